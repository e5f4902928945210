#!/usr/bin/env bash
# package-smoke.sh BUILD_DIR: makes the Debian package from an existing Release/RelWithDebInfo
# build, installs it with apt-get, reads a generated card with the installed kovalix-cli as a
# throw-away user with a fresh home, checks the record and the program folder, and removes the
# package and the user again. Needs root (CI runs as root); says so and stops otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:?usage: package-smoke.sh BUILD_DIR}
if [ "$(id -u)" != 0 ]; then
  echo "package-smoke: needs root for apt-get and useradd; skipped"
  exit 0
fi
if dpkg-query -W -f='${Status}' kovalix 2>/dev/null | grep -q "install ok installed"; then
  echo "package-smoke: kovalix is installed on this machine already; not touching it" >&2
  exit 1
fi
start=$SECONDS
deb=$(bash scripts/package.sh "$dir" | tail -1)
echo "package-smoke: $(basename "$deb") ($(du -k "$deb" | cut -f1) kB) in $((SECONDS - start)) s"

user=kvxsmoke$$
work=$(mktemp -d /tmp/kovalix-smoke-XXXXXX)
cleanup() {
  DEBIAN_FRONTEND=noninteractive apt-get remove -y --purge kovalix >/dev/null 2>&1 || true
  userdel -r "$user" >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "package-smoke: FAILED: $*" >&2; exit 1; }

DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "$deb" >"$work/apt.log" 2>&1 ||
  { cat "$work/apt.log" >&2; fail "apt-get install"; }
for f in /usr/bin/kovalix /usr/bin/kovalix-cli /usr/share/applications/kovalix.desktop \
         /usr/share/icons/hicolor/48x48/apps/kovalix.png /usr/share/icons/hicolor/scalable/apps/kovalix.svg \
         /usr/share/man/man1/kovalix.1.gz /usr/share/man/man1/kovalix-cli.1.gz \
         /usr/share/doc/kovalix/copyright /usr/share/kovalix/icons/kovalix.svg; do
  [ -e "$f" ] || fail "missing $f"
done
dpkg-query -W -f='${Depends}\n' kovalix | grep -q tesseract-ocr-tur || fail "no dependency on tesseract-ocr-tur"

XDG_RUNTIME_DIR="$work" "$dir/tests/fixtures/kovalix-docgen" --out "$work/cards" --kinds front --seed 7 >/dev/null
card=$(ls "$work"/cards/*.png | head -1)
chmod -R a+rX "$work"

useradd -m -d "$work/home" -s /bin/sh "$user"
as_user() {
  runuser -u "$user" -- env -i HOME="$work/home" PATH=/usr/bin:/bin LC_ALL=C.UTF-8 OMP_THREAD_LIMIT=1 \
    QT_QPA_PLATFORM=offscreen "$@"
}
folder="$work/home/.local/share/kovalix/"
[ "$(as_user kovalix-cli config path)" = "$folder" ] || fail "config path is not $folder"
out=$(as_user kovalix-cli read --no "$card") || fail "kovalix-cli read: $out"
python3 - "$out" "${card%.png}.json" <<'PY' || fail "record: $out"
import json, sys
r = json.loads(sys.argv[1].splitlines()[-1])
truth = json.load(open(sys.argv[2]))
assert r["record"], "no record number"
assert r["kind"] == truth["kind"], (r["kind"], truth["kind"])
fields = {k.upper(): v for k, v in r["fields"].items()}
for name in ("EDIT_SOYADI", "EDIT_TCKIMLIKNO"):
    want = next((v for k, v in truth.items() if k.upper() == name), None)
    assert want is None or fields.get(name) == want, (name, fields.get(name), want)
PY
[ -s "${folder}DB/KIMLIK.db" ] || fail "no register in $folder"
[ "$(stat -c %U "${folder}DB/KIMLIK.db")" = "$user" ] || fail "register not owned by the user"
as_user kovalix --help | grep -q "$folder" || fail "kovalix --help does not name $folder"
echo "package-smoke: installed package read a card into $folder; $((SECONDS - start)) s in all"

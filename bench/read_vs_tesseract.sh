#!/usr/bin/env bash
# A whole `kovalix-cli read` against bare tesseract on the same clean document, per kind.
#   bench/read_vs_tesseract.sh [BUILD_DIR]   (RUNS=n runs per command, default 5; DPI=300;
#                                             CLI=another kovalix-cli to compare;
#                                             KINDS="front td1 ..." the kinds to time)
# Renders a card front, a card back, a passport page, a TD1 and a TD2 card, a chip card's
# back and front and a visa at $DPI with the fixture
# generator and times, side by side in one run, `kovalix-cli read` (process start, engine load,
# orientation, zone search, readers and the store of the record included) and `tesseract FILE
# - -l tur` (its default page segmentation). Both with OMP_THREAD_LIMIT=1. The ratio is
# read/tesseract; cpu (user + system) is the steadier figure on a shared machine.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${RUNS:-5}
dpi=${DPI:-300}
cli=${CLI:-$build/src/cli/kovalix-cli}
docgen=$(find "$build" -name kovalix-docgen -type f -perm -u+x | head -n 1)
for tool in "$cli" "$docgen"; do
  [ -x "$tool" ] || { echo "missing $tool: build kovalix-cli and kovalix-docgen" >&2; exit 1; }
done
command -v hyperfine >/dev/null || { echo "hyperfine is not installed" >&2; exit 1; }
command -v tesseract >/dev/null || { echo "tesseract is not installed" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export OMP_THREAD_LIMIT=1 QT_QPA_PLATFORM=offscreen
"$docgen" --out "$work/docs" --dpi "$dpi" --seed 11 --kinds front,back,passport,td1,td2,chip-back,chip-front,visa-a --noise none >/dev/null

# "wall cpu" of one command: means over $runs runs after one warm-up run.
mean_seconds() {
  hyperfine -N --style none --warmup 1 --runs "$runs" --export-json "$work/h.json" "$1" >/dev/null 2>&1
  python3 -c 'import json,sys; r = json.load(open(sys.argv[1]))["results"][0]; print("%.4f %.4f" % (r["mean"], r["user"] + r["system"]))' "$work/h.json"
}

echo "runs per command: $runs; ${dpi} dpi, clean; load: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-10s %-5s %9s %9s %7s\n' kind "" read tesseract ratio
for kind in ${KINDS:-front back passport td1 td2 chip-back chip-front visa-a}; do
  f=$(find "$work/docs" \( -name "$kind-[0-9]*.png" -o -name "$kind-[0-9]*.jpg" \) | head -n 1)
  [ -n "$f" ] || { echo "no $kind page rendered" >&2; exit 1; }
  side=""
  case $kind in back | chip-back) side="--back" ;; esac
  rm -rf "$work/home"; mkdir -p "$work/home"
  k=$(mean_seconds "$cli --home $work/home read --no $side $f")
  t=$(mean_seconds "tesseract $f - -l tur")
  python3 - "$kind" $k $t <<'PY'
import sys
kind = sys.argv[1]
k_wall, k_cpu, t_wall, t_cpu = map(float, sys.argv[2:])
print("%-10s %-5s %7.0fms %7.0fms %6.2fx" % (kind, "wall", k_wall * 1e3, t_wall * 1e3, k_wall / t_wall))
print("%-10s %-5s %7.0fms %7.0fms %6.2fx" % ("", "cpu", k_cpu * 1e3, t_cpu * 1e3, k_cpu / t_cpu))
PY
done

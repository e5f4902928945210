#!/usr/bin/env bash
# settings_size.sh KOVALIX_CLI: time and peak memory of kovalix-cli commands on settings files
# that are large (50 MB of keys) or hold one very long line (1 MB). Prints one line per case.
set -euo pipefail
cli=${1:?kovalix-cli path}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run() {  # run NAME ARGS...: seconds and peak resident kilobytes
  local name=$1; shift
  /usr/bin/time -f "%e %M" -o "$work/t" "$cli" --home "$work/home" "$@" >/dev/null 2>&1 || true
  read -r secs kb <"$work/t"
  printf '%-28s %6s s %8s KB\n' "$name" "$secs" "$kb"
}
mkdir -p "$work/home"
"$cli" --home "$work/home" config >/dev/null 2>&1  # every key with its default
cp "$work/home/Kovalix.Ini" "$work/base.ini"

# 50 MB: the program's keys plus a large self-filled table section.
{ cat "$work/base.ini"; echo "[EDIT_PASS_UYRUK Aktariminda Degistir]"
  awk 'BEGIN { for (i = 0; i < 1400000; i++) printf "UYRUK%07d=ÜLKE ADI %07d UZUN\n", i, i }'; } >"$work/home/Kovalix.Ini"
ls -l "$work/home/Kovalix.Ini" | awk '{ printf "settings file: %d bytes\n", $5 }'
run "50 MB: config get" config get Common "Tarih Ayiraci"
run "50 MB: list" list

# One line of 1 MB in the middle of the file.
{ cat "$work/base.ini"; printf '[Uzun]\nSatir='; head -c 1048576 /dev/zero | tr '\0' 'x'; printf '\n'; } >"$work/home/Kovalix.Ini"
run "1 MB line: config get" config get Common "Tarih Ayiraci"
run "1 MB line: list" list

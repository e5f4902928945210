#!/usr/bin/env bash
# kovalix-cli ocr against bare tesseract on the same rendered pages, in one run.
#   bench/ocr_vs_tesseract.sh [BUILD_DIR]      (RUNS=n for more runs per command, default 5)
# Both sides run with OMP_THREAD_LIMIT=1. Each kovalix-cli run includes its start-up (Qt,
# engine load) and the orientation search; bare tesseract is timed without orientation
# detection (--psm 3) and with it (--psm 1, its own detector). Uses hyperfine when installed,
# else a plain timing loop.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${RUNS:-5}
cli="$build/src/cli/kovalix-cli"
pages=$(find "$build" -name kovalix-testpages -type f -perm -u+x | head -n 1)
for tool in "$cli" "$pages"; do
  [ -x "$tool" ] || { echo "missing $tool: build kovalix-cli and kovalix-testpages" >&2; exit 1; }
done
command -v tesseract >/dev/null || { echo "tesseract is not installed" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home"
"$pages" "$work" 300 2>/dev/null
export OMP_THREAD_LIMIT=1 QT_QPA_PLATFORM=offscreen

# "wall cpu": mean seconds of one command over $runs runs after one warm-up run; cpu is
# user + system time (the machine may be shared: cpu is the steadier figure). The timing
# loop measures wall time only and repeats it as cpu.
mean_seconds() {
  if command -v hyperfine >/dev/null; then
    hyperfine -N --style none --warmup 1 --runs "$runs" --export-json "$work/h.json" "$1" >/dev/null 2>&1
    python3 -c 'import json,sys; r = json.load(open(sys.argv[1]))["results"][0]; print("%.4f %.4f" % (r["mean"], r["user"] + r["system"]))' "$work/h.json"
  else
    $1 >/dev/null 2>&1
    local start end
    start=$(date +%s%N)
    for _ in $(seq "$runs"); do $1 >/dev/null 2>&1; done
    end=$(date +%s%N)
    python3 -c 'import sys; s = (int(sys.argv[2]) - int(sys.argv[1])) / 1e9 / int(sys.argv[3]); print("%.4f %.4f" % (s, s))' "$start" "$end" "$runs"
  fi
}

echo "runs per command: $runs ($(command -v hyperfine >/dev/null && echo hyperfine || echo timing loop)); load: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-12s %-5s %9s %9s %9s %9s %9s %9s\n' page "" kovalix kov-acc tess-psm3 tess-psm1 kov/psm3 kov/psm1
for page in card passport card-90 passport-90; do
  f="$work/$page.png"
  k=$(mean_seconds "$cli --home $work/home ocr --json $f")
  ka=$(mean_seconds "$cli --home $work/home ocr --accurate --json $f")
  t3=$(mean_seconds "tesseract $f - -l tur --psm 3")
  t1=$(mean_seconds "tesseract $f - -l tur --psm 1")
  python3 - "$page" $k $ka $t3 $t1 <<'PY'
import sys
page = sys.argv[1]
v = list(map(float, sys.argv[2:]))
for name, i in (("wall", 0), ("cpu", 1)):
    k, ka, t3, t1 = v[i], v[2 + i], v[4 + i], v[6 + i]
    print("%-12s %-5s %7.0fms %7.0fms %7.0fms %7.0fms %8.2fx %8.2fx"
          % (page if i == 0 else "", name, k * 1e3, ka * 1e3, t3 * 1e3, t1 * 1e3, k / t3, k / t1))
PY
done
echo "kovalix: fast mode (as the window starts); kov-acc: --accurate; ratios use the fast mode."

#!/usr/bin/env bash
# The run command: installs what is needed, builds Release, renders the sample documents and
# reads each of them into the register of a fresh program folder, printing every record.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-debian.sh
bash scripts/build.sh build-release Release -DKOVALIX_BENCH=OFF >/dev/null
home=$(mktemp -d /tmp/kovalix-home.XXXXXX)
samples=$(mktemp -d /tmp/kovalix-samples.XXXXXX)
bash scripts/make-samples.sh "$samples" build-release >/dev/null
echo "Program klasörü: $home" >&2
mapfile -t images < <(find "$samples" -maxdepth 1 -type f \( -name '*.png' -o -name '*.jpg' -o -name '*.tif' \) | sort)
exec build-release/src/cli/kovalix-cli --home "$home" read "${images[@]}"

#!/usr/bin/env bash
# make-samples.sh OUTDIR [BUILD_DIR]: writes the sample documents of the README's run command
# (a Turkish identity card front and back, a passport, a TD1 identity card and a driving
# licence, 300 dpi, mildly noisy), each with its ground truth as a .json beside it.
# The generator is taken from $KOVALIX_DOCGEN, else from BUILD_DIR (default: build).
set -euo pipefail
if [ $# -lt 1 ]; then
  echo "usage: $0 OUTDIR [BUILD_DIR]" >&2
  exit 2
fi
out=$1
build=${2:-$(dirname "$0")/../build}
docgen=${KOVALIX_DOCGEN:-$build/tests/fixtures/kovalix-docgen}
if [ ! -x "$docgen" ]; then
  echo "make-samples: kovalix-docgen not found at $docgen (build the target kovalix-docgen first)" >&2
  exit 1
fi
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
# Seed 7 holds a Turkish holder whose passport is Turkish too: one person across the cards.
"$docgen" --out "$out" --dpi 300 --seed 7 --count 1 \
  --kinds front,back,passport,td1,licence --noise mild

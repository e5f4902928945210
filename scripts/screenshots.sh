#!/usr/bin/env bash
# Renders the main window after reading a generated identity card (front and back page), the
# settings window, the definition editor and the open-picture dialog (Qt's dialogs in Turkish)
# into docs/ for the README. Usage: scripts/screenshots.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build}
if [ ! -f "$BUILD/build.ninja" ] && [ ! -f "$BUILD/Makefile" ]; then
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$BUILD" --target kovalix-window-shots
# SANE's test backend only: the settings window lists its two devices, whatever is plugged in.
sane=$(mktemp -d)
trap 'rm -rf "$sane"' EXIT
echo test > "$sane/dll.conf"
[ -f /etc/sane.d/test.conf ] && cp /etc/sane.d/test.conf "$sane/"
SANE_CONFIG_DIR=$sane OMP_THREAD_LIMIT=1 QT_QPA_PLATFORM=offscreen "$BUILD/tests/app/kovalix-window-shots" docs

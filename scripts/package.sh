#!/usr/bin/env bash
# package.sh [BUILD_DIR]: builds the Debian package kovalix_<version>_amd64.deb into BUILD_DIR.
# An existing Release or RelWithDebInfo build is reused (only the programs and the package's
# files are brought up to date); without one, BUILD_DIR (default build-release) is configured as
# Release without tests. Prints the package's path on the last line.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-release}
if [ -f "$dir/CMakeCache.txt" ]; then
  type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$dir/CMakeCache.txt")
  case "$type" in
    Release|RelWithDebInfo) ;;
    *) echo "package: $dir is a '$type' build; packages are made from Release or RelWithDebInfo" >&2; exit 2 ;;
  esac
  if grep -q '^KOVALIX_SANITIZE:BOOL=ON' "$dir/CMakeCache.txt"; then
    echo "package: $dir is a sanitizer build" >&2; exit 2
  fi
else
  bash scripts/setup-debian.sh
  bash scripts/build.sh "$dir" Release -DKOVALIX_TESTS=OFF -DKOVALIX_BENCH=OFF
fi
cmake --build "$dir" --target kovalix kovalix-cli kovalix_package_files
rm -f "$dir"/kovalix_*_amd64.deb
(cd "$dir" && cpack -G DEB -B "$PWD" >/dev/null)
rm -rf "$dir/_CPack_Packages"
ls "$(cd "$dir" && pwd)"/kovalix_*_amd64.deb

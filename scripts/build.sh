#!/usr/bin/env bash
# build.sh DIR TYPE [extra cmake args]: configure (once) and build.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=$1; type=$2; shift 2
launcher=()
# ccache keeps repeated builds of the same sources (clean clones, several trees) cheap.
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "${launcher[@]}" "$@"
fi
cmake --build "$dir" -j"$(nproc)"

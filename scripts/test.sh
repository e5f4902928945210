#!/usr/bin/env bash
# The test command: installs what is needed, builds, and runs every test, plain and under
# AddressSanitizer + UBSan. Non-zero exit on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-debian.sh

export OMP_THREAD_LIMIT=1
export LC_ALL=C.UTF-8
export QT_QPA_PLATFORM=offscreen

bash scripts/build.sh build RelWithDebInfo
(cd build && ctest --output-on-failure -j"$(nproc)")
# The Debian package from this build, installed and used once by a fresh user.
bash scripts/package-smoke.sh build

bash scripts/build.sh build-asan Debug -DKOVALIX_SANITIZE=ON -DKOVALIX_BENCH=OFF
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd build-asan && ctest --output-on-failure -j"$(nproc)")

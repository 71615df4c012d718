#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once in a plain build and once under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/install-deps.sh

export QT_QPA_PLATFORM=offscreen

scripts/build.sh build
ctest --test-dir build --output-on-failure -j2

# A short, fixed-time run of the fuzz target over the inspection.
scripts/fuzz.sh 30

# The benchmarks are built, and their code checked, by the plain build.
scripts/build.sh build-sanitize -DCMAKE_BUILD_TYPE=Debug -DPAGINOX_SANITIZE=ON -DPAGINOX_BENCH=OFF
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
LSAN_OPTIONS=suppressions="$root/tests/leak-suppressions.txt":print_suppressions=0 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-sanitize --output-on-failure -j2

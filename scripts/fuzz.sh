#!/usr/bin/env bash
# Usage: scripts/fuzz.sh [SECONDS]
# Builds the libFuzzer target over the inspection into build-fuzz (clang, with AddressSanitizer
# and UndefinedBehaviorSanitizer) and runs it for SECONDS (default 600). The corpus it grows is
# kept in build-fuzz/corpus; a crashing input is saved as build-fuzz/crash-*.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/install-deps.sh

seconds=${1:-600}
CC=clang CXX=clang++ scripts/build.sh build-fuzz -DPAGINOX_FUZZ=ON
mkdir -p build-fuzz/corpus
# 20 KB after the header covers the first scan block and several steps beyond it; lengths up to
# that are tried from the start, so that even a short run crosses block boundaries.
build-fuzz/tests/fuzz/fuzz_inspection -max_total_time="$seconds" -max_len=20480 -len_control=0 \
    -dict=tests/fuzz/inspection.dict -artifact_prefix=build-fuzz/ build-fuzz/corpus

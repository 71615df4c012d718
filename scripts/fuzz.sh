#!/usr/bin/env bash
# Usage: scripts/fuzz.sh [SECONDS]
# Builds the libFuzzer targets over the inspection and the details reader into build-fuzz
# (clang, with AddressSanitizer and UndefinedBehaviorSanitizer) and runs them for SECONDS in all
# (default 600). The corpora they grow are kept in build-fuzz/corpus and corpus-details; a
# crashing input is saved as build-fuzz/crash-* or details-crash-*.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/install-deps.sh

seconds=${1:-600}
# The inspection's target has two thirds of the time, the details reader's the rest.
details_seconds=$((seconds / 3))
CC=clang CXX=clang++ scripts/build.sh build-fuzz -DPAGINOX_FUZZ=ON
mkdir -p build-fuzz/corpus
# 20 KB after the header covers the first scan block and several steps beyond it; lengths up to
# that are tried from the start, so that even a short run crosses block boundaries.
build-fuzz/tests/fuzz/fuzz_inspection -max_total_time="$((seconds - details_seconds))" \
    -max_len=20480 -len_control=0 \
    -dict=tests/fuzz/inspection.dict -artifact_prefix=build-fuzz/ build-fuzz/corpus
# The details target builds the master pages itself; its input is mostly the objects after them.
mkdir -p build-fuzz/corpus-details
build-fuzz/tests/fuzz/fuzz_details -max_total_time="$details_seconds" -max_len=16384 \
    -dict=tests/fuzz/details.dict -artifact_prefix=build-fuzz/details- build-fuzz/corpus-details

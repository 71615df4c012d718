#!/usr/bin/env bash
# Usage: scripts/fuzz.sh [SECONDS]
# Builds the libFuzzer targets over the inspection, the details reader and the interchange
# readers into build-fuzz
# (clang, with AddressSanitizer and UndefinedBehaviorSanitizer) and runs them for SECONDS in all
# (default 600). The corpora they grow are kept in build-fuzz/corpus, corpus-details and
# corpus-interchange; a crashing input is saved as build-fuzz/crash-*, details-crash-* or
# interchange-crash-*.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/install-deps.sh

seconds=${1:-600}
# The inspection's target has half the time, the details reader and the interchange readers a
# quarter each.
details_seconds=$((seconds / 4))
interchange_seconds=$((seconds / 4))
CC=clang CXX=clang++ scripts/build.sh build-fuzz -DPAGINOX_FUZZ=ON
mkdir -p build-fuzz/corpus
# 20 KB after the header covers the first scan block and several steps beyond it; lengths up to
# that are tried from the start, so that even a short run crosses block boundaries.
build-fuzz/tests/fuzz/fuzz_inspection \
    -max_total_time="$((seconds - details_seconds - interchange_seconds))" \
    -max_len=20480 -len_control=0 \
    -dict=tests/fuzz/inspection.dict -artifact_prefix=build-fuzz/ build-fuzz/corpus
# The details target builds the master pages itself; its input is mostly the objects after them.
mkdir -p build-fuzz/corpus-details
build-fuzz/tests/fuzz/fuzz_details -max_total_time="$details_seconds" -max_len=16384 \
    -dict=tests/fuzz/details.dict -artifact_prefix=build-fuzz/details- build-fuzz/corpus-details
# The interchange target starts from the real IDML packages and snippet of the tests; its first
# byte chooses the reader.
mkdir -p build-fuzz/corpus-interchange
for file in tests/real-interchange/*.idml tests/real-interchange/*.idms; do
    seed=build-fuzz/corpus-interchange/seed-$(basename "$file")
    [ -e "$seed" ] || { case "$file" in *.idml) printf '\0';; *) printf '\1';; esac; cat "$file"; } >"$seed"
done
build-fuzz/tests/fuzz/fuzz_interchange -max_total_time="$interchange_seconds" -max_len=262144 \
    -rss_limit_mb=2560 -artifact_prefix=build-fuzz/interchange- build-fuzz/corpus-interchange

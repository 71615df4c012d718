#!/usr/bin/env bash
# Installs what is missing, builds a Release build into build-bench and runs the benchmark of
# the inspection: it prints each ratio with PASS or FAIL and exits 1 when a target is missed.
# It needs about 1.2 GB free in the temporary directory ($TMPDIR, else /tmp).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/install-deps.sh

scripts/build.sh build-bench -DCMAKE_BUILD_TYPE=Release
exec build-bench/bench/paginox-bench

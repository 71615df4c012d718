#!/usr/bin/env bash
# Usage: scripts/build.sh BUILD_DIR [CMAKE_OPTION...]
# Configures (once) and builds the project into BUILD_DIR.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=$1
shift
cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build_dir"

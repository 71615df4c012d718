#!/usr/bin/env bash
# Usage: scripts/run.sh [DOCUMENT.indd ...]
# Installs what is missing, builds into build/ and starts the desktop program with the given
# documents (the command-line options of build/paginox-desk work here too).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$root/build"
exec "$root/build/paginox-desk" "$@"

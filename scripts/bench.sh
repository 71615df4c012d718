#!/usr/bin/env bash
# Installs what is missing, builds a Release build into build-bench and runs the benchmark of
# the inspection, then the one of the command line and the batch window on 10,000 documents, then
# the one of the details on 1,000 real documents and the one of 250 IDML packages against
# exiftool, and the one of --report on 1,000 real documents: each prints its figures with PASS
# or FAIL and the script exits 1 when a target is missed. They need about 4.5 GB free in the
# temporary directory ($TMPDIR, else /tmp).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/install-deps.sh
# The benchmarks' peers, which the program itself does not need: exiftool, strace to count the
# bytes read, and ImageMagick's convert for the thumbnail's.
peers=()
command -v exiftool >/dev/null || peers+=(libimage-exiftool-perl)
command -v strace >/dev/null || peers+=(strace)
[ -x /usr/bin/convert ] || peers+=(imagemagick)
if [ ${#peers[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${peers[@]}"
fi

scripts/build.sh build-bench -DCMAKE_BUILD_TYPE=Release
status=0
build-bench/bench/paginox-bench || status=1
build-bench/bench/paginox-batch-bench || status=1
build-bench/bench/paginox-details-bench || status=1
build-bench/bench/paginox-interchange-bench || status=1
build-bench/bench/paginox-thumbnail-bench || status=1
build-bench/bench/paginox-details-window-bench || status=1
build-bench/bench/paginox-report-bench || status=1
exit $status

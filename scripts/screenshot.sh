#!/usr/bin/env bash
# Usage: scripts/screenshot.sh [OUTPUT.png]   (default: docs/result-window.png)
# Builds the desktop program into build-screenshot/ (or $BUILD_DIR), opens the result window of
# a sample InDesign 2024 document on a virtual X display (Xvfb) and saves a picture of that
# window. The program runs without a chosen language, so it shows its Japanese texts.
# Installs Xvfb, ImageMagick, xdotool and a Japanese font with apt-get if they are missing.
# That build sends its launch report to a closed port on 127.0.0.1, so taking a picture never
# reaches the check service.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$root/docs/result-window.png}")
build=${BUILD_DIR:-$root/build-screenshot}

"$root/scripts/install-deps.sh"
extras=(xvfb xauth imagemagick xdotool fonts-ipafont-gothic)
missing=()
for package in "${extras[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
        missing+=("$package")
done
if ((${#missing[@]})); then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
    -DPAGINOX_SERVICE_HOST=127.0.0.1:9 >/dev/null
cmake --build "$build" --target paginox-desk

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$root/scripts/sample-document.sh" "$work/brochure.indd"

mkdir -p "$(dirname "$out")"
unset QT_QPA_PLATFORM LANGUAGE
export LC_ALL=C.UTF-8
xvfb-run -a -s "-screen 0 480x320x24" bash -c '
    "$1" "$2" & program=$!
    window=$(xdotool search --sync --onlyvisible --name "^brochure.indd$" | head -n 1)
    sleep 1 # let the window finish painting
    import -window "$window" "$3"
    kill "$program"
' _ "$build/paginox-desk" "$work/brochure.indd" "$out"
echo "Saved $out"

#!/usr/bin/env bash
# Usage: scripts/sample-document.sh OUTPUT.indd
# Writes a small synthetic InDesign 2024 document, saved on Windows with build 19.2.0.46: the
# little-endian header (major version 19, minor 2) and one build record.
set -euo pipefail
{
    printf '\x06\x06\xed\xf5\xd8\x1d\x46\xe5\xbd\x31\xef\xe7\xfe\x74\xb7\x1d' # signature
    printf 'DOCUMENT\x01'                  # offsets 16-24: byte order, 1 = little-endian
    head -c 4 /dev/zero                    # 25-28
    printf '\x13'; head -c 3 /dev/zero     # 29-32: major version 19
    printf '\x02'; head -c 3 /dev/zero     # 33-36: minor version 2
    head -c $((40956 - 37)) /dev/zero
    printf '\x01'                          # 40956: edition code 1, Windows, 14 bytes before '@'
    head -c 12 /dev/zero
    printf '\x09@19.2.0.46'                # 40969: the record's tag (length 9, '@'), the build
} >"$1"

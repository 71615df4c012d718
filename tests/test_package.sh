#!/usr/bin/env bash
# Usage: test_package.sh CPACK BUILD_DIR VERSION INSTALLED_RESOURCES PICTURES_DIR
# Builds the Debian package of BUILD_DIR with CPACK, has lintian check it, unpacks it with
# dpkg-deb -x into a temporary folder and checks it as an installed program: the unpacked
# program runs and inspects a document whatever the desktop's language, its pictures lie where
# it looks for them (INSTALLED_RESOURCES, relative to the program's folder), and the desktop
# entry, the document types, the icons and the software centres' entry lie where desktops look;
# the copyright file, the changelog and the manual page lie where Debian keeps them. Last, the
# thumbnail services of GNOME and XFCE draw a document's thumbnail with the installed
# thumbnailer.
set -euo pipefail
cpack=$1 build=$2 version=$3 installed_resources=$4 pictures=$5
here=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
# expect_thumbnail WHO FILE SIZE: FILE is a PNG SIZE pixels high and at most as wide.
expect_thumbnail() {
    [ -f "$2" ] || fail "$1: no $2"
    # The PNG signature, then the picture's width and height (big-endian) from its header.
    local header width height
    header=$(od -An -tx1 -N24 "$2" | tr -d ' \n')
    [ "${header:0:16}" = 89504e470d0a1a0a ] || fail "$1: not a PNG"
    width=$((16#${header:32:8})) height=$((16#${header:40:8}))
    [ "$width" -le "$3" ] && [ "$height" -eq "$3" ] || fail "$1: a ${width}x${height} PNG"
}

"$cpack" --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack"; }
deb=$work/package/paginox-desk_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $(basename "$deb") among: $(ls "$work/package")"

depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 libqt6network6 libc6 qt6-image-formats-plugins qt6-translations-l10n \
    fonts-dejavu-core fonts-ipafont-gothic; do
    [[ ", $depends," == *", $package"[\ ,]* ]] || fail "Depends lacks $package: $depends"
done

# Debian's package checker: no error and no warning. A first package closes no bug reports.
lintian --fail-on error,warning --suppress-tags initial-upload-closes-no-bugs "$deb" \
    >"$work/lintian.log" 2>&1 || { cat "$work/lintian.log"; fail "lintian"; }

dpkg-deb -x "$deb" "$work/root"
program=$work/root/usr/bin/paginox-desk
[ -x "$program" ] || fail "no usr/bin/paginox-desk"

[ "$("$program" --version)" = "Paginox Desk $version" ] || fail "--version: $("$program" --version)"

"$here/../scripts/sample-document.sh" "$work/brochure.indd"
expected=$(printf 'brochure.indd\tAdobe InDesign 2024\tWindows Edition\t19.2.0.46')
# Scripts parse this output: it is the same in every language.
for language in "LC_ALL=C LANGUAGE=" "LANG=en_US.UTF-8 LANGUAGE=en" "LANG=ja_JP.UTF-8 LANGUAGE=ja"; do
    printed=$(env -u LC_ALL $language "$program" --print "$work/brochure.indd")
    [ "$printed" = "$expected" ] || fail "--print with $language: $printed"
done

resources=$work/root/usr/bin/$installed_resources
# Every picture, window icon and badge outline the program loads (the macOS icon file stays out).
for picture in "$pictures"/*.tif "$pictures"/*.png "$pictures"/*.dat; do
    [ -f "$resources/$(basename "$picture")" ] || fail "$(basename "$picture") not in $resources"
done

share=$work/root/usr/share
for size in 16 22 24 32 48 64 128 256; do
    [ -f "$share/icons/hicolor/${size}x${size}/apps/paginox-desk.png" ] || fail "no ${size}px icon"
done
[ -f "$share/applications/paginox-desk.desktop" ] || fail "no desktop entry"
[ -f "$share/mime/packages/paginox-desk.xml" ] || fail "no document types"

# The installed types, compiled beside the freedesktop.org ones as a desktop compiles them, name
# each kind of file in a job by its extension and by its content, as xdg-mime tells scripts.
mime=$work/data/mime
mkdir -p "$mime/packages"
cp "$share/mime/packages/paginox-desk.xml" /usr/share/mime/packages/freedesktop.org.xml \
    "$mime/packages/"
update-mime-database "$mime" 2>"$work/mime.err" ||
    fail "update-mime-database refuses the document types: $(cat "$work/mime.err")"
samples=$work/samples
mkdir "$samples"
cp "$work/brochure.indd" "$samples/brochure.indd"
cp "$work/brochure.indd" "$samples/letter.indt"
cp "$work/brochure.indd" "$samples/brochure"
for class in BOOKBOOK:catalogue.indb LIBRARY4:parts.indl BOOKBOOK:catalogue; do
    cp "$work/brochure.indd" "$samples/${class#*:}"
    printf '%s' "${class%%:*}" | dd of="$samples/${class#*:}" bs=1 seek=16 conv=notrunc status=none
done
# An IDML package's first entry, as InDesign stores it.
{
    printf 'PK\x03\x04'; head -c 22 /dev/zero; printf '\x08\x00\x00\x00mimetype'
    printf 'application/vnd.adobe.indesign-idml-package'; head -c 64 /dev/zero
} >"$samples/brochure.idml"
cp "$samples/brochure.idml" "$samples/package"
aid='<?xml version="1.0" encoding="UTF-8"?>\n<?aid style="50" type="snippet" readerVersion="6.0"'
printf "$aid"' featureSet="257" product="20.5(66)" ?>\n<?aid SnippetType="PageItem"?>\n' \
    >"$samples/logo.idms"
printf "$aid"' featureSet="513" product="8.0(370)" ?>\n<?aid SnippetType="InCopyInterchange"?>\n' \
    >"$samples/story.icml"
cp "$samples/story.icml" "$samples/story"
printf '<?xml version="1.0"?>\n<?aid style="33" type="document" readerVersion="4.0" ?>\n<docu>\n' \
    >"$samples/brochure.inx"
while read -r sample type; do
    found=$(env -u XDG_CURRENT_DESKTOP XDG_DATA_DIRS="$work/data" XDG_DATA_HOME="$work/home" \
        xdg-mime query filetype "$samples/$sample")
    [ "$found" = "$type" ] || fail "xdg-mime calls $sample $found, not $type"
done <<'TYPES'
brochure.indd application/x-indesign
letter.indt application/x-indesign-template
brochure application/x-indesign
catalogue.indb application/x-indesign-book
catalogue application/x-indesign-book
parts.indl application/x-indesign-library
brochure.idml application/vnd.adobe.indesign-idml-package
package application/vnd.adobe.indesign-idml-package
logo.idms application/x-indesign-snippet
story.icml application/x-incopy
story application/x-incopy
brochure.inx application/x-indesign-interchange
TYPES

# The software centres' entry: valid, naming this version, the licence of the copyright file and
# every document type the program takes.
metainfo=("$share"/metainfo/*.metainfo.xml)
[ ${#metainfo[@]} -eq 1 ] && [ -f "${metainfo[0]}" ] || fail "metainfo: ${metainfo[*]}"
appstreamcli validate --no-net "${metainfo[0]}" >"$work/appstream.log" 2>&1 ||
    { cat "$work/appstream.log"; fail "appstreamcli validate"; }
id=$(basename "${metainfo[0]}" .metainfo.xml)
[ "$id" = "${id,,}" ] || fail "the AppStream id $id is not in lower case"
grep -q "<id>$id</id>" "${metainfo[0]}" || fail "metainfo: its id is not $id"
grep -q "<release version=\"$version\"" "${metainfo[0]}" || fail "metainfo: no release $version"
license=$(sed -n 's/^License: //p' "$share/doc/paginox-desk/copyright" | sort -u)
grep -q "<project_license>$license</project_license>" "${metainfo[0]}" ||
    fail "metainfo: the project licence is not the copyright file's $license"
for type in $(sed -n 's/.*<mime-type type="\([^"]*\)".*/\1/p' "$share/mime/packages/paginox-desk.xml"); do
    grep -q "<mediatype>$type</mediatype>" "${metainfo[0]}" || fail "metainfo: provides no $type"
done

[ "$(gzip -dc "$share/doc/paginox-desk/changelog.gz" | head -1)" = \
    "paginox-desk ($version) unstable; urgency=medium" ] || fail "changelog: no entry for $version"

copyright=$share/doc/paginox-desk/copyright
[ -f "$copyright" ] || fail "no doc/paginox-desk/copyright"
[ "$(head -1 "$copyright")" = \
    "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
    fail "copyright is not in Debian's machine-readable format: $(head -1 "$copyright")"
grep -q '^Files: \*$' "$copyright" || fail "copyright covers no files"

manual=$share/man/man1/paginox-desk.1.gz
[ -f "$manual" ] || fail "no man1/paginox-desk.1.gz"
# man formats the installed page without a warning, under the program's name and version.
page=$(MANWIDTH=80 man --warnings -l "$manual" 2>"$work/man.err") || fail "man: $(cat "$work/man.err")"
[ ! -s "$work/man.err" ] || fail "man warns: $(cat "$work/man.err")"
[[ "$page" == *"PAGINOX-DESK(1)"*"Paginox Desk $version"* ]] || fail "manual page: $page"

# The thumbnailer's command, run as a desktop's thumbnail service runs it: the program found on
# the PATH, no display, and the document copied to a name without extension.
thumbnailer=$share/thumbnailers/paginox-desk.thumbnailer
[ -f "$thumbnailer" ] || fail "no thumbnailer"
grep -qx 'TryExec=paginox-desk' "$thumbnailer" || fail "thumbnailer: no TryExec=paginox-desk"
grep -qx 'MimeType=application/x-indesign;application/x-indesign-template;application/vnd.adobe.indesign-idml-package;application/x-indesign-snippet;application/x-incopy;application/x-indesign-interchange;application/x-indesign-book;application/x-indesign-library;' "$thumbnailer" ||
    fail "thumbnailer: MimeType is not every type of a job's files"
command=$(sed -n 's/^Exec=//p' "$thumbnailer")
cp "$here/real-documents/cc2018-test_1_page.indd" "$work/file-to-thumbnail"
command=${command//%s/256}
command=${command//%i/$work/file-to-thumbnail}
command=${command//%o/$work/thumbnail.png}
# The command is split into words as the desktop splits it.
env -u DISPLAY -u WAYLAND_DISPLAY PATH="$work/root/usr/bin:/usr/bin:/bin" $command ||
    fail "thumbnailer: $command"
expect_thumbnail "thumbnailer" "$work/thumbnail.png" 256

# GNOME's thumbnail factory, as GNOME Files uses it: it runs the thumbnailer in a sandbox that
# sees only the system's /usr, so the unpacked package is mounted as /usr/local, which the
# sandbox and the default search paths include, in a mount namespace of the test's own. The
# sandbox forbids ptrace, which LeakSanitizer needs to stop the process it checks, so a
# sanitizer build's leak check is left to the other thumbnail runs.
mime_type=application/x-indesign
document=$work/brochure-for-the-desktop.indd
cp "$here/real-documents/cc2018-test_1_page.indd" "$document"
gnome_cache=$work/gnome-cache
stored=$(env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_DATA_DIRS XDG_CACHE_HOME="$gnome_cache" \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    GSETTINGS_BACKEND=memory unshare --mount --map-root-user \
    sh -c 'mount --bind "$1" /usr/local && exec "$2" "$3" "$4"' sh "$work/root/usr" \
    "$here/gnome_thumbnail.py" "$document" "$mime_type") || fail "GNOME's thumbnail factory"
[[ "$stored" == "$gnome_cache/thumbnails/normal/"*.png ]] || fail "GNOME stored $stored"
expect_thumbnail "GNOME's thumbnail factory" "$stored" 128

# tumbler, the thumbnail service of XFCE's Thunar, in a D-Bus session of its own: it finds the
# thumbnailer through XDG_DATA_DIRS and runs it from the PATH.
tumbler_cache=$work/tumbler-cache
stored=$(env -u DISPLAY -u WAYLAND_DISPLAY XDG_CACHE_HOME="$tumbler_cache" \
    XDG_DATA_DIRS="$share:/usr/share" PATH="$work/root/usr/bin:$PATH" \
    dbus-run-session -- "$here/tumbler_thumbnail.py" "$document" "$mime_type" \
    2>"$work/tumbler.log") || { cat "$work/tumbler.log"; fail "tumbler"; }
expect_thumbnail "tumbler" "$stored" 128

echo "$(basename "$deb"): Depends: $depends"

#!/usr/bin/python3
# Usage: gnome_thumbnail.py DOCUMENT MIME_TYPE
# Has GNOME's thumbnail factory, as GNOME Files uses it, make and store DOCUMENT's normal-size
# thumbnail with the thumbnailers installed on this machine (each run in its sandbox), and
# prints the path of the PNG it stored in $XDG_CACHE_HOME/thumbnails.
import sys

import gi

gi.require_version("GnomeDesktop", "4.0")
from gi.repository import Gio, GnomeDesktop  # noqa: E402

document, mime_type = sys.argv[1:]
file = Gio.File.new_for_path(document)
uri = file.get_uri()
modified = file.query_info("time::modified", Gio.FileQueryInfoFlags.NONE).get_attribute_uint64(
    "time::modified")
size = GnomeDesktop.DesktopThumbnailSize.NORMAL
factory = GnomeDesktop.DesktopThumbnailFactory.new(size)
if not factory.can_thumbnail(uri, mime_type, modified):
    sys.exit(f"GNOME's thumbnail factory has no thumbnailer for {mime_type}")
picture = factory.generate_thumbnail(uri, mime_type)
factory.save_thumbnail(picture, uri, modified)
print(GnomeDesktop.desktop_thumbnail_path_for_uri(uri, size))

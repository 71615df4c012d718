#!/usr/bin/python3
# Usage: tumbler_thumbnail.py DOCUMENT MIME_TYPE
# Run in a D-Bus session of its own (dbus-run-session) whose XDG_DATA_DIRS and PATH lead to the
# installed thumbnailer: asks tumbler, the thumbnail service of XFCE's Thunar, for DOCUMENT's
# normal-size thumbnail, waits until it says it is done, and prints the path of the PNG it
# stored in $XDG_CACHE_HOME/thumbnails.
import hashlib
import os
import sys

from gi.repository import Gio, GLib

document, mime_type = sys.argv[1:]
service = "org.freedesktop.thumbnails.Thumbnailer1"
# The machine may be busy: starting tumbler and its plug-ins can take a while.
timeout_ms = 300_000

uri = Gio.File.new_for_path(document).get_uri()
bus = Gio.bus_get_sync(Gio.BusType.SESSION)
loop = GLib.MainLoop()
errors = []


# tumbler answers the caller by signals: Ready or Error for the file, then Finished.
def on_signal(connection, sender, path, interface, name, parameters):
    if name == "Error":
        errors.append(parameters.unpack()[3])
    elif name == "Finished":
        loop.quit()


bus.signal_subscribe(None, service, None, "/org/freedesktop/thumbnails/Thumbnailer1", None,
                     Gio.DBusSignalFlags.NONE, on_signal)
bus.call_sync(service, "/org/freedesktop/thumbnails/Thumbnailer1", service, "Queue",
              GLib.Variant("(asasssu)", ([uri], [mime_type], "normal", "default", 0)),
              GLib.VariantType("(u)"), Gio.DBusCallFlags.NONE, timeout_ms)


def too_late():
    errors.append("tumbler did not finish")
    loop.quit()


GLib.timeout_add(timeout_ms, too_late)
loop.run()
if errors:
    sys.exit("tumbler: " + "; ".join(errors))
cache = os.environ.get("XDG_CACHE_HOME") or os.path.expanduser("~/.cache")
print(os.path.join(cache, "thumbnails", "normal", hashlib.md5(uri.encode()).hexdigest() + ".png"))

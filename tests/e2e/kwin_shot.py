# SPDX-License-Identifier: GPL-3.0-or-later
"""A screenshot of a headless KWin through its ScreenShot2 D-Bus interface
(which KWin answers for any caller when KWIN_WAYLAND_NO_PERMISSION_CHECKS is
set in its environment), written as a PNG, without the pointer. KWin writes the
raw pixels into a pipe and describes them in its reply.

usage: python3 kwin_shot.py FILE.png
"""

import os
import sys
import threading

from gi.repository import Gio, GLib
from PIL import Image

# QImage formats KWin may send, as Pillow's raw modes (little-endian ARGB32
# is B, G, R, A in memory).
MODES = {4: "BGRX", 5: "BGRA", 6: "BGRA"}


def main(path):
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)
    read_end, write_end = os.pipe()
    fds = Gio.UnixFDList.new()
    fds.append(write_end)
    os.close(write_end)
    data = []
    # Read while KWin writes: the picture is larger than a pipe holds.
    reader = threading.Thread(target=lambda: data.append(_read_all(read_end)))
    reader.start()
    options = {"include-cursor": GLib.Variant("b", False), "native-resolution": GLib.Variant("b", True)}
    reply, _ = bus.call_with_unix_fd_list_sync(
        "org.kde.KWin", "/org/kde/KWin/ScreenShot2", "org.kde.KWin.ScreenShot2", "CaptureActiveScreen",
        GLib.Variant("(a{sv}h)", (options, 0)), GLib.VariantType("(a{sv})"), Gio.DBusCallFlags.NONE, 20000, fds,
        None)
    # KWin closes its copy of the pipe once it has written everything; ours
    # must go too, for the reader to see the end.
    for fd in fds.steal_fds():
        os.close(fd)
    reader.join(30)
    info = reply.unpack()[0]
    width, height, stride, fmt = info["width"], info["height"], info["stride"], info["format"]
    if fmt not in MODES:
        sys.exit("unknown image format %d" % fmt)
    raw = data[0]
    if len(raw) < stride * height:
        sys.exit("short picture: %d bytes of %d" % (len(raw), stride * height))
    Image.frombuffer("RGBA" if MODES[fmt] == "BGRA" else "RGB", (width, height), raw, "raw", MODES[fmt], stride,
                     1).convert("RGB").save(path)


def _read_all(fd):
    chunks = []
    while True:
        chunk = os.read(fd, 1 << 20)
        if not chunk:
            break
        chunks.append(chunk)
    os.close(fd)
    return b"".join(chunks)


if __name__ == "__main__":
    main(sys.argv[1])

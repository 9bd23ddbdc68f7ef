# SPDX-License-Identifier: GPL-3.0-or-later
"""Keys, the pointer and screenshots for the end-to-end tests under a
headless GNOME Shell, through its own D-Bus services: a remote desktop
session of mutter (org.gnome.Mutter.RemoteDesktop) for the input and the
shell's screenshot service for the pictures. The remote desktop session
lives as long as this process's connection, so the helper runs for the
whole test and reads one command a line from standard input, answering
"ok" (or "ok VALUE") once the shell has taken it, or "error: ...":

  key COMBO      super, alt+Tab, alt+F2, ctrl+x, Return, Escape...: the
                 modifiers go down in order, the key down and up, the
                 modifiers up
  down KEY / up KEY
  move X Y       the pointer to X,Y of the screen
  click          the left button down, then up
  shot FILE      the screen, without the pointer, into FILE (a PNG)
  overview       "ok true" while the shell's overview is open, else "ok false"

usage: python3 gnome_input.py
"""

import sys

from gi.repository import Gio, GLib

BUS = Gio.bus_get_sync(Gio.BusType.SESSION)
BTN_LEFT = 0x110

KEYSYMS = {
    "super": 0xFFEB, "alt": 0xFFE9, "ctrl": 0xFFE3, "shift": 0xFFE1,
    "Tab": 0xFF09, "Return": 0xFF0D, "Escape": 0xFF1B, "Menu": 0xFF67,
    "space": 0x20,
}
KEYSYMS.update({"F%d" % n: 0xFFBE + n - 1 for n in range(1, 13)})


def keysym(name):
    if name in KEYSYMS:
        return KEYSYMS[name]
    if len(name) == 1:
        return ord(name)
    raise ValueError("unknown key " + name)


def call(name, path, interface, method, args=None, reply=None):
    return BUS.call_sync(name, path, interface, method, args,
                         GLib.VariantType(reply) if reply else None,
                         Gio.DBusCallFlags.NONE, 10000, None)


class Shell:
    def __init__(self):
        # The shell lets only its own tools take screenshots, known by the
        # name they own on the bus; this helper takes the name of one.
        owned = call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                     "RequestName", GLib.Variant("(su)", ("org.gnome.Screenshot", 4)), "(u)")
        if owned.unpack()[0] not in (1, 4):
            raise RuntimeError("cannot own org.gnome.Screenshot")
        self.session = call("org.gnome.Mutter.RemoteDesktop", "/org/gnome/Mutter/RemoteDesktop",
                            "org.gnome.Mutter.RemoteDesktop", "CreateSession", None, "(o)").unpack()[0]
        self.remote("Start")
        self.x = self.y = None

    def remote(self, method, signature=None, *values):
        call("org.gnome.Mutter.RemoteDesktop", self.session, "org.gnome.Mutter.RemoteDesktop.Session",
             method, GLib.Variant(signature, values) if signature else None)

    def key(self, name, pressed):
        self.remote("NotifyKeyboardKeysym", "(ub)", keysym(name), pressed)

    def combo(self, combo):
        names = combo.split("+")
        for name in names:
            self.key(name, True)
        for name in reversed(names):
            self.key(name, False)

    def move(self, x, y):
        # Relative motion needs no screen cast stream; mutter adds no
        # acceleration to a virtual device's motion. The first move goes
        # through the top left corner, where the pointer stops.
        if self.x is None:
            self.remote("NotifyPointerMotionRelative", "(dd)", -4000.0, -4000.0)
            self.x = self.y = 0
        self.remote("NotifyPointerMotionRelative", "(dd)", float(x - self.x), float(y - self.y))
        self.x, self.y = x, y

    def click(self):
        self.remote("NotifyPointerButton", "(ib)", BTN_LEFT, True)
        self.remote("NotifyPointerButton", "(ib)", BTN_LEFT, False)

    def shot(self, path):
        done, _ = call("org.gnome.Shell.Screenshot", "/org/gnome/Shell/Screenshot", "org.gnome.Shell.Screenshot",
                       "Screenshot", GLib.Variant("(bbs)", (False, False, path)), "(bs)").unpack()
        if not done:
            raise RuntimeError("the shell took no screenshot")

    def overview(self):
        value = call("org.gnome.Shell", "/org/gnome/Shell", "org.freedesktop.DBus.Properties", "Get",
                     GLib.Variant("(ss)", ("org.gnome.Shell", "OverviewActive")), "(v)").unpack()[0]
        return "true" if value else "false"


def main():
    try:
        shell = Shell()
    except Exception as e:  # noqa: BLE001 - every failure is reported the same way
        print("error: %s" % e, flush=True)
        return 1
    print("ready", flush=True)
    for line in sys.stdin:
        words = line.split()
        try:
            answer = "ok"
            if words[0] == "key":
                shell.combo(words[1])
            elif words[0] in ("down", "up"):
                shell.key(words[1], words[0] == "down")
            elif words[0] == "move":
                shell.move(int(words[1]), int(words[2]))
            elif words[0] == "click":
                shell.click()
            elif words[0] == "shot":
                shell.shot(words[1])
            elif words[0] == "overview":
                answer = "ok " + shell.overview()
            else:
                answer = "error: unknown command " + words[0]
        except Exception as e:  # noqa: BLE001
            answer = "error: %s" % e
        print(answer, flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())

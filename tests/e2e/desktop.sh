# SPDX-License-Identifier: GPL-3.0-or-later
# A private headless desktop for the end-to-end tests and the benchmarks:
# Debian's GNOME Shell or KWin on one 1024 x 768 virtual monitor, with
# XWayland, its own session bus, and everything run as nobody from a copy of
# the application directory in a folder nobody owns (as in sway.sh). Input
# and screenshots go through the desktop's own services: a helper of the
# test (gnome_input.py, or wayland/FakeInput.c with kwin_shot.py) runs for
# the whole test. Source it after lib.sh and call e2e_init first:
#
#   desktop_init APP_DIR           # nobody's folder; DESK_APP, the copy
#   start_gnome / start_kwin       # exports WAYLAND_DISPLAY, DISPLAY, the bus
#   start_desktop_input COMMAND... # then: input key alt+Tab | move X Y | click
#   start_as_nobody [VAR=VALUE...] # the program, in a session of its own
#   as_nobody COMMAND...
#   screenshot FILE                # the screen as the desktop composes it
#   permission_lookup / permission_set ANSWER / permission_delete
#   expect_program_drawn / expect_exit_panel / leave_exit_panel
#   exit_through_panel             # the program's screens, as both tests see them

DESK_DIR=""
DESK_APP=""
DESK_KIND=""
DESK_PID=""
DESK_BUS=""

as_nobody() {
    setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"
}

_desktop_cleanup() {
    local status=$? pid
    set +e
    stop_children
    [ -n "${DESK_INPUT_PID:-}" ] && kill "${DESK_INPUT_PID:-}" 2>/dev/null
    # The compositor takes its XWayland server and the services it started
    # on the private bus with it; the buses go last.
    [ -n "$DESK_PID" ] && kill "$DESK_PID" 2>/dev/null && wait "$DESK_PID" 2>/dev/null
    for pid in "${DESK_BUSES[@]}"; do
        kill "$pid" 2>/dev/null
    done
    # Whatever the bus started for the session (the permission store, the
    # shell's helpers) runs as nobody with the session's bus address.
    for pid in $(pgrep -u nobody 2>/dev/null); do
        grep -qz "^DBUS_SESSION_BUS_ADDRESS=$DESK_BUS\$" "/proc/$pid/environ" 2>/dev/null && kill "$pid" 2>/dev/null
    done
    (exit "$status")
    _e2e_cleanup
}

# Nobody's folder with the copy of the application directory, and a desktop
# entry for it as the package installs one, so that the desktop knows the
# window as the installed Tintaro (GNOME stores its answer under that name).
desktop_init() {
    local app=$1
    require_tools setpriv dbus-daemon gdbus "$UI_PY"
    trap _desktop_cleanup EXIT
    chmod 0755 "$E2E_TMP"
    DESK_DIR="$E2E_TMP/nobody"
    DESK_APP="$DESK_DIR/app"
    mkdir -p "$DESK_DIR/run" "$DESK_DIR/home/.local/share/applications" "$DESK_DIR/shots"
    chmod 0700 "$DESK_DIR/run"
    cp -r "$app" "$DESK_APP"
    # The menu entry names the program by its path, as the package's does:
    # an entry whose program is not there is ignored.
    sed "s|^Exec=.*|Exec=$DESK_APP/tintaro|" "$(dirname "${BASH_SOURCE[0]}")/../../packaging/desktop/tintaro.desktop" \
        >"$DESK_DIR/home/.local/share/applications/tintaro.desktop"
    cp "$(dirname "${BASH_SOURCE[0]}")/gnome_input.py" "$(dirname "${BASH_SOURCE[0]}")/kwin_shot.py" "$DESK_DIR/"
    chown -R nobody:nogroup "$DESK_DIR"
    chmod -R a+rX "$DESK_APP"
    export XDG_RUNTIME_DIR="$DESK_DIR/run" HOME="$DESK_DIR/home" XDG_CACHE_HOME="$DESK_DIR/home/.cache"
    export XDG_DATA_HOME="$DESK_DIR/home/.local/share" XDG_CONFIG_HOME="$DESK_DIR/home/.config"
    export SDL_AUDIODRIVER=dummy
    unset SDL_DISKAUDIOFILE WAYLAND_DISPLAY DISPLAY XAUTHORITY
    DESK_BUSES=()
}

# A session bus of the test's own, and for GNOME an empty system bus: the
# shell's login manager client throws when /run/systemd/seats exists but no
# system bus answers.
_start_bus() {
    local socket="$DESK_DIR/run/$1"
    setpriv --reuid=nobody --regid=nogroup --clear-groups dbus-daemon --session --nofork --nosyslog --address="unix:path=$socket" \
        >>"$E2E_TMP/bus.log" 2>&1 &
    DESK_BUSES+=($!)
    wait_until 20 "the $1 bus did not start" test -S "$socket"
    echo "unix:path=$socket"
}

start_buses() {
    DESK_BUS=$(_start_bus bus)
    export DBUS_SESSION_BUS_ADDRESS=$DESK_BUS
    # The buses were started in a command substitution: their ids are taken
    # again from the sockets' owners.
    DESK_BUSES=($(pgrep -u nobody -f "dbus-daemon --session --nofork --nosyslog --address=unix:path=$DESK_DIR/run/"))
}

start_gnome() {
    DESK_KIND=gnome
    require_tools gnome-shell
    local system
    system=$(_start_bus system_bus)
    start_buses
    export DBUS_SYSTEM_BUS_ADDRESS=$system
    # As the display manager sets it for a GNOME session.
    export XDG_CURRENT_DESKTOP=GNOME
    setpriv --reuid=nobody --regid=nogroup --clear-groups gnome-shell --wayland --headless --virtual-monitor 1024x768 >"$E2E_TMP/desktop.log" 2>&1 &
    DESK_PID=$!
    wait_until 60 "GNOME Shell did not start" _desktop_ready
    _desktop_env
    # Each start of the shell opens the overview; the tests begin on the
    # desktop.
    start_desktop_input "$UI_PY" "$DESK_DIR/gnome_input.py"
    wait_until 30 "the overview never closed" _overview_closed
}

_overview_closed() {
    [ "$(overview_state)" = false ] && return 0
    input key Escape
    return 1
}

# KWin's binary carries a file capability (cap_sys_resource) that a
# container cannot grant, and so cannot run there; a copy without it does.
start_kwin() {
    DESK_KIND=kwin
    require_tools kwin_wayland
    export XDG_CURRENT_DESKTOP=KDE
    start_buses
    cp /usr/bin/kwin_wayland "$DESK_DIR/kwin_wayland"
    chown nobody:nogroup "$DESK_DIR/kwin_wayland"
    # Input from a client of the test (fake input) and screenshots for any
    # caller, which KWin otherwise allows only to Plasma's own programs.
    setpriv --reuid=nobody --regid=nogroup --clear-groups env KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 \
        QT_QPA_PLATFORM=offscreen "$DESK_DIR/kwin_wayland" --virtual --width 1024 --height 768 --xwayland \
        >"$E2E_TMP/desktop.log" 2>&1 &
    DESK_PID=$!
    wait_until 60 "KWin did not start" _desktop_ready
    _desktop_env
}

_wayland_socket() {
    ls "$XDG_RUNTIME_DIR" | grep -x 'wayland-[0-9]*' | head -n1
}

# The X display and its authority file, from XWayland's command line; the
# Wayland display, from the socket.
_desktop_env() {
    local xwayland args auth
    xwayland=$(pgrep -P "$DESK_PID" -x Xwayland | head -n1)
    [ -n "$xwayland" ] || return 1
    args=$(tr '\0' ' ' <"/proc/$xwayland/cmdline")
    DISPLAY=$(grep -o ' :[0-9]*' <<<"$args" | head -n1 | tr -d ' ')
    auth=$(grep -o -- '-auth [^ ]*' <<<"$args" | cut -d' ' -f2) || true
    if [ -n "$auth" ]; then export XAUTHORITY=$auth; fi
    WAYLAND_DISPLAY=$(_wayland_socket)
    export WAYLAND_DISPLAY DISPLAY
}

# Ready once the Wayland socket is there, XWayland answers and the
# screenshot service is on the bus.
_desktop_ready() {
    process_runs "$DESK_PID" || { echo "the desktop ended: $(tail -n3 "$E2E_TMP/desktop.log")" >&2; return 1; }
    [ -n "$(_wayland_socket)" ] || { echo "no Wayland socket" >&2; return 1; }
    _desktop_env || { echo "no XWayland" >&2; return 1; }
    # The X display answers once XWayland has read its listening sockets.
    as_nobody xdpyinfo >/dev/null 2>&1 || { echo "XWayland $DISPLAY does not answer" >&2; return 1; }
    case $DESK_KIND in
    gnome) as_nobody gdbus introspect --session --dest org.gnome.Shell.Screenshot --object-path /org/gnome/Shell/Screenshot \
        >/dev/null 2>&1 ;;
    kwin) as_nobody gdbus introspect --session --dest org.kde.KWin --object-path /org/kde/KWin/ScreenShot2 >/dev/null 2>&1 ;;
    esac
}

# The input helper, run as nobody for the whole test: answers "ready", then
# "ok" (or "ok VALUE") for each command once the desktop has taken it.
start_desktop_input() {
    coproc DESK_INPUT {
        exec setpriv --reuid=nobody --regid=nogroup --clear-groups "$@" 2>"$E2E_TMP/input.log"
    }
    local reply=""
    read -r -t 30 reply <&"${DESK_INPUT[0]}" || true
    [ "$reply" = ready ] || fail "the input helper did not start: $reply $(cat "$E2E_TMP/input.log")"
}

# Sends one command to the input helper; leaves its value in INPUT_VALUE.
INPUT_VALUE=""
input() {
    local answer=""
    echo "$*" >&"${DESK_INPUT[1]}"
    read -r -t 30 answer <&"${DESK_INPUT[0]}" || true
    [[ "$answer" == ok* ]] || fail "input '$*': ${answer:-no answer} $(cat "$E2E_TMP/input.log")"
    INPUT_VALUE=${answer#ok}
    INPUT_VALUE=${INPUT_VALUE# }
}

# GNOME: "true" while the shell's overview is open (its OverviewActive).
overview_state() {
    as_nobody gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell \
        --method org.freedesktop.DBus.Properties.Get org.gnome.Shell OverviewActive |
        grep -o 'true\|false'
}

start_as_nobody() {
    start_app "$(command -v setpriv)" --reuid=nobody --regid=nogroup --clear-groups env "$@" "$DESK_APP/tintaro"
}

# The screen as the desktop composes it, without the pointer. The file is
# written by nobody (the shell writes GNOME's itself).
screenshot() {
    local shot="$DESK_DIR/shots/shot.png"
    rm -f "$shot"
    case $DESK_KIND in
    gnome) input shot "$shot" ;;
    kwin) as_nobody "$UI_PY" "$DESK_DIR/kwin_shot.py" "$shot" 2>>"$E2E_TMP/shot.log" || fail "no screenshot from KWin" ;;
    esac
    cp "$shot" "$1" || fail "no screenshot"
}

# The answer GNOME stored for Tintaro (table gnome, id shortcuts-inhibitor):
# GRANTED, DENIED, or none.
permission_lookup() {
    local out
    out=$(as_nobody gdbus call --session --dest org.freedesktop.impl.portal.PermissionStore \
        --object-path /org/freedesktop/impl/portal/PermissionStore \
        --method org.freedesktop.impl.portal.PermissionStore.Lookup gnome shortcuts-inhibitor 2>&1) ||
        { echo none; return 0; }
    grep -o "'tintaro.desktop': \['[A-Z]*'\]" <<<"$out" | grep -o 'GRANTED\|DENIED' || echo none
}

permission_set() {
    as_nobody gdbus call --session --dest org.freedesktop.impl.portal.PermissionStore \
        --object-path /org/freedesktop/impl/portal/PermissionStore \
        --method org.freedesktop.impl.portal.PermissionStore.SetPermission gnome true shortcuts-inhibitor \
        tintaro.desktop "['$1']" >/dev/null || fail "the permission store did not take $1"
}

permission_delete() {
    as_nobody gdbus call --session --dest org.freedesktop.impl.portal.PermissionStore \
        --object-path /org/freedesktop/impl/portal/PermissionStore \
        --method org.freedesktop.impl.portal.PermissionStore.DeletePermission gnome shortcuts-inhibitor \
        tintaro.desktop >/dev/null 2>&1 || true
}

expect_permission() {
    wait_until 20 "the stored answer is not $1" output_is "$1" permission_lookup
}

# A plain X window of another program, in the same XWayland, for Alt+Tab to
# switch to: the desktop's window switcher has something to switch to, and
# the program's window loses the focus if the switch happens.
open_other_window() {
    setpriv --reuid=nobody --regid=nogroup --clear-groups "$UI_PY" -c '
import ctypes, ctypes.util, sys, time
x = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XDefaultRootWindow.restype = ctypes.c_ulong
x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x.XCreateSimpleWindow.restype = ctypes.c_ulong
x.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_int] * 2 + [ctypes.c_uint] * 3 + [ctypes.c_ulong] * 2
x.XStoreName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_char_p]
x.XMapWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
d = x.XOpenDisplay(None)
if not d:
    sys.exit("no X display")
w = x.XCreateSimpleWindow(d, x.XDefaultRootWindow(d), 50, 50, 400, 300, 0, 0, 0x00ff00)
x.XStoreName(d, w, b"Other window")
x.XMapWindow(d, w)
x.XSync(d, 0)
print("mapped", flush=True)
while True:
    time.sleep(1)
' >"$E2E_TMP/other.log" 2>&1 &
    E2E_CHILDREN+=($!)
    wait_until 20 "the other window was not mapped" grep -qx mapped "$E2E_TMP/other.log"
}

# The pointer of ui.sh and lib.sh's helpers, through the desktop's input.
move() {
    input move "$1" "$2"
}

click() {
    input move "$1" "$2"
    input click
}

# Plasma's launcher, as KWin finds it on the bus when Meta is pressed alone:
# each call is a line of the log.
start_launcher_standin() {
    setpriv --reuid=nobody --regid=nogroup --clear-groups "$UI_PY" -c '
from gi.repository import Gio, GLib
xml = """<node><interface name="org.kde.PlasmaShell">
<method name="activateLauncherMenu"/></interface></node>"""
def called(connection, sender, path, interface, method, args, invocation):
    print(method, flush=True)
    invocation.return_value(None)
bus = Gio.bus_get_sync(Gio.BusType.SESSION)
bus.register_object("/PlasmaShell", Gio.DBusNodeInfo.new_for_xml(xml).interfaces[0], called)
Gio.bus_own_name_on_connection(bus, "org.kde.plasmashell", Gio.BusNameOwnerFlags.NONE,
                               lambda *a: print("owned", flush=True), None)
GLib.MainLoop().run()
' >"$E2E_TMP/launcher.log" 2>&1 &
    E2E_CHILDREN+=($!)
    wait_until 20 "the launcher's stand-in is not on the bus" grep -qx owned "$E2E_TMP/launcher.log"
}

launcher_calls() {
    grep -c activateLauncherMenu "$E2E_TMP/launcher.log" || true
}

# What both desktops' tests do with the program (UI_APP, started by
# start_as_nobody as APP_PID). The pointer rests where it covers nothing
# that a check looks at.
readonly REST="1020 764"

# The colouring screen drawn and the program waiting for input.
expect_program_drawn() {
    input move $REST
    expect_canvas 30 "$UI_APP/PICTURE/01.GIF"
    wait_idle
}

expect_exit_panel() {
    input key ctrl+x
    wait_until 20 "Ctrl+X showed no exit question" exit_panel_shown
}

# The exit question shows, or the program ended (which a check after it
# tells apart).
_exit_panel_or_ended() {
    process_runs "$APP_PID" || return 0
    exit_panel_shown
}

leave_exit_panel() {
    input move $NE_C
    input click
    input move $REST
    expect_canvas 20 "$UI_APP/PICTURE/01.GIF"
}

# The way out: Ctrl+X shows the exit panel, Da ends the program with 0.
exit_through_panel() {
    expect_exit_panel
    input move $DA_C
    input click
    expect_exit "$APP_PID" 0
    expect_no_process_left
    APP_PID=""
}

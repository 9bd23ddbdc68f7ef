# SPDX-License-Identifier: GPL-3.0-or-later
# A private headless sway for the end-to-end tests and the benchmarks: one
# output drawn in software (1024 x 768 unless SWAY_OUTPUT says otherwise),
# XWayland on, and one virtual keyboard and one virtual pointer of our own
# (wayland/VirtualInput.c) attached for the whole run. Sway refuses to run
# as root, so sway, the input helper and the program run as the sway user
# (nobody, unless SWAY_USER names another unprivileged user), from a copy of
# the application directory in a folder that user owns. Source it after
# lib.sh and call e2e_init first:
#
#   sway_init APP_DIR HELPER        # the user's folder; SWAY_APP, the copy
#   start_sway [CONFIG_LINE...]     # exports WAYLAND_DISPLAY, DISPLAY, SWAYSOCK
#   stop_sway                       # sway and the input helper gone
#   start_input                     # then: input key ctrl+x | move X Y | click
#   start_as_sway_user [VAR=VALUE...] # the program, in a session of its own
#   as_sway_user COMMAND...
#   sway_owns PATH...               # hands files to the sway user
#   sway_window KEY VALUE / app_window / expect_app_window SHELL
#   screenshot FILE                 # grim (headless sway draws the pointer)
#   expect_pointer_picture X Y ICON # the pointer there shows ICON (needs ui.sh)
#   expect_tool_pointers APP_DIR    # the drop, the pencil's, the bucket's

SWAY_DIR=""
SWAY_APP=""
SWAY_PID=""
SWAY_INPUT_PID=""
# The headless output's size, WIDTHxHEIGHT; set before start_sway.
SWAY_OUTPUT=1024x768

SWAY_USER=${SWAY_USER:-nobody}
# setpriv, making what follows the sway user's.
SWAY_AS=(setpriv --reuid="$SWAY_USER" --regid="$(id -g "$SWAY_USER")" --clear-groups)

as_sway_user() {
    "${SWAY_AS[@]}" "$@"
}

sway_owns() {
    chown -R "$SWAY_USER:$(id -g "$SWAY_USER")" "$@"
}

# Ends the input helper and sway, which takes its XWayland server with it;
# start_sway may follow.
stop_sway() {
    # Bash forgets a coprocess's PID once it ends; a killed one's status is
    # no failure.
    local pid
    for pid in ${SWAY_INPUT_PID:-} $SWAY_PID; do
        kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true
    done
    SWAY_INPUT_PID=""
    SWAY_PID=""
    rm -f "$SWAY_DIR/display"
    unset WAYLAND_DISPLAY DISPLAY SWAYSOCK
}

_sway_cleanup() {
    local status=$?
    # A child that already ended must not stop the rest of the cleanup.
    set +e
    stop_children
    stop_sway
    (exit "$status")
    _e2e_cleanup
}

sway_init() {
    local app=$1 helper=$2
    require_tools sway swaymsg grim Xwayland setpriv python3
    [ -x "$helper" ] || fail "no input helper at $helper"
    trap _sway_cleanup EXIT
    chmod 0755 "$E2E_TMP"
    SWAY_DIR="$E2E_TMP/sway"
    SWAY_APP="$SWAY_DIR/app"
    mkdir -p "$SWAY_DIR/run" "$SWAY_DIR/home" "$SWAY_DIR/shots"
    chmod 0700 "$SWAY_DIR/run"
    cp -r "$app" "$SWAY_APP"
    cp "$helper" "$SWAY_DIR/virtual_input"
    sway_owns "$SWAY_DIR"
    chmod -R a+rX "$SWAY_APP"
    export XDG_RUNTIME_DIR="$SWAY_DIR/run" HOME="$SWAY_DIR/home" XDG_CACHE_HOME="$SWAY_DIR/home/.cache"
    # The disk audio driver's file would have to be the user's; the sound is not
    # looked at here.
    export SDL_AUDIODRIVER=dummy
    unset SDL_DISKAUDIOFILE WAYLAND_DISPLAY DISPLAY
}

# Extra configuration lines (bindings) may follow as arguments.
start_sway() {
    {
        echo "output HEADLESS-1 resolution $SWAY_OUTPUT position 0 0"
        echo "xwayland force"
        echo "default_border none"
        echo "focus_follows_mouse no"
        printf '%s\n' "$@"
        # XWayland's display is known inside sway only.
        echo "exec printf %s \"\$DISPLAY\" >$SWAY_DIR/display"
    } >"$SWAY_DIR/sway.conf"
    env WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
        "${SWAY_AS[@]}" sway -c "$SWAY_DIR/sway.conf" \
        >"$E2E_TMP/sway.log" 2>&1 &
    SWAY_PID=$!
    wait_until 30 "sway did not start" _sway_ready
    export SWAYSOCK="$XDG_RUNTIME_DIR/sway-ipc.$(id -u "$SWAY_USER").$SWAY_PID.sock"
    WAYLAND_DISPLAY=$(_wayland_socket)
    DISPLAY=$(cat "$SWAY_DIR/display")
    export WAYLAND_DISPLAY DISPLAY
}

_wayland_socket() {
    ls "$XDG_RUNTIME_DIR" | grep -x 'wayland-[0-9]*' | head -n1
}

_sway_ready() {
    process_runs "$SWAY_PID" || { echo "sway ended: $(tail -n3 "$E2E_TMP/sway.log")" >&2; return 1; }
    [ -S "$XDG_RUNTIME_DIR/sway-ipc.$(id -u "$SWAY_USER").$SWAY_PID.sock" ] && [ -s "$SWAY_DIR/display" ] &&
        [ -n "$(_wayland_socket)" ]
}

start_input() {
    coproc SWAY_INPUT {
        exec "${SWAY_AS[@]}" "$SWAY_DIR/virtual_input" "${SWAY_OUTPUT%x*}" "${SWAY_OUTPUT#*x}" \
            2>"$E2E_TMP/input.log"
    }
    local reply=""
    read -r -t 30 reply <&"${SWAY_INPUT[0]}" || true
    [ "$reply" = ready ] || fail "the input helper did not start: $(cat "$E2E_TMP/input.log")"
}

# Sends one command to the input helper and returns once sway has it.
input() {
    local answer=""
    echo "$*" >&"${SWAY_INPUT[1]}"
    read -r -t 30 answer <&"${SWAY_INPUT[0]}" || true
    [ "$answer" = ok ] || fail "input '$*': ${answer:-no answer} $(cat "$E2E_TMP/input.log")"
}

start_as_sway_user() {
    start_app "$(command -v setpriv)" "${SWAY_AS[@]:1}" env "$@" "$SWAY_APP/tintaro"
}

# The screen as sway composes it, pointer included.
screenshot() {
    as_sway_user grim "$SWAY_DIR/shots/shot.png" && cp "$SWAY_DIR/shots/shot.png" "$1" || fail "grim failed"
}

# The pointer's picture at X,Y as sway draws it into a capture: the icon
# file ICON laid over the screen under it, its centre on the hot spot. A
# hot spot anywhere else moves the picture and the capture disagrees. The
# test sets REST, where the pointer covers nothing it looks at.
expect_pointer_picture() {
    local x=$1 y=$2 icon=$3
    input move $REST
    screenshot "$E2E_TMP/under.png"
    input move "$x" "$y"
    wait_until 20 "the pointer at $x,$y does not show $icon centred on its hot spot" \
        _pointer_picture_is "$x" "$y" "$icon"
}

_pointer_picture_is() {
    screenshot "$E2E_TMP/pointer.png"
    "$UI_PY" - "$E2E_TMP/under.png" "$E2E_TMP/pointer.png" "$@" <<'PY'
import sys
from PIL import Image, ImageChops, ImageStat
under, shot, x, y, icon = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), sys.argv[5]
picture = Image.open(icon).convert("RGBA")
w, h = picture.size
box = (x - w // 2, y - h // 2, x - w // 2 + w, y - h // 2 + h)
expected = Image.open(under).convert("RGBA").crop(box)
expected.alpha_composite(picture)
got = Image.open(shot).convert("RGB").crop(box)
mean = sum(ImageStat.Stat(ImageChops.difference(expected.convert("RGB"), got)).mean) / 3
if mean > 3:
    sys.exit("the pointer's picture differs by %.1f on average" % mean)
PY
}

# The program's own pointers over the canvas, for the program whose
# pictures are in APP_DIR: our drop at first, then the tools' icon files,
# the pencil's and the bucket's, each tool chosen with a click; the bucket
# stays chosen.
expect_tool_pointers() {
    local pictures=$1/PICTURE
    expect_pointer_picture 200 500 "$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/assets/UI/DROP.png"
    input move $OLOVKA_C
    input click
    expect_pointer_picture 200 500 "$pictures/CETKA.ICO"
    input move $KAPLJICA_C
    input click
    expect_pointer_picture 200 500 "$pictures/KANTICA8.ICO"
}

# "SHELL FULLSCREEN FOCUSED X Y W H" of the first window in sway's tree
# whose KEY (pid, name) is VALUE; or only its FIELD (window: the X window).
#   sway_window KEY VALUE [FIELD]
sway_window() {
    as_sway_user swaymsg -r -t get_tree | python3 -c '
import json, sys
key, value, field = sys.argv[1], sys.argv[2], sys.argv[3:]
def walk(node):
    yield node
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        yield from walk(child)
for node in walk(json.load(sys.stdin)):
    if node.get("shell") and str(node.get(key)) == value:
        r = node["rect"]
        if field:
            print(node.get(field[0]))
        else:
            print(node["shell"], node.get("fullscreen_mode"), node.get("focused"), r["x"], r["y"], r["width"], r["height"])
        sys.exit(0)
sys.exit("no window whose %s is %s" % (key, value))' "$@"
}

app_window() {
    sway_window pid "$APP_PID"
}

# Waits until the program's window is full screen and focused, on SHELL
# (xdg_shell natively, xwayland through XWayland).
expect_app_window() {
    wait_until 30 "the program's window is not full screen and focused on $1" \
        output_is "$1 1 True 0 0 ${SWAY_OUTPUT%x*} ${SWAY_OUTPUT#*x}" app_window
}

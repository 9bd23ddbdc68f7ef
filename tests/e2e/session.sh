#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The child's login session: the session's own command (cage with the
# program alone in it), run as an unprivileged user: nobody, or the
# ordinary user SWAY_USER names (the installed package's test).
#  1. the exact colouring screen at the output's size, the program's own
#     pointers, and a fill with its sound; the information panel's web
#     buttons start no browser, say so with a sign and leave the book on
#     the screen;
#  2. Ctrl+X, then the exit panel's yes, ends the program, and cage with it,
#     with status 0: the display manager's login screen comes back;
#  3. a crash of the program ends the session;
#  4. a damaged picture: the message shows inside the session, and the
#     session ends once it is closed (a black screen is never left).
#
# Cage 0.1.4 offers no virtual keyboard or pointer protocol, and on its
# headless backend it hands the program's full-screen buffer to the output
# unchanged ("direct scan-out"), so a screenshot keeps the last frame cage
# drew itself. Cage therefore runs here on its Wayland backend as a window
# of a private headless sway, where it sees one output and one seat just as
# on a screen and keyboard: sway's screenshots show what cage shows, and
# the virtual keyboard and pointer of our own reach the program through it.
#   session.sh APP_DIR VIRTUAL_INPUT SESSION_COMMAND
# With E2E_COMMAND set (the installed package's test), the session command
# runs where it is installed and starts the program it names itself.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/ui.sh"
source "$(dirname "$0")/sway.sh"
app=${1:?application directory}
input_helper=${2:?virtual input helper}
session=${3:?the session command}
[ -x "$app/tintaro" ] || fail "no program at $app/tintaro"
e2e_init
ui_require
require_tools cage
sway_init "$app" "$input_helper"
copy=$SWAY_APP
UI_APP=$copy
# The program the session starts: its own (installed) one, or the copy.
program=""
if [ -z "${E2E_COMMAND:-}" ]; then
    cp "$session" "$SWAY_DIR/tintaro-session"
    sway_owns "$SWAY_DIR/tintaro-session"
    session="$SWAY_DIR/tintaro-session"
    program=$copy
fi
start_sway
start_input
readonly REST="1020 764"
input move $REST

# An xdg-open first on the path that notes each address it is given: the
# session must start none.
mkdir -p "$SWAY_DIR/bin"
opened="$SWAY_DIR/opened"
printf '#!/bin/sh\necho "$1" >>%s\n' "$opened" >"$SWAY_DIR/bin/xdg-open"
chmod 0755 "$SWAY_DIR/bin/xdg-open"
sway_owns "$SWAY_DIR/bin"

# The program's sound, through SDL's disk driver into the pipe e2e_init
# listens to ($E2E_AUDIO), which the session's user may write.
sway_owns "$E2E_TMP/audio.pipe"

# Starts the session, for the program in APP_DIR if given; APP_PID is cage's.
start_session() {
    start_app "$(command -v setpriv)" "${SWAY_AS[@]:1}" env \
        PATH="$SWAY_DIR/bin:$PATH" WLR_BACKENDS=wayland WLR_RENDERER=pixman \
        SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$E2E_TMP/audio.pipe" \
        ${1:+TINTARO_SESSION_PROGRAM="$1/tintaro"} \
        TINTARO_SESSION_CONFIG=/nonexistent "$session"
}

# Cage 0.1.4 ends with a status of its own, not the program's: any will do.
expect_session_over() {
    wait_until 20 "the session still runs $1" _process_ended "$APP_PID"
    wait "$APP_PID" || note "cage ended with status $? $1"
    expect_no_process_left
    APP_PID=""
}

# 1. The colouring screen, exactly, and a fill.
start_session "$program"
expect_canvas 30 "$copy/PICTURE/01.GIF"
screenshot "$E2E_TMP/session.png"
expect_colouring_screen "$E2E_TMP/session.png" "$copy"
# The program's own pointers, through cage.
expect_tool_pointers "$copy"
input move $REST
[ "$(ps -o comm= --ppid "$APP_PID")" = tintaro ] || fail "cage does not run the program: $(ps -o comm= --ppid "$APP_PID")"
[ "$(ps -o uid= -p "$APP_PID" | tr -d ' ')" = "$(id -u "$SWAY_USER")" ] || fail "the session does not run as $SWAY_USER"
note "the session runs as $SWAY_USER (uid $(id -u "$SWAY_USER"))"
before=$(audio_frames)
input move 400 330
input click
input move $REST
expect_canvas 20 "$copy/PICTURE/01.GIF" "fill:400,330,${RED// /,}"
wait_audio_frames $((AUDIO_RATE))
expect_audio "the fill's sound in the session" "$before" $((before + AUDIO_RATE)) above -45

# The information panel's web buttons open no browser in the session: a
# sign above the panel says so, and the book stays on the screen, the panel
# there to be closed (the sign with it, as the canvas check shows).
input key ctrl+r
expect_screen_region 4 "$copy/PICTURE/CTRL-R.JPG" 312 259 300 136 0 0
for button in "$VISIT_C" "$FIRMA_C"; do
    input move $button
    input click
    expect_screen_region 4 "$copy/PICTURE/NOWEB.JPG" 362 205 300 46 0 0
done
input move $ZATVORI_C
input click
input move $REST
expect_canvas 20 "$copy/PICTURE/01.GIF" "fill:400,330,${RED// /,}"
[ ! -e "$opened" ] || fail "the session handed web pages to a browser: $(cat "$opened")"

# 2. The way out ends the session.
input key ctrl+x
expect_screen_region 4 "$copy/PICTURE/CTRLX.JPG" 312 259 400 150 0 0
input move $DA_C
input click
input move $REST
expect_exit "$APP_PID" 0
expect_no_process_left
APP_PID=""
note "Ctrl+X and yes ended cage with status 0"

# 3. A crash of the program ends the session too (cage 0.1.4 itself may end
# with an abort then; the login screen comes back either way).
start_session "$program"
expect_canvas 30 "$copy/PICTURE/01.GIF"
kill -SEGV "$(pgrep -P "$APP_PID" -x tintaro)" || fail "no program in the session to end"
expect_session_over "after the program crashed"

# 4. A damaged picture: the message window inside the session, whose button
# (46, 109, 180) shows until Return closes it; then the session ends.
damaged="$E2E_TMP/sway/damaged"
copy_app "$copy" "$damaged" PICTURE
printf 'x' >>"$damaged/PICTURE/ZVUCNIK2.JPG"
sway_owns "$damaged"
chmod -R a+rX "$damaged"
start_session "$damaged"

_message_button_shown() {
    local pixels
    screenshot "$E2E_TMP/message.png"
    pixels=$(convert "$E2E_TMP/message.png" -fill black +opaque "rgb(46,109,180)" \
        -fill white -opaque "rgb(46,109,180)" -format "%[fx:round(mean*w*h)]" info:)
    [ "$pixels" -ge 100 ] || { echo "no message button on the screen ($pixels pixels)" >&2; return 1; }
}
wait_until 30 "the damaged start showed no message in the session" _message_button_shown
process_runs "$APP_PID" || fail "the session ended before its message was seen"
input key Return
expect_session_over "after its message was closed"
note "the damaged start's message showed; closing it ended the session"
pass

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The colouring screen on the program's own Wayland window, full screen on a
# 1920 x 1080 output of a private headless sway: the same picture as SDL's
# own renderer makes of the 1024 x 768 frame (linear filtering, kept in
# proportion, black bars), within a level or two on a few edge pixels and
# within one level everywhere else, as on X11. The frame is the program's
# own screen on a 1024 x 768 output first.
#   wayland_screens.sh APP_DIR VIRTUAL_INPUT SCALED_REFERENCE
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/ui.sh"
source "$(dirname "$0")/sway.sh"
app=${1:?application directory}
input_helper=${2:?virtual input helper}
reference=${3:?the scaled_reference program}
[ -x "$app/tintaro" ] || fail "no program at $app/tintaro"
e2e_init
ui_require
sway_init "$app" "$input_helper"
UI_APP=$SWAY_APP

# Headless sway draws the pointer into every capture: it hides once still.
shows_screen() {
    SWAY_OUTPUT=$1
    start_sway "seat * hide_cursor 100"
    start_input
    input move 0 0
    start_as_sway_user
    expect_app_window xdg_shell
}

leave() {
    kill -TERM "$APP_PID"
    expect_exit "$APP_PID" 0
    APP_PID=""
    stop_sway
}

shows_screen 1024x768
frame="$E2E_TMP/frame.png"
_frame_shown() {
    screenshot "$frame"
    expect_colouring_screen "$frame" "$SWAY_APP"
}
wait_until 30 "the colouring screen is not drawn at 1024x768" _frame_shown
leave

size=1920x1080
expected="$E2E_TMP/expected.png"
"$reference" "$frame" "${size%x*}" "${size#*x}" "$expected" || fail "no reference at $size"
shows_screen "$size"
wait_until 30 "the screen at $size is not the frame scaled" scaled_like "$expected" "$size"
note "$WAIT_OUTPUT"
leave
pass

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The colouring screen full screen on the screens families have: at
# 1024 x 768 it is the frame itself, pixel for pixel; at 1920 x 1080 and
# 1280 x 1024 it is the same frame as SDL's own renderer used to scale it
# (linear filtering, kept in proportion, black bars), within a level or two
# on a few edge pixels and within one level everywhere else.
#   screens.sh APP_DIR SCALED_REFERENCE
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/ui.sh"
app=${1:?application directory}
reference=${2:?the scaled_reference program}
[ -x "$app/tintaro" ] || fail "no program at $app/tintaro"
e2e_init
ui_require

# The pointer rests in the top left corner, over the background of the
# window as it first shows and over the black bar once it fills a wider
# screen: no button shows its hover face.
# The colouring screen at 1024 x 768: the frame every size is scaled from.
start_xvfb 1024x768x24
xdotool mousemove 5 5
start_program "$app"
frame="$E2E_TMP/frame.png"
screenshot "$frame"
expect_colouring_screen "$frame" "$app"
kill -TERM "$APP_PID"
expect_exit "$APP_PID" 0
APP_PID=""
stop_x

for size in 1920x1080 1280x1024; do
    start_xvfb "${size}x24"
    expected="$E2E_TMP/expected-$size.png"
    "$reference" "$frame" "${size%x*}" "${size#*x}" "$expected" || fail "no reference at $size"
    xdotool mousemove 5 5
    UI_APP=$app
    start_app "$(app_command "$app")"
    wait_window "$MAIN_WINDOW"
    wait_until 30 "the screen at $size is not the frame scaled" scaled_like "$expected" "$size"
    note "$WAIT_OUTPUT"
    kill -TERM "$APP_PID"
    expect_exit "$APP_PID" 0
    APP_PID=""
    stop_x
done
pass

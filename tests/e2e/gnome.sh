#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The keyboard guard on GNOME: the real program under Debian's own GNOME
# Shell, headless, with the permission store, the program known by its menu
# entry as an installed one is (desktop.sh):
#  1. GNOME asks "Allow inhibiting shortcuts"; the test clicks Allow and the
#     answer is stored; then Super (the overview stays closed), Alt+Tab (to
#     another window that is open), Alt+F2 (the run dialog) and Alt+F4 are
#     held: the screen still shows the colouring screen, the program still
#     runs and still has the keys; Ctrl+X and Da end it with status 0;
#  2. with Allow stored beforehand (as the permission store's SetPermission
#     leaves it) no question is asked and the guard holds at the first
#     look;
#  3. the question answered Deny (Escape, as a child's key would): the
#     answer is stored, Super reaches the shell; the sign that the keyboard
#     is not held shows on the colouring and the gallery screens; Alt+F4,
#     which GNOME handles now, opens the exit question instead of ending
#     the program; the information panel's button deletes the stored answer
#     and GNOME asks again, Allow makes the sign go;
#  4. with Deny stored, the next start asks nothing and shows the sign;
#  5. through XWayland (SDL_VIDEODRIVER=x11) with GNOME's default settings:
#     Super, Alt+Tab, Alt+F2 and Alt+F4 are held; a close request opens the
#     exit question; its yes button ends the program with status 0.
#   gnome.sh APP_DIR
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/ui.sh"
source "$(dirname "$0")/desktop.sh"
app=${1:?application directory}
[ -x "$app/tintaro" ] || fail "no program at $app/tintaro"
e2e_init
ui_require
desktop_init "$app"
start_gnome
copy=$DESK_APP
UI_APP=$copy

# GNOME's question: a dark box in the middle of the screen, its buttons
# along its foot.
readonly DIALOG="280 290 465 150" ALLOW_C="630 463"

_dialog_shown() {
    local shot="$E2E_TMP/dialog.png" n
    screenshot "$shot"
    # shellcheck disable=SC2086
    n=$(count_colour "$shot" $DIALOG "48 48 48" 4)
    [ "$n" -gt $((465 * 150 * 3 / 4)) ] || { echo "no question on the screen ($n dark pixels)" >&2; return 1; }
}

expect_dialog() {
    wait_until 30 "GNOME did not ask to allow inhibiting shortcuts" _dialog_shown
}

# The sign of a keyboard not held, as ui.sh tells it: on SCREEN (colouring
# or gallery) of a fresh screenshot.
_sign_shown() {
    declare -F guard_sign_shown >/dev/null || { echo "ui.sh has no guard_sign_shown" >&2; return 1; }
    screenshot "$E2E_TMP/sign.png"
    guard_sign_shown "$E2E_TMP/sign.png" "$1" || { echo "no sign on the $1 screen" >&2; return 1; }
}

_sign_gone() {
    declare -F guard_sign_shown >/dev/null || { echo "ui.sh has no guard_sign_shown" >&2; return 1; }
    screenshot "$E2E_TMP/sign.png"
    ! guard_sign_shown "$E2E_TMP/sign.png" "$1" || { echo "the sign still shows on the $1 screen" >&2; return 1; }
}

# Waits for the sign; notes how long after FROM (a time of `now`) it came.
expect_sign() {
    local screen=$1 from=$2
    wait_until 20 "no sign of a keyboard not held on the $screen screen" _sign_shown "$screen"
    note "the sign showed on the $screen screen $(elapsed_since "$from") s after it was due (goal: 1 s)"
}

# Presses the shell's shortcuts, then shows that none of them reached it:
# after a hover the program answers (so the keys before it are handled),
# the overview is closed, the screen is exactly the colouring screen (no run
# dialog, no switcher, no other window in front, no exit question), the
# program runs, and Ctrl+X still reaches it.
expect_shortcuts_held() {
    local what=$1
    input key super
    input key alt+Tab
    input key alt+F2
    input key alt+F4
    ui_settle $REST papir
    [ "$(overview_state)" = false ] || fail "$what: Super opened the overview"
    process_runs "$APP_PID" || fail "$what: the program ended after Alt+F4: $(tail -n3 "$E2E_TMP/app.log")"
    screenshot "$E2E_TMP/held.png"
    expect_colouring_screen "$E2E_TMP/held.png" "$copy"
    expect_exit_panel
    note "$what: Super, Alt+Tab, Alt+F2 and Alt+F4 held"
}

# After the test answered GNOME's question with ANSWER (Return or Escape):
# the program's screen drawn. A question that stays on the screen for more
# than a second after that (not the first one fading out) is a second
# question for the same start; the test answers it the same way and records
# it (ASKED_AGAIN, a failure at the end).
ASKED_AGAIN=""
expect_answered() {
    rm -f "$E2E_TMP/question-seen" "$E2E_TMP/asked-again"
    wait_until 30 "the program's screen did not come after the question" _answered "$1"
    if [ -e "$E2E_TMP/asked-again" ]; then
        ASKED_AGAIN="${ASKED_AGAIN:+$ASKED_AGAIN; }$2"
        note "$2: GNOME asked a second time (its question over the colouring screen), answered $1 again"
    fi
}

_answered() {
    if _dialog_shown 2>/dev/null; then
        if [ ! -e "$E2E_TMP/question-seen" ]; then
            now >"$E2E_TMP/question-seen"
        elif awk -v a="$(cat "$E2E_TMP/question-seen")" -v b="$(now)" 'BEGIN { exit !(b - a > 1) }'; then
            cp "$E2E_TMP/dialog.png" "$E2E_TMP/second-question.png"
            touch "$E2E_TMP/asked-again"
            rm -f "$E2E_TMP/question-seen"
            input key "$1"
        fi
        echo "a question is on the screen" >&2
        return 1
    fi
    rm -f "$E2E_TMP/question-seen"
    _canvas_is "$copy/PICTURE/01.GIF"
}

open_other_window
[ "$(permission_lookup)" = none ] || fail "an answer is stored before the first start"

# 0. Without the program, Super reaches the shell (the input works).
input key super
wait_until 20 "Super did not open the overview without the program" output_is true overview_state
input key Escape
wait_until 20 "the overview did not close" output_is false overview_state

# 1. The question, answered Allow.
start_as_nobody
expect_dialog
input move $ALLOW_C
input click
expect_permission GRANTED
input move $REST
expect_answered Return "the first start, answered Allow"
expect_program_drawn
expect_shortcuts_held "after Allow"
input move $DA_C
input click
expect_exit "$APP_PID" 0
expect_no_process_left
APP_PID=""

# 2. Allow stored beforehand: no question, held at once.
permission_delete
permission_set GRANTED
start_as_nobody
expect_program_drawn
expect_shortcuts_held "with Allow stored"
input move $NE_C
input click
input move $REST
wait_until 20 "the exit panel did not close" _canvas_is "$copy/PICTURE/01.GIF"
exit_through_panel

# 3. The question answered Deny, with Escape.
permission_delete
start_as_nobody
expect_dialog
input key Escape
denied=$(now)
expect_sign colouring "$denied"
expect_permission DENIED
expect_answered Escape "the start answered Deny"
expect_program_drawn
input key super
wait_until 20 "Super did not reach the shell after Deny" output_is true overview_state
input key Escape
wait_until 20 "the overview did not close" output_is false overview_state
# A close by the desktop asks the exit question; the program runs on.
input key alt+F4
wait_until 20 "Alt+F4 after Deny did not open the exit question" _exit_panel_or_ended
process_runs "$APP_PID" || fail "Alt+F4 after Deny ended the program"
input move $NE_C
input click
input move $REST
expect_canvas 20 "$copy/PICTURE/01.GIF"
# The gallery shows the sign too.
input move $MOREIMAGES_C
input click
gallery=$(now)
input move $REST
expect_sign gallery "$gallery"
# Back to the colouring screen with the first drawing, then the parent's
# way back from the information panel.
read -r tx ty < <(thumbnail_origin 1)
input move $((tx + 20)) $((ty + 20))
input click
input move $REST
expect_canvas 20 "$copy/PICTURE/01.GIF"
input key ctrl+r
input move 512 540
input click
wait_until 20 "the button did not delete the stored Deny" output_is none permission_lookup
expect_dialog
input move $ALLOW_C
input click
allowed=$(now)
expect_permission GRANTED
input move $REST
wait_until 20 "the sign did not go after Allow" _sign_gone colouring
note "the sign went $(elapsed_since "$allowed") s after Allow"
kill -TERM "$APP_PID"
expect_exit "$APP_PID" 0
APP_PID=""

# 4. Deny stored: no question, the sign at once.
permission_set DENIED
start_as_nobody
expect_program_drawn
drawn=$(now)
_dialog_shown 2>/dev/null && fail "GNOME asked again with Deny stored"
expect_sign colouring "$drawn"
kill -TERM "$APP_PID"
expect_exit "$APP_PID" 0
APP_PID=""

# 5. Through XWayland, GNOME's settings as they come: the program asks
# mutter before every grab, so the keys are held there too.
permission_delete
start_as_nobody SDL_VIDEODRIVER=x11
expect_program_drawn
input key super
input key alt+Tab
input key alt+F2
input key alt+F4
ui_settle $REST papir
[ "$(overview_state)" = false ] || fail "through XWayland: Super opened the overview"
process_runs "$APP_PID" || fail "through XWayland: the program ended after Alt+F4"
screenshot "$E2E_TMP/xwayland.png"
expect_colouring_screen "$E2E_TMP/xwayland.png" "$copy"
note "through XWayland: Super, Alt+Tab, Alt+F2 and Alt+F4 held"
# As nobody: the X server lets in its own user's clients only.
x_window=$(as_nobody xdotool search --onlyvisible --name "$MAIN_WINDOW" | head -n1)
[ -n "$x_window" ] || fail "no X window of the program"
as_nobody env PATH=/usr/bin:/bin bash -c "$(declare -f close_request); close_request $x_window"
wait_until 20 "a close request through XWayland did not open the exit question" _exit_panel_or_ended
process_runs "$APP_PID" || fail "a close request through XWayland ended the program"
input move $DA_C
input click
expect_exit "$APP_PID" 0
expect_no_process_left
APP_PID=""
[ -z "$ASKED_AGAIN" ] || fail "GNOME asked twice at one start ($ASKED_AGAIN): a child's Escape at the second question stores Deny"
pass

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The keyboard guard on KDE Plasma's window manager: the real program under
# Debian's own KWin, headless, which grants the guard without a question
# (desktop.sh):
#  1. natively: Meta (which KWin hands to Plasma's launcher, here a stand-in
#     of the test on the session bus), Alt+Tab (to another window that is
#     open) and Alt+F4 (KWin's Close) are held: the launcher is never called,
#     the screen still shows the colouring screen, the program still runs
#     and still has the keys; a close by KWin itself (a KWin script closing
#     the active window) opens the exit question instead of ending the
#     program; Ctrl+X and Da end it with status 0;
#  2. through XWayland (SDL_VIDEODRIVER=x11): the same keys held, a close
#     request opens the exit question, Ctrl+X and Da end it with status 0.
# Bare KWin binds nothing to Alt+F2 (Plasma's KRunner does), so there is
# nothing of the desktop for it to reach here.
#   kwin.sh APP_DIR FAKE_INPUT
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/ui.sh"
source "$(dirname "$0")/desktop.sh"
app=${1:?application directory}
helper=${2:?fake input helper}
[ -x "$app/tintaro" ] || fail "no program at $app/tintaro"
e2e_init
ui_require
desktop_init "$app"
cp "$helper" "$DESK_DIR/fake_input"
chown nobody:nogroup "$DESK_DIR/fake_input"
start_kwin
copy=$DESK_APP
UI_APP=$copy
start_desktop_input "$DESK_DIR/fake_input"

start_launcher_standin

# Meta, Alt+Tab and Alt+F4; after a hover the program answers (so the keys
# before it are handled): the launcher was not called, the screen is the
# colouring screen, the program runs and Ctrl+X reaches it.
expect_shortcuts_held() {
    local what=$1 before
    before=$(launcher_calls)
    input key super
    input key alt+Tab
    input key alt+F4
    ui_settle $REST papir
    [ "$(launcher_calls)" = "$before" ] || fail "$what: Meta reached the launcher"
    process_runs "$APP_PID" || fail "$what: the program ended after Alt+F4: $(tail -n3 "$E2E_TMP/app.log")"
    screenshot "$E2E_TMP/held.png"
    expect_colouring_screen "$E2E_TMP/held.png" "$copy"
    expect_exit_panel
    note "$what: Meta, Alt+Tab and Alt+F4 held"
}

# Closes the active window the way KWin's own Close does, from a KWin
# script loaded over D-Bus and started with the others.
kwin_close_active() {
    local script="$DESK_DIR/close-$RANDOM.js"
    echo 'workspace.activeClient.closeWindow();' >"$script"
    chmod a+r "$script"
    as_nobody gdbus call --session --dest org.kde.KWin --object-path /Scripting \
        --method org.kde.kwin.Scripting.loadScript "$script" "${script##*/}" >/dev/null || fail "KWin did not load the script"
    as_nobody gdbus call --session --dest org.kde.KWin --object-path /Scripting \
        --method org.kde.kwin.Scripting.start >/dev/null || fail "KWin did not start the script"
}

open_other_window

# 0. Without the program, Meta reaches the launcher (the input works).
input key super
wait_until 20 "Meta did not reach the launcher without the program" output_is 1 launcher_calls

# 1. Natively.
start_as_nobody
expect_program_drawn
expect_shortcuts_held "natively"
leave_exit_panel
kwin_close_active
wait_until 20 "a close by KWin did not open the exit question" _exit_panel_or_ended
process_runs "$APP_PID" || fail "a close by KWin ended the program"
leave_exit_panel
exit_through_panel

# 2. Through XWayland.
start_as_nobody SDL_VIDEODRIVER=x11
expect_program_drawn
expect_shortcuts_held "through XWayland"
leave_exit_panel
# As nobody: the X server lets in its own user's clients only.
x_window=$(as_nobody xdotool search --onlyvisible --name "$MAIN_WINDOW" | head -n1)
[ -n "$x_window" ] || fail "no X window of the program"
as_nobody env PATH=/usr/bin:/bin bash -c "$(declare -f close_request); close_request $x_window"
wait_until 20 "a close request through XWayland did not open the exit question" _exit_panel_or_ended
process_runs "$APP_PID" || fail "a close request through XWayland ended the program"
leave_exit_panel
exit_through_panel
pass

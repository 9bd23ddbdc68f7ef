#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The family's language on the pictures: started with LANG=de_DE.UTF-8, and
# then with LANG=uk_UA.UTF-8, the gallery's way back and the exit question
# show the German and the Ukrainian pictures, and not the English ones; the
# yes button still ends the program. --language overrides LANG, and a
# language Tintaro does not speak gives English.
#   language.sh APP_DIR
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/ui.sh"
ui_start_test "${1:-}"

start_xvfb 1024x768x24

# Shows the way back and the exit question in LANGUAGE_CODE's pictures
# (empty: the English ones); the other arguments start the program.
#   shows_language CODE PROGRAM_ARGS...
shows_language() {
    local own=$app/PICTURE/${1:+$1/} english=$app/PICTURE/
    shift
    start_program "$app" "$@"
    click_at "$MOREIMAGES_C"
    move 900 700
    expect_screen_region 4 "$own/BACK1.JPG" "$BACK_X" "$BACK_Y" "$BACK_W" "$BACK_H" 0 0
    keys ctrl+x
    expect_screen_region 4 "$own/CTRLX.JPG" 312 259 400 150 0 0
    if [ "$own" != "$english" ]; then
        screenshot "$E2E_TMP/question.png"
        ! region_within 4 "$E2E_TMP/question.png" "$english/CTRLX.JPG" 312 259 400 150 0 0 2>/dev/null ||
            fail "the exit question shows the English words"
    fi
    click_at "$DA_C"
    expect_exit "$APP_PID" 0
}

# The desktop's language, as a session sets it; nothing else says otherwise.
unset LANGUAGE LC_ALL LC_MESSAGES
for case in de_DE.UTF-8:de uk_UA.UTF-8:uk; do
    LANG=${case%:*} shows_language "${case#*:}"
    note "LANG=${case%:*}: the $(tr a-z A-Z <<<"${case#*:}") pictures"
done
LANG=de_DE.UTF-8 shows_language fr --language fr
LANG=de_DE.UTF-8 shows_language "" --language eo
pass "the pictures follow LANG, and --language overrides it"

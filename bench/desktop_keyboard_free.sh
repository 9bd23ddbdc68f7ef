#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# How long a child's keys reach the desktop after the program is launched
# under a private headless GNOME Shell (with Allow stored beforehand, as
# after a parent's first answer) or KWin (tests/e2e/desktop.sh; needs root,
# to run the desktop as nobody). From 1 s before the launch to 8 s after it,
# the desktop's own binding for Super is pressed every 100 ms: on GNOME it
# opens the overview (the test closes it again with Escape), on KWin it
# calls Plasma's launcher (a stand-in of the test on the bus). Each press
# after the launch that reached the desktop is a moment the keyboard was
# free. Prints each run and the medians; asserts nothing.
# usage: bench/desktop_keyboard_free.sh BUILD_DIR gnome|kwin [RUNS]
e2e=$(cd "$(dirname "$0")/../tests/e2e" && pwd)
source "$e2e/lib.sh"
source "$e2e/ui.sh"
source "$e2e/desktop.sh"
build=$(cd "${1:-build}" && pwd)
desktop=${2:?gnome or kwin}
runs=${3:-5}
readonly PERIOD_MS=100 BEFORE_S=1 AFTER_S=8
e2e_init
desktop_init "$build/app"
case $desktop in
gnome)
    start_gnome
    permission_set GRANTED
    ;;
kwin)
    cp "$build/bin/fake_input" "$DESK_DIR/fake_input"
    chown nobody:nogroup "$DESK_DIR/fake_input"
    start_kwin
    start_desktop_input "$DESK_DIR/fake_input"
    start_launcher_standin
    ;;
*) fail "usage: $0 BUILD_DIR gnome|kwin [RUNS]" ;;
esac

# True when the press just made reached the desktop; the desktop is put
# back as it was.
reached_desktop() {
    case $desktop in
    gnome)
        [ "$(overview_state)" = true ] || return 1
        input key Escape
        wait_until 20 "the overview did not close" output_is false overview_state
        ;;
    kwin)
        local calls
        calls=$(grep -c activateLauncherMenu "$E2E_TMP/launcher.log" || true)
        [ "$calls" -gt "$LAST_CALLS" ] || return 1
        LAST_CALLS=$calls
        ;;
    esac
}

median() {
    sort -n | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2]; else print int((v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}

# One run: prints "RAN FIRST_HELD LAST_FREE": the presses after the launch
# that reached the desktop, and the milliseconds from the launch to the
# first press held and to the last one that reached the desktop.
LAST_CALLS=0
one_run() {
    local start end next launch="" tick ran=0 first=-1 last=0 t
    LAST_CALLS=$(grep -c activateLauncherMenu "$E2E_TMP/launcher.log" 2>/dev/null || true)
    start=$(now_us)
    end=$((start + (BEFORE_S + AFTER_S) * 1000000))
    next=$start
    while [ "$(now_us)" -lt "$end" ]; do
        if [ -z "$launch" ] && [ "$(now_us)" -ge $((start + BEFORE_S * 1000000)) ]; then
            launch=$(now_us)
            start_as_nobody
        fi
        tick=$(now_us)
        input key super
        if reached_desktop; then
            if [ -n "$launch" ]; then
                ran=$((ran + 1))
                last=$(((tick - launch) / 1000))
            fi
        elif [ -n "$launch" ] && [ "$first" -lt 0 ]; then
            first=$(((tick - launch) / 1000))
        fi
        next=$((next + PERIOD_MS * 1000))
        while [ "$(now_us)" -lt "$next" ]; do sleep 0.01; done
    done
    kill -TERM "$APP_PID"
    expect_exit "$APP_PID" 0
    APP_PID=""
    # A last press to the desktop once the program is gone, so the next run
    # starts from a known state.
    sleep 0.5
    reached_desktop >/dev/null 2>&1 || true
    echo "$ran $first $last"
}

: >"$E2E_TMP/free" && : >"$E2E_TMP/first" && : >"$E2E_TMP/last"
for i in $(seq "$runs"); do
    # Not in a command substitution: the input helper's pipes belong to
    # this shell.
    one_run >"$E2E_TMP/run"
    read -r ran first last <"$E2E_TMP/run"
    echo $((ran * PERIOD_MS)) >>"$E2E_TMP/free"
    echo "$first" >>"$E2E_TMP/first"
    echo "$last" >>"$E2E_TMP/last"
    note "$desktop run $i: $ran of the presses after launch reached the desktop (about $((ran * PERIOD_MS)) ms free);" \
        "first press held at $first ms, last free at $last ms"
done
printf '%-22s %14s %14s %14s\n' "medians of $runs runs" "free ms" "first held ms" "last free ms"
printf '%-22s %14s %14s %14s\n' "$desktop" "$(median <"$E2E_TMP/free")" "$(median <"$E2E_TMP/first")" \
    "$(median <"$E2E_TMP/last")"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Click to visible on families' screens: the real program full screen on a
# 1024 x 768, a 1920 x 1080 and a 3840 x 2160 screen (Xvfb with no window
# manager, so the program covers the screen itself, the picture scaled and
# centred between black bars), taking turns action by action on the same
# screen with a minimal SDL window that answers the same input with
# rectangles of the same sizes the plainest fast way (bench/MinimalWindow.cpp):
# the floor. Each time runs from the XTest click or movement to the first
# change of a screen pixel away from the pointer (bench/ClickToVisible.cpp):
#   fill     a click on the canvas of a blank page (the whole canvas changes)
#   pencil   with the pencil, a segment drawn on the canvas
#   palette  a click on a palette colour (its face takes the selected look)
#   hover    the pointer onto the blank-page button (its face lights)
#   burst    ten palette clicks 100 ms apart, each a colour of its own, each
#            timed on its own
# One table: medians and worst times of both, the program against the floor,
# and the program against itself on the 1024 x 768 screen, with the goals:
# within 1.5 times at 1920 x 1080 and 3 times at 3840 x 2160, for the burst
# its every click against the burst's median at 1024 x 768.
# usage: bench/screens.sh BUILD_DIR [ROUNDS]

# Points travel as one "X Y" word and are split into two arguments on purpose.
# shellcheck disable=SC2046,SC2086,SC2207
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:?usage: bench/screens.sh BUILD_DIR [ROUNDS]}" && pwd)"
rounds="${2:-10}"
export E2E_LAYOUT="$build/tests/e2e/layout.sh"
# shellcheck source=tests/e2e/lib.sh
source "$here/../tests/e2e/lib.sh"
# shellcheck source=tests/e2e/ui.sh
source "$here/../tests/e2e/ui.sh"
app="$build/app/tintaro"
probe="$build/bin/click_to_visible"
minimal="$build/bin/minimal_window"
[ -x "$app" ] || fail "no program at $app"
[ -x "$probe" ] || fail "no probe at $probe (build the click_to_visible target)"
[ -x "$minimal" ] || fail "no floor at $minimal (build the minimal_window target)"
e2e_init
# No sound to hear here; the disk driver's writing would only add noise.
export SDL_AUDIODRIVER=dummy
unset SDL_DISKAUDIOFILE

sizes=(1024x768 1920x1080 3840x2160)
results="$E2E_TMP/results.txt"
: >"$results"

# Layout points, each "X Y".
canvas_click="$((SLIKA_X + 370)) $((SLIKA_Y + 301))"
# Far from the click; the fill changes the whole blank page.
canvas_watch="$((SLIKA_X + SLIKA_W - 60)) $((SLIKA_Y + SLIKA_H - 50))"
pencil_from="$((SLIKA_X + 170)) $((SLIKA_Y + 121))"
pencil_to="$((SLIKA_X + 210)) $((SLIKA_Y + 121))"
pencil_watch="$((SLIKA_X + 190)) $((SLIKA_Y + 121))"
# A spot on the frame: the pointer there rests the blank-page button.
frame_spot="800 20"
# Where the blank-page button's two faces differ most, away from its centre.
papir_watch="$((PAPIR_X + 11)) $((PAPIR_Y + 30))"
# On a palette button, where only the selected face differs from the resting
# and the lit one, for all twelve colours.
palette_watch() {
    echo "$((PALETTE_LEFT[$1] + 53)) $((PALETTE_TOP[$1] + 26))"
}

# Clicks layout point X Y of the present screen.
click_layout() {
    xdotool mousemove $(at "$1" "$2") click 1
}

# Waits for the program to have nothing left to do (the minimal window has
# no timers: a short pause does).
settle() {
    sleep 0.5
    if [ "$1" = tintaro ]; then
        wait_idle "$APP_PID"
    fi
}

# Both programs run at once, one window over the other, and the one measured
# is raised (nothing else does: there is no window manager, and the program
# only comes forward by itself on a second start), so that the two take
# turns action by action on a machine whose load drifts.
MINIMAL_PID=""
_screens_cleanup() {
    local status=$?
    if [ -n "$MINIMAL_PID" ]; then
        kill -KILL "$MINIMAL_PID" 2>/dev/null
        wait "$MINIMAL_PID" 2>/dev/null
    fi
    (exit "$status")
    _e2e_cleanup
}
trap _screens_cleanup EXIT

start_both() {
    start_app "$app"
    wait_window "$MAIN_WINDOW" 60
    tintaro_window=$WINDOW_ID
    wait_until 30 "the program does not cover the screen" output_is "0 0 $screen_w $screen_h" window_geometry
    # Both start-up pauses are over once the program waits for input alone.
    wait_idle "$APP_PID"
    click_layout $PAPIR_C
    settle tintaro
    sleep 2 # the wipe's passes
    settle tintaro

    setsid "$minimal" >"$E2E_TMP/minimal.log" 2>&1 &
    MINIMAL_PID=$!
    expect_log '^ready$' 30 "$E2E_TMP/minimal.log"
    wait_until 10 "no minimal window" xdotool search --onlyvisible --name '^minimal window$'
    minimal_window=$(head -n1 <<<"$WAIT_OUTPUT")
    click_layout $PAPIR_C
    settle minimal
}

stop_both() {
    kill -TERM "$MINIMAL_PID" 2>/dev/null || true
    kill -TERM "$APP_PID" 2>/dev/null || true
    for _ in $(seq 100); do
        process_runs "$APP_PID" || process_runs "$MINIMAL_PID" || break
        sleep 0.1
    done
    local pid
    for pid in $MINIMAL_PID $(ps -eo pid=,sid= | awk -v sid="$APP_SID" '$2 == sid { print $1 }'); do
        kill -KILL "$pid" 2>/dev/null || true
    done
    wait "$APP_PID" "$MINIMAL_PID" 2>/dev/null || true
    APP_PID=""
    APP_SID=""
    MINIMAL_PID=""
}

# Puts PROGRAM's window in front and waits until it has drawn all of it.
show() {
    if [ "$1" = tintaro ]; then
        xdotool windowraise "$tintaro_window"
    else
        xdotool windowraise "$minimal_window"
    fi
    settle "$1"
}

# Runs the probe and keeps its times: measure SIZE PROGRAM ACTION ARGS...
measure() {
    local size=$1 program=$2 action=$3 out
    shift 3
    out=$("$probe" "$@" 2>"$E2E_TMP/probe.err") || true
    local times
    times=$(awk '$1 == "times_ms" { $1 = ""; print }' <<<"$out")
    [ -n "$times" ] || times="lost"
    echo "$size $program $action$times" | tr -s ' ' >>"$results"
    note "$size $program $action:$times"
}

# ACTION on PROGRAM, which is in front.
run_action() {
    local size=$1 program=$2 action=$3
    case $action in
    fill)
        measure "$size" "$program" fill fill $(at $canvas_click) $(at $canvas_watch) \
            $(at $(palette_centre 1)) $(at $(palette_centre 2)) "$rounds"
        ;;
    pencil)
        click_layout $OLOVKA_C
        settle "$program"
        measure "$size" "$program" pencil pencil $(at $pencil_from) $(at $pencil_to) $(at $pencil_watch) \
            $(at $(palette_centre 3)) $(at $(palette_centre 4)) "$rounds"
        ;;
    palette)
        measure "$size" "$program" palette palette $(at $(palette_centre 11)) $(at $(palette_watch 11)) \
            $(at $(palette_centre 12)) $(at $(palette_watch 12)) "$rounds"
        ;;
    hover)
        measure "$size" "$program" hover hover $(at $frame_spot) $(at $PAPIR_C) $(at $papir_watch) "$rounds"
        ;;
    burst)
        # Colours 1 to 10, none of them selected now (the palette's
        # rounds ended on 11 or 12).
        local burst=() k
        for k in $(seq 10); do
            burst+=($(at $(palette_centre "$k")) $(at $(palette_watch "$k")))
        done
        measure "$size" "$program" burst burst 100 "${burst[@]}"
        ;;
    esac
}

for size in "${sizes[@]}"; do
    screen_w=${size%x*}
    screen_h=${size#*x}
    place_layout "$screen_w" "$screen_h"
    start_xvfb "${size}x24"
    note "$size"
    start_both
    for action in fill pencil palette hover burst; do
        for program in tintaro minimal; do
            show "$program"
            run_action "$size" "$program" "$action"
        done
    done
    stop_both
    stop_x
done

python3 - "$results" "$rounds" <<'PY'
import statistics, sys

rows = {}
for line in open(sys.argv[1]):
    size, program, action, *times = line.split()
    rows[(size, program, action)] = times
rounds = sys.argv[2]
sizes = ["1024x768", "1920x1080", "3840x2160"]
actions = ["fill", "pencil", "palette", "hover", "burst"]
bound = {"1920x1080": 1.5, "3840x2160": 3.0}

def stats(size, program, action):
    times = rows.get((size, program, action), [])
    ms = [float(t) for t in times if t != "lost"]
    lost = len(times) - len(ms)
    if not ms:
        return None, None, lost
    return statistics.median(ms), max(ms), lost

def cell(med, worst, lost):
    if med is None:
        return "lost" if lost else "not run"
    text = "%.1f (%.1f)" % (med, worst)
    return text + (" %d lost" % lost if lost else "")

print("Click to visible, full screen, ms: median (max); %s rounds, the burst 10 clicks" % rounds)
print("goal: at 1920x1080 within 1.5x of the same action at 1024x768, at 3840x2160 within 3x;")
print("      the burst: its every click against the burst's median at 1024x768")
head = "%-10s %-8s %-20s %-20s %7s %8s  %s" % ("screen", "action", "Tintaro", "minimal", "T/min", "T/T1024", "goal")
print(head)
print("-" * len(head))
for size in sizes:
    for action in actions:
        t_med, t_max, t_lost = stats(size, "tintaro", action)
        m_med, m_max, m_lost = stats(size, "minimal", action)
        r_med, _, _ = stats("1024x768", "tintaro", action)
        vs_min = "%.1f" % (t_med / m_med) if t_med and m_med else "-"
        goal = "-"
        if t_med is None or r_med is None:
            vs_ref = "-"
            if size in bound:
                goal = "<=%.1fx NOT MET (no times)" % bound[size]
        else:
            # The burst holds each click to the bound, the others their median.
            judged = t_max if action == "burst" else t_med
            vs_ref = "%.2f" % (judged / r_med)
            if size in bound:
                met = judged <= bound[size] * r_med and t_lost == 0
                goal = "<=%.1fx %s" % (bound[size], "met" if met else "NOT MET")
        print("%-10s %-8s %-20s %-20s %7s %8s  %s" % (size, action, cell(t_med, t_max, t_lost),
                                                     cell(m_med, m_max, m_lost), vs_min, vs_ref, goal))
print("T/T1024: the median against the median at 1024x768; for the burst, its worst click")
PY

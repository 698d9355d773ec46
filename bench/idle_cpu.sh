#!/usr/bin/env bash
# idle_cpu.sh [BUILD_DIR] [SECONDS] [ROUNDS]: what sokoban, morpion and the campaign editor (with
# the example campaign loaded) cost when nobody touches them. Each program is started on a private
# Xvfb display and left alone until its window settles, then measured twice: active (its window
# has the input and the pointer rests over it; for the editor, first over its side panel and then
# in its map view) and inactive (the input on the root window, the pointer in a corner no window
# covers). Each measure reads the processor time of the program and of the X server from /proc
# over SECONDS (20 by default) and gives it as a share of one core. The floor is measured the same
# way, in both states: an empty Qt window, then the same with a timer of each program's period
# (10, 16 and 20 ms) whose turns do nothing, and the 10 ms one repainting every 7th turn the cells
# sokoban's first level animates at rest (what showing those changes costs any Qt window). With
# ROUNDS (1 by default) the whole sequence runs that many times, interleaved, and the median of
# each figure is printed after the single rounds; last comes each program's (program + X server)
# as a ratio to the empty window with a timer of its period in the same state (for sokoban, also
# to the one that repaints its cells).
# BUILD_DIR is a Release tree (build/release by default) with the run folders and empty_window.
set -u
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)

if [ -z "${IDLE_CPU_INSIDE:-}" ]; then
    export IDLE_CPU_INSIDE=1
    exec "$root/e2e/xvfb.sh" "$0" "$@"
fi

source "$root/e2e/lib.sh"
build=$(cd "${1:-$root/build/release}" && pwd) || fail "no build tree"
runs=$build/run
seconds=${2:-20}
rounds=${3:-1}
# xvfb.sh started the server and then this script: the server is our sibling.
server=$(ps --ppid "$PPID" -o pid=,comm= | awk '$2 == "Xvfb" { print $1 }')
[ -n "$server" ] || fail "no X server found beside this script"
root_window=$(xwininfo -root | awk '/Window id:/ { print $4 }')
[ -n "$root_window" ] || fail "no root window"
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT

# threads PID FILE: each thread's id and processor time so far in nanoseconds. The clock ticks of
# /proc/PID/stat are 10 ms, a tenth of what an idle window spends in a second; the scheduler's own
# account is exact. A thread that ends during a measure takes its last moments with it (Qt's pool
# threads end after half a minute of rest, having done nothing since).
threads() {
    local t
    for t in /proc/"$1"/task/*; do
        echo "${t##*/} $(cut -d' ' -f1 "$t/schedstat" 2>/dev/null || echo 0)"
    done >"$2"
}
# spent BEFORE AFTER: nanoseconds the threads spent between the two readings.
spent() { awk 'NR == FNR { before[$1] = $2; next } { total += $2 - before[$1] } END { printf "%.0f", total }' "$1" "$2"; }

# measure NAME: the program's and the server's share of a core over the window, printed and kept.
measure() {
    local name=$1 line
    sleep 2 # the first frames, the mapping of the window and Qt's start-up work settle
    threads "$pid" "$work/p0"
    threads "$server" "$work/s0"
    sleep "$seconds"
    threads "$pid" "$work/p1"
    threads "$server" "$work/s1"
    kill -0 "$pid" 2>/dev/null || fail "$name ended during the measure"
    line=$(awk -v p="$(spent "$work/p0" "$work/p1")" -v s="$(spent "$work/s0" "$work/s1")" -v t="$seconds" \
        'BEGIN { printf "%.3f %.3f", p / t / 1e7, s / t / 1e7 }')
    echo "$name|$line" >>"$work/figures"
    show "$name" $line "over $seconds s"
}

stop() {
    kill "$pid"
    wait "$pid" 2>/dev/null
    pid=
}

# activate WINDOW X Y: the window gets the input, and the pointer rests at (X, Y) inside it.
activate() {
    xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"
    eval "$(xdotool getwindowgeometry --shell "$1")"
    xdotool mousemove $((X + $2)) $((Y + $3))
}
# deactivate: the input goes to the root window and the pointer to the screen's far corner.
deactivate() {
    xdotool windowfocus "$root_window"
    xdotool mousemove 1023 767
}

# launch TITLE_REGEX COMMAND...: starts the command and waits for its window, whose id goes in
# win. The X server resets when its last client leaves, and a program that starts during the
# reset cannot connect: then it is started again.
launch() {
    local pattern=$1 try i
    shift
    for ((try = 0; try < 5; try++)); do
        "$@" &
        pid=$!
        for ((i = 0; i < 200; i++)); do
            kill -0 "$pid" 2>/dev/null || break
            win=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n 1)
            [ -n "$win" ] && return 0
            sleep 0.1
        done
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
        sleep 1
    done
    fail "no window $pattern from $1"
}

# both NAME: the window win measured active, the pointer at its middle, then inactive.
both() {
    eval "$(xdotool getwindowgeometry --shell "$win")"
    activate "$win" $((WIDTH / 2)) $((HEIGHT / 2))
    measure "$1, active"
    deactivate
    measure "$1, inactive"
}

show() { printf "%-30s program %6.3f %% of a core, X server %6.3f %%%s\n" "$1" "$2" "$3" "${4:+, $4}"; }

cp "$runs/sokoban/sokoban" "$runs/sokoban/planche.png" "$runs/morpion/morpion" "$work/" ||
    fail "no run folders of sokoban and morpion in $runs"
cp -r "$runs/varnholt/." "$work/" || fail "no run folder of varnholt in $runs"
source "$root/editor/qt/tests/editor_steps.sh"
[ -x "$build/bin/empty_window" ] || fail "no $build/bin/empty_window"
cd "$work"
for ((round = 1; round <= rounds; round++)); do
    for period in "" 10 16 20; do
        launch '^vide$' "$build/bin/empty_window" $period
        both "empty${period:+, $period ms timer}"
        stop
    done
    launch '^vide$' "$build/bin/empty_window" 10 7
    both "empty, 10 ms timer, cells"
    stop

    launch '^Infos !$' ./sokoban
    info=$(wait_window '^Infos !$') || fail "no sokoban start message"
    press "$info" Return
    win=$(wait_window '^Sokoban niveau 1$') || fail "no sokoban level window"
    both sokoban
    stop

    launch '^Morpion' ./morpion
    both morpion
    stop

    launch "^Choisissez le r.*d'un mod" ./varnholt
    answer_folder "$work/mod_exemple"
    wait_editor
    # The editor puts the pointer over its side panel itself; the map takes it at (200, 200).
    xdotool windowfocus --sync "$win" 2>/dev/null
    measure "varnholt, active, panel"
    activate "$win" 200 200
    measure "varnholt, active, map"
    deactivate
    measure "varnholt, inactive"
    stop
done

if ((rounds > 1)); then
    median() { grep -F "$1|" "$work/figures" | cut -d'|' -f2 | awk -v f="$2" '{ print $f }' | sort -n |
        awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
    echo "medians of $rounds rounds:"
    while read -r name; do
        show "$name" "$(median "$name" 1)" "$(median "$name" 2)"
    done < <(cut -d'|' -f1 "$work/figures" | awk '!seen[$0]++')
fi

# Each program (with the X server) against the empty window with a timer of its period, in the
# same state: medians when there are several rounds, the single round's figures otherwise.
total() { grep -F "$1|" "$work/figures" | cut -d'|' -f2 | awk '{ print $1 + $2 }' | sort -n |
    awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
echo "program and X server against the empty window with a timer of the program's period:"
for entry in "sokoban, active|10 ms timer|active" "sokoban, inactive|10 ms timer|inactive" \
    "sokoban, active|10 ms timer, cells|active" "sokoban, inactive|10 ms timer, cells|inactive" \
    "morpion, active|20 ms timer|active" "morpion, inactive|20 ms timer|inactive" \
    "varnholt, active, panel|16 ms timer|active" "varnholt, active, map|16 ms timer|active" \
    "varnholt, inactive|16 ms timer|inactive"; do
    IFS='|' read -r name floor state <<<"$entry"
    awk -v n="$name" -v p="$(total "$name")" -v e="$(total "empty, $floor, $state")" -v f="$floor" \
        'BEGIN { printf "%-26s %6.3f %% against %6.3f %% (%s): %5.2f x\n", n, p, e, f, (e > 0 ? p / e : 0) }'
done

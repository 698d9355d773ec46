#!/usr/bin/env bash
# idle_cpu.sh [BUILD_DIR] [SECONDS] [ROUNDS]: what sokoban, morpion and the campaign editor (with
# the example campaign loaded, the pointer over its side panel and then resting in its map view)
# cost when nobody touches them. Each program is started on a private Xvfb display and left alone until its window
# settles; then the processor time of the program and of the X server is read from /proc over
# SECONDS (20 by default) and given as a share of one core. The floor is measured the same way:
# an empty Qt window, then the same with a timer of each game's period whose turns do nothing.
# With ROUNDS (1 by default) the whole sequence runs that many times, interleaved, and the
# median of each figure is printed after the single rounds.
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
hz=$(getconf CLK_TCK)
# xvfb.sh started the server and then this script: the server is our sibling.
server=$(ps --ppid "$PPID" -o pid=,comm= | awk '$2 == "Xvfb" { print $1 }')
[ -n "$server" ] || fail "no X server found beside this script"
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT

# Processor time of a process so far, in clock ticks (user + system, fields 14 and 15; the name
# in parentheses is skipped first since it may hold spaces).
ticks() { sed 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }

# measure NAME: the program's and the server's share of a core over the window, printed and kept.
measure() {
    local name=$1 p0 s0 p1 s1 line
    sleep 2 # the first frames, the mapping of the window and Qt's start-up work settle
    p0=$(ticks "$pid") s0=$(ticks "$server")
    sleep "$seconds"
    p1=$(ticks "$pid") s1=$(ticks "$server")
    kill -0 "$pid" 2>/dev/null || fail "$name ended during the measure"
    line=$(awk -v p=$((p1 - p0)) -v s=$((s1 - s0)) -v hz="$hz" -v t="$seconds" \
        'BEGIN { printf "%.2f %.2f", 100 * p / hz / t, 100 * s / hz / t }')
    echo "$name|$line" >>"$work/figures"
    show "$name" $line "over $seconds s"
    kill "$pid"
    wait "$pid" 2>/dev/null
    pid=
}

# launch TITLE_REGEX COMMAND...: starts the command and waits for its window. The X server resets
# when its last client leaves, and a program that starts during the reset cannot connect: then
# it is started again.
launch() {
    local pattern=$1 try i
    shift
    for ((try = 0; try < 5; try++)); do
        "$@" &
        pid=$!
        for ((i = 0; i < 200; i++)); do
            kill -0 "$pid" 2>/dev/null || break
            [ -n "$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null)" ] && return 0
            sleep 0.1
        done
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
        sleep 1
    done
    fail "no window $pattern from $1"
}

show() { printf "%-20s program %5.2f %% of a core, X server %5.2f %%%s\n" "$1" "$2" "$3" "${4:+, $4}"; }

cp "$runs/sokoban/sokoban" "$runs/sokoban/planche.png" "$runs/morpion/morpion" "$work/" ||
    fail "no run folders of sokoban and morpion in $runs"
cp -r "$runs/varnholt/." "$work/" || fail "no run folder of varnholt in $runs"
source "$root/editor/qt/tests/editor_steps.sh"
[ -x "$build/bin/empty_window" ] || fail "no $build/bin/empty_window"
cd "$work"
for ((round = 1; round <= rounds; round++)); do
    for period in "" 10 20; do
        launch '^vide$' "$build/bin/empty_window" $period
        measure "empty${period:+, $period ms timer}"
    done

    launch '^Infos !$' ./sokoban
    info=$(wait_window '^Infos !$') || fail "no sokoban start message"
    press "$info" Return
    wait_window '^Sokoban niveau 1$' >/dev/null || fail "no sokoban level window"
    measure "sokoban"

    launch '^Morpion' ./morpion
    measure "morpion"

    for where in panel map; do
        launch "^Choisissez le r.*d'un mod" ./varnholt
        answer_folder "$work/mod_exemple"
        wait_editor
        if [ "$where" = map ]; then
            eval "$(xdotool getwindowgeometry --shell "$win")"
            xdotool mousemove $((X + 200)) $((Y + 200))
        fi
        measure "varnholt, $where"
    done
done

if ((rounds > 1)); then
    echo "medians of $rounds rounds:"
    while read -r name; do
        show "$name" \
            "$(grep -F "$name|" figures | cut -d'|' -f2 | awk '{ print $1 }' | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')" \
            "$(grep -F "$name|" figures | cut -d'|' -f2 | awk '{ print $2 }' | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')"
    done < <(cut -d'|' -f1 figures | awk '!seen[$0]++')
fi

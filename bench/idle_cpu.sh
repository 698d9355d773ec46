#!/usr/bin/env bash
# idle_cpu.sh [BUILD_DIR] [SECONDS]: what sokoban and morpion cost when nobody touches them. Each
# program is started on a private Xvfb display, left alone until its window settles, then the
# processor time of the program and of the X server is read from /proc over SECONDS (20 by
# default) and printed as a share of one core. The floor is measured the same way: an empty Qt
# window, then the same with a timer of each game's period whose turns do nothing.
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

# measure NAME: prints the program's and the server's share of a core over the window.
measure() {
    local name=$1 p0 s0 p1 s1
    sleep 2 # the first frames, the window manager-less mapping and Qt's start-up work settle
    p0=$(ticks "$pid") s0=$(ticks "$server")
    sleep "$seconds"
    p1=$(ticks "$pid") s1=$(ticks "$server")
    kill -0 "$pid" 2>/dev/null || fail "$name ended during the measure"
    awk -v n="$name" -v p=$((p1 - p0)) -v s=$((s1 - s0)) -v hz="$hz" -v t="$seconds" 'BEGIN {
        printf "%-22s program %5.1f %% of a core, X server %5.1f %%, over %d s\n", n, 100 * p / hz / t, 100 * s / hz / t, t }'
    kill "$pid"
    wait "$pid" 2>/dev/null
    pid=
}

cd "$work"
for period in "" 10 20; do
    "$build/bin/empty_window" $period &
    pid=$!
    wait_window '^vide$' >/dev/null || fail "no empty window"
    measure "empty${period:+, ${period} ms timer}"
done

cp "$runs/sokoban/sokoban" "$runs/sokoban/planche.png" "$work/" || fail "no sokoban run folder in $runs"
./sokoban &
pid=$!
info=$(wait_window '^Infos !$') || fail "no sokoban start message"
press "$info" Return
wait_window '^Sokoban niveau 1$' >/dev/null || fail "no sokoban level window"
measure "sokoban"

cp "$runs/morpion/morpion" "$work/" || fail "no morpion run folder in $runs"
./morpion &
pid=$!
wait_window '^Morpion' >/dev/null || fail "no morpion window"
measure "morpion"

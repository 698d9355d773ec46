#!/usr/bin/env bash
# editor_idle_cpu.sh [BUILD_DIR] [SECONDS] [ROUNDS]: what the editor costs when nobody touches it,
# with the example campaign loaded. The editor is started on a private Xvfb display, the folder
# dialog answered, and the processor time of the editor and of the X server read from /proc over
# SECONDS (10 by default), as a share of one core: first with the pointer where start-up leaves
# it (over the side panel), then resting inside the map view, where the view draws its own
# cursor. With ROUNDS (3 by default) the whole sequence runs that many times and the medians are
# printed after the single rounds.
# BUILD_DIR is a Release tree (build/release by default) holding run/varnholt.
set -u
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)

if [ -z "${EDITOR_IDLE_INSIDE:-}" ]; then
    export EDITOR_IDLE_INSIDE=1
    exec "$root/e2e/xvfb.sh" "$0" "$@"
fi

source "$root/e2e/lib.sh"
build=$(cd "${1:-$root/build/release}" && pwd) || fail "no build tree"
seconds=${2:-10}
rounds=${3:-3}
hz=$(getconf CLK_TCK)
# xvfb.sh started the server and then this script: the server is our sibling.
server=$(ps --ppid "$PPID" -o pid=,comm= | awk '$2 == "Xvfb" { print $1 }')
[ -n "$server" ] || fail "no X server found beside this script"
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
cp -r "$build/run/varnholt/." "$work/" || fail "no run folder in $build/run/varnholt"
cd "$work"
source "$root/editor/tests/editor_steps.sh"

# Processor time of a process so far, in clock ticks (user + system, fields 14 and 15; the name
# in parentheses is skipped first since it may hold spaces).
ticks() { sed 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }

show() { printf "%-28s editor %5.2f %% of a core, X server %5.2f %%%s\n" "$1" "$2" "$3" "${4:+, $4}"; }

# measure NAME: the editor's and the server's share of a core over the window, printed and kept.
measure() {
    local name=$1 p0 s0 p1 s1 line
    sleep 2 # the last frames and Qt's own settling
    p0=$(ticks "$pid") s0=$(ticks "$server")
    sleep "$seconds"
    p1=$(ticks "$pid") s1=$(ticks "$server")
    kill -0 "$pid" 2>/dev/null || fail "the editor ended during the measure"
    line=$(awk -v p=$((p1 - p0)) -v s=$((s1 - s0)) -v hz="$hz" -v t="$seconds" \
        'BEGIN { printf "%.2f %.2f", 100 * p / hz / t, 100 * s / hz / t }')
    echo "$name|$line" >>"$work/figures"
    show "$name" $line "over $seconds s"
}

for ((round = 1; round <= rounds; round++)); do
    start_editor "$work/mod_exemple"
    measure "pointer over the panel"
    xdotool windowfocus --sync "$win" 2>/dev/null
    eval "$(xdotool getwindowgeometry --shell "$win")"
    xdotool mousemove $((X + 200)) $((Y + 200))
    measure "pointer resting in the map"
    kill "$pid"
    wait "$pid" 2>/dev/null
    pid=
done

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
if ((rounds > 1)); then
    echo "medians of $rounds rounds:"
    while read -r name; do
        show "$name" "$(grep -F "$name|" figures | cut -d'|' -f2 | awk '{ print $1 }' | median)" \
            "$(grep -F "$name|" figures | cut -d'|' -f2 | awk '{ print $2 }' | median)"
    done < <(cut -d'|' -f1 figures | awk '!seen[$0]++')
fi

# The start and the steps shared by the toy's end-to-end scripts, sourced after e2e/lib.sh with the
# script's arguments, RUN_FOLDER CLOSE_WINDOW_TOOL. It goes to the run folder and gives the script:
# `work`, a temporary folder of its own; `keep`, where screenshots are kept (E2E_KEEP, else `work`);
# `tools`, the folder of the helper programs; and an end that stops the processes named in `pid`
# (the toy), `compositor`, `backdrop` and `others`. wait_until needs `shown`, the time the picture
# window showed.

run=$1 close_window=$2
tools=$(dirname "$close_window")
work=$(mktemp -d)
# The toy keeps its lock in the temporary folder too: this test's own, so that tests running side by
# side, or a copy on the user's desktop, do not count as a copy already running.
export TMPDIR="$work"
pid="" compositor="" backdrop="" others=""
trap 'kill $pid $compositor $backdrop $others 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
keep=${E2E_KEEP:-$work}
cd "$run" || fail "no run folder $run"

now_ms() { date +%s%3N; }

# geometry ID: X,Y WIDTHxHEIGHT
geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
        /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x "," y " " w "x" h}'
}

# shape_of ID: the extents of the window's shape, WIDTHxHEIGHT+X+Y, or "none" when it has none.
shape_of() {
    xwininfo -id "$1" -shape | awk '/Window shape extents:/ {print $NF; found=1} /No window shape defined/ {print "none"; found=1}
        END {if (!found) print "unknown"}'
}

# wait_until MS: sleeps until MS milliseconds after the picture window showed.
wait_until() {
    local left=$(($1 - ($(now_ms) - shown)))
    [ "$left" -gt 0 ] && sleep "$(printf '%d.%03d' $((left / 1000)) $((left % 1000)))"
}

# visible_of PID: the visible windows of the process, one id a line.
visible_of() { xdotool search --onlyvisible --pid "$1" 2>/dev/null | sort; }

# others_of PID WINDOW...: the visible windows of the process but those named.
others_of() {
    local pid=$1 w
    shift
    for w in $(visible_of "$pid"); do
        [[ " $* " == *" $w "* ]] || echo "$w"
    done
}

# desktop_in FILE GEOMETRY: how many pixels of the crop are the desktop's own colour, as the
# screenshot's top-left corner has it (a compositor paints the desktop its own way).
desktop_in() {
    local colour
    colour=$(convert "$1" -alpha off -format '%[pixel:p{0,0}]' info:)
    convert "$1" -crop "$2" +repage -alpha off -fill black +opaque "$colour" -fill white -opaque "$colour" \
        -format '%[fx:int(mean*w*h+0.5)]' info:
}

# start_backdrop: a blue desktop, so that what the windows leave transparent shows as such on
# screenshots. It also keeps a client on the display, so that the server does not reset (and forget
# its monitors) between two commands.
start_backdrop() {
    "$tools/backdrop" 2050c0 >"$work/backdrop" &
    backdrop=$!
    for ((i = 0; i < 50; i++)); do [ -s "$work/backdrop" ] && break; sleep 0.1; done
    [ -s "$work/backdrop" ] || fail "no blue desktop"
}

# second_copy_leaves: a second copy started now shows nothing and leaves at once, with exit code 0.
second_copy_leaves() {
    local before start rc
    before=$(visible_of "$pid")
    start=$(now_ms)
    ./dentoria
    rc=$?
    [ "$rc" = 0 ] || fail "second copy ended with $rc"
    [ $(($(now_ms) - start)) -lt 3000 ] || fail "second copy took $(($(now_ms) - start)) ms"
    [ "$(visible_of "$pid")" = "$before" ] || fail "the first copy's windows changed"
}

# start_compositor: xcompmgr, given a moment to take the screen.
start_compositor() {
    command -v xcompmgr >/dev/null || fail "xcompmgr is not installed"
    xcompmgr -n &
    compositor=$!
    sleep 0.5
}

# start_toy: the toy, until its picture window shows; sets `pid`, `pic` and `shown`.
start_toy() {
    ./dentoria &
    pid=$!
    pic=$(wait_window '^Dentoria$' 30) || fail "no picture window"
    shown=$(now_ms)
}

# find_workman: at 1.5 s, the workman's window shows beside the picture; sets `workman`.
find_workman() {
    wait_until 1500
    workman=$(others_of "$pid" "$pic")
    [ -n "$workman" ] || fail "no workman window after 1.5 s"
}

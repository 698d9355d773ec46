# Shared steps of the end-to-end tests: run under xvfb-run, drive with xdotool, look with
# ImageMagick. Each test sources this file and calls fail on the first thing that is wrong.

fail() { echo "FAIL: $*" >&2; exit 1; }

# wait_window NAME_REGEX [SECONDS]: prints the id of the first visible window whose title matches.
wait_window() {
    local pattern=$1 seconds=${2:-20} id
    for ((i = 0; i < seconds * 10; i++)); do
        id=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n 1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

# wait_title ID REGEX [SECONDS]: waits until the window's title matches, prints it.
wait_title() {
    local id=$1 pattern=$2 seconds=${3:-10} title
    for ((i = 0; i < seconds * 10; i++)); do
        title=$(xdotool getwindowname "$id" 2>/dev/null)
        if [[ $title =~ $pattern ]]; then echo "$title"; return 0; fi
        sleep 0.1
    done
    echo "$title"
    return 1
}

# press ID KEY...: gives the window the keyboard and types the keys, one by one.
press() {
    local id=$1; shift
    xdotool windowfocus --sync "$id" 2>/dev/null || xdotool windowfocus "$id"
    for k in "$@"; do
        xdotool key --delay 0 "$k"
        sleep 0.3
    done
}

# inner_size ID: prints WIDTHxHEIGHT of the window.
inner_size() { xdotool getwindowgeometry "$1" | sed -n 's/.*Geometry: //p'; }

# screenshot ID FILE
screenshot() { import -window "$1" "$2"; }

# same_pixels A GEOMETRY_A B GEOMETRY_B: true when the two crops (WxH+X+Y) are identical.
same_pixels() {
    local work diff
    work=$(mktemp -d)
    convert "$1" -crop "$2" +repage -alpha off "$work/a.png" &&
        convert "$3" -crop "$4" +repage -alpha off "$work/b.png" &&
        diff=$(compare -metric AE "$work/a.png" "$work/b.png" null: 2>&1)
    rm -rf "$work"
    [ "$diff" = "0" ]
}

# close_and_expect_exit PID WINDOW CLOSE_TOOL: asks the window to close as its close box does and
# requires the program to end at once with exit code 0.
close_and_expect_exit() {
    local pid=$1 win=$2 tool=$3 rc
    "$tool" "$win" || fail "could not ask the window to close"
    for ((i = 0; i < 50; i++)); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$pid" 2>/dev/null && fail "still running after the close request"
    wait "$pid"
    rc=$?
    [ "$rc" = 0 ] || fail "exit code $rc"
}

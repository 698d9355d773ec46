#!/usr/bin/env bash
# Listens to the toy through a sound server of the test's own that records everything played: each
# footstep of the first walk and each blow of the first work phase is heard once, in that order.
# Skipped (exit code 77) where no PulseAudio server can be started.
# Usage (under xvfb.sh): sound_end_to_end.sh RUN_FOLDER CLOSE_WINDOW_TOOL
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../e2e/lib.sh"
source "$here/steps.sh"
skip() { echo "SKIP: $*"; exit 77; }

for tool in pulseaudio pactl pacat parec; do
    command -v "$tool" >/dev/null || skip "no $tool here (Debian packages pulseaudio and pulseaudio-utils)"
done

# The server finds its socket's folder in XDG_RUNTIME_DIR, which xvfb.sh made for this test alone;
# its cookie and settings go to the test's folder, not the user's. Nothing may lead the toy to the
# user's own server.
unset PULSE_SERVER PULSE_RUNTIME_PATH PULSE_SINK PULSE_CLIENTCONFIG
export HOME="$work/home"
mkdir "$HOME"
rate=44100
pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --disable-shm=yes \
    -L "module-null-sink sink_name=recorded rate=$rate channels=1" -L module-native-protocol-unix \
    >"$work/server.log" 2>&1 &
server=$!
others=$server
for ((i = 0; i < 100; i++)); do
    pactl info >/dev/null 2>&1 && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.1
done
pactl info >/dev/null 2>&1 || skip "the PulseAudio server did not start: $(tail -n 3 "$work/server.log" | tr '\n' ' ')"

# With no stream, a null sink works two seconds ahead and gives a new stream's sound that late,
# mixed with the next ones; a steady stream of silence keeps it on time, as a sound card's clock does.
pacat --playback --device=recorded --latency-msec=20 --raw --format=s16le --rate=$rate --channels=1 </dev/zero &
others+=" $!"
parec --device=recorded.monitor --raw --format=s16le --rate=$rate --channels=1 >"$work/heard.raw" &
recorder=$!
others+=" $recorder"

start_toy
# The bubble after phase 1 (10.9 s): every sound of the first walk and of the phase has been asked
# for by then, and none comes before the walk that follows (12.3 s).
for ((i = 0; i < 200; i++)); do
    [ "$(visible_of "$pid" | wc -l)" -ge 3 ] && break
    sleep 0.1
done
[ "$(visible_of "$pid" | wc -l)" -ge 3 ] || fail "no bubble after phase 1"
# The last blow was asked for a second ago: let the server play it out before the program goes.
sleep 0.8
kill "$pid"
wait "$pid" 2>/dev/null
pid=""
sleep 0.3
kill "$recorder"
wait "$recorder" 2>/dev/null
cp "$work/heard.raw" "$keep/dentoria-heard.raw" 2>/dev/null

# Above the threshold a footstep sounds for about 0.12 s, a blow for about 0.3 s.
"$tools/sound_bursts" "$rate" <"$work/heard.raw" >"$work/bursts" || fail "could not read the recording"
heard=$(awk '{ printf "%s", ($2 >= 220 ? "B" : "F") }' "$work/bursts")
expected=FFFFFFFFFFBBBB
[ "$heard" = "$expected" ] ||
    fail "heard $heard (F a footstep, B a blow), expected $expected; bursts (ms, length): $(tr '\n' ' ' <"$work/bursts")"
echo "dentoria sound: ok ($heard)"

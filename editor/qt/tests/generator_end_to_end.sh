#!/usr/bin/env bash
# The map generator of the built editor on the example campaign, as a person runs it: Ctrl+G, a
# folder typed into the dialog, the progress window until it closes; then the pictures under
# "maps" are read back (BMP header and size) and compared with the command-line tool's, and the
# folder the desktop was asked to open is the pictures' one. The desktop's opener is a stand-in found first on the PATH that notes what it was
# given, so that no file manager is needed or started.
# Usage (on an X display): generator_end_to_end.sh RUN_FOLDER CLOSE_WINDOW_TOOL
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/editor_steps.sh"
run=$1 close_window=$2
work_in_copy_of "$run"
mod="$work/mod_exemple"
out="$work/cartes du mod"
mkdir -p "$out/maps" "$work/bin"
echo "notes" > "$out/maps/notes.txt" # the user's own file beside the pictures

opened="$work/opened"
cat > "$work/bin/xdg-open" <<END
#!/bin/sh
printf '%s\n' "\$1" >> "$opened"
END
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH"

# The pictures' sizes follow the regions layer: W + 65 (W + 40 for farming) by H.
regions="$mod/data/world/maps/base/map_regions.tga"
read -r W H < <(od -An -j12 -N4 -tu2 "$regions") || fail "cannot read $regions"
religions=$(./campaign_dump mod_exemple 2>/dev/null | sed -n '/"religions"/,/\]/s/^ *"name": "\(.*\)",$/\1/p')
[ -n "$religions" ] || fail "no religions in the example campaign"

start_editor "$mod"
press "$win" ctrl+g
answer_folder "$out" '^Choisissez le dossier$'

# The progress window may come and go between two looks on a small map; it is shot if seen.
if progress=$(wait_window '^Génération des cartes$' 5); then
    [ -n "${E2E_KEEP:-}" ] && import -window "$progress" "$E2E_KEEP/varnholt-generator-progress.png" 2>/dev/null
    for ((i = 0; i < 600; i++)); do
        xdotool search --onlyvisible --name '^Génération des cartes$' >/dev/null 2>&1 || break
        sleep 0.1
    done
    xdotool search --onlyvisible --name '^Génération des cartes$' >/dev/null 2>&1 && fail "the progress window stays"
fi
for ((i = 0; i < 100; i++)); do [ -s "$opened" ] && break; sleep 0.1; done
[ "$(cat "$opened" 2>/dev/null)" = "file://$out/maps" ] || [ "$(cat "$opened" 2>/dev/null)" = "file://${out// /%20}/maps" ] ||
    fail "the desktop was asked to open '$(cat "$opened" 2>/dev/null)', not the maps folder"
wait_window "^Erreur" 1 >/dev/null && fail "an error box after the run"

# bmp_size FILE: WIDTHxHEIGHT of a 24-bit uncompressed BMP whose sizes agree with its header.
bmp_size() {
    local magic offset w h planes bits compression size
    magic=$(head -c 2 "$1")
    [ "$magic" = BM ] || { echo "not BMP"; return; }
    read -r size < <(od -An -j2 -N4 -tu4 "$1")
    read -r offset < <(od -An -j10 -N4 -tu4 "$1")
    read -r w h < <(od -An -j18 -N8 -td4 "$1")
    read -r planes bits < <(od -An -j26 -N4 -tu2 "$1")
    read -r compression < <(od -An -j30 -N4 -tu4 "$1")
    local row=$(((w * 3 + 3) / 4 * 4))
    if [ "$offset" != 54 ] || [ "$planes" != 1 ] || [ "$bits" != 24 ] || [ "$compression" != 0 ] ||
        [ "$size" != $((54 + row * h)) ] || [ "$(stat -c %s "$1")" != "$size" ]; then
        echo "bad header"
        return
    fi
    echo "${w}x${h}"
}
for name in factions creators population; do
    [ "$(bmp_size "$out/maps/$name.bmp")" = "$((W + 65))x$H" ] || fail "maps/$name.bmp: $(bmp_size "$out/maps/$name.bmp")"
done
[ "$(bmp_size "$out/maps/agriculture.bmp")" = "$((W + 40))x$H" ] ||
    fail "maps/agriculture.bmp: $(bmp_size "$out/maps/agriculture.bmp")"
for religion in $religions; do
    [ "$(bmp_size "$out/maps/religions/$religion.bmp")" = "$((W + 65))x$H" ] ||
        fail "maps/religions/$religion.bmp: $(bmp_size "$out/maps/religions/$religion.bmp")"
done
[ "$(cat "$out/maps/notes.txt" 2>/dev/null)" = notes ] || fail "the user's own file in maps is gone"
# The command-line tool makes the same pictures of the same mod, byte for byte.
./campaign_maps mod_exemple "$work/outil" 2>/dev/null || fail "campaign_maps failed"
for f in "$work"/outil/maps/*.bmp "$work"/outil/maps/religions/*.bmp; do
    cmp -s "$f" "$out/maps/${f#"$work/outil/maps/"}" || fail "the editor's ${f#"$work/outil/"} differs from campaign_maps'"
done
if [ -n "${E2E_KEEP:-}" ]; then
    for f in "$out"/maps/*.bmp "$out"/maps/religions/*.bmp; do convert "$f" "$E2E_KEEP/varnholt-$(basename "$f" .bmp).png"; done
fi

# The editor works on after the run.
xdotool search --onlyvisible --name '^Varnholt v0\.2\.1' >/dev/null || fail "no main window after the run"
close_and_expect_exit "$pid" "$win" "$close_window"
pid=
echo "varnholt generator end to end: ok"

#!/usr/bin/env bash
# The themes demo in every look, with its ribbon, under Xvfb with openbox:
# one screenshot per look, switching with F6 as a user would; the application's
# four looks first (25-28), then VS2012 Light, Dark and Blue, VS2013 and
# VS2019 Blue, Office 2013 White, Light Gray and Dark Gray, Office 2019 Blue,
# Office XP, Office 2003, VS2005, VS2008 and VS2010, the visual-styles look
# (0) and Scenic (12, the system's style), Office 2007 Blue, Black, Silver
# and Aqua (5-8), Office 2010 Blue, Black and Silver (13-15), Carbon (9); then the same
# without the ribbon, once, with the Look menu
# of the menu bar open; last the Office 2007 Blue frame alone, maximised,
# restored and dragged by its caption, its window shape (rounded corners)
# written to frame2007_shape.txt, its Look menu open, and its ribbon's key
# tips shown by Alt; the same for Office 2010 Blue (frame2010_*) and Carbon
# (framecarbon_*).
#   themes-demo.sh <display number> <themes_demo program> <folder for PNGs>
# (scripts/demo.sh themes-demo builds the program and picks the display).
set -euo pipefail
num=${1:?display number}
demo=${2:?demo program}
out=${3:?output folder}
demo_args="--look 25 --ribbon"
. "$(dirname "$0")/../../../support/xvfb-demo.sh"
# Waits until the demo has printed n "ready" lines: start-up takes seconds
# under the sanitizers, and a shot taken before shows the frame half made.
wait_ready() {
    for _ in $(seq 1 150); do
        [ "$(grep -c '^ready' "$out/${2:-demo.out}" 2>/dev/null)" -ge "$1" ] && return 0
        sleep 0.2
    done
    echo "the demo did not report ready $1" >&2
    return 1
}
n=1
for look in 25 26 27 28 16 17 18 24 31 19 20 21 32 2 3 4 10 11 0 12 5 6 7 8 13 14 15 9; do
    wait_ready $n
    sleep 1
    shot "frame_look$look"
    xdotool search --name "Themes demo" windowactivate --sync key F6
    n=$((n + 1))
done
wait_ready $n
# The Look menu of the menu bar: the demo again, without its ribbon.
kill "${pids[2]}"
unset 'pids[2]' # the clean-up must not fail on it under set -e
sleep 1
"$demo" --display "$DISPLAY" >"$out/demo2.out" 2>"$out/demo2.err" &
demo2=$!
pids+=("$demo2")
wait_ready 1 demo2.out
sleep 1
xdotool search --name "Themes demo" windowactivate --sync key alt+l
sleep 1
shot "frame_look_menu"
# The image looks' frames (Office 2007 Blue, Office 2010 Blue, Carbon): their
# own caption and border in a rounded region.
kill "$demo2"
sleep 1
# frame_look <look> <name> <max dx> <max dy> <restore dy>: the maximise button
# sits dx from the frame's right edge and dy below its top (Carbon's close
# button is wider); the restore button on the maximised caption dy below.
frame_look() {
    local look=$1 name=$2 maxdx=$3 maxdy=$4 restdy=$5 wid
    "$demo" --display "$DISPLAY" --look "$look" >"$out/$name.out" 2>"$out/$name.err" &
    local pid=$!
    pids+=("$pid")
    wait_ready 1 "$name.out"
    sleep 1
    wid=$(xdotool search --name "Themes demo" | head -1)
    xwininfo -shape -id "$wid" >"$out/${name}_shape.txt"
    shot "${name}_restored"
    # The caption's maximise button, then the restore button in its place
    # on the maximised caption.
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    xdotool mousemove $((X + WIDTH - maxdx)) $((Y + maxdy)) click 1
    sleep 1.5
    shot "${name}_maximised"
    xwininfo -shape -id "$wid" >"$out/${name}_shape_maximised.txt"
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    xdotool mousemove $((X + WIDTH - maxdx)) $((Y + restdy)) click 1
    sleep 1.5
    # Drag by the caption: press on the title text, move, release.
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    xdotool mousemove $((X + 300)) $((Y + 10)) mousedown 1 mousemove $((X + 360)) $((Y + 60)) sleep 0.3 \
        mousemove $((X + 420)) $((Y + 110)) mouseup 1
    sleep 1
    xdotool getwindowgeometry "$wid" >"$out/${name}_dragged.txt"
    shot "${name}_dragged"
    # A popup menu of the menu bar in the look: its border, items and separator.
    xdotool windowactivate --sync "$wid" key alt+l
    sleep 1
    shot "${name}_menu"
    xdotool key Escape Escape
    kill "$pid"
    sleep 1
    # The ribbon's key tips: Alt pressed and released alone.
    "$demo" --display "$DISPLAY" --look "$look" --ribbon >"$out/${name}_ribbon.out" 2>"$out/${name}_ribbon.err" &
    pid=$!
    pids+=("$pid")
    wait_ready 1 "${name}_ribbon.out"
    sleep 1
    xdotool search --name "Themes demo" windowactivate --sync key alt
    sleep 1
    shot "${name}_keytips"
    kill "$pid"
    sleep 1
}
frame_look 5 frame2007 47 19 17
frame_look 13 frame2010 47 19 17
frame_look 9 framecarbon 65 9 15
echo "screenshots in $out"

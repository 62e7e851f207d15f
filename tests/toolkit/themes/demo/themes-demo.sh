#!/usr/bin/env bash
# Shows themes_demo with its ribbon under Xvfb with openbox and takes one
# screenshot per look, switching with F6 as a user would: the application's
# four looks first (25-28), then VS2012 Light, Dark and Blue, VS2013 and
# VS2019 Blue, Office 2013 White, Light Gray and Dark Gray, Office 2019 Blue,
# Office XP, Office 2003, VS2005, VS2008 and VS2010, the visual-styles look
# (0) and Scenic (12, the system's style), Office 2007 Blue, Black, Silver
# and Aqua (5-8), Office 2010 Blue, Black and Silver (13-15), Carbon (9); then the same
# without the ribbon, once, with the Look menu
# of the menu bar open; last the Office 2007 Blue frame alone, maximised,
# restored and dragged by its caption, its window shape (rounded corners)
# written to frame2007_shape.txt, and its Look menu open.
#   tests/toolkit/themes/demo/themes-demo.sh [build dir] [display number] [out dir]
set -euo pipefail
build=${1:-build/release}
num=${2:-92}
out=${3:-/tmp/themes-demo}
demo=$build/tests/toolkit/themes/themes_demo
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
# The Office 2007 frame: its own caption and border in a rounded region.
kill "$demo2"
sleep 1
"$demo" --display "$DISPLAY" --look 5 >"$out/demo3.out" 2>"$out/demo3.err" &
pids+=($!)
wait_ready 1 demo3.out
sleep 1
wid=$(xdotool search --name "Themes demo" | head -1)
xwininfo -shape -id "$wid" >"$out/frame2007_shape.txt"
shot "frame2007_restored"
# The caption's maximise button (the middle of the three at the right), then
# the restore button in its place on the maximised caption.
eval "$(xdotool getwindowgeometry --shell "$wid")"
xdotool mousemove $((X + WIDTH - 47)) $((Y + 19)) click 1
sleep 1.5
shot "frame2007_maximised"
xwininfo -shape -id "$wid" >"$out/frame2007_shape_maximised.txt"
eval "$(xdotool getwindowgeometry --shell "$wid")"
xdotool mousemove $((X + WIDTH - 47)) $((Y + 17)) click 1
sleep 1.5
# Drag by the caption: press on the title text, move, release.
eval "$(xdotool getwindowgeometry --shell "$wid")"
xdotool mousemove $((X + 300)) $((Y + 10)) mousedown 1 mousemove $((X + 360)) $((Y + 60)) sleep 0.3 \
    mousemove $((X + 420)) $((Y + 110)) mouseup 1
sleep 1
xdotool getwindowgeometry "$wid" >"$out/frame2007_dragged.txt"
shot "frame2007_dragged"
# A popup menu of the menu bar in the look: its border, items and separator.
xdotool windowactivate --sync "$wid" key alt+l
sleep 1
shot "frame2007_menu"
echo "screenshots in $out"

#!/bin/bash
# Docking panes on a real X server, for a look by eye:
#   docking-demo.sh <display number> <docking_demo program> <folder for PNGs>
# starts Xvfb and openbox on that display, tears the monitor pane off by its
# caption, moves it onto the right outer marker and presses Esc, then (with
# xcompmgr running) tears it off again, drops it on the right marker of the
# tools pane and double-clicks the floating frame's caption, pins the output
# pane and hovers its button, and drags the tools group's slider, taking a
# screenshot mid-drag and after each step.
set -u
num=${1:?display number}
demo=${2:?demo program}
out=${3:?output folder}
here=$(cd "$(dirname "$0")" && pwd)
export DISPLAY=:$num
mkdir -p "$out"
home=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
    rm -rf "$home"
}
trap cleanup EXIT

Xvfb "$DISPLAY" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
sleep 1.5
HOME=$home openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
sleep 1
"$demo" --display "$DISPLAY" >"$out/demo.out" 2>"$out/demo.err" &
pids+=($!)
sleep 3

shot() { xwd -root -silent >"$out/$1.xwd" && python3 "$here/../../frames/demo/xwd2png.py" "$out/$1.xwd" "$out/$1.png" && rm "$out/$1.xwd"; }
# Fields of the last report line of a kind and key ("pane 3009", "marker 1").
last() { awk -v k="$1" -v id="$2" '$1==k && $2==id {l=$0} END {print l}' "$out/demo.out"; }
caption() { last pane "$1" | awk '{print $9, $10}'; }
pin() { last pane "$1" | awk '{print $11, $12}'; }
hidebutton() { last pane "$1" | awk '{print $13, $14}'; }
centre() { last "$1" "$2" | awk '{print int(($3 + $5) / 2), int(($4 + $6) / 2)}'; }
rect() { last pane "$1" | awk '{print $5, $6, $7, $8}'; }
press_drag() { # x0 y0 x1 y1: press, move in steps, stay pressed
    xdotool mousemove "$1" "$2"; sleep 0.3; xdotool mousedown 1
    xdotool mousemove $(( $1 - 2 )) $(( $2 + 1 )); sleep 0.1
    for i in 1 2 3 4 5 6; do
        xdotool mousemove $(( $1 + ($3 - $1) * i / 6 )) $(( $2 + ($4 - $2) * i / 6 )); sleep 0.12
    done
    sleep 0.6
}
# Stops the tour when a report it needs never came: a drag to (0, 0) shows nothing.
need() { # value what
    [ -n "$1" ] || { echo "docking-demo.sh: the demo reported no $2" >&2; xdotool mouseup 1; exit 1; }
}
move_to() { # x0 y0 x1 y1 with the button held
    for i in 1 2 3 4; do
        xdotool mousemove $(( $1 + ($3 - $1) * i / 4 )) $(( $2 + ($4 - $2) * i / 4 )); sleep 0.12
    done
    sleep 0.6
}

shot 1-start
# 1. Tear the monitor pane off into the view: outer markers show.
need "$(last pane 3009)" "caption of the monitor pane"
read -r x y <<<"$(caption 3009)"
press_drag "$x" "$y" $((x - 350)) $((y + 150))
shot 2-torn-off-mid-drag
# 2. Onto the right outer marker: the place marker shows the right edge.
need "$(last marker 1)" "right outer marker (marker 1)"
read -r mx my <<<"$(centre marker 1)"
move_to $((x - 350)) $((y + 150)) "$mx" "$my"
shot 3-over-right-marker
xdotool key Escape; sleep 0.5; xdotool mouseup 1; sleep 1
shot 4-back-after-esc

# 3. With a compositor: off again and over the tools pane's central group.
xcompmgr >/dev/null 2>&1 &
pids+=($!)
sleep 1
read -r x y <<<"$(caption 3009)"
read -r l t r b <<<"$(rect 4001)"
press_drag "$x" "$y" $(((l + r) / 2)) $(((t + b) / 2))
shot 5-central-group-composited
# The central group's right marker (5), as the demo reports it.
need "$(last marker 5)" "central group's right marker (marker 5)"
read -r mx my <<<"$(centre marker 5)"
move_to $(((l + r) / 2)) $(((t + b) / 2)) "$mx" "$my"
shot 6-over-right-marker-of-tools-composited
xdotool mouseup 1; sleep 1
shot 7-released
read -r x y <<<"$(caption 3009)"
xdotool mousemove "$x" "$y"; xdotool click --repeat 2 --delay 80 1; sleep 1
shot 7b-double-clicked

# 4. Pin the output pane, hover its button: it slides out.
read -r px py <<<"$(pin 4003)"
xdotool mousemove "$px" "$py"; sleep 0.3; xdotool click 1; sleep 1.2
shot 8-output-pinned
read -r bx by <<<"$(hidebutton 4003)"
xdotool mousemove "$bx" "$by"; sleep 1.2
shot 9-output-slid-out
xdotool mousemove 640 300; sleep 1.5

# 5. The tools group's slider dragged to the right.
read -r sl_l sl_t sl_r sl_b <<<"$(last slider 4001 | awk '{print $5, $6, $7, $8}')"
sx=$(((sl_l + sl_r) / 2)); sy=$(((sl_t + sl_b) / 2))
press_drag "$sx" "$sy" $((sx + 120)) "$sy"
shot 10-slider-mid-drag
xdotool mouseup 1; sleep 1
shot 11-slider-dropped
tail -30 "$out/demo.out"

#!/bin/bash
# The customise sheet on a real X server, for a look by eye:
#   customize-demo.sh <display number> <customize_demo program> <folder for PNGs>
# opens Tools > Customize... with the keyboard, then, with the sheet open,
# drags Open with Ctrl onto the Edit bar (a copy), drags Cut off every bar
# (it goes), starts a drag of Copy and ends it with Escape (it stays), shows
# the Toolbars and Options pages and closes the sheet. The demo's output is
# kept; a screenshot follows each step.
set -u
num=${1:?display number}
demo=${2:?demo program}
out=${3:?output folder}
here=$(cd "$(dirname "$0")" && pwd)
openbox_rc='<?xml version="1.0"?>
<openbox_config xmlns="http://openbox.org/3.4/rc"><keyboard></keyboard><mouse><context name="Titlebar">
<mousebind button="Left" action="Drag"><action name="Move"/></mousebind>
</context></mouse></openbox_config>'
ready=button
. "$here/../../../../support/xvfb-demo.sh"

rect() { awk -v c="$1" '$1=="button" && $4==c {r=$5" "$6" "$7" "$8} END {print r}' "$out/demo.out"; }
sheet() { awk '$1=="sheet" {r=$2" "$3" "$4" "$5" "$6} END {print r}' "$out/demo.out"; }
drag() { # x0 y0 x1 y1 [key held]
    xdotool mousemove "$1" "$2"; sleep 0.2
    [ -n "${5:-}" ] && xdotool keydown "$5"
    xdotool mousedown 1
    for i in 1 2 3 4 5 6 7 8; do
        xdotool mousemove $(( $1 + ($3 - $1) * i / 8 )) $(( $2 + ($4 - $2) * i / 8 )); sleep 0.1
    done
    sleep 0.3
}

shot 1-start
xdotool key alt+t; sleep 0.6
xdotool key c; sleep 1.2
read -r open sl st sr sb <<<"$(sheet)"
echo "sheet open=$open at $sl $st $sr $sb"
# The sheet away from the bars.
shot 2-sheet-commands

read -r l t r b <<<"$(rect 1001)"; x0=$(( (l + r) / 2 )); y0=$(( (t + b) / 2 ))
read -r l t r b <<<"$(rect 1005)"; x1=$(( r - 3 )); y1=$(( (t + b) / 2 ))
drag "$x0" "$y0" "$x1" "$y1" ctrl
shot 3-ctrl-drag-over-edit
xdotool mouseup 1; sleep 0.1; xdotool keyup ctrl; sleep 0.6
shot 4-copied

read -r l t r b <<<"$(rect 1003)"; x0=$(( (l + r) / 2 )); y0=$(( (t + b) / 2 ))
drag "$x0" "$y0" 300 450
shot 5-off-the-bars
xdotool mouseup 1; sleep 0.6
shot 6-removed

read -r l t r b <<<"$(rect 1004)"; x0=$(( (l + r) / 2 )); y0=$(( (t + b) / 2 ))
drag "$x0" "$y0" 300 450
xdotool key Escape; sleep 0.2
xdotool mouseup 1; sleep 0.6
shot 7-escape-kept

read -r open sl st sr sb <<<"$(sheet)"
xdotool mousemove $(( sl + 115 )) $(( st + 47 )) click 1; sleep 0.8
shot 8-toolbars-page
xdotool mousemove $(( sl + 210 )) $(( st + 47 )) click 1; sleep 0.8
shot 9-options-page
echo "--- the bars at the end"
awk '/^end/ {print blk; blk=""; next} {blk=blk $0 "\n"}' "$out/demo.out" | tail -n 14

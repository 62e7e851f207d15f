#!/bin/bash
# The toolbar demo on a real X server, for a look by eye:
#   toolbar-demo.sh <display number> <toolbar_demo program> <folder for PNGs>
# starts Xvfb and openbox (its own Alt-drag, which moves windows, bound to
# the title bar only, as ToolbarDemoX11 does), then Alt-drags Cut from the
# Standard bar over the Labels bar, taking a screenshot mid-drag (the drop
# marker shows where it will land) and after the drop. The demo's output
# is kept.
set -u
num=${1:?display number}
demo=${2:?demo program}
out=${3:?output folder}
here=$(cd "$(dirname "$0")" && pwd)
openbox_rc='<?xml version="1.0"?>
<openbox_config xmlns="http://openbox.org/3.4/rc"><keyboard></keyboard><mouse><context name="Titlebar">
<mousebind button="Left" action="Drag"><action name="Move"/></mousebind>
<mousebind button="Left" action="Press"><action name="Focus"/><action name="Raise"/></mousebind>
</context></mouse></openbox_config>'
ready=button
. "$here/../../../support/xvfb-demo.sh"

# The latest rectangle of a command's button: left top right bottom.
rect() { awk -v c="$1" '$1=="button" && $4==c {r=$6" "$7" "$8" "$9} END {print r}' "$out/demo.out"; }

shot 1-start
read -r l t r b <<<"$(rect 1003)"
x0=$(( (l + r) / 2 )); y0=$(( (t + b) / 2 ))
read -r l t r b <<<"$(rect 1011)"
x1=$(( r - 2 )); y1=$(( (t + b) / 2 ))
xdotool mousemove "$x0" "$y0"; sleep 0.3
xdotool keydown alt; sleep 0.15
xdotool mousedown 1
for i in 1 2 3 4 5 6 7 8; do
    xdotool mousemove $(( x0 + (x1 - x0) * i / 8 )) $(( y0 + (y1 - y0) * i / 8 )); sleep 0.12
done
sleep 0.4
shot 2-mid-drag
xdotool mouseup 1; sleep 0.15
xdotool keyup alt; sleep 0.8
shot 3-dropped
echo "--- the bars after the drop"
awk '/^end/ {print blk; blk=""; next} {blk=blk $0 "\n"}' "$out/demo.out" | tail -n 16

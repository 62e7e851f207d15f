#!/bin/bash
# The exploded 3D pie on a real X server, for a look by eye:
#   pie-demo.sh <display number> <chart_percent_demo program> <folder for PNGs>
# shows the pie, drags down (it tips steeper, towards a plain disc), then
# up past the start (it flattens, never below 1 degree), then sideways
# (it turns round its centre).
set -u
num=${1:?display number}
demo=${2:?demo program}
out=${3:?output folder}
ready=ready
source "$(cd "$(dirname "$0")" && pwd)/../../../support/xvfb-demo.sh"

wid=$(xdotool search --name "Lumbr pie" | head -1)
xdotool windowmove "$wid" 0 0; sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$wid")"
top=$((Y + 32))
shot 01-shown
cx=$((X + 360)); cy=$((top + 250))
xdotool mousemove $cx $cy mousedown 1; sleep 0.2
for dy in 40 80 120 160; do xdotool mousemove $cx $((cy + dy)); sleep 0.15; done
xdotool mouseup 1; sleep 0.5
shot 02-tipped-down
xdotool mousemove $cx $((cy + 100)) mousedown 1; sleep 0.2
for dy in 60 0 -100 -200 -300; do xdotool mousemove $cx $((cy + dy)); sleep 0.15; done
xdotool mouseup 1; sleep 0.5
shot 03-flattened
xdotool mousemove $((cx + 150)) $((cy - 40)) mousedown 1; sleep 0.2
for dy in 0 40 80 120; do xdotool mousemove $((cx + 150)) $((cy - 40 + dy)); sleep 0.15; done
xdotool mouseup 1; sleep 0.5
shot 04-turned
cat "$out/demo.out"

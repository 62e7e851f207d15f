#!/bin/bash
# The 3D box demo on a real X server, for a look by eye:
#   chart3d-demo.sh <display number> <chart3d_demo program> <folder for PNGs>
# shows the box at (15, 15) beside the polar and ternary grids, drags the
# box to the left (the X rotation grows past 90: other walls hide), then
# up (the view tips), and resets it with R.
set -u
num=${1:?display number}
demo=${2:?demo program}
out=${3:?output folder}
ready=ready
source "$(cd "$(dirname "$0")" && pwd)/../../../support/xvfb-demo.sh"

wid=$(xdotool search --name "Lumbr chart 3D" | head -1)
xdotool windowmove "$wid" 0 0; sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$wid")"
# The window position is the frame's: the client starts about 32 below it.
top=$((Y + 32))
shot 01-shown
cx=$((X + 160)); cy=$((top + 160))
xdotool mousemove $cx $cy mousedown 1; sleep 0.2
for dx in 20 40 60 80 100; do xdotool mousemove $((cx - dx)) $cy; sleep 0.1; done
xdotool mouseup 1; sleep 0.5
shot 02-turned-100-left
xdotool mousemove $cx $cy mousedown 1; sleep 0.2
for dy in 10 20 30; do xdotool mousemove $cx $((cy - dy)); sleep 0.1; done
xdotool mouseup 1; sleep 0.5
shot 03-tipped-up
xdotool windowfocus --sync "$wid" key r; sleep 0.5
shot 04-reset
# The same drag on the OpenGL engine (window mode, then memory mode), then
# back on the software engine.
xdotool windowfocus --sync "$wid" key o; sleep 0.5
shot 05-opengl
xdotool mousemove $cx $cy mousedown 1; sleep 0.2
for dx in 20 40 60 80 100; do xdotool mousemove $((cx - dx)) $cy; sleep 0.1; done
xdotool mouseup 1; sleep 0.5
shot 06-opengl-turned-100-left
xdotool windowfocus --sync "$wid" key m; sleep 0.5
xdotool mousemove $cx $cy mousedown 1; sleep 0.2
for dy in 10 20 30; do xdotool mousemove $cx $((cy - dy)); sleep 0.1; done
xdotool mouseup 1; sleep 0.5
shot 07-opengl-memory-tipped-up
xdotool windowfocus --sync "$wid" key s; sleep 0.5
shot 08-software-again
cat "$out/demo.out"

#!/bin/bash
# The 3D box demo on a real X server, for a look by eye:
#   chart3d-demo.sh <display number> <chart3d_demo program> <folder for PNGs>
# shows the box at (15, 15) beside the polar and ternary grids, drags the
# box to the left (the X rotation grows past 90: other walls hide), then
# up (the view tips), and resets it with R; then drags the 3D column chart
# below them 40 and 120 px to the left and 25 px up, and the surface beside
# it 60 px to the left; then the column chart on the OpenGL engine, turned,
# and on the software engine again; then with interlaced bands (I) on both.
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
# The 3D column chart under the box.
cx=$((X + 320)); cy=$((top + 480))
shot 09-columns
xdotool mousemove $cx $cy mousedown 1; sleep 0.2
for dx in 10 20 30 40; do xdotool mousemove $((cx - dx)) $cy; sleep 0.1; done
xdotool mouseup 1; sleep 0.5
shot 10-columns-turned-40-left
xdotool mousemove $cx $cy mousedown 1; sleep 0.2
for dx in 20 40 60 80; do xdotool mousemove $((cx - dx)) $((cy - dx / 3)); sleep 0.1; done
xdotool mouseup 1; sleep 0.5
shot 11-columns-turned-120-left-tipped
# The surface beside it.
cx=$((X + 800)); cy=$((top + 480))
xdotool mousemove $cx $cy mousedown 1; sleep 0.2
for dx in 20 40 60; do xdotool mousemove $((cx - dx)) $cy; sleep 0.1; done
xdotool mouseup 1; sleep 0.5
shot 12-surface-turned-60-left
# The column chart on the OpenGL engine (O switches it with the box), dragged
# 60 px to the left, then back on the software engine (S) as it stands.
cx=$((X + 320)); cy=$((top + 480))
xdotool windowfocus --sync "$wid" key o; sleep 0.5
shot 13-columns-opengl
xdotool mousemove $cx $cy mousedown 1; sleep 0.2
for dx in 20 40 60; do xdotool mousemove $((cx - dx)) $cy; sleep 0.1; done
xdotool mouseup 1; sleep 0.5
shot 14-columns-opengl-turned-60-left
xdotool windowfocus --sync "$wid" key s; sleep 0.5
shot 15-columns-software-again
# I bands the column chart's value axis on its walls, on both engines.
xdotool windowfocus --sync "$wid" key i; sleep 0.5
shot 16-columns-interlaced
xdotool windowfocus --sync "$wid" key o; sleep 0.5
shot 17-columns-interlaced-opengl
xdotool windowfocus --sync "$wid" key s; sleep 0.5
cat "$out/demo.out"

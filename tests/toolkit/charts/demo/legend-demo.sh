#!/bin/bash
# The chart legend demo on a real X server, for a look by eye:
#   legend-demo.sh <display number> <chart_legend_demo program> <folder for PNGs>
# pages the vertical legend forward with its button, holds the button down
# to the end, pages back, and pages the horizontal legend right.
set -u
num=${1:?display number}
demo=${2:?demo program}
out=${3:?output folder}
ready=ready
source "$(cd "$(dirname "$0")" && pwd)/../../../support/xvfb-demo.sh"

wid=$(xdotool search --name "Lumbr chart legends" | head -1)
xdotool windowmove "$wid" 0 0; sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$wid")"
top=$((Y + 32))
shot 01-shown
# With the frame at the screen's top left the client starts at (8, 30); the
# vertical legend's content is centred in (20, 20, 260, 100) less 10 of
# padding, its forward button the 16-pixel square at the content's bottom
# right (client 177..193, 74..90), the back button at the top right of the
# entries below the title; the horizontal legend's forward button at the
# right end of its content (client 494..510, 224..240).
fx=$((X + 8 + 185)); fy=$((top - 2 + 82))
xdotool mousemove $fx $fy click 1; sleep 0.5
shot 02-paged-forward
xdotool mousemove $fx $((top - 2 + 57)) click 1; sleep 0.5
shot 03-paged-back
xdotool mousemove $fx $fy mousedown 1; sleep 1.5
xdotool mouseup 1; sleep 0.5
shot 04-held-to-the-end
xdotool mousemove $((X + 8 + 502)) $((top - 2 + 232)) click 1; sleep 0.5
shot 05-horizontal-paged

#!/bin/bash
# The dense chart demo on a real X server, for a look by eye:
#   chart-demo.sh <display number> <chart_demo program> <folder for PNGs>
# draws a selection with the left button (the X axis zooms to it), drags
# the scroll bar's thumb and its end handle, zooms with the wheel, drags the plot with the
# right button, hovers the value axis for its tooltip, unzooms with Z,
# splits the value axis (S), drags its grip and cancels with Escape, then
# shows columns (B) and areas (A) with error bars and hovers a column, then
# a line with its trend and a wave (T), zoomed by a drag.
set -u
num=${1:?display number}
demo=${2:?demo program}
out=${3:?output folder}
ready=ready
source "$(cd "$(dirname "$0")" && pwd)/../../../support/xvfb-demo.sh"

wid=$(xdotool search --name "Lumbr chart" | head -1)
xdotool windowmove "$wid" 0 0; sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$wid")"
top=$((Y + 32))
shot 01-shown
# A selection across the middle of the plot zooms the X axis to it.
xdotool mousemove $((X + 300)) $((top + 250)) mousedown 1; sleep 0.2
xdotool mousemove $((X + 400)) $((top + 260)); sleep 0.2
xdotool mousemove $((X + 500)) $((top + 270)); sleep 0.3
shot 02-selecting
xdotool mouseup 1; sleep 0.8
shot 03-selection-zoomed
# The scroll bar's thumb under the X axis (screen 300..499 across, 591
# down once zoomed) dragged to the right: later samples come in.
xdotool mousemove 400 591 mousedown 1; sleep 0.2
xdotool mousemove 450 591; sleep 0.2
xdotool mousemove 520 591 mouseup 1; sleep 0.8
shot 04-thumb-dragged
# The thumb now spans 420..620: its end handle dragged right widens the view.
xdotool mousemove 618 591 mousedown 1; sleep 0.2
xdotool mousemove 660 591; sleep 0.2
xdotool mousemove 720 591 mouseup 1; sleep 0.8
shot 04b-thumb-resized
# Two wheel notches forward zoom in about the pointer.
xdotool mousemove $((X + 450)) $((top + 300)) click 4; sleep 0.5
xdotool click 4; sleep 0.8
shot 05-wheel-zoomed
# The right button drags the plot to the right: earlier samples come in.
xdotool mousemove $((X + 400)) $((top + 300)) mousedown 3; sleep 0.2
xdotool mousemove $((X + 500)) $((top + 300)); sleep 0.2
xdotool mousemove $((X + 600)) $((top + 300)) mouseup 3; sleep 0.8
shot 06-dragged
# Hover on the value axis' labels for the axis tooltip, then on a point.
xdotool mousemove $((X + 30)) $((top + 300)); sleep 0.3
xdotool mousemove $((X + 32)) $((top + 302)); sleep 2.5
shot 07-axis-tooltip
xdotool windowfocus --sync "$wid" key z; sleep 0.8
shot 08-unzoomed
# S splits the value axis; its grip is dragged up and Escape, pressed with
# the button still down, takes the split back.
xdotool key s; sleep 1
shot 09-split
read -r gx gy < <(grep '^grip' "$out/demo.out" | tail -1 | cut -d' ' -f2-)
xdotool mousemove $((X + gx)) $((top + gy)) mousedown 1; sleep 0.2
xdotool mousemove $((X + gx)) $((top + gy - 40)); sleep 0.2
xdotool mousemove $((X + gx)) $((top + gy - 80)); sleep 0.5
shot 10-split-dragged
xdotool key Escape; sleep 0.5
xdotool mouseup 1; sleep 0.5
shot 11-split-drag-cancelled
xdotool key b; sleep 1
shot 12-columns-error-bars
xdotool mousemove $((X + 300)) $((top + 400)); sleep 0.3
xdotool mousemove $((X + 302)) $((top + 402)); sleep 2.5
shot 13-column-tooltip
xdotool key a; sleep 1
shot 14-areas-error-bars
# T: a line with its linear trend and a virtual wave; a drag across the
# middle zooms to whole categories.
xdotool key t; sleep 1
shot 15-trend
xdotool mousemove $((X + 250)) $((top + 250)) mousedown 1; sleep 0.2
xdotool mousemove $((X + 400)) $((top + 260)); sleep 0.2
xdotool mousemove $((X + 530)) $((top + 270)) mouseup 1; sleep 0.8
shot 16-trend-zoomed
cat "$out/demo.out"

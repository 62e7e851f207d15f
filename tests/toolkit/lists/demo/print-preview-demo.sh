#!/bin/bash
# Print preview on a real X server, for a look by eye:
#   print-preview-demo.sh <display number> <print_preview_demo program> <folder for PNGs> [--no-ribbon]
# starts Xvfb and openbox on that display, then in the print page's preview
# steps pages with ">", zooms with Ctrl+wheel, double-clicks back to the
# whole page, and opens the frame's preview view (ribbon mode or toolbar),
# taking a screenshot at each step.
set -u
num=${1:?display number}
demo=${2:?demo program}
out=${3:?output folder}
demo_args=${4:-}
ready=ready
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../../support/xvfb-demo.sh"
at() { awk -v w="$1" '$1==w {x=$2; y=$3} END {print x, y}' "$out/demo.out"; }

shot 1-start
read -r x y <<<"$(at next)"
xdotool mousemove "$x" "$y" click 1; sleep 0.6
xdotool click 1; sleep 0.6
shot 2-page-3
read -r x y <<<"$(at preview)"
# A click on the page shown takes the focus (and keeps page 3 current).
xdotool mousemove "$x" "$y" click 1; sleep 0.4
xdotool keydown ctrl click 4 keyup ctrl; sleep 0.6
xdotool keydown ctrl click 4 keyup ctrl; sleep 0.6
shot 3-zoomed
xdotool click --repeat 2 --delay 80 1; sleep 0.8
shot 4-whole-page
# The frame's preview view: the ribbon's button, or open from the start
# without a ribbon.
read -r x y <<<"$(at previewbutton)"
if [ -n "$x" ]; then xdotool mousemove "$x" "$y" click 1; sleep 1; fi
shot 5-frame-preview
read -r x y <<<"$(at frame)"
xdotool mousemove "$x" "$y" click 1; sleep 0.3
xdotool key Escape; sleep 0.8
shot 6-preview-closed
cat "$out/demo.out"

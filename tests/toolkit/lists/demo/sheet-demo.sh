#!/bin/bash
# The property sheet demo on a real X server, for a look by eye:
#   sheet-demo.sh <display number> <sheet_demo program> <folder for PNGs> [look]
# starts Xvfb and openbox, then clicks the list's last page (a slide, shot
# half way and at the end), the first page, and resizes the sheet; the
# demo's output is kept.
set -u
num=${1:?display number}
demo=${2:?demo program}
out=${3:?output folder}
demo_args="--look ${4:-4}"
here=$(cd "$(dirname "$0")" && pwd)
ready=ready
. "$here/../../../support/xvfb-demo.sh"

# The centre of a list item: x y.
item() { awk -v i="$1" '$1=="item" && $2==i {print int(($3+$5)/2), int(($4+$6)/2)}' "$out/demo.out"; }

shot 1-start
read -r x y <<<"$(item 3)"
xdotool mousemove "$x" "$y" click 1
sleep 0.12
shot 2-sliding
sleep 0.6
shot 3-last-page
read -r x y <<<"$(item 1)"
xdotool mousemove "$x" "$y" click 1
sleep 0.8
shot 4-first-page
wid=$(xdotool search --name "Sheet demo" | head -1)
xdotool windowsize "$wid" 640 420
sleep 0.8
shot 5-resized

#!/bin/bash
# The breadcrumb on a real X server, for a look by eye:
#   breadcrumb-demo.sh <display number> <breadcrumb_demo program> <folder for PNGs>
# hovers and clicks a crumb, opens a crumb's menu and picks from it, and
# types a path into the in-place editor, with a screenshot at each step.
set -u
num=${1:?display number}
demo=${2:?demo program}
out=${3:?output folder}
ready=ready
source "$(cd "$(dirname "$0")" && pwd)/../../../support/xvfb-demo.sh"

# element <text> <text centre x y> <arrow centre x y>
at() { awk -v n="$1" '$1=="element" && $2==n {print $3, $4, $5, $6}' "$out/demo.out" | tail -1; }
read -r bx by bw bh < <(awk '$1=="bar" {print $2, $3, $4, $5}' "$out/demo.out")
shot 01-start
read -r tx ty ax ay < <(at Mail)
xdotool mousemove "$tx" "$ty"; sleep 0.5
shot 02-hover-mail
xdotool click 1; sleep 0.7
shot 03-mail-clicked
read -r tx ty ax ay < <(at Lumbr)
xdotool mousemove "$ax" "$ay"; sleep 0.3; xdotool click 1; sleep 0.7
shot 04-root-menu
# Sliding to another arrow with a menu open switches to that item's menu.
read -r tx ty ax ay < <(at Mail)
xdotool mousemove "$ax" "$ay"; sleep 0.8
shot 04b-slid-to-mail-menu
xdotool key Escape; sleep 0.5
read -r tx ty ax ay < <(at Lumbr)
xdotool mousemove "$ax" "$ay"; sleep 0.3; xdotool click 1; sleep 0.7
# The third entry: Archive, which fills itself when asked.
xdotool key Down Down Down Return; sleep 0.7
shot 05-archive-chosen
xdotool mousemove $((bx + bw - 20)) $((by + bh / 2)); sleep 0.3; xdotool click 1; sleep 0.7
shot 06-editor-open
xdotool key ctrl+a; xdotool type --delay 40 'Lumbr\mail\inbox\tagged'; sleep 0.3
shot 07-path-typed
xdotool key Return; sleep 0.7
shot 08-path-selected
cat "$out/demo.out"

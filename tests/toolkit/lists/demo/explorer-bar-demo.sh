#!/bin/bash
# The explorer navigation bar on a real X server, for a look by eye:
#   explorer-bar-demo.sh <display number> <explorer_bar_demo program> <folder for PNGs> [demo arguments]
# (--look default|officexp|office2016, --toolbar-look). Goes back twice,
# forward once, opens the history drop-down and picks the first visit, and
# right-clicks Back (no menu: the bar has the drop-down), with a screenshot at each step.
set -u
num=${1:?display number}
demo=${2:?demo program}
out=${3:?output folder}
demo_args=${4:-}
ready=ready
source "$(cd "$(dirname "$0")" && pwd)/../../../support/xvfb-demo.sh"

# button <id> <centre x y>
at() { awk -v n="$1" '$1=="button" && $2==n {print $3, $4}' "$out/demo.out" | tail -1; }
shot 01-start
read -r x y < <(at 300)
xdotool mousemove "$x" "$y"; sleep 0.3; xdotool click 1; sleep 0.4; xdotool click 1; sleep 0.5
shot 02-back-twice
read -r x y < <(at 301)
xdotool mousemove "$x" "$y"; sleep 0.3; xdotool click 1; sleep 0.5
shot 03-forward
read -r x y < <(at 302)
xdotool mousemove "$x" "$y"; sleep 0.3; xdotool click 1; sleep 0.8
shot 04-history-menu
# The last entry is the first visit: click it (four entries down the menu).
read -r mx my < <(awk '$1=="history" {print $4, $5}' "$out/demo.out" | tail -1)
xdotool mousemove $((mx + 40)) $((my + 79)); sleep 0.4; xdotool click 1; sleep 0.6
shot 05-first-visit
read -r x y < <(at 300)
xdotool mousemove "$x" "$y"; sleep 0.3; xdotool click 3; sleep 0.8
shot 06-right-click-back
xdotool key Escape; sleep 0.4
cat "$out/demo.out"

#!/bin/bash
# The tasks pane and the searching toolbox on a real X server, for a look
# by eye:
#   tasks-demo.sh <display number> <tasks_demo program> <folder for PNGs> ["--blue --tabs --float"]
# clicks a task, scrolls the pane with the wheel, collapses a group, types
# a search into the toolbox and clicks a tool, with a screenshot after each;
# with the page tabs shown, then clicks the second tab; else drops the pages
# menu from the caption and picks the second page, then goes back.
set -u
num=${1:?display number}
demo=${2:?demo program}
out=${3:?output folder}
demo_args=${4:-}
ready=ready
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../../support/xvfb-demo.sh
. "$here/../../../support/xvfb-demo.sh"

pt() { awk -v n="$1" '$1 == "point" && $2 == n {print $3, $4}' "$out/demo.out"; }
click() { xdotool mousemove "$1" "$2"; sleep 0.3; xdotool click 1; sleep 0.8; }
sleep 1
shot 1-start
read -r x y <<<"$(pt task0)"; click "$x" "$y"; shot 2-task-clicked
read -r x y <<<"$(pt tasks)"; xdotool mousemove "$x" "$y"; sleep 0.3
for _ in 1 2 3; do xdotool click 5; sleep 0.2; done; sleep 0.5; shot 3-wheel-down
for _ in 1 2 3; do xdotool click 4; sleep 0.2; done; sleep 0.5
read -r x y <<<"$(pt caption0)"; click "$x" "$y"; sleep 0.6; shot 4-group-collapsed
read -r x y <<<"$(pt search)"; click "$x" "$y"; xdotool type --delay 150 "BUT"; sleep 0.8; shot 5-search-but
read -r x y <<<"$(pt tool1)"; click "$x" "$y"; shot 6-tool-clicked
if grep -q '^point tab1 ' "$out/demo.out"; then
    read -r x y <<<"$(pt tab1)"; click "$x" "$y"; shot 7-second-tab
fi
if grep -q '^point pages ' "$out/demo.out"; then
    read -r x y <<<"$(pt pages)"; click "$x" "$y"; shot 8-pages-menu
    # The menu hangs right-aligned under the button; its second row.
    click $((x - 20)) $((y + 43)); shot 9-second-page
    read -r x y <<<"$(pt back)"; click "$x" "$y"; shot 10-back
fi
cat "$out/demo.out"

#!/bin/bash
# The planner's views on a real X server with three people's appointments:
#   planner-views-demo.sh <display number> <planner_demo program> <folder> [hold]
# switches through every view, scrolls the timeline both ways, drags a bar
# to another person, prints the timeline and the month to PDF, clicks a
# month's day caption and prints that day; a screenshot at each step, and
# each PDF page as a PNG (pdftoppm) in the folder.
set -u
num=${1:?display number}
demo=${2:?demo program}
out=${3:?output folder}
hold=${4:-}
ready=ready
demo_args="--resources --pdf $out/planner.pdf"
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../../support/xvfb-demo.sh
. "$here/../../../support/xvfb-demo.sh"

# The last "rect" line of a name (the view's geometry is printed anew by F11).
rect() { awk -v n="$1" '$1=="rect" && $2==n {r=$3" "$4" "$5" "$6} END {print r}' "$out/demo.out"; }
centre() { read -r l t r b <<<"$(rect "$1")"; echo $(( (l + r) / 2 )) $(( (t + b) / 2 )); }
click() { read -r x y <<<"$(centre "$1")"; xdotool mousemove "$x" "$y" click 1; sleep 0.6; }
state() { grep '^state' "$out/demo.out" | tail -1; }
geometry() { xdotool key F11; sleep 0.5; }
first_app() { awk '$1=="rect" && $2 ~ /^app-/ {n=$2} $1=="geometry" {last=n} END {print last}' "$out/demo.out"; }

shot 01-day
n=2
for v in workweek weekdays week month multi schedule; do
    click "button-$v"
    shot "$(printf '%02d' $n)-$v"
    echo "view $v: $(state)"
    n=$((n + 1))
done

# The timeline scrolled right by its arrow and a page, then back.
geometry
read -r l t r b <<<"$(rect hscroll)"
y=$(( (t + b) / 2 ))
for _ in 1 2 3; do xdotool mousemove $((r - 8)) "$y" click 1; sleep 0.2; done
shot 09-schedule-right
xdotool mousemove $((r - 60)) "$y" click 1; sleep 0.4
shot 10-schedule-page-right
for _ in 1 2 3 4 5 6; do xdotool mousemove $((l + 8)) "$y" click 1; sleep 0.2; done
shot 11-schedule-left

# A bar dragged one band down: to the next person.
geometry
app=$(first_app)
read -r l t r b <<<"$(rect "$app")"
x=$(( (l + r) / 2 )); y=$(( (t + b) / 2 ))
read -r pl pt pr pb <<<"$(rect planner)"
dy=$(( (pb - pt) / 4 ))
echo "dragging $app at $x,$y down $dy"
xdotool mousemove "$x" "$y" mousedown 1; sleep 0.3
# A hand's first steps stay on the bar: the drag starts from there.
for i in 1 2 3 4 5 6; do xdotool mousemove "$x" $((y + i)); sleep 0.05; done
for i in 1 2 3 4 5 6; do xdotool mousemove "$x" $((y + i * dy / 6)); sleep 0.1; done
sleep 0.3
shot 12-schedule-dragging
xdotool mouseup 1; sleep 0.6
shot 13-schedule-dropped
geometry
echo "after the drop: $(rect "$app")"

click button-print
sleep 1
click button-month
geometry
click button-print
sleep 1
# The caption strip of the fourth cell: the Day view of that day.
read -r l t r b <<<"$(rect viewday-3)"
xdotool mousemove $(( (l + r) / 2 )) $((t + 4)) click 1; sleep 0.6
shot 14-month-caption-clicked
echo "caption click: $(state)"
click button-print
sleep 1
for f in "$out"/planner*.pdf; do
    [ -f "$f" ] && pdftoppm -r 50 -png "$f" "${f%.pdf}"
done
if [ "$hold" = hold ]; then
    echo "holding on DISPLAY=:$num; Ctrl-C ends"
    while kill -0 "${pids[2]}" 2>/dev/null; do sleep 1; done
fi
grep -v '^state' "$out/demo.out" | grep -v '^rect'

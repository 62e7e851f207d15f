#!/bin/bash
# The planner beside its linked calendar on a real X server, for a look by
# eye and as the start of xdotool sessions:
#   planner-demo.sh <display number> <planner_demo program> <folder for PNGs> [hold]
# starts Xvfb and openbox on that display and the demo on it, then walks
# through the views, edits a subject in place and picks a day on the
# calendar, taking a screenshot at each step. With "hold" it then waits
# (Ctrl-C ends it) so that more can be driven by hand on DISPLAY=:<number>.
set -u
num=${1:?display number}
demo=${2:?demo program}
out=${3:?output folder}
hold=${4:-}
ready=ready
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../../support/xvfb-demo.sh
. "$here/../../../support/xvfb-demo.sh"

rect() { awk -v n="$1" '$1=="rect" && $2==n {print $3, $4, $5, $6}' "$out/demo.out"; }
centre() { read -r l t r b <<<"$(rect "$1")"; echo $(( (l + r) / 2 )) $(( (t + b) / 2 )); }
click() { read -r x y <<<"$(centre "$1")"; xdotool mousemove "$x" "$y" click 1; sleep 0.5; }
state() { grep '^state' "$out/demo.out" | tail -1; }

shot 01-start
click button-workweek
shot 02-work-week
click button-next
shot 03-next-week
click button-today
click button-day
# The subject of the first appointment, edited in place and committed.
xdotool key F2; sleep 0.4
xdotool type --delay 60 ' (room 4)'; sleep 0.3
shot 04-editing
xdotool key Return; sleep 0.5
shot 05-edited
# A day a week on, picked on the calendar (the next month's cell when the
# calendar does not show it).
click day+7
shot 06-calendar-day
state
if [ "$hold" = hold ]; then
    echo "holding on DISPLAY=:$num; Ctrl-C ends"
    while kill -0 "${pids[2]}" 2>/dev/null; do sleep 1; done
fi
grep -v '^state' "$out/demo.out" | grep -v '^rect'

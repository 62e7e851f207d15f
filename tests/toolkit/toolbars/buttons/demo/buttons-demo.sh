#!/bin/bash
# The special toolbar buttons on a real X server, for a look by eye:
#   buttons-demo.sh <display number> <toolbar_buttons_demo program> <folder for PNGs>
# starts Xvfb and openbox on that display, then opens the list combo's
# drop-down, types into the edit box and the editable combo, opens the font
# combo's list, opens the calendar popup and picks a
# day, clicks the drop-down toolbar button quickly, holds it until its
# frame opens and releases on the frame's third command, taking a
# screenshot after each step. The demo's output (commands) is kept.
set -u
num=${1:?display number}
demo=${2:?demo program}
out=${3:?output folder}
here=$(cd "$(dirname "$0")" && pwd)
export DISPLAY=:$num
mkdir -p "$out"
home=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
    rm -rf "$home"
}
trap cleanup EXIT

Xvfb "$DISPLAY" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
sleep 1.5
HOME=$home openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
sleep 1
"$demo" --display "$DISPLAY" >"$out/demo.out" 2>"$out/demo.err" &
pids+=($!)
# A sanitizer build takes seconds to start: wait for its "ready" line.
for _ in $(seq 1 60); do grep -q '^ready' "$out/demo.out" 2>/dev/null && break; sleep 0.5; done
sleep 0.5

shot() { xwd -root -silent >"$out/$1.xwd" && python3 "$here/../../../frames/demo/xwd2png.py" "$out/$1.xwd" "$out/$1.png" && rm "$out/$1.xwd"; }
centre() { awk -v i="$1" '$1=="button" && $2==i {print int(($4 + $6) / 2), int(($5 + $7) / 2)}' "$out/demo.out"; }
right() { awk -v i="$1" '$1=="button" && $2==i {print $6}' "$out/demo.out"; }
bottom() { awk -v i="$1" '$1=="button" && $2==i {print $7}' "$out/demo.out"; }

shot 1-start
read -r x y <<<"$(centre 0)"
xdotool mousemove "$x" "$y" click 1; sleep 0.8
shot 2-list-open
xdotool key Escape; sleep 0.5
read -r x y <<<"$(centre 2)"
xdotool mousemove "$x" "$y" click 1; sleep 0.3
xdotool key h e l l o; sleep 0.5
shot 3-edit-typed
read -r x y <<<"$(centre 1)"
xdotool mousemove "$x" "$y" click 1; sleep 0.3
xdotool key t w; sleep 0.5
shot 3b-combo-typed
read -r x y <<<"$(centre 3)"
xdotool mousemove "$(( $(right 3) - 7 ))" "$y" click 1; sleep 0.8
shot 3c-font-open
xdotool key Escape; sleep 0.5
read -r x y <<<"$(centre 4)"
xdotool mousemove "$x" "$y" click 1; sleep 0.8
shot 4-calendar-open
# A day of the third week row, below and right of the button's left corner.
read -r l _ _ b <<<"$(awk '$1=="button" && $2==4 {print $4, $5, $6, $7}' "$out/demo.out")"
xdotool mousemove $(( l + 121 )) $(( b + 90 )) click 1; sleep 0.8
shot 4b-day-picked
read -r x y <<<"$(centre 5)"
xdotool mousemove "$x" "$y" click 1; sleep 0.5
xdotool mousemove "$x" "$y" mousedown 1; sleep 0.9
shot 5-dropdown-frame
b=$(bottom 5)
xdotool mousemove "$x" $(( b + 12 )); sleep 0.2
xdotool mousemove "$x" $(( b + 60 )); sleep 0.4
shot 6-dropdown-hot
xdotool mouseup 1; sleep 0.6
shot 7-after-choice
echo "--- demo output"; cat "$out/demo.out"

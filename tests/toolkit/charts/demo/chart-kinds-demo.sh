#!/bin/bash
# The chart kinds demo on a real X server, for a look by eye:
#   chart-kinds-demo.sh <display number> <chart_kinds_demo program> <folder for PNGs>
# shows candles, box plots, ternary points and 1,000,000 long values; hovers
# a candle and a ternary point for their tooltips; adds values to the
# recorder (a historical line) with A; scrolls the candles to their last
# record with the wheel, back to the first by a click at the start of their
# scroll bar, and to the end again by dragging its thumb.
set -u
num=${1:?display number}
demo=${2:?demo program}
out=${3:?output folder}
ready=ready
source "$(cd "$(dirname "$0")" && pwd)/../../../support/xvfb-demo.sh"

wid=$(xdotool search --name "Lumbr chart kinds" | head -1)
xdotool windowmove "$wid" 0 0; sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$wid")"
top=$((Y + 32))
shot 01-shown
# A candle near the middle of the stock chart.
xdotool mousemove $((X + ${CANDLE_X:-228})) $((top + ${CANDLE_Y:-118})); sleep 0.3
xdotool mousemove $((X + ${CANDLE_X:-228} + 3)) $((top + ${CANDLE_Y:-118} + 5)); sleep 2
shot 02-candle-tooltip
xdotool mousemove $((X + ${TERNARY_X:-200})) $((top + 300 + ${TERNARY_Y:-150})); sleep 1.5
shot 03-ternary-tooltip
xdotool mousemove $((X + 1000)) $((top + 450)); sleep 0.3
for i in 1 2 3 4; do xdotool windowfocus --sync "$wid" key a; sleep 0.2; done
sleep 0.5
shot 04-recorder
# The candles: the wheel over them, the scroll bar under them (its band runs
# along the time axis, ${BAR_Y:-262} below the client's top).
xdotool mousemove $((X + 200)) $((top + 150)); sleep 0.3
for i in $(seq 1 14); do xdotool click 4; sleep 0.1; done
sleep 0.5
shot 05-candles-wheeled-to-the-end
bar_y=$((top + ${BAR_Y:-262}))
xdotool mousemove $((X + 55)) $bar_y click 1; sleep 0.5
shot 06-candles-bar-clicked-at-its-start
xdotool mousemove $((X + 100)) $bar_y mousedown 1; sleep 0.2
for dx in 40 80 120 160 200 240 280; do xdotool mousemove $((X + 100 + dx)) $bar_y; sleep 0.1; done
xdotool mouseup 1; sleep 0.5
shot 07-candles-thumb-dragged-to-the-end
cat "$out/demo.out"

#!/bin/bash
# The chart kinds demo on a real X server, for a look by eye:
#   chart-kinds-demo.sh <display number> <chart_kinds_demo program> <folder for PNGs>
# shows candles, box plots, ternary points and 1,000,000 long values; hovers
# a candle and a ternary point for their tooltips; adds values to the
# recorder (a historical line) with A.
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
cat "$out/demo.out"

#!/bin/sh
# Rewrites the charts' references (golden/*.png) from the current code: a
# legend linked to two charts and scrolled, a data table; a line chart with
# two series, markers, data labels, title and legend; colour theme types 0, 7
# and 22; a logarithmic axis; a scale break; split value axes; a sheet of
# small charts of every category drawn (bars, areas, bubbles, error bars);
# candles, notched box plots, polar sectors, ternary points, 1,000,000 long
# values; each on the default and the GDI graphics managers, some at 144 DPI;
# 3D column, bar, line and area charts on the software 3D engine; flat and 3D
# pie, doughnut, torus, pyramid and funnel charts. Look at each
# changed PNG before committing it.
#   tests/toolkit/charts/rebaseline-charts.sh [build dir]   (default: build/release)
set -e
build="${1:-build/release}"
cmake --build "$build" --target toolkit_charts_tests
LUMBR_REBASELINE=1 "$build/tests/toolkit/charts/toolkit_charts_tests" --gtest_filter='*ChartRenderTest*:*ChartGolden*:*ChartCategoryGolden*:*ChartKindsGolden*'
git -C "$(dirname "$0")" status --short -- golden

#!/bin/sh
# Rewrites the charts' references (golden/*.png: a legend linked to two
# charts and scrolled, a data table; each on the default and the GDI
# graphics managers) from the current code. Look at each changed PNG before
# committing it.
#   tests/toolkit/charts/rebaseline-charts.sh [build dir]   (default: build/release)
set -e
build="${1:-build/release}"
cmake --build "$build" --target toolkit_charts_tests
LUMBR_REBASELINE=1 "$build/tests/toolkit/charts/toolkit_charts_tests" --gtest_filter='*ChartRenderTest*'
git -C "$(dirname "$0")" status --short -- golden

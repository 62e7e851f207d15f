#!/bin/sh
# Rewrites the month and week views' layout dumps and reference renders
# (golden/month_*, golden/week_*) from the current code. Look at each changed
# file before committing it.
#   tests/toolkit/planner/rebaseline-month.sh [build dir]   (default: build/release)
set -e
build="${1:-build/release}"
cmake --build "$build" --target toolkit_planner_tests
LUMBR_REBASELINE=1 "$build/tests/toolkit/planner/toolkit_planner_tests" \
  --gtest_filter='VizoPlannerMonthLayout.*:VizoPlannerMonthRender*.*'
git -C "$(dirname "$0")" status --short -- golden

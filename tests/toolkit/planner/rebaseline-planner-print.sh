#!/bin/sh
# Rewrites the printing references from the current code: the layout dumps
# golden/print_*.txt (day, week, month and dual pages) and the printed pages
# golden/print_{day,week,month,dual}.png at 96 dpi. Look at each changed
# file before committing it.
#   tests/toolkit/planner/rebaseline-planner-print.sh [build dir]   (default: build/release)
set -e
build="${1:-build/release}"
cmake --build "$build" --target toolkit_planner_tests
LUMBR_REBASELINE=1 "$build/tests/toolkit/planner/toolkit_planner_tests" --gtest_filter='PlannerPrintPagesTest.*Dump*:PlannerPrintPagesTest.*Reference*:PlannerPrintPagesTest.TheWeek*:PlannerPrintPagesTest.TheMonth*:PlannerPrintPagesTest.TheDual*'
git -C "$(dirname "$0")" status --short -- golden

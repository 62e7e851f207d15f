#!/bin/sh
# Rewrites the planner's painting references from the current code: a day
# with overlaps, the all-day band, a selected appointment and the
# current-time marker, and a work week, in the default, Office XP and
# Office 2016 looks (tests/toolkit/planner/golden/planner_*.png).
# Look at each changed PNG before committing it.
#   tests/toolkit/planner/rebaseline-planner.sh [build dir]   (default: build/release)
set -e
build="${1:-build/release}"
top="$(cd "$(dirname "$0")/../../.." && pwd)"
cmake --build "$build" --target toolkit_planner_tests
LUMBR_REBASELINE=1 "$build/tests/toolkit/planner/toolkit_planner_tests" --gtest_filter='*PlannerDrawGolden*'
git -C "$top" status --short -- tests/toolkit/planner/golden

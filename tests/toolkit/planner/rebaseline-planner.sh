#!/bin/sh
# Rewrites every planner reference from the current code: the views'
# renders (day, work week, month, week, multi-resource, schedule in the
# default, Office XP and Office 2016 looks; the day also with its in-place
# editor open and with a drag over it), the month layout dumps and the
# printed pages with their layout dumps (tests/toolkit/planner/golden).
# Look at each changed file before committing it.
#   tests/toolkit/planner/rebaseline-planner.sh [build dir]   (default: build/release)
set -e
build="${1:-build/release}"
cmake --build "$build" --target toolkit_planner_tests
LUMBR_REBASELINE=1 "$build/tests/toolkit/planner/toolkit_planner_tests" || true
LUMBR_REBASELINE=1 "$build/tests/toolkit/planner/toolkit_planner_tests" > /dev/null
git -C "$(dirname "$0")" status --short -- golden

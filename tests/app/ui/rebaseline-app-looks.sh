#!/bin/sh
# Rewrites the application's look references (golden/app_look_*.png: the
# main window with a browser page and the sorter over it, in each look) from
# the current code, and Start Date's drop-down open in each look
# (golden/app_look_*_start_date_open.png). Look at each changed PNG before committing it.
#   tests/app/ui/rebaseline-app-looks.sh [build dir]   (default: build/release)
set -e
build="${1:-build/release}"
cmake --build "$build" --target app_ui_tests
LUMBR_REBASELINE=1 "$build/tests/app/ui/app_ui_tests" --gtest_filter='AppLooksGolden.*'
git -C "$(dirname "$0")" status --short -- golden

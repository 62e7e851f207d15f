#!/bin/sh
# Rewrites the theme sheet's reference images (golden/sheet_*.png) from the
# current code. Look at each changed PNG before committing it.
#   tests/toolkit/visualmanager/rebaseline-sheet.sh [build dir]   (default: build/release)
set -e
build="${1:-build/release}"
cmake --build "$build" --target toolkit_visualmanager_tests
LUMBR_REBASELINE=1 "$build/tests/toolkit/visualmanager/toolkit_visualmanager_tests" --gtest_filter='*VizoVmGolden*'
git -C "$(dirname "$0")" status --short -- golden

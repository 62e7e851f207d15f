#!/bin/sh
# Rewrites the grid's reference images (golden/*.png) from the current code.
# Look at each changed PNG before committing it.
#   tests/toolkit/grid/rebaseline-grid.sh [build dir]   (default: build/release)
set -e
build="${1:-build/release}"
cmake --build "$build" --target toolkit_grid_tests
LUMBR_REBASELINE=1 "$build/tests/toolkit/grid/toolkit_grid_tests" --gtest_filter='*MatchesItsReference*'
git -C "$(dirname "$0")" status --short -- golden

#!/bin/sh
# Rewrites the reference renders of the breeze icons (golden/svg) from the
# current code and default graphics manager. Look at every changed PNG
# before committing it.
#   tests/toolkit/graphics/rebaseline-svg.sh [build dir]   (default: build)
set -e
build="${1:-build}"
cmake --build "$build" --target toolkit_graphics_tests
LUMBR_REBASELINE=1 "$build/tests/toolkit/graphics/toolkit_graphics_tests" --gtest_filter='*BreezeIcons*'
git -C "$(dirname "$0")" status --short -- golden/svg

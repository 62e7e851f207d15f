#!/bin/sh
# Rewrites the special buttons' reference images (golden/) from the current
# code. Look at each changed file before committing it.
#   tests/toolkit/toolbars/buttons/rebaseline-buttons.sh [build dir]   (default: build/release)
set -e
build="${1:-build/release}"
cmake --build "$build" --target toolkit_toolbars_buttons_tests
mkdir -p "$(dirname "$0")/golden"
LUMBR_REBASELINE=1 "$build/tests/toolkit/toolbars/buttons/toolkit_toolbars_buttons_tests" --gtest_filter='*MatchTheirReferences*'
git -C "$(dirname "$0")" status --short -- golden

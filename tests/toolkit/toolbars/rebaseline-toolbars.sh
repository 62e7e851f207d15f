#!/bin/sh
# Rewrites the toolbars' reference images (golden/) from the current code.
# Look at each changed file before committing it.
#   tests/toolkit/toolbars/rebaseline-toolbars.sh [build dir]   (default: build/release)
set -e
build="${1:-build/release}"
cmake --build "$build" --target toolkit_toolbars_tests
mkdir -p "$(dirname "$0")/golden"
LUMBR_REBASELINE=1 "$build/tests/toolkit/toolbars/toolkit_toolbars_tests" --gtest_filter='*MatchTheirReferences*'
git -C "$(dirname "$0")" status --short -- golden
# The Tools, Mouse and Keyboard pages (tools/golden/).
cmake --build "$build" --target toolkit_toolbars_tools_ToolPagesRender_test
mkdir -p "$(dirname "$0")/tools/golden"
LUMBR_REBASELINE=1 "$build/tests/toolkit/toolbars/tools/toolkit_toolbars_tools_ToolPagesRender_test"
git -C "$(dirname "$0")" status --short -- tools/golden

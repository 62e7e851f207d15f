#!/bin/sh
# Rewrites the toolbars' reference images (golden/, customize/golden/) from
# the current code. Look at each changed file before committing it.
#   tests/toolkit/toolbars/rebaseline-toolbars.sh [build dir]   (default: build/release)
set -e
build="${1:-build/release}"
cmake --build "$build" --target toolkit_toolbars_tests toolkit_toolbars_customize_tests
mkdir -p "$(dirname "$0")/golden" "$(dirname "$0")/customize/golden"
LUMBR_REBASELINE=1 "$build/tests/toolkit/toolbars/toolkit_toolbars_tests" --gtest_filter='*MatchTheirReferences*'
git -C "$(dirname "$0")" status --short -- golden
# The Tools, Mouse and Keyboard pages (tools/golden/).
cmake --build "$build" --target toolkit_toolbars_tools_tests
mkdir -p "$(dirname "$0")/tools/golden"
LUMBR_REBASELINE=1 "$build/tests/toolkit/toolbars/tools/toolkit_toolbars_tools_tests" --gtest_filter='*MatchTheirReferences*'
git -C "$(dirname "$0")" status --short -- tools/golden
LUMBR_REBASELINE=1 "$build/tests/toolkit/toolbars/customize/toolkit_toolbars_customize_tests" \
  --gtest_filter='*MatchTheirReferences*:*MatchesItsReference*'
git -C "$(dirname "$0")" status --short -- golden customize/golden

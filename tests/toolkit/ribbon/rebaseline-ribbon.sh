#!/bin/sh
# Rewrites the ribbon's reference images and layout dumps (golden/) from the
# current code. Look at each changed file before committing it. Each ribbon
# test that compares against a reference adds its name to the filter.
#   tests/toolkit/ribbon/rebaseline-ribbon.sh [build dir]   (default: build/release)
set -e
build="${1:-build/release}"
filter='*MatchesItsReference*:*MatchesTheirReference*:*MatchTheirReference*'
cmake --build "$build" --target toolkit_ribbon_tests
LUMBR_REBASELINE=1 "$build/tests/toolkit/ribbon/toolkit_ribbon_tests" --gtest_filter="$filter"
git -C "$(dirname "$0")" status --short -- golden

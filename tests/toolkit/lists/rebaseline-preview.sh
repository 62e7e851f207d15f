#!/bin/sh
# Rewrites the print preview control's reference images (golden/) from the
# current code. Look at each changed file before committing it.
#   tests/toolkit/lists/rebaseline-preview.sh [build dir]   (default: build/release)
set -e
build="${1:-build/release}"
cmake --build "$build" --target toolkit_lists_tests
LUMBR_REBASELINE=1 "$build/tests/toolkit/lists/toolkit_lists_tests" --gtest_filter='*PreviewTwoByThreeMatchesTheReference*'
git -C "$(dirname "$0")" status --short -- golden

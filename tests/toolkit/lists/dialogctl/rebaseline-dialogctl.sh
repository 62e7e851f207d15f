#!/bin/sh
# Rewrites the dialog controls' reference images (golden/) from the current
# code. Look at each changed file before committing it.
#   tests/toolkit/lists/dialogctl/rebaseline-dialogctl.sh [build dir]   (default: build/release)
set -e
build="${1:-build/release}"
cmake --build "$build" --target toolkit_lists_dialogctl_tests
mkdir -p "$(dirname "$0")/golden"
LUMBR_REBASELINE=1 "$build/tests/toolkit/lists/dialogctl/toolkit_lists_dialogctl_tests" --gtest_filter='*MatchTheirReferences*'
git -C "$(dirname "$0")" status --short -- golden

#!/bin/sh
# Rewrites the drawing demo's reference image from the current code. Look at
# the new PNG before committing it.
#   tests/toolkit/foundation/rebaseline.sh [build dir]   (default: build/release)
set -e
build="${1:-build/release}"
cmake --build "$build" --target toolkit_foundation_tests
LUMBR_REBASELINE=1 "$build/tests/toolkit/foundation/toolkit_foundation_tests" --gtest_filter='DrawDemo.*'
git -C "$(dirname "$0")" status --short -- golden

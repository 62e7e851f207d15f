#!/bin/sh
# Rewrites the drawing demo's reference image from the current code. Look at
# the new PNG before committing it.
#   tests/toolkit/foundation/rebaseline.sh [build dir]   (default: build/release)
set -e
build="${1:-build/release}"
cmake --build "$build" --target toolkit_foundation_VizoDrawDemo_test
LUMBR_REBASELINE=1 "$build/tests/toolkit/foundation/toolkit_foundation_VizoDrawDemo_test"
git -C "$(dirname "$0")" status --short -- golden

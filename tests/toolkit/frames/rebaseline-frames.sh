#!/bin/sh
# Rewrites the frames' reference images and geometry dumps (golden/) from the
# current code. Look at each changed file before committing it.
#   tests/toolkit/frames/rebaseline-frames.sh [build dir]   (default: build/release)
set -e
build="${1:-build/release}"
cmake --build "$build" --target toolkit_frames_tests
LUMBR_REBASELINE=1 "$build/tests/toolkit/frames/toolkit_frames_tests" --gtest_filter='*MatchesTheirReference*:*MatchTheirReference*'
git -C "$(dirname "$0")" status --short -- golden

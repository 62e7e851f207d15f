#!/bin/sh
# Rewrites the control gallery's, the message box's and the dialogs' reference images
# (golden/*.png) from the current code. Look at each changed PNG before committing it.
#   tests/toolkit/controls/rebaseline-gallery.sh [build dir]   (default: build/release)
set -e
build="${1:-build/release}"
cmake --build "$build" --target toolkit_controls_tests
LUMBR_REBASELINE=1 "$build/tests/toolkit/controls/toolkit_controls_tests" --gtest_filter='*ControlsGalleryTest*:*MessageBoxTest.TheQuestionBoxMatchesItsReferenceInEachLook*:DialogGoldenTest.*'
git -C "$(dirname "$0")" status --short -- golden

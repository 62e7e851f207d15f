#!/bin/sh
# Rewrites the control gallery's, the tab control's, the message box's and the dialogs' reference images
# (golden/*.png), and the frame caption's (../frames/golden) from the current code. Look at each changed PNG before committing it.
#   tests/toolkit/controls/rebaseline-gallery.sh [build dir]   (default: build/release)
set -e
build="${1:-build/release}"
cmake --build "$build" --target toolkit_controls_tests toolkit_frames_tests
LUMBR_REBASELINE=1 "$build/tests/toolkit/controls/toolkit_controls_tests" --gtest_filter='*ControlsGalleryTest*:*TabCtrlReferenceTest*:*MessageBoxTest.TheQuestionBoxMatchesItsReferenceInEachLook*:DialogGoldenTest.*'
LUMBR_REBASELINE=1 "$build/tests/toolkit/frames/toolkit_frames_tests" --gtest_filter='FrameCaptionTest.ReferenceRenders*'
git -C "$(dirname "$0")" status --short -- golden ../frames/golden

#!/bin/sh
# Rewrites the themes' references (golden/sheet_*.png, the sheet per theme
# and look; golden/frame_look_*.png, the main window in the looks;
# golden/mdi_frame_look_*.png, an MDI frame with documents) from
# the current code. Look at each changed PNG before committing it.
#   tests/toolkit/themes/rebaseline-themes.sh [build dir]   (default: build/release)
set -e
build="${1:-build/release}"
cmake --build "$build" --target toolkit_themes_tests
LUMBR_REBASELINE=1 "$build/tests/toolkit/themes/toolkit_themes_tests" --gtest_filter='*VmThemesGolden*:*VmLooksFrameGolden*:*VmLooksFrame2007Golden*:*VmLooksMdiFrameGolden*'
git -C "$(dirname "$0")" status --short -- golden

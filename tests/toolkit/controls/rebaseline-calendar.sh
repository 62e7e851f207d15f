#!/bin/sh
# Rewrites the month calendar's references from the current code: the
# date-time control's drop-down in the default, Office XP and Office 2016
# looks at 96 and 144 DPI and right to left, a child of several months with
# week numbers, selection, marks and a drag, the month list
# (tests/toolkit/themes/golden/calendar_*.png), the bar in a calendar menu
# button's popup (tests/toolkit/toolbars/buttons/golden/calendar_bar_popup.png),
# the browser-shaped dialog with its drop-down open
# (golden/browser_dialog_officexp.png) and the application's Start Date
# drop-down in its four looks (tests/app/ui/golden/app_look_*_start_date_open.png).
# Look at each changed PNG before committing it.
#   tests/toolkit/controls/rebaseline-calendar.sh [build dir]   (default: build/release)
set -e
build="${1:-build/release}"
top="$(cd "$(dirname "$0")/../../.." && pwd)"
cmake --build "$build" --target toolkit_themes_tests toolkit_toolbars_buttons_tests toolkit_controls_tests app_ui_tests
LUMBR_REBASELINE=1 "$build/tests/toolkit/themes/toolkit_themes_tests" --gtest_filter='*CalendarPopupGolden*:*CalendarGolden.*'
LUMBR_REBASELINE=1 "$build/tests/toolkit/toolbars/buttons/toolkit_toolbars_buttons_tests" \
  --gtest_filter='*TheBarInTheButtonsPopupMatchesItsReference*'
LUMBR_REBASELINE=1 "$build/tests/toolkit/controls/toolkit_controls_tests" \
  --gtest_filter='*BrowserShapedDialogWithItsCalendarOpen*'
LUMBR_REBASELINE=1 "$build/tests/app/ui/app_ui_tests" --gtest_filter='*StartDatesDropDownMatchesItsReferenceInEachLook*'
git -C "$top" status --short -- tests/toolkit/themes/golden tests/toolkit/toolbars/buttons/golden \
  tests/toolkit/controls/golden tests/app/ui/golden

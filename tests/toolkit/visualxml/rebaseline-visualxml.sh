#!/bin/sh
# Rewrites the toolkit's sample visual document from the scene built in code
# (gauges, the diagram sheet, a tree map, a tag cloud and tiles), rebuilds
# the resources with it, and rewrites golden/sample_visual.png from the
# document loaded back. Look at the changed PNG before committing it.
#   tests/toolkit/visualxml/rebaseline-visualxml.sh [build dir]   (default: build/release)
set -e
build="${1:-build/release}"
tests="$build/tests/toolkit/visualxml/toolkit_visualxml_tests"
cmake --build "$build" --target toolkit_visualxml_tests
LUMBR_REBASELINE=1 "$tests" --gtest_filter='VisualXmlSampleTest.TheSceneBuiltInCode*'
cmake --build "$build" --target toolkit_visualxml_tests
LUMBR_REBASELINE=1 "$tests" --gtest_filter='VisualXmlSampleTest.TheSampleResource*'
root="$(git -C "$(dirname "$0")" rev-parse --show-toplevel)"
git -C "$root" status --short -- tests/toolkit/visualxml/golden resources/toolkit/visualxml

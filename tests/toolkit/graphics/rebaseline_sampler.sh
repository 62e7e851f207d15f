#!/bin/sh
# Rewrites the sampler scene's reference images (golden/sampler_*.png) from the
# current code, for every back end that is built. Look at each changed PNG
# before committing it.
#   tests/toolkit/graphics/rebaseline_sampler.sh [build dir]   (default: build/release)
set -e
build="${1:-build/release}"
cmake --build "$build" --target toolkit_graphics_tests
LUMBR_REBASELINE=1 "$build/tests/toolkit/graphics/toolkit_graphics_tests" --gtest_filter='*GraphicsSampler*'
git -C "$(dirname "$0")" status --short -- golden

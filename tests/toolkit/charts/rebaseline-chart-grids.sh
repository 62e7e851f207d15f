#!/bin/sh
# Rewrites the chart grid references (golden/chart_grids_d2d.png and
# golden/chart_grids_gdi.png: the 3D box at (15, 15) and (-30, 15), a polar
# grid and a ternary grid) and golden/opengl/chart_box_opengl.png (the box on
# the OpenGL engine, from llvmpipe) and golden/opengl/engine_primitives_opengl.png
# (the OpenGL engine's primitives) and golden/opengl/chart_3d_opengl.png (3D
# column, bar, line, area and surface charts on the OpenGL engine) from the current code. Look at each changed PNG
# before committing it.
#   tests/toolkit/charts/rebaseline-chart-grids.sh [build dir]   (default: build/release)
set -e
build="${1:-build/release}"
cmake --build "$build" --target toolkit_charts_tests
LUMBR_REBASELINE=1 "$build/tests/toolkit/charts/toolkit_charts_tests" --gtest_filter='*ChartGridGolden*:ChartOpenGL.*Reference*'
git -C "$(dirname "$0")" status --short -- golden

// The 3D sections: the software engine beside Cairo, the OpenGL engine
// beside plain GL.
#include "Chart3DBench.h"
#include "ChartGLBench.h"
#include "ChartSeriesBench.h"

namespace {
const chartbench::Register register3D("3d software", [](const chartbench::Options& o) { RunChart3DBench(o.rounds, o.smoke); });
const chartbench::Register registerGL("3d opengl", [](const chartbench::Options& o) { ChartGLBench(o.rounds, o.smoke); });
} // namespace

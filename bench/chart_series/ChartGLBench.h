// The OpenGL 3D engine's frame beside a plain GL 1.1 program (ChartGLBench.cpp).
#pragma once

// Prints the figures; rounds are timed after one warm-up round.
int ChartGLBench(int rounds, bool smoke);

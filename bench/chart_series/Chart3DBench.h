// The 3D section of the series benchmark.
#pragma once

int RunChart3DBench(int rounds, bool smoke);

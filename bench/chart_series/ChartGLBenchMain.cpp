// chart_series [rounds] | --smoke: the 3D engines' frames.
#include "ChartGLBench.h"

#include "VizoGraphicsStartUp.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Runs the OpenGL section alone and prints the load average first, as a busy machine bends the
// figures. Rounds default to 21; an argument that is no number counts as 1.
int main(int argc, char** argv)
{
    const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
    const int rounds = smoke ? 1 : (argc > 1 ? std::max(1, std::atoi(argv[1])) : 21);
    VIZOGraphicsStartUp();
    double load = 0;
    if (FILE* f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf", &load) != 1) load = 0;
        std::fclose(f);
    }
    std::printf("load %.1f\n", load);
    return ChartGLBench(rounds, smoke);
}

// Visual objects headless at 1920 x 1080, each figure beside the plainest
// way to draw the same scene (Cairo and Pango), medians and 95th
// percentiles. A benchmark, not a test: it asserts nothing.
//   visual_objects [runs]
#include "DiagramBench.h"

#include "LumbrResources_toolkit.h"
#include "VizoToolkitStartUp.h"
#include "WinControls.h"
#include "WindowSystem.h"

#include "AfxWin.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    const int nRuns = argc > 1 ? std::max(5, std::atoi(argv[1])) : 21;
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    LumbrResources_toolkit();
    if (!PlatformRegisterStandardControls()) {
        std::fprintf(stderr, "visual_objects: cannot register the controls\n");
        return 1;
    }
    VIZOToolkitStartUp();
    HWND hParent = ::CreateWindowExW(0, L"Static", L"visual objects", WS_POPUP | WS_VISIBLE, 0, 0, 1920, 1080, nullptr,
                                     nullptr, nullptr, nullptr);
    RunDiagramBench(CWnd::FromHandle(hParent), nRuns);
    ::DestroyWindow(hParent);
    PlatformPumpMessages();
    return 0;
}

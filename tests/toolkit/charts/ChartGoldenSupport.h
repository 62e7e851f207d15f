// The chart reference renders' last step: the host window's picture
// compared with golden/<name>.png (rebaseline-charts.sh rewrites them).
#pragma once

#include "../../support/PngFiles.h"

#include "Wnd.h"

#include <cstdint>
#include <string>
#include <vector>

namespace chart_golden {

// Callers wrap it in ASSERT_NO_FATAL_FAILURE so a failed capture ends the test.
inline void MatchHostPicture(CWnd& host, const std::string& name)
{
    CBackBuffer img;
    ASSERT_TRUE(PlatformCaptureWindow(host.GetSafeHwnd(), img));
    const std::vector<std::uint32_t> pixels(img.Bits(), img.Bits() + static_cast<size_t>(img.Width()) * img.Height());
    MatchOrRebaseline(LUMBR_TEST_DIR, name, img.Width(), img.Height(), pixels, 2, " (tests/toolkit/charts/rebaseline-charts.sh)");
}

} // namespace chart_golden

// Reference renders of ribbon windows: a rectangle of the composed screen
// against a PNG under golden/. LUMBR_REBASELINE=1 (rebaseline-ribbon.sh)
// rewrites the references instead.
#pragma once

#include "../../support/PngFiles.h"

#include "FrameTestFixture.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

inline bool RibbonRebaseline()
{
    const char* rebase = std::getenv("LUMBR_REBASELINE");
    return rebase != nullptr && std::string(rebase) == "1";
}

// The composed screen inside `rect` (screen coordinates) against golden/<name>.png.
inline void CompareScreenWithReference(const CRect& rect, const std::string& name)
{
    ASSERT_FALSE(rect.IsRectEmpty()) << name;
    CBackBuffer screen;
    PlatformGetHeadlessBackend()->ComposeScreen(screen);
    std::vector<std::uint32_t> pixels;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            pixels.push_back(screen.GetPixel(x, y) | 0xFF000000u);
    const auto golden = std::filesystem::path(LUMBR_TEST_DIR) / "golden" / (name + ".png");
    if (RibbonRebaseline()) {
        std::filesystem::create_directories(golden.parent_path());
        ASSERT_TRUE(WriteBgraPng(golden, rect.Width(), rect.Height(), pixels));
        return;
    }
    ExpectMatchesReference(golden, rect.Width(), rect.Height(), pixels, 12, name + "_actual.png",
                           " (tests/toolkit/ribbon/rebaseline-ribbon.sh rewrites the references on purpose)");
}

// A window's rectangle on the screen joined to `rect`; hidden or missing windows add nothing.
inline void UnionWindowRect(CRect& rect, HWND hWnd)
{
    if (hWnd == nullptr || !::IsWindow(hWnd) || !::IsWindowVisible(hWnd))
        return;
    CRect r;
    ::GetWindowRect(hWnd, &r);
    rect.UnionRect(rect, r);
}

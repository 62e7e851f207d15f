// Reference renders of the drop-downs (drop-down list, dialog popup, the
// alert's dialog) under the default look, the XP look and the XP look at
// 144 DPI. LUMBR_REBASELINE=1 (rebaseline-menus.sh) rewrites them.
#pragma once

#include "VizoToolkitStartUp.h"
#include "VizoVisualManager.h"
#include "VizoVisualManagerXP.h"

#include "../../../support/PngFiles.h"

#include "HeadlessBackend.h"
#include "WindowSystem.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

struct DropDownRenderLook {
    const char* name;
    CRuntimeClass* pClass;
    UINT nDpi;
};

inline std::vector<DropDownRenderLook> DropDownRenderLooks()
{
    return {{"default", nullptr, 96}, {"xp", RUNTIME_CLASS(CVizoVisualManagerXP), 96},
            {"xp144", RUNTIME_CLASS(CVizoVisualManagerXP), 144}};
}

// Switches the look and the display scale (the toolkit restarts for a new scale).
inline void DropDownRenderUseLook(const DropDownRenderLook& look)
{
    if (::GetDpiForSystem() != look.nDpi) {
        PlatformGetHeadlessBackend()->SetDpi(look.nDpi);
        CVizoVisualManager::DestroyActive(FALSE);
        VIZOToolkitShutDown();
        VIZOToolkitStartUp();
    }
    CVizoVisualManager::SetActiveClass(look.pClass);
}

// The window with its children as shown, against golden/<name>.png.
inline void DropDownRenderCompare(HWND hWnd, const std::string& name)
{
    ::RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    CBackBuffer img;
    ASSERT_TRUE(PlatformCaptureWindow(hWnd, img)) << name;
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x)
            pixels.push_back(img.Row(y)[x] | 0xFF000000u);
    const auto golden = std::filesystem::path(LUMBR_TEST_DIR) / "golden" / (name + ".png");
    const char* rebase = std::getenv("LUMBR_REBASELINE");
    if (rebase != nullptr && std::string(rebase) == "1") {
        ASSERT_TRUE(WriteBgraPng(golden, img.Width(), img.Height(), pixels));
        return;
    }
    ExpectMatchesReference(golden, img.Width(), img.Height(), pixels, 12, name + "_actual.png",
                           " (rebaseline-menus.sh rewrites the references on purpose)");
}

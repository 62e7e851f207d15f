// A ribbon description built into a live ribbon bar, as the bar's
// LoadFromBuffer does: read, images looked up, every tab, panel and element
// made and the bar laid out. Whatever builds leaves a sound bar, and the
// next build into a new bar starts afresh.
#include "../FuzzEntry.h"
#include "FuzzInputScope.h"
#include "FuzzFrameApp.h"
#include "FuzzUtf8Text.h"

#include "VizoFrameWnd.h"
#include "VizoRibbonBar.h"

#include <cstdlib>
#include <memory>

namespace {

CVizoFrameWnd* RibbonBuildFuzzFrame()
{
    static CVizoFrameWnd* pFrame = [] {
        FuzzFrameApp();
        VIZORegisterRibbonServices();
        auto* frame = new CVizoFrameWnd; // lives for the process
        frame->Create(nullptr, L"Fuzz", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 400));
        return frame;
    }();
    return pFrame;
}

} // namespace

int LumbrFuzzEntry(const uint8_t* data, size_t size)
{
    FuzzInputScope scope;
    if (size < 2)
        return 0;
    const CString strText = FuzzUtf8Text(data, size);

    CVizoFrameWnd* pFrame = RibbonBuildFuzzFrame();
    auto pBar = std::make_unique<CVizoRibbonBar>();
    if (pFrame->GetSafeHwnd() == nullptr || !pBar->Create(pFrame))
        std::abort();
    if (pBar->LoadFromBuffer(strText)) {
        pBar->ForceRecalcLayout(TRUE);
        pBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        CString strFault;
        if (!pBar->CheckInvariants(&strFault))
            std::abort();
    }
    pBar->DestroyWindow();
    return 0;
}

// The main frame's placement read back from the registry before the frame
// is made. The first byte chooses the monitor set-up (low two bits); the
// rest are values of the placement key. What the frame takes must be the
// creation rectangle unchanged or a sane rectangle inside one work area,
// and a frame made with it, stored and restored again, must come back at
// the same place.
#include "../FuzzEntry.h"
#include "FuzzInputScope.h"
#include "FuzzFrameApp.h"
#include "FuzzRegistryRecords.h"

#include "HeadlessBackend.h"
#include "VizoFrameWnd.h"
#include "WindowSystem.h"

#include "WinApp.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

const wchar_t kRoot[] = L"SOFTWARE\\FuzzMaker";
const wchar_t kKey[] = L"SOFTWARE\\FuzzMaker\\Lumbr\\ZUZWorkspace\\WindowPlacement\\";
const wchar_t* const kNames[] = {L"MainWindowRect", L"Flags", L"ShowCmd"};
const CRect kCreation(50, 60, 850, 660);

std::vector<BACKEND_MONITOR> FramePlacementMonitors(int nSetUp)
{
    auto monitor = [](RECT rcMonitor, RECT rcWork, bool bPrimary) {
        BACKEND_MONITOR m;
        m.rcMonitor = rcMonitor;
        m.rcWork = rcWork;
        m.bPrimary = bPrimary;
        return m;
    };
    switch (nSetUp) {
    case 1: // a 32-pixel panel on top
        return {monitor({0, 0, 1920, 1080}, {0, 32, 1920, 1080}, true)};
    case 2: // a second monitor left of the first, higher up
        return {monitor({0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true),
                monitor({-1280, -200, 0, 824}, {-1280, -200, 0, 824}, false)};
    case 3: // a small one below
        return {monitor({0, 0, 1024, 768}, {0, 0, 1024, 740}, true),
                monitor({0, 768, 800, 1368}, {0, 768, 800, 1368}, false)};
    default:
        return {};
    }
}

CRect FramePlacementWorkAreaAt(POINT pt)
{
    MONITORINFO mi{};
    mi.cbSize = sizeof(mi);
    if (::GetMonitorInfoW(::MonitorFromPoint(pt, MONITOR_DEFAULTTONEAREST), &mi))
        return mi.rcWork;
    RECT r{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0);
    return r;
}

CRect FramePlacementRestore(CVizoFrameImpl& impl)
{
    CREATESTRUCT cs{};
    cs.hInstance = reinterpret_cast<HINSTANCE>(1);
    cs.x = kCreation.left;
    cs.y = kCreation.top;
    cs.cx = kCreation.Width();
    cs.cy = kCreation.Height();
    impl.RestoreWindowPlacement(cs);
    return CRect(cs.x, cs.y, cs.x + cs.cx, cs.y + cs.cy);
}

} // namespace

int LumbrFuzzEntry(const std::uint8_t* data, std::size_t size)
{
    FuzzInputScope scope;
    if (size == 0 || !FuzzUsePrivateRegistry("frameplacement"))
        return 0;
    CWinApp* pApp = FuzzFrameApp();
    const FuzzRegistryTreeScope registryTree(kRoot);
    FuzzForEachRegRecord(data, size, 1, [](const FUZZ_REG_RECORD& r) {
        FuzzPutRegValue(kKey, kNames[r.name % std::size(kNames)], r);
    });
    PlatformGetHeadlessBackend()->SetMonitors(FramePlacementMonitors(data[0] & 3));

    CVizoFrameWnd probe; // never made: only its implementation reads
    const CRect rect = FramePlacementRestore(probe.GetFrameImpl());
    if (rect != kCreation) {
        const CRect rectWork = FramePlacementWorkAreaAt(rect.TopLeft());
        FuzzCheck(rect.Width() > 0 && rect.Height() > 0);
        FuzzCheck(rect.left >= rectWork.left && rect.top >= rectWork.top && rect.right <= rectWork.right &&
                  rect.bottom <= rectWork.bottom);
    }

    // A frame made where the placement says, stored and restored: the same.
    pApp->m_nCmdShow = SW_SHOWNORMAL;
    auto* pFrame = new CVizoFrameWnd; // deletes itself with its window
    FuzzCheck(pFrame->Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW, kCreation) != FALSE);
    CRect rectMade;
    pFrame->GetWindowRect(&rectMade);
    pFrame->GetFrameImpl().StoreWindowPlacement();
    pFrame->DestroyWindow();
    if (pApp->m_nCmdShow == SW_SHOWNORMAL && CRect().IntersectRect(rectMade, FramePlacementWorkAreaAt(rectMade.TopLeft())))
        FuzzCheck(FramePlacementRestore(probe.GetFrameImpl()) == rectMade);
    PlatformGetHeadlessBackend()->SetMonitors({});
    return 0;
}

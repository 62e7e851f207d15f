// An application bar's saved placement read back ("%sVIZOAppBar-%d"). The
// first byte's bit 0 chooses whether the bar has a window (which then
// docks or floats as read) and bit 1 whether the task bar hides itself;
// the rest are values of the key. What is read must be sane, and saving
// it and reading it again must give the same values.
#include "../FuzzEntry.h"
#include "FuzzRegistryRecords.h"

#include "VizoAppBarWnd.h"
#include "VizoToolkitStartUp.h"

#include "WinApp.h"
#include "WinShellDefs.h"
#include "WindowSystem.h"

#include <cstdint>
#include <string>

namespace {

const wchar_t kRoot[] = L"SOFTWARE\\FuzzMaker";
const wchar_t* const kNames[] = {L"IsAutoHide", L"IsAlwaysOnTop", L"Side", L"RectFloat",
                                 L"DimsDock0", L"DimsDock1", L"DimsDock2", L"DimsDock3"};

// Against the work area as it was before the bar docked and took its strip.
bool Sane(const CVizoAppBarSettings& s, const RECT& work)
{
    if (s.m_nSide != CVizoAppBarSettings::kFloating && (s.m_nSide < 0 || s.m_nSide > 3))
        return false;
    const int halves[4] = {GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, GetSystemMetrics(SM_CXSCREEN) / 2,
                           GetSystemMetrics(SM_CYSCREEN) / 2};
    for (int i = 0; i < 4; ++i)
        if (s.m_nDockDims[i] <= 0 || s.m_nDockDims[i] > halves[i])
            return false;
    const RECT& r = s.m_rectFloat;
    return r.right > r.left && r.bottom > r.top && r.right - work.left >= 1 && work.right - r.left >= 1 && r.top >= work.top &&
           r.top < work.bottom;
}

} // namespace

int LumbrFuzzEntry(const std::uint8_t* data, std::size_t size)
{
    if (size == 0 || !FuzzUsePrivateRegistry("appbar_state"))
        return 0;
    static CWinApp* pApp = [] {
        PlatformSetManualClock(true);
        VIZOToolkitStartUp();
        auto* app = new CWinApp(L"Lumbr");
        app->SetRegistryKey(L"FuzzMaker");
        return app;
    }();
    (void)pApp;
    RegDeleteTreeW(HKEY_CURRENT_USER, kRoot);
    PlatformTestSetTaskbar(ABE_BOTTOM, (data[0] & 2) != 0);

    const std::wstring key = CVizoAppBarWnd::GetStateKey(L"Fuzz", 1).GetString();
    FuzzForEachRegRecord(data, size, 1, [&key](const FUZZ_REG_RECORD& r) {
        FuzzPutRegValue(key, kNames[r.name % std::size(kNames)], r);
    });

    const bool bWindow = (data[0] & 1) != 0;
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    CVizoAppBarSettings first;
    {
        CVizoAppBarWnd bar;
        if (bWindow) {
            bar.m_bDisableAnimation = TRUE;
            FuzzCheck(bar.CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), L"", WS_POPUP | WS_VISIBLE, CRect(10, 10, 200, 200),
                                   nullptr, 0) != FALSE);
        }
        if (!bar.LoadState(L"Fuzz", 1)) {
            if (bWindow)
                bar.DestroyWindow();
            PlatformTestSetTaskbar(ABE_BOTTOM, FALSE);
            return 0;
        }
        FuzzCheck(Sane(bar.m_Settings, work));
        first = bar.m_Settings;
        FuzzCheck(bar.SaveState(L"Fuzz", 1) != FALSE);
        if (bWindow) {
            bar.DestroyWindow();
            FuzzCheck(!bar.m_bRegistered);
        }
    }
    {
        CVizoAppBarWnd again;
        FuzzCheck(again.LoadState(L"Fuzz", 1) != FALSE);
        FuzzCheck(again.m_Settings == first);
    }
    PlatformTestSetTaskbar(ABE_BOTTOM, FALSE);
    return 0;
}

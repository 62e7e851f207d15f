// A themed dialog's placement read back from the registry when it is first
// shown. The first byte chooses the monitor set-up (low two bits), whether
// the dialog is resizable (bit 2) and whether its template is named or
// numbered (bit 3); a named one takes its name from the next bytes (a
// length, then Latin-1 characters), which also names the placement key.
// The rest are values of that key. What is applied must leave the dialog's
// normal rectangle sane, and what the dialog saves on closing must put it
// back the same way when it is shown again.
#include "../FuzzEntry.h"
#include "FuzzInputScope.h"
#include "FuzzRegistryRecords.h"

#include "HeadlessBackend.h"
#include "ResourceTemplates.h"
#include "VizoDialog.h"
#include "VizoToolkitStartUp.h"
#include "VizoWorkspace.h"
#include "WindowSystem.h"

#include "DialogIndirect.h"
#include "Resources.h"
#include "WinApp.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

const wchar_t kRoot[] = L"SOFTWARE\\FuzzMaker";
const wchar_t kBase[] = L"SOFTWARE\\FuzzMaker\\Lumbr\\ZUZWorkspace\\";
const wchar_t* const kNames[] = {L"WindowRect", L"Flags", L"ShowCmd"};
constexpr UINT kTemplateId = 4711;

class CFuzzDialog : public CVizoDialog {
public:
    CFuzzDialog(LPCTSTR lpszName, BOOL bLayout) : CVizoDialog(lpszName, nullptr), m_bLayout(bLayout) {}

protected:
    BOOL LoadTemplate(RES_DIALOG_TEMPLATE& t) const override
    {
        DWORD dwStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
        if (m_bLayout)
            dwStyle |= WS_MAXIMIZEBOX;
        t = AfxMakeDialogTemplate(L"Placement", 200, 120);
        t.dwStyle = dwStyle | DS_SETFONT;
        AfxAddDialogItem(t, L"Button", L"OK", BS_PUSHBUTTON, 140, 100, 50, 14, IDOK);
        return TRUE;
    }

private:
    BOOL m_bLayout;
};

std::vector<BACKEND_MONITOR> Monitors(int nSetUp)
{
    auto monitor = [](RECT rcMonitor, RECT rcWork, bool bPrimary) {
        BACKEND_MONITOR m;
        m.rcMonitor = rcMonitor;
        m.rcWork = rcWork;
        m.bPrimary = bPrimary;
        return m;
    };
    switch (nSetUp) {
    case 1: // a panel on the left
        return {monitor({0, 0, 1920, 1080}, {160, 0, 1920, 1040}, true)};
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

CRect Normal(HWND h)
{
    WINDOWPLACEMENT wp{};
    wp.length = sizeof(wp);
    ::GetWindowPlacement(h, &wp);
    return wp.rcNormalPosition;
}

bool Sane(const CRect& r)
{
    const std::int64_t cx = static_cast<std::int64_t>(r.right) - r.left;
    const std::int64_t cy = static_cast<std::int64_t>(r.bottom) - r.top;
    return cx >= 0 && cy >= 0 && cx <= 0x7FFF && cy <= 0x7FFF;
}

CRect WorkAreaAt(POINT pt)
{
    MONITORINFO mi{};
    mi.cbSize = sizeof(mi);
    if (::GetMonitorInfoW(::MonitorFromPoint(pt, MONITOR_DEFAULTTONEAREST), &mi))
        return mi.rcWork;
    RECT r{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0);
    return r;
}

// Made and shown; its normal rectangle then.
CRect Show(CFuzzDialog& dlg, const CString& strName)
{
    dlg.EnableSavePlacement(TRUE);
    FuzzCheck(dlg.Create(strName.IsEmpty() ? MAKEINTRESOURCE(kTemplateId) : strName.GetString(), nullptr) != FALSE);
    dlg.ShowWindow(SW_SHOWNORMAL);
    return Normal(dlg);
}

} // namespace

int LumbrFuzzEntry(const std::uint8_t* data, std::size_t size)
{
    FuzzInputScope scope;
    if (size == 0 || !FuzzUsePrivateRegistry("dlgplacement"))
        return 0;
    static CWinApp* pApp = [] {
        PlatformRegisterStandardControls();
        PlatformSetManualClock(true);
        VIZOToolkitStartUp();
        auto* app = new CWinApp(L"Lumbr");
        app->SetRegistryKey(L"FuzzMaker");
        new CVizoWorkspace;
        return app;
    }();
    (void)pApp;
    const FuzzRegistryTreeScope registryTree(kRoot);

    const int nSetUp = data[0] & 3;
    const BOOL bLayout = (data[0] & 4) != 0;
    std::size_t at = 1;
    CString strName;
    if ((data[0] & 8) != 0 && at < size) {
        const std::size_t n = std::min<std::size_t>(data[at], size - at - 1);
        ++at;
        for (std::size_t i = 0; i < n && data[at + i] != 0; ++i)
            strName.AppendChar(static_cast<wchar_t>(data[at + i]));
        at += n;
    }
    CString strKey(kBase);
    strKey += L"VIZODialog-";
    if (strName.IsEmpty())
        strKey.AppendFormat(L"%u", kTemplateId);
    else
        strKey += strName;
    const std::wstring key = strKey.GetString();
    FuzzForEachRegRecord(data, size, at, [&key](const FUZZ_REG_RECORD& r) {
        FuzzPutRegValue(key, kNames[r.name % std::size(kNames)], r);
    });
    PlatformGetHeadlessBackend()->SetMonitors(Monitors(nSetUp));

    CRect rectFirst;
    {
        CFuzzDialog dlg(strName.IsEmpty() ? MAKEINTRESOURCE(kTemplateId) : strName.GetString(), bLayout);
        if (bLayout)
            dlg.EnableLayout(TRUE, nullptr, FALSE);
        rectFirst = Show(dlg, strName);
        FuzzCheck(Sane(rectFirst));
        // Back to the normal state, so that the record saved on closing
        // holds the normal rectangle as shown.
        dlg.ShowWindow(SW_SHOWNORMAL);
        rectFirst = Normal(dlg);
        dlg.DestroyWindow();
    }
    {
        CFuzzDialog dlg(strName.IsEmpty() ? MAKEINTRESOURCE(kTemplateId) : strName.GetString(), bLayout);
        if (bLayout)
            dlg.EnableLayout(TRUE, nullptr, FALSE);
        const CRect rectAgain = Show(dlg, strName);
        // A rectangle off the work area by its corner is not put back.
        if (CRect().IntersectRect(rectFirst, WorkAreaAt(rectFirst.TopLeft())))
            FuzzCheck(rectAgain == rectFirst);
        dlg.m_Impl.m_bSavePlacement = FALSE;
        dlg.DestroyWindow();
    }
    PlatformGetHeadlessBackend()->SetMonitors({});
    return 0;
}

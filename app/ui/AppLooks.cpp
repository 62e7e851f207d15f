#include "AppLooks.h"

#include "AppInfo.h"
#include "Dlg_SelectUI.h"
#include "SettingsStore.h"
#include "app_resource.h"

#include "VizoGridColorData.h"
#include "VizoGridCtrl.h"
#include "VizoMessageBox.h"
#include "VizoRegisteredMessages.h"
#include "VizoVisualManager.h"
#include "VizoVisualThemes.h"
#include "VizoWinApp.h"

#include "AfxWin.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

std::vector<CVizoGridCtrl*>& LookGrids()
{
    static std::vector<CVizoGridCtrl*> grids;
    return grids;
}

bool g_bStartupLookSwitch = false;

LookChooserRunner& ChooserRunner()
{
    static LookChooserRunner runner;
    return runner;
}

void RunChooser(CWnd* pOwner)
{
    // The chooser may come before the first idle update and its modal loop
    // runs none: the frame's commands (the "Monitor panel" box) show their
    // state under it.
    if (pOwner != nullptr && pOwner->GetSafeHwnd() != nullptr)
        pOwner->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    if (ChooserRunner()) {
        ChooserRunner()(pOwner);
        return;
    }
    CDlg_SelectUI dlg(pOwner);
    dlg.DoModal();
}

// The workspace remembered a look from an earlier run (look 0 included):
// the start-up rule leaves it alone. Only a first start, with nothing
// remembered, still shows look 0 when the rule runs.
bool LookWasRemembered()
{
    auto* pApp = dynamic_cast<CVizoWinApp*>(AfxGetApp());
    if (pApp == nullptr)
        return false;
    return CVizoVisualThemes::IsValid(pApp->GetInt(L"", pApp->m_strVisualThemeValueName, -1));
}

} // namespace

const char* LookName(int nLook)
{
    switch (nLook) {
    case kLookBlue:
        return "Blue";
    case kLookGray:
        return "Gray";
    case kLookWhite:
        return "White";
    case kLookBlack:
        return "Black";
    default:
        return "Default";
    }
}

void RegisterAppLooks(CVizoWinApp& app)
{
    // The toolkit's own prompts in its themed box, like the application's.
    g_bThemedMessageBoxSwitch = TRUE;
    CRuntimeClass* pTheme = CRuntimeClass::FromName("CVizoVisualManager2016");
    app.AddVisualTheme(kLookBlue, ID_LOOK_BLUE, pTheme, FALSE);
    app.AddVisualTheme(kLookWhite, ID_LOOK_WHITE, pTheme, FALSE);
    app.AddVisualTheme(kLookGray, ID_LOOK_GRAY, pTheme, FALSE);
    app.AddVisualTheme(kLookBlack, ID_LOOK_BLACK, pTheme, FALSE);
}

void SwitchAppLook(int nLook)
{
    if (auto* pApp = dynamic_cast<CVizoWinApp*>(AfxGetApp()))
        pApp->SetVisualTheme(nLook);
}

void UpdateLookDescription()
{
    g_AppInfo.m_strLookName = LookName(g_AppInfo.m_nLookId);
    BuildSystemDescription();
}

void SetAppLook(int nLook)
{
    g_AppInfo.m_nLookId = nLook;
    UpdateLookDescription();
    CVizoVisualManager* pManager = CVizoVisualManager::GetActive();
    for (CVizoGridCtrl* pGrid : LookGrids()) {
        VIZO_GRID_COLOR_DATA colors;
        if (pManager != nullptr)
            pManager->GetGridColorTheme(pGrid, colors);
        // Any non-zero value turns the grid's visual-manager mode on.
        pGrid->SendMessage(VIZOMSG_DOVO_ONSETCONTROLVMMODE, 28, 0);
        pGrid->SetColorTheme(colors, TRUE, FALSE);
    }
}

void ApplyStartupLook(CWnd* pMainFrame)
{
    if (pMainFrame != nullptr && pMainFrame->GetSafeHwnd() != nullptr) {
        pMainFrame->SetForegroundWindow();
        pMainFrame->BringWindowToTop();
    }
    UpdateLookDescription();
    if (g_AppInfo.m_nLookId == 0 && !LookWasRemembered()) {
        g_bStartupLookSwitch = true;
        SwitchAppLook(kLookBlue);
        g_bStartupLookSwitch = false;
        SetSetting(kLookChooserSetting, "0");
        RunChooser(pMainFrame);
        return;
    }
    if (std::atoi(GetSetting(kLookChooserSetting).c_str()) == 1)
        RunChooser(pMainFrame);
}

bool IsStartupLookSwitch()
{
    return g_bStartupLookSwitch;
}

void SetLookChooserRunner(LookChooserRunner runner)
{
    ChooserRunner() = std::move(runner);
}

void AddLookGrid(CVizoGridCtrl* pGrid)
{
    auto& grids = LookGrids();
    if (pGrid != nullptr && std::find(grids.begin(), grids.end(), pGrid) == grids.end())
        grids.push_back(pGrid);
}

void RemoveLookGrid(CVizoGridCtrl* pGrid)
{
    auto& grids = LookGrids();
    grids.erase(std::remove(grids.begin(), grids.end(), pGrid), grids.end());
}

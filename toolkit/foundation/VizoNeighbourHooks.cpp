#include "VizoNeighbourHooks.h"

#include "VizoCalendarServices.h"
#include "VizoClassicThemeStyles.h"
#include "VizoDialogServices.h"
#include "VizoDockingServices.h"
#include "VizoFrameServices.h"
#include "VizoGlobalHooks.h"
#include "VizoListServices.h"
#include "VizoRecentThemeStyles.h"
#include "VizoRibbonServices.h"
#include "VizoToolbarServices.h"
#include "VizoWinApp.h"

#include "AfxWin.h"

namespace {

int s_n2007Style = 0;
int s_n2010Style = 0;

CWnd* AsWnd(LPARAM lParam)
{
    return reinterpret_cast<CWnd*>(lParam);
}

CWnd* FromHwnd(LPARAM lParam)
{
    const HWND h = reinterpret_cast<HWND>(lParam);
    return h != nullptr && ::IsWindow(h) ? CWnd::FromHandlePermanent(h) : nullptr;
}

LRESULT SmartDockingStale(LPARAM)
{
    g_bVizoSmartDockingStale = TRUE;
    return 0;
}

LRESULT ToolbarFontsChanged(LPARAM)
{
    for (IVizoToolBar* pBar : std::vector<IVizoToolBar*>(g_ToolbarList)) {
        CWnd* pWnd = pBar->GetToolBarWnd();
        if (pWnd != nullptr && ::IsWindow(pWnd->GetSafeHwnd()))
            pBar->OnGlobalFontsChanged();
    }
    return 0;
}

LRESULT ToolbarImagesCleanUp(LPARAM)
{
    VizoToolbarNeighbour::Get().CleanUpImages();
    return 0;
}

LRESULT CommandImagesCleanUp(LPARAM)
{
    if (IVizoCommandManager* pCommands = VIZOGetCommandManager())
        pCommands->ClearCommandImages();
    return 0;
}

LRESULT ThemeLibraryUnload(LPARAM)
{
    VizoClassicThemeNeighbour::Get().CleanStyle();
    return 0;
}

LRESULT RememberThemeStyles(LPARAM)
{
    s_n2007Style = VizoClassicThemeNeighbour::Get().Get2007Style();
    s_n2010Style = VizoClassicThemeNeighbour::Get().Get2010Style();
    return 0;
}

LRESULT ReapplyThemeStyles(LPARAM)
{
    VizoClassicThemeNeighbour::Get().Set2007Style(s_n2007Style);
    VizoClassicThemeNeighbour::Get().Set2010Style(s_n2010Style);
    return 0;
}

LRESULT UserToolsCommand(LPARAM)
{
    return g_pUserToolsManager != nullptr ? static_cast<LRESULT>(g_pUserToolsManager->GetToolsEntryCommand()) : 0;
}

LRESULT AppWindowListCommand(LPARAM)
{
    auto* pApp = dynamic_cast<CVizoWinApp*>(AfxGetApp());
    return pApp != nullptr ? static_cast<LRESULT>(pApp->GetWindowListCommand()) : 0;
}

LRESULT IsAutoAccentTheme(LPARAM)
{
    CVizoRecentThemeStyles& recent = VizoRecentThemeNeighbour::Get();
    return recent.IsVS2012ManagerActive() && recent.GetVS2012AccentColor() == static_cast<COLORREF>(-1);
}

LRESULT AdjustBorderStyle(LPARAM lParam)
{
    CWnd* pWnd = AsWnd(lParam);
    if (pWnd == nullptr)
        return 0;
    CVizoDialogServices& dialogs = VizoDialogNeighbour::Get();
    CVizoListServices& lists = VizoListNeighbour::Get();
    LRESULT result = 0;
    if ((dialogs.IsDialog(pWnd) && dialogs.HasOwnCaption(pWnd)) ||
        (lists.IsPropertySheet(pWnd) && lists.PropertySheetHasOwnCaption(pWnd)))
        result |= 1;
    if (VizoFrameNeighbour::Get().IsMDIChildWnd(pWnd))
        result |= 2;
    return result;
}

LRESULT IsToolkitDialogLike(LPARAM lParam)
{
    CWnd* pWnd = AsWnd(lParam);
    if (pWnd == nullptr)
        return 0;
    return VizoDialogNeighbour::Get().IsDialog(pWnd) || VizoListNeighbour::Get().IsPropertyPage(pWnd) ||
           VizoListNeighbour::Get().IsPropertySheet(pWnd) || VizoFrameNeighbour::Get().IsFormView(pWnd) ||
           VizoDockingNeighbour::Get().IsDialogBar(pWnd);
}

LRESULT IsCalendarPopupOpen(LPARAM lParam)
{
    CWnd* pWnd = FromHwnd(lParam);
    CVizoCalendarServices& calendar = VizoCalendarNeighbour::Get();
    return pWnd != nullptr && calendar.IsCalendar(pWnd) && calendar.IsPopupOpen(pWnd);
}

LRESULT IsRibbonChild(LPARAM lParam)
{
    const HWND h = reinterpret_cast<HWND>(lParam);
    if (h == nullptr || !::IsWindow(h))
        return 0;
    CWnd* pParent = FromHwnd(reinterpret_cast<LPARAM>(::GetParent(h)));
    return pParent != nullptr && VizoRibbonNeighbour::Get().IsRibbonBar(pParent);
}

void Connect(VizoGlobalHook hook, PFN_VIZO_GLOBAL_HOOK pfn)
{
    const PFN_VIZO_GLOBAL_HOOK previous = VizoSetGlobalHook(hook, pfn);
    if (previous != nullptr && previous != pfn)
        VizoSetGlobalHook(hook, previous);
}

} // namespace

void VIZOConnectNeighbourHooks()
{
    Connect(VizoGlobalHook::SmartDockingStale, &SmartDockingStale);
    Connect(VizoGlobalHook::ToolbarFontsChanged, &ToolbarFontsChanged);
    Connect(VizoGlobalHook::ToolbarImagesCleanUp, &ToolbarImagesCleanUp);
    Connect(VizoGlobalHook::CommandImagesCleanUp, &CommandImagesCleanUp);
    Connect(VizoGlobalHook::ThemeLibraryUnload, &ThemeLibraryUnload);
    Connect(VizoGlobalHook::RememberThemeStyles, &RememberThemeStyles);
    Connect(VizoGlobalHook::ReapplyThemeStyles, &ReapplyThemeStyles);
    Connect(VizoGlobalHook::UserToolsCommand, &UserToolsCommand);
    Connect(VizoGlobalHook::AppWindowListCommand, &AppWindowListCommand);
    Connect(VizoGlobalHook::IsAutoAccentTheme, &IsAutoAccentTheme);
    Connect(VizoGlobalHook::AdjustBorderStyle, &AdjustBorderStyle);
    Connect(VizoGlobalHook::IsToolkitDialogLike, &IsToolkitDialogLike);
    Connect(VizoGlobalHook::IsCalendarPopupOpen, &IsCalendarPopupOpen);
    Connect(VizoGlobalHook::IsRibbonChild, &IsRibbonChild);
}

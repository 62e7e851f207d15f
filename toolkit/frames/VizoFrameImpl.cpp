// The frame implementation: construction, the frame list, bars and menus,
// the ribbon and backstage view, the light box, and the frame's state.
#include "VizoFrameImpl.h"

#include "ShellFileInfo.h"

#include "VizoCustomizeMenuButton.h"
#include "VizoDockManager.h"
#include "VizoFrameCaptionButton.h"
#include "VizoFrameWnd.h"
#include "VizoGlobalData.h"
#include "VizoLightBoxDialog.h"
#include "VizoMDIFrameWnd.h"
#include "VizoMenuBar.h"
#include "VizoPopupMenu.h"
#include "VizoPopupMenuBar.h"
#include "VizoRegistrySP.h"
#include "VizoRibbonBackstageView.h"
#include "VizoRibbonElements.h"
#include "VizoRibbonFrameCaptionBar.h"
#include "VizoRibbonStatusBar.h"
#include "VizoShadowManager.h"
#include "VizoToolBar.h"
#include "VizoToolbarButton.h"
#include "VizoVisualManager.h"
#include "VizoWinApp.h"
#include "VizoWindowRegistry.h"
#include "VizoWorkspace.h"

#include "DockState.h"

#include <algorithm>
#include <cstdint>
#include <memory>

// Keeps a frame window's bars, ribbon, popups and stored state in step with the dock manager, the
// workspace and the registry. Loading the frame brings the workspace state back and may open the
// backstage view; closing it shuts the backstage view and the light box first and then writes the
// state out. Toolbars the user makes or tears off sit in two owning lists, so a bar deleted
// elsewhere has to leave its list. The static members are shared by all frames:
// FillAddRemoveButtonsMenu sets them before AddHiddenButtons reads them.
std::set<UINT> CVizoFrameImpl::s_mapCustomizedCommands;
// A borrowed pointer to the toolbar whose buttons the popup last listed. DestroyToolbar resets it
// when that bar goes, and AddHiddenButtons does nothing while it is null.
CVizoToolBar* CVizoFrameImpl::s_pCustomizedToolbar = nullptr;

namespace {

constexpr DWORD kFrameBarStyleExtra = 0x34; // size dynamic, tooltips, fly-by
constexpr UINT kMenuBarId = 0xE806;

// Accepts null, so callers can pass the result of a failed dynamic_cast directly. The IsWindow
// test also catches an object that still holds a handle after its window is gone.
BOOL FrameImplAlive(const CWnd* pWnd)
{
    return pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && ::IsWindow(pWnd->GetSafeHwnd());
}

// The work area of the monitor the point is on (nearest); the system's
// work area when the monitor cannot be read.
CRect FrameImplWorkAreaAt(POINT pt)
{
    MONITORINFO mi{};
    mi.cbSize = sizeof(mi);
    HMONITOR hMonitor = ::MonitorFromPoint(pt, MONITOR_DEFAULTTONEAREST);
    if (hMonitor != nullptr && ::GetMonitorInfoW(hMonitor, &mi))
        return CRect(mi.rcWork);
    // Reached only when the monitor query fails. CRect's constructor zeroes the rectangle, so if
    // this call fails too the result is an empty area and not random numbers.
    CRect rect;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rect, 0);
    return rect;
}

// Same fallback as FrameImplWorkAreaAt, but the monitor is picked by the window's area, which
// suits a frame that already exists. The point version serves RestoreWindowPlacement, which runs
// before there is a window.
CRect FrameImplWorkAreaOfWindow(HWND hWnd)
{
    MONITORINFO mi{};
    mi.cbSize = sizeof(mi);
    HMONITOR hMonitor = ::MonitorFromWindow(hWnd, MONITOR_DEFAULTTONEAREST);
    if (hMonitor != nullptr && ::GetMonitorInfoW(hMonitor, &mi))
        return CRect(mi.rcWork);
    CRect rect;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rect, 0);
    return rect;
}

// A stored placement is outside input: ordered, not empty, and no side
// longer than a window coordinate can be.
BOOL FrameImplIsSaneRect(const CRect& rect)
{
    // The subtraction is done in 64 bits because stored edges can be any int. With left 2147483647
    // and right -2147483648 a wrapped 32-bit difference would be 1 and pass; here it is
    // -4294967295 and the rectangle is refused.
    const int64_t cx = static_cast<int64_t>(rect.right) - rect.left;
    const int64_t cy = static_cast<int64_t>(rect.bottom) - rect.top;
    return cx > 0 && cy > 0 && cx <= 32767 && cy <= 32767;
}

} // namespace

// ---------------------------------------------------------------- life

CVizoFrameImpl::CVizoFrameImpl(CFrameWnd* pFrame) : m_pFrame(pFrame), m_FullScreenMgr(this)
{
    // The default class for user toolbars. NewUserToolbarObject creates whatever class is stored
    // here, provided it derives from CVizoToolBar.
    m_pCustomUserToolBarRTC = RUNTIME_CLASS(CVizoToolBar);
    m_bIsMDIChildFrame = pFrame != nullptr && pFrame->IsKindOf(RUNTIME_CLASS(CMDIChildWnd));
    // There may be no active visual manager yet; both drawing flags are then false and the frame
    // keeps its standard look.
    CVizoVisualManager* pManager = CVizoVisualManager::GetActive();
    m_bIsThemedNonClient = pManager != nullptr && pManager->IsThemedFrameNonClient() && !m_bIsOleInPlaceActive &&
                           !m_bHasWindowsMenu;
    m_bIsOwnFrameDrawing = pManager != nullptr && pManager->IsOwnFrameDrawing();
}

CVizoFrameImpl::~CVizoFrameImpl()
{
    // Both toolbar lists own their bars, so a bar still listed here is deleted with the frame.
    // RemoveTearOffToolbar is how a caller takes a tear-off bar back before that.
    for (CVizoToolBar* pBar : m_listUserDefinedToolbars)
        delete pBar;
    m_listUserDefinedToolbars.clear();
    for (CVizoToolBar* pBar : m_listTearOffToolbars)
        delete pBar;
    m_listTearOffToolbars.clear();
    for (CVizoFrameCaptionButton* pButton : m_lstCaptionSysButtons)
        delete pButton;
    m_lstCaptionSysButtons.clear();
    // Only a bar made by CreateMenuBar is owned. One handed in through SetMenuBar belongs to
    // whoever created it, and deleting it here would free it twice.
    if (m_bMenuBarOwned)
        delete m_pMenuBar;
    m_pMenuBar = nullptr;
    delete m_pCaptionBar;
    m_pCaptionBar = nullptr;
    delete m_pShadowManager;
    m_pShadowManager = nullptr;
    if (m_hwndNavigator != nullptr && ::IsWindow(m_hwndNavigator))
        ::DestroyWindow(m_hwndNavigator);
    if (s_pCustomizedToolbar != nullptr &&
        (std::find(m_listUserDefinedToolbars.begin(), m_listUserDefinedToolbars.end(), s_pCustomizedToolbar) !=
         m_listUserDefinedToolbars.end()))
        s_pCustomizedToolbar = nullptr;
}

// ---------------------------------------------------------------- frame list

void CVizoFrameImpl::RegisterFrame(CFrameWnd* pFrame)
{
    // The list is keyed by window handle, so a frame has to have its window before it can be
    // registered. Registering the same frame again changes nothing.
    if (!FrameImplAlive(pFrame))
        return;
    CVizoWindowRegistry& list = VIZOGetFrameList();
    if (!list.Contains(pFrame->GetSafeHwnd()))
        list.Add(pFrame->GetSafeHwnd());
}

void CVizoFrameImpl::UnregisterFrame(CFrameWnd* pFrame)
{
    if (pFrame == nullptr)
        return;
    CVizoWindowRegistry& list = VIZOGetFrameList();
    const HWND hWnd = pFrame->GetSafeHwnd();
    if (hWnd != nullptr && list.Contains(hWnd)) {
        list.Remove(hWnd);
        return;
    }
    if (CVizoVisualManager* pManager = CVizoVisualManager::GetActive())
        pManager->RemoveFrameState(pFrame);
}

// ---------------------------------------------------------------- foundation view

IVizoDockManager* CVizoFrameImpl::GetDockManager()
{
    return m_pDockManager;
}

IVizoRibbonBar* CVizoFrameImpl::GetRibbonBar()
{
    return m_pRibbonBar;
}

IVizoRibbonBar* CVizoFrameImpl::GetRibbonStatusBar()
{
    return m_pRibbonStatusBar;
}

void CVizoFrameImpl::SetInputMode(DWORD dwMode)
{
    // An unchanged mode stops here, so the ribbon and its status bar are called only on a real
    // change.
    if (dwMode == m_dwInputMode)
        return;
    m_dwInputMode = dwMode;
    if (FrameImplAlive(m_pRibbonBar))
        m_pRibbonBar->SetInputMode(dwMode);
    if (FrameImplAlive(m_pRibbonStatusBar))
        m_pRibbonStatusBar->SetInputMode(dwMode);
}

void CVizoFrameImpl::EnableUserToolbars(UINT uiFirstID, UINT uiLastID)
{
    EnableUserToolbars(nullptr, uiFirstID, uiLastID);
}

void CVizoFrameImpl::EnableUserToolbars(LPCTSTR lpszSection, UINT uiFirstID, UINT uiLastID)
{
    // -1 marks an unset bound throughout this class, so a range using it is refused and the
    // earlier range and section stay in force.
    if (static_cast<int>(uiFirstID) == -1 || static_cast<int>(uiLastID) == -1)
        return;
    m_uiUserToolbarFirst = static_cast<int>(uiFirstID);
    m_uiUserToolbarLast = static_cast<int>(uiLastID);
    // The section comes from the caller if given, else from the workspace, else it is empty. It is
    // copied now: a registry path the workspace takes later does not reach the user toolbars until
    // this is called again.
    if (lpszSection != nullptr)
        m_strControlBarRegEntry = lpszSection;
    else if (g_pWorkspace != nullptr)
        m_strControlBarRegEntry = g_pWorkspace->GetRegSectionPath();
    else
        m_strControlBarRegEntry.Empty();
}

void CVizoFrameImpl::GetUserToolbarRange(UINT& uiFirstID, UINT& uiLastID)
{
    uiFirstID = static_cast<UINT>(m_uiUserToolbarFirst);
    uiLastID = static_cast<UINT>(m_uiUserToolbarLast);
}

// A result of 0 means there is no such command, either because the frame is not an MDI frame of
// this toolkit or because no id was set. The text is left untouched in that case.
UINT CVizoFrameImpl::GetWindowsDialogCommand(CString& strText)
{
    const auto* pMDI = dynamic_cast<CVizoMDIFrameWnd*>(m_pFrame);
    if (pMDI == nullptr || pMDI->m_uiWindowsDlgMenuId == 0)
        return 0;
    strText = pMDI->m_strWindowsDlgMenuText;
    return pMDI->m_uiWindowsDlgMenuId;
}

// ---------------------------------------------------------------- menu bar

CWnd* CVizoFrameImpl::GetMenuBarWnd()
{
    return m_pMenuBar;
}

// Moves the frame's menu into the bar. The handle is read before the native menu is taken off,
// since GetMenu would return null afterwards; m_hMenuDefault serves when the window has no menu. A
// window of another class, or a missing frame, is ignored.
void CVizoFrameImpl::SetMenuBar(CWnd* pMenuBarWnd)
{
    auto* pMenuBar = dynamic_cast<CVizoMenuBar*>(pMenuBarWnd);
    if (pMenuBar == nullptr || m_pFrame == nullptr)
        return;
    m_pMenuBar = pMenuBar;
    m_hDefaultMenu = FrameImplAlive(m_pFrame) ? ::GetMenu(m_pFrame->GetSafeHwnd()) : nullptr;
    if (m_hDefaultMenu == nullptr)
        m_hDefaultMenu = m_pFrame->m_hMenuDefault;
    pMenuBar->CreateFromMenu(m_hDefaultMenu, TRUE);
    // SetMenu with null detaches the native menu without destroying it, so m_hDefaultMenu stays
    // usable. Left attached, the menu would show twice, once as the native strip and once as the
    // bar.
    if (FrameImplAlive(m_pFrame))
        ::SetMenu(m_pFrame->GetSafeHwnd(), nullptr);
    pMenuBar->SetDefaultMenuResId(m_nIDDefaultResource);
}

// Makes the bar only when a dock manager exists to lay it out and the frame has some menu to fill
// it from. FALSE is also the answer when a menu bar is already set, so a second call does not
// replace it.
BOOL CVizoFrameImpl::CreateMenuBar()
{
    if (m_pMenuBar != nullptr || m_pDockManager == nullptr || !FrameImplAlive(m_pFrame))
        return FALSE;
    if (::GetMenu(m_pFrame->GetSafeHwnd()) == nullptr && m_pFrame->m_hMenuDefault == nullptr)
        return FALSE;
    auto pMenuBar = std::make_unique<CVizoMenuBar>();
    if (!pMenuBar->Create(m_pFrame, VIZO_DEFAULT_TOOLBAR_STYLE, kMenuBarId))
        return FALSE;
    // The bar announced itself while it was made; a frame that was not
    // reached that way is told here.
    if (m_pMenuBar != pMenuBar.get())
        SetMenuBar(pMenuBar.get());
    pMenuBar->SetBarStyle(pMenuBar->GetBarStyle() | kFrameBarStyleExtra);
    // First in the layout, so that the menu bar stays above the docked bars
    // whether docking was enabled before or after it was made.
    m_pDockManager->AddControlBar(pMenuBar.get(), FALSE);
    // Ownership passes from the unique_ptr to this object at this point: the flag makes the
    // destructor delete the bar, and OnBarDestroyed keeps the pointer so that it can.
    m_bMenuBarOwned = TRUE;
    m_pMenuBar = pMenuBar.release();
    return TRUE;
}

// ---------------------------------------------------------------- user toolbars

CString CVizoFrameImpl::GetUserToolbarSection() const
{
    return m_strControlBarRegEntry;
}

CString CVizoFrameImpl::GetTearOffSection() const
{
    return g_pWorkspace != nullptr ? g_pWorkspace->GetRegSectionPath() : CString();
}

CVizoToolBar* CVizoFrameImpl::NewUserToolbarObject() const
{
    CRuntimeClass* pClass = m_pCustomUserToolBarRTC != nullptr ? m_pCustomUserToolBarRTC
                                                               : RUNTIME_CLASS(CVizoToolBar);
    // CreateObject yields a plain CObject, so the class is checked before anything is made. The
    // later cast can still give null, for instance when the class does not support dynamic
    // creation; the unique_ptr then frees any object that was made.
    if (!pClass->IsDerivedFrom(RUNTIME_CLASS(CVizoToolBar)))
        return nullptr;
    std::unique_ptr<CObject> pObject(pClass->CreateObject());
    auto* pBar = dynamic_cast<CVizoToolBar*>(pObject.get());
    if (pBar != nullptr)
        pObject.release();
    return pBar;
}

// The bar leaves the dock manager and the customising pointer before its window and object go, so
// neither is left with a dead pointer. The two toolbar lists are not touched: the caller must take
// the bar out of its list.
void CVizoFrameImpl::DestroyToolbar(CVizoToolBar* pBar)
{
    if (pBar == nullptr)
        return;
    if (m_pDockManager != nullptr)
        m_pDockManager->RemoveControlBar(pBar);
    if (s_pCustomizedToolbar == pBar)
        s_pCustomizedToolbar = nullptr;
    if (FrameImplAlive(pBar))
        pBar->DestroyWindow();
    delete pBar;
}

// Goes by control id alone, with both ends of the range included. With a range of 100 to 109, ids
// 100 and 109 count and 110 does not. A bar without a window has no id to test and is not a user
// toolbar.
BOOL CVizoFrameImpl::IsUserToolbar(const CWnd* pBar) const
{
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr || m_uiUserToolbarFirst == -1 || m_uiUserToolbarLast == -1)
        return FALSE;
    const int nID = pBar->GetDlgCtrlID();
    return nID >= m_uiUserToolbarFirst && nID <= m_uiUserToolbarLast;
}

// Saved state decides which toolbars exist. A bar is made for each free id in the range, asked to
// load, and thrown away if nothing loads. With ids 100 to 109 and state saved for 100 and 103, up
// to ten bars are created and two remain.
void CVizoFrameImpl::LoadUserToolbars()
{
    if (m_uiUserToolbarFirst == -1 || m_uiUserToolbarLast == -1 || m_uiUserToolbarFirst > m_uiUserToolbarLast)
        return;
    if (!FrameImplAlive(m_pFrame))
        return;
    const CString strSection = GetUserToolbarSection();
    for (int nID = m_uiUserToolbarFirst; nID <= m_uiUserToolbarLast; ++nID) {
        // A toolbar already there for the id (an earlier load) stays.
        const bool bHave = std::any_of(m_listUserDefinedToolbars.begin(), m_listUserDefinedToolbars.end(),
                                       [nID](CVizoToolBar* p) { return FrameImplAlive(p) && p->GetDlgCtrlID() == nID; });
        if (bHave)
            continue;
        CVizoToolBar* pBar = NewUserToolbarObject();
        if (pBar == nullptr)
            continue;
        if (!pBar->Create(m_pFrame, VIZO_DEFAULT_TOOLBAR_STYLE, static_cast<UINT>(nID))) {
            delete pBar;
            continue;
        }
        // The window must exist before its state can be loaded, so an id without saved state costs
        // a window that is destroyed again here. The bar is not yet docked or listed, so plain
        // deletion is enough.
        if (!pBar->LoadState(strSection, -1, static_cast<UINT>(-1))) {
            pBar->DestroyWindow();
            delete pBar;
            continue;
        }
        pBar->SetBarStyle(pBar->GetBarStyle() | kFrameBarStyleExtra);
        pBar->EnableDocking(CBRS_ALIGN_ANY);
        if (m_pDockManager != nullptr)
            m_pDockManager->DockControlBar(pBar);
        m_listUserDefinedToolbars.push_back(pBar);
    }
}

// With bThisFrameOnly, bars whose top-level frame is another window are left out. Bars without a
// live window are skipped and whatever was stored for them earlier is not changed.
void CVizoFrameImpl::SaveUserToolbars(BOOL bThisFrameOnly)
{
    const CString strSection = GetUserToolbarSection();
    for (CVizoToolBar* pBar : m_listUserDefinedToolbars) {
        if (!FrameImplAlive(pBar))
            continue;
        if (bThisFrameOnly && pBar->GetTopLevelFrame() != m_pFrame)
            continue;
        // Section, index and id must match the LoadState call in LoadUserToolbars and the removal
        // in DeleteUserToolbar. Changed in one place only, saved toolbars would not be found or
        // would come back after deletion.
        pBar->SaveState(strSection, -1, static_cast<UINT>(-1));
    }
}

// Takes the lowest free id in the range, creates a bar for it and floats it. Null comes back when
// the frame has no window, the range is unset or used up, or creation fails; in those cases the
// list of user toolbars is unchanged.
CVizoToolBar* CVizoFrameImpl::CreateUserToolbar(LPCTSTR lpszName)
{
    if (!FrameImplAlive(m_pFrame))
        return nullptr;
    int nFreeID = -1;
    if (m_uiUserToolbarFirst != -1 && m_uiUserToolbarLast != -1 && m_uiUserToolbarFirst <= m_uiUserToolbarLast) {
        const int64_t nRange = static_cast<int64_t>(m_uiUserToolbarLast) - m_uiUserToolbarFirst + 1;
        // A full list skips the search. With ids 100 to 102 and bars on 100 and 102, two is less
        // than three and the loop settles on 101; with all three taken nFreeID stays -1. The range
        // is counted in 64 bits because the + 1 could overflow an int.
        if (static_cast<int64_t>(m_listUserDefinedToolbars.size()) < nRange) {
            for (int nID = m_uiUserToolbarFirst; nID <= m_uiUserToolbarLast; ++nID) {
                const bool bUsed =
                    std::any_of(m_listUserDefinedToolbars.begin(), m_listUserDefinedToolbars.end(),
                                [nID](CVizoToolBar* p) { return FrameImplAlive(p) && p->GetDlgCtrlID() == nID; });
                if (!bUsed) {
                    nFreeID = nID;
                    break;
                }
            }
        }
    }
    if (nFreeID == -1) {
        // The limit shown to the user is the size of the id range: 3 for ids 100 to 102, and 0
        // when no range was set or its ends are reversed.
        const int nCount = m_uiUserToolbarFirst == -1 || m_uiUserToolbarLast == -1
                               ? 0
                               : std::max(0, m_uiUserToolbarLast - m_uiUserToolbarFirst + 1);
        CString strMessage;
        strMessage.Format(L"You can't create more than %d user-defined toolbars!", nCount);
        // Asked from a window the frame owns (the customise sheet), the box
        // belongs to that window: owned by the frame it would open behind it.
        HWND hOwner = m_pFrame->GetSafeHwnd();
        if (HWND hActive = ::GetActiveWindow(); hActive != nullptr && ::GetWindow(hActive, GW_OWNER) == hOwner &&
                                                ::IsWindowVisible(hActive) && ::IsWindowEnabled(hActive))
            hOwner = hActive;
        ::MessageBoxW(hOwner, strMessage, nullptr, MB_OK | MB_ICONINFORMATION);
        return nullptr;
    }

    CVizoToolBar* pBar = NewUserToolbarObject();
    if (pBar == nullptr)
        return nullptr;
    if (!pBar->Create(m_pFrame, VIZO_DEFAULT_TOOLBAR_STYLE, static_cast<UINT>(nFreeID))) {
        delete pBar;
        return nullptr;
    }
    pBar->SetWindowText(lpszName != nullptr ? lpszName : L"");
    // The customise button needs an application of the toolkit's class with a command id, a label
    // and the option switched on. Without one of these the toolbar is still created, just without
    // that button.
    if (auto* pApp = dynamic_cast<CVizoWinApp*>(AfxGetApp())) {
        const CVizoCustomizationSettings& settings = pApp->m_CustomizationSettings;
        if (pApp->m_nCustomizeCommand != 0 && !settings.m_strCustomizeLabel.IsEmpty() &&
            settings.m_bToolbarCustomizeOption)
            pBar->EnableCustomizeButton(TRUE, pApp->m_nCustomizeCommand, settings.m_strCustomizeLabel);
    }
    pBar->SetBarStyle(pBar->GetBarStyle() | kFrameBarStyleExtra);
    pBar->EnableDocking(CBRS_ALIGN_ANY);

    // Floats with its top-left corner at the centre of the frame's work area.
    const CRect rectWork = FrameImplWorkAreaOfWindow(m_pFrame->GetSafeHwnd());
    CRect rectBar;
    pBar->GetWindowRect(&rectBar);
    const CPoint ptCentre = rectWork.CenterPoint();
    // The size comes from the window as created. On a work area of 1920 by 1040 the centre is
    // 960,520, so a bar of 120 by 30 floats from 960,520 to 1080,550.
    pBar->FloatControlBar(CRect(ptCentre, rectBar.Size()), 0, TRUE);
    pBar->m_nMRUWidth = 32767;
    m_pFrame->RecalcLayout();
    m_listUserDefinedToolbars.push_back(pBar);
    return pBar;
}

// Removes the toolbar together with its saved state, so the next LoadUserToolbars does not bring
// it back. Only a bar in this frame's own list is accepted; for null or a foreign bar the answer
// is FALSE and nothing is deleted.
BOOL CVizoFrameImpl::DeleteUserToolbar(CVizoToolBar* pBar)
{
    auto it = std::find(m_listUserDefinedToolbars.begin(), m_listUserDefinedToolbars.end(), pBar);
    if (pBar == nullptr || it == m_listUserDefinedToolbars.end())
        return FALSE;
    // The order matters. The entry goes first so that the list never holds a deleted bar, and the
    // registry state goes while the object still exists to do the removal. pBar is invalid after
    // DestroyToolbar.
    m_listUserDefinedToolbars.erase(it);
    pBar->RemoveStateFromRegistry(GetUserToolbarSection(), -1, static_cast<UINT>(-1));
    DestroyToolbar(pBar);
    if (FrameImplAlive(m_pFrame))
        m_pFrame->RecalcLayout();
    return TRUE;
}

// Adding a bar hands it to this frame, whose destructor deletes it. The duplicate check is
// therefore needed: a bar listed twice would be deleted twice.
void CVizoFrameImpl::AddTearOffToolbar(CVizoToolBar* pBar)
{
    if (pBar != nullptr &&
        std::find(m_listTearOffToolbars.begin(), m_listTearOffToolbars.end(), pBar) == m_listTearOffToolbars.end())
        m_listTearOffToolbars.push_back(pBar);
}

void CVizoFrameImpl::AddTearOffBar(CWnd* pBar)
{
    // DYNAMIC_DOWNCAST gives null for a window that is not a CVizoToolBar, and AddTearOffToolbar
    // ignores null.
    AddTearOffToolbar(DYNAMIC_DOWNCAST(CVizoToolBar, pBar));
}

void CVizoFrameImpl::RemoveTearOffBar(CWnd* pBar)
{
    RemoveTearOffToolbar(DYNAMIC_DOWNCAST(CVizoToolBar, pBar));
}

// Only takes the bar off the list; its window and object live on and become the caller's
// responsibility. A bar that is not listed, or null, changes nothing.
void CVizoFrameImpl::RemoveTearOffToolbar(CVizoToolBar* pBar)
{
    auto it = std::find(m_listTearOffToolbars.begin(), m_listTearOffToolbars.end(), pBar);
    if (it != m_listTearOffToolbars.end())
        m_listTearOffToolbars.erase(it);
}

// ---------------------------------------------------------------- tear-off toolbars

void CVizoFrameImpl::SaveTearOffToolbars(BOOL bThisFrameOnly)
{
    // Each bar gets a key made of this base, a dash and a running number. LoadTearOffToolbars
    // builds the same names, so the two must be changed together.
    const CString strBase = GetTearOffSection() + kTearOffKey;
    {
        // Stale keys of an earlier save go first, up to the first gap.
        CVizoRegistrySP regSP;
        CVizoRegistry& reg = regSP.Create(FALSE, FALSE);
        // Without this, saving two bars after an earlier save of five would leave keys 2 to 4
        // behind, and the next load would bring those old bars back.
        for (int n = 0; n < kMaxTearOffToolbars; ++n) {
            CString strKey;
            strKey.Format(L"%s-%d", static_cast<LPCTSTR>(strBase), n);
            if (!reg.DeleteKey(strKey))
                break;
        }
    }
    int n = 0;
    for (CVizoToolBar* pBar : m_listTearOffToolbars) {
        if (n >= kMaxTearOffToolbars)
            break;
        // Hidden bars are not saved and do not use up a number, so a tear-off bar that was closed
        // does not return at the next load.
        if (!FrameImplAlive(pBar) || (pBar->GetStyle() & WS_VISIBLE) == 0)
            continue;
        if (bThisFrameOnly && pBar->GetTopLevelFrame() != m_pFrame)
            continue;
        CString strKey;
        strKey.Format(L"%s-%d", static_cast<LPCTSTR>(strBase), n);
        CVizoRegistrySP regSP;
        CVizoRegistry& reg = regSP.Create(FALSE, FALSE);
        if (!reg.CreateKey(strKey))
            continue;
        CString strName;
        pBar->GetWindowText(strName);
        reg.Write(L"ID", static_cast<int>(pBar->GetDlgCtrlID()));
        reg.Write(L"Name", static_cast<LPCTSTR>(strName));
        // The bar is stored in two parts. The serialised object lets the load recreate the bar
        // itself, while SaveState under the same number keeps what the bar can take back only once
        // its window exists.
        reg.Write(L"State", static_cast<CObject*>(pBar));
        pBar->SaveState(strBase, n, static_cast<UINT>(-1));
        // Counts only bars that were written, which keeps the numbers free of gaps. Loading stops
        // at the first missing key: if the second of three bars is hidden, the other two must
        // become 0 and 1, not 0 and 2.
        ++n;
    }
}

// Replaces the current tear-off bars with the saved ones, so all existing bars are destroyed even
// if nothing is stored. Reading ends at the first key that is missing or unusable; bars restored
// before it are kept.
void CVizoFrameImpl::LoadTearOffToolbars()
{
    // Works on a copy, so the loop stays valid if destroying a bar leads to RemoveTearOffToolbar
    // changing the list.
    for (CVizoToolBar* pBar : std::vector<CVizoToolBar*>(m_listTearOffToolbars)) {
        if (m_pDockManager != nullptr)
            m_pDockManager->UndockControlBar(pBar);
        DestroyToolbar(pBar);
    }
    m_listTearOffToolbars.clear();
    if (!FrameImplAlive(m_pFrame))
        return;

    const CString strBase = GetTearOffSection() + kTearOffKey;
    for (int n = 0; n < kMaxTearOffToolbars; ++n) {
        CString strKey;
        strKey.Format(L"%s-%d", static_cast<LPCTSTR>(strBase), n);
        CVizoRegistrySP regSP;
        CVizoRegistry& reg = regSP.Create(FALSE, TRUE);
        if (!reg.Open(strKey))
            break;
        int nID = 0;
        CString strName;
        CObject* pObject = nullptr;
        if (!reg.Read(L"ID", nID) || !reg.Read(L"Name", strName))
            break;
        // Only a toolbar may come out of the archive; anything else, or a
        // damaged image, is no saved state.
        if (!reg.Read(L"State", pObject, RUNTIME_CLASS(CVizoToolBar)) || pObject == nullptr)
            break;
        auto* pBar = dynamic_cast<CVizoToolBar*>(pObject);
        // The object read from the archive belongs to this code, so each way out before the bar is
        // listed has to delete it.
        if (pBar == nullptr) {
            delete pObject;
            break;
        }
        // A control id is a 16-bit value; 0 names no bar.
        if (nID <= 0 || nID > 0xFFFF || !pBar->Create(m_pFrame, VIZO_DEFAULT_TOOLBAR_STYLE, static_cast<UINT>(nID))) {
            delete pBar;
            break;
        }
        pBar->SetWindowText(strName);
        pBar->SetBarStyle(pBar->GetBarStyle() | kFrameBarStyleExtra);
        pBar->EnableDocking(CBRS_ALIGN_ANY);
        // From here the list owns the bar. The result of LoadState is not consulted: a bar whose
        // object could be read stays, even if no further state is found for it.
        m_listTearOffToolbars.push_back(pBar);
        pBar->LoadState(strBase, n, static_cast<UINT>(-1));
        if (m_pDockManager != nullptr)
            m_pDockManager->DockControlBar(pBar);
    }
}

// ---------------------------------------------------------------- dock state

BOOL CVizoFrameImpl::LoadDockState(LPCTSTR lpszSectionName)
{
    // TRUE says only that a dock manager was there to do the loading. SaveDockState uses the same
    // section and default resource id, so state saved under one resource id is looked up under
    // that same id.
    if (m_pDockManager == nullptr)
        return FALSE;
    m_pDockManager->LoadState(lpszSectionName, m_nIDDefaultResource);
    return TRUE;
}

BOOL CVizoFrameImpl::SetDockState(CDockState& state)
{
    if (m_pDockManager == nullptr)
        return FALSE;
    // Happens in two steps: the manager first receives the state, then the overload without
    // arguments makes it apply what it holds.
    m_pDockManager->SetDockState(state);
    SetDockState();
    return TRUE;
}

void CVizoFrameImpl::SetDockState()
{
    if (m_pDockManager != nullptr)
        m_pDockManager->SetDockState();
}

BOOL CVizoFrameImpl::SaveDockState(LPCTSTR lpszSectionName)
{
    return m_pDockManager != nullptr && m_pDockManager->SaveState(lpszSectionName, m_nIDDefaultResource);
}

BOOL CVizoFrameImpl::IsPrintPreview() const
{
    return m_pDockManager != nullptr && m_pDockManager->IsPrintPreviewValid();
}

// ---------------------------------------------------------------- bars context menu and popups

void CVizoFrameImpl::EnableBarsContextMenu(BOOL bEnable, UINT uiCustomizeCmd, LPCTSTR lpszCustomizeText,
                                           BOOL bToolbarsOnly, UINT uiBarsMenuCmd, BOOL bBarsMenuOption,
                                           BOOL bCustomizeButtons)
{
    const CString strText(lpszCustomizeText != nullptr ? lpszCustomizeText : L"");
    if (m_pDockManager != nullptr)
        m_pDockManager->EnableBarsContextMenu(bEnable, uiCustomizeCmd, strText, bToolbarsOnly);
    // A command id of 0 keeps the entry and the option set by an earlier call, so the bars menu
    // can be changed without losing its place in the popup.
    if (uiBarsMenuCmd != 0) {
        m_uiControlbarsMenuEntryID = uiBarsMenuCmd;
        m_bViewMenuShowsToolbarsOnly = bBarsMenuOption;
    }
    if (!bCustomizeButtons)
        return;
    // The global list holds toolbars of all frames, hence the test of the top-level frame below. A
    // copy is walked so that changes to the list during the loop do no harm. Only visible bars
    // without a customise button get one, and the menu bar is left out.
    for (IVizoToolBar* pItem : std::vector<IVizoToolBar*>(g_ToolbarList)) {
        auto* pBar = dynamic_cast<CVizoToolBar*>(pItem);
        if (!FrameImplAlive(pBar) || (pBar->GetStyle() & WS_VISIBLE) == 0 || pBar->IsKindOf(RUNTIME_CLASS(CVizoMenuBar)))
            continue;
        if (pBar->GetTopLevelFrame() != m_pFrame || pBar->HasCustomizeButton())
            continue;
        pBar->EnableCustomizeButton(TRUE, uiCustomizeCmd, strText);
    }
}

// Prepares a popup just before it appears; FALSE tells the caller not to show it. Besides a
// smart-docking drag, customise mode also refuses a popup that holds the bars entry or the themes
// entry.
BOOL CVizoFrameImpl::OnShowPopupMenu(CVizoPopupMenu* pPopup)
{
    // 1. No popup while a smart-docking drag is tracked.
    if (m_pDockManager != nullptr && m_pDockManager->IsSmartDockingStarted())
        return FALSE;
    // 2. The bars list and the themes list replace the popup's items.
    if (pPopup != nullptr) {
        CVizoPopupMenuBar* pMenuBar = pPopup->GetMenuBar();
        // An id of 0 means the feature was not enabled. It must not match, because any item with
        // id 0 in an ordinary popup would otherwise count as the entry.
        auto holds = [pMenuBar](UINT uiCmd) {
            if (pMenuBar == nullptr || uiCmd == 0)
                return false;
            for (int i = 0; i < pMenuBar->GetCount(); ++i)
                if (CVizoToolbarButton* pButton = pMenuBar->GetButton(i); pButton != nullptr && pButton->m_nID == uiCmd)
                    return true;
            return false;
        };
        if (holds(m_uiControlbarsMenuEntryID)) {
            if (CVizoToolbarState::IsCustomizing())
                return FALSE;
            if (m_pDockManager != nullptr) {
                // The list is rebuilt each time the popup opens, so bars added or removed since
                // the last time are shown correctly. Other items that shared the popup with the
                // entry are removed as well.
                pMenuBar->RemoveAllButtons();
                CMenu menu;
                menu.CreatePopupMenu();
                m_pDockManager->BuildControlBarsMenu(menu, m_bViewMenuShowsToolbarsOnly);
                // The least popup bar keeps commands only: one item per bar.
                const int nCount = ::GetMenuItemCount(menu.GetSafeHmenu());
                for (int i = 0; i < nCount; ++i) {
                    auto* pButton = new CVizoToolbarButton;
                    // Only the command id is carried over, and it is read while the temporary menu
                    // still exists; the CMenu destroys it at the end of this block.
                    pButton->m_nID = ::GetMenuItemID(menu.GetSafeHmenu(), i);
                    pMenuBar->InsertButton(pButton);
                }
                m_pDockManager->SetBarsMenuShown();
            }
        } else if (holds(m_uiThemesMenuCommand)) {
            if (CVizoToolbarState::IsCustomizing())
                return FALSE;
        }
    }
    // A toolbar's "Add or Remove Buttons" sub-menu gets its entries.
    FillAddRemoveButtonsMenu(pPopup);
    // 3. The popup is the active one.
    CVizoPopupMenu::SetActivePopupMenu(pPopup);
    if (pPopup == nullptr)
        return TRUE;
    // 5. The bar that opened the chain takes the focus when it asks for it.
    return TRUE;
}

// The default answer of the frame's hook: lost buttons come back as entries of the popup.
BOOL CVizoFrameImpl::OnShowCustomizePane(CVizoPopupMenu* pPopup, UINT /*uiToolbarID*/)
{
    AddHiddenButtons(pPopup);
    return TRUE;
}

// A popup holding a toolbar's placeholder gets that toolbar's entries; the
// toolbar is the one being customised from then on. The frame's
// customise-pane hook decides which lost buttons come back as entries.
void CVizoFrameImpl::FillAddRemoveButtonsMenu(CVizoPopupMenu* pPopup)
{
    CVizoToolBar* pBar = CVizoCustomizeMenuButton::FindPlaceholderBar(pPopup);
    if (pBar == nullptr)
        return;
    CVizoPopupMenuBar* pMenuBar = pPopup->GetMenuBar();
    pMenuBar->RemoveAllButtons();
    // The set of commands is emptied, then filled by AddPresentEntries, and only then used by
    // AddHiddenButtons to find what is absent. Commands left over from another toolbar would
    // falsify that comparison.
    s_mapCustomizedCommands.clear();
    s_pCustomizedToolbar = pBar;
    CVizoCustomizeMenuButton::SetCustomisedToolbar(pBar);
    CVizoCustomizeMenuButton::AddPresentEntries(pMenuBar, pBar, &s_mapCustomizedCommands);
    const UINT uiToolbarID = static_cast<UINT>(pBar->GetResourceID());
    // Going through the frame object lets an application's override decide about the hidden
    // buttons. A frame of neither class has no such hook, so the entries are added directly.
    if (auto* pFrame = dynamic_cast<CVizoFrameWnd*>(m_pFrame))
        pFrame->OnShowCustomizePane(pPopup, uiToolbarID);
    else if (auto* pMDIFrame = dynamic_cast<CVizoMDIFrameWnd*>(m_pFrame))
        pMDIFrame->OnShowCustomizePane(pPopup, uiToolbarID);
    else
        AddHiddenButtons(pPopup);
    // A bar destroyed meanwhile is no longer customised: no reset entry.
    if (s_pCustomizedToolbar != pBar)
        return;
    // The second argument tells whether entries already stand above the reset entry, which is not
    // the case for a toolbar that produced none.
    CVizoCustomizeMenuButton::AddResetEntry(pMenuBar, pMenuBar->GetCount() > 0);
}

void CVizoFrameImpl::AddHiddenButtons(CVizoPopupMenu* pPopup)
{
    if (s_pCustomizedToolbar == nullptr || pPopup == nullptr)
        return;
    CVizoCustomizeMenuButton::AddAbsentEntries(pPopup->GetMenuBar(), s_pCustomizedToolbar, s_mapCustomizedCommands);
}

// Leaves strText as it was when the command does not select a theme, so a caller can put its own
// prompt there first.
void CVizoFrameImpl::GetThemeCommandPrompt(UINT uiCmdId, CString& strText) const
{
    auto* pApp = dynamic_cast<CVizoWinApp*>(AfxGetApp());
    if (pApp == nullptr)
        return;
    const int nTheme = pApp->GetVisualThemeFromCommand(uiCmdId);
    if (nTheme == -1)
        return;
    CString strName = pApp->GetVisualThemeLabel(nTheme);
    // Of a label in two parts only the text after the line break is used: "Dark\nUse the dark
    // theme" gives "Use the dark theme". A label without a break is used whole.
    const int nNewLine = strName.Find(L'\n');
    if (nNewLine >= 0)
        strName = strName.Mid(nNewLine + 1);
    strText = strName;
}

// The platform has no shell file icons: every path answers "none", which
// callers already take as the failure case.
HICON CVizoFrameImpl::GetFileIcon(LPCTSTR lpszPath)
{
    SHFILEINFOW info{};
    if (lpszPath == nullptr ||
        SHGetFileInfoW(lpszPath, 0, &info, sizeof(info), SHGFI_ICON | SHGFI_SMALLICON) == 0)
        return nullptr;
    return info.hIcon;
}

// ---------------------------------------------------------------- ribbon, backstage, light box

void CVizoFrameImpl::SetRibbonBar(CVizoRibbonBar* pRibbonBar)
{
    // The caption bar is itself a ribbon bar owned by this object, so it is removed when a
    // different bar, or null, takes the ribbon's place. Setting the caption bar itself as the
    // ribbon leaves it alive.
    if (m_pCaptionBar != nullptr && static_cast<CVizoRibbonBar*>(m_pCaptionBar) != pRibbonBar) {
        if (m_pDockManager != nullptr)
            m_pDockManager->RemoveControlBar(m_pCaptionBar);
        // The window is destroyed while the object is still complete, so its own handlers can run.
        // Left to the base class destructor, the overrides of the derived class would no longer be
        // reached.
        if (FrameImplAlive(m_pCaptionBar))
            m_pCaptionBar->DestroyWindow();
        delete m_pCaptionBar;
        m_pCaptionBar = nullptr;
    }
    m_pRibbonBar = pRibbonBar;
}

void CVizoFrameImpl::SetBackstageView(CWnd* pView)
{
    m_pBackstageView = dynamic_cast<CVizoRibbonBackstageView*>(pView);
    // Once the view is gone the ribbon is asked to refresh the state of its commands. The message
    // is posted, so the refresh waits until the current call has finished.
    if (m_pBackstageView == nullptr && FrameImplAlive(m_pRibbonBar))
        m_pRibbonBar->PostMessage(WM_IDLEUPDATECMDUI);
}

// Drops the references to a bar whose window is going away. The dock manager is told first, and
// only for control bars; any other window is just compared with the stored pointers.
void CVizoFrameImpl::OnBarDestroyed(CWnd* pBar)
{
    if (pBar == nullptr)
        return;
    if (m_pDockManager != nullptr)
        if (auto* pControlBar = dynamic_cast<CVizoBaseControlBar*>(pBar))
            m_pDockManager->RemoveControlBar(pControlBar);
    // Bars the frame does not own may be deleted after their window.
    if (pBar == static_cast<CWnd*>(m_pRibbonBar))
        m_pRibbonBar = nullptr;
    if (pBar == static_cast<CWnd*>(m_pRibbonStatusBar))
        m_pRibbonStatusBar = nullptr;
    // An owned menu bar keeps its pointer although its window is gone, because the destructor
    // still has to delete the object.
    if (pBar == static_cast<CWnd*>(m_pMenuBar) && !m_bMenuBarOwned)
        m_pMenuBar = nullptr;
}

// Posting lets the current message finish before the view closes, which matters when the request
// comes from the view itself. Sending has the close handled before the call returns. TRUE means
// the request was made, FALSE that there was no view.
BOOL CVizoFrameImpl::CloseBackstageView(BOOL bPost)
{
    if (!FrameImplAlive(m_pBackstageView))
        return FALSE;
    if (bPost)
        m_pBackstageView->PostMessage(WM_CLOSE);
    else
        m_pBackstageView->SendMessage(WM_CLOSE);
    return TRUE;
}

void CVizoFrameImpl::FocusBackstageView()
{
    if (FrameImplAlive(m_pBackstageView))
        m_pBackstageView->SetFocus();
}

void CVizoFrameImpl::RepositionBackstageView()
{
    if (!FrameImplAlive(m_pBackstageView) || !FrameImplAlive(m_pRibbonBar))
        return;
    const CRect rect = m_pBackstageView->CalcRect();
    m_pBackstageView->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                                   SWP_NOZORDER | SWP_NOACTIVATE);
    // Repaints the view, its children and its frame at once, so no content drawn for the old
    // position stays visible until the next paint message.
    m_pBackstageView->RedrawWindow(nullptr, nullptr,
                                   RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
}

BOOL CVizoFrameImpl::SetLightBoxPopup(CVizoLightBoxDialog* pPopup)
{
    return CVizoLightBoxFrames::SetLightBox(m_pFrame, pPopup);
}

BOOL CVizoFrameImpl::CloseLightBoxPopup(BOOL bRestoreOwner, BOOL /*bKeep*/)
{
    // With no light box open there is nothing to close, and that counts as success.
    if (CVizoLightBoxFrames::GetLightBox(m_pFrame) == nullptr)
        return TRUE;
    return CVizoLightBoxFrames::CloseLightBox(m_pFrame, bRestoreOwner, TRUE);
}

CVizoLightBoxDialog* CVizoFrameImpl::GetLightBoxPopup() const
{
    return CVizoLightBoxFrames::GetLightBox(m_pFrame);
}

// ---------------------------------------------------------------- load, close, placement

void CVizoFrameImpl::LoadToolbarParameters()
{
    if (g_pWorkspace == nullptr)
        return;
    CVizoToolBar::LoadParameters(g_pWorkspace->GetRegSectionPath());
}

// Finishes the frame once its window exists. Saved state is loaded first because it can change the
// bars, and the layout, the flags and the backstage view then work with the restored result.
void CVizoFrameImpl::OnLoadFrame()
{
    if (IsStateSaved() && g_pWorkspace != nullptr)
        g_pWorkspace->LoadState(static_cast<LPCTSTR>(nullptr), this);
    if (!FrameImplAlive(m_pFrame))
        return;
    if (FrameImplAlive(m_pRibbonStatusBar)) {
        // Neither moves nor resizes the frame: SWP_FRAMECHANGED makes the system recalculate the
        // non-client area, which picks up the status bar.
        m_pFrame->SetWindowPos(nullptr, 0, 0, 0, 0,
                               SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    } else if (FrameImplAlive(m_pRibbonBar)) {
        m_pRibbonBar->ForceRecalcLayout();
    }
    // The direction flag is global data, so the frame loaded last sets it for the whole process.
    VIZOGetGlobalData().m_bIsRTL = (m_pFrame->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    if (::GetMenu(m_pFrame->GetSafeHwnd()) != nullptr)
        m_bHasWindowsMenu = TRUE;
    if (FrameImplAlive(m_pRibbonBar) && m_pRibbonBar->m_bOpenBackstageAfterLoad) {
        // The frame is shown and painted first, so the backstage view opens over a visible frame
        // and is then placed to fit it.
        if (!m_pFrame->IsWindowVisible()) {
            m_pFrame->ShowWindow(SW_SHOW);
            m_pFrame->UpdateWindow();
        }
        if (m_pRibbonBar->OpenBackstageView())
            RepositionBackstageView();
    }
}

// The backstage view and the light box are closed in any case; only the saving below depends on
// the frame keeping its state.
void CVizoFrameImpl::OnCloseFrame()
{
    if (FrameImplAlive(m_pBackstageView))
        m_pBackstageView->SendMessage(WM_CLOSE);
    if (CVizoLightBoxDialog* pBox = GetLightBoxPopup()) {
        if (FrameImplAlive(pBox))
            pBox->DestroyWindow();
        // Destroying the box may already have detached it from the frame. The entry is cleared
        // only if it still names this box, and pBox is compared here without being used.
        if (GetLightBoxPopup() == pBox)
            CVizoLightBoxFrames::SetLightBox(m_pFrame, nullptr);
    }
    if (!IsStateSaved() || g_pWorkspace == nullptr)
        return;
    // Full screen is left before anything is stored; otherwise the full-screen layout and size
    // would be saved as the normal ones.
    if (m_FullScreenMgr.IsFullScreen() && FrameImplAlive(m_pFrame))
        m_FullScreenMgr.RestoreState();
    g_pWorkspace->SaveState(static_cast<LPCTSTR>(nullptr), this);
    StoreWindowPlacement();
}

// Placements stay in screen coordinates: the workspace stores the normal
// rectangle as the platform gives it, so nothing is shifted here.
void CVizoFrameImpl::StoreWindowPlacement()
{
    if (!FrameImplAlive(m_pFrame))
        return;
    IVizoFrameImpl::StoreWindowPlacement();
}

// Replaces the creation rectangle with the stored one, fitted to the monitor it lies on. On each
// early return cs stays as the caller filled it. A null hInstance marks a structure not filled in
// for a real creation, such as the zeroed one MFC passes to PreCreateWindow while choosing a
// window class.
void CVizoFrameImpl::RestoreWindowPlacement(CREATESTRUCT& cs)
{
    if (!IsStateSaved() || g_pWorkspace == nullptr || cs.hInstance == nullptr)
        return;
    // Default coordinates (CW_USEDEFAULT) are no rectangle: adding them overflows.
    const bool bDefault = cs.x == CW_USEDEFAULT || cs.y == CW_USEDEFAULT || cs.cx == CW_USEDEFAULT ||
                          cs.cy == CW_USEDEFAULT;
    CRect rectSaved = bDefault ? CRect(0, 0, 0, 0) : CRect(cs.x, cs.y, cs.x + cs.cx, cs.y + cs.cy);
    int nFlags = 0;
    int nShowCmd = SW_SHOWNORMAL;
    if (!g_pWorkspace->LoadWindowPlacement(rectSaved, nFlags, nShowCmd))
        return;
    // Damaged state: an inverted, empty or absurd rectangle is not applied.
    if (!FrameImplIsSaneRect(rectSaved))
        return;
    // Only normal and maximised are restored: a frame closed while minimised comes back at its
    // normal size. The ribbon's own option can still turn that into maximised.
    if (nShowCmd != SW_MAXIMIZE)
        nShowCmd = SW_SHOWNORMAL;
    if (FrameImplAlive(m_pRibbonBar) && m_pRibbonBar->m_bMaximizeFrameOnRestore)
        nShowCmd = SW_MAXIMIZE;

    const CRect rectWork = FrameImplWorkAreaAt(rectSaved.TopLeft());
    // A maximised frame is created across the work area of the monitor holding the saved corner,
    // so it appears on the same screen as before.
    if (nShowCmd == SW_MAXIMIZE) {
        cs.x = rectWork.left;
        cs.y = rectWork.top;
        cs.cx = rectWork.Width();
        cs.cy = rectWork.Height();
    } else {
        CRect rectInter;
        if (!rectInter.IntersectRect(&rectSaved, &rectWork))
            return; // on no monitor: the creation rectangle stays
        // The saved size, at least the smallest a frame can have (else the
        // frame grows out of the work area and the next restore moves it),
        // at most the work area's; moved back inside when the clamp or the
        // intersection would push it out.
        const int cx = std::min(std::max<int>(rectSaved.Width(), ::GetSystemMetrics(SM_CXMINTRACK)), rectWork.Width());
        const int cy = std::min(std::max<int>(rectSaved.Height(), ::GetSystemMetrics(SM_CYMINTRACK)), rectWork.Height());
        // On a work area of 0,0 to 1920,1040, a saved rectangle from 1800,100 to 2600,700 is 800
        // by 600 and starts at x 1800. As 1800 + 800 passes 1920, x becomes 1120, while y stays
        // 100. A left edge of -200 becomes 0 through the intersection, with the width unchanged.
        int x = rectInter.left;
        int y = rectInter.top;
        if (x + cx > rectWork.right)
            x = rectWork.right - cx;
        if (y + cy > rectWork.bottom)
            y = rectWork.bottom - cy;
        cs.x = x;
        cs.y = y;
        cs.cx = cx;
        cs.cy = cy;
    }
    if (CWinApp* pApp = AfxGetApp()) {
        const int nApp = pApp->m_nCmdShow;
        // A start requested as minimised or maximised, for example from a shortcut, wins over the
        // saved state. Any other start value is replaced, so the first ShowWindow uses the
        // restored one.
        const bool bKeep = nApp == SW_SHOWMINIMIZED || nApp == SW_SHOWMAXIMIZED || nApp == SW_MINIMIZE ||
                           nApp == SW_SHOWMINNOACTIVE;
        if (!bKeep)
            pApp->m_nCmdShow = nShowCmd;
    }
}

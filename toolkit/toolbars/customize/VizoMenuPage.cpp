/*
 * Lets the user switch, edit and reset the frame's menus on the live menu bar, and opens context
 * menus as popups for editing. Before the bar is rebuilt from another menu, its current state is
 * saved in g_menuHash under m_hmenuSelected, the menu now shown; m_hmenuCurr is the menu put back
 * when the page goes. OnFrameMenuSelected and OnContextMenuSelected do the switching, and the
 * reset handlers reload the original menus. OnPageDestroy saves what is open, restores the bar and
 * writes the animation and shadow choices to the shared toolbar settings.
 */
#include "VizoMenuPage.h"

#include "VizoCustomizeHelpers.h"
#include "VizoFrameServices.h"
#include "VizoGlobalData.h"
#include "VizoMenuBar.h"
#include "VizoMenuHash.h"
#include "VizoPopupMenu.h"
#include "VizoPopupMenuBar.h"
#include "VizoRegisteredMessages.h"
#include "VizoToolBar.h"
#include "VizoToolbarButton.h"
#include "VizoToolbarCustomize.h"
#include "VizoWinApp.h"
#include "toolkit_resource.h"

#include "AfxWin.h"
#include "DataExchange.h"
#include "DocManager.h"
#include "MessageBox.h"
#include "MultiDocTemplate.h"
#include "Resources.h"

IMPLEMENT_DYNAMIC(CVizoMenuPage, CVizoPropertyPage)

CPoint CVizoMenuPage::s_ptContextMenu(100, 100);

namespace {
// The position is both the combo index and, for the first four, the stored animation type; the
// last entry stands for kDefaultAnimation.
const wchar_t* const kAnimations[] = {L"None", L"Unfold", L"Slide", L"Fade", L"[Default]"};
// Must equal the length of kAnimations: it bounds the fill loop and marks the last entry as the
// default.
constexpr int kAnimationCount = 5;
} // namespace

CVizoMenuPage::CVizoMenuPage(CFrameWnd* pParentFrame, BOOL bAutoSet)
    : CVizoPropertyPage(IDD_VIZO_CUSTOMIZE_MENU), m_bAutoSet(bAutoSet), m_pParentFrame(pParentFrame)
{
    EnableVisualManagerStyle(VIZOGetGlobalData().m_bUseVisualManagerInBuiltInDialogs);
    // Both settings start from the shared values and are written back only in OnPageDestroy.
    m_iMenuAnimationType = CVizoToolBar::m_nMenuAnimationType;
    m_bMenuShadows = CVizoToolbarState::s_bMenuShadows;
}

// The bar is detached only if it still points to this page, so a page registered since then keeps
// its link.
CVizoMenuPage::~CVizoMenuPage()
{
    if (m_pMenuBar != nullptr && m_pMenuBar->GetMenuPage() == this)
        m_pMenuBar->SetMenuPage(nullptr);
}

void CVizoMenuPage::DoDataExchange(CDataExchange* pDX)
{
    CVizoPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_VIZO_CUST_ANIMATION_LABEL, m_wndMenuAnimationsLabel);
    DDX_Control(pDX, IDC_VIZO_CUST_ANIMATION, m_wndMenuAnimations);
    DDX_Control(pDX, IDC_VIZO_CUST_SHADOWS, m_wndMenuShadows);
    DDX_Control(pDX, IDC_VIZO_CUST_CONTEXT_GROUP, m_wndContextFrame);
    DDX_Control(pDX, IDC_VIZO_CUST_CONTEXT_HINT, m_wndContextHint);
    DDX_Control(pDX, IDC_VIZO_CUST_CONTEXT_RESET, m_wndResetMenuButton);
    DDX_Control(pDX, IDC_VIZO_CUST_CONTEXT_LABEL, m_wndContextMenuCaption);
    DDX_Control(pDX, IDC_VIZO_CUST_CONTEXT_MENUS, m_wndContextMenus);
    DDX_Control(pDX, IDC_VIZO_CUST_MENU_ICON, m_wndIcon);
    DDX_Control(pDX, IDC_VIZO_CUST_FRAME_MENUS, m_wndMenuesList);
    DDX_Text(pDX, IDC_VIZO_CUST_MENU_DESCR, m_strMenuDescr);
    // The selected names are read by hand for the reset prompts and the context menu lookup. With
    // no selection a name becomes empty, so none survives from an earlier choice.
    if (pDX->m_bSaveAndValidate) {
        const int iContext = m_wndContextMenus.GetCurSel();
        m_strContextMenuName.Empty();
        if (iContext >= 0)
            m_wndContextMenus.GetLBText(iContext, m_strContextMenuName);
        const int iMenu = m_wndMenuesList.GetCurSel();
        m_strMenuName.Empty();
        if (iMenu >= 0)
            m_wndMenuesList.GetLBText(iMenu, m_strMenuName);
    }
    DDX_CBIndex(pDX, IDC_VIZO_CUST_ANIMATION, m_iMenuAnimationType);
    DDX_Check(pDX, IDC_VIZO_CUST_SHADOWS, m_bMenuShadows);
}

BOOL CVizoMenuPage::OnInitDialog()
{
    // 1. The animation kinds; 999 shows as the last entry.
    if (m_iMenuAnimationType == kDefaultAnimation || m_iMenuAnimationType < 0 ||
        m_iMenuAnimationType >= kAnimationCount - 1)
        m_iMenuAnimationType = kAnimationCount - 1;
    // The chosen index is held across the base initialisation and the refilling of the combo, then
    // put back for the next UpdateData(FALSE) to select.
    const int iAnimation = m_iMenuAnimationType;
    CVizoPropertyPage::OnInitDialog();
    m_wndMenuAnimations.ResetContent();
    for (int i = 0; i < kAnimationCount; ++i)
        m_wndMenuAnimations.AddString(kAnimations[i]);
    m_iMenuAnimationType = iAnimation;

    // 2-3. The frame's menu bar and its menus.
    if (m_pParentFrame != nullptr) {
        CVizoFrameServices& frames = VizoFrameNeighbour::Get();
        if (frames.IsFrameWnd(m_pParentFrame) || frames.IsMDIFrameWnd(m_pParentFrame))
            if (IVizoFrameImpl* pImpl = frames.GetFrameImpl(m_pParentFrame))
                m_pMenuBar = dynamic_cast<CVizoMenuBar*>(pImpl->GetMenuBarWnd());
    }
    if (m_pMenuBar != nullptr) {
        m_pMenuBar->SetMenuPage(this);
        m_hmenuCurr = m_pMenuBar->GetHMenu();
        // Records the bar's state under its current menu before any other menu is shown on it.
        if (m_hmenuCurr != nullptr)
            g_menuHash.SaveMenuBar(m_hmenuCurr, m_pMenuBar);
        int iRemembered = -1;
        if (m_bAutoSet && AfxGetApp() != nullptr && AfxGetApp()->m_pDocManager != nullptr) {
            CDocManager* pManager = AfxGetApp()->m_pDocManager;
            for (POSITION pos = pManager->GetFirstDocTemplatePosition(); pos != nullptr;) {
                auto* pTemplate = dynamic_cast<CMultiDocTemplate*>(pManager->GetNextDocTemplate(pos));
                // Templates without a shared menu have nothing to put on the bar.
                if (pTemplate == nullptr || pTemplate->m_hMenuShared == nullptr)
                    continue;
                // Two templates of one menu resource make one entry.
                BOOL bSeen = FALSE;
                for (int i = 0; i < m_wndMenuesList.GetCount() && !bSeen; ++i) {
                    auto* pOther = reinterpret_cast<CMultiDocTemplate*>(m_wndMenuesList.GetItemDataPtr(i));
                    bSeen = pOther != nullptr && pOther->m_nIDResource == pTemplate->m_nIDResource;
                }
                if (bSeen)
                    continue;
                CString strName;
                pTemplate->GetDocString(strName, CDocTemplate::fileNewName);
                const int iItem = m_wndMenuesList.AddString(strName);
                m_wndMenuesList.SetItemDataPtr(iItem, pTemplate);
                if (pTemplate->m_hMenuShared == m_hmenuCurr)
                    iRemembered = iItem;
            }
        }
        // Null item data marks the default menu, and the handlers test for it to tell this entry
        // from a template.
        const int iDefault = m_wndMenuesList.AddString(VIZOLoadCustomizeString(IDS_VIZO_DEFAULT_MENU));
        m_wndMenuesList.SetItemDataPtr(iDefault, nullptr);
        // No listed template owns the menu on the bar, so it counts as the default one.
        // OnResetFrameMenu later uses the flag to decide whether m_hmenuCurr must follow a reset
        // of the default menu.
        if (iRemembered < 0) {
            m_bIsDefaultMDIMenu = TRUE;
            iRemembered = iDefault;
        }
        // Set before OnFrameMenuSelected, which saves the bar under this handle before rebuilding
        // it.
        m_hmenuSelected = m_hmenuCurr;
        m_wndMenuesList.SetCurSel(iRemembered);
        // The controls must get their values first, because OnFrameMenuSelected begins by reading
        // them back; an animation combo with no selection would turn the member into -1.
        UpdateData(FALSE);
        OnFrameMenuSelected();
    } else {
        m_wndMenuesList.EnableWindow(FALSE);
        if (CWnd* pReset = GetDlgItem(IDC_VIZO_CUST_MENU_RESET))
            pReset->EnableWindow(FALSE);
        m_strMenuDescr = VIZOLoadCustomizeString(IDS_VIZO_CANT_CUSTOMIZE_MENUS);
    }

    // 4. Entry 0: no context menu.
    m_wndContextMenus.AddString(VIZOLoadCustomizeString(IDS_VIZO_NO_CONTEXT_MENU));
    m_wndContextMenus.SetCurSel(0);

    // 5.
    if (g_pContextMenuManager != nullptr) {
        CStringList names;
        g_pContextMenuManager->GetMenuNames(names);
        for (POSITION pos = names.GetHeadPosition(); pos != nullptr;)
            m_wndContextMenus.AddString(names.GetNext(pos));
        // Entry 0 is the placeholder, so with no registered menus the count is 1 and both controls
        // are disabled.
        const BOOL bAny = m_wndContextMenus.GetCount() > 1;
        m_wndContextMenuCaption.EnableWindow(bAny);
        m_wndContextMenus.EnableWindow(bAny);
    } else {
        // Without a context menu manager the whole group has no use and is hidden.
        m_wndContextMenuCaption.ShowWindow(SW_HIDE);
        m_wndContextMenus.ShowWindow(SW_HIDE);
        m_wndContextHint.ShowWindow(SW_HIDE);
        m_wndContextFrame.ShowWindow(SW_HIDE);
        m_wndResetMenuButton.ShowWindow(SW_HIDE);
    }

    // 6.
    auto* pSheet = dynamic_cast<CVizoToolbarCustomize*>(GetParent());
    // Under a parent that is not the customise sheet the flags are 0, which hides both the shadow
    // and the animation controls.
    const UINT uiFlags = pSheet != nullptr ? pSheet->GetFlags() : 0;
    if ((uiFlags & CVizoToolbarCustomize::kMenuShadows) == 0)
        m_wndMenuShadows.ShowWindow(SW_HIDE);
    if ((uiFlags & CVizoToolbarCustomize::kMenuAnimations) == 0) {
        m_wndMenuAnimationsLabel.ShowWindow(SW_HIDE);
        m_wndMenuAnimations.ShowWindow(SW_HIDE);
    }
    UpdateData(FALSE);
    return TRUE;
}

BOOL CVizoMenuPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nId = LOWORD(wParam);
    const UINT nCode = HIWORD(wParam);
    if (nCode == CBN_SELCHANGE && nId == IDC_VIZO_CUST_FRAME_MENUS) {
        OnFrameMenuSelected();
        return TRUE;
    }
    if (nCode == CBN_SELCHANGE && nId == IDC_VIZO_CUST_CONTEXT_MENUS) {
        OnContextMenuSelected();
        return TRUE;
    }
    if (nCode == CBN_SELCHANGE && nId == IDC_VIZO_CUST_ANIMATION) {
        m_iMenuAnimationType = m_wndMenuAnimations.GetCurSel();
        return TRUE;
    }
    if (nCode == BN_CLICKED && nId == IDC_VIZO_CUST_SHADOWS) {
        m_bMenuShadows = m_wndMenuShadows.GetCheck() == BST_CHECKED;
        return TRUE;
    }
    if (nCode == BN_CLICKED && nId == IDC_VIZO_CUST_MENU_RESET) {
        OnResetFrameMenu();
        return TRUE;
    }
    if (nCode == BN_CLICKED && nId == IDC_VIZO_CUST_CONTEXT_RESET) {
        OnResetContextMenu();
        return TRUE;
    }
    return CVizoPropertyPage::OnCommand(wParam, lParam);
}

BOOL CVizoMenuPage::AskYesNo(const CString& strText)
{
    return VIZOCustomizeAskYesNo(this, IsVisualManagerStyle(), strText);
}

// Selects by pointer, so null picks the default menu, while a template left out as a duplicate of
// a listed resource returns FALSE. With bKeepShown FALSE the shown handle is forgotten, so
// OnFrameMenuSelected does not save the bar's present content under it. The bar's present menu
// also becomes the one restored on closing.
BOOL CVizoMenuPage::SelectTemplateMenu(CMultiDocTemplate* pTemplate, BOOL bKeepShown)
{
    for (int i = 0; i < m_wndMenuesList.GetCount(); ++i) {
        if (m_wndMenuesList.GetItemDataPtr(i) != pTemplate)
            continue;
        if (!bKeepShown)
            m_hmenuSelected = nullptr;
        if (m_pMenuBar != nullptr)
            m_hmenuCurr = m_pMenuBar->GetHMenu();
        m_wndMenuesList.SetCurSel(i);
        OnFrameMenuSelected();
        return TRUE;
    }
    return FALSE;
}

// Switches the bar to the chosen menu. The outgoing state must be saved before CreateFromMenu
// replaces the bar's buttons, otherwise the user's edits to that menu would be lost.
void CVizoMenuPage::OnFrameMenuSelected()
{
    // 1.
    UpdateData();
    if (m_pMenuBar == nullptr)
        return;
    // 2.
    if (m_hmenuSelected != nullptr) {
        // An open drop-down belongs to a button of the old menu, so it is closed before the bar is
        // saved and rebuilt.
        if (CVizoToolbarMenuButton* pDropped = m_pMenuBar->GetDroppedDownMenu())
            pDropped->ClosePopupMenu();
        g_menuHash.SaveMenuBar(m_hmenuSelected, m_pMenuBar);
    }
    // 3.
    const int iSel = m_wndMenuesList.GetCurSel();
    if (iSel < 0) {
        m_strMenuDescr.Empty();
        m_wndIcon.SetIcon(nullptr);
        // With no menu selected the handle is cleared, so the next choice skips the save; the bar
        // itself is left as it is.
        m_hmenuSelected = nullptr;
        UpdateData(FALSE);
        return;
    }
    // 4.
    HMENU hMenu = nullptr;
    HICON hIcon = nullptr;
    // Null item data means the default menu, whose icon comes from the main window's class instead
    // of a template resource.
    if (auto* pTemplate = reinterpret_cast<CMultiDocTemplate*>(m_wndMenuesList.GetItemDataPtr(iSel))) {
        pTemplate->GetDocString(m_strMenuDescr, CDocTemplate::regFileTypeName);
        if (AfxGetApp() != nullptr)
            hIcon = AfxGetApp()->LoadIcon(pTemplate->m_nIDResource);
        if (hIcon == nullptr)
            hIcon = ::LoadIconW(nullptr, IDI_APPLICATION);
        hMenu = pTemplate->m_hMenuShared;
    } else {
        m_strMenuDescr = VIZOLoadCustomizeString(IDS_VIZO_DEFAULT_MENU_DESCR);
        if (CWnd* pMain = AfxGetMainWnd())
            hIcon = reinterpret_cast<HICON>(::GetClassLongPtrW(pMain->GetSafeHwnd(), GCLP_HICON));
        hMenu = m_pMenuBar->GetDefaultMenu();
    }
    // 5.
    m_pMenuBar->CreateFromMenu(hMenu, FALSE, FALSE);
    m_wndIcon.SetIcon(hIcon);
    // Updated only after the rebuild, so from here on the bar's state is saved under the new
    // handle.
    m_hmenuSelected = hMenu;
    UpdateData(FALSE);
}

// Replaces the selected menu with a fresh copy from the resources. A declined prompt or a failed
// load returns before anything is changed; afterwards the new handle has to reach every holder of
// the old one before that is destroyed.
void CVizoMenuPage::OnResetFrameMenu()
{
    // Brings m_strMenuName up to date for the prompt.
    UpdateData();
    const int iSel = m_wndMenuesList.GetCurSel();
    if (m_pMenuBar == nullptr || iSel < 0)
        return;
    CString strPrompt;
    strPrompt.Format(VIZOLoadCustomizeString(IDS_VIZO_RESET_MENU_PROMPT), static_cast<LPCTSTR>(m_strMenuName));
    if (!AskYesNo(strPrompt))
        return;
    HMENU hOld = m_hmenuSelected;
    HMENU hNew = nullptr;
    CWnd* pFrame = m_pParentFrame;
    if (auto* pTemplate = reinterpret_cast<CMultiDocTemplate*>(m_wndMenuesList.GetItemDataPtr(iSel))) {
        hNew = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(pTemplate->m_nIDResource));
        if (hNew == nullptr)
            return;
        // The template gets the new handle first, so it does not keep one that is destroyed below.
        pTemplate->m_hMenuShared = hNew;
        m_pMenuBar->CreateFromMenu(hNew, FALSE, FALSE);
        // The frame may adjust the reset menu; a nonzero answer means the bar has to be laid out
        // again.
        if (pFrame != nullptr && pFrame->SendMessage(VIZOMSG_VIZOTOOLBAR_RESETMENU, pTemplate->m_nIDResource) != 0)
            m_pMenuBar->AdjustBarLayout();
        // Saved after the frame's handler, so its changes are part of the stored state.
        g_menuHash.SaveMenuBar(hNew, m_pMenuBar);
        // If the replaced menu was also the one to restore on closing, that handle must follow, or
        // OnPageDestroy would rebuild the bar from a destroyed menu.
        if (hOld == m_hmenuCurr)
            m_hmenuCurr = hNew;
    } else {
        // The default menu is reloaded by the resource ID the bar remembers; an ID of 0 leaves
        // nothing to load, so the reset stops.
        const UINT uiResId = m_pMenuBar->GetDefaultMenuResId();
        if (uiResId == 0)
            return;
        hNew = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(uiResId));
        if (hNew == nullptr)
            return;
        m_pMenuBar->CreateFromMenu(hNew, TRUE, FALSE);
        if (pFrame != nullptr && pFrame->SendMessage(VIZOMSG_VIZOTOOLBAR_RESETMENU, uiResId) != 0)
            m_pMenuBar->AdjustBarLayout();
        CVizoFrameServices& frames = VizoFrameNeighbour::Get();
        // The frame keeps its own default menu handle and must learn the new one before the old is
        // destroyed.
        if (IVizoFrameImpl* pImpl = m_pParentFrame != nullptr ? frames.GetFrameImpl(m_pParentFrame) : nullptr)
            pImpl->SetDefaultMenu(hNew);
        g_menuHash.SaveMenuBar(hNew, m_pMenuBar);
        if (m_bIsDefaultMDIMenu)
            m_hmenuCurr = hNew;
    }
    m_hmenuSelected = hNew;
    // By now the template or frame, the bar and this page hold the new handle. The stored state
    // goes before the menu, so no entry remains under a dead handle that could later be reused.
    if (hOld != nullptr && hOld != hNew) {
        g_menuHash.RemoveMenuBar(hOld);
        ::DestroyMenu(hOld);
    }
    m_pMenuBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

// Needs the popup's window to be alive, so callers run it before sending WM_CLOSE. The position is
// static, so the next context menu opens where the user left this one, even on a new page.
void CVizoMenuPage::SaveContextMenuState()
{
    if (m_pContextMenu == nullptr || !::IsWindow(m_pContextMenu->GetSafeHwnd()))
        return;
    CRect rect;
    m_pContextMenu->GetWindowRect(&rect);
    s_ptContextMenu = rect.TopLeft();
    g_menuHash.SaveMenuBar(m_pContextMenu->GetHMenu(), m_pContextMenu->GetMenuBar());
}

// Puts the page back to no context menu. The page clears m_pContextMenu before closing a popup
// itself, so a call arriving during that close returns at once.
void CVizoMenuPage::OnContextMenuClosed()
{
    if (m_pContextMenu == nullptr)
        return;
    SaveContextMenuState();
    m_pContextMenu = nullptr;
    // The page's controls may already be gone when the popup closes, hence the window checks.
    if (::IsWindow(m_wndContextMenus.GetSafeHwnd()))
        m_wndContextMenus.SetCurSel(0);
    if (::IsWindow(m_wndResetMenuButton.GetSafeHwnd()))
        m_wndResetMenuButton.EnableWindow(FALSE);
    m_uiContextMenuResId = 0;
}

void CVizoMenuPage::OnContextMenuSelected()
{
    // 1.
    m_wndResetMenuButton.EnableWindow(FALSE);
    if (g_pContextMenuManager == nullptr)
        return;
    // 2.
    m_uiContextMenuResId = 0;
    // The order matters: save while the window exists, clear the pointer, then close. With the
    // pointer still set, OnContextMenuClosed could reset the combo to entry 0 and lose the user's
    // new choice.
    if (CVizoPopupMenu* pOld = m_pContextMenu) {
        SaveContextMenuState();
        m_pContextMenu = nullptr;
        pOld->SendMessage(WM_CLOSE);
    }
    // 3.
    if (m_wndContextMenus.GetCurSel() <= 0)
        return;
    UpdateData();
    // 4.
    UINT uiResId = 0;
    HMENU hMenu = g_pContextMenuManager->GetMenuByName(m_strContextMenuName, &uiResId);
    if (hMenu == nullptr) {
        ::MessageBeep(static_cast<UINT>(-1));
        return;
    }
    // A popup menu resource wraps its items in a top-level entry, so the items to show are in the
    // first submenu.
    HMENU hSub = ::GetSubMenu(hMenu, 0);
    if (hSub == nullptr)
        return;
    // Kept for OnResetContextMenu, which sends it to the frame to say which menu was reset.
    m_uiContextMenuResId = uiResId;
    // 5.
    auto* pPopup = new CVizoPopupMenu(this, m_strContextMenuName);
    // The menu handle comes from the context menu manager and is fetched again by name later, so
    // the popup must not destroy it on closing.
    pPopup->m_bDestroyMenu = FALSE;
    CWnd* pTop = GetTopLevelFrame();
    if (!pPopup->Create(pTop != nullptr ? pTop : GetParent(), s_ptContextMenu.x, s_ptContextMenu.y, hSub)) {
        ::MessageBoxW(GetSafeHwnd(), L"Can't create context menu!", nullptr, MB_OK);
        return;
    }
    // Set only once the popup exists; every earlier return leaves the pointer null and the Reset
    // button disabled.
    m_pContextMenu = pPopup;
    m_wndResetMenuButton.EnableWindow(TRUE);
}

// Resets the menu that is open, so it does nothing without a popup. The original items are put
// into the popup first, then the frame may change them, and only then is the popup reopened.
void CVizoMenuPage::OnResetContextMenu()
{
    if (g_pContextMenuManager == nullptr || m_pContextMenu == nullptr)
        return;
    UpdateData();
    CString strPrompt;
    strPrompt.Format(VIZOLoadCustomizeString(IDS_VIZO_RESET_MENU_PROMPT), static_cast<LPCTSTR>(m_strContextMenuName));
    if (!AskYesNo(strPrompt))
        return;
    HMENU hMenu = g_pContextMenuManager->GetMenuByName(m_strContextMenuName);
    if (hMenu == nullptr) {
        ::MessageBeep(static_cast<UINT>(-1));
        return;
    }
    m_pContextMenu->GetMenuBar()->ImportFromMenu(::GetSubMenu(hMenu, 0));
    // Must precede the reopening, which sets m_uiContextMenuResId to 0 and destroys the popup
    // passed here.
    if (m_pParentFrame != nullptr)
        m_pParentFrame->SendMessage(VIZOMSG_VIZOTOOLBAR_RESETCONTEXTMENU, m_uiContextMenuResId,
                                    reinterpret_cast<LPARAM>(m_pContextMenu));
    // Saves the reset content, closes the popup and opens a new one from the same selection.
    OnContextMenuSelected();
    // The pointer now refers to the new popup, or is null if it could not be opened.
    if (m_pContextMenu != nullptr) {
        m_pContextMenu->RecalcLayout();
        m_pContextMenu->GetMenuBar()->Invalidate();
    }
}

// Commits the page's choices and undoes its temporary hold on the menu bar. The last combo entry,
// index 4, is stored as kDefaultAnimation, while index 2 is stored as 2.
void CVizoMenuPage::OnPageDestroy()
{
    // 1.
    // The animation and shadows were taken as the user changed them: the
    // controls may already be reset while the sheet goes.
    CVizoToolBar::m_nMenuAnimationType =
        m_iMenuAnimationType == kAnimationCount - 1 ? kDefaultAnimation : m_iMenuAnimationType;
    // 2.
    if (m_pMenuBar != nullptr) {
        m_pMenuBar->SetMenuPage(nullptr);
        // Edits to the menu now shown are saved before the bar goes back to the one it is meant to
        // keep.
        if (m_hmenuSelected != nullptr) {
            if (CVizoToolbarMenuButton* pDropped = m_pMenuBar->GetDroppedDownMenu())
                pDropped->ClosePopupMenu();
            g_menuHash.SaveMenuBar(m_hmenuSelected, m_pMenuBar);
        }
        // The bar's window may already be gone when the frame is closing, so it is rebuilt only if
        // it still exists.
        if (m_hmenuCurr != nullptr && ::IsWindow(m_pMenuBar->GetSafeHwnd()))
            m_pMenuBar->CreateFromMenu(m_hmenuCurr, FALSE, FALSE);
    }
    // 3.
    if (CVizoPopupMenu* pPopup = m_pContextMenu) {
        // Ends any mouse capture or drag in the popup's bar before its state is saved.
        pPopup->GetMenuBar()->SendMessage(WM_CANCELMODE);
        SaveContextMenuState();
        // Cleared before the close, as in OnContextMenuSelected, so that OnContextMenuClosed
        // leaves the disappearing controls alone.
        m_pContextMenu = nullptr;
        pPopup->SendMessage(WM_CLOSE);
    }
    // 4.
    CVizoToolbarState::s_bMenuShadows = m_bMenuShadows;
}

LRESULT CVizoMenuPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Runs before the base class sees the message: a window gets WM_DESTROY before its children
    // are destroyed, so the page's controls still exist here.
    if (message == WM_DESTROY)
        OnPageDestroy();
    return CVizoPropertyPage::WindowProc(message, wParam, lParam);
}

/*
 * Opens, fills, drives and closes popup menus: topmost windows that take no activation and hold a
 * bar of buttons. Create makes the window, and inside that call OnCreate makes the bar and
 * InitMenuBar fills it, makes the popup the active one and lays it out. Popups form a chain
 * through their parent button or ribbon element, m_pParentPopup and m_pChildPopup, while
 * g_pOpenPopupMenu names the popup that receives the keys. Closing hands that role back to the
 * parent, and PostNcDestroy deletes a popup that Create opened. Animation kind, show-all state and
 * hooks are shared by the whole class.
 */
#include "VizoPopupMenu.h"

#include "VizoMenuPage.h"

#include "VizoCmdUsageCount.h"
#include "VizoCommandManager.h"
#include "VizoCustomizeServices.h"
#include "VizoDialog.h"
#include "VizoGlobalData.h"
#include "VizoMenuHash.h"
#include "VizoShowAllButton.h"
#include "VizoToolbarButton.h"
#include "VizoToolbarMenuButton.h"
#include "VizoToolbarServices.h"
#include "VizoToolTipCtrl.h"
#include "VizoUserTool.h"
#include "VizoUserToolsManager.h"
#include "VizoVisualManager.h"
#include "VizoWinApp.h"

#include "DC.h"
#include "toolkit_resource.h"
#include "FileApi.h"
#include "Kernel.h"
#include "WinKeys.h"

#include <algorithm>
#include <set>
#include <vector>

IMPLEMENT_DYNCREATE(CVizoPopupMenu, CMiniFrameWnd)

BOOL CVizoPopupMenu::s_bAllowDestroyMenu = TRUE;
// Set by ShowAllCommands and read by InitMenuBar, which then imports the rarely used items too. It
// survives the closing of sub-menus and is cleared when a popup without a parent button is
// destroyed.
BOOL CVizoPopupMenu::s_bShowAllItemsNow = FALSE;
// One slot for the whole class: ShowAllCommandsWhileOpen fills it and OnDestroy of the same popup
// writes it back to the toolbar setting.
BOOL CVizoPopupMenu::s_bSavedRecentlyUsedMenus = FALSE;
// Gives new popups a right-to-left layout whatever their parent's layout is. Unlike a
// right-to-left parent, it does not switch the animation off.
BOOL CVizoPopupMenu::s_bNewPopupsRTL = FALSE;
std::uint64_t CVizoPopupMenu::s_nAnimationClock = 0;
UINT CVizoPopupMenu::s_nAnimationSpeed = 15;
// Calls into the frame and ribbon code go through these two tables. Entries may be null, so each
// use tests its pointer first and has a fallback or does nothing.
CVizoPopupMenu::FrameHooks CVizoPopupMenu::s_frameHooks;
CVizoPopupMenu::RibbonHooks CVizoPopupMenu::s_ribbonHooks;

namespace {

// Window style of the popup, and with the caption a Menu-page popup has.
constexpr DWORD kPopupStyle = WS_POPUP;
// Create picks this style when the popup was built for a menu page.
constexpr DWORD kPopupPageStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
// System commands are posted as WM_SYSCOMMAND.
constexpr UINT kPopupFirstSysCommand = 0xF000;
// Inclusive upper end for SendCommand: 0xF060 (SC_CLOSE) is posted as WM_SYSCOMMAND, while 0xF1F0
// is posted as WM_COMMAND again.
constexpr UINT kPopupLastSysCommand = 0xF1EF;
// The framework's first recent-file command.
constexpr UINT kPopupFirstRecentFile = 0xE110;
// Accessibility answers for the popup itself.
constexpr long kPopupRoleMenuPopup = 11;
// STATE_SYSTEM_FOCUSED (0x4) together with STATE_SYSTEM_FOCUSABLE (0x100000).
constexpr long kPopupStateFocusedFocusable = 0x100004;

// The permanent map must lead from the handle back to this very object, which rules out a handle
// that now belongs to another window. The object's memory must still exist, because its handle is
// read first; pointers to deleted popups have to be cleared by their owners.
BOOL PopupIsLive(const CWnd* pWnd)
{
    return pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && ::IsWindow(pWnd->GetSafeHwnd()) &&
           CWnd::FromHandlePermanent(pWnd->GetSafeHwnd()) == pWnd;
}

BOOL PopupBarIsLive(CVizoPopupMenuBar* pBar)
{
    return pBar != nullptr && pBar->GetSafeHwnd() != nullptr;
}

// The popup bar that holds a button, when it is one.
CVizoPopupMenuBar* PopupBarOfButton(const CVizoToolbarButton* pButton)
{
    // Null as well for a button that sits on an ordinary toolbar or has no parent popup bar.
    return pButton != nullptr ? DYNAMIC_DOWNCAST(CVizoPopupMenuBar, pButton->GetParentWnd()) : nullptr;
}

} // namespace

// ---------------------------------------------------------------- construction

CVizoPopupMenu::CVizoPopupMenu()
{
    InitCommon();
}

// The page changes two things later: Create uses the captioned style, and OnDestroy tells the page
// that its menu has closed. A null title becomes an empty caption.
CVizoPopupMenu::CVizoPopupMenu(CVizoMenuPage* pMenuPage, LPCTSTR lpszTitle)
    : m_pMenuPage(pMenuPage), m_strCaption(lpszTitle != nullptr ? lpszTitle : L"")
{
    InitCommon();
}

// Settles the animation, shadow and unfold settings before any window exists. SetAnimationType
// changes the class-wide kind, so a choice made here also holds for popups opened later.
void CVizoPopupMenu::InitCommon()
{
    const CVizoGlobalData& data = VIZOGetGlobalData();
    // A remote session never animates, for as long as the program runs.
    if (data.m_bIsRemoteSession)
        SetAnimationType(PopupAnimationNone);
    // Fading needs more colours than a palette screen has.
    if (GetAnimationType() == PopupAnimationFade && data.m_nBitsPerPixel <= 8) {
        SetAnimationType(PopupAnimationNone);
        m_bAnimationDone = TRUE;
    }
    // With nothing to animate the popup counts as finished from the start; CreateMenuBar, WM_PAINT
    // and the timer all go by this flag.
    m_bAnimationDone = m_bAnimationDone || GetAnimationType() == PopupAnimationNone;
    CVizoVisualManager* pManager = CVizoVisualManager::GetActive();
    // The depth is read once, here: switching menu shadows on or off later does not change a popup
    // that already exists. No shadow is wanted while customising or on a palette screen.
    if (AreMenuShadowsOn() && !CVizoToolbarState::IsCustomizing() && data.m_nBitsPerPixel > 8 && pManager != nullptr)
        m_nShadowDepth = pManager->GetMenuShadowDepth();
    // The stored kind decides (a stored system kind does not count, whatever
    // it resolves to): a shadow window waits for an unfold or a slide.
    const int nStored = GetAnimationType(TRUE);
    m_bShowShadowWndAfterAnimation = nStored == PopupAnimationUnfold || nStored == PopupAnimationSlide;
    m_bUnfoldFromLeft = TRUE;
    m_bUnfoldFromTop = TRUE;
}

CVizoPopupMenu::~CVizoPopupMenu()
{
    if (g_pOpenPopupMenu == this)
        SetActivePopupMenu(nullptr);
    // The menu handle is destroyed when both this popup's flag and the class-wide switch allow it;
    // IsMenu skips a handle that somebody has destroyed already.
    if (m_hMenu != nullptr && m_bDestroyMenu && s_bAllowDestroyMenu && ::IsMenu(m_hMenu))
        ::DestroyMenu(m_hMenu);
    m_hMenu = nullptr;
    if (m_hAttachedWnd != nullptr && ::IsWindow(m_hAttachedWnd))
        ::SendMessageW(m_hAttachedWnd, WM_CLOSE, 0, 0);
    ReleaseAnimationBitmaps();
}

void CVizoPopupMenu::ReleaseAnimationBitmaps()
{
    // Clears each handle after deleting it, so a second call finds nulls and does nothing. The bit
    // pointers are cleared in the same call, because they must not be used once their bitmaps are
    // gone.
    for (HBITMAP* p : {&m_hBmpBackground, &m_hBmpMenu, &m_hBmpBlend}) {
        if (*p != nullptr)
            ::DeleteObject(*p);
        *p = nullptr;
    }
    m_pBitsBackground = m_pBitsMenu = m_pBitsBlend = nullptr;
}

// ---------------------------------------------------------------- class-wide settings

void CVizoPopupMenu::SetAnimationType(int nType)
{
    // The kind is kept on CVizoToolBar, one value for the process. Code that changes it for a
    // moment, as the right-arrow key does, must put the stored value back.
    CVizoToolBar::m_nMenuAnimationType = nType;
}

// With bNoSystem the stored value comes back as it is, which is what saving and restoring needs.
// Otherwise the system kind is resolved: menu animation off gives none, on with fading gives fade,
// on without fading gives slide.
int CVizoPopupMenu::GetAnimationType(BOOL bNoSystem)
{
    const int nType = CVizoToolBar::m_nMenuAnimationType;
    if (nType != PopupAnimationSystem || bNoSystem)
        return nType;
    const CVizoGlobalData& data = VIZOGetGlobalData();
    if (!data.m_bMenuAnimation)
        return PopupAnimationNone;
    return data.m_bMenuFadeEffect ? PopupAnimationFade : PopupAnimationSlide;
}

void CVizoPopupMenu::SetAnimationSpeed(UINT nMs)
{
    // Zero is ignored and the previous speed stays.
    if (nMs > 0)
        s_nAnimationSpeed = nMs;
}

void CVizoPopupMenu::SetForceShadow(BOOL bForce)
{
    CVizoToolbarState::s_bMenuShadows = bForce;
}

BOOL CVizoPopupMenu::AreMenuShadowsOn()
{
    return CVizoToolbarState::s_bMenuShadows;
}

// ---------------------------------------------------------------- the active popup

void CVizoPopupMenu::SetActivePopupMenu(CVizoPopupMenu* pPopup)
{
    // A plain pointer without ownership. Whatever destroys a popup must move or clear it, which
    // OnDestroy, PostNcDestroy and the destructor do.
    g_pOpenPopupMenu = pPopup;
}

// Null when no popup is active, when its window is no longer alive, or when the active window is
// of another class.
CVizoPopupMenu* CVizoPopupMenu::GetSafeActivePopupMenu()
{
    CWnd* pOpen = g_pOpenPopupMenu;
    if (!PopupIsLive(pOpen))
        return nullptr;
    return DYNAMIC_DOWNCAST(CVizoPopupMenu, pOpen);
}

// Popups do not take the focus, so a key press normally arrives for some other window. TRUE means
// it should be redirected; a press already aimed at the popup or a child of it is left alone, as
// are popups that leave the keys to the focus or whose owner's edit has it.
BOOL CVizoPopupMenu::IsKeyForActivePopup(const MSG* pMsg)
{
    if (pMsg == nullptr || pMsg->message != WM_KEYDOWN)
        return FALSE;
    const CVizoPopupMenu* pActive = GetSafeActivePopupMenu();
    if (pActive == nullptr || pActive->LeavesKeysToFocus() || pActive->IsOwnerEditFocused())
        return FALSE;
    const HWND hPopup = pActive->GetSafeHwnd();
    return pMsg->hwnd != hPopup && !::IsChild(hPopup, pMsg->hwnd);
}

BOOL CVizoPopupMenu::ActivatePopupMenu(CWnd* pTopFrame, CVizoPopupMenu* pPopup)
{
    // The host dialog is told before the frame is asked, so it already knows the popup when the
    // frame's hook runs.
    if (pPopup != nullptr)
        NotifyHostDialog(pPopup, TRUE);
    if (pTopFrame != nullptr) {
        BOOL bShown = TRUE;
        if (s_frameHooks.pfnShowPopupMenu != nullptr)
            bShown = s_frameHooks.pfnShowPopupMenu(pTopFrame, pPopup);
        if (!bShown) {
            // A popup still being created fails its creation instead.
            if (pPopup != nullptr && !pPopup->m_bClosing && !pPopup->m_bInCreate)
                pPopup->CloseMenu(FALSE);
            // During creation this result travels through InitMenuBar and OnCreate, which returns
            // -1, and makes Create fail.
            return FALSE;
        }
    }
    // The shown popup has the input, also where no toolkit frame says so
    // (dialogs, plain frames): keys and outside clicks still find it.
    if (pPopup == nullptr) {
        SetActivePopupMenu(nullptr);
        return TRUE;
    }
    if (g_pOpenPopupMenu != pPopup)
        SetActivePopupMenu(pPopup);
    // A personalised menu offers its hidden items behind one show-all item.
    CVizoPopupMenuBar* pBar = pPopup->GetMenuBar();
    // A popup without a parent button, such as a context menu, gets no show-all item.
    if (pPopup->m_pParentButton != nullptr && pBar != nullptr && !pPopup->AllCommandsShown()) {
        const int n = pBar->GetCount();
        CVizoToolbarButton* pLast = n > 0 ? pBar->GetButton(n - 1) : nullptr;
        // The same popup is activated again when a sub-menu closes back to it; testing the last
        // button keeps a second show-all item from being added.
        if (pLast == nullptr || !pLast->IsKindOf(RUNTIME_CLASS(CVizoShowAllButton)))
            pBar->InsertButton(new CVizoShowAllButton);
    }
    if (pPopup->m_bTrackMode)
        SetActivePopupMenu(pPopup);
    return TRUE;
}

CVizoPopupMenu* CVizoPopupMenu::FindPopupWithAttachedWindow()
{
    // Without an open mini toolbar there is no attached window to look for, and the chain is not
    // walked.
    if (s_ribbonHooks.pfnGetMiniToolbarCount == nullptr || s_ribbonHooks.pfnGetMiniToolbarCount() <= 0)
        return nullptr;
    // The chain is as long as the menus nest; a cycle would be a broken chain.
    std::set<const CVizoPopupMenu*> seen;
    // Walks from the active popup towards the root. The insert fails on a popup met before, which
    // ends the loop even on a circular chain.
    for (CVizoPopupMenu* p = GetSafeActivePopupMenu(); p != nullptr && seen.insert(p).second;
         p = p->GetParentPopupMenu()) {
        if (!PopupIsLive(p))
            break;
        if (p->m_hAttachedWnd != nullptr)
            return p;
    }
    return nullptr;
}

// The host is the popup's message window while that is alive, otherwise the main window. Returns
// FALSE, with nothing told, when the host is no CVizoDialog.
BOOL CVizoPopupMenu::NotifyHostDialog(CVizoPopupMenu* pPopup, BOOL bOpen)
{
    if (pPopup == nullptr)
        return FALSE;
    // A closing popup counts while it is still the active one, so this must be called before
    // g_pOpenPopupMenu is changed.
    if (!bOpen && g_pOpenPopupMenu != pPopup)
        return FALSE;
    CWnd* pHost = PopupIsLive(pPopup->m_pMessageWnd) ? pPopup->m_pMessageWnd : AfxGetMainWnd();
    auto* pDialog = pHost != nullptr ? DYNAMIC_DOWNCAST(CVizoDialog, pHost) : nullptr;
    if (pDialog == nullptr)
        return FALSE;
    pDialog->SetActiveMenu(bOpen ? pPopup : nullptr);
    return TRUE;
}

// A self-check that changes nothing. TRUE without an active popup; otherwise the first broken rule
// is written to pFault, which may be null and is left untouched on success.
BOOL CVizoPopupMenu::CheckInvariants(CString* pFault)
{
    auto fail = [pFault](LPCWSTR lpszWhat) {
        if (pFault != nullptr)
            *pFault = lpszWhat;
        return FALSE;
    };
    CWnd* pOpen = g_pOpenPopupMenu;
    if (pOpen == nullptr)
        return TRUE;
    if (!PopupIsLive(pOpen))
        return fail(L"the active popup has no live window");
    auto* pActive = DYNAMIC_DOWNCAST(CVizoPopupMenu, pOpen);
    if (pActive == nullptr)
        return fail(L"the active popup is no popup menu");
    std::set<const CVizoPopupMenu*> seen;
    for (CVizoPopupMenu* p = pActive; p != nullptr; p = p->GetParentPopupMenu()) {
        if (!seen.insert(p).second)
            return fail(L"the parent chain has a cycle");
        if (!PopupIsLive(p))
            return fail(L"a popup of the chain has no live window");
        // A popup that is closing is exempt, since its button may have been released before the
        // window goes.
        if (p->m_pParentButton != nullptr && !p->m_bClosing && !p->m_pParentButton->IsDroppedDown())
            return fail(L"an open popup's parent button is not dropped down");
    }
    return TRUE;
}

// ---------------------------------------------------------------- queries

CWnd* CVizoPopupMenu::GetTopFrame() const
{
    // An in-place frame takes precedence over the popup's own chain of owners.
    if (s_frameHooks.pfnGetInPlaceFrame != nullptr)
        if (CWnd* pInPlace = s_frameHooks.pfnGetInPlaceFrame())
            return pInPlace;
    // Every popup of the chain is a frame too: the walk starts at the
    // root popup's owner, or a sub-menu would find its parent popup and
    // have that frame disable every item without a handler.
    const CVizoPopupMenu* pRoot = this;
    while (pRoot->m_pParentPopup != nullptr && pRoot->m_pParentPopup->GetSafeHwnd() != nullptr)
        pRoot = pRoot->m_pParentPopup;
    // Null for a root popup without a window, or when no frame lies above the chain; callers have
    // to test the result.
    CFrameWnd* pFrame = pRoot->GetSafeHwnd() != nullptr ? pRoot->GetParentFrame() : nullptr;
    while (pFrame != nullptr && pFrame->IsKindOf(RUNTIME_CLASS(CVizoPopupMenu)))
        pFrame = pFrame->GetParentFrame();
    return pFrame != nullptr ? pFrame->GetTopLevelFrame() : nullptr;
}

BOOL CVizoPopupMenu::IsProcessingCommand() const
{
    CVizoPopupMenuBar* pBar = const_cast<CVizoPopupMenu*>(this)->GetMenuBar();
    return pBar != nullptr && pBar->IsProcessingCommand();
}

BOOL CVizoPopupMenu::IsIdle() const
{
    return m_bAnimationDone;
}

// Gives the window the popup drops from and, in rectParentBtn, the anchor's rectangle in it. A
// popup with neither a button nor a ribbon element gets null and an empty rectangle, as does a
// button whose window is gone.
CWnd* CVizoPopupMenu::GetParentArea(CRect& rectParentBtn)
{
    rectParentBtn.SetRectEmpty();
    if (m_pParentButton != nullptr) {
        CWnd* pWnd = m_pParentButton->GetParentWnd();
        if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
            return nullptr;
        rectParentBtn = m_pParentButton->m_rect;
        return pWnd;
    }
    if (m_pParentRibbonElement != nullptr && s_ribbonHooks.pfnGetElementArea != nullptr)
        return s_ribbonHooks.pfnGetElementArea(m_pParentRibbonElement, rectParentBtn);
    return nullptr;
}

int CVizoPopupMenu::GetMenuRowHeight() const
{
    CVizoPopupMenuBar* pBar = const_cast<CVizoPopupMenu*>(this)->GetMenuBar();
    if (pBar == nullptr)
        return 0;
    // In a grid the rows are as high as the cells, so the button size is used instead of the menu
    // row height.
    return pBar->IsCellGrid() ? pBar->m_sizeButton.cy : pBar->GetRowHeight();
}

BOOL CVizoPopupMenu::IsDropDownListMode() const
{
    CVizoPopupMenuBar* pBar = const_cast<CVizoPopupMenu*>(this)->GetMenuBar();
    return pBar != nullptr && pBar->m_pListScrollBar != nullptr;
}

void CVizoPopupMenu::SaveToParentButton()
{
    // Only customising changes a menu's items.
    if (!CVizoToolbarState::IsCustomizing() || m_pParentButton == nullptr || m_pParentButton->IsMenuPaletteMode())
        return;
    if (CVizoPopupMenu* pParent = GetParentPopupMenu(); pParent != nullptr && pParent != this)
        pParent->SaveToParentButton();
}

// One pixel is assumed when no visual manager is active.
int CVizoPopupMenu::GetBorderSize() const
{
    CVizoVisualManager* pManager = CVizoVisualManager::GetActive();
    return pManager != nullptr ? pManager->GetPopupMenuBorderSize() : 1;
}

// A popup without a bar counts as complete, so no show-all item is offered for it.
BOOL CVizoPopupMenu::AllCommandsShown() const
{
    CVizoPopupMenuBar* pBar = const_cast<CVizoPopupMenu*>(this)->GetMenuBar();
    return pBar == nullptr || pBar->AreAllCommandsShown();
}

// ---------------------------------------------------------------- filling

BOOL CVizoPopupMenu::InitMenuBar()
{
    CVizoPopupMenuBar* pBar = GetMenuBar();
    // Without a menu handle the bar keeps the buttons it has, and the steps from the expansion
    // onwards still run.
    if (m_hMenu != nullptr && PopupBarIsLive(pBar)) {
        // 1. A customised copy of a context menu, else the menu's items.
        BOOL bLoaded = FALSE;
        // A sub-menu skips the lookup, because a stored copy is used here for popups without a
        // parent button.
        if (m_pParentButton == nullptr)
            bLoaded = g_menuHash.LoadMenuBar(m_hMenu, pBar);
        if (!bLoaded) {
            // Items are held back when four things agree: no show-all request, personalised menus
            // switched on, enough usage counted, and a parent button that hides rare items.
            BOOL bShowAll = TRUE;
            if (!s_bShowAllItemsNow && CVizoToolBar::m_bRecentlyUsedMenus && CCmdUsageCount::Instance().HasMinimumUses())
                bShowAll = !HidesRarelyUsedItems();
            if (!pBar->ImportFromMenu(m_hMenu, bShowAll))
                return FALSE;
        }
    }
    // While customising, the placeholder items stay in the bar unexpanded.
    if (PopupBarIsLive(pBar) && !CVizoToolbarState::IsCustomizing()) {
        ExpandRecentFiles(pBar);
        ExpandUserTools(pBar);
    }
    UpdateItemsState();
    if (!ActivatePopupMenu(GetTopFrame(), this))
        return FALSE;
    // Comes last because the size depends on the final buttons: the expansions add and remove
    // items, and ActivatePopupMenu may append the show-all item.
    RecalcLayout(TRUE);
    return TRUE;
}

void CVizoPopupMenu::ExpandRecentFiles(CVizoPopupMenuBar* pBar)
{
    int iRecent = -1;
    int iButton = 0;
    // Finds the first item that has both the command and the placeholder's text. A menu whose
    // first recent-file entry already shows a real name is therefore not expanded again.
    for (POSITION pos = pBar->GetAllButtons().GetHeadPosition(); pos != nullptr && iRecent < 0; ++iButton)
        if (auto* p = static_cast<CVizoToolbarButton*>(pBar->GetAllButtons().GetNext(pos));
            p != nullptr && p->m_nID == kPopupFirstRecentFile && p->m_strText == L"Recent File")
            iRecent = iButton;
    if (iRecent < 0)
        return;
    // The current folder, however long, followed by a backslash.
    CString strCurDir;
    // The first call, with no buffer, returns the length needed. If either call fails, the folder
    // is just the backslash added below.
    if (const DWORD n = ::GetCurrentDirectoryW(0, nullptr); n > 0) {
        std::vector<wchar_t> buffer(n + 1);
        if (::GetCurrentDirectoryW(static_cast<DWORD>(buffer.size()), buffer.data()) > 0)
            strCurDir = buffer.data();
    }
    strCurDir += L'\\';
    // The files go in after the item, which then leaves: the bar never sees
    // its separators side by side unless no file was shown, and then the
    // second of them goes with the item.
    int nShown = 0;
    const int nFiles = VIZOGetRecentFilesCount();
    for (int i = 0; i < nFiles; ++i) {
        CString strName;
        if (!VIZOGetRecentFileDisplayName(strName, i, strCurDir, strCurDir.GetLength(), TRUE))
            continue;
        // The name shows as it is: no mnemonic, no shortcut column.
        strName.Replace(L"&", L"&&");
        // A tab would start the shortcut column, so it becomes a blank. The line above doubles
        // ampersands: "R&D.txt" is stored as "R&&D.txt" and shows a single one.
        strName.Replace(L'\t', L' ');
        CString strText;
        strText.Format(L"&%d %s", ++nShown, strName.GetString());
        // The command follows the file's index in the list, the label counts the files shown. If
        // file 0 has no display name, file 1 is labelled 1 but keeps command 0xE111.
        CVizoToolbarMenuButton item(kPopupFirstRecentFile + static_cast<UINT>(i), nullptr, -1, strText);
        // With the placeholder at index 3, the first file goes in at 4 and the second at 5;
        // removing index 3 below moves them to 3 and 4.
        InsertItem(item, iRecent + nShown);
    }
    pBar->RemoveButton(iRecent);
}

// Replaces the first tools placeholder by the user tools, set off by separators, and drops later
// placeholders. With two tools, the items A, placeholder, B become A, separator, tool 1, tool 2,
// separator, B. Doubled separators are merged on the way, even in a menu without a placeholder.
void CVizoPopupMenu::ExpandUserTools(CVizoPopupMenuBar* pBar)
{
    IVizoUserToolsManager* pTools = g_pUserToolsManager;
    if (pTools == nullptr)
        return;
    // Zero means that there is no placeholder command; the loop then just merges separators.
    const UINT uiPlaceholder = pTools->GetToolsEntryCommand();
    const std::vector<CVizoUserTool*> noTools;
    // A manager of another class gives no list of tools, so the placeholder is removed and nothing
    // takes its place.
    auto* pManager = dynamic_cast<CVizoUserToolsManager*>(pTools);
    const std::vector<CVizoUserTool*>& tools = pManager != nullptr ? pManager->GetUserTools() : noTools;
    BOOL bExpanded = FALSE;
    BOOL bPrevSeparator = FALSE;
    int i = 0;
    while (i < pBar->GetCount()) {
        CVizoToolbarButton* p = pBar->GetButton(i);
        if (p == nullptr)
            break;
        if (p->IsSeparator()) {
            // Two separators in a row become one.
            if (bPrevSeparator) {
                // The index stays: after the removal the next button has moved into this position
                // and must be looked at too.
                pBar->RemoveButton(i);
                continue;
            }
            bPrevSeparator = TRUE;
            ++i;
            continue;
        }
        if (uiPlaceholder == 0 || p->m_nID != uiPlaceholder) {
            bPrevSeparator = FALSE;
            ++i;
            continue;
        }
        pBar->RemoveButton(i);
        if (bExpanded)
            continue; // later placeholders go without expansion
        bExpanded = TRUE;
        if (tools.empty())
            continue;
        if (!bPrevSeparator && pBar->GetCount() > 0) {
            InsertSeparator(i++);
        }
        for (const CVizoUserTool* pTool : tools) {
            const int iImage = CVizoCommandManager::Instance().LookupImage(pTool->m_uiCmdId, TRUE);
            // A tool without an image is created with image 0 and the last argument FALSE, because
            // a negative index is not passed on.
            CVizoToolbarMenuButton item(pTool->m_uiCmdId, nullptr, iImage < 0 ? 0 : iImage, pTool->m_strLabel,
                                        iImage >= 0);
            InsertItem(item, i++);
        }
        bPrevSeparator = FALSE;
        if (i < pBar->GetCount()) {
            InsertSeparator(i++);
            // Tells the loop that a separator has just been written. If the menu had its own
            // separator behind the placeholder, that one is now the second in a row and is
            // removed.
            bPrevSeparator = TRUE;
        }
    }
}

// Updates the items from the top-level frame of the bar's message target. When that target or its
// frame is missing, the popup's parent frame is used instead.
void CVizoPopupMenu::UpdateItemsState()
{
    CVizoPopupMenuBar* pBar = GetMenuBar();
    if (!PopupBarIsLive(pBar))
        return;
    CWnd* pTarget = pBar->GetMessageTarget();
    CFrameWnd* pFrame = pTarget != nullptr && pTarget->GetSafeHwnd() != nullptr ? pTarget->GetTopLevelFrame() : nullptr;
    if (pFrame == nullptr)
        pFrame = GetParentFrame();
    if (pFrame != nullptr)
        pBar->UpdateCommandUI(pFrame, FALSE);
}

// ---------------------------------------------------------------- opening

BOOL CVizoPopupMenu::Create(CWnd* pWndParent, int x, int y, HMENU hMenu, BOOL bLocked, BOOL bOwnMessage)
{
    // An object that already has a window cannot be created a second time.
    if (GetSafeHwnd())
        return FALSE;
    PlayMenuSound(2);
    // One popup at a time: the open one closes first (a submenu joins its chain instead).
    if (m_pParentPopup == nullptr)
        m_pParentPopup = GetParentPopupMenu();
    // The close is sent, not posted, so the other popup is handled before this one becomes the
    // active popup. A sub-menu has a parent here and leaves the open chain alone.
    if (m_bCloseOpenPopup && m_pParentPopup == nullptr)
        if (CVizoPopupMenu* pOpen = GetSafeActivePopupMenu(); pOpen != nullptr && pOpen != this)
            pOpen->SendMessage(WM_CLOSE);

    const LPCTSTR cls = AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursorW(nullptr, IDC_ARROW),
                                            reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)));
    // An invalid handle is treated like none: the popup still opens, with nothing imported into
    // its bar.
    m_hMenu = hMenu != nullptr && ::IsMenu(hMenu) ? hMenu : nullptr;
    // (-1, -1) asks for a default place, 5 pixels right of and below the parent's client corner,
    // or the screen's origin without a parent window.
    if (x == -1 && y == -1) {
        CPoint pt(0, 0);
        if (pWndParent != nullptr && pWndParent->GetSafeHwnd() != nullptr) {
            pWndParent->ClientToScreen(&pt);
            pt.Offset(5, 5);
        }
        x = pt.x;
        y = pt.y;
    }
    // The initial place is kept separately so that ShowAllCommands can start its new layout from
    // the same point.
    m_ptLocation = m_ptLocationInitial = CPoint(x, y);
    const DWORD dwStyle = m_pMenuPage != nullptr ? kPopupPageStyle : kPopupStyle;

    const BOOL bParentRTL = pWndParent != nullptr && pWndParent->GetSafeHwnd() != nullptr &&
                            (pWndParent->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    if (bParentRTL)
        m_bAnimationDisabled = TRUE;
    // With the animation off there is no end of animation to wait for, so the shadow window must
    // not wait either.
    if (m_bAnimationDisabled) {
        m_bAnimationDone = TRUE;
        m_bShowShadowWndAfterAnimation = FALSE;
    }
    const BOOL bAnimate =
        GetAnimationType() != PopupAnimationNone && !CVizoToolbarState::IsCustomizing() && !m_bAnimationDisabled;
    // Has to be settled before the window is made: CreateMenuBar runs inside CreateEx and reads
    // the flag to decide whether the bar starts visible.
    if (!bAnimate)
        m_bAnimationDone = TRUE;

    if (m_pParentPopup != nullptr)
        m_bTrackMode = m_pParentPopup->m_bTrackMode;
    m_bLocked = bLocked;
    m_bOwnMessage = bOwnMessage;
    m_hOwner = pWndParent != nullptr ? pWndParent->GetSafeHwnd() : nullptr;
    // Decides who receives the commands: the parent window when the popup has its own messages,
    // otherwise the target its parent popup uses. With neither, m_pMessageWnd stays as it was set
    // before.
    if (bOwnMessage)
        m_pMessageWnd = pWndParent;
    else if (m_pParentPopup != nullptr)
        m_pMessageWnd = m_pParentPopup->m_pMessageWnd;

    DWORD dwExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
    if (s_bNewPopupsRTL || bParentRTL)
        dwExStyle |= WS_EX_LAYOUTRTL;
    // The popup hangs from the window that owns the one it drops from.
    HWND hParent = m_hOwner;
    // Tries the parent's owner, then its parent window, and keeps the parent itself when it has
    // neither.
    if (hParent != nullptr) {
        HWND hOwner = ::GetWindow(hParent, GW_OWNER);
        if (hOwner == nullptr)
            hOwner = ::GetParent(hParent);
        if (hOwner != nullptr)
            hParent = hOwner;
    }
    // Never activated: the focus stays where the user left it.
    m_bInCreate = TRUE;
    // Created with no size, since RecalcLayout gives it one. OnCreate runs inside this call;
    // m_bInCreate tells it to fill the bar, and tells ActivatePopupMenu to report a refusal
    // instead of closing the popup.
    const BOOL bCreated = CWnd::CreateEx(dwExStyle, cls, m_strCaption, dwStyle, x, y, 0, 0, hParent, nullptr);
    m_bInCreate = FALSE;
    if (!bCreated)
        return FALSE;
    // Set after success: when Create fails, PostNcDestroy does not delete the object and the
    // caller still owns it.
    m_bAutoDestroy = TRUE;
    // The parent knows its open sub-menu.
    if (CVizoPopupMenu* pParent = GetParentPopupMenu(); pParent != nullptr && pParent != this)
        pParent->m_pChildPopup = this;

    // Here x names the right edge, and the width is known once creation has laid the popup out.
    // With x = 500 and a width of 201 the left edge becomes 500 + 1 - 201 = 300, so the popup
    // covers 300 to 500.
    if (m_bRightAlign) {
        m_ptLocation.x = m_ptLocation.x + 1 - m_FinalSize.cx;
        m_ptLocationInitial = m_ptLocation;
        RecalcLayout(TRUE);
    }
    CVizoPopupMenuBar* pBar = GetMenuBar();
    if (bAnimate && !m_bAnimationDone && GetSafeHwnd() != nullptr) {
        StartAnimation();
    } else if (PopupBarIsLive(pBar) && !pBar->IsWindowVisible()) {
        pBar->ShowWindow(SW_SHOWNOACTIVATE);
    }
    // Lets the frame finish its pending painting before the popup is shown above it.
    RefreshUnderlyingWindow();
    if (GetSafeHwnd() == nullptr)
        return TRUE;
    // Shown as a window is shown (its WM_SHOWWINDOW tells hosts), above its owner.
    ShowWindow(SW_SHOWNOACTIVATE);
    if (GetSafeHwnd() == nullptr)
        return TRUE;
    ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    if (CVizoToolbarState::IsCustomizing() && PopupBarIsLive(pBar)) {
        pBar->Invalidate();
        pBar->UpdateWindow();
    }
    return TRUE;
}

BOOL CVizoPopupMenu::CreateMenuBar()
{
    // Hidden while the popup unfolds: the animation shows it.
    const BOOL bVisible = GetAnimationType() == PopupAnimationNone || CVizoToolbarState::IsCustomizing() ||
                          m_bAnimationDisabled || m_bAnimationDone;
    return m_wndMenuBar.CreateBar(this, WS_CHILD | (bVisible ? WS_VISIBLE : 0), CRect(0, 0, 0, 0), 1);
}

// A result of -1 makes the window's creation fail, which happens when the bar cannot be filled or
// the frame refuses the popup.
int CVizoPopupMenu::OnCreate(LPCREATESTRUCT)
{
    CVizoPopupMenuBar* pBar = GetMenuBar();
    // A bar that cannot be made leaves an empty popup.
    if (!CreateMenuBar())
        return 0;
    if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr) {
        // The bar's settings must be in place before InitMenuBar, which imports the items and
        // computes the layout from them.
        pBar->m_bTrackMode = m_bTrackMode;
        // A palette button's sub-menu is a grid of its rows, without gutter.
        if (m_pParentButton != nullptr && m_pParentButton->IsMenuPaletteMode()) {
            pBar->SetPaletteMode(TRUE);
            pBar->m_nPaletteRows = m_pParentButton->m_nPaletteRows;
            pBar->m_bDisableSideBarInXPMode = TRUE;
        }
        // A sub-menu takes over its parent's width limit, replacing one set on the sub-menu
        // itself.
        if (CVizoPopupMenu* pParent = GetParentPopupMenu(); pParent != nullptr && pParent != this)
            m_nMaxWidth = pParent->m_nMaxWidth;
        pBar->m_nMaxWidth = m_nMaxWidth;
        pBar->m_bLocked = m_bLocked;
        pBar->SetOwner(GetParent());
        // Ribbon popups cast their shadow with a layered window.
        if (m_pParentRibbonElement != nullptr || IsRibbonMiniToolbar())
            CreateShadowWnd();
    }
    // A window made by hand (CreateEx) keeps its own size and place.
    if (!m_bInCreate)
        return 0;
    return InitMenuBar() ? 0 : -1;
}

// ---------------------------------------------------------------- relations

CVizoPopupMenu* CVizoPopupMenu::GetParentPopupMenu() const
{
    // The parent is looked up afresh from the window that holds the button or ribbon element,
    // which must be a popup's bar; m_pParentPopup is the fallback. The popup itself is not
    // returned as its own parent, so simple walks up the chain do not stall on it.
    CWnd* pArea = nullptr;
    if (m_pParentButton != nullptr)
        pArea = m_pParentButton->GetParentWnd();
    else if (m_pParentRibbonElement != nullptr && s_ribbonHooks.pfnGetElementArea != nullptr) {
        CRect rect;
        pArea = s_ribbonHooks.pfnGetElementArea(m_pParentRibbonElement, rect);
    }
    if (auto* pBar = pArea != nullptr && pArea->GetSafeHwnd() != nullptr ? DYNAMIC_DOWNCAST(CVizoPopupMenuBar, pArea)
                                                                        : nullptr) {
        if (auto* pPopup = DYNAMIC_DOWNCAST(CVizoPopupMenu, pBar->GetParent()); pPopup != nullptr && pPopup != this)
            return pPopup;
    }
    // Chains made by hand name their parent directly.
    return m_pParentPopup != this ? m_pParentPopup : nullptr;
}

// A null element clears this popup's side alone; the former element is not told here.
void CVizoPopupMenu::SetParentRibbonElement(CVizoBaseRibbonElement* pElem)
{
    m_pParentRibbonElement = pElem;
    if (pElem != nullptr && s_ribbonHooks.pfnSetElementPopup != nullptr)
        s_ribbonHooks.pfnSetElementPopup(pElem, this);
}

// The result can also be the bar of a parent popup. Callers that mean an ordinary toolbar or the
// menu bar test for CVizoPopupMenuBar as well.
CVizoToolBar* CVizoPopupMenu::GetParentToolBar() const
{
    return m_pParentButton != nullptr ? DYNAMIC_DOWNCAST(CVizoToolBar, m_pParentButton->GetParentWnd()) : nullptr;
}

BOOL CVizoPopupMenu::HidesRarelyUsedItems() const
{
    return m_pParentButton != nullptr && m_pParentButton->MenuOptionTrueHookB();
}

CWnd* CVizoPopupMenu::GetOwnerWnd() const
{
    // FromHandle may return a temporary object, so the pointer is for immediate use and must not
    // be stored.
    return m_hOwner && ::IsWindow(m_hOwner) ? CWnd::FromHandle(m_hOwner) : nullptr;
}

CVizoPopupMenu* CVizoPopupMenu::GetTopLevelPopup()
{
    // Climbs while parents have a window and returns the last one reached, which is this popup
    // when it has no parent. The set stops a circular chain.
    CVizoPopupMenu* pTop = this;
    std::set<const CVizoPopupMenu*> seen{this};
    for (CVizoPopupMenu* p = GetParentPopupMenu(); p != nullptr && p->GetSafeHwnd() != nullptr && seen.insert(p).second;
         p = p->GetParentPopupMenu())
        pTop = p;
    return pTop;
}

// Closing the root is enough, because OnDestroy of each popup destroys its open sub-menu first.
void CVizoPopupMenu::CloseChain()
{
    // Posted: the bar that asked may still be running inside the chain.
    CVizoPopupMenu* pTop = GetTopLevelPopup();
    if (pTop->GetSafeHwnd() != nullptr)
        pTop->PostMessage(WM_CLOSE);
}

// The order of the tests decides where areas overlap: shadow before logo, logo before tear-off
// caption. With a right edge of 300 and a shadow of 4, x from 296 on is the right shadow, even in
// the bottom corner.
CVizoPopupMenu::MENUAREA_TYPE CVizoPopupMenu::CheckArea(const CPoint& ptScreen) const
{
    if (GetSafeHwnd() == nullptr)
        return OUTSIDE;
    CRect rectWnd;
    GetWindowRect(rectWnd);
    if (!rectWnd.PtInRect(ptScreen))
        return OUTSIDE;
    const int nShadow = std::max(0, m_nShadowDepth);
    if (ptScreen.x >= rectWnd.right - nShadow)
        return SHADOW_RIGHT;
    if (ptScreen.y >= rectWnd.bottom - nShadow)
        return SHADOW_BOTTOM;
    if (m_nLogoWidth > 0 && ptScreen.x < rectWnd.left + m_nLogoWidth)
        return LOGO;
    if (m_nTearOffHeight > 0 && ptScreen.y < rectWnd.top + m_nTearOffHeight)
        return TEAROFF_CAPTION;
    return MENU;
}

// Looks at this popup and its parents first, then at the open sub-menus below it. A shadow counts
// as inside, since anything other than OUTSIDE is a hit.
BOOL CVizoPopupMenu::IsPointInChain(const CPoint& ptScreen) const
{
    std::set<const CVizoPopupMenu*> seen;
    for (const CVizoPopupMenu* p = this; p != nullptr && p->GetSafeHwnd() != nullptr && seen.insert(p).second;
         p = p->GetParentPopupMenu())
        if (p->CheckArea(ptScreen) != OUTSIDE)
            return TRUE;
    for (const CVizoPopupMenu* p = m_pChildPopup; p != nullptr && p->GetSafeHwnd() != nullptr && seen.insert(p).second;
         p = p->m_pChildPopup)
        if (p->CheckArea(ptScreen) != OUTSIDE)
            return TRUE;
    return FALSE;
}

// TRUE means the message has been delivered and the caller must not process it again, whether or
// not the popup had a use for the key. FALSE leaves it to the caller.
BOOL CVizoPopupMenu::RouteKeyToActivePopup(const MSG* pMsg)
{
    if (pMsg == nullptr)
        return FALSE;
    switch (pMsg->message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
        break;
    default:
        return FALSE;
    }
    CVizoPopupMenu* pActive = GetSafeActivePopupMenu();
    if (pActive == nullptr)
        return FALSE;
    // Key presses are the popup's (closing, climbing the chain); the rest the bar's.
    if (pMsg->message == WM_KEYDOWN) {
        pActive->SendMessage(WM_KEYDOWN, pMsg->wParam, pMsg->lParam);
        return TRUE;
    }
    CVizoPopupMenuBar* pBar = pActive->GetMenuBar();
    if (!PopupBarIsLive(pBar))
        return FALSE;
    pBar->SendMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
    return TRUE;
}

// ---------------------------------------------------------------- items

int CVizoPopupMenu::InsertItem(const CVizoToolbarMenuButton& button, int iInsertAt)
{
    CVizoPopupMenuBar* pBar = GetMenuBar();
    if (pBar == nullptr)
        return -1;
    // Created through the item's runtime class, so a derived item keeps its type. The bar receives
    // this copy and the caller's object, often a local one, may go at once; -1 reports that the
    // class could not be created.
    auto* pCopy = DYNAMIC_DOWNCAST(CVizoToolbarMenuButton, button.GetRuntimeClass()->CreateObject());
    if (pCopy == nullptr)
        return -1;
    pCopy->CopyFrom(button);
    return pBar->InsertButton(pCopy, iInsertAt);
}

int CVizoPopupMenu::InsertSeparator(int iInsertAt)
{
    CVizoPopupMenuBar* pBar = GetMenuBar();
    if (pBar == nullptr)
        return -1;
    auto* pSeparator = new CVizoToolbarMenuButton;
    pSeparator->m_nStyle |= TBBS_VIZO_SEPARATOR;
    pSeparator->m_bMenuMode = TRUE;
    return pBar->InsertButton(pSeparator, iInsertAt);
}

BOOL CVizoPopupMenu::RemoveItem(int iIndex)
{
    (void)iIndex;
    return FALSE;
}

void CVizoPopupMenu::RemoveAllItems()
{
    if (CVizoPopupMenuBar* pBar = GetMenuBar())
        pBar->RemoveAllButtons();
}

CVizoToolbarButton* CVizoPopupMenu::GetMenuItem(int iIndex) const
{
    CVizoPopupMenuBar* pBar = const_cast<CVizoPopupMenu*>(this)->GetMenuBar();
    return pBar != nullptr ? pBar->GetButton(iIndex) : nullptr;
}

int CVizoPopupMenu::GetMenuItemCount() const
{
    CVizoPopupMenuBar* pBar = const_cast<CVizoPopupMenu*>(this)->GetMenuBar();
    return pBar != nullptr ? pBar->GetCount() : 0;
}

// Null when nothing is highlighted or the highlighted button is not a menu button.
CVizoToolbarMenuButton* CVizoPopupMenu::GetSelItem()
{
    CVizoPopupMenuBar* pBar = GetMenuBar();
    return pBar != nullptr ? DYNAMIC_DOWNCAST(CVizoToolbarMenuButton, pBar->GetButton(pBar->GetHighlighted()))
                           : nullptr;
}

void CVizoPopupMenu::CancelAllItems()
{
    CVizoPopupMenuBar* pBar = GetMenuBar();
    if (pBar == nullptr)
        return;
    for (int i = 0; i < pBar->GetCount(); ++i)
        if (CVizoToolbarButton* pButton = pBar->GetButton(i))
            pButton->OnCancelMode();
}

// ---------------------------------------------------------------- closing

void CVizoPopupMenu::CloseMenu(BOOL bSetFocusToBar)
{
    if (GetSafeHwnd() == nullptr)
        return;
    // Set before anything else, so that a refusal in ActivatePopupMenu does not close this popup
    // again and a sub-menu being destroyed does not make it the active popup once more.
    m_bClosing = TRUE;
    SaveToParentButton();
    CWnd* pTopFrame = GetTopFrame();
    if (CVizoPopupMenu* pParent = GetParentPopupMenu(); pParent != nullptr && PopupIsLive(pParent)) {
        // Escape closes one level: the parent is the shown popup again.
        m_bCloseParentOnDestroy = FALSE;
        // OnDestroy would otherwise close the parent too, because the WM_CLOSE sent below marks
        // the close as requested; the flag cleared above prevents that.
        ActivatePopupMenu(pTopFrame, pParent);
    } else {
        ActivatePopupMenu(pTopFrame, nullptr);
        NotifyHostDialog(this, FALSE);
        if (bSetFocusToBar)
            if (CVizoToolBar* pBar = GetParentToolBar(); pBar != nullptr && pBar->GetSafeHwnd() != nullptr)
                pBar->SetFocus();
    }
    // Sent, so the window is gone on return, and a popup opened by Create has deleted itself by
    // then. Nothing after this line may touch a member.
    SendMessage(WM_CLOSE);
}

// Posted, so the command runs after the menu code has returned. FALSE when there is no live
// message window or the message could not be posted.
BOOL CVizoPopupMenu::SendCommand(UINT uiCommandID)
{
    if (!PopupIsLive(m_pMessageWnd))
        return FALSE;
    const UINT message =
        uiCommandID >= kPopupFirstSysCommand && uiCommandID <= kPopupLastSysCommand ? WM_SYSCOMMAND : WM_COMMAND;
    return m_pMessageWnd->PostMessage(message, uiCommandID);
}

// Switches personalised menus off for the whole process; OnDestroy of this popup restores the
// saved setting. It has to be called before the popup is filled, since InitMenuBar reads the
// setting.
void CVizoPopupMenu::ShowAllCommandsWhileOpen()
{
    s_bSavedRecentlyUsedMenus = CVizoToolBar::m_bRecentlyUsedMenus;
    CVizoToolBar::m_bRecentlyUsedMenus = FALSE;
    m_bShowAllCommands = TRUE;
}

// Refills the open popup in place: hide it, empty the bar, import all the items, show it again.
// FALSE can also mean that the items were shown but the parent button's window was gone, so the
// button could not be repainted.
BOOL CVizoPopupMenu::ShowAllCommands()
{
    if (m_pParentButton == nullptr || GetSafeHwnd() == nullptr)
        return FALSE;
    // Must come before InitMenuBar, which reads it to decide whether to hold items back.
    s_bShowAllItemsNow = TRUE;
    PlayMenuSound(2);
    ShowWindow(SW_HIDE);
    m_bPainted = FALSE;
    // Back to the place Create was given, so that the larger popup is laid out from its original
    // corner.
    m_ptLocation = m_ptLocationInitial;
    if (CVizoPopupMenuBar* pBar = GetMenuBar())
        pBar->RemoveAllButtons();
    InitMenuBar();
    RefreshUnderlyingWindow();
    ShowWindow(SW_SHOWNOACTIVATE);
    CWnd* pBarWnd = m_pParentButton->GetParentWnd();
    if (pBarWnd == nullptr || pBarWnd->GetSafeHwnd() == nullptr)
        return FALSE;
    pBarWnd->InvalidateRect(m_pParentButton->m_rect);
    pBarWnd->UpdateWindow();
    return TRUE;
}

void CVizoPopupMenu::RefreshUnderlyingWindow()
{
    CWnd* pTop = GetTopFrame();
    if (pTop != nullptr && pTop->GetSafeHwnd() != nullptr)
        pTop->UpdateWindow();
}

// Has its effect when called before Create, which turns the flag into the animation and shadow
// settings.
void CVizoPopupMenu::DisableAnimation(BOOL bDisable)
{
    m_bAnimationDisabled = bDisable;
}

// OnCreate copies the limit to the bar, so it has to be set before the popup is created.
void CVizoPopupMenu::SetMaxWidth(int nMaxWidth)
{
    m_nMaxWidth = nMaxWidth;
}

// ---------------------------------------------------------------- frame overrides

BOOL CVizoPopupMenu::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The popup's own handlers come first; what they leave goes to the message window, so its
    // command handlers also serve the menu's items.
    if (CMiniFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return PopupIsLive(m_pMessageWnd) && m_pMessageWnd->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

HRESULT CVizoPopupMenu::get_accParent(IDispatch** ppdispParent)
{
    if (ppdispParent == nullptr)
        return E_INVALIDARG;
    *ppdispParent = nullptr;
    CWnd* pParent = GetParent();
    if (pParent == nullptr || pParent->GetSafeHwnd() == nullptr)
        return S_FALSE;
    return ::AccessibleObjectFromWindow(pParent->GetSafeHwnd(), static_cast<DWORD>(OBJID_WINDOW), IID_IAccessible,
                                        reinterpret_cast<void**>(ppdispParent));
}

// The popup has a single accessible child, its bar; the items are the bar's children.
HRESULT CVizoPopupMenu::get_accChildCount(long* pcountChildren)
{
    if (pcountChildren == nullptr)
        return E_INVALIDARG;
    const BOOL bHasBar = PopupBarIsLive(GetMenuBar());
    *pcountChildren = bHasBar ? 1 : 0;
    return bHasBar ? S_OK : S_FALSE;
}

HRESULT CVizoPopupMenu::get_accChild(VARIANT varChild, IDispatch** ppdispChild)
{
    if (ppdispChild == nullptr)
        return E_INVALIDARG;
    *ppdispChild = nullptr;
    CVizoPopupMenuBar* pBar = GetMenuBar();
    // Any child number other than CHILDID_SELF leads to the bar, since there is no second child.
    if (varChild.vt == VT_I4 && varChild.lVal != CHILDID_SELF && PopupBarIsLive(pBar))
        return ::AccessibleObjectFromWindow(pBar->GetSafeHwnd(), static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                            reinterpret_cast<void**>(ppdispChild));
    return S_FALSE;
}

// The popup is named after what it dropped from: a button text of "&File" gives "File", and a
// popup without such a name answers "PopupMenu". The string is allocated here and the caller frees
// it. Child numbers are answered by the bar.
HRESULT CVizoPopupMenu::get_accName(VARIANT varChild, BSTR* pszName)
{
    if (pszName == nullptr)
        return E_INVALIDARG;
    *pszName = nullptr;
    if (varChild.vt == VT_I4 && varChild.lVal == CHILDID_SELF) {
        CString strName;
        if (m_pParentButton != nullptr)
            strName = m_pParentButton->m_strText;
        else if (m_pParentRibbonElement != nullptr && s_ribbonHooks.pfnGetElementName != nullptr)
            strName = s_ribbonHooks.pfnGetElementName(m_pParentRibbonElement);
        if (strName.IsEmpty())
            strName = L"PopupMenu";
        // Removing the mnemonic mark can leave nothing, as with a text of just "&"; S_FALSE then
        // reports no name.
        strName.Remove(L'&');
        if (strName.IsEmpty())
            return S_FALSE;
        *pszName = strName.AllocSysString();
        return S_OK;
    }
    CVizoPopupMenuBar* pBar = GetMenuBar();
    return PopupBarIsLive(pBar) ? pBar->get_accName(varChild, pszName) : S_FALSE;
}

// The popup's own role is fixed; questions about children go to the bar, with S_FALSE when the bar
// has no window.
HRESULT CVizoPopupMenu::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    if (pvarRole == nullptr)
        return E_INVALIDARG;
    if (varChild.vt == VT_I4 && varChild.lVal == CHILDID_SELF) {
        pvarRole->vt = VT_I4;
        pvarRole->lVal = kPopupRoleMenuPopup;
        return S_OK;
    }
    CVizoPopupMenuBar* pBar = GetMenuBar();
    return PopupBarIsLive(pBar) ? pBar->get_accRole(varChild, pvarRole) : S_FALSE;
}

HRESULT CVizoPopupMenu::get_accState(VARIANT varChild, VARIANT* pvarState)
{
    if (pvarState == nullptr)
        return E_INVALIDARG;
    if (varChild.vt == VT_I4 && varChild.lVal == CHILDID_SELF) {
        pvarState->vt = VT_I4;
        pvarState->lVal = kPopupStateFocusedFocusable;
        return S_OK;
    }
    CVizoPopupMenuBar* pBar = GetMenuBar();
    return PopupBarIsLive(pBar) ? pBar->get_accState(varChild, pvarState) : S_FALSE;
}

BOOL CVizoPopupMenu::PreTranslateMessage(MSG* pMsg)
{
    // The tear-off caption's tip, made once the caption has its place.
    if (m_pTearOffToolTip == nullptr && !m_rectTearOffCaption.IsRectEmpty() && !CVizoToolbarState::IsCustomizing() &&
        GetSafeHwnd() != nullptr) {
        auto* pTip = new CVizoToolTipCtrl;
        // TTS_ALWAYSTIP is needed because a tooltip otherwise stays away from inactive windows,
        // and this popup is not activated.
        if (pTip->Create(this, TTS_ALWAYSTIP)) {
            pTip->Activate(TRUE);
            if (const int nWidth = VIZOGetGlobalData().m_nMaxToolTipWidth; nWidth != -1)
                pTip->SetMaxTipWidth(nWidth);
            CString strTip;
            {
                CVizoLocalResource local;
                strTip.LoadString(IDS_VIZO_TEAROFF_TOOLTIP);
            }
            // Limited to the caption's rectangle, so the tip does not appear over the items.
            pTip->AddTool(this, strTip, &m_rectTearOffCaption, 1);
            m_pTearOffToolTip = pTip;
        } else {
            // The member stays null after a failure, so the next message tries again.
            delete pTip;
        }
    }
    if (m_pTearOffToolTip != nullptr && m_pTearOffToolTip->GetSafeHwnd() != nullptr)
        m_pTearOffToolTip->RelayEvent(pMsg);
    // The bar covers the items, not the scroll buttons: a move over one
    // of them is the popup's own, wherever the message went.
    if (pMsg->message == WM_MOUSEMOVE && (!m_rectScrollUp.IsRectEmpty() || !m_rectScrollDn.IsRectEmpty()) &&
        pMsg->hwnd != nullptr && ::IsWindow(pMsg->hwnd)) {
        // The message may belong to the bar or another window, so its point goes through screen
        // coordinates into the popup's own before the scroll areas are tested.
        CPoint pt(static_cast<short>(LOWORD(pMsg->lParam)), static_cast<short>(HIWORD(pMsg->lParam)));
        ::ClientToScreen(pMsg->hwnd, &pt);
        ScreenToClient(&pt);
        if (m_rectScrollUp.PtInRect(pt) || m_rectScrollDn.PtInRect(pt)) {
            OnMouseMove(static_cast<UINT>(pMsg->wParam), pt);
            // The move ends here; the bar beneath must not also react to it and change the
            // highlight.
            return TRUE;
        }
    }
    return CMiniFrameWnd::PreTranslateMessage(pMsg);
}

BOOL CVizoPopupMenu::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The tip's show and pop light the caption and put it out again.
    const auto* pHdr = reinterpret_cast<const NMHDR*>(lParam);
    if (pHdr != nullptr && m_pTearOffToolTip != nullptr && pHdr->hwndFrom == m_pTearOffToolTip->GetSafeHwnd() &&
        (pHdr->code == TTN_SHOW || pHdr->code == TTN_POP)) {
        m_bTearOffHot = pHdr->code == TTN_SHOW;
        InvalidateRect(m_rectTearOffCaption);
        // Repaints at once, so the caption changes together with the tip.
        UpdateWindow();
    }
    return CMiniFrameWnd::OnNotify(wParam, lParam, pResult);
}

// ---------------------------------------------------------------- keys

void CVizoPopupMenu::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CVizoPopupMenuBar* pBar = GetMenuBar();
    // In a right-to-left popup the arrows swap, so the cases below can treat the right arrow as
    // "into the sub-menu" and the left arrow as "back".
    if ((GetExStyle() & WS_EX_LAYOUTRTL) != 0) {
        if (nChar == VK_LEFT)
            nChar = VK_RIGHT;
        else if (nChar == VK_RIGHT)
            nChar = VK_LEFT;
    }
    const BOOL bCustomizing = CVizoToolbarState::IsCustomizing();
    switch (nChar) {
    case VK_ESCAPE:
        m_bEscapePressed = TRUE;
        CloseMenu(TRUE);
        return;
    case VK_RIGHT: {
        // Sub-menus open at once; the stored kind comes back afterwards.
        const int nSavedType = GetAnimationType(TRUE);
        // The raw stored kind was saved above. Saving the resolved one would turn a stored system
        // kind into a fixed fade or slide.
        SetAnimationType(PopupAnimationNone);
        // Opening or closing menus below can destroy this popup and delete the object. The handle
        // is kept in a local variable, so that IsWindow can be asked without touching a member.
        const HWND hSelf = m_hWnd;
        CVizoToolbarMenuButton* pSel = GetSelItem();
        BOOL bOpened = FALSE;
        // Items with command -1 or 0, or ones that allow an empty menu, are candidates for a
        // sub-menu; others go straight to the neighbouring menu.
        if (pSel != nullptr && (pSel->m_nID == static_cast<UINT>(-1) || pSel->m_nID == 0 || pSel->IsEmptyMenuAllowed()) &&
            PopupBarIsLive(pBar)) {
            bOpened = pBar->IsCellGrid() ? pBar->OnKey(VK_RIGHT, TRUE) && m_pChildPopup != nullptr
                                         : pSel->OpenPopupMenu();
            // The new sub-menu starts at its first item.
            if (bOpened && ::IsWindow(hSelf) && GetSelItem() == pSel && PopupIsLive(pSel->GetPopupMenu()))
                pSel->GetPopupMenu()->SendMessage(WM_KEYDOWN, VK_HOME);
        }
        // Nothing opened, so the key moves on: an ordinary parent bar goes to its next menu, a
        // parent popup gets the key. In a right-to-left chain it is sent as the left arrow,
        // because the parent swaps it again.
        if (!bOpened && ::IsWindow(hSelf)) {
            CVizoToolBar* pParentBar = GetParentToolBar();
            if (pParentBar != nullptr && !pParentBar->IsKindOf(RUNTIME_CLASS(CVizoPopupMenuBar)) &&
                pParentBar->GetSafeHwnd() != nullptr)
                pParentBar->NextMenu();
            else if (CVizoPopupMenu* pParent = GetParentPopupMenu(); PopupIsLive(pParent))
                pParent->SendMessage(WM_KEYDOWN, (GetExStyle() & WS_EX_LAYOUTRTL) ? VK_LEFT : VK_RIGHT);
        }
        // Runs on every way out of this case. The function is static, so it works even if the
        // popup has been destroyed meanwhile.
        SetAnimationType(nSavedType);
        return;
    }
    case VK_LEFT: {
        CWnd* pBarWnd = m_pParentButton != nullptr ? m_pParentButton->GetParentWnd() : nullptr;
        if (auto* pParentBar = pBarWnd != nullptr ? DYNAMIC_DOWNCAST(CVizoToolBar, pBarWnd) : nullptr;
            pParentBar != nullptr && pParentBar->GetSafeHwnd() != nullptr) {
            pParentBar->PrevMenu();
        } else if (pBarWnd != nullptr && PopupBarOfButton(m_pParentButton) != nullptr) {
            // A sub-menu of a popup: back to the parent's item.
            CloseMenu(FALSE);
        } else if (m_pParentButton != nullptr && m_pParentButton->IsDroppedDown()) {
            CloseMenu(FALSE);
        }
        return;
    }
    case VK_DOWN:
        // Ctrl+Down shows the hidden items. Once all are shown, the key moves the highlight like a
        // plain Down.
        if ((::GetKeyState(VK_CONTROL) & 0x8000) != 0 && !AllCommandsShown()) {
            ShowAllCommands();
            return;
        }
        [[fallthrough]];
    case VK_RETURN:
    case VK_HOME:
    case VK_END:
    case VK_UP:
        if (!bCustomizing && PopupBarIsLive(pBar)) {
            const HWND hSelf = m_hWnd;
            pBar->ProcessKey(nChar);
            // Return may have run a command and closed the popup, so there is no highlight to
            // follow; the other keys check that the window still exists.
            if (nChar != VK_RETURN && ::IsWindow(hSelf))
                ScrollHighlightedIntoView();
        }
        return;
    case VK_PRIOR:
    case VK_NEXT:
        // Page keys scroll a popup with a scroll bar. In other popups they take the general path
        // below.
        if (m_bScrollBarMode && PopupBarIsLive(pBar)) {
            const HWND hSelf = m_hWnd;
            pBar->ProcessKey(nChar);
            if (::IsWindow(hSelf))
                ScrollHighlightedIntoView();
            return;
        }
        [[fallthrough]];
    default:
        if (PopupBarIsLive(pBar) && pBar->ProcessKey(nChar))
            return;
        break;
    }
    // A key that the bar did not use gets the window's default handling.
    Default();
    (void)nRepCnt;
    (void)nFlags;
}

void CVizoPopupMenu::ScrollHighlightedIntoView()
{
    CVizoPopupMenuBar* pBar = GetMenuBar();
    if (!PopupBarIsLive(pBar))
        return;
    // A popup without a list scroll bar has nothing to report here.
    if (IsDropDownListMode())
        NotifyHighlight(pBar->GetHotRow());
}

void CVizoPopupMenu::NotifyHighlight(int iIndex)
{
    // The bar's key handling and the scrolling both report a move: the list
    // hears of each new highlight once.
    if (m_bNotifyingHighlight || iIndex == m_iNotifiedHighlight)
        return;
    // Recorded before the call, and the flag blocks nested reports, so a handler that moves the
    // highlight itself cannot start an endless round.
    m_iNotifiedHighlight = iIndex;
    m_bNotifyingHighlight = TRUE;
    OnChangeHighlight(iIndex);
    m_bNotifyingHighlight = FALSE;
}

// Closes the popup when another application becomes active, except while customising or while the
// bar is carrying out a command. The close is posted, so WM_ACTIVATEAPP can still reach the base
// class.
void CVizoPopupMenu::OnActivateApp(BOOL bActive)
{
    if (bActive || CVizoToolbarState::IsCustomizing() || IsProcessingCommand())
        return;
    if (m_bTrackMode)
        m_bClosing = TRUE;
    PostMessage(WM_CLOSE);
}

// ---------------------------------------------------------------- destruction

void CVizoPopupMenu::OnDestroy()
{
    // Takes the popup out of the chain in a fixed order: own resources, sub-menus, ribbon element
    // or parent button, host dialog and frame, and last the active-popup pointer. Later steps rely
    // on pParent being null once the parent may have been deleted.
    KillTimer(VIZO_POPUP_ANIMATION_TIMER);
    if (m_pTearOffToolTip != nullptr) {
        if (m_pTearOffToolTip->GetSafeHwnd() != nullptr)
            m_pTearOffToolTip->DestroyWindow();
        delete m_pTearOffToolTip;
        m_pTearOffToolTip = nullptr;
    }
    // A context menu open for editing tells its page it has gone.
    if (m_pMenuPage != nullptr)
        m_pMenuPage->OnContextMenuClosed();
    // Undoes ShowAllCommandsWhileOpen for the toolbars.
    if (m_bShowAllCommands)
        CVizoToolBar::m_bRecentlyUsedMenus = s_bSavedRecentlyUsedMenus;
    // Sub-menus go first.
    if (m_pChildPopup != nullptr && m_pChildPopup != this && m_pChildPopup->GetSafeHwnd() != nullptr) {
        // Keeps the sub-menu from closing this popup in turn while this one is already being
        // destroyed.
        m_pChildPopup->m_bCloseParentOnDestroy = FALSE;
        m_pChildPopup->DestroyWindow();
    }
    m_pChildPopup = nullptr;
    CVizoPopupMenu* pParent = GetParentPopupMenu();
    const BOOL bCustomizing = CVizoToolbarState::IsCustomizing();
    // A popup destroyed directly, without WM_CLOSE, leaves its parent open; closing the parent as
    // well needs a requested close.
    if (!m_bCloseRequested)
        m_bCloseParentOnDestroy = FALSE;
    if (m_pParentRibbonElement != nullptr) {
        if (s_ribbonHooks.pfnSetElementPopup != nullptr)
            s_ribbonHooks.pfnSetElementPopup(m_pParentRibbonElement, nullptr);
        if (pParent != nullptr && pParent->IsRibbonMiniToolbar() && s_ribbonHooks.pfnIsFloatyFlagClear != nullptr &&
            s_ribbonHooks.pfnIsFloatyFlagClear(pParent))
            m_bCloseParentOnDestroy = FALSE;
        if (m_bCloseParentOnDestroy && !bCustomizing && PopupIsLive(pParent)) {
            CPoint pt;
            ::GetCursorPos(&pt);
            // The parent of a ribbon popup goes as well when it is meant to close with its child,
            // or when the cursor is outside it. With the cursor still over the parent, the parent
            // stays.
            CRect rectParent;
            pParent->GetWindowRect(rectParent);
            if (pParent->IsClosedWithChild() || !rectParent.PtInRect(pt)) {
                pParent->SendMessage(WM_CLOSE);
                pParent = nullptr; // gone with its window
                m_pParentRibbonElement = nullptr;
            }
        }
    }
    // Tested because the parent may already have a newer sub-menu, whose link must stay.
    if (pParent != nullptr && pParent->m_pChildPopup == this)
        pParent->m_pChildPopup = nullptr;
    // Kept for the check after the frame's hook: the parent's pointer may be stale by then, while
    // the handle can be looked up without touching the object.
    const HWND hParent = pParent != nullptr ? pParent->GetSafeHwnd() : nullptr;
    if (m_pParentButton != nullptr) {
        SaveToParentButton();
        if (m_pParentButton->m_pPopupMenu == this)
            m_pParentButton->m_pPopupMenu = nullptr;
        // Closes the chain upwards level by level: the parent's own OnDestroy takes the same path.
        // Its buttons go with it, so m_pParentButton is cleared too, or PostNcDestroy would use a
        // deleted button.
        if (pParent != nullptr && m_bCloseParentOnDestroy && !bCustomizing && PopupIsLive(pParent)) {
            pParent->SendMessage(WM_CLOSE);
            pParent = nullptr; // gone with its window
            m_pParentButton = nullptr;
        }
    } else {
        s_bShowAllItemsNow = FALSE;
    }
    // Must come before g_pOpenPopupMenu changes, because NotifyHostDialog ignores a closing popup
    // that is no longer the active one.
    NotifyHostDialog(this, FALSE);
    CWnd* pTopFrame = GetTopFrame();
    if (pTopFrame != nullptr && s_frameHooks.pfnClosePopupMenu != nullptr)
        s_frameHooks.pfnClosePopupMenu(pTopFrame, this);
    // The frame's close hook may have closed the parent too.
    if (pParent != nullptr && (hParent == nullptr || CWnd::FromHandlePermanent(hParent) != pParent))
        pParent = nullptr;
    if (g_pOpenPopupMenu == this) {
        // The parent is the shown popup again; without one none is.
        SetActivePopupMenu(PopupIsLive(pParent) && !pParent->m_bClosing ? pParent : nullptr);
    }
    // When no popup is left open, the toolbar or menu bar that showed this one leaves its active
    // state, unless it has the focus itself.
    if (!bCustomizing && pTopFrame != nullptr && GetSafeActivePopupMenu() == nullptr)
        if (CVizoToolBar* pBar = GetParentToolBar();
            pBar != nullptr && pBar->GetSafeHwnd() != nullptr && ::GetFocus() != pBar->GetSafeHwnd() &&
            !pBar->IsKindOf(RUNTIME_CLASS(CVizoPopupMenuBar)))
            pBar->Deactivate();
}

// The last call for the window. The global pointer and the button's link are cleared before the
// object can be deleted, so neither is left pointing at freed memory.
void CVizoPopupMenu::PostNcDestroy()
{
    if (g_pOpenPopupMenu == this)
        SetActivePopupMenu(nullptr);
    // The anchor leaves its pressed state.
    if (m_pParentButton != nullptr && m_pParentButton->m_pPopupMenu == this)
        m_pParentButton->m_pPopupMenu = nullptr;
    if (m_pParentButton != nullptr)
        m_pParentButton->OnCancelMode();
    // Only a popup opened by Create belongs to its window.
    if (m_bAutoDestroy)
        delete this;
}

void CVizoPopupMenu::OnDrawBorder(CDC* pDC, CRect rect)
{
    pDC->Draw3dRect(rect, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNSHADOW));
}

LRESULT CVizoPopupMenu::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        // The window's own creation, without the frame's views and prompt.
        if (DefWindowProc(message, wParam, lParam) == -1)
            return -1;
        // Goes around CMiniFrameWnd's own creation; a result of -1 from OnCreate reaches CreateEx
        // as a failure.
        return OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam));
    case WM_MOUSEACTIVATE:
        // A click on the menu leaves the active window and the focus where they are.
        return MA_NOACTIVATE;
    case WM_ERASEBKGND:
        // Claims the erasing as done, so the background does not flash before WM_PAINT draws the
        // popup.
        return TRUE;
    case WM_PAINT: {
        CPaintDC dc(this);
        // While opening, the current animation frame is drawn instead of the finished popup;
        // customising does not animate.
        if (m_bAnimationDone || CVizoToolbarState::IsCustomizing())
            DrawFrame(&dc);
        else
            DrawAnimationFrame(&dc);
        return 0;
    }
    case WM_TIMER:
        // Only while opening: once the animation is done, timer 1 is a
        // derived popup's own (the mini toolbar fades by it).
        if (wParam == VIZO_POPUP_ANIMATION_TIMER && !m_bAnimationDone) {
            OnAnimationStep();
            return 0;
        }
        break;
    case WM_SHOWWINDOW:
        // A hidden popup has to be painted afresh when it is shown again.
        if (!wParam)
            m_bPainted = FALSE;
        break;
    case WM_KEYDOWN:
        OnKeyDown(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_ACTIVATEAPP:
        OnActivateApp(static_cast<BOOL>(wParam));
        break;
    case WM_SIZE:
        // The frame's own layout would place the popup again.
        return DefWindowProc(message, wParam, lParam);
    case WM_CLOSE:
        // Set before the base class destroys the window, because OnDestroy reads it to decide
        // whether the parent closes too.
        m_bCloseRequested = TRUE;
        break;
    case WM_DESTROY:
        // Runs before the base class handles the message, while the window, its bar and the links
        // to the parent still exist.
        OnDestroy();
        break;
    default:
        break;
    }
    return CMiniFrameWnd::WindowProc(message, wParam, lParam);
}

// The ribbon bar's keyboard: Alt and F10, key tips and their levels, the
// typed letters, and moving the focus among the elements by position.
#include "VizoRibbonBar.h"

#include "RibbonKeyTips.h"
#include "VizoDisableMenuAnimation.h"
#include "VizoGlobalData.h"
#include "VizoPopupMenu.h"
#include "VizoRibbonButtonsGroup.h"
#include "VizoRibbonCategory.h"
#include "VizoRibbonCategoryScroll.h"
#include "VizoRibbonCaptionMDITabs.h" // k40d
#include "VizoRibbonKeyTip.h"
#include "VizoRibbonMainButton.h"
#include "VizoRibbonPanel.h"
#include "VizoRibbonPanelMenu.h"
#include "VizoRibbonPanelMenuBar.h"
#include "VizoRibbonQuickAccessToolbar.h"
#include "VizoRibbonTab.h"
#include "VizoRibbonTabsGroup.h"
#include "VizoToolTipCtrl.h"

#include "FrameWnd.h"

// The Alt-hold timer: the key tips appear while Alt is still down.
static constexpr UINT_PTR kKeysAltHoldTimer = 2;

// The high bit of the key state means down. GetKeyState follows the messages the thread has taken
// from its queue, so the answer fits the key message being handled.
static BOOL KeysIsDown(int nKey)
{
    return (::GetKeyState(nKey) & 0x8000) != 0;
}

// The flag changes before OnSetFocus runs, so the element's handler already sees the new state,
// and the redraw comes last to paint the result of both. Null is accepted, which lets callers pass
// GetFocused() unchecked.
static void KeysUnfocus(CVizoBaseRibbonElement* pElement)
{
    if (pElement == nullptr)
        return;
    pElement->m_bIsFocused = FALSE;
    pElement->OnSetFocus(FALSE);
    pElement->Redraw();
}

static void KeysFocus(CVizoBaseRibbonElement* pElement)
{
    if (pElement == nullptr)
        return;
    pElement->m_bIsFocused = TRUE;
    pElement->OnSetFocus(TRUE);
    pElement->Redraw();
}

// The window that gets the focus back when the key tips end, and within which the focus must lie
// for them to appear. A bar in a dialog uses its owner, or its parent when it has none. The result
// can be null.
CWnd* CVizoRibbonBar::GetKeyTipOwner() const
{
    if (GetSafeHwnd() == nullptr)
        return nullptr;
    if (m_bIsInDialog) {
        CWnd* pOwner = GetOwner();
        return pOwner != nullptr ? pOwner : GetParent();
    }
    return GetParentFrame();
}

// Gives the keyboard focus back to the frame. A frame that hands its focus
// on to the child that had it last would give it straight back to the bar:
// its active view takes it then.
static void KeysFocusOwner(CVizoRibbonBar* pBar, CWnd* pOwner)
{
    if (pOwner == nullptr || pOwner->GetSafeHwnd() == nullptr)
        return;
    pOwner->SetFocus();
    if (::GetFocus() != pBar->GetSafeHwnd() || !pOwner->IsFrameWnd())
        return;
    CView* pView = static_cast<CFrameWnd*>(pOwner)->GetActiveView();
    if (pView != nullptr && pView->GetSafeHwnd() != nullptr)
        pView->SetFocus();
}

void CVizoRibbonBar::DeleteKeyTips()
{
    // The windows go first: a badge's destruction refreshes popup shadows.
    std::vector<std::unique_ptr<CVizoRibbonKeyTip>> arOld;
    // The swap empties the member before any badge is destroyed, so code reached from a badge's
    // destruction finds no half-destroyed entries in m_arKeyTips.
    arOld.swap(m_arKeyTips);
    arOld.clear();
}

// Hides the badges but keeps them in the list, so the typed text and the level stay as they are.
void CVizoRibbonBar::HideKeyTipWindows()
{
    for (auto& pTip : m_arKeyTips)
        pTip->Hide();
}

// Shows or hides each badge by comparing its keys with the text typed so far. It runs after the
// badges are created and after each letter that narrows the choice. A badge without an element is
// compared as an empty text.
void CVizoRibbonBar::RefreshKeyTips()
{
    if (m_bIsInDialog)
        return;
    for (size_t i = 0; i < m_arKeyTips.size(); ++i) {
        CVizoRibbonKeyTip* pTip = m_arKeyTips[i].get();
        CVizoBaseRibbonElement* pElement = pTip->GetElement();
        const CString strTip =
            pElement == nullptr ? CString() : (pTip->IsMenuKey() ? pElement->GetMenuKeys() : pElement->GetKeys());
        if (VizoKeyTipShown(strTip, m_strKeyTipTyped))
            pTip->Show();
        else
            pTip->Hide();
    }
    // The tooltip stays above the badges.
    if (m_pToolTip != nullptr && m_pToolTip->GetSafeHwnd() != nullptr && m_pToolTip->IsWindowVisible())
        ::SetWindowPos(m_pToolTip->GetSafeHwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// Takes over the raw badges: from here on m_arKeyTips owns and deletes them. The source array is
// emptied so that no second owner is left.
void CVizoRibbonBar::AdoptKeyTips(CVizoRibbonKeyTipArray& arTips)
{
    for (INT_PTR i = 0; i < arTips.GetSize(); ++i)
        if (arTips[i] != nullptr)
            m_arKeyTips.emplace_back(arTips[i]);
    arTips.RemoveAll();
}

// Level -1 means no key tips, 0 the top level of the bar with its tabs, and 1 the elements inside
// a category or panel. The two flags follow from the level, so it should be changed through this
// method alone.
void CVizoRibbonBar::SetKeyTipLevel(int nLevel)
{
    m_nKeyTipLevel = nLevel;
    m_bKeyTipMode = nLevel >= 0;
    m_bKeyTipsShown = nLevel >= 0;
}

// Rebuilds the badges for one level: a null parent gives the top level, a category or panel gives
// the elements inside it. The old badges and typed text are dropped before the new ones are
// collected. FALSE means that the key tips are turned off or the focus is outside the owner
// window.
BOOL CVizoRibbonBar::ShowKeyTips(CObject* pParent, BOOL bSetFocus)
{
    if (!m_bKeyTipsEnabled || (m_dwHideFlags & 2u) != 0 || GetSafeHwnd() == nullptr)
        return FALSE;
    const BOOL bBackstagePanel =
        pParent != nullptr && pParent->GetRuntimeClass() != nullptr &&
        CString(pParent->GetRuntimeClass()->m_lpszClassName) == L"CVizoRibbonBackstageViewPanel";
    if (m_bAutoHideMode && !bBackstagePanel && !IsShownInAutoHidePopup()) {
        CVizoRibbonMainButton* pMain = GetMainButton();
        if (pMain == nullptr || pMain->GetPopupMenu() == nullptr)
            ShowAutoHidePopup(TRUE);
    }
    // Taking the focus can re-enter this method through WM_SETFOCUS, which shows the top level
    // when no tips are up. It therefore comes before DeleteKeyTips, which clears away whatever
    // that call built.
    if (bSetFocus)
        SetFocus();

    DeleteKeyTips();
    m_strKeyTipTyped.Empty();
    m_pKeyTipReturn = nullptr;
    m_pKeyTipParent = pParent;

    if (!IsShownInAutoHidePopup()) {
        CWnd* pOwner = GetKeyTipOwner();
        if (pOwner == nullptr || pOwner->GetSafeHwnd() == nullptr)
            return FALSE;
        // Tips appear only while the focus is in the owner window or below it, so a timer that
        // fires after the user has moved to another window shows nothing.
        const HWND hFocus = ::GetFocus();
        if (hFocus != pOwner->GetSafeHwnd() && !::IsChild(pOwner->GetSafeHwnd(), hFocus))
            return FALSE;
    }

    CVizoRibbonKeyTipArray arTips;
    if (pParent != nullptr) {
        CVizoRibbonElementArray arElements;
        if (auto* pCategory = DYNAMIC_DOWNCAST(CVizoRibbonCategory, pParent)) {
            // A minimized ribbon has no category elements on the bar itself; they are collected
            // only when the category sits in a menu bar of its own.
            if (!IsMinimized() || pCategory->GetParentMenuBar() != nullptr) {
                m_bCollectingKeyTipElements = TRUE;
                pCategory->GetVisibleElements(arElements);
                m_bCollectingKeyTipElements = FALSE;
            }
        } else if (auto* pPanel = DYNAMIC_DOWNCAST(CVizoRibbonPanel, pParent)) {
            m_bCollectingKeyTipElements = TRUE;
            pPanel->GetVisibleElements(arElements);
            m_bCollectingKeyTipElements = FALSE;
            if (!pPanel->IsCollapsed()) {
                // Finds where Escape leads back to: the panel's default button, or for a panel
                // shown in a menu the element that opened the menu. If that element has no area on
                // the bar, m_pKeyTipReturn stays null and Escape goes to the top level.
                CVizoBaseRibbonElement* pReturn = &pPanel->GetDefaultButton();
                if (pPanel->GetParentMenuBar() != nullptr) {
                    auto* pMenu = DYNAMIC_DOWNCAST(CVizoRibbonPanelMenu, pPanel->GetParentMenuBar()->GetParent());
                    pReturn = pMenu != nullptr ? pMenu->GetParentRibbonElement() : nullptr;
                }
                if (pReturn != nullptr && !pReturn->GetRect().IsRectEmpty())
                    m_pKeyTipReturn = pReturn;
            }
        }
        for (INT_PTR i = 0; i < arElements.GetSize(); ++i)
            if (arElements[i] != nullptr)
                arElements[i]->AddToKeyList(arTips);
        AdoptKeyTips(arTips);
        SetKeyTipLevel(1);
        RefreshKeyTips();
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        return TRUE;
    }

    CVizoRibbonMainButton* pMain = GetMainButton();
    // With the application menu open no top-level badges are built, and the call still counts as
    // done.
    if (pMain != nullptr && pMain->GetPopupMenu() != nullptr)
        return TRUE;
    if (pMain != nullptr)
        pMain->AddToKeyList(arTips);
    SetKeyTipLevel(0);
    std::vector<CVizoRibbonCategory*> arCategories;
    GetCategoriesInDisplayOrder(arCategories);
    for (CVizoRibbonCategory* pCategory : arCategories)
        if (pCategory != nullptr && IsCategoryShown(pCategory))
            arTips.Add(new CVizoRibbonKeyTip(&pCategory->GetTab(), FALSE));
    if (CVizoRibbonQuickAccessToolbar* pQAT = GetQuickAccessToolbar())
        pQAT->AddToKeyList(arTips);
    if (CVizoRibbonButtonsGroup* pTabRow = GetTabRowGroup())
        pTabRow->AddToKeyList(arTips);
    if (m_pSearchBox != nullptr)
        m_pSearchBox->AddToKeyList(arTips);
    CVizoRibbonCategory* pActive = GetActiveCategory();
    // The focus mark goes to the active tab, or to the application button when the ribbon is
    // minimized or has no active category. The flag is set directly, without OnSetFocus, and the
    // RedrawWindow at the end paints it.
    if (pActive == nullptr || IsMinimized()) {
        if (pMain != nullptr)
            pMain->m_bIsFocused = TRUE;
    } else {
        pActive->GetTab().m_bIsFocused = TRUE;
    }
    for (CVizoBaseRibbonElement* pElement : m_arCaptionElements)
        if (pElement != nullptr && !pElement->GetRect().IsRectEmpty())
            pElement->AddToKeyList(arTips);
    AdoptKeyTips(arTips);
    RefreshKeyTips();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return TRUE;
}

// Badges, typed text and the element's focus mark are cleared in any case; the rest runs only if a
// level was showing. With bRestoreFocus the keyboard focus goes back to the owner window as well.
void CVizoRibbonBar::CloseKeyTips(BOOL bRestoreFocus)
{
    DeleteKeyTips();
    m_strKeyTipTyped.Empty();
    KeysUnfocus(GetFocused());
    if (m_nKeyTipLevel < 0)
        return;
    // The level drops before the focus moves, so the WM_KILLFOCUS that follows finds nothing left
    // to close.
    SetKeyTipLevel(-1);
    m_pKeyTipParent = nullptr;
    m_pKeyTipReturn = nullptr;
    if (bRestoreFocus)
        KeysFocusOwner(this, GetKeyTipOwner());
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

// Turns a virtual key into the character to compare with the badges. Letter keys already have the
// code of their capital, and the keypad digits are mapped by offset: VK_NUMPAD3 is 0x63, and 0x63
// - 0x60 + '0' gives '3'. Other keys go through the keyboard layout, and a key without a character
// keeps its code.
void CVizoRibbonBar::TranslateKeyTipChar(UINT& nKey)
{
    if (nKey >= 'A' && nKey <= 'Z')
        return;
    if (nKey >= VK_NUMPAD0 && nKey <= VK_NUMPAD9) {
        nKey = '0' + (nKey - VK_NUMPAD0);
        return;
    }
    const UINT ch = ::MapVirtualKeyW(nKey, MAPVK_VK_TO_CHAR) & 0xFFFFu;
    if (ch != 0)
        nKey = static_cast<UINT>(std::towupper(static_cast<wint_t>(ch)));
}

// Matches one key against the badges' texts, given what has been typed before. TRUE means that the
// key was used, either to run an element or to narrow the choice.
BOOL CVizoRibbonBar::ProcessKeyTipChar(UINT nKey)
{
    // These keys have no character, so they would keep their codes 0x28 and 0x24 and be matched as
    // '(' and '$'.
    if (nKey == VK_DOWN || nKey == VK_HOME)
        return FALSE;
    TranslateKeyTipChar(nKey);
    std::vector<CString> arTexts;
    arTexts.reserve(m_arKeyTips.size());
    for (auto& pTip : m_arKeyTips) {
        CVizoBaseRibbonElement* pElement = pTip->GetElement();
        // An empty text is stored for a badge without an element, so that positions here stay
        // equal to those in m_arKeyTips and nIndex fits both.
        arTexts.push_back(pElement == nullptr ? CString()
                                              : (pTip->IsMenuKey() ? pElement->GetMenuKeys() : pElement->GetKeys()));
    }
    int nIndex = -1;
    switch (VizoMatchKeyTip(arTexts, m_strKeyTipTyped, static_cast<wchar_t>(nKey), nIndex)) {
    case VizoKeyTipMatch::Complete: {
        CVizoRibbonKeyTip* pTip = m_arKeyTips[static_cast<size_t>(nIndex)].get();
        CVizoBaseRibbonElement* pElement = pTip->GetElement();
        // The element and the menu flag are read up front, since the calls below can rebuild
        // m_arKeyTips and destroy pTip.
        const BOOL bMenu = pTip->IsMenuKey();
        if (pElement == nullptr)
            return FALSE;
        if (::GetFocus() != GetSafeHwnd())
            SetFocus();
        // The handle is kept because OnKey may run a command that destroys the bar. After it,
        // members are touched only if the window still exists.
        const HWND hWnd = GetSafeHwnd();
        BOOL bDone = FALSE;
        {
            CVizoDisableMenuAnimation noAnimation;
            bDone = pElement->OnKey(bMenu);
        }
        // The tips close only when OnKey reports that it is done. Otherwise they are left as OnKey
        // set them up, and the key still counts as used.
        if (bDone && ::IsWindow(hWnd))
            CloseKeyTips(TRUE);
        return TRUE;
    }
    case VizoKeyTipMatch::Narrowed:
        m_strKeyTipTyped += static_cast<wchar_t>(nKey);
        RefreshKeyTips();
        return TRUE;
    default:
        return FALSE;
    }
}

// Handles a key pressed together with Alt. TRUE means that a key tip took it; FALSE leaves it to
// the normal handling.
BOOL CVizoRibbonBar::ProcessSysKey(UINT nKey)
{
    if ((m_dwHideFlags & 2u) != 0)
        return FALSE;
    // Windows has its own use for some of these, such as Alt+Space for the system menu and Alt
    // with keypad digits for character codes. The tips give way and the key is passed on.
    if (nKey == VK_SPACE || nKey == 0x2D || (nKey >= VK_NUMPAD0 && nKey <= VK_NUMPAD9)) {
        if (m_nKeyTipLevel >= 0)
            CloseKeyTips(FALSE);
        return FALSE;
    }
    // Keys that produce no character, such as F4, cannot match a badge. Leaving here keeps Alt+F4
    // from flashing the key tips on its way to the system.
    if ((::MapVirtualKeyW(nKey, MAPVK_VK_TO_CHAR) & 0xFFFFu) == 0)
        return FALSE;
    // The badges must exist before the letter can be matched, so Alt with a letter works without
    // waiting for the hold timer.
    if (m_nKeyTipLevel < 0)
        ShowKeyTips(nullptr, FALSE);
    if (ProcessKeyTipChar(nKey))
        return TRUE;
    CloseKeyTips(FALSE);
    return FALSE;
}

// Alt going down only arms the hold timer, and the focus moves on release in OnSysKeyUp. F10 acts
// at once on the press. TRUE stops further handling of the key.
BOOL CVizoRibbonBar::OnSysKeyDown(CFrameWnd* /*pFrame*/, UINT nKey, UINT nFlags)
{
    if (GetSafeHwnd() == nullptr || !IsWindowVisible())
        return FALSE;
    const BOOL bSysKey = nKey == VK_MENU || nKey == VK_F10;
    if (m_bBackstageMode && bSysKey)
        return TRUE;
    // With key tips turned off F10 is swallowed, while Alt goes on to the frame.
    if (!m_bKeyTipsEnabled && bSysKey)
        return nKey == VK_F10;
    if (!bSysKey) {
        // Another key means that Alt is part of a combination, so the pending timer must not bring
        // up the tips later.
        if (m_bAltHoldArmed) {
            KillTimer(kKeysAltHoldTimer);
            m_bAltHoldArmed = FALSE;
        }
        // Alt held with a letter goes straight to the key tips.
        if ((nFlags & (1u << 29)) != 0 && !m_bBackstageMode && m_bKeyTipsEnabled)
            return ProcessSysKey(nKey);
        return FALSE;
    }
    if (CVizoPopupMenu::GetSafeActivePopupMenu() != nullptr || (m_dwHideFlags & 2u) != 0 ||
        (nKey == VK_F10 && (KeysIsDown(VK_CONTROL) || KeysIsDown(VK_SHIFT))))
        return m_bContextMenuRunning;
    // Bit 30 of the key flags is set when the key was already down. Testing it keeps auto-repeat
    // from switching the focus back and forth while F10 is held.
    const BOOL bFirst = (nFlags & (1u << 30)) == 0;
    CWnd* pTarget = this;
    // F10 works as a toggle: if the bar already has the focus the target is the owner window,
    // otherwise the bar itself.
    if (::GetFocus() == GetSafeHwnd() && bFirst) {
        CWnd* pOwner = GetKeyTipOwner();
        if (pOwner != nullptr)
            pTarget = pOwner;
    }
    if (nKey == VK_F10) {
        if (bFirst && pTarget != this)
            KeysFocusOwner(this, pTarget);
        else if (bFirst)
            SetFocus();
        return TRUE;
    }
    // Alt repeats while it is held, so the armed flag keeps each repeat from starting the delay
    // again.
    if (m_nKeyTipLevel < 0 && !m_bAltHoldArmed) {
        SetTimer(kKeysAltHoldTimer, static_cast<UINT>(m_nAltHoldDelay), nullptr);
        m_bAltHoldArmed = TRUE;
    }
    return FALSE;
}

BOOL CVizoRibbonBar::OnSysKeyUp(CFrameWnd* /*pFrame*/, UINT nKey)
{
    if (GetSafeHwnd() == nullptr || !IsWindowVisible())
        return FALSE;
    const BOOL bSysKey = nKey == VK_MENU || nKey == VK_F10;
    CVizoPopupMenu* pActivePopup = CVizoPopupMenu::GetSafeActivePopupMenu();
    // While a context menu runs, releasing Alt or F10 closes it and does nothing else.
    if (bSysKey && m_bContextMenuRunning && pActivePopup != nullptr) {
        pActivePopup->SendMessage(WM_CLOSE);
        return TRUE;
    }
    if (!(m_bBackstageMode && bSysKey)) {
        if (m_bKeyTipsEnabled) {
            // Alt was released before the delay ended, so the timer goes; the focus change below
            // shows the tips instead.
            if (m_bAltHoldArmed) {
                KillTimer(kKeysAltHoldTimer);
                m_bAltHoldArmed = FALSE;
            }
            // F10 has done its work on the press, so only the release of Alt moves the focus.
            if (nKey != VK_MENU)
                return FALSE;
            CWnd* pTarget = this;
            if (IsShownInAutoHidePopup())
                pTarget = reinterpret_cast<CWnd*>(m_pAutoHidePopupBar);
            // A tap of Alt toggles the focus between the bar and its owner. If the hold timer has
            // already shown the tips, the level is 0 and WM_SETFOCUS leaves them as they are. An
            // open popup menu keeps the focus from being handed back.
            if (::GetFocus() != pTarget->GetSafeHwnd()) {
                pTarget->SetFocus(); // WM_SETFOCUS shows the key tips
            } else if (pActivePopup == nullptr) {
                KeysFocusOwner(this, GetKeyTipOwner());
            }
            RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
        } else if (!bSysKey) {
            return FALSE;
        }
    }
    return bSysKey;
}

// Gives the keys to the elements found with this command id in the main, backstage and ordinary
// categories, the tab row and the search box. FALSE means that no element was found, so keys set
// before the elements are added have no effect.
BOOL CVizoRibbonBar::SetElementKeys(UINT uiCmdID, LPCTSTR lpszKeys, LPCTSTR lpszMenuKeys)
{
    CVizoRibbonElementArray arElements;
    auto collect = [&](CVizoRibbonCategory* pCategory) {
        if (pCategory != nullptr)
            pCategory->GetElementsByID(uiCmdID, arElements);
    };
    collect(GetMainCategory());
    collect(GetBackstageCategory());
    for (CVizoRibbonCategory* pCategory : m_arCategories)
        collect(pCategory);
    if (CVizoRibbonButtonsGroup* pTabRow = GetTabRowGroup())
        pTabRow->GetElementsByID(uiCmdID, arElements);
    if (m_pSearchBox != nullptr)
        m_pSearchBox->GetElementsByID(uiCmdID, arElements);
    for (INT_PTR i = 0; i < arElements.GetSize(); ++i)
        arElements[i]->SetKeys(lpszKeys, lpszMenuKeys);
    return arElements.GetSize() > 0;
}

// None of these texts is the beginning of another: "z" and "q" occur only as first letters of
// two-letter keys. A new key should keep to this, or one of the two could not be told apart while
// typing.
void CVizoRibbonBar::SetPrintPreviewKeys(CVizoRibbonPanel* pPrintPanel, CVizoRibbonPanel* pZoomPanel,
                                         CVizoRibbonPanel* pPreviewPanel)
{
    if (pPrintPanel != nullptr)
        pPrintPanel->SetKeys(L"zp");
    if (pZoomPanel != nullptr)
        pZoomPanel->SetKeys(L"zz");
    if (pPreviewPanel != nullptr)
        pPreviewPanel->SetKeys(L"zv");
    SetElementKeys(0xE302, L"x");
    SetElementKeys(0xE303, L"v");
    SetElementKeys(0xE300, L"c");
    SetElementKeys(0xE305, L"qi");
    SetElementKeys(0xE306, L"qo");
    SetElementKeys(0xE304, L"p");
    SetElementKeys(0xE301, L"1");
}

// The order built here is a contract: accessibility ids are positions in this list, and
// NavigateByKey indexes it with the result of its search. An element added in the middle shifts
// the ids of those after it. An empty rectangle marks an application button or tab that is not on
// display.
void CVizoRibbonBar::GetVisibleElements(CArray<CVizoBaseRibbonElement*, CVizoBaseRibbonElement*>& arElements)
{
    arElements.RemoveAll();
    if (CVizoRibbonMainButton* pMain = GetMainButton(); pMain != nullptr && !pMain->GetRect().IsRectEmpty())
        arElements.Add(pMain);
    if (CVizoRibbonQuickAccessToolbar* pQAT = GetQuickAccessToolbar())
        pQAT->GetVisibleElements(arElements);
    std::vector<CVizoRibbonCategory*> arCategories;
    GetCategoriesInDisplayOrder(arCategories);
    for (CVizoRibbonCategory* pCategory : arCategories)
        if (pCategory != nullptr && !pCategory->GetTab().GetRect().IsRectEmpty())
            arElements.Add(&pCategory->GetTab());
    if (CVizoRibbonButtonsGroup* pTabRow = GetTabRowGroup())
        pTabRow->GetVisibleElements(arElements);
    if (m_pSearchBox != nullptr)
        m_pSearchBox->GetVisibleElements(arElements);
    // When minimized, the category's elements are left out, so neither the arrow keys nor focus
    // events can reach them.
    if (CVizoRibbonCategory* pActive = GetActiveCategory(); pActive != nullptr && !IsMinimized())
        pActive->GetVisibleElements(arElements);
    for (CVizoBaseRibbonElement* pElement : m_arCaptionElements)
        if (pElement != nullptr)
            pElement->GetVisibleElements(arElements);
    if (m_pCaptionMDITabs != nullptr)
        m_pCaptionMDITabs->GetVisibleElements(arElements);
}

// Raises the focus event for an element by its position in the flat list. Returns the id it used,
// or -1 if the element is not visible; the status-bar kind also gets -1, although its event is
// raised.
int CVizoRibbonBar::AnnounceElementFocus(CVizoBaseRibbonElement* pElement)
{
    if (pElement == nullptr || GetSafeHwnd() == nullptr)
        return -1;
    CArray<CVizoBaseRibbonElement*, CVizoBaseRibbonElement*> arElements;
    GetVisibleElements(arElements);
    for (INT_PTR i = 0; i < arElements.GetSize(); ++i) {
        if (arElements[i] != pElement)
            continue;
        const BOOL bStatusBar = IsStatusBarKind();
        // The element at index 4 becomes child 5 on a status bar and 500005 otherwise;
        // SetAccDataForChild reverses both.
        const int nChild = bStatusBar ? static_cast<int>(i) + 1 : static_cast<int>(i) + 500001;
        CVizoAccessibilityData data;
        pElement->FillAccData(this, data);
        ::NotifyWinEvent(EVENT_OBJECT_FOCUS, GetSafeHwnd(), OBJID_CLIENT, nChild);
        if (bStatusBar)
            return -1;
        // Remembered because SetAccDataForChild answers focus ids only when they equal this one.
        m_nLastAnnouncedChild = nChild;
        return nChild;
    }
    return -1;
}

// Moves the keyboard focus from one element to another.
static void KeysMoveFocus(CVizoBaseRibbonElement* pFrom, CVizoBaseRibbonElement* pTo)
{
    if (pFrom != nullptr) {
        pFrom->m_bIsHighlighted = FALSE;
        KeysUnfocus(pFrom);
    }
    KeysFocus(pTo);
}

// Moves the focus mark for a key, or runs the focused element. TRUE means that the key is used up,
// even when nothing moved; FALSE lets the caller try it as a key-tip letter.
BOOL CVizoRibbonBar::NavigateByKey(UINT nKey)
{
    if (nKey == VK_ESCAPE)
        return FALSE;
    // An open popup handles its own keys. Only Tab is used here, and only if the element wants its
    // popup closed by it.
    if (CVizoBaseRibbonElement* pDropped = GetDroppedDown()) {
        if (nKey == VK_TAB && pDropped->ClosesPopupOnTab()) {
            pDropped->ClosePopupMenu();
            return TRUE;
        }
        return FALSE;
    }
    CVizoBaseRibbonElement* pFocused = GetFocused();
    if (pFocused == nullptr)
        return FALSE;
    // Moving by keys ends the key tips quietly.
    HideKeyTipWindows();
    // CloseKeyTips would not do here: it takes the focus mark off the element, and the move needs
    // that element as its starting point.
    DeleteKeyTips();
    m_strKeyTipTyped.Empty();
    SetKeyTipLevel(-1);

    CVizoRibbonCategory* pActive = GetActiveCategory();
    // The application button has fixed moves: Enter, Space and Down press it, Up does nothing, and
    // Right goes to the active tab. Left and Tab fall through to the general search.
    if (pFocused == GetMainButton()) {
        switch (nKey) {
        case VK_RETURN:
        case VK_SPACE:
        case VK_DOWN:
            pFocused->OnKey(FALSE);
            return TRUE;
        case VK_UP:
            return TRUE;
        case VK_RIGHT:
            if (pActive != nullptr) {
                KeysUnfocus(pFocused);
                KeysFocus(&pActive->GetTab());
            }
            return TRUE;
        default:
            break;
        }
    }
    if (nKey == VK_RETURN || nKey == VK_SPACE) {
        pFocused->OnKey(FALSE);
        return TRUE;
    }
    const BOOL bOnTab = DYNAMIC_DOWNCAST(CVizoRibbonTab, pFocused) != nullptr;
    // Down from a tab enters the active category at its first element. If the category has none,
    // the general search below decides.
    if (nKey == VK_DOWN && bOnTab && !IsMinimized() && pActive != nullptr) {
        if (CVizoBaseRibbonElement* pFirst = pActive->GetFirstVisibleElement()) {
            KeysFocus(pFirst);
            KeysUnfocus(pFocused);
            AnnounceElementFocus(pFirst);
            return TRUE;
        }
    }
    if (nKey != VK_TAB && nKey != VK_LEFT && nKey != VK_RIGHT && nKey != VK_UP && nKey != VK_DOWN)
        return FALSE;

    CArray<CVizoBaseRibbonElement*, CVizoBaseRibbonElement*> arElements;
    GetVisibleElements(arElements);
    // One item for each element, at the same index, so the search works on plain rectangles and
    // flags and its result can index arElements directly.
    std::vector<VIZO_RIBBON_NAV_ITEM> items(static_cast<size_t>(arElements.GetSize()));
    int nCurrent = -1;
    for (INT_PTR i = 0; i < arElements.GetSize(); ++i) {
        CVizoBaseRibbonElement* p = arElements[i];
        VIZO_RIBBON_NAV_ITEM& item = items[static_cast<size_t>(i)];
        item.rect = p->GetRect();
        item.bTabStop = p->IsTabStop();
        item.bIsTab = DYNAMIC_DOWNCAST(CVizoRibbonTab, p) != nullptr;
        item.bEditMode = p->IsEditMode();
        item.bTall = p->IsLargeMode() && p->GetParentCategory() != nullptr;
        if (p == pFocused)
            nCurrent = static_cast<int>(i);
    }
    // The focused element is no longer among the visible ones, so there is no place to start from
    // and the key is swallowed.
    if (nCurrent < 0)
        return TRUE;
    const BOOL bScrollLeft = pActive != nullptr && !pActive->GetLeftScroll().GetRect().IsRectEmpty();
    const BOOL bScrollRight = pActive != nullptr && !pActive->GetRightScroll().GetRect().IsRectEmpty();
    CRect rectClient;
    GetClientRect(&rectClient);
    // The search answers in two ways: with an index, or with a request that the active category
    // must carry out, such as scrolling or going to its first or last element. A scroll ends the
    // handling with the focus where it was.
    int nRequest = VIZO_NAV_NONE;
    const int nTarget = VizoRibbonFindElementByKey(nKey, KeysIsDown(VK_SHIFT), items, rectClient, nCurrent,
                                                   bScrollLeft, bScrollRight, nRequest, !m_bIsInDialog);
    CVizoBaseRibbonElement* pTarget = nTarget >= 0 ? arElements[nTarget] : nullptr;
    if (pActive != nullptr) {
        switch (nRequest) {
        case VIZO_NAV_SCROLL_LEFT:
        case VIZO_NAV_SCROLL_RIGHT:
            pActive->OnScrollHorz(nRequest == VIZO_NAV_SCROLL_LEFT);
            return TRUE;
        case VIZO_NAV_GO_FIRST:
            pTarget = pActive->GetFirstVisibleElement();
            break;
        case VIZO_NAV_GO_LAST:
            pTarget = pActive->GetLastVisibleElement();
            break;
        default:
            break;
        }
    }
    if (pTarget == pFocused)
        return TRUE;
    // Nothing lies in that direction. On a frame the key is swallowed so that the focus stays on
    // the bar; in a dialog it is handed back.
    if (pTarget == nullptr)
        return !m_bIsInDialog;
    const BOOL bTargetTab = DYNAMIC_DOWNCAST(CVizoRibbonTab, pTarget) != nullptr;
    // Up moves within a panel first. If the best target lies in a different panel, the focus goes
    // to the active tab instead of jumping sideways.
    if (nKey == VK_UP && !bTargetTab && !bOnTab && pTarget->GetParentPanel() != pFocused->GetParentPanel() &&
        pActive != nullptr && pFocused->GetParentCategory() == pActive)
        pTarget = &pActive->GetTab();
    // Only the old mark is removed here. The new one waits until it is known which element gets
    // it, as switching the category comes in between.
    KeysMoveFocus(pFocused, nullptr);
    if (DYNAMIC_DOWNCAST(CVizoRibbonTab, pTarget) != nullptr && !IsMinimized()) {
        auto* pTab = static_cast<CVizoRibbonTab*>(pTarget);
        // Left and Right from one tab to another also switch the category. Reaching the tab row in
        // any other way lands on the active tab, whichever tab the search found, so the category
        // does not change by accident.
        if (bOnTab && (nKey == VK_LEFT || nKey == VK_RIGHT) && pTab->m_pCategory != nullptr) {
            SetActiveCategory(pTab->m_pCategory, FALSE);
            KeysFocus(pTab);
        } else if (GetActiveCategory() != nullptr) {
            KeysFocus(&GetActiveCategory()->GetTab());
        }
    } else {
        KeysFocus(pTarget);
    }
    // The focused element is asked for again, since it may be the active tab rather than pTarget.
    if (VIZOGetGlobalData().m_bEnableAccessibility)
        AnnounceElementFocus(GetFocused());
    return TRUE;
}

// Offers a key press to its takers in order: the focused element, Escape, Space to end the tips,
// the navigation, and last the key-tip letters. The order matters, because Space and Enter would
// otherwise be taken by a later step.
BOOL CVizoRibbonBar::PreTranslateKeyTipKey(MSG* pMsg)
{
    if (pMsg == nullptr || pMsg->message != WM_KEYDOWN || GetSafeHwnd() == nullptr)
        return FALSE;
    const UINT nKey = static_cast<UINT>(pMsg->wParam);
    const BOOL bFocused = ::GetFocus() == GetSafeHwnd();
    if (CVizoBaseRibbonElement* pFocused = GetFocused(); pFocused != nullptr && pFocused->OnProcessKey(nKey))
        return TRUE;
    const BOOL bPopupOpen = CVizoPopupMenu::GetSafeActivePopupMenu() != nullptr;
    if (nKey == VK_ESCAPE) {
        // At the top level Escape ends the tips and gives the focus back, unless a popup is open,
        // which then gets the key itself. From an inner level it steps back to m_pKeyTipReturn,
        // where null means the top level.
        if (m_nKeyTipLevel <= 0) {
            if (!bPopupOpen) {
                CloseKeyTips(TRUE);
                return TRUE;
            }
            return FALSE;
        }
        ShowKeyTips(m_pKeyTipReturn, TRUE);
        return TRUE;
    }
    // While tips are showing, Space only dismisses them. It has to be caught before NavigateByKey,
    // which would press the focused element.
    if (nKey == VK_SPACE && m_nKeyTipLevel >= 0 && !bPopupOpen && bFocused) {
        CloseKeyTips(TRUE);
        return TRUE;
    }
    const BOOL bNavKey = nKey == VK_TAB || nKey == VK_RETURN || nKey == VK_SPACE || nKey == VK_LEFT ||
                         nKey == VK_RIGHT || nKey == VK_UP || nKey == VK_DOWN;
    // Tab is also taken when the focus is in a child window of the bar, so that it can be left by
    // keyboard; the other keys stay with that window.
    if (bNavKey && (bFocused || (nKey == VK_TAB && ::IsChild(GetSafeHwnd(), ::GetFocus())))) {
        if (NavigateByKey(nKey))
            return TRUE;
    }
    return ProcessKeyTipChar(nKey);
}

// TRUE means that the message is finished and lResult holds its result; FALSE lets the bar's
// window procedure go on with it.
BOOL CVizoRibbonBar::OnKeysMessage(UINT message, WPARAM wParam, LPARAM /*lParam*/, LRESULT& lResult)
{
    switch (message) {
    case WM_SETFOCUS:
        lResult = CVizoBaseControlBar::WindowProc(message, wParam, 0);
        // The flag suppresses the tips for a single focus change and is cleared below each time.
        if (m_nKeyTipLevel < 0 && !m_bDontShowKeyTipsOnFocus)
            ShowKeyTips(nullptr, FALSE);
        m_bDontShowKeyTipsOnFocus = FALSE;
        return TRUE;
    case WM_KILLFOCUS: {
        lResult = CVizoBaseControlBar::WindowProc(message, wParam, 0);
        // CloseKeyTips is not used here because it always removes the element's focus mark, while
        // below that depends on where the focus goes.
        if (m_nKeyTipLevel >= 0) {
            SetKeyTipLevel(-1);
            m_pKeyTipParent = nullptr;
            m_pKeyTipReturn = nullptr;
            m_strKeyTipTyped.Empty();
            DeleteKeyTips();
            RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        }
        const HWND hNew = reinterpret_cast<HWND>(wParam);
        // wParam is the window that gets the focus, or null. The element keeps its mark when the
        // focus moves to a child window of the bar or while its own popup is open.
        if (hNew == nullptr || !::IsChild(GetSafeHwnd(), hNew)) {
            CVizoBaseRibbonElement* pFocused = GetFocused();
            if (pFocused != nullptr && pFocused->GetPopupMenu() == nullptr)
                KeysUnfocus(pFocused);
        }
        return TRUE;
    }
    case WM_TIMER:
        if (wParam != kKeysAltHoldTimer)
            return FALSE;
        m_bAltHoldArmed = FALSE;
        // A window timer repeats until it is killed, and the tips should come up once per hold of
        // Alt.
        KillTimer(kKeysAltHoldTimer);
        ShowKeyTips(nullptr, FALSE);
        lResult = 0;
        return TRUE;
    case WM_DESTROY:
        DeleteKeyTips();
        return FALSE; // the bar's own handling goes on
    default:
        return FALSE;
    }
}

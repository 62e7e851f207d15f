/*
 * Supplies the shared behaviour of ribbon elements: neutral default answers for many queries and
 * events, and real code for finding host windows, redrawing, size modes, popups, tooltips, key
 * tips and commands. Owner lookups work from three back pointers, to the ribbon bar, the category
 * and the menu bar of a popup, and the methods try them in different orders. Activation ends in
 * NotifyCommand, which resets the visual state and then posts or sends WM_COMMAND to the window
 * from GetNotifyWnd. SetDroppedDown and ClosePopupMenu keep the element's popup pointer and the
 * popup's back pointer in step. Popup code reaches elements through a hook table that the element
 * constructor fills when it is still empty.
 */
#include "VizoBaseRibbonElement.h"

#include "VizoFrameServices.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoKeyboardManager.h"
#include "VizoMenuImages.h"
#include "VizoMDIFrameWnd.h"
#include "VizoParentRibbonButtonPtr.h"
#include "VizoPopupMenu.h"
#include "VizoRegisteredMessages.h"
#include "VizoRibbonBackstageCloseButton.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonCaptionButton.h"
#include "VizoRibbonElementLinks.h"
#include "VizoRibbonFloaty.h"
#include "VizoRibbonPanelMenuBar.h"
#include "VizoToolBar.h"
#include "VizoToolbarServices.h"
#include "VizoVisualManager.h"

IMPLEMENT_DYNCREATE(CVizoBaseRibbonElement, CVizoBaseAccessibleObject)

namespace {

// Writes rect only when a host window is found, so after a null return the caller's rectangle
// still holds its old value. The rectangle is relative to the returned window.
CWnd* RibbonHookElementArea(CVizoBaseRibbonElement* pElem, CRect& rect)
{
    CWnd* pWnd = pElem != nullptr ? pElem->GetAccHostWnd() : nullptr;
    if (pWnd != nullptr)
        rect = pElem->GetRect();
    return pWnd;
}

void RibbonHookSetElementPopup(CVizoBaseRibbonElement* pElem, CVizoPopupMenu* pPopup)
{
    if (pElem != nullptr)
        pElem->SetDroppedDown(pPopup);
}

// Falls back to the key tip string for an element without text: empty text and keys "FP" give
// "FP".
CString RibbonHookElementName(CVizoBaseRibbonElement* pElem)
{
    if (pElem == nullptr)
        return CString();
    return pElem->GetText().IsEmpty() ? pElem->GetKeys() : pElem->GetText();
}

BOOL RibbonHookIsOnPanelMenu(CVizoBaseRibbonElement* pElem)
{
    return pElem != nullptr && pElem->IsShownOnPanelMenu();
}

int RibbonHookMiniToolbarCount()
{
    return CVizoRibbonFloaty::GetCount();
}

// FALSE covers three cases: a null pointer, a popup of another class, and a floaty in context menu
// mode. It therefore does not prove that the flag is set.
BOOL RibbonHookIsFloatyFlagClear(CVizoPopupMenu* pMiniToolbar)
{
    auto* pFloaty = DYNAMIC_DOWNCAST(CVizoRibbonFloaty, pMiniToolbar);
    return pFloaty != nullptr && !pFloaty->m_bContextMenuMode;
}

// Both 0 and -1 mean "no command"; the cast is needed because -1 is compared as an unsigned ID.
BOOL ElemIsNoCommand(UINT nID)
{
    return nID == 0 || nID == static_cast<UINT>(-1);
}

// The command of the tools entry counts as a user tool too, not just the tools themselves. Without
// a manager no ID qualifies.
BOOL ElemIsUserTool(UINT nID)
{
    if (g_pUserToolsManager == nullptr)
        return FALSE;
    return g_pUserToolsManager->IsUserToolCommand(nID) || nID == g_pUserToolsManager->GetToolsEntryCommand();
}

// A CWnd object can exist before its window is created and after it is destroyed, so the pointer
// test alone is not enough before sending messages or redrawing.
BOOL ElemIsLiveWnd(const CWnd* pWnd)
{
    return pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr;
}

// Works on a copy because StripMnemonics edits the string it is given.
CString ElemStripped(const CString& str)
{
    CString s = str;
    VIZOGetGlobalUtils().StripMnemonics(s);
    return s;
}

} // namespace

// The table is a static of the popup class, so one call serves every popup. Repeating the call
// just stores the same pointers again.
void VIZORegisterRibbonPopupHooks()
{
    CVizoPopupMenu::RibbonHooks& hooks = CVizoPopupMenu::s_ribbonHooks;
    hooks.pfnGetElementArea = &RibbonHookElementArea;
    hooks.pfnSetElementPopup = &RibbonHookSetElementPopup;
    hooks.pfnGetElementName = &RibbonHookElementName;
    hooks.pfnIsOnPanelMenu = &RibbonHookIsOnPanelMenu;
    hooks.pfnGetMiniToolbarCount = &RibbonHookMiniToolbarCount;
    hooks.pfnIsFloatyFlagClear = &RibbonHookIsFloatyFlagClear;
}

CVizoBaseRibbonElement::CVizoBaseRibbonElement()
{
    // The first hook stands for the whole table: if it is set, the others are taken as set too.
    // Code that fills the table by hand must therefore fill it completely.
    if (CVizoPopupMenu::s_ribbonHooks.pfnGetElementArea == nullptr)
        VIZORegisterRibbonPopupHooks();
}

CVizoBaseRibbonElement::~CVizoBaseRibbonElement()
{
    // An open popup must not reach back into a deleted element.
    if (m_pPopupMenu != nullptr && m_pPopupMenu->GetSafeHwnd() != nullptr &&
        m_pPopupMenu->GetParentRibbonElement() == this)
        m_pPopupMenu->m_pParentRibbonElement = nullptr;
    // The back pointer is cleared separately above because this call returns early, leaving the
    // link in place, when the popup is still processing a command.
    ClosePopupMenu();
}

// ---------------------------------------------------------------- parents and windows

CVizoRibbonBar* CVizoBaseRibbonElement::GetParentRibbonBar() const
{
    // The direct pointer wins, then the category's bar, then the menu bar's. A category that has
    // no bar does not end the search; the menu bar is still tried.
    if (m_pRibbonBar != nullptr)
        return m_pRibbonBar;
    if (m_pParent != nullptr)
        if (CVizoRibbonBar* pBar = VIZORibbonBarOfCategory(m_pParent))
            return pBar;
    if (m_pParentMenu != nullptr)
        return VIZORibbonBarOfMenuBar(m_pParentMenu);
    return nullptr;
}

// This is the ribbon bar even when the element is shown in a popup; use GetAccHostWnd for the
// window it is painted in. Notifications go to the parent of this window.
CWnd* CVizoBaseRibbonElement::GetParentWnd() const
{
    return GetParentRibbonBar();
}

// In ribbon popup mode the menu bar comes before the ribbon bar, since an element in a popup may
// also have m_pRibbonBar set. In other modes the bar comes first and the menu bar is the fallback.
CWnd* CVizoBaseRibbonElement::GetAccHostWnd()
{
    if (m_bIsRibbonPopupMode && m_pParentMenu != nullptr)
        return static_cast<CWnd*>(m_pParentMenu);
    if (m_pRibbonBar != nullptr)
        return m_pRibbonBar;
    if (m_pParentMenu != nullptr)
        return static_cast<CWnd*>(m_pParentMenu);
    return m_pParent != nullptr ? VIZORibbonBarOfCategory(m_pParent) : nullptr;
}

CVizoRibbonPanel* CVizoBaseRibbonElement::GetParentPanel() const
{
    // A menu bar may show one panel or a whole category. For a category, the panel that contains
    // this element is searched for. Once a menu bar is set the answer comes from it alone, and
    // m_pParent is not consulted.
    if (m_pParentMenu != nullptr) {
        if (CVizoRibbonPanel* pPanel = VIZORibbonPanelOfMenuBar(m_pParentMenu))
            return pPanel;
        if (CVizoRibbonCategory* pCategory = VIZORibbonCategoryOfMenuBar(m_pParentMenu))
            return VIZORibbonFindPanelWithElem(pCategory, this);
        return nullptr;
    }
    return m_pParent != nullptr ? VIZORibbonFindPanelWithElem(m_pParent, this) : nullptr;
}

BOOL CVizoBaseRibbonElement::GetParentMenuPanelFlag() const
{
    if (m_pParentMenu == nullptr)
        return FALSE;
    return VIZORibbonIsPanelMenuMode(VIZORibbonPanelOfMenuBar(m_pParentMenu));
}

// With bExcludeRibbonPopup set, a menu bar in the ribbon popup form does not count as a menu, so
// the element is treated as if it sat on the ribbon itself.
BOOL CVizoBaseRibbonElement::IsInPopupMenu(BOOL bExcludeRibbonPopup) const
{
    if (m_pParentMenu == nullptr)
        return FALSE;
    return !bExcludeRibbonPopup || !IsRibbonPopupForm(m_pParentMenu);
}

BOOL CVizoBaseRibbonElement::IsRibbonPopupForm(const CVizoRibbonPanelMenuBar* pBar)
{
    return pBar != nullptr && pBar->IsRibbonPopupForm();
}

// An empty rectangle means that the element has no place on screen, so nothing is invalidated. The
// parameter is a copy, which lets the code enlarge it without touching m_rect.
void CVizoBaseRibbonElement::RedrawRect(CRect rect)
{
    if (rect.IsRectEmpty())
        return;
    CWnd* pTarget = nullptr;
    // The redirect window set by RedrawInWnd takes precedence and gets the exact rectangle.
    if (ElemIsLiveWnd(m_pRedrawWnd)) {
        pTarget = m_pRedrawWnd;
    } else {
        // The normal path repaints a margin of 2 pixels as well: (10, 10, 50, 30) becomes (8, 8,
        // 52, 32).
        rect.InflateRect(2, 2);
        CWnd* pMenu = static_cast<CWnd*>(m_pParentMenu);
        if (ElemIsLiveWnd(pMenu))
            pTarget = pMenu;
        else if (CWnd* pHost = GetAccHostWnd(); ElemIsLiveWnd(pHost))
            pTarget = pHost;
    }
    // RDW_UPDATENOW paints before the call returns, so state flags must have their final values
    // before a caller redraws.
    if (pTarget != nullptr)
        pTarget->RedrawWindow(rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CVizoBaseRibbonElement::Redraw()
{
    RedrawRect(m_rect);
}

void CVizoBaseRibbonElement::RedrawInWnd(CWnd* pWnd)
{
    CWnd* pSaved = m_pRedrawWnd;
    m_pRedrawWnd = pWnd;
    // The destructor puts the old redirect window back even if painting throws, and nested calls
    // unwind to the outer window. Without it, later redraws would go to the wrong window.
    struct Restore {
        CVizoBaseRibbonElement* p;
        CWnd* w;
        ~Restore() { p->m_pRedrawWnd = w; }
    } restore{this, pSaved};
    Redraw();
}

// ---------------------------------------------------------------- simple setters and queries

void CVizoBaseRibbonElement::SetID(UINT nID) { m_nID = nID; }

// Splits the text at the first line break into label and key tip: "Save\nS" gives text "Save" and
// keys "S". Text without a break leaves existing keys as they are; null counts as empty.
void CVizoBaseRibbonElement::SetText(LPCTSTR lpszText)
{
    m_strText = lpszText != nullptr ? lpszText : L"";
    const int nBreak = m_strText.Find(L'\n');
    if (nBreak >= 0) {
        m_strKeys = m_strText.Mid(nBreak + 1);
        m_strText = m_strText.Left(nBreak);
    }
}

// Both strings are replaced on each call, so null for the menu keys clears an earlier value.
void CVizoBaseRibbonElement::SetKeys(LPCTSTR lpszKeys, LPCTSTR lpszMenuKeys)
{
    m_strKeys = lpszKeys != nullptr ? lpszKeys : L"";
    m_strMenuKeys = lpszMenuKeys != nullptr ? lpszMenuKeys : L"";
}

void CVizoBaseRibbonElement::SetTextAlwaysOnRight(BOOL bSet) { m_bTextAlwaysOnRight = bSet; }
CString CVizoBaseRibbonElement::GetDescription() const { return m_strDescription; }
void CVizoBaseRibbonElement::SetToolTipText(LPCTSTR lpszText) { m_strToolTip = lpszText != nullptr ? lpszText : L""; }
void CVizoBaseRibbonElement::SetDescription(LPCTSTR lpszText) { m_strDescription = lpszText != nullptr ? lpszText : L""; }
BOOL CVizoBaseRibbonElement::IsHighlighted() const { return m_bIsHighlighted; }
BOOL CVizoBaseRibbonElement::IsFocused() const { return m_bIsFocused; }
BOOL CVizoBaseRibbonElement::IsPressed() const { return m_bIsPressed; }
BOOL CVizoBaseRibbonElement::IsDisabled() const { return m_bIsDisabled; }
// Returns the stored state unconverted, so test it against zero instead of comparing it with TRUE.
BOOL CVizoBaseRibbonElement::IsChecked() const { return m_nCheckState; }
BOOL CVizoBaseRibbonElement::IsDroppedDown() const { return m_bIsDroppedDown; }
BOOL CVizoBaseRibbonElement::IsAlwaysLarge() const { return m_bIsAlwaysLarge; }
void CVizoBaseRibbonElement::SetPadding(const CSize& sizePadding) { m_szPadding = sizePadding; }
// The compact and intermediate sizes below default to this one, so an element that supplies just a
// regular size has the same size in the three modes.
CSize CVizoBaseRibbonElement::GetRegularSize(CDC*) { return CSize(0, 0); }
CSize CVizoBaseRibbonElement::GetCompactSize(CDC* pDC) { return GetRegularSize(pDC); }
CSize CVizoBaseRibbonElement::GetIntermediateSize(CDC* pDC) { return GetRegularSize(pDC); }
BOOL CVizoBaseRibbonElement::HasLargeMode() const { return FALSE; }
// Together with the FALSE defaults for large and compact mode, this makes SetInitialMode start a
// plain element in intermediate mode.
BOOL CVizoBaseRibbonElement::HasIntermediateMode() const { return TRUE; }
BOOL CVizoBaseRibbonElement::HasCompactMode() const { return FALSE; }
CSize CVizoBaseRibbonElement::GetImageSize(RibbonImageType) const { return CSize(0, 0); }
BOOL CVizoBaseRibbonElement::IsSeparator() const { return FALSE; }
BOOL CVizoBaseRibbonElement::IsTabStop() const { return TRUE; }
void CVizoBaseRibbonElement::DrawImage(CDC*, RibbonImageType, CRect) {}
HICON CVizoBaseRibbonElement::ExportImageToIcon(BOOL) { return nullptr; }

// A tooltip that is already set is kept. If the lookup yields none, the text stays empty and the
// lookup is repeated at the next change of the rectangle.
void CVizoBaseRibbonElement::OnAfterChangeRect(CDC*)
{
    if (m_strToolTip.IsEmpty())
        UpdateTooltipInfo();
}

void CVizoBaseRibbonElement::OnShow(BOOL) {}
// The point is ignored, so the caller must already have checked that it lies inside the element.
CVizoBaseRibbonElement* CVizoBaseRibbonElement::HitTest(CPoint) { return this; }

void CVizoBaseRibbonElement::SetParentRibbonBar(CVizoRibbonBar* pRibbonBar)
{
    m_pRibbonBar = pRibbonBar;
    m_bOnStatusBar = FALSE; // this system's ribbon status bar is no ribbon bar
}

BOOL CVizoBaseRibbonElement::HasMenu() const { return FALSE; }
BOOL CVizoBaseRibbonElement::HasPin() const { return FALSE; }
BOOL CVizoBaseRibbonElement::HasSubItems() const { return FALSE; }

// Refuses elements without a command, user tools, entries from the themes menu and standard
// commands, in that order of tests.
BOOL CVizoBaseRibbonElement::CanBeAddedToQuickAccessToolbar() const
{
    if (ElemIsNoCommand(m_nID) || ElemIsUserTool(m_nID) || m_bFromThemesMenu)
        return FALSE;
    return !VIZOGetGlobalData().IsStandardCommand(m_nID);
}

// Differs from the quick access test above in that user tool commands are not excluded.
BOOL CVizoBaseRibbonElement::IsCustomizableCommand() const
{
    return m_nID != 0 && !VIZOGetGlobalData().IsStandardCommand(m_nID) && !m_bFromThemesMenu;
}

BOOL CVizoBaseRibbonElement::CanBeRemovedFromQuickAccessToolbar() const { return TRUE; }
BOOL CVizoBaseRibbonElement::IsFullHeight() const { return FALSE; }
UINT CVizoBaseRibbonElement::GetNotifyID() { return m_nID; }
BOOL CVizoBaseRibbonElement::IsAutoRepeatMode(int&) const { return FALSE; }
BOOL CVizoBaseRibbonElement::OnAutoRepeat() { return FALSE; }

// Applies in large mode only and keeps the top edge: top 4 and height 66 give bottom 70. On FALSE
// the rectangle is unchanged.
BOOL CVizoBaseRibbonElement::StretchToHeight(CDC*, int nHeight)
{
    if (!CanBeStretchedVertically() || !IsLargeMode())
        return FALSE;
    m_rect.bottom = m_rect.top + nHeight;
    return TRUE;
}

BOOL CVizoBaseRibbonElement::OnDrawMenuImage(CDC* pDC, CRect rect)
{
    DrawImage(pDC, RibbonImageSmall, rect);
    return TRUE;
}

CRect CVizoBaseRibbonElement::GetRect() const { return m_rect; }
// The mask is a set of ribbon mode bits that IsHidden compares with the bar's current modes. A
// mask of 0 matches no mode and hides the element on any live bar. The second parameter is unused
// here.
void CVizoBaseRibbonElement::SetVisibilityMask(DWORD dwMask, BOOL) { m_dwModesMask = dwMask; }
BOOL CVizoBaseRibbonElement::IsImageWhite() const { return FALSE; }
BOOL CVizoBaseRibbonElement::IsBackstageViewCloseButton() const { return FALSE; }
void CVizoBaseRibbonElement::SetParentCategory(CVizoRibbonCategory* pParent) { m_pParent = pParent; }
void CVizoBaseRibbonElement::SetParentMenu(CVizoRibbonPanelMenuBar* pMenuBar) { m_pParentMenu = pMenuBar; }
void CVizoBaseRibbonElement::OnDraw(CDC*) {}
void CVizoBaseRibbonElement::OnCalcTextSize(CDC*) {}
void CVizoBaseRibbonElement::ResetTextSize() {}
void CVizoBaseRibbonElement::OnChangeFont() {}
CWnd* CVizoBaseRibbonElement::GetControlWnd() const { return nullptr; }
HCURSOR CVizoBaseRibbonElement::GetCursor() const { return nullptr; }
BOOL CVizoBaseRibbonElement::CanBeStretchedVertically() const { return TRUE; }
BOOL CVizoBaseRibbonElement::CanBeStretchedHorizontally() const { return m_bStretchHorizontally; }
BOOL CVizoBaseRibbonElement::CanReduceWidth() const { return FALSE; }
void CVizoBaseRibbonElement::ReduceWidth() {}
BOOL CVizoBaseRibbonElement::CanBeInColumn() const { return TRUE; }

// This and the other Find methods here match just the element itself and return null otherwise, so
// a container has to search its children on its own.
CVizoBaseRibbonElement* CVizoBaseRibbonElement::Find(const CVizoBaseRibbonElement* pElement)
{
    return pElement == this ? this : nullptr;
}

CVizoBaseRibbonElement* CVizoBaseRibbonElement::FindByID(UINT uiCmdID) { return m_nID == uiCmdID ? this : nullptr; }

// Elements marked by SetCustom are skipped even if the ID matches.
CVizoBaseRibbonElement* CVizoBaseRibbonElement::FindByIDNonCustom(UINT uiCmdID)
{
    return m_nID == uiCmdID && !m_bIsCustom ? this : nullptr;
}

CVizoBaseRibbonElement* CVizoBaseRibbonElement::FindByData(DWORD_PTR dwData) { return m_dwData == dwData ? this : nullptr; }

// Looks for the copy that was made from pOriginal. Passing null matches an element that is not a
// copy.
CVizoBaseRibbonElement* CVizoBaseRibbonElement::FindByOriginal(CVizoBaseRibbonElement* pOriginal)
{
    return m_pOriginal == pOriginal ? this : nullptr;
}

UINT CVizoBaseRibbonElement::GetQuickAccessID() const { return m_nID; }
void CVizoBaseRibbonElement::DestroyCtrl() {}
// Affects where the element is drawn and measured: GetAccHostWnd then prefers the menu bar to the
// ribbon bar.
void CVizoBaseRibbonElement::SetRibbonPopupMode(BOOL bSet) { m_bIsRibbonPopupMode = bSet; }
CVizoBaseRibbonElement* CVizoBaseRibbonElement::GetPressed() { return m_bIsPressed ? this : nullptr; }
CVizoBaseRibbonElement* CVizoBaseRibbonElement::GetDroppedDown() { return m_bIsDroppedDown ? this : nullptr; }
CVizoBaseRibbonElement* CVizoBaseRibbonElement::GetHighlighted() { return m_bIsHighlighted ? this : nullptr; }
CVizoBaseRibbonElement* CVizoBaseRibbonElement::GetFocused() { return m_bIsFocused ? this : nullptr; }
CRect CVizoBaseRibbonElement::GetKeyTipRect(CDC*, BOOL) { return CRect(); }
BOOL CVizoBaseRibbonElement::OnMenuKey(UINT) { return FALSE; }

void CVizoBaseRibbonElement::GetElementsByID(UINT uiCmdID, CVizoRibbonElementArray& arElements)
{
    if (m_nID == uiCmdID)
        arElements.Add(this);
}

// "Visible" means that layout has given the element a non-empty rectangle; IsHidden is not asked.
// GetElements below adds the element unconditionally.
void CVizoBaseRibbonElement::GetVisibleElements(CVizoRibbonElementArray& arElements)
{
    if (!m_rect.IsRectEmpty())
        arElements.Add(this);
}

void CVizoBaseRibbonElement::GetElements(CVizoRibbonElementArray& arElements) { arElements.Add(this); }
void CVizoBaseRibbonElement::UpdateTooltips() {}
void CVizoBaseRibbonElement::OnRTLChanged(BOOL) {}
void CVizoBaseRibbonElement::OnAddedAsSubItem(CVizoBaseRibbonElement*) {}
BOOL CVizoBaseRibbonElement::IsToolTipUnderRibbon() const { return m_pRibbonBar == nullptr; }
void CVizoBaseRibbonElement::OnMenuItemHighlighted(CVizoRibbonPanelMenuBar*, CVizoBaseRibbonElement*) {}

// Sent synchronously to the parent of the ribbon bar, with this element as LPARAM. The result is 0
// when there is no live receiver, which a caller cannot tell from a handler that returns 0.
LRESULT CVizoBaseRibbonElement::NotifyHighlightListItem(int nIndex)
{
    CWnd* pWnd = GetParentWnd();
    CWnd* pTarget = ElemIsLiveWnd(pWnd) ? pWnd->GetParent() : nullptr;
    if (!ElemIsLiveWnd(pTarget))
        return 0;
    return pTarget->SendMessage(VIZOMSG_DOVO_ON_HIGHLIGHT_RIBBON_LIST_ITEM, static_cast<WPARAM>(nIndex),
                                reinterpret_cast<LPARAM>(this));
}

BOOL CVizoBaseRibbonElement::IgnoresMnemonic() const { return FALSE; }

// The comparisons are strict, so touching an edge still counts as in view: with a client area from
// 0 to 200, a bottom of 0 or a top of 200 is not scrolled out. Outside a live menu the answer is
// FALSE.
BOOL CVizoBaseRibbonElement::IsScrolledOut() const
{
    CWnd* pMenu = static_cast<CWnd*>(m_pParentMenu);
    if (!ElemIsLiveWnd(pMenu))
        return FALSE;
    CRect rectClient;
    pMenu->GetClientRect(rectClient);
    return m_rect.bottom < rectClient.top || m_rect.top > rectClient.bottom;
}

// A single element is both the first and the last tab stop. One with an empty rectangle is
// skipped, so keyboard focus cannot land on something that is not laid out.
CVizoBaseRibbonElement* CVizoBaseRibbonElement::GetFirstTabStop()
{
    return IsTabStop() && !m_rect.IsRectEmpty() ? this : nullptr;
}

CVizoBaseRibbonElement* CVizoBaseRibbonElement::GetLastTabStop()
{
    return IsTabStop() && !m_rect.IsRectEmpty() ? this : nullptr;
}

// Keeps the list free of duplicates and of the "no command" IDs.
void CVizoBaseRibbonElement::GetItemIDsList(CList<UINT, UINT>& lstItems) const
{
    if (!ElemIsNoCommand(m_nID) && lstItems.Find(m_nID) == nullptr)
        lstItems.AddTail(m_nID);
}

BOOL CVizoBaseRibbonElement::IsApplicationMenuMode() const { return m_bApplicationMenuMode; }
void CVizoBaseRibbonElement::SetApplicationMenuMode(BOOL bSet) { m_bApplicationMenuMode = bSet; }
CVizoBaseRibbonElement* CVizoBaseRibbonElement::GetCompanionElement() const { return nullptr; }

// An explicit command target replaces the usual receiver, the parent of the ribbon bar. If that
// target is not a CWnd the cast gives null, and there is no fallback to the bar's parent.
CWnd* CVizoBaseRibbonElement::GetNotifyWnd() const
{
    if (m_pCommandTarget != nullptr)
        return DYNAMIC_DOWNCAST(CWnd, m_pCommandTarget);
    CWnd* pWnd = GetParentWnd();
    return ElemIsLiveWnd(pWnd) ? pWnd->GetParent() : nullptr;
}

BOOL CVizoBaseRibbonElement::AllowsPanelNoCollapse() const { return TRUE; }
void CVizoBaseRibbonElement::SetSearchResultMenuLook(BOOL bSet) { m_bSearchResultMenuLook = bSet; }
BOOL CVizoBaseRibbonElement::FillsGroupHeight() const { return TRUE; }
void CVizoBaseRibbonElement::OnLButtonUp(CPoint) {}

// The default GetCursor returns null, which leaves the current cursor alone.
void CVizoBaseRibbonElement::OnMouseMove(CPoint)
{
    if (HCURSOR hCursor = GetCursor())
        ::SetCursor(hCursor);
}

void CVizoBaseRibbonElement::OnLButtonDblClk(CPoint) {}
void CVizoBaseRibbonElement::OnHighlight(BOOL) {}
void CVizoBaseRibbonElement::OnSetFocus(BOOL) {}
BOOL CVizoBaseRibbonElement::NotifyControlCommand(BOOL, int, WPARAM, LPARAM) { return FALSE; }
BOOL CVizoBaseRibbonElement::ReplaceByID(UINT, CVizoBaseRibbonElement*) { return FALSE; }
BOOL CVizoBaseRibbonElement::ReplaceSubItemByID(UINT, CVizoBaseRibbonElement*, BOOL) { return FALSE; }
void CVizoBaseRibbonElement::OnEnable(BOOL) {}
void CVizoBaseRibbonElement::OnCheck(BOOL) {}

int CVizoBaseRibbonElement::GetDropDownImageWidth() const
{
    return CVizoMenuImages::GetImageSize().cx;
}

BOOL CVizoBaseRibbonElement::OnProcessKey(UINT) { return FALSE; }
BOOL CVizoBaseRibbonElement::ClosesPopupOnTab() const { return FALSE; }
BOOL CVizoBaseRibbonElement::IsEditMode() const { return FALSE; }
// Asks for delayed delivery, so for an ordinary command the accessibility call returns before the
// handler runs.
void CVizoBaseRibbonElement::OnAccDefaultAction() { NotifyCommand(TRUE); }
BOOL CVizoBaseRibbonElement::CanHaveSeparatorAfter() const { return TRUE; }
BOOL CVizoBaseRibbonElement::CanDrawDefaultImage() const { return TRUE; }
void CVizoBaseRibbonElement::OnChangeVisualManager() {}
BOOL CVizoBaseRibbonElement::IsCaptionElement() const { return FALSE; }
void CVizoBaseRibbonElement::OnParentMenuDestroyed(CVizoRibbonPanelMenuBar*) {}

// The text is measured first because a regular size may depend on the stored text size.
void CVizoBaseRibbonElement::GetRegularWidth(CDC* pDC, int& nWidth)
{
    OnCalcTextSize(pDC);
    nWidth = GetRegularSize(pDC).cx;
}

void CVizoBaseRibbonElement::SetCustom() { m_bIsCustom = TRUE; }

// With DT_NOPREFIX an ampersand is drawn as it stands, so "R&D" shows in full. Without it DrawText
// would drop the ampersand and underline the D.
UINT CVizoBaseRibbonElement::GetListTextFormat() const
{
    return m_bListTextWithPrefix ? (DT_SINGLELINE | DT_VCENTER) : (DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

BOOL CVizoBaseRibbonElement::IsVisibleInMenu() const { return !IsHidden(); }

// ---------------------------------------------------------------- tooltips

CString CVizoBaseRibbonElement::GetToolTipText() const
{
    // No tooltip while the drop-down is open, where it could cover the popup.
    if (m_bIsDroppedDown)
        return CString();
    CString str = m_strToolTip;
    // On the quick access toolbar the label is used when no tooltip is set, with its mnemonic
    // marks stripped.
    if (m_bQuickAccessMode && str.IsEmpty())
        str = ElemStripped(m_strText);
    if (!m_bShowShortcut)
        return str;

    // The window serves only to find the parent frame whose accelerators apply. If no window or
    // frame is found, the tooltip is returned without a shortcut.
    CWnd* pWnd = m_pRibbonBar != nullptr ? static_cast<CWnd*>(m_pRibbonBar)
                 : m_pParentMenu != nullptr ? static_cast<CWnd*>(m_pParentMenu)
                 : (m_pParent != nullptr ? VIZORibbonBarOfCategory(m_pParent) : nullptr);
    if (!ElemIsLiveWnd(pWnd))
        return str;
    auto* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, VIZOGetParentFrame(pWnd));
    if (pFrame == nullptr)
        return str;
    // Accelerators are looked up first in the in-place frame if the hook supplies one, otherwise
    // in the top-level frame, and in the parent frame as a last resort.
    CFrameWnd* pRef = nullptr;
    if (CVizoPopupMenu::s_frameHooks.pfnGetInPlaceFrame != nullptr)
        pRef = DYNAMIC_DOWNCAST(CFrameWnd, CVizoPopupMenu::s_frameHooks.pfnGetInPlaceFrame());
    if (pRef == nullptr)
        pRef = pFrame->GetTopLevelFrame();
    if (pRef == nullptr)
        pRef = pFrame;
    CString strKeys;
    BOOL bFound = CVizoKeyboardManager::FindDefaultAccelerator(m_nID, strKeys, pRef, TRUE);
    // A command may have its shortcut in the active child frame of an MDI window instead of the
    // main frame, so that frame is tried second.
    if (!bFound) {
        CFrameWnd* pActive = pRef->GetActiveFrame();
        if (pActive != nullptr)
            bFound = CVizoKeyboardManager::FindDefaultAccelerator(m_nID, strKeys, pActive, FALSE);
    }
    // "Save" with the accelerator "Ctrl+S" becomes "Save (Ctrl+S)".
    if (bFound && !strKeys.IsEmpty())
        str += L" (" + strKeys + L")";
    return str;
}

void CVizoBaseRibbonElement::UpdateTooltipInfo()
{
    // Loads the texts from the string resource whose ID equals the command ID. If there is no such
    // string, the existing texts are kept.
    if (!m_bAutoToolTip || ElemIsNoCommand(m_nID))
        return;
    CString strRes;
    if (!strRes.LoadString(m_nID))
        return;
    // From here on both texts are replaced, including a description set earlier through
    // SetDescription.
    m_strToolTip.Empty();
    m_strDescription.Empty();
    if (strRes.IsEmpty())
        return;
    const int nBreak = strRes.Find(L'\n');
    // A string without a line break is all description and leaves the tooltip empty.
    if (nBreak < 0) {
        m_strDescription = strRes;
        return;
    }
    // Follows the MFC prompt format: "Save the document\nSave" gives the description "Save the
    // document" and the tooltip "Save". Anything after a second break is dropped.
    m_strDescription = strRes.Left(nBreak);
    CString strTip = strRes.Mid(nBreak + 1);
    const int nNext = strTip.Find(L'\n');
    if (nNext >= 0)
        strTip = strTip.Left(nNext);
    m_strToolTip = ElemStripped(strTip);
}

// ---------------------------------------------------------------- size modes

CSize CVizoBaseRibbonElement::GetSize(CDC* pDC)
{
    // A hidden element reports a zero size so that layout reserves no space for it. The mode
    // setters below leave at most one of the two mode flags on, so the order of the next two tests
    // does not matter to them.
    if (IsHidden())
        return CSize(0, 0);
    if (m_bIntermediateMode)
        return GetIntermediateSize(pDC);
    if (m_bCompactMode)
        return GetCompactSize(pDC);
    return GetRegularSize(pDC);
}

void CVizoBaseRibbonElement::SetCompactMode(BOOL bCompact)
{
    // Each call with TRUE goes down one step: both flags clear, then intermediate, then compact.
    // From large, an element with all modes needs two calls to become compact. A step that the
    // element does not support leaves the mode unchanged.
    if (bCompact) {
        if (m_bCompactMode)
            return;
        if (m_bIntermediateMode) {
            if (HasCompactMode()) {
                m_bIntermediateMode = FALSE;
                m_bCompactMode = TRUE;
            }
        } else if (HasIntermediateMode()) {
            m_bIntermediateMode = TRUE;
        }
        return;
    }
    // FALSE undoes only the compact step. An element in intermediate mode stays there;
    // SetInitialMode is the way back to large.
    if (!m_bCompactMode)
        return;
    m_bCompactMode = FALSE;
    m_bIntermediateMode = HasIntermediateMode();
}

// Tells whether SetCompactMode(TRUE) would change anything, and also refuses elements that are
// always large. SetCompactMode does not test for those, so layout code should ask here first.
BOOL CVizoBaseRibbonElement::CanBeCompacted() const
{
    if (IsAlwaysLarge() || m_bCompactMode)
        return FALSE;
    return m_bIntermediateMode ? HasCompactMode() : HasIntermediateMode();
}

void CVizoBaseRibbonElement::SetInitialMode(BOOL bOneRow)
{
    // Both flags are cleared first, so the result does not depend on the mode the element had
    // before.
    m_bCompactMode = m_bIntermediateMode = FALSE;
    // Inside a group or in a one-row layout the element starts in its smallest supported mode,
    // with no stepwise reduction.
    if (m_pParentGroup != nullptr || bOneRow) {
        if (HasCompactMode())
            m_bCompactMode = TRUE;
        else if (HasIntermediateMode())
            m_bIntermediateMode = TRUE;
    } else if (!HasLargeMode() && HasIntermediateMode()) {
        // Elements that have a large mode keep both flags clear and start large; the others start
        // at intermediate.
        m_bIntermediateMode = TRUE;
    }
}

// ---------------------------------------------------------------- popups

void CVizoBaseRibbonElement::SetDroppedDown(CVizoPopupMenu* pPopupMenu)
{
    // A non-null popup opens the drop-down state and null ends it. The popup's back pointer is set
    // here as well, so the two objects refer to each other.
    m_pPopupMenu = pPopupMenu;
    if (pPopupMenu != nullptr) {
        if (pPopupMenu->GetParentRibbonElement() != this)
            pPopupMenu->m_pParentRibbonElement = this;
    } else {
        // Index -1 tells the receiver that no list item is highlighted now that the popup is gone.
        NotifyHighlightListItem(-1);
    }
    // The old state is remembered so that replacing one open popup with another causes no repaint.
    const BOOL bWas = m_bIsDroppedDown;
    m_bIsDroppedDown = pPopupMenu != nullptr;
    // Cleared before the redraw below, otherwise the button would be painted as still pressed.
    if (pPopupMenu == nullptr)
        m_bIsPressed = m_bIsHighlighted = FALSE;
    if (bWas != m_bIsDroppedDown)
        Redraw();
    if (pPopupMenu == nullptr && m_pParentMenu != nullptr) {
        // The popup that shows this element becomes current again.
        CWnd* pMenuBar = static_cast<CWnd*>(m_pParentMenu);
        if (ElemIsLiveWnd(pMenuBar))
            if (auto* pContaining = DYNAMIC_DOWNCAST(CVizoPopupMenu, pMenuBar->GetParent()))
                CVizoPopupMenu::SetActivePopupMenu(pContaining);
    }
    // Reset on opening as well as on closing, so that the next OnShowPopupMenu notifies the frame
    // again.
    m_bNotifyMenuShown = FALSE;
}

void CVizoBaseRibbonElement::OnShowPopupMenu()
{
    CWnd* pWnd = GetParentWnd();
    CWnd* pTarget = ElemIsLiveWnd(pWnd) ? pWnd->GetParent() : nullptr;
    if (!ElemIsLiveWnd(pTarget) || m_bNotifyMenuShown)
        return;
    // Set before the message goes out, so a handler that leads back here does not trigger a second
    // notification. SetDroppedDown and ClosePopupMenu clear it.
    m_bNotifyMenuShown = TRUE;
    pTarget->SendMessage(VIZOMSG_DOVO_ON_BEFORE_SHOW_RIBBON_ITEM_MENU, 0, reinterpret_cast<LPARAM>(this));
}

void CVizoBaseRibbonElement::ClosePopupMenu()
{
    // The local copy stays valid for this method even if closing the popup changes m_pPopupMenu.
    CVizoPopupMenu* pPopup = m_pPopupMenu;
    if (pPopup == nullptr)
        return;
    if (pPopup->GetSafeHwnd() != nullptr) {
        // A popup busy with its command closes by itself.
        if (pPopup->IsProcessingCommand())
            return;
        // The link is cut before CloseMenu, so code that runs while the popup closes no longer
        // finds this element through it. The state is therefore reset by hand below, without a
        // redraw.
        if (pPopup->GetParentRibbonElement() == this)
            pPopup->m_pParentRibbonElement = nullptr;
        pPopup->CloseMenu(FALSE);
    }
    m_pPopupMenu = nullptr;
    m_bIsDroppedDown = FALSE;
    m_bNotifyMenuShown = FALSE;
}

// The parent of the menu bar is the popup window that receives WM_CLOSE. The message is sent last
// because the popup, and what it holds, may be gone when it returns.
void CVizoBaseRibbonElement::CloseParentPopup()
{
    m_bIsDroppedDown = FALSE;
    Redraw();
    CWnd* pMenuBar = static_cast<CWnd*>(m_pParentMenu);
    if (ElemIsLiveWnd(pMenuBar) && ElemIsLiveWnd(pMenuBar->GetParent()))
        pMenuBar->GetParent()->SendMessage(WM_CLOSE);
}

// Closes a popup left open by another element before this one reacts, looking in the panel first,
// then the ribbon bar, then the category.
void CVizoBaseRibbonElement::OnLButtonDown(CPoint)
{
    if (CVizoRibbonPanel* pPanel = GetParentPanel())
        if (CVizoBaseRibbonElement* pDropped = VIZORibbonPanelDroppedDown(pPanel))
            pDropped->ClosePopupMenu();
    // An element inside a popup stops here: closing what the ribbon bar has dropped down could
    // close the very popup that contains it.
    if (m_pParentMenu != nullptr)
        return;
    if (CVizoRibbonBar* pBar = m_pRibbonBar)
        if (CVizoBaseRibbonElement* pDropped = VIZORibbonBarDroppedDown(pBar))
            pDropped->ClosePopupMenu();
    if (m_pParent != nullptr)
        if (CVizoBaseRibbonElement* pDropped = VIZORibbonCategoryDroppedDown(m_pParent))
            pDropped->ClosePopupMenu();
}

// ---------------------------------------------------------------- commands

BOOL CVizoBaseRibbonElement::NotifyCommand(BOOL bWithDelay)
{
    // A copy, such as the one on the quick access toolbar, sends nothing itself but passes the
    // command to its original. On that toolbar its own highlight is cleared first, since the
    // original resets just its own flags.
    if (m_pOriginal != nullptr) {
        if (m_bQuickAccessMode && (m_bIsHighlighted || m_bIsPressed || m_bIsFocused)) {
            m_bIsHighlighted = m_bIsPressed = m_bIsFocused = FALSE;
            Redraw();
        }
        return m_pOriginal->NotifyCommand(bWithDelay);
    }
    const UINT nID = GetNotifyID();
    // An element with a companion element does not send its own command; neither does one without
    // a valid ID.
    if (ElemIsNoCommand(nID) || GetCompanionElement() != nullptr)
        return FALSE;
    CWnd* pTarget = GetNotifyWnd();
    if (!ElemIsLiveWnd(pTarget))
        return FALSE;
    // Reset and painted before the dispatch, because a command that is sent may run for a long
    // time, for example in a modal dialog, and the button would look pressed meanwhile.
    m_bIsHighlighted = m_bIsPressed = m_bIsFocused = FALSE;
    Redraw();

    // With this ID, a nonzero m_dwData is taken as the handle of an MDI child window, which is
    // activated in place of a WM_COMMAND. With zero data the ID takes the ordinary command path.
    if (nID == 0xFF00 && m_dwData != 0) {
        const HWND hwndChild = reinterpret_cast<HWND>(m_dwData);
        CWnd* pBar = GetParentWnd();
        auto* pFrame = DYNAMIC_DOWNCAST(CVizoMDIFrameWnd, ElemIsLiveWnd(pBar) ? VIZOGetParentFrame(pBar) : nullptr);
        // The stored handle may belong to a window that has been closed since. In that case
        // control falls through to the normal command code below.
        if (pFrame != nullptr && ::IsWindow(hwndChild)) {
            // A child of another MDI frame (separate tab groups) is activated there.
            HWND hwndClient = ::GetParent(hwndChild);
            // The parent of an MDI child is the MDI client window and the frame is one level above
            // it, hence the two GetParent steps.
            HWND hwndFrame = hwndClient != nullptr ? ::GetParent(hwndClient) : nullptr;
            if (hwndFrame != nullptr && hwndFrame != pFrame->GetSafeHwnd()) {
                // FromHandlePermanent returns null for a window without a lasting C++ object, so
                // the cast never works on a temporary wrapper.
                if (auto* pOther = DYNAMIC_DOWNCAST(CVizoMDIFrameWnd, CWnd::FromHandlePermanent(hwndFrame))) {
                    pOther->SetActiveWindow();
                    pFrame = pOther;
                }
            }
            // A minimized child is restored first, since activation alone would leave it as an
            // icon. GetWindowPlacement requires the length field to be set.
            WINDOWPLACEMENT wp{};
            wp.length = sizeof(wp);
            if (::GetWindowPlacement(hwndChild, &wp) && wp.showCmd == SW_SHOWMINIMIZED)
                ::ShowWindow(hwndChild, SW_RESTORE);
            HWND hwndMDIClient = pFrame->m_hWndMDIClient;
            if (hwndMDIClient != nullptr) {
                if (bWithDelay)
                    ::PostMessage(hwndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hwndChild), 0);
                else
                    ::SendMessage(hwndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hwndChild), 0);
            }
            return TRUE;
        }
    }
    // A user tool that was started ends the matter here, and no WM_COMMAND is sent for it.
    if (g_pUserToolsManager != nullptr && g_pUserToolsManager->InvokeTool(nID))
        return TRUE;
    // A posted command runs after this method and its callers have returned; a sent one has
    // finished before the next line.
    if (bWithDelay)
        pTarget->PostMessage(WM_COMMAND, nID);
    else
        pTarget->SendMessage(WM_COMMAND, nID);
    VIZOActivateSavedWindow();
    return TRUE;
}

BOOL CVizoBaseRibbonElement::IsHidden() const
{
    if (CVizoToolBar::IsCommandHidden(m_nID))
        return TRUE;
    // A copy follows its original from here on, so its own mode mask, panel and tools entry tests
    // are not applied.
    if (m_pOriginal != nullptr)
        return m_pOriginal->IsHidden();
    CVizoRibbonBar* pBar = GetParentRibbonBar();
    // Visible needs at least one common bit: mask 1 with bar modes 2 gives 0 and hides the
    // element. Without a live bar the mask has no effect.
    if (ElemIsLiveWnd(pBar) && (m_dwModesMask & VIZORibbonBarModes(pBar)) == 0)
        return TRUE;
    if (VIZORibbonIsPanelHidden(GetParentPanel()))
        return TRUE;
    // The tools entry is a placeholder and is hidden itself. The test for 0 keeps elements without
    // an ID visible should the manager's entry command be 0.
    return g_pUserToolsManager != nullptr && m_nID == g_pUserToolsManager->GetToolsEntryCommand() && m_nID != 0;
}

// ---------------------------------------------------------------- key tips

void CVizoBaseRibbonElement::UpdateDefaultKeyTip()
{
    // Keys of two or more characters are kept. A shorter string can be replaced by the mnemonic,
    // and only for elements in a menu.
    if (m_bQuickAccessMode || m_pParentMenu == nullptr || m_strKeys.GetLength() >= 2 || IgnoresMnemonic())
        return;
    // "E&xit" yields "x". A trailing ampersand or a doubled one, as in "R&&D", yields nothing, and
    // only the first ampersand is examined.
    const int nAmp = m_strText.Find(L'&');
    if (nAmp < 0 || nAmp == m_strText.GetLength() - 1 || m_strText[nAmp + 1] == L'&')
        return;
    m_strKeys = m_strText.Mid(nAmp + 1, 1);
}

CSize CVizoBaseRibbonElement::GetKeyTipSize(CDC* pDC)
{
    UpdateDefaultKeyTip();
    if (m_strKeys.IsEmpty() || pDC == nullptr)
        return CSize(0, 0);
    // The letter O sets a minimum size so that narrow keys such as "I" do not get a tiny box. If
    // "O" measures 9 x 13 and the keys 5 x 13, the result is 19 x 15.
    const CSize sizeO = pDC->GetTextExtent(CString(L"O"));
    const CSize sizeKeys = pDC->GetTextExtent(m_strKeys);
    return CSize(std::max(sizeO.cx, sizeKeys.cx) + 10, std::max(sizeO.cy, sizeKeys.cy) + 2);
}

void CVizoBaseRibbonElement::OnDrawKeyTip(CDC* pDC, const CRect& rect, BOOL bIsMenu)
{
    if (m_strKeys.IsEmpty())
        return;
    // The visual manager does the painting, so without an active one no key tip appears. Menu keys
    // are chosen for the drop-down part.
    if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive())
        pVM->OnDrawRibbonKeyTip(pDC, this, rect, bIsMenu ? m_strMenuKeys : m_strKeys);
}

BOOL CVizoBaseRibbonElement::OnKey(BOOL bIsMenuKey)
{
    if (IsDisabled())
        return FALSE;
    // A non-empty rectangle means the element is laid out and can act at once. The rest handles an
    // element whose panel is collapsed.
    if (!m_rect.IsRectEmpty())
        return NotifyCommand(TRUE);

    CVizoRibbonPanel* pPanel = GetParentPanel();
    if (pPanel == nullptr || !VIZORibbonIsPanelCollapsed(pPanel))
        return FALSE;
    // A menu needs a visible element to open from, so the panel's popup is shown and the key goes
    // on to the copy of this element inside it. If no copy is returned, the key counts as not
    // handled.
    if (HasMenu()) {
        CVizoRibbonBar* pBar = GetParentRibbonBar();
        if (pBar != nullptr)
            pBar->HideKeyTips();
        CVizoBaseRibbonElement* pCopy = VIZORibbonShowPanelPopupFor(pPanel, this);
        return pCopy != nullptr && pCopy->OnKey(bIsMenuKey);
    }
    // The popup and the bar are fetched before the command is issued, because destroying the popup
    // may take this element with it. After DestroyWindow only these locals are used.
    CWnd* pMenuBar = static_cast<CWnd*>(m_pParentMenu);
    CWnd* pPopup = ElemIsLiveWnd(pMenuBar) ? pMenuBar->GetParent() : nullptr;
    CVizoRibbonBar* pBar = GetParentRibbonBar();
    if (!NotifyCommand(TRUE))
        return FALSE;
    if (ElemIsLiveWnd(pPopup)) {
        pPopup->DestroyWindow();
        // Focus goes back to the top-level frame, since the popup that may have held it is gone.
        if (ElemIsLiveWnd(pBar))
            if (CWnd* pTop = pBar->GetTopLevelFrame())
                pTop->SetFocus();
    }
    return TRUE;
}

// An element with a menu and menu keys gets two key tips, one for its command and one for its
// drop-down part; otherwise it gets one. Hidden elements get none.
void CVizoBaseRibbonElement::AddToKeyList(CVizoRibbonKeyTipArray& arElems)
{
    if (IsHidden())
        return;
    arElems.Add(VIZORibbonNewKeyTip(this, FALSE));
    if (!m_strMenuKeys.IsEmpty() && HasMenu())
        arElems.Add(VIZORibbonNewKeyTip(this, TRUE));
}

// ---------------------------------------------------------------- text drawing

BOOL CVizoBaseRibbonElement::IsCaptionOnGlass() const
{
    if (!ElemIsLiveWnd(m_pRibbonBar))
        return TRUE;
    // Only a caption the visual manager draws itself is not on glass.
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    return pVM == nullptr || !pVM->IsOwnFrameCaption();
}

BOOL CVizoBaseRibbonElement::IsFrameMaximized() const
{
    CWnd* pBar = GetParentWnd();
    if (!ElemIsLiveWnd(pBar))
        return FALSE;
    CWnd* pFrame = pBar->GetParent();
    return ElemIsLiveWnd(pFrame) && pFrame->IsZoomed();
}

// A clrText of -1 means "use the colour already set in the DC". The return value is the text
// height, or 0 without a DC.
int CVizoBaseRibbonElement::DoDrawText(CDC* pDC, const CString& strText, CRect rectText, UINT uiDTFlags,
                                       COLORREF clrText)
{
    if (pDC == nullptr)
        return 0;
    const COLORREF kNone = static_cast<COLORREF>(-1);
    // While the global glass flag is on, the visual manager draws the text, and the search and
    // upper-case handling below is skipped. The height returned is that of a single line, whatever
    // the format flags say.
    if (CVizoToolBarImages::s_bIsDrawOnGlass) {
        COLORREF clr = clrText;
        if (IsCaptionOnGlass() && !m_bIsTabElement && clrText == kNone) {
            int nGlow = m_nGlowSize;
            clr = VIZOGetGlobalData().GetCaptionTextColor(TRUE, FALSE, &nGlow);
            // On a maximized frame white replaces the caption colour just fetched. This applies
            // only when the caller gave no colour and the element is not a tab.
            if (IsFrameMaximized())
                clr = RGB(255, 255, 255);
        }
        if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive())
            pVM->OnDrawTextOnGlass(pDC, strText, rectText, uiDTFlags, m_nGlowSize, clr);
        return pDC->GetTextExtent(strText).cy;
    }
    COLORREF clrOld = kNone;
    if (clrText != kNone)
        clrOld = pDC->SetTextColor(clrText);
    CString str = strText;
    // Search results take precedence over the upper-case rule, so a tab shown as a search result
    // keeps its original case but loses its mnemonic marks.
    if (m_bSearchResultMode)
        str = ElemStripped(str);
    else if (m_bIsTabElement)
        if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive(); pVM != nullptr && pVM->IsTopLevelMenuUpperCase())
            str.MakeUpper();
    const int nHeight = pDC->DrawText(str, rectText, uiDTFlags);
    // The old colour is restored only if it was replaced; otherwise clrOld still holds the -1
    // marker, which is not a colour to select.
    if (clrText != kNone)
        pDC->SetTextColor(clrOld);
    return nHeight;
}

// ---------------------------------------------------------------- command update

void CVizoBaseRibbonElement::OnUpdateCmdUI(CVizoRibbonCmdUI* pCmdUI, CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    // These IDs get no enable or check update. The bounds are inclusive: 0xF1EF is skipped, 0xF1F0
    // is updated, and 0xFF00 and above, which includes -1 as unsigned, are skipped.
    if (pCmdUI == nullptr || m_nID == 0 || (m_nID >= 0xF000 && m_nID <= 0xF1EF) || m_nID >= 0xFF00)
        return;
    // User tools are started through their manager and may have no command handler in the frame,
    // which would otherwise disable them.
    if (ElemIsUserTool(m_nID))
        bDisableIfNoHndler = FALSE;
    // The element's own command target, if set, answers the update in place of the frame, matching
    // the receiver chosen in GetNotifyWnd.
    CCmdTarget* pUpdateTarget = m_pCommandTarget != nullptr ? m_pCommandTarget : pTarget;
    VIZORibbonCmdUIUpdate(pCmdUI, this, pUpdateTarget, bDisableIfNoHndler);
}

void CVizoBaseRibbonElement::ApplyCustomElement(const CVizoRibbonCustomElement& info)
{
    VIZORibbonApplyCustomElement(this, info);
}

BOOL CVizoBaseRibbonElement::AddToQuickAccessToolbar(CVizoRibbonQuickAccessToolbar& qat)
{
    return VIZORibbonAddToQuickAccessToolbar(qat, this);
}

// ---------------------------------------------------------------- the popup-dialog form

void CVizoRibbonButton::ClosePopupDlg(LPCTSTR lpszText, BOOL bOK, int nExtra)
{
    // The text is taken over before the command is raised, so a handler that runs for it can read
    // the new value. Cancelling leaves the old text.
    if (bOK && lpszText != nullptr)
        SetPopupDlgText(lpszText);
    OnPopupDlgClosed(bOK, nExtra);
}

void CVizoRibbonButton::OnPopupDlgClosed(BOOL bOK, int /*nExtra*/)
{
    // The flags are cleared ahead of the command, and the final redraw covers the cancelled case,
    // where NotifyCommand does not run. m_pPopupMenu is left alone; OnPopupDestroyed clears it.
    m_bIsPressed = m_bIsHighlighted = m_bIsDroppedDown = FALSE;
    if (bOK)
        NotifyCommand(TRUE);
    Redraw();
}

// The methods of this wrapper do nothing when no button is attached, so a popup can call them
// without checking.
void CVizoParentRibbonButtonPtr::ClosePopup(LPCTSTR lpszText, BOOL bOK, int nExtra)
{
    if (m_pButton != nullptr)
        m_pButton->ClosePopupDlg(lpszText, bOK, nExtra);
}

void CVizoParentRibbonButtonPtr::OnPopupDestroyed()
{
    if (m_pButton == nullptr)
        return;
    // The popup is already being destroyed, so the pointer is just dropped. Keeping it would let a
    // later ClosePopupMenu use a dead object.
    m_pButton->m_pPopupMenu = nullptr;
    m_pButton->Redraw();
}

CWnd* CVizoParentRibbonButtonPtr::GetParentArea(CRect& rectParentBtn)
{
    if (m_pButton == nullptr)
        return nullptr;
    CWnd* pWnd = m_pButton->GetAccHostWnd();
    if (pWnd == nullptr)
        return nullptr;
    // A button with a separate drop-down part reports that part alone, so the popup lines up with
    // it; otherwise the whole button is used. On a null return the caller's rectangle is
    // unchanged.
    rectParentBtn = m_pButton->m_rectMenu.IsRectEmpty() ? m_pButton->m_rect : m_pButton->m_rectMenu;
    return pWnd;
}

// Without a button the caller's string keeps its previous content.
void CVizoParentRibbonButtonPtr::GetParentText(CString& strText)
{
    if (m_pButton != nullptr)
        m_pButton->GetPopupDlgText(strText);
}

void CVizoParentRibbonButtonPtr::SetParentText(const CString& strText)
{
    if (m_pButton != nullptr)
        m_pButton->SetPopupDlgText(strText);
}

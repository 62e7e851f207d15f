/*
 * Shows rows of text in a popup, keeps track of the selected one and searches them by typed
 * letters. The rows come either from m_arRows or from the owner's function, and GetCount and
 * GetItemText hide which. Track turns them into menu items and opens the window; up to then
 * m_nCurSel is the selection, afterwards the bar's highlight is, and GetCurSel copies it back. A
 * list longer than kMaxButtonRows runs the bar in virtual mode, where buttons and rows no longer
 * match one to one, so the code converts between the two. Choices and highlight changes are passed
 * to the ribbon combo box if there is one.
 */
#include "VizoDropDownList.h"

#include "VizoDialog.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoPopupMenuBar.h"
#include "VizoRibbonElements.h"
#include "VizoScrollBar.h"
#include "VizoToolbarMenuButton.h"

#include "DC.h"
#include "Font.h"
#include "WinApp.h"
#include "WinKeys.h"
#include "WindowSystem.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CVizoDropDownList, CVizoPopupMenu)

namespace {

// The character a key types with the keys held now, in the layout of the
// application's main thread; 0 when it types none.
wchar_t DropDownKeyChar(UINT nChar)
{
    // Virtual-key codes fit in one byte; anything else types nothing.
    if (nChar == 0 || nChar > 0xFF)
        return 0;
    // The key state brings in Shift and Caps Lock. If it can't be read, the zeroed table means
    // that no key is held.
    BYTE keys[256] = {};
    if (!::GetKeyboardState(keys))
        std::fill(std::begin(keys), std::end(keys), BYTE(0));
    CWinApp* pApp = AfxGetApp();
    // Thread 0 stands for the calling thread, used when there is no application object.
    const HKL hkl = ::GetKeyboardLayout(pApp != nullptr ? pApp->m_nThreadID : 0);
    const UINT nScanCode = ::MapVirtualKeyExW(nChar, MAPVK_VK_TO_VSC, hkl);
    wchar_t szText[8] = {};
    // The size of 7 keeps the last element of szText zero. A dead key gives a negative count and a
    // key without a character gives 0; both end as "types none".
    const int n = ::ToUnicodeEx(nChar, nScanCode, keys, szText, 7, 0, hkl);
    return n > 0 ? szText[0] : 0;
}

} // namespace

CVizoDropDownList::CVizoDropDownList(CVizoRibbonComboBox* pRibbonCombo)
    : m_pEditCtrl(pRibbonCombo != nullptr ? pRibbonCombo->GetEditWnd() : nullptr), m_pRibbonCombo(pRibbonCombo)
{
    InitList();
}

CVizoDropDownList::CVizoDropDownList(CWnd* pEditCtrl) : m_pEditCtrl(pEditCtrl)
{
    InitList();
}

void CVizoDropDownList::InitList()
{
    EnableVertScrollBar(TRUE);
    SetMaxHeight(-1);
    DisableAnimation(TRUE);
    // m_Menu owns the menu handle and destroys it in its own destructor, so the popup must not
    // destroy it as well.
    m_bDestroyMenu = FALSE;
    m_Menu.CreatePopupMenu();
    // List mode: the bar chooses rows for the list and keeps Down at the
    // end. It names the popup's scroll bar once there is one (Track).
    GetMenuBar()->m_pListScrollBar = &m_wndListModeMark;
}

CVizoDropDownList::~CVizoDropDownList() = default;

void CVizoDropDownList::SetOwnerData(int nCount, std::function<CString(int)> fnText)
{
    // Only a list not shown yet changes its source.
    if (GetSafeHwnd() != nullptr)
        return;
    // The test on the next line reads the member, because fnText has been moved from. A null
    // function returns the list to its own strings, which start empty, and a negative count
    // becomes 0.
    m_fnOwnerText = std::move(fnText);
    m_nOwnerRows = m_fnOwnerText != nullptr ? std::max(0, nCount) : 0;
    m_arRows.clear();
}

void CVizoDropDownList::ForgetRibbonCombo()
{
    // An open virtual bar may still ask for its old row numbers. With the function gone, GetCount
    // falls back to the size of m_arRows, and the range test in GetItemText answers an empty text.
    m_pRibbonCombo = nullptr;
    m_fnOwnerText = nullptr;
    m_nOwnerRows = 0;
}

void CVizoDropDownList::AddString(LPCTSTR lpszItem)
{
    if (m_fnOwnerText != nullptr)
        return; // the owner answers the rows
    m_arRows.emplace_back(lpszItem != nullptr ? lpszItem : L"");
    // An open list with a button a row takes it at once, as before.
    if (GetSafeHwnd() != nullptr && !GetMenuBar()->IsVirtual()) {
        // m_nMenuRows counts the items already in the menu, so it is also the next row's index:
        // with three rows there, the new one gets the id -203.
        m_Menu.AppendMenu(MF_STRING, static_cast<UINT_PTR>(ItemId(m_nMenuRows)), m_arRows.back());
        ++m_nMenuRows;
    }
}

int CVizoDropDownList::GetCount() const
{
    return m_fnOwnerText != nullptr ? m_nOwnerRows : static_cast<int>(m_arRows.size());
}

CString CVizoDropDownList::GetItemText(int nIndex) const
{
    // The range test covers both sources, so the owner's function is not asked for a row outside
    // its count.
    if (nIndex < 0 || nIndex >= GetCount())
        return CString();
    return m_fnOwnerText != nullptr ? m_fnOwnerText(nIndex) : m_arRows[static_cast<size_t>(nIndex)];
}

int CVizoDropDownList::VirtualButtonCount(int nRows) const
{
    // The rows of the tallest list it opens as, and one partly shown at each
    // end; a bar made taller adds buttons as it lays them out.
    const int nRowHeight = std::max(4, VIZOGetGlobalData().m_nTextHeightHorz);
    // A greatest height of 0 or less means no limit, and the screen's height is taken instead.
    // With a limit of 400 and rows of 20, a list of 5000 rows gets 400 / 20 + 2 = 22 buttons. The
    // floor of 4 on the row height also rules out a division by zero.
    const int nHeight = m_nMaxHeight > 0 ? m_nMaxHeight
                                         : std::max(::GetSystemMetrics(SM_CYVIRTUALSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    return std::min(nRows, std::max(1, nHeight) / nRowHeight + 2);
}

int CVizoDropDownList::ButtonFromRow(int nRow) const
{
    CVizoPopupMenuBar* pBar = const_cast<CVizoDropDownList*>(this)->GetMenuBar();
    if (pBar == nullptr || nRow < 0)
        return -1;
    if (pBar->IsVirtual())
        return pBar->ButtonOfRow(nRow);
    // Separators don't count as rows: with the buttons A, separator, B, row 1 is button 2.
    int n = 0;
    for (int i = 0; i < pBar->GetCount(); ++i) {
        CVizoToolbarButton* p = pBar->GetButton(i);
        if (p == nullptr || p->IsSeparator())
            continue;
        if (n++ == nRow)
            return i;
    }
    return -1;
}

int CVizoDropDownList::RowFromButton(int nButton) const
{
    CVizoPopupMenuBar* pBar = const_cast<CVizoDropDownList*>(this)->GetMenuBar();
    if (pBar == nullptr || nButton < 0 || nButton >= pBar->GetCount())
        return -1;
    if (pBar->IsVirtual())
        return pBar->RowOfButton(nButton);
    // The reverse of ButtonFromRow: counts the items before the button. With A, separator, B,
    // button 2 gives row 1.
    int n = 0;
    for (int i = 0; i < nButton; ++i)
        if (CVizoToolbarButton* p = pBar->GetButton(i); p != nullptr && !p->IsSeparator())
            ++n;
    return n;
}

int CVizoDropDownList::GetCurSel()
{
    CVizoPopupMenuBar* pBar = GetMenuBar();
    if (GetSafeHwnd() == nullptr || pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return m_nCurSel;
    // The answer is stored too, so the last selection read can still be asked for once the window
    // is gone.
    m_nCurSel = pBar->IsVirtual() ? pBar->GetHotRow() : RowFromButton(GetBarHighlight());
    return m_nCurSel;
}

int CVizoDropDownList::SetCurSel(int nIndex)
{
    // Read first, since the lines below change what GetCurSel would answer.
    const int nPrev = GetCurSel();
    if (GetSafeHwnd() == nullptr) {
        // A list not shown yet stores the index unchecked; Track applies it when it opens.
        m_nCurSel = nIndex;
        return nPrev;
    }
    CVizoPopupMenuBar* pBar = GetMenuBar();
    if (pBar == nullptr)
        return nPrev;
    // On an open list, removing the highlight answers -1 and not the previous selection, as does a
    // row the list doesn't have.
    if (nIndex < 0) {
        SetBarHighlight(-1);
        pBar->RedrawWindow();
        m_nCurSel = -1;
        return -1;
    }
    if (pBar->IsVirtual()) {
        if (nIndex >= GetCount())
            return -1;
        ShowRow(nIndex);
        m_nCurSel = nIndex;
        return nPrev;
    }
    const int nButton = ButtonFromRow(nIndex);
    if (nButton < 0)
        return -1;
    HighlightItem(nButton);
    m_nCurSel = nIndex;
    return nPrev;
}

void CVizoDropDownList::ShowRow(int nRow)
{
    CVizoPopupMenuBar* pBar = GetMenuBar();
    if (pBar == nullptr || !pBar->IsVirtual()) {
        HighlightItem(ButtonFromRow(nRow));
        return;
    }
    if (nRow < 0 || pBar->GetSafeHwnd() == nullptr)
        return;
    pBar->SetHotRow(nRow);
    // The row becomes the first visible one, even if it was in view already, unless the scroll
    // range ends earlier: with a maximum of 4980, row 30 is shown at the top, while row 4995
    // appears below first row 4980.
    const int nFirst = std::clamp(nRow, 0, std::max(0, GetScrollMax()));
    if (nFirst == GetBarFirstRow()) {
        pBar->RedrawWindow();
        return;
    }
    SetBarFirstRow(nFirst);
}

int CVizoDropDownList::FindString(int iAfter, LPCTSTR lpszText) const
{
    const CString strFind = lpszText != nullptr ? lpszText : L"";
    const int nLen = strFind.GetLength();
    const int nCount = GetCount();
    // The search runs to the end and does not wrap; a caller that wants the rows before iAfter
    // searches again with -1. "ab" finds "Abacus", and an empty text matches the first row looked
    // at.
    for (int i = std::max(0, iAfter + 1); i < nCount; ++i) {
        const CString str = GetItemText(i);
        if (str.GetLength() >= nLen && str.Left(nLen).CompareNoCase(strFind) == 0)
            return i;
    }
    return -1;
}

void CVizoDropDownList::HighlightItem(int nIndex)
{
    CVizoPopupMenuBar* pBar = GetMenuBar();
    if (nIndex < 0 || pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return;
    // In virtual mode the button only tells which row it is bound to at the moment; ShowRow then
    // works with the row.
    if (pBar->IsVirtual()) {
        ShowRow(pBar->RowOfButton(nIndex));
        return;
    }
    SetBarHighlight(nIndex);
    const int nRow = std::clamp(nIndex, 0, std::max(0, GetScrollMax()));
    if (nRow == GetBarFirstRow()) {
        pBar->RedrawWindow();
        return;
    }
    SetBarFirstRow(nRow);
}

// Opens the list in a fixed order: the menu is filled and the bar's row mode set before Create,
// while the highlight, scrolling and shadow need the window and come after it.
BOOL CVizoDropDownList::Track(int x, int y, CWnd* pWndOwner)
{
    CVizoPopupMenuBar* pBar = GetMenuBar();
    pBar->m_nMinWidth = m_nMinWidth;
    // A long list gets a screen's worth of buttons, bound to the rows as it
    // scrolls; its width follows the rows shown first.
    const BOOL bVirtual = GetCount() > kMaxButtonRows;
    const int nMenuRows = bVirtual ? VirtualButtonCount(GetCount()) : GetCount();
    // Goes on from the items the menu already has, so a second call does not add them twice.
    for (; m_nMenuRows < nMenuRows; ++m_nMenuRows)
        m_Menu.AppendMenu(MF_STRING, static_cast<UINT_PTR>(ItemId(m_nMenuRows)), GetItemText(m_nMenuRows));
    // The bar fetches texts through the lambda, which holds this list, and counts ids from
    // ItemId(0), which is -200. The other branch clears a virtual mode left from an earlier
    // opening.
    if (bVirtual)
        pBar->SetVirtualRows(GetCount(), [this](int nRow) { return GetItemText(nRow); }, ItemId(0));
    else
        pBar->SetVirtualRows(0, nullptr, 0);
    if (!Create(pWndOwner, x, y, m_Menu.GetSafeHmenu(), FALSE, TRUE))
        return FALSE;
    if (CVizoScrollBar* pScroll = GetScrollBarCtrl())
        pBar->m_pListScrollBar = pScroll;
    if (pBar->GetSafeHwnd() != nullptr) {
        pBar->AdjustBarLayout();
        pBar->m_bDisableSideBarInXPMode = TRUE;
        // Applies a selection made before the list opened; -1 highlights nothing.
        ShowRow(m_nCurSel);
        pBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    CRect rectWindow;
    GetWindowRect(rectWindow);
    UpdateShadow(&rectWindow);
    // A dialog that hosts the owner routes the mouse here.
    if (CWnd* pParent = pWndOwner != nullptr ? pWndOwner->GetParent() : nullptr) {
        if (auto* pDlg = DYNAMIC_DOWNCAST(CVizoDialog, pParent))
            pDlg->SetActiveMenu(this);
    }
    return TRUE;
}

int CVizoDropDownList::GetBarHighlight()
{
    CVizoPopupMenuBar* pBar = GetMenuBar();
    return pBar != nullptr ? pBar->GetHighlighted() : -1;
}

void CVizoDropDownList::SetBarHighlight(int nButton)
{
    if (CVizoPopupMenuBar* pBar = GetMenuBar(); pBar != nullptr && pBar->GetSafeHwnd() != nullptr) {
        // A virtual bar keeps its highlight as a row, because its buttons are bound to other rows
        // as it scrolls; a plain bar keeps the button.
        if (pBar->IsVirtual())
            pBar->SetHotRow(pBar->RowOfButton(nButton));
        else
            pBar->SetHotItem(nButton);
    }
}

int CVizoDropDownList::GetBarFirstRow()
{
    CVizoPopupMenuBar* pBar = GetMenuBar();
    return pBar != nullptr ? pBar->m_iOffset : 0;
}

void CVizoDropDownList::SetBarFirstRow(int nRow)
{
    CVizoPopupMenuBar* pBar = GetMenuBar();
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return;
    // The offset is taken as it is, so callers clamp it to GetScrollMax first. The scroll bar's
    // thumb is then set to match the offset.
    pBar->m_iOffset = nRow;
    pBar->AdjustBarLayout();
    if (CVizoScrollBar* pScroll = GetScrollBarCtrl(); pScroll != nullptr && pScroll->GetSafeHwnd() != nullptr)
        pScroll->SetScrollPos(nRow);
    AdjustScroll(FALSE);
}

int CVizoDropDownList::GetScrollMax()
{
    CVizoScrollBar* pScroll = GetScrollBarCtrl();
    if (pScroll == nullptr || pScroll->GetSafeHwnd() == nullptr)
        return 0;
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_RANGE;
    pScroll->GetScrollInfo(&si);
    return si.nMax;
}

BOOL CVizoDropDownList::DrawItem(CDC* pDC, CVizoToolbarMenuButton* pItem, BOOL bHighlight)
{
    if (pDC == nullptr || pItem == nullptr)
        return FALSE;
    const int nMargin = CVizoGlobalUtils::ScaleByDPI(3);
    CRect rectText = pItem->GetRect();
    rectText.DeflateRect(nMargin, 0);
    // The combo box may draw the row itself; when it answers FALSE, the plain text is drawn below.
    if (m_pRibbonCombo != nullptr &&
        m_pRibbonCombo->OnDrawDropListItem(pDC, ItemIndex(static_cast<int>(pItem->m_nID)), pItem, bHighlight))
        return TRUE;
    // DT_NOPREFIX shows an ampersand in a row as it is instead of underlining the next letter.
    pDC->DrawText(pItem->m_strText, rectText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    return TRUE;
}

CSize CVizoDropDownList::GetItemSize(CDC* pDC, CVizoToolbarMenuButton* pItem, int nWidth, int nHeight)
{
    const int cxScroll = ::GetSystemMetrics(SM_CXVSCROLL);
    if (m_pRibbonCombo != nullptr && pItem != nullptr) {
        const CSize size = m_pRibbonCombo->OnGetDropListItemSize(pDC, ItemIndex(static_cast<int>(pItem->m_nID)), pItem,
                                                                 CSize(nWidth, nHeight));
        // An answer of (0, 0) from the combo box leaves the default size. Either way the width of
        // a scroll bar is added: a default of 120 by 20 with a bar of 17 gives 137 by 20.
        if (size != CSize(0, 0))
            return CSize(size.cx + cxScroll, size.cy);
    }
    return CSize(nWidth + cxScroll, nHeight);
}

BOOL CVizoDropDownList::PassesClickOnClose() const
{
    return m_pRibbonCombo == nullptr;
}

BOOL CVizoDropDownList::IsOwnerEditFocused() const
{
    const HWND hFocus = ::GetFocus();
    // Without an owner edit the answer is TRUE only while no window of this thread has the focus.
    if (m_pEditCtrl == nullptr)
        return hFocus == nullptr;
    return m_pEditCtrl->GetSafeHwnd() != nullptr && hFocus == m_pEditCtrl->GetSafeHwnd();
}

void CVizoDropDownList::OnChooseItem(UINT uiCmdID)
{
    // The id arrives unsigned, so it is cast back to a negative number first: -205 gives row 5.
    // Without a combo box the choice goes nowhere from here.
    if (m_pRibbonCombo != nullptr)
        m_pRibbonCombo->OnSelectItem(ItemIndex(static_cast<int>(uiCmdID)));
}

void CVizoDropDownList::OnChangeHighlight(int nHighlightIndex)
{
    if (m_pRibbonCombo != nullptr)
        m_pRibbonCombo->NotifyHighlightListItem(nHighlightIndex);
}

// Null means that the list has no font of its own to offer: there is no combo box, its window is
// gone, or that window uses the toolkit's regular font anyway.
CFont* CVizoDropDownList::GetMenuFont()
{
    if (m_pRibbonCombo == nullptr)
        return nullptr;
    CWnd* pWnd = m_pRibbonCombo->GetParentWnd();
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        return nullptr;
    const HFONT hFont = reinterpret_cast<HFONT>(pWnd->SendMessage(WM_GETFONT));
    if (hFont == nullptr || hFont == static_cast<HFONT>(VIZOGetGlobalData().m_fontRegular.GetSafeHandle()))
        return nullptr;
    // FromHandle may give a temporary object, so callers must neither keep nor delete it.
    return CFont::FromHandle(hFont);
}

void CVizoDropDownList::GetMessageString(UINT, CString& rMessage) const
{
    rMessage.Empty();
}

void CVizoDropDownList::PassKeyToPopup(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // The base class is called by name: a WM_KEYDOWN sent to this window would come back through
    // OnKeyDown and never end. MAKELPARAM puts together again the two halves that WindowProc
    // split.
    CVizoPopupMenu::WindowProc(WM_KEYDOWN, nChar, MAKELPARAM(nRepCnt, nFlags));
}

void CVizoDropDownList::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    switch (nChar) {
    case VK_BACK:
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_UP:
    case VK_DOWN:
    case VK_DELETE:
        PassKeyToPopup(nChar, nRepCnt, nFlags);
        return;
    default:
        break;
    }
    // The owner keeps the focus: every other key is its.
    if (m_pEditCtrl != nullptr) {
        // If the owner's window is gone, the key is dropped; it does not fall through to the
        // type-ahead.
        if (m_pEditCtrl->GetSafeHwnd() != nullptr)
            m_pEditCtrl->SendMessage(WM_KEYDOWN, nChar, MAKELPARAM(nRepCnt, nFlags));
        return;
    }
    const wchar_t ch = DropDownKeyChar(nChar);
    // Keys that type no character, such as Home, go to the popup and leave the search text alone.
    if (ch == 0) {
        PassKeyToPopup(nChar, nRepCnt, nFlags);
        return;
    }
    // Type-ahead: letters typed in quick succession search together.
    const int nCur = GetCurSel();
    const ULONGLONG nNow = PlatformGetClock();
    // A gap of exactly kTypeAheadPause still continues the search; only a longer one starts
    // afresh.
    const BOOL bFresh = nNow - m_nLastKeyTime > kTypeAheadPause;
    if (bFresh)
        m_strSearch.Empty();
    m_strSearch += ch;
    m_nLastKeyTime = nNow;
    int nFound = -1;
    // A first letter looks below the current row, so typing it again after a pause moves on. A
    // longer text searches from the top, because the current row may still match and must not be
    // skipped.
    if (bFresh)
        nFound = FindString(nCur, m_strSearch);
    if (nFound < 0)
        nFound = FindString(-1, m_strSearch);
    // The same letter again steps through the rows that begin with it.
    if (nFound < 0 && m_strSearch.GetLength() == 2 && m_strSearch[0] == m_strSearch[1]) {
        // With the rows Apple, Avocado and Banana and Apple selected, "a" goes to Avocado. A quick
        // second "a" makes "aa", which no row matches, so it is cut back to "a" and the search
        // wraps round to Apple. Keeping one letter lets a third press work the same way.
        m_strSearch = m_strSearch.Left(1);
        nFound = FindString(nCur, m_strSearch);
        if (nFound < 0)
            nFound = FindString(-1, m_strSearch);
    }
    // With no match, or a match that is already selected, the popup's own key handling gets the
    // key.
    if (nFound < 0 || nFound == nCur) {
        PassKeyToPopup(nChar, nRepCnt, nFlags);
        return;
    }
    ShowRow(nFound);
    if (CVizoPopupMenuBar* pBar = GetMenuBar(); pBar != nullptr && pBar->GetSafeHwnd() != nullptr)
        pBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

LRESULT CVizoDropDownList::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Key presses end here, and the popup sees only those that OnKeyDown passes on.
    if (message == WM_KEYDOWN) {
        OnKeyDown(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        return 0;
    }
    return CVizoPopupMenu::WindowProc(message, wParam, lParam);
}

// Filtering: the filter bar (its boxes, clear button, layout, keys and
// matching), the filter callback and the per-column value filter. Filters
// never remove rows: layout asks each row whether it is filtered out.
#include "VizoGridCtrl.h"

#include "Edit.h"
#include "VizoGridFilter.h"

#include "VizoGlobalData.h"
#include "VizoDrawManager.h"
#include "VizoGlobalUtils.h"
#include "VizoRegisteredMessages.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManager.h"
#include "toolkit_resource.h"

#include "DC.h"
#include "SystemInfo.h"

#include <algorithm>
#include <wctype.h>

namespace {
// Lower case by the user's locale (the C locale folds ASCII only).
CString LowerText(const CString& str)
{
    // Folds each character in place, one for one, so the length never changes. A position found in
    // the folded text is therefore also valid in the original label, which MatchFilterText needs
    // for its highlight.
    CString out(str);
    const locale_t loc = PlatformUserCollationLocale();
    const int n = out.GetLength();
    wchar_t* p = out.GetBuffer(n);
    for (int i = 0; i < n; ++i)
        p[i] = static_cast<wchar_t>(loc ? towlower_l(static_cast<wint_t>(p[i]), loc) : towlower(static_cast<wint_t>(p[i])));
    out.ReleaseBuffer(n);
    return out;
}
} // namespace

// ---- value filter ----

VIZO_FILTER_COLUMN_INFO* CVizoGridFilter::GetColumnInfo(int nColumn)
{
    // Finds or creates: merely asking for an unknown column adds an entry for it. The map owns the
    // result, so the pointer is good only until that entry is replaced or cleared.
    auto it = m_mapColumns.find(nColumn);
    if (it != m_mapColumns.end())
        return it->second.get();
    // In single-column mode a new column pushes out all the others: with column 2 stored, asking
    // for column 5 leaves only 5 and ends every pointer handed out for 2.
    if (m_bSingleColumn)
        m_mapColumns.clear();
    auto pInfo = std::make_unique<VIZO_FILTER_COLUMN_INFO>();
    pInfo->nColumn = nColumn;
    VIZO_FILTER_COLUMN_INFO* p = pInfo.get();
    m_mapColumns[nColumn] = std::move(pInfo);
    return p;
}

// Takes ownership of pInfo, which must be a heap object that nothing else owns, the map included.
// Null stores a default info. The column number inside is overwritten to agree with the key, and
// the column's former info is destroyed.
void CVizoGridFilter::SetColumnInfo(int nColumn, VIZO_FILTER_COLUMN_INFO* pInfo)
{
    std::unique_ptr<VIZO_FILTER_COLUMN_INFO> p(pInfo ? pInfo : new VIZO_FILTER_COLUMN_INFO());
    p->nColumn = nColumn;
    m_mapColumns[nColumn] = std::move(p);
}

// TRUE means hide the row. The whole label must equal one of the listed values, case included, so
// an empty list without bAll hides every non-group row that has an item in the column. Group rows
// and rows without such an item are kept.
BOOL CVizoGridFilter::FilterRow(CVizoGridRow* pRow, VIZO_FILTER_COLUMN_INFO* pInfo)
{
    if (!pRow || !pInfo || pRow->IsGroup() || pInfo->bAll)
        return FALSE;
    CVizoGridItem* pItem = pRow->GetItem(pInfo->nColumn);
    if (!pItem)
        return FALSE;
    const CString& label = pItem->GetLabel();
    return std::find(pInfo->lstValues.begin(), pInfo->lstValues.end(), label) == pInfo->lstValues.end();
}

// Has the form in which m_pfnFilter is called; lParam carries the filter object, which must
// outlive its use as the callback parameter. The columns combine as AND: one column that rejects
// the row is enough to hide it.
BOOL CVizoGridFilter::FilterCallback(CVizoGridRow* pRow, LPARAM lParam)
{
    auto* pFilter = reinterpret_cast<CVizoGridFilter*>(lParam);
    if (!pFilter)
        return FALSE;
    for (const auto& [nColumn, pInfo] : pFilter->m_mapColumns)
        if (pFilter->FilterRow(pRow, pInfo.get()))
            return TRUE;
    return FALSE;
}

CVizoGridFilter* CVizoGridCtrl::CreateFilter()
{
    return new CVizoGridFilter();
}

// ---- matching ----

BOOL CVizoGridCtrl::IsRowFilteredOut(const CVizoGridRow* pRow) const
{
    // The two filters add up: a row must pass both. The callback runs only for rows the bar lets
    // through, and it may be called for group rows too.
    if (IsRowFilteredByFilterBar(pRow))
        return TRUE;
    if (m_bFilterEnabled && m_pfnFilter)
        return m_pfnFilter(const_cast<CVizoGridRow*>(pRow), m_lFilterParam);
    return FALSE;
}

// TRUE means filtered out, as in the two matching functions below, so a negated MatchFilterParams
// reads "this row passes".
BOOL CVizoGridCtrl::IsRowFilteredByFilterBar(const CVizoGridRow* pRow) const
{
    // 1. No bar, or nothing typed: every row passes.
    if (!m_bFilterBar || m_lstFilterParams.empty() || !pRow)
        return FALSE;
    // 2. A passing ancestor shows the row.
    if (m_bFilterAncestors)
        for (const CVizoGridRow* p = pRow->GetParent(); p; p = p->GetParent())
            if (!MatchFilterParams(p))
                return FALSE;
    // 3. A group row stays while a child is shown.
    if (pRow->IsGroup()) {
        // The children decide first, by their own complete answer, and the search stops at the
        // first one shown.
        BOOL bChildShown = FALSE;
        for (int i = 0; i < pRow->GetSubItemsCount() && !bChildShown; ++i)
            bChildShown = !pRow->GetSubItem(i)->IsFilteredOut();
        // Without ancestor matching a group's own text does not count, so a group with no shown
        // child, or with no children at all, disappears. With it, such a group can still stay by
        // matching the boxes itself, which the last line tests.
        if (!m_bFilterAncestors)
            return !bChildShown;
        if (bChildShown)
            return FALSE;
    }
    return MatchFilterParams(pRow);
}

// Returns TRUE when the row fails, not when it matches. Each filled box must be satisfied: with
// texts for columns 1 and 3, a row that contains only the first text gives TRUE. A row with no
// item in any of the filtered columns passes.
BOOL CVizoGridCtrl::MatchFilterParams(const CVizoGridRow* pRow) const
{
    for (const VIZO_GRID_FILTER_PARAM& param : m_lstFilterParams) {
        if (param.IsEmpty())
            continue;
        CVizoGridItem* pItem = pRow->GetItem(param.nColumn);
        if (!pItem)
            continue; // no item in that column: the box does not apply
        // The mark of an earlier search goes first, since MatchFilterText sets a new one only on a
        // hit.
        pItem->SetFilterMatch(0);
        if (MatchFilterText(pItem, param.nColumn, param.strText))
            return TRUE;
    }
    return FALSE;
}

// TRUE means the text was not found. Only the label is folded here, because strText was already
// folded when OnFilterBarChanged stored it.
BOOL CVizoGridCtrl::MatchFilterText(CVizoGridItem* pItem, int /*nColumn*/, const CString& strText) const
{
    const CString& label = pItem->GetLabel();
    const int nPos = m_bFilterNoCase ? LowerText(label).Find(strText) : label.Find(strText);
    if (nPos < 0)
        return TRUE;
    // Start in the low word, length in the high word: "voice" in "Invoice 42" gives start 2,
    // length 5, so 0x00050002. The length is at least 1, so a hit at position 0 still differs from
    // 0, the value for no mark. The limits keep long labels from wrapping in a WORD.
    if (m_clrFilterHighlightText != static_cast<COLORREF>(-1))
        pItem->SetFilterMatch(MAKELONG(static_cast<WORD>(std::min(nPos, 0xFFFF)), static_cast<WORD>(std::min(strText.GetLength(), 0xFFFF))));
    return FALSE;
}

// A text colour of -1 turns the recording of matches off. The colours are only stored here;
// nothing is matched again or redrawn.
void CVizoGridCtrl::SetFilterHighlightColors(COLORREF clrText, COLORREF clrBackground)
{
    m_clrFilterHighlightText = clrText;
    m_clrFilterHighlightBackground = clrBackground;
}

// ---- the filter bar's texts ----

void CVizoGridCtrl::OnFilterBarChanged(int nColumn, LPCTSTR lpszText)
{
    // 1. Out-of-range columns are ignored.
    if (!GetSafeHwnd() || nColumn < 0 || nColumn >= GetColumnCount())
        return;
    CString strText(lpszText ? lpszText : L"");
    // 2. The column's parameter (the last when several).
    auto it = m_lstFilterParams.end();
    for (auto p = m_lstFilterParams.begin(); p != m_lstFilterParams.end(); ++p)
        if (p->nColumn == nColumn)
            it = p;
    if (strText.IsEmpty()) {
        // 3. An emptied box drops its parameter.
        if (it == m_lstFilterParams.end())
            return;
        // An empty parameter is skipped in matching, so removing it cannot change which rows show
        // and needs no new layout.
        const BOOL bWasEmpty = it->IsEmpty();
        m_lstFilterParams.erase(it);
        if (bWasEmpty)
            return;
    } else {
        // 4. Stored folded when case does not count; the same text again
        // changes nothing.
        if (m_bFilterNoCase)
            strText = LowerText(strText);
        if (it != m_lstFilterParams.end()) {
            // Compared after folding, so typing "AB" over a stored "ab" costs no layout when case
            // does not count.
            if (it->strText == strText)
                return;
            it->strText = strText;
        } else {
            m_lstFilterParams.push_back(VIZO_GRID_FILTER_PARAM{nColumn, strText});
        }
    }
    // 5.
    ApplyFilterBar(nColumn);
    // Sent after the layout, so the owner finds the rows already filtered. It also goes out while
    // ClearFilterBar holds the guard, which stops only the layout.
    NotifyOwner(VIZOMSG_DOVO_GRID_FILTERBAR_CHANGED, static_cast<WPARAM>(nColumn), reinterpret_cast<LPARAM>(this));
}

// Brings the rows in line with the current parameters; nColumn limits the removal of old marks to
// one column, and -1 means all columns.
void CVizoGridCtrl::ApplyFilterBar(int nColumn)
{
    if (m_bFilterApplyGuard)
        return;
    // Matching resets marks only in columns that still have a parameter, so the marks of a box
    // that was just emptied must be removed here.
    if (m_clrFilterHighlightText != static_cast<COLORREF>(-1) && !m_bVirtualMode)
        for (CVizoGridRow* pRow : DisplayRows())
            for (int i = 0; i < pRow->GetItemCount(); ++i)
                if (nColumn == -1 || nColumn == i)
                    if (CVizoGridItem* pItem = pRow->GetItem(i))
                        pItem->SetFilterMatch(0);
    // The current row may be one that the new filter hides, so none is kept.
    SetCurRow(nullptr, FALSE);
    // The rows' heights change, not their order: new tops, no re-sort.
    m_bRowsMoved = TRUE;
    AdjustLayout();
}

void CVizoGridCtrl::ClearFilterBar()
{
    if (!GetSafeHwnd())
        return;
    // Emptying a box sends EN_CHANGE, which leads back through OnFilterBarChanged to
    // ApplyFilterBar. The guard turns that into a return, so three filled boxes cost one layout
    // instead of four.
    m_bFilterApplyGuard = TRUE;
    for (auto& pEdit : m_arFilterEdits)
        if (pEdit && pEdit->GetSafeHwnd())
            pEdit->SetWindowText(L"");
    // Boxes without windows still leave nothing behind.
    m_lstFilterParams.clear();
    // Reset before the layout, which would otherwise give the focus to this column's box if it
    // reappeared.
    m_nFilterBarFocusColumn = -1;
    // Must be lifted before the next call, or that would return at once and the rows would stay
    // filtered.
    m_bFilterApplyGuard = FALSE;
    ApplyFilterBar(-1);
    SetFocus();
}

// ---- the filter bar's windows ----

void CVizoGridCtrl::EnableFilterBar(BOOL bEnable, LPCTSTR lpszPrompt)
{
    // An open cell edit ends before the bar changes the layout under it.
    if (m_pSelItem && m_pSelItem->IsInEdit())
        m_pSelItem->OnEndEdit();
    if (!bEnable) {
        m_bFilterBar = FALSE;
        m_lstFilterParams.clear();
        // The vector owns the boxes, so clearing it destroys them. The parameters go as well, so
        // that every row passes again.
        m_arFilterEdits.clear();
        m_pFilterClearButton.reset();
        m_nFilterBarFocusColumn = -1;
        m_bRowsMoved = TRUE;
        AdjustLayout();
        return;
    }
    m_bFilterBar = TRUE;
    m_strFilterPrompt = lpszPrompt ? lpszPrompt : L"";
    // Without a window only the flag and the prompt are kept; boxes and button need the grid as
    // their parent.
    if (GetSafeHwnd()) {
        m_arFilterEdits.clear();
        // The index in the vector is the column number. A box that could not be created still
        // takes its place as null, so the later ones do not shift; users of the vector must test
        // for null.
        for (int i = 0; i < GetColumnCount(); ++i)
            m_arFilterEdits.emplace_back(CreateFilterBarEdit(i, m_strFilterPrompt));
        auto pButton = std::make_unique<CVizoFilterClearButton>();
        // The button is created hidden and without a size; AdjustFilterBarLayout places it. If
        // creation fails the bar works without it.
        if (pButton->Create(L"", WS_CHILD | BS_PUSHBUTTON, CRect(0, 0, 0, 0), this, CVizoFilterClearButton::kCommandId)) {
            pButton->LoadImages();
            m_pFilterClearButton = std::move(pButton);
        }
    }
    m_bRowsMoved = TRUE;
    AdjustLayout();
}

// The caller owns the result; null means creation failed. All boxes share one control id and are
// told apart by the column each one stores. The layout gives them their size.
CWnd* CVizoGridCtrl::CreateFilterBarEdit(int nColumn, LPCTSTR lpszPrompt)
{
    auto* pEdit = new CVizoGridFilterEdit(this, nColumn);
    if (!pEdit->Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(0, 0, 0, 0), this, 0xFFFF)) {
        delete pEdit;
        return nullptr;
    }
    ApplyFilterEditFont(pEdit);
    pEdit->EnableSearchMode(TRUE, lpszPrompt);
    pEdit->SetVerticalAlignment(6);
    return pEdit;
}

void CVizoGridCtrl::ApplyFilterEditFont(CWnd* pEdit) const
{
    pEdit->SetFont(CFont::FromHandle(GetGridFont()));
    // The text starts where a cell's does: the cell margin, less what the
    // edit adds by itself in this font.
    const int nMargin = CVizoGlobalUtils::ScaleByDPI(3);
    // With a scaled margin of 3 and a measured edit margin of 1 the box gets 2; a measured 4 gives
    // 0 rather than a negative value. The measured values come from CalcFilterBarEditHeight, which
    // must have run for the current font.
    const int nLeft = std::max(0, nMargin - m_nFilterEditLeftMargin);
    const int nRight = std::max(0, nMargin - m_nFilterEditRightMargin);
    pEdit->SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(nLeft, nRight));
}

void CVizoGridCtrl::SetFilterBarFont()
{
    for (auto& pEdit : m_arFilterEdits)
        if (pEdit && pEdit->GetSafeHwnd())
            ApplyFilterEditFont(pEdit.get());
}

// Measures a temporary, never shown edit in the grid's font, because the control itself decides
// its margins and client height. If it cannot be created, the earlier measurements stay in force.
void CVizoGridCtrl::CalcFilterBarEditHeight()
{
    if (!GetSafeHwnd())
        return;
    const int nHeight = GetTextVertMargin() + m_nRowHeight;
    CEdit edit;
    if (!edit.Create(WS_CHILD | ES_AUTOHSCROLL, CRect(0, 0, 100, nHeight), this, 0xFFFE))
        return;
    edit.SetFont(CFont::FromHandle(GetGridFont()), FALSE);
    const auto dwMargins = static_cast<DWORD>(edit.SendMessage(EM_GETMARGINS));
    m_nFilterEditLeftMargin = LOWORD(dwMargins);
    m_nFilterEditRightMargin = HIWORD(dwMargins);
    CRect rectClient;
    edit.GetClientRect(rectClient);
    // Half the height that the edit's frame takes, rounded up: a client area 3 pixels shorter than
    // the height asked for gives 3 * 0.5 + 0.5 = 2. Without a frame the sum is 0.5, which the cast
    // cuts to 0.
    m_nEditVertOffset =
        std::max(0, static_cast<int>((m_nRowHeight + rectClient.top + GetTextVertMargin() - rectClient.bottom) * 0.5 + 0.5));
    edit.DestroyWindow();
}

// Null both for a column outside the vector and for a box that could not be created.
CWnd* CVizoGridCtrl::GetFilterBarEdit(int nColumn) const
{
    return nColumn >= 0 && nColumn < static_cast<int>(m_arFilterEdits.size()) ? m_arFilterEdits[static_cast<size_t>(nColumn)].get() : nullptr;
}

CWnd* CVizoGridCtrl::GetFilterClearButton() const
{
    return m_pFilterClearButton.get();
}

void CVizoGridCtrl::AdjustFilterBarLayout()
{
    if (!m_bFilterBar || !GetSafeHwnd())
        return;
    // 1. Right limit: the bar, less a shown vertical scroll bar.
    int nRight = m_rectFilterBar.right;
    if (m_nVertScrollTotal >= 1 && m_bVertScrollAllowed)
        nRight -= ::GetSystemMetrics(SM_CXVSCROLL);
    const int nRowHeaderWidth = m_bRowHeader ? ScaleByFactor(m_nRowHeaderWidth, m_dblScale) : 0;
    // 2. The clear button under the row header.
    if (m_pFilterClearButton && m_pFilterClearButton->GetSafeHwnd()) {
        CRect r(m_rectFilterBar.left, m_rectFilterBar.top, std::min(m_rectFilterBar.left + nRowHeaderWidth, nRight),
                m_rectFilterBar.bottom);
        r.right -= 1;
        r.bottom -= 1;
        // The button shows only while some box holds text and the row header is at least as wide
        // as a row is high.
        const BOOL bHide = m_rectFilterBar.IsRectEmpty() || nRowHeaderWidth < m_nRowHeight || m_lstFilterParams.empty();
        if (bHide) {
            m_pFilterClearButton->ShowWindow(SW_HIDE);
        } else {
            m_pFilterClearButton->SetWindowPos(nullptr, r.left, r.top, r.Width(), r.Height(),
                                               SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
            m_pFilterClearButton->RedrawWindow();
        }
    }
    // 3. A box under every column wide enough for one.
    int x = m_rectList.left;
    int nPos = 0;
    BOOL bFirst = TRUE;
    std::vector<BOOL> placed(m_arFilterEdits.size(), FALSE);
    // GetNextColumn moves nPos on and yields the columns in display order; a negative result ends
    // the walk.
    while (nPos < m_Columns.GetColumnOrderCount()) {
        const int nColumn = m_Columns.GetNextColumn(nPos);
        if (nColumn < 0)
            break;
        int nWidth = m_Columns.GetColumnWidth(nColumn);
        // The first displayed column also covers the group indent and the extra row offset, so its
        // box must be wider to line up with the cells.
        if (bFirst)
            nWidth += GetGroupIndent() + GetRowExtraOffset();
        // x runs on in unscrolled coordinates; only the shown position of columns that are not
        // frozen is shifted by the scroll offset.
        const int xShown = m_Columns.IsFrozenColumn(nColumn) ? x : x - m_nHorzScrollOffset;
        x += nWidth;
        bFirst = FALSE;
        CWnd* pEdit = GetFilterBarEdit(nColumn);
        if (!pEdit || !pEdit->GetSafeHwnd())
            continue;
        // Marked before the width test, since a box that is too narrow is hidden right here. The
        // loop at the end handles only columns the walk did not reach.
        placed[static_cast<size_t>(nColumn)] = TRUE;
        const int nIndent = (m_Columns.GetFrozenColumns() > 0 && m_Columns.IsFrozenColumn(nColumn)) ? 0 : GetGroupIndent();
        // The box is clipped to the visible part of its column. With a header of 20, a column 100
        // wide scrolled to -30 runs from 20 to 69, so 49 wide: enough for a row height of 20
        // (needs 40), too little for 25 (needs 50).
        CRect r(std::max(xShown, m_rectFilterBar.left + nRowHeaderWidth + nIndent), m_rectFilterBar.top,
                std::min(xShown + nWidth - 1, nRight), m_rectFilterBar.bottom - 1);
        if (r.Width() < 2 * m_nRowHeight || m_rectFilterBar.IsRectEmpty()) {
            pEdit->ShowWindow(SW_HIDE);
            continue;
        }
        // Read before SetWindowPos shows the box. The focus is set only when a box reappears, so
        // an ordinary layout does not take it from another window.
        const BOOL bWasHidden = !pEdit->IsWindowVisible();
        pEdit->SetWindowPos(nullptr, r.left, r.top, r.Width(), r.Height(),
                            SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED | SWP_SHOWWINDOW);
        pEdit->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
        if (bWasHidden && nColumn == m_nFilterBarFocusColumn)
            pEdit->SetFocus();
    }
    // Hidden columns hide their boxes.
    for (size_t i = 0; i < m_arFilterEdits.size(); ++i)
        if (!placed[i] && m_arFilterEdits[i] && m_arFilterEdits[i]->GetSafeHwnd())
            m_arFilterEdits[i]->ShowWindow(SW_HIDE);
}

// The button sits at the right end and never reaches past the left edge: a cell from 100 to 110
// with a button width of 16 gives the whole cell. A column without a filter gets an empty
// rectangle.
CRect CVizoGridCtrl::GetFilterButtonRect(int left, int top, int right, int bottom, int nColumn) const
{
    if (!IsFilterEnabled(nColumn))
        return CRect();
    const int nWidth = CVizoGlobalUtils::ScaleByDPI(16);
    return CRect(std::max(left, right - nWidth), top, right, bottom);
}

// -1 stands for no box; any other value outside the columns leaves the stored one as it is.
void CVizoGridCtrl::SetFilterBarFocusColumn(int nColumn)
{
    if (nColumn == -1 || (nColumn >= 0 && nColumn < GetColumnCount()))
        m_nFilterBarFocusColumn = nColumn;
}

BOOL CVizoGridCtrl::MoveFilterBarFocus(BOOL bBack)
{
    if (m_nFilterBarFocusColumn < 0 || m_nFilterBarFocusColumn >= GetColumnCount())
        return FALSE;
    // Tab follows the display order, not the column numbers: with columns shown as 2, 0, 1, Tab
    // from 0 goes to 1 and Shift+Tab to 2.
    std::vector<int> visible;
    int nPos = 0;
    while (nPos < m_Columns.GetColumnOrderCount()) {
        const int c = m_Columns.GetNextColumn(nPos);
        if (c < 0)
            break;
        visible.push_back(c);
    }
    auto it = std::find(visible.begin(), visible.end(), m_nFilterBarFocusColumn);
    // If the stored column is no longer displayed it is kept, and SetFilterBarFocus then falls
    // back to the grid unless its box is visible.
    if (it != visible.end()) {
        // No wrapping at either end.
        if (bBack && it != visible.begin())
            --it;
        else if (!bBack && it + 1 != visible.end())
            ++it;
        m_nFilterBarFocusColumn = *it;
    }
    SetFilterBarFocus(m_nFilterBarFocusColumn);
    return TRUE;
}

void CVizoGridCtrl::SetFilterBarFocus(int nColumn)
{
    if (!m_bFilterBar || !GetSafeHwnd())
        return;
    CWnd* pEdit = GetFilterBarEdit(nColumn);
    if (pEdit && pEdit->GetSafeHwnd() && pEdit->IsWindowVisible())
        pEdit->SetFocus();
    else
        SetFocus();
    // Stored even when the box is hidden and the grid took the focus: AdjustFilterBarLayout then
    // focuses the box once it becomes visible.
    m_nFilterBarFocusColumn = nColumn;
}

// ---- the boxes ----

BEGIN_MESSAGE_MAP(CVizoGridFilterEdit, CVizoEdit)
    ON_WM_SETFOCUS()
    ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

BOOL CVizoGridFilterEdit::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The edit's own handling comes first, because OnChange can run a whole layout and notify the
    // owner.
    const BOOL bResult = CVizoEdit::OnChildNotify(message, wParam, lParam, pResult);
    if (message == WM_COMMAND && HIWORD(wParam) == EN_CHANGE)
        OnChange();
    return bResult;
}

void CVizoGridFilterEdit::OnChange()
{
    if (m_pGrid) {
        CString strText;
        GetWindowText(strText);
        m_pGrid->OnFilterBarChanged(m_nColumn, strText);
    }
}

void CVizoGridFilterEdit::OnSetFocus(CWnd* pOldWnd)
{
    // Runs for a mouse click as well as for Tab, so the next Tab starts from the box that really
    // has the focus.
    CVizoEdit::OnSetFocus(pOldWnd);
    if (m_pGrid)
        m_pGrid->SetFilterBarFocusColumn(m_nColumn);
}

UINT CVizoGridFilterEdit::OnGetDlgCode()
{
    // Asks a dialog to leave Tab and Esc to the box, where PreTranslateMessage handles them.
    return DLGC_WANTALLKEYS | DLGC_HASSETSEL;
}

BOOL CVizoGridFilterEdit::PreTranslateMessage(MSG* pMsg)
{
    // Both keys are consumed here, so they reach neither the edit nor a surrounding dialog.
    // Emptying the box by Esc takes the usual path through EN_CHANGE, which drops its parameter.
    if (pMsg->message == WM_KEYDOWN && m_pGrid) {
        if (pMsg->wParam == VK_ESCAPE) {
            // Esc in an empty box clears the whole bar, else this box.
            if (GetWindowTextLength() == 0)
                m_pGrid->ClearFilterBar();
            else
                SetWindowText(L"");
            return TRUE;
        }
        if (pMsg->wParam == VK_TAB) {
            m_pGrid->MoveFilterBarFocus((::GetKeyState(VK_SHIFT) & 0x8000) != 0);
            return TRUE;
        }
    }
    return CVizoEdit::PreTranslateMessage(pMsg);
}

// ---- the clear button ----

void CVizoFilterClearButton::LoadImages()
{
    // Both lists are emptied first, so the function can be called again. If loading fails they
    // stay empty and OnDraw paints just the button's background.
    m_Images.Clear();
    m_ImagesLight.Clear();
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    const BOOL bHiColor = gd.m_bUseBuiltIn32BitIcons && gd.m_nBitsPerPixel > 15;
    m_Images.SetTransparentColor(gd.m_clrBtnFace);
    if (!m_Images.Load(bHiColor ? IDB_VIZO_CLEAR_GLYPH_HC : IDB_VIZO_CLEAR_GLYPH, VIZOGetToolkitResourceModule()))
        return;
    m_Images.SetSingleImage();
    CVizoGlobalUtils::ScaleImagesByDPI(m_Images);
    // Copied after scaling, so both lists have the same image size and OnDraw can centre either
    // one in the same way.
    if (m_Images.CopyTo(m_ImagesLight))
        m_ImagesLight.ShiftImageColors(RGB(0x52, 0x0B, 0x99), RGB(0xC0, 0xC0, 0xC0));
}

void CVizoFilterClearButton::OnDraw(CDC* pDC, const CRect&, UINT)
{
    CRect rect;
    GetClientRect(rect);
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    COLORREF clrText = VIZOGetGlobalData().m_clrBtnText;
    // Pressed wins over highlighted when both hold.
    const int state = IsPressed() ? 1 : IsHighlighted() ? 2 : 0;
    if (!pVM || !pVM->OnDrawBrowseButton(pDC, rect, nullptr, state, clrText))
        return;
    // The visual manager may have changed clrText while drawing the background. Light text calls
    // for the light images, unless that copy could not be made.
    CVizoToolBarImages& images =
        CVizoDrawManager::IsLightColor(clrText) && m_ImagesLight.GetCount() > 0 ? m_ImagesLight : m_Images;
    if (images.GetCount() == 0)
        return;
    const SIZE size = images.GetImageSize();
    CVizoDrawState ds;
    // A successful prepare must be paired with EndDrawImage on the same state; after a failed one
    // nothing is drawn.
    if (!images.PrepareDrawImage(ds))
        return;
    // Centred in the client area: an image 16 wide in a button 24 wide starts 4 pixels in.
    images.Draw(pDC, rect.left + (rect.Width() - size.cx) / 2, rect.top + (rect.Height() - size.cy) / 2, 0, FALSE,
                !IsWindowEnabled());
    images.EndDrawImage(ds);
}

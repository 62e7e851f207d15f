// Searching the grid's texts and the modeless Find dialog that drives it.
//
// The search walks the display list by rows (or the display order of the
// columns by columns) from the cell after the start, in one direction, and
// does not wrap past the end: only the first step from the last (first)
// cell goes round. The last search text and flags belong to the process, so
// Find Next in any grid continues the last search.
#include "VizoGridCtrl.h"

#include "VizoFindReplaceDialogStd.h"
#include "VizoFindReplaceDialogThemed.h"
#include "VizoRegisteredMessages.h"

#include "CmdTarget.h"
#include "WinApp.h"

#include <optional>

namespace {

// The low two bits choose how the search runs and the 0xF0 bits choose what it looks at.
// InitSearchParams splits them at that border, so a new bit must go on the side it belongs to.
constexpr DWORD kScopeByColumns = 0x1, kScopeWholeCell = 0x2, kScopeItems = 0x10, kScopeRowText = 0x20;
// Characters missing from this list count as part of a word. The underscore is one, so a
// whole-word search for "row" does not hit "row_id".
constexpr wchar_t kWordDelimiters[] = L" \t\n,./?<>;:\"'{[}]~`%^&*()-+=!";

bool IsDelimiter(wchar_t ch)
{
    for (const wchar_t* p = kWordDelimiters; *p; ++p)
        if (*p == ch)
            return true;
    return false;
}

} // namespace

// Returned by reference so that OnFindReplaceMessage can store the dialog's text through it, and a
// later repeated search reads it back.
CString& CVizoGridCtrl::LastFindText()
{
    static CString s_strLastFind;
    return s_strLastFind;
}

DWORD& CVizoGridCtrl::FindDialogFlags()
{
    // FR_DOWN makes a search repeated before any dialog was used run forward.
    static DWORD s_dwFlags = FR_DOWN;
    return s_dwFlags;
}

DWORD& CVizoGridCtrl::FindScopeFlags()
{
    static DWORD s_dwScope = kScopeItems;
    return s_dwScope;
}

// ---- the dialog ----

CVizoBaseFindDlg* CVizoGridCtrl::CreateFindReplaceDialog()
{
    if (m_bThemedFindDialog)
        return new CVizoFindReplaceDialogThemed;
    return new CVizoFindReplaceDialogStd;
}

BOOL CVizoGridCtrl::OpenFindReplaceDialog(BOOL bFindOnly)
{
    // 1. One dialog per grid.
    if (m_pFindDlg) {
        // The open dialog is only brought to the front. It stays in the mode it was opened in,
        // whatever bFindOnly says this time.
        m_pFindDlg->SetFocus();
        return TRUE;
    }
    // 2. A new one, opened with the last search.
    m_pFindDlg = CreateFindReplaceDialog();
    if (!m_pFindDlg)
        return FALSE;
    OnPrepareFindDialog(LastFindText());
    if (!m_pFindDlg->Create(bFindOnly, LastFindText(), nullptr, FindDialogFlags(), this)) {
        CVizoBaseFindDlg* pDlg = m_pFindDlg;
        // Cleared before the object goes, so nothing reached from its destruction finds a dialog
        // that failed to open.
        m_pFindDlg = nullptr;
        // A window that came to be frees its object when destroyed.
        if (pDlg->GetSafeHwnd())
            pDlg->DestroyDialog();
        else
            delete pDlg;
        return FALSE;
    }
    // 3. Optionally the main window waits while the dialog is open.
    if (m_bFindDisablesMainWnd)
        if (CWnd* pMain = AfxGetMainWnd(); pMain && pMain->GetSafeHwnd() && pMain != this)
            pMain->ModifyStyle(0, WS_DISABLED);
    return TRUE;
}

// Only asks the dialog to close. m_pFindDlg stays set until OnCloseFindReplaceDlg receives the
// dialog's message.
void CVizoGridCtrl::CloseFindReplaceDialog()
{
    if (m_pFindDlg)
        m_pFindDlg->Close();
}

void CVizoGridCtrl::DestroyFindDialog()
{
    if (!m_pFindDlg)
        return;
    // With the flag up, OnCloseFindReplaceDlg clears the pointer and returns at once, so the grid
    // does not take the focus in the middle of the teardown.
    m_bDestroyingFindDlg = TRUE;
    CVizoBaseFindDlg* pDlg = m_pFindDlg;
    pDlg->DestroyDialog(); // its last word, DOVO_CLOSEFINDREPLACEDLG, clears m_pFindDlg
    m_pFindDlg = nullptr;
    m_bDestroyingFindDlg = FALSE;
}

LRESULT CVizoGridCtrl::OnCloseFindReplaceDlg(WPARAM, LPARAM)
{
    // Cleared first, so that a new OpenFindReplaceDialog creates a dialog instead of focusing the
    // one that is going. The object is not deleted here.
    m_pFindDlg = nullptr;
    if (m_bDestroyingFindDlg)
        return 0;
    if (m_bFindDisablesMainWnd)
        if (CWnd* pMain = AfxGetMainWnd(); pMain && pMain->GetSafeHwnd() && pMain != this)
            pMain->ModifyStyle(WS_DISABLED, 0);
    // Comes after the main window is enabled again, because a window inside a disabled parent
    // cannot take the focus.
    if (GetSafeHwnd())
        SetFocus();
    return 0;
}

// Every search run from here ends in one find-result notification: on a hit OnItemFound sends it
// from inside Search, on a miss NotifyFindResult does.
LRESULT CVizoGridCtrl::OnFindReplaceMessage(WPARAM, LPARAM)
{
    // 1. No dialog: a repeated search (Find Next without the dialog).
    if (!m_pFindDlg) {
        if (!Search(LastFindText(), FindDialogFlags(), FindScopeFlags()))
            NotifyFindResult(LastFindText());
        if (GetSafeHwnd())
            SetFocus();
        return 0;
    }
    // 2. The dialog is closing.
    if (m_pFindDlg->IsTerminating())
        return 0;
    // 3. The dialog's request becomes the last search.
    LastFindText() = m_pFindDlg->GetFindString();
    FindDialogFlags() = m_pFindDlg->GetNotifyFlags();
    // The scope is built anew, so a search from the dialog goes by rows and matches parts of
    // cells, whatever scope was stored before. The stored value also serves later repeats without
    // the dialog.
    FindScopeFlags() = kScopeItems | (QueryGridOptionC() ? kScopeRowText : 0);
    if (!Search(LastFindText(), FindDialogFlags(), FindScopeFlags()))
        NotifyFindResult(LastFindText());
    // Tested again because the notifications sent during the search can lead to the dialog being
    // closed, which clears the pointer.
    if (m_pFindDlg)
        m_pFindDlg->SetFocus();
    return 0;
}

// ---- search ----

BOOL CVizoGridCtrl::InitSearchParams(VIZO_GRID_FIND_PARAMS& params, DWORD dwDlgFlags, DWORD dwScopeFlags)
{
    params = VIZO_GRID_FIND_PARAMS{};
    params.bForward = (dwDlgFlags & FR_DOWN) != 0;
    params.bMatchCase = (dwDlgFlags & FR_MATCHCASE) != 0;
    params.bWholeWord = (dwDlgFlags & FR_WHOLEWORD) != 0;
    params.bWholeCell = (dwScopeFlags & kScopeWholeCell) != 0;
    params.bByColumns = (dwScopeFlags & kScopeByColumns) != 0;
    // Keeps only the bits that say what to search; the two mode bits already have their own
    // fields. A scope of 0x31 gives bByColumns set and dwScope 0x30.
    params.dwScope = dwScopeFlags & 0xF0;
    return params.bByColumns;
}

BOOL CVizoGridCtrl::Search(LPCTSTR lpszText, DWORD dwDlgFlags, DWORD dwScopeFlags)
{
    // 1-2. Virtual rows are not searched, and replacing is the owner's.
    if (m_bVirtualMode)
        return FALSE;
    VIZO_GRID_FIND_PARAMS params;
    InitSearchParams(params, dwDlgFlags, dwScopeFlags);
    // Must follow InitSearchParams, which resets the whole structure and would wipe the text.
    params.lpszText = lpszText;
    if (dwDlgFlags & (FR_REPLACE | FR_REPLACEALL))
        return FALSE;
    // 3-4.
    std::optional<CWaitCursor> wait;
    // The optional holds the wait cursor until the function returns, so it also covers the
    // selection change and the owner's notification.
    if (m_bWaitCursor)
        wait.emplace();
    CVizoGridItemID id;
    // The pair -1, -1 means "from the current cell". OnItemFound then moves the selection to the
    // hit, which is how a repeated search gets ahead.
    if (!FindNext(id, -1, -1, params))
        return FALSE;
    OnItemFound(lpszText, id.m_nRow, id.m_nColumn);
    return TRUE;
}

// Gives the neighbour of a cell in display order, wrapping at the ends. With columns shown as 2,
// 0, 1 and five rows, stepping forward by rows from (1, 1) gives (2, 2), and from (4, 1) it wraps
// to (0, 2).
CVizoGridItemID CVizoGridCtrl::GetNextItemId(int nRow, int nColumn, BOOL bForward, BOOL bByColumns) const
{
    // A negative column has no neighbour and comes back unchanged. The pair -2, -2 is let through:
    // it matches no column, so stepping leads to the first cell going forward or the last going
    // backward, once FindNext has corrected a row still negative.
    if (nColumn < 0 && !(nRow == -2 && nColumn == -2))
        return CVizoGridItemID(nRow, nColumn);
    std::vector<int> order(static_cast<size_t>(m_Columns.GetColumnCount()));
    // The array has room for all columns and is cut to the number GetColumnOrder returned. From
    // here on a position in it and a column index are different things.
    order.resize(static_cast<size_t>(m_Columns.GetColumnOrder(order.data(), static_cast<int>(order.size()))));
    const int nCols = static_cast<int>(order.size());
    const int nRows = static_cast<int>(DisplayRows().size());
    if (nCols == 0 || nRows == 0)
        return CVizoGridItemID(nRow, nColumn);
    // A column that is not shown counts as standing before the first.
    const auto it = std::find(order.begin(), order.end(), nColumn);
    int nPos = it == order.end() ? -1 : static_cast<int>(it - order.begin());
    const int nLastRow = nRows - 1;
    if (!bByColumns) {
        if (bForward) {
            if (nPos < nCols - 1)
                ++nPos;
            else {
                nPos = 0;
                nRow = nRow < nLastRow ? nRow + 1 : 0;
            }
        } else {
            if (nPos > 0)
                --nPos;
            else {
                nPos = nCols - 1;
                nRow = nRow > 0 ? nRow - 1 : nLastRow;
            }
        }
    } else {
        if (bForward) {
            if (nRow < nLastRow)
                ++nRow;
            else {
                nRow = 0;
                // By columns, the position changes only when the rows run out: with the order 2,
                // 0, 1 and five rows, forward from (4, 2) gives (0, 0).
                nPos = nPos < nCols - 1 ? nPos + 1 : 0;
            }
        } else {
            if (nRow > 0)
                --nRow;
            else {
                nRow = nLastRow;
                nPos = nPos > 0 ? nPos - 1 : nCols - 1;
            }
        }
    }
    // The clamp matters when only the row moved: a column that is not shown still has position -1
    // here and is replaced by the first one shown.
    return CVizoGridItemID(nRow, order[static_cast<size_t>(std::clamp(nPos, 0, nCols - 1))]);
}

BOOL CVizoGridCtrl::FindNext(CVizoGridItemID& id, int nStartRow, int nStartColumn, const VIZO_GRID_FIND_PARAMS& params)
{
    // 1.
    if (!params.lpszText || !params.lpszText[0] || m_bVirtualMode)
        return FALSE;
    const std::vector<CVizoGridRow*>& rows = DisplayRows();
    std::vector<int> order(static_cast<size_t>(m_Columns.GetColumnCount()));
    order.resize(static_cast<size_t>(m_Columns.GetColumnOrder(order.data(), static_cast<int>(order.size()))));
    const int nRows = static_cast<int>(rows.size());
    if (nRows == 0 || order.empty())
        return FALSE;
    const int nFirstCol = order.front(), nLastCol = order.back();

    // 2-3. The cell after the start. Without a current cell the search
    // takes the first (last) cell itself, which stepping from (0, 0) would
    // pass over; a current row without a cell continues after that row.
    BOOL bStep = TRUE;
    if (nStartRow < 0 && nStartColumn < 0 && !(nStartRow == -2 && nStartColumn == -2)) {
        const CVizoGridItemID cur = GetCurrentItemId();
        if (cur.m_nRow >= 0 && cur.m_nRow < nRows) {
            nStartRow = cur.m_nRow;
            // Taking the column at the far end makes a step by rows leave this row: forward from
            // row 3 without a cell, the search starts at the first column of row 4.
            nStartColumn = cur.m_nColumn >= 0 ? cur.m_nColumn : (params.bForward ? nLastCol : nFirstCol);
        } else {
            nStartRow = 0;
            nStartColumn = nFirstCol;
            // Going backward the step is kept, since one step back from the first cell wraps to
            // the last cell, where that search should begin.
            bStep = !params.bForward;
        }
    }
    CVizoGridItemID start(nStartRow, nStartColumn);
    if (bStep)
        start = GetNextItemId(nStartRow, nStartColumn, params.bForward, params.bByColumns);
    if (start.m_nRow < 0)
        start.m_nRow = params.bForward ? 0 : nRows - 1;
    // Also turns away a caller's start with a row but a negative column, which GetNextItemId
    // handed back as it was.
    if (start.m_nColumn < 0 || start.m_nColumn >= m_Columns.GetColumnCount() || start.m_nRow >= nRows)
        return FALSE;

    const int nStep = params.bForward ? 1 : -1;
    if (!params.bByColumns) {
        // 4. Row by row; the following rows start at their first (last) column.
        int nColumnFrom = start.m_nColumn;
        for (int r = start.m_nRow; r >= 0 && r < nRows; r += nStep) {
            CVizoGridRow* pRow = rows[static_cast<size_t>(r)];
            if (pRow->IsItemVisible()) {
                if (params.dwScope & kScopeItems) {
                    int nColumn = -1;
                    if (FindInRow(pRow, nColumn, nColumnFrom, params)) {
                        id = CVizoGridItemID(r, nColumn);
                        return TRUE;
                    }
                }
                int nPos = 0;
                // Tried after the row's cells, so a matching cell wins over the row text. A hit
                // here has no cell and is reported with column -1.
                if ((params.dwScope & kScopeRowText) && MatchRowText(pRow, nPos, 0, params)) {
                    id = CVizoGridItemID(r, -1);
                    return TRUE;
                }
            }
            // Done for skipped rows too. Otherwise an invisible start row would pass its start
            // column on to the next row, and the cells before it would be missed.
            nColumnFrom = params.bForward ? nFirstCol : nLastCol;
        }
        return FALSE;
    }
    // 5. Column by column, item texts only.
    if (!(params.dwScope & kScopeItems))
        return FALSE;
    const int nCols = static_cast<int>(order.size());
    // A start column that is not shown gives a position equal to nCols, so the loop below does not
    // run and nothing is found.
    int nPos = static_cast<int>(std::find(order.begin(), order.end(), start.m_nColumn) - order.begin());
    int nRowFrom = start.m_nRow;
    for (; nPos >= 0 && nPos < nCols; nPos += nStep) {
        const int nColumn = order[static_cast<size_t>(nPos)];
        int nRowId = -1;
        if (FindInList(nColumn, nRowId, nRowFrom, params)) {
            id = CVizoGridItemID(nRowId, nColumn);
            return TRUE;
        }
        // The start row applies to the first column only; each following column is searched from
        // its end row.
        nRowFrom = params.bForward ? 0 : nRows - 1;
    }
    return FALSE;
}

// The start column itself is tested. nColumn is written for each cell tried, so it means something
// only when an item is returned.
CVizoGridItem* CVizoGridCtrl::FindInRow(CVizoGridRow* pRow, int& nColumn, int nStartColumn,
                                        const VIZO_GRID_FIND_PARAMS& params)
{
    if (!pRow || !pRow->IsEnabledHook())
        return nullptr;
    std::vector<int> order(static_cast<size_t>(m_Columns.GetColumnCount()));
    order.resize(static_cast<size_t>(m_Columns.GetColumnOrder(order.data(), static_cast<int>(order.size()))));
    // Reversing the order lets one loop serve both directions: with 2, 0, 1 and start column 0,
    // forward tests 0 and 1, backward tests 0 and 2.
    if (!params.bForward)
        std::reverse(order.begin(), order.end());
    BOOL bMatching = FALSE;
    for (int c : order) {
        if (c == nStartColumn)
            bMatching = TRUE;
        if (!bMatching)
            continue;
        CVizoGridItem* pItem = pRow->GetItem(c);
        if (!pItem)
            continue;
        nColumn = c;
        if (MatchWholeWord(pItem, params))
            return pItem;
    }
    return nullptr;
}

// Tests the start row as well. nRowId is a position in the display list and, unlike FindInRow's
// nColumn, is written only on a match.
CVizoGridItem* CVizoGridCtrl::FindInList(int nColumn, int& nRowId, int nStartPos, const VIZO_GRID_FIND_PARAMS& params)
{
    if (nColumn < 0 || nColumn >= m_Columns.GetColumnCount())
        return nullptr;
    const std::vector<CVizoGridRow*>& rows = DisplayRows();
    const int nRows = static_cast<int>(rows.size());
    const int nStep = params.bForward ? 1 : -1;
    for (int r = nStartPos; r >= 0 && r < nRows; r += nStep) {
        CVizoGridRow* pRow = rows[static_cast<size_t>(r)];
        if (!pRow->IsItemVisible())
            continue;
        CVizoGridItem* pItem = pRow->GetItem(nColumn);
        if (pItem && MatchWholeWord(pItem, params)) {
            nRowId = r;
            return pItem;
        }
    }
    return nullptr;
}

// Decides every kind of cell match, not just whole words. When both are asked for, whole cell
// takes precedence over whole word.
BOOL CVizoGridCtrl::MatchWholeWord(CVizoGridItem* pItem, const VIZO_GRID_FIND_PARAMS& params)
{
    if (!pItem || !params.lpszText)
        return FALSE;
    CString strLabel = pItem->GetLabel();
    CString strText = params.lpszText;
    // 1. The plain case-sensitive search.
    if (params.bMatchCase && !params.bWholeWord && !params.bWholeCell)
        return strLabel.Find(strText) >= 0;
    // 2.
    if (!params.bMatchCase) {
        // Both strings are local copies, so lowering them leaves the item's label alone.
        strLabel.MakeLower();
        strText.MakeLower();
    }
    if (params.bWholeCell)
        return strLabel == strText;
    if (!params.bWholeWord || params.bPrefixOnly) {
        const int nAt = strLabel.Find(strText);
        return params.bPrefixOnly ? nAt == 0 : nAt >= 0;
    }
    if (strText.IsEmpty())
        return FALSE;
    const int nLen = strLabel.GetLength(), nTextLen = strText.GetLength();
    // Each occurrence is tried; the scan moves past it, so it ends.
    for (int nAt = strLabel.Find(strText); nAt >= 0; nAt = strLabel.Find(strText, nAt + 1)) {
        const bool bStartOk = nAt == 0 || IsDelimiter(strLabel[nAt - 1]);
        // The length test comes first, so the character after the match is read only when there is
        // one.
        const bool bEndOk = nAt + nTextLen >= nLen || IsDelimiter(strLabel[nAt + nTextLen]);
        if (bStartOk && bEndOk)
            return TRUE;
    }
    return FALSE;
}

BOOL CVizoGridCtrl::MatchRowText(CVizoGridRow* pRow, int& nPos, int nStart, const VIZO_GRID_FIND_PARAMS& params)
{
    if (!pRow || !params.lpszText || !params.lpszText[0])
        return FALSE;
    CString strRowText = pRow->ClearText();
    CString strText = params.lpszText;
    if (params.bMatchCase) {
        nPos = strRowText.Find(strText, std::max(nStart, 0));
        return nPos >= 0;
    }
    strRowText.MakeLower();
    strText.MakeLower();
    nPos = strRowText.Find(strText);
    return nPos >= 0;
}

void CVizoGridCtrl::OnItemFound(LPCTSTR lpszText, int nRow, int nColumn)
{
    // Selecting and scrolling come before the notification, so the owner is told when the grid
    // already stands on the hit.
    SetCurSel(CVizoGridItemID(nRow, nColumn), SEL_NEW | SEL_BY_KEY, TRUE);
    CVizoGridRow* pRow = GetRow(nRow);
    EnsureVisible(pRow, FALSE);
    if (nColumn >= 0)
        EnsureColumnVisible(nColumn, pRow ? pRow->GetItem(nColumn) : nullptr);
    VIZO_GRID_ITEM_NOTIFY notify;
    notify.nRow = nRow;
    notify.nColumn = nColumn;
    // This points at the caller's text and notify is a local, so the owner may use both only
    // during the notification and must copy what it wants to keep.
    notify.lParam = reinterpret_cast<LPARAM>(lpszText);
    NotifyOwner(VIZOMSG_DOVO_GRID_FIND_RESULT, GetSafeHwnd() ? GetDlgCtrlID() : 0, reinterpret_cast<LPARAM>(&notify));
}

void CVizoGridCtrl::NotifyFindResult(LPCTSTR lpszText)
{
    // A miss uses the same message as a hit, but only the text is filled in; nRow and nColumn are
    // not set here.
    VIZO_GRID_ITEM_NOTIFY notify;
    notify.lParam = reinterpret_cast<LPARAM>(lpszText);
    NotifyOwner(VIZOMSG_DOVO_GRID_FIND_RESULT, GetSafeHwnd() ? GetDlgCtrlID() : 0, reinterpret_cast<LPARAM>(&notify));
}

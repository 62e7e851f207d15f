// The grid's clipboard: copy in text, "HTML Format" and the private format,
// paste of the private format, cut, clear and row deletion; the text export
// and what the serialize manager reads through.
#include "VizoGridCache.h"
#include "VizoGridCtrl.h"
#include "VizoGridRangeWalk.h"
#include "VizoGridSerializeManager.h"

#include "VizoMessageBox.h"

#include "Archive.h"
#include "GlobalMemory.h"
#include "OleDataObject.h"
#include "SharedFile.h"
#include "Utf16.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_set>

namespace {

// A cell counts as empty when its value is VT_EMPTY, VT_NULL or a zero-length string. Any other
// type is content, so a cell holding the number 0 still leads to the question in ClearRange and
// CanReplaceRange.
BOOL IsEmptyValue(const CVizoGridItem& item)
{
    const VARTYPE vt = item.GetValueType();
    if (vt == VT_EMPTY || vt == VT_NULL)
        return TRUE;
    return vt == VT_BSTR && item.GetValueTextLength() == 0;
}

// Closes the clipboard when a copy step fails.
BOOL CloseAndFail()
{
    ::CloseClipboard();
    return FALSE;
}

} // namespace

CVizoGridSerializeManager* CVizoGridCtrl::CreateSerializeManager()
{
    return new CVizoGridSerializeManager(this);
}

// Lists column indices in the order GetNextColumn yields them. The loop never moves nPos itself:
// GetNextColumn has to advance it, and a negative result ends the list early.
std::vector<int> CVizoGridCtrl::GetVisibleColumnOrder() const
{
    std::vector<int> order;
    int nPos = 0;
    while (nPos < m_Columns.GetColumnOrderCount()) {
        const int c = m_Columns.GetNextColumn(nPos);
        if (c < 0)
            break;
        order.push_back(c);
    }
    return order;
}

// ---- text ----

CString CVizoGridCtrl::GetTextSeparator(DWORD dwFlags) const
{
    // Bit 0x1 wins over 0x2, so flags of 0x3 give m_strTextSeparator and not a tab. With neither
    // bit the separator is empty and the cell texts run together.
    if (dwFlags & 0x1)
        return m_strTextSeparator;
    if (dwFlags & 0x2)
        return CString(L"\t");
    return CString();
}

void CVizoGridCtrl::QuoteText(CString& str, DWORD dwFlags)
{
    if (!(dwFlags & 0x1))
        return;
    // Inner quotes are doubled before the outer pair goes on; the other way round would double the
    // outer pair too. The text a"b becomes a""b and then "a""b", while a;b has nothing to double
    // and becomes "a;b".
    str.Replace(L"\"", L"\"\"");
    if (str.FindOneOf(L";,\"\n") >= 0)
        str = L"\"" + str + L"\"";
}

void CVizoGridCtrl::ExportAllToText(CString& strOut, DWORD dwFlags)
{
    int nFirst = -1, nLast = -1;
    // With no visible column strOut stays as the caller passed it. CopyTextToClipboard passes an
    // empty string and takes an empty result as failure.
    if (!FirstLastVisibleColumns(nFirst, nLast))
        return;
    ExportToText(strOut, CVizoGridRange(nFirst, 0, nLast, GetLastRowIndex()), dwFlags);
}

void CVizoGridCtrl::ExportToText(CString& strOut, const CVizoGridRange& range, DWORD dwFlags)
{
    // Columns in m_arExcludedColumns are left out of the export. The merge, clear and replace
    // checks further down pass nullptr here instead, so they do look at those columns.
    const std::vector<int> columns = RangeColumns(GetVisibleColumnOrder(), range, &m_arExcludedColumns);
    const CString strSeparator = GetTextSeparator(dwFlags);
    if (dwFlags & 0x1000) {
        BOOL bFirst = TRUE;
        for (int c : columns) {
            CString strName = GetColumnName(c);
            QuoteText(strName, dwFlags);
            // A separator only once the header line has text.
            if (!bFirst)
                strOut.Append(strSeparator.GetString(), strSeparator.GetLength());
            bFirst = bFirst && strName.IsEmpty();
            strOut.Append(strName.GetString(), strName.GetLength());
        }
    }
    // The text is built in place: a row's cells go straight to the output,
    // and a row that gave no text is taken back out.
    CExportSizer sizer(strOut);
    ForEachRangeRow(*this, DisplayRows(), m_bVirtualMode, m_pCache.get(), range, [&](CVizoGridRow* pRow) {
        // The line break is written ahead of a row, not after it, so the text never ends with one
        // added here. nBefore is the length before the break and nLineStart the length after it:
        // with 10 characters present they are 10 and 12.
        const int nBefore = strOut.GetLength();
        if (nBefore > 0)
            strOut.Append(L"\r\n", 2);
        const int nLineStart = strOut.GetLength();
        BOOL bFirst = TRUE;
        for (int c : columns) {
            CVizoGridItem* pItem = c < pRow->GetItemCount() ? pRow->GetItem(c) : nullptr;
            if (!pItem)
                continue;
            CString strText = pItem->FormatItem();
            QuoteText(strText, dwFlags);
            if (!bFirst)
                strOut.Append(strSeparator.GetString(), strSeparator.GetLength());
            bFirst = FALSE;
            strOut.Append(strText.GetString(), strText.GetLength());
        }
        // A length still at nLineStart means no cell added anything, so the cut goes back to
        // nBefore and takes the line break along. A row of two empty cells has written its
        // separator and, unless that is empty, stays as a line.
        if (strOut.GetLength() == nLineStart)
            strOut.Truncate(nBefore);
    }, sizer);
}

// ---- clipboard ----

BOOL CVizoGridCtrl::CanCopy() const
{
    // One index of 0 or more is enough, so an active id with just a row or just a column passes.
    // The test looks at the active id and not at m_lstSel, which is why the copy methods check
    // that list themselves.
    return m_pSerializeManager && (m_idActive.IsAll() || m_idActive.m_nRow >= 0 || m_idActive.m_nColumn >= 0);
}

BOOL CVizoGridCtrl::CanClear() const
{
    return CanCopy() && !m_bReadOnly;
}

BOOL CVizoGridCtrl::CanPaste() const
{
    // Looks for the private format alone, so a clipboard that holds just text or HTML does not
    // enable pasting.
    return m_pSerializeManager && !m_bReadOnly && ::IsClipboardFormatAvailable(m_pSerializeManager->GetClipboardFormat());
}

BOOL CVizoGridCtrl::CanDelete() const
{
    return !m_bReadOnly && (m_idActive.IsAll() || m_idActive.m_nRow >= 0 || m_idActive.m_nColumn >= 0);
}

BOOL CVizoGridCtrl::CanReplace() const
{
    return CanDelete();
}

BOOL CVizoGridCtrl::ConfirmClear()
{
    return VIZOShowMessageBoxEx(GetSafeHwnd(), L"Do you want to clear the contents of the cells?", nullptr,
                                MB_OKCANCEL | MB_ICONQUESTION, 0, nullptr, nullptr, nullptr) == IDOK;
}

BOOL CVizoGridCtrl::ConfirmReplace()
{
    return VIZOShowMessageBoxEx(GetSafeHwnd(), L"Do you want to replace the contents of the destination cells?", nullptr,
                                MB_OKCANCEL | MB_ICONQUESTION, 0, nullptr, nullptr, nullptr) == IDOK;
}

// All text is built before the clipboard is opened, so an export that yields nothing leaves the
// old clipboard content alone. Once EmptyClipboard has run, that content is gone even if a later
// step fails.
BOOL CVizoGridCtrl::CopyToClipboard(DWORD dwCopyFlags)
{
    if (!CanCopy())
        return FALSE;
    // The value -1 asks for the grid's own m_dwCopyFlags plus 0x12, which is 0x10 for HTML and 0x2
    // for tab-separated text. If m_dwCopyFlags also holds 0x1, GetTextSeparator prefers that form
    // to the tab.
    if (dwCopyFlags == static_cast<DWORD>(-1))
        dwCopyFlags = m_dwCopyFlags | 0x12;
    CString strHtml, strText;
    if (dwCopyFlags & 0x10) {
        // HTML and text cover the first range of the selection. With no range the string stays
        // empty and the copy is refused before the clipboard is touched.
        if (!m_lstSel.empty())
            ExportToHtml(strHtml, m_lstSel.front(), dwCopyFlags);
        if (strHtml.IsEmpty())
            return FALSE;
    }
    const BOOL bText = (dwCopyFlags & 0x3) != 0;
    if (bText) {
        if (!m_lstSel.empty())
            ExportToText(strText, m_lstSel.front(), dwCopyFlags);
        if (strText.IsEmpty())
            return FALSE;
    }
    if (!::OpenClipboard(GetSafeHwnd()))
        return FALSE;
    // EmptyClipboard must come before the SetClipboardData calls, since it makes this window the
    // clipboard's owner. From here on each failure has to leave through CloseAndFail: a clipboard
    // left open stays blocked for other windows.
    if (!::EmptyClipboard())
        return CloseAndFail();
    if ((dwCopyFlags & 0x10) && !SetClipboardHtmlData(strHtml, strHtml.GetLength()))
        return CloseAndFail();
    // When HTML is asked for without text, the HTML source also goes out as plain text, so a
    // program that reads plain text still finds something. With neither kind asked for, the
    // private format is placed alone.
    if (bText) {
        if (!SetClipboardTextData(strText, strText.GetLength()))
            return CloseAndFail();
    } else if ((dwCopyFlags & 0x10) && !SetClipboardTextData(strHtml, strHtml.GetLength())) {
        return CloseAndFail();
    }
    if (!SetClipboardGridData(FALSE))
        return CloseAndFail();
    ::CloseClipboard();
    return TRUE;
}

// Unlike CopyToClipboard, this falls back to the whole grid when nothing is selected. It places no
// private format, so CanPaste finds nothing to paste afterwards.
BOOL CVizoGridCtrl::CopyHtmlToClipboard()
{
    if (!CanCopy())
        return FALSE;
    CString strHtml;
    if (!m_lstSel.empty())
        ExportToHtml(strHtml, m_lstSel.front(), m_dwCopyFlags);
    else
        ExportAllToHtml(strHtml, m_dwCopyFlags);
    if (strHtml.IsEmpty() || !::OpenClipboard(GetSafeHwnd()))
        return FALSE;
    if (!::EmptyClipboard() || !SetClipboardHtmlData(strHtml, strHtml.GetLength()) ||
        !SetClipboardTextData(strHtml, strHtml.GetLength()))
        return CloseAndFail();
    ::CloseClipboard();
    return TRUE;
}

BOOL CVizoGridCtrl::CopyTextToClipboard()
{
    if (!CanCopy())
        return FALSE;
    // Bit 0x1 is forced, so cells are split by m_strTextSeparator and quoted by QuoteText whatever
    // else m_dwTextCopyFlags holds.
    const DWORD dwFlags = m_dwTextCopyFlags | 0x1;
    CString strText;
    if (!m_lstSel.empty())
        ExportToText(strText, m_lstSel.front(), dwFlags);
    else
        ExportAllToText(strText, dwFlags);
    if (strText.IsEmpty() || !::OpenClipboard(GetSafeHwnd()))
        return FALSE;
    if (!::EmptyClipboard() || !SetClipboardTextData(strText, strText.GetLength()))
        return CloseAndFail();
    ::CloseClipboard();
    return TRUE;
}

// The caller must already have opened and emptied the clipboard. nLength leaves out the
// terminator: 3 characters allocate room for 4 wchar_t.
BOOL CVizoGridCtrl::SetClipboardTextData(LPCWSTR lpszText, int nLength)
{
    if (!lpszText || nLength < 0)
        return FALSE;
    // The platform's Unicode text is wchar_t text with a terminator.
    HGLOBAL h = ::GlobalAlloc(GMEM_DDESHARE | GMEM_MOVEABLE, (static_cast<SIZE_T>(nLength) + 1) * sizeof(wchar_t));
    if (!h)
        return FALSE;
    auto* p = static_cast<wchar_t*>(::GlobalLock(h));
    if (!p) {
        ::GlobalFree(h);
        return FALSE;
    }
    std::copy_n(lpszText, nLength, p);
    p[nLength] = 0;
    ::GlobalUnlock(h);
    // Once this succeeds the system owns the block and it must not be freed here. After a refusal
    // it is still ours and would leak without the GlobalFree.
    if (!::SetClipboardData(CF_UNICODETEXT, h)) {
        ::GlobalFree(h);
        return FALSE;
    }
    return TRUE;
}

BOOL CVizoGridCtrl::SetClipboardGridData(BOOL bCut)
{
    // Set before the manager is checked, so the flag changes even when nothing gets written.
    // PasteFromDataObject later hands it to CanPasteAt and PasteAt.
    m_bCutPending = bCut;
    if (!m_pSerializeManager)
        return FALSE;
    BOOL bResult = FALSE;
    try {
        if (m_pSerializeManager->PrepareDataFromSelection()) {
            CSharedFile file(GMEM_DDESHARE | GMEM_MOVEABLE, 4096);
            if (m_pSerializeManager->WriteToFile(file)) {
                // Detach takes the memory away from the file, whose destructor then no longer
                // frees it. From here the block either goes to the clipboard or is freed below.
                HGLOBAL h = file.Detach();
                if (h && ::SetClipboardData(m_pSerializeManager->GetClipboardFormat(), h))
                    bResult = TRUE;
                else if (h)
                    ::GlobalFree(h);
            }
        }
    } catch (CException* e) {
        e->Delete();
        bResult = FALSE;
    }
    // Placed after the catch block so the prepared data is dropped after success, refusal and a
    // CException alike. Cut asks for GetMode after this has run, so its choice between deleting
    // rows and clearing cells depends on the mode outlasting ClearData.
    m_pSerializeManager->ClearData();
    return bResult;
}

BOOL CVizoGridCtrl::Paste()
{
    if (m_bReadOnly || IsRowInEdit(GetCurrentRow()))
        return FALSE;
    COleDataObject data;
    data.AttachClipboard();
    // An index of -1 means no active row or column, and the paste then starts at 0. With whole
    // rows selected it starts at column 0 whichever column is active.
    int nRow = m_idActive.m_nRow, nColumn = m_idActive.m_nColumn;
    if (nRow == -1)
        nRow = 0;
    if (nColumn == -1 || IsWholeRowSelection())
        nColumn = 0;
    // Record ids in row and item data mean something only in this process.
    if (m_pSerializeManager)
        m_pSerializeManager->SetDataFromThisProcess(::GetClipboardOwner() != nullptr);
    return PasteFromDataObject(&data, nRow, nColumn, TRUE);
}

BOOL CVizoGridCtrl::PasteFromDataObject(COleDataObject* pData, int nRow, int nColumn, BOOL bRedraw)
{
    if (!m_pSerializeManager || m_bReadOnly || !pData)
        return FALSE;
    const UINT nFormat = m_pSerializeManager->GetClipboardFormat();
    if (!pData->IsDataAvailable(nFormat))
        return FALSE;
    // The selection border and ranges are copied before the paste, so the places they covered can
    // be repainted below even if pasting changes the selection.
    const CRect rectBlock = m_rectSelectionBorder;
    const std::vector<CVizoGridRange> ranges = m_lstSel;
    // GetFileData hands over a CFile that the caller must delete, hence the unique_ptr. It is
    // released before PasteAt runs, so the manager has to hold all it needs by the end of
    // ReadFromFile.
    std::unique_ptr<CFile> pFile(pData->GetFileData(nFormat));
    if (!pFile)
        return FALSE;
    // CanPasteAt is asked before PasteAt, so a refused target is never pasted into. The && keeps
    // it from judging data that failed to read.
    const BOOL bValid = m_pSerializeManager->ReadFromFile(*pFile) && m_pSerializeManager->CanPasteAt(nRow, nColumn, m_bCutPending);
    pFile.reset();
    if (!bValid) {
        m_pSerializeManager->ClearData();
        return FALSE;
    }
    const BOOL bResult = m_pSerializeManager->PasteAt(nRow, nColumn, m_bCutPending);
    m_pSerializeManager->ClearData();
    if (GetSafeHwnd()) {
        InvalidateRect(rectBlock);
        for (const CVizoGridRange& r : ranges) {
            if (r.m_nLeft < 0 || r.m_nTop < 0 || r.m_nRight < 0 || r.m_nBottom < 0)
                continue;
            InvalidateRange(r);
        }
        if (bRedraw)
            UpdateWindow();
    }
    return bResult;
}

BOOL CVizoGridCtrl::Cut(DWORD dwCopyFlags)
{
    // The copy comes first: if it fails, nothing is removed from the grid. In ModeRows the rows
    // themselves go; otherwise the cells are emptied without a question. On a read-only grid the
    // copy stays on the clipboard, but both removals refuse and the result is FALSE.
    if (!CopyToClipboard(dwCopyFlags))
        return FALSE;
    if (m_pSerializeManager && m_pSerializeManager->GetMode() == CVizoGridSerializeManager::ModeRows)
        return DeleteSelectedRows();
    return ClearSelection(FALSE);
}

// ---- clearing ----

int CVizoGridCtrl::GetMergedRangesInRange(const CVizoGridRange& range, std::vector<CVizoGridRange>& list) const
{
    // Several cells can report the same merged range, so each range is looked up before it is
    // added and appears once. m_bHasMergedCells spares the walk over the rows when nothing is
    // merged.
    list.clear();
    if (!m_bHasMergedCells)
        return 0;
    const std::vector<int> columns = RangeColumns(GetVisibleColumnOrder(), range, nullptr);
    // The row walk is given a non-const grid, while the callback here does nothing but read the
    // items.
    auto* self = const_cast<CVizoGridCtrl*>(this);
    ForEachRangeRow(*self, DisplayRows(), m_bVirtualMode, m_pCache.get(), range, [&](CVizoGridRow* pRow) {
        for (int c : columns) {
            CVizoGridItem* pItem = pRow->GetItem(c);
            CVizoGridRange merged;
            if (pItem && pItem->GetMergedCells() && pItem->GetMergedRange(merged) &&
                std::find(list.begin(), list.end(), merged) == list.end())
                list.push_back(merged);
        }
    });
    return static_cast<int>(list.size());
}

// bAnswered carries the user's OK from one call to the next: once it is TRUE, further ranges are
// cleared without asking. A single merged range touching the area refuses the whole call.
BOOL CVizoGridCtrl::ClearRange(const CVizoGridRange& range, BOOL bRedraw, BOOL bAsk, BOOL& bAnswered)
{
    if (m_bReadOnly)
        return FALSE;
    std::vector<CVizoGridRange> merged;
    if (GetMergedRangesInRange(range, merged) > 0)
        return FALSE;
    // Every item is checked before the first one is reset, so a refusal
    // anywhere leaves the whole range as it was.
    const std::vector<int> columns = RangeColumns(GetVisibleColumnOrder(), range, nullptr);
    std::vector<CVizoGridItem*> items;
    BOOL bRefused = FALSE, bHasValue = FALSE;
    ForEachRangeRow(*this, DisplayRows(), m_bVirtualMode, m_pCache.get(), range, [&](CVizoGridRow* pRow) {
        for (int c : columns) {
            CVizoGridItem* pItem = pRow->GetItem(c);
            if (!pItem)
                continue;
            if (!pItem->IsEditable() || !pItem->IsTypingAllowed())
                bRefused = TRUE;
            if (!IsEmptyValue(*pItem))
                bHasValue = TRUE;
            items.push_back(pItem);
        }
    });
    // A range without any item is refused as well, and both refusals come before the question, so
    // the user is not asked about a clear that cannot happen.
    if (bRefused || items.empty())
        return FALSE;
    if (bHasValue && bAsk && !bAnswered) {
        if (!ConfirmClear())
            return FALSE;
        bAnswered = TRUE;
    }
    BOOL bResult = TRUE;
    const BOOL bWindow = GetSafeHwnd() != nullptr;
    // Past the checks, a failing ResetItem does not stop the loop: the remaining items are still
    // reset and the result turns FALSE.
    for (CVizoGridItem* pItem : items) {
        if (bWindow && !pItem->GetRect().IsRectEmpty())
            InvalidateRect(pItem->GetRect());
        if (!pItem->ResetItem(FALSE))
            bResult = FALSE;
    }
    if (bRedraw && bWindow)
        UpdateWindow();
    return bResult;
}

// Applies the tests of ClearRange without changing a cell, which lets ClearSelection check all its
// ranges up front. bReplace just picks which question is shown.
BOOL CVizoGridCtrl::CanReplaceRange(const CVizoGridRange& range, BOOL bAsk, BOOL& bAnswered, BOOL bReplace)
{
    std::vector<CVizoGridRange> merged;
    if (GetMergedRangesInRange(range, merged) > 0)
        return FALSE;
    const std::vector<int> columns = RangeColumns(GetVisibleColumnOrder(), range, nullptr);
    BOOL bRefused = FALSE, bHasValue = FALSE;
    int nVisited = 0;
    ForEachRangeRow(*this, DisplayRows(), m_bVirtualMode, m_pCache.get(), range, [&](CVizoGridRow* pRow) {
        for (int c : columns) {
            CVizoGridItem* pItem = pRow->GetItem(c);
            if (!pItem)
                continue;
            ++nVisited;
            if (!pItem->IsEditable() || !pItem->IsTypingAllowed())
                bRefused = TRUE;
            if (!IsEmptyValue(*pItem))
                bHasValue = TRUE;
        }
    });
    if (bRefused || nVisited == 0)
        return FALSE;
    if (bHasValue && bAsk && !bAnswered) {
        if (!(bReplace ? ConfirmReplace() : ConfirmClear()))
            return FALSE;
        bAnswered = TRUE;
    }
    return TRUE;
}

BOOL CVizoGridCtrl::ClearSelection(BOOL bAsk)
{
    if (m_bReadOnly || IsRowInEdit(GetCurrentRow()) || m_lstSel.empty())
        return FALSE;
    // The question comes once for all ranges, and every range is checked
    // before any is cleared: a Cancel or a locked cell changes nothing.
    BOOL bAnswered = FALSE;
    // The question box lets messages run, so the work is done on a copy: the ranges that were
    // checked are the ranges that get cleared. With two filled ranges, an OK for the first sets
    // bAnswered and the second is not asked about.
    const std::vector<CVizoGridRange> ranges = m_lstSel;
    for (const CVizoGridRange& r : ranges)
        if (!CanReplaceRange(r, bAsk, bAnswered, FALSE))
            return FALSE;
    BOOL bResult = TRUE;
    for (const CVizoGridRange& r : ranges) {
        // The question was settled in the loop above, so ClearRange is told not to ask. It still
        // repeats its merge and lock checks, and a range that fails does not keep the others from
        // being cleared.
        BOOL bNoAsk = TRUE;
        if (!ClearRange(r, FALSE, FALSE, bNoAsk))
            bResult = FALSE;
    }
    if (GetSafeHwnd())
        UpdateWindow();
    return bResult;
}

// ---- rows ----

BOOL CVizoGridCtrl::NormalizeSelectionList()
{
    // Makes the ranges disjoint by rows, ignoring columns, so that row removal meets no index
    // twice. The walk starts at the back: the last range keeps all its rows, earlier ones are cut
    // around it, and the new list comes out last range first. A negative top or a bottom above the
    // top returns FALSE with m_lstSel untouched, because the result is moved in at the very end.
    std::vector<CVizoGridRange> kept;
    for (auto it = m_lstSel.rbegin(); it != m_lstSel.rend(); ++it) {
        if (it->m_nTop < 0 || it->m_nBottom < it->m_nTop)
            return FALSE;
        std::vector<CVizoGridRange> parts{*it};
        for (const CVizoGridRange& k : kept) {
            std::vector<CVizoGridRange> next;
            for (const CVizoGridRange& p : parts) {
                if (p.m_nBottom < k.m_nTop || p.m_nTop > k.m_nBottom) {
                    next.push_back(p);
                    continue;
                }
                // If k covers rows 3 to 5, a part of rows 1 to 8 splits into 1 to 2 and 6 to 8. A
                // part of rows 4 to 5 lies inside k, meets neither condition and vanishes.
                if (p.m_nTop < k.m_nTop)
                    next.emplace_back(p.m_nLeft, p.m_nTop, p.m_nRight, k.m_nTop - 1);
                if (p.m_nBottom > k.m_nBottom)
                    next.emplace_back(p.m_nLeft, k.m_nBottom + 1, p.m_nRight, p.m_nBottom);
            }
            parts = std::move(next);
        }
        kept.insert(kept.end(), parts.begin(), parts.end());
    }
    m_lstSel = std::move(kept);
    return TRUE;
}

namespace {

// A row and every row below it in the hierarchy, each once. Iterative: the
// depth of a hierarchy is not bounded by anything but memory.
void CollectWithSubRows(CVizoGridRow* pRow, std::unordered_set<CVizoGridRow*>& seen, std::vector<CVizoGridRow*>& out)
{
    std::vector<CVizoGridRow*> stack{pRow};
    while (!stack.empty()) {
        CVizoGridRow* p = stack.back();
        stack.pop_back();
        // The caller shares seen across calls, so a sub row that was already collected with its
        // parent is skipped when its own turn in the range comes.
        if (!seen.insert(p).second)
            continue;
        out.push_back(p);
        // Pushed last to first, so the first sub row is popped first and out lists each branch
        // from the top down.
        for (int i = p->GetSubItemsCount() - 1; i >= 0; --i)
            stack.push_back(p->GetSubItem(i));
    }
}

} // namespace

// nFirst and nLast are positions in DisplayRows. Sub rows go with their parent even when they lie
// outside the range, so the returned count can exceed its size: one row with three sub rows gives
// 4.
int CVizoGridCtrl::RemoveRowRange(int nFirst, int nLast)
{
    if (m_bVirtualMode)
        return 0;
    const std::vector<CVizoGridRow*>& rows = DisplayRows();
    // Both ends are clamped to the rows that exist: with 10 rows, 8 to 20 becomes 8 to 9. A range
    // that ends up inverted collects nothing and returns 0.
    nFirst = std::max(nFirst, 0);
    nLast = std::min(nLast, static_cast<int>(rows.size()) - 1);
    std::unordered_set<CVizoGridRow*> seen;
    std::vector<CVizoGridRow*> doomed;
    for (int i = nFirst; i <= nLast; ++i) {
        CVizoGridRow* pRow = rows[static_cast<size_t>(i)];
        // A generated group row is passed over without descending into it, so selecting it alone
        // does not delete the rows beneath it.
        if (!(pRow->GetFlags() & CVizoGridRow::RowFlagGroupGenerated))
            CollectWithSubRows(pRow, seen, doomed);
    }
    if (doomed.empty())
        return 0;
    const std::unordered_set<CVizoGridRow*> set(doomed.begin(), doomed.end());
    // Active cell and selection are reset before the rows go, since a stored position could
    // afterwards name a different row or none.
    m_idActive = m_idLastSel = CVizoGridItemID();
    SetCurSel(CVizoGridItemID(), 0, FALSE);
    m_arRows.erase(std::remove_if(m_arRows.begin(), m_arRows.end(), [&](CVizoGridRow* p) { return set.count(p) != 0; }), m_arRows.end());
    m_arDisplay.erase(std::remove_if(m_arDisplay.begin(), m_arDisplay.end(), [&](CVizoGridRow* p) { return set.count(p) != 0; }),
                      m_arDisplay.end());
    // All links are cut in a first pass and the rows freed in a second, so no row being freed
    // still points to another one. A parent that survives also loses its entry for the removed row
    // and is not left with a dangling pointer.
    for (CVizoGridRow* pRow : doomed) {
        if (CVizoGridRow* pParent = pRow->m_pParent; pParent && !set.count(pParent)) {
            auto& sibs = pParent->m_lstSubRows;
            sibs.erase(std::remove(sibs.begin(), sibs.end(), pRow), sibs.end());
        }
        pRow->m_pParent = nullptr;
        pRow->m_lstSubRows.clear();
    }
    for (CVizoGridRow* pRow : doomed)
        FreeObject(pRow);
    SetLayoutDirty();
    return static_cast<int>(doomed.size());
}

// Takes over rows that were read from the private format. A return of 0 means none was inserted
// and the caller still holds them.
int CVizoGridCtrl::InsertReadRows(int nPos, const std::vector<CVizoGridRow*>& rows)
{
    if (m_bVirtualMode || rows.empty())
        return 0;
    const int nCount = static_cast<int>(m_arRows.size());
    // A position outside the list appends: with 5 rows, both -1 and 9 become 5. The new rows then
    // get consecutive ids from nAt, so three rows inserted at 4 are numbered 4, 5 and 6.
    const int nAt = (nPos < 0 || nPos > nCount) ? nCount : nPos;
    for (size_t i = 0; i < rows.size(); ++i) {
        BindRow(rows[i]);
        rows[i]->m_nIdRow = nAt + static_cast<int>(i);
    }
    m_arRows.insert(m_arRows.begin() + nAt, rows.begin(), rows.end());
    SetLayoutDirty();
    return static_cast<int>(rows.size());
}

int CVizoGridCtrl::RemoveSelectedRows(BOOL bRedraw)
{
    if (m_bVirtualMode || !NormalizeSelectionList())
        return 0;
    // Works on a copy because RemoveRowRange resets the selection while the ranges are still being
    // walked.
    std::vector<CVizoGridRange> ranges = m_lstSel;
    // From the bottom up, so the indices of the ranges still to go hold.
    std::sort(ranges.begin(), ranges.end(), [](const CVizoGridRange& a, const CVizoGridRange& b) { return a.m_nTop > b.m_nTop; });
    int nRemoved = 0;
    for (const CVizoGridRange& r : ranges)
        nRemoved += RemoveRowRange(r.m_nTop, r.m_nBottom);
    SetLayoutDirty();
    if (bRedraw && GetSafeHwnd())
        AdjustLayout();
    return nRemoved;
}

// A selection of nothing but generated group rows removes no row, so the result is FALSE.
BOOL CVizoGridCtrl::DeleteSelectedRows()
{
    if (!m_pSerializeManager || m_bReadOnly || IsRowInEdit(GetCurrentRow()))
        return FALSE;
    return RemoveSelectedRows(TRUE) > 0;
}

// Copies the whole hierarchy below pSource, not just its direct sub rows, and returns the number
// of copies: two sub rows, one of which has three of its own, give 5. The new rows are attached
// through their parent's m_lstSubRows; m_arRows is not changed here.
int CVizoGridCtrl::CopySubRows(CVizoGridRow* pSource, CVizoGridRow* pTarget)
{
    if (!pSource || !pTarget || (!pSource->IsGroup() && pSource->GetSubItemsCount() == 0))
        return 0;
    int nMade = 0;
    std::vector<std::pair<CVizoGridRow*, CVizoGridRow*>> work{{pSource, pTarget}};
    while (!work.empty()) {
        // Each pair holds a row and its copy. Pairs are taken from the back, but the sub rows of
        // one parent are appended in a single pass, so their order matches the source.
        auto [pFrom, pTo] = work.back();
        work.pop_back();
        for (int i = 0; i < pFrom->GetSubItemsCount(); ++i) {
            CVizoGridRow* pChild = pFrom->GetSubItem(i);
            CVizoGridRow* pCopy = DuplicateRow(pChild);
            // A sub row that cannot be duplicated is left out together with everything below it,
            // since its pair is never queued.
            if (!pCopy)
                continue;
            pCopy->SetParentRow(pTo);
            pTo->m_lstSubRows.push_back(pCopy);
            ++nMade;
            work.emplace_back(pChild, pCopy);
        }
    }
    return nMade;
}

// ---- reading the private format ----

void CVizoGridObjectFree::operator()(CObject* pObject) const
{
    // Lets a smart pointer give an object back through the grid that made it; without a grid a
    // plain delete is used.
    if (pGrid)
        pGrid->FreeObject(pObject);
    else
        delete pObject;
}

// Returns a new row that belongs to the caller, or null. The load mark tells new from old: it
// moves when the archive loads an object and stays put for a reference back.
CVizoGridRow* CVizoGridCtrl::ReadRow(CArchive& ar, int nRowId)
{
    const size_t nMark = ar.GetLoadMark();
    CObject* pObject = ar.ReadObject(RUNTIME_CLASS(CVizoGridRow));
    // A reference back to an object read before is not a new row (taking it
    // again would put one row in two places).
    if (!pObject || ar.GetLoadMark() == nMark)
        return nullptr;
    // The row is the caller's now, to place or to free: the archive must
    // never hand it out again.
    ar.ForgetLoadedSince(nMark);
    auto* pRow = static_cast<CVizoGridRow*>(pObject);
    pRow->m_nIdRow = nRowId;
    // Without a manager the origin is unknown, so the data is zeroed just as for another process.
    if (!m_pSerializeManager || !m_pSerializeManager->IsDataFromThisProcess())
        pRow->SetData(0);
    return pRow;
}

CVizoGridItem* CVizoGridCtrl::ReadItem(CArchive& ar, int nRowId, int nColumn)
{
    const size_t nMark = ar.GetLoadMark();
    CObject* pObject = ar.ReadObject(RUNTIME_CLASS(CVizoGridItem));
    if (!pObject || ar.GetLoadMark() == nMark)
        return nullptr;
    // Ours from here (a validation frees it at once): a later record that
    // refers back to it is refused by the archive.
    ar.ForgetLoadedSince(nMark);
    auto* pItem = static_cast<CVizoGridItem*>(pObject);
    // CanPlaceAt is asked here, before any caller sees the item, so the item has to be freed on
    // the spot when it does not fit the cell.
    if (!pItem->CanPlaceAt(nRowId, nColumn)) {
        FreeObject(pItem);
        return nullptr;
    }
    if (!m_pSerializeManager || !m_pSerializeManager->IsDataFromThisProcess()) {
        pItem->SetData(0);
        if (pItem->ExtraPtr())
            std::fill(pItem->ExtraPtr()->arOptionData.begin(), pItem->ExtraPtr()->arOptionData.end(), 0);
    }
    pItem->m_bLabelDirty = TRUE;
    return pItem;
}

// With bValidationOnly the item is read and freed again, and the result says whether a replacement
// would be accepted. The read comes before the target is judged, so the archive moves past the
// record even when the row does not exist.
BOOL CVizoGridCtrl::ReadAndReplaceItem(CArchive& ar, int nRow, int nColumn, BOOL bValidationOnly)
{
    CVizoGridRow* pRow = GetRow(nRow);
    VizoGridObjectPtr<CVizoGridItem> pRead(ReadItem(ar, nRow, nColumn), CVizoGridObjectFree{this});
    if (!pRead)
        return FALSE;
    CVizoGridItem* pOld = pRow ? pRow->GetItem(nColumn) : nullptr;
    const BOOL bCan = pRow != nullptr && pOld != nullptr && !pOld->IsReadOnly() && OnRowItemHook(nRow, nColumn, pRead->GetRuntimeClass());
    if (bValidationOnly || !bCan)
        return bCan;
    // The grid lets go of the old item while it still sits in the row, ahead of ReplaceItem taking
    // its place.
    ForgetItem(pOld);
    // pRead keeps ownership until the replacement has succeeded, so a refused item is freed on
    // return. Releasing it earlier would leak it on this path.
    if (!pRow->ReplaceItem(nColumn, pRead.get(), FALSE))
        return FALSE;
    CVizoGridItem* pItem = pRead.release();
    pItem->NotifyChanged();
    if (GetSafeHwnd() && !pItem->GetRect().IsRectEmpty())
        InvalidateRect(pItem->GetRect());
    return TRUE;
}

BOOL CVizoGridCtrl::ReadAndInsertItem(CArchive& ar, CVizoGridRow* pRow, int nColumn, BOOL)
{
    if (!pRow)
        return FALSE;
    VizoGridObjectPtr<CVizoGridItem> pItem(ReadItem(ar, pRow->GetRowId(), nColumn), CVizoGridObjectFree{this});
    // Items can only be appended, in column order: a row that holds 3 items accepts column 3 and
    // nothing else. A refused item is freed by pItem.
    if (!pItem || nColumn != pRow->GetItemCount())
        return FALSE;
    // Ownership is released after AddItem has returned, so an exception thrown inside it does not
    // leak the item.
    pRow->AddItem(pItem.get());
    pItem.release();
    return TRUE;
}

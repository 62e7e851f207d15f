/*
 * Takes edits of column 0 to the email database: the old text is kept when editing begins, the new
 * text is normalised and stored, and a refusal puts the old text back. Deleting and tagging work
 * on the database ids held in the rows' data, then reload the browser whether or not the store
 * took the change. SaveView and RestoreView carry the selection and scroll position over a refill
 * of the grid, looking up rows by id first and by position only when no id is found.
 */
#include "VizoGridCtrlCorvane.h"

#include "AppMessageBox.h"
#include "AppUiHooks.h"
#include "EmailDatabase.h"
#include "EmailExtractor.h"
#include "TextUtils.h"
#include "VizoGridItem.h"
#include "VizoGridRow.h"

#include <algorithm>
#include <stdexcept>

IMPLEMENT_DYNAMIC(CVizoGridCtrlCorvane, CVizoGridCtrlEx)

bool CVizoGridCtrlCorvane::NormaliseEditedAddress(const std::wstring& text, std::wstring& address)
{
    // Cleared up front, so a false return leaves no address behind.
    address.clear();
    const wchar_t* blanks = L" \t\r\n";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::wstring::npos)
        return false;
    const std::wstring trimmed = text.substr(first, text.find_last_not_of(blanks) - first + 1);
    std::string utf8, normal;
    try {
        WideToUtf8(trimmed.c_str(), utf8);
        if (!CEmailExtractor::Normalise(utf8, normal))
            return false;
        Utf8ToWide(normal.c_str(), address);
    } catch (const std::exception&) {
        // Unconvertible text or a pattern failure: not an address.
        address.clear();
        return false;
    }
    return true;
}

void CVizoGridCtrlCorvane::OnBeginInplaceEdit(CVizoGridItem* pItem)
{
    CVizoGridCtrlEx::OnBeginInplaceEdit(pItem);
    m_pEditItem = pItem;
    std::wstring scratch;
    // Copied, because the item already holds the new text by the time OnItemChanged needs the old
    // one.
    m_strBeforeEdit = pItem ? std::wstring(pItem->GetValueText(scratch)) : std::wstring();
}

void CVizoGridCtrlCorvane::OnItemChanged(CVizoGridItem* pItem, int nRow, int /*nColumn*/)
{
    if (!pItem || pItem->GetColumnId() != 0)
        return;
    CVizoGridRow* pRow = pItem->GetParentRow();
    if (!pRow)
        pRow = GetRow(nRow);
    if (!pRow)
        return;
    // The text the edit started from; the label is only a cache of it.
    const CString strOld = pItem == m_pEditItem ? CString(m_strBeforeEdit.c_str()) : pItem->GetLabel();
    m_pEditItem = nullptr;
    std::wstring scratch;
    const std::wstring typed(pItem->GetValueText(scratch));
    // The row's data is the email's database id, the key the store is edited by.
    const int eid = static_cast<int>(pRow->GetData());

    // The cell gets its old text back before the box opens, so the refused text is gone while the
    // user reads why.
    auto refuse = [&](const wchar_t* message) {
        pItem->SetValue(COleVariant(strOld), TRUE);
        AppMessageBox(message, MB_OK);
    };
    std::wstring address;
    if (!NormaliseEditedAddress(typed, address)) {
        refuse(L"This is not a valid email address!");
        return;
    }
    switch (EditEmailAddress(eid, address)) {
    case EditResult::saved:
        // Shown as stored.
        if (address != typed)
            pItem->SetValue(COleVariant(address.c_str()), TRUE);
        return;
    case EditResult::duplicate:
        refuse(L"This email is already exist!");
        return;
    case EditResult::failed:
        refuse(StoreFailureText(L"The email could not be saved to the email database").c_str());
        return;
    }
}

// Ids come in range order, unsorted, and a row covered by two ranges would be listed twice; rows
// that GetRow cannot supply are skipped.
std::vector<int> CVizoGridCtrlCorvane::CollectSelectedIds() const
{
    std::vector<int> ids;
    for (int i = 0; i < GetSelectionRangeCount(); ++i) {
        CVizoGridRange range;
        if (!GetSelectionRange(i, range))
            continue;
        for (int r = range.m_nTop; r <= range.m_nBottom; ++r)
            if (const CVizoGridRow* pRow = GetRow(r))
                ids.push_back(static_cast<int>(pRow->GetData()));
    }
    return ids;
}

void CVizoGridCtrlCorvane::OnDeleteSelectedRows()
{
    if (GetSelectionRangeCount() == 0) {
        VIZOShowAppMessageBox(L"Please select one email at least!", MB_OK);
        return;
    }
    if (VIZOShowAppMessageBox(L"Are you sure to delete selected emails?", MB_YESNO) != IDYES)
        return;
    // A store that takes no change (read-only, full) keeps every row; the
    // browser reloads either way, so the list shows what is stored.
    if (!DeleteEmails(CollectSelectedIds()))
        VIZOShowAppMessageBox(
            StoreFailureText(L"The emails could not be deleted from the email database").c_str(), MB_OK);
    ReloadBrowser();
}

void CVizoGridCtrlCorvane::SetTagOnSelection()
{
    if (GetSelectionRangeCount() == 0) {
        VIZOShowAppMessageBox(L"Please select one email at least!", MB_OK);
        return;
    }
    std::wstring tag;
    // A prompt that answers false changes nothing and skips the reload.
    if (!PromptForTag(this, tag))
        return;
    std::string utf8;
    WideToUtf8(tag.c_str(), utf8);
    if (!TagEmails(CollectSelectedIds(), utf8))
        VIZOShowAppMessageBox(StoreFailureText(L"The tag could not be saved to the email database").c_str(),
                              MB_OK);
    ReloadBrowser();
}

CVizoGridCtrlCorvane::VIEW_STATE CVizoGridCtrlCorvane::SaveView() const
{
    VIEW_STATE view;
    view.scroll = GetVScrollPos();
    view.selectedIds = CollectSelectedIds();
    for (int i = 0; i < GetSelectionRangeCount(); ++i) {
        CVizoGridRange range;
        // A negative firstSelectedRow means none found yet; ranges starting at rows 8 and 3 leave
        // 3.
        if (GetSelectionRange(i, range) && range.m_nTop >= 0 &&
            (view.firstSelectedRow < 0 || range.m_nTop < view.firstSelectedRow))
            view.firstSelectedRow = range.m_nTop;
    }
    return view;
}

void CVizoGridCtrlCorvane::RestoreView(const VIEW_STATE& view)
{
    std::vector<int> rows;
    for (int id : view.selectedIds)
        if (CVizoGridRow* pRow = FindRowByData(static_cast<DWORD_PTR>(id), FALSE))
            rows.push_back(pRow->GetRowId());
    // Rows were found in the order of the saved ids; the run search below needs them ascending and
    // without repeats.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // None of the saved emails is left, as after a delete: the old position is selected, or the
    // last row if the grid is now shorter. Position 7 with 5 rows left gives row 4.
    if (rows.empty() && view.firstSelectedRow >= 0 && GetRowCount() > 0)
        rows.push_back(std::min(view.firstSelectedRow, GetRowCount() - 1));
    // Runs of neighbouring rows become one block each.
    for (std::size_t i = 0; i < rows.size();) {
        std::size_t j = i;
        while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1)
            ++j;
        // Rows 3, 4, 5 and 9 become a new selection at 3, extended to 5, and then 9 added to it.
        SetCurSel(CVizoGridItemID(rows[i]), (i == 0 ? SEL_NEW : SEL_ADD) | SEL_BY_KEY, FALSE);
        if (j > i)
            SetCurSel(CVizoGridItemID(rows[j]), SEL_EXTEND | SEL_BY_KEY, FALSE);
        i = j + 1;
    }
    // Last: selecting may have scrolled to the rows. Through the bar, as
    // a drag of its thumb ends.
    CScrollBar* pBar = GetScrollBarCtrl(SB_VERT);
    if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr)
        pBar->SetScrollPos(view.scroll, FALSE);
    SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(view.scroll)),
                reinterpret_cast<LPARAM>(pBar != nullptr ? pBar->GetSafeHwnd() : nullptr));
    RedrawWindow();
}

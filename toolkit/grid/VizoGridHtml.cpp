// The grid as an HTML table, and the "HTML Format" clipboard bytes around it.
#include "VizoGridCtrl.h"
#include "VizoGridItem.h"
#include "VizoGridRangeWalk.h"

#include "VizoDrawManager.h"

#include "ClipboardHtml.h"
#include "GlobalMemory.h"
#include "Utf16.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// Appends one CSS declaration; the closing semicolon lets several follow each other. RGB(255, 128,
// 0) under the name "color" gives "color:#ff8000;". The names used here fit the buffer easily:
// "background-color" makes 25 characters.
void AppendColor(std::wstring& style, const wchar_t* pszName, COLORREF clr)
{
    wchar_t sz[48];
    swprintf(sz, 48, L"%ls:#%02x%02x%02x;", pszName, GetRValue(clr), GetGValue(clr), GetBValue(clr));
    style += sz;
}

// The "HTML Format" bytes around a fragment, with the final 0 byte.
std::string HtmlClipboardData(std::wstring_view fragment)
{
    // The two comments mark the fragment, the part that a program takes when it pastes.
    static const char kPrefix[] = "<HTML>\r\n<BODY>\r\n<!--StartFragment -->\r\n";
    static const char kSuffix[] = "<!--EndFragment -->\r\n</BODY>\r\n</HTML>\r\n";
    std::string out = PlatformMakeHtmlFormat(kPrefix, PlatformWideToUtf8(fragment), kSuffix);
    out.push_back('\0'); // room for it was made
    return out;
}

} // namespace

void CVizoGridCtrl::EscapeHtml(CString& str)
{
    // One pass, so "&" is escaped once and the entities made here are not
    // escaped again; most texts have nothing to escape.
    if (str.FindOneOf(L"&<>\"") < 0)
        return;
    std::wstring out;
    // The extra 16 is only headroom for a few entities; the string grows by itself beyond that.
    out.reserve(static_cast<size_t>(str.GetLength()) + 16);
    const wchar_t* p = str.GetString();
    for (int i = 0; i < str.GetLength(); ++i) {
        switch (p[i]) {
        case L'&': out += L"&amp;"; break;
        case L'<': out += L"&lt;"; break;
        case L'>': out += L"&gt;"; break;
        case L'"': out += L"&quot;"; break;
        default: out += p[i];
        }
    }
    str = CString(out.c_str(), static_cast<int>(out.size()));
}

void CVizoGridItem::GetHtmlLabel(CString& str, DWORD)
{
    // The placeholder for an empty cell is markup already, so it returns before the escaping,
    // which would turn it into the visible text "&nbsp;".
    str = FormatItem();
    if (str.IsEmpty()) {
        str = L"&nbsp;";
        return;
    }
    if (CVizoGridCtrl* pGrid = GetOwnerList())
        pGrid->EscapeHtml(str);
}

// Without a visible column strOut stays as it was, with not even an empty table added.
void CVizoGridCtrl::ExportAllToHtml(CString& strOut, DWORD dwFlags)
{
    int nFirst = -1, nLast = -1;
    if (!FirstLastVisibleColumns(nFirst, nLast))
        return;
    ExportToHtml(strOut, CVizoGridRange(nFirst, 0, nLast, GetLastRowIndex()), dwFlags);
}

// Appends to strOut without clearing it. The columns come out in display order, limited to the
// range and without the excluded ones, and the header and all rows share that one list, so they
// line up.
void CVizoGridCtrl::ExportToHtml(CString& strOut, const CVizoGridRange& range, DWORD dwFlags)
{
    const std::vector<int> order = GetVisibleColumnOrder();
    const std::vector<int> columns = RangeColumns(order, range, &m_arExcludedColumns);
    using namespace std::string_view_literals;
    auto put = [&strOut](std::wstring_view s) { strOut.Append(s.data(), static_cast<int>(s.size())); };
    auto putText = [&strOut](const CString& str) { strOut.Append(str.GetString(), str.GetLength()); };
    put(L"<TABLE BORDER=1>\r\n <TR>\r\n"sv);
    for (int c : columns) {
        CString strName = GetColumnName(c);
        EscapeHtml(strName); // a header text is text, not markup
        put(L"  <TH>"sv);
        putText(strName);
        put(L"</TH>\r\n"sv);
    }
    put(L" </TR>\r\n"sv);

    // Colspan of a merged block: its visible, not excluded display columns.
    auto colspan = [&](int nLeft, int nRight) {
        // A block one column wide needs no attribute. A block over three columns with one of them
        // excluded gives 2, matching the cells really written.
        if (nLeft == nRight)
            return 0;
        const CVizoGridRange span(nLeft, 0, nRight, 0);
        return static_cast<int>(RangeColumns(order, span, &m_arExcludedColumns).size());
    };

    // Rows go straight to the output; a row without cells is taken back out.
    CString strText;
    std::wstring style;
    auto writeRow = [&](CVizoGridRow* pRow) {
        // Both positions are needed: the second shows whether any cell was written, the first is
        // where to cut if none was.
        const int nRowStart = strOut.GetLength();
        put(L" <TR>\r\n"sv);
        const int nCellsStart = strOut.GetLength();
        for (int c : columns) {
            CVizoGridItem* pItem = c < pRow->GetItemCount() ? pRow->GetItem(c) : nullptr;
            if (!pItem)
                continue;
            int nColspan = 0, nRowspan = 0;
            if (CVizoGridMergedCells* pMerged = pItem->GetMergedCells()) {
                // Only the top left cell of a merged block is written; its spans cover the places
                // of the others, which would otherwise push the row's cells to the right.
                if (pRow->GetRowId() != pMerged->m_nTop || c != pMerged->m_nLeft)
                    continue;
                nColspan = colspan(pMerged->m_nLeft, pMerged->m_nRight);
                // Both ends belong to the block, so rows 3 to 5 give 3.
                nRowspan = pMerged->m_nBottom - pMerged->m_nTop + 1;
            }
            pItem->GetHtmlLabel(strText, dwFlags);
            COLORREF clrText = pItem->GetTextColor();
            COLORREF clrBack = pItem->GetBackgroundColor();
            COLORREF clrScale = static_cast<COLORREF>(-1);
            // Flag 0x100 writes text colours and 0x200 back colours; -1 stands for no colour. A
            // colour scale replaces the cell's back colour, and the text colour is then adjusted
            // to contrast with it, even when only one of the two is written.
            if ((dwFlags & 0x300) && pItem->GetColorScaleColor(clrScale, FALSE) && clrScale != static_cast<COLORREF>(-1)) {
                clrBack = clrScale;
                const COLORREF clrContrast = CVizoDrawManager::GetContrastTextColor(clrScale, clrText);
                if (clrContrast != static_cast<COLORREF>(-1))
                    clrText = clrContrast;
            }
            style.clear();
            if ((dwFlags & 0x100) && clrText != static_cast<COLORREF>(-1))
                AppendColor(style, L"color", clrText);
            if ((dwFlags & 0x200) && clrBack != static_cast<COLORREF>(-1))
                AppendColor(style, L"background-color", clrBack);
            put(L"  <TD"sv);
            // A span of 1 is the HTML default and is left out, as is the 0 of an unmerged cell.
            if (nColspan > 1) {
                const std::wstring n = L" colspan=\"" + std::to_wstring(nColspan) + L"\"";
                put(n);
            }
            if (nRowspan > 1) {
                const std::wstring n = L" rowspan=\"" + std::to_wstring(nRowspan) + L"\"";
                put(n);
            }
            if (!style.empty()) {
                put(L" style=\""sv);
                put(style);
                put(L"\""sv);
            }
            put(L">"sv);
            putText(strText);
            put(L"</TD>\r\n"sv);
        }
        if (strOut.GetLength() == nCellsStart)
            strOut.Truncate(nRowStart);
        else
            put(L" </TR>\r\n"sv);
    };
    // writeRow uses its row without a null test, so the walk has to hand it real rows.
    ForEachRangeRow(*this, DisplayRows(), m_bVirtualMode, m_pCache.get(), range, writeRow, CExportSizer(strOut));
    put(L"</TABLE>\r\n"sv);
}

// Writes one row without the table around it. Unlike ExportToHtml it takes every item by index, so
// hidden and excluded columns are included, and it adds neither spans nor colours. A row without
// items adds nothing.
void CVizoGridCtrl::ExportRowToHtml(CVizoGridRow* pRow, CString& strOut, DWORD dwFlags)
{
    if (!pRow)
        return;
    CString strCells;
    for (int i = 0; i < pRow->GetItemCount(); ++i) {
        CVizoGridItem* pItem = pRow->GetItem(i);
        if (!pItem)
            continue;
        CString strText;
        pItem->GetHtmlLabel(strText, dwFlags);
        strCells += L"  <TD>" + strText + L"</TD>\r\n";
    }
    if (!strCells.IsEmpty())
        strOut += L" <TR>\r\n" + strCells + L" </TR>\r\n";
}

std::string CVizoGridCtrl::BuildHtmlClipboardData(const CString& strFragment)
{
    return HtmlClipboardData(std::wstring_view(strFragment.GetString(), static_cast<size_t>(strFragment.GetLength())));
}

// The caller must have the clipboard open, as SetClipboardData requires. nLength counts
// characters, and the fragment need not end in a 0.
BOOL CVizoGridCtrl::SetClipboardHtmlData(LPCWSTR lpszFragment, int nLength)
{
    if (!lpszFragment || nLength < 0)
        return FALSE;
    const UINT nFormat = ::RegisterClipboardFormatW(L"HTML Format");
    if (!nFormat)
        return FALSE;
    const std::string data = HtmlClipboardData(std::wstring_view(lpszFragment, static_cast<size_t>(nLength)));
    // The clipboard wants movable memory. The size includes the final 0 byte that
    // HtmlClipboardData appends.
    HGLOBAL h = ::GlobalAlloc(GMEM_DDESHARE | GMEM_MOVEABLE, data.size());
    if (!h)
        return FALSE;
    void* p = ::GlobalLock(h);
    if (!p) {
        ::GlobalFree(h);
        return FALSE;
    }
    std::memcpy(p, data.data(), data.size());
    ::GlobalUnlock(h);
    // On success the system owns the block and it must not be freed here; only after a failure is
    // it still ours.
    if (!::SetClipboardData(nFormat, h)) {
        ::GlobalFree(h);
        return FALSE;
    }
    return TRUE;
}


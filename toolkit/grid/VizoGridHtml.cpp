// The grid as an HTML table, and the "HTML Format" clipboard bytes around it.
#include "VizoGridCtrl.h"
#include "VizoGridItem.h"
#include "VizoGridRangeWalk.h"

#include "VizoDrawManager.h"

#include "ClipboardHtml.h"
#include "Utf16.h"

#include <algorithm>
#include <string>

namespace {

void AppendColor(std::wstring& style, const wchar_t* pszName, COLORREF clr)
{
    wchar_t sz[48];
    swprintf(sz, 48, L"%ls:#%02x%02x%02x;", pszName, GetRValue(clr), GetGValue(clr), GetBValue(clr));
    style += sz;
}

} // namespace

void CVizoGridCtrl::EscapeHtml(CString& str)
{
    // One pass, so "&" is escaped once and the entities made here are not
    // escaped again; most texts have nothing to escape.
    if (str.FindOneOf(L"&<>\"") < 0)
        return;
    std::wstring out;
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
    str = FormatItem();
    if (str.IsEmpty()) {
        str = L"&nbsp;";
        return;
    }
    if (CVizoGridCtrl* pGrid = GetOwnerList())
        pGrid->EscapeHtml(str);
}

void CVizoGridCtrl::ExportAllToHtml(CString& strOut, DWORD dwFlags)
{
    int nFirst = -1, nLast = -1;
    if (!FirstLastVisibleColumns(nFirst, nLast))
        return;
    ExportToHtml(strOut, CVizoGridRange(nFirst, 0, nLast, GetLastRowIndex()), dwFlags);
}

void CVizoGridCtrl::ExportToHtml(CString& strOut, const CVizoGridRange& range, DWORD dwFlags)
{
    const std::vector<int> order = GetVisibleColumnOrder();
    const std::vector<int> columns = RangeColumns(order, range, &m_arExcludedColumns);
    std::wstring out(strOut.GetString(), static_cast<size_t>(strOut.GetLength()));
    out += L"<TABLE BORDER=1>\r\n";
    std::wstring cells;
    for (int c : columns) {
        CString strName = GetColumnName(c);
        EscapeHtml(strName); // a header text is text, not markup
        cells += L"  <TH>";
        cells.append(strName.GetString(), static_cast<size_t>(strName.GetLength()));
        cells += L"</TH>\r\n";
    }
    out += L" <TR>\r\n" + cells + L" </TR>\r\n";

    // Colspan of a merged block: its visible, not excluded display columns.
    auto colspan = [&](int nLeft, int nRight) {
        if (nLeft == nRight)
            return 0;
        const CVizoGridRange span(nLeft, 0, nRight, 0);
        return static_cast<int>(RangeColumns(order, span, &m_arExcludedColumns).size());
    };

    auto writeRow = [&](CVizoGridRow* pRow) {
        cells.clear();
        for (int c : columns) {
            CVizoGridItem* pItem = c < pRow->GetItemCount() ? pRow->GetItem(c) : nullptr;
            if (!pItem)
                continue;
            int nColspan = 0, nRowspan = 0;
            if (CVizoGridMergedCells* pMerged = pItem->GetMergedCells()) {
                if (pRow->GetRowId() != pMerged->m_nTop || c != pMerged->m_nLeft)
                    continue;
                nColspan = colspan(pMerged->m_nLeft, pMerged->m_nRight);
                nRowspan = pMerged->m_nBottom - pMerged->m_nTop + 1;
            }
            CString strText;
            pItem->GetHtmlLabel(strText, dwFlags);
            COLORREF clrText = pItem->GetTextColor();
            COLORREF clrBack = pItem->GetBackgroundColor();
            COLORREF clrScale = static_cast<COLORREF>(-1);
            if ((dwFlags & 0x300) && pItem->GetColorScaleColor(clrScale, FALSE) && clrScale != static_cast<COLORREF>(-1)) {
                clrBack = clrScale;
                const COLORREF clrContrast = CVizoDrawManager::GetContrastTextColor(clrScale, clrText);
                if (clrContrast != static_cast<COLORREF>(-1))
                    clrText = clrContrast;
            }
            std::wstring style;
            if ((dwFlags & 0x100) && clrText != static_cast<COLORREF>(-1))
                AppendColor(style, L"color", clrText);
            if ((dwFlags & 0x200) && clrBack != static_cast<COLORREF>(-1))
                AppendColor(style, L"background-color", clrBack);
            cells += L"  <TD";
            if (nColspan > 1)
                cells += L" colspan=\"" + std::to_wstring(nColspan) + L"\"";
            if (nRowspan > 1)
                cells += L" rowspan=\"" + std::to_wstring(nRowspan) + L"\"";
            if (!style.empty())
                cells += L" style=\"" + style + L"\"";
            cells += L">";
            cells.append(strText.GetString(), static_cast<size_t>(strText.GetLength()));
            cells += L"</TD>\r\n";
        }
        if (cells.empty())
            return;
        out += L" <TR>\r\n";
        out += cells;
        out += L" </TR>\r\n";
    };
    ForEachRangeRow(*this, DisplayRows(), m_bVirtualMode, m_pCache.get(), range, writeRow);
    out += L"</TABLE>\r\n";
    strOut = CString(out.c_str(), static_cast<int>(out.size()));
}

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
    static const char kPrefix[] = "<HTML>\r\n<BODY>\r\n<!--StartFragment -->\r\n";
    static const char kSuffix[] = "<!--EndFragment -->\r\n</BODY>\r\n</HTML>\r\n";
    const std::string fragment = PlatformWideToUtf8(std::wstring(strFragment.GetString(), static_cast<size_t>(strFragment.GetLength())));
    std::string out = PlatformMakeHtmlFormat(kPrefix, fragment, kSuffix);
    out.push_back('\0');
    return out;
}

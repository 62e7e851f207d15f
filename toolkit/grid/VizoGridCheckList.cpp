/*
 * Supplies the filter popup's check list: a replaceable factory, and an owner-drawn list box used
 * when none is installed. The control holds the texts while m_arLines holds each line's check and
 * enabled state under the same index, so lines must be added and cleared through AddString and
 * ResetContent. SetCheck and Enable change that state and invalidate the line, and DrawItem reads
 * it when painting. Mouse and Space input goes through ToggleByUser, which also tells the parent;
 * SetCheck alone sends no notification.
 */
#include "VizoGridCheckList.h"

#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"

#include "DC.h"
#include "WinKeys.h"

#include <algorithm>

namespace {

VizoFilterCheckListFactory g_pfnCheckListFactory = nullptr;

} // namespace

VizoFilterCheckListFactory VizoSetFilterCheckListFactory(VizoFilterCheckListFactory pfnFactory)
{
    const VizoFilterCheckListFactory pfnOld = g_pfnCheckListFactory;
    g_pfnCheckListFactory = pfnFactory;
    return pfnOld;
}

CVizoFilterCheckList* VizoCreateFilterCheckList()
{
    return g_pfnCheckListFactory ? g_pfnCheckListFactory() : new CVizoGridCheckListBox();
}

BOOL CVizoGridCheckListBox::SubclassList(UINT nID, CWnd* pDlg)
{
    if (!pDlg || !SubclassDlgItem(nID, pDlg))
        return FALSE;
    // The template's lines were measured before the list was ours.
    SetItemHeight(0, static_cast<UINT>(ItemHeight()));
    return TRUE;
}

// Uses the list's own font once there is a window, and the global text height before that. If
// ScaleByDPI(13) gives 13, a text 16 high makes lines of 18, while with a text 11 high the glyph
// decides and gives 15.
int CVizoGridCheckListBox::ItemHeight() const
{
    // The glyph and the text, whichever is taller, with a pixel above and below.
    int cyText = VIZOGetGlobalData().m_nTextHeightHorz;
    if (GetSafeHwnd()) {
        CClientDC dc(const_cast<CVizoGridCheckListBox*>(this));
        CFont* pOld = dc.SelectObject(GetFont());
        TEXTMETRIC tm{};
        dc.GetTextMetrics(&tm);
        dc.SelectObject(pOld);
        cyText = tm.tmHeight;
    }
    return std::max<int>(cyText, CVizoGlobalUtils::ScaleByDPI(13)) + 2;
}

void CVizoGridCheckListBox::MeasureItem(LPMEASUREITEMSTRUCT lpMIS)
{
    lpMIS->itemHeight = static_cast<UINT>(ItemHeight());
}

void CVizoGridCheckListBox::ResetContent()
{
    m_arLines.clear();
    CListBox::ResetContent();
}

int CVizoGridCheckListBox::AddString(LPCTSTR lpszText)
{
    // In a sorted list the new line may land in the middle, so its state goes in at the returned
    // index: adding c between b and d gives 1, and the state of d moves on to 2. Errors are
    // negative and add no state.
    const int nIndex = CListBox::AddString(lpszText);
    if (nIndex >= 0)
        m_arLines.insert(m_arLines.begin() + std::min<size_t>(static_cast<size_t>(nIndex), m_arLines.size()), LINE{});
    return nIndex;
}

CString CVizoGridCheckListBox::GetText(int nIndex) const
{
    CString str;
    if (nIndex >= 0 && nIndex < GetCount())
        CListBox::GetText(nIndex, str);
    return str;
}

// Ignores an unknown line or a state outside 0 to 2, and repaints only on a real change. No
// background erase is asked for because DrawItem fills the whole line itself.
void CVizoGridCheckListBox::SetCheck(int nIndex, int nCheck)
{
    if (nIndex < 0 || nIndex >= static_cast<int>(m_arLines.size()) || nCheck < 0 || nCheck > 2)
        return;
    if (m_arLines[static_cast<size_t>(nIndex)].nCheck == nCheck)
        return;
    m_arLines[static_cast<size_t>(nIndex)].nCheck = nCheck;
    CRect rect;
    if (GetSafeHwnd() && GetItemRect(nIndex, rect) != LB_ERR)
        InvalidateRect(rect, FALSE);
}

int CVizoGridCheckListBox::GetCheck(int nIndex) const
{
    return nIndex >= 0 && nIndex < static_cast<int>(m_arLines.size()) ? m_arLines[static_cast<size_t>(nIndex)].nCheck : 0;
}

void CVizoGridCheckListBox::Enable(int nIndex, BOOL bEnable)
{
    if (nIndex < 0 || nIndex >= static_cast<int>(m_arLines.size()))
        return;
    m_arLines[static_cast<size_t>(nIndex)].bEnabled = bEnable ? TRUE : FALSE;
    CRect rect;
    if (GetSafeHwnd() && GetItemRect(nIndex, rect) != LB_ERR)
        InvalidateRect(rect, FALSE);
}

BOOL CVizoGridCheckListBox::IsEnabled(int nIndex) const
{
    return nIndex >= 0 && nIndex < static_cast<int>(m_arLines.size()) && m_arLines[static_cast<size_t>(nIndex)].bEnabled;
}

CRect CVizoGridCheckListBox::GetCheckRect(const CRect& rectItem) const
{
    const int n = CVizoGlobalUtils::ScaleByDPI(13);
    const int x = rectItem.left + CVizoGlobalUtils::ScaleByDPI(2);
    const int y = rectItem.top + (rectItem.Height() - n) / 2;
    return CRect(x, y, x + n, y + n);
}

void CVizoGridCheckListBox::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    const int nIndex = static_cast<int>(lpDIS->itemID);
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    if (!pDC)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const CRect rectItem(lpDIS->rcItem);
    // An empty list with the focus is drawn with itemID -1, which still needs its background and
    // focus frame.
    if (nIndex < 0 || nIndex >= GetCount()) {
        pDC->FillSolidRect(rectItem, gd.m_clrWindow);
        if (lpDIS->itemState & ODS_FOCUS)
            pDC->DrawFocusRect(rectItem);
        return;
    }
    const BOOL bEnabled = IsEnabled(nIndex) && IsWindowEnabled();
    const BOOL bSelected = (lpDIS->itemState & ODS_SELECTED) != 0 && bEnabled;
    pDC->FillSolidRect(rectItem, gd.m_clrWindow);

    // The glyph, then the text beside it on the selection colour.
    CRect rectCheck = GetCheckRect(rectItem);
    UINT nState = DFCS_BUTTONCHECK;
    const int nCheck = GetCheck(nIndex);
    if (nCheck == 1)
        nState |= DFCS_CHECKED;
    else if (nCheck == 2)
        nState = DFCS_BUTTON3STATE | DFCS_CHECKED;
    if (!bEnabled)
        nState |= DFCS_INACTIVE;
    pDC->DrawFrameControl(rectCheck, DFC_BUTTON, nState);

    CRect rectText = rectItem;
    rectText.left = rectCheck.right + CVizoGlobalUtils::ScaleByDPI(3);
    if (bSelected)
        pDC->FillSolidRect(rectText, gd.m_clrHilite);
    const CString str = GetText(nIndex);
    CFont* pOld = pDC->SelectObject(GetFont());
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(!bEnabled ? gd.m_clrGrayedText : (bSelected ? gd.m_clrTextHilite : gd.m_clrWindowText));
    CRect rectLabel = rectText;
    rectLabel.left += CVizoGlobalUtils::ScaleByDPI(2);
    pDC->DrawText(str, rectLabel, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    pDC->SelectObject(pOld);
    // The focus frame is drawn by XOR, so it relies on the fills above having wiped an earlier
    // one.
    if (lpDIS->itemState & ODS_FOCUS)
        pDC->DrawFocusRect(rectText);
}

void CVizoGridCheckListBox::ToggleByUser(int nIndex)
{
    if (!IsEnabled(nIndex) || !IsWindowEnabled())
        return;
    // The user sets and clears; only the dialog makes a line indeterminate.
    SetCheck(nIndex, GetCheck(nIndex) == 1 ? 0 : 1);
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), CLBN_CHKCHANGE), reinterpret_cast<LPARAM>(m_hWnd));
}

LRESULT CVizoGridCheckListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        // The list selects the line first: the parent reads the current line.
        const LRESULT r = CListBox::WindowProc(message, wParam, lParam);
        const CPoint pt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        BOOL bOutside = TRUE;
        // ItemFromPoint answers the nearest line even for a point that misses it, so the rectangle
        // test below decides. Unscaled, a glyph from 2 to 15 is widened to 0 to 17 across.
        const int nIndex = static_cast<int>(ItemFromPoint(pt, bOutside));
        CRect rectItem;
        if (!bOutside && GetItemRect(nIndex, rectItem) != LB_ERR) {
            CRect rectHit = GetCheckRect(rectItem);
            rectHit.InflateRect(CVizoGlobalUtils::ScaleByDPI(2), 0);
            // A fast second click on the glyph flips it back, as a slow one does.
            if (rectHit.PtInRect(pt))
                ToggleByUser(nIndex);
        }
        return r;
    }
    case WM_KEYDOWN:
        if (wParam == VK_SPACE) {
            const int nIndex = CListBox::GetCurSel();
            if (nIndex >= 0)
                ToggleByUser(nIndex);
            return 0;
        }
        break;
    // The same key press also arrives as a character, which the list box would take as a search
    // for a line starting with a space.
    case WM_CHAR:
        if (wParam == L' ')
            return 0;
        break;
    // DrawItem greys by IsWindowEnabled, so the lines have to be painted again.
    case WM_ENABLE:
        Invalidate(FALSE);
        break;
    default:
        break;
    }
    return CListBox::WindowProc(message, wParam, lParam);
}

/*
 * A popup list that shows strings, tracks one selected row and reports a choice through the
 * virtual OnChooseItem. The strings go in first, then Track measures them and creates the window,
 * which is shown without being activated. Mouse messages reach WindowProc directly, while keys
 * come from the owner through HandleKey; both paths end in SetCurSel and OnChooseItem. The
 * selection, the top row and the row height are the shared state from which SetCurSel, HitItem and
 * Paint work out what lies where.
 */
#include "VizoDropDownList.h"

#include "DC.h"
#include "Font.h"
#include "VizoGlobalData.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CVizoDropDownList, CWnd)

namespace {
constexpr int kTextMargin = 4;
}

CVizoDropDownList::CVizoDropDownList(CWnd* pEditCtrl) : m_pEditCtrl(pEditCtrl)
{
}

CVizoDropDownList::~CVizoDropDownList()
{
    // The window goes first, while this class's members still exist for the messages that its
    // destruction sends.
    if (GetSafeHwnd())
        DestroyWindow();
}

void CVizoDropDownList::AddString(LPCTSTR lpszItem)
{
    // A null pointer becomes an empty row, and duplicates are kept, so an index always matches the
    // order of adding.
    m_Items.emplace_back(lpszItem ? lpszItem : L"");
}

void CVizoDropDownList::RemoveAllItems()
{
    m_Items.clear();
    m_nCurSel = -1;
    m_nTopIndex = 0;
}

CString CVizoDropDownList::GetItemText(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetCount())
        return CString();
    return m_Items[static_cast<size_t>(nIndex)];
}

void CVizoDropDownList::SetCurSel(int nIndex)
{
    // Any index outside 0 to count - 1 turns into -1, which means no selection.
    const int n = nIndex >= 0 && nIndex < GetCount() ? nIndex : -1;
    if (n == m_nCurSel)
        return;
    m_nCurSel = n;
    if (GetSafeHwnd()) {
        CRect rc;
        GetClientRect(rc);
        // Scrolls just far enough to show the row. With a client height of 100 and rows of 18,
        // five rows fit; selecting row 7 from top row 0 gives 7 - 5 + 1 = 3, so rows 3 to 7 show.
        // For -1 neither branch applies and the top row stays.
        const int visible = std::max(1, static_cast<int>(rc.Height()) / std::max(1, m_nItemHeight));
        if (n >= 0 && n < m_nTopIndex)
            m_nTopIndex = n;
        else if (n >= m_nTopIndex + visible)
            m_nTopIndex = n - visible + 1;
        Invalidate();
    }
}

CFont* CVizoDropDownList::GetFont()
{
    return &VIZOGetGlobalData().m_fontRegular;
}

// Does nothing here; a derived class overrides it to act on the chosen id.
void CVizoDropDownList::OnChooseItem(UINT)
{
}

BOOL CVizoDropDownList::Track(CPoint ptScreen, CWnd* pWndOwner, BOOL bRightAlign)
{
    // A list that is already open, or has no rows, is refused before anything is measured.
    if (GetSafeHwnd() || m_Items.empty())
        return FALSE;
    CFont* pFont = GetFont();
    // No window exists yet, so the screen's DC does the measuring, with the same font that Paint
    // uses.
    CClientDC dc(nullptr);
    CFont* pOld = pFont ? dc.SelectObject(pFont) : nullptr;
    TEXTMETRICW tm{};
    dc.GetTextMetrics(&tm);
    m_nItemHeight = std::max<int>(1, tm.tmHeight + 2);
    int width = 100;
    // The widest string sets the width, with a floor of 100. A text 150 wide needs 150 + 2 * 4 + 2
    // = 160, the last 2 being the border's two sides.
    for (const CString& s : m_Items)
        width = std::max<int>(width, dc.GetTextExtent(s).cx + 2 * kTextMargin + 2);
    if (pOld)
        dc.SelectObject(pOld);
    int height = GetCount() * m_nItemHeight + 2;
    // The limit never cuts below one row and the border: with rows of 18 and 20 items the full
    // height is 362, a limit of 240 gives 240, and a limit of 10 gives 20.
    if (m_nMaxHeight > 0)
        height = std::min(height, std::max(m_nItemHeight + 2, m_nMaxHeight));
    const int x = bRightAlign ? ptScreen.x - width : ptScreen.x;
    const LPCTSTR cls = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW));
    if (!CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, cls, L"", WS_POPUP | WS_BORDER, x, ptScreen.y, width, height,
                  pWndOwner ? pWndOwner->GetSafeHwnd() : nullptr, nullptr))
        return FALSE;
    // Showing without activation leaves the focus with the owner, which must go on receiving the
    // keys it forwards.
    ShowWindow(SW_SHOWNOACTIVATE);
    return TRUE;
}

// Returns TRUE when the key was used. The arrows stop at the ends instead of wrapping; with no
// selection, Down starts at the first row and Up at the last. Enter without a selection returns
// FALSE, so the caller can treat it as an ordinary Enter.
BOOL CVizoDropDownList::HandleKey(UINT nChar)
{
    const int n = GetCount();
    if (n == 0)
        return FALSE;
    switch (nChar) {
    case VK_DOWN: SetCurSel(m_nCurSel < 0 ? 0 : std::min(n - 1, m_nCurSel + 1)); return TRUE;
    case VK_UP: SetCurSel(m_nCurSel < 0 ? n - 1 : std::max(0, m_nCurSel - 1)); return TRUE;
    case VK_RETURN:
        if (m_nCurSel < 0)
            return FALSE;
        // The id is negative before the cast: row 3 gives -203, and ItemIndex(-203) gives 3 again
        // once the value is back in an int.
        OnChooseItem(static_cast<UINT>(ItemId(m_nCurSel)));
        return TRUE;
    default: return FALSE;
    }
}

int CVizoDropDownList::HitItem(CPoint pt) const
{
    // Negative coordinates must go first, because integer division rounds towards zero and would
    // count y = -5 as the top row.
    if (pt.y < 0 || pt.x < 0)
        return -1;
    const int i = m_nTopIndex + pt.y / std::max(1, m_nItemHeight);
    return i < GetCount() ? i : -1;
}

void CVizoDropDownList::Paint(CDC* pDC)
{
    CRect rc;
    GetClientRect(rc);
    CVizoGlobalData& gd = VIZOGetGlobalData();
    pDC->FillSolidRect(rc, gd.m_clrWindow);
    CFont* pOld = GetFont() ? pDC->SelectObject(GetFont()) : nullptr;
    pDC->SetBkMode(TRANSPARENT);
    // Starts at the top row and stops below the client area, so a row cut off by the bottom edge
    // is still drawn.
    for (int i = m_nTopIndex, y = 0; i < GetCount() && y < rc.bottom; ++i, y += m_nItemHeight) {
        CRect item(0, y, rc.right, y + m_nItemHeight);
        const BOOL bSel = i == m_nCurSel;
        if (bSel)
            pDC->FillSolidRect(item, ::GetSysColor(COLOR_HIGHLIGHT));
        pDC->SetTextColor(bSel ? ::GetSysColor(COLOR_HIGHLIGHTTEXT) : gd.m_clrWindowText);
        item.DeflateRect(kTextMargin, 0);
        pDC->DrawText(m_Items[static_cast<size_t>(i)], item, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    if (pOld)
        pDC->SelectObject(pOld);
}

LRESULT CVizoDropDownList::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_MOUSEACTIVATE:
        // A click must not activate the popup, or the owner would lose the focus.
        return MA_NOACTIVATE;
    case WM_ERASEBKGND:
        // Paint fills the whole client area itself, so erasing beforehand would only add flicker.
        return TRUE;
    case WM_PAINT: {
        CPaintDC dc(this);
        Paint(&dc);
        return 0;
    }
    case WM_MOUSEMOVE: {
        const int i = HitItem(CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
        if (i >= 0)
            SetCurSel(i);
        return 0;
    }
    case WM_LBUTTONDOWN:
        return 0;
    case WM_LBUTTONUP: {
        const int i = HitItem(CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
        if (i >= 0) {
            // Selecting first lets an OnChooseItem override read the chosen row through GetCurSel.
            SetCurSel(i);
            OnChooseItem(static_cast<UINT>(ItemId(i)));
        }
        return 0;
    }
    case WM_MOUSEWHEEL: {
        // One notch moves one row: a delta of -240 gives -2, which moves the top row down by two.
        // The selection stays as it is.
        const int delta = static_cast<short>(HIWORD(wParam)) / 120;
        m_nTopIndex = std::clamp(m_nTopIndex - delta, 0, std::max(0, GetCount() - 1));
        Invalidate();
        return 0;
    }
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

/*
 * Keeps a host window's child controls in proportion as its client area changes size. Create binds
 * the host and has to come first; AddAnchor then checks a window and AnchorWindow cleans up its
 * types and ratios. InitItem measures the control and stores its rectangle with the area's share
 * taken out. AdjustLayout later adds the share of the present area back through GetItemRect and
 * moves the windows in one batch. A control must therefore stand where it belongs for the host's
 * present size when it is anchored.
 */
#include "VizoControlsLayout.h"

#include <cwctype>

IMPLEMENT_DYNAMIC(CVizoControlsLayout, CObject)
IMPLEMENT_DYNCREATE(CVizoStaticLayout, CVizoControlsLayout)

void CVizoControlsLayout::GetLayoutRect(CRect& rect)
{
    // An all-zero rectangle tells InitItem and GetItemRect that there is no usable area. A host
    // with an empty client area gives the same result when no minimum size is set.
    rect.SetRectEmpty();
    if (m_pHostWnd == nullptr || m_pHostWnd->GetSafeHwnd() == nullptr)
        return;
    m_pHostWnd->GetClientRect(&rect);
    // Property pages, dialog bars and form views shift this area; none of
    // those hosts exists in this toolkit yet.
    if (rect.Width() < m_nMinWidth)
        rect.right = rect.left + m_nMinWidth;
    // Below the minimum the controls stop following the host: with a minimum height of 200, a
    // client area 150 high is laid out as 200 and its lower part is cut off.
    if (rect.Height() < m_nMinHeight)
        rect.bottom = rect.top + m_nMinHeight;
}

BOOL CVizoControlsLayout::AddAnchor(HWND hWnd, int nMoveType, int nSizeType, CPoint ptMoveRatio, CPoint ptSizeRatio)
{
    const HWND hHost = m_pHostWnd != nullptr ? m_pHostWnd->GetSafeHwnd() : nullptr;
    // IsChild accepts descendants at any depth, but not the host itself.
    if (hHost == nullptr || hWnd == nullptr || !::IsWindow(hWnd) || !::IsChild(hHost, hWnd))
        return FALSE;
    return AnchorWindow(hWnd, nMoveType, nSizeType, ptMoveRatio, ptSizeRatio);
}

BOOL CVizoStaticLayout::Create(CWnd* pHostWnd)
{
    if (pHostWnd == nullptr || pHostWnd->GetSafeHwnd() == nullptr)
        return FALSE;
    m_pHostWnd = pHostWnd;
    return TRUE;
}

BOOL CVizoStaticLayout::AddAnchor(UINT nID, int nMoveType, int nSizeType, CPoint ptMoveRatio, CPoint ptSizeRatio)
{
    const HWND hHost = m_pHostWnd != nullptr ? m_pHostWnd->GetSafeHwnd() : nullptr;
    if (hHost == nullptr)
        return FALSE;
    // An id without a dialog item gives a null handle, which the base overload refuses.
    return CVizoControlsLayout::AddAnchor(::GetDlgItem(hHost, static_cast<int>(nID)), nMoveType, nSizeType,
                                          ptMoveRatio, ptSizeRatio);
}

// Copies the entry out; on a miss the caller's item is left untouched, which lets AnchorWindow go
// on using its fresh one.
BOOL CVizoStaticLayout::GetAnchor(HWND hWnd, XWndItem& item) const
{
    for (const XWndItem& it : m_lstWnd)
        if (it.m_hWnd == hWnd) {
            item = it;
            return TRUE;
        }
    return FALSE;
}

namespace {
// A ratio of zero in a direction drops that direction from the type.
int NormaliseType(int nType, int nRatioX, int nRatioY)
{
    if (nRatioX == 0)
        nType &= ~CVizoControlsLayout::MoveHorz;
    if (nRatioY == 0)
        nType &= ~CVizoControlsLayout::MoveVert;
    return nType;
}
} // namespace

BOOL CVizoStaticLayout::AnchorWindow(HWND hWnd, int nMoveType, int nSizeType, CPoint ptMoveRatio, CPoint ptSizeRatio)
{
    XWndItem item;
    // A window is anchored once: a second call fails and the first anchor stays in force.
    if (GetAnchor(hWnd, item))
        return FALSE;
    item.m_hWnd = hWnd;
    item.m_nMoveType = nMoveType & MoveBoth;
    item.m_nSizeType = nSizeType & SizeBoth;
    item.m_nMoveRatioX = ptMoveRatio.x;
    item.m_nMoveRatioY = ptMoveRatio.y;
    item.m_nSizeRatioX = ptSizeRatio.x;
    item.m_nSizeRatioY = ptSizeRatio.y;
    // A one-direction type zeroes the other ratio, and a zero ratio in turn clears its direction
    // bit below. MoveBoth with ratios (100, 0) thus ends as MoveHorz.
    if (item.m_nMoveType == MoveHorz)
        item.m_nMoveRatioY = 0;
    else if (item.m_nMoveType == MoveVert)
        item.m_nMoveRatioX = 0;
    if (item.m_nSizeType == SizeHorz)
        item.m_nSizeRatioY = 0;
    else if (item.m_nSizeType == SizeVert)
        item.m_nSizeRatioX = 0;
    item.m_nMoveType = NormaliseType(item.m_nMoveType, item.m_nMoveRatioX, item.m_nMoveRatioY);
    item.m_nSizeType = NormaliseType(item.m_nSizeType, item.m_nSizeRatioX, item.m_nSizeRatioY);
    // Has to run before InitItem, which takes out a share just for the directions still set in the
    // type.
    CorrectItem(item);
    // A control that could not be measured is not anchored: say so.
    if (!InitItem(item))
        return FALSE;
    m_lstWnd.push_back(item);
    return TRUE;
}

void CVizoStaticLayout::CorrectItem(XWndItem& item) const
{
    wchar_t szClass[256] = {};
    ::GetClassNameW(item.m_hWnd, szClass, 255);
    CString strClass(szClass);
    if (strClass.CompareNoCase(L"COMBOBOX") != 0 && strClass.CompareNoCase(L"ComboBoxEx32") != 0)
        return;
    // An editable drop-down keeps its height: its list is not part of it.
    const DWORD dwStyle = static_cast<DWORD>(::GetWindowLongW(item.m_hWnd, GWL_STYLE));
    // The low style bit is clear for CBS_DROPDOWN (2) and set for CBS_SIMPLE (1) and
    // CBS_DROPDOWNLIST (3), so those two keep vertical sizing.
    if ((dwStyle & 0x1u) == 0)
        item.m_nSizeType &= ~SizeVert;
}

BOOL CVizoStaticLayout::InitItem(XWndItem& item)
{
    CRect rectLayout;
    GetLayoutRect(rectLayout);
    if (rectLayout.left == 0 && rectLayout.top == 0 && rectLayout.right == 0 && rectLayout.bottom == 0)
        return FALSE;
    CRect rect;
    GetControlRect(item, rect);
    const double w = rectLayout.Width();
    const double h = rectLayout.Height();
    item.m_dblLeft = rect.left;
    item.m_dblTop = rect.top;
    item.m_dblWidth = rect.Width();
    item.m_dblHeight = rect.Height();
    // With a ratio of 100, a left edge of 300 in an area 400 wide is stored as -100; in an area
    // 500 wide GetItemRect then gives -100 + 500 = 400.
    if (item.m_nMoveType & MoveHorz)
        item.m_dblLeft -= item.m_nMoveRatioX * w / 100.0;
    if (item.m_nMoveType & MoveVert)
        item.m_dblTop -= item.m_nMoveRatioY * h / 100.0;
    if (item.m_nSizeType & SizeHorz)
        item.m_dblWidth -= item.m_nSizeRatioX * w / 100.0;
    if (item.m_nSizeType & SizeVert)
        item.m_dblHeight -= item.m_nSizeRatioY * h / 100.0;
    return TRUE;
}

void CVizoStaticLayout::GetControlRect(const XWndItem& item, CRect& rect) const
{
    ::GetWindowRect(item.m_hWnd, &rect);
    if (m_pHostWnd != nullptr && m_pHostWnd->GetSafeHwnd() != nullptr)
        ::MapWindowPoints(nullptr, m_pHostWnd->GetSafeHwnd(), reinterpret_cast<LPPOINT>(&rect), 2);
}

UINT CVizoStaticLayout::GetItemRect(const XWndItem& item, CRect& rect)
{
    CRect rectLayout;
    GetLayoutRect(rectLayout);
    if (rectLayout.left == 0 && rectLayout.top == 0 && rectLayout.right == 0 && rectLayout.bottom == 0) {
        rect.SetRectEmpty();
        return SWP_NOSIZE | SWP_NOMOVE;
    }
    const double w = rectLayout.Width();
    const double h = rectLayout.Height();
    const double x = item.m_dblLeft + ((item.m_nMoveType & MoveHorz) ? item.m_nMoveRatioX * w / 100.0 : 0.0);
    const double y = item.m_dblTop + ((item.m_nMoveType & MoveVert) ? item.m_nMoveRatioY * h / 100.0 : 0.0);
    const double cx = item.m_dblWidth + ((item.m_nSizeType & SizeHorz) ? item.m_nSizeRatioX * w / 100.0 : 0.0);
    const double cy = item.m_dblHeight + ((item.m_nSizeType & SizeVert) ? item.m_nSizeRatioY * h / 100.0 : 0.0);
    rect.left = static_cast<int>(rectLayout.left + x);
    rect.top = static_cast<int>(rectLayout.top + y);
    rect.right = static_cast<int>(rect.left + cx);
    rect.bottom = static_cast<int>(rect.top + cy);
    UINT uiFlags = 0;
    // The comparison is with the stored base values, not with where the window stands now. An item
    // without a move type gets SWP_NOMOVE, one without a size type SWP_NOSIZE, and AdjustLayout
    // skips an item that has both.
    if (static_cast<int>(x) == static_cast<int>(item.m_dblLeft) && static_cast<int>(y) == static_cast<int>(item.m_dblTop))
        uiFlags |= SWP_NOMOVE;
    if (static_cast<int>(cx) == static_cast<int>(item.m_dblWidth) &&
        static_cast<int>(cy) == static_cast<int>(item.m_dblHeight))
        uiFlags |= SWP_NOSIZE;
    return uiFlags;
}

void CVizoStaticLayout::AdjustLayout()
{
    if (m_lstWnd.empty())
        return;
    HDWP hdwp = ::BeginDeferWindowPos(static_cast<int>(m_lstWnd.size()));
    for (const XWndItem& item : m_lstWnd) {
        if (!::IsWindow(item.m_hWnd))
            continue; // a destroyed control stays listed and is skipped
        CRect rect;
        const UINT uiFlags = GetItemRect(item, rect);
        if ((uiFlags & (SWP_NOSIZE | SWP_NOMOVE)) == (SWP_NOSIZE | SWP_NOMOVE))
            continue;
        const UINT uiPos = uiFlags | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS | SWP_NOOWNERZORDER;
        // A null batch handle, from the start or after a failed call, makes the loop place the
        // following controls one by one.
        if (hdwp != nullptr)
            hdwp = ::DeferWindowPos(hdwp, item.m_hWnd, nullptr, rect.left, rect.top, rect.Width(), rect.Height(), uiPos);
        else
            ::SetWindowPos(item.m_hWnd, nullptr, rect.left, rect.top, rect.Width(), rect.Height(), uiPos);
    }
    if (hdwp != nullptr)
        ::EndDeferWindowPos(hdwp);
}

/*
 * Places a column of buttons from a pixel offset and moves that offset by button, by page or by
 * pixels. The offset and the index of the first visible button are kept in step, and the methods
 * that change them end in Layout, which rebuilds the rectangles and m_bCanScrollDown. The scroll
 * methods then decide from those results, so Layout has to run after the sizes or the client
 * rectangle change and before any scrolling.
 */
#include "VizoOutlookPaneScroll.h"

#include <algorithm>

void CVizoOutlookPaneScroll::Layout()
{
    const CRect& R = m_rectClient;
    const CSize S = m_sizeScrollButton;
    // Each scroll button sits 5 pixels in from the edges; a client area too small for that shows
    // neither.
    const BOOL bRoom = R.Width() >= S.cx + 5 && R.Height() >= S.cy + 5;
    int y = R.top + m_nExtraSpace - m_nScrollOffset;
    m_rectUp.SetRectEmpty();
    if (m_nFirstVisible >= 1 && bRoom)
        m_rectUp = CRect(R.right - S.cx - 5, R.top + 5, R.right - 5, R.top + 5 + S.cy);
    m_arRects.resize(m_arSizes.size());
    for (size_t i = 0; i < m_arSizes.size(); ++i) {
        const int w = std::min<int>(m_arSizes[i].cx, R.Width() - 1);
        const int h = m_arSizes[i].cy;
        const int x = R.left + (R.Width() - 1 - w) / 2;
        m_arRects[i] = CRect(x, y, x + w, y + h);
        y += h + m_nExtraSpace;
    }
    // y includes the gap after the last button. With a client area of 0 to 100, a gap of 10 and
    // two buttons 40 high, the last ends at 100 but y is 110, so scrolling down is still possible.
    m_bCanScrollDown = y > R.bottom;
    m_rectDown.SetRectEmpty();
    if (m_bCanScrollDown && bRoom)
        m_rectDown = CRect(R.right - S.cx - 5, R.bottom - S.cy - 5, R.right - 5, R.bottom - 5);
}

BOOL CVizoOutlookPaneScroll::ScrollDown()
{
    if (!m_bCanScrollDown || m_nFirstVisible + 1 >= GetCount())
        return FALSE;
    // The offset counts button heights only, not the gaps; ScrollUp and RemoveAt reckon the same
    // way.
    m_nScrollOffset += m_arSizes[m_nFirstVisible].cy;
    ++m_nFirstVisible;
    Layout();
    return TRUE;
}

BOOL CVizoOutlookPaneScroll::ScrollUp()
{
    if (m_nScrollOffset <= 0 || m_nFirstVisible <= 0 || m_nFirstVisible > GetCount()) {
        m_nScrollOffset = 0;
        m_nFirstVisible = 0;
        Layout();
        return FALSE;
    }
    // The button coming back into view gives its height back (equal
    // heights make this the same as taking the first one's).
    --m_nFirstVisible;
    m_nScrollOffset -= m_arSizes[m_nFirstVisible].cy;
    // The offset need not be a whole number of buttons after ScrollChild: 30 less a height of 40
    // would be -10, so it stops at 0.
    if (m_nFirstVisible == 0 || m_nScrollOffset < 0)
        m_nScrollOffset = 0;
    Layout();
    return TRUE;
}

BOOL CVizoOutlookPaneScroll::PageDown()
{
    if (GetCount() == 0)
        return FALSE;
    // Steps are estimated from the first visible button alone: a client height of 200, a gap of 10
    // and a button of 40 give 200 / 50 = 4. The min keeps the index valid if the first visible one
    // lies past the end.
    const int nStep = m_nExtraSpace + m_arSizes[std::min(m_nFirstVisible, GetCount() - 1)].cy;
    // At least one step; never more than there are buttons.
    const int n = std::clamp(nStep > 0 ? m_rectClient.Height() / nStep : 1, 1, GetCount());
    BOOL bMoved = FALSE;
    for (int i = 0; i < n && ScrollDown(); ++i)
        bMoved = TRUE;
    return bMoved;
}

BOOL CVizoOutlookPaneScroll::PageUp()
{
    if (GetCount() == 0)
        return FALSE;
    const int nStep = m_nExtraSpace + m_arSizes[std::min(m_nFirstVisible, GetCount() - 1)].cy;
    const int n = std::clamp(nStep > 0 ? m_rectClient.Height() / nStep : 1, 1, GetCount());
    BOOL bMoved = FALSE;
    for (int i = 0; i < n && m_nScrollOffset > 0 && ScrollUp(); ++i)
        bMoved = TRUE;
    return bMoved;
}

BOOL CVizoOutlookPaneScroll::ScrollChild(int nDelta, int& nOvershoot)
{
    nOvershoot = 0;
    if (!m_bCanScrollDown && nDelta < 0) {
        nOvershoot = nDelta;
        return TRUE;
    }
    int nOffset = m_nScrollOffset - nDelta;
    if (nOffset < 0) {
        // The part of the move beyond the top is reported, not applied: offset 30 and delta 50
        // leave an overshoot of 20, a delta of 30 and offset 0.
        nOvershoot = nDelta - m_nScrollOffset;
        nDelta = m_nScrollOffset;
        nOffset = 0;
    }
    if (nOffset == m_nScrollOffset)
        return nOvershoot != 0;
    m_nScrollOffset = nOffset;
    m_nFirstVisible = 0;
    if (nOffset > 0) {
        const int nTop = m_rectClient.top - 1;
        // m_arRects still holds the positions before the move, so this count must come before
        // Layout. With the client top at 0, tops of 10 and 60 and a delta of -30, the first lands
        // at -20 and is counted, the second at 30 is not.
        for (size_t i = 0; i < m_arRects.size() && m_arRects[i].top + nDelta < nTop; ++i)
            ++m_nFirstVisible;
    }
    Layout();
    return TRUE;
}

void CVizoOutlookPaneScroll::OnResize()
{
    // The loop below reads the last button's rectangle, which must first match the new client
    // area; each ScrollUp then refreshes it.
    Layout();
    // Each step takes a button off the offset: bounded by the count.
    for (int nGuard = GetCount(); nGuard > 0 && m_nScrollOffset > 0 && !m_arRects.empty() &&
                                  m_arRects.back().bottom < m_rectClient.bottom;
         --nGuard)
        ScrollUp();
}

void CVizoOutlookPaneScroll::RemoveAt(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return;
    m_arSizes.erase(m_arSizes.begin() + nIndex);
    // The offset is what the buttons above the first visible one take, so
    // it follows the index.
    m_nFirstVisible = std::clamp(m_nFirstVisible, 0, std::max(0, GetCount() - 1));
    int nOffset = 0;
    for (int i = 0; i < m_nFirstVisible; ++i)
        nOffset += m_arSizes[i].cy;
    // Taking the smaller value means a removal never scrolls further down. Three buttons of 40
    // with the third first visible have offset 80; removing one leaves index 1 and offset 40.
    m_nScrollOffset = std::min(m_nScrollOffset, nOffset);
    if (m_nFirstVisible == 0)
        m_nScrollOffset = 0;
    Layout();
}

void CVizoOutlookPaneScroll::RemoveAll()
{
    m_arSizes.clear();
    m_nScrollOffset = 0;
    m_nFirstVisible = 0;
    Layout();
}

std::string CVizoOutlookPaneScroll::CheckInvariants() const
{
    if (m_nScrollOffset < 0)
        return "negative offset";
    if (m_nFirstVisible < 0 || (m_nFirstVisible > 0 && m_nFirstVisible >= GetCount()))
        return "first visible past the end";
    // An offset with first visible 0 is legal while there are buttons, since ScrollChild can move
    // by less than a button.
    if (m_nFirstVisible == 0 && m_nScrollOffset != 0 && GetCount() == 0)
        return "offset without buttons";
    if (m_arRects.size() != m_arSizes.size())
        return "rectangles out of step";
    return {};
}

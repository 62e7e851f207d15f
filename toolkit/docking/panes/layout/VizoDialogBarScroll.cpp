/*
 * Keeps one scroll position per direction and reports each change as a distance the caller must
 * apply to the children. Layout sets the range, and Scroll clamps to that stored range, so Layout
 * has to run after a size change before further scrolling. OnScrollCode only works out a delta and
 * passes it to Scroll. Without a template size, these three do nothing.
 */
#include "VizoDialogBarScroll.h"

#include <algorithm>

CSize CVizoDialogBarScroll::Layout(CSize c, int b, bool bBothHorz, bool bBothVert)
{
    if (!HasTemplate())
        return CSize(0, 0);
    auto range = [b](int nTemplate, int nClient, bool bBoth) {
        int over = nTemplate - nClient;
        if (over < 1)
            over = 0;
        if (bBoth)
            over -= b;
        // An overflow no larger than one button is not worth scrolling. With b = 12, a template of
        // 210 in a client of 200 gives 0; a template of 300 gives 100, or 88 with both buttons.
        return over > b ? over : 0;
    };
    m_sizeRange = CSize(range(m_sizeTemplate.cx, c.cx, bBothHorz), range(m_sizeTemplate.cy, c.cy, bBothVert));
    // Zero deltas still clamp: the range may have shrunk under the position.
    const CPoint old = m_ptPos;
    m_ptPos.x = std::clamp<int>(m_ptPos.x, 0, m_sizeRange.cx);
    m_ptPos.y = std::clamp<int>(m_ptPos.y, 0, m_sizeRange.cy);
    return CSize(m_ptPos.x - old.x, m_ptPos.y - old.y);
}

CSize CVizoDialogBarScroll::OnScrollCode(UINT nCode, CSize c, int b)
{
    if (!HasTemplate())
        return CSize(0, 0);
    auto change = [&](UINT action, int nPos, int nLine, int nClient, int nTemplate) {
        int d = 0;
        switch (action) {
        case 0: d = -nLine; break;
        case 1: d = nLine; break;
        case 2: d = -nClient; break;
        case 3: d = nClient; break;
        case 6: d = -nPos; break;
        // More than the range can hold; Scroll cuts it to the end.
        case 7: d = nTemplate; break;
        default: return 0;
        }
        // The back button appears and takes room; reaching it goes home.
        if (d > 0 && nPos == 0)
            d += b;
        else if (d < 0 && nPos + d <= b)
            d -= b;
        return d;
    };
    const int dx = change(nCode & 0xFF, m_ptPos.x, m_sizeLine.cx, c.cx, m_sizeTemplate.cx);
    const int dy = change((nCode >> 8) & 0xFF, m_ptPos.y, m_sizeLine.cy, c.cy, m_sizeTemplate.cy);
    return Scroll(dx, dy);
}

CSize CVizoDialogBarScroll::Scroll(int dx, int dy)
{
    if ((dx == 0 && dy == 0) || !HasTemplate())
        return CSize(0, 0);
    const CPoint old = m_ptPos;
    auto move = [](int nPos, int d, int nRange) {
        // Added in 64 bits, so a large delta cannot overflow before the clamp.
        const long long n = static_cast<long long>(nPos) + d;
        return static_cast<int>(std::clamp<long long>(n, 0, std::max(0, nRange)));
    };
    m_ptPos = CPoint(move(old.x, dx, m_sizeRange.cx), move(old.y, dy, m_sizeRange.cy));
    return CSize(m_ptPos.x - old.x, m_ptPos.y - old.y);
}

bool CVizoDialogBarScroll::HasHorzButton(bool bBack, bool bRightToLeft) const
{
    if (m_sizeTemplate.cx == 0 || bRightToLeft || m_sizeRange.cx == 0)
        return false;
    return bBack ? m_ptPos.x > 0 : m_ptPos.x < m_sizeRange.cx;
}

bool CVizoDialogBarScroll::HasVertButton(bool bUp) const
{
    if (m_sizeTemplate.cy == 0 || m_sizeRange.cy == 0)
        return false;
    return bUp ? m_ptPos.y > 0 : m_ptPos.y < m_sizeRange.cy;
}

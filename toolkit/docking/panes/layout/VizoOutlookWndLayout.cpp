/*
 * Divides the Outlook window's client area into caption, page area, splitter, toolbar and page
 * buttons, and answers questions about the result. Layout reads the input fields, clears the old
 * rectangles and fills in new ones; it also writes m_nVisiblePageButtons back. Hit testing,
 * splitter dragging, the strip button, the tab areas and the checks all read what the last Layout
 * left, so it has to run again after an input changes. Rectangles that are not in use stay empty,
 * and the readers rely on that.
 */
#include "VizoOutlookWndLayout.h"

#include <algorithm>
#include <sstream>

int CVizoOutlookWndLayout::VisibleCount() const
{
    return static_cast<int>(std::count_if(m_arVisible.begin(), m_arVisible.end(), [](BOOL b) { return b != FALSE; }));
}

void CVizoOutlookWndLayout::Layout()
{
    const int nPages = static_cast<int>(m_arVisible.size());
    m_arButtons.assign(nPages, CRect());
    m_rectCaption.SetRectEmpty();
    m_rectSplitter.SetRectEmpty();
    m_rectToolbar.SetRectEmpty();
    m_rectCollapse.SetRectEmpty();
    m_rectScrollUp.SetRectEmpty();
    m_rectScrollDown.SetRectEmpty();
    m_rectPageArea.SetRectEmpty();
    m_bHideWindow = FALSE;
    const int H = m_nButtonHeight;
    // H is a divisor below. Without a height the rectangles stay empty, as just cleared.
    if (H <= 0)
        return;
    const BOOL bNav = m_look != Classic;
    const int T = bNav ? m_nToolbarHeight : 0;
    const int M = m_nMargin;

    // 2. The working rectangle and the page area.
    CRect R = m_rectClient;
    R.DeflateRect(m_nBorderSize + 1, m_nBorderSize + 1);
    m_rectPageArea = R;
    // Toolbar-only look counts no pages, which also brings m_nVisiblePageButtons down to 0 below.
    const int V = m_look == ToolbarOnly ? 0 : VisibleCount();
    const int G = m_bHasBorders ? 4 : 1;
    int S = 0;

    if (bNav) {
        // 3a-b. How many buttons fit under the page.
        if (m_nVisiblePageButtons == -1 || m_nVisiblePageButtons > V)
            m_nVisiblePageButtons = V;
        // By now -1 has been replaced by V, so the next Layout sees a plain number unless the
        // caller stores -1 again.
        m_nVisiblePageButtons = std::max(m_nVisiblePageButtons, 0);
        // Buttons may take half of what is left after the toolbar and one button height. With R
        // 300 high and H and T both 30, that is 240 / 60 = 4. S is then the number really shown,
        // while m_nVisiblePageButtons keeps the wish even if it is larger.
        m_nMaxPageButtons = std::max(0, std::min(V, (R.Height() - H - T) / (2 * H)));
        S = std::min(m_nMaxPageButtons, m_nVisiblePageButtons);
        // 3c. Caption and its collapse button.
        if (m_bShowCaption) {
            m_rectCaption = R;
            m_rectCaption.bottom = m_rectCaption.top + m_nCaptionTextHeight + 2 * M;
            // The bottom is already fixed, so borders make the caption 3 pixels shorter instead of
            // moving it down.
            if (m_bHasBorders)
                m_rectCaption.top += 3;
            if (m_bEnableCollapse) {
                const int w = m_sizeMenuImage.cx;
                const int h = m_sizeMenuImage.cy;
                // Twice the menu image each way, one pixel in from the top and right: a 9 x 9
                // image gives 18 x 18.
                m_rectCollapse = CRect(m_rectCaption.right - 2 * w - 1, m_rectCaption.top + 1, m_rectCaption.right - 1,
                                       m_rectCaption.top + 1 + 2 * h);
            }
        }
        // 3d-e. Splitter (not in toolbar-only look) and the page area.
        if (m_look == ToolbarOnly) {
            m_rectPageArea.bottom = R.bottom - T - 1;
        } else {
            // The bottom is set so that exactly S buttons fit between splitter and toolbar; the
            // top follows from it on the next line.
            m_rectSplitter = CRect(R.left, 0, R.right, R.bottom - S * H - T);
            m_rectSplitter.top = m_rectSplitter.bottom - m_nSplitterHeight;
            m_rectPageArea.bottom = m_rectSplitter.top;
        }
        // Without a caption the page starts 3 pixels down when there are borders, otherwise at
        // R.top.
        m_rectPageArea.top = m_bShowCaption ? m_rectCaption.bottom : R.top + G - 1;
        m_rectToolbar = CRect(R.left, R.bottom - T, R.right, R.bottom);
    } else if (V > 1 || !m_bHideSingleTab) {
        // 4. Classic look.
        m_rectPageArea.DeflateRect(0, 1);
    }

    // 5. Page buttons.
    if (!(V <= 1 && m_bHideSingleTab && !bNav)) {
        int y = bNav && m_look != ToolbarOnly ? m_rectSplitter.bottom : R.top;
        for (int n = 0; n < nPages; ++n) {
            if (m_look == ToolbarOnly || !m_arVisible[n])
                continue;
            CRect& rect = m_arButtons[n];
            rect = CRect(R.left, y, R.right + 1, y + H);
            // This is what limits the run to S buttons. With R.bottom 300, T and H 30 and S 4, the
            // buttons start at 150, 180, 210 and 240; a fifth would start at 270, where the
            // toolbar begins, and is emptied.
            if (bNav && rect.top >= R.bottom - T)
                rect.SetRectEmpty();
            if (!bNav && n == m_nActive) {
                // The page opens below the active button, and the k visible pages after it are
                // stacked against the bottom edge. With R from 0 to 400, H 30, five visible pages
                // and the second active, the page area runs from 60 to 309 and the remaining
                // buttons start at 310, 340 and 370.
                m_rectPageArea.top = y + H;
                int k = 0;
                for (int j = n + 1; j < nPages; ++j)
                    k += m_arVisible[j] ? 1 : 0;
                y = R.bottom - k * H;
                m_rectPageArea.bottom = y - 1;
                // y already points at the first lower button, so the normal step must be skipped.
                continue;
            }
            y += H;
        }
        // The scroll buttons take the right-hand square of the active
        // button and of the next visible one.
        if (!bNav && m_bScrollButtons && m_nActive >= 0 && m_nActive < nPages) {
            CRect& rectUp = m_arButtons[m_nActive];
            // The active page has no button when it is not visible; then there is nothing to take
            // the square from.
            if (!rectUp.IsRectEmpty()) {
                m_rectScrollUp = CRect(rectUp.right - H, rectUp.top, rectUp.right, rectUp.bottom);
                rectUp.right -= H;
            }
            for (int j = m_nActive + 1; j < nPages; ++j) {
                if (!m_arVisible[j])
                    continue;
                CRect& rectDown = m_arButtons[j];
                m_rectScrollDown = CRect(rectDown.right - H, rectDown.top, rectDown.right, rectDown.bottom);
                // Each button gives up the width of its scroll square, so the two do not overlap.
                // Only the next visible page is changed.
                rectDown.right -= H;
                break;
            }
        }
    }

    // 6. The active page last: the down button goes under the page area.
    if (!bNav && m_bScrollButtons && V == m_nActive + 1 && V > 0) {
        // No lower button exists here to hold the square, so the page area gives up a button
        // height. With R.bottom 400 and H 30, a page ending at 399 now ends at 369 and the square
        // runs from 371 to 401.
        m_rectPageArea.bottom -= H;
        m_rectScrollDown = CRect(R.right - H + 1, R.bottom - H + 1, R.right + 1, R.bottom + 1);
    }
    if (!bNav && V == 0)
        m_bHideWindow = TRUE;
}

// Buttons not shown have empty rectangles, which contain no point, so they need no test of their
// own.
int CVizoOutlookWndLayout::HitTest(CPoint pt) const
{
    for (size_t i = 0; i < m_arButtons.size(); ++i)
        if (m_arButtons[i].PtInRect(pt))
            return static_cast<int>(i);
    return -1;
}

// Dragging up adds buttons, and the result is returned, not stored. Division truncates towards
// zero, so less than a full button height changes nothing: from a splitter top of 150 with H 30, y
// 125 gives 0 and y 85 gives 2 more. The clamp is to the visible pages, not to the room; Layout
// applies that limit.
int CVizoOutlookWndLayout::SplitterDrag(int y) const
{
    if (m_nButtonHeight <= 0 || m_nVisiblePageButtons == -1)
        return m_nVisiblePageButtons;
    const int d = (m_rectSplitter.top - y) / m_nButtonHeight;
    if (d == 0)
        return m_nVisiblePageButtons;
    return std::clamp(m_nVisiblePageButtons + d, 0, m_look == ToolbarOnly ? 0 : VisibleCount());
}

// The text runs down the strip, so its width becomes the height, with nScaled10 added at both
// ends. A collapse button ending at 20, a margin of 10 and a text of 80 give 30 to 130, cut off at
// the splitter or the client bottom. No room left gives an empty rectangle.
CRect CVizoOutlookWndLayout::StripButton(int nTextWidth, int nScaled10) const
{
    const int a = nScaled10;
    CRect rect(m_rectClient.left, m_rectCollapse.bottom + a, m_rectClient.right, 0);
    rect.bottom = rect.top + nTextWidth + 2 * a;
    const int nLimit = m_look == Navigation ? m_rectSplitter.top - a / 2 : m_rectClient.bottom;
    rect.bottom = std::min<int>(rect.bottom, nLimit);
    if (rect.bottom <= rect.top)
        rect.SetRectEmpty();
    return rect;
}

int CVizoOutlookWndLayout::CollapsedWidth(int nImageWidth, int nScaled4, int nScaled25)
{
    // With scaled values of 4 and 25, an image 16 wide gives 24 and so the minimum of 25; one 32
    // wide gives 40.
    return std::max(nScaled25, nImageWidth + 2 * nScaled4);
}

void CVizoOutlookWndLayout::GetTabArea(CRect& rectTop, CRect& rectBottom) const
{
    rectTop.SetRectEmpty();
    rectBottom.SetRectEmpty();
    bool bInTop = true;
    for (const CRect& rect : m_arButtons) {
        if (rect.IsRectEmpty())
            continue;
        // A button joins the top run only if it starts exactly where the run ends. The first gap
        // closes the run for good, so later buttons go to the bottom area even when they touch
        // each other.
        if (bInTop && (rectTop.IsRectEmpty() || rect.top == rectTop.bottom)) {
            rectTop.UnionRect(rectTop, rect);
            continue;
        }
        bInTop = false;
        rectBottom.UnionRect(rectBottom, rect);
    }
}

namespace {

void DumpRect(std::ostringstream& out, const char* name, const CRect& r)
{
    out << name << ' ' << r.left << ',' << r.top << ',' << r.right << ',' << r.bottom << '\n';
}

} // namespace

std::string CVizoOutlookWndLayout::Dump() const
{
    // Rectangles are written in a fixed order, empty ones included, so two dumps can be compared
    // line by line.
    std::ostringstream out;
    DumpRect(out, "page", m_rectPageArea);
    DumpRect(out, "caption", m_rectCaption);
    DumpRect(out, "splitter", m_rectSplitter);
    DumpRect(out, "toolbar", m_rectToolbar);
    DumpRect(out, "collapse", m_rectCollapse);
    DumpRect(out, "scroll-up", m_rectScrollUp);
    DumpRect(out, "scroll-down", m_rectScrollDown);
    for (size_t i = 0; i < m_arButtons.size(); ++i) {
        const std::string name = "button" + std::to_string(i);
        DumpRect(out, name.c_str(), m_arButtons[i]);
    }
    out << "max " << m_nMaxPageButtons << " shown " << m_nVisiblePageButtons << (m_bHideWindow ? " hidden" : "") << '\n';
    return out.str();
}

// Meaningful only after Layout: before it, a navigation look may still hold -1 visible buttons,
// which the last check rejects. The first broken rule ends the search.
std::string CVizoOutlookWndLayout::CheckInvariants() const
{
    CRect rectOuter = m_rectClient;
    rectOuter.right += 1; // a page button is one pixel wider than R
    for (size_t i = 0; i < m_arButtons.size(); ++i) {
        const CRect& a = m_arButtons[i];
        if (a.IsRectEmpty())
            continue;
        CRect rectIn;
        // An intersection equal to the button itself means it lies wholly inside.
        if (!rectIn.IntersectRect(a, rectOuter) || rectIn != a)
            return "button " + std::to_string(i) + " outside the window";
        if (m_look == Classic && i < m_arVisible.size() && !m_arVisible[i])
            return "hidden page " + std::to_string(i) + " has a button";
        // Starting at i + 1 tests each pair once; empty rectangles intersect nothing.
        for (size_t j = i + 1; j < m_arButtons.size(); ++j)
            if (rectIn.IntersectRect(a, m_arButtons[j]))
                return "buttons " + std::to_string(i) + " and " + std::to_string(j) + " overlap";
        if (rectIn.IntersectRect(a, m_rectPageArea))
            return "button " + std::to_string(i) + " covers the page";
    }
    if (m_look != Classic && (m_nVisiblePageButtons < 0 || m_nVisiblePageButtons > VisibleCount()))
        return "visible page buttons out of range";
    return {};
}

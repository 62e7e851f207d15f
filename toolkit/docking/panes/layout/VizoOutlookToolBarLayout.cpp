/*
 * Computes the size of a page button and places a row of them beside the customize button. Layout
 * works from the input fields and refills the rectangles and the hidden list on each call.
 * Toolbar-only mode fills from the left, the other mode from the right; in both, the highest
 * indexes are the ones hidden when room runs out.
 */
#include "VizoOutlookToolBarLayout.h"

#include <algorithm>

namespace {

// Rounds to nearest for values from 0 up: 10 at 125 percent is (1250 + 50) / 100 = 13.
int ScaleBy(int n, int nScale)
{
    return (n * nScale + 50) / 100;
}

} // namespace

CSize CVizoOutlookToolBarLayout::CalcButtonSize(int cxImage, int cyImage, BOOL bToolbarOnly, int nScale)
{
    if (cxImage == 0 && cyImage == 0)
        cxImage = cyImage = ScaleBy(16, nScale);
    if (bToolbarOnly)
        return CSize(cxImage + ScaleBy(20, nScale), cyImage + ScaleBy(12, nScale) + 8);
    // Only the padding is scaled; the image size is taken as given and the 8 is fixed. A 16 x 16
    // image at 100 percent gives 26 x 30.
    return CSize(cxImage + ScaleBy(10, nScale), cyImage + ScaleBy(6, nScale) + 8);
}

void CVizoOutlookToolBarLayout::Layout()
{
    const int n = std::max(m_nPageButtons, 0);
    const int W = m_sizeButton.cx;
    const int Hb = m_sizeButton.cy;
    const int c = m_nCustomizeWidth;
    const CRect& R = m_rectClient;
    m_arRects.assign(n, CRect());
    m_arHidden.clear();
    m_rectCustomize.SetRectEmpty();
    if (W <= 0)
        return;

    if (m_bToolbarOnly) {
        int x = R.left;
        for (int i = 0; i < n; ++i) {
            // x stands still once a button fails to fit, so all later ones are hidden too.
            if (x + W + c >= R.right) {
                m_arHidden.push_back(i);
                continue;
            }
            m_arRects[i] = CRect(x, R.top, x + W, R.top + Hb);
            x += W;
        }
        if (c > 0)
            m_rectCustomize = CRect(x, R.top, x + c, R.top + m_nCustomizeHeight);
        return;
    }

    // Buttons of W - 2 share the room left of the customize button.
    const int nFit = W > 2 ? (R.Width() - c + 2) / (W - 2) : 0;
    // A width of 200, c of 12 and W of 26 give 190 / 24 = 7 that fit; of 10 buttons, 3 are hidden.
    int nHide = std::max(0, n - nFit);
    int x = m_bCollapsed ? R.left : R.right - (c > 0 ? c : W) - 2;
    if (c > 0) {
        m_rectCustomize = CRect(x, R.top, x + c, R.top + m_nCustomizeHeight + 1);
        x -= W;
    }
    for (int i = n - 1; i >= 0; --i) {
        if (nHide > 0) {
            --nHide;
            // The loop runs backwards, so inserting at the front keeps the hidden indexes
            // ascending.
            m_arHidden.insert(m_arHidden.begin(), i);
            continue;
        }
        m_arRects[i] = CRect(x, R.top, x + W, R.top + Hb + 1);
        x -= W;
    }
}

// An Outlook page's column of large buttons without a window: where each
// button goes, the two scroll buttons, and scrolling by a button, a page or
// a number of pixels. The page keeps one of these beside its buttons.
#pragma once

#include "AfxWin.h"

#include <string>
#include <vector>

class CVizoOutlookPaneScroll {
public:
    CRect m_rectClient;
    CSize m_sizeScrollButton{15, 15}; // a menu image + 6
    int m_nExtraSpace = 0;
    std::vector<CSize> m_arSizes; // each button's size from its measuring

    int m_nScrollOffset = 0;
    int m_nFirstVisible = 0;
    BOOL m_bCanScrollDown = FALSE;
    std::vector<CRect> m_arRects;
    CRect m_rectUp;   // empty when hidden
    CRect m_rectDown; // empty when hidden

    // A button's width: at least the image and its frame, at most what the
    // page offers, else the text's.
    static int ButtonWidth(int nImageWidth, int nOffered, int nTextWidth)
    {
        const int nText = nTextWidth < nOffered ? nTextWidth : nOffered;
        return nImageWidth + 4 > nText ? nImageWidth + 4 : nText;
    }

    void Layout();
    // One step; FALSE when nothing moved (the repeat timer then stops).
    BOOL ScrollDown();
    BOOL ScrollUp();
    // A page of steps; FALSE when none moved.
    BOOL PageDown();
    BOOL PageUp();
    // The wheel and pan: a positive delta moves the buttons down. FALSE when
    // nothing moved and there is no overshoot.
    BOOL ScrollChild(int nDelta, int& nOvershoot);
    // The page grew: scroll back while space is left below the last button.
    void OnResize();
    // A button went: the first visible one and the offset stay inside the
    // list.
    void RemoveAt(int nIndex);
    void RemoveAll();
    int GetCount() const { return static_cast<int>(m_arSizes.size()); }
    std::string CheckInvariants() const;
};

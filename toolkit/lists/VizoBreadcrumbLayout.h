// The breadcrumb bar's geometry without a window: which items of the selected
// path fit, where their text and arrow parts, the image and the overflow
// button go, and what lies under a point. The engine measures; this decides.
#pragma once

#include "Afx.h"
#include "Rect.h"
#include "VizoBreadcrumbItem.h"

#include <functional>
#include <vector>

class CVizoBreadcrumbLayout {
public:
    struct ELEMENT {
        HBREADCRUMBITEM hItem = nullptr;
        CRect rectText;
        CRect rectArrow;
    };
    // One item of the selected path, measured: the selected item first, then
    // its parents up to the root. A width of 0 leaves that part out.
    struct MEASURED {
        HBREADCRUMBITEM hItem = nullptr;
        int cxText = 0;
        int cxArrow = 0;
        bool bRoot = false;
    };
    // Fills the next item of the path; FALSE past the root. Asked lazily, so
    // items beyond the available width are never measured.
    using NextItem = std::function<bool(MEASURED&)>;

    struct INPUT {
        CRect rectClient;
        bool bNoInset = false;
        CSize sizeImage; // 0 x 0 without an image list
        int nRightReserve = 0; // the effective one
        int cxOverflow = 15; // scaled widths
        int cxMinText = 12;
        int cxImageGap = 2;
    };

    // Rebuilds everything from the input.
    void Build(const INPUT& in, const NextItem& next);
    void Clear();

    // The hit code (BCHT_) and, for text and arrow parts, the element's index.
    // bChildVisible: a visible child window (the in-place editor) covers the bar.
    int HitTest(CPoint pt, const CRect& rectClient, bool bChildVisible, bool bEditable, const CRect& rectEdit,
                int* pnIndex = nullptr) const;
    int IndexOf(HBREADCRUMBITEM hItem) const;

    std::vector<ELEMENT> m_elements; // left to right: ancestors, then the selection
    CRect m_rectImage;
    CRect m_rectOverflow;
    CRect m_rectArea; // the item area after the inset and the image
};

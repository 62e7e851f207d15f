// A view whose document prints a number of pages, each with as many black
// bars as its number, for the print preview tests (control and view).
#pragma once

#include "AfxWin.h"
#include "PrintInfo.h"
#include "View.h"

#include <vector>

class CPreviewPagesView : public CView {
public:
    UINT m_nPages = 3;
    // A document of unknown length: past m_nPages OnPrepareDC ends it and
    // gives the range its real end.
    BOOL m_bUnknownLength = FALSE;
    BOOL m_bRefuse = FALSE;
    std::vector<UINT> m_printed;
    int m_nBegin = 0, m_nEnd = 0;

    void OnDraw(CDC*) override {}
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override
    {
        if (m_bRefuse)
            return FALSE;
        if (!m_bUnknownLength)
            pInfo->SetMaxPage(m_nPages);
        return DoPreparePrinting(pInfo);
    }
    void OnBeginPrinting(CDC*, CPrintInfo*) override { ++m_nBegin; }
    void OnEndPrinting(CDC*, CPrintInfo*) override { ++m_nEnd; }
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) override
    {
        CView::OnPrepareDC(pDC, pInfo);
        if (pInfo != nullptr && m_bUnknownLength) {
            pInfo->m_bContinuePrinting = pInfo->m_nCurPage <= m_nPages;
            if (pInfo->m_nCurPage > m_nPages)
                pInfo->SetMaxPage(m_nPages);
        }
    }
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
    {
        m_printed.push_back(pInfo->m_nCurPage);
        const CRect rc = pInfo->m_rectDraw;
        const int nBar = rc.Width() / 12;
        for (UINT i = 0; i < pInfo->m_nCurPage; ++i)
            pDC->FillSolidRect(rc.left + nBar * static_cast<int>(2 * i + 1), rc.top + rc.Height() / 8, nBar,
                               rc.Height() / 3, RGB(0, 0, 0));
    }
};

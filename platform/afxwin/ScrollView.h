// CScrollView: a view larger than its window. The document's logical size
// scrolls under the client area through the window scroll bars;
// OnPrepareDC moves the origin so OnDraw paints in document coordinates.
#pragma once

#include "View.h"

class CScrollView : public CView {
    DECLARE_DYNAMIC(CScrollView)
public:
    static const SIZE sizeDefault;

    // MM_TEXT sizes are pixels; other modes are converted through a DC.
    void SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage = sizeDefault,
                        const SIZE& sizeLine = sizeDefault);
    CPoint GetScrollPosition() const;
    CPoint GetDeviceScrollPosition() const;
    void ScrollToPosition(POINT pt);
    CSize GetTotalSize() const { return m_totalLog; }
    void GetDeviceScrollSizes(int& nMapMode, SIZE& sizeTotal, SIZE& sizePage, SIZE& sizeLine) const;
    void OnPrepareDC(CDC* pDC, struct CPrintInfo* pInfo = nullptr) override;
    virtual BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll = TRUE);
    virtual BOOL OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll = TRUE);
    // Shows, hides and sets the scroll bars for the current client size.
    void UpdateBars();

protected:
    CScrollView() = default;

    int m_nMapMode = 0; // 0 until SetScrollSizes
    CSize m_totalLog, m_totalDev, m_pageDev, m_lineDev;
    BOOL m_bInsideUpdate = FALSE;

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);

    DECLARE_MESSAGE_MAP()
};

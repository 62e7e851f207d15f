// A print preview inside any window (the backstage print page embeds one):
// the view's printing hooks run against the chosen printer, each page is
// drawn into a cached bitmap through the preview DC and shown alone or in a
// grid, framed or with a shadow, at a zoom, with a current page chosen by
// clicking. The parent hears of page and zoom changes through WM_COMMAND
// with the ids it set. The geometry is CVizoPrintPreviewLayout's.
#pragma once

#include "VizoControlRenderer.h"
#include "VizoInternalScrollBarWrapper.h"
#include "VizoPrintPreviewLayout.h"
#include "VizoWnd.h"

#include "PreviewView.h"

#include <memory>

struct CPrintInfo;
class CView;

class CVizoPrintPreviewCtrl : public TVizoInternalScrollBarWrapperWnd<CVizoWnd> {
    DECLARE_DYNCREATE(CVizoPrintPreviewCtrl)
public:
    CVizoPrintPreviewCtrl();
    ~CVizoPrintPreviewCtrl() override;

    // ---- own operations, in slot order ----
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    virtual BOOL CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                          LPVOID lpParam = nullptr);
    virtual CPrintInfo* CreatePrintInfo();
    // Nothing without a view; without print information the control makes
    // one and owns it. FALSE when the view cannot be previewed.
    virtual BOOL SetPrintView(CView* pView, CPrintInfo* pInfo = nullptr);
    virtual BOOL Initialize();
    virtual void EndPreview();
    virtual void OnDraw(CDC* pDC);
    virtual void OnFillBackground(CDC* pDC, CRect rect);
    virtual BOOL RenderPage(CDC* pDC, const CRect& rect, UINT nPage);
    virtual void DrawPageImage(CDC* pDC, const CRect& rectDst, CDC* pSrcDC, const CRect& rectSrc);
    virtual void OnZoomChanged();
    virtual void OnPageChanged();
    // TRUE: Initialize leaves the printer-to-screen ratios alone.
    virtual BOOL UsesCustomRatio() const { return FALSE; }

    // ---- other operations ----
    void SetZoom(int nZoom, BOOL bRedraw = TRUE);
    int GetZoom() const { return m_nZoom; }
    double GetScale() const { return m_Layout.dScale; }
    void SetCurrentPage(UINT nPage, BOOL bRedraw = TRUE);
    UINT GetCurrentPage() const { return m_nCurrentPage; }
    void SetMaxZoom(int nPercent) { m_Layout.nMaxZoom = nPercent > 0 ? nPercent : 100; }
    int GetMaxZoom() const { return m_Layout.nMaxZoom; }
    void SetMaxPageGrid(int nColumns, int nRows)
    {
        m_Layout.nMaxColumns = nColumns;
        m_Layout.nMaxRows = nRows;
    }
    // After the owner changed printer or page settings.
    BOOL Refresh();
    UINT GetFirstShownPage() const;
    UINT HitTestPage(CPoint point) const;
    void RecalcLayout(BOOL bUpdateScrollBars = TRUE);
    void UpdateScrollBars(BOOL bRedraw = TRUE);
    CSize GetOuterMargin() const { return m_Layout.sizeMargin; }
    CSize GetPageGap() const { return m_Layout.sizeGap; }
    CRect GetShadowExtents() const { return m_rectShadow; }
    const CVizoPrintPreviewLayout& GetLayout() const { return m_Layout; }
    int GetFirstRow() const { return m_nFirstRow; }
    CPoint GetPixelOffset() const { return CPoint(m_nOffsetX, m_nOffsetY); }
    BOOL IsSinglePageScrolling() const { return m_bSinglePageScrolling; }
    CView* GetPrintView() const { return m_pPrintView; }
    CPrintInfo* GetPrintInfo() const { return m_pPrintInfo; }

    // Owner settings: the commands the parent receives (0: none), and
    // whether they are posted rather than sent.
    UINT m_nZoomCommandID = 0;
    BOOL m_bPostZoomCommand = FALSE;
    UINT m_nPageCommandID = 0;
    BOOL m_bPostPageCommand = FALSE;
    // Pages smaller than their real size render at the size they show.
    BOOL m_bScaledRendering = TRUE;
    BOOL m_bDrawFocusRect = TRUE;
    BOOL m_bBackstageMode = FALSE;
    using CVizoWnd::m_bVisualManagerStyle;

protected:
    BOOL IsInternalScrollBarThemed() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    DECLARE_MESSAGE_MAP()

    void Notify(UINT nID, BOOL bPost);
    // The layout's inputs from the window and the print information.
    void FillLayoutInputs();
    UINT GetMinPage() const;
    UINT GetMaxPage() const;
    void ScrollBy(BOOL bVert, UINT nSBCode);
    void ReleasePrinterDC();

    CView* m_pPrintView = nullptr;
    CPrintInfo* m_pPrintInfo = nullptr;
    BOOL m_bOwnsPrintInfo = FALSE;
    UINT m_nCurrentPage = 1;
    int m_nFirstRow = 0;
    int m_nOffsetX = 0, m_nOffsetY = 0;
    int m_nZoom = 0;
    CVizoPrintPreviewLayout m_Layout;
    CRect m_rectShadow;
    std::unique_ptr<CPreviewDC> m_pPreviewDC;
    CDC m_dcPrinter;
    CDC m_dcCache;
    CBitmap m_bmpCache;
    CSize m_sizeCache;
    CDC m_dcOffscreen;
    CBitmap m_bmpOffscreen;
    CSize m_sizeOffscreen;
    BOOL m_bRepaint = FALSE;
    BOOL m_bSinglePageScrolling = FALSE;
    BOOL m_bBusy = FALSE;
    BOOL m_bDirectDraw = FALSE;
    BOOL m_bRelayout = FALSE;
    CVizoControlRenderer m_Shadow;
};

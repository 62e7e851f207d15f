// Print preview: CPreviewView takes the place of a view in its frame and
// shows the printed pages scaled to the screen, one or two at a time, with
// zoom, paging and its toolbar (the preview commands 0xE300-0xE306). Pages
// are drawn by the previewed view's printing hooks on a DC that answers as
// the printer does (printer caps, IsPrinting) and then reduced to the
// screen. CPrintPreviewState keeps what the frame puts back when the
// preview closes (CFrameWnd::OnSetPreviewMode).
#pragma once

#include "ControlBar.h"
#include "DC.h"
#include "ScrollView.h"

#include <map>
#include <memory>
#include <vector>

struct CPrintInfo;

// The DC a view prints preview pages on. It answers as the printer does
// (its caps through a printer-compatible attribute DC, IsPrinting) and
// draws each page at the printer's resolution; releasing the output puts
// the page on the output DC reduced by the scale ratio at the top-left
// offset. Mapping set on it reads back from it (output and attribute DC
// are the same page DC).
//   dc.SetAttribDC(hdcPrinter);            // once: the printer
//   dc.SetOutputDC(hdcScreen);             // a new, white page
//   dc.SetScaleRatio(cxScreen, cxPrinter); dc.SetTopLeftOffset(CSize(x, y));
//   view.OnPrepareDC(&dc, &info); view.OnPrint(&dc, &info);
//   dc.ReleaseOutputDC();                  // the page appears on hdcScreen
class CPreviewDC : public CDC {
    DECLARE_DYNAMIC(CPreviewDC)
public:
    CPreviewDC();
    ~CPreviewDC() override;
    void SetAttribDC(HDC hDC) override;
    void SetOutputDC(HDC hDC) override;
    void ReleaseAttribDC() override;
    void ReleaseOutputDC() override;
    void SetScaleRatio(int nNumerator, int nDenominator);
    void SetTopLeftOffset(CSize sizeTopLeft) { m_sizeTopLeft = sizeTopLeft; }
    // Output stays inside the page (it always does here: the page is
    // placed whole).
    void ClipToPage() {}
    void PrinterDPtoScreenDP(LPPOINT lpPoint) const;
    HDC GetPrinterDC() const { return m_hPrinterDC; }
    CSize GetPageSize() const { return m_sizePage; }

protected:
    HDC m_hPrinterDC = nullptr;
    HDC m_hOutputDC = nullptr;
    HBITMAP m_hbmPage = nullptr;
    HGDIOBJ m_hbmOld = nullptr;
    CSize m_sizePage;
    CSize m_sizeTopLeft;
    int m_nScaleNum = 1;
    int m_nScaleDen = 1;
    int m_nSavedDC = 0;
};

#ifndef AFX_ID_PREVIEW_NUMPAGE
#define AFX_ID_PREVIEW_NUMPAGE 0xE301
#define AFX_ID_PREVIEW_NEXT 0xE302
#define AFX_ID_PREVIEW_PREV 0xE303
#define AFX_ID_PREVIEW_PRINT 0xE304
#define AFX_ID_PREVIEW_ZOOMIN 0xE305
#define AFX_ID_PREVIEW_ZOOMOUT 0xE306
#endif
#ifndef AFX_IDW_PREVIEW_BAR
#define AFX_IDW_PREVIEW_BAR 0xE805
#endif
#ifndef AFX_IDW_CONTROLBAR_FIRST
#define AFX_IDW_CONTROLBAR_FIRST 0xE800
#define AFX_IDW_CONTROLBAR_LAST 0xE8FF
#endif
// Where the previewed view's id goes while the preview holds the pane's.
#ifndef AFX_IDW_PANE_SAVE
#define AFX_IDW_PANE_SAVE 0xEA21
#endif
#ifndef AFX_IDD_PREVIEW_TOOLBAR
#define AFX_IDD_PREVIEW_TOOLBAR 30721
#endif
// The state word's bit for a control bar (ids 0xE800-0xE81F).
#define AFX_CONTROLBAR_MASK(nIDC) (1UL << ((nIDC) - AFX_IDW_CONTROLBAR_FIRST))

// The close procedure DoPrintPreview puts in the state: a frame asked to
// close while it shows a preview closes the preview instead.
BOOL AfxPreviewCloseProc(CFrameWnd* pFrameWnd);

struct CPrintPreviewState {
    UINT nIDMainPane = AFX_IDW_PANE_FIRST; // the pane the preview covers
    HMENU hMenu = nullptr;                 // the frame's menu, taken away meanwhile
    DWORD dwStates = 0;                    // control bars shown before (AFX_CONTROLBAR_MASK)
    CView* pViewActiveOld = nullptr;
    BOOL (*lpfnCloseProc)(CFrameWnd* pFrameWnd) = nullptr;
    HACCEL hAccelTable = nullptr;
    // Visible bars whose ids the state word cannot hold.
    std::vector<HWND> hiddenBars;
};

// The preview's toolbar: its buttons send the preview commands to the frame,
// which routes them to the preview view (the active view).
class CPreviewBar : public CControlBar {
    DECLARE_DYNAMIC(CPreviewBar)
public:
    CPreviewBar();
    BOOL Create(CFrameWnd* pParent, UINT nID = AFX_IDW_PREVIEW_BAR);
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    // The bar's height (the toolkit may set another).
    int m_nBarHeight = 0;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()
};

class CPreviewView : public CScrollView {
    DECLARE_DYNCREATE(CPreviewView)
public:
    CPreviewView();
    ~CPreviewView() override;

    enum { ZOOM_OUT = 0, ZOOM_MIDDLE = 1, ZOOM_IN = 2 };

    // Prepares the job (OnPreparePrinting with m_bPreview, the printer DC,
    // OnBeginPrinting on the preview DC); FALSE when the view refuses.
    BOOL SetPrintView(CView* pPrintView);
    void OnDraw(CDC* pDC) override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    // Only the preview's commands run while it shows (accelerators of the
    // frame do nothing); updates go on as usual.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // Shows the page number (one page) or the first and last (two) in the
    // frame's status line, from the job's page description.
    virtual void OnDisplayPageNumber(UINT nPage, UINT nPagesDisplayed);
    // The page-number text from the description's line for one page or for
    // more ("Page %u\nPages %u-%u").
    static CString FormatPageText(const CString& strDesc, UINT nPage, UINT nPagesDisplayed);

    UINT GetCurrentPage() const { return m_nCurrentPage; }
    // Pages shown now: 1 while zoomed in, else 1 or 2.
    UINT GetPagesShown() const { return m_nZoomState == ZOOM_OUT ? m_nPages : 1; }
    int GetZoomState() const { return m_nZoomState; }
    void SetCurrentPage(UINT nPage, BOOL bClearRatios);
    // Where page i of those shown lies in the client area (empty when none).
    CRect GetPageRect(UINT nIndex) const;

    CControlBar* m_pToolBar = nullptr;        // the bar host, owned
    CPrintPreviewState* m_pPreviewState = nullptr; // owned
    CPrintInfo* m_pPreviewInfo = nullptr;     // owned
    CPreviewDC* m_pPreviewDC = nullptr;       // owned: the DC the pages are drawn on
    CView* m_pPrintView = nullptr;            // the view being previewed, once its job began
    CView* m_pOrigView = nullptr;             // the view the preview stands for
    HWND m_hWndOrigView = nullptr;
    BOOL m_bPageNumDisplayed = FALSE;

    afx_msg void OnPreviewClose();
    afx_msg void OnNextPage();
    afx_msg void OnPrevPage();
    afx_msg void OnNumPageChange();
    afx_msg void OnZoomIn();
    afx_msg void OnZoomOut();
    afx_msg void OnPreviewPrint();
    afx_msg void OnUpdateNumPageChange(CCmdUI* pCmdUI);
    afx_msg void OnUpdateNextPage(CCmdUI* pCmdUI);
    afx_msg void OnUpdatePrevPage(CCmdUI* pCmdUI);
    afx_msg void OnUpdateZoomIn(CCmdUI* pCmdUI);
    afx_msg void OnUpdateZoomOut(CCmdUI* pCmdUI);

protected:
    void PostNcDestroy() override;
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);

    // Draws page nPage at the page bitmap's size; FALSE when the view has
    // no such page.
    BOOL RenderPage(UINT nPage, CSize sizeScreen, HBITMAP* phbm);
    // The page's size on the screen at the zoom state (pixels).
    CSize PageScreenSize() const;
    void UpdateLayout();
    void DropPageCache();
    BOOL PageExists(UINT nPage) const;
    void ClosePreview();

    UINT m_nCurrentPage = 1;
    UINT m_nPages = 1;       // pages side by side when zoomed out (1 or 2)
    UINT m_nZoomOutPages = 1;
    int m_nZoomState = ZOOM_OUT;
    CSize m_sizePrinter;     // the page in printer pixels
    CSize m_sizePrinterDpi;  // printer pixels per inch
    std::map<UINT, std::pair<CSize, HBITMAP>> m_cache; // page -> screen-size image
    BOOL m_bClosing = FALSE;
    BOOL m_bPrintPending = FALSE;

    DECLARE_MESSAGE_MAP()
};

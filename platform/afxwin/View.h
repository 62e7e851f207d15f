// CView: a child window showing a document. Commands reach the active view
// first, then its document.
#pragma once

#include "Wnd.h"

class CDocument;
class CFrameWnd;
class CPreviewView;
struct CCreateContext;
struct CPrintInfo;
struct CPrintPreviewState;

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)
public:
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }
    // The splitter pWnd is a pane of (bAnyState: also when it is not split).
    static class CSplitterWnd* GetParentSplitter(const CWnd* pWnd, BOOL bAnyState);
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    void PostNcDestroy() override;

    virtual void OnInitialUpdate();
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);
    virtual void OnActivateFrame(UINT nState, CFrameWnd* pFrameWnd) {}
    // Printing a page: pInfo is the job (null on screen). The default ends
    // a job of unknown length after page 1 (m_bContinuePrinting).
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);
    virtual void OnDraw(CDC* pDC) = 0;

    // ---- printing (View.cpp) and preview (PreviewView.cpp) ----
    // Sets the page range (SetMaxPage ...) and calls DoPreparePrinting,
    // which shows the print dialog (or takes the default printer for a
    // preview or a direct print); FALSE cancels the job. The default only
    // calls DoPreparePrinting.
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
    BOOL DoPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) {}
    // One page: pInfo->m_nCurPage into pInfo->m_rectDraw. Default: OnDraw.
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) {}
    // Closing the preview: puts the frame back and destroys pView.
    virtual void OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CPreviewView* pView);
    // Shows pPrintView's pages in a preview view of pPreviewViewClass in
    // place of this view; pState (owned by the preview from then on, also
    // on failure) keeps what the frame puts back.
    BOOL DoPrintPreview(UINT nIDResource, CView* pPrintView, CRuntimeClass* pPreviewViewClass, CPrintPreviewState* pState);
    // The print loop (ID_FILE_PRINT, ID_FILE_PRINT_DIRECT without a dialog)
    // and the preview (ID_FILE_PRINT_PREVIEW); derived views map them.
    afx_msg void OnFilePrint();
    afx_msg void OnFilePrintPreview();
    // The file a print goes to when the printer settings name none: the
    // document's name with ".pdf", beside the document (or in the documents
    // folder), never an existing file.
    CString GetDefaultPrintOutput() const;

protected:
    CView() = default;
    CDocument* m_pDocument = nullptr;

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg LRESULT OnInitialUpdateMessage(WPARAM, LPARAM);

    friend class CDocument;
    DECLARE_MESSAGE_MAP()
};

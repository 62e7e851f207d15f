// The print-preview view: the class library's preview with the toolkit's
// look (background from the visual manager, themed scroll bars), its own
// toolbar at the top of the frame, or the ribbon's print-preview mode when
// the frame shows a ribbon, and the page number in the toolkit status bar.
// The frames place it on the dock manager's client area.
#pragma once

#include "VizoInternalScrollBarWrapper.h"
#include "VizoPrintPreviewToolBar.h"

#include "PreviewView.h"

class CVizoStatusBar;
class CVizoRibbonBar;
class CVizoRibbonButton;

class CVizoPrintPreviewView : public TVizoInternalScrollBarWrapperWnd<CPreviewView> {
    DECLARE_DYNCREATE(CVizoPrintPreviewView)
public:
    CVizoPrintPreviewView();
    ~CVizoPrintPreviewView() override;

    void OnDisplayPageNumber(UINT nPage, UINT nPagesDisplayed) override;


    CVizoPrintPreviewToolBar& GetToolBar() { return m_wndToolBar; }
    BOOL IsRibbonPreview() const { return m_bRibbonPreview; }
    CVizoRibbonBar* GetRibbonBar() const { return m_pWndRibbonBar; }

protected:
    BOOL IsInternalScrollBarThemed() override;

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnUpdatePreviewNumPage(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

    // The preview's bar host and the toolbar inside it, across the frame.
    void PositionToolBar();
    void SetStatusText(const CString& strText);

    CVizoPrintPreviewToolBar m_wndToolBar;
    int m_iOnePageImageIndex = -1;
    int m_iTwoPageImageIndex = -1;
    int m_iPagesBtnIndex = -1;
    CVizoStatusBar* m_pWndStatusBar = nullptr;
    CSize m_sizeLastToolbar{-1, -1};
    CVizoRibbonBar* m_pWndRibbonBar = nullptr;
    BOOL m_bRibbonPreview = FALSE;
    CVizoRibbonButton* m_pNumPageButton = nullptr;
};

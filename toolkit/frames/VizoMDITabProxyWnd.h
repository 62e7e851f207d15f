// The hidden top-level window that stands for one MDI document in the
// taskbar: the taskbar takes only top-level windows as tabs, so every
// document with a taskbar tab owns one of these. It forwards activation,
// closing and system commands to its document and renders the document's
// view for the taskbar's thumbnail and live preview.
#pragma once

#include "AfxWin.h"

class CDC;
class CView;
class CVizoMDIChildWnd;

// Passed with "DOVO_ON_PREPARE_TASKBAR_PREVIEW" (lParam) to the view that
// is about to be rendered; 32-bit fields in this order.
struct CVizoTaskbarPreviewInfo {
    BOOL m_bIsThumbnail = FALSE;     // FALSE: the live preview
    RECT m_rect{};                   // the view's size at the origin
    BOOL m_bDrawnAtFinalSize = FALSE; // set by a view that drew at the final size
    int m_nFinalWidth = 0;
    int m_nFinalHeight = 0;
};

class CVizoMDITabProxyWnd : public CWnd {
    DECLARE_DYNAMIC(CVizoMDITabProxyWnd)
public:
    CVizoMDITabProxyWnd() = default;
    ~CVizoMDITabProxyWnd() override;

    // The hidden window far off screen, titled with the document's text.
    BOOL Create(CVizoMDIChildWnd* pChild);
    CVizoMDIChildWnd* GetRelatedMDIChildFrame() const { return m_pRelatedMDIChildFrame; }
    void SetRelatedMDIChildFrame(CVizoMDIChildWnd* pChild) { m_pRelatedMDIChildFrame = pChild; }

    // The document's view rendered and fitted into nWidth x nHeight (each
    // at least 5); null without a document or a view. The caller deletes it.
    HBITMAP CreateThumbnailBitmap(int nWidth, int nHeight, BOOL bIsThumbnail);
    // The largest size of the source's proportions inside the requested one.
    static CSize ScaleToFit(CSize sizeSource, CSize sizeRequested);
    // Draws a scrolling view as it shows now; FALSE for a form view (the
    // caller prints the window instead).
    static BOOL DrawScrollViewThumbnail(CView* pView, CDC* pDC);

    static constexpr DWORD kStyle = 0x80CF0000u;   // a popup with caption, menu, sizing border, boxes
    static constexpr DWORD kExStyle = 0x08000080u; // no activation, tool window
    static constexpr int kMinBitmapSize = 5;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSendIconicLivePreviewBitmap();

    CVizoMDIChildWnd* m_pRelatedMDIChildFrame = nullptr;
};

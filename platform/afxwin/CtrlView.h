// CCtrlView: a view that is a control window (an edit, a list, a tree...).
// The view's window is made from the control's window class, so the control
// paints and handles input itself; the view adds the document, the frame's
// active-view tracking and command routing.
//
// The rich-edit and HTML views live here too: the rich-edit view runs on the
// plain-text rich edit ("RichEdit20W", registered with the standard
// controls; a multi-line edit stands in only where it is not registered),
// and the HTML view, with no web browser built, is an empty form that
// remembers where it was sent.
#pragma once

#include "FormView.h"
#include "View.h"

// Drawing an embedded object's picture. No object here can draw itself (the
// HTML view has no document), so OleDraw checks its arguments and answers
// that the object is blank: E_INVALIDARG for a missing object or DC,
// DV_E_DVASPECT for an unknown aspect, otherwise OLE_E_BLANK. Nothing is drawn,
// so a caller that ignores the answer keeps what it painted before.
#define DVASPECT_CONTENT 1
#define DVASPECT_THUMBNAIL 2
#define DVASPECT_ICON 4
#define DVASPECT_DOCPRINT 8
#define OLE_E_BLANK (static_cast<HRESULT>(0x80040007L))
#define DV_E_DVASPECT (static_cast<HRESULT>(0x8004006BL))
HRESULT OleDraw(LPUNKNOWN pUnknown, DWORD dwAspect, HDC hdcDraw, LPCRECT lprcBounds);

class CCtrlView : public CView {
    DECLARE_DYNCREATE(CCtrlView)
public:
    CCtrlView(LPCTSTR lpszClass, DWORD dwStyle);

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // The control draws itself.
    void OnDraw(CDC*) override {}

    CString m_strClass;
    DWORD m_dwDefaultStyle = 0;

protected:
    CCtrlView() = default;

    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()
};

// The window class of the rich edit control.
#define RICHEDIT_CLASSW L"RichEdit20W"

class CRichEditView : public CCtrlView {
    DECLARE_DYNCREATE(CRichEditView)
public:
    CRichEditView();

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // Whether the rich edit control itself is behind the view (else a
    // multi-line edit stands in for it, and rich-edit-only messages answer 0).
    BOOL IsRichEditControl() const { return m_bRichEdit; }
    long GetTextLength() const;

    int m_nWordWrap = 1; // WrapToWindow

protected:
    BOOL m_bRichEdit = FALSE;
};

class CHtmlView : public CFormView {
    DECLARE_DYNCREATE(CHtmlView)
public:
    CHtmlView();

    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID, void* pContext = nullptr) override;
    void OnDraw(CDC* pDC) override;
    void OnInitialUpdate() override {}
    BOOL PreTranslateMessage(MSG* pMsg) override { return CScrollView::PreTranslateMessage(pMsg); }

    // Navigation is remembered; nothing is loaded.
    void Navigate(LPCTSTR lpszURL, DWORD dwFlags = 0, LPCTSTR lpszTargetFrameName = nullptr,
                  LPCTSTR lpszHeaders = nullptr, void* lpvPostData = nullptr, DWORD dwPostDataLen = 0);
    void Navigate2(LPCTSTR lpszURL, DWORD dwFlags = 0, LPCTSTR lpszTargetFrameName = nullptr,
                   LPCTSTR lpszHeaders = nullptr, void* lpvPostData = nullptr, DWORD dwPostDataLen = 0)
    {
        Navigate(lpszURL, dwFlags, lpszTargetFrameName, lpszHeaders, lpvPostData, dwPostDataLen);
    }
    CString GetLocationURL() const { return m_strURL; }
    CString GetLocationName() const { return m_strURL; }
    BOOL GetBusy() const { return FALSE; }
    void Stop() {}
    void Refresh() {}
    void GoBack() {}
    void GoForward() {}
    void GoHome() {}
    // No document object model: callers drawing through it skip the drawing.
    LPDISPATCH GetHtmlDocument() const { return nullptr; }
    LPDISPATCH GetApplication() const { return nullptr; }

protected:
    CString m_strURL;
};

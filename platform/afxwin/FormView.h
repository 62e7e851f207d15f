// CFormView: a scroll view made from a dialog template; its controls are
// the template's, with the dialog keyboard interface and data exchange.
#pragma once

#include "ScrollView.h"

class CFormView : public CScrollView {
    DECLARE_DYNAMIC(CFormView)
public:
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID, void* pContext = nullptr) override;
    void OnInitialUpdate() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnDraw(CDC*) override {}
    CSize GetBaseUnits() const { return m_sizeBaseUnits; }

protected:
    explicit CFormView(UINT nIDTemplate);
    explicit CFormView(LPCTSTR lpszTemplateName);
    ~CFormView() override;

    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    LPCTSTR m_lpszTemplateName;
    HFONT m_hFont = nullptr;
    CSize m_sizeBaseUnits{4, 8};
    HWND m_hWndFocus = nullptr; // the control that had the focus when the view was left

    DECLARE_MESSAGE_MAP()
};

// CQvoView: the form view that fills the main frame's client area and holds
// the email-database browser as a child covering the whole view.
#pragma once

#include "VizoFormView.h"

#include <memory>

class CQvoView : public CVizoFormView {
    DECLARE_DYNCREATE(CQvoView)
public:
    CQvoView();
    ~CQvoView() override;

    void OnDraw(CDC* /*pDC*/) override {}
    CWnd* GetBrowser() const { return m_pBrowser; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PlaceBrowser();

    CWnd* m_pBrowser = nullptr;     // the browser (deletes itself with its window) or the stand-in
    std::unique_ptr<CWnd> m_pOwned; // the stand-in
};

// The one live view; null before it exists and after it is gone.
extern CQvoView* g_pQvoView;

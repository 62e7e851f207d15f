#include "VizoRibbonBackstageView.h"

#include "VizoFrameServices.h"
#include "VizoRibbonElements.h"

IMPLEMENT_DYNCREATE(CVizoRibbonBackstageView, CVizoWnd)

BOOL CVizoRibbonBackstageView::Create(CVizoRibbonBar* pRibbon)
{
    if (pRibbon == nullptr || pRibbon->GetSafeHwnd() == nullptr || GetSafeHwnd() != nullptr)
        return FALSE;
    CFrameWnd* pFrame = pRibbon->GetParentFrame();
    if (pFrame == nullptr || pFrame->GetSafeHwnd() == nullptr)
        return FALSE;
    m_pRibbon = pRibbon;
    m_hFrame = pFrame->GetSafeHwnd();
    const CRect rect = CalcRect();
    const LPCTSTR cls = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW),
                                            reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    if (!CreateEx(0, cls, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, rect.left, rect.top,
                  rect.Width(), rect.Height(), m_hFrame, nullptr))
        return FALSE;
    ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (IVizoFrameImpl* pImpl = VizoFrameNeighbour::Get().GetFrameImpl(pFrame))
        pImpl->SetBackstageView(this);
    return TRUE;
}

CRect CVizoRibbonBackstageView::CalcRect() const
{
    CRect rect;
    if (m_hFrame != nullptr && ::IsWindow(m_hFrame))
        ::GetClientRect(m_hFrame, &rect);
    return rect;
}

LRESULT CVizoRibbonBackstageView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CLOSE) {
        DestroyWindow();
        return 0;
    }
    if (message == WM_DESTROY) {
        if (m_pRibbon != nullptr && m_pRibbon->m_pBackstageView == this) {
            m_pRibbon->m_pBackstageView = nullptr;
            m_pRibbon->m_bBackstageMode = FALSE;
        }
        if (m_hFrame != nullptr && ::IsWindow(m_hFrame)) {
            if (IVizoFrameImpl* pImpl = VizoFrameNeighbour::Get().GetFrameImpl(CWnd::FromHandle(m_hFrame)))
                pImpl->SetBackstageView(nullptr);
        }
    }
    return CVizoWnd::WindowProc(message, wParam, lParam);
}

void CVizoRibbonBackstageView::PostNcDestroy()
{
    CVizoWnd::PostNcDestroy();
    delete this;
}

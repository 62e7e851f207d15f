// CFrameWnd's part in print preview: while the preview shows, the frame's
// control bars (but the status bar, which shows the page numbers), menu and
// the previewed pane are put away; the preview state says what comes back.
// The accelerator table stays with the frame (which frees it, even when it
// goes away during the preview); the preview view takes no other commands.
#include "FrameWnd.h"

#include "ControlBar.h"
#include "PreviewView.h"

void CFrameWnd::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState)
{
    if (!pState || !m_hWnd)
        return;
    m_lpfnCloseProc = bPreview ? pState->lpfnCloseProc : nullptr;
    if (bPreview) {
        // 1. Visible control bars are hidden and remembered.
        pState->dwStates = 0;
        pState->hiddenBars.clear();
        std::vector<HWND> children;
        for (HWND h = ::GetTopWindow(m_hWnd); h; h = ::GetWindow(h, GW_HWNDNEXT))
            children.push_back(h);
        for (HWND h : children) {
            auto* pBar = DYNAMIC_DOWNCAST(CControlBar, CWnd::FromHandlePermanent(h));
            const UINT nID = static_cast<UINT>(::GetDlgCtrlID(h));
            if (!pBar || !::IsWindowVisible(h) || nID == AFX_IDW_STATUS_BAR)
                continue;
            if (nID >= AFX_IDW_CONTROLBAR_FIRST && nID < AFX_IDW_CONTROLBAR_FIRST + 32)
                pState->dwStates |= AFX_CONTROLBAR_MASK(nID);
            else
                pState->hiddenBars.push_back(h);
            ::ShowWindow(h, SW_HIDE);
        }
        // 2. No menu: the preview has its own commands.
        pState->hMenu = ::GetMenu(m_hWnd);
        if (pState->hMenu)
            ::SetMenu(m_hWnd, nullptr);
        pState->hAccelTable = m_hAccelTable;
        // 3. The pane steps aside for the preview view.
        if (HWND hPane = ::GetDlgItem(m_hWnd, static_cast<int>(pState->nIDMainPane))) {
            ::ShowWindow(hPane, SW_HIDE);
            ::SetWindowLongPtrW(hPane, GWLP_ID, AFX_IDW_PANE_SAVE);
        }
    } else {
        if (HWND hPane = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_SAVE)) {
            ::SetWindowLongPtrW(hPane, GWLP_ID, static_cast<LONG_PTR>(pState->nIDMainPane));
            ::ShowWindow(hPane, SW_SHOW);
        }
        if (pState->hMenu && ::IsMenu(pState->hMenu))
            ::SetMenu(m_hWnd, pState->hMenu);
        for (UINT nID = AFX_IDW_CONTROLBAR_FIRST; nID < AFX_IDW_CONTROLBAR_FIRST + 32; ++nID) {
            if (!(pState->dwStates & AFX_CONTROLBAR_MASK(nID)))
                continue;
            if (HWND h = ::GetDlgItem(m_hWnd, static_cast<int>(nID)))
                ::ShowWindow(h, SW_SHOWNA);
        }
        for (HWND h : pState->hiddenBars) {
            if (::IsWindow(h) && ::GetParent(h) == m_hWnd)
                ::ShowWindow(h, SW_SHOWNA);
        }
        pState->hiddenBars.clear();
    }
    RecalcLayout();
}

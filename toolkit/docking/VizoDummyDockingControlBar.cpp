/*
 * Creates a zero-sized child window without WS_VISIBLE that can stand behind a tab, and turns down
 * a frame whose own window does not exist yet.
 */
#include "VizoDummyDockingControlBar.h"

IMPLEMENT_DYNCREATE(CVizoDummyDockingControlBar, CVizoDockingControlBar)

BEGIN_MESSAGE_MAP(CVizoDummyDockingControlBar, CVizoDockingControlBar)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BOOL CVizoDummyDockingControlBar::CreatePlaceholder(CWnd* pFrame)
{
    if (pFrame == nullptr || pFrame->GetSafeHwnd() == nullptr)
        return FALSE;
    return CreateEx(0, L"", pFrame, CRect(0, 0, 0, 0), FALSE, kPlaceholderID, WS_CHILD, VIZO_CBRS_VIZO_TABBED,
                    VIZO_CBRS_ALL);
}

BOOL CVizoDummyDockingControlBar::OnEraseBkgnd(CDC* /*pDC*/)
{
    return FALSE;
}

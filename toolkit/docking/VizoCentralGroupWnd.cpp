#include "VizoCentralGroupWnd.h"

BEGIN_MESSAGE_MAP(CVizoCentralGroupWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CVizoCentralGroupWnd::~CVizoCentralGroupWnd()
{
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}
void CVizoCentralGroupWnd::InitColors() {}
void CVizoCentralGroupWnd::Update() {}
void CVizoCentralGroupWnd::DrawGroup(CDC&, BOOL) {}
void CVizoCentralGroupWnd::OnPaint() { CPaintDC dc(this); }
BOOL CVizoCentralGroupWnd::OnEraseBkgnd(CDC*) { return TRUE; }

#include "VizoMarkerBmpWnd.h"

BEGIN_MESSAGE_MAP(CVizoMarkerBmpWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CVizoMarkerBmpWnd::~CVizoMarkerBmpWnd()
{
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}
BOOL CVizoMarkerBmpWnd::Create(LPCTSTR, DWORD, const RECT&, CWnd*) { return FALSE; }
void CVizoMarkerBmpWnd::Highlight(BOOL bHighlight) { m_bHighlighted = bHighlight; }
void CVizoMarkerBmpWnd::UpdateLayered() {}
void CVizoMarkerBmpWnd::DrawMarker(CDC*) {}
void CVizoMarkerBmpWnd::OnPaint() { CPaintDC dc(this); }
BOOL CVizoMarkerBmpWnd::OnEraseBkgnd(CDC*) { return TRUE; }

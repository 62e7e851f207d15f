// The control's painting: background, the current view, the icon lists.
#include "VizoPlannerManagerCtrl.h"

#include "VizoPlannerView.h"

void CVizoPlannerManagerCtrl::OnPaint()
{
    PAINTSTRUCT ps;
    HDC hdc = ::BeginPaint(m_hWnd, &ps);
    OnDraw(CDC::FromHandle(hdc));
    ::EndPaint(m_hWnd, &ps);
}

BOOL CVizoPlannerManagerCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

void CVizoPlannerManagerCtrl::OnDraw(CDC* pDC)
{
    CRect rect;
    GetClientRect(rect);
    const COLORREF clr = m_clrBackground != 0xFF000000u ? m_clrBackground : ::GetSysColor(COLOR_WINDOW);
    pDC->FillSolidRect(rect, clr);
    OnDrawView(pDC);
}

void CVizoPlannerManagerCtrl::OnDrawView(CDC* pDC)
{
    if (m_pCurrentView == nullptr || pDC == nullptr)
        return;
    CRect rect;
    GetClientRect(rect);
    m_pCurrentView->OnPaint(pDC, rect);
}

BOOL CVizoPlannerManagerCtrl::SetImages(UINT, COLORREF, BOOL) { return FALSE; }

HICON CVizoPlannerManagerCtrl::GetImageIcon(int nIndex) const
{
    return m_ilImages.GetSafeHandle() ? ::ImageList_GetIcon(m_ilImages.GetSafeHandle(), nIndex, ILD_NORMAL) : nullptr;
}

CSize CVizoPlannerManagerCtrl::GetClockIconSize() const { return CSize(0, 0); }

void CVizoPlannerManagerCtrl::DrawDefaultImage(CDC*, CPoint, int) {}

CSize CVizoPlannerManagerCtrl::GetDefaultImageSize() { return CSize(0, 0); }

void CVizoPlannerManagerCtrl::LoadDefaultImages() {}

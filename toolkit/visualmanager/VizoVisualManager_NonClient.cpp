// The visual manager's defaults for the breadcrumb, the frame non-client area and dialogs.
#include "VizoVisualManager.h"

#include "VizoGlobalData.h"

#include "DC.h"

COLORREF CVizoVisualManager::OnFillBreadcrumbBackground(CDC* pDC, CVizoBreadcrumb* pControl, CRect rectControl)
{
    return static_cast<COLORREF>(-1);
}

void CVizoVisualManager::OnDrawBreadcrumbProgress(CDC* pDC, CVizoBreadcrumb* pControl, CRect rectWhole, CRect rectFilled, int nPercent)
{
}

void CVizoVisualManager::OnFillBreadcrumbItem(CDC* pDC, CVizoBreadcrumb* pControl, CVizoBreadcrumbItem* pItem, CRect rectItem, int state, COLORREF clrBack)
{
}

int CVizoVisualManager::OnDrawBreadcrumbItemText(CDC* pDC, CVizoBreadcrumb* pControl, CVizoBreadcrumbItem* pItem, CRect rectItem, int state, COLORREF clrText)
{
    return 0;
}

void CVizoVisualManager::OnFillBreadcrumbItemArrow(CDC* pDC, CVizoBreadcrumb* pControl, CVizoBreadcrumbItem* pItem, CRect rectArrow, int state, COLORREF clrBack)
{
}

void CVizoVisualManager::OnDrawBreadcrumbArrow(CDC* pDC, CVizoBreadcrumb* pControl, CVizoBreadcrumbItem* pItem, CRect rectArrow, int state, COLORREF clrArrow)
{
}

void CVizoVisualManager::OnFillBreadcrumbOverflowButton(CDC* pDC, CVizoBreadcrumb* pControl, CRect rectButton, int state, COLORREF clrBack)
{
}

void CVizoVisualManager::OnDrawBreadcrumbOverflowGlyph(CDC* pDC, CVizoBreadcrumb* pControl, CRect rectButton, int state, COLORREF clrGlyph)
{
}

BOOL CVizoVisualManager::IsThemedFrameNonClient()
{
    return FALSE;
}

BOOL CVizoVisualManager::OnSetWindowRegion(CWnd* pFrameWnd, int cx, int cy)
{
    return FALSE;
}

BOOL CVizoVisualManager::OnSetFrameActivation(CWnd* pFrameWnd, BOOL bActive)
{
    return FALSE;
}

BOOL CVizoVisualManager::OnDrawFrameNonClientArea(CWnd* pFrameWnd, CObList& lstSysButtons, CRect rectRedraw)
{
    return FALSE;
}

BOOL CVizoVisualManager::OnNcActivate(CWnd* pFrameWnd, BOOL bActive)
{
    return FALSE;
}

void CVizoVisualManager::ResetFrameActiveState(CWnd* pFrameWnd)
{
}

void CVizoVisualManager::RemoveFrameState(CWnd* pFrameWnd)
{
}

CSize CVizoVisualManager::GetFrameCaptionButtonSize(BOOL bToolWindowCaption)
{
    return CSize(0, 0);
}

BOOL CVizoVisualManager::OnLayoutFrameCaptionButtons(CWnd* pWnd, CObList& lstSysButtons, CRect rectCaption)
{
    return FALSE;
}

BOOL CVizoVisualManager::OnFillDialogBackground(CDC* pDC, CWnd* pWnd, CRect rect)
{
    return FALSE;
}

CBrush& CVizoVisualManager::GetDialogBackgroundBrush(CWnd* pWnd)
{
    return VIZOGetGlobalData().m_brBarFace;
}

COLORREF CVizoVisualManager::GetDialogTextColor(CWnd* pWnd)
{
    return static_cast<COLORREF>(-1);
}

void CVizoVisualManager::OnDrawDialogSizeBox(CDC* pDC, CWnd* pWnd, CRect rect)
{
}

int CVizoVisualManager::OnFillBackstagePageBackground(CDC* pDC, CWnd* pWnd, CRect rect)
{
    return 0;
}

void CVizoVisualManager::OnFillDialogBottomArea(CDC* pDC, CWnd* pWnd, CRect rect)
{
}

CBrush& CVizoVisualManager::GetDialogBottomAreaBrush(CWnd* pWnd, COLORREF* pclrLine)
{
    return VIZOGetGlobalData().m_brBarFace;
}

COLORREF CVizoVisualManager::GetMainInstructionTextColor(CWnd* pWnd)
{
    return static_cast<COLORREF>(-1);
}

void CVizoVisualManager::OnFillDialogBottomAreaShaded(CDC* pDC, CWnd* pWnd, CRect rect)
{
}

CFont* CVizoVisualManager::GetFrameCaptionFont()
{
    return &VIZOGetGlobalData().m_fontRegular;
}

COLORREF CVizoVisualManager::GetFrameCaptionTextColor(CWnd* pFrameWnd, BOOL bActive)
{
    return static_cast<COLORREF>(-1);
}

/*
 * Composes one page from two child printers, created through MFC runtime class information and
 * deleted in the destructor. OnBeginPrinting and the header setting go to both, the end-time
 * setting to the week half. OnPrint runs the base class for the whole page, then hands each half
 * the same CPrintInfo with a narrowed m_rectDraw.
 */
#include "VizoPlannerPrintDual.h"

#include "DC.h"
#include "PrintInfo.h"
#include "VizoPlannerManagerCtrl.h"
#include "VizoPlannerPrintDay.h"
#include "VizoPlannerPrintWeek.h"

IMPLEMENT_DYNCREATE(CVizoPlannerPrintDual, CVizoPlannerPrint)

CVizoPlannerPrintDual::CVizoPlannerPrintDual()
    : m_pPrintDay(static_cast<CVizoPlannerPrint*>(RUNTIME_CLASS(CVizoPlannerPrintDay)->CreateObject())),
      m_pPrintWeek(static_cast<CVizoPlannerPrint*>(RUNTIME_CLASS(CVizoPlannerPrintWeek)->CreateObject()))
{
}

CVizoPlannerPrintDual::~CVizoPlannerPrintDual()
{
    delete m_pPrintDay;
    delete m_pPrintWeek;
}

void CVizoPlannerPrintDual::SetShowEndTime(BOOL bShow)
{
    m_pPrintWeek->SetShowEndTime(bShow);
}

BOOL CVizoPlannerPrintDual::IsShowEndTime() const
{
    return m_pPrintWeek->IsShowEndTime();
}

void CVizoPlannerPrintDual::SetDrawPageHeader(BOOL bDraw)
{
    CVizoPlannerPrint::SetDrawPageHeader(bDraw);
    m_pPrintDay->SetDrawPageHeader(bDraw);
    m_pPrintWeek->SetDrawPageHeader(bDraw);
}

void CVizoPlannerPrintDual::AdjustPageHeader(CDC*)
{
    m_rectPageHeader.SetRectEmpty();
}

void CVizoPlannerPrintDual::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo, CVizoPlannerManagerCtrl* pControl)
{
    if (pControl == nullptr || pControl->GetSafeHwnd() == nullptr)
        return;
    CVizoPlannerPrint::OnBeginPrinting(pDC, pInfo, pControl);
    // The footer is turned off in each half before it begins, so that the page has just the one
    // belonging to this class.
    m_pPrintDay->SetDrawPageFooter(FALSE);
    m_pPrintDay->OnBeginPrinting(pDC, pInfo, pControl);
    m_pPrintWeek->SetDrawPageFooter(FALSE);
    m_pPrintWeek->OnBeginPrinting(pDC, pInfo, pControl);
}

void CVizoPlannerPrintDual::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    if (pDC == nullptr || pDC->GetSafeHdc() == nullptr || pInfo == nullptr || !IsPrepared())
        return;
    const CRect rectDraw = pInfo->m_rectDraw;
    CVizoPlannerPrint::OnPrint(pDC, pInfo);

    // Both halves place the same appointment objects, whose printed pieces
    // hold one layout at a time: each half places them again before it
    // prints (nothing on the first page, where its own layout does it).
    pInfo->m_rectDraw = m_rectApps;
    // Three points are taken off each side of the middle: with a width of 1000 and 2 units a
    // point, the left half ends at 494 and the right one starts at 506.
    pInfo->m_rectDraw.right = m_rectApps.left + m_rectApps.Width() / 2 - 3 * m_OnePoint.cx;
    m_pPrintDay->AdjustAppointments();
    m_pPrintDay->OnPrint(pDC, pInfo);

    pInfo->m_rectDraw.left = pInfo->m_rectDraw.right + 6 * m_OnePoint.cx;
    pInfo->m_rectDraw.right = m_rectApps.right;
    m_pPrintWeek->AdjustAppointments();
    m_pPrintWeek->OnPrint(pDC, pInfo);

    // The caller's CPrintInfo was only borrowed, so its full drawing rectangle is put back.
    pInfo->m_rectDraw = rectDraw;
}

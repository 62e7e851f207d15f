// The view base's drawing framework.
#include "VizoPlannerView.h"

#include "VizoPlannerClockIcons.h"
#include "VizoVisualManager.h"

void CVizoPlannerView::AdjustCaptionFormat(CDC*)
{
    CStringArray formats;
    GetCaptionFormatStrings(formats);
    if (formats.GetSize() > 0)
        m_strCaptionFormat = formats[formats.GetSize() - 1];
}

int CVizoPlannerView::OnDrawHeader(CDC*, const CRect& rect, int) { return rect.right - 4; }

int CVizoPlannerView::OnDrawCaptionText(CDC* pDC, CRect rect, const CString& strText, COLORREF clrText,
                                        UINT nFormat, BOOL bHighlight)
{
    CVizoVisualManager* pManager = CVizoVisualManager::GetActive();
    return pManager ? pManager->OnDrawPlannerCaptionText(pDC, this, rect, strText, clrText, nFormat, bHighlight) : 0;
}

int CVizoPlannerView::OnDrawCaptionDate(CDC* pDC, CRect rect, const COleDateTime& date, COLORREF clrText,
                                        UINT nFormat, BOOL bHighlight)
{
    CString strText;
    FormatCaption(date, strText, m_strCaptionFormat);
    return OnDrawCaptionText(pDC, rect, strText, clrText, nFormat, bHighlight);
}

COLORREF CVizoPlannerView::OnDrawCaption(CDC* pDC, CRect rect, BOOL bToday, BOOL bSelected)
{
    CVizoVisualManager* pManager = CVizoVisualManager::GetActive();
    return pManager ? pManager->OnDrawPlannerCaption(pDC, this, rect, bToday, bSelected, TRUE) : 0;
}

void CVizoPlannerView::OnDrawAppointmentFrame(CDC* pDC, CRect rect, BOOL bWorkTime)
{
    if (CVizoVisualManager* pManager = CVizoVisualManager::GetActive())
        pManager->OnDrawPlannerAppointment(pDC, this, rect, bWorkTime);
}

COLORREF CVizoPlannerView::GetHourLineColor(BOOL bWorkingHours, BOOL bHour)
{
    CVizoVisualManager* pManager = CVizoVisualManager::GetActive();
    return pManager ? pManager->GetPlannerHourLineColor(this, bWorkingHours, bHour) : 0;
}

void CVizoPlannerView::CheckVisibleAppointments(const COleDateTime&, const CRect&, BOOL) {}

void CVizoPlannerView::ClearUpDownRects()
{
    m_UpRects.clear();
    m_DownRects.clear();
}

void CVizoPlannerView::CheckVisibleUpDownIcons(BOOL) { ClearUpDownRects(); }

void CVizoPlannerView::AddUpDownRect(BYTE, const CRect&) {}

BYTE CVizoPlannerView::OnDrawAppointments(CDC*, const CRect&, const COleDateTime&) { return 0; }

void CVizoPlannerView::OnDrawUpDownIcons(CDC*) {}

void CVizoPlannerView::DrawAppointment(CDC*, CVizoAppointment*, CVizoAppointmentDrawStruct*) {}

void CVizoPlannerView::DrawClockIcon(CDC*, CPoint, const COleDateTime&) const {}

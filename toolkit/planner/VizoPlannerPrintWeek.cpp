/*
 * Lays a week out in seven rectangles on one page and prints captions, separating lines and
 * appointments into them. SetDate fixes the range and AdjustRects turns it into m_ViewRects, whose
 * index is the day's distance from m_DateStart. AdjustAppointments then gives the queried
 * appointments their print rectangles, and OnPrint draws the result. AdjustAppointments and
 * OnPaint do nothing unless there are exactly seven rectangles, so AdjustRects has to run before
 * both.
 */
#include "VizoPlannerPrintWeek.h"

#include "DC.h"
#include "PrintInfo.h"
#include "VizoAppointment.h"
#include "VizoPlannerDates.h"
#include "VizoPlannerManagerCtrl.h"
#include "VizoPlannerView.h"

IMPLEMENT_DYNCREATE(CVizoPlannerPrintWeek, CVizoPlannerPrint)

using namespace VizoPlannerDates;

COleDateTime CVizoPlannerPrintWeek::GetCompressedWeekStart(const COleDateTime& date, int nFirstDayOfWeek)
{
    return CVizoPlannerView::GetWeekStart(date, nFirstDayOfWeek == 1 ? 2 : nFirstDayOfWeek);
}

void CVizoPlannerPrintWeek::SetDate(const COleDateTime& date)
{
    // An unusable date marks both ends of the range invalid, so no earlier week stays behind as if
    // it were current.
    if (!IsUsable(date)) {
        m_DateStart.SetStatus(COleDateTime::invalid);
        m_DateEnd.SetStatus(COleDateTime::invalid);
        return;
    }
    // The setting counts from 0 = Sunday while the week start function counts from 1, hence the +
    // 1.
    m_DateStart = GetCompressedWeekStart(date, CVizoPlannerManagerCtrl::GetFirstDayOfWeek() + 1);
    // The end is the last second of the seventh day, not midnight of the eighth, so the range
    // covers exactly seven dates.
    m_DateEnd = m_DateStart + COleDateTimeSpan(6 + kDayLastSecond);
}

void CVizoPlannerPrintWeek::GetCaptionFormatStrings(CStringArray& formats)
{
    // The list is replaced, not extended, and runs from the longest picture to the shortest.
    formats.RemoveAll();
    if (m_dwDrawFlags & VIZO_PLANNER_DRAWFLAG_CAPTION_SHORT) {
        formats.Add(L"d\ndddd");
        formats.Add(L"d\nddd");
        formats.Add(L"d");
    } else if (CVizoPlannerView::IsDayMonthOrder()) {
        formats.Add(L"dddd d MMMM");
        formats.Add(L"dddd d MMM");
        formats.Add(L"ddd d MMM");
        formats.Add(L"ddd d");
    } else {
        formats.Add(L"dddd MMMM d");
        formats.Add(L"dddd MMM d");
        formats.Add(L"ddd MMM d");
        formats.Add(L"ddd d");
    }
}

CString CVizoPlannerPrintWeek::GetPageHeaderText() const
{
    const LPCTSTR lpszPicture = CVizoPlannerView::IsDayMonthOrder() ? L"d MMMM yyyy" : L"MMMM d yyyy";
    return CVizoPlannerView::FormatDate(m_DateStart, lpszPicture, LOCALE_USER_DEFAULT) + L" -\r" +
           CVizoPlannerView::FormatDate(m_DateEnd, lpszPicture, LOCALE_USER_DEFAULT);
}

void CVizoPlannerPrintWeek::AdjustRects()
{
    const int cx = m_OnePoint.cx, cy = m_OnePoint.cy;
    const int w = m_rectApps.Width() / 2, h = m_rectApps.Height() / 3;
    CRect cell(m_rectApps.left, m_rectApps.top, m_rectApps.left + w, m_rectApps.top + h);
    int f = CVizoPlannerManagerCtrl::GetFirstDayOfWeek();
    // A Sunday start is laid out as Monday, matching the start that SetDate computes; otherwise
    // the split cell would fall on the wrong days.
    if (f == 0)
        f = 1;
    // Index of the cell shared by Saturday and Sunday: a Monday start (1) gives 5, the last cell,
    // and a Wednesday start (3) gives 3, the top of the right column.
    const int nSplit = 6 - f;
    for (int i = 0; i < 6; i++) {
        // The third cell runs to the bottom of the area, taking up what the division by three left
        // over; the fourth starts the right column at the top again.
        if (i == 2)
            cell.bottom = m_rectApps.bottom;
        else if (i == 3)
            cell.SetRect(m_rectApps.left + w + cx, m_rectApps.top, m_rectApps.right, m_rectApps.top + h);
        if (i == nSplit) {
            const int half = cell.Height() / 2;
            // The split cell adds two rectangles, which makes seven from six cells. They are
            // appended, so m_ViewRects must be empty on entry.
            m_ViewRects.emplace_back(cell.left, cell.top, cell.right, cell.top + half);
            m_ViewRects.emplace_back(cell.left, cell.top + half + cy, cell.right, cell.bottom);
        } else {
            m_ViewRects.push_back(cell);
        }
        cell.OffsetRect(0, h + cy);
    }
}

void CVizoPlannerPrintWeek::AdjustAppointments()
{
    if (m_arQueryApps.GetSize() == 0 || m_ViewRects.size() != 7)
        return;
    const int cx = m_OnePoint.cx, cy = m_OnePoint.cy;
    const int nPitch = m_nRowHeight + 2 * cy;
    // Old print rectangles go first, because the loop below adds one for each day an appointment
    // touches.
    for (INT_PTR i = 0; i < m_arQueryApps.GetSize(); i++)
        m_arQueryApps[i]->ResetPrint();
    for (int d = 0; d < 7; d++) {
        const COleDateTime date = m_DateStart + COleDateTimeSpan(static_cast<double>(d));
        CRect area = m_ViewRects[static_cast<size_t>(d)];
        // The first row of the cell belongs to the caption that OnPaint draws.
        area.top += nPitch;
        area.DeflateRect(cx, 0);
        int nRow = 0;
        for (INT_PTR i = 0; i < m_arQueryApps.GetSize(); i++) {
            CVizoAppointment* pApp = m_arQueryApps[i];
            if (!CVizoPlannerView::IsAppointmentInDate(*pApp, date))
                continue;
            const int top = area.top + nRow * nPitch;
            // Rows below the cell are never visible: stop placing them.
            if (top > area.bottom)
                break;
            pApp->SetRectPrint(CRect(area.left, top, area.right, top + m_nRowHeight), date);
            nRow++;
        }
        CheckVisibleAppointments(date, area, TRUE);
    }
}

void CVizoPlannerPrintWeek::OnPaint(CDC* pDC)
{
    if (m_ViewRects.size() != 7)
        return;
    CFont* pOldFont = nullptr;
    if (m_dwDrawFlags & VIZO_PLANNER_DRAWFLAG_CAPTION_BOLD)
        pOldFont = pDC->SelectObject(&m_FontBold);
    for (int d = 0; d < 7; d++) {
        const CRect& cell = m_ViewRects[static_cast<size_t>(d)];
        OnDrawCaptionDate(pDC, CRect(cell.left, cell.top, cell.right, cell.top + m_nRowHeight),
                          m_DateStart + COleDateTimeSpan(static_cast<double>(d)), FALSE, TRUE, &m_brGray);
    }
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
    // One vertical line divides the columns; horizontal ones lie a point above each cell that does
    // not start at the top of the area.
    CPen* pOldPen = pDC->SelectObject(&m_penBlack);
    DrawLine(pDC, m_ViewRects[0].right, m_rectApps.top, m_ViewRects[0].right, m_rectApps.bottom);
    for (int d = 1; d < 7; d++) {
        const CRect& cell = m_ViewRects[static_cast<size_t>(d)];
        if (cell.top != m_rectApps.top)
            DrawLine(pDC, cell.left, cell.top - m_OnePoint.cy, cell.right, cell.top - m_OnePoint.cy);
    }
    pDC->SelectObject(pOldPen);
}

void CVizoPlannerPrintWeek::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    if (pDC == nullptr || pDC->GetSafeHdc() == nullptr || pInfo == nullptr || !IsPrepared())
        return;
    CVizoPlannerPrint::OnPrint(pDC, pInfo);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    // OnPaint may switch to the bold font for captions but puts this one back, so the appointments
    // print in the normal font.
    CFont* pOldFont = pDC->SelectObject(&m_Font);
    OnPaint(pDC);
    OnDrawAppointments(pDC, CRect(0, 0, 0, 0), COleDateTime(0.0));
    pDC->SelectObject(pOldFont);
    pDC->SetBkMode(nOldMode);

    CRect rectOutline = m_rectApps;
    rectOutline.InflateRect(m_OnePoint.cx, m_OnePoint.cy);
    CPen* pOldPen = pDC->SelectObject(&m_penBlack);
    // Rectangle fills its inside with the current brush; without the null brush the outline, drawn
    // last, would paint over the page.
    CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
    pDC->Rectangle(rectOutline);
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
}

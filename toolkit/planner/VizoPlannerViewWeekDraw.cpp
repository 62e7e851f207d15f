// The week view's painting: the lines between the cells, the cells and their
// date captions. The appointments are the base's.
#include "VizoPlannerViewWeek.h"

#include "VizoPlannerDates.h"

#include "SystemTime.h"
#include "VizoVisualManager.h"

#include "Pen.h"

#include <algorithm>

using namespace VizoPlannerDates;

namespace {

// The day is taken from the local clock, as a serial number that the paint loop can compare with
// each cell's serial by plain equality.
long WeekTodaySerial()
{
    SYSTEMTIME st{};
    ::GetLocalTime(&st);
    return Serial(st.wYear, st.wMonth, st.wDay);
}

} // namespace

void CVizoPlannerViewWeek::OnPaint(CDC* pDC, const CRect& rectClient)
{
    if (pDC == nullptr)
        return;
    // Captions are written over the cells the look filled.
    const int nOldBkMode = pDC->SetBkMode(TRANSPARENT);
    // The client area goes first because it fills the cells; appointments and the up and down
    // icons are then drawn over that fill.
    OnDrawClient(pDC, rectClient);
    OnDrawAppointments(pDC, CRect(), COleDateTime(0.0));
    OnDrawUpDownIcons(pDC);
    pDC->SetBkMode(nOldBkMode);
    UpdateToolTipInfo();
}

void CVizoPlannerViewWeek::OnDrawClient(CDC* pDC, const CRect& rect)
{
    CVizoVisualManager* pManager = CVizoVisualManager::GetActive();
    // The drawing below indexes cells 0 to 6 directly, so it needs exactly seven rectangles;
    // before a layout has supplied them nothing is painted.
    if (pDC == nullptr || pManager == nullptr || m_ViewRects.size() != 7)
        return;
    const HDC hdc = pDC->GetSafeHdc();
    // The loop below selects fonts through the raw handle, so the font and text colour are saved
    // here and put back after the last cell.
    const HFONT hOldFont = static_cast<HFONT>(::GetCurrentObject(hdc, OBJ_FONT));
    const COLORREF clrOldText = ::GetTextColor(hdc);
    const DWORD dwFlags = GetDrawFlags();

    // 1. The line between the columns, and one above every cell that does
    // not start at the top (Sunday's under Saturday included).
    CPen pen(PS_SOLID, 0, pManager->GetPlannerDayLineColor(this));
    CPen* pOldPen = pDC->SelectObject(&pen);
    pDC->MoveTo(m_ViewRects[0].right, rect.top);
    pDC->LineTo(m_ViewRects[0].right, rect.bottom);
    for (size_t i = 1; i < 7; i++) {
        const CRect& r = m_ViewRects[i];
        // Cells at the top of the area have no neighbour above. For the others the line runs at
        // top - 1, the one-pixel gap that a layout like CVizoPlannerWeekLayout::DayRects leaves
        // between cells.
        if (r.top == m_rectApps.top)
            continue;
        pDC->MoveTo(r.left, r.top - 1);
        pDC->LineTo(r.right, r.top - 1);
    }
    // The pen must leave the DC before its destructor runs, since GDI does not delete a pen that
    // is still selected.
    pDC->SelectObject(pOldPen);

    // 2. Cells and captions.
    const BOOL bBold = (dwFlags & VIZO_PLANNER_DRAWFLAG_CAPTION_BOLD) != 0;
    const BOOL bBig = (dwFlags & VIZO_PLANNER_DRAWFLAG_CAPTION_BIG) != 0;
    const BOOL bShort = (dwFlags & VIZO_PLANNER_DRAWFLAG_CAPTION_SHORT) != 0;
    // Marking single days in bold only has a point when the captions are not all bold already.
    // Despite the flag's name it also covers the 1st of a month, as bBoldHere shows.
    const BOOL bTodayBold = !bBold && (dwFlags & VIZO_PLANNER_DRAWFLAG_CAPTION_TODAY_BOLD) != 0;
    const HFONT hFont = GetFont(bBold, bBig);
    const HFONT hBold = GetFont(TRUE, bBig);
    const long today = WeekTodaySerial();
    const long first = SerialOf(m_DateStart);
    for (long i = 0; i < 7; i++) {
        const long s = first + i;
        const COleDateTime date = FromSerial(s);
        const CRect& cell = m_ViewRects[static_cast<size_t>(i)];
        const BOOL bToday = s == today;
        const BOOL bSelected = IsDateInSelection(date);
        int y = 0, m = 0, d = 0;
        CivilFromSerial(s, y, m, d);
        const BOOL bFirstOfMonth = d == 1;
        pManager->SetPlannerCellState(bToday, bSelected);
        OnDrawAppointmentFrame(pDC, cell, 1);
        pManager->SetPlannerMonthItemMode(FALSE);
        CRect rectCaption = cell;
        // The two weekend days share one cell, so either may be lower than a caption; the minimum
        // keeps the caption inside its own day.
        rectCaption.bottom = rectCaption.top + std::min(GetCaptionHeight(), cell.Height());
        const COLORREF clrText = OnDrawCaption(pDC, rectCaption, bToday, bSelected);
        const BOOL bBoldHere = bTodayBold && (bToday || bFirstOfMonth);
        ::SelectObject(hdc, bBoldHere ? hBold : hFont);
        const BOOL bHighlight = bToday && bSelected;
        if (!bShort) {
            OnDrawCaptionDate(pDC, rectCaption, date, clrText, DT_RIGHT, bHighlight);
            continue;
        }
        CString strText;
        FormatCaption(date, strText, m_strCaptionFormat);
        // A line break in the formatted caption separates day number from weekday. Without one,
        // the whole text is drawn once at the left.
        const int nBreak = strText.Find(L'\n');
        if (nBreak < 0) {
            OnDrawCaptionText(pDC, rectCaption, strText, clrText, DT_LEFT, bHighlight);
            continue;
        }
        // The day number left, the weekday centred; with today-bold the day
        // number keeps the bold of a 1st and the weekday does not.
        const BOOL bMark = bHighlight && !bTodayBold;
        OnDrawCaptionText(pDC, rectCaption, strText.Left(nBreak), clrText, DT_LEFT, bMark);
        // Today keeps bold for both parts. On a 1st that is not today, the number has just been
        // drawn bold and the plain font returns for the weekday.
        if (bTodayBold && bFirstOfMonth && !bToday)
            ::SelectObject(hdc, hFont);
        OnDrawCaptionText(pDC, rectCaption, strText.Mid(nBreak + 1), clrText, DT_CENTER, bMark);
    }
    ::SelectObject(hdc, hOldFont);
    pDC->SetTextColor(clrOldText);
}

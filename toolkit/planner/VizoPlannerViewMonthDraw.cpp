// The month view's painting: grid lines, day cells and their captions, the
// day-of-week strip and the week bar. The appointments are the base's.
#include "VizoPlannerViewMonth.h"

#include "VizoPlannerDates.h"

#include "SystemTime.h"
#include "VizoPlannerMonthLayout.h"
#include "VizoVisualManager.h"

#include "Font.h"
#include "Pen.h"

using namespace VizoPlannerDates;

namespace {

using MonthLayout = CVizoPlannerMonthLayout;

// Today by the local clock as a whole-day serial, so the painters can compare it with the cells'
// serials as plain integers.
long MonthTodaySerial()
{
    SYSTEMTIME st{};
    ::GetLocalTime(&st);
    return Serial(st.wYear, st.wMonth, st.wDay);
}

int MonthDayOfMonth(long s)
{
    int y = 0, m = 0, d = 0;
    CivilFromSerial(s, y, m, d);
    return d;
}

// OnDrawClient shades by the parity of this. Neighbouring months differ in parity even across the
// year's end, 12 giving 0 and 1 giving 1.
int MonthOfSerial(long s)
{
    int y = 0, m = 0, d = 0;
    CivilFromSerial(s, y, m, d);
    return m;
}

// Puts back the font and text colour a painter changed.
class CMonthDCState {
public:
    // The font handle is borrowed from the device context, not owned. A painter that creates its
    // own font has to declare it before this object: locals are destroyed in reverse order, and
    // the font must be deselected before it is deleted.
    explicit CMonthDCState(CDC* pDC)
        : m_pDC(pDC), m_hFont(static_cast<HFONT>(::GetCurrentObject(pDC->GetSafeHdc(), OBJ_FONT))),
          m_clrText(::GetTextColor(pDC->GetSafeHdc()))
    {
    }
    ~CMonthDCState()
    {
        ::SelectObject(m_pDC->GetSafeHdc(), m_hFont);
        m_pDC->SetTextColor(m_clrText);
    }
    CMonthDCState(const CMonthDCState&) = delete;
    CMonthDCState& operator=(const CMonthDCState&) = delete;

private:
    CDC* m_pDC;
    HFONT m_hFont;
    COLORREF m_clrText;
};

} // namespace

// Paints back to front: week bar, day cells, day-of-week strip, appointments, then the up and down
// icons. The cells fill their background, so appointments drawn before them would be covered.
void CVizoPlannerViewMonth::OnPaint(CDC* pDC, const CRect& rectClient)
{
    if (pDC == nullptr)
        return;
    // Captions are written over the cells the look filled.
    const int nOldBkMode = pDC->SetBkMode(TRANSPARENT);
    if (m_nWeekBarWidth != 0) {
        CRect rectBar = rectClient;
        rectBar.right = rectBar.left + m_nWeekBarWidth;
        OnDrawWeekBar(pDC, rectBar);
    }
    OnDrawClient(pDC, m_rectApps);
    if (m_nHeaderHeight != 0)
        OnDrawDayOfWeekCaptions(pDC, CRect(m_rectApps.left, rectClient.top, rectClient.right,
                                           rectClient.top + m_nHeaderHeight));
    OnDrawAppointments(pDC, CRect(), COleDateTime(0.0));
    OnDrawUpDownIcons(pDC);
    pDC->SetBkMode(nOldBkMode);
    UpdateToolTipInfo();
}

// Expects m_ViewRects to hold one rectangle per day in date order for the present duration. With a
// different count, or less than a week, it paints nothing, because the loops index the first seven
// cells directly and derive dates from positions.
void CVizoPlannerViewMonth::OnDrawClient(CDC* pDC, const CRect& rect)
{
    CVizoVisualManager* pManager = CVizoVisualManager::GetActive();
    const int nDays = static_cast<int>(m_ViewRects.size());
    if (pDC == nullptr || pManager == nullptr || nDays < 7 || nDays != GetViewDuration())
        return;
    CMonthDCState state(pDC);
    const DWORD dwFlags = GetDrawFlags();
    const long first = SerialOf(m_DateStart);

    // 1. Grid lines.
    CPen pen(PS_SOLID, 0, pManager->GetPlannerDayLineColor(this));
    CPen* pOldPen = pDC->SelectObject(&pen);
    // Starts one pixel off the line of a cell that begins at rect.left, so the duplicate test
    // cannot swallow that line. If the weekend's two cells both start at 501, the first draws at
    // 500 and the second is skipped.
    int xLast = rect.left - 2;
    for (int i = 0; i < 7; i++) {
        const int x = m_ViewRects[static_cast<size_t>(i)].left - 1;
        // The first column's line belongs to the week bar; the weekend
        // column's two cells share one.
        if (x == xLast || (i == 0 && m_nWeekBarWidth == 0))
            continue;
        xLast = x;
        pDC->MoveTo(x, rect.top);
        pDC->LineTo(x, rect.bottom);
    }
    for (int i = 6; i < nDays; i += 7) {
        const int y = m_ViewRects[static_cast<size_t>(i)].bottom;
        pDC->MoveTo(rect.left, y);
        pDC->LineTo(rect.right, y);
    }
    // Saturday lies above Sunday in the shared column, so a line under Saturday parts the two.
    if (m_bCompressWeekend)
        for (int i = 0; i < nDays; i++)
            if (MondayBased(first + i) == 6) {
                const CRect& sat = m_ViewRects[static_cast<size_t>(i)];
                pDC->MoveTo(sat.left, sat.bottom);
                pDC->LineTo(sat.right, sat.bottom);
            }
    // The pen is a local and is deleted on return, so it must not stay selected in the device
    // context.
    pDC->SelectObject(pOldPen);

    // 2. Day cells and their captions.
    const BOOL bBold = (dwFlags & VIZO_PLANNER_DRAWFLAG_CAPTION_BOLD) != 0;
    const BOOL bBig = (dwFlags & VIZO_PLANNER_DRAWFLAG_CAPTION_BIG) != 0;
    const BOOL bShort = (dwFlags & VIZO_PLANNER_DRAWFLAG_CAPTION_SHORT) != 0;
    const BOOL bTodayBold = !bBold && (dwFlags & VIZO_PLANNER_DRAWFLAG_CAPTION_TODAY_BOLD) != 0;
    const BOOL bDayFirst = IsDayMonthOrder();
    const long today = MonthTodaySerial();
    const HFONT hFont = GetFont(bBold, bBig);
    const HFONT hBold = GetFont(TRUE, bBig);
    ::SelectObject(pDC->GetSafeHdc(), hFont);
    // Measures with the font selected at the time of the call, which is why the loop selects the
    // bold font before it asks for the caption text.
    const CVizoPlannerMonthLayout::Measure measure = [pDC](const CString& s) { return pDC->GetTextExtent(s).cx; };
    for (int i = 0; i < nDays; i++) {
        const long s = first + i;
        const COleDateTime date = FromSerial(s);
        const CRect& cell = m_ViewRects[static_cast<size_t>(i)];
        const BOOL bToday = s == today;
        const BOOL bSelected = IsDateInSelection(date);
        // The state goes to the visual manager and not to the frame painter as an argument, so it
        // has to be set before the cell's frame is drawn.
        pManager->SetPlannerCellState(bToday, bSelected);
        OnDrawAppointmentFrame(pDC, cell, MonthOfSerial(s) % 2);
        CRect rectCaption = cell;
        // With a caption height of 18, an ordinary caption ends at top + 19 and today's at top +
        // 18.
        rectCaption.bottom = rectCaption.top + GetCaptionHeight() + 1 - (bToday ? 1 : 0);
        pManager->SetPlannerMonthItemMode(FALSE);
        const COLORREF clrText = OnDrawCaption(pDC, rectCaption, bToday, bSelected);
        const BOOL bBoldHere = bTodayBold && (bToday || MonthDayOfMonth(s) == 1);
        if (bBoldHere)
            ::SelectObject(pDC->GetSafeHdc(), hBold);
        const CString strText = MonthLayout::DayCaptionText(date, i == 0, bShort, bDayFirst, rectCaption.Width() - 4,
                                                       measure, LOCALE_USER_DEFAULT);
        OnDrawCaptionText(pDC, rectCaption, strText, clrText, bShort ? DT_LEFT : DT_RIGHT, bToday && bSelected);
        if (bBoldHere)
            ::SelectObject(pDC->GetSafeHdc(), hFont);
    }
}

// Fills the strip and draws a two-pixel separator at the end of each column. With rect.left 0 and
// dxColumn 100 they start at x = 99, 200 and 301, matching columns that begin at 0, 101 and 202.
// The result is the limit before which a separator has to start.
int CVizoPlannerViewMonth::OnDrawHeader(CDC* pDC, const CRect& rect, int dxColumn)
{
    CVizoVisualManager* pManager = CVizoVisualManager::GetActive();
    if (pDC == nullptr || pManager == nullptr)
        return rect.right - 4;
    pManager->OnFillPlannerHeader(pDC, this, rect);
    // A column narrower than a pixel would never reach the right edge.
    if (dxColumn >= 0)
        for (int x = rect.left + dxColumn - 1; x < rect.right - 4; x += dxColumn + 1)
            pManager->OnDrawPlannerHeaderCell(pDC, this, CRect(x, rect.top + 2, x + 2, rect.bottom - 2));
    return rect.right - 4;
}

// The columns take their width from the first day cell plus one pixel for the line, so the cells
// must be laid out before this runs.
void CVizoPlannerViewMonth::OnDrawDayOfWeekCaptions(CDC* pDC, const CRect& rect)
{
    CVizoVisualManager* pManager = CVizoVisualManager::GetActive();
    if (pDC == nullptr || pManager == nullptr || m_ViewRects.empty())
        return;
    CMonthDCState state(pDC);
    const DWORD dwFlags = GetDrawFlags();
    const int columns = m_bCompressWeekend ? 6 : 7;
    const int cw = m_ViewRects[0].Width();
    OnDrawHeader(pDC, rect, cw);

    const BOOL bBold = (dwFlags & VIZO_PLANNER_DRAWFLAG_HEADER_BOLD) != 0;
    const BOOL bBig = (dwFlags & VIZO_PLANNER_DRAWFLAG_HEADER_BIG) != 0;
    const BOOL bTodayBold = !bBold && (dwFlags & VIZO_PLANNER_DRAWFLAG_HEADER_TODAY_BOLD) != 0;
    const long today = MonthTodaySerial();
    // Without this test the weekday of today would be marked even in a grid that does not hold
    // today.
    const BOOL bTodayShown = today >= SerialOf(m_DateStart) && today <= SerialOf(m_DateEnd);
    const int wdToday = MondayBased(today);
    // The manager counts the first day from 0 and GetWeekStartDate from 1, hence the + 1.
    long s = SerialOf(GetWeekStartDate(m_Date, CVizoPlannerManagerCtrl::GetFirstDayOfWeek() + 1));
    for (int col = 0; col < columns; col++) {
        const CRect r(rect.left + col * (cw + 1), rect.top, rect.left + col * (cw + 1) + cw, rect.bottom);
        CString strText;
        BOOL bToday = FALSE;
        // Saturday takes Sunday along and moves s on by two, so six columns cover seven days. From
        // a Monday start, five single steps lead to the sixth column, which shows both short
        // names.
        if (m_bCompressWeekend && MondayBased(s) == 6) {
            strText = FormatDate(FromSerial(s), L"ddd", LOCALE_USER_DEFAULT) + L"/" +
                      FormatDate(FromSerial(s + 1), L"ddd", LOCALE_USER_DEFAULT);
            bToday = bTodayShown && wdToday >= 6;
            s += 2;
        } else {
            strText = FormatDate(FromSerial(s), m_strCaptionFormat, LOCALE_USER_DEFAULT);
            bToday = bTodayShown && wdToday == MondayBased(s);
            s++;
        }
        if (dwFlags & VIZO_PLANNER_DRAWFLAG_HEADER_UPPERCASE)
            strText.MakeUpper();
        ::SelectObject(pDC->GetSafeHdc(), GetFont(bBold || (bTodayBold && bToday), bBig));
        pManager->SetPlannerMonthItemMode(TRUE);
        const COLORREF clrText = OnDrawCaption(pDC, r, bToday, FALSE);
        OnDrawCaptionText(pDC, r, strText, clrText, DT_CENTER, FALSE);
    }
    pManager->SetPlannerMonthItemMode(FALSE);
}

// Draws one turned caption per week: style 1 gives a date range, style 2 the week number, other
// styles the text from GetWeekBarCaptionText. Box i of m_arWeekBarRects stands for days i * 7 to i
// * 7 + 6 of the grid.
void CVizoPlannerViewMonth::OnDrawWeekBar(CDC* pDC, const CRect& rect)
{
    CVizoVisualManager* pManager = CVizoVisualManager::GetActive();
    if (pDC == nullptr || pManager == nullptr || rect.IsRectEmpty())
        return;
    CFont fontUp; // outlives the state that selects the old font back
    CMonthDCState state(pDC);
    pManager->SetPlannerMonthItemMode(FALSE);
    pManager->OnFillPlannerWeekBar(pDC, this, rect);
    const COLORREF clrFrame = pManager->GetPlannerDayLineColor(this);
    const int nStyle = MonthLayout::EffectiveWeekBarStyle(m_nWeekBarStyle, pManager->GetPlannerMonthCaptionStyle());

    BOOL bNumeric = FALSE;
    if (nStyle == 1 && !m_arWeekBarRects.empty()) {
        ::SelectObject(pDC->GetSafeHdc(), GetFont(FALSE, FALSE));
        // Turned text runs along the height of its box, so the width of a sample range is held
        // against that height. The first box decides for the whole bar, which keeps the weeks in
        // one notation.
        bNumeric = MonthLayout::IsWeekRangeNumeric(pDC->GetTextExtent(CString(L"AAA 00 - AAA 00")).cx,
                                              m_arWeekBarRects[0].Height());
    }
    const int nFirstDay = CVizoPlannerManagerCtrl::GetFirstDayOfWeek();
    // A shared weekend column needs Saturday and Sunday next to each other in the week, so a week
    // starting on Sunday (0) is numbered as one starting on Monday (1).
    const int nGridFirstDay = m_bCompressWeekend && nFirstDay == 0 ? 1 : nFirstDay;
    const BOOL bDayFirst = IsDayMonthOrder();
    const CString strSeparator = GetDateSeparator();
    // Bottom to top whatever way the toolkit's default vertical font turns.
    HFONT hVert = GetVerticalFont();
    // Escapement counts tenths of a degree, so 900 is a quarter turn to the left. A font with
    // another angle is copied and turned; if the copy cannot be created, the toolkit's font stays
    // in use.
    LOGFONTW lf{};
    if (hVert != nullptr && ::GetObjectW(hVert, sizeof(lf), &lf) == sizeof(lf) && lf.lfEscapement != 900) {
        lf.lfEscapement = lf.lfOrientation = 900;
        if (fontUp.CreateFontIndirect(&lf))
            hVert = static_cast<HFONT>(fontUp.GetSafeHandle());
    }
    ::SelectObject(pDC->GetSafeHdc(), hVert);
    const long first = SerialOf(m_DateStart);
    for (size_t i = 0; i < m_arWeekBarRects.size(); i++) {
        CRect r = m_arWeekBarRects[i];
        if (r.top >= r.bottom)
            continue;
        const COleDateTime dateFirst = FromSerial(first + static_cast<long>(i) * 7);
        const COleDateTime dateLast = FromSerial(first + static_cast<long>(i) * 7 + 6);
        pDC->SetTextColor(pManager->OnDrawPlannerCaption(pDC, this, r, FALSE, FALSE, TRUE));
        pDC->Draw3dRect(r, clrFrame, clrFrame);
        r.DeflateRect(1, 1);
        CString strText;
        if (nStyle == 1)
            strText = MonthLayout::WeekRangeText(dateFirst, dateLast, bDayFirst, bNumeric, strSeparator, LOCALE_USER_DEFAULT);
        else if (nStyle == 2)
            strText.Format(L"%d", MonthLayout::WeekNumber(dateFirst, dateLast, nGridFirstDay));
        else
            GetWeekBarCaptionText(dateFirst, dateLast, strText);
        if (strText.IsEmpty())
            continue;
        // Bottom to top: the text box turns left about its origin.
        const CSize size = pDC->GetTextExtent(strText);
        // With the text turned, its height size.cy spans the box width. In a box 100 high, text 60
        // long starts 20 above the bottom and ends 20 below the top. Text longer than the box
        // starts at the bottom and is clipped at the top.
        const int x = r.left + (r.Width() - size.cy) / 2;
        const int y = size.cx <= r.Height() ? r.bottom - (r.Height() - size.cx) / 2 : r.bottom;
        const UINT nOldAlign = ::SetTextAlign(pDC->GetSafeHdc(), TA_LEFT | TA_TOP);
        pDC->ExtTextOut(x, y, ETO_CLIPPED, &r, strText, nullptr);
        ::SetTextAlign(pDC->GetSafeHdc(), nOldAlign);
    }
}

/*
 * Prints a range of whole weeks as a grid with one cell per day, optionally with Saturday and
 * Sunday stacked in one column. SetDate fixes the range, AdjustLayout reserves the caption row and
 * week bar, AdjustRects builds the cells and AdjustAppointments puts appointments into them.
 * OnPrint then draws from these results. The link between the steps is m_ViewRects: its index is
 * the day's offset from m_DateStart, and seven entries make a week.
 */
#include "VizoPlannerPrintMonth.h"

#include "DC.h"
#include "PrintInfo.h"
#include "VizoAppointment.h"
#include "VizoPlannerDates.h"
#include "VizoPlannerManagerCtrl.h"
#include "VizoPlannerView.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNCREATE(CVizoPlannerPrintMonth, CVizoPlannerPrint)

using namespace VizoPlannerDates;

namespace {

// Rounds halves upwards, where a plain cast would cut the fraction off: 2.5 gives 3.
int MonthPrintRound(double v)
{
    return static_cast<int>(std::floor(v + 0.5));
}

// The month view shows two to six weeks; other ranges print five weeks.
constexpr int kMonthPrintMinDays = 14;
constexpr int kMonthPrintMaxDays = 42;

} // namespace

// Days count from 1 for Sunday here. With a compressed weekend a week cannot start on Sunday,
// because Saturday and Sunday have to follow each other to share a column, so it starts on Monday
// instead.
COleDateTime CVizoPlannerPrintMonth::GetWeekStartDate(const COleDateTime& date, int nFirstDayOfWeek) const
{
    if (nFirstDayOfWeek == 1 && IsCompressWeekend())
        nFirstDayOfWeek = 2;
    return CVizoPlannerView::GetWeekStart(date, nFirstDayOfWeek);
}

// A usable range that is already set wins over the date passed in, provided it spans 14 to 42
// days. Otherwise the range is the 35 days from the start of the week that holds the first of the
// month. An unusable date marks both ends invalid.
void CVizoPlannerPrintMonth::SetDate(const COleDateTime& date)
{
    if (!IsNullDate(m_DateStart) && !IsNullDate(m_DateEnd) && IsUsable(m_DateStart) && IsUsable(m_DateEnd)) {
        const long nDays = SerialOf(m_DateEnd) - SerialOf(m_DateStart) + 1;
        if (nDays >= kMonthPrintMinDays && nDays <= kMonthPrintMaxDays) {
            // Whole weeks: a cell per day.
            m_DateStart = DateOnly(m_DateStart);
            // Integer division drops an incomplete last week: 20 days become 14, so the end falls
            // 13 days after the start, within that last day.
            m_DateEnd = m_DateStart + COleDateTimeSpan(nDays / 7 * 7 - 1 + kDayLastSecond);
            return;
        }
    }
    if (!IsUsable(date)) {
        m_DateStart.SetStatus(COleDateTime::invalid);
        m_DateEnd.SetStatus(COleDateTime::invalid);
        return;
    }
    const COleDateTime first(date.GetYear(), date.GetMonth(), 1, 0, 0, 0);
    m_DateStart = GetWeekStartDate(first, CVizoPlannerManagerCtrl::GetFirstDayOfWeek() + 1);
    m_DateEnd = m_DateStart + COleDateTimeSpan(34 + kDayLastSecond);
}

void CVizoPlannerPrintMonth::GetCaptionFormatStrings(CStringArray& formats)
{
    formats.RemoveAll();
    formats.Add(L"dddd");
    formats.Add(L"ddd");
}

// Keeps a month that only fills part of an outer week out of the title. For 28 April to 1 June
// 2025, a week later than the start is 5 May and a week before the end is 25 May, so the title is
// just "May 2025". Two months are still named when the shifted ends differ.
CString CVizoPlannerPrintMonth::GetPageHeaderText() const
{
    COleDateTime a = m_DateStart, b = m_DateEnd;
    const COleDateTimeSpan week(7.0);
    if ((a + week).GetMonth() != a.GetMonth())
        a += week;
    if ((b - week).GetMonth() != b.GetMonth())
        b -= week;
    CString str = CVizoPlannerView::FormatDate(a, L"MMMM yyyy", LOCALE_USER_DEFAULT);
    if (a.GetMonth() != b.GetMonth() || a.GetYear() != b.GetYear())
        str += L" -\r" + CVizoPlannerView::FormatDate(b, L"MMMM yyyy", LOCALE_USER_DEFAULT);
    return str;
}

// Takes the strips for the weekday names and the week bar out of m_rectApps, which from then on is
// the day grid alone. OnPrint finds the strips again by stepping back outside it by the same two
// sizes, so both must stay in step.
void CVizoPlannerPrintMonth::AdjustLayout(CDC*, const CRect&)
{
    m_nHeaderHeight = m_nRowHeight;
    m_rectApps.top += m_nHeaderHeight;
    m_nWeekBarWidth = (m_dwDrawFlags & VIZO_PLANNER_DRAWFLAG_WEEK_BAR) ? m_nRowHeight : 0;
    m_rectApps.left += m_nWeekBarWidth;
}

// Appends seven cells per week in date order. It doesn't clear m_ViewRects, and AdjustAppointments
// and OnPaint do nothing unless the count equals the number of days.
void CVizoPlannerPrintMonth::AdjustRects()
{
    const int cx = m_OnePoint.cx, cy = m_OnePoint.cy;
    const int nWeeks = GetWeekCount();
    const BOOL bCompress = IsCompressWeekend();
    // W is the column pitch including the gap of one point for the grid line, while H is the row
    // height without it. For 500 units, five weeks and a point of 1, H is 99 and the rows start
    // 100 apart.
    const int W = MonthPrintRound(static_cast<double>(m_rectApps.Width()) / (bCompress ? 6 : 7));
    const int H = MonthPrintRound(static_cast<double>(m_rectApps.Height()) / nWeeks) - cy;
    int f = CVizoPlannerManagerCtrl::GetFirstDayOfWeek();
    if (bCompress && f == 0)
        f = 1;
    for (int r = 0; r < nWeeks; r++) {
        const int top = m_rectApps.top + r * (H + cy);
        // The last row ends at the edge of the grid, which absorbs what rounding the pitch left
        // over or took too much. The last column does the same.
        const int bottom = r == nWeeks - 1 ? m_rectApps.bottom : top + H;
        CRect cell(m_rectApps.left, top, m_rectApps.left + W - cx, bottom);
        int nSaturdayBottom = top;
        for (int d = 0; d < 7; d++) {
            // Shifts the weekday so that -1 is Saturday and 0 is Sunday, whichever day starts the
            // week. For a Monday start, f is 1, so d = 5 gives -1 and d = 6 gives 0.
            const int k = f - 7 + d;
            bool bMove = true;
            if (!bCompress) {
                if (d == 6)
                    cell.right = m_rectApps.right;
            } else if (k == -1) {
                if (d == 5)
                    cell.right = m_rectApps.right;
                cell.top = top;
                cell.bottom = top + H / 2;
                nSaturdayBottom = cell.bottom;
                // The cell stays in its column after Saturday, so that Sunday lands underneath it
                // in the lower half.
                bMove = false;
            } else if (k == 0) {
                cell.top = nSaturdayBottom + cy;
                cell.bottom = bottom;
            } else {
                cell.top = top;
                cell.bottom = bottom;
            }
            m_ViewRects.push_back(cell);
            if (bMove)
                cell.OffsetRect(W, 0);
        }
    }
}

// Gives each appointment a rectangle on every day it touches, in the order of m_arQueryApps, using
// rows of equal pitch below the caption. A long appointment keeps the row it had the day before
// within the same week, so that its pieces line up. Earlier print rectangles are reset first,
// since the same objects may have been laid out before.
void CVizoPlannerPrintMonth::AdjustAppointments()
{
    const int nDays = GetViewDuration();
    if (m_arQueryApps.GetSize() == 0 || static_cast<int>(m_ViewRects.size()) != nDays)
        return;
    const int cx = m_OnePoint.cx, cy = m_OnePoint.cy;
    for (INT_PTR i = 0; i < m_arQueryApps.GetSize(); i++)
        m_arQueryApps[i]->ResetPrint();
    const int P = m_nRowHeight + 2 * cy;
    for (int i = 0; i < nDays; i++) {
        const COleDateTime date = m_DateStart + COleDateTimeSpan(static_cast<double>(i));
        const COleDateTime datePrev = m_DateStart + COleDateTimeSpan(static_cast<double>(i - 1));
        const CRect& cell = m_ViewRects[static_cast<size_t>(i)];
        CRect area = cell;
        // The first row of the cell is left to the day caption.
        area.top += P;
        area.DeflateRect(cx, 0);
        // Cells with the same top lie in the same week. In a compressed weekend Saturday has
        // Friday's top but not its bottom, and Sunday has a different top from Saturday, so
        // nothing continues into Sunday at the old height.
        const bool bSameRow = i == 0 || cell.top == m_ViewRects[static_cast<size_t>(i - 1)].top;
        const bool bSameBottom = i == 0 || cell.bottom == m_ViewRects[static_cast<size_t>(i - 1)].bottom;
        // Used rows, and the lowest that may still be free.
        std::vector<bool> used;
        size_t nFree = 0;
        for (INT_PTR n = 0; n < m_arQueryApps.GetSize(); n++) {
            CVizoAppointment* pApp = m_arQueryApps[n];
            if (!CVizoPlannerView::IsAppointmentInDate(*pApp, date))
                continue;
            // Rows can be taken out of order, because a continued appointment may sit in row 2
            // while rows 0 and 1 are free. The search therefore skips marked rows instead of
            // counting appointments.
            while (nFree < used.size() && used[nFree])
                nFree++;
            const int top = area.top + static_cast<int>(nFree) * P;
            CRect rect(area.left, top, area.right, top + m_nRowHeight);
            const BOOL bLong = pApp->IsAllDay() || pApp->IsMultiDay();
            // The printed pieces decide, whatever the screen last laid out.
            const BOOL bHasPieces = pApp->GetDSPrint().GetCount() > 0;
            if (i > 0 && bSameRow && bLong && bHasPieces) {
                // An empty rectangle means that there is no piece on the previous day to line up
                // with.
                const CRect rectPrev = pApp->GetRectPrint(datePrev);
                if (!rectPrev.IsRectEmpty() && rectPrev.top != rect.top) {
                    rect.top = rectPrev.top;
                    rect.bottom = rectPrev.bottom;
                }
            }
            if (((bSameRow && !bSameBottom) || (!bLong && !CVizoPlannerView::IsOneDay(pApp->GetStart(), pApp->GetFinish()))) &&
                bHasPieces) {
                CRect clipped;
                clipped.IntersectRect(rect, cell);
                if (clipped.Height() < rect.Height() || clipped.bottom >= area.bottom || !bLong) {
                    CRect rectMoved = rect;
                    rectMoved.OffsetRect(0, cy);
                    pApp->SetRectPrint(rectMoved, date);
                }
            }
            pApp->SetRectPrint(rect, date);
            // Worked out from the final top, which may be the previous day's: with a pitch of 22,
            // a top 44 below the area is row 2, and the list grows to three entries.
            const int nRow = (rect.top - area.top) / P;
            if (nRow >= 0) {
                if (static_cast<size_t>(nRow) >= used.size())
                    used.resize(static_cast<size_t>(nRow) + 1, false);
                used[static_cast<size_t>(nRow)] = true;
            }
        }
        // Receives the area without the caption row, so that the caption doesn't count as room for
        // appointments.
        CheckVisibleAppointments(date, area, TRUE);
    }
}

// Draws the grid lines and then the day captions. The lines go into the one-point gaps that
// AdjustRects left between the cells. At least a week of cells is required, because the first
// seven are read to find the columns.
void CVizoPlannerPrintMonth::OnPaint(CDC* pDC)
{
    const int nDays = GetViewDuration();
    if (static_cast<int>(m_ViewRects.size()) != nDays || nDays < 7)
        return;
    const int cx = m_OnePoint.cx, cy = m_OnePoint.cy;
    const BOOL bCompress = IsCompressWeekend();
    CPen* pOldPen = pDC->SelectObject(&m_penBlack);
    size_t s = 0;
    // Saturday is the first cell whose right edge equals that of the next one, as only the two
    // stacked weekend cells share a column. Its index then holds for every week.
    if (bCompress)
        for (size_t i = 0; i + 1 < 7; i++)
            if (m_ViewRects[i].right == m_ViewRects[i + 1].right) {
                s = i;
                break;
            }
    for (size_t i = 1; i < 7; i++)
        DrawLine(pDC, m_ViewRects[i].left - cx, m_rectApps.top, m_ViewRects[i].left - cx, m_rectApps.bottom);
    for (int r = 0; r < nDays / 7; r++) {
        // The seventh cell reaches the bottom of the row in a compressed week too, being either
        // Sunday's lower half or a full-height weekday.
        const CRect& last = m_ViewRects[static_cast<size_t>(7 * r + 6)];
        DrawLine(pDC, m_rectApps.left, last.bottom, m_rectApps.right, last.bottom);
        if (bCompress) {
            const CRect& sat = m_ViewRects[static_cast<size_t>(7 * r) + s];
            DrawLine(pDC, sat.left, sat.bottom, sat.right, sat.bottom);
        }
    }
    pDC->SelectObject(pOldPen);

    CFont* pOldFont = nullptr;
    if (m_dwDrawFlags & VIZO_PLANNER_DRAWFLAG_CAPTION_BOLD)
        pOldFont = pDC->SelectObject(&m_FontBold);
    const BOOL bDayMonth = CVizoPlannerView::IsDayMonthOrder();
    for (int i = 0; i < nDays; i++) {
        const COleDateTime t = m_DateStart + COleDateTimeSpan(static_cast<double>(i));
        const CRect& c = m_ViewRects[static_cast<size_t>(i)];
        // A cell lower than a text row, such as half a weekend cell on a crowded page, gets no
        // caption.
        if (2 * cy + c.Height() < m_nRowHeight)
            continue;
        const CRect caption(c.left, c.top, c.right, c.top + m_nRowHeight + cy);
        const BOOL bOther = t.GetMonth() != m_Date.GetMonth();
        // The month is named in the first cell and on the first of each month; 1 January adds the
        // year. Other days show the number alone.
        const BOOL bNamed = i == 0 || t.GetDay() == 1;
        const BOOL bNewYear = t.GetDay() == 1 && t.GetMonth() == 1;
        CString strPicture = L"d";
        CString strText;
        if (m_dwDrawFlags & VIZO_PLANNER_DRAWFLAG_CAPTION_SHORT) {
            if (bNamed) {
                strPicture = bDayMonth ? L"d MMM" : L"MMM d";
                if (bNewYear)
                    strPicture += L" yy";
            }
            strText = CVizoPlannerView::FormatDate(t, strPicture, LOCALE_USER_DEFAULT);
            // Short captions shrink in steps until they fit with 4 units to spare: "1 Jan 25",
            // then "1 Jan", then "1". The first cell of the grid goes straight to the number
            // unless it is 1 January.
            if (caption.Width() < pDC->GetTextExtent(strText).cx + 4) {
                strPicture = L"d";
                if (bNewYear)
                    strPicture = bDayMonth ? L"d MMM" : L"MMM d";
                strText = CVizoPlannerView::FormatDate(t, strPicture, LOCALE_USER_DEFAULT);
                if (caption.Width() < pDC->GetTextExtent(strText).cx + 4)
                    strText = CVizoPlannerView::FormatDate(t, L"d", LOCALE_USER_DEFAULT);
            }
        } else {
            if (bNamed) {
                strPicture = bDayMonth ? L"d MMMM" : L"MMMM d";
                if (bNewYear)
                    strPicture += L" yyyy";
            }
            strText = CVizoPlannerView::FormatDate(t, strPicture, LOCALE_USER_DEFAULT);
            // Long captions have a single fallback, from "1 January 2025" to "1 Jan 25", and it is
            // used without measuring again.
            if (caption.Width() < pDC->GetTextExtent(strText).cx + 4) {
                strPicture = bDayMonth ? L"d MMM" : L"MMM d";
                if (bNewYear)
                    strPicture += L" yy";
                strText = CVizoPlannerView::FormatDate(t, strPicture, LOCALE_USER_DEFAULT);
            }
        }
        OnDrawCaptionText(pDC, caption, strText, FALSE, TRUE, bOther ? &m_brDarkGray : &m_brGray);
    }
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
}

void CVizoPlannerPrintMonth::OnDrawDayOfWeekCaptions(CDC* pDC, const CRect& rect)
{
    if (m_ViewRects.empty())
        return;
    const int w = m_ViewRects[0].Width();
    OnDrawHeader(pDC, rect, w);
    CRect box(rect.left, rect.top, rect.left + w, rect.bottom);
    // Only the weekday names of these dates are printed, so any week would do. It has to start
    // through GetWeekStartDate, though, or the names would not match the columns when the weekend
    // is compressed.
    COleDateTime d = GetWeekStartDate(m_Date, CVizoPlannerManagerCtrl::GetFirstDayOfWeek() + 1);
    const BOOL bCompress = IsCompressWeekend();
    const int nNames = bCompress ? 6 : 7;
    for (int n = 0; n < nNames; n++) {
        CString strName;
        // Day 7 is Saturday. The shared column is labelled with both names, like "Sat/Sun", and
        // two days are skipped, which is why six names cover the week.
        if (bCompress && d.GetDayOfWeek() == 7) {
            strName = CVizoPlannerView::FormatDate(d, L"ddd", LOCALE_USER_DEFAULT) + L"/" +
                      CVizoPlannerView::FormatDate(d + COleDateTimeSpan(1.0), L"ddd", LOCALE_USER_DEFAULT);
            d += COleDateTimeSpan(2.0);
        } else {
            strName = CVizoPlannerView::FormatDate(d, m_strCaptionFormat, LOCALE_USER_DEFAULT);
            d += COleDateTimeSpan(1.0);
        }
        OnDrawCaptionText(pDC, box, strName, TRUE, TRUE, &m_brGray);
        // Cell width plus one point is the column pitch of AdjustRects.
        box.OffsetRect(w + m_OnePoint.cx, 0);
    }
}

// Labels each week with its first and last date, in text turned to run upwards beside the row. The
// labels start from m_DateStart and advance in step with the cells, seven days and seven cells at
// a time.
void CVizoPlannerPrintMonth::OnDrawWeekBar(CDC* pDC, const CRect& rect)
{
    if (rect.IsRectEmpty() || m_ViewRects.empty())
        return;
    const int cx = m_OnePoint.cx, cy = m_OnePoint.cy;
    const int nWeeks = GetWeekCount();
    CString strMonth = L"MMM", strSeparator = L" ";
    CFont* pOldFont = pDC->SelectObject(&m_Font);
    const int nSample = pDC->GetTextExtent(L"AAA 00 - AAA 00").cx;
    // The text runs along the height of the row, so its width is compared with the cell height
    // below the caption. A sample of 100 units needs 150; with less, numeric months and the date
    // separator are used.
    if (1.5 * nSample > m_ViewRects[0].bottom - m_nRowHeight - cy - m_ViewRects[0].top) {
        strMonth = L"M";
        strSeparator = CVizoPlannerView::GetDateSeparator();
    }
    // Entries 0 and 1 are the start and end of a week within one month, and entry 2 serves both
    // ends when the month changes. Day-first order gives "5 - 11 May" and "28 Apr - 4 May",
    // month-first order "May 5 - 11".
    CString strPictures[3];
    if (CVizoPlannerView::IsDayMonthOrder()) {
        strPictures[0] = L"d";
        strPictures[1] = strPictures[2] = L"d" + strSeparator + strMonth;
    } else {
        strPictures[0] = strPictures[2] = strMonth + strSeparator + L"d";
        strPictures[1] = L"d";
    }
    const COLORREF clrOld = pDC->SetTextColor(m_clrText);
    pDC->SelectObject(&m_FontVert);
    CPen* pOldPen = pDC->SelectObject(&m_penBlack);
    COleDateTime a = m_DateStart, b = m_DateStart + COleDateTimeSpan(6.0);
    // Each week is measured by a full-height cell. When a compressed week starts on Saturday,
    // cells 0 and 1 are the two weekend halves, so cell 2 is the first that spans the row.
    size_t nCell = 0;
    if (IsCompressWeekend() && m_ViewRects.size() > 1 && m_ViewRects[0].top != m_ViewRects[1].top)
        nCell = 2;
    for (int r = 0; r < nWeeks && nCell < m_ViewRects.size(); r++) {
        const CRect& cell = m_ViewRects[nCell];
        CRect box(rect.left - cy, cell.top + m_nRowHeight + cy, rect.right, cell.bottom);
        if (box.top < box.bottom) {
            pDC->FillRect(box, &m_brGray);
            // Three sides are drawn; the right one is left to the grid outline that OnPrint adds
            // at the end.
            DrawLine(pDC, box.right, box.top, box.left, box.top);
            DrawLine(pDC, box.left, box.top, box.left, box.bottom);
            DrawLine(pDC, box.left, box.bottom, box.right, box.bottom);
            box.DeflateRect(cx, cy);
            const bool bOneMonth = a.GetMonth() == b.GetMonth();
            const CString strText =
                CVizoPlannerView::FormatDate(a, bOneMonth ? strPictures[0] : strPictures[2], LOCALE_USER_DEFAULT) +
                L" - " +
                CVizoPlannerView::FormatDate(b, bOneMonth ? strPictures[1] : strPictures[2], LOCALE_USER_DEFAULT);
            const CSize size = pDC->GetTextExtent(strText);
            // The turned font runs the text upwards from its start at the
            // bottom; the lines of the text lie to the right of that point.
            const int x = box.left + (cx + box.right - size.cy - box.left) / 2;
            // Centres the text along the bar: with a height of 200, a text of 120 and a point of
            // 2, it starts 41 above the bottom. Text that is too long starts at the bottom and is
            // clipped at the top.
            const int y = size.cx < box.Height() ? box.bottom - (cy + box.Height() - size.cx) / 2 : box.bottom;
            // The position worked out above holds only for this alignment, so it is set explicitly
            // and restored afterwards.
            const UINT nOldAlign = pDC->SetTextAlign(TA_LEFT | TA_TOP);
            pDC->ExtTextOut(x, y, ETO_CLIPPED, box, strText, static_cast<UINT>(strText.GetLength()), nullptr);
            pDC->SetTextAlign(nOldAlign);
        }
        nCell += 7;
        a += COleDateTimeSpan(7.0);
        b += COleDateTimeSpan(7.0);
    }
    pDC->SelectObject(pOldPen);
    // This is the font from before the first selection; the sample font and the turned one are
    // both replaced by it.
    pDC->SelectObject(pOldFont);
    pDC->SetTextColor(clrOld);
}

// The base class goes first, and m_rectApps and the strip sizes are read only after it. The grid
// and captions come before the appointments, which are therefore drawn over them, and the outline
// comes last.
void CVizoPlannerPrintMonth::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    if (pDC == nullptr || pDC->GetSafeHdc() == nullptr || pInfo == nullptr || !IsPrepared())
        return;
    CVizoPlannerPrint::OnPrint(pDC, pInfo);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    if (m_nWeekBarWidth != 0)
        OnDrawWeekBar(pDC, CRect(m_rectApps.left - m_nWeekBarWidth, m_rectApps.top, m_rectApps.left, m_rectApps.bottom));
    CFont* pOldFont = pDC->SelectObject(&m_Font);
    OnPaint(pDC);
    CRect rectOutline = m_rectApps;
    if (m_nHeaderHeight != 0) {
        OnDrawDayOfWeekCaptions(pDC, CRect(m_rectApps.left, m_rectApps.top - m_nHeaderHeight, m_rectApps.right,
                                           m_rectApps.top));
        // The outline takes in the weekday names but not the week bar, whose boxes draw their own
        // edges.
        rectOutline.top = m_rectApps.top - m_nHeaderHeight;
    }
    OnDrawAppointments(pDC, CRect(0, 0, 0, 0), COleDateTime(0.0));
    pDC->SelectObject(pOldFont);
    pDC->SetBkMode(nOldMode);

    rectOutline.InflateRect(m_OnePoint.cx, m_OnePoint.cy);
    CPen* pOldPen = pDC->SelectObject(&m_penBlack);
    // Rectangle also fills its inside with the current brush, which would paint over the finished
    // page, so an empty brush is selected.
    CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
    pDC->Rectangle(rectOutline);
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
}

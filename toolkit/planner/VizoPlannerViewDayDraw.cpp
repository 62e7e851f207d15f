// The day family's painting: the slot grid with working hours and the
// selection, duration strips, the all-day band, the time bar with its hour
// texts and current-time marker, the captions, the appointments (selected
// ones last) and the day painter of one appointment part.
#include "VizoPlannerViewDay.h"

#include "VizoAppointment.h"
#include "VizoAppointmentDrawStructEx.h"
#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoPlannerDates.h"
#include "VizoPlannerDayPaint.h"
#include "VizoVisualManager.h"

#include "LocaleFormat.h"
#include "SystemTime.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

using namespace VizoPlannerDates;
namespace paint = VizoPlannerDayPaint;

namespace {

// Marks a colour as not set. RGB() leaves the high byte zero, so no ordinary colour equals this
// value. Test for it before filling, because custom slot colours and appointment colours can both
// carry it.
constexpr COLORREF kDayNoColor = 0xFF000000u;

// Reads the local clock once, so date and time come from the same moment even around midnight.
// Milliseconds are dropped.
COleDateTime DayNow()
{
    SYSTEMTIME st{};
    ::GetLocalTime(&st);
    return COleDateTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
}

// Decides where an appointment is painted: TRUE sends it to the all-day band, FALSE to the slots.
// OnDrawAppointments, OnDrawAppointmentsDuration and DrawAppointment share this test; if they
// disagreed, an appointment could be skipped or painted with the wrong shape.
BOOL IsDayLong(const CVizoAppointment* pApp) { return pApp->IsAllDay() || pApp->IsMultiDay(); }

BOOL IsDayWeekend(const COleDateTime& date)
{
    const int d = date.GetDayOfWeek(); // 1 = Sunday
    return d == 1 || d == 7;
}

// LineTo leaves out the end point, so x2 and y2 are exclusive, like the right and bottom of a
// CRect. A line to C.right therefore stops on the column's last pixel.
void DayLine(CDC* pDC, int x1, int y1, int x2, int y2)
{
    pDC->MoveTo(x1, y1);
    pDC->LineTo(x2, y2);
}

// The day painter's own shadow: two strips fading from nDarkest alpha to
// none, right of and below the part, each one gradient stretched along it.
// A blurred copy of the background per part costs most of a full paint.
void DayShadow(CDC* pDC, const CRect& r, int nDepth, int nDarkest)
{
    // Both sides must exceed the depth, because the strips start nDepth in from the corner and the
    // bottom one is Width() - nDepth long.
    if (nDepth <= 0 || r.Width() <= nDepth || r.Height() <= nDepth)
        return;
    CDC dcRight, dcBottom;
    if (!dcRight.CreateCompatibleDC(pDC) || !dcBottom.CreateCompatibleDC(pDC))
        return;
    // Builds a bitmap of nDepth pixels, either one row or one column, and selects it into dc. At
    // 32 bits a row needs no padding, so px[i] walks both forms alike. The caller owns the bitmap
    // and gets the previous one through hOld; null means that strip is left out.
    auto strip = [&](CDC& dc, int cx, int cy, HBITMAP& hOld) -> HBITMAP {
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
        bi.bmiHeader.biWidth = cx;
        bi.bmiHeader.biHeight = -cy;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        bi.bmiHeader.biCompression = BI_RGB;
        void* pBits = nullptr;
        HBITMAP hBmp = ::CreateDIBSection(dc.GetSafeHdc(), &bi, DIB_RGB_COLORS, &pBits, nullptr, 0);
        if (hBmp == nullptr || pBits == nullptr)
            return nullptr;
        auto* px = static_cast<std::uint32_t*>(pBits);
        // Alpha falls in equal steps away from the part. Depth 5 and darkest 77 give 77, 61, 46,
        // 30 and 15.
        for (int i = 0; i < nDepth; i++) // premultiplied black: alpha only
            px[i] = static_cast<std::uint32_t>(nDarkest * (nDepth - i) / nDepth) << 24;
        hOld = static_cast<HBITMAP>(::SelectObject(dc.GetSafeHdc(), hBmp));
        return hBmp;
    };
    HBITMAP hOldRight = nullptr, hOldBottom = nullptr;
    HBITMAP hRight = strip(dcRight, nDepth, 1, hOldRight);
    HBITMAP hBottom = strip(dcBottom, 1, nDepth, hOldBottom);
    BLENDFUNCTION bf{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    // The right strip runs nDepth past the bottom and so takes the corner, while the bottom strip
    // stops at r.right. The two never overlap; an overlap would blend twice and show as a dark
    // square.
    if (hRight != nullptr)
        ::AlphaBlend(pDC->GetSafeHdc(), r.right, r.top + nDepth, nDepth, r.Height(), dcRight.GetSafeHdc(), 0, 0,
                     nDepth, 1, bf);
    if (hBottom != nullptr)
        ::AlphaBlend(pDC->GetSafeHdc(), r.left + nDepth, r.bottom, r.Width() - nDepth, nDepth, dcBottom.GetSafeHdc(),
                     0, 0, 1, nDepth, bf);
    // A bitmap can't be deleted while a DC holds it, so the old one goes back first. The CDC
    // destructors then delete the DCs.
    if (hRight != nullptr) {
        ::SelectObject(dcRight.GetSafeHdc(), hOldRight);
        ::DeleteObject(hRight);
    }
    if (hBottom != nullptr) {
        ::SelectObject(dcBottom.GetSafeHdc(), hOldBottom);
        ::DeleteObject(hBottom);
    }
}

} // namespace

// Paints back to front: slot grid, duration strips, band, time bar, slot appointments, icons,
// captions. The order matters, since later steps cover earlier ones and also read state that
// earlier ones leave behind.
void CVizoPlannerViewDay::OnPaint(CDC* pDC, const CRect& rectClient)
{
    if (pDC == nullptr)
        return;
    // Must come before the band and the captions: it refills m_arSelectedDays, which both read to
    // highlight whole selected days.
    OnDrawClient(pDC, m_rectApps);
    OnDrawAppointmentsDuration(pDC);
    if (m_nHeaderAllDayHeight > 0) {
        // The band sits directly on top of the slot area. The two only share an edge and do not
        // intersect, which is how OnDrawAppointments tells a band call from a slot call.
        const CRect band(m_rectApps.left, m_rectApps.top - m_nHeaderAllDayHeight, m_rectApps.right, m_rectApps.top);
        OnDrawHeaderAllDay(pDC, band);
        // Clipped within whatever the paint already clips to.
        const int nSaved = pDC->SaveDC();
        pDC->IntersectClipRect(band);
        // A default COleDateTime has the value 0, which OnDrawAppointments takes as no particular
        // day, so one call serves all columns.
        OnDrawAppointments(pDC, band, COleDateTime());
        pDC->RestoreDC(nSaved);
    }
    if (!m_rectTimeBar.IsRectEmpty()) {
        const BOOL bShow = IsCurrentTimeVisible();
        // The marker needs the time even when no layout pass started the timer.
        if (bShow && m_nCurrentTimeTimer == 0)
            StartCurrentTimeTimer(FALSE);
        OnDrawTimeBar(pDC, m_rectTimeBar, bShow);
    }
    {
        const int nSaved = pDC->SaveDC();
        // Selected appointments are drawn with grips that reach past their part. The clip keeps
        // those, and partly scrolled parts, out of the band, the captions and the time bar.
        pDC->IntersectClipRect(m_rectApps);
        OnDrawAppointments(pDC, m_rectApps, COleDateTime());
        pDC->RestoreDC(nSaved);
    }
    OnDrawUpDownIcons(pDC);
    if (m_nHeaderHeight != 0) {
        // The caption strip starts at the first column, not at the client's left edge, so the
        // corner above the time bar stays with OnDrawTimeBar.
        CRect rect = rectClient;
        rect.left = m_rectApps.left;
        rect.bottom = rectClient.top + m_nHeaderHeight;
        OnDrawCaptions(pDC, rect);
    }
    // Runs last, after the appointments have been drawn and DrawAppointment has noted which texts
    // were cut.
    UpdateToolTipInfo();
}

// Paints the slot grid column by column, then the duration strips and day lines over it. Only rows
// touching the clip box are painted, which keeps small repaints cheap. It also recomputes
// m_arSelectedDays for the later paint steps.
void CVizoPlannerViewDay::OnDrawClient(CDC* pDC, const CRect& rect)
{
    if (pDC == nullptr || m_pPlanner == nullptr || m_nRowHeight <= 0)
        return;
    CVizoVisualManager* pManager = CVizoVisualManager::GetActive();
    const DWORD F = GetDrawFlags();
    const int mps = GetMinutesPerSlot();
    const int s = 60 / mps;
    // Working hours become slot numbers counted from midnight, the same scale as k below. With
    // 30-minute slots 08:30 gives 8 * 2 + 30 / 30 = 17. A time inside a slot rounds down to that
    // slot's start.
    const int nWorkFirst = m_pPlanner->GetFirstWorkingHour(FALSE) * s + m_pPlanner->GetFirstWorkingMinute(FALSE) / mps;
    const int nWorkEnd = m_pPlanner->GetLastWorkingHour(FALSE) * s + m_pPlanner->GetLastWorkingMinute(FALSE) / mps;
    const int nFirstSlot = GetFirstVisibleSlot();
    // One extra slot covers a row that is only partly visible: 205 pixels at 20 per row give 10 +
    // 1 slots. The cap keeps k within the day.
    const int nLastSlot = std::min(24 * s, nFirstSlot + rect.Height() / m_nRowHeight + 1);

    CPen penWorkHour(PS_SOLID, 0, GetHourLineColor(TRUE, TRUE));
    CPen penWork(PS_SOLID, 0, GetHourLineColor(TRUE, FALSE));
    CPen penHour(PS_SOLID, 0, GetHourLineColor(FALSE, TRUE));
    CPen penSlot(PS_SOLID, 0, GetHourLineColor(FALSE, FALSE));
    CBrush brSelection(pManager ? pManager->GetPlannerSelectionColor(this) : VIZOGetGlobalData().m_clrHilite);
    CPen penDay(PS_SOLID, 0, pManager ? pManager->GetPlannerDayLineColor(this) : VIZOGetGlobalData().m_clrBtnShadow);
    const COLORREF clrDefaultSlot = pManager ? pManager->GetPlannerDefaultSlotColor() : kDayNoColor;

    CRect rectPaint;
    // With an empty clip box the whole area counts as dirty, so the row tests below do not skip
    // everything.
    if (pDC->GetClipBox(rectPaint) == NULLREGION || rectPaint.IsRectEmpty())
        rectPaint = rect;
    // Lays the ground for the whole area first. Slots that are neither selected, working nor
    // specially coloured get no fill of their own and show this.
    OnDrawAppointmentFrame(pDC, rect, FALSE);
    // A selection of whole days shows in the band's cells, not in the slots.
    const BOOL bSelInSlots = !paint::IsWholeDaySelection(m_SelStart, m_SelEnd);
    // Cleared and resized on each paint, so it matches the current number of columns and keeps no
    // marks from an earlier selection.
    m_arSelectedDays.assign(m_ViewRects.size(), FALSE);
    if (!bSelInSlots) {
        // The selection may run backwards from its anchor, so its ends are sorted before the days
        // are compared.
        const long nFrom = std::min(SerialOf(m_SelStart), SerialOf(m_SelEnd));
        const long nTo = std::max(SerialOf(m_SelStart), SerialOf(m_SelEnd));
        for (size_t i = 0; i < m_arSelectedDays.size(); i++) {
            const long day = SerialOf(m_DateStart) + static_cast<long>(i);
            m_arSelectedDays[i] = day >= nFrom && day <= nTo;
        }
    }
    if (pManager != nullptr)
        pManager->SetPlannerCellState(FALSE, FALSE);

    // The old pen is kept and put back at the end, because the pens made here are locals and must
    // not be selected when they are destroyed.
    CPen* pOldPen = pDC->SelectObject(&penSlot);
    const int nDays = static_cast<int>(m_ViewRects.size());
    for (int i = 0; i < nDays; i++) {
        const CRect& C = m_ViewRects[i];
        if (C.IsRectEmpty())
            continue;
        const COleDateTime D = FromSerial(SerialOf(m_DateStart) + i);
        const BOOL bWeekend = IsDayWeekend(D);
        // Slots start to the right of the duration strip and its one-pixel border line. With the
        // strip turned off they take the full column.
        const int left = (F & VIZO_PLANNER_DRAWFLAG_NO_DAY_DURATION) ? C.left : C.left + CVizoGlobalUtils::ScaleByDPI(6) + 1;
        VIZO_PLANNER_CUSTOM_COLORS colors;
        colors.pView = this;
        // Asks once for the visible stretch of the day. A non-zero answer applies to all its
        // slots; on 0 each slot is asked separately below. Ranges end on a slot's last second:
        // with 30-minute slots and nLastSlot 20 the end is 09:59:59.
        const COleDateTime dtFirst = D + COleDateTimeSpan(0, 0, nFirstSlot * mps, 0);
        const COleDateTime dtLast = D + COleDateTimeSpan(0, 0, (nLastSlot - 1) * mps + mps - 1, 59);
        const int nDayAnswer = QueryCustomColors(m_pPlanner->GetCurrentResourceID(), dtFirst, dtLast, &colors);
        for (int k = nFirstSlot; k < nLastSlot; k++) {
            const int top = C.top + (k - nFirstSlot) * m_nRowHeight;
            // Rows run downwards, so the first one below the column or the clip ends the loop,
            // while rows above the clip are only skipped.
            if (top >= C.bottom || top > rectPaint.bottom)
                break;
            if (top + m_nRowHeight < rectPaint.top)
                continue;
            // The slot stops one pixel short of the next row and the grid line takes that pixel.
            // With top 100 and a row height of 20 the fill covers 100 to 118 and the line lies at
            // 119.
            const CRect slot(left, top, C.right, top + m_nRowHeight - 1);
            const COleDateTime T = D + COleDateTimeSpan(0, 0, k * mps, 0);
            int nAnswer = nDayAnswer;
            if (nDayAnswer == 0) {
                // Starts from fresh defaults for each slot, so colours or text set for the
                // previous slot do not carry over.
                colors = VIZO_PLANNER_CUSTOM_COLORS();
                colors.pView = this;
                nAnswer = QueryCustomColors(m_pPlanner->GetCurrentResourceID(), T,
                                            T + COleDateTimeSpan(0, 0, mps - 1, 59), &colors);
            }
            const BOOL bWorking = paint::IsWorkingSlot(nAnswer, bWeekend, k, nWorkFirst, nWorkEnd);
            // The selection wins over custom colours, and those win over the default frame. Custom
            // text is drawn afterwards in each case, so it stays readable on a selected slot.
            if (bSelInSlots && IsDateInSelection(T))
                pDC->FillRect(slot, &brSelection);
            else if (bWorking) {
                if (colors.clrWorking != kDayNoColor)
                    pDC->FillSolidRect(slot, colors.clrWorking);
                else
                    OnDrawAppointmentFrame(pDC, slot, TRUE);
            } else if (colors.clrNonWorking != kDayNoColor && colors.clrNonWorking != clrDefaultSlot) {
                // A non-working colour equal to the manager's default slot colour counts as no
                // custom colour, and the ground drawn earlier stays.
                pDC->FillSolidRect(slot, colors.clrNonWorking);
            }
            if (!colors.strText.IsEmpty()) {
                CRect rectText = slot;
                rectText.DeflateRect(colors.rectMargins.left, colors.rectMargins.top, colors.rectMargins.right,
                                     colors.rectMargins.bottom);
                // Without a custom text colour this only reads the current one, so the restore
                // below is right in both cases.
                const COLORREF clrOld =
                    colors.clrText != kDayNoColor ? pDC->SetTextColor(colors.clrText) : pDC->GetTextColor();
                pDC->DrawText(colors.strText, rectText, 0x8005);
                pDC->SetTextColor(clrOld);
            }
            // The line under a slot belongs to the time at which the slot ends. With 30-minute
            // slots, slot 17 starts at 08:30 and its lower line is 09:00, so (17 + 1) % 2 == 0
            // picks the hour pen.
            const BOOL bFullHour = (k + 1) % s == 0;
            pDC->SelectObject(bWorking ? (bFullHour ? &penWorkHour : &penWork) : (bFullHour ? &penHour : &penSlot));
            DayLine(pDC, left, slot.bottom, C.right, slot.bottom);
        }
    }
    pDC->SelectObject(&penDay);
    const int nStrip = CVizoGlobalUtils::ScaleByDPI(6);
    for (int i = 0; i < nDays; i++) {
        const CRect& C = m_ViewRects[i];
        if (!(F & VIZO_PLANNER_DRAWFLAG_NO_DAY_DURATION)) {
            // Resets the strip to the window colour down the whole column.
            // OnDrawAppointmentsDuration then paints its marks on this ground, so it has to run
            // after this method.
            pDC->FillRect(CRect(C.left, C.top, C.left + nStrip, C.bottom), &VIZOGetGlobalData().m_brWindow);
            pDC->MoveTo(C.left + nStrip, C.top);
            pDC->LineTo(C.left + nStrip, C.bottom);
        }
        // The first column gets no line, as it has no neighbour on its left.
        if (i > 0)
            DayLine(pDC, C.left, C.top, C.left, C.bottom);
    }
    pDC->SelectObject(pOldPen);
}

// Marks all-day and multi-day appointments in the narrow strip at the left of each day they touch,
// so the slots show that the time is taken. Appointments living in the slots get their strip from
// DrawAppointment instead.
void CVizoPlannerViewDay::OnDrawAppointmentsDuration(CDC* pDC)
{
    const auto& query = GetQueryedAppointments();
    if (pDC == nullptr || (GetDrawFlags() & VIZO_PLANNER_DRAWFLAG_NO_DAY_DURATION) ||
        (query.GetSize() == 0 && m_arDragApps.empty()) || m_nRowHeight <= 0)
        return;
    CVizoVisualManager* pManager = CVizoVisualManager::GetActive();
    const int mps = GetMinutesPerSlot();
    const int s = 60 / mps;
    const int nSlots = GetShownHours() * s;
    const int nStrip = CVizoGlobalUtils::ScaleByDPI(6);
    // Dragged appointments count unless a move is still where it began, as IsCaptureUnchanged
    // reports. OnDrawAppointments uses the same condition, so strips and appointments agree during
    // a drag.
    const BOOL bDrag = !m_arDragApps.empty() &&
                       !(IsDragDrop() && (GetDragEffect() & DROPEFFECT_COPY) == 0 && IsCaptureUnchanged());
    const BOOL bMovedAway = bDrag && IsDragDrop() && (GetDragEffect() & DROPEFFECT_COPY) == 0;
    const long first = SerialOf(m_DateStart);
    const int nDays = static_cast<int>(m_ViewRects.size());
    auto mark = [&](CVizoAppointment* pApp, BOOL bQuery) {
        if (pApp == nullptr || !IsDayLong(pApp) || pApp->GetDurationColor() == kDayNoColor)
            return;
        // Once a move has left its place, the selected source loses its mark and only the dragged
        // one shows. In a copy both keep theirs.
        if (bQuery && bMovedAway && pApp->IsSelected())
            return;
        const COLORREF clr = pApp->GetDurationColor() != kDayNoColor || pManager == nullptr
                                 ? pApp->GetDurationColor()
                                 : pManager->GetPlannerViewBackgroundColor(this);
        for (int i = 0; i < nDays; i++) {
            const COleDateTime D = FromSerial(first + i);
            if (!IsAppointmentInDate(*pApp, D))
                continue;
            const CRect& C = m_ViewRects[i];
            // The y of the first shown hour after scrolling, which may lie above the column: 4
            // rows of 20 pixels put it 80 above C.top. The intersection with C below cuts off what
            // is scrolled away.
            const int y0 = C.top - m_nVertScrollPos * m_nRowHeight;
            CRect r(C.left + (i > 0 ? 1 : 0), y0 - 1, C.left + nStrip, y0 + nSlots * m_nRowHeight - 1);
            if (!pApp->IsAllDay()) {
                // Y0 is the first shown hour's row; minutes count from 00:00.
                const int yDay = y0 - GetFirstShownHour() * s * m_nRowHeight;
                // Only the first and last days are trimmed; days between keep the full height.
                // Example: first shown hour 8, 30-minute slots, 20-pixel rows, start 10:15. The
                // minutes give 615 * 20 / 30 = 410, less 320 for the hidden hours, so the top is
                // y0 + 89.
                if (SameDay(pApp->GetStart(), D))
                    r.top = yDay - 1 + static_cast<int>(std::lround(
                                           m_nRowHeight * (TimeOfDay(pApp->GetStart()) * 1440.0) / mps));
                if (SameDay(pApp->GetFinish(), D))
                    r.bottom = yDay - 1 + static_cast<int>(std::lround(
                                              m_nRowHeight * (TimeOfDay(pApp->GetFinish()) * 1440.0) / mps));
            } else {
                // An all-day appointment has no time to place, so it fills the visible strip
                // whatever the scroll position.
                r.top = C.top;
                r.bottom = C.bottom;
            }
            r.IntersectRect(r, C);
            if (!r.IsRectEmpty())
                pDC->FillSolidRect(r, clr);
        }
    };
    // Dragged appointments come second, so their marks cover those of the query list where they
    // meet.
    for (INT_PTR i = 0; i < query.GetSize(); i++)
        mark(query[i], TRUE);
    if (bDrag)
        for (CVizoAppointment* pApp : m_arDragApps)
            mark(pApp, FALSE);
}

// Draws the band's ground, the lines between days and one cell per day; the appointments follow in
// a separate call from OnPaint.
void CVizoPlannerViewDay::OnDrawHeaderAllDay(CDC* pDC, const CRect& rect)
{
    CVizoVisualManager* pManager = CVizoVisualManager::GetActive();
    if (pDC == nullptr || pManager == nullptr)
        return;
    pManager->OnFillPlannerAllDayArea(pDC, this, rect);
    const int nDays = static_cast<int>(m_ViewRects.size());
    if (nDays > 1) {
        CPen pen(PS_SOLID, 0, pManager->GetPlannerDayLineColor(this));
        CPen* pOld = pDC->SelectObject(&pen);
        for (int i = 1; i < nDays; i++)
            DayLine(pDC, m_ViewRects[i].left, rect.top, m_ViewRects[i].left, rect.bottom - 1);
        pDC->SelectObject(pOld);
    }
    const long today = SerialOf(DayNow());
    for (int i = 0; i < nDays; i++) {
        const CRect cell(m_ViewRects[i].left, rect.top, m_ViewRects[i].right, rect.bottom);
        // The size is checked because OnDrawClient fills the array and may have returned early,
        // leaving it shorter than the column list.
        const BOOL bSelected = i < static_cast<int>(m_arSelectedDays.size()) && m_arSelectedDays[i];
        pManager->OnDrawPlannerAllDayCell(pDC, this, cell, SerialOf(m_DateStart) + i == today, bSelected);
    }
}

// Draws the appointments of one area in two passes, unselected ones at once and selected ones
// afterwards. A date of 0 means all shown days. The result tells where unselected slot
// appointments are out of sight: bit 1 above, bit 2 below, 3 for both.
BYTE CVizoPlannerViewDay::OnDrawAppointments(CDC* pDC, const CRect& rect, const COleDateTime& date)
{
    const auto& query = GetQueryedAppointments();
    if (pDC == nullptr || (query.GetSize() == 0 && m_arDragApps.empty()))
        return 0;
    CRect inter;
    // The rectangle itself picks the kind: one that meets the slot area draws timed appointments,
    // any other draws the day-long ones.
    const BOOL bSlots = inter.IntersectRect(rect, m_rectApps);
    const BOOL bZero = static_cast<DATE>(date) == 0;
    const BOOL bDrag = !m_arDragApps.empty() &&
                       !(IsDragDrop() && (GetDragEffect() & DROPEFFECT_COPY) == 0 && IsCaptureUnchanged());
    const BOOL bCopyShown = bDrag && IsDragDrop();
    BYTE nHidden = 0;
    std::vector<CVizoAppointment*> selected;
    auto visible = [&](CVizoAppointment* pApp) {
        return bZero ? !pApp->GetVisibleRect(TRUE).IsRectEmpty() : pApp->IsVisibleDraw(date);
    };
    auto pass = [&](CVizoAppointment* pApp, BOOL bQuery) {
        if (pApp == nullptr || IsDayLong(pApp) == bSlots)
            return;
        if (!bZero && !IsAppointmentInDate(*pApp, date))
            return;
        // Selected appointments wait for the second pass. The exception is the source of a drag
        // whose dragged counterpart is on show: it is treated as an ordinary appointment, so only
        // the dragged one looks selected.
        if (pApp->IsSelected() && !(bQuery && bCopyShown)) {
            selected.push_back(pApp);
            return;
        }
        if (visible(pApp)) {
            if (pApp->IsSelected()) {
                // Its dragged copy is shown: the source is drawn plain.
                if ((GetDragEffect() & DROPEFFECT_COPY) == 0 && !IsCaptureUnchanged())
                    return;
                // The flag is cleared only for the length of this OnDraw call and must be set
                // again at once, because it is the appointment's real selection state.
                pApp->SetSelected(FALSE);
                pApp->OnDraw(pDC, this, date);
                pApp->SetSelected(TRUE);
            } else {
                pApp->OnDraw(pDC, this, date);
            }
        } else if (bSlots) {
            const CRect r = pApp->GetRectDraw(date);
            // A part ending at or above the area's top counts as above, any other hidden one as
            // below. With the top at 100, a bottom of 90 sets bit 1.
            nHidden |= (rect.IsRectEmpty() || r.bottom <= rect.top) ? 1 : 2;
        }
    };
    for (INT_PTR i = 0; i < query.GetSize(); i++)
        pass(query[i], TRUE);
    if (bDrag)
        for (CVizoAppointment* pApp : m_arDragApps)
            pass(pApp, FALSE);
    // Selected ones lie above the rest; the grips reach past the part.
    const int nGrip = CVizoGlobalUtils::ScaleByDPI(6) - 1;
    // Walks backwards, so the first selected appointment is painted last and ends up on top.
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        CVizoAppointment* pApp = *it;
        if (!bSlots) {
            // Band parts have no grips outside their rectangle, so plain visibility is enough
            // here.
            if (visible(pApp))
                pApp->OnDraw(pDC, this, date);
            continue;
        }
        // A selected slot part just outside the area can still show a grip inside it. Its
        // rectangle is therefore grown up and down before the test; when nothing of it is visible,
        // the layout rectangle stands in.
        CRect r = pApp->GetVisibleRect(TRUE);
        if (r.IsRectEmpty())
            r = pApp->GetRectDraw(date);
        r.InflateRect(0, nGrip);
        CRect meet;
        if (meet.IntersectRect(r, rect) || visible(pApp))
            pApp->OnDraw(pDC, this, date);
    }
    return nHidden;
}

void CVizoPlannerViewDay::OnDrawUpDownIcons(CDC* pDC)
{
    if (pDC == nullptr || m_pPlanner == nullptr || (GetDrawFlags() & VIZO_PLANNER_DRAWFLAG_NO_UPDOWN_ICONS))
        return;
    const CSize size = m_pPlanner->GetImageSize();
    // The band's icons appear only when the band is at least as tall as the image, so they do not
    // spill into the slots or captions.
    if (size.cx > 0 && m_nHeaderAllDayHeight >= size.cy) {
        auto drawAll = [&](const std::vector<CRect>& rects, int nImage) {
            if (rects.empty())
                return;
            // One icon handle serves all rectangles of a direction and is destroyed here after the
            // last one. Image 0 is up, image 1 is down.
            HICON hIcon = m_pPlanner->GetImageIcon(nImage);
            if (hIcon == nullptr)
                return;
            for (const CRect& r : rects)
                ::DrawIconEx(pDC->GetSafeHdc(), r.left, r.top, hIcon, size.cx, size.cy, 0, nullptr, DI_NORMAL);
            ::DestroyIcon(hIcon);
        };
        drawAll(m_HeaderUpRects, 0);
        drawAll(m_HeaderDownRects, 1);
    }
    // The base call does not depend on the band's height test, so it also runs when the band is
    // too low for icons.
    CVizoPlannerView::OnDrawUpDownIcons(pDC);
}

void CVizoPlannerViewDay::OnDrawTimeLine(CDC* pDC, const CRect& rect)
{
    if (CVizoVisualManager* pManager = CVizoVisualManager::GetActive())
        pManager->OnDrawPlannerTimeBarLine(pDC, this, rect);
}

// Paints the whole left bar, including the corner beside captions and band. The marker goes first
// so that the hour texts stay readable over it. Hours are then drawn from the scrolled position,
// and the corner is filled last to hide what scrolled under it.
void CVizoPlannerViewDay::OnDrawTimeBar(CDC* pDC, const CRect& rect, BOOL bShowCurrentTime)
{
    CVizoVisualManager* pManager = CVizoVisualManager::GetActive();
    if (pDC == nullptr || pManager == nullptr || m_nRowHeight <= 0)
        return;
    const DWORD F = GetDrawFlags();
    const BOOL bBigHours = (F & VIZO_PLANNER_DRAWFLAG_TIME_BAR_BIG_HOURS) != 0;
    const BOOL bAcross = (F & VIZO_PLANNER_DRAWFLAG_TIME_LINE_ACROSS) != 0;
    const BOOL b24 = Is24HourFormat();
    CString strAM, strPM;
    // In 24-hour format both designators stay empty, which GetHourLabel receives together with
    // b24.
    if (!b24) {
        strAM = GetAMPMDesignator(TRUE);
        strAM.MakeLower();
        strPM = GetAMPMDesignator(FALSE);
        strPM.MakeLower();
    }
    const CString strSeparator = GetTimeSeparator();
    const int s = 60 / GetMinutesPerSlot();

    COLORREF clrLine = 0;
    // One call fills the bar, returns the text colour and sets clrLine, so it has to precede the
    // pen made from that colour.
    const COLORREF clrText = pManager->OnFillPlannerTimeBar(pDC, this, rect, clrLine);
    const COLORREF clrOldText = pDC->SetTextColor(clrText);
    CPen pen(PS_SOLID, 0, clrLine);
    CPen* pOldPen = pDC->SelectObject(&pen);
    const HFONT hOldFont = SelectFont(pDC, FALSE, FALSE);
    // The hours in a font of twice the height, or the big font's face.
    LOGFONTW lf{};
    ::GetObjectW(bBigHours ? GetFont(FALSE, TRUE) : GetFont(FALSE, FALSE), sizeof(lf), &lf);
    // Doubling works for either sign of lfHeight, whether it states a cell or a character height.
    // The big font is already large and keeps its size.
    if (!bBigHours)
        lf.lfHeight *= 2;
    CFont fontHour;
    fontHour.CreateFontIndirect(&lf);

    const int yTop = rect.top + m_nHeaderHeight + m_nHeaderAllDayHeight;
    // One pixel above the row, so the bar's lines meet the grid lines of the slots. With 20-pixel
    // rows both fall 19 pixels below the top of the first row.
    const int y0 = yTop - m_nVertScrollPos * m_nRowHeight - 1;

    // The marker.
    CRect rectMarker;
    if (bShowCurrentTime) {
        const int y = paint::GetCurrentTimeY(y0, m_dtCurrentTime, GetFirstShownHour(), s, m_nRowHeight);
        // The marker's lower edge is the current time; it reaches half a row up, or a quarter of a
        // row when a row is a whole hour.
        rectMarker.SetRect(rect.left + 5, y - (s < 2 ? m_nRowHeight / 4 : m_nRowHeight / 2), rect.right, y);
        if (bAcross)
            rectMarker.right = m_rectApps.right;
        // With the line running across, a time scrolled above yTop is dropped, as the line would
        // cross captions and band. Without it, the corner fill further down covers the overlap. An
        // emptied rectangle also stops the second drawing near the end.
        if (y >= (bAcross ? yTop : rect.top) && rectMarker.top < rect.bottom)
            OnDrawTimeLine(pDC, rectMarker);
        else
            rectMarker.SetRectEmpty();
    }

    const int m = CVizoGlobalUtils::ScaleByDPI(5);
    // Width reserved for the minutes, with a lower limit so that a narrow font does not squeeze
    // the column.
    const int mw = std::max(pDC->GetTextExtent(CString(L"000")).cx, CVizoGlobalUtils::ScaleByDPI(18));
    const int right = rect.right - m;
    int t = y0;
    BOOL bFirstLabel = TRUE;
    // The step of t sits in the loop header, so hours skipped by continue still move the position
    // on.
    for (int h = GetFirstShownHour(); h <= GetLastShownHour(); h++, t += s * m_nRowHeight) {
        const CRect rectHour(rect.left + m, t, right, t + s * m_nRowHeight);
        if (rectHour.bottom < yTop)
            continue;
        // Small ticks appear only with more than two slots an hour. Ten-minute slots give s = 6
        // and so 5 ticks, the full hour having its own longer line.
        if (s > 2 && !bBigHours)
            for (int k = 1; k < s; k++) {
                const int y = t + k * m_nRowHeight;
                if (y >= yTop)
                    DayLine(pDC, right - mw, y, right, y);
            }
        DayLine(pDC, rectHour.left, rectHour.bottom, bBigHours ? right + m : right, rectHour.bottom);
        if (rectHour.top < yTop && rectHour.bottom < yTop)
            continue;
        const paint::HourLabel label =
            paint::GetHourLabel(h, s, bBigHours, b24, strSeparator, strAM, strPM, bFirstLabel);
        // Cleared only after a label has been made, so the flag goes to the first hour actually in
        // sight and not to the first hour of the day.
        bFirstLabel = FALSE;
        if (label.bSingle) {
            // One row per hour: the whole text in the regular font.
            CRect r = rectHour;
            pDC->DrawText(label.strHour, r, DT_SINGLELINE | DT_RIGHT | DT_VCENTER);
            continue;
        }
        // The minutes share the first slot's row with the hour, which ends mw pixels further left.
        // With right at 60 and mw at 24 the hour text ends at 36.
        const CRect rectRow(rectHour.left, rectHour.top, rectHour.right, rectHour.top + m_nRowHeight);
        if (!label.strMinutes.IsEmpty()) {
            CRect r(right - mw, rectRow.top, right, rectRow.bottom);
            pDC->DrawText(label.strMinutes, r, DT_SINGLELINE | DT_CENTER);
        }
        CFont* pOld = pDC->SelectObject(&fontHour);
        CRect r(rectHour.left, rectRow.top, right - mw, s == 1 ? rectHour.bottom : rectHour.bottom);
        pDC->DrawText(label.strHour, r, s == 1 ? 38u : 34u);
        // fontHour is a local, so it must leave the DC before it is destroyed.
        pDC->SelectObject(pOld);
    }

    // Beside the captions and the band the bar is filled again.
    if (yTop > rect.top) {
        // Has to follow the labels: an hour partly scrolled past yTop has drawn into the corner,
        // and this fill covers it.
        COLORREF clrIgnored = 0;
        pManager->OnFillPlannerTimeBar(pDC, this, CRect(rect.left, rect.top, rect.right, yTop), clrIgnored);
        const int shift = bBigHours ? m : 0;
        DayLine(pDC, rect.left + shift, yTop - 1, right + shift, yTop - 1);
    }
    DayLine(pDC, rect.right - 1, rect.top, rect.right - 1, rect.bottom);
    // Repeats the marker from the bar's right edge across the columns, because the edge line just
    // drawn cut through it. OnPaint draws the slot appointments later, so they cover the line.
    if (bAcross && !rectMarker.IsRectEmpty())
        OnDrawTimeLine(pDC, CRect(rect.right - 1, rectMarker.top, m_rectApps.right, rectMarker.bottom));

    if (hOldFont != nullptr)
        ::SelectObject(pDC->GetSafeHdc(), hOldFont);
    pDC->SelectObject(pOldPen);
    pDC->SetTextColor(clrOldText);
}

// Draws one caption per column. A line break in the formatted text splits it in two; the flags
// then choose between two rows and a single row with one text at the left and one in the centre.
// Fonts are nested as strip, cell and text, and each level restores the one before it.
void CVizoPlannerViewDay::OnDrawCaptions(CDC* pDC, const CRect& rectHeader)
{
    if (pDC == nullptr)
        return;
    const int nDays = static_cast<int>(m_ViewRects.size());
    OnDrawHeader(pDC, rectHeader, nDays > 0 ? m_ViewRects[0].Width() : 0);
    CVizoVisualManager* pManager = CVizoVisualManager::GetActive();
    const DWORD F = GetDrawFlags();
    const BOOL bBold = (F & VIZO_PLANNER_DRAWFLAG_CAPTION_BOLD) != 0;
    const BOOL bBig = (F & VIZO_PLANNER_DRAWFLAG_CAPTION_BIG) != 0;
    const BOOL bTodayBold = !bBold && (F & VIZO_PLANNER_DRAWFLAG_CAPTION_TODAY_BOLD);
    const BOOL bFlat = pManager != nullptr && pManager->IsPlannerFlatStyle();
    const HFONT hStripFont = SelectFont(pDC, bBold, bBig);
    const long today = SerialOf(DayNow());
    for (int i = 0; i < nDays; i++) {
        const COleDateTime D = FromSerial(SerialOf(m_DateStart) + i);
        const CRect cell(m_ViewRects[i].left, rectHeader.top, m_ViewRects[i].right, rectHeader.bottom);
        const BOOL bToday = SerialOf(D) == today;
        // Same size check as in the band: the marks come from the last OnDrawClient and may be
        // fewer than the columns.
        const BOOL bSelected = i < static_cast<int>(m_arSelectedDays.size()) && m_arSelectedDays[i];
        const BOOL bFirstOfMonth = D.GetDay() == 1;
        CString strText;
        FormatCaption(D, strText, m_strCaptionFormat);
        const int nBreak = strText.Find(L'\n');
        HFONT hCellFont = nullptr;
        // Today and the first of a month are both set in bold. The previous font is kept, so the
        // next cell starts again from the strip's font.
        if (bTodayBold && (bToday || bFirstOfMonth))
            hCellFont = SelectFont(pDC, TRUE, bBig);
        if (nBreak < 0) {
            const COLORREF clr = OnDrawCaption(pDC, cell, bToday, bSelected);
            OnDrawCaptionText(pDC, cell, strText, clr, DT_LEFT);
        } else if (F & VIZO_PLANNER_DRAWFLAG_HEADER_TWO_ROWS) {
            // The first piece goes to the lower row and the second to the upper one. A text of 14,
            // a line break and Tuesday shows Tuesday above 14.
            const CString strNumber = strText.Left(nBreak);
            const CString strName = strText.Mid(nBreak + 1);
            const int split = cell.top + paint::GetCaptionUpperHeight(cell.Height(), F);
            const CRect upper(cell.left, cell.top, cell.right, split);
            const CRect lower(cell.left, split, cell.right, cell.bottom);
            COLORREF clrUpper, clrLower;
            // In the flat style the rows are painted separately and may get different text
            // colours. Otherwise one call paints the whole cell and both rows share its colour.
            if (bFlat && pManager != nullptr) {
                pManager->SetPlannerMonthItemMode(TRUE);
                clrUpper = OnDrawCaption(pDC, upper, bToday, bSelected);
                pManager->SetPlannerMonthItemMode(FALSE);
                clrLower = OnDrawCaption(pDC, lower, bToday, bSelected);
            } else {
                if (pManager != nullptr)
                    pManager->SetPlannerMonthItemMode(TRUE);
                clrUpper = clrLower = OnDrawCaption(pDC, cell, bToday, bSelected);
            }
            // The mode is state kept in the shared manager, so it is switched off before anything
            // else is drawn with it.
            if (pManager != nullptr)
                pManager->SetPlannerMonthItemMode(FALSE);
            const BOOL bNameBold = (F & VIZO_PLANNER_DRAWFLAG_HEADER_BOLD) ||
                                   ((F & VIZO_PLANNER_DRAWFLAG_HEADER_TODAY_BOLD) && bToday);
            HFONT hOld = SelectFont(pDC, bNameBold, (F & VIZO_PLANNER_DRAWFLAG_HEADER_BIG) != 0);
            OnDrawCaptionText(pDC, upper, strName, clrUpper, DT_LEFT);
            const BOOL bNumberBold = bBold || ((F & VIZO_PLANNER_DRAWFLAG_CAPTION_TODAY_BOLD) && (bToday || bFirstOfMonth));
            // The returned font is ignored on purpose: hOld already holds the one from before both
            // rows, and that is the one to restore.
            SelectFont(pDC, bNumberBold, bBig);
            OnDrawCaptionText(pDC, lower, strNumber, clrLower, DT_LEFT);
            if (hOld != nullptr)
                ::SelectObject(pDC->GetSafeHdc(), hOld);
            CPen pen(PS_SOLID, 0, pManager ? pManager->GetPlannerDayLineColor(this) : 0);
            CPen* pOldPen = pDC->SelectObject(&pen);
            DayLine(pDC, cell.left + 2, split, cell.right - 2, split);
            pDC->SelectObject(pOldPen);
        } else {
            const COLORREF clr = OnDrawCaption(pDC, cell, bToday, bSelected);
            OnDrawCaptionText(pDC, cell, strText.Left(nBreak), clr, DT_LEFT);
            HFONT hOld = nullptr;
            // On the first of a month only the left text stays bold and the centred one returns to
            // regular; today keeps both bold.
            if (bTodayBold && bFirstOfMonth && !bToday)
                hOld = SelectFont(pDC, FALSE, bBig);
            OnDrawCaptionText(pDC, cell, strText.Mid(nBreak + 1), clr, DT_CENTER);
            if (hOld != nullptr)
                ::SelectObject(pDC->GetSafeHdc(), hOld);
        }
        if (hCellFont != nullptr)
            ::SelectObject(pDC->GetSafeHdc(), hCellFont);
    }
    if (hStripFont != nullptr)
        ::SelectObject(pDC->GetSafeHdc(), hStripFont);
}

// ---- one part of one appointment

void CVizoPlannerViewDay::DrawAppointment(CDC* pDC, CVizoAppointment* pApp, CVizoAppointmentDrawStruct* pDS)
{
    if (pDC == nullptr || pApp == nullptr || pDS == nullptr)
        return;
    // Callers may pass the plain structure. The part is then painted as usual, but the early exit
    // is never taken and no edit or tooltip data is stored.
    auto* pDSEx = dynamic_cast<CVizoAppointmentDrawStructEx*>(pDS);
    CVizoVisualManager* pManager = CVizoVisualManager::GetActive();
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const DWORD F = GetDrawFlags();
    const BOOL bBand = IsDayLong(pApp);
    {
        // A part wholly outside what is being painted (its shadow and grips
        // included) keeps the rectangles the last paint gave it.
        CRect rectReach = pDS->GetRect();
        rectReach.InflateRect(0, CVizoGlobalUtils::ScaleByDPI(6), 9, 9);
        CRect rectClip, meet;
        // Skipping needs an edit rectangle from an earlier paint. A part that has none is worked
        // through even outside the clip, because step 11 is what sets it.
        if (pDC->GetClipBox(rectClip) != NULLREGION && !rectClip.IsRectEmpty() &&
            !meet.IntersectRect(rectReach, rectClip) && pDSEx != nullptr && !pDSEx->GetEditRect().IsRectEmpty())
            return;
    }
    const BOOL bSel = pApp->IsSelected();
    const DWORD nBorder = pDS->GetBorder();
    // Tells whether this part holds the real start or finish. Where the appointment goes on
    // elsewhere, that side gets straight corners and no grip.
    const BOOL bBegins = (nBorder & VIZO_APPOINTMENT_DS_BORDER_START) != 0;
    const BOOL bEnds = (nBorder & VIZO_APPOINTMENT_DS_BORDER_FINISH) != 0;
    const BOOL bRounded = (F & 0x2) != 0;
    // 0x20 overrides 0x10: with both set there is neither a strip nor a frame style from 0x10.
    const BOOL bFrameStyle = (F & 0x4) || ((F & 0x10) && !(F & 0x20));
    const BOOL bOwnStrip = (F & 0x10) && !(F & 0x20);
    const BOOL bNoStrip = (F & 0x20) != 0;
    const int nStrip = CVizoGlobalUtils::ScaleByDPI(6);
    const int mps = GetMinutesPerSlot();
    CRect r = pDS->GetRect();

    // 1. Preparation: the strip and its coloured piece.
    if (bBand && bBegins && r.left > m_rectApps.left && !bNoStrip)
        r.left++;
    const BOOL bZeroLength = pApp->GetStart() == pApp->GetFinish();
    CRect rectStrip, rectPiece;
    if (!bNoStrip && (!bBand || (F & 0x40000))) {
        rectStrip.SetRect(r.left, r.top, r.left + nStrip, r.bottom);
        // The whole strip is the default for the coloured piece and remains when no exact piece
        // can be worked out below.
        rectPiece = rectStrip;
        if (!bBand && !bZeroLength) {
            double s0 = 0, s1 = 0;
            // The part's date: the day its column shows.
            COleDateTime date = pApp->GetStart();
            for (int i = 0; i < static_cast<int>(m_ViewRects.size()); i++)
                if (r.left >= m_ViewRects[i].left && r.left < m_ViewRects[i].right)
                    date = FromSerial(SerialOf(m_DateStart) + i);
            paint::GetPartSlots(pApp->GetStart(), pApp->GetFinish(), date, mps, s0, s1);
            // The part may be cut by the first shown row: measure from its own slots.
            const double partFirst = std::floor(s0), partLast = std::ceil(s1);
            // Counts the rows the part would need in full. Slots 18.33 to 19.67 span 18 to 20, so
            // 2 rows; with 20-pixel rows the part must be at least 38 high. A shorter part has
            // been cut, and an exact piece would be misplaced.
            const int nRows = static_cast<int>(partLast - partFirst);
            if (nRows > 0 && r.Height() >= nRows * m_nRowHeight - 2)
                rectPiece = paint::GetDurationPiece(rectStrip, s0, s1, CVizoGlobalUtils::ScaleByDPI(3));
        }
    }

    // 2. Shape.
    CRgn rgn;
    BOOL bClip = FALSE;
    int nSavedDC = 0;
    CRect rectShape = r;
    // These styles paint through a region. Band parts are drawn in by 4 pixels at a real start or
    // finish, and selected slot parts grow upwards and downwards.
    if (bFrameStyle || bRounded) {
        if (bBand) {
            if (bBegins && !(F & 0x40000))
                rectShape.left += 4;
            if (bEnds)
                rectShape.right -= 4;
            if (bSel)
                rectShape.InflateRect(0, 1);
        } else if (bSel) {
            rectShape.InflateRect(0, nStrip - 1);
        }
        // GDI leaves the right and bottom edge out of a rounded region, hence the extra pixel.
        if (bRounded)
            rgn.CreateRoundRectRgn(rectShape.left, rectShape.top, rectShape.right + 1, rectShape.bottom + 1, 5, 5);
        else
            rgn.CreateRectRgnIndirect(rectShape);
        // Adds small rectangles over the rounded corners on each side where the appointment
        // continues. The object is emptied between uses, since a CRgn must not hold a region when
        // a new one is created in it.
        CRgn square;
        if (bBand) {
            if (!bBegins) {
                square.CreateRectRgn(rectShape.left, rectShape.top, rectShape.left + 3, rectShape.bottom);
                rgn.CombineRgn(&rgn, &square, RGN_OR);
                square.DeleteObject();
            }
            if (!bEnds) {
                square.CreateRectRgn(rectShape.right - 3, rectShape.top, rectShape.right, rectShape.bottom);
                rgn.CombineRgn(&rgn, &square, RGN_OR);
            }
        } else {
            if (!bBegins) {
                square.CreateRectRgn(rectShape.left, r.top, rectShape.right, r.top + 3);
                rgn.CombineRgn(&rgn, &square, RGN_OR);
                square.DeleteObject();
            }
            if (!bEnds) {
                square.CreateRectRgn(rectShape.left, r.bottom - 4, rectShape.right, r.bottom);
                rgn.CombineRgn(&rgn, &square, RGN_OR);
            }
        }
        // Within the area's own clip; restored before the frame.
        nSavedDC = pDC->SaveDC();
        pDC->SelectClipRgn(&rgn, RGN_AND);
        bClip = TRUE;
        // Takes back the extra pixel of a selected band part once the region exists, so the fill
        // uses the normal height.
        if (bBand && bSel)
            rectShape.DeflateRect(0, 1);
    } else if (bBand) {
        if (bBegins && !(F & 0x40000))
            r.left += 4;
        if (bEnds)
            r.right -= 4;
        rectShape = r;
    }

    // 3. Colours.
    COLORREF clrBack = pApp->GetBackgroundColor();
    // Starts equal to the first colour, so a gradient stays flat unless the manager changes one of
    // the two.
    COLORREF clrBack2 = clrBack;
    COLORREF clrFrame1 = gd.m_clrWindowFrame, clrFrame2 = gd.m_clrWindowFrame;
    COLORREF clrText = pApp->GetForegroundColor();
    if (pManager != nullptr)
        pManager->GetPlannerViewColors(this, bSel, !bBand, F, clrBack, clrBack2, clrFrame1, clrFrame2, clrText);
    if (clrText == kDayNoColor)
        clrText = gd.m_clrWindowText;
    // Without a colour of its own the appointment takes the view's background from the manager.
    // With no manager it stays unset and the fills below are skipped.
    const COLORREF clrDuration = pApp->GetDurationColor() != kDayNoColor || pManager == nullptr
                                     ? pApp->GetDurationColor()
                                     : pManager->GetPlannerViewBackgroundColor(this);

    // 4. Shadow.
    if (!bBand && IsAppointmentShadowEnabled() && !(F & 0x8000) && (!bSel || bFrameStyle)) {
        if (bRounded)
            DayShadow(pDC, CRect(r.left + 2, r.top + 2, r.right - 3, r.bottom - 3), 8, 128);
        else
            DayShadow(pDC, r, 5, 77);
    }

    // 5. Fill.
    const CRect rectFill = bClip ? rectShape : r;
    // A selected band part outside the frame styles is filled flat, even where the gradient is
    // switched on.
    if (bSel && bBand && !bFrameStyle) {
        if (clrBack != kDayNoColor)
            pDC->FillSolidRect(rectFill, clrBack);
    } else if ((F & 0x1) && clrBack != kDayNoColor) {
        CRect rg = rectFill;
        rg.left++;
        rg.top++;
        CVizoDrawManager dm(*pDC);
        dm.FillGradient(rg, clrBack, clrBack2, TRUE);
    } else if (clrBack != kDayNoColor) {
        pDC->FillSolidRect(rectFill, clrBack);
    }

    // 6. The duration strip.
    CRect rectContent = r;
    if (!rectStrip.IsRectEmpty()) {
        // Here only the coloured piece is painted, straight onto the appointment. The other form
        // gets a window-coloured ground, the piece and a frame.
        if (bOwnStrip) {
            const COLORREF clr = bRounded ? pApp->GetDurationColor() : clrDuration;
            if (clr != kDayNoColor)
                pDC->FillSolidRect(rectPiece, clr);
        } else {
            pDC->FillSolidRect(rectStrip, gd.m_clrWindow);
            // An appointment of no length has no stretch to colour, so a small triangle as high as
            // the strip is wide marks its start.
            if (bZeroLength) {
                const POINT tri[3] = {{rectStrip.left, rectStrip.top},
                                      {rectStrip.right, rectStrip.top},
                                      {rectStrip.left, rectStrip.top + rectStrip.Width()}};
                CBrush br(clrDuration != kDayNoColor ? clrDuration : gd.m_clrWindowFrame);
                CPen pen(PS_SOLID, 0, clrFrame1);
                CBrush* pOldBr = pDC->SelectObject(&br);
                CPen* pOldPen = pDC->SelectObject(&pen);
                pDC->Polygon(tri, 3);
                pDC->SelectObject(pOldPen);
                pDC->SelectObject(pOldBr);
            } else if (clrDuration != kDayNoColor) {
                pDC->FillSolidRect(rectPiece, clrDuration);
            }
            CBrush br(clrFrame1);
            CRect rf = rectStrip;
            // The frame's right line lands one pixel past the strip, which is why the content
            // starts at rectStrip.right + 1.
            rf.right++;
            pDC->FrameRect(rf, &br);
        }
        rectContent.left = rectStrip.right + 1;
    }

    // 7. Times.
    BOOL bCut = FALSE;
    const COLORREF clrOldText = pDC->SetTextColor(clrText);
    const COLORREF clrTime = pManager != nullptr ? pManager->GetPlannerSeparatorColor(this, bSel, !bBand, F) : kDayNoColor;
    const int wSpace = pDC->GetTextExtent(CString(L" ")).cx;
    CRect rectTime;
    CString strTimes;
    if (bBand) {
        if (!pApp->IsAllDay() && (m_dwDrawTimeFlags & 2)) {
            const CSize sizeClock = GetClockIconSize();
            // Clock icons need an image with a size; without one the times are written as text
            // whatever the flags say.
            const BOOL bText = ((F & 0x8) && !IsShowTimeAsIcons()) || sizeClock.cx <= 0;
            auto timeText = [&](const COleDateTime& dt) {
                CString str = CVizoAppointment::FormatTime(dt, TIME_NOSECONDS, FALSE, LOCALE_USER_DEFAULT);
                str.MakeLower();
                return str;
            };
            // A time of exactly midnight is not shown, as the day's edge already says it. Half a
            // second of tolerance absorbs rounding in the floating-point date.
            const BOOL bShowStart = bBegins && TimeOfDay(pApp->GetStart()) * 86400.0 >= 0.5;
            const BOOL bShowFinish = bEnds && TimeOfDay(pApp->GetFinish()) * 86400.0 >= 0.5;
            if (bText) {
                const CString s1 = timeText(pApp->GetStart()), s2 = timeText(pApp->GetFinish());
                const int w = std::max(pDC->GetTextExtent(s1).cx, pDC->GetTextExtent(s2).cx);
                // Both times use the wider width and are shown only if three such widths fit. With
                // w = 50 and a space of 4 that takes 162 pixels. Otherwise neither is shown and
                // the tooltip is requested.
                if (rectContent.Width() >= 3 * (w + wSpace)) {
                    if (clrTime != kDayNoColor)
                        pDC->SetTextColor(clrTime);
                    if (bShowStart) {
                        CRect box(rectContent.left + 2, rectContent.top, rectContent.left + 2 + w, rectContent.bottom);
                        pDC->DrawText(s1, box, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
                        // Each time shown narrows the content from its side, so images and
                        // description stay between the two.
                        rectContent.left = box.right + wSpace;
                    }
                    if (bShowFinish) {
                        CRect box(rectContent.right - 2 - w, rectContent.top, rectContent.right - 2, rectContent.bottom);
                        pDC->DrawText(s2, box, DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX);
                        rectContent.right = box.left - wSpace;
                    }
                    pDC->SetTextColor(clrText);
                } else if (bShowStart || bShowFinish) {
                    bCut = TRUE;
                }
            } else {
                const int y = rectContent.top + (rectContent.Height() - sizeClock.cy) / 2;
                if (bShowStart) {
                    DrawClockIcon(pDC, CPoint(rectContent.left + 2, y), pApp->GetStart());
                    rectContent.left += 2 + sizeClock.cx + 3;
                }
                if (bShowFinish) {
                    DrawClockIcon(pDC, CPoint(rectContent.right - 2 - sizeClock.cx, y), pApp->GetFinish());
                    rectContent.right -= 2 + sizeClock.cx + 3;
                }
            }
        }
    } else if (m_dwDrawTimeFlags & 1) {
        strTimes = pApp->GetStartText();
        // An appointment of no length shows its start alone, not the same time twice.
        if (!bZeroLength)
            strTimes += L"-" + pApp->GetFinishText();
    }

    // 8. Images.
    CVizoPlannerManagerCtrl::LoadDefaultImages();
    const CSize sizeImage = CVizoPlannerManagerCtrl::GetDefaultImageSize();
    std::vector<int> images;
    BOOL bImagesCut = FALSE;
    if (sizeImage.cx > 0) {
        int room = rectContent.Width() - 4;
        // The recurrence image asks for half an image of spare room: at 16 pixels, room must
        // exceed 24. It is placed first, ahead of the appointment's own images.
        if (!(F & 0x80) && pApp->IsRecurrence() && room > sizeImage.cx * 3 / 2) {
            images.push_back(pApp->IsRecurrenceException() ? 1 : 0);
            room -= sizeImage.cx;
        }
        if (!(F & 0x40))
            for (int nImage : pApp->GetImages()) {
                // Stops at the first image that does not fit. Step 9 then drops the description
                // too and asks for a tooltip.
                if (room < sizeImage.cx) {
                    bImagesCut = TRUE;
                    break;
                }
                images.push_back(nImage);
                room -= sizeImage.cx;
            }
    }

    // 9. The slot part's times, then the images, then the description.
    const CString& strText = pApp->GetDescription();
    int x = rectContent.left + 4;
    int yText = rectContent.top + 1;
    const int nLine = pDC->GetTextExtent(CString(L"Ag")).cy;
    if (!strTimes.IsEmpty()) {
        if (clrTime != kDayNoColor)
            pDC->SetTextColor(clrTime);
        const int w = pDC->GetTextExtent(strTimes).cx;
        rectTime.SetRect(x, yText, std::min(x + w, rectContent.right), yText + nLine);
        CRect box = rectTime;
        pDC->DrawText(strTimes, box, DT_NOPREFIX | DT_SINGLELINE);
        pDC->SetTextColor(clrText);
        x = rectTime.right + wSpace;
        // With less than a space left beside the times, the description moves down a line if two
        // fit. The tooltip is requested either way.
        if (x + wSpace >= rectContent.right) {
            bCut = TRUE;
            // Too little room: the description goes to the next line.
            if (rectContent.Height() >= 2 * nLine) {
                x = rectContent.left + 4;
                yText += nLine;
            }
        }
    }
    for (int nImage : images) {
        const int y = bBand ? rectContent.top + (rectContent.Height() - sizeImage.cy) / 2 : yText;
        CVizoPlannerManagerCtrl::DrawDefaultImage(pDC, CPoint(x, y), nImage);
        x += sizeImage.cx;
    }
    if (!images.empty())
        x += 2;
    if (!strText.IsEmpty()) {
        if (bImagesCut) {
            bCut = TRUE;
        } else {
            const int w = pDC->GetTextExtent(strText).cx;
            CRect box(x, bBand ? rectContent.top : yText, rectContent.right - 1, rectContent.bottom - 1);
            if (bBand) {
                // A band text is centred only when it fits and no image precedes it. A box of 100
                // and a text of 40 start it 28 pixels in.
                if (images.empty() && w < box.Width())
                    box.left = x + (box.Width() - w) / 2 - 2;
                pDC->DrawText(strText, box, 2084);
            } else if (w > box.Width() && box.Height() >= 2 * nLine) {
                // Cuts the box to whole lines so that no half line shows at the bottom: 50 pixels
                // at 16 a line become 48.
                box.bottom = box.top + box.Height() / nLine * nLine;
                pDC->DrawText(strText, box, 2064);
                // Wrapped text may still not fit the lines there are.
                CRect need(box.left, box.top, box.right, box.top);
                // Measures into a copy and draws nothing; only the height is compared, so the box
                // just painted stays as it was.
                pDC->DrawText(strText, need, 2064 | DT_CALCRECT);
                if (need.Height() > box.Height())
                    bCut = TRUE;
            } else {
                pDC->DrawText(strText, box, 2048);
            }
            if (w > box.Width() && (bBand || box.Height() < 2 * nLine))
                bCut = TRUE;
        }
    }

    // 10. Frame and grips.
    if (bClip) {
        // Also resets colours and objects changed since the save, so the frame and the grips
        // select what they need themselves.
        pDC->RestoreDC(nSavedDC);
        CBrush br(bSel && bFrameStyle ? clrFrame2 : clrFrame1);
        pDC->FrameRgn(&rgn, &br, 1, 1);
    } else {
        CBrush br(clrFrame1);
        pDC->FrameRect(rectShape, &br);
    }
    // Grips belong to selected slot parts and only to a real start or finish. They lie outside the
    // part's rectangle, so they can be drawn only now that the region clip is gone.
    if (bSel && !bBand) {
        const CRect p = pDS->GetRect();
        const COLORREF clrGrip = clrDuration != kDayNoColor ? clrDuration : gd.m_clrHilite;
        CBrush brFrame(clrFrame1);
        if (bBegins) {
            const CRect g(p.left, p.top - nStrip, p.right, p.top);
            pDC->FillSolidRect(g, clrGrip);
            pDC->FrameRect(g, &brFrame);
        }
        if (bEnds) {
            const CRect g(p.left, p.bottom, p.right, p.bottom + nStrip);
            pDC->FillSolidRect(g, clrGrip);
            pDC->FrameRect(g, &brFrame);
        }
    }
    pDC->SetTextColor(clrOldText);

    // 11. What the editor and the tooltips need.
    if (pDSEx != nullptr) {
        CRect rectEdit = rectContent;
        rectEdit.DeflateRect(1, 1);
        // The slot area's first pixel row is kept free of the editor when the part begins at the
        // very top.
        if (rectEdit.top <= m_rectApps.top && !bBand)
            rectEdit.top++;
        // Once this is non-empty, later paints that do not touch the part may return early and
        // keep these values.
        pDSEx->SetEditRect(rectEdit);
        pDSEx->SetEditHitTestRect(rectEdit);
        pDSEx->SetToolTipNeeded(bCut);
    }
}

// ---- the current-time timer

BOOL CVizoPlannerViewDay::OnTimer(UINT_PTR nIDEvent)
{
    if (m_pPlanner == nullptr || m_pPlanner->GetSafeHwnd() == nullptr)
        return FALSE;
    if (nIDEvent != VIZO_PLANNER_TIMER_CURRENT_TIME)
        return CVizoPlannerView::OnTimer(nIDEvent);
    const BOOL bVisible = IsCurrentTimeVisible();
    // Passes FALSE because a redraw request would call straight back into this method without end.
    // This last tick still repaints, which removes the marker; OnPaint starts the timer again once
    // the time is in view.
    if (!bVisible)
        StopCurrentTimeTimer(FALSE);
    m_dtCurrentTime = DayNow();
    CClientDC dc(m_pPlanner);
    // A line across the columns touches the whole view, so the control is redrawn. Otherwise the
    // time bar alone is enough.
    if (GetDrawFlags() & VIZO_PLANNER_DRAWFLAG_TIME_LINE_ACROSS) {
        m_pPlanner->OnDraw(&dc);
    } else if (!m_rectTimeBar.IsRectEmpty()) {
        // A fresh client DC writes text on an opaque background, which would put boxes behind the
        // hour texts.
        dc.SetBkMode(TRANSPARENT);
        OnDrawTimeBar(&dc, m_rectTimeBar, bVisible);
    }
    return TRUE;
}

// Does nothing to a timer already running, so it may be called on each paint. It needs a window,
// as the control owns the timer.
void CVizoPlannerViewDay::StartCurrentTimeTimer(BOOL bRedraw)
{
    if (m_pPlanner == nullptr || m_pPlanner->GetSafeHwnd() == nullptr)
        return;
    if (m_nCurrentTimeTimer == 0) {
        // Set before the first tick, since the marker would otherwise stand at a stale time for up
        // to a minute.
        m_dtCurrentTime = DayNow();
        m_nCurrentTimeTimer = m_pPlanner->SetTimer(VIZO_PLANNER_TIMER_CURRENT_TIME, 60000, nullptr);
    }
    if (bRedraw)
        OnTimer(VIZO_PLANNER_TIMER_CURRENT_TIME);
}

// Safe to call repeatedly: without a timer and without a redraw request it returns at once.
void CVizoPlannerViewDay::StopCurrentTimeTimer(BOOL bRedraw)
{
    if (m_nCurrentTimeTimer == 0 && !bRedraw)
        return;
    if (m_nCurrentTimeTimer != 0) {
        if (m_pPlanner != nullptr && m_pPlanner->GetSafeHwnd() != nullptr)
            m_pPlanner->KillTimer(m_nCurrentTimeTimer);
        // Cleared even when the window is already gone and nothing could be stopped, because zero
        // is what lets StartCurrentTimeTimer set a new one.
        m_nCurrentTimeTimer = 0;
    }
    if (bRedraw)
        OnTimer(VIZO_PLANNER_TIMER_CURRENT_TIME);
}

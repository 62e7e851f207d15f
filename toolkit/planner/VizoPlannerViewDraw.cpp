// The view base's drawing framework: caption pictures, the caption strip,
// the look forwarders, which appointment pieces are visible, the per-day
// appointment loop, the up/down icons and the month and week painter.
#include "VizoPlannerView.h"

#include "VizoAppointment.h"
#include "VizoAppointmentDrawStructEx.h"
#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoPlannerClockIcons.h"
#include "VizoPlannerDates.h"
#include "VizoVisualManager.h"

#include "LocaleFormat.h"
#include "SystemTime.h"

#include <algorithm>

using namespace VizoPlannerDates;

namespace {

// The top byte is set, which RGB() never produces, so this value cannot clash with a real colour.
// Where a fill meets it the fill is skipped, and where a text colour meets it the window text
// colour is used.
constexpr COLORREF kNoColor = 0xFF000000u;

// A date of 0 stands for "no particular day": the visibility check and the appointment loop then
// skip their per-day tests.
BOOL IsZeroDate(const COleDateTime& date) { return static_cast<DATE>(date) == 0; }

BOOL IsLongAppointment(const CVizoAppointment* pApp) { return pApp->IsAllDay() || pApp->IsMultiDay(); }

// Scales the day fraction to seconds and accepts less than half a second, so rounding in the
// stored double does not make midnight look like a later time.
BOOL IsMidnight(const COleDateTime& dt) { return TimeOfDay(dt) * 86400.0 < 0.5; }

} // namespace

// ---- caption pictures and the caption strip

void CVizoPlannerView::AdjustCaptionFormat(CDC* pDC)
{
    CStringArray formats;
    GetCaptionFormatStrings(formats);
    const INT_PTR n = formats.GetSize();
    if (n == 0)
        return;
    const DWORD dwFlags = GetDrawFlags();
    const int nDays = GetViewDuration();
    // The formats are tried in the order given, and the first one that fits every measured day
    // wins. The member is set before measuring, so it holds the winner at whichever return is
    // taken.
    for (INT_PTR f = 0; f < n; f++) {
        m_strCaptionFormat = formats[f];
        // The last format is taken unmeasured, so there is a result even when nothing fits.
        // Without a DC there is no way to measure, and the first format stays.
        if (f == n - 1 || pDC == nullptr)
            return;
        BOOL bFits = TRUE;
        for (int i = 0; i < nDays && bFits; i++) {
            // Days without a rectangle are not measured and count as fitting, so before a layout
            // exists the first format is accepted.
            if (i >= static_cast<int>(m_ViewRects.size()))
                break;
            CString strText;
            FormatCaption(m_DateStart + COleDateTimeSpan(i, 0, 0, 0), strText, m_strCaptionFormat);
            const int w = pDC->GetTextExtent(strText).cx;
            int need = w;
            // Allows for caption styles that need more room than the text measured with the
            // current font. For text 60 pixels wide the big style needs 75 and the short style
            // 100, and 6 more are added as margin in each case.
            if (dwFlags & VIZO_PLANNER_DRAWFLAG_CAPTION_BIG)
                need = w * 5 / 4;
            else if (dwFlags & VIZO_PLANNER_DRAWFLAG_CAPTION_SHORT)
                need = w * 10 / 6;
            bFits = m_ViewRects[i].Width() >= need + 6;
        }
        if (bFits)
            return;
    }
}

int CVizoPlannerView::OnDrawHeader(CDC* pDC, const CRect& rect, int dxColumn)
{
    CVizoVisualManager* pManager = CVizoVisualManager::GetActive();
    if (pDC != nullptr && pManager != nullptr) {
        pManager->OnFillPlannerHeader(pDC, this, rect);
        // A positive width is required: the loop below advances by dxColumn and would never end
        // with 0.
        if (dxColumn > 0) {
            CRect r(rect.left, rect.top, rect.left + dxColumn, rect.bottom);
            r.DeflateRect(1, 0);
            // Draws a 2 pixel wide mark on each column boundary, stopping 4 pixels short of the
            // right edge. With left 0 and columns of 100, the marks start at 99, 199 and so on.
            while (r.right < rect.right - 4) {
                pManager->OnDrawPlannerHeaderCell(pDC, this, CRect(r.right, r.top + 2, r.right + 2, r.bottom - 2));
                r.OffsetRect(dxColumn, 0);
            }
        }
    }
    return rect.right - 4;
}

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
    // Depends on AdjustCaptionFormat having chosen m_strCaptionFormat, which keeps the captions of
    // all columns in one form.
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

// ---- visibility

// The dragged list counts unless an own move has not left its start.
static BOOL DragListCounts(const CVizoPlannerView& view)
{
    if (view.m_arDragApps.empty())
        return FALSE;
    // The list is left out only when all three hold: an own drag, no copy effect and an unchanged
    // capture. A copy therefore counts from its first moment, and a list present without an own
    // drag counts too.
    return !(view.IsDragDrop() && (view.GetDragEffect() & DROPEFFECT_COPY) == 0 && view.IsCaptureUnchanged());
}

// A selected appointment of the control's list whose moved copy is shown.
static BOOL IsMovedAway(const CVizoPlannerView& view, const CVizoAppointment* pApp)
{
    return DragListCounts(view) && view.IsDragDrop() && pApp->IsSelected() &&
           (view.GetDragEffect() & DROPEFFECT_COPY) == 0 && !view.IsCaptureUnchanged();
}

// Stores a visibility flag per appointment and date, which CheckVisibleUpDownIcons and
// OnDrawAppointments read later. The draw rectangles must be placed before this runs, and this
// must run before those two.
void CVizoPlannerView::CheckVisibleAppointments(const COleDateTime& date, const CRect& rect, BOOL bFullVisibleOnly)
{
    const auto& query = GetQueryedAppointments();
    if (query.GetSize() == 0 && m_arDragApps.empty())
        return;
    auto check = [&](CVizoAppointment* pApp) {
        if (pApp == nullptr)
            return;
        if (!IsZeroDate(date) && !IsAppointmentInDate(*pApp, date))
            return;
        const CRect rectApp = pApp->GetRectDraw(date);
        CRect inter;
        inter.IntersectRect(rectApp, rect);
        BOOL bVisible;
        // The strict mode wants the full height inside and the bottom edge strictly above that of
        // the area: with rect.bottom at 100, a bottom of 99 passes and 100 does not. The loose
        // mode wants at least two pixel rows, so a single row of overlap counts as hidden.
        if (bFullVisibleOnly)
            bVisible = !inter.IsRectEmpty() && inter.Height() == rectApp.Height() && rectApp.bottom < rect.bottom;
        else
            bVisible = !inter.IsRectEmpty() && inter.Height() > 1;
        pApp->SetVisibleDraw(bVisible, date);
    };
    if (DragListCounts(*this))
        for (CVizoAppointment* pApp : m_arDragApps)
            check(pApp);
    for (INT_PTR i = 0; i < query.GetSize(); i++)
        check(query[i]);
}

void CVizoPlannerView::ClearUpDownRects()
{
    m_UpRects.clear();
    m_DownRects.clear();
}

// Rebuilds both icon lists from the visibility flags, so stale rectangles never survive a call,
// even one that returns early.
void CVizoPlannerView::CheckVisibleUpDownIcons(BOOL bFullVisibleOnly)
{
    ClearUpDownRects();
    const auto& query = GetQueryedAppointments();
    const CSize size = m_pPlanner != nullptr ? m_pPlanner->GetImageSize() : CSize(0, 0);
    if (size.cx == 0 || size.cy == 0 || (query.GetSize() == 0 && m_arDragApps.empty()))
        return;
    const BOOL bDrag = DragListCounts(*this);
    // The layout may hold fewer rectangles than the view has days, and the smaller count keeps the
    // index in range.
    const int nDays = std::min<int>(GetViewDuration(), static_cast<int>(m_ViewRects.size()));
    for (int i = 0; i < nDays; i++) {
        const COleDateTime date = m_DateStart + COleDateTimeSpan(i, 0, 0, 0);
        const CRect& rectDay = m_ViewRects[i];
        // A bit set for the day: 1 means something is hidden above, 2 below, 3 both. Once it
        // reaches 3 the scan skips the remaining appointments, as they can add nothing.
        BYTE nHidden = 0;
        auto scan = [&](CVizoAppointment* pApp, BOOL bQuery) {
            if (pApp == nullptr || nHidden == 3 || !IsAppointmentInDate(*pApp, date) || pApp->IsVisibleDraw(date))
                return;
            // The original of a moved appointment is no longer painted in its old place, so it
            // must not call for an icon there. Its dragged copy is scanned separately.
            if (bQuery && IsMovedAway(*this, pApp))
                return;
            // In the strict mode the position is not examined, and whatever is hidden is reported
            // as below.
            if (bFullVisibleOnly) {
                nHidden |= 2;
                return;
            }
            // The lower test matches the two-row rule of the loose visibility check. With the day
            // ending at 200, a top of 199 leaves one row and counts as below, while a top of 198
            // does not.
            const CRect r = pApp->GetRectDraw(date);
            if (r.bottom <= rectDay.top)
                nHidden |= 1;
            else if (r.top + 1 >= rectDay.bottom)
                nHidden |= 2;
        };
        if (bDrag)
            for (CVizoAppointment* pApp : m_arDragApps)
                scan(pApp, FALSE);
        for (INT_PTR k = 0; k < query.GetSize(); k++)
            scan(query[k], TRUE);
        if (nHidden != 0)
            AddUpDownRect(nHidden, rectDay);
    }
}

// The base adds nothing, so the icon lists stay empty unless a view overrides this and turns the
// bits into rectangles.
void CVizoPlannerView::AddUpDownRect(BYTE, const CRect&) {}

// ---- the appointment loop and the icons

BYTE CVizoPlannerView::OnDrawAppointments(CDC* pDC, const CRect& rect, const COleDateTime& date)
{
    const auto& query = GetQueryedAppointments();
    if (query.GetSize() == 0 && m_arDragApps.empty())
        return 0;
    // Returned to the caller with the same meaning as in CheckVisibleUpDownIcons: 1 for hidden
    // above, 2 for hidden below.
    BYTE nHidden = 0;
    const BOOL bOwnDrag = IsDragDrop();
    const BOOL bCopy = (GetDragEffect() & DROPEFFECT_COPY) != 0;
    auto draw = [&](CVizoAppointment* pApp, BOOL bQuery) {
        if (pApp == nullptr)
            return;
        if (!IsZeroDate(date)) {
            if (!IsAppointmentInDate(*pApp, date))
                return;
            if (!pApp->IsVisibleDraw(date)) {
                const CRect r = pApp->GetRectDraw(date);
                // An empty area has no inside to compare with, so what is hidden there is reported
                // as above.
                nHidden |= (rect.IsRectEmpty() || r.bottom <= rect.top) ? 1 : 2;
                return;
            }
        }
        // While an own drag runs, a selected original is left out because the dragged list shows
        // it at its new place. It is still painted when it stays behind, that is for a copy or
        // before the drag has moved.
        if (bQuery && bOwnDrag && pApp->IsSelected()) {
            if (bCopy || IsCaptureUnchanged()) {
                // The flag is cleared just for this paint, so the original appears unselected
                // beside its dragged counterpart. It must be set again at once, since the drag
                // code tests the same flag to recognise the originals.
                pApp->SetSelected(FALSE);
                pApp->OnDraw(pDC, this, date);
                pApp->SetSelected(TRUE);
            }
            return;
        }
        pApp->OnDraw(pDC, this, date);
    };
    for (INT_PTR i = 0; i < query.GetSize(); i++)
        draw(query[i], TRUE);
    // Painted after the queried appointments, so the dragged ones lie on top where they overlap.
    for (CVizoAppointment* pApp : m_arDragApps)
        draw(pApp, FALSE);
    return nHidden;
}

void CVizoPlannerView::OnDrawUpDownIcons(CDC* pDC)
{
    if (pDC == nullptr || m_pPlanner == nullptr || (GetDrawFlags() & VIZO_PLANNER_DRAWFLAG_NO_UPDOWN_ICONS))
        return;
    const CSize size = m_pPlanner->GetImageSize();
    // An appointment area lower than one icon gets none.
    if (size.cx <= 0 || size.cy <= 0 || m_rectApps.Height() < size.cy)
        return;
    auto drawAll = [&](const std::vector<CRect>& rects, int nImage) {
        if (rects.empty())
            return;
        // The icon handle belongs to this function: one handle serves all rectangles of the list
        // and is destroyed after the loop. An empty list returns earlier, so no handle is created
        // for it.
        HICON hIcon = m_pPlanner->GetImageIcon(nImage);
        if (hIcon == nullptr)
            return;
        for (const CRect& r : rects)
            ::DrawIconEx(pDC->GetSafeHdc(), r.left, r.top, hIcon, size.cx, size.cy, 0, nullptr, DI_NORMAL);
        ::DestroyIcon(hIcon);
    };
    // Image 0 is the up icon and image 1 the down icon.
    drawAll(m_UpRects, 0);
    drawAll(m_DownRects, 1);
}

void CVizoPlannerView::DrawClockIcon(CDC* pDC, CPoint point, const COleDateTime& time) const
{
    if (pDC == nullptr || m_pPlanner == nullptr || GetClockIconSize().cx <= 0)
        return;
    m_pPlanner->DrawClockIcon(pDC, point, time);
}

// ---- the month and week painter

void CVizoPlannerView::DrawAppointment(CDC* pDC, CVizoAppointment* pApp, CVizoAppointmentDrawStruct* pDS)
{
    if (pDC == nullptr || pApp == nullptr || pDS == nullptr)
        return;
    // Only the extended struct can take the edit rectangles and the tooltip flag. A plain one
    // gives null here and is painted all the same, with those results dropped.
    auto* pDSEx = dynamic_cast<CVizoAppointmentDrawStructEx*>(pDS);
    CVizoVisualManager* pManager = CVizoVisualManager::GetActive();
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const DWORD F = GetDrawFlags();
    // This is the working rectangle: each step cuts off what it has used, and the next step paints
    // in the rest. Steps that need the whole piece read pDS->GetRect() again.
    CRect r = pDS->GetRect();
    const DWORD nBorder = pDS->GetBorder();
    const BOOL bLong = IsLongAppointment(pApp);
    const BOOL bShort = !bLong;
    const BOOL bSel = pApp->IsSelected();
    // A long appointment can be painted in several pieces, and the border bits tell which of its
    // ends this piece holds. A short one counts as complete whatever its bits say.
    const BOOL bComplete = bShort || nBorder == VIZO_APPOINTMENT_DS_BORDER_ALL;
    const BOOL bHasStart = (nBorder & VIZO_APPOINTMENT_DS_BORDER_START) != 0;
    const BOOL bHasFinish = (nBorder & VIZO_APPOINTMENT_DS_BORDER_FINISH) != 0;

    // 1. Switches.
    const BOOL bGradient = (F & 0x1) != 0;
    const BOOL bRounded = (F & 0x2) != 0;
    const BOOL bBar = (F & 0x80000) && !(F & 0x20);
    const BOOL bBarOwnColour = bBar && (F & 0x10);
    const BOOL bBarOnLong = bBar && (F & 0x40000);
    const BOOL bFlat = (F & 0x4) != 0;
    // The same pair of flags that removes the outline also turns on clipping by region in the next
    // line, so the two conditions must be kept in step.
    const BOOL bOutline = !((F & 0x10000) && (F & 0x4));
    const BOOL bRegion = bRounded || bBarOwnColour || ((F & 0x10000) && (F & 0x4));
    const BOOL bShadow = IsAppointmentShadowEnabled() && !bSel && !(F & 0x8000);
    // With a duration bar the content starts at the edge, where the bar sits; without one it
    // stands 3 pixels in.
    const int nInset = bBar ? 0 : 3;
    const int nBarWidth = CVizoGlobalUtils::ScaleByDPI(6);
    if (bBar)
        r.left--;

    // 2. Time texts; a short one past midnight shows 00:00 where it crosses.
    CString strStart = pApp->GetStartText();
    CString strFinish = pApp->GetFinishText();
    if (bShort && !SameDay(pApp->GetStart(), pApp->GetFinish())) {
        CString strMidnight = CVizoAppointment::FormatTime(DateOnly(pApp->GetFinish()), TIME_NOSECONDS, FALSE,
                                                           LOCALE_USER_DEFAULT);
        strMidnight.MakeLower();
        // An appointment from 22:00 to 02:00 reads 22:00 to 00:00 in its start piece and 00:00 to
        // 02:00 in its finish piece. A piece holding both ends matches neither test and keeps the
        // real times.
        if (nBorder == VIZO_APPOINTMENT_DS_BORDER_START)
            strFinish = strMidnight;
        else if (nBorder == VIZO_APPOINTMENT_DS_BORDER_FINISH)
            strStart = strMidnight;
    }

    // 3. Clipping.
    CRgn rgn;
    // Set only under bRegion, and the RestoreDC at the end is guarded by the same flag, so the two
    // stay paired.
    int nSavedDC = 0;
    CRect rectClip = r;
    if (bRegion) {
        // The insets narrow the clip region, not r. On a long piece, a side where the appointment
        // goes on gets no inset, so the piece reaches the edge and appears to continue.
        int nLeft = nInset, nRight = 3;
        if (bShort && bSel) {
            if (bFlat)
                rectClip.InflateRect(0, 1);
            else
                nLeft = nRight = 0;
        } else if (bLong && !bComplete) {
            if (!bHasStart)
                nLeft = 0;
            nRight = bHasFinish ? 3 : 0;
        }
        // One extra row above and below makes room for the thicker frame of a selected piece,
        // which the clip would otherwise cut off.
        if (bLong && bSel)
            rectClip.InflateRect(0, 1);
        // A rounded region comes out one pixel short at the right and bottom in GDI, hence the + 1
        // that the plain rectangle does without.
        if (bRounded)
            rgn.CreateRoundRectRgn(rectClip.left + nLeft, rectClip.top, rectClip.right - nRight + 1,
                                   rectClip.bottom + 1, 5, 5);
        else
            rgn.CreateRectRgn(rectClip.left + nLeft, rectClip.top, rectClip.right - nRight, rectClip.bottom);
        // The region has four round corners, but a side that continues in another piece must be
        // square. A narrow strip joined to the region fills the corners on that side.
        if (bRounded && bLong && !bComplete) {
            CRgn strip;
            if (!bHasStart) {
                strip.CreateRectRgn(rectClip.left - 1, rectClip.top, rectClip.left + 3, rectClip.bottom);
                rgn.CombineRgn(&rgn, &strip, RGN_OR);
                // The region object has to be released before it is created again for the right
                // side.
                strip.DeleteObject();
            }
            if (!bHasFinish) {
                strip.CreateRectRgn(rectClip.right - 4, rectClip.top, rectClip.right + 1, rectClip.bottom);
                rgn.CombineRgn(&rgn, &strip, RGN_OR);
            }
        }
        nSavedDC = pDC->SaveDC();
        // Intersecting keeps the clip already set on the DC, so painting cannot spill outside the
        // area the caller allowed.
        pDC->SelectClipRgn(&rgn, RGN_AND);
    } else if (bLong) {
        // Without a region r itself is narrowed. A selected short piece that is not flat keeps its
        // full width here, as its fill spans the whole cell; step 6 insets it afterwards.
        r.DeflateRect(3, 0);
    } else if (!bSel) {
        r.DeflateRect(bFlat ? 3 : 5, 0);
    } else if (bFlat) {
        r.DeflateRect(3, 0);
    }

    // 4. Duration bar.
    CRect rectBar;
    // If neither case applies the rectangle stays empty, and step 8 and the edit rectangles take
    // that as no bar.
    if ((bShort && bBar) || (bLong && bBarOnLong))
        rectBar.SetRect(r.left, r.top, r.left + nBarWidth, r.bottom);

    // 5. Colours.
    COLORREF clrBack = pApp->GetBackgroundColor();
    // Both gradient ends and both frame colours start out equal, which gives a flat look if no
    // manager is active.
    COLORREF clrBack2 = clrBack;
    COLORREF clrFrame1 = gd.m_clrWindowFrame, clrFrame2 = gd.m_clrWindowFrame;
    COLORREF clrText = pApp->GetForegroundColor();
    if (pManager != nullptr)
        pManager->GetPlannerViewColors(this, bSel, bShort, F, clrBack, clrBack2, clrFrame1, clrFrame2, clrText);

    // 6. Fill.
    CRect rectFill = r;
    // The selection fill covers the full width first, and the content of a short piece is inset
    // after that. Without a region the inset is 5, the same as for the unselected piece, so the
    // text does not jump when it is selected.
    if (bSel && !bFlat) {
        if (clrBack != kNoColor)
            pDC->FillSolidRect(rectFill, clrBack);
        if (bShort)
            r.DeflateRect(bRegion ? 3 : 5, 0);
    } else if (bGradient && clrBack != kNoColor) {
        CVizoDrawManager dm(*pDC);
        dm.FillGradient(rectFill, clrBack, clrBack2, TRUE);
    } else if (clrBack != kNoColor) {
        pDC->FillSolidRect(rectFill, clrBack);
    }

    // 7. Shadow.
    if (bShadow) {
        CVizoDrawManager dm(*pDC);
        dm.DrawShadow(CRect(r.left, r.top, r.right, r.bottom + 1), 5, 100, 75);
    }

    // 8. Duration bar.
    if (!rectBar.IsRectEmpty()) {
        DrawAppointmentDurationBar(pDC, pApp, rectBar, bBarOwnColour, bOutline, clrFrame1);
        // The bar's frame takes one column more than the bar. A bar from 10 to 16 has its frame on
        // column 16, so the content starts at 17.
        r.left = rectBar.right + 1;
    }

    // 9. Text colour.
    const COLORREF clrTextOld = pDC->SetTextColor(clrText != kNoColor ? clrText : gd.m_clrWindowText);

    // 10. Outline.
    if (bSel || bOutline) {
        // FrameRgn follows the clip region, so rounded corners and squared sides are outlined as
        // they were built in step 3.
        if (bRegion && (bLong || (bSel && bFlat))) {
            CBrush br(clrFrame2);
            const int w = (bLong && !bSel) ? 1 : 2;
            pDC->FrameRgn(&rgn, &br, w, w);
        } else if (!bRegion && bLong) {
            CPen pen(PS_SOLID, 1, clrFrame2);
            CPen* pOld = pDC->SelectObject(&pen);
            const CRect p = pDS->GetRect();
            if (bComplete) {
                CBrush br(clrFrame2);
                pDC->FrameRect(p, &br);
            } else {
                // An incomplete piece gets top and bottom lines, and a vertical line only at an
                // end it really holds, which leaves the continuing sides open.
                pDC->MoveTo(p.left, p.top);
                pDC->LineTo(p.right, p.top);
                pDC->MoveTo(p.left, p.bottom - 1);
                pDC->LineTo(p.right, p.bottom - 1);
                if (bHasStart) {
                    pDC->MoveTo(p.left, p.top);
                    pDC->LineTo(p.left, p.bottom);
                }
                if (bHasFinish) {
                    pDC->MoveTo(p.right - 1, p.top);
                    pDC->LineTo(p.right - 1, p.bottom);
                }
            }
            // Selection adds a second line just outside the rectangle, making the top and bottom 2
            // pixels thick. On an open side the line runs one pixel further.
            if (bSel) {
                const int l = p.left - (bHasStart ? 0 : 1), rr = p.right + (bHasFinish ? 0 : 1);
                pDC->MoveTo(l, p.top - 1);
                pDC->LineTo(rr, p.top - 1);
                pDC->MoveTo(l, p.bottom);
                pDC->LineTo(rr, p.bottom);
            }
            // The old pen must be back in the DC before the local pen is destroyed.
            pDC->SelectObject(pOld);
        } else if (bShort && bSel && bFlat) {
            // Two frames of one pixel, one narrowed by a column on each side and one raised by a
            // row above and below, together form a border 2 pixels thick.
            CBrush br(clrFrame2);
            CRect p = pDS->GetRect();
            p.DeflateRect(1, 0);
            pDC->FrameRect(p, &br);
            p = pDS->GetRect();
            p.InflateRect(0, 1);
            pDC->FrameRect(p, &br);
        }
        // Moves the content clear of the outline: 1 pixel for a long piece, 3 for a short one with
        // a region, 2 for a short flat one.
        if ((bRegion || bFlat) && !(bShort && bSel && !bFlat && !bRegion))
            r.DeflateRect(bLong ? 1 : (bRegion ? 3 : 2), 0);
    }

    // 11. Times.
    BOOL bTruncated = DrawAppointmentTimes(pDC, pApp, r, nBorder, nInset, strStart, strFinish, clrText);
    const DWORD T = m_dwDrawTimeFlags;

    // 12. Click-to-edit and editor rectangles.
    if (pDSEx != nullptr) {
        // Runs after the times have been cut from r and before the images are placed, so both
        // rectangles begin behind the start time but still include the images.
        const CRect p = pDS->GetRect();
        CRect R(r.left, r.top, p.right, r.bottom);
        if (bShort && !(T & 1) && (bRegion || bFlat))
            R.left -= bRegion ? 2 : 1;
        if (bShort && bFlat)
            R.right -= 4;
        if (bLong && !bRegion)
            R.right -= 3;
        // Short pieces use one rectangle for both purposes. For long ones the hit area stays as it
        // is here, while the editor rectangle is widened below to begin at the piece's own edge.
        CRect rectHit = R;
        if (bLong) {
            if (!bRegion) {
                R.left = p.left + nInset;
                R.InflateRect(0, 1);
                if (!bHasStart)
                    R.left--;
                if (!bHasFinish)
                    R.right++;
            } else {
                // With p.left at 100, a region and no bar, a piece holding the start gives 104,
                // and one without it 100. The final deflation makes these 105 and 101.
                R.left = p.left + (bHasStart ? nInset + 1 : 0);
                if (bHasFinish)
                    R.right -= 4;
            }
            // Keeps the editor off the duration bar; the width is 0 when there is none.
            R.left += rectBar.Width();
        }
        R.DeflateRect(1, 1);
        rectHit.DeflateRect(1, 1);
        pDSEx->SetEditRect(R);
        pDSEx->SetEditHitTestRect(rectHit);
    }

    // 13, 14. Images and description.
    bTruncated |= DrawAppointmentImagesAndText(pDC, pApp, r, bLong);

    // 15.
    if (bRegion)
        pDC->RestoreDC(nSavedDC);
    // RestoreDC already brings back the old colour when a region was used, since the state was
    // saved before the colour changed. This call covers the pieces painted without one.
    pDC->SetTextColor(clrTextOld);
    if (pDSEx != nullptr)
        pDSEx->SetToolTipNeeded(bTruncated);
}

void CVizoPlannerView::DrawAppointmentDurationBar(CDC* pDC, const CVizoAppointment* pApp, const CRect& rectBar,
                                                  BOOL bOwnColour, BOOL bOutline, COLORREF clrFrame)
{
    CVizoVisualManager* pManager = CVizoVisualManager::GetActive();
    // An appointment without a duration colour takes the view's background colour, provided a
    // manager is active to supply it.
    const COLORREF clrDuration = pApp->GetDurationColor() != kNoColor || pManager == nullptr
                                     ? pApp->GetDurationColor()
                                     : pManager->GetPlannerViewBackgroundColor(this);
    if (bOwnColour) {
        // In this mode the bar has no frame. Without an outline it is widened by one column, which
        // fills the gap left before the content.
        if (clrDuration != kNoColor) {
            CRect rb = rectBar;
            if (!bOutline)
                rb.right++;
            pDC->FillSolidRect(rb, clrDuration);
        }
        return;
    }
    // The window colour goes down first, so the bar still shows as an empty framed box when there
    // is no duration colour.
    pDC->FillSolidRect(rectBar, VIZOGetGlobalData().m_clrWindow);
    if (clrDuration != kNoColor)
        pDC->FillSolidRect(rectBar, clrDuration);
    CBrush br(clrFrame);
    CRect rf = rectBar;
    rf.right++;
    pDC->FrameRect(rf, &br);
}

// Draws the times as icons or text and cuts the space used from r, which is passed by reference so
// that the description gets what is left. The result is TRUE if a time had to be left out or was
// shown less exactly, and it ends up in the tooltip flag.
BOOL CVizoPlannerView::DrawAppointmentTimes(CDC* pDC, const CVizoAppointment* pApp, CRect& r, DWORD nBorder,
                                            int nInset, const CString& strStart, const CString& strFinish,
                                            COLORREF clrText)
{
    CVizoVisualManager* pManager = CVizoVisualManager::GetActive();
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const DWORD F = GetDrawFlags();
    const BOOL bLong = IsLongAppointment(pApp);
    const BOOL bShort = !bLong;
    const BOOL bSel = pApp->IsSelected();
    const BOOL bHasStart = (nBorder & VIZO_APPOINTMENT_DS_BORDER_START) != 0;
    const BOOL bHasFinish = (nBorder & VIZO_APPOINTMENT_DS_BORDER_FINISH) != 0;
    BOOL bTruncated = FALSE;
    const DWORD T = m_dwDrawTimeFlags;
    const CSize sizeClock = GetClockIconSize();
    // In the time flags, bit 1 turns on times for short appointments, bit 2 for long ones, and bit
    // 4 hides a long one's time when it falls on midnight.
    if (!pApp->IsAllDay() && (T & 3)) {
        const BOOL bIcons = (IsShowTimeAsIcons() || (bLong && !(F & 0x8))) && sizeClock.cx > 0;
        if (bIcons) {
            const int y = r.top + (r.Height() - sizeClock.cy) / 2;
            if (bShort && (T & 1)) {
                // With an icon 16 pixels wide the first needs 48 pixels. It takes 19, and the
                // second needs 64 of the rest, so both appear from a width of 83.
                if (r.Width() >= 3 * sizeClock.cx) {
                    DrawClockIcon(pDC, CPoint(r.left + 1, y), pApp->GetStart());
                    r.left += sizeClock.cx + 3;
                    if (r.Width() >= 4 * sizeClock.cx && IsShowEndTime()) {
                        DrawClockIcon(pDC, CPoint(r.left + 1, y), pApp->GetFinish());
                        r.left += sizeClock.cx + 3;
                    }
                }
                // Set for short appointments even when both icons fit, so the tooltip is marked as
                // needed whenever icons stand in for the times.
                bTruncated = TRUE;
            } else if (bLong && (T & 2)) {
                if (bHasStart && !((T & 4) && IsMidnight(pApp->GetStart()))) {
                    DrawClockIcon(pDC, CPoint(r.left + (nInset ? 2 : 3), y), pApp->GetStart());
                    r.left += sizeClock.cx + 4;
                }
                if (bHasFinish && !((T & 4) && IsMidnight(pApp->GetFinish()))) {
                    DrawClockIcon(pDC, CPoint(r.right - sizeClock.cx - 2, y), pApp->GetFinish());
                    r.right -= sizeClock.cx + 4;
                }
            }
        } else if (!strStart.IsEmpty()) {
            const COLORREF clrSep =
                pManager != nullptr ? pManager->GetPlannerSeparatorColor(this, bSel, bShort, F) : kNoColor;
            if (clrSep != kNoColor)
                pDC->SetTextColor(clrSep);
            // A fixed sample sets the column width, so right-aligned times line up from one
            // appointment to the next. The 12-hour form adds room for the designator.
            CString strSample = CString(L"23") + GetTimeSeparator() + L"59";
            if (!Is24HourFormat())
                strSample += GetAMPMDesignator(FALSE);
            const int wTime = pDC->GetTextExtent(strSample).cx;
            const int wSpace = pDC->GetTextExtent(CString(L" ")).cx;
            const UINT fmt = DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
            if (bShort && (T & 1)) {
                // With a time 30 wide and a space of 3, the start needs 66 pixels and takes 33.
                // The finish then needs 90 of the rest, so both appear from 123.
                if (r.Width() < 2 * (wTime + wSpace)) {
                    bTruncated = TRUE;
                } else {
                    CRect box(r.left, r.top, r.left + wTime, r.bottom - 1);
                    pDC->DrawText(strStart, box, fmt);
                    r.left = box.right + wSpace;
                    if (!IsShowEndTime() || r.Width() < 3 * wTime) {
                        // Too little room for the finish, or a finish switched off, counts as
                        // truncated. Equal start and finish texts are printed once and do not.
                        bTruncated = TRUE;
                    } else if (strStart != strFinish) {
                        box.SetRect(r.left, r.top, r.left + wTime, r.bottom - 1);
                        pDC->DrawText(strFinish, box, fmt);
                        r.left = box.right + wSpace;
                    }
                }
            } else if (bLong && (T & 2)) {
                if (r.Width() >= 3 * (wTime + wSpace)) {
                    if (bHasStart && !((T & 4) && IsMidnight(pApp->GetStart()))) {
                        CRect box(r.left, r.top, r.left + wTime, r.bottom - 1);
                        pDC->DrawText(strStart, box, fmt);
                        r.left = box.right + wSpace;
                    }
                    if (bHasFinish && !((T & 4) && IsMidnight(pApp->GetFinish()))) {
                        // The finish is set against the right edge and cut from that side, leaving
                        // the description between the two times.
                        CRect box(r.right - wTime, r.top, r.right, r.bottom - 1);
                        pDC->DrawText(strFinish, box, fmt);
                        r.right = box.left - wSpace;
                    }
                } else {
                    bTruncated = TRUE;
                }
            }
            // The separator colour was meant for the times alone, so the description's colour is
            // put back.
            pDC->SetTextColor(clrText != kNoColor ? clrText : gd.m_clrWindowText);
        }
    }
    return bTruncated;
}

BOOL CVizoPlannerView::DrawAppointmentImagesAndText(CDC* pDC, const CVizoAppointment* pApp, const CRect& r,
                                                    BOOL bCentre)
{
    const DWORD F = GetDrawFlags();
    BOOL bTruncated = FALSE;
    // The images must be loaded before their size is asked for, as the size decides whether any
    // are placed.
    CVizoPlannerManagerCtrl::LoadDefaultImages();
    const CSize sizeImage = CVizoPlannerManagerCtrl::GetDefaultImageSize();
    std::vector<int> images;
    BOOL bOverflow = FALSE;
    if (sizeImage.cx > 0) {
        int room = r.Width();
        // The recurrence image asks for half an image more than its own width: at 16 pixels, more
        // than 24. Image 1 marks an exception to the series and image 0 a regular occurrence.
        if (!(F & 0x80) && pApp->IsRecurrence() && room > sizeImage.cx * 3 / 2) {
            images.push_back(pApp->IsRecurrenceException() ? 1 : 0);
            room -= sizeImage.cx;
        }
        if (!(F & 0x40))
            for (int nImage : pApp->GetImages()) {
                // The first image that does not fit ends the list, and the overflow flag later
                // suppresses the description as well.
                if (room < sizeImage.cx) {
                    bOverflow = TRUE;
                    break;
                }
                images.push_back(nImage);
                room -= sizeImage.cx;
            }
    }
    const CString& strText = pApp->GetDescription();
    const int wText = strText.IsEmpty() ? 0 : pDC->GetTextExtent(strText).cx;
    int x = r.left + 1;
    const int wImages = static_cast<int>(images.size()) * sizeImage.cx;
    // Centres images and text as one block. In 200 pixels with one image of 16 and text of 60, the
    // free 116 are halved and the block moves 58 to the right.
    if (bCentre && r.Width() > wImages + wText + 8)
        x += (r.Width() - wImages - wText - 8) / 2;
    for (int nImage : images) {
        CVizoPlannerManagerCtrl::DrawDefaultImage(pDC, CPoint(x, r.top + (r.Height() - sizeImage.cy) / 2), nImage);
        x += sizeImage.cx;
    }
    // Without images the shift is undone, because DT_CENTER does the centring inside the full box
    // and the two would add up.
    if (images.empty())
        x = r.left;

    // The subject.
    if (!strText.IsEmpty()) {
        if (!bOverflow) {
            CRect box(x + 4, r.top, r.right - 1, r.bottom - 1);
            UINT fmt = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
            if (bCentre && images.empty() && wText < box.Width())
                fmt |= DT_CENTER;
            pDC->DrawText(strText, box, fmt);
            if (wText > box.Width())
                bTruncated = TRUE;
        } else {
            bTruncated = TRUE;
        }
    }
    return bTruncated;
}

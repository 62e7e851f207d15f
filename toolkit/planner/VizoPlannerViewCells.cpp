// What the month and week views share: whole-day cells with one line per
// item and a "more" icon.
#include "VizoPlannerView.h"

#include "VizoGlobalUtils.h"
#include "VizoPlannerDates.h"
#include "VizoPlannerManagerCtrl.h"
#include "VizoPlannerMonthLayout.h"

#include <algorithm>

BOOL CVizoPlannerView::IsDragListCounted() const
{
    // Dragged items are left out while a drag that is not a copy still stands where it was
    // captured; a copy is counted at once.
    return !m_arDragApps.empty() && !(IsDragDrop() && GetDragEffect() != DROPEFFECT_COPY && IsCaptureUnchanged());
}

void CVizoPlannerView::PlaceInCells(size_t nCells, BOOL bListOnly)
{
    std::vector<CVizoAppointment*> query = GetQueryList();
    std::vector<CVizoAppointment*> drag;
    if (IsDragListCounted())
        drag = m_arDragApps;
    // Without items, or before the cells match the expected count, the old icon places are dropped
    // so that none stays behind.
    if ((query.empty() && drag.empty()) || m_ViewRects.size() != nCells) {
        ClearUpDownRects();
        return;
    }
    for (const auto* list : {&drag, &query})
        for (CVizoAppointment* pApp : *list)
            if (pApp != nullptr)
                pApp->ResetDraw();
    CVizoPlannerMonthLayout::PlaceParams params;
    params.nCaptionHeight = GetCaptionHeight();
    params.nRowHeight = m_nRowHeight;
    // One pixel less than row height plus gap: a height of 18 with a scaled gap of 3 gives a step
    // of 20.
    params.nStep = CVizoGlobalUtils::ScaleByDPI(3) + m_nRowHeight - 1;
    params.bListOnly = bListOnly;
    CVizoPlannerMonthLayout::Place(
        drag, query, m_DateStart, m_ViewRects, params,
        [this](const COleDateTime& date, const CRect& area) { CheckVisibleAppointments(date, area, TRUE); });
    CheckVisibleUpDownIcons(TRUE);
    m_bUpdateToolTipInfo = TRUE;
}

void CVizoPlannerView::AddMoreIcon(BYTE nType, const CRect& rectDay)
{
    if (nType == 0 || m_pPlanner == nullptr)
        return;
    m_DownRects.push_back(CVizoPlannerMonthLayout::MoreIconRect(rectDay, m_pPlanner->GetImageSize()));
}

int CVizoPlannerView::HitTestCells(CPoint point) const
{
    const int nCaption = GetCaptionHeight();
    for (const CRect& cell : m_ViewRects) {
        // PtInRect leaves out the right and bottom edges, so the copy grows by one pixel; on a
        // shared border the earlier cell wins.
        CRect r = cell;
        r.right++;
        r.bottom++;
        if (r.PtInRect(point))
            return point.y < cell.top + std::min(nCaption, cell.Height()) ? VIZO_PLANNER_HITTEST_DAY_CAPTION
                                                                           : VIZO_PLANNER_HITTEST_CLIENT;
    }
    return VIZO_PLANNER_HITTEST_CLIENT;
}

void CVizoPlannerView::SetWholeDaySelection(const COleDateTime& start, const COleDateTime& end, BOOL bRedraw)
{
    using VizoPlannerDates::DateOnly;
    const COleDateTimeSpan last(VizoPlannerDates::kDayLastSecond);
    // The later end takes its day's last second, whichever way the selection runs: 3 to 5 March
    // ends at the close of the 5th, while 5 to 3 March starts there and ends at 00:00 on the 3rd.
    if (!(start > end) || IsOneDay(start, end))
        CVizoPlannerView::SetSelection(DateOnly(start), DateOnly(end) + last, bRedraw);
    else
        CVizoPlannerView::SetSelection(DateOnly(start) + last, DateOnly(end), bRedraw);
}

BOOL CVizoPlannerView::CanResizeCellEdges(int nHit) const
{
    return (nHit == VIZO_PLANNER_HITTEST_APPOINTMENT_LEFT || nHit == VIZO_PLANNER_HITTEST_APPOINTMENT_RIGHT) &&
           !IsReadOnly();
}

void CVizoPlannerView::SetCellOption(BOOL& bOption, BOOL bValue)
{
    // Any non-zero value counts as TRUE, so passing 2 for an option already on causes no new
    // layout.
    if ((bValue ? TRUE : FALSE) == bOption)
        return;
    bOption = bValue ? TRUE : FALSE;
    AdjustLayout(TRUE);
}

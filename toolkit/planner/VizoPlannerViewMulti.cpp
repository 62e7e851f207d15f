/*
 * Shows days side by side and splits each day's column into one sub-column per resource, with a
 * row of resource names under the day captions. The layout steps build on one another:
 * AdjustLayout settles heights and scroll ranges, AdjustRects cuts the columns,
 * AdjustCaptionFormat measures the names against them and AdjustAppointments places the
 * appointments in them. They share m_arResources, whose entries carry one rectangle per day column
 * in m_ViewRects. Painting, hit testing and tooltips read these rectangles without working them
 * out again, so they depend on a layout made for the present days and resources.
 */
#include "VizoPlannerViewMulti.h"

#include "VizoAppointment.h"
#include "VizoAppointmentBaseMultiStorage.h"
#include "VizoAppointmentBaseResourceInfo.h"
#include "VizoGlobalUtils.h"
#include "VizoPlannerDates.h"
#include "VizoPlannerMultiLayout.h"
#include "VizoVisualManager.h"

#include <algorithm>
#include <cmath>

using namespace VizoPlannerDates;
using MultiLayout = CVizoPlannerMultiLayout;

IMPLEMENT_DYNCREATE(CVizoPlannerViewMulti, CVizoPlannerViewDay)

namespace {

CVizoAppointmentBaseMultiStorage* MultiViewStorageOf(const CVizoPlannerManagerCtrl* pPlanner)
{
    return CVizoPlannerViewResources::StorageOf(pPlanner);
}

// Rounds because a time is stored as a fraction of a day: 23:59:59 may come out a hair below 86399
// seconds, and cutting that off would make OnDrawClient miss a selection of whole days.
long MultiSecondsOf(const COleDateTime& dt) { return std::lround(TimeOfDay(dt) * 86400.0); }

// LineTo leaves out the end point itself. The pen is selected out again before it is deleted,
// because GDI does not delete a pen that is in use.
void MultiLine(CDC* pDC, COLORREF clr, int x1, int y1, int x2, int y2)
{
    const HPEN hPen = ::CreatePen(PS_SOLID, 0, clr);
    const HGDIOBJ hOld = ::SelectObject(pDC->GetSafeHdc(), hPen);
    pDC->MoveTo(x1, y1);
    pDC->LineTo(x2, y2);
    ::SelectObject(pDC->GetSafeHdc(), hOld);
    ::DeleteObject(hPen);
}

} // namespace

// Starts with a single day: the range includes its end, so the end is set to the last second of
// the start day.
CVizoPlannerViewMulti::CVizoPlannerViewMulti(CVizoPlannerManagerCtrl* pPlanner) : CVizoPlannerViewDay(pPlanner)
{
    m_DateEnd = DateOnly(m_DateStart) + COleDateTimeSpan(kDayLastSecond);
}

CVizoPlannerViewMulti::~CVizoPlannerViewMulti() = default;

// The position in m_arResources, negative when the id is not there; callers have to test this
// before they index.
int CVizoPlannerViewMulti::FindResourceIndex(UINT_PTR nResourceID) const
{
    return CVizoPlannerViewResources::FindIndex(m_arResources, nResourceID);
}

// Stores the id before the notification, so a handler that asks for it already gets the new one.
// Setting the present id again returns TRUE without redraw or notification. The id is not checked
// against m_arResources.
BOOL CVizoPlannerViewMulti::SetCurrentResourceID(UINT_PTR nResourceID, BOOL bRedraw, BOOL bNotify)
{
    if (nResourceID == m_nCurrentResourceID)
        return TRUE;
    m_nCurrentResourceID = nResourceID;
    OnCurrentResourceChanged(bRedraw, bNotify);
    return TRUE;
}

// Brings m_arResources in line with the planner's storage. The result is FALSE without a planner,
// otherwise whatever Update reports.
BOOL CVizoPlannerViewMulti::UpdateResources()
{
    if (m_pPlanner == nullptr)
        return FALSE;
    return CVizoPlannerViewResources::Update(m_arResources, MultiViewStorageOf(m_pPlanner));
}

// Puts the resource's description before the day view's name, so "Room A" gives "Room A. "
// followed by that name. Without a storage, resource or description the plain name stays.
void CVizoPlannerViewMulti::GetAccName(CString& strName) const
{
    CVizoPlannerViewDay::GetAccName(strName);
    if (CVizoAppointmentBaseMultiStorage* pStorage = MultiViewStorageOf(m_pPlanner))
        if (const auto* pInfo = pStorage->GetResourceDescription(static_cast<UINT>(ControlResourceID()))) {
            const CString strText = pInfo->GetDescription();
            if (!strText.IsEmpty())
                strName = strText + L". " + strName;
        }
}

// ---------------------------------------------------------------- layout

void CVizoPlannerViewMulti::AdjustLayout(CDC*, const CRect& rectClient)
{
    // Resources are loaded on first use, since the band rows below are counted by resource id.
    if (m_arResources.empty())
        UpdateResources();
    const int mps = GetMinutesPerSlot();
    // Ten shown hours at 30 minutes a slot make 20 slots. At least one is kept, so the scroll
    // range below does not become negative.
    const int nSlots = std::max(1, GetShownHours() * 60 / mps);
    const int nDays = std::max(1, GetShownDays());
    std::vector<const CVizoAppointment*> all;
    for (CVizoAppointment* p : GetQueryList())
        all.push_back(p);
    // Appointments being dragged count as well, so the all-day band is measured with them
    // included.
    if (IsDragListUsed())
        all.insert(all.end(), m_arDragApps.begin(), m_arDragApps.end());
    std::vector<UINT> ids;
    for (const XResource& r : m_arResources)
        ids.push_back(r.m_ResourceID);
    const int rows = MultiLayout::CountBandRows(all, ids, m_DateStart, nDays);
    const DWORD flags = GetDrawFlags();
    const int nDPI5 = CVizoGlobalUtils::ScaleByDPI(5);
    const BOOL bHeaderScrolling = m_pPlanner != nullptr && m_pPlanner->m_bHeaderScrollingEnabled;
    // The resource row lies under the day captions: the day geometry below it,
    // counted again once the rows have their final height.
    int R = std::max(1, m_nRowHeight);
    CVizoPlannerDayLayout::Geometry g;
    // The resource row is as high as a slot row, which is known only after the geometry is
    // computed. If the old height is 20 and the new one 24, the first pass reserves 20 and learns
    // 24, and the second reserves 24. An unchanged height ends the loop after one pass.
    for (int pass = 0; pass < 2; pass++) {
        CRect rc = rectClient;
        rc.top += R;
        g = CVizoPlannerDayLayout::AdjustGeometry(rc, m_nRowHeight, nSlots, rows, mps == 60, flags, bHeaderScrolling,
                                                  nDPI5);
        if (g.nRowHeight == R)
            break;
        R = g.nRowHeight;
    }
    m_rectTimeBar = g.rectTimeBar;
    // The geometry was computed below the resource row, so the time bar is pulled up again to the
    // top of the client area.
    m_rectTimeBar.top = rectClient.top;
    m_rectApps = g.rectApps;
    m_nRowHeight = g.nRowHeight;
    // From here on the header height means day captions plus resource row; OnPaint takes one row
    // height off again to split the two.
    m_nHeaderHeight = g.nHeaderHeight + g.nRowHeight;
    m_nHeaderAllDayHeight = g.nHeaderAllDayHeight;
    m_nHeaderScrollTotal = g.nHeaderScrollTotal;
    m_nHeaderScrollPage = g.nHeaderScrollPage;
    m_nHeaderScrollPos = std::clamp(m_nHeaderScrollPos, 0, std::max(0, m_nHeaderScrollTotal - m_nHeaderScrollPage + 1));
    m_nVertScrollPage = std::max(1, m_rectApps.Height() / std::max(1, m_nRowHeight));
    // The total is the index of the last slot, while the position is bounded by the count: with 48
    // slots and a page of 20 the total is 47 and the position ends at 28, which shows slots 28 to
    // 47.
    m_nVertScrollTotal = nSlots - 1;
    m_nVertScrollPos = std::clamp(m_nVertScrollPos, 0, std::max(0, nSlots - m_nVertScrollPage));
}

// Cuts the area into day columns and each of these among the resources. It also clears the
// selected days and the tooltip flags, so AdjustCaptionFormat has to run afterwards to set the
// flags from the new widths.
void CVizoPlannerViewMulti::AdjustRects()
{
    const int nDays = std::max(1, GetShownDays());
    m_ViewRects = CVizoPlannerDayLayout::ColumnRects(m_rectApps, nDays);
    m_arSelectedDays.assign(m_ViewRects.size(), FALSE);
    if (m_arResources.empty())
        UpdateResources();
    const int N = static_cast<int>(m_arResources.size());
    for (XResource& r : m_arResources) {
        r.m_bToolTip = FALSE;
        r.m_arRects.assign(m_ViewRects.size(), CRect());
    }
    // Days are the outer division: with 2 days and 3 resources there are 6 columns, and the last
    // one is entry 1 of the third resource's m_arRects. Without resources nothing is split.
    for (size_t d = 0; d < m_ViewRects.size() && N > 0; d++) {
        const auto subs = MultiLayout::SubColumns(m_ViewRects[d], N);
        for (int j = 0; j < N; j++)
            m_arResources[static_cast<size_t>(j)].m_arRects[d] = subs[static_cast<size_t>(j)];
    }
    AdjustScrollSizes();
}

void CVizoPlannerViewMulti::AdjustCaptionFormat(CDC* pDC)
{
    CVizoPlannerView::AdjustCaptionFormat(pDC);
    if (pDC == nullptr)
        return;
    for (XResource& r : m_arResources) {
        if (r.m_arRects.empty())
            continue;
        // The first day's column stands for the other days. A name 97 pixels wide needs a column
        // of at least 100, as 97 + 2 >= 99 already asks for a tooltip. The flag also turns the
        // caption from centred to left-aligned in OnDrawResourceCaptions.
        const BOOL bTip = pDC->GetTextExtent(r.m_strDescription).cx + 2 >= r.m_arRects.front().Width();
        if (bTip != r.m_bToolTip) {
            r.m_bToolTip = bTip;
            m_bUpdateToolTipInfo = TRUE;
        }
    }
}

// Places the queried and the dragged appointments anew, resource by resource and day by day.
// Positions are written into the appointments and also kept in m_arPlaced and m_arPlacedDrag; the
// up and down icons are chosen from the same result.
void CVizoPlannerViewMulti::AdjustAppointments()
{
    const std::vector<CVizoAppointment*> query = GetQueryList();
    const BOOL bDrag = IsDragListUsed();
    // The reset covers the full lists because placeList visits just the runs of known resources;
    // an appointment of another resource would otherwise keep its position from an earlier layout.
    for (CVizoAppointment* p : query)
        if (p != nullptr)
            p->ResetDraw();
    for (CVizoAppointment* p : m_arDragApps)
        if (p != nullptr)
            p->ResetDraw();
    // placeList appends to these, so the entries of the last layout have to go first.
    m_arPlaced.clear();
    m_arPlacedDrag.clear();
    m_UpRects.clear();
    m_DownRects.clear();
    m_HeaderUpRects.clear();
    m_HeaderDownRects.clear();

    const DWORD flags = GetDrawFlags();
    CVizoPlannerDayLayout::Params params;
    params.nMinutesPerSlot = GetMinutesPerSlot();
    params.nRowHeight = m_nRowHeight;
    params.nFirstVisibleSlot = GetFirstVisibleSlot();
    params.nGap = CVizoGlobalUtils::ScaleByDPI(3);
    params.bNoDayDuration = (flags & VIZO_PLANNER_DRAWFLAG_NO_DAY_DURATION) != 0;
    params.nHeaderHeight = m_nHeaderHeight;
    params.nHeaderScrollPos = m_nHeaderScrollPos;
    const long first = SerialOf(m_DateStart);
    const CSize image = GetUpDownImageSize();
    const BOOL bIcons = image.cx != 0 && image.cy != 0 && !(flags & VIZO_PLANNER_DRAWFLAG_NO_UPDOWN_ICONS);

    auto placeList = [&](const std::vector<CVizoAppointment*>& list, std::vector<CVizoPlannerDayLayout::Placed>& keep) {
        const std::vector<const CVizoAppointment*> apps(list.begin(), list.end());
        for (const XResource& r : m_arResources) {
            // FindRun gives a half-open range: 3 and 5 mean entries 3 and 4. One range per
            // resource requires that the list holds a resource's appointments next to each other.
            const auto [i0, i1] = MultiLayout::FindRun(apps, r.m_ResourceID);
            if (i0 == i1)
                continue;
            const std::vector<const CVizoAppointment*> run(apps.begin() + static_cast<std::ptrdiff_t>(i0),
                                                           apps.begin() + static_cast<std::ptrdiff_t>(i1));
            for (size_t d = 0; d < r.m_arRects.size() && d < m_ViewRects.size(); d++) {
                const COleDateTime day = FromSerial(first + static_cast<long>(d));
                // Handles one day in one column per call. The code relies on the result keeping
                // the order of run, so that placed[k] belongs to list[i0 + k], which also supplies
                // the non-const pointer.
                auto placed = CVizoPlannerDayLayout::Place(run, day, {r.m_arRects[d]}, params);
                CVizoPlannerDayLayout::CheckVisible(placed, m_rectApps, m_nHeaderAllDayHeight, FALSE);
                for (size_t k = 0; k < placed.size(); k++) {
                    CVizoAppointment* pApp = list[i0 + k];
                    for (const auto& part : placed[k].parts) {
                        pApp->SetRectDraw(part.rect, day);
                        pApp->SetVisibleDraw(part.bVisible, day);
                    }
                }
                if (bIcons) {
                    const CRect& c = r.m_arRects[d];
                    // The all-day band lies directly above the slots, so this resource's share of
                    // it ends at c.top. Band and slots have separate scroll positions and
                    // therefore get separate icons.
                    const CRect band(c.left, c.top - m_nHeaderAllDayHeight, c.right, c.top);
                    if (const BYTE header = CVizoPlannerDayLayout::GetUpDownFlags(placed, 0, band, TRUE))
                        AddHeaderUpDownRect(header, band);
                    if (const BYTE slots = CVizoPlannerDayLayout::GetUpDownFlags(placed, 0, c, FALSE))
                        AddUpDownRect(slots, c);
                }
                // Moving the entries out comes last, because the steps above need placed whole and
                // in step with run. Entries without an appointment are dropped.
                for (auto& p : placed)
                    if (p.pApp != nullptr)
                        keep.push_back(std::move(p));
            }
        }
    };
    placeList(query, m_arPlaced);
    if (bDrag)
        placeList(m_arDragApps, m_arPlacedDrag);
    m_bUpdateToolTipInfo = TRUE;
}

// ---------------------------------------------------------------- points, hit testing, tooltips

CRect CVizoPlannerViewMulti::GetDayRect(const COleDateTime& date) const
{
    // The half second absorbs rounding in the floating-point dates at both ends of the range.
    if (Linear(date) < Linear(m_DateStart) - kHalfSecond || Linear(date) > Linear(m_DateEnd) + kHalfSecond)
        return CRect();
    const int r = FindResourceIndex(ControlResourceID());
    const long i = SerialOf(date) - SerialOf(m_DateStart);
    // The resource index is tested first, since the last condition uses it. A layout that does not
    // match the shown days gives an empty rectangle.
    if (r < 0 || static_cast<int>(m_ViewRects.size()) != GetShownDays() || i < 0 ||
        i >= static_cast<long>(m_arResources[static_cast<size_t>(r)].m_arRects.size()))
        return CRect();
    const CRect& c = m_arResources[static_cast<size_t>(r)].m_arRects[static_cast<size_t>(i)];
    const long secs = std::lround(TimeOfDay(date) * 86400.0);
    const int hour = static_cast<int>(secs / 3600), minute = static_cast<int>(secs / 60 % 60);
    // 10:45 with 8 as the first hour and 30-minute slots is slot 165 / 30 = 5; at scroll position
    // 2 with 20-pixel rows its top lies 60 below the column's. Nothing is clipped, so a slot
    // scrolled out above gets a top over the column.
    const int top =
        c.top + (((hour - GetFirstShownHour()) * 60 + minute) / GetMinutesPerSlot() - m_nVertScrollPos) * m_nRowHeight;
    return CRect(c.left, top, c.right, top + m_nRowHeight);
}

// The day view answers first; its answer is then adjusted for a header that includes the resource
// row.
int CVizoPlannerViewMulti::HitTestArea(CPoint point) const
{
    return MultiLayout::HitTestArea(CVizoPlannerViewDay::HitTestArea(point), point, m_nHeaderHeight);
}

// The rectangles are copied in the order of m_arResources, so the index found is also the
// resource's. A point in no column yields the planner's current resource, or 0 without a planner,
// so the result alone does not tell whether a column was hit.
UINT_PTR CVizoPlannerViewMulti::GetResourceIDFromPoint(CPoint point) const
{
    std::vector<std::vector<CRect>> rects;
    rects.reserve(m_arResources.size());
    for (const XResource& r : m_arResources)
        rects.push_back(r.m_arRects);
    const int i = MultiLayout::ResourceIndexFromPoint(point, m_nHeaderHeight, rects);
    if (i >= 0)
        return m_arResources[static_cast<size_t>(i)].m_ResourceID;
    return m_pPlanner != nullptr ? m_pPlanner->GetCurrentResourceID() : 0;
}

// Adds to the day view's tooltips one per day for a name too wide for its column. It covers the
// lower half of the header, 20 to 40 for a height of 40.
void CVizoPlannerViewMulti::OnUpdateToolTips()
{
    CVizoPlannerViewDay::OnUpdateToolTips();
    for (const XResource& r : m_arResources) {
        if (!r.m_bToolTip)
            continue;
        for (const CRect& c : r.m_arRects)
            AddToolTip(CRect(c.left, m_nHeaderHeight / 2, c.right, m_nHeaderHeight));
    }
}

// Answers for the resource row itself and leaves other points to the day view. The text is emptied
// first, so an id that is not in m_arResources leaves it empty.
void CVizoPlannerViewMulti::GetToolTipText(CString& strText, CPoint point)
{
    if (MultiLayout::IsInResourceRow(point, m_nHeaderHeight)) {
        strText.Empty();
        const UINT_PTR id = GetResourceIDFromPoint(point);
        const int i = FindResourceIndex(id);
        if (i >= 0)
            strText = m_arResources[static_cast<size_t>(i)].m_strDescription;
        return;
    }
    CVizoPlannerViewDay::GetToolTipText(strText, point);
}

// ---------------------------------------------------------------- painting

void CVizoPlannerViewMulti::OnPaint(CDC* pDC, const CRect& rectClient)
{
    if (pDC == nullptr)
        return;
    // The cells go first: they clear the strip at the left of each column, which
    // OnDrawAppointmentsDuration then colours.
    OnDrawClient(pDC, m_rectApps);
    OnDrawAppointmentsDuration(pDC);
    if (m_nHeaderAllDayHeight > 0) {
        const CRect band(m_rectApps.left, m_rectApps.top - m_nHeaderAllDayHeight, m_rectApps.right, m_rectApps.top);
        OnDrawHeaderAllDay(pDC, band);
        // The clip keeps scrolled band rows out of the captions and the slots. It has to be lifted
        // again before the slot area sets its own, as clips intersect.
        const int saved = pDC->SaveDC();
        pDC->IntersectClipRect(&band);
        OnDrawAppointments(pDC, band, COleDateTime());
        pDC->RestoreDC(saved);
    }
    if (!m_rectTimeBar.IsRectEmpty())
        OnDrawTimeBar(pDC, m_rectTimeBar, IsCurrentTimeVisible());
    const int saved = pDC->SaveDC();
    pDC->IntersectClipRect(&m_rectApps);
    OnDrawAppointments(pDC, m_rectApps, COleDateTime());
    pDC->RestoreDC(saved);
    OnDrawUpDownIcons(pDC);
    if (m_nHeaderHeight != 0) {
        // With a header of 44 and rows of 20, the day captions fill 0 to 24 and the resource names
        // 24 to 44. Drawing them this late keeps them above the cells and appointments.
        CRect strip(m_rectApps.left, rectClient.top, rectClient.right, rectClient.top + m_nHeaderHeight);
        strip.bottom -= m_nRowHeight;
        OnDrawCaptions(pDC, strip);
        OnDrawResourceCaptions(pDC, CRect(strip.left, strip.bottom, strip.right, strip.bottom + m_nRowHeight));
    }
    UpdateToolTipInfo();
}

// Repeats the resource names under each day, in cells that take their sides from the resource's
// column and their height from rect.
void CVizoPlannerViewMulti::OnDrawResourceCaptions(CDC* pDC, const CRect& rect)
{
    CVizoVisualManager* pManager = CVizoVisualManager::GetActive();
    if (pDC == nullptr || pManager == nullptr || rect.IsRectEmpty() || m_arResources.empty())
        return;
    const HFONT hOld = (GetDrawFlags() & VIZO_PLANNER_DRAWFLAG_CAPTION_BOLD) ? SelectFont(pDC, TRUE, FALSE)
                                                                            : SelectFont(pDC, FALSE, FALSE);
    const int mode = pDC->SetBkMode(TRANSPARENT);
    for (size_t d = 0; d < m_ViewRects.size(); d++) {
        const CRect& col = m_ViewRects[d];
        const CRect row(col.left, rect.top, col.right, rect.bottom);
        const auto& first = m_arResources.front().m_arRects;
        OnDrawHeader(pDC, row, d < first.size() ? first[d].Width() : col.Width());
        for (const XResource& r : m_arResources) {
            if (d >= r.m_arRects.size())
                break;
            const CRect cell(r.m_arRects[d].left, rect.top, r.m_arRects[d].right, rect.bottom);
            pManager->SetPlannerMonthItemMode(TRUE);
            const COLORREF clrText = OnDrawCaption(pDC, cell, FALSE, FALSE);
            // Too wide: from the left, the full text in a tooltip.
            OnDrawCaptionText(pDC, cell, r.m_strDescription, clrText,
                              (r.m_bToolTip ? DT_LEFT : DT_CENTER) | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX |
                                  DT_END_ELLIPSIS,
                              FALSE);
        }
    }
    pDC->SetBkMode(mode);
    if (hOld != nullptr)
        ::SelectObject(pDC->GetSafeHdc(), hOld);
}

void CVizoPlannerViewMulti::OnDrawClient(CDC* pDC, const CRect& rect)
{
    CVizoVisualManager* pManager = CVizoVisualManager::GetActive();
    if (pDC == nullptr || pManager == nullptr || m_pPlanner == nullptr)
        return;
    const DWORD flags = GetDrawFlags();
    const int mps = GetMinutesPerSlot(), s = 60 / mps;
    // Index 0 is for working slots and 1 for the others, matching w in the slot loop.
    const COLORREF clrHour[2] = {GetHourLineColor(TRUE, TRUE), GetHourLineColor(FALSE, TRUE)};
    const COLORREF clrInner[2] = {GetHourLineColor(TRUE, FALSE), GetHourLineColor(FALSE, FALSE)};
    const COLORREF clrSelection = pManager->GetPlannerSelectionColor(this);
    const COLORREF clrDayLine = pManager->GetPlannerDayLineColor(this);
    const COLORREF clrDefaultSlot = pManager->GetPlannerDefaultSlotColor();
    // The whole area gets the non-working look first, so a slot that receives no fill of its own
    // below shows this background.
    OnDrawAppointmentFrame(pDC, rect, FALSE);
    pManager->SetPlannerCellState(FALSE, FALSE);
    if (m_nRowHeight <= 0)
        return;
    // A selection of whole days shows in the all-day band instead.
    const BOOL bWholeDays = (MultiSecondsOf(m_SelStart) == 0 && MultiSecondsOf(m_SelEnd) == 86399) ||
                            (MultiSecondsOf(m_SelEnd) == 0 && MultiSecondsOf(m_SelStart) == 86399);
    const UINT_PTR current = ControlResourceID();
    const int firstSlot = GetFirstVisibleSlot();
    // One slot more than fits whole, for the cut-off row at the bottom, but not past the end of
    // the day. From slot 16, 410 pixels at 20 a row give 16 + 20 + 1 = 37.
    const int lastSlot = std::min(24 * s, firstSlot + rect.Height() / m_nRowHeight + 1);
    const int strip = (flags & VIZO_PLANNER_DRAWFLAG_NO_DAY_DURATION) ? 0 : CVizoGlobalUtils::ScaleByDPI(6);
    const long first = SerialOf(m_DateStart);
    VIZO_PLANNER_CUSTOM_COLORS colors;
    colors.pView = this;
    bool bFirstColumn = true;
    for (size_t d = 0; d < m_ViewRects.size(); d++) {
        const COleDateTime day = FromSerial(first + static_cast<long>(d));
        const BOOL bWeekend = day.GetDayOfWeek() == 1 || day.GetDayOfWeek() == 7;
        for (const XResource& r : m_arResources) {
            if (d >= r.m_arRects.size())
                break;
            const CRect& c = r.m_arRects[d];
            int ws = m_pPlanner->GetFirstWorkingHour(FALSE) * 60 + m_pPlanner->GetFirstWorkingMinute(FALSE);
            int we = m_pPlanner->GetLastWorkingHour(FALSE) * 60 + m_pPlanner->GetLastWorkingMinute(FALSE);
            int own0 = 0, own1 = 0;
            // Hours of the resource's own replace the planner's; both are in minutes since
            // midnight.
            if (MultiLayout::ResourceWorkingHours(r.m_dtWorkStart, r.m_dtWorkEnd, own0, own1)) {
                ws = own0;
                we = own1;
            }
            // 8:30 is 510 minutes, so with 30-minute slots work starts at slot 8 * 2 + 30 / 30 =
            // 17.
            const int workStart = ws / 60 * s + ws % 60 / mps, workEnd = we / 60 * s + we % 60 / mps;
            const int left = strip ? c.left + strip + 1 : c.left;
            const COleDateTime from = day + COleDateTimeSpan(0, 0, firstSlot * mps, 0);
            const COleDateTime to = day + COleDateTimeSpan(0, 0, lastSlot * mps - 1, 59);
            // Asks once for the whole visible stretch. A non-zero answer holds for its slots; with
            // 0 the loop asks for each slot separately.
            const int dayAnswer = QueryCustomColors(r.m_ResourceID, from, to, &colors);
            for (int k = firstSlot; k < lastSlot; k++) {
                const int top = c.top + (k - firstSlot) * m_nRowHeight;
                // Stops one pixel short of the row's end, which leaves room for the line drawn at
                // box.bottom.
                const CRect box(left, top, c.right, top + m_nRowHeight - 1);
                const COleDateTime t = day + COleDateTimeSpan(0, 0, k * mps, 0);
                int answer = dayAnswer;
                if (answer == 0)
                    answer = QueryCustomColors(r.m_ResourceID, t, t + COleDateTimeSpan(0, 0, mps - 1, 59), &colors);
                const BOOL bIn = k >= workStart && k < workEnd;
                // Answer 1 makes the slot non-working and 2 working; 3 goes by the hours even at
                // the weekend, and the rest by the hours on weekdays. Saturday 10:00 inside the
                // hours is thus working with 3 but not with 0.
                const BOOL bWorking = answer == 2 || (answer == 3 && bIn) || (answer != 1 && answer != 3 && !bWeekend && bIn);
                // The selection wins over custom colours and shows in the current resource's
                // column alone.
                if (!bWholeDays && r.m_ResourceID == current && IsDateInSelection(t))
                    pDC->FillSolidRect(&box, clrSelection);
                else if (bWorking) {
                    if (colors.clrWorking != 0xFF000000u)
                        pDC->FillSolidRect(&box, colors.clrWorking);
                    else
                        OnDrawAppointmentFrame(pDC, box, TRUE);
                } else if (colors.clrNonWorking != 0xFF000000u && colors.clrNonWorking != clrDefaultSlot) {
                    pDC->FillSolidRect(&box, colors.clrNonWorking);
                }
                const int w = bWorking ? 0 : 1;
                // The line under slot k borders on slot k + 1, so it takes the hour colour when
                // that one starts an hour: k = 1, 3, 5 at two slots an hour.
                MultiLine(pDC, (k + 1) % s == 0 ? clrHour[w] : clrInner[w], left, box.bottom, c.right, box.bottom);
            }
            if (strip) {
                pDC->FillSolidRect(CRect(c.left, c.top, c.left + strip, c.bottom), ::GetSysColor(COLOR_WINDOW));
                MultiLine(pDC, clrDayLine, c.left + strip, c.top, c.left + strip, c.bottom);
            }
            if (!bFirstColumn)
                MultiLine(pDC, clrDayLine, c.left, c.top, c.left, c.bottom);
            bFirstColumn = false;
        }
    }
}

// Fills the band, draws a cell per day and resource, and then lays today's cell over the full
// width of its day, across the resources.
void CVizoPlannerViewMulti::OnDrawHeaderAllDay(CDC* pDC, const CRect& rectAllDay)
{
    CVizoVisualManager* pManager = CVizoVisualManager::GetActive();
    if (pDC == nullptr || pManager == nullptr)
        return;
    pManager->OnFillPlannerAllDayArea(pDC, this, rectAllDay);
    const COLORREF clrDayLine = pManager->GetPlannerDayLineColor(this);
    const BOOL bLines = m_ViewRects.size() * m_arResources.size() > 1;
    SYSTEMTIME st{};
    ::GetLocalTime(&st);
    const long today = SerialOf(COleDateTime(st.wYear, st.wMonth, st.wDay, 0, 0, 0));
    const long first = SerialOf(m_DateStart);
    const UINT_PTR current = ControlResourceID();
    for (size_t d = 0; d < m_ViewRects.size(); d++) {
        if (bLines && d > 0)
            MultiLine(pDC, clrDayLine, m_ViewRects[d].left, rectAllDay.top, m_ViewRects[d].left, rectAllDay.bottom - 1);
        const BOOL bSelected = d < m_arSelectedDays.size() && m_arSelectedDays[d];
        for (size_t j = 0; j < m_arResources.size(); j++) {
            const XResource& r = m_arResources[j];
            if (d >= r.m_arRects.size())
                break;
            const CRect& c = r.m_arRects[d];
            // The first resource is left out because its left edge is the day's, where the line
            // between days is drawn.
            if (bLines && j > 0)
                MultiLine(pDC, clrDayLine, c.left, rectAllDay.top, c.left, rectAllDay.bottom - 1);
            pManager->OnDrawPlannerAllDayCell(pDC, this, CRect(c.left, rectAllDay.top, c.right, rectAllDay.bottom),
                                              FALSE, bSelected && r.m_ResourceID == current);
        }
        if (first + static_cast<long>(d) == today)
            pManager->OnDrawPlannerAllDayCell(
                pDC, this, CRect(m_ViewRects[d].left, rectAllDay.top, m_ViewRects[d].right, rectAllDay.bottom), TRUE,
                FALSE);
    }
}

// Colours the strip that OnDrawClient left free, so both must scale the same width of 6. Where
// several appointments share a day and resource, the last one drawn stays visible, and dragged
// ones come after the rest.
void CVizoPlannerViewMulti::OnDrawAppointmentsDuration(CDC* pDC)
{
    const DWORD flags = GetDrawFlags();
    if (pDC == nullptr || (flags & VIZO_PLANNER_DRAWFLAG_NO_DAY_DURATION))
        return;
    const int strip = CVizoGlobalUtils::ScaleByDPI(6);
    const long first = SerialOf(m_DateStart);
    auto marks = [&](const std::vector<CVizoAppointment*>& list) {
        for (const CVizoAppointment* pApp : list) {
            if (pApp == nullptr || pApp->GetDurationColor() == 0xFF000000u || !(pApp->IsAllDay() || pApp->IsMultiDay()))
                continue;
            const int r = FindResourceIndex(pApp->GetResourceID());
            if (r < 0)
                continue;
            const auto& rects = m_arResources[static_cast<size_t>(r)].m_arRects;
            for (size_t d = 0; d < rects.size(); d++) {
                if (!IsAppointmentInDate(*pApp, FromSerial(first + static_cast<long>(d))))
                    continue;
                const CRect& c = rects[d];
                // From the second day on the fill starts one pixel further right and spares the
                // dividing line at c.left.
                pDC->FillSolidRect(CRect(c.left + (d > 0 ? 1 : 0), c.top, c.left + strip, c.bottom),
                                   pApp->GetDurationColor());
            }
        }
    };
    marks(GetQueryList());
    if (IsDragListUsed())
        marks(m_arDragApps);
}

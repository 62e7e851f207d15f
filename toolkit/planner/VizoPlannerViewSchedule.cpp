/*
 * Shows appointments as horizontal bars on a time axis, with days side by side and resources
 * stacked as bands inside them. AdjustLayout fixes the frame and slot width, AdjustRects builds
 * day columns, bands and scroll ranges, and AdjustAppointments then places the bars and marks
 * which are visible. The geometry is computed by ScheduleLayout from the values GetScale and
 * GetFrame gather. Day columns and bands are kept unscrolled, while bar rectangles already include
 * the scroll positions, so code comparing the two must shift one of them. Mouse, key and drag
 * handlers turn points into dates and resources and rerun the part of the layout they affect.
 */
#include "VizoPlannerViewSchedule.h"

#include "OleDataObject.h"
#include "VizoAppointment.h"
#include "VizoAppointmentBaseMultiStorage.h"
#include "VizoAppointmentBaseResourceInfo.h"
#include "VizoAppointmentStorage.h"
#include "VizoGlobalUtils.h"
#include "VizoPlannerBlock.h"
#include "VizoPlannerDates.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

using namespace VizoPlannerDates;
using ScheduleLayout = CVizoPlannerScheduleLayout;

IMPLEMENT_DYNCREATE(CVizoPlannerViewSchedule, CVizoPlannerViewDay)

namespace {

CVizoAppointmentBaseMultiStorage* MultiStorageOf(const CVizoPlannerManagerCtrl* pPlanner)
{
    return CVizoPlannerViewResources::StorageOf(pPlanner);
}

int ScheduleMinutesOf(const COleDateTime& dt)
{
    // Rounds to whole seconds before dropping them, so a 09:30 stored a hair too low still gives
    // 34200 / 60 = 570 and not 569. A time that rounds up to midnight would give 1440 and is held
    // at 1439, the last minute of the same day.
    return std::min(1439, static_cast<int>(std::lround(TimeOfDay(dt) * 86400.0) / 60));
}

// Minutes become a fraction of the day: 570 adds 570 / 1440, which is 09:30.
COleDateTime ScheduleAt(long day, int minutes) { return FromLinear(static_cast<double>(day) + minutes / 1440.0); }

} // namespace

CVizoPlannerViewSchedule::CVizoPlannerViewSchedule(CVizoPlannerManagerCtrl* pPlanner) : CVizoPlannerViewDay(pPlanner)
{
}

CVizoPlannerViewSchedule::~CVizoPlannerViewSchedule() = default;

// ---------------------------------------------------------------- scale and resources

BOOL CVizoPlannerViewSchedule::IsTimeDeltaDay() const
{
    return m_pPlanner != nullptr && m_pPlanner->m_bScheduleTimeDeltaDay;
}

// In day-delta mode the step is a fixed hour, whatever slot length the planner is set to.
int CVizoPlannerViewSchedule::GetMinutes() const { return IsTimeDeltaDay() ? 60 : GetMinutesPerSlot(); }

ScheduleLayout::Scale CVizoPlannerViewSchedule::GetScale() const
{
    ScheduleLayout::Scale s;
    // The scale is kept usable for the geometry code: at least one day, and a last hour that is
    // not before the first.
    s.nDays = std::max(1, GetViewDuration());
    s.nMinutes = GetMinutes();
    s.nFirstHour = GetFirstShownHour();
    s.nLastHour = std::max(s.nFirstHour, GetLastShownHour());
    s.nSlotWidth = m_nSlotWidth;
    return s;
}

ScheduleLayout::Frame CVizoPlannerViewSchedule::GetFrame() const
{
    // A copy of the layout as it stands now. Take a new one after a scroll or a layout change,
    // because an old frame still holds the former positions.
    ScheduleLayout::Frame f;
    f.rectResources = m_rectResources;
    f.rectApps = m_rectApps;
    f.rectTimeBar = m_rectTimeBar;
    f.nHeaderHeight = m_nHeaderHeight;
    f.nHorzScrollPos = m_nHorzScrollPos;
    f.dateStart = m_DateStart;
    f.dateEnd = m_DateEnd;
    f.scale = GetScale();
    return f;
}

int CVizoPlannerViewSchedule::GetLastColumnRight() const
{
    // Measured before horizontal scrolling, like the columns it comes from. Before there are
    // columns the right edge of the appointment area stands in.
    return m_ViewRects.empty() ? static_cast<int>(m_rectApps.right) : static_cast<int>(m_ViewRects.back().right);
}

UINT_PTR CVizoPlannerViewSchedule::GetCurrentResourceID() const
{
    // The stored id survives while the list is empty, so it counts again as soon as resources
    // return.
    return m_arResources.empty() ? 0 : m_nCurrentResourceID;
}

int CVizoPlannerViewSchedule::FindResourceIndex(UINT_PTR nResourceID) const
{
    return CVizoPlannerViewResources::FindIndex(m_arResources, nResourceID);
}

BOOL CVizoPlannerViewSchedule::SetCurrentResourceID(UINT_PTR nResourceID, BOOL bRedraw, BOOL bNotify)
{
    // Lets a current resource be chosen before the list is filled. The entries made here are blank
    // and merely match the storage's count; ids, captions and working days come from
    // UpdateResources. Without automatic resources, or with none in the storage, the call fails.
    if (m_arResources.empty()) {
        if (!m_bAutoResources)
            return FALSE;
        if (CVizoAppointmentBaseMultiStorage* pStorage = MultiStorageOf(m_pPlanner)) {
            CArray<UINT> ids;
            pStorage->GetResourceIDs(ids);
            if (ids.GetSize() != 0 && ids.GetSize() != static_cast<INT_PTR>(m_arResources.size()))
                m_arResources.resize(static_cast<size_t>(ids.GetSize()));
        }
        if (m_arResources.empty())
            return FALSE;
    }
    if (nResourceID == m_nCurrentResourceID)
        return TRUE;
    // The id is taken without looking it up in the list; for one that is not there
    // FindResourceIndex gives -1. It is stored before the notification so that handlers read the
    // new value.
    m_nCurrentResourceID = static_cast<UINT>(nResourceID);
    OnCurrentResourceChanged(bRedraw, bNotify);
    return TRUE;
}

// With m_bAutoResources off a null storage is passed, which empties the list instead of leaving it
// as it was.
BOOL CVizoPlannerViewSchedule::UpdateResources()
{
    CVizoAppointmentBaseMultiStorage* pStorage = MultiStorageOf(m_pPlanner);
    return CVizoPlannerViewResources::Update(m_arResources, m_bAutoResources ? pStorage : nullptr);
}

void CVizoPlannerViewSchedule::GetCaptionFormatStrings(CStringArray& formats)
{
    const DWORD flags = GetDrawFlags();
    // The short formats replace the base class's list just for a one-row header; with two rows the
    // flag has no effect here.
    if ((flags & VIZO_PLANNER_DRAWFLAG_CAPTION_SHORT) && !(flags & VIZO_PLANNER_DRAWFLAG_HEADER_TWO_ROWS)) {
        formats.RemoveAll();
        formats.Add(L"d dddd");
        formats.Add(L"d ddd");
        formats.Add(L"d");
        return;
    }
    CVizoPlannerViewDay::GetCaptionFormatStrings(formats);
}

void CVizoPlannerViewSchedule::GetAccName(CString& strName) const
{
    strName = L"Schedule View";
    if (CVizoAppointmentBaseMultiStorage* pStorage = MultiStorageOf(m_pPlanner))
        if (const auto* pInfo = pStorage->GetResourceDescription(static_cast<UINT>(ControlResourceID()))) {
            // The description goes in front, as in "Room 1. Schedule View"; an empty one leaves
            // the plain name.
            const CString strText = pInfo->GetDescription();
            if (!strText.IsEmpty())
                strName = strText + L". Schedule View";
        }
}

// ---------------------------------------------------------------- layout

void CVizoPlannerViewSchedule::AdjustLayout(CDC*, const CRect& rectClient)
{
    if (IsCurrentTimeVisible())
        StartCurrentTimeTimer(FALSE);
    else
        StopCurrentTimeTimer(FALSE);
    // The order matters from here on. The resource column decides where the appointment area
    // begins, and the slot width is computed from the width that remains. The header height then
    // gives the top of the time bar, and the bar's bottom gives the top of the appointment area.
    m_rectResources = ScheduleLayout::ResourceColumn(rectClient, static_cast<int>(m_arResources.size()));
    m_rectApps.left = m_rectResources.IsRectEmpty() ? 0 : m_rectResources.right;
    const int T = ScheduleLayout::TimeBarHeight(m_nRowHeight, m_bShowTimeBarDuration);
    m_nSlotWidth = ScheduleLayout::SlotWidth(m_rectApps.Width(), ::GetSystemMetrics(SM_CXVSCROLL), GetScale(), m_nRowHeight, T,
                                     IsTimeDeltaDay());
    m_nHeaderHeight = ScheduleLayout::HeaderHeight(m_nRowHeight, GetDrawFlags());
    // Long appointments are placed as bars among the others, so there is no all-day header to size
    // or scroll.
    m_nHeaderAllDayHeight = 0;
    m_nHeaderScrollPos = m_nHeaderScrollTotal = m_nHeaderScrollPage = 0;
    m_rectTimeBar = m_rectApps;
    m_rectTimeBar.top = m_nHeaderHeight;
    m_rectTimeBar.bottom = m_rectTimeBar.top + T;
    m_rectApps.top = m_rectTimeBar.bottom;
    SetSelection(m_SelStart, m_SelEnd, FALSE);
}

// Builds the day columns and splits each into one band per resource. Afterwards every resource has
// exactly as many rectangles as there are columns, which lets other methods index both by day.
void CVizoPlannerViewSchedule::AdjustRects()
{
    m_rectTimeBar.right = m_rectApps.right;
    const ScheduleLayout::Scale sc = GetScale();
    m_ViewRects = ScheduleLayout::DayColumns(m_rectApps, sc.DayWidth(), sc.nDays);
    m_arSelectedDays.assign(m_ViewRects.size(), FALSE);
    // Must come before N is read, or a first layout would produce no bands.
    if (m_bAutoResources && m_arResources.empty())
        UpdateResources();
    // When the days do not fill the width, the time bar ends with the last column instead of
    // running on over empty space.
    if (!m_ViewRects.empty() && m_ViewRects.back().right < m_rectTimeBar.right)
        m_rectTimeBar.right = m_ViewRects.back().right;
    const int N = static_cast<int>(m_arResources.size());
    for (XResource& r : m_arResources)
        r.m_arRects.assign(m_ViewRects.size(), CRect());
    if (N > 0)
        for (size_t i = 0; i < m_ViewRects.size(); i++) {
            const auto bands = ScheduleLayout::Bands(m_ViewRects[i], N, m_nRowHeight);
            for (int j = 0; j < N; j++)
                m_arResources[static_cast<size_t>(j)].m_arRects[i] = bands[static_cast<size_t>(j)];
        }
    m_szPanStep = CSize(CVizoGlobalUtils::ScaleByDPI(16), CVizoGlobalUtils::ScaleByDPI(16));
    // Comes last because the vertical range is read from the bands just built.
    AdjustScrollSizes();
}

// Computes both scroll ranges and takes over the positions the helpers return with them. With two
// or more resources the height follows from the bottom of the last band; otherwise it follows from
// the bars themselves.
void CVizoPlannerViewSchedule::AdjustScrollSizes()
{
    const ScheduleLayout::Scale sc = GetScale();
    const auto h = ScheduleLayout::HorzScroll(sc.TotalWidth(), m_rectApps, m_nHorzScrollPos);
    m_nHorzScrollPos = h.nPos;
    m_nHorzScrollTotal = h.nTotal;
    m_nHorzScrollPage = h.nPage;

    ScheduleLayout::ScrollRange v;
    if (m_arResources.size() >= 2) {
        const auto& last = m_arResources.back().m_arRects;
        if (!last.empty())
            v = ScheduleLayout::VertScrollBands(last.front().bottom, m_rectApps, m_nVertScrollPos);
    } else {
        const std::vector<CVizoAppointment*> query = GetQueryList();
        if (!query.empty() || !m_arDragApps.empty()) {
            std::vector<CRect> bars;
            auto collect = [&](const std::vector<CVizoAppointment*>& list) {
                // With exactly one resource, bars of other resources do not add to the height;
                // with none, every bar counts. The rectangles are those of the last placement and
                // so include the scroll position, which is why it is passed along below.
                for (const CVizoAppointment* pApp : list)
                    if (pApp != nullptr &&
                        (m_arResources.size() != 1 || pApp->GetResourceID() == m_arResources[0].m_ResourceID))
                        bars.push_back(pApp->GetRectDraw(COleDateTime()));
            };
            collect(query);
            if (IsDragListUsed())
                collect(m_arDragApps);
            v = ScheduleLayout::VertScrollBars(bars, m_nRowHeight, m_rectApps, m_nVertScrollPos);
        }
    }
    m_nVertScrollPos = v.nPos;
    m_nVertScrollTotal = v.nTotal;
    m_nVertScrollPage = v.nPage;
    // The base class is called once all six values are stored.
    CVizoPlannerView::AdjustScrollSizes();
}

// Places the queried appointments and, during a drag, the dragged ones, then works out visibility
// and the up and down arrows. It needs AdjustRects to have run for the current scale: if the
// number of columns differs from the number of days, it just clears the arrows and leaves.
void CVizoPlannerViewSchedule::AdjustAppointments()
{
    const ScheduleLayout::Scale sc = GetScale();
    const std::vector<CVizoAppointment*> query = GetQueryList();
    const BOOL bDrag = IsDragListUsed();
    if ((query.empty() && !bDrag) || static_cast<int>(m_ViewRects.size()) != sc.nDays) {
        ClearUpDownRects();
        return;
    }
    std::vector<const std::vector<CVizoAppointment*>*> lists{&query};
    if (bDrag)
        lists.push_back(&m_arDragApps);

    ScheduleLayout::PlaceParams p;
    p.dateStart = m_DateStart;
    p.dateEnd = m_DateEnd;
    p.scale = sc;
    p.nRowHeight = m_nRowHeight;
    // Keeps very short appointments wide enough to see and grab.
    p.nMinWidth = CVizoGlobalUtils::ScaleByDPI(3);
    p.nHorzScrollPos = m_nHorzScrollPos;
    p.nVertScrollPos = m_nVertScrollPos;
    p.nAppsLeft = m_rectApps.left;
    std::vector<ScheduleLayout::Resource> resources;
    // Without resources the whole day columns act as the bands of one default resource, so the
    // placing code needs no separate path.
    if (m_arResources.empty()) {
        ScheduleLayout::Resource def;
        def.nID = static_cast<UINT>(ControlResourceID());
        def.bands = m_ViewRects;
        resources.push_back(std::move(def));
        p.bDefaultResource = TRUE;
    } else {
        for (const XResource& r : m_arResources)
            resources.push_back(ScheduleLayout::Resource{r.m_ResourceID, r.m_arRects});
    }
    // The lists are placed one at a time, so dragged bars do not push the resting ones into other
    // rows.
    for (const auto* pList : lists) {
        // Old rectangles are dropped first; an appointment that gets no bar below would otherwise
        // keep its former place.
        for (CVizoAppointment* pApp : *pList)
            if (pApp != nullptr)
                pApp->ResetDraw();
        // Null entries are copied too, so that bar.nIndex means the same position in both lists.
        const std::vector<const CVizoAppointment*> apps(pList->begin(), pList->end());
        for (const ScheduleLayout::Bar& bar : ScheduleLayout::Place(apps, resources, p))
            (*pList)[bar.nIndex]->SetRectDraw(bar.rect, COleDateTime());
    }
    const BOOL bFull = m_arResources.size() > 1;
    // Every bar is one piece whose clip does not depend on the day: one pass
    // over all of them gives what a pass per shown day gives.
    CheckVisibleAppointments(COleDateTime(), m_rectApps, bFull);
    // Must follow the visibility pass, since it skips appointments that are marked visible.
    CheckVisibleUpDownIcons(bFull);
    m_bUpdateToolTipInfo = TRUE;
}

// Marks whether each bar can be seen. A zero date stands for any day and skips the date test. With
// fewer than two resources the bars are tested against the whole rectangle, otherwise against the
// part of it that their resource's band covers.
void CVizoPlannerViewSchedule::CheckVisibleAppointments(const COleDateTime& date, const CRect& rect,
                                                        BOOL bFullVisibleOnly)
{
    const BOOL bAnyDay = static_cast<DATE>(date) == 0;
    auto check = [&](const std::vector<CVizoAppointment*>& list, size_t i0, size_t i1, const CRect& clip) {
        for (size_t i = i0; i < i1; i++) {
            CVizoAppointment* pApp = list[i];
            if (pApp == nullptr || (!bAnyDay && !IsAppointmentInDate(*pApp, date)))
                continue;
            pApp->SetVisibleDraw(ScheduleLayout::IsBarVisible(pApp->GetRectDraw(COleDateTime()), clip, rect, bFullVisibleOnly),
                                 date);
        }
    };
    auto pass = [&](const std::vector<CVizoAppointment*>& list) {
        if (m_arResources.size() < 2) {
            check(list, 0, list.size(), rect);
            return;
        }
        // Each resource's run (from its first appointment while the id stays), found in one pass.
        std::unordered_map<UINT, std::pair<size_t, size_t>> runs;
        for (size_t i = 0; i < list.size();) {
            if (list[i] == nullptr) {
                i++;
                continue;
            }
            const UINT id = list[i]->GetResourceID();
            size_t j = i + 1;
            while (j < list.size() && list[j] != nullptr && list[j]->GetResourceID() == id)
                j++;
            // emplace keeps the first run of an id, so the list is expected to be grouped by
            // resource. For the ids 1, 1, 2, 1 the runs are [0, 2) for 1 and [2, 3) for 2; the
            // last entry is in no run and keeps its flag.
            runs.emplace(id, std::make_pair(i, j));
            i = j;
        }
        for (const XResource& r : m_arResources) {
            const auto it = runs.find(r.m_ResourceID);
            if (it == runs.end() || r.m_arRects.empty())
                continue;
            const auto [i0, i1] = it->second;
            CRect clip = rect;
            // Bands are unscrolled, so the scroll position is taken off before they are cut to the
            // area. With an area of 60 to 460, a band of 260 to 660 and a scroll of 100, the clip
            // is 160 to 460. The first day's rectangle is enough because just the vertical extent
            // is needed.
            clip.top = std::max(static_cast<int>(rect.top), r.m_arRects.front().top - m_nVertScrollPos);
            clip.bottom = std::min(static_cast<int>(rect.bottom), r.m_arRects.front().bottom - m_nVertScrollPos);
            check(list, i0, i1, clip);
        }
    };
    pass(GetQueryList());
    if (IsDragListUsed())
        pass(m_arDragApps);
}

// Looks through the day columns on screen for appointments that are not visible that day and adds
// an arrow in the direction where they are hidden. It relies on the rectangles and flags set by
// the placement and visibility passes. With a zero-sized image there are no arrows.
void CVizoPlannerViewSchedule::CheckVisibleUpDownIcons(BOOL bFullVisibleOnly)
{
    ClearUpDownRects();
    if (m_pPlanner == nullptr)
        return;
    const CSize image = m_pPlanner->GetImageSize();
    if (image.cx == 0 && image.cy == 0)
        return;
    const std::vector<CVizoAppointment*> query = GetQueryList();
    const BOOL bDrag = IsDragListUsed();
    const DROPEFFECT effect = GetDragEffect();
    // When a drag moves appointments, the dragged copies stand for the selected originals, so
    // those raise no arrows of their own. In a copy, or before the drag has changed anything, the
    // originals still count.
    const BOOL bSkipSelected = bDrag && effect != 0 && !(effect & DROPEFFECT_COPY) && !IsCaptureUnchanged();
    const long first = SerialOf(m_DateStart);
    std::unordered_map<UINT, int> indexOf;
    // Walking backwards lets the lowest index win for a duplicate id, as in FindIndex.
    for (size_t r = m_arResources.size(); r-- > 0;)
        indexOf[m_arResources[r].m_ResourceID] = static_cast<int>(r);
    for (size_t i = 0; i < m_ViewRects.size(); i++) {
        CRect day = m_ViewRects[i];
        // The column is shifted to its place on screen and cut to the area; days scrolled out of
        // sight are skipped.
        day.OffsetRect(-m_nHorzScrollPos, 0);
        CRect dayRect;
        if (!dayRect.IntersectRect(&day, &m_rectApps))
            continue;
        const COleDateTime date = FromSerial(first + static_cast<long>(i));
        auto scan = [&](const std::vector<CVizoAppointment*>& list, BOOL bQuery) {
            for (CVizoAppointment* pApp : list) {
                if (pApp == nullptr || !IsAppointmentInDate(*pApp, date) || pApp->IsVisibleDraw(date))
                    continue;
                if (bQuery && bSkipSelected && pApp->IsSelected())
                    continue;
                CRect rect = dayRect;
                if (m_arResources.size() > 1) {
                    const auto found = indexOf.find(pApp->GetResourceID());
                    const int r = found == indexOf.end() ? -1 : found->second;
                    // An appointment whose resource is not in the list is judged against the whole
                    // day column. A band that is scrolled out entirely gets no arrow.
                    if (r >= 0) {
                        const auto& bands = m_arResources[static_cast<size_t>(r)].m_arRects;
                        if (i >= bands.size())
                            continue;
                        CRect band = bands[i];
                        band.OffsetRect(-m_nHorzScrollPos, -m_nVertScrollPos);
                        if (!rect.IntersectRect(&band, &m_rectApps))
                            continue;
                    }
                }
                const BYTE kind = ScheduleLayout::UpDownKind(pApp->GetRectDraw(COleDateTime()), rect, bFullVisibleOnly);
                if (kind != 0)
                    AddUpDownRect(kind, rect);
            }
        };
        scan(query, TRUE);
        if (bDrag)
            scan(m_arDragApps, FALSE);
    }
}

// Bit 1 of the kind adds an up arrow at the top right, bit 2 a down arrow at the bottom right, and
// 3 adds both.
void CVizoPlannerViewSchedule::AddUpDownRect(BYTE nType, const CRect& rect)
{
    const CSize icon = m_pPlanner != nullptr ? m_pPlanner->GetImageSize() : CSize(0, 0);
    // Centres the icon in a row: a row of 24 and an icon of 16 give 4, so the up arrow sits 4
    // below the top and the down arrow starts 16 + 4 + 1 = 21 above the bottom.
    const int b = (GetDrawFlags() & VIZO_PLANNER_DRAWFLAG_UPDOWN_ICONS_CENTERED) ? (m_nRowHeight - icon.cy) / 2 : 0;
    auto add = [](std::vector<CRect>& list, const CRect& r) {
        // Several hidden appointments in one band lead to the same spot, so an equal rectangle is
        // not added twice.
        if (std::find(list.begin(), list.end(), r) == list.end())
            list.push_back(r);
    };
    if (nType & 1)
        add(m_UpRects, CRect(CPoint(rect.right - icon.cx, rect.top + b), icon));
    if (nType & 2)
        add(m_DownRects, CRect(CPoint(rect.right - icon.cx, rect.bottom - icon.cy - b - 1), icon));
}

// Scrolls sideways until the bar is in view; the vertical position is not handled here. FALSE
// means there is no appointment or it has no rectangle yet.
BOOL CVizoPlannerViewSchedule::EnsureVisible(const CVizoAppointment* pApp, BOOL bPartialOK)
{
    if (pApp == nullptr)
        return FALSE;
    CRect rect = pApp->m_rectDraw;
    BOOL bVisible = pApp->m_bVisibleDraw;
    const CVizoAppointmentDSExMap& map = pApp->m_DSDraw;
    // If the appointment has draw pieces, the first one decides in place of the plain members.
    // When a partial view will do, a visible part of any piece is enough.
    if (map.GetCount() > 0) {
        const CVizoAppointmentDrawStruct* pFirst = map.GetInterval(0).m_pDS;
        if (pFirst != nullptr) {
            rect = pFirst->GetRect();
            bVisible = pFirst->IsVisible();
            if (bPartialOK && !bVisible && !map.GetVisibleRect(TRUE).IsRectEmpty())
                return TRUE;
        }
    }
    if (rect.IsRectEmpty())
        return FALSE;
    rect.OffsetRect(0, 1);
    CRect inside;
    if (bVisible && (bPartialOK || (inside.IntersectRect(&rect, &m_rectApps) && inside == rect)))
        return TRUE;
    // A bar that overlaps or touches the area sideways stays where it is, even if it is cut off.
    if (rect.right >= m_rectApps.left && rect.left <= m_rectApps.right)
        return TRUE;
    // Turns screen edges into scroll offsets. With the area starting at 100, a page of 400 and a
    // scroll of 200, a bar at 600 to 680 becomes 700 to 780. It lies to the right and fits, so the
    // new position is 780 - 400 = 380 and the bar ends flush with the right edge. A bar wider than
    // the area is aligned by its left edge instead.
    const int left = rect.left + m_nHorzScrollPos - m_rectApps.left;
    const int right = rect.right + m_nHorzScrollPos - m_rectApps.left;
    int pos;
    if (left < m_nHorzScrollPos) {
        pos = left;
    } else if (rect.Width() <= m_rectApps.Width()) {
        if (right <= m_nHorzScrollPos + m_nHorzScrollPage)
            return TRUE;
        pos = right - m_nHorzScrollPage;
    } else {
        if (left <= m_nHorzScrollPos + m_nHorzScrollPage)
            return TRUE;
        pos = left;
    }
    OnHScroll(SB_THUMBPOSITION, static_cast<UINT>(std::max(0, pos)), nullptr);
    return TRUE;
}

// ---------------------------------------------------------------- points and dates

COleDateTime CVizoPlannerViewSchedule::GetDateFromPoint(CPoint point) const
{
    return ScheduleLayout::DateFromPoint(point, GetFrame());
}

CRect CVizoPlannerViewSchedule::GetDayRect(const COleDateTime& date) const
{
    return ScheduleLayout::SlotRect(date, GetFrame(), m_ViewRects);
}

// Only the height of the point counts, so the answer is the same over the resource column and over
// the days. A point on the border of two bands belongs to the lower one, as the bottom edge is
// excluded. Outside the bands the control's own resource is returned.
UINT_PTR CVizoPlannerViewSchedule::GetResourceIDFromPoint(CPoint point) const
{
    if (m_arResources.empty())
        return CVizoPlannerViewDay::GetResourceIDFromPoint(point);
    const int y = point.y + m_nVertScrollPos;
    for (const XResource& r : m_arResources)
        if (!r.m_arRects.empty() && r.m_arRects.front().top <= y && y < r.m_arRects.front().bottom)
            return r.m_ResourceID;
    return ControlResourceID();
}

// Widened to the left so that the resource column is included with the bars.
CRect CVizoPlannerViewSchedule::GetAppointmentsRect() const
{
    CRect r = m_rectApps;
    r.left = m_rectResources.left;
    return r;
}

// The result is a pixel offset, not a slot number: first hour 8, 30-minute slots and a slot width
// of 20 give 480 / 30 * 20 = 320, plus the scroll position.
int CVizoPlannerViewSchedule::GetFirstVisibleSlot() const
{
    return GetFirstShownHour() * 60 / GetMinutes() * m_nSlotWidth + m_nHorzScrollPos;
}

BOOL CVizoPlannerViewSchedule::IsCurrentTimeVisible() const
{
    SYSTEMTIME st{};
    ::GetLocalTime(&st);
    const COleDateTime now(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
    int x = 0;
    if (!ScheduleLayout::TimeToX(now, GetFrame(), m_ViewRects, x))
        return FALSE;
    // x comes back unscrolled, so the scroll position is taken off before comparing. Both edges of
    // the area count as visible.
    x = x - m_nHorzScrollPos + 1;
    return m_rectApps.left <= x && x <= m_rectApps.right;
}

// ---------------------------------------------------------------- scrolling

BOOL CVizoPlannerViewSchedule::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // Limits the position to what an int can hold, so a large unsigned value does not turn
    // negative.
    int track = static_cast<int>(std::min<UINT>(nPos, 0x7FFFFFFF));
    BOOL bTrack = FALSE;
    // A scroll message carries just 16 bits of thumb position, so with a real scroll bar the full
    // value is read from the bar. Calls from this class pass no bar and give the target in nPos.
    if (pScrollBar != nullptr && pScrollBar->GetSafeHwnd() != nullptr &&
        (nSBCode == SB_THUMBPOSITION || nSBCode == SB_THUMBTRACK)) {
        SCROLLINFO si{};
        si.cbSize = sizeof(si);
        si.fMask = SIF_TRACKPOS;
        if (pScrollBar->GetScrollInfo(&si, SIF_TRACKPOS))
            track = si.nTrackPos;
        bTrack = TRUE;
    }
    int n = m_nHorzScrollPos;
    // An unhandled code or an unchanged position ends here with FALSE, and the base class is not
    // called.
    if (!ScheduleLayout::ScrollPosition(nSBCode, track, bTrack, {m_nHorzScrollPos, m_nHorzScrollTotal, m_nHorzScrollPage},
                                m_nSlotWidth, n) ||
        n == m_nHorzScrollPos)
        return FALSE;
    // Stored first, so the base handler already works with the new position.
    m_nHorzScrollPos = n;
    return CVizoPlannerView::OnHScroll(nSBCode, nPos, pScrollBar);
}

BOOL CVizoPlannerViewSchedule::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // The header's own scroll bar is ignored, as this view has no all-day header to scroll.
    if (pScrollBar != nullptr && m_pPlanner != nullptr && pScrollBar == m_pPlanner->GetHeaderScrollBarCtrl(TRUE))
        return FALSE;
    int track = static_cast<int>(std::min<UINT>(nPos, 0x7FFFFFFF));
    BOOL bTrack = FALSE;
    if (pScrollBar != nullptr && pScrollBar->GetSafeHwnd() != nullptr &&
        (nSBCode == SB_THUMBPOSITION || nSBCode == SB_THUMBTRACK)) {
        SCROLLINFO si{};
        si.cbSize = sizeof(si);
        si.fMask = SIF_TRACKPOS;
        if (pScrollBar->GetScrollInfo(&si, SIF_TRACKPOS))
            track = si.nTrackPos;
        bTrack = TRUE;
    }
    // Works as in OnHScroll, with the row height in place of the slot width.
    int n = m_nVertScrollPos;
    if (!ScheduleLayout::ScrollPosition(nSBCode, track, bTrack, {m_nVertScrollPos, m_nVertScrollTotal, m_nVertScrollPage},
                                m_nRowHeight, n) ||
        n == m_nVertScrollPos)
        return FALSE;
    m_nVertScrollPos = n;
    return CVizoPlannerView::OnVScroll(nSBCode, nPos, pScrollBar);
}

// ---------------------------------------------------------------- hit testing

int CVizoPlannerViewSchedule::HitTestArea(CPoint point) const
{
    return ScheduleLayout::HitTestArea(point, GetFrame(), GetLastColumnRight(), m_UpRects, m_DownRects,
                               !(GetDrawFlags() & VIZO_PLANNER_DRAWFLAG_NO_UPDOWN_ICONS));
}

int CVizoPlannerViewSchedule::HitTest(CPoint point) const
{
    // Bars are tried just where the area test says client, so headers, the resource column and
    // arrows take precedence over a bar beneath them.
    const int nHit = HitTestArea(point);
    if (nHit != VIZO_PLANNER_HITTEST_CLIENT)
        return nHit;
    const int nApp = HitTestAppointment(point);
    return nApp != VIZO_PLANNER_HITTEST_NOWHERE ? nApp : nHit;
}

CVizoAppointment* CVizoPlannerViewSchedule::FindBarAt(CPoint point) const
{
    // The dragged ones lie over the others; later bars over earlier ones.
    auto find = [&](const std::vector<CVizoAppointment*>& list) -> CVizoAppointment* {
        for (auto it = list.rbegin(); it != list.rend(); ++it)
            if (*it != nullptr && (*it)->m_bVisibleDraw && (*it)->m_rectDraw.PtInRect(point))
                return *it;
        return nullptr;
    };
    if (IsDragListUsed())
        if (CVizoAppointment* p = find(m_arDragApps))
            return p;
    return find(GetQueryList());
}

// Names the part of the bar under the point. The left edge is tested first and wins on narrow
// bars: with a margin of 4, a bar from 100 to 106 answers left for 100 to 104 and right for 105.
// Points before the edit area are for moving.
int CVizoPlannerViewSchedule::HitTestAppointment(CPoint point) const
{
    const CVizoAppointment* pApp = FindBarAt(point);
    if (pApp == nullptr)
        return VIZO_PLANNER_HITTEST_NOWHERE;
    // The bar's own test with the left and right edges live.
    const CRect& r = pApp->m_rectDraw;
    const int d = CVizoGlobalUtils::ScaleByDPI(4);
    if (point.x <= r.left + d)
        return VIZO_PLANNER_HITTEST_APPOINTMENT_LEFT;
    if (point.x >= r.right - d)
        return VIZO_PLANNER_HITTEST_APPOINTMENT_RIGHT;
    if (!pApp->m_rectEditHitTest.IsRectEmpty() && point.x < pApp->m_rectEditHitTest.left)
        return VIZO_PLANNER_HITTEST_APPOINTMENT_MOVE;
    return VIZO_PLANNER_HITTEST_APPOINTMENT;
}

// The area outside and the day header refuse a drop. The resource column accepts one, which
// OnDragOver uses to change the resource without changing the time. Ctrl turns a move into a copy.
DROPEFFECT CVizoPlannerViewSchedule::HitTestDrag(DWORD dwKeyState, CPoint point)
{
    const int nHit = HitTestArea(point);
    if (nHit == VIZO_PLANNER_HITTEST_NOWHERE || nHit == VIZO_PLANNER_HITTEST_HEADER)
        return DROPEFFECT_NONE;
    return (dwKeyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

// Time runs sideways, so the left and right edges are the ones that resize.
BOOL CVizoPlannerViewSchedule::CanCaptureResize(int nHit) const
{
    return (nHit == VIZO_PLANNER_HITTEST_APPOINTMENT_LEFT || nHit == VIZO_PLANNER_HITTEST_APPOINTMENT_RIGHT) &&
           !IsReadOnly();
}

// ---------------------------------------------------------------- mouse and keys

BOOL CVizoPlannerViewSchedule::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (HitTest(point) != VIZO_PLANNER_HITTEST_HEADER_RESOURCE)
        return CVizoPlannerViewDay::OnLButtonDown(nFlags, point);
    if (m_pPlanner == nullptr)
        return TRUE;
    // Read before clearing, since it decides whether this click may also change the resource.
    const BOOL bCleared = m_pPlanner->GetSelectedAppointmentsCount() > 0;
    if (bCleared)
        ClearAppointmentSelection(FALSE);
    const UINT_PTR id = GetResourceIDFromPoint(point);
    BOOL bRedraw = bCleared;
    // A click that cleared a selection does only that.
    if (id != ControlResourceID() && !bCleared)
        bRedraw = SetCurrentResourceID(id, FALSE, TRUE);
    // The calls above are told not to redraw, so one repaint here covers both cases.
    if (bRedraw && m_pPlanner->GetSafeHwnd() != nullptr) {
        m_pPlanner->Invalidate();
        m_pPlanner->UpdateWindow();
    }
    return TRUE;
}

BOOL CVizoPlannerViewSchedule::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!IsCaptured())
        return CVizoPlannerViewDay::OnMouseMove(nFlags, point);
    const int area = HitTestArea(point);
    // Over the resource column there is no time to follow, so a captured appointment or selection
    // stays as it is.
    if (area == VIZO_PLANNER_HITTEST_HEADER_RESOURCE)
        return TRUE;
    const BOOL bOwn = IsDragDrop() || (area != VIZO_PLANNER_HITTEST_HEADER && area != VIZO_PLANNER_HITTEST_HEADER_ALLDAY) ||
                      m_pCapturedApp != nullptr;
    if (bOwn && area != VIZO_PLANNER_HITTEST_NOWHERE && area != VIZO_PLANNER_HITTEST_HEADER) {
        m_nCaptureHitCurrent = area;
        const COleDateTime date = GetDateFromPoint(point);
        // A zero date means the point is on no slot. Work is done only when the date differs from
        // the last one, not for each pixel moved.
        if (static_cast<DATE>(date) != 0 && !(date == m_dtCaptureCurrent)) {
            m_dtCaptureCurrent = date;
            if ((IsDragDrop() || m_nCaptureHit != 0) && m_pCapturedApp != nullptr) {
                CVizoAppointment* pApp = m_pCapturedApp;
                COleDateTime s = pApp->GetStart(), f = pApp->GetFinish();
                // An all-day finish names the last day itself. The appointment is made a timed one
                // below, so its end moves to the following midnight to cover the same span.
                if (pApp->IsAllDay())
                    f = f + COleDateTimeSpan(1, 0, 0, 0);
                auto toMinute = [](const COleDateTime& dt) {
                    return ScheduleAt(SerialOf(dt), ScheduleMinutesOf(dt));
                };
                if (m_nCaptureHit == VIZO_PLANNER_HITTEST_APPOINTMENT_LEFT && !(date == s)) {
                    s = toMinute(date);
                    // A dragged edge stops at the opposite one, so the interval never turns
                    // around.
                    if (s > f)
                        s = f;
                } else if (m_nCaptureHit == VIZO_PLANNER_HITTEST_APPOINTMENT_RIGHT) {
                    // The date under the point is the start of a slot, and the finish belongs at
                    // its end: over the 10:00 slot with a minimum span of 30 minutes the finish
                    // becomes 10:30.
                    const COleDateTime g = date + GetMinimumSpan();
                    if (!(g == f)) {
                        f = toMinute(g);
                        if (f < s)
                            f = s;
                    }
                }
                if (!(s == pApp->GetStart()) || !(f == pApp->GetFinish())) {
                    m_bCaptureChanged = TRUE;
                    const BOOL bWasLong = pApp->IsMultiDay() || pApp->IsAllDay();
                    pApp->SetAllDay(FALSE);
                    pApp->SetInterval(s, f);
                    // The interval has changed, so the list is sorted again before bars are placed
                    // from it.
                    CVizoAppointment::SortAppointments(m_pPlanner->m_arQueryApps, m_pPlanner->m_arQueryApps.GetSize(),
                                                       GetSortMode());
                    // An appointment that was or has become long needs the full layout. That can
                    // shift the slots under the mouse, so the current date is read again. For a
                    // short one placing the bars anew is enough.
                    if (bWasLong || pApp->IsMultiDay()) {
                        AdjustLayout(FALSE);
                        const COleDateTime again = GetDateFromPoint(point);
                        if (static_cast<DATE>(again) != 0)
                            m_dtCaptureCurrent = again;
                    } else {
                        AdjustAppointments();
                    }
                    if (m_pPlanner->GetSafeHwnd() != nullptr) {
                        m_pPlanner->Invalidate();
                        m_pPlanner->UpdateWindow();
                    }
                }
            } else if (!IsDragDrop() && m_nCaptureHit == 0) {
                // With nothing captured but the empty grid, the drag stretches the selection from
                // its fixed start.
                SetSelection(m_SelStart, m_dtCaptureCurrent, TRUE);
            }
        }
    }
    return CVizoPlannerViewDay::OnMouseMove(nFlags, point);
}

// Sets the selection and scrolls if its moving end is out of view. Right and End look at the right
// edge of the slot, the other keys at its left. For a slot at offset 780 with width 20 and a page
// of 400, x is 800 and the view scrolls to 400, which puts the slot at the right border.
BOOL CVizoPlannerViewSchedule::ShowSelection(UINT nChar, COleDateTime s, COleDateTime e)
{
    const BOOL bRightEdge = nChar == VK_END || nChar == VK_RIGHT;
    BOOL bOut = FALSE;
    long long x = 0;
    if (m_nHorzScrollTotal != 0) {
        ScheduleLayout::Scale sc = GetScale();
        x = ScheduleLayout::SlotOffset(e, sc, m_DateStart) + (bRightEdge ? m_nSlotWidth : 0);
        bOut = x < m_nHorzScrollPos || x > static_cast<long long>(m_nHorzScrollPos) + m_nHorzScrollPage;
    }
    // Set before scrolling, so the scrolled view already has the new selection.
    SetSelection(s, e, !bOut);
    if (bOut)
        OnHScroll(SB_THUMBPOSITION, static_cast<UINT>(std::max<long long>(0, bRightEdge ? x - m_nHorzScrollPage : x)),
                  nullptr);
    return TRUE;
}

BOOL CVizoPlannerViewSchedule::OnKeyDown(UINT nChar, UINT, UINT)
{
    if (m_pPlanner == nullptr)
        return FALSE;
    // During a capture a key press cancels the drag and is used up; it does not move the
    // selection.
    if (m_pCapturedApp != nullptr) {
        if (m_pPlanner->GetSafeHwnd() != nullptr)
            m_pPlanner->SendMessage(WM_CANCELMODE, 0, 0);
        return TRUE;
    }
    const BOOL bShift = ::GetKeyState(VK_SHIFT) < 0;
    const int M = GetMinutes();
    auto slotStart = [M](const COleDateTime& dt) {
        const long secs = std::lround(TimeOfDay(dt) * 86400.0);
        // A time ending in second 59 marks the end of a slot and is turned back into its start.
        // With 30-minute slots 10:29:59 is minute 629, and 629 - 30 + 1 = 600 gives 10:00. Other
        // times pass unchanged.
        if (secs % 60 != 59)
            return dt;
        return ScheduleAt(SerialOf(dt), std::max(0, static_cast<int>(secs / 60) - M + 1));
    };
    COleDateTime s = slotStart(m_SelStart), e = slotStart(m_SelEnd);
    switch (nChar) {
    case VK_HOME:
    case VK_END: {
        int h, m;
        if (nChar == VK_HOME) {
            h = m_pPlanner->GetFirstViewHour();
            m = m_pPlanner->GetFirstViewMinute() / M * M;
        } else {
            h = m_pPlanner->GetLastViewHour();
            m = m_pPlanner->GetLastViewMinute() / M * M;
            // The closing time is the end of the last slot, so one slot is taken off, borrowing an
            // hour if needed: 18:00 with 30-minute slots becomes 17 hours and 60 minutes, then
            // 17:30.
            if (m < M) {
                if (h > 0)
                    h--;
                m = 60;
            }
            m -= M;
        }
        e = ScheduleAt(SerialOf(e), std::clamp(h * 60 + m, 0, 1439));
        // With Shift the start stays where it was, so the selection grows instead of moving.
        if (!bShift)
            s = e;
        return ShowSelection(nChar, s, e);
    }
    case VK_LEFT:
    case VK_RIGHT: {
        ScheduleLayout::Scale sc = GetScale();
        sc.nMinutes = M;
        e = ScheduleLayout::StepSlot(e, nChar == VK_RIGHT, sc, m_DateStart, m_DateEnd);
        if (!bShift)
            s = e;
        // The view's current date follows when the step lands on another day.
        if (!SameDay(e, m_Date))
            m_Date = DateOnly(e);
        return ShowSelection(nChar, s, e);
    }
    case VK_UP:
    case VK_PRIOR:
    case VK_DOWN:
    case VK_NEXT: {
        const BOOL bDown = nChar == VK_DOWN || nChar == VK_NEXT;
        // With no other resource to go to, the keys scroll by a line. Page Up and Page Down act
        // like the arrows in both cases.
        if (m_arResources.size() < 2) {
            OnVScroll(bDown ? SB_LINEDOWN : SB_LINEUP, 0, nullptr);
            return TRUE;
        }
        const int cur = FindResourceIndex(ControlResourceID());
        // Stops at the first and last resource. If the current one is not in the list, cur is -1
        // and either direction leads to the first.
        const int target = std::clamp(cur + (bDown ? 1 : -1), 0, static_cast<int>(m_arResources.size()) - 1);
        if (target == cur)
            return TRUE;
        const XResource& r = m_arResources[static_cast<size_t>(target)];
        BOOL bOut = FALSE;
        int y = 0;
        if (m_nVertScrollTotal != 0 && !r.m_arRects.empty()) {
            // Going down looks at the bottom of the band, going up at its top. With the area top
            // at 60, a band of 460 to 560, a page of 300 and no scroll, y is 500 and the view
            // scrolls to 200, so the band ends at the bottom border.
            y = r.m_arRects.front().top - m_rectApps.top + (bDown ? r.m_arRects.front().Height() : 0);
            bOut = y < m_nVertScrollPos || y > m_nVertScrollPos + m_nVertScrollPage;
        }
        SetCurrentResourceID(r.m_ResourceID, !bOut, TRUE);
        if (bOut)
            OnVScroll(SB_THUMBPOSITION, static_cast<UINT>(std::max(0, bDown ? y - m_nVertScrollPage : y)), nullptr);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

// Rebuilds the dragged appointments for the current target. They are read anew from the data
// object, moved in time and resource, put into a separate drag storage, and the part that falls in
// the shown days becomes the drag list.
DROPEFFECT CVizoPlannerViewSchedule::OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    if (m_pPlanner == nullptr)
        return DROPEFFECT_NONE;
    DROPEFFECT effect = HitTestDrag(dwKeyState, point);
    BOOL bChanged = effect != m_pPlanner->m_dragEffect;
    const BOOL bUnchanged = IsCaptureUnchanged();
    m_bDragDropEntered = FALSE;
    if (effect != DROPEFFECT_NONE) {
        const COleDateTime date = GetDateFromPoint(point);
        const int area = HitTestArea(point);
        const UINT_PTR res = GetResourceIDFromPoint(point);
        if (static_cast<DATE>(date) != 0 && !(date == m_dtCaptureCurrent)) {
            m_dtCaptureCurrent = date;
            bChanged = TRUE;
        }
        if (area != m_nCaptureHitCurrent) {
            m_nCaptureHitCurrent = area;
            bChanged = TRUE;
        }
        if (res != m_CaptureResCurrent) {
            m_CaptureResCurrent = res;
            bChanged = TRUE;
        }
    }
    // Drag-over calls keep coming while the mouse rests, so the list is rebuilt only if the
    // effect, date, area or resource has changed.
    if (!bChanged) {
        if (IsCaptureUnchanged() != bUnchanged)
            m_bDragDropEntered = TRUE;
        return effect;
    }
    // The drag list points at appointments held by the drag storage, so it is emptied before the
    // storage is.
    EmptyDragList();
    if (m_pDragAppsStorage == nullptr)
        m_pDragAppsStorage = new CVizoAppointmentStorage;
    else
        m_pDragAppsStorage->RemoveAll();
    if (effect == DROPEFFECT_NONE) {
        m_bDragDropEntered = TRUE;
        return DROPEFFECT_NONE;
    }
    if (pDataObject == nullptr)
        return DROPEFFECT_NONE;
    CArray<CVizoAppointment*> arr;
    CFile* pFile = pDataObject->GetFileData(CVizoPlannerManagerCtrl::GetClipboardFormat());
    if (pFile == nullptr)
        return DROPEFFECT_NONE;
    try {
        // For a drag-and-drop no date is passed and the appointments are shifted further down;
        // otherwise the target date goes to the reader.
        CVizoPlannerBlock::ReadAppointmentsFromFile(pFile, arr, m_pPlanner->GetType(),
                                                    IsDragDrop() ? COleDateTime() : m_dtCaptureCurrent, 0);
    } catch (CException* e) {
        e->Delete();
        arr.RemoveAll();
    }
    delete pFile;
    if (!arr.IsEmpty()) {
        // Over the resource column just the resource changes; dates and all-day state are kept.
        if (m_nCaptureHitCurrent != VIZO_PLANNER_HITTEST_HEADER_RESOURCE) {
            // A target later than midnight turns all-day appointments into timed ones. Their
            // finish moves on by a day, as in OnMouseMove, so that the last day stays covered.
            if (ScheduleMinutesOf(m_dtCaptureCurrent) != 0 || std::lround(TimeOfDay(m_dtCaptureCurrent) * 86400.0) != 0)
                for (INT_PTR i = 0; i < arr.GetSize(); i++)
                    if (arr[i]->IsAllDay()) {
                        arr[i]->SetAllDay(FALSE);
                        arr[i]->SetInterval(arr[i]->GetStart(), arr[i]->GetFinish() + COleDateTimeSpan(1, 0, 0, 0));
                    }
            if (IsDragDrop()) {
                const BOOL bForward = m_dtCaptureCurrent > m_dtCaptureStart;
                // The span is always the later date minus the earlier one, and the flag carries
                // the direction. Relative to the start of the drag, all appointments move by the
                // same amount.
                CVizoPlannerBlock::ShiftAppointments(arr, bForward ? m_dtCaptureCurrent - m_dtCaptureStart
                                                                   : m_dtCaptureStart - m_dtCaptureCurrent,
                                                     bForward);
            }
        }
        for (INT_PTR i = 0; i < arr.GetSize(); i++) {
            arr[i]->SetSelected(TRUE);
            arr[i]->SetResourceID(static_cast<UINT>(m_CaptureResCurrent));
            // Refused or absorbed into its series: the object stays ours.
            BOOL bAbsorbed = FALSE;
            if (!m_pDragAppsStorage->Add(arr[i], &bAbsorbed) || bAbsorbed)
                delete arr[i];
        }
        CArray<CVizoAppointment*> shown;
        // Appointments outside the shown days stay in the storage and are not drawn.
        m_pDragAppsStorage->Query(shown, m_DateStart, m_DateEnd);
        m_arDragApps.assign(shown.GetData(), shown.GetData() + shown.GetSize());
        // Asked once the drag list is in place. If the answer is a refusal, the list goes first
        // and then the storage it points into.
        const DROPEFFECT effect2 = GetDropEffect(dwKeyState, point);
        if (effect2 != effect && effect2 == DROPEFFECT_NONE) {
            EmptyDragList();
            m_pDragAppsStorage->RemoveAll();
            m_bDragDropEntered = TRUE;
            return DROPEFFECT_NONE;
        }
        effect = effect2;
    }
    m_bDragDropEntered = TRUE;
    return effect;
}

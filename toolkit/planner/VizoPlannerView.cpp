/*
 * Holds the common behaviour of a planner view: its date interval and selection, layout and scroll
 * bars, fonts, hit testing, mouse resizing, in-place editing and the preview of a drag. Most
 * requests go through m_pPlanner, which owns the window and the queried and selected appointments;
 * without it the helpers answer with neutral values. AdjustLayout turns the font and client size
 * into m_nRowHeight, m_rectApps and m_ViewRects, and hit tests and date lookups read those
 * results. A resize runs from StartCapture through OnMouseMove to StopCapture, which stores the
 * change or puts the old times back. During a drag OnDragOver rebuilds a private list of
 * appointments from bytes kept for that drag, and ClearDragAppointments ends it.
 */
#include "VizoPlannerView.h"

#include "VizoAppointment.h"
#include "VizoAppointmentEdit.h"
#include "VizoAppointmentBaseStorage.h"
#include "VizoAppointmentDrawStructEx.h"
#include "VizoAppointmentProperty.h"
#include "VizoAppointmentStorage.h"
#include "VizoPlannerBlock.h"
#include "VizoPopupMenu.h"
#include "MemFile.h"
#include "OleDataObject.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoPlannerClockIcons.h"
#include "VizoPlannerDates.h"
#include "VizoRegisteredMessages.h"
#include "VizoVisualManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace VizoPlannerDates;

IMPLEMENT_DYNAMIC(CVizoPlannerView, CObject)

namespace {

// Whole days between two dates, rounded by half a second away from zero.
int ViewWholeDays(const COleDateTime& from, const COleDateTime& to)
{
    // A difference that falls short of a whole day by less than half a second counts as that day,
    // so 2.999999 gives 3, while 2.5 still gives 2. The negative branch mirrors this, and -2.5
    // gives -2.
    const double d = Linear(to) - Linear(from);
    return static_cast<int>(d < 0 ? -std::floor(-d + kHalfSecond) : std::floor(d + kHalfSecond));
}

} // namespace

// Stores the control and prepares cursors and pan step; the view does nothing with appointments
// until OnActivate sets m_bActive.
CVizoPlannerView::CVizoPlannerView(CVizoPlannerManagerCtrl* pPlanner) : m_pPlanner(pPlanner)
{
    m_hCursorSizeWE = ::LoadCursorW(nullptr, IDC_SIZEWE);
    m_hCursorSizeNS = ::LoadCursorW(nullptr, IDC_SIZENS);
    // Pixels a pan must cover for one scroll line, scaled so that the finger travels about the
    // same distance at a higher DPI.
    m_szPanStep = CSize(CVizoGlobalUtils::ScaleByDPI(4), CVizoGlobalUtils::ScaleByDPI(4));
}

CVizoPlannerView::~CVizoPlannerView()
{
    // Frees the drag list and its storage, which belong to the view and not to the control.
    ClearDragAppointments();
    // The font set through WM_SETFONT stays its sender's.
    m_Font.Detach();
    // Shared system cursors: released, not destroyed.
    m_hCursorSizeWE = nullptr;
    m_hCursorSizeNS = nullptr;
}

void CVizoPlannerView::Serialize(CArchive&) {}

// Ignores the request and reports FALSE. OnLButtonDown and OnRButtonDown call it without reading
// the result.
BOOL CVizoPlannerView::SetCurrentResourceID(UINT_PTR, BOOL, BOOL) { return FALSE; }

// ---------------------------------------------------------------- activation

void CVizoPlannerView::OnActivate(CVizoPlannerManagerCtrl* pPlanner, const CVizoPlannerView*)
{
    // A second activation is ignored, so the scroll positions of a view already in use are not
    // reset.
    if (m_bActive)
        return;
    // The pointer and the flag must be set before QueryAppointments, which does nothing unless
    // both are there.
    m_pPlanner = pPlanner;
    m_bActive = true;
    m_nHeaderScrollPos = m_nHeaderScrollTotal = m_nHeaderScrollPage = 0;
    m_nVertScrollPos = m_nVertScrollTotal = m_nVertScrollPage = 0;
    QueryAppointments();
    // Without a window there is nothing to measure, so resources and layout are left for a later
    // call.
    if (m_pPlanner != nullptr && m_pPlanner->GetSafeHwnd() != nullptr) {
        UpdateResources();
        AdjustLayout(TRUE);
    }
}

void CVizoPlannerView::OnDeactivate(CVizoPlannerManagerCtrl*)
{
    if (!m_bActive)
        return;
    // Editing must end while m_pPlanner is still set: StopEditing needs its window to kill the
    // timer and its query list to find the open edit.
    StopEditing();
    m_bActive = false;
    m_pPlanner = nullptr;
}

void CVizoPlannerView::QueryAppointments()
{
    // Ends editing first because StopEditing finds the edited appointment through the present
    // query list, which the control is about to refresh.
    StopEditing();
    if (m_pPlanner != nullptr && m_bActive)
        m_pPlanner->QueryAppointments();
}

int CVizoPlannerView::QueryCustomColors(UINT_PTR nResourceID, const COleDateTime& dtStart, const COleDateTime& dtEnd,
                                        VIZO_PLANNER_CUSTOM_COLORS* pColors)
{
    // Both colours get a starting value here, so the caller reads defined fields even when there
    // is no control to fill them. Null is accepted at this point.
    if (pColors != nullptr) {
        pColors->clrWorking = 0xFF000000u;
        pColors->clrNonWorking = 0xFF000000u;
    }
    return m_pPlanner != nullptr ? m_pPlanner->QueryCustomColors(nResourceID, dtStart, dtEnd, pColors) : 0;
}

// ---------------------------------------------------------------- dates, selection

void CVizoPlannerView::SetDate(const COleDateTime& date)
{
    // The time of day is dropped, because OnLButtonDown compares m_Date with whole days.
    m_Date = DateOnly(date);
    QueryAppointments();
    // The selection is clamped to the interval held at this moment: with the 10th to the 16th
    // shown, the 20th selects m_DateEnd. A new interval therefore has to be in place before this
    // call.
    SetSelection(m_Date, m_Date, FALSE);
    AdjustLayout(TRUE);
}

void CVizoPlannerView::SetDateInterval(const COleDateTime&, const COleDateTime&) {}

// Stores the two ends as given, each clamped to the shown interval. The start may be later than
// the end, as when dragging backwards; IsDateInSelection and GetAccValue put them in order
// themselves.
void CVizoPlannerView::SetSelection(const COleDateTime& start, const COleDateTime& end, BOOL bRedraw)
{
    auto clamp = [this](const COleDateTime& d) {
        if (d < m_DateStart)
            return m_DateStart;
        if (d > m_DateEnd)
            return m_DateEnd;
        return d;
    };
    const COleDateTime s = clamp(start), e = clamp(end);
    if (!(s == m_SelStart && e == m_SelEnd)) {
        m_SelStart = s;
        m_SelEnd = e;
    }
    // The redraw does not depend on whether the selection changed, since OnLButtonDown relies on
    // it to show a changed appointment selection too.
    if (bRedraw && m_pPlanner != nullptr && m_pPlanner->GetSafeHwnd() != nullptr && m_pPlanner->IsWindowVisible()) {
        m_pPlanner->Invalidate();
        m_pPlanner->UpdateWindow();
    }
}

BOOL CVizoPlannerView::IsDateInSelection(const COleDateTime& date) const
{
    // Orders the ends first, then tests with both ends included, so a selection whose start and
    // end are equal still contains that one moment.
    const COleDateTime& a = m_SelStart < m_SelEnd ? m_SelStart : m_SelEnd;
    const COleDateTime& b = m_SelStart < m_SelEnd ? m_SelEnd : m_SelStart;
    return a <= date && date <= b;
}

// Finds the first day rectangle holding the point and returns m_DateStart plus its index. With the
// 10th as first day, a hit in rectangle 3 gives the 13th. The zero date means no day, and callers
// test for it before using the result.
COleDateTime CVizoPlannerView::GetDateFromPoint(CPoint point) const
{
    // The smaller of the two counts keeps the loop inside m_ViewRects when the layout has not been
    // built yet.
    const int n = std::min(GetViewDuration(), static_cast<int>(m_ViewRects.size()));
    for (int i = 0; i < n; i++) {
        CRect r = m_ViewRects[static_cast<size_t>(i)];
        // PtInRect leaves out the right and bottom edges. Growing the copy by one pixel makes a
        // click on the border line count; where two rectangles then overlap, the earlier day wins.
        r.right++;
        r.bottom++;
        if (r.PtInRect(point))
            return FromSerial(SerialOf(m_DateStart) + i);
    }
    return COleDateTime(0.0);
}

// The point plays no part here: the answer is the control's current resource, or 0 without a
// control.
UINT_PTR CVizoPlannerView::GetResourceIDFromPoint(CPoint) const
{
    return ControlResourceID();
}

UINT_PTR CVizoPlannerView::ControlResourceID() const
{
    return m_pPlanner != nullptr ? m_pPlanner->GetCurrentResourceID() : 0;
}

// Copies the pointers, not the appointments, so a caller can go on walking its list if the control
// fills its own anew. The appointments are not owned by the result.
std::vector<CVizoAppointment*> CVizoPlannerView::GetQueryList() const
{
    const auto& query = GetQueryedAppointments();
    return std::vector<CVizoAppointment*>(query.GetData(), query.GetData() + query.GetSize());
}

void CVizoPlannerView::OnCurrentResourceChanged(BOOL bRedraw, BOOL bNotify)
{
    if (m_pPlanner == nullptr || m_pPlanner->GetSafeHwnd() == nullptr)
        return;
    if (bRedraw) {
        m_pPlanner->Invalidate();
        m_pPlanner->UpdateWindow();
    }
    // Through the control's notify window, as every other planner message.
    if (bNotify && m_pPlanner->IsNotifyParent())
        m_pPlanner->SendNotification(VIZOMSG_VIZO_PLANNER_RESOURCEID_CHANGED, 0, 0);
}

// Tells whether the drag list counts for the present drag. It does not when it is empty, or when
// the control's own move is back at its starting date, area and resource. A copy uses the list
// even there.
BOOL CVizoPlannerView::IsDragListUsed() const
{
    if (m_arDragApps.empty())
        return FALSE;
    const BOOL bOwnMove = IsDragDrop() && !(GetDragEffect() & DROPEFFECT_COPY);
    return !(bOwnMove && IsCaptureUnchanged());
}

CRect CVizoPlannerView::GetDayRect(const COleDateTime& date) const
{
    // Index and day match only with one rectangle per shown day, so any other count, like a date
    // outside the interval, gives an empty rectangle.
    if (date < m_DateStart || date > m_DateEnd || static_cast<int>(m_ViewRects.size()) != GetViewDuration())
        return CRect();
    const int i = ViewWholeDays(m_DateStart, DateOnly(date));
    return i >= 0 && i < static_cast<int>(m_ViewRects.size()) ? m_ViewRects[static_cast<size_t>(i)] : CRect();
}

// Counts both end days: from Monday 0:00 to Sunday 23:59:59 is 6 whole days, plus one makes 7.
int CVizoPlannerView::GetViewDuration() const { return ViewWholeDays(m_DateStart, m_DateEnd) + 1; }

int CVizoPlannerView::GetCaptionHeight() const
{
    // Big captions take a quarter more, in whole pixels: a row of 20 gives 25, a row of 21 gives
    // 26.
    return (GetDrawFlags() & VIZO_PLANNER_DRAWFLAG_CAPTION_BIG) ? m_nRowHeight * 5 / 4 : m_nRowHeight;
}

// ---------------------------------------------------------------- layout, scrolling

void CVizoPlannerView::AdjustLayout(BOOL bRedraw)
{
    if (!m_bActive || m_pPlanner == nullptr || m_pPlanner->GetSafeHwnd() == nullptr)
        return;
    StopEditing();
    CClientDC dc(m_pPlanner);
    // The regular font must be selected before the metrics are read, since the row height follows
    // from it. The old font is kept to be put back at the end.
    const HFONT hOld = SelectFont(&dc, TRUE, FALSE);
    TEXTMETRICW tm{};
    dc.GetTextMetrics(&tm);
    CVizoVisualManager* pManager = CVizoVisualManager::GetActive();
    const int t = tm.tmHeight + (pManager ? pManager->GetPlannerRowExtraHeight() : 0) + 4;
    const int c = GetClockIconSize().cy + 2;
    CVizoPlannerManagerCtrl::LoadDefaultImages();
    const int i = CVizoPlannerManagerCtrl::GetDefaultImageSize().cy + 2;
    // The tallest of text, clock icon and image decides, so none is cut off. Text 16 high with no
    // extra gives 20, and a 16 pixel icon gives 18, so the row is 20.
    m_nRowHeight = std::max({t, c, i});

    CRect rectClient;
    m_pPlanner->GetClientRect(rectClient);
    // Starting from the whole client each time keeps the strips cut off below from adding up over
    // repeated layouts.
    m_rectApps = rectClient;
    AdjustLayout(&dc, rectClient);

    CScrollBar* pHeader = m_pPlanner->GetHeaderScrollBarCtrl(TRUE);
    CScrollBar* pVert = m_pPlanner->GetScrollBarCtrl(SB_VERT);
    CScrollBar* pHorz = m_pPlanner->GetScrollBarCtrl(SB_HORZ);
    auto hide = [](CScrollBar* p) {
        if (p != nullptr && p->GetSafeHwnd() != nullptr)
            p->ShowWindow(SW_HIDE);
    };
    auto place = [](CScrollBar* p, int x, int y, int cx, int cy) {
        if (p != nullptr && p->GetSafeHwnd() != nullptr) {
            p->SetWindowPos(nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
            p->ShowWindow(SW_SHOWNOACTIVATE);
        }
    };
    if (!m_pPlanner->m_bScrollVisible) {
        hide(pHeader);
        hide(pVert);
        hide(pHorz);
    } else {
        const int w = ::GetSystemMetrics(SM_CXHSCROLL), h = ::GetSystemMetrics(SM_CXVSCROLL);
        const BOOL bHeader = m_pPlanner->m_bHeaderScrollingEnabled && HasHeaderScrollBar();
        const BOOL bVert = IsScrollBarVisible(SB_VERT);
        // The header bar and the vertical bar share one column at the right, so its width is taken
        // off once even when both are shown.
        if (bHeader || bVert)
            m_rectApps.right -= w;
        int horzTaken = 0;
        if (IsScrollBarVisible(SB_HORZ)) {
            // The width uses the already reduced right edge, so the horizontal bar stops before
            // the column of the vertical one. This is why the right side is cut first.
            place(pHorz, rectClient.left, m_rectApps.bottom - h, m_rectApps.right - rectClient.left, h);
            m_rectApps.bottom -= h;
            horzTaken = h;
        } else {
            hide(pHorz);
        }
        // Alone, the vertical bar runs from the client's top down to the horizontal bar. With a
        // header bar it is limited to the height of m_rectApps.
        int top = rectClient.top, bottom = rectClient.bottom - horzTaken;
        if (bHeader) {
            place(pHeader, m_rectApps.right, rectClient.top, w,
                  (m_rectApps.top - rectClient.top) + (rectClient.bottom - m_rectApps.bottom));
            top = m_rectApps.top;
            bottom = m_rectApps.bottom;
        } else {
            hide(pHeader);
        }
        if (bVert)
            place(pVert, m_rectApps.right, top, w, bottom - top);
        else
            hide(pVert);
    }

    // The old rectangles are dropped before AdjustRects because m_rectApps has changed.
    // Appointments come last, once the day rectangles they relate to are renewed.
    m_ViewRects.clear();
    ClearUpDownRects();
    AdjustRects();
    AdjustCaptionFormat(&dc);
    AdjustAppointments();
    // Passing the selection through SetSelection again clamps it to the interval, which may have
    // changed since it was made.
    SetSelection(m_SelStart, m_SelEnd, FALSE);
    if (bRedraw) {
        m_pPlanner->Invalidate();
        m_pPlanner->UpdateWindow();
    }
    // The device context goes away on return, so the font it came with is selected again first.
    if (hOld != nullptr)
        ::SelectObject(dc.GetSafeHdc(), hOld);
}

// Hands the stored totals, pages and positions to the bars in use. The fields are the source; the
// scroll bars only mirror them.
void CVizoPlannerView::AdjustScrollSizes()
{
    if (m_pPlanner == nullptr)
        return;
    auto set = [](CScrollBar* p, int total, int page, int pos) {
        if (p == nullptr || p->GetSafeHwnd() == nullptr)
            return;
        SCROLLINFO si{};
        si.cbSize = sizeof(si);
        si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        si.nMin = 0;
        // Windows lets a bar reach nMax - nPage + 1 at most: with a total of 100 and a page of 30
        // the last position is 71.
        si.nMax = total;
        // A negative page would turn into a huge unsigned number, so it is raised to 0 before the
        // cast.
        si.nPage = static_cast<UINT>(std::max(0, page));
        si.nPos = pos;
        p->SetScrollInfo(&si, TRUE);
        p->EnableScrollBar(ESB_ENABLE_BOTH);
        p->EnableWindow(TRUE);
    };
    if (m_pPlanner->m_bHeaderScrollingEnabled)
        set(m_pPlanner->GetHeaderScrollBarCtrl(TRUE), m_nHeaderScrollTotal, m_nHeaderScrollPage, m_nHeaderScrollPos);
    if (IsScrollBarVisible(SB_VERT))
        set(m_pPlanner->GetScrollBarCtrl(SB_VERT), m_nVertScrollTotal, m_nVertScrollPage, m_nVertScrollPos);
    if (IsScrollBarVisible(SB_HORZ))
        set(m_pPlanner->GetScrollBarCtrl(SB_HORZ), m_nHorzScrollTotal, m_nHorzScrollPage, m_nHorzScrollPos);
}

// Does not work out a position from the scroll code: it writes the stored positions back to the
// bar and lays out again. A new m_nVertScrollPos or m_nHeaderScrollPos must therefore be set
// before this runs.
BOOL CVizoPlannerView::OnVScroll(UINT, UINT, CScrollBar* pScrollBar)
{
    StopEditing();
    if (m_pPlanner == nullptr)
        return TRUE;
    CScrollBar* pHeader = m_pPlanner->GetHeaderScrollBarCtrl(TRUE);
    if (pScrollBar != nullptr && pScrollBar == pHeader)
        pHeader->SetScrollPos(m_nHeaderScrollPos, TRUE);
    else if (CScrollBar* pVert = m_pPlanner->GetScrollBarCtrl(SB_VERT))
        pVert->SetScrollPos(m_nVertScrollPos, TRUE);
    if (!m_arDragApps.empty()) {
        // The dragged appointments follow the date now under the pointer.
        POINT pt{};
        ::GetCursorPos(&pt);
        // The cursor position is in screen coordinates, while GetDateFromPoint expects the
        // client's.
        ScreenToClient(&pt);
        const COleDateTime d = GetDateFromPoint(CPoint(pt));
        if (static_cast<DATE>(d) != 0 && !(d == m_dtCaptureCurrent)) {
            const BOOL bLater = d > m_dtCaptureCurrent;
            // The span is kept positive and bLater carries the direction. Going from the 12th back
            // to the 10th gives 2 days with bLater FALSE.
            const COleDateTimeSpan span = bLater ? d - m_dtCaptureCurrent : m_dtCaptureCurrent - d;
            m_dtCaptureCurrent = d;
            // The array holds the same pointers as m_arDragApps, so the shift moves the listed
            // appointments themselves.
            CArray<CVizoAppointment*> arr;
            for (CVizoAppointment* p : m_arDragApps)
                arr.Add(p);
            CVizoPlannerBlock::ShiftAppointments(arr, span, bLater);
        }
    }
    AdjustLayout(TRUE);
    return TRUE;
}

// Like OnVScroll, it shows the stored position and lays out again; the scroll code is not used to
// compute one.
BOOL CVizoPlannerView::OnHScroll(UINT, UINT, CScrollBar*)
{
    StopEditing();
    if (m_pPlanner == nullptr)
        return TRUE;
    if (CScrollBar* pHorz = m_pPlanner->GetScrollBarCtrl(SB_HORZ))
        pHorz->SetScrollPos(m_nHorzScrollPos, TRUE);
    AdjustLayout(TRUE);
    return TRUE;
}

BOOL CVizoPlannerView::OnMouseWheel(UINT nFlags, short zDelta)
{
    // The wheel is refused while the mouse is captured or a popup menu is open.
    if (IsCaptured() || CVizoPopupMenu::GetSafeActivePopupMenu() != nullptr)
        return FALSE;
    // Each full 120 is one line and smaller turns still count as one: 30 gives 1, 240 gives 2 and
    // 300 gives 2. The delta is widened to int so that abs can take the lowest short value.
    const int steps = std::max(std::abs(static_cast<int>(zDelta)), 120) / 120;
    if ((nFlags & MK_SHIFT) && IsScrollBarVisible(SB_HORZ) && m_nHorzScrollTotal > 0) {
        for (int i = 0; i < steps; i++)
            OnHScroll(zDelta >= 0 ? SB_LINERIGHT : SB_LINELEFT, 0, nullptr);
    } else if (IsScrollBarVisible(SB_VERT) && m_nVertScrollTotal > 0) {
        for (int i = 0; i < steps; i++)
            OnVScroll(zDelta >= 0 ? SB_LINEUP : SB_LINEDOWN, 0, nullptr);
    }
    return TRUE;
}

// Splits the code into the scroll command in the high byte and the bar in the low byte, 1 for
// vertical and 0 for horizontal. So 0x0101 is a line down on the vertical bar.
BOOL CVizoPlannerView::OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll)
{
    const UINT code = (nScrollCode >> 8) & 0xFF, bar = nScrollCode & 0xFF;
    if (code == 0xFF)
        return FALSE;
    // Without bDoScroll the call is a question: can this bar scroll, judged by a total other than
    // 0.
    if (!bDoScroll)
        return bar == 1 ? m_nVertScrollTotal != 0 : m_nHorzScrollTotal != 0;
    if (bar == 1)
        OnVScroll(code, nPos, nullptr);
    else if (bar == 0)
        OnHScroll(code, nPos, nullptr);
    return TRUE;
}

// Turns a pan into line scrolls. Vertical movement takes precedence, and the horizontal branch is
// reached only when both points have the same y. FALSE means that nothing was scrolled.
BOOL CVizoPlannerView::OnPanGesture(CPoint ptFrom, CPoint ptTo)
{
    if (ptFrom.y != ptTo.y) {
        if (!IsScrollBarVisible(SB_VERT) || m_nVertScrollTotal <= 0 || m_szPanStep.cy <= 0)
            return FALSE;
        // Whole steps count and the rest is dropped: with a step of 4, a pan of 10 pixels is 2
        // lines and one of 3 pixels is none.
        const int n = (ptTo.y - ptFrom.y) / m_szPanStep.cy;
        if (n == 0)
            return FALSE;
        // A pan downwards gives a positive n and scrolls up, so the content follows the finger.
        for (int i = 0; i < std::abs(n); i++)
            OnVScroll(n < 0 ? SB_LINEDOWN : SB_LINEUP, 0, nullptr);
        return TRUE;
    }
    if (ptFrom.x != ptTo.x) {
        if (!IsScrollBarVisible(SB_HORZ) || m_nHorzScrollTotal <= 0 || m_szPanStep.cx <= 0)
            return FALSE;
        const int n = (ptTo.x - ptFrom.x) / m_szPanStep.cx;
        if (n == 0)
            return FALSE;
        for (int i = 0; i < std::abs(n); i++)
            OnHScroll(n < 0 ? SB_LINERIGHT : SB_LINELEFT, 0, nullptr);
        return TRUE;
    }
    return FALSE;
}

// ---------------------------------------------------------------- fonts

HFONT CVizoPlannerView::SetFont(HFONT hFont)
{
    // Detach rather than delete, because the old font is not the view's to destroy and is
    // returned.
    const HFONT hOld = static_cast<HFONT>(m_Font.Detach());
    if (hFont != nullptr) {
        m_Font.Attach(hFont);
        LOGFONTW lf{};
        ::GetObjectW(hFont, sizeof(lf), &lf);
        LOGFONTW bold = lf;
        bold.lfWeight = FW_BOLD;
        // The derived fonts do belong to the view. The old one must go first, since the object can
        // hold just one handle.
        m_FontBold.DeleteObject();
        m_FontBold.CreateFontIndirect(&bold);
        LOGFONTW vert = lf;
        // The angle is in tenths of a degree, so 900 turns the text by 90 degrees. Escapement and
        // orientation are set to the same value.
        vert.lfEscapement = vert.lfOrientation = 900;
        m_FontVert.DeleteObject();
        m_FontVert.CreateFontIndirect(&vert);
        LOGFONTW big = lf;
        // The sign of lfHeight survives the scaling: -12 becomes -15, still a character height and
        // not a cell height.
        big.lfHeight = lf.lfHeight * 5 / 4;
        m_FontBig.DeleteObject();
        m_FontBig.CreateFontIndirect(&big);
        big.lfWeight = FW_BOLD;
        m_FontBigBold.DeleteObject();
        m_FontBigBold.CreateFontIndirect(&big);
    }
    // Row height depends on the font's metrics, so a different font needs a new layout.
    if (hOld != hFont)
        AdjustLayout(TRUE);
    return hOld;
}

// Picks one of four fonts, falling back to the global one when the view has none of its own. The
// result stays owned by its holder and must not be deleted.
HFONT CVizoPlannerView::GetFont(BOOL bBold, BOOL bBig) const
{
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    const DWORD kBoldFlags = VIZO_PLANNER_DRAWFLAG_CAPTION_BOLD | VIZO_PLANNER_DRAWFLAG_CAPTION_TODAY_BOLD |
                             VIZO_PLANNER_DRAWFLAG_HEADER_BOLD | VIZO_PLANNER_DRAWFLAG_HEADER_TODAY_BOLD;
    // A request for bold is honoured only if at least one bold draw flag is set; otherwise it
    // falls through to the normal weight of the same size.
    if (bBold && (GetDrawFlags() & kBoldFlags)) {
        if (bBig)
            return m_FontBigBold.GetSafeHandle() ? static_cast<HFONT>(m_FontBigBold.GetSafeHandle())
                                                 : static_cast<HFONT>(gd.m_fontLargeBold.GetSafeHandle());
        return m_FontBold.GetSafeHandle() ? static_cast<HFONT>(m_FontBold.GetSafeHandle())
                                          : static_cast<HFONT>(gd.m_fontBold.GetSafeHandle());
    }
    if (bBig)
        return m_FontBig.GetSafeHandle() ? static_cast<HFONT>(m_FontBig.GetSafeHandle())
                                         : static_cast<HFONT>(gd.m_fontLarge.GetSafeHandle());
    return m_Font.GetSafeHandle() ? static_cast<HFONT>(m_Font.GetSafeHandle())
                                  : static_cast<HFONT>(gd.m_fontRegular.GetSafeHandle());
}

// Returns the font selected before, which the caller has to select again when done, as
// AdjustLayout does. Null means that nothing was changed.
HFONT CVizoPlannerView::SelectFont(CDC* pDC, BOOL bBold, BOOL bBig) const
{
    const HFONT h = GetFont(bBold, bBig);
    if (pDC == nullptr || h == nullptr)
        return nullptr;
    return static_cast<HFONT>(::SelectObject(pDC->GetSafeHdc(), h));
}

HFONT CVizoPlannerView::GetVerticalFont() const
{
    return m_FontVert.GetSafeHandle() ? static_cast<HFONT>(m_FontVert.GetSafeHandle())
                                      : static_cast<HFONT>(VIZOGetGlobalData().m_fontVert.GetSafeHandle());
}

// ---------------------------------------------------------------- the control's side

CSize CVizoPlannerView::GetClockIconSize() const
{
    return m_pPlanner != nullptr ? m_pPlanner->GetClockIconSize() : CSize(0, 0);
}

DWORD CVizoPlannerView::GetDrawFlags() const { return m_pPlanner != nullptr ? m_pPlanner->GetDrawFlags() : 0; }

BOOL CVizoPlannerView::IsReadOnly() const { return m_pPlanner != nullptr && m_pPlanner->m_bReadOnly; }

BOOL CVizoPlannerView::IsDragDrop() const { return m_pPlanner != nullptr && m_pPlanner->m_bDragDrop; }

DROPEFFECT CVizoPlannerView::GetDragEffect() const { return m_pPlanner != nullptr ? m_pPlanner->m_dragEffect : 0; }

BOOL CVizoPlannerView::IsCaptured() const { return m_pPlanner != nullptr && m_pPlanner->m_bCaptured; }

// Returns the control's own list, not a copy, so its contents can change under a caller when the
// control queries again. The static empty list gives the reference something lasting to name
// without a control.
const CArray<CVizoAppointment*>& CVizoPlannerView::GetQueryedAppointments() const
{
    static const CArray<CVizoAppointment*> kNone;
    return m_pPlanner != nullptr ? m_pPlanner->m_arQueryApps : kNone;
}

const CList<CVizoAppointment*>& CVizoPlannerView::GetSelectedAppointments() const
{
    static const CList<CVizoAppointment*> kNone;
    return m_pPlanner != nullptr ? m_pPlanner->m_lsSelectedApps : kNone;
}

void CVizoPlannerView::SelectAppointment(CVizoAppointment* pApp, BOOL bSelect, BOOL bRedraw)
{
    if (m_pPlanner != nullptr)
        m_pPlanner->SelectAppointment(pApp, bSelect, bRedraw);
}

void CVizoPlannerView::ClearAppointmentSelection(BOOL bRedraw)
{
    if (m_pPlanner != nullptr)
        m_pPlanner->ClearAppointmentSelection(bRedraw);
}

void CVizoPlannerView::AddToolTip(const CRect& rect)
{
    if (m_pPlanner != nullptr)
        m_pPlanner->AddToolTip(rect);
}

void CVizoPlannerView::UpdateToolTipInfo()
{
    // The flag makes a rebuild happen once per request; repeated calls cost nothing until it is
    // set again.
    if (!m_bUpdateToolTipInfo)
        return;
    if (m_pPlanner != nullptr)
        m_pPlanner->UpdateToolTips();
    m_bUpdateToolTipInfo = FALSE;
}

// Ends a drag's private state. The list is emptied before the storage is deleted because
// EmptyDragList asks the storage which occurrences it must free.
void CVizoPlannerView::ClearDragAppointments()
{
    EmptyDragList();
    delete m_pDragAppsStorage;
    m_pDragAppsStorage = nullptr;
    // Dropping the bytes together with the flag makes the next drag ask its own data object.
    m_arDragBlock.clear();
    m_bDragBlockTaken = FALSE;
}

// Must run while the storage still holds its series. If the storage were cleared first,
// GetRecurrence would find none and the occurrences would not be deleted.
void CVizoPlannerView::EmptyDragList()
{
    // Occurrences a query made of a series in the storage belong to the list;
    // the rest to the storage, which files an occurrence dragged without its
    // series as it is.
    for (CVizoAppointment* p : m_arDragApps)
        if (p != nullptr && p->IsRecurrenceClone() &&
            (m_pDragAppsStorage == nullptr || m_pDragAppsStorage->GetRecurrence(p->GetRecurrenceID()) != nullptr))
            delete p;
    m_arDragApps.clear();
}

void CVizoPlannerView::ScreenToClient(POINT* pPoint) const
{
    if (m_pPlanner != nullptr && m_pPlanner->GetSafeHwnd() != nullptr && pPoint != nullptr)
        ::ScreenToClient(m_pPlanner->GetSafeHwnd(), pPoint);
}

void CVizoPlannerView::FormatCaption(const COleDateTime& date, CString& strText, LPCTSTR lpszPicture) const
{
    strText = FormatDate(date, lpszPicture, LOCALE_USER_DEFAULT);
    if (GetDrawFlags() & VIZO_PLANNER_DRAWFLAG_CAPTION_UPPERCASE)
        strText.MakeUpper();
}

void CVizoPlannerView::GetWeekBarCaptionText(const COleDateTime& start, const COleDateTime& end, CString& strText)
{
    if (m_pPlanner != nullptr)
        m_pPlanner->GetWeekBarCaptionText(start, end, strText);
}

void CVizoPlannerView::GetAccValue(CString& strValue) const
{
    const COleDateTime& a = m_SelStart < m_SelEnd ? m_SelStart : m_SelEnd;
    const COleDateTime& b = m_SelStart < m_SelEnd ? m_SelEnd : m_SelStart;
    // Adds a second because a selection taken from an appointment ends a second before its finish:
    // 9:00 to 9:29:59 is read out as 9:00 to 9:30.
    strValue = GetDateIntervalText(a, b + COleDateTimeSpan(0, 0, 0, 1));
}

// ---------------------------------------------------------------- hit testing, capture, editing

namespace {

// The appointment's own hit code (1 body, 2 move grip, 3-6 edges) at a point;
// bars (long appointments) have left and right edges, the rest top and bottom.
int AppointmentOwnHit(const CVizoAppointment& app, CPoint pt)
{
    // The width of the band along an edge that counts as the edge, scaled with the DPI.
    const int d = CVizoGlobalUtils::ScaleByDPI(4);
    CRect r, rectEdit;
    DWORD border = 3;
    bool bPart = false;
    const CVizoAppointmentDSExMap& map = const_cast<CVizoAppointment&>(app).GetDSDraw();
    // An appointment drawn in several parts is tested part by part, and a point on none of them is
    // no hit. Without parts the single drawn rectangle is used.
    if (map.GetCount() > 0) {
        const CVizoAppointmentDrawStruct* pDS = map.GetFromPoint(pt);
        if (pDS == nullptr)
            return 0;
        r = pDS->GetRect();
        border = pDS->GetBorder();
        bPart = true;
        if (const auto* pEx = dynamic_cast<const CVizoAppointmentDrawStructEx*>(pDS))
            rectEdit = pEx->GetEditHitTestRect();
    } else {
        if (!app.m_bVisibleDraw || !app.m_rectDraw.PtInRect(pt))
            return 0;
        r = app.m_rectDraw;
        rectEdit = app.m_rectEditHitTest;
    }
    // Bit 1 says the start edge is really drawn here and bit 2 the finish edge. A part that
    // continues from or into another one lacks that bit and so cannot be resized there.
    const bool bStart = (border & 1) != 0, bFinish = (border & 2) != 0;
    if (!(app.IsAllDay() || app.IsMultiDay())) {
        const bool top = pt.y >= r.top && pt.y <= r.top + d && bStart;
        const bool bottom = pt.y >= r.bottom - d && pt.y <= r.bottom && bFinish;
        // In a low bar the two bands overlap: from 100 to 106 with 4 pixels, y = 103 lies in both.
        // A part then counts as its finish edge, a whole appointment as its start edge.
        if (top && bottom)
            return bPart ? 4 : 3;
        if (top)
            return 3;
        if (bottom)
            return 4;
    } else {
        const bool left = pt.x >= r.left && pt.x <= r.left + d && bStart;
        const bool right = pt.x >= r.right - d && pt.x <= r.right && bFinish;
        if (left && right)
            return bPart ? 6 : 5;
        if (left)
            return 5;
        if (right)
            return 6;
    }
    // The grip is what lies left of the text area. It is tested after the edges, so near an edge
    // resizing wins over moving.
    if (!rectEdit.IsRectEmpty()) {
        CRect grip = r;
        grip.right = std::max(grip.left, rectEdit.left);
        if (grip.PtInRect(pt))
            return 2;
    }
    return 1;
}

} // namespace

// The area decides first, so icons and headers win over an appointment beneath them. Appointments
// are tried for the client area and for points outside m_rectApps; if none is hit, the area's code
// stands.
int CVizoPlannerView::HitTest(CPoint point) const
{
    const int a = HitTestArea(point);
    if (a != VIZO_PLANNER_HITTEST_CLIENT && a != VIZO_PLANNER_HITTEST_NOWHERE)
        return a;
    const int nApp = HitTestAppointment(point);
    return nApp != VIZO_PLANNER_HITTEST_NOWHERE ? nApp : a;
}

int CVizoPlannerView::HitTestArea(CPoint point) const
{
    if (!m_rectApps.PtInRect(point))
        return VIZO_PLANNER_HITTEST_NOWHERE;
    // With the icons switched off, their rectangles are not consulted and the point counts as
    // plain client.
    if (GetDrawFlags() & VIZO_PLANNER_DRAWFLAG_NO_UPDOWN_ICONS)
        return VIZO_PLANNER_HITTEST_CLIENT;
    for (const CRect& r : m_UpRects)
        if (r.PtInRect(point))
            return VIZO_PLANNER_HITTEST_ICON_UP;
    for (const CRect& r : m_DownRects)
        if (r.PtInRect(point))
            return VIZO_PLANNER_HITTEST_ICON_DOWN;
    return VIZO_PLANNER_HITTEST_CLIENT;
}

int CVizoPlannerView::HitTestAppointment(CPoint point) const
{
    const CVizoAppointment* pApp = const_cast<CVizoPlannerView*>(this)->GetAppointmentFromPoint(point);
    if (pApp == nullptr)
        return VIZO_PLANNER_HITTEST_NOWHERE;
    const int n = AppointmentOwnHit(*pApp, point);
    // Shifts the appointment's own codes 1 to 6 to the planner's 11 to 16, so the body becomes 11
    // and the last edge 16.
    return n >= 1 && n <= 6 ? n + 10 : VIZO_PLANNER_HITTEST_NOWHERE;
}

// The first match in the query list wins where appointments overlap, so the result depends on the
// order in which that list is sorted.
CVizoAppointment* CVizoPlannerView::GetAppointmentFromPoint(CPoint point)
{
    const auto& ar = GetQueryedAppointments();
    for (INT_PTR i = 0; i < ar.GetSize(); i++)
        if (ar[i] != nullptr && ar[i]->PointInRectDraw(point))
            return ar[i];
    return nullptr;
}

DROPEFFECT CVizoPlannerView::HitTestDrag(DWORD dwKeyState, CPoint point)
{
    if (HitTestArea(point) == VIZO_PLANNER_HITTEST_NOWHERE)
        return DROPEFFECT_NONE;
    return GetDropEffect(dwKeyState, point);
}

DROPEFFECT CVizoPlannerView::GetDropEffect(DWORD dwKeyState, CPoint)
{
    return (dwKeyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

BOOL CVizoPlannerView::CanCaptureResize(int nHit) const
{
    // A range test, which relies on the four edge codes being consecutive from TOP to RIGHT.
    return nHit >= VIZO_PLANNER_HITTEST_APPOINTMENT_TOP && nHit <= VIZO_PLANNER_HITTEST_APPOINTMENT_RIGHT &&
           !IsReadOnly();
}

// A press on an appointment starts a drag unless it is one that resizes. If no appointment was
// captured, the hit is worked out anew, preferably at the point where the capture began.
BOOL CVizoPlannerView::CanStartDragDrop() const
{
    int nHit = m_nCaptureHit;
    if (m_pCapturedApp == nullptr) {
        // A quick move may already have left the pressed appointment.
        POINT pt{};
        if (m_bCaptureStarted) {
            pt = m_ptCaptureStart;
        } else {
            ::GetCursorPos(&pt);
            ScreenToClient(&pt);
        }
        nHit = HitTestAppointment(pt);
    }
    return nHit >= VIZO_PLANNER_HITTEST_APPOINTMENT && !CanCaptureResize(nHit);
}

// Records where the press happened. The press becomes a resize only on an edge; elsewhere
// m_pCapturedApp stays null and OnMouseMove extends the selection or leaves the move to drag and
// drop.
void CVizoPlannerView::StartCapture()
{
    POINT p{};
    ::GetCursorPos(&p);
    ScreenToClient(&p);
    const CPoint pt(p);
    m_ptCaptureStart = pt;
    m_bCaptureStarted = TRUE;
    m_dtCaptureStart = m_dtCaptureCurrent = GetDateFromPoint(pt);
    m_bDragDropEntered = FALSE;
    m_pCapturedApp = nullptr;
    m_bCaptureChanged = FALSE;
    const int a = HitTest(pt);
    if (CanCaptureResize(a)) {
        m_nCaptureHit = a;
        m_pCapturedApp = GetAppointmentFromPoint(pt);
        if (m_pCapturedApp != nullptr) {
            m_CaptureProps.RemoveAll();
            // The original values are filed under 0 for the start, 1 for the finish and 7 for
            // all-day. StopCapture and RestoreCapturedAppointment read them back by the same
            // numbers.
            m_CaptureProps.Add(0, new CVizoAppointmentProperty(m_pCapturedApp->GetStart()));
            m_CaptureProps.Add(1, new CVizoAppointmentProperty(m_pCapturedApp->GetFinish()));
            m_CaptureProps.Add(7, new CVizoAppointmentProperty(m_pCapturedApp->IsAllDay() != FALSE));
            // Kept apart because the resize may move the start, and UpdateAppointment is given the
            // one from before.
            m_dtCapturedAppStart = m_pCapturedApp->GetStart();
        }
    }
    m_nCaptureHitStart = m_nCaptureHitCurrent = HitTestArea(pt);
    m_CaptureResStart = m_CaptureResCurrent = GetResourceIDFromPoint(pt);
}

BOOL CVizoPlannerView::OnMouseMove(UINT, CPoint point)
{
    if (!IsCaptured())
        return FALSE;
    const int b = HitTestArea(point);
    if (b == VIZO_PLANNER_HITTEST_NOWHERE || b == VIZO_PLANNER_HITTEST_HEADER)
        return FALSE;
    m_nCaptureHitCurrent = b;
    COleDateTime d = GetDateFromPoint(point);
    // No date under the pointer, or the same one as last time, means there is nothing to do; this
    // keeps small movements from sorting and drawing again.
    if (static_cast<DATE>(d) == 0 || d == m_dtCaptureCurrent)
        return FALSE;
    m_dtCaptureCurrent = d;
    if (!IsDragDrop() && m_nCaptureHit == 0) {
        // The stored start is the anchor and the other end follows the pointer, also to dates
        // before it.
        SetSelection(m_SelStart, d, TRUE);
    } else if (m_pCapturedApp != nullptr) {
        CVizoAppointment* pApp = m_pCapturedApp;
        COleDateTime S = pApp->GetStart(), E = pApp->GetFinish();
        const COleDateTime S0 = S, E0 = E;
        const BOOL bLongBefore = pApp->IsAllDay() || pApp->IsMultiDay();
        // The side edges work in whole days, so the time of day is removed before it is compared
        // or stored.
        if (m_nCaptureHit == VIZO_PLANNER_HITTEST_APPOINTMENT_LEFT ||
            m_nCaptureHit == VIZO_PLANNER_HITTEST_APPOINTMENT_RIGHT)
            d = DateOnly(d);
        if (m_nCaptureHit == VIZO_PLANNER_HITTEST_APPOINTMENT_TOP ||
            m_nCaptureHit == VIZO_PLANNER_HITTEST_APPOINTMENT_LEFT) {
            if (!(S == d))
                S = d > E ? E : d;
        } else if (m_nCaptureHit == VIZO_PLANNER_HITTEST_APPOINTMENT_BOTTOM ||
                   m_nCaptureHit == VIZO_PLANNER_HITTEST_APPOINTMENT_RIGHT) {
            COleDateTime f = d;
            // The date under the pointer is where a slot begins, so the finish goes to the slot's
            // end: over 10:00 with a 30 minute minimum it becomes 10:30.
            if (m_nCaptureHit == VIZO_PLANNER_HITTEST_APPOINTMENT_BOTTOM)
                f = d + GetMinimumSpan();
            else if (!pApp->IsAllDay())
                f = d + COleDateTimeSpan(1, 0, 0, 0);
            if (!(E == f))
                E = f < S ? S : f;
        }
        if (!(S == S0) || !(E == E0)) {
            m_bCaptureChanged = TRUE;
            pApp->SetInterval(S, E);
            if (m_pPlanner != nullptr) {
                // New times can change the sort order, and both placing and hit testing go by the
                // order of this list.
                CVizoAppointment::SortAppointments(m_pPlanner->m_arQueryApps, m_pPlanner->m_arQueryApps.GetSize(),
                                                   GetSortMode());
                const BOOL bLongNow = pApp->IsAllDay() || pApp->IsMultiDay();
                // If the appointment is long, or was before this step, the entire layout is
                // redone. A short one that stays short needs just its bars placed again.
                if (bLongBefore || bLongNow != bLongBefore) {
                    m_pPlanner->AdjustLayout(FALSE);
                    // The layout may have moved the day rectangles under a still pointer. Reading
                    // the date again stops the next small move from looking like a change.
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
        }
    }
    return TRUE;
}

// Finishes a resize, then resets the capture state. The changed flag and the captured pointer are
// cleared at the end because restoring depends on both.
void CVizoPlannerView::StopCapture()
{
    m_dtCaptureStart = m_dtCaptureCurrent = COleDateTime(0.0);
    m_bDragDropEntered = FALSE;
    m_nCaptureHitStart = m_nCaptureHitCurrent = 0;
    m_CaptureResStart = m_CaptureResCurrent = 0;
    if (m_pCapturedApp != nullptr && m_bCaptureChanged) {
        CVizoAppointment* pApp = m_pCapturedApp;
        auto* pS = dynamic_cast<CVizoAppointmentProperty*>(m_CaptureProps.Get(0));
        auto* pE = dynamic_cast<CVizoAppointmentProperty*>(m_CaptureProps.Get(1));
        auto* pA = dynamic_cast<CVizoAppointmentProperty*>(m_CaptureProps.Get(7));
        const COleDateTime s0 = pS ? pS->GetDate() : COleDateTime(0.0);
        const COleDateTime e0 = pE ? pE->GetDate() : COleDateTime(0.0);
        const BOOL a0 = pA ? pA->GetBool() : FALSE;
        // Compares with the values saved at the start, so an edge dragged away and back again
        // stores nothing.
        if (!(pApp->GetStart() == s0) || !(pApp->GetFinish() == e0) || pApp->IsAllDay() != a0) {
            const BOOL bOccurrence = pApp->IsRecurrenceClone();
            // A changed occurrence of a series is marked as an exception before it is stored. If
            // the update is refused, the mark goes back to what it was, along with the times.
            const BOOL bWasException = pApp->IsRecurrenceException();
            if (bOccurrence)
                pApp->SetRecurrenceException(TRUE);
            if (m_pPlanner == nullptr || !m_pPlanner->UpdateAppointment(pApp, m_dtCapturedAppStart, FALSE, FALSE)) {
                if (bOccurrence)
                    pApp->SetRecurrenceException(bWasException);
                RestoreCapturedAppointment();
            }
        }
        // The saved values may go only now, since RestoreCapturedAppointment above still reads
        // them.
        m_CaptureProps.RemoveAll();
        const COleDateTime S = pApp->GetStart();
        COleDateTime E = pApp->GetFinish();
        // A zero length appointment gets the minimum span first; without it, taking off a second
        // below would put the end before the start.
        if (S == E)
            E = E + GetMinimumSpan();
        // The finish itself is outside the selection: 14:00 to 15:00 selects up to 14:59:59, which
        // keeps the following slot out.
        SetSelection(S, E - COleDateTimeSpan(0, 0, 0, 1), FALSE);
        AdjustAppointments();
        if (m_pPlanner != nullptr) {
            if (m_pPlanner->GetSafeHwnd() != nullptr) {
                m_pPlanner->Invalidate();
                m_pPlanner->UpdateWindow();
            }
            m_pPlanner->UpdateCalendarsState(nullptr);
        }
    }
    m_dtCapturedAppStart = COleDateTime(0.0);
    m_pCapturedApp = nullptr;
    m_nCaptureHit = 0;
    m_bCaptureChanged = FALSE;
    m_bCaptureStarted = FALSE;
}

// Puts the values saved by StartCapture back into the appointment, without storing or drawing. It
// does nothing unless a resize has changed something.
void CVizoPlannerView::RestoreCapturedAppointment()
{
    if (m_pCapturedApp == nullptr || !m_bCaptureChanged)
        return;
    auto* pS = dynamic_cast<CVizoAppointmentProperty*>(m_CaptureProps.Get(0));
    auto* pE = dynamic_cast<CVizoAppointmentProperty*>(m_CaptureProps.Get(1));
    auto* pA = dynamic_cast<CVizoAppointmentProperty*>(m_CaptureProps.Get(7));
    if (pA != nullptr)
        m_pCapturedApp->SetAllDay(pA->GetBool());
    if (pS != nullptr && pE != nullptr)
        m_pCapturedApp->SetInterval(pS->GetDate(), pE->GetDate());
}

// TRUE while date, area and resource are what they were at the press. IsDragListUsed takes this as
// a move that has gone nowhere.
BOOL CVizoPlannerView::IsCaptureUnchanged() const
{
    return m_dtCaptureStart == m_dtCaptureCurrent && m_nCaptureHitStart == m_nCaptureHitCurrent &&
           m_CaptureResStart == m_CaptureResCurrent;
}

BOOL CVizoPlannerView::OnLButtonDown(UINT nFlags, CPoint point)
{
    m_bAfterDblClk = false;
    const int b = HitTest(point);
    // The appointment codes lie above the icon code, so one comparison covers all of them. Presses
    // on other areas, such as the icons, are left alone.
    if (!(b == VIZO_PLANNER_HITTEST_TIMEBAR || b == VIZO_PLANNER_HITTEST_CLIENT ||
          b == VIZO_PLANNER_HITTEST_DAY_CAPTION || b > VIZO_PLANNER_HITTEST_ICON_DOWN))
        return TRUE;
    BOOL bRedraw = FALSE;
    // A plain click starts a new selection of appointments, while Shift or Ctrl keeps the present
    // one and toggles the appointment under the pointer.
    if (!(nFlags & (MK_SHIFT | MK_CONTROL))) {
        bRedraw = !GetSelectedAppointments().IsEmpty();
        ClearAppointmentSelection(FALSE);
    }
    const BOOL bOnApp = b > VIZO_PLANNER_HITTEST_ICON_DOWN;
    if (bOnApp) {
        if (CVizoAppointment* pApp = GetAppointmentFromPoint(point)) {
            SelectAppointment(pApp, !pApp->IsSelected(), FALSE);
            bRedraw = TRUE;
        }
    }
    const COleDateTime p = GetDateFromPoint(point);
    const COleDateTime day = DateOnly(p);
    const UINT_PTR res = GetResourceIDFromPoint(point);
    const UINT_PTR current = m_pPlanner != nullptr ? m_pPlanner->GetCurrentResourceID() : 0;
    // When neither date nor resource would change, the drawing is renewed only if the selected
    // appointments did.
    if (static_cast<DATE>(p) == 0 || (day == m_Date && p == m_SelStart && p == m_SelEnd && res == current)) {
        if (bRedraw && m_pPlanner != nullptr && m_pPlanner->GetSafeHwnd() != nullptr) {
            m_pPlanner->Invalidate();
            m_pPlanner->UpdateWindow();
        }
        return TRUE;
    }
    m_Date = day;
    SetCurrentResourceID(res, FALSE, TRUE);
    // Shift on a free spot extends from the existing start. On an appointment, Shift concerns the
    // appointment selection, so the dates start anew at the point.
    const COleDateTime anchor = (nFlags & MK_SHIFT) && !bOnApp ? m_SelStart : p;
    SetSelection(anchor, p, TRUE);
    return TRUE;
}

BOOL CVizoPlannerView::OnRButtonDown(UINT, CPoint point)
{
    const int b = HitTest(point);
    BOOL bRedraw = FALSE;
    if (b > VIZO_PLANNER_HITTEST_ICON_DOWN) {
        CVizoAppointment* pApp = GetAppointmentFromPoint(point);
        // An appointment already selected leaves the selection as it is, so a right click can
        // apply to several at once.
        if (pApp != nullptr && !pApp->IsSelected()) {
            ClearAppointmentSelection(FALSE);
            SelectAppointment(pApp, TRUE, FALSE);
            bRedraw = TRUE;
        }
    }
    auto redraw = [this]() {
        if (m_pPlanner != nullptr && m_pPlanner->GetSafeHwnd() != nullptr) {
            m_pPlanner->Invalidate();
            m_pPlanner->UpdateWindow();
        }
    };
    // Date and selection follow the click on the time bar and the free area only; on an
    // appointment they stay put.
    if (b != VIZO_PLANNER_HITTEST_TIMEBAR && b != VIZO_PLANNER_HITTEST_CLIENT) {
        if (bRedraw)
            redraw();
        return TRUE;
    }
    const COleDateTime p = GetDateFromPoint(point);
    const COleDateTime day = DateOnly(p);
    const UINT_PTR res = GetResourceIDFromPoint(point);
    if (static_cast<DATE>(p) == 0) {
        if (bRedraw)
            redraw();
        return TRUE;
    }
    const BOOL bResChanged = m_pPlanner != nullptr && res != m_pPlanner->GetCurrentResourceID();
    if (!(day == m_Date) || !(p == m_SelStart) || !(p == m_SelEnd) || bResChanged) {
        m_Date = day;
        if (bResChanged)
            SetCurrentResourceID(res, FALSE, TRUE);
        SetSelection(p, p, FALSE);
        redraw();
    } else if (bRedraw) {
        redraw();
    }
    return TRUE;
}

// Starts in-place editing after a delay when a plain click ends on the text of a selected
// appointment. Held keys or buttons, a read-only control or the release after a double click
// prevent it.
BOOL CVizoPlannerView::OnLButtonUp(UINT nFlags, CPoint point)
{
    const bool bAfterDblClk = m_bAfterDblClk;
    m_bAfterDblClk = false;
    if (bAfterDblClk || HitTest(point) <= VIZO_PLANNER_HITTEST_ICON_DOWN || nFlags != 0 || IsReadOnly())
        return TRUE;
    CVizoAppointment* pApp = GetAppointmentFromPoint(point);
    if (pApp != nullptr && pApp->IsSelected() && pApp->PointInRectEditHitTest(point)) {
        pApp->SetupEditRect(point);
        StartEditTimer();
    }
    return TRUE;
}

BOOL CVizoPlannerView::OnLButtonDblClk(UINT, CPoint)
{
    // A double click arrives as press, release, double click, release. The first release may have
    // started the timer, which is stopped here, and the flag makes OnLButtonUp skip the second.
    StopEditTimer();
    m_bAfterDblClk = true;
    return FALSE;
}

void CVizoPlannerView::StartEditTimer()
{
    if (m_pPlanner == nullptr || m_pPlanner->GetSafeHwnd() == nullptr || m_nEditTimer != 0)
        return;
    // A third of the double click time, so 500 milliseconds give a delay of 166.
    m_nEditTimer = m_pPlanner->SetTimer(VIZO_PLANNER_TIMER_EDIT, ::GetDoubleClickTime() / 3, nullptr);
}

void CVizoPlannerView::StopEditTimer()
{
    if (m_nEditTimer == 0)
        return;
    if (m_pPlanner != nullptr && m_pPlanner->GetSafeHwnd() != nullptr)
        m_pPlanner->KillTimer(VIZO_PLANNER_TIMER_EDIT);
    m_nEditTimer = 0;
}

BOOL CVizoPlannerView::OnTimer(UINT_PTR nIDEvent)
{
    // Killing a timer does not remove a message already queued, so one that arrives with
    // m_nEditTimer at 0 is ignored.
    if (m_pPlanner == nullptr || m_pPlanner->GetSafeHwnd() == nullptr || nIDEvent != VIZO_PLANNER_TIMER_EDIT ||
        m_nEditTimer == 0)
        return FALSE;
    // The timer repeats by nature and is stopped at once to make it fire a single time.
    StopEditTimer();
    const auto& sel = GetSelectedAppointments();
    // Several selected appointments leave it open which one is meant, so editing begins with
    // exactly one.
    if (sel.GetCount() == 1) {
        CVizoAppointment* pApp = sel.GetHead();
        if (pApp != nullptr && pApp->IsSelected())
            EditAppointment(pApp);
    }
    return TRUE;
}

void CVizoPlannerView::EditAppointment(CVizoAppointment* pApp)
{
    if (pApp == nullptr || m_pPlanner == nullptr || m_pPlanner->GetSafeHwnd() == nullptr)
        return;
    // An edit starting above the appointment area would cover the header, so none is opened for a
    // bar scrolled partly out at the top.
    if (pApp->m_rectEdit.top < m_rectApps.top)
        return;
    pApp->BeginEdit(m_pPlanner);
}

// Cancels a pending edit as well as an open one. Looking for the edit's child window first avoids
// walking the query list on the many calls made when nothing is being edited.
void CVizoPlannerView::StopEditing()
{
    StopEditTimer();
    if (m_pPlanner == nullptr || m_pPlanner->GetSafeHwnd() == nullptr ||
        ::GetDlgItem(m_pPlanner->GetSafeHwnd(), CVizoAppointmentEdit::kEditID) == nullptr)
        return;
    // EndEdit can make the control query again: take the editing ones first.
    std::vector<CVizoAppointment*> editing;
    const CArray<CVizoAppointment*>& query = GetQueryedAppointments();
    for (INT_PTR i = 0; i < query.GetSize(); i++)
        if (query[i] != nullptr && query[i]->GetInPlaceEdit() != nullptr)
            editing.push_back(query[i]);
    for (CVizoAppointment* pApp : editing)
        pApp->EndEdit(FALSE);
}

// Returns TRUE after setting a cursor itself; FALSE leaves the choice to the caller. Resize
// cursors appear only where CanCaptureResize would let a press resize.
BOOL CVizoPlannerView::OnSetCursor()
{
    if (IsReadOnly() || m_pPlanner == nullptr)
        return FALSE;
    POINT p{};
    ::GetCursorPos(&p);
    ScreenToClient(&p);
    const int nHit = HitTest(CPoint(p));
    HCURSOR h = nullptr;
    if (nHit == VIZO_PLANNER_HITTEST_APPOINTMENT_MOVE) {
        static const HCURSOR s_hSizeAll = ::LoadCursorW(nullptr, IDC_SIZEALL);
        h = s_hSizeAll;
    } else if ((nHit == VIZO_PLANNER_HITTEST_APPOINTMENT_TOP || nHit == VIZO_PLANNER_HITTEST_APPOINTMENT_BOTTOM) &&
               CanCaptureResize(nHit)) {
        h = m_hCursorSizeNS;
    } else if ((nHit == VIZO_PLANNER_HITTEST_APPOINTMENT_LEFT || nHit == VIZO_PLANNER_HITTEST_APPOINTMENT_RIGHT) &&
               CanCaptureResize(nHit)) {
        h = m_hCursorSizeWE;
    }
    if (h == nullptr)
        return FALSE;
    ::SetCursor(h);
    return TRUE;
}

void CVizoPlannerView::GetToolTipText(CString& strText, CPoint point)
{
    const CVizoAppointment* pApp = GetAppointmentFromPoint(point);
    strText = pApp != nullptr ? pApp->GetToolTipText() : CString();
}

DROPEFFECT CVizoPlannerView::OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    DROPEFFECT effect = HitTestDrag(dwKeyState, point);
    // The control still holds the effect of the previous step, so this notices, for example, Ctrl
    // being pressed while the pointer rests.
    const BOOL bChanged = effect != GetDragEffect();
    m_bDragDropEntered = FALSE;
    BOOL bMoved = FALSE;
    if (effect != DROPEFFECT_NONE) {
        const COleDateTime d = GetDateFromPoint(point);
        if (static_cast<DATE>(d) != 0 && !(d == m_dtCaptureCurrent)) {
            m_dtCaptureCurrent = d;
            bMoved = TRUE;
        }
    }
    // The pointer moves far more often than the date changes, and the costly rebuild is skipped
    // when date and effect are the same as before.
    if (!bChanged && !bMoved)
        return effect;
    return RebuildDragAppointments(pDataObject, dwKeyState, point, effect);
}

namespace {

// A block bigger than this is refused rather than copied at each drag.
constexpr ULONGLONG kMaxDragBlockBytes = 256ull * 1024 * 1024;

} // namespace

// Builds the dragged appointments anew from the kept bytes: read, shift or set to the pointer's
// date, file in the private storage, then query what falls in view. Failing at an early step
// leaves the list empty and answers with no effect.
DROPEFFECT CVizoPlannerView::RebuildDragAppointments(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point,
                                                     DROPEFFECT effect)
{
    // The list goes before the storage's contents, since EmptyDragList needs the series still in
    // it to tell which occurrences to delete.
    EmptyDragList();
    if (m_pDragAppsStorage != nullptr)
        m_pDragAppsStorage->RemoveAll();
    else
        m_pDragAppsStorage = new CVizoAppointmentStorage;
    m_bDragDropEntered = TRUE;
    if (effect == DROPEFFECT_NONE || m_pPlanner == nullptr || pDataObject == nullptr)
        return DROPEFFECT_NONE;
    CArray<CVizoAppointment*> arr;
    const BOOL bOwn = IsDragDrop();
    // The data object is asked once a drag; every step reads the kept bytes.
    if (!m_bDragBlockTaken) {
        // Set before the attempt, so a data object that fails or has nothing to offer is not asked
        // again during this drag.
        m_bDragBlockTaken = TRUE;
        CFile* pFile = pDataObject->GetFileData(CVizoPlannerManagerCtrl::GetClipboardFormat());
        if (pFile != nullptr) {
            try {
                const ULONGLONG nLength = pFile->GetLength();
                // The limit also keeps the length well inside a UINT, so the casts for reading
                // cannot cut it. A length of 0 leaves the block empty, which is refused below.
                if (nLength > 0 && nLength <= kMaxDragBlockBytes) {
                    m_arDragBlock.resize(static_cast<size_t>(nLength));
                    pFile->SeekToBegin();
                    // A short read would leave zeros at the end of the buffer, so the block is
                    // discarded as a whole.
                    if (pFile->Read(m_arDragBlock.data(), static_cast<UINT>(nLength)) != nLength)
                        m_arDragBlock.clear();
                }
            } catch (CException* e) {
                e->Delete();
                m_arDragBlock.clear();
            }
            delete pFile;
        }
    }
    if (m_arDragBlock.empty())
        return DROPEFFECT_NONE;
    BOOL bRead = FALSE;
    try {
        CMemFile file(m_arDragBlock.data(), static_cast<UINT>(m_arDragBlock.size()));
        // The control's own drag passes the zero date and shifts the original times afterwards; a
        // drag from elsewhere passes the date under the pointer.
        bRead = CVizoPlannerBlock::ReadAppointmentsFromFile(&file, arr, m_pPlanner->GetType(),
                                                            bOwn ? COleDateTime(0.0) : m_dtCaptureCurrent,
                                                            m_pPlanner->GetTimeDelta());
        file.Detach();
    } catch (CException* e) {
        e->Delete();
    }
    if (!bRead)
        return DROPEFFECT_NONE;
    if (bOwn) {
        // The shift is the whole way from the press, applied to freshly read times, so steps do
        // not add up. From Monday 10:00 to Tuesday 11:30 moves each one by a day and 1:30.
        const BOOL bLater = m_dtCaptureCurrent > m_dtCaptureStart;
        const COleDateTimeSpan span = bLater ? m_dtCaptureCurrent - m_dtCaptureStart : m_dtCaptureStart - m_dtCaptureCurrent;
        CVizoPlannerBlock::ShiftAppointments(arr, span, bLater);
    }
    PlaceDragAppointments(arr, point);
    for (INT_PTR i = 0; i < arr.GetSize(); i++) {
        arr[i]->SetSelected(TRUE);
        // Refused or absorbed into its series: the object stays ours.
        BOOL bAbsorbed = FALSE;
        if (!m_pDragAppsStorage->Add(arr[i], &bAbsorbed) || bAbsorbed)
            delete arr[i];
    }
    CArray<CVizoAppointment*> shown;
    // Reading back through the storage turns a series into its occurrences between the shown
    // dates, which is why the list is not filled straight from arr.
    m_pDragAppsStorage->Query(shown, m_DateStart, m_DateEnd);
    for (INT_PTR i = 0; i < shown.GetSize(); i++)
        m_arDragApps.push_back(shown[i]);
    // Asked again now that the new list exists. A refusal clears the list first and the storage
    // second, for the same reason as at the start.
    const DROPEFFECT f = GetDropEffect(dwKeyState, point);
    if (f != effect) {
        if (f == DROPEFFECT_NONE) {
            EmptyDragList();
            m_pDragAppsStorage->RemoveAll();
            return DROPEFFECT_NONE;
        }
        effect = f;
    }
    return effect;
}

// Called after the shift and before the appointments are stored, so changes to their times or
// resource made here would reach the preview. Nothing is adjusted in this version.
void CVizoPlannerView::PlaceDragAppointments(CArray<CVizoAppointment*>&, CPoint) {}

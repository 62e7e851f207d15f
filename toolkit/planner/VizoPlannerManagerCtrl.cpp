/*
 * Runs the planner window: it owns one view object per planner type and the appointment storage,
 * and joins them to messages, clipboard, drag and drop, calendar and accessibility. Messages enter
 * at WindowProc and go to the current view or a handler here. Changes go to the storage, after
 * which QueryAppointments refills m_arQueryApps for the dates shown. Series occurrences in that
 * list belong to it and other appointments to the storage, so a new query invalidates occurrence
 * pointers, including those in m_lsSelectedApps. Cut, paste and drag run inside a ChangeOperation
 * bracket, with the host consulted through SendNotification.
 */
#include "VizoPlannerManagerCtrl.h"
#include "VizoPlannerDates.h"

#include "GlobalMemory.h"
#include "OleDataObject.h"
#include "OleDataSource.h"
#include "SharedFile.h"
#include "SystemInfo.h"
#include "SystemTime.h"
#include "VizoAppointment.h"
#include "VizoAppointmentBaseResourceInfo.h"
#include "VizoAppointmentEdit.h"
#include "VizoAppointmentMultiStorage.h"
#include "VizoAppointmentStorage.h"
#include "VizoCalendar.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoPlannerBlock.h"
#include "VizoPlannerClockIcons.h"
#include "VizoPlannerManagerView.h"
#include "VizoPlannerView.h"
#include "VizoPlannerViewDay.h"
#include "VizoPlannerViewSchedule.h"
#include "VizoRecurrenceRuleRegistrator.h"
#include "ToolTipCtrl.h"
#include "VizoRegisteredMessages.h"
#include "VizoTooltipManager.h"
#include "VizoVisualManager.h"
#include "WinApp.h"

#include <cmath>
#include <cstring>
#include <algorithm>
#include <set>
#include <utility>
#include <vector>

IMPLEMENT_DYNCREATE(CVizoPlannerManagerCtrl, CVizoWnd)

WORD CVizoPlannerManagerCtrl::m_nClipboardFormat = 0;
// Shared by all planner controls and kept one-based, with 1 for Sunday and 2 for Monday, as
// COleDateTime counts days. GetFirstDayOfWeek returns it less one.
int CVizoPlannerManagerCtrl::m_nFirstDayOfWeek = 1;

namespace {

// The storage that files an appointment: its resource's, in a multi-resource
// one. Series ids count per resource, so a series is looked for there.
CVizoAppointmentBaseStorage* StorageOf(CVizoAppointmentBaseStorage* pStorage, BOOL bMulti, const CVizoAppointment* pApp)
{
    if (pStorage == nullptr || !bMulti)
        return pStorage;
    // m_bMultiStorage is set from the storage's runtime class, which is what makes this
    // static_cast valid. An appointment with resource 0 is looked up under the storage's current
    // resource.
    auto* pMulti = static_cast<CVizoAppointmentBaseMultiStorage*>(pStorage);
    return pMulti->GetResourceStorage(pApp->GetResourceID() != 0 ? pApp->GetResourceID()
                                                                 : pMulti->GetCurrentResourceID());
}

COleDateTime DayOf(const COleDateTime& dt)
{
    // An invalid date passes through unchanged, so a caller such as SetDate can still test its
    // status after the call.
    if (dt.GetStatus() != COleDateTime::valid)
        return dt;
    return COleDateTime(dt.GetYear(), dt.GetMonth(), dt.GetDay(), 0, 0, 0);
}

// Whole days of a span, truncated toward zero after half a second away from it.
int WholeDays(double dblSpan)
{
    // The half second absorbs floating-point error without rounding a real part of a day up. A
    // span of 6.999999 gives 7, while 6 days 23:59:59 (6.999988) stays 6.
    const double bias = 0.5 / 86400.0;
    return static_cast<int>(dblSpan < 0 ? dblSpan - bias : dblSpan + bias);
}

COleDateTimeSpan Minutes(int n)
{
    return COleDateTimeSpan(0, 0, n, 0);
}

// The tooltip manager's kind for planner tips.
constexpr UINT kPlannerToolTipKind = 0x100;

// One text buffer for every planner control: the tooltip reads it after the
// request returns, and it stays until the next request.
CString& PlannerToolTipBuffer()
{
    static CString s_strText;
    return s_strText;
}

} // namespace

// Either class may be null or unsuitable: SetStorage and SetClockIcons then fall back to their
// default classes. No view exists yet, because views are built in PreCreateWindow, so the date
// getters answer a zero date until then.
CVizoPlannerManagerCtrl::CVizoPlannerManagerCtrl(CRuntimeClass* pStorageClass, CRuntimeClass* pClockIconsClass)
{
    // The format id is static, so the first control registers it and later ones reuse it. Windows
    // gives the same id for the same name, which lets separate processes exchange the block.
    if (m_nClipboardFormat == 0)
        m_nClipboardFormat = static_cast<WORD>(::RegisterClipboardFormatW(GetClipboardFormatName()));
    SetStorage(pStorageClass, TRUE);
    SetClockIcons(pClockIconsClass, TRUE);
    // Once per process: each control appending four more would grow the list without end.
    CVizoRecurrenceRuleRegistrator::Get().RegisterStandardRules();
    // The setting is static, so constructing another control puts the system's value back for the
    // controls that already exist too.
    m_nFirstDayOfWeek = GetSystemFirstDayOfWeek(TRUE) + 1;
    SetImages(0, 0xFF00FF, TRUE);
}

// The order matters. Destroying the window runs the WM_DESTROY clean-up while storage and views
// still exist, and ClearQuery has to read the queried appointments before the storage that owns
// most of them is deleted. A control that never had a window gets the same clean-up from the calls
// that follow.
CVizoPlannerManagerCtrl::~CVizoPlannerManagerCtrl()
{
    m_pPrinter.reset(); // its query points into the storage
    if (m_hWnd)
        DestroyWindow();
    ClearQuery();
    DestroyViews();
    delete m_pAppsStorage;
    delete m_pClockIcons;
}

LPCTSTR CVizoPlannerManagerCtrl::GetClipboardFormatName()
{
    return CVizoPlannerBlock::GetClipboardFormatName();
}

BOOL CVizoPlannerManagerCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // The class is registered on the first call and its name kept for the process, so later
    // controls skip the registration.
    static const CStringW strClass = VIZOGetGlobalData().RegisterWindowClass(L"VIZOPlannerManagerCtrl");
    return CWnd::Create(strClass, L"", dwStyle, rect, pParentWnd, nID);
}

// Gives a new view that the caller owns, or null for an unknown type. PreCreateWindow takes that
// null as a reason to refuse the window.
CVizoPlannerView* CVizoPlannerManagerCtrl::CreateView(int type)
{
    switch (type) {
    case VIZO_PLANNER_TYPE_DAY:
        return new CVizoPlannerViewDay(this);
    case VIZO_PLANNER_TYPE_WORK_WEEK:
        return new CVizoPlannerViewWorkWeek(this);
    case VIZO_PLANNER_TYPE_WEEK:
        return new CVizoPlannerViewWeek(this);
    case VIZO_PLANNER_TYPE_MONTH:
        return new CVizoPlannerViewMonth(this);
    case VIZO_PLANNER_TYPE_MULTI:
        return new CVizoPlannerViewMulti(this);
    case VIZO_PLANNER_TYPE_SCHEDULE:
        return new CVizoPlannerViewSchedule(this);
    case VIZO_PLANNER_TYPE_WEEK_DAYS:
        return new CVizoPlannerViewWeekDays(this);
    default:
        return nullptr;
    }
}

// Builds the views before the window exists, because messages sent during creation already reach
// the current view. It then activates the view for m_Type, puts it on the current local time and
// selects one time step at the first visible hour. Any failure returns FALSE, which stops the
// creation.
BOOL CVizoPlannerManagerCtrl::PreCreateWindow(CREATESTRUCT& cs)
{
    // Indexed by planner type, so the order here has to follow the VIZO_PLANNER_TYPE values.
    // CreateView's result is checked against it because other code relies on the kind of view a
    // type stands for.
    static CRuntimeClass* const kClasses[kViewCount] = {
        RUNTIME_CLASS(CVizoPlannerViewDay),   RUNTIME_CLASS(CVizoPlannerViewWorkWeek),
        RUNTIME_CLASS(CVizoPlannerViewWeek),  RUNTIME_CLASS(CVizoPlannerViewMonth),
        RUNTIME_CLASS(CVizoPlannerViewMulti), RUNTIME_CLASS(CVizoPlannerViewSchedule),
        RUNTIME_CLASS(CVizoPlannerViewWeekDays)};
    // A control whose window is created a second time would otherwise leak the views of the first.
    DestroyViews();
    for (int type = 0; type < kViewCount; type++) {
        m_pViews[type] = CreateView(type);
        if (m_pViews[type] == nullptr || !m_pViews[type]->IsKindOf(kClasses[type])) {
            DestroyViews();
            return FALSE;
        }
    }
    m_pCurrentView = m_pViews[m_Type];
    m_pCurrentView->OnActivate(this, nullptr);

    SYSTEMTIME st{};
    ::GetLocalTime(&st);
    m_pCurrentView->SetDate(COleDateTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond));
    const COleDateTime start = GetDefaultSelectionStart(m_pCurrentView->m_Date);
    SetSelection(start, start, FALSE);
    return CVizoWnd::PreCreateWindow(cs);
}

// The current view is deactivated while it is still whole. The loop takes references so that the
// array's own entries become null, which makes a second call harmless: both WM_DESTROY and the
// destructor come here.
void CVizoPlannerManagerCtrl::DestroyViews()
{
    if (m_pCurrentView != nullptr)
        m_pCurrentView->OnDeactivate(this);
    for (CVizoPlannerView*& pView : m_pViews) {
        delete pView;
        pView = nullptr;
    }
    m_pCurrentView = nullptr;
}

// Messages pass three stages: an active capture may be ended first, then the tooltip refresh is
// handled, then the switch. A case that returns has dealt with the message, and one that breaks
// hands it to the base class at the end.
LRESULT CVizoPlannerManagerCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Escape cancels a capture (putting a resized appointment back); other
    // buttons, double clicks and wheels end it as they stand.
    if (m_bCaptured) {
        // An appointment resized with the mouse is put back only when no OLE drag runs, since in a
        // drag the original has not been altered. EndDragDrop goes before ReleaseDragCapture here
        // and in the other places that end both.
        if (message == WM_KEYDOWN && (wParam == VK_ESCAPE || wParam == VK_CANCEL)) {
            if (!m_bDragDrop && m_pCurrentView != nullptr)
                m_pCurrentView->RestoreCapturedAppointment();
            EndDragDrop();
            ReleaseDragCapture();
        } else if (message >= WM_LBUTTONDBLCLK && message <= 0x20E) {
            // WM_LBUTTONUP lies just below this range, so the normal release is left to
            // HandleLButtonUp, which still needs the capture dates.
            EndDragDrop();
            ReleaseDragCapture();
        }
    }
    // Decoded for all messages but meaningful for those that carry a position. For WM_CONTEXTMENU
    // the point is in screen coordinates, for the mouse button and move cases in client ones.
    const CPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    const UINT nFlags = static_cast<UINT>(wParam);
    CVizoPlannerView* pView = m_pCurrentView;
    // The id is compared outside the switch because it is a variable and not a constant label. The
    // test against zero keeps an id that was not obtained from matching WM_NULL.
    if (message == VIZOMSG_DOVO_UPDATETOOLTIPS && message != 0) {
        if ((wParam & kPlannerToolTipKind) && m_pToolTip != nullptr && m_pToolTip->GetSafeHwnd()) {
            // The old tools are removed before the tooltip is made again, because their ids count
            // from 1 and the new ones will use the same numbers. Creation can fail, hence the
            // second check of the window below.
            ClearToolTips();
            CreatePlannerToolTip();
            if (m_pToolTip != nullptr && m_pToolTip->GetSafeHwnd())
                UpdateToolTips();
        }
        return 0;
    }
    switch (message) {
    case WM_NOTIFY: {
        auto* pHdr = reinterpret_cast<NMHDR*>(lParam);
        // Only this control's own tooltip is answered. Requests from other tooltips go on to the
        // base class.
        if (pHdr != nullptr && pHdr->code == TTN_NEEDTEXTW && pHdr->idFrom <= 0xFFFF && m_pToolTip != nullptr &&
            pHdr->hwndFrom == m_pToolTip->GetSafeHwnd())
            return OnToolTipNeedText(pHdr);
        break;
    }
    case WM_SETFONT:
        if (pView != nullptr)
            pView->SetFont(reinterpret_cast<HFONT>(wParam));
        AdjustLayout(TRUE);
        return 0;
    case WM_GETFONT:
        return pView != nullptr ? reinterpret_cast<LRESULT>(pView->GetFont(FALSE, FALSE)) : 0;
    case WM_SIZE:
        // The base class handles the new size before the view lays itself out for it.
        CVizoWnd::WindowProc(message, wParam, lParam);
        AdjustLayout(TRUE);
        return 0;
    case WM_LBUTTONDOWN:
        if (HandleLButtonDown(nFlags, pt))
            return 0;
        break;
    case WM_LBUTTONUP:
        if (HandleLButtonUp(nFlags, pt))
            return 0;
        break;
    case WM_MOUSEMOVE:
        if (m_bCaptured) {
            // The point is stored before IsDragDropAvailable, which measures the distance from the
            // press to it. StartDragDrop does not return until the whole drag has ended.
            m_ptDragCurrent = pt;
            if (IsDragDropAvailable() && (nFlags & MK_LBUTTON))
                StartDragDrop();
        }
        if (pView != nullptr && pView->OnMouseMove(nFlags, pt))
            return 0;
        break;
    case WM_LBUTTONDBLCLK:
        if (pView != nullptr && !pView->OnLButtonDblClk(nFlags, pt))
            CVizoWnd::WindowProc(message, wParam, lParam);
        // The host hears of the double click whether or not the view used it.
        if (m_bNotifyParent)
            SendNotification(VIZOMSG_VIZO_PLANNER_LBUTTONDBLCLK, wParam, lParam);
        return 0;
    case WM_RBUTTONDOWN:
        SetFocus();
        if (pView != nullptr && pView->OnRButtonDown(nFlags, pt))
            return 0;
        break;
    case WM_SETCURSOR:
        if (pView != nullptr && pView->OnSetCursor())
            return TRUE;
        break;
    case WM_GESTURE:
        // Touch panning reaches OnGesturePan through the gesture mix-in.
        if (!ProcessGestureEvent(this, wParam, lParam))
            return 0;
        break;
    case WM_KEYDOWN:
        if (HandleKeyDown(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)))
            return 0;
        break;
    case WM_MOUSEWHEEL:
        if (pView != nullptr) {
            // A copy is needed: GetDate returns a reference into the view, and scrolling changes
            // the value behind it. With a reference the comparison below would find no change.
            const COleDateTime date = GetDate();
            pView->StopEditing();
            const BOOL bHandled = pView->OnMouseWheel(GET_KEYSTATE_WPARAM(wParam), GET_WHEEL_DELTA_WPARAM(wParam));
            // The week and month views are the ones whose date follows scrolling, so they alone
            // are checked for a date change to pass on.
            if (bHandled && (m_Type == VIZO_PLANNER_TYPE_WEEK || m_Type == VIZO_PLANNER_TYPE_MONTH) &&
                !(date == GetDate()))
                OnDateChanged();
            if (bHandled)
                return 0;
        }
        break;
    case WM_VSCROLL:
        if (pView != nullptr) {
            const COleDateTime date = GetDate();
            pView->OnVScroll(LOWORD(wParam), HIWORD(wParam), static_cast<CScrollBar*>(CWnd::FromHandle(
                                                                 reinterpret_cast<HWND>(lParam))));
            if ((m_Type == VIZO_PLANNER_TYPE_WEEK || m_Type == VIZO_PLANNER_TYPE_MONTH) && !(date == GetDate()))
                OnDateChanged();
            return 0;
        }
        break;
    case WM_HSCROLL:
        if (pView != nullptr) {
            pView->OnHScroll(LOWORD(wParam), HIWORD(wParam),
                             static_cast<CScrollBar*>(CWnd::FromHandle(reinterpret_cast<HWND>(lParam))));
            return 0;
        }
        break;
    case WM_TIMER:
        if (pView != nullptr && pView->OnTimer(static_cast<UINT_PTR>(wParam)))
            return 0;
        break;
    case WM_CANCELMODE:
        EndDragDrop();
        ReleaseDragCapture();
        break;
    case WM_CONTEXTMENU:
        ForwardContextMenu(reinterpret_cast<HWND>(wParam), pt);
        return 0;
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_ERASEBKGND:
        return OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
    case WM_PRINTCLIENT:
        if (lParam & PRF_CLIENT)
            OnDraw(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
        return 0;
    case WM_CREATE: {
        // The base class creates its part first, and a result of -1 stops the creation before any
        // child window is made.
        const LRESULT r = CVizoWnd::WindowProc(message, wParam, lParam);
        if (r == -1)
            return -1;
        const CRect empty(0, 0, 0, 0);
        // The bars are created with an empty rectangle. AdjustLayout at the end of this case runs
        // when all three windows, the drop target and the tooltip exist.
        m_wndScrollVert.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, empty, this, 1);
        m_wndScrollHeader.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, empty, this, 3);
        m_wndScrollHorz.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, empty, this, 4);
        m_DropTarget.SetOwner(this);
        m_DropTarget.Register(this);
        CreatePlannerToolTip();
        AdjustLayout(FALSE);
        return 0;
    }
    // Appointments do not outlive the window: the storage is emptied here, though the storage
    // object itself stays until the destructor. The views go last, because removing appointments
    // still asks the current view for its dates and resource.
    case WM_DESTROY:
        CVizoTooltipManager::DeleteToolTip(m_pToolTip);
        m_nToolTipCount = 0;
        m_DropTarget.Revoke();
        RemoveAllAppointments(FALSE);
        ClearQuery();
        DestroyViews();
        break;
    default:
        break;
    }
    return CVizoWnd::WindowProc(message, wParam, lParam);
}

// Answers null for an unknown bar and also before WM_CREATE has made the bar's window, so callers
// must test the result.
CVizoScrollBar* CVizoPlannerManagerCtrl::GetScrollBarCtrl(int nBar) const
{
    const CVizoScrollBar* pBar = nBar == SB_VERT ? &m_wndScrollVert : nBar == SB_HORZ ? &m_wndScrollHorz : nullptr;
    return pBar && pBar->GetSafeHwnd() ? const_cast<CVizoScrollBar*>(pBar) : nullptr;
}

CVizoScrollBar* CVizoPlannerManagerCtrl::GetHeaderScrollBarCtrl(BOOL bHeader) const
{
    return bHeader && m_wndScrollHeader.GetSafeHwnd() ? const_cast<CVizoScrollBar*>(&m_wndScrollHeader) : nullptr;
}

// ---------------------------------------------------------------- the view's operations

void CVizoPlannerManagerCtrl::AdjustLayout(BOOL bRedraw)
{
    if (m_pCurrentView != nullptr)
        m_pCurrentView->AdjustLayout(bRedraw);
}

int CVizoPlannerManagerCtrl::HitTest(CPoint point) const
{
    return m_pCurrentView != nullptr ? m_pCurrentView->HitTest(point) : 0;
}

int CVizoPlannerManagerCtrl::HitTestArea(CPoint point) const
{
    return m_pCurrentView != nullptr ? m_pCurrentView->HitTestArea(point) : 0;
}

int CVizoPlannerManagerCtrl::HitTestAppointment(CPoint point) const
{
    return m_pCurrentView != nullptr ? m_pCurrentView->HitTestAppointment(point) : 0;
}

CRect CVizoPlannerManagerCtrl::GetAppointmentsRect() const
{
    return m_pCurrentView != nullptr ? m_pCurrentView->GetAppointmentsRect() : CRect();
}

BOOL CVizoPlannerManagerCtrl::OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll)
{
    return m_pCurrentView != nullptr && m_pCurrentView->OnScroll(nScrollCode, nPos, bDoScroll);
}

// Reported only to a parent that is a CVizoPlannerManagerView. Under any other parent the call has
// no effect.
void CVizoPlannerManagerCtrl::OnSelectTimeInterval(COleDateTime dtStart, COleDateTime dtEnd)
{
    CWnd* pParent = m_hWnd ? GetParent() : nullptr;
    if (pParent != nullptr && pParent->IsKindOf(RUNTIME_CLASS(CVizoPlannerManagerView)))
        static_cast<CVizoPlannerManagerView*>(pParent)->OnSelectTimeInterval(dtStart, dtEnd);
}

// The answer 0, meaning no custom colours were set, is also what a control without a
// CVizoPlannerManagerView parent gives.
int CVizoPlannerManagerCtrl::QueryCustomColors(UINT_PTR nResourceID, const COleDateTime& dtStart,
                                               const COleDateTime& dtEnd, VIZO_PLANNER_CUSTOM_COLORS* pColors)
{
    CWnd* pParent = m_hWnd ? GetParent() : nullptr;
    auto* pView = pParent != nullptr && pParent->IsKindOf(RUNTIME_CLASS(CVizoPlannerManagerView))
                      ? static_cast<CVizoPlannerManagerView*>(pParent)
                      : nullptr;
    return pView != nullptr ? static_cast<int>(pView->OnQueryCustomColors(nResourceID, dtStart, dtEnd, pColors)) : 0;
}

// ---------------------------------------------------------------- tooltips

void CVizoPlannerManagerCtrl::CreatePlannerToolTip()
{
    if (!CVizoTooltipManager::CreateToolTip(m_pToolTip, this, kPlannerToolTipKind) || m_pToolTip == nullptr ||
        !m_pToolTip->GetSafeHwnd())
        return;
    m_pToolTip->Activate(TRUE);
    // Giving a maximum width also makes the tooltip break its text into several lines, which a
    // plain tooltip does not do.
    m_pToolTip->SetMaxTipWidth(CVizoGlobalUtils::ScaleByDPI(150));
    ::SetWindowPos(m_pToolTip->GetSafeHwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// Rebuilds the tools from nothing: the view adds its own first, then each queried appointment
// does. Null entries occur in the list after a removal that was not followed by a query.
void CVizoPlannerManagerCtrl::UpdateToolTips()
{
    ClearToolTips();
    if (!m_bToolTipEnabled || m_pCurrentView == nullptr)
        return;
    m_pCurrentView->OnUpdateToolTips();
    for (INT_PTR i = 0; i < m_arQueryApps.GetSize(); i++)
        if (m_arQueryApps[i] != nullptr)
            AddToolTipForAppointment(m_arQueryApps[i]);
}

// Adds one tool for each drawn piece of the appointment. A piece counts when it is visible and
// either tips are always wanted or its text needs one.
void CVizoPlannerManagerCtrl::AddToolTipForAppointment(CVizoAppointment* pApp)
{
    if (pApp == nullptr)
        return;
    // True for the views that set an appointment in day columns. AdjustToolTipRect takes it to
    // know which way the rectangle runs.
    const BOOL bVertical =
        m_Type == VIZO_PLANNER_TYPE_DAY || m_Type == VIZO_PLANNER_TYPE_WORK_WEEK || m_Type == VIZO_PLANNER_TYPE_MULTI;
    auto addPiece = [&](BOOL bVisible, BOOL bNeeded, const CRect& rectDraw, const CRect& rectHit) {
        if (!bVisible || !(m_bToolTipAlways || bNeeded))
            return;
        // The full drawn rectangle is used as it is, while the smaller hit-test rectangle is first
        // adjusted by the appointment.
        CRect rect = m_bToolTipFullRect ? rectDraw : rectHit;
        if (!m_bToolTipFullRect)
            pApp->AdjustToolTipRect(rect, bVertical);
        AddToolTip(rect);
    };
    const CVizoAppointmentDSExMap& parts = pApp->GetDSDraw();
    // Without separate pieces the appointment's own rectangle is used. An appointment drawn in
    // several, as over more than one day, has a rectangle in each and gets a tool for each.
    if (parts.GetCount() == 0) {
        addPiece(pApp->IsVisibleDraw(COleDateTime()), pApp->m_bToolTipNeeded, pApp->GetRectDraw(COleDateTime()),
                 pApp->m_rectEditHitTest);
        return;
    }
    for (int i = 0; i < parts.GetCount(); i++) {
        const auto* pDS = static_cast<const CVizoAppointmentDrawStructEx*>(parts.GetInterval(i).m_pDS);
        if (pDS != nullptr)
            addPiece(pDS->IsVisible(), pDS->IsToolTipNeeded(), pDS->GetRect(), pDS->GetEditHitTestRect());
    }
}

void CVizoPlannerManagerCtrl::AddToolTip(const CRect& rect)
{
    if (m_pToolTip == nullptr || !m_pToolTip->GetSafeHwnd() || rect.IsRectEmpty())
        return;
    // The text is asked for when the tip is about to show, through TTN_NEEDTEXTW in WindowProc.
    // Empty rectangles are turned away before the counter rises, so the ids run from 1 to
    // m_nToolTipCount without gaps, as ClearToolTips needs.
    m_pToolTip->AddTool(this, LPSTR_TEXTCALLBACK, &rect, static_cast<UINT_PTR>(++m_nToolTipCount));
}

void CVizoPlannerManagerCtrl::ClearToolTips()
{
    if (m_nToolTipCount > 0 && m_pToolTip != nullptr && m_pToolTip->GetSafeHwnd())
        for (int id = 1; id <= m_nToolTipCount; id++)
            m_pToolTip->DelTool(this, static_cast<UINT_PTR>(id));
    // Reset even when the tooltip window has gone, since its tools went with it and numbering has
    // to begin at 1 again.
    m_nToolTipCount = 0;
}

CString CVizoPlannerManagerCtrl::GetToolTipTextAt(CPoint point) const
{
    CString text;
    if (m_pCurrentView != nullptr)
        m_pCurrentView->GetToolTipText(text, point);
    return text;
}

// Finds the text from the pointer's position and not from the tool's id. The ids are mere counters
// and do not tell which appointment they belong to.
BOOL CVizoPlannerManagerCtrl::OnToolTipNeedText(NMHDR* pHdr)
{
    if (!m_bToolTipEnabled || m_nToolTipCount == 0 || m_pToolTip == nullptr)
        return FALSE;
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    const CString text = GetToolTipTextAt(point);
    if (text.IsEmpty())
        return FALSE;
    CString& buffer = PlannerToolTipBuffer();
    buffer = text;
    // The tooltip receives a pointer and not a copy, so the text must live in the shared buffer.
    // Pointing at the local string would leave it dangling on return.
    reinterpret_cast<NMTTDISPINFOW*>(pHdr)->lpszText = const_cast<LPWSTR>(buffer.GetString());
    // The tip is given the planner's font just before it shows, so a font set later with
    // WM_SETFONT is picked up without further work.
    m_pToolTip->SendMessage(WM_SETFONT, static_cast<WPARAM>(SendMessage(WM_GETFONT)), FALSE);
    return TRUE;
}

// The editor is found among the child windows by its id. FromHandlePermanent and the class check
// give null for a window that is not an MFC editor object. Copy, Cut and Paste use a non-null
// result to act on the editor's text in place of appointments.
CVizoAppointmentEdit* CVizoPlannerManagerCtrl::GetInPlaceEditor() const
{
    if (m_hWnd == nullptr)
        return nullptr;
    HWND hEdit = ::GetDlgItem(m_hWnd, CVizoAppointmentEdit::kEditID);
    return hEdit != nullptr ? DYNAMIC_DOWNCAST(CVizoAppointmentEdit, CWnd::FromHandlePermanent(hEdit)) : nullptr;
}

BOOL CVizoPlannerManagerCtrl::PreTranslateMessage(MSG* pMsg)
{
    // The tooltip watches the mouse through messages relayed here, before they are dispatched.
    if (m_nToolTipCount > 0 && m_pToolTip != nullptr && m_pToolTip->GetSafeHwnd())
        m_pToolTip->RelayEvent(pMsg);
    // The editor's clipboard, undo and caret keys must not reach the host's
    // accelerators (Ctrl+C there would copy the appointment, Delete remove it).
    if (pMsg->message == WM_KEYDOWN && m_lsSelectedApps.GetCount() == 1) {
        CVizoAppointmentEdit* pEdit = m_lsSelectedApps.GetHead()->GetInPlaceEdit();
        BOOL bChanged = FALSE;
        if (pEdit != nullptr && pEdit->GetSafeHwnd() &&
            CVizoGlobalUtils::ProcessEditShortcut(pEdit, static_cast<UINT>(pMsg->wParam), TRUE, bChanged))
            return TRUE;
    }
    return CVizoWnd::PreTranslateMessage(pMsg);
}

void CVizoPlannerManagerCtrl::Redraw()
{
    // UpdateWindow paints at once, so several calls in a row mean several paintings. That is why
    // most methods take bRedraw and pass FALSE to the ones they call.
    if (m_hWnd) {
        Invalidate();
        UpdateWindow();
    }
}

// ---------------------------------------------------------------- types, dates

BOOL CVizoPlannerManagerCtrl::IsDayBased(int type) const
{
    // The week-days type is left out on purpose or not depending on the caller: those that want it
    // here, such as SetSelection, test for it beside this call.
    return type == VIZO_PLANNER_TYPE_DAY || type == VIZO_PLANNER_TYPE_WORK_WEEK || type == VIZO_PLANNER_TYPE_MULTI ||
           type == VIZO_PLANNER_TYPE_SCHEDULE;
}

// Null for a type out of range and also while the views do not exist, before creation and after
// WM_DESTROY.
CVizoPlannerView* CVizoPlannerManagerCtrl::GetView(int type) const
{
    return type >= 0 && type < kViewCount ? m_pViews[type] : nullptr;
}

namespace {
// The getters below return references, so the value for a missing view has to outlive the call.
// QueryAppointments recognises it by its zero date and then asks the storage for nothing.
const COleDateTime kNoDate(0.0);
} // namespace

const COleDateTime& CVizoPlannerManagerCtrl::GetDate() const
{
    return m_pCurrentView ? m_pCurrentView->m_Date : kNoDate;
}

const COleDateTime& CVizoPlannerManagerCtrl::GetDateStart() const
{
    return m_pCurrentView ? m_pCurrentView->m_DateStart : kNoDate;
}

const COleDateTime& CVizoPlannerManagerCtrl::GetDateEnd() const
{
    return m_pCurrentView ? m_pCurrentView->m_DateEnd : kNoDate;
}

const COleDateTime& CVizoPlannerManagerCtrl::GetSelectionStart() const
{
    return m_pCurrentView ? m_pCurrentView->m_SelStart : kNoDate;
}

const COleDateTime& CVizoPlannerManagerCtrl::GetSelectionEnd() const
{
    return m_pCurrentView ? m_pCurrentView->m_SelEnd : kNoDate;
}

// The minute is rounded down to a whole time step so that the selection starts on a slot. A first
// visible time of 8:45 with a 30 minute step gives 45 / 30 * 30 = 30, so 8:30.
COleDateTime CVizoPlannerManagerCtrl::GetDefaultSelectionStart(const COleDateTime& day) const
{
    const int step = CVizoPlannerView::GetTimeDeltaInMinutes(GetTimeDelta());
    return DayOf(day) + COleDateTimeSpan(0, GetFirstViewHour(), GetFirstViewMinute() / step * step, 0);
}

// Selects a time range inside the shown dates and answers FALSE for invalid or outside ones. The
// two ends may come in either order and are passed on in that order. Painting is left to bRedraw.
BOOL CVizoPlannerManagerCtrl::SetSelection(const COleDateTime& dtStart, const COleDateTime& dtEnd, BOOL bRedraw)
{
    if (m_pCurrentView == nullptr || dtStart.GetStatus() != COleDateTime::valid ||
        dtEnd.GetStatus() != COleDateTime::valid)
        return FALSE;
    const COleDateTime& first = dtStart < dtEnd ? dtStart : dtEnd;
    const COleDateTime& last = dtStart < dtEnd ? dtEnd : dtStart;
    // One second of slack is allowed at the end, because view intervals stop on the last second of
    // a day and date arithmetic is inexact.
    if (first < GetDateStart() || last > GetDateEnd() + COleDateTimeSpan(1.0 / 86400.0))
        return FALSE;
    // One time step at a single point, ending a second before the next slot.
    const int step = IsDayBased(m_Type) || m_Type == VIZO_PLANNER_TYPE_WEEK_DAYS
                         ? CVizoPlannerView::GetTimeDeltaInMinutes(GetTimeDelta())
                         : 24 * 60;
    COleDateTime end = dtEnd;
    // Equal ends mean a single slot. With a 30 minute step 9:00 becomes 9:00 to 9:29:59, and in
    // the week and month views a date runs to 23:59:59 of the same day.
    if (dtStart == dtEnd)
        end = dtEnd + Minutes(step) - COleDateTimeSpan(0, 0, 0, 1);
    m_pCurrentView->SetSelection(dtStart, end, FALSE);
    if (bRedraw)
        Redraw();
    return TRUE;
}

int CVizoPlannerManagerCtrl::GetViewDuration() const
{
    return m_pCurrentView ? m_pCurrentView->GetViewDuration() : 0;
}

// Moves a selection to the current date with its time of day and length. 9:00 to 10:00 on the 3rd
// becomes 9:00 to 10:00 on the new date. One made backwards, from 10:00 to 9:00, comes out
// forwards over the same hours.
void CVizoPlannerManagerCtrl::CarrySelection(const COleDateTime& selStart, const COleDateTime& selEnd)
{
    COleDateTimeSpan length = selEnd > selStart ? selEnd - selStart : selStart - selEnd;
    COleDateTime start =
        DayOf(GetDate()) + COleDateTimeSpan(0, selStart.GetHour(), selStart.GetMinute(), selStart.GetSecond());
    COleDateTime end = start;
    if (selStart < selEnd)
        end = start + length;
    else
        start = start - length;
    const COleDateTime& first = start < end ? start : end;
    const COleDateTime& last = start < end ? end : start;
    // A long selection can leave the shown dates when moved. It then shrinks to one slot at the
    // default start, as SetSelection would otherwise refuse it and leave the old one.
    if (first < GetDateStart() || last > GetDateEnd()) {
        start = GetDefaultSelectionStart(GetDate());
        end = start;
    }
    SetSelection(start, end, FALSE);
}

// Changes to another view, taking along the resource, the time selection, the selected
// appointments and, between some types, the shown days. A type whose view does not exist is
// ignored, so the call does nothing before the window's creation.
void CVizoPlannerManagerCtrl::SetType(int type, BOOL bRedraw)
{
    if (type == m_Type || type < 0 || type >= kViewCount || m_pViews[type] == nullptr)
        return;
    // The multi-resource view works on a storage with resources, and other code casts the storage
    // accordingly.
    if (type == VIZO_PLANNER_TYPE_MULTI && !m_bMultiStorage)
        return;
    // Redrawing is switched off for a visible window only, because switching it on again makes a
    // hidden window visible.
    const BOOL bDrawOff = m_hWnd && IsWindowVisible();
    if (bDrawOff)
        SetRedraw(FALSE);
    CList<CVizoAppointment*> lsSelected;
    // Activating the new view may query again and free occurrences. These saved pointers are
    // therefore just compared with the new list in RestoreAppointmentSelection and never followed.
    for (POSITION pos = m_lsSelectedApps.GetHeadPosition(); pos;)
        lsSelected.AddTail(m_lsSelectedApps.GetNext(pos));
    // Copies, since the getters return references into whichever view is current and that is about
    // to change.
    const COleDateTime selStart = GetSelectionStart(), selEnd = GetSelectionEnd();
    const UINT_PTR nResource = GetCurrentResourceID();
    const int oldType = m_Type;
    CVizoPlannerView* pOld = m_pCurrentView;
    const COleDateTime oldStart = GetDateStart(), oldEnd = GetDateEnd();

    // The old view is told while it is still the current one and m_Type still names it. The
    // resource is then set with the new view in place, ahead of its activation.
    if (pOld != nullptr)
        pOld->OnDeactivate(this);
    m_Type = type;
    m_pCurrentView = m_pViews[type];
    m_pCurrentView->m_pPlanner = this;
    SetCurrentResourceID(nResource, FALSE);
    m_pCurrentView->OnActivate(this, pOld);
    if (IsDayBased(type) || type == VIZO_PLANNER_TYPE_WEEK_DAYS) {
        // Between the multi-resource view and the day or schedule view the interval carries over,
        // so three days shown in one are three days in the other. Other changes let the new view
        // choose its days around the date.
        const BOOL bKeepDays = (oldType == VIZO_PLANNER_TYPE_MULTI &&
                                (type == VIZO_PLANNER_TYPE_DAY || type == VIZO_PLANNER_TYPE_SCHEDULE)) ||
                               (type == VIZO_PLANNER_TYPE_MULTI &&
                                (oldType == VIZO_PLANNER_TYPE_DAY || oldType == VIZO_PLANNER_TYPE_SCHEDULE));
        if (bKeepDays)
            m_pCurrentView->SetDateInterval(oldStart, oldEnd);
        COleDateTime start = selStart, end = selEnd;
        // The old selection stays if it lies inside the new days. From the week view it is always
        // replaced, as whole days were selected there and not time slots.
        if (oldType == VIZO_PLANNER_TYPE_WEEK || start < GetDateStart() || start > GetDateEnd() ||
            end < GetDateStart() || end > GetDateEnd()) {
            start = GetDefaultSelectionStart(GetDateStart());
            end = start;
        }
        SetSelection(start, end, FALSE);
    } else {
        SetSelection(DayOf(GetDate()), DayOf(GetDate()), FALSE);
    }
    RestoreAppointmentSelection(lsSelected, FALSE);
    if (bDrawOff) {
        SetRedraw(TRUE);
        if (bRedraw)
            Redraw();
    }
    UpdateCalendarsSelection(nullptr);
    UpdateCalendarsState(nullptr);
    if (m_bNotifyParent)
        SendNotification(VIZOMSG_VIZO_PLANNER_TYPE_CHANGED, static_cast<WPARAM>(oldType), static_cast<LPARAM>(type));
}

// Goes to a date, moving the shown days only when needed. Asking for the date already set does
// nothing, so the host and calendar hear of real changes only.
void CVizoPlannerManagerCtrl::SetDate(const COleDateTime& date, BOOL bRedraw)
{
    CVizoPlannerView* pView = m_pCurrentView;
    const COleDateTime dt = DayOf(date);
    if (pView == nullptr || dt.GetStatus() != COleDateTime::valid || dt == pView->m_Date)
        return;
    const BOOL bDrawOff = m_hWnd && IsWindowVisible();
    if (bDrawOff)
        SetRedraw(FALSE);
    // Taken as copies before the view moves, because CarrySelection needs the old values.
    const COleDateTime selStart = GetSelectionStart(), selEnd = GetSelectionEnd();
    const BOOL bInside = dt >= GetDateStart() && dt <= GetDateEnd();
    if (m_Type == VIZO_PLANNER_TYPE_WEEK || m_Type == VIZO_PLANNER_TYPE_MONTH) {
        // When the date falls in the week or month page already shown, the view need not be moved.
        // The page start worked out for the new date is compared with the present one to tell.
        if (bInside && pView->CalculateDateStart(dt) == GetDateStart()) {
            ClearAppointmentSelection(FALSE);
            pView->m_Date = dt;
        } else {
            pView->SetDate(dt);
        }
        SetSelection(dt, dt, FALSE);
    } else {
        // In a view of several days a date already visible just becomes the current one, and the
        // columns stay where they are.
        if (GetViewDuration() >= 2 && bInside) {
            pView->m_Date = dt;
        } else {
            pView->SetDate(dt);
            // The days shown may not include the date asked for. A Saturday, when the shown days
            // end on Friday, lies after the end, and the current date goes to the first shown day.
            if ((m_Type == VIZO_PLANNER_TYPE_WORK_WEEK || m_Type == VIZO_PLANNER_TYPE_WEEK_DAYS) &&
                GetDateEnd() < dt)
                pView->m_Date = GetDateStart();
        }
        CarrySelection(selStart, selEnd);
    }
    if (bDrawOff) {
        SetRedraw(TRUE);
        if (bRedraw)
            Redraw();
    }
    OnDateChanged();
}

// Picks the view that suits the length, counted as last date less first. A difference of 6 from
// the first day of a week gives a week view. More than 6 gives the month, except that the schedule
// keeps up to 13. Anything else stays in the multi-resource or schedule view, or goes to the day
// view. Wednesday to the next Tuesday is 6 but no calendar week, so it becomes seven days in the
// day view.
void CVizoPlannerManagerCtrl::SetDateInterval(const COleDateTime& dtStart, const COleDateTime& dtEnd, BOOL bRedraw)
{
    if (dtStart.GetStatus() != COleDateTime::valid || dtEnd.GetStatus() != COleDateTime::valid || dtEnd < dtStart)
        return;
    const int days = WholeDays(static_cast<double>(dtEnd - dtStart));
    const BOOL bDrawOff = m_hWnd && IsWindowVisible();
    if (bDrawOff)
        SetRedraw(FALSE);
    // The calendar already shows what it asked for.
    const HWND hwndCalendar = m_hwndCalendar;
    // Without the handle GetCalendar returns null, so the calendar updates made by SetType in the
    // meantime do nothing.
    m_hwndCalendar = nullptr;
    const COleDateTime first = DayOf(dtStart);
    if (days == 6 && m_Type != VIZO_PLANNER_TYPE_SCHEDULE &&
        CVizoPlannerView::GetWeekStart(first, GetFirstDayOfWeek() + 1) == first) {
        const int type = m_bUseWeekDaysView ? VIZO_PLANNER_TYPE_WEEK_DAYS : VIZO_PLANNER_TYPE_WEEK;
        SetType(type, FALSE);
        COleDateTime s = first;
        if (type == VIZO_PLANNER_TYPE_WEEK) {
            // The week view begins on Monday, which COleDateTime numbers 2. With weeks starting on
            // Sunday, Sunday the 3rd moves on to Monday the 4th. The loop takes six steps at most.
            while (s.GetDayOfWeek() != 2)
                s += COleDateTimeSpan(1.0);
        }
        if (m_pCurrentView != nullptr) {
            m_pCurrentView->m_DateStart = s;
            m_pCurrentView->m_DateEnd = s + COleDateTimeSpan(6 + VizoPlannerDates::kDayLastSecond);
            m_pCurrentView->SetDate(s);
        }
        SetSelection(s, s, FALSE);
    } else if ((days > 6 && m_Type != VIZO_PLANNER_TYPE_SCHEDULE) || days >= 14) {
        SetType(VIZO_PLANNER_TYPE_MONTH, FALSE);
        if (m_pCurrentView != nullptr)
            m_pCurrentView->SetDateInterval(first, dtEnd);
        SetSelection(first, first, FALSE);
    } else {
        const int oldType = m_Type;
        const int type = m_Type == VIZO_PLANNER_TYPE_MULTI || m_Type == VIZO_PLANNER_TYPE_SCHEDULE
                             ? m_Type
                             : VIZO_PLANNER_TYPE_DAY;
        SetType(type, FALSE);
        const COleDateTime selStart = GetSelectionStart(), selEnd = GetSelectionEnd();
        // Whole days: the view's interval ends on the last day's last second.
        if (m_pCurrentView != nullptr)
            m_pCurrentView->SetDateInterval(first, DayOf(dtEnd) + COleDateTimeSpan(VizoPlannerDates::kDayLastSecond));
        // A view that was already showing keeps its selection's time of day. After a change of
        // type the selection starts at the default slot of the first day.
        if (oldType == type)
            CarrySelection(selStart, selEnd);
        else
            SetSelection(GetDefaultSelectionStart(first), GetDefaultSelectionStart(first), FALSE);
    }
    if (bDrawOff) {
        SetRedraw(TRUE);
        if (bRedraw)
            Redraw();
    }
    // Put back before OnDateChanged, which finds the calendar through this handle.
    m_hwndCalendar = hwndCalendar;
    OnDateChanged();
}

// Common end of each date change: the calendar is brought into line first, so the host finds it up
// to date when told.
void CVizoPlannerManagerCtrl::OnDateChanged()
{
    UpdateCalendars(nullptr);
    if (m_bNotifyParent)
        SendNotification(VIZOMSG_VIZO_PLANNER_DATE_CHANGED, 0, 0);
}

// ---------------------------------------------------------------- storage, icons

void CVizoPlannerManagerCtrl::SetStorage(CRuntimeClass* pClass, BOOL bDeleteOld)
{
    if (m_pAppsStorage) {
        // Both lists point into the old storage and must be emptied while its objects are still
        // there to be read.
        ClearQuery();
        m_lsSelectedApps.RemoveAll();
        if (bDeleteOld)
            delete m_pAppsStorage;
        m_pAppsStorage = nullptr;
    }
    // A class declared without dynamic creation has no create function, so it is replaced by the
    // default just as a class of the wrong base is.
    if (pClass == nullptr || !pClass->IsDerivedFrom(RUNTIME_CLASS(CVizoAppointmentBaseStorage)) ||
        pClass->m_pfnCreateObject == nullptr)
        pClass = m_bDefaultMultiStorage ? RUNTIME_CLASS(CVizoAppointmentMultiStorage)
                                        : RUNTIME_CLASS(CVizoAppointmentStorage);
    m_pAppsStorage = static_cast<CVizoAppointmentBaseStorage*>(pClass->CreateObject());
    m_bMultiStorage = m_pAppsStorage->IsKindOf(RUNTIME_CLASS(CVizoAppointmentBaseMultiStorage));
}

void CVizoPlannerManagerCtrl::SetClockIcons(CRuntimeClass* pClass, BOOL bDeleteOld)
{
    if (m_pClockIcons) {
        if (bDeleteOld)
            delete m_pClockIcons;
        m_pClockIcons = nullptr;
    }
    if (pClass == nullptr || !pClass->IsDerivedFrom(RUNTIME_CLASS(CVizoPlannerClockIcons)) ||
        pClass->m_pfnCreateObject == nullptr)
        pClass = RUNTIME_CLASS(CVizoPlannerClockIcons);
    m_pClockIcons = static_cast<CVizoPlannerClockIcons*>(pClass->CreateObject());
}

UINT_PTR CVizoPlannerManagerCtrl::GetCurrentResourceID() const
{
    if (!m_bMultiStorage)
        return 0;
    // A view showing several resources keeps its own current one.
    if (m_pCurrentView != nullptr)
        if (const UINT_PTR nView = m_pCurrentView->GetCurrentResourceID(); nView != 0)
            return nView;
    // Reached when the view has no resource of its own. A storage without resources answered 0
    // above.
    return static_cast<CVizoAppointmentBaseMultiStorage*>(m_pAppsStorage)->GetCurrentResourceID();
}

// Makes another resource current and queries its appointments, which also clears the appointment
// selection. Id 0 and ids the storage turns down give FALSE. Choosing the same one again repaints
// at most.
BOOL CVizoPlannerManagerCtrl::SetCurrentResourceID(UINT_PTR nResourceID, BOOL bRedraw)
{
    if (!m_bMultiStorage || nResourceID == 0)
        return FALSE;
    auto* pStorage = static_cast<CVizoAppointmentBaseMultiStorage*>(m_pAppsStorage);
    const UINT nOld = pStorage->GetCurrentResourceID();
    if (!pStorage->SetCurrentResourceID(static_cast<UINT>(nResourceID)))
        return FALSE;
    // Before the views exist there are no dates to query for, so the storage's setting is all that
    // changes.
    if (m_pCurrentView == nullptr)
        return TRUE;
    if (pStorage->GetCurrentResourceID() != nOld) {
        QueryAppointments();
        if (bRedraw)
            Redraw();
        UpdateCalendarsState(nullptr);
    } else if (bRedraw) {
        Redraw();
    }
    return TRUE;
}

// ---------------------------------------------------------------- hours

int CVizoPlannerManagerCtrl::GetHourValueMinutes(double dblValue)
{
    return static_cast<int>((dblValue - std::trunc(dblValue)) * 100.0 + 0.05);
}

namespace {

// The current resource's working interval when it has a usable one.
BOOL GetResourceWork(const CVizoPlannerManagerCtrl& ctrl, BOOL bControlOnly, COleDateTime& start, COleDateTime& end)
{
    if (bControlOnly || !ctrl.IsMultiResourceStorage())
        return FALSE;
    auto* pStorage = static_cast<CVizoAppointmentBaseMultiStorage*>(ctrl.GetStorage());
    const CVizoAppointmentBaseResourceInfo* pInfo =
        pStorage->GetResourceDescription(static_cast<UINT>(ctrl.GetCurrentResourceID()));
    if (pInfo == nullptr)
        return FALSE;
    start = pInfo->GetWorkStart();
    end = pInfo->GetWorkEnd();
    return start.GetStatus() == COleDateTime::valid && end.GetStatus() == COleDateTime::valid &&
           static_cast<DATE>(start) != 0 && static_cast<DATE>(end) != 0 && start < end;
}

} // namespace

// Here and in the next three, hour and minute go through the same check, so that a time is never
// put together from the resource's hour and the control's minute.
int CVizoPlannerManagerCtrl::GetFirstWorkingHour(BOOL bControlOnly) const
{
    COleDateTime s, e;
    return GetResourceWork(*this, bControlOnly, s, e) ? s.GetHour() : static_cast<int>(m_dblWorkHourStart);
}

int CVizoPlannerManagerCtrl::GetFirstWorkingMinute(BOOL bControlOnly) const
{
    COleDateTime s, e;
    return GetResourceWork(*this, bControlOnly, s, e) ? s.GetMinute() : GetHourValueMinutes(m_dblWorkHourStart);
}

int CVizoPlannerManagerCtrl::GetLastWorkingHour(BOOL bControlOnly) const
{
    COleDateTime s, e;
    return GetResourceWork(*this, bControlOnly, s, e) ? e.GetHour() : static_cast<int>(m_dblWorkHourEnd);
}

int CVizoPlannerManagerCtrl::GetLastWorkingMinute(BOOL bControlOnly) const
{
    COleDateTime s, e;
    return GetResourceWork(*this, bControlOnly, s, e) ? e.GetMinute() : GetHourValueMinutes(m_dblWorkHourEnd);
}

// The later of the configured first hour and the start of work wins. With work from 9:15 and a
// first hour of 8 the view starts at 9:15, and with a first hour of 10.30 at 10:30.
// GetFirstViewMinute repeats the same test so that both parts come from one source.
int CVizoPlannerManagerCtrl::GetFirstViewHour() const
{
    return m_dblFirstViewHour > GetFirstWorkingHour(FALSE) ? static_cast<int>(m_dblFirstViewHour)
                                                            : GetFirstWorkingHour(FALSE);
}

int CVizoPlannerManagerCtrl::GetFirstViewMinute() const
{
    return m_dblFirstViewHour > GetFirstWorkingHour(FALSE) ? GetHourValueMinutes(m_dblFirstViewHour)
                                                            : GetFirstWorkingMinute(FALSE);
}

int CVizoPlannerManagerCtrl::GetLastViewHour() const
{
    return GetLastWorkingHour(FALSE) > m_dblLastViewHour ? static_cast<int>(m_dblLastViewHour + 1.0)
                                                          : GetLastWorkingHour(FALSE);
}

int CVizoPlannerManagerCtrl::GetLastViewMinute() const
{
    return GetLastWorkingHour(FALSE) > m_dblLastViewHour ? GetHourValueMinutes(m_dblLastViewHour)
                                                          : GetLastWorkingMinute(FALSE);
}

// A schedule divided by days reports 0 in place of the chosen step, so callers must be ready for
// that value.
int CVizoPlannerManagerCtrl::GetTimeDelta() const
{
    return m_Type == VIZO_PLANNER_TYPE_SCHEDULE && m_bScheduleTimeDeltaDay ? 0 : m_TimeDelta;
}

// The active visual manager decides unless the flags were set for this control. Without a manager
// they are 0.
DWORD CVizoPlannerManagerCtrl::GetDrawFlags() const
{
    if (!m_bDefaultDrawFlags)
        return m_dwDrawFlags;
    CVizoVisualManager* pManager = CVizoVisualManager::GetActive();
    return pManager ? pManager->GetPlannerDrawFlags() : 0;
}

// Zero-based from Sunday. Add one before passing it to GetWeekStart, which counts from 1.
int CVizoPlannerManagerCtrl::GetFirstDayOfWeek()
{
    return m_nFirstDayOfWeek - 1;
}

int CVizoPlannerManagerCtrl::GetSystemFirstDayOfWeek(BOOL bSundayBased)
{
    wchar_t buf[10] = {};
    ::GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_IFIRSTDAYOFWEEK, buf, 10);
    int n = buf[0] >= L'0' && buf[0] <= L'6' ? buf[0] - L'0' : 0;
    // The system counts from Monday as 0. Adding 8 and taking the rest by 7 counts from Sunday:
    // Monday 0 becomes 1, and Sunday 6 becomes 14 % 7 = 0.
    if (bSundayBased)
        n = (n + 8) % 7;
    return n;
}

CString CVizoPlannerManagerCtrl::GetMonthName(int nMonth, BOOL bAbbreviated, LCID lcid)
{
    // Months count from 0 for January. The locale constants for the names follow one another,
    // which is why the number can be added to the first.
    if (nMonth < 0 || nMonth > 11)
        return CString();
    wchar_t buf[100] = {};
    ::GetLocaleInfoW(lcid, (bAbbreviated ? LOCALE_SABBREVMONTHNAME1 : LOCALE_SMONTHNAME1) + nMonth, buf, 100);
    return CString(buf);
}

CString CVizoPlannerManagerCtrl::GetDayOfWeekName(int nDay, BOOL bAbbreviated, LCID lcid)
{
    // Days count from 0 for Monday, in the order of the locale constants. That differs from
    // GetFirstDayOfWeek, where 0 is Sunday, so its result cannot be passed here unchanged.
    if (nDay < 0 || nDay > 6)
        return CString();
    wchar_t buf[100] = {};
    ::GetLocaleInfoW(lcid, (bAbbreviated ? LOCALE_SABBREVDAYNAME1 : LOCALE_SDAYNAME1) + nDay, buf, 100);
    return CString(buf);
}

// ---------------------------------------------------------------- notifications

LRESULT CVizoPlannerManagerCtrl::SendNotification(UINT nMessage, WPARAM wParam, LPARAM lParam, BOOL bPost)
{
    if (m_hWnd == nullptr)
        return 0;
    HWND hwndTarget = m_pWndNotify ? m_pWndNotify->GetSafeHwnd() : ::GetParent(m_hWnd);
    if (hwndTarget == nullptr)
        return 0;
    // A posted message returns whether it was queued and not what the host thinks, so questions
    // have to be sent. Posted ones in this file carry no appointment pointer, which could be dead
    // on arrival.
    if (bPost)
        return ::PostMessageW(hwndTarget, nMessage, wParam, lParam);
    return ::SendMessageW(hwndTarget, nMessage, wParam, lParam);
}

// Opens and closes the bracket around a cut, paste, drag or drop. Opening gives TRUE unless
// another operation runs or the host answers non-zero. Passing NONE closes it and returns FALSE,
// which means nothing there. Each successful opening must reach a closing call, or later
// operations are refused.
BOOL CVizoPlannerManagerCtrl::ChangeOperation(int nOperation, BOOL bResult)
{
    if (nOperation == m_ChangeOperation)
        return FALSE;
    if (m_ChangeOperation == VIZO_PLANNER_CHANGE_OPERATION_NONE) {
        // Set before the host is asked, so that an operation the host tries to start from its
        // handler is turned down.
        m_ChangeOperation = nOperation;
        if (m_bNotifyParent &&
            SendNotification(VIZOMSG_VIZO_PLANNER_BEGIN_CHANGE_OPERATION, static_cast<WPARAM>(nOperation), 0) != 0) {
            m_ChangeOperation = VIZO_PLANNER_CHANGE_OPERATION_NONE;
            return FALSE;
        }
        return TRUE;
    }
    if (nOperation == VIZO_PLANNER_CHANGE_OPERATION_NONE) {
        // The end is posted, so the host hears of it after the calling method has finished its
        // work. The number of the operation is copied into the message before the state is reset.
        if (m_bNotifyParent)
            SendNotification(VIZOMSG_VIZO_PLANNER_END_CHANGE_OPERATION, static_cast<WPARAM>(m_ChangeOperation),
                             bResult, TRUE);
        m_ChangeOperation = VIZO_PLANNER_CHANGE_OPERATION_NONE;
    }
    return FALSE;
}

// ---------------------------------------------------------------- appointments

BOOL CVizoPlannerManagerCtrl::NeedsLayout(const CVizoAppointment* pApp) const
{
    return pApp && (pApp->IsAllDay() || pApp->IsMultiDay()) && IsDayBased(m_Type);
}

// Files an appointment, giving it the current resource if it has none. On FALSE the object still
// belongs to the caller, who has to delete it. On TRUE it belongs to the control and may already
// be freed, so it must not be used again unless it is known not to be an occurrence.
BOOL CVizoPlannerManagerCtrl::AddAppointment(CVizoAppointment* pApp, BOOL bQuery, BOOL bRedraw)
{
    if (pApp == nullptr || m_pAppsStorage == nullptr)
        return FALSE;
    // Only -1 refuses. The host is asked before anything about the appointment is changed.
    if (m_bNotifyParent && SendNotification(VIZOMSG_VIZO_PLANNER_ADD_APPOINTMENT, 0, reinterpret_cast<LPARAM>(pApp)) ==
                               static_cast<LRESULT>(-1))
        return FALSE;
    if (pApp->GetResourceID() == 0)
        pApp->SetResourceID(static_cast<UINT>(GetCurrentResourceID()));
    // An occurrence whose series is not where it goes would be filed as it
    // is, and the shown list frees occurrences: it becomes an appointment of
    // its own, as a pasted one does.
    if (pApp->IsRecurrenceClone()) {
        CVizoAppointmentBaseStorage* pStorage = StorageOf(m_pAppsStorage, m_bMultiStorage, pApp);
        if (pStorage != nullptr && pStorage->GetRecurrence(pApp->GetRecurrenceID()) == nullptr)
            pApp->RemoveRecurrence();
    }
    // Set by the storage when it took over an occurrence's values without keeping the object
    // itself.
    BOOL bAbsorbed = FALSE;
    if (!m_pAppsStorage->Add(pApp, &bAbsorbed))
        return FALSE;
    // The storage took the values of an occurrence only: the object is ours
    // to free, unless the query list holds it (ClearQuery frees those).
    BOOL bQueried = FALSE;
    for (INT_PTR i = 0; i < m_arQueryApps.GetSize(); i++)
        bQueried |= m_arQueryApps[i] == pApp;
    if (bAbsorbed && !bQueried) {
        // The selected list holds plain pointers, so the object is deselected ahead of the delete.
        if (pApp->IsSelected())
            SelectAppointment(pApp, FALSE, FALSE);
        delete pApp;
        pApp = nullptr;
    }
    if (bQuery)
        QueryAppointments();
    if (bRedraw && m_hWnd)
        Redraw();
    if (bQuery)
        UpdateCalendarsState(nullptr);
    return TRUE;
}

// Stores a changed appointment, with dtOld passed to the storage beside it. With bQuery the shown
// list is fetched again, and pApp may be freed by that if it is an occurrence. Without it the
// present list is just sorted and placed again.
BOOL CVizoPlannerManagerCtrl::UpdateAppointment(CVizoAppointment* pApp, const COleDateTime& dtOld, BOOL bQuery,
                                                BOOL bRedraw)
{
    if (pApp == nullptr || m_pAppsStorage == nullptr)
        return FALSE;
    // Noted first, because the storage may alter the appointment during the update.
    const BOOL bOccurrence = pApp->IsRecurrence() && pApp->IsRecurrenceClone();
    if (m_bNotifyParent &&
        SendNotification(VIZOMSG_VIZO_PLANNER_BEFORE_UPDATE_APPOINTMENT, 0, reinterpret_cast<LPARAM>(pApp)) ==
            static_cast<LRESULT>(-1))
        return FALSE;
    if (!m_pAppsStorage->Update(pApp, dtOld, FALSE))
        return FALSE;
    // With a query to follow, an occurrence is reported as 0: its object is freed a moment later
    // and would be of no use to the host.
    if (m_bNotifyParent)
        SendNotification(VIZOMSG_VIZO_PLANNER_UPDATE_APPOINTMENT, 0,
                         bOccurrence && bQuery ? 0 : reinterpret_cast<LPARAM>(pApp));
    if (bQuery) {
        QueryAppointments();
    } else {
        // Entries emptied by a removal without a query cannot be ordered.
        for (INT_PTR i = m_arQueryApps.GetSize() - 1; i >= 0; i--) {
            if (m_arQueryApps[i] == nullptr)
                m_arQueryApps.RemoveAt(i);
        }
        CVizoAppointment::SortAppointments(m_arQueryApps, m_arQueryApps.GetSize(),
                                           m_pCurrentView != nullptr ? m_pCurrentView->GetSortMode() : 1);
        if (m_pCurrentView != nullptr)
            m_pCurrentView->AdjustAppointments();
    }
    if (bRedraw && m_hWnd)
        Redraw();
    if (m_bNotifyParent)
        SendNotification(VIZOMSG_VIZO_PLANNER_UPDATED_ALL_APPOINTMENTS, 0, 0, TRUE);
    if (bQuery)
        UpdateCalendarsState(nullptr);
    return TRUE;
}

// Removes the selected appointments, asking the host about each. The answer -1 keeps it, 1 on an
// occurrence removes its whole series, and anything else removes just this one.
void CVizoPlannerManagerCtrl::RemoveSelectedAppointments(BOOL bQuery, BOOL bRedraw)
{
    std::set<std::pair<UINT, DWORD>> removedSeries; // resource, series
    CArray<CVizoAppointment*> arSelected;
    // The loop works on a copy in which entries can be set to null. One removal may delete an
    // object that stands further down the selection.
    for (POSITION pos = m_lsSelectedApps.GetHeadPosition(); pos;)
        arSelected.Add(m_lsSelectedApps.GetNext(pos));
    for (INT_PTR i = 0; i < arSelected.GetSize(); i++) {
        CVizoAppointment* p = arSelected[i];
        if (p == nullptr)
            continue; // removed with an earlier one
        const BOOL bOccurrence = p->IsRecurrence() && p->IsRecurrenceClone();
        // The resource is part of the key because series ids are counted per resource, and two
        // resources can both have a series 1.
        const std::pair<UINT, DWORD> series(p->GetResourceID(), p->GetRecurrenceID());
        if (bOccurrence && removedSeries.count(series))
            continue; // its series has gone already
        LRESULT answer = 0;
        if (m_bNotifyParent)
            answer = SendNotification(VIZOMSG_VIZO_PLANNER_REMOVE_APPOINTMENT, 0, reinterpret_cast<LPARAM>(p));
        if (answer == static_cast<LRESULT>(-1))
            continue;
        CVizoAppointment* pTarget = p;
        if (bOccurrence && answer == 1) {
            // The occurrence's own series: another person's may have its id.
            CVizoAppointmentBaseStorage* pStorage = StorageOf(m_pAppsStorage, m_bMultiStorage, p);
            // The target becomes the series itself. The set remembers it, so further selected
            // occurrences of the series are passed over.
            pTarget = pStorage != nullptr ? pStorage->GetRecurrence(series.second) : nullptr;
            removedSeries.insert(series);
            if (pTarget == nullptr)
                continue;
        }
        // A filed object is deleted by the storage: forget it first.
        for (INT_PTR j = 0; j < m_arQueryApps.GetSize(); j++) {
            // Occurrences stay in the list: the storage does not delete those objects, ClearQuery
            // does. The same holds for the selection copy below.
            if (m_arQueryApps[j] == pTarget && !pTarget->IsRecurrenceClone())
                m_arQueryApps[j] = nullptr;
        }
        for (INT_PTR j = i + 1; j < arSelected.GetSize(); j++) {
            if (arSelected[j] == pTarget && !pTarget->IsRecurrenceClone())
                arSelected[j] = nullptr;
        }
        m_pAppsStorage->Remove(pTarget);
    }
    for (POSITION pos = m_lsSelectedApps.GetHeadPosition(); pos;) {
        CVizoAppointment* p = m_lsSelectedApps.GetNext(pos);
        bool bAlive = false;
        // The selected list may hold pointers to deleted objects by now. A pointer is compared
        // with the query list first and followed only if it is found there.
        for (INT_PTR j = 0; j < m_arQueryApps.GetSize(); j++)
            bAlive |= m_arQueryApps[j] == p;
        if (bAlive)
            p->SetSelected(FALSE);
    }
    m_lsSelectedApps.RemoveAll();
    // Without a query the null entries stay in m_arQueryApps, and code that walks the list has to
    // skip them.
    if (bQuery)
        QueryAppointments();
    if (bRedraw && m_hWnd)
        Redraw();
    if (bQuery)
        UpdateCalendarsState(nullptr);
}

BOOL CVizoPlannerManagerCtrl::RemoveAllAppointments(BOOL bRedraw)
{
    if (m_pAppsStorage == nullptr)
        return FALSE;
    // Read before the removal, so that the host is not told about emptying a storage that had
    // nothing in it.
    const BOOL bWasEmpty = m_pAppsStorage->IsEmpty();
    // Both lists are emptied before the storage deletes the objects they point to.
    m_lsSelectedApps.RemoveAll();
    ClearQuery();
    if (!m_pAppsStorage->RemoveAll())
        return FALSE;
    if (bRedraw && m_hWnd)
        Redraw();
    if (m_bNotifyParent && !bWasEmpty)
        SendNotification(VIZOMSG_VIZO_PLANNER_REMOVE_ALL_APPOINTMENTS, 0, 0);
    UpdateCalendarsState(nullptr);
    return TRUE;
}

CVizoAppointment* CVizoPlannerManagerCtrl::GetRecurrence(DWORD dwRecurrenceID) const
{
    if (m_pAppsStorage == nullptr)
        return nullptr;
    if (m_bMultiStorage) {
        auto* pStorage = static_cast<CVizoAppointmentBaseMultiStorage*>(m_pAppsStorage);
        const UINT nOld = pStorage->GetCurrentResourceID();
        // The storage may have no current resource while the view does. The view's is set for the
        // lookup and the old value is put back right after, so the caller sees no change.
        if (nOld == 0 && GetCurrentResourceID() != 0) {
            pStorage->SetCurrentResourceID(static_cast<UINT>(GetCurrentResourceID()));
            CVizoAppointment* p = pStorage->GetRecurrence(dwRecurrenceID);
            pStorage->SetCurrentResourceID(nOld);
            return p;
        }
    }
    return m_pAppsStorage->GetRecurrence(dwRecurrenceID);
}

// Fetches the shown list anew. The selection is cleared first because that touches the objects,
// and ClearQuery then frees the occurrences. Pointers to occurrences held by a caller are dead
// afterwards.
void CVizoPlannerManagerCtrl::QueryAppointments()
{
    ClearAppointmentSelection(FALSE);
    ClearQuery();
    const COleDateTime dtStart = GetDateStart(), dtEnd = GetDateEnd();
    if (dtStart.GetStatus() == COleDateTime::valid && dtEnd.GetStatus() == COleDateTime::valid &&
        static_cast<DATE>(dtEnd) != 0)
        QueryAppointments(m_arQueryApps, dtStart, dtEnd);
}

// Fills the caller's array. Occurrences in it are made for the caller, who must delete them, while
// the other entries belong to the storage and must be left alone.
void CVizoPlannerManagerCtrl::QueryAppointments(CArray<CVizoAppointment*>& ar, const COleDateTime& dtFrom,
                                                const COleDateTime& dtTo)
{
    if (m_pAppsStorage == nullptr)
        return;
    m_pAppsStorage->Query(ar, dtFrom, dtTo);
    // Storages answer in the day views' order; the schedule wants its own.
    const int nMode = m_pCurrentView != nullptr ? m_pCurrentView->GetSortMode() : 1;
    if (nMode != 1 && ar.GetSize() > 1)
        CVizoAppointment::SortAppointments(ar, ar.GetSize(), nMode);
}

// Frees the occurrences and forgets the rest, which belong to the storage. It reads each entry to
// tell them apart, so it must run while the storage's objects still exist.
void CVizoPlannerManagerCtrl::ClearQuery()
{
    for (INT_PTR i = 0; i < m_arQueryApps.GetSize(); i++) {
        CVizoAppointment* p = m_arQueryApps[i];
        if (p && p->IsRecurrenceClone()) {
            // An occurrence may be selected as well, and would leave a dangling pointer in that
            // list.
            if (POSITION pos = m_lsSelectedApps.Find(p))
                m_lsSelectedApps.RemoveAt(pos);
            delete p;
        }
    }
    m_arQueryApps.RemoveAll();
}

// ---------------------------------------------------------------- selection

void CVizoPlannerManagerCtrl::SelectAppointment(CVizoAppointment* pApp, BOOL bSelect, BOOL bRedraw)
{
    if (pApp == nullptr)
        return;
    POSITION pos = m_lsSelectedApps.Find(pApp);
    if ((bSelect != FALSE) == (pos != nullptr))
        return;
    if (m_bNotifyParent && SendNotification(VIZOMSG_VIZO_PLANNER_BEFORE_SELECT_APPOINTMENT, bSelect,
                                            reinterpret_cast<LPARAM>(pApp)) != 0)
        return;
    pApp->SetSelected(bSelect);
    if (bSelect)
        m_lsSelectedApps.AddTail(pApp);
    else
        m_lsSelectedApps.RemoveAt(pos);
    if (m_bNotifyParent)
        SendNotification(VIZOMSG_VIZO_PLANNER_SELECT_APPOINTMENT, bSelect, reinterpret_cast<LPARAM>(pApp));
    if (bRedraw)
        Redraw();
}

// The host is told of each but, unlike in SelectAppointment, not asked. Clearing therefore always
// empties the list, which the queries depend on.
void CVizoPlannerManagerCtrl::ClearAppointmentSelection(BOOL bRedraw)
{
    if (m_lsSelectedApps.IsEmpty())
        return;
    while (!m_lsSelectedApps.IsEmpty()) {
        // Taken off the list before the host hears of it, so that a handler looking at the
        // selection finds it correct.
        CVizoAppointment* p = m_lsSelectedApps.RemoveTail();
        p->SetSelected(FALSE);
        if (m_bNotifyParent)
            SendNotification(VIZOMSG_VIZO_PLANNER_SELECT_APPOINTMENT, FALSE, reinterpret_cast<LPARAM>(p));
    }
    if (bRedraw)
        Redraw();
}

void CVizoPlannerManagerCtrl::RestoreAppointmentSelection(CList<CVizoAppointment*>& lst, BOOL bRedraw)
{
    ClearAppointmentSelection(FALSE);
    for (INT_PTR i = 0; i < m_arQueryApps.GetSize(); i++) {
        // Only the addresses in lst are used, because objects from before a query may have been
        // freed.
        if (m_arQueryApps[i] && lst.Find(m_arQueryApps[i]))
            SelectAppointment(m_arQueryApps[i], TRUE, FALSE);
    }
    if (bRedraw && !m_lsSelectedApps.IsEmpty())
        Redraw();
}

CVizoAppointment* CVizoPlannerManagerCtrl::GetFirstSelected() const
{
    return m_lsSelectedApps.IsEmpty() ? nullptr : m_lsSelectedApps.GetHead();
}

// Checks that each queried appointment is flagged as selected exactly when it is listed, and that
// the storage agrees with itself. Nothing is changed.
BOOL CVizoPlannerManagerCtrl::CheckInvariants() const
{
    int nFlagged = 0;
    for (INT_PTR i = 0; i < m_arQueryApps.GetSize(); i++) {
        const CVizoAppointment* p = m_arQueryApps[i];
        if (p == nullptr)
            continue;
        const BOOL bListed = m_lsSelectedApps.Find(const_cast<CVizoAppointment*>(p)) != nullptr;
        if ((p->IsSelected() != FALSE) != (bListed != FALSE))
            return FALSE;
        nFlagged += bListed ? 1 : 0;
    }
    // A different count means the list names an appointment that is not in the query list, or
    // names one twice.
    if (nFlagged != m_lsSelectedApps.GetCount())
        return FALSE;
    return m_pAppsStorage == nullptr || m_pAppsStorage->CheckInvariants();
}

// ---------------------------------------------------------------- clipboard

BOOL CVizoPlannerManagerCtrl::IsClipboardFormatAvailable(COleDataObject* pDataObject)
{
    return pDataObject && m_nClipboardFormat != 0 && pDataObject->IsDataAvailable(m_nClipboardFormat);
}

BOOL CVizoPlannerManagerCtrl::IsCopyEnabled()
{
    // With an editor open the command is offered whatever is selected, as it then goes to the
    // editor's text.
    if (GetInPlaceEditor() != nullptr)
        return TRUE;
    return m_nClipboardFormat != 0 && !m_lsSelectedApps.IsEmpty();
}

BOOL CVizoPlannerManagerCtrl::IsCutEnabled()
{
    return IsCopyEnabled() && !m_bReadOnly;
}

BOOL CVizoPlannerManagerCtrl::IsPasteEnabled()
{
    if (m_bReadOnly)
        return FALSE;
    if (GetInPlaceEditor() != nullptr)
        return ::IsClipboardFormatAvailable(CF_TEXT) || ::IsClipboardFormatAvailable(CF_UNICODETEXT);
    return m_nClipboardFormat != 0 && ::IsClipboardFormatAvailable(m_nClipboardFormat);
}

CString CVizoPlannerManagerCtrl::GetClipboardText(const CArray<CVizoAppointment*>& arr)
{
    CString text;
    for (INT_PTR i = 0; i < arr.GetSize(); i++) {
        if (arr[i] == nullptr || !arr[i]->CanCopy())
            continue;
        const CString s = arr[i]->GetClipboardText();
        if (s.IsEmpty())
            continue;
        // The line break goes between texts, not after the last. Appointments that may not be
        // copied or have no text add nothing, not even an empty line.
        if (!text.IsEmpty())
            text += L"\r\n";
        text += s;
    }
    return text;
}

BOOL CVizoPlannerManagerCtrl::WriteSelectedAppointments(CFile* pFile)
{
    CArray<CVizoAppointment*> arr;
    for (POSITION pos = m_lsSelectedApps.GetHeadPosition(); pos;)
        arr.Add(m_lsSelectedApps.GetNext(pos));
    return CVizoPlannerBlock::WriteAppointmentsToFile(pFile, arr);
}

// Puts the selected appointments on the clipboard as a block, with their text beside it. TRUE
// means the block was set, and a failure of the text does not change that. FALSE after the editor
// copied its own text tells the caller that no appointments were taken.
BOOL CVizoPlannerManagerCtrl::Copy()
{
    // The editor's selected text, not the appointment.
    if (CVizoAppointmentEdit* pEdit = GetInPlaceEditor()) {
        pEdit->SendMessage(WM_COPY);
        return FALSE;
    }
    if (!IsCopyEnabled())
        return FALSE;
    CWnd* pOwner = AfxGetMainWnd();
    if (!::OpenClipboard(pOwner ? pOwner->GetSafeHwnd() : m_hWnd))
        return FALSE;
    if (!::EmptyClipboard()) {
        ::CloseClipboard();
        return FALSE;
    }
    BOOL bResult = FALSE;
    try {
        CSharedFile file;
        CArray<CVizoAppointment*> arr;
        for (POSITION pos = m_lsSelectedApps.GetHeadPosition(); pos;)
            arr.Add(m_lsSelectedApps.GetNext(pos));
        if (CVizoPlannerBlock::WriteAppointmentsToFile(&file, arr)) {
            // Detach hands the memory over from the file. Once SetClipboardData succeeds the
            // system owns it and it may not be freed, so freeing happens on the failing path
            // alone.
            HGLOBAL hBlock = file.Detach();
            if (hBlock && ::SetClipboardData(m_nClipboardFormat, hBlock) != nullptr) {
                bResult = TRUE;
                ::SetClipboardData(CF_OWNERDISPLAY, nullptr);
                const CString text = GetClipboardText(arr);
                if (!text.IsEmpty()) {
                    // Counted in bytes with the closing zero: a text of 3 characters needs (3 + 1)
                    // * 2 = 8.
                    const SIZE_T nBytes = (static_cast<SIZE_T>(text.GetLength()) + 1) * sizeof(wchar_t);
                    if (HGLOBAL hText = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, nBytes)) {
                        if (void* p = ::GlobalLock(hText)) {
                            std::memcpy(p, static_cast<LPCWSTR>(text), nBytes);
                            ::GlobalUnlock(hText);
                            if (::SetClipboardData(CF_UNICODETEXT, hText) == nullptr)
                                ::GlobalFree(hText);
                        } else {
                            ::GlobalFree(hText);
                        }
                    }
                }
            } else if (hBlock) {
                ::GlobalFree(hBlock);
            }
        }
    } catch (CException* e) {
        // MFC exceptions are thrown as pointers and deleted by the handler. Catching it here also
        // ensures that the clipboard is closed below.
        e->Delete();
        bResult = FALSE;
    }
    ::CloseClipboard();
    return bResult;
}

BOOL CVizoPlannerManagerCtrl::Cut()
{
    if (CVizoAppointmentEdit* pEdit = GetInPlaceEditor()) {
        pEdit->SendMessage(WM_CUT);
        return FALSE;
    }
    if (!IsCutEnabled() || !ChangeOperation(VIZO_PLANNER_CHANGE_OPERATION_CUT, FALSE))
        return FALSE;
    // Appointments are removed only after they are on the clipboard, so a failed copy loses
    // nothing.
    const BOOL bResult = Copy();
    if (bResult)
        RemoveSelectedAppointments(TRUE, TRUE);
    ChangeOperation(VIZO_PLANNER_CHANGE_OPERATION_NONE, bResult);
    return bResult;
}

// Reads the clipboard's block and files its appointments from dtTo on, or from the selection's
// start when dtTo is zero. An open editor receives the paste in its text and the result is FALSE.
BOOL CVizoPlannerManagerCtrl::Paste(const COleDateTime& dtTo)
{
    if (CVizoAppointmentEdit* pEdit = GetInPlaceEditor()) {
        pEdit->SendMessage(WM_PASTE);
        return FALSE;
    }
    if (!IsPasteEnabled() || !ChangeOperation(VIZO_PLANNER_CHANGE_OPERATION_PASTE, FALSE))
        return FALSE;
    CWnd* pOwner = AfxGetMainWnd();
    if (!::OpenClipboard(pOwner ? pOwner->GetSafeHwnd() : m_hWnd)) {
        // The bracket is open by now, so this early return has to close it as well.
        ChangeOperation(VIZO_PLANNER_CHANGE_OPERATION_NONE, FALSE);
        return FALSE;
    }
    BOOL bResult = FALSE;
    HGLOBAL hBlock = static_cast<HGLOBAL>(::GetClipboardData(m_nClipboardFormat));
    if (hBlock) {
        // Read from a copy: the clipboard keeps its block.
        const SIZE_T nSize = ::GlobalSize(hBlock);
        const void* pData = ::GlobalLock(hBlock);
        if (pData && nSize > 0) {
            try {
                // The file works directly on the locked memory, so the block stays locked until
                // PasteAppointments has finished.
                CMemFile file(static_cast<BYTE*>(const_cast<void*>(pData)), static_cast<UINT>(nSize));
                const COleDateTime target = static_cast<DATE>(dtTo) == 0 ? GetSelectionStart() : dtTo;
                bResult = PasteAppointments(&file, target);
            } catch (CException* e) {
                e->Delete();
                bResult = FALSE;
            }
        }
        if (pData)
            ::GlobalUnlock(hBlock);
        if (bResult)
            UpdateCalendarsState(nullptr);
    }
    ::CloseClipboard();
    ChangeOperation(VIZO_PLANNER_CHANGE_OPERATION_NONE, bResult);
    return bResult;
}

// Files the appointments read from pFile as new ones in the current resource. During a drag from
// this control the list is not queried, which is left to the code that ends the drag.
BOOL CVizoPlannerManagerCtrl::PasteAppointments(CFile* pFile, const COleDateTime& dtTo)
{
    if (m_pCurrentView == nullptr || pFile == nullptr)
        return FALSE;
    // The time step counts only in views of the day family. Others pass 0.
    const int nTimeDelta = m_pCurrentView->IsKindOf(RUNTIME_CLASS(CVizoPlannerViewDay)) ? GetTimeDelta() : 0;
    CArray<CVizoAppointment*> arr;
    if (!CVizoPlannerBlock::ReadAppointmentsFromFile(pFile, arr, m_Type, dtTo, nTimeDelta))
        return FALSE;
    BOOL bLong = FALSE;
    for (INT_PTR i = 0; i < arr.GetSize(); i++) {
        CVizoAppointment* p = arr[i];
        // A pasted occurrence becomes an appointment of its own and does not change the series it
        // came from.
        if (p->IsRecurrenceClone())
            p->RemoveRecurrence();
        // Resource 0 makes AddAppointment fill in the current one, whatever resource the
        // appointment was copied from.
        p->SetResourceID(0);
        p->SetSelected(FALSE);
        // Asked before AddAppointment, which may free the object.
        bLong = bLong || p->IsAllDay() || p->IsMultiDay();
        // A refused object is ours to free; an accepted one the control's.
        if (!AddAppointment(p, FALSE, FALSE))
            delete p;
    }
    if (!m_bDragDrop) {
        ClearAppointmentSelection(FALSE);
        QueryAppointments();
        // The new query's objects have no places yet.
        if (bLong && m_pCurrentView->IsKindOf(RUNTIME_CLASS(CVizoPlannerViewDay)))
            m_pCurrentView->AdjustLayout(FALSE);
        else
            m_pCurrentView->AdjustAppointments();
        Redraw();
    }
    return TRUE;
}

// ---------------------------------------------------------------- calendar link

void CVizoPlannerManagerCtrl::SetCalendar(CVizoCalendar* pCalendar)
{
    if (CVizoCalendar* pOld = GetCalendar())
        pOld->SetPlannerLink(nullptr);
    m_hwndCalendar = pCalendar ? pCalendar->GetSafeHwnd() : nullptr;
    if (pCalendar)
        pCalendar->SetPlannerLink(this);
    // The remembered range is cleared, so the range of the new calendar counts as changed and its
    // marked dates are filled in.
    m_dtCalendarFirst = m_dtCalendarLast = COleDateTime();
    UpdateCalendars(nullptr);
}

CVizoCalendar* CVizoPlannerManagerCtrl::GetCalendar() const
{
    // A calendar that has gone leaves no dangling pointer.
    return m_hwndCalendar ? dynamic_cast<CVizoCalendar*>(CWnd::FromHandlePermanent(m_hwndCalendar)) : nullptr;
}

void CVizoPlannerManagerCtrl::UpdateCalendars(CVizoCalendar* pCalendar)
{
    if (pCalendar == nullptr)
        pCalendar = GetCalendar();
    if (pCalendar == nullptr || pCalendar->GetSafeHwnd() == nullptr)
        return;
    UpdateCalendarsSelection(pCalendar);
    // The selection is updated each time, but marking dates needs a storage query. It is repeated
    // here only when the calendar shows other dates than last time.
    if (pCalendar->m_dateFirstVisible != m_dtCalendarFirst || pCalendar->m_dateLastVisible != m_dtCalendarLast) {
        m_dtCalendarFirst = pCalendar->m_dateFirstVisible;
        m_dtCalendarLast = pCalendar->m_dateLastVisible;
        UpdateCalendarsState(pCalendar);
    }
}

// Makes the calendar select the dates the view shows. It finds the first and last date selected
// there and leaves the calendar alone if they already match.
void CVizoPlannerManagerCtrl::UpdateCalendarsSelection(CVizoCalendar* pCalendar)
{
    if (pCalendar == nullptr)
        pCalendar = GetCalendar();
    if (pCalendar == nullptr || pCalendar->GetSafeHwnd() == nullptr || m_pCurrentView == nullptr)
        return;
    std::vector<COleDateTime> dates;
    pCalendar->GetSelectedDates(dates, FALSE);
    COleDateTime first, last;
    for (size_t i = 0; i < dates.size(); i++) {
        const COleDateTime d = DayOf(dates[i]);
        if (i == 0 || d < first)
            first = d;
        if (i == 0 || d > last)
            last = d;
    }
    COleDateTime start = DayOf(GetDateStart());
    const int n = GetViewDuration();
    if (m_Type == VIZO_PLANNER_TYPE_WEEK || m_Type == VIZO_PLANNER_TYPE_MONTH) {
        // The week view starts on Monday even when weeks start on Sunday, the same rule
        // SetDateInterval applies. The month view follows the setting.
        const BOOL bMonday = GetFirstDayOfWeek() == 0 && m_Type == VIZO_PLANNER_TYPE_WEEK;
        start = CVizoPlannerView::GetWeekStart(start, bMonday ? 2 : GetFirstDayOfWeek() + 1);
    }
    // Only the two ends are compared. For seven days from the 4th the last must be 4 + 7 - 1, the
    // 10th.
    if (!dates.empty() && start == first && start + COleDateTimeSpan(static_cast<double>(n - 1)) == last)
        return;
    CList<COleDateTime> lst;
    for (int i = 0; i < n; i++)
        lst.AddTail(start + COleDateTimeSpan(static_cast<double>(i)));
    pCalendar->SetSelectedDates(lst, FALSE, TRUE);
}

// Collects the dates on which the given appointments lie, sorted and without repeats thanks to the
// set. All-day ones are not marked.
void CVizoPlannerManagerCtrl::GetMarkedDates(const CArray<CVizoAppointment*>& ar, CArray<DATE, DATE>& arDates)
{
    std::set<DATE> days;
    for (INT_PTR i = 0; i < ar.GetSize(); i++) {
        const CVizoAppointment* p = ar[i];
        if (p == nullptr || p->IsAllDay())
            continue;
        COleDateTime day = DayOf(p->GetStart());
        COleDateTime last = DayOf(p->GetFinish());
        // An appointment that ends at midnight does not touch the day then beginning: from 22:00
        // on the 3rd to 0:00 on the 4th just the 3rd is marked. One that starts and ends at the
        // same midnight still marks its day.
        if (last > day && p->GetFinish() == last)
            last -= COleDateTimeSpan(1.0);
        for (; day <= last; day += COleDateTimeSpan(1.0))
            days.insert(static_cast<DATE>(day));
    }
    arDates.RemoveAll();
    for (DATE d : days)
        arDates.Add(d);
}

// Queries the storage for the calendar's whole visible range, which is usually wider than the
// view's, and marks the dates found.
void CVizoPlannerManagerCtrl::UpdateCalendarsState(CVizoCalendar* pCalendar)
{
    if (pCalendar == nullptr)
        pCalendar = GetCalendar();
    if (pCalendar == nullptr || pCalendar->GetSafeHwnd() == nullptr)
        return;
    CArray<CVizoAppointment*> ar;
    QueryAppointments(ar, pCalendar->m_dateFirstVisible,
                      pCalendar->m_dateLastVisible + COleDateTimeSpan(VizoPlannerDates::kDayLastSecond));
    CArray<DATE, DATE> arDates;
    GetMarkedDates(ar, arDates);
    for (INT_PTR i = 0; i < ar.GetSize(); i++) {
        // The query above made these occurrences for this method alone. The others belong to the
        // storage.
        if (ar[i] && ar[i]->IsRecurrenceClone())
            delete ar[i];
    }
    pCalendar->SetMarkedDates(arDates, TRUE);
}

// Handles a drop of appointments on a date of the linked calendar. They are read from the dragged
// data, shifted by whole days and filed. For a move inside this control the originals are taken
// out, and the host sees updates in place of a removal and an addition.
BOOL CVizoPlannerManagerCtrl::OnDropToDate(COleDataObject* pData, DROPEFFECT effect, const COleDateTime& date)
{
    if (m_bReadOnly || pData == nullptr || (effect != DROPEFFECT_COPY && effect != DROPEFFECT_MOVE))
        return FALSE;
    // True when this control started the drag. StartDragDrop's bracket is then open, and
    // ChangeOperation would refuse a second one.
    const BOOL bOwn = m_bDragDrop;
    m_dtDrop = date;
    // An own drag already runs its bracket: the drop asks inside it.
    if (bOwn) {
        if (m_bNotifyParent &&
            SendNotification(VIZOMSG_VIZO_PLANNER_BEGIN_CHANGE_OPERATION, VIZO_PLANNER_CHANGE_OPERATION_DROP, 0) != 0) {
            m_dtDrop = COleDateTime();
            return FALSE;
        }
    } else if (!ChangeOperation(VIZO_PLANNER_CHANGE_OPERATION_DROP, FALSE)) {
        m_dtDrop = COleDateTime();
        return FALSE;
    }
    BOOL bResult = FALSE;
    CArray<CVizoAppointment*> arr;
    try {
        if (CFile* pFile = pData->GetFileData(m_nClipboardFormat)) {
            // Read without a target date or time step, so the appointments keep their own times
            // until the shift below.
            CVizoPlannerBlock::ReadAppointmentsFromFile(pFile, arr, VIZO_PLANNER_TYPE_WEEK, COleDateTime(), 0);
            delete pFile;
        }
    } catch (CException* e) {
        e->Delete();
    }
    if (!arr.IsEmpty()) {
        // The earliest start's date lands on the day; times of day stay.
        COleDateTime earliest = arr[0]->GetStart();
        for (INT_PTR i = 1; i < arr.GetSize(); i++)
            earliest = std::min(earliest, arr[i]->GetStart());
        // Only dates are subtracted. If the earliest starts on the 3rd at 14:00 and is dropped on
        // the 10th, all move by 7 days: it lands on the 10th at 14:00 and one from the 4th on the
        // 11th.
        const COleDateTime from = DayOf(earliest), to = DayOf(date);
        std::vector<std::pair<COleDateTime, COleDateTime>> oldTimes;
        // Kept from before the shift, for appointments whose move the host refuses.
        for (INT_PTR i = 0; i < arr.GetSize(); i++)
            oldTimes.emplace_back(arr[i]->GetStart(), arr[i]->GetFinish());
        if (!CVizoPlannerBlock::ShiftAppointments(arr, to > from ? to - from : from - to, to > from)) {
            for (INT_PTR i = 0; i < arr.GetSize(); i++)
                delete arr[i];
            arr.RemoveAll();
        }
        // Data from elsewhere is always added as a copy here. Removing the originals is up to the
        // control the drag came from.
        const BOOL bCopy = !bOwn || effect == DROPEFFECT_COPY;
        const BOOL bNotify = m_bNotifyParent;
        const BOOL bQuiet = bOwn && !bCopy && bNotify;
        // Stops AddAppointment and the removal from telling the host. SendNotification itself does
        // not look at the flag, so the direct calls below still get through.
        if (bQuiet)
            m_bNotifyParent = FALSE;
        // When the shift failed the array is empty, and the originals stay where they are.
        if (bOwn && !arr.IsEmpty()) {
            // Moved occurrences are re-filed by their series; the rest leave their old places.
            for (POSITION pos = m_lsSelectedApps.GetHeadPosition(); pos;) {
                // The position is kept before GetNext moves on, because that entry may be removed.
                const POSITION cur = pos;
                CVizoAppointment* p = m_lsSelectedApps.GetNext(pos);
                if (p->IsRecurrence() && p->IsRecurrenceClone()) {
                    p->SetSelected(FALSE);
                    m_lsSelectedApps.RemoveAt(cur);
                }
            }
            if (!bCopy)
                RemoveSelectedAppointments(FALSE, FALSE);
        }
        for (INT_PTR i = 0; i < arr.GetSize(); i++) {
            CVizoAppointment* p = arr[i];
            // Remembered now, as AddAppointment may free the object. For the same reason the
            // update of an occurrence is reported with 0 in place of its pointer.
            const BOOL bWasOccurrence = p->IsRecurrence() && p->IsRecurrenceClone();
            if (bWasOccurrence && bCopy)
                p->RemoveRecurrence();
            p->SetSelected(FALSE);
            if (bQuiet && SendNotification(VIZOMSG_VIZO_PLANNER_BEFORE_UPDATE_APPOINTMENT, 0,
                                           reinterpret_cast<LPARAM>(p)) != 0) {
                // Refused: an occurrence stays in its series; anything else goes back where it was.
                if (bWasOccurrence || !p->SetInterval(oldTimes[i].first, oldTimes[i].second) ||
                    !AddAppointment(p, FALSE, FALSE))
                    delete p;
                continue;
            }
            if (AddAppointment(p, FALSE, FALSE)) {
                bResult = TRUE;
                if (bQuiet)
                    SendNotification(VIZOMSG_VIZO_PLANNER_UPDATE_APPOINTMENT, 0,
                                     bWasOccurrence ? 0 : reinterpret_cast<LPARAM>(p));
            } else {
                delete p;
            }
        }
        ClearAppointmentSelection(FALSE);
        QueryAppointments();
        SetDate(date, FALSE);
        Redraw();
        UpdateCalendarsState(nullptr);
        // Restored after the query and SetDate, so that their notifications stay quiet too. The
        // host then gets the summary messages in one go.
        m_bNotifyParent = bNotify;
        if (m_bNotifyParent) {
            SendNotification(VIZOMSG_VIZO_PLANNER_UPDATED_ALL_APPOINTMENTS, 0, 0);
            SendNotification(VIZOMSG_VIZO_PLANNER_DROP_APPOINTMENTS, 0, 0);
        }
    }
    if (bOwn) {
        // The bracket of the drag itself stays open here and is closed at the end of
        // StartDragDrop.
        if (m_bNotifyParent)
            SendNotification(VIZOMSG_VIZO_PLANNER_END_CHANGE_OPERATION, VIZO_PLANNER_CHANGE_OPERATION_DROP, bResult);
    } else {
        ChangeOperation(VIZO_PLANNER_CHANGE_OPERATION_NONE, bResult);
    }
    m_dtDrop = COleDateTime();
    return bResult;
}

// Runs a whole drag of the selected appointments and returns its effect. The drag loop is modal,
// so OnDragOver and OnDrop of this same control may run inside it. The view is therefore tested
// again after it, as messages handled meanwhile may have destroyed the window.
DROPEFFECT CVizoPlannerManagerCtrl::StartDragDrop()
{
    if (m_pCurrentView == nullptr || m_bDragDrop || m_lsSelectedApps.IsEmpty() ||
        !ChangeOperation(VIZO_PLANNER_CHANGE_OPERATION_DRAG, FALSE))
        return DROPEFFECT_NONE;
    COleDataSource source;
    try {
        CSharedFile file;
        // The flag also tells OnDrop and OnDropToDate that the data is this control's own.
        m_bDragDrop = WriteSelectedAppointments(&file);
        if (m_bDragDrop)
            source.CacheGlobalData(m_nClipboardFormat, file.Detach());
    } catch (CException* e) {
        e->Delete();
        m_bDragDrop = FALSE;
    }
    if (!m_bDragDrop) {
        ChangeOperation(VIZO_PLANNER_CHANGE_OPERATION_NONE, FALSE);
        return DROPEFFECT_NONE;
    }
    // The drag loop takes the mouse. The distance counts from the press, not
    // from where the pointer left the drag rectangle.
    const COleDateTime dtPress = m_pCurrentView->m_dtCaptureStart;
    const int nHitPress = m_pCurrentView->m_nCaptureHitStart;
    const UINT_PTR nResPress = m_pCurrentView->m_CaptureResStart;
    const BOOL bPressed = m_bCaptured;
    // Releasing the capture also stops the view's capture. The place of the press was saved above
    // and is put back after the restart, since OnDrop measures the move from it.
    ReleaseDragCapture();
    m_pCurrentView->StartCapture();
    if (bPressed && static_cast<DATE>(dtPress) != 0) {
        m_pCurrentView->m_dtCaptureStart = m_pCurrentView->m_dtCaptureCurrent = dtPress;
        m_pCurrentView->m_nCaptureHitStart = m_pCurrentView->m_nCaptureHitCurrent = nHitPress;
        m_pCurrentView->m_CaptureResStart = m_pCurrentView->m_CaptureResCurrent = nResPress;
    }
    m_dragEffect = 0;
    m_DropSource.Empty();
    // A read-only planner lets its appointments be copied but not moved away.
    const DWORD dwEffects = m_bReadOnly ? DROPEFFECT_COPY | DROPEFFECT_SCROLL
                                        : DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_SCROLL;
    const DROPEFFECT effect = source.DoDragDrop(dwEffects, nullptr, &m_DropSource);
    const BOOL bOk = effect == DROPEFFECT_MOVE || effect == DROPEFFECT_COPY;
    if (m_pCurrentView != nullptr)
        m_pCurrentView->StopCapture();
    EndDragDrop();
    // Without a view EndDragDrop leaves the flags; the drag is over all the same.
    m_bDragDrop = FALSE;
    m_dragEffect = 0;
    if (m_pCurrentView != nullptr)
        m_pCurrentView->ClearDragAppointments();
    // A move to another window: the dragged ones go from here.
    if (effect == DROPEFFECT_MOVE && !m_lsSelectedApps.IsEmpty()) {
        // A drop on this control ends with the selection cleared. Appointments still selected
        // after a move were therefore taken by another target and have to be removed here.
        RemoveSelectedAppointments(FALSE, FALSE);
        ClearAppointmentSelection(FALSE);
        QueryAppointments();
        Redraw();
        UpdateCalendarsState(nullptr);
        AdjustLayout(TRUE);
    } else if (m_bDropRefused && !bOk) {
        m_bDropRefused = FALSE;
        AdjustLayout(TRUE);
    } else {
        AdjustLayout(TRUE);
    }
    if (m_bNotifyParent && bOk)
        SendNotification(VIZOMSG_VIZO_PLANNER_DRAG_APPOINTMENTS, effect, 0);
    // Closes the bracket opened in the first test. The final message is posted after it, so it
    // follows the end message in the host's queue.
    ChangeOperation(VIZO_PLANNER_CHANGE_OPERATION_NONE, bOk);
    if (m_bNotifyParent)
        SendNotification(VIZOMSG_VIZO_PLANNER_UPDATED_ALL_APPOINTMENTS, 0, 0, TRUE);
    return effect;
}

// ---------------------------------------------------------------- accessibility

CString CVizoPlannerManagerCtrl::GetViewAccName() const
{
    CString strName;
    if (m_pCurrentView != nullptr)
        m_pCurrentView->GetAccName(strName);
    return strName;
}

namespace {

// An empty text is answered with a null string and S_FALSE, the usual way of saying there is none.
// Otherwise the caller receives a new string to free.
HRESULT AnswerText(const CString& s, BSTR* psz)
{
    if (psz == nullptr)
        return E_INVALIDARG;
    if (s.IsEmpty()) {
        *psz = nullptr;
        return S_FALSE;
    }
    *psz = ::SysAllocString(s);
    return S_OK;
}

bool IsSelf(const VARIANT& v)
{
    return v.vt == VT_I4 && v.lVal == 0;
}

} // namespace

// The control names itself "Calendar" with the view's name after it. Any other child id is taken
// to mean the first selected appointment, as in the value and description methods below.
HRESULT CVizoPlannerManagerCtrl::get_accName(VARIANT varChild, BSTR* pszName)
{
    if (pszName == nullptr)
        return E_INVALIDARG;
    if (m_pCurrentView == nullptr)
        return S_FALSE;
    if (IsSelf(varChild)) {
        CString s = L"Calendar";
        const CString view = GetViewAccName();
        if (!view.IsEmpty())
            s += L" - " + view;
        return AnswerText(s, pszName);
    }
    const CVizoAppointment* p = GetFirstSelected();
    return AnswerText(p ? p->GetAccName() : CString(), pszName);
}

HRESULT CVizoPlannerManagerCtrl::get_accValue(VARIANT varChild, BSTR* pszValue)
{
    if (pszValue == nullptr)
        return E_INVALIDARG;
    if (m_pCurrentView == nullptr)
        return S_FALSE;
    if (IsSelf(varChild)) {
        CString strValue;
        m_pCurrentView->GetAccValue(strValue);
        return AnswerText(strValue, pszValue);
    }
    const CVizoAppointment* p = GetFirstSelected();
    return AnswerText(p ? p->GetAccValue() : CString(), pszValue);
}

HRESULT CVizoPlannerManagerCtrl::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    if (pvarRole == nullptr || varChild.vt != VT_I4)
        return E_INVALIDARG;
    pvarRole->vt = VT_I4;
    pvarRole->lVal = ROLE_SYSTEM_STATICTEXT;
    return S_OK;
}

HRESULT CVizoPlannerManagerCtrl::get_accState(VARIANT varChild, VARIANT* pvarState)
{
    if (pvarState == nullptr || varChild.vt != VT_I4)
        return E_INVALIDARG;
    pvarState->vt = VT_I4;
    pvarState->lVal = 0x44;
    return S_OK;
}

HRESULT CVizoPlannerManagerCtrl::get_accDescription(VARIANT varChild, BSTR* pszDescription)
{
    if (pszDescription == nullptr)
        return E_INVALIDARG;
    *pszDescription = nullptr;
    if (m_pCurrentView == nullptr)
        return S_FALSE;
    if (IsSelf(varChild)) {
        CString strDescription;
        m_pCurrentView->GetAccDescription(strDescription);
        return AnswerText(strDescription, pszDescription);
    }
    const CVizoAppointment* p = GetFirstSelected();
    return AnswerText(p ? p->GetAccDescription() : CString(), pszDescription);
}

HRESULT CVizoPlannerManagerCtrl::accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight,
                                             VARIANT varChild)
{
    if (pxLeft == nullptr || pyTop == nullptr || pcxWidth == nullptr || pcyHeight == nullptr)
        return E_INVALIDARG;
    *pxLeft = *pyTop = *pcxWidth = *pcyHeight = 0;
    if (m_pCurrentView == nullptr)
        return S_FALSE;
    if (IsSelf(varChild)) {
        // Stays an empty rectangle without a window. Otherwise it is in screen coordinates, as
        // accessibility clients expect.
        CRect rc;
        if (m_hWnd != nullptr)
            GetWindowRect(rc);
        *pxLeft = rc.left;
        *pyTop = rc.top;
        *pcxWidth = rc.Width();
        *pcyHeight = rc.Height();
        return S_OK;
    }
    // An appointment's rectangles are per date and may be off screen: the
    // selected child has no single place to give.
    return GetFirstSelected() != nullptr ? E_NOTIMPL : S_OK;
}

HRESULT CVizoPlannerManagerCtrl::accHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    if (pvarChild == nullptr)
        return E_INVALIDARG;
    ::VariantInit(pvarChild);
    if (m_pCurrentView == nullptr)
        return S_FALSE;
    // The point (300, 200) gives 200 * 65536 + 300 = 13107500. The methods above take any non-zero
    // id for the first selected appointment, so the number need not be decoded.
    pvarChild->vt = VT_I4;
    // With a selection the point names the child: x low word, y high word.
    pvarChild->lVal = GetFirstSelected() == nullptr
                          ? CHILDID_SELF
                          : static_cast<LONG>(MAKELONG(static_cast<WORD>(xLeft), static_cast<WORD>(yTop)));
    return S_OK;
}

// Any child is answered with the control's standard object. It is created when needed, and the
// added reference is the caller's to release.
HRESULT CVizoPlannerManagerCtrl::get_accChild(VARIANT, IDispatch** ppdispChild)
{
    if (ppdispChild == nullptr)
        return E_INVALIDARG;
    *ppdispChild = nullptr;
    const HRESULT hr = EnsureStdObj();
    if (FAILED(hr))
        return hr;
    m_pStdObject->AddRef();
    *ppdispChild = m_pStdObject;
    return S_OK;
}

HRESULT CVizoPlannerManagerCtrl::accSelect(long flagsSelect, VARIANT varChild)
{
    if (FAILED(EnsureStdObj()))
        return E_INVALIDARG;
    return m_pStdObject->accSelect(flagsSelect, varChild);
}

// ---------------------------------------------------------------- input

BOOL CVizoPlannerManagerCtrl::HandleLButtonDown(UINT nFlags, CPoint point)
{
    SetFocus();
    CVizoPlannerView* pView = m_pCurrentView;
    if (pView == nullptr)
        return FALSE;
    const int nHit = pView->HitTest(point);
    // A range test, so the hit codes between these two have to stay next to each other and hold
    // nothing but captions and icons.
    if (nHit >= VIZO_PLANNER_HITTEST_DAY_CAPTION && nHit <= VIZO_PLANNER_HITTEST_ICON_DOWN) {
        if (m_bNotifyParent) {
            LRESULT r = 0;
            if (nHit == VIZO_PLANNER_HITTEST_DAY_CAPTION)
                r = SendNotification(VIZOMSG_VIZO_PLANNER_DAYCAPTION_CLICK, 0, 0);
            else if (nHit == VIZO_PLANNER_HITTEST_WEEK_CAPTION)
                r = SendNotification(VIZOMSG_VIZO_PLANNER_WEEKCAPTION_CLICK, 0, 0);
            else
                r = SendNotification(VIZOMSG_VIZO_PLANNER_ICONUPDOWN_CLICK, static_cast<WPARAM>(nHit), 0);
            // Any answer but 0 means the host has dealt with the click, and nothing more happens.
            if (r != 0)
                return TRUE;
        }
        if (m_Type == VIZO_PLANNER_TYPE_WEEK || m_Type == VIZO_PLANNER_TYPE_MONTH) {
            const BOOL bDrawOff = IsWindowVisible();
            if (bDrawOff)
                SetRedraw(FALSE);
            if (nHit == VIZO_PLANNER_HITTEST_WEEK_CAPTION && m_Type == VIZO_PLANNER_TYPE_MONTH) {
                const int week = pView->GetWeekFromPoint(point);
                if (week != -1) {
                    // Row 2 of the month starts 14 days after the first shown date and ends 6 days
                    // later. That length makes SetDateInterval choose a week view when the row
                    // begins on the first day of the week.
                    const COleDateTime first = GetDateStart() + COleDateTimeSpan(7 * week, 0, 0, 0);
                    SetDateInterval(first, first + COleDateTimeSpan(6, 0, 0, 0), TRUE);
                }
            } else {
                const COleDateTime d = pView->GetDateFromPoint(point);
                // When the date changes too, SetType does not paint and SetDate does it once for
                // both. SetDate alone would do nothing for a date already set.
                if (d == GetDate()) {
                    SetType(VIZO_PLANNER_TYPE_DAY, TRUE);
                } else {
                    SetType(VIZO_PLANNER_TYPE_DAY, FALSE);
                    SetDate(d, TRUE);
                }
            }
            if (bDrawOff) {
                SetRedraw(TRUE);
                Redraw();
            }
            return TRUE;
        }
    }
    const COleDateTime date = GetDate();
    const BOOL bHandled = pView->OnLButtonDown(nFlags, point);
    // Captured after the view has handled the press, so that a drag begins with the selection the
    // press has made.
    if (bHandled)
        BeginDragCapture();
    if (!(date == GetDate()))
        OnDateChanged();
    return bHandled;
}

// Ends a capture and passes the release on to the view. If a range of time was drawn with no
// appointment selected, the range is reported. The result is always TRUE, because the base class
// has already been called from here where needed.
BOOL CVizoPlannerManagerCtrl::HandleLButtonUp(UINT nFlags, CPoint point)
{
    CVizoPlannerView* pView = m_pCurrentView;
    const BOOL bWasCaptured = m_bCaptured;
    COleDateTime dtStart, dtCurrent;
    if (pView != nullptr) {
        // Saved before the capture is released, since the view's own capture ends with it.
        dtStart = pView->m_dtCaptureStart;
        dtCurrent = pView->m_dtCaptureCurrent;
    }
    EndDragDrop();
    ReleaseDragCapture();
    const BOOL bHandled = pView != nullptr && pView->OnLButtonUp(nFlags, point);
    if (!bHandled)
        CVizoWnd::WindowProc(WM_LBUTTONUP, nFlags, MAKELPARAM(point.x, point.y));
    if (bWasCaptured && pView != nullptr && !(dtStart == dtCurrent) && m_lsSelectedApps.IsEmpty()) {
        COleDateTime from = dtStart < dtCurrent ? dtStart : dtCurrent;
        COleDateTime to = dtStart < dtCurrent ? dtCurrent : dtStart;
        // The later date is the start of the last slot, so a slot is added. From 9:00 to 10:00
        // with a smallest span of 30 minutes the range reported is 9:00 to 10:30.
        if (IsDayBased(m_Type))
            to = to + pView->GetMinimumSpan();
        OnSelectTimeInterval(from, to);
    }
    return TRUE;
}

BOOL CVizoPlannerManagerCtrl::HandleKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CVizoPlannerView* pView = m_pCurrentView;
    if (pView == nullptr)
        return FALSE;
    const COleDateTime date = GetDate();
    BOOL bHandled = pView->OnKeyDown(nChar, nRepCnt, nFlags);
    // Tab moves among appointments only when the view has no use for the key itself.
    if (!bHandled && nChar == VK_TAB) {
        CycleSelectionWithTab();
        bHandled = TRUE;
    }
    if (!(date == GetDate()))
        OnDateChanged();
    // The host hears of the key whether or not it was used, and its answer is ignored.
    if (m_bNotifyParent)
        SendNotification(VIZOMSG_VIZO_PLANNER_KEYDOWN, nChar, MAKELPARAM(nRepCnt, nFlags));
    return bHandled;
}

// Moves the selection one appointment on. With A, B and C listed it goes from none to A, B, C and
// back to none. Several selected ones shrink to the last of them.
void CVizoPlannerManagerCtrl::CycleSelectionWithTab()
{
    if (m_arQueryApps.IsEmpty())
        return;
    CVizoAppointment* p = nullptr;
    const INT_PTR nSelected = m_lsSelectedApps.GetCount();
    if (nSelected >= 2) {
        p = m_lsSelectedApps.GetTail();
        ClearAppointmentSelection(FALSE);
    } else if (nSelected == 0) {
        p = m_arQueryApps[0];
    } else {
        CVizoAppointment* pSel = m_lsSelectedApps.GetHead();
        for (INT_PTR i = 0; i + 1 < m_arQueryApps.GetSize(); i++)
            if (m_arQueryApps[i] == pSel) {
                p = m_arQueryApps[i + 1];
                break;
            }
        // Past the end p is null and nothing will be selected, so clearing must repaint. Otherwise
        // SelectAppointment paints both changes together.
        if (p != pSel)
            ClearAppointmentSelection(p == nullptr);
    }
    if (p != nullptr) {
        SelectAppointment(p, TRUE, TRUE);
        if (m_pCurrentView != nullptr)
            m_pCurrentView->EnsureVisible(p, TRUE);
    }
}

// Starts following the mouse after a press. The present pointer position is kept as the origin for
// the drag threshold. A second call during a capture leaves that origin alone.
void CVizoPlannerManagerCtrl::BeginDragCapture()
{
    if (m_bCaptured)
        return;
    POINT pt{};
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    m_ptCapture = m_ptDragCurrent = pt;
    if (m_pCurrentView != nullptr)
        m_pCurrentView->StartCapture();
    m_pWndPrevCapture = SetCapture();
    m_bCaptured = TRUE;
}

void CVizoPlannerManagerCtrl::ReleaseDragCapture()
{
    if (!m_bCaptured)
        return;
    // Cleared first, so that a message sent while the capture is released finds it already over. A
    // window that held the mouse before gets it back.
    m_bCaptured = FALSE;
    ::ReleaseCapture();
    if (m_pWndPrevCapture != nullptr) {
        m_pWndPrevCapture->SetCapture();
        m_pWndPrevCapture = nullptr;
    }
    if (m_pCurrentView != nullptr)
        m_pCurrentView->StopCapture();
    m_ptCapture = m_ptDragCurrent = POINT{0, 0};
}

// Resets the state of an OLE drag. It does nothing without a view, which is why StartDragDrop
// clears the flags itself as well.
void CVizoPlannerManagerCtrl::EndDragDrop()
{
    if (m_bDragDrop && m_pCurrentView != nullptr) {
        m_DropSource.Empty();
        m_bDragDrop = FALSE;
        m_dragEffect = 0;
    }
}

// A drag starts only once the pointer has left the press by more than the threshold, so that a
// shaky click does not move an appointment.
BOOL CVizoPlannerManagerCtrl::IsDragDropAvailable() const
{
    return !m_bDragDrop && m_pCurrentView != nullptr && m_pCurrentView->CanStartDragDrop() &&
           !m_lsSelectedApps.IsEmpty() && CVizoGlobalUtils::IsBeyondDragThreshold(m_ptCapture, m_ptDragCurrent);
}

BOOL CVizoPlannerManagerCtrl::OnGesturePan(const POINT& ptFrom, const POINT& ptTo, SIZE&)
{
    if (m_pCurrentView == nullptr)
        return FALSE;
    m_pCurrentView->StopEditing();
    // A pan that starts on a visible scroll bar drags that bar.
    CPoint from(ptFrom), to(ptTo);
    // The bars' rectangles below are in screen coordinates, so both points are converted. The
    // originals remain in client coordinates for the view.
    ClientToScreen(&from);
    ClientToScreen(&to);
    for (CVizoScrollBar* pBar : {&m_wndScrollVert, &m_wndScrollHeader}) {
        CRect rectBar;
        if (pBar->GetSafeHwnd() == nullptr || !pBar->IsWindowVisible())
            continue;
        pBar->GetWindowRect(rectBar);
        if (rectBar.PtInRect(from)) {
            pBar->ProcessPanGesture(from, to);
            return FALSE;
        }
    }
    const COleDateTime date = GetDate();
    const BOOL bHandled = m_pCurrentView->OnPanGesture(ptFrom, ptTo);
    if (bHandled && (m_Type == VIZO_PLANNER_TYPE_WEEK || m_Type == VIZO_PLANNER_TYPE_MONTH) && !(date == GetDate()))
        OnDateChanged();
    return bHandled;
}

// ---------------------------------------------------------------- drag and drop on the control

DROPEFFECT CVizoPlannerManagerCtrl::OnDragEnter(COleDataObject* pData, DWORD dwKeyState, CPoint point)
{
    return OnDragOver(pData, dwKeyState, point);
}

namespace {

// The day columns, full height, that the dragged appointments shown over a
// day-family view touch; empty for other views (their areas are not
// columns).
CRect DragColumnsArea(CVizoPlannerView& view, const CRect& rectClient)
{
    CRect area;
    if (!view.IsKindOf(RUNTIME_CLASS(CVizoPlannerViewDay)) || view.IsKindOf(RUNTIME_CLASS(CVizoPlannerViewSchedule)))
        return area;
    // Adds each column that shares some width with r, in full height. A mere touch at the edge
    // does not count, so an appointment filling one column leaves its neighbours out.
    auto addColumns = [&](const CRect& r) {
        for (const CRect& col : view.m_ViewRects)
            if (r.left < col.right && r.right > col.left)
                area |= CRect(col.left, rectClient.top, col.right, rectClient.bottom);
    };
    for (CVizoAppointment* p : view.m_arDragApps) {
        if (p == nullptr)
            continue;
        // An appointment over several days has a rectangle for each piece. One without pieces uses
        // its single rectangle.
        CVizoAppointmentDSExMap& parts = p->GetDSDraw();
        for (int i = 0; i < parts.GetCount(); i++)
            addColumns(parts.GetInterval(i).m_pDS->GetRect());
        if (parts.GetCount() == 0)
            addColumns(p->m_rectDraw);
    }
    return area;
}

} // namespace

// Moves the preview of the dragged appointments to the pointer's slot and returns the effect
// allowed there. As this is called again and again while the pointer rests, layout and painting
// are kept to what changed.
DROPEFFECT CVizoPlannerManagerCtrl::OnDragOver(COleDataObject* pData, DWORD dwKeyState, CPoint point)
{
    if (m_bReadOnly || m_pCurrentView == nullptr || !IsClipboardFormatAvailable(pData))
        return DROPEFFECT_NONE;
    CRect rectClient;
    if (m_hWnd != nullptr)
        GetClientRect(rectClient);
    // Measured before the view moves the preview, as this is the area that needs erasing. The area
    // after the move is joined to it below.
    const CRect rectBefore = DragColumnsArea(*m_pCurrentView, rectClient);
    const CRect rectAppsBefore = m_pCurrentView->m_rectApps;
    const BOOL bFirst = m_pCurrentView->m_pDragAppsStorage == nullptr;
    const DROPEFFECT effect = m_pCurrentView->OnDragOver(pData, dwKeyState, point);
    // Not moved to another slot and the same effect: nothing to lay out or
    // paint again (the pointer resting over the window is polled).
    if (!m_pCurrentView->m_bDragDropEntered && (m_bDragDrop || !bFirst))
        return m_dragEffect;
    m_dragEffect = effect;
    if (m_pCurrentView->m_bDragDropEntered)
        m_pCurrentView->AdjustAppointments();
    else
        AdjustLayout(FALSE);
    // Only the columns the dragged ones left and entered change, unless the
    // layout itself moved.
    const CRect rectChanged = rectBefore | DragColumnsArea(*m_pCurrentView, rectClient);
    // If the appointment area has moved, other columns shift too and the whole window is painted.
    // The same goes for the first call and for views without columns, whose area is empty.
    if (m_hWnd != nullptr && m_pCurrentView->m_bDragDropEntered && rectAppsBefore == m_pCurrentView->m_rectApps &&
        !rectChanged.IsRectEmpty() && !bFirst) {
        InvalidateRect(rectChanged);
        UpdateWindow();
    } else {
        Redraw();
    }
    return m_dragEffect;
}

void CVizoPlannerManagerCtrl::OnDragLeave()
{
    m_dragEffect = 0;
    // Without a preview there is nothing to take away, and the repaint is saved.
    if (m_pCurrentView != nullptr && (m_pCurrentView->m_pDragAppsStorage != nullptr || !m_pCurrentView->m_arDragApps.empty())) {
        m_pCurrentView->ClearDragAppointments();
        m_pCurrentView->AdjustAppointments();
        Redraw();
    }
}

DROPEFFECT CVizoPlannerManagerCtrl::OnDragScroll(DWORD dwKeyState, CPoint point)
{
    return m_pCurrentView != nullptr ? m_pCurrentView->OnDragScroll(dwKeyState, point) : DROPEFFECT_NONE;
}

// Files the appointments dropped on the view. They are read from the data, moved to the slot and
// resource under the pointer, and turned to or from all-day if the area asks for it. In a move
// within this control the originals go first, and the host sees updates.
BOOL CVizoPlannerManagerCtrl::OnDrop(COleDataObject* pData, DROPEFFECT effect, CPoint point)
{
    CVizoPlannerView* pView = m_pCurrentView;
    // A move to where it began is no change and is refused. A copy to the same place is allowed.
    if (pView == nullptr || pData == nullptr || (effect != DROPEFFECT_COPY && effect != DROPEFFECT_MOVE) ||
        m_bReadOnly || (pView->IsCaptureUnchanged() && effect != DROPEFFECT_COPY))
        return FALSE;
    const BOOL bOwn = m_bDragDrop;
    m_dtDrop = pView->m_dtCaptureCurrent;
    if (bOwn) {
        if (m_bNotifyParent &&
            SendNotification(VIZOMSG_VIZO_PLANNER_BEGIN_CHANGE_OPERATION, VIZO_PLANNER_CHANGE_OPERATION_DROP, 0) != 0) {
            m_bDropRefused = TRUE;
            m_dtDrop = COleDateTime();
            return FALSE;
        }
    } else if (!ChangeOperation(VIZO_PLANNER_CHANGE_OPERATION_DROP, FALSE)) {
        m_dtDrop = COleDateTime();
        AdjustLayout(TRUE);
        return FALSE;
    }
    pView->ClearDragAppointments();
    BOOL bResult = FALSE;
    CArray<CVizoAppointment*> arr;
    try {
        if (CFile* pFile = pData->GetFileData(m_nClipboardFormat)) {
            // Own data keeps its times here and is shifted below by the distance dragged. Data
            // from elsewhere has no press to measure from, so the reader gets the date under the
            // pointer.
            CVizoPlannerBlock::ReadAppointmentsFromFile(pFile, arr, m_Type,
                                                        bOwn ? COleDateTime() : pView->GetDateFromPoint(point), 0);
            delete pFile;
        }
    } catch (CException* e) {
        e->Delete();
    }
    const UINT_PTR resource = pView->GetResourceIDFromPoint(point);
    const UINT_PTR oldResource = GetCurrentResourceID();
    const int area = pView->HitTestArea(point);
    const BOOL bDayFamily = m_Type == VIZO_PLANNER_TYPE_DAY || m_Type == VIZO_PLANNER_TYPE_WORK_WEEK ||
                            m_Type == VIZO_PLANNER_TYPE_MULTI || m_Type == VIZO_PLANNER_TYPE_WEEK_DAYS;
    // True over the header areas of a view with day columns, where appointments count as all-day.
    const BOOL bBand = bDayFamily && (area == VIZO_PLANNER_HITTEST_HEADER || area == VIZO_PLANNER_HITTEST_HEADER_ALLDAY ||
                                      area == VIZO_PLANNER_HITTEST_HEADER_RESOURCE);
    if (!arr.IsEmpty() && m_Type == VIZO_PLANNER_TYPE_SCHEDULE && area != VIZO_PLANNER_HITTEST_HEADER_RESOURCE &&
        VizoPlannerDates::TimeOfDay(m_dtDrop) != 0.0) {
        for (INT_PTR i = 0; i < arr.GetSize(); i++)
            if (arr[i]->IsAllDay()) {
                // Both times are read before the flag is cleared, which may change them. The extra
                // day turns an all-day appointment that starts and finishes on the 3rd into one
                // from 0:00 on the 3rd to 0:00 on the 4th.
                const COleDateTime s = arr[i]->GetStart(), f = arr[i]->GetFinish();
                arr[i]->SetAllDay(FALSE);
                arr[i]->SetInterval(s, f + COleDateTimeSpan(1, 0, 0, 0));
            }
    }
    if (!arr.IsEmpty() && bOwn && !(m_Type == VIZO_PLANNER_TYPE_SCHEDULE && area == VIZO_PLANNER_HITTEST_HEADER_RESOURCE)) {
        // The shift is the distance from the pressed slot to the drop, not to the appointment's
        // start. Pressed at 9:30 and dropped at 11:00, one from 9:00 to 10:00 moves to 10:30 to
        // 11:30. The span is kept positive and the flag gives the direction.
        const BOOL bLater = m_dtDrop > pView->m_dtCaptureStart;
        const COleDateTimeSpan span = bLater ? m_dtDrop - pView->m_dtCaptureStart : pView->m_dtCaptureStart - m_dtDrop;
        if (!CVizoPlannerBlock::ShiftAppointments(arr, span, bLater)) {
            for (INT_PTR i = 0; i < arr.GetSize(); i++)
                delete arr[i];
            arr.RemoveAll();
        }
    }
    const BOOL bNotify = m_bNotifyParent;
    const BOOL bCopy = !bOwn || effect == DROPEFFECT_COPY;
    const BOOL bQuiet = bOwn && !bCopy && bNotify;
    if (bQuiet)
        m_bNotifyParent = FALSE;
    UINT_PTR newResource = oldResource;
    if (!arr.IsEmpty()) {
        if (bOwn) {
            for (POSITION pos = m_lsSelectedApps.GetHeadPosition(); pos;) {
                const POSITION cur = pos;
                CVizoAppointment* p = m_lsSelectedApps.GetNext(pos);
                // An occurrence staying in its resource is left to its series, which takes the new
                // values from AddAppointment. Deselecting it keeps the removal below from deleting
                // it. One going to another resource stays selected and is removed here.
                if (p->IsRecurrence() && p->IsRecurrenceClone() && p->GetResourceID() == resource) {
                    p->SetSelected(FALSE);
                    m_lsSelectedApps.RemoveAt(cur);
                }
            }
            if (!bCopy)
                RemoveSelectedAppointments(FALSE, FALSE);
        }
        COleDateTime selStart, selEnd;
        for (INT_PTR i = 0; i < arr.GetSize(); i++) {
            CVizoAppointment* p = arr[i];
            const BOOL bWasOccurrence = p->IsRecurrence() && p->IsRecurrenceClone();
            // Series ids are counted per resource, so an occurrence taken to another one would
            // refer to the wrong series there. The test has to come before the new resource is
            // set.
            if (bWasOccurrence && (bCopy || p->GetResourceID() != resource))
                p->RemoveRecurrence();
            p->SetResourceID(static_cast<UINT>(resource));
            p->SetSelected(FALSE);
            if (bDayFamily) {
                const BOOL bLong = p->IsAllDay() || p->IsMultiDay();
                // A long appointment dropped among the hours becomes a timed one at the drop. The
                // opposite case below makes a timed one all-day on the date of the drop.
                if (bLong && !bBand) {
                    p->SetAllDay(FALSE);
                    p->SetInterval(m_dtDrop, m_dtDrop);
                } else if (!bLong && bBand) {
                    p->SetInterval(VizoPlannerDates::DateOnly(m_dtDrop), VizoPlannerDates::DateOnly(m_dtDrop));
                    p->SetAllDay(TRUE);
                }
            }
            // Read before AddAppointment, which may free the object. The last appointment handled
            // decides the time selected afterwards.
            selStart = p->GetStart();
            selEnd = p->GetFinish();
            if (bQuiet &&
                SendNotification(VIZOMSG_VIZO_PLANNER_BEFORE_UPDATE_APPOINTMENT, 0, reinterpret_cast<LPARAM>(p)) != 0) {
                if (bWasOccurrence || !AddAppointment(p, FALSE, FALSE))
                    delete p;
                continue;
            }
            if (AddAppointment(p, FALSE, FALSE)) {
                bResult = TRUE;
                if (bQuiet)
                    SendNotification(VIZOMSG_VIZO_PLANNER_UPDATE_APPOINTMENT, 0,
                                     bWasOccurrence ? 0 : reinterpret_cast<LPARAM>(p));
            } else {
                delete p;
            }
        }
        if (IsDayBased(m_Type) || m_Type == VIZO_PLANNER_TYPE_WEEK_DAYS) {
            // An appointment without length still selects one slot. The second taken off below
            // ends the selection inside the slot: 10:00 to 11:00 selects up to 10:59:59.
            if (selStart == selEnd)
                selEnd = selEnd + pView->GetMinimumSpan();
            selEnd = selEnd - COleDateTimeSpan(0, 0, 0, 1);
        } else {
            selStart = DayOf(selStart);
            selEnd = DayOf(selEnd);
        }
        // The view may refuse the resource. The old one then counts as unchanged and the host gets
        // no message about it.
        newResource = pView->SetCurrentResourceID(resource, FALSE, FALSE) ? resource : oldResource;
        pView->SetSelection(selStart, selEnd, FALSE);
        ClearAppointmentSelection(FALSE);
        QueryAppointments();
        AdjustLayout(TRUE);
        UpdateCalendarsState(nullptr);
    }
    // Restored for the empty case too, and before the summary messages, which depend on it.
    m_bNotifyParent = bNotify;
    if (m_bNotifyParent && !arr.IsEmpty()) {
        SendNotification(VIZOMSG_VIZO_PLANNER_UPDATED_ALL_APPOINTMENTS, 0, 0, TRUE);
        SendNotification(VIZOMSG_VIZO_PLANNER_DROP_APPOINTMENTS, 0, 0);
        if (newResource != oldResource)
            SendNotification(VIZOMSG_VIZO_PLANNER_RESOURCEID_CHANGED, 0, 0);
    }
    if (bOwn) {
        if (m_bNotifyParent)
            SendNotification(VIZOMSG_VIZO_PLANNER_END_CHANGE_OPERATION, VIZO_PLANNER_CHANGE_OPERATION_DROP, bResult);
    } else {
        ChangeOperation(VIZO_PLANNER_CHANGE_OPERATION_NONE, bResult);
    }
    m_dtDrop = COleDateTime();
    return bResult;
}

// Passes the menu request to a parent that is a CVizoPlannerManagerView, after finding a place for
// it if it came from the keyboard. With another parent or without a view the request ends here.
void CVizoPlannerManagerCtrl::ForwardContextMenu(HWND hWnd, CPoint point)
{
    CWnd* pParent = GetParent();
    if (pParent == nullptr || !pParent->IsKindOf(RUNTIME_CLASS(CVizoPlannerManagerView)) || m_pCurrentView == nullptr)
        return;
    // Windows gives -1 for both when the menu was called without the mouse.
    if (point.x == -1 && point.y == -1) {
        // From the keyboard: at the selected appointment, else the selected day.
        const CRect& area = m_pCurrentView->m_rectApps;
        CRect rect;
        if (const CVizoAppointment* pApp = GetFirstSelected()) {
            const CRect r = pApp->GetVisibleRect(TRUE);
            // Without an overlap the appointment is scrolled out of the area, and its own
            // rectangle is used. An empty result leads on to the selected day.
            if (!rect.IntersectRect(&r, &area))
                rect = r;
        }
        if (rect.IsRectEmpty()) {
            const COleDateTime& a =
                GetSelectionStart() < GetSelectionEnd() ? GetSelectionStart() : GetSelectionEnd();
            const CRect day = m_pCurrentView->GetDayRect(a);
            if (!rect.IntersectRect(&day, &area))
                rect = CRect(day.left, area.top, day.right, area.bottom);
        }
        // A rectangle of all zeros means no place was found. The point then stays at -1, and the
        // parent can still tell a keyboard request.
        if (!(rect.left == 0 && rect.top == 0 && rect.right == 0 && rect.bottom == 0)) {
            point = rect.TopLeft();
            ClientToScreen(&point);
        }
    }
    pParent->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hWnd), MAKELPARAM(point.x, point.y));
}

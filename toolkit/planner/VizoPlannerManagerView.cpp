/*
 * Hosts a planner control as a child window that fills the view, and stands between it and the
 * framework. OnCreate settles which control is used, the embedded one or one made from
 * m_pPlannerRTC, and the other handlers reach it through GetManagerCtrl. Size, focus, time changes
 * and Edit commands go down to the control once its window exists. Its registered messages come
 * back up through the message map to the OnMsg handlers, which unpack the parameters, call a
 * virtual method and turn its answer into the result the sender receives.
 */
#include "VizoPlannerManagerView.h"

#include "AfxWinDefs.h"
#include "CmdUI.h"
#include "VizoAppointment.h"
#include "VizoRegisteredMessages.h"

IMPLEMENT_DYNCREATE(CVizoPlannerManagerView, CView)

BEGIN_MESSAGE_MAP(CVizoPlannerManagerView, CView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_MESSAGE(WM_TIMECHANGE, OnTimeChange)
    ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
    ON_COMMAND(ID_EDIT_CUT, OnEditCut)
    ON_COMMAND(ID_EDIT_PASTE, OnEditPaste)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateEditCopy)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, OnUpdateEditCut)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdateEditPaste)
    ON_REGISTERED_MESSAGE(VIZOMSG_VIZO_PLANNER_ADD_APPOINTMENT, OnMsgAdd)
    ON_REGISTERED_MESSAGE(VIZOMSG_VIZO_PLANNER_UPDATE_APPOINTMENT, OnMsgUpdate)
    ON_REGISTERED_MESSAGE(VIZOMSG_VIZO_PLANNER_UPDATED_ALL_APPOINTMENTS, OnMsgUpdateAll)
    ON_REGISTERED_MESSAGE(VIZOMSG_VIZO_PLANNER_REMOVE_APPOINTMENT, OnMsgRemove)
    ON_REGISTERED_MESSAGE(VIZOMSG_VIZO_PLANNER_REMOVE_ALL_APPOINTMENTS, OnMsgRemoveAll)
    ON_REGISTERED_MESSAGE(VIZOMSG_VIZO_PLANNER_BEFORE_SELECT_APPOINTMENT, OnMsgBeforeSelect)
    ON_REGISTERED_MESSAGE(VIZOMSG_VIZO_PLANNER_SELECT_APPOINTMENT, OnMsgSelect)
    ON_REGISTERED_MESSAGE(VIZOMSG_VIZO_PLANNER_DROP_APPOINTMENTS, OnMsgDrop)
    ON_REGISTERED_MESSAGE(VIZOMSG_VIZO_PLANNER_DRAG_APPOINTMENTS, OnMsgDrag)
    ON_REGISTERED_MESSAGE(VIZOMSG_VIZO_PLANNER_BEGIN_CHANGE_OPERATION, OnMsgBeginChange)
    ON_REGISTERED_MESSAGE(VIZOMSG_VIZO_PLANNER_END_CHANGE_OPERATION, OnMsgEndChange)
    ON_REGISTERED_MESSAGE(VIZOMSG_VIZO_PLANNER_LBUTTONDBLCLK, OnMsgDblClk)
    ON_REGISTERED_MESSAGE(VIZOMSG_VIZO_PLANNER_KEYDOWN, OnMsgKeyDown)
    ON_REGISTERED_MESSAGE(VIZOMSG_VIZO_PLANNER_ICONUPDOWN_CLICK, OnMsgUpDown)
    ON_REGISTERED_MESSAGE(VIZOMSG_VIZO_PLANNER_DAYCAPTION_CLICK, OnMsgDayCaption)
    ON_REGISTERED_MESSAGE(VIZOMSG_VIZO_PLANNER_WEEKCAPTION_CLICK, OnMsgWeekCaption)
    ON_REGISTERED_MESSAGE(VIZOMSG_VIZO_PLANNER_TYPE_CHANGED, OnMsgTypeChanged)
    ON_REGISTERED_MESSAGE(VIZOMSG_VIZO_PLANNER_DATE_CHANGED, OnMsgDateChanged)
    ON_REGISTERED_MESSAGE(VIZOMSG_VIZO_PLANNER_RESOURCEID_CHANGED, OnMsgResourceChanged)
END_MESSAGE_MAP()

namespace {

// The messages carry the appointment as a bare pointer in lParam. Nothing is checked here, so a
// null reaches the virtual method as null.
CVizoAppointment* App(LPARAM l)
{
    return reinterpret_cast<CVizoAppointment*>(l);
}

} // namespace

// m_pPlanner is set only when OnCreate made a control from a runtime class; the embedded control
// is destroyed as a member.
CVizoPlannerManagerView::~CVizoPlannerManagerView()
{
    delete m_pPlanner;
}

// An override that does not call this one also stops OnAppointmentAdded from being called.
LRESULT CVizoPlannerManagerView::OnAddAppointment(CVizoAppointment* pApp)
{
    OnAppointmentAdded(pApp);
    return 0;
}

int CVizoPlannerManagerView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CView::OnCreate(lpCreateStruct) == -1)
        return -1;
    // This must come before the first GetManagerCtrl call below, which picks the control to
    // create. A null class, one of another family or one without a factory leaves m_pPlanner null,
    // and the embedded control is used.
    if (m_pPlannerRTC && m_pPlannerRTC->IsDerivedFrom(RUNTIME_CLASS(CVizoPlannerManagerCtrl)) &&
        m_pPlannerRTC->m_pfnCreateObject)
        m_pPlanner = static_cast<CVizoPlannerManagerCtrl*>(m_pPlannerRTC->CreateObject());
    // The control starts with an empty rectangle and gets its real size from OnSize. Returning -1
    // makes the creation of the view fail as well.
    return GetManagerCtrl().Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, 0) ? 0 : -1;
}

void CVizoPlannerManagerView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    // A size message can arrive while the control has no window, for instance when its creation
    // failed.
    if (GetManagerCtrl().GetSafeHwnd())
        GetManagerCtrl().MoveWindow(0, 0, cx, cy, TRUE);
}

void CVizoPlannerManagerView::OnSetFocus(CWnd* pOldWnd)
{
    CView::OnSetFocus(pOldWnd);
    // The view takes no keyboard input for itself; passing the focus on lets keys reach the
    // control.
    if (GetManagerCtrl().GetSafeHwnd())
        GetManagerCtrl().SetFocus();
}

// Windows sends this message to top-level windows, so a child control learns of a clock change
// only when its parents pass it on.
LRESULT CVizoPlannerManagerView::OnTimeChange(WPARAM wParam, LPARAM lParam)
{
    if (GetManagerCtrl().GetSafeHwnd())
        GetManagerCtrl().SendMessage(WM_TIMECHANGE, wParam, lParam);
    return 0;
}

void CVizoPlannerManagerView::OnEditCopy()
{
    // Asked again when the command runs, because the state may have changed since the menu item
    // was last updated.
    if (GetManagerCtrl().GetSafeHwnd() && GetManagerCtrl().IsCopyEnabled())
        GetManagerCtrl().Copy();
}

void CVizoPlannerManagerView::OnEditCut()
{
    if (GetManagerCtrl().GetSafeHwnd() && GetManagerCtrl().IsCutEnabled())
        GetManagerCtrl().Cut();
}

void CVizoPlannerManagerView::OnEditPaste()
{
    // No target time is chosen here: Paste receives a default COleDateTime, whose value is 0 and
    // whose status is valid.
    if (GetManagerCtrl().GetSafeHwnd() && GetManagerCtrl().IsPasteEnabled())
        GetManagerCtrl().Paste(COleDateTime());
}

void CVizoPlannerManagerView::OnUpdateEditCopy(CCmdUI* pCmdUI)
{
    // The window test comes first, so without a control window the item is disabled and the
    // control is not asked.
    pCmdUI->Enable(GetManagerCtrl().GetSafeHwnd() && GetManagerCtrl().IsCopyEnabled());
}

void CVizoPlannerManagerView::OnUpdateEditCut(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetManagerCtrl().GetSafeHwnd() && GetManagerCtrl().IsCutEnabled());
}

void CVizoPlannerManagerView::OnUpdateEditPaste(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetManagerCtrl().GetSafeHwnd() && GetManagerCtrl().IsPasteEnabled());
}

// The result goes back to the sender unchanged, which is how an override's -1 reaches the control.
LRESULT CVizoPlannerManagerView::OnMsgAdd(WPARAM, LPARAM l) { return OnAddAppointment(App(l)); }
LRESULT CVizoPlannerManagerView::OnMsgUpdate(WPARAM, LPARAM l)
{
    OnUpdateAppointment(App(l));
    return 0;
}
LRESULT CVizoPlannerManagerView::OnMsgUpdateAll(WPARAM, LPARAM)
{
    OnUpdateAllAppointments();
    return 0;
}
// As with adding, the override's own result is passed through, so its -1 and 1 keep their meaning.
LRESULT CVizoPlannerManagerView::OnMsgRemove(WPARAM, LPARAM l) { return OnRemoveAppointment(App(l)); }
LRESULT CVizoPlannerManagerView::OnMsgRemoveAll(WPARAM, LPARAM)
{
    OnRemoveAllAppointments();
    return 0;
}
LRESULT CVizoPlannerManagerView::OnMsgBeforeSelect(WPARAM w, LPARAM l)
{
    // The virtual method answers with a BOOL but the message expects 0 to go on and -1 to refuse,
    // so TRUE becomes 0 and FALSE becomes -1.
    return OnBeforeSelectAppointment(App(l), static_cast<BOOL>(w)) ? 0 : -1;
}
LRESULT CVizoPlannerManagerView::OnMsgSelect(WPARAM w, LPARAM l)
{
    OnSelectAppointment(App(l), static_cast<BOOL>(w));
    return 0;
}
LRESULT CVizoPlannerManagerView::OnMsgDrop(WPARAM, LPARAM)
{
    OnDropAppointments();
    return 0;
}
LRESULT CVizoPlannerManagerView::OnMsgDrag(WPARAM w, LPARAM)
{
    OnDragAppointments(static_cast<DROPEFFECT>(w));
    return 0;
}
LRESULT CVizoPlannerManagerView::OnMsgBeginChange(WPARAM w, LPARAM)
{
    // Same translation as for selection: FALSE from the override is sent back as -1.
    return OnBeginChangeOperation(static_cast<int>(w)) ? 0 : -1;
}
LRESULT CVizoPlannerManagerView::OnMsgEndChange(WPARAM w, LPARAM l)
{
    OnEndChangeOperation(static_cast<int>(w), static_cast<BOOL>(l));
    return 0;
}
LRESULT CVizoPlannerManagerView::OnMsgDblClk(WPARAM w, LPARAM l)
{
    // Each half goes through short to keep its sign: 0xFFFB must become -5, not 65531.
    OnDblClkPlanner(static_cast<UINT>(w), CPoint(static_cast<short>(LOWORD(l)), static_cast<short>(HIWORD(l))));
    return 0;
}
LRESULT CVizoPlannerManagerView::OnMsgKeyDown(WPARAM w, LPARAM l)
{
    // The low and high words of lParam are passed separately, so 0x00480001 arrives as 1 and 72.
    OnKeyDownPlanner(static_cast<UINT>(w), LOWORD(l), HIWORD(l));
    return 0;
}
// Only a wParam of 9 gives TRUE; other values give FALSE. Unlike the 0 and -1 answers above, the
// click messages return 1 for handled and 0 for not handled.
LRESULT CVizoPlannerManagerView::OnMsgUpDown(WPARAM w, LPARAM) { return OnClickUpDownIcon(w == 9) ? 1 : 0; }
LRESULT CVizoPlannerManagerView::OnMsgDayCaption(WPARAM, LPARAM) { return OnClickDayCaption() ? 1 : 0; }
LRESULT CVizoPlannerManagerView::OnMsgWeekCaption(WPARAM, LPARAM) { return OnClickWeekCaption() ? 1 : 0; }
LRESULT CVizoPlannerManagerView::OnMsgTypeChanged(WPARAM w, LPARAM l)
{
    OnTypeChanged(static_cast<int>(w), static_cast<int>(l));
    return 0;
}
LRESULT CVizoPlannerManagerView::OnMsgDateChanged(WPARAM, LPARAM)
{
    OnDateChanged();
    return 0;
}
LRESULT CVizoPlannerManagerView::OnMsgResourceChanged(WPARAM, LPARAM)
{
    OnResourceIDChanged();
    return 0;
}

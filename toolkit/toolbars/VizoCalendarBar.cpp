/*
 * Wraps a month calendar child window in a bar and turns a picked day into a command. Style,
 * border and date are plain members until WM_CREATE builds the calendar from them, so they can be
 * set before the window exists. A pick then goes one of two ways: through the menu button that
 * opened the popup, or straight to the buttons sharing the command and the owner. The static list
 * s_bars is shared by all instances and holds a bar from its successful creation until WM_DESTROY.
 */
#include "VizoCalendarBar.h"

#include "VizoCalendarMenuButton.h"
#include "VizoCalendarPopup.h"
#include "VizoPopupMenu.h"
#include "VizoToolBar.h"
#include "VizoRegisteredMessages.h"

#include <algorithm>

IMPLEMENT_SERIAL(CVizoCalendarBar, CVizoPopupMenuBar, 1)

std::vector<CVizoCalendarBar*> CVizoCalendarBar::s_bars;

namespace {

constexpr UINT kCalendarBarChildId = 1;
constexpr DWORD kKnownStyleBits = 0x01 | 0x02 | 0x04 | 0x08 | 0x10;
constexpr UINT kSetMessageString = 0x0362; // WM_SETMESSAGESTRING
constexpr UINT kIdleMessage = 57345;       // AFX_IDS_IDLEMESSAGE

} // namespace

CVizoCalendarBar::CVizoCalendarBar() : m_date(COleDateTime::GetCurrentTime())
{
    m_bLocked = TRUE;
    m_iButtonCapture = -1;
}

CVizoCalendarBar::CVizoCalendarBar(const COleDateTime& date, UINT nCommandID)
    : m_nCommandID(nCommandID), m_bNotifyOwner(FALSE), m_date(date)
{
    m_bLocked = TRUE;
    m_iButtonCapture = -1;
}

// The notify flag is not taken from src: it keeps its TRUE default, even when src was built with
// notifications off.
CVizoCalendarBar::CVizoCalendarBar(const CVizoCalendarBar& src, UINT nCommandID, BOOL bMultipleSelection)
    : m_nCommandID(nCommandID), m_dwCalendarStyle(src.m_dwCalendarStyle), m_bBorder(src.m_bBorder),
      m_bBarLook(src.m_bBarLook)
{
    m_bLocked = TRUE;
    m_iButtonCapture = -1;
    auto& source = const_cast<CVizoCalendarBar&>(src);
    // A live calendar's selection wins, because the source's m_date follows only SetDate and
    // OnDateSelected and can lag behind what is selected.
    m_date = ::IsWindow(source.m_wndCalendar.GetSafeHwnd()) ? source.m_wndCalendar.GetFirstSelectedDate() : src.m_date;
    m_wndCalendar.m_Colors = src.m_wndCalendar.m_Colors;
    if (bMultipleSelection)
        m_dwCalendarStyle |= kStyleMultiple;
    else
        m_dwCalendarStyle &= ~kStyleMultiple;
}

CVizoCalendarBar::~CVizoCalendarBar()
{
    // A window still open now would be destroyed by a base destructor, when this class's
    // WindowProc is no longer reached, so the entry must go here. Erasing an absent entry does
    // nothing.
    s_bars.erase(std::remove(s_bars.begin(), s_bars.end(), this), s_bars.end());
}

void CVizoCalendarBar::SetCalendarStyle(DWORD dwStyle, DWORD dwMask)
{
    dwMask &= kKnownStyleBits;
    // Only masked bits change. With style 0x1B, a call with 0x04 and mask 0x06 gives 0x19 | 0x04 =
    // 0x1D: week numbers off, multiple selection on, the rest kept.
    m_dwCalendarStyle = (m_dwCalendarStyle & ~dwMask) | (dwStyle & dwMask);
    if (!::IsWindow(m_wndCalendar.GetSafeHwnd()))
        return;
    // This depends on the resulting style, not on what changed, so in single selection even a week
    // number change clears the selection; m_date stays.
    if ((m_dwCalendarStyle & kStyleMultiple) == 0)
        m_wndCalendar.ClearSelection(TRUE, TRUE);
    ApplyCalendarStyle();
    m_wndCalendar.RecalcLayout(TRUE);
}

void CVizoCalendarBar::ApplyCalendarStyle()
{
    m_wndCalendar.SetMultipleSelection((m_dwCalendarStyle & kStyleMultiple) != 0, -1, FALSE);
    m_wndCalendar.EnableWeekNumbers((m_dwCalendarStyle & kStyleWeekNumbers) != 0);
}

BOOL CVizoCalendarBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID, BOOL bMultipleSelection)
{
    // The bit must be settled before the window is made, since WM_CREATE runs inside the create
    // call and reads it.
    if (bMultipleSelection)
        m_dwCalendarStyle |= kStyleMultiple;
    else
        m_dwCalendarStyle &= ~kStyleMultiple;
    if (pParentWnd == nullptr || !pParentWnd->IsKindOf(RUNTIME_CLASS(CVizoPopupMenu)))
        return CVizoPopupMenuBar::Create(pParentWnd, dwStyle, nID);
    // The high word carries the window styles. CBRS_GRIPPER lies there too and shares its value
    // with WS_DLGFRAME, so leaving it in would give the window a dialog frame.
    const DWORD dwWndStyle = (dwStyle & 0xFFFF0000u & ~static_cast<DWORD>(CBRS_GRIPPER)) | WS_CHILD;
    if (!CreateBar(pParentWnd, dwWndStyle, CRect(0, 0, 0, 0), nID))
        return FALSE;
    SetBarStyle(dwStyle & CBRS_ALL & ~CBRS_VIZO_ALIGN_ANY);
    return TRUE;
}

BOOL CVizoCalendarBar::CreateControl(CWnd* pParentWnd, const CRect& rect, UINT nID, BOOL bMultipleSelection,
                                     DWORD dwStyle)
{
    // Both flags are set before Create because the calendar window is built during that call;
    // m_bBorder becomes its WS_BORDER.
    m_wndCalendar.m_bSingleMonth = TRUE;
    m_bBorder = TRUE;
    if (!Create(pParentWnd, dwStyle | CBRS_ALIGN_TOP, nID, bMultipleSelection))
        return FALSE;
    SetBarStyle(GetBarStyle() & ~(CBRS_GRIPPER | CBRS_BORDER_ANY));
    MoveBarWindow(rect, TRUE);
    SetOwner(pParentWnd);
    // The control's own ID doubles as its command, so a pick sends it to the owner set above.
    m_nCommandID = nID;
    SetRouteCommandsViaFrame(FALSE);
    InheritVisualManagerStyle(pParentWnd);
    return TRUE;
}

void CVizoCalendarBar::SetDate(const COleDateTime& date)
{
    m_date = date;
    if (::IsWindow(m_wndCalendar.GetSafeHwnd())) {
        m_wndCalendar.SetDate(date);
        m_wndCalendar.Invalidate();
    }
}

CSize CVizoCalendarBar::CalcSize(BOOL bVertical)
{
    return GetExtraSize(bVertical);
}

CSize CVizoCalendarBar::GetExtraSize() const
{
    return GetExtraSize(FALSE);
}

CSize CVizoCalendarBar::GetExtraSize(BOOL /*bVertical*/) const
{
    auto& calendar = const_cast<CVizoCalendar&>(m_wndCalendar);
    // Before its window the calendar has no font to measure with.
    if (!::IsWindow(calendar.GetSafeHwnd()))
        return CVizoCalendar::CalcSize();
    if (calendar.GetMonthWidth() <= 0)
        calendar.RecalcLayout(FALSE);
    const CRect rectToday = calendar.GetTodayButtonRect();
    const int nBand = calendar.IsTodayButtonEnabled() && !rectToday.IsRectEmpty() ? rectToday.Height() + 10 : 0;
    // For a month of 160 by 140, margins of 4 and a today button 20 high, the band is 30 and the
    // result 168 by 178. Without a today button the band is 0.
    return CSize(calendar.GetMonthWidth() + 2 * calendar.m_nFrameMarginX,
                 calendar.GetMonthHeight() + 2 * calendar.m_nFrameMarginY + nBand);
}

void CVizoCalendarBar::RecalcLayout()
{
    if (!::IsWindow(m_wndCalendar.GetSafeHwnd()))
        return;
    CRect rect;
    GetClientRect(&rect);
    m_wndCalendar.SetWindowPos(nullptr, 0, 0, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

void CVizoCalendarBar::Serialize(CArchive& ar)
{
    CVizoToolBar::Serialize(ar);
    if (ar.IsStoring()) {
        // Reading must keep this order and these widths. The date and calendar style are not part
        // of this record.
        ar << static_cast<int>(m_bNotifyOwner) << static_cast<DWORD>(m_nCommandID);
        return;
    }
    // Both read before either is taken: a cut record changes nothing.
    int nNotify = 0;
    DWORD dwCommand = 0;
    ar >> nNotify >> dwCommand;
    m_bNotifyOwner = nNotify != 0;
    m_nCommandID = dwCommand;
    if (::IsWindow(m_wndCalendar.GetSafeHwnd()))
        m_wndCalendar.RecalcLayout(TRUE);
}

BOOL CVizoCalendarBar::OnDateSelected(const COleDateTime& date)
{
    m_date = date;
    CVizoPopupMenu* pPopup = GetParentPopup();
    auto* pButton = pPopup != nullptr && pPopup->m_pParentButton != nullptr
                        ? DYNAMIC_DOWNCAST(CVizoCalendarMenuButton, pPopup->m_pParentButton)
                        : nullptr;
    if (pButton != nullptr) {
        pButton->SetDate(date, TRUE);
        // The button's command goes out as a click on it would send it; a
        // button that is itself a menu item sends it as the items do.
        CWnd* pButtonParent = pButton->GetParentWnd();
        // The button's bar is looked up before the popup closes, and its window is tested again
        // afterwards, since closing may have taken it away.
        auto* pButtonBar = pButtonParent != nullptr ? DYNAMIC_DOWNCAST(CVizoToolBar, pButtonParent) : nullptr;
        ClosePopup();
        if (pButtonBar != nullptr && ::IsWindow(pButtonBar->GetSafeHwnd()))
            pButtonBar->SendButtonCommand(pButton);
        else
            OnSendCommand(pButton);
        return TRUE;
    }
    // A bar on its own: every button of the command, the shared date of
    // the command, then the owner.
    CVizoCalendarMenuButton::GetPickedDates()[m_nCommandID] = date;
    CObList listButtons;
    if (CVizoToolBar::GetCommandButtons(m_nCommandID, listButtons) > 0) {
        for (POSITION pos = listButtons.GetHeadPosition(); pos != nullptr;) {
            if (auto* pOther = DYNAMIC_DOWNCAST(CVizoCalendarMenuButton, listButtons.GetNext(pos)))
                pOther->SetDate(date, FALSE);
        }
    }
    CWnd* pOwner = GetOwner() != nullptr ? GetOwner() : GetParent();
    if (pOwner != nullptr && pOwner->GetSafeHwnd() != nullptr)
        pOwner->SendMessage(WM_COMMAND, m_nCommandID);
    return TRUE;
}

void CVizoCalendarBar::NotifySelectionChanged()
{
    if (!m_bNotifyOwner || GetSafeHwnd() == nullptr)
        return;
    CWnd* pOwner = GetOwner() != nullptr ? GetOwner() : GetParent();
    // The owner gets the control ID, not the command ID, and this bar's window handle.
    if (pOwner != nullptr && pOwner->GetSafeHwnd() != nullptr)
        pOwner->SendMessage(VIZOMSG_DOVO_CALENDAR_ON_SELCHANGED, GetDlgCtrlID(), reinterpret_cast<LPARAM>(m_hWnd));
}

void CVizoCalendarBar::OnCalendarCancel()
{
    if (GetParentPopup() != nullptr)
        ClosePopup();
}

void CVizoCalendarBar::ShowCommandMessageString(UINT /*nID*/)
{
    CWnd* pOwner = GetOwner() != nullptr ? GetOwner() : GetParent();
    if (pOwner == nullptr || pOwner->GetSafeHwnd() == nullptr)
        return;
    // Only a command of -1 falls back to the idle prompt; 0 is passed on as it is.
    const UINT nPrompt = m_nCommandID == static_cast<UINT>(-1) ? kIdleMessage : m_nCommandID;
    pOwner->SendMessage(kSetMessageString, nPrompt);
}

LRESULT CVizoCalendarBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        const LRESULT lResult = CVizoPopupMenuBar::WindowProc(message, wParam, lParam);
        if (lResult == -1)
            return -1;
        // Selection mode and week numbers are set before the calendar's window exists. The size
        // below is provisional: WM_SIZE fits the calendar to the client area.
        ApplyCalendarStyle();
        const CSize size = CVizoCalendar::CalcSize();
        const DWORD dwStyle = WS_CHILD | WS_VISIBLE | (m_bBorder ? WS_BORDER : 0);
        if (!m_wndCalendar.Create(dwStyle, CRect(CPoint(0, 0), size), this, kCalendarBarChildId))
            return -1;
        m_wndCalendar.EnableTodayButton(TRUE);
        m_wndCalendar.SetVisualManagerStyle(TRUE);
        if (!CVizoCalendar::IsEmptyDate(m_date))
            m_wndCalendar.SelectDate(m_date, FALSE, FALSE, TRUE);
        // Listed last, so a bar whose creation failed never appears in s_bars.
        s_bars.push_back(this);
        return lResult;
    }
    case WM_DESTROY:
        s_bars.erase(std::remove(s_bars.begin(), s_bars.end(), this), s_bars.end());
        if (::IsWindow(m_wndCalendar.GetSafeHwnd()))
            m_wndCalendar.DestroyWindow();
        break;
    case WM_SIZE: {
        const LRESULT lResult = CVizoPopupMenuBar::WindowProc(message, wParam, lParam);
        RecalcLayout();
        return lResult;
    }
    case WM_KEYDOWN:
        // Keys reach the calendar even when the bar has the focus; the base class does not see
        // them.
        if (::IsWindow(m_wndCalendar.GetSafeHwnd()))
            return m_wndCalendar.SendMessage(message, wParam, lParam);
        break;
    default:
        break;
    }
    return CVizoPopupMenuBar::WindowProc(message, wParam, lParam);
}

CVizoCalendarBar* CVizoCalendarBar::FromCalendar(CVizoCalendar* pCalendar)
{
    if (pCalendar == nullptr || !::IsWindow(pCalendar->GetSafeHwnd()))
        return nullptr;
    // The permanent map holds only windows with a lasting CWnd object, so no temporary wrapper is
    // created. A parent not found there, or of another class, gives null.
    return DYNAMIC_DOWNCAST(CVizoCalendarBar, CWnd::FromHandlePermanent(::GetParent(pCalendar->GetSafeHwnd())));
}

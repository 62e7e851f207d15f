#include "VizoCalendarBar.h"

#include "VizoCalendarMenuButton.h"
#include "VizoCalendarPopup.h"
#include "VizoPopupMenu.h"
#include "VizoToolBar.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CVizoCalendarBar, CVizoPopupMenuBar)

std::vector<CVizoCalendarBar*> CVizoCalendarBar::s_bars;

namespace {

constexpr UINT kCalendarBarChildId = 1;

} // namespace

CVizoCalendarBar::CVizoCalendarBar() : m_date(COleDateTime::GetCurrentTime()) {}

CVizoCalendarBar::CVizoCalendarBar(const COleDateTime& date, UINT uiCommandID)
    : m_uiCommandID(uiCommandID), m_date(date)
{
}

CVizoCalendarBar::CVizoCalendarBar(const CVizoCalendarBar& src, UINT uiCommandID)
    : m_uiCommandID(uiCommandID), m_date(src.m_date), m_dwCalendarStyle(src.m_dwCalendarStyle),
      m_bBarLook(src.m_bBarLook), m_colors(src.m_colors)
{
}

void CVizoCalendarBar::SetStyle(DWORD dwStyle, DWORD dwMask)
{
    constexpr DWORD kKnownBits = 2 | 4 | 8 | 16;
    dwMask &= kKnownBits;
    m_dwCalendarStyle = (m_dwCalendarStyle & ~dwMask) | (dwStyle & dwMask);
    if (GetSafeHwnd() != nullptr)
        RecalcLayout();
}

BOOL CVizoCalendarBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    if (pParentWnd == nullptr || !pParentWnd->IsKindOf(RUNTIME_CLASS(CVizoPopupMenu)))
        return CVizoPopupMenuBar::Create(pParentWnd, dwStyle, nID);
    const DWORD dwWndStyle = (dwStyle & 0xFFFF0000u & ~static_cast<DWORD>(CBRS_GRIPPER)) | WS_CHILD;
    if (!CreateBar(pParentWnd, dwWndStyle, CRect(0, 0, 0, 0), nID))
        return FALSE;
    SetBarStyle(dwStyle & CBRS_ALL & ~CBRS_VIZO_ALIGN_ANY);
    return TRUE;
}

CVizoCalendarBar::~CVizoCalendarBar()
{
    s_bars.erase(std::remove(s_bars.begin(), s_bars.end(), this), s_bars.end());
}

void CVizoCalendarBar::SetDate(const COleDateTime& date)
{
    m_date = date;
    if (::IsWindow(m_wndCalendar.GetSafeHwnd())) {
        m_wndCalendar.SetDate(date);
        m_wndCalendar.Invalidate();
    }
}

CSize CVizoCalendarBar::CalcSize(BOOL /*bVertical*/)
{
    return CVizoCalendar::CalcSize();
}

void CVizoCalendarBar::RecalcLayout()
{
    if (!::IsWindow(m_wndCalendar.GetSafeHwnd()))
        return;
    CRect rect;
    GetClientRect(&rect);
    m_wndCalendar.SetWindowPos(nullptr, 0, 0, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

void CVizoCalendarBar::OnDateChosen(const COleDateTime& date)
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
        auto* pButtonBar = pButtonParent != nullptr ? DYNAMIC_DOWNCAST(CVizoToolBar, pButtonParent) : nullptr;
        ClosePopup();
        if (pButtonBar != nullptr && ::IsWindow(pButtonBar->GetSafeHwnd()))
            pButtonBar->SendButtonCommand(pButton);
        else
            OnSendCommand(pButton);
        return;
    }
    // A bar on its own: every button of the command, the shared date of
    // the command, then the owner.
    CVizoCalendarMenuButton::GetPickedDates()[m_uiCommandID] = date;
    CObList listButtons;
    if (CVizoToolBar::GetCommandButtons(m_uiCommandID, listButtons) > 0) {
        for (POSITION pos = listButtons.GetHeadPosition(); pos != nullptr;) {
            if (auto* pOther = DYNAMIC_DOWNCAST(CVizoCalendarMenuButton, listButtons.GetNext(pos)))
                pOther->SetDate(date, FALSE);
        }
    }
    CWnd* pOwner = GetOwner() != nullptr ? GetOwner() : GetParent();
    if (pOwner != nullptr && pOwner->GetSafeHwnd() != nullptr)
        pOwner->SendMessage(WM_COMMAND, m_uiCommandID);
}

LRESULT CVizoCalendarBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        const LRESULT lResult = CVizoPopupMenuBar::WindowProc(message, wParam, lParam);
        if (lResult == -1)
            return -1;
        const CSize size = CVizoCalendar::CalcSize();
        if (!m_wndCalendar.Create(WS_CHILD | WS_VISIBLE, CRect(CPoint(0, 0), size), this, kCalendarBarChildId))
            return -1;
        m_wndCalendar.EnableTodayButton(TRUE);
        m_wndCalendar.SetVisualManagerStyle(TRUE);
        if (!CVizoCalendar::IsEmptyDate(m_date))
            m_wndCalendar.SelectDate(m_date, FALSE, FALSE, TRUE);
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
    case WM_COMMAND:
        if (reinterpret_cast<HWND>(lParam) == m_wndCalendar.GetSafeHwnd() && lParam != 0) {
            if (HIWORD(wParam) == CVizoCalendar::kNotifyDateChosen)
                OnDateChosen(m_wndCalendar.GetFirstSelectedDate());
            else if (HIWORD(wParam) == CVizoCalendar::kNotifyCancel && GetParentPopup() != nullptr)
                ClosePopup();
            return 0;
        }
        break;
    case WM_KEYDOWN:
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
    return DYNAMIC_DOWNCAST(CVizoCalendarBar, CWnd::FromHandlePermanent(::GetParent(pCalendar->GetSafeHwnd())));
}

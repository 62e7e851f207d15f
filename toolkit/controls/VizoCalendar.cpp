#include "VizoCalendar.h"

#include "DC.h"
#include "LocaleFormat.h"
#include "VizoColorSets.h"
#include "VizoDateTimeCtrl.h"
#include "VizoDialog.h"
#include "VizoGlobalData.h"
#include "VizoMemDC.h"
#include "VizoVisualManager.h"
#include "WinGdi.h"
#include "WinKeys.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNAMIC(CVizoCalendar, CWnd)

namespace {

int Scaled(int n)
{
    return static_cast<int>(n * VIZOGetDPIScale());
}

CString LocaleText(LCTYPE type)
{
    wchar_t buffer[128] = {};
    if (GetLocaleInfoW(LOCALE_USER_DEFAULT, type, buffer, 128) <= 0)
        return CString();
    return CString(buffer);
}

// The day of a date, without its time.
COleDateTime DayOf(const COleDateTime& date)
{
    if (date.GetStatus() != COleDateTime::valid)
        return date;
    return COleDateTime(date.GetYear(), date.GetMonth(), date.GetDay(), 0, 0, 0);
}

COleDateTime AddDays(const COleDateTime& date, int nDays)
{
    return DayOf(date + COleDateTimeSpan(nDays, 0, 0, 0));
}

// Whole days from a to b.
int DaysBetween(const COleDateTime& a, const COleDateTime& b)
{
    return static_cast<int>(std::lround((b - a).GetTotalDays()));
}

constexpr int kCols = 7;
constexpr int kRows = 6;

} // namespace

CVizoCalendar::CVizoCalendar()
    : m_dateSel(DayOf(COleDateTime::GetCurrentTime())), m_dateSelLast(m_dateSel), m_dateMin(100, 1, 1, 0, 0, 0),
      m_dateMax(9998, 12, 31, 23, 59, 59)
{
    m_nYear = m_dateSel.GetYear();
    m_nMonth = m_dateSel.GetMonth();
}

CVizoCalendar::~CVizoCalendar() = default;

void CVizoCalendar::PostNcDestroy()
{
    // The date-time control forgets its calendar when it closes it; a child
    // belongs to its parent object.
    if (!m_bChild)
        delete this;
}

BOOL CVizoCalendar::CreateChild(DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID)
{
    if (GetSafeHwnd() || pParent == nullptr)
        return FALSE;
    m_bChild = TRUE;
    m_hOwner = nullptr;
    const LPCTSTR cls = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW));
    if (!CreateEx(0, cls, L"", (dwStyle & ~WS_POPUP) | WS_CHILD, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, pParent->GetSafeHwnd(), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)))) {
        m_bChild = FALSE;
        return FALSE;
    }
    Layout();
    return TRUE;
}

void CVizoCalendar::NotifyParent(UINT nCode)
{
    const HWND hParent = ::GetParent(m_hWnd);
    if (hParent != nullptr)
        ::SendMessageW(hParent, WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(m_hWnd), nCode), reinterpret_cast<LPARAM>(m_hWnd));
}

CSize CVizoCalendar::CalcSize()
{
    const int cx = kCols * Scaled(26) + 2 * Scaled(4) + 2;
    const int cy = Scaled(24) + Scaled(18) + kRows * Scaled(18) + Scaled(24) + 2 * Scaled(4) + 2;
    return CSize(cx, cy);
}

BOOL CVizoCalendar::CreatePopup(DWORD dwStyle, const RECT& rectAnchor, CWnd* pOwner, UINT nID)
{
    if (GetSafeHwnd())
        return FALSE;
    m_hOwner = pOwner ? pOwner->GetSafeHwnd() : nullptr;
    const CSize size = CalcSize();
    int x = rectAnchor.left, y = rectAnchor.bottom;
    // Stay on the screen: above the anchor when there is no room below.
    const int cxScreen = ::GetSystemMetrics(SM_CXSCREEN), cyScreen = ::GetSystemMetrics(SM_CYSCREEN);
    if (y + size.cy > cyScreen && rectAnchor.top - size.cy >= 0)
        y = rectAnchor.top - size.cy;
    x = std::max(0, std::min(x, cxScreen - size.cx));
    const LPCTSTR cls = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW));
    if (!CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, cls, L"", (dwStyle & ~WS_VISIBLE) | WS_POPUP | WS_BORDER, x, y, size.cx,
                  size.cy, m_hOwner, nullptr))
        return FALSE;
    Layout();
    if (dwStyle & WS_VISIBLE)
        ShowWindow(SW_SHOWNOACTIVATE);
    return TRUE;
}

void CVizoCalendar::Layout()
{
    m_cxCell = Scaled(26);
    m_cyCell = Scaled(18);
    const int m = Scaled(4);
    CRect rect(0, 0, CalcSize().cx - 2, CalcSize().cy - 2);
    if (GetSafeHwnd())
        GetClientRect(rect);
    rect.DeflateRect(m, m);
    m_rectCaption = CRect(rect.left, rect.top, rect.right, rect.top + Scaled(24));
    m_rectPrev = CRect(m_rectCaption.left, m_rectCaption.top, m_rectCaption.left + Scaled(20), m_rectCaption.bottom);
    m_rectNext = CRect(m_rectCaption.right - Scaled(20), m_rectCaption.top, m_rectCaption.right, m_rectCaption.bottom);
    m_rectDays = CRect(rect.left, m_rectCaption.bottom + m_cyCell, rect.left + kCols * m_cxCell,
                       m_rectCaption.bottom + m_cyCell + kRows * m_cyCell);
    m_rectToday.SetRectEmpty();
    if (m_bTodayButton)
        m_rectToday = CRect(rect.left + Scaled(20), m_rectDays.bottom + Scaled(2), rect.right - Scaled(20),
                            m_rectDays.bottom + Scaled(22));
}

void CVizoCalendar::EnableTodayButton(BOOL bEnable)
{
    m_bTodayButton = bEnable;
    Layout();
    if (GetSafeHwnd())
        Invalidate();
}

BOOL CVizoCalendar::InRange(const COleDateTime& date) const
{
    if (date.GetStatus() != COleDateTime::valid)
        return FALSE;
    return !(DayOf(date) < DayOf(m_dateMin)) && !(DayOf(date) > DayOf(m_dateMax));
}

void CVizoCalendar::ShowMonth(int nYear, int nMonth)
{
    if (nMonth < 1) {
        nMonth = 12;
        --nYear;
    } else if (nMonth > 12) {
        nMonth = 1;
        ++nYear;
    }
    if (nYear < 100 || nYear > 9998)
        return;
    m_nYear = nYear;
    m_nMonth = nMonth;
    if (GetSafeHwnd())
        Invalidate();
}

BOOL CVizoCalendar::EnsureVisible(const COleDateTime& date, BOOL bRedraw)
{
    if (!InRange(date))
        return FALSE;
    ShowMonth(date.GetYear(), date.GetMonth());
    if (bRedraw && GetSafeHwnd())
        UpdateWindow();
    return TRUE;
}

void CVizoCalendar::GetSelectedDays(std::vector<COleDateTime>& days, BOOL bSorted) const
{
    days.clear();
    if (m_dateSel.GetStatus() != COleDateTime::valid)
        return;
    if (!m_bMulti) {
        days.push_back(m_dateSel);
        return;
    }
    COleDateTime first = m_dateSel, last = m_dateSelLast;
    if (last < first)
        std::swap(first, last);
    // A range never spans more than the calendar's whole span of years.
    const int n = std::min(DaysBetween(first, last), 9999 * 366);
    days.reserve(static_cast<size_t>(n) + 1);
    for (int i = 0; i <= n; ++i)
        days.push_back(AddDays(first, i));
}

void CVizoCalendar::SelectRange(const COleDateTime& first, const COleDateTime& last, BOOL, BOOL bRedraw)
{
    m_dateSel = DayOf(first);
    m_dateSelLast = DayOf(last);
    if (m_dateSelLast < m_dateSel)
        std::swap(m_dateSel, m_dateSelLast);
    if (bRedraw && GetSafeHwnd())
        Invalidate();
}

void CVizoCalendar::SetDate(const COleDateTime& date)
{
    if (date.GetStatus() != COleDateTime::valid)
        return;
    m_dateSel = m_dateSelLast = DayOf(date);
    ShowMonth(date.GetYear(), date.GetMonth());
}

void CVizoCalendar::SetFirstDayOfWeek(int nDay)
{
    m_nFirstDayOfWeek = nDay > 6 ? -1 : nDay;
    Layout();
    if (GetSafeHwnd())
        Invalidate();
}

int CVizoCalendar::GetFirstDayOfWeek() const
{
    if (m_nFirstDayOfWeek >= 0)
        return m_nFirstDayOfWeek;
    // The locale counts from Monday = 0.
    const CString s = LocaleText(LOCALE_IFIRSTDAYOFWEEK);
    const int n = s.IsEmpty() ? 6 : std::clamp(static_cast<int>(s[0] - L'0'), 0, 6);
    return (n + 1) % 7;
}

void CVizoCalendar::SetMinDate(const COleDateTime& date)
{
    m_dateMin = date.m_dt == 0.0 ? COleDateTime(100, 1, 1, 0, 0, 0) : date;
}

void CVizoCalendar::SetMaxDate(const COleDateTime& date)
{
    m_dateMax = date.m_dt == 0.0 ? COleDateTime(9998, 12, 31, 23, 59, 59) : date;
}

void CVizoCalendar::SetSelectionMode(BOOL bMulti, int, BOOL)
{
    m_bMulti = bMulti;
}

void CVizoCalendar::SetVisualManagerStyle(BOOL bSet)
{
    m_bVisualManagerStyle = bSet;
    if (GetSafeHwnd())
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

COleDateTime CVizoCalendar::FirstShownDay() const
{
    const COleDateTime first(m_nYear, m_nMonth, 1, 0, 0, 0);
    const int nDow = first.GetDayOfWeek() - 1; // 0 Sunday
    const int nOffset = (nDow - GetFirstDayOfWeek() + 7) % 7;
    return AddDays(first, -nOffset);
}

CRect CVizoCalendar::GetDayRect(const COleDateTime& date) const
{
    const int n = DaysBetween(FirstShownDay(), DayOf(date));
    if (date.GetStatus() != COleDateTime::valid || n < 0 || n >= kCols * kRows)
        return CRect();
    const int x = m_rectDays.left + (n % kCols) * m_cxCell, y = m_rectDays.top + (n / kCols) * m_cyCell;
    return CRect(x, y, x + m_cxCell, y + m_cyCell);
}

COleDateTime CVizoCalendar::DayFromPoint(CPoint pt) const
{
    COleDateTime none;
    none.SetStatus(COleDateTime::invalid);
    if (!m_rectDays.PtInRect(pt) || m_cxCell <= 0 || m_cyCell <= 0)
        return none;
    const int n = (pt.y - m_rectDays.top) / m_cyCell * kCols + (pt.x - m_rectDays.left) / m_cxCell;
    return AddDays(FirstShownDay(), n);
}

CWnd* CVizoCalendar::OwnerWnd() const
{
    return m_hOwner && ::IsWindow(m_hOwner) ? CWnd::FromHandlePermanent(m_hOwner) : nullptr;
}

CVizoDialog* CVizoCalendar::OwnerDialog() const
{
    const HWND hRoot = m_hOwner && ::IsWindow(m_hOwner) ? ::GetAncestor(m_hOwner, GA_ROOT) : nullptr;
    return hRoot ? DYNAMIC_DOWNCAST(CVizoDialog, CWnd::FromHandlePermanent(hRoot)) : nullptr;
}

void CVizoCalendar::Choose(const COleDateTime& date)
{
    if (!InRange(date) || m_bClosing)
        return;
    m_dateSel = m_dateSelLast = DayOf(date);
    if (m_bChild) {
        ShowMonth(m_dateSel.GetYear(), m_dateSel.GetMonth());
        NotifyParent(kNotifyDateChosen);
        return;
    }
    m_bClosing = TRUE;
    if (auto* pOwner = DYNAMIC_DOWNCAST(CVizoDateTimeCtrl, OwnerWnd())) {
        if (pOwner->GetCalendar() == this) {
            pOwner->CloseCalendar(m_dateSel);
            return;
        }
    }
    SendMessage(WM_CLOSE);
}

void CVizoCalendar::Dismiss()
{
    if (m_bClosing)
        return;
    if (m_bChild) {
        NotifyParent(kNotifyCancel);
        return;
    }
    m_bClosing = TRUE;
    if (auto* pOwner = DYNAMIC_DOWNCAST(CVizoDateTimeCtrl, OwnerWnd())) {
        if (pOwner->GetCalendar() == this) {
            pOwner->CloseCalendar(COleDateTime());
            return;
        }
    }
    SendMessage(WM_CLOSE);
}

void CVizoCalendar::MoveSelection(int nDays)
{
    const COleDateTime date = AddDays(m_dateSel, nDays);
    if (!InRange(date))
        return;
    m_dateSel = m_dateSelLast = date;
    ShowMonth(date.GetYear(), date.GetMonth());
    Invalidate();
}

void CVizoCalendar::OnDraw(CDC* pDC)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    VIZO_CALENDAR_COLORS colors;
    if (pVM) {
        if (m_bVisualManagerStyle)
            pVM->GetCalendarColors(this, colors);
        else
            pVM->CVizoVisualManager::GetCalendarColors(this, colors);
    }
    const auto pick = [](COLORREF clr, COLORREF clrDefault) { return clr == static_cast<COLORREF>(-1) ? clrDefault : clr; };
    const COLORREF clrCaption = pick(colors.clr[0], gd.m_clrBtnFace);
    const COLORREF clrCaptionText = pick(colors.clr[1], gd.m_clrBtnText);
    const COLORREF clrSel = pick(colors.clr[2], gd.m_clrHilite);
    const COLORREF clrSelText = colors.clr[2] == static_cast<COLORREF>(-1) ? gd.m_clrTextHilite
                                                                          : pick(colors.clr[3], gd.m_clrWindowText);
    const COLORREF clrToday = pick(colors.clr[4], RGB(187, 85, 3));

    CRect rectClient;
    GetClientRect(rectClient);
    pDC->FillSolidRect(rectClient, gd.m_clrWindow);
    pDC->SetBkMode(TRANSPARENT);
    CFont* pOldFont = pDC->SelectObject(&gd.m_fontRegular);

    // caption: arrows and the month
    pDC->FillSolidRect(m_rectCaption, clrCaption);
    pDC->SetTextColor(clrCaptionText);
    CString strCaption;
    strCaption.Format(L"%ls %d", LocaleText(LOCALE_SMONTHNAME1 + static_cast<LCTYPE>(m_nMonth - 1)).GetString(), m_nYear);
    CRect r = m_rectCaption;
    pDC->DrawText(strCaption, r, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
    r = m_rectPrev;
    CString strPrev(L"<"), strNext(L">");
    pDC->DrawText(strPrev, r, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    r = m_rectNext;
    pDC->DrawText(strNext, r, DT_SINGLELINE | DT_VCENTER | DT_CENTER);

    // weekday letters, from the first day of the week
    const int nFirst = GetFirstDayOfWeek();
    pDC->SetTextColor(gd.m_clrWindowText);
    for (int c = 0; c < kCols; ++c) {
        const int nDow = (nFirst + c) % 7;                                    // 0 Sunday
        const LCTYPE type = LOCALE_SABBREVDAYNAME1 + static_cast<LCTYPE>((nDow + 6) % 7); // 1 Monday
        CString strDay = LocaleText(type).Left(std::max(1, m_nWeekDayLetters));
        CRect rectCell(m_rectDays.left + c * m_cxCell, m_rectCaption.bottom, m_rectDays.left + (c + 1) * m_cxCell,
                       m_rectDays.top);
        pDC->DrawText(strDay, rectCell, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
    }
    pDC->FillSolidRect(CRect(m_rectDays.left, m_rectDays.top - 1, m_rectDays.right, m_rectDays.top), gd.m_clrBtnShadow);

    // the six weeks
    std::vector<COleDateTime> sel;
    GetSelectedDays(sel, TRUE);
    const COleDateTime selFirst = sel.empty() ? COleDateTime() : sel.front();
    const COleDateTime selLast = sel.empty() ? COleDateTime() : sel.back();
    const COleDateTime today = DayOf(COleDateTime::GetCurrentTime());
    COleDateTime day = FirstShownDay();
    for (int i = 0; i < kCols * kRows; ++i, day = AddDays(day, 1)) {
        CRect rectCell = GetDayRect(day);
        const BOOL bSelected = !sel.empty() && !(day < selFirst) && !(day > selLast);
        if (bSelected)
            pDC->FillSolidRect(rectCell, clrSel);
        COLORREF clr = bSelected ? clrSelText : gd.m_clrWindowText;
        if (!bSelected && (day.GetMonth() != m_nMonth || !InRange(day)))
            clr = gd.m_clrGrayedText;
        pDC->SetTextColor(clr);
        CString strNum;
        strNum.Format(L"%d", day.GetDay());
        pDC->DrawText(strNum, rectCell, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
        if (day == today) {
            CBrush br(clrToday);
            pDC->FrameRect(rectCell, &br);
        }
    }

    // the "Today" button
    if (!m_rectToday.IsRectEmpty()) {
        pDC->SetTextColor(gd.m_clrWindowText);
        CString strToday;
        strToday.Format(L"Today: %d/%d/%d", today.GetMonth(), today.GetDay(), today.GetYear());
        wchar_t buffer[64] = {};
        SYSTEMTIME st{};
        today.GetAsSystemTime(st);
        if (GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, buffer, 64) > 0)
            strToday = CString(L"Today: ") + buffer;
        CRect rectText = m_rectToday;
        pDC->DrawText(strToday, rectText, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
    }
    pDC->SelectObject(pOldFont);
}

LRESULT CVizoCalendar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const CPoint pt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    switch (message) {
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_FLOATSTATUS:
        // The dialog keeps its active caption while its drop-down has the focus.
        return (wParam & FS_SYNCACTIVE) ? TRUE : FALSE;
    case WM_ERASEBKGND:
        return TRUE;
    case WM_PAINT:
        VIZOPaintBuffered(this, [this](CDC* pDC) { OnDraw(pDC); });
        return 0;
    case WM_SIZE:
        Layout();
        break;
    case WM_SETFOCUS:
        // Clicks anywhere now come here, so one outside closes the popup.
        if (!m_bChild)
            SetCapture();
        break;
    case WM_GETDLGCODE:
        return DLGC_WANTALLKEYS;
    case WM_LBUTTONDOWN: {
        CRect rectClient;
        GetClientRect(rectClient);
        if (!rectClient.PtInRect(pt)) {
            Dismiss();
            return 0;
        }
        if (m_rectPrev.PtInRect(pt)) {
            ShowMonth(m_nYear, m_nMonth - 1);
            return 0;
        }
        if (m_rectNext.PtInRect(pt)) {
            ShowMonth(m_nYear, m_nMonth + 1);
            return 0;
        }
        if (m_rectToday.PtInRect(pt)) {
            Choose(COleDateTime::GetCurrentTime());
            return 0;
        }
        const COleDateTime day = DayFromPoint(pt);
        if (day.GetStatus() == COleDateTime::valid)
            Choose(day);
        return 0;
    }
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
        CRect rectClient;
        GetClientRect(rectClient);
        if (!rectClient.PtInRect(pt))
            Dismiss();
        return 0;
    }
    case WM_MOUSEWHEEL:
        ShowMonth(m_nYear, m_nMonth + (static_cast<short>(HIWORD(wParam)) > 0 ? -1 : 1));
        return 0;
    case WM_KEYDOWN:
        switch (wParam) {
        case VK_ESCAPE: Dismiss(); return 0;
        case VK_RETURN: Choose(m_dateSel); return 0;
        case VK_LEFT: MoveSelection(-1); return 0;
        case VK_RIGHT: MoveSelection(1); return 0;
        case VK_UP: MoveSelection(-7); return 0;
        case VK_DOWN: MoveSelection(7); return 0;
        case VK_PRIOR: ShowMonth(m_nYear, m_nMonth - 1); return 0;
        case VK_NEXT: ShowMonth(m_nYear, m_nMonth + 1); return 0;
        default: return 0;
        }
    case WM_SHOWWINDOW:
        // A dialog that holds the date-time control routes keys, the wheel
        // and outside clicks to its open calendar.
        if (wParam)
            if (CVizoDialog* pDlg = OwnerDialog())
                pDlg->SetActiveMenu(this);
        break;
    case WM_CLOSE:
        // Closed from outside (the dialog's routing): the owner hears of it.
        if (!m_bClosing && !m_bChild) {
            Dismiss();
            return 0;
        }
        break;
    case WM_DESTROY:
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        if (CVizoDialog* pDlg = OwnerDialog(); pDlg && CVizoDlgImpl::GetDialogPopupMenu() == this)
            pDlg->SetActiveMenu(nullptr);
        break;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

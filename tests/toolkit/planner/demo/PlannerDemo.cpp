// A planner beside a linked month calendar on a real display, to look at by
// hand or drive with xdotool (planner-demo.sh):
//   planner_demo [--display :N] [--copy] [--resources] [--pdf FILE]
// Buttons above the planner switch its view and move by a period; keys
// work wherever the focus is, unless the subject editor has it:
//   F1 today, F3 / F4 previous / next period, F5 day, F6 work week,
//   F7 week, F8 month, F9 week days, F12 the next person (--resources),
//   F2 edit the selected appointment's
//   subject in place (the first shown one when none is selected), F11
//   print where the shown appointments, slots and band are (for sessions);
//   in the planner Ctrl+C, Ctrl+X, Ctrl+V and Delete as a host's edit
//   commands would.
// A day picked on the calendar shows in the planner. On stdout: "rect NAME
// l t r b" (screen) for each part, "ready", then "state ..." whenever the
// planner changes and "note NAME wParam" for each message it sends.
// With --copy the day's appointments are selected and copied, so other X
// clients can read their texts and the block. With --resources the planner
// keeps three people's appointments (the Resources and Timeline views show
// them side by side, the others one person's: Ana, then F12 for the next).
// The Print button prints the current view to FILE
// (planner-demo.pdf; later prints FILE-2, ...) on the PDF printer
// ("printed FILE" or "print-failed FILE");
// F11 prints "rect" lines for the current view's days and shown
// appointments and its scroll bars.
#include "LumbrResources_toolkit.h"
#include "VizoAppointment.h"
#include "VizoAppointmentBaseResourceInfo.h"
#include "VizoAppointmentMultiStorage.h"
#include "VizoAppointmentStorage.h"
#include "VizoAppointmentEdit.h"
#include "VizoButton.h"
#include "VizoCalendar.h"
#include "VizoPlannerManagerCtrl.h"
#include "VizoPlannerPrint.h"
#include "VizoPlannerView.h"
#include "VizoPlannerViewDay.h"
#include "VizoAppointmentDrawStructEx.h"
#include "VizoRecurrence.h"
#include "VizoRecurrenceRuleWeekly.h"
#include "VizoRegisteredMessages.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManagerXP.h"
#include "GdiPrint.h"
#include "PrintInfo.h"
#include "Static.h"
#include "WindowSystem.h"
#include "X11Backend.h"
#include "../../../support/X11Demo.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

enum : UINT {
    kCalendarID = 100,
    kPlannerID = 101,
    kStatusID = 102,
    kFirstTypeButton = 200, // + VIZO_PLANNER_TYPE
    kPrevButton = 220,
    kTodayButton = 221,
    kNextButton = 222,
    kPrintButton = 223,
    kStateTimer = 1,
};

struct XViewButton {
    int nType;
    const wchar_t* lpszText;
    const char* lpszName;
};
const XViewButton kViewButtons[] = {
    {VIZO_PLANNER_TYPE_DAY, L"Day", "day"},
    {VIZO_PLANNER_TYPE_WORK_WEEK, L"Work week", "workweek"},
    {VIZO_PLANNER_TYPE_WEEK_DAYS, L"Week days", "weekdays"},
    {VIZO_PLANNER_TYPE_WEEK, L"Week", "week"},
    {VIZO_PLANNER_TYPE_MONTH, L"Month", "month"},
    {VIZO_PLANNER_TYPE_MULTI, L"Resources", "multi"},
    {VIZO_PLANNER_TYPE_SCHEDULE, L"Timeline", "schedule"},
};

std::string Narrow(const CString& str)
{
    std::string s;
    for (int i = 0; i < str.GetLength(); i++)
        s += str[i] < 128 ? static_cast<char>(str[i]) : '?';
    return s;
}

std::string DateText(const COleDateTime& dt)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d", dt.GetYear(), dt.GetMonth(), dt.GetDay(), dt.GetHour(),
                  dt.GetMinute());
    return buf;
}

void PrintRect(const char* lpszName, CWnd& wnd)
{
    CRect r;
    wnd.GetWindowRect(r);
    std::printf("rect %s %ld %ld %ld %ld\n", lpszName, static_cast<long>(r.left), static_cast<long>(r.top),
                static_cast<long>(r.right), static_cast<long>(r.bottom));
}

COleDateTime Day(const COleDateTime& dt, int nDays) { return dt + COleDateTimeSpan(static_cast<double>(nDays)); }
COleDateTime At(const COleDateTime& day, int h, int m) { return day + COleDateTimeSpan(0, h, m, 0); }

// A week of appointments around today: overlaps, an all-day event, a
// weekday series, and a trip across midnights.
void AddDemoAppointments(CVizoPlannerManagerCtrl& planner)
{
    const COleDateTime today = planner.GetDate();
    struct XEntry {
        int nDay, h1, m1, h2, m2;
        const wchar_t* lpszSubject;
        COLORREF clrBackground;
    } entries[] = {
        {0, 10, 0, 11, 0, L"Team meeting", RGB(200, 220, 255)},
        {0, 12, 30, 13, 15, L"Lunch with Ana", RGB(210, 240, 200)},
        {0, 14, 0, 15, 30, L"Design review", 0xFF000000u},
        {0, 14, 30, 16, 0, L"Call with the printer", RGB(255, 225, 190)},
        {1, 9, 0, 12, 0, L"Workshop", 0xFF000000u},
        {2, 16, 0, 17, 0, L"Dentist", RGB(255, 210, 210)},
    };
    for (const XEntry& e : entries) {
        const COleDateTime day = Day(today, e.nDay);
        auto* pApp = new CVizoAppointment(At(day, e.h1, e.m1), At(day, e.h2, e.m2), e.lpszSubject, e.clrBackground);
        if (!planner.AddAppointment(pApp, FALSE, FALSE))
            delete pApp;
    }
    auto* pAllDay = new CVizoAppointment(Day(today, 3), Day(today, 4), L"Conference");
    pAllDay->SetAllDay(TRUE);
    if (!planner.AddAppointment(pAllDay, FALSE, FALSE))
        delete pAllDay;
    // Three days from 22:00 to midnight two days on.
    auto* pTrip = new CVizoAppointment(At(Day(today, 8), 22, 0), Day(today, 11), L"Trip");
    if (!planner.AddAppointment(pTrip, FALSE, FALSE))
        delete pTrip;

    // A stand-up every weekday, begun four weeks ago.
    CVizoRecurrenceRuleWeekly rule;
    rule.SetDateStart(Day(today, -28));
    rule.SetTimeInterval(COleDateTimeSpan(0, 8, 30, 0), COleDateTimeSpan(0, 8, 45, 0));
    rule.SetDays(VIZO_RECURRENCE_RULE_WEEKLY_MONDAY | VIZO_RECURRENCE_RULE_WEEKLY_TUESDAY |
                 VIZO_RECURRENCE_RULE_WEEKLY_WEDNESDAY | VIZO_RECURRENCE_RULE_WEEKLY_THURSDAY |
                 VIZO_RECURRENCE_RULE_WEEKLY_FRIDAY);
    auto* pMaster = new CVizoAppointment(rule.GetDateStart(), rule.GetDateStart(), L"Stand-up");
    auto* pRecurrence = new CVizoRecurrence;
    pRecurrence->SetRule(&rule);
    if (!pMaster->SetRecurrence(pRecurrence))
        delete pRecurrence;
    if (!planner.AddAppointment(pMaster, FALSE, FALSE))
        delete pMaster;
    planner.QueryAppointments();
    if (planner.GetSafeHwnd() != nullptr)
        planner.AdjustLayout(TRUE); // added without redrawing: lay the view out once for all
}

// ---- resources, printing and geometry for the view sessions

class CDemoPerson : public CVizoAppointmentBaseResourceInfo {
public:
    CDemoPerson(const wchar_t* lpszName, int nFirstHour, int nLastHour)
        : m_strName(lpszName), m_nFirst(nFirstHour), m_nLast(nLastHour)
    {
    }
    CString GetDescription() const override { return m_strName; }
    COleDateTime GetWorkStart() const override { return COleDateTime(1899, 12, 30, m_nFirst, 0, 0); }
    COleDateTime GetWorkEnd() const override { return COleDateTime(1899, 12, 30, m_nLast, 0, 0); }

private:
    CString m_strName;
    int m_nFirst, m_nLast;
};

// Three people, before the appointments go in; each appointment then goes to
// the person its index picks.
void UseDemoResources(CVizoPlannerManagerCtrl& planner)
{
    planner.SetStorage(RUNTIME_CLASS(CVizoAppointmentMultiStorage));
    auto* pStorage = static_cast<CVizoAppointmentMultiStorage*>(planner.GetStorage());
    const std::pair<const wchar_t*, int> people[] = {{L"Ana", 8}, {L"Ben", 9}, {L"Carla", 10}};
    UINT nID = 1;
    for (const auto& [lpszName, nHour] : people)
        pStorage->AddResource(nID++, new CVizoAppointmentStorage, new CDemoPerson(lpszName, nHour, nHour + 8), TRUE);
    pStorage->SetCurrentResourceID(1);
}

void SpreadOverResources(CVizoPlannerManagerCtrl& planner)
{
    auto* pStorage = dynamic_cast<CVizoAppointmentMultiStorage*>(planner.GetStorage());
    if (pStorage == nullptr)
        return;
    // Every resource's appointments: the views that show several ask for all.
    pStorage->SetCurrentResourceID(0);
    CArray<CVizoAppointment*> all;
    pStorage->QueryAll(all);
    for (INT_PTR i = 0; i < all.GetSize(); i++) {
        CVizoAppointment* pApp = all[i];
        const COleDateTime dtOld = pApp->GetStart();
        pApp->SetResourceID(static_cast<UINT>(i % 3 + 1));
        pStorage->Update(pApp, dtOld, TRUE);
    }
    planner.QueryAppointments();
    if (planner.GetSafeHwnd() != nullptr)
        planner.AdjustLayout(TRUE);
}

// The current view as one page on the PDF printer, as the host view's print
// loop runs it.
bool PrintPlannerToPdf(CVizoPlannerManagerCtrl& planner, const std::string& path)
{
    const HDC hdc = PlatformCreatePrinterDC(PLATFORM_PDF_PRINTER, nullptr);
    if (hdc == nullptr)
        return false;
    const std::wstring wpath(path.begin(), path.end());
    DOCINFOW di{sizeof di, L"Planner", wpath.c_str(), nullptr, 0};
    CDC dc;
    dc.Attach(hdc);
    dc.m_bPrinting = TRUE;
    bool bOk = PlatformStartPrinterDoc(hdc, &di) > 0;
    if (bOk) {
        CPrintInfo info;
        info.m_rectDraw.SetRect(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
        info.m_nCurPage = 1;
        planner.CreatePrinter(&info, nullptr);
        planner.OnBeginPrinting(&dc, &info);
        bOk = ::StartPage(hdc) > 0;
        if (bOk) {
            planner.OnPrint(&dc, &info);
            bOk = ::EndPage(hdc) > 0;
        }
        planner.OnEndPrinting(&dc, &info);
        bOk = ::EndDoc(hdc) > 0 && bOk;
    }
    dc.Detach();
    ::DeleteDC(hdc);
    return bOk;
}

void PrintScreenRect(const std::string& name, CWnd& wnd, CRect r)
{
    wnd.ClientToScreen(r);
    std::printf("rect %s %ld %ld %ld %ld\n", name.c_str(), static_cast<long>(r.left), static_cast<long>(r.top),
                static_cast<long>(r.right), static_cast<long>(r.bottom));
}

// Where a session can point in the current view: each day's cell, each
// shown appointment's first visible piece (by subject, blanks as '-') and
// the control's scroll bars.
void PrintViewGeometry(CVizoPlannerManagerCtrl& planner)
{
    CVizoPlannerView* pView = planner.GetCurrentView();
    if (pView == nullptr)
        return;
    for (size_t i = 0; i < pView->m_ViewRects.size(); i++)
        PrintScreenRect("viewday-" + std::to_string(i), planner, pView->m_ViewRects[i]);
    for (INT_PTR i = 0; i < planner.GetQueryedAppointmentsCount(); i++) {
        CVizoAppointment* pApp = planner.GetQueryedAppointments()[i];
        CRect r = pApp->m_bVisibleDraw ? pApp->m_rectDraw : CRect();
        auto& map = pApp->GetDSDraw();
        for (int n = 0; r.IsRectEmpty() && n < map.GetCount(); n++)
            if (map.GetInterval(n).m_pDS->IsVisible())
                r = map.GetInterval(n).m_pDS->GetRect();
        if (r.IsRectEmpty())
            continue;
        std::string name;
        const CString& strText = pApp->GetDescription();
        for (int c = 0; c < strText.GetLength(); c++)
            name += strText[c] == L' ' ? '-' : (strText[c] < 128 ? static_cast<char>(strText[c]) : '?');
        PrintScreenRect("app-" + name, planner, r);
    }
    for (auto [nBar, lpszName] : {std::pair{SB_HORZ, "hscroll"}, std::pair{SB_VERT, "vscroll"}}) {
        CWnd* pBar = planner.GetScrollBarCtrl(nBar);
        if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr || !pBar->IsWindowVisible())
            continue;
        CRect r;
        pBar->GetWindowRect(r);
        std::printf("rect %s %ld %ld %ld %ld\n", lpszName, static_cast<long>(r.left), static_cast<long>(r.top),
                    static_cast<long>(r.right), static_cast<long>(r.bottom));
    }
    std::printf("geometry done\n");
}

class CDemoFrame : public CWnd {
public:
    BOOL CreateDemo(bool bResources = false)
    {
        if (!CreateEx(0, AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW), reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)),
                      L"Planner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 900, 540, nullptr, nullptr))
            return FALSE;
        const CSize sizeCalendar = CVizoCalendar::CalcSize();
        m_wndCalendar.Create(WS_CHILD | WS_VISIBLE, CRect(CPoint(10, 40), sizeCalendar), this, kCalendarID);
        // Several days picked on the calendar show together in the planner,
        // and the planner's shown days come back selected on it.
        m_wndCalendar.SetMultipleSelection(TRUE);
        int x = 240;
        for (const XViewButton& b : kViewButtons) {
            const int cx = 14 + 8 * static_cast<int>(std::wcslen(b.lpszText));
            auto& btn = m_arButtons.emplace_back(std::make_unique<CVizoButton>());
            btn->Create(b.lpszText, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(x, 8, x + cx, 32), this,
                        kFirstTypeButton + static_cast<UINT>(b.nType));
            x += cx + 4;
        }
        x += 12;
        for (auto [nID, lpszText] : {std::pair{kPrevButton, L"<"}, std::pair{kTodayButton, L"Today"},
                                     std::pair{kNextButton, L">"}}) {
            const int cx = lpszText[1] ? 56 : 28;
            auto& btn = m_arButtons.emplace_back(std::make_unique<CVizoButton>());
            btn->Create(lpszText, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(x, 8, x + cx, 32), this, nID);
            x += cx + 4;
        }
        m_planner.m_clrBackground = RGB(255, 250, 235);
        if (bResources)
            UseDemoResources(m_planner);
        m_planner.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(240, 40, 880, 450), this, kPlannerID);
        m_wndStatus.Create(L"", WS_CHILD | WS_VISIBLE | SS_LEFT, CRect(240, 456, 880, 492), this, kStatusID);
        AddDemoAppointments(m_planner);
        if (bResources) {
            SpreadOverResources(m_planner);
            ShowPeopleForView();
        }
        CreatePrintButton();
        m_planner.SetCalendar(&m_wndCalendar);
        m_planner.UpdateCalendarsState();
        SetTimer(kStateTimer, 200, nullptr);
        return TRUE;
    }

    CVizoPlannerManagerCtrl& Planner() { return m_planner; }

    void PrintRects()
    {
        PrintRect("calendar", m_wndCalendar);
        PrintRect("planner", m_planner);
        for (size_t i = 0; i < std::size(kViewButtons); i++)
            PrintRect((std::string("button-") + kViewButtons[i].lpszName).c_str(), *m_arButtons[i]);
        const char* nav[] = {"button-prev", "button-today", "button-next"};
        for (size_t i = 0; i < 3; i++)
            PrintRect(nav[i], *m_arButtons[std::size(kViewButtons) + i]);
        if (m_pPrintButton != nullptr)
            PrintRect("button-print", *m_pPrintButton);
        // Calendar cells a session may click: today and the days after it.
        for (int nDays : {0, 1, 7, 14}) {
            CRect r = m_wndCalendar.GetDayRect(Day(m_planner.GetDate(), nDays));
            if (r.IsRectEmpty())
                continue;
            m_wndCalendar.ClientToScreen(r);
            std::printf("rect day+%d %ld %ld %ld %ld\n", nDays, static_cast<long>(r.left), static_cast<long>(r.top),
                        static_cast<long>(r.right), static_cast<long>(r.bottom));
        }
    }

    // The demo's keys, before any window sees them; the subject editor
    // keeps all its keys.
    BOOL PreTranslateDemoKey(const MSG& msg)
    {
        if (msg.message != WM_KEYDOWN || ::GetFocus() == ::GetDlgItem(m_planner.GetSafeHwnd(), CVizoAppointmentEdit::kEditID))
            return FALSE;
        switch (msg.wParam) {
        case VK_F1:
            m_planner.SetDate(COleDateTime::GetCurrentTime());
            return TRUE;
        case VK_F2:
            EditSelected();
            return TRUE;
        case VK_F12:
            NextPerson();
            return TRUE;
        case VK_F11:
            PrintSessionRects();
            PrintViewGeometry(m_planner);
            return TRUE;
        case VK_F3:
        case VK_F4:
            Step(msg.wParam == VK_F4);
            return TRUE;
        case VK_F5:
        case VK_F6:
        case VK_F7:
        case VK_F8:
        case VK_F9: {
            const int types[] = {VIZO_PLANNER_TYPE_DAY, VIZO_PLANNER_TYPE_WORK_WEEK, VIZO_PLANNER_TYPE_WEEK,
                                 VIZO_PLANNER_TYPE_MONTH, VIZO_PLANNER_TYPE_WEEK_DAYS};
            m_planner.SetType(types[msg.wParam - VK_F5]);
            return TRUE;
        }
        default:
            return FALSE;
        }
    }

    // What a host's edit accelerators do: Ctrl+C, Ctrl+X, Ctrl+V (at the
    // selected slot) and Delete; the subject editor keeps its own keys.
    BOOL PreTranslateEditKey(const MSG& msg)
    {
        if (msg.message != WM_KEYDOWN || ::GetFocus() != m_planner.GetSafeHwnd())
            return FALSE;
        const bool bCtrl = (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
        if (bCtrl && msg.wParam == 'C')
            std::printf("copy %d\n", m_planner.Copy());
        else if (bCtrl && msg.wParam == 'X')
            std::printf("cut %d\n", m_planner.Cut());
        else if (bCtrl && msg.wParam == 'V')
            std::printf("paste %d\n", m_planner.Paste(m_planner.GetSelectionStart()));
        else if (!bCtrl && msg.wParam == VK_DELETE)
            m_planner.RemoveSelectedAppointments();
        else
            return FALSE;
        return TRUE;
    }

    void PrintState()
    {
        CVizoAppointment* pSelected = m_planner.GetFirstSelected();
        const BOOL bEditing = pSelected && pSelected->GetInPlaceEdit();
        std::string s = "state type=" + std::to_string(m_planner.GetType()) + " shown=" +
                        DateText(m_planner.GetDateStart()) + ".." + DateText(m_planner.GetDateEnd()) +
                        " sel=" + DateText(m_planner.GetSelectionStart()) + ".." +
                        DateText(m_planner.GetSelectionEnd()) +
                        " apps=" + std::to_string(m_planner.GetQueryedAppointmentsCount()) +
                        " selected=" + std::to_string(m_planner.GetSelectedAppointmentsCount()) +
                        " editing=" + std::to_string(bEditing) +
                        " subject=" + (pSelected ? Narrow(pSelected->GetDescription()) : std::string("-"));
        PrintDemoStateIfChanged(m_strLastState, s + "\n");
        const CString strStatus = CString(s.substr(6).c_str());
        CString strOld;
        m_wndStatus.GetWindowText(strOld);
        if (strOld != strStatus)
            m_wndStatus.SetWindowText(strStatus);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND && lParam != 0) {
            const UINT nID = LOWORD(wParam);
            if (nID >= kFirstTypeButton && nID < kFirstTypeButton + static_cast<UINT>(CVizoPlannerManagerCtrl::kViewCount))
                m_planner.SetType(static_cast<int>(nID - kFirstTypeButton));
            else if (nID == kPrevButton || nID == kNextButton)
                Step(nID == kNextButton);
            else if (nID == kTodayButton)
                m_planner.SetDate(COleDateTime::GetCurrentTime());
            else if (nID == kPrintButton)
                PrintCurrentView();
            m_planner.SetFocus();
            return 0;
        }
        if (message == WM_TIMER && wParam == kStateTimer) {
            PrintState();
            return 0;
        }
        if (message == VIZOMSG_VIZO_PLANNER_TYPE_CHANGED)
            ShowPeopleForView();
        if (message == VIZOMSG_DOVO_CALENDAR_ON_SELCHANGED) {
            FollowCalendar();
            return 0;
        }
        if (message >= 0xC000 && NotifyName(message) != nullptr)
            std::printf("note %s %lu\n", NotifyName(message), static_cast<unsigned long>(wParam));
        return CWnd::WindowProc(message, wParam, lParam);
    }
    void PostNcDestroy() override { ::PostQuitMessage(0); }

private:
    static const char* NotifyName(UINT message)
    {
        const std::pair<const UINT*, const char*> names[] = {
            {&VIZOMSG_VIZO_PLANNER_ADD_APPOINTMENT, "ADD_APPOINTMENT"},
            {&VIZOMSG_VIZO_PLANNER_BEFORE_UPDATE_APPOINTMENT, "BEFORE_UPDATE_APPOINTMENT"},
            {&VIZOMSG_VIZO_PLANNER_UPDATE_APPOINTMENT, "UPDATE_APPOINTMENT"},
            {&VIZOMSG_VIZO_PLANNER_REMOVE_APPOINTMENT, "REMOVE_APPOINTMENT"},
            {&VIZOMSG_VIZO_PLANNER_SELECT_APPOINTMENT, "SELECT_APPOINTMENT"},
            {&VIZOMSG_VIZO_PLANNER_TYPE_CHANGED, "TYPE_CHANGED"},
            {&VIZOMSG_VIZO_PLANNER_DATE_CHANGED, "DATE_CHANGED"},
            {&VIZOMSG_VIZO_PLANNER_BEGIN_CHANGE_OPERATION, "BEGIN_CHANGE_OPERATION"},
            {&VIZOMSG_VIZO_PLANNER_END_CHANGE_OPERATION, "END_CHANGE_OPERATION"},
            {&VIZOMSG_VIZO_PLANNER_DRAG_APPOINTMENTS, "DRAG_APPOINTMENTS"},
            {&VIZOMSG_VIZO_PLANNER_DROP_APPOINTMENTS, "DROP_APPOINTMENTS"},
        };
        for (const auto& [pMessage, lpszName] : names)
            if (*pMessage == message)
                return lpszName;
        return nullptr;
    }

    // One period of the current view back or on.
    void Step(bool bForward)
    {
        const CVizoPlannerView* pView = m_planner.GetCurrentView();
        if (pView == nullptr)
            return;
        const int nDays = std::max(1, pView->GetShownDays());
        m_planner.SetDate(Day(m_planner.GetDate(), bForward ? nDays : -nDays));
    }

    // The Resources and Timeline views show everyone side by side; the
    // others show one person's day (F12 picks the next person).
    void ShowPeopleForView()
    {
        auto* pStorage = dynamic_cast<CVizoAppointmentMultiStorage*>(m_planner.GetStorage());
        if (pStorage == nullptr || m_planner.GetCurrentView() == nullptr)
            return;
        const int nType = m_planner.GetType();
        const UINT nWanted =
            nType == VIZO_PLANNER_TYPE_MULTI || nType == VIZO_PLANNER_TYPE_SCHEDULE ? 0 : m_nPerson;
        if (pStorage->GetCurrentResourceID() == nWanted)
            return;
        pStorage->SetCurrentResourceID(nWanted);
        m_planner.QueryAppointments();
        m_planner.AdjustLayout(TRUE);
        m_planner.UpdateCalendarsState();
    }
    void NextPerson()
    {
        auto* pStorage = dynamic_cast<CVizoAppointmentMultiStorage*>(m_planner.GetStorage());
        if (pStorage == nullptr)
            return;
        m_nPerson = m_nPerson % static_cast<UINT>(pStorage->GetResourceCount()) + 1;
        if (const CVizoAppointmentBaseResourceInfo* pInfo = pStorage->GetResourceDescription(m_nPerson))
            std::printf("person %u %ls\n", m_nPerson, static_cast<const wchar_t*>(pInfo->GetDescription()));
        ShowPeopleForView();
    }
    UINT m_nPerson = 1;

    void FollowCalendar()
    {
        std::vector<COleDateTime> dates;
        m_wndCalendar.GetSelectedDates(dates, TRUE);
        if (dates.size() == 1)
            m_planner.SetDate(dates.front());
        else if (dates.size() > 1)
            m_planner.SetDateInterval(dates.front(), dates.back());
    }

    void EditSelected()
    {
        CVizoAppointment* pApp = m_planner.GetFirstSelected();
        if (pApp == nullptr && m_planner.GetQueryedAppointmentsCount() > 0) {
            pApp = m_planner.GetQueryedAppointments()[0];
            m_planner.SelectAppointment(pApp, TRUE, TRUE);
        }
        if (pApp == nullptr)
            return;
        // Until the views lay appointments out there is no edit rectangle:
        // a line at the top of the planner then.
        if (pApp->m_rectEdit.IsRectEmpty()) {
            CRect rect;
            m_planner.GetClientRect(rect);
            const CVizoPlannerView* pView = m_planner.GetCurrentView();
            const int nRow = pView && pView->m_nRowHeight > 0 ? pView->m_nRowHeight : 22;
            pApp->m_rectEdit = CRect(rect.left + 60, rect.top + 30, rect.right - 30, rect.top + 30 + nRow);
        }
        pApp->BeginEdit(&m_planner);
    }

    // For a session driving the mouse, beside the view's geometry: "rect
    // slot:DD-HH:MM" for the day family's slots of each shown day at whole
    // hours 8-17, "rect band:DD" for its all-day band, the calendar's days,
    // all on the screen; then "rects-done".
    void PrintSessionRects()
    {
        if (auto* pDay = dynamic_cast<CVizoPlannerViewDay*>(m_planner.GetCurrentView())) {
            for (COleDateTime d = pDay->GetDateStart(); d <= pDay->GetDateEnd(); d = Day(d, 1)) {
                char day[8];
                std::snprintf(day, sizeof day, "%02d", d.GetDay());
                for (int h = 8; h <= 17; h++) {
                    const CRect r = pDay->GetDayRect(At(d, h, 0));
                    char name[32];
                    std::snprintf(name, sizeof name, "slot:%s-%02d:00", day, h);
                    if (!r.IsRectEmpty() && pDay->m_rectApps.PtInRect(r.CenterPoint()))
                        PrintScreenRect(name, m_planner, r);
                }
                const CRect col = pDay->GetDayRect(d);
                if (!col.IsRectEmpty() && pDay->m_nHeaderAllDayHeight > 0)
                    PrintScreenRect(std::string("band:") + day, m_planner,
                                    CRect(col.left, pDay->m_rectApps.top - pDay->m_nHeaderAllDayHeight, col.right,
                                          pDay->m_rectApps.top));
            }
        }
        PrintRect("calendar", m_wndCalendar);
        for (int nDays = -3; nDays <= 21; nDays++) {
            CRect r = m_wndCalendar.GetDayRect(Day(m_planner.GetDate(), nDays));
            if (!r.IsRectEmpty())
                PrintScreenRect("cal:" + DateText(Day(m_planner.GetDate(), nDays)).substr(0, 10), m_wndCalendar, r);
        }
        std::printf("rects-done\n");
        std::fflush(stdout);
    }


public:
    std::string m_strPdfPath = "planner-demo.pdf";

private:
    void CreatePrintButton()
    {
        auto& btn = m_arButtons.emplace_back(std::make_unique<CVizoButton>());
        btn->Create(L"Print", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 420, 90, 444), this, kPrintButton);
        m_pPrintButton = btn.get();
    }
    // The first print goes to the file named, each later one beside it
    // with "-2", "-3", ... before the extension.
    void PrintCurrentView()
    {
        std::string path = m_strPdfPath;
        if (++m_nPrints > 1) {
            const size_t dot = path.rfind('.');
            const std::string suffix = "-" + std::to_string(m_nPrints);
            path = dot == std::string::npos || path.find('/', dot) != std::string::npos
                       ? path + suffix
                       : path.substr(0, dot) + suffix + path.substr(dot);
        }
        std::printf("%s %s\n", PrintPlannerToPdf(m_planner, path) ? "printed" : "print-failed", path.c_str());
    }

    CVizoButton* m_pPrintButton = nullptr;
    int m_nPrints = 0;
    CVizoCalendar m_wndCalendar;
    CVizoPlannerManagerCtrl m_planner;
    CStatic m_wndStatus;
    std::vector<std::unique_ptr<CVizoButton>> m_arButtons;
    std::string m_strLastState;
};

} // namespace

int main(int argc, char** argv)
{
    if (!OpenDemoDisplay(argc, argv))
        return 1;
    PlatformRegisterStandardControls();
    LumbrResources_toolkit();
    VIZOToolkitStartUp();
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerXP));
    CDemoFrame frame;
    bool bResources = false;
    for (int i = 1; i < argc; i++) {
        bResources = bResources || std::strcmp(argv[i], "--resources") == 0;
        if (std::strcmp(argv[i], "--pdf") == 0 && i + 1 < argc)
            frame.m_strPdfPath = argv[++i];
    }
    if (!frame.CreateDemo(bResources))
        return 1;
    CVizoPlannerManagerCtrl& planner = frame.Planner();
    bool bCopy = false;
    for (int i = 1; i < argc; i++)
        bCopy = bCopy || std::strcmp(argv[i], "--copy") == 0;
    if (bCopy) {
        for (INT_PTR i = 0; i < planner.GetQueryedAppointmentsCount(); i++)
            planner.SelectAppointment(planner.GetQueryedAppointments()[i], TRUE, FALSE);
        std::printf("copied %d\n", planner.Copy());
    }
    frame.UpdateWindow();
    frame.PrintRects();
    std::printf("ready planner %p\n", static_cast<void*>(planner.GetSafeHwnd()));
    frame.PrintState();
    std::fflush(stdout);
    const HWND hFrame = frame.GetSafeHwnd();
    MSG m;
    while (::IsWindow(hFrame) && ::GetMessageW(&m, nullptr, 0, 0) > 0) {
        if (frame.PreTranslateDemoKey(m) || frame.PreTranslateEditKey(m) || CWnd::WalkPreTranslateTree(nullptr, &m))
            continue;
        ::TranslateMessage(&m);
        ::DispatchMessageW(&m);
        std::fflush(stdout);
    }
    return 0;
}

// A bar holding a month calendar: the bar of a calendar menu button's
// popup, or a bar standing on its own. A picked date goes to the calendar
// menu button that opened the popup (and on to every button and bar of its
// command), or, for a bar on its own, to every calendar button of its
// command and to its owner as the command.
#pragma once

#include "VizoCalendar.h"
#include "VizoColorSets.h"
#include "VizoPopupMenuBar.h"

#include "OleDateTime.h"

#include <vector>

class CVizoCalendarBar : public CVizoPopupMenuBar {
    DECLARE_DYNCREATE(CVizoCalendarBar)
public:
    CVizoCalendarBar();
    CVizoCalendarBar(const COleDateTime& date, UINT uiCommandID);
    // A copy of another bar's date, style, colours and look, for a command.
    CVizoCalendarBar(const CVizoCalendarBar& src, UINT uiCommandID);
    ~CVizoCalendarBar() override;

    // The style bits 2, 4, 8 and 16 under the mask; other bits are ignored.
    void SetStyle(DWORD dwStyle, DWORD dwMask = static_cast<DWORD>(-1));
    DWORD GetStyle() const { return m_dwCalendarStyle; }
    // Window and bar style bits together, as a toolbar takes them; in a
    // popup the bar is the popup's content, elsewhere a toolbar of its own.
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) override;

    CSize CalcSize(BOOL bVertical) override;
    void RecalcLayout() override;

    UINT GetCommandID() const { return m_uiCommandID; }
    CVizoCalendar& GetCalendar() { return m_wndCalendar; }
    // The date shown and selected (the bar's own until its window exists).
    void SetDate(const COleDateTime& date);
    const COleDateTime& GetDate() const { return m_date; }
    // A date was picked in the calendar.
    virtual void OnDateChosen(const COleDateTime& date);

    // Every calendar bar whose window exists.
    static const std::vector<CVizoCalendarBar*>& GetAllCalendarBars() { return s_bars; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    UINT m_uiCommandID = 0;
    COleDateTime m_date;
    DWORD m_dwCalendarStyle = 0;
    CVizoCalendar m_wndCalendar;

    static std::vector<CVizoCalendarBar*> s_bars;

    // Read by the themes: the bar look of its calendar and the bar's colours.
public:
    BOOL m_bBarLook = FALSE;
    VIZO_CALENDAR_COLORS m_colors;
    // The bar a calendar window is the child of, or null.
    static CVizoCalendarBar* FromCalendar(CVizoCalendar* pCalendar);
};

// A bar holding a month calendar: the bar of a calendar menu button's
// popup, or a bar standing on its own. A picked date goes to the calendar
// menu button that opened the popup (and on to every button and bar of its
// command), or, for a bar on its own, to every calendar button of its
// command and to its owner as the command.
#pragma once

#include "VizoCalendar.h"
#include "VizoPopupMenuBar.h"

#include "OleDateTime.h"

#include <vector>

class CVizoCalendarBar : public CVizoPopupMenuBar, public IVizoCalendarHost {
    DECLARE_SERIAL(CVizoCalendarBar)
public:
    // Notifies its owner of selection changes, in its own name.
    CVizoCalendarBar();
    // Shows date; no selection notifications.
    CVizoCalendarBar(const COleDateTime& date, UINT nCommandID);
    // The first selected date of another bar, for a command.
    CVizoCalendarBar(const CVizoCalendarBar& src, UINT nCommandID, BOOL bMultipleSelection);
    ~CVizoCalendarBar() override;

    // Bit 0x02 week numbers, 0x04 multiple selection; 0x01, 0x08 and 0x10
    // are kept only. Other bits are dropped.
    void SetCalendarStyle(DWORD dwStyle, DWORD dwMask = static_cast<DWORD>(-1));
    DWORD GetCalendarStyle() const { return m_dwCalendarStyle; }
    // In a popup menu the bar is the popup's content, elsewhere a toolbar.
    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID, BOOL bMultipleSelection);
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) override
    {
        return Create(pParentWnd, dwStyle, nID, (m_dwCalendarStyle & kStyleMultiple) != 0);
    }
    // A bar standing as a dialog control at rect; commands go to the dialog.
    virtual BOOL CreateControl(CWnd* pParentWnd, const CRect& rect, UINT nID, BOOL bMultipleSelection = FALSE,
                               DWORD dwStyle = WS_CHILD | WS_VISIBLE);

    CSize CalcSize(BOOL bVertical) override;
    CSize GetExtraSize() const override;
    CSize GetExtraSize(BOOL bVertical) const override;
    void RecalcLayout() override;
    void Serialize(CArchive& ar) override;

    UINT GetCommandID() const { return m_nCommandID; }
    BOOL IsNotifyOwner() const { return m_bNotifyOwner; }
    void SetBorder(BOOL bBorder) { m_bBorder = bBorder; }
    CVizoCalendar& GetCalendar() { return m_wndCalendar; }
    // The date shown and selected (the bar's own until its window exists).
    void SetDate(const COleDateTime& date);
    const COleDateTime& GetDate() const { return m_date; }
    // A day was picked in the calendar.
    BOOL OnDateSelected(const COleDateTime& date) override;
    void NotifySelectionChanged() override;
    void OnCalendarCancel() override;

    // Every calendar bar whose window exists.
    static const std::vector<CVizoCalendarBar*>& GetAllCalendarBars() { return s_bars; }

    static constexpr DWORD kStyleWeekNumbers = 0x02;
    static constexpr DWORD kStyleMultiple = 0x04;
    static constexpr DWORD kDefaultStyle = 0x1B;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void ShowCommandPrompt(UINT nID) override { ShowCommandMessageString(nID); }
    // The bar's command, whatever button is hovered.
    virtual void ShowCommandMessageString(UINT nID);
    void ApplyCalendarStyle();

    CVizoCalendar m_wndCalendar;
    UINT m_nCommandID = 0;
    BOOL m_bNotifyOwner = TRUE;
    DWORD m_dwCalendarStyle = kDefaultStyle;
    BOOL m_bBorder = FALSE;
    COleDateTime m_date;

    static std::vector<CVizoCalendarBar*> s_bars;

    // Read by the themes: set while the calendar sits in a bar; the colours
    // are the calendar's own m_Colors.
public:
    BOOL m_bBarLook = TRUE;
    // The bar a calendar window is the child of, or null.
    static CVizoCalendarBar* FromCalendar(CVizoCalendar* pCalendar);
};

// CVizoCalendar: the month grid the date-time control drops down. A popup
// with a month caption and arrows, weekday letters, six weeks of days and a
// "Today" button; a chosen day (or nothing, on Escape or a click outside)
// goes back to the owning date-time control through CloseCalendar.
#pragma once

#include "Afx.h"
#include "OleDateTime.h"
#include "Wnd.h"

#include <vector>

class CDC;
class CVizoDialog;

class CVizoCalendar : public CWnd {
    DECLARE_DYNAMIC(CVizoCalendar)
public:
    CVizoCalendar();
    ~CVizoCalendar() override;

    BOOL CreatePopup(DWORD dwStyle, const RECT& rectAnchor, CWnd* pOwner, UINT nID);
    // The child form: a control inside its parent (a calendar bar). A picked
    // day and Escape go to the parent as WM_COMMAND(id, code) with the
    // calendar's window; the object is not deleted with its window.
    BOOL CreateChild(DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID);
    static constexpr UINT kNotifyDateChosen = 1;
    static constexpr UINT kNotifyCancel = 2;
    BOOL IsChildForm() const { return m_bChild; }
    // The selected day (the range's first in multi-selection).
    const COleDateTime& GetSelectedDate() const { return m_dateSel; }
    void EnableTodayButton(BOOL bEnable);
    BOOL EnsureVisible(const COleDateTime& date, BOOL bRedraw);
    void GetSelectedDays(std::vector<COleDateTime>& days, BOOL bSorted = TRUE) const;
    void SelectRange(const COleDateTime& first, const COleDateTime& last, BOOL bNotify = FALSE, BOOL bRedraw = FALSE);
    void SetDate(const COleDateTime& date);
    void SetFirstDayOfWeek(int nDay);
    void SetMinDate(const COleDateTime& date);
    void SetMaxDate(const COleDateTime& date);
    void SetSelectionMode(BOOL bMulti, int nMaxCount = -1, BOOL bFlag = FALSE);
    void SetVisualManagerStyle(BOOL bSet);
    BOOL IsVisualManagerStyle() const { return m_bVisualManagerStyle; }

    // Geometry and state, for painting, hit tests and tests.
    int GetShownYear() const { return m_nYear; }
    int GetShownMonth() const { return m_nMonth; }
    int GetFirstDayOfWeek() const; // 0 Sunday ... 6
    // The client rectangle of a day shown in the grid; empty when not shown.
    CRect GetDayRect(const COleDateTime& date) const;
    CRect GetTodayButtonRect() const { return m_rectToday; }
    CRect GetPrevRect() const { return m_rectPrev; }
    CRect GetNextRect() const { return m_rectNext; }
    // The day under a client point, or an invalid date.
    COleDateTime DayFromPoint(CPoint pt) const;
    // The first day drawn (top-left cell).
    COleDateTime FirstShownDay() const;
    static CSize CalcSize();

    BOOL m_bKeepProcessLocale = FALSE;
    int m_nWeekDayLetters = 2;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

    void OnDraw(CDC* pDC);
    void Layout();
    void Choose(const COleDateTime& date);
    void Dismiss();
    void NotifyParent(UINT nCode);
    void ShowMonth(int nYear, int nMonth);
    BOOL InRange(const COleDateTime& date) const;
    void MoveSelection(int nDays);
    CWnd* OwnerWnd() const;
    CVizoDialog* OwnerDialog() const;

    int m_nYear = 2000;
    int m_nMonth = 1;
    COleDateTime m_dateSel;      // single selection, or the range's first day
    COleDateTime m_dateSelLast;  // the range's last day (multi-selection)
    COleDateTime m_dateMin;
    COleDateTime m_dateMax;
    BOOL m_bMulti = FALSE;
    BOOL m_bTodayButton = TRUE;
    BOOL m_bVisualManagerStyle = FALSE;
    int m_nFirstDayOfWeek = -1;
    HWND m_hOwner = nullptr;
    BOOL m_bClosing = FALSE;
    BOOL m_bChild = FALSE;
    CRect m_rectCaption, m_rectPrev, m_rectNext, m_rectDays, m_rectToday;
    int m_cxCell = 0, m_cyCell = 0;
};

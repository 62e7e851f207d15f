// CVizoCalendar: the month calendar. Months in a grid of blocks, a set of
// selected dates (one, or any set in multiple selection), marked dates drawn
// bold, limits, and two registered notifications to the owner. It serves as
// a child control, as the date-time control's drop-down (WS_POPUP: a chosen
// day, or the empty date on Escape or a click outside, goes back through
// CVizoDateTimeCtrl::CloseCalendar) and inside a calendar bar.
#pragma once

#include "Afx.h"
#include "Array.h"
#include "List.h"
#include "OleDateTime.h"
#include "VizoButton.h"
#include "VizoColorSets.h"
#include "VizoCalendarPlannerLink.h"
#include "VizoCtrlPlaceHolderHelper.h"
#include "VizoPlannerDropTarget.h"
#include "VizoWnd.h"

#include <array>
#include <unordered_map>
#include <vector>

class CDC;
class CVizoDialog;
class CVizoDateTimeCtrl;
class CVizoShadowWnd;

// Keeps month and day names in the user's locale. It never switches the
// process's C locale (other threads format text meanwhile): names are read
// per locale instead, so this scope changes nothing and only marks where
// names are formatted.
class CVizoLocaleScope {
public:
    explicit CVizoLocaleScope(BOOL bKeepCurrent) : m_bKeepCurrent(bKeepCurrent) {}
    BOOL KeepsCurrent() const { return m_bKeepCurrent; }

private:
    BOOL m_bKeepCurrent;
};

// Dates keyed by day number. The walk order (17 buckets, newest first in a
// bucket) is behaviour: the first selected date is the first key walked.
// Lookups go through a hashed index.
template <typename VALUE>
class CVizoCalendarDateMap {
public:
    static int BucketOf(double dKey)
    {
        const long long n = static_cast<long long>(dKey); // truncated toward zero
        long long h = 16807 * (n % 127773) - 2836 * (n / 127773);
        if (h < 0)
            h += 2147483647;
        return static_cast<int>(((h % 17) + 17) % 17);
    }
    BOOL Lookup(double dKey, VALUE& value) const
    {
        auto it = m_index.find(dKey);
        if (it == m_index.end())
            return FALSE;
        value = it->second;
        return TRUE;
    }
    BOOL Has(double dKey) const { return m_index.count(dKey) != 0; }
    void SetAt(double dKey, VALUE value)
    {
        auto [it, bNew] = m_index.emplace(dKey, value);
        if (!bNew) {
            it->second = value;
            return;
        }
        m_buckets[BucketOf(dKey)].push_back(dKey);
    }
    BOOL RemoveKey(double dKey)
    {
        if (m_index.erase(dKey) == 0)
            return FALSE;
        auto& chain = m_buckets[BucketOf(dKey)];
        for (auto it = chain.begin(); it != chain.end(); ++it)
            if (*it == dKey) {
                chain.erase(it);
                break;
            }
        return TRUE;
    }
    void RemoveAll()
    {
        m_index.clear();
        for (auto& chain : m_buckets)
            chain.clear();
    }
    INT_PTR GetCount() const { return static_cast<INT_PTR>(m_index.size()); }
    BOOL IsEmpty() const { return m_index.empty(); }
    // Buckets 0..16, each from its newest key.
    template <typename FN>
    void ForEach(FN fn) const
    {
        for (const auto& chain : m_buckets)
            for (auto it = chain.rbegin(); it != chain.rend(); ++it)
                fn(*it);
    }

private:
    std::array<std::vector<double>, 17> m_buckets;
    std::unordered_map<double, VALUE> m_index;
};

// The bar a child calendar sits in; the toolbars lie above this library.
class IVizoCalendarHost {
public:
    // A day was clicked or Enter pressed.
    virtual BOOL OnDateSelected(const COleDateTime& date) = 0;
    // Replaces the calendar's own selection notification.
    virtual void NotifySelectionChanged() = 0;
    virtual void OnCalendarCancel() = 0;

protected:
    ~IVizoCalendarHost() = default;
};

class CVizoMonthPickerWnd;

class CVizoCalendar : public CVizoWnd, public CVizoCtrlPlaceHolderHelper, public CVizoPlannerDropTargetOwner {
    DECLARE_DYNCREATE(CVizoCalendar)
    friend class CVizoMonthPickerWnd;

public:
    CVizoCalendar();
    ~CVizoCalendar() override;

    // WS_POPUP: the date-time control's drop-down; rect is the control's
    // screen rectangle the popup hangs under. Otherwise a child control.
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    CWnd* CreateInPlaceOf(CWnd* pParent, UINT nID, DWORD dwStyle, const RECT& rect) override;
    // The bar the calendar sits in, when its parent is one.
    IVizoCalendarHost* GetHost() const;
    BOOL IsChildForm() const { return !m_bPopup; }
    BOOL IsPopup() const { return m_bPopup; }
    // The month list a caption press opened, while it is open.
    HWND GetMonthPicker() const { return m_hwndMonthPicker; }
    // Opens the month list over the caption of block nMonthIndex.
    virtual void OpenMonthPicker(int nMonthIndex, const CRect& rectCaption);

    // Marks and colours.
    virtual BOOL IsDateMarked(const COleDateTime& date) const;
    virtual BOOL IsDateMarked(int nYear, int nMonth, int nDay) const;
    virtual COLORREF GetDateColor(const COleDateTime& date) const;
    void SetMarkedDates(const CArray<DATE, DATE>& arDates, BOOL bRedraw);
    void SetDateColor(const COleDateTime& date, COLORREF clr);

    // Planner link: the planner's window object implements the link. Null
    // unlinks. Keys go to the planner; appointments drop on day cells.
    void SetPlannerLink(IVizoCalendarPlannerLink* pLink);
    // The link while its planner window lives, else null.
    IVizoCalendarPlannerLink* GetPlannerLink() const;
    DROPEFFECT OnDragEnter(COleDataObject* pData, DWORD dwKeyState, CPoint point) override;
    DROPEFFECT OnDragOver(COleDataObject* pData, DWORD dwKeyState, CPoint point) override;
    void OnDragLeave() override;
    BOOL OnDrop(COleDataObject* pData, DROPEFFECT effect, CPoint point) override;
    CRect GetDropHighlight() const { return m_rectDropHighlight; }

    // The empty date cancels.
    virtual void ClosePopup(const COleDateTime& date);
    virtual void OnToday();
    virtual void OnSelectionChanged();

    void SetVisualManagerStyle(BOOL bOn);
    void EnableTodayButton(BOOL bEnable);
    BOOL IsTodayButtonEnabled() const { return m_bTodayButton; }
    void EnableWeekNumbers(BOOL bEnable);
    BOOL IsWeekNumbersEnabled() const { return m_bWeekNumbers; }
    void SetFirstDayOfWeek(int nDay = -1);
    void SetFirstWeekOfYear(int nRule = -1);
    int GetFirstDayOfWeek() const { return m_nFirstDayOfWeek; } // 0 Sunday ... 6
    int GetFirstWeekOfYear() const { return m_nFirstWeekOfYear; }

    // Limits: the empty date, or one that is not a date of years 100-9998,
    // restores the default limit.
    void SetMinDate(const COleDateTime& date);
    void SetMaxDate(const COleDateTime& date);
    const COleDateTime& GetMinDate() const { return m_dateMin; }
    const COleDateTime& GetMaxDate() const { return m_dateMax; }
    BOOL EnsureVisible(const COleDateTime& date, BOOL bRedraw);
    void NextMonth();
    void PrevMonth();
    static int GetMaxMonthDay(int nMonth, int nYear);
    COleDateTime GetWeekStart(const COleDateTime& date) const;
    // Week number of the first week row of the block showing (nYear, nMonth),
    // counted from 1 January of nYear0 (block 0's year).
    int CalcWeekNumber(int nYear0, int nYear, int nMonth) const;
    // As shown: 54 is week 1 of the next year, 0 the last week of the one before.
    static int ShownWeekNumber(int nWeek);

    // Selection.
    BOOL SelectDate(const COleDateTime& date, BOOL bAddToSelection = FALSE, BOOL bNotify = TRUE, BOOL bRedraw = TRUE);
    BOOL SetDate(const COleDateTime& date) { return SelectDate(date, FALSE, TRUE, TRUE); }
    BOOL UnselectDate(const COleDateTime& date, BOOL bNotify, BOOL bRedraw);
    void ClearSelection(BOOL bNotify, BOOL bRedraw);
    BOOL SetSelectedDates(const CList<COleDateTime>& lstDates, BOOL bNotify, BOOL bRedraw);
    BOOL SelectRange(const COleDateTime& date1, const COleDateTime& date2, BOOL bNotify, BOOL bRedraw);
    void GetSelectedDates(CList<COleDateTime>& lstDates, BOOL bSorted) const;
    void GetSelectedDates(std::vector<COleDateTime>& dates, BOOL bSorted) const;
    COleDateTime GetFirstSelectedDate() const;
    BOOL IsDateSelected(const COleDateTime& date) const;
    void SetMultipleSelection(BOOL bMultiple, int nMaxSelDates = -1, BOOL bSnapToWeeks = FALSE);
    BOOL IsMultipleSelection() const { return m_bMultipleSelection; }
    void OffsetSelection(double dDays);
    INT_PTR GetSelectedCount() const { return m_mapSelected.GetCount(); }

    void RecalcLayout(BOOL bRedraw = TRUE);

    // Geometry and state, for painting, hit tests and tests.
    int GetFirstYear() const { return m_nFirstYear; }
    int GetFirstMonth() const { return m_nFirstMonth; }
    int GetMonthCount() const { return m_nMonths; }
    int GetColumnCount() const { return m_nColumns; }
    int GetMonthWidth() const { return m_nMonthWidth; }
    int GetMonthHeight() const { return m_nMonthHeight; }
    const COleDateTime& GetFocusDate() const { return m_dateFocus; }
    BOOL IsFocusDefault() const { return m_bFocusIsDefault; }
    COleDateTime GetMonthFirstDate(int nIndex) const;
    int GetMonthIndex(int nYear, int nMonth) const;
    BOOL GetMonthRect(int nIndex, CRect& rect) const;
    int GetMonthRect(int nYear, int nMonth, CRect& rect) const;
    void GetDayRects(int nIndex, CRect rects[42], int& nFirstOffset, int& nPrevMonthDays) const;
    BOOL GetDateRect(const COleDateTime& date, CRect& rect) const;
    // The cell of a shown date; empty when not shown.
    CRect GetDayRect(const COleDateTime& date) const;
    COleDateTime HitTestDate(CPoint point, int* pnMonthOffset = nullptr, CRect* pRect = nullptr) const;
    COleDateTime GetDateFromPoint(CPoint point) const;
    int HitTestMonthCaption(CPoint point, CRect& rect) const;
    COleDateTime HitTestWeek(CPoint point, BOOL bNumbersOnly) const;
    // Week number of block nIndex's first row (empty without week numbers).
    const std::vector<int>& GetWeekNumbers() const { return m_arWeekNumbers; }
    CRect GetTodayButtonRect() const { return m_rectToday; }
    CVizoButton& GetTodayButton() { return m_btnToday; }
    static constexpr UINT kTodayButtonID = 101;
    // The drop shadow while the popup is shown, else null.
    CVizoShadowWnd* GetShadow() const;
    // The client area without the Today row.
    CRect GetDaysArea() const { return m_rectDays; }
    BOOL IsTodayEnabled() const { return m_bTodayEnabled; }
    CRect GetPrevRect() const { return m_rectPrev; }
    CRect GetNextRect() const { return m_rectNext; }
    // The size the bar gives its calendar.
    static CSize CalcSize();
    CFont* SelectFont(CDC* pDC, BOOL bBold);
    // The month and day names as shown (day names cut to m_nDayNameLength).
    CString GetMonthName(int nMonth) const;
    CString GetDayName(int nDayOfWeek) const; // 0 Sunday
    // At most nLength characters, never half a surrogate pair.
    static CString CutName(const CString& strName, int nLength);
    static BOOL IsEmptyDate(const COleDateTime& date);

    HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;
    HRESULT get_accValue(VARIANT varChild, BSTR* pszValue) override;
    HRESULT get_accHelp(VARIANT varChild, BSTR* pszHelp) override;

    // Set by the owner before the window is created.
    int m_nDayNameLength = 2;
    BOOL m_bKeepLocale = FALSE;
    BOOL m_bGradientCaption = FALSE;
    BOOL m_bCustomColors = FALSE;
    // -1 entries take their defaults; refilled before each paint unless custom.
    VIZO_CALENDAR_COLORS m_Colors;

    COleDateTime m_dateFirstVisible;
    COleDateTime m_dateLastVisible;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

    virtual void OnDraw(CDC* pDC);
    void PlacePopup();
    void FollowSelection();
    void KeepFirstMonthInLimits();
    void Choose(const COleDateTime& date);
    void Dismiss();
    // wParam the id, lParam the window, to the owner (else the parent).
    void Notify(UINT nMessage);
    void OnPress(UINT nFlags, CPoint point);
    void OnDragMove(CPoint point);
    void OnRelease(UINT nFlags, CPoint point);
    void OnWheel(short nDelta);
    BOOL OnKey(UINT nChar);
    void StartRepeat(BOOL bForward, const CRect& rectArrow);
    void OnRepeatTimer();

public:
    // Shift+arrow growth or shrinking of a multiple selection.
    void ExtendSelection(int nDays);

protected:
    virtual void OnDrawMonth(CDC* pDC, CRect rect, int nIndex);

public:
    void InvalidateDate(const COleDateTime& date);

protected:
    void RedrawDaysNow();
    CWnd* OwnerWnd() const;
    CVizoDialog* OwnerDialog() const;
    BOOL InLimits(const COleDateTime& date) const;

    CVizoCalendarDateMap<int> m_mapSelected;
    CVizoCalendarDateMap<int> m_mapMarked;
    CVizoCalendarDateMap<COLORREF> m_mapDateColors;
    COleDateTime m_dateFocus;
    BOOL m_bFocusIsDefault = TRUE;
    int m_nFirstMonth = 1;
    int m_nFirstYear = 2000;
    int m_nMonths = 0;
    int m_nFirstDayOfWeek = 0;
    int m_nFirstWeekOfYear = 0;
    BOOL m_bWeekNumbers = FALSE;
    BOOL m_bTodayButton = FALSE;
    COleDateTime m_dateMin;
    COleDateTime m_dateMax;
    BOOL m_bMultipleSelection = FALSE;
    BOOL m_bSnapToWeeks = FALSE;
    int m_nMaxSelDates = -1;
    BOOL m_bSelChanged = FALSE;
    BOOL m_bFollowSelection = FALSE;
    BOOL m_bPopup = FALSE;
    BOOL m_bUnplaced = FALSE; // a popup being made: laid out once, when placed
    CVizoDateTimeCtrl* m_pDateTimeCtrl = nullptr;
    HWND m_hOwner = nullptr;
    CRect m_rectAnchor;
    HWND m_hwndPlanner = nullptr;
    CVizoPlannerDropTarget m_DropTarget;
    CRect m_rectDropHighlight;
    void DrawDropHighlight(const CRect& rectOld, const CRect& rectNew);
    static constexpr UINT_PTR kRepeatTimer = 1;
    BOOL m_bRepeatSlow = FALSE;
    int m_nRepeatTicks = 0;
    BOOL m_bRepeatForward = FALSE;
    CRect m_rectRepeat;
    COleDateTime m_dateDragStart;
    COleDateTime m_dateDragEnd;
    BOOL m_bWeekDrag = FALSE;
    BOOL m_bClosing = FALSE;
    HWND m_hwndMonthPicker = nullptr;
    CRect m_rectPrev, m_rectNext, m_rectDays, m_rectToday;
    BOOL m_bTodayEnabled = FALSE;
    CVizoButton m_btnToday;
    CVizoShadowWnd* m_pShadow = nullptr;
    HWND m_hShadow = nullptr;
    void ShowShadow();
    void DestroyShadow();
    CFont m_fontBold;

public:
    int m_nHorzMargin = 5;
    int m_nVertMargin = 2;
    int m_nFrameMarginX = 2;
    int m_nFrameMarginY = 2;
    BOOL m_bSingleMonth = FALSE;

protected:
    int m_nMonthWidth = 0, m_nMonthHeight = 0;
    int m_nColumns = 0;
    int m_nDayWidth = 0, m_nDayHeight = 0;
    int m_nWeekColumnWidth = 0;
    int m_nRightMargin = 0;
    std::vector<int> m_arWeekNumbers;
    CString m_arDayNames[7];
};

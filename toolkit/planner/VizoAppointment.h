// The planner's unit of data: an interval, a subject, colours, images, an
// all-day flag, a resource, and its place in a recurring series.
#pragma once

#include "Afx.h"
#include "Array.h"
#include "OleDateTime.h"
#include "Rect.h"
#include "VizoAppointmentDSExMap.h"

#include <vector>

class CDC;
class CVizoAppointmentEdit;
class CVizoAppointmentPropertyList;
class CVizoPlannerPrint;
class CVizoPlannerView;
class CVizoRecurrence;
class CWnd;

using CVizoAppointmentArray = CArray<class CVizoAppointment*>;

class CVizoAppointment : public CObject {
    DECLARE_SERIAL(CVizoAppointment)
public:
    CVizoAppointment();
    CVizoAppointment(const COleDateTime& dtStart, const COleDateTime& dtFinish, const CString& strDescription,
                     COLORREF clrBackground = 0xFF000000u, COLORREF clrForeground = 0xFF000000u,
                     COLORREF clrDuration = 0xFF000000u);
    CVizoAppointment(const CVizoAppointment&) = delete;
    CVizoAppointment& operator=(const CVizoAppointment&) = delete;
    ~CVizoAppointment() override;

    virtual CString GetClipboardText() const { return m_strDescription; }
    virtual CString GetToolTipText() const;
    virtual BOOL CanCopy() const { return TRUE; }
    virtual void GetProperties(CVizoAppointmentPropertyList& props) const;
    // Refuses (FALSE, nothing changed) values a setter would refuse.
    virtual BOOL SetProperties(const CVizoAppointmentPropertyList& props);
    virtual CString GetAccName() const { return L"Appointment"; }
    virtual CString GetAccValue() const;
    virtual CString GetAccDescription() const { return CString(); }

    // In-place editing: the subject in an edit window (child id 2 of the
    // planner control) over m_rectEdit, owned from BeginEdit to DestroyEdit.
    // FALSE without a parent, unselected, or while an editor is open.
    virtual BOOL BeginEdit(CWnd* pWndParent);
    virtual CVizoAppointmentEdit* CreateEdit(CWnd* pWndParent);
    // Unless cancelled, a changed subject goes to the parent planner control,
    // which may refuse it (the old subject comes back); then the editor
    // closes. FALSE when not editing.
    virtual BOOL EndEdit(BOOL bCancel);
    // Closes the editor without writing anything back.
    virtual void DestroyEdit();
    CVizoAppointmentEdit* GetInPlaceEdit() const { return m_pWndInPlace; }
    CVizoAppointmentEdit* m_pWndInPlace = nullptr;

    void Serialize(CArchive& ar) override;

    // Drawing
    // Each visible part through the view's painter; with a non-zero date
    // only that date's part.
    virtual void OnDraw(CDC* pDC, CVizoPlannerView* pView, const COleDateTime& date);
    virtual void OnDraw(CDC* pDC, CVizoPlannerView* pView);
    // End of drawing

    // FALSE, nothing changed, for dates that are not usable (invalid, NaN,
    // outside the years 100-9999) or a finish before the start.
    BOOL SetInterval(const COleDateTime& dtStart, const COleDateTime& dtFinish);
    const COleDateTime& GetStart() const { return m_dtStart; }
    const COleDateTime& GetFinish() const { return m_dtFinish; }
    COleDateTimeSpan GetDuration() const;
    BOOL IsMultiDay() const;
    void SetAllDay(BOOL bAllDay);
    BOOL IsAllDay() const { return m_bAllDay; }
    void SetDescription(const CString& str)
    {
        if (m_strDescription != str)
            m_strDescription = str;
    }
    const CString& GetDescription() const { return m_strDescription; }
    void SetBackgroundColor(COLORREF clr) { m_clrBackground = clr; }
    COLORREF GetBackgroundColor() const { return m_clrBackground; }
    void SetDurationColor(COLORREF clr) { m_clrDuration = clr; }
    COLORREF GetDurationColor() const { return m_clrDuration; }
    void SetForegroundColor(COLORREF clr) { m_clrForeground = clr; }
    COLORREF GetForegroundColor() const { return m_clrForeground; }
    void SetSelected(BOOL bSelected) { m_bSelected = bSelected; }
    BOOL IsSelected() const { return m_bSelected; }
    std::vector<int>& GetImages() { return m_lstImages; }
    const std::vector<int>& GetImages() const { return m_lstImages; }
    void SetResourceID(UINT nID) { m_ResourceID = nID; }
    UINT GetResourceID() const { return m_ResourceID; }
    void UpdateTimeStrings() const;
    // Built when first read after a change: a query makes many occurrences
    // whose texts nobody reads.
    const CString& GetStartText() const
    {
        if (m_bTimeTextsStale)
            UpdateTimeStrings();
        return m_strStart;
    }
    const CString& GetFinishText() const
    {
        if (m_bTimeTextsStale)
            UpdateTimeStrings();
        return m_strFinish;
    }

    // Series.
    BOOL IsRecurrence() const { return m_bRecurrence; }
    BOOL IsRecurrenceClone() const { return m_bRecurrenceClone; }
    BOOL IsRecurrenceException() const { return m_bRecurrenceException; }
    void SetRecurrenceException(BOOL b) { m_bRecurrenceException = b; }
    DWORD GetRecurrenceID() const { return m_RecurrenceID; }
    void SetRecurrenceID(DWORD dwID) { m_RecurrenceID = dwID; }
    const COleDateTime& GetRecurrenceDate() const { return m_dtRecurrenceClone; }
    CVizoRecurrence* GetRecurrence() const { return m_pRecurrence; }
    // Takes pRecurrence; FALSE (the caller keeps it) when it has no rule.
    BOOL SetRecurrence(CVizoRecurrence* pRecurrence);
    void RemoveRecurrence();
    void UpdateRecurrenceInterval();
    CVizoAppointment* CreateRecurrenceClone(const COleDateTime& dtDate) const;

    // The structure an appointment must keep (tests call it after changes).
    BOOL CheckInvariants() const;

    // -1, 0 or 1; mode 1 puts long appointments first on their start day.
    static int CompareAppointments(const CVizoAppointment* p1, const CVizoAppointment* p2, int nMode);
    static void SortAppointments(CVizoAppointmentArray& ar, INT_PTR nCount, int nMode);
    static CString FormatTime(const COleDateTime& dt, DWORD dwFlags, BOOL bDefaultFormat, LCID lcid);

    COleDateTime m_dtStart;
    COleDateTime m_dtFinish;
    CString m_strDescription;
    std::vector<int> m_lstImages;
    COLORREF m_clrBackground = 0xFF000000u;
    COLORREF m_clrDuration = 0xFF000000u;
    COLORREF m_clrForeground = 0xFF000000u;
    BOOL m_bSelected = FALSE;
    BOOL m_bAllDay = FALSE;
    BOOL m_bRecurrence = FALSE;
    BOOL m_bRecurrenceClone = FALSE;
    BOOL m_bRecurrenceException = FALSE;
    DWORD m_RecurrenceID = 0;
    COleDateTime m_dtRecurrenceClone;
    CVizoRecurrence* m_pRecurrence = nullptr;
    UINT m_ResourceID = 0;
    mutable CString m_strStart;
    mutable CString m_strFinish;
    mutable bool m_bTimeTextsStale = true;

    // Where the views placed it: one rectangle, or parts by date.
    CRect GetRectDraw(const COleDateTime& date) const;
    // The part's edit rectangles and tip flag, else the whole appointment's.
    CRect GetRectEdit(const COleDateTime& date) const;
    CRect GetRectEditHitTest(const COleDateTime& date) const;
    BOOL IsToolTipNeeded(const COleDateTime& date) const;
    BOOL IsVisibleDraw(const COleDateTime& date) const;
    void SetVisibleDraw(BOOL bVisible, const COleDateTime& date);
    void SetRectDraw(const CRect& rect, const COleDateTime& date);
    CRect GetVisibleRect(BOOL bFirst) const;
    BOOL PointInRectDraw(const CPoint& point) const;
    // The click-to-edit rectangles; the edit rectangle taken from the piece
    // under a point (kept when none is).
    BOOL PointInRectEditHitTest(const CPoint& point) const;
    void SetupEditRect(const CPoint& point);
    // A tip over a piece keeps clear of its borders: long (all-day,
    // multi-day) pieces lose a little at each end, timed ones in the column
    // views at top and bottom.
    void AdjustToolTipRect(CRect& rect, BOOL bVertical) const;
    void ResetDraw();
    CVizoAppointmentDSExMap& GetDSDraw() { return m_DSDraw; }

    CRect m_rectDraw;
    CRect m_rectEdit;
    CRect m_rectEditHitTest;
    BOOL m_bVisibleDraw = TRUE;
    BOOL m_bToolTipNeeded = FALSE;
    CVizoAppointmentDSExMap m_DSDraw;

    // Printing
    // Where the printer placed it, as the views' members above; the zero
    // date means the appointment as a whole.
    CRect GetRectPrint(const COleDateTime& date) const;
    void SetRectPrint(const CRect& rect, const COleDateTime& date);
    BOOL IsVisiblePrint(const COleDateTime& date) const;
    void SetVisiblePrint(BOOL bVisible, const COleDateTime& date);
    void ResetPrint();
    CVizoAppointmentDSMap& GetDSPrint() { return m_DSPrint; }
    // Hands each visible printed piece to m_pPrinter's painter; nothing
    // without a printer.
    virtual void OnPrint(CDC* pDC);
    CRect m_rectPrint;
    BOOL m_bVisiblePrint = TRUE;
    CVizoAppointmentDSMap m_DSPrint;
    CVizoPlannerPrint* m_pPrinter = nullptr; // while printing; not owned

private:
    void ResetForLoad();
    void SetRectPart(CVizoAppointmentDSMap& map, CRect& rectOwn, const CRect& rect, const COleDateTime& date) const;
};

// The abstract base of every planner view: the dates it shows, the selection,
// its geometry, scroll state and fonts, and the input it turns into planner
// operations. The control owns one view per kind and activates one of them.
#pragma once

#include "Afx.h"
#include "Font.h"
#include "OleDateTime.h"
#include "Rect.h"
#include "Wnd.h"
#include "VizoAppointmentPropertyList.h"
#include "VizoPlannerManagerCtrl.h"

#include <vector>

class CScrollBar;
class COleDataObject;
class CVizoAppointment;
class CVizoAppointmentBaseStorage;
class CVizoAppointmentDrawStruct;

// Hit codes; 11-16 are the appointment's own codes 1-6 plus 10.
enum VIZO_PLANNER_HITTEST : int {
    VIZO_PLANNER_HITTEST_NOWHERE = 0,
    VIZO_PLANNER_HITTEST_TIMEBAR = 1,
    VIZO_PLANNER_HITTEST_WEEKBAR = 2,
    VIZO_PLANNER_HITTEST_HEADER = 3,
    VIZO_PLANNER_HITTEST_HEADER_ALLDAY = 4,
    VIZO_PLANNER_HITTEST_HEADER_RESOURCE = 5,
    VIZO_PLANNER_HITTEST_CLIENT = 6,
    VIZO_PLANNER_HITTEST_DAY_CAPTION = 7,
    VIZO_PLANNER_HITTEST_WEEK_CAPTION = 8,
    VIZO_PLANNER_HITTEST_ICON_UP = 9,
    VIZO_PLANNER_HITTEST_ICON_DOWN = 10,
    VIZO_PLANNER_HITTEST_APPOINTMENT = 11,
    VIZO_PLANNER_HITTEST_APPOINTMENT_MOVE = 12,
    VIZO_PLANNER_HITTEST_APPOINTMENT_TOP = 13,
    VIZO_PLANNER_HITTEST_APPOINTMENT_BOTTOM = 14,
    VIZO_PLANNER_HITTEST_APPOINTMENT_LEFT = 15,
    VIZO_PLANNER_HITTEST_APPOINTMENT_RIGHT = 16,
};

// Window timers on the control.
enum : UINT_PTR {
    VIZO_PLANNER_TIMER_EDIT = 2005,
    VIZO_PLANNER_TIMER_CURRENT_TIME = 1974,
};

// The draw flags (the control's own or the look's).
enum : DWORD {
    VIZO_PLANNER_DRAWFLAG_APPOINTMENT_GRADIENT = 0x1,
    VIZO_PLANNER_DRAWFLAG_APPOINTMENT_ROUNDED = 0x2,
    VIZO_PLANNER_DRAWFLAG_APPOINTMENT_FLAT = 0x4,
    VIZO_PLANNER_DRAWFLAG_LONG_TIME_TEXT = 0x8,
    VIZO_PLANNER_DRAWFLAG_DURATION_OWN_COLOR = 0x10,
    VIZO_PLANNER_DRAWFLAG_NO_DURATION = 0x20,
    VIZO_PLANNER_DRAWFLAG_NO_IMAGES = 0x40,
    VIZO_PLANNER_DRAWFLAG_NO_RECURRENCE_IMAGE = 0x80,
    VIZO_PLANNER_DRAWFLAG_NO_DAY_DURATION = 0x100,
    VIZO_PLANNER_DRAWFLAG_WEEK_BAR = 0x200,
    VIZO_PLANNER_DRAWFLAG_CAPTION_BOLD = 0x400,
    VIZO_PLANNER_DRAWFLAG_CAPTION_SHORT = 0x800,
    VIZO_PLANNER_DRAWFLAG_NO_UPDOWN_ICONS = 0x1000,
    VIZO_PLANNER_DRAWFLAG_UPDOWN_ICONS_IN_DAYS = 0x2000,
    VIZO_PLANNER_DRAWFLAG_UPDOWN_ICONS_CENTERED = 0x4000,
    VIZO_PLANNER_DRAWFLAG_NO_SHADOW = 0x8000,
    VIZO_PLANNER_DRAWFLAG_FLAT_NO_OUTLINE = 0x10000,
    VIZO_PLANNER_DRAWFLAG_DURATION_LONG = 0x40000,
    VIZO_PLANNER_DRAWFLAG_DURATION = 0x80000,
    VIZO_PLANNER_DRAWFLAG_CAPTION_TODAY_BOLD = 0x100000,
    VIZO_PLANNER_DRAWFLAG_CAPTION_BIG = 0x200000,
    VIZO_PLANNER_DRAWFLAG_CAPTION_UPPERCASE = 0x400000,
    VIZO_PLANNER_DRAWFLAG_HEADER_TWO_ROWS = 0x800000,
    VIZO_PLANNER_DRAWFLAG_HEADER_BOLD = 0x1000000,
    VIZO_PLANNER_DRAWFLAG_HEADER_TODAY_BOLD = 0x2000000,
    VIZO_PLANNER_DRAWFLAG_HEADER_BIG = 0x4000000,
    VIZO_PLANNER_DRAWFLAG_HEADER_UPPERCASE = 0x8000000,
    VIZO_PLANNER_DRAWFLAG_WEEK_BAR_CAPTION_WIDTH = 0x10000000,
    VIZO_PLANNER_DRAWFLAG_WEEK_BAR_FULL_HEIGHT = 0x20000000,
    VIZO_PLANNER_DRAWFLAG_TIME_BAR_BIG_HOURS = 0x40000000,
    VIZO_PLANNER_DRAWFLAG_TIME_LINE_ACROSS = 0x80000000,
};

// What the owner may fill when asked for the colours of a range of slots.
struct VIZO_PLANNER_CUSTOM_COLORS {
    CVizoPlannerView* pView = nullptr;
    COLORREF clrWorking = 0xFF000000u;    // 0xFF000000: no colour
    COLORREF clrNonWorking = 0xFF000000u;
    CRect rectMargins{4, 4, 4, 4};        // left, top, right, bottom
    CString strText;
    COLORREF clrText = 0xFF000000u;
};

class CVizoPlannerView : public CObject {
    DECLARE_DYNAMIC(CVizoPlannerView)
public:
    // A control given here is kept for the looks' use before activation.
    explicit CVizoPlannerView(CVizoPlannerManagerCtrl* pPlanner = nullptr);
    ~CVizoPlannerView() override;
    CVizoPlannerManagerCtrl* GetPlanner() const { return m_pPlanner; }

    // ---- virtual operations, in slot order
    void Serialize(CArchive& ar) override;
    virtual UINT_PTR GetCurrentResourceID() const { return 0; }
    virtual BOOL SetCurrentResourceID(UINT_PTR nResourceID, BOOL bRedraw, BOOL bNotify);
    virtual BOOL UpdateResources() { return FALSE; }
    // The first day the view shows for a date.
    virtual COleDateTime CalculateDateStart(const COleDateTime& date) = 0;
    virtual BOOL IsDateInSelection(const COleDateTime& date) const;
    virtual void SetSelection(const COleDateTime& start, const COleDateTime& end, BOOL bRedraw = TRUE);
    virtual COleDateTime GetDateFromPoint(CPoint point) const;
    virtual int GetWeekFromPoint(CPoint) const { return -1; }
    virtual UINT_PTR GetResourceIDFromPoint(CPoint point) const;
    virtual CVizoAppointment* GetAppointmentFromPoint(CPoint point);
    virtual CRect GetDayRect(const COleDateTime& date) const;
    virtual void SetDate(const COleDateTime& date);
    virtual void SetDateInterval(const COleDateTime& start, const COleDateTime& end);
    virtual void SetCompressWeekend(BOOL) {}
    virtual BOOL IsCompressWeekend() const { return FALSE; }
    virtual void SetShowEndTime(BOOL) {}
    virtual BOOL IsShowEndTime() const { return FALSE; }
    virtual void SetShowTimeAsIcons(BOOL) {}
    virtual BOOL IsShowTimeAsIcons() const { return FALSE; }
    virtual BOOL IsAppointmentShadowEnabled() const { return FALSE; }
    virtual void SetWeekBarStyle(int) {}
    virtual int GetWeekBarStyle() const { return 0; }
    virtual void QueryAppointments();
    virtual int QueryCustomColors(UINT_PTR nResourceID, const COleDateTime& dtStart, const COleDateTime& dtEnd,
                                  VIZO_PLANNER_CUSTOM_COLORS* pColors);
    // Candidate caption pictures, widest first.
    virtual void GetCaptionFormatStrings(CStringArray& formats) = 0;
    virtual void AdjustLayout(BOOL bRedraw = TRUE);
    virtual void AdjustLayout(CDC* pDC, const CRect& rectClient) = 0;
    virtual void AdjustRects() = 0;
    virtual void AdjustAppointments() = 0;
    virtual void AdjustCaptionFormat(CDC* pDC);
    virtual void AdjustScrollSizes();
    virtual int HitTest(CPoint point) const;
    virtual int HitTestArea(CPoint point) const;
    virtual int HitTestAppointment(CPoint point) const;
    virtual DROPEFFECT HitTestDrag(DWORD dwKeyState, CPoint point);
    virtual DROPEFFECT GetDropEffect(DWORD dwKeyState, CPoint point);
    virtual void CheckVisibleAppointments(const COleDateTime& date, const CRect& rect, BOOL bFullVisibleOnly);
    virtual void ClearUpDownRects();
    virtual void CheckVisibleUpDownIcons(BOOL bFullVisibleOnly);
    virtual void OnPaint(CDC* pDC, const CRect& rectClient) = 0;
    virtual void OnDrawClient(CDC* pDC, const CRect& rect) = 0;
    virtual BYTE OnDrawAppointments(CDC* pDC, const CRect& rect, const COleDateTime& date);
    virtual void OnDrawUpDownIcons(CDC* pDC);
    virtual int OnDrawHeader(CDC* pDC, const CRect& rect, int dxColumn);
    // The look's caption text; nFormat as DrawText takes it.
    virtual int OnDrawCaptionText(CDC* pDC, CRect rect, const CString& strText, COLORREF clrText, UINT nFormat,
                                  BOOL bHighlight = FALSE);
    virtual int OnDrawCaptionDate(CDC* pDC, CRect rect, const COleDateTime& date, COLORREF clrText, UINT nFormat,
                                  BOOL bHighlight = FALSE);
    virtual void DrawAppointment(CDC* pDC, CVizoAppointment* pApp, CVizoAppointmentDrawStruct* pDS);
    virtual BOOL OnMouseWheel(UINT nFlags, short zDelta);
    virtual BOOL OnMouseMove(UINT nFlags, CPoint point);
    virtual BOOL OnSetCursor();
    virtual BOOL OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    virtual BOOL OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    virtual BOOL OnLButtonDown(UINT nFlags, CPoint point);
    virtual BOOL OnLButtonUp(UINT nFlags, CPoint point);
    virtual BOOL OnRButtonDown(UINT nFlags, CPoint point);
    virtual BOOL OnLButtonDblClk(UINT nFlags, CPoint point);
    virtual BOOL OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) = 0;
    virtual BOOL OnTimer(UINT_PTR nIDEvent);
    virtual BOOL OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll = TRUE);
    virtual CRect GetAppointmentsRect() const { return m_rectApps; }
    virtual DROPEFFECT OnDragScroll(DWORD, CPoint) { return DROPEFFECT_NONE; }
    virtual DROPEFFECT OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual BOOL OnPanGesture(CPoint ptFrom, CPoint ptTo);
    virtual BOOL IsScrollBarVisible(int nBar) const { return nBar == SB_VERT; }
    // Takes the caller's font; answers the one it held (not deleted).
    virtual HFONT SetFont(HFONT hFont);
    virtual void OnActivate(CVizoPlannerManagerCtrl* pPlanner, const CVizoPlannerView* pOldView);
    virtual void OnDeactivate(CVizoPlannerManagerCtrl* pPlanner);
    virtual BOOL CanStartDragDrop() const;
    virtual BOOL CanCaptureResize(int nHit) const;
    virtual COleDateTimeSpan GetMinimumSpan() const { return COleDateTimeSpan(1, 0, 0, 0); }
    virtual void StartCapture();
    virtual void StopCapture();
    virtual void RestoreCapturedAppointment();
    virtual BOOL IsCaptureUnchanged() const;
    virtual void EditAppointment(CVizoAppointment* pApp);
    virtual void StopEditing();
    virtual COLORREF GetHourLineColor(BOOL bWorkingHours, BOOL bHour);
    virtual void OnDrawAppointmentFrame(CDC* pDC, CRect rect, BOOL bWorkTime);
    virtual COLORREF OnDrawCaption(CDC* pDC, CRect rect, BOOL bToday, BOOL bSelected);
    virtual void AddUpDownRect(BYTE nType, const CRect& rectDay);
    virtual void OnUpdateToolTips() {}
    virtual void GetToolTipText(CString& strText, CPoint point);
    virtual BOOL EnsureVisible(const CVizoAppointment*, BOOL bPartialOK = FALSE) { (void)bPartialOK; return FALSE; }
    virtual BOOL ScrollToTime(int nMode, BOOL bPartialOK = FALSE) { (void)nMode; (void)bPartialOK; return FALSE; }
    virtual BOOL EnsureTimeVisible(const COleDateTime&, BOOL bPartialOK = FALSE) { (void)bPartialOK; return FALSE; }
    virtual BOOL HasHeaderScrollBar() const { return FALSE; }
    virtual void GetWeekBarCaptionText(const COleDateTime& start, const COleDateTime& end, CString& strText);
    virtual int GetSortMode() const { return 1; }
    virtual void GetAccName(CString& strName) const { strName.Empty(); }
    virtual void GetAccValue(CString& strValue) const;
    virtual void GetAccDescription(CString& strDescription) const { strDescription.Empty(); }

protected:
    // Drag-over: reads the dragged block again into the temporary storage;
    // a view turns what it reads into what suits the area under the point.
    DROPEFFECT RebuildDragAppointments(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point, DROPEFFECT effect);
    virtual void PlaceDragAppointments(CArray<CVizoAppointment*>& arr, CPoint point);
    void EmptyDragList();
    // The control's current resource (which asks the current view first); 0 without a control.
    UINT_PTR ControlResourceID() const;
    // The lists the resource views place: the query result, and the dragged
    // appointments unless a move drag of our own has not moved yet.
    std::vector<CVizoAppointment*> GetQueryList() const;
    BOOL IsDragListUsed() const;
    // After the view's current resource changed: redraw, and tell the owner.
    void OnCurrentResourceChanged(BOOL bRedraw, BOOL bNotify);

    // ---- the month and week views' cells (VizoPlannerViewCells.cpp)
    // The drag list counts unless an own move has not left its start.
    BOOL IsDragListCounted() const;
    // Places the query and drag lists on nCells day cells, one line each
    // (bListOnly: no bars over several days), then the "more" icons.
    void PlaceInCells(size_t nCells, BOOL bListOnly);
    // One "more" icon at the cell's bottom right, whichever side is hidden.
    void AddMoreIcon(BYTE nType, const CRect& rectDay);
    // In a cell: its caption strip or the rest.
    int HitTestCells(CPoint point) const;
    // Whole days, each end keeping its role.
    void SetWholeDaySelection(const COleDateTime& start, const COleDateTime& end, BOOL bRedraw);
    // Resized by whole days from the left or right edge.
    BOOL CanResizeCellEdges(int nHit) const;
    // Stores a display option and lays out again when it changed.
    void SetCellOption(BOOL& bOption, BOOL bValue);

public:
    // ---- non-virtual members (all but the static ones need an active view)
    int GetViewDuration() const;
    int GetCaptionHeight() const;
    HFONT GetFont(BOOL bBold = FALSE, BOOL bBig = FALSE) const;
    // Selects GetFont into the DC; the font it replaced, NULL when none.
    HFONT SelectFont(CDC* pDC, BOOL bBold = FALSE, BOOL bBig = FALSE) const;
    HFONT GetVerticalFont() const;
    CSize GetClockIconSize() const;
    void DrawClockIcon(CDC* pDC, CPoint point, const COleDateTime& time) const;
    // Pieces of the appointment painters: the times at the content's left
    // (r shrinks past them) and the images and subject; each answers
    // whether something did not fit.
    BOOL DrawAppointmentTimes(CDC* pDC, const CVizoAppointment* pApp, CRect& r, DWORD nBorder, int nInset,
                              const CString& strStart, const CString& strFinish, COLORREF clrText);
    BOOL DrawAppointmentImagesAndText(CDC* pDC, const CVizoAppointment* pApp, const CRect& r, BOOL bCentre);
    // The duration bar: the appointment's colour (or the view's), framed
    // unless the bar takes its own colour.
    void DrawAppointmentDurationBar(CDC* pDC, const CVizoAppointment* pApp, const CRect& rectBar, BOOL bOwnColour,
                                    BOOL bOutline, COLORREF clrFrame);
    DWORD GetDrawFlags() const;
    BOOL IsReadOnly() const;
    BOOL IsDragDrop() const;
    DROPEFFECT GetDragEffect() const;
    BOOL IsCaptured() const;
    const CArray<CVizoAppointment*>& GetQueryedAppointments() const;
    const CList<CVizoAppointment*>& GetSelectedAppointments() const;
    void SelectAppointment(CVizoAppointment* pApp, BOOL bSelect = TRUE, BOOL bRedraw = TRUE);
    void ClearAppointmentSelection(BOOL bRedraw = TRUE);
    void AddToolTip(const CRect& rect);
    void UpdateToolTipInfo();
    void ClearDragAppointments();
    void StartEditTimer();
    void StopEditTimer();
    void ScreenToClient(POINT* pPoint) const;
    void FormatCaption(const COleDateTime& date, CString& strText, LPCTSTR lpszPicture) const;

    const COleDateTime& GetDate() const { return m_Date; }
    const COleDateTime& GetDateStart() const { return m_DateStart; }
    const COleDateTime& GetDateEnd() const { return m_DateEnd; }
    const COleDateTime& GetSelectionStart() const { return m_SelStart; }
    const COleDateTime& GetSelectionEnd() const { return m_SelEnd; }
    BOOL IsActive() const { return m_bActive; }
    // Whole days shown (GetViewDuration by its older name).
    int GetShownDays() const { return GetViewDuration(); }

    // ---- shared date and locale helpers (window-free)
    // Minutes per slot of a scale index (60, 30, 20, 15, 10, 6, 5, 4, 3, 2, 1; others 60).
    static int GetTimeDeltaInMinutes(int nTimeDelta);
    // The date with a picture of d, M and y runs; dates the system cannot
    // write (invalid, before 1601) are written here.
    static CString FormatDate(const COleDateTime& date, LPCTSTR lpszPicture, LCID lcid);
    // An all-day appointment covers its days; a timed one its start day and
    // the days its finish lies after the midnight of.
    static BOOL IsAppointmentInDate(const CVizoAppointment& app, const COleDateTime& date);
    static BOOL IsOneDay(const COleDateTime& date1, const COleDateTime& date2);
    // The last day on or before date that is nFirstDayOfWeek (1 = Sunday).
    static COleDateTime GetWeekStart(const COleDateTime& date, int nFirstDayOfWeek);
    // The user locale's separators, designators and orders.
    static CString GetDateSeparator();
    static CString GetTimeSeparator();
    static CString GetAMPMDesignator(BOOL bAM);
    static BOOL Is24HourFormat();
    static BOOL IsDayMonthOrder();
    static BOOL IsDayLeadingZero();
    // "10 Mar   9:30am - 12:00pm" (the end's date only when it is another day).
    static CString GetDateIntervalText(const COleDateTime& start, const COleDateTime& end);

    // ---- fields, in this order
    CRect m_rectApps;
    int m_nRowHeight = 0;
    int m_nHeaderScrollPos = 0, m_nHeaderScrollTotal = 0, m_nHeaderScrollPage = 0;
    int m_nVertScrollPos = 0, m_nVertScrollTotal = 0, m_nVertScrollPage = 0;
    int m_nHorzScrollPos = 0, m_nHorzScrollTotal = 0, m_nHorzScrollPage = 0;
    COleDateTime m_Date{0.0};
    COleDateTime m_DateStart{0.0};
    COleDateTime m_DateEnd{0.0};
    COleDateTime m_SelStart{0.0};
    COleDateTime m_SelEnd{0.0};
    std::vector<CRect> m_ViewRects;
    std::vector<CRect> m_UpRects;
    std::vector<CRect> m_DownRects;
    COleDateTime m_dtCaptureStart{0.0};
    // Where the capture began (client): a drag starts from what was pressed,
    // not from what the pointer has reached by the time it went far enough.
    CPoint m_ptCaptureStart;
    BOOL m_bCaptureStarted = FALSE;
    COleDateTime m_dtCaptureCurrent{0.0};
    BOOL m_bDragDropEntered = FALSE;
    CVizoPlannerManagerCtrl* m_pPlanner = nullptr;
    CString m_strCaptionFormat;
    CFont m_Font;
    CFont m_FontBold;
    CFont m_FontVert;
    CFont m_FontBig;
    CFont m_FontBigBold;
    bool m_bActive = false;
    CVizoAppointmentBaseStorage* m_pDragAppsStorage = nullptr; // owned
    std::vector<CVizoAppointment*> m_arDragApps;                // not owned
    // The dragged block's bytes, taken from the data object at the drag's
    // first step and kept until the drag leaves or ends.
    std::vector<BYTE> m_arDragBlock;
    BOOL m_bDragBlockTaken = FALSE;
    UINT_PTR m_nEditTimer = 0;
    HCURSOR m_hCursorSizeWE = nullptr;
    HCURSOR m_hCursorSizeNS = nullptr;
    CVizoAppointment* m_pCapturedApp = nullptr;
    int m_nCaptureHit = 0;
    COleDateTime m_dtCapturedAppStart{0.0};
    BOOL m_bCaptureChanged = FALSE;
    CVizoAppointmentPropertyList m_CaptureProps;
    int m_nCaptureHitStart = 0, m_nCaptureHitCurrent = 0;
    UINT_PTR m_CaptureResStart = 0, m_CaptureResCurrent = 0;
    BOOL m_bUpdateToolTipInfo = FALSE;
    DWORD m_dwDrawTimeFlags = 7;
    CSize m_szPanStep{4, 4};

    // Read by the looks; none by default.
    COLORREF m_clrBackground = 0xFF000000u;

protected:
    // The button-up that ends a double click starts no edit timer.
    bool m_bAfterDblClk = false;
};

// The looks reach every view kind through this header.
#include "VizoPlannerViewDay.h"
#include "VizoPlannerViewWorkWeek.h"
#include "VizoPlannerViewWeekDays.h"
#include "VizoPlannerViewWeek.h"
#include "VizoPlannerViewMonth.h"
#include "VizoPlannerViewMulti.h"
#include "VizoPlannerViewSchedule.h"

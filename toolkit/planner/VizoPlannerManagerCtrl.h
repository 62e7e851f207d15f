// The planner control: owns the appointment storage and one view per kind,
// keeps the queried and selected appointments, and tells its owner of every
// change through the registered planner messages.
#pragma once

#include "Afx.h"
#include "Array.h"
#include "ImageList.h"
#include "List.h"
#include "OleDateTime.h"
#include "VizoCalendarPlannerLink.h"
#include "VizoPlannerDropSource.h"
#include "VizoPlannerDropTarget.h"
#include "VizoScrollBar.h"
#include "VizoWnd.h"

#include <memory>

class CFile;
class CVizoAppointment;
class CVizoAppointmentBaseStorage;
class CVizoCalendar;
class CVizoPlannerClockIcons;
class CVizoPlannerView;
class CToolTipCtrl;
class CVizoAppointmentEdit;
class CVizoPlannerPrint;
struct CPrintInfo;
struct VIZO_PLANNER_CUSTOM_COLORS;

enum VIZO_PLANNER_TYPE : int {
    VIZO_PLANNER_TYPE_DAY = 0,
    VIZO_PLANNER_TYPE_WORK_WEEK = 1,
    VIZO_PLANNER_TYPE_WEEK = 2,
    VIZO_PLANNER_TYPE_MONTH = 3,
    VIZO_PLANNER_TYPE_MULTI = 4,
    VIZO_PLANNER_TYPE_SCHEDULE = 5,
    VIZO_PLANNER_TYPE_WEEK_DAYS = 6,
};

enum VIZO_PLANNER_CHANGE_OPERATION : int {
    VIZO_PLANNER_CHANGE_OPERATION_NONE = 0,
    VIZO_PLANNER_CHANGE_OPERATION_CUT = 1,
    VIZO_PLANNER_CHANGE_OPERATION_PASTE = 2,
    VIZO_PLANNER_CHANGE_OPERATION_DRAG = 3,
    VIZO_PLANNER_CHANGE_OPERATION_DROP = 4,
};

class CVizoPlannerManagerCtrl : public CVizoWnd, public IVizoCalendarPlannerLink, public CVizoPlannerDropTargetOwner {
    DECLARE_DYNCREATE(CVizoPlannerManagerCtrl)
public:
    enum : int { kViewCount = 7 };

    explicit CVizoPlannerManagerCtrl(CRuntimeClass* pStorageClass = nullptr, CRuntimeClass* pClockIconsClass = nullptr);
    ~CVizoPlannerManagerCtrl() override;

    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    virtual CVizoPlannerView* CreateView(int type);
    // Owner hooks the views call: a week-bar cell's own caption (left
    // unchanged here) and the colours of a range of slots (0: none).
    virtual void GetWeekBarCaptionText(const COleDateTime&, const COleDateTime&, CString&) {}
    virtual int QueryCustomColors(UINT_PTR nResourceID, const COleDateTime& dtStart, const COleDateTime& dtEnd,
                                  VIZO_PLANNER_CUSTOM_COLORS* pColors);

    // The current view's operations of these names.
    virtual void AdjustLayout(BOOL bRedraw = TRUE);
    virtual int HitTest(CPoint point) const;
    virtual int HitTestArea(CPoint point) const;
    virtual int HitTestAppointment(CPoint point) const;
    CRect GetAppointmentsRect() const override;
    BOOL OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll = TRUE) override;

    // Planner data dragged over and dropped on the control (its drop target).
    DROPEFFECT OnDragEnter(COleDataObject* pData, DWORD dwKeyState, CPoint point) override;
    DROPEFFECT OnDragOver(COleDataObject* pData, DWORD dwKeyState, CPoint point) override;
    void OnDragLeave() override;
    DROPEFFECT OnDragScroll(DWORD dwKeyState, CPoint point) override;
    BOOL OnDrop(COleDataObject* pData, DROPEFFECT effect, CPoint point) override;
    // A click or keys selected a time range (the owner is told).
    virtual void OnSelectTimeInterval(COleDateTime dtStart, COleDateTime dtEnd);

    // Tooltips over appointments whose text is cut (or all, m_bToolTipAlways).
    virtual void UpdateToolTips();
    virtual void AddToolTipForAppointment(CVizoAppointment* pApp);
    virtual void AddToolTip(const CRect& rect);
    virtual void ClearToolTips();
    // The text of the tip under a client point (the view's, empty when none).
    CString GetToolTipTextAt(CPoint point) const;
    CToolTipCtrl* GetToolTip() const { return m_pToolTip; }
    int GetToolTipCount() const { return m_nToolTipCount; }
    // The open in-place editor (child id 2), else NULL.
    CVizoAppointmentEdit* GetInPlaceEditor() const;

    // Types, views and dates (the views exist while the window does).
    int GetType() const { return m_Type; }
    void SetType(int type, BOOL bRedraw = TRUE);
    CVizoPlannerView* GetView(int type) const;
    CVizoPlannerView* GetCurrentView() const { return m_pCurrentView; }
    // The current view's dates and selection (empty dates without a view).
    const COleDateTime& GetDate() const;
    const COleDateTime& GetDateStart() const;
    const COleDateTime& GetDateEnd() const;
    const COleDateTime& GetSelectionStart() const;
    const COleDateTime& GetSelectionEnd() const;
    void SetDate(const COleDateTime& date, BOOL bRedraw = TRUE);
    void SetDateInterval(const COleDateTime& dtStart, const COleDateTime& dtEnd, BOOL bRedraw = TRUE);
    // Selects [dtStart, dtEnd] inside the shown days; FALSE for dates that
    // are not valid, reversed or outside them.
    BOOL SetSelection(const COleDateTime& dtStart, const COleDateTime& dtEnd, BOOL bRedraw = TRUE);
    int GetViewDuration() const;
    virtual void OnDateChanged();

    // Storage and icons (owned).
    void SetStorage(CRuntimeClass* pClass, BOOL bDeleteOld = TRUE);
    CVizoAppointmentBaseStorage* GetStorage() const { return m_pAppsStorage; }
    BOOL IsMultiResourceStorage() const { return m_bMultiStorage; }
    UINT_PTR GetCurrentResourceID() const;
    BOOL SetCurrentResourceID(UINT_PTR nResourceID, BOOL bRedraw = TRUE);
    void SetClockIcons(CRuntimeClass* pClass, BOOL bDeleteOld = TRUE);
    CVizoPlannerClockIcons* GetClockIcons() const { return m_pClockIcons; }

    // Hours.
    int GetFirstWorkingHour(BOOL bControlOnly = FALSE) const;
    int GetFirstWorkingMinute(BOOL bControlOnly = FALSE) const;
    int GetLastWorkingHour(BOOL bControlOnly = FALSE) const;
    int GetLastWorkingMinute(BOOL bControlOnly = FALSE) const;
    int GetFirstViewHour() const;
    int GetFirstViewMinute() const;
    int GetLastViewHour() const;
    int GetLastViewMinute() const;
    int GetTimeDelta() const;
    DWORD GetDrawFlags() const;
    // Minutes of an hour value (9.30: 30).
    static int GetHourValueMinutes(double dblValue);

    static int GetFirstDayOfWeek();
    static int GetSystemFirstDayOfWeek(BOOL bSundayBased);
    static CString GetMonthName(int nMonth, BOOL bAbbreviated, LCID lcid);
    static CString GetDayOfWeekName(int nDay, BOOL bAbbreviated, LCID lcid);

    // Notifications.
    virtual LRESULT SendNotification(UINT nMessage, WPARAM wParam, LPARAM lParam, BOOL bPost = FALSE);
    BOOL IsNotifyParent() const { return m_bNotifyParent; }
    BOOL ChangeOperation(int nOperation, BOOL bResult);

    // Appointments. A TRUE AddAppointment leaves the object to the control
    // (filed in the storage, or deleted once the storage took its values);
    // on FALSE the caller keeps it.
    BOOL AddAppointment(CVizoAppointment* pApp, BOOL bQuery = TRUE, BOOL bRedraw = TRUE);
    BOOL UpdateAppointment(CVizoAppointment* pApp, const COleDateTime& dtOld, BOOL bQuery = TRUE, BOOL bRedraw = TRUE);
    void RemoveSelectedAppointments(BOOL bQuery = TRUE, BOOL bRedraw = TRUE);
    BOOL RemoveAllAppointments(BOOL bRedraw = TRUE);
    CVizoAppointment* GetRecurrence(DWORD dwRecurrenceID) const;
    virtual void QueryAppointments();
    virtual void QueryAppointments(CArray<CVizoAppointment*>& ar, const COleDateTime& dtFrom, const COleDateTime& dtTo);
    virtual void ClearQuery();
    const CArray<CVizoAppointment*>& GetQueryedAppointments() const { return m_arQueryApps; }
    int GetQueryedAppointmentsCount() const { return static_cast<int>(m_arQueryApps.GetSize()); }

    // Selection.
    void SelectAppointment(CVizoAppointment* pApp, BOOL bSelect = TRUE, BOOL bRedraw = TRUE);
    void ClearAppointmentSelection(BOOL bRedraw = TRUE);
    void RestoreAppointmentSelection(CList<CVizoAppointment*>& lst, BOOL bRedraw = TRUE);
    int GetSelectedAppointmentsCount() const { return static_cast<int>(m_lsSelectedApps.GetCount()); }
    POSITION GetFirstSelectedAppointment() const { return m_lsSelectedApps.GetHeadPosition(); }
    CVizoAppointment* GetNextSelectedAppointment(POSITION& pos) const { return m_lsSelectedApps.GetNext(pos); }
    CVizoAppointment* GetFirstSelected() const;
    // The selection within the query list, each selected flag agreeing.
    BOOL CheckInvariants() const;

    // Clipboard.
    static WORD GetClipboardFormat() { return m_nClipboardFormat; }
    static LPCTSTR GetClipboardFormatName();
    static BOOL IsClipboardFormatAvailable(COleDataObject* pDataObject);
    virtual BOOL IsCopyEnabled();
    virtual BOOL Copy();
    virtual BOOL IsCutEnabled();
    virtual BOOL Cut();
    virtual BOOL IsPasteEnabled();
    // dtTo: the zero date pastes at the selection start.
    virtual BOOL Paste(const COleDateTime& dtTo);
    BOOL WriteSelectedAppointments(CFile* pFile);
    BOOL PasteAppointments(CFile* pFile, const COleDateTime& dtTo);
    // The clipboard text of appointments: their texts, empty ones skipped,
    // joined by CR LF.
    static CString GetClipboardText(const CArray<CVizoAppointment*>& arr);

    // The linked month calendar (kept by window handle, not owned).
    void SetCalendar(CVizoCalendar* pCalendar);
    CVizoCalendar* GetCalendar() const;
    void UpdateCalendars(CVizoCalendar* pCalendar = nullptr);
    void UpdateCalendarsSelection(CVizoCalendar* pCalendar = nullptr);
    void UpdateCalendarsState(CVizoCalendar* pCalendar = nullptr);
    // The days a set of appointments marks on a calendar: each timed one its
    // start day to its finish day (a finish at 0:00 ends the day before);
    // all-day ones none.
    static void GetMarkedDates(const CArray<CVizoAppointment*>& ar, CArray<DATE, DATE>& arDates);

    // IVizoCalendarPlannerLink
    HWND GetPlannerLinkWindow() const override { return m_hWnd; }
    BOOL IsPlannerReadOnly() const override { return m_bReadOnly; }
    BOOL IsPlannerFormatAvailable(COleDataObject* pData) const override { return IsClipboardFormatAvailable(pData); }
    BOOL OnDropToDate(COleDataObject* pData, DROPEFFECT effect, const COleDateTime& date) override;
    // Drags the selected appointments (a move where they land elsewhere
    // removes them here); the effect that ended the drag.
    DROPEFFECT StartDragDrop();

    // Accessibility.
    HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;
    HRESULT get_accValue(VARIANT varChild, BSTR* pszValue) override;
    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT get_accState(VARIANT varChild, VARIANT* pvarState) override;
    HRESULT get_accDescription(VARIANT varChild, BSTR* pszDescription) override;
    HRESULT accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild) override;
    HRESULT accHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;
    // The child is the window's standard object; selection requests go to it.
    HRESULT get_accChild(VARIANT varChild, IDispatch** ppdispChild) override;
    HRESULT accSelect(long flagsSelect, VARIANT varChild) override;
    // The name of the current view ("Day View", ...).
    CString GetViewAccName() const;

    // Drawing
    virtual void OnDraw(CDC* pDC);
    // The current view's paint with the client rectangle less the bars.
    virtual void OnDrawView(CDC* pDC);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    // The up/down icons: nResID 0 takes the toolkit's own (17059).
    BOOL SetImages(UINT nResID, COLORREF clrTransparent = 0xFF00FF, BOOL bScaleByDPI = TRUE);
    HICON GetImageIcon(int nIndex) const;
    CSize GetImageSize() const { return m_szImage; }
    CSize GetClockIconSize() const;
    void DrawClockIcon(CDC* pDC, CPoint point, const COleDateTime& time) const;
    // The shared default appointment images (17062), loaded on first use.
    static void DrawDefaultImage(CDC* pDC, CPoint pt, int nIndex);
    static CSize GetDefaultImageSize();
    static void LoadDefaultImages();
    // The back buffer, kept while the view area keeps its size.
    CBitmap m_bmpPaint;
    CSize m_sizePaint{0, 0};
    // End of drawing

    // The bars exist while the window does; the views place them.
    CVizoScrollBar* GetScrollBarCtrl(int nBar) const;
    virtual CVizoScrollBar* GetHeaderScrollBarCtrl(BOOL bHeader) const;

    BOOL m_bReadOnly = FALSE;
    CVizoScrollBar m_wndScrollHeader; // id 3
    CVizoScrollBar m_wndScrollVert;   // id 1
    CVizoScrollBar m_wndScrollHorz;   // id 4
    BOOL m_bScrollVisible = TRUE;
    BOOL m_bHeaderScrollingEnabled = TRUE;
    COLORREF m_clrBackground = 0xFF000000u; // 0xFF000000: none
    // Read by the visual manager; kept as a field.
    int m_nDrawingStyle = 0;
    double m_dblWorkHourStart = 9.0;
    double m_dblWorkHourEnd = 18.0;
    double m_dblFirstViewHour = 0.0;
    double m_dblLastViewHour = 23.0;
    double m_dblFirstPrintHour = 0.0;
    double m_dblLastPrintHour = 23.0;
    int m_nWorkWeekDays = 5;
    int m_Type = VIZO_PLANNER_TYPE_DAY;
    int m_ChangeOperation = VIZO_PLANNER_CHANGE_OPERATION_NONE;
    CArray<CVizoAppointment*> m_arQueryApps;
    CList<CVizoAppointment*> m_lsSelectedApps{10};
    int m_TimeDelta = 0;
    BOOL m_bScheduleTimeDeltaDay = FALSE;
    CImageList m_ilImages;
    CSize m_szImage{0, 0};
    CVizoPlannerView* m_pViews[kViewCount] = {};
    CVizoPlannerView* m_pCurrentView = nullptr;
    CVizoPlannerDropTarget m_DropTarget;
    CVizoPlannerDropSource m_DropSource;
    BOOL m_bCaptured = FALSE;
    CWnd* m_pWndPrevCapture = nullptr;
    POINT m_ptCapture{0, 0};
    POINT m_ptDragCurrent{0, 0};
    BOOL m_bDragDrop = FALSE;
    DROPEFFECT m_dragEffect = 0;
    COleDateTime m_dtDrop;
    BOOL m_bDropRefused = FALSE;
    BOOL m_bNotifyParent = TRUE;
    CWnd* m_pWndNotify = nullptr;
    COleDateTime m_dtCalendarFirst;
    COleDateTime m_dtCalendarLast;
    CVizoAppointmentBaseStorage* m_pAppsStorage = nullptr;
    BOOL m_bMultiStorage = FALSE;
    CVizoPlannerClockIcons* m_pClockIcons = nullptr;
    CToolTipCtrl* m_pToolTip = nullptr; // kind 0x100 of the tooltip manager
    int m_nToolTipCount = 0;
    BOOL m_bToolTipEnabled = TRUE;
    BOOL m_bToolTipAlways = FALSE;
    BOOL m_bToolTipFullRect = FALSE;
    BOOL m_bDefaultDrawFlags = TRUE;
    DWORD m_dwDrawFlags = 0;
    BOOL m_bUseWeekDaysView = FALSE;
    BOOL m_bDefaultMultiStorage = FALSE;

    // Mouse capture after a press the view took, which may become an OLE drag.
    void BeginDragCapture();
    void ReleaseDragCapture();
    void EndDragDrop();
    BOOL IsDragDropAvailable() const;

    // Relays to the tooltip; clipboard and editing keys go to an open editor.
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnToolTipNeedText(NMHDR* pHdr);
    void CreatePlannerToolTip();
    BOOL OnGesturePan(const POINT& ptFrom, const POINT& ptTo, SIZE& sizeOverPan) override;
    // Input handlers; TRUE when the message needs no default handling.
    BOOL HandleLButtonDown(UINT nFlags, CPoint point);
    BOOL HandleLButtonUp(UINT nFlags, CPoint point);
    BOOL HandleKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void CycleSelectionWithTab();
    // To a host view only; a keyboard request gets a point at the selection.
    void ForwardContextMenu(HWND hWnd, CPoint point);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void DestroyViews();
    // The first selection of a day: the first view hour on the time grid.
    COleDateTime GetDefaultSelectionStart(const COleDateTime& day) const;
    void CarrySelection(const COleDateTime& selStart, const COleDateTime& selEnd);
    BOOL IsDayBased(int type) const;
    // The control relays out the whole view for all-day and multi-day changes.
    BOOL NeedsLayout(const CVizoAppointment* pApp) const;
    void Redraw();

    static WORD m_nClipboardFormat;
    static int m_nFirstDayOfWeek; // plus one; 1 = Sunday

    HWND m_hwndCalendar = nullptr;

    // Printing
public:
    // Makes the job's print object: pClass when it derives from
    // CVizoPlannerPrint, else the one the view type and its day count ask
    // for; it replaces an earlier one and prepares pInfo (one page).
    virtual void CreatePrinter(CPrintInfo* pInfo, CRuntimeClass* pClass = nullptr);
    // The print object reads the view's dates and queries its range (the
    // current resource's appointments with a multi-resource storage).
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo, CRuntimeClass* pClass = nullptr);
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    // Deletes the print object and lays the control out again.
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
    CVizoPlannerPrint* GetPrinter() const { return m_pPrinter.get(); }

    struct CPrinterDeleter {
        void operator()(CVizoPlannerPrint* pPrinter) const;
    };
    // From CreatePrinter to OnEndPrinting.
    std::unique_ptr<CVizoPlannerPrint, CPrinterDeleter> m_pPrinter;
};

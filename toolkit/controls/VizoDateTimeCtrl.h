// CVizoDateTimeCtrl: the toolkit's date and time picker. An owner-drawn
// button that shows its value as a row of parts (check box, day, month,
// year, hour, minute, AM/PM, second), edited by keys, wheel, an embedded
// spin button and a drop-down month calendar. Names and separators come
// from GetLocaleInfoW; the process locale is never switched.
#pragma once

#include "Afx.h"
#include "Button.h"
#include "OleDateTime.h"
#include "String.h"
#include "VizoCalendar.h"
#include "VizoSpinButtonCtrl.h"

class CDC;

class CVizoDateTimeCtrl : public CButton {
    DECLARE_DYNCREATE(CVizoDateTimeCtrl)
public:
    // Part kinds, in the order they may be shown.
    enum {
        PartNone = 0,
        PartCheckBox = 1,
        PartDay = 2,
        PartMonth = 3,
        PartYear = 4,
        PartHour = 5,
        PartMinute = 6,
        PartAmPm = 7,
        PartSecond = 8,
    };
    // SetState bits (value and mask alike).
    enum {
        DTM_SPIN = 0x1,
        DTM_DATE = 0x2,
        DTM_TIME = 0x4,
        DTM_CHECKBOX = 0x8,
        DTM_DROPCALENDAR = 0x10,
        DTM_TIME24H = 0x20,
        DTM_CHECKED = 0x40,
        DTM_TIME24HBYLOCALE = 0x80,
        DTM_SECONDS = 0x100,
    };
    static constexpr int kMaxParts = 8;
    static constexpr UINT kSpinId = 1;

    CVizoDateTimeCtrl();
    ~CVizoDateTimeCtrl() override;

    DATE GetDate();
    void SetDate(DATE date);
    void SetState(UINT nFlags, UINT nMask);
    UINT GetState() const;
    void SetUncheckedText(LPCTSTR lpszText, BOOL bRedraw = TRUE);
    void SetAutoSize(BOOL bSet);
    void SetTextColor(COLORREF clr, BOOL bRedraw = TRUE);
    void SetBackgroundColor(COLORREF clr, BOOL bRedraw = TRUE);
    void SetVisualManagerStyle(BOOL bSet);
    void RecalcLayout();
    BOOL IsDateValid(const COleDateTime& date) const;
    static int GetDaysInMonth(int nMonth, int nYear);
    void SetMinDate(const COleDateTime& date) { m_MinDate = date; }
    void SetMaxDate(const COleDateTime& date) { m_MaxDate = date; }
    void SetPartner(HWND hPartner, BOOL bRangeEnd) { m_hPartner = hPartner; m_bRangeEnd = bRangeEnd; }

    virtual CString GetText();
    virtual void ReleaseDropButton();
    virtual void ToggleCalendar();
    virtual void OnDateChanged();
    virtual void CloseCalendar(const COleDateTime& date);
    virtual void BuildParts();

    // Read by tests and the grid's in-place editing.
    int GetPartCount() const { return m_iPartsNumber; }
    int GetPartKind(int i) const { return i >= 0 && i < kMaxParts ? m_arPartsOrder[i] : 0; }
    CRect GetPartRect(int i) const { return i >= 0 && i < kMaxParts ? CRect(m_arPartRects[i]) : CRect(); }
    int GetCurrentPart() const { return m_iPartNum; }
    int GetCurrentPartKind() const { return m_CurrPartType; }
    BOOL IsChecked() const { return m_bChecked; }
    BOOL IsDigitPending() const { return m_iPrevDigit != -1; }
    BOOL Is24HourFormat() const { return m_b24HoursFormat; }
    const COleDateTime& GetValue() const { return m_Date; }
    CRect GetDropButtonRect() const { return m_rectDropButton; }
    CRect GetCheckBoxRect() const { return m_rectCheck; }
    CRect GetTextRect() const { return m_rectText; }
    CVizoCalendar* GetCalendar() const { return m_pPopup; }
    CVizoSpinButtonCtrl& GetSpin() { return m_wndSpin; }

    // Options and look, set before creation or followed by RecalcLayout.
    BOOL m_bDrawDateTimeOnly = FALSE;
    int m_monthFormat = 0; // 0 "%b", 1 "%B", 2 "%m"; -1 from the locale
    int m_nDateOrder = -1; // -1 locale; 0 MDY, 1 DMY, 2 YMD
    BOOL m_b2DigitsInYear = TRUE;
    int m_iYearPos = 2090; // end of the two-digit year window
    BOOL m_bCheckBoxIsAvailable = TRUE;
    BOOL m_bDropButtonIsAvailable = TRUE;
    BOOL m_bShowDate = TRUE;
    BOOL m_bShowTime = TRUE;
    BOOL m_spinButton = TRUE;
    BOOL m_bAutoResize = TRUE;
    BOOL m_bVisualManagerStyle;
    BOOL m_bTime24HByLocale = TRUE;
    BOOL m_bShowSeconds = FALSE;
    BOOL m_bNoRefocus = FALSE;
    BOOL m_bKeepProcessLocale = FALSE; // kept for callers; nothing switches the locale
    int m_nWeekDayLetters = 2;
    BOOL m_bShowTodayButton = TRUE;
    BOOL m_bReadOnly = FALSE;
    int m_nFirstDayOfWeek = 0; // the calendar gets this − 1 (-1: the locale's)

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PreSubclassWindow() override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    void AdjustControl(CRect rect);
    void OnDraw(CDC* pDC, CRect rectClient, BOOL bDisabled);
    CString FormatPart(int nKind, const COleDateTime& date) const;
    // The parts side by side as the value (or, for sizing, the widest value)
    // shows them, each as wide as its text; returns the last text part's right.
    int PlaceParts(CDC* pDC, BOOL bWidest = FALSE);
    CString MonthName(int nMonth, BOOL bFull) const;
    HFONT ControlFont() const;
    BOOL IsDateOnlyValid() const;
    void RedrawRect(const CRect* pRect);
    int FindPart(int nKind) const;
    BOOL SetValueChecked(const COleDateTime& date);

    // Editing.
    void OnKeyDown(UINT nChar);
    void PushDigit(int nDigit);
    void ChangeMonth(UINT nChar);
    void ChangeAmPm(UINT nChar);
    void ScrollCurrPart(int iDelta);
    void ScrollCurrPartToLimit(BOOL bTop);
    void SelectNext();
    void SelectPrev();
    void ToggleCheck();
    int GetPartFromPoint(CPoint pt) const;
    void OnLButtonDown(CPoint pt);
    void OnLButtonUp();
    void OnMouseMove(CPoint pt);
    void OnMouseLeave();
    void OnMouseWheel(short zDelta);
    void UpdateSpinEnabled();

    HFONT m_hFont = nullptr;
    CRect m_rectCheck;
    CRect m_rectDropButton;
    CRect m_rectText;
    COleDateTime m_Date;
    COleDateTime m_MinDate;
    COleDateTime m_MaxDate;
    int m_CurrPartType = PartNone;
    int m_iPartNum = 0;
    BOOL m_bShowCheckBox = FALSE;
    BOOL m_bChecked = TRUE;
    int m_arPartsOrder[kMaxParts] = {};
    RECT m_arPartRects[kMaxParts] = {};
    int m_iPartsNumber = 0;
    BOOL m_b24HoursFormat = FALSE;
    BOOL m_bIsFocused = FALSE;
    CString m_strDateSeparator;
    CString m_strTimeSeparator;
    int m_iPrevDigit = -1;
    CVizoSpinButtonCtrl m_wndSpin;
    CRect m_rectSpin;
    CVizoCalendar* m_pPopup = nullptr;
    BOOL m_bRangeShown = FALSE;
    BOOL m_bDropButtonIsPressed = FALSE;
    BOOL m_bMouseOnDropButton = FALSE;
    BOOL m_bCheckBoxIsHot = FALSE;
    int m_iControlWidth = 0;
    int m_iControlHeight = 0;
    CString m_strAM;
    CString m_strPM;
    COleDateTime m_WidestDate;
    int m_iYearDigits = 0;
    BOOL m_bIsCreated = FALSE;
    COLORREF m_colorText = static_cast<COLORREF>(-1);
    COLORREF m_colorBackground = static_cast<COLORREF>(-1);
    BOOL m_bTracked = FALSE;
    CString m_strUncheckedText;
    HWND m_hPartner = nullptr;
    BOOL m_bRangeEnd = FALSE;
    BOOL m_bInLayout = FALSE;
    BOOL m_bRelayout = FALSE;
};

// The e-mail browser's date pickers: numeric months, date only, check box,
// drop-down calendar and a text while unchecked; no behaviour of its own.
class CVizoDateTimeCtrlEx : public CVizoDateTimeCtrl {
    DECLARE_DYNCREATE(CVizoDateTimeCtrlEx)
};

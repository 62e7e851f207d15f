// The base of the planner's print objects: one page of the current view's
// dates on a printer (or preview) DC, with a page header, a page footer and
// a body the derived printers fill. It keeps its own query of the printed
// range and works in printer units, in black and greys.
#pragma once

#include "Afx.h"
#include "Array.h"
#include "Brush.h"
#include "Font.h"
#include "OleDateTime.h"
#include "Pen.h"
#include "Rect.h"

#include <vector>

class CDC;
class CVizoAppointment;
class CVizoAppointmentDrawStruct;
class CVizoPlannerManagerCtrl;
struct CPrintInfo;

class CVizoPlannerPrint : public CObject {
    DECLARE_DYNCREATE(CVizoPlannerPrint)
public:
    CVizoPlannerPrint();
    CVizoPlannerPrint(const CVizoPlannerPrint&) = delete;
    CVizoPlannerPrint& operator=(const CVizoPlannerPrint&) = delete;
    ~CVizoPlannerPrint() override;

    // Never written: a print object lives for one job.
    void Serialize(CArchive&) override {}

    virtual void SetCompressWeekend(BOOL) {}
    virtual BOOL IsCompressWeekend() const { return FALSE; }
    virtual void SetShowEndTime(BOOL) {}
    virtual BOOL IsShowEndTime() const { return TRUE; }

    virtual void OnPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo, CVizoPlannerManagerCtrl* pControl);
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    // Take effect at the next layout: call them before the first page.
    virtual void SetDrawPageHeader(BOOL bDraw) { m_bDrawPageHeader = bDraw; }
    virtual void SetDrawPageFooter(BOOL bDraw) { m_bDrawPageFooter = bDraw; }

    virtual void SetDate(const COleDateTime&) {}
    // Day caption pictures, widest first.
    virtual void GetCaptionFormatStrings(CStringArray&) {}
    virtual CString GetPageHeaderText() const { return CString(); }
    // The page layout, once per job.
    virtual void AdjustLayout(CDC* pDC, CPrintInfo* pInfo);
    // The derived printer's own areas carved out of the body.
    virtual void AdjustLayout(CDC*, const CRect&) {}
    virtual void AdjustRects() {}
    virtual void AdjustAppointments() {}
    virtual void AdjustPageHeader(CDC* pDC);
    virtual void AdjustPageFooter(CDC* pDC);
    virtual void AdjustCaptionFormat(CDC* pDC);
    virtual void CheckVisibleAppointments(const COleDateTime& date, const CRect& rect, BOOL bFullVisibleOnly);
    virtual void OnDrawPageHeader(CDC* pDC);
    virtual void OnDrawPageFooter(CDC* pDC);
    virtual void OnPaint(CDC*) {}
    // Bit 1: something hidden above, bit 2: below (with a date only).
    virtual BYTE OnDrawAppointments(CDC* pDC, const CRect& rect, const COleDateTime& date);
    virtual void OnDrawHeader(CDC* pDC, const CRect& rect, int dxColumn);
    virtual void OnDrawCaptionDate(CDC* pDC, const CRect& rect, const COleDateTime& date, BOOL bCenter,
                                   BOOL bUnderline, CBrush* pBrush);
    virtual void OnDrawCaptionText(CDC* pDC, const CRect& rect, const CString& strText, BOOL bCenter,
                                   BOOL bUnderline, CBrush* pBrush);
    // The painter of week and month printing; the day printer has its own.
    virtual void DrawAppointment(CDC* pDC, CVizoAppointment* pApp, CVizoAppointmentDrawStruct* pDS);

    // Whole days from m_DateStart to m_DateEnd, 1 to kMaxPrintedDays.
    int GetViewDuration() const;
    enum : int { kMaxPrintedDays = 366 };
    // OnBeginPrinting found what it needs: fonts exist and OnPrint may draw.
    BOOL IsPrepared() const { return m_Font.GetSafeHandle() != nullptr; }
    void SetDrawFlags(DWORD dwFlags) { m_dwDrawFlags = dwFlags; }
    DWORD GetDrawFlags() const { return m_dwDrawFlags; }

    // A date within half a second of zero means no date.
    static BOOL IsNullDate(const COleDateTime& date);
    // What of an appointment's text a page can show: up to the first NUL,
    // at most kMaxPrintedText characters.
    static CString GetPrintableText(const CString& str);
    enum : int { kMaxPrintedText = 4096 };

    CArray<CVizoAppointment*> m_arQueryApps;
    CRect m_rectApps;
    int m_nRowHeight = 0;
    COleDateTime m_Date{0.0};
    COleDateTime m_DateStart{0.0};
    COleDateTime m_DateEnd{0.0};
    std::vector<CRect> m_ViewRects;
    CBrush m_brGray;
    CBrush m_brDarkGray;
    CPen m_penBlack;
    COLORREF m_clrPen = RGB(0, 0, 0);
    COLORREF m_clrText = RGB(0, 0, 0);
    CSize m_OnePoint{0, 0};
    CRect m_rectPageHeader;
    CRect m_rectPageFooter;
    BOOL m_bDrawPageHeader = TRUE;
    BOOL m_bDrawPageFooter = TRUE;
    CFont m_Font;
    CFont m_FontBold;
    CFont m_FontVert;
    CFont m_FontHeader;
    CFont m_FontFooter;
    COleDateTime m_dtPrint{0.0};
    int m_nCurrentPage = 0;
    CString m_strCaptionFormat;
    BOOL m_bRecalcLayout = TRUE;
    // Of the views' draw flags printing honours WEEK_BAR, CAPTION_BOLD and
    // CAPTION_SHORT; none unless set.
    DWORD m_dwDrawFlags = 0;
    double m_dblFirstPrintHour = 0.0;
    double m_dblLastPrintHour = 23.0;
    CVizoPlannerManagerCtrl* m_pControl = nullptr; // during the job, not owned

protected:
    // Deletes the occurrences the query made, lets go of the rest.
    void ReleaseQuery();
    // Text height of a font on the DC's attribute handle.
    static int GetFontHeight(CDC* pDC, CFont& font);
    static void RecreateFont(CFont& font, const LOGFONTW& lf);
    // The lines (pen selected) from a to b.
    static void DrawLine(CDC* pDC, int x1, int y1, int x2, int y2);
};

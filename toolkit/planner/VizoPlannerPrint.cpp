/*
 * Prints the planner's current date range on one page, with an optional page header and footer.
 * OnBeginPrinting takes a snapshot of the control: dates, hours, appointments and fonts scaled to
 * the printer. The first OnPrint after it works out the layout, and each OnPrint then draws header
 * and footer from the stored rectangles. The queried appointments are shared by the layout,
 * visibility and drawing steps and are held until ReleaseQuery, which runs before the next query
 * and in the destructor.
 */
#include "VizoPlannerPrint.h"

#include "DC.h"
#include "LocaleFormat.h"
#include "PrintDialog.h"
#include "PrintInfo.h"
#include "SystemInfo.h"
#include "SystemTime.h"
#include "VizoAppointment.h"
#include "VizoAppointmentDrawStruct.h"
#include "VizoGlobalData.h"
#include "VizoPlannerDates.h"
#include "VizoPlannerManagerCtrl.h"
#include "VizoPlannerView.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNCREATE(CVizoPlannerPrint, CObject)

using namespace VizoPlannerDates;

namespace {

// Printer units per screen pixel: the ratio of the two resolutions rounded,
// never below one unit.
int PrintUnitsPerPixel(int printerDpi, int screenDpi)
{
    if (screenDpi <= 0)
        return 1;
    // A 600 dpi printer and a 96 dpi screen give 6.25, so 6 units. The lower limit of one keeps
    // gaps and lines from vanishing on a coarse device.
    return std::max(1, static_cast<int>(std::floor(static_cast<double>(printerDpi) / screenDpi + 0.5)));
}

} // namespace

CVizoPlannerPrint::CVizoPlannerPrint()
{
    m_brGray.CreateSolidBrush(RGB(228, 228, 228));
    m_brDarkGray.CreateSolidBrush(RGB(192, 192, 192));
    // A pen of width 0 is one device pixel wide under any mapping.
    m_penBlack.CreatePen(PS_SOLID, 0, RGB(0, 0, 0));
}

CVizoPlannerPrint::~CVizoPlannerPrint()
{
    ReleaseQuery();
}

// Ends the printer's hold on the query result. Clones made for recurrences belong to the printer
// and are deleted; the others live on elsewhere and only lose their print data.
void CVizoPlannerPrint::ReleaseQuery()
{
    for (INT_PTR i = 0; i < m_arQueryApps.GetSize(); i++) {
        CVizoAppointment* pApp = m_arQueryApps[i];
        if (pApp == nullptr)
            continue;
        if (pApp->IsRecurrenceClone())
            delete pApp;
        else
            pApp->ResetPrint();
    }
    // Without this the list would keep pointers to deleted clones, and the next call would delete
    // them again.
    m_arQueryApps.RemoveAll();
}

// A valid date of zero serves as "no date": CheckVisibleAppointments and OnDrawAppointments then
// skip their test for the day. An invalid date is not a null date.
BOOL CVizoPlannerPrint::IsNullDate(const COleDateTime& date)
{
    return date.GetStatus() == COleDateTime::valid && std::fabs(static_cast<DATE>(date)) < kHalfSecond;
}

CString CVizoPlannerPrint::GetPrintableText(const CString& str)
{
    int n = 0;
    const int nMax = std::min(str.GetLength(), static_cast<int>(kMaxPrintedText));
    // Stops at the length limit or at an embedded null character, whichever comes first.
    while (n < nMax && str[n] != L'\0')
        ++n;
    return n == str.GetLength() ? str : str.Left(n);
}

int CVizoPlannerPrint::GetViewDuration() const
{
    if (!IsUsable(m_DateStart) || !IsUsable(m_DateEnd))
        return 1;
    // The last day counts as well: midnight on the 1st to midnight on the 7th is 6 days apart and
    // gives 7. The half second keeps a difference just under a whole number from losing a day.
    const double days = Linear(m_DateEnd) - Linear(m_DateStart);
    // A reversed range prints its first day; a page holds a year of days at most.
    return std::clamp(static_cast<int>(days + kHalfSecond) + 1, 1, static_cast<int>(kMaxPrintedDays));
}

// Measures with the font selected for a moment and puts the old one back. The zeroed metrics make
// the result 0 if the query fails.
int CVizoPlannerPrint::GetFontHeight(CDC* pDC, CFont& font)
{
    CFont* pOld = pDC->SelectObject(&font);
    TEXTMETRICW tm{};
    pDC->GetTextMetrics(&tm);
    pDC->SelectObject(pOld);
    return tm.tmHeight;
}

// A font object can hold one handle, so the old one is deleted before the new one is created. The
// font must not be selected into a device context at that time.
void CVizoPlannerPrint::RecreateFont(CFont& font, const LOGFONTW& lf)
{
    if (font.GetSafeHandle() != nullptr)
        font.DeleteObject();
    font.CreateFontIndirect(&lf);
}

void CVizoPlannerPrint::DrawLine(CDC* pDC, int x1, int y1, int x2, int y2)
{
    // LineTo leaves out the end point itself, so the pixel at (x2, y2) is not drawn.
    pDC->MoveTo(x1, y1);
    pDC->LineTo(x2, y2);
}

// ---------------------------------------------------------------- the job

void CVizoPlannerPrint::OnPreparePrinting(CPrintInfo* pInfo)
{
    if (pInfo == nullptr)
        return;
    pInfo->SetMinPage(1);
    pInfo->SetMaxPage(1);
    // Greys out the selection and page range choices of the print dialog, which mean nothing for a
    // single page.
    if (pInfo->m_pPD != nullptr)
        pInfo->m_pPD->m_pd.Flags |= PD_NOSELECTION | PD_NOPAGENUMS;
}

// Must run before OnPrint. If an argument is missing or the control has no window, it returns at
// once and leaves all members as they were.
void CVizoPlannerPrint::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo, CVizoPlannerManagerCtrl* pControl)
{
    if (pControl == nullptr || pControl->GetSafeHwnd() == nullptr || pInfo == nullptr || pDC == nullptr ||
        pDC->GetSafeHdc() == nullptr)
        return;
    m_pControl = pControl;
    m_bRecalcLayout = TRUE;
    m_Date = pControl->GetDate();
    m_DateStart = pControl->GetDateStart();
    m_DateEnd = pControl->GetDateEnd();
    // Whole hours in 0-23, the last not before the first.
    const auto hour = [](double v) { return std::isfinite(v) ? std::clamp(static_cast<int>(v), 0, 23) : 0; };
    // The fraction is cut off and the value held to 0-23; infinite or NaN values become 0. A first
    // hour of 9 with a last hour of 7 prints 9 to 9.
    m_dblFirstPrintHour = hour(pControl->m_dblFirstPrintHour);
    m_dblLastPrintHour = std::max(m_dblFirstPrintHour, static_cast<double>(hour(pControl->m_dblLastPrintHour)));
    SetDate(m_Date);
    CVizoPlannerView* pView = pControl->GetCurrentView();
    SetCompressWeekend(pView != nullptr && pView->IsCompressWeekend());

    // Appointments from an earlier job have to go before the query fills the list again.
    ReleaseQuery();
    if (IsUsable(m_DateStart) && IsUsable(m_DateEnd))
        pControl->QueryAppointments(m_arQueryApps, m_DateStart, m_DateEnd);

    // The control's font: its view's regular one, else the toolkit's.
    LOGFONTW lf{};
    const HFONT hFont = pView != nullptr ? pView->GetFont(FALSE, FALSE) : nullptr;
    // GetObjectW returns 0 for a handle it cannot read, so that case falls back like a missing
    // font.
    if (hFont == nullptr || ::GetObjectW(hFont, sizeof lf, &lf) == 0)
        VIZOGetGlobalData().m_fontRegular.GetLogFont(&lf);
    HDC hScreen = ::GetDC(nullptr);
    const int screenX = ::GetDeviceCaps(hScreen, LOGPIXELSX), screenY = ::GetDeviceCaps(hScreen, LOGPIXELSY);
    ::ReleaseDC(nullptr, hScreen);
    const int printerX = pDC->GetDeviceCaps(LOGPIXELSX), printerY = pDC->GetDeviceCaps(LOGPIXELSY);
    // Keeps the printed size equal to the size on screen: a height of -12 at 96 dpi becomes -75 at
    // 600 dpi. The sign survives, and with it the meaning of the height as character or cell
    // height. The lower limit of 1 avoids a division by zero.
    lf.lfHeight = ::MulDiv(lf.lfHeight, printerY, std::max(1, screenY));
    lf.lfWidth = ::MulDiv(lf.lfWidth, printerX, std::max(1, screenX));
    // One screen pixel in printer units, separately for each direction; the margins, gaps and
    // offsets below are multiples of it.
    m_OnePoint = CSize(PrintUnitsPerPixel(printerX, screenX), PrintUnitsPerPixel(printerY, screenY));

    RecreateFont(m_Font, lf);
    LOGFONTW lfBold = lf;
    lfBold.lfWeight = FW_BOLD;
    RecreateFont(m_FontBold, lfBold);
    LOGFONTW lfVert = lf;
    // The angle is in tenths of a degree, so 900 is a quarter turn and the text runs upwards.
    lfVert.lfEscapement = lfVert.lfOrientation = 900;
    RecreateFont(m_FontVert, lfVert);

    m_rectApps.SetRectEmpty();
    m_rectPageHeader.SetRectEmpty();
    m_rectPageFooter.SetRectEmpty();
    // Taken once per job, so the footer shows the same time on each OnPrint.
    m_dtPrint = COleDateTime::GetCurrentTime();
    m_nCurrentPage = 0;
}

void CVizoPlannerPrint::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    if (pDC == nullptr || pDC->GetSafeHdc() == nullptr || pInfo == nullptr || !IsPrepared())
        return;
    // The layout needs the drawing rectangle in pInfo, so it waits for the first OnPrint; later
    // calls reuse it until the next OnBeginPrinting.
    if (m_bRecalcLayout) {
        AdjustLayout(pDC, pInfo);
        m_bRecalcLayout = FALSE;
    }
    m_nCurrentPage = static_cast<int>(pInfo->m_nCurPage);
    OnDrawPageHeader(pDC);
    OnDrawPageFooter(pDC);
}

// Works from the outside in: header and footer cut their strips off m_rectApps, and the steps that
// follow share out what is left. AdjustRects has to run before AdjustCaptionFormat, which reads
// the widths in m_ViewRects.
void CVizoPlannerPrint::AdjustLayout(CDC* pDC, CPrintInfo* pInfo)
{
    m_rectApps = pInfo->m_rectDraw;
    if (m_bDrawPageHeader) {
        AdjustPageHeader(pDC);
        if (!m_rectPageHeader.IsRectEmpty())
            m_rectApps.top = m_rectPageHeader.bottom + 6 * m_OnePoint.cy;
    }
    if (m_bDrawPageFooter) {
        AdjustPageFooter(pDC);
        if (!m_rectPageFooter.IsRectEmpty())
            m_rectApps.bottom = m_rectPageFooter.top - 6 * m_OnePoint.cy;
    }
    // The bold font stays selected until the end of the function, so the caption widths in
    // AdjustCaptionFormat are measured with it.
    CFont* pOld = pDC->SelectObject(&m_FontBold);
    TEXTMETRICW tm{};
    pDC->GetTextMetrics(&tm);
    m_nRowHeight = tm.tmHeight + 4 * m_OnePoint.cy;
    m_rectApps.DeflateRect(m_OnePoint.cx, m_OnePoint.cy);

    // A copy, so that the rectangle handed over stays the same even if m_rectApps changes during
    // the call.
    const CRect rectClient = m_rectApps;
    AdjustLayout(pDC, rectClient);
    m_ViewRects.clear();
    AdjustRects();
    AdjustCaptionFormat(pDC);
    AdjustAppointments();
    pDC->SelectObject(pOld);
}

void CVizoPlannerPrint::AdjustPageHeader(CDC* pDC)
{
    LOGFONTW lf{};
    m_Font.GetLogFont(&lf);
    lf.lfWeight = FW_BOLD;
    lf.lfHeight *= 3;
    RecreateFont(m_FontHeader, lf);
    m_rectPageHeader = m_rectApps;
    // Room for two lines of the tripled font, each with two units of spacing. Nothing limits the
    // strip to the height of the page.
    m_rectPageHeader.bottom = m_rectPageHeader.top + 2 * (GetFontHeight(pDC, m_FontHeader) + 2 * m_OnePoint.cy);
}

void CVizoPlannerPrint::AdjustPageFooter(CDC* pDC)
{
    LOGFONTW lf{};
    m_Font.GetLogFont(&lf);
    RecreateFont(m_FontFooter, lf);
    m_rectPageFooter = m_rectApps;
    m_rectPageFooter.top = m_rectPageFooter.bottom - (GetFontHeight(pDC, m_FontFooter) + 4 * m_OnePoint.cy);
}

// Tries the formats in order and keeps the first in which every day's caption fits its rectangle.
// If none fits, the last one tried remains; if there are no rectangles, the first is taken.
void CVizoPlannerPrint::AdjustCaptionFormat(CDC* pDC)
{
    // The range can have more days than there are rectangles; the smaller count keeps the index
    // valid.
    const int nDays = std::min(GetViewDuration(), static_cast<int>(m_ViewRects.size()));
    CStringArray formats;
    GetCaptionFormatStrings(formats);
    for (INT_PTR f = 0; f < formats.GetSize(); f++) {
        m_strCaptionFormat = formats[f];
        bool bFits = true;
        for (int i = 0; i < nDays && bFits; i++) {
            const COleDateTime date = m_DateStart + COleDateTimeSpan(static_cast<double>(i));
            const CString str = CVizoPlannerView::FormatDate(date, m_strCaptionFormat, LOCALE_USER_DEFAULT);
            if (m_ViewRects[static_cast<size_t>(i)].Width() < pDC->GetTextExtent(str).cx)
                bFits = false;
        }
        if (bFits)
            break;
    }
}

// Stores for each appointment on the date whether its print rectangle shows inside rect;
// OnDrawAppointments reads that result, so this has to run first.
void CVizoPlannerPrint::CheckVisibleAppointments(const COleDateTime& date, const CRect& rect, BOOL bFullVisibleOnly)
{
    const BOOL bDate = !IsNullDate(date);
    for (INT_PTR i = 0; i < m_arQueryApps.GetSize(); i++) {
        CVizoAppointment* pApp = m_arQueryApps[i];
        if (pApp == nullptr || (bDate && !CVizoPlannerView::IsAppointmentInDate(*pApp, date)))
            continue;
        const CRect rectApp = pApp->GetRectPrint(date);
        CRect rectInter;
        rectInter.IntersectRect(rectApp, rect);
        BOOL bVisible = FALSE;
        // The strict test needs the full height inside rect and a bottom strictly above its
        // bottom: in 0-100 an item at 80-99 passes and one at 80-100 does not. The loose test
        // below needs only more than one unit of height.
        if (bFullVisibleOnly)
            bVisible = !rectApp.IsRectEmpty() && rectInter.Height() == rectApp.Height() && rectInter.bottom < rect.bottom;
        else
            bVisible = rectInter.Height() > 1;
        pApp->SetVisiblePrint(bVisible, date);
    }
}

// ---------------------------------------------------------------- drawing

void CVizoPlannerPrint::OnDrawPageHeader(CDC* pDC)
{
    if (m_rectPageHeader.IsRectEmpty())
        return;
    CBrush* pOldBrush = pDC->SelectObject(&m_brGray);
    CPen* pOldPen = pDC->SelectObject(&m_penBlack);
    pDC->Rectangle(m_rectPageHeader);
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);

    const CString strText = GetPageHeaderText();
    if (!strText.IsEmpty()) {
        const int nOldMode = pDC->SetBkMode(TRANSPARENT);
        CFont* pOldFont = pDC->SelectObject(&m_FontHeader);
        CRect rect = m_rectPageHeader;
        rect.DeflateRect(4 * m_OnePoint.cx, m_OnePoint.cy);
        // Format 0 means top left with line breaks at newlines, which suits the two-line height of
        // the strip.
        pDC->DrawText(strText, rect, 0);
        pDC->SelectObject(pOldFont);
        pDC->SetBkMode(nOldMode);
    }
    pDC->Draw3dRect(m_rectPageHeader, m_clrPen, m_clrPen);
}

void CVizoPlannerPrint::OnDrawPageFooter(CDC* pDC)
{
    if (m_rectPageFooter.IsRectEmpty())
        return;
    // Date and page number share one rectangle and differ only in alignment, right and centre.
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    CFont* pOldFont = pDC->SelectObject(&m_FontFooter);
    CRect rect = m_rectPageFooter;
    rect.DeflateRect(0, m_OnePoint.cy);

    // Zeroed, so a failed locale query leaves an empty format and not random characters.
    wchar_t szLongDate[128] = {};
    ::GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SLONGDATE, szLongDate, 128);
    const CString strDate = CVizoPlannerView::FormatDate(m_dtPrint, szLongDate, LOCALE_USER_DEFAULT) + L" " +
                            CVizoAppointment::FormatTime(m_dtPrint, TIME_NOSECONDS, FALSE, LOCALE_USER_DEFAULT);
    pDC->DrawText(strDate, rect, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    CString strPage;
    strPage.Format(L"%d", m_nCurrentPage);
    pDC->DrawText(strPage, rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    pDC->SelectObject(pOldFont);
    pDC->SetBkMode(nOldMode);
}

// Draws the appointments of one day and reports the hidden ones as bits: 1 for those ending at or
// above the top of rect, 2 for the rest, 3 if there are both. With a null date it draws all of
// them without a visibility test and returns 0.
BYTE CVizoPlannerPrint::OnDrawAppointments(CDC* pDC, const CRect& rect, const COleDateTime& date)
{
    const BOOL bDate = !IsNullDate(date);
    BYTE result = 0;
    for (INT_PTR i = 0; i < m_arQueryApps.GetSize(); i++) {
        CVizoAppointment* pApp = m_arQueryApps[i];
        if (pApp == nullptr)
            continue;
        if (bDate) {
            if (!CVizoPlannerView::IsAppointmentInDate(*pApp, date))
                continue;
            if (!pApp->IsVisiblePrint(date)) {
                // With an all-zero rect there is no top to compare with, so each hidden item
                // counts as bit 1.
                if ((rect.left == 0 && rect.top == 0 && rect.right == 0 && rect.bottom == 0) ||
                    pApp->GetRectPrint(date).bottom <= rect.top)
                    result |= 1;
                else
                    result |= 2;
                continue;
            }
        }
        // Set only for the length of the call, so the appointment keeps no pointer to a printer
        // that may be gone later.
        pApp->m_pPrinter = this;
        pApp->OnPrint(pDC);
        pApp->m_pPrinter = nullptr;
    }
    return bDate ? result : 0;
}

void CVizoPlannerPrint::OnDrawHeader(CDC* pDC, const CRect& rect, int /*dxColumn*/)
{
    pDC->FillRect(rect, &m_brGray);
}

void CVizoPlannerPrint::OnDrawCaptionDate(CDC* pDC, const CRect& rect, const COleDateTime& date, BOOL bCenter,
                                          BOOL bUnderline, CBrush* pBrush)
{
    OnDrawCaptionText(pDC, rect, CVizoPlannerView::FormatDate(date, m_strCaptionFormat, LOCALE_USER_DEFAULT),
                      bCenter, bUnderline, pBrush);
}

void CVizoPlannerPrint::OnDrawCaptionText(CDC* pDC, const CRect& rect, const CString& strText, BOOL bCenter,
                                          BOOL bUnderline, CBrush* pBrush)
{
    if (pBrush != nullptr)
        pDC->FillRect(rect, pBrush);
    CRect rectText = rect;
    rectText.DeflateRect(2 * m_OnePoint.cx, 0);
    const COLORREF clrOld = pDC->SetTextColor(m_clrText);
    if (m_dwDrawFlags & VIZO_PLANNER_DRAWFLAG_CAPTION_SHORT) {
        // In the short caption style a newline splits the text: "3\nMonday" puts 3 at the left and
        // Monday in the centre of the same line. bCenter has no effect here.
        const int nBreak = strText.Find(L'\n');
        if (nBreak < 0) {
            pDC->DrawText(strText, rectText, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        } else {
            pDC->DrawText(strText.Left(nBreak), rectText, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
            pDC->DrawText(strText.Mid(nBreak + 1), rectText, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }
    } else {
        pDC->DrawText(strText, rectText, (bCenter ? DT_CENTER : DT_RIGHT) | DT_VCENTER | DT_SINGLELINE);
    }
    pDC->SetTextColor(clrOld);
    if (bUnderline) {
        CPen* pOldPen = pDC->SelectObject(&m_penBlack);
        // The line lies on rect.bottom, just below the filled area, since a filled rectangle
        // leaves out its bottom row.
        DrawLine(pDC, rect.left, rect.bottom, rect.right, rect.bottom);
        pDC->SelectObject(pOldPen);
    }
}

// Draws one piece of an appointment. rect shrinks from the left as the times are written, and the
// description gets what remains.
void CVizoPlannerPrint::DrawAppointment(CDC* pDC, CVizoAppointment* pApp, CVizoAppointmentDrawStruct* pDS)
{
    if (pDC == nullptr || pDC->GetSafeHdc() == nullptr || pApp == nullptr || pDS == nullptr)
        return;
    const int cx = m_OnePoint.cx, cy = m_OnePoint.cy;
    CRect rect = pDS->GetRect();
    CString strStart = pApp->GetStartText();
    CString strFinish = pApp->GetFinishText();
    const BOOL bLong = pApp->IsAllDay() || pApp->IsMultiDay();
    // Start and finish less than half a second apart count as the same moment; only the start time
    // is then printed.
    const BOOL bNoDuration = !bLong && std::fabs(Linear(pApp->GetStart()) - Linear(pApp->GetFinish())) < kHalfSecond;

    // A short appointment over midnight: each piece ends or starts at midnight.
    if (!bLong && !CVizoPlannerView::IsOneDay(pApp->GetStart(), pApp->GetFinish())) {
        CString strMidnight = CVizoAppointment::FormatTime(DateOnly(pApp->GetFinish()), TIME_NOSECONDS, FALSE,
                                                           LOCALE_USER_DEFAULT);
        strMidnight.MakeLower();
        // For 22:00 to 02:00 the starting piece reads 22:00 to midnight and the finishing piece
        // midnight to 02:00.
        if (pDS->GetBorder() == VIZO_APPOINTMENT_DS_BORDER_START)
            strFinish = strMidnight;
        else if (pDS->GetBorder() == VIZO_APPOINTMENT_DS_BORDER_FINISH)
            strStart = strMidnight;
    }
    rect.DeflateRect((bLong ? 3 : 5) * cx, 0);

    // 0xFF000000 is treated as "no colour of its own". A long item is then filled white, while a
    // short one gets no fill and shows what is beneath it.
    if (pApp->GetBackgroundColor() != 0xFF000000u || bLong) {
        const COLORREF clr = pApp->GetBackgroundColor() != 0xFF000000u ? pApp->GetBackgroundColor() : RGB(255, 255, 255);
        pDC->FillSolidRect(rect, clr);
    }
    const COLORREF clrText = pApp->GetForegroundColor() != 0xFF000000u ? pApp->GetForegroundColor() : m_clrText;
    const COLORREF clrOld = pDC->SetTextColor(clrText);

    if (bLong) {
        CPen pen(PS_SOLID, 0, m_clrPen);
        CPen* pOldPen = pDC->SelectObject(&pen);
        const DWORD border = pDS->GetBorder();
        if (border == VIZO_APPOINTMENT_DS_BORDER_ALL) {
            // The empty brush keeps Rectangle from painting over the fill just made.
            CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
            pDC->Rectangle(rect);
            pDC->SelectObject(pOldBrush);
        } else {
            DrawLine(pDC, rect.left, rect.top, rect.right, rect.top);
            DrawLine(pDC, rect.left, rect.bottom - cy, rect.right, rect.bottom - cy);
            // A side is closed only where the appointment really starts or finishes, so a piece
            // that goes on stays open there.
            if (border & VIZO_APPOINTMENT_DS_BORDER_START)
                DrawLine(pDC, rect.left, rect.top, rect.left, rect.bottom);
            if (border & VIZO_APPOINTMENT_DS_BORDER_FINISH)
                DrawLine(pDC, rect.right - cx, rect.top, rect.right - cx, rect.bottom);
        }
        // The pen is local and must be out of the device context before it is destroyed at the end
        // of this block.
        pDC->SelectObject(pOldPen);
    } else if (!strStart.IsEmpty()) {
        const CSize sizeSpace = pDC->GetTextExtent(L" ");
        // One fixed sample sets the width of both time columns, so times line up from item to item
        // whatever their text.
        CString strSample = COleDateTime(2005, 1, 1, 23, 59, 0)
                                .Format(CVizoPlannerView::Is24HourFormat() ? L"%H:%M" : L"%H:%M%p");
        strSample.MakeLower();
        const int w = pDC->GetTextExtent(strSample).cx;
        // The start time needs twice the sample width, and the finish time three times that width
        // in what is left. With w = 40 and a space of 5, a width of 200 leaves 155 and shows both;
        // 130 leaves 85 and shows the start only.
        if (rect.Width() >= 2 * w) {
            CRect rectTime(rect.left, rect.top + cy, rect.left + w, rect.bottom);
            pDC->DrawText(strStart, rectTime, DT_RIGHT | DT_NOPREFIX);
            rect.left = rectTime.right + sizeSpace.cx;
            if (rect.Width() >= 3 * w) {
                if (!bNoDuration) {
                    rectTime.SetRect(rect.left, rect.top + cy, rect.left + w, rect.bottom);
                    pDC->DrawText(strFinish, rectTime, DT_RIGHT | DT_NOPREFIX);
                    rect.left = rectTime.right;
                }
                // Applies without a finish time too, so the description moves on by one more space
                // in either case.
                rect.left += sizeSpace.cx;
            }
        }
    }

    const CString strText = GetPrintableText(pApp->GetDescription());
    if (!strText.IsEmpty()) {
        CRect rectText(rect.left + 4 * cx, rect.top + cy, rect.right - cx, rect.bottom);
        UINT nFormat = DT_NOPREFIX;
        // Text too wide for the piece stays left-aligned, so that its beginning is what remains
        // readable.
        if (bLong && pDC->GetTextExtent(strText).cx < rectText.Width())
            nFormat |= DT_CENTER;
        pDC->DrawText(strText, rectText, nFormat);
    }
    pDC->SetTextColor(clrOld);
}

/*
 * Shows and edits a date and time on an owner-drawn button, split into parts such as day, month
 * and hour. AdjustControl lists the parts through BuildParts, measures them through PlaceParts and
 * sets the rectangles that OnDraw and the message handling rely on, so a change of visible parts
 * needs a new layout. WindowProc routes creation, painting, keys and mouse. ToggleCalendar opens a
 * popup calendar, and CloseCalendar takes its choice into m_Date and tells the parent with a
 * button click notification.
 */
#include "VizoDateTimeCtrl.h"

#include "DC.h"
#include "LocaleFormat.h"
#include "VizoColorSets.h"
#include "VizoGlobalData.h"
#include "VizoMemDC.h"
#include "VizoRegisteredMessages.h"
#include "VizoVisualManager.h"
#include "WinControls.h"
#include "WinGdi.h"

#include <algorithm>
#include <cmath>
#include <cwctype>

IMPLEMENT_DYNCREATE(CVizoDateTimeCtrl, CButton)
IMPLEMENT_DYNCREATE(CVizoDateTimeCtrlEx, CVizoDateTimeCtrl)

namespace {

// RDW_UPDATENOW paints before the call returns, so a redraw with these flags is not merged with
// later ones.
constexpr UINT kDateTimeRedrawFlags = RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE;

CString UserLocaleString(LCTYPE type)
{
    wchar_t buffer[128] = {};
    // Failure, including a value too long for the buffer, comes back as an empty string;
    // BuildParts replaces it with a default for the date order and the AM and PM texts.
    if (GetLocaleInfoW(LOCALE_USER_DEFAULT, type, buffer, 128) <= 0)
        return CString();
    return CString(buffer);
}

int ScaledToDpi(int n)
{
    return static_cast<int>(n * VIZOGetDPIScale());
}

// COleDateTime represents no year before 100; AdjustControl raises an earlier m_MinDate to this.
COleDateTime MinLimit()
{
    return COleDateTime(100, 1, 1, 0, 0, 0);
}

// Stays one year short of the last year COleDateTime can hold, 9999.
COleDateTime MaxLimit()
{
    return COleDateTime(9998, 12, 31, 23, 59, 59);
}

// The value 0.0 stands for "no date". It is also midnight of 30 December 1899, so that one moment
// cannot be told from an empty value.
BOOL IsEmptyDate(const COleDateTime& date)
{
    return date.GetStatus() == COleDateTime::valid && date.m_dt == 0.0;
}

// A date made of fields, invalid when they name no day.
COleDateTime MakeDate(int y, int mo, int d, int h, int mi, int s)
{
    COleDateTime date;
    date.SetDateTime(y, mo, d, h, mi, s);
    return date;
}

} // namespace

CVizoDateTimeCtrl::CVizoDateTimeCtrl()
    : m_bVisualManagerStyle(VIZOGetGlobalData().m_bDefaultVisualManagerStyle), m_Date(COleDateTime::GetCurrentTime()),
      m_MinDate(MinLimit()), m_MaxDate(MaxLimit())
{
    // An empty sample makes the first AdjustControl choose the widest one.
    m_WidestDate = COleDateTime();
}

CVizoDateTimeCtrl::~CVizoDateTimeCtrl() = default;

// ---- value ----

int CVizoDateTimeCtrl::GetDaysInMonth(int nMonth, int nYear)
{
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (nMonth < 1 || nMonth > 12)
        return 31; // only invalid dates ask, and those are refused anyway
    // Gregorian rule: 2000 and 2024 are leap years, 1900 is not.
    if (nMonth == 2 && ((nYear % 4 == 0 && nYear % 100 != 0) || nYear % 400 == 0))
        return 29;
    return kDays[nMonth - 1];
}

// Both limits are inclusive. An empty m_MaxDate means no upper limit, which lasts until a layout
// replaces it with MaxLimit.
BOOL CVizoDateTimeCtrl::IsDateValid(const COleDateTime& date) const
{
    if (date.GetStatus() != COleDateTime::valid)
        return FALSE;
    if (date < m_MinDate)
        return FALSE;
    if (!IsEmptyDate(m_MaxDate) && date > m_MaxDate)
        return FALSE;
    return TRUE;
}

// Answers the value as the visible parts describe it, and 0.0 while unchecked or when the fields
// make no date. A hidden date is replaced by today's and a hidden time by midnight: a control
// showing only hours and minutes at 14:30:25 gives today at 14:30:00.
DATE CVizoDateTimeCtrl::GetDate()
{
    if (!m_bChecked)
        return 0.0;
    const COleDateTime today = COleDateTime::GetCurrentTime();
    const COleDateTime& d = m_bShowDate ? m_Date : today;
    const int h = m_bShowTime ? m_Date.GetHour() : 0;
    const int mi = m_bShowTime ? m_Date.GetMinute() : 0;
    const int s = m_bShowTime && m_bShowSeconds ? m_Date.GetSecond() : 0;
    COleDateTime out = MakeDate(d.GetYear(), d.GetMonth(), d.GetDay(), h, mi, s);
    return out.GetStatus() == COleDateTime::valid ? out.m_dt : 0.0;
}

// Stores the value without testing it against the limits and without telling the parent; a caller
// that needs the notification sends it through OnDateChanged, as CloseCalendar does. With the
// check box shown, 0.0 unchecks the control and any other value checks it.
void CVizoDateTimeCtrl::SetDate(DATE date)
{
    m_Date = COleDateTime(date);
    if (m_bShowCheckBox) {
        m_bChecked = date != 0.0;
        UpdateSpinEnabled();
    }
    RedrawRect(nullptr);
}

UINT CVizoDateTimeCtrl::GetState() const
{
    UINT n = 0;
    n |= m_spinButton ? DTM_SPIN : 0;
    n |= m_bShowDate ? DTM_DATE : 0;
    n |= m_bShowTime ? DTM_TIME : 0;
    n |= m_bCheckBoxIsAvailable ? DTM_CHECKBOX : 0;
    n |= m_bDropButtonIsAvailable ? DTM_DROPCALENDAR : 0;
    n |= m_b24HoursFormat ? DTM_TIME24H : 0;
    n |= m_bChecked ? DTM_CHECKED : 0;
    n |= m_bTime24HByLocale ? DTM_TIME24HBYLOCALE : 0;
    n |= m_bShowSeconds ? DTM_SECONDS : 0;
    return n;
}

void CVizoDateTimeCtrl::SetState(UINT nFlags, UINT nMask)
{
    // Keeps a call that names neither part from hiding both. The mask still decides what is
    // written: flags and mask of DTM_SPIN alone switch the spin on and leave the date and time
    // parts as they were.
    if (!(nFlags & (DTM_DATE | DTM_TIME)))
        nFlags |= DTM_DATE | DTM_TIME;
    const auto apply = [&](UINT bit, BOOL& field) {
        if (nMask & bit)
            field = (nFlags & bit) != 0;
    };
    apply(DTM_SPIN, m_spinButton);
    apply(DTM_DATE, m_bShowDate);
    apply(DTM_TIME, m_bShowTime);
    apply(DTM_CHECKBOX, m_bCheckBoxIsAvailable);
    apply(DTM_DROPCALENDAR, m_bDropButtonIsAvailable);
    apply(DTM_TIME24H, m_b24HoursFormat);
    apply(DTM_CHECKED, m_bChecked);
    apply(DTM_TIME24HBYLOCALE, m_bTime24HByLocale);
    apply(DTM_SECONDS, m_bShowSeconds);
    // The flags decide which parts and buttons exist, so the rectangles have to be rebuilt.
    // Without a window the fields just wait for the first layout.
    if (GetSafeHwnd())
        RecalcLayout();
}

void CVizoDateTimeCtrl::SetUncheckedText(LPCTSTR lpszText, BOOL bRedraw)
{
    m_strUncheckedText = lpszText ? lpszText : L"";
    if (bRedraw)
        RedrawRect(nullptr);
}

void CVizoDateTimeCtrl::SetAutoSize(BOOL bSet)
{
    m_bAutoResize = bSet;
    if (GetSafeHwnd()) {
        RecalcLayout();
        RedrawRect(nullptr);
    }
}

void CVizoDateTimeCtrl::SetTextColor(COLORREF clr, BOOL bRedraw)
{
    m_colorText = clr;
    if (bRedraw)
        RedrawRect(nullptr);
}

void CVizoDateTimeCtrl::SetBackgroundColor(COLORREF clr, BOOL bRedraw)
{
    m_colorBackground = clr;
    // The spin is a child window that paints itself, so it needs its own copy of the colour.
    m_wndSpin.m_clrBackground = clr;
    if (bRedraw)
        RedrawRect(nullptr);
}

void CVizoDateTimeCtrl::SetVisualManagerStyle(BOOL bSet)
{
    m_bVisualManagerStyle = bSet;
    m_wndSpin.m_bVisualManagerStyle = bSet;
    RedrawRect(nullptr);
}

void CVizoDateTimeCtrl::RecalcLayout()
{
    if (!GetSafeHwnd())
        return;
    // Forgets the sample so that AdjustControl searches the month names again with the present
    // font.
    m_WidestDate = COleDateTime();
    CRect rect;
    GetClientRect(rect);
    AdjustControl(rect);
}

// A null rectangle means the whole client area. Without a window nothing happens, so the setters
// can be used before creation.
void CVizoDateTimeCtrl::RedrawRect(const CRect* pRect)
{
    if (GetSafeHwnd())
        RedrawWindow(pRect, nullptr, kDateTimeRedrawFlags);
}

void CVizoDateTimeCtrl::UpdateSpinEnabled()
{
    if (m_wndSpin.GetSafeHwnd())
        m_wndSpin.EnableWindow(IsWindowEnabled() && m_bChecked && !m_bReadOnly);
}

// Falls back to a stock font until WM_SETFONT has brought one. Neither handle is owned here, so
// neither may be deleted.
HFONT CVizoDateTimeCtrl::ControlFont() const
{
    return m_hFont ? m_hFont : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

int CVizoDateTimeCtrl::FindPart(int nKind) const
{
    for (int i = 0; i < m_iPartsNumber; ++i)
        if (m_arPartsOrder[i] == nKind)
            return i;
    return -1;
}

// ---- text ----

CString CVizoDateTimeCtrl::MonthName(int nMonth, BOOL bFull) const
{
    if (nMonth < 1 || nMonth > 12)
        return CString();
    // The locale constants of the twelve months follow one another, in the full and in the short
    // series, so month 3 is the first constant plus 2.
    return UserLocaleString((bFull ? LOCALE_SMONTHNAME1 : LOCALE_SABBREVMONTHNAME1) + static_cast<LCTYPE>(nMonth - 1));
}

// Each part as the strftime conversions named for it would write it, with
// names from the user's locale (never from the process's C locale).
CString CVizoDateTimeCtrl::FormatPart(int nKind, const COleDateTime& date) const
{
    CString s;
    const BOOL bValid = date.GetStatus() == COleDateTime::valid;
    switch (nKind) {
    case PartDay:
        s.Format(L"%02d", bValid ? date.GetDay() : 0);
        break;
    case PartMonth:
        // m_monthFormat is 2 for digits, 1 for the full name and 0 for the short name; -1 means
        // AdjustControl has not chosen yet. An invalid date takes the digit form because it has no
        // month to name.
        if (m_monthFormat == 2 || !bValid)
            s.Format(L"%02d", bValid ? date.GetMonth() : 0);
        else
            s = MonthName(date.GetMonth(), m_monthFormat == 1);
        break;
    case PartYear:
        s.Format(L"%04d", bValid ? date.GetYear() : -1);
        break;
    case PartHour: {
        const int h = bValid ? date.GetHour() : 0;
        // On the 12-hour clock 0 and 12 both show as 12, and 13 shows as 01.
        s.Format(L"%02d", m_b24HoursFormat ? h : (h % 12 == 0 ? 12 : h % 12));
        break;
    }
    case PartMinute:
        s.Format(L"%02d", bValid ? date.GetMinute() : 0);
        break;
    case PartSecond:
        s.Format(L"%02d", bValid ? date.GetSecond() : 0);
        break;
    case PartAmPm:
        s = (bValid ? date.GetHour() : 0) < 12 ? m_strAM : m_strPM;
        break;
    default:
        break;
    }
    return s;
}

CString CVizoDateTimeCtrl::GetText()
{
    CString str;
    for (int i = 0; i < m_iPartsNumber; ++i) {
        const int nKind = m_arPartsOrder[i];
        // The check box takes a slot among the parts but has no text.
        if (nKind == PartCheckBox)
            continue;
        str += FormatPart(nKind, m_Date);
        if (i + 1 < m_iPartsNumber) {
            const int nNext = m_arPartsOrder[i + 1];
            // The range test needs the month's value to lie between those of day and year. Two
            // date parts are joined by the date separator, two time parts by the time separator,
            // all other neighbours by a space: 5 March 2024, 14:05 can read 05/03/2024 14:05.
            const BOOL bDate = nKind >= PartDay && nKind <= PartYear && nNext >= PartDay && nNext <= PartYear;
            const BOOL bTime = (nKind == PartHour || nKind == PartMinute || nKind == PartSecond) &&
                               (nNext == PartHour || nNext == PartMinute || nNext == PartSecond);
            str += bDate ? m_strDateSeparator : bTime ? m_strTimeSeparator : CString(L" ");
        }
    }
    return str;
}

// ---- parts and layout ----

void CVizoDateTimeCtrl::BuildParts()
{
    // All slots are cleared, not just those in use, so a shorter list leaves no old part or
    // rectangle behind it.
    m_iPartsNumber = 0;
    for (int i = 0; i < kMaxParts; ++i) {
        m_arPartsOrder[i] = PartNone;
        m_arPartRects[i] = RECT{};
    }
    // A read-only control drops its check box, so m_bShowCheckBox can differ from the option that
    // GetState reports.
    m_bShowCheckBox = m_bCheckBoxIsAvailable && !m_bReadOnly;
    if (m_bShowCheckBox)
        m_arPartsOrder[m_iPartsNumber++] = PartCheckBox;

    m_strDateSeparator = UserLocaleString(LOCALE_SDATE);
    m_strTimeSeparator = UserLocaleString(LOCALE_STIME);

    if (m_bShowDate) {
        // The first digit chooses the order: 1 is day-month-year, 2 is year-month-day, anything
        // else month-day-year. A non-negative m_nDateOrder takes precedence over the user's
        // locale.
        wchar_t order = L'0';
        if (m_nDateOrder >= 0) {
            CString s;
            s.Format(L"%d", m_nDateOrder);
            order = s[0];
        } else {
            const CString s = UserLocaleString(LOCALE_IDATE);
            order = s.IsEmpty() ? L'0' : s[0];
        }
        static const int kMDY[3] = {PartMonth, PartDay, PartYear};
        static const int kDMY[3] = {PartDay, PartMonth, PartYear};
        static const int kYMD[3] = {PartYear, PartMonth, PartDay};
        const int* pOrder = order == L'1' ? kDMY : order == L'2' ? kYMD : kMDY;
        for (int i = 0; i < 3; ++i)
            m_arPartsOrder[m_iPartsNumber++] = pOrder[i];
    }
    if (m_bShowTime) {
        m_arPartsOrder[m_iPartsNumber++] = PartHour;
        m_arPartsOrder[m_iPartsNumber++] = PartMinute;
        if (m_bShowSeconds)
            m_arPartsOrder[m_iPartsNumber++] = PartSecond;
        // Has to come before the AM/PM part is added, because it decides whether there is one. The
        // locale's value 1 means a 24-hour clock, and this overwrites whatever SetState put into
        // m_b24HoursFormat.
        if (m_bTime24HByLocale) {
            const CString s = UserLocaleString(LOCALE_ITIME);
            m_b24HoursFormat = !s.IsEmpty() && s[0] == L'1';
        }
        if (!m_b24HoursFormat)
            m_arPartsOrder[m_iPartsNumber++] = PartAmPm;
    }
    m_strAM = UserLocaleString(LOCALE_S1159);
    m_strAM.MakeUpper();
    // Locales with a 24-hour clock may define no such texts; without a default the part would be
    // blank and have no width.
    if (m_strAM.IsEmpty())
        m_strAM = L"AM";
    m_strPM = UserLocaleString(LOCALE_S2359);
    m_strPM.MakeUpper();
    if (m_strPM.IsEmpty())
        m_strPM = L"PM";
}

// Lays out the whole control for a client rectangle. The steps build on each other: the parts give
// the text width, the text gives the control width, and that places the drop button and the spin.
// With auto-size on, the window itself is resized as well.
void CVizoDateTimeCtrl::AdjustControl(CRect rect)
{
    // 1. the month format the locale's long date asks for
    if (m_monthFormat == -1) {
        // Digits are the fallback when the long date names no month. MMMM is looked for first
        // because a search for MMM would also find it. The result is kept, so later layouts skip
        // this step.
        m_monthFormat = 2;
        CString strLong = UserLocaleString(LOCALE_SLONGDATE).Left(100);
        strLong.MakeUpper();
        if (strLong.Find(L"MMMM") >= 0)
            m_monthFormat = 1;
        else if (strLong.Find(L"MMM") >= 0)
            m_monthFormat = 0;
    }
    // SetWindowPos below sends WM_SIZE while this call is still running, and that handler calls
    // AdjustControl again; the flag turns the inner call away.
    if (!GetSafeHwnd() || m_bInLayout)
        return;
    m_bInLayout = TRUE;
    m_rectSpin.SetRectEmpty();

    CClientDC dc(this);
    // The font has to be selected before anything is measured, or the widths would belong to the
    // context's default font.
    HGDIOBJ hOldFont = ::SelectObject(dc.GetSafeHdc(), ControlFont());
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();

    // 3. the widest sample date
    if (IsEmptyDate(m_WidestDate)) {
        int nMonth = 9;
        // As digits every month has two characters, so the search through the names is needed just
        // for the two name formats.
        if (m_monthFormat != 2) {
            int cxMax = -1;
            for (int m = 1; m <= 12; ++m) {
                const int cx = dc.GetTextExtent(MonthName(m, m_monthFormat == 1)).cx;
                if (cx > cxMax) {
                    cxMax = cx;
                    nMonth = m;
                }
            }
        }
        m_WidestDate = COleDateTime(2000, nMonth, 20, 0, 0, 0);
    }

    // 4. parts
    BuildParts();
    // Each layout moves the selection back to the first text part, which is slot 1 when the check
    // box holds slot 0.
    m_iPartNum = m_bShowCheckBox ? 1 : 0;
    m_CurrPartType = m_arPartsOrder[m_iPartNum];

    // 5. heights and widths
    m_rectText = rect;
    m_rectText.DeflateRect(0, 2);
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    // With auto-size the font sets the height: a text height of 16 gives 22, a spin width of 18
    // and a drop button width of 20.
    const int nHeight = m_bAutoResize ? tm.tmHeight + 6 : rect.Height();
    const int nSpinWidth = nHeight - 4;
    const int nDropWidth = nHeight - 2;
    const BOOL bSpin = m_spinButton && !m_bReadOnly;

    // 6. check box
    m_rectCheck.SetRectEmpty();
    if (m_bShowCheckBox) {
        const CSize size = pVM ? pVM->GetCheckBoxSize() : CSize(13, 13);
        // Centres the box: 13 pixels in a height of 22 leave 4.5 above, rounded to 5. A box taller
        // than the control starts at the top edge instead of above it.
        const int top = rect.top + std::max(0, static_cast<int>(std::lround((rect.Height() - size.cy) / 2.0)));
        m_rectCheck = CRect(CPoint(rect.left + ScaledToDpi(2), top), size);
        m_rectText.left = m_rectCheck.right + ScaledToDpi(2);
    } else {
        m_rectText.left += ScaledToDpi(1);
    }

    // 7, 8. the text rectangle and every part
    m_rectText.top = rect.top;
    m_rectText.bottom = rect.top + nHeight;
    // The sample pass has to come first, since both passes write the same part rectangles. Just
    // its right edge is kept: it sets the control's width, so a shorter month name in the value
    // does not make the control narrower.
    const int nLastRight = PlaceParts(&dc, TRUE);
    // The widest value sized the text; the parts themselves sit as the value shows them.
    PlaceParts(&dc);
    m_rectText.right = nLastRight + 2;
    m_iControlWidth = m_rectText.right + 4 + (bSpin ? nSpinWidth : 0);
    m_iControlHeight = nHeight;
    if (!m_bAutoResize) {
        m_iControlWidth = rect.Width();
        m_iControlHeight = rect.Height();
    }

    // 9. drop button
    m_rectDropButton.SetRectEmpty();
    if (m_bDropButtonIsAvailable && m_bShowDate && !m_bReadOnly) {
        if (m_bAutoResize)
            m_iControlWidth += nDropWidth;
        // The button stands to the left of the spin. Without auto-size, a control 200 wide and 22
        // high with a spin gives 200 - 20 - 1 - 18 + 1 = 162; the button spans 162 to 181 and the
        // spin starts at 182.
        int xDrop = rect.left + m_iControlWidth - nDropWidth - 1;
        if (bSpin)
            xDrop -= nSpinWidth;
        if (m_bAutoResize && bSpin)
            xDrop -= 1;
        if (!m_bAutoResize)
            xDrop += 1;
        m_rectDropButton = CRect(xDrop, rect.top, xDrop + nDropWidth - 1, rect.bottom);
        // The text area ends where the button begins; WM_SETCURSOR uses it to decide where the
        // text cursor shows.
        m_rectText.right = xDrop - 1;
    }

    // 10. the window's own size
    if (m_bAutoResize)
        SetWindowPos(nullptr, 0, 0, m_iControlWidth + 2, m_iControlHeight + 2,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    else
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    if (m_bAutoResize) {
        // The size change came back as WM_SIZE while this pass ran: lay out
        // once more on the final client area (its size no longer changes).
        CRect rectNow;
        GetClientRect(rectNow);
        if (rectNow != rect && !m_bRelayout) {
            ::SelectObject(dc.GetSafeHdc(), hOldFont);
            // The guard is lifted because the nested pass would otherwise return at once, and
            // m_bRelayout limits the repetition to one. The nested pass completes the remaining
            // steps, so this one just returns.
            m_bInLayout = FALSE;
            m_bRelayout = TRUE;
            AdjustControl(rectNow);
            m_bRelayout = FALSE;
            return;
        }
    }

    // 11. spin
    if (bSpin) {
        // A control attached to an existing window gets no WM_CREATE here, so its spin is made
        // when a layout first needs it.
        if (!m_wndSpin.GetSafeHwnd()) {
            m_wndSpin.m_bIsDateTimeControl = TRUE;
            m_wndSpin.Create(WS_CHILD | WS_VISIBLE | UDS_ALIGNRIGHT | UDS_AUTOBUDDY, CRect(0, 0, 1, 1), this, kSpinId);
            m_wndSpin.SetRange32(100, 0);
            m_wndSpin.SetPos32(50);
        }
        const int e = m_bAutoResize ? 2 : 0;
        m_rectSpin = CRect(rect.left + m_iControlWidth - e - nSpinWidth, rect.top, rect.left + m_iControlWidth - e,
                           rect.top + m_iControlHeight - e);
        if (m_wndSpin.GetSafeHwnd()) {
            m_wndSpin.SetWindowPos(nullptr, m_rectSpin.left, m_rectSpin.top, m_rectSpin.Width(), m_rectSpin.Height(),
                                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
            UpdateSpinEnabled();
        }
    } else if (m_wndSpin.GetSafeHwnd()) {
        // Hidden rather than destroyed, so a later layout can show it again.
        m_wndSpin.ShowWindow(SW_HIDE);
    }

    ::SelectObject(dc.GetSafeHdc(), hOldFont);

    // 12. the limits
    if (m_MinDate < MinLimit())
        m_MinDate = MinLimit();
    // An empty upper limit is replaced as well, so after a full layout m_MaxDate holds a real
    // date.
    if (IsEmptyDate(m_MaxDate) || m_MaxDate > MaxLimit())
        m_MaxDate = MaxLimit();
    m_bInLayout = FALSE;
}

// Sets the parts side by side from the left of m_rectText and returns the right edge of the last
// text part, or the start when there is none. A day 14 wide at x = 10 and a separator 4 wide put
// the next part at 28.
int CVizoDateTimeCtrl::PlaceParts(CDC* pDC, BOOL bWidest)
{
    int x = m_rectText.left;
    int nLastRight = x;
    for (int i = 0; i < m_iPartsNumber; ++i) {
        const int nKind = m_arPartsOrder[i];
        if (nKind == PartCheckBox) {
            // The box has its own place from the layout and does not move the text position.
            m_arPartRects[i] = m_rectCheck;
            continue;
        }
        // The year is measured from the value even in the sample pass.
        const COleDateTime& date = bWidest && nKind != PartYear ? m_WidestDate : m_Date;
        const int cx = pDC->GetTextExtent(FormatPart(nKind, date)).cx;
        m_arPartRects[i] = RECT{x, m_rectText.top, x + cx, m_rectText.bottom};
        nLastRight = x + cx;
        x += cx;
        if (i + 1 < m_iPartsNumber) {
            const int nNext = m_arPartsOrder[i + 1];
            const BOOL bDate = nKind >= PartDay && nKind <= PartYear && nNext >= PartDay && nNext <= PartYear;
            const BOOL bTime = (nKind == PartHour || nKind == PartMinute || nKind == PartSecond) &&
                               (nNext == PartHour || nNext == PartMinute || nNext == PartSecond);
            x += pDC->GetTextExtent(bDate ? m_strDateSeparator : bTime ? m_strTimeSeparator : CString(L" ")).cx;
        }
    }
    return nLastRight;
}

// ---- creation ----

BOOL CVizoDateTimeCtrl::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style = (cs.style & ~0x1u) | 0x2u | 0x8u;
    // Tells PreSubclassWindow that this object creates its window: no WS_BORDER is added there,
    // and the first layout is left to WM_CREATE.
    m_bIsCreated = TRUE;
    return CButton::PreCreateWindow(cs);
}

void CVizoDateTimeCtrl::PreSubclassWindow()
{
    // The low four bits hold one button type as a number, not separate flags, so they are cleared
    // before the owner-draw type is put in.
    DWORD dwStyle = (GetStyle() & ~0xFu) | BS_OWNERDRAW;
    ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(dwStyle | (m_bIsCreated ? 0 : WS_BORDER)));
    CButton::PreSubclassWindow();
    CRect rect;
    GetClientRect(rect);
    // An attached window is laid out here because its WM_CREATE has already passed.
    if (!rect.IsRectEmpty() && !m_bIsCreated) {
        rect.right -= 4;
        rect.bottom -= 4;
        AdjustControl(rect);
    }
}

// ---- painting ----

void CVizoDateTimeCtrl::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    if (!lpDIS)
        return;
    CDC dc;
    dc.Attach(lpDIS->hDC);
    OnDraw(&dc, CRect(lpDIS->rcItem), (lpDIS->itemState & ODS_DISABLED) != 0);
    // The context belongs to the sender. Without Detach the CDC destructor would delete it.
    dc.Detach();
}

void CVizoDateTimeCtrl::OnDraw(CDC* pDC, CRect rectClient, BOOL bDisabled)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    // A read-only or draw-only control shows no check box, no highlighted part and no drop button.
    const BOOL bEditable = !m_bDrawDateTimeOnly && !m_bReadOnly;

    // 1. background and the default text colour
    COLORREF clrText = gd.m_clrWindowText;
    // A background set by the caller comes before the visual manager's, which comes before the
    // system colours. Just the visual manager's case also changes the default text colour.
    if (m_colorBackground != static_cast<COLORREF>(-1)) {
        pDC->FillSolidRect(rectClient, m_colorBackground);
    } else if (m_bVisualManagerStyle && pVM) {
        pDC->FillRect(rectClient, &pVM->GetEditBackgroundBrush(nullptr));
        clrText = pVM->GetEditTextColor(nullptr);
    } else {
        pDC->FillRect(rectClient, bDisabled ? &gd.m_brBtnFace : &gd.m_brWindow);
    }

    // 2. font and mode
    pDC->SetBkMode(TRANSPARENT);
    HGDIOBJ hOldFont = ::SelectObject(pDC->GetSafeHdc(), ControlFont());

    // 3. check box
    if (bEditable && m_bShowCheckBox && pVM) {
        const BOOL bHighlighted = (m_bIsFocused && m_CurrPartType == PartCheckBox) || m_bCheckBoxIsHot;
        // The call qualified with the class name bypasses the active manager's override and draws
        // the base look.
        if (m_bVisualManagerStyle)
            pVM->OnDrawCheckBoxEx(pDC, m_rectCheck, bHighlighted, m_bChecked, !bDisabled);
        else
            pVM->CVizoVisualManager::OnDrawCheckBoxEx(pDC, m_rectCheck, bHighlighted, m_bChecked, !bDisabled);
    }

    const int iFirst = m_bShowCheckBox ? 1 : 0;
    if (m_bShowCheckBox && !m_bChecked && !m_strUncheckedText.IsEmpty()) {
        // 4. the text shown while unchecked, over the parts' span
        if (iFirst < m_iPartsNumber) {
            CRect rectSpan(m_arPartRects[iFirst].left, m_rectText.top, m_arPartRects[m_iPartsNumber - 1].right,
                           m_rectText.bottom);
            pDC->SetTextColor(gd.m_clrGrayedText);
            const CSize size = pDC->GetTextExtent(m_strUncheckedText);
            // Text that fits is centred over the span from the first to the last part; longer text
            // starts at the left and ends in an ellipsis.
            const UINT nFormat = DT_SINGLELINE | DT_VCENTER | (size.cx > rectSpan.Width() ? DT_END_ELLIPSIS : DT_CENTER);
            CString str = m_strUncheckedText;
            pDC->DrawText(str, rectSpan, nFormat);
        }
    } else {
        // 5. parts and separators
        VIZO_CALENDAR_COLORS colors;
        if (m_bVisualManagerStyle && pVM)
            pVM->GetCalendarColors(nullptr, colors);
        PlaceParts(pDC); // the value may have changed since the layout
        for (int i = iFirst; i < m_iPartsNumber; ++i) {
            CRect rectPart(m_arPartRects[i]);
            // A part that starts behind the drop button is skipped, and one that reaches into it
            // is cut at the button's left edge.
            if (!m_rectDropButton.IsRectEmpty()) {
                if (rectPart.left >= m_rectDropButton.left)
                    continue;
                rectPart.right = std::min(rectPart.right, m_rectDropButton.left);
            }
            CString strPart = FormatPart(m_arPartsOrder[i], m_Date);
            // The order of the tests sets the precedence: grey while unchecked, then the highlight
            // of the selected part, then the caller's text colour, which holds even when the
            // control is disabled, then the default.
            if (!m_bChecked) {
                pDC->SetTextColor(gd.m_clrGrayedText);
            } else if (i == m_iPartNum && m_bIsFocused && bEditable) {
                CRect rectHi = rectPart;
                // DT_CALCRECT draws nothing and just shrinks the rectangle to the text. The offset
                // then centres it one pixel high: text 16 high in a part 22 high moves down by (22
                // - 16) / 2 - 1 = 2.
                pDC->DrawText(strPart, rectHi, DT_SINGLELINE | DT_CALCRECT);
                rectHi.OffsetRect((rectPart.Width() - rectHi.Width()) / 2, (rectPart.Height() - rectHi.Height()) / 2 - 1);
                const BOOL bVMColors = m_bVisualManagerStyle && colors.clrSelected != static_cast<COLORREF>(-1);
                pDC->FillSolidRect(rectHi, bVMColors ? colors.clrSelected : gd.m_clrHilite);
                pDC->SetTextColor(bVMColors && colors.clrSelectedText != static_cast<COLORREF>(-1) ? colors.clrSelectedText : gd.m_clrTextHilite);
            } else if (m_colorText != static_cast<COLORREF>(-1)) {
                pDC->SetTextColor(m_colorText);
            } else {
                pDC->SetTextColor(bDisabled ? gd.m_clrGrayedText : clrText);
            }
            pDC->DrawText(strPart, rectPart, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOCLIP);

            if (i + 1 < m_iPartsNumber) {
                const int nKind = m_arPartsOrder[i], nNext = m_arPartsOrder[i + 1];
                const BOOL bDate = nKind >= PartDay && nKind <= PartYear && nNext >= PartDay && nNext <= PartYear;
                const BOOL bTime = (nKind == PartHour || nKind == PartMinute || nKind == PartSecond) &&
                                   (nNext == PartHour || nNext == PartMinute || nNext == PartSecond);
                CString strSep = bDate ? m_strDateSeparator : bTime ? m_strTimeSeparator : CString(L" ");
                // The gap between two parts is the width PlaceParts left for the separator. A gap
                // wholly behind the drop button comes out empty or negative after the cut below
                // and is not drawn.
                CRect rectSep(m_arPartRects[i].right, m_rectText.top, m_arPartRects[i + 1].left, m_rectText.bottom);
                if (!m_rectDropButton.IsRectEmpty())
                    rectSep.right = std::min(rectSep.right, m_rectDropButton.left);
                if (rectSep.right > rectSep.left) {
                    pDC->SetTextColor(m_bChecked ? (m_colorText != static_cast<COLORREF>(-1) ? m_colorText
                                                    : bDisabled                              ? gd.m_clrGrayedText
                                                                                             : clrText)
                                                 : gd.m_clrGrayedText);
                    pDC->DrawText(strSep, rectSep, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
                }
            }
        }
    }

    // 6. drop button
    if (bEditable && !m_rectDropButton.IsRectEmpty() && pVM) {
        // An unchecked control has no date to pick, so its button is drawn disabled even when the
        // window is enabled.
        const BOOL bBtnDisabled = bDisabled || !m_bChecked;
        const BOOL bPressed = m_bDropButtonIsPressed && !bBtnDisabled;
        const BOOL bHot = m_bMouseOnDropButton && !bBtnDisabled;
        if (m_bVisualManagerStyle && !gd.IsHighContrastMode())
            pVM->OnDrawDateTimeDropButton(pDC, m_rectDropButton, bBtnDisabled, bPressed, bHot, this);
        else
            pVM->CVizoVisualManager::OnDrawDateTimeDropButton(pDC, m_rectDropButton, bBtnDisabled, bPressed, bHot, this);
    }
    ::SelectObject(pDC->GetSafeHdc(), hOldFont);

    // 7. the spin over it
    if (m_wndSpin.GetSafeHwnd() && m_wndSpin.IsWindowVisible())
        m_wndSpin.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE);
}

// ---- calendar ----

void CVizoDateTimeCtrl::ToggleCalendar()
{
    if (!m_bDropButtonIsAvailable || m_bReadOnly)
        return;
    // 1. an open calendar closes without a change
    if (m_pPopup) {
        // An empty date closes the calendar without touching the value.
        CloseCalendar(COleDateTime());
        return;
    }
    // 2. the button shows pressed from the next paint on: a click whose
    // release is already queued paints the control once, not three times
    m_bDropButtonIsPressed = TRUE;
    CRect rectBtn = m_rectDropButton;
    rectBtn.InflateRect(2, 2);
    RedrawWindow(&rectBtn, nullptr, RDW_INVALIDATE | RDW_ERASE);

    // 3.-5. a calendar set up from this control (and its partner)
    auto* pCalendar = new CVizoCalendar;
    pCalendar->m_bKeepLocale = m_bKeepProcessLocale;
    pCalendar->m_nDayNameLength = m_nWeekDayLetters;
    m_bRangeShown = FALSE;
    // The partner is looked up afresh each time because its window may be gone by now.
    // FromHandlePermanent finds just handles that already have a C++ object, and the downcast
    // refuses one of another class.
    auto* pPartner = m_hPartner && ::IsWindow(m_hPartner)
                         ? DYNAMIC_DOWNCAST(CVizoDateTimeCtrl, CWnd::FromHandlePermanent(m_hPartner))
                         : nullptr;
    if (!pPartner)
        m_hPartner = nullptr;
    if (pPartner) {
        COleDateTime first = pPartner->m_Date, last = m_Date;
        if (m_bRangeEnd)
            std::swap(first, last);
        // The dates count in days. A span of 366 days or more is not shown as a range: only this
        // control's date is selected, and m_bRangeShown stays FALSE, so CloseCalendar leaves the
        // partner alone.
        if (std::fabs(last.m_dt - first.m_dt) < 366.0) {
            pCalendar->SetMultipleSelection(TRUE, -1, FALSE);
            pCalendar->SelectRange(first, last, FALSE, FALSE);
            pCalendar->EnsureVisible(m_Date, FALSE);
            m_bRangeShown = TRUE;
        } else {
            pCalendar->SelectDate(m_Date, FALSE, FALSE, FALSE);
        }
    } else {
        pCalendar->SelectDate(m_Date, FALSE, FALSE, FALSE);
    }
    pCalendar->SetFirstDayOfWeek(m_nFirstDayOfWeek - 1);
    pCalendar->EnableTodayButton(m_bShowTodayButton);
    pCalendar->SetVisualManagerStyle(m_bVisualManagerStyle);
    pCalendar->SetMinDate(m_MinDate);
    pCalendar->SetMaxDate(m_MaxDate);

    // 6. the popup, hanging under this control
    CRect rectWindow;
    GetWindowRect(rectWindow);
    // Set before Create so that calls reaching this control while the popup window is being made
    // already find it; a failed creation clears it again and releases the button.
    m_pPopup = pCalendar;
    if (!pCalendar->Create(WS_POPUP | WS_VISIBLE, rectWindow, this, 0)) {
        m_pPopup = nullptr;
        delete pCalendar;
        m_bDropButtonIsPressed = FALSE;
        RedrawRect(&rectBtn);
    }
}

// Ends the popup and, for a valid non-empty date, takes over the choice. The value is stored
// first, then the popup closes, and the parent hears of it last. Without an open popup the call
// does nothing.
void CVizoDateTimeCtrl::CloseCalendar(const COleDateTime& date)
{
    if (!m_pPopup)
        return;
    CVizoCalendar* pCalendar = m_pPopup;
    BOOL bChanged = FALSE;
    if (!IsEmptyDate(date) && date.GetStatus() == COleDateTime::valid) {
        COleDateTime dateChosen = date;
        auto* pPartner = m_hPartner && ::IsWindow(m_hPartner)
                             ? DYNAMIC_DOWNCAST(CVizoDateTimeCtrl, CWnd::FromHandlePermanent(m_hPartner))
                             : nullptr;
        if (pPartner && m_bRangeShown) {
            // The selection has to be read before WM_CLOSE is sent, while the calendar still
            // exists.
            std::vector<COleDateTime> days;
            pCalendar->GetSelectedDates(days, TRUE);
            if (!days.empty()) {
                dateChosen = m_bRangeEnd ? days.back() : days.front();
                // A single chosen day changes this control alone; the partner keeps its value.
                if (days.size() > 1)
                    pPartner->SetDate((m_bRangeEnd ? days.front() : days.back()).m_dt);
            }
        }
        // GetDate answers 0.0 while unchecked, so picking the very day m_Date already holds still
        // counts as a change and checks the control again.
        const COleDateTime current(GetDate());
        if (dateChosen.GetYear() != current.GetYear() || dateChosen.GetMonth() != current.GetMonth() ||
            dateChosen.GetDay() != current.GetDay()) {
            // The calendar supplies just the day; the time stays. Picking 7 May in a control at
            // 14:30:10 gives 7 May, 14:30:10.
            const COleDateTime value = MakeDate(dateChosen.GetYear(), dateChosen.GetMonth(), dateChosen.GetDay(),
                                                m_Date.GetHour(), m_Date.GetMinute(), m_Date.GetSecond());
            if (value.GetStatus() == COleDateTime::valid) {
                SetDate(value.m_dt);
                bChanged = TRUE;
            }
        }
    }
    // Cleared before the close message, which runs synchronously: a nested CloseCalendar then
    // returns at once.
    m_pPopup = nullptr;
    if (pCalendar->GetSafeHwnd())
        pCalendar->SendMessage(WM_CLOSE);
    // The close may have run other code, so the window is tested again before it is used.
    if (!GetSafeHwnd())
        return;
    if (m_bDropButtonIsPressed)
        ReleaseDropButton();
    if (!m_bNoRefocus)
        SetFocus();
    // The parent's handler runs when the popup is closed and the focus is settled, so it can read
    // the new value or open other windows.
    if (bChanged)
        OnDateChanged();
}

void CVizoDateTimeCtrl::ReleaseDropButton()
{
    m_bDropButtonIsPressed = FALSE;
    CRect rect = m_rectDropButton;
    rect.InflateRect(2, 2);
    RedrawRect(&rect);
}

void CVizoDateTimeCtrl::OnDateChanged()
{
    CWnd* pParent = GetParent();
    if (!pParent || !GetSafeHwnd())
        return;
    // A change arrives as an ordinary button click, so the parent handles it with a BN_CLICKED
    // entry for the control's id.
    pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED), reinterpret_cast<LPARAM>(m_hWnd));
}

// ---- messages ----

BOOL CVizoDateTimeCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* pHdr = reinterpret_cast<const NMHDR*>(lParam);
    if (pHdr && pHdr->idFrom == kSpinId && m_wndSpin.GetSafeHwnd() && pHdr->hwndFrom == m_wndSpin.GetSafeHwnd()) {
        if (pHdr->code == UDN_DELTAPOS) {
            const auto* pUpDown = reinterpret_cast<const NMUPDOWN*>(lParam);
            // The spin's range runs from 100 down to 0, so its upper arrow reports a negative
            // delta and raises the current part by one. Just the sign counts, not the spin's
            // position.
            ScrollCurrPart(pUpDown->iDelta < 0 ? 1 : -1);
        }
        // Any notification from the spin brings the focus back, so that keys go on reaching the
        // parts.
        SetFocus();
    }
    return CButton::OnNotify(wParam, lParam, pResult);
}

LRESULT CVizoDateTimeCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == VIZOMSG_DOVO_ONSETCONTROLVMMODE) {
        SetVisualManagerStyle(static_cast<BOOL>(wParam));
        return 0;
    }
    // The casts keep the sign, since coordinates left of or above the client area are negative.
    // The point has meaning just for the mouse button and move messages.
    const CPoint pt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    switch (message) {
    case WM_CREATE: {
        const LRESULT r = CButton::WindowProc(message, wParam, lParam);
        // Passing on -1 makes the creation of the window fail, as does a spin that cannot be made.
        if (r == -1)
            return -1;
        m_wndSpin.m_bIsDateTimeControl = TRUE;
        if (!m_wndSpin.Create(WS_CHILD | WS_VISIBLE | UDS_ALIGNRIGHT | UDS_AUTOBUDDY, CRect(0, 0, 1, 1), this, kSpinId))
            return -1;
        m_wndSpin.m_bVisualManagerStyle = m_bVisualManagerStyle;
        m_wndSpin.SetRange32(100, 0); // "up" then reports a negative delta
        m_wndSpin.SetPos32(50);
        CRect rect;
        GetClientRect(rect);
        // The control's first layout; the drawing has no part rectangles before it.
        AdjustControl(rect);
        RedrawRect(nullptr);
        return 0;
    }
    case WM_PAINT:
        VIZOPaintBuffered(this, [this](CDC* pDC) {
            CRect rect;
            GetClientRect(rect);
            OnDraw(pDC, rect, !IsWindowEnabled());
        });
        return 0;
    case WM_PRINTCLIENT:
        if (lParam & PRF_CLIENT) {
            CDC dc;
            dc.Attach(reinterpret_cast<HDC>(wParam));
            CRect rect;
            GetClientRect(rect);
            OnDraw(&dc, rect, !IsWindowEnabled());
            // The context belongs to the sender, so it is detached before the CDC goes out of
            // scope.
            dc.Detach();
        }
        return 0;
    case WM_GETDLGCODE:
        // Keeps a dialog from using the arrow keys to move between controls, so they reach the
        // parts.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_ERASEBKGND:
        // OnDraw fills the whole background itself; erasing first would just flicker.
        return TRUE;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        // Default handling of the button's release would send WM_CONTEXTMENU, so none arises from
        // a right click here.
        return 0;
    case WM_SIZE: {
        const LRESULT r = CButton::WindowProc(message, wParam, lParam);
        CRect rect;
        GetClientRect(rect);
        AdjustControl(rect);
        RedrawRect(nullptr);
        return r;
    }
    case WM_SETFONT:
        m_hFont = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(lParam)) {
            Invalidate(TRUE);
            UpdateWindow();
        }
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(m_hFont);
    case WM_SETTEXT:
        return TRUE; // the text is the value's
    case WM_GETTEXT: {
        auto* pBuffer = reinterpret_cast<wchar_t*>(lParam);
        if (!pBuffer || wParam == 0)
            return 0;
        const CString str = GetText();
        // The size given counts the terminator: with room for 6, the text 05/03/2024 is cut to its
        // first 5 characters. The result leaves the terminator out.
        const int n = std::min(str.GetLength(), static_cast<int>(wParam) - 1);
        std::wmemcpy(pBuffer, str.GetString(), static_cast<size_t>(n));
        pBuffer[n] = L'\0';
        return n;
    }
    case WM_GETTEXTLENGTH:
        return GetText().GetLength();
    case WM_ENABLE: {
        const LRESULT r = CButton::WindowProc(message, wParam, lParam);
        if (m_wndSpin.GetSafeHwnd())
            m_wndSpin.EnableWindow(IsWindowEnabled() && (!m_bShowCheckBox || m_bChecked));
        RedrawRect(nullptr);
        return r;
    }
    case WM_SETFOCUS: {
        const LRESULT r = CButton::WindowProc(message, wParam, lParam);
        // The layout may have changed the order of the parts, so the type is read again from the
        // selected slot.
        if (m_iPartNum >= 0 && m_iPartNum < kMaxParts)
            m_CurrPartType = m_arPartsOrder[m_iPartNum];
        m_bIsFocused = TRUE;
        RedrawRect(nullptr);
        return r;
    }
    case WM_KILLFOCUS: {
        m_bIsFocused = FALSE;
        m_iPrevDigit = -1;
        // The button invalidates itself on losing the focus: repainted after
        // it, the control paints once.
        const LRESULT r = CButton::WindowProc(message, wParam, lParam);
        RedrawRect(nullptr);
        return r;
    }
    case WM_DESTROY:
        m_hFont = nullptr;
        // The popup is closed while this window still has its handle; the empty date keeps the
        // value unchanged.
        CloseCalendar(COleDateTime());
        return CButton::WindowProc(message, wParam, lParam);
    case WM_NCPAINT:
        // Without WS_BORDER the default handling applies. With it, returning 0 keeps the system
        // from drawing its own frame over the themed one.
        if (GetStyle() & WS_BORDER) {
            if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive()) {
                if (m_bVisualManagerStyle)
                    pVM->OnNcPaintControlBorder(this);
                else
                    pVM->OnNcPaintDropDownControlBorder(this);
            }
            return 0;
        }
        break;
    case WM_SETCURSOR: {
        // WM_SETCURSOR carries a hit-test code and not a position, so the cursor has to be asked
        // for.
        CPoint ptCursor;
        ::GetCursorPos(&ptCursor);
        ScreenToClient(&ptCursor);
        if (m_bChecked && !m_bReadOnly && m_rectText.PtInRect(ptCursor) && !m_rectDropButton.PtInRect(ptCursor) &&
            !m_rectSpin.PtInRect(ptCursor)) {
            ::SetCursor(::LoadCursorW(nullptr, IDC_IBEAM));
            return TRUE;
        }
        break;
    }
    case WM_CANCELMODE: {
        const LRESULT r = CButton::WindowProc(message, wParam, lParam);
        // Another window or a menu takes over the mouse, so the hover state is ended as if the
        // pointer had left.
        if (m_bTracked)
            OnMouseLeave();
        return r;
    }
    case WM_KEYDOWN:
        // Disabled and read-only controls swallow the key without passing it to the button.
        if (!IsWindowEnabled() || m_bReadOnly)
            return 0;
        OnKeyDown(static_cast<UINT>(wParam));
        if (wParam == VK_SPACE || (wParam >= '0' && wParam <= '9') || (wParam >= VK_NUMPAD0 && wParam <= VK_NUMPAD9) ||
            std::iswalpha(static_cast<wint_t>(wParam)))
            return 0; // the button's own space handling would click
        return CButton::WindowProc(message, wParam, lParam);
    case WM_KEYUP:
    case WM_CHAR:
        // The button clicks when the space bar is released, so the key's release must not reach it
        // either.
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // The mouse messages end here: the button's own handling would capture the mouse and send
        // BN_CLICKED, which the parent takes for a changed value.
        OnLButtonDown(pt);
        return 0;
    case WM_LBUTTONUP:
        OnLButtonUp();
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(pt);
        return 0;
    case WM_MOUSELEAVE:
        OnMouseLeave();
        return 0;
    case WM_MOUSEWHEEL:
        // The high word is signed: rolling the wheel towards the user gives a negative distance.
        OnMouseWheel(static_cast<short>(HIWORD(wParam)));
        return 0;
    default:
        break;
    }
    return CButton::WindowProc(message, wParam, lParam);
}

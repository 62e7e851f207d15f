/*
 * Lays out, paints and drives a grid of months that works either as a child control or as a
 * drop-down that deletes itself once its window is gone. RecalcLayout turns the first shown month,
 * the font and the client area into cell and block sizes; painting and hit testing take their
 * rectangles from the same helpers, so they agree. Selected dates live in a map keyed by the
 * serial number at midnight. Mouse input runs through OnPress, OnDragMove and OnRelease, keys
 * through OnKey; a host interface or the owner window hears of changes. A popup ends through
 * ClosePopup, with m_bClosing set first.
 */
#include "VizoCalendar.h"

#include "DC.h"
#include "LocaleFormat.h"
#include "VizoColorSets.h"
#include "VizoDateTimeCtrl.h"
#include "VizoDialog.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoDrawManager.h"
#include "VizoMemDC.h"
#include "VizoMenuImages.h"
#include "VizoMonthPickerWnd.h"
#include "VizoToolkitStartUp.h"
#include "VizoWinApp.h"
#include "toolkit_resource.h"
#include "VizoRegisteredMessages.h"
#include "VizoShadowWnd.h"
#include "VizoVisualManager.h"
#include "WinGdi.h"
#include "WinKeys.h"
#include "Utf16.h"

#include <algorithm>
#include <cmath>
#include <langinfo.h>
#include <set>

IMPLEMENT_DYNCREATE(CVizoCalendar, CVizoWnd)

namespace {

// The Today button's text from the toolkit's strings.
CString TodayText()
{
    CString str;
    CVizoLocalResource localRes;
    // A missing or empty string falls back to the English word, since RecalcLayout measures this
    // text to size the Today row and an empty one would leave a blank button.
    if (!str.LoadString(IDS_VIZO_CALENDAR_TODAY) || str.IsEmpty())
        str = L"Today";
    return str;
}

// The cursor over the week numbers while whole weeks can be picked.
HCURSOR WeekCursor()
{
    // Loaded once and kept for the life of the process. LR_SHARED leaves the handle with the
    // system, so it must not be destroyed here. A failed load stays null, which WM_SETCURSOR
    // checks before using it.
    static HCURSOR hCursor = static_cast<HCURSOR>(::LoadImageW(
        VIZOGetToolkitResourceModule(), MAKEINTRESOURCEW(IDC_VIZO_CALENDAR_WEEK), IMAGE_CURSOR, 0, 0, LR_SHARED));
    return hCursor;
}

// The product is cut, not rounded: at a scale of 1.25, 26 becomes 32.5 and then 32.
int Scaled(int n)
{
    return static_cast<int>(n * VIZOGetDPIScale());
}

// Reads the user's locale settings, not those of the C library. A failed call, or a text longer
// than the buffer, gives an empty string, which the callers that read digits take as "use the
// default".
CString LocaleText(LCTYPE type)
{
    wchar_t buffer[128] = {};
    if (GetLocaleInfoW(LOCALE_USER_DEFAULT, type, buffer, 128) <= 0)
        return CString();
    return CString(buffer);
}

// A name from the C library's current locale (read, never switched).
CString CurrentLocaleText(nl_item item)
{
    // nl_langinfo may reuse its storage on a later call, so the text is converted into a string of
    // its own at once.
    const char* text = nl_langinfo(item);
    return text ? CString(PlatformUtf8ToWide(text).c_str()) : CString();
}

// The status alone is not enough. Ordering tests on a NaN are all false, so a check written as
// "not below the minimum and not above the maximum" would let it through.
BOOL IsValid(const COleDateTime& date)
{
    return date.GetStatus() == COleDateTime::valid && std::isfinite(date.m_dt);
}

// Years the calendar can lay out.
BOOL InCalendarYears(const COleDateTime& date)
{
    // The upper end is exclusive, so all of 31 December 9998 still counts. Stopping a year before
    // the end of COleDateTime's own range leaves room for the grey January cells after December
    // 9998, which OnDrawMonth still has to compute.
    return IsValid(date) && date.m_dt >= COleDateTime(100, 1, 1, 0, 0, 0).m_dt &&
           date.m_dt < COleDateTime(9999, 1, 1, 0, 0, 0).m_dt;
}

// The day of a date, without its time.
COleDateTime DayOf(const COleDateTime& date)
{
    // An invalid date is handed back unchanged, so the caller can still see its status. The day is
    // rebuilt from its calendar fields because cutting the fraction downwards fails before 30
    // December 1899: there -1.25 means 29 December at 06:00, and rounding down would give the
    // 28th.
    if (!IsValid(date))
        return date;
    return COleDateTime(date.GetYear(), date.GetMonth(), date.GetDay(), 0, 0, 0);
}

// The result is brought back to midnight so that it can serve as a key of the selection, mark and
// colour maps. One day after 29 February 2024 is 1 March 2024.
COleDateTime AddDays(const COleDateTime& date, int nDays)
{
    return DayOf(date + COleDateTimeSpan(nDays, 0, 0, 0));
}

// Whole days from a to b.
int DaysBetween(const COleDateTime& a, const COleDateTime& b)
{
    // Rounded, because the difference of two doubles may fall a hair short of a whole number. The
    // result is negative when b is earlier. From 1 to 4 March it is 3, so a loop over both ends
    // must run from 0 up to and including it.
    return static_cast<int>(std::lround((b - a).GetTotalDays()));
}

// 0 Sunday ... 6.
int WeekdayOf(const COleDateTime& date)
{
    return date.GetDayOfWeek() - 1;
}

COleDateTime DefaultMin()
{
    return COleDateTime(100, 1, 1, 0, 0, 0);
}

// The time is the last second of the day because limits are compared as full date-times; a maximum
// at midnight would shut out the rest of its own day.
COleDateTime DefaultMax()
{
    return COleDateTime(9998, 12, 31, 23, 59, 59);
}

constexpr int kCols = 7;
// Menu images of the arrows.
constexpr int kImageArrowRight = 14;
constexpr int kImageArrowLeft = 17;
// Entries of the colour record.
enum { kCaption, kCaptionText, kSelected, kSelectedText, kTodayBorder, kBackground, kText, kInactiveText, kLine };

// All bits set marks a colour that was not chosen. RGB() leaves the top byte zero, so no ordinary
// colour can be mistaken for it.
COLORREF Pick(COLORREF clr, COLORREF clrDefault)
{
    return clr == static_cast<COLORREF>(-1) ? clrDefault : clr;
}
// Six rows hold the longest case: a 31-day month whose first day falls in the last column needs 6
// + 31 = 37 cells, two more than five rows offer.
constexpr int kRows = 6;

} // namespace

// The first month and year are set before the two setters, because each of them runs RecalcLayout,
// which builds the visible range from that month. The -1 asks the user's locale for the rule.
CVizoCalendar::CVizoCalendar() : m_dateMin(DefaultMin()), m_dateMax(DefaultMax())
{
    const COleDateTime now = COleDateTime::GetCurrentTime();
    m_nFirstMonth = now.GetMonth();
    m_nFirstYear = now.GetYear();
    SetFirstDayOfWeek(-1);
    SetFirstWeekOfYear(-1);
}

CVizoCalendar::~CVizoCalendar()
{
    // The drop target was given a pointer to this object, so its registration has to end before
    // the object does.
    m_DropTarget.Revoke();
}

// ---- planner link ----

void CVizoCalendar::SetPlannerLink(IVizoCalendarPlannerLink* pLink)
{
    // Only the window handle is kept, and GetPlannerLink resolves it on each use. A null link
    // clears the handle but leaves the target registered; OnDragOver then finds no link and
    // answers with no effect. Registration takes place here only if the calendar already has a
    // window.
    m_hwndPlanner = pLink ? pLink->GetPlannerLinkWindow() : nullptr;
    m_DropTarget.SetOwner(this);
    if (m_hwndPlanner && GetSafeHwnd() && m_DropTarget.GetRegisteredWindow() == nullptr)
        m_DropTarget.Register(this);
}

IVizoCalendarPlannerLink* CVizoCalendar::GetPlannerLink() const
{
    // Looked up by handle each time: a destroyed planner unlinks itself.
    if (!m_hwndPlanner || !::IsWindow(m_hwndPlanner))
        return nullptr;
    // Windows may give an old handle value to a new window, so finding some object is not enough:
    // it must be a planner link and must name this same handle as its own.
    auto* pLink = dynamic_cast<IVizoCalendarPlannerLink*>(CWnd::FromHandlePermanent(m_hwndPlanner));
    return pLink && pLink->GetPlannerLinkWindow() == m_hwndPlanner ? pLink : nullptr;
}

// DrawDragRect inverts pixels, so drawing the same rectangle a second time removes it. An empty
// rectangle means "none": with no new one the old is drawn again to erase it, and with no old one
// only the new is drawn. The caller must therefore pass exactly what was drawn last.
void CVizoCalendar::DrawDropHighlight(const CRect& rectOld, const CRect& rectNew)
{
    if (!GetSafeHwnd() || (rectOld.IsRectEmpty() && rectNew.IsRectEmpty()))
        return;
    CClientDC dc(this);
    const CSize size(2, 2);
    if (rectNew.IsRectEmpty())
        dc.DrawDragRect(rectOld, size, nullptr, size);
    else
        dc.DrawDragRect(rectNew, size, rectOld.IsRectEmpty() ? nullptr : &rectOld, size);
}

DROPEFFECT CVizoCalendar::OnDragEnter(COleDataObject* pData, DWORD dwKeyState, CPoint point)
{
    // A new drag starts with no highlight on screen, so OnDragOver must not find a rectangle to
    // erase.
    m_rectDropHighlight.SetRectEmpty();
    return OnDragOver(pData, dwKeyState, point);
}

DROPEFFECT CVizoCalendar::OnDragOver(COleDataObject* pData, DWORD dwKeyState, CPoint point)
{
    // The old rectangle is saved before the member is cleared, because every path ends in
    // DrawDropHighlight, which needs both. If the point leaves the days or the planner refuses,
    // the new one stays empty and the old is just erased.
    const CRect rectLast = m_rectDropHighlight;
    m_rectDropHighlight.SetRectEmpty();
    DROPEFFECT effect = DROPEFFECT_NONE;
    IVizoCalendarPlannerLink* pLink = GetPlannerLink();
    if (pLink && pLink->IsPlannerFormatAvailable(pData) && !pLink->IsPlannerReadOnly()) {
        int nOffset = 0;
        CRect rectCell;
        const COleDateTime day = HitTestDate(point, &nOffset, &rectCell);
        // Grey cells of the neighbouring months give an offset of -1 or 1 and take no drop, just
        // as OnDrop refuses them through GetDateFromPoint.
        if (!IsEmptyDate(day) && nOffset == 0) {
            m_rectDropHighlight = rectCell;
            effect = (dwKeyState & MK_CONTROL) != 0 ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
        }
    }
    DrawDropHighlight(rectLast, m_rectDropHighlight);
    return effect;
}

void CVizoCalendar::OnDragLeave()
{
    if (m_rectDropHighlight.IsRectEmpty())
        return;
    DrawDropHighlight(m_rectDropHighlight, CRect());
    m_rectDropHighlight.SetRectEmpty();
}

BOOL CVizoCalendar::OnDrop(COleDataObject* pData, DROPEFFECT effect, CPoint point)
{
    // The highlight is erased before anything else, so that none of the early returns below leaves
    // it on screen. The conditions are tested afresh, and the planner is called only with a single
    // effect, copy or move, and a real day.
    OnDragLeave();
    if (effect != DROPEFFECT_COPY && effect != DROPEFFECT_MOVE)
        return FALSE;
    IVizoCalendarPlannerLink* pLink = GetPlannerLink();
    if (!pLink || !pLink->IsPlannerFormatAvailable(pData) || pLink->IsPlannerReadOnly())
        return FALSE;
    const COleDateTime day = GetDateFromPoint(point);
    if (IsEmptyDate(day))
        return FALSE;
    return pLink->OnDropToDate(pData, effect, day);
}

BOOL CVizoCalendar::IsEmptyDate(const COleDateTime& date)
{
    // A default COleDateTime is serial number 0, midnight of 30 December 1899, with valid status,
    // and this class uses it to say "no date". The tolerance is half a second. An invalid date is
    // not empty in this sense, so code that may meet one has to test IsValid as well.
    return date.GetStatus() == COleDateTime::valid && std::fabs(date.m_dt) < 0.5 / 86400.0;
}

BOOL CVizoCalendar::InLimits(const COleDateTime& date) const
{
    // Both ends are included. The minimum is held at midnight and the maximum at 23:59:59, so with
    // a maximum of 10 May, 10 May at 14:00 is still inside.
    return IsValid(date) && !(date < m_dateMin) && !(date > m_dateMax);
}

void CVizoCalendar::PostNcDestroy()
{
    // A popup belongs to nobody once closed; a child to its parent object.
    if (m_bPopup)
        delete this;
}

// WS_POPUP selects between two uses of rect. Without it the calendar becomes a child at that place
// and needs a parent. With it rect is the anchor, in screen coordinates, from which the drop-down
// hangs, and PlacePopup works out the real size. Fails when a window already exists.
BOOL CVizoCalendar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    if (GetSafeHwnd())
        return FALSE;
    const LPCTSTR cls = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW));
    if ((dwStyle & WS_POPUP) == 0) {
        if (pParentWnd == nullptr)
            return FALSE;
        if (!CreateEx(0, cls, L"", dwStyle | WS_CHILD, rect.left, rect.top, rect.right - rect.left,
                      rect.bottom - rect.top, pParentWnd->GetSafeHwnd(),
                      reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID))))
            return FALSE;
        RecalcLayout(FALSE);
        return TRUE;
    }
    m_bPopup = TRUE;
    m_pDateTimeCtrl = DYNAMIC_DOWNCAST(CVizoDateTimeCtrl, pParentWnd);
    m_hOwner = pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr;
    m_rectAnchor = rect;
    DWORD dwExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_WINDOWEDGE;
    if (m_pDateTimeCtrl && m_pDateTimeCtrl->GetSafeHwnd() &&
        (m_pDateTimeCtrl->GetExStyle() & WS_EX_LAYOUTRTL) != 0)
        dwExStyle |= WS_EX_LAYOUTRTL;
    // While this is set, WM_SIZE and WM_SETFONT skip the layout, since the window still has its
    // temporary 10 by 10 size. PlacePopup clears it and lays out.
    m_bUnplaced = TRUE;
    if (!CreateEx(dwExStyle, cls, L"", (dwStyle & ~WS_VISIBLE) | WS_BORDER, rect.left, rect.bottom, 10, 10, m_hOwner,
                  nullptr)) {
        m_bUnplaced = FALSE;
        m_bPopup = FALSE;
        m_pDateTimeCtrl = nullptr;
        return FALSE;
    }
    // The control's font has to arrive before PlacePopup, because WM_SETFONT derives the popup's
    // margins from it and the cell sizes follow from both.
    if (m_pDateTimeCtrl && m_pDateTimeCtrl->GetSafeHwnd())
        if (HFONT hFont = reinterpret_cast<HFONT>(m_pDateTimeCtrl->SendMessage(WM_GETFONT)))
            SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(hFont), FALSE);
    PlacePopup();
    // Shown only now that it has its final place, and without activation, so the window that
    // opened it stays active. The shadow comes last because ShowShadow does nothing while the
    // calendar is hidden.
    if (dwStyle & WS_VISIBLE) {
        ShowWindow(SW_SHOWNOACTIVATE);
        ShowShadow();
    }
    return TRUE;
}

CVizoShadowWnd* CVizoCalendar::GetShadow() const
{
    // The shadow deletes itself with its window: trust the pointer only
    // while the handle still maps to it.
    return m_pShadow != nullptr && ::IsWindow(m_hShadow) && CWnd::FromHandlePermanent(m_hShadow) == m_pShadow
               ? m_pShadow
               : nullptr;
}

void CVizoCalendar::ShowShadow()
{
    if (!m_bPopup || !IsWindowVisible())
        return;
    if (GetShadow() == nullptr) {
        auto* pShadow = new CVizoShadowWnd(static_cast<CWnd*>(this), CVizoGlobalUtils::ScaleByDPI(5));
        if (!pShadow->Create()) {
            // Without a window the shadow never reaches the point where it deletes itself, so it
            // is freed here.
            delete pShadow;
            return;
        }
        m_pShadow = pShadow;
        m_hShadow = pShadow->GetSafeHwnd();
    }
    m_pShadow->Reposition();
}

void CVizoCalendar::DestroyShadow()
{
    // GetShadow decides whether the shadow still lives. The object frees itself during
    // DestroyWindow, so pShadow must not be used after that call, and both members are cleared
    // even if the shadow had gone earlier.
    if (CVizoShadowWnd* pShadow = GetShadow()) {
        pShadow->ShowWindow(SW_HIDE);
        pShadow->DestroyWindow();
    }
    m_pShadow = nullptr;
    m_hShadow = nullptr;
}

// Sizes the popup from the inside out. RecalcLayout must run first, even on the temporary window
// size, because month width, month height and the Today rectangle come from it. Margins and the
// frame are then added to get the window size.
void CVizoCalendar::PlacePopup()
{
    m_bUnplaced = FALSE;
    RecalcLayout(FALSE);
    CRect rectClient, rectWindow;
    GetClientRect(rectClient);
    GetWindowRect(rectWindow);
    const int cxFrame = rectWindow.Width() - rectClient.Width(), cyFrame = rectWindow.Height() - rectClient.Height();
    // The Today rectangle is 8 pixels taller than its text, so this band is the text plus 18,
    // enough for the text plus 16 that RecalcLayout takes off the bottom. With text 15 high the
    // rectangle is 23, the band 33 and the cut 31.
    const int nBand = m_bTodayButton ? m_rectToday.Height() + 10 : 0;
    const int cx = m_nMonthWidth + 2 * m_nFrameMarginX + cxFrame;
    const int cy = m_nMonthHeight + nBand + 2 * m_nFrameMarginY + cyFrame;
    // Right edge on the control's right edge, top on its bottom; then moved
    // into the nearest monitor's work area.
    CRect rect(m_rectAnchor.right - cx, m_rectAnchor.bottom, m_rectAnchor.right, m_rectAnchor.bottom + cy);
    MONITORINFO mi{};
    mi.cbSize = sizeof mi;
    CRect work(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    if (::GetMonitorInfoW(::MonitorFromRect(&m_rectAnchor, MONITOR_DEFAULTTOPRIMARY), &mi))
        work = mi.rcWork;
    // Each direction is moved once. With a work area ending at 1040, a popup 250 high hung at 900
    // would end at 1150, so it moves up by 110 to 790. In such a case it may cover the control it
    // belongs to.
    if (rect.left < work.left)
        rect.OffsetRect(work.left - rect.left, 0);
    else if (rect.right > work.right)
        rect.OffsetRect(work.right - rect.right, 0);
    if (rect.top < work.top)
        rect.OffsetRect(0, work.top - rect.top);
    else if (rect.bottom > work.bottom)
        rect.OffsetRect(0, work.bottom - rect.bottom);
    // A new size lays the calendar out again (WM_SIZE); the same size keeps
    // the layout just made.
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOACTIVATE);
}

// WS_POPUP is taken out so that Create always follows its child path, whatever style the replaced
// control had.
CWnd* CVizoCalendar::CreateInPlaceOf(CWnd* pParent, UINT nID, DWORD dwStyle, const RECT& rect)
{
    return Create(dwStyle & ~WS_POPUP, rect, pParent, nID) ? this : nullptr;
}

void CVizoCalendar::OpenMonthPicker(int nMonthIndex, const CRect& rectCaption)
{
    // One picker at a time: while its handle is held here, the calendar also ignores the wheel and
    // the keys.
    if (m_hwndMonthPicker != nullptr)
        return;
    CPoint ptCentre = rectCaption.CenterPoint();
    ClientToScreen(&ptCentre);
    // The window deletes itself when it closes.
    auto* pPicker = new CVizoMonthPickerWnd(this, nMonthIndex);
    // The object is freed here only if it never got a window. If Create fails after the window
    // exists, that window still deletes the object when it goes, and a delete here would free it
    // twice.
    if (!pPicker->Create(ptCentre.x, ptCentre.y) && pPicker->GetSafeHwnd() == nullptr)
        delete pPicker;
}

// Null for a popup and for a child whose parent does not implement the interface.
// OnSelectionChanged then falls back to a message, and the other callers do nothing. The parent is
// looked up on each call, so no pointer can go stale.
IVizoCalendarHost* CVizoCalendar::GetHost() const
{
    if (m_hWnd == nullptr || m_bPopup)
        return nullptr;
    return dynamic_cast<IVizoCalendarHost*>(CWnd::FromHandlePermanent(::GetParent(m_hWnd)));
}

// A fixed size that does not depend on the font. At a scale of 1 the width is 7 * 26 + 8 + 2 = 192
// and the height 24 + 18 + 6 * 18 + 24 + 8 + 2 = 184. Each part is scaled and cut on its own, so
// other scales can differ by a few pixels from scaling the total.
CSize CVizoCalendar::CalcSize()
{
    const int cx = kCols * Scaled(26) + 2 * Scaled(4) + 2;
    const int cy = Scaled(24) + Scaled(18) + kRows * Scaled(18) + Scaled(24) + 2 * Scaled(4) + 2;
    return CSize(cx, cy);
}

// Returns the font that was selected before, so the caller can put it back. The handle from
// WM_SETFONT belongs to whoever sent it and may have been deleted since; it is tested on each use
// and dropped in favour of the toolkit's regular font.
CFont* CVizoCalendar::SelectFont(CDC* pDC, BOOL bBold)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (m_hFont && ::GetObjectType(m_hFont) != OBJ_FONT)
        m_hFont = nullptr;
    if (!bBold)
        return m_hFont ? pDC->SelectObject(CFont::FromHandle(m_hFont)) : pDC->SelectObject(&gd.m_fontRegular);
    // The bold variant is made from the current font at its first use and kept. WM_SETFONT deletes
    // it, otherwise marked days would go on showing in the previous font. If it cannot be made,
    // the toolkit's bold font stands in.
    if (m_hFont && !m_fontBold.GetSafeHandle()) {
        LOGFONTW lf{};
        if (::GetObjectW(m_hFont, sizeof lf, &lf)) {
            lf.lfWeight = FW_BOLD;
            m_fontBold.CreateFontIndirect(&lf);
        }
    }
    return pDC->SelectObject(m_fontBold.GetSafeHandle() ? &m_fontBold : &gd.m_fontBold);
}

// Recomputes everything that follows from the first month, the client area, the font and the
// options, so call it after changing any of them. The order matters: the Today row shrinks the
// area, fonts and day names give the cells, cells give the blocks, and the number of blocks gives
// the arrows and the last visible date.
void CVizoCalendar::RecalcLayout(BOOL bRedraw)
{
    // Never lay out a month outside the years the calendar knows.
    if (m_nFirstYear < 100) {
        m_nFirstYear = 100;
        m_nFirstMonth = 1;
    }
    if (m_nFirstYear > 9998) {
        m_nFirstYear = 9998;
        m_nFirstMonth = 12;
    }
    m_nFirstMonth = std::clamp(m_nFirstMonth, 1, 12);
    m_dateFirstVisible = COleDateTime(m_nFirstYear, m_nFirstMonth, 1, 0, 0, 0);
    if (!GetSafeHwnd()) {
        // No geometry yet: the first month alone counts as shown.
        m_dateLastVisible =
            COleDateTime(m_nFirstYear, m_nFirstMonth, GetMaxMonthDay(m_nFirstMonth, m_nFirstYear), 23, 59, 59);
        if (m_bFollowSelection)
            FollowSelection();
        return;
    }
    CVizoGlobalData& gd = VIZOGetGlobalData();
    CClientDC dc(this);
    CFont* pOldFont = SelectFont(&dc, FALSE);
    CRect client;
    GetClientRect(client);

    // The Today row.
    const COleDateTime today = DayOf(COleDateTime::GetCurrentTime());
    m_bTodayEnabled = FALSE;
    m_rectToday.SetRectEmpty();
    if (m_bTodayButton) {
        const CSize sizeText = dc.GetTextExtent(TodayText());
        const int cx = sizeText.cx + 2 * m_nHorzMargin, cy = sizeText.cy + 8;
        const int x = (client.left + client.right) / 2 - cx / 2;
        const int y = client.bottom - sizeText.cy - 12 - m_nVertMargin / 2;
        m_rectToday = CRect(x, y, x + cx, y + cy);
        // The Today row is taken off this local rectangle before the blocks are counted, so their
        // number leaves room for the button. The reduced area also becomes m_rectDays, the part
        // repainted when only days change.
        client.bottom -= sizeText.cy + 16;
        m_bTodayEnabled = IsWindowEnabled() && InLimits(today);
    }
    m_rectDays = client;

    // Cells from the digits.
    int w0 = 0, h0 = 0;
    // Digits need not be equally wide in a font, so all ten are measured and the widest and the
    // tallest count. A cell then has room for two such digits plus the margin.
    for (int d = 0; d <= 9; ++d) {
        CString str;
        str.Format(L"%d", d);
        const CSize size = dc.GetTextExtent(str);
        w0 = std::max<int>(w0, size.cx);
        h0 = std::max<int>(h0, size.cy);
    }
    // The week numbers are painted in the small font, so their column is measured with it. The day
    // names are fetched here once and kept, which is why a new first day of the week needs a new
    // layout to show.
    dc.SelectObject(&gd.m_fontSmall);
    for (int i = 0; i < 7; ++i)
        m_arDayNames[i] = GetDayName(m_nFirstDayOfWeek + i);
    m_nWeekColumnWidth = dc.GetTextExtent(CString(L"99")).cx + w0;
    m_nDayHeight = m_nVertMargin + h0;
    m_nRightMargin = 2 * w0 + 2;
    m_nDayWidth = m_nHorzMargin + 2 * w0;
    // Names of three letters or more, and all names in a popup, may widen the cell beyond two
    // digits. Elsewhere a name that does not fit is cut with an ellipsis when drawn.
    if (m_nDayNameLength >= 3 || m_bPopup) {
        SelectFont(&dc, FALSE);
        for (const CString& strName : m_arDayNames)
            m_nDayWidth = std::max<int>(m_nDayWidth, dc.GetTextExtent(strName).cx + m_nHorzMargin / 4);
    }
    if (m_bSingleMonth) {
        // A lone month grows its cells by half, but no further than the room allows. A 24-pixel
        // cell becomes 36, unless only 210 pixels are left for the seven columns, in which case it
        // gets 30. The lower bound of 1 keeps a tiny window from producing zero or negative cells.
        m_nDayWidth = std::min(m_nDayWidth * 3 / 2,
                               (client.Width() - 2 * m_nFrameMarginX - m_nRightMargin - m_nWeekColumnWidth) / 7);
        m_nDayHeight = std::min(m_nDayHeight * 3 / 2, (client.Height() - 2 * m_nFrameMarginY) / 8);
        m_nDayWidth = std::max(m_nDayWidth, 1);
        m_nDayHeight = std::max(m_nDayHeight, 1);
    }
    // Eight rows are the caption, the day names and six weeks. Two of the three margins lie above
    // the days, where GetDayRects also skips them, and one lies below. The width includes the week
    // number column even when the numbers are switched off.
    m_nMonthHeight = 3 * m_nVertMargin + 8 * m_nDayHeight;
    m_nMonthWidth = 7 * m_nDayWidth + m_nRightMargin + m_nWeekColumnWidth;
    if (m_bSingleMonth) {
        m_nColumns = 1;
        m_nMonths = 1;
    } else {
        m_nColumns = std::max(1, client.Width() / std::max(1, m_nMonthWidth));
        const int nRows = std::max(1, client.Height() / std::max(1, m_nMonthHeight));
        // No block starts past the last month the calendar knows.
        const int nLeft = (9998 - m_nFirstYear) * 12 + (12 - m_nFirstMonth) + 1;
        // nLeft counts the months up to December 9998, the first one included: starting in January
        // 9998 it is 0 * 12 + 11 + 1 = 12, starting in December it is 1.
        m_nMonths = std::min(m_nColumns * nRows, nLeft);
    }
    dc.SelectObject(pOldFont);

    if (m_btnToday.GetSafeHwnd()) {
        if (m_bTodayButton) {
            m_btnToday.SendMessage(WM_SETFONT, static_cast<WPARAM>(SendMessage(WM_GETFONT)), FALSE);
            m_btnToday.SetWindowPos(nullptr, m_rectToday.left, m_rectToday.top, m_rectToday.Width(),
                                    m_rectToday.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
            m_btnToday.EnableWindow(m_bTodayEnabled);
            m_btnToday.ShowWindow(SW_SHOWNOACTIVATE);
        } else {
            m_btnToday.ShowWindow(SW_HIDE);
        }
    }

    CRect rect;
    m_rectPrev.SetRectEmpty();
    m_rectNext.SetRectEmpty();
    // The arrows sit in the top row, in its first and its last block. With three columns but only
    // two months the right one goes to block 1. If that block starts after the maximum date
    // GetMonthRect fails and there is no right arrow.
    if (GetMonthRect(0, rect))
        m_rectPrev = CRect(rect.left, rect.top, rect.left + m_nDayWidth, rect.top + m_nVertMargin + m_nDayHeight);
    if (GetMonthRect(std::min(m_nColumns, m_nMonths) - 1, rect))
        m_rectNext = CRect(rect.right - m_nDayWidth, rect.top, rect.right, rect.top + m_nVertMargin + m_nDayHeight);

    const COleDateTime last = GetMonthFirstDate(m_nMonths - 1);
    m_dateLastVisible =
        COleDateTime(last.GetYear(), last.GetMonth(), GetMaxMonthDay(last.GetMonth(), last.GetYear()), 23, 59, 59);
    // This must follow both visible ends, because FollowSelection compares the selection with
    // them. The flag is raised only by NextMonth and PrevMonth, so a resize or a new font never
    // shifts selected dates.
    if (m_bFollowSelection)
        FollowSelection();
    m_arWeekNumbers.clear();
    if (m_bWeekNumbers)
        for (int i = 0; i < m_nMonths; ++i) {
            const COleDateTime first = GetMonthFirstDate(i);
            m_arWeekNumbers.push_back(CalcWeekNumber(m_nFirstYear, first.GetYear(), first.GetMonth()));
        }
    if (bRedraw)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// After paging, carries the selection along so that it lies in the months now shown. It works out
// one pair of dates, where the selection is and where it should be, and moves all selected dates
// by the difference. Nothing happens if the selection is already in view.
void CVizoCalendar::FollowSelection()
{
    if (m_mapSelected.IsEmpty())
        return;
    COleDateTime ref = GetFirstSelectedDate();
    BOOL bWeekShaped = FALSE, bSingleWeek = FALSE, bBeyond = FALSE;
    if (m_bSnapToWeeks && m_bMultipleSelection) {
        std::vector<COleDateTime> dates;
        GetSelectedDates(dates, TRUE);
        const COleDateTime lo = dates.front(), hi = dates.back();
        const int nSpan = DaysBetween(lo, hi);
        // The selection counts as weeks if its first date begins a week and its last lies at least
        // six days later, or exactly four, as with a five-day working week. Only the two ends are
        // looked at; gaps between them do not matter.
        if (GetWeekStart(lo) == lo && (nSpan >= 6 || nSpan == 4)) {
            bWeekShaped = TRUE;
            bSingleWeek = nSpan == 6 || nSpan == 4;
            ref = lo;
            bBeyond = lo < m_dateFirstVisible || hi > m_dateLastVisible;
        }
    }
    const int y = ref.GetYear(), m = ref.GetMonth(), d = ref.GetDay();
    COleDateTime start, base = ref;
    // Same day of another month, cut to that month's length.
    const auto stepMonths = [d](int nYear, int nMonth) {
        return COleDateTime(nYear, nMonth, std::min(d, GetMaxMonthDay(nMonth, nYear)), 0, 0, 0);
    };
    if (ref < m_dateFirstVisible) {
        if (bWeekShaped) {
            // A single week keeps its row: month start to month start.
            start = GetWeekStart(m_dateFirstVisible);
            // Both ends are week starts of a month's first row, so the difference is whole weeks
            // and the row is kept. With weeks from Sunday, 11 to 17 February 2024 is the third
            // row; going to March moves from 28 January to 25 February, 28 days, and selects 10 to
            // 16 March, again the third row.
            if (bSingleWeek)
                base = GetWeekStart(COleDateTime(y, m, 1, 0, 0, 0));
        } else {
            int nYear = y, nMonth = m;
            start = ref;
            while (start < m_dateFirstVisible && nYear <= 9998) {
                if (++nMonth > 12) {
                    nMonth = 1;
                    ++nYear;
                }
                // Each step starts from the original day number, not from the last result, so a
                // short month on the way does no lasting harm: 31 January 2024 passes through 29
                // February and arrives at 31 March.
                start = stepMonths(nYear, nMonth);
            }
        }
    } else if (ref > m_dateLastVisible || bBeyond) {
        // Paging back aims at the last visible month, so that the selection enters the view at its
        // near end. Longer week selections also come here if only their end lies past the view.
        if (bWeekShaped) {
            start = GetWeekStart(
                COleDateTime(m_dateLastVisible.GetYear(), m_dateLastVisible.GetMonth(), 1, 0, 0, 0));
            if (bSingleWeek)
                base = GetWeekStart(COleDateTime(y, m, 1, 0, 0, 0));
        } else {
            int nYear = y, nMonth = m;
            start = ref;
            while (start > m_dateLastVisible && nYear >= 100) {
                if (--nMonth < 1) {
                    nMonth = 12;
                    --nYear;
                }
                start = stepMonths(nYear, nMonth);
            }
        }
    } else {
        return;
    }
    // The difference may be negative. Since all dates move by the same number of days, a multiple
    // selection keeps its gaps and length.
    OffsetSelection(DaysBetween(base, start));
}

void CVizoCalendar::EnableTodayButton(BOOL bEnable)
{
    m_bTodayButton = bEnable;
    RecalcLayout(TRUE);
}

void CVizoCalendar::EnableWeekNumbers(BOOL bEnable)
{
    m_bWeekNumbers = bEnable;
    RecalcLayout(TRUE);
}

void CVizoCalendar::SetFirstDayOfWeek(int nDay)
{
    if (nDay < 0) {
        // The locale counts from Monday = 0; 6 is Sunday.
        const CString s = LocaleText(LOCALE_IFIRSTDAYOFWEEK);
        const int n = s.IsEmpty() ? 6 : std::clamp(static_cast<int>(s[0] - L'0'), 0, 6);
        nDay = n == 6 ? 0 : n + 1;
    }
    // Days count from 0 for Sunday, and larger values wrap, so 7 is Sunday again. From the locale,
    // "0" for Monday becomes 1 and "6" becomes 0.
    m_nFirstDayOfWeek = nDay % 7;
    RecalcLayout(TRUE);
}

void CVizoCalendar::SetFirstWeekOfYear(int nRule)
{
    if (nRule < 0) {
        const CString s = LocaleText(LOCALE_IFIRSTWEEKOFYEAR);
        nRule = s.IsEmpty() ? 0 : static_cast<int>(s[0] - L'0');
    }
    m_nFirstWeekOfYear = std::clamp(nRule, 0, 2);
    RecalcLayout(TRUE);
}

// Gives the number of a month's first row. Rule 0 counts the week of 1 January as the first, rule
// 1 the first full week, rule 2 the first with at least four days. For February 2024 with weeks
// from Sunday, off1 is 1, offF is 4 and the day of the year is 32: 29 / 7 + 1 gives 5, or 4 under
// rule 1.
int CVizoCalendar::CalcWeekNumber(int nYear0, int nYear, int nMonth) const
{
    const int off1 = (WeekdayOf(COleDateTime(nYear0, 1, 1, 0, 0, 0)) + 7 - m_nFirstDayOfWeek) % 7;
    const int adjust = m_nFirstWeekOfYear == 1 ? (off1 != 0) : m_nFirstWeekOfYear == 2 ? (off1 >= 4) : 0;
    const COleDateTime first(nYear, nMonth, 1, 0, 0, 0);
    const int offF = (WeekdayOf(first) + 7 - m_nFirstDayOfWeek) % 7;
    const int doy = first.GetDayOfYear();
    return (doy - offF + off1) / 7 - adjust + 1;
}

// OnDrawMonth adds the row to the first number of a block, so the sum can run past the year: 52 to
// 57 would be the raw numbers of a block starting at 52. Week 0, the days before the first counted
// week, shows as 53, and 54 shows as 1.
int CVizoCalendar::ShownWeekNumber(int nWeek)
{
    if (nWeek == 54)
        return 1;
    if (nWeek == 0)
        return 53;
    return nWeek;
}

// A negative length keeps the whole name. The result can be one unit shorter than asked, even
// empty, when the cut would fall inside a surrogate pair.
CString CVizoCalendar::CutName(const CString& strName, int nLength)
{
    if (nLength < 0 || strName.GetLength() <= nLength)
        return strName;
    // A high surrogate left alone at the end would be half a character.
    if (nLength > 0 && strName[nLength - 1] >= 0xD800 && strName[nLength - 1] <= 0xDBFF)
        --nLength;
    return strName.Left(nLength);
}

CString CVizoCalendar::GetMonthName(int nMonth) const
{
    const CVizoLocaleScope scope(m_bKeepLocale);
    nMonth = std::clamp(nMonth, 1, 12);
    // There are two sources of names: the C library's current locale when it is to be kept,
    // otherwise the user's locale settings. Both index their constants upwards from January, and
    // the clamp above keeps that index within the twelve months.
    if (scope.KeepsCurrent())
        return CurrentLocaleText(static_cast<nl_item>(MON_1 + nMonth - 1));
    return LocaleText(LOCALE_SMONTHNAME1 + static_cast<LCTYPE>(nMonth - 1));
}

CString CVizoCalendar::GetDayName(int nDayOfWeek) const
{
    const CVizoLocaleScope scope(m_bKeepLocale);
    // The double remainder also wraps negative numbers, so -1 becomes 6. The two sources start on
    // different days: ABDAY_1 is Sunday, while the first Windows name is Monday. Adding 6 turns
    // Sunday, 0, into the seventh name and Monday, 1, into the first.
    nDayOfWeek = ((nDayOfWeek % 7) + 7) % 7;
    const CString strName =
        scope.KeepsCurrent() ? CurrentLocaleText(static_cast<nl_item>(ABDAY_1 + nDayOfWeek))
                             : LocaleText(LOCALE_SABBREVDAYNAME1 + static_cast<LCTYPE>((nDayOfWeek + 6) % 7));
    return CutName(strName, m_nDayNameLength);
}

void CVizoCalendar::SetMinDate(const COleDateTime& date)
{
    // Not a date the calendar can show: no limit, as for the empty date.
    m_dateMin = IsEmptyDate(date) || !InCalendarYears(date) ? DefaultMin() : DayOf(date);
    // The later call wins: a minimum past the maximum takes the maximum along.
    if (m_dateMin > m_dateMax)
        m_dateMax = COleDateTime(m_dateMin.GetYear(), m_dateMin.GetMonth(), m_dateMin.GetDay(), 23, 59, 59);
    KeepFirstMonthInLimits();
    // Narrowed only after KeepFirstMonthInLimits, since that may run RecalcLayout, which sets both
    // visible ends anew. The focus date is pulled in as well. Selected dates before the new
    // minimum stay in the map, and their cells are left blank when drawn.
    if (m_dateFirstVisible < m_dateMin)
        m_dateFirstVisible = m_dateMin;
    if (m_dateLastVisible < m_dateMin)
        m_dateLastVisible = m_dateMin;
    if (IsValid(m_dateFocus) && m_dateFocus < m_dateMin)
        m_dateFocus = m_dateMin;
    if (GetSafeHwnd())
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

// The day is stored with its last second so that InLimits accepts any time on it. A maximum before
// the current minimum pulls the minimum down with it, the mirror of SetMinDate, so the two never
// cross.
void CVizoCalendar::SetMaxDate(const COleDateTime& date)
{
    if (IsEmptyDate(date) || !InCalendarYears(date))
        m_dateMax = DefaultMax();
    else
        m_dateMax = COleDateTime(date.GetYear(), date.GetMonth(), date.GetDay(), 23, 59, 59);
    if (m_dateMax < m_dateMin)
        m_dateMin = DayOf(m_dateMax);
    KeepFirstMonthInLimits();
    if (m_dateFirstVisible > m_dateMax)
        m_dateFirstVisible = m_dateMax;
    if (m_dateLastVisible > m_dateMax)
        m_dateLastVisible = m_dateMax;
    if (IsValid(m_dateFocus) && m_dateFocus > m_dateMax)
        m_dateFocus = m_dateMax;
    if (GetSafeHwnd())
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CVizoCalendar::KeepFirstMonthInLimits()
{
    // A first month wholly outside the limits would show only blank days.
    const COleDateTime start(m_nFirstYear, m_nFirstMonth, 1, 0, 0, 0);
    const COleDateTime end(m_nFirstYear, m_nFirstMonth, GetMaxMonthDay(m_nFirstMonth, m_nFirstYear), 23, 59, 59);
    const COleDateTime& to = end < m_dateMin ? m_dateMin : m_dateMax;
    // A month that overlaps the limits by even one day is kept. Otherwise the view goes to the
    // month of the nearer limit: with March 2024 shown and a maximum of 15 January 2024, to
    // January. The callers repaint, so the layout does not.
    if (!(end < m_dateMin) && !(start > m_dateMax))
        return;
    m_nFirstYear = to.GetYear();
    m_nFirstMonth = to.GetMonth();
    RecalcLayout(FALSE);
}

// TRUE means the date is in view, even if nothing had to move, in which case nothing is repainted.
// FALSE means it lies outside the limits. When the view moves, the date's month becomes the first
// block, and the owner gets no month message from here.
BOOL CVizoCalendar::EnsureVisible(const COleDateTime& date, BOOL bRedraw)
{
    if (!InCalendarYears(date) || !InLimits(date))
        return FALSE;
    if (!(date < m_dateFirstVisible) && !(date > m_dateLastVisible))
        return TRUE;
    m_nFirstMonth = date.GetMonth();
    m_nFirstYear = date.GetYear();
    if (bRedraw)
        RecalcLayout(TRUE);
    else
        RecalcLayout(FALSE);
    return TRUE;
}

// Goes one month forward but not past the month of the maximum. From December 2024 the counter
// reaches 13 and becomes January 2025; with the maximum in March 2025, April is turned back into
// March. The owner is told even when the view stays where it was.
void CVizoCalendar::NextMonth()
{
    const int nMaxYear = m_dateMax.GetYear(), nMaxMonth = m_dateMax.GetMonth();
    if (++m_nFirstMonth <= 12) {
        if (nMaxYear == m_nFirstYear)
            m_nFirstMonth = std::min(m_nFirstMonth, nMaxMonth);
    } else if (m_nFirstYear < nMaxYear) {
        m_nFirstMonth = 1;
        ++m_nFirstYear;
    } else {
        m_nFirstYear = nMaxYear;
        m_nFirstMonth = nMaxMonth;
    }
    // Raised only around this one layout, so that the selection moves with the view here and at no
    // other time.
    m_bFollowSelection = TRUE;
    RecalcLayout(TRUE);
    m_bFollowSelection = FALSE;
    Notify(VIZOMSG_DOVO_CALENDAR_ON_MONTHCHANGED);
}

// The mirror of NextMonth: month 0 becomes December of the year before, and the month of the
// minimum is the last one reached.
void CVizoCalendar::PrevMonth()
{
    const int nMinYear = m_dateMin.GetYear(), nMinMonth = m_dateMin.GetMonth();
    if (--m_nFirstMonth < 1) {
        if (nMinYear < m_nFirstYear) {
            m_nFirstMonth = 12;
            --m_nFirstYear;
        } else {
            m_nFirstYear = nMinYear;
            m_nFirstMonth = nMinMonth;
        }
    } else if (nMinYear == m_nFirstYear) {
        m_nFirstMonth = std::max(m_nFirstMonth, nMinMonth);
    }
    m_bFollowSelection = TRUE;
    RecalcLayout(TRUE);
    m_bFollowSelection = FALSE;
    Notify(VIZOMSG_DOVO_CALENDAR_ON_MONTHCHANGED);
}

// Returns 0 for a month outside 1 to 12. Centuries are leap years only when divisible by 400, so
// February has 28 days in 1900 and 29 in 2000.
int CVizoCalendar::GetMaxMonthDay(int nMonth, int nYear)
{
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (nMonth < 1 || nMonth > 12)
        return 0;
    if (nMonth == 2 && nYear % 4 == 0 && (nYear % 100 != 0 || nYear % 400 == 0))
        return 29;
    return kDays[nMonth - 1];
}

// Goes back by the day's distance from the first day of the week. With weeks from Monday, a Sunday
// goes back (0 + 7 - 1) % 7 = 6 days. The time of day is kept, so pass a midnight date if the
// result is to be compared or used as a key.
COleDateTime CVizoCalendar::GetWeekStart(const COleDateTime& date) const
{
    if (!IsValid(date))
        return date;
    const int nBack = (WeekdayOf(date) + 7 - m_nFirstDayOfWeek) % 7;
    return date - COleDateTimeSpan(nBack, 0, 0, 0);
}

// ---- selection ----

BOOL CVizoCalendar::IsDateMarked(const COleDateTime& date) const
{
    // The key is the exact serial number, so the date must be at midnight. The same holds for
    // GetDateColor, IsDateSelected and UnselectDate: a date with a time finds nothing.
    return m_mapMarked.Has(date.m_dt);
}

BOOL CVizoCalendar::IsDateMarked(int nYear, int nMonth, int nDay) const
{
    return IsDateMarked(COleDateTime(nYear, nMonth, nDay, 0, 0, 0));
}

COLORREF CVizoCalendar::GetDateColor(const COleDateTime& date) const
{
    COLORREF clr = static_cast<COLORREF>(-1);
    m_mapDateColors.Lookup(date.m_dt, clr);
    return clr;
}

// The all-ones colour removes the entry. Nothing is repainted here, so the caller redraws after
// setting its colours.
void CVizoCalendar::SetDateColor(const COleDateTime& date, COLORREF clr)
{
    if (!IsValid(date))
        return;
    if (clr == static_cast<COLORREF>(-1))
        m_mapDateColors.RemoveKey(DayOf(date).m_dt);
    else
        m_mapDateColors.SetAt(DayOf(date).m_dt, clr);
}

// Replaces all earlier marks and keeps only dates within the visible range. Marks for other months
// are dropped, so they must be set again after the view moves, for example when the month message
// arrives.
void CVizoCalendar::SetMarkedDates(const CArray<DATE, DATE>& arDates, BOOL bRedraw)
{
    m_mapMarked.RemoveAll();
    for (INT_PTR i = 0; i < arDates.GetSize(); ++i) {
        const COleDateTime date(arDates[i]);
        if (IsValid(date) && !(date < m_dateFirstVisible) && !(date > m_dateLastVisible))
            m_mapMarked.SetAt(DayOf(date).m_dt, 1);
    }
    if (bRedraw)
        RedrawDaysNow();
}

void CVizoCalendar::RedrawDaysNow()
{
    if (GetSafeHwnd())
        RedrawWindow(m_rectDays, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

// Paints at once, not at some later time. The rectangle grows by 3 pixels to take in what is drawn
// on the cell's edge, such as the focus rectangle. A date whose month has no block on screen is
// passed over.
void CVizoCalendar::InvalidateDate(const COleDateTime& date)
{
    if (!GetSafeHwnd() || !IsValid(date) || IsEmptyDate(date))
        return;
    CRect rect;
    if (GetDateRect(date, rect)) {
        rect.InflateRect(3, 3);
        RedrawWindow(rect, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
}

// This is the first date the map hands out, and no order is established here; callers that need
// the earliest date use the sorted GetSelectedDates. With nothing selected it returns the empty
// date.
COleDateTime CVizoCalendar::GetFirstSelectedDate() const
{
    COleDateTime first;
    BOOL bFound = FALSE;
    m_mapSelected.ForEach([&](double dKey) {
        if (!bFound) {
            first = COleDateTime(dKey);
            bFound = TRUE;
        }
    });
    return first;
}

BOOL CVizoCalendar::IsDateSelected(const COleDateTime& date) const
{
    return m_mapSelected.Has(date.m_dt);
}

void CVizoCalendar::GetSelectedDates(std::vector<COleDateTime>& dates, BOOL bSorted) const
{
    // New dates are added behind those already in the vector, and only the added part is sorted.
    const size_t nStart = dates.size();
    m_mapSelected.ForEach([&](double dKey) { dates.push_back(COleDateTime(dKey)); });
    if (bSorted)
        std::stable_sort(dates.begin() + static_cast<std::ptrdiff_t>(nStart), dates.end(),
                         [](const COleDateTime& a, const COleDateTime& b) { return a.m_dt < b.m_dt; });
}

void CVizoCalendar::GetSelectedDates(CList<COleDateTime>& lstDates, BOOL bSorted) const
{
    std::vector<COleDateTime> dates;
    GetSelectedDates(dates, bSorted);
    for (const COleDateTime& date : dates)
        lstDates.AddTail(date);
}

// Selects one day, adding it to the selection or replacing it. TRUE means the day is selected
// afterwards, even if it already was, in which case nobody is notified. FALSE means it lies
// outside the limits or the selection is full.
BOOL CVizoCalendar::SelectDate(const COleDateTime& date, BOOL bAddToSelection, BOOL bNotify, BOOL bRedraw)
{
    // Not a date of the years the calendar lays out: nothing to select.
    if (!InCalendarYears(date) || !InLimits(date))
        return FALSE;
    const COleDateTime day = DayOf(date);
    // A focus that was only put there by painting gives way to the first day really selected; one
    // that the user chose stays.
    if (IsEmptyDate(m_dateFocus) || m_bFocusIsDefault) {
        const COleDateTime old = m_dateFocus;
        m_dateFocus = day;
        m_bFocusIsDefault = FALSE;
        InvalidateDate(old);
    }
    const COleDateTime first = GetFirstSelectedDate();
    if (m_mapSelected.GetCount() == 1 && first == day)
        return TRUE;
    const BOOL bReplace = !m_bMultipleSelection || !bAddToSelection;
    if (!bReplace && m_mapSelected.Has(day.m_dt))
        return TRUE;
    BOOL bManyReplaced = FALSE;
    if (bReplace) {
        bManyReplaced = m_mapSelected.GetCount() > 1;
        m_mapSelected.RemoveAll();
    }
    // Tested after a replacement has emptied the map, so replacing works with a limit of 1. A
    // limit below 1 means no limit.
    if (m_nMaxSelDates >= 1 && m_mapSelected.GetCount() >= m_nMaxSelDates)
        return FALSE;
    m_mapSelected.SetAt(day.m_dt, 1);
    // A day out of view brings its month up as the first block, and that layout repaints the whole
    // window. Otherwise the repaint is as small as possible: all days if several were replaced,
    // else just the old and the new cell.
    if (day < m_dateFirstVisible || day > m_dateLastVisible) {
        m_nFirstMonth = day.GetMonth();
        m_nFirstYear = day.GetYear();
        RecalcLayout(TRUE);
    } else if (bRedraw && GetSafeHwnd()) {
        if (bManyReplaced) {
            RedrawDaysNow();
        } else {
            if (bReplace)
                InvalidateDate(first);
            InvalidateDate(day);
        }
    }
    if (bNotify)
        OnSelectionChanged();
    m_bSelChanged = TRUE;
    return TRUE;
}

BOOL CVizoCalendar::UnselectDate(const COleDateTime& date, BOOL bNotify, BOOL bRedraw)
{
    if (!m_mapSelected.RemoveKey(date.m_dt))
        return FALSE;
    m_bSelChanged = TRUE;
    if (bRedraw)
        InvalidateDate(date);
    if (bNotify)
        OnSelectionChanged();
    return TRUE;
}

void CVizoCalendar::ClearSelection(BOOL bNotify, BOOL bRedraw)
{
    if (m_mapSelected.IsEmpty())
        return;
    m_mapSelected.RemoveAll();
    m_bSelChanged = TRUE;
    if (bRedraw)
        RedrawDaysNow();
    if (bNotify)
        OnSelectionChanged();
}

// Replaces the whole selection, in multiple mode only. Each entry counts towards the maximum,
// duplicates included, although the map holds a day once. All entries are checked before the old
// selection is cleared, so a refusal leaves it untouched. An empty list clears the selection.
BOOL CVizoCalendar::SetSelectedDates(const CList<COleDateTime>& lstDates, BOOL bNotify, BOOL bRedraw)
{
    if (!m_bMultipleSelection || (m_nMaxSelDates > 0 && lstDates.GetCount() > m_nMaxSelDates))
        return FALSE;
    // Every entry must be a date the calendar can show: nothing half-applied.
    for (POSITION pos = lstDates.GetHeadPosition(); pos != nullptr;)
        if (!InCalendarYears(lstDates.GetNext(pos)))
            return FALSE;
    m_mapSelected.RemoveAll();
    BOOL bLayout = FALSE, bFirst = TRUE;
    for (POSITION pos = lstDates.GetHeadPosition(); pos != nullptr;) {
        const COleDateTime day = DayOf(lstDates.GetNext(pos));
        // Only the first entry decides which month to show; later ones may lie outside the view.
        if (bFirst && (day < m_dateFirstVisible || day > m_dateLastVisible)) {
            m_nFirstMonth = day.GetMonth();
            m_nFirstYear = day.GetYear();
            bLayout = TRUE;
        }
        bFirst = FALSE;
        if (IsEmptyDate(m_dateFocus) || m_bFocusIsDefault) {
            const COleDateTime old = m_dateFocus;
            m_dateFocus = day;
            m_bFocusIsDefault = FALSE;
            InvalidateDate(old);
        }
        m_mapSelected.SetAt(day.m_dt, 1);
    }
    m_bSelChanged = TRUE;
    if (bLayout)
        RecalcLayout(bRedraw);
    else if (bRedraw)
        RedrawDaysNow();
    if (bNotify)
        OnSelectionChanged();
    return TRUE;
}

// The two dates may come in either order, and both are included: 3 to 5 May gives a difference of
// 2 and three entries. It goes through SetSelectedDates, so it too works only in multiple mode and
// is refused as a whole when the range exceeds the maximum.
BOOL CVizoCalendar::SelectRange(const COleDateTime& date1, const COleDateTime& date2, BOOL bNotify, BOOL bRedraw)
{
    if (!InCalendarYears(date1) || !InCalendarYears(date2))
        return FALSE;
    COleDateTime lo = DayOf(date1), hi = DayOf(date2);
    if (hi < lo)
        std::swap(lo, hi);
    CList<COleDateTime> lstDates;
    const int nDays = DaysBetween(lo, hi);
    for (int i = 0; i <= nDays; ++i)
        lstDates.AddTail(AddDays(lo, i));
    return SetSelectedDates(lstDates, bNotify, bRedraw);
}

void CVizoCalendar::SetMultipleSelection(BOOL bMultiple, int nMaxSelDates, BOOL bSnapToWeeks)
{
    m_bMultipleSelection = bMultiple;
    m_nMaxSelDates = nMaxSelDates;
    m_bSnapToWeeks = bSnapToWeeks;
    // Going back to single selection drops two or more dates altogether, since none of them has
    // precedence; a lone date survives. The owner is not notified.
    if (!bMultiple && m_mapSelected.GetCount() >= 2) {
        m_mapSelected.RemoveAll();
        if (GetSafeHwnd())
            RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
}

void CVizoCalendar::OffsetSelection(double dDays)
{
    if (m_mapSelected.IsEmpty())
        return;
    // The dates are copied out and the map emptied before any shifted date goes in. Shifting in
    // place would mix moved and unmoved dates wherever the two ranges overlap. The offset must be
    // a whole number of days to keep the keys at midnight.
    std::vector<COleDateTime> dates;
    GetSelectedDates(dates, FALSE);
    m_mapSelected.RemoveAll();
    BOOL bFocusMoved = FALSE;
    const COleDateTime focus = m_dateFocus;
    for (const COleDateTime& date : dates) {
        const COleDateTime moved(date.m_dt + dDays);
        m_mapSelected.SetAt(moved.m_dt, 1);
        // The focus moves along only if it stood on a selected date, and only once, even if a
        // shifted date lands on it.
        if (!bFocusMoved && IsValid(focus) && focus == date) {
            m_dateFocus = COleDateTime(focus.m_dt + dDays);
            bFocusMoved = TRUE;
        }
    }
    m_bSelChanged = TRUE;
    OnSelectionChanged();
    if (bFocusMoved && GetSafeHwnd())
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CVizoCalendar::OnSelectionChanged()
{
    // A host hears of the change by a direct call and then no message is sent; only without a host
    // does the owner window get one.
    if (IVizoCalendarHost* pHost = GetHost()) {
        pHost->NotifySelectionChanged();
        return;
    }
    Notify(VIZOMSG_DOVO_CALENDAR_ON_SELCHANGED);
}

void CVizoCalendar::Notify(UINT nMessage)
{
    // A popup has no owner to tell: its date-time control reads it on close.
    if (!GetSafeHwnd() || m_bPopup)
        return;
    CWnd* pOwner = GetOwner();
    if (pOwner == nullptr)
        pOwner = GetParent();
    if (pOwner && pOwner->GetSafeHwnd())
        pOwner->SendMessage(nMessage, GetDlgCtrlID(), reinterpret_cast<LPARAM>(m_hWnd));
}

void CVizoCalendar::SetVisualManagerStyle(BOOL bOn)
{
    m_bVisualManagerStyle = bOn;
    m_btnToday.m_bVisualManagerStyle = bOn;
    if (GetSafeHwnd())
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// ---- geometry ----

COleDateTime CVizoCalendar::GetMonthFirstDate(int nIndex) const
{
    // Counts months from year 0, so that indexes carry over year ends. With November 2024 first,
    // index 3 gives 2024 * 12 + 10 + 3 = 24301, which is year 2025 with remainder 1, or February.
    // Anything past December 9998 yields that month.
    const int n = m_nFirstYear * 12 + (m_nFirstMonth - 1) + std::max(0, nIndex);
    const int nYear = std::min(n / 12, 9998);
    return COleDateTime(nYear, n / 12 > 9998 ? 12 : n % 12 + 1, 1, 0, 0, 0);
}

int CVizoCalendar::GetMonthIndex(int nYear, int nMonth) const
{
    // The inverse of GetMonthFirstDate: with November 2024 first, February 2025 gives 3. A month
    // without a block gives -1.
    const int n = (nYear * 12 + nMonth - 1) - (m_nFirstYear * 12 + m_nFirstMonth - 1);
    return n >= 0 && n < m_nMonths ? n : -1;
}

BOOL CVizoCalendar::GetMonthRect(int nIndex, CRect& rect) const
{
    rect.SetRectEmpty();
    if (nIndex < 0 || nIndex >= m_nMonths || m_nColumns <= 0 || !GetSafeHwnd())
        return FALSE;
    // Blocks that start after the maximum are neither drawn nor hit.
    if (GetMonthFirstDate(nIndex) > m_dateMax)
        return FALSE;
    CRect client;
    GetClientRect(client);
    // The columns are centred as a group, and the spare width is split between both sides. With
    // three columns, index 4 lands in column 1 of row 1, both counted from 0.
    const int nOffset = std::max(0, (client.Width() - m_nMonthWidth * m_nColumns) / 2);
    const int left = client.left + nOffset + (nIndex % m_nColumns) * m_nMonthWidth;
    const int top = client.top + (nIndex / m_nColumns) * m_nMonthHeight;
    rect = CRect(left, top, left + m_nMonthWidth, top + m_nMonthHeight);
    return TRUE;
}

int CVizoCalendar::GetMonthRect(int nYear, int nMonth, CRect& rect) const
{
    const int nIndex = GetMonthIndex(nYear, nMonth);
    return GetMonthRect(nIndex, rect) ? nIndex : -1;
}

// Fills the cells of one block; an empty rectangle marks a cell that is neither drawn nor hit.
// With an offset of 4, cell 4 holds day 1 and cell 3 holds day 0, the last of the month before.
void CVizoCalendar::GetDayRects(int nIndex, CRect rects[42], int& nFirstOffset, int& nPrevMonthDays) const
{
    for (int i = 0; i < 42; ++i)
        rects[i].SetRectEmpty();
    nFirstOffset = 0;
    nPrevMonthDays = 0;
    CRect area;
    if (!GetMonthRect(nIndex, area))
        return;
    area.top += 2 * (m_nVertMargin + m_nDayHeight);
    area.left += m_nWeekColumnWidth;
    area.right -= m_nRightMargin;
    const COleDateTime first = GetMonthFirstDate(nIndex);
    nFirstOffset = (WeekdayOf(first) + 7 - m_nFirstDayOfWeek) % 7;
    const int nPrevMonth = first.GetMonth() == 1 ? 12 : first.GetMonth() - 1;
    if (nIndex == 0)
        nPrevMonthDays = GetMaxMonthDay(nPrevMonth, first.GetMonth() == 1 ? first.GetYear() - 1 : first.GetYear());
    const int nDays = GetMaxMonthDay(first.GetMonth(), first.GetYear());
    for (int i = 0; i < 42; ++i) {
        const int nDay = i - nFirstOffset + 1;
        // Days of the month before appear only in the first block and those of the month after
        // only in the last. In between they would show the same day twice.
        if ((nDay < 1 && nIndex != 0) || (nDay > nDays && nIndex != m_nMonths - 1))
            continue;
        const int x = area.left + (i % 7) * m_nDayWidth, y = area.top + (i / 7) * m_nDayHeight;
        rects[i] = CRect(x, y, x + m_nDayWidth, y + m_nDayHeight);
    }
}

BOOL CVizoCalendar::GetDateRect(const COleDateTime& date, CRect& rect) const
{
    rect.SetRectEmpty();
    if (!IsValid(date))
        return FALSE;
    // Finds the cell only in the block of the date's own month. A grey cell of the same date in a
    // neighbouring block is not found, so OnDragMove has to deal with those separately.
    const int nIndex = GetMonthIndex(date.GetYear(), date.GetMonth());
    if (nIndex < 0)
        return FALSE;
    CRect rects[42];
    int nFirstOffset = 0, nPrevMonthDays = 0;
    GetDayRects(nIndex, rects, nFirstOffset, nPrevMonthDays);
    const int i = nFirstOffset + date.GetDay() - 1;
    if (i > 41)
        return FALSE;
    rect = rects[i];
    return !rect.IsRectEmpty();
}

CRect CVizoCalendar::GetDayRect(const COleDateTime& date) const
{
    CRect rect;
    GetDateRect(date, rect);
    return rect;
}

COleDateTime CVizoCalendar::HitTestDate(CPoint point, int* pnMonthOffset, CRect* pRect) const
{
    if (pnMonthOffset)
        *pnMonthOffset = 0;
    if (pRect)
        pRect->SetRectEmpty();
    // Blocks do not overlap, so a point inside one but on no cell ends the search. A hit may be a
    // grey day, with -1 or 1 in the offset; the offset and rectangle are filled in only on a hit.
    // A miss, or a day outside the limits, gives the empty date.
    for (int nIndex = 0; nIndex < m_nMonths; ++nIndex) {
        CRect rectMonth;
        if (!GetMonthRect(nIndex, rectMonth) || !rectMonth.PtInRect(point))
            continue;
        CRect rects[42];
        int nFirstOffset = 0, nPrevMonthDays = 0;
        GetDayRects(nIndex, rects, nFirstOffset, nPrevMonthDays);
        const COleDateTime first = GetMonthFirstDate(nIndex);
        int nYear = first.GetYear(), nMonth = first.GetMonth();
        const int nDays = GetMaxMonthDay(nMonth, nYear);
        for (int i = 0; i < 42; ++i) {
            if (!rects[i].PtInRect(point))
                continue;
            int nDay = i - nFirstOffset + 1, nOffset = 0;
            // Day numbers outside the month are carried into its neighbour. In March 2024 day 0
            // becomes 0 + 29, 29 February; in a 30-day month day 32 becomes the 2nd of the next.
            if (nDay < 1) {
                nOffset = -1;
                if (--nMonth < 1) {
                    nMonth = 12;
                    --nYear;
                }
                nDay += GetMaxMonthDay(nMonth, nYear);
            } else if (nDay > nDays) {
                nOffset = 1;
                nDay -= nDays;
                if (++nMonth > 12) {
                    nMonth = 1;
                    ++nYear;
                }
            }
            if (nYear < 100 || nYear > 9998)
                return COleDateTime();
            const COleDateTime date(nYear, nMonth, nDay, 0, 0, 0);
            if (!InLimits(date))
                return COleDateTime();
            if (pnMonthOffset)
                *pnMonthOffset = nOffset;
            if (pRect)
                *pRect = rects[i];
            return date;
        }
        return COleDateTime();
    }
    return COleDateTime();
}

COleDateTime CVizoCalendar::GetDateFromPoint(CPoint point) const
{
    int nOffset = 0;
    const COleDateTime date = HitTestDate(point, &nOffset, nullptr);
    return nOffset == 0 ? date : COleDateTime();
}

int CVizoCalendar::HitTestMonthCaption(CPoint point, CRect& rect) const
{
    rect.SetRectEmpty();
    for (int nIndex = 0; nIndex < m_nMonths; ++nIndex) {
        CRect rectMonth;
        if (!GetMonthRect(nIndex, rectMonth) || !rectMonth.PtInRect(point))
            continue;
        CRect band(rectMonth.left, rectMonth.top, rectMonth.right, rectMonth.top + m_nVertMargin + m_nDayHeight);
        // Both ends are cut back by more than the width of an arrow, so a click on the title never
        // overlaps with paging.
        band.DeflateRect(m_nVertMargin + m_nDayWidth, 0);
        if (band.PtInRect(point)) {
            rect = band;
            return nIndex;
        }
        return -1;
    }
    return -1;
}

// Returns the first day of the week under the point, or the empty date. A press counts only on the
// number column; once a week drag runs, the whole width of the block counts, so the cursor may
// wander over the days.
COleDateTime CVizoCalendar::HitTestWeek(CPoint point, BOOL bNumbersOnly) const
{
    for (int nIndex = 0; nIndex < m_nMonths; ++nIndex) {
        CRect rectMonth;
        if (!GetMonthRect(nIndex, rectMonth) || !rectMonth.PtInRect(point))
            continue;
        const int top = rectMonth.top + 2 * (m_nDayHeight + m_nVertMargin);
        const int right = bNumbersOnly ? rectMonth.left + m_nWeekColumnWidth : rectMonth.right;
        if (point.x < rectMonth.left || point.x >= right || point.y < top || m_nDayHeight <= 0)
            return COleDateTime();
        const int j = (point.y - top) / m_nDayHeight;
        if (j > 5)
            return COleDateTime();
        const COleDateTime first = GetMonthFirstDate(nIndex);
        // Going seven days per row from the 1st and then back to the start of the week gives the
        // row shown. In February 2024 with weeks from Sunday, row 1 goes to the 8th and back to
        // the 4th.
        const COleDateTime date = GetWeekStart(AddDays(first, 7 * j));
        // A sixth row that begins in the next month holds no day of this one, so it does not count
        // as a week here.
        if (j == 5 && date.GetMonth() != first.GetMonth())
            return COleDateTime();
        return date;
    }
    return COleDateTime();
}


// ---- accessibility ----

HRESULT CVizoCalendar::get_accName(VARIANT varChild, BSTR* pszName)
{
    if (!pszName)
        return E_INVALIDARG;
    if (varChild.vt != VT_I4 || varChild.lVal != CHILDID_SELF)
        return CVizoWnd::get_accName(varChild, pszName);
    CString strText;
    if (m_hWnd)
        GetWindowText(strText);
    *pszName = SysAllocString(strText.IsEmpty() ? L"CalandarCtrl" : static_cast<LPCWSTR>(strText));
    return S_OK;
}

HRESULT CVizoCalendar::get_accValue(VARIANT varChild, BSTR* pszValue)
{
    if (!pszValue)
        return E_INVALIDARG;
    if (varChild.vt != VT_I4 || varChild.lVal != CHILDID_SELF)
        return CVizoWnd::get_accValue(varChild, pszValue);
    *pszValue = nullptr;
    if (m_mapSelected.IsEmpty())
        return S_FALSE;
    // The value is the first selected date as day.month.year, whatever the locale: 5 March 2024
    // reads "05.03.2024". With no selection the caller gets a null string and S_FALSE. The string
    // is a new allocation that the caller frees.
    const COleDateTime first = GetFirstSelectedDate();
    CString strValue;
    strValue.Format(L"%02d.%02d.%04d", first.GetDay(), first.GetMonth(), first.GetYear());
    *pszValue = SysAllocString(strValue);
    return S_OK;
}

HRESULT CVizoCalendar::get_accHelp(VARIANT varChild, BSTR* pszHelp)
{
    if (!pszHelp)
        return E_INVALIDARG;
    if (varChild.vt != VT_I4 || varChild.lVal != CHILDID_SELF)
        return CVizoWnd::get_accHelp(varChild, pszHelp);
    *pszHelp = SysAllocString(L"VIZOCalendar");
    return S_OK;
}

// ---- popup and input ----

CWnd* CVizoCalendar::OwnerWnd() const
{
    // The owner may have been destroyed while the popup was open, so the handle is tested on each
    // call and no pointer to the window is kept.
    return m_hOwner && ::IsWindow(m_hOwner) ? CWnd::FromHandlePermanent(m_hOwner) : nullptr;
}

CVizoDialog* CVizoCalendar::OwnerDialog() const
{
    const HWND hRoot = m_hOwner && ::IsWindow(m_hOwner) ? ::GetAncestor(m_hOwner, GA_ROOT) : nullptr;
    return hRoot ? DYNAMIC_DOWNCAST(CVizoDialog, CWnd::FromHandlePermanent(hRoot)) : nullptr;
}

// Callers set m_bClosing first; otherwise the WM_CLOSE sent here would come back as another
// Dismiss. A date-time control that still holds this calendar closes it and receives the date,
// with the empty date meaning no choice. Otherwise the window just closes. A popup deletes itself
// with its window, so members must not be touched afterwards.
void CVizoCalendar::ClosePopup(const COleDateTime& date)
{
    if (!m_bPopup)
        return;
    if (auto* pOwner = DYNAMIC_DOWNCAST(CVizoDateTimeCtrl, OwnerWnd())) {
        if (pOwner == m_pDateTimeCtrl && pOwner->GetCalendar() == this) {
            pOwner->CloseCalendar(date);
            return;
        }
    }
    SendMessage(WM_CLOSE);
}

void CVizoCalendar::OnToday()
{
    // Shows today's month; a single-selection popup closes with today.
    const COleDateTime now = COleDateTime::GetCurrentTime();
    if (!m_bPopup)
        SetFocus();
    if (EnsureVisible(now, TRUE) && !m_bMultipleSelection && m_bPopup) {
        m_bClosing = TRUE;
        ClosePopup(now);
    }
}

// Takes a date as final. A child stays open and tells its host, while a popup closes with the
// date. The m_bClosing test stops a second choice from being made while the first is still closing
// the window.
void CVizoCalendar::Choose(const COleDateTime& date)
{
    if (!InLimits(date) || m_bClosing)
        return;
    SelectDate(date, FALSE, TRUE, TRUE);
    if (!m_bPopup) {
        if (IVizoCalendarHost* pHost = GetHost())
            pHost->OnDateSelected(DayOf(date));
        return;
    }
    m_bClosing = TRUE;
    ClosePopup(DayOf(date));
}

void CVizoCalendar::Dismiss()
{
    if (m_bClosing)
        return;
    if (!m_bPopup) {
        if (IVizoCalendarHost* pHost = GetHost())
            pHost->OnCalendarCancel();
        return;
    }
    m_bClosing = TRUE;
    ClosePopup(COleDateTime());
}

void CVizoCalendar::OnDraw(CDC* pDC)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // The colours are fetched anew at each paint, so a changed visual manager shows at the next
    // one. Colours set by the program are left alone.
    if (!m_bCustomColors) {
        m_Colors = VIZO_CALENDAR_COLORS();
        if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive()) {
            // The qualified call goes past the override to the base manager, which gives plain
            // colours even when a styled manager is active.
            if (m_bVisualManagerStyle)
                pVM->GetCalendarColors(this, m_Colors);
            else
                pVM->CVizoVisualManager::GetCalendarColors(this, m_Colors);
        }
    }
    CRect rectClient;
    GetClientRect(rectClient);
    pDC->FillSolidRect(rectClient, Pick(m_Colors.clrBackground, gd.m_clrWindow));
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(Pick(m_Colors.clrText, gd.m_clrWindowText));
    CFont* pOldFont = SelectFont(pDC, FALSE);
    CRect rectClip;
    pDC->GetClipBox(rectClip);
    // Blocks that do not touch the clip box are skipped, which keeps a drag over a large calendar
    // cheap. An empty clip box is taken as "draw everything".
    for (int i = 0; i < m_nMonths; ++i) {
        CRect rectMonth, rectMeet;
        if (GetMonthRect(i, rectMonth) && (rectClip.IsRectEmpty() || rectMeet.IntersectRect(rectMonth, rectClip)))
            OnDrawMonth(pDC, rectMonth, i);
    }

    // The focus rectangle shows only while the calendar has the focus.
    CRect rectFocus;
    if (!IsEmptyDate(m_dateFocus) && ::GetFocus() == m_hWnd && GetDateRect(m_dateFocus, rectFocus)) {
        // DrawFocusRect inverts with the colours set in the device context, so black on white is
        // set to make it visible, and the earlier colours are put back.
        const COLORREF clrBk = pDC->SetBkColor(RGB(255, 255, 255));
        const COLORREF clrText = pDC->SetTextColor(RGB(0, 0, 0));
        pDC->DrawFocusRect(rectFocus);
        pDC->SetBkColor(clrBk);
        pDC->SetTextColor(clrText);
    }

    // Arrow glyphs, shaded by the caption text's lightness.
    const COLORREF clrTint =
        Pick(m_Colors.clrCaptionText, Pick(m_Colors.clrText, gd.m_clrWindowText));
    CVizoMenuImages::IMAGE_STATE state = CVizoMenuImages::ImageBlack;
    if (!IsWindowEnabled())
        state = gd.m_bIsWhiteHighContrast ? CVizoMenuImages::ImageGray : CVizoMenuImages::ImageLtGray;
    else if (GetRValue(clrTint) >= 193 && GetGValue(clrTint) >= 193 && GetBValue(clrTint) >= 193)
        state = CVizoMenuImages::ImageWhite;
    // In a mirrored window the two glyphs change places, while the rectangles and what a click on
    // them does stay the same.
    const BOOL bRTL = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    if (!m_rectPrev.IsRectEmpty())
        CVizoMenuImages::DrawCentered(pDC, bRTL ? kImageArrowRight : kImageArrowLeft, m_rectPrev, state);
    if (!m_rectNext.IsRectEmpty())
        CVizoMenuImages::DrawCentered(pDC, bRTL ? kImageArrowLeft : kImageArrowRight, m_rectNext, state);

    pDC->SelectObject(pOldFont);
}

void CVizoCalendar::OnDrawMonth(CDC* pDC, CRect rectMonth, int nIndex)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const COleDateTime today = DayOf(COleDateTime::GetCurrentTime());
    const COLORREF clrText = Pick(m_Colors.clrText, gd.m_clrWindowText);
    const COLORREF clrInactive = Pick(m_Colors.clrInactiveText, gd.m_clrGrayedText);
    const COLORREF clrSel = Pick(m_Colors.clrSelected, gd.m_clrHilite);
    const COLORREF clrSelText = Pick(m_Colors.clrSelectedText, gd.m_clrTextHilite);
    const COLORREF clrToday = Pick(m_Colors.clrTodayBorder, gd.m_clrHilite);
    const COleDateTime first = GetMonthFirstDate(nIndex);
    const UINT nDayFormat = DT_SINGLELINE | DT_VCENTER | (m_bSingleMonth ? DT_CENTER : DT_RIGHT);
    if (IsEmptyDate(m_dateFocus)) {
        m_dateFocus = first;
        m_bFocusIsDefault = TRUE;
    }

    // caption band
    CRect rectCaption(rectMonth.left, rectMonth.top, rectMonth.right, rectMonth.top + m_nDayHeight + m_nVertMargin);
    const int y0 = rectCaption.bottom;
    if (m_bSingleMonth) {
        CRect client;
        GetClientRect(client);
        rectCaption.left = client.left + m_nFrameMarginX;
        rectCaption.right = client.right - m_nFrameMarginX;
        rectCaption.top += m_nFrameMarginY;
    } else {
        rectCaption.DeflateRect(1, 0);
        rectCaption.top += 1;
    }
    const COLORREF clrCaption = m_Colors.clrCaption;
    if (clrCaption != static_cast<COLORREF>(-1)) {
        if (!m_bGradientCaption) {
            pDC->FillSolidRect(rectCaption, clrCaption);
        } else {
            CVizoDrawManager dm(*pDC);
            // A caption with any channel below 193 counts as dark and runs towards a lighter
            // shade. A light one has little room to get lighter, so it starts from a darker shade
            // instead and ends at its own colour.
            const BOOL bDark = GetRValue(clrCaption) < 193 || GetGValue(clrCaption) < 193 || GetBValue(clrCaption) < 193;
            if (bDark)
                dm.FillGradient(rectCaption, clrCaption, CVizoDrawManager::ScaleColorPercent(clrCaption, 120), TRUE);
            else
                dm.FillGradient(rectCaption, CVizoDrawManager::ScaleColorPercent(clrCaption, 80), clrCaption, TRUE);
        }
    }
    rectCaption.right -= m_nVertMargin;
    pDC->SetTextColor(Pick(m_Colors.clrCaptionText, clrText));
    CString strCaption;
    strCaption.Format(L"%ls %04d", GetMonthName(first.GetMonth()).GetString(), first.GetYear());
    CRect rectText = rectCaption;
    rectText.DeflateRect(m_nDayWidth, 0);
    pDC->DrawText(strCaption, rectText, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX | DT_END_ELLIPSIS);

    // day names
    const int nLeft = rectMonth.left + m_nWeekColumnWidth, nRight = rectMonth.right - m_nRightMargin;
    pDC->SetTextColor(clrInactive);
    const int y1 = y0 + 1 + m_nDayHeight;
    for (int c = 0; c < 7; ++c) {
        CRect rectCell(nLeft + c * m_nDayWidth - 1, y0, nLeft + (c + 1) * m_nDayWidth - 1, y1);
        // Names of one letter use the format of the day numbers and so line up with them; longer
        // ones are centred over the column.
        pDC->DrawText(m_arDayNames[c], rectCell,
                      (m_nDayNameLength > 1 ? (DT_SINGLELINE | DT_VCENTER | DT_CENTER) : nDayFormat) | DT_NOPREFIX |
                          DT_END_ELLIPSIS);
    }
    const int nGridTop = rectMonth.top + 2 * (m_nVertMargin + m_nDayHeight);
    pDC->FillSolidRect(CRect(nLeft, nGridTop - 1, nRight, nGridTop), Pick(m_Colors.clrLine, gd.m_clrBtnShadow));

    // week numbers
    if (m_bWeekNumbers && nIndex < static_cast<int>(m_arWeekNumbers.size())) {
        CFont* pPrev = pDC->SelectObject(&gd.m_fontSmall);
        pDC->SetTextColor(clrInactive);
        for (int r = 0; r < 6; ++r) {
            CString str;
            str.Format(L"%d", ShownWeekNumber(m_arWeekNumbers[nIndex] + r));
            CRect rectWeek(rectMonth.left, nGridTop + r * m_nDayHeight, nLeft - 2, nGridTop + (r + 1) * m_nDayHeight);
            pDC->DrawText(str, rectWeek, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
        }
        pDC->SelectObject(pPrev);
    }

    // the days; a running drag shows its range
    COleDateTime dragLo = m_dateDragStart, dragHi = m_dateDragEnd;
    // During a drag the range is painted from its two ends only. The selection map is not touched
    // until OnRelease, so a cancelled drag has nothing to undo there.
    const BOOL bDrag = m_bMultipleSelection && !IsEmptyDate(dragLo) && !IsEmptyDate(dragHi);
    if (bDrag && dragHi < dragLo)
        std::swap(dragLo, dragHi);
    CRect rects[42];
    int nFirstOffset = 0, nPrevMonthDays = 0;
    GetDayRects(nIndex, rects, nFirstOffset, nPrevMonthDays);
    for (int i = 0; i < 42; ++i) {
        if (rects[i].IsRectEmpty())
            continue;
        const COleDateTime day = AddDays(first, i - nFirstOffset);
        if (!InLimits(day))
            continue; // outside the limits: blank
        const BOOL bThisMonth = day.GetMonth() == first.GetMonth();
        const BOOL bSelected = IsDateSelected(day) || (bDrag && !(day < dragLo) && !(day > dragHi));
        if (bSelected)
            pDC->FillSolidRect(rects[i], clrSel);
        COLORREF clr = bThisMonth ? clrText : clrInactive;
        // The order decides the colour: grey for neighbouring months, then a colour set for the
        // date, which grey days do not take, and last the selection's text colour, which overrides
        // both.
        if (bThisMonth && GetDateColor(day) != static_cast<COLORREF>(-1))
            clr = GetDateColor(day);
        if (bSelected)
            clr = clrSelText;
        pDC->SetTextColor(clr);
        // Marked days of the neighbouring months stay regular.
        const BOOL bBold = bThisMonth && IsDateMarked(day);
        CFont* pPrev = bBold ? SelectFont(pDC, TRUE) : nullptr;
        CString strNum;
        strNum.Format(L"%d", day.GetDay());
        CRect rectNum = rects[i];
        rectNum.right -= m_nHorzMargin / 2;
        pDC->DrawText(strNum, rectNum, nDayFormat);
        if (pPrev)
            pDC->SelectObject(pPrev);
        // Drawn after the fill and the number, so the frame round today also shows on a selected
        // day.
        if (day == today) {
            CBrush br(clrToday);
            pDC->FrameRect(rects[i], &br);
        }
    }
}

// ---- mouse, keys, wheel ----

void CVizoCalendar::StartRepeat(BOOL bForward, const CRect& rectArrow)
{
    // The press has already turned one page, so the timer waits 300 milliseconds before repeating.
    // The arrow's rectangle is remembered because a new layout may move or remove the arrow while
    // the button is down.
    m_nRepeatTicks = 0;
    m_bRepeatSlow = TRUE;
    m_bRepeatForward = bForward;
    m_rectRepeat = rectArrow;
    SetTimer(kRepeatTimer, 300, nullptr);
}

void CVizoCalendar::OnRepeatTimer()
{
    CPoint pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    // Off the arrow the repeat pauses; the timer keeps running.
    if (!m_rectRepeat.PtInRect(pt))
        return;
    if (m_bRepeatForward)
        NextMonth();
    else
        PrevMonth();
    // The count is compared before it goes up, so the eleventh page turn switches over. Setting a
    // timer with the same id replaces its period, from 300 to 100 milliseconds, and the cleared
    // flag keeps this from happening again.
    if (m_bRepeatSlow && m_nRepeatTicks++ == 10) {
        m_bRepeatSlow = FALSE;
        SetTimer(kRepeatTimer, 100, nullptr);
    }
}

// Tests the targets in order: arrows, Today, month title, week numbers, then days. The capture is
// taken first so that moves and the release arrive here even outside the window. Only the last two
// start a drag, which lives in m_dateDragStart and m_dateDragEnd until OnRelease.
void CVizoCalendar::OnPress(UINT nFlags, CPoint point)
{
    m_bSelChanged = FALSE;
    if (!m_bPopup)
        SetFocus();
    if (::GetCapture() != m_hWnd)
        SetCapture();
    if (m_rectPrev.PtInRect(point)) {
        PrevMonth();
        StartRepeat(FALSE, m_rectPrev);
        return;
    }
    if (m_rectNext.PtInRect(point)) {
        NextMonth();
        StartRepeat(TRUE, m_rectNext);
        return;
    }
    if (m_bTodayButton && m_rectToday.PtInRect(point)) {
        if (m_bTodayEnabled)
            OnToday();
        return;
    }
    CRect rectCaption;
    const int nCaption = HitTestMonthCaption(point, rectCaption);
    if (nCaption >= 0) {
        // The month picker is a window of its own and needs the mouse, so the capture is given up
        // before it opens.
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        OpenMonthPicker(nCaption, rectCaption);
        return;
    }
    const BOOL bCtrl = (nFlags & MK_CONTROL) != 0;
    m_bWeekDrag = FALSE;
    if (m_bWeekNumbers && m_bMultipleSelection) {
        const COleDateTime week = HitTestWeek(point, TRUE);
        if (!IsEmptyDate(week)) {
            // A week drag keeps the first days of two weeks as its ends, and OnRelease fills the
            // last week up to its seventh day. Without Ctrl the old selection goes first.
            m_dateDragStart = m_dateDragEnd = week;
            m_bWeekDrag = TRUE;
            if (!bCtrl)
                ClearSelection(FALSE, TRUE);
            OnDragMove(point);
            return;
        }
    }
    int nOffset = 0;
    const COleDateTime day = HitTestDate(point, &nOffset);
    m_dateDragStart = day;
    if (IsEmptyDate(day))
        return;
    m_dateDragEnd = day;
    // A press on a grey day pages to its month and selects it at once. In multiple mode no drag
    // follows, so the drag ends are emptied and OnRelease finds no range to apply. Single mode
    // goes on, to follow the cursor until the release.
    if (!m_bMultipleSelection || nOffset != 0) {
        const BOOL bKeepGoing = !m_bMultipleSelection;
        if (nOffset < 0)
            PrevMonth();
        else if (nOffset > 0)
            NextMonth();
        if (nOffset != 0 && !bKeepGoing)
            m_dateDragStart = m_dateDragEnd = COleDateTime();
        SelectDate(day, FALSE, TRUE, TRUE);
        if (!bKeepGoing)
            return;
    }
    if (!bCtrl) {
        // Set by hand, because ClearSelection leaves the flag alone when nothing was selected.
        m_bSelChanged = TRUE;
        ClearSelection(FALSE, TRUE);
    }
    OnDragMove(point);
}

// Without a day under the initial press the drag end is empty and moves are ignored. Over a gap, a
// grey cell or the outside, the last valid day stays the end of the range.
void CVizoCalendar::OnDragMove(CPoint point)
{
    if (IsEmptyDate(m_dateDragEnd))
        return;
    const COleDateTime day = m_bWeekDrag ? HitTestWeek(point, FALSE) : GetDateFromPoint(point);
    if (IsEmptyDate(day))
        return;
    const COleDateTime oldEnd = m_dateDragEnd;
    m_dateDragEnd = day;
    // Single selection tracks the day under the cursor, to take it on release.
    if (!m_bMultipleSelection || day == oldEnd)
        return;
    // Only the cells between the old and the new end change: a big calendar
    // repaints the blocks they lie in, not every block.
    COleDateTime lo = oldEnd, hi = day;
    if (hi < lo)
        std::swap(lo, hi);
    // With whole weeks the change may reach beyond the two days themselves, so a week more is
    // repainted on either side.
    if (m_bWeekDrag || m_bSnapToWeeks) {
        lo = AddDays(lo, -7);
        hi = AddDays(hi, 7);
    }
    const int nDays = DaysBetween(lo, hi);
    // For a jump this long, repainting the whole day area replaces looking up the rectangle of
    // each single day.
    if (nDays > 400) {
        RedrawWindow(m_rectDays, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        return;
    }
    CRect rectChanged;
    for (int i = 0; i <= nDays; ++i) {
        CRect rect;
        if (GetDateRect(AddDays(lo, i), rect))
            rectChanged.UnionRect(rectChanged, rect);
    }
    // Days of the months beside the shown ones sit as grey cells in the
    // first or the last block.
    CRect rectBlock;
    if (lo < m_dateFirstVisible && GetMonthRect(0, rectBlock))
        rectChanged.UnionRect(rectChanged, rectBlock);
    if (hi > m_dateLastVisible && GetMonthRect(m_nMonths - 1, rectBlock))
        rectChanged.UnionRect(rectChanged, rectBlock);
    rectChanged.IntersectRect(rectChanged, m_rectDays);
    if (!rectChanged.IsRectEmpty())
        RedrawWindow(rectChanged, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

// Turns the drag into a selection. The order is: stop capture and timer, apply the range, settle
// the focus, clear the drag, report, and only then tell a host or close the popup. Closing comes
// last because the popup may delete itself.
void CVizoCalendar::OnRelease(UINT nFlags, CPoint point)
{
    // A popup keeps the capture: an outside click closes it.
    if (!m_bPopup && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    KillTimer(kRepeatTimer);
    const COleDateTime oldFocus = m_dateFocus;
    BOOL bFocusHit = FALSE;
    if (!IsEmptyDate(m_dateDragEnd)) {
        m_dateFocus = GetDateFromPoint(point);
        bFocusHit = !IsEmptyDate(m_dateFocus);
        if (m_bMultipleSelection) {
            COleDateTime lo = m_dateDragStart, hi = m_dateDragEnd;
            if (hi < lo)
                std::swap(lo, hi);
            // Snapping starts with a range of eight days. With weeks from Sunday, 7 to 15 May 2024
            // is 8 days apart and grows to 5 to 18 May. A week drag is always filled out, since
            // its end is only the first day of its week.
            if (m_bWeekDrag || (m_bSnapToWeeks && DaysBetween(lo, hi) > 6)) {
                lo = GetWeekStart(lo);
                hi = AddDays(GetWeekStart(hi), 6);
            }
            const BOOL bCtrl = (nFlags & MK_CONTROL) != 0;
            const int nDays = DaysBetween(lo, hi);
            for (int i = 0; i <= nDays; ++i) {
                const COleDateTime day = AddDays(lo, i);
                // With Ctrl each day of the range is switched over: selected ones are dropped and
                // the others added. Once the maximum is reached SelectDate refuses further days,
                // so the later part of the range is left out.
                if (bCtrl && IsDateSelected(day))
                    UnselectDate(day, FALSE, FALSE);
                else
                    SelectDate(day, TRUE, FALSE, FALSE);
                m_bSelChanged = TRUE;
            }
        } else {
            SelectDate(m_dateDragEnd, TRUE, FALSE, FALSE);
        }
    }
    // Released away from any day, the focus goes to the earliest selected date, if there is one.
    if (IsEmptyDate(m_dateFocus)) {
        std::vector<COleDateTime> dates;
        GetSelectedDates(dates, TRUE);
        if (!dates.empty())
            m_dateFocus = dates.front();
    } else {
        m_bFocusIsDefault = FALSE;
    }
    // A click is a press and a release on the same day. It is worked out before the drag ends are
    // cleared, and they are cleared before anyone is notified, so a repaint from a handler no
    // longer shows the drag range.
    const COleDateTime clicked =
        !IsEmptyDate(m_dateDragStart) && m_dateDragStart == m_dateDragEnd ? m_dateDragStart : COleDateTime();
    m_dateDragStart = m_dateDragEnd = COleDateTime();
    m_bWeekDrag = FALSE;
    if (m_bSelChanged) {
        m_bSelChanged = FALSE;
        if (m_bMultipleSelection)
            OnSelectionChanged();
    }
    if (!(oldFocus == m_dateFocus)) {
        InvalidateDate(oldFocus);
        InvalidateDate(m_dateFocus);
    }
    if (!m_bPopup && !IsEmptyDate(clicked)) {
        if (IVizoCalendarHost* pHost = GetHost())
            pHost->OnDateSelected(clicked);
        return;
    }
    // A popup closes after a click on one day. In multiple mode it also closes after a drag that
    // ended on a day and left at least two dates selected; otherwise it stays open.
    if (IsEmptyDate(clicked)) {
        if (m_bPopup && m_bMultipleSelection && m_mapSelected.GetCount() >= 2 && bFocusHit)
            Choose(GetFirstSelectedDate());
        return;
    }
    if (m_bPopup)
        Choose(clicked);
}

void CVizoCalendar::OnWheel(short nDelta)
{
    // Each normalized step turns one month, and negative steps go forward. The sign is tested
    // inside the loop, so one pass handles both directions.
    const int n = CVizoGlobalUtils::NormalizeWheelDelta(nDelta, TRUE);
    for (int i = 0; i < std::abs(n); ++i) {
        if (n < 0)
            NextMonth();
        else
            PrevMonth();
    }
}

BOOL CVizoCalendar::OnKey(UINT nChar)
{
    // Moves start from the focus, or from the selection if there is no focus. With neither, the
    // first key goes to the 1st of the first shown month.
    COleDateTime cur = m_dateFocus;
    if (IsEmptyDate(cur))
        cur = GetFirstSelectedDate();
    const BOOL bNavKey = nChar == VK_PRIOR || nChar == VK_NEXT || nChar == VK_END || nChar == VK_HOME ||
                         nChar == VK_LEFT || nChar == VK_UP || nChar == VK_RIGHT || nChar == VK_DOWN;
    if (!bNavKey)
        return FALSE;
    COleDateTime next;
    // Marked invalid so that a branch that sets no target is caught by the validity test below.
    next.SetStatus(COleDateTime::invalid);
    if (IsEmptyDate(cur)) {
        const COleDateTime now = COleDateTime::GetCurrentTime();
        next = COleDateTime(m_nFirstYear, m_nFirstMonth, 1, now.GetHour(), now.GetMinute(), now.GetSecond());
    } else {
        // In a mirrored window left and right change places, so an arrow key still moves the way
        // it points.
        if ((GetExStyle() & WS_EX_LAYOUTRTL) != 0 && (nChar == VK_LEFT || nChar == VK_RIGHT))
            nChar = nChar == VK_LEFT ? VK_RIGHT : VK_LEFT;
        const BOOL bCtrl = ::GetKeyState(VK_CONTROL) < 0;
        const BOOL bExt = ::GetKeyState(VK_SHIFT) < 0 && m_bMultipleSelection;
        const int nLast = GetMaxMonthDay(cur.GetMonth(), cur.GetYear());
        switch (nChar) {
        case VK_PRIOR: PrevMonth(); return TRUE;
        case VK_NEXT: NextMonth(); return TRUE;
        case VK_LEFT:
            if (bCtrl) {
                PrevMonth();
                return TRUE;
            }
            if (bExt)
                return ExtendSelection(-1), TRUE;
            next = cur - COleDateTimeSpan(1, 0, 0, 0);
            break;
        case VK_RIGHT:
            if (bCtrl) {
                NextMonth();
                return TRUE;
            }
            if (bExt)
                return ExtendSelection(1), TRUE;
            next = cur + COleDateTimeSpan(1, 0, 0, 0);
            break;
        case VK_UP:
            if (bExt)
                return ExtendSelection(-7), TRUE;
            next = cur - COleDateTimeSpan(7, 0, 0, 0);
            break;
        case VK_DOWN:
            if (bExt)
                return ExtendSelection(7), TRUE;
            next = cur + COleDateTimeSpan(7, 0, 0, 0);
            break;
        case VK_HOME:
            // The distance to the 1st is 1 minus the day, so from the 10th it is -9; End adds the
            // days left in the month. A distance of 0 is ignored by ExtendSelection.
            if (bExt)
                return ExtendSelection(1 - cur.GetDay()), TRUE;
            next = COleDateTime(cur.GetYear(), cur.GetMonth(), 1, cur.GetHour(), cur.GetMinute(), cur.GetSecond());
            break;
        case VK_END:
            if (bExt)
                return ExtendSelection(nLast - cur.GetDay()), TRUE;
            next = COleDateTime(cur.GetYear(), cur.GetMonth(), nLast, cur.GetHour(), cur.GetMinute(), cur.GetSecond());
            break;
        default: return FALSE;
        }
    }
    // FALSE lets WindowProc pass the key on to the base class. That happens for a target outside
    // the calendar's years and for one equal to the current date, such as Home on the 1st.
    if (!IsValid(next) || !InCalendarYears(next) || (next == cur && next.GetStatus() == cur.GetStatus()))
        return FALSE;
    const COleDateTime oldFocus = m_dateFocus;
    m_dateFocus = next;
    SetDate(next);
    if (!(oldFocus == m_dateFocus)) {
        InvalidateDate(oldFocus);
        InvalidateDate(m_dateFocus);
    }
    return TRUE;
}

// Moves one end of the selection day by day from the focus: unselected days are added and selected
// ones given back. It needs a focus and at least one selected date, so it never starts a selection
// by itself.
void CVizoCalendar::ExtendSelection(int nDays)
{
    if (IsEmptyDate(m_dateFocus) || m_mapSelected.IsEmpty() || nDays == 0)
        return;
    std::vector<COleDateTime> dates;
    GetSelectedDates(dates, TRUE);
    const BOOL bForward = nDays > 0;
    int nSteps = std::abs(nDays);
    const COleDateTime focusDay = DayOf(m_dateFocus);
    COleDateTime walk = focusDay;
    // When the focus is on the end that the move shortens, that day goes first. With 10 to 14
    // selected and the focus on the 10th, one step forward leaves 11 to 14 with the focus on the
    // 11th. With the focus on the 14th, the same key adds the 15th instead.
    if (dates.size() >= 2 && focusDay == (bForward ? dates.front() : dates.back())) {
        UnselectDate(focusDay, FALSE, FALSE);
        m_dateFocus = AddDays(focusDay, bForward ? 1 : -1);
        --nSteps;
    }
    for (; nSteps > 0; --nSteps) {
        walk = AddDays(walk, bForward ? 1 : -1);
        if (IsDateSelected(walk)) {
            UnselectDate(walk, TRUE, FALSE);
            m_dateFocus = AddDays(walk, bForward ? 1 : -1);
        } else {
            // SelectDate refuses a day outside the limits or beyond the maximum count, and the
            // walk stops there with the focus on the last day reached.
            if (!SelectDate(walk, TRUE, FALSE, FALSE))
                break;
            m_dateFocus = walk;
        }
    }
    m_bFocusIsDefault = FALSE;
    if (GetSafeHwnd())
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    OnSelectionChanged();
}

LRESULT CVizoCalendar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The coordinates are read as signed, because with the mouse captured a point left of or above
    // the window is negative.
    const CPoint pt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    switch (message) {
    case WM_MOUSEACTIVATE:
        if (m_bPopup)
            return MA_NOACTIVATE;
        break;
    case WM_FLOATSTATUS:
        // The dialog keeps its active caption while its drop-down has the focus.
        return (wParam & FS_SYNCACTIVE) ? TRUE : FALSE;
    // OnDraw fills the whole background in its buffer, so erasing first would only cause flicker.
    case WM_ERASEBKGND:
        return TRUE;
    case WM_PAINT:
        // The first paint puts the focus on the 1st, until the user picks.
        if (IsEmptyDate(m_dateFocus)) {
            m_dateFocus = COleDateTime(m_nFirstYear, m_nFirstMonth, 1, 0, 0, 0);
            m_bFocusIsDefault = TRUE;
        }
        {
            // Buffered over the update rectangle only: a drag on a big
            // calendar repaints a few blocks, not a screen-sized bitmap.
            CPaintDC dc(this);
            CRect rect(dc.m_ps.rcPaint);
            CRect client;
            GetClientRect(client);
            if (rect.IsRectEmpty() || !rect.IntersectRect(rect, client))
                rect = client;
            CVizoMemDC memDC(dc, rect);
            OnDraw(&memDC.GetDC());
        }
        return 0;
    case WM_CREATE: {
        const LRESULT lResult = CVizoWnd::WindowProc(message, wParam, lParam);
        if (lResult == -1)
            return -1;
        m_btnToday.m_bVisualManagerStyle = m_bVisualManagerStyle;
        // Created empty and without WS_VISIBLE; RecalcLayout gives it its place, font and state
        // and shows or hides it.
        m_btnToday.Create(TodayText(), WS_CHILD | BS_PUSHBUTTON, CRect(0, 0, 0, 0), this, kTodayButtonID);
        return lResult;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == kTodayButtonID && reinterpret_cast<HWND>(lParam) == m_btnToday.GetSafeHwnd()) {
            if (m_bTodayEnabled)
                OnToday();
            return 0;
        }
        break;
    case WM_SIZE:
        if (!m_bUnplaced)
            RecalcLayout(FALSE);
        Invalidate();
        if (CVizoShadowWnd* pShadow = GetShadow(); pShadow != nullptr && IsWindowVisible())
            pShadow->Reposition();
        break;
    case WM_MOVE:
        if (CVizoShadowWnd* pShadow = GetShadow(); pShadow != nullptr && IsWindowVisible())
            pShadow->Reposition();
        break;
    case WM_NCDESTROY:
        // Done before the base class sees the message, since a popup deletes itself in
        // PostNcDestroy and the shadow's pointer and handle go with it.
        DestroyShadow();
        break;
    case WM_SETFONT:
        m_hFont = reinterpret_cast<HFONT>(wParam);
        // Drops the bold variant of the old font, which SelectFont builds again from the new one
        // on demand.
        m_fontBold.DeleteObject();
        if (m_bPopup && m_hFont) {
            CClientDC dc(this);
            CFont* pOld = dc.SelectObject(CFont::FromHandle(m_hFont));
            TEXTMETRICW tm{};
            dc.GetTextMetrics(&tm);
            dc.SelectObject(pOld);
            // A popup takes its margins from its font, a third of the line height and of the
            // widest character: a height of 18 gives a margin of 6. They must be set before the
            // layout below, which uses them.
            m_nVertMargin = std::max<int>(1, tm.tmHeight / 3);
            m_nHorzMargin = std::max<int>(1, tm.tmMaxCharWidth / 3);
        }
        if (!m_bUnplaced)
            RecalcLayout(LOWORD(lParam) != 0);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(m_hFont ? m_hFont
                                                 : static_cast<HFONT>(VIZOGetGlobalData().m_fontRegular.GetSafeHandle()));
    case WM_ENABLE:
        // m_bTodayEnabled still reflects the state before this message, so the button is only
        // switched provisionally. The layout that follows tests the window again and sets both.
        if (m_btnToday.GetSafeHwnd())
            m_btnToday.EnableWindow(wParam != 0 && m_bTodayEnabled);
        RecalcLayout(TRUE);
        break;
    case WM_SETFOCUS:
        // Clicks anywhere now come here, so one outside closes the popup.
        if (m_bPopup)
            SetCapture();
        break;
    // Inside a dialog the arrows, Enter and Escape would otherwise be taken for moving between
    // controls or closing the dialog.
    case WM_GETDLGCODE:
        return DLGC_WANTALLKEYS;
    case WM_LBUTTONDOWN: {
        CRect rectClient;
        GetClientRect(rectClient);
        // The popup holds the capture, so clicks elsewhere arrive here with a point outside the
        // client area, and they dismiss it. The object may be gone after that, so the code returns
        // at once.
        if (m_bPopup && !rectClient.PtInRect(pt)) {
            Dismiss();
            return 0;
        }
        OnPress(static_cast<UINT>(wParam), pt);
        return 0;
    }
    case WM_MOUSEMOVE:
        if ((wParam & MK_LBUTTON) != 0)
            OnDragMove(pt);
        break;
    case WM_LBUTTONUP:
        OnRelease(static_cast<UINT>(wParam), pt);
        return 0;
    case WM_TIMER:
        if (wParam == kRepeatTimer)
            OnRepeatTimer();
        return 0;
    case WM_CANCELMODE:
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        // The release may never arrive after this message, so the page repeat has to be stopped
        // here.
        KillTimer(kRepeatTimer);
        break;
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
        CRect rectClient;
        GetClientRect(rectClient);
        if (m_bPopup && !rectClient.PtInRect(pt))
            Dismiss();
        return 0;
    }
    case WM_SETCURSOR:
        // The handle test leaves the cursor alone over the Today button, which is a child window.
        // TRUE ends the handling, so the class cursor is not set again.
        if (m_bWeekNumbers && m_bMultipleSelection && reinterpret_cast<HWND>(wParam) == m_hWnd) {
            CPoint ptCursor;
            ::GetCursorPos(&ptCursor);
            ScreenToClient(&ptCursor);
            if (!IsEmptyDate(HitTestWeek(ptCursor, TRUE)) && WeekCursor() != nullptr) {
                ::SetCursor(WeekCursor());
                return TRUE;
            }
        }
        break;
    case WM_MOUSEWHEEL:
        if (m_hwndMonthPicker == nullptr)
            OnWheel(static_cast<short>(HIWORD(wParam)));
        return TRUE;
    case WM_KEYDOWN:
        // While the month picker is open, the calendar swallows the keys, so it cannot page
        // beneath it.
        if (m_hwndMonthPicker != nullptr)
            return 0;
        // Keys other than the popup's Escape and Enter go to a linked planner.
        if (!(m_bPopup && (wParam == VK_ESCAPE || wParam == VK_RETURN)))
            if (IVizoCalendarPlannerLink* pLink = GetPlannerLink()) {
                ::SendMessageW(pLink->GetPlannerLinkWindow(), WM_KEYDOWN, wParam, lParam);
                return 0;
            }
        if (wParam == VK_ESCAPE) {
            Dismiss();
            return 0;
        }
        if (wParam == VK_RETURN) {
            if (m_bPopup) {
                // The flag goes up before ClosePopup, as in Choose and Dismiss. With nothing
                // selected the popup closes with the empty date, which means no choice.
                m_bClosing = TRUE;
                ClosePopup(GetFirstSelectedDate());
            } else if (IVizoCalendarHost* pHost = GetHost(); pHost != nullptr && !m_mapSelected.IsEmpty()) {
                pHost->OnDateSelected(GetFirstSelectedDate());
            }
            return 0;
        }
        if (OnKey(static_cast<UINT>(wParam)))
            return 0;
        break;
    case WM_KILLFOCUS:
        // The focus rectangle is drawn only while the calendar has the focus, so losing it needs a
        // repaint to remove it.
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        break;
    case WM_SHOWWINDOW:
        // A dialog that holds the date-time control routes keys, the wheel
        // and outside clicks to its open calendar.
        if (wParam && m_bPopup)
            if (CVizoDialog* pDlg = OwnerDialog())
                pDlg->SetActiveMenu(this);
        if (!wParam)
            if (CVizoShadowWnd* pShadow = GetShadow())
                pShadow->ShowWindow(SW_HIDE);
        break;
    case WM_CLOSE:
        // Closed from outside (the dialog's routing): the owner hears of it.
        if (!m_bClosing && m_bPopup) {
            // Dismiss raises m_bClosing and ends in ClosePopup. If that sends WM_CLOSE again, the
            // second one finds the flag set and goes through to the base class, which destroys the
            // window.
            Dismiss();
            return 0;
        }
        break;
    case WM_DESTROY:
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        // The picker was created for this calendar and must not outlive it.
        if (m_hwndMonthPicker != nullptr && ::IsWindow(m_hwndMonthPicker))
            ::DestroyWindow(m_hwndMonthPicker);
        m_hwndMonthPicker = nullptr;
        // The dialog's active popup is cleared only if it is still this one; another popup opened
        // in the meantime stays registered.
        if (CVizoDialog* pDlg = OwnerDialog(); pDlg && CVizoDlgImpl::GetDialogPopupMenu() == this)
            pDlg->SetActiveMenu(nullptr);
        break;
    default:
        break;
    }
    return CVizoWnd::WindowProc(message, wParam, lParam);
}

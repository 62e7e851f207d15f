/*
 * Shows a popup list of months, tracks the mouse through capture, and moves the calendar to the
 * month the button is released on. WM_CREATE measures the text, sizes the window, takes the
 * capture and starts the timer; after that, mouse moves set the hot row and the timer scrolls
 * while the cursor is above or below. Painting also records which rows are out of range, and
 * OnRelease relies on that list. Release, Escape and WM_CANCELMODE end in Cancel, which posts
 * WM_CLOSE once.
 */
#include "VizoMonthPickerWnd.h"

#include "VizoCalendar.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoMemDC.h"
#include "VizoShadowWnd.h"
#include "WinKeys.h"

#include <algorithm>

namespace {

// Numbers months in one continuous sequence so that they can be added and compared across years.
// March 2024 is 2024 * 12 + 2 = 24290; dividing by 12 gives back 2024, and the remainder 2 is the
// zero-based month.
int MonthIndex(int nYear, int nMonth)
{
    return nYear * 12 + (nMonth - 1);
}

COLORREF Pick(COLORREF clr, COLORREF clrDefault)
{
    // A colour of -1 means unset and gives way to the default.
    return clr == static_cast<COLORREF>(-1) ? clrDefault : clr;
}

} // namespace

CVizoMonthPickerWnd::CVizoMonthPickerWnd(CVizoCalendar* pCalendar, int nMonthIndex)
    : m_pCalendar(pCalendar), m_nMonthIndex(nMonthIndex)
{
    // Starts from the calendar's first month; the move below adds the pressed block's index less
    // three, so row 3 shows the month of that block.
    m_nTopMonth = pCalendar->GetFirstMonth();
    m_nTopYear = pCalendar->GetFirstYear();
    // The pressed month sits in the middle row.
    MoveTop(nMonthIndex - 3);
}

CVizoMonthPickerWnd::~CVizoMonthPickerWnd()
{
    if (m_pCalendar != nullptr && m_pCalendar->m_hwndMonthPicker == m_hWnd)
        m_pCalendar->m_hwndMonthPicker = nullptr;
}

void CVizoMonthPickerWnd::MoveTop(int nMonths)
{
    const int nIndex = MonthIndex(m_nTopYear, m_nTopMonth) + nMonths;
    m_nTopYear = nIndex / 12;
    m_nTopMonth = nIndex % 12 + 1;
}

CVizoShadowWnd* CVizoMonthPickerWnd::GetShadow() const
{
    // The pointer alone proves nothing once the shadow window is gone, so the handle must still be
    // a window and still map to the same object.
    return m_pShadow != nullptr && ::IsWindow(m_hShadow) && CWnd::FromHandlePermanent(m_hShadow) == m_pShadow
               ? m_pShadow
               : nullptr;
}

BOOL CVizoMonthPickerWnd::Create(int x, int y)
{
    const CString strClass = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW));
    // The window starts empty at (x, y); WM_CREATE reads that point back as the centre and gives
    // it its real size.
    return CMiniFrameWnd::CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_WINDOWEDGE, strClass, L"",
                                   WS_POPUP | MFS_SYNCACTIVE, CRect(x, y, x, y), nullptr, 0);
}

void CVizoMonthPickerWnd::SetScrollTimer(int nInterval)
{
    // Setting a timer with an ID already in use replaces it, so one scroll timer runs at a time.
    m_nLastInterval = nInterval;
    SetTimer(m_nTimerID, static_cast<UINT>(nInterval), nullptr);
}

LRESULT CVizoMonthPickerWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        if (CMiniFrameWnd::WindowProc(message, wParam, lParam) == -1)
            return -1;
        m_pCalendar->m_hwndMonthPicker = m_hWnd;
        // With the capture, moves and the button release arrive even when the cursor is outside
        // the list.
        SetCapture();
        const auto* pcs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        CClientDC dc(this);
        CFont* pOldFont = m_pCalendar->SelectFont(&dc, FALSE);
        int nWidth = 0, nHeight = 0;
        // The widest name and the tallest line fix the size, so scrolling to other months needs no
        // new layout.
        for (int m = 1; m <= 12; ++m) {
            m_arMonthNames[m - 1] = m_pCalendar->GetMonthName(m);
            const CSize size = dc.GetTextExtent(m_arMonthNames[m - 1]);
            nWidth = std::max<int>(nWidth, size.cx);
            nHeight = std::max<int>(nHeight, size.cy);
        }
        const int nYearWidth = dc.GetTextExtent(CString(L" 9999")).cx;
        dc.SelectObject(pOldFont);
        m_nRowHeight = CVizoGlobalUtils::ScaleByDPI(4) + nHeight;
        const int cy = CVizoGlobalUtils::ScaleByDPI(2) + kRows * m_nRowHeight;
        const int cx = CVizoGlobalUtils::ScaleByDPI(20) + nYearWidth + nWidth;
        SetWindowPos(nullptr, pcs->x - cx / 2, pcs->y - cy / 2, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
        // Shown without activation, so the window that was active stays active.
        ShowWindow(SW_SHOWNOACTIVATE);
        auto* pShadow = new CVizoShadowWnd(static_cast<CWnd*>(this), CVizoGlobalUtils::ScaleByDPI(4));
        if (pShadow->Create()) {
            m_pShadow = pShadow;
            m_hShadow = pShadow->GetSafeHwnd();
            pShadow->Reposition();
        } else {
            delete pShadow;
        }
        // The timer runs from the start, because a cursor already resting outside the list may
        // send no move to begin scrolling.
        SetScrollTimer(m_nScrollDelay);
        return 0;
    }
    case WM_SIZE: {
        const LRESULT lResult = CMiniFrameWnd::WindowProc(message, wParam, lParam);
        if (CVizoShadowWnd* pShadow = GetShadow(); pShadow != nullptr && IsWindowVisible())
            pShadow->Reposition();
        return lResult;
    }
    case WM_NCDESTROY:
        // The shadow has to go before the base class sees this message, since the picker deletes
        // itself with its window.
        if (CVizoShadowWnd* pShadow = GetShadow()) {
            pShadow->ShowWindow(SW_HIDE);
            pShadow->DestroyWindow();
        }
        m_pShadow = nullptr;
        m_hShadow = nullptr;
        break;
    case WM_ERASEBKGND:
        // WM_PAINT fills the whole client area through a memory DC, so erasing would only add
        // flicker.
        return TRUE;
    case WM_PAINT: {
        CPaintDC dcPaint(this);
        CVizoMemDC memDC(dcPaint, this);
        OnPaint(&memDC.GetDC());
        return 0;
    }
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_MOUSEMOVE: {
        const CPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        CRect rectClient;
        GetClientRect(rectClient);
        if (rectClient.PtInRect(pt)) {
            KillTimer(m_nTimerID);
            // One pixel is taken off for the frame. With 20-pixel rows, y = 45 gives 44 / 20 = row
            // 2; the clamp keeps the bottom pixels in the last row.
            const int nRow = m_nRowHeight > 0 ? std::clamp((pt.y - 1) / m_nRowHeight, 0, kRows - 1) : -1;
            if (nRow == m_nHotRow)
                return 0;
            m_nHotRow = nRow;
        } else {
            // Further moves outside leave the timer alone; restarting it on each one would hold
            // scrolling back while the mouse moves.
            if (m_nHotRow == -1)
                return 0;
            m_nHotRow = -1;
            SetScrollTimer(m_nScrollDelay);
        }
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        return 0;
    }
    case WM_TIMER: {
        const LRESULT lResult = CMiniFrameWnd::WindowProc(message, wParam, lParam);
        if (wParam == m_nTimerID)
            OnScrollTimer();
        return lResult;
    }
    case WM_LBUTTONUP:
        OnRelease();
        return 0;
    case WM_CANCELMODE: {
        const LRESULT lResult = CMiniFrameWnd::WindowProc(message, wParam, lParam);
        Cancel();
        return lResult;
    }
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE) {
            Cancel();
            return 0;
        }
        break;
    case WM_DESTROY:
        KillTimer(m_nTimerID);
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        // Cleared only if the calendar still refers to this window, so another picker's handle is
        // left in place.
        if (m_pCalendar != nullptr && m_pCalendar->m_hwndMonthPicker == m_hWnd)
            m_pCalendar->m_hwndMonthPicker = nullptr;
        break;
    default:
        break;
    }
    return CMiniFrameWnd::WindowProc(message, wParam, lParam);
}

BOOL CVizoMonthPickerWnd::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) {
        Cancel();
        return TRUE;
    }
    return CMiniFrameWnd::PreTranslateMessage(pMsg);
}

void CVizoMonthPickerWnd::OnPaint(CDC* pDC)
{
    // Rebuilt on each paint to match the rows now shown; OnRelease refuses the rows listed here.
    m_lstDisabledRows.clear();
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    const VIZO_CALENDAR_COLORS& colors = m_pCalendar->m_Colors;
    const COLORREF clrBack = Pick(colors.clrBackground, gd.m_clrWindow);
    const COLORREF clrText = Pick(colors.clrText, gd.m_clrWindowText);
    const COLORREF clrHot = Pick(colors.clrSelected, gd.m_clrHilite);
    const COLORREF clrHotText = Pick(colors.clrSelectedText, gd.m_clrTextHilite);
    const COLORREF clrFrame = Pick(colors.clrLine, gd.m_clrGrayedText);

    CRect rectClient;
    GetClientRect(rectClient);
    pDC->FillSolidRect(rectClient, clrBack);
    pDC->Draw3dRect(rectClient, clrFrame, clrFrame);
    CFont* pOldFont = m_pCalendar->SelectFont(pDC, FALSE);
    pDC->SetBkMode(TRANSPARENT);

    const COleDateTime& dateMin = m_pCalendar->GetMinDate();
    const COleDateTime& dateMax = m_pCalendar->GetMaxDate();
    const int nMin = MonthIndex(dateMin.GetYear(), dateMin.GetMonth());
    // A maximum without a positive year and month disables no rows here.
    const BOOL bMax = dateMax.GetYear() > 0 && dateMax.GetMonth() > 0;
    const int nMax = MonthIndex(dateMax.GetYear(), dateMax.GetMonth());
    CRect rectRow(rectClient.left + 1, rectClient.top + 1, rectClient.right - 1, rectClient.top + 1 + m_nRowHeight);
    const int nTop = MonthIndex(m_nTopYear, m_nTopMonth);
    for (int j = 0; j < kRows; ++j, rectRow.OffsetRect(0, m_nRowHeight)) {
        const int nIndex = nTop + j;
        // Skips just this row, as later rows may reach the minimum.
        if (nIndex < nMin) {
            m_lstDisabledRows.push_back(j);
            continue;
        }
        if (bMax && nIndex > nMax) {
            // Months rise from row to row, so once one is past the maximum the rest are too.
            for (int k = j; k < kRows; ++k)
                m_lstDisabledRows.push_back(k);
            break;
        }
        const BOOL bHot = j == m_nHotRow;
        if (bHot)
            pDC->FillSolidRect(rectRow, clrHot);
        CString str;
        str.Format(L"%s %04d", static_cast<LPCWSTR>(m_arMonthNames[nIndex % 12]), nIndex / 12);
        pDC->SetTextColor(bHot ? clrHotText : clrText);
        CRect rectText = rectRow;
        pDC->DrawText(str, rectText, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    pDC->SelectObject(pOldFont);
}

void CVizoMonthPickerWnd::OnScrollTimer()
{
    // Each tick stops the timer and sets it again at the end, with an interval that depends on the
    // cursor's distance.
    KillTimer(m_nTimerID);
    CPoint pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    CRect rectClient;
    GetClientRect(rectClient);
    int nInterval = m_nScrollDelay;
    const int nTop = MonthIndex(m_nTopYear, m_nTopMonth);
    if (pt.y < rectClient.top) {
        const COleDateTime& dateMin = m_pCalendar->GetMinDate();
        // The list moves up only if the new top row is not before the minimum month.
        if (nTop - 1 >= MonthIndex(dateMin.GetYear(), dateMin.GetMonth()))
            MoveTop(-1);
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        // The farther away the cursor, the faster the scrolling. With 20-pixel rows and a delay of
        // 200, 10 pixels above gives 400 ms and 40 pixels gives 100 ms; from 80 pixels on it stays
        // at 50. The inner maximum rules out division by zero.
        nInterval = std::max(50, m_nScrollDelay * m_nRowHeight / std::max(1, rectClient.top - pt.y));
    } else if (pt.y > rectClient.bottom) {
        const COleDateTime& dateMax = m_pCalendar->GetMaxDate();
        if (nTop + 1 + (kRows - 1) <= MonthIndex(dateMax.GetYear(), dateMax.GetMonth()))
            MoveTop(1);
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        nInterval = std::max(50, m_nScrollDelay * m_nRowHeight / std::max(1, pt.y - rectClient.bottom));
    }
    SetScrollTimer(nInterval);
}

void CVizoMonthPickerWnd::OnRelease()
{
    KillTimer(m_nTimerID);
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    const BOOL bDisabled =
        std::find(m_lstDisabledRows.begin(), m_lstDisabledRows.end(), m_nHotRow) != m_lstDisabledRows.end();
    if (m_nHotRow != -1 && !bDisabled) {
        // The block's index is subtracted so the chosen month lands in the pressed block rather
        // than the first. With January 2024 on top, hot row 4 and block 1, 24288 + 4 - 1 = 24291
        // makes April first and puts May in the second block.
        const int nFirst = MonthIndex(m_nTopYear, m_nTopMonth) + m_nHotRow - m_nMonthIndex;
        const int nYear = nFirst / 12, nMonth = nFirst % 12 + 1;
        // Choosing the month already shown skips the layout.
        if (nYear != m_pCalendar->m_nFirstYear || nMonth != m_pCalendar->m_nFirstMonth) {
            m_pCalendar->m_nFirstYear = nYear;
            m_pCalendar->m_nFirstMonth = nMonth;
            m_pCalendar->m_bFollowSelection = TRUE;
            m_pCalendar->RecalcLayout(TRUE);
        }
    }
    Cancel();
}

void CVizoMonthPickerWnd::Cancel()
{
    // Several paths can ask to close, and giving up the capture sends messages of its own; the
    // flag lets just the first request through.
    if (m_bClosing)
        return;
    m_bClosing = TRUE;
    KillTimer(m_nTimerID);
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    // Posted, not destroyed at once, because callers are still running inside this object's
    // message handlers.
    PostMessage(WM_CLOSE);
}

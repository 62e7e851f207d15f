/*
 * Draws a trackbar through the active visual manager and can add two zoom buttons in strips cut
 * out of the window's frame before and after the client area. WindowProc is the hub: it reserves
 * the strips, hit-tests and paints them, runs hover, press and auto-repeat, and lets the base
 * class do the ordinary trackbar work, comparing the position before and after so that
 * OnPosChanged hears of a change. Painting goes to OnDraw for the client area and DrawNcArea for
 * the frame. Zoom buttons are numbered 0 for decrease, 1 for increase and -1 for none. Tick
 * positions are kept between messages and dropped when a message might move them.
 */
#include "VizoSliderCtrl.h"

#include "VizoRibbonSlider.h"

#include "Bitmap.h"
#include "DC.h"
#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoMemDC.h"
#include "VizoRegisteredMessages.h"
#include "VizoTrackMouse.h"
#include "VizoVisualManager.h"
#include "WinControls.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNAMIC(CVizoSliderCtrl, CSliderCtrl)

namespace {
// SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED
constexpr UINT kFrameChanged = 0x37;
} // namespace

// The button size is scaled for DPI once, here. WM_NCCALCSIZE reserves strips of this size and
// UpdateZoomButtonRects fills them, so both must go on using the same value.
CVizoSliderCtrl::CVizoSliderCtrl()
    : m_bVisualManagerStyle(VIZOGetGlobalData().m_bDefaultVisualManagerStyle),
      m_nZoomButtonSize(CVizoGlobalUtils::ScaleByDPI(20))
{
}

CVizoSliderCtrl::~CVizoSliderCtrl() = default;

BOOL CVizoSliderCtrl::IsVertical() const
{
    return (GetStyle() & TBS_VERT) != 0;
}

BOOL CVizoSliderCtrl::ThumbShown() const
{
    return !(GetStyle() & TBS_NOTHUMB);
}

BOOL CVizoSliderCtrl::HasBorder() const
{
    return (GetStyle() & WS_BORDER) || (GetExStyle() & WS_EX_CLIENTEDGE);
}

// Swapping the sides lets callers read top and bottom as the run of a vertical channel. An answer
// of left 8, top 10, right 108, bottom 14 becomes left 10, top 8, right 14, bottom 108.
CRect CVizoSliderCtrl::ChannelRect() const
{
    CRect r;
    SendMessage(TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(static_cast<RECT*>(&r)));
    // A vertical trackbar answers its channel lying on its side.
    if (IsVertical())
        r = CRect(r.top, r.left, r.bottom, r.right);
    return r;
}

// Unlike the channel, the thumb comes back in true client coordinates for both orientations, so it
// must not be swapped.
CRect CVizoSliderCtrl::ThumbRect() const
{
    CRect r;
    SendMessage(TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(static_cast<RECT*>(&r)));
    return r;
}

BOOL CVizoSliderCtrl::HasSelectionRange() const
{
    // Either the control's own mode, which marks from the minimum to the thumb, or the platform's
    // selection style counts. The handle is tested first because the style can only be read from a
    // window.
    return m_bSelectionRange || (GetSafeHwnd() && (GetStyle() & TBS_ENABLESELRANGE));
}

int CVizoSliderCtrl::TickPos(int i, int n, const CRect& rectChannel, int nThumbAlong) const
{
    // Marks are asked by index; the two ends have no position of their own.
    const std::vector<int>& pixels = TickPixels(n);
    // TBM_GETTICPOS leaves out the first and last marks, so with n marks only indexes 0 to n - 3
    // have a pixel and the last two answer -1.
    int nPos = i >= 0 && i < static_cast<int>(pixels.size()) ? pixels[static_cast<size_t>(i)] : -1;
    // Index n - 2 stands for the first mark and n - 1 for the last, each set in by half a thumb.
    // With 11 marks, a channel from 8 to 208 and a thumb 11 wide, index 9 gives 8 + 5 = 13 and
    // index 10 gives 208 - 5 - 1 = 202.
    if (nPos < 0) {
        const int nStart = IsVertical() ? rectChannel.top : rectChannel.left;
        const int nEnd = IsVertical() ? rectChannel.bottom : rectChannel.right;
        if (i == n - 2)
            nPos = nStart + nThumbAlong / 2;
        else if (i == n - 1)
            nPos = nEnd - nThumbAlong / 2 - 1;
    }
    // May still be -1 for a mark without a position; callers must skip it.
    return nPos;
}

const std::vector<int>& CVizoSliderCtrl::TickPixels(int n) const
{
    // Asks the control again only when the count differs or WindowProc has dropped the flag. The
    // returned reference shows the kept vector itself, so its contents change with the next
    // refill.
    if (!m_bTickPixelsKept || static_cast<int>(m_tickPixels.size()) != n) {
        m_tickPixels.clear();
        for (int i = 0; i < n; ++i)
            m_tickPixels.push_back(static_cast<int>(SendMessage(TBM_GETTICPOS, static_cast<WPARAM>(i))));
        // Set after the loop. The queries in it pass through WindowProc too, but TBM_GETTICPOS is
        // listed in KeepsTickPixels and does not drop the flag.
        m_bTickPixelsKept = TRUE;
    }
    return m_tickPixels;
}

namespace {

// Messages that change nothing the marks' positions depend on (size, style,
// range, marks, thumb length): they leave the kept positions standing.
bool KeepsTickPixels(UINT message)
{
    switch (message) {
    case WM_PAINT:
    case WM_ERASEBKGND:
    case WM_NCPAINT:
    case WM_PRINT:
    case WM_PRINTCLIENT:
    case WM_GETFONT:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
    case WM_GETDLGCODE:
    case WM_NCHITTEST:
    case WM_SETCURSOR:
    case TBM_GETPOS:
    case TBM_GETRANGEMIN:
    case TBM_GETRANGEMAX:
    case TBM_GETTIC:
    case TBM_GETPTICS:
    case TBM_GETTICPOS:
    case TBM_GETNUMTICS:
    case TBM_GETSELSTART:
    case TBM_GETSELEND:
    case TBM_GETPAGESIZE:
    case TBM_GETLINESIZE:
    case TBM_GETTHUMBRECT:
    case TBM_GETCHANNELRECT:
    case TBM_GETTHUMBLENGTH:
        return true;
    // An unknown message counts as one that moves the marks. That costs a new round of queries at
    // worst, while a wrong entry in the list above would leave marks drawn at old places.
    default:
        return false;
    }
}

} // namespace

void CVizoSliderCtrl::GetSelectionRect(CRect& rect) const
{
    // Emptied first, so that each early return below answers "no selection".
    rect.SetRectEmpty();
    if (!GetSafeHwnd() || !HasSelectionRange())
        return;
    const int nMin = static_cast<int>(SendMessage(TBM_GETRANGEMIN));
    const int nMax = static_cast<int>(SendMessage(TBM_GETRANGEMAX));
    // Also keeps the division by the range further down away from zero.
    if (nMin >= nMax)
        return;
    int nStart = nMin, nEnd = 0;
    // In the control's own mode the selection runs from the minimum to the current position;
    // otherwise the trackbar's stored selection is used.
    if (m_bSelectionRange) {
        nEnd = static_cast<int>(SendMessage(TBM_GETPOS));
    } else {
        nStart = static_cast<int>(SendMessage(TBM_GETSELSTART));
        nEnd = static_cast<int>(SendMessage(TBM_GETSELEND));
    }
    // The stored ends may lie outside the present range, so both are brought into it before they
    // are compared and turned into pixels.
    nStart = std::clamp(nStart, nMin, nMax);
    nEnd = std::clamp(nEnd, nMin, nMax);
    if (nStart >= nEnd)
        return;

    const BOOL bVert = IsVertical();
    const CRect rectChannel = ChannelRect();
    const CRect rectThumb = ThumbShown() ? ThumbRect() : CRect();
    const int nThumbAlong = bVert ? rectThumb.Height() : rectThumb.Width();
    const int h = nThumbAlong / 2;
    const int nChanStart = bVert ? rectChannel.top : rectChannel.left;
    const int nChanEnd = bVert ? rectChannel.bottom : rectChannel.right;
    // Pixels per position unit, over the channel less half a thumb. The range is subtracted as
    // doubles, so a range as wide as int itself does not overflow.
    const double s = static_cast<double>(nChanEnd - h - nChanStart) / (static_cast<double>(nMax) - nMin);

    CRect r = rectChannel;
    int a = nChanStart, b;
    // A stored selection is drawn one pixel thinner than the channel on each side and gets its own
    // start. The control's own mode keeps the full thickness and starts at the channel's edge.
    if (!m_bSelectionRange) {
        if (bVert)
            r.DeflateRect(1, 0);
        else
            r.DeflateRect(0, 1);
        // With a channel from 10 to 210, a thumb 10 wide, the range 0 to 100 and a selection of 20
        // to 60, h is 5 and s is 1.95. The start is 10 + int(39 + 0.5 + 5) = 54 and the end below
        // is 10 + int(117 + 0.5) = 127.
        a = nChanStart + static_cast<int>((nStart - static_cast<double>(nMin)) * s + 0.5 + h);
    }
    b = nChanStart + static_cast<int>((nEnd - static_cast<double>(nMin)) * s + 0.5);

    // Snap to the marks around the selection.
    const int n = static_cast<int>(SendMessage(TBM_GETNUMTICS));
    int nPrev = -1;
    BOOL bStartDone = FALSE;
    for (int i = 0; i < n; ++i) {
        const int t = TickPixels(n)[static_cast<size_t>(i)];
        // The two end marks answer -1 and take no part in the snapping.
        if (t < 0)
            continue;
        // The first mark at or past the start settles it: a mark exactly there leaves it alone, a
        // later one pulls the start back to just after the mark before. With marks every 20 pixels
        // from 50, a start of 54 becomes 51. The walk relies on the marks coming in rising order.
        if (!bStartDone && t >= a) {
            if (t > a && nPrev >= 0)
                a = nPrev + 1;
            bStartDone = TRUE;
        }
        // The end moves out to the first mark beyond it, so 127 becomes 130 with the same marks.
        // Without such a mark it stays where it was computed.
        if (t > b) {
            b = t;
            break;
        }
        nPrev = t;
    }
    if (bVert) {
        r.top = a;
        r.bottom = b;
    } else {
        r.left = a;
        r.right = b;
    }
    if (r.IsRectEmpty())
        return;
    rect = r;
}

void CVizoSliderCtrl::SetZoomButtons(BOOL bShow, int nRepeatDelay, int nStep)
{
    m_bZoomButtons = bShow;
    m_nAutoRepeatDelay = std::max(0, nRepeatDelay);
    m_nZoomStep = nStep;
    // Empty rectangles make ZoomButtonFromWindowPoint compute them afresh at the next hit test.
    m_rectZoomIncrease.SetRectEmpty();
    m_rectZoomDecrease.SetRectEmpty();
    if (GetSafeHwnd()) {
        // The frame-changed flag makes the system send WM_NCCALCSIZE, which is where the strips
        // are reserved or given back. Before the window exists the request is only noted, and
        // kMsgRecalcFrame carries it out later.
        SetWindowPos(nullptr, 0, 0, 0, 0, kFrameChanged);
        RedrawWithFrame();
    } else {
        m_bFramePending = TRUE;
    }
}

void CVizoSliderCtrl::RedrawWithFrame()
{
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
}

// Window coordinates count from the window's top left corner, frame included. The button
// rectangles are kept in them because the buttons lie outside the client area.
CPoint CVizoSliderCtrl::ClientToWindowPoint(CPoint pt) const
{
    ClientToScreen(&pt);
    CRect rectWindow;
    GetWindowRect(rectWindow);
    return CPoint(pt.x - rectWindow.left, pt.y - rectWindow.top);
}

void CVizoSliderCtrl::UpdateZoomButtonRects()
{
    // The strips WM_NCCALCSIZE reserved before and after the client area,
    // each as wide as it is long, centred on the channel's centre line.
    const int b = m_nZoomButtonSize;
    // For a window 200 wide with buttons of 20, the client runs from 20 to 180. With the channel's
    // centre at y = 15 the decrease button is (0, 5, 20, 25) and the increase button (180, 5, 200,
    // 25). The clamp to 0 keeps a button from starting above or left of the window.
    CRect rectClient;
    GetClientRect(rectClient);
    const CPoint org = ClientToWindowPoint(CPoint(0, 0));
    rectClient.OffsetRect(org);
    const CRect rectChannel = ChannelRect();
    if (IsVertical()) {
        const int x = std::max(0, static_cast<int>(org.x + rectChannel.CenterPoint().x - b / 2));
        m_rectZoomDecrease = CRect(x, rectClient.top - b, x + b, rectClient.top);
        m_rectZoomIncrease = CRect(x, rectClient.bottom, x + b, rectClient.bottom + b);
    } else {
        const int y = std::max(0, static_cast<int>(org.y + rectChannel.CenterPoint().y - b / 2));
        m_rectZoomDecrease = CRect(rectClient.left - b, y, rectClient.left, y + b);
        m_rectZoomIncrease = CRect(rectClient.right, y, rectClient.right + b, y + b);
    }
}

int CVizoSliderCtrl::ZoomButtonFromWindowPoint(CPoint pt) const
{
    if (!m_bZoomButtons)
        return -1;
    // The rectangles are filled on first need here and refreshed by each DrawNcArea, which takes
    // in a new window size.
    if (m_rectZoomDecrease.IsRectEmpty() && m_rectZoomIncrease.IsRectEmpty())
        const_cast<CVizoSliderCtrl*>(this)->UpdateZoomButtonRects();
    if (m_rectZoomDecrease.PtInRect(pt))
        return 0;
    if (m_rectZoomIncrease.PtInRect(pt))
        return 1;
    return -1;
}

void CVizoSliderCtrl::NotifyPosChanged(int nOldPos)
{
    // This query runs through WindowProc as well, where TBM_GETPOS also refreshes the selection
    // drawn up to the thumb.
    const int nNewPos = static_cast<int>(SendMessage(TBM_GETPOS));
    if (nNewPos != nOldPos)
        OnPosChanged(nOldPos, nNewPos);
}

void CVizoSliderCtrl::RefreshSelection(int nPos)
{
    // OnDraw asks for the position while it paints, through GetSelectionRect. The painting flag
    // stops that query from starting another redraw inside the paint.
    if (!m_bSelectionRange || m_bPainting || nPos == m_nLastPos)
        return;
    // Stored before the redraw, so that a position query made during it finds nothing new.
    m_nLastPos = nPos;
    RedrawWindow();
}

void CVizoSliderCtrl::OnZoom(BOOL bDecrease)
{
    // The direction is reversed here for a right-to-left layout, so callers pass on the button or
    // key as it stands.
    if (GetExStyle() & WS_EX_LAYOUTRTL)
        bDecrease = !bDecrease;
    // The step falls back from the set zoom step to the page size, and then to 1, so it is always
    // positive.
    int d = m_nZoomStep;
    if (d <= 0)
        d = GetPageSize();
    if (d <= 0)
        d = 1;
    const int p = GetPos();
    UINT nKey;
    // All but the last line of the step here; the key makes the last one,
    // so the owner hears of it as of a key press.
    if (bDecrease) {
        nKey = VK_HOME;
        // With the range 0 to 100, a step of 10 and a line size of 1, position 50 is set to 41 and
        // the key makes it 40. From 8 a full step would pass the minimum, so VK_HOME goes straight
        // to 0. The other direction mirrors this with VK_END.
        if (GetRangeMin() < p - d) {
            SendMessage(TBM_SETPOS, TRUE, p - d + 1);
            nKey = VK_LEFT;
        }
    } else {
        nKey = VK_END;
        if (p + d < GetRangeMax()) {
            SendMessage(TBM_SETPOS, TRUE, p + d - 1);
            nKey = VK_RIGHT;
        }
    }
    // Sent to this window, so it comes back through the WM_KEYDOWN case of WindowProc, which
    // reports the change to OnPosChanged.
    SendMessage(WM_KEYDOWN, nKey);
}

void CVizoSliderCtrl::OnDrawChannel(CDC* pDC, BOOL bVertical, CRect rect, BOOL bOnGlass)
{
    if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive())
        pVM->OnDrawSliderChannel(pDC, this, bVertical, rect, bOnGlass);
}

void CVizoSliderCtrl::OnDrawThumb(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bPressed, BOOL bDisabled,
                                  BOOL bVertical, BOOL bLeftTopTicks, BOOL bRightBottomTicks, BOOL bOnGlass)
{
    if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive())
        pVM->OnDrawSliderThumb(pDC, this, rect, bHighlighted, bPressed, bDisabled, bVertical, bLeftTopTicks,
                               bRightBottomTicks, bOnGlass);
}

// The pressed flag comes before the highlighted one here, while the manager's method takes them
// the other way round. Keep the order in mind when changing either call.
void CVizoSliderCtrl::OnDrawZoomButton(CDC* pDC, CRect rect, BOOL bDecrease, BOOL bPressed, BOOL bHighlighted)
{
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    if (!pVM)
        return;
    const BOOL bDisabled = !IsWindowEnabled();
    // The manager draws zoom buttons for ribbon sliders; a temporary one
    // stands for this control.
    CVizoRibbonSlider slider(0, 100, (GetStyle() & TBS_VERT) != 0 ? 2u : 0u);
    // Outside the visual-manager style the classic look of the base manager draws.
    if (m_bVisualManagerStyle)
        pVM->OnDrawSliderZoomButton(pDC, &slider, rect, bDecrease, bHighlighted, bPressed, bDisabled);
    else
        pVM->CVizoVisualManager::OnDrawSliderZoomButton(pDC, &slider, rect, bDecrease, bHighlighted, bPressed, bDisabled);
}

void CVizoSliderCtrl::OnDraw(CDC* pDCPaint)
{
    if (!pDCPaint)
        return;
    // Held until the buffered block below has closed, so position queries made while drawing do
    // not trigger RefreshSelection.
    m_bPainting = TRUE;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    CRect rectClient;
    GetClientRect(rectClient);
    {
        CVizoMemDC memDC(*pDCPaint, rectClient);
        CDC* pDC = &memDC.GetDC();

        // 1. the parent's background
        if (!pVM || !pVM->OnFillParentBarBackground(this, pDC, nullptr, FALSE))
            gd.DrawParentBackground(this, pDC);

        // 2. orientation, tick sides, focus
        const DWORD dwStyle = GetStyle();
        const BOOL bVert = (dwStyle & TBS_VERT) != 0;
        const BOOL bLeftTop = (dwStyle & (TBS_BOTH | TBS_TOP)) != 0;
        // Below or to the right is the default side: TBS_BOTH gives both sides, TBS_TOP alone only
        // the top or left, and neither style only the bottom or right.
        const BOOL bRightBottom = (dwStyle & TBS_BOTH) || !(dwStyle & TBS_TOP);
        const BOOL bFocused = ::GetFocus() == m_hWnd;

        // 3. channel and selection
        const CRect rectChannel = ChannelRect();
        const CRect rectSel = GetSelectionRect();

        CVizoDrawOnGlass onGlass(m_bOnGlass);
        // 4. the channel
        OnDrawChannel(pDC, bVert, rectChannel, m_bOnGlass);

        // 5. thumb and tick length
        const CRect rectThumb = ThumbRect();
        const int nThumbAlong = bVert ? rectThumb.Height() : rectThumb.Width();
        // Marks are a third of the thumb long but at least 3 pixels: a thumb of 21 gives 7, one of
        // 8 gives 3.
        const int d = nThumbAlong / 3 > 2 ? nThumbAlong / 3 : 3;

        // A mark across the tick band beside the thumb, from `from` to `to` along.
        auto mark = [&](int from, int to, BOOL bBefore) {
            // Each rectangle is d pixels long across the bar and leaves a gap of one pixel beside
            // the thumb. Only the thumb's sides across the bar are used, so its current position
            // along the bar does not matter.
            if (bVert)
                return bBefore ? CRect(rectThumb.left - d - 1, from, rectThumb.left - 1, to)
                               : CRect(rectThumb.right + 1, from, rectThumb.right + 1 + d, to);
            return bBefore ? CRect(from, rectThumb.top - d - 1, to, rectThumb.top - 1)
                           : CRect(from, rectThumb.bottom + 1, to, rectThumb.bottom + 1 + d);
        };

        // 6. ticks
        const int n = static_cast<int>(SendMessage(TBM_GETNUMTICS));
        if (pVM) {
            for (int i = 0; i < n; ++i) {
                const int p = TickPos(i, n, rectChannel, nThumbAlong);
                if (p < 0)
                    continue;
                for (BOOL bBefore : {TRUE, FALSE}) {
                    if (!(bBefore ? bLeftTop : bRightBottom))
                        continue;
                    const CRect r = mark(p, p + 1, bBefore);
                    if (!r.IsRectEmpty())
                        pVM->OnDrawSliderTicks(pDC, this, r, FALSE);
                }
            }
        }

        // 7. selection marks at its start and end
        if (pVM && !rectSel.IsRectEmpty() && n > 1 && !m_bSelectionRange) {
            for (BOOL bStart : {TRUE, FALSE}) {
                int nEdge = bVert ? (bStart ? rectSel.top : rectSel.bottom) : (bStart ? rectSel.left : rectSel.right);
                // The end mark is moved d pixels further along than the selection's end.
                if (!bStart)
                    nEdge += d;
                for (BOOL bBefore : {TRUE, FALSE}) {
                    if (!(bBefore ? bLeftTop : bRightBottom))
                        continue;
                    // A vertical bar gets a mark one pixel thick. A horizontal one gets a width of
                    // 2 * (d / 2) + 1: with d = 7 and an edge at 51 it runs from 46 to 53.
                    const CRect r = bVert ? mark(nEdge, nEdge + 1, bBefore) : mark(nEdge - d / 2 - 2, nEdge + d / 2 - 1, bBefore);
                    if (!r.IsRectEmpty())
                        pVM->OnDrawSliderPointerThumb(pDC, this, r, bStart, bVert, FALSE);
                }
            }
        }

        // 8. the thumb
        if (!(dwStyle & TBS_NOTHUMB))
            OnDrawThumb(pDC, rectThumb, m_bThumbHot || (bFocused && !m_bSelectionRange), m_bThumbPressed, !IsWindowEnabled(),
                        bVert, bLeftTop, bRightBottom, m_bOnGlass);

        // 9. the focus
        if (bFocused && m_bDrawFocus) {
            if (m_bOnGlass)
                CVizoDrawManager(*pDC).DrawFocusRect(rectClient, RGB(0x7F, 0x7F, 0x7F));
            else
                pDC->DrawFocusRect(rectClient);
        }
    }
    m_bPainting = FALSE;
}

void CVizoSliderCtrl::DrawNcArea(CDC* pDC)
{
    if (!pDC || !m_bZoomButtons)
        return;
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    CRect rectWindow;
    GetWindowRect(rectWindow);
    const CRect rectAll(0, 0, rectWindow.Width(), rectWindow.Height());
    UpdateZoomButtonRects();

    CRect rectClient;
    GetClientRect(rectClient);
    rectClient.OffsetRect(ClientToWindowPoint(CPoint(0, 0)));
    // Without this the final copy of the whole window bitmap would cover the client area, which
    // OnDraw paints.
    pDC->ExcludeClipRect(rectClient);

    CDC dcMem;
    CBitmap bmp;
    if (!dcMem.CreateCompatibleDC(pDC) || !bmp.CreateCompatibleBitmap(pDC, rectAll.Width(), rectAll.Height()))
        return;
    CBitmap* pOld = dcMem.SelectObject(&bmp);
    if (!pVM || !pVM->OnFillParentBarBackground(this, &dcMem, nullptr, TRUE)) {
        // The parent's own background, as it lies under the slider.
        dcMem.FillSolidRect(rectAll, VIZOGetGlobalData().m_clrBtnFace);
        if (CWnd* pParent = GetParent()) {
            CPoint pt = rectWindow.TopLeft();
            pParent->ScreenToClient(&pt);
            // Shifts the origin so that the parent draws the part under the slider: with the
            // slider at (30, 40) in the parent's client area, that point lands on (0, 0) of the
            // bitmap.
            const CPoint ptOld = dcMem.SetViewportOrg(-pt.x, -pt.y);
            pParent->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dcMem.GetSafeHdc()));
            dcMem.SetViewportOrg(ptOld);
        }
    }
    {
        CVizoDrawOnGlass onGlass(m_bOnGlass);
        // Under a right-to-left layout the increase button is the one on the left.
        const BOOL bRtl = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
        // Only the state compared with each button is exchanged; the rectangles and the decrease
        // flags stay as they are. OnZoom reverses the direction to match.
        const int nInc = bRtl ? 0 : 1, nDec = bRtl ? 1 : 0;
        OnDrawZoomButton(&dcMem, m_rectZoomIncrease, FALSE, m_nZoomButtonUnderPointer == nInc, m_nHotZoomButton == nInc);
        OnDrawZoomButton(&dcMem, m_rectZoomDecrease, TRUE, m_nZoomButtonUnderPointer == nDec, m_nHotZoomButton == nDec);
    }
    if (HasBorder() && pVM)
        pVM->OnDrawControlBorder(&dcMem, rectAll, this, m_bOnGlass);
    pDC->BitBlt(0, 0, rectAll.Width(), rectAll.Height(), &dcMem, 0, 0, SRCCOPY);
    // The bitmap is declared after the memory DC and so is destroyed first; it must be out of the
    // DC by then.
    dcMem.SelectObject(pOld);
}

void CVizoSliderCtrl::PreSubclassWindow()
{
    CSliderCtrl::PreSubclassWindow();
    // Posted, so the frame is recalculated once the message loop runs and attaching is over. The
    // flag stays set until kMsgRecalcFrame clears it.
    if (m_bFramePending)
        PostMessage(kMsgRecalcFrame);
}

BOOL CVizoSliderCtrl::PreTranslateMessage(MSG* pMsg)
{
    // Only the plus and minus keys of the numeric keypad are taken, and only while this control
    // has the focus. Returning TRUE keeps the key from being dispatched further.
    if (pMsg && pMsg->message == WM_KEYDOWN && m_bZoomButtons && ::GetFocus() == m_hWnd &&
        (pMsg->wParam == VK_ADD || pMsg->wParam == VK_SUBTRACT)) {
        OnZoom(pMsg->wParam == VK_SUBTRACT);
        return TRUE;
    }
    return CSliderCtrl::PreTranslateMessage(pMsg);
}

LRESULT CVizoSliderCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Done before anything else, so that the handlers below, and the queries they make, never
    // start from positions this message may have outdated.
    if (!KeepsTickPixels(message))
        m_bTickPixelsKept = FALSE;
    if (message == VIZOMSG_DOVO_ONSETCONTROLVMMODE) {
        m_bVisualManagerStyle = static_cast<BOOL>(wParam);
        RedrawWindow();
        return 0;
    }
    // The selection up to the thumb is drawn only by OnDraw, so that mode takes over the painting
    // even outside the visual-manager style.
    const BOOL bOwnPaint = m_bVisualManagerStyle || m_bSelectionRange;
    // Meaningful for mouse messages only: screen coordinates in the non-client ones and
    // WM_NCHITTEST, client coordinates in the rest. The cast to short keeps negative values, so a
    // low word of 0xFFFB reads as -5.
    const CPoint pt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    switch (message) {
    case WM_CREATE: {
        const LRESULT r = CSliderCtrl::WindowProc(message, wParam, lParam);
        if (m_bFramePending)
            PostMessage(kMsgRecalcFrame);
        return r;
    }
    case kMsgRecalcFrame:
        m_bFramePending = FALSE;
        SetWindowPos(nullptr, 0, 0, 0, 0, kFrameChanged);
        RedrawWithFrame();
        return 0;
    case WM_NCCALCSIZE: {
        // The base turns the window rectangle into the client one first, and the strips are then
        // cut from its result. A client of 0 to 200 becomes 20 to 180; one of 0 to 30 ends up
        // empty at 20, as the maximum prevents an inverted rectangle.
        const LRESULT r = CSliderCtrl::WindowProc(message, wParam, lParam);
        if (m_bZoomButtons && lParam) {
            RECT* prc = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
            const int b = m_nZoomButtonSize;
            if (GetStyle() & TBS_VERT) {
                prc->top += b;
                prc->bottom = std::max(prc->top, prc->bottom - b);
            } else {
                prc->left += b;
                prc->right = std::max(prc->left, prc->right - b);
            }
        }
        return r;
    }
    case WM_NCHITTEST:
        if (m_bZoomButtons) {
            CRect rectWindow;
            GetWindowRect(rectWindow);
            // Reporting a border makes the system send WM_NCMOUSEMOVE over the buttons, which is
            // where hovering begins.
            if (ZoomButtonFromWindowPoint(CPoint(pt.x - rectWindow.left, pt.y - rectWindow.top)) >= 0)
                return HTBORDER;
        }
        break;
    case WM_NCPAINT:
        if (m_bZoomButtons) {
            CWindowDC dc(this);
            DrawNcArea(&dc);
        } else if (HasBorder()) {
            if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive())
                pVM->OnNcPaintControlBorder(this);
        }
        // Answered even when nothing was drawn, so the platform's own frame painting does not run.
        return 0;
    case WM_PRINT: {
        CDC dc;
        dc.Attach(reinterpret_cast<HDC>(wParam));
        if ((lParam & PRF_NONCLIENT) && m_bZoomButtons)
            DrawNcArea(&dc);
        CSliderCtrl::WindowProc(message, wParam, lParam);
        if ((lParam & PRF_NONCLIENT) && HasBorder()) {
            CRect rectWindow;
            GetWindowRect(rectWindow);
            rectWindow.OffsetRect(-rectWindow.left, -rectWindow.top);
            if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive())
                pVM->OnDrawControlBorder(&dc, rectWindow, this, FALSE);
        }
        // The DC belongs to the sender. Without the detach, the CDC destructor would delete it.
        dc.Detach();
        return 0;
    }
    case WM_ERASEBKGND:
        // OnDraw fills the background in its buffer, so erasing first would only add flicker.
        if (bOwnPaint)
            return TRUE;
        break;
    case WM_PAINT:
        if (bOwnPaint) {
            CPaintDC dc(this); // OnDraw buffers its picture itself
            OnDraw(&dc);
            return 0;
        }
        break;
    case WM_PRINTCLIENT:
        if (!(lParam & PRF_CLIENT))
            return 0;
        if (bOwnPaint) {
            CDC dc;
            dc.Attach(reinterpret_cast<HDC>(wParam));
            OnDraw(&dc);
            dc.Detach();
            return 0;
        }
        break;
    case WM_ENABLE: {
        const LRESULT r = CSliderCtrl::WindowProc(message, wParam, lParam);
        // The zoom buttons show the disabled state and lie in the frame, so the frame has to be
        // redrawn along with the client area.
        RedrawWithFrame();
        return r;
    }
    case WM_NCMOUSEMOVE:
        if (m_bZoomButtons && m_nPressedZoomButton < 0) {
            CRect rectWindow;
            GetWindowRect(rectWindow);
            const int nButton = ZoomButtonFromWindowPoint(CPoint(pt.x - rectWindow.left, pt.y - rectWindow.top));
            if (nButton >= 0 && nButton != m_nHotZoomButton) {
                // Hover holds the capture until the pointer leaves the button.
                m_nHotZoomButton = nButton;
                // With the capture, further moves and the press arrive as WM_MOUSEMOVE and
                // WM_LBUTTONDOWN although the button is outside the client area. The press
                // handling below relies on this.
                SetCapture();
                RedrawWithFrame();
            }
        }
        break;
    case WM_LBUTTONDOWN: {
        // The point may be negative or past the client's far edge, since the buttons lie there;
        // converting it to window coordinates makes it comparable with their rectangles.
        const int nButton = m_bZoomButtons ? ZoomButtonFromWindowPoint(ClientToWindowPoint(pt)) : -1;
        if (nButton >= 0) {
            SetFocus();
            m_nPressedZoomButton = m_nZoomButtonUnderPointer = nButton;
            SetCapture();
            if (m_nAutoRepeatDelay > 0) {
                m_bAutoRepeated = FALSE;
                SetTimer(TimerZoomRepeat, static_cast<UINT>(m_nAutoRepeatDelay), nullptr);
            }
            RedrawWithFrame();
            return 0;
        }
        if (ThumbShown()) {
            m_bThumbPressed = ThumbRect().PtInRect(pt);
            if (m_bThumbPressed)
                RedrawWindow();
        }
        const int nOld = GetPos();
        const LRESULT r = CSliderCtrl::WindowProc(message, wParam, lParam);
        NotifyPosChanged(nOld);
        return r;
    }
    case WM_MOUSEMOVE: {
        // While a button is held the base sees no moves. The pressed button is remembered
        // separately from the one under the pointer, so the pressed look goes when the pointer
        // slides off and returns with it.
        if (m_nPressedZoomButton >= 0) {
            const int nUnder = ZoomButtonFromWindowPoint(ClientToWindowPoint(pt));
            if (nUnder != m_nZoomButtonUnderPointer) {
                m_nZoomButtonUnderPointer = nUnder;
                RedrawWithFrame();
            }
            return 0;
        }
        // Leaving the hovered button gives the capture back; otherwise other windows would go on
        // losing their mouse input to this one.
        if (m_nHotZoomButton >= 0 && ZoomButtonFromWindowPoint(ClientToWindowPoint(pt)) != m_nHotZoomButton) {
            m_nHotZoomButton = -1;
            if (::GetCapture() == m_hWnd)
                ReleaseCapture();
            RedrawWithFrame();
        }
        const BOOL bHot = ThumbShown() && ThumbRect().PtInRect(pt);
        const BOOL bChanged = bHot != m_bThumbHot;
        m_bThumbHot = bHot;
        // The base moves the thumb without telling this class, so the position is read on both
        // sides of the call and compared.
        const int nOld = GetPos();
        const LRESULT r = CSliderCtrl::WindowProc(message, wParam, lParam);
        NotifyPosChanged(nOld);
        if (bChanged)
            RedrawWindow();
        // A leave request is good for one WM_MOUSELEAVE, whose handler clears the flag so that the
        // next move asks again.
        if (!m_bTracked) {
            TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, m_hWnd, 0};
            VIZOTrackMouse(&tme);
            m_bTracked = TRUE;
        }
        return r;
    }
    case WM_LBUTTONUP: {
        if (m_nPressedZoomButton >= 0) {
            // Saved before the state is reset below. It is -1 when the pointer was released off
            // the buttons, and then no step is made.
            const int nButton = m_nZoomButtonUnderPointer;
            if (::GetCapture() == m_hWnd)
                ReleaseCapture();
            if (CWnd* pParent = GetParent()) {
                // The parent gets the notification a trackbar sends at the end of a drag. For a
                // plain click it arrives before OnZoom makes the step.
                NMHDR nm{m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), NM_RELEASEDCAPTURE};
                pParent->SendMessage(WM_NOTIFY, nm.idFrom, reinterpret_cast<LPARAM>(&nm));
            }
            if (m_nAutoRepeatDelay > 0)
                KillTimer(TimerZoomRepeat);
            m_nPressedZoomButton = m_nZoomButtonUnderPointer = m_nHotZoomButton = -1;
            RedrawWithFrame();
            // A press that repeated has stepped already.
            if (nButton >= 0 && !m_bAutoRepeated)
                OnZoom(nButton == 0);
            m_bAutoRepeated = FALSE;
            return 0;
        }
        if (m_bThumbPressed) {
            m_bThumbPressed = FALSE;
            RedrawWindow();
        }
        const int nOld = GetPos();
        const LRESULT r = CSliderCtrl::WindowProc(message, wParam, lParam);
        NotifyPosChanged(nOld);
        return r;
    }
    case WM_MOUSELEAVE:
        m_bTracked = FALSE;
        if (m_bThumbHot) {
            m_bThumbHot = FALSE;
            RedrawWindow();
        }
        return 0;
    case WM_CANCELMODE: {
        // Cancelling drops hover, press and repeat without a zoom step, unlike releasing the
        // button.
        const LRESULT r = CSliderCtrl::WindowProc(message, wParam, lParam);
        m_bThumbHot = m_bThumbPressed = FALSE;
        if (m_bZoomButtons) {
            if (::GetCapture() == m_hWnd)
                ReleaseCapture();
            if (m_nAutoRepeatDelay > 0) {
                KillTimer(TimerZoomRepeat);
                m_bAutoRepeated = FALSE;
            }
        }
        m_nPressedZoomButton = m_nZoomButtonUnderPointer = m_nHotZoomButton = -1;
        RedrawWithFrame();
        return r;
    }
    case WM_KEYDOWN:
    case WM_MOUSEWHEEL: {
        const int nOld = GetPos();
        const LRESULT r = CSliderCtrl::WindowProc(message, wParam, lParam);
        NotifyPosChanged(nOld);
        return r;
    }
    case WM_TIMER: {
        // The platform trackbar pages on timer 1 too; while a zoom button is
        // held the timer is the zoom's.
        if (wParam == TimerZoomRepeat && m_nPressedZoomButton >= 0) {
            // Sliding off the button pauses the steps but leaves the timer running, so they resume
            // when the pointer returns.
            if (m_nZoomButtonUnderPointer >= 0 && m_nZoomButtonUnderPointer == m_nHotZoomButton) {
                OnZoom(m_nZoomButtonUnderPointer == 0);
                m_bAutoRepeated = TRUE;
            }
            // Kept from the base, which would otherwise page on the same timer id.
            return 0;
        }
        const int nOld = GetPos();
        const LRESULT r = CSliderCtrl::WindowProc(message, wParam, lParam);
        const int nNew = GetPos();
        RefreshSelection(nNew);
        if (nNew != nOld)
            OnPosChanged(nOld, nNew);
        return r;
    }
    case TBM_GETPOS: {
        const LRESULT r = CSliderCtrl::WindowProc(message, wParam, lParam);
        // The base can move the position without a TBM_SETPOS, as in a drag. Each query is
        // therefore used to notice a move and redraw the selection.
        RefreshSelection(static_cast<int>(r));
        return r;
    }
    case TBM_SETPOS: {
        const LRESULT r = CSliderCtrl::WindowProc(message, wParam, lParam);
        // wParam is the redraw flag. Without it the remembered position stays as it was, and the
        // next TBM_GETPOS brings the selection up to date.
        if (wParam)
            RefreshSelection(static_cast<int>(lParam));
        return r;
    }
    default:
        break;
    }
    return CSliderCtrl::WindowProc(message, wParam, lParam);
}

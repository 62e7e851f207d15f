/*
 * Paints a scroll bar and runs its mouse input, while the platform goes on storing range, page and
 * position. The engine half serves both a window's built-in bars (m_bInternal) and the separate
 * control that derives from it. A press is resolved by HitTest into a part, kept as the pressed
 * and hot part, and reported through SendScroll; the window that receives the scroll message is
 * the one that moves the content. Painting reads the same part state and recomputes the thumb from
 * the stored values, except during a drag, when a saved rectangle is used. The control half routes
 * window messages into the engine and picks the drawing style.
 */
#include "VizoScrollBar.h"

#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoMemDC.h"
#include "VizoMenuImages.h"
#include "VizoRegisteredMessages.h"
#include "VizoTrackMouse.h"
#include "VizoVisualManager.h"

#include "DC.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CVizoScrollBar, CScrollBar)

namespace {

// Marks a colour as not set. A real RGB value has a zero top byte, so it can't collide with this.
constexpr COLORREF kNone = static_cast<COLORREF>(-1);

int Along(const CRect& r, BOOL bHorz)
{
    return bHorz ? r.Width() : r.Height();
}

// The part of `r` from `from` to `to` along the bar.
CRect Slice(const CRect& r, BOOL bHorz, int from, int to)
{
    // The two positions are coordinates in the same space as the rectangle, not offsets from its
    // start.
    return bHorz ? CRect(from, r.top, to, r.bottom) : CRect(r.left, from, r.right, to);
}

} // namespace

// ---------------------------------------------------------------- engine

CVizoScrollBarImpl::CVizoScrollBarImpl() = default;

int CVizoScrollBarImpl::GetArrowMetric() const
{
    // Thumb arithmetic uses this system length, even where GetArrowSize gives shorter arrows.
    return ::GetSystemMetrics(m_bHorizontal ? SM_CXHSCROLL : SM_CYVSCROLL);
}

// Arrow length as drawn and hit-tested. A bar too short for two full arrows is split in half
// between them: with a metric of 17, a bar of 20 gets two arrows of 10 and no track.
int CVizoScrollBarImpl::GetArrowSize() const
{
    const int metric = GetArrowMetric();
    const int length = Along(m_rectBar, m_bHorizontal);
    return length < 2 * metric ? length / 2 : metric;
}

BOOL CVizoScrollBarImpl::GetScrollInfo(CWnd* pWnd, SCROLLINFO& si) const
{
    // Filled in before the window check, so a caller that ignores a FALSE result still works with
    // zeroed values.
    si = SCROLLINFO{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    if (!pWnd || !pWnd->GetSafeHwnd())
        return FALSE;
    // A built-in bar is addressed by its side of the window, a control by SB_CTL on its own
    // handle.
    return ::GetScrollInfo(pWnd->GetSafeHwnd(), m_bInternal ? (m_bHorizontal ? SB_HORZ : SB_VERT) : SB_CTL, &si);
}

int CVizoScrollBarImpl::GetScrollPos(CWnd* pWnd) const
{
    if (!pWnd || !pWnd->GetSafeHwnd())
        return 0;
    return ::GetScrollPos(pWnd->GetSafeHwnd(), m_bInternal ? (m_bHorizontal ? SB_HORZ : SB_VERT) : SB_CTL);
}

int CVizoScrollBarImpl::SetScrollPos(CWnd* pWnd, int nPos, BOOL bRedraw)
{
    if (!pWnd || !pWnd->GetSafeHwnd())
        return 0;
    return ::SetScrollPos(pWnd->GetSafeHwnd(), m_bInternal ? (m_bHorizontal ? SB_HORZ : SB_VERT) : SB_CTL, nPos,
                          bRedraw);
}

void CVizoScrollBarImpl::Redraw(CWnd* pWnd)
{
    if (!pWnd || !pWnd->GetSafeHwnd())
        return;
    // The frame of another window can't be repainted by invalidating its client area, so a
    // built-in bar asks its window by message: 0 for horizontal, 1 for vertical. The control
    // repaints at once, so its new look is on screen before a slow scroll handler starts.
    if (m_bInternal)
        pWnd->SendMessage(VIZOMSG_DOVO_REDRAW_SCROLLBAR, m_bHorizontal ? 0 : 1, 0);
    else
        pWnd->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// Follows the platform's convention: a built-in bar notifies its own window with a zero lParam, a
// control notifies its parent and passes its handle. The call is synchronous and the handler may
// destroy the window, which is why callers check the handle again afterwards.
void CVizoScrollBarImpl::SendScroll(CWnd* pWnd, UINT nCode, int nPos)
{
    if (!pWnd || !pWnd->GetSafeHwnd())
        return;
    const UINT msg = m_bHorizontal ? WM_HSCROLL : WM_VSCROLL;
    // Only 16 bits of the position fit: 70000 arrives as 4464. During a thumb drag, the control
    // reports the full value in nTrackPos through SBM_GETSCROLLINFO.
    const WPARAM wParam = MAKEWPARAM(nCode, static_cast<WORD>(nPos & 0xFFFF));
    if (m_bInternal) {
        pWnd->SendMessage(msg, wParam, 0);
        return;
    }
    if (HWND hParent = ::GetParent(pWnd->GetSafeHwnd()))
        ::SendMessageW(hParent, msg, wParam, reinterpret_cast<LPARAM>(pWnd->GetSafeHwnd()));
}

// Computes the thumb from the scroll values; an empty rectangle means no thumb. Example: a bar
// from 0 to 234 with arrows of 17 leaves L = 200. For range 0-99, page 10 and position 45, the
// thumb is 200 * 10 / 100 = 20 long and starts at 17 + 180 * 45 / 90 = 107. PosFromThumb is the
// inverse, so change the two together.
void CVizoScrollBarImpl::GetThumbRect(CRect& rect, BOOL bEnabled, const SCROLLINFO& si) const
{
    // While dragged, the thumb follows the pointer and not the stored position, which the owner
    // may update late or not at all.
    if (m_nPressedPart == PartThumb) {
        rect = m_rectDragThumb;
        return;
    }
    rect.SetRectEmpty();
    if (!bEnabled || (m_nDisabledArrows & ESB_DISABLE_BOTH) == ESB_DISABLE_BOTH)
        return;
    const int metric = GetArrowMetric();
    const int L = Along(m_rectBar, m_bHorizontal) - 2 * metric;
    const int m = VIZOGetGlobalData().m_bIsWindows8 ? metric : CVizoGlobalUtils::ScaleByDPI(8);
    if (L <= m / 2)
        return;
    const int range = si.nMax - si.nMin;
    // When the page covers the whole range, the offset stays 0 and the thumb, if one results, lies
    // over the first arrow. HitTest and DrawScrollBar take such an overlap to mean that there is
    // no thumb.
    int s = range < static_cast<int>(si.nPage) ? 0 : metric;
    // Without a page size the thumb is as long as an arrow; otherwise it is proportional, but
    // never shorter than the minimum m.
    int t = si.nPage == 0 ? s : std::max(::MulDiv(L, static_cast<int>(si.nPage), range + 1), m);
    if (L < t || t == 0)
        return;
    // The last position that can be scrolled to: with a maximum of 99 and a page of 10 it is 90,
    // where the final page is fully in view.
    const int h = si.nMax - static_cast<int>(si.nPage) + 1;
    if (si.nMin < h)
        s += ::MulDiv(L - t, si.nPos - si.nMin, h - si.nMin);
    const int start = BarStart() + s;
    rect = Slice(m_rectBar, m_bHorizontal, start, start + t);
}

// Turns a thumb rectangle back into a position. In the GetThumbRect example, a start of 107 gives
// offset 90 out of a travel of 180, so 90 * 90 / 180 = 45.
int CVizoScrollBarImpl::PosFromThumb(const CRect& rectThumb, const SCROLLINFO& si) const
{
    const int metric = GetArrowMetric();
    const int thumbStart = m_bHorizontal ? rectThumb.left : rectThumb.top;
    const int offset = thumbStart - (BarStart() + metric);
    const int travel = (BarEnd() - metric - Along(rectThumb, m_bHorizontal)) - (BarStart() + metric);
    const int h = si.nMax - static_cast<int>(si.nPage) + 1;
    if (h - si.nMin < 0)
        return 0;
    // A thumb that cannot move stands for the first position.
    if (travel <= 0)
        return si.nMin;
    // Multiplying as double keeps a large range from overflowing int. Adding 0.5 before truncating
    // rounds to the nearest position.
    const int pos = si.nMin + static_cast<int>(std::trunc(static_cast<double>(h - si.nMin) * offset / travel + 0.5));
    return std::clamp(pos, si.nMin, h);
}

// Finds the part under a point. For the control the point must be in screen coordinates, and
// m_rectBar is refreshed from the client area; for a built-in bar the point and m_rectBar must
// already share one coordinate space.
int CVizoScrollBarImpl::HitTest(CWnd* pWnd, CPoint point)
{
    if (!pWnd || !pWnd->GetSafeHwnd())
        return PartNone;
    if (!m_bInternal) {
        pWnd->ScreenToClient(&point);
        pWnd->GetClientRect(&m_rectBar);
    }
    if (!m_rectBar.PtInRect(point))
        return PartNone;
    SCROLLINFO si;
    GetScrollInfo(pWnd, si);
    CRect thumb;
    GetThumbRect(thumb, pWnd->IsWindowEnabled(), si);
    const int arrow = GetArrowSize();
    const int firstEnd = BarStart() + arrow, secondStart = BarEnd() - arrow;
    const int p = m_bHorizontal ? point.x : point.y;
    const int t0 = m_bHorizontal ? thumb.left : thumb.top, t1 = m_bHorizontal ? thumb.right : thumb.bottom;
    // Applies the same overlap rule as DrawScrollBar, so what can be clicked matches what is
    // shown.
    const bool noThumb = thumb.IsRectEmpty() || t0 < firstEnd || t1 > secondStart;
    if (p < firstEnd)
        return PartFirstArrow;
    if (p >= secondStart)
        return PartSecondArrow;
    // PartTrack can be pressed, but DoScroll sends nothing for it.
    if (noThumb)
        return PartTrack;
    if (thumb.PtInRect(point))
        return PartThumb;
    return p < t0 ? PartPageBefore : PartPageAfter;
}

// Draws arrows, track and thumb into a DC whose origin may differ from the bar's; ptOffset shifts
// m_rectBar and the thumb alike. The track is painted in up to two pieces around the thumb, since
// each can be hot or pressed on its own.
void CVizoScrollBarImpl::DrawScrollBar(CDC* pDC, BOOL bEnabled, const SCROLLINFO& si, CPoint ptOffset)
{
    if (!pDC || m_rectBar.IsRectEmpty())
        return;
    CRect r = m_rectBar;
    r.OffsetRect(ptOffset);
    // The bar also counts as disabled when there is nothing to scroll: for a range of 0-99, a page
    // of 99 still leaves it enabled, a page of 100 does not.
    const BOOL bDisabled = !(bEnabled && (m_nDisabledArrows & ESB_DISABLE_BOTH) != ESB_DISABLE_BOTH &&
                             si.nMin < si.nMax && si.nMax - si.nMin >= static_cast<int>(si.nPage));
    CRect thumb;
    if (!bDisabled) {
        GetThumbRect(thumb, bEnabled, si);
        thumb.OffsetRect(ptOffset);
    }
    const int arrow = GetArrowSize();
    const int start = m_bHorizontal ? r.left : r.top, end = m_bHorizontal ? r.right : r.bottom;
    const CRect first = Slice(r, m_bHorizontal, start, start + arrow);
    const CRect second = Slice(r, m_bHorizontal, end - arrow, end);
    const CRect track = Slice(r, m_bHorizontal, start + arrow, end - arrow);
    const int t0 = m_bHorizontal ? thumb.left : thumb.top, t1 = m_bHorizontal ? thumb.right : thumb.bottom;
    if (!thumb.IsRectEmpty() && (t0 < start + arrow || t1 > end - arrow))
        thumb.SetRectEmpty();

    const int hot = m_nHotPart, pressed = m_nPressedPart;
    // A pressed arrow stays highlighted when the pointer slides off, but looks pushed in only
    // while the pointer is over it. That matches DoScroll, which pauses in the same situation.
    DrawArrowButton(pDC, first, m_bHorizontal, hot == PartFirstArrow || pressed == PartFirstArrow,
                    pressed == PartFirstArrow && hot == PartFirstArrow, TRUE,
                    bDisabled || (m_nDisabledArrows & ESB_DISABLE_LTUP));
    DrawArrowButton(pDC, second, m_bHorizontal, hot == PartSecondArrow || pressed == PartSecondArrow,
                    pressed == PartSecondArrow && hot == PartSecondArrow, FALSE,
                    bDisabled || (m_nDisabledArrows & ESB_DISABLE_RTDN));
    if (bDisabled || thumb.IsRectEmpty()) {
        if (!track.IsRectEmpty())
            FillTrack(pDC, track, m_bHorizontal, FALSE, FALSE, TRUE, bDisabled);
        return;
    }
    // Unlike the arrows, the thumb looks pressed for the whole drag, wherever the pointer is.
    DrawThumb(pDC, thumb, m_bHorizontal, hot == PartThumb || pressed == PartThumb, pressed == PartThumb, FALSE);
    const CRect before = Slice(track, m_bHorizontal, start + arrow, t0);
    if (!before.IsRectEmpty())
        FillTrack(pDC, before, m_bHorizontal, hot == PartPageBefore || pressed == PartPageBefore,
                  pressed == PartPageBefore && hot == PartPageBefore, TRUE, FALSE);
    const CRect after = Slice(track, m_bHorizontal, t1, end - arrow);
    if (!after.IsRectEmpty())
        FillTrack(pDC, after, m_bHorizontal, hot == PartPageAfter || pressed == PartPageAfter,
                  pressed == PartPageAfter && hot == PartPageAfter, FALSE, FALSE);
}

// Internal bars draw through the visual manager with a window-less scroll
// bar that carries the hot part, so themes can read it.
void CVizoScrollBarImpl::CallVisualManager(int nKind, CDC* pDC, CRect rect, BOOL bHorz, BOOL bHighlighted,
                                           BOOL bPressed, BOOL bFirst, BOOL bDisabled)
{
    CVizoScrollBar temp;
    // If the pointer is over no part, the pressed part is reported instead, so a dragged thumb
    // still reads as hot.
    temp.m_nHotPart = m_nHotPart != PartNone ? m_nHotPart : m_nPressedPart;
    CVizoScrollBar* pBar = GetScrollBar() ? GetScrollBar() : &temp;
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    if (!pVM)
        return;
    // The part codes are 2 for the thumb, 1 for an arrow and 0 for the track; SendDrawInfo passes
    // the same codes to the owner.
    switch (nKind) {
    case 2:
        pVM->OnDrawScrollBarThumb(pDC, pBar, rect, bHorz, bHighlighted, bPressed, bDisabled);
        break;
    case 1:
        pVM->OnDrawScrollBarArrowButton(pDC, pBar, rect, bHorz, bHighlighted, bPressed, bFirst, bDisabled);
        break;
    default:
        pVM->OnFillScrollBarTrack(pDC, pBar, rect, bHorz, bHighlighted, bPressed, bFirst, bDisabled);
        break;
    }
}

void CVizoScrollBarImpl::DrawThumb(CDC* pDC, CRect rect, BOOL bHorz, BOOL bHighlighted, BOOL bPressed, BOOL bDisabled)
{
    CallVisualManager(2, pDC, rect, bHorz, bHighlighted, bPressed, FALSE, bDisabled);
}

void CVizoScrollBarImpl::DrawArrowButton(CDC* pDC, CRect rect, BOOL bHorz, BOOL bHighlighted, BOOL bPressed,
                                         BOOL bFirst, BOOL bDisabled)
{
    CallVisualManager(1, pDC, rect, bHorz, bHighlighted, bPressed, bFirst, bDisabled);
}

void CVizoScrollBarImpl::FillTrack(CDC* pDC, CRect rect, BOOL bHorz, BOOL bHighlighted, BOOL bPressed, BOOL bFirst,
                                   BOOL bDisabled)
{
    CallVisualManager(0, pDC, rect, bHorz, bHighlighted, bPressed, bFirst, bDisabled);
}

// Updates the hot part and, during a thumb drag, moves the thumb and reports the new position. For
// the control, x and y are client coordinates and are converted to screen because HitTest expects
// them so.
void CVizoScrollBarImpl::OnMouseMove(CWnd* pWnd, BOOL bLButtonDown, int x, int y)
{
    if (!pWnd || !pWnd->GetSafeHwnd())
        return;
    // Leave tracking is good for one notification, so it is requested again only after
    // OnMouseLeave has cleared the flag.
    if (!bLButtonDown && !m_bLeaveTracking) {
        m_bLeaveTracking = TRUE;
        TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE | (m_bInternal ? TME_NONCLIENT : 0u), pWnd->GetSafeHwnd(),
                            HOVER_DEFAULT};
        VIZOTrackMouse(&tme);
    }
    CPoint pt(x, y);
    if (!m_bInternal)
        pWnd->ClientToScreen(&pt);
    const int part = HitTest(pWnd, pt);
    bool bRedraw = false;
    if (part != m_nHotPart) {
        m_nHotPart = part;
        bRedraw = true;
    }
    if (bLButtonDown && m_nPressedPart == PartThumb) {
        const int metric = GetArrowMetric();
        const int length = Along(m_rectDragStartThumb, m_bHorizontal);
        const int lo = BarStart() + metric, hi = BarEnd() - metric - length;
        // Each move starts from the rectangle at the press plus the total distance, not from the
        // last step. Overshooting an end therefore loses nothing when the pointer comes back, and
        // a pointer too far to the side leaves the thumb at its starting place.
        CRect r = m_rectDragStartThumb;
        const int across = m_bHorizontal ? y - m_ptDragStart.y : x - m_ptDragStart.x;
        if (std::abs(across) < kSnapBackDistance) {
            const int delta = m_bHorizontal ? x - m_ptDragStart.x : y - m_ptDragStart.y;
            const int from = m_bHorizontal ? r.left : r.top;
            // Keeps the thumb between the arrows. With limits 17 and 197, a thumb at 107 dragged
            // by 150 stops at 197 instead of 257. If the limits cross, the lower one wins.
            const int to = std::max(lo, std::min(from + delta, hi));
            if (m_bHorizontal)
                r.OffsetRect(to - from, 0);
            else
                r.OffsetRect(0, to - from);
        }
        if (r != m_rectDragThumb) {
            m_rectDragThumb = r;
            SCROLLINFO si;
            GetScrollInfo(pWnd, si);
            const int pos = PosFromThumb(r, si);
            // Several pixels can map to one position; the owner is told only when the position
            // itself changes.
            if (pos != m_nTrackPos) {
                m_nTrackPos = pos;
                SendScroll(pWnd, SB_THUMBTRACK, pos);
            }
            bRedraw = true;
        }
    }
    // The SB_THUMBTRACK handler may have destroyed the window.
    if (bRedraw && pWnd->GetSafeHwnd())
        Redraw(pWnd);
}

// Starts a press. A thumb press begins a drag; any other part scrolls once right away and then
// starts the delay timer for repetition. Returns FALSE only when there is no window.
BOOL CVizoScrollBarImpl::OnLButtonDown(CWnd* pWnd, int x, int y)
{
    m_hWndPrevCapture = nullptr;
    if (!pWnd || !pWnd->GetSafeHwnd())
        return FALSE;
    CPoint pt(x, y);
    if (!m_bInternal)
        pWnd->ClientToScreen(&pt);
    const int part = HitTest(pWnd, pt);
    if (part == PartNone)
        return TRUE;
    if (!m_bDropDownHost) {
        HWND hPrev = ::GetCapture();
        // Remembers another window's capture so that OnCancelMode can hand it back when the press
        // ends.
        m_hWndPrevCapture = hPrev != pWnd->GetSafeHwnd() ? hPrev : nullptr;
        ::SetCapture(pWnd->GetSafeHwnd());
    }
    // The pointer is on the part it pressed, so it is the hot part as well.
    m_nHotPart = part;
    if (part == PartThumb) {
        SCROLLINFO si;
        GetScrollInfo(pWnd, si);
        m_ptDragStart = CPoint(x, y);
        CRect thumb;
        // Must run before m_nPressedPart becomes PartThumb, or GetThumbRect would return the
        // rectangle of the previous drag.
        GetThumbRect(thumb, pWnd->IsWindowEnabled(), si);
        m_rectDragStartThumb = m_rectDragThumb = thumb;
        m_nTrackPos = si.nPos;
        m_nPressedPart = PartThumb;
        Redraw(pWnd);
        SendScroll(pWnd, SB_THUMBTRACK, si.nPos);
        return TRUE;
    }
    m_nPressedPart = part;
    Redraw(pWnd);
    // Sends the first step. It works only because m_nHotPart was set to the pressed part above.
    DoScroll(pWnd);
    if (m_nDelayTimer == 0 && pWnd->GetSafeHwnd()) {
        m_nDelayTimer = kDelayTimer;
        // The wait before repeating is the double-click time, at least 200 ms.
        pWnd->SetTimer(kDelayTimer, std::max<UINT>(::GetDoubleClickTime(), 200), nullptr);
    }
    return TRUE;
}

// Drives the repetition in two stages: the delay timer fires once and starts the faster repeat
// timer, which runs until OnCancelMode stops it. Returns TRUE when the timer belonged to the bar.
BOOL CVizoScrollBarImpl::OnTimer(CWnd* pWnd, UINT_PTR nIDEvent)
{
    if (!pWnd || !pWnd->GetSafeHwnd())
        return FALSE;
    if (nIDEvent == kDelayTimer && m_nDelayTimer) {
        m_nDelayTimer = 0;
        pWnd->KillTimer(kDelayTimer);
        DoScroll(pWnd);
        // The scroll handler may have destroyed the window or ended the press; in either case
        // repetition must not start.
        if (pWnd->GetSafeHwnd() && m_nPressedPart != PartNone) {
            m_nRepeatTimer = kRepeatTimer;
            // With a double-click time of 500 ms this repeats every 62 ms; the floor is 50 ms.
            pWnd->SetTimer(kRepeatTimer, std::max<UINT>(::GetDoubleClickTime() / 8, 50), nullptr);
        }
        return TRUE;
    }
    if (nIDEvent == kRepeatTimer && m_nRepeatTimer) {
        DoScroll(pWnd);
        return TRUE;
    }
    return FALSE;
}

// Sends one line or page step for the pressed part and tells whether it sent one. The timer keeps
// running during a pause, so scrolling resumes once the pointer is back on the part.
BOOL CVizoScrollBarImpl::DoScroll(CWnd* pWnd)
{
    const int p = m_nPressedPart;
    if (p != m_nHotPart)
        return FALSE; // the pointer left the part: the repetition pauses
    switch (p) {
    case PartFirstArrow:
        SendScroll(pWnd, SB_LINEUP);
        return TRUE;
    case PartSecondArrow:
        SendScroll(pWnd, SB_LINEDOWN);
        return TRUE;
    case PartPageBefore:
        SendScroll(pWnd, SB_PAGEUP);
        return TRUE;
    case PartPageAfter:
        SendScroll(pWnd, SB_PAGEDOWN);
        return TRUE;
    default:
        return FALSE;
    }
}

// Ends a press. The state is copied first because OnCancelMode clears the pressed part; after
// that, GetThumbRect works from the stored position again. The owner gets SB_THUMBPOSITION after a
// drag, then SB_ENDSCROLL after any press.
BOOL CVizoScrollBarImpl::OnLButtonUp(CWnd* pWnd, int x, int y)
{
    const int pressed = m_nPressedPart;
    const int track = m_nTrackPos;
    OnCancelMode(pWnd, x, y);
    if (pressed == PartNone || !pWnd || !pWnd->GetSafeHwnd())
        return TRUE;
    if (pressed == PartThumb) {
        int pos = GetScrollPos(pWnd);
        if (m_bSetPosOnRelease && track != pos) {
            SetScrollPos(pWnd, track, FALSE);
            // Read back because the platform limits the position to the valid range.
            pos = GetScrollPos(pWnd);
            // The picture was redrawn before the position moved.
            Redraw(pWnd);
        }
        SendScroll(pWnd, SB_THUMBPOSITION, pos);
    }
    if (pWnd->GetSafeHwnd())
        SendScroll(pWnd, SB_ENDSCROLL);
    return TRUE;
}

// Common end of every press, also used by OnLButtonUp: releases the capture, restores the earlier
// one, stops the timers and works out the hot part anew. Without a window it only resets the
// state.
void CVizoScrollBarImpl::OnCancelMode(CWnd* pWnd, int x, int y)
{
    const HWND h = pWnd ? pWnd->GetSafeHwnd() : nullptr;
    // Cleared first: releasing the capture comes back here.
    const int pressed = m_nPressedPart;
    m_nPressedPart = PartNone;
    if (h && ::GetCapture() == h && !m_bDropDownHost)
        ::ReleaseCapture();
    if (m_hWndPrevCapture) {
        if (::IsWindow(m_hWndPrevCapture))
            ::SetCapture(m_hWndPrevCapture);
        m_hWndPrevCapture = nullptr;
    }
    if (h) {
        if (m_nDelayTimer)
            pWnd->KillTimer(kDelayTimer);
        if (m_nRepeatTimer)
            pWnd->KillTimer(kRepeatTimer);
    }
    m_nDelayTimer = m_nRepeatTimer = 0;
    m_ptDragStart = CPoint(0, 0);
    if (!h)
        return;
    CPoint pt(x, y);
    if (!m_bInternal)
        pWnd->ClientToScreen(&pt);
    const int part = HitTest(pWnd, pt);
    // A finished press needs a redraw even if the hot part is unchanged, as the pushed-in look has
    // to go.
    if (pressed != PartNone || part != m_nHotPart) {
        m_nHotPart = part;
        Redraw(pWnd);
    }
}

// Clears only the hot part. A press goes on, but its repetition pauses until the pointer returns.
void CVizoScrollBarImpl::OnMouseLeave(CWnd* pWnd)
{
    if (!m_bLeaveTracking)
        return;
    m_bLeaveTracking = FALSE;
    m_nHotPart = PartNone;
    Redraw(pWnd);
}

// ---------------------------------------------------------------- control

CVizoScrollBar::CVizoScrollBar()
{
    // Makes the engine use SB_CTL, client coordinates and messages to the parent.
    m_bInternal = FALSE;
}

// Decides whether WindowProc handles messages itself or leaves them to the platform. Styles other
// than the two tested here follow the active visual manager.
BOOL CVizoScrollBar::IsOwnerDrawn() const
{
    if (m_nVisualStyle == StyleSystem)
        return FALSE;
    if (m_nVisualStyle == StyleCustomColors)
        return TRUE;
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    return pVM && pVM->IsOwnerDrawScrollBar();
}

void CVizoScrollBar::DoPaint(CDC* pDC)
{
    if (!pDC || !GetSafeHwnd())
        return;
    CVizoDrawOnGlass glass(m_bOnGlass);
    GetClientRect(&m_rectBar);
    // SBS_HORZ is zero and can't be tested for, so the absence of SBS_VERT means horizontal.
    m_bHorizontal = (GetStyle() & SBS_VERT) == 0;
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    // The track position isn't needed: a dragged thumb is drawn from its saved rectangle.
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    ::GetScrollInfo(m_hWnd, SB_CTL, &si);
    DrawScrollBar(pDC, IsWindowEnabled(), si, CPoint(0, 0));
}

void CVizoScrollBar::SendDrawInfo(CDC* pDC, int nPart, CRect rect, BOOL bFirst, BOOL bHorz, BOOL bHighlighted,
                                  BOOL bPressed, BOOL bDisabled)
{
    if (!GetSafeHwnd())
        return;
    // A child window has no owner, so the message normally goes to the parent.
    HWND hOwner = ::GetWindow(m_hWnd, GW_OWNER);
    if (!hOwner)
        hOwner = ::GetParent(m_hWnd);
    if (!hOwner)
        return;
    // Lives on the stack for the duration of the call; the receiver must not keep the pointer.
    VIZO_SCROLLBAR_DRAW_INFO info{pDC, this, nPart, rect, bFirst, bHorz, bHighlighted, bPressed, bDisabled};
    ::SendMessageW(hOwner, VIZOMSG_DOVO_ON_DRAW_SCROLLBAR, static_cast<WPARAM>(GetDlgCtrlID()),
                   reinterpret_cast<LPARAM>(&info));
}

// Paints a thumb or an arrow background from m_colors and returns the face colour, from which
// DrawArrowButton chooses its glyph shade. Unset pressed or hot colours fall back to the normal
// ones; a disabled part blends into the track and has no border.
COLORREF CVizoScrollBar::DrawCustomPart(CDC* pDC, CRect rect, BOOL bHorz, BOOL bHighlighted, BOOL bPressed,
                                        BOOL bDisabled)
{
    const VIZO_SCROLLBAR_COLORS& c = m_colors;
    COLORREF face, outline, gradient;
    if (bDisabled) {
        face = c.clrTrack;
        outline = kNone;
        gradient = kNone;
    } else if (bPressed) {
        face = c.clrFacePressed != kNone ? c.clrFacePressed : c.clrFace;
        outline = c.clrFaceBorderPressed != kNone ? c.clrFaceBorderPressed : c.clrFaceBorder;
        // There is no fallback here: without a pressed gradient, the pressed part is drawn flat.
        gradient = c.clrFacePressedGradient;
    } else {
        face = bHighlighted && c.clrFaceHot != kNone ? c.clrFaceHot : c.clrFace;
        outline = c.clrFaceBorder;
        gradient = bHighlighted ? (c.clrFaceHotGradient != kNone ? c.clrFaceHotGradient : c.clrFaceGradient)
                                : c.clrFaceGradient;
    }
    CVizoDrawManager dm(*pDC);
    if (gradient != kNone) {
        if (bHorz)
            dm.FillGradient(rect, face, gradient, bHorz, 0, 0);
        else
            dm.FillGradient(rect, gradient, face, bHorz, 0, 0);
        dm.DrawRect(rect, kNone, outline);
    } else
        dm.DrawRect(rect, face, outline);
    return face;
}

void CVizoScrollBar::DrawThumb(CDC* pDC, CRect rect, BOOL bHorz, BOOL bHighlighted, BOOL bPressed, BOOL bDisabled)
{
    switch (m_nVisualStyle) {
    case StyleOwnerDraw:
        SendDrawInfo(pDC, 2, rect, FALSE, bHorz, bHighlighted, bPressed, bDisabled);
        return;
    case StyleCustomColors:
        DrawCustomPart(pDC, rect, bHorz, bHighlighted, bPressed, bDisabled);
        return;
    default:
        CallVisualManager(2, pDC, rect, bHorz, bHighlighted, bPressed, FALSE, bDisabled);
    }
}

void CVizoScrollBar::DrawArrowButton(CDC* pDC, CRect rect, BOOL bHorz, BOOL bHighlighted, BOOL bPressed, BOOL bFirst,
                                     BOOL bDisabled)
{
    // The owner gets bFirst unmirrored; the right-to-left swap below applies to the other styles.
    if (m_nVisualStyle == StyleOwnerDraw) {
        SendDrawInfo(pDC, 1, rect, bFirst, bHorz, bHighlighted, bPressed, bDisabled);
        return;
    }
    // A right-to-left horizontal bar shows its arrows the other way round.
    if (bHorz && GetSafeHwnd() && (GetExStyle() & WS_EX_LAYOUTRTL))
        bFirst = !bFirst;
    if (m_nVisualStyle != StyleCustomColors) {
        CallVisualManager(1, pDC, rect, bHorz, bHighlighted, bPressed, bFirst, bDisabled);
        return;
    }
    const COLORREF face = DrawCustomPart(pDC, rect, bHorz, bHighlighted, bPressed, bDisabled);
    int nImage;
    if (bHorz)
        nImage = bFirst ? CVizoMenuImages::IdArrowPrev : CVizoMenuImages::IdArrowNext;
    else
        nImage = bFirst ? CVizoMenuImages::IdArrowUpLarge : CVizoMenuImages::IdArrowDownLarge;
    CVizoMenuImages::IMAGE_STATE state;
    if (bDisabled)
        state = face != kNone && CVizoDrawManager::IsDarkColor(face) ? CVizoMenuImages::ImageDkGray
                                                                     : CVizoMenuImages::ImageLtGray;
    else
        state = CVizoMenuImages::GetStateByColor(face, TRUE);
    CVizoMenuImages::DrawCentered(pDC, nImage, rect, state);
}

void CVizoScrollBar::FillTrack(CDC* pDC, CRect rect, BOOL bHorz, BOOL bHighlighted, BOOL bPressed, BOOL bFirst,
                               BOOL bDisabled)
{
    switch (m_nVisualStyle) {
    case StyleOwnerDraw:
        SendDrawInfo(pDC, 0, rect, bFirst, bHorz, bHighlighted, bPressed, bDisabled);
        return;
    case StyleCustomColors: {
        // Hovering doesn't change the custom track; only a press does, and only if a pressed
        // colour is set.
        const COLORREF fill = bPressed && m_colors.clrTrackPressed != kNone ? m_colors.clrTrackPressed : m_colors.clrTrack;
        CVizoDrawManager(*pDC).DrawRect(rect, fill, bDisabled ? kNone : m_colors.clrTrackBorder);
        return;
    }
    default:
        CallVisualManager(0, pDC, rect, bHorz, bHighlighted, bPressed, bFirst, bDisabled);
    }
}

// Derives the missing colours from the track colour. The order matters: the hot and gradient
// shades build on clrFace, so that is settled first. Once filled in, clrFace counts as set, so a
// later call after a change of clrTrack keeps it unless it is reset to kNone.
void CVizoScrollBar::PrepareCustomColors()
{
    VIZO_SCROLLBAR_COLORS& c = m_colors;
    if (c.clrFace == kNone)
        c.clrFace = CVizoDrawManager::IsDarkColor(c.clrTrack) ? CVizoDrawManager::ColorMakeLighter(c.clrTrack, 0.3, 0)
                                                              : CVizoDrawManager::ColorMakeDarker(c.clrTrack, 0.2, 0);
    if (c.bHotHighlight) {
        c.clrFaceHot = CVizoDrawManager::IsDarkColor(c.clrFace) ? CVizoDrawManager::ColorMakeLighter(c.clrFace, 0.1, 0)
                                                                : CVizoDrawManager::ColorMakeDarker(c.clrFace, 0.1, 0);
        if (c.bGradient)
            c.clrFaceHotGradient = CVizoDrawManager::ColorMakeLighter(c.clrFaceHot, 0.5, 0);
    }
    if (c.bGradient) {
        c.clrFaceGradient = CVizoDrawManager::ColorMakeLighter(c.clrFace, 0.5, 0);
        c.clrFacePressedGradient =
            CVizoDrawManager::ColorMakeLighter(c.clrFacePressed != kNone ? c.clrFacePressed : c.clrFace, 0.5, 0);
    }
}

// Replays a pan, given in screen coordinates, as hover, press, drag and release. Starting on the
// thumb drags it by the length of the pan; starting on an arrow or beside the thumb gives one line
// or page step. Returns FALSE only without a window or when the pan starts outside the bar.
BOOL CVizoScrollBar::ProcessPanGesture(CPoint ptStart, CPoint ptEnd)
{
    if (!GetSafeHwnd())
        return FALSE;
    ScreenToClient(&ptStart);
    ScreenToClient(&ptEnd);
    CRect client;
    GetClientRect(&client);
    if (!client.PtInRect(ptStart))
        return FALSE;
    const BOOL bSavedHorz = m_bHorizontal;
    m_bHorizontal = (GetStyle() & SBS_VERT) == 0;
    // A pan with no movement along the bar is consumed without a press, so it can't trigger a
    // step.
    if (m_bHorizontal ? ptStart.x == ptEnd.x : ptStart.y == ptEnd.y) {
        m_bHorizontal = bSavedHorz;
        return TRUE;
    }
    const CRect savedRect = m_rectBar;
    if (m_rectBar.IsRectEmpty())
        m_rectBar = client;
    OnMouseMove(this, FALSE, ptStart.x, ptStart.y);
    OnLButtonDown(this, ptStart.x, ptStart.y);
    OnMouseMove(this, TRUE, ptEnd.x, ptEnd.y);
    OnLButtonUp(this, ptEnd.x, ptEnd.y);
    m_rectBar = savedRect;
    m_bHorizontal = bSavedHorz;
    return TRUE;
}

BOOL CVizoScrollBar::PreTranslateMessage(MSG* pMsg)
{
    // Moves during a press are handled before dispatch and swallowed, so WindowProc doesn't
    // process them a second time.
    if (pMsg && pMsg->message == WM_MOUSEMOVE && pMsg->hwnd == m_hWnd && m_nPressedPart != PartNone &&
        IsOwnerDrawn()) {
        // With the mouse captured, coordinates can be negative; the cast to short turns 0xFFF6
        // into -10 rather than 65526.
        OnMouseMove(this, (pMsg->wParam & MK_LBUTTON) != 0, static_cast<short>(LOWORD(pMsg->lParam)),
                    static_cast<short>(HIWORD(pMsg->lParam)));
        return TRUE;
    }
    return CScrollBar::PreTranslateMessage(pMsg);
}

void CVizoScrollBar::PostNcDestroy()
{
    CScrollBar::PostNcDestroy();
    // With m_bAutoDelete set, the object must come from new, and nothing may touch it after this
    // line.
    if (m_bAutoDelete)
        delete this;
}

// The platform keeps the values; it never paints, and the bar repaints only
// when something it shows changed.
LRESULT CVizoScrollBar::FilterScrollMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    bool bRedraw = false;
    // During a drag the thumb is drawn from its saved rectangle, so value changes cause no redraw
    // here. The current values must be read before the message is passed on, or there would be
    // nothing to compare with.
    if (m_nPressedPart != PartThumb) {
        SCROLLINFO cur{};
        cur.cbSize = sizeof(cur);
        cur.fMask = SIF_ALL;
        DefWindowProc(SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(&cur));
        switch (message) {
        case SBM_SETPOS:
            bRedraw = lParam != 0 && static_cast<int>(static_cast<INT_PTR>(wParam)) != cur.nPos;
            break;
        case SBM_SETRANGEREDRAW:
            bRedraw = static_cast<int>(static_cast<INT_PTR>(wParam)) != cur.nMin || static_cast<int>(lParam) != cur.nMax;
            break;
        case SBM_SETSCROLLINFO:
            if (wParam && lParam) {
                const auto* si = reinterpret_cast<const SCROLLINFO*>(lParam);
                bRedraw = ((si->fMask & SIF_PAGE) && si->nPage != cur.nPage) ||
                          ((si->fMask & SIF_POS) && si->nPos != cur.nPos) ||
                          ((si->fMask & SIF_RANGE) && (si->nMin != cur.nMin || si->nMax != cur.nMax)) ||
                          ((si->fMask & SIF_TRACKPOS) && si->nTrackPos != cur.nTrackPos) ||
                          (si->fMask & SIF_DISABLENOSCROLL);
            }
            break;
        default:
            break;
        }
    }
    LRESULT r;
    switch (message) {
    // Each message is forwarded in its non-drawing form: the redraw flag is zeroed, or
    // SBM_SETRANGE takes the place of SBM_SETRANGEREDRAW. Otherwise the platform would paint its
    // own bar over this one.
    case SBM_SETRANGEREDRAW:
        r = DefWindowProc(SBM_SETRANGE, wParam, lParam);
        break;
    case SBM_SETSCROLLINFO:
        r = DefWindowProc(SBM_SETSCROLLINFO, 0, lParam);
        break;
    case SBM_SETPOS:
        r = DefWindowProc(SBM_SETPOS, wParam, 0);
        break;
    default:
        r = DefWindowProc(message, wParam, lParam);
        break;
    }
    if (bRedraw && GetSafeHwnd())
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return r;
}

LRESULT CVizoScrollBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The message number is known only at run time, so it can't be a case label. The test against
    // 0 keeps a failed registration from matching WM_NULL.
    if (message == VIZOMSG_DOVO_ONSETCONTROLAERO && message != 0) {
        m_bOnGlass = static_cast<BOOL>(wParam);
        return 0;
    }
    // WM_NCDESTROY goes to the base class in every style, because MFC detaches the handle and
    // calls PostNcDestroy from there.
    if (message == WM_NCDESTROY || !IsOwnerDrawn())
        return CScrollBar::WindowProc(message, wParam, lParam);
    if (!GetSafeHwnd())
        return 0;
    const int x = static_cast<short>(LOWORD(lParam)), y = static_cast<short>(HIWORD(lParam));
    switch (message) {
    case WM_PAINT:
        VIZOPaintBuffered(this, [this](CDC* pDC) { DoPaint(pDC); });
        return 0;
    case WM_PRINTCLIENT:
        if (lParam & PRF_CLIENT) {
            CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
            DoPaint(pDC);
        }
        return 0;
    case WM_ERASEBKGND:
        // Reports the background as erased, since the buffered paint covers it; erasing first
        // would flicker.
        return TRUE;
    case WM_LBUTTONDOWN:
        OnLButtonDown(this, x, y);
        return 0;
    case WM_LBUTTONDBLCLK:
        OnLButtonDblClk(this, x, y);
        return 0;
    case WM_LBUTTONUP:
        OnLButtonUp(this, x, y);
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(this, (wParam & MK_LBUTTON) != 0, x, y);
        return 0;
    case WM_MOUSELEAVE:
        OnMouseLeave(this);
        return 0;
    case WM_RBUTTONUP:
        return 0; // no system scroll-bar menu
    case WM_TIMER:
        if (OnTimer(this, wParam))
            return 0;
        return CScrollBar::WindowProc(message, wParam, lParam);
    case WM_CANCELMODE: {
        const LRESULT r = CScrollBar::WindowProc(message, wParam, lParam);
        // The base call may have destroyed the window. The message carries no pointer position, so
        // the cursor is queried.
        if (GetSafeHwnd()) {
            CPoint pt;
            ::GetCursorPos(&pt);
            ScreenToClient(&pt);
            OnCancelMode(this, pt.x, pt.y);
        }
        return r;
    }
    case WM_CAPTURECHANGED:
        // Losing the capture to another window ends a press like a cancel.
        if (m_nPressedPart != PartNone && reinterpret_cast<HWND>(lParam) != m_hWnd) {
            CPoint pt;
            ::GetCursorPos(&pt);
            ScreenToClient(&pt);
            // Another window has just taken the capture; forgetting the earlier owner stops
            // OnCancelMode from taking it away again.
            m_hWndPrevCapture = nullptr;
            OnCancelMode(this, pt.x, pt.y);
        }
        return 0;
    case SBM_SETPOS:
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW:
    case SBM_SETSCROLLINFO:
        return FilterScrollMessage(message, wParam, lParam);
    case SBM_ENABLE_ARROWS: {
        const LRESULT r = DefWindowProc(message, wParam, lParam);
        // Stored only if the platform accepted the flags. GetThumbRect and DrawScrollBar read them
        // to hide the thumb and grey the arrows.
        if (r && static_cast<UINT>(wParam) != m_nDisabledArrows) {
            m_nDisabledArrows = static_cast<UINT>(wParam);
            RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        }
        return r;
    }
    case SBM_GETSCROLLINFO: {
        const LRESULT r = DefWindowProc(message, wParam, lParam);
        auto* si = reinterpret_cast<SCROLLINFO*>(lParam);
        // The platform never sees the drag, so its own track position would be stale; the full
        // 32-bit value is supplied here.
        if (r && si && m_nPressedPart == PartThumb && (si->fMask & SIF_TRACKPOS))
            si->nTrackPos = m_nTrackPos;
        return r;
    }
    default:
        return CScrollBar::WindowProc(message, wParam, lParam);
    }
}

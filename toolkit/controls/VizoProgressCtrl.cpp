/*
 * Draws and animates a progress bar on top of the common control, which keeps the range and
 * position. WindowProc sees each message first: a new position starts the edge and shine timers, a
 * marquee request starts either a timer or five animated dots, and each tick changes a few members
 * and redraws. OnDraw then builds the picture from that state alone. Painting is taken over only
 * when PaintsItself says so; otherwise the common control draws. The dots hold a pointer back to
 * the control, so they are stopped before it goes.
 */
#include "VizoProgressCtrl.h"

#include "DC.h"
#include "Rgn.h"
#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoMemDC.h"
#include "VizoRegisteredMessages.h"
#include "VizoVisualManager.h"
#include "WinControls.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

// ---- the moving dots ----

void CVizoProgressMarqueeObject::Start(CVizoProgressCtrl* pOwner, int nIndex, int nFrom, int nTo, int nEnd)
{
    // First half of a dot's run: it slows down all the way to its resting place. The start delay
    // grows with the index, so dot 0 sets off at once and the others follow one by one. The far
    // edge is kept for the second half.
    m_pOwner = pOwner;
    m_nIndex = nIndex;
    m_nEnd = nEnd;
    m_bFirstPhase = TRUE;
    VIZO_ANIMATION_TRANSITION_PARAMS params;
    params.dblAccelerationRatio = 0.0;
    params.dblDecelerationRatio = 1.0;
    StartAnimation(nFrom, nTo, kPhaseSec, TransitionAccelerateDecelerate, &params, kStaggerSec * nIndex);
}

void CVizoProgressMarqueeObject::OnAnimationValueChanged(double, double dblNewValue)
{
    m_nPos = static_cast<int>(dblNewValue);
    if (m_pOwner && m_pOwner->GetSafeHwnd())
        m_pOwner->RedrawWindow();
}

// Runs at the end of both halves, told apart by m_bFirstPhase. The second half speeds up all the
// way to the far edge after a rest. The restart is posted, so the dots are set up again from the
// message loop and not from inside this callback.
void CVizoProgressMarqueeObject::OnAnimationFinished()
{
    if (m_bFirstPhase) {
        // Rest, then leave towards the far edge.
        m_bFirstPhase = FALSE;
        VIZO_ANIMATION_TRANSITION_PARAMS params;
        params.dblAccelerationRatio = 1.0;
        params.dblDecelerationRatio = 0.0;
        StartAnimation(m_nPos, m_nEnd, kPhaseSec, TransitionAccelerateDecelerate, &params, kRestSec);
        return;
    }
    // The last dot has left: start the cycle over.
    if (m_nIndex == 4 && m_pOwner && m_pOwner->GetSafeHwnd())
        m_pOwner->PostMessage(PBM_SETMARQUEE, 1, 0);
}

void CVizoProgressMarqueeObject::OnAnimationTick()
{
    if (m_pOwner)
        m_pOwner->OnMarqueeHook();
}

// ---- the control ----

IMPLEMENT_DYNAMIC(CVizoProgressCtrl, CProgressCtrl)

CVizoProgressCtrl::CVizoProgressCtrl() : m_bVisualManagerStyle(VIZOGetGlobalData().m_bDefaultVisualManagerStyle)
{
}

CVizoProgressCtrl::~CVizoProgressCtrl()
{
    for (CVizoProgressMarqueeObject& dot : m_arDots)
        dot.StopAnimation(FALSE);
    if (m_hShine)
        ::DeleteObject(m_hShine);
}

// The band is as long as the client area, and its leading edge travels twice that length as the
// position goes from 0 to 100. With a width of 200, position 25 gives -100 to 100, position 50
// covers the bar exactly, and position 100 gives 200 to 400, just out of view. The products are
// taken in 64 bits so that they cannot overflow.
CRect CVizoProgressCtrl::GetMarqueeBandRect(const CRect& rectClient, int nMarqueePos, BOOL bVertical)
{
    CRect r = rectClient;
    if (bVertical) {
        // The mirror image of the horizontal band, measured from the bottom.
        const long long h = rectClient.Height();
        const int far = static_cast<int>(2 * h * nMarqueePos / 100);
        r.bottom = rectClient.bottom - far + static_cast<int>(h);
        r.top = rectClient.bottom - far;
    } else {
        const long long w = rectClient.Width();
        const int far = static_cast<int>(2 * w * nMarqueePos / 100);
        r.left = rectClient.left + far - static_cast<int>(w);
        r.right = rectClient.left + far;
    }
    return r;
}

BYTE CVizoProgressCtrl::GetShineAlpha(int k, int nLength)
{
    if (nLength <= 0)
        return 0;
    // One full sine wave, shifted to start at its lowest point, so the strip fades in and out with
    // no hard ends. For a length of 100, k = 0 gives 0, k = 25 gives 38, and the middle reaches
    // 0.3 of full opacity, 76.
    const double a = 0.3 * 0.5 * (std::sin(2.0 * std::numbers::pi * k / nLength - std::numbers::pi / 2.0) + 1.0);
    return static_cast<BYTE>(std::clamp(a, 0.0, 1.0) * 255.0);
}

BOOL CVizoProgressCtrl::PaintsItself() const
{
    // Without the visual manager style, only a marquee in the dots or band style is drawn here.
    return m_bVisualManagerStyle ||
           ((GetStyle() & PBS_MARQUEE) && (m_nMarqueeStyle == MarqueeDots || m_nMarqueeStyle == MarqueeBand));
}

void CVizoProgressCtrl::OnSetPos(int nPos)
{
    // WindowProc calls this before the base class handles PBM_SETPOS, so GetPos still returns the
    // old position.
    const int nOld = GetPos();
    KillTimer(TimerEdge);
    m_nEdgeStep = 0;
    // Leaves before the shine is touched, so setting the same position again does not break off a
    // running sweep.
    if ((GetStyle() & PBS_MARQUEE) || nPos == nOld || !IsWindowVisible())
        return;
    KillTimer(TimerShine);
    m_nShineStep = 0; // a new position ends the old sweep

    int nLow = 0, nHigh = 100;
    GetRange(nLow, nHigh);
    CRect rectClient;
    GetClientRect(rectClient);
    const BOOL bVertical = (GetStyle() & PBS_VERTICAL) != 0;
    const CRect rectOld = CVizoGlobalUtils::CalcProgressFillRect(rectClient, nLow, nHigh, nOld, bVertical, FALSE);
    const CRect rectNew = CVizoGlobalUtils::CalcProgressFillRect(rectClient, nLow, nHigh, nPos, bVertical, FALSE);

    // A higher position grows there in ten ticks; a lower one jumps.
    if (m_bAnimate && nPos >= nLow && nPos <= nHigh && rectOld != rectNew && nPos > nOld) {
        // The moving edge is the top of a vertical bar and the right side of a horizontal one, so
        // a growing vertical bar has a negative step.
        m_nAnimatedEdge = bVertical ? rectOld.top : rectOld.right;
        m_nTargetEdge = bVertical ? rectNew.top : rectNew.right;
        // Whole pixels only: from 50 to 120 the step is 7, while a distance under 10 pixels gives
        // 0 and the bar goes there at once.
        m_nEdgeStep = (m_nTargetEdge - m_nAnimatedEdge) / 10;
        if (m_nEdgeStep != 0)
            SetTimer(TimerEdge, kEdgeTickMs, nullptr);
    }
    // The shine sweeps a fill that neither is empty nor full.
    if (m_bShine && nPos > nLow && nPos < nHigh) {
        // The sweep starts at the empty end of the bar and runs to the new edge of the fill, not
        // to the one being animated.
        m_nShinePos = m_nShineStart = bVertical ? rectClient.bottom : rectClient.left;
        m_nShineEnd = bVertical ? rectNew.top : rectNew.right;
        m_nShineStep = (m_nShineEnd - m_nShineStart) / 10;
        if (m_nShineStep != 0) {
            m_nShineCounter = 2;
            SetTimer(TimerShine, kShineTickMs, nullptr);
        }
    }
}

// Called for PBM_SETMARQUEE, which also arrives from the last dot at the end of a cycle. Switching
// on again while running therefore has to restart everything.
void CVizoProgressCtrl::OnSetMarquee(BOOL bOn, UINT nInterval)
{
    m_bMarqueeRunning = bOn;
    if (m_nMarqueeStyle != MarqueeDots) {
        // A zero interval means 30 ms.
        if (bOn)
            SetTimer(TimerMarquee, nInterval ? nInterval : 30, nullptr);
        else
            KillTimer(TimerMarquee);
    } else {
        const int s = CVizoGlobalUtils::ScaleByDPI(5);
        CRect rect;
        GetClientRect(rect);
        const BOOL bVertical = (GetStyle() & PBS_VERTICAL) != 0;
        const int nStart = (bVertical ? rect.top : rect.left) - s / 2;
        const int nCentre = bVertical ? rect.CenterPoint().y : rect.CenterPoint().x;
        const int nEnd = bVertical ? rect.bottom : rect.right;
        for (int i = 0; i < 5; ++i) {
            CVizoProgressMarqueeObject& dot = m_arDots[i];
            if (bOn) {
                // The resting places lie two dot sizes apart around the centre. With a dot size of
                // 5 the offsets are 20, 10, 0, -10 and -20: the first dot goes farthest, so those
                // behind it do not have to pass it.
                dot.Start(this, i, nStart, nCentre + (4 - 2 * i) * s, nEnd);
            } else {
                dot.StopAnimation(FALSE);
                // OnDraw skips positions of zero or less, so -1 hides the dot.
                dot.m_nPos = -1;
            }
        }
    }
    // With the timer or dots stopped, nothing else would redraw the bar and clear the last
    // picture.
    if (!bOn)
        RedrawWindow();
}

void CVizoProgressCtrl::OnTimerTick(UINT_PTR nId)
{
    switch (nId) {
    case TimerMarquee:
        // Counts from 0 to 100 and starts again at 0.
        m_nMarqueePos = m_nMarqueePos >= 100 ? 0 : m_nMarqueePos + 1;
        break;
    case TimerEdge:
        if (m_nEdgeStep != 0 && m_bAnimate) {
            m_nAnimatedEdge += m_nEdgeStep;
            // The direction of the comparison follows the sign of the step. The last step may
            // overshoot, but clearing m_nEdgeStep makes OnDraw go back to the exact fill
            // rectangle.
            const BOOL bDone = m_nEdgeStep > 0 ? m_nAnimatedEdge >= m_nTargetEdge : m_nAnimatedEdge <= m_nTargetEdge;
            if (bDone) {
                m_nEdgeStep = 0;
                KillTimer(TimerEdge);
            }
        } else {
            KillTimer(TimerEdge);
        }
        break;
    case TimerShine:
        if (m_nShineStep != 0 && m_bShine) {
            m_nShinePos += m_nShineStep;
            const BOOL bEnd = m_nShineStep > 0 ? m_nShinePos >= m_nShineEnd : m_nShinePos <= m_nShineEnd;
            // The timer keeps running at the end of a sweep; the position goes back to the start
            // and the counter tells the sweeps apart.
            if (bEnd) {
                ++m_nShineCounter;
                m_nShinePos = m_nShineStart;
            }
        } else {
            KillTimer(TimerShine);
        }
        break;
    default:
        // Timers not handled here cause no redraw.
        return;
    }
    RedrawWindow();
}

void CVizoProgressCtrl::DrawBand(CDC* pDC, const CRect& rectClient, BOOL bVertical)
{
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    // A colour set on the control wins, then the visual manager's, then green. The band colour is
    // worked out from the bar's: a darker one if the bar is very light, otherwise a very light
    // one, so the two stay distinct.
    COLORREF clrBar = m_clrBar;
    if (clrBar == static_cast<COLORREF>(-1))
        clrBar = m_bVisualManagerStyle && pVM ? pVM->GetProgressBarColor(this) : RGB(0, 128, 0);
    COLORREF clrBand = m_clrBand;
    if (clrBand == static_cast<COLORREF>(-1))
        clrBand = CVizoDrawManager::IsVeryLightColor(clrBar) ? CVizoDrawManager::ColorMakeDarker(clrBar, 0.5)
                                                              : CVizoDrawManager::ColorSetLightness(clrBar, 0.97);
    CVizoDrawManager dm(*pDC);
    dm.DrawRect(rectClient, clrBar, static_cast<COLORREF>(-1));
    const CRect rectBand = GetMarqueeBandRect(rectClient, m_nMarqueePos, bVertical);
    // For most positions the band reaches beyond the client area, so drawing is clipped to it and
    // the clip is removed afterwards.
    CRgn rgn;
    rgn.CreateRectRgnIndirect(rectClient);
    pDC->SelectClipRgn(&rgn);
    if (bVertical)
        dm.Fill4ColorsGradient(rectBand, clrBand, clrBar, clrBar, clrBand, TRUE, 50);
    else
        dm.Fill4ColorsGradient(rectBand, clrBar, clrBand, clrBand, clrBar, FALSE, 50);
    pDC->SelectClipRgn(nullptr);
}

void CVizoProgressCtrl::DrawShine(CDC* pDC, const CRect& rectFill, BOOL bVertical)
{
    const int L = CVizoGlobalUtils::ScaleByDPI(100);
    if (L <= 0 || rectFill.IsRectEmpty())
        return;
    // The strip is kept between paints and made again only when the direction or the scaled length
    // changes.
    if (m_hShine && (m_bShineVertical != bVertical || m_nShineLength != L)) {
        ::DeleteObject(m_hShine);
        m_hShine = nullptr;
    }
    if (!m_hShine) {
        void* pBits = nullptr;
        // One pixel thick is enough, because the blend below stretches it across the bar.
        m_hShine = CVizoDrawManager::CreateBitmap32(bVertical ? CSize(1, L) : CSize(L, 1), &pBits);
        if (!m_hShine || !pBits)
            return;
        auto* px = static_cast<DWORD*>(pBits);
        for (int k = 0; k < L; ++k) {
            // Premultiplied white: every channel equals the opacity.
            const DWORD a = GetShineAlpha(k, L);
            px[k] = (a << 24) | (a << 16) | (a << 8) | a;
        }
        m_nShineLength = L;
        m_bShineVertical = bVertical;
    }
    const int nFillLength = bVertical ? rectFill.Height() : rectFill.Width();
    // A fill shorter than the strip squeezes the whole strip into its length, keeping both faded
    // ends: a 40-pixel fill gets a 40-pixel shine. It is centred on m_nShinePos.
    const int nLen = std::min(L, nFillLength);
    CRect rectDst = rectFill;
    if (bVertical) {
        rectDst.top = m_nShinePos - nLen / 2;
        rectDst.bottom = rectDst.top + nLen;
    } else {
        rectDst.left = m_nShinePos - nLen / 2;
        rectDst.right = rectDst.left + nLen;
    }
    CDC dcMem;
    if (!dcMem.CreateCompatibleDC(pDC))
        return;
    // The old bitmap is selected back at the end, since a bitmap still held by a DC cannot be
    // deleted.
    HGDIOBJ hOld = ::SelectObject(dcMem.GetSafeHdc(), m_hShine);
    const int nSaved = pDC->SaveDC();
    // Near either end half of the strip lies outside the fill; the clip keeps it off the empty
    // part. RestoreDC brings the caller's clip back.
    pDC->IntersectClipRect(rectFill.left, rectFill.top, rectFill.right, rectFill.bottom);
    BLENDFUNCTION bf{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ::AlphaBlend(pDC->GetSafeHdc(), rectDst.left, rectDst.top, rectDst.Width(), rectDst.Height(), dcMem.GetSafeHdc(), 0, 0,
                 bVertical ? 1 : L, bVertical ? L : 1, bf);
    pDC->RestoreDC(nSaved);
    ::SelectObject(dcMem.GetSafeHdc(), hOld);
}

void CVizoProgressCtrl::OnDraw(CDC* pDC)
{
    if (!pDC)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    CRect rectClient;
    GetClientRect(rectClient);

    // 1. the parent's background
    if (!pVM || !pVM->OnFillParentBarBackground(this, pDC, nullptr, FALSE))
        gd.DrawParentBackground(this, pDC);

    // 2. range and position
    const DWORD dwStyle = GetStyle();
    const BOOL bMarquee = (dwStyle & PBS_MARQUEE) != 0;
    const BOOL bVertical = (dwStyle & PBS_VERTICAL) != 0;
    // A marquee has no real position, so its running counter over 0 to 100 stands in for one.
    int nLow = 0, nHigh = 100, nPos = m_nMarqueePos;
    if (!bMarquee) {
        GetRange(nLow, nHigh);
        nPos = GetPos();
    }
    CVizoDrawOnGlass onGlass(m_bOnGlass);

    // 3. moving dots
    if (bMarquee && m_nMarqueeStyle == MarqueeDots) {
        const int s = CVizoGlobalUtils::ScaleByDPI(5);
        for (CVizoProgressMarqueeObject& dot : m_arDots) {
            // Covers dots that are stopped as well as those whose delayed start has not yet
            // brought them past the edge.
            if (dot.m_nPos <= 0)
                continue;
            CRect r;
            if (bVertical) {
                const int x = rectClient.CenterPoint().x - s / 2;
                r = CRect(x, rectClient.bottom - dot.m_nPos, x + s, rectClient.bottom - dot.m_nPos + s);
            } else {
                const int y = rectClient.CenterPoint().y - s / 2;
                r = CRect(dot.m_nPos, y, dot.m_nPos + s, y + s);
            }
            r.DeflateRect(1, 1);
            if (pVM)
                pVM->OnFillProgressBar(pDC, this, r);
        }
        return;
    }

    // 4. the gradient band
    const BOOL bHighContrast = gd.IsHighContrastMode();
    // In high contrast the band style falls through to the plain bar below, filled according to
    // the marquee counter.
    if (bMarquee && m_nMarqueeStyle == MarqueeBand && !bHighContrast) {
        // A stopped marquee shows just the parent's background.
        if (m_bMarqueeRunning)
            DrawBand(pDC, rectClient, bVertical);
        return;
    }

    // 5. the bar, its leading edge where the animation has it
    CRect rectFill = CVizoGlobalUtils::CalcProgressFillRect(rectClient, nLow, nHigh, nPos, bVertical, bMarquee);
    // While the step is not zero, the fill ends at the animated edge instead of the one the
    // position gives.
    if (m_nEdgeStep != 0) {
        if (bVertical)
            rectFill.top = m_nAnimatedEdge;
        else
            rectFill.right = m_nAnimatedEdge;
    }
    if (pVM)
        pVM->OnDrawProgressBarFrame(pDC, this, rectClient, rectFill);

    // 6. the shine, on one sweep in three
    if (IsShineVisible())
        DrawShine(pDC, rectFill, bVertical);
}

LRESULT CVizoProgressCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Registered messages get their numbers at run time, so they cannot be case labels in the
    // switch below.
    if (message == VIZOMSG_DOVO_ONSETCONTROLAERO) {
        m_bOnGlass = static_cast<BOOL>(wParam);
        return 0;
    }
    if (message == VIZOMSG_DOVO_ONSETCONTROLVMMODE) {
        m_bVisualManagerStyle = static_cast<BOOL>(wParam);
        return 0;
    }
    switch (message) {
    case WM_NCCALCSIZE:
    case WM_NCPAINT:
        // Returning 0 from WM_NCCALCSIZE makes the whole window client area, so there is no border
        // to paint.
        return 0; // no non-client area
    case WM_ERASEBKGND:
        if (PaintsItself())
            return TRUE;
        break;
    case WM_PAINT:
        if (PaintsItself()) {
            VIZOPaintBuffered(this, [this](CDC* pDC) { OnDraw(pDC); });
            return 0;
        }
        break;
    case WM_PRINTCLIENT:
        if (PaintsItself()) {
            if (lParam & PRF_CLIENT) {
                CDC dc;
                // The DC belongs to the sender, so it is detached before the wrapper could delete
                // it. The inner block makes sure the memory DC is finished with it first.
                dc.Attach(reinterpret_cast<HDC>(wParam));
                {
                    CRect rect;
                    GetClientRect(rect);
                    CVizoMemDC memDC(dc, rect);
                    OnDraw(&memDC.GetDC());
                }
                dc.Detach();
            }
            return 0;
        }
        break;
    case PBM_SETPOS:
        // Goes on to the base class afterwards, which stores the new position.
        OnSetPos(static_cast<int>(static_cast<INT_PTR>(wParam)));
        break;
    case PBM_SETMARQUEE:
        OnSetMarquee(static_cast<BOOL>(wParam), static_cast<UINT>(lParam));
        break;
    case WM_TIMER: {
        // The base class gets its own timers too; its result is kept and returned after our tick.
        const LRESULT r = CProgressCtrl::WindowProc(message, wParam, lParam);
        OnTimerTick(wParam);
        return r;
    }
    case WM_DESTROY:
        // Stopped while the window still exists, so that no dot goes on animating for a destroyed
        // one.
        for (CVizoProgressMarqueeObject& dot : m_arDots) {
            dot.StopAnimation(FALSE);
            dot.m_nPos = -1;
        }
        break;
    default:
        break;
    }
    return CProgressCtrl::WindowProc(message, wParam, lParam);
}

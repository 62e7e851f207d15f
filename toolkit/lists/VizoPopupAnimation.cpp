/*
 * Works out how much of an alert shows at a timer tick, without touching a window. The caller
 * resolves the type with GetEffectiveType, calls Start to fix the anchored edges, the steps and
 * the first size, then calls DoStep until it answers Finish or Close. Closing shares the opening's
 * code: the size steps get a negative count and the fade a negative step.
 */
#include "VizoPopupAnimation.h"

#include <algorithm>
#include <cstdlib>

int CVizoPopupAnimation::GetEffectiveType(int nType, const System& sys)
{
    // Resolved first, so that the menus' choice still passes the remote session and palette tests
    // below.
    if (nType == SystemMenu)
        nType = !sys.bMenuAnimation ? None : sys.bMenuFade ? Fade : Slide;
    if (sys.bRemoteSession)
        return None;
    if (nType == Fade && sys.nBitsPerPixel <= 8)
        return None;
    if (nType != Unfold && nType != Slide && nType != Fade)
        return None;
    return nType;
}

void CVizoPopupAnimation::Start(BOOL bOpening, int nType, CSize sizeFinal, const CRect& rectWindow,
                                const CRect& rectWork, int nStepUnit, unsigned long long tNow)
{
    m_nType = nType;
    m_bFinished = FALSE;
    m_bClosing = !bOpening;
    m_sizeFinal = sizeFinal;

    const CPoint ptWorkCenter = rectWork.CenterPoint();
    m_bAnchoredLeft = rectWindow.left < ptWorkCenter.x;
    m_bAnchoredTop = rectWindow.top < ptWorkCenter.y;
    const int nToSide = m_bAnchoredLeft ? rectWindow.left - rectWork.left : rectWork.right - rectWindow.right;
    // A window nearer the work area's centre line than its side edge slides vertically. In a 1920
    // wide area, one at 1700 to 1900 is 840 from the centre but 20 from the edge, so it slides
    // sideways.
    m_bVerticalSlide = std::abs(rectWindow.CenterPoint().x - ptWorkCenter.x) < nToSide;

    m_nFadePercent = m_bClosing ? 100 : 0;
    m_nFadeStep = m_bClosing ? -5 : 5;

    const int W = std::max(1, static_cast<int>(sizeFinal.cx)), H = std::max(1, static_cast<int>(sizeFinal.cy));
    const int unit = std::max(1, nStepUnit);
    // The shorter side moves one unit and the longer in proportion, so both end together: 300 x
    // 100 with unit 10 steps by 30 and 10.
    if (W >= H) {
        m_nStepY = unit;
        m_nStepX = std::max(1, static_cast<int>(static_cast<long long>(unit) * W / H));
    } else {
        m_nStepX = unit;
        m_nStepY = std::max(1, static_cast<int>(static_cast<long long>(unit) * H / W));
    }

    m_size = sizeFinal;
    if (bOpening) {
        if (nType == Unfold)
            m_size = CSize(m_nStepX, m_nStepY);
        else if (nType == Slide)
            m_size = m_bVerticalSlide ? CSize(sizeFinal.cx, m_nStepY) : CSize(m_nStepX, sizeFinal.cy);
    }
    m_tLast = tNow;
}

CVizoPopupAnimation::Step CVizoPopupAnimation::DoStep(unsigned long long tNow, int nSpeed, BOOL bHovered)
{
    if (m_bFinished)
        return Finish;
    // Steps due since the previous tick, rounded; a clock that went back
    // (it cannot, being monotonic, but a tick may come twice) counts none.
    const unsigned long long tElapsed = tNow > m_tLast ? tNow - m_tLast : 0;
    // With a 30 ms period, 75 ms gives three steps and 70 ms gives two. The cap keeps the cast
    // within int after a very long pause.
    int n = static_cast<int>(std::min(static_cast<double>(tElapsed) / std::max(1, nSpeed) + 0.5, 100000.0));
    if (m_bClosing)
        n = -n;

    switch (m_nType) {
    case Unfold:
        m_size.cx += n * m_nStepX;
        m_size.cy += n * m_nStepY;
        break;
    case Slide:
        if (m_bVerticalSlide)
            m_size.cy += n * m_nStepY;
        else
            m_size.cx += n * m_nStepX;
        break;
    case Fade:
        // The fade moves five points a tick: opening ends past 100, closing at 50.
        m_nFadePercent += m_nFadeStep;
        if (m_nFadePercent > 100 + n * m_nFadeStep)
            m_nFadePercent = 101;
        break;
    default:
        break;
    }
    m_size.cx = std::clamp(static_cast<int>(m_size.cx), 0, static_cast<int>(m_sizeFinal.cx));
    m_size.cy = std::clamp(static_cast<int>(m_size.cy), 0, static_cast<int>(m_sizeFinal.cy));

    if (m_bClosing && !bHovered) {
        if (m_size.cx == 0 || m_size.cy == 0)
            return Close;
        if (m_nType == Fade && m_nFadePercent <= 50)
            return Close;
    }
    const bool bRunning = m_nType == Fade || m_size.cy < m_sizeFinal.cy || m_size.cx < m_sizeFinal.cx;
    const bool bDone = (m_nType == Unfold && m_size.cx >= m_sizeFinal.cx) || (m_nType == Fade && m_nFadePercent > 100);
    if (bRunning && !bDone && !bHovered) {
        m_tLast = tNow;
        return Continue;
    }
    // Hovering over a closing alert ends here too: it is shown whole again.
    SetFinished();
    return Finish;
}

// The desktop alert's opening and closing animation without a window:
// unfold, slide or fade, stepped by elapsed clock time so that a late
// timer does not slow it down. Each alert keeps its own clock value: two
// alerts animating at once never see each other's steps.
#pragma once

#include "Rect.h"

class CVizoPopupAnimation {
public:
    enum Type { None = 0, Unfold = 1, Slide = 2, Fade = 3, SystemMenu = 999 };
    // What the system says about animations (kept by the global data).
    struct System {
        BOOL bMenuAnimation = FALSE;
        BOOL bMenuFade = FALSE;
        BOOL bRemoteSession = FALSE;
        int nBitsPerPixel = 32;
    };
    enum Step { Continue, Finish, Close };

    // The type that runs: 999 follows the menus; nothing in a remote
    // session; no fade on a palette screen.
    static int GetEffectiveType(int nType, const System& sys);

    // Starts opening or closing a window of the final size at rectWindow
    // (screen) in the work area; nStepUnit is S(10); tNow in milliseconds.
    void Start(BOOL bOpening, int nType, CSize sizeFinal, const CRect& rectWindow, const CRect& rectWork,
               int nStepUnit, unsigned long long tNow);
    // One timer tick: nSpeed is the timer period in milliseconds.
    Step DoStep(unsigned long long tNow, int nSpeed, BOOL bHovered);

    int GetType() const { return m_nType; }
    BOOL IsFinished() const { return m_bFinished; }
    BOOL IsClosing() const { return m_bClosing; }
    CSize GetSize() const { return m_size; }
    CSize GetFinalSize() const { return m_sizeFinal; }
    int GetFadePercent() const { return m_nFadePercent; }
    BOOL IsAnchoredLeft() const { return m_bAnchoredLeft; }
    BOOL IsAnchoredTop() const { return m_bAnchoredTop; }
    BOOL IsVerticalSlide() const { return m_bVerticalSlide; }
    CSize GetGrowthStep() const { return CSize(m_nStepX, m_nStepY); }
    // Finished: whole, and open again (a hovered closing alert stays).
    void SetFinished()
    {
        m_bFinished = TRUE;
        m_bClosing = FALSE;
        m_size = m_sizeFinal;
    }

private:
    int m_nType = None;
    BOOL m_bFinished = TRUE;
    BOOL m_bClosing = FALSE;
    CSize m_size;
    CSize m_sizeFinal;
    BOOL m_bAnchoredLeft = FALSE;
    BOOL m_bAnchoredTop = FALSE;
    BOOL m_bVerticalSlide = FALSE;
    int m_nFadePercent = 0;
    int m_nFadeStep = 0;
    int m_nStepX = 1;
    int m_nStepY = 1;
    // The clock value of the previous step, in milliseconds (monotonic).
    unsigned long long m_tLast = 0;
};

// The page-switch animation base: an owner starts a transition between two
// windows and hears OnPageTransitionFinished when it ends. Only the effect
// "none" is built: a start with it answers FALSE and the owner switches at
// once.
#pragma once

#include "Afx.h"
#include "Rect.h"

class CDC;

class CVizoPageTransitionManager {
public:
    enum Effect { TransitionNone = 0 };

    CVizoPageTransitionManager() = default;
    virtual ~CVizoPageTransitionManager();

    // TRUE when the animation started; FALSE when the effect is none, the
    // duration is not positive or fewer than two windows are given.
    BOOL StartPageTransition(HWND hwndHost, HWND hwndFirst, HWND hwndSecond, BOOL bIsBackward = FALSE,
                             CSize sizeOffset = CSize(0, 0), CSize sizeOverride = CSize(0, 0));
    // Ends a running transition at once (without the completion hook).
    void StopPageTransition();
    BOOL IsRunning() const { return !m_rectAnimation.IsRectEmpty(); }
    // Draws the current frame of the animation.
    void DrawPageTransition(CDC* pDC);
    void SetPageTransitionEffect(int nEffect, int nDuration = 300);
    int GetPageTransitionEffect() const { return m_nEffect; }
    int GetPageTransitionDuration() const { return m_nDuration; }

    // Called when the animation ends; empty here.
    virtual void OnPageTransitionFinished() {}

    int m_nEffect = TransitionNone;
    int m_nDuration = 300;
    CRect m_rectAnimation;
    COLORREF m_clrFillFrame = static_cast<COLORREF>(-1);
};

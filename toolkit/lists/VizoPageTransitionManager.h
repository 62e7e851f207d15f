// The page-switch animation base: an owner starts a transition between two
// windows, paints its frames from its own painting while the area is not
// empty, and hears OnPageTransitionFinished when it ends. The pages are
// captured once into bitmaps; each frame only composes them. The position
// and the end follow a monotonic clock, so late or early timer ticks never
// stretch or cut the animation.
#pragma once

#include "VizoAnimationManager.h"

#include "Afx.h"
#include "Rect.h"

#include <vector>

class CDC;

class CVizoPageTransitionManager : public CVizoAnimationManager {
public:
    enum Effect {
        TransitionNone = 0,
        TransitionSlideStrip = 1,   // every page between, horizontally
        TransitionSlide = 2,        // horizontal slide
        TransitionZoom = 3,         // the target grows from the centre
        TransitionFade = 4,         // cross-fade
        TransitionSlideStripVert = 5,
        TransitionSlideVert = 6,
        TransitionSlideFadeIn = 7,  // the target slides a tenth of the width while fading in
    };

    CVizoPageTransitionManager() = default;
    ~CVizoPageTransitionManager() override;

    // From the first window to the second (the second to the first when
    // backward). TRUE when the animation started; FALSE when the system's
    // client-area animation is off, the effect is none, the duration is not
    // positive, a window is missing or nothing could be captured: the owner
    // then switches at once.
    BOOL StartPageTransition(HWND hwndHost, HWND hwndFirst, HWND hwndSecond, BOOL bIsBackward = FALSE,
                             CSize sizeOffset = CSize(0, 0), CSize sizeOverride = CSize(0, 0));
    // Ends a running transition at once; with bNotify the owner hears
    // OnPageTransitionFinished as at a natural end.
    void StopPageTransition(BOOL bNotify = FALSE);
    BOOL IsRunning() const { return !m_rectAnimation.IsRectEmpty(); }
    // Draws the current frame into the host's DC (at the area) or, origin
    // relative, into a DC of the area's size.
    void DrawPageTransition(CDC* pDC, BOOL bOriginRelative = FALSE);
    void SetPageTransitionEffect(int nEffect, int nDuration = 300);
    int GetPageTransitionEffect() const { return m_nEffect; }
    int GetPageTransitionDuration() const { return m_nDuration; }

    // Called when the animation ends; empty here.
    virtual void OnPageTransitionFinished() {}

    // The frame period: about sixty frames a second.
    static constexpr int kFramePeriodMs = 16;

    int m_nEffect = TransitionNone;
    int m_nDuration = 300;
    CRect m_rectAnimation;
    COLORREF m_clrFillFrame = static_cast<COLORREF>(-1);
    int m_nValue = 0;
    int m_nRange = 0;

protected:
    void OnAnimationValueChanged(double dblOldValue, double dblNewValue) override;
    void OnAnimationFinished() override;

    // The value the clock gives now, between the start and the end.
    int ValueNow() const;
    void Reset();
    void RepaintArea();

    std::vector<HBITMAP> m_arImages; // owned; [from, to] in slide order
    CSize m_sizeImage;
    int m_nFromImage = 0;
    int m_nToImage = 1;
    int m_nStartValue = 0;
    int m_nEndValue = 0;
    HWND m_hwndHost = nullptr;
    ULONGLONG m_ullStart = 0; // the monotonic clock at the start, in milliseconds
};

// The page-switch animation base: an owner starts a transition over a run of
// page windows (every page between for the strip slides, else the two ends),
// paints its frames from its own painting while the area is not empty, and
// hears OnPageTransitionFinished when it ends. The pages are captured once
// into bitmaps; each frame only composes them. The position and the end
// follow a monotonic clock, so late or early timer ticks never stretch or
// cut the animation.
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

    // The start, end and range of the animated value for an effect over n
    // images of cxImage x cyImage in an area of cxArea x cyArea: the pure
    // rule the transition follows, kept apart so it can be checked alone.
    struct Run {
        int nRange = 0;
        int nStart = 0;
        int nEnd = 0;
    };
    static Run CalcRun(int nEffect, int nImages, CSize sizeImage, CSize sizeArea, BOOL bBackward);
    // How far along (0..1) the value is at time fraction t for the kind:
    // kind 1 speeds up and slows down over the two ratios; the others
    // move evenly.
    static double Progress(double t, int nKind, double dblAcceleration, double dblDeceleration);

    CVizoPageTransitionManager();
    ~CVizoPageTransitionManager() override;

    // Over the page windows in index order (the current page first when
    // going forward, last when backward). TRUE when the animation started;
    // FALSE when the system's client-area animation is off, the effect is
    // none, the duration is not positive, a window is missing or nothing
    // could be captured: the owner then switches at once.
    BOOL StartPageTransition(HWND hwndHost, const std::vector<HWND>& arPages, BOOL bIsBackward = FALSE,
                             CSize sizeOffset = CSize(0, 0), CSize sizeOverride = CSize(0, 0));
    // From one window to another: [from, to], or [to, from] when backward.
    BOOL StartPageTransitionBetween(HWND hwndHost, HWND hwndFrom, HWND hwndTo, BOOL bIsBackward = FALSE,
                                    CSize sizeOffset = CSize(0, 0), CSize sizeOverride = CSize(0, 0));
    // Ends a running transition at once; with bNotify the owner hears
    // OnPageTransitionFinished as at a natural end.
    void StopPageTransition(BOOL bNotify = FALSE);
    BOOL IsRunning() const { return !m_rectAnimation.IsRectEmpty(); }
    // Draws the current frame into the host's DC (at the area) or, origin
    // relative, into a DC of the area's size.
    void DrawTransition(CDC* pDC, BOOL bOriginRelative = FALSE);
    void SetPageTransitionEffect(int nEffect, int nDuration = 300);
    int GetPageTransitionEffect() const { return m_nEffect; }
    int GetPageTransitionDuration() const { return m_nDuration; }
    int GetImageCount() const { return static_cast<int>(m_arImages.size()); }

    // Called when the animation ends; empty here.
    virtual void OnPageTransitionFinished() {}

    // The frame period: about sixty frames a second.
    static constexpr int kFramePeriodMs = 16;

    int m_nEffect = TransitionNone;
    int m_nDuration = 300;
    int m_nAnimationKind = 0;
    // Acceleration ratio, deceleration ratio and two parameters kept for
    // the system animation service, which reports absent here.
    double m_dblAnimationParams[4] = {0.3, 0.7, 0.0, 0.0};
    CRect m_rectAnimation;
    COLORREF m_clrFillFrame = static_cast<COLORREF>(-1);
    int m_nValue = 0;
    int m_nRange = 0;
    int m_nFromImage = 0;
    int m_nToImage = 0;
    // The next transition captures one page only and shows it coming in
    // over the background (a sheet's first page); permitted only with
    // m_bAllowSingleImage.
    BOOL m_bSingleImage = FALSE;
    BOOL m_bAllowSingleImage = FALSE;

protected:
    void OnAnimationValueChanged(double dblOldValue, double dblNewValue) override;
    void OnAnimationFinished() override;

    // The value the clock gives now, between the start and the end.
    int ValueNow() const;
    void Reset();
    void RepaintArea();

    struct Image {
        HBITMAP hbm = nullptr;
        void* pBits = nullptr;
    };
    std::vector<Image> m_arImages; // owned; in index order
    CSize m_sizeImage;
    int m_nStartValue = 0;
    int m_nEndValue = 0;
    HWND m_hwndHost = nullptr;
    ULONGLONG m_ullStart = 0; // the monotonic clock at the start, in milliseconds
};

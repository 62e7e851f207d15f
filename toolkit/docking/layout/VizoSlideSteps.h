// The steps of an auto-hidden pane's slide, without windows: how far one
// step goes, where the pane and its slider move in each style, and when a
// slide is over. The docking pane runs them one per timer tick.
#pragma once

#include "Rect.h"

// Alignment bits of the bar style.
#define VIZO_SLIDE_ALIGN_LEFT 0x1000u
#define VIZO_SLIDE_ALIGN_TOP 0x2000u
#define VIZO_SLIDE_ALIGN_RIGHT 0x4000u
#define VIZO_SLIDE_ALIGN_BOTTOM 0x8000u

// Slide styles: 1 the pane moves out from behind its auto-hide bar, 2 the
// pane grows out of it.
#define VIZO_SLIDE_STYLE_MOVE 1
#define VIZO_SLIDE_STYLE_GROW 2

// Steps of a whole slide.
#define VIZO_SLIDE_STEPS 12

// Extent along the slide axis: the width for left and right, else the height.
int VizoSlideExtent(const CRect& rect, DWORD dwAlignment);

// Pixels per step: the extent divided by the steps, at least 1; the whole
// extent (one step) when bOneStep is set (no timer, or a remote session).
int VizoSlideStep(int nExtent, BOOL bOneStep = FALSE, int nSteps = VIZO_SLIDE_STEPS);

// Left and right swap in a right-to-left dock site.
DWORD VizoSlideMirrorAlignment(DWORD dwAlignment, BOOL bRTL);

// Style 1: moves the rectangle one step, out of the edge (away from it) or
// back in.
void VizoOffsetForSlide(CRect& rect, DWORD dwAlignment, int nStep, BOOL bOut, BOOL bRTL);

// Style 1 after a step out: the offset that pulls the pane back when its
// leading edge passed the auto-hide dock bar's far edge; (0, 0) otherwise.
CPoint VizoCalcSlideCorrection(const CRect& rectPane, const CRect& rectDockBar, DWORD dwAlignment, BOOL bRTL);

// Style 2: the pane's far edge moves one step away from (out) or towards
// (in) its auto-hide dock bar, no further than the full rectangle's extent
// and never beyond the near edge; the slider keeps against the far edge.
void VizoResizeForSlide(CRect& rectPane, CRect& rectSlider, const CRect& rectFull, DWORD dwAlignment, int nStep,
                        BOOL bOut, BOOL bRTL);

// TRUE when the slide is over. Style 1 compares the pane with the auto-hide
// dock bar; style 2 compares the pane's extent with the full rectangle's
// (out) or with 0 (in). Unknown alignments never stop.
BOOL VizoSlideFinished(const CRect& rectPane, const CRect& rectDockBar, const CRect& rectFull, DWORD dwAlignment,
                       int nStyle, BOOL bOut, BOOL bRTL);

// One step of either style on both rectangles (the pane's and its slider's).
void VizoSlideOneStep(CRect& rectPane, CRect& rectSlider, const CRect& rectDockBar, const CRect& rectFull,
                      DWORD dwAlignment, int nStyle, int nStep, BOOL bOut, BOOL bRTL);

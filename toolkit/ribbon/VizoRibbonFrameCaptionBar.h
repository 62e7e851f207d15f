// The ribbon-style caption bar of a frame without a ribbon: a strip of the
// caption's height at the top of the frame.
#pragma once

#include "VizoRibbonElements.h"

class CVizoRibbonFrameCaptionBar : public CVizoRibbonBar {
    DECLARE_DYNCREATE(CVizoRibbonFrameCaptionBar)
public:
    CVizoRibbonFrameCaptionBar() { m_bReplaceFrameCaption = TRUE; }

    BOOL IsCaptionBar() const override { return TRUE; }
    // The caption height whatever the ribbon layout says.
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    // The two caption-bar options the frame copies in when it makes the bar.
    DWORD m_dwOptionA = 0;
    DWORD m_dwOptionB = 0;
};

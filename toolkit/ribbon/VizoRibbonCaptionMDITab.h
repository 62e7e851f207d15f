#pragma once

#include "VizoRibbonButton.h"

// A document tab in the ribbon caption; checked means the active document.
class CVizoRibbonCaptionMDITab : public CVizoRibbonButton {
    DECLARE_DYNCREATE(CVizoRibbonCaptionMDITab)
public:
    // Asks for a separator at its right edge / for a full frame.
    virtual BOOL HasSeparator() const { return m_bSeparator; }
    virtual BOOL HasFrame() const { return m_bFrame; }
    BOOL m_bSeparator = FALSE;
    BOOL m_bFrame = FALSE;
    // The tab's special state: framed only while highlighted.
    BOOL m_bSpecialState = FALSE;
};

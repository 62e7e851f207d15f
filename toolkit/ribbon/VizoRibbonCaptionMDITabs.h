// The MDI document tabs a ribbon shows in its caption: their tab base,
// rectangle and options record.
#pragma once

#include "Afx.h"
#include "Rect.h"

class CVizoRibbonCaptionMDITabs : public CObject {
    DECLARE_DYNCREATE(CVizoRibbonCaptionMDITabs)
public:
    // The ribbon-relative rectangle the tabs take.
    CRect m_rect;
    // The tab base option of the MDI tab settings.
    int m_nTabBase = 0;
    // The options record the frame posts to its detached frames.
    DWORD m_dwOptions = 0;
};

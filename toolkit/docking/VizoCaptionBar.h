// Caption bars, caption buttons and dialog bars, as far
// as the visual manager reads them.
#pragma once

#include "VizoAutoHideButton.h"
#include "VizoBaseControlBar.h"
#include "VizoCaptionButton.h"
#include "VizoDialogBar.h"
#include "VizoDockingBarScrollButton.h"
#include "VizoOutlookBarPane.h"

#include "Rect.h"

class CVizoCaptionBar : public CVizoBaseControlBar {
    DECLARE_DYNCREATE(CVizoCaptionBar)
public:
    BOOL m_bFlatBorder = FALSE;
    COLORREF m_clrBarBackground = static_cast<COLORREF>(-1);
    COLORREF m_clrBarText = static_cast<COLORREF>(-1);
    BOOL m_bIsMessageBarMode = FALSE;
    // The message bar's close button.
    CRect m_rectClose;
};

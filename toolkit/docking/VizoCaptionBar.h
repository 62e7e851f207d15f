// Caption bars, caption buttons, Outlook bar parts and dialog bars, as far
// as the visual manager reads them.
#pragma once

#include "VizoAutoHideButton.h"
#include "VizoBaseControlBar.h"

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

// A button in a pane or frame caption; not a window.
class CVizoCaptionButton : public CObject {
public:
    virtual ~CVizoCaptionButton() = default;
    // The standard menu glyph for the button's type, or -1.
    virtual int GetIconID(BOOL bHorz, BOOL bMaximized = FALSE) const { return m_nIconID; }
    CRect GetRect() const { return m_rect; }

    CRect m_rect;
    BOOL m_bPushed = FALSE;
    BOOL m_bFocused = FALSE; // highlighted
    BOOL m_bDroppedDown = FALSE;
    BOOL m_bHidden = FALSE;
    BOOL m_bEnabled = TRUE;
    COLORREF m_clrForeground = static_cast<COLORREF>(-1);
    // 9 pin, 19 and 20 close.
    UINT m_nHit = 0;
    int m_nIconID = -1;
};

// The scroll buttons of docking bars and ribbon categories: caption
// buttons that scroll; which way and in which style is read.
class CVizoDockingBarScrollButton : public CVizoCaptionButton {
public:
    // Scrolls left (or up); the alternate style uses the small arrows.
    BOOL m_bIsLeft = FALSE;
    BOOL m_bAlternate = FALSE;
};

class CVizoOutlookBarPane : public CVizoBaseControlBar {
    DECLARE_DYNCREATE(CVizoOutlookBarPane)
public:
    // Drawn like a plain bar by the flat looks.
    BOOL m_bSpecialState = FALSE;
};

class CVizoDialogBar : public CVizoBaseControlBar {
    DECLARE_DYNCREATE(CVizoDialogBar)
public:
    BOOL m_bOwnBackground = FALSE;
};

// One own-drawn caption button of a frame: its hit code (the toolkit's
// own codes 19 close, 26 maximise, 27 minimise, 28 help), where it is in
// window coordinates and its state. The theme lays out and paints the list of them.
#pragma once

#include "Afx.h"
#include "Rect.h"

class CVizoFrameCaptionButton : public CObject {
    DECLARE_DYNAMIC(CVizoFrameCaptionButton)
public:
    // The hit codes a frame's caption buttons answer (and their types).
    enum : UINT { HitClose = 19, HitMaximize = 26, HitMinimize = 27, HitHelp = 28 };

    explicit CVizoFrameCaptionButton(UINT nHit = 0) : m_nHit(nHit) {}
    ~CVizoFrameCaptionButton() override = default;

    virtual CRect GetRect() const { return m_rect; }
    UINT GetHit() const { return m_nHit; }
    void SetRect(const CRect& rect) { m_rect = rect; }
    BOOL IsHighlighted() const { return m_bFocused; }
    BOOL IsPressed() const { return m_bPushed; }
    BOOL IsEnabled() const { return m_bEnabled; }
    // The system command a click gives, from the frame's zoom state.
    UINT GetSysCommand(BOOL bMaximized, BOOL bMinimized) const;

    UINT m_nHit = 0;
    CRect m_rect;
    BOOL m_bEnabled = TRUE;
    BOOL m_bFocused = FALSE; // highlighted
    BOOL m_bPushed = FALSE;
};

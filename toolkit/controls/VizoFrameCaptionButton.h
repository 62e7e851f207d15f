// One own-drawn caption button of a frame: its hit code (the toolkit's
// own codes 19 close, 26 maximise, 27 minimise, 28 help), where it is in
// window coordinates and its state. The theme lays out and paints the list of them.
#pragma once

#include "Afx.h"
#include "Rect.h"

class CVizoFrameCaptionButton : public CObject {
    DECLARE_DYNAMIC(CVizoFrameCaptionButton)
public:
    explicit CVizoFrameCaptionButton(UINT nHit = 0) : m_nHit(nHit) {}
    ~CVizoFrameCaptionButton() override = default;

    virtual CRect GetRect() const { return m_rect; }
    UINT GetHit() const { return m_nHit; }
    void SetRect(const CRect& rect) { m_rect = rect; }

    UINT m_nHit = 0;
    CRect m_rect;
    BOOL m_bEnabled = TRUE;
    BOOL m_bFocused = FALSE; // highlighted
    BOOL m_bPushed = FALSE;
};

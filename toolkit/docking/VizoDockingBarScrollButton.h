// The four scroll buttons of a docking pane (hit codes 29 up, 30 down, 31
// left, 32 right), also used by ribbon categories: caption buttons with a
// rectangle of their own.
#pragma once

#include "VizoCaptionButton.h"

class CVizoDockingBarScrollButton : public CVizoCaptionButton {
    DECLARE_DYNAMIC(CVizoDockingBarScrollButton)
public:
    CVizoDockingBarScrollButton() = default;
    explicit CVizoDockingBarScrollButton(UINT nHit) : CVizoCaptionButton(nHit) {}

    CRect GetRect() const override { return m_rect; }
    void OnDraw(CDC* pDC, BOOL bActive, BOOL bHorz = TRUE, BOOL bMaximized = TRUE, BOOL bDisabled = FALSE) override;
    int GetIconID(BOOL bHorz, BOOL bMaximized = FALSE) const override;

    // Scrolls left (or up); the alternate style uses the small arrows.
    BOOL m_bIsLeft = FALSE;
    BOOL m_bAlternate = FALSE;
};

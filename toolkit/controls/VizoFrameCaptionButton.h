// One own-drawn caption button of a frame: its hit code (the toolkit's
// own codes 19 close, 26 maximise, 27 minimise, 28 help), where it is in
// window coordinates and its state. The theme lays out and paints the list of them.
#pragma once

#include "VizoCaptionButton.h"

class CVizoFrameCaptionButton : public CVizoCaptionButton {
    DECLARE_DYNAMIC(CVizoFrameCaptionButton)
public:
    // The hit codes a frame's caption buttons answer (and their types).
    enum : UINT { HitClose = 19, HitMaximize = 26, HitMinimize = 27, HitHelp = 28 };

    explicit CVizoFrameCaptionButton(UINT nHit = 0) : CVizoCaptionButton(nHit) {}
    ~CVizoFrameCaptionButton() override = default;

    CRect GetRect() const override { return m_rect; }
    // A frame's 27 is its minimise button (a mini frame's 27 is restore).
    int GetIconID(BOOL bHorz, BOOL bMaximized = FALSE) const override;
    // The system command a click gives, from the frame's zoom state.
    UINT GetSysCommand(BOOL bMaximized, BOOL bMinimized) const;
};

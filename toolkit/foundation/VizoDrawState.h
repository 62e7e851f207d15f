// What one drawing pass of an image strip selected, so the pass can undo it.
// The caller owns it for the pass and zero-initialises it.
#pragma once

#include "WinTypes.h"

class CVizoDrawState {
public:
    HBITMAP m_hbmMono = nullptr; // the pass's monochrome mask bitmap
    HGDIOBJ m_hbmMonoOld = nullptr; // the mask DC's previous selection
    HGDIOBJ m_hbmOldGlyphs = nullptr; // the image DC's previous selection
    // Set by the caller before the pass: draw from the grey copy.
    BOOL m_bUseGrayCopy = FALSE;
};

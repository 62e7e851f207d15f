// CVizoDlgImpl: the implementation object every toolkit dialog owns. Only
// the info-tip glyph loader is here so far; the dialogs grow the rest.
#pragma once

#include "Afx.h"
#include "Rect.h"

class CVizoToolBarImages;

class CVizoDlgImpl {
public:
    // Loads the default info-tip glyphs into an empty strip; answers the
    // strip's image size, (0, 0) when nothing could be loaded.
    static CSize LoadInfoTipImages(CVizoToolBarImages& images);
};

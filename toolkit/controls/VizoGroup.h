// The toolkit's group box, as far as the visual manager reads it: its
// caption measure and drawing, its image size and owner-draw flag.
#pragma once

#include "Afx.h"
#include "Rect.h"
#include "String.h"
#include "Wnd.h"

class CDC;

class CVizoGroup : public CWnd {
    DECLARE_DYNAMIC(CVizoGroup)
public:
    // The caption's text extent in the DC's font; empty without text.
    virtual CSize GetCaptionTextSize(CDC* pDC);
    // Draws the image and text into the caption rectangle.
    virtual void OnDrawCaption(CDC* pDC, CRect rectCaption, const CString& strText);
    CSize GetImageSize() const { return m_sizeImage; }

    CSize m_sizeImage;
    BOOL m_bOwnerDraw = FALSE;
};

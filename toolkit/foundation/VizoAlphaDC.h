// A memory DC that collects ordinary GDI drawing in a 32-bit bitmap and
// blends it onto the target with an opacity when it is destroyed. Callers
// draw in the target's logical coordinates. The text calls of CDC already
// draw on the output handle, so none are redefined here.
#pragma once

#include "AfxWin.h"

class CVizoAlphaDC : public CDC {
public:
    CVizoAlphaDC(CDC& dcTarget, const CRect& rect, double dOpacity = 1.0);
    ~CVizoAlphaDC() override;
    CVizoAlphaDC(const CVizoAlphaDC&) = delete;
    CVizoAlphaDC& operator=(const CVizoAlphaDC&) = delete;

    // Blend the whole rectangle, black where nothing was drawn.
    void SetOpaque() { m_bIsOpaque = TRUE; }

private:
    HDC m_hTargetDC = nullptr;
    CRect m_rect;
    HGDIOBJ m_hOldBitmap = nullptr;
    HBITMAP m_hBitmap = nullptr;
    DWORD* m_pBits = nullptr;
    CSize m_size;
    BYTE m_nOpacity = 255;
    BOOL m_bIsOpaque = FALSE;
};

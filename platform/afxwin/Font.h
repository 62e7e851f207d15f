// CFont: a font handle (HFONT) owned by the object.
#pragma once

#include "GdiObject.h"

class CFont : public CGdiObject {
    DECLARE_DYNCREATE(CFont)
public:
    static CFont* PASCAL FromHandle(HFONT hFont) { return AfxGdiFromHandle<CFont>(hFont, RUNTIME_CLASS(CFont)); }
    operator HFONT() const { return static_cast<HFONT>(GetSafeHandle()); }
};

// Drawing objects behind HGDIOBJ handles (pens, brushes, fonts, bitmaps).
// Regions are the window system's CRegion handles. A handle is the object's
// address, checked against the live set before use, so stale or foreign
// values are refused instead of followed. An object deleted while a DC still
// holds it selected goes away when the last DC lets go of it.
#pragma once

#include "WinGdi.h"

#include <cstdint>
#include <memory>
#include <vector>

enum class GdiKind { Pen, Brush, Font, Bitmap, Palette, Icon };

class CGdiHandleObject {
public:
    explicit CGdiHandleObject(GdiKind kind) : m_kind(kind) {}
    virtual ~CGdiHandleObject() = default;

    GdiKind m_kind;
    bool m_bStock = false;
    int m_nSelected = 0;        // DCs holding it selected
    bool m_bDeletePending = false;
};

HGDIOBJ GdiRegister(std::unique_ptr<CGdiHandleObject> obj);
// Stock objects live for the whole process.
HGDIOBJ GdiRegisterStock(CGdiHandleObject* obj);
CGdiHandleObject* GdiLookup(HGDIOBJ h);
template <class T>
T* GdiLookupAs(HGDIOBJ h, GdiKind kind)
{
    CGdiHandleObject* o = GdiLookup(h);
    return (o && o->m_kind == kind) ? static_cast<T*>(o) : nullptr;
}
// Selection bookkeeping for deferred deletion.
void GdiAddRef(CGdiHandleObject* obj);
void GdiRelease(CGdiHandleObject* obj);
// DeleteObject's part: frees now, or once the last DC lets go.
bool GdiDelete(HGDIOBJ h);

class CGdiBrush;

class CGdiPen : public CGdiHandleObject {
public:
    CGdiPen() : CGdiHandleObject(GdiKind::Pen) {}
    UINT m_style = PS_SOLID;  // full style word (type, cap, join, dash)
    int m_width = 0;          // 0 = one device pixel whatever the mapping
    COLORREF m_color = 0;
    bool m_bExt = false;
    std::vector<DWORD> m_userStyle;
    // Geometric pens made with a hatched or pattern brush paint with their
    // own copy of it (text and background colours apply as for the brush).
    std::shared_ptr<CGdiBrush> m_pBrush;

    int Dash() const { return static_cast<int>(m_style & PS_STYLE_MASK); }
    bool IsNull() const { return Dash() == PS_NULL; }
};

class CGdiBitmap;

class CGdiBrush : public CGdiHandleObject {
public:
    CGdiBrush() : CGdiHandleObject(GdiKind::Brush) {}
    UINT m_style = BS_SOLID;
    COLORREF m_color = 0;
    int m_hatch = 0;
    // Pattern brushes keep their own copy of the pixels (the bitmap may be
    // deleted after the brush is made). Monochrome patterns keep the bits
    // and take the DC's text and background colours when drawn.
    int m_cx = 0;
    int m_cy = 0;
    bool m_bMono = false;
    std::vector<std::uint32_t> m_pattern; // colour: 0x00RRGGBB; mono: 0 or 1
    bool m_bSysColor = false;             // follows a system colour
    int m_sysIndex = 0;
};

// Helpers the two source files of the GDI back end share: scoped selections
// into both handles of a DC, and the few resource accessors in one place.
#pragma once

#include "VizoBrush.h"
#include "VizoComplexGeometry.h"
#include "VizoDrawingHelpers.h"
#include "VizoGeometry.h"
#include "VizoGraphicsManagerGDI.h"
#include "VizoImage.h"
#include "VizoTextFormat.h"

#include "DC.h"
#include "WinGdi.h"

#include <algorithm>
#include <array>
#include <vector>

class CVizoToolBarImages;

namespace vizo_gdi {

// Selects a GDI object into the DC's output handle and, when it differs, its
// attribute handle; the previous objects come back at the end of the scope.
class CSelectBoth {
public:
    CSelectBoth(CDC& dc, HGDIOBJ object);
    ~CSelectBoth();
    CSelectBoth(const CSelectBoth&) = delete;
    CSelectBoth& operator=(const CSelectBoth&) = delete;

private:
    CDC& m_dc;
    HGDIOBJ m_old = nullptr;
    HGDIOBJ m_oldAttrib = nullptr;
};

// Dashed pens leave the gaps alone: transparent background for the call.
class CDashBackground {
public:
    CDashBackground(CDC& dc, const CVizoStrokeStyle* pStrokeStyle);
    ~CDashBackground();
    CDashBackground(const CDashBackground&) = delete;
    CDashBackground& operator=(const CDashBackground&) = delete;

private:
    CDC& m_dc;
    int m_nOld = 0;
};

void SelectClipBoth(CDC& dc, HRGN hrgn, int mode);

// GDI keeps coordinates within 27 bits; hostile doubles (1e308, infinities,
// NaN) are held there too, so that no sum of two of them overflows an int.
constexpr int kGdiCoordLimit = 1 << 27;
inline int GdiTrunc(double v) { return std::clamp(VIZOTruncInt(v), -kGdiCoordLimit, kGdiCoordLimit); }
inline int GdiRound(double v) { return std::clamp(VIZORound(v), -kGdiCoordLimit, kGdiCoordLimit); }
// Cuts a segment to the square of +-32768 around the origin, beyond any
// screen, so that GDI never steps through a line of hostile length; segments
// inside it stay as they are. FALSE when nothing of it is left.
BOOL ClipSegment(POINT& a, POINT& b);
// MoveToEx/LineTo of one clipped segment.
void DrawSegment(CDC& dc, POINT a, POINT b);

inline RECT GdiRect(const CVizoRect& r) { return RECT{GdiTrunc(r.left), GdiTrunc(r.top), GdiTrunc(r.right), GdiTrunc(r.bottom)}; }

inline BOOL IsGdiManager(const CVizoGraphicsManager* pManager)
{
    return pManager && pManager->IsKindOf(RUNTIME_CLASS(CVizoGraphicsManagerGDI));
}

inline std::array<LPVOID, 3> ResourceNatives(const CVizoGraphicsResource& resource)
{
    return {resource.GetNative(), resource.GetNative2(), resource.GetNative3()};
}

// Pen width and style recorded on a brush: width 0 means the native object is a fill brush.
inline int BrushPenWidth(const CVizoBrush& brush) { return brush.GetBackEndData(0); }
inline int BrushPenStyle(const CVizoBrush& brush) { return brush.GetBackEndData(1); }

inline BOOL ArcCenter(const CVizoArcSegment& arc, const CVizoPoint& start, CVizoPoint& center, double& rx, double& ry)
{
    BOOL largeArc = arc.m_bIsLargeArc;
    return arc.GetArcCenter(start, center, largeArc, rx, ry);
}

inline void PrepareShapeSegments(const CVizoComplexGeometry& path)
{
    if (auto* pShape = dynamic_cast<const CVizoShapeGeometry*>(&path))
        pShape->BuildSegments();
}

} // namespace vizo_gdi

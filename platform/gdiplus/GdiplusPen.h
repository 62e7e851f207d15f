// A pen: a brush (its own copy) and a width in world units; width 0 draws
// one device pixel wide. Dash lengths and the dash offset count in pen
// widths (at least one unit each), as the system measures them.
#pragma once

#include "GdiplusTypes.h"

#include <vector>

namespace Gdiplus {

class Brush;

class Pen : public GdiplusBase {
public:
    Pen(const Color& color, REAL width = 1.0f);
    Pen(const Brush* brush, REAL width = 1.0f);
    ~Pen();
    Pen(const Pen&) = delete;
    Pen& operator=(const Pen&) = delete;

    Pen* Clone() const;
    REAL GetWidth() const { return m_width; }
    Status SetWidth(REAL width);
    // The pen's colour when its brush is solid.
    Status GetColor(Color* color) const;
    Status SetColor(const Color& color);
    Status SetBrush(const Brush* brush);
    const Brush* GetBrushRef() const { return m_pBrush; }
    DashStyle GetDashStyle() const { return m_dash; }
    Status SetDashStyle(DashStyle style);
    // Alternating dash and gap lengths; sets the custom dash style. Every
    // length must be above 0.
    Status SetDashPattern(const REAL* dashes, INT count);
    INT GetDashPatternCount() const { return static_cast<INT>(m_pattern.size()); }
    Status GetDashPattern(REAL* dashes, INT count) const;
    REAL GetDashOffset() const { return m_dashOffset; }
    Status SetDashOffset(REAL offset);
    DashCap GetDashCap() const { return m_dashCap; }
    Status SetDashCap(DashCap cap);
    LineCap GetStartCap() const { return m_startCap; }
    Status SetStartCap(LineCap cap);
    LineCap GetEndCap() const { return m_endCap; }
    Status SetEndCap(LineCap cap);
    Status SetLineCap(LineCap startCap, LineCap endCap, DashCap dashCap);
    LineJoin GetLineJoin() const { return m_join; }
    Status SetLineJoin(LineJoin join);
    REAL GetMiterLimit() const { return m_miterLimit; }
    Status SetMiterLimit(REAL limit);
    Status GetLastStatus() const;

    // For the layer: the dash pattern of the style, in pen widths (empty
    // for solid).
    std::vector<REAL> DashLengths() const;

private:
    Status Set(Status status) const { return m_last = status; }

    Brush* m_pBrush = nullptr;
    REAL m_width;
    DashStyle m_dash = DashStyleSolid;
    std::vector<REAL> m_pattern;
    REAL m_dashOffset = 0;
    DashCap m_dashCap = DashCapFlat;
    LineCap m_startCap = LineCapFlat;
    LineCap m_endCap = LineCapFlat;
    LineJoin m_join = LineJoinMiter;
    REAL m_miterLimit = 10.0f;
    mutable Status m_last = Ok;
};

} // namespace Gdiplus

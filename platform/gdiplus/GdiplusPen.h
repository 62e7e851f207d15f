// A pen: a brush (its own copy) and a width in world units; width 0 draws
// one device pixel wide.
#pragma once

#include "GdiplusTypes.h"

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
    Status GetLastStatus() const;

private:
    Status Set(Status status) const { return m_last = status; }

    Brush* m_pBrush = nullptr;
    REAL m_width;
    DashStyle m_dash = DashStyleSolid;
    mutable Status m_last = Ok;
};

} // namespace Gdiplus

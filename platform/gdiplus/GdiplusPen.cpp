#include "GdiplusPen.h"

#include "GdiplusBrush.h"

namespace Gdiplus {

Pen::Pen(const Color& color, REAL width) : m_pBrush(new SolidBrush(color)), m_width(width)
{
    if (!m_pBrush)
        m_last = OutOfMemory;
}

Pen::Pen(const Brush* brush, REAL width) : m_width(width)
{
    if (!brush) {
        m_last = InvalidParameter;
        return;
    }
    m_pBrush = brush->Clone();
    if (!m_pBrush)
        m_last = OutOfMemory;
}

Pen::~Pen()
{
    delete m_pBrush;
}

Pen* Pen::Clone() const
{
    Pen* copy = m_pBrush ? new Pen(m_pBrush, m_width) : new Pen(Color(), m_width);
    if (copy)
        copy->m_dash = m_dash;
    return copy;
}

Status Pen::SetWidth(REAL width)
{
    if (width < 0)
        return Set(InvalidParameter);
    m_width = width;
    return Set(Ok);
}

Status Pen::GetColor(Color* color) const
{
    if (!color || !m_pBrush || m_pBrush->GetType() != BrushTypeSolidColor)
        return Set(InvalidParameter);
    return Set(static_cast<const SolidBrush*>(m_pBrush)->GetColor(color));
}

Status Pen::SetColor(const Color& color)
{
    Brush* brush = new SolidBrush(color);
    if (!brush)
        return Set(OutOfMemory);
    delete m_pBrush;
    m_pBrush = brush;
    return Set(Ok);
}

Status Pen::SetBrush(const Brush* brush)
{
    if (!brush)
        return Set(InvalidParameter);
    Brush* copy = brush->Clone();
    if (!copy)
        return Set(OutOfMemory);
    delete m_pBrush;
    m_pBrush = copy;
    return Set(Ok);
}

Status Pen::SetDashStyle(DashStyle style)
{
    if (style < DashStyleSolid || style > DashStyleDashDotDot)
        return Set(InvalidParameter);
    m_dash = style;
    return Set(Ok);
}

Status Pen::GetLastStatus() const
{
    const Status s = m_last;
    m_last = Ok;
    return s;
}

} // namespace Gdiplus

/*
 * Keeps the settings a line is drawn with: a brush, a width, dashes, caps, join and miter limit. A
 * pen owns its brush: constructors and setters clone or build one, and the destructor deletes it.
 * Setters check an argument before storing it and answer through Set, which also records the
 * result in m_last, so GetLastStatus reports the latest recorded outcome. The drawing side reads
 * the brush through GetBrushRef and the dash lengths through DashLengths, which turns the style
 * into numbers.
 */
#include "GdiplusPen.h"

#include "GdiplusBrush.h"

#include <algorithm>
#include <cmath>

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
    // The constructor clones the brush it is given, so both pens can delete their own. The last
    // status is not carried over.
    Pen* copy = m_pBrush ? new Pen(m_pBrush, m_width) : new Pen(Color(), m_width);
    if (copy) {
        copy->m_dash = m_dash;
        copy->m_pattern = m_pattern;
        copy->m_dashOffset = m_dashOffset;
        copy->m_dashCap = m_dashCap;
        copy->m_startCap = m_startCap;
        copy->m_endCap = m_endCap;
        copy->m_join = m_join;
        copy->m_miterLimit = m_miterLimit;
    }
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
    // The old brush goes only once the new one exists, so a failed allocation leaves the pen as it
    // was.
    delete m_pBrush;
    m_pBrush = brush;
    return Set(Ok);
}

Status Pen::SetBrush(const Brush* brush)
{
    if (!brush)
        return Set(InvalidParameter);
    // Cloning before the delete also lets a caller pass this pen's own brush, as GetBrushRef
    // returns it.
    Brush* copy = brush->Clone();
    if (!copy)
        return Set(OutOfMemory);
    delete m_pBrush;
    m_pBrush = copy;
    return Set(Ok);
}

Status Pen::SetDashStyle(DashStyle style)
{
    if (style < DashStyleSolid || style > DashStyleCustom)
        return Set(InvalidParameter);
    m_dash = style;
    return Set(Ok);
}

Status Pen::SetDashPattern(const REAL* dashes, INT count)
{
    if (!dashes || count <= 0)
        return Set(InvalidParameter);
    for (INT i = 0; i < count; ++i)
        if (!(dashes[i] > 0) || !std::isfinite(dashes[i]))
            return Set(InvalidParameter);
    m_pattern.assign(dashes, dashes + count);
    m_dash = DashStyleCustom;
    return Set(Ok);
}

Status Pen::GetDashPattern(REAL* dashes, INT count) const
{
    if (!dashes || count < GetDashPatternCount())
        return Set(InvalidParameter);
    std::copy(m_pattern.begin(), m_pattern.end(), dashes);
    return Set(Ok);
}

Status Pen::SetDashOffset(REAL offset)
{
    if (!std::isfinite(offset))
        return Set(InvalidParameter);
    m_dashOffset = offset;
    return Set(Ok);
}

Status Pen::SetDashCap(DashCap cap)
{
    // DashCap has no value 1, so a range check like the one for line caps would let 1 through.
    if (cap != DashCapFlat && cap != DashCapRound && cap != DashCapTriangle)
        return Set(InvalidParameter);
    m_dashCap = cap;
    return Set(Ok);
}

Status Pen::SetStartCap(LineCap cap)
{
    if (cap < LineCapFlat || cap > LineCapTriangle)
        return Set(InvalidParameter);
    m_startCap = cap;
    return Set(Ok);
}

Status Pen::SetEndCap(LineCap cap)
{
    if (cap < LineCapFlat || cap > LineCapTriangle)
        return Set(InvalidParameter);
    m_endCap = cap;
    return Set(Ok);
}

Status Pen::SetLineCap(LineCap startCap, LineCap endCap, DashCap dashCap)
{
    if (SetStartCap(startCap) != Ok || SetEndCap(endCap) != Ok || SetDashCap(dashCap) != Ok)
        return Set(InvalidParameter);
    return Set(Ok);
}

Status Pen::SetLineJoin(LineJoin join)
{
    if (join < LineJoinMiter || join > LineJoinMiterClipped)
        return Set(InvalidParameter);
    m_join = join;
    return Set(Ok);
}

Status Pen::SetMiterLimit(REAL limit)
{
    if (!std::isfinite(limit))
        return Set(InvalidParameter);
    // Limits below 1 are raised, not refused: 0.5 is stored as 1 and the answer is Ok.
    m_miterLimit = std::max(1.0f, limit);
    return Set(Ok);
}

std::vector<REAL> Pen::DashLengths() const
{
    switch (m_dash) {
    case DashStyleDash: return {3, 1};
    case DashStyleDot: return {1, 1};
    case DashStyleDashDot: return {3, 1, 1, 1};
    case DashStyleDashDotDot: return {3, 1, 1, 1, 1, 1};
    case DashStyleCustom: return m_pattern;
    default: return {};
    }
}

Status Pen::GetLastStatus() const
{
    // Reading the status clears it, so a second call in a row returns Ok. m_last is mutable to
    // allow this on a const pen.
    const Status s = m_last;
    m_last = Ok;
    return s;
}

} // namespace Gdiplus

// Drawing an SVG element tree through a graphics manager: a recursive walk of
// OnDraw from the root. The manager composes each transform before the current
// one, so the calls below, made from the outermost element inwards, nest as SVG
// coordinate systems do.
#include "VizoGraphicsManager.h"
#include "VizoSVG.h"
#include "VizoSVGClipPath.h"
#include "VizoSVGGradient.h"
#include "VizoSVGPath.h"
#include "VizoSVGShapes.h"
#include "VizoSVGText.h"

#include <algorithm>
#include <cmath>
#include <memory>

BOOL CVizoSVGBase::s_bMaskBrush = FALSE;

namespace {

// The brush's opacity is put back when the element has drawn.
void SwitchOpacity(CVizoSVGBrush& brush, double opacity) {
    if (brush.m_dblSavedOpacity < 0) brush.m_dblSavedOpacity = brush.GetOpacity();
    brush.SetOpacity(opacity);
}

// The stroke of one shape, ready for the manager. It is fetched after the fill
// is drawn: fill and stroke may share one paint (a gradient, currentColor)
// at different opacities.
struct Stroke {
    CVizoSVGBrush* brush = nullptr;
    double width = 1.0;
    const CVizoStrokeStyle* style = nullptr;
    // The manager measures dashes in stroke widths, SVG in user units.
    std::unique_ptr<CVizoStrokeStyle> scaledStyle;

    explicit Stroke(CVizoSVGBase& element) {
        brush = &element.GetDrawBrush(FALSE, TRUE);
        width = element.GetStrokeWidth(TRUE);
        if (!std::isfinite(width)) width = 0;
        style = element.GetStrokeStyle();
        if (style && width > 0 && width != 1 && (!style->GetDashes().empty() || style->GetDashOffset() != 0)) {
            scaledStyle = std::make_unique<CVizoStrokeStyle>(*style);
            std::vector<float> dashes = style->GetDashes();
            for (float& d : dashes) d = static_cast<float>(d / width);
            if (!dashes.empty()) scaledStyle->SetDashes(dashes);
            scaledStyle->SetDashOffset(static_cast<float>(style->GetDashOffset() / width));
            style = scaledStyle.get();
        }
    }
    // A width of 0 (or less) draws no stroke.
    BOOL IsDrawn() const { return !brush->IsEmpty() && width > 0; }
};

CVizoTransformMatrix Translation(double dx, double dy) {
    CVizoTransformMatrix m;
    m.SetTranslate(dx, dy);
    return m;
}

}  // namespace

// ---- brushes -------------------------------------------------------------------

CVizoSVGBrush& CVizoSVGBase::GetDrawBrush(BOOL fill, BOOL forDrawing) {
    CVizoSVGBrush* own = fill ? &m_brFill : &m_brStroke;
    CVizoSVGBrush* result = own;
    // Inherit through empty, unreferenced paints that are not "none". The walk
    // is a loop, not recursion: its length is the tree's depth.
    for (CVizoSVGBase* e = this; e; e = e->m_pParent) {
        CVizoSVGBrush* paint = fill ? &e->m_brFill : &e->m_brStroke;
        result = paint;
        if (!paint->IsEmpty() || !paint->m_strRefId.IsEmpty() || paint->m_bNone) break;
        if (paint->m_bCurrentColor) {
            for (CVizoSVGBase* c = e; c; c = c->m_pParent)
                if (!c->m_brColor.IsEmpty() || !c->m_brColor.m_strRefId.IsEmpty()) {
                    result = &c->m_brColor;
                    break;
                }
            break;
        }
    }
    if (result->m_bNone && result->IsEmpty() && result->m_strRefId.IsEmpty()) return *result;

    if (forDrawing && fill && result->IsEmpty() && result->m_strRefId.IsEmpty() && !result->m_bNone && !result->m_bCurrentColor) {
        // No fill anywhere: the root's default colour (black).
        own->SetColor(GetRootDefaultColor(), 1.0);
        result = own;
    }
    if (result->IsEmpty() && result->m_strRefId.IsEmpty()) return *result;

    if (!result->m_strRefId.IsEmpty()) {
        if (auto* gradient = dynamic_cast<CVizoSVGGradient*>(GetRoot()->FindById(result->m_strRefId)))
            result = &gradient->m_brPaint;
    }
    if (!forDrawing) return *result;

    double opacity = fill ? GetFillOpacity() : GetStrokeOpacity();
    // The paint's own opacity ("transparent" has 0) is kept under the element's.
    const double paintOpacity = result->m_dblSavedOpacity >= 0 ? result->m_dblSavedOpacity : result->GetOpacity();
    if (opacity >= 0 && paintOpacity < 1) opacity *= paintOpacity;
    if (!GetRenderPass() || s_bMaskBrush) {
        if (opacity >= 0 && result->GetOpacity() != opacity) {
            SwitchOpacity(*result, opacity);
            m_pOpacityChanged[fill ? 0 : 1] = result;
        }
        return *result;
    }
    // Coverage pass: white at the paint's coverage, so the export can read alpha.
    std::unique_ptr<CVizoSVGBrush>& slot = m_pCoverageBrush[fill ? 0 : 1];
    if (!slot) slot = std::make_unique<CVizoSVGBrush>();
    CVizoSVGBrush& work = *slot;
    work.CopyFrom(*result);
    work.m_strRefId = result->m_strRefId;
    work.m_bNone = result->m_bNone;
    work.m_bCurrentColor = result->m_bCurrentColor;
    work.MakeOpacityMask(opacity);
    return work;
}

void CVizoSVGBase::RestoreBrushOpacities() {
    for (CVizoSVGBrush*& brush : m_pOpacityChanged) {
        if (brush && brush->m_dblSavedOpacity >= 0) {
            brush->SetOpacity(brush->m_dblSavedOpacity);
            brush->m_dblSavedOpacity = -1;
        }
        brush = nullptr;
    }
}

// ---- transforms ----------------------------------------------------------------

BOOL CVizoSVGBase::PushTransforms(CVizoGraphicsManager* pGM) {
    if (m_transforms.empty()) return FALSE;
    pGM->PushTransform();
    for (const CVizoTransformMatrix& m : m_transforms) {
        // Outside data: a matrix with NaN or infinity is left out.
        if (!std::all_of(m.GetValues().begin(), m.GetValues().end(), [](double v) { return std::isfinite(v); }) ||
            (m.HasCenter() && !(std::isfinite(m.GetCenterX()) && std::isfinite(m.GetCenterY()))))
            continue;
        if (m.HasCenter()) pGM->MultiplyTransform(Translation(m.GetCenterX(), m.GetCenterY()));
        pGM->MultiplyTransform(m);
        if (m.HasCenter()) pGM->MultiplyTransform(Translation(-m.GetCenterX(), -m.GetCenterY()));
    }
    return TRUE;
}

// ---- elements ------------------------------------------------------------------

BOOL CVizoSVGBase::OnDraw(CVizoGraphicsManager*) { return TRUE; }

void CVizoSVGBase::PrepareDraw(CVizoGraphicsManager*) {}

void CVizoSVGGroup::PrepareDraw(CVizoGraphicsManager* pGM) {
    for (CVizoSVGBase* child : m_children) child->PrepareDraw(pGM);
}

BOOL CVizoSVGGroup::OnDraw(CVizoGraphicsManager* pGM) {
    if (m_bDefinitions) return TRUE;
    CVizoSVGBase* root = GetRoot();
    for (CVizoSVGBase* child : m_children) {
        if (!child->m_bVisible) continue;
        const BOOL pushed = child->PushTransforms(pGM);

        std::unique_ptr<CVizoGeometry> clip;
        if (!child->m_strClipPathId.IsEmpty())
            if (CVizoSVGBase* found = root->FindById(child->m_strClipPathId)) {
                clip.reset(found->CreateGeometry());
                if (clip) pGM->SetClipArea(*clip, CVizoGraphicsManager::ClipReplace);
            }

        std::unique_ptr<CVizoGeometry> mask;
        CVizoSVGBase* maskShape = nullptr;
        if (!child->m_strMaskId.IsEmpty())
            if (auto* found = dynamic_cast<CVizoSVGMask*>(root->FindById(child->m_strMaskId)); found && !found->m_children.empty()) {
                // Only the first shape of a mask counts, painted with its own fill.
                maskShape = found->m_children.front();
                mask.reset(maskShape->CreateGeometry());
                if (mask) {
                    s_bMaskBrush = TRUE;
                    CVizoSVGBrush& brush = maskShape->GetDrawBrush(TRUE, TRUE);
                    pGM->SetOpacityMaskLayer(*mask, brush, CVizoTransformMatrix());
                    s_bMaskBrush = FALSE;
                }
            }

        // An element with an opacity below 1 is drawn as one picture and then
        // faded, so that what it holds neither shows through itself nor
        // escapes the fading by an opacity of its own.
        const double opacity = child->m_dblOpacity;
        if (opacity == 0) {
            // Fully transparent: nothing to draw.
        } else if (opacity > 0 && opacity < 1 && pGM->PushOpacityLayer(opacity)) {
            child->m_bOpacityLayer = TRUE;
            child->OnDraw(pGM);
            child->m_bOpacityLayer = FALSE;
            pGM->PopOpacityLayer();
        } else {
            child->OnDraw(pGM);
        }

        if (mask) {
            pGM->ReleaseLayer();
            maskShape->RestoreBrushOpacities();
            mask.reset();
        }
        if (clip) {
            pGM->ReleaseClipArea();
            clip.reset();
        }
        if (pushed) pGM->PopTransform();
    }
    return TRUE;
}

BOOL CVizoSVGViewBox::OnDraw(CVizoGraphicsManager* pGM) {
    const double sx = GetScaleX() * m_dblScaleX;
    const double sy = GetScaleY() * m_dblScaleY;
    const CVizoRect& vb = m_rectViewBox;
    if (!std::isfinite(sx) || !std::isfinite(sy) || !std::isfinite(vb.left + vb.right + vb.top + m_ptPosition.x + m_ptPosition.y))
        return TRUE;  // a coordinate system no manager can set up
    const BOOL mirror = m_bMirror && vb.Width() > 0;
    // A view box that keeps its aspect sits in the middle of its viewport
    // (the default alignment), not in its top left corner.
    CVizoPoint origin(m_ptPosition.x, m_ptPosition.y);
    if (m_bPreserveAspect && m_dblWidth > 0 && m_dblHeight > 0 && vb.Width() > 0 && vb.Height() > 0) {
        origin.x += (m_dblWidth - vb.Width() * m_dblScaleX) / 2 * GetScaleX();
        origin.y += (m_dblHeight - vb.Height() * m_dblScaleY) / 2 * GetScaleY();
    }
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y)) return TRUE;
    const BOOL unchanged = vb.left == 0 && vb.top == 0 && sx == 1 && sy == 1 && origin.x == 0 && origin.y == 0 && !mirror;
    if (!unchanged) {
        pGM->PushTransform();
        if (origin.x != 0 || origin.y != 0) pGM->TranslateTransform(CVizoSize(origin.x, origin.y));
        if (sx != 1 || sy != 1) pGM->ScaleTransform(CVizoSize(sx, sy), CVizoPoint(-1, -1));
        if (vb.left != 0 || vb.top != 0) pGM->TranslateTransform(CVizoSize(-vb.left, -vb.top));
        if (mirror) {
            pGM->TranslateTransform(CVizoSize(vb.left + vb.right, 0));
            pGM->ScaleTransform(CVizoSize(-1, 1), CVizoPoint(-1, -1));
        }
    }
    // A nested view box's own transforms were pushed by its parent group.
    const BOOL pushedOwn = !m_pParent && PushTransforms(pGM);
    CVizoSVGGroup::OnDraw(pGM);
    if (pushedOwn) pGM->PopTransform();
    if (!unchanged) pGM->PopTransform();
    return TRUE;
}

void CVizoSVGMarker::DrawAt(CVizoGraphicsManager* pGM, const CVizoPoint& point, double angle) {
    if (m_bDrawing) return;
    m_bDrawing = TRUE;
    const size_t own = m_transforms.size();
    m_transforms.push_back(Translation(point.x - m_ptPosition.x, point.y - m_ptPosition.y));
    CVizoTransformMatrix rotation;
    rotation.SetRotate(angle);
    m_transforms.push_back(rotation);
    m_transforms.push_back(Translation(-m_dblMarkerWidth, -m_dblMarkerHeight));
    const BOOL pushed = PushTransforms(pGM);
    CVizoSVGViewBox::OnDraw(pGM);
    if (pushed) pGM->PopTransform();
    m_transforms.resize(own);
    m_bDrawing = FALSE;
}

BOOL CVizoSVGBase::DrawMarkers(CVizoGraphicsManager* pGM) {
    BOOL drawn = FALSE;
    const struct {
        const CString& id;
        const CVizoPoint& point;
        double angle;
    } ends[] = {{m_strMarkerStartId, m_ptMarkerStart, m_dblMarkerStartAngle}, {m_strMarkerEndId, m_ptMarkerEnd, m_dblMarkerEndAngle}};
    for (const auto& end : ends) {
        if (end.id.IsEmpty()) continue;
        if (auto* marker = dynamic_cast<CVizoSVGMarker*>(GetRoot()->FindById(end.id))) {
            marker->DrawAt(pGM, end.point, end.angle);
            drawn = TRUE;
        }
    }
    return drawn;
}

BOOL CVizoSVGRect::OnDraw(CVizoGraphicsManager* pGM) {
    const CVizoRect r = GetBoundingRect();
    if (m_dblRadiusX != 0 || m_dblRadiusY != 0) {
        const CVizoRoundedRect rr(r, m_dblRadiusX, m_dblRadiusY);
        pGM->FillRoundedRectangle(rr, GetDrawBrush(TRUE, TRUE));
        const Stroke stroke(*this);
        if (stroke.IsDrawn()) pGM->DrawRoundedRectangle(rr, *stroke.brush, stroke.width, stroke.style);
    } else {
        pGM->FillRectangle(r, GetDrawBrush(TRUE, TRUE));
        const Stroke stroke(*this);
        // As a geometry: a manager may snap a rectangle's edges to pixels.
        if (stroke.IsDrawn()) {
            m_pOutline = std::make_unique<CVizoRectangleGeometry>(r);
            pGM->DrawGeometry(*m_pOutline, *stroke.brush, stroke.width, stroke.style);
        }
    }
    RestoreBrushOpacities();
    return TRUE;
}

// Drawn as the path SVG makes of it, not as the manager's ellipse: that one
// may use two half-turn curves on a small circle, visibly off at its edge,
// and start its dashes elsewhere.
BOOL CVizoSVGEllipse::OnDraw(CVizoGraphicsManager* pGM) {
    if (!(m_dblRadiusX > 0) || !(m_dblRadiusY > 0)) return TRUE;
    m_pOutline.reset(SVGEllipseOutline(m_ptPosition, m_dblRadiusX, m_dblRadiusY));
    pGM->FillGeometry(*m_pOutline, GetDrawBrush(TRUE, TRUE));
    const Stroke stroke(*this);
    if (stroke.IsDrawn()) pGM->DrawGeometry(*m_pOutline, *stroke.brush, stroke.width, stroke.style);
    RestoreBrushOpacities();
    return TRUE;
}

BOOL CVizoSVGLine::OnDraw(CVizoGraphicsManager* pGM) {
    const Stroke stroke(*this);
    if (stroke.IsDrawn()) pGM->DrawLine(m_ptPosition, m_ptEnd, *stroke.brush, stroke.width, stroke.style);
    RestoreBrushOpacities();
    DrawMarkers(pGM);
    return TRUE;
}

BOOL CVizoSVGPolygon::OnDraw(CVizoGraphicsManager* pGM) {
    m_geometry.SetWinding(GetFillRule());
    // An open polyline is filled too.
    pGM->FillGeometry(m_geometry, GetDrawBrush(TRUE, TRUE));
    const Stroke stroke(*this);
    if (stroke.IsDrawn()) pGM->DrawGeometry(m_geometry, *stroke.brush, stroke.width, stroke.style);
    RestoreBrushOpacities();
    DrawMarkers(pGM);
    return TRUE;
}

BOOL CVizoSVGPath::OnDraw(CVizoGraphicsManager* pGM) {
    CVizoGeometry* geometry = GetGeometry();
    if (!geometry) return FALSE;
    pGM->FillGeometry(*geometry, GetDrawBrush(TRUE, TRUE));
    const Stroke stroke(*this);
    if (stroke.IsDrawn()) pGM->DrawGeometry(*geometry, *stroke.brush, stroke.width, stroke.style);
    RestoreBrushOpacities();
    DrawMarkers(pGM);
    return TRUE;
}

BOOL CVizoSVGText::OnDraw(CVizoGraphicsManager* pGM) {
    CVizoSVGText* outer = this;
    while (auto* up = dynamic_cast<CVizoSVGText*>(outer->m_pParent)) outer = up;
    if (outer == this) m_ptPen = m_ptPosition;

    const CVizoTextFormat* format = GetTextFormat();
    if (format && !format->GetFontFamily().IsEmpty() && format->GetFontSize() != 0 && !m_strText.IsEmpty()) {
        const CVizoSize size = pGM->GetTextSize(m_strText, *format, 0, FALSE);
        const double em = std::fabs(format->GetFontSize());
        double x = m_bHasX ? m_ptPosition.x : outer->m_ptPen.x;
        double y = m_bHasY ? (m_bYInEm ? m_ptPosition.y * em : m_ptPosition.y) : outer->m_ptPen.y;
        y += m_bDYInEm ? m_dblDY * em : m_dblDY;
        double offset = 0;
        if (format->GetTextAlignment() == CVizoTextFormat::AlignTrailing) offset = -size.cx;
        else if (format->GetTextAlignment() == CVizoTextFormat::AlignCenter) offset = -size.cx / 2;
        const CVizoRect rect(x + offset, y - size.cy, x + offset + size.cx, y);
        pGM->DrawText(m_strText, rect, *format, GetDrawBrush(TRUE, TRUE));
        const CVizoSize gap = pGM->GetTextSize(CString(L"-"), *format, 0, FALSE);
        outer->m_ptPen = CVizoPoint(rect.right + gap.cx, y);
        RestoreBrushOpacities();
    }
    for (CVizoSVGText* span : m_spans) {
        span->ApplyClassStyles();
        span->OnDraw(pGM);
    }
    return TRUE;
}

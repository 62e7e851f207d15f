// Direct2D back end: clips (axis-aligned rectangles, or layers masked by the
// accumulated clip geometry), user layers, and the render target's transform
// with its stack of saved matrices.
#include "VizoGraphicsManagerD2DInternal.h"

#include "VizoDrawManager.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>

namespace {

// Gathers what the clip, user and opacity layers have in common. The content bounds are infinite,
// so only the mask, the opacity and the opacity brush limit what shows. The structure holds bare
// pointers and takes no reference, so the caller must keep the mask and the brush alive. A null
// mask or brush leaves that part out.
D2D1_LAYER_PARAMETERS MakeLayerParameters(ID2D1Geometry* pMask, const D2D1_MATRIX_3X2_F& maskTransform, float opacity,
                                          ID2D1Brush* pOpacityBrush)
{
    D2D1_LAYER_PARAMETERS params;
    params.contentBounds = VizoD2D::InfiniteRect();
    params.geometricMask = pMask;
    params.maskAntialiasMode = D2D1_ANTIALIAS_MODE_PER_PRIMITIVE;
    params.maskTransform = maskTransform;
    params.opacity = opacity;
    params.opacityBrush = pOpacityBrush;
    params.layerOptions = D2D1_LAYER_OPTIONS_NONE;
    return params;
}

}  // namespace

// ---------------------------------------------------------------------------
// Clipping

void CVizoGraphicsManagerD2D::SetClipRect(const CVizoRect& rect, int nFlags)
{
    if (m_pRenderTarget == nullptr)
        return;
    // A replacing rectangle needs no layer. The old clip comes off first so that at most one clip
    // entry of this manager is on the target's stack.
    if (nFlags == 5) {
        ReleaseClipArea();
        const D2D1_RECT_F r = ToD2DRect(rect);
        m_pRenderTarget->PushAxisAlignedClip(&r, D2D1_ANTIALIAS_MODE_PER_PRIMITIVE);
        // Recorded so that a later combining call can rebuild this rectangle as a geometry.
        m_rectClip = rect;
        m_bIsClipRect = TRUE;
        return;
    }
    // The temporary can go when this method returns, because the layer's mask is made from
    // m_geometryClip and not from this object.
    CVizoRectangleGeometry geometry(rect);
    SetClipArea(geometry, nFlags);
}

void CVizoGraphicsManagerD2D::SetClipArea(const CVizoGeometry& geometry, int nFlags)
{
    if (m_pRenderTarget == nullptr)
        return;
    // Only the layer goes here. ReleaseClipArea would also destroy the accumulated geometry, which
    // the combining modes below still need as the old clip.
    if (m_pClipLayer != nullptr) {
        m_pRenderTarget->PopLayer();
        VizoSafeRelease(m_pClipLayer);
    }
    // An axis-aligned clip is the old clip that a combining mode works on, so
    // a rectangle minus an ellipse is a ring, as in the other back ends.
    const BOOL hadClipRect = m_bIsClipRect;
    // Copied before the member is emptied below; the corners are built from this copy.
    const CVizoRect oldRect = m_rectClip;
    if (m_bIsClipRect) {
        m_pRenderTarget->PopAxisAlignedClip();
        m_bIsClipRect = FALSE;
        m_rectClip.SetRectEmpty();
    }

    // For an old clip from (0,0) to (100,50) the corners are (0,0), (100,0), (100,50) and (0,50).
    // That outline replaces whatever m_geometryClip held, and the new area is then combined with
    // it under the caller's flag.
    if (hadClipRect && nFlags >= 1 && nFlags <= 4) {
        ReleaseClipArea();
        CVizoPointsArray corners;
        corners.Add(CVizoPoint(oldRect.left, oldRect.top));
        corners.Add(CVizoPoint(oldRect.right, oldRect.top));
        corners.Add(CVizoPoint(oldRect.right, oldRect.bottom));
        corners.Add(CVizoPoint(oldRect.left, oldRect.bottom));
        m_geometryClip.Clear();
        m_geometryClip.SetPoints(corners, TRUE, FALSE);
    } else if (m_geometryClip.IsEmpty() || nFlags == 5) {
        // With no old clip, or when replacing, the start is an empty outline. The caller's flag
        // gives way to 2 because a mode such as intersection would leave nothing when one side is
        // empty.
        ReleaseClipArea();
        m_geometryClip.Clear();
        m_geometryClip.SetPoints(CVizoPointsArray(), TRUE, FALSE);
        nFlags = 2;
    }

    // The old clip comes first, so difference keeps the old clip outside the new area.
    CombineGeometry(m_geometryClip, m_geometryClip, geometry, nFlags);
    // The previous clip is already off the target by now, so a return from here or from the failed
    // layer below leaves drawing unclipped.
    auto* pMask = static_cast<ID2D1Geometry*>(m_geometryClip.GetNative());
    if (pMask == nullptr)
        return;

    // A null size lets Direct2D size the layer itself, so no extent has to be worked out from the
    // mask.
    if (FAILED(m_pRenderTarget->CreateLayer(nullptr, &m_pClipLayer)) || m_pClipLayer == nullptr) {
        m_pClipLayer = nullptr;
        return;
    }
    const D2D1_LAYER_PARAMETERS params = MakeLayerParameters(pMask, VizoD2D::Identity(), 1.0f, nullptr);
    m_pRenderTarget->PushLayer(&params, m_pClipLayer);
}

void CVizoGraphicsManagerD2D::ReleaseClipArea()
{
    // The layer is popped before it is released, and both come before the mask geometry is
    // destroyed at the end, since a pushed layer still uses them.
    if (m_pClipLayer != nullptr) {
        if (m_pRenderTarget != nullptr)
            m_pRenderTarget->PopLayer();
        VizoSafeRelease(m_pClipLayer);
    }
    if (m_bIsClipRect && m_pRenderTarget != nullptr)
        m_pRenderTarget->PopAxisAlignedClip();
    // Cleared even when there is no target, so a second call finds nothing to pop and does no harm
    // to the target's stack.
    m_bIsClipRect = FALSE;
    m_rectClip.SetRectEmpty();
    if (m_geometryClip.GetNative() != nullptr)
        m_geometryClip.Destroy(TRUE);
}

// ---------------------------------------------------------------------------
// Layers

void CVizoGraphicsManagerD2D::SetLayer(const CVizoGeometry& geometry, double opacity, const CVizoTransformMatrix& matrix)
{
    if (m_pRenderTarget == nullptr)
        return;
    // Done before the new layer is created: m_pLayer holds a single pointer, and overwriting it
    // would lose both the old layer and the pop it is owed.
    ReleaseLayer();
    auto* pMask = static_cast<ID2D1Geometry*>(CreateGeometry(const_cast<CVizoGeometry&>(geometry)));
    if (FAILED(m_pRenderTarget->CreateLayer(nullptr, &m_pLayer)) || m_pLayer == nullptr) {
        m_pLayer = nullptr;
        return;
    }
    const D2D1_MATRIX_3X2_F transform = matrix.IsEmpty() ? VizoD2D::Identity() : MakeMatrix(matrix, CVizoSize());
    const D2D1_LAYER_PARAMETERS params = MakeLayerParameters(pMask, transform, static_cast<float>(opacity), nullptr);
    m_pRenderTarget->PushLayer(&params, m_pLayer);
}

void CVizoGraphicsManagerD2D::SetOpacityMaskLayer(const CVizoGeometry& geometry, const CVizoBrush& brush, const CVizoTransformMatrix& matrix)
{
    if (m_pRenderTarget == nullptr)
        return;
    ReleaseLayer();

    // The copy lives as long as the layer: the layer draws through its native brush.
    auto pCopy = std::make_unique<CVizoBrush>(brush);
    ID2D1Brush* pOpacityBrush = nullptr;
    float opacity = 1.0f;
    // A gradient becomes an opacity brush stretched over the geometry's bounds. Without stops, the
    // colour's lightness times the brush opacity gives one number: lightness 0.5 with opacity 0.8
    // makes a layer of 0.4, and black hides the content completely.
    if (!pCopy->GetGradientStops().empty()) {
        const CVizoRect bounds = GetGeometryBoundingRect(geometry);
        pOpacityBrush = CreateBrushForRect(*pCopy, bounds, pCopy->GetGradientType());
        // The earlier layer is already gone at this point, so on failure drawing goes on with no
        // user layer.
        if (pOpacityBrush == nullptr)
            return;
    } else {
        double h = 0, s = 0, l = 0;
        CVizoDrawManager::RGBtoHSL(static_cast<COLORREF>(pCopy->GetColor()), h, s, l);
        opacity = static_cast<float>(pCopy->GetOpacity() * l);
    }

    auto* pMask = static_cast<ID2D1Geometry*>(CreateGeometry(const_cast<CVizoGeometry&>(geometry)));
    if (FAILED(m_pRenderTarget->CreateLayer(nullptr, &m_pLayer)) || m_pLayer == nullptr) {
        m_pLayer = nullptr;
        return;
    }
    const D2D1_MATRIX_3X2_F transform = matrix.IsEmpty() ? VizoD2D::Identity() : MakeMatrix(matrix, CVizoSize());
    const D2D1_LAYER_PARAMETERS params = MakeLayerParameters(pMask, transform, opacity, pOpacityBrush);
    m_pRenderTarget->PushLayer(&params, m_pLayer);
    // Handed over only after the push, so on the failure paths above the copy dies with this call
    // and m_pLayerBrush stays empty.
    m_pLayerBrush = std::move(pCopy);
}

BOOL CVizoGraphicsManagerD2D::PushOpacityLayer(double opacity)
{
    // NaN has to be refused here because std::clamp would pass it through: its comparisons are all
    // false. Infinities are refused too. Finite values outside the range are clamped below, so 1.7
    // becomes 1 and -0.2 becomes 0.
    if (m_pRenderTarget == nullptr || !std::isfinite(opacity))
        return FALSE;
    ID2D1Layer* pLayer = nullptr;
    if (FAILED(m_pRenderTarget->CreateLayer(nullptr, &pLayer)) || pLayer == nullptr)
        return FALSE;
    const D2D1_LAYER_PARAMETERS params =
        MakeLayerParameters(nullptr, VizoD2D::Identity(), static_cast<float>(std::clamp(opacity, 0.0, 1.0)), nullptr);
    m_pRenderTarget->PushLayer(&params, pLayer);
    // Stored only after the push has been made, so the vector's size equals the number of opacity
    // layers on the target.
    m_opacityLayers.push_back(pLayer);
    return TRUE;
}

void CVizoGraphicsManagerD2D::PopOpacityLayer()
{
    if (m_opacityLayers.empty())
        return;
    // Taken off the vector first and released last, because the target still needs the layer while
    // it composes the content in PopLayer.
    ID2D1Layer* pLayer = m_opacityLayers.back();
    m_opacityLayers.pop_back();
    if (m_pRenderTarget != nullptr)
        m_pRenderTarget->PopLayer();
    VizoSafeRelease(pLayer);
}

void CVizoGraphicsManagerD2D::ReleaseLayer()
{
    if (m_pLayer != nullptr) {
        if (m_pRenderTarget != nullptr)
            m_pRenderTarget->PopLayer();
        VizoSafeRelease(m_pLayer);
    }
    // Reset after the pop, since the layer reads its opacity brush until then. For layers from
    // SetLayer this is already empty.
    m_pLayerBrush.reset();
}

// ---------------------------------------------------------------------------
// Transforms

void CVizoGraphicsManagerD2D::PushTransform()
{
    if (m_pRenderTarget == nullptr)
        return;
    auto* pMatrix = new D2D1_MATRIX_3X2_F;
    m_pRenderTarget->GetTransform(pMatrix);
    m_transforms.push_back(pMatrix);
}

BOOL CVizoGraphicsManagerD2D::PopTransform()
{
    if (m_pRenderTarget == nullptr || m_transforms.empty())
        return FALSE;
    D2D1_MATRIX_3X2_F* pMatrix = m_transforms.back();
    m_transforms.pop_back();
    m_pRenderTarget->SetTransform(pMatrix);
    delete pMatrix;
    return TRUE;
}

void CVizoGraphicsManagerD2D::ResetTransform()
{
    if (m_pRenderTarget == nullptr)
        return;
    const D2D1_MATRIX_3X2_F identity = VizoD2D::Identity();
    m_pRenderTarget->SetTransform(&identity);
}

namespace {

// The new transform acts on drawing coordinates first.
void ComposeBefore(ID2D1RenderTarget* pTarget, const D2D1_MATRIX_3X2_F& m)
{
    D2D1_MATRIX_3X2_F current;
    pTarget->GetTransform(&current);
    // With a current shift of 10 to the right and a new scale of 2, x = 1 becomes 2 and then 12.
    // The other order would give 22, because the shift would be scaled as well.
    const D2D1_MATRIX_3X2_F result = VizoD2D::Multiply(m, current);
    pTarget->SetTransform(&result);
}

}  // namespace

void CVizoGraphicsManagerD2D::RotateTransform(double dblAngle, const CVizoPoint& ptCenter)
{
    if (m_pRenderTarget == nullptr)
        return;
    // Each coordinate is tested by itself, so a centre may leave just one of them unset.
    const double cx = ptCenter.x == DBL_MAX ? 0 : ptCenter.x;
    const double cy = ptCenter.y == DBL_MAX ? 0 : ptCenter.y;
    // MakeRotation turns clockwise for positive radians with y pointing down, so the sign is
    // flipped. For 90 degrees it gets minus half pi, which carries (1,0) to (0,-1), upwards on
    // screen.
    ComposeBefore(m_pRenderTarget, MakeRotation(static_cast<float>(-dblAngle * std::numbers::pi / 180),
                                                static_cast<float>(cx), static_cast<float>(cy)));
}

void CVizoGraphicsManagerD2D::ScaleTransform(const CVizoSize& scaleSize, const CVizoPoint& ptCenter)
{
    if (m_pRenderTarget == nullptr)
        return;
    const float sx = static_cast<float>(scaleSize.cx);
    const float sy = static_cast<float>(scaleSize.cy);
    D2D1_MATRIX_3X2_F m = VizoD2D::Identity();
    m._11 = sx;
    m._22 = sy;
    if (!(ptCenter.x == -1 && ptCenter.y == -1 && ptCenter.z == 0)) {
        const D2D1_POINT_2F c = ToD2DPoint(ptCenter);
        // Chosen so that the centre maps to itself. With centre x 50 and scale 2 the offset is 50
        // - 100 = -50, so 50 stays at 50 and 60 goes to 70.
        m._31 = c.x - c.x * sx;
        m._32 = c.y - c.y * sy;
    }
    ComposeBefore(m_pRenderTarget, m);
}

void CVizoGraphicsManagerD2D::TranslateTransform(const CVizoSize& offset)
{
    if (m_pRenderTarget == nullptr)
        return;
    // The offset is in current drawing units: after a scale of 2, an offset of 10 moves the output
    // by 20.
    ComposeBefore(m_pRenderTarget, VizoD2D::Translation(static_cast<float>(offset.cx), static_cast<float>(offset.cy)));
}

void CVizoGraphicsManagerD2D::MultiplyTransform(const CVizoTransformMatrix& matrix)
{
    if (m_pRenderTarget == nullptr || matrix.IsEmpty())
        return;
    ComposeBefore(m_pRenderTarget, MakeMatrix(matrix, CVizoSize()));
}

D2D1_MATRIX_3X2_F CVizoGraphicsManagerD2D::MakeRotation(float radians, float cx, float cy)
{
    float s = std::sin(radians);
    float c = std::cos(radians);
    // Quarter turns give exact 0 and +-1, so rotated pixels stay on the grid.
    const double quarters = radians / (std::numbers::pi / 2);
    if (std::fabs(quarters - std::round(quarters)) < 1e-6) {
        // Rounds to the nearest whole number. The cosine of a quarter turn in float is a tiny
        // non-zero value and becomes 0, while a sine near -1 becomes -1.
        s = std::floor(s + 0.5f);
        c = std::floor(c + 0.5f);
    }
    D2D1_MATRIX_3X2_F m;
    m._11 = c;
    m._12 = s;
    m._21 = -s;
    m._22 = c;
    // The translation that keeps the centre in place. A quarter turn with c = 0 and s = 1 about
    // (10,20) gives offsets 30 and 10, so (10,20) maps to (-20 + 30, 10 + 10), which is itself
    // again.
    m._31 = cx - (c * cx - s * cy);
    m._32 = cy - (s * cx + c * cy);
    return m;
}

// With a width of 200 a horizontal translation of 0.5 becomes 100, 1 becomes 200, and 1.5 stays
// 1.5 because it counts as absolute. A size of zero or less on an axis leaves that axis's
// translation as given.
D2D1_MATRIX_3X2_F CVizoGraphicsManagerD2D::MakeMatrix(const std::vector<double>& values, const CVizoSize& size)
{
    // Missing values stay 0 and those past the sixth are ignored. An empty list gives an all-zero
    // matrix, not the identity, and would collapse the drawing to a point; that is why the callers
    // above test IsEmpty first.
    double v[6] = {0, 0, 0, 0, 0, 0};
    for (size_t i = 0; i < values.size() && i < 6; i++)
        v[i] = values[i];
    // Translations of at most one unit are fractions of the size.
    if (size.cx > 0 && std::fabs(v[4]) > 0 && std::fabs(v[4]) <= 1)
        v[4] *= size.cx;
    if (size.cy > 0 && std::fabs(v[5]) > 0 && std::fabs(v[5]) <= 1)
        v[5] *= size.cy;
    D2D1_MATRIX_3X2_F m;
    m._11 = static_cast<float>(v[0]);
    m._12 = static_cast<float>(v[1]);
    m._21 = static_cast<float>(v[2]);
    m._22 = static_cast<float>(v[3]);
    m._31 = static_cast<float>(v[4]);
    m._32 = static_cast<float>(v[5]);
    return m;
}

D2D1_MATRIX_3X2_F CVizoGraphicsManagerD2D::MakeMatrix(const CVizoTransformMatrix& matrix, const CVizoSize& size)
{
    return MakeMatrix(matrix.GetValues(), size);
}

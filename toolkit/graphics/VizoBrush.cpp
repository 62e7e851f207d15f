/*
 * Holds the description of a brush and keeps it in step with a native object that the graphics
 * manager makes from it. Setters drop that native object before they write new fields, while the
 * recolouring methods change colours in place through ForEachColor. SetOpacity is the exception:
 * it keeps the native brush and asks the owner to update it. Clearing, copying and assignment all
 * meet in CopyFrom, which leaves an equal brush alone. The gradient image belongs to the brush,
 * whereas the cached object is only a pointer to forget.
 */
#include "VizoBrush.h"
#include "VizoGraphicsManager.h"
#include "VizoToolBarImages.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CVizoBrush, CVizoGraphicsResource)

CVizoBrush::CVizoBrush(const CVizoColor& color, double opacity) : m_dblOpacity(opacity), m_color1(color) {}

CVizoBrush::CVizoBrush(const CVizoColor& color1, const CVizoColor& color2, int gradientType, double opacity)
    : m_dblOpacity(opacity), m_color1(color1), m_color2(color2), m_nGradientType(gradientType) {}

CVizoBrush::CVizoBrush(const CVizoColor& color, int gradientType, double opacity)
    : m_dblOpacity(opacity), m_color1(color), m_color2(1.0, 1.0, 1.0, 1.0), m_nGradientType(gradientType) {}

CVizoBrush::~CVizoBrush() {
    DeleteGradientImage();
    // Destroy has to run here: once the base destructor starts, virtual calls no longer reach this
    // class's DestroyNative.
    Destroy(TRUE);
}

BOOL CVizoBrush::Destroy(BOOL bDetach) {
    // The pointer is dropped without a delete, since the brush does not own the object behind it.
    m_pCached = nullptr;
    m_bTransformsApplied = FALSE;
    return CVizoGraphicsResource::Destroy(bDetach);
}

BOOL CVizoBrush::DestroyNative(CVizoGraphicsManager& owner) { return owner.DestroyBrush(*this); }

// Const callers may create the list, as the pointer is mutable; it then stays until
// DeleteGradientImage or the destructor runs.
CVizoToolBarImages* CVizoBrush::GetGradientImage() const {
    if (!m_pImageList) m_pImageList = new CVizoToolBarImages;
    return m_pImageList;
}

void CVizoBrush::DeleteGradientImage() const {
    delete m_pImageList;
    m_pImageList = nullptr;
}

BOOL CVizoBrush::IsTranslucent() const {
    if (m_dblOpacity < 1.0 || m_color1.alpha < 1.0) return TRUE;
    return m_nGradientType != Solid && m_color2.alpha < 1.0;
}

const CVizoBrush& CVizoBrush::Fresh() {
    // Never destroyed: brushes may be cleared while statics are torn down.
    static const CVizoBrush* const pFresh = new CVizoBrush;
    return *pFresh;
}

BOOL CVizoBrush::IsEmpty() const { return m_color1.IsNull() && m_color2.IsNull() && m_image.IsSourceEmpty() && m_stops.empty(); }

// Compares exactly, but without the points and transforms; CopyFrom checks those itself before it
// skips a copy.
BOOL CVizoBrush::IsEqual(const CVizoBrush& o) const {
    if (!m_stops.empty() && m_stops != o.m_stops) return FALSE;
    return m_nGradientType == o.m_nGradientType && m_dblOpacity == o.m_dblOpacity && m_color1 == o.m_color1 &&
           m_color2 == o.m_color2 && m_nBackEndData[0] == o.m_nBackEndData[0] && m_nBackEndData[1] == o.m_nBackEndData[1] &&
           m_nBevelSize == o.m_nBevelSize && m_image.IsEqual(o.m_image) && m_nImageMode == o.m_nImageMode &&
           m_nExtendMode == o.m_nExtendMode;
}

// The flags turn the copy into a merge that skips an empty source or an empty target. The gradient
// image is not copied: each brush deletes its own, and a shared pointer would be deleted twice.
void CVizoBrush::CopyFrom(const CVizoBrush& o, BOOL skipIfOtherEmpty, BOOL skipIfThisEmpty) {
    if (this == &o || (skipIfOtherEmpty && o.IsEmpty()) || (skipIfThisEmpty && IsEmpty())) return;
    // Equal brushes keep their native object (stops compare only when this has some).
    if (IsEqual(o) && m_stops == o.m_stops && m_points[0] == o.m_points[0] && m_points[1] == o.m_points[1] &&
        m_points[2] == o.m_points[2] && m_transforms.empty() && o.m_transforms.empty())
        return;
    Destroy(TRUE);
    m_dblOpacity = o.m_dblOpacity;
    m_color1 = o.m_color1;
    m_color2 = o.m_color2;
    m_nGradientType = o.m_nGradientType;
    m_nBackEndData[0] = o.m_nBackEndData[0];
    m_nBackEndData[1] = o.m_nBackEndData[1];
    m_nBevelSize = o.m_nBevelSize;
    m_image.CopyFrom(o.m_image);
    m_nImageMode = o.m_nImageMode;
    m_stops = o.m_stops;
    std::copy(std::begin(o.m_points), std::end(o.m_points), m_points);
    m_transforms = o.m_transforms;
    m_nExtendMode = o.m_nExtendMode;
    m_pCached = nullptr;
}

void CVizoBrush::SetColors(const CVizoColor& color1, const CVizoColor& color2, int gradientType, double opacity) {
    if (gradientType == m_nGradientType && opacity == m_dblOpacity && color1 == m_color1 && color2 == m_color2) return;
    if (!m_image.IsSourceEmpty()) {
        // An image brush given the two colours it already has keeps its image and changes only in
        // opacity; other colours remove the image.
        if (color1 == m_color1 && color2 == m_color2) {
            SetOpacity(opacity);
            return;
        }
        m_image.Clear();
    }
    ResetNative();
    m_nGradientType = gradientType;
    m_dblOpacity = opacity;
    m_color1 = color1;
    m_color2 = color2;
    m_stops.clear();
    m_pCached = nullptr;
}

void CVizoBrush::SetOpacity(double opacity) {
    if (opacity == m_dblOpacity) return;
    m_dblOpacity = opacity;
    if (m_pOwner) m_pOwner->UpdateBrushOpacity(*this);
}

void CVizoBrush::SetImage(const CVizoImage& image, const CVizoColor& color, int imageMode) {
    if (m_image.IsEqual(image) && color == m_color1 && imageMode == m_nImageMode) return;
    ResetNative();
    m_color1 = color;
    m_color2 = CVizoColor();
    m_stops.clear();
    m_nGradientType = Solid;
    m_image.CopyFrom(image);
    m_image.Destroy(TRUE);
    m_nImageMode = imageMode;
    m_pCached = nullptr;
}

void CVizoBrush::MakeOpacityMask(double opacity) {
    if (opacity < 0) opacity = m_dblOpacity;
    auto partial = [](double a) { return a >= 0 && a < 1; };
    // Without stops the brush becomes solid white and its alpha moves into the opacity: opacity
    // 0.8 and alpha 0.5 give 0.4.
    if (m_stops.empty()) {
        if (partial(m_color1.alpha)) opacity *= m_color1.alpha;
        SetColor(CVizoColor(1.0, 1.0, 1.0, 1.0), opacity);
        return;
    }
    Destroy(TRUE);
    // With stops the factor goes into the stop's alpha, so the fade along the gradient survives:
    // at opacity 0.8 a stop of alpha 0.5 becomes 0.4, an opaque one 0.8.
    for (CVizoBrushGradientStop& stop : m_stops)
        stop.m_color = CVizoColor(1.0, 1.0, 1.0, partial(stop.m_color.alpha) ? opacity * stop.m_color.alpha : opacity);
}

void CVizoBrush::Interpolate(const CVizoBrush& other, double fraction) {
    fraction = std::clamp(fraction, 0.0, 1.0);
    // The fraction is this brush's share: opacity 1.0 here, 0.2 in the other and fraction 0.25
    // give 0.15 + 0.25 = 0.4. Kind, stops and image stay as they are.
    auto mix = [fraction](double o, double t) { return o * (1 - fraction) + t * fraction; };
    auto mixColor = [&](CVizoColor& c, const CVizoColor& o) {
        c = CVizoColor(mix(o.red, c.red), mix(o.green, c.green), mix(o.blue, c.blue), mix(o.alpha, c.alpha));
    };
    ResetNative();
    mixColor(m_color1, other.m_color1);
    mixColor(m_color2, other.m_color2);
    m_dblOpacity = mix(other.m_dblOpacity, m_dblOpacity);
    m_pCached = nullptr;
}

void CVizoBrush::SetLinearGradient(const std::vector<CVizoBrushGradientStop>& stops, const CVizoPoint& start, const CVizoPoint& end,
                                   const std::vector<CVizoTransformMatrix>& transforms, int extendMode) {
    ResetNative();
    m_nGradientType = LinearStops;
    m_stops = stops;
    m_points[0] = start;
    m_points[1] = end;
    m_transforms = transforms;
    m_nExtendMode = extendMode;
    m_pCached = nullptr;
}

void CVizoBrush::SetRadialGradient(const std::vector<CVizoBrushGradientStop>& stops, const CVizoPoint& center, const CVizoPoint& radii,
                                   const CVizoPoint& origin, const std::vector<CVizoTransformMatrix>& transforms, int extendMode) {
    ResetNative();
    m_nGradientType = RadialStops;
    m_stops = stops;
    // The points are stored as centre, origin, radii, which is not the parameter order; readers of
    // GetPoint depend on these indices.
    m_points[0] = center;
    m_points[1] = origin;
    m_points[2] = radii;
    m_transforms = transforms;
    m_nExtendMode = extendMode;
    m_pCached = nullptr;
}

template <typename Fn>
BOOL CVizoBrush::ForEachColor(Fn fn) {
    BOOL changed = FALSE;
    auto apply = [&](CVizoColor& c) {
        // An empty colour means none was given; changing its channels would make it count as a
        // real one.
        if (c.IsNull()) return;
        const CVizoColor before = c;
        fn(c);
        if (c != before) changed = TRUE;
    };
    apply(m_color1);
    apply(m_color2);
    for (CVizoBrushGradientStop& stop : m_stops) apply(stop.m_color);
    return changed;
}

void CVizoBrush::MakeDarker(double ratio) {
    // The native brush goes unconditionally, because the image is altered too and the result of
    // ForEachColor says nothing about it.
    Destroy(TRUE);
    m_image.MakeDarker(ratio);
    ForEachColor([ratio](CVizoColor& c) { c.MakeDarker(ratio); });
}

void CVizoBrush::MakeLighter(double ratio) {
    Destroy(TRUE);
    m_image.MakeLighter(ratio);
    ForEachColor([ratio](CVizoColor& c) { c.MakeLighter(ratio); });
}

void CVizoBrush::MakePale(double lightness) {
    Destroy(TRUE);
    m_image.MakePale(lightness);
    ForEachColor([lightness](CVizoColor& c) { c.SetLightness(lightness); });
}

void CVizoBrush::ReplaceHue(COLORREF from, COLORREF to, BOOL keepLightness) {
    // Only colours can change here, so a native brush whose colours stay the same is kept.
    if (ForEachColor([&](CVizoColor& c) { c.ReplaceHue(from, to, keepLightness); })) Destroy(TRUE);
}

void CVizoBrush::ReplaceColor(COLORREF from, COLORREF to) {
    const CVizoColor target(to, 1.0);
    const BOOL changed = ForEachColor([&](CVizoColor& c) {
        // Compares rounded bytes and ignores the top byte of from: a red of 0.5 counts as 128.
        // Only the three channels are replaced, so alpha survives.
        if ((static_cast<COLORREF>(c) & 0xFFFFFF) == (from & 0xFFFFFF)) {
            c.red = target.red;
            c.green = target.green;
            c.blue = target.blue;
        }
    });
    if (changed) Destroy(TRUE);
}

void CVizoBrush::ConvertToGray(double luminanceRatio) {
    if (ForEachColor([luminanceRatio](CVizoColor& c) { c.ConvertToGray(luminanceRatio); })) Destroy(TRUE);
}

void CVizoBrush::InvertColors() {
    if (ForEachColor([](CVizoColor& c) { c.InvertColors(); })) Destroy(TRUE);
}

void CVizoBrush::MakeMonochrome() {
    if (ForEachColor([](CVizoColor& c) { c.MakeMonochrome(); })) Destroy(TRUE);
}

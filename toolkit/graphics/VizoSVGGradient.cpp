/*
 * Turns gradient elements into paint brushes in two passes. While an element is read, the shared
 * constructor keeps its attributes as text and its stops as colours, and the derived constructor
 * builds a first brush from them. Once the document is complete, ApplyClassStyles follows the
 * href, fills in what is missing and builds the brush again. Colour changes go to both the brush
 * and the stops, so the two stay in step.
 */
#include "VizoSVGGradient.h"
#include "VizoSVGValues.h"
#include "VizoSVGViewBox.h"
#include "VizoXmlElement.h"
#include "VizoXmlNodeList.h"

#include <cmath>

IMPLEMENT_DYNAMIC(CVizoSVGGradient, CVizoSVGBase)
IMPLEMENT_DYNCREATE(CVizoSVGLinearGradient, CVizoSVGGradient)
IMPLEMENT_DYNCREATE(CVizoSVGRadialGradient, CVizoSVGGradient)

namespace {

// What a gradient may take from the one its href names when it does not give it.
const LPCWSTR kInheritedAttributes[] = {L"gradientUnits", L"gradientTransform", L"spreadMethod", L"x1", L"y1", L"x2", L"y2",
                                        L"cx", L"cy", L"r", L"fx", L"fy"};

// One coordinate or radius of a gradient. In user space a number is in user
// units and a percentage is of the viewport's `extent`; in the bounding box
// both are shares of the box, which the brush takes as percentages.
double GradientLength(const CString& text, double defaultPercent, BOOL userSpace, double extent) {
    // With an extent of 200 in user space, an absent value with a default of 50 gives 100, "25%"
    // gives 50 and "25" stays 25. In the bounding box "25%" and "0.25" both give 25.
    if (text.IsEmpty()) return userSpace ? defaultPercent / 100 * extent : defaultPercent;
    const double value = SVGParseNumber(text, 0);
    const bool percent = text.Find(L'%') >= 0;
    if (userSpace) return percent ? value / 100 * extent : value;
    return percent ? value : value * 100;
}

}  // namespace

CVizoSVGGradient::CVizoSVGGradient(CVizoSVGBase* parent, CVizoXmlElement& element) : CVizoSVGBase(parent, element) {
    CString href = SVGGetAttributeString(element, L"xlink:href");
    if (href.IsEmpty()) href = SVGGetAttributeString(element, L"href");
    if (!href.IsEmpty()) {
        m_strHref = href.Mid(1);
        // The result is null when the gradient named has not been read yet; Inherit tries again
        // from the kept id.
        m_pReferenced = dynamic_cast<CVizoSVGGradient*>(FindReferencedElement(parent, m_strHref));
    }
    // Only non-empty values are stored, so an empty result from Attribute means absent, which
    // Inherit relies on.
    for (LPCWSTR name : kInheritedAttributes) {
        const CString text = SVGGetAttributeString(element, name);
        if (!text.IsEmpty()) m_attributes.emplace_back(name, text);
    }
    ReadCommon();

    CVizoXmlNodeList nodes = element.GetChildNodes();
    const long count = nodes.GetLength();
    for (long i = 0; i < count; ++i) {
        CVizoXmlElement stop = nodes.GetItem(i);
        if (stop.IsEmpty() || stop.GetName() != L"stop") continue;
        const CString style = SVGGetAttributeString(stop, L"style");
        CString colorText = SVGFindDeclaration(style, L"stop-color");
        if (colorText.IsEmpty()) colorText = SVGGetAttributeString(stop, L"stop-color");
        CString opacityText = SVGFindDeclaration(style, L"stop-opacity");
        if (opacityText.IsEmpty()) opacityText = SVGGetAttributeString(stop, L"stop-opacity");
        const double opacity = SVGParseNumber(opacityText, 1.0);
        const CVizoColor color = SVGParseColor(colorText);  // an empty colour is black
        const CString offsetText = SVGGetAttributeString(stop, L"offset");
        double offset = SVGParseNumber(offsetText, 0);
        // Offsets are kept as fractions: "40%" and "0.4" both give 0.4.
        if (offsetText.Find(L'%') >= 0) offset /= 100;
        m_stops.emplace_back(CVizoColor(color.red, color.green, color.blue, opacity), offset);
    }
    // Without stops of its own, the first gradient up the href chain that has
    // some lends them; the whole chain is followed again once the document is read.
    int hops = 0;
    for (CVizoSVGGradient* g = m_pReferenced; m_stops.empty() && g && hops < 64; g = g->m_pReferenced, ++hops)
        m_stops = g->m_stops;
}

CString CVizoSVGGradient::Attribute(LPCWSTR name) const {
    for (const auto& [key, value] : m_attributes)
        if (key == name) return value;
    return CString();
}

void CVizoSVGGradient::ReadCommon() {
    // This runs a second time after Inherit, so the transforms are replaced (FALSE) and not added
    // to; otherwise the gradient's own transform would be there twice.
    ReadTransformText(Attribute(L"gradientTransform"), FALSE);
    m_bUserSpace = Attribute(L"gradientUnits") == L"userSpaceOnUse";
    const CString spread = Attribute(L"spreadMethod");
    m_nSpread = spread == L"repeat" ? 1 : spread == L"reflect" ? 2 : 0;
}

void CVizoSVGGradient::Inherit(int depth) {
    // The flag ends href cycles; the bound, absurdly long chains.
    if (m_bInherited || depth > 64) return;
    // Set before the recursion: when a refers to b and b to a, the call that comes back to a
    // returns at once, and b is completed from what a gave itself.
    m_bInherited = TRUE;
    if (!m_pReferenced && !m_strHref.IsEmpty())
        m_pReferenced = dynamic_cast<CVizoSVGGradient*>(FindReferencedElement(m_pParent, m_strHref));
    if (!m_pReferenced || m_pReferenced == this) return;
    // The referenced gradient is completed first, so values from further up the chain arrive
    // through it.
    m_pReferenced->Inherit(depth + 1);
    if (m_stops.empty()) m_stops = m_pReferenced->m_stops;
    // Own values win: with x1 given here and both x1 and x2 there, only x2 is taken.
    for (const auto& [key, value] : m_pReferenced->m_attributes)
        if (Attribute(key).IsEmpty()) m_attributes.emplace_back(key, value);
}

void CVizoSVGGradient::ApplyClassStyles() {
    CVizoSVGBase::ApplyClassStyles();
    // Without an href the brush from the constructor is already complete. The flag keeps the
    // rebuild to a single run.
    if (m_strHref.IsEmpty() || m_bRebuilt) return;
    m_bRebuilt = TRUE;
    Inherit(0);
    ReadCommon();
    BuildPaint();
}

template <typename Fn>
void CVizoSVGGradient::ForEachStopColor(Fn fn) {
    for (CVizoBrushGradientStop& stop : m_stops) fn(stop.m_color);
}

void CVizoSVGGradient::ReplaceHue(COLORREF from, COLORREF to, BOOL keepLightness) {
    // The stops are recoloured along with the brush because BuildPaint works from them and
    // gradients that refer here take them over; left alone, they would bring the old colours back.
    m_brPaint.ReplaceHue(from, to, keepLightness);
    ForEachStopColor([&](CVizoColor& c) { c.ReplaceHue(from, to, keepLightness); });
}

void CVizoSVGGradient::ReplaceColor(COLORREF from, COLORREF to) {
    m_brPaint.ReplaceColor(from, to);
    const CVizoColor target(to, 1.0);
    ForEachStopColor([&](CVizoColor& c) {
        // Only red, green and blue are compared and replaced, so a stop keeps its own opacity.
        if ((static_cast<COLORREF>(c) & 0xFFFFFF) == (from & 0xFFFFFF)) {
            c.red = target.red;
            c.green = target.green;
            c.blue = target.blue;
        }
    });
}

void CVizoSVGGradient::InvertColors() {
    m_brPaint.InvertColors();
    ForEachStopColor([](CVizoColor& c) { c.InvertColors(); });
}

void CVizoSVGGradient::ConvertToGray(double factor) {
    m_brPaint.ConvertToGray(factor);
    ForEachStopColor([factor](CVizoColor& c) { c.ConvertToGray(factor); });
}

void CVizoSVGGradient::MakeLighter(double ratio) {
    m_brPaint.MakeLighter(ratio);
    ForEachStopColor([ratio](CVizoColor& c) { c.MakeLighter(ratio); });
}

void CVizoSVGGradient::MakeDarker(double ratio) {
    m_brPaint.MakeDarker(ratio);
    ForEachStopColor([ratio](CVizoColor& c) { c.MakeDarker(ratio); });
}

void CVizoSVGGradient::MakeMonochrome() {
    m_brPaint.MakeMonochrome();
    ForEachStopColor([](CVizoColor& c) { c.MakeMonochrome(); });
}

void CVizoSVGGradient::CopyFrom(const CVizoSVGBase& source) {
    if (this == &source) return;
    CVizoSVGBase::CopyFrom(source);
    auto* s = dynamic_cast<const CVizoSVGGradient*>(&source);
    if (!s) return;
    m_brPaint = s->m_brPaint;
    m_stops = s->m_stops;
    m_bUserSpace = s->m_bUserSpace;
    m_nSpread = s->m_nSpread;
    // The source's pointer leads into the source's tree, so the copy keeps only the id. If the
    // source was not completed yet, the copied flags let this gradient look the id up from its own
    // parent; if it was, the copied stops and attributes are already the full set.
    m_pReferenced = nullptr;
    m_strHref = s->m_strHref;
    m_attributes = s->m_attributes;
    m_bInherited = s->m_bInherited;
    m_bRebuilt = s->m_bRebuilt;
}

CVizoSVGLinearGradient::CVizoSVGLinearGradient(CVizoSVGBase* parent, CVizoXmlElement& element) : CVizoSVGGradient(parent, element) {
    // Called here and not in the shared constructor, where a virtual call would reach only the
    // empty base version.
    BuildPaint();
}

CVizoSize CVizoSVGGradient::ViewportSize() {
    const CVizoSVGBase* root = GetRoot();
    const CVizoRect box = root->GetViewBox();
    // A view box with a zero or negative side does not count; the root's width and height stand in
    // for it.
    if (box.Width() > 0 && box.Height() > 0) return CVizoSize(box.Width(), box.Height());
    if (auto* view = dynamic_cast<const CVizoSVGViewBox*>(root)) return CVizoSize(view->m_dblWidth, view->m_dblHeight);
    return CVizoSize();
}

// Points in user space are absolute (z = 1), whatever their value: a gradient
// that starts at the origin starts there, not at the shape's corner.
void CVizoSVGLinearGradient::BuildPaint() {
    const BOOL user = m_bUserSpace;
    const CVizoSize viewport = user ? ViewportSize() : CVizoSize();
    const double z = user ? 1 : 0;
    // By default the line runs across the full width and stays level: with a viewport 300 wide in
    // user space, an absent x2 gives 300.
    const CVizoPoint p1(GradientLength(Attribute(L"x1"), 0, user, viewport.cx), GradientLength(Attribute(L"y1"), 0, user, viewport.cy), z);
    const CVizoPoint p2(GradientLength(Attribute(L"x2"), 100, user, viewport.cx), GradientLength(Attribute(L"y2"), 0, user, viewport.cy), z);
    m_brPaint.SetLinearGradient(m_stops, p1, p2, m_transforms, m_nSpread);
}

CVizoSVGRadialGradient::CVizoSVGRadialGradient(CVizoSVGBase* parent, CVizoXmlElement& element) : CVizoSVGGradient(parent, element) {
    BuildPaint();
}

void CVizoSVGRadialGradient::BuildPaint() {
    const BOOL user = m_bUserSpace;
    const CVizoSize viewport = user ? ViewportSize() : CVizoSize();
    const double z = user ? 1 : 0;
    const CVizoPoint centre(GradientLength(Attribute(L"cx"), 50, user, viewport.cx), GradientLength(Attribute(L"cy"), 50, user, viewport.cy), z);
    // An absent focus coordinate is the centre's.
    const CString fx = Attribute(L"fx"), fy = Attribute(L"fy");
    // The centre is already converted, so in the bounding box cx="0.3" without fx puts the focus
    // at 30. Passing the empty text to GradientLength would give 50 instead.
    const CVizoPoint focus(fx.IsEmpty() ? centre.x : GradientLength(fx, 50, user, viewport.cx),
                           fy.IsEmpty() ? centre.y : GradientLength(fy, 50, user, viewport.cy), z);
    // A percentage radius in user space is of the viewport's normalised diagonal.
    const double diagonal = std::sqrt((viewport.cx * viewport.cx + viewport.cy * viewport.cy) / 2);
    // For a viewport of 300 by 400 the diagonal is the root of 125000, about 353.6, so an absent r
    // gives about 176.8 in user space.
    const double r = GradientLength(Attribute(L"r"), 50, user, diagonal);
    m_brPaint.SetRadialGradient(m_stops, centre, CVizoPoint(r, r, z), focus, m_transforms, m_nSpread);
}

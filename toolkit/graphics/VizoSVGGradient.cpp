#include "VizoSVGGradient.h"
#include "VizoSVGValues.h"
#include "VizoXmlElement.h"
#include "VizoXmlNodeList.h"

IMPLEMENT_DYNAMIC(CVizoSVGGradient, CVizoSVGBase)
IMPLEMENT_DYNCREATE(CVizoSVGLinearGradient, CVizoSVGGradient)
IMPLEMENT_DYNCREATE(CVizoSVGRadialGradient, CVizoSVGGradient)

namespace {

// What a gradient may take from the one its href names when it does not give it.
const LPCWSTR kInheritedAttributes[] = {L"gradientUnits", L"gradientTransform", L"spreadMethod", L"x1", L"y1", L"x2", L"y2",
                                        L"cx", L"cy", L"r", L"fx", L"fy"};

}  // namespace

CVizoSVGGradient::CVizoSVGGradient(CVizoSVGBase* parent, CVizoXmlElement& element) : CVizoSVGBase(parent, element) {
    CString href = SVGGetAttributeString(element, L"xlink:href");
    if (href.IsEmpty()) href = SVGGetAttributeString(element, L"href");
    if (!href.IsEmpty()) {
        m_strHref = href.Mid(1);
        m_pReferenced = dynamic_cast<CVizoSVGGradient*>(FindReferencedElement(parent, m_strHref));
    }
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
    ReadTransformText(Attribute(L"gradientTransform"), FALSE);
    m_bUserSpace = Attribute(L"gradientUnits") == L"userSpaceOnUse";
    const CString spread = Attribute(L"spreadMethod");
    m_nSpread = spread == L"repeat" ? 1 : spread == L"reflect" ? 2 : 0;
}

void CVizoSVGGradient::Inherit(int depth) {
    // The flag ends href cycles; the bound, absurdly long chains.
    if (m_bInherited || depth > 64) return;
    m_bInherited = TRUE;
    if (!m_pReferenced && !m_strHref.IsEmpty())
        m_pReferenced = dynamic_cast<CVizoSVGGradient*>(FindReferencedElement(m_pParent, m_strHref));
    if (!m_pReferenced || m_pReferenced == this) return;
    m_pReferenced->Inherit(depth + 1);
    if (m_stops.empty()) m_stops = m_pReferenced->m_stops;
    for (const auto& [key, value] : m_pReferenced->m_attributes)
        if (Attribute(key).IsEmpty()) m_attributes.emplace_back(key, value);
}

void CVizoSVGGradient::ApplyClassStyles() {
    CVizoSVGBase::ApplyClassStyles();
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
    m_brPaint.ReplaceHue(from, to, keepLightness);
    ForEachStopColor([&](CVizoColor& c) { c.ReplaceHue(from, to, keepLightness); });
}

void CVizoSVGGradient::ReplaceColor(COLORREF from, COLORREF to) {
    m_brPaint.ReplaceColor(from, to);
    const CVizoColor target(to, 1.0);
    ForEachStopColor([&](CVizoColor& c) {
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
    m_pReferenced = nullptr;
    m_strHref = s->m_strHref;
    m_attributes = s->m_attributes;
    m_bInherited = s->m_bInherited;
    m_bRebuilt = s->m_bRebuilt;
}

CVizoSVGLinearGradient::CVizoSVGLinearGradient(CVizoSVGBase* parent, CVizoXmlElement& element) : CVizoSVGGradient(parent, element) {
    BuildPaint();
}

void CVizoSVGLinearGradient::BuildPaint() {
    BOOL ax1 = FALSE, ay1 = FALSE, ax2 = FALSE, ay2 = FALSE;
    // Coordinates are percentages unless written as absolute values.
    CVizoPoint p1(SVGReadLengthText(Attribute(L"x1"), 0, &ax1, TRUE), SVGReadLengthText(Attribute(L"y1"), 0, &ay1, TRUE));
    CVizoPoint p2(SVGReadLengthText(Attribute(L"x2"), 100, &ax2, TRUE), SVGReadLengthText(Attribute(L"y2"), 0, &ay2, TRUE));
    auto mark = [this](CVizoPoint& p, BOOL ax, BOOL ay) {
        if (m_bUserSpace && (ax || ay) && !(p.x == 0 && p.y == 0)) {
            p.z = 1;  // absolute
            if (!ax) p.x /= 100;
            if (!ay) p.y /= 100;
        }
    };
    mark(p1, ax1, ay1);
    mark(p2, ax2, ay2);
    m_brPaint.SetLinearGradient(m_stops, p1, p2, m_transforms, m_nSpread);
}

CVizoSVGRadialGradient::CVizoSVGRadialGradient(CVizoSVGBase* parent, CVizoXmlElement& element) : CVizoSVGGradient(parent, element) {
    BuildPaint();
}

void CVizoSVGRadialGradient::BuildPaint() {
    BOOL acx = FALSE, acy = FALSE;
    CVizoPoint centre(SVGReadLengthText(Attribute(L"cx"), 50, &acx, TRUE), SVGReadLengthText(Attribute(L"cy"), 50, &acy, TRUE));
    const bool centreAbsolute = acx && acy && !(centre.x == 0 && centre.y == 0);
    BOOL afx = acx, afy = acy;  // an absent focus coordinate takes the centre's mark
    CVizoPoint focus(SVGReadLengthText(Attribute(L"fx"), centre.x, &afx, TRUE), SVGReadLengthText(Attribute(L"fy"), centre.y, &afy, TRUE));
    const bool focusAbsolute = afx && afy;
    BOOL ar = FALSE;
    double r = SVGReadLengthText(Attribute(L"r"), 50, &ar, TRUE);
    bool radiusAbsolute = ar != 0;
    if (ar && (!centreAbsolute || !focusAbsolute) && !m_bUserSpace) {
        r *= 100;
        radiusAbsolute = false;
    }
    centre.z = centreAbsolute ? 1 : 0;
    focus.z = focusAbsolute ? 1 : 0;
    const CVizoPoint radii(r, r, radiusAbsolute ? 1 : 0);
    m_brPaint.SetRadialGradient(m_stops, centre, radii, focus, m_transforms, m_nSpread);
}

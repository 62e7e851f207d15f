// Linear and radial gradients: their stops and the finished paint brush.
#pragma once

#include "VizoBrushGradientStop.h"
#include "VizoSVGBase.h"
#include "VizoSize.h"

#include <utility>
#include <vector>

class CVizoSVGGradient : public CVizoSVGBase {
    DECLARE_DYNAMIC(CVizoSVGGradient)
public:
    void ReplaceHue(COLORREF from, COLORREF to, BOOL keepLightness) override;
    void ReplaceColor(COLORREF from, COLORREF to) override;
    void InvertColors() override;
    void ConvertToGray(double factor) override;
    void MakeLighter(double ratio) override;
    void MakeDarker(double ratio) override;
    void MakeMonochrome() override;
    void CopyFrom(const CVizoSVGBase& source) override;
    // Runs once the whole document is read: the href is resolved then (the
    // gradient named may come later), and the attributes this gradient does
    // not give, and its stops when it has none, come from the one named.
    void ApplyClassStyles() override;

    CVizoSVGBrush m_brPaint;
    std::vector<CVizoBrushGradientStop> m_stops;
    CVizoSVGGradient* m_pReferenced = nullptr;  // not owned
    CString m_strHref;  // the referenced id, kept until the document is complete
    // The gradient attributes given here, then those taken through the href.
    std::vector<std::pair<CString, CString>> m_attributes;
    BOOL m_bUserSpace = FALSE;
    int m_nSpread = 0;  // 0 pad, 1 repeat, 2 reflect

protected:
    CVizoSVGGradient() = default;
    // The common part: href, transform, units, spread and stops.
    CVizoSVGGradient(CVizoSVGBase* parent, CVizoXmlElement& element);
    // The attribute's text, empty when absent.
    CString Attribute(LPCWSTR name) const;
    // Transform, units and spread from the attributes.
    void ReadCommon();
    // The paint brush from the attributes and stops.
    virtual void BuildPaint() {}
    // The root's view box size (its width and height without one): what
    // percentages in user space are of.
    CVizoSize ViewportSize();

private:
    template <typename Fn>
    void ForEachStopColor(Fn fn);
    // Completes this gradient from the href chain: stops, then attributes.
    void Inherit(int depth);
    BOOL m_bInherited = FALSE;
    BOOL m_bRebuilt = FALSE;
};

class CVizoSVGLinearGradient : public CVizoSVGGradient {
    DECLARE_DYNCREATE(CVizoSVGLinearGradient)
public:
    CVizoSVGLinearGradient() = default;
    CVizoSVGLinearGradient(CVizoSVGBase* parent, CVizoXmlElement& element);

protected:
    void BuildPaint() override;
};

class CVizoSVGRadialGradient : public CVizoSVGGradient {
    DECLARE_DYNCREATE(CVizoSVGRadialGradient)
public:
    CVizoSVGRadialGradient() = default;
    CVizoSVGRadialGradient(CVizoSVGBase* parent, CVizoXmlElement& element);

protected:
    void BuildPaint() override;
};

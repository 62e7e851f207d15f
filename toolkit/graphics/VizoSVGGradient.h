// Linear and radial gradients: their stops and the finished paint brush.
#pragma once

#include "VizoBrushGradientStop.h"
#include "VizoSVGBase.h"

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

    CVizoSVGBrush m_brPaint;
    std::vector<CVizoBrushGradientStop> m_stops;
    CVizoSVGGradient* m_pReferenced = nullptr;  // not owned; read earlier in the document
    BOOL m_bUserSpace = FALSE;
    int m_nSpread = 0;  // 0 pad, 1 repeat, 2 reflect

protected:
    CVizoSVGGradient() = default;
    // The common part: href, transform, units, spread and stops.
    CVizoSVGGradient(CVizoSVGBase* parent, CVizoXmlElement& element);

private:
    template <typename Fn>
    void ForEachStopColor(Fn fn);
};

class CVizoSVGLinearGradient : public CVizoSVGGradient {
    DECLARE_DYNCREATE(CVizoSVGLinearGradient)
public:
    CVizoSVGLinearGradient() = default;
    CVizoSVGLinearGradient(CVizoSVGBase* parent, CVizoXmlElement& element);
};

class CVizoSVGRadialGradient : public CVizoSVGGradient {
    DECLARE_DYNCREATE(CVizoSVGRadialGradient)
public:
    CVizoSVGRadialGradient() = default;
    CVizoSVGRadialGradient(CVizoSVGBase* parent, CVizoXmlElement& element);
};

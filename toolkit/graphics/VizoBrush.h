// A brush description: a solid colour, a two-colour gradient of a kind, a
// gradient given by stops, or an image.
#pragma once

#include "VizoBrushGradientStop.h"
#include "VizoColor.h"
#include "VizoGraphicsResource.h"
#include "VizoImage.h"
#include "VizoPoint.h"
#include "VizoTransformMatrix.h"

#include <vector>

class CVizoBrush : public CVizoGraphicsResource {
    DECLARE_DYNAMIC(CVizoBrush)
public:
    enum { Solid = 0, LinearStops = 2, RadialStops = 8, Bevel = 16 };
    enum { ExtendClamp = 0, ExtendRepeat = 1, ExtendMirror = 2 };

    CVizoBrush() = default;
    explicit CVizoBrush(const CVizoColor& color, double opacity = 1.0);
    CVizoBrush(const CVizoColor& color1, const CVizoColor& color2, int gradientType, double opacity = 1.0);
    CVizoBrush(const CVizoBrush& other) : CVizoGraphicsResource() { CopyFrom(other); }
    CVizoBrush& operator=(const CVizoBrush& other) { CopyFrom(other); return *this; }

    BOOL IsEmpty() const override;
    BOOL IsEqual(const CVizoBrush& other) const;
    void CopyFrom(const CVizoBrush& other, BOOL skipIfOtherEmpty = FALSE, BOOL skipIfThisEmpty = FALSE);

    void SetColor(const CVizoColor& color, double opacity = 1.0) { SetColors(color, CVizoColor(), Solid, opacity); }
    void SetColors(const CVizoColor& color1, const CVizoColor& color2, int gradientType, double opacity = 1.0);
    void SetOpacity(double opacity);
    // Points carry their absolute mark in z: 1 absolute, 0 a percentage of the shape.
    void SetLinearGradient(const std::vector<CVizoBrushGradientStop>& stops, const CVizoPoint& start, const CVizoPoint& end,
                           const std::vector<CVizoTransformMatrix>& transforms, int extendMode);
    void SetRadialGradient(const std::vector<CVizoBrushGradientStop>& stops, const CVizoPoint& center, const CVizoPoint& radii,
                           const CVizoPoint& origin, const std::vector<CVizoTransformMatrix>& transforms, int extendMode);

    void MakeDarker(double ratio);
    void MakeLighter(double ratio);
    void MakePale(double lightness);
    void ReplaceHue(COLORREF from, COLORREF to, BOOL keepLightness = FALSE);
    void ReplaceColor(COLORREF from, COLORREF to);
    void ConvertToGray(double luminanceRatio = 1.0);
    void InvertColors();
    void MakeMonochrome();

    double GetOpacity() const { return m_dblOpacity; }
    const CVizoColor& GetColor() const { return m_color1; }
    const CVizoColor& GetGradientColor() const { return m_color2; }
    int GetGradientType() const { return m_nGradientType; }
    const std::vector<CVizoBrushGradientStop>& GetGradientStops() const { return m_stops; }
    const CVizoPoint& GetPoint(int index) const { return m_points[index]; }
    const std::vector<CVizoTransformMatrix>& GetTransforms() const { return m_transforms; }
    int GetExtendMode() const { return m_nExtendMode; }

private:
    // Applies fn to every non-empty colour; TRUE when any changed.
    template <typename Fn>
    BOOL ForEachColor(Fn fn);

    double m_dblOpacity = 1.0;
    CVizoColor m_color1;
    CVizoColor m_color2;
    int m_nGradientType = Solid;
    int m_nBackEndData[2] = {0, 0};
    int m_nBevelSize = -1;
    CVizoImage m_image;
    int m_nImageMode = 0;
    std::vector<CVizoBrushGradientStop> m_stops;
    CVizoPoint m_points[3];
    std::vector<CVizoTransformMatrix> m_transforms;
    int m_nExtendMode = ExtendClamp;
};

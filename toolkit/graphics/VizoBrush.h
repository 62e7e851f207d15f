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

class CVizoToolBarImages;

class CVizoBrush : public CVizoGraphicsResource {
    DECLARE_DYNAMIC(CVizoBrush)
public:
    enum { Solid = 0, LinearStops = 2, RadialStops = 8, Bevel = 16 };
    enum { ExtendClamp = 0, ExtendRepeat = 1, ExtendMirror = 2 };

    CVizoBrush() = default;
    explicit CVizoBrush(const CVizoColor& color, double opacity = 1.0);
    CVizoBrush(const CVizoColor& color1, const CVizoColor& color2, int gradientType, double opacity = 1.0);
    // A colour with a kind: the second colour is opaque white.
    CVizoBrush(const CVizoColor& color, int gradientType, double opacity);
    CVizoBrush(const CVizoBrush& other) : CVizoGraphicsResource() { CopyFrom(other); }
    CVizoBrush& operator=(const CVizoBrush& other) { CopyFrom(other); return *this; }
    ~CVizoBrush() override;

    BOOL Destroy(BOOL bDetach = TRUE) override;

    BOOL IsEmpty() const override;
    BOOL IsEqual(const CVizoBrush& other) const;
    void CopyFrom(const CVizoBrush& other, BOOL skipIfOtherEmpty = FALSE, BOOL skipIfThisEmpty = FALSE);

    // No colour (opacity 1), no image, no gradient stops.
    void Clear() { CopyFrom(Fresh()); }
    void SetColor(const CVizoColor& color, double opacity = 1.0) { SetColors(color, CVizoColor(), Solid, opacity); }
    void SetColors(const CVizoColor& color1, const CVizoColor& color2, int gradientType, double opacity = 1.0);
    // Only the owner's UpdateBrushOpacity runs; the native brush is kept.
    void SetOpacity(double opacity);
    void SetImage(const CVizoImage& image, const CVizoColor& color = CVizoColor(), int imageMode = 0);
    void SetBevelSize(int size) { if (size != m_nBevelSize) { ResetNative(); m_nBevelSize = size; } }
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
    // White with the brush's alpha (times opacity); negative opacity: the brush's own.
    void MakeOpacityMask(double opacity = -1.0);
    // Colours and opacity become other x (1 - fraction) + this x fraction.
    void Interpolate(const CVizoBrush& other, double fraction);

    // Opacity below 1, a colour alpha below 1 (the second colour's only for gradients).
    BOOL IsTranslucent() const;
    // The GDI back end's two ints for its own native objects (pen width, pen style).
    void SetBackEndData(int data1, int data2) const { m_nBackEndData[0] = data1; m_nBackEndData[1] = data2; }
    int GetBackEndData(int index) const { return m_nBackEndData[index & 1]; }
    // The cached gradient image list, created empty on first call; the brush owns it.
    CVizoToolBarImages* GetGradientImage() const;
    CVizoToolBarImages* GetImageList() const { return GetGradientImage(); }
    BOOL HasGradientImage() const { return m_pImageList != nullptr; }
    void DeleteGradientImage() const;
    // A derived object a back end caches with the brush; cleared with the native brush.
    void SetCachedObject(LPVOID p) const { m_pCached = p; }
    LPVOID GetCachedObject() const { return m_pCached; }
    // Set by the Direct2D back end once the transforms went into the native brush.
    void SetTransformsApplied(BOOL flag) const { m_bTransformsApplied = flag; }
    BOOL AreTransformsApplied() const { return m_bTransformsApplied; }

    double GetOpacity() const { return m_dblOpacity; }
    const CVizoColor& GetColor() const { return m_color1; }
    const CVizoColor& GetGradientColor() const { return m_color2; }
    int GetGradientType() const { return m_nGradientType; }
    const std::vector<CVizoBrushGradientStop>& GetGradientStops() const { return m_stops; }
    const CVizoPoint& GetPoint(int index) const { return m_points[index]; }
    const std::vector<CVizoTransformMatrix>& GetTransforms() const { return m_transforms; }
    int GetExtendMode() const { return m_nExtendMode; }
    int GetBevelSize() const { return m_nBevelSize; }
    const CVizoImage& GetImage() const { return m_image; }
    int GetImageMode() const { return m_nImageMode; }
    BOOL HasImage() const { return !m_image.IsSourceEmpty(); }

protected:
    BOOL DestroyNative(CVizoGraphicsManager& owner) override;

private:
    // One brush as made, shared: clearing compares against it instead of
    // building and destroying a fresh one every time.
    static const CVizoBrush& Fresh();
    // Applies fn to every non-empty colour; TRUE when any changed.
    template <typename Fn>
    BOOL ForEachColor(Fn fn);

    double m_dblOpacity = 1.0;
    CVizoColor m_color1;
    CVizoColor m_color2;
    int m_nGradientType = Solid;
    mutable int m_nBackEndData[2] = {0, 0};
    int m_nBevelSize = -1;
    CVizoImage m_image;
    mutable CVizoToolBarImages* m_pImageList = nullptr;  // owned
    int m_nImageMode = 0;
    std::vector<CVizoBrushGradientStop> m_stops;
    CVizoPoint m_points[3];
    std::vector<CVizoTransformMatrix> m_transforms;
    mutable BOOL m_bTransformsApplied = FALSE;
    mutable LPVOID m_pCached = nullptr;
    int m_nExtendMode = ExtendClamp;
};

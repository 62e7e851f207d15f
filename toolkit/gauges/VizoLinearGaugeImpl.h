// The straight gauge: scales along a horizontal or vertical axis, sliding
// pointers, coloured ranges and level bars in a rectangular frame. The
// static part is drawn once into an image and reused while values change.
#pragma once

#include "VizoColorSets.h"
#include "VizoComplexGeometry.h"
#include "VizoGaugeImpl.h"
#include "VizoImage.h"
#include "VizoLinearGaugePointer.h"
#include "VizoTextFormat.h"

#include <vector>

// One tick of a scale walk.
struct CVizoLinearTickMark {
    double dblValue = 0;
    BOOL bMajor = FALSE;
    BOOL bLast = FALSE;
};

class CVizoLinearGaugeImpl : public CVizoGaugeImpl {
    DECLARE_DYNCREATE(CVizoLinearGaugeImpl)
public:
    // No scale walk has more ticks; beyond it only the band is drawn.
    static constexpr int kMaxTickMarks = 10000;

    explicit CVizoLinearGaugeImpl(CVizoVisualContainer* pContainer = nullptr);
    ~CVizoLinearGaugeImpl() override;

    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    BOOL SetValue(double value, int nIndex = 0, UINT uiAnimationTime = 0, BOOL bRedraw = FALSE) override;
    void SetDirty(BOOL bDirty = TRUE, BOOL bRedraw = FALSE) override;
    BOOL SetColorTheme(int nTheme, BOOL bRedraw = FALSE) override;
    int AddColorTheme(int nCopyFrom) override;
    BOOL RemoveColorTheme(int nTheme) override;
    void SaveColorTheme() override;
    void SetColorThemeCount(int nCount) override;
    void OnDraw(CVizoGraphicsManager* pGM, const CVizoRect& rectClip, DWORD dwFlags = 3) override;
    void CopyFrom(const CVizoBaseVisualObject& src) override;
    BOOL OnSetMouseCursor(const CVizoPoint& pt) override;
    void OnScaleRatioChanged(const CVizoSize& sizeScaleRatioOld) override;
    void OnChangeVisualManager() override;
    CVizoSize GetDefaultSize(CVizoGraphicsManager* pGM, const CWnd* pWndOwner) override;
    int GetColorThemeCount() const override { return static_cast<int>(m_arColorThemes.size()); }
    BOOL ValueFromPoint(const CVizoPoint& pt, double& dblValue, int nScale, BOOL bCheckInside) override;
    int HitTestPointer(const CVizoPoint& pt, int nScale, BOOL& bOnPointer) override;

    virtual void DrawScale(CVizoGraphicsManager* pGM, int nScale);
    virtual void DrawPointer(CVizoGraphicsManager* pGM, const CVizoPointsArray& arPoints,
                             const CVizoPointsArray& arShadowPoints, int nPointer);
    virtual void DrawTickMark(CVizoGraphicsManager* pGM, const CVizoPoint& ptFrom, const CVizoPoint& ptTo, int nStyle,
                              BOOL bMajor, double dblValue, int nScale, const CVizoBrush& brFill,
                              const CVizoBrush& brOutline);

    // Scales and pointers
    int AddScale();
    int AddPointer(const CVizoLinearGaugePointer& pointer, int nScale = 0, BOOL bRedraw = FALSE);
    CVizoLinearGaugePointer* GetPointer(int nPointer) const;
    void SetVerticalOrientation(BOOL bIsVertical);
    BOOL IsVerticalOrientation() const { return m_bIsVertical; }
    void SetColors(const CVizoLinearGaugeColors& colors);
    const CVizoLinearGaugeColors& GetColors() const { return m_Colors; }
    void SetTextFormat(const CVizoTextFormat& textFormat);
    const CVizoTextFormat& GetTextFormat() const { return m_textFormat; }

    // Geometry. A scale whose start equals its finish, or whose step is 0
    // (no precision factor), places nothing.
    BOOL GetPointFromValue(double dblValue, CVizoPoint& point, int nScale, BOOL bSubGaugeOffset) const;
    void CreatePointerPoints(CVizoPointsArray& points, int nPointer, BOOL bShadow) const;
    BOOL CreateRangeShape(CVizoRect& rect, CVizoComplexGeometry& geometry, double dblStartValue,
                          double dblFinishValue, double dblStartWidth, double dblFinishWidth, double dblOffset,
                          int nScale) const;
    BOOL CreateLevelBarGeometry(CVizoComplexGeometry& geometry, double dblWidth, double dblOffset, int nScale,
                                int nStyle) const;
    // The ticks of scale n: at most kMaxTickMarks, none when there would be
    // more. A major step that rounds to 0 makes only the ends major.
    std::vector<CVizoLinearTickMark> GetTickMarks(int nScale) const;
    // 10^k for the scale's step (0.1 gives 10); 0 for a step of 0.
    static double GetPrecisionFactor(double dblStep);

    // Layout values of the static pass.
    CVizoSize GetMaxLabelSize(CVizoGraphicsManager* pGM);
    void GetLevelBarMargins();

    BOOL m_bIsVertical = FALSE;
    CVizoImage m_ImageCache;
    CVizoLinearGaugeColors m_Colors;
    CVizoTextFormat m_textFormat;
    BOOL m_bInSetValue = FALSE;
    CVizoSize m_sizeMaxLabel;
    double m_dblMaxRangeWidth = 0.0;
    double m_dblStartMargin = 0.0;
    double m_dblFinishMargin = 0.0;
    std::vector<CVizoLinearGaugeColors> m_arColorThemes;

protected:
    // Label sizes measured by the static pass's GetMaxLabelSize, by scale
    // and label, so drawing does not measure every label twice; the texts
    // it formatted, one per major mark (empty ones too), likewise.
    std::vector<std::vector<CVizoSize>> m_arLabelSizes;
    std::vector<std::vector<CString>> m_arLabelTexts;
    // Every theme operation reaches the pointers, ranges, scales and level
    // bars, in that order.
    template <typename F>
    void ForEachThemedPart(F f);
    void DrawStatic(CVizoGraphicsManager* pGM);
    void DrawDynamic(CVizoGraphicsManager* pGM);
    // The axis of scale n on rect: start and finish along it, the inner edge
    // across it.
    BOOL GetAxis(const CVizoRect& rect, int nScale, BOOL bMargins, double& dblFrom, double& dblTo,
                 double& dblEdge) const;
};

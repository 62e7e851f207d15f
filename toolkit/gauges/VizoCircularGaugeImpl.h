// The dial gauge: circular scales on arcs, coloured ranges, level bars,
// turning pointers, a cap, a frame and small gauges inside the dial. The
// static part is drawn once into an image and reused while values change.
#pragma once

#include "VizoCircularGaugePointer.h"
#include "VizoCircularGaugeScale.h"
#include "VizoColorSets.h"
#include "VizoComplexGeometry.h"
#include "VizoGaugeImpl.h"
#include "VizoImage.h"
#include "VizoTextFormat.h"

#include <vector>

// One tick mark of a scale walk: what DrawScale draws and measures.
struct CVizoCircularTickMark {
    double dblValue = 0;
    double dblAngle = 0;  // radians
    BOOL bMajor = FALSE;
    BOOL bLast = FALSE;
    // Left out on a closed scale (the first or the last mark).
    BOOL bSkip = FALSE;
};

class CVizoCircularGaugeImpl : public CVizoGaugeImpl {
    DECLARE_DYNCREATE(CVizoCircularGaugeImpl)
public:
    // No scale walk has more marks; beyond it only the band is drawn.
    static constexpr int kMaxTickMarks = 10000;

    explicit CVizoCircularGaugeImpl(CVizoVisualContainer* pContainer = nullptr);
    ~CVizoCircularGaugeImpl() override;

    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    CWnd* SetOwner(CWnd* pWndOwner, BOOL bRedraw = FALSE) override;
    void SetRect(const CVizoRect& rect, BOOL bRedraw = FALSE) override;
    BOOL SetValue(double value, int nIndex = 0, UINT uiAnimationTime = 0, BOOL bRedraw = FALSE) override;
    void SetDirty(BOOL bDirty = TRUE, BOOL bRedraw = FALSE) override;
    BOOL SetColorTheme(int nTheme, BOOL bRedraw = FALSE) override;
    int AddColorTheme(int nCopyFrom) override;
    BOOL RemoveColorTheme(int nTheme) override;
    void SaveColorTheme() override;
    void SetColorThemeCount(int nCount) override;
    void OnDraw(CVizoGraphicsManager* pGM, const CVizoRect& rectClip, DWORD dwFlags = 3) override;
    void GetMinSize(CVizoSize& size) override { size = CVizoSize(150, 150); }
    void CopyFrom(const CVizoBaseVisualObject& src) override;
    BOOL OnSetMouseCursor(const CVizoPoint& pt) override;
    void OnScaleRatioChanged(const CVizoSize& sizeScaleRatioOld) override;
    void SetScrollOffset(const CVizoPoint& pt) override;
    void OnChangeVisualManager() override;
    void SetRange(double dblStart, double dblFinish, int nScale = 0) override;
    CVizoSize GetDefaultSize(CVizoGraphicsManager* pGM, const CWnd* pWndOwner) override;
    BOOL UpdateSubGauges(CVizoGraphicsManager* pGM) override;
    int GetColorThemeCount() const override { return static_cast<int>(m_arColorThemes.size()); }
    BOOL ValueFromPoint(const CVizoPoint& pt, double& dblValue, int nScale, BOOL bInsideOnly) override;
    int HitTestPointer(const CVizoPoint& pt, int nScale, BOOL& bOnPointer) override;

    virtual void DrawScale(CVizoGraphicsManager* pGM, int nScale, const CVizoPoint& ptCenter, double dblRadius);
    virtual void DrawPointer(CVizoGraphicsManager* pGM, const CVizoPointsArray& arPoints,
                             const CVizoPointsArray& arShadowPoints, int nPointer);
    virtual void DrawCap(CVizoGraphicsManager* pGM, const CVizoRect& rectCap);
    virtual void DrawTickMark(CVizoGraphicsManager* pGM, const CVizoPoint& ptOuter, const CVizoPoint& ptInner,
                              int nStyle, BOOL bMajor, double dblValue, double dblAngle, int nScale,
                              const CVizoBrush& brFill, const CVizoBrush& brOutline);
    virtual void DrawLevelBarGeometry(CVizoGraphicsManager* pGM, const CVizoComplexGeometry& geometry,
                                      const CVizoBrush& brFill, const CVizoBrush& brOutline, double dblLineWidth,
                                      BOOL bNoOutline);
    virtual void SetClosedRange(double dblStart, double dblFinish, double dblStartAngle, BOOL bDrawLastTickMark = TRUE,
                                BOOL bAnimationThroughStart = TRUE, int nScale = 0);
    // The outline of a pointer for the radius x (the shadow turned 0.05 rad
    // downwards); two points are a line or, for the circle marker, centre
    // and radii.
    virtual void CreatePointerPoints(double dblRadius, CVizoPointsArray& arPoints, int nPointer, BOOL bShadow);
    virtual BOOL CreateLevelBarGeometry(const CVizoPoint& ptCenter, double dblRadius, BOOL bValuePart,
                                        CVizoComplexGeometry& geometry, double dblWidth, double dblOffset, int nScale,
                                        double dblValue);
    virtual double GetMaxLabelSize(CVizoGraphicsManager* pGM, int nScale);

    BOOL CreateRangeGeometry(const CVizoPoint& ptCenter, double dblRadius, CVizoComplexGeometry& geometry,
                             double dblStartValue, double dblFinishValue, double dblStartWidth, double dblFinishWidth,
                             double dblOffset, int nScale);
    BOOL CreateFrameShapeGeometry(const CVizoPoint& ptCenter, double dblRadius, CVizoComplexGeometry& geometry,
                                  BOOL bInner);

    // Scales and pointers
    CVizoCircularGaugeScale* GetScale(int nScale) const;
    int AddScale();
    int AddPointer(const CVizoCircularGaugePointer& pointer, int nScale = 0, BOOL bRedraw = FALSE);
    BOOL ModifyPointer(int nPointer, const CVizoCircularGaugePointer& pointer, BOOL bRedraw = FALSE);
    BOOL RemovePointer(int nPointer, BOOL bRedraw = FALSE);
    CVizoCircularGaugePointer* GetPointer(int nPointer) const;
    double GetStartAngle(int nScale = 0) const;
    double GetFinishAngle(int nScale = 0) const;
    BOOL IsRotateLabels(int nScale = 0) const;
    BOOL IsEquidistantLabels(int nScale = 0) const;
    BOOL IsClosed(int nScale = 0) const;
    BOOL IsDrawLastTickMark(int nScale = 0) const;
    BOOL IsAnimationThroughStart(int nScale = 0) const;
    void SetRotateLabels(BOOL bSet, int nScale = 0);
    void SetEquidistantLabels(BOOL bSet, int nScale = 0);
    void SetTicksAreaAngles(double dblStartAngle, double dblFinishAngle, int nScale = 0);
    BOOL ValueToAngle(double dblValue, double& dblAngle, int nScale = 0) const;
    BOOL AngleToValue(double dblAngle, double& dblValue, int nScale = 0) const;
    void SetTextFormat(const CVizoTextFormat& textFormat);
    const CVizoTextFormat& GetTextFormat() const { return m_textFormat; }
    void SetColors(const CVizoCircularGaugeColors& colors);
    const CVizoCircularGaugeColors& GetColors() const { return m_Colors; }
    void SetCapSize(double dblCapSize);
    void SetShapeArea(BOOL bShapeArea);

    // The marks of scale n in drawing order: at most kMaxTickMarks, none
    // when there would be more. A major step that rounds to 0 makes only
    // the first and the last mark major.
    std::vector<CVizoCircularTickMark> GetTickMarks(int nScale) const;
    // The dial square of a rectangle: the longer side cut to the shorter.
    static CVizoRect GetDialSquare(const CVizoRect& rect);
    // Where the drawing pass puts things, for the current rectangle: the
    // centre, the working radius of the static pass and the pointer radius.
    void GetLayout(CVizoPoint& ptCenter, double& dblRadius, double& dblPointerRadius) const;

    // Sub-gauges
    void AddSubGauge(CVizoGaugeImpl* pGauge, int nPos, const CVizoSize& size = CVizoSize(),
                     const CVizoPoint& ptOffset = CVizoPoint(), BOOL bAutoDestroy = TRUE);
    void RemoveAllSubGauges();
    int GetSubGaugeCount() const { return static_cast<int>(m_arSubGauges.size()); }
    CVizoGaugeImpl* GetSubGauge(int n) const;

    BOOL m_bShapeArea = FALSE;
    BOOL m_bLabelsOutside = FALSE;
    BOOL m_bScaleOutsideFrame = FALSE;
    double m_dblCapSize = 15.0;
    double m_dblOutsideScaleWidth = 0.0;
    double m_dblLevelBarRadius = 0.0;
    CVizoImage m_ImageCache;
    CVizoCircularGaugeColors m_Colors;
    CVizoTextFormat m_textFormat;
    int m_nCurrLabel = 0;
    CVizoComplexGeometry m_geomFrame;
    CVizoComplexGeometry m_geomFrameInner;
    std::vector<CVizoGaugeImpl*> m_arSubGauges;
    BOOL m_bInSetValue = FALSE;
    std::vector<CVizoCircularGaugeColors> m_arColorThemes;

protected:
    void PlaceSubGauge(CVizoGaugeImpl* pGauge, const CVizoSize& size, CVizoGraphicsManager* pGM);
    // Every theme operation reaches the sub-gauges, the pointers, the
    // ranges, the scales and the level bars, in that order.
    template <typename F>
    void ForEachThemedPart(F f);
    // ptImageOrigin: where the off-screen image lies, which sub-gauges
    // drawn into it are moved by.
    void DrawStatic(CVizoGraphicsManager* pGM, const CVizoRect& rectFrame, const CVizoPoint& ptCenter, double R,
                    BOOL bSubGauges, const CVizoPoint& ptImageOrigin);
    void ResetCaches();
    // The rectangle everything is drawn in: moved by minus the scroll
    // offset for a sub-gauge, for the frame and the dial alike.
    CVizoRect DrawingRect() const;

private:
    // Where the cached layout was built: caches made for the off-screen
    // image at the origin do not fit a direct draw elsewhere.
    CVizoPoint m_ptLayoutOrigin{-1e300, -1e300, 0};
};

// A rotary control: a small body inside the scale, a mark on the body that
// turns with the value, optional picture labels from an image strip.
#pragma once

#include "VizoCircularGaugeImpl.h"
#include "VizoKnobPointer.h"

class CVizoKnob : public CVizoCircularGaugeImpl {
    DECLARE_DYNCREATE(CVizoKnob)
public:
    explicit CVizoKnob(CVizoVisualContainer* pContainer = nullptr);
    ~CVizoKnob() override;

    void GetMinSize(CVizoSize& size) override { size = CVizoSize(20, 20); }
    void CopyFrom(const CVizoBaseVisualObject& src) override;
    BOOL GetGestureConfig(void* pConfig) override;
    // The gesture's angle is in radians; the scale's angles are degrees.
    BOOL OnGestureRotate(const CVizoPoint& ptCenter, double dblAngle) override;
    void OnChangeVisualManager() override;
    CVizoSize GetTextLabelSize(CVizoGraphicsManager* pGM, const CString& strLabel, const CVizoTextFormat& tf) override;
    void DrawTextLabel(CVizoGraphicsManager* pGM, const CVizoTextFormat& tf, const CVizoRect& rect,
                       const CString& strLabel, double dblValue, int nScale, const CVizoBrush& brDefault) override;
    void CreatePointerPoints(double dblRadius, CVizoPointsArray& arPoints, int nPointer, BOOL bShadow) override;

    void SetPointer(const CVizoKnobPointer& pointer, BOOL bRedraw = FALSE);
    CVizoKnobPointer* GetKnobPointer(int nPointer = 0) const;
    void SetKnobTheme(int nTheme);
    // Picture labels: cell n of the strip is the n-th label of a scale.
    void SetLabelImage(const CVizoImage& image, double dblCellWidth, double dblCellHeight = 0.0,
                       double dblMarginX = 0.0, double dblMarginY = 0.0);

    CVizoImage m_ImageLabels;
    double m_dblLabelImageWidth = 0.0;
    double m_dblLabelImageHeight = 0.0;
    double m_dblLabelImageMarginX = 0.0;
    double m_dblLabelImageMarginY = 0.0;
    BOOL m_bScaleLabelImage = FALSE;

private:
    void EnsureCellHeight(CVizoGraphicsManager* pGM);
};

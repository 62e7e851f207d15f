// A diagram table: an optional caption band and one row per text part,
// each row with a connection port on its left and right.
#pragma once

#include "VizoDiagramShape.h"
#include "VizoDiagramTextDataObject.h"

class CVizoDiagramTableShape : public CVizoDiagramShape {
    DECLARE_DYNCREATE(CVizoDiagramTableShape)
public:
    CVizoDiagramTableShape();

    void OnDraw(CVizoGraphicsManager* pGM, const CVizoRect& rectClip, DWORD dwFlags = 3) override;
    void CopyFrom(const CVizoBaseVisualObject& src) override;
    void OnScaleRatioChanged(const CVizoSize& sizeScaleRatioOld) override;
    void RecalcLayout() override;
    int HitTestShape(const CVizoPoint& pt) override;
    int HitTestTextPart(const CVizoPoint& pt) override;
    BOOL GetTextRect(int nPart, CVizoRect& rect) override;
    CVizoDiagramTextDataObject* GetTextData(int nPart) override;
    void DrawShapeText(CVizoGraphicsManager* pGM, const CVizoRect& rectClip) override;

    // Measures through a manager of the owner window; the flag stays set
    // without a window.
    void MeasureTexts();
    BOOL IsMeasureNeeded() const { return m_bMeasureNeeded; }

    BOOL m_bCaptionVisible = FALSE;
    CVizoDiagramTextDataObject m_Caption;
    CVizoBrush m_brCaption;
    BOOL m_bDrawPortMarkers = FALSE;

protected:
    void MeasureWith(CVizoGraphicsManager* pGM);
    double CaptionHeight() const;
    double BandHeight(const CVizoDiagramTextDataObject& text) const;
    // Band of each text part (caption: part 2; row i: part 32 + i) in the
    // normalised rectangle; FALSE when there is no such part.
    BOOL GetBand(int nPart, CVizoRect& rect) const;

    BOOL m_bMeasureNeeded = TRUE;
};

// A scale of the circular gauge: an arc between two angles (degrees,
// counter-clockwise from three o'clock), with caches of its tick-mark ends
// and label rectangles kept between draws.
#pragma once

#include "VizoGaugeScaleObject.h"
#include "VizoPointsArray.h"
#include "VizoRect.h"

#include <vector>

class CVizoCircularGaugeScale : public CVizoGaugeScaleObject {
    DECLARE_DYNCREATE(CVizoCircularGaugeScale)
public:
    CVizoCircularGaugeScale() = default;
    CVizoCircularGaugeScale(const CVizoCircularGaugeScale& src) : CVizoGaugeScaleObject() { CopyFrom(src); }

    CVizoGaugeScaleObject* CreateCopy() const override { return new CVizoCircularGaugeScale(*this); }
    void CopyFrom(const CVizoGaugeScaleObject& src) override;
    void ResetCache() override;

    double m_dblStartAngle = 225.0;
    double m_dblFinishAngle = -45.0;
    BOOL m_bRotateLabels = FALSE;
    BOOL m_bEquidistantLabels = FALSE;
    BOOL m_bIsClosed = FALSE;
    BOOL m_bDrawLastTickMark = TRUE;
    BOOL m_bAnimationThroughStart = TRUE;
    CVizoPointsArray m_arTickMarkOuterPoints;
    CVizoPointsArray m_arTickMarkInnerPoints;
    std::vector<CVizoRect> m_arLabelRects;
};

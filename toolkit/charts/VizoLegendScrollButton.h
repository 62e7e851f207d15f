// One of a legend's two scroll buttons (back toward the first entry, or forward).
#pragma once

#include "VizoRect.h"

class CVizoChartLegendVisualObject;
class CVizoGraphicsManager;

class CVizoLegendScrollButton {
public:
    explicit CVizoLegendScrollButton(BOOL bBack = FALSE) : m_bBack(bBack) {}
    virtual ~CVizoLegendScrollButton() = default;

    virtual void OnDraw(CVizoGraphicsManager* pGM, CVizoChartLegendVisualObject* pLegend);
    void Layout(CVizoGraphicsManager* pGM, CVizoChartLegendVisualObject* pLegend);
    BOOL IsShown() const { return !m_rect.IsRectEmpty(); }

    CVizoRect m_rect;
    BOOL m_bPressed = FALSE;
    BOOL m_bBack = FALSE;
};

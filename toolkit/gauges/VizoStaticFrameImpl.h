// A frame element: a rectangle, optionally rounded, filled and outlined.
#pragma once

#include "VizoStaticGaugeImpl.h"
#include "VizoStrokeStyle.h"

class CVizoStaticFrameImpl : public CVizoStaticGaugeImpl {
    DECLARE_DYNCREATE(CVizoStaticFrameImpl)
public:
    explicit CVizoStaticFrameImpl(CVizoVisualContainer* pContainer = nullptr);

    // The default pass flags 3 include bit 1, the default of m_dwDrawFlags, so a plain call draws
    // the frame.
    void OnDraw(CVizoGraphicsManager* pGM, const CVizoRect& rectClip, DWORD dwFlags = 3) override;
    void CopyFrom(const CVizoBaseVisualObject& src) override;
    // A fixed size: neither the graphics manager nor the window is consulted.
    CVizoSize GetDefaultSize(CVizoGraphicsManager*, const CWnd*) override { return CVizoSize(100, 100); }

    void SetFrameStrokeStyle(const CVizoStrokeStyle& style, BOOL bRedraw = FALSE);
    const CVizoStrokeStyle& GetFrameStrokeStyle() const { return m_strokeStyle; }
    void SetFrameSize(double dblSize, BOOL bRedraw = FALSE);
    double GetFrameSize() const { return m_dblFrameSize; }
    void SetCornerRadius(double dblRadius, BOOL bRedraw = FALSE);
    double GetCornerRadius() const { return m_dblCornerRadius; }

protected:
    CVizoStrokeStyle m_strokeStyle;
    // Outline width before scaling: at a mid ratio of 1.5, a size of 2 is drawn 3 wide.
    double m_dblFrameSize = 1.0;
    // Also unscaled; zero or less selects the square-cornered drawing.
    double m_dblCornerRadius = 0.0;
};

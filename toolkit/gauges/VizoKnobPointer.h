// The knob's pointer: a dot, a line or an arrow on the knob's body.
#pragma once

#include "VizoGaugeDataObject.h"

enum CVizoKnobPointerStyle : int {
    KnobCircle = 0,
    KnobLine = 1,
    KnobArrow = 2,
};

// Holds the shape settings that CVizoKnob::CreatePointerPoints turns into points for the current
// value.
class CVizoKnobPointer : public CVizoGaugeDataObject {
public:
    CVizoKnobPointer() = default;
    CVizoKnobPointer(const CVizoBrush& brFill, const CVizoBrush& brOutline, int nStyle = KnobCircle,
                     double dblOffsetFromCenter = 0.0, double dblWidth = 0.0)
        : m_dblOffsetFromCenter(dblOffsetFromCenter), m_dblWidth(dblWidth), m_Style(nStyle)
    {
        m_brFill = brFill;
        m_brFillOutline = brOutline;
    }
    CVizoKnobPointer(const CVizoKnobPointer& src) : CVizoGaugeDataObject(src) { CopyOwn(src); }

    CVizoVisualDataObject* CreateCopy() const override { return new CVizoKnobPointer(*this); }
    void CopyFrom(const CVizoGaugeDataObject& src) override
    {
        CVizoGaugeDataObject::CopyFrom(src);
        // With a source of another class, style, width and offset keep their values.
        if (const auto* p = dynamic_cast<const CVizoKnobPointer*>(&src))
            CopyOwn(*p);
    }
    // The dot is drawn as an ellipse.
    BOOL IsSpecialStyle() const override { return m_Style == KnobCircle; }

    // Fraction of the radius where the line style begins; less than 0.5 counts as 0.5 and more
    // than 1 as 1.
    double m_dblOffsetFromCenter = 0.0;
    // Zero lets the knob choose a width for the style; larger values are capped at a tenth of the
    // radius.
    double m_dblWidth = 0.0;
    int m_Style = KnobCircle;

private:
    void CopyOwn(const CVizoKnobPointer& src)
    {
        m_dblOffsetFromCenter = src.m_dblOffsetFromCenter;
        m_dblWidth = src.m_dblWidth;
        m_Style = src.m_Style;
    }
};

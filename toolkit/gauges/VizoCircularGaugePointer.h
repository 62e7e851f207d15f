// A pointer of the circular gauge: a needle, bar, arrow or marker that
// turns to its value.
#pragma once

#include "VizoGaugeDataObject.h"

// The values are fixed from 0 to 7 and a pointer keeps its style as a plain int, so renumbering
// them would change the meaning of stored styles.
enum CVizoCircularGaugePointerStyle : int {
    Needle = 0,
    Rect = 1,
    Arrow = 2,
    WideArrow = 3,
    TriangleMarker = 4,
    SquareMarker = 5,
    CircleMarker = 6,
    DiamondMarker = 7,
};

class CVizoCircularGaugePointer : public CVizoGaugeDataObject {
public:
    // A new pointer has scale index -1, so it names no scale until an index from 0 up is set.
    CVizoCircularGaugePointer() { m_nScale = -1; }
    CVizoCircularGaugePointer(const CVizoCircularGaugePointer& src) : CVizoGaugeDataObject(src) { CopyOwn(src); }
    CVizoCircularGaugePointer& operator=(const CVizoCircularGaugePointer& src)
    {
        CopyFrom(src);
        return *this;
    }

    CVizoVisualDataObject* CreateCopy() const override { return new CVizoCircularGaugePointer(*this); }
    // A source of another type hands over only the base part; size, width, extra length and style
    // then keep their present values.
    void CopyFrom(const CVizoGaugeDataObject& src) override
    {
        CVizoGaugeDataObject::CopyFrom(src);
        if (const auto* p = dynamic_cast<const CVizoCircularGaugePointer*>(&src))
            CopyOwn(*p);
    }
    // The circle marker is drawn as an ellipse.
    BOOL IsSpecialStyle() const override { return m_Style == CircleMarker; }

    double m_dblSize = 0.0;
    double m_dblWidth = 0.0;
    BOOL m_bExtraLen = FALSE;
    int m_Style = Needle;

private:
    // Shared by the copy constructor and CopyFrom, so a new field must be added here or both kinds
    // of copy lose it.
    void CopyOwn(const CVizoCircularGaugePointer& src)
    {
        m_dblSize = src.m_dblSize;
        m_dblWidth = src.m_dblWidth;
        m_bExtraLen = src.m_bExtraLen;
        m_Style = src.m_Style;
    }
};

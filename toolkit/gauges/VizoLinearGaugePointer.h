// A pointer of the linear gauge: a marker that slides along its scale.
#pragma once

#include "VizoGaugeDataObject.h"

enum class CVizoLinearGaugePointerStyle : int { Triangle = 0, Rect = 1, Circle = 2, Diamond = 3, TriangleInv = 4 };

// Where a pointer shorter than the scale's pointer extent sits across it.
enum class CVizoLinearGaugePointerPosition : int { Near = 0, Center = 1, Far = 2 };

// The fill brushes and m_nScale live in the base class; the four fields below are this type's own.
// A new field must be added to CopyOwn as well, or every copy route here loses it.
class CVizoLinearGaugePointer : public CVizoGaugeDataObject {
public:
    CVizoLinearGaugePointer() { m_nScale = -1; }
    CVizoLinearGaugePointer(const CVizoBrush& brFill, const CVizoBrush& brOutline, int nStyle = 0,
                            double dblSize = 0.0, double dblWidth = 0.0, int nPosition = 0)
        : m_dblSize(dblSize), m_dblWidth(dblWidth), m_Style(nStyle), m_Position(nPosition)
    {
        // Base class members cannot stand in the initializer list, so they are assigned in the
        // body.
        m_nScale = -1;
        m_brFill = brFill;
        m_brFillOutline = brOutline;
    }
    CVizoLinearGaugePointer(const CVizoLinearGaugePointer& src) : CVizoGaugeDataObject(src) { CopyOwn(src); }
    CVizoLinearGaugePointer& operator=(const CVizoLinearGaugePointer& src)
    {
        CopyFrom(src);
        return *this;
    }

    CVizoVisualDataObject* CreateCopy() const override { return new CVizoLinearGaugePointer(*this); }
    // The source may be any gauge data object. One of another type hands over only its base part
    // and leaves size, width, style and position as they were. Assignment comes through here too,
    // whereas the copy constructor calls CopyOwn directly.
    void CopyFrom(const CVizoGaugeDataObject& src) override
    {
        CVizoGaugeDataObject::CopyFrom(src);
        if (const auto* p = dynamic_cast<const CVizoLinearGaugePointer*>(&src))
            CopyOwn(*p);
    }
    BOOL IsSpecialStyle() const override { return m_Style == static_cast<int>(CVizoLinearGaugePointerStyle::Circle); }

    double m_dblSize = 0.0;
    double m_dblWidth = 0.0;
    int m_Style = 0;
    int m_Position = 0;

private:
    void CopyOwn(const CVizoLinearGaugePointer& src)
    {
        m_dblSize = src.m_dblSize;
        m_dblWidth = src.m_dblWidth;
        m_Style = src.m_Style;
        m_Position = src.m_Position;
    }
};

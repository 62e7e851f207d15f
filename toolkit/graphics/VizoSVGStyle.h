// The record a style rule or a "style" attribute produces: the raw text of
// each property it mentions, empty for the others.
#pragma once

#include "String.h"

class CVizoSVGStyle {
public:
    enum Property {
        Fill, FillRule, Opacity, FillOpacity, Stroke, StrokeWidth, StrokeDashArray, StrokeDashOffset, StrokeOpacity,
        StrokeLineCap, StrokeLineJoin, ClipPath, Mask, FontFamily, FontSize, FontWeight, FontStyle, TextDecoration,
        TextAnchor, Visibility, Display, MarkerStart, MarkerEnd, Color, PropertyCount
    };

    static LPCWSTR GetPropertyName(int property);
    const CString& Get(Property p) const { return m_values[p]; }
    void Set(Property p, const CString& value) { m_values[p] = value; }
    BOOL IsEmpty() const;
    // Every non-empty entry of `other` replaces ours.
    void Merge(const CVizoSVGStyle& other);

private:
    CString m_values[PropertyCount];
};

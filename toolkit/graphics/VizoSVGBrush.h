// The paint of one SVG property: a brush plus what the text said besides a
// colour ("url(#id)", "none", "currentColor").
#pragma once

#include "String.h"
#include "VizoBrush.h"

class CVizoSVGBrush : public CVizoBrush {
public:
    // Nothing was said here: the value is inherited.
    BOOL IsUnset() const { return IsEmpty() && m_strRefId.IsEmpty() && !m_bNone && !m_bCurrentColor; }

    CString m_strRefId;
    BOOL m_bNone = FALSE;
    BOOL m_bCurrentColor = FALSE;
    double m_dblSavedOpacity = -1;
};

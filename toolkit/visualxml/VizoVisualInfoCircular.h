// Descriptions of the circular gauge family: circular gauge, knob, analog
// clock and circular progress indicator, with their scales and pointers.
#pragma once

#include "VizoCircularProgressIndicatorColors.h"
#include "VizoCircularProgressIndicatorOptions.h"
#include "VizoColorSets.h"
#include "VizoTextFormat.h"
#include "VizoVisualInfoGauge.h"

// Adds the angles and the closed form to the common gauge scale. The initialisers describe an open
// scale; FromTag switches to other angle defaults when the scale is closed.
class CVizoVisualInfo::XCircularScale : public CVizoVisualInfo::XGaugeScale {
public:
    BOOL FromTag(const CString& strTag) override;
    void ToTag(CString& strTag) const override;

    // With the finish angle below, the default spans 270 degrees with falling angles, from 225 to
    // -45.
    double m_dblStartAngle = 225.0;
    double m_dblFinishAngle = -45.0;
    BOOL m_bRotateLabels = FALSE;
    BOOL m_bEquidistantLabels = FALSE;
    BOOL m_bIsClosed = FALSE;
    // This flag and the next are read and written only for closed scales; an open scale does not
    // store them.
    BOOL m_bDrawLastTickMark = TRUE;
    BOOL m_bAnimationThroughStart = TRUE;
};

class CVizoVisualInfo::XCircularPointer : public CVizoVisualInfo::XGaugeData {
public:
    XCircularPointer() : XGaugeData(L"PointerCircular") {}

    BOOL FromTag(const CString& strTag) override;
    void ToTag(CString& strTag) const override;

    // Kept between 0 and 1 on reading and again on writing; NaN becomes 0.
    double m_dblSize = 0.0;
    double m_dblWidth = 0.0;
    BOOL m_bExtraLen = FALSE;
    int m_nStyle = 0;
};

// The name given to the base constructor is the one XElementCircular::FromTag compares with, so
// changing it would make knobs drop their pointers.
class CVizoVisualInfo::XKnobPointer : public CVizoVisualInfo::XGaugeData {
public:
    XKnobPointer() : XGaugeData(L"PointerKnob") {}

    BOOL FromTag(const CString& strTag) override;
    void ToTag(CString& strTag) const override;

    double m_dblOffsetFromCenter = 0.0;
    double m_dblWidth = 0.0;
    int m_nStyle = 0;
};

// Adds nothing to the base; it gives ranges of circular gauges a type of their own.
class CVizoVisualInfo::XCircularColoredRange : public CVizoVisualInfo::XGaugeColoredRange {
};

// Base of the knob, clock and progress indicator. Derived classes pass their element name to the
// constructor, and that name also selects the pointer kind accepted on reading.
class CVizoVisualInfo::XElementCircular : public CVizoVisualInfo::XGaugeElement {
public:
    XElementCircular() : XElementCircular(L"CircularGauge") {}
    explicit XElementCircular(const CString& strElementName) : XGaugeElement(strElementName) {}
    ~XElementCircular() override;

    BOOL FromTag(const CString& strTag) override;
    void ToTag(CString& strTag) const override;
    BOOL ColorsFromTag(const CString& strTag) override;
    void ColorsToTag(CString& strTag) const override;
    int GetColorThemeCount() const override { return static_cast<int>(m_arColorThemes.GetSize()); }
    BOOL ColorThemeFromTag(const CString& strTag, int nIndex) override;
    void ColorThemeToTag(CString& strTag, int nIndex) const override;

    CVizoCircularGaugeColors m_Colors{0};
    CVizoTextFormat m_textFormat;
    double m_dblCapSize = 15.0;
    BOOL m_bShapeArea = FALSE;
    // Owned, deleted in the destructor. Reading admits a single pointer kind per gauge,
    // PointerKnob for a knob and PointerCircular otherwise.
    CArray<XGaugeData*> m_arPointers;
    // Owned as well. Nesting is limited to kMaxNesting levels on reading.
    CArray<XElement*> m_arSubGauges;
    CArray<CVizoCircularGaugeColors> m_arColorThemes;
};

// Differs from the circular gauge only by its name, which is enough for the inherited FromTag to
// expect knob pointers.
class CVizoVisualInfo::XElementKnob : public CVizoVisualInfo::XElementCircular {
public:
    XElementKnob() : XElementCircular(L"Knob") {}
};

class CVizoVisualInfo::XElementAnalogClock : public CVizoVisualInfo::XElementCircular {
public:
    XElementAnalogClock() : XElementCircular(L"AnalogClock") {}

    BOOL FromTag(const CString& strTag) override;
    void ToTag(CString& strTag) const override;

    // Position in m_arSubGauges, or -1 for none. Reading resets an index at or beyond the end of
    // that list to -1.
    int m_nDateIndex = -1;
};

// Derives from the circular gauge, but its FromTag and ToTag call the gauge base directly, so the
// inherited circular lists and cap size take no part in reading or writing.
class CVizoVisualInfo::XElementCircularProgress : public CVizoVisualInfo::XElementCircular {
public:
    XElementCircularProgress() : XElementCircular(L"CircularProgressIndicator") {}

    BOOL FromTag(const CString& strTag) override;
    void ToTag(CString& strTag) const override;
    BOOL ColorsFromTag(const CString& strTag) override;
    void ColorsToTag(CString& strTag) const override;
    // Has to count the same array that ColorThemeToTag indexes; the inherited version would count
    // the unused circular themes.
    int GetColorThemeCount() const override { return static_cast<int>(m_arProgressColorThemes.GetSize()); }
    BOOL ColorThemeFromTag(const CString& strTag, int nIndex) override;
    void ColorThemeToTag(CString& strTag, int nIndex) const override;

    CVizoCircularProgressIndicatorColors m_ProgressColors;
    CVizoCircularProgressIndicatorOptions m_Options;
    double m_dblStart = 0.0;
    double m_dblFinish = 100.0;
    double m_dblStep = 0.0;
    double m_dblValue = 0.0;
    CString m_strText;
    CArray<CVizoCircularProgressIndicatorColors> m_arProgressColorThemes;
};

// The gauge element and the descriptions of a gauge's parts: scales,
// pointers, coloured ranges and level bars.
#pragma once

#include "Array.h"
#include "VizoBrush.h"
#include "VizoGaugeColors.h"
#include "VizoGaugeLevelBarColors.h"
#include "VizoGaugeRangeColors.h"
#include "VizoGaugeScaleColors.h"
#include "VizoVisualInfo.h"

// Describes one scale. It has no common base with ranges and level bars, so the similar methods in
// those classes are separate virtuals, and a change in one does not reach the others.
class CVizoVisualInfo::XGaugeScale {
public:
    XGaugeScale() = default;
    XGaugeScale(const XGaugeScale&) = delete;
    XGaugeScale& operator=(const XGaugeScale&) = delete;
    virtual ~XGaugeScale() = default;

    virtual BOOL FromTag(const CString& strTag);
    virtual void ToTag(CString& strTag) const;
    virtual BOOL ColorThemeFromTag(const CString& strTag, int nIndex);
    virtual void ColorThemeToTag(CString& strTag, int nIndex) const;

    // The initial values from here to the tick mark positions are repeated as defaults in ToTag
    // and have to match them.
    double m_dblStart = 0.0;
    double m_dblFinish = 100.0;
    double m_dblStep = 5.0;
    double m_dblOffsetFromFrame = 5.0;
    CString m_strLabelFormat;
    double m_dblMajorTickMarkStep = 2.0;
    double m_dblMinorTickMarkSize = 5.0;
    double m_dblMajorTickMarkSize = 10.0;
    // Both styles are kept within 0 to 4 and the position within 0 to 2, but only when read from
    // text; direct assignments are not checked.
    int m_MinorTickMarkStyle = 0;
    int m_MajorTickMarkStyle = 0;
    int m_MinorTickMarkPosition = 0;
    CVizoBrush m_brFill;
    CVizoBrush m_brFillOutline;
    CVizoBrush m_brText;
    CVizoBrush m_brTickmarkMinor;
    CVizoBrush m_brTickmarkMinorOutline;
    CVizoBrush m_brTickmarkMajor;
    CVizoBrush m_brTickmarkMajorOutline;
    // Held by value, with the position in the array equal to the theme's position in the written
    // list.
    CArray<CVizoGaugeScaleColors> m_arColorThemes;
};

// The only gauge part here that derives from XData, so it has a name and a value and can be
// created by name, unlike scales, ranges and level bars.
class CVizoVisualInfo::XGaugeData : public CVizoVisualInfo::XData {
public:
    explicit XGaugeData(const CString& strName) : XData(strName) {}

    BOOL FromTag(const CString& strTag) override;
    void ToTag(CString& strTag) const override;
    virtual BOOL ColorThemeFromTag(const CString& strTag, int nIndex);
    virtual void ColorThemeToTag(CString& strTag, int nIndex) const;

    // Always written, even when 0, as are the scale ids of ranges and level bars.
    int m_nScale = 0;
    CVizoBrush m_brFill;
    CVizoBrush m_brFillOutline;
    CArray<CVizoGaugeColors> m_arColorThemes;
};

// A band given by two values, each with its own width, so it can widen or narrow between its ends.
// Both widths start at 0.
class CVizoVisualInfo::XGaugeColoredRange {
public:
    XGaugeColoredRange() = default;
    XGaugeColoredRange(const XGaugeColoredRange&) = delete;
    XGaugeColoredRange& operator=(const XGaugeColoredRange&) = delete;
    virtual ~XGaugeColoredRange() = default;

    virtual BOOL FromTag(const CString& strTag);
    virtual void ToTag(CString& strTag) const;
    virtual BOOL ColorThemeFromTag(const CString& strTag, int nIndex);
    virtual void ColorThemeToTag(CString& strTag, int nIndex) const;

    // Refers to a scale by number and not by pointer, so ranges can be read independently of the
    // scales.
    int m_nScale = 0;
    double m_dblStartValue = 0.0;
    double m_dblFinishValue = 0.0;
    double m_dblStartWidth = 0.0;
    double m_dblFinishWidth = 0.0;
    double m_dblOffsetFromFrame = 0.0;
    CVizoBrush m_brFill;
    CVizoBrush m_brFillOutline;
    CVizoBrush m_brTickmark;
    CVizoBrush m_brTickmarkOutline;
    CVizoBrush m_brText;
    CArray<CVizoGaugeRangeColors> m_arColorThemes;
};

// A bar that shows a level along a scale, with one brush for the value and others for its body and
// outline.
class CVizoVisualInfo::XGaugeLevelBar {
public:
    XGaugeLevelBar() = default;
    XGaugeLevelBar(const XGaugeLevelBar&) = delete;
    XGaugeLevelBar& operator=(const XGaugeLevelBar&) = delete;
    virtual ~XGaugeLevelBar() = default;

    virtual BOOL FromTag(const CString& strTag);
    virtual void ToTag(CString& strTag) const;
    virtual BOOL ColorThemeFromTag(const CString& strTag, int nIndex);
    virtual void ColorThemeToTag(CString& strTag, int nIndex) const;

    int m_nScale = 0;
    double m_dblLevelValue = 0.0;
    double m_dblWidth = 0.0;
    double m_dblOffsetFromFrame = 0.0;
    // Limited to 0 to 2 on reading.
    int m_nStyle = 0;
    CVizoBrush m_brFill;
    CVizoBrush m_brFillOutline;
    CVizoBrush m_brValue;
    CArray<CVizoGaugeLevelBarColors> m_arColorThemes;
};

// Common part of the gauge elements. It owns the scales, ranges and level bars added to its arrays
// and frees them in its destructor.
class CVizoVisualInfo::XGaugeElement : public CVizoVisualInfo::XElement {
public:
    explicit XGaugeElement(const CString& strElementName) : XElement(strElementName) {}
    ~XGaugeElement() override;

    BOOL FromTag(const CString& strTag) override;
    void ToTag(CString& strTag) const override;

    int m_nFrameSize = 6;
    // Reading keeps this within 0 to 4, and text without it gives 0.
    int m_nPos = 0;
    CPoint m_ptOffset{0, 0};
    // Pointers are needed because scales, like ranges and level bars, cannot be copied. Add only
    // objects made with new, and do not delete them elsewhere while they are listed here.
    CArray<XGaugeScale*> m_arScales;
    CArray<XGaugeColoredRange*> m_arRanges;
    CArray<XGaugeLevelBar*> m_arLevelBars;
    BOOL m_bIsInteractive = FALSE;
    CString m_strToolTip;
    CString m_strDescription;

protected:
    // A frame keeps its own real "FRAME_SIZE"; the base's integer one would
    // be found first when read back.
    BOOL m_bWriteFrameSize = TRUE;
};

// Descriptions of the linear gauge with its parts, and of the numeric
// indicator.
#pragma once

#include "VizoColorSets.h"
#include "VizoNumericIndicatorColors.h"
#include "VizoTextFormat.h"
#include "VizoVisualInfoGauge.h"

// Adds nothing to the common scale; it is the concrete type that XElementLinear::FromTag creates
// for a SCALE item.
class CVizoVisualInfo::XLinearScale : public CVizoVisualInfo::XGaugeScale {
};

class CVizoVisualInfo::XLinearColoredRange : public CVizoVisualInfo::XGaugeColoredRange {
};

// The name given to the base constructor is the one by which XElementLinear::FromTag accepts a
// pointer into its list.
class CVizoVisualInfo::XLinearPointer : public CVizoVisualInfo::XGaugeData {
public:
    XLinearPointer() : XGaugeData(L"PointerLinear") {}

    BOOL FromTag(const CString& strTag) override;
    void ToTag(CString& strTag) const override;

    // Between 0 and 1 after reading, and limited to that range again when written.
    double m_dblSize = 0.0;
    double m_dblWidth = 0.0;
    int m_nStyle = 0;
    int m_nPosition = 0;
};

// Its pointers are held as plain XData, so code that needs the linear fields has to cast; reading
// admits only items named "PointerLinear".
class CVizoVisualInfo::XElementLinear : public CVizoVisualInfo::XGaugeElement {
public:
    XElementLinear() : XGaugeElement(L"LinearGauge") {}
    ~XElementLinear() override;

    BOOL FromTag(const CString& strTag) override;
    void ToTag(CString& strTag) const override;
    BOOL ColorsFromTag(const CString& strTag) override;
    void ColorsToTag(CString& strTag) const override;
    int GetColorThemeCount() const override { return static_cast<int>(m_arColorThemes.GetSize()); }
    BOOL ColorThemeFromTag(const CString& strTag, int nIndex) override;
    void ColorThemeToTag(CString& strTag, int nIndex) const override;

    CVizoLinearGaugeColors m_Colors{0};
    CVizoTextFormat m_textFormat;
    BOOL m_bIsVertical = FALSE;
    // Owned by the element and deleted in its destructor. Whoever takes an entry out takes over
    // deleting it.
    CArray<XData*> m_arPointers;
    // Filled in reading order by ColorThemeFromTag; its size is the theme count reported above.
    CArray<CVizoLinearGaugeColors> m_arColorThemes;
};

class CVizoVisualInfo::XElementNumeric : public CVizoVisualInfo::XGaugeElement {
public:
    // The frame size is an inherited member, so it cannot appear in the initialiser list and is
    // set in the body, after the base constructor has run.
    XElementNumeric() : XGaugeElement(L"NumericIndicator") { m_nFrameSize = 1; }

    BOOL FromTag(const CString& strTag) override;
    void ToTag(CString& strTag) const override;
    BOOL ColorsFromTag(const CString& strTag) override;
    void ColorsToTag(CString& strTag) const override;
    int GetColorThemeCount() const override { return static_cast<int>(m_arColorThemes.GetSize()); }
    BOOL ColorThemeFromTag(const CString& strTag, int nIndex) override;
    void ColorThemeToTag(CString& strTag, int nIndex) const override;

    CVizoNumericIndicatorColors m_Colors{0};
    CVizoTextFormat m_textFormat;
    BOOL m_bTextFormatAutoSize = FALSE;
    int m_nStyle = 0;
    int m_nFormat = 0;
    // This and the initialisers below are repeated as defaults in ToTag and have to stay equal to
    // them.
    int m_nCells = 7;
    int m_nDecimals = 1;
    int m_nSeparatorWidth = 1;
    BOOL m_bDrawSign = FALSE;
    BOOL m_bDrawDecimalPoint = FALSE;
    BOOL m_bDrawLeadingZeros = TRUE;
    double m_dblValue = 0.0;
    CArray<CVizoNumericIndicatorColors> m_arColorThemes;
};

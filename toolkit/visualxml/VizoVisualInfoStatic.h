// Descriptions of the static gauge elements: frame, colour indicator, text
// indicator, image and switch.
#pragma once

#include "VizoColorIndicatorColors.h"
#include "VizoColorSets.h"
#include "VizoStrokeStyle.h"
#include "VizoTextFormat.h"
#include "VizoTextGaugeColors.h"
#include "VizoVisualInfoGauge.h"

// Common part of the static elements. A derived class that needs more colours per theme keeps a
// parallel list and extends both theme methods, calling these versions as well.
class CVizoVisualInfo::XStaticGaugeElement : public CVizoVisualInfo::XGaugeElement {
public:
    BOOL FromTag(const CString& strTag) override;
    void ToTag(CString& strTag) const override;
    // Counts the base list alone, so a parallel list in a derived class has to hold an entry for
    // each theme counted here.
    int GetColorThemeCount() const override { return static_cast<int>(m_arColorThemes.GetSize()); }
    BOOL ColorThemeFromTag(const CString& strTag, int nIndex) override;
    void ColorThemeToTag(CString& strTag, int nIndex) const override;

    CVizoBrush m_brBack;
    CVizoBrush m_brBackOutline;
    // Limited to 0 to 1 on reading; NaN is read as 1.
    double m_dblOpacity = 1.0;
    // The constructor's argument takes the place of this 1, so a text indicator or an image starts
    // with 2.
    DWORD m_dwDrawFlags = 1;
    CArray<CVizoGaugeColors> m_arColorThemes;

protected:
    // Protected, so the class serves only as a base. The flags are stored twice: one copy may
    // change, the other remembers the starting value for ToTag to compare with.
    XStaticGaugeElement(const CString& strElementName, DWORD dwDefaultDrawFlags)
        : XGaugeElement(strElementName), m_dwDrawFlags(dwDefaultDrawFlags), m_dwDefaultDrawFlags(dwDefaultDrawFlags)
    {
    }

private:
    // Flags are left out only at the class's own value, so 0 survives.
    DWORD m_dwDefaultDrawFlags;
};

class CVizoVisualInfo::XElementFrame : public CVizoVisualInfo::XStaticGaugeElement {
public:
    // The flag is inherited and therefore set in the body. This class writes FRAME_SIZE itself,
    // from m_dblFrameSize.
    XElementFrame() : XStaticGaugeElement(L"Frame", 1) { m_bWriteFrameSize = FALSE; }

    BOOL FromTag(const CString& strTag) override;
    void ToTag(CString& strTag) const override;

    CVizoStrokeStyle m_strokeStyle;
    // A double of its own, separate from the inherited m_nFrameSize.
    double m_dblFrameSize = 1.0;
    double m_dblCornerRadius = 0.0;
};

class CVizoVisualInfo::XElementColor : public CVizoVisualInfo::XStaticGaugeElement {
public:
    XElementColor() : XStaticGaugeElement(L"ColorIndicator", 1) {}

    BOOL FromTag(const CString& strTag) override;
    void ToTag(CString& strTag) const override;
    BOOL ColorsFromTag(const CString& strTag) override;
    void ColorsToTag(CString& strTag) const override;
    BOOL ColorThemeFromTag(const CString& strTag, int nIndex) override;
    void ColorThemeToTag(CString& strTag, int nIndex) const override;

    CVizoColorIndicatorColors m_Colors;
    int m_nStyle = 0;
    BOOL m_bStretched = FALSE;
    // Runs parallel to the inherited m_arColorThemes: the same index is the same theme, here with
    // the indicator's colours.
    CArray<CVizoColorIndicatorColors> m_arOwnColorThemes;
};

class CVizoVisualInfo::XElementText : public CVizoVisualInfo::XStaticGaugeElement {
public:
    XElementText() : XStaticGaugeElement(L"TextIndicator", 2) {}

    BOOL FromTag(const CString& strTag) override;
    void ToTag(CString& strTag) const override;
    BOOL ColorsFromTag(const CString& strTag) override;
    void ColorsToTag(CString& strTag) const override;
    BOOL ColorThemeFromTag(const CString& strTag, int nIndex) override;
    void ColorThemeToTag(CString& strTag, int nIndex) const override;

    // Opaque black until ColorsFromTag replaces it; the only colour the element keeps outside its
    // themes.
    CVizoBrush m_brText{CVizoColor(RGB(0, 0, 0), 1.0)};
    CVizoTextFormat m_textFormat;
    CString m_strText;
    // Holds the text colours of the themes; the matching backgrounds sit at the same index in the
    // base list.
    CArray<CVizoTextGaugeColors> m_arOwnColorThemes;
};

class CVizoVisualInfo::XElementImage : public CVizoVisualInfo::XStaticGaugeElement {
public:
    XElementImage() : XStaticGaugeElement(L"Image", 2) {}

    BOOL FromTag(const CString& strTag) override;
    void ToTag(CString& strTag) const override;

    // Held by value, so it lives and dies with the element.
    XImage m_Image;
    int m_nAlignHorz = 0;
    int m_nAlignVert = 0;
    // On by default, so the tag matters when the ratio is not locked.
    BOOL m_bLockAspectRatio = TRUE;
};

class CVizoVisualInfo::XElementSwitch : public CVizoVisualInfo::XStaticGaugeElement {
public:
    XElementSwitch() : XStaticGaugeElement(L"Switch", 1) {}

    BOOL FromTag(const CString& strTag) override;
    void ToTag(CString& strTag) const override;
    BOOL ColorsFromTag(const CString& strTag) override;
    void ColorsToTag(CString& strTag) const override;
    BOOL ColorThemeFromTag(const CString& strTag, int nIndex) override;
    void ColorThemeToTag(CString& strTag, int nIndex) const override;

    CVizoSwitchColors m_Colors;
    int m_nStyle = 0;
    CVizoTextFormat m_textFormat;
    // Both labels start with words, which is why an empty label differs from an untouched one.
    CString m_strLabelOff{L"Off"};
    CString m_strLabelOn{L"On"};
    BOOL m_bDrawLabel = FALSE;
    BOOL m_bValue = FALSE;
    // ToTag repeats this 200 as its default.
    UINT m_nAnimationTime = 200;
    // Parallel to the inherited theme list, as in the colour and text indicators.
    CArray<CVizoSwitchColors> m_arOwnColorThemes;
};

// Descriptions of the window-hosting objects (any control, edit, grid), of
// the grid's window scroll bars and of the chart object.
#pragma once

#include "Array.h"
#include "VizoChartThemeColors.h"
#include "VizoEdit.h"
#include "VizoGridColorData.h"
#include "VizoScrollBar.h"
#include "VizoTextFormat.h"
#include "VizoVisualInfo.h"
#include "VizoWndHostVisualObject.h"

using CVizoScrollBarColors = VIZO_SCROLLBAR_COLORS;
using CVizoGridColors = VIZO_GRID_COLOR_DATA;

// The grid keeps its scroll-bar colours as the same thirteen values.
CVizoScrollBarColors GridScrollBarColors(const CVizoGridColors& colors);
// Replaces the scroll-bar part and leaves every other grid colour as it was.
void SetGridScrollBarColors(CVizoGridColors& colors, const CVizoScrollBarColors& scrollBarColors);

// Style and colours of a window scroll bar in tag form. The grid uses it as a temporary translator
// around its own colour set instead of keeping one as a member.
class CVizoVisualInfo::XWinScrollBars {
public:
    XWinScrollBars() = default;
    XWinScrollBars(const XWinScrollBars&) = delete;
    XWinScrollBars& operator=(const XWinScrollBars&) = delete;
    virtual ~XWinScrollBars() = default;

    virtual BOOL FromTag(const CString& strTag);
    virtual void ToTag(CString& strTag) const;

    // The colour tags alone, as a grid theme's "SCROLLBAR_COLORS" holds them.
    static void ColorsFromTag(const CString& strTag, CVizoScrollBarColors& colors);
    // Appends to strTag and does not clear it first. Static, so a theme can write its colours
    // without building an object.
    static void ColorsToTag(CString& strTag, const CVizoScrollBarColors& colors);

    // FromTag reads this with a range of 0 to 4 and falls back to 1.
    int m_nStyle = 1;
    CVizoScrollBarColors m_Colors;
};

// Common part of the host, edit and grid descriptions. The protected constructor means it serves
// only as a base, and each derived class passes its element name up.
class CVizoVisualInfo::XControlElement : public CVizoVisualInfo::XElement {
public:
    BOOL FromTag(const CString& strTag) override;
    void ToTag(CString& strTag) const override;

    CVizoTextFormat m_textFormat;
    // Stays unchanged when the text has no RTC_CONTROL_NAME tag.
    CString m_strRTCControlName;

protected:
    explicit XControlElement(const CString& strElementName) : XElement(strElementName) {}
};

// Adds no tags of its own beyond the colours, so FromTag and ToTag are inherited as they are.
class CVizoVisualInfo::XElementControlHost : public CVizoVisualInfo::XControlElement {
public:
    XElementControlHost() : XControlElement(L"ControlHost") {}

    BOOL ColorsFromTag(const CString& strTag) override;
    void ColorsToTag(CString& strTag) const override;
    int GetColorThemeCount() const override { return static_cast<int>(m_arColorThemes.GetSize()); }
    BOOL ColorThemeFromTag(const CString& strTag, int nIndex) override;
    void ColorThemeToTag(CString& strTag, int nIndex) const override;

    CVizoWndHostColors m_Colors;
    // Filled by ColorThemeFromTag in reading order; the position here is the nIndex that
    // ColorThemeToTag expects.
    CArray<CVizoWndHostColors> m_arColorThemes;
};

class CVizoVisualInfo::XElementControlEdit : public CVizoVisualInfo::XControlElement {
public:
    XElementControlEdit() : XControlElement(L"ControlEdit") {}

    BOOL FromTag(const CString& strTag) override;
    void ToTag(CString& strTag) const override;
    BOOL ColorsFromTag(const CString& strTag) override;
    void ColorsToTag(CString& strTag) const override;
    int GetColorThemeCount() const override { return static_cast<int>(m_arColorThemes.GetSize()); }
    BOOL ColorThemeFromTag(const CString& strTag, int nIndex) override;
    void ColorThemeToTag(CString& strTag, int nIndex) const override;

    // The current set, held separately from the themes: reading a theme does not alter it.
    CVizoEditColors m_Colors;
    CString m_strText;
    CArray<CVizoEditColors> m_arColorThemes;
};

// The initialisers double as the defaults ToTag passes when writing. Changing one therefore also
// changes what a text without that tag stands for.
struct XGridHeaderOptions {
    BOOL m_bEnable = TRUE;
    BOOL m_bSelectAllMarker = TRUE;
    BOOL m_bDragItems = TRUE;
    // All 32 bits set, so each flag counts as on until a text says otherwise.
    DWORD m_dwFlags = 0xFFFFFFFF;
};

class CVizoVisualInfo::XElementControlGrid : public CVizoVisualInfo::XControlElement {
public:
    XElementControlGrid() : XControlElement(L"ControlGrid") {}

    BOOL FromTag(const CString& strTag) override;
    void ToTag(CString& strTag) const override;
    BOOL ColorsFromTag(const CString& strTag) override;
    void ColorsToTag(CString& strTag) const override;
    int GetColorThemeCount() const override { return static_cast<int>(m_arColorThemes.GetSize()); }
    BOOL ColorThemeFromTag(const CString& strTag, int nIndex) override;
    void ColorThemeToTag(CString& strTag, int nIndex) const override;

    // Includes the scroll-bar colours, although these are read and written in the SCROLLBARS block
    // and not in COLORS.
    CVizoGridColors m_Colors;
    CArray<CVizoGridColors> m_arColorThemes;
    XGridHeaderOptions m_Header;
};

// Derives from XElement, not XControlElement, so it carries no text format or control name and
// calls the theme and colour steps itself.
class CVizoVisualInfo::XElementChart : public CVizoVisualInfo::XElement {
public:
    XElementChart() : XElement(L"Chart") {}

    BOOL FromTag(const CString& strTag) override;
    void ToTag(CString& strTag) const override;
    BOOL ColorsFromTag(const CString& strTag) override;
    void ColorsToTag(CString& strTag) const override;
    int GetColorThemeCount() const override { return static_cast<int>(m_arColorThemes.GetSize()); }
    BOOL ColorThemeFromTag(const CString& strTag, int nIndex) override;
    void ColorThemeToTag(CString& strTag, int nIndex) const override;

    // This value and the three after it are set again at the start of each FromTag, so the same
    // numbers appear there, in ToTag and here.
    int m_nCategory = 1;
    int m_nType = 1;
    int m_nTheme = 0;
    BOOL m_bThemeVM = FALSE;
    CVizoChartThemeColors m_Colors;
    CArray<CVizoChartThemeColors> m_arColorThemes;
};

// The flat Visual Studio 2012 look and the colour model its whole family
// shares (VS2013, VS2019 and the Office 2013-2019 themes): one class-wide
// style, accent and caption accent yield every colour, brush and pen, written
// partly into the fields inherited from the XP, Office 2003, VS2005 and
// VS2010 themes so that their drawing code draws in the new colours.
//
// Every override first tests the reduced-colour mode (8 bits per pixel or a
// high-contrast scheme) and then behaves as its parent, unless it says
// otherwise. Bodies by family: VizoVmVS2012Model.cpp (colour model),
// VizoVmVS2012Tabs.cpp, VizoVmVS2012Ribbon.cpp, VizoVmVS2012Planner.cpp,
// VizoVmVS2012Popups.cpp, VizoVmVS2012ScrollBars.cpp and one source per
// block below.
#pragma once

#include "VizoVisualManagerVS2010.h"

#include <memory>

class CVizoSVGImage;

class CVizoVisualManagerVS2012 : public CVizoVisualManagerVS2010 {
    DECLARE_DYNCREATE(CVizoVisualManagerVS2012)
public:
    enum Style { VS2012_Light = 0, VS2012_Dark = 1, VS2012_Blue = 2 };

    enum AccentColor {
        AccentColorSystem = -1,
        AccentColorBlue = 0,
        AccentColorBrown,
        AccentColorGreen,
        AccentColorLime,
        AccentColorMagenta,
        AccentColorOrange,
        AccentColorPink,
        AccentColorPurple,
        AccentColorRed,
        AccentColorTeal,
        AccentColorCustom = 0x7FFFFFFF
    };

    CVizoVisualManagerVS2012();
    ~CVizoVisualManagerVS2012() override;

    // ---- colour model ----
    // Stores the style; an active manager of this family recomputes its
    // colours at once (the caller redraws).
    static void SetStyle(Style style);
    static Style GetStyle() { return m_Style; }
    // Unknown values give the blue accent; AccentColorCustom keeps nothing
    // to convert and also answers the blue accent.
    static COLORREF AccentColorToRGB(AccentColor color);

    void OnUpdateSystemColors() override;
    void UpdateGlobalBarColors() override;
    BOOL IsDarkTheme() override;

    // The frame caption, ribbon caption area and status-bar strip colour.
    virtual COLORREF GetCaptionAccentColor();
    // Text drawn on an accent fill.
    virtual COLORREF GetAccentContrastTextColor();
    // Computes the model; every override first calls its base's version.
    virtual void SetupColors();

    // ---- frame, caption, dialog and status bar

    // ---- menus and toolbars

    // ---- panes, docking, caption bars and task panes

    // ---- grid

    // ---- buttons, check boxes, radio buttons, expando buttons

    // ---- edits, combo boxes, spin buttons, calculator

    // ---- lists, headers, trees, property lists

    // ---- content colours, breadcrumb, explorer bar, calendar, charts, gauges, info boxes

    // ---- tabs

    // ---- ribbon

    // ---- planner

    // ---- popup windows

    // ---- scroll bars, sliders and progress bars

    // ---- class-wide settings (shared by the whole family, outlive instances) ----
    static Style m_Style;
    static AccentColor m_AccentColor;
    static COLORREF m_clrAccent;
    static COLORREF m_clrCustomFrame;
    static COLORREF m_clrCustomCaptionText;
    static COLORREF m_clrCustomCaptionTextInactive;
    static AccentColor m_CaptionAccentColor;
    static COLORREF m_clrCaptionAccent;

    // ---- the colour set, re-made on every colour update ----
    BOOL m_bLightAccent = FALSE;
    CBrush m_brAccent;
    CBrush m_brAccentLight;
    CBrush m_brFrame;
    COLORREF m_clrAccentHighlight = static_cast<COLORREF>(-1);
    COLORREF m_clrAccentLight = static_cast<COLORREF>(-1);
    CBrush m_brAccentHighlight;
    COLORREF m_clrAccentText = static_cast<COLORREF>(-1);
    COLORREF m_clrTextDisabled = static_cast<COLORREF>(-1);
    // (the gripper colour is the Office 2003 theme's m_clrGripper)
    COLORREF m_clrRibbonHorzSeparator = static_cast<COLORREF>(-1);
    COLORREF m_clrTabBack = static_cast<COLORREF>(-1);
    COLORREF m_clrPressedText = static_cast<COLORREF>(-1);
    BOOL m_bRibbonButtonBorder = TRUE;
    COLORREF m_clrRibbonCategoryBkgnd = static_cast<COLORREF>(-1);
    CBrush m_brRibbonCategoryBkgnd;
    COLORREF m_clrWindow = static_cast<COLORREF>(-1);
    CBrush m_brWindow;
    COLORREF m_clrDialogBkgnd = static_cast<COLORREF>(-1);
    COLORREF m_clrTextPrompt = static_cast<COLORREF>(-1);
    COLORREF m_clrFocusedBorder = static_cast<COLORREF>(-1);
    COLORREF m_clrDialogBottomArea = static_cast<COLORREF>(-1);
    COLORREF m_clrCaptionText = static_cast<COLORREF>(-1);
    COLORREF m_clrCaptionTextInactive = static_cast<COLORREF>(-1);
    COLORREF m_clrInactiveFrameBorder = static_cast<COLORREF>(-1);
    COLORREF m_clrPropListBkgnd = static_cast<COLORREF>(-1);
    COLORREF m_clrComboDropButtonDown = static_cast<COLORREF>(-1);
    COLORREF m_clrAutoHideButtonStrip = static_cast<COLORREF>(-1);
    COLORREF m_clrAutoHideButtonStripActive = static_cast<COLORREF>(-1);
    COLORREF m_clrTabHighlight = static_cast<COLORREF>(-1);
    CBrush m_brTabHighlight;
    COLORREF m_clrTabActive = static_cast<COLORREF>(-1);
    CBrush m_brTabActive;
    COLORREF m_clrMenuImageTint = static_cast<COLORREF>(-1);
    COLORREF m_clrWorkspace = static_cast<COLORREF>(-1);
    COLORREF m_clrToolBarBorder = static_cast<COLORREF>(-1);
    COLORREF m_clrCustomizeButton = static_cast<COLORREF>(-1);
    CWnd* m_pNonClientWnd = nullptr; // not owned
    std::unique_ptr<CVizoSVGImage> m_pBookmarkImage;
    BOOL m_bRibbonProgressBar = FALSE;
    BOOL m_bProgressBarFrame = TRUE;

protected:
    // Writes the six bar colours of a palette and re-makes the bar-face brush.
    static void WriteBarPalette(COLORREF clrFace, COLORREF clrText, COLORREF clrShadow, COLORREF clrHighlight,
                                COLORREF clrDkShadow, COLORREF clrLight);
    // The accent-derived variants (highlight, light, text); bDarkPercents
    // picks the dark-style percentages for a dark accent.
    void SetupAccentVariants(BOOL bDarkPercents);
    // Re-makes every brush and pen from the computed colours.
    void RecreateGdiObjects();
};

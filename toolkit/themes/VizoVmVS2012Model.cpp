// The colour model of the VS2012 family: the class-wide style and accents,
// the bar palettes of VS2012, VS2013 and VS2019, and their colour set-ups.
#include "VizoVisualManagerVS2019.h"

#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoMenuImages.h"
#include "VizoSVGImage.h"

#include "Bitmap.h"

// Turns one shared style and accent into the colour fields, brushes and pens that three related
// looks paint with. UpdateGlobalBarColors writes six bar colours into the global data, and
// SetupColors derives the look's own fields from them, so the palette must match the style before
// SetupColors runs. OnUpdateSystemColors drives the rest: base class first, then SetupColors, then
// RecreateGdiObjects, which copies the fields into GDI objects. The newer looks run their parent's
// SetupColors and overwrite what differs, so a change in the oldest one can reach all three. In
// reduced colour mode the VS2010 behaviour stands instead.
IMPLEMENT_DYNCREATE(CVizoVisualManagerVS2012, CVizoVisualManagerVS2010)
IMPLEMENT_DYNCREATE(CVizoVisualManagerVS2013, CVizoVisualManagerVS2012)
IMPLEMENT_DYNCREATE(CVizoVisualManagerVS2019, CVizoVisualManagerVS2013)

CVizoVisualManagerVS2012::Style CVizoVisualManagerVS2012::m_Style = CVizoVisualManagerVS2012::VS2012_Light;
// Static, so the choice outlives any one manager and applies to the next one constructed. The
// colour in m_clrAccent starts equal to the first entry of the table in AccentColorToRGB.
CVizoVisualManagerVS2012::AccentColor CVizoVisualManagerVS2012::m_AccentColor = CVizoVisualManagerVS2012::AccentColorBlue;
COLORREF CVizoVisualManagerVS2012::m_clrAccent = RGB(0, 122, 204);
// All bits set means no custom colour, the same value as kNone. RecreateGdiObjects then leaves
// m_brFrame without a brush.
COLORREF CVizoVisualManagerVS2012::m_clrCustomFrame = static_cast<COLORREF>(-1);
COLORREF CVizoVisualManagerVS2012::m_clrCustomCaptionText = static_cast<COLORREF>(-1);
COLORREF CVizoVisualManagerVS2012::m_clrCustomCaptionTextInactive = static_cast<COLORREF>(-1);
// The custom setting makes the constructor leave m_clrCaptionAccent alone. With that still at
// "none", GetCaptionAccentColor falls back to the main accent.
CVizoVisualManagerVS2012::AccentColor CVizoVisualManagerVS2012::m_CaptionAccentColor =
    CVizoVisualManagerVS2012::AccentColorCustom;
COLORREF CVizoVisualManagerVS2012::m_clrCaptionAccent = static_cast<COLORREF>(-1);

namespace {

// 0xFFFFFFFF cannot collide with a real colour, because RGB() leaves the high byte zero. White is
// 0x00FFFFFF.
constexpr COLORREF kNone = static_cast<COLORREF>(-1);

COLORREF Darker(COLORREF clr, double ratio)
{
    return CVizoDrawManager::ColorMakeDarker(clr, ratio, FALSE);
}

COLORREF Lighter(COLORREF clr, double ratio)
{
    return CVizoDrawManager::ColorMakeLighter(clr, ratio, FALSE);
}

COLORREF Percent(COLORREF clr, int percent)
{
    // Takes whole percents, while Darker and Lighter take fractions: callers pass 75 to 140 here
    // and 0.02 to 0.5 there.
    return CVizoDrawManager::ScaleColorPercent(clr, percent);
}

COLORREF Lightness(COLORREF clr, double lightness)
{
    return CVizoDrawManager::ColorSetLightness(clr, lightness);
}

BOOL IsDark(COLORREF clr)
{
    return CVizoDrawManager::IsDarkColor(clr);
}

// A pressed fill this dark takes light text.
BOOL HasDarkByte(COLORREF clr)
{
    // One low byte is enough. RGB(0, 122, 204) qualifies through its red and green, RGB(255, 232,
    // 166) does not, and pure yellow does because its blue is 0.
    return GetRValue(clr) <= 128 || GetGValue(clr) <= 128 || GetBValue(clr) <= 128;
}

void ResetBrush(CBrush& br, COLORREF clr)
{
    // The old handle must go first: creating into a CBrush that still owns one asserts in debug
    // builds and leaks the handle otherwise. On an empty brush DeleteObject just returns FALSE. A
    // raw HBRUSH taken from the object earlier is dead after this call.
    br.DeleteObject();
    br.CreateSolidBrush(clr);
}

void ResetPen(CPen& pen, COLORREF clr)
{
    pen.DeleteObject();
    pen.CreatePen(PS_SOLID, 1, clr);
}

// A custom colour keeps only its colour bytes: a stray high byte would read as "none" or as a palette index.
COLORREF ColorBytes(COLORREF clr)
{
    // Example: 0x01123456 becomes 0x00123456, while kNone passes through unmasked, since masking
    // would turn it into white.
    return clr == kNone ? kNone : (clr & 0xFFFFFFu);
}

} // namespace

// ---- construction ----

CVizoVisualManagerVS2012::CVizoVisualManagerVS2012()
{
    // While this constructor runs, calls resolve to the VS2012 versions even if they are virtual.
    // A VS2013 or VS2019 object therefore gets its own colours from a later OnUpdateSystemColors
    // call on the finished object.
    CVizoVisualManagerVS2012::OnUpdateSystemColors();

    m_connectMenuToButton = TRUE;
    m_bRibbonButtonBorder = TRUE;
    m_bRoundedTabs = FALSE;

    // A custom accent has no table entry to look up, so the colour already stored in m_clrAccent
    // is kept.
    if (m_AccentColor != AccentColorCustom)
        m_clrAccent = AccentColorToRGB(m_AccentColor);
    // The flag is a cached verdict on m_clrAccent and has to be refreshed whenever that colour
    // changes. SetupColors does the same.
    m_bLightAccent = !IsDark(m_clrAccent);
    if (m_CaptionAccentColor != AccentColorCustom)
        m_clrCaptionAccent = AccentColorToRGB(m_CaptionAccentColor);

    // Flat task panes: no outer margins, a tight group and task layout.
    m_nVertMargin = CVizoGlobalUtils::ScaleByDPI(1);
    m_nHorzMargin = 0;
    m_nGroupVertOffset = 0;
    m_nGroupCaptionVertOffset = 0;
    m_nTasksHorzOffset = CVizoGlobalUtils::ScaleByDPI(20);
    m_nTasksIconHorzOffset = CVizoGlobalUtils::ScaleByDPI(2);
    m_nTasksIconVertOffset = CVizoGlobalUtils::ScaleByDPI(3);
    m_nTasksTextOffset = CVizoGlobalUtils::ScaleByDPI(9);
    m_nTasksCaptionHorzOffset = 0;

    m_pNonClientWnd = nullptr;
    m_pBookmarkImage.reset();
    m_bRibbonProgressBar = FALSE;
    m_bProgressBarFrame = TRUE;
}

CVizoVisualManagerVS2012::~CVizoVisualManagerVS2012()
{
    // The tinted glyphs are process-wide: the next look must not inherit them.
    if (VIZOIsGlobalDataBuilt()) {
        // These are the four image sets that SetupColors tints. A set added there has to be reset
        // here too, or it keeps this look's colour after the manager is gone.
        CVizoMenuImages::PrepareImages(CVizoMenuImages::ImageWhite, kNone);
        CVizoMenuImages::PrepareImages(CVizoMenuImages::ImageBlack, kNone);
        CVizoMenuImages::PrepareImages(CVizoMenuImages::ImageGray, kNone);
        CVizoMenuImages::PrepareImages(CVizoMenuImages::ImageBlack2, kNone);
    }
}

// The derived constructors add nothing: the VS2012 constructor sets the layout values and flags
// for all three looks.
CVizoVisualManagerVS2013::CVizoVisualManagerVS2013() = default;
CVizoVisualManagerVS2013::~CVizoVisualManagerVS2013() = default;
CVizoVisualManagerVS2019::CVizoVisualManagerVS2019() = default;
CVizoVisualManagerVS2019::~CVizoVisualManagerVS2019() = default;

// ---- class-wide settings ----

void CVizoVisualManagerVS2012::SetStyle(Style style)
{
    // Stored before the update because SetupColors reads it. With no live manager of this family,
    // the value simply waits for the next one.
    m_Style = style;
    // Only a live manager of the family recomputes; making one here would
    // switch the look behind the caller's back.
    CVizoVisualManagerBase* pActive = CVizoVisualManagerBase::GetActive();
    // IsKindOf accepts VS2012 and everything derived from it. The static_cast below does no check
    // of its own, so this test is what makes the cast valid.
    if (pActive && pActive->IsKindOf(RUNTIME_CLASS(CVizoVisualManagerVS2012)))
        static_cast<CVizoVisualManagerVS2012*>(pActive)->OnUpdateSystemColors();
}

COLORREF CVizoVisualManagerVS2012::AccentColorToRGB(AccentColor color)
{
    // The enum value is the index, so the order of the entries must follow the order of
    // AccentColor. The first entry doubles as the fallback.
    static const COLORREF kAccents[] = {RGB(0, 122, 204),  RGB(160, 80, 0),   RGB(51, 153, 51),  RGB(137, 164, 48),
                                        RGB(216, 0, 115),  RGB(247, 99, 12),  RGB(230, 113, 184), RGB(162, 0, 255),
                                        RGB(229, 20, 0),   RGB(3, 131, 135)};
    const int n = static_cast<int>(color);
    // The system accent needs the global data to read the Windows colour. Before that data is
    // built the value drops through to the range check, and if Windows reports no colour the first
    // entry is used.
    if (n == AccentColorSystem && VIZOIsGlobalDataBuilt()) {
        const COLORREF clr = VIZOGetGlobalData().ReadColorizationColor();
        return clr == kNone ? kAccents[0] : clr;
    }
    // Guards the index in both directions: a negative value or one of 10 and above gets the first
    // entry.
    if (n >= 0 && n < static_cast<int>(sizeof(kAccents) / sizeof(kAccents[0])))
        return kAccents[n];
    return kAccents[0];
}

BOOL CVizoVisualManagerVS2012::IsDarkTheme()
{
    return m_Style == VS2012_Dark;
}

COLORREF CVizoVisualManagerVS2012::GetCaptionAccentColor()
{
    // RecreateGdiObjects also fills the status bar brush from this result, so a caption accent
    // recolours the status bar without touching the main accent.
    return m_clrCaptionAccent != kNone ? m_clrCaptionAccent : m_clrAccent;
}

COLORREF CVizoVisualManagerVS2019::GetCaptionAccentColor()
{
    // The blue style has a fixed caption colour that ignores the main accent. An explicitly set
    // caption accent still wins, and so does the inherited choice in reduced colour mode.
    if (m_Style == VS2012_Blue && m_clrCaptionAccent == kNone && !IsReducedColorMode())
        return RGB(64, 80, 141);
    return CVizoVisualManagerVS2013::GetCaptionAccentColor();
}

COLORREF CVizoVisualManagerVS2012::GetAccentContrastTextColor()
{
    // Near-black on a light accent, white on a dark one. The flag is read, not computed, so after
    // a change to m_clrAccent the answer is right once SetupColors has run.
    return m_bLightAccent ? RGB(10, 10, 10) : RGB(255, 255, 255);
}

// ---- bar palettes ----

void CVizoVisualManagerVS2012::WriteBarPalette(COLORREF clrFace, COLORREF clrText, COLORREF clrShadow,
                                               COLORREF clrHighlight, COLORREF clrDkShadow, COLORREF clrLight)
{
    // The palette lives in the process-wide global data, not in the manager, so the last look to
    // write it decides what everybody reads.
    CVizoGlobalData& gd = VIZOGetGlobalData();
    gd.m_clrBarFace = clrFace;
    gd.m_clrBarText = clrText;
    gd.m_clrBarShadow = clrShadow;
    gd.m_clrBarHilite = clrHighlight;
    gd.m_clrBarDkShadow = clrDkShadow;
    gd.m_clrBarLight = clrLight;
    // The brush is a copy of the colour, so it has to be rebuilt together with m_clrBarFace or
    // fills and lines would disagree.
    ResetBrush(gd.m_brBarFace, clrFace);
}

void CVizoVisualManagerVS2012::UpdateGlobalBarColors()
{
    if (IsReducedColorMode()) {
        CVizoVisualManagerVS2010::UpdateGlobalBarColors();
        return;
    }
    WriteStyleBarPalette(FALSE);
}

void CVizoVisualManagerVS2012::WriteStyleBarPalette(BOOL bVS2013)
{
    // VS2013 differs only in the dark light colour and the blue highlight
    // and light colours.
    switch (m_Style) {
    // The flag has no effect here: VS2012 and VS2013 share all six light colours.
    case VS2012_Light:
        WriteBarPalette(RGB(239, 239, 242), RGB(30, 30, 30), RGB(204, 206, 219), RGB(255, 255, 255),
                        RGB(162, 164, 165), RGB(254, 254, 254));
        break;
    case VS2012_Dark:
        WriteBarPalette(RGB(45, 45, 48), RGB(241, 241, 241), RGB(120, 120, 120), RGB(104, 104, 104),
                        RGB(190, 190, 190), bVS2013 ? RGB(70, 70, 75) : RGB(90, 90, 90));
        break;
    // Takes the blue style and any value that is neither light nor dark, so the palette is written
    // whatever m_Style holds.
    default:
        WriteBarPalette(RGB(214, 219, 233), RGB(27, 41, 62), RGB(190, 195, 203),
                        bVS2013 ? RGB(252, 252, 252) : RGB(255, 255, 255), RGB(133, 145, 162),
                        bVS2013 ? RGB(220, 224, 236) : RGB(241, 243, 248));
        break;
    }
}

void CVizoVisualManagerVS2013::UpdateGlobalBarColors()
{
    // Goes straight to the VS2010 version, which is where the VS2012 one would end up in this
    // mode. Outside it, the two differ in the flag passed below.
    if (IsReducedColorMode()) {
        CVizoVisualManagerVS2010::UpdateGlobalBarColors();
        return;
    }
    WriteStyleBarPalette(TRUE);
}

void CVizoVisualManagerVS2019::UpdateGlobalBarColors()
{
    // The parent writes a full palette for every style, and the blue one is then replaced as a
    // whole. The mode is tested again because the parent's early return does not stop this method,
    // and the fixed blues would otherwise overwrite the reduced palette.
    CVizoVisualManagerVS2013::UpdateGlobalBarColors();
    if (m_Style == VS2012_Blue && !IsReducedColorMode())
        WriteBarPalette(RGB(204, 213, 240), RGB(30, 30, 30), RGB(188, 199, 221), RGB(247, 249, 254),
                        RGB(148, 166, 202), RGB(226, 231, 245));
}

// ---- colour update ----

void CVizoVisualManagerVS2012::OnUpdateSystemColors()
{
    // The base class runs first so that its values can be overwritten below. Everything after the
    // next check reads the global data, hence the early exit when it is not built.
    CVizoVisualManagerVS2010::OnUpdateSystemColors();
    if (!VIZOIsGlobalDataBuilt())
        return;
    if (IsReducedColorMode()) {
        // Drops the brush left from a full-colour pass. The other colour fields and brushes keep
        // what the base class gave them or what they held before.
        m_brDialogBackground.DeleteObject();
        return;
    }
    // The order matters: RecreateGdiObjects builds its brushes from the fields set here, so
    // swapping the two would paint with the previous style.
    SetupColors();
    m_dblFadedImageRatio = m_Style == VS2012_Dark ? 1.1 : 0.8;
    RecreateGdiObjects();
}

void CVizoVisualManagerVS2012::RecreateGdiObjects()
{
    CVizoGlobalData& gd = VIZOGetGlobalData();

    // Deleted before the test, so that clearing the custom frame colour also removes its old
    // brush.
    m_brFrame.DeleteObject();
    if (m_clrCustomFrame != kNone)
        m_brFrame.CreateSolidBrush(ColorBytes(m_clrCustomFrame));
    ResetBrush(m_brAccent, m_clrAccent);
    ResetBrush(m_brAccentHighlight, m_clrAccentHighlight);
    ResetBrush(m_brAccentLight, m_clrAccentLight);
    ResetBrush(m_menuBackBrush, m_clrComboField);
    ResetBrush(m_brDockPattern, m_clrWorkspace);
    ResetBrush(m_highlightBrush, m_highlightColor);
    ResetBrush(m_highlightPressedBrush, m_highlightPressedColor);
    ResetBrush(m_highlightCheckedBrush, m_highlightCheckedColor);
    // Blue bars are filled with the pale face, not with m_barBackColor. In VS2012 blue that is
    // RGB(233, 236, 238) instead of RGB(208, 215, 236). The menu connector shares the colour so
    // that it blends into the bar.
    const COLORREF clrBarBack = m_Style == VS2012_Blue ? m_clrPaleFace : m_barBackColor;
    ResetBrush(m_menuConnectorBrush, clrBarBack);
    ResetPen(m_highlightBorderPen, m_highlightBorderColor);
    ResetBrush(m_barBackBrush, clrBarBack);
    ResetBrush(m_tabAreaBrush, m_clrTabBack);
    ResetBrush(m_brPropList, m_clrPropListBkgnd);
    ResetPen(m_penGridLine, m_clrGridLine);
    ResetBrush(m_brDroppedMenuButton, m_menuBackColor);
    ResetBrush(m_brCheckedMenuItem, gd.m_clrBarLight);
    ResetPen(m_separatorPen, m_separatorColor);
    ResetBrush(m_brPaleFace, m_clrPaleFace);
    ResetBrush(m_brDialogBackground, m_clrDialogBkgnd);
    ResetBrush(m_brActiveSelection, m_clrHighlight);
    ResetBrush(m_brInactiveSelection, m_clrLightHighlight);
    ResetBrush(m_brAutoHideButton, gd.m_clrBarFace);
    ResetBrush(m_brDlgButtonsArea, m_clrDialogBottomArea);
    ResetPen(m_penPlannerTodayBorder, m_clrPlannerTodayBorder);

    // Rows top to bottom, leftmost pixel in the high bit: the two 0 bits take
    // the text colour, so the dots stay sparse on a flat bar.
    static const WORD kGripper[4] = {0x70, 0xF0, 0xD0, 0xF0};
    {
        // CreateBitmap wants the rows of a monochrome bitmap aligned to a WORD, hence one WORD for
        // four pixels. The brush keeps its own copy of the pattern, so the bitmap may die at the
        // end of the block. Painting takes both colours from the device context, which must have
        // them set before the fill.
        CBitmap bmp;
        bmp.CreateBitmap(4, 4, 1, 1, kGripper);
        m_gripperRowsBrush.DeleteObject();
        m_gripperRowsBrush.CreatePatternBrush(&bmp);
        m_gripperColumnsBrush.DeleteObject();
        m_gripperColumnsBrush.CreatePatternBrush(&bmp);
    }

    ResetBrush(m_brStatusBar, GetCaptionAccentColor());
    ResetBrush(m_brRibbonCategoryBkgnd, m_clrRibbonCategoryBkgnd);
    ResetBrush(m_brWindow, m_clrWindow);
    m_clrAccentGlobal = m_clrAccent;
    ResetBrush(m_brTabHighlight, m_clrTabHighlight);
    ResetBrush(m_brTabActive, m_clrTabActive);
    m_scrollButtonFaceColor = gd.m_clrBarLight;
}

void CVizoVisualManagerVS2012::SetupAccentVariants(BOOL bDarkPercents)
{
    const COLORREF accent = m_clrAccent;
    // A light accent is darkened in every theme, so the flag for dark percents counts for dark
    // accents alone. There the two sets mirror each other: highlight and text swap 75 and 140.
    if (m_bLightAccent) {
        m_clrAccentHighlight = Darker(accent, 0.1);
        m_clrAccentLight = Darker(accent, 0.05);
        m_clrAccentText = Darker(accent, 0.5);
    } else if (bDarkPercents) {
        m_clrAccentHighlight = Percent(accent, 75);
        m_clrAccentLight = Percent(accent, 85);
        m_clrAccentText = Percent(accent, 140);
    } else {
        m_clrAccentHighlight = Percent(accent, 140);
        m_clrAccentLight = Percent(accent, 115);
        m_clrAccentText = Percent(accent, 75);
    }
}

void CVizoVisualManagerVS2012::SetupColors()
{
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    const COLORREF face = gd.m_clrBarFace, text = gd.m_clrBarText, shadow = gd.m_clrBarShadow;
    const COLORREF highlight = gd.m_clrBarHilite, dkShadow = gd.m_clrBarDkShadow, light = gd.m_clrBarLight;
    const BOOL bDark = m_Style == VS2012_Dark;
    const BOOL bBlue = m_Style == VS2012_Blue;

    // 1-3. The accent and its variants.
    if (m_AccentColor == AccentColorSystem) {
        // Read again on every update so that a change of the Windows colour is picked up. If none
        // is reported, the previous accent stays.
        const COLORREF clr = VIZOGetGlobalData().ReadColorizationColor();
        if (clr != kNone)
            m_clrAccent = clr;
    }
    const COLORREF accent = m_clrAccent;
    // Must precede SetupAccentVariants, which branches on this flag. The variants in turn must
    // precede the steps below, which use m_clrAccentText.
    m_bLightAccent = !IsDark(accent);
    SetupAccentVariants(bDark);

    // 4. Independent of the style.
    m_clrGripper = bDark ? RGB(90, 91, 93) : RGB(70, 70, 74);
    m_clrTextDisabled = bDark ? shadow : dkShadow;
    m_clrTextPrompt = bDark ? Darker(text, 0.35) : Lighter(gd.m_clrWindowText, 0.45);
    m_menuSeparatorColor = bDark ? face : shadow;
    m_menuBackColor = light;
    m_clrGripper = face;
    m_clrAutoHideButtonStripActive = m_clrAccentText;
    // Cleared for all styles and set again in the blue branch. Without this, a switch from blue to
    // light would keep the blue toolbar border.
    m_clrToolBarBorder = m_clrCustomizeButton = kNone;

    // 5. By style.
    if (bBlue) {
        // The blue hover and pressed fills are fixed, so a change of accent does not alter them.
        m_highlightColor = RGB(255, 240, 208);
        m_highlightPressedColor = RGB(255, 232, 166);
        m_highlightCheckedColor = RGB(255, 232, 166);
        m_clrMenuItemHighlight = RGB(255, 240, 208);
        m_clrHotFinish = m_clrHotStart = RGB(255, 240, 208);
        m_clrPressedFinish = m_clrPressedStart = RGB(255, 232, 166);
        m_barBackColor = RGB(208, 215, 236);
        m_clrPaleFace = m_clrMenuGradientEnd = RGB(233, 236, 238);
        m_pressedBorderColor = RGB(229, 195, 101);
        m_highlightBorderColor = RGB(229, 195, 101);
        m_clrActiveCaptionBottom = m_clrActiveCaptionMiddle = m_clrActiveCaptionTop = RGB(255, 240, 208);
        m_clrEditBorder = dkShadow;
        m_menuBorderColor = RGB(155, 167, 183);
        m_clrWindow = RGB(255, 255, 255);
        m_clrDialogBkgnd = Lighter(face, 0.06);
        // The inactive caption colours are read here but not set in this method, so they must hold
        // their values on entry. VS2013 and VS2019 assign the results of these three lines again
        // with their own blues.
        m_clrAutoHideButtonStrip = m_clrInactiveCaptionTop;
        m_clrCaptionFinish = m_clrInactiveCaptionTop;
        m_clrCaptionStart = m_clrInactiveCaptionBottom;
        m_clrToolBarBorder = m_clrCustomizeButton = RGB(220, 224, 236);
    } else {
        m_highlightColor = bDark ? Darker(light, 0.1) : light;
        m_highlightPressedColor = accent;
        m_highlightCheckedColor = face;
        m_clrMenuItemHighlight = bDark ? RGB(51, 51, 52) : RGB(248, 249, 250);
        m_clrHotFinish = m_clrHotStart = highlight;
        m_clrPressedFinish = m_clrPressedStart = accent;
        if (m_Style == VS2012_Light)
            m_barBackColor = RGB(231, 232, 236);
        else if (bDark)
            m_barBackColor = RGB(27, 27, 27);
        else
            m_barBackColor = RGB(233, 236, 238);
        m_clrPaleFace = m_clrMenuGradientEnd = light;
        m_pressedBorderColor = accent;
        // The border equals the fill, so a hovered item shows no separate outline. It has to
        // follow the assignment of m_highlightColor.
        m_highlightBorderColor = m_highlightColor;
        m_clrActiveCaptionBottom = accent;
        m_clrEditBorder = bDark ? Lighter(face, 0.5) : Darker(face, 0.09);
        // Builds on the separator from step 4. In the dark style that separator equals the bar
        // face and would vanish as a border, so it is lightened.
        m_menuBorderColor = bDark ? Lighter(m_menuSeparatorColor, 0.2) : m_menuSeparatorColor;
        m_clrWindow = bDark ? Darker(face, 0.1) : Lighter(face, 0.028);
        m_clrDialogBkgnd = bDark ? Lighter(face, 0.2) : face;
        m_clrAutoHideButtonStrip = bDark ? light : shadow;
        m_clrCaptionFinish = m_clrCaptionStart = shadow;
    }

    // 6. Common.
    m_clrFaceFinish = m_clrFaceStart = face;
    m_clrBarGradientMid = highlight;
    m_separatorColor = shadow;
    m_clrComboField = bDark ? Lighter(face, 0.15) : light;
    m_clrComboFieldDisabled = face;

    // 7. Grid selection.
    if (IsDarkTheme()) {
        m_clrHighlight = m_clrAccentHighlight;
        m_clrHighlightText = m_bLightAccent ? RGB(10, 10, 10) : RGB(218, 218, 218);
        m_clrLightHighlight = light;
        m_clrLightHighlightText = text;
    } else {
        // The accent's lightness is forced to a fixed level, so even a deep accent yields a pale
        // selection. The text is then picked from the computed fill, which is why the fills come
        // first.
        m_clrHighlight = Lightness(accent, 0.87);
        m_clrLightHighlight = Lightness(accent, 0.95);
        if (m_bLightAccent)
            m_clrHighlightText = RGB(10, 10, 10);
        else
            m_clrHighlightText = IsDark(m_clrHighlight) ? highlight : text;
        m_clrLightHighlightText = IsDark(m_clrLightHighlight) ? highlight : text;
    }

    // 8. Group underline, toolbars, planner, ribbon separator, tab strip.
    m_clrGridSelection = m_clrInactiveCaptionBottom;
    m_clrToolbarLight = m_clrToolbarDark = face;
    m_clrPlanner = face;
    m_clrPlannerHourLine = shadow;
    m_clrPlannerTodayCaption = accent;
    m_clrPlannerTodayBorder = m_clrAccentText;
    m_clrRibbonHorzSeparator = text;
    m_clrTabBack = face;

    // 9. Menu-image tints.
    m_clrMenuImageTint = bDark ? RGB(153, 153, 153) : RGB(113, 113, 113);
    CVizoMenuImages::PrepareImages(CVizoMenuImages::ImageBlack, RGB(113, 113, 113));
    CVizoMenuImages::PrepareImages(CVizoMenuImages::ImageGray, m_clrMenuImageTint);
    // This set carries the accent. A light accent is swapped for its darkened text variant, as
    // with the focus border in step 11.
    CVizoMenuImages::PrepareImages(CVizoMenuImages::ImageBlack2, m_bLightAccent ? m_clrAccentText : accent);
    CVizoMenuImages::PrepareImages(CVizoMenuImages::ImageWhite, RGB(255, 255, 255));

    // 10. Text on a pressed fill.
    m_clrPressedText = text;
    // Dark bar text is already light, so just a light accent needs near-black. Elsewhere the fill
    // decides: the light style with accent RGB(0, 122, 204) has a red of 0 and takes the highlight
    // colour, while the blue style's RGB(255, 232, 166) keeps the bar text.
    if (bDark) {
        if (m_bLightAccent)
            m_clrPressedText = RGB(10, 10, 10);
    } else if (HasDarkByte(m_highlightPressedColor)) {
        m_clrPressedText = highlight;
    }

    // 11-12. Ribbon category, captions, frame border, dialog bottom, focus.
    m_clrRibbonCategoryBkgnd = face;
    m_clrCaptionText = text;
    m_clrCaptionTextInactive = dkShadow;
    m_clrInactiveFrameBorder = m_menuBorderColor;
    m_clrDialogBottomArea = light;
    m_clrFocusedBorder = m_bLightAccent ? m_clrAccentText : accent;
    // The dark style keeps the light bar colour set above. The others use a darkened face, twice
    // as strong for blue.
    if (!IsDarkTheme())
        m_clrDialogBottomArea = Darker(face, bBlue ? 0.1 : 0.05);

    // 13. Property list, combo, tabs, task pane, workspace.
    m_clrPropListBkgnd = bBlue ? m_clrDialogBottomArea : m_clrFaceStart;
    m_clrComboDropButtonDown = face;
    // VS2013 does not assign the tab fills, the hot text or the workspace again, so a change to
    // these lines shows in both looks.
    m_clrTabActive = m_highlightPressedColor;
    m_clrTabHighlight = bBlue ? Lightness(m_highlightColor, 0.97) : m_highlightColor;
    m_hotTextColor = m_clrAccentText;
    m_clrWorkspace = bBlue ? RGB(41, 58, 86) : m_clrAutoHideButtonStrip;
}

void CVizoVisualManagerVS2013::SetupColors()
{
    // Runs first because the rest of the method is a set of overrides: a field not assigned below
    // keeps its VS2012 value.
    CVizoVisualManagerVS2012::SetupColors();

    const CVizoGlobalData& gd = VIZOGetGlobalData();
    const COLORREF face = gd.m_clrBarFace, text = gd.m_clrBarText, shadow = gd.m_clrBarShadow;
    const COLORREF highlight = gd.m_clrBarHilite, dkShadow = gd.m_clrBarDkShadow, light = gd.m_clrBarLight;
    const BOOL bDark = m_Style == VS2012_Dark;
    const BOOL bBlue = m_Style == VS2012_Blue;
    // Taken after the parent's call, which may have just replaced m_clrAccent with the system
    // colour.
    const COLORREF accent = m_clrAccent;

    // 1. Accent variants and the prompt follow the theme's darkness, not the style.
    SetupAccentVariants(IsDarkTheme());
    m_clrTextPrompt = IsDarkTheme() ? Darker(text, 0.35) : Lighter(gd.m_clrWindowText, 0.45);
    m_menuSeparatorColor = bDark ? face : shadow;
    m_menuBackColor = light;
    m_clrGripper = face;

    // 2. By style.
    if (bBlue) {
        m_clrTextDisabled = RGB(128, 128, 128);
        m_highlightColor = RGB(253, 244, 191);
        m_highlightPressedColor = RGB(255, 242, 157);
        m_highlightCheckedColor = RGB(253, 244, 191);
        m_clrMenuItemHighlight = RGB(253, 244, 191);
        m_clrHotFinish = m_clrHotStart = RGB(253, 244, 191);
        m_clrPressedFinish = m_clrPressedStart = RGB(255, 242, 157);
        m_barBackColor = RGB(234, 240, 255);
        m_clrMenuGradientEnd = RGB(234, 240, 255);
        m_clrPaleFace = RGB(242, 244, 254);
        m_clrActiveCaptionMiddle = m_clrActiveCaptionTop = m_clrActiveCaptionBottom = RGB(255, 242, 157);
        m_clrWindow = highlight;
        // The parent has already copied the old inactive caption colour into the strip, the
        // captions and the grid selection. Changing it here is why those fields are assigned again
        // further down.
        m_clrInactiveCaptionBottom = m_clrInactiveCaptionTop = RGB(77, 96, 130);
        m_clrFaceFinish = m_clrFaceStart = RGB(207, 214, 229);
        m_clrAutoHideButtonStripActive = accent;
        m_clrAutoHideButtonStrip = m_clrCaptionFinish = m_clrCaptionStart = RGB(77, 96, 130);
    } else {
        m_clrTextDisabled = bDark ? shadow : dkShadow;
        // The default accent has a hand-set hover colour and the rest get a pale tint of their
        // own. The test is on the setting, not the colour, so a custom accent of RGB(0, 122, 204)
        // still takes the computed tint.
        if (bDark)
            m_highlightColor = Darker(light, 0.1);
        else
            m_highlightColor = m_AccentColor == AccentColorBlue ? RGB(201, 222, 245) : Lightness(accent, 0.9);
        m_highlightPressedColor = accent;
        m_highlightCheckedColor = face;
        m_clrMenuItemHighlight = bDark ? RGB(51, 51, 52) : m_highlightColor;
        m_clrHotFinish = m_clrHotStart = highlight;
        m_clrPressedFinish = m_clrPressedStart = accent;
        if (m_Style == VS2012_Light)
            m_barBackColor = RGB(246, 246, 246);
        else if (bDark)
            m_barBackColor = RGB(27, 27, 27);
        else
            m_barBackColor = RGB(233, 236, 238);
        m_clrMenuGradientEnd = m_clrPaleFace = light;
        m_clrActiveCaptionMiddle = accent;
        m_clrWindow = bDark ? Darker(face, 0.1) : Lighter(face, 0.028);
        m_clrFaceFinish = m_clrFaceStart = face;
    }
    // The rows the table leaves as VS2012 are set again with the new highlight.
    m_highlightBorderColor = bBlue ? RGB(229, 195, 101) : m_highlightColor;

    // 3. VS2012's common step, with the combo field on the hover colour.
    m_clrBarGradientMid = highlight;
    m_separatorColor = shadow;
    m_clrComboField = bDark ? Lighter(face, 0.15) : highlight;
    m_clrComboFieldDisabled = face;

    // 4. Pressed text against the new pressed fill.
    m_clrPressedText = text;
    // Repeated because the parent judged its own pressed fill. The new blue fill RGB(255, 242,
    // 157) has no byte at or below 128, so the bar text stays.
    if (bDark) {
        if (m_bLightAccent)
            m_clrPressedText = RGB(10, 10, 10);
    } else if (HasDarkByte(m_highlightPressedColor)) {
        m_clrPressedText = highlight;
    }
    // The dark style keeps the bar face that the parent gave the pressed drop button.
    if (!bDark)
        m_clrComboDropButtonDown = m_highlightColor;

    // 5. VS2012's steps 8, 9, 11, 12 and the property list, with the new values.
    m_clrGridSelection = m_clrInactiveCaptionBottom;
    m_clrToolbarLight = m_clrToolbarDark = face;
    m_clrPlanner = face;
    m_clrPlannerHourLine = shadow;
    m_clrPlannerTodayCaption = accent;
    m_clrPlannerTodayBorder = m_clrAccentText;
    m_clrRibbonHorzSeparator = text;
    m_clrTabBack = face;
    CVizoMenuImages::PrepareImages(CVizoMenuImages::ImageBlack, RGB(113, 113, 113));
    CVizoMenuImages::PrepareImages(CVizoMenuImages::ImageGray, m_clrMenuImageTint);
    CVizoMenuImages::PrepareImages(CVizoMenuImages::ImageBlack2, m_bLightAccent ? m_clrAccentText : accent);
    CVizoMenuImages::PrepareImages(CVizoMenuImages::ImageWhite, RGB(255, 255, 255));
    m_clrRibbonCategoryBkgnd = face;
    m_clrCaptionText = text;
    m_clrCaptionTextInactive = dkShadow;
    m_clrInactiveFrameBorder = m_menuBorderColor;
    m_clrDialogBottomArea = light;
    if (!IsDarkTheme())
        m_clrDialogBottomArea = Darker(face, bBlue ? 0.1 : 0.05);
    // Depends on two earlier results, the dialog bottom colour just above and the face start from
    // step 2, so it has to stay after both.
    m_clrPropListBkgnd = bBlue ? m_clrDialogBottomArea : m_clrFaceStart;
}

void CVizoVisualManagerVS2019::SetupColors()
{
    CVizoVisualManagerVS2013::SetupColors();
    // Cleared before the early return, so that leaving the blue style also removes its tab,
    // caption and combo colours. In the light and dark styles this look is VS2013 unchanged.
    m_clrBlueTabActive = m_clrBlueCaption = m_clrBlueComboBorder = kNone;
    if (m_Style != VS2012_Blue || IsReducedColorMode())
        return;

    const CVizoGlobalData& gd = VIZOGetGlobalData();
    const COLORREF face = gd.m_clrBarFace, text = gd.m_clrBarText, shadow = gd.m_clrBarShadow;
    const COLORREF highlight = gd.m_clrBarHilite, dkShadow = gd.m_clrBarDkShadow, light = gd.m_clrBarLight;
    const COLORREF accent = m_clrAccent;

    // Cancels the toolbar border that the VS2012 blue branch set two levels up.
    m_clrToolBarBorder = m_clrCustomizeButton = kNone;
    m_menuSeparatorColor = shadow;
    m_menuBackColor = light;
    m_clrGripper = face;
    m_clrTextDisabled = RGB(128, 128, 128);
    m_highlightCheckedColor = m_clrMenuItemHighlight = RGB(180, 200, 255);
    m_highlightColor = RGB(229, 235, 255);
    m_highlightPressedColor = RGB(255, 255, 255);
    m_clrHotFinish = m_clrHotStart = RGB(240, 249, 255);
    m_clrPressedFinish = m_clrPressedStart = RGB(255, 255, 255);
    m_barBackColor = m_clrMenuGradientEnd = m_clrPaleFace = RGB(233, 238, 255);
    // Shadow is the value from this look's own blue palette, RGB(188, 199, 221). The inactive
    // frame border further down copies m_menuBorderColor and so must come later.
    m_pressedBorderColor = m_highlightBorderColor = m_menuBorderColor = shadow;
    m_clrActiveCaptionMiddle = m_clrActiveCaptionTop = m_clrActiveCaptionBottom = RGB(255, 255, 255);
    m_clrEditBorder = RGB(189, 196, 209);
    m_clrWindow = highlight;
    m_clrDialogBkgnd = Lighter(light, 0.02);
    m_clrInactiveCaptionBottom = m_clrInactiveCaptionTop = m_clrCaptionFinish = m_clrCaptionStart =
        m_clrGridSelection = m_clrWorkspace = RGB(93, 107, 153);
    // The dialog bottom and the property list take the plain face here, replacing the darkened
    // face that the parents compute for blue.
    m_clrFaceFinish = m_clrFaceStart = m_clrToolbarLight = m_clrToolbarDark = m_clrPlanner = m_clrComboFieldDisabled =
        m_clrTabBack = m_clrDialogBottomArea = m_clrPropListBkgnd = face;
    m_clrAutoHideButtonStripActive = m_clrPlannerHourLine = shadow;
    m_clrAutoHideButtonStrip = RGB(62, 82, 123);
    m_clrBarGradientMid = m_clrComboField = highlight;
    m_clrPlannerTodayCaption = accent;
    m_clrPlannerTodayBorder = m_clrAccentText;
    m_clrRibbonHorzSeparator = m_clrCaptionText = m_clrPressedText = text;
    // With the white pressed fill set above no byte is 128 or lower, so the bar text RGB(30, 30,
    // 30) stays. The test matters once that fill is changed to something darker.
    if (HasDarkByte(m_highlightPressedColor))
        m_clrPressedText = highlight;
    CVizoMenuImages::PrepareImages(CVizoMenuImages::ImageBlack, RGB(113, 113, 113));
    CVizoMenuImages::PrepareImages(CVizoMenuImages::ImageGray, RGB(113, 113, 113));
    // A fixed dark grey instead of the accent, so these glyphs stay the same whichever accent is
    // chosen. The tints replace those the parent has just applied.
    CVizoMenuImages::PrepareImages(CVizoMenuImages::ImageBlack2, RGB(50, 50, 50));
    CVizoMenuImages::PrepareImages(CVizoMenuImages::ImageWhite, RGB(255, 255, 255));
    m_clrComboDropButtonDown = m_highlightColor;
    m_clrRibbonCategoryBkgnd = Lighter(face, 0.03);
    m_clrCaptionTextInactive = dkShadow;
    m_clrInactiveFrameBorder = m_menuBorderColor;
    m_clrBlueTabActive = RGB(245, 204, 132);
    m_clrBlueCaption = RGB(64, 86, 141);
    // Both ends of the gradient are equal, which gives a flat tab fill.
    m_clrTabGradientDark = m_clrTabGradientLight = RGB(187, 198, 241);
    m_clrTabHighlight = RGB(248, 249, 255);
    // White, to match the pressed fill. The parents' tab colours come from the VS2012 step and
    // would otherwise leave the yellow RGB(255, 232, 166) on the active tab.
    m_clrTabActive = RGB(255, 255, 255);
    m_clrBlueComboBorder = RGB(229, 195, 101);
}

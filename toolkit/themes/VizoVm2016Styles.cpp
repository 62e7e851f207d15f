// The Office 2016 styles (the application's looks Blue, Gray, White and
// Black) and the colours each writes over the Office 2013 model.
#include "VizoVisualManager2016.h"

#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoMenuImages.h"
#include "VizoVisualManagerBase.h"

// Layers the Office 2016 styles over the 2013 manager: the base does its work first, then selected
// colours are overwritten. The chosen style is static, and SetStyle and the constructor translate
// it into the statics of the 2013 and VS2012 classes. UpdateGlobalBarColors writes the shared bar
// colours from a table, and SetupColors derives member colours, brushes and glyph tints from them,
// so the bar colours have to be in place before it runs. OnUpdateSystemColors adds the status bar
// brush.
IMPLEMENT_DYNCREATE(CVizoVisualManager2016, CVizoVisualManager2013)

CVizoVisualManager2016::Style CVizoVisualManager2016::m_Style = CVizoVisualManager2016::Office2016_Blue;

namespace {

using DM = CVizoDrawManager;

// The six bar colours of one style. The table is indexed by the style value itself, so its rows
// must keep the order of the Style enumeration.
struct Palette2016 {
    COLORREF face, text, shadow, highlight, dkShadow, light;
};

// Blue, Gray, White, Black.
constexpr Palette2016 kPalettes2016[] = {
    {RGB(230, 230, 230), RGB(70, 70, 70), RGB(205, 205, 205), RGB(253, 253, 253), RGB(171, 171, 171), RGB(241, 241, 241)},
    {RGB(171, 171, 171), RGB(38, 38, 38), RGB(68, 68, 68), RGB(212, 212, 212), RGB(48, 48, 48), RGB(153, 153, 153)},
    {RGB(255, 255, 255), RGB(59, 59, 59), RGB(238, 238, 238), RGB(255, 255, 255), RGB(162, 162, 162), RGB(255, 255, 255)},
    {RGB(54, 54, 54), RGB(233, 233, 233), RGB(64, 64, 64), RGB(67, 67, 67), RGB(98, 98, 98), RGB(72, 72, 72)},
};

// The CBrush object stays the same while its handle changes, so pointers to the object remain
// usable. The old handle is released first, or creating the new one would leak it.
void RemakeOfficeBrush(CBrush& br, COLORREF clr)
{
    br.DeleteObject();
    br.CreateSolidBrush(clr);
}

} // namespace

CVizoVisualManager2016::CVizoVisualManager2016()
{
    // The look switch set the style before making this manager, so these
    // two assignments are the ones in force afterwards.
    CVizoVisualManager2013::m_Style = m_Style == Office2016_Black ? Office2013_DarkGray : Office2013_White;
    CVizoVisualManagerVS2012::m_Style = m_Style == Office2016_Black ? VS2012_Dark : VS2012_Light;
}

// SetupColors tints ImageDkGray and ImageLtGray for Black. Both are prepared again here with -1 in
// place of a colour, whatever the style, provided the global data is still built.
CVizoVisualManager2016::~CVizoVisualManager2016()
{
    // The Black look tints two more process-wide glyph states.
    if (VIZOIsGlobalDataBuilt()) {
        CVizoMenuImages::PrepareImages(CVizoMenuImages::ImageLtGray, static_cast<COLORREF>(-1));
        CVizoMenuImages::PrepareImages(CVizoMenuImages::ImageDkGray, static_cast<COLORREF>(-1));
    }
}

// The direct assignments separate Black from the rest, while the switch also passes DarkGray for
// Gray. With Gray the 2013 member therefore first becomes Office2013_White, and the 2013 SetStyle
// is then called with Office2013_DarkGray.
void CVizoVisualManager2016::SetStyle(Style style)
{
    m_Style = style;
    CVizoVisualManagerVS2012::m_Style = style == Office2016_Black ? VS2012_Dark : VS2012_Light;
    CVizoVisualManager2013::m_Style = style == Office2016_Black ? Office2013_DarkGray : Office2013_White;
    switch (style) {
    case Office2016_Blue:
    case Office2016_White:
        CVizoVisualManager2013::SetStyle(Office2013_White);
        break;
    case Office2016_Gray:
    case Office2016_Black:
        CVizoVisualManager2013::SetStyle(Office2013_DarkGray);
        break;
    default:
        // Stored only: no palette of its own (the set-up takes the Gray
        // branch for it).
        break;
    }
}

// Gray counts as dark although its bar face of 171 carries near-black text, so a true result does
// not imply light text.
BOOL CVizoVisualManager2016::IsDarkTheme()
{
    return m_Style == Office2016_Gray || m_Style == Office2016_Black;
}

BOOL CVizoVisualManager2016::IsCaptionAreaColored()
{
    return !IsFallback() && m_Style != Office2016_White;
}

// Returns -1 in the same cases in which IsCaptionAreaColored is false. Gray and Black use the bar
// shadow, which the palette sets to 68 and 64 per channel.
COLORREF CVizoVisualManager2016::GetCaptionAreaColor()
{
    if (IsFallback() || m_Style == Office2016_White)
        return static_cast<COLORREF>(-1);
    return m_Style == Office2016_Blue ? m_clrAccent : VIZOGetGlobalData().m_clrBarShadow;
}

// The base runs first so that the table has the last word. White and fallback keep what the base
// wrote.
void CVizoVisualManager2016::UpdateGlobalBarColors()
{
    CVizoVisualManager2013::UpdateGlobalBarColors();
    if (IsFallback() || m_Style == Office2016_White)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // The range test guards the table index. A style outside it keeps the base's bar colours, and
    // the face brush is still rebuilt from them.
    if (m_Style >= Office2016_Blue && m_Style <= Office2016_Black) {
        const Palette2016& p = kPalettes2016[m_Style];
        gd.m_clrBarFace = p.face;
        gd.m_clrBarText = p.text;
        gd.m_clrBarShadow = p.shadow;
        gd.m_clrBarHilite = p.highlight;
        gd.m_clrBarDkShadow = p.dkShadow;
        gd.m_clrBarLight = p.light;
    }
    RemakeOfficeBrush(gd.m_brBarFace, gd.m_clrBarFace);
}

void CVizoVisualManager2016::OnUpdateSystemColors()
{
    CVizoVisualManager2013::OnUpdateSystemColors();
    if (!VIZOIsGlobalDataBuilt() || IsFallback() || m_Style == Office2016_White)
        return;
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    COLORREF clrStatus;
    // The test against -1 has to precede the mask, which would turn -1 into white. Masking clears
    // the top byte, so 0xFF102030 becomes 0x00102030, a plain RGB value for the brush.
    if (m_clrCaptionAccent != static_cast<COLORREF>(-1))
        clrStatus = m_clrCaptionAccent & 0xFFFFFF;
    else if (m_Style == Office2016_Blue)
        clrStatus = gd.m_clrBarLight;
    else
        clrStatus = DM::ColorMakeDarker(m_clrTabHighlight, 0.15);
    RemakeOfficeBrush(m_brStatusBar, clrStatus);
    if (m_Style == Office2016_Gray || m_Style == Office2016_Black)
        m_clrAccentGlobal = gd.m_clrBarShadow;
}

// A field that a branch does not assign keeps the value of the 2013 set-up; that is what the tests
// for not Blue rely on.
void CVizoVisualManager2016::SetupColors()
{
    // 1-4. The black look keeps the VS2012 accent; the others take the
    // Office table's.
    m_bKeepAccentColor = m_Style == Office2016_Black;
    CVizoVisualManager2013::SetupColors();
    // Released before the early returns, so that no brush of an earlier style survives them. White
    // gets its two close button brushes back but no caption brush, and the 2019 bar background
    // tests for that missing handle.
    m_brCloseButtonHot.DeleteObject();
    m_brCloseButtonPressed.DeleteObject();
    m_brRibbonCaptionArea.DeleteObject();
    if (!VIZOIsGlobalDataBuilt() || IsFallback())
        return;

    // 5-6.
    m_brCloseButtonHot.CreateSolidBrush(RGB(232, 17, 35));
    m_brCloseButtonPressed.CreateSolidBrush(RGB(241, 112, 122));
    if (m_Style == Office2016_White)
        return;

    const CVizoGlobalData& gd = VIZOGetGlobalData();
    const COLORREF clrFace = gd.m_clrBarFace;
    const COLORREF clrText = gd.m_clrBarText;
    const COLORREF clrShadow = gd.m_clrBarShadow;
    const COLORREF clrHighlight = gd.m_clrBarHilite;
    const COLORREF clrDkShadow = gd.m_clrBarDkShadow;
    const COLORREF clrLight = gd.m_clrBarLight;
    // Every value but Blue and Black takes the Gray column.
    const bool bBlue = m_Style == Office2016_Blue;
    const bool bBlack = m_Style == Office2016_Black;
    const bool bGray = !bBlue && !bBlack;

    // 7. The style's colours, in order: later rows read earlier ones.
    if (bGray)
        m_clrAccentHighlight = DM::ColorSetLightness(m_clrAccent, 0.75);
    // Not just a separator: the 2019 manager returns this value as the main button's text colour
    // and as the result of its tab drawing.
    m_clrRibbonHorzSeparator = IsCaptionAreaColored() ? RGB(255, 255, 255) : clrText;
    if (!bBlue)
        m_clrTextDisabled = DM::ColorMakeLighter(clrShadow, 1.1);
    m_barBackColor = bBlue ? clrHighlight : (bGray ? RGB(240, 240, 240) : clrFace);
    if (!bBlue)
        m_clrRibbonCategoryBkgnd = bGray ? RGB(178, 178, 178) : clrFace;
    if (!bBlue)
        m_menuSeparatorColor = bGray ? RGB(227, 227, 227) : clrLight;
    if (!bBlue)
        m_menuBorderColor = bGray ? clrFace : clrDkShadow;
    if (bBlack)
        m_clrWindow = DM::ColorMakeDarker(clrFace, 0.1);
    m_separatorColor = bBlue ? RGB(213, 213, 213) : clrLight;
    // The menu, pressed, checked, hot and highlight border colours below are derived from this
    // one. For Blue the chain is face 230, darkened by 0.1 for the highlight, and that result
    // darkened by 0.05 for pressed.
    m_highlightColor = bBlue ? DM::ColorMakeDarker(clrFace, 0.1)
                             : (bGray ? DM::ColorMakeDarker(clrFace, 0.12) : RGB(87, 87, 87));
    m_clrMenuItemHighlight = bBlue ? m_highlightColor : (bGray ? DM::ColorMakeLighter(clrFace, 0.2) : RGB(87, 87, 87));
    m_highlightPressedColor = bBlue ? DM::ColorMakeDarker(m_highlightColor, 0.05)
                                    : (bGray ? DM::ColorMakeDarker(m_highlightColor, 0.02) : clrLight);
    m_highlightCheckedColor = bBlack ? RGB(24, 24, 24) : DM::ColorMakeDarker(m_highlightColor, 0.008);
    m_clrHotStart = m_clrHotFinish = bBlack ? RGB(87, 87, 87) : m_highlightColor;
    if (bBlue)
        m_clrPressedStart = m_clrPressedFinish = m_highlightPressedColor;
    m_clrRibbonCaptionArea = bBlue ? m_clrAccent : (bGray ? clrShadow : RGB(10, 10, 10));
    if (!bBlue)
        m_clrDialogBkgnd = bGray ? RGB(106, 106, 106) : RGB(37, 37, 37);
    m_clrEditBorder = bBlue ? RGB(197, 197, 197) : RGB(106, 106, 106);
    if (!bBlue)
        m_clrEditBorderDisabled = bGray ? RGB(144, 144, 144) : RGB(97, 97, 97);
    m_clrFocusedBorder = bBlue ? RGB(150, 150, 150) : (bGray ? clrShadow : RGB(153, 153, 153));
    m_clrTabHighlight = bBlue ? m_clrAccentLight : RGB(100, 100, 100);
    m_clrTabActive = bBlue ? DM::ColorMakeDarker(m_clrAccent, 0.1) : (bGray ? clrDkShadow : RGB(70, 70, 70));
    if (bBlue) {
        // The caption text follows the accent's brightness: near-black on a light accent, the
        // near-white bar highlight of 253 on a darker one.
        m_clrCaptionText = m_bLightAccent ? RGB(10, 10, 10) : clrHighlight;
        m_clrCaptionTextInactive = m_bLightAccent ? RGB(110, 110, 110) : clrShadow;
    } else if (bGray) {
        m_clrCaptionText = clrHighlight;
        m_clrCaptionTextInactive = clrLight;
    } else {
        m_clrCaptionText = clrText;
        m_clrCaptionTextInactive = DM::ColorMakeDarker(clrText, 0.3);
        m_clrInactiveFrameBorder = m_clrRibbonCaptionArea;
    }
    m_clrFaceStart = m_clrFaceFinish =
        bBlue ? DM::ColorMakeLighter(clrFace, 0.04) : (bGray ? DM::ColorMakeLighter(clrFace, 0.08) : m_clrWindow);
    m_pressedBorderColor = clrDkShadow;
    m_clrScrollBarBorderHot = bBlue ? DM::ColorMakeDarker(clrDkShadow, 0.1) : (bGray ? clrDkShadow : m_clrWindow);
    m_clrScrollBarBorder = bBlue ? m_menuBorderColor : (bGray ? RGB(80, 80, 80) : clrHighlight);
    if (!bBlue) {
        m_clrPaletteBorder = clrLight;
        m_clrPaletteBorderHot = clrShadow;
    }
    if (bBlack) {
        m_clrPlannerCaptionText = m_clrPlannerCaptionTextSelected = clrText;
        m_clrPlannerMonthCaptionText = m_clrPlannerMonthCaptionTextToday = m_clrPlannerTodayText = clrFace;
    } else if (bGray) {
        m_clrPlannerMonthCaptionTextToday = clrText;
    }
    if (bGray)
        m_hotTextColor = m_clrAccentHighlight;
    // Black tints three glyph states where the others tint one. Its ImageLtGray tint reads
    // m_clrTextDisabled, so this step has to follow that assignment.
    if (bBlue) {
        CVizoMenuImages::PrepareImages(CVizoMenuImages::ImageBlack, RGB(119, 119, 119));
    } else if (bGray) {
        CVizoMenuImages::PrepareImages(CVizoMenuImages::ImageBlack, RGB(48, 48, 48));
    } else {
        CVizoMenuImages::PrepareImages(CVizoMenuImages::ImageDkGray, RGB(128, 128, 128));
        CVizoMenuImages::PrepareImages(CVizoMenuImages::ImageBlack, RGB(192, 192, 192));
        CVizoMenuImages::PrepareImages(CVizoMenuImages::ImageLtGray, m_clrTextDisabled);
    }

    // 8.
    m_highlightBorderColor = m_highlightColor;
    m_clrPlannerHourLine = bBlack ? m_clrFocusedBorder : m_separatorColor;
    m_clrPlannerTodayBorder = m_clrPlannerTodayCaption;
    m_brRibbonCaptionArea.CreateSolidBrush(m_clrRibbonCaptionArea);
}

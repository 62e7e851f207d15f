// The Office 2013 colour set-up: its bar palettes, its accent table and the
// Office colours written over the VS2012 model.
#include "VizoVisualManager2013.h"

#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoMenuImages.h"
#include "VizoVisualManagerBase.h"

#include <iterator>

// The run-time class made here is what the IsKindOf test in SetStyle depends on. Creating an
// object through it uses the default constructor.
IMPLEMENT_DYNCREATE(CVizoVisualManager2013, CVizoVisualManagerVS2012)

CVizoVisualManager2013::Style CVizoVisualManager2013::m_Style = CVizoVisualManager2013::Office2013_White;

namespace {

using DM = CVizoDrawManager;

// The rows below are filled by position, so a change in the order of these fields must be repeated
// in each row. The rows themselves are indexed by the style value and must stay in the order of
// the Style enumeration.
struct Palette2013 {
    COLORREF face, text, shadow, dkShadow, light;
};

// White, light gray, dark gray; Highlight is white in all three.
constexpr Palette2013 kPalettes2013[] = {
    {RGB(255, 255, 255), RGB(59, 59, 59), RGB(238, 238, 238), RGB(162, 162, 162), RGB(255, 255, 255)},
    {RGB(241, 241, 241), RGB(30, 30, 30), RGB(230, 230, 230), RGB(198, 198, 198), RGB(250, 250, 250)},
    {RGB(229, 229, 229), RGB(30, 30, 30), RGB(197, 197, 197), RGB(171, 171, 171), RGB(243, 243, 243)},
};

// The blue is both the first entry of the accent table and the substitute when the system colour
// cannot be read.
constexpr COLORREF kOfficeBlue = RGB(43, 87, 154);

} // namespace

BOOL CVizoVisualManager2013::IsFallback()
{
    return IsReducedColorMode();
}

COLORREF CVizoVisualManager2013::OfficeAccentToRGB(int nAccent)
{
    // The accent number is the index into this table, so moving an entry changes what a stored
    // accent number means.
    static constexpr COLORREF kTable[] = {kOfficeBlue,         RGB(164, 55, 58), RGB(33, 115, 70), RGB(137, 164, 48),
                                          RGB(216, 0, 115),    RGB(210, 71, 38), RGB(172, 0, 112), RGB(128, 57, 123),
                                          RGB(229, 20, 0),     RGB(7, 117, 104)};
    // The system accent is handled before the range check, so its number does not have to be a
    // valid table index.
    if (nAccent == AccentColorSystem) {
        // Global data is read only once it has been built; before that, the result is the same as
        // for a failed read, and both give the Office blue.
        const COLORREF clr = VIZOIsGlobalDataBuilt() ? VIZOGetGlobalData().ReadColorizationColor() : static_cast<COLORREF>(-1);
        return clr == static_cast<COLORREF>(-1) ? kOfficeBlue : clr;
    }
    // With ten entries, 0 to 9 are valid; -1 or 10 returns the "no colour" value, on which
    // SetupColors leaves the accent as it was.
    if (nAccent < 0 || nAccent >= static_cast<int>(std::size(kTable)))
        return static_cast<COLORREF>(-1);
    return kTable[nAccent];
}

CVizoVisualManager2013::CVizoVisualManager2013()
{
    // The qualified name is needed because this class has an m_Style of its own. The VS2012 model
    // is put in its light style as the ground for the Office colours.
    CVizoVisualManagerVS2012::m_Style = VS2012_Light;
    m_bGripperShadow = FALSE;
    m_bRibbonButtonBorder = FALSE;
    // While this flag is FALSE, SetupColors derives m_clrAccent from m_AccentColor; when it is
    // TRUE, the present m_clrAccent stays.
    m_bKeepAccentColor = FALSE;
}

CVizoVisualManager2013::~CVizoVisualManager2013()
{
    // The tints are process-wide: the next look must not inherit them.
    if (VIZOIsGlobalDataBuilt()) {
        // These two calls undo the two PrepareImages calls in SetupColors. Another image set
        // tinted there needs its reset here.
        CVizoMenuImages::PrepareImages(CVizoMenuImages::ImageBlack, static_cast<COLORREF>(-1));
        CVizoMenuImages::PrepareImages(CVizoMenuImages::ImageBlack2, static_cast<COLORREF>(-1));
    }
}

void CVizoVisualManager2013::SetStyle(Style style)
{
    // The style is stored first because the update below reads it. Without a live manager the
    // value simply waits for the next one.
    m_Style = style;
    // Only a live manager of this kind is recomputed: asking for the active
    // manager here would make one.
    CVizoVisualManagerBase* pActive = CVizoVisualManagerBase::GetActive();
    // IsKindOf also accepts classes derived from this one, so their live managers are recomputed
    // too.
    if (pActive && pActive->IsKindOf(RUNTIME_CLASS(CVizoVisualManager2013)))
        static_cast<CVizoVisualManager2013*>(pActive)->OnUpdateSystemColors();
}

BOOL CVizoVisualManager2013::IsDarkTheme()
{
    // This answer sends the breadcrumb methods to their XP versions and lets SetupColors set the
    // blue accent text.
    return FALSE;
}

BOOL CVizoVisualManager2013::IsCaptionAreaColored()
{
    return FALSE;
}

void CVizoVisualManager2013::UpdateGlobalBarColors()
{
    if (IsFallback()) {
        CVizoVisualManagerVS2012::UpdateGlobalBarColors();
        return;
    }
    // Anything but white and light gray is dark gray.
    const int nStyle = (m_Style == Office2013_White || m_Style == Office2013_LightGray) ? m_Style : Office2013_DarkGray;
    // The limit above keeps the index within the three rows. Light gray, for example, takes the
    // second row: face 241, text 30, shadow 230.
    const Palette2013& p = kPalettes2013[nStyle];
    CVizoGlobalData& gd = VIZOGetGlobalData();
    gd.m_clrBarFace = p.face;
    gd.m_clrBarText = p.text;
    gd.m_clrBarShadow = p.shadow;
    gd.m_clrBarHilite = RGB(255, 255, 255);
    gd.m_clrBarDkShadow = p.dkShadow;
    gd.m_clrBarLight = p.light;
    // The old brush must be released first, since a CBrush that still holds a handle cannot take a
    // new one. The brush has to follow m_clrBarFace, as the Outlook caption is painted with it.
    gd.m_brBarFace.DeleteObject();
    gd.m_brBarFace.CreateSolidBrush(gd.m_clrBarFace);
}

void CVizoVisualManager2013::OnUpdateSystemColors()
{
    // The base goes first so that it cannot overwrite the values set below.
    CVizoVisualManagerVS2012::OnUpdateSystemColors();
    if (!VIZOIsGlobalDataBuilt() || IsFallback())
        return;
    // The dark status bar is used only when no caption accent was chosen, which -1 marks.
    if (m_Style == Office2013_DarkGray && m_clrCaptionAccent == static_cast<COLORREF>(-1)) {
        m_brStatusBar.DeleteObject();
        m_brStatusBar.CreateSolidBrush(RGB(51, 51, 51));
        m_clrAccentGlobal = VIZOGetGlobalData().m_clrBarShadow;
    }
}

void CVizoVisualManager2013::SetupColors()
{
    // The accent is settled before the base call so that the base already works with the new one.
    if (!m_bKeepAccentColor) {
        const COLORREF clr = OfficeAccentToRGB(m_AccentColor);
        if (clr != static_cast<COLORREF>(-1))
            m_clrAccent = clr;
    }
    // The assignments below replace what the base has set, so they must stay after this call. In
    // fallback the base's colours stand as they are.
    CVizoVisualManagerVS2012::SetupColors();
    if (!VIZOIsGlobalDataBuilt() || IsFallback())
        return;

    // These are the palette colours UpdateGlobalBarColors has stored, so that method must have run
    // for the present style before they are read.
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    const COLORREF clrFace = gd.m_clrBarFace;
    const COLORREF clrText = gd.m_clrBarText;
    const COLORREF clrShadow = gd.m_clrBarShadow;
    const COLORREF clrHighlight = gd.m_clrBarHilite;
    const COLORREF clrDkShadow = gd.m_clrBarDkShadow;
    const COLORREF clrLight = gd.m_clrBarLight;

    // 3-4.
    if (m_AccentColor == AccentColorBlue && !IsDarkTheme())
        m_clrAccentText = RGB(13, 100, 200);
    m_barBackColor = RGB(255, 255, 255);

    // 5. Hover, pressed and checked fills from one pale accent.
    const COLORREF clrH = DM::ColorSetLightness(m_clrAccent, 0.9);
    // One tint at lightness 0.9 serves hover. Checked is darkened by 0.05 and pressed by 0.14,
    // which puts checked between the other two.
    m_clrAccentHighlight = m_highlightColor = m_clrMenuItemHighlight = clrH;
    m_highlightPressedColor = DM::ColorMakeDarker(clrH, 0.14);
    m_highlightCheckedColor = DM::ColorMakeDarker(clrH, 0.05);
    m_clrHotStart = m_clrHotFinish = clrH;
    m_clrPressedStart = m_clrPressedFinish = m_highlightPressedColor;

    // 6-7.
    m_clrEditBorder = RGB(171, 171, 171);
    m_clrEditBorderDisabled = RGB(210, 210, 210);
    // There is no default case, so a style value outside these three keeps the separators the base
    // call left.
    switch (m_Style) {
    case Office2013_White:
        m_menuSeparatorColor = m_separatorColor = RGB(212, 212, 212);
        break;
    case Office2013_LightGray:
        m_menuSeparatorColor = m_separatorColor = RGB(198, 198, 198);
        break;
    case Office2013_DarkGray:
        m_menuSeparatorColor = m_separatorColor = RGB(171, 171, 171);
        break;
    }

    // 8-11.
    CVizoMenuImages::PrepareImages(CVizoMenuImages::ImageBlack, RGB(119, 119, 119));
    CVizoMenuImages::PrepareImages(CVizoMenuImages::ImageBlack2, m_clrAccentText);
    m_clrRibbonHorzSeparator = RGB(102, 102, 102);
    m_menuBorderColor = DM::ColorMakeLighter(clrDkShadow, 0.1);
    // The two lightness values lie on either side of the 0.9 used for hover: 0.85 is the stronger
    // tint and 0.95 the fainter.
    m_clrHighlight = DM::ColorSetLightness(m_clrAccent, 0.85);
    m_clrLightHighlight = DM::ColorSetLightness(m_clrAccent, 0.95);

    // 12.
    m_clrTabBack = clrFace;
    m_clrGripper = clrDkShadow;
    m_clrGridSelection = clrText; // the group underline
    m_clrPressedText = clrText;
    m_clrRibbonCategoryBkgnd = clrLight;
    m_clrComboField = clrHighlight;
    m_clrWindow = clrHighlight;
    m_clrDialogBkgnd = clrLight;

    // 13-14. Planner.
    m_clrPlanner = RGB(205, 230, 247);
    // This copies the separator colour, so it must stay below the switch that chooses it.
    m_clrPlannerHourLine = m_separatorColor;
    m_clrPlannerTodayCaption = m_clrPlannerTodayBorder = RGB(153, 200, 233);
    m_clrPlannerCaptionText = clrText;
    m_clrPlannerCaptionTextSelected = clrHighlight;
    m_clrPlannerMonthCaptionText = clrText;
    m_clrPlannerMonthCaptionTextToday = clrHighlight;
    m_clrPlannerTodayText = clrText;

    // 15-19.
    m_clrCaptionText = RGB(68, 68, 68);
    m_clrCaptionTextInactive = m_Style == Office2013_DarkGray ? RGB(128, 128, 128) : RGB(177, 177, 177);
    m_clrInactiveFrameBorder = RGB(131, 131, 131);
    // The dialog background is assigned further up, and this slightly darker shade is taken from
    // that new value.
    m_clrDialogBottomArea = m_clrPropListBkgnd = DM::ColorMakeDarker(m_clrDialogBkgnd, 0.02);
    // This and the next line are copies of the fills computed in step 5; a later change to those
    // fills does not reach the tabs.
    m_clrTabHighlight = m_highlightColor;
    m_clrTabActive = m_highlightPressedColor;
    m_clrSliderTic = clrDkShadow;
    m_clrPaletteBorder = clrShadow;
    m_clrPaletteBorderHot = m_clrAccent;
    m_hotTextColor = m_clrAccentText;
}

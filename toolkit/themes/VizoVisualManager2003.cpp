/*
 * Works out the colours, pens and brushes that this theme's drawing code reads, from the open
 * visual style or, failing that, from the system colours. OnUpdateSystemColors drives it:
 * DetectScheme picks a scheme number, UpdateGlobalBarColors writes the bar colours to the shared
 * global data, the XP base updates itself, and ApplyColors or ApplyLowColorSet fills the fields.
 * The order matters, because ApplyColors reads the scheme, the global bar colours and inherited
 * highlight colours. The constructor runs the same update once. VIZORegisterThemes stands apart
 * and hooks up the theme classes and their style setters.
 */
#include "VizoVisualManager2003.h"

#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoPlannerView.h"
#include "VizoClassicThemeStyleSetters.h"
#include "VizoThemeStyleSetters.h"
#include "VizoThemes.h"
#include "VizoVS2012ThemeStyles.h"
#include "VizoVisualManager2010.h"
#include "VizoVisualManager2007.h"
#include "VizoVisualManagerCarbon.h"
#include "VizoVisualManager2019.h"
#include "VizoVisualManagerVS2019.h"
#include "VizoWinXPVisualManager.h"
#include "VizoVisualManagerScenic.h"

#include "WinUser.h"

// The second argument must stay the direct base class, since MFC follows this link for IsKindOf;
// creation through the runtime class needs the constructor without arguments.
IMPLEMENT_DYNCREATE(CVizoVisualManager2003, CVizoVisualManagerXP)

BOOL CVizoVisualManager2003::s_bFollowSystemScheme = TRUE;
// When cleared, DetectScheme turns a scheme it found into 0, so the theme derives its colours from
// the bar face instead of the style's own hints.
BOOL CVizoVisualManager2003::s_bUseSchemeColors = TRUE;
BOOL CVizoVisualManager2003::s_bStatusBarStyled = TRUE;

namespace {

// System colour indexes. The theme library's call and ::GetSysColor take the same numbers, which
// lets GetThemeSysColor swap one for the other.
constexpr int kWindow = 5;       // COLOR_WINDOW
constexpr int kBtnFace = 15;     // COLOR_BTNFACE
constexpr int kBtnShadow = 16;   // COLOR_BTNSHADOW
constexpr int kBtnHilite = 20;   // COLOR_BTNHIGHLIGHT
constexpr int k3DDkShadow = 21;  // COLOR_3DDKSHADOW
constexpr int k3DLight = 22;     // COLOR_3DLIGHT
constexpr int kMenuHilite = 29;  // COLOR_MENUHILIGHT

// Property ids passed as nProp to ReadSchemeColor. The part and state that go with them differ
// from call to call.
constexpr int kBorderColor = 3801;
constexpr int kFillColor = 3802;
constexpr int kGradient1 = 3810;
constexpr int kGradient2 = 3811;
constexpr int kFillHint = 3821;
constexpr int kBorderHint = 3822;
constexpr int kAccentHint = 3823;

// p is a percentage; UpdateGlobalBarColors, for instance, asks for 130 for the highlight and 50
// for the dark shadow of one face colour.
COLORREF Scale(COLORREF c, int p)
{
    return CVizoDrawManager::ScaleColorPercent(c, p);
}

COLORREF Mix(COLORREF a, COLORREF b, double r, int wa, int wb)
{
    return CVizoDrawManager::MixColorsHSV(a, b, r, wa, wb);
}

// The old GDI object has to go first, because an MFC wrapper must be empty before it can take a
// new handle. On a first call DeleteObject finds nothing and does no harm. The pen must not be
// selected into a device context at that moment.
void RemakePen(CPen& pen, COLORREF clr)
{
    pen.DeleteObject();
    pen.CreatePen(PS_SOLID, 1, clr);
}

void RemakeBrush(CBrush& br, COLORREF clr)
{
    br.DeleteObject();
    br.CreateSolidBrush(clr);
}

// A 256-colour display (8 bits) already counts as low colour, a 16-bit one as styled. High
// contrast rules styling out at any depth.
BOOL IsStyledMode()
{
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    return gd.m_nBitsPerPixel > 8 && !gd.IsHighContrastMode();
}

} // namespace

// Get is reached only after IsRegistered has said yes, so the order of the two tests matters. The
// VS2012 instance is the one existing registration that gets replaced.
void VIZORegisterThemes()
{
    // Naming each class keeps it in a static link.
    static CRuntimeClass* const s_classes[] = {RUNTIME_CLASS(CVizoWinXPVisualManager),
                                               RUNTIME_CLASS(CVizoVisualManagerScenic),
                                               RUNTIME_CLASS(CVizoVisualManager2003), RUNTIME_CLASS(CVizoVisualManagerVS2005),
                                               RUNTIME_CLASS(CVizoVisualManagerVS2008),
                                               RUNTIME_CLASS(CVizoVisualManagerVS2010),
                                               RUNTIME_CLASS(CVizoVisualManagerVS2012),
                                               RUNTIME_CLASS(CVizoVisualManagerVS2013),
                                               RUNTIME_CLASS(CVizoVisualManagerVS2019),
                                               RUNTIME_CLASS(CVizoVisualManager2013),
                                               RUNTIME_CLASS(CVizoVisualManager2016),
                                               RUNTIME_CLASS(CVizoVisualManager2019),
                                               RUNTIME_CLASS(CVizoVisualManager2007),
                                               RUNTIME_CLASS(CVizoVisualManager2010),
                                               RUNTIME_CLASS(CVizoVisualManagerCarbon)};
    (void)s_classes;
    // The look switch and the accent re-theme reach the themes' class-wide
    // styles here; the Office themes' setters extend the VS2012 family's. A
    // test's own registration stays.
    if (!VizoRecentThemeNeighbour::IsRegistered() ||
        &VizoRecentThemeNeighbour::Get() == &CVizoVS2012ThemeStyles::Instance())
        CVizoThemeStyleSetters::Register();
    // Runs on every call, whatever the test above decided.
    CVizoClassicThemeStyleSetters::Register();
}

CVizoVisualManager2003::CVizoVisualManager2003()
    : CVizoVisualManagerXP(TRUE)
{
    m_nMenuShadowDepth = 3;
    m_bShadowHighlightedImage = FALSE;
    m_bFadeInactiveImage = FALSE;
    // The theme may be constructed before the global data exists; the metrics then stay at their
    // unscaled values.
    const double dblScale = VIZOIsGlobalDataBuilt() ? VIZOGetDPIScale() : 1.0;
    int* const metrics[] = {&m_nVertMargin,           &m_nHorzMargin,          &m_nGroupVertOffset,
                            &m_nGroupCaptionHeight,   &m_nGroupCaptionHorzOffset, &m_nGroupCaptionVertOffset,
                            &m_nTasksIconVertOffset,  &m_nTasksTextOffset,     &m_nTasksCaptionHorzOffset};
    // Paired with metrics by position, so both lists need the same length and order: the fourth
    // entry, 18, goes to m_nGroupCaptionHeight. The loop bound comes from this list alone.
    const int values[] = {8, 8, 8, 18, 3, 3, 8, 5, 4};
    for (size_t i = 0; i < std::size(values); i++)
        *metrics[i] = CVizoGlobalUtils::ScaleByDPI(values[i], dblScale);
    m_bGripperShadow = TRUE;
    m_bGradientTabs = TRUE;
    // Refreshes the cached system colours first, since the update below reads window, caption and
    // button colours from the global data.
    if (VIZOIsGlobalDataBuilt())
        VIZOGetGlobalData().UpdateSysColors();
    // Virtual dispatch in a constructor stops at this class, so a derived theme's override is not
    // reached from here and its own constructor has to see to its colours.
    CVizoVisualManager2003::OnUpdateSystemColors();
}

CVizoVisualManager2003::~CVizoVisualManager2003() = default;

COLORREF CVizoVisualManager2003::GetThemeSysColor(HTHEME hTheme, int nIndex)
{
    if (hTheme && m_pfGetThemeSysColor)
        return m_pfGetThemeSysColor(hTheme, nIndex);
    return ::GetSysColor(nIndex);
}

COLORREF CVizoVisualManager2003::GetBaseWindowColor()
{
    return GetThemeSysColor(m_hThemeWindow, kWindow);
}

// Compares the gradient ends themselves, so the answer follows whatever the last colour update
// left in the fields. Both the hot and the pressed gradient must have equal ends.
BOOL CVizoVisualManager2003::IsFlatHighlight()
{
    return m_clrHotFinish == m_clrHotStart && m_clrPressedFinish == m_clrPressedStart;
}

BOOL CVizoVisualManager2003::IsWinXPThemeAvailable()
{
    return m_hThemeWindow != nullptr;
}

COLORREF CVizoVisualManager2003::ShadeColor(COLORREF clr)
{
    // White is answered before the conversion and takes the system's button face rather than a
    // computed grey.
    if (clr == RGB(255, 255, 255))
        return VIZOGetGlobalData().m_clrBtnFace;
    double h = 0, s = 0, l = 0;
    CVizoDrawManager::RGBtoHSL(clr, h, s, l);
    // Full saturation loses only 5 percent of its lightness (0.5 becomes 0.475), and its hue is
    // scaled down, which moves pure yellow towards orange. Other colours lose 16 percent: a grey
    // of 200 comes out near 168.
    if (s == 1.0) {
        h *= 0.84;
        l *= 0.95;
    } else {
        l *= 0.84;
    }
    // This call takes lightness before saturation, the reverse of the order in RGBtoHSL above.
    return CVizoDrawManager::HLStoRGB(h, l, s);
}

COLORREF CVizoVisualManager2003::ScalePlannerLineColor(COLORREF clr, BOOL bDarker)
{
    return Scale(clr, bDarker ? 85 : 95);
}

COLORREF CVizoVisualManager2003::GetPlannerBackColor(CVizoPlannerView* pView)
{
    // Stored colours may carry a high byte: only the low 24 bits are the
    // colour, and both "unset" values fall back to the theme's own.
    const COLORREF clr = pView ? pView->m_clrBackground : 0xFF000000u;
    // The test uses all 32 bits, so plain 0 is a real black and not an unset colour. A stored
    // 0x02D5FFFF passes it and is returned as 0xD5FFFF, which is RGB(255, 255, 213). A null view
    // counts as unset.
    if (clr == 0xFF000000u || clr == static_cast<COLORREF>(-1))
        return m_clrPlanner;
    return clr & 0xFFFFFF;
}

COLORREF CVizoVisualManager2003::GetSchemeBaseColor()
{
    // Without scheme colours the base is the global bar face, so UpdateGlobalBarColors has to run
    // before ApplyColors asks for it.
    if (m_bSchemeColors && m_hThemeWindow)
        return GetThemeSysColor(m_hThemeWindow, kMenuHilite);
    return VIZOGetGlobalData().m_clrBarFace;
}

BOOL CVizoVisualManager2003::ReadSchemeColor(HTHEME hTheme, int nPart, int nState, int nProp, COLORREF& clr)
{
    // Cleared first, so a failed read leaves 0 and not an old value. ApplyColors ignores the
    // result because DetectScheme has already tried the same reads.
    clr = 0;
    return hTheme && m_pfGetThemeColor && m_pfGetThemeColor(hTheme, nPart, nState, nProp, &clr) == S_OK;
}

void CVizoVisualManager2003::DetectScheme()
{
    OpenThemeHandles();
    // -1 means no scheme was found; 0 means a style is there but its scheme colours are not used.
    int nScheme = -1;
    if (s_bFollowSystemScheme) {
        nScheme = GetStandardThemeScheme();
    } else if (m_pfGetWindowTheme) {
        // With following switched off, the scheme counts only if the main window itself has a
        // theme open. A missing main window is passed on as a null handle.
        CWnd* pMain = AfxGetMainWnd();
        nScheme = m_pfGetWindowTheme(pMain ? pMain->GetSafeHwnd() : nullptr) ? GetStandardThemeScheme() : -1;
    }
    // Keeps -1 apart from 0, so that "no scheme" survives the switch.
    if (!s_bUseSchemeColors && nScheme != -1)
        nScheme = 0;
    // Every colour the scheme branch reads must be there; a style that lacks
    // one gets the scheme-less set-up rather than undefined colours.
    if (nScheme >= 1 && nScheme <= 3) {
        COLORREF clr = 0;
        // Must match the condition in ApplyColors that uses constant accents: the three hints
        // skipped below are the ones it does not read in that case.
        const bool bFixedAccents = VIZOGetGlobalData().m_bIsWindowsVista && nScheme == 1;
        bool bAll = ReadSchemeColor(m_hThemeButton, 2, 0, kBorderHint, clr) &&
                    ReadSchemeColor(m_hThemeButton, 1, 5, kAccentHint, clr);
        if (!bFixedAccents)
            bAll = bAll && ReadSchemeColor(m_hThemeButton, 1, 0, kAccentHint, clr) &&
                   ReadSchemeColor(m_hThemeButton, 2, 0, kAccentHint, clr) &&
                   ReadSchemeColor(m_hThemeWindow, 18, 0, kFillHint, clr);
        // The explorer bar handle is optional, and ApplyColors tests it again before reading. Once
        // it is open, though, all five colours are required. A read added to ApplyColors needs its
        // twin in this method.
        if (m_hThemeExplorerBar)
            bAll = bAll && ReadSchemeColor(m_hThemeExplorerBar, 0, 0, kGradient1, clr) &&
                   ReadSchemeColor(m_hThemeExplorerBar, 0, 0, kGradient2, clr) &&
                   ReadSchemeColor(m_hThemeExplorerBar, 5, 0, kFillColor, clr) &&
                   ReadSchemeColor(m_hThemeExplorerBar, 12, 0, kFillColor, clr) &&
                   ReadSchemeColor(m_hThemeExplorerBar, 5, 0, kBorderColor, clr);
        // One missing colour drops the whole scheme. Scheme 2 without its border hint, say, ends
        // as 0 with m_bSchemeColors FALSE.
        if (!bAll)
            nScheme = 0;
    }
    m_nWinScheme = nScheme;
    m_bSchemeColors = nScheme >= 1 && nScheme <= 3;
}

void CVizoVisualManager2003::UpdateGlobalBarColors()
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // Low colour, high contrast and scheme-less styles take the system colours unmixed, without
    // any derived shades.
    if (!IsStyledMode() || !m_bSchemeColors) {
        gd.m_clrBarFace = GetThemeSysColor(m_hThemeButton, kBtnFace);
        gd.m_clrBarShadow = GetThemeSysColor(m_hThemeButton, kBtnShadow);
        gd.m_clrBarHilite = GetThemeSysColor(m_hThemeButton, kBtnHilite);
        gd.m_clrBarDkShadow = GetThemeSysColor(m_hThemeButton, k3DDkShadow);
        gd.m_clrBarLight = GetThemeSysColor(m_hThemeButton, k3DLight);
    } else {
        const COLORREF base = GetSchemeBaseColor();
        const COLORREF window = GetThemeSysColor(m_hThemeWindow, kWindow);
        COLORREF face = 0;
        switch (m_nWinScheme) {
        case 2:
            face = Mix(Scale(base, 120), Mix(base, window, 1.0, 2, 1), 1.0, 2, 1);
            break;
        case 3:
            face = Scale(Mix(Mix(base, GetThemeSysColor(m_hThemeWindow, kBtnFace), 0.75, 2, 1),
                             Mix(base, window, 1.03, 1, 1), 1.0, 1, 1),
                         95);
            break;
        // Reached by scheme 1 only, since DetectScheme sets m_bSchemeColors for 1 to 3 alone.
        default:
            face = Mix(GetThemeSysColor(m_hThemeWindow, kMenuHilite), window, 1.0, 1, 1);
            break;
        }
        // The four other shades come from this one face. ApplyColors later replaces the dark
        // shadow, and for schemes 1 and 2 the shadow too.
        gd.m_clrBarFace = face;
        gd.m_clrBarShadow = Scale(face, 70);
        gd.m_clrBarHilite = Scale(face, 130);
        gd.m_clrBarDkShadow = Scale(face, 50);
        gd.m_clrBarLight = Scale(face, 110);
    }
    // Done after both branches, so the shared brush never lags behind m_clrBarFace.
    RemakeBrush(gd.m_brBarFace, gd.m_clrBarFace);
}

void CVizoVisualManager2003::OnUpdateSystemColors()
{
    // With no global data there is nothing to derive colours from; only the base runs, and a later
    // call must do the rest.
    if (!VIZOIsGlobalDataBuilt()) {
        CVizoVisualManagerXP::OnUpdateSystemColors();
        return;
    }
    DetectScheme();
    UpdateGlobalBarColors();
    // Must come before ApplyColors, which reads inherited highlight colours and then overwrites
    // inherited ones such as m_menuBorderColor and m_separatorColor.
    CVizoVisualManagerXP::OnUpdateSystemColors();
    if (!IsStyledMode()) {
        ApplyLowColorSet();
        return;
    }
    ApplyColors(m_bSchemeColors);
}

void CVizoVisualManager2003::ApplyColors(BOOL bSchemeColors)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const COLORREF base = GetSchemeBaseColor();
    const COLORREF sysWindow = GetThemeSysColor(m_hThemeWindow, kWindow);
    const COLORREF sysFace = GetThemeSysColor(m_hThemeWindow, kBtnFace);
    // Chosen by scheme number, not by bSchemeColors, so the toolbar and face gradients get values
    // in the scheme-less case as well.
    switch (m_nWinScheme) {
    case 2:
        m_clrToolbarDark = Scale(base, 120);
        m_clrFaceStart = Mix(base, sysFace, 0.87, 1, 3);
        m_clrToolbarLight = Mix(base, sysWindow, 1.0, 2, 1);
        m_clrFaceFinish = Mix(base, sysWindow, 1.03, 1, 1);
        break;
    case 3:
        m_clrToolbarDark = Mix(base, sysFace, 0.75, 2, 1);
        m_clrFaceStart = Scale(base, 120);
        m_clrToolbarLight = Mix(base, GetThemeSysColor(m_hThemeWindow, kBtnHilite), 0.98, 1, 1);
        m_clrFaceFinish = Mix(base, sysWindow, 1.03, 1, 1);
        break;
    case 1:
        m_clrToolbarDark = Mix(base, sysFace, 0.93, 2, 1);
        m_clrFaceStart = Mix(base, GetThemeSysColor(m_hThemeWindow, k3DLight), 0.99, 2, 1);
        m_clrToolbarLight = Mix(base, sysWindow, 1.03, 1, 1);
        m_clrFaceFinish = m_clrToolbarLight;
        break;
    // Schemes 0 and -1 land here, where base is the bar face. It differs from scheme 1 only in the
    // weights of the light toolbar colour, 1 to 4 with the window colour in place of 1 to 1.
    default:
        m_clrToolbarDark = Mix(base, sysFace, 0.93, 2, 1);
        m_clrFaceStart = Mix(base, GetThemeSysColor(m_hThemeWindow, k3DLight), 0.99, 2, 1);
        m_clrToolbarLight = Mix(base, sysWindow, 1.0, 1, 4);
        m_clrFaceFinish = m_clrToolbarLight;
        break;
    }
    m_clrToolbarVertLight = m_clrToolbarLight;
    m_clrToolbarVertDark = Scale(m_clrToolbarDark, 98);

    COLORREF clrSeparator = 0; // t
    COLORREF clrTimeBarLine = 0; // u
    if (bSchemeColors) {
        COLORREF c1 = 0, c2 = 0, c3 = 0, c4 = 0;
        // The style's own accent hints are not read in this case; c1 and c2 are equal, so the
        // mixes of the two start from a single colour.
        if (gd.m_bIsWindowsVista && m_nWinScheme == 1) {
            c1 = c2 = RGB(250, 196, 88);
            c3 = RGB(228, 93, 61);
        } else {
            ReadSchemeColor(m_hThemeButton, 1, 0, kAccentHint, c1);
            ReadSchemeColor(m_hThemeButton, 2, 0, kAccentHint, c2);
            ReadSchemeColor(m_hThemeWindow, 18, 0, kFillHint, c3);
        }
        m_clrMenuItemHighlight = Mix(c1, c2, 1.3, 1, 1);
        m_clrHotFinish = Mix(c1, c3, 1.55, 2, 1);
        m_clrHotStart = Mix(c1, c2, 1.03, 2, 1);
        m_clrPressedFinish = Mix(c1, c3, 1.03, 1, 2);

        // c4 serves twice. It holds the border hint here and is overwritten with an accent hint in
        // both branches below, which the bar shadow mix after them relies on.
        ReadSchemeColor(m_hThemeButton, 2, 0, kBorderHint, c4);
        RemakeBrush(m_floatingBorderBrush, Mix(c4, base, 0.84, 1, 4));

        if (m_nWinScheme == 1 || m_nWinScheme == 3) {
            m_clrAccentDark = gd.m_bIsWindowsVista ? RGB(7, 57, 142) : Scale(gd.m_clrActiveCaption, 60);
            m_clrAccentLight = Mix(m_clrAccentDark, base, m_nWinScheme == 1 ? 1.61 : 1.0, 3, 1);
            ReadSchemeColor(m_hThemeButton, 1, 5, kAccentHint, c4);
        } else {
            // Needs the border hint still in c4, so this line has to stay ahead of the next read.
            m_clrAccentDark = Mix(c4, base, 0.63, 1, 3);
            ReadSchemeColor(m_hThemeButton, 1, 5, kAccentHint, c4);
            m_clrAccentLight = Mix(c4, base, 1.2, 1, 3);
        }
        // Writes back to the global data, replacing the value from UpdateGlobalBarColors. Code
        // further down that reads the dark shadow therefore sees the accent colour.
        gd.m_clrBarDkShadow = m_clrAccentDark;
        // Scheme 3 keeps the shadow set earlier, 70 percent of the bar face.
        if (m_nWinScheme != 3)
            gd.m_clrBarShadow = Mix(c4, base, 1.4, 1, 3);

        m_clrToolbarEdge = Scale(m_clrToolbarDark, m_nWinScheme == 3 ? 80 : 50);
        m_clrGripper = Scale(m_clrToolbarVertDark, 40);
        m_highlightBorderColor = m_clrGripper;
        clrSeparator = Scale(m_clrToolbarVertDark, 81);
        m_menuBorderColor = Scale(base, 80);
        m_clrCaptionStart = m_clrAccentDark;
        m_clrCaptionFinish = m_clrAccentLight;
        m_clrTimeBar = RGB(249, 203, 95);
        clrTimeBarLine = RGB(187, 85, 3);
        m_barBackColor = CVizoDrawManager::ScaleColorChannels(gd.m_clrWindow, 0.96, 0.96, 0.96);
        RemakeBrush(m_barBackBrush, m_barBackColor);
    } else {
        // -1 marks "no colour" and is also the field's initial value. GetLightFaceColor and
        // GetMenuItemHighlightColor return it as it is, so their callers must expect it.
        m_clrMenuItemHighlight = static_cast<COLORREF>(-1);
        // Without a scheme the hot gradient runs between two highlight colours inherited from the
        // base, which must be up to date by now.
        m_clrHotFinish = m_highlightColor;
        m_clrHotStart = m_highlightPressedColor;
        m_clrPressedFinish = Scale(m_highlightColor, 120);
        m_clrAccentDark = gd.m_clrBarShadow;
        m_clrAccentLight = Mix(gd.m_clrBarShadow, gd.m_clrBarFace, 1.0, 1, 1);
        m_clrToolbarEdge = Scale(m_clrToolbarDark, 75);
        m_clrGripper = gd.m_clrBarShadow;
        clrSeparator = gd.m_clrBarShadow;
        m_clrCaptionFinish = gd.m_clrBarShadow;
        m_clrCaptionStart = gd.m_clrBarDkShadow;
        m_clrTimeBar = m_highlightColor;
        clrTimeBarLine = m_highlightBorderColor;
    }

    // Shared by both branches and built from their results: pressed starts and checked finishes in
    // the hot start colour, so a change to m_clrHotStart shows in three gradients.
    m_clrPressedStart = m_clrHotStart;
    m_clrCheckedFinish = m_clrHotStart;
    m_clrCheckedStart = Scale(m_clrPressedFinish, 120);
    RemakeBrush(m_menuConnectorBrush, m_clrToolbarLight);
    // From here on the GDI objects are remade from final colours; moved above the branches, they
    // would keep those of the previous update.
    RemakePen(m_penBarHilite, gd.m_clrBarHilite);
    RemakeBrush(m_brBarFace, gd.m_clrBarFace);
    RemakeBrush(m_brToolbarLight, m_clrToolbarLight);
    m_separatorColor = clrSeparator;
    RemakePen(m_separatorPen, clrSeparator);
    m_clrItemFace = gd.m_clrBarFace;
    m_clrImageHighlight = Mix(m_clrToolbarDark, m_clrToolbarLight, 0.92, 1, 1);
    RemakePen(m_penToolbarEdge, m_clrToolbarEdge);

    if (bSchemeColors && m_hThemeExplorerBar) {
        ReadSchemeColor(m_hThemeExplorerBar, 0, 0, kGradient1, m_clrTaskPaneFinish);
        ReadSchemeColor(m_hThemeExplorerBar, 0, 0, kGradient2, m_clrTaskPaneStart);
        ReadSchemeColor(m_hThemeExplorerBar, 5, 0, kFillColor, m_clrGroupCaptionFinish);
        ReadSchemeColor(m_hThemeExplorerBar, 12, 0, kFillColor, m_clrSpecialCaptionStart);
        m_clrSpecialCaptionFinish = m_clrGroupCaptionFinish;
        ReadSchemeColor(m_hThemeExplorerBar, 5, 0, kFillColor, m_clrGroupInteriorFinish);
        m_clrGroupInteriorStart = m_clrGroupInteriorFinish;
        ReadSchemeColor(m_hThemeExplorerBar, 5, 0, kBorderColor, m_clrGroupBorder);
        m_clrGroupCaptionStart = m_clrGroupBorder;
        // Only the pane background and the special caption switch to the toolbar and face colours
        // here; the ordinary groups keep what the explorer bar class gave.
        if (gd.m_bIsWindowsVista && m_nWinScheme == 1) {
            m_clrTaskPaneStart = m_clrFaceStart;
            m_clrTaskPaneFinish = m_clrFaceFinish;
            m_clrSpecialCaptionStart = m_clrToolbarDark;
            m_clrSpecialCaptionFinish = m_clrToolbarLight;
        }
    } else {
        // Also taken when scheme colours are in use but the explorer bar class could not be
        // opened. Everything is then borrowed from the toolbar, face and accent colours set above.
        m_clrTaskPaneStart = m_clrGroupCaptionFinish = m_clrFaceStart;
        m_clrTaskPaneFinish = m_clrGroupCaptionStart = m_clrToolbarLight;
        m_clrSpecialCaptionStart = Mix(m_clrAccentDark, Scale(gd.m_clrBarShadow, 125), 1.0, 1, 1);
        m_clrSpecialCaptionFinish = m_clrAccentLight;
        m_clrGroupInteriorFinish = m_clrGroupInteriorStart = m_clrGroupBorder = m_clrToolbarLight;
    }

    RemakePen(m_penGroupBorder, m_clrGroupBorder);
    m_hotTextColor = gd.m_clrHilite;
    RemakePen(m_penExpandBoxLight, Scale(m_clrToolbarEdge, 210));
    RemakePen(m_penExpandBoxDark, Scale(m_clrToolbarEdge, 75));
    // A fixed colour, whatever the scheme. GetPlannerBackColor returns it for views that have none
    // of their own.
    m_clrPlanner = RGB(255, 255, 213);
    m_clrTimeBarLine = clrTimeBarLine;
    RemakePen(m_penTimeBarLine, m_clrTimeBarLine);
    m_scrollButtonFaceColor = m_clrFaceStart;
    m_clrSelectAllMarker = m_highlightPressedColor;
    // Read last on purpose of order: with scheme colours the global dark shadow is m_clrAccentDark
    // by now.
    m_clrSliderTic = gd.m_clrBarDkShadow;
}

// Writes just the fields named here. The others, such as the hot and pressed gradients, keep what
// the last ApplyColors left or their initial values.
void CVizoVisualManager2003::ApplyLowColorSet()
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // Both ends of each gradient get the same colour, so gradient drawing code yields a flat fill
    // in this mode.
    m_clrTaskPaneStart = m_clrTaskPaneFinish = gd.m_clrWindow;
    m_clrGroupCaptionFinish = m_clrGroupCaptionStart = gd.m_clrBarFace;
    m_clrSpecialCaptionStart = m_clrSpecialCaptionFinish = gd.m_clrBarFace;
    m_clrGroupInteriorFinish = m_clrGroupInteriorStart = gd.m_clrWindow;
    m_clrGroupBorder = gd.m_clrBtnShadow;
    m_clrToolbarLight = m_clrFaceFinish = gd.m_clrBarLight;
    RemakePen(m_penGroupBorder, m_clrGroupBorder);
    RemakePen(m_penExpandBoxLight, gd.m_clrBtnLight);
    RemakePen(m_penExpandBoxDark, gd.m_clrBtnShadow);
    m_clrImageHighlight = gd.m_clrBtnHilite;
    // The gripper's dots in the bar shadow: unset they were black, unseen on
    // the black bars of the black high-contrast scheme.
    m_clrGripper = gd.m_clrBarShadow;
}

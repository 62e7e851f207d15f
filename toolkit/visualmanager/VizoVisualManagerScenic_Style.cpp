// The Scenic look: finding the style, reading its document and images, and
// the image-free Windows 8 colours.
#include "VizoVisualManagerScenic.h"

#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoMenuImages.h"
#include "VizoStyleSectionReader.h"
#include "VizoTagManager.h"

#include "Modules.h"
#include "Resources.h"
#include "WinApp.h"

namespace {


// Restores the class library's resource module on every way out, a null
// one (the main module) included, so a load never leaves the style module
// current.
class ResourceModuleScope {
public:
    // A null module leaves the current one in force. The saved handle is taken before any change,
    // so the destructor puts back exactly what was current on entry.
    explicit ResourceModuleScope(HINSTANCE hModule) : m_saved(AfxGetResourceHandle())
    {
        if (hModule != nullptr)
            AfxSetResourceHandle(hModule);
    }
    ~ResourceModuleScope() { AfxSetResourceHandle(m_saved); }
    // A copy would carry the same saved handle and restore it a second time, at the end of its own
    // lifetime, so copying is ruled out.
    ResourceModuleScope(const ResourceModuleScope&) = delete;
    ResourceModuleScope& operator=(const ResourceModuleScope&) = delete;

private:
    HINSTANCE m_saved;
};

// Short name for the static helper that the Read methods call to get the text of a nested section,
// which then feeds a tag manager of its own.
constexpr auto Section = CVizoStyleSectionReader::Section;

}  // namespace

// The requested style, shared by every instance. 0 means that nothing was requested and lets
// GetStyle choose.
int CVizoVisualManagerScenic::s_nStyle = 0;

// Resolves the request to the style in force. A non-zero request is returned as it stands; 0 gives
// 2 when the global data exists and reports Windows 8, and 1 otherwise. The result can therefore
// change from 1 to 2 once the global data has been built.
int CVizoVisualManagerScenic::GetStyle()
{
    if (s_nStyle != 0)
        return s_nStyle;
    // The built test comes first so that the global data is not touched before it exists.
    return VIZOIsGlobalDataBuilt() && VIZOGetGlobalData().m_bIsWindows8 ? 2 : 1;
}

// Puts the document's ID_PREFIX before an image name. With the prefix "X_", "MENU_BTN" becomes
// "X_MENU_BTN"; with none, the name is used unchanged. The prefix has to be read before any image
// is loaded, which is why ReadStyleDocument takes it from the version block ahead of the sections.
CString CVizoVisualManagerScenic::MakeResourceID(LPCTSTR lpszName) const
{
    return m_imageNamePrefix.IsEmpty() ? CString(lpszName) : m_imageNamePrefix + lpszName;
}

CString CVizoVisualManagerScenic::GetStyleDllName() const
{
    CString name;
    // The two numbers are joined without a separator, giving "VIZOStyleScenic3051.dll".
    name.Format(L"VIZOStyleScenic%d%d.dll", 30, 51);
    return name;
}

CString CVizoVisualManagerScenic::GetStyleResourceName() const
{
    // Yields "SCENIC_IDX_ZUZ_STYLE", the name under which both LoadStyleResource and
    // OnUpdateSystemColors look for the STYLE_XML resource.
    return CString(L"SCENIC_") + L"IDX_ZUZ_STYLE";
}

// Forgets the style module and the image prefix that came with its document. The library is freed
// only when the owned flag is set. The renderers and images already created are left to
// CleanStyle.
void CVizoVisualManagerScenic::CleanUpStyleModule()
{
    // Nothing in the toolkit hands the theme a module to own; the flag is
    // kept for a caller that loads a style library itself.
    if (m_styleModuleOwned && m_styleModule != nullptr)
        ::FreeLibrary(m_styleModule);
    m_styleModuleOwned = FALSE;
    m_styleModule = nullptr;
    m_imageNamePrefix.Empty();
}

// Finds the module that holds the style document and hands it to SetResourceHandle, which triggers
// the actual reading. It returns TRUE at once when a module is already set, so it does not force a
// reload, and FALSE with the state untouched when the document cannot be found. The parameter is
// ignored.
BOOL CVizoVisualManagerScenic::LoadStyleResource(BOOL)
{
    if (m_styleModule != nullptr)
        return TRUE;
    const CString name = GetStyleResourceName();
    HINSTANCE hModule = PlatformFindResourceHandle(name, L"STYLE_XML");
    // The handle alone is not taken as proof: the resource is looked up in that module once more
    // before the module is accepted.
    if (hModule == nullptr || ::FindResourceW(hModule, name, L"STYLE_XML") == nullptr)
        return FALSE;
    // This has to come before SetResourceHandle. Done afterwards, it would drop the module just
    // stored and the prefix that the reload had just read from the document.
    CleanUpStyleModule();
    SetResourceHandle(hModule);
    return TRUE;
}

// Stores a module that the caller keeps owning and, if a Scenic manager is active, makes it
// reload. The reload goes to the active manager, which need not be this object. Passing the handle
// already stored changes no colours or images.
void CVizoVisualManagerScenic::SetResourceHandle(HINSTANCE hinstRes)
{
    // Cleared even when the handle is unchanged, so CleanUpStyleModule will not free a module
    // passed in here.
    m_styleModuleOwned = FALSE;
    if (hinstRes == m_styleModule)
        return;
    // Stored before the update below. OnUpdateSystemColors calls SetStyle while the module is
    // null, and that leads back here, so a late assignment would make the two call each other
    // without end.
    m_styleModule = hinstRes;
    CVizoVisualManager* pActive = CVizoVisualManager::GetActive();
    if (pActive != nullptr && pActive->IsKindOf(RUNTIME_CLASS(CVizoVisualManagerScenic)))
        pActive->OnUpdateSystemColors();
}

// Records the request, then acts on the style it resolves to. Style 1 is read from the document by
// way of LoadStyleResource, and the result says whether a module was found. Any other style drops
// the module and images and takes its colours from the base class, with the flat adjustment added
// for 2. A request of 0 stays stored as 0 and is resolved again on each call.
BOOL CVizoVisualManagerScenic::SetStyle(int nStyle, BOOL bReserved)
{
    s_nStyle = nStyle;
    if (GetStyle() == 1)
        return LoadStyleResource(bReserved);
    CleanUpStyleModule();
    CleanStyle();
    // Start from the system's colours: the flat look lightens them, and a
    // second call, or one after the image style wrote its own, would
    // otherwise lighten what is already there.
    if (VIZOIsGlobalDataBuilt())
        VIZOGetGlobalData().UpdateSysColors();
    // The base class is called directly. This class's own override would find the module null and
    // call SetStyle again.
    CVizoWinXPVisualManager::OnUpdateSystemColors();
    if (GetStyle() == 2)
        DeriveFlatColors();
    return TRUE;
}

// Turns the palette just computed by the base class into the flat one. Most values are derived
// from their own current value, so each run must follow a fresh computation, as in SetStyle;
// running it twice in a row would shift them twice.
void CVizoVisualManagerScenic::DeriveFlatColors()
{
    if (!VIZOIsGlobalDataBuilt())
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    using DM = CVizoDrawManager;
    gd.m_clrBarFace = DM::ColorMakeLighter(gd.m_clrBarFace, 0.03);
    // A brush does not follow its colour variable, so it is rebuilt whenever the colour changes.
    RemakeBrush(gd.m_brBarFace, gd.m_clrBarFace);
    gd.m_clrBarShadow = DM::ColorMakeLighter(gd.m_clrBarShadow, 0.2);
    gd.m_clrBarDkShadow = DM::ColorMakeLighter(gd.m_clrBarDkShadow, 0.03);
    gd.m_clrBarLight = DM::ColorMakeLighter(gd.m_clrBarLight, 0.03);
    gd.m_clrBarHilite = DM::ColorMakeLighter(gd.m_clrBarHilite, 0.03);
    gd.m_clrBarText = DM::ColorMakeLighter(gd.m_clrBarText, 0.1);

    COLORREF hot = m_highlightColor;
    // The theme is asked only on Windows 10. If the read fails, the other branch derives the
    // colours from the present highlight, just as on earlier systems.
    if (gd.m_bIsWindows10 && ReadThemeColor(m_hThemeButton, 1, 2, 3805, hot)) {
        // The order matters: the pressed, checked and border colours below are darkened from this
        // already darkened highlight, not from the theme's value.
        m_highlightColor = DM::ColorMakeDarker(hot, 0.02);
        m_highlightPressedColor = m_highlightCheckedColor = DM::ColorMakeDarker(m_highlightColor, 0.05);
        m_highlightBorderColor = DM::ColorMakeDarker(m_highlightColor, 0.2);
    } else {
        // The pressed colour takes the highlight before it is lightened on the next line, so a
        // pressed item stands out from a hot one. The checked colour is derived afterwards and
        // starts from the lightened value.
        m_highlightPressedColor = m_highlightColor;
        m_highlightColor = DM::ColorMakeLighter(m_highlightColor, 0.09);
        m_highlightCheckedColor = DM::ColorMakeDarker(m_highlightColor, 0.05);
        m_highlightBorderColor = DM::ColorMakeLighter(m_highlightBorderColor, 0.3);
    }
    // Uses the bar highlight already lightened above. With 8 bits per pixel or fewer, or in high
    // contrast, the menu keeps the background it had.
    if (gd.m_nBitsPerPixel > 8 && !gd.IsHighContrastMode())
        m_menuBackColor = gd.m_clrBarHilite;
    // The drawing objects are rebuilt last, when both branches have settled their colours.
    RemakeBrush(m_highlightBrush, m_highlightColor);
    RemakeBrush(m_highlightPressedBrush, m_highlightPressedColor);
    RemakeBrush(m_highlightCheckedBrush, m_highlightCheckedColor);
    RemakeBrush(m_menuBackBrush, m_menuBackColor);
    RemakePen(m_highlightBorderPen, m_highlightBorderColor);
}

// Releases the images of one context colour together with its three caches, so that no cached
// bitmap outlives the renderers it belongs with.
void CVizoVisualManagerScenic::ContextSet::CleanUp()
{
    for (CVizoControlRenderer* r : {&defaultButton, &captionBack, &categoryBack, &categoryTab, &separator, &panel})
        r->CleanUp();
    categoryBackCache.Clear();
    defaultButtonCache.Clear();
    panelCache.Clear();
}

// Returns the style to its unloaded state: images, caches, fonts, pens and tooltip settings go,
// and the text and shadow colours become kNoColor. It runs before each load, so a tag absent from
// the new document leaves an empty renderer rather than the previous document's picture. A
// renderer added to the class must be added here too. The module and the image prefix stay, since
// CleanUpStyleModule looks after those.
void CVizoVisualManagerScenic::CleanStyle()
{
    m_captionFont.DeleteObject();
    m_separatorDarkPen.DeleteObject();
    m_separatorLightPen.DeleteObject();
    CVizoControlRenderer* renderers[] = {
        &m_popupBorder, &m_popupResizeBack, &m_comboButton, &m_menuItemBack, &m_menuHighlight[0],
        &m_menuHighlight[1], &m_captionQuickAccess, &m_categoryBack, &m_categoryTab, &m_categoryTabSeparator,
        &m_categoryTabFrame, &m_categoryScrollButtons[0], &m_categoryScrollButtons[1], &m_panelBack,
        &m_panelBackSeparator, &m_quickAccessBack, &m_mainPanelBack, &m_mainPanelButton, &m_launchButton,
        &m_mainButton, &m_mainButtonTinted, &m_defaultButton, &m_defaultIcon, &m_defaultQatButton,
        &m_checkBoxRenderer, &m_radioButtonRenderer, &m_statusPaneButton, &m_qatBorder, &m_floatyBorder,
        &m_panelBorder, &m_keyTipBack, &m_contextSeparator};
    for (CVizoControlRenderer* r : renderers)
        r->CleanUp();
    for (CVizoControlRenderer& r : m_groupButtons)
        r.CleanUp();
    for (CVizoControlRenderer& r : m_groupMenuButtons)
        r.CleanUp();
    for (int i = 0; i < 2; ++i) {
        m_normalButtons[i].CleanUp();
        m_menuButtonsH[i].CleanUp();
        m_menuButtonsV[i].CleanUp();
        m_sliderButtons[i].CleanUp();
    }
    for (CVizoControlRenderer& r : m_paletteButtons)
        r.CleanUp();
    for (CVizoToolBarImages& images : m_popupResizeIcons)
        images.Clear();
    for (CVizoToolBarImages* images : {&m_menuCheckMarker, &m_menuRadioMarker, &m_panelSeparator, &m_launchIcon,
                                       &m_defaultImage})
        images->Clear();
    for (ContextSet& set : m_contextSets)
        set.CleanUp();
    for (CVizoBitmapCache& cache : m_caches)
        cache.Clear();
    m_keyTipTextColor = m_keyTipTextDisabledColor = kNoColor;
    m_toolTipParamsRead = FALSE;
    m_toolTipParams = CVizoToolTipParams();
    m_menuShadowColor = kNoColor;
    // ReadStyleDocument sets this flag but does not clear it, so its version check relies on this
    // reset.
    m_styleLoaded = FALSE;
}

// Rebuilds everything after a change of system colours, theme or module. Control goes from the
// fallback for few colours, through the choice of module, to the base palette and then the
// document, each later stage overriding the one before. An early return leaves the result of the
// stages already passed.
void CVizoVisualManagerScenic::OnUpdateSystemColors()
{
    // 1.
    const BOOL built = VIZOIsGlobalDataBuilt();
    // A display with 8 bits per pixel or fewer, or high contrast, gets the plain base look and the
    // document is not read. At 16 bits the method goes on.
    if (built && (VIZOGetGlobalData().m_nBitsPerPixel <= 8 || VIZOGetGlobalData().IsHighContrastMode())) {
        CVizoWinXPVisualManager::OnUpdateSystemColors();
        return;
    }
    // 2. Choose the module first; for style 1 that comes back here.
    if (m_styleModule == nullptr) {
        // Passes the stored request and not GetStyle's answer, so an automatic 0 is not frozen
        // into 1 or 2. For style 1, SetResourceHandle has stored the module by the time it calls
        // back, so the second pass goes beyond this test. For style 2, SetStyle does the whole job
        // and the module stays null.
        SetStyle(s_nStyle, FALSE);
        return;
    }
    // 3.
    ResourceModuleScope scope(m_styleModule);
    // 4. The document overrides the palette computed from the system's
    // colours; re-read them so a reload starts where the first load did.
    CleanStyle();
    if (built)
        VIZOGetGlobalData().UpdateSysColors();
    CVizoWinXPVisualManager::OnUpdateSystemColors();
    // 5.-6.
    if (built && VIZOGetGlobalData().m_bIsWindows9x)
        return;
    m_bFadeInactiveImage = FALSE;
    m_bShadowHighlightedImage = FALSE;
    // 7.
    CVizoTagManager doc;
    // On failure the base palette stays in place and m_styleLoaded remains FALSE from CleanStyle.
    if (!doc.LoadFromResource(GetStyleResourceName(), L"STYLE_XML"))
        return;
    // 8.-11.
    if (!ReadStyleDocument(doc.GetBuffer()))
        return;
    // 12.
    if (built) {
        NONCLIENTMETRICSW ncm{};
        // Windows uses the size field to tell which layout of the structure it is given, so it is
        // filled in before the call.
        ncm.cbSize = sizeof(ncm);
        if (VIZOGetGlobalData().GetNonClientMetrics(ncm))
            m_captionFont.CreateFontIndirect(&ncm.lfCaptionFont);
    }
}

// Checks the document and passes its STYLE section to the four readers. It returns FALSE, with no
// colour or image changed, when the section is missing or empty or the version does not match. It
// expects CleanStyle to have run first.
BOOL CVizoVisualManagerScenic::ReadStyleDocument(const CString& strDocument)
{
    // 8.
    CVizoTagManager doc(strDocument);
    CString style;
    if (!doc.ExtractTag(L"STYLE", style) || style.IsEmpty())
        return FALSE;
    CVizoTagManager tm(style);
    // 9. Only a 2007 document is read.
    CString version;
    if (tm.ExtractTag(L"VERSION", version)) {
        CVizoTagManager tmVersion(version);
        // Starts at 0 so that a version block without a NUMBER fails the comparison with 2007.
        int nNumber = 0;
        tmVersion.ReadInt(L"NUMBER", nNumber);
        if (nNumber == 2007) {
            int nType = 20;
            tmVersion.ReadInt(L"TYPE", nType);
            m_styleLoaded = TRUE;
            CString prefix;
            if (tmVersion.ExtractTag(L"ID_PREFIX", prefix)) {
                prefix.Trim();
                m_imageNamePrefix = prefix;
            }
        }
    }
    // 10.
    if (!m_styleLoaded)
        return FALSE;
    // 11.
    ReadGlobals(tm);
    ReadMenu(tm);
    ReadBars(tm);
    ReadRibbon(tm);
    return TRUE;
}

// Starts the parameters with the default image name and empty rectangles, lets the tag fill them
// in, and creates the renderer from the result. Without the tag the renderer stays as CleanStyle
// left it. Callers that scale the image use the result to skip one that was not created.
BOOL CVizoVisualManagerScenic::ReadRenderer(CVizoTagManager& tm, LPCTSTR lpszTag, CVizoControlRenderer& renderer,
                                            LPCTSTR lpszImage)
{
    CVizoControlRendererParams params(MakeResourceID(lpszImage), CRect(), CRect());
    if (!tm.ReadControlRendererParams(lpszTag, params))
        return FALSE;
    return renderer.Create(params);
}

BOOL CVizoVisualManagerScenic::ReadImages(CVizoTagManager& tm, LPCTSTR lpszTag, CVizoToolBarImages& images,
                                          LPCTSTR lpszImage)
{
    return tm.ReadToolBarImages(lpszTag, images, MakeResourceID(lpszImage));
}

void CVizoVisualManagerScenic::ReadGlobals(CVizoTagManager& style)
{
    const CString text = Section(style, L"GLOBALS");
    CVizoTagManager tm(text);
    CVizoGlobalData* pgd = VIZOIsGlobalDataBuilt() ? &VIZOGetGlobalData() : nullptr;
    // Read whether or not a theme is active, unlike the colours in the block below, because the
    // menu, button and tab texts take it as their default.
    if (pgd)
        tm.ReadColor(L"BarText", pgd->m_clrBarText);
    // The result is kept because the key tip text colours at the end of ReadRibbon depend on
    // whether the tooltip block was there.
    m_toolTipParamsRead = tm.ReadToolTipParams(L"TOOLTIP", m_toolTipParams);

    // With visual styles on the palette computed from the theme stands.
    if (m_hThemeWindow == nullptr && pgd != nullptr) {
        CVizoGlobalData& gd = *pgd;
        tm.ReadColor(L"GrayedText", gd.m_clrGrayedText);
        CVizoStyleSectionReader::ReadSystemBarColors(tm, gd, m_menuShadowColor, m_floatingBorderBrush);
        // The brush is rebuilt only when the tag supplied a colour; otherwise brush and colour
        // still match from the base palette.
        if (tm.ReadColor(L"HighlightNormal", m_highlightColor))
            RemakeBrush(m_highlightBrush, m_highlightColor);
        if (tm.ReadColor(L"HighlightDown", m_highlightPressedColor))
            RemakeBrush(m_highlightPressedBrush, m_highlightPressedColor);
        if (tm.ReadColor(L"HighlightChecked", m_highlightCheckedColor))
            RemakeBrush(m_highlightCheckedBrush, m_highlightCheckedColor);
        tm.ReadColor(L"PressedButtonBorder", m_pressedBorderColor);
        CVizoStyleSectionReader::ReadSystemHighlight(tm, gd);
        tm.ReadColor(L"MenuShadowColor", m_menuShadowColor);

        // These brushes and colours are derived from the bar colours, so they are remade after the
        // document has had its chance to change those.
        RemakeBrush(m_tabAreaBrush, gd.m_clrBarFace);
        RemakeBrush(m_barFaceBrush, gd.m_clrBarFace);
        m_inactiveTabTextColor = gd.m_clrBtnDkShadow;
        RemakeBrush(m_gripperRowsBrush, gd.m_clrBarShadow);
        RemakeBrush(m_gripperColumnsBrush, gd.m_clrBarShadow);
        m_paneBorderColor = gd.m_clrBarDkShadow;
        m_scrollButtonFaceColor = CVizoDrawManager::ScaleColorPercent(gd.m_clrBarFace, 91);
        m_scrollButtonBorderColor = gd.m_clrBarShadow;
        m_gripperColor = CVizoDrawManager::ScaleColorPercent(gd.m_clrBarShadow, 110);
    }
    if (pgd) {
        // Defaults that ReadMenu may replace through its TextNormal, TextHighlighted and
        // TextDisabled tags.
        m_menuTextColor = m_menuTextHighlightedColor = pgd->m_clrBarText;
        m_menuTextDisabledColor = pgd->m_clrGrayedText;
    }
}

void CVizoVisualManagerScenic::ReadMenu(CVizoTagManager& style)
{
    const CString text = Section(style, L"MENU");
    CVizoTagManager tm(text);
    if (tm.ReadColor(L"Light", m_menuBackColor))
        RemakeBrush(m_menuBackBrush, m_menuBackColor);
    // Set to a fixed value before the read, so that a document without the Rarely tag does not
    // inherit the colour of an earlier one.
    m_menuRunStripColor = 0xFF000000u;
    tm.ReadColor(L"Rarely", m_menuRunStripColor);
    tm.ReadColor(L"Border", m_menuBorderColor);
    tm.ReadColor(L"Separator1", m_separatorColor);
    m_menuSeparatorColor = m_separatorColor;
    // The light pen is made only when Separator2 is present. Without it the pen stays empty, as
    // CleanStyle left it.
    COLORREF clr = kNoColor;
    if (tm.ReadColor(L"Separator2", clr))
        RemakePen(m_separatorLightPen, clr);
    if (tm.ReadColor(L"ItemBorder", m_highlightBorderColor))
        RemakePen(m_highlightBorderPen, m_highlightBorderColor);
    tm.ReadInt(L"BorderSize", m_nPopupMenuBorderSize);
    ReadRenderer(tm, L"ItemBack", m_menuItemBack, L"MENU_ITEM_BACK");
    ReadImages(tm, L"ItemCheck", m_menuCheckMarker, L"MENU_ITEM_MARKER_C");
    ReadImages(tm, L"ItemRadio", m_menuRadioMarker, L"MENU_ITEM_MARKER_R");
    ReadRenderer(tm, L"Highlighted", m_menuHighlight[0], L"MENU_BTN");
    ReadRenderer(tm, L"HighlightedDisabled", m_menuHighlight[1], L"MENU_BTN_DISABLED");
    tm.ReadColor(L"TextNormal", m_menuTextColor);
    tm.ReadColor(L"TextHighlighted", m_menuTextHighlightedColor);
    tm.ReadColor(L"TextDisabled", m_menuTextDisabledColor);

    // Follows the text tags because it is given the final menu text colour.
    CVizoStyleSectionReader::ReadMenuGlyphColors(tm, m_menuTextColor);

    RemakePen(m_separatorPen, m_separatorColor);
    RemakePen(m_separatorDarkPen, m_separatorColor);
    RemakeBrush(m_menuRunStripBrush, m_menuRunStripColor);
    if (VIZOIsGlobalDataBuilt()) {
        const CVizoGlobalData& gd = VIZOGetGlobalData();
        // Starting values for edit boxes, panels and buttons, taken from the global palette.
        // ReadRibbon replaces those for which the document has a tag in EDIT, BUTTONS or PANEL.
        m_editColor = m_editHighlightedColor = m_editPressedColor = m_editBorderColor = gd.m_clrBarWindow;
        m_editDisabledColor = gd.m_clrBtnShadow;
        m_editBorderDisabledColor = gd.m_clrBtnHilite;
        m_editSelectionColor = gd.m_clrHilite;
        m_panelTextColor = m_panelTextHighlightedColor = m_buttonTextColor = m_buttonTextHighlightedColor =
            gd.m_clrBarText;
        m_buttonTextDisabledColor = gd.m_clrGrayedText;
    }
    // Waits until ItemBorder has been read, so that edit borders match the menu highlight unless
    // the ribbon's EDIT section says otherwise.
    m_editBorderHighlightedColor = m_editBorderPressedColor = m_highlightBorderColor;
}

void CVizoVisualManagerScenic::ReadBars(CVizoTagManager& style)
{
    const CString text = Section(style, L"BARS");
    CVizoTagManager tm(text);
    {
        CVizoTagManager def(Section(tm, L"DEFAULT"));
        if (def.ReadColor(L"Bkgnd", m_barBackColor)) {
            RemakeBrush(m_barBackBrush, m_barBackColor);
            RemakeBrush(m_menuConnectorBrush, m_barBackColor);
        }
        def.ReadColor(L"GradientLight", m_barGradientLight);
        // The light colour serves as the default for the dark one, so a document that gives only
        // GradientLight produces an even fill.
        m_barGradientDark = m_barGradientLight;
        def.ReadColor(L"GradientDark", m_barGradientDark);
    }
    {
        CVizoTagManager popup(Section(tm, L"POPUPBAR"));
        ReadRenderer(popup, L"BORDER", m_popupBorder, L"POPMENU_BRD");
        CVizoTagManager resize(Section(popup, L"RESIZEBAR"));
        ReadRenderer(resize, L"BACK", m_popupResizeBack, L"POPMENU_RSB");
        ReadImages(resize, L"ICON_HV", m_popupResizeIcons[0], L"POPMENU_RSB_ICON_HV");
        ReadImages(resize, L"ICON_HVT", m_popupResizeIcons[1], L"POPMENU_RSB_ICON_HVT");
        ReadImages(resize, L"ICON_V", m_popupResizeIcons[2], L"POPMENU_RSB_ICON_V");
    }
    // Set here, ahead of ReadRibbon, whose TAB section may override each of the three.
    if (VIZOIsGlobalDataBuilt())
        m_categoryTabTextColor = m_categoryTabTextHighlightedColor = m_categoryTabTextDisabledColor =
            VIZOGetGlobalData().m_clrBarText;
}

// Walks the RIBBON section, opening a tag manager for each nested section so that equal tag names,
// such as TextNormal or BACK, are looked up in the right place. Colours set earlier by ReadMenu
// and ReadBars act as defaults for the ones read here.
void CVizoVisualManagerScenic::ReadRibbon(CVizoTagManager& style)
{
    const CString text = Section(style, L"RIBBON");
    CVizoTagManager tm(text);
    {
        CVizoTagManager cat(Section(tm, L"CATEGORY"));
        ReadRenderer(cat, L"BACK", m_categoryBack, L"RB_CAT_BACK");
        CVizoTagManager tab(Section(cat, L"TAB"));
        ReadRenderer(tab, L"BUTTON", m_categoryTab, L"RB_CAT_TAB");
        tab.ReadColor(L"TextNormal", m_categoryTabTextColor);
        tab.ReadColor(L"TextHighlighted", m_categoryTabTextHighlightedColor);
        tab.ReadColor(L"TextDisabled", m_categoryTabTextDisabledColor);
        ReadRenderer(cat, L"TAB_SEPARATOR", m_categoryTabSeparator, L"RB_CAT_TAB_SEP");
        ReadRenderer(cat, L"TAB_FRAME", m_categoryTabFrame, L"RB_CAT_TAB_FRAME");
        ReadRenderer(cat, L"BUTTON_PAGE_L", m_categoryScrollButtons[0], L"RB_BTN_PAGE_L");
        ReadRenderer(cat, L"BUTTON_PAGE_R", m_categoryScrollButtons[1], L"RB_BTN_PAGE_R");
    }
    {
        CVizoTagManager panel(Section(tm, L"PANEL"));
        {
            CVizoTagManager back(Section(panel, L"BACK"));
            ReadRenderer(back, L"FULL", m_panelBack, L"RB_PNL_BACK");
            ReadRenderer(back, L"SEPARATOR", m_panelBackSeparator, L"RB_PNL_BACK_SEP");
        }
        {
            CVizoTagManager caption(Section(panel, L"CAPTION"));
            ReadRenderer(caption, L"LAUNCH_BTN", m_launchButton, L"RB_BTN_LAUNCH");
            ReadImages(caption, L"LAUNCH_ICON", m_launchIcon, L"RB_BTN_LAUNCH_ICON");
            caption.ReadColor(L"TextNormal", m_panelCaptionTextColor);
            caption.ReadColor(L"TextHighlighted", m_panelCaptionTextHighlightedColor);
        }
        ReadImages(panel, L"SEPARATOR", m_panelSeparator, L"RB_PNL_SEPARATOR");
        ReadRenderer(panel, L"QAT", m_quickAccessBack, L"RB_PNL_QAT");
        {
            CVizoTagManager buttons(Section(panel, L"BUTTONS"));
            const LPCTSTR groupKeys[] = {L"BUTTON_GROUP_S", L"BUTTON_GROUP_F", L"BUTTON_GROUP_M", L"BUTTON_GROUP_L"};
            const LPCTSTR groupImages[] = {L"RB_BTN_GRP_S", L"RB_BTN_GRP_F", L"RB_BTN_GRP_M", L"RB_BTN_GRP_L"};
            // The document's order: F, M, L, then S.
            for (int i : {1, 2, 3, 0})
                ReadRenderer(buttons, groupKeys[i], m_groupButtons[i], groupImages[i]);
            const LPCTSTR parts[] = {L"F_C", L"F_M", L"M_C", L"M_M", L"L_C", L"L_M"};
            // Even slots hold the _C parts and odd ones the _M parts. For i = 3, "M_M" gives
            // BUTTON_GROUPMENU_M_M with the image RB_BTN_GRPMENU_M_M.
            for (int i = 0; i < 6; ++i)
                ReadRenderer(buttons, CString(L"BUTTON_GROUPMENU_") + parts[i], m_groupMenuButtons[i],
                             CString(L"RB_BTN_GRPMENU_") + parts[i]);
            ReadRenderer(buttons, L"BUTTON_NORMAL_S", m_normalButtons[0], L"RB_BTN_NORMAL_S");
            ReadRenderer(buttons, L"BUTTON_NORMAL_B", m_normalButtons[1], L"RB_BTN_NORMAL_B");
            ReadRenderer(buttons, L"BUTTON_DEFAULT", m_defaultButton, L"RB_BTN_DEF");
            ReadRenderer(buttons, L"BUTTON_DEFAULT_ICON", m_defaultIcon, L"RB_BTN_DEF_ICON");
            ReadImages(buttons, L"BUTTON_DEFAULT_IMAGE", m_defaultImage, L"RB_BTN_DEF_IMAGE");
            ReadRenderer(buttons, L"BUTTON_DEFAULT_QAT", m_defaultQatButton, L"RB_BTN_DEF_QAT");
            ReadRenderer(buttons, L"BUTTON_MENU_H_C", m_menuButtonsH[0], L"RB_BTN_MENU_H_C");
            ReadRenderer(buttons, L"BUTTON_MENU_H_M", m_menuButtonsH[1], L"RB_BTN_MENU_H_M");
            ReadRenderer(buttons, L"BUTTON_MENU_V_C", m_menuButtonsV[0], L"RB_BTN_MENU_V_C");
            ReadRenderer(buttons, L"BUTTON_MENU_V_M", m_menuButtonsV[1], L"RB_BTN_MENU_V_M");
            const double dblScale = VIZOIsGlobalDataBuilt() ? VIZOGetGlobalData().GetDPIScale() : 1.0;
            // Enlarged only if it was created and the scale is above 1: a scale of 1.5 enlarges
            // the image by that factor, while 1.0, also assumed before the global data exists,
            // leaves it alone.
            if (ReadRenderer(buttons, L"BUTTON_CHECK", m_checkBoxRenderer, L"RB_BTN_CHECK") && dblScale > 1.0)
                m_checkBoxRenderer.Scale(dblScale);
            if (ReadRenderer(buttons, L"BUTTON_RADIO", m_radioButtonRenderer, L"RB_BTN_RADIO") && dblScale > 1.0)
                m_radioButtonRenderer.Scale(dblScale);
            ReadRenderer(buttons, L"BUTTON_PNL_T", m_paletteButtons[0], L"RB_BTN_PALETTE_T");
            ReadRenderer(buttons, L"BUTTON_PNL_M", m_paletteButtons[1], L"RB_BTN_PALETTE_M");
            ReadRenderer(buttons, L"BUTTON_PNL_B", m_paletteButtons[2], L"RB_BTN_PALETTE_B");
            buttons.ReadColor(L"TextNormal", m_buttonTextColor);
            buttons.ReadColor(L"TextHighlighted", m_buttonTextHighlightedColor);
            buttons.ReadColor(L"TextDisabled", m_buttonTextDisabledColor);
        }
        {
            CVizoTagManager edit(Section(panel, L"EDIT"));
            edit.ReadColor(L"Normal", m_editColor);
            edit.ReadColor(L"Highlighted", m_editHighlightedColor);
            edit.ReadColor(L"Disabled", m_editDisabledColor);
            edit.ReadColor(L"Pressed", m_editPressedColor);
            edit.ReadColor(L"BorderNormal", m_editBorderColor);
            edit.ReadColor(L"BorderHighlighted", m_editBorderHighlightedColor);
            edit.ReadColor(L"BorderDisabled", m_editBorderDisabledColor);
            edit.ReadColor(L"BorderPressed", m_editBorderPressedColor);
            edit.ReadColor(L"Selection", m_editSelectionColor);
            CVizoTagManager button(Section(edit, L"BUTTON"));
            ReadRenderer(button, L"IMAGE", m_comboButton, L"COMBOBOX_BTN");
        }
        panel.ReadColor(L"TextNormal", m_panelTextColor);
        panel.ReadColor(L"TextHighlighted", m_panelTextHighlightedColor);
    }
    {
        CVizoTagManager context(Section(tm, L"CONTEXT"));
        // Must come after the CATEGORY section above, because the tab text colours read there are
        // passed on as defaults for the context tabs.
        ReadContextSets(Section(context, L"CATEGORY"));
        ReadRenderer(context, L"SEPARATOR", m_contextSeparator, L"RB_CTX_SEPARATOR");
    }
    ReadRenderer(tm, L"MAIN_BUTTON", m_mainButton, L"RB_BTN_MAIN");
    {
        CVizoTagManager main(Section(tm, L"MAIN"));
        ReadRenderer(main, L"BACK", m_mainPanelBack, L"RB_PNL_MAIN");
        ReadRenderer(main, L"BUTTON", m_mainPanelButton, L"RB_BTN_PNL_MAIN");
    }
    {
        CVizoTagManager caption(Section(tm, L"CAPTION"));
        ReadRenderer(caption, L"QA", m_captionQuickAccess, L"RB_CAPTION_QA");
    }
    {
        CVizoTagManager status(Section(tm, L"STATUS"));
        ReadRenderer(status, L"PANE_BUTTON", m_statusPaneButton, L"RB_BTN_STATUS_PANE");
        CVizoTagManager slider(Section(status, L"SLIDER"));
        const double dblScale = VIZOIsGlobalDataBuilt() ? VIZOGetGlobalData().GetDPIScale() : 1.0;
        // Slot 0 is plus and slot 1 is minus, each scaled under the same condition as the check
        // box.
        if (ReadRenderer(slider, L"PLUS", m_sliderButtons[0], L"RB_SLIDER_BTN_PLUS") && dblScale > 1.0)
            m_sliderButtons[0].Scale(dblScale);
        if (ReadRenderer(slider, L"MINUS", m_sliderButtons[1], L"RB_SLIDER_BTN_MINUS") && dblScale > 1.0)
            m_sliderButtons[1].Scale(dblScale);
    }
    {
        CVizoTagManager borders(Section(tm, L"BORDERS"));
        ReadRenderer(borders, L"QAT", m_qatBorder, L"RB_BRD_QAT");
        ReadRenderer(borders, L"FLOATY", m_floatyBorder, L"RB_BRD_FLOATY");
        ReadRenderer(borders, L"PANEL", m_panelBorder, L"RB_BRD_PANEL");
    }
    {
        CVizoTagManager keyTip(Section(tm, L"KEYTIP"));
        ReadRenderer(keyTip, L"BACK", m_keyTipBack, L"RB_KEYTIP_BACK");
        CVizoStyleSectionReader::ReadKeyTipTextColors(keyTip, m_toolTipParamsRead, m_toolTipParams, m_keyTipTextColor,
                                                       m_keyTipTextDisabledColor);
    }
}

// Parses the context category once and applies it to every context colour. The sets share their
// layout parameters and text colours and differ only in their images.
void CVizoVisualManagerScenic::ReadContextSets(const CString& strCategory)
{
    using Reader = CVizoStyleSectionReader;
    const Reader::ContextCategory c =
        Reader::ReadContextCategory(strCategory, m_categoryTabTextColor, m_categoryTabTextHighlightedColor, kNoColor);
    for (int i = 0; i < kContextColors; ++i) {
        // The document's prefix goes before the colour's base name, and each part then adds its
        // own ending, such as CAT_TAB.
        const CString base = MakeResourceID(Reader::ContextImageBase(i));
        ContextSet& set = m_contextSets[i];
        Reader::CreateFromParams(set.defaultButton, c.button, base + L"BTN_DEF");
        Reader::CreateFromParams(set.captionBack, c.caption, base + L"CAT_CAPTION");
        Reader::CreateFromParams(set.categoryTab, c.tab, base + L"CAT_TAB");
        Reader::CreateFromParams(set.categoryBack, c.back, base + L"CAT_BACK");
        Reader::CreateFromParams(set.separator, c.separator, base + L"CAT_SEPARATOR");
        Reader::CreateFromParams(set.panel, c.panel, base + L"CAT_PANEL");
        set.captionTextColor = c.clrCaptionText;
        set.tabTextColor = c.clrText;
        set.tabTextHighlightedColor = c.clrTextHighlighted;
    }
}

// Replaces the pen with a solid one of width 1. The old object has to go first, since an MFC pen
// that still holds a handle cannot take a new one without losing track of it. An empty pen is
// accepted as well.
void CVizoVisualManagerScenic::RemakePen(CPen& pen, COLORREF clr)
{
    pen.DeleteObject();
    pen.CreatePen(PS_SOLID, 1, clr);
}

// The same replacement for a solid brush. The colour is fixed at creation, so callers repeat this
// after each change.
void CVizoVisualManagerScenic::RemakeBrush(CBrush& brush, COLORREF clr)
{
    brush.DeleteObject();
    brush.CreateSolidBrush(clr);
}

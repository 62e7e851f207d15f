// The Office 2007 style document: its sections read in a fixed order, with
// the defaults later sections and the drawing rely on written between them,
// each before the section that may override it.
#include "VizoVisualManager2007.h"

#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoMenuImages.h"
#include "VizoStyleSectionReader.h"
#include "VizoTagManager.h"

#include "WinApp.h"

namespace {

// Gives the text of a named section. The results go straight into a nested tag manager or into a
// section parser, and those parsers test for an empty string themselves.
constexpr auto Section = CVizoStyleSectionReader::Section;

// The global data the document writes; the reader needs it built.
CVizoGlobalData* GlobalData()
{
    // Null stands for global data that is not built yet. Asking through this function lets a
    // parser stop early instead of touching the data too soon.
    return VIZOIsGlobalDataBuilt() ? &VIZOGetGlobalData() : nullptr;
}

// The factor for images that must grow with the display. It is 1.0 when the global data is missing
// or scaling is turned off, and callers scale only above 1.0, so images are never shrunk here.
double DpiFactor()
{
    const CVizoGlobalData* pgd = GlobalData();
    return pgd != nullptr && pgd->m_bIsDPIScalingEnabled ? pgd->GetDPIScale() : 1.0;
}

} // namespace

// Reads the parameters of one image and creates the renderer from them. The resource name built
// from lpszImage is put in before the read. TRUE means the tag was there and a valid image came
// out of it; callers rely on this to scale the image or to choose a substitute.
BOOL CVizoVisualManager2007::ReadRenderer(CVizoTagManager& tm, LPCTSTR lpszTag, CVizoControlRenderer& renderer,
                                          LPCTSTR lpszImage)
{
    CVizoControlRendererParams params(MakeResourceID(lpszImage), CRect(), CRect());
    // With the tag missing, the renderer is left just as it was.
    if (!tm.ReadControlRendererParams(lpszTag, params))
        return FALSE;
    return renderer.Create(params) && renderer.IsValid();
}

// The counterpart of ReadRenderer for image strips, with the resource name built in the same way.
BOOL CVizoVisualManager2007::ReadImages(CVizoTagManager& tm, LPCTSTR lpszTag, CVizoToolBarImages& images,
                                        LPCTSTR lpszImage)
{
    return tm.ReadToolBarImages(lpszTag, images, MakeResourceID(lpszImage));
}

// Reads the whole document. It fails only when the global data is missing or the VERSION section
// is refused; a document without VERSION is accepted, and other sections may be absent. The
// results of the section parsers are ignored on purpose, since the defaults set here stand in for
// whatever a section leaves out.
BOOL CVizoVisualManager2007::ParseStyleXML(CVizoTagManager& tm)
{
    CVizoGlobalData* pgd = GlobalData();
    // This test comes before anything is read, so a call that is too early changes no member.
    if (pgd == nullptr)
        return FALSE;
    CVizoGlobalData& gd = *pgd;
    CString text;
    // 1.
    if (tm.ExtractTag(L"VERSION", text) && !ParseStyleXMLVersion(text))
        return FALSE;
    // 2.
    if (tm.ExtractTag(L"GLOBALS", text))
        ParseStyleXMLGlobals(text);
    // The order of the next three sections matters. GLOBALS sets the bar text colour that BARS
    // uses as its default, and MENU sets the highlight border that edits and combo boxes take over
    // further down.
    if (tm.ExtractTag(L"MAINWND", text))
        ParseStyleXMLMainWnd(text);
    if (tm.ExtractTag(L"MENU", text))
        ParseStyleXMLMenu(text);
    // BARS sets the menu background colour, so the default for the menu strip below cannot be
    // filled in before this point.
    if (tm.ExtractTag(L"BARS", text))
        ParseStyleXMLBars(text);
    // 3.
    if (m_menuRunStripColor == kUnset)
        m_menuRunStripColor = m_menuBackColor;
    // The brush is rebuilt whether the colour was read or filled in, so brush and colour cannot
    // drift apart.
    RemakeBrush(m_menuRunStripBrush, m_menuRunStripColor);
    // 4.
    m_clrEditBorder = gd.m_clrBarWindow;
    m_clrEditBorderDisabled = gd.m_clrBtnShadow;
    // The highlight border is the ItemBorder colour of the MENU section if the document gave one.
    m_clrEditBorderHighlighted = m_highlightBorderColor;
    m_clrEditSelection = gd.m_clrHilite;
    // Runs after the defaults, so a key in the document replaces a default and a missing key keeps
    // it. The same pattern holds for the sections below, apart from the tab text colours.
    ParseStyleXMLEdit(Section(tm, L"EDIT"));
    // 5.
    m_clrComboBorder = m_clrComboBtnBorder = gd.m_clrBarWindow;
    m_clrComboBorderDisabled = gd.m_clrBtnShadow;
    // Four borders share the highlight colour: the box and its button, each highlighted and
    // pressed.
    m_clrComboBorderHighlighted = m_clrComboBorderPressed = m_clrComboBtnBorderHighlighted =
        m_clrComboBtnBorderPressed = m_highlightBorderColor;
    m_clrComboSelection = gd.m_clrHilite;
    // The button runs the toolbar gradient the other way round: its start is the toolbar's finish.
    // These two colours come from the TOOLBAR part of BARS.
    m_clrComboBtnStart = m_clrFaceFinish;
    m_clrComboBtnFinish = m_clrFaceStart;
    // Equal start and finish give a disabled button a solid fill.
    m_clrComboBtnStartDisabled = m_clrComboBtnFinishDisabled = gd.m_clrBtnFace;
    m_clrComboBtnStartHighlighted = m_clrHotStart;
    m_clrComboBtnFinishHighlighted = m_clrHotFinish;
    // The pressed pair was settled in GLOBALS, where it falls back to the hot pair. Without own
    // keys, a pressed combo button therefore looks like a highlighted one.
    m_clrComboBtnStartPressed = m_clrPressedStart;
    m_clrComboBtnFinishPressed = m_clrPressedFinish;
    ParseStyleXMLCombo(Section(tm, L"COMBO"));
    // 6.
    m_clrTaskPaneStart = m_clrTaskPaneFinish = m_clrToolbarDark;
    // Both ends hold one colour at this point, so a task pane without a TASK section is filled
    // evenly.
    ParseStyleXMLTaskPane(Section(tm, L"TASK"));
    ParseStyleXMLTabs(Section(tm, L"TABS"));
    // 7.
    if (m_clrTab3DTextInactive == kNone)
        m_clrTab3DTextInactive = m_clrMenuBarBtnText;
    // The tab text colours are completed after TABS was read, by testing for kNone, so a colour
    // from the document is kept.
    if (m_clrTab3DTextActive == kNone)
        m_clrTab3DTextActive = m_clrMenuBarBtnTextHighlighted;
    // The inactive colour has to be settled first because it is copied here. A document that gives
    // only TextInactive for 3D tabs thus gets the same text under the mouse.
    if (m_clrTab3DTextHighlighted == kNone)
        m_clrTab3DTextHighlighted = m_clrTab3DTextInactive;
    if (m_clrTabFlatTextInactive == kNone)
        m_clrTabFlatTextInactive = m_clrMenuBarBtnTextHighlighted;
    if (m_clrTabFlatTextActive == kNone)
        m_clrTabFlatTextActive = m_clrMenuBarBtnTextHighlighted;
    // Flat tabs follow the active colour under the mouse, where 3D tabs follow the inactive one.
    // The active colour must already be filled in.
    if (m_clrTabFlatTextHighlighted == kNone)
        m_clrTabFlatTextHighlighted = m_clrTabFlatTextActive;
    // The header colours have to be read before the grid defaults below, which copy them.
    ParseStyleXMLHeader(Section(tm, L"HEADER"));
    // 8.
    m_clrRibbonBarBtnText = m_clrToolBarBtnText;
    // The ribbon takes over what toolbars, edits and combo boxes ended up with, including values
    // from the document. These lines therefore have to stay after BARS, EDIT and COMBO.
    m_clrRibbonBarBtnTextHighlighted = m_clrToolBarBtnTextHighlighted;
    m_clrRibbonBarBtnTextDisabled = m_clrToolBarBtnTextDisabled;
    m_clrRibbonEdit = gd.m_clrBarLight;
    m_clrRibbonEditHighlighted = m_clrRibbonEditPressed = gd.m_clrBarWindow;
    m_clrRibbonEditDisabled = gd.m_clrBtnFace;
    // The borders and the selection follow the EDIT section, while the fills above come from the
    // global colours.
    m_clrRibbonEditBorder = m_clrEditBorder;
    m_clrRibbonEditBorderDisabled = m_clrEditBorderDisabled;
    m_clrRibbonEditBorderHighlighted = m_clrRibbonEditBorderPressed = m_clrEditBorderHighlighted;
    m_clrRibbonEditSelection = m_clrEditSelection;
    // Four groups of three, each start, finish and border: normal, highlighted, pressed, disabled.
    // ParseStyleXMLRibbon reads its twelve keys in the same order, and the grid's fallback colours
    // pick entries 3, 4 and 5. A change of order has to be made in all three places. The disabled
    // border has no default and stays kNone.
    const COLORREF combo[12] = {m_clrComboBtnStart,           m_clrComboBtnFinish,
                                m_clrComboBtnBorder,          m_clrComboBtnStartHighlighted,
                                m_clrComboBtnFinishHighlighted, m_clrComboBtnBorderHighlighted,
                                m_clrComboBtnStartPressed,    m_clrComboBtnFinishPressed,
                                m_clrComboBtnBorderPressed,   m_clrComboBtnStartDisabled,
                                m_clrComboBtnFinishDisabled,  kNone};
    std::copy(std::begin(combo), std::end(combo), m_clrRibbonComboBtn);
    // Category tabs start from the menu bar's text colours, edits and panel captions from the
    // toolbar's.
    m_clrRibbonCategoryText = m_clrMenuBarBtnText;
    m_clrRibbonCategoryTextHighlighted = m_clrMenuBarBtnTextHighlighted;
    m_clrRibbonCategoryTextDisabled = m_clrMenuBarBtnTextDisabled;
    m_clrRibbonEditText = m_clrRibbonPanelCaptionText = m_clrToolBarBtnText;
    m_clrRibbonEditTextHighlighted = m_clrRibbonPanelCaptionTextHighlighted = m_clrToolBarBtnTextHighlighted;
    // Must run before the grid and the calculator, which use the combo button and edit text
    // colours it may change.
    ParseStyleXMLRibbon(Section(tm, L"RIBBON"));
    // 9.
    if (m_clrRibbonMainPanelBkgnd == kUnset)
        m_clrRibbonMainPanelBkgnd = m_menuBackColor;
    // The MAIN part of the ribbon may have set this colour. The brush is made only now, when
    // either that value or the menu background is in place.
    RemakeBrush(m_brRibbonMainPanelBkgnd, m_clrRibbonMainPanelBkgnd);
    ParseStyleXMLPlanner(Section(tm, L"PLANNER"));
    // 10.
    m_clrGridLeftOffset = gd.m_clrBarFace;
    // The grid defaults are set here although ParseStyleXMLGrid works some of them out again,
    // because that method returns at once when there is no GRID section.
    m_clrGridGroupLine = gd.m_clrBarShadow;
    // The grid header starts as a copy of the header control's normal and pressed colours.
    m_clrGridHeaderNormalStart = m_clrHeaderNormalStart;
    m_clrGridHeaderNormalFinish = m_clrHeaderNormalFinish;
    m_clrGridHeaderNormalBorder = m_clrHeaderNormalBorder;
    m_clrGridHeaderPressedStart = m_clrHeaderPressedStart;
    m_clrGridHeaderPressedFinish = m_clrHeaderPressedFinish;
    m_clrGridHeaderPressedBorder = m_clrHeaderPressedBorder;
    // In each of the three arrays, entries 0 and 1 belong to the normal state and 2 and 3 to the
    // pressed state. The normal background lies half way between the header's start and its
    // border: channels of 200 and 100 would give 150.
    m_clrGridHeaderAllAreaBack[0] = m_clrGridHeaderAllAreaBack[1] =
        CVizoDrawManager::InterpolateColor(m_clrHeaderNormalStart, m_clrHeaderNormalBorder, 0.5);
    m_clrGridHeaderAllAreaBack[2] = m_clrGridHeaderAllAreaBack[3] = m_clrHeaderPressedBorder;
    // Even entries take the gradient's start and odd ones its finish, so both states get the same
    // border. The sign colours follow the same pattern.
    m_clrGridHeaderAllAreaBorder[0] = m_clrGridHeaderAllAreaBorder[2] = m_clrGridHeaderNormalStart;
    m_clrGridHeaderAllAreaBorder[1] = m_clrGridHeaderAllAreaBorder[3] = m_clrGridHeaderNormalFinish;
    m_clrGridHeaderAllAreaSign[0] = m_clrGridHeaderAllAreaSign[2] = m_clrGridHeaderNormalStart;
    m_clrGridHeaderAllAreaSign[1] = m_clrGridHeaderAllAreaSign[3] = m_clrGridHeaderNormalFinish;
    // Needs the ribbon's combo button colours, so GRID has to be read after RIBBON.
    ParseStyleXMLGrid(Section(tm, L"GRID"));
    // 11.
    m_clrOutlookCaptionTextNormal = m_clrOutlookPageTextNormal = m_clrOutlookPageTextHighlighted =
        m_clrCaptionBarText;
    // A pressed page button reads like a normal one unless the document says otherwise.
    m_clrOutlookPageTextPressed = m_clrOutlookPageTextNormal;
    // The caption colour set here is also the text colour that OnFillPopupWindowCaption returns,
    // so OUTLOOK affects popup windows too.
    ParseStyleXMLOutlook(Section(tm, L"OUTLOOK"));
    // 12.
    m_clrPopupGradientLight = m_clrToolbarDark;
    // The crossed names are right: ParseStyleXMLBars stores the GradientLight key in
    // m_clrToolbarDark and GradientDark in m_clrToolbarLight. The light end of the popup thus gets
    // the light colour.
    m_clrPopupGradientDark = m_clrToolbarLight;
    ParseStyleXMLPopup(Section(tm, L"POPUP"));
    ParseStyleXMLSlider(Section(tm, L"SLIDER"));
    // 13.
    std::fill(std::begin(m_clrCalculatorBtnText), std::end(m_clrCalculatorBtnText), m_clrRibbonEditText);
    // These colours are set before the calculator is read, but no key in that section changes
    // them.
    m_scrollButtonFaceColor = gd.m_clrInactiveCaption;
    m_scrollButtonBorderColor = m_clrGridLine;
    ParseStyleXMLCalculator(Section(tm, L"CALCULATOR"));
    // Reaching this line counts as success even if single sections were missing or lacked images.
    return TRUE;
}

// Passes the look number of this class; the shared check takes the number as a parameter.
BOOL CVizoVisualManager2007::ParseStyleXMLVersion(const CString& strItem)
{
    return ReadStyleVersion(strItem, 2007);
}

// Accepts the section only when its NUMBER equals the look number, and then stores the type and
// the image prefix. On a mismatch it returns before storing either, so a refused document leaves
// both untouched.
BOOL CVizoVisualManager2007::ReadStyleVersion(const CString& strItem, int nLookNumber)
{
    if (strItem.IsEmpty())
        return FALSE;
    CVizoTagManager tm(strItem);
    // A missing NUMBER stays 0 and is refused for a look number such as 2007.
    int nNumber = 0;
    tm.ReadInt(L"NUMBER", nNumber);
    if (nNumber != nLookNumber)
        return FALSE;
    // Starts from the current type. When TYPE is present, 2 becomes 20, while 10, 25 or a negative
    // number are stored as they are.
    int nType = m_nType;
    if (tm.ReadInt(L"TYPE", nType))
        // Small numbers count in tens; no negative or huge value may overflow.
        m_nType = nType >= 0 && nType < 10 ? nType * 10 : nType;
    CString prefix;
    // The prefix is replaced only if the tag exists, and blanks around it are cut off because it
    // becomes part of resource names.
    if (tm.ExtractTag(L"ID_PREFIX", prefix)) {
        prefix.Trim();
        ImageIdPrefix = prefix;
    }
    return TRUE;
}

// Reads the colours that the later sections build on. Many of them are written to the global data
// rather than to this manager. The highlight colours cascade: hot gives the default for pressed,
// and pressed gives the default for checked.
BOOL CVizoVisualManager2007::ParseStyleXMLGlobals(const CString& strItem)
{
    CVizoGlobalData* pgd = GlobalData();
    if (strItem.IsEmpty() || pgd == nullptr)
        return FALSE;
    CVizoGlobalData& gd = *pgd;
    CVizoTagManager tm(strItem);
    tm.ReadColor(L"BarText", gd.m_clrBarText);
    // Also gets the menu shadow base and the floating border brush to fill. The shadow base is set
    // again further down.
    CVizoStyleSectionReader::ReadSystemBarColors(tm, gd, m_clrMenuShadowBase, m_floatingBorderBrush);
    tm.ReadColor(L"HighlightGradientDark", m_clrHotStart);
    tm.ReadColor(L"HighlightGradientLight", m_clrHotFinish);
    // Copied after the hot keys were read, so a document that gives only the hot gradient gets it
    // for pressed buttons as well.
    m_clrPressedFinish = m_clrHotFinish;
    m_clrPressedStart = m_clrHotStart;
    tm.ReadColor(L"HighlightDnGradientDark", m_clrPressedStart);
    tm.ReadColor(L"HighlightDnGradientLight", m_clrPressedFinish);
    // Checked is the pressed gradient turned round. With a pressed start P and finish Q, the
    // checked start becomes Q and the finish P. The keys below match this: the dark one goes to
    // the finish and the light one to the start.
    m_clrCheckedFinish = m_clrPressedStart;
    m_clrCheckedStart = m_clrPressedFinish;
    tm.ReadColor(L"HighlightCheckedGradientDark", m_clrCheckedFinish);
    tm.ReadColor(L"HighlightCheckedGradientLight", m_clrCheckedStart);
    tm.ReadColor(L"PressedButtonBorder", m_pressedBorderColor);
    CVizoStyleSectionReader::ReadSystemHighlight(tm, gd);
    // Sets the base from the bar face, replacing any value from the bar colours above, and then
    // lets the document's own key decide.
    m_clrMenuShadowBase = gd.m_clrBarFace;
    tm.ReadColor(L"MenuShadowColor", m_clrMenuShadowBase);
    // The dialog background and the button area follow the same steps: take a global bar colour,
    // let the key override it, then build the brush. A brush made before the read would keep the
    // default colour.
    m_clrDlgBackground = gd.m_clrBarLight;
    tm.ReadColor(L"DlgBackColor", m_clrDlgBackground);
    RemakeBrush(m_brDlgBackground, m_clrDlgBackground);
    m_clrDlgButtonsArea = gd.m_clrBarShadow;
    tm.ReadColor(L"DlgButtonsAreaColor", m_clrDlgButtonsArea);
    RemakeBrush(m_brDlgButtonsArea, m_clrDlgButtonsArea);
    // The result is kept because the KEYTIP part of the ribbon later needs to know whether tooltip
    // parameters were given.
    m_bToolTipParams = tm.ReadToolTipParams(L"TOOLTIP", m_ToolTipParams);
    RemakeBrush(m_brListCtrlBack, gd.m_clrBarLight);
    return TRUE;
}

// Reads the window caption and the frame images. The font, button sizes and button images change
// only when CAPTION is present, while the borders at the end are read in either case.
BOOL CVizoVisualManager2007::ParseStyleXMLMainWnd(const CString& strItem)
{
    if (strItem.IsEmpty())
        return FALSE;
    CVizoTagManager tm(strItem);
    CString text;
    if (tm.ExtractTag(L"CAPTION", text)) {
        CVizoTagManager caption(text);
        // The old font must be released before a new one can be created in the same object. If the
        // system metrics cannot be had, the font stays empty.
        m_fontCaption.DeleteObject();
        if (VIZOIsGlobalDataBuilt()) {
            NONCLIENTMETRICSW ncm{};
            // The structure's size has to be filled in before the call, since the system uses it
            // to tell which layout is meant.
            ncm.cbSize = sizeof(ncm);
            if (VIZOGetGlobalData().GetNonClientMetrics(ncm))
                m_fontCaption.CreateFontIndirect(&ncm.lfCaptionFont);
        }
        caption.ReadColor(L"ActiveStart", m_clrAppCaptionActiveStart);
        caption.ReadColor(L"ActiveFinish", m_clrAppCaptionActiveFinish);
        caption.ReadColor(L"InactiveStart", m_clrAppCaptionInactiveStart);
        caption.ReadColor(L"InactiveFinish", m_clrAppCaptionInactiveFinish);
        caption.ReadColor(L"ActiveText", m_clrAppCaptionActiveText);
        caption.ReadColor(L"InactiveText", m_clrAppCaptionInactiveText);
        caption.ReadColor(L"ActiveTitleText", m_clrAppCaptionActiveTitleText);
        caption.ReadColor(L"InactiveTitleText", m_clrAppCaptionInactiveTitleText);
        caption.ReadBool(L"TextCenter", m_bNcTextCenter);
        ReadRenderer(caption, L"BORDER", m_ctrlMainBorderCaption, L"MAINBRD_CAPTION");
        // A style without a separate image for the application caption gets a copy of the general
        // one. The general border must therefore be read first.
        if (!ReadRenderer(caption, L"APP_BORDER", m_ctrlMainBorderAppCaption, L"MAINBRD_APPCAPTION"))
            m_ctrlMainBorderCaption.CopyTo(m_ctrlMainBorderAppCaption);
        // Index 0 is the normal caption and 1 the small one, here and in the arrays below. The
        // system sizes apply until ConstSize replaces them.
        m_szNcBtnSize[0] = CSize(::GetSystemMetrics(SM_CXSIZE), ::GetSystemMetrics(SM_CYSIZE));
        m_szNcBtnSize[1] = CSize(::GetSystemMetrics(SM_CXSMSIZE), ::GetSystemMetrics(SM_CYSMSIZE));
        CVizoTagManager buttons(Section(caption, L"BUTTONS"));
        const LPCTSTR elements[2] = {L"NORMAL", L"SMALL"};
        for (int i = 0; i < 2; ++i) {
            CString element;
            if (!buttons.ExtractTag(elements[i], element))
                continue;
            CVizoTagManager tmButton(element);
            tmButton.ReadSize(L"ConstSize", m_szNcBtnSize[i]);
            CSize icon(0, 0);
            // The icon strips are loaded again only when an icon size is given, because the size
            // is needed to cut a strip into its images.
            if (tmButton.ReadSize(L"IconSize", icon)) {
                const CString suffix = i == 0 ? L"" : L"_S";
                CVizoToolBarImages* strips[] = {&m_SysBtnClose[i], &m_SysBtnRestore[i], &m_SysBtnMaximize[i],
                                                &m_SysBtnMinimize[i], &m_SysBtnHelp[i]};
                const LPCTSTR names[] = {L"SYS_BTN_CLOSE", L"SYS_BTN_RESTORE", L"SYS_BTN_MAXIMIZE",
                                         L"SYS_BTN_MINIMIZE", L"SYS_BTN_HELP"};
                // The arrays of strips and names run in parallel. For the small caption the suffix
                // is added, so i 1 and k 0 load SYS_BTN_CLOSE_S.
                for (int k = 0; k < 5; ++k) {
                    // The order is fixed: empty the strip, set the size of one image, then load.
                    strips[k]->Clear();
                    strips[k]->SetImageSize(icon);
                    strips[k]->LoadStr(MakeResourceID(CString(names[k]) + suffix));
                }
            }
            // The element itself describes both backgrounds.
            CVizoControlRendererParams params(MakeResourceID(L"SYS_BTN_BACK"), CRect(), CRect());
            // The reader looks for a named tag, but here the parameters are the content of the
            // element itself. Wrapping the text in a B tag gives it a name to look for.
            CVizoTagManager wrapper(CString(L"<B>") + element + L"</B>");
            if (wrapper.ReadControlRendererParams(L"B", params)) {
                m_SysBtnBack[i].Create(params);
                // The close button's background shares the whole description with the others and
                // differs only in its image, so the parameters are used a second time.
                params.m_strBmpResID = MakeResourceID(L"SYS_BTN_CLOSE_BACK");
                m_SysBtnBackC[i].Create(params);
            }
        }
    }
    // This BORDER is the frame around the whole window. The tag of the same name inside CAPTION
    // belongs to the caption only.
    ReadRenderer(tm, L"BORDER", m_ctrlMainBorder, L"MAINBRD");
    ReadRenderer(tm, L"BORDER_MDICHILD", m_ctrlMDIChildBorder, L"MDICHILDBRD");
    ReadRenderer(tm, L"BORDER_DIALOG", m_ctrlDialogBorder, L"DIALOGBRD");
    // The brush is replaced only when the colour was read; without the key, the old brush and
    // colour stay together.
    if (tm.ReadColor(L"MainClientArea", m_clrMainClientArea))
        RemakeBrush(m_brMainClientArea, m_clrMainClientArea);
    return TRUE;
}

// Reads the menu's colours, pens and images. Pens and brushes are rebuilt only when their key is
// present, so each stays in step with the colour it was made from.
BOOL CVizoVisualManager2007::ParseStyleXMLMenu(const CString& strItem)
{
    if (strItem.IsEmpty())
        return FALSE;
    CVizoTagManager tm(strItem);
    if (tm.ReadColor(L"Light", m_barBackColor))
        RemakeBrush(m_barBackBrush, m_barBackColor);
    // Marks the strip colour as not given. The menu background it should fall back to is read
    // later, in BARS, so ParseStyleXML fills it in after that.
    m_menuRunStripColor = kUnset;
    tm.ReadColor(L"Rarely", m_menuRunStripColor);
    tm.ReadColor(L"Border", m_menuBorderColor);
    if (tm.ReadColor(L"Separator1", m_clrMenuSeparator1))
        RemakePen(m_separatorPen, m_clrMenuSeparator1);
    if (tm.ReadColor(L"Separator2", m_clrMenuSeparator2))
        RemakePen(m_penSeparator2, m_clrMenuSeparator2);
    // No member keeps this colour, only the brush made from it.
    COLORREF clr = kNone;
    if (tm.ReadColor(L"GroupBackground", clr))
        RemakeBrush(m_brMenuGroupBackground, clr);
    tm.ReadColor(L"GroupText", m_clrMenuGroupText);
    // This border reaches beyond menus: ParseStyleXML makes it the default highlighted border of
    // edits and combo boxes.
    if (tm.ReadColor(L"ItemBorder", m_highlightBorderColor))
        RemakePen(m_highlightBorderPen, m_highlightBorderColor);
    tm.ReadInt(L"BorderSize", m_nPopupMenuBorderSize);
    ReadRenderer(tm, L"ItemBack", m_ctrlMenuItemBack, L"MENU_ITEM_BACK");
    ReadImages(tm, L"ItemCheck", m_MenuItemMarkerC, L"MENU_ITEM_MARKER_C");
    ReadImages(tm, L"ItemRadio", m_MenuItemMarkerR, L"MENU_ITEM_MARKER_R");
    ReadImages(tm, L"ItemPin", m_MenuItemMarkerPin, L"MENU_ITEM_PIN");
    ReadRenderer(tm, L"ItemShowAll", m_ctrlMenuItemShowAll, L"MENU_ITEM_SHOWALL");
    // Index 0 is the highlighted item and 1 its disabled form. For the scroll buttons below, 0 is
    // the top one and 1 the bottom one.
    ReadRenderer(tm, L"Highlighted", m_ctrlMenuHighlighted[0], L"MENU_BTN");
    ReadRenderer(tm, L"HighlightedDisabled", m_ctrlMenuHighlighted[1], L"MENU_BTN_DISABLED");
    // OnDrawMenuItemSplitLine needs this image; when it is not valid, that method falls back to
    // the base manager.
    ReadRenderer(tm, L"ButtonBorder", m_ctrlMenuButtonBorder, L"MENU_BTN_V_SEPARATOR");
    ReadRenderer(tm, L"ScrollBtn_T", m_ctrlMenuScrollBtn[0], L"MENU_BTN_SCROLL_T");
    ReadRenderer(tm, L"ScrollBtn_B", m_ctrlMenuScrollBtn[1], L"MENU_BTN_SCROLL_B");
    tm.ReadColor(L"TextNormal", m_clrMenuText);
    tm.ReadColor(L"TextHighlighted", m_clrMenuTextHighlighted);
    tm.ReadColor(L"TextDisabled", m_clrMenuTextDisabled);

    // Has to follow the text colours, because the menu text is passed in as read.
    m_clrMenuGlyph = CVizoStyleSectionReader::ReadMenuGlyphColors(tm, m_clrMenuText);
    return TRUE;
}

// Reads the bars from general to special. DEFAULT feeds TOOLBAR, TOOLBAR feeds MENUBAR, and
// MENUBAR feeds STATUSBAR. Each block copies its defaults first and then reads its own keys, so
// moving a block would give it stale values.
BOOL CVizoVisualManager2007::ParseStyleXMLBars(const CString& strItem)
{
    CVizoGlobalData* pgd = GlobalData();
    if (strItem.IsEmpty() || pgd == nullptr)
        return FALSE;
    CVizoTagManager tm(strItem);
    {
        CVizoTagManager def(Section(tm, L"DEFAULT"));
        // The brush for the menu connector always has the same colour as the menu background, so
        // the two are made together.
        if (def.ReadColor(L"Bkgnd", m_menuBackColor)) {
            RemakeBrush(m_menuBackBrush, m_menuBackColor);
            RemakeBrush(m_menuConnectorBrush, m_menuBackColor);
        }
        // Mind the names: m_clrToolbarDark takes the GradientLight key and m_clrToolbarLight the
        // GradientDark key. Code that uses this pair has to expect them swapped.
        def.ReadColor(L"GradientLight", m_clrToolbarDark);
        // If GradientDark is missing, both ends are equal and the fill is even.
        m_clrToolbarLight = m_clrToolbarDark;
        def.ReadColor(L"GradientDark", m_clrToolbarLight);
    }
    {
        CVizoTagManager bar(Section(tm, L"TOOLBAR"));
        m_clrFaceStart = m_clrToolbarDark;
        m_clrFaceFinish = m_clrToolbarLight;
        // Mixed from the DEFAULT pair before the toolbar's own keys are read, so those keys do not
        // change it.
        m_clrBarGradientMid = CVizoDrawManager::MixColorsHSV(m_clrToolbarLight, m_clrToolbarDark, 1.0, 1, 1);
        bar.ReadColor(L"GradientLight", m_clrFaceStart);
        bar.ReadColor(L"GradientDark", m_clrFaceFinish);
        // Vertical bars repeat the horizontal gradient unless they have keys of their own. The
        // copy must come after the horizontal keys.
        m_clrToolbarVertLight = m_clrFaceStart;
        m_clrToolbarVertDark = m_clrFaceFinish;
        bar.ReadColor(L"GradientVertLight", m_clrToolbarVertLight);
        bar.ReadColor(L"GradientVertDark", m_clrToolbarVertDark);
        bar.ReadColor(L"CustomizeButtonGradientLight", m_clrAccentLight);
        bar.ReadColor(L"CustomizeButtonGradientDark", m_clrAccentDark);
        ReadImages(bar, L"GRIPPER", m_ToolBarGripper, L"GRIPPER");
        ReadImages(bar, L"TEAR", m_ToolBarTear, L"TEAR");
        ReadRenderer(bar, L"BUTTON", m_ctrlToolBarBtn, L"TB_BTN");
        // Normal and highlighted text start from the global bar text, which GLOBALS may have set.
        m_clrToolBarBtnText = m_clrToolBarBtnTextHighlighted = pgd->m_clrBarText;
        bar.ReadColor(L"TextNormal", m_clrToolBarBtnText);
        bar.ReadColor(L"TextHighlighted", m_clrToolBarBtnTextHighlighted);
        bar.ReadColor(L"TextDisabled", m_clrToolBarBtnTextDisabled);
        if (bar.ReadColor(L"BottomLineColor", m_clrGridLine))
            RemakePen(m_penGridLine, m_clrGridLine);
        // Built even when no new line colour was read, since it is made from whatever
        // m_clrGridLine now holds. OnDrawTabCtrlTab uses this pen for its separators.
        RemakePen(m_penSeparatorLight, CVizoDrawManager::BlendColors(m_clrGridLine, RGB(255, 255, 255), 95));
        RemakePen(m_penBarHilite, RGB(255, 255, 255));
    }
    {
        CVizoTagManager bar(Section(tm, L"MENUBAR"));
        // The menu bar starts from the finished toolbar gradient, and its vertical gradient in
        // turn from its horizontal one.
        m_clrMenuBarGradientLight = m_clrFaceStart;
        m_clrMenuBarGradientDark = m_clrFaceFinish;
        bar.ReadColor(L"GradientLight", m_clrMenuBarGradientLight);
        bar.ReadColor(L"GradientDark", m_clrMenuBarGradientDark);
        m_clrMenuBarGradientVertLight = m_clrMenuBarGradientLight;
        m_clrMenuBarGradientVertDark = m_clrMenuBarGradientDark;
        bar.ReadColor(L"GradientVertLight", m_clrMenuBarGradientVertLight);
        bar.ReadColor(L"GradientVertDark", m_clrMenuBarGradientVertDark);
        // These three colours serve well beyond the menu bar: the status bar, the tabs and the
        // ribbon categories take their defaults from them.
        m_clrMenuBarBtnText = m_clrToolBarBtnText;
        m_clrMenuBarBtnTextHighlighted = m_clrToolBarBtnTextHighlighted;
        m_clrMenuBarBtnTextDisabled = m_clrToolBarBtnTextDisabled;
        bar.ReadColor(L"TextNormal", m_clrMenuBarBtnText);
        bar.ReadColor(L"TextHighlighted", m_clrMenuBarBtnTextHighlighted);
        bar.ReadColor(L"TextDisabled", m_clrMenuBarBtnTextDisabled);
        ReadRenderer(bar, L"BUTTON", m_ctrlMenuBarBtn, L"MB_BTN");
    }
    {
        CVizoTagManager popup(Section(tm, L"POPUPBAR"));
        ReadRenderer(popup, L"BORDER", m_ctrlPopupBorder, L"POPMENU_BRD");
        // The resize bar's images sit one level deeper, so a nested manager is needed to reach
        // them.
        CVizoTagManager resize(Section(popup, L"RESIZEBAR"));
        ReadRenderer(resize, L"BACK", m_ctrlPopupResizeBar, L"POPMENU_RSB");
        ReadImages(resize, L"ICON_HV", m_PopupResizeBar_HV, L"POPMENU_RSB_ICON_HV");
        ReadImages(resize, L"ICON_HVT", m_PopupResizeBar_HVT, L"POPMENU_RSB_ICON_HVT");
        ReadImages(resize, L"ICON_V", m_PopupResizeBar_V, L"POPMENU_RSB_ICON_V");
    }
    {
        CVizoTagManager status(Section(tm, L"STATUSBAR"));
        ReadRenderer(status, L"BACK", m_ctrlStatusBarBack, L"SB_BACK");
        ReadRenderer(status, L"BACK_EXT", m_ctrlStatusBarBack_Ext, L"SB_BACK_EXT");
        ReadImages(status, L"PANEBORDER", m_StatusBarPaneBorder, L"SB_PANEBRD");
        ReadImages(status, L"SIZEBOX", m_StatusBarSizeBox, L"SB_SIZEBOX");
        // Uses the menu bar's text as just read, which is why this block follows MENUBAR.
        m_clrStatusBarText = m_clrMenuBarBtnText;
        // Both disabled colours get the menu bar's value. TextDisabled below changes only the
        // first, so the extended text does not follow it.
        m_clrStatusBarTextDisabled = m_clrExtenedStatusBarTextDisabled = m_clrMenuBarBtnTextDisabled;
        status.ReadColor(L"TextNormal", m_clrStatusBarText);
        status.ReadColor(L"TextDisabled", m_clrStatusBarTextDisabled);
        status.ReadColor(L"TextExtendedDisabled", m_clrExtenedStatusBarTextDisabled);
    }
    {
        CVizoTagManager caption(Section(tm, L"CAPTIONBAR"));
        // Unlike the toolbar pair, the light key goes to the finish and the dark key to the start.
        caption.ReadColor(L"GradientLight", m_clrCaptionFinish);
        caption.ReadColor(L"GradientDark", m_clrCaptionStart);
        // Message text follows the normal text unless it has its own key. If TextNormal is missing
        // too, the message colour keeps its old value.
        if (caption.ReadColor(L"TextNormal", m_clrCaptionBarText))
            m_clrCaptionBarTextMessage = m_clrCaptionBarText;
        caption.ReadColor(L"TextMessage", m_clrCaptionBarTextMessage);
    }
    {
        CVizoTagManager scroll(Section(tm, L"SCROLLBAR"));
        const LPCTSTR directions[2] = {L"HORZ", L"VERT"};
        // Index 0 is horizontal and 1 vertical. A missing direction leaves its images as they are.
        for (int i = 0; i < 2; ++i) {
            CString text;
            if (!scroll.ExtractTag(directions[i], text))
                continue;
            CVizoTagManager dir(text);
            const CString base = CString(L"SB_") + (i == 0 ? L"H" : L"V");
            // Each entry points to the pair of renderers for one part in this direction. The order
            // has to match the names in parts.
            CVizoControlRenderer(*targets[4])[2] = {&m_ctrlScrollBar_Back[i], &m_ctrlScrollBar_Item[i],
                                                   &m_ctrlScrollBar_ThumbBack[i], &m_ctrlScrollBar_ThumbIcon[i]};
            const LPCTSTR parts[4] = {L"BACK", L"ITEM", L"THUMB_BACK", L"THUMB_ICON"};
            for (int k = 0; k < 4; ++k)
                for (int n = 0; n < 2; ++n) {
                    CString key;
                    key.Format(L"%s_%d", parts[k], n + 1);
                    // The tag and the image share one ending. For the vertical bar with k 2 and n
                    // 1, the tag is THUMB_BACK_2 and the image SB_V_THUMB_BACK_2. The names count
                    // from 1, the array from 0.
                    ReadRenderer(dir, key, (*targets[k])[n], base + L"_" + key);
                }
        }
    }
    return TRUE;
}

// Replaces the edit defaults that ParseStyleXML set just before. The borders and the selection are
// also the ribbon edit's defaults later on.
BOOL CVizoVisualManager2007::ParseStyleXMLEdit(const CString& strItem)
{
    if (strItem.IsEmpty())
        return FALSE;
    CVizoTagManager tm(strItem);
    tm.ReadColor(L"BorderNormal", m_clrEditBorder);
    tm.ReadColor(L"BorderHighlighted", m_clrEditBorderHighlighted);
    tm.ReadColor(L"BorderDisabled", m_clrEditBorderDisabled);
    tm.ReadColor(L"Selection", m_clrEditSelection);
    return TRUE;
}

// The outer keys describe the box and the BUTTON part its arrow button.
BOOL CVizoVisualManager2007::ParseStyleXMLCombo(const CString& strItem)
{
    if (strItem.IsEmpty())
        return FALSE;
    CVizoTagManager tm(strItem);
    tm.ReadColor(L"BorderNormal", m_clrComboBorder);
    tm.ReadColor(L"BorderHighlighted", m_clrComboBorderHighlighted);
    tm.ReadColor(L"BorderDisabled", m_clrComboBorderDisabled);
    tm.ReadColor(L"BorderPressed", m_clrComboBorderPressed);
    tm.ReadColor(L"Selection", m_clrComboSelection);
    CVizoTagManager button(Section(tm, L"BUTTON"));
    button.ReadColor(L"GradientStartNormal", m_clrComboBtnStart);
    button.ReadColor(L"GradientFinishNormal", m_clrComboBtnFinish);
    button.ReadColor(L"BtnBorderNormal", m_clrComboBtnBorder);
    // The ribbon's combo button asks for this image name again, but with its own tag and renderer.
    ReadRenderer(button, L"IMAGE", m_ctrlComboBoxBtn, L"COMBOBOX_BTN");
    button.ReadColor(L"GradientStartHighlighted", m_clrComboBtnStartHighlighted);
    button.ReadColor(L"GradientFinishHighlighted", m_clrComboBtnFinishHighlighted);
    button.ReadColor(L"GradientStartDisabled", m_clrComboBtnStartDisabled);
    button.ReadColor(L"GradientFinishDisabled", m_clrComboBtnFinishDisabled);
    button.ReadColor(L"GradientStartPressed", m_clrComboBtnStartPressed);
    button.ReadColor(L"GradientFinishPressed", m_clrComboBtnFinishPressed);
    button.ReadColor(L"BtnBorderHighlighted", m_clrComboBtnBorderHighlighted);
    button.ReadColor(L"BtnBorderDisabled", m_clrComboBtnBorderDisabled);
    button.ReadColor(L"BtnBorderPressed", m_clrComboBtnBorderPressed);
    return TRUE;
}

// Reads the pane's gradient and two sets of caption colours, normal and special.
// OnDrawTasksGroupCaption chooses between the sets by the group's special flag.
BOOL CVizoVisualManager2007::ParseStyleXMLTaskPane(const CString& strItem)
{
    if (strItem.IsEmpty())
        return FALSE;
    CVizoTagManager tm(strItem);
    tm.ReadColor(L"GradientDark", m_clrTaskPaneStart);
    tm.ReadColor(L"GradientLight", m_clrTaskPaneFinish);
    CVizoTagManager group(Section(tm, L"GROUP"));
    {
        CVizoTagManager normal(Section(group, L"NORMAL"));
        CVizoTagManager caption(Section(normal, L"CAPTION"));
        caption.ReadColor(L"DarkNormal", m_clrGroupCaptionStart);
        caption.ReadColor(L"LightNormal", m_clrGroupCaptionFinish);
        // The hot pair may be left out. The drawing uses it only when both colours are set and
        // otherwise keeps the normal gradient.
        caption.ReadColor(L"DarkHighlighted", m_clrTaskPaneGroupCaptionHighDark);
        caption.ReadColor(L"LightHighlighted", m_clrTaskPaneGroupCaptionHighLight);
        caption.ReadColor(L"TextNormal", m_clrTaskPaneGroupCaptionText);
        caption.ReadColor(L"TextHighlighted", m_clrTaskPaneGroupCaptionTextHigh);
        CVizoTagManager area(Section(normal, L"AREA"));
        // The area's finish colour also forms both ends of the separator that OnDrawTask draws.
        area.ReadColor(L"DarkNormal", m_clrGroupInteriorStart);
        area.ReadColor(L"LightNormal", m_clrGroupInteriorFinish);
    }
    {
        CVizoTagManager special(Section(group, L"SPECIAL"));
        CVizoTagManager caption(Section(special, L"CAPTION"));
        caption.ReadColor(L"DarkNormal", m_clrSpecialCaptionStart);
        caption.ReadColor(L"LightNormal", m_clrSpecialCaptionFinish);
        caption.ReadColor(L"DarkHighlighted", m_clrTaskPaneGroupCaptionHighSpecDark);
        caption.ReadColor(L"LightHighlighted", m_clrTaskPaneGroupCaptionHighSpecLight);
        caption.ReadColor(L"TextNormal", m_clrTaskPaneGroupCaptionTextSpec);
        caption.ReadColor(L"TextHighlighted", m_clrTaskPaneGroupCaptionTextHighSpec);
    }
    // The border is a colour key directly under GROUP, shared by normal and special groups.
    // Caption frames use the colour, so pen and colour are renewed together.
    if (group.ReadColor(L"BORDER", m_clrGroupBorder))
        RemakePen(m_penGroupBorder, m_clrGroupBorder);
    // Read from the TASK section itself, not from GROUP. Without a valid image, the 2003 manager
    // draws the scroll buttons.
    ReadRenderer(tm, L"SCROLL_BUTTON", m_ctrlTaskScrollBtn, L"TASKPANE_SCROLL_BTN");
    return TRUE;
}

// Reads general tab text colours and then the 3D, flat and dot kinds. Text colours missing for 3D
// and flat tabs are completed by ParseStyleXML once this method has returned.
BOOL CVizoVisualManager2007::ParseStyleXMLTabs(const CString& strItem)
{
    if (strItem.IsEmpty())
        return FALSE;
    CVizoTagManager tm(strItem);
    tm.ReadColor(L"TextColorActive", m_clrTabTextActive);
    tm.ReadColor(L"TextColorInactive", m_clrTabTextInactive);
    tm.ReadColor(L"TextColorHighlighted", m_clrTabTextHighlighted);
    // The order here is the order of the entries in both face arrays, so the two must change
    // together.
    const LPCTSTR faceKeys[6] = {L"Face", L"Black", L"Dark", L"DarkShadow", L"Light", L"Highlight"};
    // Reads what 3D and flat tabs have in common. The arrays are passed by reference with their
    // sizes, so one of the wrong length does not compile.
    const auto readKind = [&](LPCTSTR lpszKind, CVizoControlRenderer (&renderers)[2], LPCTSTR lpszImage,
                              COLORREF (&faces)[6], COLORREF& active, COLORREF& inactive, COLORREF& highlighted,
                              CVizoTagManager& kind) {
        (void)lpszKind;
        CVizoControlRendererParams params(MakeResourceID(lpszImage), CRect(), CRect());
        if (kind.ReadControlRendererParams(L"BUTTON", params)) {
            // Both renderers come from one description; the second is created with the extra flag
            // set.
            renderers[0].Create(params);
            renderers[1].Create(params, TRUE);
        }
        for (int i = 0; i < 6; ++i)
            kind.ReadColor(faceKeys[i], faces[i]);
        kind.ReadColor(L"TextActive", active);
        kind.ReadColor(L"TextInactive", inactive);
        kind.ReadColor(L"TextHighlighted", highlighted);
    };
    {
        CVizoTagManager kind(Section(tm, L"3D"));
        readKind(L"3D", m_ctrlTab3D, L"TAB_3D", m_clrTab3DFace, m_clrTab3DTextActive, m_clrTab3DTextInactive,
                 m_clrTab3DTextHighlighted, kind);
    }
    {
        CVizoTagManager kind(Section(tm, L"FLAT"));
        readKind(L"FLAT", m_ctrlTabFlat, L"TAB_FLAT", m_clrTabFlatFace, m_clrTabFlatTextActive,
                 m_clrTabFlatTextInactive, m_clrTabFlatTextHighlighted, kind);
        // One variable serves all four pens. That works because each pen is made only right after
        // a successful read, never from an earlier value.
        COLORREF clr = kNone;
        if (kind.ReadColor(L"BorderInnerNormal", clr))
            RemakePen(m_penTabFlatInner[0], clr);
        if (kind.ReadColor(L"BorderInnerActive", clr))
            RemakePen(m_penTabFlatInner[1], clr);
        if (kind.ReadColor(L"BorderOuterNormal", clr))
            RemakePen(m_penTabFlatOuter[0], clr);
        if (kind.ReadColor(L"BorderOuterActive", clr))
            RemakePen(m_penTabFlatOuter[1], clr);
    }
    {
        CVizoTagManager dot(Section(tm, L"DOT"));
        // The ellipse grows with the display factor and the rectangle does not. Scaling depends on
        // a successful read, so an image left from before is not enlarged again.
        if (ReadRenderer(dot, L"ELLIPSE", m_ctrlTabDotEllipse, L"TAB_DOT_E") && DpiFactor() > 1.0)
            m_ctrlTabDotEllipse.Scale(DpiFactor());
        ReadRenderer(dot, L"RECTANGLE", m_ctrlTabDotRect, L"TAB_DOT_R");
    }
    return TRUE;
}

// Each key is tied to its member in a table, so a new colour needs just one more row. The pairs
// are read in a loop, and a missing key keeps its member.
BOOL CVizoVisualManager2007::ParseStyleXMLHeader(const CString& strItem)
{
    if (strItem.IsEmpty())
        return FALSE;
    CVizoTagManager tm(strItem);
    const struct {
        LPCTSTR key;
        COLORREF* target;
    } keys[] = {{L"NormalStart", &m_clrHeaderNormalStart},
                {L"NormalFinish", &m_clrHeaderNormalFinish},
                {L"NormalBorder", &m_clrHeaderNormalBorder},
                {L"TextNormal", &m_clrHeaderNormalText},
                {L"HighlightedStart", &m_clrHeaderHighlightedStart},
                {L"HighlightedFinish", &m_clrHeaderHighlightedFinish},
                {L"HighlightedBorder", &m_clrHeaderHighlightedBorder},
                {L"TextHighlighted", &m_clrHeaderHighlightedText},
                {L"PressedStart", &m_clrHeaderPressedStart},
                {L"PressedFinish", &m_clrHeaderPressedFinish},
                {L"PressedBorder", &m_clrHeaderPressedBorder},
                {L"TextPressed", &m_clrHeaderPressedText}};
    for (const auto& k : keys)
        tm.ReadColor(k.key, *k.target);
    return TRUE;
}

// Reads the ribbon from the outside in: categories, panels with their buttons and edits, the
// context tabs, then the main button, status bar, borders and key tips. ParseStyleXML has already
// filled the colours with toolbar and edit values, so keys may be left out.
BOOL CVizoVisualManager2007::ParseStyleXMLRibbon(const CString& strItem)
{
    if (strItem.IsEmpty())
        return FALSE;
    CVizoTagManager tm(strItem);
    const double dblScale = DpiFactor();
    // Scales an image only when it was read in this call. Without that test, an image kept from an
    // earlier read would grow each time: at a factor of 1.5, once to 1.5 and then to 2.25.
    const auto scaled = [dblScale](BOOL bRead, CVizoControlRenderer& r) {
        if (bRead && dblScale > 1.0)
            r.Scale(dblScale);
    };
    {
        CVizoTagManager cat(Section(tm, L"CATEGORY"));
        ReadRenderer(cat, L"BACK", m_ctrlRibbonCategoryBack, L"RB_CAT_BACK");
        CVizoTagManager tab(Section(cat, L"TAB"));
        ReadRenderer(tab, L"BUTTON", m_ctrlRibbonCategoryTab, L"RB_CAT_TAB");
        // These colours are also handed to ParseContextCategories further down, so CATEGORY has to
        // come before CONTEXT.
        tab.ReadColor(L"TextNormal", m_clrRibbonCategoryText);
        tab.ReadColor(L"TextHighlighted", m_clrRibbonCategoryTextHighlighted);
        tab.ReadColor(L"TextActive", m_clrRibbonCategoryTextActive);
        tab.ReadColor(L"TextDisabled", m_clrRibbonCategoryTextDisabled);
        ReadRenderer(cat, L"TAB_SEPARATOR", m_ctrlRibbonCategoryTabSep, L"RB_CAT_TAB_SEP");
        // Index 0 is the button on the left and 1 the one on the right.
        ReadRenderer(cat, L"BUTTON_PAGE_L", m_ctrlRibbonCategoryBtnPage[0], L"RB_BTN_PAGE_L");
        ReadRenderer(cat, L"BUTTON_PAGE_R", m_ctrlRibbonCategoryBtnPage[1], L"RB_BTN_PAGE_R");
    }
    {
        CVizoTagManager panel(Section(tm, L"PANEL"));
        {
            CVizoTagManager back(Section(panel, L"BACK"));
            ReadRenderer(back, L"TOP", m_ctrlRibbonPanelBack_T, L"RB_PNL_BACK_T");
            ReadRenderer(back, L"BOTTOM", m_ctrlRibbonPanelBack_B, L"RB_PNL_BACK_B");
        }
        {
            CVizoTagManager caption(Section(panel, L"CAPTION"));
            ReadRenderer(caption, L"LAUNCH_BTN", m_ctrlRibbonBtnLaunch, L"RB_BTN_LAUNCH");
            // An image strip has no part in the lambda above, so the same rule is written out:
            // resize only after a successful read and only above 1.0.
            if (ReadImages(caption, L"LAUNCH_ICON", m_RibbonBtnLaunchIcon, L"RB_BTN_LAUNCH_ICON") && dblScale > 1.0)
                m_RibbonBtnLaunchIcon.SmoothResize(dblScale);
            caption.ReadColor(L"TextNormal", m_clrRibbonPanelCaptionText);
            caption.ReadColor(L"TextHighlighted", m_clrRibbonPanelCaptionTextHighlighted);
        }
        ReadImages(panel, L"SEPARATOR", m_RibbonPanelSeparator, L"RB_PNL_SEPARATOR");
        ReadRenderer(panel, L"QAT", m_ctrlRibbonPanelQAT, L"RB_PNL_QAT");
        {
            CVizoTagManager buttons(Section(panel, L"BUTTONS"));
            ReadRenderer(buttons, L"BUTTON_GROUP_F", m_ctrlRibbonBtnGroup_F, L"RB_BTN_GRP_F");
            ReadRenderer(buttons, L"BUTTON_GROUP_M", m_ctrlRibbonBtnGroup_M, L"RB_BTN_GRP_M");
            ReadRenderer(buttons, L"BUTTON_GROUP_L", m_ctrlRibbonBtnGroup_L, L"RB_BTN_GRP_L");
            ReadRenderer(buttons, L"BUTTON_GROUP_S", m_ctrlRibbonBtnGroup_S, L"RB_BTN_GRP_S");
            // Runs in parallel with parts: F, M and L, each with the C image before the M image.
            // With i 3 the tag is BUTTON_GROUPMENU_M_M and the target
            // m_ctrlRibbonBtnGroupMenu_M[1].
            CVizoControlRenderer* groupMenu[6] = {&m_ctrlRibbonBtnGroupMenu_F[0], &m_ctrlRibbonBtnGroupMenu_F[1],
                                                  &m_ctrlRibbonBtnGroupMenu_M[0], &m_ctrlRibbonBtnGroupMenu_M[1],
                                                  &m_ctrlRibbonBtnGroupMenu_L[0], &m_ctrlRibbonBtnGroupMenu_L[1]};
            const LPCTSTR parts[6] = {L"F_C", L"F_M", L"M_C", L"M_M", L"L_C", L"L_M"};
            for (int i = 0; i < 6; ++i)
                ReadRenderer(buttons, CString(L"BUTTON_GROUPMENU_") + parts[i], *groupMenu[i],
                             CString(L"RB_BTN_GRPMENU_") + parts[i]);
            ReadRenderer(buttons, L"BUTTON_NORMAL_S", m_ctrlRibbonBtn[0], L"RB_BTN_NORMAL_S");
            ReadRenderer(buttons, L"BUTTON_NORMAL_B", m_ctrlRibbonBtn[1], L"RB_BTN_NORMAL_B");
            ReadRenderer(buttons, L"BUTTON_DEFAULT", m_ctrlRibbonBtnDefault, L"RB_BTN_DEF");
            ReadRenderer(buttons, L"BUTTON_DEFAULT_ICON", m_ctrlRibbonBtnDefaultIcon, L"RB_BTN_DEF_ICON");
            ReadImages(buttons, L"BUTTON_DEFAULT_IMAGE", m_RibbonBtnDefaultImage, L"RB_BTN_DEF_IMAGE");
            // The icon belongs to this button, so it is looked for only when the button's own
            // image was read.
            if (ReadRenderer(buttons, L"BUTTON_DEFAULT_QAT", m_ctrlRibbonBtnDefaultQAT, L"RB_BTN_DEF_QAT"))
                ReadRenderer(buttons, L"BUTTON_DEFAULT_QAT_ICON", m_ctrlRibbonBtnDefaultQATIcon,
                             L"RB_BTN_DEF_QAT_ICON");
            ReadRenderer(buttons, L"BUTTON_MENU_H_C", m_ctrlRibbonBtnMenuH[0], L"RB_BTN_MENU_H_C");
            ReadRenderer(buttons, L"BUTTON_MENU_H_M", m_ctrlRibbonBtnMenuH[1], L"RB_BTN_MENU_H_M");
            ReadRenderer(buttons, L"BUTTON_MENU_V_C", m_ctrlRibbonBtnMenuV[0], L"RB_BTN_MENU_V_C");
            ReadRenderer(buttons, L"BUTTON_MENU_V_M", m_ctrlRibbonBtnMenuV[1], L"RB_BTN_MENU_V_M");
            // The read is an argument and thus runs before the lambda's body, which then finds the
            // new image in the same renderer.
            scaled(ReadRenderer(buttons, L"BUTTON_CHECK", m_ctrlRibbonBtnCheck, L"RB_BTN_CHECK"),
                   m_ctrlRibbonBtnCheck);
            scaled(ReadRenderer(buttons, L"BUTTON_RADIO", m_ctrlRibbonBtnRadio, L"RB_BTN_RADIO"),
                   m_ctrlRibbonBtnRadio);
            // Tab controls draw their tabs with this image, so it matters outside the ribbon as
            // well.
            ReadRenderer(buttons, L"BUTTON_PUSH", m_ctrlRibbonBtnPush, L"RB_BTN_PUSH");
            ReadRenderer(buttons, L"BUTTON_GROUP", m_ctrlRibbonBtnGroup, L"RB_BTN_GRP");
            ReadRenderer(buttons, L"BUTTON_PNL_T", m_ctrlRibbonBtnPalette[0], L"RB_BTN_PALETTE_T");
            ReadRenderer(buttons, L"BUTTON_PNL_M", m_ctrlRibbonBtnPalette[1], L"RB_BTN_PALETTE_M");
            ReadRenderer(buttons, L"BUTTON_PNL_B", m_ctrlRibbonBtnPalette[2], L"RB_BTN_PALETTE_B");
            buttons.ReadColor(L"TextNormal", m_clrRibbonBarBtnText);
            buttons.ReadColor(L"TextHighlighted", m_clrRibbonBarBtnTextHighlighted);
            buttons.ReadColor(L"TextDisabled", m_clrRibbonBarBtnTextDisabled);
        }
        {
            CVizoTagManager edit(Section(panel, L"EDIT"));
            edit.ReadColor(L"Normal", m_clrRibbonEdit);
            edit.ReadColor(L"Highlighted", m_clrRibbonEditHighlighted);
            edit.ReadColor(L"Disabled", m_clrRibbonEditDisabled);
            edit.ReadColor(L"Pressed", m_clrRibbonEditPressed);
            edit.ReadColor(L"BorderNormal", m_clrRibbonEditBorder);
            edit.ReadColor(L"BorderHighlighted", m_clrRibbonEditBorderHighlighted);
            edit.ReadColor(L"BorderDisabled", m_clrRibbonEditBorderDisabled);
            edit.ReadColor(L"BorderPressed", m_clrRibbonEditBorderPressed);
            edit.ReadColor(L"Selection", m_clrRibbonEditSelection);
            CVizoTagManager button(Section(edit, L"BUTTON"));
            // Same order as the combo array in ParseStyleXML, which has filled m_clrRibbonComboBtn
            // already. A key that is missing leaves the value taken from the combo box.
            const LPCTSTR keys[12] = {L"GradientStartNormal",      L"GradientFinishNormal",
                                      L"BtnBorderNormal",          L"GradientStartHighlighted",
                                      L"GradientFinishHighlighted", L"BtnBorderHighlighted",
                                      L"GradientStartPressed",     L"GradientFinishPressed",
                                      L"BtnBorderPressed",         L"GradientStartDisabled",
                                      L"GradientFinishDisabled",   L"BtnBorderDisabled"};
            for (int i = 0; i < 12; ++i)
                button.ReadColor(keys[i], m_clrRibbonComboBtn[i]);
            ReadRenderer(button, L"IMAGE", m_ctrlRibbonComboBoxBtn, L"COMBOBOX_BTN");
        }
        // These two keys stand directly under PANEL. They also become the defaults for context
        // panels and, for the normal text, the calculator buttons.
        panel.ReadColor(L"TextNormal", m_clrRibbonEditText);
        panel.ReadColor(L"TextHighlighted", m_clrRibbonEditTextHighlighted);
    }
    // Context panels start from the ordinary panel's colours. This must stand between the two
    // blocks: after PANEL was read and before CONTEXT overrides.
    m_clrRibbonContextPanelText = m_clrRibbonEditText;
    m_clrRibbonContextPanelTextHighlighted = m_clrRibbonEditTextHighlighted;
    m_clrRibbonContextPanelCaptionText = m_clrRibbonPanelCaptionText;
    m_clrRibbonContextPanelCaptionTextHighlighted = m_clrRibbonPanelCaptionTextHighlighted;
    {
        CVizoTagManager context(Section(tm, L"CONTEXT"));
        // The category colours have a method of their own because one description serves several
        // context colours.
        ParseContextCategories(Section(context, L"CATEGORY"));
        CVizoTagManager panel(Section(context, L"PANEL"));
        CVizoTagManager back(Section(panel, L"BACK"));
        ReadRenderer(back, L"TOP", m_ctrlRibbonContextPanelBack_T, L"RB_CTX_PNL_BACK_T");
        ReadRenderer(back, L"BOTTOM", m_ctrlRibbonContextPanelBack_B, L"RB_CTX_PNL_BACK_B");
        CVizoTagManager caption(Section(panel, L"CAPTION"));
        caption.ReadColor(L"TextNormal", m_clrRibbonContextPanelCaptionText);
        caption.ReadColor(L"TextHighlighted", m_clrRibbonContextPanelCaptionTextHighlighted);
        panel.ReadColor(L"TextNormal", m_clrRibbonContextPanelText);
        panel.ReadColor(L"TextHighlighted", m_clrRibbonContextPanelTextHighlighted);
        ReadRenderer(context, L"SEPARATOR", m_ctrlRibbonContextSeparator, L"RB_CTX_SEPARATOR");
    }
    scaled(ReadRenderer(tm, L"MAIN_BUTTON", m_ctrlRibbonBtnMain, L"RB_BTN_MAIN"), m_ctrlRibbonBtnMain);
    {
        CVizoTagManager main(Section(tm, L"MAIN"));
        // Only the colour is read; ParseStyleXML makes the brush afterwards and supplies the menu
        // background if this key is missing.
        main.ReadColor(L"Bkgnd", m_clrRibbonMainPanelBkgnd);
        ReadRenderer(main, L"BACK", m_ctrlRibbonMainPanel, L"RB_PNL_MAIN");
        ReadRenderer(main, L"BORDER", m_ctrlRibbonMainPanelBorder, L"RB_PNL_MAIN_BRD");
        ReadRenderer(main, L"BUTTON", m_ctrlRibbonBtnMainPanel, L"RB_BTN_PNL_MAIN");
    }
    {
        CVizoTagManager caption(Section(tm, L"CAPTION"));
        ReadRenderer(caption, L"QA", m_ctrlRibbonCaptionQA, L"RB_CAPTION_QA");
        ReadRenderer(caption, L"QA_GLASS", m_ctrlRibbonCaptionQA_Glass, L"RB_CAPTION_QA_GLASS");
    }
    {
        CVizoTagManager status(Section(tm, L"STATUS"));
        ReadRenderer(status, L"PANE_BUTTON", m_ctrlRibbonBtnStatusPane, L"RB_BTN_STATUS_PANE");
        CVizoTagManager slider(Section(status, L"SLIDER"));
        scaled(ReadRenderer(slider, L"THUMB", m_ctrlRibbonSliderThumb, L"RB_SLIDER_THUMB"), m_ctrlRibbonSliderThumb);
        const LPCTSTR thumbs[5] = {L"THUMB_H", L"THUMB_T", L"THUMB_R", L"THUMB_V", L"THUMB_L"};
        // The thumb's name is used both as the tag and as the end of the image name, so i 0 reads
        // THUMB_H with RB_SLIDER_THUMB_H.
        for (int i = 0; i < 5; ++i)
            scaled(ReadRenderer(slider, thumbs[i], m_ctrlRibbonSliderThumbA[i], CString(L"RB_SLIDER_") + thumbs[i]),
                   m_ctrlRibbonSliderThumbA[i]);
        scaled(ReadRenderer(slider, L"PLUS", m_ctrlRibbonSliderBtnPlus, L"RB_SLIDER_BTN_PLUS"),
               m_ctrlRibbonSliderBtnPlus);
        scaled(ReadRenderer(slider, L"MINUS", m_ctrlRibbonSliderBtnMinus, L"RB_SLIDER_BTN_MINUS"),
               m_ctrlRibbonSliderBtnMinus);
        CVizoTagManager progress(Section(status, L"PROGRESS"));
        // Both lists follow the order of keys, which is how a vertical renderer finds its
        // horizontal twin by index.
        CVizoControlRenderer* horz[4] = {&m_ctrlRibbonProgressBack, &m_ctrlRibbonProgressNormal,
                                         &m_ctrlRibbonProgressNormalExt, &m_ctrlRibbonProgressInfinity};
        CVizoControlRenderer* vert[4] = {&m_ctrlRibbonProgressBackV, &m_ctrlRibbonProgressNormalV,
                                         &m_ctrlRibbonProgressNormalExtV, &m_ctrlRibbonProgressInfinityV};
        const LPCTSTR keys[4] = {L"BACK", L"NORMAL", L"NORMAL_EXT", L"INFINITY"};
        for (int i = 0; i < 4; ++i)
            ReadRenderer(progress, keys[i], *horz[i], CString(L"RB_PROGRESS_") + keys[i]);
        // A second loop, because the horizontal image must be there before it can stand in. For i
        // 1 it looks for NORMAL_V and, failing that, builds the image from the parameters of
        // NORMAL.
        for (int i = 0; i < 4; ++i) {
            if (ReadRenderer(progress, CString(keys[i]) + L"_V", *vert[i],
                             CString(L"RB_PROGRESS_") + keys[i] + L"_V"))
                continue;
            // A vertical twin not shipped: the horizontal one turned.
            if (horz[i]->IsValid() && vert[i]->Create(horz[i]->GetParams()) && vert[i]->IsValid())
                vert[i]->Rotate(FALSE);
        }
    }
    {
        CVizoTagManager borders(Section(tm, L"BORDERS"));
        ReadRenderer(borders, L"QAT", m_ctrlRibbonBorder_QAT, L"RB_BRD_QAT");
        ReadRenderer(borders, L"FLOATY", m_ctrlRibbonBorder_Floaty, L"RB_BRD_FLOATY");
        ReadRenderer(borders, L"PANEL", m_ctrlRibbonBorder_Panel, L"RB_BRD_PNL");
    }
    CString keyTipText;
    // Tested with ExtractTag instead of Section, so the key tip's text colours stay untouched when
    // there is no KEYTIP part.
    if (tm.ExtractTag(L"KEYTIP", keyTipText)) {
        CVizoTagManager keyTip(keyTipText);
        ReadRenderer(keyTip, L"BACK", m_ctrlRibbonKeyTip, L"RB_KEYTIP_BACK");
        // Needs the tooltip parameters and their flag, which GLOBALS has set long before the
        // ribbon is read.
        CVizoStyleSectionReader::ReadKeyTipTextColors(keyTip, m_bToolTipParams, m_ToolTipParams,
                                                       m_clrRibbonKeyTipTextNormal, m_clrRibbonKeyTipTextDisabled);
    }
    {
        CVizoTagManager link(Section(tm, L"HYPERLINK"));
        link.ReadColor(L"Inactive", m_clrRibbonHyperlinkInactive);
        link.ReadColor(L"Active", m_clrRibbonHyperlinkActive);
        link.ReadColor(L"StatusbarInactive", m_clrRibbonStatusbarHyperlinkInactive);
        link.ReadColor(L"StatusbarActive", m_clrRibbonStatusbarHyperlinkActive);
    }
    return TRUE;
}

// Reads the category description once and applies it to each context colour. The colours differ
// only in their images: the description and the text colours are the same for all of them.
void CVizoVisualManager2007::ParseContextCategories(const CString& strCategory)
{
    using Reader = CVizoStyleSectionReader;
    // The ordinary category's text colours go in as defaults, so they have to be final by now.
    const Reader::ContextCategory c = Reader::ReadContextCategory(
        strCategory, m_clrRibbonCategoryText, m_clrRibbonCategoryTextHighlighted, m_clrRibbonCategoryTextActive);
    for (int i = 0; i < kContextColors; ++i) {
        // The prefix is different for each index, and the four endings below turn it into the full
        // image names.
        const CString p = MakeResourceID(Reader::ContextImageBase(i));
        XRibbonContextCategory& category = m_ctrlRibbonContextCategory[i];
        Reader::CreateFromParams(category.m_ctrlBtnDefault, c.button, p + L"BTN_DEF");
        Reader::CreateFromParams(category.m_ctrlCaption, c.caption, p + L"CAT_CAPTION");
        Reader::CreateFromParams(category.m_ctrlTab, c.tab, p + L"CAT_TAB");
        Reader::CreateFromParams(category.m_ctrlBack, c.back, p + L"CAT_BACK");
        category.m_clrText = c.clrText;
        category.m_clrTextHighlighted = c.clrTextHighlighted;
        category.m_clrTextActive = c.clrTextActive;
        category.m_clrCaptionText = c.clrCaptionText;
    }
}

// A missing section changes nothing, and no defaults are set for it in ParseStyleXML, so the
// members keep what they held.
BOOL CVizoVisualManager2007::ParseStyleXMLPlanner(const CString& strItem)
{
    if (strItem.IsEmpty())
        return FALSE;
    CVizoTagManager tm(strItem);
    tm.ReadColor(L"WorkColor", m_clrPlanner);
    tm.ReadColor(L"NcAreaColor", m_clrPlannerNcArea);
    tm.ReadColor(L"NcLineColor", m_clrPlannerNcLine);
    tm.ReadColor(L"NcTextColor", m_clrPlannerNcText);
    CVizoTagManager today(Section(tm, L"TODAY"));
    const LPCTSTR keys[4] = {L"Caption1Start", L"Caption1Finish", L"Caption2Start", L"Caption2Finish"};
    // The two captions follow each other, start before finish, so entries 0 and 1 are the first
    // and 2 and 3 the second.
    for (int i = 0; i < 4; ++i)
        today.ReadColor(keys[i], m_clrPlannerTodayCaption[i]);
    today.ReadColor(L"BorderColor", m_clrPlannerTodayBorder);
    return TRUE;
}

// Refines the grid colours copied from the header control. Dependent colours are worked out again
// after their source was read, so they follow the grid's own header keys and not just the HEADER
// section.
BOOL CVizoVisualManager2007::ParseStyleXMLGrid(const CString& strItem)
{
    CVizoGlobalData* pgd = GlobalData();
    if (strItem.IsEmpty() || pgd == nullptr)
        return FALSE;
    CVizoTagManager tm(strItem);
    {
        CVizoTagManager header(Section(tm, L"HEADER"));
        header.ReadColor(L"NormalStart", m_clrGridHeaderNormalStart);
        header.ReadColor(L"NormalFinish", m_clrGridHeaderNormalFinish);
        header.ReadColor(L"NormalBorder", m_clrGridHeaderNormalBorder);
        // The pressed look defaults to the normal gradient reversed.
        m_clrGridHeaderPressedStart = m_clrGridHeaderNormalFinish;
        // This replaces the pressed colours ParseStyleXML copied from the header control. As soon
        // as a GRID section exists, pressed follows the grid's normal colours unless it has keys
        // of its own.
        m_clrGridHeaderPressedFinish = m_clrGridHeaderNormalStart;
        m_clrGridHeaderPressedBorder = m_clrGridHeaderNormalBorder;
        header.ReadColor(L"PressedStart", m_clrGridHeaderPressedStart);
        header.ReadColor(L"PressedFinish", m_clrGridHeaderPressedFinish);
        header.ReadColor(L"PressedBorder", m_clrGridHeaderPressedBorder);
        // Worked out again because the grid's normal colours may differ from the header control's.
        // It has to precede the cascade, which starts from entry 0.
        m_clrGridHeaderAllAreaBack[0] = m_clrGridHeaderAllAreaBack[1] =
            CVizoDrawManager::InterpolateColor(m_clrGridHeaderNormalStart, m_clrGridHeaderNormalBorder, 0.5);
        m_clrGridHeaderAllAreaBack[2] = m_clrGridHeaderAllAreaBack[3] = m_clrHeaderPressedBorder;
        m_clrGridHeaderAllAreaBorder[0] = m_clrGridHeaderAllAreaBorder[2] = m_clrGridHeaderNormalStart;
        m_clrGridHeaderAllAreaBorder[1] = m_clrGridHeaderAllAreaBorder[3] = m_clrGridHeaderNormalFinish;
        m_clrGridHeaderAllAreaSign[0] = m_clrGridHeaderAllAreaSign[2] = m_clrGridHeaderNormalStart;
        m_clrGridHeaderAllAreaSign[1] = m_clrGridHeaderAllAreaSign[3] = m_clrGridHeaderNormalFinish;
        CVizoTagManager all(Section(header, L"ALL_AREA"));
        // Each later colour defaults to the one before it, as just read.
        const auto cascade = [&all](COLORREF (&c)[4], const LPCTSTR (&keys)[4]) {
            // With only the first key given as A, the result is A, A, A, A. With A and B it is A,
            // B, A, B, so pressed repeats normal. A third key C gives A, B, C, C. With no key at
            // all, the default in entry 0 spreads to the other three.
            all.ReadColor(keys[0], c[0]);
            c[1] = c[0];
            all.ReadColor(keys[1], c[1]);
            c[2] = c[0];
            c[3] = c[1];
            all.ReadColor(keys[2], c[2]);
            // Drops the copy of the normal finish when the pressed start was read; if it was not,
            // c[2] still equals c[0].
            c[3] = c[2];
            all.ReadColor(keys[3], c[3]);
        };
        const LPCTSTR back[4] = {L"NormalBackStart", L"NormalBackFinish", L"PressedBackStart", L"PressedBackFinish"};
        const LPCTSTR border[4] = {L"NormalBorderHighlighted", L"NormalBorderShadow", L"PressedBorderHighlighted",
                                   L"PressedBorderShadow"};
        const LPCTSTR sign[4] = {L"NormalSignStart", L"NormalSignFinish", L"PressedSignStart", L"PressedSignFinish"};
        cascade(m_clrGridHeaderAllAreaBack, back);
        cascade(m_clrGridHeaderAllAreaBorder, border);
        cascade(m_clrGridHeaderAllAreaSign, sign);
        COLORREF clr = kNone;
        if (header.ReadColor(L"Separator", clr))
            RemakePen(m_penGridSeparator, clr);
    }
    // The expand box colours are not stored either, only the pens made from them.
    COLORREF clr = kNone;
    if (tm.ReadColor(L"ExpandBoxLight", clr))
        RemakePen(m_penExpandBoxLight, clr);
    if (tm.ReadColor(L"ExpandBoxDark", clr))
        RemakePen(m_penExpandBoxDark, clr);
    tm.ReadColor(L"LeftOffset", m_clrGridLeftOffset);
    tm.ReadColor(L"GroupLine", m_clrGridGroupLine);
    // Set after GroupLine was read, so both lines look alike until GroupSubLine says otherwise.
    m_clrGridGroupSubLine = m_clrGridGroupLine;
    tm.ReadColor(L"GroupSubLine", m_clrGridGroupSubLine);
    // Without a usable COLORS part, the grid is coloured from toolbar and combo button colours.
    // Fields not named below keep their values.
    if (!tm.ReadGridColors(L"COLORS", m_GridColors)) {
        VIZO_GRID_COLOR_DATA& g = m_GridColors;
        // Entries 3, 4 and 5 are the start, finish and border of a highlighted ribbon combo
        // button, so a selection in the grid matches a hot button. RIBBON must have been read by
        // now.
        const COLORREF* combo = m_clrRibbonComboBtn;
        g.m_clrVertLine = m_clrGridLine;
        g.m_EvenColors.m_clrText = g.m_OddColors.m_clrText = g.m_GroupColors.m_clrText = m_clrToolBarBtnText;
        // Even and odd rows take the two ends of the toolbar gradient, which makes them alternate.
        // Groups run between the same two colours.
        g.m_EvenColors.m_clrBackground = m_clrFaceStart;
        g.m_OddColors.m_clrBackground = m_clrFaceFinish;
        g.m_GroupColors.m_clrBackground = m_clrFaceFinish;
        g.m_GroupColors.m_clrGradient = m_clrFaceStart;
        g.m_GroupSelColors.m_clrBackground = combo[3];
        g.m_GroupSelColors.m_clrGradient = combo[4];
        g.m_SelColors.m_clrBackground = combo[4];
        g.m_HeaderSelColors.m_clrBackground = combo[3];
        g.m_HeaderSelColors.m_clrGradient = combo[4];
        g.m_HeaderSelColors.m_clrBorder = combo[5];
        g.m_clrHorzLine = m_clrFaceFinish;
        g.m_LeftOffsetColors.m_clrBackground = m_clrFaceFinish;
        g.m_LeftOffsetColors.m_clrBorder = m_clrFaceFinish;
    }
    return TRUE;
}

// Reads the Outlook bar's text colours and images. The images may be left out: the page button and
// the splitter are then filled with gradients by their drawing methods.
BOOL CVizoVisualManager2007::ParseStyleXMLOutlook(const CString& strItem)
{
    if (strItem.IsEmpty())
        return FALSE;
    CVizoTagManager tm(strItem);
    CVizoTagManager caption(Section(tm, L"CAPTION"));
    // Used for the bar's caption, for the active page button and for popup captions alike.
    caption.ReadColor(L"TextNormal", m_clrOutlookCaptionTextNormal);
    CVizoTagManager page(Section(tm, L"PAGEBUTTON"));
    ReadRenderer(page, L"BACK", m_ctrlOutlookWndPageBtn, L"OUTLOOK_BTN_PAGE");
    page.ReadColor(L"TextNormal", m_clrOutlookPageTextNormal);
    page.ReadColor(L"TextHighlighted", m_clrOutlookPageTextHighlighted);
    page.ReadColor(L"TextPressed", m_clrOutlookPageTextPressed);
    CVizoTagManager splitter(Section(tm, L"SPLITTER"));
    ReadRenderer(splitter, L"BACK", m_ctrlOutlookWndSplitter, L"OUTLOOK_SPLITTER");
    CVizoTagManager bar(Section(tm, L"BAR"));
    ReadRenderer(bar, L"BACK", m_ctrlOutlookWndBar, L"OUTLOOK_BAR_BACK");
    return TRUE;
}

// Sets the two ends of the popup window's gradient. The light one is also the solid fill of small
// captions, so a change shows in both places.
BOOL CVizoVisualManager2007::ParseStyleXMLPopup(const CString& strItem)
{
    if (strItem.IsEmpty())
        return FALSE;
    CVizoTagManager tm(strItem);
    tm.ReadColor(L"GradientFillLight", m_clrPopupGradientLight);
    tm.ReadColor(L"GradientFillDark", m_clrPopupGradientDark);
    return TRUE;
}

// Tag and image name share the thumb's name, so i 0 reads THUMB_B with SLIDER_THUMB_B. The order
// of the list fixes the index of each image.
BOOL CVizoVisualManager2007::ParseStyleXMLSlider(const CString& strItem)
{
    if (strItem.IsEmpty())
        return FALSE;
    CVizoTagManager tm(strItem);
    const LPCTSTR thumbs[6] = {L"THUMB_B", L"THUMB_H", L"THUMB_T", L"THUMB_R", L"THUMB_V", L"THUMB_L"};
    for (int i = 0; i < 6; ++i)
        ReadRenderer(tm, thumbs[i], m_ctrlSliderThumb[i], CString(L"SLIDER_") + thumbs[i]);
    return TRUE;
}

// The three text colours cascade from number to extended to user keys. Beforehand, all of them
// hold the ribbon edit's text colour.
BOOL CVizoVisualManager2007::ParseStyleXMLCalculator(const CString& strItem)
{
    if (strItem.IsEmpty())
        return FALSE;
    CVizoTagManager tm(strItem);
    ReadRenderer(tm, L"BUTTON", m_ctrlCalculatorBtn, L"CALC_BTN");
    // With N alone, the colours are N, N, N. If TextExtended gives E they become N, E, E, and
    // TextUser then changes only the last. The reads must stay in this order, since each
    // assignment overwrites the entries after it.
    if (tm.ReadColor(L"TextNumber", m_clrCalculatorBtnText[0]))
        m_clrCalculatorBtnText[1] = m_clrCalculatorBtnText[2] = m_clrCalculatorBtnText[0];
    if (tm.ReadColor(L"TextExtended", m_clrCalculatorBtnText[1]))
        m_clrCalculatorBtnText[2] = m_clrCalculatorBtnText[1];
    tm.ReadColor(L"TextUser", m_clrCalculatorBtnText[2]);
    return TRUE;
}

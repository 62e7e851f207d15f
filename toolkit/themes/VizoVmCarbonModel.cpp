// The Carbon look: its members, the colour set-up that loads the black
// Office 2007 style and then the Carbon document over it, and the reset.
#include "VizoVisualManagerCarbon.h"
#include "VizoStyleSectionReader.h"

#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoMenuImages.h"
#include "VizoTagManager.h"

#include "Resources.h"
#include "WinApp.h"
#include "WinMetrics.h"

#include <algorithm>

// Supplies the runtime class data and the function that creates an object from it, so the manager
// can be made from its CRuntimeClass. This relies on the constructor that takes no arguments.
IMPLEMENT_DYNCREATE(CVizoVisualManagerCarbon, CVizoVisualManager2007)

namespace {

// Returns the section's text without reporting whether the tag was found. It suits sections where
// the caller must go on in either case, for example to set colours that default to other colours.
CString CarbonSection(CVizoTagManager& tm, LPCTSTR lpszTag)
{
    CString text;
    tm.ExtractTag(lpszTag, text);
    return text;
}

// Clears the loading flag on every way out of a load.
class CarbonLoadScope {
public:
    // Holds a reference to the caller's flag, so the flag has to outlive the scope. While it is
    // TRUE, OnUpdateSystemColors returns at once and the Carbon CleanStyle does nothing.
    explicit CarbonLoadScope(BOOL& bFlag) : m_bFlag(bFlag) { m_bFlag = TRUE; }
    ~CarbonLoadScope() { m_bFlag = FALSE; }
    CarbonLoadScope(const CarbonLoadScope&) = delete;
    CarbonLoadScope& operator=(const CarbonLoadScope&) = delete;

private:
    BOOL& m_bFlag;
};

// The source colours a reset leaves at 0xFF000000 rather than -1.
BOOL IsUnsetAfterReset(int i)
{
    // Relies on the order of the enumeration: the range starts at the 3D tab colours and stops
    // just before the popup gradient. A source colour inserted between the two takes on this reset
    // value as well.
    return i >= CVizoVisualManagerCarbon::SrcTab3D && i < CVizoVisualManagerCarbon::SrcPopupGradientLight;
}

} // namespace

CVizoVisualManagerCarbon::CVizoVisualManagerCarbon()
{
    // The two menu gutter colours must start as kUnset, not kNone, because ParseCarbonStyle later
    // compares them with kUnset to see whether the document gave them a value.
    for (int i = 0; i < SrcCount; ++i)
        m_clrSrc[i] = IsUnsetAfterReset(i) || i == SrcMenuGutterLight || i == SrcMenuGutterDark ? kUnset : kNone;
    FillLinks();
}

CVizoVisualManagerCarbon::~CVizoVisualManagerCarbon() = default;

CString CVizoVisualManagerCarbon::GetStyleResourceID()
{
    return CString(L"CARBON_") + L"IDX_ZUZ_STYLE";
}

// The handle found by the platform search is checked again with FindResourceW, and just a module
// that really holds the style is stored with SetResourceHandle. On failure the stored handle is
// not touched, and the caller ends the load.
BOOL CVizoVisualManagerCarbon::FindStyleResource()
{
    const CString name = GetStyleResourceID();
    HINSTANCE hModule = PlatformFindResourceHandle(name, L"STYLE_XML");
    if (hModule == nullptr || ::FindResourceW(hModule, name, L"STYLE_XML") == nullptr)
        return FALSE;
    SetResourceHandle(hModule);
    return TRUE;
}

// Tells whether the images and gradients can be shown: more than 8 bits per pixel and neither high
// contrast scheme. A 256 colour display has exactly 8 bits and is refused. Before the global data
// is built the answer is FALSE.
BOOL CVizoVisualManagerCarbon::IsStyledDisplay()
{
    if (!VIZOIsGlobalDataBuilt())
        return FALSE;
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    return gd.m_nBitsPerPixel > 8 && !gd.m_bIsBlackHighContrast && !gd.m_bIsWhiteHighContrast;
}

// Visits the source copies, which keep what the document supplied, along with drawn renderers that
// Carbon resets itself. CleanStyle cleans through this list, so a renderer added to the class has
// to be added here too, or its images outlast a reset.
template <class F> void CVizoVisualManagerCarbon::ForEachCarbonRenderer(F f)
{
    for (CVizoControlRenderer* r :
         {&m_ctrlMainBorderCaptionSrc, &m_ctrlMainBorderLSrc, &m_ctrlMainBorderRSrc, &m_ctrlMainBorderTBSrc,
          &m_ctrlMainBorderSrc, &m_ctrlMDIChildBorderSrc, &m_ctrlMiniBorderCaptionSrc, &m_ctrlMiniBorderTBSrc,
          &m_ctrlMiniBorderSrc, &m_ctrlDialogBorderSrc, &m_ctrlStatusBarBackSrc, &m_ctrlStatusBarBackExtSrc,
          &m_ctrlMenuBarBtnSrc, &m_ctrlPopupBorderSrc, &m_ctrlToolBarBtnSrc, &m_ctrlMenuItemBackSrc,
          &m_ctrlRibbonBtnPushSrc, &m_ctrlMainBorderL, &m_ctrlMainBorderR, &m_ctrlMainBorderTB,
          &m_ctrlMiniBorderCaption, &m_ctrlMiniBorderTB, &m_ctrlMiniBorder, &m_ctrlMiniSysBtn})
        f(*r);
    // Index 0 is the normal caption and index 1 the small one; both sets are visited.
    for (int i = 0; i < 2; ++i)
        for (CVizoControlRenderer* r :
             {&m_SysBtnBackSrc[i], &m_SysBtnBackCSrc[i], &m_SysBtnBackCarbonC[i], &m_SysBtnBackH[i], &m_SysBtnBackCH[i]})
            f(*r);
}

template <class F> void CVizoVisualManagerCarbon::ForEachCarbonImages(F f)
{
    for (CVizoToolBarImages* p : {&m_ToolBarGripperSrc, &m_ToolBarTearSrc, &m_StatusBarPaneBorderSrc,
                                  &m_StatusBarSizeBoxSrc, &m_MenuItemMarkerCSrc, &m_MenuItemMarkerRSrc})
        f(*p);
}

void CVizoVisualManagerCarbon::CleanStyle()
{
    // The nested refreshes of the load reach here; the load itself resets.
    if (m_bLoading)
        return;
    // The 2007 members are reset first, then the Carbon ones on top, so that the values assigned
    // below are the ones that remain.
    CVizoVisualManager2007::CleanStyle();
    ForEachCarbonRenderer([](CVizoControlRenderer& r) { r.CleanUp(); });
    ForEachCarbonImages([](CVizoToolBarImages& images) { images.Clear(); });
    for (int i = 0; i < SrcCount; ++i) {
        // Two groups are reset, each to its own empty value. A colour in neither group keeps what
        // it last held until a document supplies a new one.
        if (IsUnsetAfterReset(i) || i == SrcMenuGutterLight || i == SrcMenuGutterDark)
            m_clrSrc[i] = kUnset;
        else if (i == SrcBarFace || i == SrcActiveCaption || i == SrcInactiveCaption ||
                 i == SrcFloatToolBarBorder || i == SrcDlgBackColor || i == SrcDlgButtonsAreaColor ||
                 i == SrcMainClientArea || (i >= SrcBarsBkgnd && i <= SrcCaptionBarGradientDark))
            m_clrSrc[i] = kNone;
    }
    m_clrLinkText = m_clrLinkHotText = m_clrActionText = kUnset;
    m_ToolTipParamsSrc = CVizoToolTipParams();
    m_pNcPaintWnd = nullptr;
    m_bLoaded = FALSE;
}

// Loads in two layers: the black 2007 style as a base, then the Carbon document, which replaces
// what it mentions. Elements absent from the document therefore keep the look of the black style.
// The 2007 code works on class-wide settings, so these are saved before the load and put back
// after a completed one.
void CVizoVisualManagerCarbon::OnUpdateSystemColors()
{
    // 1.
    if (m_bLoading || CVizoVisualManagerBase::GetActive() != this)
        return;
    // 2.
    const CVizoGlobalData* pgd = VIZOIsGlobalDataBuilt() ? &VIZOGetGlobalData() : nullptr;
    // On displays that cannot show alpha-blended images or styled colours, the plain 2007 refresh
    // does the whole job and no Carbon document is read. The null test comes first because the
    // later conditions read through the pointer.
    if (pgd == nullptr || pgd->m_bIsWindows9x || !pgd->m_bIsOSAlphaBlendingSupport || !IsStyledDisplay()) {
        CVizoVisualManager2007::OnUpdateSystemColors();
        return;
    }
    // 3.
    CarbonLoadScope loading(m_bLoading);
    // Style, module, image prefix and the auto-free setting are shared by the 2007 class, not kept
    // per object. The copies must be taken before SetStyle below, which changes them for the black
    // style.
    const int nSavedStyle = Style_;
    const HINSTANCE hSavedModule = ResourceHandle;
    const CString strSavedPrefix = ImageIdPrefix;
    const BOOL bSavedAutoFree = AutoFreeResource;
    // Switched off so that choosing another style during the load does not free the module held in
    // hSavedModule, which is put back at the end.
    AutoFreeResource = FALSE;
    // 4.
    if (!SetStyle(VS2007_ObsidianBlack))
        return;
    // 5. The 2007 load stops early while its loaded flag stands, and the
    // Carbon reset it calls is held off: clear its members here so a second
    // refresh reads the black style again.
    CVizoVisualManager2007::CleanStyle();
    CVizoVisualManager2007::OnUpdateSystemColors();
    // 6.
    if (!FindStyleResource())
        return;
    // 7.-8.
    const HINSTANCE hPrevious = AfxGetResourceHandle();
    if (ResourceHandle != nullptr)
        AfxSetResourceHandle(ResourceHandle);
    // These two colours are class-wide, so they are set to kNone before the read, whatever the
    // 2007 load left in them, and again after it.
    CVizoTagManager::m_clrBase = CVizoTagManager::m_clrTarget = kNone;
    CVizoTagManager doc;
    CString style;
    BOOL bRead = doc.LoadFromResource(GetStyleResourceID(), L"STYLE_XML");
    // 9.-12.
    if (bRead) {
        doc.ExtractTag(L"STYLE", style);
        bRead = ParseCarbonStyle(style);
    }
    // Done ahead of the test of bRead, so the application gets its own resource module back
    // whether the document was read or not.
    AfxSetResourceHandle(hPrevious);
    CVizoTagManager::m_clrBase = CVizoTagManager::m_clrTarget = kNone;
    if (!bRead)
        return;
    // 12. The 2007 class-wide style as it was.
    ResourceHandle = hSavedModule;
    ImageIdPrefix = strSavedPrefix;
    AutoFreeResource = bSavedAutoFree;
    SetStyle(nSavedStyle);
    // 13.
    ApplyHueSaturation();
}

// Checks the version, then passes each section to its parser. A document without NUMBER 2007 is
// refused before any section is read, which leaves the black style's colours in place.
BOOL CVizoVisualManagerCarbon::ParseCarbonStyle(const CString& strStyle)
{
    if (!VIZOIsGlobalDataBuilt())
        return FALSE;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // 9.
    m_nType = 20;
    CVizoTagManager tm(strStyle);
    // The black style beneath has set the loaded flag already: only this
    // document's own version counts.
    BOOL bVersion = FALSE;
    if (!strStyle.IsEmpty()) {
        CString version;
        tm.ExtractTag(L"VERSION", version);
        CVizoTagManager tmVersion(version);
        int nNumber = 0;
        tmVersion.ReadInt(L"NUMBER", nNumber);
        if (nNumber == 2007) {
            int nType = m_nType;
            // A single-digit type is raised to the two-digit scale: 2 becomes 20, while 21 stays
            // as it is. If no type is given, the default of 20 set above remains.
            if (tmVersion.ReadInt(L"TYPE", nType))
                m_nType = nType >= 0 && nType < 10 ? nType * 10 : nType;
            m_bLoaded = bVersion = TRUE;
        }
        CString prefix;
        // The prefix is accepted from a document with the right version alone and trimmed of
        // blanks around the tag's text. It is a class-wide value, and OnUpdateSystemColors
        // restores the earlier one after the load.
        if (bVersion && tmVersion.ExtractTag(L"ID_PREFIX", prefix)) {
            prefix.Trim();
            ImageIdPrefix = prefix;
        }
    }
    if (!bVersion)
        return FALSE;
    // 10.
    m_szNcBtnSize[0] = CSize(::GetSystemMetrics(SM_CXSIZE), ::GetSystemMetrics(SM_CYSIZE));
    m_szNcBtnSize[1] = CSize(::GetSystemMetrics(SM_CXSMSIZE), ::GetSystemMetrics(SM_CYSMSIZE));
    // 11.
    CString text;
    // The order of the sections matters because later ones default to colours from earlier ones.
    // The bars use the bar text read in GLOBALS, and OUTLOOK and POPUP start from colours read in
    // BARS. Moving a section up would make it copy values left by the previous style.
    if (tm.ExtractTag(L"GLOBALS", text))
        ParseGlobals(text);
    if (tm.ExtractTag(L"MAINWND", text))
        ParseMainWnd(text);
    if (tm.ExtractTag(L"MINIWND", text))
        ParseMiniWnd(text);
    if (tm.ExtractTag(L"MENU", text))
        ParseMenu(text);
    if (tm.ExtractTag(L"BARS", text))
        ParseBars(text);
    if (tm.ExtractTag(L"TABS", text))
        ParseTabs(text);
    if (tm.ExtractTag(L"RIBBON", text))
        ParseRibbon(text);
    m_clrOutlookCaptionTextNormal = m_clrOutlookPageTextNormal = m_clrOutlookPageTextHighlighted =
        m_clrOutlookPageTextPressed = m_clrCaptionBarText;
    // ParseOutlook reads text colours alone, so the black style's Outlook images would otherwise
    // stay under the Carbon colours.
    m_ctrlOutlookWndBar.CleanUp();
    m_ctrlOutlookWndPageBtn.CleanUp();
    if (tm.ExtractTag(L"OUTLOOK", text))
        ParseOutlook(text);
    // The popup gradient follows the general bar gradient unless POPUP names its own. These copies
    // must stand before ParsePopup, which overwrites just what it finds.
    m_clrSrc[SrcPopupGradientLight] = m_clrSrc[SrcBarsGradientLight];
    m_clrSrc[SrcPopupGradientDark] = m_clrSrc[SrcBarsGradientDark];
    if (tm.ExtractTag(L"POPUP", text))
        ParsePopup(text);
    // 12.
    for (int i : {SrcMenuGutterLight, SrcMenuGutterDark})
        if (m_clrSrc[i] == kUnset)
            m_clrSrc[i] = m_clrSrc[SrcToolBarGradientLight];
    // Brushes hold a copy of their colour, so they are rebuilt after the sections have set the
    // final values.
    RemakeBrush(m_brToolbarLight, m_clrSrc[SrcToolBarGradientLight]);
    RemakeBrush(m_tabAreaBrush, gd.m_clrBarFace);
    m_inactiveTabTextColor = m_clrTab3DTextInactive;
    m_clrRibbonMainPanelBkgnd = m_clrMainClientArea;
    RemakeBrush(m_brRibbonMainPanelBkgnd, m_clrRibbonMainPanelBkgnd);
    return TRUE;
}

// Uses one pattern throughout: a colour is first given the value of a related one and then read,
// so a tag in the document wins and an absent tag leaves the related value. The assignments and
// reads must therefore keep their order.
void CVizoVisualManagerCarbon::ParseGlobals(const CString& strItem)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    CVizoTagManager tm(strItem);
    COLORREF* const src = m_clrSrc;
    tm.ReadColor(L"BarText", gd.m_clrBarText);
    tm.ReadColor(L"BarFace", src[SrcBarFace]);
    tm.ReadColor(L"ActiveCaption", src[SrcActiveCaption]);
    // One caption text colour serves active and inactive windows until InactiveCaptionText, read
    // further down, replaces the second. If CaptionText is not in the document, both keep their
    // present values.
    if (tm.ReadColor(L"CaptionText", gd.m_clrCaptionText))
        gd.m_clrInactiveCaptionText = gd.m_clrCaptionText;
    src[SrcInactiveCaption] = src[SrcActiveCaption];
    tm.ReadColor(L"InactiveCaption", src[SrcInactiveCaption]);
    tm.ReadColor(L"InactiveCaptionText", gd.m_clrInactiveCaptionText);
    tm.ReadColor(L"BarShadow", src[SrcBarShadow]);
    tm.ReadColor(L"BarDkShadow", src[SrcBarDkShadow]);
    tm.ReadColor(L"BarLight", src[SrcBarLight]);
    tm.ReadColor(L"FloatToolBarBorder", src[SrcFloatToolBarBorder]);
    tm.ReadColor(L"HighlightGradientDark", src[SrcHighlightGradientDark]);
    tm.ReadColor(L"HighlightGradientLight", src[SrcHighlightGradientLight]);
    // The pressed gradient defaults to the highlight gradient turned round, and the checked one to
    // the pressed one turned round again. With highlight dark D and light L, pressed gets dark L
    // and light D, and checked gets dark D and light L, the same as the highlight.
    src[SrcHighlightDnGradientDark] = src[SrcHighlightGradientLight];
    src[SrcHighlightDnGradientLight] = src[SrcHighlightGradientDark];
    tm.ReadColor(L"HighlightDnGradientDark", src[SrcHighlightDnGradientDark]);
    tm.ReadColor(L"HighlightDnGradientLight", src[SrcHighlightDnGradientLight]);
    src[SrcHighlightCheckedGradientDark] = src[SrcHighlightDnGradientLight];
    src[SrcHighlightCheckedGradientLight] = src[SrcHighlightDnGradientDark];
    tm.ReadColor(L"HighlightCheckedGradientDark", src[SrcHighlightCheckedGradientDark]);
    tm.ReadColor(L"HighlightCheckedGradientLight", src[SrcHighlightCheckedGradientLight]);
    tm.ReadColor(L"PressedButtonBorder", src[SrcPressedButtonBorder]);
    COLORREF highlight = kNone, highlightText = kNone;
    const BOOL bHighlight = tm.ReadColor(L"Highlight", highlight);
    // The highlight background and its text are taken as a pair. With just one of them given,
    // neither is used, since a new text colour on an old background might be unreadable.
    if (tm.ReadColor(L"HighlightText", highlightText) && bHighlight) {
        gd.m_clrHilite = highlight;
        gd.m_clrTextHilite = highlightText;
        RemakeBrush(gd.m_brHilite, highlight);
    }
    tm.ReadColor(L"LinkText", m_clrLinkText);
    tm.ReadColor(L"LinkHotText", m_clrLinkHotText);
    tm.ReadColor(L"ActionText", m_clrActionText);
    tm.ReadColor(L"MenuShadowColor", m_clrMenuShadowBase);
    // Dialogs default to the light bar colour and their button area to the bar shadow, so both
    // defaults depend on the bar colours read above.
    src[SrcDlgBackColor] = src[SrcBarLight];
    tm.ReadColor(L"DlgBackColor", src[SrcDlgBackColor]);
    src[SrcDlgButtonsAreaColor] = src[SrcBarShadow];
    tm.ReadColor(L"DlgButtonsAreaColor", src[SrcDlgButtonsAreaColor]);
    m_bToolTipParams = tm.ReadToolTipParams(L"TOOLTIP", m_ToolTipParamsSrc);
    // The drawn parameters are a copy; the source set stays as the document gave it.
    m_ToolTipParams = m_ToolTipParamsSrc;
}

void CVizoVisualManagerCarbon::ParseMainWnd(const CString& strItem)
{
    CVizoTagManager tm(strItem);
    CString text;
    // Reads an element into the source renderer and copies it to the drawn one just when the read
    // succeeds. If the element is absent, the drawn renderer keeps the image from the black style
    // beneath.
    const auto readCopy = [this](CVizoTagManager& t, LPCTSTR lpszTag, CVizoControlRenderer& src,
                                 CVizoControlRenderer& dst, LPCTSTR lpszImage) {
        if (ReadRenderer(t, lpszTag, src, lpszImage))
            src.CopyTo(dst);
    };
    if (tm.ExtractTag(L"CAPTION", text)) {
        CVizoTagManager caption(text);
        // The old font has to be released first, because a CFont that still holds a handle cannot
        // take a new one. The new font follows the system's caption font, so this also picks up a
        // change of the system metrics.
        m_fontCaption.DeleteObject();
        NONCLIENTMETRICSW ncm{};
        ncm.cbSize = sizeof(ncm);
        if (VIZOGetGlobalData().GetNonClientMetrics(ncm))
            m_fontCaption.CreateFontIndirect(&ncm.lfCaptionFont);
        caption.ReadColor(L"ActiveText", m_clrAppCaptionActiveText);
        caption.ReadColor(L"InactiveText", m_clrAppCaptionInactiveText);
        caption.ReadColor(L"ActiveTitleText", m_clrAppCaptionActiveTitleText);
        caption.ReadColor(L"InactiveTitleText", m_clrAppCaptionInactiveTitleText);
        caption.ReadBool(L"TextCenter", m_bNcTextCenter);
        readCopy(caption, L"BORDER", m_ctrlMainBorderCaptionSrc, m_ctrlMainBorderCaption, L"MAINBRD_CAPTION");

        CVizoTagManager buttons(CarbonSection(caption, L"BUTTONS"));
        const LPCTSTR normals[2] = {L"NORMAL", L"NORMAL_SMALL"};
        const LPCTSTR closes[2] = {L"CLOSE", L"CLOSE_SMALL"};
        // The first pass reads the normal buttons and the second the small ones, whose glyph
        // strips carry the suffix _S in their names.
        for (int i = 0; i < 2; ++i) {
            const CString suffix = i == 0 ? L"" : L"_S";
            // The image size is set before loading, because the strip is divided into images of
            // that size. Clearing first removes the black style's glyphs, which would otherwise
            // stay in the same strip.
            const auto loadStrip = [&](CVizoToolBarImages& strip, LPCTSTR lpszName, CSize size) {
                strip.Clear();
                strip.SetAutoCheckPremultiplied(TRUE);
                strip.SetImageSize(size);
                strip.LoadStr(MakeResourceID(CString(lpszName) + suffix));
            };
            // The element's own text describes the back images.
            const auto readBacks = [&](const CString& element, LPCTSTR lpszBack, CVizoControlRenderer& src,
                                       CVizoControlRenderer& dst, LPCTSTR lpszHot, CVizoControlRenderer& hot) {
                // A read takes the element out of its text: one wrapper each.
                CVizoTagManager wrapper(CString(L"<B>") + element + L"</B>");
                readCopy(wrapper, L"B", src, dst, lpszBack);
                CVizoTagManager wrapperHot(CString(L"<B>") + element + L"</B>");
                ReadRenderer(wrapperHot, L"B", hot, lpszHot);
            };
            CString element;
            if (buttons.ExtractTag(normals[i], element)) {
                CVizoTagManager tmButton(element);
                CSize icon(0, 0);
                // Without an IconSize the strips cannot be divided, so none is loaded and the
                // earlier glyphs remain. The back images are read in either case.
                if (tmButton.ReadSize(L"IconSize", icon)) {
                    loadStrip(m_SysBtnRestore[i], L"SYS_BTN_RESTORE", icon);
                    loadStrip(m_SysBtnMaximize[i], L"SYS_BTN_MAXIMIZE", icon);
                    loadStrip(m_SysBtnMinimize[i], L"SYS_BTN_MINIMIZE", icon);
                    loadStrip(m_SysBtnHelp[i], L"SYS_BTN_HELP", icon);
                }
                readBacks(element, L"SYS_BTN_BACK", m_SysBtnBackSrc[i], m_SysBtnBack[i], L"SYS_BTN_BACK_H",
                          m_SysBtnBackH[i]);
            }
            // Close has its own element, glyph size and back images. Its back goes to
            // m_SysBtnBackCarbonC, which the frame code uses for both the layout width and the
            // drawing of the close button.
            if (buttons.ExtractTag(closes[i], element)) {
                CVizoTagManager tmButton(element);
                CSize icon(0, 0);
                if (tmButton.ReadSize(L"IconSize", icon))
                    loadStrip(m_SysBtnClose[i], L"SYS_BTN_CLOSE", icon);
                readBacks(element, CString(L"SYS_BTN_BACK_C") + suffix, m_SysBtnBackCSrc[i], m_SysBtnBackCarbonC[i],
                          CString(L"SYS_BTN_BACK_C_H") + suffix, m_SysBtnBackCH[i]);
            }
        }
    }
    readCopy(tm, L"BORDER", m_ctrlMainBorderSrc, m_ctrlMainBorder, L"MAINBRD");
    readCopy(tm, L"BORDER_L", m_ctrlMainBorderLSrc, m_ctrlMainBorderL, L"MAINBRD_L");
    readCopy(tm, L"BORDER_R", m_ctrlMainBorderRSrc, m_ctrlMainBorderR, L"MAINBRD_R");
    readCopy(tm, L"BORDER_TB", m_ctrlMainBorderTBSrc, m_ctrlMainBorderTB, L"MAINBRD_TB");
    readCopy(tm, L"BORDER_MDICHILD", m_ctrlMDIChildBorderSrc, m_ctrlMDIChildBorder, L"MDICHILDBRD");
    // The brush is rebuilt just when the document gives a colour; otherwise the colour and brush
    // of the black style stay together as a matching pair.
    if (tm.ReadColor(L"MainClientArea", m_clrSrc[SrcMainClientArea])) {
        m_clrMainClientArea = m_clrSrc[SrcMainClientArea];
        RemakeBrush(m_brMainClientArea, m_clrMainClientArea);
    }
}

// Reads the small floating frames. The caption and border parts go through a source copy, while
// the button strip is read straight into the renderer that is drawn; OnDrawCaptionButton takes its
// images 0 to 5 from it.
void CVizoVisualManagerCarbon::ParseMiniWnd(const CString& strItem)
{
    CVizoTagManager tm(strItem);
    CVizoTagManager caption(CarbonSection(tm, L"CAPTION"));
    if (ReadRenderer(caption, L"BORDER", m_ctrlMiniBorderCaptionSrc, L"MINIBRD_CAPTION"))
        m_ctrlMiniBorderCaptionSrc.CopyTo(m_ctrlMiniBorderCaption);
    ReadRenderer(caption, L"BUTTONS", m_ctrlMiniSysBtn, L"MINI_SYS_BTN");
    if (ReadRenderer(tm, L"BORDER", m_ctrlMiniBorderSrc, L"MINIBRD"))
        m_ctrlMiniBorderSrc.CopyTo(m_ctrlMiniBorder);
    if (ReadRenderer(tm, L"BORDER_TB", m_ctrlMiniBorderTBSrc, L"MINIBRD_TB"))
        m_ctrlMiniBorderTBSrc.CopyTo(m_ctrlMiniBorderTB);
}

void CVizoVisualManagerCarbon::ParseMenu(const CString& strItem)
{
    CVizoTagManager tm(strItem);
    COLORREF* const src = m_clrSrc;
    // Gutter colours that are not given stay at their reset value here. ParseCarbonStyle fills
    // them in once the toolbar gradient is known.
    tm.ReadColor(L"Light", src[SrcMenuLight]);
    tm.ReadColor(L"GutterLight", src[SrcMenuGutterLight]);
    tm.ReadColor(L"GutterDark", src[SrcMenuGutterDark]);
    m_menuRunStripColor = kUnset;
    tm.ReadColor(L"Rarely", src[SrcMenuRarely]);
    tm.ReadColor(L"Border", src[SrcMenuBorder]);
    tm.ReadColor(L"Separator1", src[SrcMenuSeparator1]);
    tm.ReadColor(L"Separator2", src[SrcMenuSeparator2]);
    // A local variable is enough, since the group background is kept as a brush and no source
    // colour is stored for it.
    COLORREF clr = kNone;
    if (tm.ReadColor(L"GroupBackground", clr))
        RemakeBrush(m_brMenuGroupBackground, clr);
    tm.ReadColor(L"GroupText", m_clrMenuGroupText);
    tm.ReadColor(L"ItemBorder", src[SrcMenuItemBorder]);
    if (ReadRenderer(tm, L"ItemBack", m_ctrlMenuItemBackSrc, L"MENU_ITEM_BACK"))
        m_ctrlMenuItemBackSrc.CopyTo(m_ctrlMenuItemBack);
    if (ReadImages(tm, L"ItemCheck", m_MenuItemMarkerCSrc, L"MENU_ITEM_MARKER_C"))
        m_MenuItemMarkerCSrc.CopyTo(m_MenuItemMarkerC);
    if (ReadImages(tm, L"ItemRadio", m_MenuItemMarkerRSrc, L"MENU_ITEM_MARKER_R"))
        m_MenuItemMarkerRSrc.CopyTo(m_MenuItemMarkerR);
    // The text colours come after the item images and before the glyph colours, because the normal
    // text colour is passed on below as the base for the glyphs.
    tm.ReadColor(L"TextNormal", m_clrMenuText);
    tm.ReadColor(L"TextHighlighted", m_clrMenuTextHighlighted);
    tm.ReadColor(L"TextDisabled", m_clrMenuTextDisabled);

    // The standard menu glyphs are built from the toolkit's own images.
    m_clrMenuGlyph = CVizoStyleSectionReader::ReadMenuGlyphColors(tm, m_clrMenuText);
}

// Passes colours down from one kind of bar to the next: DEFAULT to the toolbar, the toolbar to the
// menu bar and caption bar, and the menu bar to the status bar. Each step copies first and reads
// second, so the blocks cannot be reordered freely.
void CVizoVisualManagerCarbon::ParseBars(const CString& strItem)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    CVizoTagManager tm(strItem);
    COLORREF* const src = m_clrSrc;
    CString text;
    {
        CVizoTagManager def(CarbonSection(tm, L"DEFAULT"));
        def.ReadColor(L"Bkgnd", src[SrcBarsBkgnd]);
        def.ReadColor(L"GradientLight", src[SrcBarsGradientLight]);
        // A document that gives just the light colour gets a plain fill, as both ends of the
        // gradient are then equal.
        src[SrcBarsGradientDark] = src[SrcBarsGradientLight];
        def.ReadColor(L"GradientDark", src[SrcBarsGradientDark]);
    }
    if (tm.ExtractTag(L"TOOLBAR", text)) {
        CVizoTagManager bar(text);
        src[SrcToolBarGradientLight] = src[SrcBarsGradientLight];
        src[SrcToolBarGradientDark] = src[SrcBarsGradientDark];
        // Mixed from the general bar gradient, before the toolbar's own gradient is read, so a
        // special toolbar gradient does not change it.
        src[SrcImageHighlight] =
            CVizoDrawManager::MixColorsHSV(src[SrcBarsGradientDark], src[SrcBarsGradientLight], 1.0, 1, 1);
        bar.ReadColor(L"GradientLight", src[SrcToolBarGradientLight]);
        bar.ReadColor(L"GradientDark", src[SrcToolBarGradientDark]);
        // A vertical toolbar uses the horizontal gradient unless it has its own. The copy stands
        // after the two reads above so that it takes the toolbar's final colours and not the
        // general ones.
        src[SrcToolBarGradientVertLight] = src[SrcToolBarGradientLight];
        src[SrcToolBarGradientVertDark] = src[SrcToolBarGradientDark];
        bar.ReadColor(L"GradientVertLight", src[SrcToolBarGradientVertLight]);
        bar.ReadColor(L"GradientVertDark", src[SrcToolBarGradientVertDark]);
        bar.ReadColor(L"CustomizeButtonGradientLight", src[SrcCustomizeButtonGradientLight]);
        bar.ReadColor(L"CustomizeButtonGradientDark", src[SrcCustomizeButtonGradientDark]);
        if (ReadImages(bar, L"GRIPPER", m_ToolBarGripperSrc, L"GRIPPER"))
            m_ToolBarGripperSrc.CopyTo(m_ToolBarGripper);
        if (ReadImages(bar, L"TEAR", m_ToolBarTearSrc, L"TEAR"))
            m_ToolBarTearSrc.CopyTo(m_ToolBarTear);
        if (ReadRenderer(bar, L"BUTTON", m_ctrlToolBarBtnSrc, L"TB_BTN"))
            m_ctrlToolBarBtnSrc.CopyTo(m_ctrlToolBarBtn);
        // Normal and highlighted text both start from the bar text of GLOBALS. Disabled text has
        // no such default and keeps its present value if the tag is absent.
        m_clrToolBarBtnText = m_clrToolBarBtnTextHighlighted = gd.m_clrBarText;
        bar.ReadColor(L"TextNormal", m_clrToolBarBtnText);
        bar.ReadColor(L"TextHighlighted", m_clrToolBarBtnTextHighlighted);
        bar.ReadColor(L"TextDisabled", m_clrToolBarBtnTextDisabled);
        bar.ReadColor(L"BottomLineColor", src[SrcToolBarBottomLine]);
        // The default separator is derived from the bottom line, so that line's colour has to be
        // read first. The light separator starts as white.
        src[SrcToolBarSeparatorDark] =
            CVizoDrawManager::BlendColors(src[SrcToolBarBottomLine], RGB(255, 255, 255), 95);
        bar.ReadColor(L"SeparatorDark", src[SrcToolBarSeparatorDark]);
        src[SrcToolBarSeparatorLight] = RGB(255, 255, 255);
        bar.ReadColor(L"SeparatorLight", src[SrcToolBarSeparatorLight]);
    }
    if (tm.ExtractTag(L"MENUBAR", text)) {
        CVizoTagManager bar(text);
        // These defaults come from the toolbar after its own tags are read, so a menu bar without
        // colours matches the toolbar beside it.
        src[SrcMenuBarGradientLight] = src[SrcToolBarGradientLight];
        src[SrcMenuBarGradientDark] = src[SrcToolBarGradientDark];
        m_clrMenuBarBtnText = m_clrToolBarBtnText;
        m_clrMenuBarBtnTextHighlighted = m_clrToolBarBtnTextHighlighted;
        m_clrMenuBarBtnTextDisabled = m_clrToolBarBtnTextDisabled;
        bar.ReadColor(L"GradientLight", src[SrcMenuBarGradientLight]);
        bar.ReadColor(L"GradientDark", src[SrcMenuBarGradientDark]);
        src[SrcMenuBarGradientVertLight] = src[SrcMenuBarGradientLight];
        src[SrcMenuBarGradientVertDark] = src[SrcMenuBarGradientDark];
        bar.ReadColor(L"GradientVertLight", src[SrcMenuBarGradientVertLight]);
        bar.ReadColor(L"GradientVertDark", src[SrcMenuBarGradientVertDark]);
        bar.ReadColor(L"TextNormal", m_clrMenuBarBtnText);
        bar.ReadColor(L"TextHighlighted", m_clrMenuBarBtnTextHighlighted);
        bar.ReadColor(L"TextDisabled", m_clrMenuBarBtnTextDisabled);
        if (ReadRenderer(bar, L"BUTTON", m_ctrlMenuBarBtnSrc, L"MB_BTN"))
            m_ctrlMenuBarBtnSrc.CopyTo(m_ctrlMenuBarBtn);
    }
    {
        CVizoTagManager popup(CarbonSection(tm, L"POPUPBAR"));
        if (ReadRenderer(popup, L"BORDER", m_ctrlPopupBorderSrc, L"POPMENU_BRD"))
            m_ctrlPopupBorderSrc.CopyTo(m_ctrlPopupBorder);
    }
    if (tm.ExtractTag(L"STATUSBAR", text)) {
        CVizoTagManager status(text);
        if (ReadRenderer(status, L"BACK", m_ctrlStatusBarBackSrc, L"SB_BACK"))
            m_ctrlStatusBarBackSrc.CopyTo(m_ctrlStatusBarBack);
        if (ReadRenderer(status, L"BACK_EXT", m_ctrlStatusBarBackExtSrc, L"SB_BACK_EXT"))
            m_ctrlStatusBarBackExtSrc.CopyTo(m_ctrlStatusBarBack_Ext);
        if (ReadImages(status, L"PANEBORDER", m_StatusBarPaneBorderSrc, L"SB_PANEBRD"))
            m_StatusBarPaneBorderSrc.CopyTo(m_StatusBarPaneBorder);
        if (ReadImages(status, L"SIZEBOX", m_StatusBarSizeBoxSrc, L"SB_SIZEBOX"))
            m_StatusBarSizeBoxSrc.CopyTo(m_StatusBarSizeBox);
        // Status bar text follows the menu bar. Both disabled colours start from one value, but
        // TextDisabled does not carry over to the extended bar, which has its own tag.
        m_clrStatusBarText = m_clrMenuBarBtnText;
        m_clrStatusBarTextDisabled = m_clrExtenedStatusBarTextDisabled = m_clrMenuBarBtnTextDisabled;
        status.ReadColor(L"TextNormal", m_clrStatusBarText);
        status.ReadColor(L"TextDisabled", m_clrStatusBarTextDisabled);
        status.ReadColor(L"TextExtendedDisabled", m_clrExtenedStatusBarTextDisabled);
    }
    {
        CVizoTagManager caption(CarbonSection(tm, L"CAPTIONBAR"));
        // Runs even when the document has no CAPTIONBAR, so the caption bar gradient still follows
        // the new toolbar gradient.
        src[SrcCaptionBarGradientLight] = src[SrcToolBarGradientLight];
        src[SrcCaptionBarGradientDark] = src[SrcToolBarGradientDark];
        caption.ReadColor(L"GradientLight", src[SrcCaptionBarGradientLight]);
        caption.ReadColor(L"GradientDark", src[SrcCaptionBarGradientDark]);
        // The message text takes the normal text colour just if that was given here.
        // ParseCarbonStyle later uses the normal colour as the default for the Outlook text.
        if (caption.ReadColor(L"TextNormal", m_clrCaptionBarText))
            m_clrCaptionBarTextMessage = m_clrCaptionBarText;
        caption.ReadColor(L"TextMessage", m_clrCaptionBarTextMessage);
    }
}

void CVizoVisualManagerCarbon::ParseTabs(const CString& strItem)
{
    CVizoTagManager tm(strItem);
    tm.ReadColor(L"TextColorActive", m_clrTabTextActive);
    tm.ReadColor(L"TextColorInactive", m_clrTabTextInactive);
    // The order of these names must match the order of the source colours, because the position is
    // added to the first index of the kind. Light, at position 4, goes to SrcTab3D + 4 for 3D tabs
    // and SrcTabFlat + 4 for flat ones.
    const LPCTSTR faceKeys[6] = {L"Face", L"Black", L"Dark", L"DarkShadow", L"Light", L"Highlight"};
    const auto readKind = [&](LPCTSTR lpszKind, int first, COLORREF& active, COLORREF& inactive) {
        CVizoTagManager kind(CarbonSection(tm, lpszKind));
        for (int i = 0; i < 6; ++i)
            kind.ReadColor(faceKeys[i], m_clrSrc[first + i]);
        kind.ReadColor(L"TextActive", active);
        kind.ReadColor(L"TextInactive", inactive);
    };
    readKind(L"3D", SrcTab3D, m_clrTab3DTextActive, m_clrTab3DTextInactive);
    readKind(L"FLAT", SrcTabFlat, m_clrTabFlatTextActive, m_clrTabFlatTextInactive);
}

// The buttons lie two levels down, in BUTTONS within PANEL. The push button keeps a source copy;
// the group button is read directly into the renderer that is drawn.
void CVizoVisualManagerCarbon::ParseRibbon(const CString& strItem)
{
    CVizoTagManager tm(strItem);
    CVizoTagManager panel(CarbonSection(tm, L"PANEL"));
    CVizoTagManager buttons(CarbonSection(panel, L"BUTTONS"));
    if (ReadRenderer(buttons, L"BUTTON_PUSH", m_ctrlRibbonBtnPushSrc, L"RB_BTN_PUSH"))
        m_ctrlRibbonBtnPushSrc.CopyTo(m_ctrlRibbonBtnPush);
    ReadRenderer(buttons, L"BUTTON_GROUP", m_ctrlRibbonBtnGroup, L"RB_BTN_GRP");
}

// Overwrites the defaults that ParseCarbonStyle has just taken from the caption bar text, so a
// colour not given here stays equal to that text.
void CVizoVisualManagerCarbon::ParseOutlook(const CString& strItem)
{
    CVizoTagManager tm(strItem);
    CVizoTagManager caption(CarbonSection(tm, L"CAPTION"));
    caption.ReadColor(L"TextNormal", m_clrOutlookCaptionTextNormal);
    CVizoTagManager page(CarbonSection(tm, L"PAGEBUTTON"));
    page.ReadColor(L"TextNormal", m_clrOutlookPageTextNormal);
    page.ReadColor(L"TextHighlighted", m_clrOutlookPageTextHighlighted);
    page.ReadColor(L"TextPressed", m_clrOutlookPageTextPressed);
}

// Either end of the gradient can be given alone; the other then keeps the general bar colour
// assigned before the call.
void CVizoVisualManagerCarbon::ParsePopup(const CString& strItem)
{
    CVizoTagManager tm(strItem);
    tm.ReadColor(L"GradientFillLight", m_clrSrc[SrcPopupGradientLight]);
    tm.ReadColor(L"GradientFillDark", m_clrSrc[SrcPopupGradientDark]);
}

/*
 * Turns sections of a style description into colours, brushes and renderer parameters. Most
 * methods take a tag manager placed on a section and write through references that already hold
 * fallback values, so they count on ReadColor leaving its target alone when a key is absent.
 * Several fallbacks chain from one key to the next, which makes the order of the reads
 * significant.
 */
#include "VizoStyleSectionReader.h"

#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoMenuImages.h"
#include "VizoTagManager.h"
#include "VizoToolTipParams.h"

#include "Brush.h"
#include "WinApp.h"

// The result of ExtractTag is not passed on. A caller that has to know whether the tag exists must
// call ExtractTag itself, as ReadMenuGlyphColors does.
CString CVizoStyleSectionReader::Section(CVizoTagManager& tm, LPCTSTR lpszTag)
{
    CString text;
    tm.ExtractTag(lpszTag, text);
    return text;
}

namespace {

void Remake(CBrush& brush, COLORREF clr)
{
    // The old GDI brush has to be released first, because a CBrush that still holds a handle
    // cannot take a new one.
    brush.DeleteObject();
    brush.CreateSolidBrush(clr);
}

} // namespace

void CVizoStyleSectionReader::ReadSystemBarColors(CVizoTagManager& tm, CVizoGlobalData& gd, COLORREF& clrMenuShadow,
                                                  CBrush& brFloatingBorder)
{
    if (tm.ReadColor(L"BarFace", gd.m_clrBarFace)) {
        Remake(gd.m_brBarFace, gd.m_clrBarFace);
        clrMenuShadow = gd.m_clrBarFace;
    }
    if (tm.ReadColor(L"ActiveCaption", gd.m_clrActiveCaption)) {
        // The active colour becomes the inactive one too, until InactiveCaption is read below. A
        // style giving only ActiveCaption thus shows both captions alike; reading the keys in the
        // other order would overwrite an explicit inactive colour.
        gd.m_clrInactiveCaption = gd.m_clrActiveCaption;
        Remake(gd.m_brActiveCaption, gd.m_clrActiveCaption);
    }
    if (tm.ReadColor(L"CaptionText", gd.m_clrCaptionText))
        gd.m_clrInactiveCaptionText = gd.m_clrCaptionText;
    tm.ReadColor(L"InactiveCaption", gd.m_clrInactiveCaption);
    // Remade without a test, since the colour may have come from either caption key.
    Remake(gd.m_brInactiveCaption, gd.m_clrInactiveCaption);
    tm.ReadColor(L"InactiveCaptionText", gd.m_clrInactiveCaptionText);
    tm.ReadColor(L"BarShadow", gd.m_clrBarShadow);
    tm.ReadColor(L"BarDkShadow", gd.m_clrBarDkShadow);
    tm.ReadColor(L"BarLight", gd.m_clrBarLight);
    tm.ReadColor(L"BarHilite", gd.m_clrBarHilite);
    // Without the key the palette's floating border brush stands.
    COLORREF clr = static_cast<COLORREF>(-1);
    if (tm.ReadColor(L"FloatToolBarBorder", clr))
        Remake(brFloatingBorder, clr);
}

void CVizoStyleSectionReader::ReadSystemHighlight(CVizoTagManager& tm, CVizoGlobalData& gd)
{
    // Read into locals first, because the two colours are taken only as a pair. With one key
    // missing, neither the colours nor the brush change, so a new background is never combined
    // with the old text colour.
    COLORREF highlight = static_cast<COLORREF>(-1), highlightText = static_cast<COLORREF>(-1);
    const BOOL bHighlight = tm.ReadColor(L"Highlight", highlight);
    const BOOL bHighlightText = tm.ReadColor(L"HighlightText", highlightText);
    if (bHighlight && bHighlightText) {
        gd.m_clrHilite = highlight;
        gd.m_clrTextHilite = highlightText;
        Remake(gd.m_brHilite, highlight);
    }
}

COLORREF CVizoStyleSectionReader::ReadMenuGlyphColors(CVizoTagManager& menu, COLORREF clrGlyph)
{
    // Images are prepared only when a resource handle and the global data exist. Without them the
    // colours are still read and returned.
    const BOOL bPrepare = AfxGetResourceHandle() != nullptr && VIZOIsGlobalDataBuilt();
    const auto prepare = [bPrepare](CVizoMenuImages::IMAGE_STATE state, COLORREF c) {
        if (bPrepare)
            CVizoMenuImages::PrepareImages(state, c);
    };
    CString colors;
    if (menu.ExtractTag(L"COLORS", colors)) {
        CVizoTagManager tmColors(std::move(colors));
        // Each read starts from the previous result. If only Black is given, Black2 uses it as
        // well and it is the colour returned; if both are given, Black2 is returned.
        tmColors.ReadColor(L"Black", clrGlyph);
        prepare(CVizoMenuImages::ImageBlack, clrGlyph);
        tmColors.ReadColor(L"Black2", clrGlyph);
        prepare(CVizoMenuImages::ImageBlack2, clrGlyph);
        const struct {
            LPCTSTR key;
            CVizoMenuImages::IMAGE_STATE state;
        } others[] = {{L"Gray", CVizoMenuImages::ImageGray},
                      {L"LtGray", CVizoMenuImages::ImageLtGray},
                      {L"White", CVizoMenuImages::ImageWhite},
                      {L"DkGray", CVizoMenuImages::ImageDkGray}};
        for (const auto& o : others) {
            COLORREF c = clrGlyph;
            // These four have no fallback: a state whose key is missing is not prepared here.
            if (tmColors.ReadColor(o.key, c))
                prepare(o.state, c);
        }
    } else {
        // Reached only without a COLORS section; when there is one, ImagesColor is not read.
        menu.ReadColor(L"ImagesColor", clrGlyph);
        prepare(CVizoMenuImages::ImageBlack, clrGlyph);
        prepare(CVizoMenuImages::ImageBlack2, clrGlyph);
    }
    return clrGlyph;
}

void CVizoStyleSectionReader::ReadKeyTipTextColors(CVizoTagManager& keyTip, BOOL bToolTipRead,
                                                   const CVizoToolTipParams& toolTip, COLORREF& clrNormal,
                                                   COLORREF& clrDisabled)
{
    constexpr COLORREF kNone = static_cast<COLORREF>(-1);
    keyTip.ReadColor(L"TextNormal", clrNormal);
    BOOL bInfoText = FALSE;
    // The text colour comes from the key, else the caller's value, else the tooltip's text colour
    // if that was read and set, else the system's tooltip text colour.
    if (clrNormal == kNone) {
        if (bToolTipRead && toolTip.m_clrText != kNone) {
            clrNormal = toolTip.m_clrText;
        } else {
            clrNormal = ::GetSysColor(COLOR_INFOTEXT);
            bInfoText = TRUE;
        }
    }
    keyTip.ReadColor(L"TextDisabled", clrDisabled);
    // The grayed colour goes with the system text colour; any other text colour is blended with
    // the bar window colour. Before the global data is built, an unset value stays unset.
    if (clrDisabled == kNone && VIZOIsGlobalDataBuilt()) {
        const CVizoGlobalData& gd = VIZOGetGlobalData();
        clrDisabled = bInfoText ? gd.m_clrGrayedText : CVizoDrawManager::BlendColors(clrNormal, gd.m_clrBarWindow, 50);
    }
}

CVizoStyleSectionReader::ContextCategory CVizoStyleSectionReader::ReadContextCategory(const CString& strCategory,
                                                                                     COLORREF clrText,
                                                                                     COLORREF clrTextHighlighted,
                                                                                     COLORREF clrTextActive)
{
    ContextCategory c;
    c.clrText = clrText;
    c.clrTextHighlighted = clrTextHighlighted;
    c.clrTextActive = clrTextActive;
    // The caption starts from the caller's normal text colour, not from the tab's. A TextNormal
    // inside TAB therefore leaves the caption text alone; only the one inside CAPTION changes it.
    c.clrCaptionText = clrText;
    CVizoTagManager tm(strCategory);
    tm.ReadControlRendererParams(L"BACK", c.back);
    {
        CVizoTagManager tmTab(Section(tm, L"TAB"));
        tmTab.ReadControlRendererParams(L"BUTTON", c.tab);
        tmTab.ReadColor(L"TextNormal", c.clrText);
        tmTab.ReadColor(L"TextHighlighted", c.clrTextHighlighted);
        tmTab.ReadColor(L"TextActive", c.clrTextActive);
    }
    {
        CVizoTagManager tmCaption(Section(tm, L"CAPTION"));
        tmCaption.ReadControlRendererParams(L"BACK", c.caption);
        tmCaption.ReadColor(L"TextNormal", c.clrCaptionText);
    }
    tm.ReadControlRendererParams(L"BUTTON_DEFAULT", c.button);
    tm.ReadControlRendererParams(L"SEPARATOR", c.separator);
    tm.ReadControlRendererParams(L"PANEL", c.panel);
    return c;
}

// Builds the start of an image name from a colour index: 0 gives RB_CTX_R_ and 4 gives RB_CTX_B_.
// An index out of range gives an empty string. Raising kContextColors needs a new letter here, or
// the added entry would be a null pointer.
CString CVizoStyleSectionReader::ContextImageBase(int nColor)
{
    static const LPCTSTR letters[kContextColors] = {L"R", L"O", L"Y", L"G", L"B", L"I", L"V"};
    return nColor >= 0 && nColor < kContextColors ? CString(L"RB_CTX_") + letters[nColor] + L"_" : CString();
}

void CVizoStyleSectionReader::CreateFromParams(CVizoControlRenderer& renderer, CVizoControlRendererParams params,
                                               const CString& strImage)
{
    // An empty image rectangle leaves the renderer as it was.
    if (params.m_rectImage.IsRectEmpty())
        return;
    // params is a by-value copy, so the caller's parameters keep their own image. The numeric id
    // is zeroed to leave the name as the only identification of the bitmap.
    params.m_strBmpResID = strImage;
    params.m_uiBmpResID = 0;
    renderer.Create(params);
}

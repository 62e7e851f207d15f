// The pieces of a style document that the image-skinned looks read alike:
// the Scenic look and the Office 2007 family share the document's layout of
// menu glyph colours, key tips and context categories.
#pragma once

#include "String.h"
#include "WinTypes.h"

#include "VizoControlRenderer.h"

class CBrush;
class CVizoGlobalData;
class CVizoTagManager;
class CVizoToolTipParams;

class CVizoStyleSectionReader {
public:
    // A section's text, taken out of tm; empty when the section is missing.
    static CString Section(CVizoTagManager& tm, LPCTSTR lpszTag);

    // GLOBALS' system bar colours, from BarFace (which also gives the menu
    // shadow) to FloatToolBarBorder (only then the floating border brush).
    static void ReadSystemBarColors(CVizoTagManager& globals, CVizoGlobalData& gd, COLORREF& clrMenuShadow,
                                    CBrush& brFloatingBorder);
    // Highlight and HighlightText, taken only as a pair.
    static void ReadSystemHighlight(CVizoTagManager& globals, CVizoGlobalData& gd);

    // The menu glyphs in the document's colours: COLORS (Black, Black2, then
    // Gray, LtGray, White, DkGray each defaulting to the last black), else
    // ImagesColor for both blacks. The images are built from the toolkit's
    // own, so only with a resource module. Answers the last black.
    static COLORREF ReadMenuGlyphColors(CVizoTagManager& menu, COLORREF clrGlyph);

    // KEYTIP's text colours. No TextNormal: the tooltip's text colour when
    // the document gave one, else the system's info text. No TextDisabled:
    // the gray text beside the info text, else the normal colour half
    // blended with the bar window.
    static void ReadKeyTipTextColors(CVizoTagManager& keyTip, BOOL bToolTipRead, const CVizoToolTipParams& toolTip,
                                     COLORREF& clrNormal, COLORREF& clrDisabled);

    // CONTEXT's CATEGORY record: one set of skins for all seven colours,
    // each colour's images named by its letter.
    struct ContextCategory {
        CVizoControlRendererParams back, tab, caption, button, separator, panel;
        COLORREF clrText, clrTextHighlighted, clrTextActive, clrCaptionText;
    };
    static constexpr int kContextColors = 7;
    // The colours start from the tab text colours given (caption: clrText).
    static ContextCategory ReadContextCategory(const CString& strCategory, COLORREF clrText,
                                               COLORREF clrTextHighlighted, COLORREF clrTextActive);
    // "RB_CTX_<letter>_" of colour index 0-6, before the look's prefix.
    static CString ContextImageBase(int nColor);
    // A record that was not read has no rectangle: nothing is created.
    static void CreateFromParams(CVizoControlRenderer& renderer, CVizoControlRendererParams params,
                                 const CString& strImage);
};

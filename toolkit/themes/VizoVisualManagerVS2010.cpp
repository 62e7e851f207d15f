// The VS2010 colour set-up and the global bar palette it writes.
#include "VizoVisualManagerVS2010.h"

#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoMenuImages.h"

#include "Bitmap.h"

// Fills the colours, brushes and pens of the VS2010 look in one pass and writes the bar palette
// into global data that outlives the theme object. The constructor and later colour updates go
// through OnUpdateSystemColors, which lets the VS2008 parent run first and then calls ApplyColors,
// unless the global data is not built or colours are reduced. Order matters inside ApplyColors,
// since later brushes and colours are made from fields set further up. UpdateGlobalBarColors is a
// separate entry point. The menu glyph tint is process-wide, so the destructor takes it off again.
IMPLEMENT_DYNCREATE(CVizoVisualManagerVS2010, CVizoVisualManagerVS2008)

namespace {

constexpr int kVsBtnFace = 15;    // COLOR_BTNFACE
constexpr int kVsBtnShadow = 16;  // COLOR_BTNSHADOW
constexpr int kVsBtnHilite = 20;  // COLOR_BTNHIGHLIGHT
constexpr int kVs3DDkShadow = 21; // COLOR_3DDKSHADOW
constexpr int kVs3DLight = 22;    // COLOR_3DLIGHT

// The glyph tint of the white ("state 3") menu images.
constexpr COLORREF kWhiteGlyphTint = RGB(206, 212, 221);

// Call this only while the brush is not selected into a device context, because GDI does not
// delete a selected object. The old handle goes first, as MFC expects an empty object when
// CreateSolidBrush attaches the new one. On a brush without a handle DeleteObject just returns
// FALSE, so the first call works too.
void ResetVsBrush(CBrush& br, COLORREF clr)
{
    br.DeleteObject();
    br.CreateSolidBrush(clr);
}

void ResetVsPen(CPen& pen, COLORREF clr)
{
    pen.DeleteObject();
    pen.CreatePen(PS_SOLID, 1, clr);
}

} // namespace

CVizoVisualManagerVS2010::CVizoVisualManagerVS2010()
{
    m_bGripperShadow = FALSE;
    m_connectMenuToButton = TRUE;
    m_bThemedTaskCaptions = TRUE;
    // Virtual dispatch inside a constructor stops at the class being built, so a derived theme
    // gets only the VS2010 colours from this call and has to run its own update.
    CVizoVisualManagerVS2010::OnUpdateSystemColors();
}

CVizoVisualManagerVS2010::~CVizoVisualManagerVS2010()
{
    // The tinted glyphs are process-wide: the next look must not inherit them.
    if (VIZOIsGlobalDataBuilt())
        CVizoMenuImages::PrepareImages(CVizoMenuImages::ImageWhite, static_cast<COLORREF>(-1));
}

// Both branches write the same five fields, so a change of mode leaves no colour of the other
// palette behind; the brush is then made from whichever face colour was chosen.
void CVizoVisualManagerVS2010::UpdateGlobalBarColors()
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (IsReducedColorMode()) {
        gd.m_clrBarFace = GetThemeSysColor(m_hThemeButton, kVsBtnFace);
        gd.m_clrBarShadow = GetThemeSysColor(m_hThemeButton, kVsBtnShadow);
        gd.m_clrBarHilite = GetThemeSysColor(m_hThemeButton, kVsBtnHilite);
        gd.m_clrBarDkShadow = GetThemeSysColor(m_hThemeButton, kVs3DDkShadow);
        gd.m_clrBarLight = GetThemeSysColor(m_hThemeButton, kVs3DLight);
    } else {
        gd.m_clrBarFace = RGB(240, 240, 240);
        gd.m_clrBarShadow = RGB(160, 160, 160);
        gd.m_clrBarHilite = RGB(255, 255, 255);
        gd.m_clrBarDkShadow = RGB(120, 120, 120);
        gd.m_clrBarLight = RGB(245, 245, 245);
    }
    ResetVsBrush(gd.m_brBarFace, gd.m_clrBarFace);
}

// The parent runs first because ApplyColors overwrites inherited fields such as m_barBackColor. If
// the global data is not built, the fields declared by this class stay as they were, 0 on a new
// object, until a later update fills them.
void CVizoVisualManagerVS2010::OnUpdateSystemColors()
{
    CVizoVisualManagerVS2008::OnUpdateSystemColors();
    if (!VIZOIsGlobalDataBuilt())
        return;
    if (IsReducedColorMode()) {
        // The overrides that fill dialogs test this brush and fall back.
        m_brDialogBackground.DeleteObject();
        return;
    }
    ApplyColors();
}

void CVizoVisualManagerVS2010::ApplyColors()
{
    // Rows top to bottom, most significant bit leftmost; 0 bits take the
    // text colour (the dots), 1 bits the background colour.
    static const WORD kPattern[8] = {0xDD, 0xDD, 0x77, 0x77, 0xDD, 0xDD, 0x77, 0x77};
    {
        // Each WORD is one padded scan line whose first byte holds the 8 pixels: 0xDD is 11011101,
        // dots at x = 2 and 6; 0x77 is 01110111, dots at x = 0 and 4. The brush keeps its own copy
        // of the pattern, so bmp may go at the end of the block.
        CBitmap bmp;
        bmp.CreateBitmap(8, 8, 1, 1, kPattern);
        m_brDockPattern.DeleteObject();
        m_brDockPattern.CreatePatternBrush(&bmp);
    }

    // Own colours first: the connector brush below is made of the pale face.
    m_clrActiveCaptionMiddle = RGB(255, 243, 207);
    m_clrActiveCaptionTop = RGB(255, 251, 240);
    m_clrActiveCaptionBottom = RGB(255, 236, 181);
    m_clrPaleFace = RGB(233, 236, 238);
    m_clrMenuBarBottom = RGB(174, 185, 205);
    m_clrMenuBarTop = RGB(202, 211, 226);
    m_clrTabGradientDark = RGB(76, 92, 116);
    m_clrTabGradientLight = RGB(107, 117, 121);
    m_clrEditBorderDisabled = RGB(164, 173, 186);
    m_clrComboField = RGB(241, 243, 248);
    m_clrComboFieldDisabled = RGB(213, 220, 232);
    m_clrInactiveCaptionBottom = RGB(62, 83, 120);
    m_clrInactiveCaptionTop = RGB(77, 96, 130);
    // A copy, not a link: a derived theme that changes m_clrPaleFace later must set this field
    // again.
    m_clrMenuGradientEnd = m_clrPaleFace;

    m_highlightColor = RGB(255, 239, 187);
    ResetVsBrush(m_highlightBrush, m_highlightColor);
    m_highlightPressedColor = RGB(255, 232, 166);
    ResetVsBrush(m_highlightPressedBrush, m_highlightPressedColor);
    m_highlightCheckedColor = RGB(255, 232, 166);
    ResetVsBrush(m_highlightCheckedBrush, m_highlightCheckedColor);
    m_clrMenuItemHighlight = RGB(255, 232, 166);
    m_clrHotFinish = RGB(255, 250, 235);
    m_clrHotStart = RGB(255, 236, 181);
    // Start and finish are equal, so the pressed gradient comes out as one flat colour.
    m_clrPressedFinish = RGB(255, 250, 235);
    m_clrPressedStart = RGB(255, 250, 235);
    m_barBackColor = RGB(208, 215, 236);
    ResetVsBrush(m_barBackBrush, m_barBackColor);
    m_highlightBorderColor = RGB(229, 195, 101);
    ResetVsPen(m_highlightBorderPen, m_highlightBorderColor);
    m_pressedBorderColor = RGB(229, 195, 101);
    m_clrToolbarLight = m_clrToolbarDark = RGB(156, 170, 193);
    // Has to stand before the brushes for the tab area, property list and dialog background, which
    // are made from m_clrFaceStart.
    m_clrFaceFinish = m_clrFaceStart = m_clrToolbarVertLight = m_clrToolbarVertDark = m_clrBarFaceTone =
        RGB(188, 199, 216);
    ResetVsBrush(m_tabAreaBrush, m_clrFaceStart);
    ResetVsBrush(m_brPropList, m_clrFaceStart);
    m_clrAccentDark = m_clrAccentLight = m_clrGridLine = RGB(213, 220, 232);
    ResetVsPen(m_penGridLine, m_clrGridLine);
    m_clrBarGradientMid = CVizoDrawManager::MixColorsHSV(m_clrFaceFinish, m_clrFaceStart, 0.92, 1, 1);
    m_separatorColor = RGB(133, 145, 162);
    ResetVsPen(m_separatorPen, m_separatorColor);
    m_menuBorderColor = RGB(149, 149, 149);
    m_clrGripper = RGB(96, 114, 140);
    m_menuSeparatorColor = RGB(190, 195, 203);
    ResetVsBrush(m_menuConnectorBrush, m_clrPaleFace);
    m_clrCaptionStart = RGB(62, 83, 120);
    m_clrCaptionFinish = RGB(77, 96, 130);
    // The VS2005 brushes: the dropped menu-bar button keeps the menu colour
    // as it stands; the checked menu item takes the light bar colour.
    ResetVsBrush(m_brDroppedMenuButton, m_menuBackColor);
    ResetVsBrush(m_brCheckedMenuItem, RGB(255, 252, 244));

    m_clrEditBorder = m_separatorColor;
    ResetVsBrush(m_brPaleFace, m_clrPaleFace);
    ResetVsBrush(m_brStatusBar, RGB(41, 57, 85));
    ResetVsBrush(m_brComboFieldDisabled, m_clrComboFieldDisabled);
    ResetVsBrush(m_brToolbarEdit, RGB(255, 255, 255));
    ResetVsBrush(m_brDialogBackground, m_clrFaceStart);

    CVizoMenuImages::PrepareImages(CVizoMenuImages::ImageWhite, kWhiteGlyphTint);

    // The grid selection (the base names it highlight and light highlight).
    m_clrHighlight = RGB(173, 195, 232);
    m_clrHighlightText = RGB(0, 0, 0);
    m_clrLightHighlight = RGB(202, 213, 242);
    m_clrLightHighlightText = RGB(0, 0, 0);
    m_clrActiveSelectionText = RGB(0, 0, 0);
    m_clrInactiveSelectionText = RGB(0, 0, 0);
    ResetVsBrush(m_brActiveSelection, m_clrHighlight);
    ResetVsBrush(m_brInactiveSelection, m_clrLightHighlight);

    m_clrGridSelection = m_clrInactiveCaptionBottom; // the group-row underline
    ResetVsBrush(m_brAutoHideButton, RGB(75, 94, 129));
    ResetVsBrush(m_brDlgButtonsArea, RGB(54, 73, 105));
    m_clrMainButton = m_clrInactiveCaptionTop;
}

// The Office 2013 and 2016 looks of the ribbon's elements: palettes,
// collapsed panels, combo boxes on the tab row, sliders and zoom buttons,
// drop-down glyphs, the backstage pane, links and the label colours of the
// caption elements.
#include "VizoVisualManager2016.h"

#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoMenuImages.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonButton.h"
#include "VizoRibbonCaptionButton.h"
#include "VizoRibbonCaptionMDITabsButton.h"
#include "VizoRibbonComboBox.h"
#include "VizoRibbonEdit.h"
#include "VizoRibbonHyperlink.h"
#include "VizoRibbonMainButton.h"
#include "VizoRibbonPaletteButton.h"
#include "VizoRibbonPaletteIcon.h"
#include "VizoRibbonPanel.h"
#include "VizoRibbonPanelMenuBar.h"
#include "VizoRibbonProgressBar.h"
#include "VizoRibbonSlider.h"

#include "DC.h"
#include "Pen.h"

#include <optional>

namespace {

// A colour made by RGB() has a zero top byte, so a value with every bit set can't clash with a
// real one. It marks both "no caption accent" in m_clrCaptionAccent and "draw no border" in
// GetRibbonCaptionMDITabBorderColor.
constexpr COLORREF kNoElementColor = static_cast<COLORREF>(-1);

void ElementSolid(CDC* pDC, const CRect& rect, COLORREF clr)
{
    if (rect.IsRectEmpty())
        return;
    // FillSolidRect leaves its fill colour behind as the background colour of the DC. The old
    // colour is read first and put back, so opaque text drawn afterwards by the caller keeps its
    // own background.
    const COLORREF clrOld = pDC->GetBkColor();
    pDC->FillSolidRect(rect, clr);
    pDC->SetBkColor(clrOld);
}

// Passing the same colour for both edge pairs turns the 3D rectangle into a flat frame one pixel
// wide, drawn inside rect.
void ElementFrame(CDC* pDC, const CRect& rect, COLORREF clr)
{
    if (!rect.IsRectEmpty())
        pDC->Draw3dRect(rect, clr, clr);
}

// Keeps one drawing inside its rectangle, whoever draws it.
class CElementClip {
public:
    // SaveDC runs in the initialiser list, before the body narrows the clip, so the saved state
    // still holds the caller's clip region. The new clip is the intersection with that region and
    // can't widen it. pDC must not be null, so the callers test it first.
    CElementClip(CDC* pDC, const CRect& rect) : m_pDC(pDC), m_nSaved(pDC->SaveDC()) { pDC->IntersectClipRect(rect); }
    // RestoreDC brings back the whole saved state, not just the clip: colours, pens and fonts
    // changed on the DC during the object's lifetime are undone as well. Copying is deleted
    // because a second destructor would restore a level that is already gone.
    ~CElementClip() { m_pDC->RestoreDC(m_nSaved); }
    CElementClip(const CElementClip&) = delete;
    CElementClip& operator=(const CElementClip&) = delete;

private:
    CDC* m_pDC;
    int m_nSaved;
};

CVizoRibbonBar* ElementBar(const CVizoBaseRibbonElement* pElement)
{
    return pElement ? pElement->GetParentRibbonBar() : nullptr;
}

// A null element, or one that has no ribbon bar, counts as not being in a dialog.
BOOL ElementInDialog(const CVizoBaseRibbonElement* pElement)
{
    CVizoRibbonBar* pBar = ElementBar(pElement);
    return pBar && pBar->IsInDialog();
}

} // namespace

// ---- Office 2013 ----

CSize CVizoVisualManager2013::GetRibbonContextCaptionMargin()
{
    return CVizoGlobalUtils::ScaleSizeByDPI(14, 7);
}

BOOL CVizoVisualManager2013::IsRibbonCaptionMDITabHighlighted(CVizoRibbonCaptionMDITabsButton* pTab)
{
    return pTab && pTab->IsChecked();
}

// A null tab takes the frame colour too; "no border" is returned only for a given tab that is not
// checked.
COLORREF CVizoVisualManager2013::GetRibbonCaptionMDITabBorderColor(CVizoRibbonCaptionMDITabsButton* pTab)
{
    if (IsFallback())
        return CVizoVisualManagerVS2012::GetRibbonCaptionMDITabBorderColor(pTab);
    // Only the checked (active) tab is framed on the caption.
    if (!pTab || IsRibbonCaptionMDITabHighlighted(pTab) || pTab->IsChecked())
        return m_separatorColor;
    return kNoElementColor;
}

BOOL CVizoVisualManager2013::IsRibbonStatusBarImageWhite(CVizoBaseRibbonElement* pElement)
{
    if (IsFallback())
        return CVizoVisualManagerVS2012::IsRibbonStatusBarImageWhite(pElement);
    // Dark gray asks for white images on idle elements whatever the accent. A disabled element
    // under the mouse still counts as idle, but a dropped-down one does not, even when disabled.
    // Those that don't count as idle fall through to the accent test, as do the other styles.
    if (m_Style == Office2013_DarkGray) {
        if (!pElement)
            return TRUE;
        if (!pElement->IsDroppedDown() && (!pElement->IsHighlighted() || pElement->IsDisabled()))
            return TRUE;
    }
    return !m_bLightAccent;
}

COLORREF CVizoVisualManager2013::GetRibbonMainButtonTextColor(CVizoRibbonMainButton* pButton)
{
    // These rules apply only to a light accent. Outside dark gray the text is near-black or grey;
    // in dark gray a hot or focused button takes whatever contrasts with m_clrAccentLight. An idle
    // dark gray button and any dark accent end at the VS2012 colour.
    if (!IsFallback() && m_bLightAccent && pButton) {
        if (m_Style != Office2013_DarkGray)
            return pButton->IsDisabled() ? RGB(110, 110, 110) : RGB(10, 10, 10);
        if (pButton->IsHighlighted() || pButton->IsFocused())
            return CVizoDrawManager::GetContrastTextColor(m_clrAccentLight);
    }
    return CVizoVisualManagerVS2012::GetRibbonMainButtonTextColor(pButton);
}

COLORREF CVizoVisualManager2013::OnFillRibbonButton(CDC* pDC, CVizoRibbonButton* pButton)
{
    // The base class paints the fill in every case, even where its text colour is replaced below.
    // It also receives a null button, so the pointer is tested only after this call.
    const COLORREF clrText = CVizoVisualManagerVS2012::OnFillRibbonButton(pDC, pButton);
    if (!pButton || IsFallback() || m_Style != Office2013_DarkGray || !m_bLightAccent)
        return clrText;
    // A lit caption element shows a light fill on the dark caption.
    if (pButton->IsCaptionElement() && !pButton->IsQuickAccessToolbarMode() &&
        (pButton->IsHighlighted() || pButton->IsChecked()))
        return RGB(10, 10, 10);
    return clrText;
}

void CVizoVisualManager2013::OnDrawRibbonPaletteIcon(CDC* pDC, CVizoRibbonPaletteIcon* pIcon)
{
    if (pDC && pIcon && pIcon->GetRect().IsRectEmpty())
        return;
    // The optional lets the clip exist only when both pointers are given, yet last until the
    // method returns, so it also confines what the base class draws. It is built in place because
    // CElementClip can't be copied.
    std::optional<CElementClip> clip;
    if (pDC && pIcon)
        clip.emplace(pDC, pIcon->GetRect());
    if (!pDC || !pIcon || IsFallback()) {
        CVizoVisualManagerVS2012::OnDrawRibbonPaletteIcon(pDC, pIcon);
        return;
    }
    OnFillRibbonButton(pDC, pIcon);
    // Focus and an open drop-down light the frame just as the mouse does. Disabled outranks all
    // three: a disabled icon keeps the plain border even while it is highlighted.
    const BOOL bLit = pIcon->IsHighlighted() || pIcon->IsDroppedDown() || pIcon->IsFocused();
    ElementFrame(pDC, pIcon->GetRect(), pIcon->IsDisabled() || !bLit ? m_clrPaletteBorder : m_clrPaletteBorderHot);
}

int CVizoVisualManager2013::OnDrawRibbonPaletteIconGlyph(CDC* pDC, CVizoRibbonPaletteButton* pButton, int nImageID,
                                                         CRect rect)
{
    if (!pDC || IsFallback())
        return CVizoVisualManagerVS2012::OnDrawRibbonPaletteIconGlyph(pDC, pButton, nImageID, rect);
    // An empty rectangle draws nothing, but the method still returns 1, as it does after drawing
    // the glyph.
    if (!rect.IsRectEmpty())
        CVizoMenuImages::DrawCentered(pDC, nImageID, rect,
                                      pButton && pButton->IsDisabled() ? CVizoMenuImages::ImageLtGray
                                                                       : CVizoMenuImages::ImageBlack);
    return 1;
}

void CVizoVisualManager2013::OnDrawRibbonPaletteBorder(CDC* pDC, CVizoRibbonPaletteButton* pPalette, CRect rect)
{
    if (!pDC || IsFallback()) {
        CVizoVisualManagerVS2012::OnDrawRibbonPaletteBorder(pDC, pPalette, rect);
        return;
    }
    ElementFrame(pDC, rect, m_clrPaletteBorder);
}

COLORREF CVizoVisualManager2013::OnFillRibbonBackstageLeftPane(CDC* pDC, CRect rect)
{
    if (!pDC || IsFallback() || m_Style != Office2013_DarkGray)
        return CVizoVisualManagerVS2012::OnFillRibbonBackstageLeftPane(pDC, rect);
    ElementSolid(pDC, rect, RGB(51, 51, 51));
    return GetRibbonBackstageLeftPaneTextColor();
}

// Shared first step of OnDrawRibbonElementFrame and OnFillRibbonAccentButton. When bDone comes
// back FALSE nothing was painted and the caller must go on to its base class; when it is TRUE the
// returned text colour is final. A null pDC still gets a colour, without any painting.
COLORREF CVizoVisualManager2013::FillDarkGrayCheckedElement(CDC* pDC, CVizoBaseRibbonElement* pElement, BOOL& bDone)
{
    // Dark gray without a caption accent: a checked, idle caption element
    // is a black block.
    bDone = FALSE;
    if (!pElement || IsFallback() || m_Style != Office2013_DarkGray || m_clrCaptionAccent != kNoElementColor)
        return kNoElementColor;
    // Only the idle look is handled here. A checked element that is also hot or pressed goes back
    // to the base drawing, so it can still show that it reacts.
    if (!pElement->IsChecked() || pElement->IsHighlighted() || pElement->IsPressed())
        return kNoElementColor;
    bDone = TRUE;
    if (pDC)
        ElementSolid(pDC, pElement->GetRect(), RGB(0, 0, 0));
    if (pElement->IsDisabled())
        return m_clrTextDisabled;
    return m_bLightAccent ? RGB(10, 10, 10) : RGB(255, 255, 255);
}

COLORREF CVizoVisualManager2013::OnDrawRibbonElementFrame(CDC* pDC, CVizoBaseRibbonElement* pElement)
{
    BOOL bDone = FALSE;
    const COLORREF clrDark = FillDarkGrayCheckedElement(pDC, pElement, bDone);
    if (bDone)
        return clrDark;
    // The base class draws the frame before its text colour is looked at, so the light-accent rule
    // below changes only the colour handed back, not what was painted.
    const COLORREF clrText = CVizoVisualManagerVS2012::OnDrawRibbonElementFrame(pDC, pElement);
    // The light styles keep dark text on a light accent, also in the
    // reduced-colour mode.
    if (pElement && m_Style != Office2013_DarkGray && m_bLightAccent)
        return pElement->IsDisabled() ? RGB(110, 110, 110) : RGB(10, 10, 10);
    return clrText;
}

// Uses the same helper as OnDrawRibbonElementFrame, so a checked, idle element becomes the same
// black block whichever of the two methods draws it.
COLORREF CVizoVisualManager2013::OnFillRibbonAccentButton(CDC* pDC, CVizoBaseRibbonElement* pElement)
{
    BOOL bDone = FALSE;
    const COLORREF clrDark = FillDarkGrayCheckedElement(pDC, pElement, bDone);
    if (bDone)
        return clrDark;
    return CVizoVisualManagerVS2012::OnFillRibbonAccentButton(pDC, pElement);
}

// ---- Office 2016 ----

COLORREF CVizoVisualManager2016::GetRibbonMainButtonTextColor(CVizoRibbonMainButton* pButton)
{
    if (IsFallback() || !pButton)
        return CVizoVisualManager2013::GetRibbonMainButtonTextColor(pButton);
    const BOOL bHot = pButton->IsHighlighted();
    // With a light accent the style rules below apply in any state. With a dark accent they need a
    // button that is outside a dialog, not hot and not dropped down, so the bHot cases of the
    // switch are reached only under a light accent. A hot Gray button with a dark accent, for
    // example, skips the switch and takes the VS2012 colour.
    const BOOL bApplies = m_bLightAccent || (!ElementInDialog(pButton) && !bHot && !pButton->IsDroppedDown());
    if (bApplies) {
        switch (m_Style) {
        case Office2016_Gray:
            if (bHot)
                return m_clrAccentText;
            break;
        case Office2016_Black:
            if (bHot)
                return RGB(10, 10, 10);
            break;
        default:
            return pButton->IsDisabled() ? RGB(110, 110, 110) : RGB(10, 10, 10);
        }
    }
    // Reached by buttons the rules above don't cover, and by Gray and Black buttons that are not
    // hot, which break out of the switch. The call goes straight to the VS2012 class, so the 2013
    // rules play no part.
    return CVizoVisualManagerVS2012::GetRibbonMainButtonTextColor(pButton);
}

// The gate for the band colours of edits, combo boxes and glyphs. TRUE implies that the element is
// not null and that fallback drawing is off, so callers may use the pointer after it without a
// test of their own.
BOOL CVizoVisualManager2016::IsOnColoredTabRow(const CVizoBaseRibbonElement* pElement)
{
    return pElement && pElement->IsTabRowElement() && !IsFallback() && IsCaptionAreaColored();
}

// An edit on the coloured band sits in the band's colour and lights like
// the band's buttons while hot or focused.
COLORREF CVizoVisualManager2016::GetRibbonEditBackgroundColor(CVizoRibbonEdit* pEdit, BOOL bHighlighted, BOOL bDisabled)
{
    if (!IsOnColoredTabRow(pEdit))
        return CVizoVisualManager2013::GetRibbonEditBackgroundColor(pEdit, bHighlighted, bDisabled);
    // Focus and edit mode are tested before bDisabled and therefore win over it. After that, only
    // an enabled and highlighted edit gets the active colour; all other cases sink into the band.
    if (pEdit->IsFocused() || pEdit->IsEditMode())
        return m_clrTabActive;
    return !bHighlighted || bDisabled ? m_clrRibbonCaptionArea : m_clrTabActive;
}

COLORREF CVizoVisualManager2016::GetRibbonEditTextColor(CVizoRibbonEdit* pEdit, BOOL bDisabled)
{
    if (IsOnColoredTabRow(pEdit)) {
        if (bDisabled)
            return m_clrTextDisabled;
        if (m_Style != Office2016_Blue)
            return RGB(255, 255, 255);
        if (m_bLightAccent)
            return RGB(10, 10, 10);
        // Blue with a dark accent depends on where the ribbon sits: in a dialog the global bar
        // text colour is used, on a frame white.
        return ElementInDialog(pEdit) ? VIZOGetGlobalData().m_clrBarText : RGB(255, 255, 255);
    }
    if (!pEdit && !IsFallback() && m_Style == Office2016_Blue)
        return bDisabled ? m_clrTextDisabled : VIZOGetGlobalData().m_clrBarText;
    return CVizoVisualManager2013::GetRibbonEditTextColor(pEdit, bDisabled);
}

COLORREF CVizoVisualManager2016::GetRibbonEditPromptTextColor(CVizoRibbonEdit* pEdit)
{
    if (!IsOnColoredTabRow(pEdit))
        return CVizoVisualManager2013::GetRibbonEditPromptTextColor(pEdit);
    // Follows the split made in GetRibbonEditTextColor: where Blue has a light accent or sits in a
    // dialog, the prompt is dark grey (62), and everywhere else on the band light grey (192).
    const BOOL bDarkPrompt = m_Style == Office2016_Blue && (m_bLightAccent || ElementInDialog(pEdit));
    return bDarkPrompt ? RGB(62, 62, 62) : RGB(192, 192, 192);
}

COLORREF CVizoVisualManager2016::GetRibbonComboBoxTextColor(CVizoRibbonComboBox* pCombo, BOOL bDisabled,
                                                            BOOL bPromptShown)
{
    // While its list is open a combo box leaves the band colours and takes the 2013 ones. The band
    // test stands first because it also rules out a null pCombo before IsDroppedDown is called.
    if (!IsOnColoredTabRow(pCombo) || pCombo->IsDroppedDown())
        return CVizoVisualManager2013::GetRibbonComboBoxTextColor(pCombo, bDisabled, bPromptShown);
    if (m_Style == Office2016_Blue && m_bLightAccent)
        return bDisabled ? RGB(70, 70, 70) : RGB(10, 10, 10);
    // The null edit is deliberate input for GetRibbonEditPromptTextColor: null is never on the
    // band, so the call yields the 2013 prompt colour instead of a band one.
    if (ElementInDialog(pCombo))
        return bDisabled ? GetRibbonEditPromptTextColor(nullptr) : VIZOGetGlobalData().m_clrBarText;
    return bDisabled ? RGB(192, 192, 192) : RGB(255, 255, 255);
}

void CVizoVisualManager2016::OnDrawRibbonComboDropButton(CDC* pDC, CVizoRibbonComboBox* pCombo, CRect rect,
                                                         BOOL bDisabled, BOOL bDropped, BOOL bHighlighted)
{
    if (pDC && rect.IsRectEmpty())
        return;
    // The clip must outlive the base-class call below, so it is held at method level. Without a DC
    // it stays unset and the call is simply passed on.
    std::optional<CElementClip> clip;
    if (pDC)
        clip.emplace(pDC, rect);
    if (!pDC || !IsOnColoredTabRow(pCombo)) {
        CVizoVisualManager2013::OnDrawRibbonComboDropButton(pDC, pCombo, rect, bDisabled, bDropped, bHighlighted);
        return;
    }
    if (rect.IsRectEmpty())
        return;
    // Brush and colour must be changed as a pair: the brush paints the button, while the colour
    // only tells GetStateByColor which arrow image suits that fill. A dropped state wins over a
    // highlighted one, and a disabled arrow is grey on any fill.
    CBrush* pBrush = &m_brRibbonCaptionArea;
    COLORREF clrGlyph = m_clrRibbonCaptionArea;
    if (bDropped) {
        pBrush = &m_brTabActive;
        clrGlyph = m_clrTabActive;
    } else if (bHighlighted) {
        pBrush = &m_brTabHighlight;
        clrGlyph = m_clrTabHighlight;
    }
    pDC->FillRect(rect, pBrush);
    CVizoMenuImages::DrawCentered(pDC, CVizoMenuImages::IdArrowDown, rect,
                                  bDisabled ? CVizoMenuImages::ImageGray : CVizoMenuImages::GetStateByColor(clrGlyph));
}

void CVizoVisualManager2016::OnDrawRibbonButtonBorder(CDC* pDC, CVizoRibbonButton* pButton)
{
    // An edit on the band has no frame: the fill marks it.
    if (pButton && pButton->IsKindOf(RUNTIME_CLASS(CVizoRibbonEdit)) && IsOnColoredTabRow(pButton))
        return;
    CVizoVisualManager2013::OnDrawRibbonButtonBorder(pDC, pButton);
}

COLORREF CVizoVisualManager2016::GetRibbonHyperlinkTextColor(CVizoRibbonHyperlink* pHyperlink)
{
    // Null and disabled links, fallback drawing and the White style all keep the 2013 colours, so
    // the code below may use the pointer freely.
    if (!pHyperlink || IsFallback() || m_Style == Office2016_White || pHyperlink->IsDisabled())
        return CVizoVisualManager2013::GetRibbonHyperlinkTextColor(pHyperlink);
    const BOOL bHot = pHyperlink->IsHighlighted();
    const BOOL bStatus = pHyperlink->m_pRibbonStatusBar != nullptr;
    // This special case needs a Blue status bar without a caption accent. If an accent is set, a
    // Blue status bar link passes both remaining tests and ends with the 2013 colour.
    if (bStatus && m_clrCaptionAccent == kNoElementColor && m_Style == Office2016_Blue) {
        if (m_bLightAccent)
            return bHot ? CVizoDrawManager::ColorMakeLighter(m_clrAccentText, 0.1) : m_clrAccentText;
        return bHot ? m_clrAccentLight : m_clrAccentText;
    }
    const BOOL bDarkLook = m_Style == Office2016_Gray || m_Style == Office2016_Black;
    // Gray and Black treat their links alike wherever they sit. In Blue only a caption element
    // that is not on a status bar gets this highlight colour, darkened by 0.1 while hot.
    if (bDarkLook || (!bStatus && pHyperlink->IsCaptionElement()))
        return bHot ? CVizoDrawManager::ColorMakeDarker(m_clrAccentHighlight, 0.1) : m_clrAccentHighlight;
    return CVizoVisualManager2013::GetRibbonHyperlinkTextColor(pHyperlink);
}

void CVizoVisualManager2016::OnDrawRibbonPopupCategory(CDC* pDC, CVizoRibbonPanelMenuBar* pBar, CRect rect)
{
    if (pDC && !IsFallback() && m_Style == Office2016_Gray) {
        pDC->FillRect(rect, &m_barBackBrush);
        return;
    }
    CVizoVisualManager2013::OnDrawRibbonPopupCategory(pDC, pBar, rect);
}

COLORREF CVizoVisualManager2016::OnFillRibbonPanelCaption(CDC* pDC, CVizoRibbonPanel* pPanel, CRect rect)
{
    // Blue panels carry their caption on the panel face.
    if (!IsFallback() && m_Style == Office2016_Blue)
        return RGB(102, 102, 102);
    return CVizoVisualManager2013::OnFillRibbonPanelCaption(pDC, pPanel, rect);
}

COLORREF CVizoVisualManager2016::OnFillRibbonBackstageLeftPane(CDC* pDC, CRect rect)
{
    // With nothing to paint, the caller still gets the text colour of the pane.
    if (pDC && rect.IsRectEmpty())
        return GetRibbonBackstageLeftPaneTextColor();
    if (!pDC || IsFallback() || (m_Style != Office2016_Gray && m_Style != Office2016_Black))
        return CVizoVisualManager2013::OnFillRibbonBackstageLeftPane(pDC, rect);
    ElementSolid(pDC, rect, m_Style == Office2016_Gray ? VIZOGetGlobalData().m_clrBarText : m_clrRibbonCaptionArea);
    return GetRibbonBackstageLeftPaneTextColor();
}

COLORREF CVizoVisualManager2016::OnFillRibbonAccentButton(CDC* pDC, CVizoBaseRibbonElement* pElement)
{
    if (!pElement || IsFallback() || m_Style == Office2016_White || m_clrCaptionAccent != kNoElementColor)
        return CVizoVisualManager2013::OnFillRibbonAccentButton(pDC, pElement);
    // The class-qualified call switches off virtual dispatch, so an override in a derived class is
    // not used here. It is made for its drawing; the text colour it returns is dropped in favour
    // of the one chosen on the next line.
    CVizoVisualManager2016::OnDrawRibbonElementFrame(pDC, pElement);
    return m_Style == Office2016_Gray ? m_barBackColor : VIZOGetGlobalData().m_clrBarText;
}

void CVizoVisualManager2016::OnDrawRibbonPaletteBorder(CDC* pDC, CVizoRibbonPaletteButton* pPalette, CRect rect)
{
    // The window fill has to come before the border, since the base class frames the same
    // rectangle and a later fill would cover that frame.
    if (pDC && !IsFallback() && m_Style != Office2016_White && !rect.IsRectEmpty())
        pDC->FillRect(rect, &m_brWindow);
    CVizoVisualManager2013::OnDrawRibbonPaletteBorder(pDC, pPalette, rect);
}

void CVizoVisualManager2016::OnDrawRibbonDefaultPaneButton(CDC* pDC, CVizoRibbonButton* pButton)
{
    if (pDC && pButton && pButton->GetRect().IsRectEmpty())
        return;
    std::optional<CElementClip> clip;
    if (pDC && pButton)
        clip.emplace(pDC, pButton->GetRect());
    if (!pDC || !pButton || IsFallback() || m_Style == Office2016_White) {
        CVizoVisualManager2013::OnDrawRibbonDefaultPaneButton(pDC, pButton);
        return;
    }
    // On the quick access toolbar or in a menu the button is drawn like an ordinary ribbon button,
    // with its content on top; the framed image box belongs only to the panel form below.
    if (pButton->IsQuickAccessToolbarMode() || pButton->IsMenuMode()) {
        OnFillRibbonButton(pDC, pButton);
        OnDrawRibbonDefaultPaneButtonContext(pDC, pButton);
        return;
    }
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    const COLORREF clrBase = m_Style == Office2016_Blue ? gd.m_clrBarShadow : gd.m_clrBarLight;
    const CRect rect = pButton->GetRect();
    if (rect.IsRectEmpty())
        return;
    const BOOL bDropped = pButton->IsDroppedDown();
    const BOOL bHot = pButton->IsHighlighted() || pButton->IsFocused();
    // An open panel shows the plain base colour, and a hot or focused one the same colour scaled
    // to 103 percent. An idle button paints no background at all, so what lies beneath it stays
    // visible.
    if (bDropped)
        ElementSolid(pDC, rect, clrBase);
    else if (bHot)
        ElementSolid(pDC, rect, CVizoDrawManager::ScaleColorPercent(clrBase, 103));

    // The collapsed panel's image in a framed box near the top.
    const CSize sizeImage = pButton->GetImageSize(CVizoBaseRibbonElement::RibbonImageSmall);
    // The image is centred across the button and starts 10 pixels below its top; the box then
    // grows by 5 on each side. For a button from x 100 to 160 with top 0 and a 16 by 16 image, the
    // image is at (122, 10, 138, 26) and the box at (117, 5, 143, 31).
    CRect rectBox(CPoint(rect.CenterPoint().x - sizeImage.cx / 2, rect.top + 10), sizeImage);
    rectBox.InflateRect(5, 5);
    rectBox.IntersectRect(rectBox, rect); // never past the button
    // Unlike bHot this leaves out focus: a button that is merely focused gets the tinted
    // background, but its box keeps the idle colour.
    const BOOL bLit = pButton->IsHighlighted() || bDropped;
    COLORREF clrBox = gd.m_clrBarHilite;
    COLORREF clrFrame = m_menuBorderColor;
    // White has already left for the 2013 drawing, so the default case does not serve it. Only
    // Gray replaces the frame colour; the others keep the menu border colour.
    switch (m_Style) {
    case Office2016_Blue:
        clrBox = bLit ? gd.m_clrBarLight : gd.m_clrBarHilite;
        break;
    case Office2016_Gray:
        clrBox = bLit ? CVizoDrawManager::ColorMakeLighter(gd.m_clrBarLight, 0.1) : gd.m_clrBarHilite;
        clrFrame = gd.m_clrBarShadow;
        break;
    default:
        clrBox = bLit ? m_clrWindow : m_clrDialogBkgnd;
        break;
    }
    ElementSolid(pDC, rectBox, clrBox);
    ElementFrame(pDC, rectBox, clrFrame);
    // Content goes last because the background and the box are solid fills that would cover it.
    OnDrawRibbonDefaultPaneButtonContext(pDC, pButton);
}

void CVizoVisualManager2016::OnDrawRibbonSliderChannel(CDC* pDC, CVizoRibbonSlider* pSlider, CRect rect)
{
    if (pDC && rect.IsRectEmpty())
        return;
    std::optional<CElementClip> clip;
    if (pDC)
        clip.emplace(pDC, rect);
    if (!pDC || !pSlider || IsFallback() || (m_Style != Office2016_Gray && m_Style != Office2016_Black)) {
        CVizoVisualManager2013::OnDrawRibbonSliderChannel(pDC, pSlider, rect);
        return;
    }
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    const BOOL bStatus = pSlider->IsOnStatusBar();
    // The line colour depends on the place as well as the style: off the status bar Gray and Black
    // share the dark shadow colour, on it each has its own.
    COLORREF clr = gd.m_clrBarDkShadow;
    if (bStatus)
        clr = m_Style == Office2016_Gray ? gd.m_clrBarFace : gd.m_clrBarText;
    // One straight line through the middle of the channel.
    const BOOL bVert = pSlider->IsVert() && !bStatus;
    const CPoint c = rect.CenterPoint();
    // The line is one pixel thick. A horizontal channel (10, 0, 110, 9) has its centre at y 4,
    // which gives (10, 4, 110, 5). A slider on the status bar is always drawn horizontally, even
    // if it reports itself as vertical.
    const CRect rectLine = bVert ? CRect(c.x, rect.top, c.x + 1, rect.bottom) : CRect(rect.left, c.y, rect.right, c.y + 1);
    ElementSolid(pDC, rectLine, clr);
}

int CVizoVisualManager2016::OnFillRibbonQATMenuBackground(CDC* pDC, CVizoPopupMenuBar* pMenuBar, CRect rect)
{
    if (!pDC || IsFallback() || m_Style != Office2016_Blue)
        return CVizoVisualManager2013::OnFillRibbonQATMenuBackground(pDC, pMenuBar, rect);
    pDC->FillRect(rect, &m_barBackBrush);
    return 1;
}

int CVizoVisualManager2016::OnDrawRibbonDropDownGlyph(CDC* pDC, CVizoBaseRibbonElement* pElement, int nImageID,
                                                      CRect rect)
{
    if (!pDC)
        return CVizoVisualManager2013::OnDrawRibbonDropDownGlyph(pDC, pElement, nImageID, rect);
    if (rect.IsRectEmpty())
        return 1;
    // Declared before the style test so that it also confines the glyph when the 2013 class draws
    // it.
    const CElementClip clip(pDC, rect);
    if (!pElement || IsFallback() || m_Style == Office2016_White)
        return CVizoVisualManager2013::OnDrawRibbonDropDownGlyph(pDC, pElement, nImageID, rect);
    // The first matching test below decides and dark grey is what remains if none does. Their
    // order matters: a toolbar element in Blue with a light accent enters its branch, keeps dark
    // grey and never reaches the tab row test. In menu mode the same element skips that branch.
    CVizoMenuImages::IMAGE_STATE state = CVizoMenuImages::ImageDkGray;
    if (pElement->IsDisabled()) {
        state = m_Style == Office2016_Blue ? CVizoMenuImages::ImageLtGray : CVizoMenuImages::ImageGray;
    } else if (pElement->IsImageWhite()) {
        state = CVizoMenuImages::ImageWhite;
    } else if (pElement->IsQuickAccessToolbarMode() && !pElement->IsMenuMode()) {
        if (m_Style != Office2016_Blue || !m_bLightAccent)
            state = CVizoMenuImages::ImageWhite;
    } else if (IsOnColoredTabRow(pElement)) {
        const BOOL bDark = m_Style == Office2016_Blue && (ElementInDialog(pElement) || m_bLightAccent);
        state = bDark ? CVizoMenuImages::ImageBlack : CVizoMenuImages::ImageWhite;
    }
    CVizoMenuImages::DrawCentered(pDC, nImageID, rect, state);
    return 1;
}

int CVizoVisualManager2016::OnDrawRibbonAutoHideButton(CDC* pDC, CRect rect, BOOL bHighlighted, COLORREF clrFill,
                                                       COLORREF clrGlyph)
{
    // Both colours are by-value parameters, so they are adjusted here and then handed to the base
    // class, which does the drawing. Cases not named, such as a hot Gray button, pass the caller's
    // colours through untouched.
    if (!IsFallback()) {
        if (m_Style == Office2016_Gray && !bHighlighted) {
            clrGlyph = RGB(200, 200, 200);
        } else if (m_Style == Office2016_Blue && bHighlighted) {
            clrFill = m_clrRibbonCaptionArea;
            clrGlyph = CVizoDrawManager::GetContrastTextColor(m_clrRibbonCaptionArea);
        }
    }
    return CVizoVisualManager2013::OnDrawRibbonAutoHideButton(pDC, rect, bHighlighted, clrFill, clrGlyph);
}

void CVizoVisualManager2016::GetSliderZoomButtonColors(CVizoRibbonSlider* pSlider, BOOL bHighlighted, BOOL bPressed,
                                                       BOOL bDisabled, COLORREF& clrGlyph, COLORREF& clrFill)
{
    // The 2013 class sets both output colours first. Every early return and every branch that
    // assigns only one of them relies on these values.
    CVizoVisualManager2013::GetSliderZoomButtonColors(pSlider, bHighlighted, bPressed, bDisabled, clrGlyph, clrFill);
    // A null slider counts as being off the status bar, which is why the Gray case below tests the
    // pointer again.
    const BOOL bStatus = pSlider && pSlider->IsOnStatusBar();
    if (IsFallback() || m_Style == Office2016_White || (bStatus && m_clrCaptionAccent != kNoElementColor))
        return;
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    const BOOL bLit = bHighlighted || bPressed;
    if (bLit)
        clrFill = m_highlightColor;
    if (!bStatus) {
        switch (m_Style) {
        case Office2016_Black:
            clrGlyph = clrFill = bLit ? m_clrAccentText : gd.m_clrBarText;
            break;
        case Office2016_Gray:
            if (pSlider && pSlider->IsCaptionElement())
                clrGlyph = bLit ? m_clrAccentHighlight : gd.m_clrBarFace;
            else
                clrGlyph = bLit ? m_clrAccent : gd.m_clrBarDkShadow;
            break;
        default:
            clrGlyph = bLit ? gd.m_clrBarText : gd.m_clrBarDkShadow;
            break;
        }
        return;
    }
    // On the status bar a disabled button returns before the style rules, so it can't pick up a
    // lit colour.
    if (bDisabled) {
        clrGlyph = clrFill = GetRibbonBarTextColor(TRUE);
        return;
    }
    switch (m_Style) {
    case Office2016_Black:
        clrGlyph = bLit ? m_clrAccentHighlight : GetRibbonBarTextColor(FALSE);
        break;
    case Office2016_Gray:
        clrGlyph = bLit ? m_clrAccentHighlight : gd.m_clrBarFace;
        break;
    default:
        clrGlyph = bLit ? gd.m_clrBtnHilite : gd.m_clrBarShadow;
        break;
    }
}

BOOL CVizoVisualManager2013::IsCaptionAccentUsed()
{
    if (m_clrCaptionAccent != kNoElementColor)
        return CVizoVisualManagerVS2012::IsCaptionAccentUsed();
    return m_Style != Office2013_DarkGray;
}

BOOL CVizoVisualManager2016::IsCaptionAccentUsed()
{
    // When a caption accent is set, the question travels up: the 2013 version makes the same test
    // and passes it on to VS2012. Without one each class answers for itself: here only White uses
    // the accent, in 2013 every style but dark gray.
    if (m_clrCaptionAccent != kNoElementColor)
        return CVizoVisualManager2013::IsCaptionAccentUsed();
    return m_Style == Office2016_White;
}

void CVizoVisualManager2016::OnDrawRibbonProgressBar(CDC* pDC, CVizoRibbonProgressBar* pProgress, CRect rectWhole,
                                                     CRect rectFilled, BOOL bMarquee)
{
    if (!pDC || !pProgress || IsFallback() || m_Style != Office2016_Blue || !pProgress->IsQuickAccessToolbarMode()) {
        CVizoVisualManager2013::OnDrawRibbonProgressBar(pDC, pProgress, rectWhole, rectFilled, bMarquee);
        return;
    }
    // On the quick access toolbar the bar lies flat, whatever its own layout.
    m_bRibbonProgressBar = TRUE;
    // m_bRibbonProgressBar is raised only for this one call and must be lowered right after it. An
    // early return added between the two assignments would leave it set for later progress bars.
    DrawProgressBar(pDC, rectWhole, rectFilled, bMarquee, FALSE, pProgress->GetPos(), pProgress->GetRangeMin(),
                    pProgress->GetRangeMax());
    m_bRibbonProgressBar = FALSE;
}

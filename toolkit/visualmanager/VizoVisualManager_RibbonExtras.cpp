// The visual manager's defaults for ribbon sliders, key tips, palettes, the status bar, backstage and caption tabs.
#include "VizoVisualManager.h"

#include "VizoGlobalData.h"

#include "VizoBrush.h"
#include "VizoColor.h"
#include "VizoDrawManager.h"
#include "VizoEllipse.h"
#include "VizoGlobalUtils.h"
#include "VizoGraphicsManager.h"
#include "VizoMenuImages.h"
#include "VizoRibbonElements.h"
#include "VizoToolBarImages.h"

#include "Brush.h"
#include "DC.h"
#include "Pen.h"
#include "WinControls.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Tells when the cached zoom-button strip is bypassed: at 8 bits per pixel or fewer, or in high
// contrast. OnDrawSliderZoomButton asks twice, before building the strip and again before drawing
// from it, so a strip built earlier stays unused once the display switches to such a mode.
BOOL IsLowColorOrHighContrastForZoom()
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    return gd.m_nBitsPerPixel <= 8 || gd.IsHighContrastMode();
}

// All bits set, which no RGB() value can be, since RGB() leaves the top byte zero. It is passed to
// DrawRect for a fill or border that is to be left out, and returned by the caption tab colour
// getters for "no colour".
constexpr COLORREF kNoRibbonExtrasColor = static_cast<COLORREF>(-1);
// Marks a colour argument the caller left open in OnDrawRibbonAutoHideButton. The top byte keeps
// it apart from real black, 0x00000000, and it also differs from kNoRibbonExtrasColor, so the two
// markers cannot be swapped.
constexpr COLORREF kUnset = 0xFF000000;

} // namespace

// Supplies the colours for both the cached frames and the fall-back circle of
// OnDrawSliderZoomButton, so the two ways of drawing agree on the source colours. Both output
// references are set on every path.
void CVizoVisualManager::GetSliderZoomButtonColors(CVizoRibbonSlider* pSlider, BOOL bHighlighted, BOOL bPressed, BOOL bDisabled, COLORREF& clrBorder, COLORREF& clrFill)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // A disabled button takes this branch even in high contrast, so the contrast colours below
    // serve enabled buttons only.
    if (!gd.IsHighContrastMode() || bDisabled) {
        clrBorder = bDisabled ? gd.m_clrBarShadow : gd.m_clrBarDkShadow;
        // The pressed colour needs the highlight as well: a button pressed but not highlighted
        // falls through to the plain bar face colour.
        clrFill = bPressed && bHighlighted ? gd.m_clrBarShadow : bHighlighted ? gd.m_clrBarHilite : gd.m_clrBarFace;
        return;
    }
    // The fill has to be chosen first, because the border, which also colours the sign, is derived
    // from it as a contrasting colour.
    clrFill = bHighlighted || bPressed ? gd.m_clrHilite : gd.m_clrBarWindow;
    clrBorder = CVizoDrawManager::GetContrastTextColor(clrFill);
}

// Draws the round minus or plus button, centred in rect at a fixed DPI-scaled size whatever the
// size of rect. The normal way is a frame from a strip kept in m_pZoomButtons; if the strip is
// bypassed, cannot be built or fails to draw, control falls through to the plain circle at the
// end.
void CVizoVisualManager::OnDrawSliderZoomButton(CDC* pDC, CVizoRibbonSlider* pSlider, CRect rect, BOOL bZoomOut, BOOL bHighlighted, BOOL bPressed, BOOL bDisabled)
{
    if (!pDC)
        return;
    const int r = CVizoGlobalUtils::ScaleByDPI(7);
    // The diameter is odd so that there is a true middle pixel for the sign. With r = 7, n is 15,
    // and the button spans c.x - 7 up to but not including c.x + 8.
    const int n = 2 * r + 1;
    const CPoint c = rect.CenterPoint();
    const CRect rectButton(c.x - r, c.y - r, c.x + r + 1, c.y + r + 1);

    // The six frames are rendered once: minus and plus, each normal,
    // highlighted and pressed. Low colour never uses them.
    if (!m_pZoomButtons && !IsLowColorOrHighContrastForZoom()) {
        // The strip keeps its alpha: outside the circles it must stay clear,
        // or every button is drawn on a dark square.
        CVizoGraphicsCreateParams params;
        params.bAlpha = TRUE;
        std::unique_ptr<CVizoGraphicsManager> pGM(
            CVizoGraphicsManager::CreateInstance(CVizoGraphicsManager::GetDefaultKind(), TRUE, &params));
        void* pBits = nullptr;
        // One row of six n by n frames; for n = 15 the bitmap is 90 by 15. Without a graphics
        // manager no bitmap is made, the whole build is skipped, and the next call tries again.
        HBITMAP hbmp = pGM ? CVizoDrawManager::CreateBitmap32(CSize(6 * n, n), &pBits) : nullptr;
        if (hbmp) {
            // A zero DWORD is a fully transparent pixel, so this clears the area the circles will
            // not cover.
            std::fill_n(static_cast<DWORD*>(pBits), 6 * n * n, 0u);
            CDC dcMem;
            dcMem.CreateCompatibleDC(nullptr);
            HGDIOBJ hOld = dcMem.SelectObject(hbmp);
            pGM->BindDC(&dcMem, FALSE);
            if (pGM->BeginDraw()) {
                for (int i = 0; i < 6; i++) {
                    // Frames 0 to 2 are minus and 3 to 5 plus, each in the order normal,
                    // highlighted, pressed. A pressed frame also counts as highlighted, which
                    // GetSliderZoomButtonColors needs to return its pressed fill. The index sum
                    // used for drawing further down must keep this same order.
                    const BOOL bHot = i % 3 != 0, bDown = i % 3 == 2, bPlus = i >= 3;
                    COLORREF clrBorder = 0, clrFill = 0;
                    // Disabled is always FALSE here: there is no disabled frame, and the look is
                    // made at draw time by lowering the opacity.
                    GetSliderZoomButtonColors(pSlider, bHot, bDown, FALSE, clrBorder, clrFill);
                    CVizoColor clrFrom(clrFill, 1.0), clrTo(clrFill, 1.0);
                    clrFrom.MakeDarker(0.2);
                    clrTo.SetLightness(0.97);
                    const CVizoBrush brFill(clrFrom, clrTo, bDown ? 15 : 12);
                    const CVizoBrush brBorder(CVizoColor(clrBorder, 1.0));
                    // The centre lies at half a frame's width, in fractional coordinates. For n =
                    // 15 and i = 4, cx is 60 + 7.5 = 67.5.
                    const double cx = i * n + n / 2.0, cy = n / 2.0;
                    const CVizoEllipse ellipse(CVizoPoint(cx, cy), r, r);
                    pGM->FillEllipse(ellipse, brFill);
                    pGM->DrawLineXY(cx - r / 2.0, cy, cx + r / 2.0, cy, brBorder, 2.0);
                    if (bPlus)
                        pGM->DrawLineXY(cx, cy - r / 2.0, cx, cy + r / 2.0, brBorder, 2.0);
                    pGM->DrawEllipse(ellipse, brBorder);
                }
                pGM->EndDraw();
            }
            // The bitmap must leave the memory DC before it is deleted below, since GDI does not
            // delete a bitmap that is still selected.
            dcMem.SelectObject(hOld);
            m_pZoomButtons = new CVizoToolBarImages;
            m_pZoomButtons->SetImageSize(CSize(n, n));
            // A negative index means the strip was not taken. Dropping the object and clearing the
            // pointer lets this call use the circle and a later call try the build again; a
            // half-made list would block both.
            if (m_pZoomButtons->AddImage(hbmp, TRUE, FALSE, FALSE) < 0) {
                delete m_pZoomButtons;
                m_pZoomButtons = nullptr;
            }
            ::DeleteObject(hbmp);
        }
    }
    if (m_pZoomButtons && !IsLowColorOrHighContrastForZoom()) {
        // Pressed wins over highlighted, and plus adds 3. A pressed plus button gives 2 + 3 = 5, a
        // highlighted minus button 1 + 0 = 1.
        const int nFrame = (bPressed ? 2 : bHighlighted ? 1 : 0) + (bZoomOut ? 0 : 3);
        // A disabled button is blended at about half opacity, 127 of 255. Only a successful draw
        // returns; a failed one goes on to the circle.
        if (m_pZoomButtons->DrawEx(pDC, rectButton, nFrame, CVizoToolBarImages::ImageAlignHorzCenter,
                                   CVizoToolBarImages::ImageAlignVertCenter, {0, 0, 0, 0},
                                   static_cast<BYTE>(bDisabled ? 127 : 255)))
            return;
    }

    // Fall-back: a plain circle with the sign.
    COLORREF clrBorder = 0, clrFill = 0;
    GetSliderZoomButtonColors(pSlider, bHighlighted, bPressed, bDisabled, clrBorder, clrFill);
    CVizoDrawManager dm(*pDC);
    dm.DrawEllipse(rectButton, clrFill, clrBorder);
    const int h = r / 2;
    // On glass the sign is drawn through the draw manager, because plain GDI lines do not write a
    // usable alpha value. With r = 7, h is 3 and the stroke runs from c.x - 3 to c.x + 4.
    if (IsDrawOnGlass()) {
        dm.DrawLine(c.x - h, c.y, c.x - h + r, c.y, clrBorder);
        if (!bZoomOut)
            dm.DrawLine(c.x, c.y - h, c.x, c.y - h + r, clrBorder);
        return;
    }
    CPen pen(PS_SOLID, 2, clrBorder);
    CPen* pOldPen = pDC->SelectObject(&pen);
    pDC->MoveTo(c.x - h - 1, c.y + 1);
    pDC->LineTo(c.x - h + r, c.y + 1);
    if (!bZoomOut) {
        pDC->MoveTo(c.x + 1, c.y - h);
        pDC->LineTo(c.x + 1, c.y - h + r);
    }
    // The old pen goes back before the local pen is destroyed at the end of the method, as a
    // selected pen must not be deleted.
    pDC->SelectObject(pOldPen);
}

void CVizoVisualManager::OnDrawRibbonSliderChannel(CDC* pDC, CVizoRibbonSlider* pSlider, CRect rect)
{
    if (!pDC || !pSlider)
        return;
    // In the quick access toolbar a slider is treated as horizontal even if its style says
    // TBS_VERT. OnDrawRibbonSliderThumb repeats this test, and the two must match or the thumb
    // would not fit the channel.
    const BOOL bVert = (pSlider->m_dwStyle & TBS_VERT) && !pSlider->IsQuickAccessToolbarMode();
    OnDrawSliderChannel(pDC, nullptr, bVert, rect, IsDrawOnGlass());
}

// Translates the slider's trackbar style bits into the flags of the general OnDrawSliderThumb,
// which does the painting.
void CVizoVisualManager::OnDrawRibbonSliderThumb(CDC* pDC, CVizoRibbonSlider* pSlider, CRect rect, BOOL bHighlighted, BOOL bPressed, BOOL bDisabled)
{
    if (!pDC || !pSlider)
        return;
    const DWORD dwStyle = pSlider->m_dwStyle;
    const BOOL bVert = (dwStyle & TBS_VERT) && !pSlider->IsQuickAccessToolbarMode();
    const BOOL bLeftTop = (dwStyle & TBS_BOTH) || (dwStyle & TBS_LEFT);
    // TBS_RIGHT and TBS_BOTTOM have the value zero and cannot be tested as bits, so the right or
    // bottom side is recognised by the absence of TBS_LEFT. TBS_BOTH turns on both flags.
    const BOOL bRightBottom = (dwStyle & TBS_BOTH) || !(dwStyle & TBS_LEFT);
    OnDrawSliderThumb(pDC, nullptr, rect, bHighlighted, bPressed, bDisabled, bVert, bLeftTop, bRightBottom,
                      IsDrawOnGlass());
}

void CVizoVisualManager::OnDrawRibbonProgressBar(CDC* pDC, CVizoRibbonProgressBar* pProgress, CRect rectWhole, CRect rectFilled, BOOL bMarquee)
{
    if (!pDC)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // GDI fills leave no proper alpha on a glass surface, so this branch draws the same parts
    // through CVizoDrawManager, with a flat border in place of the 3D one.
    if (IsDrawOnGlass()) {
        CVizoDrawManager dm(*pDC);
        if (!rectFilled.IsRectEmpty()) {
            rectFilled.DeflateRect(1, 1);
            dm.DrawRect(rectFilled, gd.m_clrHilite, kNoRibbonExtrasColor);
        }
        dm.DrawRect(rectWhole, kNoRibbonExtrasColor, gd.m_clrBarShadow);
        return;
    }
    if (!rectFilled.IsRectEmpty()) {
        // Shrinking by one pixel keeps the filled part off the border when both rectangles share
        // an edge. The border is drawn last and around the whole bar, so it appears even with
        // nothing filled.
        rectFilled.DeflateRect(1, 1);
        pDC->FillRect(rectFilled, &gd.m_brHilite);
    }
    pDC->Draw3dRect(rectWhole, gd.m_clrBarShadow, gd.m_clrBarHilite);
}

void CVizoVisualManager::OnDrawRibbonBarBackgroundBand(CDC* pDC, CVizoRibbonBar* pBar, CRect rect, BOOL bTop, BOOL bIsQATVisible)
{
}

// Returns 1 once the background is painted and 0 when there is no DC.
// OnFillRibbonPanelMenuWindowBackground reports the same way but uses the window brush instead of
// the bar face.
int CVizoVisualManager::OnFillRibbonQATMenuBackground(CDC* pDC, CVizoPopupMenuBar* pMenuBar, CRect rect)
{
    if (!pDC)
        return 0;
    pDC->FillRect(rect, &VIZOGetGlobalData().m_brBarFace);
    return 1;
}

int CVizoVisualManager::OnFillRibbonPanelMenuWindowBackground(CDC* pDC, CVizoPopupMenuBar* pMenuBar, CRect rect)
{
    if (!pDC)
        return 0;
    pDC->FillRect(rect, &VIZOGetGlobalData().m_brWindow);
    return 1;
}

int CVizoVisualManager::GetRibbonPopupBorderSize(CVizoPopupMenu* pPopupMenu)
{
    return m_nPopupMenuBorderSize;
}

void CVizoVisualManager::OnDrawRibbonSeparator(CDC* pDC, CVizoRibbonSeparator* pSeparator, CRect rect)
{
    if (!pDC)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (IsDrawOnGlass())
        CVizoDrawManager(*pDC).DrawRect(rect, kNoRibbonExtrasColor, gd.m_clrBtnShadow);
    else
        pDC->Draw3dRect(rect, gd.m_clrBarShadow, gd.m_clrBarHilite);
}

BOOL CVizoVisualManager::IsRibbonKeyTipLayered()
{
    return FALSE;
}

// Paints background, text and border in that order. The system tooltip colours are set up first as
// defaults, and the theme replaces only those it can supply, so all three colours are valid on
// every path.
void CVizoVisualManager::OnDrawRibbonKeyTip(CDC* pDC, CVizoBaseRibbonElement* pElement, CRect rect, const CString& strText)
{
    if (!pDC)
        return;
    COLORREF clrText = ::GetSysColor(COLOR_INFOTEXT);
    COLORREF clrDisabled = VIZOGetGlobalData().m_clrBtnShadow;
    COLORREF clrBorder = ::GetSysColor(COLOR_INFOTEXT);
    if (m_pfDrawThemeBackground && m_hThemeToolTip) {
        CRect rectTheme(rect);
        // The themed background reaches 2 pixels beyond rect on each side, while the text and the
        // border keep to rect itself.
        rectTheme.InflateRect(2, 2);
        const RECT r = rectTheme;
        m_pfDrawThemeBackground(m_hThemeToolTip, pDC->GetSafeHdc(), 1 /* TTP_STANDARD */, 0, &r, nullptr);
        // The colour function is a separate pointer from the drawing one and may be null on its
        // own; the themed background is then combined with the default colours.
        if (m_pfGetThemeColor) {
            // A colour the theme cannot give keeps its default.
            COLORREF clr = 0;
            if (SUCCEEDED(m_pfGetThemeColor(m_hThemeToolTip, 1, 0, 3803 /* TMT_TEXTCOLOR */, &clr)))
                clrText = clr;
            if (SUCCEEDED(m_pfGetThemeColor(m_hThemeToolTip, 1, 0, 3818 /* TMT_TEXTSHADOWCOLOR */, &clr)))
                clrDisabled = clr;
            if (SUCCEEDED(m_pfGetThemeColor(m_hThemeToolTip, 1, 0, 3804 /* TMT_EDGELIGHTCOLOR */, &clr)))
                clrBorder = clr;
        }
    } else
        pDC->FillRect(rect, CBrush::FromHandle(::GetSysColorBrush(COLOR_INFOBK)));

    CString str(strText);
    // Upper-casing is done on a copy, so the caller's string keeps its case.
    str.MakeUpper();
    const COLORREF clrOld = pDC->SetTextColor(pElement && pElement->IsDisabled() ? clrDisabled : clrText);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    CRect rectText(rect);
    pDC->DrawText(str, rectText, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    // Text colour and background mode are put back because the DC belongs to the caller and is
    // used again after this call.
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOld);
    pDC->Draw3dRect(rect, clrBorder, clrBorder);
}

void CVizoVisualManager::OnDrawRibbonCheckBoxMark(CDC* pDC, CVizoBaseRibbonElement* pElement, CRect rect, BOOL bIsDisabled, BOOL bIsPressed)
{
    if (!pDC)
        return;
    // The white copy, one pixel right and down, has to be drawn first so that the black mark
    // covers it and only a light edge shows. The radio mark below is built the same way.
    CRect rectShadow(rect);
    rectShadow.OffsetRect(1, 1);
    CVizoMenuImages::DrawCentered(pDC, CVizoMenuImages::IdCheck, rectShadow, CVizoMenuImages::ImageWhite);
    CVizoMenuImages::DrawCentered(pDC, CVizoMenuImages::IdCheck, rect, CVizoMenuImages::ImageBlack);
}

void CVizoVisualManager::OnDrawRibbonRadioButtonMark(CDC* pDC, CVizoBaseRibbonElement* pElement, CRect rect, BOOL bIsDisabled, BOOL bIsPressed)
{
    if (!pDC)
        return;
    CRect rectShadow(rect);
    rectShadow.OffsetRect(1, 1);
    CVizoMenuImages::DrawCentered(pDC, CVizoMenuImages::IdRadio, rectShadow, CVizoMenuImages::ImageWhite);
    CVizoMenuImages::DrawCentered(pDC, CVizoMenuImages::IdRadio, rect, CVizoMenuImages::ImageBlack);
}

COLORREF CVizoVisualManager::GetRibbonHyperlinkTextColor(CVizoRibbonHyperlink* pHyperlink)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (pHyperlink && pHyperlink->IsDisabled())
        return GetDisabledTextColor();
    return pHyperlink && pHyperlink->IsHighlighted() ? gd.m_clrHotLinkVisitedText : gd.m_clrHotLinkNormalText;
}

COLORREF CVizoVisualManager::GetRibbonStatusBarTextColor(CVizoStatusBar* pStatusBar)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    return gd.IsHighContrastMode() ? gd.m_clrWindowText : gd.m_clrBarText;
}

// Paints one palette cell from back to front: the highlight background, the colour swatch, the
// swatch's border lines, and last the outer border from OnDrawRibbonColorPaletteBoxBorder. The
// swatch lives in rectInner, while the background and outer border use the full rect.
void CVizoVisualManager::OnDrawRibbonColorPaletteBox(CDC* pDC, CVizoRibbonPaletteButton* pPalette, int nItem, COLORREF clr, CRect rect, BOOL bFirstRow, BOOL bLastRow, BOOL bHighlighted, BOOL bChecked)
{
    if (!pDC)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    CRect rectInner(rect);
    // Only the sides are inset. Top and bottom stay at the cell edge so that the swatches of
    // neighbouring rows can touch.
    rectInner.DeflateRect(1, 0);
    if (bHighlighted || bChecked) {
        if (IsDrawOnGlass()) {
            // DrawRect takes a colour and not a brush, so the colour is read back out of the brush
            // that the GDI branch uses directly.
            LOGBRUSH lb = {};
            gd.m_brLight.GetLogBrush(&lb);
            CVizoDrawManager(*pDC).DrawRect(rect, lb.lbColor, kNoRibbonExtrasColor);
        } else
            pDC->FillRect(rect, &gd.m_brLight);
        // Makes room for the light background to show around the swatch. A cell of 20 by 20 at the
        // origin has its swatch at 1 to 19 by 0 to 20 normally, and at 2 to 18 by 2 to 18 when
        // highlighted or checked.
        rectInner.DeflateRect(1, 2);
    }
    // An item without a colour gets no fill, but its border lines are still drawn.
    if (clr != kNoRibbonExtrasColor)
        pDC->FillSolidRect(rectInner, clr);

    // Cells in the middle of a column merge into one strip: only the first
    // and last rows close it at the top and bottom.
    const COLORREF clrBorder = gd.m_clrBtnShadow;
    if (bFirstRow && bLastRow)
        pDC->Draw3dRect(rectInner, clrBorder, clrBorder);
    else {
        pDC->FillSolidRect(rectInner.left, rectInner.top, 1, rectInner.Height(), clrBorder);
        pDC->FillSolidRect(rectInner.right - 1, rectInner.top, 1, rectInner.Height(), clrBorder);
        if (bFirstRow)
            pDC->FillSolidRect(rectInner.left, rectInner.top, rectInner.Width(), 1, clrBorder);
        if (bLastRow)
            pDC->FillSolidRect(rectInner.left, rectInner.bottom - 1, rectInner.Width(), 1, clrBorder);
    }
    OnDrawRibbonColorPaletteBoxBorder(pDC, pPalette, nItem, rect, bHighlighted, bChecked);
}

// Highlighted wins over checked: the light edge at top and left looks raised, the swapped colours
// look pressed in. A cell in neither state gets no outer border.
void CVizoVisualManager::OnDrawRibbonColorPaletteBoxBorder(CDC* pDC, CVizoRibbonPaletteButton* pPalette, int nItem, CRect rect, BOOL bHighlighted, BOOL bChecked)
{
    if (!pDC)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (bHighlighted)
        pDC->Draw3dRect(rect, gd.m_clrBarHilite, gd.m_clrBarShadow);
    else if (bChecked)
        pDC->Draw3dRect(rect, gd.m_clrBarShadow, gd.m_clrBarHilite);
}

// The margin is 0 for a main panel, 2 for a scenic-look panel and 4 for other panels. A menu that
// is not a CVizoRibbonPanelMenu, or has no panel, gets 2.
int CVizoVisualManager::GetRibbonPopupPanelMargin(CVizoPopupMenu* pMenu)
{
    CVizoRibbonPanelMenu* pPanelMenu = DYNAMIC_DOWNCAST(CVizoRibbonPanelMenu, pMenu);
    CVizoRibbonPanel* pPanel = pPanelMenu ? pPanelMenu->GetPanel() : nullptr;
    if (!pPanel)
        return 2;
    if (pPanel->IsKindOf(RUNTIME_CLASS(CVizoRibbonMainPanel)))
        return 0;
    return pPanel->IsScenicLook() ? 2 : 4;
}

int CVizoVisualManager::GetRibbonCategoryTabTopOffset()
{
    return 3;
}

BOOL CVizoVisualManager::IsBarEmptyAreaCaption()
{
    return FALSE;
}

BOOL CVizoVisualManager::IsRibbonImageWhiteDefault()
{
    return FALSE;
}

BOOL CVizoVisualManager::IsRibbonMinimizeGlyphWhite()
{
    return FALSE;
}

BOOL CVizoVisualManager::IsRibbonMainTabLayout()
{
    return TRUE;
}

int CVizoVisualManager::OnDrawRibbonMinimizeButton(CDC* pDC, CVizoRibbonMinimizeButton* pButton, BOOL bMinimized)
{
    if (!pDC || !pButton)
        return 0;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // Disabled is tested first and wins. White survives only for a glyph that is not highlighted,
    // outside high contrast, and when IsRibbonMinimizeGlyphWhite() returns TRUE; with the FALSE
    // given above, an enabled glyph is black.
    CVizoMenuImages::IMAGE_STATE state = CVizoMenuImages::ImageWhite;
    if (pButton->IsDisabled())
        state = CVizoMenuImages::ImageLtGray;
    else if (pButton->IsHighlighted() || !IsRibbonMinimizeGlyphWhite() || gd.IsHighContrastMode())
        state = CVizoMenuImages::ImageBlack;
    CVizoMenuImages::DrawCentered(pDC, bMinimized ? CVizoMenuImages::IdRestoreRibbon : CVizoMenuImages::IdMinimizeRibbon,
                                  pButton->GetRect(), state);
    return 1;
}

CSize CVizoVisualManager::GetRibbonMinimizeButtonSize()
{
    return CVizoMenuImages::GetImageSize();
}

int CVizoVisualManager::GetRibbonPanelRightMargin()
{
    return 0;
}

BOOL CVizoVisualManager::HasRibbonPanelSeparators()
{
    return FALSE;
}

void CVizoVisualManager::OnDrawRibbonPanelSeparator(CDC* pDC, CVizoRibbonPanel* pPanel, CRect rect, BOOL bIsVert, BOOL bIsLast)
{
}

int CVizoVisualManager::GetRibbonMinimizedExtraHeight()
{
    return 1;
}

void CVizoVisualManager::OnDrawRibbonBarFrame(CDC* pDC, CRect rect)
{
    if (pDC)
        CVizoDrawManager(*pDC).DrawRect(rect, VIZOGetGlobalData().m_clrBarShadow, kNoRibbonExtrasColor);
}

BOOL CVizoVisualManager::IsRibbonMinimizedTextTabs()
{
    return FALSE;
}

BOOL CVizoVisualManager::HasRibbonLargeButtonExtraHeight()
{
    return FALSE;
}

COLORREF CVizoVisualManager::GetRibbonBackstageFormTextColor()
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    return gd.IsHighContrastMode() ? gd.m_clrBarText : RGB(0, 0, 0);
}

// Follows the form text colour, so a change to GetRibbonBackstageFormTextColor also changes the
// border.
COLORREF CVizoVisualManager::GetRibbonBackstageBorderColor()
{
    return GetRibbonBackstageFormTextColor();
}

BOOL CVizoVisualManager::IsRibbonBackstageWhite()
{
    return TRUE;
}

// The result is null here, so a caller has to test it before use.
CFont* CVizoVisualManager::GetRibbonButtonFont()
{
    return nullptr;
}

void CVizoVisualManager::SetMainButtonColor(COLORREF clrColorref)
{
    m_clrMainButton = clrColorref;
}

void CVizoVisualManager::OnDrawRibbonBarTopArea(CDC* pDC, CVizoRibbonBar* pBar, CRect rectTop, CRect rectTabs, CRect rectCaption, BOOL bIsQATOnTop)
{
}

int CVizoVisualManager::OnDrawRibbonDropDownGlyph(CDC* pDC, CVizoBaseRibbonElement* pElement, int nImageID, CRect rect)
{
    if (!pDC)
        return 0;
    CRect rectShadow(rect);
    // The light copy is moved straight down by one pixel, unlike the check and radio marks, whose
    // copy also moves right. It goes first so the glyph itself ends up on top.
    rectShadow.OffsetRect(0, 1);
    CVizoMenuImages::DrawCentered(pDC, nImageID, rectShadow, CVizoMenuImages::ImageWhite);
    CVizoMenuImages::DrawCentered(pDC, nImageID, rect,
                                  pElement && pElement->IsDisabled() ? CVizoMenuImages::ImageGray
                                                                     : CVizoMenuImages::ImageBlack);
    return 1;
}

void CVizoVisualManager::OnFillRibbonMainTabArea(CDC* pDC, CVizoRibbonBar* pBar, CRect rect, BOOL bIsActive, BOOL bIsHighlighted)
{
}

// Draws three dots near the right edge and returns the x position where the space they take
// begins, so a caller can place further items to the left of it. Without a DC it returns
// rect.right, meaning no space was taken.
int CVizoVisualManager::OnDrawRibbonAutoHideButton(CDC* pDC, CRect rect, BOOL bHighlighted, COLORREF clrFill, COLORREF clrGlyph)
{
    if (!pDC)
        return rect.right;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (bHighlighted) {
        if (gd.IsHighContrastMode()) {
            pDC->FillRect(rect, &gd.m_brHilite);
            // High contrast overrides even a glyph colour passed by the caller, because the glyph
            // must stay readable on the system highlight brush.
            clrGlyph = gd.m_clrTextHilite;
        } else {
            if (clrFill == kUnset)
                clrFill = GetHighlightGradientColor();
            pDC->FillSolidRect(rect, clrFill);
            // Has to follow the choice of clrFill, since the contrast is worked out from the final
            // fill.
            if (clrGlyph == kUnset)
                clrGlyph = CVizoDrawManager::GetContrastTextColor(clrFill);
        }
    }
    // Reached with the colour still open only when the button is not highlighted; the highlighted
    // branches have set it by now.
    if (clrGlyph == kUnset)
        clrGlyph = gd.m_clrBarText;
    // A dot is never taller than rect. For a height of 20 and a scaled size of 3, d is 3 and top
    // is rect.top + 8.
    const int d = std::min(rect.Height(), CVizoGlobalUtils::ScaleByDPI(3));
    const int top = rect.top + (rect.Height() - d) / 2;
    CVizoDrawManager dm(*pDC);
    // The steps are in dot widths: gaps of one dot between dots, two dots free at each end, nine
    // in total. With d = 3 the dots start at right - 21, right - 15 and right - 9, and the method
    // returns right - 27.
    for (int k : {3, 5, 7}) {
        const int left = rect.right - k * d;
        // Dots under 3 pixels are squares; the ellipse would vanish.
        if (d < 3)
            pDC->FillSolidRect(left, top, d, d, clrGlyph);
        else
            dm.DrawEllipse(CRect(left, top, left + d, top + d), clrGlyph, clrGlyph);
    }
    return rect.right - 9 * d;
}

void CVizoVisualManager::OnDrawRibbonCaptionMDITabBorder(CDC* pDC, CVizoRibbonCaptionMDITabsButton* pTab)
{
    if (!pDC || !pTab)
        return;
    const BOOL bHighlighted = IsRibbonCaptionMDITabHighlighted(pTab);
    // Comes before the HasFrame() test, so a framed tab that is neither highlighted nor has a
    // separator gets no border at all.
    if (!bHighlighted && !pTab->HasSeparator())
        return;
    const COLORREF clr = GetRibbonCaptionMDITabBorderColor(pTab);
    if (clr == kNoRibbonExtrasColor)
        return;
    const CRect rectTab = pTab->GetRect();
    // The right and bottom of a CRect lie just outside it, so one is subtracted to reach the last
    // pixels. rectFrame below adds it back, because rectangle drawing expects the outside edge
    // again.
    const int left = rectTab.left, right = rectTab.right - 1, bottom = rectTab.bottom - 1;
    // The lines of a tab that is not highlighted start one scaled pixel lower.
    const int top = bHighlighted ? rectTab.top : rectTab.top + CVizoGlobalUtils::ScaleByDPI(1);
    if (pTab->HasFrame()) {
        const CRect rectFrame(left, top, right + 1, bottom + 1);
        if (IsDrawOnGlass())
            CVizoDrawManager(*pDC).DrawRect(rectFrame, kNoRibbonExtrasColor, clr);
        else
            pDC->Draw3dRect(rectFrame, clr, clr);
        return;
    }
    // Left edge always; the top and right for a highlighted tab, else only
    // the right-hand separator.
    std::vector<std::pair<CPoint, CPoint>> lines;
    lines.push_back({CPoint(left, bottom), CPoint(left, top)});
    if (bHighlighted) {
        lines.push_back({CPoint(left, top), CPoint(right, top)});
        lines.push_back({CPoint(right, top), CPoint(right, bottom)});
    } else if (pTab->HasSeparator())
        lines.push_back({CPoint(right, top), CPoint(right, bottom)});
    if (IsDrawOnGlass()) {
        CVizoDrawManager dm(*pDC);
        for (const auto& l : lines)
            dm.DrawLine(l.first.x, l.first.y, l.second.x, l.second.y, clr);
        return;
    }
    CPen pen(PS_SOLID, 1, clr);
    CPen* pOldPen = pDC->SelectObject(&pen);
    for (const auto& l : lines) {
        pDC->MoveTo(l.first);
        pDC->LineTo(l.second);
        pDC->SetPixel(l.second, clr); // LineTo stops short of the end point
    }
    pDC->SelectObject(pOldPen);
}

// Fills the tab if it has a fill colour and returns the text colour in either case. A result of
// kNoRibbonExtrasColor means no particular text colour was chosen, so the caller must not paint
// with it.
COLORREF CVizoVisualManager::OnFillRibbonCaptionMDITab(CDC* pDC, CVizoRibbonCaptionMDITabsButton* pTab)
{
    if (!pDC || !pTab)
        return kNoRibbonExtrasColor;
    const COLORREF clrFill = GetRibbonCaptionMDITabFillColor(pTab);
    if (clrFill != kNoRibbonExtrasColor) {
        CRect rect = pTab->GetRect();
        // A tab that is not checked leaves its last pixel row unpainted; a checked one is filled
        // down to its bottom edge.
        if (!pTab->IsChecked())
            rect.bottom--;
        if (IsDrawOnGlass())
            CVizoDrawManager(*pDC).DrawRect(rect, clrFill, kNoRibbonExtrasColor);
        else
            pDC->FillSolidRect(rect, clrFill);
    }
    return GetRibbonCaptionMDITabTextColor(pTab);
}

void CVizoVisualManager::OnDrawRibbonCaptionMDINewTabGlyph(CDC* pDC, CVizoBaseRibbonElement* pElement, CRect rect, COLORREF clrFill)
{
    DrawCaptionMDIGlyph(pDC, pElement, rect, 0, clrFill);
}

// Image 0 is the new-tab glyph, so the documents images are shifted up by one: nImage 0 becomes
// image 1.
void CVizoVisualManager::OnDrawRibbonCaptionMDIDocumentsGlyph(CDC* pDC, CVizoBaseRibbonElement* pElement, CRect rect, int nImage, COLORREF clrFill)
{
    DrawCaptionMDIGlyph(pDC, pElement, rect, nImage + 1, clrFill);
}

void CVizoVisualManager::DrawCaptionMDIGlyph(CDC* pDC, CVizoBaseRibbonElement* pElement, CRect rect, int nImage, COLORREF clrFill)
{
    if (!pDC)
        return;
    // Must run before the image pointers are read below. A pointer that is still null afterwards
    // ends the method with nothing drawn.
    LoadSystemImages();
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // Dark glyphs on a light fill, the recoloured (light) copy otherwise.
    const BOOL bRecoloured = gd.m_bIsBlackHighContrast || CVizoDrawManager::IsLightColor(clrFill);
    CVizoToolBarImages* pImages = bRecoloured ? m_pSysImagesColored : m_pSysImages;
    if (!pImages)
        return;
    // Drawn ahead of the glyph, which then lies on top of it.
    if (IsDrawOnGlass())
        DrawStockFrameImage(pDC, rect);
    // Glyphs of an inactive frame window are drawn at about half opacity.
    const BYTE alpha = IsElementFrameActive(pElement) ? 255 : 127;
    pImages->DrawEx(pDC, rect, nImage, CVizoToolBarImages::ImageAlignHorzCenter, CVizoToolBarImages::ImageAlignVertCenter,
                    {0, 0, 0, 0}, alpha);
}

// Walks from the element to its ribbon bar and on to the parent frame. If a link is missing,
// including a bar without a window, the answer is TRUE, so the element is drawn as active rather
// than dimmed.
BOOL CVizoVisualManager::IsElementFrameActive(CVizoBaseRibbonElement* pElement) const
{
    CVizoRibbonBar* pBar = pElement ? pElement->GetParentRibbonBar() : nullptr;
    CWnd* pFrame = pBar && pBar->GetSafeHwnd() ? pBar->GetParentFrame() : nullptr;
    return pFrame ? IsWindowActive(pFrame) : TRUE;
}

COLORREF CVizoVisualManager::GetRibbonCaptionMDITabBorderColor(CVizoRibbonCaptionMDITabsButton* pTab)
{
    return VIZOGetGlobalData().m_clrBarShadow;
}

// Checked comes first, so a checked tab keeps the bar face even under the mouse. Otherwise only a
// highlighted tab on Windows 10 glass is filled, in the accent colour; the other cases return
// kNoRibbonExtrasColor and OnFillRibbonCaptionMDITab paints no background.
COLORREF CVizoVisualManager::GetRibbonCaptionMDITabFillColor(CVizoRibbonCaptionMDITabsButton* pTab)
{
    if (!pTab)
        return kNoRibbonExtrasColor;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (pTab->IsChecked())
        return gd.m_clrBarFace;
    CVizoRibbonBar* pBar = pTab->GetParentRibbonBar();
    if (pTab->IsHighlighted() && gd.m_bIsWindows10 && IsDrawOnGlass() && pBar) {
        CWnd* pFrame = pBar->GetSafeHwnd() ? pBar->GetParentFrame() : nullptr;
        return GetAccentColor(pFrame ? IsWindowActive(pFrame) : TRUE, pTab->IsPressed(), TRUE);
    }
    return kNoRibbonExtrasColor;
}

COLORREF CVizoVisualManager::GetRibbonCaptionMDITabTextColor(CVizoRibbonCaptionMDITabsButton* pTab)
{
    if (!pTab)
        return kNoRibbonExtrasColor;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // Pairs with the bar face fill that GetRibbonCaptionMDITabFillColor returns for a checked tab;
    // change the two together to keep the text readable.
    if (pTab->IsChecked())
        return gd.m_clrBarText;
    CVizoRibbonBar* pBar = pTab->GetParentRibbonBar();
    // The caption text colour applies only where the tab really lies on a transparent caption;
    // elsewhere the choice is left to the caller.
    if (!IsDrawOnGlass() || !pBar || !pBar->m_bIsTransparentCaption)
        return kNoRibbonExtrasColor;
    CWnd* pFrame = pBar->GetSafeHwnd() ? pBar->GetParentFrame() : nullptr;
    const BOOL bActive = pFrame ? IsWindowActive(pFrame) : TRUE;
    // The glow size is the caller's business here.
    return gd.GetCaptionTextColor(bActive, FALSE, nullptr);
}

// Decides whether OnDrawRibbonCaptionMDITabBorder draws the full outline. On Windows 10 glass a
// tab under the mouse does not count, because there the accent fill shows the state instead; a
// checked tab counts everywhere.
BOOL CVizoVisualManager::IsRibbonCaptionMDITabHighlighted(CVizoRibbonCaptionMDITabsButton* pTab)
{
    if (!pTab)
        return FALSE;
    if (pTab->IsChecked())
        return TRUE;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    return pTab->IsHighlighted() && !(gd.m_bIsWindows10 && IsDrawOnGlass());
}

BOOL CVizoVisualManager::IsRibbonCaptionMDITabsButtonSmall(CVizoRibbonCaptionMDITabsButton* pTab)
{
    return !VIZOGetGlobalData().m_bIsWindows10;
}

int CVizoVisualManager::OnDrawTextOnGlass(CDC* pDC, const CString& strText, CRect rect, UINT nFormat, int nGlowSize, COLORREF clrText)
{
    if (!pDC)
        return 0;
    // The wanted colour travels in clrText, not in the DC. The DC's own text colour is set to
    // black for the call and restored afterwards.
    const COLORREF clrOld = pDC->SetTextColor(0);
    // The call takes a pointer to a rectangle, so it gets a local copy. The return value is the
    // call's own result, or 0 without a DC.
    RECT r = rect;
    const BOOL bResult = VIZOGetGlobalData().DrawThemeTextEx(m_hThemeButton, pDC->GetSafeHdc(), 0, 0, strText, &r,
                                                             nFormat, nGlowSize, clrText);
    pDC->SetTextColor(clrOld);
    return bResult;
}

BOOL CVizoVisualManager::OnDrawIconOnGlass(HTHEME hTheme, CDC* pDC, HICON hIcon, CRect rect)
{
    if (!hIcon || !pDC)
        return FALSE;
    const RECT r = rect;
    return VIZOGetGlobalData().DrawThemeIcon(m_hThemeWindow, pDC->GetSafeHdc(), hIcon, &r);
}

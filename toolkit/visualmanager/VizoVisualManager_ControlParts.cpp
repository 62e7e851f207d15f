// The visual manager's defaults for control parts.
#include "VizoVisualManager.h"

#include "VizoGlobalData.h"

#include "VizoButton.h"
#include "VizoSpinButtonCtrl.h"
#include "VizoDrawManager.h"
#include "VizoGlobalUtils.h"
#include "VizoMenuImages.h"
#include "VizoToolBarImages.h"
#include "VizoToolBoxButton.h"
#include "VizoToolbarButton.h"
#include "VizoColorSets.h"
#include "VizoEdit.h"

#include "Bitmap.h"
#include "DC.h"
#include "WinStyles.h"

#include <algorithm>

namespace {

// The bar window colour as a brush (the window brush holds the same colour).
CBrush& BarWindowBrush()
{
    return VIZOGetGlobalData().m_brWindow;
}

// Gives the draw manager a plain colour where only a brush is at hand, as the glass branch of
// OnFillToolBoxButton needs. If the brush cannot be read the result is all ones, the value
// DrawRect callers here pass for a part they do not want painted.
COLORREF BrushColor(CBrush& br)
{
    LOGBRUSH lb = {};
    return br.GetLogBrush(&lb) ? lb.lbColor : static_cast<COLORREF>(-1);
}

// The checked state has two sources. A CVizoToolBoxButton answers from its own flag, whatever its
// style bits say, and other toolbar buttons answer from TBBS_VIZO_CHECKED in m_nStyle. A null
// button counts as unchecked.
BOOL IsToolBoxButtonChecked(CVizoToolbarButton* pButton)
{
    if (!pButton)
        return FALSE;
    if (pButton->IsKindOf(RUNTIME_CLASS(CVizoToolBoxButton)))
        return static_cast<CVizoToolBoxButton*>(pButton)->m_bIsChecked;
    return (pButton->m_nStyle & TBBS_VIZO_CHECKED) != 0;
}

// Only a CVizoToolBoxButton can report a highlight, so a plain toolbar button is never highlighted
// and, through IsToolBoxButtonSelected, never selected either.
BOOL IsToolBoxButtonHighlighted(CVizoToolbarButton* pButton)
{
    return pButton && pButton->IsKindOf(RUNTIME_CLASS(CVizoToolBoxButton)) &&
           static_cast<CVizoToolBoxButton*>(pButton)->m_bIsHighlighted;
}

// Checked and under the mouse.
BOOL IsToolBoxButtonSelected(CVizoToolbarButton* pButton)
{
    return IsToolBoxButtonChecked(pButton) && IsToolBoxButtonHighlighted(pButton);
}

} // namespace

// The pressed look wins over the highlighted one: a pressed button gets a solid fill, a
// highlighted one only a frame, an idle one neither. The glyph is drawn last so that the fill
// cannot cover it.
void CVizoVisualManager::OnDrawLightBoxCloseButton(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, BOOL bHighlighted, BOOL bPressed)
{
    if (!pDC)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // The rectangle is a by-value copy, so this inset, like the others in these methods, does not
    // reach the caller.
    rect.DeflateRect(2, 2);
    if (bPressed)
        pDC->FillSolidRect(rect, gd.m_clrBtnShadow);
    else if (bHighlighted)
        pDC->Draw3dRect(rect, gd.m_clrBtnShadow, gd.m_clrBtnShadow);
    CVizoMenuImages::DrawCentered(pDC, CVizoMenuImages::IdClose, rect,
                                  bHighlighted || bPressed ? CVizoMenuImages::ImageBlack2 : CVizoMenuImages::ImageBlack);
}

// A theme answer is taken only if the call succeeds and both extents are positive. Otherwise the
// size comes from the system's menu check mark plus one pixel each way, so a 15 by 15 mark gives
// 16 by 16.
CSize CVizoVisualManager::GetCheckBoxSize()
{
    if (m_hThemeButton && m_pfGetThemePartSize) {
        SIZE size = {};
        if (m_pfGetThemePartSize(m_hThemeButton, nullptr, 3, 1, nullptr, 1 /* TS_TRUE */, &size) == S_OK &&
            size.cx > 0 && size.cy > 0)
            return CSize(size);
    }
    return CSize(::GetSystemMetrics(SM_CXMENUCHECK) + 1, ::GetSystemMetrics(SM_CYMENUCHECK) + 1);
}

// Two-state form of OnDrawCheckBox. It passes only 0 or 1, so the indeterminate state 2 cannot be
// reached through it, and the pressed argument is always FALSE.
void CVizoVisualManager::OnDrawCheckBoxEx(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bChecked, BOOL bEnabled)
{
    OnDrawCheckBox(pDC, rect, bChecked ? 1 : 0, bHighlighted, FALSE, bEnabled);
}

// State 1 draws a check, state 2 the indeterminate filling, and other values leave the box empty.
// The longer side is first trimmed by half the difference at both ends: 20 by 14 loses 3 left and
// right and becomes 14 by 14. An odd difference leaves one pixel over, as 20 by 13 becomes 14 by
// 13.
void CVizoVisualManager::OnDrawCheckBox(CDC* pDC, CRect rect, int nCheckState, BOOL bHighlighted, BOOL bPressed, BOOL bEnabled)
{
    if (!pDC)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // 1. Square, centred.
    if (rect.Width() > rect.Height())
        rect.DeflateRect((rect.Width() - rect.Height()) / 2, 0);
    else if (rect.Height() > rect.Width())
        rect.DeflateRect(0, (rect.Height() - rect.Width()) / 2);
    // Glass, or a manager that draws its own check mark, goes through CVizoDrawManager for the box
    // and returns early. The plain GDI drawing further down serves the remaining cases.
    if (IsDrawOnGlass() || m_bOwnCheckMark) {
        CVizoDrawManager dm(*pDC);
        rect.DeflateRect(1, 1);
        dm.DrawRect(rect, bEnabled ? gd.m_clrBarWindow : gd.m_clrBarFace, gd.m_clrBarDkShadow);
        if (nCheckState == 1) {
            if (m_bOwnCheckMark) {
                // The mark gets the middle half of the box: a box 16 wide loses 4 on each side and
                // leaves 8.
                CRect rectMark(rect);
                rectMark.DeflateRect(rect.Width() / 4, rect.Height() / 4);
                // Adding 0.5 before the cast rounds a positive scale to the nearest whole number:
                // 1.25 becomes 1 and 1.5 becomes 2. The cast alone would always round down.
                dm.DrawCheckMark(rectMark, gd.m_clrBarDkShadow, static_cast<int>(m_dblCheckMarkScale + 0.5));
            } else
                CVizoMenuImages::DrawCentered(pDC, CVizoMenuImages::IdCheck, rect);
        } else if (nCheckState == 2) {
            // The inset keeps the indeterminate square clear of the frame just drawn. The second
            // colour is all ones because the square has no border.
            rect.DeflateRect(1, 1);
            dm.DrawRect(rect, gd.m_clrBarShadow, static_cast<COLORREF>(-1));
        }
        return;
    }
    // The focus rectangle goes on the outer edge before the inset, so the box drawn next lies
    // wholly inside it and does not paint over it.
    if (bHighlighted)
        pDC->DrawFocusRect(rect);
    rect.DeflateRect(1, 1);
    // The fill must come before the two bevels, since it covers the area of both. Each bevel then
    // takes one pixel ring, the outer from dark shadow to highlight, the inner from shadow to
    // light.
    pDC->FillSolidRect(rect, bEnabled ? gd.m_clrBarWindow : gd.m_clrBarFace);
    pDC->Draw3dRect(rect, gd.m_clrBarDkShadow, gd.m_clrBarHilite);
    rect.DeflateRect(1, 1);
    pDC->Draw3dRect(rect, gd.m_clrBarShadow, gd.m_clrBarLight);
    if (nCheckState == 1)
        CVizoMenuImages::DrawCentered(pDC, CVizoMenuImages::IdCheck, rect);
    else if (nCheckState == 2) {
        rect.DeflateRect(1, 1);
        // A 50 % checker: rows alternate 0xAA and 0x55.
        static const WORD bits[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
        // Rows of a monochrome bitmap are word aligned, so each row of 8 pixels takes a full WORD,
        // of which only the low byte, first in memory, supplies pixels. That is why the table
        // holds WORDs and not BYTEs.
        CBitmap bmp;
        bmp.CreateBitmap(8, 8, 1, 1, bits);
        CBrush br;
        br.CreatePatternBrush(&bmp);
        // A monochrome pattern brush has no colours of its own: GDI takes them from the DC's
        // current text and background colours at the time of the fill.
        pDC->FillRect(rect, &br);
    }
}

// Draws the button as one or two ellipses. The rectangle is inset by a pixel and then squared in
// the same way as in OnDrawCheckBox, so that the ellipse comes out as a circle or within a pixel
// of one.
void CVizoVisualManager::OnDrawRadioButton(CDC* pDC, CRect rect, BOOL bChecked, BOOL bHighlighted, BOOL bPressed, BOOL bEnabled)
{
    if (!pDC)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    rect.DeflateRect(1, 1);
    if (rect.Width() > rect.Height())
        rect.DeflateRect((rect.Width() - rect.Height()) / 2, 0);
    else if (rect.Height() > rect.Width())
        rect.DeflateRect(0, (rect.Height() - rect.Width()) / 2);
    // As the classic well: the window colour with a window-text dot, the face
    // colour while pressed or disabled, so a checked button never reads as disabled.
    const BOOL bStrong = bEnabled && (bHighlighted || gd.IsHighContrastMode());
    // The strong border needs an enabled button, which must also be highlighted unless high
    // contrast is on. A disabled button therefore keeps the weaker shadow colour even in high
    // contrast.
    const COLORREF clrBorder = bStrong ? gd.m_clrBarDkShadow : gd.m_clrBarShadow;
    const COLORREF clrFill = gd.IsHighContrastMode() || !bEnabled || bPressed ? gd.m_clrBarFace : gd.m_clrBarWindow;
    CVizoDrawManager dm(*pDC);
    dm.DrawEllipse(rect, clrFill, clrBorder);
    if (bChecked) {
        // The dot is about a third of the circle: with a width of 12, d is 4 and 4 pixels remain.
        // Integer division leaves the remainder to the dot, so 14 also gives d as 4 but a dot of
        // 6.
        const int d = rect.Width() / 3;
        rect.DeflateRect(d, d);
        dm.DrawEllipse(rect, bEnabled ? gd.m_clrWindowText : gd.m_clrBarShadow, static_cast<COLORREF>(-1));
    }
}

// The size is 34 by 14 units, scaled by the DPI. OnDrawSwitch stretches its picture to whatever
// rectangle it is given, so a rectangle of other proportions distorts the switch.
CSize CVizoVisualManager::GetSwitchSize()
{
    return CSize(CVizoGlobalUtils::ScaleByDPI(34), CVizoGlobalUtils::ScaleByDPI(14));
}

// Chooses one of two cached pictures by bOn and shows the enabled state through opacity alone.
// Despite its name, m_pSwitchImagesDisabled holds the picture for the off position, for enabled
// switches too.
void CVizoVisualManager::OnDrawSwitch(CDC* pDC, CRect rect, BOOL bOn, BOOL bFlag, BOOL bEnabled)
{
    if (!pDC)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const double dblScale = VIZOGetDPIScale();
    // Both lists are built together on first use, with the colours and scale of that moment. They
    // are rebuilt only once one of the pointers is null again, so a change of colours or DPI must
    // clear them to become visible.
    if (!m_pSwitchImages || !m_pSwitchImagesDisabled) {
        // The system look's switch colours: members 1, 5 and 6 of the set.
        const CVizoSwitchColors colors(TRUE, TRUE, 1);
        const COLORREF clrDark = colors.br[0].GetColor();
        const COLORREF clrOn = colors.br[4].GetColor();
        const COLORREF clrLight = colors.br[5].GetColor();
        // One list may still exist when the other is missing, so both are released before they are
        // replaced. Deleting a null pointer does nothing.
        delete m_pSwitchImages;
        delete m_pSwitchImagesDisabled;
        m_pSwitchImages = new CVizoToolBarImages;
        m_pSwitchImagesDisabled = new CVizoToolBarImages;
        // A missing or undecodable image leaves its list empty: nothing drawn.
        if (m_pSwitchImages->Load(17325) && m_pSwitchImages->SetSingleImage()) {
            // Recolouring is done on the picture at its loaded size, before the smooth resize,
            // which blends neighbouring pixels and would leave fewer that are exactly black.
            m_pSwitchImages->ShiftImageColors(RGB(0, 0, 0), clrOn);
            if (dblScale != 1.0)
                m_pSwitchImages->SmoothResize(dblScale);
        }
        if (m_pSwitchImagesDisabled->Load(17326) && m_pSwitchImagesDisabled->SetSingleImage()) {
            // In high contrast the off picture keeps the colours it was loaded with. The on
            // picture is recoloured in either mode.
            if (!gd.IsHighContrastMode()) {
                m_pSwitchImagesDisabled->ShiftImageColors(RGB(255, 255, 255), clrLight);
                m_pSwitchImagesDisabled->ShiftImageColors(RGB(0, 0, 0), clrDark);
            }
            if (dblScale != 1.0)
                m_pSwitchImagesDisabled->SmoothResize(dblScale);
        }
    }
    CVizoToolBarImages* pImages = bOn ? m_pSwitchImages : m_pSwitchImagesDisabled;
    // A failed load leaves a list that exists but is empty. It passes the null test on later
    // calls, so loading is not retried with every paint, and this check ends the drawing.
    if (pImages->GetCount() == 0)
        return;
    // Being disabled takes precedence over bFlag: a disabled switch is drawn at 150 of 255 even if
    // bFlag is set, an enabled one at 220 with the flag and fully opaque without it.
    const BYTE alpha = !bEnabled ? 150 : bFlag ? 220 : 255;
    pImages->DrawEx(pDC, rect, 0, CVizoToolBarImages::ImageAlignHorzStretch, CVizoToolBarImages::ImageAlignVertStretch,
                    RECT{0, 0, 0, 0}, alpha);
}

// The large size is chosen only if it is strictly below two thirds of the button in both
// directions. With 18 pixels for the large size, a button of 28 gives 28 * 2 / 3 = 18 and stays
// small, while 29 gives 19 and gets the large one.
CSize CVizoVisualManager::GetExplorerButtonImageSize(CSize sizeButton)
{
    const CSize sizeLarge(CVizoGlobalUtils::ScaleByDPI(18), CVizoGlobalUtils::ScaleByDPI(18));
    const CSize sizeSmall(CVizoGlobalUtils::ScaleByDPI(12), CVizoGlobalUtils::ScaleByDPI(12));
    if (sizeLarge.cx < sizeButton.cx * 2 / 3 && sizeLarge.cy < sizeButton.cy * 2 / 3)
        return sizeLarge;
    return sizeSmall;
}

// Draws a number badge in one of two ways. A rectangle below the large size shows a ready-made
// picture for the number, and a larger one shows picture 0 as the background with the number
// written over it. Numbers below 1 draw nothing.
void CVizoVisualManager::OnDrawExplorerButtonImage(CDC* pDC, CRect rect, int nNumber, COLORREF clr)
{
    if (!pDC || nNumber < 1)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // The base strip is loaded once, cut into 12 by 12 pictures and kept. A failed load leaves an
    // empty list that is not loaded again, and the image drawing further down is guarded by
    // GetCount.
    if (!m_pExplorerImages) {
        m_pExplorerImages = new CVizoToolBarImages;
        m_pExplorerImages->SetImageSize(CSize(12, 12));
        // A missing or undecodable strip leaves the list empty: no badge.
        if (m_pExplorerImages->Load(17327)) {
            // Black is turned into this red, which the recoloured copy later looks for as the
            // colour to replace. The two values must stay equal, or a custom colour would have no
            // effect.
            m_pExplorerImages->ShiftImageColors(RGB(0, 0, 0), RGB(237, 32, 36));
            if (gd.m_bIsRTL)
                m_pExplorerImages->Mirror();
        }
    }
    CVizoToolBarImages* pImages = m_pExplorerImages;
    // The value 0xFF000000 stands for no custom colour and keeps the red strip. An empty base
    // strip also skips this step, as there would be nothing to copy.
    if (clr != 0xFF000000u && m_pExplorerImages->GetCount() > 0) {
        // One recoloured copy is cached together with its colour. Repeated paints in the same
        // colour reuse it, while badges in alternating colours rebuild it each time. Despite its
        // name it is no larger than the base strip.
        if (!m_pExplorerImagesLarge || m_clrExplorerImages != clr) {
            delete m_pExplorerImagesLarge;
            m_pExplorerImagesLarge = new CVizoToolBarImages;
            // The copy starts from the base strip, which has already been recoloured and, for
            // right-to-left, mirrored, so neither step is repeated here.
            m_pExplorerImages->CopyTo(*m_pExplorerImagesLarge);
            // The large badge writes its number in white, so a very light colour is darkened by
            // 0.5 first to keep the digits readable.
            m_pExplorerImagesLarge->ShiftImageColors(
                RGB(237, 32, 36),
                CVizoDrawManager::IsVeryLightColor(clr) ? CVizoDrawManager::ColorMakeDarker(clr, 0.5) : clr);
            m_clrExplorerImages = clr;
        }
        pImages = m_pExplorerImagesLarge;
    }
    const CSize sizeLarge(CVizoGlobalUtils::ScaleByDPI(18), CVizoGlobalUtils::ScaleByDPI(18));
    const int nMargin = CVizoGlobalUtils::ScaleByDPI(1);
    // In the small form the number is part of the picture: pictures 1 to 9 serve their own number
    // and picture 10 serves everything from 10 up, so 42 also uses picture 10.
    if (rect.Width() < sizeLarge.cx || rect.Height() < sizeLarge.cy) {
        rect.DeflateRect(nMargin, nMargin);
        if (pImages->GetCount() > 0)
            pImages->DrawEx(pDC, rect, std::min(nNumber, 10), CVizoToolBarImages::ImageAlignHorzStretch,
                            CVizoToolBarImages::ImageAlignVertStretch);
        return;
    }
    // The badge keeps its fixed size and is centred in the rectangle: across a width of 30 with a
    // badge of 18 it runs from 15 - 9 = 6 to 24.
    CRect rectBadge(CPoint(rect.CenterPoint().x - sizeLarge.cx / 2, rect.CenterPoint().y - sizeLarge.cy / 2), sizeLarge);
    rectBadge.DeflateRect(nMargin, nMargin);
    if (pImages->GetCount() > 0)
        pImages->DrawEx(pDC, rectBadge, 0, CVizoToolBarImages::ImageAlignHorzStretch,
                        CVizoToolBarImages::ImageAlignVertStretch);
    // Up to 99 the number is written out. From 100 on it would no longer fit well in the fixed
    // badge, and three dots take its place.
    CString strText;
    if (nNumber >= 100)
        strText = L"...";
    else
        strText.Format(L"%d", nNumber);
    CFont* pOldFont = pDC->SelectObject(&gd.m_fontRegular);
    const COLORREF clrOld = pDC->SetTextColor(RGB(255, 255, 255));
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(strText, rectBadge, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // The DC belongs to the caller, so mode, colour and font are put back. The font object itself
    // is shared global data and must not stay selected.
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOld);
    pDC->SelectObject(pOldFont);
}

// The theme gives the size only outside high contrast, the same condition under which
// OnDrawExpandoButton draws with the theme. Otherwise the size is twice the menu glyph, so a glyph
// of 9 by 9 gives 18 by 18.
CSize CVizoVisualManager::GetExpandoButtonSize()
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (m_hThemeTaskDialog && m_pfGetThemePartSize && !gd.IsHighContrastMode()) {
        SIZE size = {};
        if (m_pfGetThemePartSize(m_hThemeTaskDialog, nullptr, 13, 4, nullptr, 1, &size) == S_OK && size.cx > 0 &&
            size.cy > 0)
            return CSize(size);
    }
    const CSize sizeGlyph = CVizoMenuImages::GetImageSize();
    return CSize(sizeGlyph.cx * 2, sizeGlyph.cy * 2);
}

// The result tells whether the button was drawn. With a theme it is the outcome of the theme call,
// and a failure returns FALSE without trying the ellipse, so the caller has to deal with it.
BOOL CVizoVisualManager::OnDrawExpandoButton(CDC* pDC, CRect rect, BOOL bExpanded, BOOL bHighlighted, BOOL bPressed, BOOL bEnabled)
{
    if (!pDC)
        return FALSE;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (m_hThemeTaskDialog && m_pfDrawThemeBackground && !gd.IsHighContrastMode()) {
        // States 1 to 3 are the collapsed button and 4 to 6 the expanded one, each in the order
        // normal, highlighted, pressed. An expanded, highlighted button is 5, and pressed wins
        // over highlighted.
        const int nState = bExpanded ? (bPressed ? 6 : bHighlighted ? 5 : 4) : (bPressed ? 3 : bHighlighted ? 2 : 1);
        const RECT r = rect;
        return m_pfDrawThemeBackground(m_hThemeTaskDialog, pDC->GetSafeHdc(), 13, nState, &r, nullptr) == S_OK;
    }
    COLORREF clrFill = !bEnabled ? gd.m_clrBarFace : bHighlighted ? gd.m_clrBarLight : gd.m_clrBarHilite;
    COLORREF clrBorder = bHighlighted && bEnabled ? gd.m_clrBarDkShadow : gd.m_clrBarShadow;
    // High contrast replaces both colours chosen above. This has to happen before the drawing,
    // because the glyph's state is derived from the final fill colour.
    if (gd.IsHighContrastMode()) {
        clrFill = bEnabled && bHighlighted ? gd.m_clrHilite : gd.m_clrBarWindow;
        clrBorder = bEnabled ? gd.m_clrBarDkShadow : gd.m_clrBarShadow;
    }
    CVizoDrawManager(*pDC).DrawEllipse(rect, clrFill, clrBorder);
    CVizoMenuImages::DrawCentered(pDC, bExpanded ? CVizoMenuImages::IdArrowUpLarge : CVizoMenuImages::IdArrowDownLarge,
                                  rect, CVizoMenuImages::GetStateByColor(clrFill));
    return TRUE;
}

// Draws two frames of one pixel each and leaves the inside alone. The inner frame has the window
// colour and so looks like a margin of the control; the outer one is flat for popup windows and
// sunken for others.
void CVizoVisualManager::OnDrawControlBorder(CDC* pDC, CRect rect, CWnd* pWnd, BOOL bOnGlass)
{
    if (!pDC)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (bOnGlass) {
        CVizoDrawManager dm(*pDC);
        dm.DrawRect(rect, static_cast<COLORREF>(-1), gd.m_clrBarShadow);
        rect.DeflateRect(1, 1);
        dm.DrawRect(rect, static_cast<COLORREF>(-1), gd.m_clrBarWindow);
        return;
    }
    if (pWnd && pWnd->GetSafeHwnd() && (pWnd->GetStyle() & WS_POPUP))
        pDC->Draw3dRect(rect, gd.m_clrBarShadow, gd.m_clrBarShadow);
    else
        pDC->Draw3dRect(rect, gd.m_clrBarDkShadow, gd.m_clrBarLight);
    rect.DeflateRect(1, 1);
    pDC->Draw3dRect(rect, gd.m_clrBarWindow, gd.m_clrBarWindow);
}

namespace {

// The whole window, frame included, in window-DC coordinates.
CRect WholeWindowRect(CWnd* pWnd)
{
    // A window DC has its origin at the window's top left corner, so the screen position is taken
    // out: (100, 50)-(300, 90) becomes (0, 0)-(200, 40). The window must have a handle, which both
    // kinds of callers check first.
    CRect rect;
    pWnd->GetWindowRect(rect);
    rect.OffsetRect(-rect.left, -rect.top);
    return rect;
}

} // namespace

void CVizoVisualManager::OnNcPaintControlBorder(CWnd* pWnd)
{
    if (!pWnd || !pWnd->GetSafeHwnd())
        return;
    // A window DC is needed because the border lies outside the client area, where a client DC
    // could not draw.
    CWindowDC dc(pWnd);
    CRect rect = WholeWindowRect(pWnd);
    OnDrawControlBorder(&dc, rect, pWnd, IsDrawOnGlass());
}

// Returns TRUE only if it has painted the border. FALSE means that nothing was touched, either
// because the mode does not call for it or because the window has no border style to cover.
BOOL CVizoVisualManager::OnNcPaintThemedBorder(CWnd* pWnd, COLORREF clrOuter, COLORREF clrInner)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (!gd.m_bIsWindowsVista || gd.IsHighContrastMode() || !IsOwnerDrawScrollBar() || !pWnd ||
        !pWnd->GetSafeHwnd())
        return FALSE;
    if (!(pWnd->GetStyle() & WS_BORDER) && !(pWnd->GetExStyle() & WS_EX_CLIENTEDGE))
        return FALSE;
    CWindowDC dc(pWnd);
    CRect rect = WholeWindowRect(pWnd);
    // The value 0xFF000000 asks for a default. The outer colour must be settled first, since a
    // defaulted inner colour copies it and the two then form one border two pixels thick.
    if (clrOuter == 0xFF000000u)
        clrOuter = gd.m_clrBarFace;
    if (clrInner == 0xFF000000u)
        clrInner = clrOuter;
    dc.Draw3dRect(rect, clrOuter, clrOuter);
    rect.DeflateRect(1, 1);
    dc.Draw3dRect(rect, clrInner, clrInner);
    return TRUE;
}

void CVizoVisualManager::OnDrawDropDownControlBorder(CDC* pDC, CRect rect, CWnd* pWnd, BOOL bOnGlass)
{
    if (!pDC)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    COLORREF clrBorder = gd.m_clrBtnShadow;
    // The theme writes into its own variable, so a failed call cannot disturb the fallback colour
    // already held in clrBorder.
    COLORREF clrTheme = 0;
    if (m_hThemeComboBox && m_pfGetThemeColor &&
        m_pfGetThemeColor(m_hThemeComboBox, 5, 0, 3801 /* TMT_BORDERCOLOR */, &clrTheme) == S_OK)
        clrBorder = clrTheme;
    if (bOnGlass) {
        CVizoDrawManager dm(*pDC);
        dm.DrawRect(rect, static_cast<COLORREF>(-1), clrBorder);
        rect.DeflateRect(1, 1);
        dm.DrawRect(rect, static_cast<COLORREF>(-1), gd.m_clrBarWindow);
        return;
    }
    pDC->Draw3dRect(rect, clrBorder, clrBorder);
    rect.DeflateRect(1, 1);
    pDC->Draw3dRect(rect, gd.m_clrBarWindow, gd.m_clrBarWindow);
}

void CVizoVisualManager::OnNcPaintDropDownControlBorder(CWnd* pWnd)
{
    if (!pWnd || !pWnd->GetSafeHwnd())
        return;
    CWindowDC dc(pWnd);
    CRect rect = WholeWindowRect(pWnd);
    OnDrawDropDownControlBorder(&dc, rect, pWnd, IsDrawOnGlass());
}

// The pin is the menu glyph scaled by the DPI. OnDrawPin asks for this size when the scale differs
// from 1.0.
CSize CVizoVisualManager::GetPinSize(BOOL bFlag)
{
    const CSize size = CVizoMenuImages::GetImageSize();
    return CSize(CVizoGlobalUtils::ScaleByDPI(size.cx), CVizoGlobalUtils::ScaleByDPI(size.cy));
}

void CVizoVisualManager::OnDrawPin(CDC* pDC, CRect rect, BOOL bPinned, BOOL bBlackGlyph, BOOL bFlag)
{
    if (!pDC)
        return;
    // When bFlag is set, bBlackGlyph no longer counts: the glyph is gray or light gray by theme
    // darkness. Only without the flag does bBlackGlyph choose between black and white.
    CVizoMenuImages::IMAGE_STATE state = bFlag ? (IsDarkTheme() ? CVizoMenuImages::ImageGray : CVizoMenuImages::ImageLtGray)
                                               : (bBlackGlyph ? CVizoMenuImages::ImageBlack : CVizoMenuImages::ImageWhite);
    const double dblScale = VIZOGetDPIScale();
    CVizoMenuImages::DrawCentered(pDC, bPinned ? CVizoMenuImages::IdPinVert : CVizoMenuImages::IdPinHorz, rect, state,
                                  dblScale != 1.0 ? GetPinSize(FALSE) : CSize(0, 0));
}

BOOL CVizoVisualManager::IsAutoHideButtonFlat()
{
    return FALSE;
}

void CVizoVisualManager::OnFillAutoHideButtonBackground(CDC* pDC, CRect rect, CVizoAutoHideButton* pButton)
{
    if (pDC)
        pDC->FillRect(rect, &VIZOGetGlobalData().m_brBarFace);
}

// Here rectBorderSize is not a position but four thicknesses, one for each side, and a side of 0
// is left out. The strips overlap at the corners, which does not show because they share one
// colour.
void CVizoVisualManager::OnDrawAutoHideButtonBorder(CDC* pDC, CRect rect, CRect rectBorderSize, CVizoAutoHideButton* pButton)
{
    if (!pDC)
        return;
    const COLORREF clr = GetAutoHideButtonBorderColor(pButton);
    // FillSolidRect works through the DC's background colour and leaves it changed, so the old
    // value is kept here and restored at the end.
    const COLORREF clrOld = pDC->GetBkColor();
    if (rectBorderSize.left > 0)
        pDC->FillSolidRect(rect.left, rect.top, rectBorderSize.left, rect.Height(), clr);
    if (rectBorderSize.top > 0)
        pDC->FillSolidRect(rect.left, rect.top, rect.Width(), rectBorderSize.top, clr);
    if (rectBorderSize.right > 0)
        pDC->FillSolidRect(rect.right - rectBorderSize.right, rect.top, rectBorderSize.right, rect.Height(), clr);
    if (rectBorderSize.bottom > 0)
        pDC->FillSolidRect(rect.left, rect.bottom - rectBorderSize.bottom, rect.Width(), rectBorderSize.bottom, clr);
    pDC->SetBkColor(clrOld);
}

COLORREF CVizoVisualManager::GetAutoHideButtonTextColor(CVizoToolbarButton* pButton)
{
    return VIZOGetGlobalData().m_clrBarText;
}

COLORREF CVizoVisualManager::GetAutoHideButtonBorderColor(CVizoAutoHideButton* pButton)
{
    return VIZOGetGlobalData().m_clrBarShadow;
}

int CVizoVisualManager::GetAutoHideButtonMargin()
{
    return 0;
}

// States 1 and 2 both get the light fill, with a sunken edge for 1 and a raised one for 2. Any
// other state draws only the raised edge and leaves the background as it is.
BOOL CVizoVisualManager::OnDrawCalculatorButton(CDC* pDC, CRect rect, int state, UINT nCommand)
{
    if (!pDC)
        return FALSE;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (state == 1) {
        pDC->FillRect(rect, &gd.m_brLight);
        pDC->Draw3dRect(rect, gd.m_clrBarShadow, gd.m_clrBarHilite);
    } else if (state == 2) {
        pDC->FillRect(rect, &gd.m_brLight);
        pDC->Draw3dRect(rect, gd.m_clrBarHilite, gd.m_clrBarShadow);
    } else
        pDC->Draw3dRect(rect, gd.m_clrBarHilite, gd.m_clrBarShadow);
    // Command 14 gets an extra frame in the highlight colour. It lies one pixel further in, so the
    // edge that shows the state remains visible.
    if (nCommand == 14) {
        rect.DeflateRect(1, 1);
        pDC->Draw3dRect(rect, gd.m_clrHilite, gd.m_clrHilite);
    }
    return TRUE;
}

// Paints only the background and a sunken frame. The text is not drawn here, so TRUE does not mean
// that strText is on the screen.
BOOL CVizoVisualManager::OnDrawCalculatorDisplay(CDC* pDC, CRect rect, const CString& strText, BOOL bMem, CVizoCalculator* pCalculator)
{
    if (!pDC)
        return FALSE;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    pDC->FillRect(rect, &BarWindowBrush());
    pDC->Draw3dRect(rect, gd.m_clrBarShadow, gd.m_clrBarHilite);
    return TRUE;
}

COLORREF CVizoVisualManager::GetCalculatorButtonTextColor(BOOL bFirstKind, UINT nCommand)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // High contrast is tested first because the fixed colours below take no account of the user's
    // chosen scheme.
    if (gd.IsHighContrastMode())
        return gd.m_clrBarText;
    if (bFirstKind)
        return RGB(255, 0, 255);
    return nCommand == 0 || nCommand == 11 ? RGB(0, 0, 255) : RGB(255, 0, 0);
}

COLORREF CVizoVisualManager::GetCalculatorDisplayTextColor()
{
    return static_cast<COLORREF>(-1);
}

// State 1 is the pressed look and every other value the raised one. clrText is left alone, so the
// value the caller put there stays in force.
BOOL CVizoVisualManager::OnDrawBrowseButton(CDC* pDC, CRect rect, CVizoEdit* pEdit, int state, COLORREF& clrText)
{
    if (!pDC)
        return FALSE;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const BOOL bPressed = state == 1;
    if (pEdit && pEdit->m_bOnGlass) {
        CVizoDrawManager(*pDC).DrawRect(rect, bPressed ? gd.m_clrBtnShadow : gd.m_clrBtnFace, gd.m_clrBtnText);
        return TRUE;
    }
    pDC->FillRect(rect, &gd.m_brBtnFace);
    // Over the edit's border on the right, the bottom and the top.
    rect.right++;
    // With the change to the right edge, (100, 0)-(120, 20) grows to (100, -1)-(121, 21). The left
    // edge stays where it is, next to the edit's text.
    rect.bottom++;
    rect.top--;
    pDC->Draw3dRect(rect, gd.m_clrBtnDkShadow, gd.m_clrBtnDkShadow);
    rect.DeflateRect(1, 1);
    pDC->DrawEdge(rect, bPressed ? BDR_SUNKENINNER : BDR_RAISEDINNER, BF_RECT);
    return TRUE;
}

void CVizoVisualManager::OnDrawEditClearButton(CDC* pDC, CVizoToolbarButton* pButton, CRect rect)
{
    if (!pDC)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const BOOL bPushed = pButton && (pButton->m_nStyle & TBBS_VIZO_PRESSED);
    if (IsDrawOnGlass()) {
        CVizoDrawManager(*pDC).DrawRect(rect, gd.m_clrBarFace, bPushed ? gd.m_clrBarDkShadow : gd.m_clrBarShadow);
        return;
    }
    pDC->FillRect(rect, &gd.m_brBtnFace);
    rect.DeflateRect(1, 1);
    pDC->DrawEdge(rect, bPushed ? BDR_SUNKENINNER : BDR_RAISEDINNER, BF_RECT);
}

// An edit that is disabled or read-only blends in with its parent's dialog background; a usable
// one, or none at all, gets the window brush. The result refers to a brush that others share, so
// callers must not delete or change it.
CBrush& CVizoVisualManager::GetEditBackgroundBrush(CVizoEdit* pEdit)
{
    if (!pEdit || !pEdit->GetSafeHwnd() || (pEdit->IsWindowEnabled() && !(pEdit->GetStyle() & ES_READONLY)))
        return BarWindowBrush();
    return GetDialogBackgroundBrush(pEdit->GetParent());
}

COLORREF CVizoVisualManager::GetEditTextColor(CVizoEdit* pEdit)
{
    return VIZOGetGlobalData().m_clrWindowText;
}

void CVizoVisualManager::GetEditDropDownListColors(COLORREF& clrText, COLORREF& clrLink, CVizoEdit* pEdit)
{
    // The prompt colour is asked of the active manager and not of this object, so an override
    // there takes effect.
    clrText = GetActive()->GetEditPromptTextColor();
    clrLink = VIZOGetGlobalData().m_clrHotLinkNormalText;
}

// Fills the whole control first, then draws an edge and an arrow for each half. The low two bits
// of nStateBits name the pressed half, 1 for the first and 2 for the second; with 0 or 3 neither
// half looks pressed.
void CVizoVisualManager::OnDrawSpinButtons(CDC* pDC, CRect rect, int nStateBits, BOOL bHorizontal, CVizoSpinButtonCtrl* pSpinCtrl)
{
    if (!pDC)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const BOOL bGlass = IsDrawOnGlass();
    rect.DeflateRect(1, 1);
    CRect rect1(rect), rect2(rect);
    // The first half is the one that increases: upper, or right when horizontal.
    if (bHorizontal) {
        rect1.left = rect.CenterPoint().x;
        rect2.right = rect1.left;
    } else {
        // Stacked halves keep one free row between them: from 1 to 21 the centre is 11, so the
        // upper half ends at 11 and the lower starts at 12. Side by side the halves share their
        // dividing line.
        rect1.bottom = rect.CenterPoint().y;
        rect2.top = rect1.bottom + 1;
    }
    if (bGlass)
        CVizoDrawManager(*pDC).DrawRect(rect, gd.m_clrBarFace, gd.m_clrBarHilite);
    else {
        pDC->FillRect(rect, &gd.m_brBarFace);
        pDC->Draw3dRect(rect, gd.m_clrBarHilite, gd.m_clrBarHilite);
    }
    int id1 = CVizoMenuImages::IdArrowUp, id2 = CVizoMenuImages::IdArrowDown;
    if (bHorizontal) {
        id1 = CVizoMenuImages::IdArrowRight;
        id2 = CVizoMenuImages::IdArrowLeft;
        // Under a right-to-left layout only the arrows are exchanged. The rectangles keep their
        // order, so the pressed bit still matches the same half.
        if (pSpinCtrl && pSpinCtrl->GetSafeHwnd() && (pSpinCtrl->GetExStyle() & WS_EX_LAYOUTRTL))
            std::swap(id1, id2);
    }
    // Bits 0-1: the pressed half; 0x10: disabled glyphs.
    const int nPressed = nStateBits & 3;
    const CVizoMenuImages::IMAGE_STATE glyph = (nStateBits & 0x10) ? CVizoMenuImages::ImageGray
                                                                   : CVizoMenuImages::ImageBlack;
    // The two arrays run in parallel: index i pairs a half with its glyph, and i + 1 is the value
    // that marks it as pressed.
    const CRect* halves[2] = {&rect1, &rect2};
    const int ids[2] = {id1, id2};
    for (int i = 0; i < 2; i++) {
        const BOOL bPressed = nPressed == i + 1;
        if (bGlass)
            CVizoDrawManager(*pDC).DrawRect(*halves[i], static_cast<COLORREF>(-1),
                                           bPressed ? gd.m_clrBarShadow : gd.m_clrBarHilite);
        else if (bPressed)
            pDC->Draw3dRect(halves[i], gd.m_clrBarShadow, gd.m_clrBarHilite);
        else
            pDC->Draw3dRect(halves[i], gd.m_clrBarHilite, gd.m_clrBarShadow);
        CVizoMenuImages::DrawCentered(pDC, ids[i], *halves[i], glyph);
    }
}

// Paints the border twice with the same helper, first in the face colour over its full width, then
// in the light colour over the part that starts two pixels further in.
void CVizoVisualManager::OnDrawAppBarBorder(CDC* pDC, CVizoAppBarWnd* pAppBarWnd, CRect rectBorder, CRect rectBorderSize)
{
    if (!pDC)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // The four strips of the given widths along the edges; empty widths copy nothing.
    auto strips = [pDC](const CRect& r, int l, int t, int rt, int b, int nShorten) {
        if (l > 0)
            pDC->PatBlt(r.left, r.top + nShorten, l, r.Height() - 2 * nShorten, PATCOPY);
        if (t > 0)
            pDC->PatBlt(r.left + nShorten, r.top, r.Width() - 2 * nShorten, t, PATCOPY);
        if (rt > 0)
            pDC->PatBlt(r.right - rt, r.top + nShorten, rt, r.Height() - 2 * nShorten, PATCOPY);
        if (b > 0)
            pDC->PatBlt(r.left + nShorten, r.bottom - b, r.Width() - 2 * nShorten, b, PATCOPY);
    };
    // PatBlt with PATCOPY paints with whatever brush is selected, so the selection must be changed
    // before each round of strips and the caller's brush restored afterwards.
    CBrush* pOldBrush = pDC->SelectObject(&gd.m_brBtnFace);
    strips(rectBorder, rectBorderSize.left, rectBorderSize.top, rectBorderSize.right, rectBorderSize.bottom, 0);
    // The inner light strips, two pixels in and one pixel shorter at both ends.
    rectBorder.DeflateRect(2, 2);
    pDC->SelectObject(&gd.m_brLight);
    // Each width loses the two pixels skipped by the inset: a border of 4 keeps 2 outer pixels in
    // the face colour and gets 2 light ones. A border of 2 or less gives 0 or a negative width,
    // which the helper skips.
    strips(rectBorder, rectBorderSize.left - 2, rectBorderSize.top - 2, rectBorderSize.right - 2, rectBorderSize.bottom - 2,
           1);
    pDC->SelectObject(pOldBrush);
}

void CVizoVisualManager::OnDrawAppBarCaption(CDC* pDC, CVizoAppBarWnd* pAppBarWnd, CRect rect, const CString& strCaption)
{
    if (!pDC)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    pDC->FillRect(rect, &gd.m_brBarFace);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOld = pDC->SetTextColor(gd.m_clrBarText);
    CFont* pOldFont = pDC->SelectObject(IsLargeCaptionFont() ? &gd.m_fontLarge : &gd.m_fontBold);
    rect.DeflateRect(CVizoGlobalUtils::ScaleByDPI(4), 0);
    // DT_VCENTER works only together with DT_SINGLELINE. No ellipsis is asked for, so a caption
    // that is too long is cut off at the edge of the rectangle.
    pDC->DrawText(strCaption, rect, DT_SINGLELINE | DT_VCENTER);
    pDC->SelectObject(pOldFont);
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nOldMode);
}

BOOL CVizoVisualManager::OnDrawThemedPushButton(CDC* pDC, CRect rect, CVizoButton* pButton, int state)
{
    return DrawPushButton(pDC, rect, pButton, static_cast<UINT>(state));
}

// FALSE reports that nothing was drawn, which leaves the drop button to the caller.
// OnDrawThemedComboBorder answers the same way for the border.
BOOL CVizoVisualManager::OnDrawThemedComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted)
{
    return FALSE;
}

BOOL CVizoVisualManager::OnDrawThemedComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted)
{
    return FALSE;
}

// Only a button that is both checked and highlighted gets a fill. The result is TRUE in every
// case, so it does not tell whether anything was painted.
BOOL CVizoVisualManager::OnFillToolBoxButton(CDC* pDC, CRect rect, CVizoToolbarButton* pButton)
{
    if (!pDC || !IsToolBoxButtonSelected(pButton))
        return TRUE;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (gd.IsHighContrastMode()) {
        pDC->FillRect(rect, &gd.m_brHilite);
        return TRUE;
    }
    // Leaves the outermost pixel free for the edge that OnDrawToolBoxButtonBorder draws on the
    // full rectangle.
    rect.DeflateRect(1, 1);
    if (IsDrawOnGlass())
        CVizoDrawManager(*pDC).DrawRect(rect, BrushColor(gd.m_brLight), static_cast<COLORREF>(-1));
    else
        pDC->FillRect(rect, &gd.m_brLight);
    return TRUE;
}

BOOL CVizoVisualManager::OnDrawToolBoxButtonBorder(CDC* pDC, CRect rect, CVizoToolbarButton* pButton)
{
    if (!pDC || !pButton)
        return TRUE;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // Checked is tested first, so a checked button stays sunken under the mouse as well. The
    // raised edge is for highlighted buttons that are not checked.
    if (IsToolBoxButtonChecked(pButton))
        pDC->Draw3dRect(rect, gd.m_clrBarShadow, gd.m_clrBarHilite);
    else if (IsToolBoxButtonHighlighted(pButton))
        pDC->Draw3dRect(rect, gd.m_clrBarHilite, gd.m_clrBarShadow);
    return TRUE;
}

COLORREF CVizoVisualManager::GetToolBoxButtonTextColor(CVizoToolbarButton* pButton)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (gd.IsHighContrastMode()) {
        if (!pButton)
            return gd.m_clrWindowText;
        // Matches the highlight brush that OnFillToolBoxButton uses for the same buttons in high
        // contrast. If one of the two conditions changes, the other must follow, or the text may
        // vanish into its background.
        if (IsToolBoxButtonSelected(pButton))
            return gd.m_clrTextHilite;
    }
    return pButton && (pButton->m_nStyle & TBBS_VIZO_DISABLED) ? gd.m_clrGrayedText : gd.m_clrWindowText;
}

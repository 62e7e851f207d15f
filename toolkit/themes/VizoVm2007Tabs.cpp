// The Office 2007 look's tab windows: the strip, the tab fills (the stored
// images for tabs at the top, the flipped copies at the bottom), the strip's
// buttons, coloured-tab dots and the flat windows' client area.
#include "VizoVisualManager2007.h"

#include "VizoBaseTabWnd.h"
#include "VizoButton.h"
#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoMenuImages.h"
#include "VizoTabWnd.h"
#include "VizoToolbarButton.h"

namespace tabs2007 {

// Neither a special style nor a style 8 or 10 strip.
BOOL IsPlain(const CVizoBaseTabWnd* pTabWnd)
{
    // Windows that fail this test are handed to the 2003 look by the strip, tab and client area
    // methods, so the branches after those tests need not consider the special styles.
    return !pTabWnd->IsOneNoteStyle() && !pTabWnd->IsVS2005Style() && !pTabWnd->IsLeftRightRounded() &&
           !pTabWnd->IsStyle8Or10();
}

BOOL IsDialogLike(const CVizoBaseTabWnd* pTabWnd)
{
    // True only for a dialog's tab control that has not taken on the visual manager's style.
    // Methods that test m_bIsDlgControl directly are stricter, as they also turn away the ones
    // that have.
    return pTabWnd->m_bIsDlgControl && !pTabWnd->IsVisualManagerStyle();
}

// 0 for the stored image (tabs at the top), 1 for the flipped copy.
int Side(const CVizoBaseTabWnd* pTabWnd)
{
    // Any location other than the bottom counts as the top. The result is used directly as an
    // index into m_ctrlTabFlat and m_ctrlTab3D.
    return pTabWnd->GetLocation() == CVizoBaseTabWnd::LOCATION_BOTTOM ? 1 : 0;
}

} // namespace tabs2007

// Returns the image for a tab's fill, or -1 for none. From type 20 on the results are 0, 1, 3 and
// 4, so a hot active tab gives 3 + 1 = 4. Below that an idle tab has no fill, a hot one gives 0,
// an active one 2, and one that is both gives 3.
int CVizoVisualManager2007::TabFillIndex(int nType, BOOL bActive, BOOL bHot)
{
    if (nType >= 20)
        return (bActive ? 3 : 0) + (bHot ? 1 : 0);
    if (bActive)
        return bHot ? 3 : 2;
    return bHot ? 0 : -1;
}

// One channel below 101 is enough to keep the state passed in: RGB(200, 200, 100) counts as dark,
// while RGB(101, 101, 101) switches to the light gray glyph.
int CVizoVisualManager2007::TabButtonGlyphState(int nState, COLORREF clrText)
{
    // A dark text keeps the dark glyph; a light one (every channel 101 or more) takes the light glyph.
    if (GetRValue(clrText) < 101 || GetGValue(clrText) < 101 || GetBValue(clrText) < 101)
        return nState;
    return CVizoMenuImages::ImageLtGray;
}

// A hot or pressed button of a plain tab window: the strip behind it, then
// the look's toolbar button image over it.
void CVizoVisualManager2007::OnEraseTabButton(CDC* pDC, CRect rect, CVizoToolbarButton* pButton,
                                              CVizoBaseTabWnd* pTabWnd)
{
    // Without a button both flags stay FALSE, so only the strip is erased.
    const BOOL bHot = pButton != nullptr && (pButton->m_nStyle & TBBS_VIZO_HIGHLIGHTED) != 0;
    const BOOL bPushed = pButton != nullptr && (pButton->m_nStyle & TBBS_VIZO_PRESSED) != 0;
    CVizoVisualManager2003::OnEraseTabButton(pDC, rect, pButton, pTabWnd);
    // The cast also rejects a null window, so it has to stand before IsDialogLike, which reads
    // through the pointer.
    if (pDC == nullptr || !CanDrawImage() || !(bHot || bPushed) || !m_ctrlToolBarBtn.IsValid() ||
        DYNAMIC_DOWNCAST(CVizoTabWnd, pTabWnd) == nullptr || tabs2007::IsDialogLike(pTabWnd) || rect.IsRectEmpty())
        return;
    // Pressed outranks hot, so a button that is both gets image 2.
    m_ctrlToolBarBtn.Draw(pDC, rect, bPushed ? 2 : 1);
}

void CVizoVisualManager2007::OnEraseTabsArea(CDC* pDC, CRect rect, CVizoBaseTabWnd* pTabWnd)
{
    // The null tests come first because IsPlain and the dialog test read through pTabWnd.
    // OnFillTabClientArea uses the same conditions, so the strip and the client area follow the
    // same look.
    if (pDC == nullptr || pTabWnd == nullptr || !CanDrawImage() || !tabs2007::IsPlain(pTabWnd) ||
        pTabWnd->m_bIsDlgControl) {
        CVizoVisualManager2003::OnEraseTabsArea(pDC, rect, pTabWnd);
        return;
    }
    const int side = tabs2007::Side(pTabWnd);
    // Image 0 of the flat strip is the background behind the tabs; OnDrawTab takes images 1 and 2
    // of the same renderer for the tabs themselves.
    if (pTabWnd->IsFlatTab()) {
        if (m_ctrlTabFlat[side].IsValid())
            m_ctrlTabFlat[side].Draw(pDC, rect, 0);
        return;
    }
    CVizoDrawManager dm(*pDC);
    // Swapping the two colours mirrors the gradient for tabs at the bottom, in step with the
    // flipped tab images.
    if (side == 0)
        dm.FillGradient(rect, m_clrToolbarLight, m_clrToolbarDark, TRUE);
    else
        dm.FillGradient(rect, m_clrToolbarDark, m_clrToolbarLight, TRUE);
}

void CVizoVisualManager2007::OnFillTab(CDC* pDC, CRect rect, CBrush* pBrush, int iTab, BOOL bActive,
                                       CVizoBaseTabWnd* pTabWnd)
{
    if (pDC == nullptr || pTabWnd == nullptr || !CanDrawImage() || !tabs2007::IsPlain(pTabWnd) ||
        pTabWnd->IsFlatTab() || tabs2007::IsDialogLike(pTabWnd)) {
        CVizoVisualManager2003::OnFillTab(pDC, rect, pBrush, iTab, bActive, pTabWnd);
        return;
    }
    const int index = TabFillIndex(m_nType, bActive, iTab == pTabWnd->GetHighlightedTab());
    CVizoControlRenderer& image = m_ctrlTab3D[tabs2007::Side(pTabWnd)];
    // An index of -1 leaves the strip's background showing, which is the look of an idle tab below
    // type 20.
    if (index >= 0 && image.IsValid())
        image.Draw(pDC, rect, index);
}

void CVizoVisualManager2007::OnDrawTabButton(CDC* pDC, CRect rect, CVizoButton* pButton, int nImageID, BOOL bHot,
                                             BOOL bPushed, BOOL bDisabled)
{
    // The parent is asked for only when the button has a window; otherwise pTabWnd stays null and
    // the glyph colour comes from the bar text.
    CWnd* pParent = pButton != nullptr && pButton->GetSafeHwnd() != nullptr ? pButton->GetParent() : nullptr;
    auto* pTabWnd = pParent != nullptr ? DYNAMIC_DOWNCAST(CVizoBaseTabWnd, pParent) : nullptr;
    if (pDC == nullptr || !CanDrawImage()) {
        CVizoVisualManagerXP::OnDrawTabButton(pDC, rect, pButton, nImageID, bHot, bPushed, bDisabled);
        return;
    }
    // 1.
    int state = pTabWnd != nullptr && tabs2007::IsDialogLike(pTabWnd) ? CVizoMenuImages::ImageBlack2
                                                                      : CVizoMenuImages::ImageBlack;
    // A hot button gets its own background, so its glyph keeps the starting state and is not
    // matched to the tab's text colour.
    if (bHot) {
        // 2.
        FillAreaWithBrush(pDC, rect, bPushed ? &m_highlightPressedBrush : &m_highlightBrush, nullptr);
    } else if (pTabWnd != nullptr && pTabWnd->IsStyle8Or10()) {
        // 3.
        CVizoMenuImages::DrawCentered(pDC, CVizoMenuImages::IdClose,
                                      rect, CVizoMenuImages::GetStateByColor(VIZOGetGlobalData().m_clrBarFace));
        // The glyph is already on screen, so leaving here keeps step 5 from drawing another one
        // over it.
        return;
    } else {
        // 4.
        COLORREF clrText = VIZOGetGlobalData().m_clrBarText;
        if (pTabWnd != nullptr) {
            // m_nCurrDrawedTab is read here but not set, so it must already hold the index of the
            // button's tab when this runs.
            const BOOL bActive = pTabWnd->GetActiveTab() == m_nCurrDrawedTab;
            if (pTabWnd->IsFlatTab())
                clrText = bActive ? m_clrTabFlatTextActive : m_clrTabFlatTextInactive;
            else
                clrText = bActive ? m_clrTabTextActive : m_clrTabTextInactive;
        }
        // A colour of kNone says nothing about light or dark, so the starting glyph state is kept.
        if (clrText != kNone)
            state = TabButtonGlyphState(state, clrText);
    }
    // 5.
    CVizoMenuImages::DrawCentered(pDC, nImageID, rect, static_cast<CVizoMenuImages::IMAGE_STATE>(state));
    // The border goes on last so that neither the fill nor the glyph covers it.
    if (bHot)
        pDC->Draw3dRect(rect, m_highlightBorderColor, m_highlightBorderColor);
}

void CVizoVisualManager2007::OnDrawTabButtonBorder(CDC* pDC, CRect& rect, CVizoToolbarButton* pButton,
                                                   int nStateBits, CVizoBaseTabWnd* pTabWnd)
{
    // The rectangle is passed by reference, so the frame below uses it as the 2003 look leaves it.
    CVizoVisualManager2003::OnDrawTabButtonBorder(pDC, rect, pButton, nStateBits, pTabWnd);
    if (pDC == nullptr || pButton == nullptr || !CanDrawImage())
        return;
    if (pButton->m_nStyle & (TBBS_VIZO_PRESSED | TBBS_VIZO_CHECKED)) {
        const COLORREF clr = VIZOGetGlobalData().m_clrBarDkShadow;
        pDC->Draw3dRect(rect, clr, clr);
    }
}

int CVizoVisualManager2007::OnFillColoredTab(CDC* pDC, CVizoBaseTabWnd* pTabWnd, int nFillMode, CRect rect, int iTab,
                                             BOOL bHighlighted, BOOL bActive)
{
    // Only tabs without a colour of their own get the dot images; one with its own background
    // colour is left to the base look.
    if (pDC == nullptr || pTabWnd == nullptr || !CanDrawImage() || tabs2007::IsDialogLike(pTabWnd) ||
        pTabWnd->GetTabBkColor(iTab) != kNone)
        return CVizoVisualManager::OnFillColoredTab(pDC, pTabWnd, nFillMode, rect, iTab, bHighlighted, bActive);
    // Hot wins over active: 0 is idle, 1 is hot whether active or not, and 2 is active with the
    // pointer elsewhere. The index is returned even when the fill mode matches neither image and
    // nothing is drawn.
    const int index = bActive ? (bHighlighted ? 1 : 2) : (bHighlighted ? 1 : 0);
    if (nFillMode == 1 && m_ctrlTabDotRect.IsValid())
        m_ctrlTabDotRect.Draw(pDC, rect, index);
    else if (nFillMode == 0 && m_ctrlTabDotEllipse.IsValid())
        m_ctrlTabDotEllipse.FillInteriorAligned(pDC, rect, CVizoToolBarImages::ImageAlignHorzCenter,
                                                CVizoToolBarImages::ImageAlignVertCenter, index);
    return index;
}

BOOL CVizoVisualManager2007::OnFillTabClientArea(CDC* pDC, CRect rect, CVizoBaseTabWnd* pTabWnd)
{
    if (pDC == nullptr || pTabWnd == nullptr || !CanDrawImage() || !tabs2007::IsPlain(pTabWnd) ||
        pTabWnd->m_bIsDlgControl)
        return CVizoVisualManager2003::OnFillTabClientArea(pDC, rect, pTabWnd);
    // FALSE tells the caller that nothing was painted; only flat windows are filled here.
    if (!pTabWnd->IsFlatTab())
        return FALSE;
    pDC->FillRect(rect, &VIZOGetGlobalData().m_brWindow);
    // Draws a one pixel line just below tabs at the top, if the style sets a colour for it. With
    // rect.top at 0 and tabs 24 pixels high it lies at y = 25.
    if (tabs2007::Side(pTabWnd) == 0 && m_clrTabFlatFace[1] != kUnset) {
        const int y = rect.top + pTabWnd->GetTabsHeight() + 1;
        pDC->FillSolidRect(rect.left, y, rect.Width(), 1, m_clrTabFlatFace[1]);
    }
    return TRUE;
}

void CVizoVisualManager2007::OnDrawTab(CDC* pDC, CRect rect, int iTab, BOOL bActive, CVizoBaseTabWnd* pTabWnd)
{
    // Dialog tab controls are not turned away here as they are in OnEraseTabsArea; step 3 picks
    // their text colour instead.
    if (pDC == nullptr || pTabWnd == nullptr || !CanDrawImage() || !tabs2007::IsPlain(pTabWnd)) {
        CVizoVisualManager2003::OnDrawTab(pDC, rect, iTab, bActive, pTabWnd);
        return;
    }
    // 1.
    const BOOL bHot = iTab == pTabWnd->GetHighlightedTab();
    const int side = tabs2007::Side(pTabWnd);
    COLORREF clrText = pTabWnd->GetTabTextColor(iTab);
    const BOOL bOwnText = clrText != kNone;
    const BOOL bFlat = pTabWnd->IsFlatTab();
    if (bFlat) {
        // 2. The slanted tab: its image clipped to the slant, edged by two pens.
        const int h = rect.Height();
        // The right edge leans by the tab's height. A tab at the top with a rectangle of (0, 0,
        // 100, 20) gives the corners (0, 21), (0, 0), (81, 0) and (101, 21); at the bottom the
        // slant runs the other way, from (101, 0) to (80, 22).
        CPoint pts[4];
        if (side == 0) {
            pts[0] = CPoint(rect.left, rect.bottom + 1);
            pts[1] = CPoint(rect.left, rect.top);
            pts[2] = CPoint(rect.right - h + 1, rect.top);
            pts[3] = CPoint(rect.right + 1, rect.bottom + 1);
        } else {
            pts[0] = CPoint(rect.left, rect.bottom + 2);
            pts[1] = CPoint(rect.left, rect.top);
            pts[2] = CPoint(rect.right + 1, rect.top);
            pts[3] = CPoint(rect.right - h, rect.bottom + 2);
            // The shift comes after the corners are worked out, so it moves the image and later
            // the content, but not the clip shape or the pen lines.
            rect.OffsetRect(0, 1);
        }
        CRgn rgn;
        rgn.CreatePolygonRgn(pts, 4, WINDING);
        // The state must be saved before clipping, as RestoreDC is what removes the clip again.
        // RGN_AND narrows the current clip instead of replacing it, so nothing is painted outside
        // the area already allowed.
        const int saved = pDC->SaveDC();
        pDC->SelectClipRgn(&rgn, RGN_AND);
        if (m_ctrlTabFlat[side].IsValid())
            m_ctrlTabFlat[side].Draw(pDC, rect, bActive || bHot ? 2 : 1);
        CPen& outer = m_penTabFlatOuter[bActive ? 1 : 0];
        CPen& inner = m_penTabFlatInner[bActive ? 1 : 0];
        // Pens [2] to [3] follow the slanted edge, with the inner line one pixel to the left of
        // the outer. Without an outer pen the inner one is not drawn either.
        if (outer.GetSafeHandle() != nullptr) {
            CPen* pOld = pDC->SelectObject(&outer);
            pDC->MoveTo(pts[2]);
            pDC->LineTo(pts[3]);
            if (inner.GetSafeHandle() != nullptr) {
                pDC->SelectObject(&inner);
                pDC->MoveTo(pts[2].x - 1, pts[2].y);
                pDC->LineTo(pts[3].x - 1, pts[3].y);
            }
            pDC->SelectObject(pOld);
        }
        // The clip has to go before step 4, or the tab's content would be cut off at the slant as
        // well.
        pDC->RestoreDC(saved);
        if (!bOwnText)
            clrText = bActive ? m_clrTabFlatTextActive : bHot ? m_clrTabFlatTextHighlighted : m_clrTabFlatTextInactive;
        // This is the last resort when neither the tab nor the style supplies a text colour.
        if (clrText == kNone)
            clrText = VIZOGetGlobalData().m_clrBarText;
    } else {
        // 3.
        const int index = bActive ? (bHot ? 4 : 3) : (bHot ? 1 : 0);
        if (m_ctrlTab3D[side].IsValid())
            m_ctrlTab3D[side].Draw(pDC, rect, index);
        // In a dialog the text colour is replaced even if the tab has one of its own; elsewhere
        // the tab's own colour wins over the style's.
        if (pTabWnd->m_bIsDlgControl)
            clrText = pTabWnd->IsVisualManagerStyle() ? GetDialogTextColor(pTabWnd->GetParent())
                                                      : VIZOGetGlobalData().m_clrBtnText;
        else if (!bOwnText)
            clrText = bActive ? m_clrTab3DTextActive : bHot ? m_clrTab3DTextHighlighted : m_clrTab3DTextInactive;
    }
    // 4.
    CRect content = rect;
    // Half the tab's height is kept free on the right so that the text clears the slant: a tab 100
    // wide and 20 high leaves 90 for the content.
    if (bFlat && side == 0)
        content.right -= rect.Height() / 2;
    const COLORREF clrOld = pDC->GetTextColor();
    // Only flat tabs set the colour on the device context; other tabs pass it on as an argument
    // alone. The old colour is put back in both cases, so changes made while drawing the content
    // do not linger.
    if (bFlat)
        pDC->SetTextColor(clrText);
    OnDrawTabContent(pDC, content, iTab, bActive, pTabWnd, clrText);
    pDC->SetTextColor(clrOld);
}

void CVizoVisualManager2007::OnDrawPin(CDC* pDC, CRect rect, BOOL bPinned, BOOL bBlackGlyph, BOOL bFlag)
{
    if (pDC == nullptr || !CanDrawImage() || m_MenuItemMarkerPin.GetCount() == 0) {
        CVizoVisualManager2003::OnDrawPin(pDC, rect, bPinned, bBlackGlyph, bFlag);
        return;
    }
    GetPinSize(bFlag);  // scales the strip once for the display
    // A strip with a single image uses it for both the pinned and the unpinned state.
    const int index = bPinned && m_MenuItemMarkerPin.GetCount() > 1 ? 1 : 0;
    m_MenuItemMarkerPin.DrawEx(pDC, rect, index, CVizoToolBarImages::ImageAlignHorzCenter,
                               CVizoToolBarImages::ImageAlignVertCenter, CRect(0, 0, 0, 0), bFlag ? 100 : 255);
}

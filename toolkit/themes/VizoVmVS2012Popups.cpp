// The VS2012 family's popup windows: the dialog background with a one-pixel
// accent border, and a row of accent dots as the caption's gripper.
#include "VizoVisualManagerVS2012.h"

#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoPopupMenu.h"
#include "VizoPopupWindow.h"
#include "VizoRibbonPanelMenuBar.h"

namespace {

// RGB() leaves the top byte zero, so this all-ones value can't collide with a real colour, black
// included. It is passed to DrawEllipse as the border colour, so a dot is drawn without an
// outline.
constexpr COLORREF kNoPopupColor = static_cast<COLORREF>(-1);

// Keeps one drawing inside its rectangle (a caller's degenerate rectangle
// must not spill onto its neighbours).
class CVsClipScope {
public:
    // Needs a non-null DC that outlives the object. SaveDC has to come before IntersectClipRect,
    // otherwise the saved state would already hold the narrowed clip and restoring it would undo
    // nothing.
    CVsClipScope(CDC* pDC, const CRect& rect) : m_pDC(pDC), m_nSaved(pDC->SaveDC()) { pDC->IntersectClipRect(rect); }
    // RestoreDC brings back the whole saved state, not just the clip: objects selected and colours
    // set during the scope are undone too.
    ~CVsClipScope() { m_pDC->RestoreDC(m_nSaved); }
    // A copy would restore the same saved state a second time, so copying is barred.
    CVsClipScope(const CVsClipScope&) = delete;
    CVsClipScope& operator=(const CVsClipScope&) = delete;

private:
    CDC* m_pDC;
    int m_nSaved;
};

// A null button reads as neither hot nor pushed, which lets the border method below call this
// without a test of its own.
void PopupButtonState(CVizoButton* pButton, BOOL& bHot, BOOL& bPushed)
{
    bHot = pButton != nullptr && pButton->m_bHighlighted;
    bPushed = pButton != nullptr && pButton->m_bPushed;
}

} // namespace

int CVizoVisualManagerVS2012::OnFillPopupWindowBackground(CDC* pDC, CRect rect)
{
    // The brush is tested as well as the colour mode: until it has been created, the parent class
    // paints the background.
    if (IsReducedColorMode() || !m_brDialogBackground.GetSafeHandle())
        return CVizoVisualManagerVS2010::OnFillPopupWindowBackground(pDC, rect);
    if (pDC && !rect.IsRectEmpty())
        pDC->FillRect(rect, &m_brDialogBackground);
    return TRUE;
}

void CVizoVisualManagerVS2012::OnDrawPopupWindowBorder(CDC* pDC, CRect rect)
{
    if (IsReducedColorMode() || !pDC) {
        CVizoVisualManagerVS2010::OnDrawPopupWindowBorder(pDC, rect);
        return;
    }
    if (!rect.IsRectEmpty())
        pDC->Draw3dRect(rect, m_clrAccent, m_clrAccent);
}

COLORREF CVizoVisualManagerVS2012::GetPopupWindowBorderColor()
{
    if (IsReducedColorMode())
        return CVizoVisualManagerVS2010::GetPopupWindowBorderColor();
    return m_clrAccent;
}

COLORREF CVizoVisualManagerVS2012::GetPopupWindowLinkTextColor(CVizoPopupWindow* pPopupWnd, BOOL bHighlighted)
{
    if (IsReducedColorMode())
        return CVizoVisualManagerVS2010::GetPopupWindowLinkTextColor(pPopupWnd, bHighlighted);
    return bHighlighted ? m_clrAccentText : m_clrAccent;
}

void CVizoVisualManagerVS2012::OnDrawPopupWindowRoundedBorder(CDC* pDC, CRect rect, CVizoPopupWindow* pPopupWnd,
                                                              int nCornerSize)
{
    if (IsReducedColorMode() || !pDC) {
        CVizoVisualManagerVS2010::OnDrawPopupWindowRoundedBorder(pDC, rect, pPopupWnd, nCornerSize);
        return;
    }
    // The pen is a local object, so the old one must be selected back before the method ends; a
    // pen still selected in a DC can't be deleted properly.
    CPen pen(PS_SOLID, 1, m_clrAccent);
    CPen* pOldPen = pDC->SelectObject(&pen);
    // RoundRect fills its interior with the current brush. The null brush limits it to the outline
    // and keeps what is already painted inside.
    CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
    // The point is the width and height of the corner ellipse, not its radius: a corner size of 8
    // gives a 9 by 9 ellipse, so a radius of about 4 pixels.
    pDC->RoundRect(rect, CPoint(nCornerSize + 1, nCornerSize + 1));
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
}

COLORREF CVizoVisualManagerVS2012::OnFillPopupWindowCaption(CDC* pDC, CRect rect, CVizoPopupWindow* pPopupWnd)
{
    if (IsReducedColorMode() || !m_brDialogBackground.GetSafeHandle())
        return CVizoVisualManagerVS2010::OnFillPopupWindowCaption(pDC, rect, pPopupWnd);
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    // Callers can ask for the caption's text colour without drawing: a null DC or an empty caption
    // still gets the answer.
    if (!pDC)
        return gd.m_clrBarText;
    CRect rectCaption = rect;
    if (pPopupWnd) {
        // The caption runs on under the callout (side 1 on the left, 3 to 5 at the top).
        const int nSide = pPopupWnd->m_nCalloutAnchor;
        if (nSide == 1)
            rectCaption.left -= pPopupWnd->m_nArrowSize;
        else if (nSide >= 3 && nSide <= 5)
            rectCaption.top -= pPopupWnd->m_nArrowSize;
    }
    if (rectCaption.IsRectEmpty())
        return gd.m_clrBarText;
    // The dots are placed by caption height without regard to width. At height 20 they run from 60
    // pixels left of the centre to 60 right of it, so a narrower caption needs this clip.
    CVsClipScope clip(pDC, rectCaption);
    pDC->FillRect(rectCaption, &m_brDialogBackground);

    if (pPopupWnd && pPopupWnd->m_bSmallCaption && pPopupWnd->m_bCaptionGripper) {
        // Seven dots a caption height apart, centred on the caption.
        const int h = rectCaption.Height();
        const int d = std::min(h, CVizoGlobalUtils::ScaleByDPI(3));
        // h is also the step of the loop below; with a zero height the loop would not end.
        if (h > 0 && d > 0) {
            const CPoint c = rectCaption.CenterPoint();
            const COLORREF clr = IsDarkTheme() ? m_clrAccentHighlight : m_clrAccent;
            CVizoDrawManager dm(*pDC);
            for (int x = c.x - 3 * h; x <= c.x + 3 * h; x += h) {
                // With d = 3 the dot covers rows c.y - 1 to c.y + 1, so it is centred vertically.
                // The far edge is computed as start plus d, which keeps the full size when d / 2
                // rounds down.
                const CRect rectDot(x + d / 2, c.y - d / 2, x + d / 2 + d, c.y - d / 2 + d);
                // The drawing manager skips ellipses under 3 pixels: tiny dots are squares.
                if (d < 3)
                    pDC->FillSolidRect(rectDot, clr);
                else
                    dm.DrawEllipse(rectDot, clr, kNoPopupColor);
            }
        }
    }
    return gd.m_clrBarText;
}

int CVizoVisualManagerVS2012::OnFillPopupWindowButton(CDC* pDC, CRect rect, CVizoButton* pButton)
{
    if (IsReducedColorMode() || !pDC || !pButton)
        return CVizoVisualManagerVS2010::OnFillPopupWindowButton(pDC, rect, pButton);
    BOOL bHot = FALSE, bPushed = FALSE;
    PopupButtonState(pButton, bHot, bPushed);
    if (rect.IsRectEmpty())
        return TRUE;
    // The pushed state counts just while the button is hot. A pushed button that is not
    // highlighted gets the plain background here, though OnDrawPopupWindowButtonBorder still
    // frames it.
    if (!bHot) {
        // Transparent: the window's own (flat) background shows through.
        OnFillPopupWindowBackground(pDC, rect);
    } else if (bPushed) {
        FillAreaWithBrush(pDC, rect, m_Style == VS2012_Light ? &m_highlightCheckedBrush : &m_highlightPressedBrush,
                          nullptr);
    } else {
        FillAreaWithBrush(pDC, rect, &m_highlightBrush, nullptr);
    }
    return TRUE;
}

int CVizoVisualManagerVS2012::OnDrawPopupWindowButtonBorder(CDC* pDC, CRect rect, CVizoButton* pButton)
{
    // Unlike the fill, a null button is not handed to the parent class: PopupButtonState reports
    // it idle, so no border is drawn and the result is TRUE.
    if (IsReducedColorMode())
        return CVizoVisualManagerVS2010::OnDrawPopupWindowButtonBorder(pDC, rect, pButton);
    BOOL bHot = FALSE, bPushed = FALSE;
    PopupButtonState(pButton, bHot, bPushed);
    if (pDC && (bHot || bPushed) && !rect.IsRectEmpty())
        pDC->Draw3dRect(rect, m_clrAccent, m_clrAccent);
    return TRUE;
}

// A ribbon panel menu drawn without a frame has no border to leave room for.
int CVizoVisualManagerVS2012::GetRibbonPopupBorderSize(CVizoPopupMenu* pPopupMenu)
{
    if (IsReducedColorMode())
        return CVizoVisualManagerVS2010::GetRibbonPopupBorderSize(pPopupMenu);
    // The cast gives null both for a missing menu and for a menu bar of another class, so those
    // cases fall through to the ordinary popup border size.
    auto* pBar = pPopupMenu != nullptr ? DYNAMIC_DOWNCAST(CVizoRibbonPanelMenuBar, pPopupMenu->GetMenuBar()) : nullptr;
    return pBar != nullptr && pBar->IsFrameless() ? 0 : GetPopupMenuBorderSize();
}

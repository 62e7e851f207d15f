// The Office 2013 and 2016 looks of the Outlook bar, the tool box, auto-hide
// strips and breadcrumbs: flat fills in the highlight colours, no borders.
#include "VizoVisualManager2016.h"

#include "VizoAutoHideButton.h"
#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoToolBoxButton.h"
#include "VizoToolbarButton.h"

#include "DC.h"

namespace {

// As a colour argument of DrawRect this value means that no border is wanted.
constexpr COLORREF kOfficePaneNone = static_cast<COLORREF>(-1);

// The tool box button's own flags where it has them, else its style bits.
struct OfficeToolBoxState {
    BOOL bChecked = FALSE;
    BOOL bPressed = FALSE;
    BOOL bHot = FALSE;
    BOOL bEnabled = TRUE;
};

// Pressed and enabled come from the style bits for both kinds of button. Checked and hot come from
// the tool box button's own members where the class matches. A null button gives the defaults,
// enabled and nothing else, so callers may ask before their own null test.
OfficeToolBoxState OfficeToolBoxStateOf(CVizoToolbarButton* pButton)
{
    OfficeToolBoxState s;
    if (!pButton)
        return s;
    s.bPressed = (pButton->m_nStyle & TBBS_VIZO_PRESSED) != 0;
    s.bEnabled = (pButton->m_nStyle & TBBS_VIZO_DISABLED) == 0;
    if (auto* pBox = DYNAMIC_DOWNCAST(CVizoToolBoxButton, pButton)) {
        s.bChecked = pBox->m_bIsChecked;
        s.bHot = pBox->m_bIsHighlighted;
    } else {
        s.bChecked = (pButton->m_nStyle & TBBS_VIZO_CHECKED) != 0;
        s.bHot = pButton->m_bHot;
    }
    return s;
}

void OfficeFillFlat(CDC* pDC, const CRect& rect, COLORREF clr)
{
    // An empty rectangle returns before a draw manager is set up on the DC.
    if (rect.IsRectEmpty())
        return;
    CVizoDrawManager dm(*pDC);
    dm.DrawRect(rect, clr, kOfficePaneNone);
}

} // namespace

// ---- Outlook bar ----

void CVizoVisualManager2013::OnDrawOutlookButtonBorder(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bPressed)
{
    // Outside fallback the method draws nothing, which is what leaves these buttons without a
    // border.
    if (IsFallback())
        CVizoVisualManagerVS2012::OnDrawOutlookButtonBorder(pDC, rect, bHighlighted, bPressed);
}

void CVizoVisualManager2013::OnFillOutlookBarCaption(CDC* pDC, CRect rect, COLORREF& clrText)
{
    if (!pDC || IsFallback()) {
        CVizoVisualManagerVS2012::OnFillOutlookBarCaption(pDC, rect, clrText);
        return;
    }
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // The text colour is an output and is set even when the rectangle is empty and nothing is
    // painted.
    clrText = gd.m_clrBarText;
    if (!rect.IsRectEmpty())
        pDC->FillRect(rect, &gd.m_brBarFace);
}

COLORREF CVizoVisualManager2013::OnDrawOutlookPageButton(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bPressed, BOOL bLast)
{
    // The base paints the button in both modes; only the text colour it returns is replaced
    // outside fallback.
    const COLORREF clr = CVizoVisualManagerVS2012::OnDrawOutlookPageButton(pDC, rect, bHighlighted, bPressed, bLast);
    return IsFallback() ? clr : VIZOGetGlobalData().m_clrBarText;
}

// ---- tool box ----

BOOL CVizoVisualManager2013::OnFillToolBoxButton(CDC* pDC, CRect rect, CVizoToolbarButton* pButton)
{
    if (!pDC || !pButton || IsFallback())
        return CVizoVisualManagerVS2012::OnFillToolBoxButton(pDC, rect, pButton);
    const OfficeToolBoxState s = OfficeToolBoxStateOf(pButton);
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    // An unchecked button is painted only when hot, and being pressed makes no difference to it.
    // TRUE is returned even when nothing was drawn.
    if (!s.bChecked) {
        if (s.bHot)
            OfficeFillFlat(pDC, rect, m_highlightColor);
        return TRUE;
    }
    // For a checked button pressed outranks hot, and hot outranks the resting fill chosen here. A
    // button both pressed and hot therefore gets m_highlightCheckedColor.
    COLORREF clr = IsDarkTheme() ? gd.m_clrBarLight : gd.m_clrBarShadow;
    if (s.bPressed)
        clr = m_highlightCheckedColor;
    else if (s.bHot)
        clr = m_highlightColor;
    OfficeFillFlat(pDC, rect, clr);
    return TRUE;
}

BOOL CVizoVisualManager2016::OnFillToolBoxButton(CDC* pDC, CRect rect, CVizoToolbarButton* pButton)
{
    const OfficeToolBoxState s = OfficeToolBoxStateOf(pButton);
    // The state was read before this null test, which works because OfficeToolBoxStateOf accepts
    // null. Unchecked buttons and the White style use the 2013 fill.
    if (!pDC || !pButton || IsFallback() || m_Style == Office2016_White || !s.bChecked)
        return CVizoVisualManager2013::OnFillToolBoxButton(pDC, rect, pButton);
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    // The bar shadow remains for a style other than Blue and Gray, such as Black. Hot is not
    // looked at here, so a checked button looks the same with and without the pointer over it.
    COLORREF clr = gd.m_clrBarShadow;
    if (s.bPressed)
        clr = m_highlightColor;
    else if (m_Style == Office2016_Blue)
        clr = gd.m_clrBarLight;
    else if (m_Style == Office2016_Gray)
        clr = m_clrFaceStart;
    OfficeFillFlat(pDC, rect, clr);
    return TRUE;
}

BOOL CVizoVisualManager2013::OnDrawToolBoxButtonBorder(CDC* pDC, CRect rect, CVizoToolbarButton* pButton)
{
    if (IsFallback())
        return CVizoVisualManagerVS2012::OnDrawToolBoxButtonBorder(pDC, rect, pButton);
    // TRUE is returned as it is after a fill, although no border is drawn.
    return TRUE;
}

COLORREF CVizoVisualManager2013::GetToolBoxButtonTextColor(CVizoToolbarButton* pButton)
{
    if (IsFallback())
        return CVizoVisualManagerVS2012::GetToolBoxButtonTextColor(pButton);
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    // The || is evaluated before the ?:, so a null button takes the normal text colour, as an
    // enabled one does.
    return !pButton || OfficeToolBoxStateOf(pButton).bEnabled ? gd.m_clrBarText : gd.m_clrGrayedText;
}

COLORREF CVizoVisualManager2016::OnFillToolBoxPageCaption(CDC* pDC, CRect rect, CVizoTasksPaneGroup* pGroup, BOOL bExpanded,
                                                          BOOL bHot, BOOL bFocused)
{
    // Collapsed captions and the White style go to the 2013 version with their arguments
    // unchanged.
    if (!pDC || !bExpanded || IsFallback() || m_Style == Office2016_White)
        return CVizoVisualManager2013::OnFillToolBoxPageCaption(pDC, rect, pGroup, bExpanded, bHot, bFocused);
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    COLORREF clr = m_highlightColor;
    // A hot caption has the highlight colour in each style; the style matters only at rest.
    if (!bHot) {
        switch (m_Style) {
        case Office2016_Blue: clr = gd.m_clrBarLight; break;
        case Office2016_Gray: clr = m_clrFaceStart; break;
        default: clr = gd.m_clrBarShadow; break;
        }
    }
    OfficeFillFlat(pDC, rect, clr);
    // The text colour is worked out from the fill actually used, so it follows the style and the
    // hot state without a table of its own.
    return CVizoDrawManager::GetContrastTextColor(clr);
}

// ---- auto-hide strips and breadcrumbs ----

void CVizoVisualManager2013::OnFillAutoHideButtonStrip(CDC* pDC, CRect rect, CVizoAutoHideButton* pButton)
{
    if (!pDC || IsFallback()) {
        CVizoVisualManagerVS2012::OnFillAutoHideButtonStrip(pDC, rect, pButton);
        return;
    }
    // A strip without a button counts as not hot and gets the separator colour.
    if (!rect.IsRectEmpty())
        pDC->FillSolidRect(rect, pButton && pButton->IsHot() ? m_highlightPressedColor : m_separatorColor);
}

void CVizoVisualManager2013::OnDrawBreadcrumbArrow(CDC* pDC, CVizoBreadcrumb* pControl, CVizoBreadcrumbItem* pItem,
                                                   CRect rectArrow, int state, COLORREF clrArrow)
{
    // The light look calls the XP version by name and so goes past the VS2012 one. The item text
    // below makes the same choice, so arrow and text come from the same look.
    if (IsDarkTheme())
        CVizoVisualManagerVS2012::OnDrawBreadcrumbArrow(pDC, pControl, pItem, rectArrow, state, clrArrow);
    else
        CVizoVisualManagerXP::OnDrawBreadcrumbArrow(pDC, pControl, pItem, rectArrow, state, clrArrow);
}

int CVizoVisualManager2013::OnDrawBreadcrumbItemText(CDC* pDC, CVizoBreadcrumb* pControl, CVizoBreadcrumbItem* pItem,
                                                     CRect rectItem, int state, COLORREF clrText)
{
    if (IsDarkTheme())
        return CVizoVisualManagerVS2012::OnDrawBreadcrumbItemText(pDC, pControl, pItem, rectItem, state, clrText);
    // The return value is that of whichever version drew the text, passed on unchanged.
    return CVizoVisualManagerXP::OnDrawBreadcrumbItemText(pDC, pControl, pItem, rectItem, state, clrText);
}

// The VS2012 family's colour answers for content windows, the breadcrumb,
// the explorer navigation bar, the calendar, charts, gauges, the switch, the
// info box and item colour sets: the bar palette, the window colour and the
// accent; the controls draw with them.
#include "VizoVisualManagerVS2012.h"
#include "VizoVisualManagerVS2019.h"

#include "VizoBreadcrumb.h"
#include "VizoCalendar.h"
#include "VizoColorSets.h"
#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoItemColorSet.h"
#include "VizoToolBarImages.h"
#include "toolkit_resource.h"

#include "DC.h"

namespace vs2012content {

constexpr COLORREF kNoColor = static_cast<COLORREF>(-1);
// Differs from black, which is 0x00000000, and from kNoColor, so a program can still ask for black
// on purpose.
constexpr COLORREF kUnset = 0xFF000000u;
// These are bits that can be set together, so the order in which a method tests them decides which
// one shows.
constexpr int kStatePressed = 0x1;
constexpr int kStateHot = 0x40;
constexpr int kStateOtherHot = 0x800;
// The pixels of the explorer images that take the accent.
constexpr COLORREF kExplorerAccentPixel = RGB(3, 132, 194);

BOOL IsThemedBreadcrumb(const CVizoBreadcrumb* pControl)
{
    return pControl && pControl->m_bVisualManagerStyle;
}

BOOL IsDisabledWindow(CWnd* pWnd)
{
    // A null pointer or a control without a window counts as not disabled.
    return pWnd && pWnd->GetSafeHwnd() && !pWnd->IsWindowEnabled();
}

void FillFlat(CDC* pDC, const CRect& rect, COLORREF clr)
{
    // Lets callers pass kNoColor, or a null DC, to paint nothing.
    if (pDC && clr != kNoColor)
        CVizoDrawManager(*pDC).DrawRect(rect, clr, kNoColor);
}

CVizoColor Solid(COLORREF clr)
{
    return CVizoColor(clr, 1.0);
}

// The calendar's own colours: 6, 7 and 9 of the record, grey when disabled.
void SetCalendarWindowColors(VIZO_CALENDAR_COLORS& colors, COLORREF clrWindow, COLORREF clrSeparator,
                             BOOL bDisabled)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // Only the text and the line react to bDisabled; the window colour stays the same.
    colors.clrBackground = clrWindow;
    colors.clrText = bDisabled ? gd.m_clrGrayedText : gd.m_clrBarText;
    colors.clrLine = bDisabled ? gd.m_clrBarShadow : clrSeparator;
}

} // namespace vs2012content

// ---- content windows ----

COLORREF CVizoVisualManagerVS2012::GetContentBackgroundColor(CWnd* pWnd)
{
    // In reduced colour mode the answer is kNoColor, not a real colour, so the caller has to test
    // for it before painting.
    return IsReducedColorMode() ? vs2012content::kNoColor : m_clrWindow;
}

CBrush& CVizoVisualManagerVS2012::GetContentBackgroundBrush(CWnd* pWnd)
{
    // A reference can't say "none" as GetContentBackgroundColor does, so reduced colour mode gets
    // the global window brush. The brushes returned belong to the manager or the global data, and
    // the caller must not delete them.
    if (IsReducedColorMode())
        return VIZOGetGlobalData().m_brWindow;
    return IsDarkTheme() ? m_brWindow : m_brToolbarEdit;
}

COLORREF CVizoVisualManagerVS2012::GetAlternateBackgroundColor(CWnd* pWnd)
{
    if (IsReducedColorMode())
        return vs2012content::kNoColor;
    // In a dark theme this equals GetContentBackgroundColor, so alternate rows don't stand out
    // there; in a light one they take the bar face.
    return IsDarkTheme() ? m_clrWindow : VIZOGetGlobalData().m_clrBarFace;
}

COLORREF CVizoVisualManagerVS2012::GetContentTextColor(CWnd* pWnd)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (IsReducedColorMode())
        return gd.m_clrWindowText;
    return IsDarkTheme() ? RGB(200, 200, 200) : gd.m_clrBarText;
}

COLORREF CVizoVisualManagerVS2012::GetContentLineColor(CWnd* pWnd)
{
    return IsReducedColorMode() ? RGB(128, 128, 128) : VIZOGetGlobalData().m_clrBarDkShadow;
}

COLORREF CVizoVisualManagerVS2012::GetAccentTextColor(CWnd* pWnd)
{
    // The blue style reports no accent text at all, so here too kNoColor has to be expected
    // outside reduced colour mode.
    if (IsReducedColorMode() || m_Style == VS2012_Blue)
        return vs2012content::kNoColor;
    return m_clrAccentText;
}

void CVizoVisualManagerVS2012::GetItemColorSet(CObject* pObject, CVizoItemColorSet& colorSet, COLORREF clrBase)
{
    // The base fills the record first, and the entries not assigned below, 2 to 5 and 9 among
    // them, keep its values. Calling it later would wipe out the accent entries.
    CVizoVisualManagerVS2010::GetItemColorSet(pObject, colorSet, clrBase);
    if (IsReducedColorMode() || m_Style == VS2012_Blue)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    colorSet[0] = colorSet[1] = m_clrWindow;
    colorSet[6] = gd.m_clrBarShadow;
    colorSet[7] = gd.m_clrBarLight;
    colorSet[8] = m_separatorColor;
    colorSet[10] = m_clrAccent;
    colorSet[11] = m_clrAccentText;
}

// ---- breadcrumb ----

COLORREF CVizoVisualManagerVS2012::OnFillBreadcrumbBackground(CDC* pDC, CVizoBreadcrumb* pControl, CRect rectControl)
{
    // A control that reports a background colour of its own through BCCM_GETBKCOLOR keeps it and
    // goes to the base. The message is sent only when there is a window to receive it.
    if (IsReducedColorMode() || !vs2012content::IsThemedBreadcrumb(pControl) ||
        (pControl->GetSafeHwnd() && static_cast<COLORREF>(pControl->SendMessage(BCCM_GETBKCOLOR)) != vs2012content::kNoColor))
        return CVizoVisualManagerVS2010::OnFillBreadcrumbBackground(pDC, pControl, rectControl);
    if (pDC)
        pDC->FillRect(rectControl, &m_brWindow);
    // The result is the text colour, not the background just painted, and it is returned even when
    // pDC is null.
    return vs2012content::IsDisabledWindow(pControl) ? m_clrTextDisabled : VIZOGetGlobalData().m_clrBarText;
}

void CVizoVisualManagerVS2012::OnDrawBreadcrumbProgress(CDC* pDC, CVizoBreadcrumb* pControl, CRect rectWhole,
                                                        CRect rectFilled, int nPercent)
{
    // nPercent matters only to the base drawing; below, rectFilled alone decides how far the bar
    // reaches.
    if (IsReducedColorMode() || !vs2012content::IsThemedBreadcrumb(pControl) || m_Style == VS2012_Blue || !pDC) {
        CVizoVisualManagerVS2010::OnDrawBreadcrumbProgress(pDC, pControl, rectWhole, rectFilled, nPercent);
        return;
    }
    if (rectFilled.IsRectEmpty())
        return;
    const BOOL bDark = IsDarkTheme();
    // The control chooses between the draw manager and a plain GDI brush; both branches use the
    // same pair of colours.
    if (pControl->m_bProgressByDrawManager)
        vs2012content::FillFlat(pDC, rectFilled, bDark ? m_clrAccent : m_clrAccentHighlight);
    else
        pDC->FillRect(rectFilled, bDark ? &m_brAccent : &m_brAccentHighlight);
}

void CVizoVisualManagerVS2012::OnFillBreadcrumbItem(CDC* pDC, CVizoBreadcrumb* pControl, CVizoBreadcrumbItem* pItem,
                                                    CRect rectItem, int state, COLORREF clrBack)
{
    if (IsReducedColorMode() || !vs2012content::IsThemedBreadcrumb(pControl) || clrBack != vs2012content::kNoColor) {
        CVizoVisualManagerVS2010::OnFillBreadcrumbItem(pDC, pControl, pItem, rectItem, state, clrBack);
        return;
    }
    // The first match wins: a state of 0x41, pressed and hot, is painted as pressed. With none of
    // the three bits nothing is painted, and what OnFillBreadcrumbBackground put there shows
    // through.
    if (state & vs2012content::kStatePressed)
        vs2012content::FillFlat(pDC, rectItem, m_highlightPressedColor);
    else if (state & vs2012content::kStateHot)
        vs2012content::FillFlat(pDC, rectItem, m_highlightColor);
    else if (state & vs2012content::kStateOtherHot)
        vs2012content::FillFlat(pDC, rectItem, m_highlightCheckedColor);
}

void CVizoVisualManagerVS2012::OnFillBreadcrumbItemArrow(CDC* pDC, CVizoBreadcrumb* pControl,
                                                         CVizoBreadcrumbItem* pItem, CRect rectArrow, int state,
                                                         COLORREF clrBack)
{
    if (IsReducedColorMode() || !vs2012content::IsThemedBreadcrumb(pControl) || clrBack != vs2012content::kNoColor) {
        CVizoVisualManagerVS2010::OnFillBreadcrumbItemArrow(pDC, pControl, pItem, rectArrow, state, clrBack);
        return;
    }
    // Unlike the item, the arrow doesn't set the third bit apart: for 0x800 alone the item gets
    // m_highlightCheckedColor, the arrow m_highlightColor.
    if (state & vs2012content::kStatePressed)
        vs2012content::FillFlat(pDC, rectArrow, m_highlightPressedColor);
    else if (state & (vs2012content::kStateHot | vs2012content::kStateOtherHot))
        vs2012content::FillFlat(pDC, rectArrow, m_highlightColor);
}

void CVizoVisualManagerVS2012::OnFillBreadcrumbOverflowButton(CDC* pDC, CVizoBreadcrumb* pControl, CRect rectButton,
                                                              int state, COLORREF clrBack)
{
    if (IsReducedColorMode() || !vs2012content::IsThemedBreadcrumb(pControl) || clrBack != vs2012content::kNoColor) {
        CVizoVisualManagerVS2010::OnFillBreadcrumbOverflowButton(pDC, pControl, rectButton, state, clrBack);
        return;
    }
    // The button is filled like an item, but there is no item to pass. The tests above are the
    // same as in OnFillBreadcrumbItem, so the null doesn't travel on to the base from there; an
    // override of that method has to accept a null item.
    OnFillBreadcrumbItem(pDC, pControl, nullptr, rectButton, state, clrBack);
}

// Gives the colour for item texts and arrows by state, pressed before hot. Without a matching bit
// it returns kNoColor, which leaves the choice to the base drawing.
COLORREF CVizoVisualManagerVS2012::BreadcrumbGlyphColor(int state) const
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (state & vs2012content::kStatePressed)
        return m_Style == VS2012_Light ? RGB(255, 255, 255) : gd.m_clrBarText;
    if (state & vs2012content::kStateHot)
        return m_clrAccentText;
    if (state & vs2012content::kStateOtherHot)
        return gd.m_clrBarText;
    return vs2012content::kNoColor;
}

int CVizoVisualManagerVS2012::OnDrawBreadcrumbItemText(CDC* pDC, CVizoBreadcrumb* pControl,
                                                       CVizoBreadcrumbItem* pItem, CRect rectItem, int state,
                                                       COLORREF clrText)
{
    // Only a missing colour is filled in; one given by the caller wins. The drawing itself stays
    // with the base in either case.
    if (!IsReducedColorMode() && vs2012content::IsThemedBreadcrumb(pControl) && clrText == vs2012content::kNoColor)
        clrText = BreadcrumbGlyphColor(state);
    return CVizoVisualManagerVS2010::OnDrawBreadcrumbItemText(pDC, pControl, pItem, rectItem, state, clrText);
}

void CVizoVisualManagerVS2012::OnDrawBreadcrumbArrow(CDC* pDC, CVizoBreadcrumb* pControl, CVizoBreadcrumbItem* pItem,
                                                     CRect rectArrow, int state, COLORREF clrArrow)
{
    if (!IsReducedColorMode() && vs2012content::IsThemedBreadcrumb(pControl) && clrArrow == vs2012content::kNoColor)
        clrArrow = BreadcrumbGlyphColor(state);
    CVizoVisualManagerVS2010::OnDrawBreadcrumbArrow(pDC, pControl, pItem, rectArrow, state, clrArrow);
}

void CVizoVisualManagerVS2012::OnDrawBreadcrumbOverflowGlyph(CDC* pDC, CVizoBreadcrumb* pControl, CRect rectButton,
                                                             int state, COLORREF clrGlyph)
{
    if (!IsReducedColorMode() && vs2012content::IsThemedBreadcrumb(pControl) && clrGlyph == vs2012content::kNoColor) {
        // The order differs from BreadcrumbGlyphColor, which is why that isn't called here: for
        // 0x41 this glyph takes the hot colour, while an item's text takes the pressed one.
        if (state & vs2012content::kStateHot)
            clrGlyph = m_clrAccentText;
        else if (state & (vs2012content::kStatePressed | vs2012content::kStateOtherHot))
            clrGlyph = VIZOGetGlobalData().m_clrBarText;
    }
    CVizoVisualManagerVS2010::OnDrawBreadcrumbOverflowGlyph(pDC, pControl, rectButton, state, clrGlyph);
}

// ---- explorer navigation bar ----

UINT CVizoVisualManagerVS2012::GetExplorerNavButtonsImageId(BOOL bLarge)
{
    return bLarge ? IDB_VIZO_EXPLORER_NAV_BUTTONS_LARGE : IDB_VIZO_EXPLORER_NAV_BUTTONS;
}

UINT CVizoVisualManagerVS2012::GetExplorerNavFrameImageId(BOOL bLarge)
{
    return bLarge ? IDB_VIZO_EXPLORER_NAV_FRAME_LARGE : IDB_VIZO_EXPLORER_NAV_FRAME;
}

int CVizoVisualManagerVS2012::GetExplorerNavHistoryButtonImageState(BOOL bHighlighted, BOOL bDisabled)
{
    if (IsReducedColorMode())
        return CVizoVisualManagerVS2010::GetExplorerNavHistoryButtonImageState(bHighlighted, bDisabled);
    // The numbers depend on the theme: 4 is the disabled picture in a dark theme but the idle one
    // in a light theme. Disabled is tested first, so a disabled button never looks highlighted.
    if (bDisabled)
        return IsDarkTheme() ? 4 : 2;
    if (bHighlighted)
        return 5;
    return IsDarkTheme() ? 3 : 4;
}

BOOL CVizoVisualManagerVS2012::OnPrepareExplorerNavImages(CVizoToolBarImages* pImages, CSize sizeImage)
{
    // FALSE is returned only in reduced colour mode. TRUE doesn't mean that something was
    // recoloured: the blue accent and an empty image list return it as well.
    if (IsReducedColorMode())
        return FALSE;
    // The images are drawn in the blue accent; other accents recolour them.
    if (m_AccentColor == AccentColorBlue || !pImages || pImages->GetCount() == 0)
        return TRUE;
    // The mask clears the high byte of the accent and keeps the three colour bytes: 0x01C28403
    // would become 0x00C28403.
    pImages->MapTo3dColors(TRUE, vs2012content::kExplorerAccentPixel, m_clrAccent & 0xFFFFFF);
    return TRUE;
}

// ---- calendar ----

void CVizoVisualManagerVS2012::GetCalendarColors(CVizoCalendar* pCalendar, VIZO_CALENDAR_COLORS& colors)
{
    if (IsReducedColorMode() || m_Style == VS2012_Blue) {
        CVizoVisualManagerVS2010::GetCalendarColors(pCalendar, colors);
        return;
    }
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const BOOL bDisabled = vs2012content::IsDisabledWindow(pCalendar);
    const COLORREF h = m_clrAccentHighlight;
    colors.clrCaption = gd.m_clrBarFace;
    colors.clrCaptionText = gd.m_clrBarText;
    colors.clrSelected = h;
    // Black is used only when all three channels reach 129. RGB(153, 209, 255) gets black text;
    // RGB(200, 230, 120) gets white, because its blue is below the limit.
    colors.clrSelectedText = GetRValue(h) < 129 || GetGValue(h) < 129 || GetBValue(h) < 129 ? RGB(255, 255, 255) : RGB(0, 0, 0);
    colors.clrTodayBorder = m_clrAccentText;
    // Without the manager's style the background, text and line colours stay as the caller passed
    // them, since the base isn't asked on this path. FALSE is passed because the block below
    // handles the disabled state for both cases.
    if (pCalendar && pCalendar->IsVisualManagerStyle())
        vs2012content::SetCalendarWindowColors(colors, m_clrWindow, m_separatorColor, FALSE);
    // Must come last, because it overrides the text and line colours set above. The caption and
    // selection backgrounds keep their colours.
    if (bDisabled) {
        colors.clrCaptionText = colors.clrSelectedText = colors.clrText = gd.m_clrGrayedText;
        colors.clrLine = gd.m_clrBarShadow;
    }
}

void CVizoVisualManagerVS2019::GetCalendarColors(CVizoCalendar* pCalendar, VIZO_CALENDAR_COLORS& colors)
{
    CVizoVisualManagerVS2013::GetCalendarColors(pCalendar, colors);
    // Adds only what the VS2012 method leaves out, the window colours of the blue style. No grey
    // step follows here, so the disabled state is passed to the helper.
    if (IsReducedColorMode() || m_Style != VS2012_Blue || !pCalendar || !pCalendar->IsVisualManagerStyle())
        return;
    vs2012content::SetCalendarWindowColors(colors, m_clrWindow, m_separatorColor, vs2012content::IsDisabledWindow(pCalendar));
}

// ---- charts, gauges, switch and info box ----

void CVizoVisualManagerVS2012::GetChartColors(CVizoChartColors& colors)
{
    // The base fills the whole record, and the lines below replace single entries; whatever they
    // don't assign, such as clr[4], keeps its base value.
    CVizoVisualManagerVS2010::GetChartColors(colors);
    if (IsReducedColorMode())
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const BOOL bDark = IsDarkTheme();
    const COLORREF clrBack = bDark ? gd.m_clrBarFace : gd.m_clrBarHilite;
    const COLORREF clrText = bDark ? CVizoDrawManager::ColorMakeDarker(gd.m_clrBarText, 0.4) : gd.m_clrBarText;
    colors.clr[1] = vs2012content::Solid(clrBack);
    colors.clr[0] = vs2012content::Solid(clrText);
    colors.clr[2] = vs2012content::Solid(bDark ? clrText : gd.m_clrBarDkShadow);
    // In a light theme this is the same colour as clr[1]; only a dark theme sets the two apart.
    colors.clr[3] = vs2012content::Solid(bDark ? CVizoDrawManager::ColorMakeDarker(gd.m_clrBarLight, 0.2) : clrBack);
    colors.dblOpacity = bDark ? 0.2 : 0.08;
    // A light theme keeps the base values of these two entries.
    if (bDark) {
        colors.clr[5] = vs2012content::Solid(gd.m_clrBarLight);
        colors.clr[6] = vs2012content::Solid(gd.m_clrBarHilite);
    }
}

void CVizoVisualManagerVS2012::GetCircularGaugeColors(CVizoCircularGaugeColors& colors)
{
    // Brushes 2, 3 and 6 aren't touched below and keep what the base gave them.
    CVizoVisualManagerVS2010::GetCircularGaugeColors(colors);
    if (IsReducedColorMode())
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const COLORREF clrText = IsDarkTheme() ? CVizoDrawManager::ColorMakeDarker(gd.m_clrBarText, 0.4) : gd.m_clrBarText;
    colors.Brush(0).SetColor(vs2012content::Solid(m_clrAccent));
    colors.Brush(1).SetColor(vs2012content::Solid(m_clrAccentText));
    colors.Brush(4).SetColor(vs2012content::Solid(clrText));
    colors.Brush(5).SetColors(vs2012content::Solid(gd.m_clrBarFace), vs2012content::Solid(gd.m_clrBarHilite), 3, 1.0);
    colors.Brush(7).SetColor(vs2012content::Solid(gd.m_clrBarDkShadow));
    colors.Brush(8).SetColor(vs2012content::Solid(m_clrWindow));
    colors.Brush(9).SetColor(vs2012content::Solid(gd.m_clrBarLight));
    // A whole new brush is assigned instead of a colour, so nothing of the base brush is left in
    // 10 and 12.
    colors.Brush(10) = CVizoBrush();
    colors.Brush(12) = CVizoBrush();
    colors.Brush(11).SetColors(vs2012content::Solid(gd.m_clrBarFace), vs2012content::Solid(gd.m_clrBarHilite), 3, 1.0);
}

void CVizoVisualManagerVS2012::GetLinearGaugeColors(CVizoLinearGaugeColors& colors)
{
    // The numbering isn't that of the circular gauge: the window colour is brush 7 here but 8
    // there, and the dark shadow is 6 here but 7 there. Lines can't be copied between the two
    // methods without renumbering. Brushes 2 and 3 come from the base.
    CVizoVisualManagerVS2010::GetLinearGaugeColors(colors);
    if (IsReducedColorMode())
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const COLORREF clrText = IsDarkTheme() ? CVizoDrawManager::ColorMakeDarker(gd.m_clrBarText, 0.4) : gd.m_clrBarText;
    colors.Brush(0).SetColor(vs2012content::Solid(m_clrAccent));
    colors.Brush(1).SetColor(vs2012content::Solid(m_clrAccentText));
    colors.Brush(4).SetColor(vs2012content::Solid(clrText));
    colors.Brush(5).SetColors(vs2012content::Solid(gd.m_clrBarFace), vs2012content::Solid(gd.m_clrBarHilite), 3, 1.0);
    colors.Brush(6).SetColor(vs2012content::Solid(gd.m_clrBarDkShadow));
    colors.Brush(7).SetColor(vs2012content::Solid(m_clrWindow));
    colors.Brush(8).SetColors(vs2012content::Solid(gd.m_clrBarFace), vs2012content::Solid(gd.m_clrBarHilite), 3, 1.0);
    colors.Brush(9).SetColor(vs2012content::Solid(gd.m_clrBarDkShadow));
}

void CVizoVisualManagerVS2012::GetSwitchColors(CVizoSwitchColors& colors, BOOL bFlag)
{
    CVizoVisualManagerVS2010::GetSwitchColors(colors, bFlag);
    // The blue style keeps the base colours only when bFlag is set; without it, it goes on like
    // the other styles.
    if (IsReducedColorMode() || (bFlag && m_Style == VS2012_Blue))
        return;
    // A light accent is replaced by its text colour, the same choice DrawProgressBar makes for the
    // done part.
    const COLORREF clrOn = m_bLightAccent ? m_clrAccentText : m_clrAccent;
    colors.br[4].SetColor(vs2012content::Solid(clrOn));
    // The two variants fill different brushes: 0, 4 and 5 with the flag, 1, 4 and 6 without it.
    // The others stay as the base set them.
    if (bFlag) {
        colors.br[5].SetColor(vs2012content::Solid(m_clrWindow));
        colors.br[0].SetColor(vs2012content::Solid(VIZOGetGlobalData().m_clrBarDkShadow));
        return;
    }
    colors.br[1].SetColor(vs2012content::Solid(m_clrWindow));
    // Derived from clrOn, so it keeps its contrast with brush 4 whichever accent is chosen.
    colors.br[6].SetColor(vs2012content::Solid(CVizoDrawManager::GetContrastTextColor(clrOn)));
}

// The four colour references work both ways: kUnset on entry asks for a default, and any other
// value is kept. Once filled they are no longer kUnset, so a caller that wants new defaults after
// a theme change must reset them first. Outside reduced colour mode the colors record isn't
// touched.
void CVizoVisualManagerVS2012::GetInfoBoxColors(CVizoInfoBoxColors& colors, COLORREF& clrBackground,
                                                COLORREF& clrText, COLORREF& clrFrame, COLORREF& clrLink)
{
    if (IsReducedColorMode()) {
        CVizoVisualManagerVS2010::GetInfoBoxColors(colors, clrBackground, clrText, clrFrame, clrLink);
        return;
    }
    // Colours the program set stay.
    const BOOL bDark = IsDarkTheme();
    // Each colour is tested on its own, so a program can set one and leave the rest: a background
    // of RGB(0, 0, 0) stays black, while 0xFF000000 is replaced.
    if (clrBackground == vs2012content::kUnset)
        clrBackground = bDark ? m_clrWindow : RGB(252, 245, 195);
    if (clrText == vs2012content::kUnset)
        clrText = VIZOGetGlobalData().m_clrBarText;
    if (clrFrame == vs2012content::kUnset)
        clrFrame = bDark ? m_separatorColor : RGB(220, 220, 220);
    // In a light theme the link colour is read from the system at each call, so it follows the
    // user's settings.
    if (clrLink == vs2012content::kUnset)
        clrLink = bDark ? m_clrAccentText : ::GetSysColor(COLOR_HOTLIGHT);
}

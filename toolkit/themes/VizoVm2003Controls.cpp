// The Office 2003 look of controls, the grid, the planner, the ribbon parts
// it paints itself, tooltips and the colour queries. Plain mode (8 bits per
// pixel or a high-contrast scheme) hands most calls to the XP look.
//
// Every drawing operation leaves an empty or inverted rectangle alone: GDI
// would still draw the outline of one, outside the area it was given.
#include "VizoVisualManager2003.h"
#include "VizoWinThemeBodies.h"

#include "VizoCalendar.h"
#include "VizoCalendarBar.h"
#include "VizoColorSets.h"
#include "VizoEdit.h"
#include "VizoGridColorData.h"
#include "VizoGridCtrl.h"
#include "VizoHeaderCtrl.h"
#include "VizoItemColorSet.h"
#include "VizoPlannerView.h"
#include "VizoPropertyListCtrl.h"
#include "VizoRibbonElements.h"
#include "VizoToolBoxButton.h"
#include "VizoToolTipParams.h"
#include "VizoToolbarComboBoxButton.h"
#include "VizoToolbarMenuButton.h"

#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoMenuImages.h"

#include "DC.h"
#include "Pen.h"
#include "Rgn.h"
#include "WinGdi.h"
#include "WinUser.h"

#include <algorithm>

namespace {

// Marks a colour that is not set. DrawRect also gets it as the fill below when only the outline is
// wanted.
constexpr COLORREF kCtlNoColor = static_cast<COLORREF>(-1);
// A second mark beside -1, seen in colour records and planner colours. It must be tested before
// the value is masked with 0xFFFFFF, because the mask turns it into 0, which is plain black.
constexpr COLORREF kCtlUnset = 0xFF000000u;
constexpr COLORREF kCtlWhite = RGB(255, 255, 255);

// The switch for nearly all methods in this part. It asks only about the colour mode and, unlike
// IsStyled, does not ask whether the global data is built.
BOOL CtlStyled()
{
    return !CVizoVisualManagerXP::IsLowColorMode();
}

// FALSE for a null DC, a DC without a handle, and a rectangle of zero or negative width or height.
// Methods that return a colour or a handled flag still return it when this fails; only the drawing
// is left out.
BOOL CtlCanDraw(CDC* pDC, const CRect& rect)
{
    return pDC != nullptr && pDC->GetSafeHdc() != nullptr && !rect.IsRectEmpty();
}

COLORREF CtlScale(COLORREF c, int p)
{
    return CVizoDrawManager::ScaleColorPercent(c, p);
}

// FillSolidRect leaves its colour behind as the DC's background colour. It is put back here,
// because text the caller draws opaquely afterwards would otherwise stand on the wrong colour.
void CtlFill(CDC* pDC, const CRect& rect, COLORREF clr)
{
    const COLORREF clrOld = pDC->GetBkColor();
    pDC->FillSolidRect(rect, clr);
    pDC->SetBkColor(clrOld);
}

// A one-pixel frame; on glass through the draw manager so it stays opaque.
void CtlFrame1(CDC* pDC, const CRect& rect, COLORREF clr)
{
    // With no fill colour DrawRect draws only the outline, which matches what Draw3dRect does with
    // the same colour for both of its edges.
    if (CVizoVisualManager::IsDrawOnGlass())
        CVizoDrawManager(*pDC).DrawRect(rect, kCtlNoColor, clr);
    else
        pDC->Draw3dRect(rect, clr, clr);
}

// As LineTo stops before its end point, callers pass the first coordinate that should stay
// unpainted. The old pen is selected again, so a member pen is not left in the DC.
void CtlLine(CDC* pDC, CPen& pen, int x1, int y1, int x2, int y2)
{
    CPen* pOld = pDC->SelectObject(&pen);
    pDC->MoveTo(x1, y1);
    pDC->LineTo(x2, y2);
    pDC->SelectObject(pOld);
}

// Only the part the DC can show: an angled gradient builds a work bitmap
// of the whole rectangle, which for a huge one would not fit in memory.
CRect CtlVisiblePart(CDC* pDC, const CRect& rect)
{
    // For a rectangle 5000 pixels wide and a clip box 800 wide at the same left edge, the result
    // is 800 wide. If nothing is visible, or GetClipBox fails with 0, the result is an empty
    // rectangle.
    CRect rectClip;
    const int nKind = pDC->GetClipBox(&rectClip);
    if (nKind == NULLREGION || nKind <= 0)
        return CRect();
    CRect rectOut;
    rectOut.IntersectRect(rect, rectClip);
    return rectOut;
}

// One channel of 100 or less is enough for TRUE, however bright the others are: RGB(49, 106, 197)
// needs white text because of its red 49, RGB(255, 238, 194) does not.
BOOL CtlNeedsWhiteText(COLORREF clr)
{
    return GetRValue(clr) <= 100 || GetGValue(clr) <= 100 || GetBValue(clr) <= 100;
}

// A glyph never spills past a button smaller than itself.
void CtlDrawImage(CDC* pDC, int nImage, const CRect& rect, CVizoMenuImages::IMAGE_STATE state)
{
    // The clip is set inside a saved DC state, so it ends with this glyph and does not cut what
    // the caller draws next.
    const int nSaved = pDC->SaveDC();
    pDC->IntersectClipRect(rect);
    CVizoMenuImages::DrawCentered(pDC, nImage, rect, state);
    pDC->RestoreDC(nSaved);
}

// Turns channels of 0 to 255 into fractions of 0 to 1, so 128 becomes about 0.502. The last value
// makes the colour fully opaque. The high byte of the COLORREF is not read, so the -1 mark would
// come out as white.
CVizoColor CtlToColor(COLORREF clr)
{
    return CVizoColor(GetRValue(clr) / 255.0, GetGValue(clr) / 255.0, GetBValue(clr) / 255.0, 1.0);
}

} // namespace

// ---- combo boxes, headers and sort arrows ----

void CVizoVisualManager2003::OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bDropped,
                                                   BOOL bHighlighted, CVizoToolbarComboBoxButton* pButton)
{
    if (!CtlStyled()) {
        CVizoVisualManagerXP::OnDrawComboDropButton(pDC, rect, bDisabled, bDropped, bHighlighted, pButton);
        return;
    }
    if (!CtlCanDraw(pDC, rect))
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // The XP look reads a combo on the ribbon as the framed one.
    const BOOL bFramed = pButton && pButton->m_bOnRibbon;
    // Disabled wins over the other states, and dropped wins over highlighted when the brush is
    // chosen, so an open combo under the mouse looks pressed.
    if (bDisabled) {
        pDC->FillRect(rect, &gd.m_brBtnFace);
    } else if (bDropped || bHighlighted) {
        FillAreaWithBrush(pDC, rect, bDropped ? &m_highlightPressedBrush : &m_highlightBrush, nullptr);
        // A framed combo gets a border on all four sides. Otherwise only a line on the left is
        // drawn, which parts the button from the edit area.
        if (bFramed)
            CtlFrame1(pDC, rect, m_highlightBorderColor);
        else if (IsDrawOnGlass())
            CVizoDrawManager(*pDC).DrawLine(rect.left, rect.top, rect.left, rect.bottom - 1, m_highlightBorderColor);
        else
            CtlLine(pDC, m_highlightBorderPen, rect.left, rect.top, rect.left, rect.bottom);
    } else {
        // The resting button has the toolbar gradient. The window-coloured frame round it is left
        // out on the ribbon.
        CVizoDrawManager(*pDC).FillGradient(rect, m_clrToolbarDark, m_clrToolbarLight, TRUE);
        if (!bFramed) {
            if (IsDrawOnGlass())
                CVizoDrawManager(*pDC).DrawRect(rect, kCtlNoColor, gd.m_clrWindow);
            else
                pDC->Draw3dRect(rect, gd.m_clrWindow, gd.m_clrWindow);
        }
    }
    // The arrow comes last, over the fill and frame of whichever state was painted. Only the
    // disabled state changes its colour.
    CtlDrawImage(pDC, CVizoMenuImages::IdArrowDown, rect,
                 bDisabled ? CVizoMenuImages::ImageGray : CVizoMenuImages::ImageBlack);
}

void CVizoVisualManager2003::OnDrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bDropped,
                                               BOOL bHighlighted, CVizoToolbarComboBoxButton* pButton)
{
    if (!CtlStyled()) {
        CVizoVisualManagerXP::OnDrawComboBorder(pDC, rect, bDisabled, bDropped, bHighlighted, pButton);
        return;
    }
    // A combo at rest gets no border, except on glass, where one is drawn in every state.
    if (!CtlCanDraw(pDC, rect) || !(bDisabled || bDropped || bHighlighted || IsDrawOnGlass()))
        return;
    // The border lies one pixel inside the rectangle. A rectangle up to two pixels wide or high is
    // empty after this, hence the second test.
    rect.DeflateRect(1, 1);
    if (rect.IsRectEmpty())
        return;
    // Disabled is tested first, then dropped or highlighted. The separator colour is left for a
    // combo at rest, which gets this far only on glass.
    const COLORREF clr = bDisabled ? VIZOGetGlobalData().m_clrBtnShadow
                         : (bDropped || bHighlighted) ? m_highlightBorderColor
                                                      : m_separatorColor;
    CtlFrame1(pDC, rect, clr);
}

namespace {
// A missing control counts as one that follows the manager, so the header code can be used for
// headers drawn without a CVizoHeaderCtrl.
BOOL CtlHeaderFollowsManager(CVizoHeaderCtrl* pCtrl)
{
    return pCtrl == nullptr || pCtrl->m_bVisualManagerStyle;
}
} // namespace

// The interface hands no hot flag: a pressed item is the hot, pressed one.
void CVizoVisualManager2003::OnDrawHeaderItemBorder(CVizoHeaderCtrl* pCtrl, CDC* pDC, CRect& rect, BOOL bPressed)
{
    if (!CtlCanDraw(pDC, rect))
        return;
    // The visual style comes first, even for a control that does not follow the manager. State 3
    // is the theme's pressed header item and state 1 the normal one.
    if (m_hThemeHeader && m_pfDrawThemeBackground) {
        const RECT r = rect;
        m_pfDrawThemeBackground(m_hThemeHeader, pDC->GetSafeHdc(), 1, bPressed ? 3 : 1, &r, nullptr);
        return;
    }
    // Reached only without a header theme. A control that keeps its own style is then left to the
    // XP look, and the manager's colours are used for the rest.
    if (!CtlHeaderFollowsManager(pCtrl)) {
        CVizoVisualManagerXP::OnDrawHeaderItemBorder(pCtrl, pDC, rect, bPressed);
        return;
    }
    if (bPressed) {
        FillAreaWithBrush(pDC, rect, &m_highlightPressedBrush, nullptr);
        pDC->Draw3dRect(rect, m_highlightBorderColor, m_highlightBorderColor);
    } else {
        pDC->FillRect(rect, &m_menuBackBrush);
        pDC->Draw3dRect(rect, VIZOGetGlobalData().m_clrBarShadow, VIZOGetGlobalData().m_clrBarShadow);
    }
}

void CVizoVisualManager2003::OnDrawHeaderSortArrow(CVizoHeaderCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bAscending)
{
    if (!CtlHeaderFollowsManager(pCtrl)) {
        CVizoVisualManagerXP::OnDrawHeaderSortArrow(pCtrl, pDC, rect, bAscending);
        return;
    }
    DrawSortArrowGlyph(pDC, rect, bAscending);
}

// Reports the arrow as drawn in every case, also when the rectangle is empty and nothing was
// painted. Unlike the header version it does not look at the control's style flag.
BOOL CVizoVisualManager2003::OnDrawGridSortArrow(CVizoGridCtrl* /*pCtrl*/, CDC* pDC, CRect rect, BOOL bAscending)
{
    DrawSortArrowGlyph(pDC, rect, bAscending);
    return TRUE;
}

// The arrow follows the text colour that is in the DC at this moment: light grey beside light
// text, dark grey beside dark text. Callers must therefore select the header's text colour before
// they ask for the arrow.
void CVizoVisualManager2003::DrawSortArrowGlyph(CDC* pDC, CRect rect, BOOL bAscending)
{
    if (!CtlCanDraw(pDC, rect))
        return;
    const BOOL bLightText = CVizoDrawManager::IsLightColor(pDC->GetTextColor());
    CtlDrawImage(pDC, bAscending ? CVizoMenuImages::IdArrowUpLarge : CVizoMenuImages::IdArrowDownLarge, rect,
                 bLightText ? CVizoMenuImages::ImageLtGray : CVizoMenuImages::ImageDkGray);
}

// ---- property list ----

COLORREF CVizoVisualManager2003::OnFillPropListNameCell(CDC* pDC, CVizoProp* pProp, CVizoPropertyListCtrl* pPropList,
                                                        CRect rect, BOOL bSelected)
{
    // The fallback is the base manager and not the XP look. It is taken in plain mode, for a null
    // list, and for a list that has neither of the two style flags set.
    if (!CtlStyled() || !pPropList || !(pPropList->m_bVisualManagerStyle || pPropList->m_bOwnLook))
        return CVizoVisualManager::OnFillPropListNameCell(pDC, pProp, pPropList, rect, bSelected);
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // A null property counts as enabled. The flag changes only the text colour, never the fill.
    const BOOL bDisabled = pProp && !pProp->IsEnabled();
    if (bSelected) {
        if (CtlCanDraw(pDC, rect))
            FillAreaWithBrush(pDC, rect, &m_highlightBrush, nullptr);
        if (bDisabled)
            return gd.m_clrGrayedText;
        // The text colour is asked for through a menu button, so a temporary one is made for the
        // query. The name cell then gets the same text colour as a highlighted menu item.
        CVizoToolbarMenuButton button;
        return GetHighlightedMenuItemTextColor(&button);
    }
    if (CtlCanDraw(pDC, rect))
        pDC->FillRect(rect, &gd.m_brBarFace);
    return bDisabled ? gd.m_clrGrayedText : gd.m_clrBarText;
}

// Goes straight to the base manager and so passes over any version the XP look may have. The group
// text colour below does the same, which keeps fill and text from the same source.
COLORREF CVizoVisualManager2003::GetPropListGroupColor(CVizoPropertyListCtrl* pPropList)
{
    return CVizoVisualManager::GetPropListGroupColor(pPropList);
}

COLORREF CVizoVisualManager2003::GetPropListGroupTextColor(CVizoPropertyListCtrl* pPropList)
{
    return CVizoVisualManager::GetPropListGroupTextColor(pPropList);
}

// ---- colour records ----

void CVizoVisualManager2003::GetCalendarColors(CVizoCalendar* pCalendar, VIZO_CALENDAR_COLORS& colors)
{
    // The XP look fills the record first, so each entry not set below keeps its XP value. In plain
    // mode the record stays as the XP look left it.
    CVizoVisualManagerXP::GetCalendarColors(pCalendar, colors);
    if (!CtlStyled())
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    colors.clrCaption = m_clrFaceStart;
    colors.clrCaptionText = gd.m_clrBarText;
    // With scheme colours the selection has a fixed colour. Otherwise it is the menu highlight, or
    // the general highlight colour if the menu highlight is -1.
    if (m_bSchemeColors)
        colors.clrSelected = RGB(251, 230, 148);
    else
        colors.clrSelected = m_clrMenuItemHighlight == kCtlNoColor ? m_highlightColor : m_clrMenuItemHighlight;
    colors.clrSelectedText = gd.m_clrBarText;
    colors.clrTodayBorder = RGB(187, 85, 3);
    const CVizoCalendarBar* pBar = CVizoCalendarBar::FromCalendar(pCalendar);
    // Only a calendar that sits in a calendar bar with the bar look takes the bar's background,
    // text and line colours. For others those three stay as the XP look set them.
    if (pBar && pBar->m_bBarLook) {
        colors.clrBackground = gd.m_clrBarFace;
        colors.clrText = gd.m_clrBarText;
        colors.clrLine = m_separatorColor;
    }
    // Comes last because it overrides colours set above, whichever branch set them. The calendar
    // must have a window, as its enabled state is read from that window.
    if (pCalendar && pCalendar->GetSafeHwnd() && !pCalendar->IsWindowEnabled()) {
        colors.clrCaptionText = colors.clrSelectedText = colors.clrText = gd.m_clrGrayedText;
        colors.clrLine = gd.m_clrBtnLight;
    }
}

void CVizoVisualManager2003::GetWinUITilesColors(CVizoWinUITilesColors& colors)
{
    // As with the calendar, the XP look fills the record first and the entries below replace part
    // of it.
    CVizoVisualManagerXP::GetWinUITilesColors(colors);
    if (!CtlStyled())
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    LOGBRUSH lb{};
    // The dialog background exists as a brush, so its colour is read back through GetLogBrush. If
    // that fails, lb holds only zeros and the button face colour is used instead.
    const COLORREF clrDialog =
        GetDialogBackgroundBrush(nullptr).GetLogBrush(&lb) ? lb.lbColor : gd.m_clrBtnFace;
    colors.brFill.SetColor(CtlToColor(clrDialog));
    colors.brFrame.SetColor(CtlToColor(gd.m_clrBarShadow));
    colors.brTileFill.SetColor(CtlToColor(gd.m_clrBarFace));
    colors.clrBorder = CtlToColor(gd.m_clrBarText);
    colors.clrBorderHot = CtlToColor(gd.m_clrBarShadow);
    colors.clrBorderFocused = CtlToColor(m_highlightBorderColor);
    // The hot tile is the only entry here that takes two colours; the other brushes are set to one
    // solid colour each.
    colors.brTileFillHighlighted.SetColors(CtlToColor(m_clrHotFinish), CtlToColor(m_clrHotStart), 3);
    colors.clrTileText = CtlToColor(m_highlightBorderColor);
    colors.clrCaptionText = CtlToColor(GetRibbonBackstageBorderColor());
}

// The XP call must come first, because entry 2, from which two shades are derived, is read after
// it. There is no test for plain mode, so the entries below are replaced there too.
void CVizoVisualManager2003::GetItemColorSet(CObject* pObject, CVizoItemColorSet& colorSet, COLORREF clrBase)
{
    CVizoVisualManagerXP::GetItemColorSet(pObject, colorSet, clrBase);
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // An unset base entry leaves its shades unset too.
    if (colorSet[2] != kCtlUnset && colorSet[2] != kCtlNoColor) {
        // The high byte is masked off before scaling, so only the three colour channels count.
        // Entry 6 is entry 2 scaled to 85 percent and entry 7 the same colour at 95 percent, so 6
        // is the darker one.
        colorSet[6] = CtlScale(colorSet[2] & 0xFFFFFF, 85);
        colorSet[7] = CtlScale(colorSet[2] & 0xFFFFFF, 95);
    }
    colorSet[10] = colorSet[11] = gd.m_clrHilite;
    colorSet[8] = gd.m_clrWindowFrame;
}

// ---- calculator and browse button ----

// The calculator is not handed over, so none counts as a dialog control.
BOOL CVizoVisualManager2003::OnDrawCalculatorButton(CDC* pDC, CRect rect, int state, UINT nCommand)
{
    if (!CtlStyled())
        return CVizoVisualManagerXP::OnDrawCalculatorButton(pDC, rect, state, nCommand);
    // An empty rectangle still returns TRUE: the button counts as handled and no other drawing
    // needs to follow.
    if (!CtlCanDraw(pDC, rect))
        return TRUE;
    constexpr UINT kEqualsKey = 14;
    // State 1 takes the pressed fill and state 2 the highlight. Any other state is a key at rest,
    // where the equals key is set apart by the checked fill and the other keys get the toolbar
    // gradient.
    switch (state) {
    case 1:
        FillAreaWithBrush(pDC, rect, &m_highlightPressedBrush, nullptr);
        break;
    case 2:
        FillAreaWithBrush(pDC, rect, &m_highlightBrush, nullptr);
        break;
    default:
        if (nCommand == kEqualsKey)
            FillAreaWithBrush(pDC, rect, &m_highlightCheckedBrush, nullptr);
        else
            CVizoDrawManager(*pDC).FillGradient(rect, m_clrToolbarDark, m_clrToolbarLight, TRUE);
        break;
    }
    // Only the equals key changes its frame, and only while its state is not 0. For command 14 in
    // state 1 the frame is the highlight border; for another command in state 1 it stays toolbar
    // dark.
    const COLORREF clrFrame = nCommand == kEqualsKey && state != 0 ? m_highlightBorderColor : m_clrToolbarDark;
    pDC->Draw3dRect(rect, clrFrame, clrFrame);
    return TRUE;
}

// In styled mode this paints only the window-coloured field and its frame. The text and the memory
// flag are not drawn here, they matter only to the XP look in plain mode.
BOOL CVizoVisualManager2003::OnDrawCalculatorDisplay(CDC* pDC, CRect rect, const CString& strText, BOOL bMem,
                                                     CVizoCalculator* pCalculator)
{
    if (!CtlStyled())
        return CVizoVisualManagerXP::OnDrawCalculatorDisplay(pDC, rect, strText, bMem, pCalculator);
    if (CtlCanDraw(pDC, rect)) {
        pDC->FillRect(rect, &VIZOGetGlobalData().m_brWindow);
        pDC->Draw3dRect(rect, m_clrToolbarDark, m_clrToolbarDark);
    }
    return TRUE;
}

// State 1 is pressed and state 2 is hot. The text colour goes out through clrText, which is
// written only in the glass case and the last case below. With an empty rectangle or a themed
// button the caller's value stays, so the caller must set one beforehand.
BOOL CVizoVisualManager2003::OnDrawBrowseButton(CDC* pDC, CRect rect, CVizoEdit* pEdit, int state, COLORREF& clrText)
{
    if (!CtlStyled())
        return CVizoVisualManagerXP::OnDrawBrowseButton(pDC, rect, pEdit, state, clrText);
    if (!CtlCanDraw(pDC, rect))
        return TRUE;
    CVizoGlobalData& gd = VIZOGetGlobalData();

    // 1. An edit of its own style on a visual style: the style's push button.
    if (pEdit && pEdit->GetSafeHwnd() && !pEdit->m_bVisualManagerStyle && m_hThemeButton &&
        m_pfDrawThemeBackground) {
        // The theme numbers its push button states differently: hot is 2 in both, but pressed is 1
        // here and 3 there. A disabled window gives 4 whatever state was passed.
        int nThemeState = 1;
        if (!pEdit->IsWindowEnabled())
            nThemeState = 4;
        else if (state == 2)
            nThemeState = 2;
        else if (state == 1)
            nThemeState = 3;
        // The window colour is painted first because a themed button can leave its corners
        // transparent, and old pixels would show through there.
        pDC->FillRect(rect, &gd.m_brWindow);
        const RECT r = rect;
        m_pfDrawThemeBackground(m_hThemeButton, pDC->GetSafeHdc(), 1, nThemeState, &r, nullptr);
        return TRUE;
    }

    // 2. On glass: an opaque box and a text colour that reads on it.
    if (pEdit && pEdit->m_bOnGlass) {
        // The colours at rest. Pressed and hot replace both, and the text colour is then worked
        // out from the final fill, so the two always fit together.
        COLORREF clrFill = m_clrToolbarDark;
        COLORREF clrBorder = gd.m_clrBarHilite;
        if (state == 1) {
            clrFill = m_clrPressedStart;
            clrBorder = m_clrToolbarDark;
        } else if (state == 2) {
            clrFill = m_clrHotStart;
            clrBorder = m_clrToolbarDark;
        }
        CVizoDrawManager(*pDC).DrawRect(rect, clrFill, clrBorder);
        clrText = CVizoDrawManager::GetContrastTextColor(clrFill);
        return TRUE;
    }

    // 3. The highlight fills or the toolbar gradient.
    COLORREF clrBase = m_clrToolbarDark;
    if (state == 1 || state == 2) {
        FillAreaWithBrush(pDC, rect, state == 1 ? &m_highlightPressedBrush : &m_highlightBrush, nullptr);
        pDC->Draw3dRect(rect, m_highlightBorderColor, m_highlightBorderColor);
        clrBase = state == 1 ? m_highlightPressedColor : m_highlightColor;
    } else {
        CVizoDrawManager(*pDC).FillGradient(rect, m_clrToolbarDark, m_clrToolbarLight, TRUE);
    }
    clrText = CVizoDrawManager::GetContrastTextColor(clrBase);
    return TRUE;
}

// ---- tool box ----

namespace {
BOOL CtlIsToolBoxPressed(const CVizoToolbarButton* pButton)
{
    return (pButton->m_nStyle & TBBS_VIZO_PRESSED) != 0;
}
} // namespace

// The fallback depends on high contrast alone and not on CtlStyled, so a display of 8 bits per
// pixel can still take the code below. A button of another class also goes to the XP look. TRUE is
// returned even if the button needs no fill.
BOOL CVizoVisualManager2003::OnFillToolBoxButton(CDC* pDC, CRect rect, CVizoToolbarButton* pButton)
{
    auto* pBox = DYNAMIC_DOWNCAST(CVizoToolBoxButton, pButton);
    if (VIZOGetGlobalData().IsHighContrastMode() || !pBox)
        return CVizoVisualManagerXP::OnFillToolBoxButton(pDC, rect, pButton);
    if (!CtlCanDraw(pDC, rect) || (!pBox->m_bIsChecked && !pBox->m_bIsHighlighted))
        return TRUE;
    // A checked button uses the plain highlight, and the checked brush once it is also hot. An
    // unchecked button that gets here is hot: pressed gives the checked brush, not pressed the
    // plain bar face.
    if (pBox->m_bIsChecked)
        FillAreaWithBrush(pDC, rect, pBox->m_bIsHighlighted ? &m_highlightCheckedBrush : &m_highlightBrush, nullptr);
    else if (CtlIsToolBoxPressed(pBox))
        FillAreaWithBrush(pDC, rect, &m_highlightCheckedBrush, nullptr);
    else
        CtlFill(pDC, rect, VIZOGetGlobalData().m_clrBarFace);
    return TRUE;
}

BOOL CVizoVisualManager2003::OnDrawToolBoxButtonBorder(CDC* pDC, CRect rect, CVizoToolbarButton* pButton)
{
    auto* pBox = DYNAMIC_DOWNCAST(CVizoToolBoxButton, pButton);
    // Only the class is tested here. In high contrast the fill goes to the XP look while the
    // border is still drawn by this method.
    if (!pBox)
        return CVizoVisualManagerXP::OnDrawToolBoxButtonBorder(pDC, rect, pButton);
    if (!CtlCanDraw(pDC, rect) || (!pBox->m_bIsChecked && !pBox->m_bIsHighlighted))
        return TRUE;
    // Checked, or hot and pressed, gives the strong border colour. A button that is only hot gets
    // the bar shadow. One that is neither checked nor hot has already left above, even if it is
    // pressed.
    const BOOL bStrong = pBox->m_bIsChecked || (CtlIsToolBoxPressed(pBox) && pBox->m_bIsHighlighted);
    const COLORREF clr = bStrong ? m_highlightBorderColor : VIZOGetGlobalData().m_clrBarShadow;
    pDC->Draw3dRect(rect, clr, clr);
    return TRUE;
}

// ---- planner ----

void CVizoVisualManager2003::DrawPlannerRoundFrame(CDC* pDC, CRect rect, BOOL bFrame)
{
    if (!CtlCanDraw(pDC, rect))
        return;
    if (!bFrame) {
        // The brush is local, so the old one is selected again before it is destroyed at the end
        // of the block.
        CBrush br;
        br.CreateSolidBrush(RGB(0, 255, 255));
        CBrush* pOldBrush = pDC->SelectObject(&br);
        pDC->RoundRect(rect, CPoint(5, 5));
        pDC->SelectObject(pOldBrush);
        return;
    }
    // A rectangle of 11 by 11 becomes 10 by 10 here. The test must be repeated, because one that
    // was a single pixel wide or high is now empty.
    rect.right--;
    rect.bottom--;
    if (rect.IsRectEmpty())
        return;
    CRgn rgnClip;
    rgnClip.CreateRectRgnIndirect(rect);
    // Takes the four corner pixels out of the clip, which makes the frame look rounded. For a
    // rectangle from 0 to 10 these are the pixels (0, 0), (9, 0), (0, 9) and (9, 9).
    for (const CPoint& pt : {CPoint(rect.left, rect.top), CPoint(rect.right - 1, rect.top),
                             CPoint(rect.left, rect.bottom - 1), CPoint(rect.right - 1, rect.bottom - 1)}) {
        CRgn rgnCorner;
        rgnCorner.CreateRectRgn(pt.x, pt.y, pt.x + 1, pt.y + 1);
        rgnClip.CombineRgn(&rgnClip, &rgnCorner, RGN_DIFF);
    }
    const int nSaved = pDC->SaveDC();
    pDC->SelectClipRgn(&rgnClip, RGN_AND);
    CRect rectOuter(rect);
    rectOuter.left++;
    CVizoDrawManager dm(*pDC);
    if (!rectOuter.IsRectEmpty())
        dm.FillAngleGradient(CtlVisiblePart(pDC, rectOuter), RGB(133, 168, 236), RGB(53, 85, 144), 45);
    // The clip without corners is meant for the outer gradient only. It goes before the inner one
    // is painted, which lies one pixel inside and does not touch the corners.
    pDC->RestoreDC(nSaved);
    rect.DeflateRect(1, 1);
    if (!rect.IsRectEmpty())
        dm.FillAngleGradient(CtlVisiblePart(pDC, rect), kCtlWhite, RGB(157, 187, 243), 45);
}

void CVizoVisualManager2003::OnDrawPlannerRoundFrame(CDC* pDC, CRect rect, CVizoPlannerView* pView)
{
    if (!CtlStyled()) {
        CVizoVisualManagerXP::OnDrawPlannerRoundFrame(pDC, rect, pView);
        return;
    }
    DrawPlannerRoundFrame(pDC, rect, TRUE);
}

COLORREF CVizoVisualManager2003::OnDrawPlannerCaption(CDC* pDC, CVizoPlannerView* pView, CRect rect, BOOL bToday,
                                                      BOOL bSelected, BOOL bNoLine)
{
    // Only today's caption has a look of its own. For other days the XP look draws the caption and
    // chooses the text colour.
    if (!CtlStyled() || !bToday)
        return CVizoVisualManagerXP::OnDrawPlannerCaption(pDC, pView, rect, bToday, bSelected, bNoLine);
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // The fill stays one pixel inside the rectangle, and the line below runs along its last row.
    // The text colour is returned even if nothing is left to paint.
    rect.DeflateRect(1, 1);
    if (CtlCanDraw(pDC, rect)) {
        // The caption runs top to bottom from the time-bar colour.
        CVizoDrawManager(*pDC).FillGradient(rect, m_clrTimeBar, gd.m_clrBtnFace, TRUE);
        CtlLine(pDC, m_penTimeBarLine, rect.left, rect.bottom - 1, rect.right, rect.bottom - 1);
    }
    return gd.m_clrBtnText;
}

void CVizoVisualManager2003::OnDrawPlannerAppointment(CDC* pDC, CVizoPlannerView* pView, CRect rect, BOOL bWorkTime)
{
    if (!CtlStyled()) {
        CVizoVisualManagerXP::OnDrawPlannerAppointment(pDC, pView, rect, bWorkTime);
        return;
    }
    if (!CtlCanDraw(pDC, rect))
        return;
    COLORREF clr = bWorkTime ? GetPlannerWorkingColor(pView) : GetPlannerNonWorkingColor(pView);
    // The unset mark has to be replaced before the mask in the fill below. Masked first, it would
    // become 0 and the slot would be painted black.
    if (clr == kCtlUnset)
        clr = GetPlannerBackColor(pView);
    CtlFill(pDC, rect, clr & 0xFFFFFF);
}

COLORREF CVizoVisualManager2003::GetPlannerHourLineColor(CVizoPlannerView* pView, BOOL bWorkingHours, BOOL bHour)
{
    if (!CtlStyled())
        return CVizoVisualManagerXP::GetPlannerHourLineColor(pView, bWorkingHours, bHour);
    COLORREF clr = bWorkingHours ? GetPlannerNonWorkingColor(pView) : GetPlannerWorkingColor(pView);
    if (clr == kCtlUnset)
        clr = GetPlannerBackColor(pView);
    return ScalePlannerLineColor(clr & 0xFFFFFF, bHour);
}

void CVizoVisualManager2003::OnDrawPlannerTimeBarLine(CDC* pDC, CVizoPlannerView* pView, CRect rect)
{
    if (!CtlStyled()) {
        CVizoVisualManagerXP::OnDrawPlannerTimeBarLine(pDC, pView, rect);
        return;
    }
    if (!CtlCanDraw(pDC, rect))
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    CVizoDrawManager dm(*pDC);
    // The schedule view has its time bar along the width, with the line at the right. Other views,
    // and a null view, get the line below the bar. The line is drawn at rect.right or rect.bottom,
    // so it takes one row or column of pixels beyond the rectangle.
    if (pView && pView->IsKindOf(RUNTIME_CLASS(CVizoPlannerViewSchedule))) {
        dm.FillGradient(rect, gd.m_clrBtnFace, m_clrTimeBar, FALSE);
        // The line runs along the bar's outer edge, just past the fill.
        CtlLine(pDC, m_penTimeBarLine, rect.right, rect.top, rect.right, rect.bottom);
    } else {
        dm.FillGradient(rect, m_clrTimeBar, gd.m_clrBtnFace, TRUE);
        CtlLine(pDC, m_penTimeBarLine, rect.left, rect.bottom, rect.right, rect.bottom);
    }
}

// ---- grid ----

void CVizoVisualManager2003::OnDrawGridExpandCollapseBox(CDC* pDC, CRect rect, BOOL bOpened, COLORREF clr)
{
    if (!CtlStyled()) {
        CVizoVisualManagerXP::OnDrawGridExpandCollapseBox(pDC, rect, bOpened, clr);
        return;
    }
    if (!CtlCanDraw(pDC, rect))
        return;
    // 1. Even sides, so the sign sits in the middle.
    if (rect.Width() % 2 != 0)
        rect.right++;
    if (rect.Height() % 2 != 0)
        rect.bottom++;
    // A 9 by 9 rectangle at the origin has become 10 by 10. With the edges drawn at 10 the box
    // covers pixels 0 to 10, so pixel 5, the result of (0 + 10) / 2, is its exact middle.
    const int l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;

    // 2. The face.
    const CRect rectFace(l + 1, t + 1, r, b);
    if (!rectFace.IsRectEmpty())
        CVizoDrawManager(*pDC).FillAngleGradient(CtlVisiblePart(pDC, rectFace), kCtlWhite, m_clrToolbarDark, 45);

    // 3. The light and dark edges.
    CPen* pOldPen = pDC->SelectObject(&m_penExpandBoxLight);
    pDC->MoveTo(l + 1, t);
    pDC->LineTo(r, t);
    pDC->MoveTo(l, t + 1);
    pDC->LineTo(l, b);
    pDC->SelectObject(&m_penExpandBoxDark);
    pDC->MoveTo(l + 1, b);
    pDC->LineTo(r, b);
    pDC->MoveTo(r, t + 1);
    pDC->LineTo(r, b);

    // 4. The sign, in the dark pen.
    const int x = (l + r) / 2, y = (t + b) / 2;
    // The arms stop short of the edges. For a side of 10 the half length is 5 - 3 = 2, and the
    // line covers pixels 3 to 7 round the middle 5. Below a side of 6 the value is negative and
    // that line is left out.
    const int hx = (r - l) / 2 - 3, hy = (b - t) / 2 - 3;
    if (hx >= 0) {
        pDC->MoveTo(x - hx, y);
        pDC->LineTo(x + hx + 1, y);
    }
    // The upright stroke makes a plus of the minus, so it is drawn only while the group is closed.
    if (!bOpened && hy >= 0) {
        pDC->MoveTo(x, y - hy);
        pDC->LineTo(x, y + hy + 1);
    }
    pDC->SelectObject(pOldPen);
}

// The theme helper tries first and reports whether it painted. If it did not, the XP look both
// paints and decides the return value. The select-all area uses this method too, so a change here
// shows in both places.
int CVizoVisualManager2003::OnFillGridHeaderBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    if (!VizoWinThemeBodies::FillGridHeaderBackground({m_hThemeHeader, m_pfDrawThemeBackground, m_pfGetThemeColor},
                                                      pDC, rect))
        return CVizoVisualManagerXP::OnFillGridHeaderBackground(pCtrl, pDC, rect);
    return 0;
}

// Works like the background above: theme first, XP look if the helper returns FALSE. The pressed
// flag reaches only the XP look, because the theme call gets a fixed last argument.
BOOL CVizoVisualManager2003::OnDrawGridHeaderItemBorder(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed)
{
    if (!VizoWinThemeBodies::DrawGridHeaderItemBorder({m_hThemeHeader, m_pfDrawThemeBackground, m_pfGetThemeColor},
                                                      pDC, rect, 1))
        return CVizoVisualManagerXP::OnDrawGridHeaderItemBorder(pCtrl, pDC, rect, bPressed);
    return TRUE;
}

// Draws the left, right and upper sides and leaves the lower one open. It looks at neither the
// colour mode nor the pressed flag, so the border is the same in all states.
BOOL CVizoVisualManager2003::OnDrawGridRowHeaderItemBorder(CVizoGridCtrl* /*pCtrl*/, CDC* pDC, CRect rect,
                                                           BOOL /*bPressed*/)
{
    if (!CtlCanDraw(pDC, rect))
        return TRUE;
    const int l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    CPen* pOldPen = pDC->SelectObject(&VIZOGetGlobalData().m_penBarShadow);
    pDC->MoveTo(l, t);
    pDC->LineTo(l, b);
    pDC->MoveTo(r - 1, t);
    pDC->LineTo(r - 1, b);
    pDC->MoveTo(l, t);
    pDC->LineTo(r - 1, t);
    pDC->SelectObject(pOldPen);
    return TRUE;
}

// The corner area shares the header's fill, so the two meet without a visible change. The pressed
// state is shown only by the marker.
int CVizoVisualManager2003::OnFillGridSelectAllAreaBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect,
                                                              BOOL /*bPressed*/)
{
    return OnFillGridHeaderBackground(pCtrl, pDC, rect);
}

BOOL CVizoVisualManager2003::OnDrawGridSelectAllAreaBorder(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed)
{
    return OnDrawGridHeaderItemBorder(pCtrl, pDC, rect, bPressed);
}

void CVizoVisualManager2003::OnDrawGridSelectAllMarker(CVizoGridCtrl* /*pCtrl*/, CDC* pDC, CRect rect, int /*nMargin*/,
                                                       BOOL bPressed)
{
    if (!CtlCanDraw(pDC, rect))
        return;
    // The points are the upper right, lower right and lower left corners, so the marker is the
    // lower right half of the rectangle, cut along the diagonal. The fill below covers the whole
    // rectangle and the clip gives it its shape.
    const POINT pts[3] = {{rect.right, rect.top}, {rect.right, rect.bottom}, {rect.left, rect.bottom}};
    CRgn rgn;
    rgn.CreatePolygonRgn(pts, 3, WINDING);
    const int nSaved = pDC->SaveDC();
    pDC->SelectClipRgn(&rgn, RGN_AND);
    CtlFill(pDC, rect, bPressed ? m_clrSelectAllMarker : m_separatorColor);
    pDC->RestoreDC(nSaved);
}

void CVizoVisualManager2003::OnDrawGridGroupRowUnderline(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    // The grid's own style setting decides here, not the colour mode. A null grid goes to the XP
    // look.
    if (!pCtrl || !pCtrl->IsVisualManagerStyle()) {
        CVizoVisualManagerXP::OnDrawGridGroupRowUnderline(pCtrl, pDC, rect);
        return;
    }
    if (CtlCanDraw(pDC, rect))
        CtlFill(pDC, rect, m_clrToolbarEdge);
}

void CVizoVisualManager2003::OnDrawGridSelectionBorder(CVizoGridCtrl* /*pCtrl*/, CDC* pDC, CRect rect)
{
    if (!CtlCanDraw(pDC, rect))
        return;
    // Two frames, one inside the other, make a border two pixels thick. If the first already
    // covers the whole rectangle, the deflated one is empty and the second is skipped.
    pDC->Draw3dRect(rect, m_clrHotStart, m_clrHotStart);
    rect.DeflateRect(1, 1);
    if (!rect.IsRectEmpty())
        pDC->Draw3dRect(rect, m_clrHotStart, m_clrHotStart);
}

// Hands out a reference to one of the manager's own brushes, so callers must not delete it. The
// menu background serves until the toolbar brush has a handle.
CBrush& CVizoVisualManager2003::GetGridCaptionRowBrush(CVizoGridCtrl* /*pCtrl*/)
{
    return m_brToolbarLight.GetSafeHandle() ? m_brToolbarLight : m_menuBackBrush;
}

COLORREF CVizoVisualManager2003::GetGridTreeLineColor(CVizoGridCtrl* pCtrl)
{
    return CtlStyled() ? m_separatorColor : CVizoVisualManagerXP::GetGridTreeLineColor(pCtrl);
}

BOOL CVizoVisualManager2003::GetGridColorTheme(CVizoGridCtrl* pCtrl, VIZO_GRID_COLOR_DATA& theme)
{
    // The colours below are used only with a header theme loaded. Without one the XP look fills
    // the record, even in styled mode.
    if (!CtlStyled() || !m_hThemeHeader)
        return CVizoVisualManagerXP::GetGridColorTheme(pCtrl, theme);
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // The record's words 43, 44, 3, 4, 8, 9, 23, 24, 13-15, 18-20, 38 and 42.
    theme.m_clrHorzLine = theme.m_clrVertLine = m_clrToolbarDark;
    theme.m_EvenColors.m_clrBackground = m_clrToolbarLight;
    theme.m_EvenColors.m_clrText = gd.m_clrBarText;
    theme.m_OddColors.m_clrBackground = CVizoDrawManager::MixColorsHSV(m_clrToolbarDark, m_clrToolbarLight, 1.0, 1, 1);
    theme.m_OddColors.m_clrText = gd.m_clrBarText;
    theme.m_SelColors.m_clrBackground = m_clrMenuItemHighlight;
    // The text colour is chosen from the selection fill set just above, so it has to change along
    // with that colour.
    theme.m_SelColors.m_clrText = CtlNeedsWhiteText(m_clrMenuItemHighlight) ? kCtlWhite : RGB(0, 0, 0);
    theme.m_GroupColors.m_clrBackground = m_clrToolbarDark;
    theme.m_GroupColors.m_clrGradient = m_clrToolbarLight;
    theme.m_GroupColors.m_clrText = gd.m_clrBarText;
    theme.m_GroupSelColors.m_clrBackground = m_clrHotStart;
    theme.m_GroupSelColors.m_clrGradient = m_clrHotFinish;
    theme.m_GroupSelColors.m_clrText = gd.m_clrBarText;
    theme.m_LeftOffsetColors.m_clrBackground = GetGridGroupRowBackColor(pCtrl);
    // Reads the line colour from the record itself, so it must come after the assignment at the
    // top of this block.
    theme.m_LeftOffsetColors.m_clrBorder = theme.m_clrVertLine;
    return TRUE;
}

// ---- ribbon ----

COLORREF CVizoVisualManager2003::OnDrawRibbonCategoryTab(CDC* pDC, CVizoRibbonTab* pTab, BOOL bActive)
{
    if (!CtlStyled())
        return CVizoVisualManagerXP::OnDrawRibbonCategoryTab(pDC, pTab, bActive);
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (!pTab)
        return gd.m_clrBarText;
    const CRect rectTab = pTab->GetRect();
    if (!CtlCanDraw(pDC, rectTab))
        return gd.m_clrBarText;
    CVizoRibbonBar* pBar = pTab->GetParentRibbonBar();
    CVizoRibbonCategory* pCategory = pTab->m_pCategory;

    // 1. Active and hot. A dropped-down tab is kept out of the hot look.
    const BOOL bMinimized = pBar && pBar->IsMinimized();
    const BOOL bIsActive = bActive && (!bMinimized || pTab->IsDroppedDown());
    const BOOL bIsHot = pTab->IsHighlighted() && !pTab->IsDroppedDown();
    const int l = rectTab.left, t = rectTab.top, r = rectTab.right, b = rectTab.bottom;

    // 2. The separator of a row whose tabs are cut short.
    const int v = pBar ? pBar->GetTabTruncatePercent() : 0;
    if (v > 0) {
        // The separator starts from a darker shade the more the tabs are cut. A value of 50 gives
        // 100 - 25 = 75 percent, and from 180 on it stays at 10, so the percentage cannot reach
        // zero or go negative.
        const COLORREF e = CtlScale(gd.m_clrBarShadow, std::max(10, 100 - v / 2));
        // One pixel wide, in the tab's last column. The outline below ends at r - 2, so it does
        // not cover the separator.
        const CRect rectColumn(r - 1, t + 3, r, b);
        if (!rectColumn.IsRectEmpty())
            CVizoDrawManager(*pDC).FillGradient(rectColumn, e, CtlScale(e, 120), TRUE);
    }

    // 3. Nothing more for a plain tab.
    if (!bIsActive && !bIsHot)
        return gd.m_clrBarText;

    // 4. The outline.
    const int r2 = r - 2, t2 = t + 3;
    // For a tab from (0, 0) to (62, 24), r2 is 60 and t2 is 3. The points are (0, 24), (1, 23),
    // (1, 5), (3, 3), (57, 3), (59, 5), (59, 23) and (60, 24). Polyline does not join the last
    // point to the first, so the lower side stays open towards the panel, while the region made
    // from the same points is closed.
    POINT pts[8] = {{l, b},          {l + 1, b - 1},  {l + 1, t2 + 2},  {l + 3, t2},
                    {r2 - 3, t2},    {r2 - 1, t2 + 2}, {r2 - 1, b - 1}, {r2, b}};

    // 5. The fill inside it.
    const BOOL bContext = pCategory && pCategory->GetContextID() != 0;
    const COLORREF m = bContext ? m_clrHotStart
                                : (pCategory ? GetRibbonContextCategoryColor(pCategory->m_nContextColor) : kCtlNoColor);
    // The end colour depends on three things. A tab that is not hot runs to the accent m, or to a
    // lighter bar face if there is none. An active, hot one runs to the hot finish. A tab that is
    // only hot uses the hot pair, or the accent and its lighter shade.
    COLORREF s = gd.m_clrBarFace, f = kCtlNoColor;
    if (!bIsHot)
        f = m != kCtlNoColor ? m : CtlScale(gd.m_clrBarFace, 120);
    else if (bIsActive)
        f = m_clrHotFinish;
    else if (m == kCtlNoColor) {
        s = m_clrHotStart;
        f = m_clrHotFinish;
    } else {
        s = m;
        f = CtlScale(m, 120);
    }
    const CRect rectFill(l, t2, r2, b);
    if (!rectFill.IsRectEmpty()) {
        CRgn rgn;
        rgn.CreatePolygonRgn(pts, 8, WINDING);
        const int nSaved = pDC->SaveDC();
        pDC->SelectClipRgn(&rgn, RGN_AND);
        CVizoDrawManager(*pDC).FillGradient(rectFill, s, f, TRUE);
        pDC->RestoreDC(nSaved);
    }
    CPen penOutline(PS_SOLID, 1, gd.m_clrBarShadow);
    CPen* pOldPen = pDC->SelectObject(&penOutline);
    pDC->Polyline(pts, 8);

    // 6. The inner outline of the active, hot tab.
    if (bIsActive && bIsHot && !bContext) {
        // Each point moves one pixel towards the middle. In the example above the middle is (30,
        // 13), so (0, 24) becomes (1, 23) and (60, 24) becomes (59, 23). This changes pts itself,
        // so it has to come after the fill and the outer outline.
        const int cx = (l + r2) / 2, cy = (t2 + b) / 2;
        for (POINT& pt : pts) {
            pt.x += pt.x < cx ? 1 : -1;
            pt.y += pt.y < cy ? 1 : -1;
        }
        CPen penInner(PS_SOLID, 1, m_clrHotStart);
        pDC->SelectObject(&penInner);
        pDC->Polyline(pts, 8);
    }
    pDC->SelectObject(pOldPen);

    // 7.
    return gd.m_clrBarText;
}

COLORREF CVizoVisualManager2003::OnFillRibbonPanelCaption(CDC* pDC, CVizoRibbonPanel* pPanel, CRect rect)
{
    if (!CtlStyled())
        return CVizoVisualManagerXP::OnFillRibbonPanelCaption(pDC, pPanel, rect);
    // A null panel counts as not highlighted. The highlighted caption is the same face colour
    // scaled to 108 percent, just a little lighter.
    if (CtlCanDraw(pDC, rect))
        CtlFill(pDC, rect, pPanel && pPanel->IsHighlighted() ? CtlScale(m_clrFaceStart, 108) : m_clrFaceStart);
    return VIZOGetGlobalData().m_clrBarText;
}

COLORREF CVizoVisualManager2003::OnDrawRibbonContextCaption(CDC* pDC, CVizoRibbonContextCaption* pContextCaption)
{
    if (!CtlStyled())
        return CVizoVisualManagerXP::OnDrawRibbonContextCaption(pDC, pContextCaption);
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (!pContextCaption)
        return gd.m_clrBarText;
    const COLORREF a = GetRibbonContextCategoryColor(pContextCaption->m_nContextColor);
    CRect rect = pContextCaption->GetRect();
    // A context whose colour is the -1 mark gets no caption drawing at all, only the text colour.
    if (a == kCtlNoColor || !CtlCanDraw(pDC, rect))
        return gd.m_clrBarText;
    if (IsDrawOnGlass())
        rect.DeflateRect(0, 1);
    CVizoDrawManager dm(*pDC);
    if (!rect.IsRectEmpty())
        dm.FillGradient(rect, a, gd.m_clrBarFace, TRUE);
    // The right edge is -1 while the context's last tab is cut short.
    const int xRight = pContextCaption->m_nRightTabX - 1;
    if (xRight > rect.left) {
        CVizoRibbonBar* pBar = pContextCaption->GetParentRibbonBar();
        const int nTabs = pBar && pBar->GetTabsHeight() > 0 ? pBar->GetTabsHeight() : rect.Height();
        // The columns are two thirds of the tab row high, measured up from the caption's lower
        // edge: a row of 24 pixels gives 16. They are never higher than the caption. Without a
        // bar, or with a tab height of zero, the caption's own height is used in place of the row.
        const int h = std::min(nTabs * 2 / 3, rect.Height());
        for (int x : {rect.left, xRight}) {
            const CRect rectColumn(x, rect.bottom - h, x + 1, rect.bottom);
            // Keeps the right-hand column inside the caption when the last tab reaches further
            // than the caption does.
            if (!rectColumn.IsRectEmpty() && x < rect.right)
                dm.FillGradient(rectColumn, gd.m_clrBarShadow, gd.m_clrBarDkShadow, TRUE);
        }
    }
    return gd.m_clrBarText;
}

COLORREF CVizoVisualManager2003::OnDrawRibbonElementFrame(CDC* pDC, CVizoBaseRibbonElement* pElement)
{
    // The own look depends on a status bar theme being loaded. A null element is passed on to the
    // XP look as well.
    if (!CtlStyled() || !m_hThemeStatusBar || !pElement)
        return CVizoVisualManagerXP::OnDrawRibbonElementFrame(pDC, pElement);
    CRect rect = pElement->GetRect();
    // The frame lies one pixel inside the element. Pressed and highlighted differ only in the
    // fill; an element in neither state also gets the highlight fill, so the caller decides when a
    // frame is due.
    rect.DeflateRect(1, 1);
    if (!CtlCanDraw(pDC, rect))
        return kCtlNoColor;
    FillAreaWithBrush(pDC, rect, pElement->IsPressed() ? &m_highlightPressedBrush : &m_highlightBrush, nullptr);
    pDC->Draw3dRect(rect, m_highlightBorderColor, m_highlightBorderColor);
    return kCtlNoColor;
}

BOOL CVizoVisualManager2003::GetToolTipParams(CVizoToolTipParams& params, CVizoToolTipCtrl* pToolTip)
{
    if (!CtlStyled())
        return CVizoVisualManagerXP::GetToolTipParams(params, pToolTip);
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // Only the fields assigned here change; all others in params keep the values the caller put
    // there. TRUE tells the caller that the record was filled.
    params.m_bDrawIcon = params.m_bDrawDescription = TRUE;
    params.m_bRoundedCorners = params.m_bBoldLabel = TRUE;
    params.m_bDrawSeparator = FALSE;
    params.m_clrFill = gd.m_clrBarHilite;
    params.m_clrFillGradient = gd.m_clrBarFace;
    params.m_clrText = gd.m_clrBarText;
    params.m_clrBorder = gd.m_clrBarShadow;
    return TRUE;
}

void CVizoVisualManager2003::GetSliderZoomButtonColors(CVizoRibbonSlider* pSlider, BOOL bHighlighted, BOOL bPressed,
                                                       BOOL bDisabled, COLORREF& clrBorder, COLORREF& clrFill)
{
    if (!CtlStyled()) {
        CVizoVisualManagerXP::GetSliderZoomButtonColors(pSlider, bHighlighted, bPressed, bDisabled, clrBorder, clrFill);
        return;
    }
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // Pressed counts even without highlighted and picks the stronger of the two fills. The
    // disabled flag has no effect on the colours in styled mode and is read only by the XP look.
    if (bHighlighted || bPressed) {
        clrBorder = gd.m_clrBarDkShadow;
        clrFill = bPressed ? m_clrPressedFinish : m_clrPressedStart;
    } else {
        clrBorder = gd.m_clrBtnDkShadow;
        clrFill = gd.m_clrBarFace;
    }
}

void CVizoVisualManager2003::OnDrawRibbonProgressBar(CDC* pDC, CVizoRibbonProgressBar* pProgress, CRect rectWhole,
                                                     CRect rectFilled, BOOL bMarquee)
{
    // The shared theme code draws the bar if it can and returns FALSE if not. It is not told about
    // the marquee flag, which only the XP look receives.
    if (!VizoWinThemeBodies::DrawRibbonProgressBar(*this, pDC, pProgress, rectWhole, rectFilled))
        CVizoVisualManagerXP::OnDrawRibbonProgressBar(pDC, pProgress, rectWhole, rectFilled, bMarquee);
}

void CVizoVisualManager2003::OnDrawRibbonSeparator(CDC* pDC, CVizoRibbonSeparator* /*pSeparator*/, CRect rect)
{
    if (!CtlCanDraw(pDC, rect))
        return;
    // The two lines stand in the middle of the rectangle. With left = 10 and right = 14 the dark
    // line is at 12 and the light one at 13, set one pixel lower, which gives an engraved look.
    // The colour mode is not tested here.
    const int x = (rect.left + rect.right) / 2;
    if (IsDrawOnGlass()) {
        CVizoGlobalData& gd = VIZOGetGlobalData();
        CVizoDrawManager dm(*pDC);
        dm.DrawLine(x, rect.top, x, rect.bottom - 1, gd.m_clrBarDkShadow);
        dm.DrawLine(x + 1, rect.top + 1, x + 1, rect.bottom, gd.m_clrBarLight);
        return;
    }
    CtlLine(pDC, m_separatorPen, x, rect.top, x, rect.bottom - 1);
    CtlLine(pDC, m_penBarHilite, x + 1, rect.top + 1, x + 1, rect.bottom);
}

// Only a checked tab gets the face colour. Unchecked tabs, a null tab and plain mode go to the XP
// look.
COLORREF CVizoVisualManager2003::GetRibbonCaptionMDITabFillColor(CVizoRibbonCaptionMDITabsButton* pTab)
{
    if (CtlStyled() && pTab && pTab->IsChecked())
        return m_clrFaceStart;
    return CVizoVisualManagerXP::GetRibbonCaptionMDITabFillColor(pTab);
}

COLORREF CVizoVisualManager2003::GetRibbonCaptionMDITabTextColor(CVizoRibbonCaptionMDITabsButton* pTab)
{
    // Asks the method above for the fill instead of using the face colour directly, so the text
    // keeps its contrast if that fill changes. White is used only on a dark fill; a checked tab
    // with a light fill takes the XP text colour like the others.
    if (CtlStyled() && pTab && pTab->IsChecked() &&
        CVizoDrawManager::IsDarkColor(GetRibbonCaptionMDITabFillColor(pTab)))
        return kCtlWhite;
    return CVizoVisualManagerXP::GetRibbonCaptionMDITabTextColor(pTab);
}

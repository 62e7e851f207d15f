// The Office XP look of controls, lists, popup windows, the planner, the
// grid and the breadcrumb: every highlight is the palette's hot, pressed or
// checked fill with a one-pixel border in the highlight border colour.
#include "VizoVisualManagerXP.h"

#include "VizoBaseControlBar.h"
#include "VizoBreadcrumb.h"
#include "VizoButton.h"
#include "VizoColorSets.h"
#include "VizoEdit.h"
#include "VizoGridColorData.h"
#include "VizoCheckListBox.h"
#include "VizoPlannerView.h"
#include "VizoPopupWindow.h"
#include "VizoProgressCtrl.h"
#include "VizoPropertyListCtrl.h"
#include "VizoSpinButtonCtrl.h"
#include "VizoToolbarButton.h"
#include "VizoToolbarComboBoxButton.h"

#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoMenuImages.h"

#include "DC.h"
#include "Pen.h"
#include "Rgn.h"
#include "WinStyles.h"

namespace {

// RGB() leaves the top byte zero, so no colour it builds can equal this all-ones value. It goes to
// DrawRect for the part that isn't wanted, and the breadcrumb methods compare their colour
// arguments with it to tell whether the caller chose a colour.
constexpr COLORREF kNoXPColor = static_cast<COLORREF>(-1);

// A one-pixel frame; on glass through the draw manager so it stays opaque.
void FrameRect1(CDC* pDC, const CRect& rect, COLORREF clr)
{
    // The glass state is asked for at each call, so callers hand over the same rectangle and
    // colour in both cases. Draw3dRect takes one colour for the top-left edges and one for the
    // bottom-right, so passing the same one twice gives an even frame.
    if (CVizoVisualManager::IsDrawOnGlass())
        CVizoDrawManager(*pDC).DrawRect(rect, kNoXPColor, clr);
    else
        pDC->Draw3dRect(rect, clr, clr);
}

// White text over a colour with any channel at or below the threshold.
BOOL NeedsWhiteText(COLORREF clr, int nThreshold)
{
    // One dark channel is enough: RGB(250, 200, 120) with threshold 128 gives TRUE because 120 <=
    // 128, although the colour is fairly light. RGB(255, 238, 194) gives FALSE. The comparison
    // includes the threshold itself.
    return GetRValue(clr) <= nThreshold || GetGValue(clr) <= nThreshold || GetBValue(clr) <= nThreshold;
}

// Picks the glyph variant from the colour the glyph will sit on, so a caller must pass the colour
// it has just filled with, not the one it started from.
CVizoMenuImages::IMAGE_STATE StateFor(COLORREF clrBack)
{
    return CVizoMenuImages::GetStateByColor(clrBack);
}

} // namespace

// ---- combo boxes ----

void CVizoVisualManagerXP::OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bDropped, BOOL bHighlighted,
                                                 CVizoToolbarComboBoxButton* pButton)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // A null DC takes the same way out as high contrast, so everything below may use pDC without
    // testing it again.
    if (!pDC || gd.IsHighContrastMode()) {
        CVizoVisualManager::OnDrawComboDropButton(pDC, rect, bDisabled, bDropped, bHighlighted, pButton);
        return;
    }
    // A combo on the ribbon frames its button all round; the flat option
    // asks for the menu look of its idle button.
    const BOOL bFullFrame = pButton && pButton->m_bOnRibbon;
    const BOOL bMenuLook = pButton && pButton->m_bFlat;
    // Follows whichever fill is painted below, because the arrow's image is chosen from it at the
    // end. The starting value serves the last branch, which fills with the bar face and leaves
    // this alone. A new branch with another fill has to update it.
    COLORREF clrFill = gd.m_clrBarFace;
    const COLORREF clrOldText = pDC->GetTextColor();
    // Dropped counts even for a disabled button, while hot counts just for an enabled one.
    // Disabled and hot but not dropped therefore falls through to the plain bar-face branch.
    if (bDropped || (bHighlighted && !bDisabled)) {
        clrFill = bDropped ? m_highlightPressedColor : m_highlightColor;
        FillAreaWithBrush(pDC, rect, bDropped ? &m_highlightPressedBrush : &m_highlightBrush, nullptr);
        if (bFullFrame)
            FrameRect1(pDC, rect, m_highlightBorderColor);
        else if (IsDrawOnGlass())
            CVizoDrawManager(*pDC).DrawLine(rect.left, rect.top, rect.left, rect.bottom - 1, m_highlightBorderColor);
        else {
            // Inside a toolbar the button shows a single line on its left edge. LineTo leaves out
            // its end point, so the line covers rect.top to rect.bottom - 1. The old pen goes back
            // so that the member pen isn't left selected in the DC.
            CPen* pOldPen = pDC->SelectObject(&m_highlightBorderPen);
            pDC->MoveTo(rect.left, rect.top);
            pDC->LineTo(rect.left, rect.bottom);
            pDC->SelectObject(pOldPen);
        }
    } else if (bMenuLook && !bDisabled) {
        clrFill = m_menuBackColor;
        FillAreaWithBrush(pDC, rect, &m_menuBackBrush, nullptr);
        // The frame has the colour of the fill, so the idle flat button shows no visible edge.
        FrameRect1(pDC, rect, m_menuBackColor);
    } else {
        FillAreaWithBrush(pDC, rect, &gd.m_brBarFace, nullptr);
        if (!bDisabled)
            FrameRect1(pDC, rect, gd.m_clrWindow);
    }
    // A disabled button takes the light grey arrow whatever was filled; otherwise the arrow
    // follows clrFill.
    CVizoMenuImages::DrawCentered(pDC, CVizoMenuImages::IdArrowDown, rect,
                                  bDisabled ? CVizoMenuImages::ImageLtGray : StateFor(clrFill));
    // Puts back the text colour saved at the start, so the caller's DC leaves this branchy drawing
    // with the colour it came with.
    pDC->SetTextColor(clrOldText);
}

void CVizoVisualManagerXP::OnDrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bDropped, BOOL bHighlighted,
                                             CVizoToolbarComboBoxButton* pButton)
{
    if (!pDC)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const BOOL bActive = bHighlighted || bDropped;
    // An idle combo has no border in the normal look. It goes on just in high contrast or on
    // glass, and those are the cases in which the separator colour below can be reached.
    if (!bActive && !gd.IsHighContrastMode() && !IsDrawOnGlass())
        return;
    rect.DeflateRect(1, 1);
    // Disabled is tested first, so a disabled combo gets the shadow colour even while it is
    // dropped or hot.
    FrameRect1(pDC, rect, bDisabled ? gd.m_clrBtnShadow : bActive ? m_highlightBorderColor : m_separatorColor);
}

// Paints the item's background and returns the colour for its text. The colour is worked out
// without a DC too, so a null pDC skips the painting but still yields the right answer.
COLORREF CVizoVisualManagerXP::OnFillComboBoxItem(CDC* pDC, CVizoComboBox* pComboBox, int nItem, CRect rect, BOOL bFocused,
                                                  BOOL bSelected)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (gd.IsHighContrastMode())
        return CVizoVisualManager::OnFillComboBoxItem(pDC, pComboBox, nItem, rect, bFocused, bSelected);
    if (!bSelected && !bFocused) {
        if (pDC)
            pDC->FillRect(rect, &gd.m_brWindow);
        return gd.m_clrWindowText;
    }
    if (pDC) {
        // Selected and focused gives the pressed fill, selected alone the checked fill, and
        // focused alone the hot fill. Neither was dealt with above, so one of the two is set here.
        CBrush* pBrush = bSelected ? (bFocused ? &m_highlightPressedBrush : &m_highlightCheckedBrush) : &m_highlightBrush;
        FillAreaWithBrush(pDC, rect, pBrush, nullptr);
        FrameRect1(pDC, rect, m_highlightBorderColor);
    }
    return gd.m_clrBtnText;
}

// ---- edits and their buttons ----

void CVizoVisualManagerXP::OnDrawEditBoxBorder(CDC* pDC, CRect rect, CVizoToolbarButton* pButton, BOOL bHighlighted)
{
    // The flat setting is shared by all edit boxes. With it off the base class draws the border;
    // with it on, an edit that isn't highlighted gets no border at all.
    if (!CVizoToolbarState::s_bFlatEditBoxes) {
        CVizoVisualManager::OnDrawEditBoxBorder(pDC, rect, pButton, bHighlighted);
        return;
    }
    if (pDC && bHighlighted)
        FrameRect1(pDC, rect, m_highlightBorderColor);
}

BOOL CVizoVisualManagerXP::OnDrawBrowseButton(CDC* pDC, CRect rect, CVizoEdit* pEdit, int state, COLORREF& clrText)
{
    // The null test on pEdit must stand before the member is read. Edits that don't ask for themed
    // button images keep the base class's button.
    if (!pDC || IsLowColorMode() || !pEdit || !pEdit->m_bThemedButtonImages)
        return CVizoVisualManager::OnDrawBrowseButton(pDC, rect, pEdit, state, clrText);
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // The frame for pressed and hot reaches one pixel beyond the button at the top, right and
    // bottom but not at the left: a rect of (80, 2, 96, 18) is framed as (80, 1, 97, 19). The idle
    // state frames the plain rect instead.
    CRect rectBorder(rect);
    rectBorder.top--;
    rectBorder.right++;
    rectBorder.bottom++;
    switch (state) {
    case 1:
        FillAreaWithBrush(pDC, rect, &m_highlightPressedBrush, nullptr);
        FrameRect1(pDC, rectBorder, m_highlightBorderColor);
        // The pressed text colour goes both to the caller through clrText and into the DC. The
        // other two states leave clrText as the caller set it.
        clrText = gd.m_clrBarWindow;
        pDC->SetTextColor(clrText);
        break;
    case 2:
        FillAreaWithBrush(pDC, rect, &m_highlightBrush, nullptr);
        FrameRect1(pDC, rectBorder, m_highlightBorderColor);
        break;
    default:
        FillAreaWithBrush(pDC, rect, &gd.m_brBarFace, nullptr);
        FrameRect1(pDC, rect, gd.m_clrBarHilite);
        break;
    }
    return TRUE;
}

void CVizoVisualManagerXP::OnDrawEditClearButton(CDC* pDC, CVizoToolbarButton* pButton, CRect rect)
{
    if (!pDC || !pButton || IsLowColorMode()) {
        CVizoVisualManager::OnDrawEditClearButton(pDC, pButton, rect);
        return;
    }
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // Disabled and pushed come from the button's style bits, while hot is a separate member, so
    // the three can occur in any mix and the order of the tests below decides.
    const BOOL bDisabled = (pButton->m_nStyle & TBBS_VIZO_DISABLED) != 0;
    const BOOL bPushed = (pButton->m_nStyle & TBBS_VIZO_PRESSED) != 0;
    const BOOL bHot = pButton->m_bHot;
    // On glass, fill and frame go out in one DrawRect call instead of through the brushes. Here
    // either pushed or hot is enough for the highlight, and both together ask for the stronger
    // variant.
    if (IsDrawOnGlass()) {
        COLORREF clrFill = bDisabled ? gd.m_clrBarFace : m_menuBackColor;
        COLORREF clrFrame = kNoXPColor;
        if (bPushed || bHot) {
            // The argument is TRUE just when the button is pushed with the pointer on it; pushed
            // alone or hot alone passes FALSE.
            clrFill = GetHighlightGradientColor(bPushed && bHot);
            clrFrame = m_highlightBorderColor;
        }
        CVizoDrawManager(*pDC).DrawRect(rect, clrFill, clrFrame);
        return;
    }
    // Off glass, hot is the condition for the highlight and pushed merely selects the brush. A
    // button that is pushed but not hot is drawn like an idle one.
    if (bHot) {
        FillAreaWithBrush(pDC, rect, bPushed ? &m_highlightPressedBrush : &m_highlightBrush, pButton);
        FrameRect1(pDC, rect, m_highlightBorderColor);
    } else if (!bDisabled)
        FillAreaWithBrush(pDC, rect, &m_menuBackBrush, pButton);
    else
        CVizoDrawManager(*pDC).FillGradient(rect, gd.m_clrBarFace, gd.m_clrBarHilite, FALSE);
}

void CVizoVisualManagerXP::OnDrawDateTimeDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bDropped, BOOL bHighlighted,
                                                    CVizoDateTimeCtrl* pCtrl)
{
    if (!pDC)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // Dropped leads to the pressed fill with or without the highlight, and highlighted alone to
    // the hot fill. The disabled flag has no part in the fill; it just selects the arrow image.
    if (bHighlighted)
        FillAreaWithBrush(pDC, rect, bDropped ? &m_highlightPressedBrush : &m_highlightBrush, nullptr);
    else if (bDropped)
        FillAreaWithBrush(pDC, rect, &m_highlightPressedBrush, nullptr);
    else {
        FillAreaWithBrush(pDC, rect, &gd.m_brBarFace, nullptr);
        FrameRect1(pDC, rect, gd.m_clrBarHilite);
    }
    CVizoMenuImages::DrawCentered(pDC, CVizoMenuImages::IdArrowDown, rect,
                                  bDisabled ? CVizoMenuImages::ImageGray : StateFor(gd.m_clrBarFace));
    // The frame is drawn after the arrow, so the glyph can't cover it. A dropped button that isn't
    // highlighted keeps its pressed fill but has no frame.
    if (bHighlighted)
        FrameRect1(pDC, rect, m_highlightBorderColor);
}

// ---- spin buttons ----

void CVizoVisualManagerXP::OnDrawSpinButtons(CDC* pDC, CRect rect, int nStateBits, BOOL bHorizontal,
                                             CVizoSpinButtonCtrl* pSpinCtrl)
{
    if (!pDC)
        return;
    // Halves: vertical upper then lower; horizontal right then left.
    CRect rectHalf[2] = {rect, rect};
    // Both halves start as the full rect and then share the middle coordinate, so they neither
    // overlap nor leave a gap. A vertical control of (0, 0, 16, 21) has its centre at y = 10,
    // giving rows 0 to 9 and rows 10 to 20.
    if (bHorizontal) {
        rectHalf[0].left = rect.CenterPoint().x;
        rectHalf[1].right = rectHalf[0].left;
    } else {
        rectHalf[0].bottom = rect.CenterPoint().y;
        rectHalf[1].top = rectHalf[0].bottom;
    }
    int nImages[2] = {CVizoMenuImages::IdArrowUp, CVizoMenuImages::IdArrowDown};
    if (bHorizontal) {
        nImages[0] = CVizoMenuImages::IdArrowRight;
        nImages[1] = CVizoMenuImages::IdArrowLeft;
        // Windows mirrors the horizontal axis of such a window, so the half with the larger x
        // appears on the left. Just the two glyphs change places; the halves keep their index and
        // with it their state bits. GetSafeHwnd is tested first because the style can be read only
        // from a real window.
        if (pSpinCtrl && pSpinCtrl->GetSafeHwnd() && (pSpinCtrl->GetExStyle() & WS_EX_LAYOUTRTL))
            std::swap(nImages[0], nImages[1]);
    }
    // Bits 0x01 and 0x02 mean pressed for the first and second half, 0x04 and 0x08 mean hot, and
    // 0x10 disables the whole control. For example, 0x05 is the first half pressed and hot.
    const BOOL bDisabled = (nStateBits & 0x10) != 0;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // Remembers the first hot half so that its frame can be drawn after the loop, on top of the
    // fills and arrows. It stays -1 when neither half is hot.
    int iHot = -1;
    for (int i = 0; i < 2; i++) {
        const BOOL bPressed = (nStateBits & (i == 0 ? 0x01 : 0x02)) != 0;
        const BOOL bHot = (nStateBits & (i == 0 ? 0x04 : 0x08)) != 0;
        COLORREF clrFill = gd.m_clrBarFace;
        // Pressed wins over hot for the fill. The remaining case goes to OnFillSpinButton, which
        // draws its own frame and may leave the half unpainted.
        if (bPressed) {
            FillAreaWithBrush(pDC, rectHalf[i], &m_highlightPressedBrush, nullptr);
            clrFill = m_highlightPressedColor;
        } else if (bHot) {
            FillAreaWithBrush(pDC, rectHalf[i], &m_highlightBrush, nullptr);
            clrFill = m_highlightColor;
        } else
            OnFillSpinButton(pDC, pSpinCtrl, rectHalf[i], bDisabled);
        if (bHot && iHot < 0)
            iHot = i;
        CVizoMenuImages::DrawCentered(pDC, nImages[i], rectHalf[i], bDisabled ? CVizoMenuImages::ImageGray : StateFor(clrFill));
    }
    // On a tab control the frames take the tab background colour, so the buttons blend into the
    // strip. This branch replaces the hot frame, so a hot half there shows by its fill alone.
    if (pSpinCtrl && pSpinCtrl->IsTabCtrlSpin()) {
        const COLORREF clr = GetTabCtrlBackgroundColor(nullptr);
        FrameRect1(pDC, rect, clr);
        FrameRect1(pDC, rectHalf[0], clr);
        FrameRect1(pDC, rectHalf[1], clr);
    } else if (iHot >= 0)
        FrameRect1(pDC, rectHalf[iHot], m_highlightBorderColor);
}

// Background of a half that is neither pressed nor hot; OnDrawSpinButtons calls it once for each
// such half. For a control that draws its own buttons it paints nothing, and the arrow then lands
// on whatever is already there.
void CVizoVisualManagerXP::OnFillSpinButton(CDC* pDC, CVizoSpinButtonCtrl* pSpinCtrl, CRect rect, BOOL bDisabled)
{
    if (!pDC || (pSpinCtrl && pSpinCtrl->IsOwnerDrawButtons()))
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (IsDrawOnGlass()) {
        CVizoDrawManager(*pDC).DrawRect(rect, bDisabled ? gd.m_clrBtnFace : gd.m_clrBarFace, gd.m_clrBarHilite);
        return;
    }
    pDC->FillRect(rect, bDisabled ? &gd.m_brBtnFace : &gd.m_brBarFace);
    pDC->Draw3dRect(rect, gd.m_clrBarHilite, gd.m_clrBarHilite);
}

// ---- calculator ----

BOOL CVizoVisualManagerXP::OnDrawCalculatorButton(CDC* pDC, CRect rect, int state, UINT nCommand)
{
    if (!pDC || IsLowColorMode())
        return CVizoVisualManager::OnDrawCalculatorButton(pDC, rect, state, nCommand);
    // State 1 is pressed and 2 is hot. Pressed also sets the DC's text colour for the label drawn
    // later; the other states leave it alone.
    switch (state) {
    case 1:
        FillAreaWithBrush(pDC, rect, &m_highlightPressedBrush, nullptr);
        pDC->SetTextColor(VIZOGetGlobalData().m_clrBarWindow);
        break;
    case 2:
        FillAreaWithBrush(pDC, rect, &m_highlightBrush, nullptr);
        break;
    // An idle key other than that one gets no fill, so the background already in the DC shows
    // inside the frame.
    default:
        // The "=" key stands out.
        if (nCommand == 14)
            FillAreaWithBrush(pDC, rect, &m_highlightCheckedBrush, nullptr);
        break;
    }
    // Drawn after the switch so that every state gets the same border, and after the fill so that
    // the fill can't cover it.
    FrameRect1(pDC, rect, m_highlightBorderColor);
    return TRUE;
}

BOOL CVizoVisualManagerXP::OnDrawCalculatorDisplay(CDC* pDC, CRect rect, const CString& strText, BOOL bMem,
                                                   CVizoCalculator* pCalculator)
{
    if (!pDC || IsLowColorMode())
        return CVizoVisualManager::OnDrawCalculatorDisplay(pDC, rect, strText, bMem, pCalculator);
    // Paints the field and its frame and nothing else: the text and the memory flag are used here
    // just as arguments for the base class.
    pDC->FillRect(rect, &VIZOGetGlobalData().m_brWindow);
    FrameRect1(pDC, rect, m_highlightBorderColor);
    return TRUE;
}

// ---- push buttons, sliders, progress ----

BOOL CVizoVisualManagerXP::OnDrawButtonFace(CDC* pDC, CRect rect, CVizoButton* pButton, COLORREF& clrText)
{
    if (!pDC || !pButton)
        return CVizoVisualManager::OnDrawButtonFace(pDC, rect, pButton, clrText);
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // A named object rather than a temporary, so it lives until the method returns and spans all
    // the fills and frames below. FrameRect1 asks for the glass state at each call, so this has to
    // come before the first of them.
    CVizoDrawOnGlass glass(pButton->m_bOnGlass);
    const BOOL bDisabled = pButton->GetSafeHwnd() && !pButton->IsWindowEnabled();
    // Without the window test, a button that has no window would count as focused whenever no
    // window of the thread has the focus, since both handles would be null.
    const BOOL bFocused = pButton->GetSafeHwnd() && ::GetFocus() == pButton->GetSafeHwnd();
    // The background the text colour is judged against at the end. The pressed and hot branches
    // replace it; the other three fill with the bar face and keep it.
    COLORREF clrReference = gd.m_clrBarFace;
    // The order sets the priority: disabled, then pressed or checked, then hot or focused, then
    // default, then idle. A checked button under the pointer therefore keeps the pressed look.
    if (bDisabled) {
        FillAreaWithBrush(pDC, rect, &gd.m_brBarFace, nullptr);
        FrameRect1(pDC, rect, gd.m_clrBarShadow);
    } else if (pButton->IsPressed() || pButton->IsChecked()) {
        // A checked push-like check box or radio stays down.
        FillAreaWithBrush(pDC, rect, &m_highlightPressedBrush, nullptr);
        FrameRect1(pDC, rect, m_highlightBorderColor);
        clrReference = m_highlightPressedColor;
    } else if (pButton->IsHighlighted() || bFocused) {
        FillAreaWithBrush(pDC, rect, &m_highlightBrush, nullptr);
        FrameRect1(pDC, rect, m_highlightBorderColor);
        clrReference = m_highlightColor;
    } else if (pButton->IsDefaultButton(TRUE)) {
        // A default button differs from an idle one in its border alone.
        FillAreaWithBrush(pDC, rect, &gd.m_brBarFace, nullptr);
        FrameRect1(pDC, rect, m_highlightBorderColor);
    } else {
        FillAreaWithBrush(pDC, rect, &gd.m_brBarFace, nullptr);
        FrameRect1(pDC, rect, gd.m_clrBarDkShadow);
    }
    // High contrast sets clrText in every state. Otherwise it is overwritten just when the fill
    // has a channel of 128 or less; for a lighter fill such as RGB(255, 238, 194) the caller's own
    // colour stands.
    if (gd.IsHighContrastMode())
        clrText = CVizoDrawManager::GetContrastTextColor(clrReference);
    else if (NeedsWhiteText(clrReference, 128))
        clrText = RGB(255, 255, 255);
    return TRUE;
}

BOOL CVizoVisualManagerXP::IsButtonFocusDrawn(CVizoToolbarButton* pButton)
{
    return FALSE;
}

COLORREF CVizoVisualManagerXP::GetSliderThumbBorderColor(CVizoSliderCtrl* pSlider, BOOL bHighlighted, BOOL bPressed,
                                                         BOOL bDisabled)
{
    // A disabled thumb goes to the base class even if it is hot or pressed, so the highlight
    // border is kept for thumbs that can be moved.
    if (IsLowColorMode() || bDisabled)
        return CVizoVisualManager::GetSliderThumbBorderColor(pSlider, bHighlighted, bPressed, bDisabled);
    return bHighlighted || bPressed ? m_highlightBorderColor : VIZOGetGlobalData().m_clrBarShadow;
}

void CVizoVisualManagerXP::OnFillProgressBar(CDC* pDC, CVizoProgressCtrl* pProgressCtrl, CRect rect)
{
    // The flat look is for a bar whose owner set no colour. Any m_clrBar other than the "no
    // colour" value sends the bar to the base class, as does a bar without the flat option.
    if (!pDC || !pProgressCtrl || !pProgressCtrl->m_bFlatBar || pProgressCtrl->m_clrBar != kNoXPColor ||
        IsLowColorMode()) {
        CVizoVisualManager::OnFillProgressBar(pDC, pProgressCtrl, rect);
        return;
    }
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // The choice follows the control's own glass flag, not the manager's current glass state as in
    // FrameRect1.
    if (pProgressCtrl->m_bOnGlass)
        CVizoDrawManager(*pDC).DrawRect(rect, gd.m_clrBarDkShadow, kNoXPColor);
    else
        pDC->FillSolidRect(rect, gd.m_clrBarDkShadow);
}

// ---- list boxes, list items, property lists, calendar ----

COLORREF CVizoVisualManagerXP::OnHighlightListBoxItem(CDC* pDC, CVizoListBox* pListBox, int nItem, CRect rect, BOOL bFocused,
                                                      BOOL bSelected)
{
    if (IsLowColorMode())
        return CVizoVisualManager::OnHighlightListBoxItem(pDC, pListBox, nItem, rect, bFocused, bSelected);
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // The cast yields null for a null pointer and for a list of another class, so ordinary list
    // boxes pass over the disabled-item test.
    CVizoCheckListBox* pCheckList = DYNAMIC_DOWNCAST(CVizoCheckListBox, pListBox);
    // Comes before the selection test, so a disabled item is drawn grey even when it is selected
    // or focused.
    if (pCheckList && !pCheckList->IsEnabled(nItem)) {
        if (pDC)
            pDC->FillSolidRect(rect, gd.m_clrBarLight);
        return gd.m_clrGrayedText;
    }
    // Nothing is painted here, unlike in OnFillComboBoxItem, which fills plain items with the
    // window brush. The caller must already have the background in place.
    if (!bSelected && !bFocused)
        return gd.m_clrBtnText;
    if (pDC) {
        CBrush* pBrush = bSelected ? (bFocused ? &m_highlightPressedBrush : &m_highlightCheckedBrush) : &m_highlightBrush;
        FillAreaWithBrush(pDC, rect, pBrush, nullptr);
        FrameRect1(pDC, rect, m_highlightBorderColor);
    }
    return gd.m_clrBtnText;
}

COLORREF CVizoVisualManagerXP::GetListItemBkColor(CWnd* pWnd, BOOL bSelected)
{
    if (IsLowColorMode())
        return CVizoVisualManager::GetListItemBkColor(pWnd, bSelected);
    return bSelected ? m_highlightColor : VIZOGetGlobalData().m_clrBarWindow;
}

COLORREF CVizoVisualManagerXP::GetListItemTextColor(CWnd* pWnd, BOOL bSelected)
{
    if (IsLowColorMode())
        return CVizoVisualManager::GetListItemTextColor(pWnd, bSelected);
    if (!bSelected)
        return VIZOGetGlobalData().m_clrWindowText;
    // A throwaway menu button, needed just to ask for the text colour of a highlighted menu item,
    // so selected list text follows the menus.
    CVizoToolbarMenuButton button;
    return GetHighlightedMenuItemTextColor(&button);
}

COLORREF CVizoVisualManagerXP::GetPropListGroupColor(CVizoPropertyListCtrl* pPropList)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // The colour depth is tested directly rather than through IsLowColorMode, so 8 bits per pixel
    // or fewer always goes to the base class.
    if (gd.m_nBitsPerPixel <= 8)
        return CVizoVisualManager::GetPropListGroupColor(pPropList);
    // A null list counts as not using the visual manager's style and gets the shade of the button
    // face. The 94 percent sets group rows slightly apart from that face.
    const BOOL bBarStyle = pPropList && pPropList->m_bVisualManagerStyle;
    return CVizoDrawManager::ScaleColorPercent(bBarStyle ? gd.m_clrBarFace : gd.m_clrBtnFace, 94);
}

COLORREF CVizoVisualManagerXP::GetPropListGroupTextColor(CVizoPropertyListCtrl* pPropList)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    return pPropList && pPropList->m_bVisualManagerStyle ? gd.m_clrBarShadow : gd.m_clrBtnShadow;
}

void CVizoVisualManagerXP::GetCalendarColors(CVizoCalendar* pCalendar, VIZO_CALENDAR_COLORS& colors)
{
    // The base class goes first because it fills the structure; called afterwards it could
    // overwrite the selection colour set below.
    CVizoVisualManager::GetCalendarColors(pCalendar, colors);
    // The third entry is the selection's fill.
    if (!IsLowColorMode())
        colors.clrSelected = m_highlightColor;
}

// ---- light-box close button ----

void CVizoVisualManagerXP::OnDrawLightBoxCloseButton(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, BOOL bHighlighted,
                                                     BOOL bPressed)
{
    if (!pDC || IsLowColorMode()) {
        CVizoVisualManager::OnDrawLightBoxCloseButton(pDC, pButton, rect, bHighlighted, bPressed);
        return;
    }
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const CSize sizeImage = CVizoMenuImages::GetImageSize();
    // The box is twice the glyph's size but never larger than the button, and is then centred.
    // With a 9 by 9 image and a rect of 30 by 14 it becomes 18 by 14 and moves right by (30 - 18)
    // / 2 = 6.
    CRect rectBox(CPoint(0, 0), CSize(std::min(2 * sizeImage.cx, rect.Width()), std::min(2 * sizeImage.cy, rect.Height())));
    rectBox.OffsetRect(rect.left + (rect.Width() - rectBox.Width()) / 2, rect.top + (rect.Height() - rectBox.Height()) / 2);
    // A button on a bar contrasts the bar face; one on a dialog, the face the
    // look gives dialogs (the button face unless the look paints its dialogs
    // darker, where a glyph picked for the button face would vanish).
    const BOOL bOnBar = pButton && pButton->m_pWndParent && pButton->m_pWndParent->IsKindOf(RUNTIME_CLASS(CVizoBaseControlBar));
    COLORREF clrBack = gd.m_clrBarFace;
    if (!bOnBar) {
        LOGBRUSH lb{};
        CBrush& brDialog = GetDialogBackgroundBrush(nullptr);
        // The colour is used only if the brush has a handle, GetObject succeeds and the brush is
        // solid. A pattern or hatched brush has no single background colour to compare with, so
        // the button face stands in for it.
        clrBack = brDialog.GetSafeHandle() != nullptr && ::GetObjectW(brDialog.GetSafeHandle(), sizeof(lb), &lb) &&
                          lb.lbStyle == BS_SOLID
                      ? lb.lbColor
                      : gd.m_clrBtnFace;
    }
    // Both branches replace clrBack with the new fill, so the glyph contrasts what is really under
    // it. An idle button gets no fill, and the glyph then relies on the background colour found
    // above.
    if (bPressed) {
        FillAreaWithBrush(pDC, rectBox, &m_highlightPressedBrush, pButton);
        clrBack = m_highlightPressedColor;
    } else if (bHighlighted) {
        FillAreaWithBrush(pDC, rectBox, &m_highlightBrush, pButton);
        clrBack = m_highlightColor;
    }
    CVizoMenuImages::DrawCentered(pDC, CVizoMenuImages::IdClose, rectBox, StateFor(clrBack));
    if (bPressed || bHighlighted)
        FrameRect1(pDC, rectBox, gd.m_clrBarDkShadow);
}

// ---- popup (desktop alert) windows ----

int CVizoVisualManagerXP::OnFillPopupWindowBackground(CDC* pDC, CRect rect)
{
    if (!pDC || IsLowColorMode())
        return CVizoVisualManager::OnFillPopupWindowBackground(pDC, rect);
    pDC->FillRect(rect, &m_menuBackBrush);
    return 1;
}

void CVizoVisualManagerXP::OnDrawPopupWindowBorder(CDC* pDC, CRect rect)
{
    if (!pDC || IsLowColorMode()) {
        CVizoVisualManager::OnDrawPopupWindowBorder(pDC, rect);
        return;
    }
    // Two nested one-pixel frames: the border colour outside, then a ring in the menu background,
    // the colour OnFillPopupWindowBackground fills with. The rect is passed by value, so shrinking
    // it doesn't affect the caller.
    pDC->Draw3dRect(rect, m_menuBorderColor, m_menuBorderColor);
    rect.DeflateRect(1, 1);
    pDC->Draw3dRect(rect, m_menuBackColor, m_menuBackColor);
}

COLORREF CVizoVisualManagerXP::GetPopupWindowBorderColor()
{
    return IsLowColorMode() ? CVizoVisualManager::GetPopupWindowBorderColor() : m_menuBorderColor;
}

void CVizoVisualManagerXP::OnDrawPopupWindowRoundedBorder(CDC* pDC, CRect rect, CVizoPopupWindow* pPopupWnd, int nCornerSize)
{
    if (!pDC)
        return;
    CPen penOuter(PS_SOLID, 1, m_menuBorderColor);
    CPen penInner(PS_SOLID, 1, m_menuBackColor);
    CPen* pOldPen = pDC->SelectObject(&penOuter);
    // RoundRect fills its inside with the current brush. The null brush keeps it from painting
    // over the window's content.
    CBrush* pOldBrush = static_cast<CBrush*>(pDC->SelectStockObject(NULL_BRUSH));
    // The outer corner ellipse is one pixel larger than the inner one, so the two outlines stay
    // close together round the bend.
    pDC->RoundRect(rect, CPoint(nCornerSize + 1, nCornerSize + 1));
    rect.DeflateRect(1, 1);
    // The pen returned here is penOuter and can be ignored, because pOldPen still holds the
    // caller's pen.
    pDC->SelectObject(&penInner);
    pDC->RoundRect(rect, CPoint(nCornerSize, nCornerSize));
    // The caller's brush and pen must be back in the DC before the method ends, since both pens
    // are locals and a GDI object must not be deleted while it is selected.
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
}

COLORREF CVizoVisualManagerXP::OnFillPopupWindowCaption(CDC* pDC, CRect rect, CVizoPopupWindow* pPopupWnd)
{
    return CVizoVisualManager::OnFillPopupWindowCaption(pDC, rect, pPopupWnd);
}

int CVizoVisualManagerXP::OnFillPopupWindowButton(CDC* pDC, CRect rect, CVizoButton* pButton)
{
    // Other kinds of button give null here and go to the base class, so the state flags are read
    // just from the popup's own button type.
    CVizoPopupWndButton* pPopupButton = DYNAMIC_DOWNCAST(CVizoPopupWndButton, pButton);
    if (!pDC || !pPopupButton || IsLowColorMode())
        return CVizoVisualManager::OnFillPopupWindowButton(pDC, rect, pButton);
    const BOOL bPushed = pPopupButton->m_bPushed;
    const BOOL bHot = pPopupButton->m_bHighlighted;
    // Pushed and hot together give the pressed colour, one of them alone the hot colour. Pressing
    // the button and dragging off it thus falls back from pressed to hot. With neither, the
    // parent's background is drawn so that the button blends into the window.
    if (bPushed && bHot)
        pDC->FillSolidRect(rect, m_highlightPressedColor);
    else if (bPushed || bHot)
        pDC->FillSolidRect(rect, m_highlightColor);
    else
        VIZOGetGlobalData().DrawParentBackground(pButton, pDC, rect);
    return 1;
}

int CVizoVisualManagerXP::OnDrawPopupWindowButtonBorder(CDC* pDC, CRect rect, CVizoButton* pButton)
{
    CVizoPopupWndButton* pPopupButton = DYNAMIC_DOWNCAST(CVizoPopupWndButton, pButton);
    if (!pDC || !pPopupButton || IsLowColorMode())
        return CVizoVisualManager::OnDrawPopupWindowButtonBorder(pDC, rect, pButton);
    // The same two flags as in the fill, so a button has a frame exactly when it has a highlight
    // colour.
    if (pPopupButton->m_bPushed || pPopupButton->m_bHighlighted)
        pDC->Draw3dRect(rect, m_highlightBorderColor, m_highlightBorderColor);
    return 1;
}

// ---- planner ----

COLORREF CVizoVisualManagerXP::OnDrawPlannerCaption(CDC* pDC, CVizoPlannerView* pView, CRect rect, BOOL bToday, BOOL bSelected,
                                                    BOOL bNoLine)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // Just today's caption gets the highlight, and not in high contrast; captions of other days,
    // selected ones included, go to the base class.
    if (!pDC || !bToday || gd.IsHighContrastMode())
        return CVizoVisualManager::OnDrawPlannerCaption(pDC, pView, rect, bToday, bSelected, bNoLine);
    rect.DeflateRect(1, 1);
    FillAreaWithBrush(pDC, rect, &m_highlightBrush, nullptr);
    CPen* pOldPen = pDC->SelectObject(&m_highlightBorderPen);
    // The line lies on the last row inside the shrunken rect, since the bottom coordinate itself
    // is already outside it.
    pDC->MoveTo(rect.left, rect.bottom - 1);
    pDC->LineTo(rect.right, rect.bottom - 1);
    pDC->SelectObject(pOldPen);
    return gd.m_clrBtnText;
}

void CVizoVisualManagerXP::OnDrawPlannerTimeBarLine(CDC* pDC, CVizoPlannerView* pView, CRect rect)
{
    if (!pDC)
        return;
    FillAreaWithBrush(pDC, rect, &m_highlightBrush, nullptr);
    CPen* pOldPen = pDC->SelectObject(&m_separatorPen);
    // IsKindOf accepts classes derived from the schedule view too. For those the marker's line
    // runs down the right edge; for other views, and for a null view, it runs along the bottom.
    if (pView && pView->IsKindOf(RUNTIME_CLASS(CVizoPlannerViewSchedule))) {
        pDC->MoveTo(rect.right - 1, rect.top);
        pDC->LineTo(rect.right - 1, rect.bottom);
    } else {
        pDC->MoveTo(rect.left, rect.bottom - 1);
        pDC->LineTo(rect.right, rect.bottom - 1);
    }
    pDC->SelectObject(pOldPen);
}

// ---- grid ----

void CVizoVisualManagerXP::OnDrawGridSelectAllMarker(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, int nMargin, BOOL bPressed)
{
    if (!pDC || IsLowColorMode()) {
        CVizoVisualManager::OnDrawGridSelectAllMarker(pCtrl, pDC, rect, nMargin, bPressed);
        return;
    }
    // The triangle in the corner, pointing at the cells.
    const POINT pts[3] = {{rect.right, rect.top}, {rect.right, rect.bottom}, {rect.left, rect.bottom}};
    CRgn rgn;
    rgn.CreatePolygonRgn(pts, 3, WINDING);
    // RGN_AND intersects the triangle with the clipping already in force, so the fills below can
    // cover the whole rect and still show as a triangle within the area being painted.
    pDC->SelectClipRgn(&rgn, RGN_AND);
    if (bPressed)
        FillAreaWithBrush(pDC, rect, &m_highlightPressedBrush, nullptr);
    else
        pDC->FillSolidRect(rect, VIZOGetGlobalData().m_clrBarShadow);
    pDC->SelectClipRgn(nullptr);
}

void CVizoVisualManagerXP::OnDrawGridImageButtonFrame(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bHot, BOOL bPressed,
                                                      BOOL bChecked)
{
    if (!pDC || IsLowColorMode()) {
        CVizoVisualManager::OnDrawGridImageButtonFrame(pCtrl, pDC, rect, bHot, bPressed, bChecked);
        return;
    }
    rect.DeflateRect(1, 1);
    if (bHot) {
        FillAreaWithBrush(pDC, rect, &m_highlightBrush, nullptr);
        FrameRect1(pDC, rect, m_highlightBorderColor);
    }
}

CBrush& CVizoVisualManagerXP::GetGridCaptionRowBrush(CVizoGridCtrl* pCtrl)
{
    // Returns a reference to a brush the manager owns, so the caller must neither delete it nor
    // keep it longer than the manager.
    return IsLowColorMode() ? CVizoVisualManager::GetGridCaptionRowBrush(pCtrl) : m_barBackBrush;
}

BOOL CVizoVisualManagerXP::GetGridColorTheme(CVizoGridCtrl* pCtrl, VIZO_GRID_COLOR_DATA& theme)
{
    // Low colour: the grid keeps its own colours.
    if (IsLowColorMode())
        return TRUE;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    theme.m_EvenColors.m_clrBackground = m_barBackColor;
    theme.m_EvenColors.m_clrText = gd.m_clrBarText;
    theme.m_OddColors.m_clrBackground = m_menuBackColor;
    theme.m_OddColors.m_clrText = gd.m_clrBarText;
    theme.m_GroupColors.m_clrBackground = GetGridGroupRowBackColor(pCtrl);
    theme.m_GroupColors.m_clrText = gd.m_clrBarText;
    theme.m_SelColors.m_clrBackground = m_highlightColor;
    theme.m_SelColors.m_clrBorder = m_highlightBorderColor;
    // The threshold here is 100, not the 128 used for push buttons. A highlight of RGB(49, 106,
    // 197) gets white text because 49 <= 100, while RGB(255, 238, 194) gets black.
    theme.m_SelColors.m_clrText = NeedsWhiteText(m_highlightColor, 100) ? RGB(255, 255, 255) : RGB(0, 0, 0);
    return TRUE;
}

COLORREF CVizoVisualManagerXP::OnDrawGridColumnChooserItem(CVizoListCtrl* pListCtrl, CDC* pDC, CRect rect, BOOL bSelected)
{
    if (!pDC || IsLowColorMode())
        return CVizoVisualManager::OnDrawGridColumnChooserItem(pListCtrl, pDC, rect, bSelected);
    // The item is first drawn as a column header, without a grid. The highlight then goes one
    // pixel further in, so the header's outer edge stays visible around a selected item.
    OnDrawGridColumnButton(nullptr, pDC, rect);
    // Tells the caller that no particular text colour is wanted for an unselected item.
    if (!bSelected)
        return kNoXPColor;
    rect.DeflateRect(1, 1);
    FillAreaWithBrush(pDC, rect, &m_highlightBrush, nullptr);
    CVizoToolbarMenuButton button;
    return GetHighlightedMenuItemTextColor(&button);
}

BOOL CVizoVisualManagerXP::IsGridThemedLook()
{
    return IsLowColorMode() ? CVizoVisualManager::IsGridThemedLook() : TRUE;
}

// ---- breadcrumb ----
// Element states: 1 pressed, 64 hot, 2048 the other part of a split item hot.

namespace {
BOOL IsBreadcrumbActiveState(int state)
{
    // The state is compared as a whole value, not bit by bit, so a combination such as 1 + 64 = 65
    // doesn't count as active.
    return state == 1 || state == 64 || state == 2048;
}
} // namespace

void CVizoVisualManagerXP::OnFillBreadcrumbItem(CDC* pDC, CVizoBreadcrumb* pControl, CVizoBreadcrumbItem* pItem,
                                                CRect rectItem, int state, COLORREF clrBack)
{
    // A background colour chosen by the caller takes precedence over the look, so anything but the
    // "no colour" value goes to the base class. The arrow and overflow fills follow the same rule.
    if (IsLowColorMode() || clrBack != kNoXPColor) {
        CVizoVisualManager::OnFillBreadcrumbItem(pDC, pControl, pItem, rectItem, state, clrBack);
        return;
    }
    OnFillBreadcrumbElement(pDC, pControl, rectItem, state);
}

int CVizoVisualManagerXP::OnDrawBreadcrumbItemText(CDC* pDC, CVizoBreadcrumb* pControl, CVizoBreadcrumbItem* pItem,
                                                   CRect rectItem, int state, COLORREF clrText)
{
    // Black replaces the text colour just when the caller gave none and the item is highlighted.
    // The drawing itself is left to the base class in every case.
    if (!IsLowColorMode() && clrText == kNoXPColor && IsBreadcrumbActiveState(state))
        clrText = RGB(0, 0, 0);
    return CVizoVisualManager::OnDrawBreadcrumbItemText(pDC, pControl, pItem, rectItem, state, clrText);
}

// Just the arrow has its state mapped. When the other part is hot, OnFillBreadcrumbItem would pass
// 2048 on unchanged and get the "other part" look, while the arrow gets the full hot look of 64.
void CVizoVisualManagerXP::OnFillBreadcrumbItemArrow(CDC* pDC, CVizoBreadcrumb* pControl, CVizoBreadcrumbItem* pItem,
                                                     CRect rectArrow, int state, COLORREF clrBack)
{
    if (IsLowColorMode() || clrBack != kNoXPColor) {
        CVizoVisualManager::OnFillBreadcrumbItemArrow(pDC, pControl, pItem, rectArrow, state, clrBack);
        return;
    }
    // The arrow of a split item shows hot while the other part is hot.
    OnFillBreadcrumbElement(pDC, pControl, rectArrow, state == 2048 ? 64 : state);
}

void CVizoVisualManagerXP::OnDrawBreadcrumbArrow(CDC* pDC, CVizoBreadcrumb* pControl, CVizoBreadcrumbItem* pItem,
                                                 CRect rectArrow, int state, COLORREF clrArrow)
{
    if (!IsLowColorMode() && clrArrow == kNoXPColor && IsBreadcrumbActiveState(state))
        clrArrow = RGB(0, 0, 0);
    CVizoVisualManager::OnDrawBreadcrumbArrow(pDC, pControl, pItem, rectArrow, state, clrArrow);
}

void CVizoVisualManagerXP::OnFillBreadcrumbOverflowButton(CDC* pDC, CVizoBreadcrumb* pControl, CRect rectButton, int state,
                                                          COLORREF clrBack)
{
    if (IsLowColorMode() || clrBack != kNoXPColor) {
        CVizoVisualManager::OnFillBreadcrumbOverflowButton(pDC, pControl, rectButton, state, clrBack);
        return;
    }
    OnFillBreadcrumbElement(pDC, pControl, rectButton, state);
}

void CVizoVisualManagerXP::OnDrawBreadcrumbOverflowGlyph(CDC* pDC, CVizoBreadcrumb* pControl, CRect rectButton, int state,
                                                         COLORREF clrGlyph)
{
    if ((IsBreadcrumbActiveState(state) || clrGlyph != kNoXPColor) && !VIZOGetGlobalData().IsHighContrastMode())
        clrGlyph = RGB(0, 0, 0);
    CVizoVisualManager::OnDrawBreadcrumbOverflowGlyph(pDC, pControl, rectButton, state, clrGlyph);
}

// Shared fill behind the item, arrow and overflow methods. With a toolbar theme loaded the system
// draws the split button; otherwise an outline and gradients are drawn by hand. Both ways paint
// nothing for an enabled control in an idle state.
void CVizoVisualManagerXP::OnFillBreadcrumbElement(CDC* pDC, CVizoBreadcrumb* pControl, CRect rect, int state)
{
    if (!pDC)
        return;
    // Both the theme handle and the function pointer are needed, since the function is called
    // through a pointer that may be null.
    if (m_hThemeToolBar && m_pfDrawThemeBackground) {
        // Translates the breadcrumb state into the toolbar theme's: 1 becomes 3, 64 becomes 2 and
        // 2048 becomes 8. A disabled control becomes 4 whatever its state. Zero means there is
        // nothing to draw.
        int nThemeState = 0;
        if (pControl && pControl->GetSafeHwnd() && !pControl->IsWindowEnabled())
            nThemeState = 4;
        else if (state == 1)
            nThemeState = 3;
        else if (state == 64)
            nThemeState = 2;
        else if (state == 2048)
            nThemeState = 8;
        if (nThemeState != 0) {
            const RECT r = rect;
            m_pfDrawThemeBackground(m_hThemeToolBar, pDC->GetSafeHdc(), 3 /* TP_SPLITBUTTON */, nThemeState, &r, nullptr);
        }
        // Returns even when nothing was drawn, so a themed control never mixes in the hand-drawn
        // look below.
        return;
    }
    // From here on the state is 1, 64 or 2048. The last outline colour therefore belongs to 2048,
    // and the default case of the switch below to pressed.
    if (!IsBreadcrumbActiveState(state))
        return;
    CDC& dc = *pDC;
    // 1. The outline, open at the top row.
    const COLORREF clrOutline = state == 1 ? RGB(44, 98, 139) : state == 64 ? RGB(60, 127, 177) : RGB(142, 143, 142);
    CVizoDrawManager dm(dc);
    // The outline runs one row above the rect and on its right and bottom coordinates, which lie
    // just outside it. For (0, 1, 50, 21) that means rows 0 and 21 and columns 0 and 50. Moving
    // the left edge in by one afterwards keeps the gradients off the left line.
    dm.DrawLine(rect.left, rect.top - 1, rect.left, rect.bottom, clrOutline);
    dm.DrawLine(rect.left, rect.bottom, rect.right, rect.bottom, clrOutline);
    dm.DrawLine(rect.right, rect.bottom, rect.right, rect.top - 1, clrOutline);
    dm.DrawLine(rect.right, rect.top - 1, rect.left, rect.top - 1, clrOutline);
    // 2. Two-step gradients inside it.
    rect.left++;
    switch (state) {
    case 2048:
        // The fill comes first and the lighter border after it, so the border lies on the edge of
        // the fill. The hot case below keeps the same order.
        CVizoDrawManager::FillTwoPartGradient(dc, rect.left, rect.top, rect.right, rect.bottom, RGB(242, 242, 242),
                                              RGB(234, 234, 234), RGB(220, 220, 220), RGB(207, 207, 207));
        CVizoDrawManager::DrawTwoPartGradientBorder(dc, rect.left, rect.top, rect.right, rect.bottom, RGB(252, 252, 252),
                                                    RGB(250, 250, 250), RGB(246, 246, 246), RGB(243, 243, 243));
        break;
    case 64:
        CVizoDrawManager::FillTwoPartGradient(dc, rect.left, rect.top, rect.right, rect.bottom, RGB(234, 246, 253),
                                              RGB(215, 239, 252), RGB(189, 230, 253), RGB(166, 217, 244));
        CVizoDrawManager::DrawTwoPartGradientBorder(dc, rect.left, rect.top, rect.right, rect.bottom, RGB(250, 253, 254),
                                                    RGB(245, 251, 254), RGB(238, 249, 254), RGB(232, 245, 252));
        break;
    default:
        // Pressed works from the outside in: a dark border, a lighter one, then the fill, with the
        // left and top edges moving in by one before each next step. Starting from (1, 1), the
        // borders begin at (1, 1) and (2, 2) and the fill at (3, 3), while right and bottom stay
        // put. The button looks sunken towards the top left.
        CVizoDrawManager::DrawTwoPartGradientBorder(dc, rect.left, rect.top, rect.right, rect.bottom, RGB(104, 135, 153),
                                                    RGB(110, 141, 159), RGB(96, 134, 157), RGB(82, 126, 152));
        // Has to follow the first border, which would otherwise draw over this corner pixel.
        dc.SetPixel(rect.left, rect.top, RGB(90, 120, 138));
        rect.left++;
        rect.top++;
        CVizoDrawManager::DrawTwoPartGradientBorder(dc, rect.left, rect.top, rect.right, rect.bottom, RGB(145, 178, 169),
                                                    RGB(166, 199, 217), RGB(145, 190, 214), RGB(123, 178, 208));
        rect.left++;
        rect.top++;
        CVizoDrawManager::FillTwoPartGradient(dc, rect.left, rect.top, rect.right, rect.bottom, RGB(194, 228, 246),
                                              RGB(194, 228, 246), RGB(169, 217, 242), RGB(144, 203, 235));
        break;
    }
}

// ---- dialogs ----

CBrush& CVizoVisualManagerXP::GetDialogBottomAreaBrush(CWnd* pWnd, COLORREF* pclrLine)
{
    // The line colour is optional: a caller that doesn't need it passes null and just takes the
    // brush, which stays the manager's property.
    if (pclrLine)
        *pclrLine = m_menuSeparatorColor;
    return m_brDlgButtonsArea;
}

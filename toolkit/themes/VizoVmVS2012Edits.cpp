// The VS2012 family's edits, combo boxes, their drop buttons and borders,
// date-time drop buttons, clear buttons, spin buttons, editable-list
// captions and the calculator: window-coloured fields in a one-pixel border
// that takes the accent while the control has the focus or is dropped down.
#include "VizoVisualManagerVS2012.h"
#include "VizoVisualManagerVS2013.h"
#include "VizoVisualManagerVS2019.h"

#include "VizoComboBox.h"
#include "VizoDateTimeCtrl.h"
#include "VizoDrawManager.h"
#include "VizoEdit.h"
#include "VizoGlobalData.h"
#include "VizoIPAddressCtrl.h"
#include "VizoMenuImages.h"
#include "VizoSpinButtonCtrl.h"
#include "VizoToolbarButton.h"
#include "VizoToolbarComboBoxButton.h"
#include "VizoToolbarEditBoxButton.h"

#include "DC.h"
#include "Font.h"

#include <algorithm>

namespace vs2012edits {

// All bits set is a value RGB() cannot produce, since RGB() leaves the top byte zero. It therefore
// serves as "no colour": as the fill or border argument of DrawRect it leaves that part out, and
// in a colour field it means that none was set.
constexpr COLORREF kNoColor = static_cast<COLORREF>(-1);
// The calculator methods near the end compare nCommand with these three numbers, so they have to
// match what the calculator passes for its buttons.
constexpr UINT kCalcEquals = 14;
constexpr UINT kCalcDigit = 0;
constexpr UINT kCalcPoint = 11;

// Draws a one-pixel frame just inside rect and leaves the interior alone, so callers fill first
// and frame afterwards. On glass the frame goes through the draw manager, because plain GDI calls
// do not write the alpha channel there.
void Frame1(CDC* pDC, const CRect& rect, COLORREF clr)
{
    if (CVizoVisualManager::IsDrawOnGlass())
        CVizoDrawManager(*pDC).DrawRect(rect, kNoColor, clr);
    else
        pDC->Draw3dRect(rect, clr, clr);
}

// A null button counts as a toolbar combo, so callers may pass the pointer they were given without
// testing it first.
BOOL IsComboControl(const CVizoToolbarComboBoxButton* pButton)
{
    return pButton && pButton->m_bComboControl;
}

void DrawDownArrow(CDC* pDC, const CRect& rect, CVizoMenuImages::IMAGE_STATE state)
{
    CVizoMenuImages::DrawCentered(pDC, CVizoMenuImages::IdArrowDown, rect, state);
}

} // namespace vs2012edits

// ---- edits and combo boxes ----

COLORREF CVizoVisualManagerVS2012::GetComboBoxTextColor(CVizoToolbarComboBoxButton* pButton, BOOL bDisabled,
                                                        BOOL bDropped, BOOL bHighlighted)
{
    // Reduced colour mode hands the call up to the VS2010 manager with its arguments unchanged, a
    // pattern repeated below. Past this point only bDisabled matters: a dropped or hot combo keeps
    // the normal bar text colour.
    if (IsReducedColorMode())
        return CVizoVisualManagerVS2010::GetComboBoxTextColor(pButton, bDisabled, bDropped, bHighlighted);
    CVizoGlobalData& gd = VIZOGetGlobalData();
    return bDisabled ? gd.m_clrGrayedText : gd.m_clrBarText;
}

CBrush& CVizoVisualManagerVS2012::GetEditBackgroundBrush(CVizoEdit* pEdit)
{
    if (IsReducedColorMode())
        return CVizoVisualManagerVS2010::GetEditBackgroundBrush(pEdit);
    // Only a live edit that is disabled or read-only takes the dialog background of its parent. A
    // null pointer or an edit without a window gets the window brush, and the order of the tests
    // keeps GetStyle from being called without a window. The reference returned is to a brush
    // owned elsewhere, so the caller must not delete it.
    if (!pEdit || !pEdit->GetSafeHwnd() || (pEdit->IsWindowEnabled() && !(pEdit->GetStyle() & ES_READONLY)))
        return m_brWindow;
    return GetDialogBackgroundBrush(pEdit->GetParent());
}

COLORREF CVizoVisualManagerVS2012::GetEditTextColor(CVizoEdit* pEdit)
{
    if (IsReducedColorMode())
        return CVizoVisualManagerVS2010::GetEditTextColor(pEdit);
    return VIZOGetGlobalData().m_clrBarText;
}

COLORREF CVizoVisualManagerVS2012::GetListCtrlTextColor(CVizoListCtrl* pListCtrl)
{
    if (IsReducedColorMode())
        return CVizoVisualManagerVS2010::GetListCtrlTextColor(pListCtrl);
    return VIZOGetGlobalData().m_clrBarText;
}

void CVizoVisualManagerVS2012::GetEditDropDownListColors(COLORREF& clrText, COLORREF& clrLink, CVizoEdit* pEdit)
{
    // The base call comes first because it sets both output colours. Only the link colour is then
    // replaced, and in reduced colour mode or the blue style both base values stand.
    CVizoVisualManagerVS2010::GetEditDropDownListColors(clrText, clrLink, pEdit);
    if (IsReducedColorMode() || m_Style == VS2012_Blue)
        return;
    clrLink = m_bLightAccent ? m_clrAccentText : m_clrAccentLight;
}

void CVizoVisualManagerVS2012::OnFillComboBoxBackground(CDC* pDC, CRect rect, BOOL bDisabled)
{
    // A null pDC is also passed up here, so the fill below can rely on having a device context.
    if (IsReducedColorMode() || IsDrawOnGlass() || !pDC) {
        CVizoVisualManagerVS2010::OnFillComboBoxBackground(pDC, rect, bDisabled);
        return;
    }
    pDC->FillSolidRect(rect, bDisabled ? m_clrComboFieldDisabled : m_clrComboField);
}

// Paints the background of one row and returns the text colour to use on it, so the fill and the
// text colour have to be changed together. Drawing the text is left to the caller.
COLORREF CVizoVisualManagerVS2012::OnFillComboBoxItem(CDC* pDC, CVizoComboBox* pComboBox, int nItem, CRect rect,
                                                      BOOL bFocused, BOOL bSelected)
{
    if (IsReducedColorMode() || m_Style == VS2012_Blue || !pDC)
        return CVizoVisualManagerVS2010::OnFillComboBoxItem(pDC, pComboBox, nItem, rect, bFocused, bSelected);
    // Selection wins over focus: a row that is both gets the accent fill and no white frame. The
    // frame appears only on a focused row that is not selected.
    if (bSelected) {
        pDC->FillRect(rect, &m_brAccent);
        return GetAccentContrastTextColor();
    }
    pDC->FillRect(rect, &m_brWindow);
    if (bFocused)
        pDC->Draw3dRect(rect, RGB(255, 255, 255), RGB(255, 255, 255));
    return VIZOGetGlobalData().m_clrBarText;
}

// Paints the closed field of a combo box, background and text. FALSE means nothing was drawn and
// the combo still needs painting; TRUE means the field is done.
BOOL CVizoVisualManagerVS2012::OnDrawComboBoxText(CDC* pDC, CVizoComboBox* pComboBox)
{
    if (IsReducedColorMode() || !pDC || !pComboBox || !pComboBox->GetSafeHwnd())
        return FALSE;
    CString strText;
    pComboBox->GetWindowText(strText);
    CRect rect;
    pComboBox->GetClientRect(rect);
    const BOOL bFocused = ::GetFocus() == pComboBox->GetSafeHwnd();
    // This is -1 when nothing is selected, and it is passed on as the item number in that case
    // too. The text itself comes from the window, not from the list.
    const int nSel = pComboBox->GetCurSel();

    // The focus flag is passed as both bFocused and bSelected, so a focused field looks like a
    // selected list row. The fill must come before DrawText, which would otherwise be painted
    // over. For a disabled combo only the returned text colour is replaced; the fill stays.
    COLORREF clrText = OnFillComboBoxItem(pDC, pComboBox, nSel, rect, bFocused, bFocused);
    if (!pComboBox->IsWindowEnabled())
        clrText = m_clrTextDisabled;

    // WM_GETFONT returns null when the control uses the system font. Nothing is selected then,
    // pOldFont stays null, and the restore at the end is skipped.
    CFont* pFont = CFont::FromHandle(reinterpret_cast<HFONT>(pComboBox->SendMessage(WM_GETFONT)));
    CFont* pOldFont = pFont && pFont->GetSafeHandle() ? pDC->SelectObject(pFont) : nullptr;
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    CRect rectText(rect);
    rectText.left += 4;
    // Keeps the text clear of the drop button, which is taken to be as wide as a vertical scroll
    // bar. In a client area 120 wide with a 17-pixel scroll bar, the text runs from 4 to 103.
    rectText.right -= ::GetSystemMetrics(SM_CXVSCROLL);
    // DT_VCENTER works only together with DT_SINGLELINE, and DT_NOPREFIX keeps an ampersand in the
    // text from becoming an underline.
    pDC->DrawText(strText, rectText, DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nOldMode);
    if (pOldFont)
        pDC->SelectObject(pOldFont);
    return TRUE;
}

void CVizoVisualManagerVS2012::OnDrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bDropped,
                                                 BOOL bHighlighted, CVizoToolbarComboBoxButton* pButton)
{
    if (IsReducedColorMode() || IsDrawOnGlass() || m_Style == VS2012_Blue || !pDC) {
        CVizoVisualManagerVS2010::OnDrawComboBorder(pDC, rect, bDisabled, bDropped, bHighlighted, pButton);
        return;
    }
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // The border here depends on the enabled state alone. bDropped and bHighlighted matter only to
    // the base call above; the VS2013 and VS2019 overrides at the end of the file add a hot colour
    // for their own styles.
    COLORREF clr = m_clrEditBorder;
    if (bDisabled)
        clr = IsDarkTheme() ? gd.m_clrBarLight : gd.m_clrBarShadow;
    vs2012edits::Frame1(pDC, rect, clr);
}

void CVizoVisualManagerVS2012::OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bDropped,
                                                     BOOL bHighlighted, CVizoToolbarComboBoxButton* pButton)
{
    if (IsReducedColorMode() || IsDrawOnGlass() || m_Style == VS2012_Blue || !pDC) {
        CVizoVisualManagerVS2010::OnDrawComboDropButton(pDC, rect, bDisabled, bDropped, bHighlighted, pButton);
        return;
    }
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // Disabled is settled first, so a disabled button shows the pale arrow on the bar face even if
    // bDropped or bHighlighted is also set.
    if (bDisabled) {
        pDC->FillRect(rect, &gd.m_brBarFace);
        vs2012edits::DrawDownArrow(pDC, rect, CVizoMenuImages::ImageLtGray);
        return;
    }
    if (vs2012edits::IsComboControl(pButton)) {
        // The dialog combo keeps its rectangle: a fill and a focus frame.
        COLORREF clrBack = gd.m_clrBarFace;
        if (bDropped) {
            pDC->FillRect(rect, &m_highlightPressedBrush);
            clrBack = m_highlightPressedColor;
        } else if (bHighlighted) {
            pDC->FillRect(rect, &m_brAccentHighlight);
            clrBack = m_clrAccentHighlight;
        } else
            pDC->FillRect(rect, &gd.m_brBarFace);
        // clrBack follows whichever brush was just used, so that the arrow shade is picked for the
        // colour under it. A new fill branch has to set both.
        vs2012edits::DrawDownArrow(pDC, rect, CVizoMenuImages::GetStateByColor(clrBack));
        if (bDropped || bHighlighted)
            vs2012edits::Frame1(pDC, rect, m_clrFocusedBorder);
        return;
    }
    // A toolbar combo's hot or dropped button covers the border on the top,
    // right and bottom, except in the dark style.
    if ((bDropped || bHighlighted) && !IsDarkTheme()) {
        // rect is a by-value copy, so growing it does not affect the caller. The left edge stays
        // put, next to the text field: (100, 2, 116, 20) becomes (100, 1, 117, 21).
        rect.top--;
        rect.right++;
        rect.bottom++;
    }
    // Dropped is tested before hot, so an open list keeps the pressed look while the mouse is over
    // the button.
    if (bDropped) {
        pDC->FillRect(rect, &m_highlightPressedBrush);
        vs2012edits::DrawDownArrow(pDC, rect, m_bLightAccent ? CVizoMenuImages::ImageBlack : CVizoMenuImages::ImageWhite);
    } else if (bHighlighted) {
        pDC->FillSolidRect(rect, m_clrComboDropButtonDown);
        const COLORREF clrLine = m_bLightAccent ? m_highlightPressedColor : m_clrAccent;
        // A one-pixel line on the left edge separates the hot button from the field. It must
        // follow the fill, which covers the same column.
        pDC->FillSolidRect(CRect(rect.left, rect.top, rect.left + 1, rect.bottom), clrLine);
        vs2012edits::DrawDownArrow(pDC, rect, CVizoMenuImages::ImageBlack2);
    } else {
        pDC->FillSolidRect(rect, m_clrComboField);
        vs2012edits::DrawDownArrow(pDC, rect, CVizoMenuImages::ImageGray);
    }
}

void CVizoVisualManagerVS2012::OnDrawEditBoxBorder(CDC* pDC, CRect rect, CVizoToolbarButton* pButton,
                                                   BOOL bHighlighted)
{
    // The flat edit box has no border of its own.
    if (IsReducedColorMode() || IsDrawOnGlass() || m_Style == VS2012_Blue || !CVizoToolbarEditBoxButton::m_bFlatLook)
        CVizoVisualManagerVS2010::OnDrawEditBoxBorder(pDC, rect, pButton, bHighlighted);
}

void CVizoVisualManagerVS2012::OnDrawControlBorder(CDC* pDC, CRect rect, CWnd* pWnd, BOOL bOnGlass)
{
    // Unlike the combo border methods, this one also draws the blue style itself. It paints two
    // nested one-pixel frames: the outer one carries the state, the inner one is a fixed theme
    // colour.
    if (IsReducedColorMode() || !pDC) {
        CVizoVisualManagerVS2010::OnDrawControlBorder(pDC, rect, pWnd, bOnGlass);
        return;
    }
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const COLORREF clrInner = IsDarkTheme() ? gd.m_clrBarLight : gd.m_clrBarHilite;
    COLORREF clrOuter = m_separatorColor;
    if (pWnd && pWnd->GetSafeHwnd() &&
        (pWnd->IsKindOf(RUNTIME_CLASS(CVizoEdit)) || pWnd->IsKindOf(RUNTIME_CLASS(CVizoComboBox)) ||
         pWnd->IsKindOf(RUNTIME_CLASS(CVizoIPAddressCtrl)))) {
        const HWND hFocus = ::GetFocus();
        // CB_GETDROPPEDSTATE is sent only once the window is known to be a combo box, as other
        // controls would not understand the message.
        const BOOL bDropped = pWnd->IsKindOf(RUNTIME_CLASS(CVizoComboBox)) && pWnd->SendMessage(CB_GETDROPPEDSTATE);
        // IsChild is needed because the focus often sits in an inner window, such as the edit of a
        // combo box or a field of an IP address control. An open list or the focus takes
        // precedence over the disabled colour.
        if (bDropped || (hFocus && (hFocus == pWnd->GetSafeHwnd() || ::IsChild(pWnd->GetSafeHwnd(), hFocus))))
            clrOuter = m_clrFocusedBorder;
        else if (!pWnd->IsWindowEnabled())
            clrOuter = m_clrTextDisabled;
    }
    if (bOnGlass) {
        CVizoDrawManager dm(*pDC);
        // Passing no fill colour keeps the contents of the control intact. For a rect of (0, 0,
        // 100, 20) the second frame runs along (1, 1, 99, 19), directly inside the first.
        dm.DrawRect(rect, vs2012edits::kNoColor, clrOuter);
        rect.DeflateRect(1, 1);
        dm.DrawRect(rect, vs2012edits::kNoColor, clrInner);
        return;
    }
    pDC->Draw3dRect(rect, clrOuter, clrOuter);
    rect.DeflateRect(1, 1);
    pDC->Draw3dRect(rect, clrInner, clrInner);
}

void CVizoVisualManagerVS2012::OnDrawDateTimeDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bPressed,
                                                        BOOL bHighlighted, CVizoDateTimeCtrl* pCtrl)
{
    // The blue style leaves only its pressed and hot looks to the base. At rest, or disabled with
    // neither flag set, it is drawn below like the other styles.
    if (IsReducedColorMode() || !pDC || (m_Style == VS2012_Blue && (bPressed || bHighlighted))) {
        CVizoVisualManagerVS2010::OnDrawDateTimeDropButton(pDC, rect, bDisabled, bPressed, bHighlighted, pCtrl);
        return;
    }
    if (bDisabled) {
        pDC->FillRect(rect, &m_brWindow);
        vs2012edits::DrawDownArrow(pDC, rect, CVizoMenuImages::ImageLtGray);
        return;
    }
    COLORREF clrArrowBack = m_clrWindow;
    if (bPressed) {
        pDC->FillRect(rect, &m_highlightPressedBrush);
        clrArrowBack = m_highlightPressedColor;
    } else if (bHighlighted) {
        pDC->FillRect(rect, &m_brAccentHighlight);
        clrArrowBack = m_clrAccentHighlight;
    } else
        pDC->FillRect(rect, &m_brWindow);
    vs2012edits::DrawDownArrow(pDC, rect, CVizoMenuImages::GetStateByColor(clrArrowBack));
}

void CVizoVisualManagerVS2012::OnDrawEditClearButton(CDC* pDC, CVizoToolbarButton* pButton, CRect rect)
{
    if (IsReducedColorMode() || !pDC) {
        CVizoVisualManagerVS2010::OnDrawEditClearButton(pDC, pButton, rect);
        return;
    }
    const BOOL bHot = pButton && pButton->m_bHot;
    const BOOL bPressed = pButton && (pButton->m_nStyle & TBBS_VIZO_PRESSED);
    const BOOL bDisabled = pButton && (pButton->m_nStyle & TBBS_VIZO_DISABLED);
    CVizoDrawManager dm(*pDC);
    // The pressed brush shows only while the button is hot. A button that is pressed but no longer
    // hot falls through to the plain fill without a border.
    if (bHot) {
        FillAreaWithBrush(pDC, rect, bPressed ? &m_highlightPressedBrush : &m_highlightBrush, pButton);
        dm.DrawRect(rect, vs2012edits::kNoColor, m_highlightBorderColor);
        return;
    }
    dm.DrawRect(rect, bDisabled ? VIZOGetGlobalData().m_clrBarFace : m_clrComboField, vs2012edits::kNoColor);
}

COLORREF CVizoVisualManagerVS2012::OnDrawEditListCaption(CDC* pDC, CVizoEditListBox* pEditList, CRect rect)
{
    if (IsReducedColorMode() || m_Style == VS2012_Blue || !pDC)
        return CVizoVisualManagerVS2010::OnDrawEditListCaption(pDC, pEditList, rect);
    // The fill precedes the frame because it covers the whole rectangle, edges included. The
    // return value is the colour for the caption text, which is not drawn here.
    pDC->FillRect(rect, &m_brWindow);
    pDC->Draw3dRect(rect, m_separatorColor, m_separatorColor);
    return VIZOGetGlobalData().m_clrBarText;
}

// ---- spin buttons ----

void CVizoVisualManagerVS2012::OnDrawSpinButtons(CDC* pDC, CRect rect, int nStateBits, BOOL bHorizontal,
                                                 CVizoSpinButtonCtrl* pSpinCtrl)
{
    // The tab windows' spin keeps the XP look.
    if (IsReducedColorMode() || !pDC || (pSpinCtrl && pSpinCtrl->IsTabCtrlSpin())) {
        CVizoVisualManagerVS2010::OnDrawSpinButtons(pDC, rect, nStateBits, bHorizontal, pSpinCtrl);
        return;
    }
    // Index 0 is the part that steps up, index 1 the part that steps down. Rectangles, images,
    // pressed values and hot bits all follow this order, so they have to be changed together.
    CRect rectPart[2] = {rect, rect};
    int nImage[2] = {CVizoMenuImages::IdArrowUp, CVizoMenuImages::IdArrowDown};
    if (bHorizontal) {
        // The parts share the centre coordinate and neither overlap nor leave a gap. For a width
        // of 17 from 0 the centre is 8, so the right part gets 9 pixels and the left part 8.
        rectPart[0].left = rect.CenterPoint().x;
        rectPart[1].right = rectPart[0].left;
        // The right half steps up, as the XP look draws it.
        nImage[0] = CVizoMenuImages::IdArrowRight;
        nImage[1] = CVizoMenuImages::IdArrowLeft;
        // In a right-to-left window the x axis is mirrored, so part 0 appears on the left. Only
        // the images are exchanged; each part keeps its rectangle and its state bits.
        if (pSpinCtrl && pSpinCtrl->GetSafeHwnd() && (pSpinCtrl->GetExStyle() & WS_EX_LAYOUTRTL))
            std::swap(nImage[0], nImage[1]);
    } else {
        rectPart[0].bottom = rect.CenterPoint().y;
        rectPart[1].top = rectPart[0].bottom;
    }
    const BOOL bDisabled = (nStateBits & CVizoSpinButtonCtrl::StateDisabled) != 0;
    const BOOL bFlat = pSpinCtrl && pSpinCtrl->m_bVisualManagerStyle;
    const BOOL bBlue = m_Style == VS2012_Blue;
    int iHot = -1;
    for (int i = 0; i < 2; i++) {
        // Pressed and hot mean nothing on a disabled spin.
        const BOOL bPressed = !bDisabled && (nStateBits & 3) == i + 1;
        const BOOL bHot = !bDisabled && (nStateBits & (i == 0 ? CVizoSpinButtonCtrl::StateFirstHot
                                                              : CVizoSpinButtonCtrl::StateSecondHot)) != 0;
        COLORREF clrArrowBack = m_clrWindow;
        if (!bFlat) {
            if (bPressed) {
                FillAreaWithBrush(pDC, rectPart[i], &m_highlightPressedBrush, nullptr);
                clrArrowBack = m_highlightPressedColor;
            } else if (bHot) {
                FillAreaWithBrush(pDC, rectPart[i], &m_highlightBrush, nullptr);
                clrArrowBack = m_highlightColor;
            } else
                OnFillSpinButton(pDC, pSpinCtrl, rectPart[i], bDisabled);
        } else if (bPressed) {
            pDC->FillRect(rectPart[i], &m_highlightPressedBrush);
            clrArrowBack = m_highlightPressedColor;
            vs2012edits::Frame1(pDC, rectPart[i], m_clrFocusedBorder);
        } else if (bHot) {
            pDC->FillRect(rectPart[i], bBlue ? &m_highlightBrush : &m_brAccentHighlight);
            clrArrowBack = bBlue ? m_highlightColor : m_clrAccentHighlight;
            vs2012edits::Frame1(pDC, rectPart[i], m_clrFocusedBorder);
        } else if (pSpinCtrl->m_bDrawEditBackground) {
            if (pSpinCtrl->m_clrBackground != vs2012edits::kNoColor)
                clrArrowBack = pSpinCtrl->m_clrBackground;
        } else
            pDC->FillRect(rectPart[i], &m_brWindow);
        if (bHot && iHot < 0)
            iHot = i;
        CVizoMenuImages::DrawCentered(pDC, nImage[i], rectPart[i],
                                      bDisabled ? CVizoMenuImages::ImageLtGray
                                                : CVizoMenuImages::GetStateByColor(clrArrowBack));
    }
    // Drawn after the loop, this frame replaces the focus-coloured one that the flat look gives a
    // hot part. If both hot bits are set, only the first part gets it.
    if (iHot >= 0)
        vs2012edits::Frame1(pDC, rectPart[iHot], m_highlightBorderColor);
}

void CVizoVisualManagerVS2012::OnFillSpinButton(CDC* pDC, CVizoSpinButtonCtrl* pSpinCtrl, CRect rect, BOOL bDisabled)
{
    if (IsReducedColorMode() || IsDrawOnGlass() || !pDC) {
        CVizoVisualManagerVS2010::OnFillSpinButton(pDC, pSpinCtrl, rect, bDisabled);
        return;
    }
    // A transparent spin shows what lies behind it.
    if (pSpinCtrl && pSpinCtrl->GetSafeHwnd() && pSpinCtrl->m_bDrawEditBackground)
        return;
    // A disabled spin is filled with the bar face unless it is flat, which keeps the window
    // colour. The light inner edge is drawn only while it is enabled.
    const BOOL bFlat = pSpinCtrl && pSpinCtrl->m_bVisualManagerStyle;
    pDC->FillRect(rect, !bDisabled || bFlat ? &m_brWindow : &VIZOGetGlobalData().m_brBarFace);
    if (!bDisabled) {
        const COLORREF clr = VIZOGetGlobalData().m_clrBarHilite;
        pDC->Draw3dRect(rect, clr, clr);
    }
}

// ---- calculator ----

BOOL CVizoVisualManagerVS2012::OnDrawCalculatorButton(CDC* pDC, CRect rect, int state, UINT nCommand)
{
    if (IsReducedColorMode() || m_Style == VS2012_Blue || !pDC)
        return CVizoVisualManagerVS2010::OnDrawCalculatorButton(pDC, rect, state, nCommand);
    const BOOL bEquals = nCommand == vs2012edits::kCalcEquals;
    // State 1 takes the pressed brush and state 2 the hot one; other values are treated as at
    // rest. The "=" button gets its accent frame only in these two states. TRUE tells the caller
    // that the background has been drawn.
    if (state == 1 || state == 2) {
        pDC->FillRect(rect, state == 1 ? &m_highlightPressedBrush : &m_highlightBrush);
        if (bEquals)
            pDC->Draw3dRect(rect, m_clrAccentText, m_clrAccentText);
        return TRUE;
    }
    // "=" stands out even at rest. The button is not told whether its
    // calculator sits in a popup menu; both sit on the bar background.
    pDC->FillRect(rect, bEquals ? &m_highlightBrush : &m_barBackBrush);
    return TRUE;
}

BOOL CVizoVisualManagerVS2012::OnDrawCalculatorDisplay(CDC* pDC, CRect rect, const CString& strText, BOOL bMem,
                                                       CVizoCalculator* pCalculator)
{
    if (IsReducedColorMode() || !pDC)
        return CVizoVisualManagerVS2010::OnDrawCalculatorDisplay(pDC, rect, strText, bMem, pCalculator);
    // Paints only the background and frame of the display. strText and bMem are not used here, and
    // the text colour comes from GetCalculatorDisplayTextColor.
    pDC->FillRect(rect, &m_highlightBrush);
    const COLORREF clr = VIZOGetGlobalData().m_clrBarShadow;
    pDC->Draw3dRect(rect, clr, clr);
    return TRUE;
}

COLORREF CVizoVisualManagerVS2012::GetCalculatorButtonTextColor(BOOL bFirstKind, UINT nCommand)
{
    if (IsReducedColorMode() || m_Style == VS2012_Blue)
        return CVizoVisualManagerVS2010::GetCalculatorButtonTextColor(bFirstKind, nCommand);
    if (bFirstKind)
        return RGB(255, 0, 255);
    // Digits and the decimal point take the normal text colour, so the remaining commands, "="
    // among them, stand out in the accent colour.
    if (nCommand == vs2012edits::kCalcDigit || nCommand == vs2012edits::kCalcPoint)
        return VIZOGetGlobalData().m_clrBarText;
    return m_clrAccentText;
}

COLORREF CVizoVisualManagerVS2012::GetCalculatorDisplayTextColor()
{
    // Here the base is not called: the "no colour" value is returned, so callers must check for it
    // before using the result as a text colour.
    if (IsReducedColorMode() || m_Style == VS2012_Blue)
        return vs2012edits::kNoColor;
    return m_clrAccentText;
}

// ---- VS2013: the light style's combo border follows the hot state ----

void CVizoVisualManagerVS2013::OnDrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bDropped,
                                                 BOOL bHighlighted, CVizoToolbarComboBoxButton* pButton)
{
    // Styles other than the light one go to the VS2012 version, which in turn passes the blue
    // style on to VS2010. Below, disabled wins over hot, and an open list that is not hot keeps
    // the plain border.
    if (IsReducedColorMode() || IsDrawOnGlass() || m_Style != VS2012_Light || !pDC) {
        CVizoVisualManagerVS2012::OnDrawComboBorder(pDC, rect, bDisabled, bDropped, bHighlighted, pButton);
        return;
    }
    COLORREF clr = m_clrEditBorder;
    if (bDisabled)
        clr = VIZOGetGlobalData().m_clrBarShadow;
    else if (bHighlighted)
        clr = m_clrAccentText;
    vs2012edits::Frame1(pDC, rect, clr);
}

// ---- VS2019: the blue style's combo boxes ----

COLORREF CVizoVisualManagerVS2019::OnFillComboBoxItem(CDC* pDC, CVizoComboBox* pComboBox, int nItem, CRect rect,
                                                      BOOL bFocused, BOOL bSelected)
{
    if (IsReducedColorMode() || m_Style != VS2012_Blue || !pDC)
        return CVizoVisualManagerVS2013::OnFillComboBoxItem(pDC, pComboBox, nItem, rect, bFocused, bSelected);
    // Focus and selection look the same in the blue style, so one text colour serves both fills.
    // The closed field that OnDrawComboBoxText paints passes the same value for both flags.
    if (bSelected || bFocused)
        pDC->FillSolidRect(rect, m_clrMenuItemHighlight);
    else
        pDC->FillRect(rect, &m_brWindow);
    return VIZOGetGlobalData().m_clrBarText;
}

void CVizoVisualManagerVS2019::OnDrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bDropped,
                                                 BOOL bHighlighted, CVizoToolbarComboBoxButton* pButton)
{
    // Without a blue combo border colour, or for a dialog combo, the call travels up through
    // VS2013 and VS2012 to VS2010, since both of those pass the blue style on. The test in
    // OnDrawComboDropButton has to stay in step, or the border and button of one combo would come
    // from different looks.
    if (IsReducedColorMode() || IsDrawOnGlass() || m_Style != VS2012_Blue || m_clrBlueComboBorder == vs2012edits::kNoColor ||
        vs2012edits::IsComboControl(pButton) || !pDC) {
        CVizoVisualManagerVS2013::OnDrawComboBorder(pDC, rect, bDisabled, bDropped, bHighlighted, pButton);
        return;
    }
    COLORREF clr = m_clrEditBorder;
    if (bDisabled)
        clr = VIZOGetGlobalData().m_clrBarShadow;
    else if (bHighlighted || bDropped)
        clr = m_clrBlueComboBorder;
    vs2012edits::Frame1(pDC, rect, clr);
}

void CVizoVisualManagerVS2019::OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bDropped,
                                                     BOOL bHighlighted, CVizoToolbarComboBoxButton* pButton)
{
    // The same conditions as for the border, plus one: a combo on the ribbon leaves its button to
    // the base classes.
    if (IsReducedColorMode() || IsDrawOnGlass() || m_Style != VS2012_Blue || m_clrBlueComboBorder == vs2012edits::kNoColor ||
        vs2012edits::IsComboControl(pButton) || (pButton && pButton->m_bOnRibbon) || !pDC) {
        CVizoVisualManagerVS2013::OnDrawComboDropButton(pDC, rect, bDisabled, bDropped, bHighlighted, pButton);
        return;
    }
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (bDisabled) {
        pDC->FillRect(rect, &gd.m_brBarFace);
        vs2012edits::DrawDownArrow(pDC, rect, CVizoMenuImages::ImageLtGray);
        return;
    }
    COLORREF clrFill = m_clrComboField;
    if (bDropped || bHighlighted) {
        // As in the VS2012 version, the button grows over the combo border on three sides, here
        // with no exception for a theme.
        rect.top--;
        rect.right++;
        rect.bottom++;
        clrFill = bDropped ? RGB(252, 216, 159) : RGB(253, 226, 180);
    }
    // Fill, then the left line, then the arrow: each step paints over the one before. The arrow
    // shade is chosen from clrFill, so it follows the open, hot or resting colour without a branch
    // of its own.
    pDC->FillSolidRect(rect, clrFill);
    if (bDropped || bHighlighted)
        pDC->FillSolidRect(CRect(rect.left, rect.top, rect.left + 1, rect.bottom), m_clrBlueComboBorder);
    vs2012edits::DrawDownArrow(pDC, rect, CVizoMenuImages::GetStateByColor(clrFill));
}

// The Office 2007 look's standalone controls: progress bars, combo and edit
// borders, drop and push buttons, the calculator, browse and clear buttons,
// spin buttons, owner-drawn scroll bars, group boxes and sliders, drawn from
// the push-button, group and scroll-bar strips of the style.
#include "VizoVisualManager2007.h"

#include "VizoButton.h"
#include "VizoDrawManager.h"
#include "VizoEdit.h"
#include "VizoGlobalData.h"
#include "VizoGroup.h"
#include "VizoMenuImages.h"
#include "VizoPopupMenuBar.h"
#include "VizoProgressCtrl.h"
#include "VizoScrollBar.h"
#include "VizoSliderCtrl.h"
#include "VizoSpinButtonCtrl.h"
#include "VizoTabCtrl.h"
#include "VizoToolbarButton.h"
#include "VizoToolbarComboBoxButton.h"

#include "DC.h"

namespace controls2007 {

// A flat one-colour frame; through the alpha-safe path on glass.
void Frame(CDC* pDC, const CRect& rect, COLORREF clr)
{
    if (CVizoVisualManager::IsDrawOnGlass()) {
        CVizoDrawManager dm(*pDC);
        dm.DrawRect(rect, static_cast<COLORREF>(-1), clr);
    } else {
        pDC->Draw3dRect(rect, clr, clr);
    }
}

// A combo-button colour triple: the border as a frame when set, the gradient inside.
void FillTriple(CDC* pDC, CRect rect, COLORREF clrStart, COLORREF clrFinish, COLORREF clrBorder)
{
    // A border of -1 means no border, and the gradient then covers the full rectangle. With a
    // border, the gradient starts one pixel further in so that it does not paint over the frame.
    if (clrBorder != static_cast<COLORREF>(-1)) {
        Frame(pDC, rect, clrBorder);
        rect.DeflateRect(1, 1);
    }
    CVizoDrawManager dm(*pDC);
    dm.FillGradient(rect, clrStart, clrFinish, TRUE);
}

CVizoMenuImages::IMAGE_STATE ArrowState(BOOL bDisabled)
{
    return bDisabled ? CVizoMenuImages::ImageGray : CVizoMenuImages::ImageBlack;
}

// A glyph centred in a button, kept inside it however small the button is.
void Arrow(CDC* pDC, int id, const CRect& rect, BOOL bDisabled)
{
    if (rect.IsRectEmpty())
        return;
    // The clip region is narrowed for the glyph alone. SaveDC and RestoreDC bring back the
    // caller's clipping, which later drawing in the same DC depends on.
    const int nSaved = pDC->SaveDC();
    pDC->IntersectClipRect(rect);
    CVizoMenuImages::DrawCentered(pDC, id, rect, ArrowState(bDisabled));
    pDC->RestoreDC(nSaved);
}

} // namespace controls2007

// Gives the image of the push-button strip for a plain button, with disabled before pressed and
// pressed before highlighted. The strip also holds images 3 to 5 for default and reserved-query
// buttons, which OnDrawButtonFace picks by itself, so these numbers cannot be closed up.
int CVizoVisualManager2007::PushButtonImageIndex(BOOL bDisabled, BOOL bPressed, BOOL bHighlighted)
{
    return bDisabled ? 6 : bPressed ? 2 : bHighlighted ? 1 : 0;
}

// Serves two strips with different layouts. On the push-button strip the result is 0 at rest, 1
// when hot and 2 when pressed. The calculator's own strip has three images at rest, chosen by
// command, so hot and pressed move up to 3 and 4. Command 55 at rest gives 0 on the first strip
// and 1 on the second.
int CVizoVisualManager2007::CalculatorButtonImageIndex(int state, UINT nCommand, BOOL bOwnImage)
{
    // Command 14 counts as hot even at rest, so it stands out from the other buttons: 1 on the
    // push-button strip, 3 on the calculator's own. In state 1 it still shows as pressed.
    const int base = state == 1 ? 2 : (state == 2 || nCommand == 14) ? 1 : 0;
    if (!bOwnImage)
        return base;
    if (base != 0)
        return base + 2;
    if (nCommand >= 100)
        return 2;
    // Reached just at rest and on the calculator's own strip. Commands 1 to 16 and 50 to 59 take
    // image 1, and other commands below 100 take image 0.
    return (nCommand >= 1 && nCommand <= 16) || (nCommand >= 50 && nCommand <= 59) ? 1 : 0;
}

// Collects the control's range, position and style and hands them to DrawProgressBar, which does
// the painting.
void CVizoVisualManager2007::OnDrawProgressBarFrame(CDC* pDC, CVizoProgressCtrl* pProgressCtrl, CRect rect,
                                                    CRect rectInner)
{
    if (pDC == nullptr || !CanDrawImage()) {
        CVizoVisualManager2003::OnDrawProgressBarFrame(pDC, pProgressCtrl, rect, rectInner);
        return;
    }
    // These values stand when there is no control or no window: an empty horizontal bar with a
    // range from 0 to 100.
    int nMin = 0, nMax = 100, nPos = 0;
    BOOL bMarquee = FALSE, bVertical = FALSE;
    if (pProgressCtrl != nullptr && pProgressCtrl->GetSafeHwnd() != nullptr) {
        pProgressCtrl->GetRange(nMin, nMax);
        nPos = pProgressCtrl->GetPos();
        const DWORD dwStyle = pProgressCtrl->GetStyle();
        bMarquee = (dwStyle & PBS_MARQUEE) != 0;
        bVertical = (dwStyle & PBS_VERTICAL) != 0;
    }
    DrawProgressBar(pDC, rect, rectInner, bMarquee, bVertical, nPos, nMin, nMax);
}

// Draws the button in one of three ways and then puts the arrow on top. A dialog combo takes the
// push-button strip, other combos take the ribbon or toolbar combo strip, and without that strip
// the button is built from a frame and a gradient. Disabled beats dropped and dropped beats
// highlighted in all three.
void CVizoVisualManager2007::OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bDropped,
                                                   BOOL bHighlighted, CVizoToolbarComboBoxButton* pButton)
{
    if (pDC == nullptr || !CanDrawImage()) {
        CVizoVisualManager2003::OnDrawComboDropButton(pDC, rect, bDisabled, bDropped, bHighlighted, pButton);
        return;
    }
    if (rect.IsRectEmpty())
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const BOOL bRibbon = pButton != nullptr && pButton->m_bOnRibbon;
    // 1. A dialog combo's drop button is a push button.
    if (pButton != nullptr && pButton->m_bComboControl && m_ctrlRibbonBtnPush.IsValid()) {
        // The rectangle is filled before the image goes on, so that parts the image leaves open
        // show the button face colour when disabled and the window colour when enabled.
        pDC->FillRect(rect, bDisabled ? &gd.m_brBtnFace : &gd.m_brWindow);
        m_ctrlRibbonBtnPush.Draw(pDC, rect, PushButtonImageIndex(bDisabled, bDropped, bHighlighted));
    } else {
        // 2.
        CVizoControlRenderer& image = bRibbon ? m_ctrlRibbonComboBoxBtn : m_ctrlComboBoxBtn;
        if (image.IsValid()) {
            int index = bDisabled ? 3 : bDropped ? 2 : bHighlighted ? 1 : 0;
            // A flat ribbon combo has an image of its own at rest, 5. pButton needs no check here,
            // since bRibbon is true just when it is not null.
            if (index == 0 && bRibbon && pButton->m_bFlat)
                index = 5;
            CRect rectImage = rect;
            // The four values are left, top, right and bottom, so the image grows by one pixel on
            // three sides and keeps its left edge, where the combo's text field ends.
            rectImage.InflateRect(0, 1, 1, 1);
            image.Draw(pDC, rectImage, index);
        } else {
            // 3.
            const COLORREF* c = m_clrRibbonComboBtn;
            COLORREF clrStart, clrFinish, clrBorder;
            if (bDisabled) {
                clrStart = bRibbon ? c[9] : m_clrComboBtnStartDisabled;
                clrFinish = bRibbon ? c[10] : m_clrComboBtnFinishDisabled;
                clrBorder = bRibbon ? c[11] : m_clrComboBtnBorderDisabled;
            } else if (bDropped) {
                clrStart = bRibbon ? c[6] : m_clrComboBtnStartPressed;
                clrFinish = bRibbon ? c[7] : m_clrComboBtnFinishPressed;
                clrBorder = bRibbon ? c[8] : m_clrComboBtnBorderPressed;
            } else if (bHighlighted) {
                clrStart = bRibbon ? c[3] : m_clrComboBtnStartHighlighted;
                clrFinish = bRibbon ? c[4] : m_clrComboBtnFinishHighlighted;
                clrBorder = bRibbon ? c[5] : m_clrComboBtnBorderHighlighted;
            } else {
                clrStart = bRibbon ? c[0] : m_clrComboBtnStart;
                clrFinish = bRibbon ? c[1] : m_clrComboBtnFinish;
                // On glass a toolbar combo at rest takes the gradient's start colour as its
                // border, so no separate border colour shows there.
                clrBorder = bRibbon ? c[2] : (IsDrawOnGlass() ? m_clrComboBtnStart : m_clrComboBtnBorder);
            }
            CRect rectFill = rect;
            // A disabled toolbar combo whose style sets no border colour gets no frame. The
            // gradient is still held in by one pixel at the top, right and bottom, the same area
            // it would fill inside a frame.
            if (!bRibbon && bDisabled && clrBorder == kNone) {
                rectFill.top++;
                rectFill.right--;
                rectFill.bottom--;
            } else {
                CRect rectFrame = rect;
                // An enabled button's frame lies one pixel outside the rectangle, and the fill
                // then shrinks back by the same amount. A rectangle from 10 to 26 across and 0 to
                // 20 down gives a frame from 10 to 27 and -1 to 21, and a fill of 10 to 26 and 0
                // to 20.
                if (!bDisabled)
                    rectFrame.InflateRect(0, 1, 1, 1);
                controls2007::Frame(pDC, rectFrame, clrBorder);
                rectFill = rectFrame;
                rectFill.DeflateRect(0, 1, 1, 1);
                // The fill starts on the frame's left edge and covers it at rest. A dropped or
                // highlighted button moves the fill one pixel in, which leaves that edge visible.
                if ((bDropped || bHighlighted) && !bDisabled)
                    rectFill.left++;
            }
            CVizoDrawManager dm(*pDC);
            dm.FillGradient(rectFill, clrStart, clrFinish, TRUE);
        }
    }
    // 4.
    CRect rectArrow = rect;
    // Two pixels less at the bottom raise the centre, and with it the arrow, by one pixel.
    rectArrow.bottom -= 2;
    controls2007::Arrow(pDC, CVizoMenuImages::IdArrowDown, rectArrow, bDisabled);
}

void CVizoVisualManager2007::OnDrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bDropped,
                                               BOOL bHighlighted, CVizoToolbarComboBoxButton* pButton)
{
    if (pDC == nullptr || !CanDrawImage()) {
        CVizoVisualManager2003::OnDrawComboBorder(pDC, rect, bDisabled, bDropped, bHighlighted, pButton);
        return;
    }
    // The frame is drawn one pixel inside the rectangle passed in, and OnDrawEditBoxBorder does
    // the same, so combo and edit borders line up on a toolbar.
    rect.DeflateRect(1, 1);
    const COLORREF clr = bDisabled      ? m_clrComboBorderDisabled
                         : bDropped     ? m_clrComboBorderPressed
                         : bHighlighted ? m_clrComboBorderHighlighted
                         : IsDrawOnGlass() ? m_clrComboBtnStart
                                           : m_clrComboBorder;
    controls2007::Frame(pDC, rect, clr);
}

void CVizoVisualManager2007::OnDrawEditBoxBorder(CDC* pDC, CRect rect, CVizoToolbarButton* pButton,
                                                 BOOL bHighlighted)
{
    if (pDC == nullptr || !CanDrawImage()) {
        // The fallback names the XP class and passes over the Office 2003 one, so an override of
        // this method added there would not be reached from here.
        CVizoVisualManagerXP::OnDrawEditBoxBorder(pDC, rect, pButton, bHighlighted);
        return;
    }
    const BOOL bDisabled = pButton != nullptr && (pButton->m_nStyle & TBBS_VIZO_DISABLED) != 0;
    rect.DeflateRect(1, 1);
    controls2007::Frame(pDC, rect, bDisabled      ? m_clrEditBorderDisabled
                                   : bHighlighted ? m_clrEditBorderHighlighted
                                                  : m_clrEditBorder);
}

void CVizoVisualManager2007::OnDrawDropDownButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bDropped,
                                                  BOOL bHighlighted)
{
    if (pDC == nullptr || !CanDrawImage() || !m_ctrlRibbonBtnPush.IsValid()) {
        CVizoVisualManager::OnDrawDropDownButton(pDC, rect, bDisabled, bDropped, bHighlighted);
        return;
    }
    if (rect.IsRectEmpty())
        return;
    CRect rectImage = rect;
    // The image leaves one pixel free at the left and the bottom, as in OnDrawPushButton. The
    // arrow is centred in the full rectangle, not in the trimmed one.
    rectImage.left++;
    rectImage.bottom--;
    m_ctrlRibbonBtnPush.Draw(pDC, rectImage, PushButtonImageIndex(bDisabled, bDropped, bHighlighted));
    controls2007::Arrow(pDC, CVizoMenuImages::IdArrowDown, rect, bDisabled);
}

// Draws the face and returns the text colour for the caller. Pressing changes the image but not
// the colour, which depends on the enabled and highlighted flags alone. pButton is used just by
// the fallback, so the strip path works with a null button.
COLORREF CVizoVisualManager2007::OnDrawPushButton(CDC* pDC, CRect rect, CVizoButton* pButton,
                                                  BOOL bVisualManagerMode, BOOL bEnabled, BOOL bPressed,
                                                  BOOL bHighlighted)
{
    if (pDC == nullptr || !CanDrawImage() || !bVisualManagerMode || !m_ctrlRibbonBtnPush.IsValid())
        return CVizoVisualManager::OnDrawPushButton(pDC, rect, pButton, bVisualManagerMode, bEnabled, bPressed,
                                                    bHighlighted);
    // An empty rectangle draws nothing but still has to return the same colour as a drawn button,
    // because the caller takes the return value either way.
    if (rect.IsRectEmpty())
        return !bEnabled ? m_clrRibbonBarBtnTextDisabled
                         : bHighlighted ? m_clrRibbonBarBtnTextHighlighted : m_clrRibbonBarBtnText;
    m_ctrlRibbonBtnPush.Draw(pDC, CRect(rect.left + 1, rect.top, rect.right, rect.bottom - 1),
                             PushButtonImageIndex(!bEnabled, bPressed, bHighlighted));
    if (!bEnabled)
        return m_clrRibbonBarBtnTextDisabled;
    return bHighlighted ? m_clrRibbonBarBtnTextHighlighted : m_clrRibbonBarBtnText;
}

// Uses the toolbar combo's colours for each state, so a date control's button matches a combo
// beside it. FillTriple leaves out the frame where a state has no border colour.
void CVizoVisualManager2007::OnDrawDateTimeDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bPressed,
                                                      BOOL bHighlighted, CVizoDateTimeCtrl* pCtrl)
{
    if (pDC == nullptr || !CanDrawImage()) {
        CVizoVisualManagerXP::OnDrawDateTimeDropButton(pDC, rect, bDisabled, bPressed, bHighlighted, pCtrl);
        return;
    }
    if (bDisabled)
        controls2007::FillTriple(pDC, rect, m_clrComboBtnStartDisabled, m_clrComboBtnFinishDisabled,
                                 m_clrComboBtnBorderDisabled);
    else if (bPressed)
        controls2007::FillTriple(pDC, rect, m_clrComboBtnStartPressed, m_clrComboBtnFinishPressed,
                                 m_clrComboBtnBorderPressed);
    else if (bHighlighted)
        controls2007::FillTriple(pDC, rect, m_clrComboBtnStartHighlighted, m_clrComboBtnFinishHighlighted,
                                 m_clrComboBtnBorderHighlighted);
    else
        controls2007::FillTriple(pDC, rect, m_clrComboBtnStart, m_clrComboBtnFinish, m_clrComboBtnBorder);
    controls2007::Arrow(pDC, CVizoMenuImages::IdArrowDown, rect, bDisabled);
}

void CVizoVisualManager2007::OnDrawControlBorder(CDC* pDC, CRect rect, CWnd* pWnd, BOOL bOnGlass)
{
    // Only controls hosted in a popup menu take the group frame.
    CWnd* pParent = pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr ? pWnd->GetParent() : nullptr;
    if (pDC == nullptr || !CanDrawImage() || pParent == nullptr ||
        !pParent->IsKindOf(RUNTIME_CLASS(CVizoPopupMenuBar)) || !m_ctrlRibbonBtnGroup.IsValid()) {
        CVizoVisualManager2003::OnDrawControlBorder(pDC, rect, pWnd, bOnGlass);
        return;
    }
    m_ctrlRibbonBtnGroup.DrawFrame(pDC, rect, 0);
}

BOOL CVizoVisualManager2007::OnDrawCalculatorButton(CDC* pDC, CRect rect, int state, UINT nCommand)
{
    if (pDC == nullptr || !CanDrawImage())
        return CVizoVisualManager2003::OnDrawCalculatorButton(pDC, rect, state, nCommand);
    if (rect.IsRectEmpty())
        return TRUE;
    // The flag chooses the strip and also tells CalculatorButtonImageIndex which layout to count
    // in. The two must change together, or the index points into the wrong strip.
    const BOOL bOwn = m_ctrlCalculatorBtn.IsValid();
    CVizoControlRenderer& image = bOwn ? m_ctrlCalculatorBtn : m_ctrlRibbonBtnPush;
    if (!image.IsValid())
        return CVizoVisualManager2003::OnDrawCalculatorButton(pDC, rect, state, nCommand);
    image.Draw(pDC, rect, CalculatorButtonImageIndex(state, nCommand, bOwn));
    return TRUE;
}

// Paints the back and the frame of the display. The text and the memory flag are not drawn on this
// path; they are passed on just when the Office 2003 code takes over.
BOOL CVizoVisualManager2007::OnDrawCalculatorDisplay(CDC* pDC, CRect rect, const CString& strText, BOOL bMem,
                                                     CVizoCalculator* pCalculator)
{
    if (pDC == nullptr || !CanDrawImage())
        return CVizoVisualManager2003::OnDrawCalculatorDisplay(pDC, rect, strText, bMem, pCalculator);
    CVizoDrawManager dm(*pDC);
    dm.FillGradient(rect, m_clrRibbonEditHighlighted, m_clrRibbonEdit, TRUE);
    pDC->Draw3dRect(rect, m_clrRibbonEditBorder, m_clrRibbonEditBorder);
    return TRUE;
}

BOOL CVizoVisualManager2007::OnDrawBrowseButton(CDC* pDC, CRect rect, CVizoEdit* pEdit, int state,
                                                COLORREF& clrText)
{
    // Mode 0 of the edit control keeps the Office 2003 button. A null pEdit does not count as mode
    // 0 and is drawn with the strip as an enabled button.
    if (pDC == nullptr || !CanDrawImage() || !m_ctrlRibbonBtnPush.IsValid() ||
        (pEdit != nullptr && pEdit->GetMode() == 0))
        return CVizoVisualManager2003::OnDrawBrowseButton(pDC, rect, pEdit, state, clrText);
    // TRUE reports the button as handled, but clrText is left as the caller set it, so the caller
    // needs a valid colour in it beforehand.
    if (rect.IsRectEmpty())
        return TRUE;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const BOOL bDisabled =
        pEdit != nullptr && pEdit->GetSafeHwnd() != nullptr && !pEdit->IsWindowEnabled();
    // The same image numbers as PushButtonImageIndex, here taken from state: 1 is pressed, 2 is
    // hot. Of the enabled states, hot alone gets the highlighted text colour below.
    const int index = bDisabled ? 6 : state == 1 ? 2 : state == 2 ? 1 : 0;
    pDC->FillRect(rect, bDisabled ? &gd.m_brBtnFace : &gd.m_brWindow);
    m_ctrlRibbonBtnPush.Draw(pDC, rect, index);
    clrText = bDisabled ? m_clrRibbonBarBtnTextDisabled : state == 2 ? m_clrRibbonBarBtnTextHighlighted
                                                                     : gd.m_clrBarText;
    return TRUE;
}

void CVizoVisualManager2007::OnDrawEditClearButton(CDC* pDC, CVizoToolbarButton* pButton, CRect rect)
{
    if (pDC == nullptr || !CanDrawImage()) {
        CVizoVisualManagerXP::OnDrawEditClearButton(pDC, pButton, rect);
        return;
    }
    CVizoDrawManager dm(*pDC);
    // The fill in the edit colour without a border makes the button blend into the field, so at
    // rest nothing but the field is visible. The ribbon combo image is added when the button is
    // hot, and pressing it while hot changes the image from 1 to 2.
    dm.DrawRect(rect, m_clrRibbonEdit, kNone);
    if (pButton != nullptr && pButton->m_bHot && m_ctrlRibbonComboBoxBtn.IsValid()) {
        CRect rectImage = rect;
        rectImage.InflateRect(0, 1);
        m_ctrlRibbonComboBoxBtn.Draw(pDC, rectImage, (pButton->m_nStyle & TBBS_VIZO_PRESSED) ? 2 : 1);
    }
}

// Splits the rectangle into two buttons and draws both faces, then both arrows. In nStateBits the
// low two bits name the pressed button (1 first, 2 second), 4 and 8 mark the first or second as
// hot, and 0x10 disables both. A disabled window has the same effect as that last bit.
void CVizoVisualManager2007::OnDrawSpinButtons(CDC* pDC, CRect rect, int nStateBits, BOOL bHorizontal,
                                               CVizoSpinButtonCtrl* pSpinCtrl)
{
    if (pDC == nullptr || !CanDrawImage()) {
        CVizoVisualManagerXP::OnDrawSpinButtons(pDC, rect, nStateBits, bHorizontal, pSpinCtrl);
        return;
    }
    if (rect.IsRectEmpty())
        return;
    // 1.
    const BOOL bDisabled = (nStateBits & 0x10) != 0 ||
                           (pSpinCtrl != nullptr && pSpinCtrl->GetSafeHwnd() != nullptr &&
                            !pSpinCtrl->IsWindowEnabled());
    // 2. The first half is the top (left), the second the bottom (right).
    CRect halves[2] = {rect, rect};
    if (bHorizontal) {
        // The second half starts exactly where the first one ends, so an odd pixel goes to the
        // second: a height of 17 is split into 8 and 9.
        halves[0].right = rect.left + rect.Width() / 2;
        halves[1].left = halves[0].right;
    } else {
        halves[0].bottom = rect.top + rect.Height() / 2;
        halves[1].top = halves[0].bottom;
    }
    // Turns the bits into an index into halves, with -1 for none. Bits of 2 give index 1, the
    // second button. When disabled both values are -1, so both halves reach OnFillSpinButton with
    // the disabled colours.
    const int nPressed = bDisabled ? -1 : (nStateBits & 3) - 1;
    const int nHot = bDisabled ? -1 : (nStateBits & 4) ? 0 : (nStateBits & 8) ? 1 : -1;
    for (int i = 0; i < 2; ++i) {
        // Pressed is tested before hot, since a button is usually under the mouse while it is held
        // down. A half that is neither goes to OnFillSpinButton, which leaves owner-drawn buttons
        // unpainted.
        if (i == nPressed)
            controls2007::FillTriple(pDC, halves[i], m_clrComboBtnStartPressed, m_clrComboBtnFinishPressed,
                                     m_clrComboBtnBorderPressed);
        else if (i == nHot)
            controls2007::FillTriple(pDC, halves[i], m_clrComboBtnStartHighlighted, m_clrComboBtnFinishHighlighted,
                                     m_clrComboBtnBorderHighlighted);
        else
            OnFillSpinButton(pDC, pSpinCtrl, halves[i], bDisabled);
    }
    // 3.
    // Vertical: up, down; horizontal: left (9), right (1), swapped for a right-to-left buddy.
    int ids[2] = {CVizoMenuImages::IdArrowUp, CVizoMenuImages::IdArrowDown};
    if (bHorizontal) {
        CWnd* pBuddy = pSpinCtrl != nullptr && pSpinCtrl->GetSafeHwnd() != nullptr ? pSpinCtrl->GetBuddy() : nullptr;
        const BOOL bRtl = pBuddy != nullptr && pBuddy->GetSafeHwnd() != nullptr &&
                          (pBuddy->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
        ids[0] = bRtl ? 1 : 9;
        ids[1] = bRtl ? 9 : 1;
    }
    for (int i = 0; i < 2; ++i)
        controls2007::Arrow(pDC, ids[i], halves[i], bDisabled);
    // 4.
    if (pSpinCtrl != nullptr && pSpinCtrl->IsTabCtrlSpin()) {
        // Spin buttons of a tab control lose their borders: the outer frame and both halves are
        // redrawn in the tab background colour. This has to come last, after the faces that drew
        // those borders.
        const COLORREF clr = GetTabCtrlBackgroundColor(nullptr);
        pDC->Draw3dRect(rect, clr, clr);
        for (const CRect& half : halves)
            pDC->Draw3dRect(half, clr, clr);
    }
}

void CVizoVisualManager2007::OnFillSpinButton(CDC* pDC, CVizoSpinButtonCtrl* pSpinCtrl, CRect rect, BOOL bDisabled)
{
    if (pDC == nullptr || !CanDrawImage()) {
        CVizoVisualManagerXP::OnFillSpinButton(pDC, pSpinCtrl, rect, bDisabled);
        return;
    }
    // Nothing is painted for a control that draws its own buttons. The pressed and hot faces in
    // OnDrawSpinButtons do not pass through here and are not affected.
    if (pSpinCtrl != nullptr && pSpinCtrl->IsOwnerDrawButtons())
        return;
    if (bDisabled)
        controls2007::FillTriple(pDC, rect, m_clrComboBtnStartDisabled, m_clrComboBtnFinishDisabled,
                                 m_clrComboBtnBorderDisabled);
    else
        controls2007::FillTriple(pDC, rect, m_clrComboBtnStart, m_clrComboBtnFinish, m_clrComboBtnBorder);
}

namespace controls2007 {

// 1 for scroll bars in the second look, 0 otherwise.
int ScrollLook(CVizoScrollBar* pScrollBar)
{
    // The result is the second index into the scroll-bar strip arrays, after the direction (0
    // horizontal, 1 vertical). A null scroll bar takes the first look.
    return pScrollBar != nullptr && pScrollBar->GetVisualStyle() == CVizoScrollBar::StyleVisualManagerAlt ? 1 : 0;
}

// True while any part of the bar is hot or pressed, not just the one being drawn.
// OnDrawScrollBarArrowButton uses it to light the arrows as soon as the mouse is somewhere on the
// bar.
BOOL ScrollPartActive(CVizoScrollBar* pScrollBar)
{
    return pScrollBar != nullptr &&
           (pScrollBar->m_nHotPart != CVizoScrollBarImpl::PartNone ||
            pScrollBar->m_nPressedPart != CVizoScrollBarImpl::PartNone);
}

} // namespace controls2007

// Draws three layers: the track, the thumb over it, and the grip icon on the thumb. All three
// strips are picked with the same direction and look, so they have to be loaded as a matching set.
void CVizoVisualManager2007::OnDrawScrollBarThumb(CDC* pDC, CVizoScrollBar* pScrollBar, CRect rect, BOOL bHorizontal,
                                                  BOOL bHighlighted, BOOL bPressed, BOOL bDisabled)
{
    if (pDC == nullptr || !CanDrawImage() || rect.IsRectEmpty())
        return;
    const int look = controls2007::ScrollLook(pScrollBar);
    const int dir = bHorizontal ? 0 : 1;
    // A style without scroll-bar strips keeps the Office 2003 bars rather than blank ones.
    if (!m_ctrlScrollBar_Back[dir][look].IsValid()) {
        CVizoVisualManager2003::OnDrawScrollBarThumb(pDC, pScrollBar, rect, bHorizontal, bHighlighted, bPressed,
                                                     bDisabled);
        return;
    }
    // The track goes down first, because the thumb may be narrower than the bar. A disabled bar
    // stops after it and shows an empty track.
    m_ctrlScrollBar_Back[dir][look].Draw(pDC, rect, 0);
    if (bDisabled)
        return;
    // From type 20 on, the thumb is one pixel slimmer on both long sides, which lets the track
    // show beside it. The arrow buttons use the same inset.
    if (m_nType >= 20) {
        if (bHorizontal)
            rect.DeflateRect(0, 1);
        else
            rect.DeflateRect(1, 0);
    }
    const int index = bPressed ? 2 : bHighlighted ? 1 : 0;
    m_ctrlScrollBar_ThumbBack[dir][look].Draw(pDC, rect, index);
    CVizoControlRenderer& icon = m_ctrlScrollBar_ThumbIcon[dir][look];
    if (!icon.IsValid())
        return;
    const CSize sizeIcon = icon.GetParams().m_rectImage.Size();
    // The icon is left out unless the thumb is more than four pixels larger in both directions. An
    // icon of 8 by 8 needs a thumb of at least 13 by 13.
    if (rect.Width() - 4 <= sizeIcon.cx || rect.Height() - 4 <= sizeIcon.cy)
        return;
    // Centres the icon and moves it one pixel right and down. In a thumb 17 wide, an 8-pixel icon
    // starts at 4 + 1 = 5.
    CRect rectIcon(CPoint(rect.left + (rect.Width() - sizeIcon.cx) / 2 + 1,
                          rect.top + (rect.Height() - sizeIcon.cy) / 2 + 1),
                   sizeIcon);
    icon.Draw(pDC, rectIcon, index);
}

void CVizoVisualManager2007::OnDrawScrollBarArrowButton(CDC* pDC, CVizoScrollBar* pScrollBar, CRect rect,
                                                        BOOL bHorizontal, BOOL bHighlighted, BOOL bPressed,
                                                        BOOL bFirst, BOOL bDisabled)
{
    if (pDC == nullptr || !CanDrawImage() || rect.IsRectEmpty())
        return;
    const int look = controls2007::ScrollLook(pScrollBar);
    const int dir = bHorizontal ? 0 : 1;
    if (!m_ctrlScrollBar_Back[dir][look].IsValid()) {
        CVizoVisualManager2003::OnDrawScrollBarArrowButton(pDC, pScrollBar, rect, bHorizontal, bHighlighted, bPressed,
                                                           bFirst, bDisabled);
        return;
    }
    const BOOL bActive = controls2007::ScrollPartActive(pScrollBar);
    m_ctrlScrollBar_Back[dir][look].Draw(pDC, rect, 0);
    if (!bDisabled) {
        CRect rectItem = rect;
        if (m_nType >= 20) {
            if (bHorizontal)
                rectItem.DeflateRect(0, 1);
            else
                rectItem.DeflateRect(1, 0);
        }
        // This strip has one image more than the thumb's: 1 is for a button that is not hot itself
        // while some other part of the bar is. Hot and pressed therefore sit at 2 and 3 here, not
        // at 1 and 2.
        m_ctrlScrollBar_Item[dir][look].Draw(pDC, rectItem, bPressed ? 3 : bHighlighted ? 2 : bActive ? 1 : 0);
    }
    // The glyph points the way its button scrolls: left or up for the first.
    int id = bHorizontal ? (bFirst ? CVizoMenuImages::IdArrowPrev : CVizoMenuImages::IdArrowNext)
                         : (bFirst ? CVizoMenuImages::IdArrowUpLarge : CVizoMenuImages::IdArrowDownLarge);
    // The glyph is dark in all cases but two: grey when disabled, and light grey for the second
    // look of the black style while no part of the bar is active.
    CVizoMenuImages::IMAGE_STATE state = CVizoMenuImages::ImageBlack2;
    if (bDisabled)
        state = CVizoMenuImages::ImageGray;
    else if (look == 1 && Style_ == VS2007_ObsidianBlack && !bActive)
        state = CVizoMenuImages::ImageLtGray;
    // The large arrows can exceed a small button, so the clip keeps them inside it. The saved
    // state restores the caller's clipping afterwards.
    const int nSaved = pDC->SaveDC();
    pDC->IntersectClipRect(rect);
    CVizoMenuImages::DrawCentered(pDC, id, rect, state);
    pDC->RestoreDC(nSaved);
}

// Fills the track on one side of the thumb, with image 1 while that part is pressed. Hot, disabled
// and bFirstPart do not change the strip path and matter just to the fallback.
int CVizoVisualManager2007::OnFillScrollBarTrack(CDC* pDC, CVizoScrollBar* pScrollBar, CRect rect, BOOL bHorizontal,
                                                 BOOL bHighlighted, BOOL bPressed, BOOL bFirstPart, BOOL bDisabled)
{
    if (pDC == nullptr || !CanDrawImage() || rect.IsRectEmpty())
        return 0;
    CVizoControlRenderer& back = m_ctrlScrollBar_Back[bHorizontal ? 0 : 1][controls2007::ScrollLook(pScrollBar)];
    if (!back.IsValid())
        return CVizoVisualManager2003::OnFillScrollBarTrack(pDC, pScrollBar, rect, bHorizontal, bHighlighted, bPressed,
                                                            bFirstPart, bDisabled);
    back.Draw(pDC, rect, bPressed ? 1 : 0);
    return 0;
}

BOOL CVizoVisualManager2007::OnDrawButtonFace(CDC* pDC, CRect rect, CVizoButton* pButton, COLORREF& clrText)
{
    if (pDC == nullptr || pButton == nullptr || !CanDrawImage() || !m_ctrlRibbonBtnPush.IsValid())
        return CVizoVisualManagerXP::OnDrawButtonFace(pDC, rect, pButton, clrText);
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // The parent's background has to go down before the face, so that any part of the rectangle
    // the image leaves uncovered shows the parent and not old pixels.
    gd.DrawParentBackground(pButton, pDC);
    const BOOL bDisabled = pButton->GetSafeHwnd() != nullptr && !pButton->IsWindowEnabled();
    const BOOL bFocused = pButton->GetSafeHwnd() != nullptr && ::GetFocus() == pButton->GetSafeHwnd();
    const BOOL bHighlighted = pButton->IsHighlighted();
    int index = 6;
    if (!bDisabled) {
        // The base image is 3 for a default button, 5 for a reserved-query button at rest and 0
        // for the rest. Highlight or focus adds one, which gives 4 for a default button and 1 for
        // others. 5 is never raised, because its own test already excludes highlight and focus; 6
        // would be the disabled image.
        index = pButton->IsDefaultButton(FALSE)                           ? 3
                : pButton->IsReservedQuery() && !bHighlighted && !bFocused ? 5
                                                                           : 0;
        // Pressed counts while the button is highlighted or has the focus. It replaces the base
        // image, so a pressed default button looks like any other pressed one.
        if (bHighlighted || bFocused)
            index = pButton->IsPressed() ? 2 : index + 1;
    }
    m_ctrlRibbonBtnPush.Draw(pDC, rect, index);
    clrText = bDisabled                  ? m_clrRibbonBarBtnTextDisabled
              : bHighlighted || bFocused ? m_clrRibbonBarBtnTextHighlighted
                                         : gd.m_clrBarText;
    return TRUE;
}

// Draws the frame with a gap for the caption, then the caption in the gap. The frame's top edge
// runs through the middle of the text line: with text 16 high it starts 8 pixels below the top of
// the rectangle.
void CVizoVisualManager2007::OnDrawGroupBox(CDC* pDC, CVizoGroup* pGroup, CRect rect, const CString& strText)
{
    if (pDC == nullptr || pGroup == nullptr || !CanDrawImage() || !m_ctrlRibbonBtnGroup.IsValid()) {
        CVizoVisualManager::OnDrawGroupBox(pDC, pGroup, rect, strText);
        return;
    }
    // Empty text is measured as a single letter, so a box without a caption keeps its frame at the
    // same height as its captioned neighbours.
    const CSize sizeText = pGroup->GetTextSize(pDC, strText.IsEmpty() ? CString(L"A") : strText);
    const int half = sizeText.cy / 2;
    CRect rectFrame = rect;
    rectFrame.top += half;
    CRect rectCaption(rect.left + half, rect.top, rect.left + half, rect.top + sizeText.cy);
    if (!strText.IsEmpty()) {
        int width = sizeText.cx + half;
        if (pGroup->GetImageSize().cx > 0)
            width += pGroup->GetImageSize().cx + half;
        // The width is capped so that the gap ends two half-heights before the right edge. In a
        // box 200 wide with half = 8 it can be at most 176, and the caption then runs from 8 to
        // 184. In a very narrow box the cap turns negative.
        rectCaption.right = rectCaption.left + std::min(width, rect.right - 3 * half - rect.left);
    }
    // A zero or negative width, from empty text or a very narrow box, means no gap and no caption:
    // the frame is drawn closed.
    const BOOL bCaption = rectCaption.Width() > 0;
    if (bCaption)
        pDC->ExcludeClipRect(rectCaption);
    m_ctrlRibbonBtnGroup.DrawFrame(pDC, rectFrame, 0);
    if (bCaption) {
        // The clipping has to be lifted before the caption is drawn, because the caption lies
        // exactly in the area that was cut out for it.
        pDC->SelectClipRgn(nullptr);
        pGroup->OnDrawCaption(pDC, rectCaption, strText);
    }
}

void CVizoVisualManager2007::OnDrawOwnControlBorder(CDC* pDC, CWnd* pWnd, CRect rect)
{
    if (pDC == nullptr || !CanDrawImage())
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    CPen penShadow(PS_SOLID, 1, gd.m_clrBarShadow);
    CPen penLight(PS_SOLID, 1, gd.m_clrBarLight);
    // The line follows the longer side of the rectangle, and a square counts as horizontal. The
    // pens are local and have to outlive this call, which is the last use of them.
    DrawSeparator(pDC, rect, penShadow, penLight, rect.Width() >= rect.Height());
}

void CVizoVisualManager2007::OnDrawSliderChannel(CDC* pDC, CVizoSliderCtrl* pSlider, BOOL bVertical, CRect rect,
                                                 BOOL bOnGlass)
{
    if (pDC == nullptr || !CanDrawImage()) {
        CVizoVisualManager::OnDrawSliderChannel(pDC, pSlider, bVertical, rect, bOnGlass);
        return;
    }
    // Without a selection range the channel is a plain two-pen separator along the slider, and
    // none of the colours below are used.
    if (pSlider == nullptr || !pSlider->HasSelectionRange()) {
        DrawSeparator(pDC, rect, m_penSeparatorLight, m_penSeparator2, !bVertical);
        return;
    }
    CVizoGlobalData& gd = VIZOGetGlobalData();
    CRect rectSel = pSlider->GetSelectionRect();
    // Without m_bSelectionRange the selection bar is one pixel slimmer on both long sides, so it
    // stays inside the channel.
    if (!pSlider->m_bSelectionRange) {
        if (bVertical)
            rectSel.DeflateRect(1, 0);
        else
            rectSel.DeflateRect(0, 1);
    }
    // A slider without a window counts as enabled, so its selection takes the normal colour.
    const BOOL bEnabled = pSlider->GetSafeHwnd() == nullptr || pSlider->IsWindowEnabled();
    const COLORREF clrSel = GetSliderChannelColor(pSlider, !bEnabled);
    if (bOnGlass) {
        CVizoDrawManager dm(*pDC);
        dm.DrawRect(rect, m_clrFaceStart, gd.m_clrBarShadow);
        dm.DrawRect(rectSel, clrSel, kNone);
        return;
    }
    // The order matters: channel, then selection, then the frame, so that a selection as wide as
    // the channel cannot cover the frame.
    pDC->FillSolidRect(rect, m_clrFaceStart);
    pDC->FillSolidRect(rectSel, clrSel);
    pDC->Draw3dRect(rect, gd.m_clrBarShadow, gd.m_clrBarHilite);
}

// Picks one of six thumb strips, 0 to 2 for horizontal and 3 to 5 for vertical sliders. Ticks on
// both sides give the middle strip of the three, and ticks at the left or top alone give the last.
// Without ticks there the first is used, whether or not the other side has them. A vertical slider
// with ticks on both sides gives 3 + 1 = 4.
int CVizoVisualManager2007::SliderThumbImage(BOOL bVertical, BOOL bTicksLeftTop, BOOL bTicksRightBottom)
{
    // Horizontal: B, H, T; vertical: R, V, L (the order the strips are read in).
    const int first = bVertical ? 3 : 0;
    if (!bTicksLeftTop)
        return first;
    return first + (bTicksRightBottom ? 1 : 2);
}

void CVizoVisualManager2007::OnDrawSliderThumb(CDC* pDC, CVizoSliderCtrl* pSlider, CRect rect, BOOL bHighlighted,
                                               BOOL bPressed, BOOL bDisabled, BOOL bVertical, BOOL bTicksLeftTop,
                                               BOOL bTicksRightBottom, BOOL bOnGlass)
{
    CVizoControlRenderer* pImage =
        pDC != nullptr && CanDrawImage() ? &m_ctrlSliderThumb[SliderThumbImage(bVertical, bTicksLeftTop,
                                                                               bTicksRightBottom)]
                                         : nullptr;
    // The sides are the image's fixed borders. They are read here because the size test below
    // needs them, and they stay empty when there is no image.
    const CRect sides = pImage != nullptr ? pImage->GetParams().m_rectSides : CRect();
    // The strip is used just when the thumb is larger than its two borders together in both
    // directions, so that a middle remains to be stretched. With borders of 3 and 3 a width of 6
    // is refused and 7 is accepted. A slider with m_bSelectionRange set also takes the base thumb.
    if (pImage == nullptr || !pImage->IsValid() || (pSlider != nullptr && pSlider->m_bSelectionRange) ||
        rect.Width() <= sides.left + sides.right || rect.Height() <= sides.top + sides.bottom) {
        CVizoVisualManager::OnDrawSliderThumb(pDC, pSlider, rect, bHighlighted, bPressed, bDisabled, bVertical,
                                              bTicksLeftTop, bTicksRightBottom, bOnGlass);
        return;
    }
    pImage->Draw(pDC, rect, bDisabled ? 3 : bPressed ? 2 : bHighlighted ? 1 : 0);
}

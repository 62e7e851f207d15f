// The Office 2007 look's caption bar message area and buttons, the Outlook
// bar, the tasks pane, the property sheet's header, popup (alert) windows,
// and the few pane and bar leftovers: task-pane mini frame and floating
// toolbar borders, menu split lines, tab control tabs.
#include "VizoVisualManager2007.h"

#include "VizoCaptionBar.h"
#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoMenuImages.h"
#include "VizoPopupWindow.h"
#include "VizoTabCtrl.h"
#include "VizoTaskPaneMiniFrameWnd.h"
#include "VizoTasksPane.h"
#include "VizoToolbarButton.h"

#include "DC.h"
#include "Pen.h"

#include <algorithm>

namespace panes2007 {

// Draws one line and puts the DC's old pen back. LineTo leaves out its end point, so a line from x
// 0 to x 10 covers pixels 0 to 9. Callers can therefore pass a rectangle's right edge unchanged,
// but need bottom - 1 to hit its last row.
void Line(CDC* pDC, CPen& pen, int x1, int y1, int x2, int y2)
{
    // A pen without a GDI handle draws nothing, so a line whose pen was never created is left out
    // instead of appearing in the DC's current pen.
    if (pen.GetSafeHandle() == nullptr)
        return;
    CPen* pOld = pDC->SelectObject(&pen);
    pDC->MoveTo(x1, y1);
    pDC->LineTo(x2, y2);
    pDC->SelectObject(pOld);
}

// The floating border: outer strips in one brush, the strips 2 pixels in the other.
void FloatingFrame(CDC* pDC, CRect rect, CRect sizes, CBrush* pOuter, CBrush* pInner)
{
    // sizes carries four border widths, not a rectangle: with 8 in each field, a frame from 0 to
    // 100 gets a left strip from x 0 to 8 and a right strip from x 92 to 100. The strips overlap
    // in the corners, which does no harm since they share one brush.
    CBrush* pOld = pDC->SelectObject(pOuter);
    pDC->PatBlt(rect.left, rect.top, sizes.left, rect.Height(), PATCOPY);
    pDC->PatBlt(rect.left, rect.top, rect.Width(), sizes.top, PATCOPY);
    pDC->PatBlt(rect.right - sizes.right, rect.top, sizes.right, rect.Height(), PATCOPY);
    pDC->PatBlt(rect.left, rect.bottom - sizes.bottom, rect.Width(), sizes.bottom, PATCOPY);
    // rect and sizes are copies, so shrinking them here does not reach the caller. With a border
    // of 8, the outer 2 pixels keep the first brush and the remaining 6 are painted over below.
    rect.DeflateRect(2, 2);
    // The clamp at 0 stops a border thinner than 2 pixels from getting a negative inner width; a
    // border of 1 is then painted in the outer brush alone.
    sizes = CRect(std::max(0, sizes.left - 2), std::max(0, sizes.top - 2), std::max(0, sizes.right - 2),
                  std::max(0, sizes.bottom - 2));
    // This call returns the outer brush, which nobody needs. pOld must go on holding the DC's own
    // brush for the restore at the end.
    pDC->SelectObject(pInner);
    // The side strips skip their first and last row, and the strips below skip their first and
    // last column. For a frame starting at 0,0 the inner area starts at 2,2, the left strip at y 3
    // and the top strip at x 3, so pixel 2,2 keeps the outer brush and the corner looks cut.
    pDC->PatBlt(rect.left, rect.top + 1, sizes.left, rect.Height() - 2, PATCOPY);
    pDC->PatBlt(rect.left + 1, rect.top, rect.Width() - 2, sizes.top, PATCOPY);
    pDC->PatBlt(rect.right - sizes.right, rect.top + 1, sizes.right, rect.Height() - 2, PATCOPY);
    pDC->PatBlt(rect.left + 1, rect.bottom - sizes.bottom, rect.Width() - 2, sizes.bottom, PATCOPY);
    pDC->SelectObject(pOld);
}

} // namespace panes2007

// Uses the style's split image for a highlighted item and a plain one pixel line otherwise. The
// image comes from the ButtonBorder tag of the MENU section; without it both states go to the base
// manager.
void CVizoVisualManager2007::OnDrawMenuItemSplitLine(CDC* pDC, CVizoToolbarButton* pButton, CRect rect,
                                                     BOOL bHighlighted)
{
    if (pDC == nullptr || !CanDrawImage() || !m_ctrlMenuButtonBorder.IsValid()) {
        CVizoVisualManager::OnDrawMenuItemSplitLine(pDC, pButton, rect, bHighlighted);
        return;
    }
    // The split sits at the rectangle's left edge.
    CRect rectLine(rect.left - 1, rect.top + 1, rect.left + 1, rect.bottom - 1);
    if (bHighlighted) {
        m_ctrlMenuButtonBorder.Draw(pDC, rectLine, 0);
        return;
    }
    // The idle line is shorter and half as wide as the image. For a rectangle with left 50, top 0
    // and bottom 22, rectLine is 49,1 to 51,21, and after this call the line fills x 49 from y 4
    // to 18.
    rectLine.DeflateRect(0, 3);
    pDC->FillSolidRect(CRect(rectLine.left, rectLine.top, rectLine.left + 1, rectLine.bottom),
                       VIZOGetGlobalData().m_clrBtnShadow);
}

// Fills the message area from the bar's own background colour if one is set, or else from the
// global bar colours. The frame is drawn after the gradient because it lies on the outermost
// pixels of the same rectangle.
void CVizoVisualManager2007::OnDrawCaptionBarInfoArea(CDC* pDC, CVizoCaptionBar* pBar, CRect rect)
{
    if (pDC == nullptr || !CanDrawImage()) {
        CVizoVisualManagerXP::OnDrawCaptionBarInfoArea(pDC, pBar, rect);
        return;
    }
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // A missing bar is handled like a bar without a colour of its own, so the code below never has
    // to look at pBar again.
    const COLORREF clrBack = pBar != nullptr ? pBar->m_clrBarBackground : kNone;
    CVizoDrawManager dm(*pDC);
    if (clrBack == kNone) {
        dm.FillGradient(rect, gd.m_clrBarFace, RGB(255, 255, 255), TRUE);
        pDC->Draw3dRect(rect, gd.m_clrBarDkShadow, gd.m_clrBarDkShadow);
        return;
    }
    dm.FillGradient(rect, clrBack, CVizoDrawManager::ScaleColorPercent(clrBack, 150), TRUE);
    const COLORREF clrFrame = CVizoDrawManager::ScaleColorPercent(clrBack, 80);
    pDC->Draw3dRect(rect, clrFrame, clrFrame);
}

// Leaves the drawing to the XP manager and replaces only the text colour it returns. That happens
// just for an unhighlighted button of a bar in message bar mode; pressed and disabled buttons
// there get the replaced colour too.
COLORREF CVizoVisualManager2007::OnFillCaptionBarButton(CDC* pDC, CVizoCaptionBar* pBar, CRect rect, BOOL bPressed,
                                                        BOOL bHighlighted,
                                                                BOOL bDisabled, BOOL bHasDropDownArrow, BOOL bIsSysButton)
{
    const COLORREF clrXP =
        CVizoVisualManagerXP::OnFillCaptionBarButton(pDC, pBar, rect, bPressed, bHighlighted,
                bDisabled, bHasDropDownArrow, bIsSysButton);
    // The XP call above has to come before this test, because it paints the button in either case.
    if (!CanDrawImage() || pBar == nullptr || !pBar->m_bIsMessageBarMode || bHighlighted)
        return clrXP;
    // The message bar's close button sits on the bar itself, the others on the message area.
    const BOOL bClose = !pBar->m_rectClose.IsRectEmpty() && pBar->m_rectClose == rect;
    return bClose ? m_clrMenuBarBtnText : m_clrMenuText;
}

// Fills a page button and sets its text colour. The colour is set even when pDC is null, so a
// caller can ask for it without drawing.
void CVizoVisualManager2007::OnFillOutlookButton(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bPressed,
                                                 COLORREF& clrText)
{
    if (!CanDrawImage()) {
        CVizoVisualManager2003::OnFillOutlookButton(pDC, rect, bHighlighted, bPressed, clrText);
        return;
    }
    if (pDC != nullptr) {
        if (m_ctrlOutlookWndPageBtn.IsValid()) {
            // 1.
            m_ctrlOutlookWndPageBtn.Draw(pDC, rect, bPressed ? (bHighlighted ? 3 : 2) : bHighlighted ? 1 : 0);
        } else {
            // 2.
            CVizoDrawManager dm(*pDC);
            // Without an image, a pressed button under the mouse takes the pressed gradient and a
            // pressed one without the mouse takes the checked gradient. This keeps the same four
            // states apart as image indexes 3, 2, 1 and 0 above.
            if (bPressed && bHighlighted)
                dm.FillGradient(rect, m_clrPressedStart, m_clrPressedFinish, TRUE);
            else if (bPressed)
                dm.FillGradient(rect, m_clrCheckedStart, m_clrCheckedFinish, TRUE);
            else if (bHighlighted)
                dm.FillGradient(rect, m_clrHotStart, m_clrHotFinish, TRUE);
            else
                dm.FillGradient(rect, m_clrToolbarLight, m_clrToolbarDark, TRUE);
        }
    }
    // 3.
    clrText = bPressed ? m_clrOutlookPageTextPressed
                       : bHighlighted ? m_clrOutlookPageTextHighlighted : m_clrOutlookPageTextNormal;
}

// Draw3dRect takes the colour of the top and left edges first and that of the bottom and right
// edges second, so the button looks raised.
void CVizoVisualManager2007::OnDrawOutlookButtonBorder(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bPressed)
{
    if (pDC == nullptr || !CanDrawImage()) {
        CVizoVisualManager2003::OnDrawOutlookButtonBorder(pDC, rect, bHighlighted, bPressed);
        return;
    }
    pDC->Draw3dRect(rect, VIZOGetGlobalData().m_clrBtnHilite, m_clrGridLine);
}

// Prefers the style's splitter image, which is drawn alone. Otherwise the splitter is built up in
// layers: caption gradient, tear handle, then the two grid lines, which have to come last to stay
// visible on the edges.
void CVizoVisualManager2007::OnDrawOutlookBarSplitter(CDC* pDC, CRect rect)
{
    if (pDC == nullptr || !CanDrawImage()) {
        CVizoVisualManager2003::OnDrawOutlookBarSplitter(pDC, rect);
        return;
    }
    if (m_ctrlOutlookWndSplitter.IsValid()) {
        m_ctrlOutlookWndSplitter.Draw(pDC, rect, 0);
        return;
    }
    CVizoDrawManager dm(*pDC);
    dm.FillGradient(rect, m_clrCaptionStart, m_clrCaptionFinish, TRUE);
    if (m_ToolBarTear.GetCount() > 0) {
        CRect rectTear = rect;
        // Moves the centred handle one pixel down. The offset is made on a copy because the lines
        // below still need the real rectangle.
        rectTear.OffsetRect(0, 1);
        m_ToolBarTear.DrawEx(pDC, rectTear, 0, CVizoToolBarImages::ImageAlignHorzCenter,
                             CVizoToolBarImages::ImageAlignVertCenter);
    }
    panes2007::Line(pDC, m_penGridLine, rect.left, rect.top, rect.right, rect.top);
    // The bottom edge of a rectangle lies outside it, so the last row is bottom - 1.
    panes2007::Line(pDC, m_penGridLine, rect.left, rect.bottom - 1, rect.right, rect.bottom - 1);
}

// The 2003 manager fills the caption and sets its own text colour first; the assignment after it
// must stay last or it would be overwritten.
void CVizoVisualManager2007::OnFillOutlookBarCaption(CDC* pDC, CRect rect, COLORREF& clrText)
{
    CVizoVisualManager2003::OnFillOutlookBarCaption(pDC, rect, clrText);
    if (CanDrawImage())
        clrText = m_clrOutlookCaptionTextNormal;
}

// The 2003 manager draws the button in each state. Its text colour is kept for highlighted and
// pressed buttons, and only the idle ones get a colour of this look, by whether the page is
// active.
COLORREF CVizoVisualManager2007::OnDrawOutlookPageButton(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bPressed,
                                                         BOOL bActive)
{
    const COLORREF clr2003 = CVizoVisualManager2003::OnDrawOutlookPageButton(pDC, rect, bHighlighted, bPressed, bActive);
    if (!CanDrawImage() || bHighlighted || bPressed)
        return clr2003;
    return bActive ? m_clrOutlookCaptionTextNormal : m_clrMenuBarBtnText;
}

// Draws a group's caption for two kinds of pane. A toolbox gets a flat header with an expand box
// at the left; other panes get a framed gradient in normal or special colours. Icon, text and
// collapse glyph are then placed by shared code that starts from xStart.
void CVizoVisualManager2007::OnDrawTasksGroupCaption(CDC* pDC, CVizoTasksPaneGroup* pGroup, BOOL bHighlighted,
                                                     BOOL bSelected, BOOL bCanCollapse)
{
    if (pDC == nullptr || pGroup == nullptr || !CanDrawImage()) {
        CVizoVisualManager2003::OnDrawTasksGroupCaption(pDC, pGroup, bHighlighted, bSelected, bCanCollapse);
        return;
    }
    CVizoGlobalData& gd = VIZOGetGlobalData();
    CVizoTasksPane* pPane = pGroup->m_pPane;
    // The cast yields null for a pane that is no toolbox and for a group without a pane, and both
    // then take the second branch.
    CVizoToolBoxEx* pToolBox = DYNAMIC_DOWNCAST(CVizoToolBoxEx, pPane);
    CRect rect = pGroup->m_rect;
    if (rect.IsRectEmpty())
        return;
    CVizoDrawManager dm(*pDC);
    int xStart = rect.left;
    if (pToolBox != nullptr) {
        // 1.
        CRect rectFill = rect;
        rectFill.DeflateRect(1, 1);
        // Leaves one row free for the line drawn below the gradient. A caption from 0,0 to 100,20
        // gives a fill from 1,1 to 99,18 and a line on y 18 from x 2 to 98.
        rectFill.bottom--;
        const BOOL bFocusedPressed = pToolBox->m_bFocused && bSelected;
        const COLORREF clrLine = CVizoDrawManager::ScaleColorPercent(m_clrFaceFinish, 120);
        // The selected header of a focused toolbox runs the checked gradient from finish to start
        // and has no line under it.
        if (bFocusedPressed)
            dm.FillGradient(rectFill, m_clrCheckedFinish, m_clrCheckedStart, TRUE);
        else
            dm.FillGradient(rectFill, CVizoDrawManager::ScaleColorPercent(m_clrFaceFinish, 105), clrLine, TRUE);
        if (!bFocusedPressed)
            pDC->FillSolidRect(CRect(rectFill.left + 1, rectFill.bottom, rectFill.right - 1, rectFill.bottom + 1),
                               clrLine);
        if (bCanCollapse) {
            // The box is centred in the height. At a scale of 1 and a caption 20 high it starts 5
            // below the top and covers x 6 to 15, so the text part begins at xStart 21.
            const int nBox = CVizoGlobalUtils::ScaleByDPI(9);
            const CRect rectBox(CPoint(rect.left + 6, rect.top + (rect.Height() - nBox) / 2), CSize(nBox, nBox));
            OnDrawExpandCollapseBox(pDC, rectBox, !pGroup->m_bIsCollapsed, gd.m_clrBarText);
            xStart = rectBox.right + 6;
        }
    } else {
        // 2.
        const BOOL bSpecial = pGroup->m_bIsSpecial;
        COLORREF clrDark = bSpecial ? m_clrSpecialCaptionStart : m_clrGroupCaptionStart;
        COLORREF clrLight = bSpecial ? m_clrSpecialCaptionFinish : m_clrGroupCaptionFinish;
        // A style without the hot pair keeps the normal one.
        const COLORREF clrHotDark = bSpecial ? m_clrTaskPaneGroupCaptionHighSpecDark : m_clrTaskPaneGroupCaptionHighDark;
        const COLORREF clrHotLight =
            bSpecial ? m_clrTaskPaneGroupCaptionHighSpecLight : m_clrTaskPaneGroupCaptionHighLight;
        // Both hot colours must be present. Taking just one would mix a hot end with a normal end
        // in the same gradient.
        if (bHighlighted && clrHotDark != kNone && clrHotLight != kNone) {
            clrDark = clrHotDark;
            clrLight = clrHotLight;
        }
        // The type comes from the style document, where a TYPE of 2 is stored as 20. Such types
        // get the caption that is light in the middle and dark at both ends, lower ones a plain
        // gradient.
        if (m_nType < 20)
            dm.FillGradient(rect, clrLight, clrDark, TRUE);
        else
            dm.Fill4ColorsGradient(rect, clrDark, clrLight, clrLight, clrDark, FALSE, 50);
        // 3.
        CRect rectFrame = rect;
        // Moves the frame's bottom edge just below the caption, so it does not cover the last row
        // of the gradient.
        rectFrame.bottom++;
        pDC->Draw3dRect(rectFrame, m_clrGroupBorder, m_clrGroupBorder);
    }
    // A value of -1 in the pane's metrics means the pane has no offset of its own, and the
    // manager's offset is used. The same goes for the vertical offset below.
    const int nHorz = pPane != nullptr && pPane->m_anMetrics[4] != -1 ? pPane->m_anMetrics[4]
                                                                                : m_nGroupCaptionHorzOffset;
    const int nVert = pPane != nullptr && pPane->m_anMetrics[5] != -1 ? pPane->m_anMetrics[5]
                                                                                : m_nGroupCaptionVertOffset;
    // 4.
    int nIconWidth = 0;
    // The icon is dropped when the caption is not wider than the icon plus the offset. nIconWidth
    // then stays 0 and the text moves to the left.
    if (pGroup->m_hIcon != nullptr && pGroup->m_sizeIcon.cx > 0 && rect.Width() > pGroup->m_sizeIcon.cx + nHorz) {
        OnDrawTasksGroupIcon(pDC, pGroup, 5, bHighlighted, bSelected, bCanCollapse);
        nIconWidth = pGroup->m_sizeIcon.cx + 5;
    }
    // 6. The collapse glyph first, so the text stops before it.
    CRect rectGlyph;
    if (bCanCollapse && !pGroup->m_strName.IsEmpty()) {
        const CSize sizeGlyph = CVizoMenuImages::GetImageSize();
        rectGlyph = CRect(CPoint(rect.right - sizeGlyph.cx - 2, rect.top + (rect.Height() - sizeGlyph.cy) / 2),
                          sizeGlyph);
        // In a narrow caption the glyph would run into the icon or the start of the text. An empty
        // rectangle marks it as left out for both the text width and the drawing below.
        if (rectGlyph.left <= xStart + nIconWidth + nHorz)
            rectGlyph.SetRectEmpty();
    }
    // 5.
    COLORREF clrText = kNone;
    // Picks the text colour by falling through: the group's own hot colour, the style's hot
    // colour, the group's own normal colour, the style's normal colour, and the bar text last.
    // Each step is taken only while the colour is still kNone.
    if (pToolBox != nullptr)
        clrText = gd.m_clrBarText;
    else if (bHighlighted && bCanCollapse)
        clrText = pGroup->m_clrTextHot != kNone ? pGroup->m_clrTextHot
                  : pGroup->m_bIsSpecial        ? m_clrTaskPaneGroupCaptionTextHighSpec
                                                : m_clrTaskPaneGroupCaptionTextHigh;
    if (clrText == kNone)
        clrText = pGroup->m_clrText != kNone ? pGroup->m_clrText
                  : pGroup->m_bIsSpecial     ? m_clrTaskPaneGroupCaptionTextSpec
                                             : m_clrTaskPaneGroupCaptionText;
    if (clrText == kNone)
        clrText = gd.m_clrBarText;
    // With a 16 pixel icon nIconWidth is 21, so the text starts 26 after xStart. Without an icon
    // it starts nHorz + 5 after it.
    CRect rectText(xStart + (nIconWidth > 0 ? nIconWidth : nHorz) + 5, rect.top + nVert, rect.right, rect.bottom);
    if (!rectGlyph.IsRectEmpty())
        rectText.right = rectGlyph.left;
    // When nothing is left between the start and the glyph, the text is skipped and the DC is not
    // touched.
    if (!rectText.IsRectEmpty()) {
        CFont* pOldFont = pDC->SelectObject(&gd.m_fontBold);
        const COLORREF clrOld = pDC->SetTextColor(clrText);
        const int nOldMode = pDC->SetBkMode(TRANSPARENT);
        pDC->DrawText(pGroup->m_strName, rectText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
        pDC->SetBkMode(nOldMode);
        pDC->SetTextColor(clrOld);
        pDC->SelectObject(pOldFont);
    }
    if (!rectGlyph.IsRectEmpty()) {
        if (bHighlighted)
            pDC->Draw3dRect(rectGlyph, gd.m_clrBarHilite, gd.m_clrBarShadow);
        // The arrow shows what a click will do: down opens a collapsed group, up closes an open
        // one.
        CVizoMenuImages::DrawCentered(pDC, pGroup->m_bIsCollapsed ? CVizoMenuImages::IdArrowDown
                                                                  : CVizoMenuImages::IdArrowUp,
                                      rectGlyph, CVizoMenuImages::ImageBlack);
    }
}

// Only separators are drawn here; ordinary tasks go to the 2003 manager.
void CVizoVisualManager2007::OnDrawTask(CDC* pDC, CVizoTasksPaneTask* pTask, CVizoToolBarImages* pImages, BOOL bHighlighted, BOOL bSelected)
{
    if (pDC == nullptr || pTask == nullptr || !pTask->m_bIsSeparator || !CanDrawImage()) {
        CVizoVisualManager2003::OnDrawTask(pDC, pTask, pImages, bHighlighted, bSelected);
        return;
    }
    const CRect& r = pTask->m_rect;
    // The line is one pixel high at half the height. A separator from y 10 to 30 is drawn on row
    // 20. Its colours start and end with the interior colour and hold the border colour between,
    // so both ends fade into the group.
    const int y = r.top + r.Height() / 2;
    CVizoDrawManager dm(*pDC);
    dm.Fill4ColorsGradient(CRect(r.left, y, r.right, y + 1), m_clrGroupInteriorFinish, m_clrGroupBorder,
                           m_clrGroupBorder, m_clrGroupInteriorFinish, FALSE, 50);
}

void CVizoVisualManager2007::OnDrawTasksPaneScrollButton(CDC* pDC, CRect rect, int nOffset, int nImageID,
                                                         BOOL bHighlighted)
{
    if (pDC == nullptr || !CanDrawImage() || !m_ctrlTaskScrollBtn.IsValid()) {
        CVizoVisualManager2003::OnDrawTasksPaneScrollButton(pDC, rect, nOffset, nImageID, bHighlighted);
        return;
    }
    CRect rectImage = rect;
    // The image starts one row above the button, while the glyph is centred in the unchanged
    // rectangle.
    rectImage.top--;
    m_ctrlTaskScrollBtn.Draw(pDC, rectImage, bHighlighted ? 1 : 0);
    CVizoMenuImages::DrawCentered(pDC, nImageID, rect, CVizoMenuImages::ImageBlack);
}

// Fills the header with a gradient that has the same colour at both edges and the second colour in
// the middle. Luna Blue takes the window caption's colours, other styles the global bar colours.
void CVizoVisualManager2007::OnFillPropSheetHeaderArea(CDC* pDC, CVizoPropertySheet* pSheet, CRect rect)
{
    if (pDC == nullptr || !CanDrawImage()) {
        CVizoVisualManager::OnFillPropSheetHeaderArea(pDC, pSheet, rect);
        return;
    }
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const BOOL bBlue = Style_ == VS2007_LunaBlue;
    const COLORREF clrStart = bBlue ? m_clrAppCaptionActiveStart : gd.m_clrBarHilite;
    const COLORREF clrFinish = bBlue ? m_clrAppCaptionActiveFinish : gd.m_clrBarLight;
    CVizoDrawManager dm(*pDC);
    dm.Fill4ColorsGradient(rect, clrStart, clrFinish, clrFinish, clrStart, TRUE, 50);
}

int CVizoVisualManager2007::OnFillPopupWindowBackground(CDC* pDC, CRect rect)
{
    if (pDC == nullptr || !CanDrawImage())
        return CVizoVisualManager2003::OnFillPopupWindowBackground(pDC, rect);
    CVizoDrawManager dm(*pDC);
    dm.FillGradient(rect, m_clrPopupGradientDark, m_clrPopupGradientLight, TRUE);
    return 0;
}

// Fills the caption only if it is small or no window is given. A full caption is left to the 2003
// manager, and just its text colour is replaced.
COLORREF CVizoVisualManager2007::OnFillPopupWindowCaption(CDC* pDC, CRect rect, CVizoPopupWindow* pPopupWnd)
{
    if (!CanDrawImage())
        return CVizoVisualManager2003::OnFillPopupWindowCaption(pDC, rect, pPopupWnd);
    if (pPopupWnd != nullptr && !pPopupWnd->m_bSmallCaption) {
        CVizoVisualManager2003::OnFillPopupWindowCaption(pDC, rect, pPopupWnd);
        return m_clrOutlookCaptionTextNormal;
    }
    if (pPopupWnd != nullptr) {
        // For these anchors the fill is extended by the arrow's size, to the left for 1 and
        // upwards for 3 to 5. With an arrow size of 10 and anchor 3, a caption top of 12 becomes
        // 2. Other anchors leave the rectangle as it is.
        const int nKind = pPopupWnd->m_nCalloutAnchor;
        if (nKind == 1)
            rect.left -= pPopupWnd->m_nArrowSize;
        else if (nKind >= 3 && nKind <= 5)
            rect.top -= pPopupWnd->m_nArrowSize;
    }
    // Without a DC only the text colour is wanted, so the fill is skipped.
    if (pDC != nullptr)
        pDC->FillSolidRect(rect, m_clrPopupGradientLight);
    return m_clrOutlookCaptionTextNormal;
}

// Handles only the task pane's mini frame; other frames, and a null one, go to the XP manager. The
// null test must stand before IsKindOf in the condition.
void CVizoVisualManager2007::OnDrawMiniFrameBorder(CDC* pDC, CVizoMiniFrameWnd* pFrameWnd, CRect rect,
                                                   int nBorderWidth, int nBorderHeight)
{
    if (pDC == nullptr || !CanDrawImage() || pFrameWnd == nullptr ||
        !pFrameWnd->IsKindOf(RUNTIME_CLASS(CVizoTaskPaneMiniFrameWnd))) {
        CVizoVisualManagerXP::OnDrawMiniFrameBorder(pDC, pFrameWnd, rect, nBorderWidth, nBorderHeight);
        return;
    }
    panes2007::FloatingFrame(pDC, rect, CRect(nBorderWidth, nBorderHeight, nBorderWidth, nBorderHeight),
                             &m_floatingBorderBrush, &VIZOGetGlobalData().m_brBarFace);
}

// Paints the same frame as the task pane's mini frame, but takes the widths from the system's
// fixed frame metrics because the caller passes none. With a metric of 3, the inner brush gets 1
// pixel.
void CVizoVisualManager2007::OnDrawFloatingToolbarBorder(CDC* pDC, CVizoToolBar* pToolBar, CRect rect)
{
    if (pDC == nullptr || !CanDrawImage()) {
        CVizoVisualManagerXP::OnDrawFloatingToolbarBorder(pDC, pToolBar, rect);
        return;
    }
    const int cx = ::GetSystemMetrics(SM_CXFIXEDFRAME);
    const int cy = ::GetSystemMetrics(SM_CYFIXEDFRAME);
    panes2007::FloatingFrame(pDC, rect, CRect(cx, cy, cx, cy), &m_floatingBorderBrush,
                             &VIZOGetGlobalData().m_brBarFace);
}

int CVizoVisualManager2007::GetExplorerNavHistoryButtonImageState(BOOL bHighlighted, BOOL bDisabled)
{
    if (!CanDrawImage())
        return CVizoVisualManager2003::GetExplorerNavHistoryButtonImageState(bHighlighted, bDisabled);
    // The slot passes no pressed state: a hot button takes the pressed image.
    if (bDisabled)
        return 5;
    return bHighlighted ? 1 : 0;
}

// A separator is drawn with pens and so needs no image; a tab needs the ribbon push button image
// or it goes to the XP manager.
void CVizoVisualManager2007::OnDrawTabCtrlTab(CDC* pDC, CVizoTabCtrl* pTab, CRect rect, int iTab, BOOL bSelected,
                                              BOOL bHot, BOOL bPressed, BOOL bSeparator)
{
    if (pDC == nullptr || !CanDrawImage() || (!bSeparator && !m_ctrlRibbonBtnPush.IsValid())) {
        CVizoVisualManagerXP::OnDrawTabCtrlTab(pDC, pTab, rect, iTab, bSelected, bHot, bPressed, bSeparator);
        return;
    }
    if (bSeparator) {
        CPen penWhite(PS_SOLID, 1, RGB(255, 255, 255));
        // The separator takes the last two columns of the tab, one pixel in from top and bottom.
        // The local white pen lives until the return, which covers the whole call.
        DrawSeparator(pDC, CRect(rect.right - 2, rect.top + 1, rect.right, rect.bottom - 1), m_penSeparatorLight,
                      penWhite, FALSE);
        return;
    }
    // The window handle is tested before IsWindowEnabled, which needs a real window. Disabled wins
    // over the other states, then selected or pressed, then hot, so a disabled selected tab shows
    // image 3.
    const BOOL bDisabled = pTab != nullptr && pTab->GetSafeHwnd() != nullptr && !pTab->IsWindowEnabled();
    m_ctrlRibbonBtnPush.Draw(pDC, rect, bDisabled ? 3 : (bSelected || bPressed) ? 2 : bHot ? 1 : 0);
}

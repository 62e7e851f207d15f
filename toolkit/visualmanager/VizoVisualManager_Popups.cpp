// The visual manager's defaults for smart docking, popup windows, content colours and the planner.
#include "VizoVisualManager.h"

#include "VizoGlobalData.h"

#include "VizoDrawManager.h"
#include "VizoPlannerView.h"
#include "VizoPopupWindow.h"

#include "Bitmap.h"
#include "DC.h"
#include "Pen.h"
#include "WinGdi.h"
#include "WinUser.h"

#include <algorithm>

namespace {

// Calls the Win32 function directly to get its integer result, which callers pass on as their own;
// 0 means no DC or a failed fill.
int FillPopupWith(CDC* pDC, const CRect& rect, CBrush& br)
{
    return pDC ? ::FillRect(pDC->GetSafeHdc(), rect, static_cast<HBRUSH>(br.GetSafeHandle())) : 0;
}

// A popup's caption button is pressed while pushed under the mouse.
BOOL IsPopupButtonPressed(CVizoButton* pButton)
{
    return pButton != nullptr && pButton->IsPressed();
}

CVizoPlannerManagerCtrl* PlannerOf(CVizoPlannerView* pView)
{
    return pView ? pView->GetPlanner() : nullptr;
}

// 0xFF000000 is the planner code's mark for "no colour". Its high byte sets it apart from real
// black, 0x00000000, and it is a different value from the -1 used elsewhere, so the two must not
// be mixed in comparisons.
COLORREF PlannerBackground(CVizoPlannerView* pView)
{
    CVizoPlannerManagerCtrl* pPlanner = PlannerOf(pView);
    return pPlanner ? pPlanner->m_clrBackground : 0xFF000000u;
}

// IsKindOf also accepts classes derived from the day view; a null view is simply not a day view.
BOOL IsDayView(CVizoPlannerView* pView)
{
    return pView && pView->IsKindOf(RUNTIME_CLASS(CVizoPlannerViewDay));
}

} // namespace

void CVizoVisualManager::GetSmartDockingColors(COLORREF& clrBase, COLORREF& clrBorder)
{
    clrBase = VIZOGetGlobalData().m_clrBarFace;
    clrBorder = VIZOGetGlobalData().m_clrBarShadow;
}

COLORREF CVizoVisualManager::GetSmartDockingHighlightColor()
{
    return VIZOGetGlobalData().m_clrActiveCaption;
}

int CVizoVisualManager::GetSmartDockingTheme()
{
    return 1;
}

int CVizoVisualManager::OnFillPopupWindowBackground(CDC* pDC, CRect rect)
{
    return FillPopupWith(pDC, rect, VIZOGetGlobalData().m_brBarFace);
}

// Draws two nested one pixel frames: a dark one on rect, then a raised one inside it. A rect of 0,
// 0, 100, 50 gives an inner frame of 1, 1, 99, 49.
void CVizoVisualManager::OnDrawPopupWindowBorder(CDC* pDC, CRect rect)
{
    if (!pDC)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    pDC->Draw3dRect(rect, gd.m_clrBarDkShadow, gd.m_clrBarDkShadow);
    rect.DeflateRect(1, 1);
    pDC->Draw3dRect(rect, gd.m_clrBarHilite, gd.m_clrBarShadow);
}

COLORREF CVizoVisualManager::GetPopupWindowBorderColor()
{
    return VIZOGetGlobalData().m_clrBarDkShadow;
}

void CVizoVisualManager::OnDrawPopupWindowRoundedBorder(CDC* pDC, CRect rect, CVizoPopupWindow* pPopupWnd, int nCornerSize)
{
    if (!pDC)
        return;
    // RoundRect fills its inside with the selected brush, so the null brush is what preserves the
    // popup's content.
    CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
    CPen penOuter(PS_SOLID, 1, VIZOGetGlobalData().m_clrBarShadow);
    CPen* pOldPen = pDC->SelectObject(&penOuter);
    // The outer curve is one pixel larger than the inner, so nCornerSize 8 uses 9 and then 8 as
    // the corner ellipse size.
    pDC->RoundRect(rect, CPoint(nCornerSize + 1, nCornerSize + 1));
    rect.DeflateRect(1, 1);
    CPen penInner(PS_SOLID, 1, VIZOGetGlobalData().m_clrBarLight);
    pDC->SelectObject(&penInner);
    pDC->RoundRect(rect, CPoint(nCornerSize, nCornerSize));
    // pOldPen came from the first selection, so this one call releases penInner and puts back the
    // DC's original pen; penOuter was already released when penInner was selected.
    pDC->SelectObject(pOldPen);
    if (pOldBrush)
        pDC->SelectObject(pOldBrush);
}

// Fills the caption and returns the text colour that suits that fill, so the two must change
// together. Both fills accept a null DC, which lets a caller ask for the colour alone.
COLORREF CVizoVisualManager::OnFillPopupWindowCaption(CDC* pDC, CRect rect, CVizoPopupWindow* pPopupWnd)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (pPopupWnd) {
        // Cover the part still sliding in.
        const int nOffset = pPopupWnd->m_nArrowSize;
        // Anchor 1 moves the left edge out by m_nArrowSize and anchors 3 to 5 move the top edge;
        // with other values rect is unchanged. With a size of 10, a left edge of 12 becomes 2.
        if (pPopupWnd->m_nCalloutAnchor == 1)
            rect.left -= nOffset;
        else if (pPopupWnd->m_nCalloutAnchor >= 3 && pPopupWnd->m_nCalloutAnchor <= 5)
            rect.top -= nOffset;
    }
    // The plain popup background needs a popup with a small caption and without m_bCaptionOption2.
    // Other cases, including a null popup, get the active caption look.
    if (!pPopupWnd || !pPopupWnd->m_bSmallCaption || pPopupWnd->m_bCaptionOption2) {
        FillPopupWith(pDC, rect, gd.m_brActiveCaption);
        return gd.m_clrCaptionText;
    }
    OnFillPopupWindowBackground(pDC, rect);
    return gd.m_clrBarText;
}

COLORREF CVizoVisualManager::GetPopupWindowCaptionTextColor(CVizoPopupWindow* pPopupWnd, BOOL bFlag)
{
    return VIZOGetGlobalData().m_clrCaptionText;
}

COLORREF CVizoVisualManager::GetPopupWindowTextColor(CVizoPopupWindow* pPopupWnd)
{
    return VIZOGetGlobalData().m_clrBarText;
}

COLORREF CVizoVisualManager::GetPopupWindowLinkTextColor(CVizoPopupWindow* pPopupWnd, BOOL bHighlighted)
{
    return bHighlighted ? VIZOGetGlobalData().m_clrHotLinkVisitedText : VIZOGetGlobalData().m_clrHotLinkNormalText;
}

// Lets the parent's background show through the button. That needs a real window, so a button not
// yet created returns FALSE with nothing painted.
int CVizoVisualManager::OnFillPopupWindowButton(CDC* pDC, CRect rect, CVizoButton* pButton)
{
    if (!pDC || !pButton)
        return FALSE;
    return pButton->GetSafeHwnd() ? VIZOGetGlobalData().DrawParentBackground(pButton, pDC, rect) : FALSE;
}

// Raised and pressed looks use the same four colours with the light and dark sides swapped. A null
// button counts as not pressed and is drawn raised.
int CVizoVisualManager::OnDrawPopupWindowButtonBorder(CDC* pDC, CRect rect, CVizoButton* pButton)
{
    if (!pDC)
        return FALSE;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (!IsPopupButtonPressed(pButton)) {
        pDC->Draw3dRect(rect, gd.m_clrBarLight, gd.m_clrBarDkShadow);
        rect.DeflateRect(1, 1);
        pDC->Draw3dRect(rect, gd.m_clrBarHilite, gd.m_clrBarShadow);
    } else if (gd.IsHighContrastMode())
        pDC->Draw3dRect(rect, gd.m_clrHilite, gd.m_clrHilite);
    else {
        pDC->Draw3dRect(rect, gd.m_clrBarDkShadow, gd.m_clrBarLight);
        rect.DeflateRect(1, 1);
        pDC->Draw3dRect(rect, gd.m_clrBarShadow, gd.m_clrBarHilite);
    }
    return TRUE;
}

BOOL CVizoVisualManager::IsPopupWindowButtonThemed(CVizoButton* pButton)
{
    return FALSE;
}

// Callers should pass the same bNormalState here and to GetHighlightTextColor, or the text colour
// of one pair lands on the background of the other.
COLORREF CVizoVisualManager::GetHighlightColor(CWnd* pWnd, BOOL bNormalState)
{
    return bNormalState ? m_clrHighlight : m_clrLightHighlight;
}

COLORREF CVizoVisualManager::GetHighlightTextColor(CWnd* pWnd, BOOL bNormalState)
{
    return bNormalState ? m_clrHighlightText : m_clrLightHighlightText;
}

COLORREF CVizoVisualManager::GetAlternateBackgroundColor(CWnd* pWnd)
{
    return static_cast<COLORREF>(-1);
}

// The system colour brush belongs to Windows, so callers must not delete it.
CBrush& CVizoVisualManager::GetContentBackgroundBrush(CWnd* pWnd)
{
    return *CBrush::FromHandle(::GetSysColorBrush(COLOR_WINDOW));
}

COLORREF CVizoVisualManager::GetContentTextColor(CWnd* pWnd)
{
    return ::GetSysColor(COLOR_WINDOWTEXT);
}

COLORREF CVizoVisualManager::GetContentBackgroundColor(CWnd* pWnd)
{
    return static_cast<COLORREF>(-1);
}

COLORREF CVizoVisualManager::GetAccentTextColor(CWnd* pWnd)
{
    return static_cast<COLORREF>(-1);
}

COLORREF CVizoVisualManager::GetContentLineColor(CWnd* pWnd)
{
    return 0x808080;
}

BOOL CVizoVisualManager::IsContentBorder3D(CWnd* pWnd)
{
    return TRUE;
}

void CVizoVisualManager::OnFillLightBackground(CDC* pDC, CWnd* pWnd, CRect rect)
{
    if (pDC)
        pDC->FillSolidRect(rect, VIZOGetGlobalData().m_clrBarLight);
}

// The colour is a COLORREF, stored as 0x00BBGGRR, so 0xFFFF00 is full blue and green: cyan. The
// outline uses whatever pen the caller has selected.
void CVizoVisualManager::OnDrawPlannerRoundFrame(CDC* pDC, CRect rect, CVizoPlannerView* pView)
{
    if (!pDC)
        return;
    CBrush br;
    br.CreateSolidBrush(0xFFFF00);
    CBrush* pOldBrush = pDC->SelectObject(&br);
    pDC->RoundRect(rect, CPoint(5, 5));
    pDC->SelectObject(pOldBrush);
}

BOOL CVizoVisualManager::IsPlannerFlatStyle()
{
    return FALSE;
}

// Returns the text colour for the caption. The caller gets a valid colour even when nothing is
// painted, as with a null DC or an ordinary month day.
COLORREF CVizoVisualManager::OnDrawPlannerCaption(CDC* pDC, CVizoPlannerView* pView, CRect rect, BOOL bToday, BOOL bSelected, BOOL bNoLine)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    COLORREF clrText = gd.m_clrBtnText;
    // The month view draws its ordinary day captions itself.
    if (pView && pView->IsKindOf(RUNTIME_CLASS(CVizoPlannerViewMonth)) && !bToday && !bSelected)
        return clrText;
    if (!pDC)
        return clrText;
    rect.DeflateRect(1, 1);
    // Today is tested before selection, so a day that is both keeps the today fill and normal text
    // colour. It also gets its bottom line regardless of bNoLine, which is read in the other
    // branch.
    if (bToday) {
        pDC->FillRect(rect, &gd.m_brBtnFace);
        pDC->FillRect(rect, &gd.m_brLight);
    } else {
        if (bSelected) {
            pDC->FillRect(rect, &gd.m_brHilite);
            clrText = gd.m_clrTextHilite;
        } else
            pDC->FillRect(rect, &gd.m_brBtnFace);
        if (bNoLine)
            return clrText;
    }
    CPen pen(PS_SOLID, 1, bToday ? gd.m_clrBarShadow : gd.m_clrBtnShadow);
    CPen* pOldPen = pDC->SelectObject(&pen);
    // LineTo leaves out its end point, so ending at rect.right colours the last column inside the
    // rectangle and no further.
    pDC->MoveTo(rect.left, rect.bottom - 1);
    pDC->LineTo(rect.right, rect.bottom - 1);
    pDC->SelectObject(pOldPen);
    return clrText;
}

// Returns the DC's previous text colour as an integer, or 0 without a DC. A previous colour of
// black gives 0 as well, so the result cannot serve as a success test.
int CVizoVisualManager::OnDrawPlannerCaptionText(CDC* pDC, CVizoPlannerView* pView, CRect rect, const CString& strText, COLORREF clrText, UINT nFormat, BOOL bHighlight)
{
    if (!pDC)
        return 0;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (bHighlight) {
        CRect rectBox(rect);
        rectBox.DeflateRect(1, 1);
        // The box is the text width plus 4, capped at the space available. For rect 0 to 100 and
        // text 40 wide, the box is 1 to 99 at first and cx is 44: centred it spans 28 to 72,
        // right-aligned 55 to 99, left-aligned 1 to 45.
        const int cx = std::min<int>(pDC->GetTextExtent(strText).cx + 4, rectBox.Width());
        switch (nFormat & (DT_CENTER | DT_RIGHT)) {
        case DT_CENTER:
            rectBox.left = rectBox.CenterPoint().x - cx / 2;
            rectBox.right = rectBox.left + cx;
            break;
        case DT_RIGHT:
            rectBox.left = rectBox.right - cx;
            break;
        // DT_LEFT is 0, so left alignment has no case of its own and arrives here.
        default:
            rectBox.right = rectBox.left + cx;
        }
        pDC->FillRect(rectBox, &gd.m_brHilite);
        clrText = gd.m_clrTextHilite;
    }
    // The text is laid out in the full rectangle, not in the highlight box, so both must follow
    // the same alignment flags to line up.
    rect.DeflateRect(2, 0);
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    pDC->DrawText(strText, rect, nFormat | DT_SINGLELINE | DT_VCENTER);
    pDC->SetTextColor(clrOld);
    return static_cast<int>(clrOld);
}

void CVizoVisualManager::OnDrawPlannerAppointment(CDC* pDC, CVizoPlannerView* pView, CRect rect, BOOL bWorkTime)
{
    if (!pDC)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // The pattern brush is built on first use and kept in the member for later calls. The bitmap
    // may go away afterwards, as a pattern brush does not depend on it.
    if (!m_brReserved.GetSafeHandle()) {
        // A 50 % checker.
        static const WORD bits[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
        CBitmap bmp;
        bmp.CreateBitmap(8, 8, 1, 1, bits);
        m_brReserved.CreatePatternBrush(&bmp);
    }
    // The mark stays in place in high contrast. Otherwise the planner's own colour is preferred
    // and m_clrPlanner fills in when it has none.
    COLORREF clr = 0xFF000000u;
    if (!gd.IsHighContrastMode()) {
        clr = PlannerBackground(pView);
        if (clr == 0xFF000000u)
            clr = m_clrPlanner;
    }
    CVizoPlannerManagerCtrl* pPlanner = PlannerOf(pView);
    // A view without a planner is treated as style 0 and so takes the checker path.
    const int nStyle = pPlanner ? pPlanner->m_nDrawingStyle : 0;
    if (nStyle == 0 || nStyle == 1 || nStyle == 4 || nStyle == 5) {
        // A monochrome pattern brush takes its two colours from the DC: 0 bits use the text
        // colour, 1 bits the background colour. So clr alternates with white in working time and
        // with grey outside it, and both DC colours must be put back.
        const COLORREF clrOldText = pDC->SetTextColor(clr);
        const COLORREF clrOldBk = pDC->SetBkColor(bWorkTime ? RGB(255, 255, 255) : RGB(128, 128, 128));
        pDC->FillRect(rect, &m_brReserved);
        pDC->SetBkColor(clrOldBk);
        pDC->SetTextColor(clrOldText);
        return;
    }
    if (clr != 0xFF000000u && bWorkTime) {
        pDC->FillSolidRect(rect, clr);
        return;
    }
    pDC->FillRect(rect, bWorkTime ? &gd.m_brWindow : &gd.m_brBtnFace);
}

// clrBack and clrText are read as well as written: set them to 0xFF000000 to ask for defaults,
// since other values are kept unless the selection replaces them. The steps run in order:
// selection, background default, text default, then shades derived from the final background.
COLORREF CVizoVisualManager::GetPlannerViewColors(CVizoPlannerView* pView, BOOL bSelected, BOOL bSecond, DWORD dwDrawFlags, COLORREF& clrBack, COLORREF& clr1, COLORREF& clr2, COLORREF& clr3, COLORREF& clrText)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const COLORREF kNone = 0xFF000000u;
    const BOOL bStyled = (dwDrawFlags & 0x1) && gd.m_nBitsPerPixel > 8 && !gd.IsHighContrastMode();
    // Flag 0x4 suppresses the selection look, but clr3 further down depends on bSelected itself,
    // so a selected item keeps the window frame colour there.
    const BOOL bSelection = bSelected && !(dwDrawFlags & 0x4);
    const BOOL bDay = IsDayView(pView);
    if (bSelection) {
        if (!bDay) {
            clrBack = gd.m_clrHilite;
            clrText = gd.m_clrTextHilite;
        } else if (!bSecond) {
            // In a day view a selected item with bSecond set gets no colours here and falls
            // through to the defaults below.
            clrBack = gd.m_clrBtnFace;
            clrText = gd.m_clrBtnText;
        }
    }
    BOOL bDefaultUsed = FALSE;
    if (clrBack == kNone) {
        // Styled drawing or flag 0x20000 uses the planner's colour, then m_clrPlanner. Without
        // either, a second item outside the day view keeps 0xFF000000, so the caller must be ready
        // to receive it.
        if (bStyled || (dwDrawFlags & 0x20000)) {
            clrBack = PlannerBackground(pView);
            if (clrBack == kNone) {
                clrBack = m_clrPlanner;
                bDefaultUsed = TRUE;
            }
        } else if (bDay || !bSecond)
            clrBack = gd.m_clrBarWindow;
    }
    clr1 = clrBack;
    // Bar text is chosen when m_clrPlanner was used without styling, which can happen just through
    // flag 0x20000; other cases get window text.
    if (clrText == kNone)
        clrText = !bDefaultUsed || bStyled ? gd.m_clrWindowText : gd.m_clrBarText;
    clr2 = clr3 = gd.m_clrWindowFrame;
    if (!bStyled || clrBack == kNone)
        return gd.m_clrWindowFrame;
    // For a styled, unselected item with its own background, clr1 becomes a blend with white,
    // while clr2, clr3 and the result share one blend with black. A selected item keeps clr1 equal
    // to clrBack.
    if (!bSelection)
        clr1 = bDefaultUsed ? RGB(255, 255, 255) : CVizoDrawManager::BlendColors(clrBack, RGB(255, 255, 255), 25);
    clr2 = CVizoDrawManager::BlendColors(clrBack, RGB(0, 0, 0), 75);
    if (!bSelected)
        clr3 = clr2;
    return clr2;
}

// Reads the colour held by the view itself, whereas PlannerBackground reads the planner's.
COLORREF CVizoVisualManager::GetPlannerViewBackgroundColor(CVizoPlannerView* pView)
{
    const COLORREF clr = pView ? pView->m_clrBackground : 0xFF000000u;
    return clr == 0xFF000000u ? VIZOGetGlobalData().m_clrBarWindow : clr;
}

COLORREF CVizoVisualManager::GetPlannerSeparatorColor(CVizoPlannerView* pView, BOOL bWorkingHours, BOOL bHour, BOOL bLastLine)
{
    return 0xFF000000u;
}

COLORREF CVizoVisualManager::GetPlannerHourLineColor(CVizoPlannerView* pView, BOOL bWorkingHours, BOOL bHour)
{
    return m_clrPlannerHourLine;
}

// clrLine and the returned text colour are set even without a DC.
COLORREF CVizoVisualManager::OnFillPlannerTimeBar(CDC* pDC, CVizoPlannerView* pView, CRect rect, COLORREF& clrLine)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (pDC)
        pDC->FillRect(rect, &gd.m_brBtnFace);
    clrLine = gd.m_clrBtnShadow;
    return gd.m_clrBtnText;
}

void CVizoVisualManager::OnDrawPlannerTimeBarLine(CDC* pDC, CVizoPlannerView* pView, CRect rect)
{
    if (!pDC)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    pDC->FillRect(rect, &gd.m_brActiveCaption);
    CPen* pOldPen = pDC->SelectObject(&gd.m_penBarShadow);
    // A schedule view gets its separator down the right edge; other views, and a null one, get it
    // along the bottom.
    if (pView && pView->IsKindOf(RUNTIME_CLASS(CVizoPlannerViewSchedule))) {
        pDC->MoveTo(rect.right - 1, rect.top);
        pDC->LineTo(rect.right - 1, rect.bottom);
    } else {
        pDC->MoveTo(rect.left, rect.bottom - 1);
        pDC->LineTo(rect.right, rect.bottom - 1);
    }
    pDC->SelectObject(pOldPen);
}

int CVizoVisualManager::OnFillPlannerWeekBar(CDC* pDC, CVizoPlannerView* pView, CRect rect)
{
    return FillPopupWith(pDC, rect, VIZOGetGlobalData().m_brBtnFace);
}

UINT CVizoVisualManager::GetPlannerDrawFlags()
{
    return 0;
}

int CVizoVisualManager::GetPlannerMonthCaptionStyle()
{
    return 1;
}

int CVizoVisualManager::GetPlannerRowExtraHeight()
{
    return 0;
}

// The same member is the fallback in OnDrawPlannerAppointment and GetPlannerViewColors, so
// changing one of them alone would make their default colours differ.
COLORREF CVizoVisualManager::GetPlannerDefaultSlotColor()
{
    return m_clrPlanner;
}

void CVizoVisualManager::OnFillPlannerHeader(CDC* pDC, CVizoPlannerView* pView, CRect rect)
{
    if (!pDC)
        return;
    pDC->FillRect(rect, &VIZOGetGlobalData().m_brBtnFace);
    pDC->Draw3dRect(rect, VIZOGetGlobalData().m_clrBtnHilite, VIZOGetGlobalData().m_clrBtnShadow);
}

// The two edge colours are swapped compared with OnFillPlannerHeader, so a cell looks sunken in
// the raised header.
void CVizoVisualManager::OnDrawPlannerHeaderCell(CDC* pDC, CVizoPlannerView* pView, CRect rect)
{
    if (pDC)
        pDC->Draw3dRect(rect, VIZOGetGlobalData().m_clrBtnShadow, VIZOGetGlobalData().m_clrBtnHilite);
}

void CVizoVisualManager::OnFillPlannerAllDayArea(CDC* pDC, CVizoPlannerView* pView, CRect rect)
{
    if (pDC)
        pDC->FillSolidRect(rect, VIZOGetGlobalData().m_clrBtnShadow);
}

// Paints over the fill of OnFillPlannerAllDayArea, so the area must be drawn first. A cell that is
// not selected is left as it is, even for today.
void CVizoVisualManager::OnDrawPlannerAllDayCell(CDC* pDC, CVizoPlannerView* pView, CRect rect, BOOL bToday, BOOL bSelected)
{
    if (pDC && bSelected)
        pDC->FillRect(rect, &VIZOGetGlobalData().m_brWindow);
}

COLORREF CVizoVisualManager::GetPlannerSelectionColor(CVizoPlannerView* pView)
{
    return VIZOGetGlobalData().m_clrHilite;
}

COLORREF CVizoVisualManager::GetPlannerDayLineColor(CVizoPlannerView* pView)
{
    return VIZOGetGlobalData().m_clrWindowFrame;
}

void CVizoVisualManager::SetPlannerCellState(int nState1, int nState2)
{
    m_nPlannerCellState1 = 0;
    m_nPlannerCellState2 = 0;
}

void CVizoVisualManager::SetPlannerMonthItemMode(int nValue)
{
    m_nPlannerMonthItemMode = nValue;
}

// The VS2012 family's docking panes and what surrounds them: accent-filled
// active captions with a dotted gripper after the title, flat caption
// buttons, accent strips on auto-hide buttons, mini frames, sliders, the
// caption (message) bar, the Outlook bar and the tasks pane background.
#include "VizoVisualManagerVS2012.h"

#include "VizoAutoHideButton.h"
#include "VizoBaseToolBar.h"
#include "VizoCaptionBar.h"
#include "VizoCaptionButton.h"
#include "VizoDockingControlBar.h"
#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoMenuImages.h"
#include "VizoMiniFrameWnd.h"
#include "VizoSlider.h"
#include "VizoSplitterWnd.h"
#include "VizoTasksPane.h"
#include "VizoToolbarButton.h"

#include "DC.h"
#include "MDIFrameWnd.h"

#include <algorithm>

namespace {

constexpr COLORREF kPaneNone = static_cast<COLORREF>(-1);
constexpr DWORD kPaneLeft = 0x1000;
constexpr DWORD kPaneTop = 0x2000;
constexpr DWORD kPaneRight = 0x4000;
constexpr DWORD kPaneBottom = 0x8000;
constexpr int kPaneStripWidth = 6;
constexpr int kPaneStripInset = 3;
// A gripper needs at least this much room after the caption text.
constexpr int kPaneGripperRoom = 11;

BOOL Vs12AllBytesAbove(COLORREF clr, int nLimit)
{
    return GetRValue(clr) > nLimit && GetGValue(clr) > nLimit && GetBValue(clr) > nLimit;
}

} // namespace

// Light and dark styles in colour mode draw panes themselves; the blue
// style and the fallback keep the VS2010 (or VS2005) look.
BOOL CVizoVisualManagerVS2012::IsFlatPaneStyle() const
{
    return !IsReducedColorMode() && m_Style != VS2012_Blue;
}

COLORREF CVizoVisualManagerVS2012::OnFillDockingBarCaption(CDC* pDC, CVizoDockingControlBar* pBar, BOOL bActive, CRect rect)
{
    if (!IsFlatPaneStyle() || !pDC)
        return CVizoVisualManagerVS2010::OnFillDockingBarCaption(pDC, pBar, bActive, rect);
    rect.bottom++;
    if (bActive) {
        pDC->FillRect(rect, &m_brAccent);
        return GetAccentContrastTextColor();
    }
    pDC->FillRect(rect, &VIZOGetGlobalData().m_brBarFace);
    return VIZOGetGlobalData().m_clrBarText;
}

void CVizoVisualManagerVS2012::OnDrawDockingBarCaptionText(CDC* pDC, CVizoDockingControlBar* pBar, BOOL bActive,
                                                           const CString& strText, CRect rect)
{
    if (IsReducedColorMode() || !pDC) {
        CVizoVisualManagerVS2010::OnDrawDockingBarCaptionText(pDC, pBar, bActive, strText, rect);
        return;
    }
    // 1.
    long long xGripper = rect.left;
    if (!strText.IsEmpty()) {
        CString str = strText;
        pDC->DrawText(str, rect, DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER);
        const CSize sizeText = pDC->GetTextExtent(strText);
        xGripper = static_cast<long long>(rect.left) + sizeText.cx + sizeText.cy / 2;
    }
    // 2.
    if (static_cast<long long>(rect.right) - xGripper < kPaneGripperRoom || m_Style == VS2012_Blue)
        return;
    // 3.
    CRect rectGripper = rect;
    rectGripper.left = static_cast<int>(xGripper);
    if (bActive) {
        const COLORREF clrDots = (m_Style == VS2012_Dark || m_bLightAccent) ? m_clrAccentText : m_clrAccentHighlight;
        DrawGripperDots(pDC, rectGripper, TRUE, pBar, clrDots, m_clrAccent);
    } else {
        OnDrawBarGripper(pDC, rectGripper, TRUE, pBar);
    }
}

void CVizoVisualManagerVS2012::OnDrawCaptionButton(CDC* pDC, CVizoCaptionButton* pButton, BOOL bActive, BOOL bHorizontal,
                                                   BOOL bMaximised, BOOL bDisabled, int nImageID)
{
    if (!IsFlatPaneStyle() || !pDC || !pButton) {
        CVizoVisualManagerVS2005::OnDrawCaptionButton(pDC, pButton, bActive, bHorizontal, bMaximised, bDisabled, nImageID);
        return;
    }
    const BOOL bDark = m_Style == VS2012_Dark;
    const CRect rect = pButton->GetRect();
    const BOOL bPressed = pButton->IsPressed();
    const BOOL bHighlighted = pButton->IsHighlighted() || pButton->m_bDroppedDown;
    const BOOL bHot = bHighlighted && !bDisabled;
    if (!rect.IsRectEmpty() && (bPressed || bHot)) {
        if (!bActive) {
            pDC->FillRect(rect, bPressed && bHot ? &m_brAccent : &m_highlightBrush);
        } else {
            COLORREF clr;
            if (bPressed && bHot)
                clr = bDark ? m_clrAccentHighlight : m_clrAccentText;
            else
                clr = bDark ? m_clrAccentText : m_clrAccentHighlight;
            pDC->FillSolidRect(rect, clr);
        }
    }
    const int nImage = nImageID != -1 ? nImageID : pButton->GetIconID(bHorizontal, bMaximised);
    if (nImage == -1)
        return;
    const CSize sizeImage = CVizoMenuImages::GetImageSize();
    const CPoint ptImage(rect.left + (rect.Width() - sizeImage.cx) / 2, rect.top + (rect.Height() - sizeImage.cy) / 2);
    OnDrawCaptionButtonIcon(pDC, pButton, nImage, bActive, bDisabled, ptImage);
}

void CVizoVisualManagerVS2012::OnDrawCaptionButtonIcon(CDC* pDC, CVizoCaptionButton* pButton, int nImageID,
                                                       BOOL bOnHighlight, BOOL bDisabled, CPoint ptImage)
{
    if (!IsFlatPaneStyle() || !pDC) {
        CVizoVisualManagerVS2010::OnDrawCaptionButtonIcon(pDC, pButton, nImageID, bOnHighlight, bDisabled, ptImage);
        return;
    }
    const BOOL bDark = m_Style == VS2012_Dark;
    const BOOL bPressed = pButton && pButton->IsPressed();
    const BOOL bHighlighted = pButton && pButton->IsHighlighted();
    const BOOL bActive = bOnHighlight;
    CVizoMenuImages::IMAGE_STATE state;
    if (bDisabled) {
        state = CVizoMenuImages::ImageGray;
    } else if (!bActive && (!(bPressed && bHighlighted) || bDark)) {
        state = bDark ? CVizoMenuImages::ImageLtGray : CVizoMenuImages::ImageBlack;
    } else {
        state = m_bLightAccent && !bPressed ? CVizoMenuImages::ImageBlack2 : CVizoMenuImages::ImageWhite;
        if (bDark && m_bLightAccent && bActive && !(bHighlighted && !bPressed))
            state = CVizoMenuImages::ImageBlack;
    }
    CVizoMenuImages::Draw(pDC, nImageID, ptImage, state);
}

COLORREF CVizoVisualManagerVS2012::GetCaptionBarTextColor(CVizoCaptionBar* pBar)
{
    if (!IsFlatPaneStyle())
        return CVizoVisualManagerVS2010::GetCaptionBarTextColor(pBar);
    return VIZOGetGlobalData().m_clrBarText;
}

void CVizoVisualManagerVS2012::OnDrawCaptionBarInfoArea(CDC* pDC, CVizoCaptionBar* pBar, CRect rect)
{
    if (!IsFlatPaneStyle() || !pDC || (pBar && pBar->m_clrBarBackground != kPaneNone)) {
        CVizoVisualManagerXP::OnDrawCaptionBarInfoArea(pDC, pBar, rect);
        return;
    }
    pDC->FillRect(rect, &m_barBackBrush);
    pDC->Draw3dRect(rect, m_menuBorderColor, m_menuBorderColor);
}

void CVizoVisualManagerVS2012::OnDrawCaptionBarBorder(CDC* pDC, CVizoCaptionBar* pBar, CRect rect, COLORREF clrBorder,
                                                      BOOL bFlat)
{
    if (!IsFlatPaneStyle() || !pDC || clrBorder != kPaneNone || (pBar && pBar->IsDialogControl())) {
        CVizoVisualManagerVS2010::OnDrawCaptionBarBorder(pDC, pBar, rect, clrBorder, bFlat);
        return;
    }
    const COLORREF clrOwn = pBar ? pBar->m_clrBarBackground : kPaneNone;
    if (clrOwn != kPaneNone)
        pDC->FillSolidRect(rect, clrOwn);
    else
        pDC->FillRect(rect, &VIZOGetGlobalData().m_brBarFace);
}

COLORREF CVizoVisualManagerVS2012::OnFillCaptionBarButton(CDC* pDC, CVizoCaptionBar* pBar, CRect rect, BOOL bPressed,
                                                          BOOL bHighlighted, BOOL bDisabled)
{
    if (!IsFlatPaneStyle() || !pDC)
        return CVizoVisualManagerXP::OnFillCaptionBarButton(pDC, pBar, rect, bPressed, bHighlighted, bDisabled);
    if (bDisabled)
        return kPaneNone;
    if (bPressed) {
        FillAreaWithBrush(pDC, rect, &m_highlightPressedBrush, nullptr);
        return Vs12AllBytesAbove(m_highlightPressedColor, 100) ? RGB(0, 0, 0) : RGB(255, 255, 255);
    }
    if (bHighlighted) {
        FillAreaWithBrush(pDC, rect, &m_highlightBrush, nullptr);
        return Vs12AllBytesAbove(m_highlightColor, 100) ? RGB(0, 0, 0) : RGB(255, 255, 255);
    }
    if (!pBar || !pBar->m_bIsMessageBarMode)
        pDC->FillRect(rect, &m_barBackBrush);
    return VIZOGetGlobalData().m_clrBarText;
}

void CVizoVisualManagerVS2012::OnDrawCaptionBarButtonBorder(CDC* pDC, CVizoCaptionBar* pBar, CRect rect, BOOL bPressed,
                                                            BOOL bHighlighted)
{
    if (!IsFlatPaneStyle() || !pDC) {
        CVizoVisualManagerXP::OnDrawCaptionBarButtonBorder(pDC, pBar, rect, bPressed, bHighlighted);
        return;
    }
    if (bPressed && bHighlighted && m_pressedBorderColor != kPaneNone) {
        pDC->Draw3dRect(rect, m_pressedBorderColor, m_pressedBorderColor);
        return;
    }
    const COLORREF clr = VIZOGetGlobalData().m_clrBarDkShadow;
    pDC->Draw3dRect(rect, clr, clr);
}

void CVizoVisualManagerVS2012::OnFillOutlookButton(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bPressed, COLORREF& clrText)
{
    if (IsReducedColorMode() || !pDC) {
        CVizoVisualManagerVS2010::OnFillOutlookButton(pDC, rect, bHighlighted, bPressed, clrText);
        return;
    }
    rect.bottom--;
    if (m_Style == VS2012_Blue) {
        CVizoVisualManagerVS2010::OnFillOutlookButton(pDC, rect, bHighlighted, bPressed, clrText);
        return;
    }
    if (bPressed) {
        pDC->FillRect(rect, &m_brAccent);
        clrText = GetAccentContrastTextColor();
        return;
    }
    pDC->FillRect(rect, bHighlighted ? &m_barBackBrush : &VIZOGetGlobalData().m_brBarFace);
    clrText = VIZOGetGlobalData().m_clrBarText;
}

void CVizoVisualManagerVS2012::OnDrawOutlookButtonBorder(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bPressed)
{
    if (IsReducedColorMode() || !pDC) {
        CVizoVisualManager2003::OnDrawOutlookButtonBorder(pDC, rect, bHighlighted, bPressed);
        return;
    }
    if (m_Style != VS2012_Blue)
        rect.bottom--;
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    const COLORREF clr = bHighlighted && bPressed ? gd.m_clrBarHilite : gd.m_clrBarShadow;
    pDC->Draw3dRect(rect, clr, clr);
}

void CVizoVisualManagerVS2012::OnFillOutlookBarCaption(CDC* pDC, CRect rect, COLORREF& clrText)
{
    if (!IsFlatPaneStyle() || !pDC) {
        CVizoVisualManagerVS2010::OnFillOutlookBarCaption(pDC, rect, clrText);
        return;
    }
    clrText = VIZOGetGlobalData().m_clrBarText;
    if (rect.IsRectEmpty())
        return;
    rect.top--;
    rect.right++;
    pDC->FillRect(rect, &VIZOGetGlobalData().m_brBarFace);
}

void CVizoVisualManagerVS2012::OnDrawOutlookBarFrame(CDC* pDC, CRect rect)
{
    if (IsReducedColorMode())
        CVizoVisualManagerVS2010::OnDrawOutlookBarFrame(pDC, rect);
}

COLORREF CVizoVisualManagerVS2012::OnDrawOutlookPageButton(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bPressed, BOOL bLast)
{
    const COLORREF clr = CVizoVisualManagerVS2010::OnDrawOutlookPageButton(pDC, rect, bHighlighted, bPressed, bLast);
    if (IsReducedColorMode() || m_Style != VS2012_Light)
        return clr;
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    return bHighlighted && bPressed ? gd.m_clrBarHilite : gd.m_clrBarText;
}

COLORREF CVizoVisualManagerVS2012::OnFillMiniFrameCaption(CDC* pDC, CRect rect, CVizoMiniFrameWnd* pFrameWnd, BOOL bActive)
{
    if (!IsFlatPaneStyle() || !pDC)
        return CVizoVisualManagerVS2010::OnFillMiniFrameCaption(pDC, rect, pFrameWnd, bActive);
    CWnd* pBar = pFrameWnd ? pFrameWnd->GetControlBar() : nullptr;
    if (!bActive || (pBar && pBar->IsKindOf(RUNTIME_CLASS(CVizoBaseToolBar)))) {
        pDC->FillRect(rect, &VIZOGetGlobalData().m_brBarFace);
        return VIZOGetGlobalData().m_clrBarText;
    }
    pDC->FillRect(rect, &m_brAccent);
    return GetAccentContrastTextColor();
}

void CVizoVisualManagerVS2012::OnDrawMiniFrameBorder(CDC* pDC, CVizoMiniFrameWnd* pFrameWnd, CRect rect, int nBorderWidth,
                                                     int nBorderHeight)
{
    if (!IsFlatPaneStyle() || !pDC) {
        CVizoVisualManagerVS2010::OnDrawMiniFrameBorder(pDC, pFrameWnd, rect, nBorderWidth, nBorderHeight);
        return;
    }
    if (!pFrameWnd || !pFrameWnd->IsActive()) {
        const COLORREF clr = VIZOGetGlobalData().m_clrBarDkShadow;
        pDC->FillRect(rect, &VIZOGetGlobalData().m_brBarFace);
        pDC->Draw3dRect(rect, clr, clr);
    } else if (m_bLightAccent) {
        pDC->FillSolidRect(rect, m_clrAccentHighlight);
    } else {
        pDC->FillRect(rect, &m_brAccent);
    }
    pDC->SelectClipRgn(nullptr);
}

void CVizoVisualManagerVS2012::OnFillTasksPaneBackground(CDC* pDC, CRect rect)
{
    if (IsReducedColorMode() || !pDC || !m_brDialogBackground.GetSafeHandle()) {
        CVizoVisualManagerVS2010::OnFillTasksPaneBackground(pDC, rect);
        return;
    }
    pDC->FillRect(rect, &m_brDialogBackground);
}

void CVizoVisualManagerVS2012::OnDrawDockingSlider(CDC* pDC, CVizoSlider* pSlider, CRect rect, BOOL bLines)
{
    if (!IsFlatPaneStyle() || !pDC || rect.IsRectEmpty()) {
        CVizoVisualManagerVS2010::OnDrawDockingSlider(pDC, pSlider, rect, bLines);
        return;
    }
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    const BOOL bHorizontal = pSlider ? pSlider->IsHorizontal() : rect.Width() >= rect.Height();
    const DWORD dwAlign = pSlider ? pSlider->GetCurrentAlignment() : 0;
    if (bLines) {
        pDC->FillRect(rect, const_cast<CBrush*>(&gd.m_brBarFace));
        if (bHorizontal) {
            const int y = (dwAlign & kPaneBottom) ? rect.bottom - 1 : rect.top;
            pDC->FillSolidRect(rect.left, y, rect.Width(), 1, m_clrEditBorder);
        } else {
            const int x = (dwAlign & kPaneRight) ? rect.right - 1 : rect.left;
            pDC->FillSolidRect(x, rect.top, 1, rect.Height(), m_clrEditBorder);
        }
        return;
    }
    if (bHorizontal) {
        pDC->FillSolidRect(rect, gd.m_clrBarShadow);
        return;
    }
    pDC->FillRect(rect, const_cast<CBrush*>(&gd.m_brBarFace));
    // A short raised mark at the top of a vertical slider, level with the
    // pane captions.
    CRect rectMark = rect;
    const int xCentre = rect.CenterPoint().x;
    rectMark.left = std::max(rect.left, xCentre - 1);
    rectMark.right = std::min(rect.right, xCentre + 1);
    rectMark.bottom = std::min<long long>(rect.bottom, static_cast<long long>(rect.top) + ::GetSystemMetrics(SM_CYSMCAPTION) + 10);
    if (!rectMark.IsRectEmpty()) {
        CVizoDrawManager dm(*pDC);
        dm.Fill4ColorsGradient(rectMark, gd.m_clrBarShadow, gd.m_clrBarFace, gd.m_clrBarFace, gd.m_clrBarShadow, FALSE);
    }
}

void CVizoVisualManagerVS2012::OnDrawSplitterBar(CDC* pDC, CVizoSplitterWnd* pSplitterWnd, CRect rect)
{
    CWnd* pParent = pSplitterWnd ? pSplitterWnd->GetParent() : nullptr;
    if (IsReducedColorMode() || !pDC) {
        CVizoVisualManagerVS2010::OnDrawSplitterBar(pDC, pSplitterWnd, rect);
        return;
    }
    if (pParent && pParent->IsKindOf(RUNTIME_CLASS(CVizoBaseControlBar)))
        OnFillDockingAreaBackground(pDC, rect, pParent);
    else
        pDC->FillSolidRect(rect, VIZOGetGlobalData().m_clrBarShadow);
}

void CVizoVisualManagerVS2012::OnDrawAutoHideButtonBorder(CDC* pDC, CRect rect, CRect rectBorderSize,
                                                          CVizoAutoHideButton* pButton)
{
    if (IsReducedColorMode() || !pDC || !pButton) {
        CVizoVisualManagerVS2010::OnDrawAutoHideButtonBorder(pDC, rect, rectBorderSize, pButton);
        return;
    }
    const DWORD dwSide = pButton->GetSide();
    CRect rectStrip = rect;
    if (dwSide & kPaneLeft) {
        rectStrip.right = std::min<long long>(rect.right, static_cast<long long>(rect.left) + kPaneStripWidth);
        rectStrip.DeflateRect(0, kPaneStripInset);
    } else if (dwSide & kPaneRight) {
        rectStrip.left = std::max<long long>(rect.left, static_cast<long long>(rect.right) - kPaneStripWidth);
        rectStrip.DeflateRect(0, kPaneStripInset);
    } else if (dwSide & kPaneBottom) {
        rectStrip.top = std::max<long long>(rect.top, static_cast<long long>(rect.bottom) - kPaneStripWidth);
        rectStrip.DeflateRect(kPaneStripInset, 0);
    } else {
        rectStrip.bottom = std::min<long long>(rect.bottom, static_cast<long long>(rect.top) + kPaneStripWidth);
        rectStrip.DeflateRect(kPaneStripInset, 0);
    }
    if (!rectStrip.IsRectEmpty())
        OnFillAutoHideButtonStrip(pDC, rectStrip, pButton);
}

COLORREF CVizoVisualManagerVS2012::GetAutoHideButtonTextColor(CVizoToolbarButton* pButton)
{
    if (!IsFlatPaneStyle())
        return CVizoVisualManagerVS2010::GetAutoHideButtonTextColor(pButton);
    // The auto-hide bar passes its button's highlight through the toolbar
    // button it draws with.
    return pButton && pButton->m_bHot ? m_clrAccentText : VIZOGetGlobalData().m_clrBarText;
}

int CVizoVisualManagerVS2012::GetOutlookWndMargin()
{
    return 8;
}

int CVizoVisualManagerVS2012::GetAutoHideButtonMargin()
{
    return 8;
}

int CVizoVisualManagerVS2012::GetSmartDockingTheme()
{
    if (IsReducedColorMode() || !VIZOGetGlobalData().m_bIsOSAlphaBlendingSupport)
        return CVizoVisualManagerVS2010::GetSmartDockingTheme();
    return m_Style == VS2012_Blue ? 3 : 4;
}

BOOL CVizoVisualManagerVS2012::OnEraseMDIClientArea(CDC* pDC, CRect rect)
{
    CWnd* pMain = AfxGetMainWnd();
    if (!IsFlatPaneStyle() || !pDC || !pMain || !pMain->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)))
        return CVizoVisualManagerVS2010::OnEraseMDIClientArea(pDC, rect);
    pDC->FillRect(rect, &VIZOGetGlobalData().m_brBarFace);
    return TRUE;
}

int CVizoVisualManagerVS2012::BuildTabOutline(CRect rect, DWORD dwAlignment, std::unique_ptr<POINT[]>& pPoints)
{
    // As the VS2005 outline (same edge adjustment, working rectangle and
    // mapping back) but square: an open rectangle of four points.
    DWORD dwSide = kPaneTop;
    for (DWORD d : {kPaneLeft, kPaneTop, kPaneRight, kPaneBottom})
        if ((dwAlignment & (kPaneLeft | kPaneTop | kPaneRight | kPaneBottom)) == d)
            dwSide = d;
    if (dwSide == kPaneLeft)
        rect.right--;
    else if (dwSide == kPaneTop)
        rect.bottom--;
    const CRect rectOrigin = rect;
    const BOOL bLying = dwSide == kPaneLeft || dwSide == kPaneRight;
    const CRect rectWork = bLying ? CRect(0, 0, rect.Height(), rect.Width()) : rect;
    const int right = rectWork.right - 1;
    const POINT shape[] = {
        {rectWork.left, rectWork.top}, {rectWork.left, rectWork.bottom}, {right, rectWork.bottom}, {right, rectWork.top}};
    constexpr int nPoints = 4;
    pPoints = std::make_unique<POINT[]>(nPoints);
    for (int i = 0; i < nPoints; i++) {
        const POINT& pt = shape[i];
        switch (dwSide) {
        case kPaneLeft: pPoints[i] = {rectOrigin.left + pt.y, rectOrigin.top + pt.x}; break;
        case kPaneRight: pPoints[i] = {rectOrigin.right - pt.y, rectOrigin.top + pt.x}; break;
        case kPaneBottom: pPoints[i] = {pt.x, rectWork.top + rectWork.bottom - pt.y}; break;
        default: pPoints[i] = pt; break;
        }
    }
    return nPoints;
}

void CVizoVisualManagerVS2012::OnFillDockingAreaBackground(CDC* pDC, CRect rect, CWnd* pWnd)
{
    if (IsReducedColorMode() || !pDC || !m_brDockPattern.GetSafeHandle()) {
        CVizoVisualManagerVS2010::OnFillDockingAreaBackground(pDC, rect, pWnd);
        return;
    }
    if (rect.IsRectEmpty())
        return;
    pDC->FillRect(rect, &m_brDockPattern);
}

void CVizoVisualManagerVS2012::OnFillAutoHideButtonStrip(CDC* pDC, CRect rect, CVizoAutoHideButton* pButton)
{
    if (!pDC || rect.IsRectEmpty())
        return;
    pDC->FillSolidRect(rect, pButton && pButton->IsHot() ? m_clrAutoHideButtonStripActive : m_clrAutoHideButtonStrip);
}

// The Scenic look of the frame caption: its font and colours, the caption
// buttons, the title and the top area under a glass caption.
#include "VizoVisualManagerScenic.h"

#include "VizoDrawManager.h"
#include "VizoGlobalData.h"

#include "VizoRibbonBar.h"
#include "VizoRibbonCaptionButton.h"
#include "VizoRibbonQuickAccessToolbar.h"
#include "VizoGlobalUtils.h"
#include "VizoRegisteredMessages.h"

#include "DC.h"
#include "WinApp.h"
#include "WinUser.h"

#include <algorithm>

namespace {

// These equal the Win32 SC_ system command values. OnDrawRibbonCaptionButton hands a button's ID
// straight to DrawFrameCaptionButton as nSysCommand, so the IDs of caption buttons have to match
// them; any other ID draws nothing there.
constexpr UINT kScMinimize = 0xF020, kScMaximize = 0xF030, kScClose = 0xF060, kScRestore = 0xF120,
               kScHelp = 0xF180;

// The built check comes first so that the global data is not asked for before it exists; until
// then the answer is FALSE and callers take their path for other systems.
BOOL ScenicOnWindows10()
{
    return VIZOIsGlobalDataBuilt() && VIZOGetGlobalData().m_bIsWindows10;
}

}  // namespace

// Paints one piece of the frame, 1 for the caption, 7 and 8 for the left and right sides and 9 for
// the bottom. The theme is tried first, in state 1 for an active frame and 2 for an inactive one,
// and the global colours are used when DrawThemePart reports that it drew nothing.
void CVizoVisualManagerScenic::DrawFramePart(CDC* pDC, int nPart, BOOL bActive, const CRect& rect)
{
    if (pDC == nullptr || rect.IsRectEmpty() || DrawThemePart(m_hThemeWindow, pDC, nPart, bActive ? 1 : 2, rect))
        return;
    // Without visual styles: the caption in the gradient the ribbon's caption
    // band is drawn with, so the two meet without a seam; the frame sides in
    // the gradient's far colour.
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    const COLORREF clrStart = bActive ? gd.m_clrActiveCaption : gd.m_clrInactiveCaption;
    const COLORREF clrFinish = bActive ? gd.m_clrActiveCaptionGradient : gd.m_clrInactiveCaptionGradient;
    if (nPart == 1)
        CVizoDrawManager(*pDC).FillGradient(rect, clrStart, clrFinish, FALSE);
    else
        pDC->FillSolidRect(rect, clrFinish);
}

// TRUE tells the caller that the frame is dealt with, FALSE leaves it to the system. When both the
// global data and this manager report desktop composition, nothing is painted here. Otherwise the
// caption, bottom and sides are painted through DrawFramePart in window coordinates, with the
// client area clipped out.
BOOL CVizoVisualManagerScenic::OnDrawFrameNonClientArea(CWnd* pFrameWnd, CObList& lstSysButtons, CRect rectRedraw)
{
    // 1.
    if (pFrameWnd == nullptr || pFrameWnd->GetSafeHwnd() == nullptr ||
        (VIZOIsGlobalDataBuilt() && VIZOGetGlobalData().IsDwmCompositionEnabled() && IsDwmCompositionEnabled()))
        return FALSE;
    // 2. The ribbon counts when it shows and stands in for the caption.
    CVizoRibbonBar* pRibbon = GetRibbonBar(pFrameWnd);
    const BOOL ribbon = pRibbon != nullptr && pRibbon->GetSafeHwnd() != nullptr && pRibbon->IsWindowVisible() &&
                        pRibbon->IsReplaceFrameCaption();
    // What passes this test without the image look has no ribbon in the caption, and the next test
    // sends it back with FALSE. From there on IsScenicActive() holds and pRibbon is not null,
    // which the caption height further down relies on.
    if (!IsScenicActive() && (ribbon || !ScenicOnWindows10() || !IsColourDisplay()))
        return CVizoWinXPVisualManager::OnDrawFrameNonClientArea(pFrameWnd, lstSysButtons, rectRedraw);
    // 3. Without the WINDOW theme the frame is still drawn here (in the
    // caption's colours): left to the system, its classic raised border
    // would surround the look's caption band.
    if (!ribbon)
        return FALSE;
    const DWORD dwStyle = pFrameWnd->GetStyle();
    // A maximized frame counts as handled with nothing painted, since its borders lie outside the
    // visible screen area.
    if (dwStyle & WS_MAXIMIZE)
        return TRUE;
    // 4.
    CWindowDC dc(pFrameWnd);
    if (dc.GetSafeHdc() == nullptr)
        return FALSE;
    CRect rectWindow;
    CRect rectClient;
    GetFrameRectsInWindow(pFrameWnd, rectWindow, rectClient);
    // An empty rectRedraw means the whole frame is painted, so no clip is set for it.
    if (!rectRedraw.IsRectEmpty())
        dc.IntersectClipRect(rectRedraw);
    // A window DC also covers the client area. Without this exclusion the caption band, which
    // reaches down over the ribbon's caption, would be painted over the ribbon.
    dc.ExcludeClipRect(rectClient);
    BOOL active = IsWindowActive(pFrameWnd);
    if (active && IsThemedFrameNonClient() && (pFrameWnd->GetExStyle() & WS_EX_MDICHILD)) {
        // Among an MDI frame's documents only the active one, and only while
        // its frame is, shows an active frame.
        CWnd* pClient = pFrameWnd->GetParent();
        CWnd* pMDIFrame = pClient != nullptr ? pClient->GetParent() : nullptr;
        // The MDI client window, the parent of the child frame, knows the active child. If it
        // names none, the child keeps the state IsWindowActive gave it.
        const HWND hActiveChild =
            pClient != nullptr ? reinterpret_cast<HWND>(pClient->SendMessage(WM_MDIGETACTIVE, 0, 0)) : nullptr;
        if (hActiveChild != nullptr)
            active = hActiveChild == pFrameWnd->GetSafeHwnd() && pMDIFrame != nullptr && IsWindowActive(pMDIFrame);
    }
    // SendMessage returns only when the message has been handled, so passing the address of the
    // local DC is valid for the length of the call. The scroll bars are redrawn with the clip
    // region set above.
    if (dwStyle & (WS_HSCROLL | WS_VSCROLL))
        pFrameWnd->SendMessage(VIZOMSG_DOVO_REDRAW_SCROLLBAR, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&dc));
    // 5.
    const SIZE border = CVizoGlobalUtils::GetSystemBordersFromStyle(dwStyle);
    // The band covers the top border and the ribbon's own caption. With a border of 8 and a
    // caption height of 30 it is 38 pixels high.
    const CRect rectCaption(rectWindow.left, rectWindow.top, rectWindow.right,
                            rectWindow.top + border.cy + pRibbon->GetCaptionHeight());
    DrawFramePart(&dc, 1, active, rectCaption);
    // With the finished band clipped out, the parts that follow cannot paint over it. The bottom
    // strip takes the full width and both bottom corners, and the sides fill what is left between
    // the band and that strip.
    dc.ExcludeClipRect(rectCaption);
    const CRect rectBottom(rectWindow.left, rectWindow.bottom - border.cy, rectWindow.right, rectWindow.bottom);
    DrawFramePart(&dc, 9, active, rectBottom);
    DrawFramePart(&dc, 7, active,
                  CRect(rectWindow.left, rectCaption.bottom, rectWindow.left + border.cx, rectBottom.top));
    DrawFramePart(&dc, 8, active,
                  CRect(rectWindow.right - border.cx, rectCaption.bottom, rectWindow.right, rectBottom.top));
    dc.SelectClipRgn(nullptr);
    return TRUE;
}

// Tries the look's own font, then the regular font of the global data on Windows 10, then the base
// class. A look whose caption font was not created therefore still gets a font. The first two
// fonts belong to this manager and to the global data, so a caller must not delete them.
CFont* CVizoVisualManagerScenic::GetFrameCaptionFont()
{
    if (IsScenicActive() && m_captionFont.GetSafeHandle() != nullptr)
        return &m_captionFont;
    if (ScenicOnWindows10())
        return &VIZOGetGlobalData().m_fontRegular;
    return CVizoWinXPVisualManager::GetFrameCaptionFont();
}

// In the image look the colour depends on bActive alone, and the window matters just to the base
// class. DrawCaptionText relies on this when it passes nullptr for the frame.
COLORREF CVizoVisualManagerScenic::GetFrameCaptionTextColor(CWnd* pFrameWnd, BOOL bActive)
{
    if (!IsScenicActive())
        return CVizoWinXPVisualManager::GetFrameCaptionTextColor(pFrameWnd, bActive);
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    return bActive ? gd.m_clrCaptionText : gd.m_clrInactiveCaptionText;
}

// The caption moves down by 2 pixels when both the global data and this manager report desktop
// composition; otherwise it stays where it is.
CSize CVizoVisualManagerScenic::GetRibbonCaptionOffset(CVizoRibbonBar* pBar)
{
    if (!IsScenicActive() && !ScenicOnWindows10())
        return CVizoWinXPVisualManager::GetRibbonCaptionOffset(pBar);
    return VIZOGetGlobalData().IsDwmCompositionEnabled() && IsDwmCompositionEnabled() ? CSize(0, 2) : CSize(0, 0);
}

// OnDrawRibbonCaption passes this result to DrawCaptionText as bCentered, so FALSE here puts the
// title at the left of its area.
BOOL CVizoVisualManagerScenic::GetRibbonCaptionIndent(CVizoRibbonBar* pBar)
{
    if (IsScenicActive() || ScenicOnWindows10())
        return FALSE;
    return CVizoWinXPVisualManager::GetRibbonCaptionIndent(pBar);
}

int CVizoVisualManagerScenic::GetRibbonQATCaptionMargin()
{
    return 13;
}

// Draws one caption button, with nState 0 for normal, 1 for pressed and 2 for hot. An unknown
// command, or a button the theme branch has no part for, draws nothing and returns nState. The
// WINDOW theme is used when it is open, the classic frame control otherwise; bSmall and bMDI
// matter to the theme branch alone.
int CVizoVisualManagerScenic::DrawFrameCaptionButton(CDC* pDC, CRect rect, UINT nSysCommand, int nState,
                                                     BOOL bSmall, BOOL bActive, BOOL bMDI, BOOL bEnabled)
{
    if (pDC == nullptr)
        return nState;
    // 1. The WINDOW theme's parts.
    if (m_hThemeWindow != nullptr) {
        int nPart = 0;
        switch (nSysCommand) {
        case kScMinimize: nPart = bSmall ? 0 : (bMDI ? 16 : 15); break;
        case kScMaximize: nPart = bSmall || bMDI ? 0 : 17; break;
        case kScClose: nPart = bMDI ? 20 : (bSmall ? 19 : 18); break;
        case kScRestore: nPart = bMDI ? 22 : 21; break;
        case kScHelp: nPart = bSmall ? 0 : (bMDI ? 24 : 23); break;
        default: return nState;
        }
        // This is the idle state: 4 for disabled, 1 in an active frame and 5 in an inactive one. A
        // pressed or hot nState then replaces it. A close button under the pointer in an inactive
        // frame starts at 5 and ends at 2, so it lights up although its frame is not active.
        int nThemeState = !bEnabled ? 4 : (bActive ? 1 : 5);
        if (nSysCommand == kScHelp)
            nThemeState = bActive ? 1 : 4;
        if (nState == 1)
            nThemeState = 3;
        else if (nState == 2)
            nThemeState = 2;
        if (nPart == 0)
            return nState;
        if (m_pfDrawThemeBackground == nullptr)
            return E_FAIL;
        const RECT r = rect;
        return m_pfDrawThemeBackground(m_hThemeWindow, pDC->GetSafeHdc(), nPart, nThemeState, &r, nullptr);
    }
    // 2. The classic caption buttons.
    UINT uButton = 0;
    switch (nSysCommand) {
    case kScClose: uButton = DFCS_CAPTIONCLOSE; break;
    case kScMinimize: uButton = DFCS_CAPTIONMIN; break;
    case kScMaximize: uButton = DFCS_CAPTIONMAX; break;
    case kScRestore: uButton = DFCS_CAPTIONRESTORE; break;
    case kScHelp: uButton = DFCS_CAPTIONHELP; break;
    default: return nState;
    }
    // The classic button is greyed when the frame is inactive as well as when the button is
    // disabled, because both share the one flag.
    if (!(bActive && bEnabled))
        uButton |= DFCS_INACTIVE;
    if (nState == 2)
        uButton |= DFCS_HOT;
    else if (nState == 1)
        uButton |= DFCS_PUSHED;
    return ::DrawFrameControl(pDC->GetSafeHdc(), &rect, DFC_CAPTION, uButton);
}

// Translates the button's flags into the arguments of DrawFrameCaptionButton. Without the image
// look this is done on Windows 10 only; elsewhere the base class draws the button.
void CVizoVisualManagerScenic::OnDrawRibbonCaptionButton(CDC* pDC, CVizoRibbonCaptionButton* pButton)
{
    if (pDC == nullptr || pButton == nullptr || (!IsScenicActive() && !ScenicOnWindows10())) {
        CVizoWinXPVisualManager::OnDrawRibbonCaptionButton(pDC, pButton);
        return;
    }
    const BOOL hot = pButton->IsHighlighted() || pButton->IsFocused();
    // A button held down while the pointer is elsewhere and the focus is not on it is drawn as
    // normal, which shows that letting go there will not trigger it.
    const int nState = pButton->IsPressed() && hot ? 1 : (hot ? 2 : 0);
    const BOOL mdi = pButton->GetTargetWindow() != nullptr;
    // A button with a target window works on an MDI child and is drawn as active. The others
    // follow the ribbon's parent frame, and a missing frame counts as active.
    BOOL active = TRUE;
    if (!mdi) {
        CVizoRibbonBar* pBar = pButton->GetParentRibbonBar();
        CWnd* pFrame = pBar != nullptr ? pBar->GetParent() : nullptr;
        active = pFrame == nullptr || IsWindowActive(pFrame);
    }
    CRect rect = pButton->GetRect();
    // Leaves 2 pixels free above and below. MDI buttons keep their full width, the others also
    // lose 2 pixels at each side: a button of 30 by 20 is drawn as 26 by 16, or as 30 by 16 for
    // MDI.
    rect.DeflateRect(mdi ? 0 : 2, 2);
    DrawFrameCaptionButton(pDC, rect, pButton->GetID(), nState, FALSE, active, mdi, !pButton->IsDisabled());
}

// Shrinks the caller's rect to the text it draws, so the rectangle cannot be reused for the full
// title area afterwards. The caption font must already be selected into pDC, because the width is
// measured with it. Text mode and colour are put back at the end.
void CVizoVisualManagerScenic::DrawCaptionText(CDC* pDC, CRect& rect, const CString& strText, BOOL bActive,
                                               BOOL bRTL, BOOL bCentered, BOOL bOnGlass, int nGlowSize,
                                               COLORREF clrGlass)
{
    if (pDC == nullptr || strText.IsEmpty() || rect.IsRectEmpty())
        return;
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF oldText = pDC->GetTextColor();
    const COLORREF clr = GetFrameCaptionTextColor(nullptr, bActive);
    const int width = pDC->GetTextExtent(strText).cx;
    // In an area from 0 to 200 a centred title 80 wide starts at 60 and ends at 140. A title wider
    // than the area keeps the left edge and is cut at the right edge, where the ellipsis appears.
    if (bCentered && width < rect.Width())
        rect.left += (rect.Width() - width) / 2;
    rect.right = std::min(rect.left + width, static_cast<int>(rect.right));
    if (!rect.IsRectEmpty()) {
        // End ellipsis, no prefix, single line, vertically centred.
        UINT nFormat = 0x8824;
        if (bRTL)
            nFormat |= DT_RTLREADING;
        // On glass the text takes clrGlass and the glow; the frame's caption text colour applies
        // to the plain path only.
        if (bOnGlass) {
            OnDrawTextOnGlass(pDC, strText, rect, nFormat, nGlowSize, clrGlass);
        } else {
            pDC->SetTextColor(clr);
            pDC->DrawText(strText, rect, nFormat);
        }
    }
    pDC->SetBkMode(oldMode);
    pDC->SetTextColor(oldText);
}

// Draws the frame of the tab area under a transparent caption. An opaque caption, or a missing
// frame image, leaves the area to the base class.
void CVizoVisualManagerScenic::OnDrawRibbonBarTopArea(CDC* pDC, CVizoRibbonBar* pBar, CRect rectTop,
                                                      CRect rectTabs, CRect rectCaption, BOOL bIsQATOnTop)
{
    if (pDC == nullptr || pBar == nullptr || !IsScenicActive() || !pBar->IsTransparentCaption() ||
        !m_categoryTabFrame.IsValid()) {
        CVizoWinXPVisualManager::OnDrawRibbonBarTopArea(pDC, pBar, rectTop, rectTabs, rectCaption, bIsQATOnTop);
        return;
    }
    CRect rect = rectTop;
    // The frame starts a caption height above the top area, so that it continues up under the
    // glass: with a top of 30 and a caption of 30 it begins at 0.
    rect.top -= pBar->GetCaptionHeight();
    m_categoryTabFrame.Draw(pDC, rect, 0, 255);
}

// Stores the frame's active state under its window handle and repaints the frame at once. The old
// state has to be read before the new one is stored, or the comparison at the end could not see a
// change.
void CVizoVisualManagerScenic::SetFrameActiveState(CWnd* pFrameWnd, BOOL bActive)
{
    if (pFrameWnd == nullptr || pFrameWnd->GetSafeHwnd() == nullptr) {
        CVizoWinXPVisualManager::SetFrameActiveState(pFrameWnd, bActive);
        return;
    }
    const BOOL themed = IsThemedFrameNonClient();
    const BOOL mdiChild = (pFrameWnd->GetExStyle() & WS_EX_MDICHILD) != 0;
    const BOOL wasActive = IsWindowActive(pFrameWnd);
    m_ActivateFlag[pFrameWnd->GetSafeHwnd()] = bActive;
    // Sent after the flag is stored, so that the painting it triggers can use the new state.
    pFrameWnd->SendMessage(WM_NCPAINT, 0, 0);
    // The active look of an MDI child depends on which of its siblings is active, so a change in
    // one means redrawing the others too. The parent's parent is the MDI frame.
    if (themed && mdiChild && wasActive != bActive)
        CVizoVisualManager::RedrawMDIChildren(pFrameWnd->GetParent() ? pFrameWnd->GetParent()->GetParent() : nullptr);
}

// Paints the caption from back to front: the band, the quick access strip, the icon and the title.
// The strip and the icon may move the left edge of rectCaptionText, which is why the title comes
// last. Under a transparent caption no band is painted.
void CVizoVisualManagerScenic::OnDrawRibbonCaption(CDC* pDC, CVizoRibbonBar* pBar, CRect rectCaption,
                                                   CRect rectCaptionText)
{
    // 1.
    const BOOL onGlass = pBar != nullptr && pBar->IsTransparentCaption();
    if (pDC == nullptr || pBar == nullptr ||
        !(IsScenicActive() || (ScenicOnWindows10() && onGlass && IsColourDisplay()))) {
        CVizoWinXPVisualManager::OnDrawRibbonCaption(pDC, pBar, rectCaption, rectCaptionText);
        return;
    }
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    // 2.
    CWnd* pFrame = pBar->GetParent();
    const BOOL rtl = pFrame != nullptr && (pFrame->GetExStyle() & WS_EX_LAYOUTRTL);
    const BOOL active = pFrame == nullptr || IsWindowActive(pFrame);
    SIZE border = CVizoGlobalUtils::GetSystemBorders(pFrame);
    // A frame without system borders borrows the main window's sizes, so that the band below still
    // gets its overlap.
    if (border.cx == 0 && border.cy == 0)
        border = CVizoGlobalUtils::GetSystemBorders(AfxGetMainWnd());
    // 3.
    if (!onGlass) {
        CRect rect = rectCaption;
        // Widens the band over the frame's left, top and right borders but not downwards, where
        // the tabs begin. It then meets the parts painted by OnDrawFrameNonClientArea.
        rect.InflateRect(border.cx, border.cy, border.cx, 0);
        if (!DrawThemePart(m_hThemeWindow, pDC, 1, active ? 1 : 2, rect))
            CVizoDrawManager(*pDC).FillGradient(rect, active ? gd.m_clrActiveCaption : gd.m_clrInactiveCaption,
                                                active ? gd.m_clrActiveCaptionGradient
                                                       : gd.m_clrInactiveCaptionGradient,
                                                FALSE);
    }
    // 4. The quick access area, when the toolbar sits in the caption with
    // more than one button.
    if (CVizoRibbonQuickAccessToolbar* pQAT = pBar->GetQuickAccessToolbar()) {
        const CRect rectQAT = pQAT->GetRect();
        if (rectQAT.right < rectQAT.left)
            rectCaptionText.left = rectQAT.left + 1;
        if ((pBar->m_dwHideFlags & 2u) == 0 && pBar->IsQATInCaption() && !rectQAT.IsRectEmpty() &&
            pQAT->GetCount() > 1 && m_captionQuickAccess.IsValid()) {
            CRect rect(rectQAT.left - 1, rectQAT.top - 1, rectCaptionText.left - 5, rectQAT.bottom + 1);
            // The strip must not be lower than its image. It grows upwards from a fixed bottom: a
            // 20 pixel toolbar gives a strip of 22, and with an image 24 high the top moves up by
            // 2.
            const int h = m_captionQuickAccess.GetParams().m_rectImage.Height();
            if (rect.Height() < h)
                rect.top = rect.bottom - h;
            m_captionQuickAccess.Draw(pDC, rect, active ? 0 : 1, 255);
        }
    }
    // 5.
    if ((pBar->m_dwHideFlags & 2u) != 0 || pBar->IsCaptionIconVisible()) {
        CRect rectIcon;
        pBar->DrawCaptionIcon(rectIcon, pDC, active, onGlass);
        // Pushes the title to at least 4 pixels right of the icon, and leaves it alone when it
        // already starts further right.
        if (!rectIcon.IsRectEmpty() && rectCaptionText.left < rectIcon.right + 4)
            rectCaptionText.left = rectIcon.right + 4;
    }
    // 6.
    if (pBar->IsCaptionMDITabsVisible() || pFrame == nullptr)
        return;
    CString title;
    pFrame->GetWindowText(title);
    CFont* pFont = GetFrameCaptionFont();
    CFont* pOld = pFont != nullptr ? pDC->SelectObject(pFont) : nullptr;
    // Default glow size; GetCaptionTextColor gets its address and can replace it.
    int glow = 10;
    const COLORREF clrGlass =
        const_cast<CVizoGlobalData&>(gd).GetCaptionTextColor(active, pFrame->IsZoomed(), &glow);
    DrawCaptionText(pDC, rectCaptionText, title, active, rtl, GetRibbonCaptionIndent(pBar), onGlass, glow, clrGlass);
    if (pOld != nullptr)
        pDC->SelectObject(pOld);
}

// The Windows visual-styles look for docking-pane captions, tabs, the tasks
// pane, buttons and check boxes, combo and edit parts, headers, the grid,
// property lists, popup windows, the planner, colour sets and the ribbon
// parts it themes.
#include "VizoWinXPVisualManager.h"

#include "VizoBaseTabWnd.h"
#include "VizoCalendar.h"
#include "VizoColorSets.h"
#include "VizoDockingControlBar.h"
#include "VizoDrawManager.h"
#include "VizoEdit.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoGridColorData.h"
#include "VizoMenuImages.h"
#include "VizoMessageBox.h"
#include "VizoMessageLightBox.h"
#include "VizoPopupWindow.h"
#include "VizoPropertyListCtrl.h"
#include "VizoPropertyPage.h"
#include "VizoRibbonButton.h"
#include "VizoRibbonPaletteIcon.h"
#include "VizoTasksPane.h"
#include "VizoToolBarImages.h"
#include "VizoToolbarButton.h"
#include "VizoTreeCtrlEx.h"
#include "VizoWinThemeBodies.h"
#include "VizoWinThemeParts.h"

#include "DC.h"
#include "Dialog.h"

#include <algorithm>

namespace winxpctl {




// False also while the global data is not built, so a caller that turns away on FALSE may call
// VIZOGetGlobalData() afterwards without a check of its own. The limit is strict: 8 bits per pixel
// is not deep, 16 is.
BOOL IsDeepColor()
{
    return VIZOIsGlobalDataBuilt() && VIZOGetGlobalData().m_nBitsPerPixel > 8;
}

// Before the global data exists the answer is FALSE, the same as for an ordinary colour scheme.
BOOL IsHighContrastScheme()
{
    return VIZOIsGlobalDataBuilt() && VIZOGetGlobalData().IsHighContrastMode();
}

// With no global data yet the answer is FALSE, so callers take their older, theme-drawn branch
// rather than the flat one.
BOOL IsWindows8OrLater()
{
    return VIZOIsGlobalDataBuilt() && VIZOGetGlobalData().m_bIsWindows8;
}

// The tab window draws in the plain (3-D) style, none of the shaped ones.
BOOL IsPlainTabWnd(const CVizoBaseTabWnd* pTabWnd)
{
    // A null window is not plain. The tab operations rely on this: once the test has passed they
    // use pTabWnd without another null check.
    return pTabWnd != nullptr && pTabWnd->IsPlain3DStyle() && !pTabWnd->IsFlatStyle();
}

// The two message box classes are tested separately with IsKindOf, so classes derived from either
// of them count too. Null gives FALSE.
BOOL IsMessageBoxWnd(const CWnd* pWnd)
{
    return pWnd != nullptr &&
           (pWnd->IsKindOf(RUNTIME_CLASS(CVizoMessageBox)) || pWnd->IsKindOf(RUNTIME_CLASS(CVizoMessageLightBox)));
}

} // namespace winxpctl

using namespace winxpctl;
using namespace VizoThemeParts;

// ---- docking pane captions ----

COLORREF CVizoWinXPVisualManager::OnFillDockingBarCaption(CDC* pDC, CVizoDockingControlBar* pBar, BOOL bActive,
                                                          CRect rect)
{
    // The colour entry point is required as well as the handle, because the theme path must return
    // the theme's text colour to go with the background it draws.
    if (m_hThemeExplorerBar == nullptr || m_pfGetThemeColor == nullptr || !VIZOIsGlobalDataBuilt())
        return CVizoVisualManagerXP::OnFillDockingBarCaption(pDC, pBar, bActive, rect);
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // With this flag set the explorer bar part is not used: the caption is a gradient between the
    // two system caption colours, and the text colour comes from the same active or inactive set.
    if (gd.m_bIsWindowsVista) {
        // A null DC skips only the painting; the caller still gets the right text colour.
        if (pDC != nullptr)
            CVizoDrawManager(*pDC).FillGradient(
                rect, bActive ? gd.m_clrActiveCaptionGradient : gd.m_clrInactiveCaptionGradient,
                bActive ? gd.m_clrActiveCaption : gd.m_clrInactiveCaption, FALSE);
        return bActive ? gd.m_clrCaptionText : gd.m_clrInactiveCaptionText;
    }
    DrawThemePart(m_hThemeExplorerBar, pDC, kExplorerHeaderBackground, 0, rect);
    // Seeded before the read because ReadThemeColor leaves the colour alone when it fails, so the
    // inactive caption text colour is the fallback.
    COLORREF clrText = gd.m_clrInactiveCaptionText;
    ReadThemeColor(m_hThemeExplorerBar, kExplorerHeaderBackground, 0, kTextColor, clrText);
    if (bActive && pDC != nullptr) {
        // One channel at or below 100 is enough to count as dark. RGB(33, 93, 198) is dark through
        // its red and green and gives 110; white has no such channel and gives 80. The active
        // caption is told apart by this highlight alone, since the part and the text colour are
        // the same for both.
        const BOOL bDark = GetRValue(clrText) <= 100 || GetGValue(clrText) <= 100 || GetBValue(clrText) <= 100;
        CVizoDrawManager(*pDC).HighlightRect(rect, bDark ? 110 : 80);
    }
    return clrText;
}

// ---- tab windows ----

void CVizoWinXPVisualManager::OnEraseTabsArea(CDC* pDC, CRect rect, CVizoBaseTabWnd* pTabWnd)
{
    // The themed pane is only for plain 3-D tabs with the native look switched on. OnDrawTab makes
    // the same test, so the area and the tabs on it change look together; alter both or neither.
    if (pDC == nullptr || s_nNativeLook == 0 || m_hThemeTab == nullptr || !IsPlainTabWnd(pTabWnd)) {
        CVizoVisualManagerXP::OnEraseTabsArea(pDC, rect, pTabWnd);
        return;
    }
    // The pane is drawn larger than the area, which pushes its right edge 10 pixels and its bottom
    // edge 2 pixels outside. An area of 0..200 by 0..24 is drawn as 0..210 by 0..26.
    rect.right += 10;
    rect.bottom += 2;
    if (pTabWnd->GetLocation() != CVizoBaseTabWnd::LOCATION_BOTTOM) {
        DrawThemePart(m_hThemeTab, pDC, kTabPane, 0, rect);
        return;
    }
    // Below the content the pane is drawn upside down, facing the tabs.
    rect.top -= 3;
    // Mirrored only when the part was really drawn; otherwise the flip would turn over whatever
    // pixels were there before.
    if (DrawThemePart(m_hThemeTab, pDC, kTabPane, 0, rect))
        CVizoDrawManager(*pDC).MirrorRect(rect, FALSE);
}

// Draws the tab's themed shape first, then its content through OnDrawTabContent in a colour picked
// here. The first tab uses the left-edge part, the others the ordinary one.
void CVizoWinXPVisualManager::OnDrawTab(CDC* pDC, CRect rect, int iTab, BOOL bActive, CVizoBaseTabWnd* pTabWnd)
{
    if (pDC == nullptr || s_nNativeLook == 0 || m_hThemeTab == nullptr || !IsPlainTabWnd(pTabWnd)) {
        CVizoVisualManagerXP::OnDrawTab(pDC, rect, iTab, bActive, pTabWnd);
        return;
    }
    const BOOL bBottom = pTabWnd->GetLocation() == CVizoBaseTabWnd::LOCATION_BOTTOM;
    // Active wins over highlighted: the active tab stays in state 3 (selected) under the pointer,
    // another tab there gets 2 (hot), and the rest get 1.
    const int nState = bActive ? 3 : iTab == pTabWnd->GetHighlightedTab() ? 2 : 1;
    const int nPart = iTab == 0 ? kTabItemLeftEdge : kTabItem;
    rect.right++;
    // The active tab grows 2 pixels towards the content, so that it overlaps the pane's edge. With
    // tabs on top, 0..20 becomes 0..22; with tabs at the bottom, 100..120 becomes 98..120.
    if (bActive) {
        if (bBottom)
            rect.top -= 2;
        else
            rect.bottom += 2;
    }
    // The flip has to come before the content is drawn, or the text and icon would be turned
    // upside down with the shape.
    if (DrawThemePart(m_hThemeTab, pDC, nPart, nState, rect) && bBottom)
        CVizoDrawManager(*pDC).MirrorRect(rect, FALSE);

    // A colour set on the tab itself wins. Only when it is -1 does the theme's text colour for
    // this part and state apply, with the window text colour standing by if the theme has none.
    COLORREF clrText = pTabWnd->GetTabTextColor(iTab);
    if (clrText == static_cast<COLORREF>(-1)) {
        clrText = VIZOGetGlobalData().m_clrWindowText;
        ReadThemeColor(m_hThemeTab, nPart, nState, kTextColor, clrText);
    }
    // Saved around the content call so that the caller's DC gets its text colour back, whatever
    // the drawing of the content sets.
    const COLORREF clrOld = pDC->GetTextColor();
    OnDrawTabContent(pDC, rect, iTab, bActive, pTabWnd, clrText);
    pDC->SetTextColor(clrOld);
}

void CVizoWinXPVisualManager::OnDrawTabCloseButton(CDC* pDC, CRect rect, CVizoButton* pButton, BOOL bHot,
                                                   BOOL bPushed, BOOL bDisabled)
{
    // Without the window class this goes straight to the default look, not to the XP look the
    // class derives from.
    if (m_hThemeWindow == nullptr) {
        CVizoVisualManager::OnDrawTabCloseButton(pDC, rect, pButton, bHot, bPushed, bDisabled);
        return;
    }
    // Disabled is tested first. A button pushed while the pointer has moved off it shows as normal
    // (1), which tells the user that letting go there will not press it; pushed under the pointer
    // is 3, hover alone is 2.
    const int nState = bDisabled ? 4 : (bPushed && bHot) ? 3 : bPushed ? 1 : bHot ? 2 : 1;
    DrawThemePart(m_hThemeWindow, pDC, kWindowSmallClose, nState, rect);
}

void CVizoWinXPVisualManager::OnEraseTabButton(CDC* pDC, CRect rect, CVizoToolbarButton* pButton,
                                               CVizoBaseTabWnd* pTabWnd)
{
    // Besides the tests of OnEraseTabsArea, a live window is needed, because the background is
    // worked out from the tab window's own geometry.
    if (pDC == nullptr || s_nNativeLook == 0 || m_hThemeTab == nullptr || !IsPlainTabWnd(pTabWnd) ||
        pTabWnd->GetSafeHwnd() == nullptr) {
        CVizoVisualManagerXP::OnEraseTabButton(pDC, rect, pButton, pTabWnd);
        return;
    }
    // The button shows the themed pane under it: the tabs area painted in
    // the button's coordinates, clipped to the button.
    CRect rectTabs = pTabWnd->GetTabsRect();
    CRect rectArea = rectTabs;
    if (pTabWnd->GetLocation() == CVizoBaseTabWnd::LOCATION_BOTTOM) {
        // OnEraseTabsArea adds 2 more to the bottom itself, so for tabs below the content a tabs
        // rectangle ending at 100 is passed as 102 and the pane is drawn down to 104.
        rectArea.bottom += 2;
    } else {
        rectArea.top = rectTabs.top;
    }
    const int nSaved = pDC->SaveDC();
    // OnEraseTabsArea paints the whole strip, so without this clip it would wipe out the tabs and
    // the other buttons. SaveDC and RestoreDC then bring back the caller's clip region.
    pDC->IntersectClipRect(rect);
    OnEraseTabsArea(pDC, rectArea, pTabWnd);
    pDC->RestoreDC(nSaved);
}

void CVizoWinXPVisualManager::OnDrawTabButtonBorder(CDC* pDC, CRect& rect, CVizoToolbarButton* pButton,
                                                    int nStateBits, CVizoBaseTabWnd* pTabWnd)
{
    if (pDC == nullptr || pButton == nullptr || m_hThemeToolBar == nullptr) {
        CVizoVisualManagerXP::OnDrawTabButtonBorder(pDC, rect, pButton, nStateBits, pTabWnd);
        return;
    }
    // In nStateBits, 2 stands for highlighted and 1 for pressed, and pressed counts only together
    // with highlighted: 3 gives state 3, 2 gives state 2, and 1 alone stays normal. A checked
    // button looks pressed, and disabled overrides everything.
    int nState = 1;
    const BOOL bChecked = (pButton->m_nStyle & TBBS_VIZO_CHECKED) != 0;
    if (pButton->m_nStyle & TBBS_VIZO_DISABLED)
        nState = 4;
    else if (((nStateBits & 1) && (nStateBits & 2)) || bChecked)
        nState = 3;
    else if (nStateBits & 2)
        nState = 2;
    // The parent's background goes down first because a themed toolbar button can have transparent
    // areas, which would otherwise show what was drawn there before.
    if (pTabWnd != nullptr)
        VIZOGetGlobalData().DrawParentBackground(pTabWnd, pDC, rect);
    DrawThemePart(m_hThemeToolBar, pDC, kToolbarButton, nState, rect);
}

void CVizoWinXPVisualManager::GetTabFrameColors(const CVizoBaseTabWnd* pTabWnd, COLORREF& clrDark, COLORREF& clrBlack,
                                                COLORREF& clrHighlight, COLORREF& clrFace, COLORREF& clrDarkShadow,
                                                COLORREF& clrLight, CBrush*& pbrFace, CBrush*& pbrBlack)
{
    // The default look fills all the outputs first, so that every early return below leaves a
    // complete set of colours and brushes.
    CVizoVisualManager::GetTabFrameColors(pTabWnd, clrDark, clrBlack, clrHighlight, clrFace, clrDarkShadow, clrLight,
                                          pbrFace, pbrBlack);
    if (s_nNativeLook == 0 || m_hThemeTab == nullptr || !IsPlainTabWnd(pTabWnd) || !VIZOIsGlobalDataBuilt())
        return;
    // The bar shadow colour is only a placeholder: on failure ReadThemeColor returns FALSE and the
    // three colours keep their defaults. On success all three edge colours become the same, giving
    // a flat single-colour frame, while the face colours and brushes stay as they were.
    COLORREF clr = VIZOGetGlobalData().m_clrBarShadow;
    if (ReadThemeColor(m_hThemeTab, kTabItem, 0, kEdgeFillColor, clr))
        clrDark = clrBlack = clrHighlight = clr;
}

BOOL CVizoWinXPVisualManager::OnFillTabClientArea(CDC* pDC, CRect rect, CVizoBaseTabWnd* pTabWnd)
{
    // Reports the area as handled without painting anything, under the same conditions that make
    // OnEraseTabsArea and OnDrawTab use the theme.
    if (s_nNativeLook != 0 && m_hThemeTab != nullptr && IsPlainTabWnd(pTabWnd))
        return TRUE;
    return CVizoVisualManager::OnFillTabClientArea(pDC, rect, pTabWnd);
}

BOOL CVizoWinXPVisualManager::IsTabHighlightOnHover()
{
    // Asks only for the tab class handle; the native look switch and the tab style are not
    // consulted here, though OnDrawTab needs both before it shows its hot state.
    return m_hThemeTab != nullptr;
}

CSize CVizoWinXPVisualManager::GetButtonExtraSize()
{
    // The size depends on the handle at the moment of the call, so a layout worked out before a
    // theme change may no longer match afterwards.
    return m_hThemeWindow != nullptr ? CSize(2, 2) : CSize(0, 0);
}

CSize CVizoWinXPVisualManager::GetCaptionButtonExtraSize()
{
    if (m_hThemeWindow == nullptr)
        return CSize(0, 0);
    // Each dimension grows by 5 pixels with the Windows 8 flag set and by 1 without it. With no
    // window theme class there is no extra at all.
    return IsWindows8OrLater() ? CSize(5, 5) : CSize(1, 1);
}

// ---- headers ----

void CVizoWinXPVisualManager::OnDrawHeaderItemBorder(CVizoHeaderCtrl* pCtrl, CDC* pDC, CRect& rect, BOOL bPressed)
{
    // The header's hot item is the caller's business; pressed or normal here.
    if (!DrawThemePart(m_hThemeHeader, pDC, kHeaderItem, bPressed ? 3 : 1, rect))
        CVizoVisualManager::OnDrawHeaderItemBorder(pCtrl, pDC, rect, bPressed);
}

void CVizoWinXPVisualManager::OnDrawHeaderSortArrow(CVizoHeaderCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bAscending)
{
    // Tied to the Windows 7 flag as well as to the handle; without the flag the default arrow is
    // drawn even when the header class is open.
    if (m_hThemeHeader != nullptr && VIZOIsGlobalDataBuilt() && VIZOGetGlobalData().m_bIsWindows7) {
        CRect rectArrow = rect;
        // An arrow area narrower than one and a half times its height is widened by three quarters
        // of the height on both sides. An 8 by 8 area gives 16 < 24, grows by 6 on each side and
        // becomes 20 by 8; a 12 by 8 area gives 24 < 24 and is left alone.
        if (rectArrow.Width() * 2 < rectArrow.Height() * 3)
            rectArrow.InflateRect(rectArrow.Height() * 3 / 4, 0);
        // If the part cannot be drawn, control drops to the default arrow, which gets the caller's
        // rectangle and not the widened copy.
        if (DrawThemePart(m_hThemeHeader, pDC, kHeaderSortArrow, bAscending ? 1 : 2, rectArrow))
            return;
    }
    CVizoVisualManager::OnDrawHeaderSortArrow(pCtrl, pDC, rect, bAscending);
}

// ---- list boxes and combo items ----

COLORREF CVizoWinXPVisualManager::OnHighlightListBoxItem(CDC* pDC, CVizoListBox* pListBox, int nItem, CRect rect,
                                                         BOOL bFocused, BOOL bSelected)
{
    // The selection is borrowed from the popup menu's highlighted item, so both the menu class and
    // deep colour are needed. IsDeepColor() also vouches for the global data used below.
    if (m_hThemeMenu == nullptr || !IsDeepColor())
        return CVizoVisualManagerXP::OnHighlightListBoxItem(pDC, pListBox, nItem, rect, bFocused, bSelected);
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // An ordinary item gets no painting here; only its text colour is returned. OnFillComboBoxItem
    // differs in that it fills such items.
    if (!bSelected && !bFocused)
        return gd.m_clrBarText;
    // A missing list box, or one without a window, counts as enabled, since there is nothing to
    // ask.
    const BOOL bEnabled = pListBox == nullptr || reinterpret_cast<CWnd*>(pListBox)->GetSafeHwnd() == nullptr ||
                          reinterpret_cast<CWnd*>(pListBox)->IsWindowEnabled();
    // Menu item state 2 is hot and 4 is hot but disabled, so the selection stays visible in a
    // disabled list.
    const int nState = bEnabled ? 2 : 4;
    DrawThemePart(m_hThemeMenu, pDC, kMenuPopupItem, nState, rect);
    // Fallback for a theme that gives no text colour for this state.
    COLORREF clr = gd.m_clrBarText;
    ReadThemeColor(m_hThemeMenu, kMenuPopupItem, nState, kTextColor, clr);
    return clr;
}

COLORREF CVizoWinXPVisualManager::OnFillComboBoxItem(CDC* pDC, CVizoComboBox* pComboBox, int nItem, CRect rect,
                                                     BOOL bFocused, BOOL bSelected)
{
    if (m_hThemeMenu == nullptr || !IsDeepColor())
        return CVizoVisualManagerXP::OnFillComboBoxItem(pDC, pComboBox, nItem, rect, bFocused, bSelected);
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // Focused and selected look the same, and the enabled state is not looked at: the item is
    // drawn hot (2) either way.
    if (bSelected || bFocused) {
        DrawThemePart(m_hThemeMenu, pDC, kMenuPopupItem, 2, rect);
        COLORREF clr = gd.m_clrBarText;
        ReadThemeColor(m_hThemeMenu, kMenuPopupItem, 2, kTextColor, clr);
        return clr;
    }
    // Unselected items are filled with the window brush and use the matching window text colour. A
    // null DC skips the fill but still gets the colour.
    if (pDC != nullptr)
        pDC->FillRect(rect, &gd.m_brWindow);
    return gd.m_clrWindowText;
}

// ---- tasks pane ----

void CVizoWinXPVisualManager::OnFillTasksPaneBackground(CDC* pDC, CRect rect)
{
    if (m_hThemeExplorerBar == nullptr || pDC == nullptr) {
        CVizoVisualManager::OnFillTasksPaneBackground(pDC, rect);
        return;
    }
    // With the Windows 8 flag the pane is a plain button-face fill, which goes with the flat group
    // captions drawn by OnDrawTasksGroupCaption and with group interiors that paint nothing.
    if (IsWindows8OrLater())
        pDC->FillRect(rect, &VIZOGetGlobalData().m_brBtnFace);
    else
        DrawThemePart(m_hThemeExplorerBar, pDC, kExplorerHeaderBackground, 0, rect);
}

void CVizoWinXPVisualManager::OnDrawTasksGroupCaption(CDC* pDC, CVizoTasksPaneGroup* pGroup, BOOL bHighlighted,
                                                      BOOL bSelected, BOOL bCanCollapse)
{
    // Groups that belong to a toolbox pane keep the XP caption even when the explorer bar class is
    // open. A group without a pane is drawn here, so pPane may be null further down.
    if (pDC == nullptr || pGroup == nullptr || m_hThemeExplorerBar == nullptr ||
        (pGroup->m_pPane != nullptr && pGroup->m_pPane->IsKindOf(RUNTIME_CLASS(CVizoToolBoxEx)))) {
        CVizoVisualManagerXP::OnDrawTasksGroupCaption(pDC, pGroup, bHighlighted, bSelected, bCanCollapse);
        return;
    }
    // A group without a name gets no caption at all: no head, icon or collapse button. Leaving
    // before the DC state is changed means there is nothing to restore.
    if (pGroup->m_strName.IsEmpty())
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    CVizoTasksPane* pPane = pGroup->m_pPane;
    const CRect rectGroup = pGroup->m_rect;
    // The pane can override the caption offsets: slot 4 is the horizontal one and slot 5 the
    // vertical one, with -1 meaning that the manager's own value is used.
    const int nHorz = pPane && pPane->m_anMetrics[4] != -1 ? pPane->m_anMetrics[4]
                                                                       : m_nGroupCaptionHorzOffset;
    const int nVert = pPane && pPane->m_anMetrics[5] != -1 ? pPane->m_anMetrics[5]
                                                                       : m_nGroupCaptionVertOffset;
    // The background mode and the text colour are put back at the end of the method. Neither
    // branch below returns early, and a new return there would have to restore both.
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOldText = pDC->GetTextColor();
    // A caption that cannot collapse does not react to a click, so its text does not take the hot
    // colour either.
    const BOOL bHot = bHighlighted && bCanCollapse;

    if (IsWindows8OrLater()) {
        // The flat look: text, an optional expand glyph and icon, and a line
        // running on to the right.
        const int nGap = CVizoGlobalUtils::ScaleByDPI(4);
        // The group's own colours win here, for both the idle and the hot text; the system button
        // text and the manager's hot colour stand in where a colour is -1.
        COLORREF clrText = pGroup->m_clrText == static_cast<COLORREF>(-1) ? gd.m_clrBtnText : pGroup->m_clrText;
        if (bHot)
            clrText = pGroup->m_clrTextHot == static_cast<COLORREF>(-1) ? m_hotTextColor : pGroup->m_clrTextHot;
        int xText = rectGroup.left + nHorz;
        // The glyph gets a box as wide as the image plus a gap on each side, and the text starts
        // at the box's right edge or at the normal offset, whichever is further right. With a 16
        // pixel image, a gap of 4 and an offset of 10, the text starts 24 pixels in.
        if (bCanCollapse) {
            const CSize sizeImage = CVizoMenuImages::GetImageSize();
            const CRect rectBox(rectGroup.left, rectGroup.top, rectGroup.left + sizeImage.cx + 2 * nGap,
                                rectGroup.bottom);
            CVizoMenuImages::DrawCentered(pDC, pGroup->m_bIsCollapsed ? CVizoMenuImages::IdArrowRightLarge
                                                                      : CVizoMenuImages::IdArrowDownLarge,
                                          rectBox, CVizoMenuImages::ImageDkGray);
            xText = std::max(xText, static_cast<int>(rectBox.right));
        }
        // An icon taller than the caption is left out instead of being cut, and the text then does
        // not make room for it.
        if (pGroup->m_hIcon != nullptr && pGroup->m_sizeIcon.cx > 0 && pGroup->m_sizeIcon.cy <= rectGroup.Height()) {
            const int cy = pGroup->m_sizeIcon.cy;
            // Centres the icon counting from the bottom, so an odd pixel goes above it. In a
            // caption at 100..125 a 16 pixel icon has 9 to spare, half of which rounds to 4: y is
            // 125 - 16 - 4 = 105, with 5 pixels above and 4 below.
            const int y = rectGroup.bottom - cy - std::max(0, (rectGroup.bottom - cy - rectGroup.top) / 2);
            ::DrawIconEx(pDC->GetSafeHdc(), xText, y, pGroup->m_hIcon, 0, 0, 0, nullptr, DI_NORMAL);
            xText += pGroup->m_sizeIcon.cx + CVizoGlobalUtils::ScaleByDPI(5);
        }
        // Special groups are told apart only by the bold font in this look. The font must stay
        // selected until the name has been measured below, or the line would start in the wrong
        // place.
        CFont* pOldFont = pDC->SelectObject(pGroup->m_bIsSpecial ? &gd.m_fontBold : &gd.m_fontRegular);
        pDC->SetTextColor(clrText);
        CRect rectText(xText, rectGroup.top, rectGroup.right, rectGroup.bottom);
        pDC->DrawText(pGroup->m_strName, rectText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
        // Measures the full name even if DrawText shortened it with an ellipsis. The line's start
        // then lies past its end, so no line is drawn through or after a cut name.
        const int cxText = pDC->GetTextExtent(pGroup->m_strName).cx;
        pDC->SelectObject(pOldFont);
        // With the text at 24, 100 pixels wide, a gap of 4 and the caption ending at 200, the line
        // starts at 24 + 100 + 8 = 132 and runs to 196, so it is 64 pixels long.
        const int xLine = xText + cxText + 2 * nGap;
        const int xEnd = rectGroup.right - nGap;
        if (xLine < xEnd)
            pDC->FillSolidRect(xLine, rectGroup.CenterPoint().y + 1, xEnd - xLine, 1, m_separatorColor);
    } else {
        const int nPart = pGroup->m_bIsSpecial ? kExplorerSpecialGroupHead : kExplorerNormalGroupHead;
        DrawThemePart(m_hThemeExplorerBar, pDC, nPart, 0, rectGroup);
        // The order is the group's own colour, then the theme's, then a fixed one. The theme is
        // asked only when the group's colour is -1, and the fixed colour is used only if that read
        // fails.
        COLORREF clrText = pGroup->m_clrText;
        if (clrText == static_cast<COLORREF>(-1) &&
            !ReadThemeColor(m_hThemeExplorerBar, nPart, 0, kTextColor, clrText))
            clrText = pGroup->m_bIsSpecial ? gd.m_clrBarWindow : m_hotTextColor;
        // The same order for the hot text, but the theme is asked for state 2, while the idle text
        // uses state 0.
        COLORREF clrHot = pGroup->m_clrTextHot;
        if (clrHot == static_cast<COLORREF>(-1) && !ReadThemeColor(m_hThemeExplorerBar, nPart, 2, kTextColor, clrHot))
            clrHot = pGroup->m_bIsSpecial ? gd.m_clrBarWindow : m_hotTextColor;
        const BOOL bIcon =
            pGroup->m_hIcon != nullptr && pGroup->m_sizeIcon.cx > 0 && pGroup->m_sizeIcon.cy <= rectGroup.Height();
        if (bIcon)
            OnDrawTasksGroupIcon(pDC, pGroup, 5, bHighlighted, bSelected, bCanCollapse);
        CRect rectText = rectGroup;
        // With an icon the text starts 5 pixels after the icon's width and the horizontal offset
        // is not added; without one the offset alone applies.
        rectText.left += bIcon ? pGroup->m_sizeIcon.cx + 5 : nHorz;
        // Since the text is centred vertically, moving only the top edge shifts it by half the
        // offset: 6 moves the text down by 3 pixels.
        rectText.top += nVert;
        // Keeps a square as wide as the caption is high free for the collapse button. On a narrow
        // group the subtraction could put the right edge left of the text, so it is held at the
        // left edge: with width 30, height 25 and a 16 pixel icon, max(21, 5) gives 21, an empty
        // rectangle.
        rectText.right = std::max(rectText.left, rectGroup.right - (bCanCollapse ? rectGroup.Height() : nHorz));
        pDC->SetTextColor(bHot ? clrHot : clrText);
        CFont* pOldFont = pDC->SelectObject(&gd.m_fontBold);
        pDC->DrawText(pGroup->m_strName, rectText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
        pDC->SelectObject(pOldFont);
        if (bCanCollapse) {
            const CRect rectButton(rectGroup.right - rectGroup.Height(), rectGroup.top, rectGroup.right,
                                   rectGroup.bottom);
            // The glyph shows what a click will do, not the present state: a collapsed group gets
            // the expand part, an open one the collapse part.
            int nButtonPart = 0;
            if (pGroup->m_bIsSpecial)
                nButtonPart = pGroup->m_bIsCollapsed ? kExplorerSpecialGroupExpand : kExplorerSpecialGroupCollapse;
            else
                nButtonPart = pGroup->m_bIsCollapsed ? kExplorerNormalGroupExpand : kExplorerNormalGroupCollapse;
            DrawThemePart(m_hThemeExplorerBar, pDC, nButtonPart, bHighlighted ? 2 : 1, rectButton);
        }
    }
    pDC->SetTextColor(clrOldText);
    pDC->SetBkMode(nOldMode);
}

void CVizoWinXPVisualManager::OnFillTasksGroupInterior(CDC* pDC, CRect rect, BOOL bSpecial)
{
    if (m_hThemeExplorerBar == nullptr) {
        CVizoVisualManagerXP::OnFillTasksGroupInterior(pDC, rect, bSpecial);
        return;
    }
    // With the Windows 8 flag nothing is drawn, so the plain background of the pane shows through
    // inside the groups.
    if (!IsWindows8OrLater())
        DrawThemePart(m_hThemeExplorerBar, pDC, bSpecial ? kExplorerSpecialGroupBack : kExplorerNormalGroupBack, 0,
                      rect);
}

void CVizoWinXPVisualManager::OnDrawTasksGroupAreaBorder(CDC* pDC, CRect rect, BOOL bSpecial, BOOL bNoTitle)
{
    // Only a group without a title needs this line, as a caption would otherwise form the upper
    // edge. Unlike the other tasks pane operations, this one has no fallback look: without the
    // theme class it draws nothing.
    if (m_hThemeExplorerBar == nullptr || IsWindows8OrLater() || !bNoTitle)
        return;
    // The group head part is squeezed into a single pixel row at the top of the area to serve as a
    // line.
    rect.bottom = rect.top + 1;
    DrawThemePart(m_hThemeExplorerBar, pDC, bSpecial ? kExplorerSpecialGroupHead : kExplorerNormalGroupHead, 0, rect);
}

void CVizoWinXPVisualManager::OnDrawTask(CDC* pDC, CVizoTasksPaneTask* pTask, CVizoToolBarImages* pImages, BOOL bHighlighted, BOOL bSelected)
{
    if (pDC == nullptr || pTask == nullptr || m_hThemeExplorerBar == nullptr) {
        CVizoVisualManagerXP::OnDrawTask(pDC, pTask, pImages, bHighlighted, bSelected);
        return;
    }
    const CRect rectTask = pTask->m_rect;
    // A separator is the normal group head part drawn one pixel high across the middle of the
    // task. Nothing else of the task is drawn.
    if (pTask->m_bIsSeparator) {
        CRect rectBand = rectTask;
        rectBand.top = rectBand.CenterPoint().y;
        rectBand.bottom = rectBand.top + 1;
        DrawThemePart(m_hThemeExplorerBar, pDC, kExplorerNormalGroupHead, 0, rectBand);
        return;
    }
    // As the XP task, but the icon centred (unless the text wraps), links
    // in the hot colour also when idle, and one-line text centred whole.
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // A task without a group, or a group without a pane, leaves this null; the text is then not
    // wrapped and the default icon gap is used.
    CVizoTasksPane* pPane = pTask->m_pGroup ? pTask->m_pGroup->m_pPane : nullptr;
    // A task with command 0 is a plain label. That decides which wrap setting of the pane applies
    // and which colour and font rules are used below.
    const BOOL bLink = pTask->m_uiCommandID != 0;
    const BOOL bWrap = pPane && (bLink ? pPane->m_bWrapTasks : pPane->m_bWrapLabels);
    CRect rectText = rectTask;
    if (pTask->m_nIcon >= 0 && pImages && pImages->GetImageSize().cx > 0) {
        const CSize sizeIcon = pImages->GetImageSize();
        // Wrapped text begins at the top, so the icon does too. Otherwise it is centred: a 16
        // pixel icon in a row at 100..120 goes to 102. An icon taller than the row starts at the
        // top rather than above it.
        const int y = bWrap ? rectTask.top : rectTask.top + std::max(0, (rectTask.Height() - sizeIcon.cy) / 2);
        pImages->Draw(pDC, rectTask.left, y, pTask->m_nIcon);
        const int nGap =
            pPane && pPane->m_anMetrics[9] != -1 ? pPane->m_anMetrics[9] : m_nTasksTextOffset;
        rectText.left += sizeIcon.cx + nGap;
    }
    CFont* pFont = &gd.m_fontRegular;
    COLORREF clrText = pTask->m_clrText;
    // The order of the cases matters. Only labels can be bold; a disabled link is grey whatever
    // its own colour and does not react to the pointer; a highlighted link is underlined in its
    // hot colour; an idle link keeps its own colour and takes the hot colour only when it has
    // none.
    if (!bLink) {
        if (pTask->m_bIsBold)
            pFont = &gd.m_fontBold;
    } else if (!pTask->m_bEnabled) {
        clrText = gd.m_clrGrayedText;
    } else if (bHighlighted) {
        clrText = pTask->m_clrTextHot == static_cast<COLORREF>(-1) ? m_hotTextColor : pTask->m_clrTextHot;
        pFont = &gd.m_fontUnderline;
    } else if (clrText == static_cast<COLORREF>(-1)) {
        clrText = m_hotTextColor;
    }
    // Catches what is still unset, above all a label without a colour of its own, before -1 can
    // reach SetTextColor.
    if (clrText == static_cast<COLORREF>(-1))
        clrText = gd.m_clrWindowText;
    CString strText = pTask->m_strName;
    UINT nFormat = DT_NOPREFIX;
    if (bWrap) {
        nFormat |= DT_WORDBREAK;
    } else {
        // One-line text drops its line breaks without putting a space in their place: "Open" and
        // "File" on two lines come out as "OpenFile". This works on a copy, so the task's own name
        // keeps its breaks.
        strText.Remove(L'\n');
        strText.Remove(L'\r');
        nFormat |= DT_SINGLELINE | DT_VCENTER;
    }
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    // The old values come from the setters themselves and are restored in reverse order after the
    // text. The old font must be selected again because the fonts belong to the global data, not
    // to this DC.
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    CFont* pOldFont = pDC->SelectObject(pFont);
    pDC->DrawText(strText, rectText, nFormat);
    pDC->SelectObject(pOldFont);
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nOldMode);
}

void CVizoWinXPVisualManager::OnDrawTasksPaneScrollButton(CDC* pDC, CRect rect, int nOffset, int nImageID,
                                                          BOOL bHighlighted)
{
    if (pDC == nullptr || m_hThemeToolBar == nullptr) {
        CVizoVisualManagerXP::OnDrawTasksPaneScrollButton(pDC, rect, nOffset, nImageID, bHighlighted);
        return;
    }
    // The background covers nOffset pixels above the button and one row below it, while the
    // highlight grows by nOffset both ways. For a button at 100..110 with an offset of 3 the fill
    // is 97..111 and the highlight 97..113.
    CRect rectFill = rect;
    rectFill.top -= nOffset;
    rectFill.bottom++;
    pDC->FillRect(rectFill, &VIZOGetGlobalData().m_brBarFace);
    if (bHighlighted) {
        CRect rectHot = rect;
        rectHot.InflateRect(0, nOffset);
        DrawThemePart(m_hThemeToolBar, pDC, kToolbarButton, 2, rectHot);
    }
    // The glyph is centred in the button's own rectangle, not in the enlarged ones, so it does not
    // move when the highlight comes and goes.
    CVizoMenuImages::DrawCentered(pDC, nImageID, rect,
                                  bHighlighted ? CVizoMenuImages::ImageBlack2 : CVizoMenuImages::ImageBlack);
}

// ---- property pages and lists ----

BOOL CVizoWinXPVisualManager::IsPropSheetPageThemed(CVizoPropertyPage* /*pPage*/)
{
    // GetDialogBackgroundBrush repeats this test for property pages. Change the two together, or a
    // page would report one look and be painted with another.
    return s_themedPropertyPages && m_hThemeWindow != nullptr;
}

void CVizoWinXPVisualManager::OnDrawExpandCollapseBox(CDC* pDC, CRect rect, BOOL bExpanded, COLORREF clr)
{
    // The handle goes along untested: with the tree class closed, the shared body receives a null
    // handle together with the entry points.
    VizoWinThemeBodies::DrawExpandCollapseBox(*this, {m_hThemeTree, m_pfDrawThemeBackground, m_pfGetThemeColor}, pDC,
                                              rect, bExpanded, clr);
}

void CVizoWinXPVisualManager::OnFillPropListItemArea(CDC* pDC, CVizoPropertyListCtrl* pPropList, CRect rect)
{
    // The themed band is used only for lists that ask for the visual manager's style; other lists
    // get the default fill.
    if (pDC == nullptr || m_hThemeRebar == nullptr || pPropList == nullptr || !pPropList->m_bVisualManagerStyle) {
        CVizoVisualManager::OnFillPropListItemArea(pDC, pPropList, rect);
        return;
    }
    // The band continues the bars': from the frame's docking area (or just
    // above the list) to the frame's right and bottom edges.
    CRect rectBand = rect;
    rectBand.top -= 2;
    // The frame's client rectangle is taken to screen coordinates and then into the list's own, as
    // the DC draws in those. Only the right and bottom edges are used. With no window or no parent
    // frame the band keeps the item's own right and bottom.
    if (pPropList->GetSafeHwnd() != nullptr) {
        if (CWnd* pFrame = pPropList->GetTopLevelParent()) {
            CRect rectFrame;
            pFrame->GetClientRect(rectFrame);
            pFrame->ClientToScreen(rectFrame);
            pPropList->ScreenToClient(rectFrame);
            rectBand.right = rectFrame.right;
            rectBand.bottom = rectFrame.bottom;
        }
    }
    const int nSaved = pDC->SaveDC();
    // The band usually reaches far beyond the item, so drawing is held to the item's rectangle.
    // Drawing the whole band each time makes the pieces fit together into one background.
    pDC->IntersectClipRect(rect);
    DrawThemePart(m_hThemeRebar, pDC, 0, 0, rectBand);
    pDC->RestoreDC(nSaved);
}

COLORREF CVizoWinXPVisualManager::OnFillPropListNameCell(CDC* pDC, CVizoProp* pProp, CVizoPropertyListCtrl* pPropList,
                                                         CRect rect, BOOL bSelected)
{
    if (m_hThemeMenu == nullptr || !bSelected)
        return CVizoVisualManager::OnFillPropListNameCell(pDC, pProp, pPropList, rect, bSelected);
    // Only focus on the list window itself counts. While another window has it, a child of the
    // list included, the selected name is drawn as unfocused.
    const BOOL bFocused = pPropList != nullptr && pPropList->GetSafeHwnd() != nullptr &&
                          CWnd::GetFocus() == static_cast<CWnd*>(pPropList);
    // Unfocused selection uses the disabled hot state (4) and the greyed text colour, so the row
    // can still be found without looking active.
    const int nState = bFocused ? 2 : 4;
    DrawThemePart(m_hThemeMenu, pDC, kMenuPopupItem, nState, rect);
    if (!bFocused)
        return VIZOGetGlobalData().m_clrGrayedText;
    COLORREF clr = VIZOGetGlobalData().m_clrBarText;
    ReadThemeColor(m_hThemeMenu, kMenuPopupItem, nState, kTextColor, clr);
    return clr;
}

COLORREF CVizoWinXPVisualManager::GetPropListGroupColor(CVizoPropertyListCtrl* pPropList)
{
    // GetPropListGroupTextColor makes the same test, so the group's background and its text come
    // either both from the toolbar theme or both from the XP look.
    if (m_hThemeToolBar == nullptr || !IsDeepColor())
        return CVizoVisualManagerXP::GetPropListGroupColor(pPropList);
    COLORREF clr = 0;
    ReadThemeColor(m_hThemeToolBar, 1, 0, kFillColor, clr);
    return clr;
}

COLORREF CVizoWinXPVisualManager::GetPropListGroupTextColor(CVizoPropertyListCtrl* pPropList)
{
    if (m_hThemeToolBar == nullptr || !IsDeepColor())
        return CVizoVisualManagerXP::GetPropListGroupTextColor(pPropList);
    COLORREF clr = 0;
    ReadThemeColor(m_hThemeToolBar, 1, 0, kTextColor, clr);
    return clr;
}

// ---- date-time, colour sets ----

void CVizoWinXPVisualManager::OnDrawDateTimeDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bPressed,
                                                       BOOL bHighlighted, CVizoDateTimeCtrl* pCtrl)
{
    // A button 13 pixels wide or less goes to the XP look; from 14 pixels on the combo box's drop
    // button part is used.
    if (m_hThemeComboBox == nullptr || rect.Width() <= 13) {
        CVizoVisualManagerXP::OnDrawDateTimeDropButton(pDC, rect, bDisabled, bPressed, bHighlighted, pCtrl);
        return;
    }
    const int nState = bDisabled ? 4 : bPressed ? 3 : bHighlighted ? 2 : 1;
    // Takes one pixel off the left, top and right but none off the bottom: a 16 by 20 button is
    // drawn 14 by 19.
    rect.DeflateRect(1, 1, 1, 0);
    DrawThemePart(m_hThemeComboBox, pDC, kComboDropButton, nState, rect);
}

void CVizoWinXPVisualManager::GetCalendarColors(CVizoCalendar* pCalendar, VIZO_CALENDAR_COLORS& colors)
{
    CVizoVisualManagerXP::GetCalendarColors(pCalendar, colors);
    // Both explorer bar colours must be present, since mixing one of them with an XP colour could
    // leave text that is hard to read. They were stored at the last colour update and are not read
    // from the theme here.
    if (IsLowColorMode() || m_taskGroupFillColor == static_cast<COLORREF>(-1) ||
        m_taskGroupTextColor == static_cast<COLORREF>(-1))
        return;
    colors.clrBackground = m_taskGroupFillColor;
    colors.clrText = m_taskGroupTextColor;
    // Comes after the theme's text colour so that a disabled calendar ends up grey.
    if (pCalendar != nullptr && pCalendar->GetSafeHwnd() != nullptr && !pCalendar->IsWindowEnabled())
        colors.clrText = VIZOGetGlobalData().m_clrGrayedText;
}

void CVizoWinXPVisualManager::GetWinUITilesColors(CVizoWinUITilesColors& colors)
{
    // Every colour starts from the default set, and a theme read that fails leaves its default in
    // place.
    CVizoVisualManager::GetWinUITilesColors(colors);
    if (m_hThemeToolBar == nullptr || !IsDeepColor())
        return;
    // Turns the 0..255 channels into fractions with full opacity: 255 becomes 1.0 and 51 becomes
    // 0.2.
    auto toColor = [](COLORREF clr) {
        return CVizoColor(GetRValue(clr) / 255.0, GetGValue(clr) / 255.0, GetBValue(clr) / 255.0, 1.0);
    };
    CVizoGlobalData& gd = VIZOGetGlobalData();
    COLORREF clr = 0;
    // One variable serves all the reads, which works because it is used only after a successful
    // one, so no colour leaks into the next field. The combo box handle is not part of the test
    // above: if that class is closed these reads fail and the defaults stay.
    if (ReadThemeColor(m_hThemeComboBox, 2, 0, kFillColor, clr))
        colors.brFill.SetColor(toColor(clr));
    if (ReadThemeColor(m_hThemeComboBox, 4, 0, kBorderColor, clr))
        colors.brFrame.SetColor(toColor(clr));
    if (ReadThemeColor(m_hThemeToolBar, 1, 1, kFillColorHint, clr))
        colors.brTileFill.SetColor(toColor(clr));
    if (ReadThemeColor(m_hThemeToolBar, 1, 1, kTextColor, clr))
        colors.clrBorder = toColor(clr);
    // From here on, apart from the highlighted tile fill, the colours come from the global data
    // and the manager's own fields, so they follow the last colour update instead of a theme read.
    colors.clrBorderHot = toColor(gd.m_clrBarShadow);
    colors.clrBorderFocused = toColor(m_highlightBorderColor);
    if (ReadThemeColor(m_hThemeToolBar, 1, 5, kBorderColorHint, clr))
        colors.brTileFillHighlighted.SetColor(toColor(clr));
    colors.clrTileText = toColor(m_highlightColor);
    colors.clrCaptionText = toColor(GetRibbonBackstageBorderColor());
}

// ---- control parts ----

void CVizoWinXPVisualManager::OnDrawLightBoxCloseButton(CDC* pDC, CVizoToolbarButton* pButton, CRect rect,
                                                        BOOL bHighlighted, BOOL bPressed)
{
    if (pDC == nullptr || m_hThemeWindow == nullptr || !IsDeepColor()) {
        CVizoVisualManagerXP::OnDrawLightBoxCloseButton(pDC, pButton, rect, bHighlighted, bPressed);
        return;
    }
    // Drawn flat without the theme: no background when idle, red under the pointer and a lighter
    // red when pressed there. A press with the pointer elsewhere looks idle, because the fill and
    // the white glyph both depend on the highlight.
    if (VIZOGetGlobalData().m_bIsWindows10) {
        if (bHighlighted)
            pDC->FillSolidRect(rect, bPressed ? RGB(241, 112, 122) : RGB(232, 17, 35));
        CVizoMenuImages::DrawCentered(pDC, CVizoMenuImages::IdClose, rect,
                                      bHighlighted ? CVizoMenuImages::ImageWhite : CVizoMenuImages::ImageDkGray);
        return;
    }
    // The part is drawn in a box twice the menu image's size around the centre, whatever the size
    // of the button: a 9 by 9 image gives 18 by 18.
    const CSize sizeImage = CVizoMenuImages::GetImageSize();
    const CPoint ptCenter = rect.CenterPoint();
    const CRect rectBox(ptCenter.x - sizeImage.cx, ptCenter.y - sizeImage.cy, ptCenter.x + sizeImage.cx,
                        ptCenter.y + sizeImage.cy);
    DrawThemePart(m_hThemeWindow, pDC, kWindowClose, bPressed ? 3 : bHighlighted ? 2 : 0, rectBox);
}

void CVizoWinXPVisualManager::OnDrawCheckBox(CDC* pDC, CRect rect, int nCheckState, BOOL bHighlighted, BOOL bPressed,
                                             BOOL bEnabled)
{
    VizoWinThemeBodies::DrawCheckBox(*this, pDC, rect, nCheckState, bHighlighted, bPressed, bEnabled);
}

void CVizoWinXPVisualManager::OnDrawRadioButton(CDC* pDC, CRect rect, BOOL bChecked, BOOL bHighlighted,
                                                BOOL bPressed, BOOL bEnabled)
{
    VizoWinThemeBodies::DrawRadioButton(*this, pDC, rect, bChecked, bHighlighted, bPressed, bEnabled);
}

void CVizoWinXPVisualManager::OnDrawControlBorder(CDC* pDC, CRect rect, CWnd* pWnd, BOOL bOnGlass)
{
    VizoWinThemeBodies::DrawControlBorder(*this, {m_hThemeComboBox, m_pfDrawThemeBackground, m_pfGetThemeColor}, pDC,
                                          rect, pWnd, bOnGlass);
}

BOOL CVizoWinXPVisualManager::OnDrawCalculatorButton(CDC* pDC, CRect rect, int state, UINT nCommand)
{
    if (m_hThemeButton == nullptr)
        return CVizoVisualManagerXP::OnDrawCalculatorButton(pDC, rect, state, nCommand);
    // State 1 is pressed and becomes the theme's 3, state 2 is highlighted and stays 2. Command 14
    // gets the default-button look (5), but only while it is neither pressed nor highlighted.
    int nState = 1;
    if (state == 1)
        nState = 3;
    else if (state == 2)
        nState = 2;
    else if (nCommand == 14)
        nState = 5;
    DrawThemePart(m_hThemeButton, pDC, kPushButton, nState, rect);
    return TRUE;
}

BOOL CVizoWinXPVisualManager::OnDrawBrowseButton(CDC* pDC, CRect rect, CVizoEdit* pEdit, int state, COLORREF& clrText)
{
    if (pDC == nullptr || m_hThemeButton == nullptr)
        return CVizoVisualManagerXP::OnDrawBrowseButton(pDC, rect, pEdit, state, clrText);
    // One pixel more above and below; the background and the button part both use the enlarged
    // rectangle.
    rect.InflateRect(0, 1);
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // On glass the fill goes through the draw manager, because a plain GDI fill does not write an
    // opaque alpha channel and would come out see-through there.
    if (pEdit != nullptr && pEdit->m_bOnGlass)
        CVizoDrawManager(*pDC).DrawRect(rect, gd.m_clrBarWindow, static_cast<COLORREF>(-1));
    else
        pDC->FillRect(rect, &gd.m_brWindow);
    // The themed path leaves clrText as the caller set it; only the XP look is given the chance to
    // change it.
    DrawThemePart(m_hThemeButton, pDC, kPushButton, state == 1 ? 3 : state == 2 ? 2 : 1, rect);
    return TRUE;
}

void CVizoWinXPVisualManager::OnDrawSpinButtons(CDC* pDC, CRect rect, int nStateBits, BOOL bHorizontal,
                                                CVizoSpinButtonCtrl* pSpinCtrl)
{
    // Measured along the direction in which the buttons are split. At 16 pixels or less each half
    // would have 8 at most, and the XP look draws both instead.
    const int nLength = bHorizontal ? rect.Width() : rect.Height();
    if (pDC == nullptr || m_hThemeSpin == nullptr || nLength <= 16) {
        CVizoVisualManagerXP::OnDrawSpinButtons(pDC, rect, nStateBits, bHorizontal, pSpinCtrl);
        return;
    }
    // Halves: vertical upper then lower; horizontal right then left.
    CRect rectHalf[2] = {rect, rect};
    // The halves share the centre coordinate, so there is neither a gap nor an overlap. A
    // horizontal control at 0..21 splits at 10: index 0 gets 10..21 and index 1 gets 0..10.
    if (bHorizontal) {
        rectHalf[0].left = rect.CenterPoint().x;
        rectHalf[1].right = rectHalf[0].left;
    } else {
        rectHalf[0].bottom = rect.CenterPoint().y;
        rectHalf[1].top = rectHalf[0].bottom;
    }
    // Index 0 is the up button and index 1 the down button; the rectangles above and the state
    // bits below must keep the same order.
    const int nParts[2] = {bHorizontal ? kSpinUpHorz : kSpinUp, bHorizontal ? kSpinDownHorz : kSpinDown};
    for (int i = 0; i < 2; i++) {
        int nState = 1;
        // 0x10 disables both halves. Otherwise 0x01 and 0x02 are pressed for up and down, 0x04 and
        // 0x08 highlighted, and pressed wins: 0x05 draws up pressed and down normal, 0x08 draws
        // only down hot.
        if (nStateBits & 0x10)
            nState = 4;
        else if (nStateBits & (i == 0 ? 0x01 : 0x02))
            nState = 3;
        else if (nStateBits & (i == 0 ? 0x04 : 0x08))
            nState = 2;
        DrawThemePart(m_hThemeSpin, pDC, nParts[i], nState, rectHalf[i]);
    }
}

BOOL CVizoWinXPVisualManager::OnDrawThemedComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                                          BOOL bIsHighlighted)
{
    return VizoWinThemeBodies::DrawThemedComboDropButton(*this, pDC, rect, bDisabled, bIsDropped, bIsHighlighted);
}

BOOL CVizoWinXPVisualManager::OnDrawThemedComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                                      BOOL bIsHighlighted)
{
    return VizoWinThemeBodies::DrawThemedComboBorder(*this, pDC, rect, bDisabled, bIsDropped, bIsHighlighted);
}

BOOL CVizoWinXPVisualManager::OnFillToolBoxButton(CDC* pDC, CRect rect, CVizoToolbarButton* pButton)
{
    if (m_hThemeToolBar == nullptr || pButton == nullptr)
        return CVizoVisualManager::OnFillToolBoxButton(pDC, rect, pButton);
    const BOOL bChecked = (pButton->m_nStyle & TBBS_VIZO_CHECKED) != 0;
    const BOOL bHot = (pButton->m_nStyle & TBBS_VIZO_HIGHLIGHTED) != 0;
    // An idle button gets no background but still counts as handled, so the default fill does not
    // run.
    if (!bChecked && !bHot)
        return TRUE;
    // Checked or hot alone both use the hot look (2). The pressed look needs the pointer on the
    // button and the left mouse button down at this moment, read live because neither of the two
    // style bits tells it: 5 for an unchecked button, 6 for a checked one.
    int nState = 2;
    if (bHot && (::GetAsyncKeyState(VK_LBUTTON) & 0x8000))
        nState = bChecked ? 6 : 5;
    DrawThemePart(m_hThemeToolBar, pDC, kToolbarButton, nState, rect);
    return TRUE;
}

BOOL CVizoWinXPVisualManager::OnDrawToolBoxButtonBorder(CDC* pDC, CRect rect, CVizoToolbarButton* pButton)
{
    if (m_hThemeToolBar == nullptr)
        return CVizoVisualManager::OnDrawToolBoxButtonBorder(pDC, rect, pButton);
    // The themed face drawn by OnFillToolBoxButton brings its own edge, so nothing more is drawn
    // here.
    return TRUE;
}

// ---- popup windows ----

namespace winxpctl {

// Null, or a button of another class, leaves all three flags FALSE. Such a button is therefore
// treated as an idle ordinary button and never as the caption's close button.
void PopupButtonState(CVizoButton* pButton, BOOL& bHot, BOOL& bPushed, BOOL& bCaptionClose)
{
    bHot = bPushed = bCaptionClose = FALSE;
    if (pButton != nullptr && pButton->IsKindOf(RUNTIME_CLASS(CVizoPopupWndButton))) {
        CVizoPopupWndButton* p = static_cast<CVizoPopupWndButton*>(pButton);
        bHot = p->m_bHighlighted;
        bPushed = p->m_bPushed;
        bCaptionClose = p->m_bCaptionClose;
    }
}

} // namespace winxpctl

COLORREF CVizoWinXPVisualManager::OnFillPopupWindowCaption(CDC* pDC, CRect rect, CVizoPopupWindow* pPopupWnd)
{
    // High contrast keeps the XP caption so that the user's colours are respected, and so does a
    // popup whose caption is not the small kind. No popup at all passes as small.
    if (m_hThemeWindow == nullptr || !IsDeepColor() || IsHighContrastScheme() ||
        (pPopupWnd != nullptr && !pPopupWnd->m_bSmallCaption))
        return CVizoVisualManagerXP::OnFillPopupWindowCaption(pDC, rect, pPopupWnd);
    // Stretches the caption back over the callout arrow's strip: to the left for anchor 1, upwards
    // for anchors 3 to 5. Other anchors leave the rectangle as it is.
    if (pPopupWnd != nullptr) {
        if (pPopupWnd->m_nCalloutAnchor == 1)
            rect.left -= pPopupWnd->m_nArrowSize;
        else if (pPopupWnd->m_nCalloutAnchor >= 3 && pPopupWnd->m_nCalloutAnchor <= 5)
            rect.top -= pPopupWnd->m_nArrowSize;
    }
    // Drawn 5 pixels larger on all sides, so that the outer edges of the caption part fall outside
    // the popup's caption area and only its middle shows.
    rect.InflateRect(5, 5);
    DrawThemePart(m_hThemeWindow, pDC, kWindowCaption, 0, rect);
    return VIZOGetGlobalData().m_clrCaptionText;
}

COLORREF CVizoWinXPVisualManager::GetPopupWindowCaptionTextColor(CVizoPopupWindow* pPopupWnd, BOOL bFlag)
{
    // The flag counts only while the button class is open; in all other cases the default look
    // decides, not the XP look.
    if (bFlag && m_hThemeButton != nullptr)
        return VIZOGetGlobalData().m_clrBarText;
    return CVizoVisualManager::GetPopupWindowCaptionTextColor(pPopupWnd, bFlag);
}

int CVizoWinXPVisualManager::OnFillPopupWindowButton(CDC* pDC, CRect rect, CVizoButton* pButton)
{
    BOOL bHot = FALSE, bPushed = FALSE, bCaptionClose = FALSE;
    PopupButtonState(pButton, bHot, bPushed, bCaptionClose);
    // The caption's close button is left to the XP look here; its themed shape is drawn whole in
    // OnDrawPopupWindowButtonBorder.
    if (pDC == nullptr || m_hThemeButton == nullptr || bCaptionClose)
        return CVizoVisualManagerXP::OnFillPopupWindowButton(pDC, rect, pButton);
    // The button shows the window's background under it.
    CWnd* pParent = pButton != nullptr ? pButton->GetParent() : nullptr;
    if (pParent != nullptr && pParent->GetSafeHwnd() != nullptr) {
        CRect rectParent;
        pParent->GetClientRect(rectParent);
        // The background is painted for the parent's full client size, so that a gradient keeps
        // its proportions, and the clip keeps it inside the button.
        const int nSaved = pDC->SaveDC();
        pDC->IntersectClipRect(rect);
        OnFillPopupWindowBackground(pDC, rectParent);
        pDC->RestoreDC(nSaved);
    } else {
        OnFillPopupWindowBackground(pDC, rect);
    }
    return 1;
}

int CVizoWinXPVisualManager::OnDrawPopupWindowButtonBorder(CDC* pDC, CRect rect, CVizoButton* pButton)
{
    BOOL bHot = FALSE, bPushed = FALSE, bCaptionClose = FALSE;
    PopupButtonState(pButton, bHot, bPushed, bCaptionClose);
    const BOOL bChecked = pButton != nullptr && pButton->IsChecked();
    const BOOL bDisabled = pButton != nullptr && pButton->GetSafeHwnd() != nullptr && !pButton->IsWindowEnabled();
    // The order is disabled, then pressed under the pointer or checked, then hot. A button held
    // down with the pointer off it looks normal unless it is checked.
    const int nState = bDisabled ? 4 : ((bPushed && bHot) || bChecked) ? 3 : bHot ? 2 : 1;
    // The two kinds of button depend on different theme classes: the caption's close button on the
    // window class, the others on the button class. Each falls to the XP look at the end when its
    // own class is closed, even if the other is open.
    if (bCaptionClose && m_hThemeWindow != nullptr) {
        DrawThemePart(m_hThemeWindow, pDC, kWindowSmallClose, nState, rect);
        return 1;
    }
    if (!bCaptionClose && m_hThemeButton != nullptr && pDC != nullptr) {
        // The push button part has see-through corners in common themes, so the parent's
        // background is laid under it. That needs a real window to ask, hence the handle test.
        if (pButton != nullptr && pButton->GetSafeHwnd() != nullptr)
            VIZOGetGlobalData().DrawParentBackground(pButton, pDC, rect);
        DrawThemePart(m_hThemeButton, pDC, kPushButton, nState, rect);
        return 1;
    }
    return CVizoVisualManagerXP::OnDrawPopupWindowButtonBorder(pDC, rect, pButton);
}

BOOL CVizoWinXPVisualManager::IsPopupWindowButtonThemed(CVizoButton* pButton)
{
    BOOL bHot = FALSE, bPushed = FALSE, bCaptionClose = FALSE;
    PopupButtonState(pButton, bHot, bPushed, bCaptionClose);
    // Reports only the caption's close button. Other popup buttons answer FALSE even though their
    // border is drawn with the button class.
    return m_hThemeWindow != nullptr && bCaptionClose;
}

void CVizoWinXPVisualManager::OnDrawPlannerRoundFrame(CDC* pDC, CRect rect, CVizoPlannerView* pView)
{
    // The frame is a push button in its hot state. DrawThemePart returns FALSE for a closed class
    // too, so this one test covers both no theme and a failed draw.
    if (!DrawThemePart(m_hThemeButton, pDC, kPushButton, 2, rect))
        CVizoVisualManager::OnDrawPlannerRoundFrame(pDC, rect, pView);
}

// ---- the grid ----

int CVizoWinXPVisualManager::OnFillGridHeaderBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    // The header, the row header and the select-all corner share this fill, so they match; each
    // keeps its own default for when the theme cannot draw.
    if (!VizoWinThemeBodies::FillGridHeaderBackground({m_hThemeHeader, m_pfDrawThemeBackground, m_pfGetThemeColor},
                                                      pDC, rect))
        return CVizoVisualManager::OnFillGridHeaderBackground(pCtrl, pDC, rect);
    return 0;
}

BOOL CVizoWinXPVisualManager::OnDrawGridHeaderItemBorder(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed)
{
    // The pressed flag is not handed to the themed drawing, only to the default one.
    if (!VizoWinThemeBodies::DrawGridHeaderItemBorder({m_hThemeHeader, m_pfDrawThemeBackground, m_pfGetThemeColor},
                                                      pDC, rect, kHeaderItem))
        return CVizoVisualManager::OnDrawGridHeaderItemBorder(pCtrl, pDC, rect, bPressed);
    return TRUE;
}

int CVizoWinXPVisualManager::OnFillGridRowHeaderBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    if (!VizoWinThemeBodies::FillGridHeaderBackground({m_hThemeHeader, m_pfDrawThemeBackground, m_pfGetThemeColor},
                                                      pDC, rect))
        return CVizoVisualManager::OnFillGridRowHeaderBackground(pCtrl, pDC, rect);
    return 0;
}

BOOL CVizoWinXPVisualManager::OnDrawGridRowHeaderItemBorder(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect,
                                                            BOOL bPressed)
{
    // Same drawing as for the column headers but with the left-item part, which suits headers
    // standing at the grid's left side.
    if (!VizoWinThemeBodies::DrawGridHeaderItemBorder({m_hThemeHeader, m_pfDrawThemeBackground, m_pfGetThemeColor},
                                                      pDC, rect, kHeaderItemLeft))
        return CVizoVisualManager::OnDrawGridRowHeaderItemBorder(pCtrl, pDC, rect, bPressed);
    return TRUE;
}

int CVizoWinXPVisualManager::OnFillGridSelectAllAreaBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect,
                                                               BOOL bPressed)
{
    if (!VizoWinThemeBodies::FillGridHeaderBackground({m_hThemeHeader, m_pfDrawThemeBackground, m_pfGetThemeColor},
                                                      pDC, rect))
        return CVizoVisualManager::OnFillGridSelectAllAreaBackground(pCtrl, pDC, rect, bPressed);
    return 0;
}

void CVizoWinXPVisualManager::OnDrawGridSelectAllMarker(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, int nMargin,
                                                        BOOL bPressed)
{
    if (m_hThemeStatusBar == nullptr) {
        CVizoVisualManagerXP::OnDrawGridSelectAllMarker(pCtrl, pDC, rect, nMargin, bPressed);
        return;
    }
    // The status bar's gripper grows by the margin to the left and top only, keeping its lower
    // right corner: 10..20 with a margin of 3 becomes 7..20 both ways.
    rect.left -= nMargin;
    rect.top -= nMargin;
    DrawThemePart(m_hThemeStatusBar, pDC, kStatusGripper, 0, rect);
}

BOOL CVizoWinXPVisualManager::OnDrawGridSelectAllAreaBorder(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect,
                                                            BOOL bPressed)
{
    if (!VizoWinThemeBodies::DrawGridHeaderItemBorder({m_hThemeHeader, m_pfDrawThemeBackground, m_pfGetThemeColor},
                                                      pDC, rect, kHeaderItem))
        return CVizoVisualManager::OnDrawGridSelectAllAreaBorder(pCtrl, pDC, rect, bPressed);
    return TRUE;
}

void CVizoWinXPVisualManager::OnDrawGridImageButtonFrame(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bHot,
                                                         BOOL bPressed, BOOL bChecked)
{
    if (m_hThemeToolBar == nullptr) {
        CVizoVisualManagerXP::OnDrawGridImageButtonFrame(pCtrl, pDC, rect, bHot, bPressed, bChecked);
        return;
    }
    rect.DeflateRect(1, 1);
    // Only the hot state has a themed frame. Pressed or checked without the pointer over the
    // button draws nothing here; those flags matter only to the XP look.
    if (bHot)
        DrawThemePart(m_hThemeToolBar, pDC, kToolbarButton, 2, rect);
}

BOOL CVizoWinXPVisualManager::GetGridColorTheme(CVizoGridCtrl* pCtrl, VIZO_GRID_COLOR_DATA& theme)
{
    // The XP look fills the whole record first; the theme then replaces only the selection
    // colours.
    CVizoVisualManagerXP::GetGridColorTheme(pCtrl, theme);
    if (m_hThemeMenu != nullptr) {
        theme.m_SelColors.m_clrBackground = m_highlightColor;
        // Tree controls get -1 in place of a second colour, while other grids run the selection
        // towards the menu background colour.
        theme.m_SelColors.m_clrGradient =
            pCtrl != nullptr && pCtrl->IsKindOf(RUNTIME_CLASS(CVizoTreeCtrlEx)) ? static_cast<COLORREF>(-1)
                                                                                : m_menuBackColor;
        theme.m_SelColors.m_clrBorder = m_highlightPressedColor;
        // Read straight into the record, so a failed read keeps the text colour the XP look has
        // put there.
        ReadThemeColor(m_hThemeMenu, kMenuPopupItem, 2, kTextColor, theme.m_SelColors.m_clrText);
        // Must stay the last step, as it copies the finished selection colours, text included, to
        // selected group rows.
        theme.m_GroupSelColors = theme.m_SelColors;
    }
    return TRUE;
}

BOOL CVizoWinXPVisualManager::IsGridThemedLook()
{
    // Answers FALSE whatever the theme state, although the header operations above do draw with
    // theme parts when they can.
    return FALSE;
}

void CVizoWinXPVisualManager::OnFillItemHeaderCell(CObject* pObject, CDC* pDC, CRect rect)
{
    VizoWinThemeBodies::FillItemHeaderCell(*this, {m_hThemeHeader, m_pfDrawThemeBackground, m_pfGetThemeColor},
                                           pObject, pDC, rect);
}

void CVizoWinXPVisualManager::OnFillItemProgress(CObject* pObject, CDC* pDC, CRect rect, COLORREF clr,
                                                 double dblFraction)
{
    VizoWinThemeBodies::FillItemProgress(*this, pObject, pDC, rect, clr, dblFraction);
}

// ---- dialogs ----

CBrush& CVizoWinXPVisualManager::GetDialogBackgroundBrush(CWnd* pWnd)
{
    // Message boxes get the window brush with or without a theme; property pages need both the
    // process-wide switch and an open window class. The brush belongs to the global data, so the
    // caller must not delete it.
    if (VIZOIsGlobalDataBuilt() &&
        (IsMessageBoxWnd(pWnd) || (pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CVizoPropertyPage)) &&
                                   s_themedPropertyPages && m_hThemeWindow != nullptr)))
        return VIZOGetGlobalData().m_brWindow;
    return CVizoVisualManagerXP::GetDialogBackgroundBrush(pWnd);
}

CBrush& CVizoWinXPVisualManager::GetDialogBottomAreaBrush(CWnd* pWnd, COLORREF* pclrLine)
{
    // For message boxes pclrLine is not written, so the caller has to give it a value beforehand.
    if (VIZOIsGlobalDataBuilt() && IsMessageBoxWnd(pWnd))
        return VIZOGetGlobalData().m_brBarFace;
    return CVizoVisualManagerXP::GetDialogBottomAreaBrush(pWnd, pclrLine);
}

// ---- ribbon parts ----

void CVizoWinXPVisualManager::OnDrawRibbonDefaultPaneButton(CDC* pDC, CVizoRibbonButton* pButton)
{
    // Only buttons on the quick access toolbar, and not those shown in a menu, are drawn as push
    // buttons; the rest use the default look.
    if (pDC == nullptr || pButton == nullptr || m_hThemeButton == nullptr || !pButton->IsQuickAccessToolbarMode() ||
        pButton->IsMenuMode()) {
        CVizoVisualManager::OnDrawRibbonDefaultPaneButton(pDC, pButton);
        return;
    }
    // Keyboard focus is shown like a press, so it wins over the hover look.
    const int nState = (pButton->IsPressed() || pButton->IsFocused()) ? 3 : pButton->IsHighlighted() ? 2 : 1;
    DrawThemePart(m_hThemeButton, pDC, kPushButton, nState, pButton->GetRect());
    // Comes after the button part, which would otherwise cover the content.
    OnDrawRibbonDefaultPaneButtonContext(pDC, pButton);
}

void CVizoWinXPVisualManager::OnDrawRibbonPaletteIcon(CDC* pDC, CVizoRibbonPaletteIcon* pIcon)
{
    if (pDC == nullptr || pIcon == nullptr)
        return;
    // The fill goes first because the outline drawn below lies on the same rectangle and would be
    // painted over.
    OnFillRibbonButton(pDC, pIcon);
    const CRect rect = pIcon->GetRect();
    const COLORREF clr = VIZOGetGlobalData().m_clrBarShadow;
    // An idle or disabled icon gets only a one-pixel line on its left, which separates it from its
    // neighbour; an active one gets a full frame. Disabled is tested first, so such an icon keeps
    // the single line even under the pointer.
    if (pIcon->IsDisabled() || (!pIcon->IsHighlighted() && !pIcon->IsPressed() && !pIcon->IsFocused()))
        pDC->FillSolidRect(rect.left, rect.top, 1, rect.Height(), clr);
    else
        pDC->Draw3dRect(rect, clr, clr);
}

void CVizoWinXPVisualManager::GetSliderZoomButtonColors(CVizoRibbonSlider* /*pSlider*/, BOOL bHighlighted,
                                                        BOOL bPressed, BOOL bDisabled, COLORREF& clrBorder,
                                                        COLORREF& clrFill)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    clrBorder = bDisabled ? gd.m_clrBtnShadow : gd.m_clrBtnDkShadow;
    // Pressed counts only with the pointer on the button: both give the shadow colour, hover alone
    // the highlight colour, and a press with the pointer elsewhere the plain face. Disabled
    // changes only the border.
    clrFill = (bPressed && bHighlighted) ? gd.m_clrBtnShadow : bHighlighted ? gd.m_clrBtnHilite : gd.m_clrBtnFace;
}

void CVizoWinXPVisualManager::OnDrawRibbonProgressBar(CDC* pDC, CVizoRibbonProgressBar* pProgress, CRect rectWhole,
                                                      CRect rectFilled, BOOL bMarquee)
{
    // The marquee flag reaches only the default drawing, used when the themed one reports that it
    // drew nothing.
    if (!VizoWinThemeBodies::DrawRibbonProgressBar(*this, pDC, pProgress, rectWhole, rectFilled))
        CVizoVisualManager::OnDrawRibbonProgressBar(pDC, pProgress, rectWhole, rectFilled, bMarquee);
}

// ---- buttons and tab controls ----

BOOL CVizoWinXPVisualManager::OnDrawButtonFace(CDC* pDC, CRect rect, CVizoButton* pButton, COLORREF& clrText)
{
    // Set before the drawing, so the caller has a usable text colour even when DrawPushButton
    // returns FALSE.
    clrText = VIZOGetGlobalData().m_clrBtnText;
    return DrawPushButton(pDC, rect, pButton, 0);
}

BOOL CVizoWinXPVisualManager::IsButtonFocusDrawn(CVizoToolbarButton* /*pButton*/)
{
    return TRUE;
}

void CVizoWinXPVisualManager::OnDrawTabCtrlTab(CDC* pDC, CVizoTabCtrl* pTab, CRect rect, int iTab, BOOL bSelected,
                                               BOOL bHot, BOOL bPressed, BOOL bFlat)
{
    // Flat tabs and low colour go to the XP look.
    if (m_hThemeButton == nullptr || !IsDeepColor() || bFlat) {
        CVizoVisualManagerXP::OnDrawTabCtrlTab(pDC, pTab, rect, iTab, bSelected, bHot, bPressed, bFlat);
        return;
    }
    // The tab is drawn as a push button: selected looks the same as pressed (3), and both win over
    // hover (2).
    DrawThemePart(m_hThemeButton, pDC, kPushButton, (bPressed || bSelected) ? 3 : bHot ? 2 : 1, rect);
}

// The Scenic look of the ribbon: pages, tabs, context colours, panels,
// buttons of every kind, galleries, the application button and menu, key
// tips and the zoom slider, composed from the style's images.
#include "VizoVisualManagerScenic.h"

#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoMenuImages.h"

#include "VizoDockingBarScrollButton.h"

#include "VizoPopupMenu.h"
#include "VizoRecentFileButton.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonCategory.h"
#include "VizoRibbonContextCaption.h"
#include "VizoRibbonEdit.h"
#include "VizoRibbonElements.h"
#include "VizoRibbonLaunchButton.h"
#include "VizoRibbonMainButton.h"
#include "VizoRibbonMainPanel.h"
#include "VizoRibbonPaletteIcon.h"
#include "VizoRibbonPanel.h"
#include "VizoRibbonPanelMenu.h"
#include "VizoRibbonPanelMenuBar.h"
#include "VizoRibbonQuickAccessToolbar.h"
#include "VizoRibbonTab.h"

#include "DC.h"

#include <algorithm>

namespace {


// Context colours 1 to 7 name a set; anything else is none.
int ContextIndex(int nColor)
{
    // Turns the colour number into an index: 3 gives 2, while 0 and anything above the number of
    // sets give -1. Callers must test for a negative result before they index m_contextSets.
    return nColor >= 1 && nColor <= CVizoVisualManagerScenic::kContextColors ? nColor - 1 : -1;
}

}  // namespace

// ---- pages and tabs ----

void CVizoVisualManagerScenic::OnDrawRibbonCategory(CDC* pDC, CVizoRibbonCategory* pCategory, CRect rect)
{
    if (pDC == nullptr || pCategory == nullptr || !IsScenicActive() || !m_categoryBack.IsValid()) {
        CVizoWinXPVisualManager::OnDrawRibbonCategory(pDC, pCategory, rect);
        return;
    }
    // Renderer and cache are chosen as a pair here and in the other drawing methods with a context
    // colour. Switching one without the other would mix the bitmaps of two different images in one
    // cache.
    CVizoControlRenderer* pRenderer = &m_categoryBack;
    CVizoBitmapCache* pCache = &m_caches[CacheCategoryBack];
    const int n = ContextIndex(pCategory->GetTabColor());
    if (n >= 0 && m_contextSets[n].categoryBack.IsValid()) {
        pRenderer = &m_contextSets[n].categoryBack;
        pCache = &m_contextSets[n].categoryBackCache;
    }
    // A page shown in a menu bar with its origin at a negative position gets a plain gradient and
    // bypasses the cached image.
    if (pCategory->GetParentMenuBar() != nullptr && (rect.left < 0 || rect.top < 0)) {
        CVizoDrawManager(*pDC).FillGradient(rect, m_barGradientDark, m_barGradientLight, TRUE);
        return;
    }
    DrawCached(pDC, *pRenderer, *pCache, rect, 0);
}

// Draws the tab's background and its separator, and returns the colour for the caller to draw the
// text in. A context colour swaps the image and both text colours together, provided its set has a
// tab image.
COLORREF CVizoVisualManagerScenic::OnDrawRibbonCategoryTab(CDC* pDC, CVizoRibbonTab* pTab, BOOL bActive)
{
    if (pDC == nullptr || pTab == nullptr || !IsScenicActive() || !m_categoryTab.IsValid())
        return CVizoWinXPVisualManager::OnDrawRibbonCategoryTab(pDC, pTab, bActive);
    CVizoRibbonBar* pBar = pTab->GetParentRibbonBar();
    const BOOL minimized = pBar != nullptr && pBar->IsMinimized();
    // 1.
    BOOL active = bActive;
    // On a minimized ribbon no page is open, so the tab whose page is dropped down takes the
    // active look and bActive is ignored.
    if (minimized)
        active = pTab->IsDroppedDown();
    // Focus counts as hot on a minimized ribbon only, and a dropped down tab is not hot, so it
    // keeps its active image under the pointer.
    const BOOL hot = (pTab->IsHighlighted() || (minimized && pTab->IsFocused())) && !pTab->IsDroppedDown();
    const BOOL pressed = pTab->IsPressed();
    // 2.
    CVizoControlRenderer* pRenderer = &m_categoryTab;
    COLORREF clrText = m_categoryTabTextColor, clrTextActive = m_categoryTabTextHighlightedColor;
    const int n = ContextIndex(pTab->GetContextColor());
    if (n >= 0 && m_contextSets[n].categoryTab.IsValid()) {
        pRenderer = &m_contextSets[n].categoryTab;
        clrText = m_contextSets[n].tabTextColor;
        clrTextActive = m_contextSets[n].tabTextHighlightedColor;
    }
    // 3.-4.
    CRect rect = pTab->GetRect();
    const int opacity = pBar != nullptr ? std::clamp(pBar->m_nTabSeparatorOpacity, 0, 100) : 0;
    // Gives up a column at the left so that the tab's image stays clear of the previous tab's
    // separator.
    if (m_categoryTabSeparator.IsValid() && opacity > 0)
        rect.left++;
    if (active || pressed || hot) {
        CRect r = rect;
        // One more row at the bottom lets the tab overlap the edge of the page below it.
        r.bottom++;
        // Image 0 is a hot tab, 1 an active or pressed one, 2 an active tab under the pointer.
        // Pressing wins over hot: an active, hot and pressed tab uses image 1.
        const UINT index = hot && active && !pressed ? 2 : (hot && !active && !pressed ? 0 : 1);
        pRenderer->Draw(pDC, r, index, 255);
    }
    // 5.
    if (opacity > 0 && m_categoryTabSeparator.IsValid()) {
        // The separator stands just outside the tab, from its right edge onwards. Its opacity is a
        // percentage scaled to a byte, so 50 becomes 127.
        const int w = m_categoryTabSeparator.GetParams().m_rectImage.Width();
        m_categoryTabSeparator.Draw(pDC, CRect(rect.right, rect.top, rect.right + w, rect.bottom), 0,
                                    static_cast<BYTE>(std::min(opacity * 255 / 100, 255)));
    }
    // 6.
    return active ? clrTextActive : clrText;
}

// Draws the caption over a group of context tabs and the separators around those tabs, and returns
// the caption's text colour. A colour outside the known sets goes to the base class.
COLORREF CVizoVisualManagerScenic::OnDrawRibbonContextCaption(CDC* pDC, CVizoRibbonContextCaption* pContextCaption)
{
    const int n = pContextCaption != nullptr ? ContextIndex(pContextCaption->GetColor()) : -1;
    if (pDC == nullptr || n < 0 || !IsScenicActive())
        return CVizoWinXPVisualManager::OnDrawRibbonContextCaption(pDC, pContextCaption);
    ContextSet& set = m_contextSets[n];
    const CRect rect = pContextCaption->GetRect();
    set.captionBack.Draw(pDC, rect, 0, 255);
    // The separator frame runs from the caption's left edge to this position and down to the
    // bottom of the active page, if that lies lower than the caption. A position of 0 or less
    // draws no separators.
    const int x = pContextCaption->GetRightTabX();
    CVizoRibbonBar* pBar = pContextCaption->GetParentRibbonBar();
    if (x > 0 && pBar != nullptr) {
        CRect sep(rect.left, rect.top, x, rect.bottom);
        if (CVizoRibbonCategory* pCategory = pBar->GetActiveCategory())
            sep.bottom = std::max(sep.bottom, pCategory->GetRect().bottom);
        // The colour's own separator image comes first; the shared one is the fallback and is
        // drawn as a frame without its interior.
        if (set.separator.IsValid())
            set.separator.Draw(pDC, sep, 0, 255);
        else if (m_contextSeparator.IsValid())
            m_contextSeparator.DrawFrame(pDC, sep, 0, 255);
    }
    return set.captionTextColor;
}

// ---- panels ----

COLORREF CVizoVisualManagerScenic::OnDrawRibbonPanel(CDC* pDC, CVizoRibbonPanel* pPanel, CRect rect,
                                                     CRect rectCaption)
{
    if (pDC == nullptr || pPanel == nullptr)
        return CVizoWinXPVisualManager::OnDrawRibbonPanel(pDC, pPanel, rect, rectCaption);
    // The pointer stays null until the global data is built, and the flat look below is then
    // skipped.
    const CVizoGlobalData* pgd = VIZOIsGlobalDataBuilt() ? &VIZOGetGlobalData() : nullptr;
    // 1. The flat look: one line in the bar shadow colour at the right.
    if (GetStyle() == 2 && pgd != nullptr) {
        CPen pen(PS_SOLID, 1, pgd->m_clrBarShadow);
        // The old pen goes back before the local one is destroyed, since a pen must not be deleted
        // while it is selected into a DC.
        CPen* pOld = pDC->SelectObject(&pen);
        pDC->MoveTo(rect.right - 1, rect.top + 1);
        // LineTo leaves out its end point, so the line stops 2 pixels above the bottom and starts
        // 1 below the top.
        pDC->LineTo(rect.right - 1, rect.bottom - 1);
        pDC->SelectObject(pOld);
        return pgd->m_clrBarText;
    }
    // 2.
    if (!IsScenicActive())
        return CVizoVisualManagerXP::OnDrawRibbonPanel(pDC, pPanel, rect, rectCaption);
    // 3.
    if (auto* pMain = DYNAMIC_DOWNCAST(CVizoRibbonMainPanel, pPanel)) {
        // The backstage view shares the fill of its left pane, and the text colour comes from
        // there as well.
        if (pMain->IsBackstageView())
            return OnFillRibbonBackstageLeftPane(pDC, pMain->GetCommandsFrame());
        // The main panel's image includes the menu's border, so the rectangle grows over the
        // border before the image is drawn.
        rect.InflateRect(GetPopupMenuBorderSize(), GetPopupMenuBorderSize());
        m_mainPanelBack.Draw(pDC, rect, 0, 255);
        return kNoColor;
    }
    // 4.
    if (pPanel->IsCollapsed() || pPanel->GetParentMenuBar() != nullptr)
        return kNoColor;
    // 5.
    const COLORREF clrText = pPanel->IsHighlighted() ? m_panelTextHighlightedColor : m_panelTextColor;
    CVizoControlRenderer* pRenderer = &m_panelBack;
    CVizoBitmapCache* pCache = &m_caches[CachePanelBack];
    CVizoRibbonCategory* pCategory = pPanel->GetParentCategory();
    const int n = pCategory != nullptr ? ContextIndex(pCategory->GetTabColor()) : -1;
    if (n >= 0 && m_contextSets[n].panel.IsValid()) {
        pRenderer = &m_contextSets[n].panel;
        pCache = &m_contextSets[n].panelCache;
    }
    // The separator takes its strip off the right side before the panel is drawn. For a panel from
    // 0 to 100 and a separator 2 wide, the strip is 98 to 100 and the panel image fills 0 to 98.
    if (m_panelBackSeparator.IsValid()) {
        const int w = m_panelBackSeparator.GetParams().m_rectImage.Width();
        m_panelBackSeparator.Draw(pDC, CRect(rect.right - w, rect.top, rect.right, rect.bottom), 0, 255);
        rect.right -= w;
    }
    DrawCached(pDC, *pRenderer, *pCache, rect, pPanel->IsHighlighted() ? 1 : 0);
    return clrText;
}

// Paints nothing and just names the caption's text colour; in the image look the panel's
// background has already been drawn by OnDrawRibbonPanel. Without global data there is no colour
// to give, and a display with few colours uses the bar text colour instead of a fixed grey.
COLORREF CVizoVisualManagerScenic::OnFillRibbonPanelCaption(CDC*, CVizoRibbonPanel*, CRect)
{
    if (IsScenicActive())
        return m_panelCaptionTextColor;
    if (!VIZOIsGlobalDataBuilt())
        return kNoColor;
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    if (!IsColourDisplay())
        return gd.m_clrBarText;
    return gd.m_bIsWindows10 ? RGB(90, 90, 90) : RGB(146, 146, 146);
}

void CVizoVisualManagerScenic::OnDrawRibbonLaunchButton(CDC* pDC, CVizoRibbonLaunchButton* pButton,
                                                        CVizoRibbonPanel* pPanel)
{
    if (pDC == nullptr || pButton == nullptr || !IsScenicActive()) {
        CVizoWinXPVisualManager::OnDrawRibbonLaunchButton(pDC, pButton, pPanel);
        return;
    }
    const BOOL hot = pButton->IsHighlighted() || pButton->IsFocused();
    const BOOL pressed = pButton->IsPressed();
    int index = 0;
    // An icon list with fewer than four images has no picture for the disabled state, so a
    // disabled button falls back to image 0. The button's background uses the same index.
    if (m_launchIcon.GetCount() < 4)
        index = pButton->IsDisabled() ? 0 : (pressed && hot ? 2 : (hot ? 1 : 0));
    else
        index = pButton->IsDisabled() ? 3 : (pressed && hot ? 2 : (hot ? 1 : 0));
    CRect rect = pButton->GetRect();
    rect.right--;
    rect.bottom--;
    if (m_launchButton.IsValid())
        m_launchButton.Draw(pDC, rect, static_cast<UINT>(index), 255);
    // The icon is skipped when the list has no image at this index, which also covers an empty
    // list.
    if (m_launchIcon.GetCount() > index) {
        const double scale = VIZOGetGlobalData().GetDPIScale();
        if (scale != 1.0) {
            const SIZE s = m_launchIcon.GetImageSize();
            // Adding 0.5 rounds to the nearest pixel: an icon 7 wide at a scale of 1.5 gives 10.5
            // and becomes 11. The right edge below is the left edge plus w, so an odd width is not
            // lost in the halving.
            const int w = static_cast<int>(s.cx * scale + 0.5), h = static_cast<int>(s.cy * scale + 0.5);
            const CPoint c = rect.CenterPoint();
            m_launchIcon.DrawEx(pDC, CRect(c.x - w / 2, c.y - h / 2, c.x - w / 2 + w, c.y - h / 2 + h), index,
                                CVizoToolBarImages::ImageAlignHorzStretch, CVizoToolBarImages::ImageAlignVertStretch);
        } else {
            m_launchIcon.DrawEx(pDC, rect, index, CVizoToolBarImages::ImageAlignHorzCenter,
                                CVizoToolBarImages::ImageAlignVertCenter);
        }
    }
}

// ---- buttons ----

COLORREF CVizoVisualManagerScenic::OnFillRibbonButton(CDC* pDC, CVizoRibbonButton* pButton)
{
    // Draws the background of every kind of ribbon button and returns its text colour, or kNoColor
    // where it has none to give. The flags are settled first, then one branch draws: edit box,
    // collapsed panel, split, plain, grouped or grouped split. Its drawn flag later decides
    // between the highlighted and the normal text colour.
    if (pDC == nullptr || pButton == nullptr || !IsScenicActive())
        return CVizoWinXPVisualManager::OnFillRibbonButton(pDC, pButton);
    // 1.
    const BOOL menuPanel = pButton->GetParentMenuPanelFlag();
    BOOL disabled = pButton->IsDisabled();
    // A disabled button with a menu, or with the focus, is drawn as if enabled. The text colour at
    // the end asks IsDisabled() again, so its label still looks disabled.
    if (pButton->IsFocused() || (disabled && pButton->HasMenu()))
        disabled = FALSE;
    BOOL inMenu = menuPanel;
    BOOL pressed = pButton->IsPressed() && !inMenu;
    BOOL hot = pButton->IsHighlighted() || pButton->IsFocused();
    BOOL checked = pButton->IsChecked();
    const BOOL dropped = pButton->IsDroppedDown() && !inMenu;
    // While its menu is open a button looks checked and ignores pointer and press. Inside a menu
    // panel dropped is FALSE, so such a button keeps its hot look.
    if (dropped) {
        checked = TRUE;
        pressed = hot = FALSE;
    }
    if (!disabled && checked && pButton->IsDefaultCommand() && !pButton->IsQuickAccessToolbarMode() &&
        pButton->HasMenu() && !dropped) {
        hot = FALSE;
        inMenu = FALSE;
    }
    // 2.
    if (auto* pEdit = DYNAMIC_DOWNCAST(CVizoRibbonEdit, pButton)) {
        CRect r = pEdit->GetRect();
        // Starts at the edit box, so that the label to the left of it keeps the panel's
        // background.
        r.left = pEdit->m_rectEdit.left;
        pDC->FillSolidRect(r, disabled ? m_editDisabledColor : (checked || hot ? m_editHighlightedColor : m_editColor));
        return kNoColor;
    }
    // A menu rectangle that is not empty is what makes a button a split button here and in the
    // branches below.
    const BOOL split = !pButton->m_rectMenu.IsRectEmpty();
    const int location = pButton->GetGroupPosition();
    const BOOL inGroup = location != 0 && pButton->GetParentGroup() != nullptr;
    BOOL drawn = FALSE;
    // 3. A collapsed panel's button.
    if (pButton->IsDefaultPanelButton() && !pButton->IsQuickAccessToolbarMode() && !pButton->IsCompactMode()) {
        // Image 1 is hot, 2 is pressed under the pointer or checked, 0 is idle. An open panel
        // arrives with checked set and the other flags cleared, so it shows image 2.
        int index = pressed ? (hot ? 2 : 0) : (hot ? 1 : (checked ? 2 : 0));
        CVizoControlRenderer* pRenderer = &m_defaultButton;
        CVizoBitmapCache* pCache = &m_caches[CacheDefaultButton];
        if (pButton->IsFocused() && !pButton->IsDroppedDown() &&
            CVizoBitmapCache::GetRendererImageCount(*pRenderer) >= 4)
            index = 3;
        CVizoRibbonCategory* pCategory = pButton->GetParentCategory();
        const int n = pCategory != nullptr ? ContextIndex(pCategory->GetTabColor()) : -1;
        if (n >= 0 && m_contextSets[n].defaultButton.IsValid()) {
            pRenderer = &m_contextSets[n].defaultButton;
            pCache = &m_contextSets[n].defaultButtonCache;
        }
        DrawCached(pDC, *pRenderer, *pCache, pButton->GetRect(), index);
        return VIZOGetGlobalData().m_clrBtnText;
    }
    CRect rectCommand = pButton->GetRect(), rectMenu = pButton->m_rectMenu;
    // Cuts the menu part off the command part, so that the two halves meet without overlapping.
    // For a button from 0 to 60 with its menu at 45, the command half is 0 to 45.
    if (split) {
        if (pButton->m_bVertSplit)
            rectCommand.bottom = rectMenu.top;
        else
            rectCommand.right = rectMenu.left;
    }
    if (!inGroup && split) {
        // 4. A split button.
        CVizoControlRenderer* parts = pButton->m_bVertSplit ? m_menuButtonsV : m_menuButtonsH;
        if (!disabled && (pressed || checked || hot)) {
            // A value of -1 leaves that half undrawn. With the pointer on the command half of an
            // unchecked button the halves get images 0 and 4; on the menu half they get 5 and 0,
            // so the half under the pointer is the brighter one and the other follows. Pressing
            // the command half gives 1 and 4, and an open menu 5 and 2.
            int cmd = -1, menu = -1;
            if (dropped) {
                cmd = 5;
                menu = 2;
            } else if (pButton->IsFocused()) {
                cmd = 5;
                menu = 4;
            } else {
                // The checked images apply when the pointer is on neither half; otherwise the next
                // test replaces both values.
                if (checked)
                    cmd = menu = 2;
                if (pButton->IsCommandAreaHighlighted() || pButton->IsMenuAreaHighlighted()) {
                    menu = 4;
                    if (pressed) {
                        if (pButton->IsCommandAreaHighlighted())
                            cmd = 1;
                        else
                            cmd = checked ? 3 : 5;
                    } else {
                        cmd = checked ? 3 : 0;
                        if (pButton->IsMenuAreaHighlighted()) {
                            menu = 0;
                            cmd = checked ? 3 : 5;
                        }
                    }
                }
            }
            if (cmd >= 0) {
                parts[0].Draw(pDC, rectCommand, static_cast<UINT>(cmd), 255);
                drawn = TRUE;
            }
            if (menu >= 0) {
                parts[1].Draw(pDC, rectMenu, static_cast<UINT>(menu), 255);
                drawn = TRUE;
            }
        }
    } else if (!inGroup) {
        // 5. A plain button.
        CVizoControlRenderer* pRenderer = &m_normalButtons[0];
        // A button more than one and a half times as high as the small image takes the large
        // image, if there is one. With an image 22 high the limit is 33, so a button of 34
        // switches.
        if (pButton->GetRect().Height() > m_normalButtons[0].GetParams().m_rectImage.Height() * 3 / 2 &&
            m_normalButtons[1].IsValid())
            pRenderer = &m_normalButtons[1];
        // Starts at -1 for no background. Hot adds one to what is there: -1 becomes 0 for a plain
        // button and 2 becomes 3 for a checked one. Pressed under the pointer is 1 in both cases.
        int index = -1;
        if (!disabled) {
            if (checked)
                index = 2;
            if (pressed && hot)
                index = 1;
            else if (hot)
                index++;
        }
        if (index >= 0) {
            pRenderer->Draw(pDC, pButton->GetRect(), static_cast<UINT>(index), 255);
            drawn = TRUE;
        }
    } else if (!split) {
        // 6. A button in a group.
        const int slot = location == 1 ? 0 : (location == 2 ? 1 : (location == 3 ? 3 : 2));
        // Images 0 to 2 are idle, hot and pressed, 3 is checked and 4 checked and hot. Unlike a
        // plain button, a grouped one is drawn when idle too, because the group's shared outline
        // is made of these images.
        int index = checked ? 3 : 0;
        if (!disabled) {
            if (pressed && hot)
                index = 2;
            else if (hot)
                index++;
        } else if (!pButton->IsFocused()) {
            index = 0;
        }
        DrawCached(pDC, m_groupButtons[slot], m_caches[CacheGroupButtons + slot], pButton->GetRect(), index);
        drawn = TRUE;
    } else {
        // 7. A split button in a group: single F_C and L_M, first F_C and F_M,
        // last L_C and L_M, middle M_C and M_M.
        int cmdSlot = 0, menuSlot = 5;
        // Even slots hold the command halves and odd slots the menu halves, and each slot has its
        // cache at the same offset. A middle button takes slots 2 and 3.
        if (location == 2)
            menuSlot = 1;
        else if (location == 3)
            cmdSlot = 4;
        else if (location != 1)
            cmdSlot = 2, menuSlot = 3;
        int cmd = checked ? 3 : 0, menu = 0;
        if (!disabled && (!pButton->IsDroppedDown() || menuPanel)) {
            if (checked)
                cmd = hot ? 5 : 3;
            if (pButton->IsFocused()) {
                cmd = 6;
                menu = 5;
            } else if (pButton->IsCommandAreaHighlighted() || pButton->IsMenuAreaHighlighted()) {
                // The half that is not under the pointer gets its companion image. On the menu
                // half of an unchecked button the result is 6 for the command and 1 for the menu;
                // on the command half it is 1 and 5, or 2 and 5 when pressed.
                cmd = pButton->IsCommandAreaHighlighted() ? (checked ? 4 : 1) : (checked ? 3 : 6);
                menu = pButton->IsMenuAreaHighlighted() ? 1 : 5;
                if (pressed && pButton->IsCommandAreaHighlighted())
                    cmd = 2;
            }
        } else if (!disabled) {
            // With the menu open outside a menu panel, the menu half shows image 3 and the pointer
            // makes no difference.
            cmd = checked ? 3 : 6;
            menu = 3;
        } else {
            cmd = checked ? 5 : 0;
            menu = checked ? 4 : 0;
        }
        DrawCached(pDC, m_groupMenuButtons[cmdSlot], m_caches[CacheGroupMenuButtons + cmdSlot], rectCommand, cmd);
        DrawCached(pDC, m_groupMenuButtons[menuSlot], m_caches[CacheGroupMenuButtons + menuSlot], rectMenu, menu);
        return kNoColor;
    }
    // 8.
    if (split && !inGroup && drawn)
        return kNoColor;
    // A highlighted background needs the matching text colour. A disabled button keeps the
    // disabled colour even when a background was drawn under it.
    if (drawn && !pButton->IsDisabled())
        return m_buttonTextHighlightedColor;
    return pButton->IsDisabled() ? m_buttonTextDisabledColor : m_buttonTextColor;
}

// Gives an edit box its border in the image look and the plain one alike. For other buttons the
// image look adds no border here, since their images are drawn whole by OnFillRibbonButton.
void CVizoVisualManagerScenic::OnDrawRibbonButtonBorder(CDC* pDC, CVizoRibbonButton* pButton)
{
    if (pDC == nullptr || pButton == nullptr || !IsColourDisplay()) {
        CVizoWinXPVisualManager::OnDrawRibbonButtonBorder(pDC, pButton);
        return;
    }
    if (auto* pEdit = DYNAMIC_DOWNCAST(CVizoRibbonEdit, pButton)) {
        CRect r = pEdit->GetRect();
        r.left = pEdit->m_rectEdit.left;
        const CVizoGlobalData& gd = VIZOGetGlobalData();
        COLORREF clr;
        // The states are ranked: disabled, then dropped down, then highlighted or focused. Without
        // the images a dropped down box shares the highlighted colour.
        if (IsScenicActive())
            clr = pEdit->IsDisabled() ? m_editBorderDisabledColor
                                      : (pEdit->IsDroppedDown() ? m_editBorderPressedColor
                                                                : (pEdit->IsHighlighted() || pEdit->IsFocused()
                                                                       ? m_editBorderHighlightedColor
                                                                       : m_editBorderColor));
        else
            clr = pEdit->IsDisabled() ? gd.m_clrBarShadow
                                      : (pEdit->IsHighlighted() || pEdit->IsDroppedDown() || pEdit->IsFocused()
                                             ? m_highlightBorderColor
                                             : m_separatorColor);
        // Plain GDI calls do not set the alpha that a glass surface is blended with, so the border
        // goes through the draw manager there.
        if (CVizoVisualManager::IsDrawOnGlass())
            CVizoDrawManager(*pDC).DrawRect(r, kNoColor, clr);
        else
            pDC->Draw3dRect(r, clr, clr);
        return;
    }
    if (!IsScenicActive())
        CVizoVisualManagerXP::OnDrawRibbonButtonBorder(pDC, pButton);
}

// Draws the button that stands for a collapsed panel. The flat look paints it from brushes, the
// image look starts with OnFillRibbonButton and adds an icon frame or a quick access image. Both
// finish with the button's content, which has to come after the background.
void CVizoVisualManagerScenic::OnDrawRibbonDefaultPaneButton(CDC* pDC, CVizoRibbonButton* pButton)
{
    if (pDC == nullptr || pButton == nullptr) {
        CVizoWinXPVisualManager::OnDrawRibbonDefaultPaneButton(pDC, pButton);
        return;
    }
    if (GetStyle() == 2 && !pButton->IsQuickAccessToolbarMode() && !pButton->IsCompactMode() && !IsScenicActive()) {
        if (!IsColourDisplay()) {
            CVizoWinXPVisualManager::OnDrawRibbonDefaultPaneButton(pDC, pButton);
            return;
        }
        const CRect rect = pButton->GetRect();
        if (pButton->IsPressed() || pButton->IsDroppedDown())
            pDC->FillRect(rect, &m_highlightPressedBrush);
        else if (pButton->IsHighlighted())
            pDC->FillSolidRect(rect, RGB(255, 255, 255));
        else
            pDC->FillRect(rect, &m_highlightBrush);
        pDC->Draw3dRect(rect, m_highlightBorderColor, m_highlightBorderColor);
        OnDrawRibbonDefaultPaneButtonContext(pDC, pButton);
        return;
    }
    if (!IsScenicActive()) {
        CVizoWinXPVisualManager::OnDrawRibbonDefaultPaneButton(pDC, pButton);
        return;
    }
    OnFillRibbonButton(pDC, pButton);
    const CRect rect = pButton->GetRect();
    if (!pButton->IsQuickAccessToolbarMode() && !pButton->IsCompactMode()) {
        if (m_defaultIcon.IsValid()) {
            // The frame is 22 pixels larger than the large image in both directions and starts 3
            // below the button's top. An image of 32 by 32 gives a frame of 54 by 54, centred
            // across the button.
            const CSize image = pButton->GetImageSize(CVizoBaseRibbonElement::RibbonImageLarge);
            const int w = image.cx + 22;
            const int left = rect.CenterPoint().x - w / 2;
            m_defaultIcon.Draw(pDC, CRect(left, rect.top + 3, left + w, rect.top + image.cy + 25), 0, 255);
        }
    } else if (m_defaultQatButton.IsValid()) {
        const BOOL hot = pButton->IsHighlighted();
        // An open panel counts as pressed. A button held down with the pointer elsewhere goes back
        // to the idle image.
        const UINT index = pButton->IsDroppedDown() || (pButton->IsPressed() && hot)
                               ? 2
                               : (pButton->IsPressed() ? 0 : (hot || pButton->IsFocused() ? 1 : 0));
        m_defaultQatButton.Draw(pDC, rect, index, 255);
    }
    OnDrawRibbonDefaultPaneButtonContext(pDC, pButton);
}

// Only the quick access toolbar has a background of its own, and only on
// top of the ribbon outside the caption: in the caption the caption's own
// strip is under it.
COLORREF CVizoVisualManagerScenic::OnDrawRibbonButtonsGroup(CDC* pDC, CVizoRibbonButtonsGroup* pGroup, CRect rect)
{
    // The cast yields null for any other group, which sends ordinary button groups to the base
    // class.
    auto* pQAT = DYNAMIC_DOWNCAST(CVizoRibbonQuickAccessToolbar, pGroup);
    if (pDC == nullptr || pQAT == nullptr || !IsScenicActive() || !m_quickAccessBack.IsValid())
        return CVizoWinXPVisualManager::OnDrawRibbonButtonsGroup(pDC, pGroup, rect);
    const CVizoRibbonBar* pBar = pQAT->GetParentRibbonBar();
    if (pBar != nullptr && pBar->IsQuickAccessToolbarOnTop() && !pBar->IsQATInCaption())
        m_quickAccessBack.Draw(pDC, rect, 0, 255);
    return static_cast<COLORREF>(-1);
}

void CVizoVisualManagerScenic::OnDrawRibbonDefaultButtonImage(CDC* pDC, CRect rect, BOOL bDisabled)
{
    if (pDC == nullptr || !IsScenicActive() || m_defaultImage.GetCount() == 0) {
        CVizoWinXPVisualManager::OnDrawRibbonDefaultButtonImage(pDC, rect, bDisabled);
        return;
    }
    // The second image is the disabled one; a list with a single image uses that for both states.
    m_defaultImage.DrawEx(pDC, rect, bDisabled && m_defaultImage.GetCount() > 1 ? 1 : 0,
                          CVizoToolBarImages::ImageAlignHorzCenter, CVizoToolBarImages::ImageAlignVertCenter);
}

// ---- galleries, recent files, image frames ----

void CVizoVisualManagerScenic::OnDrawRibbonPaletteIcon(CDC* pDC, CVizoRibbonPaletteIcon* pIcon)
{
    // Gallery items go to the base class; this look replaces just the navigation buttons. The
    // first image set is for scrolling up, the second for scrolling down and the third for the
    // remaining button.
    if (pDC == nullptr || pIcon == nullptr || !IsScenicActive() || !pIcon->IsNavigationButton()) {
        CVizoWinXPVisualManager::OnDrawRibbonPaletteIcon(pDC, pIcon);
        return;
    }
    CVizoControlRenderer& r = m_paletteButtons[pIcon->IsScrollUpButton() ? 0 : (pIcon->IsScrollDownButton() ? 1 : 2)];
    const UINT index = pIcon->IsDisabled() ? 3
                                           : (pIcon->IsPressed() ? (pIcon->IsHighlighted() ? 2 : 0)
                                                                 : (pIcon->IsHighlighted() || pIcon->IsFocused() ? 1 : 0));
    r.Draw(pDC, pIcon->GetRect(), index, 255);
}

void CVizoVisualManagerScenic::OnDrawRibbonPaletteBorder(CDC* pDC, CVizoRibbonPaletteButton* pPalette, CRect rect)
{
    if (pDC == nullptr || !IsScenicActive()) {
        CVizoWinXPVisualManager::OnDrawRibbonPaletteBorder(pDC, pPalette, rect);
        return;
    }
    // Pulls the border in by 5 pixels at the right before the box is filled and outlined.
    rect.right -= 5;
    CVizoDrawManager(*pDC).DrawRect(rect, m_editColor, m_editBorderColor);
}

// The pointer on the command part, or the focus, lights the full row, while the pointer on the
// menu part lights that part alone. An item in neither state keeps the menu's background.
// nBoolLightText is set to 1 in all these cases.
COLORREF CVizoVisualManagerScenic::OnFillRibbonRecentFilesItem(CDC* pDC, CVizoRecentFileButton* pItem,
                                                               int& nBoolLightText)
{
    if (pDC == nullptr || pItem == nullptr || !IsScenicActive())
        return CVizoWinXPVisualManager::OnFillRibbonRecentFilesItem(pDC, pItem, nBoolLightText);
    nBoolLightText = 1;
    if (pItem->IsCommandAreaHighlighted() || pItem->IsFocused())
        m_normalButtons[0].Draw(pDC, pItem->GetRect(), 0, 255);
    else if (pItem->IsMenuAreaHighlighted())
        m_normalButtons[0].Draw(pDC, pItem->m_rectMenu, 0, 255);
    return kNoColor;
}

// The image look draws no border, as the highlight from OnFillRibbonRecentFilesItem is enough to
// mark the item.
void CVizoVisualManagerScenic::OnDrawRibbonRecentFilesItemBorder(CDC* pDC, CVizoRecentFileButton* pItem)
{
    if (!IsScenicActive())
        CVizoWinXPVisualManager::OnDrawRibbonRecentFilesItemBorder(pDC, pItem);
}

void CVizoVisualManagerScenic::OnDrawRibbonButtonImageFrame(CDC* pDC, CVizoRibbonButton* pButton, CRect rect)
{
    if (pDC == nullptr || !IsScenicActive()) {
        CVizoWinXPVisualManager::OnDrawRibbonButtonImageFrame(pDC, pButton, rect);
        return;
    }
    m_menuItemBack.Draw(pDC, rect, 0, 255);
}

// Disabled wins over everything else, and a read-only box keeps its normal colour when
// highlighted. A null pEdit counts as not read-only.
COLORREF CVizoVisualManagerScenic::GetRibbonEditBackgroundColor(CVizoRibbonEdit* pEdit, BOOL bHighlighted,
                                                                BOOL bDisabled)
{
    if (!IsScenicActive())
        return CVizoWinXPVisualManager::GetRibbonEditBackgroundColor(pEdit, bHighlighted, bDisabled);
    if (bDisabled)
        return m_editDisabledColor;
    const BOOL readOnly = pEdit != nullptr && pEdit->IsBoxReadOnly();
    return !bHighlighted || readOnly ? m_editColor : m_editHighlightedColor;
}

// ---- application button and menu ----

BOOL CVizoVisualManagerScenic::IsRibbonMainButtonTabStyle()
{
    return TRUE;
}

// Tries the looks in order: one flat colour in high contrast, a flat tab in style 2, and then the
// images, tinted when a button colour is set. High contrast has to be tested first, because the
// later branches use their own colours.
void CVizoVisualManagerScenic::OnDrawRibbonMainButton(CDC* pDC, CVizoRibbonMainButton* pButton)
{
    if (pDC == nullptr || pButton == nullptr || !VIZOIsGlobalDataBuilt()) {
        CVizoWinXPVisualManager::OnDrawRibbonMainButton(pDC, pButton);
        return;
    }
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    CRect rect = pButton->GetRect();
    // 1.
    if (gd.IsHighContrastMode()) {
        pDC->FillSolidRect(rect, gd.m_clrBarWindow);
        return;
    }
    // 2.
    const BOOL dropped = pButton->IsDroppedDown();
    // An open application menu counts as both hot and pressed, so the button stays in its pressed
    // look while the menu is up.
    const BOOL hot = pButton->IsHighlighted() || pButton->IsFocused() || dropped;
    const BOOL pressed = pButton->IsPressed() || dropped;
    // 3.
    if (GetStyle() == 2 && !IsScenicActive()) {
        // Leaves 2 rows free above the flat tab. The fill is the highlight colour, made 10 percent
        // darker when pressed and 10 percent lighter when hot.
        rect.top += 2;
        COLORREF clr = gd.m_clrHilite;
        if (pressed)
            clr = CVizoDrawManager::ColorMakeDarker(clr, 0.1);
        else if (hot)
            clr = CVizoDrawManager::ColorMakeLighter(clr, 0.1);
        pDC->FillSolidRect(rect, clr);
        return;
    }
    // 4.-5.
    if (!IsScenicActive() || !m_mainButton.IsValid()) {
        CVizoVisualManager::OnDrawRibbonMainButton(pDC, pButton);
        return;
    }
    UINT index = pButton->IsDisabled() ? 3 : 0;
    if (pressed && hot)
        index = 2;
    else if (hot)
        index = 1;
    CVizoControlRenderer* pRenderer = &m_mainButton;
    // The tinted copy is made at the first drawing that needs it and is then kept. The images are
    // shifted from a fixed blue towards the chosen colour; if the copy fails, the untinted images
    // are used.
    if (m_clrMainButton != kNoColor && !pButton->IsDisabled()) {
        if (!m_mainButtonTinted.IsValid() && m_mainButton.CopyTo(m_mainButtonTinted))
            m_mainButtonTinted.GetImages().ShiftImageColors(RGB(0, 0, 192), m_clrMainButton);
        if (m_mainButtonTinted.IsValid())
            pRenderer = &m_mainButtonTinted;
    }
    pRenderer->Draw(pDC, rect, index, 255);
}

void CVizoVisualManagerScenic::SetMainButtonColor(COLORREF clr)
{
    CVizoWinXPVisualManager::SetMainButtonColor(clr);
    // Drops the tinted copy made for the old colour. Without this OnDrawRibbonMainButton would
    // find it still valid and go on drawing the old tint.
    m_mainButtonTinted.CleanUp();
}

void CVizoVisualManagerScenic::OnDrawRibbonMainPanelFrame(CDC* pDC, CVizoRibbonMainPanel* pPanel, CRect rect)
{
    if (pDC == nullptr || !IsScenicActive()) {
        CVizoWinXPVisualManager::OnDrawRibbonMainPanelFrame(pDC, pPanel, rect);
        return;
    }
    LOGPEN lp{};
    // Takes the colour from the dark separator pen, or the plain separator colour when the pen
    // does not exist or cannot be read.
    const COLORREF clr = m_separatorDarkPen.GetSafeHandle() && m_separatorDarkPen.GetLogPen(&lp) ? lp.lopnColor
                                                                                                : m_separatorColor;
    pDC->Draw3dRect(rect, clr, clr);
}

void CVizoVisualManagerScenic::OnFillRibbonMainPanelSideArea(CDC* pDC, CVizoRibbonMainPanel* pPanel, CRect rect)
{
    if (pDC == nullptr || !IsScenicActive()) {
        CVizoWinXPVisualManager::OnFillRibbonMainPanelSideArea(pDC, pPanel, rect);
        return;
    }
    // Reaches 2 pixels further right than asked, then puts a dark and a light line into the first
    // 2 pixels at the left, where the area meets the commands.
    rect.right += 2;
    pDC->FillRect(rect, &m_barBackBrush);
    DrawSeparatorLines(pDC, CRect(rect.left, rect.top, rect.left + 2, rect.bottom), m_separatorDarkPen,
                       m_separatorLightPen, FALSE);
}

// Fills the pane with the bar gradient, closes it with a line in its last column and returns the
// text colour. OnDrawRibbonPanel calls it for the commands of a backstage view.
COLORREF CVizoVisualManagerScenic::OnFillRibbonBackstageLeftPane(CDC* pDC, CRect rect)
{
    if (pDC == nullptr || !IsScenicActive())
        return CVizoWinXPVisualManager::OnFillRibbonBackstageLeftPane(pDC, rect);
    CVizoDrawManager(*pDC).FillGradient(rect, m_barGradientDark, m_barGradientLight, TRUE);
    CPen* pOld = pDC->SelectObject(&m_separatorPen);
    pDC->MoveTo(rect.right - 1, rect.top);
    pDC->LineTo(rect.right - 1, rect.bottom);
    pDC->SelectObject(pOld);
    return GetRibbonBackstageLeftPaneTextColor();
}

COLORREF CVizoVisualManagerScenic::GetRibbonBackstageLeftPaneTextColor()
{
    if (!IsScenicActive())
        return CVizoWinXPVisualManager::GetRibbonBackstageLeftPaneTextColor();
    return m_panelTextColor;
}

int CVizoVisualManagerScenic::OnFillRibbonQATMenuBackground(CDC* pDC, CVizoPopupMenuBar* pMenuBar, CRect rect)
{
    if (pDC == nullptr || !IsScenicActive() || !m_qatBorder.IsValid())
        return CVizoWinXPVisualManager::OnFillRibbonQATMenuBackground(pDC, pMenuBar, rect);
    // Fills just the interior of the image. The width of its border is reserved by
    // GetRibbonPopupBorderSize, which reads the same renderer.
    m_qatBorder.FillInterior(pDC, rect, 0, 255);
    return TRUE;
}

int CVizoVisualManagerScenic::GetRibbonPopupPanelMargin(CVizoPopupMenu* pMenu)
{
    auto* pPanelMenu = DYNAMIC_DOWNCAST(CVizoRibbonPanelMenu, pMenu);
    CVizoRibbonPanel* pPanel = pPanelMenu != nullptr ? pPanelMenu->GetPanel() : nullptr;
    // Covers a null menu, a menu of another class and a panel menu without a panel, all of which
    // get a margin of 2.
    if (pPanel == nullptr)
        return 2;
    // The image look's panels bring their own margin.
    return pPanel->IsBackstageView() || pPanel->IsScenicLook() ? 0 : 4;
}

// ---- key tips, slider, element frames, separators, colours ----

BOOL CVizoVisualManagerScenic::IsRibbonKeyTipLayered()
{
    return IsScenicActive();
}

// Draws the tip's image and the key in capitals over it. The change of case is made on a copy, so
// the caller's string stays as it was.
void CVizoVisualManagerScenic::OnDrawRibbonKeyTip(CDC* pDC, CVizoBaseRibbonElement* pElement, CRect rect,
                                                  const CString& strText)
{
    if (pDC == nullptr || pElement == nullptr || !IsScenicActive() || !m_keyTipBack.IsValid()) {
        CVizoWinXPVisualManager::OnDrawRibbonKeyTip(pDC, pElement, rect, strText);
        return;
    }
    m_keyTipBack.Draw(pDC, rect, 0, 255);
    CString text = strText;
    text.MakeUpper();
    const COLORREF old = pDC->SetTextColor(pElement->IsDisabled() ? m_keyTipTextDisabledColor : m_keyTipTextColor);
    // Keeps the text from painting a box in the background colour over the tip's image.
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(text, rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    pDC->SetBkMode(oldMode);
    pDC->SetTextColor(old);
}

void CVizoVisualManagerScenic::OnDrawSliderZoomButton(CDC* pDC, CVizoRibbonSlider* pSlider, CRect rect,
                                                      BOOL bZoomOut, BOOL bHighlighted, BOOL bPressed,
                                                      BOOL bDisabled)
{
    CVizoControlRenderer& r = m_sliderButtons[bZoomOut ? 1 : 0];
    if (pDC == nullptr || !IsScenicActive() || !r.IsValid()) {
        CVizoWinXPVisualManager::OnDrawSliderZoomButton(pDC, pSlider, rect, bZoomOut, bHighlighted, bPressed,
                                                        bDisabled);
        return;
    }
    // Disabled comes first. A button held down with the pointer elsewhere shows the idle image, as
    // the gallery buttons do.
    const UINT index = bDisabled ? 3 : (bPressed ? (bHighlighted ? 2 : 0) : (bHighlighted ? 1 : 0));
    r.FillInteriorAligned(pDC, rect, CVizoToolBarImages::ImageAlignHorzCenter,
                          CVizoToolBarImages::ImageAlignVertCenter, index, 255);
}

// Marks an element that is hot, focused or checked, and leaves an idle one untouched. The frame
// keeps 1 pixel away from the element's edges.
COLORREF CVizoVisualManagerScenic::OnDrawRibbonElementFrame(CDC* pDC, CVizoBaseRibbonElement* pElement)
{
    if (pDC == nullptr || pElement == nullptr || !IsScenicActive())
        return CVizoWinXPVisualManager::OnDrawRibbonElementFrame(pDC, pElement);
    const BOOL hot = pElement->IsHighlighted() || pElement->IsFocused();
    const BOOL checked = pElement->IsChecked();
    if (!hot && !checked)
        return kNoColor;
    CRect rect = pElement->GetRect();
    rect.DeflateRect(1, 1);
    const BOOL pressed = pElement->IsPressed();
    // Image 1 is for an element that is checked and at rest, or pressed under the pointer. A
    // checked element becomes image 0 when the pointer moves over it, so the hover can still be
    // seen.
    const UINT index = (checked && !hot && !pressed) || (pressed && hot) ? 1 : 0;
    m_statusPaneButton.Draw(pDC, rect, index, 255);
    return kNoColor;
}

// Draws no line itself outside the base class. The flat look returns the button text colour on a
// black high contrast scheme, where the separator would otherwise be hard to see, and kNoColor in
// other cases.
COLORREF CVizoVisualManagerScenic::OnDrawRibbonHorzSeparator(CDC* pDC, CVizoBaseRibbonElement* pElement, int x1,
                                                             int y, int x2)
{
    if (GetStyle() == 2 && !IsScenicActive() && VIZOIsGlobalDataBuilt()) {
        const CVizoGlobalData& gd = VIZOGetGlobalData();
        return gd.m_bIsBlackHighContrast ? gd.m_clrBtnText : kNoColor;
    }
    if (IsScenicActive())
        return kNoColor;
    return CVizoWinXPVisualManager::OnDrawRibbonHorzSeparator(pDC, pElement, x1, y, x2);
}

COLORREF CVizoVisualManagerScenic::GetRibbonBarTextColor(BOOL bDisabled)
{
    if (!IsScenicActive())
        return bDisabled ? GetDisabledTextColor() : kNoColor;
    return bDisabled ? m_categoryTabTextDisabledColor : m_categoryTabTextColor;
}

// Takes the button text colours, not the panel text colours that OnDrawRibbonPanel returns, so
// labels in a panel match the buttons beside them.
COLORREF CVizoVisualManagerScenic::GetRibbonPanelTextColor(BOOL bDisabled)
{
    if (!IsScenicActive())
        return bDisabled ? GetDisabledTextColor() : kNoColor;
    return bDisabled ? m_buttonTextDisabledColor : m_buttonTextColor;
}

void CVizoVisualManagerScenic::OnDrawRibbonCategoryScroll(CDC* pDC, CVizoDockingBarScrollButton* pButton)
{
    if (pDC == nullptr || pButton == nullptr || !IsScenicActive()) {
        CVizoWinXPVisualManager::OnDrawRibbonCategoryScroll(pDC, pButton);
        return;
    }
    BOOL left = pButton->m_bIsLeft;
    // The image is picked before left and right are swapped below, so the background stays with
    // the button's real side and just the arrow on it turns round.
    CVizoControlRenderer& r = m_categoryScrollButtons[left ? 0 : 1];
    const CRect rect = pButton->GetRect();
    const UINT index = pButton->IsPressed() && pButton->IsHighlighted()
                           ? 2
                           : (pButton->IsPressed() || pButton->IsHighlighted() ? 1 : 0);
    r.Draw(pDC, rect, index, 255);
    // Left and right trade glyphs in a right-to-left layout.
    if (pDC->GetLayout() & LAYOUT_RTL)
        left = !left;
    // In a right-to-left layout the left button arrives here with left cleared and gets glyph 14,
    // or 13 with m_bAlternate set.
    const int glyph = left ? (pButton->m_bAlternate ? 24 : 17) : (pButton->m_bAlternate ? 13 : 14);
    CVizoMenuImages::DrawCentered(pDC, glyph, rect, CVizoMenuImages::ImageBlack);
}

int CVizoVisualManagerScenic::GetRibbonPopupBorderSize(CVizoPopupMenu* pPopupMenu)
{
    if (!IsScenicActive())
        return CVizoWinXPVisualManager::GetRibbonPopupBorderSize(pPopupMenu);
    // The cast gives null for a menu whose bar is of another class, and such a menu gets the
    // general border size at the end.
    auto* pBar = pPopupMenu != nullptr ? DYNAMIC_DOWNCAST(CVizoRibbonPanelMenuBar, pPopupMenu->GetMenuBar()) : nullptr;
    if (pBar != nullptr) {
        // The left side width of the frame the menu gets.
        const auto side = [](CVizoControlRenderer& r) { return r.GetParams().m_rectSides.left; };
        // The first kind that fits decides, so the order of the tests matters for a bar that
        // answers yes to more than one. A kind whose border image is not loaded falls through to
        // the tests after it and may end with the general size.
        if (pBar->IsMainPanelShown())
            return side(m_mainPanelBack);
        if (pBar->IsDefaultFrame())
            return GetPopupMenuBorderSize();
        if (pBar->IsQuickAccessMenu() && m_qatBorder.IsValid())
            return side(m_qatBorder);
        if (pBar->IsFrameless())
            return 0;
        if (pBar->IsMiniToolbar() && m_floatyBorder.IsValid())
            return side(m_floatyBorder);
        if (pBar->GetPanel() != nullptr && m_panelBorder.IsValid())
            return side(m_panelBorder);
    }
    return GetPopupMenuBorderSize();
}

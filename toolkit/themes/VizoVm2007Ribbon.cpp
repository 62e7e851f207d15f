// The Office 2007 look's large ribbon surfaces from the style's images: the
// application button and menu, category pages and tabs, panels and their
// captions, launchers, collapsed panels, the quick access toolbar, context
// captions and key tips.
#include "VizoVisualManager2007.h"

#include "VizoDockingBarScrollButton.h"
#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoMenuImages.h"
#include "VizoPopupMenu.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonButton.h"
#include "VizoRibbonCategory.h"
#include "VizoRibbonContextCaption.h"
#include "VizoRibbonLaunchButton.h"
#include "VizoRibbonMainButton.h"
#include "VizoRibbonMainPanel.h"
#include "VizoRibbonPanel.h"
#include "VizoRibbonPanelMenuBar.h"
#include "VizoRibbonQuickAccessToolbar.h"
#include "VizoRibbonTab.h"

#include "DC.h"

#include <algorithm>

namespace ribbon2007 {

// Context colours 1 to 7 name a record; anything else is none.
int ContextIndex(int nColor)
{
    // The result indexes m_ctrlRibbonContextCategory directly: colour 1 gives 0, colour 7 gives 6,
    // while 0 and 8 both give -1. Callers must test for a negative result before using it as an
    // index.
    return nColor >= 1 && nColor <= CVizoVisualManager2007::kContextColors ? nColor - 1 : -1;
}

// The popup the menu bar shows was opened from a quick access toolbar copy:
// such popups keep the plain images even for context categories.
BOOL OpenedFromQuickAccess(const CVizoRibbonPanelMenuBar* pMenuBar)
{
    // Each link of the chain may be null, and a break anywhere gives FALSE. Callers can therefore
    // pass the result of GetParentMenuBar() unchecked; a category without a menu bar counts as not
    // opened from the toolbar.
    CVizoPopupMenu* pPopup = pMenuBar != nullptr ? pMenuBar->GetParentPopup() : nullptr;
    CVizoBaseRibbonElement* pElement = pPopup != nullptr ? pPopup->GetParentRibbonElement() : nullptr;
    return pElement != nullptr && pElement->IsQuickAccessToolbarMode();
}

// Decides whether OnDrawRibbonPanel leaves out the separator after a panel. A panel without a
// category, or one whose category lists no panels, counts as last and so gets no separator. The
// empty test must stay ahead of back(), which is undefined on an empty container. pPanel itself
// must not be null.
BOOL IsLastPanel(const CVizoRibbonPanel* pPanel)
{
    const CVizoRibbonCategory* pCategory = pPanel->GetParentCategory();
    return pCategory == nullptr || pCategory->m_arPanels.empty() || pCategory->m_arPanels.back() == pPanel;
}

// Text in one colour on a transparent background; -1 keeps the DC's colour.
void DrawRibbonText(CDC* pDC, const CString& strText, CRect rect, UINT nFormat, COLORREF clr)
{
    // Colour and background mode are both put back at the end, so the caller's DC leaves as it
    // came, whether or not a colour was set here.
    const COLORREF clrOld = pDC->GetTextColor();
    if (clr != static_cast<COLORREF>(-1))
        pDC->SetTextColor(clr);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(strText, rect, nFormat);
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOld);
}

// Large caches only waste memory: beyond this height the image is drawn directly.
constexpr int kMaxCachedHeight = 1024;

} // namespace ribbon2007

// ---- helpers ----

void CVizoVisualManager2007::DrawRibbonCached(CDC* pDC, CVizoControlRenderer& renderer, CVizoBitmapCache& cache,
                                              const CRect& rect, int nIndex)
{
    // Draws image nIndex of the renderer through a cache of bitmaps prepared per height. An empty
    // rectangle, an invalid renderer or a negative index draws nothing, so callers need not check
    // for these first.
    if (pDC == nullptr || rect.IsRectEmpty() || !renderer.IsValid() || nIndex < 0)
        return;
    const CRect& sides = renderer.GetParams().m_rectSides;
    // The key holds the source image's width, not the target's, because the width is fitted only
    // when the cached bitmap is drawn. Targets of 300 x 90 and 500 x 90 therefore share one entry,
    // while a height of 91 makes a new one. The key says nothing about which renderer it came
    // from, so one cache must serve a single renderer.
    const CSize key(renderer.GetParams().m_rectImage.Width(), rect.Height());
    CVizoBitmapCache::CBitmapCacheItem* pItem = nullptr;
    // A height of 1024 still goes through the cache; 1025 leaves pItem null and takes the direct
    // path below.
    if (key.cx > 0 && key.cy <= ribbon2007::kMaxCachedHeight) {
        int n = cache.FindIndex(key);
        if (n < 0)
            n = cache.Cache(key, renderer);
        pItem = cache.GetItem(n);
    }
    // Covers both a target that was not cached and an entry with too few images for nIndex, so the
    // index is never used past the end of the entry.
    if (pItem == nullptr || nIndex >= pItem->GetImages().GetCount()) {
        renderer.Draw(pDC, rect, static_cast<UINT>(nIndex), 255);
        return;
    }
    // The left and right margins go along so that the fit to the target width can treat the
    // image's edges apart from its middle.
    pItem->DrawY(pDC, rect, nIndex, sides.left, sides.right, 255);
}

// Picks the image for a tab's state. Active gives 3, or 4 when also hot; hot alone gives 1 and
// plain gives 0. Pressing an active tab gives 3 whether hot or not. Pressing an inactive one gives
// 2 while it is hot, but 0 once it no longer is.
int CVizoVisualManager2007::RibbonTabIndex(BOOL bPressed, BOOL bActive, BOOL bHot)
{
    if (bPressed)
        return bActive ? 3 : (bHot ? 2 : 0);
    if (bActive)
        return bHot ? 4 : 3;
    return bHot ? 1 : 0;
}

// Turns a strength in percent into an alpha value, rounding down: 50 gives 12750 / 100 = 127, 100
// gives 255, and 150 would give 382 but is capped at 255. Zero and negative values give 0. The cap
// must come before the cast, since a BYTE would wrap.
BYTE CVizoVisualManager2007::RibbonTabSeparatorAlpha(int nPercent)
{
    if (nPercent <= 0)
        return 0;
    // A strength past 100 % stays opaque; no overflow for absurd values.
    return static_cast<BYTE>(std::min<long long>(static_cast<long long>(nPercent) * 255 / 100, 255));
}

// ---- the application button ----

void CVizoVisualManager2007::OnDrawRibbonMainButton(CDC* pDC, CVizoRibbonMainButton* pButton)
{
    // The same guard opens most of the drawing methods here: without usable images, or with a null
    // argument, the call goes to an ancestor's version with its arguments unchanged.
    if (pDC == nullptr || pButton == nullptr || !CanDrawImage()) {
        CVizoVisualManager::OnDrawRibbonMainButton(pDC, pButton);
        return;
    }
    // 1.
    const BOOL hot = pButton->IsHighlighted() || pButton->IsFocused();
    // An open menu keeps image 2 even when the pointer has left the button. A pressed button shows
    // 2 only while hot and drops back to 0 otherwise; focus counts as hot.
    int index = 0;
    if (pButton->IsDroppedDown())
        index = 2;
    else if (pButton->IsPressed())
        index = hot ? 2 : 0;
    else if (hot)
        index = 1;
    CRect rect = pButton->GetRect();
    // 2.
    CVizoRibbonBar* pBar = pButton->GetParentRibbonBar();
    if (pBar != nullptr && pBar->IsScenicLook()) {
        // The Windows 7 look uses its own image over the full, unshifted rectangle, so it must
        // return before the one-pixel offset below.
        m_ctrlRibbonBtnGroup_S.Draw(pDC, rect, static_cast<UINT>(index), 255);
        return;
    }
    // 3. Centred at its own size when it fits and needs no scaling, else stretched.
    rect.OffsetRect(1, -1);
    const CSize image = m_ctrlRibbonBtnMain.GetParams().m_rectImage.Size();
    // The global data may not be built yet when this draws; a scale of 1.0 is assumed then instead
    // of asking for it.
    const double scale = VIZOIsGlobalDataBuilt() ? VIZOGetGlobalData().GetDPIScale() : 1.0;
    const BOOL fits = rect.Width() >= image.cx && rect.Height() >= image.cy;
    // A 42 x 42 image in a 48 x 48 button is centred at scale 1.0. At 1.5 it is centred only if
    // the renderer's images are already scaled; otherwise it is stretched, as it also is when the
    // button is smaller than the image in either direction.
    const int align = fits && (scale == 1.0 || m_ctrlRibbonBtnMain.IsScaled()) ? CVizoToolBarImages::ImageAlignHorzCenter
                                                                               : CVizoToolBarImages::ImageAlignHorzStretch;
    m_ctrlRibbonBtnMain.FillInteriorAligned(pDC, rect, align, align, static_cast<UINT>(index), 255);
}

void CVizoVisualManager2007::OnDrawRibbonMainButtonLabel(CDC* pDC, CVizoRibbonMainButton* pButton, CRect rect,
                                                         const CString& strLabel)
{
    if (pDC == nullptr || pButton == nullptr || !CanDrawImage()) {
        CVizoVisualManager::OnDrawRibbonMainButtonLabel(pDC, pButton, rect, strLabel);
        return;
    }
    // A disabled button takes the disabled colour. Any other takes the active tab's text colour,
    // the same one OnDrawRibbonCategoryTab starts from.
    const COLORREF clr = pButton->IsDisabled() ? m_clrRibbonCategoryTextDisabled : m_clrRibbonCategoryTextActive;
    const COLORREF clrOld = pDC->GetTextColor();
    // "TextActive" left out of the style: the caller's colour stays.
    if (clr != kNone)
        pDC->SetTextColor(clr);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    pButton->DrawButtonText(pDC, strLabel, rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOld);
}

// ---- categories and tabs ----

void CVizoVisualManager2007::OnDrawRibbonCategory(CDC* pDC, CVizoRibbonCategory* pCategory, CRect rect)
{
    if (pDC == nullptr || pCategory == nullptr || !CanDrawImage()) {
        CVizoVisualManager::OnDrawRibbonCategory(pDC, pCategory, rect);
        return;
    }
    if (rect.IsRectEmpty())
        return;
    // 2.
    CVizoControlRenderer* pRenderer = &m_ctrlRibbonCategoryBack;
    CVizoBitmapCache* pCache = &m_cacheRibbonCategoryBack;
    CVizoRibbonPanelMenuBar* pMenuBar = pCategory->GetParentMenuBar();
    const int n = ribbon2007::ContextIndex(pCategory->GetTabColor());
    // A context category whose style brings no background of its own keeps the plain one. The
    // index test comes first because n is -1 for ordinary categories and must not reach the array.
    if (n >= 0 && m_ctrlRibbonContextCategory[n].m_ctrlBack.IsValid() && !ribbon2007::OpenedFromQuickAccess(pMenuBar)) {
        pRenderer = &m_ctrlRibbonContextCategory[n].m_ctrlBack;
        pCache = &m_ctrlRibbonContextCategory[n].m_cacheBack;
    }
    if (pMenuBar != nullptr) {
        // 3. A minimised ribbon's category popup drawn off its origin.
        if (pMenuBar->GetCategory() != nullptr && (rect.left < 0 || rect.top < 0)) {
            CVizoDrawManager(*pDC).FillGradient(rect, m_clrToolbarLight, m_clrToolbarDark, TRUE);
            return;
        }
        // 4. A collapsed panel's popup.
        if (pMenuBar->GetCategory() == nullptr && pMenuBar->GetPanel() != nullptr) {
            // Styles below 20 fill the popup with the interior of the category image and are done,
            // without using the cache.
            if (m_nType < 20) {
                pRenderer->FillInterior(pDC, rect, 0, 255);
                return;
            }
            if (m_ctrlRibbonBorder_Panel.IsValid()) {
                const CRect& sides = m_ctrlRibbonBorder_Panel.GetParams().m_rectSides;
                // From style 20 on the rectangle grows by the panel border's margins, so that the
                // edges of the category image fall outside the area to fill. With margins of 3 on
                // each side, a 100 x 80 area is drawn as 106 x 86.
                rect.InflateRect(sides.left, sides.top, sides.right, sides.bottom);
            }
        }
    }
    // 5.
    DrawRibbonCached(pDC, *pRenderer, *pCache, rect, 0);
}

void CVizoVisualManager2007::OnDrawRibbonCategoryScroll(CDC* pDC, CVizoDockingBarScrollButton* pButton)
{
    if (pDC == nullptr || pButton == nullptr || !CanDrawImage()) {
        CVizoVisualManagerXP::OnDrawRibbonCategoryScroll(pDC, pButton);
        return;
    }
    const CRect rect = pButton->GetRect();
    const BOOL pressed = pButton->IsPressed(), hot = pButton->IsHighlighted();
    // Image 2 needs both pressed and hot; either one alone gives 1. A button held down with the
    // pointer moved away thus looks like a hot one.
    const UINT index = pressed && hot ? 2 : (pressed || hot ? 1 : 0);
    // The background follows the button's own side, before the right-to-left swap below; that swap
    // affects the arrow alone.
    m_ctrlRibbonCategoryBtnPage[pButton->m_bIsLeft ? 0 : 1].Draw(pDC, rect, index, 255);
    // The arrows trade places in a right-to-left layout.
    BOOL left = pButton->m_bIsLeft;
    if (pDC->GetLayout() & LAYOUT_RTL)
        left = !left;
    const BOOL vertical = pButton->m_bAlternate;
    // A left button with m_bAlternate set gets glyph 24, or 13 in a right-to-left layout; without
    // the flag the pair is 17 and 14.
    const int glyph = left ? (vertical ? 24 : 17) : (vertical ? 13 : 14);
    CVizoMenuImages::DrawCentered(pDC, glyph, rect, CVizoMenuImages::ImageBlack);
}

// Draws the tab's background and separator but not its text; the colour for the text is returned
// to the caller.
COLORREF CVizoVisualManager2007::OnDrawRibbonCategoryTab(CDC* pDC, CVizoRibbonTab* pTab, BOOL bActive)
{
    if (pDC == nullptr || pTab == nullptr || !CanDrawImage())
        return CVizoVisualManager2003::OnDrawRibbonCategoryTab(pDC, pTab, bActive);
    CVizoRibbonBar* pBar = pTab->GetParentRibbonBar();
    const BOOL minimized = pBar != nullptr && pBar->IsMinimized();
    // 1. On a minimised ribbon only the tab whose popup is open is active.
    const BOOL active = minimized ? pTab->IsDroppedDown() : bActive;
    // Focus makes a tab hot only on a minimised ribbon. A tab with its popup open is never hot, so
    // on a minimised ribbon it gets image 3, not 4.
    const BOOL hot = (pTab->IsHighlighted() || (pTab->IsFocused() && minimized)) && !pTab->IsDroppedDown();
    // 2.
    const int index = RibbonTabIndex(pTab->IsPressed(), active, hot);
    // 3.
    const CRect rectTab = pTab->GetRect();
    // The background reaches one pixel below the tab. rectTab keeps the true bounds, which the
    // separator is placed by.
    CRect rect = rectTab;
    rect.bottom++;
    // Stays 0 unless the style is 20 or later, has a separator image and the tab has a ribbon bar.
    // Both the gap below and the separator itself depend on this one value, so they appear
    // together or not at all.
    int percent = 0;
    if (m_nType >= 20 && m_ctrlRibbonCategoryTabSep.IsValid() && pBar != nullptr)
        percent = pBar->m_nTabSeparatorOpacity;
    // Leaves the first column free for the separator of the tab before it, which is drawn just
    // past that tab's right edge. A tab from 100 to 160 puts its separator in column 160; a
    // neighbour starting at 160 then begins its background at 161 and does not cover it.
    if (percent > 0)
        rect.left++;
    // 4. Context tabs and the tab with the keyboard focus take a context record.
    CVizoControlRenderer* pRenderer = &m_ctrlRibbonCategoryTab;
    COLORREF clrText = m_clrRibbonCategoryText, clrHighlighted = m_clrRibbonCategoryTextHighlighted;
    COLORREF clrActive = m_clrRibbonCategoryTextActive;
    const int n = ribbon2007::ContextIndex(pTab->GetContextColor());
    if (n >= 0 || pTab->IsFocused()) {
        // n may be -1 here, but only when the tab has the focus, and then record 1 is taken
        // instead. Dropping the focus test from this choice would index the array with -1.
        XRibbonContextCategory& set = m_ctrlRibbonContextCategory[pTab->IsFocused() || index == 4 ? 1 : n];
        // Image and text colours change as a set: if the record has no tab image, its colours are
        // ignored too and the ordinary ones stay.
        if (set.m_ctrlTab.IsValid()) {
            pRenderer = &set.m_ctrlTab;
            clrText = set.m_clrText;
            clrHighlighted = set.m_clrTextHighlighted;
            clrActive = set.m_clrTextActive;
        }
    }
    pRenderer->Draw(pDC, rect, static_cast<UINT>(index), 255);
    // 5.
    if (percent > 0)
        m_ctrlRibbonCategoryTabSep.Draw(pDC, CRect(rectTab.right, rectTab.top, rectTab.right + 1, rectTab.bottom), 0,
                                        RibbonTabSeparatorAlpha(percent));
    // 6.
    if (clrActive == kNone)
        return active ? clrHighlighted : clrText;
    // Active wins over hot. When the style gives no active colour, the branch above uses the
    // highlighted one in its place.
    return active ? clrActive : (hot ? clrHighlighted : clrText);
}

// ---- backstage ----

COLORREF CVizoVisualManager2007::OnFillRibbonBackstageLeftPane(CDC* pDC, CRect rect)
{
    if (pDC == nullptr || !CanDrawImage())
        return CVizoVisualManager::OnFillRibbonBackstageLeftPane(pDC, rect);
    CVizoDrawManager(*pDC).FillGradient(rect, m_clrFaceFinish, m_clrFaceStart, TRUE);
    // The line along the right edge is optional: without a created pen the pane is just the
    // gradient. It sits at right - 1 because the right edge of a rectangle lies outside it.
    if (m_penGridLine.GetSafeHandle() != nullptr) {
        CPen* pOld = pDC->SelectObject(&m_penGridLine);
        pDC->MoveTo(rect.right - 1, rect.top);
        pDC->LineTo(rect.right - 1, rect.bottom);
        // The old pen must go back in, as GDI does not delete a pen that is still selected into a
        // DC.
        pDC->SelectObject(pOld);
    }
    return GetRibbonBackstageLeftPaneTextColor();
}

COLORREF CVizoVisualManager2007::GetRibbonBackstageLeftPaneTextColor()
{
    if (!CanDrawImage())
        return CVizoVisualManager::GetRibbonBackstageLeftPaneTextColor();
    return m_clrRibbonEditText;
}

// ---- panels ----

COLORREF CVizoVisualManager2007::OnDrawRibbonPanel(CDC* pDC, CVizoRibbonPanel* pPanel, CRect rect, CRect rectCaption)
{
    if (pDC == nullptr || pPanel == nullptr || !CanDrawImage())
        return CVizoVisualManagerXP::OnDrawRibbonPanel(pDC, pPanel, rect, rectCaption);
    // 1. The application menu.
    if (auto* pMain = DYNAMIC_DOWNCAST(CVizoRibbonMainPanel, pPanel)) {
        // The backstage pane fills the commands frame taken from the panel; the rectangle passed
        // in is not used for it.
        if (pMain->IsBackstageView())
            return OnFillRibbonBackstageLeftPane(pDC, pMain->GetCommandsFrame());
        // The menu image is drawn larger than the panel by the same amount on all four sides, so
        // its border lies around the panel instead of under its contents. The Windows 7 look takes
        // that amount from the image's left margin, other looks from the popup's border size.
        const int inflate = pPanel->IsScenicLook() ? m_ctrlRibbonMainPanel.GetParams().m_rectSides.left
                                                   : GetPopupMenuBorderSize();
        rect.InflateRect(inflate, inflate);
        m_ctrlRibbonMainPanel.Draw(pDC, rect, 0, 255);
        return m_clrRibbonEditText;
    }
    // 2.
    const BOOL highlighted = pPanel->IsHighlighted();
    COLORREF clrText = highlighted ? m_clrRibbonEditTextHighlighted : m_clrRibbonEditText;
    // Four pointers, two images and a cache for each, that have to be switched as a group for the
    // reason given in OnDrawRibbonCategory. Unlike category backgrounds, which have a record per
    // colour, all context colours share one pair of panel images.
    CVizoControlRenderer* pTop = &m_ctrlRibbonPanelBack_T;
    CVizoControlRenderer* pBottom = &m_ctrlRibbonPanelBack_B;
    CVizoBitmapCache* pTopCache = &m_cacheRibbonPanelBack_T;
    CVizoBitmapCache* pBottomCache = &m_cacheRibbonPanelBack_B;
    CVizoRibbonCategory* pCategory = pPanel->GetParentCategory();
    if (pCategory != nullptr && ribbon2007::ContextIndex(pCategory->GetTabColor()) >= 0 &&
        !ribbon2007::OpenedFromQuickAccess(pPanel->GetParentMenuBar())) {
        pTop = &m_ctrlRibbonContextPanelBack_T;
        pBottom = &m_ctrlRibbonContextPanelBack_B;
        pTopCache = &m_cacheRibbonContextPanelBack_T;
        pBottomCache = &m_cacheRibbonContextPanelBack_B;
        clrText = highlighted ? m_clrRibbonContextPanelTextHighlighted : m_clrRibbonContextPanelText;
    }
    const BOOL collapsed = pPanel->IsCollapsed();
    // 3. Windows 7 style: no backgrounds, a separator after each panel but the last.
    if (pPanel->IsScenicLook()) {
        // The separator occupies the two pixels to the right of the panel, outside its rectangle,
        // and stops 4 pixels short at top and bottom. The text colour is still returned for
        // collapsed and last panels.
        if (!collapsed && !ribbon2007::IsLastPanel(pPanel))
            DrawSeparator(pDC, CRect(rect.right, rect.top + 4, rect.right + 2, rect.bottom - 4), m_penSeparatorLight,
                          m_penBarHilite, FALSE);
        return clrText;
    }
    // 4.
    if (collapsed || rectCaption.Height() <= 0 || !pTop->IsValid())
        return clrText;
    // The panel is drawn in two parts that meet at the top of the caption: a panel from 0 to 90
    // with an 18-pixel caption gets the top image over 0 to 72 and the bottom one over 72 to 90.
    // If the style has no bottom image, the top one covers the full height.
    CRect rectTop = rect;
    if (pBottom->IsValid())
        rectTop.bottom = rect.bottom - rectCaption.Height();
    const int index = highlighted ? 1 : 0;
    DrawRibbonCached(pDC, *pTop, *pTopCache, rectTop, index);
    if (pBottom->IsValid())
        DrawRibbonCached(pDC, *pBottom, *pBottomCache, CRect(rect.left, rectTop.bottom, rect.right, rect.bottom), index);
    return clrText;
}

void CVizoVisualManager2007::OnDrawRibbonPanelCaption(CDC* pDC, CVizoRibbonPanel* pPanel, CRect rectCaption)
{
    if (pDC == nullptr || pPanel == nullptr || !CanDrawImage()) {
        CVizoVisualManager::OnDrawRibbonPanelCaption(pDC, pPanel, rectCaption);
        return;
    }
    if (pPanel->IsMainPanel())
        return;
    const CString text = pPanel->GetDisplayName();
    if (text.IsEmpty())
        return;
    CRect rect = rectCaption;
    const CVizoRibbonLaunchButton& launch = pPanel->GetLaunchButton();
    // A launcher counts only if it has an ID and has been given a place; its rectangle is then
    // used to end the caption text at the button's left edge.
    const BOOL hasLaunch = launch.GetID() != 0 && !launch.GetRect().IsRectEmpty();
    if (hasLaunch)
        rect.right = launch.GetRect().left;
    // Without a launcher, a caption from 0 to 100 shrinks to 1 to 99, which is 98 wide, and then
    // loses one more pixel on the right to become 97. With a launcher the width is left as it is
    // and the text moves one pixel left instead.
    rect.DeflateRect(1, 1);
    // Centred text wants an odd width.
    if (!hasLaunch && rect.Width() % 2 == 0)
        rect.right--;
    rect.OffsetRect(hasLaunch ? -1 : 0, -1);
    const BOOL highlighted = pPanel->IsHighlighted();
    // The Windows 7 look may switch the caption to the ordinary panel text colours, but only when
    // m_bScenicPanelText is set as well.
    COLORREF clr = highlighted ? m_clrRibbonPanelCaptionTextHighlighted : m_clrRibbonPanelCaptionText;
    if (pPanel->IsScenicLook() && m_bScenicPanelText)
        clr = highlighted ? m_clrRibbonEditTextHighlighted : m_clrRibbonEditText;
    // DT_NOPREFIX shows an ampersand in a panel name as it is instead of underlining the next
    // letter, and a name too long for the panel ends in an ellipsis.
    ribbon2007::DrawRibbonText(pDC, text, rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS,
                               clr);
}

void CVizoVisualManager2007::OnDrawRibbonLaunchButton(CDC* pDC, CVizoRibbonLaunchButton* pButton,
                                                      CVizoRibbonPanel* pPanel)
{
    if (pDC == nullptr || pButton == nullptr || !CanDrawImage()) {
        CVizoVisualManager::OnDrawRibbonLaunchButton(pDC, pButton, pPanel);
        return;
    }
    // 1.
    CRect rect = pButton->GetRect();
    if (m_nType >= 20) {
        rect.right--;
        rect.bottom--;
    }
    // 2. Only a strip with a fourth image has a disabled one.
    const BOOL hot = pButton->IsHighlighted() || pButton->IsFocused();
    const BOOL pressed = pButton->IsPressed();
    // Being pressed counts only while the button is also hot; pressed with the pointer elsewhere
    // gives 0. The disabled state below overrides all of this.
    int index = pressed && hot ? 2 : (hot ? 1 : 0);
    if (pButton->IsDisabled())
        index = m_RibbonBtnLaunchIcon.GetCount() < 4 ? 0 : 3;
    // 3.
    if (m_ctrlRibbonBtnLaunch.IsValid())
        m_ctrlRibbonBtnLaunch.Draw(pDC, rect, static_cast<UINT>(index), 255);
    // A strip with too few images for the state draws no icon, so the index never runs past its
    // end.
    if (m_RibbonBtnLaunchIcon.GetCount() > index)
        m_RibbonBtnLaunchIcon.DrawEx(pDC, rect, index, CVizoToolBarImages::ImageAlignHorzCenter,
                                     CVizoToolBarImages::ImageAlignVertCenter);
}

// ---- collapsed panels ----

void CVizoVisualManager2007::OnDrawRibbonDefaultPaneButton(CDC* pDC, CVizoRibbonButton* pButton)
{
    if (pDC == nullptr || pButton == nullptr || !CanDrawImage()) {
        CVizoVisualManager::OnDrawRibbonDefaultPaneButton(pDC, pButton);
        return;
    }
    const CRect rect = pButton->GetRect();
    const BOOL hot = pButton->IsHighlighted() || pButton->IsFocused();
    if (pButton->IsMenuMode()) {
        // 1. A menu item.
        const UINT index = pButton->IsHighlighted() ? 1 : (pButton->IsPressed() ? 2 : 0);
        m_ctrlRibbonBtnPush.Draw(pDC, rect, index, 255);
    } else {
        // 2.
        OnFillRibbonButton(pDC, pButton);
        if (!pButton->IsQuickAccessToolbarMode()) {
            if (m_ctrlRibbonBtnDefaultIcon.IsValid()) {
                const CSize image = pButton->GetImageSize(CVizoBaseRibbonElement::RibbonImageLarge);
                // The frame is 22 pixels larger than the large image both ways and centred across
                // the button. A 32 x 32 image gives a 54 x 54 frame: in a button centred at x = 50
                // it runs from 23 to 77, and from 3 to 57 below the button's top.
                const int width = image.cx + 22;
                const int left = rect.CenterPoint().x - width / 2;
                m_ctrlRibbonBtnDefaultIcon.Draw(pDC, CRect(left, rect.top + 3, left + width, rect.top + image.cy + 25),
                                                0, 255);
            }
        } else if (m_ctrlRibbonBtnDefaultQAT.IsValid()) {
            UINT index = 0;
            if (pButton->IsDroppedDown())
                index = 2;
            else if (pButton->IsPressed())
                index = pButton->IsHighlighted() ? 2 : 0;
            else
                index = hot ? 1 : 0;
            m_ctrlRibbonBtnDefaultQAT.Draw(pDC, rect, index, 255);
        } else if (m_ctrlRibbonBtnDefaultQATIcon.IsValid()) {
            const int imageHeight = m_ctrlRibbonBtnDefaultQATIcon.GetParams().m_rectImage.Height();
            // The icon strip sits at the bottom of the button at its own height, or at half the
            // button's height if it is taller than the button. In a 22-pixel button, a 10-pixel
            // image keeps 10 and a 30-pixel one gets 11.
            const int height = rect.Height() < imageHeight ? rect.Height() / 2 : imageHeight;
            CRect rectIcon(rect.left, rect.bottom - height, rect.right, rect.bottom);
            rectIcon.DeflateRect(1, 0);
            m_ctrlRibbonBtnDefaultQATIcon.Draw(pDC, rectIcon, 0, 255);
        }
    }
    // 3.
    OnDrawRibbonDefaultPaneButtonContext(pDC, pButton);
}

void CVizoVisualManager2007::OnDrawRibbonDefaultPaneButtonIndicator(CDC* pDC, CVizoRibbonButton* pButton, CRect rect,
                                                                    BOOL bSelected, BOOL bHighlighted)
{
    // pButton and the two state flags matter only to the fallback; the image path below does not
    // read them, so a null button does no harm there.
    if (pDC == nullptr || !CanDrawImage() || !m_ctrlRibbonBtnDefaultIcon.IsValid()) {
        CVizoVisualManager::OnDrawRibbonDefaultPaneButtonIndicator(pDC, pButton, rect, bSelected, bHighlighted);
        return;
    }
    // Keeps the right edge and the full height but narrows the area to the image's width, so both
    // the image and the arrows are placed at the right end of the rectangle.
    rect.left = rect.right - m_ctrlRibbonBtnDefaultIcon.GetParams().m_rectImage.Width();
    m_ctrlRibbonBtnDefaultIcon.Draw(pDC, rect, 0, 255);
    // A white arrow one pixel lower under the black one.
    CRect rectShadow = rect;
    rectShadow.OffsetRect(0, 1);
    CVizoMenuImages::DrawCentered(pDC, CVizoMenuImages::IdArrowDown, rectShadow, CVizoMenuImages::ImageWhite);
    CVizoMenuImages::DrawCentered(pDC, CVizoMenuImages::IdArrowDown, rect, CVizoMenuImages::ImageBlack);
}

// ---- the application menu ----

COLORREF CVizoVisualManager2007::OnFillRibbonMainPanelButton(CDC* pDC, CVizoRibbonButton* pButton)
{
    if (pDC == nullptr || pButton == nullptr || !CanDrawImage())
        return CVizoVisualManager::OnFillRibbonMainPanelButton(pDC, pButton);
    const BOOL highlighted = pButton->IsHighlighted();
    m_ctrlRibbonBtnMainPanel.Draw(pDC, pButton->GetRect(), highlighted ? 1 : 0, 255);
    // Highlight is tested before disabled, so a highlighted item gets the highlighted text colour
    // to match the image just drawn, even if it is disabled.
    if (highlighted)
        return m_clrMenuTextHighlighted;
    return pButton->IsDisabled() ? m_clrMenuTextDisabled : m_clrMenuText;
}

void CVizoVisualManager2007::OnDrawRibbonMainPanelButtonBorder(CDC* pDC, CVizoRibbonButton* pButton)
{
    // The button image carries its own border.
    if (!CanDrawImage())
        CVizoVisualManager::OnDrawRibbonMainPanelButtonBorder(pDC, pButton);
}

COLORREF CVizoVisualManager2007::OnDrawRibbonButtonsGroup(CDC* pDC, CVizoRibbonButtonsGroup* pGroup, CRect rect)
{
    if (pDC == nullptr || !CanDrawImage())
        return CVizoVisualManager2003::OnDrawRibbonButtonsGroup(pDC, pGroup, rect);
    auto* pQAT = pGroup != nullptr ? DYNAMIC_DOWNCAST(CVizoRibbonQuickAccessToolbar, pGroup) : nullptr;
    CVizoRibbonBar* pBar = pQAT != nullptr ? pQAT->GetParentRibbonBar() : nullptr;
    // A background is drawn only for a quick access toolbar placed on top of a bar without the
    // Windows 7 look. Other groups, and a null group, draw nothing and still return kNone.
    if (pBar != nullptr && !pBar->IsScenicLook() && pBar->IsQuickAccessToolbarOnTop() && m_ctrlRibbonPanelQAT.IsValid())
        m_ctrlRibbonPanelQAT.Draw(pDC, rect, 0, 255);
    return kNone;
}

void CVizoVisualManager2007::OnDrawRibbonMainPanelFrame(CDC* pDC, CVizoRibbonMainPanel* pPanel, CRect rect)
{
    if (pDC == nullptr || !CanDrawImage()) {
        CVizoVisualManager::OnDrawRibbonMainPanelFrame(pDC, pPanel, rect);
        return;
    }
    if (m_nType < 20)
        return;
    // The frame is widened by its own right margin, so that its right border falls beyond the
    // given rectangle instead of over the panel's last columns.
    rect.right += m_ctrlRibbonMainPanelBorder.GetParams().m_rectSides.right;
    m_ctrlRibbonMainPanelBorder.DrawFrame(pDC, rect, 0, 255);
}

int CVizoVisualManager2007::OnFillRibbonMainPanelBackground(CDC* pDC, CVizoRibbonMainPanel* pPanel, CRect rect)
{
    if (pDC == nullptr || !CanDrawImage())
        return CVizoVisualManagerXP::OnFillRibbonMainPanelBackground(pDC, pPanel, rect);
    pDC->FillRect(rect, &m_barBackBrush);
    return 1;
}

void CVizoVisualManager2007::OnFillRibbonMainPanelSideArea(CDC* pDC, CVizoRibbonMainPanel* pPanel, CRect rect)
{
    if (pDC == nullptr || !CanDrawImage() || m_brRibbonMainPanelBkgnd.GetSafeHandle() == nullptr) {
        CVizoVisualManagerXP::OnFillRibbonMainPanelSideArea(pDC, pPanel, rect);
        return;
    }
    // The fill runs two pixels past the right edge. The separator then goes over the first two
    // columns on the left, so it has to be drawn after the fill.
    rect.right += 2;
    pDC->FillRect(rect, &m_brRibbonMainPanelBkgnd);
    DrawMenuSeparator(pDC, CRect(rect.left, rect.top, rect.left + 2, rect.bottom), FALSE);
}

// ---- context captions, the quick access toolbar menu, key tips ----

COLORREF CVizoVisualManager2007::OnDrawRibbonContextCaption(CDC* pDC, CVizoRibbonContextCaption* pContextCaption)
{
    // Worked out before the guard so that a null caption and a colour without a record both end up
    // as -1 and take the same fallback; past the guard the caption is known not to be null.
    const int n = pContextCaption != nullptr ? ribbon2007::ContextIndex(pContextCaption->GetColor()) : -1;
    if (pDC == nullptr || n < 0 || !CanDrawImage())
        return CVizoVisualManager2003::OnDrawRibbonContextCaption(pDC, pContextCaption);
    XRibbonContextCategory& set = m_ctrlRibbonContextCategory[n];
    const CRect rect = pContextCaption->GetRect();
    set.m_ctrlCaption.Draw(pDC, rect, 0, 255);
    // The separator frames the context tabs on the tab row below the caption.
    const int right = pContextCaption->GetRightTabX();
    CVizoRibbonBar* pBar = pContextCaption->GetParentRibbonBar();
    // The frame needs a visible tab row and a known right end. A caption from 200 to 380 with its
    // bottom at 24, a right tab edge of 380 and tabs 24 high gives a frame from (200, 24) to (380,
    // 48).
    if (right > 0 && pBar != nullptr && !pBar->IsCollapsedForSmallFrame() && pBar->GetTabsHeight() > 0)
        m_ctrlRibbonContextSeparator.DrawFrame(pDC, CRect(rect.left, rect.bottom, right, rect.bottom + pBar->GetTabsHeight()),
                                               0, 255);
    return set.m_clrCaptionText;
}

int CVizoVisualManager2007::OnFillRibbonQATMenuBackground(CDC* pDC, CVizoPopupMenuBar* pMenuBar, CRect rect)
{
    if (pDC == nullptr || !CanDrawImage())
        return CVizoVisualManager::OnFillRibbonQATMenuBackground(pDC, pMenuBar, rect);
    // Styles without a border image for this menu get the toolbar gradient, so the background is
    // painted either way.
    if (m_ctrlRibbonBorder_QAT.IsValid())
        m_ctrlRibbonBorder_QAT.FillInterior(pDC, rect, 0, 255);
    else
        CVizoDrawManager(*pDC).FillGradient(rect, m_clrToolbarLight, m_clrToolbarDark, TRUE);
    return 1;
}

void CVizoVisualManager2007::OnDrawRibbonKeyTip(CDC* pDC, CVizoBaseRibbonElement* pElement, CRect rect,
                                                const CString& strText)
{
    // The image's validity is part of the guard: a style without a key tip image leaves both
    // background and text to the base class, so the two are never mixed.
    if (pDC == nullptr || pElement == nullptr || !CanDrawImage() || !m_ctrlRibbonKeyTip.IsValid()) {
        CVizoVisualManager::OnDrawRibbonKeyTip(pDC, pElement, rect, strText);
        return;
    }
    m_ctrlRibbonKeyTip.Draw(pDC, rect, 0, 255);
    ribbon2007::DrawRibbonText(pDC, strText, rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE,
                               pElement->IsDisabled() ? m_clrRibbonKeyTipTextDisabled : m_clrRibbonKeyTipTextNormal);
}

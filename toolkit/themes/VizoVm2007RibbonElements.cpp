// The Office 2007 look's ribbon elements from the style's images: plain,
// split and grouped buttons, collapsed panels' buttons, recent files, image
// frames, gallery buttons and frame, edits, status bar panes, sliders,
// progress bars and the check and radio marks.
#include "VizoVisualManager2007.h"

#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoRecentFileButton.h"
#include "VizoRibbonButton.h"
#include "VizoRibbonCategory.h"
#include "VizoRibbonEdit.h"
#include "VizoRibbonPaletteButton.h"
#include "VizoRibbonPaletteIcon.h"
#include "VizoRibbonProgressBar.h"
#include "VizoRibbonSlider.h"
#include "VizoRibbonStatusBar.h"

#include "DC.h"

namespace elements2007 {

// Trackbar styles the slider thumbs follow.
constexpr DWORD kSliderTop = 0x4;  // TBS_TOP, also TBS_LEFT
// This bit outranks kSliderTop: OnDrawRibbonSliderThumb tests it first, so a slider with both bits
// set gets the two-sided thumb.
constexpr DWORD kSliderBoth = 0x8; // TBS_BOTH

// The command part of a split button: the element less its menu part.
CRect CommandRect(const CVizoRibbonButton& button)
{
    // The cut runs along the menu part's near edge, so the two parts meet without overlapping. An
    // element from x = 0 to 60 whose menu starts at 45 yields 0 to 45. The edge is taken as it
    // stands, so callers first make sure that m_rectMenu is not empty.
    CRect rect = button.GetRect();
    if (button.m_bVertSplit)
        rect.bottom = button.m_rectMenu.top;
    else
        rect.right = button.m_rectMenu.left;
    return rect;
}

// The image of a mark list, centred; stretched into a smaller box when the
// display is scaled.
void DrawMark(CDC* pDC, CVizoToolBarImages& images, CRect rect)
{
    // Before the global data exists the scale counts as 1.0, so the mark is simply centred.
    const double scale = VIZOIsGlobalDataBuilt() ? VIZOGetGlobalData().GetDPIScale() : 1.0;
    if (scale != 1.0) {
        // Five pixels come off each side, so a 26 by 26 box leaves 16 by 16 for the stretched
        // mark. The rectangle is a copy, so the caller's box keeps its size.
        rect.DeflateRect(5, 5);
        images.DrawEx(pDC, rect, 0, CVizoToolBarImages::ImageAlignHorzStretch, CVizoToolBarImages::ImageAlignVertStretch);
        return;
    }
    images.DrawEx(pDC, rect, 0, CVizoToolBarImages::ImageAlignHorzCenter, CVizoToolBarImages::ImageAlignVertCenter);
}

// The class is checked at run time, so an element with no bar, or whose bar is not a
// CVizoRibbonStatusBar, gives FALSE and OnDrawRibbonElementFrame uses the ordinary disabled
// colour.
BOOL IsExtendedStatusElement(const CVizoBaseRibbonElement* pElement)
{
    auto* pBar = pElement->m_pRibbonStatusBar != nullptr ? DYNAMIC_DOWNCAST(CVizoRibbonStatusBar, pElement->m_pRibbonStatusBar)
                                                         : nullptr;
    return pBar != nullptr && pBar->IsExtendedElement(pElement);
}

} // namespace elements2007

// ---- the state tables ----

CVizoVisualManager2007::RibbonButtonState CVizoVisualManager2007::RibbonButtonStateOf(const CVizoRibbonButton& button)
{
    // Focus is read first because both the disabled and the hot flag depend on it. The later
    // adjustments build on each other, so their order matters as well.
    RibbonButtonState s;
    s.focused = button.IsFocused();
    // A disabled button with a menu of its own draws as enabled; a focused one is never disabled.
    s.disabled = button.IsDisabled() && !button.HasMenu() && !s.focused;
    s.menuPanel = button.GetParentMenuPanelFlag();
    s.hot = button.IsHighlighted() || s.focused;
    // Inside a menu panel a press is not recorded, so items there show their hot or checked image
    // instead.
    s.pressed = button.IsPressed() && !s.menuPanel;
    // The button's own check is kept apart because an open menu forces checked to TRUE below.
    // RibbonGroupMenuIndexes needs the original value to tell a checked button from one that is
    // merely open.
    s.ownChecked = button.IsChecked();
    s.checked = s.ownChecked;
    s.dropped = button.IsDroppedDown();
    s.commandHot = button.IsCommandAreaHighlighted();
    s.menuHot = button.IsMenuAreaHighlighted();
    // A checked default command that has a menu loses its hot and menu panel flags here, while
    // commandHot and menuHot stay as read. Clearing menuPanel must come before the next test,
    // since it lets an open button in a menu panel take the dropped look too.
    if (button.HasMenu() && !s.disabled && !button.IsQuickAccessToolbarMode() && s.checked &&
        button.IsDefaultCommand()) {
        s.hot = FALSE;
        s.menuPanel = FALSE;
    }
    // An open button draws as checked, not as hot or pressed. An unchecked button that is hot and
    // open leaves here with checked TRUE, hot and pressed FALSE, and ownChecked still FALSE.
    if (s.dropped && !s.menuPanel) {
        s.checked = TRUE;
        s.pressed = s.hot = FALSE;
    }
    // In a menu panel the checked fill is kept only for buttons that ask for it through
    // m_bCheckedLook. The dropped case above cannot have set the flag here, because it requires
    // menuPanel to be FALSE.
    if (s.menuPanel && s.checked && !button.m_bCheckedLook)
        s.checked = FALSE;
    return s;
}

// Picks two images at once: x for the command part and y for the menu part. The tests run from the
// strongest state to the weakest and the first match wins. Styles from type 20 on use separate
// images for the part the pointer is not on, while lower types use only indexes 0 to 4.
CPoint CVizoVisualManager2007::RibbonGroupMenuIndexes(const RibbonButtonState& s, int nType)
{
    const BOOL type20 = nType >= 20;
    if (s.disabled)
        return type20 && s.checked ? CPoint(5, 4) : CPoint(0, 0);
    // The menu part shows image 3 whenever the menu is open. The command part depends on
    // ownChecked, as checked is TRUE for every button that gets here: 3 if it was checked before,
    // else 6 or 0 by type.
    if (s.dropped && !s.menuPanel)
        return s.ownChecked ? CPoint(3, 3) : CPoint(type20 ? 6 : 0, 3);
    // Only a press on the command part is handled here. A press on the menu part falls through to
    // the tests below.
    if (s.pressed && s.commandHot)
        return type20 ? CPoint(2, s.menuHot ? 1 : 5) : CPoint(2, 1);
    if (!type20) {
        if (s.hot && !s.pressed)
            return s.checked ? CPoint(4, 1) : CPoint(1, 1);
        return CPoint(s.checked ? 3 : 0, 0);
    }
    // Each part gets its own hot image only while the pointer is on it. A checked button with the
    // pointer on its command part gives (4, 5); an unchecked one with the pointer on its menu part
    // gives (6, 1).
    if (s.commandHot || s.menuHot) {
        const int command = s.checked ? (s.commandHot ? 4 : 3) : (s.commandHot ? 1 : 6);
        return CPoint(command, s.menuHot ? 1 : 5);
    }
    // Reached only when the pointer is on neither part. Focus is tested before the check, so a
    // focused checked button shows the focus pair.
    if (s.focused)
        return CPoint(6, 5);
    if (s.checked)
        return s.hot ? CPoint(3, 5) : CPoint(3, 0);
    return CPoint(0, 0);
}

// Image order is normal, hot, pressed, checked, checked and hot. The check is tested before the
// press, so a checked button held down shows 3, not 2. An unchecked button held down with the
// pointer moved off it returns to 0.
int CVizoVisualManager2007::RibbonGroupIndex(const RibbonButtonState& s)
{
    // A disabled button shows the normal image.
    if (s.disabled)
        return 0;
    if (s.checked)
        return s.hot && !s.pressed ? 4 : 3;
    if (s.pressed && s.hot)
        return 2;
    return s.hot ? 1 : 0;
}

// As in RibbonGroupMenuIndexes, x is for the command part and y for the menu part, but here -1
// means that the part is not drawn at all. A button at rest gives (-1, -1), so the ribbon shows
// through.
CPoint CVizoVisualManager2007::RibbonSplitIndexes(const RibbonButtonState& s, int nType)
{
    if (nType < 20) {
        if (s.dropped && !s.menuPanel)
            return CPoint(2, 2);
        // Below type 20 a press on an unchecked button's command part gives (1, 0), and a press on
        // its menu part gives (0, 0). If the button is checked the pairs become (1, 2) and (2, 2).
        if (s.pressed && s.hot)
            return CPoint(s.commandHot ? 1 : (s.checked ? 2 : 0), s.checked ? 2 : 0);
        if (s.hot)
            return s.checked ? CPoint(3, 3) : CPoint(0, 0);
        return s.checked ? CPoint(2, 2) : CPoint(-1, -1);
    }
    if (s.dropped && !s.menuPanel)
        return CPoint(5, 2);
    // With both area flags set, the command part wins for a press, whereas in the hot case below
    // the menu part wins.
    if (s.pressed && s.hot && (s.commandHot || s.menuHot))
        return s.commandHot ? CPoint(1, 4) : CPoint(s.checked ? 3 : 5, 4);
    if (s.hot && !s.pressed && (s.commandHot || s.menuHot))
        return s.menuHot ? CPoint(s.checked ? 3 : 5, 0) : CPoint(s.checked ? 3 : 0, 4);
    if (s.checked)
        return CPoint(2, 2);
    // Focus alone gets a faint pair of its own here; without focus both parts stay undrawn.
    return s.focused ? CPoint(5, 4) : CPoint(-1, -1);
}

// Returns -1 when no image is wanted, which OnFillRibbonButton checks before drawing. The images
// run hot, pressed, checked, checked and hot, so there is none for the normal state. A press
// counts only while the button is also hot.
int CVizoVisualManager2007::RibbonPlainIndex(const RibbonButtonState& s)
{
    if (s.disabled)
        return -1;
    if (s.pressed && s.hot)
        return 1;
    if (s.checked)
        return s.hot ? 3 : 2;
    return s.hot ? 0 : -1;
}

// ---- buttons ----

COLORREF CVizoVisualManager2007::OnDrawRibbonHorzSeparator(CDC* pDC, CVizoBaseRibbonElement* pElement, int x1, int y,
                                                           int x2)
{
    // With the style's images loaded nothing is painted here; the method only hands back the
    // colour for the line.
    if (!CanDrawImage())
        return CVizoVisualManager::OnDrawRibbonHorzSeparator(pDC, pElement, x1, y, x2);
    return m_clrRibbonCategoryText;
}

// Fills the button's background and returns the text colour, or kNone where it picks none. One
// state snapshot drives every branch, and the tests run in a fixed order: edits, grouped buttons,
// collapsed panels, split buttons, then plain ones. A button therefore takes the first kind it
// matches, so a split button inside a group does not reach the split images of step 5.
COLORREF CVizoVisualManager2007::OnFillRibbonButton(CDC* pDC, CVizoRibbonButton* pButton)
{
    if (pDC == nullptr || pButton == nullptr || !CanDrawImage())
        return CVizoVisualManagerXP::OnFillRibbonButton(pDC, pButton);
    // 1.
    const RibbonButtonState s = RibbonButtonStateOf(*pButton);
    // 2.
    if (auto* pEdit = DYNAMIC_DOWNCAST(CVizoRibbonEdit, pButton)) {
        // Only the edit box is filled, not the whole element. Returning here also keeps an edit
        // that sits in a group from being painted with a group image.
        const COLORREF clr = GetRibbonEditBackgroundColor(pEdit, s.hot || s.checked, s.disabled);
        CVizoDrawManager(*pDC).DrawRect(pEdit->m_rectEdit, clr, kNone);
        return kNone;
    }
    const CRect rect = pButton->GetRect();
    const BOOL split = !pButton->m_rectMenu.IsRectEmpty();
    const int position = pButton->GetGroupPosition();
    BOOL drawn = FALSE;
    // Position 0 means the button is in no group. Below, 2 is the first, 3 the last and 4 a middle
    // button; other values keep the images for a single button.
    if (position != 0) {
        if (split && pButton->HasMenu()) {
            // 3. A split button in a group: single F_C and L_M, first F, last L, middle M.
            CVizoControlRenderer* pCommand = &m_ctrlRibbonBtnGroupMenu_F[0];
            CVizoBitmapCache* pCommandCache = &m_cacheRibbonBtnGroupMenu_F[0];
            CVizoControlRenderer* pMenu = &m_ctrlRibbonBtnGroupMenu_L[1];
            CVizoBitmapCache* pMenuCache = &m_cacheRibbonBtnGroupMenu_L[1];
            // A renderer and its cache are swapped together, because DrawRibbonCached takes them
            // as a pair. A first button changes only its menu part and a last one only its command
            // part, since the other part already has the right outer edge.
            if (position == 2) {
                pMenu = &m_ctrlRibbonBtnGroupMenu_F[1];
                pMenuCache = &m_cacheRibbonBtnGroupMenu_F[1];
            } else if (position == 3) {
                pCommand = &m_ctrlRibbonBtnGroupMenu_L[0];
                pCommandCache = &m_cacheRibbonBtnGroupMenu_L[0];
            } else if (position == 4) {
                pCommand = &m_ctrlRibbonBtnGroupMenu_M[0];
                pCommandCache = &m_cacheRibbonBtnGroupMenu_M[0];
                pMenu = &m_ctrlRibbonBtnGroupMenu_M[1];
                pMenuCache = &m_cacheRibbonBtnGroupMenu_M[1];
            }
            const CPoint index = RibbonGroupMenuIndexes(s, m_nType);
            DrawRibbonCached(pDC, *pCommand, *pCommandCache, elements2007::CommandRect(*pButton), index.x);
            DrawRibbonCached(pDC, *pMenu, *pMenuCache, pButton->m_rectMenu, index.y);
            return kNone;
        }
        CVizoControlRenderer* pRenderer = &m_ctrlRibbonBtnGroup_S;
        CVizoBitmapCache* pCache = &m_cacheRibbonBtnGroup_S;
        if (position == 2) {
            pRenderer = &m_ctrlRibbonBtnGroup_F;
            pCache = &m_cacheRibbonBtnGroup_F;
        } else if (position == 3) {
            pRenderer = &m_ctrlRibbonBtnGroup_L;
            pCache = &m_cacheRibbonBtnGroup_L;
        } else if (position == 4) {
            pRenderer = &m_ctrlRibbonBtnGroup_M;
            pCache = &m_cacheRibbonBtnGroup_M;
        }
        DrawRibbonCached(pDC, *pRenderer, *pCache, rect, RibbonGroupIndex(s));
        // A valid group image counts as drawn even for the normal state, so every enabled button
        // in a group gets the highlighted text colour below.
        drawn = pRenderer->IsValid();
    } else if (pButton->IsDefaultPanelButton() && !pButton->IsQuickAccessToolbarMode()) {
        // 4. A collapsed panel's button.
        int index = 0;
        // Holding the button down with the pointer off it falls back to the normal image. An open
        // panel outside a menu panel arrives here as checked and so shows image 2.
        if (s.pressed)
            index = s.hot ? 2 : 0;
        else if (s.hot)
            index = 1;
        else if (s.checked)
            index = 2;
        CVizoControlRenderer* pRenderer = &m_ctrlRibbonBtnDefault;
        CVizoBitmapCache* pCache = &m_cacheRibbonBtnDefault;
        CVizoRibbonCategory* pCategory = pButton->GetParentCategory();
        const int color = pCategory != nullptr ? pCategory->GetTabColor() : 0;
        // Tab colours count from 1 and the array from 0, so colour 1 uses entry 0. The range test
        // guards the index, and a context category without its own image keeps the default one.
        if (color >= 1 && color <= kContextColors && m_ctrlRibbonContextCategory[color - 1].m_ctrlBtnDefault.IsValid()) {
            pRenderer = &m_ctrlRibbonContextCategory[color - 1].m_ctrlBtnDefault;
            pCache = &m_ctrlRibbonContextCategory[color - 1].m_cacheBtnDefault;
        }
        // The focus image is optional: it is the fourth in the strip, so the count must exceed 3
        // before index 3 is used. An open button keeps the index chosen above.
        if (s.focused && !pButton->IsDroppedDown() && CVizoBitmapCache::GetRendererImageCount(*pRenderer) > 3)
            index = 3;
        DrawRibbonCached(pDC, *pRenderer, *pCache, rect, index);
        return m_clrToolBarBtnTextHighlighted;
    } else if (split && !s.disabled && (s.pressed || s.checked || s.hot || s.dropped)) {
        // 5. A split button.
        CVizoControlRenderer* parts = pButton->m_bVertSplit ? m_ctrlRibbonBtnMenuV : m_ctrlRibbonBtnMenuH;
        const CPoint index = RibbonSplitIndexes(s, m_nType);
        // The sign must be tested before the cast, as -1 would turn into a huge unsigned index.
        if (index.x >= 0)
            parts[0].Draw(pDC, elements2007::CommandRect(*pButton), static_cast<UINT>(index.x), 255);
        if (index.y >= 0)
            parts[1].Draw(pDC, pButton->m_rectMenu, static_cast<UINT>(index.y), 255);
        return kNone;
    } else {
        // 6. The big image for a button more than 1.5 times the small one's height.
        CVizoControlRenderer* pRenderer = &m_ctrlRibbonBtn[0];
        // This is the 1.5 ratio in whole numbers. With a small image 22 pixels high the limit is
        // 66: a button 33 high gives 66 and stays with the small image, one 34 high gives 68 and
        // takes the big one.
        if (m_ctrlRibbonBtn[1].IsValid() && 2 * rect.Height() > 3 * m_ctrlRibbonBtn[0].GetParams().m_rectImage.Height())
            pRenderer = &m_ctrlRibbonBtn[1];
        const int index = RibbonPlainIndex(s);
        if (index >= 0 && pRenderer->IsValid()) {
            pRenderer->Draw(pDC, rect, static_cast<UINT>(index), 255);
            drawn = TRUE;
        }
    }
    // 7.
    if (s.disabled)
        return m_clrRibbonBarBtnTextDisabled;
    // The disabled colour comes first, then the highlighted one for a button that got an image.
    // Only a button left on the bare background takes its colour from m_bAlternativeLook.
    if (drawn)
        return m_clrRibbonBarBtnTextHighlighted;
    return pButton->m_bAlternativeLook ? m_clrStatusBarText : m_clrRibbonBarBtnText;
}

COLORREF CVizoVisualManager2007::OnFillRibbonRecentFilesItem(CDC* pDC, CVizoRecentFileButton* pItem,
                                                             int& nBoolLightText)
{
    if (pDC == nullptr || pItem == nullptr || !CanDrawImage())
        return CVizoVisualManagerXP::OnFillRibbonRecentFilesItem(pDC, pItem, nBoolLightText);
    nBoolLightText = TRUE;
    // The pin counts as hot only if the item is hot, the pin is highlighted and it has an area.
    // Then just the pin is filled, unless the item has the focus, in which case the whole item is
    // filled.
    const BOOL pinHot = pItem->IsHighlighted() && pItem->m_bPinHighlighted && !pItem->m_rectPin.IsRectEmpty();
    if ((pItem->IsHighlighted() && !pinHot) || pItem->IsFocused())
        m_ctrlRibbonBtn[0].Draw(pDC, pItem->GetRect(), 0, 255);
    else if (pinHot)
        m_ctrlRibbonBtn[0].Draw(pDC, pItem->m_rectPin, 0, 255);
    return kNone;
}

void CVizoVisualManager2007::OnDrawRibbonButtonBorder(CDC* pDC, CVizoRibbonButton* pButton)
{
    if (pDC == nullptr || pButton == nullptr || !CanDrawImage()) {
        CVizoVisualManagerXP::OnDrawRibbonButtonBorder(pDC, pButton);
        return;
    }
    // Only edits are framed; the button images carry their own borders.
    auto* pEdit = DYNAMIC_DOWNCAST(CVizoRibbonEdit, pButton);
    if (pEdit == nullptr)
        return;
    const CRect element = pEdit->GetRect();
    // The frame begins at the edit box's left side but spans the element's full height and runs to
    // its right edge, so whatever lies left of the box stays outside the frame.
    const CRect rect(pEdit->m_rectEdit.left, element.top, element.right, element.bottom);
    COLORREF clr = m_clrRibbonEditBorder;
    // The first match wins, so an open edit shows the pressed colour even while the pointer is on
    // it.
    if (pEdit->IsDisabled())
        clr = m_clrRibbonEditBorderDisabled;
    else if (pEdit->IsDroppedDown())
        clr = m_clrRibbonEditBorderPressed;
    else if (pEdit->IsHighlighted() || pEdit->IsFocused())
        clr = m_clrRibbonEditBorderHighlighted;
    // Plain GDI calls such as Draw3dRect do not supply the alpha values that glass is blended
    // with, so the frame goes through the draw manager there.
    if (VIZOIsGlobalDataBuilt() && VIZOGetGlobalData().m_bIsDrawOnGlass)
        CVizoDrawManager(*pDC).DrawRect(rect, kNone, clr);
    else
        pDC->Draw3dRect(rect, clr, clr);
}

void CVizoVisualManager2007::OnDrawRibbonRecentFilesItemBorder(CDC* pDC, CVizoRecentFileButton* pItem)
{
    // With images loaded a recent file has no border; the fill alone marks the hot item.
    if (!CanDrawImage())
        CVizoVisualManagerXP::OnDrawRibbonButtonBorder(pDC, pItem);
}

void CVizoVisualManager2007::OnDrawRibbonButtonImageFrame(CDC* pDC, CVizoRibbonButton* pButton, CRect rect)
{
    if (pDC == nullptr || !CanDrawImage()) {
        CVizoVisualManagerXP::OnDrawRibbonButtonImageFrame(pDC, pButton, rect);
        return;
    }
    // The button is not read on this path, so a null pButton matters only to the fallback.
    m_ctrlMenuItemBack.Draw(pDC, rect, 0, 255);
}

void CVizoVisualManager2007::OnDrawRibbonDefaultButtonImage(CDC* pDC, CRect rect, BOOL bDisabled)
{
    // An empty strip is treated like a style without images, and the base look draws the picture.
    const int count = m_RibbonBtnDefaultImage.GetCount();
    if (pDC == nullptr || !CanDrawImage() || count == 0) {
        CVizoVisualManager::OnDrawRibbonDefaultButtonImage(pDC, rect, bDisabled);
        return;
    }
    // A strip without the disabled image shows the normal one.
    m_RibbonBtnDefaultImage.DrawEx(pDC, rect, bDisabled && count > 1 ? 1 : 0, CVizoToolBarImages::ImageAlignHorzCenter,
                                   CVizoToolBarImages::ImageAlignVertCenter);
}

// ---- galleries ----

void CVizoVisualManager2007::OnDrawRibbonPaletteIcon(CDC* pDC, CVizoRibbonPaletteIcon* pIcon)
{
    if (pDC == nullptr || pIcon == nullptr || !CanDrawImage()) {
        CVizoVisualManager::OnDrawRibbonPaletteIcon(pDC, pIcon);
        return;
    }
    // Part 0 scrolls up and part 2 opens the menu; an icon that is neither takes part 1.
    const int part = pIcon->IsScrollUpButton() ? 0 : (pIcon->IsMenuButton() ? 2 : 1);
    const BOOL hot = pIcon->IsHighlighted() || pIcon->IsFocused();
    UINT index = 0;
    // A press is tested before hot, so an icon held down with the pointer off it shows the normal
    // image even if it has the focus.
    if (pIcon->IsDisabled())
        index = 3;
    else if (pIcon->IsPressed())
        index = pIcon->IsHighlighted() ? 2 : 0;
    else if (hot)
        index = 1;
    m_ctrlRibbonBtnPalette[part].Draw(pDC, pIcon->GetRect(), index, 255);
}

void CVizoVisualManager2007::OnDrawRibbonPaletteBorder(CDC* pDC, CVizoRibbonPaletteButton* pPalette, CRect rect)
{
    if (pDC == nullptr || !CanDrawImage()) {
        CVizoVisualManager::OnDrawRibbonPaletteBorder(pDC, pPalette, rect);
        return;
    }
    // The rectangle is a copy, so only this drawing is narrowed. A gallery 5 pixels wide or less
    // ends up empty and gets no frame.
    rect.right -= 5;
    if (!rect.IsRectEmpty())
        CVizoDrawManager(*pDC).DrawRect(rect, m_clrRibbonEdit, m_clrRibbonEditBorder);
}

// ---- status bar panes ----

COLORREF CVizoVisualManager2007::OnDrawRibbonElementFrame(CDC* pDC, CVizoBaseRibbonElement* pElement)
{
    if (pDC == nullptr || pElement == nullptr || !CanDrawImage())
        return CVizoVisualManager2003::OnDrawRibbonElementFrame(pDC, pElement);
    const BOOL hot = pElement->IsHighlighted() || pElement->IsFocused();
    const BOOL pressed = pElement->IsPressed(), checked = pElement->IsChecked();
    if (hot || checked) {
        CRect rect = pElement->GetRect();
        rect.DeflateRect(1, 1);
        // Image 1 is for a pane being pressed or a checked pane at rest. A checked pane at rest
        // shows 1, changes to 0 when the pointer enters, and goes back to 1 while pressed.
        const UINT index = (pressed && hot) || (!pressed && checked && !hot) ? 1 : 0;
        m_ctrlRibbonBtnStatusPane.Draw(pDC, rect, index, 255);
    }
    // This affects the text only: a disabled pane that is hot or checked has already been given
    // its frame above.
    if (pElement->IsDisabled())
        return elements2007::IsExtendedStatusElement(pElement) ? m_clrExtenedStatusBarTextDisabled
                                                               : m_clrStatusBarTextDisabled;
    return hot ? m_clrToolBarBtnTextHighlighted : m_clrStatusBarText;
}

// ---- sliders and progress bars ----

void CVizoVisualManager2007::OnDrawSliderZoomButton(CDC* pDC, CVizoRibbonSlider* pSlider, CRect rect, BOOL bZoomOut,
                                                    BOOL bHighlighted, BOOL bPressed, BOOL bDisabled)
{
    CVizoControlRenderer& image = bZoomOut ? m_ctrlRibbonSliderBtnMinus : m_ctrlRibbonSliderBtnPlus;
    // Each of the two images is tested by itself, so a style with only one of them still uses it
    // and the base look draws the other button.
    if (pDC == nullptr || !CanDrawImage() || !image.IsValid()) {
        CVizoVisualManager::OnDrawSliderZoomButton(pDC, pSlider, rect, bZoomOut, bHighlighted, bPressed, bDisabled);
        return;
    }
    UINT index = 0;
    if (bDisabled)
        index = 3;
    else if (bPressed)
        index = bHighlighted ? 2 : 0;
    else if (bHighlighted)
        index = 1;
    image.FillInteriorAligned(pDC, rect, CVizoToolBarImages::ImageAlignHorzCenter,
                              CVizoToolBarImages::ImageAlignVertCenter, index, 255);
}

void CVizoVisualManager2007::OnDrawRibbonSliderChannel(CDC* pDC, CVizoRibbonSlider* pSlider, CRect rect)
{
    if (pDC == nullptr || pSlider == nullptr || !CanDrawImage()) {
        CVizoVisualManager::OnDrawRibbonSliderChannel(pDC, pSlider, rect);
        return;
    }
    const BOOL vertical = pSlider->IsVert();
    // The last argument flips between the two calls because the tick runs across the channel.
    DrawSeparator(pDC, rect, m_penSeparatorLight, m_penSeparator2, !vertical);
    // A 2-pixel tick across the middle.
    CRect tick = rect;
    // For a channel from y = 10 to 110 the tick runs from 59 to 61: half the length plus the
    // start, less 1 so that its two pixels straddle the middle. The inflation lets it stick out 2
    // pixels on either side.
    if (vertical) {
        tick.top = (rect.bottom - rect.top) / 2 + rect.top - 1;
        tick.bottom = tick.top + 2;
        tick.InflateRect(2, 0);
    } else {
        tick.left = (rect.right - rect.left) / 2 + rect.left - 1;
        tick.right = tick.left + 2;
        tick.InflateRect(0, 2);
    }
    DrawSeparator(pDC, tick, m_penSeparatorLight, m_penSeparator2, vertical);
}

void CVizoVisualManager2007::OnDrawRibbonSliderThumb(CDC* pDC, CVizoRibbonSlider* pSlider, CRect rect,
                                                     BOOL bHighlighted, BOOL bPressed, BOOL bDisabled)
{
    // Stays null when there is no slider to read a style from, which sends the call to the base
    // look.
    CVizoControlRenderer* pImage = nullptr;
    if (pSlider != nullptr) {
        const DWORD style = pSlider->GetStyle();
        const BOOL both = (style & elements2007::kSliderBoth) != 0;
        const BOOL top = !both && (style & elements2007::kSliderTop) != 0;
        // m_ctrlRibbonSliderThumbA holds H, T, R, V, L.
        if (pSlider->IsVert())
            pImage = both ? &m_ctrlRibbonSliderThumbA[3] : (top ? &m_ctrlRibbonSliderThumbA[4] : &m_ctrlRibbonSliderThumbA[2]);
        else
            pImage = both ? &m_ctrlRibbonSliderThumbA[0] : (top ? &m_ctrlRibbonSliderThumbA[1] : &m_ctrlRibbonSliderThumb);
    }
    if (pDC == nullptr || pImage == nullptr || !CanDrawImage() || !pImage->IsValid()) {
        CVizoVisualManager::OnDrawRibbonSliderThumb(pDC, pSlider, rect, bHighlighted, bPressed, bDisabled);
        return;
    }
    // A pressed thumb keeps image 2 even when it is not highlighted, unlike the zoom buttons,
    // which return to the normal image.
    const UINT index = bDisabled ? 3 : (bPressed ? 2 : (bHighlighted ? 1 : 0));
    pImage->FillInteriorAligned(pDC, rect, CVizoToolBarImages::ImageAlignHorzCenter,
                                CVizoToolBarImages::ImageAlignVertCenter, index, 255);
}

void CVizoVisualManager2007::OnDrawRibbonProgressBar(CDC* pDC, CVizoRibbonProgressBar* pProgress, CRect rectWhole,
                                                     CRect rectFilled, BOOL bMarquee)
{
    if (pDC == nullptr || pProgress == nullptr || !CanDrawImage()) {
        CVizoVisualManager2003::OnDrawRibbonProgressBar(pDC, pProgress, rectWhole, rectFilled, bMarquee);
        return;
    }
    // The bar's direction, position and range are passed as plain values, so DrawProgressBar does
    // not depend on the ribbon element's type here.
    DrawProgressBar(pDC, rectWhole, rectFilled, bMarquee, pProgress->IsVert(), pProgress->GetPos(),
                    pProgress->GetRangeMin(), pProgress->GetRangeMax());
}

// ---- check and radio marks ----

void CVizoVisualManager2007::OnDrawRibbonCheckBoxMark(CDC* pDC, CVizoBaseRibbonElement* pElement, CRect rect,
                                                      BOOL bIsDisabled, BOOL bIsPressed)
{
    if (pDC == nullptr || !CanDrawImage() || m_MenuItemMarkerC.GetCount() == 0) {
        CVizoVisualManager::OnDrawRibbonCheckBoxMark(pDC, pElement, rect, bIsDisabled, bIsPressed);
        return;
    }
    // Image 0 serves every state; the disabled and pressed flags matter only to the fallback
    // above.
    elements2007::DrawMark(pDC, m_MenuItemMarkerC, rect);
}

void CVizoVisualManager2007::OnDrawRibbonRadioButtonMark(CDC* pDC, CVizoBaseRibbonElement* pElement, CRect rect,
                                                         BOOL bIsDisabled, BOOL bIsPressed)
{
    // The radio list is tested separately from the check list, so a style that supplies only one
    // of them still gets it drawn.
    if (pDC == nullptr || !CanDrawImage() || m_MenuItemMarkerR.GetCount() == 0) {
        CVizoVisualManager::OnDrawRibbonRadioButtonMark(pDC, pElement, rect, bIsDisabled, bIsPressed);
        return;
    }
    elements2007::DrawMark(pDC, m_MenuItemMarkerR, rect);
}

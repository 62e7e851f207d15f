// The Office 2007 look's bars: bar backgrounds, grippers, separators,
// toolbar and menu button faces, menu labels and the status bar's pane
// borders and size box, drawn from the style's strips while images are drawn
// and as the Office 2003 look otherwise.
#include "VizoVisualManager2007.h"

#include "VizoBaseControlBar.h"
#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoMenuBar.h"
#include "VizoPopupMenu.h"
#include "VizoPopupMenuBar.h"
#include "VizoPopupMenuLink.h"
#include "VizoReBar.h"
#include "VizoBreadcrumb.h"
#include "VizoMenuImages.h"
#include "VizoRibbonPanelMenuBar.h"
#include "VizoRibbonBar.h"
#include "VizoStatusBar.h"
#include "VizoToolBar.h"
#include "VizoToolbarButton.h"
#include "VizoToolbarMenuButton.h"

namespace bars2007 {

// Walks the runtime class chain from the object's own class up through its bases and compares
// names, so a derived class matches as well. It needs no header for the class asked about, but
// renaming that class breaks the match without a compile error. A null object gives FALSE, which
// lets callers pass an unchecked GetParentWnd() result.
BOOL IsKindOfName(const CObject* p, const char* name)
{
    for (const CRuntimeClass* c = p != nullptr ? p->GetRuntimeClass() : nullptr; c != nullptr;
         c = c->m_pBaseClass)
        if (strcmp(c->m_lpszClassName, name) == 0)
            return TRUE;
    return FALSE;
}

} // namespace bars2007


// Works out how many gripper images fit along a strip and where the first one starts. One image
// length is taken off before dividing, which keeps room free at the ends, and the remainder is
// split evenly. For nLength 22 and nSize 4 the count is 18 / 4 = 4 and nFirst is (22 - 16) / 2 =
// 3. A strip shorter than two images gets none, and a zero or negative size returns before the
// division.
int CVizoVisualManager2007::GripperCopies(int nLength, int nSize, int& nFirst)
{
    nFirst = 0;
    if (nSize <= 0 || nLength < nSize)
        return 0;
    const int nCount = (nLength - nSize) / nSize;
    if (nCount <= 0)
        return 0;
    nFirst = (nLength - nSize * nCount) / 2;
    return nCount;
}

// Maps a button's style bits and state to an image of the toolbar button strip, with -1 for no
// face. The order of tests sets the priority: disabled beats pressed, and pressed beats checked. A
// disabled button has a face when checked (0) and none otherwise. A pressed one takes 2 even if it
// is also checked. With state 2 an unchecked button takes 1 and a checked one 4.
int CVizoVisualManager2007::ToolBarButtonFaceIndex(UINT nStyle, int state)
{
    const BOOL bChecked = (nStyle & TBBS_VIZO_CHECKED) != 0;
    if (nStyle & TBBS_VIZO_DISABLED)
        return bChecked ? 0 : -1;
    if (nStyle & TBBS_VIZO_PRESSED)
        return 2;
    if (!bChecked)
        return state == 2 ? 1 : -1;
    if (state == 2)
        return 4;
    return state == 1 ? 3 : -1;
}

// Extends a separator to the client edge when the gap is from 1 to 49 pixels. With a client right
// of 200, a line ending at 180 is moved to 200, while one ending at 150 stays, since a gap of 50
// counts as intended.
void CVizoVisualManager2007::PopupSeparatorRight(CRect& rect, const CRect& rectClient)
{
    // A line that stops just short of the edge looks like a mistake: run it on.
    if (rect.right < rectClient.right && rectClient.right - rect.right < 50)
        rect.right = rectClient.right;
}

// The tests run from special to general and each branch that paints returns, so their order
// decides which look a bar gets. Whatever matches no branch reaches the Office 2003 fill at the
// end, as do bars on glass and calls made while images are off.
void CVizoVisualManager2007::OnFillBarBackground(CDC* pDC, CVizoBaseControlBar* pBar, CRect rectArea,
                                                 CRect rectClip, BOOL bNonClient)
{
    if (pDC == nullptr || pBar == nullptr || !CanDrawImage() || pBar->IsOnGlass()) {
        CVizoVisualManager2003::OnFillBarBackground(pDC, pBar, rectArea, rectClip, bNonClient);
        return;
    }
    CWnd* pParent = pBar->GetParent();
    // A rebar and any bar sitting directly in one share the Office 2003 background, so that the
    // band and its child do not show two different fills.
    if (pBar->IsKindOf(RUNTIME_CLASS(CVizoReBar)) || (pParent && pParent->IsKindOf(RUNTIME_CLASS(CVizoReBar)))) {
        CVizoVisualManager2003::OnFillBarBackground(pDC, pBar, rectArea, rectClip, bNonClient);
        return;
    }
    // 3. Calculators and colour bars inside dialogs take the dialog's brush.
    if ((bars2007::IsKindOfName(pBar, "CVizoCalculator") || bars2007::IsKindOfName(pBar, "CVizoColorBar")) &&
        m_brDlgBackground.GetSafeHandle() != nullptr && pParent != nullptr &&
        (pParent->IsKindOf(RUNTIME_CLASS(CDialog)) || pBar->IsDialogControl())) {
        pDC->FillRect(rectArea, &m_brDlgBackground);
        return;
    }
    CVizoDrawManager dm(*pDC);
    // 4. The menu bar: the horizontal pair docked top or bottom, the vertical one at the sides.
    if (pBar->IsKindOf(RUNTIME_CLASS(CVizoMenuBar))) {
        // Both gradients are symmetric around the middle: horizontally the outer colours are the
        // dark ones and the inner the light ones, and for the vertical bar the light ones are
        // outside. The fill direction flag flips along with the colour set.
        if (pBar->GetCurrentAlignment() & CBRS_VIZO_ORIENT_HORZ)
            dm.Fill4ColorsGradient(rectArea, m_clrMenuBarGradientDark, m_clrMenuBarGradientLight,
                                   m_clrMenuBarGradientLight, m_clrMenuBarGradientDark, FALSE, 50);
        else
            dm.Fill4ColorsGradient(rectArea, m_clrMenuBarGradientVertLight, m_clrMenuBarGradientVertDark,
                                   m_clrMenuBarGradientVertDark, m_clrMenuBarGradientVertLight, TRUE, 50);
        return;
    }
    // 5. Popup menus: the light fill and the image gutter with its separator.
    if (pBar->IsKindOf(RUNTIME_CLASS(CVizoPopupMenuBar))) {
        auto* pMenuBar = static_cast<CVizoPopupMenuBar*>(pBar);
        if (m_barBackBrush.GetSafeHandle() != nullptr)
            pDC->FillRect(rectArea, &m_barBackBrush);
        // The fill above is all that a colour bar or a menu without a gutter needs. The gutter
        // also needs the menu back brush, so without that brush the separator is left out as well.
        if (bars2007::IsKindOfName(pBar, "CVizoColorBar") || !pMenuBar->HasGutter() || m_menuBackBrush.GetSafeHandle() == nullptr)
            return;
        CRect gutter = rectArea;
        gutter.right = gutter.left + pMenuBar->GetGutterWidth();
        gutter.DeflateRect(0, 1);
        const CRect line(gutter.right, gutter.top, gutter.right + 2, gutter.bottom);
        pDC->FillRect(gutter, &m_menuBackBrush);
        DrawMenuSeparator(pDC, line, FALSE);
        return;
    }
    // 6. Status bars: the strip, lit while the frame is active.
    if (pBar->IsKindOf(RUNTIME_CLASS(CVizoStatusBar)) && m_ctrlStatusBarBack.IsValid()) {
        CWnd* pFrame = pBar->GetSafeHwnd() != nullptr ? pBar->GetTopLevelFrame() : nullptr;
        // A bar without a window or without a top-level frame counts as active and takes image 0.
        // Otherwise the frame has to be the active window of the calling thread, which is what
        // GetActiveWindow reports.
        const BOOL bActive = pFrame == nullptr || pFrame->GetSafeHwnd() == ::GetActiveWindow();
        m_ctrlStatusBarBack.Draw(pDC, rectArea, bActive ? 0 : 1);
        return;
    }
    // 7. The Outlook window's bottom toolbar has a back of its own, not a
    // toolbar's.
    if (bars2007::IsKindOfName(pBar, "CVizoOutlookBarToolBar")) {
        if (m_ctrlOutlookWndBar.IsValid())
            m_ctrlOutlookWndBar.Draw(pDC, rectArea, 0);
        else
            dm.FillGradient(rectArea, m_clrFaceFinish, m_clrFaceStart, TRUE);
        return;
    }
    CVizoVisualManager2003::OnFillBarBackground(pDC, pBar, rectArea, rectClip, bNonClient);
}

// Draws the gripper as a row of equal images. bHorizontal describes the bar, so the row itself
// runs down a horizontal bar and across a vertical one.
void CVizoVisualManager2007::OnDrawBarGripper(CDC* pDC, CRect rect, BOOL bHorizontal, CVizoBaseControlBar* pBar)
{
    if (pDC == nullptr || !CanDrawImage() || m_ToolBarGripper.GetCount() == 0) {
        CVizoVisualManager2003::OnDrawBarGripper(pDC, rect, bHorizontal, pBar);
        return;
    }
    const CSize size = m_ToolBarGripper.GetImageSize();
    const int nSize = bHorizontal ? size.cx : size.cy;
    // nSize is the image's size across the strip. Its size along the strip is nImage further down,
    // and a zero there is caught by GripperCopies, which then returns no copies.
    if (nSize <= 0)
        return;
    // One image across the strip, at the bar's leading side.
    if (bHorizontal)
        rect.left = rect.right - size.cx;
    else
        rect.top = rect.bottom - size.cy;
    if (pBar != nullptr && pBar->IsKindOf(RUNTIME_CLASS(CVizoToolBar))) {
        auto* pToolBar = static_cast<CVizoToolBar*>(pBar);
        const CSize button = pToolBar->GetButtonSize(), image = pToolBar->GetBarImageSize();
        // Shortens the strip to the height (or width) of the button images. Buttons 22 high with
        // images 16 high give d = 3, taken off both ends. A negative d, from images larger than
        // the buttons, is ignored because deflating by it would enlarge the strip.
        const int d = bHorizontal ? (button.cy - image.cy) / 2 : (button.cx - image.cx) / 2;
        if (d >= 0)
            bHorizontal ? rect.DeflateRect(0, d) : rect.DeflateRect(d, 0);
    }
    const int nImage = bHorizontal ? size.cy : size.cx;
    int nFirst = 0;
    const int nCount = GripperCopies(bHorizontal ? rect.Height() : rect.Width(), nImage, nFirst);
    CVizoDrawState ds;
    // PrepareDrawImage and EndDrawImage bracket the whole loop and share ds, so an early return
    // placed between them would leave the image list prepared.
    m_ToolBarGripper.PrepareDrawImage(ds);
    for (int i = 0; i < nCount; ++i) {
        // nFirst centres the whole row and i * nImage steps through it. With nFirst 3 and images 4
        // long, the copies start at 3, 7, 11 and 15.
        const int offset = nFirst + i * nImage;
        m_ToolBarGripper.Draw(pDC, bHorizontal ? rect.left : rect.left + offset,
                              bHorizontal ? rect.top + offset : rect.top, 0);
    }
    m_ToolBarGripper.EndDrawImage(ds);
}

// bHorizontal gives the direction of the bar, and the separator line stands across it. That is why
// a popup menu's lines arrive with bHorizontal FALSE, and why the last call passes the flag
// negated.
void CVizoVisualManager2007::OnDrawSeparator(CDC* pDC, CVizoBaseControlBar* pBar, CRect rect, BOOL bHorizontal)
{
    if (pDC == nullptr || !CanDrawImage()) {
        CVizoVisualManager2003::OnDrawSeparator(pDC, pBar, rect, bHorizontal);
        return;
    }
    // 3. Popup menus: a line from past the image column, run on to a near edge.
    if (pBar != nullptr && !bHorizontal && pBar->IsKindOf(RUNTIME_CLASS(CVizoPopupMenuBar))) {
        auto* pMenuBar = static_cast<CVizoPopupMenuBar*>(pBar);
        // These four kinds can be popup menu bars without the usual image column, so their
        // separators keep the full rectangle they were given.
        const BOOL bPlain = !bars2007::IsKindOfName(pBar, "CVizoColorBar") && !bars2007::IsKindOfName(pBar, "CVizoCalculator") &&
                            !bars2007::IsKindOfName(pBar, "CVizoCalendarBar") && !bars2007::IsKindOfName(pBar, "CVizoRibbonPanelMenuBar");
        if (bPlain) {
            const int margin = GetMenuImageMargin(), image = CVizoToolBar::GetMenuImageSize().cx;
            // Moves the start of the line past the image column. With a margin of 3 and images 16
            // wide, the left edge moves by 20. For two columns that step is taken back and
            // replaced by 3 * 3 + 2 * 16 + 2 = 43, which is margin, image, margin, image, margin
            // and two pixels.
            rect.left += margin + image + 1;
            CVizoPopupMenu* pPopup = pMenuBar->GetParentPopup();
            if (pPopup != nullptr && VIZOPopupImageColumnMode(pPopup) == 0)  // two image columns
                rect.left = rect.left - (margin + image + 1) + 3 * margin + 2 * image + 2;
            // The client rectangle can be read just from a real window. Without one the line keeps
            // the right edge it was given.
            if (pBar->GetSafeHwnd() != nullptr) {
                CRect client;
                pBar->GetClientRect(client);
                PopupSeparatorRight(rect, client);
            }
        }
        DrawMenuSeparator(pDC, rect, TRUE);
        return;
    }
    if (pBar != nullptr && bars2007::IsKindOfName(pBar, "CVizoRibbonStatusBar")) {
        CVizoVisualManager2003::OnDrawSeparator(pDC, pBar, rect, bHorizontal);
        return;
    }
    // 4. A fifth off each end, light pen and white pen.
    if (bHorizontal)
        rect.DeflateRect(0, rect.Height() / 5);
    else
        rect.DeflateRect(rect.Width() / 5, 0);
    CPen& light = m_penSeparatorLight.GetSafeHandle() != nullptr ? m_penSeparatorLight : m_separatorPen;
    CPen white(PS_SOLID, 1, RGB(255, 255, 255));
    DrawSeparator(pDC, rect, light, white, !bHorizontal);
}

// Paints the label's back and its bottom line, and returns the colour the caller is to use for the
// text. The group brush is preferred and the menu back brush stands in for it; if neither exists,
// the line is still drawn on whatever is there.
COLORREF CVizoVisualManager2007::OnDrawMenuLabel(CDC* pDC, CRect rect)
{
    if (pDC == nullptr || !CanDrawImage())
        return CVizoVisualManager2003::OnDrawMenuLabel(pDC, rect);
    CBrush* pBrush = m_brMenuGroupBackground.GetSafeHandle() != nullptr ? &m_brMenuGroupBackground : &m_menuBackBrush;
    if (pBrush->GetSafeHandle() != nullptr)
        pDC->FillRect(rect, pBrush);
    CRect line = rect;
    line.top = line.bottom - 2;
    DrawMenuSeparator(pDC, line, TRUE);
    // kNone marks a colour the style did not set, in which case the label's text looks like that
    // of the ordinary menu items.
    return m_clrMenuGroupText != kNone ? m_clrMenuGroupText : m_clrMenuText;
}

// The border is one image at the pane's right edge, stretched to its height, and not a frame
// around the pane. The flag for borderless panes is tested after the fallback, so the Office 2003
// code receives it unchanged and applies it itself.
void CVizoVisualManager2007::OnDrawStatusBarPaneBorder(CDC* pDC, CVizoStatusBar* pStatusBar, CRect rect, UINT nID,
                                                       UINT nStyle)
{
    if (pDC == nullptr || !CanDrawImage() || m_StatusBarPaneBorder.GetCount() == 0) {
        CVizoVisualManager2003::OnDrawStatusBarPaneBorder(pDC, pStatusBar, rect, nID, nStyle);
        return;
    }
    if (nStyle & SBPS_VIZO_NOBORDERS)
        return;
    // The image is aligned to the right edge, so shifting the rectangle moves the border one pixel
    // to the right of the pane.
    rect.OffsetRect(1, 0);
    m_StatusBarPaneBorder.DrawEx(pDC, rect, 0, CVizoToolBarImages::ImageAlignHorzRight,
                                 CVizoToolBarImages::ImageAlignVertStretch);
}

// The grip image keeps its own size and sits in the bottom right corner of the rectangle, however
// large that is.
void CVizoVisualManager2007::OnDrawStatusBarSizeBox(CDC* pDC, CVizoStatusBar* pStatusBar, CRect rect)
{
    if (pDC == nullptr || !CanDrawImage() || m_StatusBarSizeBox.GetCount() == 0) {
        CVizoVisualManager2003::OnDrawStatusBarSizeBox(pDC, pStatusBar, rect);
        return;
    }
    m_StatusBarSizeBox.DrawEx(pDC, rect, 0, CVizoToolBarImages::ImageAlignHorzRight,
                              CVizoToolBarImages::ImageAlignVertBottom);
}

// Chooses a face in three steps: menu bar items, popup menu items, then all other buttons through
// ToolBarButtonFaceIndex. A missing strip in one of these steps draws nothing and does not fall
// back to the Office 2003 look; that fallback is decided once, at the top.
void CVizoVisualManager2007::OnFillButtonInterior(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state)
{
    if (pDC == nullptr || pButton == nullptr || !CanDrawImage() || bars2007::IsKindOfName(pButton, "CVizoCustomizeButton") ||
        bars2007::IsKindOfName(pButton->GetParentWnd(), "CVizoOutlookBarToolBar")) {
        CVizoVisualManager2003::OnFillButtonInterior(pDC, pButton, rect, state);
        return;
    }
    // 1. While toolbars are customised only the dragged button has a face.
    if (CVizoToolbarState::IsCustomizing())
        return;
    CWnd* pBar = pButton->GetParentWnd();
    const BOOL bDisabled = (pButton->m_nStyle & TBBS_VIZO_DISABLED) != 0;
    const BOOL bChecked = (pButton->m_nStyle & TBBS_VIZO_CHECKED) != 0;
    const BOOL bMenuButton = pButton->IsKindOf(RUNTIME_CLASS(CVizoToolbarMenuButton));
    // 3. Menu bar items, lit only while pressed or hot.
    if (bMenuButton && pBar != nullptr && pBar->IsKindOf(RUNTIME_CLASS(CVizoMenuBar))) {
        if (state == 0 || !m_ctrlMenuBarBtn.IsValid())
            return;
        // A menu bar item with an open menu takes image 1 and any other lit item image 0. State 0
        // has already returned, so an item at rest shows the bar behind it.
        m_ctrlMenuBarBtn.Draw(pDC, rect, pButton->IsDroppedDown() ? 1 : 0);
        return;
    }
    // 4. Items of a popup menu.
    if (bMenuButton && pBar != nullptr && pBar->IsKindOf(RUNTIME_CLASS(CVizoPopupMenuBar))) {
        // The checked test comes before the state test, so a checked item keeps its checked face
        // when hot and shows it at state 0 as well. The rectangle grows by one pixel at the bottom
        // for this face alone.
        if (bChecked) {
            rect.bottom++;
            if (m_ctrlMenuItemBack.IsValid())
                m_ctrlMenuItemBack.Draw(pDC, rect, bDisabled ? 1 : 0);
        } else if (state != 0) {
            // The two highlight renderers are indexed by the disabled flag: 0 for enabled items
            // and 1 for disabled ones. OnHighlightMenuItem uses the same pair in the same way.
            CVizoControlRenderer& face = m_ctrlMenuHighlighted[bDisabled ? 1 : 0];
            if (face.IsValid())
                face.Draw(pDC, rect, 0);
        }
        return;
    }
    // 6. Other toolbar buttons.
    const int index = ToolBarButtonFaceIndex(pButton->m_nStyle, state);
    // An index of -1 means the button has no face in this state, so the bar's background stays
    // visible.
    if (index >= 0 && m_ctrlToolBarBtn.IsValid())
        m_ctrlToolBarBtn.Draw(pDC, rect, index);
}

// A null button is treated as enabled. Picking the renderer before the DC check does no harm,
// since it takes a reference to a member and draws nothing yet.
void CVizoVisualManager2007::OnHighlightMenuItem(CDC* pDC, CVizoToolbarMenuButton* pButton, CRect rect)
{
    const BOOL bDisabled = pButton != nullptr && (pButton->m_nStyle & TBBS_VIZO_DISABLED) != 0;
    CVizoControlRenderer& face = m_ctrlMenuHighlighted[bDisabled ? 1 : 0];
    if (pDC == nullptr || !CanDrawImage() || !face.IsValid()) {
        CVizoVisualManager2003::OnHighlightMenuItem(pDC, pButton, rect);
        return;
    }
    face.Draw(pDC, rect, 0);
}

void CVizoVisualManager2007::OnFillMenuItemRun(CDC* pDC, CRect rect)
{
    if (pDC == nullptr || !CanDrawImage() || m_menuRunStripBrush.GetSafeHandle() == nullptr) {
        CVizoVisualManager2003::OnFillMenuItemRun(pDC, rect);
        return;
    }
    // Widens the strip to cover the image column with both margins. The right edge is worked out
    // from the already shifted left one, so these two lines cannot be swapped. With left 10,
    // margin 3 and images 16 wide, the strip runs from 9 to 9 + 6 + 16 + 2 = 33.
    rect.left -= 1;
    rect.right = rect.left + 2 * GetMenuImageMargin() + CVizoToolBar::GetMenuImageSize().cx + 2;
    pDC->FillRect(rect, &m_menuRunStripBrush);
}

// Draws the item with its image centred, using image 1 for state 2 and image 0 for every other
// state. The strip path returns 0, while the fallback passes on the result of the Office 2003
// code.
int CVizoVisualManager2007::OnDrawShowAllMenuItem(CDC* pDC, CRect rect, int state)
{
    if (pDC == nullptr || !CanDrawImage() || !m_ctrlMenuItemShowAll.IsValid())
        return CVizoVisualManager2003::OnDrawShowAllMenuItem(pDC, rect, state);
    m_ctrlMenuItemShowAll.FillInteriorAligned(pDC, rect, CVizoToolBarImages::ImageAlignHorzCenter,
                                              CVizoToolBarImages::ImageAlignVertCenter, state == 2 ? 1 : 0);
    return 0;
}

// Picks the frame in two stages. Ribbon panel menus are sorted by kind first, and a matching kind
// ends the search even if its strip is missing and nothing was drawn. All other menus, and ribbon
// panel menus of no listed kind, are judged by where their menu chain began.
void CVizoVisualManager2007::OnDrawMenuBorder(CDC* pDC, CVizoPopupMenu* pMenu, CRect rect)
{
    if (pDC == nullptr || !CanDrawImage()) {
        CVizoVisualManager2003::OnDrawMenuBorder(pDC, pMenu, rect);
        return;
    }
    // Ribbon menus, by kind.
    CVizoPopupMenuBar* pMenuBar = pMenu != nullptr ? pMenu->GetMenuBar() : nullptr;
    if (pMenuBar != nullptr && pMenuBar->IsKindOf(RUNTIME_CLASS(CVizoRibbonPanelMenuBar))) {
        auto* pPanelBar = static_cast<CVizoRibbonPanelMenuBar*>(pMenuBar);
        CVizoRibbonBar* pRibbon = pPanelBar->GetRibbonBar();
        // The main panel is tested first, ahead of the checks by category and panel. Its own strip
        // is preferred, with the ordinary popup border in its place if that strip is not valid.
        if (pRibbon != nullptr && pPanelBar->IsMainPanelShown()) {
            (m_ctrlRibbonMainPanel.IsValid() ? m_ctrlRibbonMainPanel : m_ctrlPopupBorder).DrawFrame(pDC, rect, 0);
            return;
        }
        if (pPanelBar->IsQuickAccessMenu()) {
            if (m_ctrlRibbonBorder_QAT.IsValid())
                m_ctrlRibbonBorder_QAT.DrawFrame(pDC, rect, 0);
            return;
        }
        // A category menu has a frame in style type 10 alone. In the other types it returns
        // without one.
        if (pPanelBar->GetCategory() != nullptr) {
            if (m_nType == 10 && m_ctrlRibbonCategoryBack.IsValid())
                m_ctrlRibbonCategoryBack.DrawFrame(pDC, rect, 0);
            return;
        }
        if (pPanelBar->IsMiniToolbar()) {
            if (m_ctrlRibbonBorder_Floaty.IsValid())
                m_ctrlRibbonBorder_Floaty.DrawFrame(pDC, rect, 0);
            return;
        }
        // In type 10 a panel shares the category frame. In other types, or if that strip is
        // missing, it takes the panel border instead.
        if (pPanelBar->GetPanel() != nullptr) {
            if (m_nType == 10 && m_ctrlRibbonCategoryBack.IsValid())
                m_ctrlRibbonCategoryBack.DrawFrame(pDC, rect, 0);
            else if (m_ctrlRibbonBorder_Panel.IsValid())
                m_ctrlRibbonBorder_Panel.DrawFrame(pDC, rect, 0);
            return;
        }
    }
    // The outermost menu of the chain decides: dropped from a bar button, the Office 2003 border.
    CVizoPopupMenu* pTop = pMenu;
    for (int depth = 0; pTop != nullptr && pTop->GetParentPopupMenu() != nullptr && depth < 64; ++depth)
        pTop = pTop->GetParentPopupMenu();  // 64: far deeper than any menu chain
    // Starting from the outermost menu makes a submenu follow the menu it was opened from. A chain
    // with no button, or whose button sits on a popup menu bar, takes the popup strip. A button on
    // any other bar leads to the Office 2003 border, and so does an invalid popup strip.
    CVizoToolbarMenuButton* pButton = pTop != nullptr ? pTop->GetParentButton() : nullptr;
    CWnd* pBar = pButton != nullptr ? pButton->GetParentWnd() : nullptr;
    if (pBar == nullptr || pBar->IsKindOf(RUNTIME_CLASS(CVizoPopupMenuBar))) {
        if (m_ctrlPopupBorder.IsValid()) {
            m_ctrlPopupBorder.DrawFrame(pDC, rect, 0);
            return;
        }
    }
    CVizoVisualManager2003::OnDrawMenuBorder(pDC, pMenu, rect);
}

void CVizoVisualManager2007::OnDrawMenuResizeBar(CDC* pDC, CRect rect, int nSide)
{
    // nSide picks the icon here and its alignment below, and the two choices have to agree: 1 is
    // the bottom right corner, 3 the top right corner, and anything else the centred icon. Both
    // the bar strip and the chosen icon have to be there, or the whole bar is drawn in the Office
    // 2003 look.
    CVizoToolBarImages& icon = nSide == 1 ? m_PopupResizeBar_HV : nSide == 3 ? m_PopupResizeBar_HVT : m_PopupResizeBar_V;
    if (pDC == nullptr || !CanDrawImage() || !m_ctrlPopupResizeBar.IsValid() || icon.GetCount() == 0) {
        CVizoVisualManager2003::OnDrawMenuResizeBar(pDC, rect, nSide);
        return;
    }
    m_ctrlPopupResizeBar.Draw(pDC, rect, 0);
    if (nSide == 1)
        icon.DrawEx(pDC, rect, 0, CVizoToolBarImages::ImageAlignHorzRight, CVizoToolBarImages::ImageAlignVertBottom);
    else if (nSide == 3)
        icon.DrawEx(pDC, rect, 0, CVizoToolBarImages::ImageAlignHorzRight, CVizoToolBarImages::ImageAlignVertTop);
    else
        icon.DrawEx(pDC, rect, 0, CVizoToolBarImages::ImageAlignHorzCenter, CVizoToolBarImages::ImageAlignVertCenter);
}

void CVizoVisualManager2007::OnDrawMenuScrollButton(CDC* pDC, CRect rect, BOOL bScrollDown, BOOL bHighlighted)
{
    // The down button has a strip of its own in slot 1. If that one is not valid, both directions
    // share slot 0.
    CVizoControlRenderer& back =
        bScrollDown && m_ctrlMenuScrollBtn[1].IsValid() ? m_ctrlMenuScrollBtn[1] : m_ctrlMenuScrollBtn[0];
    if (pDC == nullptr || !CanDrawImage() || !back.IsValid()) {
        CVizoVisualManager2003::OnDrawMenuScrollButton(pDC, rect, bScrollDown, bHighlighted);
        return;
    }
    CRect face = rect;
    // The back reaches one pixel above the button. The arrow is centred in the original rectangle,
    // so the extra pixel does not move it.
    face.top--;
    back.Draw(pDC, face, bHighlighted ? 1 : 0);
    CVizoMenuImages::DrawCentered(pDC, bScrollDown ? CVizoMenuImages::IdArrowDown : CVizoMenuImages::IdArrowUp, rect,
                                  CVizoMenuImages::ImageBlack);
}

void CVizoVisualManager2007::OnDrawButtonBorder(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state)
{
    // The faces carry their own edges.
    if (pDC == nullptr || !CanDrawImage())
        CVizoVisualManager2003::OnDrawButtonBorder(pDC, pButton, rect, state);
}

// The line stands across the button's direction and is inset by two pixels at both ends. LineTo
// leaves out its end point, so with top 0 and bottom 22 the line covers the pixels 2 to 19.
void CVizoVisualManager2007::OnDrawMenuButtonSeparator(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state,
                                                       BOOL bHorizontal)
{
    if (pDC == nullptr || !CanDrawImage() || m_highlightBorderPen.GetSafeHandle() == nullptr) {
        CVizoVisualManager2003::OnDrawMenuButtonSeparator(pDC, pButton, rect, state, bHorizontal);
        return;
    }
    CPen* pOld = pDC->SelectObject(&m_highlightBorderPen);
    if (bHorizontal) {
        pDC->MoveTo(rect.left, rect.top + 2);
        pDC->LineTo(rect.left, rect.bottom - 2);
    } else {
        pDC->MoveTo(rect.left + 2, rect.top);
        pDC->LineTo(rect.right - 2, rect.top);
    }
    // The old pen has to go back in, because m_highlightBorderPen outlives this call and must not
    // stay selected in the caller's DC.
    pDC->SelectObject(pOld);
}

void CVizoVisualManager2007::OnDrawMenuCheck(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, BOOL bHighlighted,
                                             BOOL bRadio)
{
    CVizoToolBarImages& marks = bRadio ? m_MenuItemMarkerR : m_MenuItemMarkerC;
    if (pDC == nullptr || !CanDrawImage() || marks.GetCount() == 0) {
        CVizoVisualManager2003::OnDrawMenuCheck(pDC, pButton, rect, bHighlighted, bRadio);
        return;
    }
    const BOOL bDisabled = pButton != nullptr && (pButton->m_nStyle & TBBS_VIZO_DISABLED) != 0;
    const BOOL bMirror = VIZOGetGlobalData().m_bIsRTL;
    // Mirroring changes the shared strip itself, not a copy. The second Mirror() after drawing
    // turns it back; a return added between the two would leave the marks reversed for the next
    // menu.
    if (bMirror)
        marks.Mirror();
    // The disabled marks are the strip's second row, one image lower.
    const int index = bDisabled && marks.GetCount() > 1 ? 1 : 0;
    marks.DrawEx(pDC, rect, index, CVizoToolBarImages::ImageAlignHorzCenter, CVizoToolBarImages::ImageAlignVertCenter);
    if (bMirror)
        marks.Mirror();
}

// Breadcrumb items borrow the toolbar button strip, so the indices below count the same images as
// ToolBarButtonFaceIndex: a selected item looks like a pressed button and a near-hot one like a
// hot button.
void CVizoVisualManager2007::OnFillBreadcrumbElement(CDC* pDC, CVizoBreadcrumb* pControl, CRect rect, int state)
{
    if (pDC == nullptr || !CanDrawImage() || !m_ctrlToolBarBtn.IsValid()) {
        CVizoVisualManager2003::OnFillBreadcrumbElement(pDC, pControl, rect, state);
        return;
    }
    // A disabled control shows no faces. A null control or one without a window is drawn as if
    // enabled.
    if (pControl != nullptr && pControl->GetSafeHwnd() != nullptr && !pControl->IsWindowEnabled())
        return;
    // Selected (1), hot (0x40), near-hot (0x800); any other state has no face.
    const int index = state == 1 ? 2 : state == 0x40 ? 3 : state == 0x800 ? 1 : -1;
    if (index >= 0)
        m_ctrlToolBarBtn.Draw(pDC, rect, index);
}

// The brush is recognised by its address, not its colour: the pressed, hot and checked member
// brushes stand for a gradient of the matching state. Any other brush leaves dark at kNone and is
// passed to the Office 2003 fill, and so is a state whose first colour the style did not set.
void CVizoVisualManager2007::FillAreaWithBrush(CDC* pDC, CRect rect, CBrush* pBrush, CVizoToolbarButton* pButton)
{
    const BOOL bPressed = pBrush == &m_highlightPressedBrush ||
                          (pButton != nullptr && pButton->IsDroppedDown() &&
                           bars2007::IsKindOfName(pButton, "CCustomizeButton"));
    COLORREF dark = kNone, light = kNone;
    if (bPressed) {
        dark = m_clrPressedStart, light = m_clrPressedFinish;
    } else if (pBrush == &m_highlightBrush) {
        dark = m_clrHotStart, light = m_clrHotFinish;
    } else if (pBrush == &m_highlightCheckedBrush) {
        // For the checked state the finish colour goes first, the reverse of the other two pairs,
        // so its gradient runs the opposite way.
        dark = m_clrCheckedFinish, light = m_clrCheckedStart;
    }
    if (pDC == nullptr || !CanDrawImage() || dark == kNone) {
        CVizoVisualManager2003::FillAreaWithBrush(pDC, rect, pBrush, pButton);
        return;
    }
    // The gradient direction follows the button. Without a button it is filled as for a horizontal
    // one.
    CVizoDrawManager(*pDC).FillGradient(rect, dark, light, pButton != nullptr ? pButton->IsHorizontal() : TRUE);
}

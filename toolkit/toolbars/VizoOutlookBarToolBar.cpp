/*
 * Builds and runs the strip of page buttons at the bottom of an Outlook-style window.
 * RebuildToolbar picks the pages, makes a button for each and records in m_mapButtonToPage which
 * button index stands for which page; the checked state and clicks are resolved through that map.
 * AdjustLocations then gives the buttons the rectangles computed by CVizoOutlookToolBarLayout and
 * passes those without room to the customize button. The map is valid only for the current set of
 * buttons, so both are replaced together.
 */
#include "VizoOutlookBarToolBar.h"

#include "VizoGlobalData.h"
#include "VizoMenuImages.h"
#include "VizoOutlookToolBarLayout.h"
#include "VizoOutlookWnd.h"
#include "VizoPopupMenu.h"
#include "VizoPopupMenuBar.h"
#include "VizoToolbarMenuButton.h"
#include "VizoVisualManager.h"

#include "ImageList.h"
#include "toolkit_resource.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CVizoOutlookCustomizeButton, CCustomizeButton)
IMPLEMENT_DYNCREATE(CVizoOutlookBarToolBar, CVizoToolBar)

namespace {

// Adding 0.5 before the cast rounds to the nearest pixel for values that are not negative: 2 at a
// scale of 1.25 gives 2.5 and becomes 3.
int OutlookBarScaled(int n)
{
    return static_cast<int>(n * VIZOGetGlobalData().GetDPIScale() + 0.5);
}

// The scale as a whole percentage, 1.25 becoming 125. The rounding keeps a product that lands just
// below a whole number from losing a percent.
int OutlookBarScalePercent()
{
    return static_cast<int>(VIZOGetGlobalData().GetDPIScale() * 100 + 0.5);
}

// The fallback is used both when the string resource is missing and when it loads empty, so a menu
// item does not end up blank.
CString OutlookBarText(UINT nID, LPCTSTR lpszFallback)
{
    CString str;
    if (!str.LoadString(nID) || str.IsEmpty())
        str = lpszFallback;
    return str;
}

} // namespace

// ---- the customize button ----

void CVizoOutlookCustomizeButton::OnDraw(CDC* pDC, const CRect& rect, CVizoToolBarImages*, BOOL, BOOL bCustomizeMode,
                                         BOOL bHighlight, BOOL, BOOL)
{
    if (pDC == nullptr)
        return;
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    FillInterior(pDC, rect, bHighlight || IsDroppedDown());
    // 1 stands for an open menu and 2 for a highlight; the open menu wins when both hold.
    const int nState = IsDroppedDown() ? 1 : bHighlight ? 2 : 0;
    const COLORREF clr = bCustomizeMode || pVM == nullptr ? VIZOGetGlobalData().m_clrBarText
                                                          : pVM->GetToolbarButtonTextColor(this, nState);
    auto* pBar = dynamic_cast<CVizoOutlookBarToolBar*>(m_pWndParentToolbar);
    if (pBar != nullptr && pBar->IsToolbarOnlyLook()) {
        // A row of small squares.
        const int s = OutlookBarScaled(4);
        const int g = OutlookBarScaled(2);
        const CPoint c = rect.CenterPoint();
        // Draws three squares centred on the button. At 100 percent s is 4 and g is 2, so they
        // start at c.x - 10, c.x - 2 and c.x + 6; the next start, c.x + 14, fails the test.
        for (int x = c.x - 2 * s - g; x + g <= c.x + 2 * s; x += 2 * s)
            pDC->FillSolidRect(CRect(x, c.y - g, x + s, c.y - g + s), clr);
        return;
    }
    const CVizoMenuImages::IMAGE_STATE state = CVizoMenuImages::GetStateByColor(clr, FALSE);
    const CSize sizeImage = CVizoMenuImages::GetImageSize();
    // The two images are stacked and centred as a pair. In a 20 x 30 rectangle with 9 x 9 images
    // the offsets are 5 and 6. The lower bound of 0 keeps the pair at the top left corner when the
    // button is smaller than the images.
    const int x = rect.left + std::max<int>(0, (rect.Width() - sizeImage.cx) / 2);
    const int y = rect.top + std::max<int>(0, (rect.Height() - 2 * sizeImage.cy) / 2);
    CVizoMenuImages::Draw(pDC, CVizoMenuImages::IdMinus, CPoint(x, y), state);
    CVizoMenuImages::Draw(pDC, CVizoMenuImages::IdArrowDown, CPoint(x, y + sizeImage.cy), state);
}

CVizoPopupMenu* CVizoOutlookCustomizeButton::CreatePopupMenu()
{
    CVizoPopupMenu* pPopup = CCustomizeButton::CreatePopupMenu();
    if (pPopup == nullptr)
        return nullptr;
    CVizoPopupMenuBar* pMenuBar = pPopup->GetMenuBar();
    // Runs from the end because RemoveButton shifts the later items down. The test for a positive
    // id keeps an unset command from matching items whose command is 0.
    for (int i = pMenuBar->GetCount() - 1; i >= 0; --i)
        if (m_iCustomizeCmdId > 0 && pMenuBar->GetButtonCommand(i) == static_cast<UINT>(m_iCustomizeCmdId))
            pMenuBar->RemoveButton(i);
    // The menu bar owns an item once it is inserted, so an item it refuses must be deleted here.
    auto append = [pMenuBar](UINT nID, const CString& strText) {
        auto* pItem = new CVizoToolbarMenuButton(nID, nullptr, -1, strText);
        pItem->m_bText = TRUE;
        if (pMenuBar->InsertButton(pItem) < 0)
            delete pItem;
    };
    // The separator divides the items already in the menu from the window's own commands; with an
    // empty menu it would be a stray line at the top.
    if (pMenuBar->GetCount() > 0) {
        auto* pSeparator = new CVizoToolbarMenuButton;
        pSeparator->m_nStyle = TBBS_VIZO_SEPARATOR;
        if (pMenuBar->InsertButton(pSeparator) < 0)
            delete pSeparator;
    }
    auto* pBar = dynamic_cast<CVizoOutlookBarToolBar*>(m_pWndParentToolbar);
    // The toolbar-only look has no page buttons to add or take away, so these two commands are
    // left out there.
    if (pBar == nullptr || !pBar->IsToolbarOnlyLook()) {
        append(CVizoOutlookWnd::kShowMoreButtons, OutlookBarText(IDS_VIZO_OUTLOOK_MORE_BUTTONS, L"Show More Buttons"));
        append(CVizoOutlookWnd::kShowFewerButtons, OutlookBarText(IDS_VIZO_OUTLOOK_FEWER_BUTTONS, L"Show Fewer Buttons"));
    }
    append(CVizoOutlookWnd::kShowOptions, OutlookBarText(IDS_VIZO_OUTLOOK_OPTIONS, L"Navigation Pane Options..."));
    return pPopup;
}

// ---- the toolbar ----

CVizoOutlookBarToolBar::CVizoOutlookBarToolBar(CVizoOutlookWnd* pOutlookWnd) : m_pOutlookWnd(pOutlookWnd)
{
    m_bLocked = TRUE;
}

// Needs a live Outlook window and succeeds once per object: it returns FALSE if this toolbar
// already has a window.
BOOL CVizoOutlookBarToolBar::CreateOnOutlookWnd(UINT nID)
{
    if (m_pOutlookWnd == nullptr || m_pOutlookWnd->GetSafeHwnd() == nullptr || GetSafeHwnd() != nullptr)
        return FALSE;
    // Hidden until the navigation look's layout places it.
    if (!CreateEx(m_pOutlookWnd, VIZO_TBSTYLE_FLAT, 0x40002808u, CRect(0, 0, 0, 0), nID))
        return FALSE;
    SetWindowText(L"OutlookBar Toolbar");
    // Commands are meant for the Outlook window and not the frame, so it becomes the owner and
    // frame routing is turned off. GetCommandTarget returns the same window.
    SetOwner(m_pOutlookWnd);
    SetRouteCommandsViaFrame(FALSE);
    SetBarStyle(GetBarStyle() & 0xFFBFF0FFu);
    return TRUE;
}

CSize CVizoOutlookBarToolBar::CalcButtonSize(int cxImage, int cyImage, BOOL bToolbarOnly)
{
    return CVizoOutlookToolBarLayout::CalcButtonSize(cxImage, cyImage, bToolbarOnly, OutlookBarScalePercent());
}

BOOL CVizoOutlookBarToolBar::IsToolbarOnlyLook() const
{
    return m_pOutlookWnd != nullptr && m_pOutlookWnd->IsToolbarOnlyLook();
}

CWnd* CVizoOutlookBarToolBar::GetCommandTarget() const
{
    return m_pOutlookWnd;
}

int CVizoOutlookBarToolBar::GetButtonPage(int iButton) const
{
    const auto it = m_mapButtonToPage.find(iButton);
    return it != m_mapButtonToPage.end() ? it->second : -1;
}

// Can be called on each layout. The buttons are remade only when something they depend on has
// changed, but checks, positions and painting are refreshed on every call that gets past the first
// test.
void CVizoOutlookBarToolBar::RebuildToolbar()
{
    CVizoOutlookWnd* pWnd = m_pOutlookWnd;
    if (pWnd == nullptr || GetSafeHwnd() == nullptr || !pWnd->IsNavigationLook())
        return;
    const BOOL bToolbarOnly = pWnd->IsToolbarOnlyLook();
    std::vector<int> arPages;
    for (int i = 0; i < pWnd->GetTabsNum(); ++i) {
        CRect rectButton;
        pWnd->GetTabRect(i, rectButton);
        // An empty tab rectangle means the page has no page button in the window, so it needs an
        // icon here. In toolbar-only look the rectangle does not matter and every visible page is
        // taken.
        if (pWnd->IsTabVisible(i) && (bToolbarOnly || rectButton.IsRectEmpty()))
            arPages.push_back(i);
    }
    const CSize sizeImage = pWnd->GetImageSize();
    // A fingerprint of the inputs: the first entry holds the look, the customize flag and the
    // image size, and each further entry holds a page's index, icon index, icon handle and label.
    // Anything new that affects how a button is built must be added here, or a change to it will
    // not show.
    std::vector<std::wstring> build;
    build.push_back(std::to_wstring(bToolbarOnly) + L"," + std::to_wstring(pWnd->m_bToolbarCustomizeButton) + L"," +
                    std::to_wstring(sizeImage.cx) + L"x" + std::to_wstring(sizeImage.cy));
    for (int i : arPages) {
        CString strLabel;
        pWnd->GetTabLabel(i, strLabel);
        build.push_back(std::to_wstring(i) + L":" + std::to_wstring(pWnd->GetTabIcon(i)) + L":" +
                        std::to_wstring(reinterpret_cast<UINT_PTR>(pWnd->GetTabHicon(i))) + L":" +
                        std::wstring(static_cast<LPCTSTR>(strLabel)));
    }
    // The count test forces a build when the bar has been emptied by other means while the
    // fingerprint stayed the same.
    if (build != m_lastBuild || GetCount() == 0) {
        m_lastBuild = build;
        RemoveAllButtons();
        // The keys are button indexes, which mean nothing once the buttons are gone.
        m_mapButtonToPage.clear();
        const CSize sizeButton = CalcButtonSize(sizeImage.cx, sizeImage.cy, bToolbarOnly);
        const CSize sizeLocked = sizeImage.cx > 0 && sizeImage.cy > 0
                                     ? sizeImage
                                     : CSize(OutlookBarScaled(16), OutlookBarScaled(16));
        SetLockedSizes(sizeButton, sizeLocked, TRUE);
        m_ImagesLocked.Clear();
        m_ImagesLocked.SetImageSize(sizeLocked);
        if (pWnd->m_bToolbarCustomizeButton) {
            // Put in place directly: turning the standard one on would fit
            // the bar to its content.
            auto* pCustomize = new CVizoOutlookCustomizeButton(0, CString());
            if (InsertButton(pCustomize) < 0)
                delete pCustomize;
            else
                m_pCustomizeBtn = pCustomize;
        }
        CVizoToolBarImages* pTabImages = pWnd->GetToolBarImages();
        CImageList* pImageList = pWnd->GetImageList();
        // Counts the buttons really inserted, so command ids run without gaps. Pages 2 and 5 get
        // kFirstToolbarPage + 0 and + 1; the page itself is found through the map and not from the
        // id.
        int k = 0;
        for (int i : arPages) {
            CString strLabel;
            pWnd->GetTabLabel(i, strLabel);
            int iImage = -1;
            // The page's own icon comes first, then the image list, then the toolbar images. The
            // toolbar images are tried only when there is no image list, not when extracting from
            // it fails. If nothing is found iImage stays -1 and the button is made without an
            // image.
            if (HICON hIcon = pWnd->GetTabHicon(i)) {
                iImage = m_ImagesLocked.AddIcon(hIcon, TRUE);
            } else if (pImageList != nullptr && pWnd->GetTabIcon(i) >= 0) {
                // ExtractIcon makes a new icon that the caller owns, so it is destroyed once
                // added. The handle from GetTabHicon is only borrowed and is left alone.
                if (HICON hMade = pImageList->ExtractIcon(pWnd->GetTabIcon(i))) {
                    iImage = m_ImagesLocked.AddIcon(hMade, TRUE);
                    ::DestroyIcon(hMade);
                }
            } else if (pTabImages != nullptr && pWnd->GetTabIcon(i) >= 0) {
                iImage = m_ImagesLocked.AddImageFromList(*pTabImages, pWnd->GetTabIcon(i));
            }
            auto* pButton = new CVizoToolbarButton(CVizoOutlookWnd::kFirstToolbarPage + k, iImage, strLabel, FALSE, TRUE);
            pButton->m_bText = FALSE;
            pButton->m_bImage = iImage >= 0;
            pButton->m_nStyle |= TBBS_VIZO_CHECKBOX;
            const int iIndex = InsertButton(pButton);
            if (iIndex < 0) {
                delete pButton;
                continue;
            }
            // Recorded only after a successful insert, so the size of the map is also the number
            // of page buttons that AdjustLocations lays out.
            m_mapButtonToPage[iIndex] = i;
            ++k;
        }
    }
    UpdateCommandUI(nullptr, FALSE);
    AdjustLocations();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
}

// Positions the existing buttons without creating any. It also runs as LayoutButtons, so it must
// give the same result when repeated.
void CVizoOutlookBarToolBar::AdjustLocations()
{
    if (GetSafeHwnd() == nullptr || m_pOutlookWnd == nullptr)
        return;
    const CSize sizeImage = m_pOutlookWnd->GetImageSize();
    CVizoOutlookToolBarLayout t;
    GetClientRect(t.m_rectClient);
    t.m_sizeButton = CalcButtonSize(sizeImage.cx, sizeImage.cy, IsToolbarOnlyLook());
    t.m_nPageButtons = static_cast<int>(m_mapButtonToPage.size());
    if (m_pCustomizeBtn != nullptr) {
        CRect rectOutlook;
        m_pOutlookWnd->GetClientRect(rectOutlook);
        // At least as wide as a page button and as the menu image plus a margin, but never wider
        // than the Outlook window less 2 pixels. With a button width of 16 and an image width of 9
        // at 100 percent this is 19, and in a window 18 wide it is 16.
        t.m_nCustomizeWidth = std::min<int>(std::max<int>(t.m_sizeButton.cx, CVizoMenuImages::GetImageSize().cx + OutlookBarScaled(10)),
                                            rectOutlook.Width() - 2);
        t.m_nCustomizeHeight = t.m_sizeButton.cy;
        // The list of hidden buttons is collected again below; without clearing it, each layout
        // would add the same buttons once more.
        m_pCustomizeBtn->ClearHiddenButtons();
        m_pCustomizeBtn->SetCollapsed(FALSE);
    }
    t.m_bToolbarOnly = IsToolbarOnlyLook();
    t.m_bCollapsed = m_pOutlookWnd->m_bCollapsed;
    t.Layout();
    int k = 0;
    for (int i = 0; i < GetCount(); ++i) {
        CVizoToolbarButton* pButton = GetButton(i);
        if (pButton == nullptr)
            continue;
        if (pButton == m_pCustomizeBtn) {
            pButton->SetRect(t.m_rectCustomize);
            pButton->SetHidden(FALSE);
            continue;
        }
        // k counts page buttons only, because the customize button takes its own rectangle and
        // skips the increment. A page button beyond the computed rectangles gets an empty one,
        // which hides it and puts it in the customize menu.
        const CRect rect = static_cast<size_t>(k) < t.m_arRects.size() ? t.m_arRects[static_cast<size_t>(k)] : CRect();
        ++k;
        pButton->SetRect(rect);
        pButton->SetHidden(rect.IsRectEmpty());
        if (rect.IsRectEmpty() && m_pCustomizeBtn != nullptr)
            m_pCustomizeBtn->AddHiddenButton(pButton);
    }
    UpdateTooltips(FALSE);
}

void CVizoOutlookBarToolBar::UpdateCommandUI(CFrameWnd*, BOOL)
{
    CWnd* pActive = m_pOutlookWnd != nullptr ? m_pOutlookWnd->GetActiveWnd() : nullptr;
    for (const auto& [iButton, iPage] : m_mapButtonToPage) {
        CVizoToolbarButton* pButton = GetButton(iButton);
        if (pButton == nullptr)
            continue;
        // Pages are compared by window, and with no active window nothing is checked.
        const BOOL bChecked = pActive != nullptr && m_pOutlookWnd->GetTabWnd(iPage) == pActive;
        const UINT nStyle = (pButton->m_nStyle & ~TBBS_VIZO_CHECKED) | TBBS_VIZO_CHECKBOX | (bChecked ? TBBS_VIZO_CHECKED : 0);
        // Only a button whose style really changed is repainted.
        if (nStyle != pButton->m_nStyle) {
            pButton->m_nStyle = nStyle;
            InvalidateButton(iButton);
        }
    }
}

// The customize button has no entry in the map, so it yields page -1 and FALSE. UpdateCommandUI
// runs after the switch because it reads the active window.
BOOL CVizoOutlookBarToolBar::OnButtonCommand(CVizoToolbarButton* pButton)
{
    const int iButton = ButtonToIndex(pButton);
    const int iPage = GetButtonPage(iButton);
    if (iButton < 0 || iPage < 0 || m_pOutlookWnd == nullptr)
        return FALSE;
    // The window tells its owner about the change itself.
    m_pOutlookWnd->SetActiveTab(iPage);
    UpdateCommandUI(nullptr, FALSE);
    return TRUE;
}

BOOL CVizoOutlookBarToolBar::AskFrameForToolTip(CVizoToolbarButton* pButton, CString& strText)
{
    if (pButton == nullptr)
        return FALSE;
    // The buttons are built with m_bText off, so the tooltip is where the page label can be read.
    strText = pButton->m_strText;
    return TRUE;
}

void CVizoOutlookBarToolBar::OnChangeVisualManager()
{
    CVizoToolBar::OnChangeVisualManager();
    if (m_pOutlookWnd != nullptr && m_pOutlookWnd->GetSafeHwnd() != nullptr) {
        // An empty fingerprint never equals a new one, which has at least its first entry, so the
        // next RebuildToolbar makes the buttons again with the new look.
        m_lastBuild.clear();
        m_pOutlookWnd->RecalcLayout();
    }
}

void CVizoOutlookBarToolBar::OnCustomizeMode(BOOL bSet)
{
    CVizoToolBar::OnCustomizeMode(bSet);
    // The bar takes no mouse or keyboard input while customizing is on.
    if (GetSafeHwnd() != nullptr)
        EnableWindow(!bSet);
}

HRESULT CVizoOutlookBarToolBar::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    // Only the bar itself is answered here; child elements go to the base class.
    if (pvarRole != nullptr && varChild.vt == VT_I4 && varChild.lVal == CHILDID_SELF) {
        pvarRole->vt = VT_I4;
        pvarRole->lVal = ROLE_SYSTEM_TOOLBAR;
        return S_OK;
    }
    return CVizoToolBar::get_accRole(varChild, pvarRole);
}

LRESULT CVizoOutlookBarToolBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // Returning 0 leaves the proposed rectangle as it is, so the client area covers the whole
    // window and WM_NCPAINT has no frame to draw.
    case WM_NCCALCSIZE:
        return 0;
    case WM_NCPAINT:
        return 0;
    case WM_SETCURSOR:
        if (LOWORD(lParam) == HTCLIENT) {
            CPoint pt;
            ::GetCursorPos(&pt);
            // GetCursorPos reports screen coordinates, while HitTest is given client ones.
            ScreenToClient(&pt);
            if (GetButton(HitTest(pt)) != nullptr && VIZOGetGlobalData().m_hcurHand != nullptr) {
                ::SetCursor(VIZOGetGlobalData().m_hcurHand);
                // TRUE ends cursor handling; passing the message on could replace the hand with
                // the default cursor.
                return TRUE;
            }
        }
        break;
    default:
        break;
    }
    return CVizoToolBar::WindowProc(message, wParam, lParam);
}

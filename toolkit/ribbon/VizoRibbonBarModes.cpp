// The ribbon bar's modes: minimised, collapsed for a small frame,
// auto-hide, backstage, print preview and maximised MDI child.
#include "VizoRibbonBar.h"

#include "VizoWinApp.h"
#include "VizoPopupMenu.h"
#include "VizoRegisteredMessages.h"
#include "VizoRibbonButton.h"
#include "VizoRibbonBackstageView.h"
#include "VizoRibbonButtonsGroup.h"
#include "VizoRibbonCaptionButton.h"
#include "VizoRibbonCategory.h"
#include "VizoRibbonFloaty.h"
#include "VizoRibbonMainButton.h"
#include "VizoRibbonMinimizeButton.h"
#include "VizoRibbonPanel.h"
#include "VizoRibbonPanelMenu.h"
#include "VizoRibbonPanelMenuBar.h"
#include "VizoRibbonQuickAccessToolbar.h"
#include "VizoRibbonSeparator.h"

#include "FrameWnd.h"

#include "toolkit_resource.h"

// The frame size under which the ribbon folds to its caption.
static constexpr int kModesMinFrameWidth = 300;
static constexpr int kModesMinFrameHeight = 250;

// The frame a ribbon notification goes to; null without a window.
static CWnd* ModesFrame(const CVizoRibbonBar* pBar)
{
    if (pBar->GetSafeHwnd() == nullptr)
        return nullptr;
    CWnd* pFrame = pBar->GetParentFrame();
    return pFrame != nullptr && pFrame->GetSafeHwnd() != nullptr ? pFrame : nullptr;
}

// Bit 0 of m_dwHideFlags stands for the minimised state, bit 1 for the collapse by
// AdjustToFrameSize. The flag isn't written here: the active category's ShowElements gets the
// wish, and the flag is read afresh afterwards, so the frame is told 1 or 0 for the state as it
// stands then.
void CVizoRibbonBar::ToggleMinimizeState()
{
    // Minimising is refused while another mode governs the bar. SetAutoHideMode depends on this
    // order: it must call here before it sets m_bAutoHideMode, or this test would turn the call
    // away.
    if (!IsMinimizeAllowed() || m_bAutoHideMode || (m_dwHideFlags & 2u) != 0 || m_bBackstageMode)
        return;
    if (CVizoRibbonCategory* pActive = GetActiveCategory()) {
        // Bit 1 is known to be clear here, so flags of 1 (minimised) pass TRUE and ask for the
        // elements to be shown, while flags of 0 pass FALSE and ask for them to go.
        pActive->ShowElements(m_dwHideFlags == 1u);
        if (GetSafeHwnd() != nullptr)
            RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    if (CWnd* pFrame = ModesFrame(this))
        pFrame->SendMessage(VIZOMSG_DOVO_ON_TOGGLE_RIBBON_MINIMIZE_STATE, (m_dwHideFlags & 1u) != 0 ? 1 : 0, 0);
}

void CVizoRibbonBar::EnableMinimizeButton(BOOL bEnable, BOOL bRecalcLayout)
{
    // Asking for the present state does nothing, so a second button can't be added by calling
    // twice with TRUE.
    if (m_bMinimizeButton == bEnable || !IsMinimizeAllowed())
        return;
    m_bMinimizeButton = bEnable;
    CVizoRibbonButtonsGroup* pTabRow = GetTabRowGroup();
    if (pTabRow == nullptr)
        return;
    if (bEnable) {
        // The button goes in at index 0, which is where the disabling branch looks for it.
        // Whatever else is inserted at the front of the tab row would be deleted in its place.
        // SetMaximizeMode keeps to the other end of the row.
        auto* pButton = new CVizoRibbonMinimizeButton(this);
        pTabRow->AddButton(pButton, 0);
        pButton->m_pParentGroup = pTabRow;
    } else if (pTabRow->GetCount() > 0) {
        CVizoBaseRibbonElement* pFirst = pTabRow->GetButton(0);
        // The bar is told about the element while the pointer is still valid, as the next call
        // frees it.
        OnElementDeleted(pFirst);
        pTabRow->RemoveButton(0); // deletes it
    }
    if (bRecalcLayout)
        RecalcBarLayout();
}

// Folds or unfolds the ribbon as the frame crosses the minimum size. The collapse has its own bit,
// so a minimised ribbon stays minimised through it: flags go from 1 to 3 when the frame shrinks
// and back to 1 when it grows.
void CVizoRibbonBar::AdjustToFrameSize(int cx, int cy)
{
    if (IsCaptionBarOnly())
        return;
    // Either dimension is enough to collapse, and the limits themselves still count as large
    // enough: 299 x 600 collapses, 300 x 250 does not.
    const BOOL bCollapse = cy < kModesMinFrameHeight || cx < kModesMinFrameWidth;
    // Without a change of state there is nothing to lay out, so dragging the frame's border
    // doesn't post a message at every step.
    if (bCollapse == ((m_dwHideFlags & 2u) != 0))
        return;
    if (bCollapse) {
        m_dwHideFlags |= 2u;
        // HitTest passes over a main button with an empty rectangle, so the button can't be hit at
        // its former place while the ribbon is collapsed.
        if (CVizoRibbonMainButton* pMain = GetMainButton())
            pMain->m_rect.SetRectEmpty();
    } else {
        m_dwHideFlags &= ~2u;
    }
    // Posted, not sent, so the frame's layout runs from the message queue and not inside this
    // call. The wParam of 0 makes OnPostRecalcLayoutModes recalculate the frame.
    if (GetSafeHwnd() != nullptr)
        PostMessage(VIZOMSG_DOVO_POSTRECALCLAYOUT, 0, 0);
}

void CVizoRibbonBar::SetAutoHideMode(BOOL bOn)
{
    if (bOn && m_bIsTransparentCaption)
        return;
    // A minimised ribbon is restored before the flag below is set, because ToggleMinimizeState
    // does nothing once auto-hide is on.
    if (bOn && (m_dwHideFlags & 1u) != 0)
        ToggleMinimizeState();
    m_bAutoHideMode = bOn;
    // Without a window the mode is just recorded; focus, maximising, popup and layout all need
    // one.
    if (GetSafeHwnd() == nullptr)
        return;
    if (bOn) {
        if (CWnd* pFrame = ModesFrame(this)) {
            pFrame->SetFocus();
            if (!pFrame->IsZoomed())
                pFrame->ShowWindow(SW_SHOWMAXIMIZED);
        }
    } else {
        ShowAutoHidePopup(FALSE);
    }
    ForceRecalcLayout(TRUE);
}

// Opens the popup that carries the ribbon in auto-hide mode, or closes it. When opening, FALSE
// also covers the case that a popup is already there. When closing, the result is TRUE even if
// there was nothing to close.
BOOL CVizoRibbonBar::ShowAutoHidePopup(BOOL bShow)
{
    if (bShow) {
        if (m_pAutoHidePopupBar != nullptr && m_pAutoHidePopupBar->GetSafeHwnd() != nullptr)
            return FALSE;
        if (GetSafeHwnd() == nullptr)
            return FALSE;
        // Menu shadows are a global setting. They are switched off just for the creation of this
        // popup and switched on again only if they were on before, so other menus keep their look.
        const BOOL bShadows = CVizoPopupMenu::AreMenuShadowsOn();
        CVizoPopupMenu::SetForceShadow(FALSE);
        CRect rectBar;
        GetWindowRect(&rectBar);
        const BOOL bRTL = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
        auto* pMenu = new CVizoRibbonPanelMenu(this);
        // The popup covers the bar from its leading top corner, which is the right edge in a
        // right-to-left layout.
        const BOOL bOpened = pMenu->Create(this, bRTL ? rectBar.right : rectBar.left, rectBar.top, nullptr);
        if (bShadows)
            CVizoPopupMenu::SetForceShadow(TRUE);
        return bOpened;
    }
    if (m_pAutoHidePopupBar != nullptr && m_pAutoHidePopupBar->GetSafeHwnd() != nullptr) {
        // A menu opened from an element inside the popup is closed first, while its element still
        // belongs to the popup. The close message then goes to the bar's parent, since that window
        // is the popup itself.
        if (CVizoBaseRibbonElement* pDropped = GetDroppedDown())
            pDropped->ClosePopupMenu();
        if (CWnd* pPopup = m_pAutoHidePopupBar->GetParent())
            pPopup->SendMessage(WM_CLOSE);
    }
    return TRUE;
}

// Moves the ribbon's contents into the popup's bar, or back to the ribbon when pBar is null.
// Categories, panels and elements are not copied: the same objects are pointed at the other bar,
// so they show in one place at a time.
void CVizoRibbonBar::SetAutoHidePopupBar(CVizoRibbonPanelMenuBar* pBar)
{
    if (pBar == m_pAutoHidePopupBar)
        return;
    if (CVizoBaseRibbonElement* pDropped = GetDroppedDown())
        pDropped->m_bIsDroppedDown = FALSE;
    // This has to come before the new pointer is stored. DeactivateBar ends in HideToolTip and
    // RedrawElement, which pick their window by m_pAutoHidePopupBar, and the tip and the highlight
    // to be removed are still in the old one.
    DeactivateBar();
    m_pAutoHidePopupBar = pBar;
    const BOOL bPopup = pBar != nullptr;
    for (CVizoRibbonCategory* pCategory : m_arCategories) {
        if (pCategory == nullptr)
            continue;
        pCategory->SetParentMenuBar(pBar);
        for (int i = 0; i < pCategory->GetPanelCount(); ++i) {
            CVizoRibbonPanel* pPanel = pCategory->GetPanel(i);
            if (pPanel == nullptr)
                continue;
            // Hosted controls are windows with a parent of their own, so they are destroyed before
            // the panel changes its mode and its bar. The same order holds for the single elements
            // below.
            pPanel->DestroyCtrls();
            pPanel->SetRibbonPopupMode(bPopup);
            pPanel->SetParentMenuBar(pBar);
        }
    }
    auto reparent = [&](CVizoBaseRibbonElement* pElement) {
        if (pElement == nullptr)
            return;
        pElement->DestroyCtrl();
        pElement->SetRibbonPopupMode(bPopup);
        pElement->SetParentMenu(pBar);
    };
    reparent(GetQuickAccessToolbar());
    reparent(GetTabRowGroup());
    reparent(m_pSearchBox);
    for (CVizoBaseRibbonElement* pElement : m_arCaptionElements)
        reparent(pElement);
    // Back in the ribbon, the contents need positions for the bar itself. The wParam of 1 makes
    // OnPostRecalcLayoutModes force a layout of the bar, where 0 would go through the frame.
    if (!bPopup && GetSafeHwnd() != nullptr)
        PostMessage(VIZOMSG_DOVO_POSTRECALCLAYOUT, 1, 0);
}

// The frame can veto the backstage view by answering the message with a non-zero value. With no
// frame to ask, the view is allowed; in a dialog it is refused outright.
BOOL CVizoRibbonBar::OnBeforeShowBackstageView()
{
    if (m_bIsInDialog)
        return FALSE;
    CWnd* pFrame = ModesFrame(this);
    return pFrame == nullptr || pFrame->SendMessage(VIZOMSG_DOVO_ON_BEFORE_RIBBON_BACKSTAGE_VIEW, 0, 0) == 0;
}

BOOL CVizoRibbonBar::OnBeforeShowMainPanel()
{
    CWnd* pOwner = nullptr;
    // In a dialog the owner is asked, or failing that the parent; elsewhere it is the frame. If
    // nobody can be asked, the panel may open.
    if (GetSafeHwnd() != nullptr)
        pOwner = m_bIsInDialog ? (GetOwner() != nullptr ? GetOwner() : GetParent()) : ModesFrame(this);
    return pOwner == nullptr || pOwner->SendMessage(VIZOMSG_DOVO_ON_BEFORE_RIBBON_MAIN_PANEL, 0, 0) == 0;
}

// Switches the bar's own state for the backstage view: the elements of the quick access toolbar
// and the tab row and the search box are disabled on entry and enabled on leaving. UpdateCommandUI
// skips the same three during this mode, so a command update doesn't undo it.
void CVizoRibbonBar::SetBackstageMode(BOOL bOn)
{
    if (CWnd* pFloaty = CVizoRibbonFloaty::GetActive(); pFloaty != nullptr && pFloaty->GetSafeHwnd() != nullptr)
        pFloaty->SendMessage(WM_CLOSE);
    m_bBackstageMode = bOn;
    // Leaving also drops what belonged to one showing of the view, including the print flag that
    // ShowPrintBackstage sets.
    if (!bOn) {
        m_bDontShowKeyTipsOnFocus = FALSE;
        m_nBackstageTabOffset = 0;
        m_bBackstagePrintPreview = FALSE;
    }
    auto enable = [&](CVizoBaseRibbonElement* pElement) {
        if (pElement != nullptr)
            pElement->OnEnable(!bOn);
    };
    CVizoRibbonElementArray arElements;
    if (CVizoRibbonQuickAccessToolbar* pQAT = GetQuickAccessToolbar())
        pQAT->GetElements(arElements);
    if (CVizoRibbonButtonsGroup* pTabRow = GetTabRowGroup())
        pTabRow->GetElements(arElements);
    for (INT_PTR i = 0; i < arElements.GetSize(); ++i)
        enable(arElements[i]);
    enable(m_pSearchBox);
}

BOOL CVizoRibbonBar::ShowBackstageView(int nPage)
{
    CVizoRibbonMainButton* pMain = GetMainButton();
    if (pMain == nullptr || GetBackstageCategory() == nullptr)
        return FALSE;
    // OpenApplicationMenu takes no argument, so the page travels in a member, with -1 for the
    // default page. It is put back to -1 straight after, so a later opening doesn't land on this
    // page again.
    m_nBackstagePageToOpen = nPage == -1 ? m_nDefaultBackstagePage : nPage;
    pMain->OpenApplicationMenu();
    m_nBackstagePageToOpen = -1;
    return TRUE;
}

BOOL CVizoRibbonBar::ShowPrintBackstage()
{
    if (m_pPrintBackstageCategory == nullptr || m_pPrintBackstageCategory->GetPanelCount() == 0)
        return FALSE;
    CVizoRibbonPanel* pPanel = m_pPrintBackstageCategory->GetPanel(0);
    // The name of the runtime class is compared, so a panel of a derived class with runtime
    // information of its own does not pass.
    if (pPanel == nullptr || CString(pPanel->GetRuntimeClass()->m_lpszClassName) != L"CVizoRibbonBackstageViewPanel")
        return FALSE;
    // The flag is set before the view opens, so that code running during the opening already sees
    // it, and is taken back if the opening fails.
    m_bBackstagePrintPreview = TRUE;
    if (!OpenBackstageView()) {
        m_bBackstagePrintPreview = FALSE;
        return FALSE;
    }
    return TRUE;
}

void CVizoRibbonBar::EnablePrintPreview(BOOL bEnable)
{
    m_bPrintPreviewEnabled = bEnable;
    if (bEnable || m_pPrintPreviewCategory == nullptr)
        return;
    // The index is looked up and the member cleared before the removal, so the bar doesn't keep a
    // pointer to a category that is being removed.
    const int nIndex = GetCategoryIndex(m_pPrintPreviewCategory);
    m_pPrintPreviewCategory = nullptr;
    if (nIndex >= 0)
        RemoveCategory(nIndex);
}

// The second line of a command string, without its '&'s.
static CString ModesCommandText(UINT nID)
{
    CString str;
    str.LoadString(nID);
    // For "Print the page\nP&rint" this leaves "Print". Without a line break the whole string is
    // used, and a string that can't be loaded gives an empty text.
    const int n = str.Find(L'\n');
    if (n >= 0)
        str = str.Mid(n + 1);
    str.Remove(L'&');
    return str;
}

CVizoRibbonCategory* CVizoRibbonBar::AddPrintPreviewCategory()
{
    if (!m_bPrintPreviewEnabled)
        return nullptr;
    CString strName;
    CString strPrint;
    CString strZoom;
    CString strPreview;
    {
        // The block limits the resource switch to these four strings. The page captions and
        // command texts further down are loaded after it has ended.
        CVizoLocalResource localRes;
        strName.LoadString(IDS_VIZO_RIBBON_PRINT_PREVIEW);
        strPrint.LoadString(IDS_VIZO_RIBBON_PRINT_PREVIEW_PRINT);
        strZoom.LoadString(IDS_VIZO_RIBBON_PRINT_PREVIEW_ZOOM);
        strPreview.LoadString(IDS_VIZO_RIBBON_PRINT_PREVIEW_PREVIEW);
    }
    auto* pCategory = new CVizoRibbonCategory(this, strName, IDB_VIZO_RIBBON_PRINT_PREVIEW_SMALL,
                                              IDB_VIZO_RIBBON_PRINT_PREVIEW_LARGE, CSize(16, 16), CSize(32, 32));
    // The category starts hidden, since the layout may build it long before a preview.
    // SetPrintPreviewMode shows it.
    pCategory->m_bIsVisible = FALSE;
    pCategory->m_bKeepOwnPanelOrder = TRUE;

    CString strOnePage;
    CString strTwoPages;
    strOnePage.LoadString(0xF041);
    strTwoPages.LoadString(0xF042);
    // One button serves both captions, so it is built with the longer one and has room for the
    // other.
    CString strPages = strOnePage.GetLength() > strTwoPages.GetLength() ? strOnePage : strTwoPages;
    strPages.Remove(L'&');

    CVizoToolBarImages& small = pCategory->GetSmallImages();
    // The order of the three panels matters: SetPrintPreviewMode fetches them by index 0, 1 and 2
    // to assign their keys.
    CVizoRibbonPanel* pPrint = pCategory->AddPanel(strPrint, small, 4);
    if (pPrint != nullptr)
        pPrint->Add(new CVizoRibbonButton(0xE304, ModesCommandText(0xE304), 4, 0));
    CVizoRibbonPanel* pZoom = pCategory->AddPanel(strZoom, small, 6);
    if (pZoom != nullptr) {
        pZoom->Add(new CVizoRibbonButton(0xE305, ModesCommandText(0xE305), 6, 1));
        pZoom->Add(new CVizoRibbonButton(0xE306, ModesCommandText(0xE306), 7, 2));
        pZoom->Add(new CVizoRibbonButton(0xE301, strPages, 1, 4));
    }
    CVizoRibbonPanel* pPreview = pCategory->AddPanel(strPreview, small, 5);
    if (pPreview != nullptr) {
        pPreview->Add(new CVizoRibbonButton(0xE302, ModesCommandText(0xE302), 2));
        pPreview->Add(new CVizoRibbonButton(0xE303, ModesCommandText(0xE303), 3));
        pPreview->Add(new CVizoRibbonSeparator());
        pPreview->Add(new CVizoRibbonButton(0xE300, ModesCommandText(0xE300), 5, 3));
    }
    // Appending leaves the indexes of the existing categories as they were.
    m_arCategories.push_back(pCategory);
    m_pPrintPreviewCategory = pCategory;
    return pCategory;
}

void CVizoRibbonBar::SetPrintPreviewMode(BOOL bOn)
{
    if (!m_bPrintPreviewEnabled)
        return;
    // The layout builds the category when it first needs it; entering the
    // mode builds it at once.
    if (bOn && m_pPrintPreviewCategory == nullptr && AddPrintPreviewCategory() == nullptr)
        return;
    if (m_pPrintPreviewCategory == nullptr)
        return;
    m_bPrintPreviewMode = bOn;
    if (bOn) {
        ShowAutoHidePopup(FALSE);
        CVizoRibbonPanel* arPanels[3] = {nullptr, nullptr, nullptr};
        // Missing panels stay null in the array, so a category with fewer than three is not read
        // past its end.
        for (int i = 0; i < 3 && i < m_pPrintPreviewCategory->GetPanelCount(); ++i)
            arPanels[i] = m_pPrintPreviewCategory->GetPanel(i);
        SetPrintPreviewKeys(arPanels[0], arPanels[1], arPanels[2]);
        m_arPrintPreviewHidden.clear();
        for (int i = 0; i < GetCategoryCount(); ++i) {
            CVizoRibbonCategory* pCategory = GetCategory(i);
            // Categories already hidden are left out of the list, so leaving the mode does not
            // reveal them. With five categories, number 2 hidden and number 4 the preview, the
            // list becomes 0, 1, 3. It holds indexes, so the order of the categories must not
            // change during the preview.
            if (pCategory == nullptr || pCategory == m_pPrintPreviewCategory || !IsCategoryShown(pCategory))
                continue;
            pCategory->SetVisible(FALSE);
            m_arPrintPreviewHidden.push_back(i);
        }
        m_pPrintPreviewCategory->SetVisible(TRUE);
        if (m_pActiveCategory != nullptr)
            m_pActiveCategory->SetActive(FALSE);
        // May be null if no category was active; the way back then sets m_bNoActiveCategory again.
        m_pPrintPreviewSavedCategory = m_pActiveCategory;
        m_pActiveCategory = m_pPrintPreviewCategory;
        // The bar had been laid out without an active category. Now that there is one, the bar and
        // then the frame are laid out anew before the category is activated. In the auto-hide
        // popup the frame is left alone.
        if (m_bNoActiveCategory) {
            m_bNoActiveCategory = FALSE;
            RecalcBarLayout();
            if (!IsShownInAutoHidePopup()) {
                if (CWnd* pFrame = ModesFrame(this)) {
                    static_cast<CFrameWnd*>(pFrame)->RecalcLayout();
                    pFrame->RedrawWindow(nullptr, nullptr,
                                         RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
                }
            }
        }
        m_pPrintPreviewCategory->SetActive(TRUE);
    } else {
        if (m_pActiveCategory != nullptr) {
            m_pActiveCategory->SetActive(FALSE);
            // An emptied rectangle can't be hit, so the tab doesn't answer the mouse at its old
            // place before the next layout. The same is done for the preview tab below.
            m_pActiveCategory->GetTab().m_rect.SetRectEmpty();
        }
        for (int nIndex : m_arPrintPreviewHidden)
            if (CVizoRibbonCategory* pCategory = GetCategory(nIndex))
                pCategory->SetVisible(TRUE);
        m_arPrintPreviewHidden.clear();
        m_pPrintPreviewCategory->SetVisible(FALSE);
        m_pPrintPreviewCategory->GetTab().m_rect.SetRectEmpty();
        m_pActiveCategory = m_pPrintPreviewSavedCategory;
        m_pPrintPreviewSavedCategory = nullptr;
        if (m_pActiveCategory != nullptr)
            m_pActiveCategory->SetActive(TRUE);
        else
            m_bNoActiveCategory = TRUE;
    }
    RecalcBarLayout();
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// Rebuilds the buttons of a maximised MDI child at the end of the tab row. The old ones are
// removed first in either direction, so m_nMDIChildButtons tells how many elements at the end of
// the row are the child's.
void CVizoRibbonBar::SetMaximizeMode(BOOL bMax, CWnd* pWnd)
{
    if (m_bMaximizeMode == bMax)
        return;
    CVizoRibbonButtonsGroup* pTabRow = GetTabRowGroup();
    // Works backwards from the last element, which relies on nothing being appended after the
    // child's buttons. The other bounds stop it if the row has fewer elements than the counter
    // says.
    for (; m_nMDIChildButtons > 0 && pTabRow != nullptr && pTabRow->GetCount() > 0; --m_nMDIChildButtons) {
        const int nLast = pTabRow->GetCount() - 1;
        CVizoBaseRibbonElement* pLast = pTabRow->GetButton(nLast);
        OnElementDeleted(pLast);
        pTabRow->RemoveButton(nLast); // deletes it
    }
    m_nMDIChildButtons = 0;
    if (bMax && pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && pTabRow != nullptr) {
        const DWORD dwStyle = pWnd->GetStyle();
        CMenu* pSysMenu = pWnd->GetSystemMenu(FALSE);
        // A child without a system menu gets no buttons at all, not even for closing.
        if (pSysMenu != nullptr && ::IsMenu(pSysMenu->GetSafeHmenu()) && (dwStyle & WS_SYSMENU) != 0) {
            auto add = [&](UINT nCmd, BOOL bDisabled) {
                auto* pButton = new CVizoRibbonCaptionButton(nCmd, pWnd->GetSafeHwnd());
                pButton->m_bIsDisabled = bDisabled;
                pTabRow->AddButton(pButton);
                pButton->SetParentRibbonBar(this);
                ++m_nMDIChildButtons;
            };
            if ((dwStyle & WS_MINIMIZEBOX) != 0)
                add(SC_MINIMIZE, FALSE);
            // A maximised child is offered restoring in place of maximising. One with a maximise
            // box but no minimise box ends up with two buttons, restore and close.
            if ((dwStyle & WS_MAXIMIZEBOX) != 0)
                add(SC_RESTORE, FALSE);
            MENUITEMINFO mii{};
            mii.cbSize = sizeof(mii);
            mii.fMask = MIIM_STATE;
            // The close button follows the system menu's own item: greyed, disabled or missing
            // there means disabled here.
            const BOOL bRead = ::GetMenuItemInfo(pSysMenu->GetSafeHmenu(), SC_CLOSE, FALSE, &mii);
            add(SC_CLOSE, !bRead || (mii.fState & (MFS_GRAYED | MFS_DISABLED)) != 0);
        }
    }
    m_bMaximizeMode = bMax;
    // Either pointer may refer to a button deleted above, so both are dropped before the layout
    // and the redraw.
    m_pHighlighted = nullptr;
    m_pPressed = nullptr;
    RecalcBarLayout();
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// Does the layout work asked for by message. A non-zero wParam forces the bar's own layout; 0 has
// the frame lay out everything, which is left out while the ribbon shows in its popup.
LRESULT CVizoRibbonBar::OnPostRecalcLayoutModes(WPARAM wParam)
{
    if (wParam != 0) {
        ForceRecalcLayout(TRUE);
    } else if (!IsShownInAutoHidePopup()) {
        if (CWnd* pFrame = ModesFrame(this))
            static_cast<CFrameWnd*>(pFrame)->RecalcLayout();
    }
    // Key tips are placed by the elements' rectangles, so they wait until the layout above is
    // done. The flag is cleared first, so one request shows them once. An open backstage view goes
    // before the main button's menu.
    if (m_bShowKeyTipsAfterRelayout) {
        m_bShowKeyTipsAfterRelayout = FALSE;
        CVizoRibbonMainButton* pMain = GetMainButton();
        auto* pMenu = pMain != nullptr ? DYNAMIC_DOWNCAST(CVizoRibbonPanelMenu, pMain->GetPopupMenu()) : nullptr;
        if (m_pBackstageView != nullptr && m_pBackstageView->GetSafeHwnd() != nullptr) {
            ShowKeyTips(m_pBackstageView->GetPanel(), FALSE);
        } else if (pMenu != nullptr && pMenu->GetSafeHwnd() != nullptr) {
            pMenu->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
            ShowKeyTips(pMenu->GetPanel(), TRUE);
        }
    }
    return 0;
}

BOOL CVizoRibbonBar::OnModesMessage(UINT message, WPARAM wParam, LPARAM /*lParam*/, LRESULT& lResult)
{
    // Registered message numbers are found at run time and are 0 if registration failed. The test
    // against 0 keeps WM_NULL from matching then.
    if (message != 0 && message == VIZOMSG_DOVO_POSTRECALCLAYOUT) {
        lResult = OnPostRecalcLayoutModes(wParam);
        return TRUE;
    }
    if (message != 0 && message == VIZOMSG_DOVO_ON_UPDATE_QAT_ITEMS) {
        OnUpdateQATItems();
        lResult = 0;
        return TRUE;
    }
    if (message == WM_SIZING) {
        // An open popup would stay behind while the frame's border is dragged, so it is closed.
        // FALSE still lets the message take its normal course.
        if (CVizoPopupMenu* pPopup = CVizoPopupMenu::GetSafeActivePopupMenu())
            pPopup->SendMessage(WM_CLOSE);
        return FALSE;
    }
    return FALSE;
}

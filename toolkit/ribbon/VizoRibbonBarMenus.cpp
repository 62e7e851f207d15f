// The ribbon bar's menus: the right-click menu and its quick-access form,
// the edit menu of hosted edits and the frame's system menu.
#include "VizoRibbonBar.h"

#include "VizoFrameServices.h"
#include "VizoWinApp.h"
#include "VizoPopupMenu.h"
#include "VizoRegisteredMessages.h"
#include "VizoRibbonCaptionButton.h"
#include "VizoRibbonCaptionMDITab.h"
#include "VizoRibbonCategory.h"
#include "VizoRibbonContextCaption.h"
#include "VizoRibbonPanelMenuBar.h"
#include "VizoRibbonCustomize.h"
#include "VizoRibbonPaletteIcon.h"
#include "VizoRibbonQATDefaultState.h"
#include "VizoRibbonQuickAccessToolbar.h"

#include "FrameWnd.h"

#include "toolkit_resource.h"

#include <memory>

// Ids of the ribbon's own menu items; negative, so never an application
// command.
enum : int {
    // In customise mode the default toolbar commands share the menu with these items under their
    // own negated ids, and the switch in OnShowContextMenu tests the constants first. A new value
    // must therefore not equal the negative of a command listed there. Zero is taken, as it means
    // that nothing was chosen.
    kMenuQATTitle = -2,
    kMenuQATCustomize = -102,
    kMenuQATBelow = -103,
    kMenuQATAbove = -104,
    kMenuQATAdd = -105,
    kMenuQATRemove = -106,
    kMenuMinimize = -107,
    kMenuRestore = -108,
    kMenuCustomize = -109,
    kMenuEditCut = -10002,
    kMenuEditCopy = -10003,
    kMenuEditPaste = -10004,
    kMenuEditSelectAll = -10005,
};

// Menu ids travel as unsigned values: -102 goes in as 0xFFFFFF9A, and the cast of the tracking
// result back to int gives -102 again for the switch.
static UINT MenusId(int nID)
{
    return static_cast<UINT>(nID);
}

// The guard object has to exist before LoadString and live through it. If the string can't be
// loaded, the result is empty and the menu item has no text.
static CString MenusString(UINT nID)
{
    CString str;
    CVizoLocalResource localRes;
    str.LoadString(nID);
    return str;
}

// GetMenuItemCount returns -1 on failure, so callers test for more than zero and treat a failed
// count like an empty menu.
static int MenusItemCount(HMENU hMenu)
{
    return ::GetMenuItemCount(hMenu);
}

// OnShowContextMenu uses the global menu manager without a test of its own, so the null check here
// has to stay. ShowEditContextMenu and ShowSysMenu don't pass through this gate and check the
// manager themselves.
BOOL CVizoRibbonBar::CanShowContextMenu() const
{
    return !m_bIsInDialog && !m_bIsInDialogBar && !m_bBackstageMode && g_pContextMenuManager != nullptr;
}

// TRUE lets the menu go on. The frame is asked synchronously and gets the menu handle, so it can
// insert items before the ribbon adds its own; a non-zero answer cancels the menu. In a dialog, or
// without a frame window, nobody is asked and the menu goes on.
BOOL CVizoRibbonBar::OnBeforeShowPaletteContextMenu(CVizoBaseRibbonElement* pHit, HMENU hMenu)
{
    if (m_bIsInDialog)
        return TRUE;
    CWnd* pFrame = GetSafeHwnd() != nullptr ? GetParentFrame() : nullptr;
    if (pFrame == nullptr || pFrame->GetSafeHwnd() == nullptr)
        return TRUE;
    return pFrame->SendMessage(VIZOMSG_DOVO_ON_BEFORE_SHOW_PALETTE_CONTEXTMENU, reinterpret_cast<WPARAM>(hMenu),
                               reinterpret_cast<LPARAM>(pHit)) == 0;
}

// The mode flag must stay set for the whole call, because OnShowContextMenu reads it both when it
// builds the menu and when it interprets the choice. The former value is put back instead of
// FALSE, so a call made while the mode is already on leaves it on.
BOOL CVizoRibbonBar::ShowQATCustomizeMenu(CWnd* pWnd, int x, int y, CVizoBaseRibbonElement* pHit)
{
    const BOOL bSaved = m_bQATCustomizeMenuMode;
    m_bQATCustomizeMenuMode = TRUE;
    const BOOL bResult = OnShowContextMenu(pWnd, x, y, pHit);
    m_bQATCustomizeMenuMode = bSaved;
    return bResult;
}

// Takes screen coordinates, with (-1, -1) standing for a request from the keyboard. The cases are
// tried from the most specific to the general one: focused element, caption buttons, context
// caption, bare caption, and finally the ribbon's own menu.
void CVizoRibbonBar::SendDockPointNotification(CWnd* pWnd, int x, int y)
{
    // An auto-hidden ribbon that is not currently popped up has nothing to click on, so the
    // request is dropped.
    if (m_bAutoHideMode && !IsShownInAutoHidePopup() && !m_bBackstageMode)
        return;
    if (m_bIsInDialog || m_bIsInDialogBar) {
        CVizoBaseControlBar::SendDockPointNotification(pWnd, x, y);
        return;
    }
    // The keyboard gives no position, so the menu opens at the top left corner of the focused
    // element, and the focus goes to the frame once the menu is done.
    if (x == -1 && y == -1) {
        if (CVizoBaseRibbonElement* pFocused = GetFocused()) {
            CRect rect = pFocused->GetRect();
            ClientToScreen(&rect);
            OnShowContextMenu(this, rect.left, rect.top, pFocused);
            if (CWnd* pFrame = GetParentFrame())
                pFrame->SetFocus();
            return;
        }
    }
    CloseKeyTips(TRUE);
    CPoint pt(x, y);
    ScreenToClient(&pt);
    CVizoBaseRibbonElement* pHit = HitTest(pt, TRUE, TRUE);
    // Caption buttons have no context menu. IsKindOf also accepts derived classes, whereas the
    // comparison by name matches exactly one class.
    if (pHit != nullptr && (pHit->IsKindOf(RUNTIME_CLASS(CVizoRibbonCaptionButton)) ||
                            CString(pHit->GetRuntimeClass()->m_lpszClassName) == L"CVizoRibbonCaptionMDITabsButton"))
        return;
    // A right click on a context caption acts like releasing the left button on it; the handler
    // gets client coordinates.
    if (auto* pCaption = DYNAMIC_DOWNCAST(CVizoRibbonContextCaption, pHit)) {
        pCaption->OnLButtonUp(pt);
        return;
    }
    // Only caption space with no element under the point opens the system menu, which needs the
    // original screen coordinates and not the converted pt.
    if (pHit == nullptr && m_rectCaption.PtInRect(pt)) {
        ShowSysMenu(CPoint(x, y));
        return;
    }
    if (!IsCaptionBarOnly())
        OnShowContextMenu(this, x, y, pHit);
}

// Builds the menu, tracks it and carries out the choice. FALSE means that no menu was shown, the
// window was destroyed meanwhile, or outside customise mode nothing was chosen or a command was
// passed to the frame. TRUE means the ribbon dealt with the choice itself; in customise mode a
// cancelled menu also ends in TRUE.
BOOL CVizoRibbonBar::OnShowContextMenu(CWnd* pWnd, int x, int y, CVizoBaseRibbonElement* pHit)
{
    CloseKeyTips(TRUE);
    // A button held down for auto-repeat would go on firing while the menu is open, so its timer
    // stops first.
    if (m_bAutoRepeat) {
        KillTimer(1);
        m_bAutoRepeat = FALSE;
    }
    // The high bit of GetAsyncKeyState tells whether a key is down now. With both mouse buttons
    // held no menu opens.
    if (((::GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0 && (::GetAsyncKeyState(VK_RBUTTON) & 0x8000) != 0) ||
        !CanShowContextMenu() || pWnd == nullptr)
        return FALSE;
    // The element stays highlighted while its menu is open; the highlight is taken back after
    // tracking.
    if (pHit != nullptr && !pHit->IsHighlighted()) {
        pHit->m_bIsHighlighted = TRUE;
        pHit->Redraw();
    }
    // When the window lies inside a popup menu, that popup has to be closed or made active again
    // after the choice, depending on the outcome.
    CWnd* pParent = pWnd->GetParent();
    CVizoPopupMenu* pHostPopup = pParent != nullptr ? DYNAMIC_DOWNCAST(CVizoPopupMenu, pParent) : nullptr;
    CWnd* pFrame = GetParentFrame();
    CVizoRibbonQuickAccessToolbar* pQAT = GetQuickAccessToolbar();
    // The customise button is an element of the QAT: an empty toolbar still
    // takes commands from the menu.
    const BOOL bQATHasCommands = pQAT != nullptr && pQAT->GetCount() > 0;

    HMENU hMenu = ::CreatePopupMenu();
    if (hMenu == nullptr)
        return FALSE;
    // Destroys the menu on each way out, including the early returns for gallery items below.
    const std::unique_ptr<std::remove_pointer_t<HMENU>, BOOL (*)(HMENU)> menuHolder(hMenu, &::DestroyMenu);

    if (m_bQATCustomizeMenuMode) {
        ::AppendMenuW(hMenu, MF_STRING, MenusId(kMenuQATTitle), MenusString(IDS_VIZO_RIBBON_CUSTOMIZE_QAT));
        if (pQAT != nullptr) {
            const CVizoRibbonQATDefaultState& state = pQAT->GetDefaultState();
            for (int i = 0; i < state.GetCount(); ++i) {
                const UINT uiCmd = state.m_arCommands[static_cast<size_t>(i)];
                // Zero can't be listed, since its negation is the value for a cancelled menu.
                // Other commands are entered negated: command 1000 becomes item -1000, and the
                // default branch of the switch turns it back into 1000.
                if (uiCmd == 0)
                    continue;
                CVizoBaseRibbonElement* pElement = FindByID(uiCmd, FALSE, TRUE, TRUE);
                if (pElement == nullptr || pElement->IsHidden())
                    continue;
                CString strText = pElement->GetText();
                // Elements without a caption, such as icon-only buttons, are listed by their
                // tooltip, which has to be brought up to date before it is read.
                if (strText.IsEmpty()) {
                    pElement->UpdateTooltipInfo();
                    strText = pElement->GetToolTipText();
                }
                UINT nFlags = MF_STRING;
                CVizoBaseRibbonElement* pInQAT = pQAT->FindByID(uiCmd);
                // A check mark shows that the command is on the toolbar now, and choosing it
                // removes it. Commands that may not be removed stay visible but greyed.
                if (pInQAT != nullptr) {
                    nFlags |= MF_CHECKED;
                    if (!pInQAT->CanBeRemovedFromQuickAccessToolbar())
                        nFlags |= MF_GRAYED;
                }
                ::AppendMenuW(hMenu, nFlags, static_cast<UINT>(-static_cast<int>(uiCmd)), strText);
            }
        }
    } else if (pHit != nullptr && bQATHasCommands) {
        if (pHit->IsQuickAccessToolbarMode()) {
            if (!CVizoRibbonQuickAccessToolbar::IsCustomizeButton(pHit) &&
                pHit->CanBeRemovedFromQuickAccessToolbar())
                ::AppendMenuW(hMenu, MF_STRING, MenusId(kMenuQATRemove), MenusString(IDS_VIZO_RIBBON_QAT_REMOVE));
        } else if (pHit->CanBeAddedToQuickAccessToolbar()) {
            BOOL bMayAdd = TRUE;
            const BOOL bGalleryItem = pHit->IsKindOf(RUNTIME_CLASS(CVizoRibbonPaletteIcon));
            if (bGalleryItem) {
                // Gallery items answer for their gallery until the gallery
                // kinds give them one of their own.
                if (pHit->IsSearchResultMode())
                    return FALSE;
                bMayAdd = pHit->CanBeAddedToQuickAccessToolbar();
                if (!OnBeforeShowPaletteContextMenu(pHit, hMenu))
                    return FALSE;
                // The menu was empty before the frame was asked, so a count above zero means the
                // frame added items that need separating from the ribbon's own.
                if (MenusItemCount(hMenu) > 0)
                    ::AppendMenuW(hMenu, MF_SEPARATOR, 0, nullptr);
            }
            UINT nFlags = MF_STRING;
            // The toolbar is searched by the quick-access id, so a command already there is
            // offered greyed and can't be added twice.
            if (!bMayAdd || (pQAT != nullptr && pQAT->FindByID(pHit->GetQuickAccessID()) != nullptr))
                nFlags |= MF_GRAYED;
            ::AppendMenuW(hMenu, nFlags, MenusId(kMenuQATAdd),
                          MenusString(bGalleryItem ? IDS_VIZO_RIBBON_QAT_ADD_GALLERY : IDS_VIZO_RIBBON_QAT_ADD));
        }
    }
    // The menu of a gallery item ends after its own entries. If the toolbar is missing or has no
    // elements, a gallery item gets the general entries instead.
    const BOOL bGalleryMenu = !m_bQATCustomizeMenuMode && pHit != nullptr &&
                              pHit->IsKindOf(RUNTIME_CLASS(CVizoRibbonPaletteIcon)) && bQATHasCommands;
    if (!bGalleryMenu) {
        if (MenusItemCount(hMenu) > 0)
            ::AppendMenuW(hMenu, MF_SEPARATOR, 0, nullptr);
        if (bQATHasCommands) {
            ::AppendMenuW(hMenu, MF_STRING, MenusId(kMenuQATCustomize),
                          MenusString(m_bQATCustomizeMenuMode ? IDS_VIZO_RIBBON_QAT_MORE_COMMANDS
                                                              : IDS_VIZO_RIBBON_QAT_CUSTOMIZE_MENU));
            // Moving the toolbar above or below the ribbon is offered only when the ribbon draws
            // the frame's caption, and then just the position it doesn't have at the moment.
            if (m_bReplaceFrameCaption) {
                if (IsQATInCaption())
                    ::AppendMenuW(hMenu, MF_STRING, MenusId(kMenuQATBelow),
                                  MenusString(m_bQATCustomizeMenuMode ? IDS_VIZO_RIBBON_QAT_SHOW_BELOW_SHORT
                                                                      : IDS_VIZO_RIBBON_QAT_SHOW_BELOW));
                else
                    ::AppendMenuW(hMenu, MF_STRING, MenusId(kMenuQATAbove),
                                  MenusString(m_bQATCustomizeMenuMode ? IDS_VIZO_RIBBON_QAT_SHOW_ABOVE_SHORT
                                                                      : IDS_VIZO_RIBBON_QAT_SHOW_ABOVE));
            }
            ::AppendMenuW(hMenu, MF_SEPARATOR, 0, nullptr);
        }
        if (!m_bQATCustomizeMenuMode && m_bCustomizationEnabled)
            ::AppendMenuW(hMenu, MF_STRING, MenusId(kMenuCustomize), MenusString(IDS_VIZO_RIBBON_CUSTOMIZE));
        if (IsMinimizeAllowed() && !m_bAutoHideMode && (!m_bNoActiveCategory || m_bPrintPreviewMode)) {
            // Both branches show the same text. A minimised ribbon gets it checked and with the
            // restore id, so the item works as a toggle.
            if (m_dwHideFlags == 1u)
                ::AppendMenuW(hMenu, MF_STRING | MF_CHECKED, MenusId(kMenuRestore),
                              MenusString(IDS_VIZO_RIBBON_MINIMIZE));
            else
                ::AppendMenuW(hMenu, MF_STRING, MenusId(kMenuMinimize), MenusString(IDS_VIZO_RIBBON_MINIMIZE));
        }
    }

    // The window may be destroyed while the menu is open. Keeping the handle allows the IsWindow
    // test afterwards without touching pWnd.
    const HWND hWnd = pWnd->GetSafeHwnd();
    OnBeforeShowContextMenu(nullptr);
    // The member holds the handle only during tracking and is cleared before menuHolder destroys
    // the menu, so it doesn't outlive it.
    m_hLastContextMenu = hMenu;
    const int nChosen = static_cast<int>(g_pContextMenuManager->TrackPopupMenu(hMenu, x, y, pWnd));
    m_hLastContextMenu = nullptr;
    if (!::IsWindow(hWnd))
        return FALSE;

    if (pHit != nullptr) {
        pHit->m_bIsHighlighted = FALSE;
        if (pHit->GetDroppedDown() != nullptr) {
            pHit->ClosePopupMenu();
            pHit->m_bIsDroppedDown = FALSE;
        }
        pHit->Redraw();
    }
    // Height before any change, compared after the new layout to decide how much of the frame must
    // be repainted.
    const int nQATHeight = pQAT != nullptr ? pQAT->GetRect().Height() : 0;
    BOOL bRecalc = FALSE;
    BOOL bPosChanged = FALSE;
    switch (nChosen) {
    case kMenuCustomize:
    case kMenuQATCustomize: {
        OnElementDeleted(pHit);
        if (pHostPopup != nullptr)
            pHostPopup->SendMessage(WM_CLOSE);
        const BOOL bRibbonPage = nChosen == kMenuCustomize;
        // The frame may show its own customise dialog and return non-zero. On zero, or without a
        // frame, the built-in dialog opens; its last argument is TRUE when the toolbar entry was
        // chosen.
        if (pFrame == nullptr ||
            pFrame->SendMessage(VIZOMSG_DOVO_ON_RIBBON_CUSTOMIZE, bRibbonPage, reinterpret_cast<LPARAM>(this)) == 0) {
            std::unique_ptr<CVizoRibbonCustomize> pDlg(CVizoRibbonCustomize::Create(pFrame, this, !bRibbonPage));
            pDlg->DoModal();
        }
        return TRUE;
    }
    case kMenuRestore:
    case kMenuMinimize:
        // Restore passes TRUE to ShowElements and reports 0 to the frame; minimise passes FALSE
        // and reports 1. This case returns without the shared layout code at the end.
        if (CVizoRibbonCategory* pActive = GetActiveCategory()) {
            pActive->ShowElements(nChosen == kMenuRestore);
            RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
            if (pFrame != nullptr && pFrame->GetSafeHwnd() != nullptr)
                pFrame->SendMessage(VIZOMSG_DOVO_ON_TOGGLE_RIBBON_MINIMIZE_STATE, nChosen == kMenuRestore ? 0 : 1, 0);
        }
        if (pHostPopup != nullptr && !IsShownInAutoHidePopup())
            pHostPopup->SendMessage(WM_CLOSE);
        return TRUE;
    case kMenuQATRemove:
        // The bar is told about the element before RemoveCommand takes it off the toolbar; keep
        // this order.
        OnElementDeleted(pHit);
        if (pQAT != nullptr)
            pQAT->RemoveCommand(pHit);
        bRecalc = TRUE;
        break;
    case kMenuQATAdd: {
        CVizoBaseRibbonElement* pAdd = pHit;
        // An element with a menu look or a custom one is swapped for the one FindByID gives for
        // the same id, if there is one. An original, where set, then takes precedence, so that is
        // what goes on the toolbar.
        if (pAdd != nullptr && (pAdd->IsDefaultMenuLook() || pAdd->IsCustom())) {
            if (CVizoBaseRibbonElement* pPlain = FindByID(pAdd->GetID(), FALSE, TRUE, TRUE))
                pAdd = pPlain;
        }
        if (pAdd != nullptr && pAdd->GetOriginal() != nullptr)
            pAdd = pAdd->GetOriginal();
        bRecalc = pAdd != nullptr && pQAT != nullptr && pAdd->AddToQuickAccessToolbar(*pQAT);
        break;
    }
    case kMenuQATAbove:
    case kMenuQATBelow:
        SetQuickAccessToolbarOnTop(nChosen == kMenuQATAbove);
        bRecalc = TRUE;
        bPosChanged = TRUE;
        break;
    default:
        if (m_bQATCustomizeMenuMode) {
            // Leaving by break keeps bRecalc FALSE, so the host popup is closed but no layout is
            // done.
            if (nChosen == 0 || pQAT == nullptr)
                break;
            const UINT uiCmd = static_cast<UINT>(-nChosen);
            CVizoBaseRibbonElement* pElement = FindByID(uiCmd, FALSE, TRUE, TRUE);
            if (pElement == nullptr)
                break;
            if (CVizoBaseRibbonElement* pInQAT = pQAT->FindByID(uiCmd))
                pQAT->RemoveCommand(pInQAT);
            else
                pQAT->AddCommand(pElement, -1);
            bRecalc = TRUE;
            break;
        }
        // Positive ids are not the ribbon's own, for instance items the frame added to a gallery
        // menu. The host popup closes first, and the command is posted so that it runs after this
        // function has returned. Clearing pHostPopup keeps the closed popup from being made active
        // below.
        if (nChosen != 0 && pFrame != nullptr && pFrame->GetSafeHwnd() != nullptr) {
            if (pHostPopup != nullptr) {
                pHostPopup->SendMessage(WM_CLOSE);
                pHostPopup = nullptr;
            }
            pFrame->PostMessage(WM_COMMAND, static_cast<WPARAM>(nChosen), 0);
        }
        // Reached with a host popup only if no command was sent, so the popup goes on as the
        // active one.
        if (pHostPopup != nullptr)
            CVizoPopupMenu::SetActivePopupMenu(pHostPopup);
        return FALSE;
    }

    if (!bRecalc) {
        if (pHostPopup != nullptr && !IsShownInAutoHidePopup())
            pHostPopup->SendMessage(WM_CLOSE);
        return TRUE;
    }
    if (pHostPopup != nullptr && !IsShownInAutoHidePopup())
        pHostPopup->SendMessage(WM_CLOSE);
    m_bForceRedraw = TRUE;
    RecalcBarLayout();
    if (pFrame != nullptr && pFrame->GetSafeHwnd() != nullptr && !IsShownInAutoHidePopup()) {
        static_cast<CFrameWnd*>(pFrame)->RecalcLayout();
        UINT nFlags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_FRAME;
        // A toolbar that moved or changed its height shifts the areas around it, so the child
        // windows are repainted too. Otherwise the frame alone is enough.
        if (bPosChanged || (pQAT != nullptr && pQAT->GetRect().Height() != nQATHeight))
            nFlags |= RDW_ALLCHILDREN;
        pFrame->RedrawWindow(nullptr, nullptr, nFlags);
    } else if (IsShownInAutoHidePopup()) {
        // A new toolbar position is applied by closing and reopening the auto-hide popup. For an
        // added or removed command the popup stays open and just the toolbar is repainted.
        if (bPosChanged) {
            ShowAutoHidePopup(FALSE);
            ShowAutoHidePopup(TRUE);
        } else if (m_pAutoHidePopupBar != nullptr) {
            if (auto* pPopup = DYNAMIC_DOWNCAST(CVizoPopupMenu, m_pAutoHidePopupBar->GetParent())) {
                if (CVizoBaseRibbonElement* pDropped = GetDroppedDown())
                    pDropped->ClosePopupMenu();
                CVizoPopupMenu::SetActivePopupMenu(pPopup);
            }
            // Sent directly so that command states, including that of a button just added, are
            // updated before the repaint and not at the next idle time.
            SendMessage(WM_IDLEUPDATECMDUI, TRUE);
            if (pQAT != nullptr)
                RedrawWindow(pQAT->GetRect(), nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        }
    }
    return TRUE;
}

// Tracks a small menu for a hosted edit and turns the choice into standard edit messages. It
// doesn't depend on CanShowContextMenu, so it also works when the ribbon is in a dialog.
void CVizoRibbonBar::ShowEditContextMenu(CWnd* pEdit, int x, int y)
{
    if (g_pContextMenuManager == nullptr || pEdit == nullptr || pEdit->GetSafeHwnd() == nullptr)
        return;
    // Command strings hold a prompt and a short name separated by a line break. From "Cut the
    // selection\nCut" the part after the break, "Cut", is used; a string without a break is taken
    // whole.
    auto commandText = [](UINT nID) {
        CString str;
        str.LoadString(nID);
        const int n = str.Find(L'\n');
        return n >= 0 ? str.Mid(n + 1) : str;
    };
    const BOOL bReadOnly = (pEdit->GetStyle() & ES_READONLY) != 0;
    DWORD dwStart = 0;
    DWORD dwEnd = 0;
    // The positions are read through pointers because the packed return value of EM_GETSEL can't
    // express positions above 65535. Equal values mean a bare caret, which greys cut and copy.
    pEdit->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&dwStart), reinterpret_cast<LPARAM>(&dwEnd));
    const BOOL bNoSelection = dwStart >= dwEnd;
    const BOOL bEmpty = pEdit->GetWindowTextLength() == 0;
    const BOOL bClipboardText = ::IsClipboardFormatAvailable(CF_UNICODETEXT);

    HMENU hMenu = ::CreatePopupMenu();
    if (hMenu == nullptr)
        return;
    const std::unique_ptr<std::remove_pointer_t<HMENU>, BOOL (*)(HMENU)> menuHolder(hMenu, &::DestroyMenu);
    ::AppendMenuW(hMenu, MF_STRING | (bReadOnly || bNoSelection ? MF_GRAYED : 0), MenusId(kMenuEditCut),
                  commandText(0xE123));
    ::AppendMenuW(hMenu, MF_STRING | (bNoSelection ? MF_GRAYED : 0), MenusId(kMenuEditCopy), commandText(0xE122));
    ::AppendMenuW(hMenu, MF_STRING | (bReadOnly || !bClipboardText ? MF_GRAYED : 0), MenusId(kMenuEditPaste),
                  commandText(0xE125));
    ::AppendMenuW(hMenu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(hMenu, MF_STRING | (bEmpty ? MF_GRAYED : 0), MenusId(kMenuEditSelectAll), commandText(0xE12A));

    const BOOL bRTL = GetSafeHwnd() != nullptr && (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    // The direction for new popups is a static shared by all popup menus, so it is changed only
    // for this tracking and then restored, whatever was chosen.
    const BOOL bSavedRTL = CVizoPopupMenu::s_bNewPopupsRTL;
    if (bRTL)
        CVizoPopupMenu::s_bNewPopupsRTL = TRUE;
    m_bContextMenuRunning = TRUE;
    m_hLastContextMenu = hMenu;
    const int nChosen = static_cast<int>(g_pContextMenuManager->TrackPopupMenu(hMenu, x, y, pEdit));
    m_hLastContextMenu = nullptr;
    m_bContextMenuRunning = FALSE;
    CVizoPopupMenu::s_bNewPopupsRTL = bSavedRTL;
    if (!::IsWindow(pEdit->GetSafeHwnd()))
        return;
    switch (nChosen) {
    case kMenuEditSelectAll:
        pEdit->SendMessage(EM_SETSEL, 0, -1);
        break;
    // Paste and cut change the text and are posted, so the edit handles them after this function
    // has returned. Select all and copy are sent and finish at once.
    case kMenuEditPaste:
        pEdit->PostMessage(WM_PASTE);
        break;
    case kMenuEditCopy:
        pEdit->SendMessage(WM_COPY);
        break;
    case kMenuEditCut:
        pEdit->PostMessage(WM_CUT);
        break;
    default:
        break;
    }
}

// Shows the frame's real system menu at a screen position. The handle belongs to the window, so it
// isn't destroyed here, and changes made to it last beyond the call. That is why the enabled
// states are set afresh each time.
LRESULT CVizoRibbonBar::ShowSysMenu(const CPoint& point)
{
    CWnd* pFrame = GetSafeHwnd() != nullptr ? GetParent() : nullptr;
    if (pFrame == nullptr || pFrame->GetSafeHwnd() == nullptr)
        return 0;
    CMenu* pMenu = pFrame->GetSystemMenu(FALSE);
    if (pMenu == nullptr || pMenu->GetSafeHmenu() == nullptr)
        return 0;
    HMENU hMenu = pMenu->GetSafeHmenu();
    ::SetMenuDefaultItem(hMenu, SC_CLOSE, FALSE);
    const BOOL bZoomed = pFrame->IsZoomed();
    // A maximised frame can only be restored, so size, move and maximise are greyed; otherwise
    // restore is greyed and the other three are enabled.
    const UINT nSized = bZoomed ? MF_GRAYED : MF_ENABLED;
    ::EnableMenuItem(hMenu, SC_SIZE, MF_BYCOMMAND | nSized);
    ::EnableMenuItem(hMenu, SC_MOVE, MF_BYCOMMAND | nSized);
    ::EnableMenuItem(hMenu, SC_MAXIMIZE, MF_BYCOMMAND | nSized);
    ::EnableMenuItem(hMenu, SC_RESTORE, MF_BYCOMMAND | (bZoomed ? MF_ENABLED : MF_GRAYED));
    const DWORD dwStyle = pFrame->GetStyle();
    // Must follow the general states above, which have just enabled SC_SIZE for a frame that isn't
    // maximised.
    if ((dwStyle & WS_THICKFRAME) == 0)
        ::EnableMenuItem(hMenu, SC_SIZE, MF_BYCOMMAND | MF_GRAYED);
    if ((dwStyle & WS_MAXIMIZEBOX) == 0) {
        ::DeleteMenu(hMenu, SC_RESTORE, MF_BYCOMMAND);
        ::DeleteMenu(hMenu, SC_MAXIMIZE, MF_BYCOMMAND);
    }
    if ((dwStyle & WS_MINIMIZEBOX) == 0)
        ::DeleteMenu(hMenu, SC_MINIMIZE, MF_BYCOMMAND);
    m_hLastContextMenu = hMenu;
    LRESULT lResult = 0;
    // The result differs by path: the menu manager's return value is passed on as it is, while the
    // native path returns the frame's answer to WM_SYSCOMMAND, or 0 if nothing was chosen.
    if (g_pContextMenuManager != nullptr && !m_bNativeSystemMenu) {
        lResult = static_cast<LRESULT>(g_pContextMenuManager->TrackPopupMenu(hMenu, point.x, point.y, pFrame));
    } else {
        // With TPM_RETURNCMD the chosen id comes back as the return value and no command message
        // is sent, so the code forwards it to the frame itself. The bar is the owner window during
        // tracking.
        const UINT nCmd = static_cast<UINT>(
            ::TrackPopupMenu(hMenu, TPM_RETURNCMD, point.x, point.y, 0, GetSafeHwnd(), nullptr));
        if (nCmd != 0)
            lResult = pFrame->SendMessage(WM_SYSCOMMAND, nCmd, 0);
    }
    m_hLastContextMenu = nullptr;
    return lResult;
}

/*
 * Fills a popup menu with one entry for each customizable button of a toolbar, then entries for
 * buttons lost since its reset list was made, then a reset entry, and carries out the clicks on
 * them. The toolbar is held in one static pointer shared by all entries, so it is checked for
 * being alive before use. An entry's index has two meanings: a position on the toolbar while the
 * button exists, and a position in the reset list while it is absent. Clicking an absent entry
 * inserts the button and turns its index from the second kind into the first.
 */
#include "VizoCustomizeMenuButton.h"

#include "VizoToolbarCustomize.h"

#include <memory>

#include "VizoCustomizeButton.h"
#include "VizoDropDownToolBar.h"
#include "VizoDropDownToolbarButton.h"
#include "VizoGlobalData.h"
#include "VizoPopupMenu.h"
#include "VizoPopupMenuLink.h"
#include "VizoPopupMenuBar.h"
#include "VizoRegisteredMessages.h"
#include "VizoToolBar.h"
#include "VizoToolbarServices.h"
#include "VizoWinApp.h"
#include "VizoVisualManager.h"
#include "toolkit_resource.h"

#include "DC.h"
#include "Resources.h"

#include <algorithm>

IMPLEMENT_SERIAL(CVizoCustomizeMenuButton, CVizoToolbarMenuButton, VERSIONABLE_SCHEMA | 1)

CVizoToolBar* CVizoCustomizeMenuButton::m_pWndToolBar = nullptr;

namespace {

// The command's name: its string resource after the first line break, up
// to the next one; empty without a line break.
CString CustMenuCommandName(UINT uiCmd)
{
    CString strText;
    if (uiCmd == 0 || !strText.LoadString(uiCmd))
        return CString();
    const int nBreak = strText.Find(L'\n');
    if (nBreak < 0)
        return CString();
    // A resource "Open a file\nOpen\nX" becomes "Open\nX" here and "Open" after the next cut.
    strText = strText.Mid(nBreak + 1);
    if (const int nNext = strText.Find(L'\n'); nNext >= 0)
        strText = strText.Left(nNext);
    return strText;
}

// The null test comes first so that an entry without a parent window simply has no menu bar.
CVizoPopupMenuBar* CustMenuBarOf(CWnd* pWnd)
{
    return pWnd != nullptr ? DYNAMIC_DOWNCAST(CVizoPopupMenuBar, pWnd) : nullptr;
}

// The pointer may be stale, so it is only compared with the registered toolbars at first. It is
// dereferenced for its window once it has been found in the list; the order of the conditions
// matters.
BOOL CustMenuToolbarAlive(CVizoToolBar* pBar)
{
    const auto& all = CVizoToolBar::GetAllToolbars();
    return pBar != nullptr && std::find(all.begin(), all.end(), pBar) != all.end() &&
           ::IsWindow(pBar->GetSafeHwnd());
}

} // namespace

// Used by the serialization macro to create an object before its data is read, and by
// AddResetEntry for the separator.
CVizoCustomizeMenuButton::CVizoCustomizeMenuButton() = default;

CVizoCustomizeMenuButton::CVizoCustomizeMenuButton(UINT uiID, HMENU hMenu, int iImage, LPCTSTR lpszText,
                                                   BOOL bUserButton)
    : CVizoToolbarMenuButton(uiID, hMenu, iImage, lpszText, bUserButton)
{
}

CVizoCustomizeMenuButton::~CVizoCustomizeMenuButton() = default;

void CVizoCustomizeMenuButton::CopyFrom(const CVizoToolbarButton& src)
{
    CVizoToolbarMenuButton::CopyFrom(src);
    // A source of another class supplies just the base part, and the fields of this class keep
    // their values.
    const auto* p = DYNAMIC_DOWNCAST(CVizoCustomizeMenuButton, const_cast<CVizoToolbarButton*>(&src));
    if (p == nullptr)
        return;
    m_iIndex = p->m_iIndex;
    m_bShow = p->m_bShow;
    m_bIsSeparator = p->m_bIsSeparator;
    m_bExist = p->m_bExist;
    // Copies the pointer alone, so both entries refer to the same separator.
    m_pSeparator = p->m_pSeparator;
    m_bEnabled = p->m_bEnabled;
    m_bBrothersBtn = p->m_bBrothersBtn;
}

// Ties the entry to its button and works out the check mark from the toolbar's present state.
// m_pWndToolBar must already be set, which FillEntries does before it adds entries.
void CVizoCustomizeMenuButton::SetItem(int iIndex, BOOL bExist, CVizoToolbarButton* pSeparator)
{
    m_iIndex = iIndex;
    m_bExist = bExist;
    m_pSeparator = pSeparator;
    if (IsResetEntry() || m_bIsSeparator || !bExist) {
        m_bShow = FALSE;
        // A user-defined toolbar gets its reset entry disabled, in the flag that clicks test as
        // well as in the style.
        if (IsResetEntry() && CustMenuToolbarAlive(m_pWndToolBar) && m_pWndToolBar->IsUserDefinedToolbar()) {
            m_bEnabled = FALSE;
            m_nStyle |= TBBS_VIZO_DISABLED;
        }
        return;
    }
    CVizoToolbarButton* pButton = CustMenuToolbarAlive(m_pWndToolBar) ? m_pWndToolBar->GetButton(iIndex) : nullptr;
    m_bShow = pButton != nullptr && pButton->m_bVisible;
}

// Repaints through the parent rather than the bar alone, so the space around a bar that changed
// its size is redrawn too.
void CVizoCustomizeMenuButton::RefreshCustomisedToolbar()
{
    if (!CustMenuToolbarAlive(m_pWndToolBar))
        return;
    if (CWnd* pParent = m_pWndToolBar->GetParent(); pParent != nullptr && pParent->GetSafeHwnd() != nullptr)
        pParent->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    m_pWndToolBar->UpdateTooltips(TRUE);
}

// ---------------------------------------------------------------- size and drawing

SIZE CVizoCustomizeMenuButton::CalcSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz)
{
    if (m_bIsSeparator)
        return CSize(0, 4);
    if (m_bBrothersBtn)
        return CVizoToolbarMenuButton::CalcSize(pDC, sizeDefault, bHorz);
    // An empty text is filled from the command's string once and then kept. Otherwise a shortcut
    // after a tab is cut off, since the shortcut is looked up and appended to a local copy below;
    // m_strText itself stays without it.
    if (m_strText.IsEmpty())
        m_strText = CustMenuCommandName(m_nID);
    else if (const int nTab = m_strText.Find(L'\t'); nTab >= 0)
        m_strText = m_strText.Left(nTab);
    CString strText = m_strText;
    if (m_bMenuMode && (m_nID < 0xF000 || m_nID > 0xF1EF)) {
        CString strKeys;
        if (GetKeyboardShortcut(strKeys) && !strKeys.IsEmpty())
            strText += L"\t" + strKeys;
    }
    int nCharWidth = VIZOGetGlobalData().m_nTextWidthHorz > 0 ? 8 : 8;
    // The average character width of the font selected in the DC replaces the default of 8 when it
    // can be read.
    if (pDC != nullptr) {
        TEXTMETRICW tm{};
        if (::GetTextMetricsW(pDC->GetSafeHdc(), &tm) && tm.tmAveCharWidth > 0)
            nCharWidth = tm.tmAveCharWidth;
    }
    const int nMargin = CVizoVisualManager::GetActive()->GetMenuImageMargin();
    const CSize sizeMenuButton = CVizoToolBar::GetMenuButtonSize();
    // An estimate from the character count, not a measured width. With 10 characters of 7, a menu
    // button 22 wide and margin 2, it is 70 + 44 + 6 + 50 = 170.
    const int cx = strText.GetLength() * nCharWidth + 2 * sizeMenuButton.cx + 3 * nMargin + 50;
    int cy = CVizoToolbarMenuButton::CalcSize(pDC, sizeDefault, bHorz).cy;
    cy += 2;
    if (!m_bMenuMode)
        cy += nMargin;
    return CSize(cx, cy);
}

// Draws the mark of a visible button. The visual manager reads the state from the button it is
// handed, so the style is changed for the calls and put back afterwards.
void CVizoCustomizeMenuButton::DrawCheckColumn(CDC* pDC, const CRect& rectCheck, BOOL bHighlight)
{
    if (!m_bShow || pDC == nullptr)
        return;
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    // The frame is painted here only if the visual manager does not frame checked images itself,
    // and it is left out in high contrast mode.
    if (!pVM->IsCheckedMenuImageFramed() && !VIZOGetGlobalData().IsHighContrastMode()) {
        const UINT nSaved = m_nStyle;
        m_nStyle |= TBBS_VIZO_CHECKED;
        pVM->OnFillMenuImageInterior(pDC, this, rectCheck, bHighlight ? 2 : 0);
        // Added after the interior is filled, so only the border is drawn with the marked state.
        if (bHighlight)
            m_nStyle |= TBBS_VIZO_MARKED;
        pVM->OnDrawMenuImageBorder(pDC, this, rectCheck, bHighlight ? 2 : 0);
        m_nStyle = nSaved;
    }
    CRect rectMark = rectCheck;
    rectMark.top += 1;
    rectMark.right -= 1;
    rectMark.bottom -= 1;
    pVM->OnDrawMenuCheck(pDC, this, rectMark, bHighlight, FALSE);
}

void CVizoCustomizeMenuButton::OnDraw(CDC* pDC, const CRect& rect, CVizoToolBarImages* pImages, BOOL bHorz,
                                      BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder,
                                      BOOL bGrayDisabledButtons)
{
    if (pDC == nullptr)
        return;
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    const int nMargin = pVM->GetMenuImageMargin();
    const CSize sizeImage = CVizoToolBar::GetMenuImageSize();
    if (m_bIsSeparator) {
        CRect rectSeparator = rect;
        // Starts the line to the right of the check and image columns.
        rectSeparator.left += nMargin + 2 * sizeImage.cx;
        pVM->OnDrawSeparator(pDC, CustMenuBarOf(m_pWndParent), rectSeparator, FALSE);
        return;
    }
    if (m_bBrothersBtn) {
        CVizoToolbarMenuButton::OnDraw(pDC, rect, pImages, bHorz, bCustomizeMode, bHighlight, bDrawBorder,
                                       bGrayDisabledButtons);
        return;
    }
    CRect rectItem = rect;
    rectItem.bottom--;
    // The style and image are altered below to steer the drawing calls and restored at the end, so
    // painting leaves the entry's state as it was.
    const UINT nSaved = m_nStyle;
    if (!m_bEnabled) {
        m_nStyle |= TBBS_VIZO_DISABLED;
        // A disabled entry is drawn without a highlight even under the mouse.
        bHighlight = FALSE;
    } else {
        m_nStyle &= ~(TBBS_VIZO_CHECKED | TBBS_VIZO_DISABLED);
        // The checked style is present for the highlight and the check column only; it is removed
        // again before the text and image are drawn.
        if (bHighlight && m_bShow)
            m_nStyle |= TBBS_VIZO_CHECKED;
    }
    const int iSavedImage = m_iImage;
    // The reset entry has no image; -1 holds just for this drawing.
    if (IsResetEntry())
        m_iImage = -1;
    if (bHighlight && m_bEnabled) {
        CRect rectHighlight = rectItem;
        rectHighlight.left += 2;
        // When the highlight is not to span the whole item, it begins after the check and image
        // columns. Margin 2 and images 16 wide move it by 5 * 2 + 2 * 16 = 42.
        if (!pVM->IsHighlightWholeMenuItem() && !IsResetEntry())
            rectHighlight.left += 5 * nMargin + 2 * sizeImage.cx;
        pVM->OnHighlightMenuItem(pDC, this, rectHighlight);
    }
    CRect rectCheck = rectItem;
    rectCheck.left += nMargin + 1;
    // With margin 2 and images 16 wide the column starts 3 pixels in and is 2 + 16 + 2 = 20 wide.
    // The item itself is drawn from its right edge on.
    rectCheck.right = rectCheck.left + nMargin + sizeImage.cx + 2;
    DrawCheckColumn(pDC, rectCheck, bHighlight);
    if (bHighlight)
        m_nStyle &= ~TBBS_VIZO_CHECKED;
    CRect rectRest = rectItem;
    rectRest.left = rectCheck.right;
    DrawAsMenuItem(pDC, rectRest, pImages, bCustomizeMode, bHighlight, bGrayDisabledButtons, TRUE);
    m_iImage = iSavedImage;
    m_nStyle = nSaved;
}

// ---------------------------------------------------------------- choosing

BOOL CVizoCustomizeMenuButton::OnClickMenuItem()
{
    // Separators and disabled entries take the click without any action. Every path of this method
    // answers TRUE.
    if (m_bIsSeparator || !m_bEnabled || IsSeparator())
        return TRUE;
    CVizoPopupMenuBar* pMenuBar = CustMenuBarOf(m_pWndParent);
    if (pMenuBar != nullptr) {
        pMenuBar->SetHotItem(pMenuBar->ButtonToIndex(this));
    }
    // A local copy keeps the bar at hand for the whole click, while the shared pointer could be
    // set to another toolbar.
    CVizoToolBar* pBar = m_pWndToolBar;
    if (!CustMenuToolbarAlive(pBar))
        return TRUE;

    // Switches between sharing a row with the sibling toolbar and standing on separate rows.
    if (m_bBrothersBtn) {
        if (pBar->IsSiblingOnSameRow())
            pBar->SplitSiblingRow();
        else
            pBar->JoinSiblingRow();
        if (pMenuBar != nullptr)
            pMenuBar->SendMenuCommand(0, nullptr); // closes the menu; this entry goes with it
        return TRUE;
    }
    if (IsResetEntry()) {
        // Posted, so the reset prompt does not run inside this click, and it is queued before the
        // menu is told to close. No member is touched after the close.
        pBar->PostMessage(VIZOMSG_VIZOTOOLBAR_RESETRPROMPT);
        if (pMenuBar != nullptr)
            pMenuBar->SendMenuCommand(0, nullptr);
        return TRUE;
    }

    CVizoPopupMenu* pPopup = pMenuBar != nullptr ? pMenuBar->GetParentPopup() : nullptr;
    if (m_bExist) {
        CVizoToolbarButton* pButton = pBar->GetButton(m_iIndex);
        if (pButton == nullptr)
            return TRUE;
        pButton->m_bVisible = !pButton->m_bVisible;
        // A separator right after the button follows its visibility, so hiding the button does not
        // leave the separator behind.
        if (CVizoToolbarButton* pNext = pBar->GetButton(m_iIndex + 1); pNext != nullptr && pNext->IsSeparator())
            pNext->m_bVisible = pButton->m_bVisible;
        m_bShow = pButton->m_bVisible;
        CVizoPopupMenu* pTop = pPopup;
        // Climbs to the outermost popup, as the entries may sit in a nested menu and the whole
        // chain hangs from that one.
        while (pTop != nullptr && pTop->GetParentPopupMenu() != nullptr)
            pTop = pTop->GetParentPopupMenu();
        // The menu is hidden while the toolbar is laid out and repainted, then shown again without
        // taking the activation. The menu stays open, so several buttons can be switched in a row.
        if (pTop != nullptr && pTop->GetSafeHwnd() != nullptr)
            pTop->ShowWindow(SW_HIDE);
        pBar->AdjustBarLayout();
        RefreshCustomisedToolbar();
        if (pMenuBar != nullptr && pMenuBar->GetSafeHwnd() != nullptr)
            pMenuBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        // The window is tested again because the layout and repainting in between may have changed
        // it.
        if (pTop != nullptr && pTop->GetSafeHwnd() != nullptr) {
            pTop->ShowWindow(SW_SHOWNOACTIVATE);
            VIZOPopupUpdateShadows(pTop);
        }
        return TRUE;
    }

    // An absent button comes back at its place in the reset list.
    CVizoToolbarButton* pReset = nullptr;
    // Counts every element of the reset list, separators included, as AddAbsentEntries does when
    // it hands out the index.
    int i = 0;
    for (POSITION pos = pBar->GetOrigResetButtons().GetHeadPosition(); pos != nullptr; ++i) {
        auto* p = static_cast<CVizoToolbarButton*>(pBar->GetOrigResetButtons().GetNext(pos));
        if (i == m_iIndex) {
            pReset = p;
            break;
        }
    }
    if (pReset == nullptr)
        return TRUE;
    // The reset position may not fit the toolbar as it is now; a refused insertion is tried again
    // with -1 as the position.
    int iNew = pBar->InsertButtonCopy(*pReset, m_iIndex);
    if (iNew < 0)
        iNew = pBar->InsertButtonCopy(*pReset, -1);
    if (iNew < 0)
        return TRUE;
    // The insertion moved the buttons behind it, so the other entries must follow: with iNew = 2,
    // entries at 2 and 3 become 3 and 4. Absent entries are left alone because their indexes refer
    // to the reset list, which did not change.
    if (pMenuBar != nullptr) {
        for (int k = 0; k < pMenuBar->GetCount(); ++k) {
            auto* pEntry = DYNAMIC_DOWNCAST(CVizoCustomizeMenuButton, pMenuBar->GetButton(k));
            if (pEntry != nullptr && pEntry != this && pEntry->m_bExist && !pEntry->IsResetEntry() &&
                pEntry->m_iIndex >= iNew)
                ++pEntry->m_iIndex;
        }
    }
    // From here on the index is a toolbar position, and the next click hides the button instead of
    // inserting it again.
    m_iIndex = iNew;
    m_bExist = TRUE;
    m_bShow = TRUE;
    pBar->AdjustBarLayout();
    RefreshCustomisedToolbar();
    if (pMenuBar != nullptr && pMenuBar->GetSafeHwnd() != nullptr)
        pMenuBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return TRUE;
}

// ---------------------------------------------------------------- the entries of a toolbar

void CVizoCustomizeMenuButton::FillEntries(CVizoPopupMenuBar* pMenuBar, CVizoToolBar* pBar)
{
    if (pMenuBar == nullptr || pBar == nullptr)
        return;
    // Set before any entry is made, as SetItem reads the toolbar through this pointer.
    m_pWndToolBar = pBar;
    pMenuBar->RemoveAllButtons();
    // Collects the ids found on the toolbar, so the second step can tell which reset buttons are
    // missing.
    std::set<UINT> commands;
    AddPresentEntries(pMenuBar, pBar, &commands);
    AddAbsentEntries(pMenuBar, pBar, commands);
    AddResetEntry(pMenuBar, pMenuBar->GetCount() > 0);
}

int CVizoCustomizeMenuButton::AddPresentEntries(CVizoPopupMenuBar* pMenuBar, CVizoToolBar* pBar,
                                                std::set<UINT>* pCommands)
{
    if (pMenuBar == nullptr || pBar == nullptr)
        return 0;
    int nAdded = 0;
    // Unnamed buttons take the catalogue's name, from a sheet without a
    // window made only when one is needed.
    std::unique_ptr<CVizoToolbarCustomize> pNames;
    for (int i = 0; i < pBar->GetCount(); ++i) {
        CVizoToolbarButton* pButton = pBar->GetButton(i);
        // Separators, customize buttons and buttons the bar hides from customizing get no entry.
        if (pButton == nullptr || pButton->IsSeparator() || pButton == pBar->GetCustomizeButton() ||
            DYNAMIC_DOWNCAST(CCustomizeButton, pButton) != nullptr || pBar->IsButtonHiddenInCustomize(i))
            continue;
        // Recorded before the insertion is tried, so a button whose entry could not be added still
        // does not count as absent.
        if (pCommands != nullptr)
            pCommands->insert(pButton->m_nID);
        // Buttons without an id of their own share kEntryCommand, and no name is looked up for
        // them.
        const UINT uiCmd = pButton->m_nID == 0 || pButton->m_nID == static_cast<UINT>(-1) ? kEntryCommand : pButton->m_nID;
        CString strText = pButton->m_strText;
        if (strText.IsEmpty() && uiCmd != kEntryCommand) {
            if (pNames == nullptr)
                pNames = std::make_unique<CVizoToolbarCustomize>(
                    dynamic_cast<CFrameWnd*>(pBar->GetTopLevelFrame()), TRUE, CVizoToolbarCustomize::kKeepAmpersands);
            if (LPCTSTR lpszName = pNames->GetCommandName(uiCmd))
                strText = lpszName;
        }
        auto* pEntry = new CVizoCustomizeMenuButton(uiCmd, nullptr, pButton->GetImage(), strText,
                                                    pButton->m_bUserButton);
        // A refused entry still belongs to this code and has to be deleted here.
        if (pMenuBar->InsertButton(pEntry) < 0) {
            delete pEntry;
            continue;
        }
        pEntry->m_bText = TRUE;
        // The loop index is the position on the toolbar, which OnClickMenuItem passes to
        // GetButton.
        pEntry->SetItem(i, TRUE);
        ++nAdded;
    }
    return nAdded;
}

namespace {

// A drop-down button's own bar or a menu button's items already offer the
// command, so the lost reset button would only repeat it.
BOOL CustMenuOfferedElsewhere(CVizoToolBar* pBar, const CVizoToolbarButton* pReset)
{
    const UINT uiCmd = pReset->m_nID;
    // The reset button may itself be a menu that lists its own command among its items.
    if (const auto* pMenu = DYNAMIC_DOWNCAST(CVizoToolbarMenuButton, const_cast<CVizoToolbarButton*>(pReset))) {
        for (POSITION pos = pMenu->GetCommands().GetHeadPosition(); pos != nullptr;)
            if (const CVizoToolbarButton* pItem = pMenu->GetCommands().GetNext(pos); pItem != nullptr &&
                                                                                    pItem->m_nID == uiCmd)
                return TRUE;
    }
    for (int i = 0; i < pBar->GetCount(); ++i) {
        auto* pDropDown = DYNAMIC_DOWNCAST(CVizoDropDownToolbarButton, pBar->GetButton(i));
        CVizoDropDownToolBar* pSource = pDropDown != nullptr ? pDropDown->GetSourceToolBar() : nullptr;
        // Drop-down buttons that are on the toolbar now are searched through their source
        // toolbars.
        if (pSource != nullptr && pSource->CommandToIndex(uiCmd) >= 0)
            return TRUE;
    }
    return FALSE;
}

} // namespace

int CVizoCustomizeMenuButton::AddAbsentEntries(CVizoPopupMenuBar* pMenuBar, CVizoToolBar* pBar,
                                               const std::set<UINT>& commands)
{
    if (pMenuBar == nullptr || pBar == nullptr)
        return 0;
    int nAdded = 0;
    int iReset = 0;
    // The index advances for skipped elements too. In a list of A, separator, B, C with only C
    // missing, C gets index 3, which is where the click handler finds it.
    for (POSITION pos = pBar->GetOrigResetButtons().GetHeadPosition(); pos != nullptr; ++iReset) {
        auto* pReset = static_cast<CVizoToolbarButton*>(pBar->GetOrigResetButtons().GetNext(pos));
        if (pReset == nullptr || pReset->IsSeparator() || DYNAMIC_DOWNCAST(CCustomizeButton, pReset) != nullptr ||
            commands.count(pReset->m_nID) != 0 || CustMenuOfferedElsewhere(pBar, pReset))
            continue;
        auto* pEntry = new CVizoCustomizeMenuButton(pReset->m_nID, nullptr, pReset->GetImage(), pReset->m_strText,
                                                    pReset->m_bUserButton);
        if (pMenuBar->InsertButton(pEntry) < 0) {
            delete pEntry;
            continue;
        }
        pEntry->m_bText = TRUE;
        // FALSE marks the index as a place in the reset list and leaves the entry unchecked.
        pEntry->SetItem(iReset, FALSE);
        ++nAdded;
    }
    return nAdded;
}

// Puts the reset entry last. The caller asks for a separator only when other entries stand before
// it, so a menu without them does not begin with a line.
void CVizoCustomizeMenuButton::AddResetEntry(CVizoPopupMenuBar* pMenuBar, BOOL bSeparator)
{
    if (pMenuBar == nullptr)
        return;
    if (bSeparator) {
        auto* pSeparator = new CVizoCustomizeMenuButton;
        pSeparator->m_nStyle = TBBS_VIZO_SEPARATOR;
        if (pMenuBar->InsertButton(pSeparator) < 0)
            delete pSeparator;
    }
    CString strReset;
    {
        // Lives only for this block, so it covers the string load and nothing after it. The
        // English text stands in when the string cannot be loaded.
        CVizoLocalResource local;
        if (!strReset.LoadString(IDS_VIZO_TOOLBAR_RESET))
            strReset = L"&Reset Toolbar";
    }
    auto* pResetEntry = new CVizoCustomizeMenuButton(kEntryCommand, nullptr, -1, strReset);
    if (pMenuBar->InsertButton(pResetEntry) < 0) {
        delete pResetEntry;
        return;
    }
    pResetEntry->m_bText = TRUE;
    // The special index makes this the reset entry, and SetItem then decides whether it is
    // enabled.
    pResetEntry->SetItem(kResetEntryIndex, TRUE);
}

// Replaces the placeholder by the real entries. A null answer means that no toolbar matched and
// the popup was left as it was.
CVizoToolBar* CVizoCustomizeMenuButton::FillPlaceholderPopup(CVizoPopupMenu* pPopup)
{
    CVizoToolBar* pBar = FindPlaceholderBar(pPopup);
    if (pBar != nullptr)
        FillEntries(pPopup->GetMenuBar(), pBar);
    return pBar;
}

CVizoToolBar* CVizoCustomizeMenuButton::FindPlaceholderBar(CVizoPopupMenu* pPopup)
{
    CVizoPopupMenuBar* pMenuBar = pPopup != nullptr ? pPopup->GetMenuBar() : nullptr;
    // A popup counts as a placeholder only if it holds a single button, with id 1 and a text; an
    // ordinary menu fails one of these tests and is not refilled.
    if (pMenuBar == nullptr || pMenuBar->GetCount() != 1)
        return nullptr;
    const CVizoToolbarButton* pPlaceholder = pMenuBar->GetButton(0);
    if (pPlaceholder == nullptr || pPlaceholder->m_nID != 1 || pPlaceholder->m_strText.IsEmpty())
        return nullptr;
    // The text is the id in decimal and nothing else.
    const CString& strId = pPlaceholder->m_strText;
    long nId = 0;
    for (int i = 0; i < strId.GetLength(); ++i) {
        const wchar_t ch = strId[i];
        // The size is tested before each further digit, so the value stays at or below 65535 * 10
        // + 9 = 655359 and cannot overflow, however long the text is.
        if (ch < L'0' || ch > L'9' || nId > 0xFFFF)
            return nullptr;
        nId = nId * 10 + (ch - L'0');
    }
    // Bars of the popup's own frame first: ids repeat across frames.
    CWnd* pTop = pPopup->GetTopLevelFrame();
    CVizoToolBar* pFound = nullptr;
    for (IVizoToolBar* pItem : g_ToolbarList) {
        auto* pBar = dynamic_cast<CVizoToolBar*>(pItem);
        if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr || pBar->GetDlgCtrlID() != static_cast<int>(nId))
            continue;
        // A bar without a customize button is passed over even if its id matches.
        if (pBar->GetCustomizeButton() == nullptr)
            continue;
        // The first match is kept as a fallback, and a later one replaces it only if it belongs to
        // the popup's frame. Without a frame the first match stands.
        if (pFound == nullptr || (pTop != nullptr && pBar->GetTopLevelFrame() == pTop))
            pFound = pBar;
    }
    return pFound;
}

/*
 * Implements a toolbar button that owns a tree of sub-items and shows it as a popup menu, and that
 * can itself be drawn as a row inside such a popup. The tree is filled from a Windows menu by
 * CreateFromMenu, from an archive by Serialize or from another button by CopyFrom, and CreateMenu
 * turns it back into a handle when OnClick reaches OpenPopupMenu. OnParentChanged decides between
 * button and row by setting m_bMenuMode, which then steers sizing, drawing, clicking and popup
 * placement. An open popup and its button point at each other, so closing, cancelling and
 * destruction have to keep both pointers in step. File-level counters shared by the CreateFromMenu
 * calls limit how much of a menu is read.
 */
#include "VizoToolbarMenuButton.h"

#include "VizoAccessibilityData.h"
#include "VizoCommandManager.h"
#include "VizoDropDownList.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoMenuBar.h"
#include "VizoMenuImages.h"
#include "VizoPopupMenu.h"
#include "VizoPopupMenuBar.h"
#include "VizoTearOffManager.h"
#include "VizoTabWnd.h"
#include "VizoToolBar.h"
#include "VizoVisualManager.h"
#include "VizoWorkspace.h"

#include "Archive.h"
#include "DC.h"

#include <algorithm>

// The runtime class made here is what CreateFromMenu creates its items through, what the
// DYNAMIC_DOWNCAST tests compare with and what Serialize names when it reads the sub-items back.
IMPLEMENT_SERIAL(CVizoToolbarMenuButton, CVizoToolbarButton, VERSIONABLE_SCHEMA | 1)

namespace {

// Palette mode and rows are archived from this workspace data version on.
constexpr int kMenuPaletteSince = 0x60520;
constexpr UINT kMenuNoCommand = static_cast<UINT>(-1);
constexpr UINT kMenuLabelCommand = static_cast<UINT>(-2);
// GetMenuDefaultItem: disabled items count too.
constexpr UINT kMenuDefaultDisabledToo = 0x0001;
// Menu items that never show a list image (the tasks pane's Back, Forward).
constexpr UINT kMenuNoImageFirst = 17020;
constexpr UINT kMenuNoImageLast = 17021;
// Sub-menus are read this deep; a menu that holds itself stops here.
constexpr int kMenuMaxDepth = 64;
// Nesting level of the running CreateFromMenu calls, 0 when none is running. DepthScope raises and
// lowers it.
int g_nMenuCreateDepth = 0;
// Items read in one call from the outside: past them no sub-menu is read
// any more (each level still gets its own items). A menu that holds itself
// twice, or sub-menus shared level after level, would otherwise double the
// walk with every level of the 64.
constexpr int kMenuMaxItemsPerRead = 16384;
int g_nMenuCreateItems = 0;
// Number of CMenuReadScope objects alive. While it is above 0, CreateFromMenu calls from the
// outside add to one shared item count instead of starting again at 0.
int g_nMenuReadScopes = 0;

// Written and read under one condition, so that the fields after them
// stay in place: only with a workspace (menu-hash copies have none), from
// the version that has them, and never at exactly 0x70000, whose readers
// always skipped them.
BOOL MenuArchiveHasPalette()
{
    // The checks give, for example, FALSE for 0x6051F, TRUE for 0x60520, FALSE for 0x70000 and
    // TRUE again for 0x70001. Serialize asks this on both storing and loading, and a different
    // answer on the two sides would shift the item count that follows.
    if (g_pWorkspace == nullptr)
        return FALSE;
    const int nVersion = g_pWorkspace->GetDataVersion();
    return nVersion >= kMenuPaletteSince && nVersion != 0x70000;
}

// Tells an ID that stands for a command from 0 (separators) and -1 (items that just hold a
// sub-menu). The label ID -2 passes as real here, so callers that care about labels test for it
// themselves.
BOOL MenuIsRealCommand(UINT uiID)
{
    return uiID != 0 && uiID != kMenuNoCommand;
}

CVizoToolBar* MenuParentBar(CWnd* pWnd)
{
    return pWnd != nullptr ? DYNAMIC_DOWNCAST(CVizoToolBar, pWnd) : nullptr;
}

CVizoPopupMenuBar* MenuParentPopupBar(CWnd* pWnd)
{
    return pWnd != nullptr ? DYNAMIC_DOWNCAST(CVizoPopupMenuBar, pWnd) : nullptr;
}

// The drop-down list whose bar holds the item: it draws and measures its rows.
CVizoDropDownList* MenuItemDropDownList(CWnd* pWnd)
{
    // Gives null for a null parent, for a parent that is no popup bar and for a popup that is no
    // drop-down list, so callers can use the result directly as the test.
    CVizoPopupMenuBar* pBar = MenuParentPopupBar(pWnd);
    return pBar != nullptr ? DYNAMIC_DOWNCAST(CVizoDropDownList, pBar->GetParentPopup()) : nullptr;
}

} // namespace

CVizoToolbarMenuButton::CVizoToolbarMenuButton() = default;

CVizoToolbarMenuButton::CVizoToolbarMenuButton(UINT uiID, HMENU hMenu, int iImage, LPCTSTR lpszText,
                                               BOOL bUserButton)
{
    m_nID = uiID;
    m_bUserButton = bUserButton;
    SetImage(iImage);
    m_strText = lpszText != nullptr ? lpszText : L"";
    // Runs last because the sub-items are made from the finished members' class only. Inside a
    // constructor GetRuntimeClass resolves to this class, so the items made here are plain
    // CVizoToolbarMenuButton objects even when a derived button is being built.
    CreateFromMenu(hMenu);
}

CVizoToolbarMenuButton::~CVizoToolbarMenuButton()
{
    // The popup may outlive the button, so its back pointer is cleared, but not if it has
    // meanwhile been given to another button.
    if (m_pPopupMenu != nullptr && m_pPopupMenu->m_pParentButton == this)
        m_pPopupMenu->m_pParentButton = nullptr;
    m_pPopupMenu = nullptr;
    RemoveAllSubItems();
    // Hands the tear-off bar ID back to the registry, the counterpart of the claim made in
    // SetTearOff.
    if (m_uiTearOffBarID != 0) {
        if (CVizoTearOffIdRegistry* pRegistry = CVizoTearOffIdRegistry::Get())
            pRegistry->SetIdInUse(m_uiTearOffBarID, FALSE);
    }
}

// The list owns its items: each one is unlinked and then deleted, and an item that is itself a
// menu button deletes its own sub-items in its destructor. Pointers to sub-items kept elsewhere
// are invalid after this call.
void CVizoToolbarMenuButton::RemoveAllSubItems()
{
    while (!m_listCommands.IsEmpty())
        delete m_listCommands.RemoveHead();
}

// ---- archive ----

void CVizoToolbarMenuButton::Serialize(CArchive& ar)
{
    // The order is base data, tear-off ID, the optional palette pair, item count, items. Both
    // branches must keep to it, since nothing in the stream marks where a field begins.
    CVizoToolbarButton::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_uiTearOffBarID;
        if (MenuArchiveHasPalette())
            ar << m_bMenuPaletteMode << m_nPaletteRows;
        ar.WriteCount(static_cast<DWORD_PTR>(m_listCommands.GetCount()));
        for (POSITION pos = m_listCommands.GetHeadPosition(); pos != nullptr;)
            ar.WriteObject(m_listCommands.GetNext(pos));
        return;
    }
    // Loading replaces what the button held, so old sub-items go before new ones are added.
    RemoveAllSubItems();
    UINT uiTearOff = 0;
    ar >> uiTearOff;
    // Goes through SetTearOff instead of a plain assignment, so that the registry frees the old ID
    // and marks the loaded one as used.
    SetTearOff(uiTearOff);
    if (MenuArchiveHasPalette()) {
        // A row count below 1 in the archive is raised to 1, so zero or negative values do not
        // reach the palette layout.
        ar >> m_bMenuPaletteMode >> m_nPaletteRows;
        if (m_nPaletteRows < 1)
            m_nPaletteRows = 1;
    }
    // The count is checked against the bytes left before the loop starts. With 9 bytes left, at
    // most 4 items can follow (9 / 2), so a count of 5 throws at once.
    const DWORD_PTR nCount = ar.ReadCount();
    // Each item takes at least its two-byte class or object tag.
    if (static_cast<ULONGLONG>(nCount) > static_cast<ULONGLONG>(ar.GetBytesLeft()) / 2)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    for (DWORD_PTR i = 0; i < nCount; ++i) {
        // The mark is compared again after the read: if it has not moved, ReadObject did not load
        // a new object.
        const size_t nMark = ar.GetLoadMark();
        CObject* pObject = ar.ReadObject(RUNTIME_CLASS(CVizoToolbarMenuButton));
        // A reference to an object read before would be owned twice.
        if (pObject == nullptr || ar.GetLoadMark() == nMark)
            AfxThrowArchiveException(CArchiveException::badIndex);
        // Adding each item as soon as it is read makes the list its owner, so when a later item
        // throws, the earlier ones are still freed with the button.
        m_listCommands.AddTail(static_cast<CVizoToolbarButton*>(pObject));
    }
}

// ---- copy and compare ----

void CVizoToolbarMenuButton::CopyFrom(const CVizoToolbarButton& src)
{
    CVizoToolbarButton::CopyFrom(src);
    // The base part is copied from whatever kind of button the source is; the menu part needs a
    // menu button. Copying onto itself must stop here, because RemoveAllSubItems below would
    // delete the very items about to be copied.
    const auto* pSrc = DYNAMIC_DOWNCAST(CVizoToolbarMenuButton, const_cast<CVizoToolbarButton*>(&src));
    if (pSrc == nullptr || pSrc == this)
        return;
    m_bDefault = pSrc->m_bDefault;
    m_bMenuOnly = pSrc->m_bMenuOnly;
    m_bIsRadio = pSrc->m_bIsRadio;
    m_pWndMessage = pSrc->m_pWndMessage;
    m_bMenuPaletteMode = pSrc->m_bMenuPaletteMode;
    m_nPaletteRows = pSrc->m_nPaletteRows;
    m_bQuickCustomMode = pSrc->m_bQuickCustomMode;
    m_bShowAtRightSide = pSrc->m_bShowAtRightSide;
    m_nTextRightInset = pSrc->m_nTextRightInset;
    // Claims the ID through the registry rather than copying the number alone.
    SetTearOff(pSrc->m_uiTearOffBarID);
    m_bAttachMenu = pSrc->m_bAttachMenu;
    m_bConnected = pSrc->m_bConnected;
    m_bMenuMode = pSrc->m_bMenuMode;
    // The handle value is copied, not the menu behind it. The sub-items, by contrast, are
    // duplicated with CreateCopy, so both buttons own separate trees. An open popup is not taken
    // over: m_pPopupMenu stays as it was.
    m_hSubMenu = pSrc->m_hSubMenu;
    RemoveAllSubItems();
    for (POSITION pos = pSrc->m_listCommands.GetHeadPosition(); pos != nullptr;) {
        if (CVizoToolbarButton* pCopy = pSrc->m_listCommands.GetNext(pos)->CreateCopy())
            m_listCommands.AddTail(pCopy);
    }
}

// Compares ID, number of sub-items and then the sub-items pairwise and recursively, so the same
// commands in another order count as different. Texts, images and styles play no part.
BOOL CVizoToolbarMenuButton::HasSameCommand(const CVizoToolbarButton* pOther) const
{
    const auto* pMenu = DYNAMIC_DOWNCAST(CVizoToolbarMenuButton, const_cast<CVizoToolbarButton*>(pOther));
    if (pMenu == nullptr || pMenu->m_nID != m_nID || pMenu->m_listCommands.GetCount() != m_listCommands.GetCount())
        return FALSE;
    // The counts were found equal above, so the second position cannot run out before the first.
    POSITION posOther = pMenu->m_listCommands.GetHeadPosition();
    for (POSITION pos = m_listCommands.GetHeadPosition(); pos != nullptr;) {
        const CVizoToolbarButton* pMine = m_listCommands.GetNext(pos);
        const CVizoToolbarButton* pTheirs = pMenu->m_listCommands.GetNext(posOther);
        if (!pMine->HasSameCommand(pTheirs))
            return FALSE;
    }
    return TRUE;
}

BOOL CVizoToolbarMenuButton::IsEmptyMenu() const
{
    // A button with a command of its own is never empty, whatever its sub-items are. Otherwise one
    // visible command anywhere in the tree is enough for FALSE: separators and hidden commands are
    // passed over, and sub-menus are asked in turn. A list holding just separators therefore
    // counts as empty.
    if (MenuIsRealCommand(m_nID))
        return FALSE;
    for (POSITION pos = m_listCommands.GetHeadPosition(); pos != nullptr;) {
        const CVizoToolbarButton* pItem = m_listCommands.GetNext(pos);
        if (pItem->IsSeparator())
            continue;
        if (pItem->m_nID == kMenuNoCommand) {
            if (!pItem->IsEmptyMenu())
                return FALSE;
        } else if (!CVizoToolBar::IsCommandHidden(pItem->m_nID)) {
            return FALSE;
        }
    }
    return TRUE;
}

void CVizoToolbarMenuButton::ResetImageToDefault()
{
    CVizoToolbarButton::ResetImageToDefault();
    for (POSITION pos = m_listCommands.GetHeadPosition(); pos != nullptr;)
        m_listCommands.GetNext(pos)->ResetImageToDefault();
}

void CVizoToolbarMenuButton::SetTearOff(UINT uiBarID)
{
    // Setting the same ID again must do nothing; otherwise the registry would be told to free and
    // reclaim an ID that is in steady use.
    if (m_uiTearOffBarID == uiBarID)
        return;
    if (CVizoTearOffIdRegistry* pRegistry = CVizoTearOffIdRegistry::Get()) {
        // The old ID is freed before the new one is claimed; 0 stands for no tear-off bar and is
        // not registered. Without a registry the ID is still stored below.
        if (m_uiTearOffBarID != 0)
            pRegistry->SetIdInUse(m_uiTearOffBarID, FALSE);
        if (uiBarID != 0)
            pRegistry->SetIdInUse(uiBarID, TRUE);
    }
    m_uiTearOffBarID = uiBarID;
}

// ---- menu handles ----

CVizoToolbarMenuButton::CMenuReadScope::CMenuReadScope()
{
    // Resets the count only for the outermost scope, and not while a CreateFromMenu is running,
    // since that would give the running read a fresh allowance in the middle of its walk.
    if (g_nMenuReadScopes++ == 0 && g_nMenuCreateDepth == 0)
        g_nMenuCreateItems = 0;
}

CVizoToolbarMenuButton::CMenuReadScope::~CMenuReadScope()
{
    --g_nMenuReadScopes;
}

void CVizoToolbarMenuButton::CreateFromMenu(HMENU hMenu)
{
    // The old items go before the handle is checked, so a null or invalid handle leaves the button
    // with an empty list.
    RemoveAllSubItems();
    // A call from the outside starts a new count, unless a CMenuReadScope ties several such calls
    // together. Recursive calls see a depth above 0 and keep counting.
    if (g_nMenuCreateDepth == 0 && g_nMenuReadScopes == 0)
        g_nMenuCreateItems = 0;
    // The limits are tested on entry and not inside the loop: a level that is begun is read to its
    // end, and what is cut off are the levels below it. The total can thus go past 16384 by the
    // rest of the levels already open.
    if (hMenu == nullptr || !::IsMenu(hMenu) || g_nMenuCreateDepth >= kMenuMaxDepth ||
        g_nMenuCreateItems >= kMenuMaxItemsPerRead)
        return;
    // The destructor lowers the depth on every way out, exceptions included. A depth left too high
    // would make later calls look nested and stop the item count from being reset.
    struct DepthScope {
        DepthScope() { ++g_nMenuCreateDepth; }
        ~DepthScope() { --g_nMenuCreateDepth; }
    } depth;
    // Returns the default item's ID, not its position, or -1 if there is none. A sub-menu's item
    // also carries -1, which is why the comparison below excludes that value.
    const UINT uiDefault = ::GetMenuDefaultItem(hMenu, FALSE, kMenuDefaultDisabledToo);
    const int nCount = ::GetMenuItemCount(hMenu);
    // The counter moves together with the position, and the recursive call adds the items of
    // deeper levels to the same counter.
    for (int i = 0; i < nCount; ++i, ++g_nMenuCreateItems) {
        // Items are created from this button's own runtime class, so a derived button gets
        // sub-items of its derived class. If that class cannot be created or is no menu button,
        // the entry is left out.
        auto* pItem = DYNAMIC_DOWNCAST(CVizoToolbarMenuButton, GetRuntimeClass()->CreateObject());
        if (pItem == nullptr)
            continue;
        WCHAR szText[256] = {};
        ::GetMenuString(hMenu, static_cast<UINT>(i), szText, 255, MF_BYPOSITION);
        pItem->m_strText = szText;
        HMENU hSub = ::GetSubMenu(hMenu, i);
        // An entry with a sub-menu gets -1 and not a command ID; CreateMenu recognises sub-menus
        // by that value. Separators come back from Windows with ID 0.
        pItem->m_nID = hSub != nullptr ? kMenuNoCommand : ::GetMenuItemID(hMenu, i);
        if (hSub != nullptr) {
            // The tear-off ID travels inside the item text: CreateMenu encodes it there and this
            // reads it back. Both sides do so only while a registry exists.
            if (CVizoTearOffIdRegistry::Get() != nullptr)
                pItem->SetTearOff(VIZODecodeTearOffId(pItem->m_strText));
            pItem->CreateFromMenu(hSub);
        } else if (pItem->m_nID == uiDefault && uiDefault != static_cast<UINT>(-1)) {
            pItem->m_bDefault = TRUE;
        }
        // The ID alone decides what a separator is, matching CreateMenu, which writes an ID of 0
        // as MF_SEPARATOR.
        if (pItem->m_nID == 0)
            pItem->m_nStyle |= TBBS_VIZO_SEPARATOR;
        const UINT uiState = ::GetMenuState(hMenu, static_cast<UINT>(i), MF_BYPOSITION);
        if (uiState & MF_MENUBREAK)
            pItem->m_nStyle |= TBBS_VIZO_BREAK;
        if (uiState & (MF_GRAYED | MF_DISABLED))
            pItem->m_nStyle |= TBBS_VIZO_DISABLED;
        if (uiState & MF_CHECKED) {
            pItem->m_nStyle |= TBBS_VIZO_CHECKED;
            if (uiState & MFT_RADIOCHECK)
                pItem->m_bIsRadio = TRUE;
        }
        m_listCommands.AddTail(pItem);
    }
}

// Builds a new popup menu from the sub-items, recursing into sub-menus. The result belongs to the
// caller; null means either that there is nothing to drop or that some entry could not be added,
// as a half-built menu is not handed out.
HMENU CVizoToolbarMenuButton::CreateMenu() const
{
    // A plain command without sub-items has no menu. A button without a command, or one marked
    // m_bMenuOnly, still gets an empty menu, so it can open and an empty sub-menu does not make
    // its parent fail.
    if (m_listCommands.IsEmpty() && MenuIsRealCommand(m_nID) && !m_bMenuOnly)
        return nullptr;
    HMENU hMenu = ::CreatePopupMenu();
    if (hMenu == nullptr)
        return nullptr;
    UINT uiDefault = static_cast<UINT>(-1);
    for (POSITION pos = m_listCommands.GetHeadPosition(); pos != nullptr;) {
        const CVizoToolbarButton* pItem = m_listCommands.GetNext(pos);
        const auto* pMenuItem = DYNAMIC_DOWNCAST(CVizoToolbarMenuButton, const_cast<CVizoToolbarButton*>(pItem));
        UINT uiFlags = 0;
        if (pItem->m_nStyle & TBBS_VIZO_BREAK)
            uiFlags |= MF_MENUBREAK;
        if (pItem->m_nStyle & TBBS_VIZO_DISABLED)
            uiFlags |= MF_GRAYED;
        if (pItem->m_nStyle & TBBS_VIZO_CHECKED)
            uiFlags |= MF_CHECKED;
        if (pMenuItem != nullptr && pMenuItem->m_bIsRadio)
            uiFlags |= MFT_RADIOCHECK;
        if (pMenuItem != nullptr && pMenuItem->IsTearOff())
            uiFlags |= MF_MENUBARBREAK;
        BOOL bOK = TRUE;
        if (pItem->m_nID == 0) {
            bOK = ::AppendMenu(hMenu, MF_SEPARATOR, 0, nullptr);
        } else if (pItem->m_nID == kMenuNoCommand) {
            // An item with ID -1 that is no menu button has no sub-menu to give; hSub stays null
            // and the whole build fails below.
            HMENU hSub = pMenuItem != nullptr ? pMenuItem->CreateMenu() : nullptr;
            CString strText = pItem->m_strText;
            if (pMenuItem != nullptr && pMenuItem->m_uiTearOffBarID != 0 && CVizoTearOffIdRegistry::Get() != nullptr)
                VIZOEncodeTearOffId(pMenuItem->m_uiTearOffBarID, strText);
            // Once appended, the sub-menu belongs to hMenu and is destroyed with it. If appending
            // fails it is still on its own and has to be destroyed here.
            bOK = hSub != nullptr && ::AppendMenu(hMenu, uiFlags | MF_POPUP, reinterpret_cast<UINT_PTR>(hSub), strText);
            if (!bOK && hSub != nullptr)
                ::DestroyMenu(hSub);
        } else {
            bOK = ::AppendMenu(hMenu, uiFlags | MF_STRING, pItem->m_nID, pItem->m_strText);
            // The default is remembered and set after the loop. If several items are marked, the
            // last one wins, because a menu has a single default item.
            if (bOK && pMenuItem != nullptr && pMenuItem->m_bDefault)
                uiDefault = pItem->m_nID;
        }
        // Destroying the menu also destroys the sub-menus already appended to it.
        if (!bOK) {
            ::DestroyMenu(hMenu);
            return nullptr;
        }
    }
    if (uiDefault != static_cast<UINT>(-1))
        ::SetMenuDefaultItem(hMenu, uiDefault, FALSE);
    return hMenu;
}

// ---- popups ----

CVizoPopupMenu* CVizoToolbarMenuButton::CreatePopupMenu()
{
    return new CVizoPopupMenu;
}

BOOL CVizoToolbarMenuButton::OpenPopupMenu(CWnd* pWnd)
{
    // One popup at a time: with one already linked the call fails and leaves it open. OnClick
    // closes an open popup before it would get here.
    if (m_pPopupMenu != nullptr)
        return FALSE;
    // Without a window from the caller the button's own parent is used. It must be a live window,
    // since the coordinates are converted through it and it is passed on to Create.
    if (pWnd == nullptr)
        pWnd = m_pWndParent;
    if (pWnd == nullptr || !::IsWindow(pWnd->GetSafeHwnd()))
        return FALSE;
    HMENU hMenu = CreateMenu();
    if (hMenu == nullptr)
        return FALSE;
    CVizoPopupMenu* pPopup = CreatePopupMenu();
    if (pPopup == nullptr) {
        ::DestroyMenu(hMenu);
        return FALSE;
    }
    // A popup that comes with its items (the chevron's) takes no menu.
    if (pPopup->GetMenuBar() != nullptr && pPopup->GetMenuBar()->GetCount() > 0) {
        ::DestroyMenu(hMenu);
        hMenu = nullptr;
    }
    CVizoPopupMenuBar* pParentPopupBar = MenuParentPopupBar(m_pWndParent);
    CPoint point;
    int nDirection = 1;
    // For a row inside a popup, the sub-menu is placed beside the parent popup, level with the
    // row. With the popup's right edge at 300, an offset of 2 and the row's top at 120, it opens
    // at (302, 118).
    if (pParentPopupBar != nullptr && m_bMenuMode) {
        CVizoPopupMenu* pParentPopup = pParentPopupBar->GetParentPopup();
        CRect rectParent;
        if (pParentPopup != nullptr)
            pParentPopup->GetWindowRect(&rectParent);
        CRect rectItem = m_rect;
        pWnd->ClientToScreen(&rectItem);
        // A right-to-left popup opens its sub-menus on its left.
        const int nOffset = CVizoVisualManager::GetActive()->GetSubMenuOffset();
        const BOOL bRTL = pParentPopup != nullptr && (pParentPopup->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
        point = CPoint(bRTL ? rectParent.left - nOffset : rectParent.right + nOffset, rectItem.top - 2);
        // The direction has to match the side chosen above: 4 when opening to the left, 3 to the
        // right. Drops from a button keep the initial 1, except on a vertical menu bar, which uses
        // 3.
        nDirection = bRTL ? 4 : 3;
    } else {
        CVizoMenuBar* pMenuBar = m_pWndParent != nullptr ? DYNAMIC_DOWNCAST(CVizoMenuBar, m_pWndParent) : nullptr;
        CVizoToolBar* pBar = MenuParentBar(m_pWndParent);
        // A vertical menu bar opens its menus beside the button, because below it they would cover
        // the next buttons.
        if (pMenuBar != nullptr && pBar != nullptr && !pBar->IsHorizontal()) {
            point = CPoint(m_rect.right, m_rect.top);
            nDirection = 3;
        } else if (m_bShowAtRightSide) {
            point = CPoint(m_rect.right - 1, m_rect.top);
        } else if (pPopup->m_bRightAlign) {
            point = CPoint(m_rect.right - 1, m_rect.bottom - 1);
        } else {
            point = CPoint(m_rect.left, m_rect.bottom - 1);
        }
        // The points above are in client coordinates of the parent; the popup is placed in screen
        // coordinates.
        pWnd->ClientToScreen(&point);
    }
    // Both directions of the link are set before Create, so code that runs while the window is
    // being created already finds them. On failure the button's side is taken back, and the next
    // click can try again.
    pPopup->m_pParentButton = this;
    pPopup->m_nDropDirection = nDirection;
    m_pPopupMenu = pPopup;
    if (!pPopup->Create(pWnd, point.x, point.y, hMenu)) {
        m_pPopupMenu = nullptr;
        return FALSE;
    }
    OnAfterCreatePopupMenu();
    return TRUE;
}

// Returns TRUE when the click was used for the menu: a popup was opened, closed or scheduled.
// FALSE means that it was not a click on the menu, or that no popup could be opened.
BOOL CVizoToolbarMenuButton::OnClick(CWnd* pWnd, BOOL bDelay)
{
    m_bClickedOnMenu = FALSE;
    const BOOL bRealCommand = MenuIsRealCommand(m_nID);
    // A split button, one with both a command and a menu, opens its menu from the arrow part. The
    // hit area runs from the arrow rectangle's left edge to the button's right edge, leaving no
    // dead strip beside the arrow. Buttons without a command, or with m_bMenuOnly, take the click
    // anywhere.
    if (m_bDrawDownArrow && !bDelay && !m_bMenuMode) {
        if (bRealCommand && !m_bMenuOnly) {
            CPoint pt;
            ::GetCursorPos(&pt);
            if (m_pWndParent != nullptr)
                m_pWndParent->ScreenToClient(&pt);
            CRect rectArrow = m_rectArrow;
            rectArrow.right = m_rect.right;
            if (!rectArrow.PtInRect(pt))
                return FALSE;
        }
        m_bClickedOnMenu = TRUE;
    }
    // A command with no arrow and no menu-only flag has nothing to open, so the click is left to
    // the caller.
    if (bRealCommand && !m_bClickedOnMenu && !m_bDrawDownArrow && !m_bMenuOnly)
        return FALSE;

    CVizoToolBar* pBar = MenuParentBar(m_pWndParent);
    // A second click on an open button closes its popup. The close-parent flag is cleared first,
    // so destroying this popup does not ask for its parent to be closed as well.
    if (m_pPopupMenu != nullptr) {
        m_pPopupMenu->m_bCloseParentOnDestroy = FALSE;
        if (::IsWindow(m_pPopupMenu->GetSafeHwnd()))
            m_pPopupMenu->DestroyWindow();
        m_pPopupMenu = nullptr;
    } else if (CVizoPopupMenuBar* pPopupBar = MenuParentPopupBar(m_pWndParent);
               pPopupBar != nullptr && bDelay && !CVizoToolbarState::IsCustomizing()) {
        // Hovering over a row in a popup schedules the sub-menu instead of opening it at once.
        // During customization this branch is skipped and the sub-menu opens directly.
        pPopupBar->SetDelayedOpen(this);
    } else {
        if (pBar != nullptr) {
            // Another menu dropped on the same bar is cancelled first, so two do not stand open
            // side by side. The test against this keeps the button from cancelling itself.
            if (CVizoToolbarMenuButton* pDropped = pBar->GetDroppedDownMenu(); pDropped != nullptr && pDropped != this)
                pDropped->OnCancelMode();
        }
        if (!OpenPopupMenu(pWnd))
            return FALSE;
    }
    if (m_pWndParent != nullptr && ::IsWindow(m_pWndParent->GetSafeHwnd())) {
        // The area is grown by the shadow depth: with a depth of 4, a button from 10 to 50
        // repaints from 6 to 54, covering the shadow too.
        CRect rect = m_rect;
        const int nShadow = CVizoVisualManager::GetActive()->GetMenuShadowDepth();
        rect.InflateRect(nShadow, nShadow);
        m_pWndParent->InvalidateRect(rect);
    }
    return TRUE;
}

void CVizoToolbarMenuButton::OnCancelMode()
{
    if (m_pPopupMenu != nullptr && ::IsWindow(m_pPopupMenu->GetSafeHwnd())) {
        // While the popup is carrying out a command it must stay alive. The early return also
        // keeps m_pPopupMenu, so the button still counts the popup as its own.
        if (m_pPopupMenu->IsProcessingCommand())
            return;
        // Has to happen before the window closes, because the edits made during customization are
        // held by the popup and would be lost with it.
        if (CVizoToolbarState::IsCustomizing())
            m_pPopupMenu->SaveToParentButton();
        m_pPopupMenu->CancelAllItems();
        m_pPopupMenu->m_bCloseParentOnDestroy = FALSE;
        m_pPopupMenu->SendMessage(WM_CLOSE);
    }
    // Cleared before the repaint, which is carried out immediately through RDW_UPDATENOW, so the
    // button is drawn in its closed state.
    m_pPopupMenu = nullptr;
    if (m_pWndParent != nullptr && ::IsWindow(m_pWndParent->GetSafeHwnd())) {
        CRect rect = m_rect;
        const int nShadow = CVizoVisualManager::GetActive()->GetMenuShadowDepth();
        rect.InflateRect(nShadow, nShadow);
        m_pWndParent->RedrawWindow(rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    m_bExcludeHighlight = FALSE;
}

BOOL CVizoToolbarMenuButton::ClosePopupMenu()
{
    // Closes the popup more plainly than OnCancelMode: it neither checks for a running command nor
    // saves customization, and the parent-closing flag is left as it is. The button's pointer is
    // not cleared here, and the result is TRUE even with no popup open.
    if (m_pPopupMenu != nullptr && ::IsWindow(m_pPopupMenu->GetSafeHwnd())) {
        m_pPopupMenu->CancelAllItems();
        m_pPopupMenu->SendMessage(WM_CLOSE);
    }
    return TRUE;
}

void CVizoToolbarMenuButton::OnAfterDrop()
{
    CVizoPopupMenuBar* pPopupBar = MenuParentPopupBar(m_pWndParent);
    CVizoPopupMenu* pPopup = pPopupBar != nullptr ? pPopupBar->GetParentPopup() : nullptr;
    // Climbs from the popup that received the drop to the outermost one and saves from there, so a
    // change made several levels deep is written through the whole chain. Outside a popup there is
    // nothing to save.
    if (pPopup != nullptr) {
        while (pPopup->GetParentPopupMenu() != nullptr)
            pPopup = pPopup->GetParentPopupMenu();
        pPopup->SaveToParentButton();
    }
}

void CVizoToolbarMenuButton::OnParentChanged(CWnd* pWndParent)
{
    CVizoToolbarButton::OnParentChanged(pWndParent);
    // The mode is worked out afresh for each parent. Without this reset, a button dragged from a
    // popup to a toolbar would go on behaving as a menu row. With a null parent the arrow, text
    // and image flags keep their last values.
    m_bMenuMode = FALSE;
    if (pWndParent == nullptr)
        return;
    if (pWndParent->IsKindOf(RUNTIME_CLASS(CVizoMenuBar))) {
        // On a menu bar the arrow needs both a nonzero ID and sub-items; elsewhere one of the two
        // conditions, ID 0 or sub-items, is enough.
        m_bDrawDownArrow = m_nID != 0 && !m_listCommands.IsEmpty();
        m_bText = TRUE;
        m_bImage = FALSE;
    } else if (pWndParent->IsKindOf(RUNTIME_CLASS(CVizoPopupMenuBar))) {
        m_bMenuMode = TRUE;
        m_bText = TRUE;
        // Images start switched off for rows; DrawAsMenuItem switches them on again for items that
        // have an image index.
        m_bImage = FALSE;
        m_bDrawDownArrow = m_nID == 0 || !m_listCommands.IsEmpty();
    } else {
        m_bDrawDownArrow = m_nID == 0 || !m_listCommands.IsEmpty();
    }
}

void CVizoToolbarMenuButton::OnHighlightChanged()
{
    m_bIsRadio = TRUE;
    if (m_pWndParent != nullptr && ::IsWindow(m_pWndParent->GetSafeHwnd())) {
        const CRect rect = GetImageColumnRect(m_rect);
        m_pWndParent->RedrawWindow(rect, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
}

// ---- accessibility ----

BOOL CVizoToolbarMenuButton::FillAccData(CWnd* pWnd, CVizoAccessibilityData& data)
{
    // The base fills the common fields first; role, state, help and default action are then
    // overwritten here.
    CVizoToolbarButton::FillAccData(pWnd, data);
    // A row of a drop-down list is a list item; the highlighted row is the
    // list's current one.
    if (CVizoDropDownList* pList = MenuItemDropDownList(m_pWndParent)) {
        const CVizoPopupMenuBar* pBar = pList->GetMenuBar();
        data.m_nAccRole = ROLE_SYSTEM_LISTITEM;
        data.m_nAccState = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED;
        if (pBar != nullptr && pBar->GetHighlightedButton() == this)
            data.m_nAccState |= STATE_SYSTEM_SELECTED;
        data.m_strAccHelp = L"VIZOToolbarMenuButton(list)";
        data.m_strAccDefAction = L"Press";
        return TRUE;
    }
    data.m_nAccRole = ROLE_SYSTEM_MENUITEM;
    int nState = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED;
    if (m_nStyle & TBBS_VIZO_CHECKED)
        nState |= STATE_SYSTEM_CHECKED;
    if (m_nStyle & TBBS_VIZO_DISABLED)
        nState |= STATE_SYSTEM_UNAVAILABLE;
    data.m_nAccState = nState;
    data.m_strAccHelp = L"VIZOToolbarMenuButton";
    // A row reports that it executes, a button on a bar that it opens.
    data.m_strAccDefAction = m_bMenuMode ? L"Execute" : L"Open";
    return TRUE;
}

// ---- size ----

int CVizoToolbarMenuButton::GetArrowAllowance(BOOL bHorz) const
{
    // Extra room for the arrow along the bar's direction. With ScaleByDPI(3) giving 3, a row with
    // text metrics of 16 gets 16 + 5 + 1 - 3 = 19; a button with a 9-pixel glyph gets 9 + 1 - 3 =
    // 7, or 18 + 1 - 3 = 16 with large icons.
    int nAllowance = 0;
    if (m_bMenuMode) {
        const CVizoGlobalData& gd = VIZOGetGlobalData();
        const int nText = bHorz ? gd.m_nTextWidthHorz : gd.m_nTextHeightHorz;
        nAllowance = nText + (gd.m_nTextHeightHorz < 15 ? 2 : 5);
    } else {
        const CSize sizeGlyph = CVizoMenuImages::GetImageSize();
        nAllowance = bHorz ? sizeGlyph.cx : sizeGlyph.cy;
        if (CVizoToolBar::IsLargeIcons())
            nAllowance *= 2;
    }
    return nAllowance + 1 - CVizoGlobalUtils::ScaleByDPI(3);
}

SIZE CVizoToolbarMenuButton::CalcSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz)
{
    m_bHorzMenu = bHorz;
    // A hidden button takes no room at all, not even for its arrow or margins.
    if (!m_bVisible)
        return CSize(0, 0);
    const int nAllowance = (m_bDrawDownArrow || m_bMenuMode) ? GetArrowAllowance(bHorz) : 0;
    const CString strSaved = m_strText;
    // Refreshes the shortcut part of a row's text before measuring: anything after the first tab
    // is dropped and the current shortcut appended, so "Open\tF2" becomes "Open\tF3" after a key
    // change. DrawAsMenuItem splits the text at the same tab. IDs from 0xF000 to 0xF1EF and
    // programs without the hook keep their text.
    if (m_bMenuMode && (m_nID < 0xF000 || m_nID > 0xF1EF) && s_frameHooks.pfnFindShortcut != nullptr) {
        const int nTab = m_strText.Find(L'\t');
        if (nTab >= 0)
            m_strText = m_strText.Left(nTab);
        CString strKeys;
        if (GetKeyboardShortcut(strKeys))
            m_strText += L"\t" + strKeys;
    }
    CFont* pOldFont = nullptr;
    // Labels are drawn in bold, so they must be measured in bold or their text would be cut.
    if (m_nID == kMenuLabelCommand && pDC != nullptr)
        pOldFont = pDC->SelectObject(&VIZOGetGlobalData().m_fontBold);
    CSize size = CVizoToolbarButton::CalcSize(pDC, sizeDefault, bHorz);
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
    if (m_bMenuMode) {
        // Rows take the bar's common height, whatever their own text needs.
        if (CVizoToolBar* pBar = MenuParentBar(m_pWndParent))
            size.cy = pBar->GetRowHeight();
        // In a drop-down list the list has the last word on the size, and the arrow and image
        // allowances below are not added.
        if (CVizoDropDownList* pList = MenuItemDropDownList(m_pWndParent))
            return pList->GetItemSize(pDC, this, size.cx, size.cy);
    }
    (bHorz ? size.cx : size.cy) += nAllowance;
    // A row adds room for the image column: text 100, allowance 19, default width 22 and twice 3
    // give 147 for a horizontal layout. A button instead adds the margin on both ends along the
    // bar's direction.
    const int nMargin = CVizoVisualManager::GetActive()->GetMenuImageMargin();
    if (m_bMenuMode)
        size.cx += sizeDefault.cx + 2 * CVizoGlobalUtils::ScaleByDPI(3);
    else
        (bHorz ? size.cx : size.cy) += 2 * nMargin;
    return size;
}

// ---- drawing ----

CRect CVizoToolbarMenuButton::GetImageColumnRect(const CRect& rectItem) const
{
    // Starts one margin in and is one margin plus the image width wide. With a margin of 3 and
    // 16-pixel images, a row starting at 0 gets the column 3 to 22. Painting and the partial
    // redraw in OnHighlightChanged both rely on this rectangle.
    const int nMargin = CVizoVisualManager::GetActive()->GetMenuImageMargin();
    CRect rect = rectItem;
    rect.left += nMargin;
    rect.right = rect.left + nMargin + CVizoToolBar::GetMenuImageSize().cx;
    return rect;
}

void CVizoToolbarMenuButton::GetMenuGlyphMetrics(int& nOffset, int& nGlyphWidth)
{
    // The offset is the middle of the image column measured from the row's edge: 3 + 16 / 2 = 11
    // for 16-pixel images when ScaleByDPI(3) is 3.
    nOffset = CVizoGlobalUtils::ScaleByDPI(3) + CVizoToolBar::GetMenuImageSize().cx / 2;
    nGlyphWidth = CVizoMenuImages::GetImageSize().cx;
}

// Returns -1 for commands without a glyph; DrawAsMenuItem tests for that before drawing.
int CVizoToolbarMenuButton::GetSystemCommandGlyph(UINT uiCmd)
{
    switch (uiCmd) {
    case 0xF020: return CVizoMenuImages::IdMinimize;
    case 0xF030: return CVizoMenuImages::IdMaximize;
    case 0xF060: return CVizoMenuImages::IdClose;
    case 0xF120: return CVizoMenuImages::IdRestore;
    default: return -1;
    }
}

CString CVizoToolbarMenuButton::FitLabel(CDC* pDC, const CString& strLabel, int nRoom)
{
    // Without a device context nothing can be measured, so the label comes back uncut, as does one
    // that fits.
    if (pDC == nullptr || pDC->GetTextExtent(strLabel).cx <= nRoom)
        return strLabel;
    CString str = strLabel;
    // Characters are dropped from the end until the rest and the dots fit together. If even the
    // dots are too wide, the loop ends with an empty string and the dots alone are returned.
    while (!str.IsEmpty() && pDC->GetTextExtent(str + L"...").cx > nRoom)
        str.Delete(str.GetLength() - 1);
    return str + L"...";
}

void CVizoToolbarMenuButton::DrawIconCentered(CDC* pDC, HICON hIcon, const CRect& rect)
{
    if (pDC == nullptr || hIcon == nullptr)
        return;
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    int cx = gd.m_sizeSmallIconCx > 0 ? gd.m_sizeSmallIconCx : 16;
    int cy = gd.m_sizeSmallIconCy > 0 ? gd.m_sizeSmallIconCy : 16;
    // If either side is too small, both are taken from the rectangle, so the icon does not spill
    // over its bounds.
    if (rect.Width() < cx || rect.Height() < cy) {
        cx = rect.Width();
        cy = rect.Height();
    }
    ::DrawIconEx(pDC->GetSafeHdc(), rect.left + (rect.Width() - cx) / 2, rect.top + (rect.Height() - cy) / 2, hIcon,
                 cx, cy, 0, nullptr, DI_NORMAL);
}

int CVizoToolbarMenuButton::OnDrawOnCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected)
{
    // The returned width is the base class's and does not include the arrow, which is placed at
    // the right edge of the list row.
    const int nWidth = CVizoToolbarButton::OnDrawOnCustomizeList(pDC, rect, bSelected);
    if (pDC != nullptr && (m_nID == 0 || !m_listCommands.IsEmpty())) {
        CRect rectArrow = rect;
        rectArrow.left = rectArrow.right - CVizoMenuImages::GetImageSize().cx - 4;
        CVizoVisualManager::GetActive()->OnDrawMenuButtonArrow(pDC, rectArrow, bSelected);
    }
    return nWidth;
}

void CVizoToolbarMenuButton::OnDraw(CDC* pDC, const CRect& rect, CVizoToolBarImages* pImages, BOOL bHorz,
                                    BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder,
                                    BOOL bGrayDisabledButtons)
{
    // Emptied before any return, so a button drawn as a row is not left with the arrow area from
    // an earlier life on a bar, which OnClick would use for hit testing.
    m_rectArrow.SetRectEmpty();
    if (pDC == nullptr)
        return;
    if (m_bMenuMode) {
        DrawAsMenuItem(pDC, rect, pImages, bCustomizeMode, bHighlight, bGrayDisabledButtons, FALSE);
        return;
    }
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    // Removed before the style is saved below, so for palette buttons the checked flag stays off
    // after drawing.
    if (m_bMenuPaletteMode)
        m_nStyle &= ~TBBS_VIZO_CHECKED;
    // The background is filled once over the whole button, command and arrow together. The base
    // class is kept from filling again by m_bDisableFill below.
    FillInterior(pDC, rect, bHighlight || IsDroppedDown());

    const CSize sizeExtra = m_bExtraSize ? pVM->GetButtonExtraSize() : CSize(0, 0);
    CRect rectArrow = rect;
    if (sizeExtra != CSize(0, 0))
        rectArrow.DeflateRect(sizeExtra.cx / 2 + 1, sizeExtra.cy / 2 + 1);
    // From here rectParent is the face with image and text, and rectArrow the part for the arrow;
    // the arrow's width is taken off the former.
    CRect rectParent = rect;
    const int nMargin = pVM->GetMenuImageMargin();
    if (bHorz)
        rectParent.DeflateRect(nMargin, 0);
    else
        rectParent.DeflateRect(0, nMargin);

    const CSize sizeGlyph = CVizoMenuImages::GetImageSize();
    const int nLarge = CVizoToolBar::IsLargeIcons() ? 2 : 1;
    if (m_bDrawDownArrow) {
        if (bHorz) {
            // For a button from 0 to 100, 22 high, with margin 3, a 9-pixel glyph and no extra
            // size: the face is 3 to 97, w is max(5, 9) = 9, so the face ends at 88 and the arrow
            // part runs from 89 to 100.
            const int w = std::max(static_cast<int>(rectParent.Height() / 4),
                                   static_cast<int>(sizeExtra.cx + sizeGlyph.cx * nLarge));
            rectParent.right -= w;
            rectArrow.left = rectParent.right + 1;
            if (sizeExtra != CSize(0, 0))
                rectArrow.OffsetRect(1 - sizeExtra.cx / 2, 1 - sizeExtra.cy / 2);
        } else {
            const int h = std::max(static_cast<int>(rectParent.Width() / 4), static_cast<int>(sizeGlyph.cy + 1));
            rectParent.bottom -= h;
            rectArrow.top = rectParent.bottom;
        }
    }

    // The style bits changed below are for this drawing alone. They are put back before the
    // borders are drawn, since those must follow the real state.
    const UINT uiSavedStyle = m_nStyle;
    const BOOL bSplit = MenuIsRealCommand(m_nID) && !m_bMenuOnly;
    if (pVM->IsMenuFlatLook()) {
        m_nStyle &= ~(TBBS_VIZO_CHECKED | TBBS_VIZO_PRESSED);
    } else {
        // After a click on the arrow the command half should not look pressed; an open popup then
        // sets the pressed bit again for the whole button.
        if (bSplit && m_bClickedOnMenu)
            m_nStyle &= ~TBBS_VIZO_PRESSED;
        if (IsDroppedDown())
            m_nStyle |= TBBS_VIZO_PRESSED;
    }

    const BOOL bSavedFill = m_bDisableFill;
    m_bDisableFill = TRUE;
    // Border drawing is switched off for the base class because the border has to take in the
    // arrow part too and is drawn at the end.
    CVizoToolbarButton::OnDraw(pDC, rectParent, pImages, bHorz, bCustomizeMode, bHighlight, FALSE,
                               bGrayDisabledButtons);
    m_bDisableFill = bSavedFill;

    if (m_bDrawDownArrow) {
        // The arrow moves by one pixel with the pressed look. The shifted rectangle is also the
        // one kept in m_rectArrow.
        if ((m_nStyle & TBBS_VIZO_PRESSED) || IsDroppedDown())
            rectArrow.OffsetRect(1, 1);
        if (bSplit && (bHighlight || (m_nStyle & TBBS_VIZO_PRESSED) || IsDroppedDown()) && !m_bClickedOnMenu)
            pVM->OnDrawMenuButtonSeparator(pDC, this, rectArrow, 2, bHorz);
        const BOOL bDisabled = (m_nStyle & TBBS_VIZO_DISABLED) != 0;
        CVizoMenuImages::IMAGE_STATE state = static_cast<CVizoMenuImages::IMAGE_STATE>(
            pVM->GetMenuArrowImageState(this, bDisabled));
        if (CVizoVisualManager::IsDrawOnGlass() && pVM->IsLightButtonText(this, bHighlight ? 2 : 0))
            state = CVizoMenuImages::ImageWhite;
        CVizoMenuImages::DrawCentered(pDC, CVizoMenuImages::IdArrowDown, rectArrow, state);
    }
    // Kept for OnClick. Without an arrow this is nearly the whole button, which does no harm there
    // because the rectangle is read only when m_bDrawDownArrow is set.
    m_rectArrow = rectArrow;
    m_nStyle = uiSavedStyle;

    if (!bCustomizeMode && bDrawBorder) {
        const BOOL bChecked = (m_nStyle & TBBS_VIZO_CHECKED) != 0;
        const BOOL bPressed = (m_nStyle & TBBS_VIZO_PRESSED) != 0;
        if (bPressed || bChecked || IsDroppedDown()) {
            // With the menu opened from the arrow, the halves get separate borders: state 2 for
            // the command, state 1 for the arrow. The command's border reaches one pixel into the
            // arrow part, so the two meet without a gap.
            if (bSplit && m_bClickedOnMenu && !pVM->IsMenuFlatLook()) {
                CRect rectCommand = rectParent;
                rectCommand.right = rectArrow.left + 1;
                pVM->OnDrawButtonBorder(pDC, this, rectCommand, 2);
                pVM->OnDrawButtonBorder(pDC, this, rectArrow, 1);
            } else {
                pVM->OnDrawButtonBorder(pDC, this, rect, 1);
            }
        } else if (bHighlight && !(m_nStyle & (TBBS_VIZO_DISABLED | TBBS_VIZO_INDETERMINATE))) {
            pVM->OnDrawButtonBorder(pDC, this, rect, 2);
        }
    }
}

void CVizoToolbarMenuButton::DrawAsMenuItem(CDC* pDC, const CRect& rect, CVizoToolBarImages* pImages,
                                            BOOL bCustomizeMode, BOOL bHighlight, BOOL bGrayDisabledButtons,
                                            BOOL bNoHighlightFill)
{
    // Reset on each drawing, then set again below if an owner or the frame paints the image.
    m_bImageDrawnByOwner = FALSE;
    if (pDC == nullptr)
        return;
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const int nScaled3 = CVizoGlobalUtils::ScaleByDPI(3);
    // The old background mode is restored on each way out after this point, including the early
    // ones for labels and list rows.
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);

    if (m_nID == kMenuLabelCommand) {
        const COLORREF clr = pVM->OnDrawMenuLabel(pDC, rect);
        CFont* pOld = pDC->SelectObject(&gd.m_fontBold);
        CRect rectText = rect;
        rectText.DeflateRect(nScaled3, 0);
        rectText.bottom -= 2;
        pDC->SetTextColor(clr);
        pDC->DrawText(m_strText, rectText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        pDC->SelectObject(pOld);
        pDC->SetBkMode(nOldMode);
        return;
    }

    // While customizing, a row looks disabled if its command cannot be customized, whatever its
    // current state.
    const BOOL bDisabled = bCustomizeMode ? !IsCustomizableCommand() : (m_nStyle & TBBS_VIZO_DISABLED) != 0;
    // A row of a drop-down list: the menu's colours, the list's drawing.
    if (CVizoDropDownList* pList = MenuItemDropDownList(m_pWndParent)) {
        // The highlight may change the text colour the item's colour starts from.
        pDC->SetTextColor(pVM->GetMenuItemTextColor(this, bHighlight, bDisabled));
        if (bHighlight)
            pVM->OnHighlightMenuItem(pDC, this, rect);
        // The list's own font is selected just for DrawItem and taken out again, as the device
        // context belongs to the caller.
        CFont* pFont = pList->GetMenuFont();
        CFont* pOldFont = pFont != nullptr ? pDC->SelectObject(pFont) : nullptr;
        pList->DrawItem(pDC, this, bHighlight);
        if (pOldFont != nullptr)
            pDC->SelectObject(pOldFont);
        pDC->SetBkMode(nOldMode);
        return;
    }
    const BOOL bChecked = (m_nStyle & TBBS_VIZO_CHECKED) != 0;
    // A row whose sub-menu is open stays highlighted after the mouse has moved on into it, unless
    // m_bExcludeHighlight is set.
    if (IsDroppedDown() && !m_bExcludeHighlight)
        bHighlight = TRUE;

    const CRect rectColumn = GetImageColumnRect(rect);
    const BOOL bWholeHighlight = pVM->IsHighlightWholeMenuItem();
    BOOL bImageFrame = !bWholeHighlight;
    // The text colour starts as the manager's item colour; a highlight that
    // fills the item may change it (light fills want dark text).
    COLORREF clrText = pVM->GetMenuItemTextColor(this, bHighlight, bDisabled);
    if (bWholeHighlight && bHighlight && !bNoHighlightFill) {
        // The colour is passed through the device context: set first, possibly changed by the
        // highlight, then read back. Reading it without setting it first would pick up whatever
        // the previous row left.
        pDC->SetTextColor(clrText);
        pVM->OnHighlightMenuItem(pDC, this, rect);
        clrText = pDC->GetTextColor();
    }
    // A checked row needs the frame filled here when the manager says it does not frame checked
    // images itself.
    if (bChecked && !pVM->IsCheckedMenuImageFramed())
        bImageFrame = TRUE;
    CRect rectFrame = rectColumn;
    if (bWholeHighlight) {
        // Whole-item looks frame the image inside the item by their padding.
        const CRect rectPadding = pVM->GetMenuItemPadding();
        rectFrame = rect;
        rectFrame.left += rectPadding.left;
        rectFrame.top += rectPadding.top;
        rectFrame.bottom -= rectPadding.bottom;
        rectFrame.right = rectColumn.right;
    } else {
        rectFrame.InflateRect(1, -1);
    }

    const BOOL bNoListImage = CVizoCommandManager::Instance().IsMenuItemWithoutImage(m_nID) ||
                              m_nID == kMenuNoImageFirst || m_nID == kMenuNoImageLast;
    // OnParentChanged switches images off for rows, so this turns them back on: a user button uses
    // its user image, otherwise the command's own image is taken and the user flag dropped. The
    // changed flags stay on the button.
    if (!m_bImage || GetImage() < 0) {
        if (m_bUserButton ? m_iUserImage >= 0 : FALSE) {
            m_bImage = TRUE;
        } else if (m_iImage >= 0) {
            m_bUserButton = FALSE;
            m_bImage = TRUE;
        }
    }
    CVizoToolBarImages* pList = m_bUserButton ? CVizoToolBar::GetUserImages() : pImages;
    const BOOL bHasImage = !bNoListImage && m_bImage && GetImage() >= 0 && pList != nullptr;
    if (bImageFrame && !bNoHighlightFill && !gd.IsHighContrastMode() && bHasImage)
        FillInterior(pDC, rectFrame, bHighlight, TRUE);

    // The image sources are tried in order: image list, the popup's image owner, the documents
    // menu, the frame's hook. The first one that draws sets bImageDrawn and ends the search, so
    // images do not land on top of each other.
    BOOL bImageDrawn = FALSE;
    if (bHasImage) {
        const SIZE sizeImage = pList->GetImageSize();
        const int x = rectColumn.left + (rectColumn.Width() - sizeImage.cx) / 2;
        const int y = rectColumn.top + (rectColumn.Height() - sizeImage.cy) / 2;
        pList->Draw(pDC, x, y, GetImage(), FALSE, bDisabled && bGrayDisabledButtons, FALSE, FALSE,
                    !bHighlight && pVM->m_bFadeInactiveImage);
        bImageDrawn = TRUE;
    }
    // A breadcrumb's menu: the owner draws each item's image.
    if (!bImageDrawn && CVizoPopupMenuBar::s_ownerImageHooks.pfnDrawImage != nullptr) {
        auto* pBar = dynamic_cast<CVizoPopupMenuBar*>(m_pWndParent);
        if (CWnd* pOwner = pBar != nullptr ? pBar->GetImageOwner() : nullptr;
            pOwner != nullptr && CVizoPopupMenuBar::s_ownerImageHooks.pfnDrawImage(pOwner, pDC, m_nID, rectColumn)) {
            m_bImageDrawnByOwner = TRUE;
            bImageDrawn = TRUE;
        }
    }
    // A document of a tab window's documents menu: its icon.
    if (!bImageDrawn) {
        if (HICON hIcon = CVizoTabWnd::GetDocumentsMenuIcon(m_nID)) {
            const int cx = ::GetSystemMetrics(SM_CXSMICON);
            const int cy = ::GetSystemMetrics(SM_CYSMICON);
            ::DrawIconEx(pDC->GetSafeHdc(), rectColumn.left + (rectColumn.Width() - cx) / 2,
                         rectColumn.top + (rectColumn.Height() - cy) / 2, hIcon, cx, cy, 0, nullptr, DI_NORMAL);
            bImageDrawn = TRUE;
        }
    }
    if (!bImageDrawn && s_frameHooks.pfnDrawMenuImage != nullptr) {
        if (CWnd* pFrame = FindFrameFor(m_pWndParent); pFrame != nullptr &&
                                                         s_frameHooks.pfnDrawMenuImage(pFrame, pDC, this, rectColumn)) {
            m_bImageDrawnByOwner = TRUE;
            bImageDrawn = TRUE;
        }
    }
    // With an image, the checked state is shown by a frame around it, if frames are in use;
    // without one, a check mark or radio mark takes the image's place.
    if (bChecked) {
        if (bImageDrawn && bImageFrame) {
            const UINT uiSaved = m_nStyle;
            // The marked bit tells the manager that the row is highlighted as well as checked, and
            // is removed straight after the call.
            if (bHighlight)
                m_nStyle |= TBBS_VIZO_MARKED;
            pVM->OnDrawMenuImageBorder(pDC, this, rectFrame, 1);
            m_nStyle = uiSaved;
        } else if (!bImageDrawn) {
            pVM->OnDrawMenuCheck(pDC, this, rectColumn, bHighlight, m_bIsRadio);
        }
    } else if (bHighlight && bImageDrawn && bImageFrame) {
        pVM->OnDrawMenuImageBorder(pDC, this, rectFrame, 2);
    }
    // The system command glyphs are a last resort, for rows that no image source has filled.
    if (!bImageDrawn) {
        const int nGlyph = GetSystemCommandGlyph(m_nID);
        if (nGlyph >= 0) {
            CRect rectGlyph = rectColumn;
            rectGlyph.right -= pVM->GetMenuImageMargin();
            CVizoMenuImages::DrawCentered(pDC, nGlyph, rectGlyph);
        }
    }

    CRect rectText = rect;
    rectText.left = rectColumn.right + pVM->GetMenuImageMargin() + 2;
    rectText.right -= m_nTextRightInset;
    if (bHighlight && bNoHighlightFill) {
        // The caller filled the highlight: its text colour, whatever the
        // theme's whole-item rule (the item's own highlighted colour is
        // meant for a fill drawn here).
        clrText = pVM->GetHighlightedMenuItemTextColor(this);
    } else if (!bWholeHighlight && bHighlight) {
        {
            // Looks that do not highlight the whole row leave the image column alone: the fill
            // starts one pixel left of the text and ends one pixel before the row's right edge.
            CRect rectHighlight = rect;
            rectHighlight.left = rectText.left - 1;
            rectHighlight.right -= 1;
            pDC->SetTextColor(clrText);
            pVM->OnHighlightMenuItem(pDC, this, rectHighlight);
            clrText = pDC->GetTextColor();
        }
    }
    CString strLabel = m_strText;
    CString strShortcut;
    if (const int nTab = strLabel.Find(L'\t'); nTab >= 0) {
        strShortcut = strLabel.Mid(nTab + 1);
        strLabel = strLabel.Left(nTab);
    }
    // Items that hold a sub-menu, draw an arrow or are menu-only get one at the right edge, and
    // the shortcut has to make room for it.
    const BOOL bArrow = m_nID == kMenuNoCommand || m_bDrawDownArrow || m_bMenuOnly;
    const int nArrowWidth = CVizoMenuImages::GetImageSize().cx;
    // With ScaleByDPI(3) at 3 and a 9-pixel glyph, the shortcut ends 3 + 9 = 12 pixels from the
    // right of the text area, or 21 with an arrow.
    const int nShortcutInset = nScaled3 + nArrowWidth + (bArrow ? nArrowWidth : 0);
    // Selected before measuring, so that a bold default item is shortened by its bold width.
    CFont* pOldFont = m_bDefault ? pDC->SelectObject(&gd.m_fontBold) : nullptr;
    if (!m_bWholeText) {
        // With a text area of 200, an inset of 21 and a 40-pixel shortcut, 139 pixels remain for
        // the label. Without a shortcut the label may use the full width.
        const int nRoom = rectText.Width() - (strShortcut.IsEmpty() ? 0 : nShortcutInset +
                                                                          pDC->GetTextExtent(strShortcut).cx);
        strLabel = FitLabel(pDC, strLabel, nRoom);
    }
    // When keyboard cues are hidden, the mnemonic marks are taken out of the label and prefix
    // handling is turned off, so no letter is underlined. While customizing, the marks are kept.
    const BOOL bStrip = !CVizoToolbarState::ShowKeyboardCues() && !bCustomizeMode;
    if (bStrip)
        VIZOGetGlobalUtils().StripMnemonics(strLabel, TRUE);
    const UINT uiPrefix = bStrip ? DT_NOPREFIX : 0;
    // The manager's own emboss flag: the XP family and the dark looks clear
    // it, where a light copy would make the item read as enabled.
    if (bDisabled && !bHighlight && pVM->m_bEmbossDisabledImage) {
        // The light copy is drawn first, one pixel down and right, so the normal text lies on top
        // of it.
        CRect rectEmboss = rectText;
        rectEmboss.OffsetRect(1, 1);
        pDC->SetTextColor(gd.m_clrBtnHilite);
        pDC->DrawText(strLabel, rectEmboss, DT_SINGLELINE | DT_VCENTER | uiPrefix);
    }
    pDC->SetTextColor(clrText);
    pDC->DrawText(strLabel, rectText, DT_SINGLELINE | DT_VCENTER | uiPrefix);
    if (!strShortcut.IsEmpty()) {
        CRect rectShortcut = rectText;
        rectShortcut.right -= nShortcutInset;
        pDC->DrawText(strShortcut, rectShortcut, DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX);
    }
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
    if (bArrow) {
        CRect rectArrow = rect;
        rectArrow.left = rectArrow.right - nArrowWidth - nScaled3;
        // The arrow points to the side where OpenPopupMenu places the sub-menu: left for a
        // right-to-left parent, otherwise right. Quick customization rows show a down arrow
        // instead.
        const BOOL bRTL = m_pWndParent != nullptr && (m_pWndParent->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
        const int nId = m_bQuickCustomMode ? CVizoMenuImages::IdArrowDown
                                           : (bRTL ? CVizoMenuImages::IdArrowLeft : CVizoMenuImages::IdArrowRight);
        CVizoMenuImages::DrawCentered(pDC, nId, rectArrow,
                                      CVizoMenuImages::GetStateByColor(clrText, FALSE));
    }
    pDC->SetBkMode(nOldMode);
}

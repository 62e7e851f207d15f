/*
 * Turns a Windows menu into a bar of buttons and back, and sizes, places and paints those buttons
 * inside a popup. ImportFromMenu lets the receiving window update the menu, then adds its items,
 * leaving out rarely used ones where that is permitted. CalcSize measures the rows and stores the
 * right edge of each column in m_arColumns; LayoutButtons combines those edges with the scroll
 * offset m_iOffset to give the buttons their rectangles, an empty one marking a button that is not
 * shown. Image size, row height and command target depend on the popup found through
 * GetParentPopup. The delayed open and close buttons are borrowed pointers, dropped before their
 * button is removed.
 */
#include "VizoPopupMenuBar.h"

#include "VizoCmdUsageCount.h"
#include "VizoCommandManager.h"
#include "VizoCustomizeButton.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoMemDC.h"
#include "VizoMenuBar.h"
#include "VizoFrameServices.h"
#include "VizoPopupMenu.h"
#include "VizoPopupMenuLink.h"
#include "VizoRegistrySP.h"
#include "VizoTearOffManager.h"
#include "VizoToolbarMenuButton.h"
#include "VizoToolbarServices.h"
#include "VizoVisualManager.h"
#include "VizoWorkspace.h"

#include "Collections.h"
#include "DC.h"
#include "Resources.h"
#include "WinKeys.h"

#include <algorithm>
#include <cwctype>

IMPLEMENT_DYNCREATE(CVizoPopupMenuBar, CVizoToolBar)

int* CVizoPopupMenuBar::s_pTrackedCommand = nullptr;
int CVizoPopupMenuBar::m_nShowDelay = -1;
int CVizoPopupMenuBar::m_nLastCommandIndex = -1;

namespace {

// Runs for m_pDelayedOpenButton, and kPBarCloseTimer for m_pDelayedCloseButton;
// ForgetDelayedButton stops the timer together with its pointer.
constexpr UINT_PTR kPBarOpenTimer = 1;
constexpr UINT_PTR kPBarCloseTimer = 2;
// The id given to items that open a sub-menu, which have no command of their own; ExportToMenu
// tests for the same value to recognise them.
constexpr UINT kPBarNoCommand = static_cast<UINT>(-1);
// Labels are read this far.
constexpr int kPBarMaxLabel = 1024;
// Bounds the items read from a menu and from saved state.
constexpr int kPBarMaxItems = 1024;
// A virtual list's height stays far from int overflow in the placement.
constexpr long long kPBarMaxVirtualHeight = 1 << 28;
// Milliseconds, used when the setting is missing, is not a plain string or does not start with a
// number.
constexpr int kPBarDefaultShowDelay = 500;
// Milliseconds; larger and negative settings both end up here.
constexpr int kPBarMaxShowDelay = 5000;

CVizoToolbarMenuButton* PBarMenuButton(CVizoToolbarButton* pButton)
{
    return pButton != nullptr ? DYNAMIC_DOWNCAST(CVizoToolbarMenuButton, pButton) : nullptr;
}



// The menu item's mnemonic, upper-cased; 0 for none.
UINT PBarMnemonic(const CString& strText)
{
    // Stops one short of the end, so strText[i + 1] is in range and a trailing ampersand counts as
    // no mnemonic.
    const int n = strText.GetLength();
    for (int i = 0; i + 1 < n; ++i) {
        if (strText[i] != L'&')
            continue;
        // A doubled ampersand is a literal one, and both characters are skipped. In "A && &B" the
        // pair is passed over and the result is 'B'.
        if (strText[i + 1] == L'&') {
            ++i;
            continue;
        }
        return static_cast<UINT>(std::towupper(static_cast<wint_t>(strText[i + 1])));
    }
    return 0;
}

// Reads one item by position into a new button that the caller owns; null when the item cannot be
// read. The contents of a sub-menu are not read here: BuildOriginalItems adds them itself,
// SetOrigButtonsFromResource leaves them out.
CVizoToolbarMenuButton* PBarItemFromMenu(HMENU hMenu, int nPos)
{
    WCHAR szText[kPBarMaxLabel + 1] = {};
    MENUITEMINFOW mii{};
    mii.cbSize = sizeof(mii);
    mii.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING;
    mii.dwTypeData = szText;
    // The count includes the terminating null, so a longer label is cut to kPBarMaxLabel
    // characters.
    mii.cch = kPBarMaxLabel + 1;
    if (!::GetMenuItemInfoW(hMenu, static_cast<UINT>(nPos), TRUE, &mii))
        return nullptr;
    auto* pItem = new CVizoToolbarMenuButton;
    pItem->m_bMenuMode = TRUE;
    // A separator needs neither text nor id, so it returns before those are set.
    if (mii.fType & MFT_SEPARATOR) {
        pItem->m_nStyle |= TBBS_VIZO_SEPARATOR;
        return pItem;
    }
    pItem->m_strText = CString(szText).Left(kPBarMaxLabel);
    pItem->m_nID = mii.hSubMenu != nullptr ? kPBarNoCommand : mii.wID;
    if (mii.fState & MFS_CHECKED)
        pItem->m_nStyle |= TBBS_VIZO_CHECKED;
    if (mii.fState & (MFS_DISABLED | MFS_GRAYED))
        pItem->m_nStyle |= TBBS_VIZO_DISABLED;
    return pItem;
}

// The registry key shared by LoadState and SaveState, which must be given the same profile, index
// and id to meet. An id of -1 means the menu is known by its index: index 2 with id -1 ends in
// "-2", index 2 with id 130 ends in "-130".
CString PBarStateKey(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    CString strKey;
    strKey.Format(L"%sZUZPopupMenuBar-%d", VIZOGetRegPath(L"ZUZPopupMenuBars", lpszProfileName).GetString(),
                  uiID == static_cast<UINT>(-1) ? nIndex : static_cast<int>(uiID));
    return strKey;
}



} // namespace

// "MenuShowDelay" as the desktop settings hold it: a decimal number of
// milliseconds, capped; anything unreadable keeps the default.
int CVizoPopupMenuBar::ReadShowDelay()
{
    // The value is parsed by hand: leading spaces, one sign, then digits up to the first other
    // character. "400" gives 400, "9000" and "-5" give 5000, and "abc" gives the default 500.
    HKEY hKey = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return kPBarDefaultShowDelay;
    WCHAR szValue[32] = {};
    DWORD dwType = 0;
    // Leaves room for a terminator, as registry strings need not be stored with one. A value too
    // long for the buffer makes the query fail and yields the default.
    DWORD dwSize = sizeof(szValue) - sizeof(WCHAR);
    const LONG lResult =
        ::RegQueryValueExW(hKey, L"MenuShowDelay", nullptr, &dwType, reinterpret_cast<LPBYTE>(szValue), &dwSize);
    ::RegCloseKey(hKey);
    if (lResult != ERROR_SUCCESS || dwType != REG_SZ)
        return kPBarDefaultShowDelay;
    // dwSize now holds the bytes read, so this ends the text right behind them, at index 31 at the
    // latest.
    szValue[std::min<size_t>(dwSize / sizeof(WCHAR), 31)] = 0;
    const WCHAR* p = szValue;
    while (*p == L' ')
        ++p;
    BOOL bNegative = FALSE;
    if (*p == L'-' || *p == L'+') {
        bNegative = *p == L'-';
        ++p;
    }
    if (*p < L'0' || *p > L'9')
        return kPBarDefaultShowDelay;
    long long nValue = 0;
    // Capping at every digit keeps a very long number from overflowing, and the cap is still far
    // above kPBarMaxShowDelay, so the test below sees it as too large.
    for (; *p >= L'0' && *p <= L'9'; ++p)
        nValue = std::min<long long>(nValue * 10 + (*p - L'0'), 1000000000LL);
    if (bNegative || nValue > kPBarMaxShowDelay)
        return kPBarMaxShowDelay;
    return static_cast<int>(nValue);
}

// ---------------------------------------------------------------- life

CVizoPopupMenuBar::CVizoPopupMenuBar()
{
    m_bMenuMode = TRUE;
}

// The delayed buttons are borrowed and just forgotten, while the buttons in m_OrigItems belong to
// this bar and are deleted.
CVizoPopupMenuBar::~CVizoPopupMenuBar()
{
    m_pDelayedOpenButton = nullptr;
    m_pDelayedCloseButton = nullptr;
    for (CVizoToolbarButton* p : m_OrigItems)
        delete p;
    m_OrigItems.clear();
}

BOOL CVizoPopupMenuBar::CreateBar(CWnd* pParent, DWORD dwStyle, const RECT& rect, UINT nID)
{
    // CS_DBLCLKS is needed for the window to receive double-click messages. No background brush is
    // given, so Windows does not erase the bar by itself.
    const LPCTSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW));
    return CWnd::CreateEx(0, cls, L"", dwStyle | WS_CHILD, rect, pParent, nID);
}

// Drops a button from both delayed slots and stops the matching timers. One button may sit in both
// slots, so the two tests are independent. Null is accepted, which lets callers pass an unchecked
// GetButton result or an empty slot.
void CVizoPopupMenuBar::ForgetDelayedButton(const CVizoToolbarButton* pButton)
{
    if (pButton == nullptr)
        return;
    if (pButton == m_pDelayedOpenButton) {
        m_pDelayedOpenButton = nullptr;
        // Without a window no timer can be running, and KillTimer needs a valid handle.
        if (GetSafeHwnd() != nullptr)
            KillTimer(kPBarOpenTimer);
    }
    if (pButton == m_pDelayedCloseButton) {
        m_pDelayedCloseButton = nullptr;
        if (GetSafeHwnd() != nullptr)
            KillTimer(kPBarCloseTimer);
    }
}

BOOL CVizoPopupMenuBar::RemoveButton(int iIndex)
{
    // Must come before the base call: the pointer has to be compared and its timer stopped while
    // the button still exists.
    ForgetDelayedButton(GetButton(iIndex));
    return CVizoToolBar::RemoveButton(iIndex);
}

void CVizoPopupMenuBar::RemoveAllButtons()
{
    // A timer must not reach a deleted button.
    ForgetDelayedButton(m_pDelayedOpenButton);
    // When one button filled both slots, the call above has already cleared this one, and null
    // does nothing.
    ForgetDelayedButton(m_pDelayedCloseButton);
    CVizoToolBar::RemoveAllButtons();
    // These are indexes into the list just emptied, so each goes back to -1, meaning none.
    m_iButtonCapture = m_iHighlighted = m_iSelected = m_iDropDownIndex = -1;
}

// Null while the bar has no window and when its parent is some other kind of window, so callers
// have to test the result.
CVizoPopupMenu* CVizoPopupMenuBar::GetParentPopup() const
{
    CWnd* pParent = GetSafeHwnd() != nullptr ? GetParent() : nullptr;
    return pParent != nullptr ? DYNAMIC_DOWNCAST(CVizoPopupMenu, pParent) : nullptr;
}

CWnd* CVizoPopupMenuBar::GetMessageTarget() const
{
    // Order of preference: the popup's message window if it is still alive, then the popup's
    // owner, then the bar's own owner, and its parent last.
    if (CVizoPopupMenu* pPopup = GetParentPopup()) {
        if (CWnd* pReceiver = pPopup->GetMessageWnd(); pReceiver != nullptr && pReceiver->GetSafeHwnd() != nullptr)
            return pReceiver;
        if (CWnd* pOwner = pPopup->GetOwnerWnd(); pOwner != nullptr)
            return pOwner;
    }
    return GetOwner() != nullptr ? GetOwner() : GetParent();
}

// ---------------------------------------------------------------- sizes

CSize CVizoPopupMenuBar::GetMenuImageSizeForBar() const
{
    // A locked related toolbar decides the image size, so the menu's images match that toolbar's;
    // otherwise the common menu image size holds.
    if (m_pRelatedToolbar != nullptr && m_pRelatedToolbar->IsLocked())
        return m_pRelatedToolbar->GetLockedImageSize();
    return CVizoToolBar::GetMenuImageSize();
}

// The space kept for a menu with nothing to show, scaled to the screen's DPI. CalcSize adds its
// two-pixel border to it, so at 96 DPI an empty menu measures 52 by 22.
CSize CVizoPopupMenuBar::GetEmptyMenuSize() const
{
    return CSize(CVizoGlobalUtils::ScaleByDPI(50), CVizoGlobalUtils::ScaleByDPI(20));
}

CVizoPopupMenuBar::OwnerImageHooks CVizoPopupMenuBar::s_ownerImageHooks;

// The window that supplies its own menu images, or null when the context menu manager does not ask
// for such images or no live window is found. Popup message window first, owner second, as in
// GetMessageTarget.
CWnd* CVizoPopupMenuBar::GetImageOwner() const
{
    if (g_pContextMenuManager == nullptr || !g_pContextMenuManager->m_bMenuOwnerImages)
        return nullptr;
    CVizoPopupMenu* pPopup = GetParentPopup();
    if (pPopup == nullptr)
        return nullptr;
    CWnd* pOwner = pPopup->GetMessageWnd();
    if (pOwner == nullptr || pOwner->GetSafeHwnd() == nullptr)
        pOwner = pPopup->GetOwnerWnd();
    return pOwner != nullptr && pOwner->GetSafeHwnd() != nullptr ? pOwner : nullptr;
}

// Zero by zero means there are no owner images; callers use the size only when both sides are
// positive.
CSize CVizoPopupMenuBar::GetSpecialImageSize() const
{
    // The hook is tested first, so no owner is looked up when there is nothing to call.
    CWnd* pOwner = s_ownerImageHooks.pfnImageSize != nullptr ? GetImageOwner() : nullptr;
    return pOwner != nullptr ? s_ownerImageHooks.pfnImageSize(pOwner) : CSize(0, 0);
}

// Owner images come first, then the locked button size, then the usual menu image size. Measuring,
// layout and the gutter all take the size from here and therefore agree.
CSize CVizoPopupMenuBar::GetCurrentMenuImageSize() const
{
    const CSize sizeSpecial = GetSpecialImageSize();
    if (sizeSpecial.cx > 0 && sizeSpecial.cy > 0)
        return sizeSpecial;
    if (m_bLocked) {
        const CSize size = GetLockedButtonSize(FALSE);
        // The locked size is scaled to the DPI here, while the other two sizes are returned as
        // they are supplied.
        return CSize(CVizoGlobalUtils::ScaleByDPI(size.cx), CVizoGlobalUtils::ScaleByDPI(size.cy));
    }
    return GetMenuImageSizeForBar();
}

int CVizoPopupMenuBar::GetGutterWidth() const
{
    if (!HasGutter())
        return 0;
    // Image width, two pixels and the theme's margin on both sides: a 16-pixel image with a margin
    // of 2 gives 16 + 2 + 4 = 22.
    int nWidth = GetCurrentMenuImageSize().cx + 2 + 2 * CVizoVisualManager::GetActive()->GetMenuImageMargin();
    // Image column mode 0 doubles the column, so the 22 of such a menu become 44.
    if (CVizoPopupMenu* pPopup = GetParentPopup(); pPopup != nullptr && VIZOPopupImageColumnMode(pPopup) == 0)
        nWidth *= 2;
    return nWidth;
}

// m_nMeasuredRowHeight is -1 when no height was measured, and the maximum then ignores it. With
// 32-pixel owner images and no measured height a row is 32 + 4 = 36 high.
int CVizoPopupMenuBar::GetRowHeight() const
{
    const CSize sizeSpecial = GetSpecialImageSize();
    if (sizeSpecial.cx > 0 && sizeSpecial.cy > 0)
        return std::max<int>(sizeSpecial.cy, m_nMeasuredRowHeight) + 4;
    return std::max(CVizoToolBar::GetRowHeight(), m_nMeasuredRowHeight);
}

CSize CVizoPopupMenuBar::GetExtraSize() const
{
    // The cast is needed because measuring changes the bar: CalcSize may rebuild m_arColumns and
    // resets m_nMeasuredRowHeight even though this method is const.
    return const_cast<CVizoPopupMenuBar*>(this)->CalcSize(FALSE);
}

CSize CVizoPopupMenuBar::GetExtraSize(BOOL bVertical) const
{
    return const_cast<CVizoPopupMenuBar*>(this)->CalcSize(bVertical);
}

CSize CVizoPopupMenuBar::CalcSize(BOOL bVertical)
{
    if (IsCellGrid()) {
        const CSize sizeCell = GetCellSize();
        const int cols = std::max(1, m_nColumns);
        // Rounds up, so a partly filled last row counts: 10 cells in 4 columns give (10 + 3) / 4 =
        // 3 rows. An empty grid still takes the height of one row.
        const int rows = (GetCount() + cols - 1) / cols;
        return CSize(cols * sizeCell.cx, std::max(1, rows) * sizeCell.cy);
    }
    if (m_bPaletteMode)
        return CVizoToolBar::GetExtraSize(bVertical);

    const CVizoGlobalData& gd = VIZOGetGlobalData();
    // A screen device context is used because the size can be asked for before the bar has a
    // window of its own.
    CWindowDC dc(nullptr);
    CFont* pOldFont = dc.SelectObject(const_cast<CFont*>(&gd.m_fontRegular));
    const int nRowHeight = m_nMeasuredRowHeight > 0 ? m_nMeasuredRowHeight : gd.m_nTextHeightHorz;
    // Rebuilt below as the right edge of each column from left to right; LayoutButtons relies on
    // that order.
    m_arColumns.clear();

    // The buttons are walked in list order: asking for each by index walks
    // the list again every time, quadratic in a long list.
    BOOL bAllHidden = GetCount() > 0 && IsHideNonPermittedCommands();
    // Ends at the first permitted command, since one is enough to make the menu non-empty.
    for (POSITION pos = m_Buttons.GetHeadPosition(); bAllHidden && pos != nullptr;)
        if (IsCommandPermitted(static_cast<CVizoToolbarButton*>(m_Buttons.GetNext(pos))->m_nID))
            bAllHidden = FALSE;

    CSize size;
    if (GetCount() == 0 || bAllHidden) {
        size = GetEmptyMenuSize();
        size.cx += 2;
        size.cy += 2;
    } else {
        const CSize sizeImage = GetCurrentMenuImageSize();
        // The smallest space an item is offered: the image with a pixel on each side, and at least
        // one text row high.
        const CSize sizeDefault(sizeImage.cx + 2, std::max<int>(nRowHeight, sizeImage.cy + 2));
        const BOOL bCustomizing = IsCustomizeMode();
        const int nSeparator = CVizoGlobalUtils::ScaleByDPI(8);
        const int nTabExtra = CVizoGlobalUtils::ScaleByDPI(10);
        int nColumnWidth = 0, nColumnHeight = 0, nTotalWidth = 0, nTotalHeight = 0, nFirstRowHeight = 0;
        for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
            auto* pButton = static_cast<CVizoToolbarButton*>(m_Buttons.GetNext(pos));
            // In a virtual list the visible flag decides, elsewhere the command's hidden state;
            // LayoutButtons makes the same choice.
            if (IsVirtual() ? !pButton->m_bVisible : IsCommandHidden(pButton->m_nID))
                continue;
            // A break opens a new column once the present one has some height, so a leading break
            // leaves no empty column. Breaks are ignored while customising, which keeps the items
            // in one column.
            if ((pButton->m_nStyle & TBBS_VIZO_BREAK) != 0 && !bCustomizing && nColumnHeight > 0) {
                nTotalHeight = std::max(nTotalHeight, nColumnHeight);
                // Two columns 100 and 80 wide store 101 here and 182 at the end. LayoutButtons
                // then places the first from 0 to 101 and the second from 102 to 182.
                m_arColumns.push_back(nTotalWidth + nColumnWidth + 1);
                nTotalWidth += nColumnWidth;
                nColumnWidth = nColumnHeight = 0;
            }
            // A separator adds height but no width, as it stretches to whatever width the other
            // items need.
            if (pButton->IsSeparator()) {
                nColumnHeight += nSeparator;
                continue;
            }
            CFont* pOld = nullptr;
            // The default item is drawn bold, and bold text is wider, so it has to be measured in
            // that font. LayoutButtons does the same.
            if (m_uiDefaultMenuCmdId != 0 && pButton->m_nID == m_uiDefaultMenuCmdId)
                pOld = dc.SelectObject(const_cast<CFont*>(&gd.m_fontBold));
            CSize sizeItem = pButton->CalcSize(&dc, sizeDefault, TRUE);
            if (pOld != nullptr)
                dc.SelectObject(pOld);
            // A tab parts the label from its shortcut text, and the extra width keeps the two from
            // touching.
            if (pButton->m_strText.Find(L'\t') >= 0)
                sizeItem.cx += nTabExtra;
            // Records whether the whole text fits within the maximum width less the two border
            // pixels: with a maximum of 200, an item 198 wide fits and one 199 wide does not.
            pButton->m_bWholeText = m_nMaxWidth <= 0 || sizeItem.cx <= m_nMaxWidth - 2;
            if (nFirstRowHeight == 0)
                nFirstRowHeight = sizeItem.cy;
            nColumnHeight += sizeItem.cy;
            nColumnWidth = std::max<int>(nColumnWidth, sizeItem.cx);
        }
        // The last column was not closed by a break, so its height is compared here; the tallest
        // column sets the height.
        nTotalHeight = std::max(nTotalHeight, nColumnHeight);
        // Virtual rows: as high as every row, each as high as the first
        // button (one column; bounded far below int overflow).
        if (IsVirtual() && nFirstRowHeight > 0)
            nTotalHeight = static_cast<int>(std::min<long long>(
                static_cast<long long>(nFirstRowHeight) * GetRowCount(), kPBarMaxVirtualHeight));
        // The two extra pixels each way are the border; LayoutButtons starts its rows one pixel
        // down for the same reason.
        size = CSize(nTotalWidth + nColumnWidth + 2, nTotalHeight + 2);
    }
    // The minimum is applied after the maximum and so wins when they conflict: a maximum of 100
    // with a minimum of 120 gives 120.
    if (m_nMaxWidth > 0)
        size.cx = std::min<int>(size.cx, m_nMaxWidth);
    if (m_nMinWidth > 0)
        size.cx = std::max<int>(size.cx, m_nMinWidth);
    // Stored after the width limits, so the last column ends at the final width and not at the one
    // first measured.
    m_arColumns.push_back(size.cx);
    // The old font must be back before the device context is destroyed, because the selected font
    // belongs to the global data.
    dc.SelectObject(pOldFont);
    // A measured row height counts for one pass; both CalcSize and LayoutButtons clear it when
    // they finish.
    m_nMeasuredRowHeight = -1;
    return size;
}

// ---------------------------------------------------------------- layout

void CVizoPopupMenuBar::LayoutButtons()
{
    // RecalcLayout sends every bar that is not a cell grid back here. Both methods test
    // IsCellGrid, so the two calls cannot go round in a circle.
    if (IsCellGrid()) {
        RecalcLayout();
        return;
    }
    if (GetSafeHwnd() == nullptr || m_bLayoutLocked)
        return;
    if (m_bPaletteMode) {
        CVizoToolBar::LayoutButtons();
        UpdateTooltips(TRUE);
        return;
    }
    // The separator insets are fetched when first needed and then kept, with a left inset of 0
    // meaning not fetched yet.
    if (m_xSeparatorOffsetLeft == 0) {
        int nOffset = 0, nGlyph = 0;
        CVizoToolbarMenuButton::GetMenuGlyphMetrics(nOffset, nGlyph);
        m_xSeparatorOffsetLeft = nOffset;
        m_xSeparatorOffsetRight = nGlyph;
    }
    // Edges from an earlier CalcSize are used as they stand; measuring happens here only when
    // there are none.
    if (m_arColumns.empty())
        CalcSize(FALSE);

    CRect rectClient;
    GetClientRect(&rectClient);
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    CWindowDC dc(nullptr);
    CFont* pOldFont = dc.SelectObject(const_cast<CFont*>(&gd.m_fontRegular));
    const CSize sizeImage = GetCurrentMenuImageSize();
    const int nTextHeight = m_nMeasuredRowHeight > 0 ? m_nMeasuredRowHeight : gd.m_nTextHeightHorz;
    const CSize sizeDefault(sizeImage.cx + 2, std::max<int>(nTextHeight, sizeImage.cy + 2));
    int nRowUnit = GetRowHeight();
    // With a list scroll bar the rows scroll in the popup's row unit, so the offset has to be
    // multiplied by that height.
    if (CVizoPopupMenu* pPopup = GetParentPopup(); pPopup != nullptr && m_pListScrollBar != nullptr)
        nRowUnit = VIZOPopupRowHeight(pPopup);
    const BOOL bCustomizing = IsCustomizeMode();
    const int nSeparator = CVizoGlobalUtils::ScaleByDPI(8);
    // Virtual rows are bound from the offset on: their first button is on top.
    if (IsVirtual())
        BindVirtualRows(rectClient.Height(), nRowUnit);
    // Scrolling moves the first row above the client area: with an offset of 3 and a unit of 20
    // the rows start at -60 + 1 = -59. Virtual rows start at the top, as their offset was already
    // used in binding them.
    const int yTop = rectClient.top - (IsVirtual() ? 0 : m_iOffset) * nRowUnit + 1;

    size_t iColumn = 0;
    int xLeft = rectClient.left;
    int xRight = m_arColumns.empty() ? rectClient.right : m_arColumns[0];
    int y = yTop;
    BOOL bFirstInColumn = TRUE;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
        auto* pButton = static_cast<CVizoToolbarButton*>(m_Buttons.GetNext(pos));
        // The test against the number of columns keeps the index inside m_arColumns when there are
        // more breaks than stored edges; the items then stay in the last column.
        if ((pButton->m_nStyle & TBBS_VIZO_BREAK) != 0 && !bCustomizing && !bFirstInColumn &&
            iColumn + 1 < m_arColumns.size()) {
            xLeft = m_arColumns[iColumn] + 1;
            ++iColumn;
            xRight = m_arColumns[iColumn];
            y = yTop;
        }
        if (IsVirtual() ? !pButton->m_bVisible : IsCommandHidden(pButton->m_nID)) {
            pButton->m_bVisible = FALSE;
            // An empty rectangle is how the rest of the bar knows a button is not shown: the
            // scroll correction below and the run painting skip it, and a drop point cannot fall
            // into it.
            pButton->SetRect(CRect(0, 0, 0, 0));
            continue;
        }
        bFirstInColumn = FALSE;
        if (pButton->IsSeparator()) {
            pButton->SetRect(CRect(xLeft + m_xSeparatorOffsetLeft, y, xRight - m_xSeparatorOffsetRight, y + nSeparator));
            y += nSeparator;
            continue;
        }
        CFont* pOld = nullptr;
        if (m_uiDefaultMenuCmdId != 0 && pButton->m_nID == m_uiDefaultMenuCmdId)
            pOld = dc.SelectObject(const_cast<CFont*>(&gd.m_fontBold));
        const CSize sizeItem = pButton->CalcSize(&dc, sizeDefault, TRUE);
        if (pOld != nullptr)
            dc.SelectObject(pOld);
        // An item fills its column's whole width, and the maximum keeps the rectangle from turning
        // inside out when the right edge lies left of the column.
        pButton->SetRect(CRect(xLeft, y, std::max(xRight, xLeft), y + sizeItem.cy));
        y += sizeItem.cy;
    }
    dc.SelectObject(pOldFont);
    // Scrolled by its buttons in one column, the first visible row starts
    // at the client top by its own place, not by a row unit that may differ
    // from the rows' real heights: nothing of the row above shows under the
    // scroll-up button, and no gap is left at the bottom. (A list with its
    // scroll bar keeps its rows on the row unit.)
    if (!IsVirtual() && m_pListScrollBar == nullptr && m_iOffset > 0 && m_arColumns.size() <= 1) {
        // With an offset of 3, a unit of 20 and rows really 22 high, the fourth row lands at -59 +
        // 66 = 7. All shown buttons then move up by 7 and that row starts exactly at the client
        // top. Hidden buttons are passed over when looking for the first row.
        int dy = 0;
        for (int i = m_iOffset; i < GetCount(); ++i)
            if (const CVizoToolbarButton* pFirst = GetButton(i); pFirst != nullptr && !pFirst->m_rect.IsRectEmpty()) {
                dy = pFirst->m_rect.top - rectClient.top;
                break;
            }
        if (dy != 0)
            for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
                auto* pButton = static_cast<CVizoToolbarButton*>(m_Buttons.GetNext(pos));
                if (!pButton->m_rect.IsRectEmpty()) {
                    CRect rect = pButton->m_rect;
                    rect.OffsetRect(0, -dy);
                    pButton->SetRect(rect);
                }
            }
    }

    RebuildAccelerationKeys();
    m_nMeasuredRowHeight = -1;
    // A popup that opens under the cursor ignores the release of the
    // button that opened it.
    CPoint pt;
    ::GetCursorPos(&pt);
    // The hit test comes after all rectangles are set, since it has to see the new places and not
    // the old ones.
    ScreenToClient(&pt);
    if (HitTest(pt) >= 0)
        m_bButtonUpMayAct = FALSE;
    UpdateTooltips(TRUE);
}

// Fills a cell grid row by row. With 4 columns and cells of 24 by 22, the button at index 6 goes
// to column 2 of row 1, at x 48 and y 22. Other bars are passed to LayoutButtons.
void CVizoPopupMenuBar::RecalcLayout()
{
    if (!IsCellGrid()) {
        LayoutButtons();
        return;
    }
    const CSize sizeCell = GetCellSize();
    const int cols = std::max(1, m_nColumns);
    for (int i = 0; i < GetCount(); ++i) {
        const int x = (i % cols) * sizeCell.cx, y = (i / cols) * sizeCell.cy;
        GetButton(i)->m_rect = CRect(x, y, x + sizeCell.cx, y + sizeCell.cy);
    }
    if (GetSafeHwnd())
        Invalidate();
}

// Lays out and repaints before returning. In customise mode the popup is laid out again too, as a
// changed item can change the size the frame needs; RecalcAfterChange leaves the frame alone.
void CVizoPopupMenuBar::AdjustBarLayout()
{
    LayoutButtons();
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    if (IsCustomizeMode())
        if (CVizoPopupMenu* pPopup = GetParentPopup())
            VIZOPopupRecalcLayout(pPopup);
}

void CVizoPopupMenuBar::RecalcAfterChange()
{
    LayoutButtons();
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// Normally the separator's own rectangle. In a palette, a button that ends its row yields a
// five-pixel strip below it across the whole client width instead.
void CVizoPopupMenuBar::CalcSeparatorRect(CVizoToolbarButton* pButton, CRect& rectSeparator, BOOL bHorz)
{
    rectSeparator = pButton->m_rect;
    if (m_bPaletteMode && pButton->m_bWrap && GetSafeHwnd() != nullptr) {
        CRect rectClient;
        GetClientRect(&rectClient);
        rectSeparator.left = rectClient.left;
        rectSeparator.right = rectClient.right;
        rectSeparator.top = pButton->m_rect.bottom;
        rectSeparator.bottom = rectSeparator.top + 5;
    }
    (void)bHorz;
}

void CVizoPopupMenuBar::DrawSeparator(CDC* pDC, const CRect& rect, BOOL /*bHorz*/)
{
    // A menu is a vertical bar: its items are parted by a line across it
    // (the managers draw a vertical line for a horizontal bar's flag).
    CVizoVisualManager::GetActive()->OnDrawSeparator(pDC, this, rect, FALSE);
}

// Draws a two-pixel line through the middle of m_rectDrag with a two-pixel upright at each end.
// Palettes show no marker, matching FindDropIndex, which gives them no drop place.
void CVizoPopupMenuBar::DrawDragMarker(CDC* pDC)
{
    if (m_bPaletteMode || pDC == nullptr)
        return;
    CPen* pOldPen = pDC->SelectObject(&m_penDrag);
    for (int i = 0; i < 2; ++i) {
        const int y = m_rectDrag.CenterPoint().y + i;
        pDC->MoveTo(m_rectDrag.left, y);
        pDC->LineTo(m_rectDrag.right, y);
        pDC->MoveTo(m_rectDrag.left + i, m_rectDrag.top);
        pDC->LineTo(m_rectDrag.left + i, m_rectDrag.bottom);
        pDC->MoveTo(m_rectDrag.right - i - 1, m_rectDrag.top);
        // One less than the right edge, because that edge already lies outside the rectangle.
        pDC->LineTo(m_rectDrag.right - i - 1, m_rectDrag.bottom);
    }
    pDC->SelectObject(pOldPen);
}

// Finds where a dropped item would go and the six-pixel marker rectangle for it; -1 with an empty
// rectangle when the point is on no row.
int CVizoPopupMenuBar::FindDropIndex(CPoint point, CRect& rectDrag) const
{
    rectDrag.SetRectEmpty();
    if (m_bPaletteMode)
        return -1;
    CRect rectClient;
    if (GetSafeHwnd() != nullptr)
        GetClientRect(&rectClient);
    if (GetCount() == 0) {
        // An empty menu accepts a drop anywhere, with the marker along its top edge.
        rectDrag = CRect(rectClient.left, rectClient.top, rectClient.right, rectClient.top + 6);
        return 0;
    }
    for (int i = 0; i < GetCount(); ++i) {
        const CRect rect = GetButton(i)->m_rect;
        if (point.y < rect.top || point.y >= rect.bottom)
            continue;
        // For a row from 20 to 40, a point at 35 is in the lower half and gives the next index
        // with the marker from 37 to 43. A point at 30 or above gives this index with the marker
        // from 17 to 23.
        const BOOL bLower = point.y > rect.CenterPoint().y;
        const int y = (bLower ? rect.bottom : rect.top) - 3;
        rectDrag = CRect(rect.left, y, rect.right, y + 6);
        return bLower ? i + 1 : i;
    }
    return -1;
}

DROPEFFECT CVizoPopupMenuBar::OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    CVizoPopupMenu* pPopup = GetParentPopup();
    // Bit 8 is MK_CONTROL, the Ctrl key, which makes the drag a copy. Without it the button would
    // be moved into the very menu that hangs from it, so that is refused, while a copy goes on to
    // the base class.
    if ((dwKeyState & 8) == 0 && pPopup != nullptr && pPopup->m_pParentButton != nullptr &&
        static_cast<CVizoToolbarButton*>(pPopup->m_pParentButton) == m_pDragButton)
        return DROPEFFECT_NONE;
    return CVizoToolBar::OnDragOver(pDataObject, dwKeyState, point);
}

// Turns whatever the base class makes into a menu button, because a popup shows its items as such.
// The result belongs to the caller, and null means nothing can be dropped.
CVizoToolbarButton* CVizoPopupMenuBar::CreateDroppedButton(COleDataObject* pDataObject)
{
    CVizoToolbarButton* pButton = CVizoToolBar::CreateDroppedButton(pDataObject);
    if (pButton == nullptr)
        return nullptr;
    if (pButton->IsKindOf(RUNTIME_CLASS(CVizoToolbarMenuButton)))
        return pButton;
    // A locked button passes on no image, and m_bImage below is switched off to match.
    const int iImage = pButton->m_bLocked ? -1 : pButton->GetImage();
    auto* pMenuButton = new CVizoToolbarMenuButton(pButton->m_nID, nullptr, iImage, pButton->m_strText,
                                                   pButton->m_bUserButton);
    pMenuButton->m_bText = TRUE;
    pMenuButton->m_bImage = !pButton->m_bLocked;
    // The old button fills in the new one and so must live until this call is done; it is deleted
    // right after, whatever the outcome.
    const BOOL bFilled = pButton->FillCustomizeEntry(pMenuButton);
    delete pButton;
    // An item without text would be an unreadable row, so the new button is given up and nothing
    // is dropped.
    if (!bFilled || pMenuButton->m_strText.IsEmpty()) {
        delete pMenuButton;
        return nullptr;
    }
    return pMenuButton;
}

// ---------------------------------------------------------------- drawing

void CVizoPopupMenuBar::OnFillBackground(CDC* pDC, CDC* /*pDCParent*/)
{
    // The shading marks rarely used items, which makes sense only with personalised menus on,
    // outside customising and in a menu dropped from a button that permits it.
    if (pDC == nullptr || IsCustomizeMode() || !m_bRecentlyUsedMenus || m_bPaletteMode)
        return;
    CVizoPopupMenu* pPopup = GetParentPopup();
    if (pPopup == nullptr || pPopup->m_pParentButton == nullptr || !pPopup->m_pParentButton->MenuOptionTrueHookB())
        return;
    if (!CCmdUsageCount::Instance().HasMinimumUses())
        return;
    // Runs of rarely used items get the theme's run fill; a separator
    // between two of them stays inside the run.
    CRect rectRun;
    rectRun.SetRectEmpty();
    int iLastRare = -1;
    // Closes the open run at the given bottom, paints it and empties it. With no run open it
    // paints nothing, so it can be called for every often used item.
    auto flush = [&](int nBottom) {
        if (!rectRun.IsRectEmpty()) {
            rectRun.bottom = nBottom;
            CVizoVisualManager::GetActive()->OnFillMenuItemRun(pDC, rectRun);
        }
        rectRun.SetRectEmpty();
    };
    for (int i = 0; i < GetCount(); ++i) {
        CVizoToolbarButton* pButton = GetButton(i);
        if (pButton->m_rect.IsRectEmpty())
            continue;
        if (pButton->IsSeparator())
            continue;
        if (IsCommandRarelyUsed(pButton->m_nID)) {
            if (rectRun.IsRectEmpty())
                rectRun = pButton->m_rect;
            iLastRare = i;
        } else {
            // The run reaches down to the top of the next often used item. Rare rows at 0 to 20
            // and 20 to 40 followed by a usual one at 40 give a single fill from 0 to 40.
            flush(pButton->m_rect.top);
        }
    }
    // Paints a run that reaches the end of the menu. If an often used item already closed the last
    // run, this call does nothing.
    if (iLastRare >= 0)
        flush(GetButton(iLastRare)->m_rect.bottom);
}

void CVizoPopupMenuBar::OnFillBackground(CDC* pDC, CRect rectClient)
{
    pDC->FillSolidRect(rectClient, ::GetSysColor(m_bIsWindowBackground ? COLOR_WINDOW : COLOR_MENU));
}

void CVizoPopupMenuBar::SetButtonStyle(int nIndex, UINT nStyle)
{
    CVizoToolbarButton* pButton = GetButton(nIndex);
    if (pButton == nullptr)
        return;
    // Kept before SetStyle, since the comparison below has to know which bits really changed.
    const UINT nOld = pButton->m_nStyle;
    pButton->SetStyle(nStyle);
    // Nothing is repainted when the style is unchanged, when the button was and stays pressed, or
    // when there is no window.
    if (nOld == nStyle || ((nOld & TBBS_VIZO_PRESSED) != 0 && (nStyle & TBBS_VIZO_PRESSED) != 0) ||
        GetSafeHwnd() == nullptr)
        return;
    const UINT nChanged = nOld ^ nStyle;
    if ((nChanged & TBBS_VIZO_CHECKED) != 0) {
        if (CVizoToolbarMenuButton* pMenuButton = PBarMenuButton(pButton)) {
            // The check mark lies in the image column, so a menu item repaints that part alone,
            // widened by two border widths to take in its frame.
            CRect rect = pMenuButton->GetImageColumnRect(pButton->m_rect);
            rect.InflateRect(2 * ::GetSystemMetrics(SM_CXBORDER), 2 * ::GetSystemMetrics(SM_CYBORDER));
            InvalidateRect(rect);
            return;
        }
    }
    if (nChanged == TBBS_VIZO_CHECKBOX)
        return;
    InvalidateRect(pButton->m_rect);
}

// ---------------------------------------------------------------- import and export

BOOL CVizoPopupMenuBar::ImportFromMenu(HMENU hMenu, BOOL bShowAllCommands)
{
    // The bar is emptied before the handle is tested, so a failed import leaves an empty bar and
    // not the items of the previous menu.
    RemoveAllButtons();
    m_bAllCommandsShown = TRUE;
    m_HiddenItemsAccel.RemoveAll();
    m_uiDefaultMenuCmdId = 0;
    if (hMenu == nullptr || !::IsMenu(hMenu))
        return FALSE;

    // The owner may still fill or change the menu.
    CWnd* pTarget = nullptr;
    CVizoPopupMenu* pPopup = GetParentPopup();
    if (pPopup != nullptr)
        pTarget = pPopup->GetMessageWnd();
    // Without a live message window the top frame is told instead, so that the menu is still
    // brought up to date.
    if (pTarget == nullptr || pTarget->GetSafeHwnd() == nullptr)
        pTarget = pPopup != nullptr ? pPopup->GetTopFrame() : nullptr;
    if (pTarget != nullptr && pTarget->GetSafeHwnd() != nullptr) {
        int iParentIndex = 0;
        if (pPopup != nullptr && pPopup->m_pParentButton != nullptr)
            if (auto* pParentBar = DYNAMIC_DOWNCAST(CVizoToolBar, pPopup->m_pParentButton->m_pWndParent))
                iParentIndex = std::max(0, pParentBar->ButtonToIndex(pPopup->m_pParentButton));
        // Sent and not posted, so the receiver has finished changing the menu before the items are
        // counted. The last argument is the position of the button that opened this popup, or 0
        // when it is not known.
        pTarget->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hMenu), iParentIndex);
        // The receiver may have destroyed the menu while handling the message, so the handle is
        // tested again.
        if (!::IsMenu(hMenu))
            return FALSE;
    }

    if (IsContextHelpHookInstalled() && pPopup != nullptr && pPopup->GetParentPopupMenu() != nullptr)
        bShowAllCommands = TRUE;

    // Counted after the message, to include items the receiver added. A failed count of -1 makes
    // the loop below run zero times.
    const int nCount = std::min(::GetMenuItemCount(hMenu), kPBarMaxItems);
    int nPerRow = 1;
    // Spreads the items over the palette rows, rounding to the nearest whole number: 12 items over
    // 3 rows give 4 in each. The inner maximum guards against a division by zero rows.
    if (m_bPaletteMode)
        nPerRow = std::max(1, static_cast<int>(static_cast<double>(nCount) / std::max(1, m_nPaletteRows) + 0.5));

    // Rare items may be left out only if every condition holds: no tracked context menu, no
    // request to show all, personalised menus on and enough recorded use to judge by.
    const BOOL bCanHide = !m_bTrackMode && !bShowAllCommands && !CVizoMenuBar::IsShowAllCommands() &&
                          m_bRecentlyUsedMenus && CCmdUsageCount::Instance().HasMinimumUses();
    CVizoTearOffIdRegistry* pTearOff = CVizoTearOffIdRegistry::Get();
    IVizoUserToolsManager* pTools = g_pUserToolsManager;
    const CVizoToolbarMenuButton::CMenuReadScope readScope;
    BOOL bPrevSeparator = FALSE;
    int nAdded = 0;
    for (int i = 0; i < nCount; ++i) {
        WCHAR szText[kPBarMaxLabel + 1] = {};
        MENUITEMINFOW mii{};
        mii.cbSize = sizeof(mii);
        mii.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_DATA | MIIM_STRING;
        mii.dwTypeData = szText;
        mii.cch = kPBarMaxLabel + 1;
        if (!::GetMenuItemInfoW(hMenu, static_cast<UINT>(i), TRUE, &mii))
            continue;
        CString strText = CString(szText).Left(kPBarMaxLabel);

        if ((mii.fType & MFT_SEPARATOR) != 0) {
            // A separator is added only between items: not first, not as the last menu entry and
            // not right after another. When all items between two separators are hidden, the
            // second one is dropped too, as bPrevSeparator is still set.
            if (!bPrevSeparator && nAdded > 0 && i != nCount - 1 && !m_bPaletteMode) {
                auto* pSeparator = new CVizoToolbarMenuButton;
                pSeparator->m_nStyle = TBBS_VIZO_SEPARATOR;
                // A failed insertion leaves the button with this method, which then has to delete
                // it; the same holds for the items below.
                if (InsertButton(pSeparator) < 0) {
                    delete pSeparator;
                } else {
                    bPrevSeparator = TRUE;
                    ++nAdded;
                }
            }
            continue;
        }

        UINT uiCmd = mii.wID;
        UINT uiTearOff = 0;
        // A sub-menu item has no command of its own. Its tear-off id travels inside the item's
        // text, where ExportToMenu writes it.
        if (mii.hSubMenu != nullptr) {
            uiCmd = kPBarNoCommand;
            if (pTearOff != nullptr)
                uiTearOff = VIZODecodeTearOffId(strText);
        }

        if (bCanHide && IsCommandRarelyUsed(uiCmd)) {
            if (!m_bPaletteMode) {
                // A hidden but permitted command clears m_bAllCommandsShown, and its mnemonic is
                // kept so that the key can still be matched to the command. A command that is not
                // permitted is left out without a trace.
                if (IsCommandPermitted(uiCmd)) {
                    m_bAllCommandsShown = FALSE;
                    if (const UINT ch = PBarMnemonic(strText); ch != 0)
                        m_HiddenItemsAccel.SetAt(ch, uiCmd);
                }
                continue;
            }
        }

        CVizoToolbarButton* pNew = nullptr;
        if (m_bPaletteMode) {
            auto* pButton = new CVizoToolbarButton(uiCmd, CVizoCommandManager::Instance().LookupImage(uiCmd), strText);
            // Marks the last button of each palette row: with 4 per row these are the fourth,
            // eighth and twelfth buttons added. It counts buttons really added, not menu
            // positions, so skipped separators do not shift the rows.
            pButton->m_bWrap = nAdded > 0 && (nAdded + 1) % nPerRow == 0;
            pNew = pButton;
        } else {
            auto* pButton = new CVizoToolbarMenuButton(uiCmd, mii.hSubMenu, -1, strText);
            const int iUserImage = CVizoCommandManager::Instance().GetMenuUserImage(uiCmd);
            if (iUserImage >= 0) {
                pButton->m_iUserImage = iUserImage;
                pButton->m_bUserButton = TRUE;
            }
            pButton->m_bText = TRUE;
            pNew = pButton;
        }
        const int iIndex = InsertButton(pNew);
        if (iIndex < 0) {
            delete pNew;
            continue;
        }
        ++nAdded;
        bPrevSeparator = FALSE;
        pNew->m_bImage = pNew->GetImage() >= 0;
        pNew->m_dwdMenuItemData = mii.dwItemData;
        UINT nStyle = pNew->m_nStyle;
        // Commands of user tools stay enabled even when the menu shows them grey.
        if ((mii.fState & (MFS_GRAYED | MFS_DISABLED)) != 0 &&
            !(pTools != nullptr && pTools->IsUserToolCommand(uiCmd)))
            nStyle |= TBBS_VIZO_DISABLED;
        if ((mii.fState & MFS_CHECKED) != 0) {
            nStyle |= TBBS_VIZO_CHECKED;
            if ((mii.fType & MFT_RADIOCHECK) != 0)
                if (CVizoToolbarMenuButton* pMenuButton = PBarMenuButton(pNew))
                    pMenuButton->m_bIsRadio = TRUE;
        }
        // On a sub-menu the bar-break flag marks a tear-off menu (a button's
        // own export writes it so), not a new column.
        const UINT uiBreakFlags = mii.hSubMenu != nullptr ? MFT_MENUBREAK : (MFT_MENUBREAK | MFT_MENUBARBREAK);
        if ((mii.fType & uiBreakFlags) != 0)
            nStyle |= TBBS_VIZO_BREAK;
        pNew->m_nStyle = nStyle;
        if (uiTearOff != 0)
            if (CVizoToolbarMenuButton* pMenuButton = PBarMenuButton(pNew))
                pMenuButton->SetTearOff(uiTearOff);
    }
    // A separator the hidden items left last goes too.
    while (GetCount() > 0 && GetButton(GetCount() - 1)->IsSeparator())
        CVizoToolBar::RemoveButton(GetCount() - 1);

    const UINT uiDefault = ::GetMenuDefaultItem(hMenu, FALSE, 0x0001u /* disabled items too */);
    // -1 means the menu has no default item; the id then stays 0, which the measuring code takes
    // as none.
    if (uiDefault != static_cast<UINT>(-1))
        m_uiDefaultMenuCmdId = uiDefault;
    return TRUE;
}

// Builds a new menu from the buttons, the counterpart of ImportFromMenu. The caller owns the
// handle and must destroy it, which also destroys the attached sub-menus; null when Windows cannot
// create the menu.
HMENU CVizoPopupMenuBar::ExportToMenu() const
{
    HMENU hMenu = ::CreatePopupMenu();
    if (hMenu == nullptr)
        return nullptr;
    for (int i = 0; i < GetCount(); ++i) {
        CVizoToolbarButton* pButton = GetButton(i);
        if (pButton->IsSeparator()) {
            ::AppendMenuW(hMenu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        CVizoToolbarMenuButton* pMenuButton = PBarMenuButton(pButton);
        // Only a sub-menu item becomes a sub-menu; a command item without
        // sub-items stays a command, whatever its id.
        const BOOL bSubMenu = pMenuButton != nullptr &&
                              (pButton->m_nID == static_cast<UINT>(-1) || pMenuButton->GetSubItemCount() > 0);
        HMENU hSub = bSubMenu ? pMenuButton->CreateMenu() : nullptr;
        if (hSub != nullptr) {
            // The tear-off id is written into a copy, so the button's own label stays as it is.
            CString strText = pButton->m_strText;
            if (pMenuButton->GetTearOffID() != 0 && CVizoTearOffIdRegistry::Get() != nullptr)
                VIZOEncodeTearOffId(pMenuButton->GetTearOffID(), strText);
            // 0x10 is MF_POPUP, and 0x50 adds MF_MENUBREAK, the flag that ImportFromMenu reads as
            // a column break on a sub-menu.
            const UINT uiFlags = (pButton->m_nStyle & TBBS_VIZO_BREAK) != 0 ? 0x50u : 0x10u;
            // Once attached, the sub-menu belongs to the new menu. If attaching fails nothing else
            // owns it, so it is destroyed here.
            if (!::AppendMenuW(hMenu, uiFlags, reinterpret_cast<UINT_PTR>(hSub), strText))
                ::DestroyMenu(hSub);
            continue;
        }
        ::AppendMenuW(hMenu, MF_STRING, pButton->m_nID, pButton->m_strText);
    }
    if (m_uiDefaultMenuCmdId != 0)
        ::SetMenuDefaultItem(hMenu, m_uiDefaultMenuCmdId, FALSE);
    return hMenu;
}

BOOL CVizoPopupMenuBar::BuildOriginalItems(UINT uiMenuResId)
{
    // Cleared before the tests, so a FALSE result leaves no items of an earlier menu behind.
    ClearButtonList(m_OrigButtons);
    if (g_pWorkspace == nullptr || !g_pWorkspace->m_bResourceSmartUpdate || uiMenuResId == 0)
        return FALSE;
    const HINSTANCE hInst = AfxFindResourceHandle(MAKEINTRESOURCE(uiMenuResId), RT_MENU);
    const HMENU hMenu = ::LoadMenuW(hInst, MAKEINTRESOURCE(uiMenuResId));
    if (hMenu == nullptr)
        return FALSE;
    // The top level of a menu resource is a bar, and the items wanted are in its first popup. That
    // handle belongs to hMenu and is not destroyed separately.
    const HMENU hPopup = ::GetSubMenu(hMenu, 0);
    if (hPopup == nullptr) {
        ::DestroyMenu(hMenu);
        return FALSE;
    }
    const int nCount = std::min(::GetMenuItemCount(hPopup), kPBarMaxItems);
    for (int i = 0; i < nCount; ++i) {
        CVizoToolbarMenuButton* pItem = PBarItemFromMenu(hPopup, i);
        if (pItem == nullptr)
            continue;
        // The sub-menu has to be read now, while the loaded resource is still alive; it is
        // destroyed after the loop.
        if (HMENU hSub = ::GetSubMenu(hPopup, i))
            pItem->CreateFromMenu(hSub);
        m_OrigButtons.AddTail(pItem);
    }
    ::DestroyMenu(hMenu);
    return TRUE;
}

// ---------------------------------------------------------------- context-menu state

void CVizoPopupMenuBar::SetOrigButtons(std::vector<CVizoToolbarButton*> buttons)
{
    // The bar takes over the buttons passed in and deletes the previous set, so a caller must not
    // delete them or pass ones still in use elsewhere.
    for (CVizoToolbarButton* p : m_OrigItems)
        delete p;
    m_OrigItems = std::move(buttons);
}

// Loads the original items from the first popup of a menu resource. If the resource cannot be
// loaded, the present set stays; if it has no popup, the set becomes empty and the result is still
// TRUE.
BOOL CVizoPopupMenuBar::SetOrigButtonsFromResource(UINT uiMenuResId)
{
    const HINSTANCE hInst = AfxFindResourceHandle(MAKEINTRESOURCE(uiMenuResId), RT_MENU);
    const HMENU hMenu = ::LoadMenuW(hInst, MAKEINTRESOURCE(uiMenuResId));
    if (hMenu == nullptr)
        return FALSE;
    std::vector<CVizoToolbarButton*> items;
    if (const HMENU hPopup = ::GetSubMenu(hMenu, 0)) {
        const int nCount = std::min(::GetMenuItemCount(hPopup), kPBarMaxItems);
        for (int i = 0; i < nCount; ++i)
            if (CVizoToolbarMenuButton* pItem = PBarItemFromMenu(hPopup, i))
                items.push_back(pItem);
    }
    ::DestroyMenu(hMenu);
    SetOrigButtons(std::move(items));
    return TRUE;
}

// Replaces the items with a saved set. The bar is not touched until all three lists are read and
// agree, so on FALSE the present items remain. Saved lists that are empty are valid and give an
// empty bar.
BOOL CVizoPopupMenuBar::LoadState(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    CVizoRegistrySP regSP;
    CVizoRegistry& reg = regSP.Create(FALSE, TRUE);
    if (!reg.Open(PBarStateKey(lpszProfileName, nIndex, uiID)))
        return FALSE;
    CDWordArray ids, styles;
    CStringArray texts;
    if (!reg.Read(L"Commands", ids) || !reg.Read(L"Styles", styles) || !reg.Read(L"Texts", texts))
        return FALSE;
    // Damaged state: the three lists must agree, and stay within bounds.
    if (ids.GetSize() != styles.GetSize() || ids.GetSize() != texts.GetSize() || ids.GetSize() > kPBarMaxItems)
        return FALSE;
    RemoveAllButtons();
    for (INT_PTR i = 0; i < ids.GetSize(); ++i) {
        auto* pItem = new CVizoToolbarMenuButton;
        pItem->m_nID = ids[i];
        // Keeps the three lasting style bits. SaveState stores the whole style, so a passing state
        // such as pressed is filtered out here.
        pItem->m_nStyle = styles[i] & (TBBS_VIZO_SEPARATOR | TBBS_VIZO_CHECKED | TBBS_VIZO_DISABLED);
        pItem->m_strText = texts[i];
        if (InsertButton(pItem) < 0)
            delete pItem;
    }
    if (GetSafeHwnd())
        LayoutButtons();
    return TRUE;
}

// Writes ids, styles and texts as three parallel lists, where the same position describes the same
// item; LoadState depends on that. Writing stops at the first failure and the result is FALSE.
BOOL CVizoPopupMenuBar::SaveState(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    CDWordArray ids, styles;
    CStringArray texts;
    for (int i = 0; i < GetCount(); ++i) {
        const CVizoToolbarButton* p = GetButton(i);
        ids.Add(p->m_nID);
        styles.Add(p->m_nStyle);
        texts.Add(p->m_strText);
    }
    CVizoRegistrySP regSP;
    CVizoRegistry& reg = regSP.Create(FALSE, FALSE);
    return reg.CreateKey(PBarStateKey(lpszProfileName, nIndex, uiID)) && reg.Write(L"Commands", ids) &&
           reg.Write(L"Styles", styles) && reg.Write(L"Texts", texts);
}

BOOL CVizoPopupMenuBar::IsSeparator(const CVizoToolbarButton* pButton)
{
    return pButton != nullptr && (pButton->m_nStyle & TBBS_VIZO_SEPARATOR) != 0;
}

// A separator counts as not enabled whatever its style says, and so does null, so callers need no
// tests of their own.
BOOL CVizoPopupMenuBar::IsItemEnabled(const CVizoToolbarButton* pButton)
{
    return pButton != nullptr && !IsSeparator(pButton) && (pButton->m_nStyle & TBBS_VIZO_DISABLED) == 0;
}

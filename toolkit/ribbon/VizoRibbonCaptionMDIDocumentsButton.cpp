/*
 * Shows a popup menu of the document tabs that the caption tabs' layout put into this button, and
 * activates the chosen one. The layout clears and refills the list, BuildMenu turns it into sorted
 * items, and OnClick runs the menu and hands its result to OnMenuCommand. List positions are
 * encoded in the command numbers, so the list must not change between building the menu and acting
 * on the choice.
 */
#include "VizoRibbonCaptionMDIDocumentsButton.h"

#include "VizoFrameServices.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonCaptionMDITab.h"
#include "VizoRibbonCaptionMDITabs.h"
#include "VizoVisualManager.h"

#include "DC.h"
#include "RibbonCaptionTabsLayout.h"
#include "WinUser.h"

#include <algorithm>
#include <string>

IMPLEMENT_DYNCREATE(CVizoRibbonCaptionMDIDocumentsButton, CVizoRibbonCaptionMDITabsButton)

CVizoRibbonCaptionMDIDocumentsButton::CVizoRibbonCaptionMDIDocumentsButton() = default;
CVizoRibbonCaptionMDIDocumentsButton::~CVizoRibbonCaptionMDIDocumentsButton() = default;

void CVizoRibbonCaptionMDIDocumentsButton::AddTab(CVizoRibbonCaptionMDITab* pTab)
{
    // Null and repeated tabs are dropped, so a document is listed once at the most.
    if (pTab != nullptr && std::find(m_arTabs.begin(), m_arTabs.end(), pTab) == m_arTabs.end())
        m_arTabs.push_back(pTab);
}

CVizoRibbonCaptionMDITab* CVizoRibbonCaptionMDIDocumentsButton::GetTab(int i) const
{
    return i >= 0 && i < GetTabCount() ? m_arTabs[static_cast<size_t>(i)] : nullptr;
}

void CVizoRibbonCaptionMDIDocumentsButton::OnDraw(CDC* pDC)
{
    if (pDC == nullptr || m_rect.IsRectEmpty())
        return;
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    if (pVM == nullptr)
        return;
    COLORREF clr = pVM->OnFillRibbonCaptionMDITab(pDC, this);
    // The value -1 means that the visual manager named no text colour; the button's own is used
    // then.
    if (clr == static_cast<COLORREF>(-1))
        clr = GetTextColor();
    pVM->OnDrawRibbonCaptionMDIDocumentsGlyph(pDC, this, m_rect, GetTabParams().m_nDocumentsGlyphStyle, clr);
    pVM->OnDrawRibbonCaptionMDITabBorder(pDC, this);
}

HMENU CVizoRibbonCaptionMDIDocumentsButton::BuildMenu() const
{
    HMENU hMenu = ::CreatePopupMenu();
    if (hMenu == nullptr)
        return nullptr;
    // Document titles are no mnemonics: their ampersands show.
    std::vector<std::wstring> texts;
    texts.reserve(m_arTabs.size());
    for (const CVizoRibbonCaptionMDITab* pTab : m_arTabs)
        texts.push_back(VizoRibbonCaptionTabsLayout::ShowAmpersands(std::wstring(pTab->GetText().GetString())));
    // MenuOrder gives positions in the unsorted list, and the command is made from that position,
    // not from the place in the menu. List entry 3 gets the command -103 even when it is sorted to
    // the top.
    for (int i : VizoRibbonCaptionTabsLayout::MenuOrder(texts)) {
        const CVizoRibbonCaptionMDITab* pTab = m_arTabs[static_cast<size_t>(i)];
        UINT uiFlags = MF_STRING;
        if (pTab->IsChecked())
            uiFlags |= MF_CHECKED;
        ::AppendMenuW(hMenu, uiFlags, static_cast<UINT_PTR>(static_cast<UINT>(-i - 100)), texts[static_cast<size_t>(i)].c_str());
    }
    return hMenu;
}

BOOL CVizoRibbonCaptionMDIDocumentsButton::OnMenuCommand(int nCmd)
{
    // Reverses the numbering of BuildMenu: -103 gives 3. A dismissed menu returns 0, which gives
    // -100, and GetTab answers null for that.
    const int i = -nCmd - 100;
    CVizoRibbonCaptionMDITab* pTab = GetTab(i);
    CVizoRibbonCaptionMDITabs* pTabs = GetCaptionTabs();
    if (pTab == nullptr || pTabs == nullptr)
        return FALSE;
    // The list position is not the tab's index in the group, as the list may hold hidden tabs
    // only. The child window links the two.
    const int nTab = pTabs->GetTabFromHwnd(pTab->GetChildWnd());
    if (nTab < 0)
        return FALSE;
    return pTabs->SetActiveTab(nTab);
}

void CVizoRibbonCaptionMDIDocumentsButton::OnClick(CPoint)
{
    CVizoRibbonBar* pBar = GetParentRibbonBar();
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr || m_arTabs.empty() || GetCaptionTabs() == nullptr)
        return;
    HMENU hMenu = BuildMenu();
    if (hMenu == nullptr)
        return;
    CPoint pt(m_rect.left, m_rect.bottom + 1);
    pBar->ClientToScreen(&pt);
    // IsHighlighted and IsPressed both include this flag, so the button stays drawn as pressed
    // while the menu has the mouse.
    m_bMenuShown = TRUE;
    Redraw();
    // The menu runs its own message loop, in which the bar and this button can be destroyed. The
    // handle is kept in a local so that it can be checked before any member is touched again.
    const HWND hwndBar = pBar->GetSafeHwnd();
    int nCmd = 0;
    if (g_pContextMenuManager != nullptr)
        nCmd = static_cast<int>(g_pContextMenuManager->TrackPopupMenu(hMenu, pt.x, pt.y, pBar));
    else
        nCmd = ::TrackPopupMenuEx(hMenu, TPM_RETURNCMD | TPM_NONOTIFY, pt.x, pt.y, hwndBar, nullptr);
    if (::IsWindow(hwndBar)) {
        m_bMenuShown = FALSE;
        Redraw();
        OnMenuCommand(nCmd);
    }
    ::DestroyMenu(hMenu);
}

void CVizoRibbonCaptionMDIDocumentsButton::OnAccDefaultAction()
{
    // An empty rectangle means that the layout hid the button, and then there is no place to open
    // the menu.
    if (!m_rect.IsRectEmpty())
        OnClick(m_rect.CenterPoint());
}

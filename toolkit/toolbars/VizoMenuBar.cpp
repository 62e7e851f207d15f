/*
 * Fills a toolbar from a menu's top level and tracks which item is highlighted. CreateFromMenu
 * stores the menu handle and makes one button per item; TranslateChar later reads the item texts
 * from that same handle, so the menu has to outlive its use here. TranslateChar sets the highlight
 * and LeaveMenuMode drops it. Two flags govern hiding, and HideAgain acts only when both are set.
 */
#include "VizoMenuBar.h"

#include "VizoFrameServices.h"

#include <cwctype>

IMPLEMENT_DYNCREATE(CVizoMenuBar, CVizoToolBar)

BOOL CVizoMenuBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders, UINT nID)
{
    if (!CVizoToolBar::CreateEx(pParentWnd, dwCtrlStyle, dwStyle, rcBorders, nID))
        return FALSE;
    CWnd* pFrame = GetTopLevelFrame();
    // The window must exist first, since the frame is found through its parents. Without a frame
    // object, creation still succeeds.
    if (IVizoFrameImpl* pImpl = VizoFrameNeighbour::Get().GetFrameImpl(pFrame))
        pImpl->SetMenuBar(this);
    return TRUE;
}

void CVizoMenuBar::CreateFromMenu(HMENU hMenu, BOOL bDefaultMenu, BOOL bForceUpdate)
{
    // A menu edited in place keeps its handle, so its buttons are rebuilt only with bForceUpdate.
    if (hMenu == m_hMenu && !bForceUpdate)
        return;
    m_hMenu = hMenu;
    if (bDefaultMenu)
        m_hDefaultMenu = hMenu;
    RemoveAllButtons();
    m_iHighlighted = -1;
    if (hMenu == nullptr)
        return;
    const int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; ++i) {
        const UINT nID = ::GetMenuItemID(hMenu, i);
        InsertButton(nID == static_cast<UINT>(-1) ? 0 : nID);
    }
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

BOOL CVizoMenuBar::TranslateChar(UINT nChar)
{
    if (m_hMenu == nullptr || nChar == 0)
        return FALSE;
    // Both sides are compared in upper case: "&File" answers to f and F.
    const wchar_t chWanted = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(nChar)));
    const int nCount = ::GetMenuItemCount(m_hMenu);
    for (int i = 0; i < nCount; ++i) {
        wchar_t szText[256] = {};
        if (::GetMenuStringW(m_hMenu, static_cast<UINT>(i), szText, 255, MF_BYPOSITION) <= 0)
            continue;
        // Testing p[1] as well keeps an ampersand at the very end from counting as a mnemonic.
        for (const wchar_t* p = szText; p[0] != 0 && p[1] != 0; ++p) {
            if (p[0] != L'&')
                continue;
            if (p[1] == L'&') { // "&&" is a plain ampersand
                ++p;
                continue;
            }
            if (static_cast<wchar_t>(std::towupper(static_cast<wint_t>(p[1]))) == chWanted) {
                m_iHighlighted = i;
                if (GetSafeHwnd() != nullptr)
                    Invalidate();
                return TRUE;
            }
            // Only an item's first mnemonic counts; the search goes on with the next item.
            break;
        }
    }
    return FALSE;
}

void CVizoMenuBar::SetKeptHidden(BOOL bHide)
{
    m_bKeptHidden = bHide;
    m_bShownTemporarily = FALSE;
    if (GetSafeHwnd() != nullptr)
        ShowControlBar(!bHide, FALSE, FALSE);
}

void CVizoMenuBar::HideAgain()
{
    if (!m_bKeptHidden || !m_bShownTemporarily)
        return;
    m_bShownTemporarily = FALSE;
    ShowControlBar(FALSE, FALSE, FALSE);
}

void CVizoMenuBar::LeaveMenuMode()
{
    m_iHighlighted = -1;
    if (GetSafeHwnd() == nullptr)
        return;
    Invalidate();
    CWnd* pOwner = GetOwner();
    if (pOwner == nullptr)
        pOwner = GetParent();
    if (pOwner != nullptr && pOwner->GetSafeHwnd() != nullptr)
        pOwner->SendMessage(WM_SETMESSAGESTRING, 0xE001);
    // Focus moves only if the bar itself holds it, so another window keeps its own.
    if (::GetFocus() == GetSafeHwnd()) {
        CWnd* pFrame = GetTopLevelFrame();
        if (pFrame != nullptr && pFrame->GetSafeHwnd() != nullptr)
            pFrame->SetFocus();
    }
}

CSize CVizoMenuBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    const CSize size = CVizoToolBar::CalcFixedLayout(bStretch, bHorz);
    // A horizontal bar is always one button high, whatever height the toolbar layout gave.
    return bHorz ? CSize(size.cx, m_sizeButton.cy) : size;
}

#include "VizoBaseRibbonElement.h"

#include "VizoParentRibbonButtonPtr.h"
#include "VizoPopupMenu.h"
#include "VizoRegisteredMessages.h"
#include "VizoRibbonElements.h"
#include "VizoRibbonFloaty.h"

IMPLEMENT_DYNCREATE(CVizoBaseRibbonElement, CObject)
IMPLEMENT_DYNCREATE(CVizoRibbonButton, CVizoBaseRibbonElement)
IMPLEMENT_DYNCREATE(CVizoRibbonCaptionButton, CVizoRibbonButton)
IMPLEMENT_DYNCREATE(CVizoRibbonBackstageCloseButton, CVizoRibbonButton)

namespace {

CWnd* RibbonHookElementArea(CVizoBaseRibbonElement* pElem, CRect& rect)
{
    CWnd* pWnd = pElem != nullptr ? pElem->GetParentWnd() : nullptr;
    if (pWnd != nullptr)
        rect = pElem->GetRect();
    return pWnd;
}

void RibbonHookSetElementPopup(CVizoBaseRibbonElement* pElem, CVizoPopupMenu* pPopup)
{
    if (pElem != nullptr)
        pElem->m_pPopupMenu = pPopup;
}

CString RibbonHookElementName(CVizoBaseRibbonElement* pElem)
{
    if (pElem == nullptr)
        return CString();
    return pElem->GetText().IsEmpty() ? pElem->GetKeys() : pElem->GetText();
}

BOOL RibbonHookIsOnPanelMenu(CVizoBaseRibbonElement* pElem)
{
    return pElem != nullptr && pElem->IsShownOnPanelMenu();
}

int RibbonHookMiniToolbarCount()
{
    return CVizoRibbonFloaty::GetCount();
}

BOOL RibbonHookIsFloatyFlagClear(CVizoPopupMenu* pMiniToolbar)
{
    auto* pFloaty = DYNAMIC_DOWNCAST(CVizoRibbonFloaty, pMiniToolbar);
    return pFloaty != nullptr && !pFloaty->m_bContextMenuMode;
}

} // namespace

void VIZORegisterRibbonPopupHooks()
{
    CVizoPopupMenu::RibbonHooks& hooks = CVizoPopupMenu::s_ribbonHooks;
    hooks.pfnGetElementArea = &RibbonHookElementArea;
    hooks.pfnSetElementPopup = &RibbonHookSetElementPopup;
    hooks.pfnGetElementName = &RibbonHookElementName;
    hooks.pfnIsOnPanelMenu = &RibbonHookIsOnPanelMenu;
    hooks.pfnGetMiniToolbarCount = &RibbonHookMiniToolbarCount;
    hooks.pfnIsFloatyFlagClear = &RibbonHookIsFloatyFlagClear;
}

CVizoBaseRibbonElement::CVizoBaseRibbonElement()
{
    if (CVizoPopupMenu::s_ribbonHooks.pfnGetElementArea == nullptr)
        VIZORegisterRibbonPopupHooks();
}

CVizoBaseRibbonElement::~CVizoBaseRibbonElement()
{
    // An open popup must not reach back into a deleted element.
    if (m_pPopupMenu != nullptr && m_pPopupMenu->GetSafeHwnd() != nullptr &&
        m_pPopupMenu->GetParentRibbonElement() == this)
        m_pPopupMenu->m_pParentRibbonElement = nullptr;
    ClosePopupMenu();
}

CWnd* CVizoBaseRibbonElement::GetParentWnd() const
{
    return m_pRibbonBar != nullptr && m_pRibbonBar->GetSafeHwnd() != nullptr ? m_pRibbonBar : nullptr;
}

void CVizoBaseRibbonElement::ClosePopupMenu()
{
    CVizoPopupMenu* pPopup = m_pPopupMenu;
    m_pPopupMenu = nullptr;
    // A popup sending its command closes by itself.
    if (pPopup != nullptr && pPopup->GetSafeHwnd() != nullptr && !pPopup->IsProcessingCommand())
        pPopup->SendMessage(WM_CLOSE);
}

LRESULT CVizoBaseRibbonElement::NotifyHighlightListItem(int nIndex)
{
    CWnd* pWnd = GetParentWnd();
    CWnd* pTarget = pWnd != nullptr ? pWnd->GetParent() : nullptr;
    if (pTarget == nullptr || pTarget->GetSafeHwnd() == nullptr)
        return 0;
    return pTarget->SendMessage(VIZOMSG_DOVO_ON_HIGHLIGHT_RIBBON_LIST_ITEM, static_cast<WPARAM>(nIndex),
                                reinterpret_cast<LPARAM>(this));
}

BOOL CVizoBaseRibbonElement::NotifyCommand(BOOL bWithDelay)
{
    // No command for ids 0 and -1.
    if (m_nID == 0 || m_nID == static_cast<UINT>(-1))
        return FALSE;
    CWnd* pWnd = GetParentWnd();
    CWnd* pTarget = pWnd != nullptr ? pWnd->GetParent() : nullptr;
    if (pTarget == nullptr || pTarget->GetSafeHwnd() == nullptr)
        return FALSE;
    m_bIsHighlighted = m_bIsPressed = m_bIsFocused = FALSE;
    if (bWithDelay)
        pTarget->PostMessage(WM_COMMAND, m_nID);
    else
        pTarget->SendMessage(WM_COMMAND, m_nID);
    return TRUE;
}

void CVizoBaseRibbonElement::Redraw()
{
    if (CWnd* pWnd = GetParentWnd(); pWnd != nullptr && !m_rect.IsRectEmpty())
        pWnd->RedrawWindow(m_rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CVizoRibbonButton::ClosePopupDlg(LPCTSTR lpszText, BOOL bOK, int nExtra)
{
    if (bOK && lpszText != nullptr)
        SetPopupDlgText(lpszText);
    OnPopupDlgClosed(bOK, nExtra);
}

void CVizoRibbonButton::OnPopupDlgClosed(BOOL bOK, int /*nExtra*/)
{
    m_bIsPressed = m_bIsHighlighted = m_bIsDroppedDown = FALSE;
    if (bOK)
        NotifyCommand(TRUE);
    Redraw();
}

// ---------------------------------------------------------------- the button's holder

void CVizoParentRibbonButtonPtr::ClosePopup(LPCTSTR lpszText, BOOL bOK, int nExtra)
{
    if (m_pButton != nullptr)
        m_pButton->ClosePopupDlg(lpszText, bOK, nExtra);
}

void CVizoParentRibbonButtonPtr::OnPopupDestroyed()
{
    if (m_pButton == nullptr)
        return;
    m_pButton->m_pPopupMenu = nullptr;
    m_pButton->Redraw();
}

CWnd* CVizoParentRibbonButtonPtr::GetParentArea(CRect& rectParentBtn)
{
    if (m_pButton == nullptr)
        return nullptr;
    CWnd* pWnd = m_pButton->GetParentWnd();
    if (pWnd == nullptr)
        return nullptr;
    rectParentBtn = m_pButton->m_rectMenu.IsRectEmpty() ? m_pButton->m_rect : m_pButton->m_rectMenu;
    return pWnd;
}

void CVizoParentRibbonButtonPtr::GetParentText(CString& strText)
{
    if (m_pButton != nullptr)
        m_pButton->GetPopupDlgText(strText);
}

void CVizoParentRibbonButtonPtr::SetParentText(const CString& strText)
{
    if (m_pButton != nullptr)
        m_pButton->SetPopupDlgText(strText);
}

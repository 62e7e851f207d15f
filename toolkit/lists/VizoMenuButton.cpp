#include "VizoMenuButton.h"

#include "VizoDialog.h"
#include "VizoPopupMenu.h"

#include "WinKeys.h"

IMPLEMENT_DYNCREATE(CVizoMenuButton, CVizoButton)

CVizoMenuButton::CVizoMenuButton() = default;

CVizoMenuButton::~CVizoMenuButton()
{
    ClosePopup();
}

CVizoPopupMenu* CVizoMenuButton::GetOpenPopup() const
{
    // The popup deletes itself with its window: only a live window vouches for it.
    if (m_pPopupMenu == nullptr || m_hPopupWnd == nullptr || !::IsWindow(m_hPopupWnd) ||
        CWnd::FromHandlePermanent(m_hPopupWnd) != m_pPopupMenu)
        return nullptr;
    return m_pPopupMenu;
}

void CVizoMenuButton::SetOpenPopup(CVizoPopupMenu* pPopup)
{
    m_pPopupMenu = pPopup;
    m_hPopupWnd = pPopup != nullptr ? pPopup->GetSafeHwnd() : nullptr;
}

void CVizoMenuButton::ClosePopup()
{
    if (CVizoPopupMenu* pPopup = GetOpenPopup())
        pPopup->SendMessage(WM_CLOSE);
    m_pPopupMenu = nullptr;
    m_hPopupWnd = nullptr;
}

BOOL CVizoMenuButton::OnShowMenu()
{
    if (m_hMenu == nullptr || !::IsMenu(m_hMenu) || GetSafeHwnd() == nullptr)
        return FALSE;
    ClosePopup();
    m_nMenuResult = 0;
    CRect rect;
    GetWindowRect(rect);
    auto* pPopup = new CVizoPopupMenu;
    pPopup->m_bDestroyMenu = FALSE; // the button keeps its menu
    // The chosen command comes back to the button (own-message popup).
    if (!pPopup->Create(this, m_bRightArrow ? rect.right : rect.left, m_bRightArrow ? rect.top : rect.bottom, m_hMenu,
                        FALSE, TRUE)) {
        if (pPopup->GetSafeHwnd() == nullptr)
            delete pPopup;
        return FALSE;
    }
    SetOpenPopup(pPopup);
    return TRUE;
}

LRESULT CVizoMenuButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (m_hMenu != nullptr) {
            if (GetOpenPopup() != nullptr)
                ClosePopup();
            else
                OnShowMenu();
            return 0;
        }
        break;
    case WM_KEYDOWN:
        if (m_hMenu != nullptr && (wParam == VK_SPACE || wParam == VK_DOWN || wParam == VK_RETURN)) {
            OnShowMenu();
            return 0;
        }
        break;
    case WM_COMMAND:
        // A command chosen in the button's own menu.
        if (lParam == 0 && m_hMenu != nullptr) {
            m_nMenuResult = static_cast<int>(LOWORD(wParam));
            SetOpenPopup(nullptr);
            if (CWnd* pParent = GetParent())
                pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED),
                                     reinterpret_cast<LPARAM>(m_hWnd));
            return 0;
        }
        break;
    case WM_DESTROY:
        ClosePopup();
        break;
    default:
        break;
    }
    return CVizoButton::WindowProc(message, wParam, lParam);
}

// ---------------------------------------------------------------- the button's holder

void CVizoParentMenuButtonPtr::ClosePopup(LPCTSTR lpszText, BOOL bOK, int nExtra)
{
    if (m_pButton == nullptr)
        return;
    if (bOK && lpszText != nullptr && m_pButton->GetSafeHwnd() != nullptr)
        m_pButton->SetWindowText(lpszText);
    m_pButton->OnClosePopupDlg(bOK, nExtra);
}

void CVizoParentMenuButtonPtr::OnPopupDestroyed()
{
    if (m_pButton == nullptr)
        return;
    m_pButton->SetOpenPopup(nullptr);
    if (m_pButton->GetSafeHwnd() != nullptr)
        m_pButton->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

CWnd* CVizoParentMenuButtonPtr::GetParentArea(CRect& rectParentBtn)
{
    if (m_pButton == nullptr || m_pButton->GetSafeHwnd() == nullptr)
        return nullptr;
    m_pButton->GetClientRect(rectParentBtn);
    return m_pButton;
}

void CVizoParentMenuButtonPtr::GetParentText(CString& strText)
{
    if (m_pButton != nullptr && m_pButton->GetSafeHwnd() != nullptr)
        m_pButton->GetWindowText(strText);
}

void CVizoParentMenuButtonPtr::SetParentText(const CString& strText)
{
    if (m_pButton != nullptr && m_pButton->GetSafeHwnd() != nullptr)
        m_pButton->SetWindowText(strText);
}

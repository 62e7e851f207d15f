// What the frames ask of the ribbon bar: creation, system keys and key
// tips, deactivation, the caption's active state, minimizing, the
// backstage view, and the element queries.
#include "VizoRibbonElements.h"

#include "VizoGlobalUtils.h"
#include "VizoRegisteredMessages.h"
#include "VizoRibbonBackstageView.h"

#include <memory>

BOOL CVizoRibbonBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    if (pParentWnd == nullptr || pParentWnd->GetSafeHwnd() == nullptr || GetSafeHwnd() != nullptr)
        return FALSE;
    m_dwBarStyle = dwStyle & 0xFFFFu;
    if ((m_dwBarStyle & 0xF000u) == 0)
        m_dwBarStyle |= 0x2000u; // top
    const LPCTSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW),
                                            reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    const CSize size = CalcFixedLayout(FALSE, TRUE);
    return CWnd::CreateEx(0, cls, L"", (dwStyle & 0xFFFF0000u) | WS_CHILD | WS_CLIPSIBLINGS, 0, 0, 1, size.cy,
                          pParentWnd->GetSafeHwnd(), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)));
}

CSize CVizoRibbonBar::CalcFixedLayout(BOOL /*bStretch*/, BOOL /*bHorz*/)
{
    if (m_nRibbonHeight > 0)
        return CSize(32767, m_nRibbonHeight);
    // Tabs only while minimized, else tabs and one row of panels.
    return CSize(32767, CVizoGlobalUtils::ScaleByDPI(IsMinimized() ? 26 : 120));
}

BOOL CVizoRibbonBar::TranslateSysKeyDown(CFrameWnd* /*pFrame*/, UINT nKey, UINT /*nFlags*/)
{
    if (nKey != VK_MENU && nKey != VK_F10)
        return FALSE;
    if (m_bBackstageMode)
        return TRUE;
    m_nKeyArmed = nKey;
    return TRUE;
}

BOOL CVizoRibbonBar::TranslateSysKeyUp(CFrameWnd* /*pFrame*/, UINT nKey)
{
    if (m_nKeyArmed == 0 || nKey != m_nKeyArmed)
        return FALSE;
    m_nKeyArmed = 0;
    if (m_bBackstageMode)
        return TRUE;
    // A second press leaves the mode it started.
    if (m_bKeyTipMode) {
        DeactivateKeyboardFocus(TRUE);
        return TRUE;
    }
    m_bKeyTipMode = TRUE;
    m_bKeyTipsShown = TRUE;
    return TRUE;
}

void CVizoRibbonBar::DeactivateKeyboardFocus(BOOL bSetFocus)
{
    HideKeyTips();
    m_bKeyTipMode = FALSE;
    m_nKeyArmed = 0;
    if (!bSetFocus)
        return;
    CFrameWnd* pFrame = GetSafeHwnd() != nullptr ? GetParentFrame() : nullptr;
    if (pFrame != nullptr && pFrame->GetSafeHwnd() != nullptr)
        pFrame->SetFocus();
}

void CVizoRibbonBar::OnFrameDeactivated()
{
    HideKeyTips();
    m_bKeyTipMode = FALSE;
    m_nKeyArmed = 0;
    HideToolTip();
    ClearElementStates();
}

void CVizoRibbonBar::ClearElementStates()
{
    for (CVizoBaseRibbonElement* pElement : m_arElements) {
        pElement->m_bIsHighlighted = FALSE;
        pElement->m_bIsPressed = FALSE;
    }
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

void CVizoRibbonBar::SetActiveCaption(BOOL bActive)
{
    m_bActiveCaption = bActive;
    if (GetSafeHwnd() == nullptr)
        return;
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    if (CWnd* pFrame = GetParent())
        pFrame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
}

void CVizoRibbonBar::ToggleMimimizeState()
{
    if (m_bBackstageMode)
        return;
    m_dwHideFlags ^= 1u;
    if (GetSafeHwnd() == nullptr)
        return;
    if (CWnd* pFrame = GetParent()) {
        pFrame->SendMessage(VIZOMSG_DOVO_ON_TOGGLE_RIBBON_MINIMIZE_STATE, IsMinimized());
        if (pFrame->IsFrameWnd())
            static_cast<CFrameWnd*>(pFrame)->RecalcLayout();
    }
}

BOOL CVizoRibbonBar::OpenBackstageView()
{
    if (GetSafeHwnd() == nullptr || m_pBackstageView != nullptr)
        return FALSE;
    CRuntimeClass* pClass = m_pBackstageViewClass != nullptr ? m_pBackstageViewClass
                                                             : RUNTIME_CLASS(CVizoRibbonBackstageView);
    std::unique_ptr<CObject> pObject(pClass->CreateObject());
    auto* pView = dynamic_cast<CVizoRibbonBackstageView*>(pObject.get());
    if (pView == nullptr)
        return FALSE;
    m_pBackstageView = pView;
    m_bBackstageMode = TRUE;
    if (!pView->Create(this)) {
        m_pBackstageView = nullptr;
        m_bBackstageMode = FALSE;
        return FALSE;
    }
    pObject.release(); // the view deletes itself with its window
    return TRUE;
}

void CVizoRibbonBar::GetElementsByID(UINT uiCmdID,
                                     CArray<CVizoBaseRibbonElement*, CVizoBaseRibbonElement*>& arElements) const
{
    for (CVizoBaseRibbonElement* pElement : m_arElements)
        if (pElement->GetID() == uiCmdID)
            arElements.Add(pElement);
}

CVizoBaseRibbonElement* CVizoRibbonBar::HitTest(CPoint point) const
{
    for (CVizoBaseRibbonElement* pElement : m_arElements)
        if (pElement->GetRect().PtInRect(point))
            return pElement;
    return nullptr;
}

void CVizoRibbonBar::AddElement(CVizoBaseRibbonElement* pElement)
{
    if (pElement == nullptr)
        return;
    pElement->m_pRibbonBar = this;
    m_arElements.push_back(pElement);
}

void CVizoRibbonBar::ForceRecalcLayout()
{
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

LRESULT CVizoRibbonBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY && m_pBackstageView != nullptr && m_pBackstageView->GetSafeHwnd() != nullptr)
        m_pBackstageView->DestroyWindow();
    return CVizoBaseControlBar::WindowProc(message, wParam, lParam);
}

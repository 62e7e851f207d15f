// A toolbar's mouse and keyboard, its tooltips, prompts and accessibility,
// customisation mode and saved state: the declared operations answer
// defaults until they are built.
#include "VizoToolBar.h"

HHOOK CVizoToolBar::m_hookMouseHelp = nullptr;
CVizoToolBar* CVizoToolBar::m_pLastHookedToolbar = nullptr;
CWnd* CVizoToolBar::m_pCustomizeTarget = nullptr;
CVizoToolBar* CVizoToolBar::m_pSelToolbar = nullptr;
int CVizoToolBar::m_nMenuAnimationType = 0;
BOOL CVizoToolBar::m_bRecentlyUsedMenus = TRUE;
BOOL CVizoToolBar::m_bShowAllMenusAfterDelay = TRUE;

BOOL CVizoToolBar::PreTranslateMessage(MSG* pMsg) { return CVizoBaseToolBar::PreTranslateMessage(pMsg); }
int CVizoToolBar::HitTest(CPoint point)
{
    int i = 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr; ++i) {
        auto* pButton = static_cast<CVizoToolbarButton*>(m_Buttons.GetNext(pos));
        if (pButton->m_rect.PtInRect(point))
            return i;
    }
    return -1;
}
void CVizoToolBar::Deactivate() {}
void CVizoToolBar::RestoreFocus() {}
BOOL CVizoToolBar::PrevMenu() { return FALSE; }
BOOL CVizoToolBar::NextMenu() { return FALSE; }
BOOL CVizoToolBar::NotifyControlCommand(CVizoToolbarButton*, BOOL, int, LPARAM) { return FALSE; }
BOOL CVizoToolBar::SetHotButton(CVizoToolbarButton*) { return FALSE; }
BOOL CVizoToolBar::OpenMenuByKeyboard(CVizoToolbarButton*) { return FALSE; }
BOOL CVizoToolBar::SendButtonCommand(CVizoToolbarButton*) { return FALSE; }
void CVizoToolBar::RedrawMnemonics() {}
void CVizoToolBar::InstallContextHelpHook(BOOL) {}
void CVizoToolBar::DropDownMenu(int) {}
void CVizoToolBar::RebuildAccelerationKeys() {}
BOOL CVizoToolBar::TranslateChar(UINT) { return FALSE; }
void CVizoToolBar::CancelButtonModes() {}
BOOL CVizoToolBar::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return CVizoBaseToolBar::OnWndMsg(message, wParam, lParam, pResult);
}
BOOL CVizoToolBar::OnCommand(WPARAM wParam, LPARAM lParam) { return CVizoBaseToolBar::OnCommand(wParam, lParam); }

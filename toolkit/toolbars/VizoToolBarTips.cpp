#include "VizoToolBar.h"

INT_PTR CVizoToolBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    return CVizoBaseToolBar::OnToolHitTest(point, pTI);
}
void CVizoToolBar::UpdateTooltips(BOOL) {}
BOOL CVizoToolBar::AskFrameForToolTip(CVizoToolbarButton*, CString&) { return FALSE; }
BOOL CVizoToolBar::GetButtonShortcutText(CVizoToolbarButton*, CString&) { return FALSE; }
void CVizoToolBar::GetMessageString(UINT, CString&) const {}
void CVizoToolBar::ShowCommandPrompt(UINT) {}
UINT CVizoToolBar::GetPromptId(UINT nID) { return nID; }
BOOL CVizoToolBar::LoadButtonText(CVizoToolbarButton*) { return FALSE; }
int CVizoToolBar::GetAccessibleButtonCount() { return 0; }
CVizoToolbarButton* CVizoToolBar::GetAccessibleButton(int) { return nullptr; }
int CVizoToolBar::GetAccessibleChild(int) { return 0; }
BOOL CVizoToolBar::SetAccDataForChild(long) { return FALSE; }
void CVizoToolBar::NotifyAccFocus(int) {}
HRESULT CVizoToolBar::get_accChildCount(long* p) { return CVizoBaseToolBar::get_accChildCount(p); }
HRESULT CVizoToolBar::get_accChild(VARIANT v, IDispatch** p) { return CVizoBaseToolBar::get_accChild(v, p); }
HRESULT CVizoToolBar::get_accRole(VARIANT v, VARIANT* p) { return CVizoBaseToolBar::get_accRole(v, p); }
HRESULT CVizoToolBar::get_accState(VARIANT v, VARIANT* p) { return CVizoBaseToolBar::get_accState(v, p); }
HRESULT CVizoToolBar::accNavigate(long n, VARIANT v, VARIANT* p) { return CVizoBaseToolBar::accNavigate(n, v, p); }
HRESULT CVizoToolBar::accHitTest(long x, long y, VARIANT* p) { return CVizoBaseToolBar::accHitTest(x, y, p); }
HRESULT CVizoToolBar::accDoDefaultAction(VARIANT v) { return CVizoBaseToolBar::accDoDefaultAction(v); }

#include "VizoToolBar.h"

BOOL CVizoToolBar::SetCustomizeMode(CWnd* pWndCustomize)
{
    if (pWndCustomize == m_pCustomizeTarget)
        return FALSE;
    m_pCustomizeTarget = pWndCustomize;
    CVizoToolbarState::s_bCustomizeMode = pWndCustomize != nullptr;
    return TRUE;
}
BOOL CVizoToolBar::IsCustomizeMode() { return m_pCustomizeTarget != nullptr; }
void CVizoToolBar::OnCustomizeMode(BOOL) {}
DROPEFFECT CVizoToolBar::OnDragEnter(COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }
DROPEFFECT CVizoToolBar::OnDragOver(COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }
void CVizoToolBar::OnDragLeave() {}
BOOL CVizoToolBar::OnDrop(COleDataObject*, DROPEFFECT, CPoint) { return FALSE; }
int CVizoToolBar::FindDropIndex(CPoint, CRect&) const { return -1; }
CVizoToolbarButton* CVizoToolBar::CreateDroppedButton(COleDataObject*) { return nullptr; }
void CVizoToolBar::AdjustGroupByDrag(CVizoToolbarButton*, CPoint, CPoint) {}
BOOL CVizoToolBar::EnableContextMenuItems(CVizoToolbarButton*, CMenu*) { return FALSE; }
void CVizoToolBar::RecalcAfterChange() {}
BOOL CVizoToolBar::RestoreOriginalState() { return FALSE; }

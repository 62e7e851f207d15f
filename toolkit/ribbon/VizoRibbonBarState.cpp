// The ribbon bar's saved state (quick access toolbar, minimised and
// auto-hide modes, the user's customisation) and the customisation pages'
// hand-over.
#include "VizoRibbonBar.h"

BOOL CVizoRibbonBar::LoadState(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    return CVizoBaseControlBar::LoadState(lpszProfileName, nIndex, uiID);
}
BOOL CVizoRibbonBar::SaveState(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    return CVizoBaseControlBar::SaveState(lpszProfileName, nIndex, uiID);
}
CString CVizoRibbonBar::GetStateKeyName(LPCTSTR, int, UINT) const { return CString(); }
void CVizoRibbonBar::EnableCustomization(BOOL bEnable, const CVizoRibbonCustomizationLabels*)
{
    m_bCustomizationEnabled = bEnable;
}
void CVizoRibbonBar::ApplyCustomizationData(CVizoRibbonCustomizationData&) {}
void CVizoRibbonBar::ResetCustomizationState(BOOL) {}
void CVizoRibbonBar::SetQuickAccessDefaultState(const CVizoRibbonQATDefaultState&) {}
void CVizoRibbonBar::SetQuickAccessCommands(const CList<UINT, UINT>&, BOOL) {}
void CVizoRibbonBar::GetQuickAccessCommands(CList<UINT, UINT>& lstCommands) { lstCommands.RemoveAll(); }
void CVizoRibbonBar::PostQuickAccessCommands(const CList<UINT, UINT>&, BOOL) {}

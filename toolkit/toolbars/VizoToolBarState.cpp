#include "VizoToolBar.h"

void CVizoToolBar::Serialize(CArchive& ar) { CVizoBaseToolBar::Serialize(ar); }
BOOL CVizoToolBar::LoadFromArchive(CArchive&) { return FALSE; }
CString CVizoToolBar::GetStateKey(LPCTSTR, int, UINT) const { return CString(); }
BOOL CVizoToolBar::LoadState(LPCTSTR, int, UINT) { return FALSE; }
BOOL CVizoToolBar::SaveState(LPCTSTR, int, UINT) { return FALSE; }
BOOL CVizoToolBar::RemoveStateFromRegistry(LPCTSTR, int, UINT) { return FALSE; }
BOOL CVizoToolBar::LoadOriginalItems(CVizoRegistry&) { return FALSE; }
void CVizoToolBar::SaveOriginalItems(CVizoRegistry&) {}
BOOL CVizoToolBar::MergeOriginalItems(CObList&) { return FALSE; }
BOOL CVizoToolBar::LoadResetItems(CVizoRegistry&) { return TRUE; }
void CVizoToolBar::SaveResetItems(CVizoRegistry&) {}
void CVizoToolBar::SetOriginalItems(CObList&) {}
BOOL CVizoToolBar::LoadParameters(LPCTSTR) { return FALSE; }
BOOL CVizoToolBar::SaveParameters(LPCTSTR) { return FALSE; }
BOOL CVizoToolBar::LoadLargeIconsParameter(LPCTSTR) { return FALSE; }

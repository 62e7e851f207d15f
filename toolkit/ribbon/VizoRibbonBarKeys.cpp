// The ribbon bar's keyboard: Alt and F10, key tips and their levels, the
// typed letters, and moving the focus among the elements by position.
#include "VizoRibbonBar.h"

BOOL CVizoRibbonBar::ShowKeyTips(CObject* /*pParent*/, BOOL /*bSetFocus*/) { return FALSE; }
void CVizoRibbonBar::CloseKeyTips(BOOL /*bRestoreFocus*/) {}
BOOL CVizoRibbonBar::ProcessKeyTipChar(UINT /*nKey*/) { return FALSE; }
BOOL CVizoRibbonBar::ProcessSysKey(UINT /*nKey*/) { return FALSE; }
BOOL CVizoRibbonBar::NavigateByKey(UINT /*nKey*/) { return FALSE; }
void CVizoRibbonBar::TranslateKeyTipChar(UINT& /*nKey*/) {}
BOOL CVizoRibbonBar::SetElementKeys(UINT /*uiCmdID*/, LPCTSTR /*lpszKeys*/, LPCTSTR /*lpszMenuKeys*/) { return FALSE; }
void CVizoRibbonBar::SetPrintPreviewKeys(CVizoRibbonPanel*, CVizoRibbonPanel*, CVizoRibbonPanel*) {}
void CVizoRibbonBar::GetVisibleElements(CArray<CVizoBaseRibbonElement*, CVizoBaseRibbonElement*>& arElements)
{
    arElements.RemoveAll();
}
int CVizoRibbonBar::AnnounceElementFocus(CVizoBaseRibbonElement* /*pElement*/) { return -1; }
BOOL CVizoRibbonBar::OnKeysMessage(UINT, WPARAM, LPARAM, LRESULT&) { return FALSE; }
BOOL CVizoRibbonBar::PreTranslateKeyTipKey(MSG* /*pMsg*/) { return FALSE; }
void CVizoRibbonBar::DeleteKeyTips() { m_arKeyTips.clear(); }
void CVizoRibbonBar::RefreshKeyTips() {}
void CVizoRibbonBar::ShowKeyTipsOfLevel() {}
CWnd* CVizoRibbonBar::GetKeyTipOwner() const { return nullptr; }

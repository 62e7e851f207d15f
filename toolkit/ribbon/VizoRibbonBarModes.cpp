// The ribbon bar's modes: minimised, collapsed for a small frame,
// auto-hide, backstage, print preview and maximised MDI child.
#include "VizoRibbonBar.h"

void CVizoRibbonBar::ToggleMinimizeState() {}
void CVizoRibbonBar::EnableMinimizeButton(BOOL, BOOL) {}
void CVizoRibbonBar::AdjustToFrameSize(int, int) {}
void CVizoRibbonBar::SetAutoHideMode(BOOL bOn) { m_bAutoHideMode = bOn; }
BOOL CVizoRibbonBar::ShowAutoHidePopup(BOOL) { return FALSE; }
void CVizoRibbonBar::SetAutoHidePopupBar(CVizoRibbonPanelMenuBar* pBar) { m_pAutoHidePopupBar = pBar; }
BOOL CVizoRibbonBar::OnBeforeShowBackstageView() { return TRUE; }
BOOL CVizoRibbonBar::OnBeforeShowMainPanel() { return TRUE; }
void CVizoRibbonBar::SetBackstageMode(BOOL bOn) { m_bBackstageMode = bOn; }
BOOL CVizoRibbonBar::ShowBackstageView(int) { return FALSE; }
BOOL CVizoRibbonBar::ShowPrintBackstage() { return FALSE; }
void CVizoRibbonBar::EnablePrintPreview(BOOL bEnable) { m_bPrintPreviewEnabled = bEnable; }
CVizoRibbonCategory* CVizoRibbonBar::AddPrintPreviewCategory() { return nullptr; }
void CVizoRibbonBar::SetPrintPreviewMode(BOOL) {}
void CVizoRibbonBar::SetMaximizeMode(BOOL, CWnd*) {}
BOOL CVizoRibbonBar::OnModesMessage(UINT, WPARAM, LPARAM, LRESULT&) { return FALSE; }

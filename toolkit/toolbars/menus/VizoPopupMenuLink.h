// What the popup menu bar and the chevron ask of the popup they lie in.
#pragma once

#include "VizoPopupMenu.h"

// Forwards each call straight to one member of the popup and keeps no state of its own. The
// pointer is not tested for null here, so the caller must hold a real popup, as ProcessVirtualKey
// does by testing GetParentPopup() before it reports a new highlight.
inline int VIZOPopupImageColumnMode(const CVizoPopupMenu* pPopup) { return pPopup->m_nImageColumnMode; }
inline int VIZOPopupRowHeight(CVizoPopupMenu* pPopup) { return pPopup->GetMenuRowHeight(); }
inline void VIZOPopupRecalcLayout(CVizoPopupMenu* pPopup) { pPopup->RecalcLayout(); }
inline void VIZOPopupChangeHighlight(CVizoPopupMenu* pPopup, int iIndex) { pPopup->NotifyHighlight(iIndex); }
inline void VIZOPopupChooseItem(CVizoPopupMenu* pPopup, UINT uiCmd) { pPopup->OnChooseItem(uiCmd); }
inline CWnd* VIZOPopupReceiver(CVizoPopupMenu* pPopup) { return pPopup->GetMessageWnd(); }
inline BOOL VIZOPopupFromRibbon(CVizoPopupMenu* pPopup) { return pPopup->GetParentRibbonElement() != nullptr; }
inline void VIZOPopupShowAllWhileOpen(CVizoPopupMenu* pPopup) { pPopup->ShowAllCommandsWhileOpen(); }
inline void VIZOPopupSetImageColumnMode(CVizoPopupMenu* pPopup, int nMode) { pPopup->m_nImageColumnMode = nMode; }
// The call is static and pPopup is not read, so the refresh is not limited to the popup passed in.
inline void VIZOPopupUpdateShadows(CVizoPopupMenu* /*pPopup*/) { CVizoPopupMenu::UpdateAllShadows(); }
inline void VIZOPopupSetReceiver(CVizoPopupMenu* pPopup, CWnd* pWnd) { pPopup->m_pMessageWnd = pWnd; }

// What the popup menu bar and the chevron ask of the popup they lie in.
#pragma once

#include "VizoPopupMenu.h"

inline int VIZOPopupImageColumnMode(const CVizoPopupMenu* /*pPopup*/) { return 2; }
inline int VIZOPopupRowHeight(CVizoPopupMenu* pPopup) { return pPopup->GetMenuBar()->GetRowHeight(); }
inline void VIZOPopupRecalcLayout(CVizoPopupMenu* /*pPopup*/) {}
inline void VIZOPopupChangeHighlight(CVizoPopupMenu* /*pPopup*/, int /*iIndex*/) {}
inline void VIZOPopupChooseItem(CVizoPopupMenu* pPopup, UINT uiCmd) { pPopup->OnChooseItem(uiCmd); }
inline CWnd* VIZOPopupReceiver(CVizoPopupMenu* pPopup) { return pPopup->GetOwnerWnd(); }
inline BOOL VIZOPopupFromRibbon(CVizoPopupMenu* /*pPopup*/) { return FALSE; }
inline void VIZOPopupShowAllWhileOpen(CVizoPopupMenu* /*pPopup*/) {}
inline void VIZOPopupSetImageColumnMode(CVizoPopupMenu* /*pPopup*/, int /*nMode*/) {}
inline void VIZOPopupUpdateShadows(CVizoPopupMenu* /*pPopup*/) {}
inline void VIZOPopupSetReceiver(CVizoPopupMenu* /*pPopup*/, CWnd* /*pWnd*/) {}

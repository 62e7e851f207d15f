#include "VizoShowAllButton.h"

IMPLEMENT_DYNCREATE(CVizoShowAllButton, CVizoToolbarMenuButton)

BOOL CVizoShowAllButton::s_bShowAllMenusAfterDelay = TRUE;

void CVizoShowAllButton::OnDraw(CDC*, const CRect&, CVizoToolBarImages*, BOOL, BOOL, BOOL, BOOL, BOOL) {}
SIZE CVizoShowAllButton::CalcSize(CDC*, const CSize& sizeDefault, BOOL) { return CSize(kWidth, sizeDefault.cy); }
BOOL CVizoShowAllButton::OnClick(CWnd*, BOOL) { return FALSE; }
BOOL CVizoShowAllButton::GetToolTipText(CWnd*, TOOLINFO*) { return FALSE; }

#include "VizoToolbarButton.h"

IMPLEMENT_SERIAL(CVizoToolbarButton, CObject, 1)
IMPLEMENT_SERIAL(CVizoToolbarMenuButton, CVizoToolbarButton, 1)
IMPLEMENT_SERIAL(CVizoShowAllButton, CVizoToolbarMenuButton, 1)
IMPLEMENT_SERIAL(CVizoOutlookButton, CVizoToolbarButton, 1)
IMPLEMENT_SERIAL(CVizoToolbarComboBoxButton, CVizoToolbarButton, 1)

BOOL CVizoToolbarState::s_bCustomizeMode = FALSE;
BOOL CVizoToolbarState::s_bAltCustomizeMode = FALSE;
COLORREF CVizoToolbarState::s_clrTextHot = static_cast<COLORREF>(-1);
BOOL CVizoToolbarState::s_bFlatEditBoxes = TRUE;
BOOL CVizoToolbarState::s_bMenuShadows = TRUE;

#include "VizoRibbonBarEx.h"

#include "VizoRibbonQATDefaultState.h"

LRESULT CVizoRibbonBarEx::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_CREATE)
        return CVizoRibbonBar::WindowProc(message, wParam, lParam);
    if (CVizoRibbonBar::WindowProc(message, wParam, lParam) == -1)
        return -1;
    return OnCreateEx();
}

int CVizoRibbonBarEx::OnCreateEx()
{
    // The user's customisation is restored and saved with the workspace.
    EnableCustomization(TRUE, nullptr);
    // The application's images keep their colours in every look, the dark one too.
    SetPopupMenuImagesWhiteMode(1);
    SetTabsRowImagesWhiteMode(1);
    SetQuickAccessDefaultState(CVizoRibbonQATDefaultState());
    return 0;
}

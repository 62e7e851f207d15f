#include "VizoDialogServices.h"

#include "AfxWin.h"

IVizoGlobalManager* g_pTooltipManager = nullptr;

int CVizoDialogServices::ShowAppMessageBox(LPCTSTR lpszText, UINT /*nStyle*/, UINT /*nHelpID*/,
                                           LPCTSTR /*lpszCheckText*/, BOOL* /*pbCheck*/)
{
    return ::MessageBoxW(::GetActiveWindow(), lpszText, AfxGetAppName(), MB_OK);
}

int CVizoDialogServices::ShowMessageBox(HWND hWndOwner, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nStyle,
                                        LPCTSTR /*lpszCheckText*/, BOOL* /*pbCheck*/)
{
    return ::MessageBoxW(hWndOwner, lpszText, lpszCaption, nStyle);
}

int VIZOShowAppMessageBox(LPCTSTR lpszText, UINT nStyle, UINT nHelpID, LPCTSTR lpszCheckText, BOOL* pbCheck)
{
    return VizoDialogNeighbour::Get().ShowAppMessageBox(lpszText, nStyle, nHelpID, lpszCheckText, pbCheck);
}

int VIZOShowMessageBox(CWnd* pWndOwner, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nStyle, LPCTSTR lpszCheckText,
                       BOOL* pbCheck)
{
    return VizoDialogNeighbour::Get().ShowMessageBox(pWndOwner != nullptr ? pWndOwner->GetSafeHwnd() : nullptr,
                                                     lpszText, lpszCaption, nStyle, lpszCheckText, pbCheck);
}

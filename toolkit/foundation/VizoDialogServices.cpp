/*
 * Sends message box requests to the function held in g_pfnMessageBox or, while that is null, to
 * the platform's MessageBoxW. VIZOShowMessageBox calls that function directly only for a box with
 * an instruction line, and otherwise goes through the virtual methods of the VizoDialogNeighbour
 * object.
 */
#include "VizoDialogServices.h"

#include "AfxWin.h"

#include <atomic>

IVizoGlobalManager* g_pTooltipManager = nullptr;

namespace {
std::atomic<VizoMessageBoxFunction> g_pfnMessageBox{nullptr};
} // namespace

void VIZOSetMessageBoxFunction(VizoMessageBoxFunction pfn)
{
    g_pfnMessageBox = pfn;
}

int CVizoDialogServices::ShowAppMessageBox(LPCTSTR lpszText, UINT nStyle, UINT /*nHelpID*/, LPCTSTR lpszCheckText,
                                           BOOL* pbCheck)
{
    // Loaded once into a local, so the pointer tested is the pointer called even if another one is
    // set meanwhile.
    if (VizoMessageBoxFunction pfn = g_pfnMessageBox.load())
        return pfn(::GetActiveWindow(), lpszText, AfxGetAppName(), nStyle, lpszCheckText, pbCheck, nullptr);
    // This fallback shows OK alone whatever nStyle holds, and leaves pbCheck untouched.
    return ::MessageBoxW(::GetActiveWindow(), lpszText, AfxGetAppName(), MB_OK);
}

int CVizoDialogServices::ShowMessageBox(HWND hWndOwner, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nStyle,
                                        LPCTSTR lpszCheckText, BOOL* pbCheck)
{
    if (VizoMessageBoxFunction pfn = g_pfnMessageBox.load())
        return pfn(hWndOwner, lpszText, lpszCaption, nStyle, lpszCheckText, pbCheck, nullptr);
    return ::MessageBoxW(hWndOwner, lpszText, lpszCaption, nStyle);
}

int VIZOShowMessageBox(CWnd* pWndOwner, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nStyle, LPCTSTR lpszCheckText,
                       BOOL* pbCheck, LPCTSTR lpszInstruction)
{
    HWND hWndOwner = pWndOwner != nullptr ? pWndOwner->GetSafeHwnd() : nullptr;
    // The services know no instruction line: only the toolkit box shows one.
    if (VizoMessageBoxFunction pfn = g_pfnMessageBox.load(); pfn != nullptr && lpszInstruction != nullptr)
        return pfn(hWndOwner, lpszText, lpszCaption, nStyle, lpszCheckText, pbCheck, lpszInstruction);
    // Also reached with an instruction while no function is set; the box then appears without it.
    return VizoDialogNeighbour::Get().ShowMessageBox(hWndOwner, lpszText, lpszCaption, nStyle, lpszCheckText,
                                                     pbCheck);
}

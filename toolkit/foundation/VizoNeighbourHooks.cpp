#include "VizoNeighbourHooks.h"

#include "VizoGlobalHooks.h"
#include "VizoWinApp.h"

#include "AfxWin.h"

namespace {

LRESULT AppWindowListCommand(LPARAM)
{
    auto* pApp = dynamic_cast<CVizoWinApp*>(AfxGetApp());
    return pApp != nullptr ? static_cast<LRESULT>(pApp->GetWindowListCommand()) : 0;
}

void Connect(VizoGlobalHook hook, PFN_VIZO_GLOBAL_HOOK pfn)
{
    const PFN_VIZO_GLOBAL_HOOK previous = VizoSetGlobalHook(hook, pfn);
    if (previous != nullptr && previous != pfn)
        VizoSetGlobalHook(hook, previous);
}

} // namespace

void VIZOConnectNeighbourHooks()
{
    // The record reaches the neighbour services itself; only the
    // application object's window-list command comes through a slot.
    Connect(VizoGlobalHook::AppWindowListCommand, &AppWindowListCommand);
}

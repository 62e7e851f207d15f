/*
 * Builds the global record and utilities on first demand, hands them out, and takes them down
 * again. The accessors start the toolkit when their object is missing, so start-up can be entered
 * from many places and guards itself with the record pointer and a starting flag. Clean-up empties
 * the record but keeps it; only shutdown deletes it.
 */
#include "VizoToolkitStartUp.h"

#include "LumbrResources_toolkit.h"
#include "VizoClassicThemeStyles.h"
#include "VizoGestureManager.h"
#include "VizoGlobalData.h"
#include "VizoGlobalHooks.h"
#include "VizoGlobalUtils.h"
#include "VizoRegisteredMessages.h"
#include "VizoToolBarImages.h"
#include "VizoToolbarServices.h"
#include "VizoVisualManagerBase.h"

#include <memory>

namespace {

HINSTANCE g_hToolkitResources = nullptr;
CVizoGlobalData* g_pGlobalData = nullptr;
CVizoGlobalUtils* g_pGlobalUtils = nullptr;
bool g_bStarting = false;

// Destroys what start-up built when the process ends. It comes into being
// after the record, so the platform objects the record's construction first
// touched outlive it.
struct ExitHolder {
    ~ExitHolder() { VIZOToolkitShutDown(); }
};

} // namespace

void VIZOToolkitStartUp()
{
    // A record that was cleaned up still exists, so it is not rebuilt; only its entry points are
    // loaded again.
    if (g_pGlobalData && g_pGlobalData->IsCleanedUp() && !g_bStarting)
        g_pGlobalData->ReloadEntryPoints();
    if (g_pGlobalData || g_bStarting)
        return;
    // The record's constructor may ask for the record while g_pGlobalData is still null; without
    // this flag that would start a second construction.
    g_bStarting = true;
    VIZORegisterToolkitMessages();
    if (!g_hToolkitResources)
        g_hToolkitResources = LumbrResources_toolkit();
    g_pGlobalData = new CVizoGlobalData;
    VIZOGetGestureManager();
    g_pGlobalUtils = new CVizoGlobalUtils;
    // Constructed once, however often start-up runs after a shutdown. If the toolkit was already
    // shut down by process exit, the holder only deletes null pointers.
    static ExitHolder holder;
    g_bStarting = false;
}

HINSTANCE VIZOGetToolkitResourceModule()
{
    if (!g_hToolkitResources)
        g_hToolkitResources = LumbrResources_toolkit();
    return g_hToolkitResources;
}

void VIZOToolkitShutDown()
{
    // Teardown runs against the build order: the visual manager first, then the utilities, and the
    // record last.
    CVizoVisualManagerBase::DestroyInstance();
    delete g_pGlobalUtils;
    g_pGlobalUtils = nullptr;
    delete g_pGlobalData;
    g_pGlobalData = nullptr;
}

void ToolkitCleanUp()
{
    if (g_pGlobalData)
        g_pGlobalData->CleanUp();
    VizoRunGlobalHook(VizoGlobalHook::HandleMapCleanUp, 0);
    VizoToolbarNeighbour::Get().CleanUpImages();
    CVizoToolBarImages::CleanUp();
    VizoRunGlobalHook(VizoGlobalHook::MenuImagesCleanUp, 1);
    if (IVizoCommandManager* pCommands = VIZOGetCommandManager())
        pCommands->ClearCommandImages();
    VizoRunGlobalHook(VizoGlobalHook::GlobalBuffersFree, 0);
    VizoRunGlobalHook(VizoGlobalHook::ShadowImagesFree, 0);
    CVizoVisualManagerBase::DestroyInstance();
    VizoClassicThemeNeighbour::Get().CleanStyle();
}

CVizoGlobalData& VIZOGetGlobalDataNoText()
{
    if (!g_pGlobalData) {
        VIZOToolkitStartUp();
        // Asked from inside the record's own construction (a visual manager
        // made while it is built): there is nothing to answer yet.
    }
    return *g_pGlobalData;
}

CVizoGlobalData& VIZOGetGlobalData()
{
    if (!g_pGlobalData)
        VIZOToolkitStartUp();
    if (g_pGlobalData)
        g_pGlobalData->EnsureFonts();
    return *g_pGlobalData;
}

BOOL VIZOIsGlobalDataBuilt()
{
    return g_pGlobalData != nullptr;
}

CVizoGlobalUtils& VIZOGetGlobalUtils()
{
    if (!g_pGlobalUtils)
        VIZOToolkitStartUp();
    return *g_pGlobalUtils;
}

/*
 * Holds the shared pointers and flags through which the foundation reaches toolbars, menus and
 * commands; nothing here creates or deletes the objects they point to.
 */
#include "VizoToolbarServices.h"

namespace {
IVizoCommandManager* s_pCommandManager = nullptr;
}

std::vector<IVizoToolBar*> g_ToolbarList;
BOOL g_bRecordCommandImages = TRUE;
CWnd* g_pOpenPopupMenu = nullptr;
CFrameWnd* g_pCommandTargetFrame = nullptr;

CWnd* VIZOGetOpenPopupMenu()
{
    CWnd* pOpen = g_pOpenPopupMenu;
    // The permanent map must lead back to this same object, or the handle belongs to another
    // window object by now.
    if (pOpen == nullptr || pOpen->GetSafeHwnd() == nullptr || !::IsWindow(pOpen->GetSafeHwnd()) ||
        CWnd::FromHandlePermanent(pOpen->GetSafeHwnd()) != pOpen)
        return nullptr;
    return pOpen;
}
IVizoUserToolsManager* g_pUserToolsManager = nullptr;
IVizoMouseManager* g_pMouseManager = nullptr;
IVizoGlobalManager* g_pMenuTearOffManager = nullptr;
BOOL g_bToolbarCustomizeOption = FALSE;

IVizoCommandManager* VIZOGetCommandManager()
{
    return s_pCommandManager;
}

void VIZOSetCommandManager(IVizoCommandManager* pManager)
{
    s_pCommandManager = pManager;
}

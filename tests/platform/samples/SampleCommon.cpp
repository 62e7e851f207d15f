/*
 * Routes the sample view's commands to their handlers and starts a sample program. The start has a
 * fixed order: window backend, then resources, then the class library's run, which needs both.
 */
#include "SampleCommon.h"

#include "WindowSystem.h"
#include "X11Backend.h"

#include <cstdlib>
#include <cstring>

IMPLEMENT_DYNCREATE(CSampleDoc, CDocument)
IMPLEMENT_DYNCREATE(CSampleView, CScrollView)

BEGIN_MESSAGE_MAP(CSampleView, CScrollView)
    ON_COMMAND(ID_EDIT_BOLD, OnEditBold)
    ON_UPDATE_COMMAND_UI(ID_EDIT_BOLD, OnUpdateEditBold)
    ON_COMMAND(ID_TOOLS_OPTIONS, OnToolsOptions)
    ON_COMMAND(ID_TOOLS_MODELESS, OnToolsModeless)
    ON_COMMAND(ID_TOOLS_PROPERTIES, OnToolsProperties)
    ON_COMMAND(ID_FILE_PRINT, CView::OnFilePrint)
END_MESSAGE_MAP()

int SampleMain(int argc, char** argv, HINSTANCE (*registerResources)())
{
    const char* display = std::getenv("DISPLAY");
    // The bound i + 1 < argc guarantees a value after the option; if it is repeated, the last one
    // wins.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--display") == 0)
            display = argv[i + 1];
    std::unique_ptr<CWindowBackend> backend = CreateX11Backend(display);
    // Ownership of the backend passes to the platform here.
    if (!backend || !PlatformSetWindowBackend(std::move(backend))) {
        std::fprintf(stderr, "cannot open the X display %s\n", display ? display : "(none)");
        return 1;
    }
    registerResources();
    // The display option is ours: the class library sees no document to open.
    char* args[] = {argv[0], nullptr};
    return AfxWinMain(1, args);
}

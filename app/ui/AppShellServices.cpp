/*
 * Keeps the program's one shared table of shell entries.
 */
#include "AppShellServices.h"

CAppShellServices& AppShellServices()
{
    // Built on first call, every entry empty.
    static CAppShellServices services;
    return services;
}

/*
 * Hands the registration to the resource module's own entry point.
 */
#include "BrowserResources.h"

#include "LumbrResources_app_browser.h"

void RegisterBrowserResources()
{
    LumbrResources_app_browser();
}

// The program's explicit start-up and shut-down, in place of static
// initialisers: main installs the display back end and calls LumbrMain.
#pragma once

#include "WinTypes.h"

// The application's resource modules, registered before the toolkit's.
void LumbrRegisterAppResources();
// The toolkit and its services, the message-box hook, the HTTP library, the
// service settings and the close signals.
void LumbrStartUp();
// After the application object has exited: the HTTP library, the registry
// written out, the close signals back to their defaults.
void LumbrShutDown();
// Start-up, the application object's whole run, shut-down; the exit code.
int LumbrMain(int argc, char** argv);

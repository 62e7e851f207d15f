// The toolkit's one explicit start-up and its clean-up at exit.
//
// VIZOToolkitStartUp registers the toolkit's window messages and its
// resource module, then builds the global data record and the global
// utilities, in that order. The application calls it before its
// application object is constructed; asking for the record calls it too, so
// tests and tools that use a single control need nothing else. Later calls
// do nothing.
#pragma once

#include "WinTypes.h"

void VIZOToolkitStartUp();
// The toolkit's own resource module (icons, cursors, glyphs, strings).
HINSTANCE VIZOGetToolkitResourceModule();

// The toolkit-wide clean-up at application exit: the record's CleanUp, then
// what the later subsystems registered (VizoGlobalHooks.h), the menu glyphs,
// and the automatically made visual manager. Safe to run twice.
void ToolkitCleanUp();

// Destroys the record and the utilities (tests; the process exit does it
// otherwise). The next VIZOToolkitStartUp builds them again.
void VIZOToolkitShutDown();

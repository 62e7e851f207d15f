// Start-up registration of docking with the foundation.
#pragma once

class CVizoDockingServices;

// Registers the docking answers (docking mode, pane, mini frame and slider
// questions) with the foundation. Called once at start-up next to the
// frames' registration; answers the registered object.
CVizoDockingServices* VIZORegisterDockingServices();

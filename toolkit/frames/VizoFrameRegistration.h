// Start-up registration of the frames with the foundation.
#pragma once

class CVizoFrameServices;

// Registers the frames' services with the foundation (frame kinds, dock
// managers, MDI tabs, registry paths, the keyboard and context-menu
// managers). Called once at start-up; answers the registered object.
CVizoFrameServices* VIZORegisterFrameServices();

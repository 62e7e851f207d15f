// Fills the foundation's questions on property sheets and pages with the
// toolkit's sheet and page. The file dialog and the shell manager stay
// absent until shell browsing is built. Called once at start-up, after the
// ribbon's services.
#pragma once

void VIZORegisterListServices();

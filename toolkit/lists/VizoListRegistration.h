// Fills the foundation's questions on property sheets and pages with the
// toolkit's sheet and page, and its shell manager. The file dialog stays
// absent until it is built. Called once at start-up, after the ribbon's
// services.
#pragma once

void VIZORegisterListServices();

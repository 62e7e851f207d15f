// The graphics subsystem's start-up: the toolkit's, then what this subsystem
// registers with it (the SVG vector-image source of the image strips, the
// Direct2D back end's release in the global clean-up). Later calls do nothing.
#pragma once

void VIZOGraphicsStartUp();
// Releases the back ends' process-wide objects (the global clean-up does the
// same at exit); the next use loads them again.
void VIZOGraphicsCleanUp();

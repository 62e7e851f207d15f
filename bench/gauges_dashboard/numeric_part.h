// The numeric part of the gauges dashboard: 12 digital numeric indicators
// of 7 cells, every value changing, timed beside the same fills and segment
// polygons drawn straight with Cairo. Prints its own lines.
#pragma once

void RunNumericPart(int frames);

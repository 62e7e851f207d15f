// Registers the chart's runtime classes so that the visual XML constructor
// and axis splitting find them by name; the link is static, so the classes
// must be referenced from code that runs.
#pragma once

void VIZOChartStartUp();

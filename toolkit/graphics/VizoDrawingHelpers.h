// Small numeric helpers shared by the drawing value types and back ends.
#pragma once

#include "VizoSize.h"

// atan2(y, x), but exactly 0 or -pi on the x axis (whatever the sign of a zero y).
double SafeAtan2(double y, double x);
// Half away from zero; held in the int range (NaN gives 0), since values come from files.
int VIZORoundInt(double value);
// Truncation toward zero, held in the int range (NaN gives 0).
int VIZOTruncInt(double value);
// floor(value + 0.5).
int VIZORound(double value);
double VIZOClampByte(double value);
// Replaces the size by that of its bounding box turned by the angle (degrees).
void VIZOGetRotatedExtent(double angleDegrees, CVizoSize& size);
inline void VIZORotateSize(double angleDegrees, CVizoSize& size) { VIZOGetRotatedExtent(angleDegrees, size); }

// Measures shared by the list view's behaviour and painting.
#pragma once

#include "ControlDefs.h"
#include "WinGdi.h"

namespace lvc {

constexpr int kPad = 2;      // text from its cell's edges
constexpr int kLabelGap = 2; // icon to label

inline SIZE IconSize(HIMAGELIST il)
{
    int cx = 0, cy = 0;
    if (il && ImageList_GetIconSize(il, &cx, &cy))
        return SIZE{cx, cy};
    return SIZE{0, 0};
}
inline int SmallIconCx(HIMAGELIST il)
{
    return IconSize(il).cx;
}

} // namespace lvc

/*
 * Derives shades of one base colour by lowering its lightness in HSL space, then mixes the
 * lightest shade with greys.
 */
#include "VizoItemColorSet.h"

#include "VizoDrawManager.h"

#include <algorithm>

void VIZOBuildColorSet(COLORREF clrBase, CVizoItemColorSet& colorSet)
{
    double h = 0, s = 0, l = 0;
    CVizoDrawManager::RGBtoHSL(clrBase, h, s, l);
    // A base lightness of 0.4 is raised to 0.85, so entry 3 gets 0.35 and no subtraction goes
    // below zero.
    l = std::max(l, 0.85);
    colorSet[1] = CVizoDrawManager::HLStoRGB(h, l, s);
    colorSet[2] = CVizoDrawManager::HLStoRGB(h, l - 0.05, s);
    colorSet[3] = CVizoDrawManager::HLStoRGB(h, l - 0.5, s);
    colorSet[5] = CVizoDrawManager::HLStoRGB(h, l - 0.2, s);
    colorSet[6] = CVizoDrawManager::InterpolateColor(colorSet[1], RGB(0xC0, 0xC0, 0xC0), 0.75);
    colorSet[7] = CVizoDrawManager::InterpolateColor(colorSet[1], RGB(0x40, 0x40, 0x40), 0.75);
    colorSet[8] = CVizoDrawManager::InterpolateColor(colorSet[1], RGB(0, 0, 0), 0.85);
    colorSet[9] = CVizoDrawManager::InterpolateColor(colorSet[1], RGB(0x20, 0x20, 0x20), 0.8);
}

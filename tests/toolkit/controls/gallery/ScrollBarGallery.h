// The owner-drawn scroll bars in their states, for the control gallery.
#pragma once

#include "Point.h"

#include <vector>

class CWnd;
class CVizoScrollBar;

// Creates the bars as children of pParent from `origin` down, each deleting
// itself with its window: horizontal and vertical bars through the visual
// manager, in custom colours, hot, pressed, disabled and right-to-left.
std::vector<CVizoScrollBar*> MakeScrollBarGallery(CWnd* pParent, CPoint origin);

// The buttons, links, group boxes, statics and info boxes in their states,
// for the control gallery.
#pragma once

#include "Point.h"

#include <vector>

class CWnd;

// Creates the controls as children of pParent from `origin` (about 560 x
// 330 pixels), each deleting itself with its window: push buttons normal,
// hot, pressed, checked, disabled, default, focused and with a face colour;
// check boxes and radio buttons in every check state; a command link; link
// buttons; group boxes with plain, check and radio captions; statics and an
// info box. Visual-manager style is on for all of them.
std::vector<CWnd*> MakeButtonGallery(CWnd* pParent, CPoint origin);

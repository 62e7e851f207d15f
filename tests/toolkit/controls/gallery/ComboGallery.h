// The themed combo boxes in their states, for the control gallery.
#pragma once

#include "Point.h"

#include <vector>

class CWnd;
class CVizoComboBox;

// Creates the combos as children of pParent from `origin` down: drop-down
// and drop-down list, themed and plain, with a prompt, an error message,
// owner-drawn items with indents and separators, focused, disabled,
// right-aligned and with the drop button hot. DestroyComboGallery destroys
// and deletes them.
std::vector<CVizoComboBox*> MakeComboGallery(CWnd* pParent, CPoint origin);
void DestroyComboGallery(std::vector<CVizoComboBox*>& combos);

// Sliders in their states on a parent, for the control gallery.
#pragma once

#include <memory>
#include <vector>

class CWnd;

// Horizontal with ticks and a selection, hot and pressed thumbs, disabled,
// vertical with ticks on both sides, a level display and one with zoom
// buttons, laid out from (x, y). The caller keeps the controls.
std::vector<std::unique_ptr<CWnd>> CreateSliderGallery(CWnd* pParent, int x, int y);

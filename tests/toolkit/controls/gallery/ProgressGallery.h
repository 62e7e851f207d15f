// Progress bars in their states on a parent, for the control gallery.
#pragma once

#include <memory>
#include <vector>

class CWnd;

// Empty, partly filled, full, vertical, disabled, and the gradient-band
// marquee, laid out from (x, y). The caller keeps the controls.
std::vector<std::unique_ptr<CWnd>> CreateProgressGallery(CWnd* pParent, int x, int y);

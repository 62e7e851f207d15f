// Spin buttons in their states on a parent, for the control gallery.
#pragma once

#include <memory>
#include <vector>

class CWnd;
class CVizoSpinButtonCtrl;

// Vertical and horizontal spins: normal, hot, pressed, disabled, and one
// framed on a buddy edit, laid out from (x, y). The caller keeps the controls.
std::vector<std::unique_ptr<CWnd>> CreateSpinGallery(CWnd* pParent, int x, int y);

// The tooltips in their looks, shown on a parent for the control gallery:
// plain, with a title, balloon, the toolkit tooltip with a description, and
// the in-place tooltip over a cut cell.
#pragma once

#include <memory>
#include <vector>

class CWnd;

// Creates and shows the tooltips next to pParent's client area (tracked
// tips at fixed places, never by hover). The caller owns what is made.
void CreateToolTipGallery(CWnd* pParent, std::vector<std::unique_ptr<CWnd>>& made);

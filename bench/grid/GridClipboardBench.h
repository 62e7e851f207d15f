#pragma once

class CVizoGridCtrl;
class CWnd;

// Copy, paste and HTML export of the filled grid (see GridClipboardBench.cpp).
void RunClipboardBench(CVizoGridCtrl& grid, CWnd* pParent, int nSelected = 100000, int runs = 5);

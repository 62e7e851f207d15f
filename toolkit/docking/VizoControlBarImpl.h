// Computes and paints the non-client area of a toolbar-like control bar:
// its borders, gripper and background.
#pragma once

#include "Rect.h"
#include "WinTypes.h"

class CDC;
class CVizoControlBar;
struct NCCALCSIZE_PARAMS;

class CVizoControlBarImpl {
public:
    explicit CVizoControlBarImpl(CVizoControlBar* pBar) : m_pBar(pBar) {}
    virtual ~CVizoControlBarImpl() = default;

    // Adds the inside-rectangle insets to the NCCALCSIZE rectangle.
    void CalcNcSize(NCCALCSIZE_PARAMS* lpncsp);
    void CalcNcSize(CRect& rect);
    void DrawNcArea();
    BOOL DrawParentBackground(CDC* pDC);
    // Empty when the bar is not in a dock bar.
    void GetGripperRect(CRect& rectGripper, BOOL bClientCoord = FALSE);

protected:
    CVizoControlBar* m_pBar;
};

// The geometry of MDI tab groups without a window: how groups share the
// MDI area, how far a group splitter may go, and which drop zone a dragged
// tab proposes. The client area applies what these answer.
#pragma once

#include "Afx.h"
#include "Rect.h"

#include <vector>

class CVizoMDIGroupLayout {
public:
    static constexpr int kMinGroupSize = 40;
    static constexpr int kDropBand = 40;

    enum Orientation { ORIENT_NONE = 0, ORIENT_VERT = 1, ORIENT_HORZ = 2 };

    // New extents for groups of the given extents sharing nExtent pixels in
    // proportion (shares in ten-thousandths, rounded up), the last group
    // taking what is left; none gets less than nMinSize. A zero total (all
    // groups collapsed) shares equally, the remainder to the last group.
    static std::vector<int> DistributeExtents(const std::vector<int>& extents, int nExtent,
                                              int nMinSize = kMinGroupSize);

    // How far the splitter between two neighbouring groups may move: their
    // union, less nMinSize at both ends along the orientation.
    static CRect DragBounds(const CRect& rectGroup, const CRect& rectNext, int nOrientation,
                            int nMinSize = kMinGroupSize);

    // The drop zone for a cursor over a group (screen coordinates).
    struct DropZone {
        CRect m_rect;            // empty: nothing proposed
        BOOL m_bVertical = TRUE; // a new group side by side (else stacked)
        BOOL m_bInBand = FALSE;  // the cursor is in the far edge band
    };
    // bOverSource: the group under the cursor is the drag's source;
    // nSourceTabs: the source's tab count; bOnTabArea: the cursor is on the
    // group's tab strip; rectDocArea: its document area (screen).
    static DropZone ComputeDropZone(const CRect& rectGroup, CPoint pt, int nOrientation, BOOL bOverSource,
                                    int nSourceTabs, BOOL bOnTabArea, const CRect& rectDocArea,
                                    int nBand = kDropBand);
};

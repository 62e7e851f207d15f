// A wall of the 3D diagram as a thin box: the floor, a side wall or a back
// wall, drawn with the diagram's wall format and carrying the axes that
// draw their ticks and grid lines on its sides.
#pragma once

#include "VizoChartFormatStroke.h"
#include "VizoChartShape3DCube.h"

class CVizoChartShape3DWall : public CVizoChartShape3DCube {
    DECLARE_DYNCREATE(CVizoChartShape3DWall)
public:
    enum { Floor = 0, Left = 1, Back = 2, Right = 3, Front = 4 };

    CVizoChartShape3DWall() = default;

    void CopyFrom(const CVizoChartShape3D& src) override;
    BOOL GetSideBrushes(int nSide, CVizoBrush*& pFill, CVizoBrush*& pLine, VIZOChartFormatStroke*& pLineFormat) override;

    void SetPosition(int nPosition, double dblThickness);
    BOOL GetAxisLine(int nAxisID, CVizoPoint& pt1, CVizoPoint& pt2) const;
    CVizoChartDiagram3D* GetDiagram() const;

    int m_nWallPosition = -1;

protected:
    // The wall's line format with the scheme's brush where the format has none.
    VIZOChartFormatStroke m_lineFormat;
};

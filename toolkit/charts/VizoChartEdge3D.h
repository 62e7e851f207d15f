// An edge of a 3D box: two corner indexes, the axis lying on it and the
// two parallel edges that bound the planes its grid lines cross.
#pragma once

struct CVizoChartEdge3D {
    CVizoChartEdge3D() = default;
    CVizoChartEdge3D(int nFirst, int nSecond, int nCompanion1 = -1, int nCompanion2 = -1)
        : m_nFirst(nFirst), m_nSecond(nSecond), m_nCompanion1(nCompanion1), m_nCompanion2(nCompanion2)
    {
    }
    int m_nFirst = 0;
    int m_nSecond = 1;
    int m_nAxisID = -1;
    int m_nCompanion1 = -1;
    int m_nCompanion2 = -1;
};

// One stock record: four prices and the time they belong to.
#pragma once

#include "AfxWin.h"

struct CVizoChartStockData {
    double m_dblOpen = 0;
    double m_dblHigh = 0;
    double m_dblLow = 0;
    double m_dblClose = 0;
    double m_dblTime = 0;
    int m_nTimeStatus = 0;

    BOOL IsEmpty() const { return m_dblOpen == 0 && m_dblHigh == 0 && m_dblLow == 0 && m_dblClose == 0; }
};

// A link between two Gantt items, kept by derived containers.
#pragma once

#include "Afx.h"

class CVizoGanttItem;

class CVizoGanttConnection {
public:
    CVizoGanttItem* m_pSourceItem = nullptr;
    CVizoGanttItem* m_pDestItem = nullptr;
    int m_nType = 0;
};

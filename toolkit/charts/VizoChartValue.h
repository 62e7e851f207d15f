// One value cell of a chart: a data value or a value on an axis.
#pragma once

#include "WinTypes.h"

#include <vector>

class CVizoChartAxis;

class CVizoChartValue {
public:
    CVizoChartValue() = default;
    explicit CVizoChartValue(double value, CVizoChartAxis* pAxis = nullptr) : m_pAxis(pAxis), m_bEmpty(FALSE), m_dblValue(value) {}

    BOOL IsEmpty() const { return m_bEmpty; }
    double GetValue() const { return m_dblValue; }
    void SetValue(double value) { m_dblValue = value; m_bEmpty = FALSE; }
    void SetEmpty(BOOL bEmpty = TRUE) { m_bEmpty = bEmpty; }

    CVizoChartAxis* m_pAxis = nullptr;
    BOOL m_bEmpty = TRUE;
    double m_dblValue = 0.0;
};

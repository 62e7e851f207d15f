// One task bar of a Gantt chart: two texts, an interval, a value, two
// colours and integer settings that charts give a meaning.
#pragma once

#include "Afx.h"
#include "OleDateTime.h"

class CVizoGanttItemStorageBase;

class CVizoGanttItem : public CObject {
    DECLARE_SERIAL(CVizoGanttItem)
public:
    CVizoGanttItem();
    ~CVizoGanttItem() override = default;

    virtual void NotifyChanged();
    void Serialize(CArchive& ar) override;

    CVizoGanttItemStorageBase* m_pStorage = nullptr;
    int m_nValue1 = 1;
    int m_nValue2 = 1;
    int m_nValue3 = 0;
    int m_nValue4 = 0;
    int m_nValue5 = 0;
    CString m_strName;
    CString m_strDetails;
    COleDateTime m_dtStart;
    COleDateTime m_dtFinish;
    double m_dblValue = 0.0;
    COLORREF m_clrPrimary = 0xFF000000u;
    COLORREF m_clrSecondary = 0xFF000000u;
    int m_nValue6 = 0;
    int m_nValue7 = 0;
    DWORD_PTR m_dwData = 0;
};

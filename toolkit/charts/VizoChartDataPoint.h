// One point of a series: its component values, its own format when it has
// one, and the screen geometry the renderers cache on it.
#pragma once

#include "String.h"
#include "VizoChartValueArray.h"
#include "VizoPointsArray.h"
#include "VizoRect.h"

#include <cfloat>

struct VIZOChartFormatSeries;
class CVizoChartShape3D;

class CVizoChartDataPoint {
public:
    CVizoChartDataPoint();
    CVizoChartDataPoint(const CVizoChartDataPoint& src);
    CVizoChartDataPoint(double value, int nComponent = 0, DWORD_PTR dwUserData = 0, const VIZOChartFormatSeries* pFormat = nullptr);
    CVizoChartDataPoint(const CString& strCategory, double value, int nComponent = 0, DWORD_PTR dwUserData = 0,
                        const VIZOChartFormatSeries* pFormat = nullptr);
    CVizoChartDataPoint(const CString& strCategory, const CVizoChartValue& valueX, const CVizoChartValue& valueY,
                        const CVizoChartValue& valueY1, DWORD_PTR dwUserData = 0, const VIZOChartFormatSeries* pFormat = nullptr);
    CVizoChartDataPoint& operator=(const CVizoChartDataPoint& src) { CopyFrom(src); return *this; }
    virtual ~CVizoChartDataPoint();

    virtual CVizoChartShape3D* GetShape3D() const { return m_pShape3D; }
    virtual CString GetCategoryName() const { return m_strCategory; }
    virtual void SetCategoryName(const CString& str) { m_strCategory = str; }
    virtual int GetColorIndex() const { return m_nColorIndex; }
    virtual void SetColorIndex(int nIndex) { m_nColorIndex = nIndex; }
    virtual BOOL IsLabelWrapped() const { return m_bLabelWrapped; }

    void Init();
    void CopyFrom(const CVizoChartDataPoint& src);
    // The animated cell while an animation runs, else the stored one.
    CVizoChartValue GetComponentValue(int nComponent) const;
    CVizoChartValue GetStoredValue(int nComponent) const { return m_arValues.GetValue(nComponent); }
    // A new value ends what an animation showed.
    void SetComponentValue(const CVizoChartValue& value, int nComponent);
    void SetFormat(const VIZOChartFormatSeries& format);
    const VIZOChartFormatSeries* GetFormat() const { return m_pFormat; }
    void SetLabelWrapped(BOOL b) { m_bLabelWrapped = b; }

    CVizoRect m_rectBounds;
    CString m_strDataLabelText;
    BOOL m_bInLegend = TRUE;
    CString m_strLegendText;
    CVizoRect m_rectLegendKey;
    CVizoRect m_rectLegendLabel;
    DWORD_PTR m_dwUserData = 0;
    int m_nDataLabelAngle = -1;
    double m_dblDataLabelDistance = DBL_MAX;
    BOOL m_bDataLabelVisible = TRUE;
    CVizoChartValueArray m_arValues;
    CVizoChartValueArray m_arAnimatedValues;
    CVizoPointsArray m_arScreenPoints;
    CVizoRect m_rectDataLabel;
    CVizoPoint m_ptDataLabelLine[3];

protected:
    VIZOChartFormatSeries* m_pFormat = nullptr;
    CVizoChartShape3D* m_pShape3D = nullptr;
    CString m_strCategory;
    BOOL m_bLabelWrapped = FALSE;
    int m_nColorIndex = -1;

public:
    // The point owns its 3D solid: taking one deletes the old one.
    void SetShape3D(CVizoChartShape3D* pShape);
    // A new solid of the same class, copying the given one.
    void SetShape3DCopy(const CVizoChartShape3D* pShape);
};

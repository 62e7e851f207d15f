/*
 * Builds, copies and frees a chart point that may own two heap objects, a format and a 3D solid.
 * The constructors run Init first, directly or by delegation, so both pointers are null before
 * anything is assigned. CopyFrom then duplicates owned objects through SetFormat and
 * SetShape3DCopy instead of sharing them. Component values sit in a stored and an animated array,
 * and reads prefer the animated one until a new value empties it.
 */
#include "VizoChartDataPoint.h"

#include "VizoChartFormatSeries.h"
#include "VizoChartShape3D.h"

CVizoChartDataPoint::CVizoChartDataPoint() { Init(); }

CVizoChartDataPoint::CVizoChartDataPoint(const CVizoChartDataPoint& src)
{
    Init();
    CopyFrom(src);
}

CVizoChartDataPoint::CVizoChartDataPoint(double value, int nComponent, DWORD_PTR dwUserData, const VIZOChartFormatSeries* pFormat)
{
    Init();
    m_arValues.SetValue(nComponent, CVizoChartValue(value));
    m_dwUserData = dwUserData;
    if (pFormat != nullptr) SetFormat(*pFormat);
}

CVizoChartDataPoint::CVizoChartDataPoint(const CString& strCategory, double value, int nComponent, DWORD_PTR dwUserData,
                                         const VIZOChartFormatSeries* pFormat)
    : CVizoChartDataPoint(value, nComponent, dwUserData, pFormat)
{
    // A delegating constructor can take no other member initialisers, so the category is assigned
    // in the body.
    m_strCategory = strCategory;
}

CVizoChartDataPoint::CVizoChartDataPoint(const CString& strCategory, const CVizoChartValue& valueX, const CVizoChartValue& valueY,
                                         const CVizoChartValue& valueY1, DWORD_PTR dwUserData, const VIZOChartFormatSeries* pFormat)
{
    Init();
    // X goes to component 1, Y to component 0 and Y1 to component 3; component 2 is not written
    // here.
    m_arValues.SetValue(1, valueX);
    m_arValues.SetValue(0, valueY);
    m_arValues.SetValue(3, valueY1);
    m_dwUserData = dwUserData;
    if (pFormat != nullptr) SetFormat(*pFormat);
    m_strCategory = strCategory;
}

CVizoChartDataPoint::~CVizoChartDataPoint()
{
    delete m_pFormat;
    delete m_pShape3D;
}

void CVizoChartDataPoint::Init()
{
    // The pointers are overwritten without a delete, so Init belongs at the start of a
    // constructor, while the point owns nothing.
    m_pFormat = nullptr;
    m_dwUserData = 0;
    m_rectBounds.SetRectEmpty();
    m_rectDataLabel.SetRectEmpty();
    m_rectLegendKey.SetRectEmpty();
    m_rectLegendLabel.SetRectEmpty();
    m_ptDataLabelLine[0] = m_ptDataLabelLine[1] = CVizoPoint();
    m_bLabelWrapped = FALSE;
    m_bInLegend = TRUE;
    m_nColorIndex = -1;
    m_nDataLabelAngle = -1;
    m_dblDataLabelDistance = DBL_MAX;
    m_bDataLabelVisible = TRUE;
    m_pShape3D = nullptr;
}

void CVizoChartDataPoint::CopyFrom(const CVizoChartDataPoint& src)
{
    if (&src == this) return;
    m_arValues.CopyFrom(src.m_arValues);
    m_arAnimatedValues.CopyFrom(src.m_arAnimatedValues);
    m_dwUserData = src.m_dwUserData;
    m_strLegendText = src.m_strLegendText;
    m_arScreenPoints = src.m_arScreenPoints;
    m_strDataLabelText = src.m_strDataLabelText;
    m_rectDataLabel = src.m_rectDataLabel;
    m_ptDataLabelLine[0] = src.m_ptDataLabelLine[0];
    m_ptDataLabelLine[1] = src.m_ptDataLabelLine[1];
    m_bInLegend = src.m_bInLegend;
    m_rectLegendKey = src.m_rectLegendKey;
    m_rectLegendLabel = src.m_rectLegendLabel;
    // Called from the copy constructor, this virtual setter resolves to this class's own version,
    // while the getter on src still dispatches to src's real class.
    SetColorIndex(src.GetColorIndex());
    m_nDataLabelAngle = src.m_nDataLabelAngle;
    m_dblDataLabelDistance = src.m_dblDataLabelDistance;
    m_bDataLabelVisible = src.m_bDataLabelVisible;
    SetCategoryName(src.GetCategoryName());
    if (src.m_pFormat != nullptr) {
        SetFormat(*src.m_pFormat);
    } else {
        delete m_pFormat;
        m_pFormat = nullptr;
    }
    if (src.m_pShape3D != nullptr) SetShape3DCopy(src.m_pShape3D);
}

CVizoChartValue CVizoChartDataPoint::GetComponentValue(int nComponent) const
{
    // The animated array is judged as a whole: once it holds something, a component empty in it is
    // not looked up in the stored array.
    if (!m_arAnimatedValues.IsAllEmpty()) return m_arAnimatedValues.GetValue(nComponent);
    return m_arValues.GetValue(nComponent);
}

void CVizoChartDataPoint::SetComponentValue(const CVizoChartValue& value, int nComponent)
{
    m_arValues.SetValue(nComponent, value);
    m_arAnimatedValues.SetAllEmpty(TRUE);
}

void CVizoChartDataPoint::SetFormat(const VIZOChartFormatSeries& format)
{
    if (m_pFormat == nullptr) m_pFormat = new VIZOChartFormatSeries;
    m_pFormat->CopyFrom(format);
}

void CVizoChartDataPoint::SetShape3D(CVizoChartShape3D* pShape)
{
    // Without this test, handing back the current solid would delete the object about to be kept.
    if (pShape == m_pShape3D) return;
    delete m_pShape3D;
    m_pShape3D = pShape;
}

void CVizoChartDataPoint::SetShape3DCopy(const CVizoChartShape3D* pShape)
{
    CVizoChartShape3D* pCopy = nullptr;
    if (pShape != nullptr) {
        CObject* pObject = pShape->GetRuntimeClass()->CreateObject();
        pCopy = dynamic_cast<CVizoChartShape3D*>(pObject);
        if (pCopy == nullptr) delete pObject;
        else pCopy->CopyFrom(*pShape);
    }
    // The copy is complete before the old solid is deleted, so the point's own solid may be passed
    // in. A null argument, or an object of the wrong class, ends here as null and removes the old
    // solid.
    SetShape3D(pCopy);
}

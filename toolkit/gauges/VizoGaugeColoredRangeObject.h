// A coloured band on a gauge scale between two values; it may also colour
// the tick marks and labels inside it.
#pragma once

#include "VizoComplexGeometry.h"
#include "VizoGaugeRangeColors.h"
#include "VizoGaugeThemeList.h"

class CVizoGaugeImpl;

class CVizoGaugeColoredRangeObject : public CObject {
    // Creation at run time goes through the default constructor, so that constructor has to stay.
    DECLARE_DYNCREATE(CVizoGaugeColoredRangeObject)
public:
    CVizoGaugeColoredRangeObject() = default;
    CVizoGaugeColoredRangeObject(double dblStartValue, double dblFinishValue, const CVizoBrush& brFill,
                                 const CVizoBrush& brFillOutline, int nScale, double dblStartWidth,
                                 double dblFinishWidth, double dblOffsetFromFrame, const CVizoBrush& brText,
                                 const CVizoBrush& brTickmarkOutline, const CVizoBrush& brTickmark);
    // CObject cannot be copied, so its default constructor is named here and CopyFrom does the
    // work. Within a constructor the call reaches this class's CopyFrom, not an override in a
    // derived class.
    CVizoGaugeColoredRangeObject(const CVizoGaugeColoredRangeObject& src) : CObject() { CopyFrom(src); }
    ~CVizoGaugeColoredRangeObject() override = default;

    // The caller owns the new object. A derived class must override this, or its copies are plain
    // objects of this class.
    virtual CVizoGaugeColoredRangeObject* CreateCopy() const { return new CVizoGaugeColoredRangeObject(*this); }
    virtual void CopyFrom(const CVizoGaugeColoredRangeObject& src);
    virtual void ResetCache();
    virtual BOOL SetColorTheme(int nTheme);
    virtual int AddColorTheme(int nCopyFrom);
    virtual BOOL RemoveColorTheme(int nTheme);
    virtual void SaveColorTheme();
    virtual void SetColorThemeCount(int nCount);

    CVizoGaugeRangeColors GetColors() const;
    void SetColors(const CVizoGaugeRangeColors& colors);

    int m_nScale = 0;
    double m_dblStartValue = 0.0;
    double m_dblFinishValue = 0.0;
    CVizoBrush m_brFill;
    CVizoBrush m_brFillOutline;
    CVizoBrush m_brTickmark;
    CVizoBrush m_brTickmarkOutline;
    CVizoBrush m_brText;
    CVizoComplexGeometry m_Shape;
    double m_dblStartWidth = 0.0;
    double m_dblFinishWidth = 0.0;
    double m_dblOffsetFromFrame = 0.0;
    // The defaulted destructor leaves this object alone: the pointer refers back and does not own.
    CVizoGaugeImpl* m_pOwner = nullptr;
    // A theme holds colours only; values, widths and the offset are the same in all themes.
    CVizoGaugeThemeList<CVizoGaugeRangeColors> m_Themes;
};

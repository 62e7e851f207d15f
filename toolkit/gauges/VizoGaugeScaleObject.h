// A value scale of a gauge: range, step, tick marks and label format, with
// its own colours and colour themes.
#pragma once

#include "VizoComplexGeometry.h"
#include "VizoGaugeScaleColors.h"
#include "VizoGaugeThemeList.h"

// A forward declaration is enough here, as the scale keeps just a pointer to its gauge.
class CVizoGaugeImpl;

enum CVizoGaugeTickMarkStyle : int {
    Line = 0,
    TriangleInward = 1,
    Box = 2,
    Circle = 3,
    TriangleOutward = 4,
};

class CVizoGaugeScaleObject : public CObject {
    DECLARE_DYNCREATE(CVizoGaugeScaleObject)
public:
    CVizoGaugeScaleObject() = default;
    // CObject's own copy constructor is not available, so the default one is named. CopyFrom is
    // virtual, but during construction this class's version runs, so a derived class must copy its
    // own fields.
    CVizoGaugeScaleObject(const CVizoGaugeScaleObject& src) : CObject() { CopyFrom(src); }
    ~CVizoGaugeScaleObject() override = default;

    virtual CVizoGaugeScaleObject* CreateCopy() const { return new CVizoGaugeScaleObject(*this); }
    virtual void CopyFrom(const CVizoGaugeScaleObject& src);
    virtual void ResetCache();
    virtual BOOL SetColorTheme(int nTheme);
    virtual int AddColorTheme(int nCopyFrom);
    virtual BOOL RemoveColorTheme(int nTheme);
    virtual void SaveColorTheme();
    virtual void SetColorThemeCount(int nCount);

    CVizoGaugeScaleColors GetColors() const;
    void SetColors(const CVizoGaugeScaleColors& colors);

    double m_dblStart = 0.0;
    double m_dblFinish = 100.0;
    double m_dblStep = 5.0;
    double m_dblOffsetFromFrame = 5.0;
    CString m_strLabelFormat{_T("%.0f")};
    double m_dblMinorTickMarkSize = 5.0;
    double m_dblMajorTickMarkSize = 10.0;
    double m_dblMajorTickMarkStep = 2.0;
    CVizoBrush m_brFill;
    CVizoBrush m_brFillOutline;
    CVizoBrush m_brText;
    CVizoBrush m_brTickmarkMajor;
    CVizoBrush m_brTickmarkMinor;
    CVizoBrush m_brTickmarkMajorOutline;
    CVizoBrush m_brTickmarkMinorOutline;
    // Filled in by the linear gauge while it draws the scale's band.
    CVizoComplexGeometry m_Shape;
    int m_MinorTickMarkStyle = Line;
    int m_MajorTickMarkStyle = Line;
    // Places a minor mark against a longer major one. For sizes 5 and 10, 0 keeps it at the base
    // edge, 1 moves it by 2.5 to the middle and another value by 5 to the outer edge.
    int m_MinorTickMarkPosition = 0;
    // Not owned: the destructor leaves the gauge alone.
    CVizoGaugeImpl* m_pOwner = nullptr;
    CVizoGaugeThemeList<CVizoGaugeScaleColors> m_Themes;
};

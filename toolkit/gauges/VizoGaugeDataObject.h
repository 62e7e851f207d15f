// A value a gauge shows on one of its scales (a pointer, a needle), with its
// own colours and colour themes.
#pragma once

#include "VizoGaugeColors.h"
#include "VizoGaugeThemeList.h"
#include "VizoVisualDataObject.h"

class CVizoGaugeDataObject : public CVizoVisualDataObject {
public:
    CVizoGaugeDataObject() = default;
    ~CVizoGaugeDataObject() override = default;

    CVizoVisualDataObject* CreateCopy() const override { return new CVizoGaugeDataObject(*this); }
    virtual void CopyFrom(const CVizoGaugeDataObject& src);
    virtual BOOL IsSpecialStyle() const { return FALSE; }
    virtual BOOL SetColorTheme(int nTheme);
    virtual int AddColorTheme(int nCopyFrom);
    virtual BOOL RemoveColorTheme(int nTheme);
    virtual void SaveColorTheme();
    virtual void SetColorThemeCount(int nCount);

    CVizoGaugeColors GetColors() const;
    void SetColors(const CVizoGaugeColors& colors);

    int m_nScale = 0;
    CVizoBrush m_brFill;
    CVizoBrush m_brFillOutline;
    CVizoGaugeThemeList<CVizoGaugeColors> m_Themes;

protected:
    // Value and owner from the base; a running animation never.
    CVizoGaugeDataObject(const CVizoGaugeDataObject& src) : CVizoVisualDataObject(src) { CopyOwnFrom(src); }
    void CopyOwnFrom(const CVizoGaugeDataObject& src);
};

// One value of a visual object. The owner reads the final value; an
// animation, when one runs, only changes what is shown meanwhile.
#pragma once

#include "AfxWin.h"

class CVizoBaseVisualObject;

class CVizoVisualDataObject {
public:
    CVizoVisualDataObject() = default;
    explicit CVizoVisualDataObject(double value) : m_dblValue(value) {}
    virtual ~CVizoVisualDataObject() = default;

    virtual CVizoVisualDataObject* CreateCopy() const { return new CVizoVisualDataObject(*this); }

    double GetValue() const { return m_dblValue; }
    void SetValue(double value) { m_dblValue = value; }

    CVizoBaseVisualObject* GetOwner() const { return m_pOwner; }
    void SetOwner(CVizoBaseVisualObject* pOwner) { m_pOwner = pOwner; }

protected:
    CVizoVisualDataObject(const CVizoVisualDataObject&) = default;

    double m_dblValue = 0.0;
    CVizoBaseVisualObject* m_pOwner = nullptr;
};

// One value of a visual object. The owner reads the final value; an
// animation, when one runs, only changes what is shown meanwhile.
#pragma once

#include "AfxWin.h"
#include "VizoAnimationManager.h"

class CVizoBaseVisualObject;

class CVizoVisualDataObject : public CVizoAnimationManager {
public:
    CVizoVisualDataObject() = default;
    explicit CVizoVisualDataObject(double value) : m_dblValue(value), m_dblAnimatedValue(value) {}
    ~CVizoVisualDataObject() override = default;

    virtual CVizoVisualDataObject* CreateCopy() const { return new CVizoVisualDataObject(*this); }

    double GetValue() const { return m_dblValue; }
    void SetValue(double value) { m_dblValue = m_dblAnimatedValue = value; }
    // What is shown now: the animated value while an animation runs.
    double GetAnimatedValue() const { return m_bRunning ? m_dblAnimatedValue : m_dblValue; }

    // Stores the final value and shows the way there from start.
    BOOL AnimateTo(double start, double value, double dblDurationSec, int nKind)
    {
        m_dblValue = value;
        m_dblAnimatedValue = start;
        return StartAnimation(start, value, dblDurationSec, nKind);
    }

    CVizoBaseVisualObject* GetOwner() const { return m_pOwner; }
    void SetOwner(CVizoBaseVisualObject* pOwner) { m_pOwner = pOwner; }

protected:
    // A copy takes the value and the owner, never a running animation.
    CVizoVisualDataObject(const CVizoVisualDataObject& other)
        : CVizoAnimationManager(), m_dblValue(other.m_dblValue), m_dblAnimatedValue(other.m_dblValue), m_pOwner(other.m_pOwner)
    {
    }
    void OnAnimationValueChanged(double dblOldValue, double dblNewValue) override;
    void OnAnimationFinished() override;

    double m_dblValue = 0.0;
    double m_dblAnimatedValue = 0.0;
    CVizoBaseVisualObject* m_pOwner = nullptr;
};

// One orbiting dot of the progress indicator's marquee: it runs its own
// turn and tells the indicator of every step and of its end.
#pragma once

#include "VizoAnimationManager.h"

class CVizoCircularProgressIndicatorImpl;

class CVizoCircularProgressMarqueeObject : public CVizoAnimationManager {
public:
    CVizoCircularProgressMarqueeObject() = default;
    ~CVizoCircularProgressMarqueeObject() override { StopAnimation(FALSE); }

    // Dot i of the owner's dots turns once from its start angle; dots nearer
    // the front have shorter turns.
    void Start(CVizoCircularProgressIndicatorImpl* pOwner, int i, double dblDuration);

    CVizoCircularProgressIndicatorImpl* m_pOwner = nullptr;
    double m_dblAngle = 0.0;

protected:
    void OnAnimationValueChanged(double dblOldValue, double dblNewValue) override;
    void OnAnimationFinished() override;
};

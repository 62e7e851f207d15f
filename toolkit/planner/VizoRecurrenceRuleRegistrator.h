// The process-wide list of rule classes, in registration order.
#pragma once

#include "Afx.h"

#include <vector>

class CVizoRecurrenceRuleRegistrator : public CObject {
public:
    static CVizoRecurrenceRuleRegistrator& Get();

    // 0 for a class that is no rule; else its 1-based position.
    DWORD RegisterRule(CRuntimeClass* pClass);
    // Registers the four built-in rules the first time only (controls call
    // this at each construction).
    void RegisterStandardRules();

    std::vector<CRuntimeClass*> m_arRules;

private:
    bool m_bStandard = false;
};

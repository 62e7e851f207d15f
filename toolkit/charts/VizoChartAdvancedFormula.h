// Only a class record: series code tests for it; nothing makes one here.
#pragma once

#include "VizoChartBaseFormula.h"

class CVizoChartAdvancedFormula : public CVizoChartBaseFormula {
    DECLARE_DYNAMIC(CVizoChartAdvancedFormula)
};

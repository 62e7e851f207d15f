// Drawn as a line until the kind's own renderer is built.
#pragma once

#include "VizoLineChartImpl.h"

class CVizoBarChart3DImpl : public CVizoLineChartImpl {
public:
    using CVizoLineChartImpl::CVizoLineChartImpl;
};

// The seven-segment digit set with its built-in outlines.
#pragma once

#include "VizoDigit.h"

class CVizoDigit8 : public CVizoDigit {
public:
    void Create() override;
};

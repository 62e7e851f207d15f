// Reads a visual description from a "VIZO_VISUAL_XML" resource, a file or text.
#pragma once

#include "VizoBaseInfoLoader.h"
#include "VizoVisualInfo.h"

class CVizoVisualInfoLoader : public CVizoBaseInfoLoader {
public:
    explicit CVizoVisualInfoLoader(CVizoVisualInfo& info) : CVizoBaseInfoLoader(info, _T("VIZO_VISUAL_XML"), 0) {}
};

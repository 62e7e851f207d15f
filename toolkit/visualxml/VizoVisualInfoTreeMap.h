// Tree map and tag cloud descriptions.
#pragma once

#include "VizoVisualInfo.h"

class CVizoVisualInfo::XElementTreeMap : public CVizoVisualInfo::XElement {
public:
    XElementTreeMap() : XElement(_T("TreeMap")) {}
};

class CVizoVisualInfo::XElementTagCloud : public CVizoVisualInfo::XElement {
public:
    XElementTagCloud() : XElement(_T("TagCloud")) {}
};

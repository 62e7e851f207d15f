// The dashboard's panel of numeric indicators and static elements.
#pragma once

class CVizoVisualContainer;
class CVizoNumericIndicatorImpl;
class CVizoColorIndicatorImpl;
class CVizoTextGaugeImpl;

struct StaticGaugesPanel {
    CVizoNumericIndicatorImpl* pCounter = nullptr;   // text style, counts clicks
    CVizoNumericIndicatorImpl* pDigital = nullptr;   // digital, animated changes
    CVizoNumericIndicatorImpl* pHex = nullptr;
    CVizoColorIndicatorImpl* pLamp = nullptr;        // flashes on L
    CVizoTextGaugeImpl* pTicker = nullptr;           // scrolls on S
};

// Adds the panel's elements with their top-left corner at (x, y).
StaticGaugesPanel AddStaticGaugesPanel(CVizoVisualContainer* pContainer, double x, double y);

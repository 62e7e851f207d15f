// A leaf of a tree map.
#pragma once

#include "VizoBaseTreeMapNode.h"

// Takes its value and label at construction and overrides drawing alone; layout and hit testing
// come from the base.
class CVizoTreeMapNode : public CVizoBaseTreeMapNode {
    DECLARE_DYNAMIC(CVizoTreeMapNode)
public:
    CVizoTreeMapNode(double dblValue, const CString& strLabel);
    void OnDraw(CVizoGraphicsManager* pGM, const CVizoRect& rectClip, const CVizoBrush& brBorder) override;
};

// A whole ribbon description: header, image sizes, ribbon bar, status bar
// and application modes.
#pragma once

#include "VizoBaseRibbonInfo.h"

class CVizoRibbonInfo : public CVizoBaseRibbonInfo {
public:
    enum { e_UseRibbon = 1, e_UseStatus = 2 };

    CVizoRibbonInfo() : CVizoBaseRibbonInfo(1, e_UseRibbon | e_UseStatus) {}

    BOOL FromTag(const CString& strTag) override;
    void ToTag(CString& strTag) const override;

    // Every image strip the document refers to, in loading order.
    void CollectImages(std::vector<XImage*>& arImages);

    SIZE m_sizeImage[3] = {{16, 16}, {32, 32}, {14, 14}}; // small, large, status group
    SIZE m_sizeMainButton = {27, 27};
    XRibbonBar m_RibbonBar;
    XStatusBar m_StatusBar;
    XApplicationModes m_ApplicationModes;
};

// Reads a ribbon description from a resource, a file or a text, then loads
// every image strip it names from the module that held it, scaled for the
// screen's DPI.
#pragma once

#include "VizoBaseInfoLoader.h"
#include "VizoRibbonInfo.h"

class CVizoRibbonInfoLoader : public CVizoBaseInfoLoader {
public:
    // The flags choose what the description reads (the ribbon bar passes
    // CVizoRibbonInfo::e_UseRibbon).
    CVizoRibbonInfoLoader(CVizoRibbonInfo& info, DWORD dwFlags = CVizoRibbonInfo::e_UseRibbon);

    // TRUE when the description was read; missing images leave empty strips.
    BOOL LoadFromBuffer(LPCTSTR lpszBuffer) override;
    ~CVizoRibbonInfoLoader() override = default;

    // Loads the image's strip; TRUE when it has no id or now holds a bitmap.
    virtual BOOL LoadImageData(CVizoBaseInfo::XImage& image, CVizoToolBarImages& images, BOOL bSingle);
    virtual BOOL LoadImage(CVizoBaseInfo::XImage& image, BOOL bSingle);

    CVizoRibbonInfo& GetRibbonInfo() const { return static_cast<CVizoRibbonInfo&>(GetInfo()); }
};

// Connects the visual objects to their XML description: containers load
// and save through it, the tiles view keeps its layout with it.
#pragma once

#include "VizoVisualXmlServices.h"

class CVizoVisualXmlServicesImpl : public CVizoVisualXmlServices {
public:
    BOOL LoadFromResource(CVizoVisualContainer& container, LPCTSTR lpszResourceName) override;
    BOOL LoadFromFile(CVizoVisualContainer& container, LPCTSTR lpszPath) override;
    BOOL LoadFromBuffer(CVizoVisualContainer& container, LPCTSTR lpszXML) override;
    BOOL SaveToFile(CVizoVisualContainer& container, LPCTSTR lpszPath) override;
    BOOL LoadState(CVizoBaseVisualObject& tiles, LPCTSTR lpszXML) override;
    BOOL SaveState(CVizoBaseVisualObject& tiles, CString& strXML) override;
};

// Registers the process-wide services (once; later calls do nothing).
void VIZORegisterVisualXmlServices();

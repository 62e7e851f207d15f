// The application menu's command-search box. The search and its result list
// belong to the CVizoRibbonMainPanel hosting the box (RunCommandSearch,
// HandleSearchKey); the box only hands text changes and keys over.
#pragma once

#include "VizoRibbonEdit.h"

class CVizoRibbonSearchBox : public CVizoRibbonEdit {
    DECLARE_DYNCREATE(CVizoRibbonSearchBox)
public:
    // Command 0, width 0, no label or image; the width the menu gives is
    // used as it is (no second DPI scaling).
    CVizoRibbonSearchBox();
    ~CVizoRibbonSearchBox() override;

    // ---- overrides, in slot order ----
    // Up, Down and Enter move through and run the results.
    BOOL OnProcessKey(UINT nChar) override;
    // The hosting main panel searches the box's text; FALSE.
    BOOL OnEditChange() override;
};

// The tab window of a property sheet's tab looks: choosing a tab asks the
// sheet to change the page first (a page may refuse), then shows the page,
// which stays the sheet's child, over the tab window's window area.
#pragma once

#include "VizoTabWnd.h"

class CVizoPropertySheet;

class CVizoPropSheetTab : public CVizoTabWnd {
public:
    CVizoPropSheetTab();

    BOOL SetActiveTab(int iTab) override;
    void OnFontChanged() override;

    CVizoPropertySheet* m_pParent = nullptr;
};

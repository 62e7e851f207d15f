// The Outlook look's page pane: a button per page; a click asks the sheet
// to change the page, and a page's badge is drawn over its button.
#pragma once

#include "VizoOutlookBarPane.h"

class CVizoPropertySheet;

class CVizoPropSheetPane : public CVizoOutlookBarPane {
public:
    // The sheet's icons keep their size whatever other pages hold.
    CVizoPropSheetPane()
    {
        EnableOwnImages(TRUE);
        m_sizeOwnImage = CSize(32, 32);
    }
    BOOL OnClickButton(int nIndex) override;
    BOOL OnCustomDrawButton(CDC* pDC, CRect rect, int nIndex, int nState) override;
    BOOL OnDrawButtonExtra(CDC* pDC, CRect rect, int nIndex) override;

    CVizoPropertySheet* m_pParent = nullptr;
};

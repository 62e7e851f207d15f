// The property sheet of a backstage page: the list look, with each page's
// header drawn in the medium font over a separator line, indented like the
// page's own controls.
#pragma once

#include "VizoPropertySheet.h"

#include <map>

class CVizoBackstagePropertySheetCtrl : public CVizoPropertySheetCtrl {
    DECLARE_DYNAMIC(CVizoBackstagePropertySheetCtrl)
public:
    CVizoBackstagePropertySheetCtrl();
    ~CVizoBackstagePropertySheetCtrl() override;

    void OnDrawPageHeader(CDC* pDC, int nPage, CRect rectHeader) override;
    // The cached left indent of the page's header; -1 before it was drawn.
    int GetHeaderIndent(HWND hwndPage) const;

protected:
    std::map<HWND, int> m_mapHeaderIndent;
};

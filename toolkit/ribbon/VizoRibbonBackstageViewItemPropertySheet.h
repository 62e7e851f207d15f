// A backstage page that hosts property pages in a backstage property
// sheet (list look, optional page headers and group captions).
#pragma once

#include "VizoRibbonBackstageViewItemForm.h"

#include "String.h"

#include <vector>

class CVizoBackstagePropertySheetCtrl;
class CVizoPropertyPage;

class CVizoRibbonBackstageViewItemPropertySheet : public CVizoRibbonBackstageViewItemForm {
    DECLARE_DYNCREATE(CVizoRibbonBackstageViewItemPropertySheet)
public:
    CVizoRibbonBackstageViewItemPropertySheet();
    // Icons of the navigation list: resource id and one icon's width.
    CVizoRibbonBackstageViewItemPropertySheet(UINT nIconsListResID, int nIconWidth = 32);
    ~CVizoRibbonBackstageViewItemPropertySheet() override;

    void CopyFrom(const CVizoBaseRibbonElement& src) override;
    CWnd* CreatePageWindow() override;
    void SetWatermarkRect(const CRect& rect) override;
    void OnActivatePage(BOOL bActivate) override;

    // Pages are not owned and shared by copies; a group starts with the
    // next page added.
    void AddPage(CVizoPropertyPage* pPage);
    void AddGroup(LPCTSTR lpszCaption);
    // The sheet's header height when headers are on and it exists, else 0.
    int GetHeaderHeight() const;
    CVizoBackstagePropertySheetCtrl* GetSheet() const;

    void SetPageTransition(int nEffect, int nDuration = 300, BOOL bFollowRibbon = FALSE);
    void EnablePageHeader(BOOL bEnable = TRUE) { m_bPageHeader = bEnable; }
    const std::vector<CVizoPropertyPage*>& GetPages() const { return m_arPages; }

protected:
    UINT m_nIconsListResID = 0;
    BOOL m_bIconsFlag = FALSE;
    int m_nIconWidth = 0;
    std::vector<CString> m_arCaptions;
    std::vector<CVizoPropertyPage*> m_arPages;
    int m_nTransitionEffect = 0;
    int m_nTransitionDuration = 300;
    BOOL m_bFollowRibbonTransition = TRUE;
    BOOL m_bPageHeader = FALSE;
};

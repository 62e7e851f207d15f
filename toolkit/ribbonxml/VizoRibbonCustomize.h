// The ribbon's customise sheet: the quick access toolbar page, the
// customise-the-ribbon page (when the bar allows customisation) and the
// tools page (when the application has user tools). The bar runs it
// modally; tests and the application may still install their own through
// the factory.
#pragma once

#include "VizoPropertySheet.h"

#include <memory>

class CVizoRibbonBar;
class CVizoRibbonCustomizeQATPage;
class CVizoRibbonCustomizeRibbonPage;
class CVizoToolsPage;

class CVizoRibbonCustomize : public CVizoPropertySheet {
public:
    CVizoRibbonCustomize(CWnd* pParent, CVizoRibbonBar* pBar, BOOL bQATPage);
    ~CVizoRibbonCustomize() override;

    // IDCANCEL at once without a bar.
    INT_PTR DoModal() override;

    using Factory = CVizoRibbonCustomize* (*)(CWnd* pParent, CVizoRibbonBar* pBar, BOOL bQATPage);
    // Returns the factory it replaces; null restores the default (the sheet).
    static Factory SetFactory(Factory pfn);
    // A new sheet from the installed factory (never null).
    static CVizoRibbonCustomize* Create(CWnd* pParent, CVizoRibbonBar* pBar, BOOL bQATPage);

    CVizoRibbonCustomizeRibbonPage* GetRibbonPage() const { return m_pRibbonPage.get(); }
    CVizoRibbonCustomizeQATPage* GetQATPage() const { return m_pQATPage.get(); }
    CVizoToolsPage* GetToolsPage() const { return m_pToolsPage.get(); }

    CWnd* m_pParent;
    CVizoRibbonBar* m_pBar;
    BOOL m_bQATPage;
    CString m_strCaption;

protected:
    std::unique_ptr<CVizoRibbonCustomizeRibbonPage> m_pRibbonPage;
    std::unique_ptr<CVizoRibbonCustomizeQATPage> m_pQATPage;
    std::unique_ptr<CVizoToolsPage> m_pToolsPage;
};

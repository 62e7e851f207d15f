// The ribbon customisation dialog. Until its pages are built it comes from
// a factory that tests and the application may replace; the default one
// shows nothing and answers IDCANCEL.
#pragma once

#include "Afx.h"
#include "MessageBox.h"

class CVizoRibbonBar;
class CWnd;

class CVizoRibbonCustomize {
public:
    CVizoRibbonCustomize(CWnd* pParent, CVizoRibbonBar* pBar, BOOL bQATPage)
        : m_pParent(pParent), m_pBar(pBar), m_bQATPage(bQATPage)
    {
    }
    virtual ~CVizoRibbonCustomize() = default;

    virtual INT_PTR DoModal() { return IDCANCEL; }

    using Factory = CVizoRibbonCustomize* (*)(CWnd* pParent, CVizoRibbonBar* pBar, BOOL bQATPage);
    // Returns the factory it replaces; null restores the default.
    static Factory SetFactory(Factory pfn);
    // A new dialog from the installed factory (never null).
    static CVizoRibbonCustomize* Create(CWnd* pParent, CVizoRibbonBar* pBar, BOOL bQATPage);

    CWnd* m_pParent;
    CVizoRibbonBar* m_pBar;
    BOOL m_bQATPage;
};

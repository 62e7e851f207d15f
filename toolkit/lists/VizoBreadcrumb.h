// The breadcrumb address bar, as far as the visual manager reads it.
#pragma once

#include "Afx.h"
#include "String.h"
#include "Wnd.h"

// Asks the breadcrumb for its background colour; -1: none.
#define VIZO_BCM_GETBKCOLOR 0x240F

class CVizoBreadcrumb : public CWnd {
    DECLARE_DYNAMIC(CVizoBreadcrumb)
public:
    // Read by the VS2010 look: the bar draws in the visual manager's style.
    BOOL m_bVisualManagerStyle = FALSE;
    // The progress fill goes through the draw manager (it keeps alpha).
    BOOL m_bProgressByDrawManager = FALSE;
};

class CVizoBreadcrumbItem : public CObject {
public:
    CString GetText() const { return m_strText; }
    CString m_strText;
};

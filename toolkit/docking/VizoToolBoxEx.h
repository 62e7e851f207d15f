// The toolbox on a tasks pane: each group is a page of tools whose caption
// collapses it; a search box filters the tools by their labels.
#pragma once

#include "VizoTasksPane.h"

class CVizoToolBoxPage;

class CVizoToolBoxEx : public CVizoTasksPane {
    DECLARE_DYNCREATE(CVizoToolBoxEx)
public:
    CVizoToolBoxEx();
    BOOL IsToolBoxMode() const override { return TRUE; }

    BOOL m_bFocused = FALSE; // the looks draw a focused selection
};

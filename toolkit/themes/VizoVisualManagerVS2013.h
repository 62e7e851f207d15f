// The Visual Studio 2013 look: the VS2012 model with its own bar palette and
// a partial recomputation of the colours (pale yellow highlights in blue).
#pragma once

#include "VizoVisualManagerVS2012.h"

class CVizoVisualManagerVS2013 : public CVizoVisualManagerVS2012 {
    DECLARE_DYNCREATE(CVizoVisualManagerVS2013)
public:
    CVizoVisualManagerVS2013();
    ~CVizoVisualManagerVS2013() override;

    // ---- colour model ----
    void UpdateGlobalBarColors() override;
    void SetupColors() override;

    // ---- frame, caption, dialog and status bar

    // ---- menus and toolbars

    // ---- panes, docking, caption bars and task panes

    // ---- grid

    // ---- buttons, check boxes, radio buttons, expando buttons

    // ---- edits, combo boxes, spin buttons, calculator

    // ---- lists, headers, trees, property lists

    // ---- content colours, breadcrumb, explorer bar, calendar, charts, gauges, info boxes

    // ---- tabs
    void OnEraseTabsArea(CDC* pDC, CRect rect, CVizoBaseTabWnd* pTabWnd) override;
    void OnDrawTab(CDC* pDC, CRect rect, int iTab, BOOL bActive, CVizoBaseTabWnd* pTabWnd) override;
};

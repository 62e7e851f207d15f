// The ribbon's backstage view: a child window over the top-level frame's
// client area below the ribbon's caption band, showing a private copy of
// the backstage category's panel (a left command pane and the selected
// item's page). While it is open the frame's other children and floating
// panes are hidden and the ribbon is in backstage mode; its destruction
// restores them, and the object deletes itself with its window.
#pragma once

#include "VizoRibbonPanelMenuBar.h"

#include "Rect.h"

#include <vector>

class CVizoRibbonBar;
class CVizoRibbonPanel;

class CVizoRibbonBackstageView : public CVizoRibbonPanelMenuBar {
    // Dynamic creation serves the bar's choice of view class.
    DECLARE_DYNCREATE(CVizoRibbonBackstageView)
public:
    // An empty left pane; Create(pRibbonBar) gives it its bar.
    CVizoRibbonBackstageView();
    // The view of the bar's backstage panel (copied at once).
    CVizoRibbonBackstageView(CVizoRibbonBar* pRibbonBar, CVizoRibbonPanel* pPanel);
    ~CVizoRibbonBackstageView() override;

    // ---- overrides, in slot order ----
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The frame was deactivated: the bar skips its next focus action.
    virtual void Deactivate();
    BOOL IsBackstageView() const override { return TRUE; }
    // Over the ribbon's top-level frame; takes the focus. FALSE on failure
    // (the object is then the caller's to delete).
    virtual BOOL Create();
    // Takes the bar first (a view made without one).
    BOOL Create(CVizoRibbonBar* pRibbonBar);
    // Enters or leaves the full-window state.
    virtual void ShowBackstage(BOOL bShow);

    // The frame's client area below the ribbon's caption band, in frame
    // client coordinates.
    void GetViewRect(CRect& rect) const;
    // The same, as the frame implementation asks for it.
    CRect CalcRect() const
    {
        CRect rect;
        GetViewRect(rect);
        return rect;
    }
    CVizoRibbonBar* GetBackstageRibbonBar() const { return m_pBackstageRibbonBar; }
    const std::vector<HWND>& GetHiddenWindows() const { return m_arHiddenWindows; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;
    BOOL OnMouseWheelBackstage(short zDelta);

    CVizoRibbonBar* m_pBackstageRibbonBar = nullptr;
    std::vector<HWND> m_arHiddenWindows;
};

// The badge of one key tip: a small topmost window of its own, so that it
// floats above the ribbon, open popups and monitor edges. The element draws
// it through the visual manager.
#pragma once

#include "Wnd.h"

class CVizoBaseRibbonElement;

class CVizoRibbonKeyTip : public CWnd {
public:
    CVizoRibbonKeyTip(CVizoBaseRibbonElement* pElement, BOOL bIsMenu);
    ~CVizoRibbonKeyTip() override;

    // Shows the badge, or with bRepos moves it to where its element is
    // now. FALSE when the element has no host window or no key-tip area.
    BOOL Show(BOOL bRepos = FALSE);
    // Hides a visible badge.
    void Hide();

    CVizoBaseRibbonElement* GetElement() const { return m_pElement; }
    BOOL IsMenuKey() const { return m_bIsMenu; }
    CRect GetScreenRect() const { return m_rectScreen; }

    // Keeps a rectangle inside a work area: past the right or bottom edge
    // it moves back to end there, else past the left or top to start there.
    static CRect FitToWorkArea(CRect rect, const CRect& rectWork);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnPaintTip();
    void HideAndRefreshShadows();
    CFont* GetTipFont() const;

    CVizoBaseRibbonElement* m_pElement; // not owned
    CRect m_rectScreen;
    BOOL m_bIsMenu;
};

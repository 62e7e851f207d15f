// The caption MDI tabs' documents button: a menu of the documents, the
// hidden ones or all, alphabetical, the active one checked.
#pragma once

#include "VizoRibbonCaptionMDITabsButton.h"

#include <vector>

class CVizoRibbonCaptionMDITab;

class CVizoRibbonCaptionMDIDocumentsButton : public CVizoRibbonCaptionMDITabsButton {
    DECLARE_DYNCREATE(CVizoRibbonCaptionMDIDocumentsButton)
public:
    CVizoRibbonCaptionMDIDocumentsButton();
    ~CVizoRibbonCaptionMDIDocumentsButton() override;

    BOOL IsHighlighted() const override { return m_bIsHighlighted || m_bMenuShown; }
    BOOL IsPressed() const override { return m_bIsPressed || m_bMenuShown; }
    void OnDraw(CDC* pDC) override;
    void OnAccDefaultAction() override;
    void OnClick(CPoint point) override;
    BOOL IsDocumentsButton() const override { return TRUE; }

    void AddTab(CVizoRibbonCaptionMDITab* pTab);
    void RemoveAllTabs() { m_arTabs.clear(); }
    int GetTabCount() const { return static_cast<int>(m_arTabs.size()); }
    CVizoRibbonCaptionMDITab* GetTab(int i) const;
    // The menu the button shows (the caller destroys it); the command of
    // listed tab i is -i - 100.
    HMENU BuildMenu() const;
    // Acts on a chosen command: activates the listed tab. FALSE otherwise.
    BOOL OnMenuCommand(int nCmd);

    std::vector<CVizoRibbonCaptionMDITab*> m_arTabs; // not owned
    BOOL m_bMenuShown = FALSE;
};

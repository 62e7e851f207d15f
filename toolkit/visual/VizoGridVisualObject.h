// Hosts a grid control with the object's colours and zoom.
#pragma once

#include "VizoGridColorData.h"
#include "VizoWndHostVisualObject.h"

class CVizoGridCtrl;
using CVizoGridColors = VIZO_GRID_COLOR_DATA;

// Colours are held here as well as in the grid, so they can be set before the window is created
// and are given again to a new one.
class CVizoGridVisualObject : public CVizoWndHostVisualObject {
    DECLARE_DYNCREATE(CVizoGridVisualObject)
    // The visual descriptions copy the theme lists in and out whole.
    friend class CVizoVisualConstructor;
    friend class CVizoVisualCollector;
public:
    // A null pWndClass means a plain CVizoGridCtrl.
    explicit CVizoGridVisualObject(CVizoVisualContainer* pContainer = nullptr, CRuntimeClass* pWndClass = nullptr);

    CVizoGridCtrl* GetGridWindow() const;
    const CVizoGridColors& GetGridColors() const { return m_GridColors; }
    // Also updates a live grid at once; bRedraw concerns only the redraw of this object.
    void SetGridColors(const CVizoGridColors& colors, BOOL bRedraw = FALSE);
    int GetGridColorThemeCount() const { return static_cast<int>(m_arGridThemes.size()); }

    BOOL SetColorTheme(int nTheme, BOOL bRedraw = FALSE) override;
    int AddColorTheme(int nCopyFrom) override;
    BOOL RemoveColorTheme(int nTheme) override;
    void SaveColorTheme() override;
    void SetColorThemeCount(int nCount) override;
    CWnd* CreateHostedWindow(const CRect& rect, UINT nID, CWnd* pParent) override;
    // Uses the current ratio from the base and ignores the former one passed in.
    void OnScaleRatioChanged(const CVizoSize& sizeScaleRatioOld) override;

protected:
    void ApplyColors() override;

    CVizoGridColors m_GridColors;
    // The saved themes; m_GridColors is a separate value, so SetGridColors leaves this list
    // unchanged.
    std::vector<CVizoGridColors> m_arGridThemes;
};

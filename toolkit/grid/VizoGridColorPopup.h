// The colour cell's drop-down: one narrow seam through which the menu
// subsystem's colour bar popup can be installed, and, until it is, a small
// palette popup of the grid's own. Either reports through the grid
// (CVizoGridCtrl::UpdateColorItem, then CVizoGridCtrl::CloseColorPopup).
#pragma once

#include "Afx.h"
#include "String.h"
#include "Wnd.h"

#include <vector>

class CVizoGridCtrl;

struct VIZO_GRID_COLOR_POPUP_PARAMS {
    CVizoGridCtrl* pGrid = nullptr;
    std::vector<COLORREF> arColors; // the palette; empty: the default one
    COLORREF clrCurrent = static_cast<COLORREF>(-1);
    int nColumns = 5;
    COLORREF clrAutomatic = static_cast<COLORREF>(-1);
    CString strAutoText;  // empty: no automatic button
    CString strOtherText; // empty: no button for other colours
    BOOL bOtherEnabled = TRUE;
    CPoint ptScreen;      // top-left corner of the popup
};

// What the item needs of an open popup.
class CVizoGridColorPopup : public CWnd {
public:
    // The colour the popup shows as chosen.
    virtual COLORREF GetColor() const = 0;
    // Closes without telling the grid (the item that opened it is going).
    virtual void Abandon() = 0;
};

using VizoGridColorPopupFactory = CVizoGridColorPopup* (*)(const VIZO_GRID_COLOR_POPUP_PARAMS& params);
// Installs the popup maker (null: the grid's own palette); answers the previous one.
VizoGridColorPopupFactory VizoSetGridColorPopupFactory(VizoGridColorPopupFactory pfnFactory);
// An open popup, or null when it could not be made.
CVizoGridColorPopup* VizoCreateGridColorPopup(const VIZO_GRID_COLOR_POPUP_PARAMS& params);

// The grid's own palette: an optional automatic button over rows of colour
// boxes. Arrows move, Enter or a click picks, Esc or a click outside closes.
class CVizoGridColorPalette : public CVizoGridColorPopup {
public:
    explicit CVizoGridColorPalette(const VIZO_GRID_COLOR_POPUP_PARAMS& params);
    BOOL Open();
    COLORREF GetColor() const override { return m_clrCurrent; }
    int GetColorCount() const { return static_cast<int>(m_arColors.size()); }
    // In client coordinates; index -1 is the automatic button.
    CRect GetBoxRect(int nIndex) const;
    int GetHotIndex() const { return m_nHot; }
    // A colour was chosen (index -1: automatic): tells the grid and closes.
    void Pick(int nIndex);
    // Closes without a choice.
    void Dismiss();
    void Abandon() override;

    // The default palette: 20 colours in four rows of five.
    static const std::vector<COLORREF>& DefaultColors();

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void PostNcDestroy() override { delete this; }
    void OnDraw(CDC* pDC);
    int HitTest(CPoint pt) const;
    void MoveHot(int nDelta);
    CSize CalcSize() const;

    HWND m_hGrid = nullptr;
    std::vector<COLORREF> m_arColors;
    COLORREF m_clrCurrent;
    COLORREF m_clrAutomatic;
    CString m_strAutoText;
    int m_nColumns;
    int m_nHot = -2; // -2 none, -1 automatic, else a box
    CPoint m_ptScreen;
    BOOL m_bClosing = FALSE;
};

// The Windows-theme manager's bodies for check boxes, radio buttons,
// progress, the expand box, control borders, themed combo parts, the item
// header cell and item progress. Themes that look like it in these places
// (the Office 2003 family) call the same bodies, so each exists once. Each
// draws with the visual style through the manager's theme wrapper and falls
// back to the base manager's own look when the class is closed or the
// wrapper answers FALSE.
#pragma once

#include "VizoVisualManager.h"

class CVizoGridCtrl;
class CVizoProgressCtrl;
class CVizoRibbonProgressBar;

namespace VizoWinThemeBodies {

// A class handle with the wrapper's bound entry points (the handles are the
// wrapper's protected state, so the calling manager hands them over).
struct THEMED_CLASS {
    HTHEME hTheme = nullptr;
    CVizoWinXPThemeManager::DRAWTHEMEBACKGROUND pfDraw = nullptr;
    CVizoWinXPThemeManager::GETTHEMECOLOR pfColor = nullptr;

    BOOL CanDraw() const { return hTheme != nullptr && pfDraw != nullptr; }
};

void DrawCheckBox(CVizoVisualManager& vm, CDC* pDC, CRect rect, int nCheckState, BOOL bHighlighted, BOOL bPressed,
                  BOOL bEnabled);
void DrawRadioButton(CVizoVisualManager& vm, CDC* pDC, CRect rect, BOOL bChecked, BOOL bHighlighted, BOOL bPressed,
                     BOOL bEnabled);
void DrawStatusBarProgress(CVizoVisualManager& vm, CDC* pDC, CVizoStatusBar* pStatusBar, CRect rect, long nRange,
                           long nPos, COLORREF clrBar, COLORREF clrGradientEnd, COLORREF clrText, BOOL bShowPercent);
// The control's range, position, marquee and vertical styles go to the wrapper.
void DrawProgressBarFrame(CVizoVisualManager& vm, CDC* pDC, CVizoProgressCtrl* pProgressCtrl, CRect rect,
                          CRect rectInner);
// TREEVIEW: the glyph part, opened (2) or closed (1).
void DrawExpandCollapseBox(CVizoVisualManager& vm, const THEMED_CLASS& tree, CDC* pDC, CRect rect, BOOL bExpanded,
                           COLORREF clr);
// COMBOBOX: a frame in the border colour of part 5, the bar window inside.
void DrawControlBorder(CVizoVisualManager& vm, const THEMED_CLASS& combo, CDC* pDC, CRect rect, CWnd* pWnd,
                       BOOL bOnGlass);
BOOL DrawThemedComboDropButton(CVizoVisualManager& vm, CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                               BOOL bIsHighlighted);
BOOL DrawThemedComboBorder(CVizoVisualManager& vm, CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                           BOOL bIsHighlighted);
// HEADER: the item part in its normal state over the cell.
void FillItemHeaderCell(CVizoVisualManager& vm, const THEMED_CLASS& header, CObject* pObject, CDC* pDC, CRect rect);
// Two gradients split at top + height * fraction (clamped to 0..1): the
// colour lightened above, darkened into itself below. Low-colour mode: the
// base fill.
void FillItemProgress(CVizoVisualManager& vm, CObject* pObject, CDC* pDC, CRect rect, COLORREF clr, double dblFraction);

// The grid's header, row header and select-all area in the styled mode
// (more than 8 bits per pixel, no high contrast) with the HEADER class
// open; FALSE, drawing nothing, leaves the caller's own look.
// The background: the button face.
BOOL FillGridHeaderBackground(const THEMED_CLASS& header, CDC* pDC, CRect rect);
// An item border: the header part given (HP_HEADERITEM 1, HP_HEADERITEMLEFT
// 2) in its normal state.
BOOL DrawGridHeaderItemBorder(const THEMED_CLASS& header, CDC* pDC, CRect rect, int nPart);
// The ribbon's progress bar through the wrapper (marquee for an infinite
// bar, the bar's orientation, position and range); FALSE when the wrapper
// did not draw it.
BOOL DrawRibbonProgressBar(CVizoVisualManager& vm, CDC* pDC, CVizoRibbonProgressBar* pProgress, CRect rectWhole,
                           CRect rectFilled);

} // namespace VizoWinThemeBodies

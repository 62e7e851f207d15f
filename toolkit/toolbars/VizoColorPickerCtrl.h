// The colour controls of the colour dialog: the sample that shows the new
// colour beside the current one, the hexagon of standard colours, the grey
// scale, the hue/saturation field and the luminance bar. One control, its
// look chosen by the mode.
#pragma once

#include "Afx.h"
#include "Palette.h"
#include "Rect.h"
#include "Wnd.h"

#include <vector>

class CDC;

class CVizoColorPickerCtrl : public CWnd {
    DECLARE_DYNAMIC(CVizoColorPickerCtrl)
public:
    enum COLORTYPE { CURRENT = 0, LUMINANCE = 1, PICKER = 2, HEX = 3, HEX_GREYSCALE = 4 };

    CVizoColorPickerCtrl();
    ~CVizoColorPickerCtrl() override;

    void SetType(COLORTYPE colorType);
    COLORTYPE GetType() const { return m_COLORTYPE; }
    void SetPalette(CPalette* pPalette) { m_pPalette = pPalette; }
    // The sample's two halves: the new colour (top) and the current one.
    void SetOriginalColor(COLORREF ref);
    COLORREF GetOriginalColor() const { return m_colorOriginal; }
    void SetColor(COLORREF color);
    COLORREF GetColor() const { return m_colorNew; }
    // The hue, luminance and saturation of the colour, each 0..1.
    void SetHLS(double hue, double luminance, double saturation, BOOL bInvalidate = TRUE);
    void GetHLS(double* hue, double* luminance, double* saturation) const;
    void SetLuminanceBarWidth(int w) { m_nLumBarWidth = w; }

    // The cells of the hexagon (and grey scale) mode, client coordinates.
    struct Cell {
        CRect rect;
        COLORREF color = 0;
    };
    const std::vector<Cell>& GetCells() const { return m_cells; }
    // The cell whose colour is the current one; -1 when none.
    int GetSelectedCell() const { return m_nSelectedCell; }

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnDraw(CDC* pDC);
    void BuildCells();
    // The colour the mode shows at a client point; FALSE outside.
    BOOL ColorFromPoint(CPoint pt, COLORREF& color);
    void NotifyParent();

    COLORTYPE m_COLORTYPE = CURRENT;
    CPalette* m_pPalette = nullptr;
    COLORREF m_colorOriginal = 0;
    COLORREF m_colorNew = 0;
    double m_dblHue = 0.0;
    double m_dblLum = 0.0;
    double m_dblSat = 0.0;
    int m_nLumBarWidth = 16;
    std::vector<Cell> m_cells;
    int m_nSelectedCell = -1;
    BOOL m_bTracking = FALSE;
};

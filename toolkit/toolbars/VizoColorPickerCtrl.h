// The colour controls of the colour dialog, one owner-drawn button in six
// looks: the sample (new colour over the reference colour), the luminance
// bar, the hue/saturation field, the hexagon of standard colours, the grey
// strip and the hue bar. The geometry (cells, markers, lightness of a row)
// is answered by static functions that need no window.
#pragma once

#include "Afx.h"
#include "Bitmap.h"
#include "Button.h"
#include "Palette.h"
#include "Rect.h"

#include <memory>
#include <vector>

class CDC;
class CVizoCellObj;

class CVizoColorPickerCtrl : public CButton {
    DECLARE_DYNAMIC(CVizoColorPickerCtrl)
public:
    enum COLORTYPE { CURRENT = 0, LUMINANCE = 1, PICKER = 2, HEX = 3, HEX_GREYSCALE = 4, HUE_BAR = 5 };

    CVizoColorPickerCtrl();
    ~CVizoColorPickerCtrl() override;

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID);

    void SetType(COLORTYPE colorType) { m_COLORTYPE = colorType; }
    COLORTYPE GetType() const { return m_COLORTYPE; }
    void SetPalette(CPalette* pPalette);
    CPalette* GetPalette() const { return m_pPalette; }
    void SetColor(COLORREF color);
    COLORREF GetColor() const { return m_colorNew; }
    // SetColor, then redrawn at once.
    void SelectColor(COLORREF color);
    void SetRGB(BYTE r, BYTE g, BYTE b) { SelectColor(RGB(r, g, b)); }
    // Each value that is not -1 replaces the stored one (all 0..1).
    void SetHLS(double hue, double luminance, double saturation, BOOL bInvalidate = TRUE);
    void GetHLS(double* hue, double* luminance, double* saturation) const;
    // At most three quarters of the client width.
    void SetLuminanceBarWidth(int w);
    int GetLuminanceBarWidth() const { return m_nLumBarWidth; }
    // The lower half of the sample.
    void SetOriginalColor(COLORREF ref);
    COLORREF GetOriginalColor() const { return m_colorOriginal; }

    void EnableVisualManagerStyle(BOOL bEnable) { m_bVisualManagerStyle = bEnable; }

    // The hexagon or grey cells, built on the first paint (or on demand).
    const std::vector<std::unique_ptr<CVizoCellObj>>& GetCells() const { return m_cells; }
    void BuildCells();
    // The last cell whose colour is the current one; -1 when none.
    int GetSelectedCell() const;
    // The first cell whose hexagon holds the point; -1 when none.
    int HitTestCell(CPoint pt) const;

    // ---- window-free geometry ----
    // A control whose drawing area is empty draws its background only and
    // ignores input: the luminance bar needs more than its two margins, the
    // field and the hue bar a width and a height.
    static BOOL HasArea(COLORTYPE type, const CRect& rectClient);
    // The rows of the luminance bar: the client less 5 (scaled) at the top
    // and bottom.
    static CRect LuminanceRows(const CRect& rectClient);
    // The lightness of row y of the luminance bar (y limited to its rows).
    static double LuminanceAt(const CRect& rectClient, int y);
    static CPoint CursorPoint(COLORTYPE type, const CRect& rectClient, int nLumBarWidth, double hue, double luminance,
                              double saturation);
    static CRect CursorRect(COLORTYPE type, const CRect& rectClient, int nLumBarWidth, double hue, double luminance,
                            double saturation);
    static void BuildHexagonCells(const CRect& rectClient, CPalette* pPalette,
                                  std::vector<std::unique_ptr<CVizoCellObj>>& cells);
    static void BuildGreyCells(const CRect& rectClient, CPalette* pPalette,
                               std::vector<std::unique_ptr<CVizoCellObj>>& cells);

    // Accessibility: "ColorPicker" without a window text; the colour's name as value.
    HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;
    HRESULT get_accValue(VARIANT varChild, BSTR* pszValue) override;

    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
    virtual void DrawCursor(CDC* pDC, const CRect& rect);

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PreSubclassWindow() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    void DrawPicture(CDC* pDC, const CRect& rect);
    void DrawSpectrum(CDC* pDC, const CRect& rect);
    void DrawCells(CDC* pDC);
    CRect GetCursorRect() const;
    // The mouse at a client point with the key state of the message.
    void OnPointerAt(CPoint pt, UINT nFlags);
    BOOL OnArrowKey(UINT nChar);
    void NotifyParent(UINT nCode = BN_CLICKED);
    void InvalidateCursorChange(const CRect& rectOld, int nGrow);
    CRect ClientRect() const;

    BOOL m_bVisualManagerStyle = FALSE;
    COLORTYPE m_COLORTYPE = PICKER;
    double m_dblLum = 0.5;
    double m_dblSat = 0.0;
    double m_dblHue = 0.0;
    COLORREF m_colorNew = 0;
    COLORREF m_colorOriginal = 0;
    int m_nLumBarWidth = 0;
    CPalette* m_pPalette = nullptr;
    CBitmap m_bmpPicker;
    std::vector<std::unique_ptr<CVizoCellObj>> m_cells;
};

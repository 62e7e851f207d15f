// A toolbar whose buttons are colour cells: the bar of a colour popup (a
// colour menu button's, a grid cell's, a ribbon colour button's), a torn-off
// dockable copy of one, or a palette control inside a dialog. Optional parts:
// an Automatic button, document colours under a label, and an Other button
// with a cell showing the current colour when no palette cell does.
#pragma once

#include "VizoPopupMenuBar.h"

#include "Array.h"
#include "Palette.h"
#include "List.h"
#include "String.h"

#include <vector>

class CVizoColorMenuButton;
class CVizoGridCtrl;
class CVizoRibbonColorButton;
class CVizoToolBarColorButton;

// A colour push-button control or a second kind of control that can own a
// colour popup: what the bar calls on it.
class IVizoColorBarOwner {
public:
    virtual ~IVizoColorBarOwner() = default;
    virtual void UpdateColor(COLORREF color) = 0;
    virtual void OnPopupClosed() = 0;
    virtual BOOL DrawColorBox(CDC* pDC, const CRect& rect, COLORREF color, BOOL bIsAutomatic, BOOL bIsChecked,
                              BOOL bPopup) = 0;
    // The popup's placement area (client rectangle or current item), screen
    // coordinates; FALSE when none.
    virtual BOOL GetColorPopupArea(CRect& /*rectScreen*/) const { return FALSE; }
    // The owner's window (focus goes back to it).
    virtual CWnd* GetColorOwnerWnd() const { return nullptr; }
    // A logical palette of the owner's own (256-colour mode); null: none.
    virtual CPalette* GetColorOwnerPalette() const { return nullptr; }
    // The owner's own dialog choice: TRUE the toolkit dialog.
    virtual BOOL UsesToolkitColorDialog() const { return TRUE; }
};

class CVizoColorBar : public CVizoPopupMenuBar {
    DECLARE_SERIAL(CVizoColorBar)
    friend class CVizoToolBarColorButton;
    friend class CColorPopup;

public:
    CVizoColorBar();
    // The popup form. Null labels mean empty.
    CVizoColorBar(const std::vector<COLORREF>& colors, COLORREF colorSelected, LPCTSTR lpszAutoColor,
                  LPCTSTR lpszOtherColor, LPCTSTR lpszDocColors, const CList<COLORREF, COLORREF>& lstDocColors,
                  int nColumns, int nRowsDockHorz, int nColDockVert, COLORREF colorAutomatic, UINT nCommandID,
                  IVizoColorBarOwner* pParentBtn = nullptr);
    // The torn-off copy.
    CVizoColorBar(const CVizoColorBar& src, UINT uiCommandID);
    ~CVizoColorBar() override;

    // ---- overrides, in slot order ----
    void Serialize(CArchive& ar) override;
    HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void UpdateCommandUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    void DrawBar(CDC* pDC) override;
    CSize GetExtraSize() const override;
    CSize GetExtraSize(BOOL bVertical) const override;
    BOOL AllowTextLabelsState() const override { return FALSE; }
    void LayoutButtons() override;
    void DropDownMenu(int iIndex) override;
    BOOL OnUserButtonClick(CVizoToolbarButton* pButton, BOOL bDelay) override;
    BOOL IsListedInCustomizeSheet() const override { return FALSE; }
    BOOL ProcessKey(UINT nChar) override;
    void ShowCommandPrompt(UINT nID) override;
    BOOL HasGutter() const override { return FALSE; }
    // The bar's own size rule also where the popup bar asks.
    CSize CalcSize(BOOL bVertical) override;

    // ---- own virtual operations, in slot order ----
    virtual BOOL CreateColorBar(CWnd* pParent, DWORD dwStyle, UINT nID, CPalette* pPalette = nullptr,
                                int nColumns = 0, int nRowsDockHorz = 0, int nColDockVert = 0);
    virtual BOOL CreateColorControl(CWnd* pParent, const RECT& rect, UINT nID, int nColumns = -1,
                                    CPalette* pPalette = nullptr);
    // Drawing hook for one colour box; FALSE: the default drawing runs.
    virtual BOOL OnDrawColorCell(CDC* pDC, const CRect& rect, COLORREF color, BOOL bIsAutomatic, BOOL bChecked);
    // TRUE when the user chose a colour.
    virtual BOOL RunColorDialog(COLORREF colorInitial, COLORREF& colorRes);
    // All buttons again from the model.
    virtual void RebuildCells();

    // ---- interfaces ----
    void SetSelectedColor(COLORREF color);
    COLORREF GetSelectedColor() const { return m_ColorSelected; }
    void ShowAutomaticButton(LPCTSTR lpszLabel, COLORREF colorAutomatic = static_cast<COLORREF>(-1),
                             BOOL bEnable = TRUE);
    void ShowOtherButton(LPCTSTR lpszLabel, BOOL bUseToolkitDialog = TRUE, BOOL bEnable = TRUE);
    void SetHorzMargin(int nHorzMargin);
    void SetVertMargin(int nVertMargin);
    int GetHorzMargin() const { return m_nHorzMargin; }
    int GetVertMargin() const { return m_nVertMargin; }
    void FitBoxesToClient(BOOL bSquare = TRUE, BOOL bCenter = TRUE);
    // (columns, rows) of the cell grid.
    CSize GetGridSize(BOOL bVertical) const;
    int GetExtraHeight(int nNumColumns) const;
    UINT GetCommandID() const { return m_nCommandID; }
    void SetCommandID(UINT nCommandID) { m_nCommandID = nCommandID; }
    COLORREF GetAutomaticColor() const { return m_ColorAutomatic; }
    BOOL IsTearOff() const { return m_bIsOnToolBar; }
    const std::vector<COLORREF>& GetColors() const { return m_colors; }
    CSize GetBoxSize() const { return CSize(m_BoxSize.cx, m_BoxSize.cy); }
    void SetBoxSize(CSize size);
    BOOL IsEnabledState() const { return m_bIsEnabled; }

    // Owners (at most one is set).
    void SetOwnerControl(IVizoColorBarOwner* pOwner) { m_pWndParentBtn = nullptr, m_pParentControl = pOwner; }
    void SetOwnerGrid(CVizoGridCtrl* pGrid) { m_pParentGrid = pGrid; }
    void SetOwnerRibbonButton(CVizoRibbonColorButton* pButton) { m_pParentRibbonBtn = pButton; }
    // The colour menu button whose popup holds the bar; null otherwise.
    CVizoColorMenuButton* GetParentColorMenuButton() const;

    // Colours from a palette (null: the 20 of the stock default palette).
    static void InitColors(CPalette* pPalette, std::vector<COLORREF>& arColors);
    // The 256-colour-mode palette of at most 100 entries; FALSE without colours.
    static BOOL BuildPalette(CPalette& palette, const std::vector<COLORREF>& colors);

    // ---- fields, in declared order ----
    int m_nNumColumns = 0;
    int m_nNumRowsHorzDocked = 0;
    int m_nNumColumnsVertDocked = 0;
    std::vector<COLORREF> m_colors;
    CPalette m_Palette;
    CSize m_BoxSize = CSize(0, 0);
    int m_nRowHeight = 0;
    COLORREF m_ColorSelected = static_cast<COLORREF>(-1);
    COLORREF m_ColorAutomatic = static_cast<COLORREF>(-1);
    CString m_strAutoColor;
    CString m_strOtherColor;
    CString m_strDocColors;
    CList<COLORREF, COLORREF> m_lstDocColors;
    UINT m_nCommandID = 0;
    BOOL m_bStdColorDlg = FALSE;
    BOOL m_bIsEnabled = TRUE;
    // A torn-off (dockable) bar: toolbar borders and the docked grid sizes.
    BOOL m_bIsOnToolBar = TRUE;
    BOOL m_bShowDocColorsWhenDocked = FALSE;
    IVizoColorBarOwner* m_pWndParentBtn = nullptr;
    IVizoColorBarOwner* m_pParentControl = nullptr;
    CVizoGridCtrl* m_pParentGrid = nullptr;
    CVizoRibbonColorButton* m_pParentRibbonBtn = nullptr;
    int m_nHorzOffset = 0;
    int m_nVertOffset = 0;
    BOOL m_bInternal = FALSE;
    // Made by CreateColorControl: a child of a dialog.
    BOOL m_bDialogControl = FALSE;
    int m_nVertMargin = 4;
    int m_nHorzMargin = 4;
    BOOL m_bDrawBorder = FALSE;

    // Accepted only with cells whose colours are valid (registered by name).
    static constexpr UINT kSchema = 1;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    int OnCreateColorBar(LPCREATESTRUCT lpCreateStruct);
    void OnDestroyColorBar();
    // Any of the control, grid or ribbon owners.
    BOOL HasControlOwner() const
    {
        return m_pParentControl != nullptr || m_pParentGrid != nullptr || m_pParentRibbonBtn != nullptr;
    }
    // The palette for drawing (256-colour mode only); null elsewhere.
    CPalette* SelectPalette(CDC* pDC);
    BOOL IsCustomizingBlocked() const;
    // Colour chosen: delivered as the owners say.
    BOOL DeliverColor(COLORREF color);
    void ClosePopupWindow();
};

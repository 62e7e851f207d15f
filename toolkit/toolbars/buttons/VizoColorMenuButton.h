// A toolbar or menu button that stands for a colour command. Its image
// carries a strip in the current colour; it drops down a colour popup built
// from its own palette and options, and a colour picked there reaches every
// button and torn-off colour bar of the command before the command is sent.
#pragma once

#include "VizoToolbarMenuButton.h"

#include "Palette.h"
#include "List.h"

#include <vector>

class CVizoColorBar;

class CVizoColorMenuButton : public CVizoToolbarMenuButton {
    DECLARE_SERIAL(CVizoColorMenuButton)
public:
    CVizoColorMenuButton();
    // A convenience for applications: command, text and palette (null: the
    // stock default palette).
    CVizoColorMenuButton(UINT uiCmdID, LPCTSTR lpszText, CPalette* pPalette = nullptr);
    ~CVizoColorMenuButton() override;

    // ---- overrides, in slot order ----
    void Serialize(CArchive& ar) override;
    void CopyFrom(const CVizoToolbarButton& src) override;
    void OnDraw(CDC* pDC, const CRect& rect, CVizoToolBarImages* pImages, BOOL bHorz = TRUE,
                BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                BOOL bGrayDisabledButtons = TRUE) override;
    void OnParentChanged(CWnd* pWndParent) override;
    int OnDrawOnCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected) override;
    BOOL HasCustomImage() const override { return FALSE; }
    CVizoPopupMenu* CreatePopupMenu() override;
    BOOL IsEmptyMenuAllowed() const override { return TRUE; }
    // An empty menu: the popup shows the colours, not items.
    HMENU CreateMenu() const override;

    // ---- own virtual operations, in slot order ----
    virtual void SetColor(COLORREF clr, BOOL bNotify = TRUE);
    // TRUE and the colour when the user pressed OK.
    virtual BOOL RunColorDialog(COLORREF colorInitial, COLORREF& colorRes);
    // Drawing hook for the strip and the popup's cells; FALSE: default drawing.
    virtual BOOL OnDrawColorBox(CDC* pDC, const CRect& rect, COLORREF color, BOOL bIsAutomatic, BOOL bIsChecked,
                                BOOL bIsPopup);
    // A torn-off copy of the popup's bar; the caller creates and owns it.
    virtual CVizoColorBar* CreateColorBarCopy(const CVizoColorBar& src);

    // ---- interfaces ----
    COLORREF GetColor() const { return m_Color; }
    COLORREF GetAutomaticColor() const { return m_clrAutomatic; }
    void SetColors(const std::vector<COLORREF>& colors) { m_Colors = colors; }
    void SetColumnsNumber(int nColumns) { m_nColumns = nColumns; }
    void EnableAutomaticButton(LPCTSTR lpszLabel, COLORREF colorAutomatic, BOOL bEnable = TRUE);
    void EnableOtherButton(LPCTSTR lpszLabel, BOOL bAltColorDlg = TRUE, BOOL bEnable = TRUE);
    void EnableDocumentColors(LPCTSTR lpszLabel, BOOL bEnable = TRUE);
    void EnableTearOff(UINT uiBarID, int nVertDockColumns = -1, int nHorzDockRows = -1);
    // The strip rectangle last drawn (tests, hit areas).
    const CRect& GetStripRect() const { return m_rectStrip; }

    // ---- fields, in declared order ----
    COLORREF m_Color = static_cast<COLORREF>(-1);
    COLORREF m_clrAutomatic = 0;
    std::vector<COLORREF> m_Colors;
    CPalette m_Palette;
    int m_nColumns = -1;
    int m_nVertDockColumns = -1;
    int m_nHorzDockRows = -1;
    BOOL m_bIsAutomaticButton = FALSE;
    BOOL m_bIsOtherButton = FALSE;
    BOOL m_bIsDocumentColors = FALSE;
    CString m_strAutomaticButtonLabel;
    CString m_strOtherButtonLabel;
    CString m_strDocumentColorsLabel;
    BOOL m_bStdColorDlg = FALSE;

protected:
    CRect m_rectStrip;
};

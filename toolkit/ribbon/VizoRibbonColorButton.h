// The ribbon's colour picker: a gallery whose items are colour boxes. Its
// face shows the current colour as a strip under the image; its drop-down
// shows the palette in groups, document colours fetched from the frame at
// each opening, and optional Automatic and Other items.
#pragma once

#include "VizoRibbonPaletteButton.h"

#include "Array.h"
#include "Palette.h"
#include "String.h"

#include <vector>

class CVizoRibbonColorMenuButton;
class CVizoRibbonPaletteIcon;
class CVizoRibbonPanelMenuBar;

class CVizoRibbonColorButton : public CVizoRibbonPaletteButton {
    DECLARE_DYNCREATE(CVizoRibbonColorButton)
    friend class CVizoRibbonColorMenuButton;

public:
    CVizoRibbonColorButton();
    CVizoRibbonColorButton(UINT nID, LPCTSTR lpszText, BOOL bSimpleButtonLook, int nSmallImageIndex,
                           int nLargeImageIndex, COLORREF color = static_cast<COLORREF>(-1));
    ~CVizoRibbonColorButton() override;

    // ---- overrides, in slot order ----
    void DrawImage(CDC* pDC, RibbonImageType type, CRect rectImage) override;
    BOOL HasMenu() const override { return TRUE; }
    void OnShowPopupMenu() override;
    void CopyFrom(const CVizoBaseRibbonElement& src) override;
    LRESULT NotifyHighlightListItem(int nIndex) override;
    // The list look never applies to colour boxes.
    void SetMenuLook(BOOL bListLook, BOOL bHighlightImageOnly = FALSE) override;
    void OnClickPaletteIcon(CVizoRibbonPaletteIcon* pIcon) override;
    BOOL OnClickPaletteSubItem(CVizoRibbonButton* pSubItem, CVizoRibbonPanelMenuBar* pMenuBar) override;
    CString GetIconToolTip(const CVizoRibbonPaletteIcon* pIcon) const override;
    // The vertical gap the drop-down leaves between groups of boxes.
    virtual int GetGroupOffset() const { return 2; }
    void OnDrawPaletteIcon(CDC* pDC, CRect rectIcon, int nIconIndex, CVizoRibbonPaletteIcon* pIcon,
                           COLORREF clrText) override;
    // Runs the colour dialog; TRUE with the colour on OK (a test seam).
    virtual BOOL RunColorDialog(COLORREF colorInitial, COLORREF& colorRes);

    // ---- interfaces ----
    void SetPalette(CPalette* pPalette);
    void EnableAutomaticButton(LPCTSTR lpszLabel, COLORREF colorAutomatic, BOOL bEnable = TRUE,
                               LPCTSTR lpszToolTip = nullptr, BOOL bOnTop = TRUE, BOOL bDrawBorder = FALSE);
    void EnableOtherButton(LPCTSTR lpszLabel, LPCTSTR lpszToolTip = nullptr);
    void EnableDocumentColors(LPCTSTR lpszLabel) { m_strDocumentColorsLabel = lpszLabel != nullptr ? lpszLabel : L""; }
    void SetColor(COLORREF color);
    COLORREF GetColor() const { return m_Color; }
    COLORREF GetHighlightedColor() const { return m_ColorHighlighted; }
    COLORREF GetAutomaticColor() const { return m_ColorAutomatic; }
    COLORREF GetColorByIndex(int nIndex) const;
    void SetColorBoxSize(int cx, int cy);
    CSize GetColorBoxSize() const { return CSize(m_nBoxWidth, m_nBoxHeight); }
    // A group of palette colours: indexes first..last.
    void AddColorsGroup(LPCTSTR lpszName, const std::vector<COLORREF>& colors, BOOL bContiguousColumns = FALSE);
    void RemoveAllColorGroups();
    void SetDocumentColors(LPCTSTR lpszLabel, const std::vector<COLORREF>& colors);
    const std::vector<COLORREF>& GetColors() const { return m_Colors; }
    const std::vector<COLORREF>& GetDocumentColors() const { return m_DocumentColors; }
    // The strip rectangle last drawn (tests).
    const CRect& GetStripRect() const { return m_rectStrip; }

    // ---- fields, in declared order ----
    COLORREF m_Color = static_cast<COLORREF>(-1);
    COLORREF m_ColorHighlighted = static_cast<COLORREF>(-1);
    COLORREF m_ColorAutomatic = 0;
    std::vector<COLORREF> m_Colors;
    std::vector<COLORREF> m_DocumentColors;
    BOOL m_bIsDefaultPaletteInitialized = FALSE; // unused: kept for copies of old states
    BOOL m_bFetchDocumentColors = TRUE;
    BOOL m_bIsAutomaticButton = FALSE;
    BOOL m_bIsAutomaticButtonOnTop = TRUE;
    BOOL m_bIsAutomaticButtonBorder = FALSE;
    BOOL m_bIsOtherButton = FALSE;
    CString m_strAutomaticButtonLabel;
    CString m_strAutomaticButtonToolTip;
    CString m_strOtherButtonLabel;
    CString m_strOtherButtonToolTip;
    CString m_strDocumentColorsLabel;
    CVizoRibbonColorMenuButton* m_pOtherButton = nullptr;
    CVizoRibbonColorMenuButton* m_pAutoButton = nullptr;
    BOOL m_bHasGroups = FALSE;
    BOOL m_bSimpleButtonLook = FALSE;
    int m_nBoxWidth = 22;
    int m_nBoxHeight = 22;
    std::vector<DWORD> m_arContColumnsRanges;

protected:
    void CommonInit();
    CRect m_rectStrip;
};

// A backstage page that hosts one toolkit dialog made from a template: the
// companion of a left-pane item. The element draws only the optional title
// band; the dialog is created the first time the page gets a non-empty
// rectangle, hidden when it loses it, and dies with the element.
#pragma once

#include "VizoBaseRibbonElement.h"
#include "VizoToolBarImages.h"

#include "Rect.h"
#include "String.h"

class CVizoDialog;

class CVizoRibbonBackstageViewItemForm : public CVizoBaseRibbonElement {
    DECLARE_DYNCREATE(CVizoRibbonBackstageViewItemForm)
public:
    CVizoRibbonBackstageViewItemForm();
    // The dialog class null (or CVizoDialog's own) makes a plain CVizoDialog.
    CVizoRibbonBackstageViewItemForm(UINT nDlgTemplateID, CRuntimeClass* pDlgClass, CSize sizeWaterMark = CSize(0, 0));
    ~CVizoRibbonBackstageViewItemForm() override;

    // ---- overrides, in slot order ----
    BOOL FillAccData(CWnd* pHostWnd, CVizoAccessibilityData& data) override;
    CSize GetRegularSize(CDC* pDC) override;
    void OnAfterChangeRect(CDC* pDC) override;
    BOOL CanBeAddedToQuickAccessToolbar() const override { return FALSE; }
    void CopyFrom(const CVizoBaseRibbonElement& src) override;
    void OnDraw(CDC* pDC) override;
    void OnChangeVisualManager() override;
    // Makes the page window; null on failure (tried again next layout).
    virtual CWnd* CreatePageWindow();
    // The watermark's place in page-window coordinates.
    virtual void SetWatermarkRect(const CRect& rect);
    virtual void OnActivatePage(BOOL /*bActivate*/) {}

    // The title band's height: the backstage title font's text height + 10.
    static int GetTitleHeight();

    // The watermark drawn in the page's bottom-right corner; with a base
    // colour other than -1 it is re-tinted to the theme's application
    // button colour.
    void SetWaterMarkImage(UINT uiWaterMarkResID, COLORREF clrBase = static_cast<COLORREF>(-1));
    CVizoToolBarImages& GetWatermarkImages() { return m_Watermark; }
    CVizoToolBarImages& GetTintedWatermarkImages() { return m_WatermarkColorized; }
    void SetWatermarkBaseColor(COLORREF clr) { m_clrWatermarkBaseColor = clr; }

    CWnd* GetPageWnd() const { return m_pWndForm; }
    UINT GetDlgTemplateID() const { return m_nDlgTemplateID; }
    CRuntimeClass* GetDlgClass() const { return m_pDlgClass; }
    CSize GetWatermarkSize() const { return m_sizeWaterMark; }
    CRect GetTitleRect() const { return m_rectTitle; }
    void SetTitleOverride(LPCTSTR lpszTitle) { m_strTitleOverride = lpszTitle != nullptr ? lpszTitle : L""; }
    const CString& GetTitleOverride() const { return m_strTitleOverride; }
    void SetRecentPageOptions(UINT nOptions) { m_nRecentPageOptions = nOptions; }
    UINT GetRecentPageOptions() const { return m_nRecentPageOptions; }
    void SetPrintZoom(int nZoom) { m_nPrintZoom = nZoom; }
    int GetPrintZoom() const { return m_nPrintZoom; }
    BOOL IsWatermarkMirrored() const { return m_bIsWatermarkMirrored; }

protected:
    // The panel of the item that owns the page, when it is a backstage panel.
    class CVizoRibbonBackstageViewPanel* GetBackstagePanel() const;
    CWnd* GetHostWnd() const;

    CWnd* m_pWndForm = nullptr;
    UINT m_nDlgTemplateID = 0;
    CRuntimeClass* m_pDlgClass = nullptr;
    CSize m_sizeDlg = CSize(0, 0);
    CSize m_sizeWaterMark = CSize(0, 0);
    CVizoToolBarImages m_Watermark;
    CVizoToolBarImages m_WatermarkColorized;
    COLORREF m_clrWatermarkBaseColor = static_cast<COLORREF>(-1);
    BOOL m_bIsWatermarkMirrored = FALSE;
    UINT m_nRecentPageOptions = 0xFFFF;
    int m_nPrintZoom = 100;
    CRect m_rectTitle;
    CString m_strTitleOverride;
};

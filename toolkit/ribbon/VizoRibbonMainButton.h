// The application button at the left end of the tab row: an image in the
// classic look, a short label or a small image with a drop arrow in the
// scenic look. It opens the application menu or the backstage view.
#pragma once

#include "VizoRibbonButton.h"
#include "VizoToolBarImages.h"

#include "Rect.h"
#include "String.h"

class CDC;
class CVizoGridCtrl;
class CVizoGridRow;
class CVizoRibbonCommandsListBox;

class CVizoRibbonMainButton : public CVizoRibbonButton {
    DECLARE_DYNCREATE(CVizoRibbonMainButton)
public:
    CVizoRibbonMainButton();
    ~CVizoRibbonMainButton() override;

    HRESULT get_accParent(IDispatch** ppdispParent) override;
    HRESULT accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt) override;
    BOOL FillAccData(CWnd* pHostWnd, CVizoAccessibilityData& data) override;
    CSize GetImageSize(RibbonImageType type) const override;
    void DrawImage(CDC* pDC, RibbonImageType type, CRect rectImage) override;
    BOOL CanBeAddedToQuickAccessToolbar() const override { return FALSE; }
    int AddToListBox(CVizoRibbonCommandsListBox* /*pWndListBox*/, BOOL /*bDeep*/) override { return -1; }
    CVizoGridRow* AddToGrid(CVizoGridCtrl* /*pGrid*/, CVizoGridRow* /*pParentRow*/) override { return nullptr; }
    void OnCalcTextSize(CDC* pDC) override;
    BOOL OnKey(BOOL bIsMenuKey) override;
    BOOL IsToolTipUnderRibbon() const override { return FALSE; }
    void OnLButtonDown(CPoint point) override;
    void OnLButtonDblClk(CPoint point) override;
    void OnAccDefaultAction() override;
    BOOL IsMainButton() const override { return TRUE; }
    BOOL HasToolTipImage() const override { return FALSE; }

    void SetImage(UINT uiBmpResID);
    void SetImage(HBITMAP hBmp);
    void SetScenicImage(HBITMAP hBmp);
    void SetScenicText(LPCTSTR lpszText);
    const CString& GetScenicText() const { return m_strScenicText; }
    // Opens the application menu or the backstage view; FALSE when refused.
    BOOL OpenApplicationMenu();

    // The button's own text routine.
    virtual void DrawButtonText(CDC* pDC, const CString& strText, CRect rect, UINT nFormat);

    CVizoToolBarImages m_Image;
    CVizoToolBarImages m_ImageScenic;
    CString m_strScenicText;
    // The measured label (scenic text) size; 0 x 0 shows the picture.
    CSize m_sizeLabel;
};

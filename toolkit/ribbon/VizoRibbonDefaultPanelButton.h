// The collapsed form of a ribbon panel: one large button with the panel's
// name and picture that opens the whole panel in a popup. It carries the
// panel's key tip, stands for the panel in customisation lists and may be
// put on the quick access toolbar, where it keeps opening its panel.
#pragma once

#include "VizoRibbonButton.h"

#include "VizoAccessibilityData.h"

class CVizoRibbonPanel;
class CVizoToolBarImages;

class CVizoRibbonDefaultPanelButton : public CVizoRibbonButton {
    DECLARE_DYNCREATE(CVizoRibbonDefaultPanelButton)
public:
    explicit CVizoRibbonDefaultPanelButton(CVizoRibbonPanel* pPanel = nullptr);
    ~CVizoRibbonDefaultPanelButton() override;

    // ---- overrides, in slot order ----
    BOOL FillAccData(CWnd* pHostWnd, CVizoAccessibilityData& data) override;
    CString GetToolTipText() const override;
    CSize GetImageSize(RibbonImageType type) const override;
    void DrawImage(CDC* pDC, RibbonImageType type, CRect rectImage) override;
    CVizoRibbonPanel* GetParentPanel() const override { return m_pPanel; }
    void OnShowPopupMenu() override;
    BOOL CanBeAddedToQuickAccessToolbar() const override { return TRUE; }
    BOOL IsCustomizableCommand() const override { return FALSE; }
    void CopyFrom(const CVizoBaseRibbonElement& src) override;
    int AddToListBox(CVizoRibbonCommandsListBox* pWndListBox, BOOL bDeep) override;
    CVizoGridRow* AddToGrid(CVizoGridCtrl* /*pGrid*/, CVizoGridRow* /*pParentRow*/) override { return nullptr; }
    void OnDrawOnList(CDC* pDC, CString strText, int nTextOffset, CRect rect, BOOL bIsSelected,
                      BOOL bHighlighted) override;
    void OnDraw(CDC* pDC) override;
    BOOL OnKey(BOOL bIsMenuKey) override;
    void OnLButtonDown(CPoint point) override;
    BOOL IsDefaultPanelButton() const override { return TRUE; }
    void OnClick(CPoint point) override;
    HICON CreateWhiteIcon() override;

    void SetPanel(CVizoRibbonPanel* pPanel) { m_pPanel = pPanel; }
    void SetImageList(CVizoToolBarImages* pImages) { m_pImageList = pImages; }
    CVizoToolBarImages* GetImageList() const { return m_pImageList; }

protected:
    // Opens the owner panel's popup unless the panel is a backstage panel.
    void OpenPanelPopup();

    CVizoRibbonPanel* m_pPanel = nullptr;
    CVizoToolBarImages* m_pImageList = nullptr;
};

// The collapsed form of a ribbon panel: one large button with the panel's
// name and picture that opens the whole panel in a popup. It carries the
// panel's key tip, stands for the panel in customisation lists and may be
// put on the quick access toolbar, where it keeps opening its panel.
#pragma once

#include "VizoRibbonButton.h"

#include "VizoAccessibilityData.h"

class CVizoRibbonPanel;
class CVizoToolBarImages;
class CVizoGridRow;
class CVizoRibbonCommandsGrid;
class CVizoRibbonCommandsListBox;

class CVizoRibbonDefaultPanelButton : public CVizoRibbonButton {
    DECLARE_DYNCREATE(CVizoRibbonDefaultPanelButton)
public:
    explicit CVizoRibbonDefaultPanelButton(CVizoRibbonPanel* pPanel = nullptr);
    ~CVizoRibbonDefaultPanelButton() override;

    // ---- overrides of the element, in slot order (virtual until the element declares them) ----
    virtual BOOL FillAccData(CWnd* pHostWnd, CVizoAccessibilityData& data);
    virtual CString GetToolTipText() const;
    virtual CSize GetImageSize(int nImageType) const;
    virtual void DrawImage(CDC* pDC, int nImageType, CRect rectImage);
    virtual CVizoRibbonPanel* GetParentPanel() const { return m_pPanel; }
    virtual void OnShowPopupMenu();
    virtual BOOL CanBeAddedToQuickAccessToolbar() const { return TRUE; }
    virtual BOOL IsCustomizableCommand() const { return FALSE; }
    virtual void CopyFrom(const CVizoBaseRibbonElement& src);
    virtual int AddToListBox(CVizoRibbonCommandsListBox* pWndListBox, BOOL bDeep);
    virtual CVizoGridRow* AddToGrid(CVizoRibbonCommandsGrid* /*pGrid*/, CVizoGridRow* /*pParent*/) { return nullptr; }
    virtual void OnDrawOnList(CDC* pDC, CString strText, int nTextOffset, CRect rect, BOOL bIsSelected,
                      BOOL bHighlighted);
    virtual void OnDraw(CDC* pDC);
    virtual BOOL OnKey(BOOL bIsMenuKey);
    virtual void OnLButtonDown(CPoint point);
    virtual BOOL IsDefaultPanelButton() const { return TRUE; }
    virtual void OnClick(CPoint point);
    virtual HICON CreateWhiteIcon();

    void SetPanel(CVizoRibbonPanel* pPanel) { m_pPanel = pPanel; }
    void SetImageList(CVizoToolBarImages* pImages) { m_pImageList = pImages; }
    CVizoToolBarImages* GetImageList() const { return m_pImageList; }

protected:
    // Opens the owner panel's popup unless the panel is a backstage panel.
    void OpenPanelPopup();

    CVizoRibbonPanel* m_pPanel = nullptr;
    CVizoToolBarImages* m_pImageList = nullptr;
};

// The Automatic and Other items of a ribbon colour button's drop-down.
#pragma once

#include "VizoRibbonButton.h"

class CVizoRibbonColorButton;

// One class serves both rows, told apart by m_nKind; the default constructor leaves KindNone,
// which draws text only.
class CVizoRibbonColorMenuButton : public CVizoRibbonButton {
    DECLARE_DYNCREATE(CVizoRibbonColorMenuButton)
public:
    enum Kind { KindNone = 0, KindAutomatic = 1, KindOther = 2 };

    CVizoRibbonColorMenuButton();
    CVizoRibbonColorMenuButton(int nKind, CVizoRibbonColorButton* pParentBtn, LPCTSTR lpszLabel,
                               BOOL bIsChecked = FALSE);
    ~CVizoRibbonColorMenuButton() override;

    void CopyFrom(const CVizoBaseRibbonElement& src) override;
    void OnDraw(CDC* pDC) override;

    int GetKind() const { return m_nKind; }
    CVizoRibbonColorButton* GetParentColorButton() const { return m_pColorButton; }
    BOOL IsCheckedItem() const { return m_bIsChecked; }

    // Not owned. It must outlive this item or be null, since OnDraw calls through it; null only
    // drops the Automatic box.
    CVizoRibbonColorButton* m_pColorButton = nullptr;
    int m_nKind = KindNone;
    BOOL m_bIsChecked = FALSE;
};

// The holder through which a dialog popup menu dropped from a ribbon button
// (and its dialog) reaches that button.
#pragma once

#include "VizoDialog.h"

class CVizoRibbonButton;

class CVizoParentRibbonButtonPtr : public CVizoClosePopupDialogImpl {
public:
    explicit CVizoParentRibbonButtonPtr(CVizoRibbonButton* pButton) : m_pButton(pButton) {}
    void ClosePopup(LPCTSTR lpszText, BOOL bOK, int nExtra) override;
    void OnPopupDestroyed() override;
    // The ribbon window with the button's menu part (its whole rectangle
    // when it has none).
    CWnd* GetParentArea(CRect& rectParentBtn) override;
    void GetParentText(CString& strText) override;
    void SetParentText(const CString& strText) override;

    CVizoRibbonButton* m_pButton;
};

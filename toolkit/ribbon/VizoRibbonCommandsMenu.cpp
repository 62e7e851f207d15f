// The command-search popup: its copies die with it.
#include "VizoRibbonCommandsMenu.h"

#include "VizoRibbonCommandsComboBox.h"

IMPLEMENT_DYNAMIC(CVizoCommandsMenu, CVizoRibbonPanelMenu)

CVizoCommandsMenu::CVizoCommandsMenu(CVizoRibbonBar* pRibbonBar,
                                     const CArray<CVizoBaseRibbonElement*, CVizoBaseRibbonElement*>& arElements)
    : CVizoRibbonPanelMenu(pRibbonBar, arElements)
{
}

CVizoCommandsMenu::~CVizoCommandsMenu() = default;

LRESULT CVizoCommandsMenu::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The box's copies die with the popup, before it lets go of the box.
    if (message == WM_DESTROY && m_pBox != nullptr) {
        CVizoRibbonCommandsComboBox* pBox = m_pBox;
        m_pBox = nullptr;
        // Not when the box already shows a newer popup.
        if (pBox->GetPopupHwnd() == nullptr || pBox->GetPopupHwnd() == GetSafeHwnd())
            pBox->OnPopupDestroyed();
    }
    return CVizoRibbonPanelMenu::WindowProc(message, wParam, lParam);
}

BOOL CVizoCommandsMenu::GetMenuOptionB() const
{
    return m_pBox != nullptr && m_pBox->IsEditMode();
}

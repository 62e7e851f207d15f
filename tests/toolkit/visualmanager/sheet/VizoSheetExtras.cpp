// The sheet's last row: list and combo items, edit and calculator buttons,
// a desktop-alert frame and breadcrumb elements.
#include "VizoSheetObjects.h"

#include "VizoVisualManager.h"

#include "VizoEdit.h"

#include "VizoGlobalData.h"

#include "DC.h"

namespace vizo_sheet {

void CSheetObjects::PaintExtras(CDC* pDC)
{
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const int y = 446, h = 20;
    int x = 100;
    // List box and combo items: plain, hot, selected, selected and focused.
    for (int i = 0; i < 4; i++) {
        const CRect r(x, y, x + 36, y + h);
        pDC->FillSolidRect(r, gd.m_clrWindow);
        pVM->OnHighlightListBoxItem(pDC, nullptr, i, r, i == 1 || i == 3, i >= 2);
        x += 38;
    }
    for (int i = 0; i < 3; i++) {
        const CRect r(x, y, x + 30, y + h);
        pVM->OnFillComboBoxItem(pDC, nullptr, i, r, i == 1, i == 2);
        x += 32;
    }
    // Browse buttons of a themed edit: idle, pressed, hot.
    CVizoEdit edit;
    edit.m_bThemedButtonImages = TRUE;
    for (int state = 0; state < 3; state++) {
        const CRect r(x + 1, y + 1, x + 21, y + h - 1);
        COLORREF clrText = gd.m_clrBtnText;
        pVM->OnDrawBrowseButton(pDC, r, &edit, state, clrText);
        x += 24;
    }
    // Calculator keys: idle, pressed, hot, "=".
    const int calc[][2] = {{0, 0}, {1, 0}, {2, 0}, {0, 14}};
    for (const auto& c : calc) {
        pVM->OnDrawCalculatorButton(pDC, CRect(x, y, x + 22, y + h), c[0], static_cast<UINT>(c[1]));
        x += 24;
    }
    // A desktop alert's frame and its background.
    const CRect rectAlert(x + 4, y - 2, x + 64, y + h + 2);
    pVM->OnFillPopupWindowBackground(pDC, rectAlert);
    pVM->OnDrawPopupWindowBorder(pDC, rectAlert);
    x += 70;
    // Date-time drop buttons: idle, hot, dropped.
    for (int i = 0; i < 3; i++) {
        pVM->OnDrawDateTimeDropButton(pDC, CRect(x, y, x + 17, y + h), FALSE, i == 2, i == 1, nullptr);
        x += 19;
    }
}

} // namespace vizo_sheet

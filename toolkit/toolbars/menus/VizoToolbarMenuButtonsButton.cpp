/*
 * Draws and measures a menu bar button that stands for one system command. The command is given at
 * construction or taken over by CopyFrom, and OnDraw passes it with the style to the active visual
 * manager, which does the painting.
 */
#include "VizoToolbarMenuButtonsButton.h"

#include "VizoVisualManager.h"

#include "AfxWin.h"

IMPLEMENT_SERIAL(CVizoToolbarMenuButtonsButton, CVizoToolbarButton, VERSIONABLE_SCHEMA | 1)

CVizoToolbarMenuButtonsButton::CVizoToolbarMenuButtonsButton(UINT uiCmdId) : m_uiSystemCommand(uiCmdId) {}

void CVizoToolbarMenuButtonsButton::Serialize(CArchive& /*ar*/)
{
    // The document window's buttons live with the window: nothing to keep.
}

void CVizoToolbarMenuButtonsButton::CopyFrom(const CVizoToolbarButton& src)
{
    CVizoToolbarButton::CopyFrom(src);
    // The source may be another kind of button; then only the base part is copied and the present
    // command stays.
    const auto* pSrc =
        DYNAMIC_DOWNCAST(CVizoToolbarMenuButtonsButton, const_cast<CVizoToolbarButton*>(&src));
    if (pSrc != nullptr)
        m_uiSystemCommand = pSrc->m_uiSystemCommand;
}

void CVizoToolbarMenuButtonsButton::OnDraw(CDC* pDC, const CRect& rect, CVizoToolBarImages* /*pImages*/,
                                           BOOL /*bHorz*/, BOOL /*bCustomizeMode*/, BOOL bHighlight,
                                           BOOL /*bDrawBorder*/, BOOL /*bGrayDisabledButtons*/)
{
    if (pDC == nullptr)
        return;
    // The highlight goes into a local copy, so it lasts for this drawing and does not stick to the
    // button.
    UINT nStyle = m_nStyle;
    if (bHighlight)
        nStyle |= TBBS_VIZO_HIGHLIGHTED;
    CVizoVisualManager::GetActive()->OnDrawMenuSystemButton(pDC, rect, m_uiSystemCommand, nStyle);
}

SIZE CVizoToolbarMenuButtonsButton::CalcSize(CDC* /*pDC*/, const CSize& /*sizeDefault*/, BOOL /*bHorz*/)
{
    return CSize(::GetSystemMetrics(SM_CXMENUSIZE), ::GetSystemMetrics(SM_CYMENUSIZE));
}

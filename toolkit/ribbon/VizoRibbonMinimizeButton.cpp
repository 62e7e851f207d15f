/*
 * Toggles the ribbon's minimised state from a tab-row button whose picture and size come from the
 * visual manager. The ribbon bar holds that state: its m_dwHideFlags is read at each paint, and a
 * click only asks the bar to toggle. In auto-hide mode the button takes no space and ignores
 * clicks.
 */
#include "VizoRibbonMinimizeButton.h"

#include "VizoKeyHelper.h"
#include "VizoRibbonBar.h"
#include "VizoVisualManager.h"
#include "VizoWinApp.h"

IMPLEMENT_DYNCREATE(CVizoRibbonMinimizeButton, CVizoRibbonButton)

namespace {

constexpr UINT kIdsMinimizeRibbon = 17086;

} // namespace

CVizoRibbonMinimizeButton::CVizoRibbonMinimizeButton() = default;

CVizoRibbonMinimizeButton::CVizoRibbonMinimizeButton(CVizoRibbonBar* pRibbon) : m_pRibbon(pRibbon)
{
    SetParentRibbonBar(pRibbon);
    m_bIsTabElement = TRUE;
    m_nID = static_cast<UINT>(-1);

    CString strTip;
    {
        CVizoLocalResource local;
        // A missing or empty resource string falls back to English text; the accelerator below
        // only supplies the key name shown in the brackets.
        if (!strTip.LoadString(kIdsMinimizeRibbon) || strTip.IsEmpty())
            strTip = L"Minimize the Ribbon";
    }
    ACCEL accel{};
    accel.fVirt = FVIRTKEY | FCONTROL;
    accel.key = VK_F1;
    CString strKeys;
    CVizoKeyHelper(&accel).Format(strKeys);
    SetToolTipText(strTip + L" (" + strKeys + L")");
}

CVizoRibbonMinimizeButton::~CVizoRibbonMinimizeButton() = default;

CSize CVizoRibbonMinimizeButton::GetSize(CDC* pDC)
{
    // Hidden in auto-hide mode: the tab-row group leaves it out.
    if (m_pRibbon != nullptr && m_pRibbon->IsAutoHideMode()) {
        // Measuring also sets the disabled flag, so the next GetSize outside auto-hide mode has to
        // clear it.
        m_bIsDisabled = TRUE;
        return CSize(0, 0);
    }
    m_bIsDisabled = FALSE;
    return CVizoRibbonButton::GetSize(pDC);
}

CSize CVizoRibbonMinimizeButton::GetImageSize(RibbonImageType /*type*/) const
{
    return CVizoVisualManager::GetActive()->GetRibbonMinimizeButtonSize();
}

void CVizoRibbonMinimizeButton::DrawImage(CDC* pDC, RibbonImageType /*type*/, CRect rectImage)
{
    if (pDC == nullptr || rectImage.IsRectEmpty())
        return;
    const BOOL bMinimized = m_pRibbon != nullptr && (m_pRibbon->m_dwHideFlags & 1u) != 0;
    CVizoVisualManager::GetActive()->OnDrawRibbonMinimizeButton(pDC, this, bMinimized);
}

void CVizoRibbonMinimizeButton::OnClick(CPoint /*point*/)
{
    if (m_pRibbon != nullptr && !m_pRibbon->IsAutoHideMode())
        m_pRibbon->ToggleMinimizeState();
}

/*
 * Supplies caption tab buttons with their shared parameters, square size and text colour, taken
 * from the parent group and the active visual manager, with fallbacks when either is absent.
 */
#include "VizoRibbonCaptionMDITabsButton.h"

#include "VizoGlobalUtils.h"
#include "VizoRibbonCaptionMDITabs.h"
#include "VizoVisualManager.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CVizoRibbonCaptionMDITabsButton, CVizoRibbonButton)

CVizoRibbonCaptionMDITabsButton::CVizoRibbonCaptionMDITabsButton() = default;
CVizoRibbonCaptionMDITabsButton::~CVizoRibbonCaptionMDITabsButton() = default;

CVizoRibbonCaptionMDITabs* CVizoRibbonCaptionMDITabsButton::GetCaptionTabs() const
{
    // The cast gives null both for no parent group and for a group of another class.
    return dynamic_cast<CVizoRibbonCaptionMDITabs*>(m_pParentGroup);
}

const CVizoCaptionMDITabParams& CVizoRibbonCaptionMDITabsButton::GetTabParams() const
{
    // The reference points into the tabs object, so it must not outlive it.
    if (const CVizoRibbonCaptionMDITabs* pTabs = GetCaptionTabs())
        return pTabs->GetParams();
    return CVizoRibbonCaptionMDITabs::DefaultParams();
}

CSize CVizoRibbonCaptionMDITabsButton::GetButtonSize(BOOL bCheckClose) const
{
    // The base HasCloseButton returns FALSE, so only overriding classes get past this check.
    if (bCheckClose && !HasCloseButton(TRUE))
        return CSize(0, 0);
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    if (pVM != nullptr &&
        pVM->IsRibbonCaptionMDITabsButtonSmall(const_cast<CVizoRibbonCaptionMDITabsButton*>(this))) {
        const int n = CVizoGlobalUtils::ScaleByDPI(10);
        return CSize(n, n);
    }
    // With 16 unscaled, text height 13 gives 16 x 16 and 20 gives 20 x 20.
    const int n = std::max(static_cast<int>(m_sizeTextRight.cy), CVizoGlobalUtils::ScaleByDPI(16));
    return CSize(n, n);
}

COLORREF CVizoRibbonCaptionMDITabsButton::GetTextColor() const
{
    COLORREF clr = static_cast<COLORREF>(-1);
    if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive())
        clr = pVM->GetRibbonCaptionTextColor(GetParentRibbonBar(), 1);
    return clr == static_cast<COLORREF>(-1) ? RGB(0, 0, 0) : clr;
}

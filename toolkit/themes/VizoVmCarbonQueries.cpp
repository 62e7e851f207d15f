// The Carbon look's answers to colour, brush and state questions where they
// differ from the Office 2007 look's.
#include "VizoVisualManagerCarbon.h"

#include "VizoBaseControlBar.h"
#include "VizoBaseTabWnd.h"
#include "VizoButton.h"
#include "VizoColorSets.h"
#include "VizoEdit.h"
#include "VizoReBar.h"
#include "VizoTabCtrl.h"
#include "VizoToolbarComboBoxButton.h"
#include "VizoToolbarEditBoxButton.h"
#include "VizoPropertyListCtrl.h"
#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoItemColorSet.h"
#include "VizoMenuImages.h"
#include "VizoToolbarButton.h"
#include "VizoToolbarMenuButton.h"

#include <cstddef>
#include <cstring>

namespace {

// The grid record and the item colour set are addressed by word position.
void SetWord(VIZO_GRID_COLOR_DATA& theme, int nWord, COLORREF clr)
{
    // Word numbers only make sense if the record divides evenly into COLORREF-sized words, so the
    // build stops when it doesn't. The numbers also follow the record's layout: inserting,
    // removing or reordering a field in VIZO_GRID_COLOR_DATA shifts every position after it, and
    // the table in GetGridColorTheme must then be renumbered.
    static_assert(sizeof(VIZO_GRID_COLOR_DATA) % sizeof(COLORREF) == 0);
    auto* words = reinterpret_cast<COLORREF*>(&theme);
    // A position outside the record is dropped silently, so a wrong number never writes past the
    // end, but it gives no sign either. With a record of 45 words, 44 is the last position that
    // takes effect.
    if (nWord >= 0 && static_cast<size_t>(nWord) < sizeof(VIZO_GRID_COLOR_DATA) / sizeof(COLORREF))
        words[nWord] = clr;
}

// Walks the runtime class chain from the object's own class up through its bases and compares
// names as text. This allows a class test without the class being declared here, which
// RUNTIME_CLASS would need. The match is case-sensitive, and renaming the class breaks it without
// a build error. A null object gives FALSE.
BOOL CarbonQueryKindOfName(const CObject* p, const char* name)
{
    for (const CRuntimeClass* c = p ? p->GetRuntimeClass() : nullptr; c != nullptr; c = c->m_pBaseClass)
        if (c->m_lpszClassName != nullptr && std::strcmp(c->m_lpszClassName, name) == 0)
            return TRUE;
    return FALSE;
}

} // namespace

// Picks the arrow image by precedence: glass parents go to the 2007 answer, then disabled, then
// dropped down or flagged, then the plain state. A disabled button whose menu is open therefore
// still gets the gray arrow.
int CVizoVisualManagerCarbon::GetMenuArrowImageState(CVizoToolbarMenuButton* pButton, BOOL bFlag)
{
    if (!IsCarbonLook() || pButton == nullptr)
        return CVizoVisualManager2007::GetMenuArrowImageState(pButton, bFlag);
    CWnd* pParent = pButton->GetParentWnd();
    if (pParent && pParent->IsKindOf(RUNTIME_CLASS(CVizoBaseControlBar)) &&
        static_cast<CVizoBaseControlBar*>(pParent)->IsOnGlass())
        return CVizoVisualManager2007::GetMenuArrowImageState(pButton, bFlag);
    if (pButton->m_nStyle & TBBS_VIZO_DISABLED)
        return CVizoMenuImages::ImageGray;
    if (pButton->IsDroppedDown() || bFlag)
        return CVizoMenuImages::ImageBlack;
    return CVizoMenuImages::ImageWhite;
}

// The base call fills every output first; the Carbon look then replaces only the two brushes, so
// the six colours stay as the 2007 look chose them. The brush pointers refer to a member of this
// manager, so callers must not delete them or keep them longer than the manager lives.
void CVizoVisualManagerCarbon::GetTabFrameColors(const CVizoBaseTabWnd* pTabWnd, COLORREF& clrDark,
                                                 COLORREF& clrBlack, COLORREF& clrHighlight, COLORREF& clrFace,
                                                 COLORREF& clrDarkShadow, COLORREF& clrLight, CBrush*& pbrFace,
                                                 CBrush*& pbrBlack)
{
    CVizoVisualManager2007::GetTabFrameColors(pTabWnd, clrDark, clrBlack, clrHighlight, clrFace, clrDarkShadow,
                                              clrLight, pbrFace, pbrBlack);
    if (!IsCarbonLook())
        return;
    pbrFace = &m_tabAreaBrush;
    pbrBlack = &m_tabAreaBrush;
}

// Answers the same in every look, as there is no IsCarbonLook test. GetTabTextColor still reacts
// to the highlighted tab on its own.
BOOL CVizoVisualManagerCarbon::IsTabHighlightOnHover()
{
    return FALSE;
}

// Works down a list of cases in which the first match wins, so their order matters. kNone means
// this manager has no colour to offer, which is also the answer for any look but Carbon and for a
// null tab window.
COLORREF CVizoVisualManagerCarbon::GetTabTextColor(CVizoBaseTabWnd* pTabWnd, int iTab, BOOL bActive)
{
    if (!IsCarbonLook() || pTabWnd == nullptr)
        return kNone;
    // 1. The tab's own colour first, in every style.
    const COLORREF own = pTabWnd->GetTabTextColor(iTab);
    if (own != kNone)
        return own;
    // A tab with its own background skips cases 2 and 3, so the colours meant for the standard tab
    // background are not applied on top of a custom one.
    const BOOL bOwnBack = pTabWnd->GetTabBkColor(iTab) != kNone;
    const BOOL bHot = iTab == pTabWnd->GetHighlightedTab();
    const BOOL bMarker = pTabWnd->IsStripMarkerStyle() || pTabWnd->IsPointerStyle();
    // 2.
    if (pTabWnd->IsSlantedStyle() && bHot && !bOwnBack)
        return m_clrTabTextActive;
    // 3.
    if (!bActive && !bOwnBack) {
        // This test has to precede the next one, which also matches these two styles: an inactive
        // rounded tab in a dialog gets the separator colour, while the same tab elsewhere gets
        // m_clrTabTextInactive.
        if ((pTabWnd->IsSlantedCompactStyle() || pTabWnd->IsRoundedStyle()) && pTabWnd->m_bIsDlgControl)
            return m_separatorColor;
        // Marker styles leave here with the separator colour even when the tab is hot. Being hot
        // only counts in case 4 for an inactive marker tab that has its own background, since that
        // tab skips this block.
        if (pTabWnd->IsSlantedStyle() || pTabWnd->IsSlantedCompactStyle() || pTabWnd->IsRoundedStyle() || bMarker)
            return bMarker ? m_separatorColor : m_clrTabTextInactive;
    }
    // 4.
    if (bMarker)
        return bActive || bHot ? m_clrTabTextInactive : m_separatorColor;
    return kNone;
}

int CVizoVisualManagerCarbon::GetTabExtraWidth(CVizoBaseTabWnd*)
{
    return 0;
}

int CVizoVisualManagerCarbon::GetTabButtonImageState(CVizoBaseTabWnd* pTabWnd, CVizoToolbarButton* pButton)
{
    if (!IsCarbonLook())
        return CVizoVisualManager2007::GetTabButtonImageState(pTabWnd, pButton);
    // A pressed button gets -1 instead of an image state. A null button falls through to the white
    // image.
    if (pButton != nullptr && (pButton->m_nStyle & TBBS_VIZO_PRESSED))
        return -1;
    return CVizoMenuImages::ImageWhite;
}

COLORREF CVizoVisualManagerCarbon::GetListCtrlSortedColumnColor(CVizoListCtrl* pListCtrl)
{
    if (!IsCarbonLook())
        return CVizoVisualManager2007::GetListCtrlSortedColumnColor(pListCtrl);
    return m_clrToolBarSeparatorLight;
}

COLORREF CVizoVisualManagerCarbon::GetPopupWindowLinkTextColor(CVizoPopupWindow* pPopupWnd, BOOL bHighlighted)
{
    if (!IsStyledDisplay())
        return CVizoVisualManager2007::GetPopupWindowLinkTextColor(pPopupWnd, bHighlighted);
    // The link colours may be unset, so the chosen one is checked before use and the global
    // visited-link colour stands in for it. GetLinkTextColor ends with the same fallback.
    const COLORREF clr = bHighlighted ? m_clrLinkHotText : m_clrLinkText;
    return CVizoControlRendererParams::IsColorSet(clr) ? clr : VIZOGetGlobalData().m_clrHotLinkVisitedText;
}

CBrush& CVizoVisualManagerCarbon::GetGridCaptionRowBrush(CVizoGridCtrl*)
{
    return m_menuBackBrush;
}

void CVizoVisualManagerCarbon::GetGridColorScaleColors(CObject* pItem, COLORREF& clrLow, COLORREF& clrMiddle,
                                                       COLORREF& clrHigh)
{
    if (!IsCarbonLook()) {
        CVizoVisualManager2007::GetGridColorScaleColors(pItem, clrLow, clrMiddle, clrHigh);
        return;
    }
    clrLow = RGB(50, 0, 0);
    clrMiddle = RGB(174, 112, 0);
    clrHigh = RGB(0, 100, 0);
}

COLORREF CVizoVisualManagerCarbon::GetGridEmptyTextColor(CVizoGridCtrl* pCtrl)
{
    return IsCarbonLook() ? RGB(197, 197, 197) : CVizoVisualManager2007::GetGridEmptyTextColor(pCtrl);
}

COLORREF CVizoVisualManagerCarbon::GetGridColumnWindowTextColor(CWnd* pWnd)
{
    return IsCarbonLook() ? RGB(0, 0, 0) : CVizoVisualManager2007::GetGridColumnWindowTextColor(pWnd);
}

// The 2007 look fills the whole record first, and the Carbon look then overwrites selected words.
// Positions missing from the table, such as 2, 6 and 7, keep their 2007 values, so the base call
// must stay first. Its result is returned unchanged in either look.
BOOL CVizoVisualManagerCarbon::GetGridColorTheme(CVizoGridCtrl* pCtrl, VIZO_GRID_COLOR_DATA& theme)
{
    const BOOL bResult = CVizoVisualManager2007::GetGridColorTheme(pCtrl, theme);
    if (!IsCarbonLook())
        return bResult;
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    const struct {
        int word;
        COLORREF clr;
    } words[] = {{0, gd.m_clrBarFace},
                 {1, gd.m_clrBarText},
                 {3, m_clrToolbarDark},
                 {4, m_clrToolBarBtnText},
                 {5, kNone},
                 {8, gd.m_clrBarFace},
                 {9, gd.m_clrBarText},
                 {10, kNone},
                 {13, m_clrToolbarDark},
                 {14, m_clrToolBarBtnText},
                 {15, m_clrToolbarLight},
                 {18, m_clrComboBtnFinish},
                 {19, m_clrComboBtnBorder},
                 {20, m_clrComboBtnStart},
                 {22, m_clrComboBtnStartPressed},
                 {23, m_clrComboBtnFinish},
                 {24, m_clrComboBtnBorder},
                 {25, m_clrComboBtnStart},
                 {27, m_clrComboBtnStartPressed},
                 {28, m_clrToolbarDark},
                 {29, gd.m_clrBarText},
                 {30, kNone},
                 {32, m_clrToolbarLight},
                 {33, m_clrComboBtnFinish},
                 {34, m_clrComboBtnBorder},
                 {35, m_clrComboBtnStart},
                 {37, m_clrComboBtnBorder},
                 {38, m_clrToolbarDark},
                 {42, gd.m_clrBarShadow},
                 {43, gd.m_clrBarShadow},
                 {44, gd.m_clrBarShadow}};
    for (const auto& w : words)
        SetWord(theme, w.word, w.clr);
    return bResult;
}

// The 2007 set is written first and stays whole on each early return. Past those, entries 3 to 5
// are left untouched and keep their 2007 colours. An object that is not a window, or a window
// without a handle yet, passes the owner test and gets the Carbon entries.
void CVizoVisualManagerCarbon::GetItemColorSet(CObject* pObject, CVizoItemColorSet& colorSet, COLORREF clrBase)
{
    CVizoVisualManager2007::GetItemColorSet(pObject, colorSet, clrBase);
    if (!IsCarbonLook())
        return;
    // An owner window that exists and keeps its own look keeps the 2007 set.
    if (auto* pWnd = DYNAMIC_DOWNCAST(CWnd, pObject); pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr) {
        // A window that is not a CVizoWnd at all counts as keeping its own look, just like a
        // CVizoWnd whose manager style is off.
        auto* pVizoWnd = DYNAMIC_DOWNCAST(CVizoWnd, pWnd);
        if (pVizoWnd == nullptr || !pVizoWnd->IsVisualManagerStyle())
            return;
    }
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    colorSet[0] = colorSet[1] = gd.m_clrBarFace;
    colorSet[2] = CVizoDrawManager::ColorMakeDarker(gd.m_clrBarFace, 0.1);
    colorSet[6] = colorSet[7] = gd.m_clrBarShadow;
    colorSet[8] = gd.m_clrBarLight;
    colorSet[9] = m_clrMenuShadowBase;
    colorSet[10] = colorSet[11] = gd.m_clrHilite;
}

COLORREF CVizoVisualManagerCarbon::GetItemCaptionTextColor(BOOL bState)
{
    return IsCarbonLook() ? VIZOGetGlobalData().m_clrBarText : CVizoVisualManager2007::GetItemCaptionTextColor(bState);
}

BOOL CVizoVisualManagerCarbon::IsButtonFocusDrawn(CVizoToolbarButton*)
{
    return TRUE;
}

COLORREF CVizoVisualManagerCarbon::GetTabCtrlActiveTabColor(CVizoTabCtrl* pTab)
{
    return IsCarbonLook() ? VIZOGetGlobalData().m_clrBarFace : CVizoVisualManager2007::GetTabCtrlActiveTabColor(pTab);
}

BOOL CVizoVisualManagerCarbon::IsButtonDisabledTextEmbossed()
{
    return FALSE;
}

CBrush& CVizoVisualManagerCarbon::GetEditBackgroundBrush(CVizoEdit* pEdit)
{
    const CWnd* pWnd = pEdit;
    // The handle is tested before IsWindowEnabled, which needs an existing window. A null, not yet
    // created or enabled edit goes on to the root manager's brush, passing over the 2007 class.
    if (IsCarbonLook() && pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && !pWnd->IsWindowEnabled())
        return VIZOGetGlobalData().m_brLight;
    return CVizoVisualManager::GetEditBackgroundBrush(pEdit);
}

// Two questions decide the colour: whether the button is lit and whether it is disabled. Each of
// the four combinations has its own colour.
COLORREF CVizoVisualManagerCarbon::GetToolBoxButtonTextColor(CVizoToolbarButton* pButton)
{
    if (!IsCarbonLook() || pButton == nullptr)
        return CVizoVisualManager2007::GetToolBoxButtonTextColor(pButton);
    const UINT nStyle = pButton->m_nStyle;
    // Pressed alone does not light a button; it must be checked as well. So pressed only gives
    // m_clrToolBarBtnText, while pressed and checked, or highlighted, gives
    // m_clrToolBarBtnTextHighlighted.
    const BOOL bLit = (nStyle & TBBS_VIZO_HIGHLIGHTED) != 0 ||
                      ((nStyle & TBBS_VIZO_PRESSED) != 0 && (nStyle & TBBS_VIZO_CHECKED) != 0);
    if (nStyle & TBBS_VIZO_DISABLED)
        return bLit ? VIZOGetGlobalData().m_clrGrayedText : m_clrToolBarBtnTextDisabled;
    return bLit ? m_clrToolBarBtnTextHighlighted : m_clrToolBarBtnText;
}

int CVizoVisualManagerCarbon::GetExplorerNavHistoryButtonImageState(BOOL bHighlighted, BOOL bDisabled)
{
    if (!IsCarbonLook())
        return CVizoVisualManager2007::GetExplorerNavHistoryButtonImageState(bHighlighted, bDisabled);
    // Disabled is tested first, so a button that is both disabled and highlighted shows gray.
    if (bDisabled)
        return CVizoMenuImages::ImageGray;
    return bHighlighted ? CVizoMenuImages::ImageBlack : CVizoMenuImages::ImageWhite;
}

// Shared gate for the property list colours below. Either flag is enough, and a null list counts
// as not styled.
BOOL CVizoVisualManagerCarbon::IsPropListStyled(const CVizoPropertyListCtrl* pPropList)
{
    return pPropList != nullptr && (pPropList->m_bVisualManagerStyle || pPropList->m_bOwnLook);
}

COLORREF CVizoVisualManagerCarbon::GetPropListGroupColor(CVizoPropertyListCtrl* pPropList)
{
    if (!IsCarbonLook() || !IsPropListStyled(pPropList))
        return CVizoVisualManager2007::GetPropListGroupColor(pPropList);
    return CVizoDrawManager::ColorMakeDarker(m_clrToolbarLight, 0.1);
}

COLORREF CVizoVisualManagerCarbon::GetPropListGroupTextColor(CVizoPropertyListCtrl* pPropList)
{
    if (!IsCarbonLook() || !IsPropListStyled(pPropList))
        return CVizoVisualManager2007::GetPropListGroupTextColor(pPropList);
    return m_clrToolBarBtnText;
}

COLORREF CVizoVisualManagerCarbon::GetPropListDisabledTextColor(CVizoPropertyListCtrl* pPropList)
{
    if (!IsCarbonLook() || !IsPropListStyled(pPropList))
        return CVizoVisualManager2007::GetPropListDisabledTextColor(pPropList);
    return m_clrMenuTextDisabled;
}

COLORREF CVizoVisualManagerCarbon::GetPropListDescriptionTextColor(CVizoPropertyListCtrl* pPropList)
{
    // Unlike the other property list colours, an unstyled list in the Carbon look gets kNone here
    // instead of the 2007 answer, so the two conditions are tested separately.
    if (!IsCarbonLook())
        return CVizoVisualManager2007::GetPropListDescriptionTextColor(pPropList);
    return IsPropListStyled(pPropList) ? VIZOGetGlobalData().m_clrBarText : kNone;
}

COLORREF CVizoVisualManagerCarbon::GetPropListCommandTextColor(CVizoPropertyListCtrl* pPropList)
{
    if (!IsCarbonLook() || !IsPropListStyled(pPropList))
        return CVizoVisualManager2007::GetPropListCommandTextColor(pPropList);
    return CVizoControlRendererParams::IsColorSet(m_clrActionText) ? m_clrActionText
                                                                  : VIZOGetGlobalData().m_clrHotLinkNormalText;
}

COLORREF CVizoVisualManagerCarbon::GetToolbarButtonTextColor(CVizoToolbarButton* pButton, int state)
{
    if (pButton == nullptr)
        return CVizoVisualManager2007::GetToolbarButtonTextColor(pButton, state);
    // A plain button of a bar on a rebar that no popup menu owns: the
    // window's text colour, in any look.
    CWnd* pParent = pButton->GetParentWnd();
    // The handle must exist before GetParent is called on the bar. This step stands ahead of the
    // look test because it applies in any look; moved below it, combo and edit buttons on a rebar
    // would take the Carbon toolbar colours instead.
    if (state == 0 && !pButton->IsDroppedDown() && !(pButton->m_nStyle & TBBS_VIZO_PRESSED) && pParent != nullptr &&
        pParent->GetSafeHwnd() != nullptr) {
        CWnd* pGrand = pParent->GetParent();
        // The rebar may be the button's direct parent or one level further up, which covers a
        // toolbar hosted inside a rebar.
        if ((pParent->IsKindOf(RUNTIME_CLASS(CVizoReBar)) ||
             (pGrand != nullptr && pGrand->IsKindOf(RUNTIME_CLASS(CVizoReBar)))) &&
            GetOwnerPopupMenuStyle(pParent) == 0)
            return VIZOGetGlobalData().m_clrWindowText;
    }
    if (IsCarbonLook() && (pButton->IsKindOf(RUNTIME_CLASS(CVizoToolbarComboBoxButton)) ||
                           pButton->IsKindOf(RUNTIME_CLASS(CVizoToolbarEditBoxButton)) ||
                           CarbonQueryKindOfName(pButton, "CVizoOutlookButton"))) {
        BOOL bDisabled = (pButton->m_nStyle & TBBS_VIZO_DISABLED) != 0;
        // While bars are customised, what may not be customised looks disabled.
        if (CVizoToolbarState::IsCustomizing() && !pButton->IsEditable())
            bDisabled = TRUE;
        return bDisabled ? m_clrToolBarBtnTextDisabled : m_clrToolBarBtnText;
    }
    return CVizoVisualManager2007::GetToolbarButtonTextColor(pButton, state);
}

void CVizoVisualManagerCarbon::GetCircularGaugeColors(CVizoCircularGaugeColors& colors)
{
    // The base call sets up all the gauge brushes, and the Carbon look then recolours just one of
    // them, running from the dialog background to a lighter shade of it. In the reverse order the
    // base call could overwrite the change.
    CVizoVisualManager2007::GetCircularGaugeColors(colors);
    if (IsCarbonLook())
        colors.Brush(11).SetColors(CVizoColor(m_clrDlgBackground, 1.0),
                                CVizoColor(CVizoDrawManager::ColorMakeLighter(m_clrDlgBackground, 0.5), 1.0), 3);
}

void CVizoVisualManagerCarbon::GetLinearGaugeColors(CVizoLinearGaugeColors& colors)
{
    CVizoVisualManager2007::GetLinearGaugeColors(colors);
    if (IsCarbonLook())
        colors.Brush(8).SetColors(CVizoColor(m_clrDlgBackground, 1.0),
                               CVizoColor(CVizoDrawManager::ColorMakeLighter(m_clrDlgBackground, 0.5), 1.0), 3);
}

COLORREF CVizoVisualManagerCarbon::GetLinkTextColor(CWnd* pWnd, BOOL bHighlighted)
{
    // Only controls drawn in the manager's style, and not on glass.
    BOOL bStyled = FALSE;
    // A CVizoButton is judged by its own two flags and never reaches the CVizoWnd test. A null or
    // unrelated window matches neither cast and stays unstyled, so the code after the next check
    // can use pWnd without testing it for null.
    if (auto* pButton = DYNAMIC_DOWNCAST(CVizoButton, pWnd))
        bStyled = pButton->m_bVisualManagerStyle && !pButton->m_bOnGlass;
    else if (auto* pVizoWnd = DYNAMIC_DOWNCAST(CVizoWnd, pWnd))
        bStyled = pVizoWnd->IsVisualManagerStyle() && !pVizoWnd->IsOnGlass();
    if (!IsCarbonLook() || !bStyled)
        return CVizoVisualManager2007::GetLinkTextColor(pWnd, bHighlighted);
    // Disabled comes before highlighted, so a disabled link keeps the disabled colour under the
    // mouse.
    if (pWnd->GetSafeHwnd() != nullptr && !pWnd->IsWindowEnabled())
        return m_clrToolBarBtnTextDisabled;
    const COLORREF clr = bHighlighted ? m_clrLinkHotText : m_clrLinkText;
    return CVizoControlRendererParams::IsColorSet(clr) ? clr : VIZOGetGlobalData().m_clrHotLinkVisitedText;
}

// Only two of the four tab states reach this slot: selected and hot; the
// pressed and the flat state count as clear.
COLORREF CVizoVisualManagerCarbon::GetTabCtrlTabTextColor(CVizoTabCtrl* pTab, BOOL bSelected, BOOL bHot)
{
    if (!IsCarbonLook())
        return CVizoVisualManager2007::GetTabCtrlTabTextColor(pTab, bSelected, bHot);
    // TCS_BUTTONS is the window style that makes a tab control draw its tabs as buttons. It can
    // only be read from an existing window, so a null or uncreated control is treated as having
    // ordinary tabs.
    const BOOL bButtons = pTab != nullptr && pTab->GetSafeHwnd() != nullptr && (pTab->GetStyle() & TCS_BUTTONS) != 0;
    const COLORREF clrRibbon = m_clrRibbonBarBtnText;
    const COLORREF clrBar = VIZOGetGlobalData().m_clrBarText;
    // Ordinary tabs that are not selected are settled here: hot ones take the ribbon text colour,
    // idle ones the 2007 colour. What passes on is either a selected tab or a tab drawn as a
    // button.
    if (!bButtons && !bSelected)
        return bHot ? clrRibbon : CVizoVisualManager2007::GetTabCtrlTabTextColor(pTab, bSelected, bHot);
    if (bHot && !bSelected)
        return clrRibbon;
    // A selected ordinary tab takes the bar text colour whether hot or not, matching the bar face
    // that GetTabCtrlActiveTabColor gives the active tab.
    if (bSelected && !bButtons)
        return clrBar;
    // Left over are button-style tabs, selected or idle, so with the hot case above every
    // button-style tab ends up with the ribbon text colour.
    return clrRibbon;
}

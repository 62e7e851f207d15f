// The docking chrome of the sheets: the area between docked panes, pane
// captions, a pane's tab strip, auto-hide buttons and task-pane groups.
#include "VizoSheetObjects.h"

#include "VizoTabbedControlBar.h"

#include "VizoVisualManager.h"

#include "VizoGlobalData.h"

#include "DC.h"
#include "String.h"

namespace vizo_sheet {

namespace {

constexpr COLORREF kNoTextColour = static_cast<COLORREF>(-1);

// Puts the font, colour and mode back, so a caller that has set its own, as PaintChrome does for
// its whole loop, can go on drawing. DT_VCENTER works only together with DT_SINGLELINE.
void DockText(CDC* pDC, CRect rect, LPCWSTR text, COLORREF clr, UINT nFormat)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    CFont* pOldFont = pDC->SelectObject(&gd.m_fontRegular);
    const COLORREF clrOld = pDC->SetTextColor(clr);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(CString(text), rect, nFormat | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOld);
    pDC->SelectObject(pOldFont);
}

} // namespace

void CSheetObjects::PaintDockArea(CDC* pDC, const CRect& rect)
{
    CVizoVisualManager::GetActive()->OnDrawDockingSlider(pDC, nullptr, rect, FALSE);
}

// The manager's fill also answers the colour for the text, so it has to run before the label for
// both reasons.
void CSheetObjects::PaintPaneCaption(CDC* pDC, const CRect& rect, BOOL bActive, LPCWSTR text)
{
    const COLORREF clr = CVizoVisualManager::GetActive()->OnFillDockingBarCaption(pDC, nullptr, bActive, rect);
    DockText(pDC, CRect(rect.left + 6, rect.top, rect.right - 4, rect.bottom), text, clr, DT_LEFT);
}

// Describes the strip to the manager through the shared m_dockTabs, then has it draw tab by tab.
// No label is drawn here: the names and the text colour are set up for OnDrawTab instead.
void CSheetObjects::PaintTabStrip(CDC* pDC, const CRect& rect, int nTabs, int iActive)
{
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    CVizoGlobalData& gd = VIZOGetGlobalData();
    CVizoTabWnd& tabs = m_dockTabs;
    // The list is rebuilt only when the count changes, such as from 4 on the chrome sheet to 3 on
    // the theme sheet, since a name depends on nothing but its index.
    if (static_cast<int>(tabs.m_tabs.size()) != nTabs) {
        tabs.m_tabs.clear();
        for (int i = 0; i < nTabs; i++) {
            CVizoBaseTabWnd::TabInfo info;
            info.m_strText.Format(L"Pane %d", i + 1);
            tabs.m_tabs.push_back(info);
        }
    }
    tabs.m_location = CVizoBaseTabWnd::LOCATION_BOTTOM;
    tabs.m_rectTabsArea = rect;
    tabs.m_nTabsHeight = rect.Height();
    if (UsesControlBackgrounds()) {
        // A tabbed pane's tab window: the panes' tab style with the look's
        // docking-tab settings; it fills its client area before it erases
        // the row.
        if (tabs.GetTabStyle() != CVizoTabbedControlBar::m_nTabStyle)
            tabs.ModifyTabStyle(CVizoTabbedControlBar::m_nTabStyle, FALSE);
        // An answer of -1 means that the manager gives no border size, and 2 is used.
        const int nBorder = pVM->GetDockingTabsStyle(FALSE);
        tabs.SetTabBorderSize(nBorder == -1 ? 2 : nBorder, FALSE);
        tabs.SetDrawFrame(pVM->HasDockingTabsFrame());
        COLORREF clrDark, clrBlack, clrHighlight, clrFace, clrDarkShadow, clrLight;
        CBrush* pbrFace = nullptr;
        CBrush* pbrBlack = nullptr;
        // Of these results just the face brush is used, for the fill when the manager doesn't
        // paint the client area itself.
        pVM->GetTabFrameColors(&tabs, clrDark, clrBlack, clrHighlight, clrFace, clrDarkShadow, clrLight, pbrFace, pbrBlack);
        if (!pVM->OnFillTabClientArea(pDC, rect, &tabs))
            pDC->FillRect(rect, pbrFace ? pbrFace : &gd.m_brBarFace);
    }
    pVM->OnEraseTabsArea(pDC, rect, &tabs);
    CFont* pOldFont = pDC->SelectObject(&gd.m_fontRegular);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    // Two pixels stay free at each end. A strip 188 wide with three tabs gives 184 / 3 = 61 a tab,
    // and the spare pixel stays at the right. The test keeps a count of zero from dividing.
    const int cx = nTabs > 0 ? (rect.Width() - 4) / nTabs : 0;
    for (int pass = 0; pass < 2; pass++) {
        // The active tab last: it overlaps its neighbours.
        for (int i = 0; i < nTabs; i++) {
            // Pass 0 skips the active tab and pass 1 skips the others; with iActive out of range
            // pass 1 draws nothing.
            if ((i == iActive) != (pass == 1))
                continue;
            const CRect r(rect.left + 2 + i * cx, rect.top, rect.left + 2 + (i + 1) * cx, rect.bottom - 1);
            const COLORREF clr = pVM->GetTabTextColor(&tabs, i, i == iActive);
            pDC->SetTextColor(clr == kNoTextColour ? gd.m_clrBarText : clr);
            pVM->OnDrawTab(pDC, r, i, i == iActive, &tabs);
        }
    }
    pDC->SetBkMode(nOldMode);
    pDC->SelectObject(pOldFont);
}

void CSheetObjects::PaintAutoHideButton(CDC* pDC, const CRect& rect, BOOL bLeftEdge, BOOL bHot, LPCWSTR text)
{
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    CSheetAutoHideButton& b = m_autoHide;
    b.SetSide(bLeftEdge ? CBRS_ALIGN_LEFT : CBRS_ALIGN_BOTTOM);
    b.m_rect = rect;
    b.m_bHighlighted = bHot;
    pVM->OnFillAutoHideButtonBackground(pDC, rect, nullptr);
    // The small rectangle gives a border width for each side: 0 where the button lies against the
    // frame edge, left or bottom, and 1 on the other three.
    pVM->OnDrawAutoHideButtonBorder(pDC, rect, bLeftEdge ? CRect(0, 1, 1, 1) : CRect(1, 1, 1, 0), &b);
    // Buttons on the left edge get no label, so their text may be empty.
    if (!bLeftEdge) {
        COLORREF clr = pVM->GetAutoHideButtonTextColor(nullptr);
        if (clr == kNoTextColour)
            clr = VIZOGetGlobalData().m_clrBarText;
        DockText(pDC, CRect(rect.left + 4, rect.top, rect.right - 2, rect.bottom), text, clr, DT_LEFT);
    }
}

void CSheetObjects::PaintAutoHideBar(CDC* pDC, const CRect& rect)
{
    // For other themes nothing is painted, and the buttons stand on what is already there.
    if (UsesControlBackgrounds())
        CVizoVisualManager::GetActive()->OnFillBarBackground(pDC, &m_autoHideBar, rect, rect, FALSE);
}

void CSheetObjects::PaintTasksGroup(CDC* pDC, const CRect& rectCaption, const CRect& rectInterior, BOOL bHot,
                                    BOOL bSpecial, LPCWSTR text)
{
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    // One group object serves all calls, so its caption, flags and rectangle are written anew
    // before the manager sees it.
    CVizoTasksPaneGroup& g = m_tasksGroup;
    g.m_rect = rectCaption;
    g.m_strName = text;
    g.m_bIsSpecial = bSpecial;
    g.m_bIsCollapsed = FALSE;
    pVM->OnFillTasksGroupInterior(pDC, rectInterior, bSpecial);
    pVM->OnDrawTasksGroupCaption(pDC, &g, bHot, FALSE, TRUE);
}

} // namespace vizo_sheet

// The frame's caption band, ribbon tabs, the category area and panels, and
// grid header items: the chrome of the application's main window.
#include "VizoSheetObjects.h"

#include "VizoVisualManager.h"

#include "VizoRibbonButton.h"
#include "VizoRibbonPanel.h"
#include "VizoRibbonTab.h"

#include "VizoGlobalData.h"

#include "DC.h"
#include "String.h"
#include "WinMessages.h"

namespace vizo_sheet {

namespace {

constexpr COLORREF kNoColour = static_cast<COLORREF>(-1);

// The colour, font and mode are put back, so callers can mix this with drawing of their own.
void RibbonText(CDC* pDC, CRect rect, LPCWSTR text, COLORREF clr, UINT nFormat)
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

// The index ties these names to m_categories: MakeCategories makes one category per name, and
// PaintCaptionBand takes a tab's category and its label from the same index.
const LPCWSTR kTabNames[] = {L"File", L"Home", L"Lists", L"Export", L"Tags", L"View", L"Tools", L"Help"};
constexpr int kTabCount = sizeof kTabNames / sizeof kTabNames[0];

} // namespace

// Paints in layers: the background of the whole band, then the title and buttons on the caption
// row, then the tabs on the row below.
void CSheetObjects::PaintCaptionBand(CDC* pDC, const CRect& rect, int nCaptionHeight, LPCWSTR title, BOOL bActive,
                                     int nTabs, int iActive, int iHot, int nButtonState)
{
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    // Must come before the tab row, which indexes m_categories; it also makes the panel that
    // PaintRibbonPanel needs.
    MakeCategories();
    // The two heights add up to the band: 56 with a caption of 30 leaves 26 for the tabs, and a
    // band of 30 leaves none.
    m_ribbonBar.SetHeights(nCaptionHeight, rect.Height() - nCaptionHeight);
    pVM->OnFillBarBackground(pDC, &m_ribbonBar, rect, rect, FALSE);

    // The title in the caption row, left of the buttons.
    const CRect rectCaption(rect.left, rect.top, rect.right, rect.top + nCaptionHeight);
    // A caption of 30 gives buttons 45 wide, so three take 135 and the title ends 143 from the
    // right edge.
    const int cxButton = nCaptionHeight * 3 / 2;
    RibbonText(pDC, CRect(rectCaption.left + 8, rectCaption.top, rectCaption.right - 3 * cxButton - 8, rectCaption.bottom),
               title, pVM->GetRibbonCaptionTextColor(&m_ribbonBar, bActive ? 1 : 0), DT_CENTER);
    const UINT ids[] = {SC_MINIMIZE, SC_MAXIMIZE, SC_CLOSE};
    for (int i = 0; i < 3; i++) {
        CVizoRibbonCaptionButton& b = m_captionButton;
        // Counts back from the right edge: at a width of 45, minimise spans 135 to 90 from it and
        // close the last 45.
        b.m_rect = CRect(rectCaption.right - (3 - i) * cxButton, rectCaption.top, rectCaption.right - (2 - i) * cxButton,
                         rectCaption.bottom);
        b.m_nID = ids[i];
        // A pressed close button counts as highlighted too; minimise and maximise stay idle in
        // each state.
        b.m_bIsHighlighted = ids[i] == SC_CLOSE && nButtonState >= 1;
        b.m_bIsPressed = ids[i] == SC_CLOSE && nButtonState == 2;
        pVM->OnDrawRibbonCaptionButton(pDC, &b);
    }

    // The tab row.
    const int cxTab = 72;
    // Bounded by the names as well as by nTabs, as each tab needs a category.
    for (int i = 0; i < nTabs && i < kTabCount; i++) {
        CVizoRibbonTab& tab = m_categories[static_cast<size_t>(i)]->GetTab();
        tab.m_rect = CRect(rect.left + 4 + i * cxTab, rectCaption.bottom, rect.left + 4 + (i + 1) * cxTab, rect.bottom);
        tab.m_bIsHighlighted = i == iHot;
        COLORREF clr = pVM->OnDrawRibbonCategoryTab(pDC, &tab, i == iActive);
        if (clr == kNoColour)
            clr = VIZOGetGlobalData().m_clrBarText;
        RibbonText(pDC, tab.m_rect, kTabNames[i], clr, DT_CENTER);
    }
}

void CSheetObjects::MakeCategories()
{
    // Made once: later calls keep the categories, and with them the panel that m_pPanel points to.
    if (!m_categories.empty())
        return;
    for (LPCWSTR name : kTabNames) {
        m_categories.push_back(std::make_unique<CVizoRibbonCategory>());
        m_categories.back()->SetName(name);
    }
    // The panel is added to the first category alone, yet PaintRibbonPanel draws with it whichever
    // category is open.
    m_pPanel = m_categories.front()->AddPanel(L"Email Import");
}

BOOL CSheetObjects::UsesControlBackgrounds()
{
    // The class is looked up by name once, and a null result is kept as well. The active manager
    // is asked on each call, so the answer follows a change of theme. IsKindOf also accepts
    // classes derived from this one.
    static CRuntimeClass* const pFamily = CRuntimeClass::FromName("CVizoVisualManagerVS2012");
    return pFamily != nullptr && CVizoVisualManager::GetActive()->IsKindOf(pFamily);
}

COLORREF CSheetObjects::PaintRibbonButtonBack(CDC* pDC, const CRect& rect)
{
    MakeCategories();
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    // The category draws lines towards its ribbon's edges: keep it to its place.
    const int nSaved = pDC->SaveDC();
    pDC->IntersectClipRect(rect);
    // The first category, as it is the one that holds m_pPanel.
    CVizoRibbonCategory* pCategory = m_categories.front().get();
    pCategory->SetRect(rect);
    pVM->OnDrawRibbonCategory(pDC, pCategory, rect);
    m_pPanel->SetRect(rect);
    // The panel hands its text colour to its buttons (the bar text when it
    // names none).
    const COLORREF clr = pVM->OnDrawRibbonPanel(pDC, m_pPanel, rect, CRect(rect.left, rect.bottom, rect.right, rect.bottom));
    pDC->RestoreDC(nSaved);
    return clr == kNoColour ? VIZOGetGlobalData().m_clrBarText : clr;
}

void CSheetObjects::PaintRibbonCategory(CDC* pDC, const CRect& rect, int iActive)
{
    // Nothing is drawn until MakeCategories has run, so a caption band or a ribbon button's
    // background must have been painted before.
    if (m_categories.empty() || iActive < 0 || iActive >= kTabCount)
        return;
    CVizoRibbonCategory* pCategory = m_categories[static_cast<size_t>(iActive)].get();
    pCategory->SetRect(rect);
    CVizoVisualManager::GetActive()->OnDrawRibbonCategory(pDC, pCategory, rect);
}

void CSheetObjects::PaintRibbonPanel(CDC* pDC, const CRect& rect, LPCWSTR caption, int nButtons, int iFirst)
{
    // The panel comes from MakeCategories too; without it the call returns and paints nothing.
    if (m_pPanel == nullptr)
        return;
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const int cyCaption = 18;
    const CRect rectCaption(rect.left, rect.bottom - cyCaption, rect.right, rect.bottom);
    m_pPanel->SetRect(rect);
    COLORREF clrText = pVM->OnDrawRibbonPanel(pDC, m_pPanel, rect, rectCaption);
    const COLORREF clrCaption = pVM->OnFillRibbonPanelCaption(pDC, m_pPanel, rectCaption);
    RibbonText(pDC, rectCaption, caption, clrCaption == kNoColour ? gd.m_clrBarText : clrCaption, DT_CENTER);
    if (clrText == kNoColour)
        clrText = gd.m_clrBarText;

    static const LPCWSTR labels[] = {L"Import", L"Tag", L"Delete", L"Monitor", L"Export"};
    // A panel of 160 with four buttons gives (160 - 6) / 4 = 38 for each; the rectangle below
    // takes 36 of them and leaves a gap of 2.
    const int cxButton = nButtons > 0 ? (rect.Width() - 6) / nButtons : 0;
    for (int i = 0; i < nButtons; i++) {
        // States wrap after five: starting at 3, two buttons come out checked and disabled;
        // starting at 4, the second one is idle.
        const int state = (iFirst + i) % 5;
        CVizoRibbonButton& b = m_panelButton;
        b.m_rect = CRect(rect.left + 3 + i * cxButton, rect.top + 3, rect.left + 1 + (i + 1) * cxButton,
                         rectCaption.top - 2);
        b.m_bIsHighlighted = state == 1 || state == 2;
        b.m_bIsPressed = state == 2;
        b.m_nCheckState = state == 3 ? 1 : 0;
        b.m_bIsDisabled = state == 4;
        COLORREF clr = pVM->OnFillRibbonButton(pDC, &b);
        pVM->OnDrawRibbonButtonBorder(pDC, &b);
        // The text colour is sought in turn: the button fill's answer, then for a disabled button
        // in the VS2012 family the panel's disabled colour, and last the grey text or the colour
        // that the panel handed over.
        if (clr == kNoColour && state == 4 && UsesControlBackgrounds())
            clr = pVM->GetRibbonPanelTextColor(TRUE); // as the ribbon button asks
        if (clr == kNoColour)
            clr = state == 4 ? gd.m_clrGrayedText : clrText;
        RibbonText(pDC, b.m_rect, labels[state], clr, DT_CENTER);
    }
}

void CSheetObjects::PaintGridHeader(CDC* pDC, const CRect& rect, LPCWSTR text, BOOL bPressed)
{
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    pVM->OnFillGridHeaderBackground(nullptr, pDC, rect);
    pVM->OnDrawGridHeaderItemBorder(nullptr, pDC, rect, bPressed);
    COLORREF clr = pVM->GetGridHeaderTextColor(nullptr, FALSE);
    if (clr == kNoColour)
        clr = VIZOGetGlobalData().m_clrBtnText;
    RibbonText(pDC, CRect(rect.left + 3, rect.top, rect.right - 2, rect.bottom), text, clr, DT_LEFT);
}

} // namespace vizo_sheet

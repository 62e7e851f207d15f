// The panel's layout: the elements and buttons seen by the window-free
// layout core (layout/RibbonPanelLayout), widths per collapse level, the
// ribbon and menu placements, heights and caption.
#include "VizoRibbonPanel.h"

#include "VizoBaseRibbonElement.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonButton.h"
#include "VizoRibbonCategory.h"
#include "VizoRibbonPanelMenuBar.h"
#include "VizoRibbonSeparator.h"
#include "VizoToolBar.h"
#include "VizoUserTool.h"
#include "VizoUserToolsManager.h"
#include "VizoVisualManager.h"

#include "DC.h"

#include <memory>

namespace {

// One element as the layout core sees it; sizes are measured on the DC.
class PanelLayoutElementItem : public IVizoRibbonPanelItem {
public:
    // Both pointers are borrowed, so an adapter must not outlive the layout call that built it.
    // The DC may be null, because RunLayout also runs without one.
    PanelLayoutElementItem(CVizoBaseRibbonElement* pElem, CDC* pDC) : m_pElem(pElem), m_pDC(pDC) {}
    CSize GetSize() override { return m_pElem->GetSize(m_pDC); }
    CRect GetRect() const override { return m_pElem->GetRect(); }
    // Writes only the rectangle. The element hears of the change through the separate
    // OnAfterChangeRect below.
    void SetRect(const CRect& rect) override { m_pElem->m_rect = rect; }
    BOOL IsSeparator() const override { return m_pElem->IsSeparator(); }
    BOOL IsFullHeight() const override { return m_pElem->IsFullHeight(); }
    BOOL CanBeInColumn() const override { return m_pElem->CanBeInColumn(); }
    BOOL CanReduceWidth() const override { return m_pElem->CanReduceWidth(); }
    void ReduceWidth() override { m_pElem->ReduceWidth(); }
    BOOL CanBeCompacted() const override { return m_pElem->CanBeCompacted(); }
    BOOL HasLargeMode() const override { return m_pElem->HasLargeMode(); }
    BOOL HasCompactMode() const override { return m_pElem->HasCompactMode(); }
    BOOL IsCompact() const override { return m_pElem->IsCompactMode(); }
    BOOL IsIntermediate() const override { return m_pElem->IsIntermediateMode(); }
    void SetCompactMode(BOOL bCompact) override { m_pElem->SetCompactMode(bCompact); }
    void SetInitialMode(BOOL bOneRow) override { m_pElem->SetInitialMode(bOneRow); }
    void SetFloaty(BOOL bFloaty) override { m_pElem->m_bFloatyMode = bFloaty; }
    int GetRow() const override { return m_pElem->GetRow(); }
    void SetRow(int nRow) override { m_pElem->m_nRow = nRow; }
    // The element keeps no justified mark yet (only the edit reads it).
    void SetJustified(BOOL /*bJustified*/) override {}
    void SetTextAlwaysOnRight(BOOL bRight) override { m_pElem->SetTextAlwaysOnRight(bRight); }
    void SetTextOffset(int nOffset) override { m_pElem->m_nTextOffset = nOffset; }
    void OnAfterChangeRect() override { m_pElem->OnAfterChangeRect(m_pDC); }

private:
    CVizoBaseRibbonElement* m_pElem;
    CDC* m_pDC;
};

} // namespace

// The panel's own buttons and caption as the layout core sees them.
class CVizoRibbonPanelLayoutHost : public IVizoRibbonPanelHost {
public:
    CVizoRibbonPanelLayoutHost(CVizoRibbonPanel& panel, CDC* pDC) : m_panel(panel), m_pDC(pDC)
    {
        // One adapter per element, in list order, so index i here is index i in m_arElements.
        // m_own keeps the adapters alive and m_items holds the plain pointers; these stay valid
        // while m_own grows because each adapter has its own heap block. Elements added to the
        // panel later are not seen by this host.
        for (CVizoBaseRibbonElement* p : panel.m_arElements) {
            m_own.push_back(std::make_unique<PanelLayoutElementItem>(p, pDC));
            m_items.push_back(m_own.back().get());
        }
    }
    CSize GetCaptionSize() override { return m_panel.GetCaptionSize(m_pDC); }
    int GetCollapsedWidth() override
    {
        // -1 means not measured yet. The default button is measured at the first request and the
        // width is kept for the life of the host, which is one layout call.
        if (m_nCollapsed < 0) {
            m_panel.m_btnDefault.OnCalcTextSize(m_pDC);
            m_nCollapsed = m_panel.m_btnDefault.GetRegularSize(m_pDC).cx;
        }
        return m_nCollapsed;
    }
    void SetDefaultButtonRect(const CRect& rect) override { m_panel.m_btnDefault.m_rect = rect; }
    BOOL HasLaunchButton() override
    {
        // An ID of 0 stands for no launch button, and a command hidden from the toolbars counts as
        // having none either.
        const UINT id = m_panel.m_btnLaunch.GetID();
        return id != 0 && !CVizoToolBar::IsCommandHidden(id);
    }
    BOOL IsLaunchButtonHidden() override { return m_panel.m_btnLaunch.IsHidden(); }
    void SetLaunchButtonRect(const CRect& rect) override { m_panel.m_btnLaunch.m_rect = rect; }
    BOOL CheckNoCollapse() override { return m_panel.CheckNoCollapse(); }

    const CVizoRibbonPanelLayout::Items& Items() const { return m_items; }

private:
    CVizoRibbonPanel& m_panel;
    CDC* m_pDC;
    int m_nCollapsed = -1;
    std::vector<std::unique_ptr<PanelLayoutElementItem>> m_own;
    CVizoRibbonPanelLayout::Items m_items;
};

void CVizoRibbonPanel::ExpandUserTools()
{
    CVizoUserToolsManager* pTools = CVizoUserToolsManager::Get();
    if (pTools == nullptr)
        return;
    // Each layout pass shows the current tools right after the placeholder.
    int nInsertAt = -1;
    // The loop header has no increment because erasing moves the next element to index i. With
    // tools at 3 and 4, erasing 3 brings the other one to 3, where the next round looks at it.
    for (int i = 0; i < GetCount();) {
        CVizoBaseRibbonElement* p = m_arElements[static_cast<size_t>(i)];
        if (p->GetID() == pTools->GetToolsEntryCommand()) {
            // Tool buttons in front of the placeholder are already gone at this point, and later
            // removals happen behind it, so the index stays right. A placeholder at 2 gives 3, and
            // the new tools go to 3, 4 and so on.
            nInsertAt = i + 1;
        } else if (pTools->IsUserToolCmd(p->GetID())) {
            // The highlight must be dropped before the delete, or it would point to a freed
            // button.
            if (m_pHighlighted == p)
                m_pHighlighted = nullptr;
            m_arElements.erase(m_arElements.begin() + i);
            delete p;
            continue;
        }
        ++i;
    }
    // Without a placeholder the old tool buttons are still removed, but no new ones are added.
    if (nInsertAt < 0)
        return;
    for (CVizoUserTool* pTool : pTools->GetUserTools()) {
        CString strLabel = pTool->m_strLabel;
        VIZOGetGlobalUtils().StripMnemonics(strLabel);
        auto* pButton = new CVizoRibbonButton(pTool->m_uiCmdId, strLabel);
        pButton->SetParentCategory(m_pParentCategory);
        pButton->UpdateTooltipInfo();
        pButton->SetToolTipText(strLabel);
        // The list holds the new button from here on, and the next call deletes it again by its
        // command ID.
        m_arElements.insert(m_arElements.begin() + nInsertAt, pButton);
        ++nInsertAt;
    }
}

void CVizoRibbonPanel::RecalcWidths(CDC* pDC, int nHeight)
{
    if (pDC == nullptr)
        return;
    // A positive test value replaces the real work area. If the system reports no usable width,
    // 1920 is taken.
    int nWorkArea = s_nWorkAreaWidthForTests;
    if (nWorkArea <= 0) {
        CRect rectWork;
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rectWork, 0);
        nWorkArea = rectWork.Width() > 0 ? rectWork.Width() : 1920;
    }
    m_btnDefault.OnCalcTextSize(pDC);
    m_geo.calculatingWidths = TRUE;
    // This changes m_arElements, so it has to come before the measuring loop and before the host
    // takes its snapshot of the list.
    ExpandUserTools();
    for (CVizoBaseRibbonElement* p : m_arElements)
        p->OnCalcTextSize(pDC);
    CVizoRibbonPanelLayoutHost host(*this, pDC);
    CVizoRibbonPanelLayout::RecalcWidths(m_geo, host.Items(), host, nHeight, nWorkArea);
}

void CVizoRibbonPanel::Reposition(CDC* pDC, const CRect& rect)
{
    // Cleared before the branches, so a form that does not set one of these rectangles keeps
    // nothing from an earlier layout. A gallery button takes precedence over menu mode.
    m_geo.captionRect.SetRectEmpty();
    m_rectGalleryTop.SetRectEmpty();
    m_rectGalleryBottom.SetRectEmpty();
    if (m_pGalleryButton != nullptr) {
        RepositionGallery(pDC, rect);
        return;
    }
    if (m_bMenuMode) {
        RepositionMenu(pDC, rect);
        return;
    }
    RunLayout(pDC, rect);
}

void CVizoRibbonPanel::RunLayout(CDC* pDC, const CRect& rect)
{
    // The two built-in buttons are not part of m_arElements, so the category and panel are handed
    // to them separately. With a null DC the measuring is skipped and the elements keep their
    // earlier text sizes.
    m_btnDefault.SetParentCategory(m_pParentCategory);
    m_btnLaunch.SetParentCategory(m_pParentCategory);
    m_btnLaunch.SetPanel(this);
    if (pDC != nullptr) {
        m_btnDefault.OnCalcTextSize(pDC);
        for (CVizoBaseRibbonElement* p : m_arElements)
            p->OnCalcTextSize(pDC);
    }
    CVizoRibbonPanelLayoutHost host(*this, pDC);
    CVizoRibbonPanelLayout::Reposition(m_geo, host.Items(), host, rect);
}

void CVizoRibbonPanel::RepositionMenu(CDC* pDC, const CRect& rect)
{
    CVizoRibbonPanelLayout::MenuMetrics metrics;
    if (m_pParentCategory != nullptr)
        metrics.nImageWidth = GetCategoryImageSize(TRUE).cx;
    // The image width and margin are filled in only when the menu has an image column; otherwise
    // the metrics keep their defaults.
    metrics.bImageColumn = m_bMenuImageColumn;
    if (m_bMenuImageColumn) {
        metrics.nMenuImageWidth = CVizoToolBar::GetMenuImageSize().cx;
        metrics.nMenuImageMargin = CVizoVisualManager::GetActive()->GetMenuImageMargin();
    }
    for (CVizoBaseRibbonElement* p : m_arElements)
        p->OnCalcTextSize(pDC);
    CVizoRibbonPanelLayoutHost host(*this, pDC);
    CVizoRibbonPanelLayout::RepositionMenu(m_geo, host.Items(), rect, metrics);
}

void CVizoRibbonPanel::ShowCollapsed(CDC* pDC)
{
    CVizoRibbonPanelLayoutHost host(*this, pDC);
    CVizoRibbonPanelLayout::ShowCollapsed(m_geo, host.Items(), host);
}

void CVizoRibbonPanel::OnAfterChangeRect(CDC* pDC)
{
    // An empty rectangle means the layout gave the element no place, so it is hidden. Visibility
    // is set before the element is told about its rectangle.
    for (CVizoBaseRibbonElement* p : m_arElements) {
        p->OnShow(!p->GetRect().IsRectEmpty());
        p->OnAfterChangeRect(pDC);
    }
    m_btnDefault.OnShow(!m_btnDefault.GetRect().IsRectEmpty());
    m_btnDefault.OnAfterChangeRect(pDC);
    m_btnLaunch.OnAfterChangeRect(pDC);
}

void CVizoRibbonPanel::OnShow(BOOL bShow)
{
    // Showing the panel does not bring back elements that the layout left without a place.
    for (CVizoBaseRibbonElement* p : m_arElements)
        p->OnShow(bShow && !p->GetRect().IsRectEmpty());
}

CSize CVizoRibbonPanel::GetCaptionSize(CDC* pDC) const
{
    if (m_geo.floatyMode || pDC == nullptr)
        return CSize(0, 0);
    CString strText = GetDisplayName();
    // An empty string has no height to measure, so a space stands in and an unnamed panel keeps a
    // caption row of normal height.
    if (strText.IsEmpty())
        strText = L" ";
    const CSize size = pDC->GetTextExtent(strText);
    // The name's row under the elements; the launcher is a square of its
    // height at the right end of it.
    const int cy = size.cy + m_geo.yMargin + 1;
    int cx = size.cx;
    // With text 80 wide and 13 high and a vertical margin of 2, the row is 13 + 2 + 1 = 16 high.
    // The launcher then adds 16 + 1, which makes the width 97.
    if (m_btnLaunch.GetID() != 0)
        cx += cy + 1;
    return CSize(cx, cy);
}

int CVizoRibbonPanel::GetHeight(CDC* pDC) const
{
    // Measuring the default button changes it, hence the cast in a const method.
    auto& self = const_cast<CVizoRibbonPanel&>(*this);
    if (pDC == nullptr)
        return 0;
    self.m_btnDefault.OnCalcTextSize(pDC);
    int nTextRow = 0;
    if (m_pParentCategory != nullptr) {
        TEXTMETRIC tm{};
        pDC->GetTextMetrics(&tm);
        // Text and small image share a row, so the taller one counts. Text of 16, an image of 16
        // and a padding of 2 give 24. Without a category the row stays 0.
        nTextRow = std::max<int>(tm.tmHeight, GetCategoryImageSize(FALSE).cy) + m_sizePadding.cy + 6;
    }
    // The search starts from the default button, so lower elements do not reduce the result.
    int nTallest = self.m_btnDefault.GetRegularSize(pDC).cy;
    for (CVizoBaseRibbonElement* p : m_arElements) {
        p->OnCalcTextSize(pDC);
        nTallest = std::max<int>(nTallest, p->GetRegularSize(pDC).cy);
    }
    return CVizoRibbonPanelLayout::CalcHeight(m_geo, nTextRow, nTallest);
}

void CVizoRibbonPanel::ShrinkToMinimum()
{
    // Called for its effect, since the returned value is dropped and neverCollapse is read next.
    CheckNoCollapse();
    if (!m_geo.neverCollapse)
        m_geo.forceCollapse = TRUE;
    // The last entry is the one GetMinWidth returns as the minimum: five widths give index 4, and
    // an empty list gives 0.
    m_geo.widthIndex = m_geo.widths.empty() ? 0 : static_cast<int>(m_geo.widths.size()) - 1;
}

int CVizoRibbonPanel::GetMinWidth(CDC* pDC)
{
    CheckNoCollapse();
    // A panel that never collapses but has no widths yet falls through to the width of the default
    // button.
    if (m_geo.neverCollapse && !m_geo.widths.empty())
        return m_geo.widths.back();
    m_btnDefault.OnCalcTextSize(pDC);
    return m_btnDefault.GetRegularSize(pDC).cx;
}

/*
 * Shows a ribbon's tabs, groups and commands as a tree, or a set of commands as a flat sorted
 * list. A row stores a bare pointer to its ribbon object, so RowCategory, RowPanel and RowElement
 * use the row's depth and m_bFlatMode to decide what type it has. FillTabs and FillCommands set
 * that mode and raise m_bRebuilding while they add rows, which holds tooltips back until layout.
 * With m_pData the rows follow the customization data and tabs carry check boxes; without it they
 * follow the ribbon itself.
 */
#include "VizoRibbonTreeCtrl.h"

#include "VizoRibbonCommandPath.h"
#include "VizoRibbonCustomizationData.h"

#include "VizoBaseRibbonElement.h"
#include "VizoGridItemKinds.h"
#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoVisualManager.h"
#include "VizoGlobalUtils.h"
#include "VizoGridRow.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonCategory.h"
#include "VizoRibbonPanel.h"

#include <algorithm>

CVizoRibbonTreeCtrl::CVizoRibbonTreeCtrl(CVizoRibbonCustomizationData* pData, CVizoRibbonBar* pBar, BOOL bAllTabs,
                                         int nDrawOption)
    : m_pRibbonBar(pBar), m_pData(pData), m_bAllTabs(bAllTabs), m_nDrawOption(nDrawOption)
{
}

CVizoRibbonTreeCtrl::~CVizoRibbonTreeCtrl() = default;

void CVizoRibbonTreeCtrl::InitControl()
{
    CVizoGridCtrl::InitControl();
    EnableColumnHeader(FALSE);
    EnableRowHeader(FALSE);
    EnableGridLines(FALSE);
    SetWholeRowSel(TRUE);
    SetSingleSel(TRUE);
    SetReadOnly(TRUE);
    // The column is added just once, even if the control is initialised again.
    if (GetColumnCount() == 0)
        InsertColumn(0, L"Name", 80);
    EnableColumnAutoSize(TRUE);
    m_pToolTip = std::make_unique<CToolTipCtrl>();
    // A tooltip window that cannot be created is dropped; UpdateToolTips and PreTranslateMessage
    // test the pointer and carry on without tips.
    if (!m_pToolTip->Create(this, TTS_ALWAYSTIP))
        m_pToolTip.reset();
}

// Tips are bound to row rectangles. This override, AdjustLayout and ShiftRows therefore let the
// base move the rows first and rebuild the tips from the new positions.
void CVizoRibbonTreeCtrl::RepositionRows()
{
    CVizoGridCtrl::RepositionRows();
    UpdateToolTips();
}

void CVizoRibbonTreeCtrl::AdjustLayout()
{
    CVizoGridCtrl::AdjustLayout();
    UpdateToolTips();
}

void CVizoRibbonTreeCtrl::ShiftRows(int dx, int dy)
{
    CVizoGridCtrl::ShiftRows(dx, dy);
    UpdateToolTips();
}

// Replaces the whole set of tips: the old tools are deleted, then one is added per command row
// that has a rectangle and a non-empty path. Tool IDs start at 2 and run without gaps, so three
// tips use 2, 3 and 4, and the next call deletes exactly those. That works because m_nTools counts
// added tools, not rows.
void CVizoRibbonTreeCtrl::UpdateToolTips()
{
    if (m_bRebuilding || m_pToolTip == nullptr || m_pToolTip->GetSafeHwnd() == nullptr)
        return;
    for (int i = 0; i < m_nTools; ++i)
        m_pToolTip->DelTool(this, static_cast<UINT_PTR>(i) + 2);
    m_nTools = 0;
    for (int i = 0; i < GetRowCount(); ++i) {
        CVizoGridRow* pRow = GetRow(i);
        CVizoBaseRibbonElement* pElement = RowElement(pRow);
        if (pElement == nullptr || pRow->GetRect().IsRectEmpty())
            continue;
        const CString strTip = VIZORibbonCommandPath(m_pRibbonBar, pElement, m_pData == nullptr);
        if (strTip.IsEmpty())
            continue;
        CRect rect = pRow->GetRect();
        m_pToolTip->AddTool(this, strTip, rect, static_cast<UINT_PTR>(m_nTools) + 2);
        ++m_nTools;
    }
}

void CVizoRibbonTreeCtrl::OnFillLeftOffset(CDC* pDC, CRect rect, CVizoGridRow*, BOOL)
{
    // A tree: the indent shows the list's own background, not a grey column.
    OnFillBackground(pDC, rect);
}

int CVizoRibbonTreeCtrl::GetExtraHierarchyOffset() const
{
    // The flat list is not indented.
    return m_bFlatMode ? 0 : CVizoGridCtrl::GetExtraHierarchyOffset();
}

// Paints command rows itself and leaves tabs, groups and captions to the base class, since
// RowElement returns null for them.
BOOL CVizoRibbonTreeCtrl::OnDrawRow(CDC* pDC, CVizoGridRow* pRow)
{
    CVizoBaseRibbonElement* pElement = RowElement(pRow);
    if (pElement == nullptr)
        return CVizoGridCtrl::OnDrawRow(pDC, pRow);
    const CRect rectRow = pRow->GetRect();
    if (rectRow.IsRectEmpty())
        return TRUE;
    // A row starting at or below the clip's bottom returns FALSE, while an empty row or one above
    // the clip returns TRUE without being painted.
    if (rectRow.top >= m_rectPaintClip.bottom)
        return FALSE;
    if (rectRow.bottom < m_rectPaintClip.top)
        return TRUE;

    const int nIndent = pRow->GetHierarchyLevel() * GetHierarchyLevelOffset();
    if (pRow->HasExpandBox())
        pRow->OnDrawExpandBox(pDC, pRow->GetExpandBoxRect(nIndent));

    // The page's right tree mutes what the user cannot change.
    const CVizoRibbonPanel* pPanel = pElement->GetParentPanel();
    // With customization data, a command is shown as changeable just when its group is custom and
    // has no original panel. A command without a parent group is muted too. Without the data
    // nothing is muted.
    const BOOL bMuted = m_pData != nullptr && !(pPanel != nullptr && pPanel->IsCustom() && pPanel->GetOriginalPanel() == nullptr);
    const BOOL bFocused = ::GetFocus() == GetSafeHwnd();
    CVizoGridItem* pItem = pRow->GetItem(0);
    CRect rect = pItem != nullptr ? pItem->GetRect() : rectRow;
    // The fill and text start at the item's own left edge or after the indent, whichever is
    // further right, so the expand box is not painted over.
    rect.left = std::max<int>(rect.left, rectRow.left + nIndent + GetRowExtraOffset());
    rect.top = rectRow.top;
    rect.bottom = rectRow.bottom;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // The visual manager's grid colours when the page follows its style.
    const BOOL bColorSet = IsVisualManagerStyle();
    const VIZO_GRID_COLOR_DATA& colors = GetColorTheme();
    // A theme colour of -1 means the theme does not set it, so the global default is used instead.
    const auto pick = [](COLORREF clr, COLORREF clrDefault) { return clr != static_cast<COLORREF>(-1) ? clr : clrDefault; };
    COLORREF clrText = bMuted ? gd.m_clrGrayedText : gd.m_clrBtnText;
    if (pRow->IsSelected()) {
        if (bColorSet) {
            COLORREF clrFill;
            if (bFocused) {
                clrFill = pick(colors.m_SelColors.m_clrBackground, gd.m_clrHilite);
                clrText = pick(colors.m_SelColors.m_clrText, gd.m_clrTextHilite);
            } else {
                clrFill = pick(colors.m_InactiveSelColors.m_clrBackground, gd.m_clrBtnFace);
                // The text colour falls back in two steps: the inactive selection colour, then the
                // active one, then the button text.
                clrText = pick(colors.m_InactiveSelColors.m_clrText, pick(colors.m_SelColors.m_clrText, gd.m_clrBtnText));
            }
            pDC->FillSolidRect(rect, clrFill);
            if (bMuted) {
                // The three channels add up to at most 765, and a sum below 384 counts as dark.
                // Black text (0) is made lighter and white text (765) darker, so muted text moves
                // a little towards the middle in both cases.
                const BOOL bDark = GetRValue(clrText) + GetGValue(clrText) + GetBValue(clrText) < 3 * 128;
                clrText = bDark ? CVizoDrawManager::ColorMakeLighter(clrText, 0.1)
                                : CVizoDrawManager::ColorMakeDarker(clrText, 0.1);
            }
        } else {
            pDC->FillSolidRect(rect, bFocused ? gd.m_clrHilite : gd.m_clrBtnFace);
            clrText = bMuted ? gd.m_clrGrayedText : (bFocused ? gd.m_clrTextHilite : gd.m_clrBtnText);
        }
    } else if (bMuted && bColorSet && CVizoVisualManager::GetActive()->IsDarkTheme()) {
        // Under a light theme a muted row that is not selected skips both branches and keeps the
        // plain grayed text colour.
        clrText = CVizoDrawManager::ColorMakeLighter(clrText, 0.2);
    } else if (!bMuted && bColorSet) {
        clrText = pick(colors.m_clrText, clrText);
    }
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    // Works out the width kept for the image, including a gap of 2. If 16 scales to 24 and the
    // element's small image is 20 wide, the larger value wins and the result is 26. The image is
    // measured before the scaling flag is switched off below, so the size reflects the flag's real
    // setting.
    int nImage = 16;
    if (gd.m_bScaleImagesByDPI)
        nImage = std::max<int>(CVizoGlobalUtils::ScaleByDPI(16),
                               pElement->GetImageSize(CVizoBaseRibbonElement::RibbonImageSmall).cx);
    nImage += 2;
    const CString strText = pItem != nullptr ? pItem->FormatItem() : CString();
    // Both flags outlive this call, and the scaling flag is global, so their old values are saved
    // and put back right after drawing. An early return added in between would leave scaling off
    // for the rest of the toolkit.
    const BOOL bInTree = pElement->m_bDrawingInTree;
    const BOOL bScale = gd.m_bScaleImagesByDPI;
    pElement->m_bDrawingInTree = TRUE;
    // The command draws its image as it is, never scaled again for the row.
    gd.m_bScaleImagesByDPI = FALSE;
    pElement->OnDrawOnList(pDC, strText, nImage, rect, pRow->IsSelected() && bFocused, FALSE);
    gd.m_bScaleImagesByDPI = bScale;
    pElement->m_bDrawingInTree = bInTree;
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOld);
    return TRUE;
}

// ---------------------------------------------------------------- what rows stand for

BOOL CVizoRibbonTreeCtrl::IsCaptionRow(const CVizoGridRow* pRow)
{
    // A root row with no data is a caption. Tabs are root rows as well but carry their category
    // pointer, which is how GetTabRows and the mouse handler tell them apart.
    return pRow != nullptr && pRow->GetParent() == nullptr && pRow->GetData() == 0;
}

CVizoRibbonCategory* CVizoRibbonTreeCtrl::RowCategory(const CVizoGridRow* pRow) const
{
    // Root rows of a flat list hold commands, so the mode is tested before the pointer is cast. A
    // caption row yields null through its zero data.
    if (pRow == nullptr || m_bFlatMode || pRow->GetParent() != nullptr)
        return nullptr;
    return reinterpret_cast<CVizoRibbonCategory*>(pRow->GetData());
}

CVizoRibbonPanel* CVizoRibbonTreeCtrl::RowPanel(const CVizoGridRow* pRow) const
{
    // Just the second level of the tree holds groups: the row must have a parent, and that parent
    // must be a root.
    if (pRow == nullptr || m_bFlatMode || pRow->GetParent() == nullptr || pRow->GetParent()->GetParent() != nullptr)
        return nullptr;
    return reinterpret_cast<CVizoRibbonPanel*>(pRow->GetData());
}

CVizoBaseRibbonElement* CVizoRibbonTreeCtrl::RowElement(const CVizoGridRow* pRow) const
{
    if (pRow == nullptr)
        return nullptr;
    // In the tree, commands begin at the third level, and deeper rows count as commands too. In
    // flat mode a row of any depth is a command.
    if (!m_bFlatMode && (pRow->GetParent() == nullptr || pRow->GetParent()->GetParent() == nullptr))
        return nullptr;
    return reinterpret_cast<CVizoBaseRibbonElement*>(pRow->GetData());
}

std::vector<CVizoGridRow*> CVizoRibbonTreeCtrl::GetTabRows() const
{
    // The tabs keep their row order with captions left out, so neighbours in this vector are
    // neighbouring tabs even when a caption stands between them.
    std::vector<CVizoGridRow*> rows;
    for (int i = 0; i < GetRowCount(); ++i) {
        CVizoGridRow* pRow = GetRow(i);
        if (pRow != nullptr && pRow->GetParent() == nullptr && !IsCaptionRow(pRow))
            rows.push_back(pRow);
    }
    return rows;
}

CVizoGridRow* CVizoRibbonTreeCtrl::FindObjectRow(const void* pObject) const
{
    return pObject != nullptr ? FindRowByData(reinterpret_cast<DWORD_PTR>(pObject)) : nullptr;
}

UINT CVizoRibbonTreeCtrl::GetCategoryContextID(CVizoRibbonCategory* pCategory) const
{
    if (pCategory == nullptr)
        return 0;
    // The customization data may give a tab a different context from the one the category holds,
    // so it is asked first.
    return m_pData != nullptr ? m_pData->GetCategoryContextID(pCategory) : pCategory->GetContextID();
}

// Climbs from any row to its tab, steps nStep tabs along and returns that tab's context. With tabs
// A, B and C, a command under B and a step of -1 lead to A; the same step from A gives index -1
// and returns 0. Zero is also the value for a tab without a context, so the caller cannot tell the
// two apart.
UINT CVizoRibbonTreeCtrl::GetRowContextID(CVizoGridRow* pRow, int nStep) const
{
    while (pRow != nullptr && pRow->GetParent() != nullptr)
        pRow = pRow->GetParent();
    if (pRow == nullptr)
        return 0;
    const std::vector<CVizoGridRow*> tabs = GetTabRows();
    const auto it = std::find(tabs.begin(), tabs.end(), pRow);
    if (it == tabs.end())
        return 0;
    const long long nIndex = (it - tabs.begin()) + nStep;
    if (nIndex < 0 || nIndex >= static_cast<long long>(tabs.size()))
        return 0;
    return GetCategoryContextID(RowCategory(tabs[static_cast<size_t>(nIndex)]));
}

// Asks the group's direct child rows in turn and returns the row of the first element whose
// FindByID accepts the ID. A null group, or one without a row, gives null because the loop does
// not start.
CVizoGridRow* CVizoRibbonTreeCtrl::FindCommandRow(CVizoRibbonPanel* pPanel, UINT uiID) const
{
    CVizoGridRow* pPanelRow = FindObjectRow(pPanel);
    for (int i = 0; pPanelRow != nullptr && i < pPanelRow->GetSubItemsCount(); ++i) {
        CVizoGridRow* pRow = pPanelRow->GetSubItem(i);
        auto* pElement = reinterpret_cast<CVizoBaseRibbonElement*>(pRow->GetData());
        if (pElement != nullptr && pElement->FindByID(uiID) != nullptr)
            return pRow;
    }
    return nullptr;
}

// ---------------------------------------------------------------- filling

BOOL CVizoRibbonTreeCtrl::IsShownCategory(CVizoRibbonCategory* pCategory) const
{
    return pCategory != nullptr && !pCategory->IsHiddenByMask();
}

CString CVizoRibbonTreeCtrl::CategoryRowName(CVizoRibbonCategory* pCategory) const
{
    CString strName;
    // The name from the customization data is used if there is one, otherwise the category's own.
    // A built-in tab without a name becomes a single space, so its row text is not empty.
    if (m_pData == nullptr || !m_pData->GetCategoryName(pCategory, strName))
        strName = pCategory->GetName();
    if (pCategory->IsCustom()) {
        if (m_pRibbonBar != nullptr)
            m_pRibbonBar->AddCustomSuffix(strName);
    } else if (strName.IsEmpty())
        strName = L" ";
    return strName;
}

CString CVizoRibbonTreeCtrl::PanelRowName(CVizoRibbonPanel* pPanel) const
{
    CString strName;
    if (m_pData == nullptr || !m_pData->GetPanelName(pPanel, strName))
        strName = pPanel->GetName();
    // A custom group that has an original panel gets no suffix; the suffix is for groups that
    // exist on their own. The empty test comes last, so a suffix alone counts as a name.
    if (pPanel->IsCustom() && pPanel->GetOriginalPanel() == nullptr && m_pRibbonBar != nullptr)
        m_pRibbonBar->AddCustomSuffix(strName);
    if (strName.IsEmpty())
        strName = L" ";
    return strName;
}

void CVizoRibbonTreeCtrl::FillTabs(int nType, const CString& strMainCaption)
{
    // Raised before RemoveAll, so layout calls made while rows come and go do not build tips for a
    // half-filled tree.
    m_bRebuilding = TRUE;
    RemoveAll();
    m_bFlatMode = FALSE;
    std::vector<CVizoRibbonCategory*> tabs;
    for (int i = 0; m_pRibbonBar != nullptr && i < m_pRibbonBar->GetCategoryCount(); ++i)
        tabs.push_back(m_pRibbonBar->GetCategory(i));
    if (m_pData != nullptr) {
        std::vector<CVizoRibbonCategory*> ordered;
        m_pData->GetCategoriesOrder(tabs, ordered);
        tabs = std::move(ordered);
    }
    BOOL bFirst = TRUE;
    UINT uiPrevContext = 0;
    for (CVizoRibbonCategory* pCategory : tabs) {
        if (pCategory == nullptr)
            continue;
        const UINT uiContext = GetCategoryContextID(pCategory);
        // Type 1 keeps tabs without a context, type 2 keeps context tabs, and other values keep
        // both.
        if ((uiContext == 0 && nType == 2) || (uiContext != 0 && nType == 1))
            continue;
        // Custom tabs need customization data to be listed. The visibility test applies to tabs
        // without a context, so a context tab that is hidden at the moment still appears when
        // m_bAllTabs is off.
        if ((pCategory->IsCustom() && m_pData == nullptr) || pCategory == m_pRibbonBar->GetPrintPreviewCategory() ||
            pCategory->m_nCustomState[1] != 0 || (!m_bAllTabs && !pCategory->IsVisible() && uiContext == 0))
            continue;
        if (!IsShownCategory(pCategory))
            continue;
        // A caption opens each run of tabs with the same context. Contexts 0, 0, 5, 5, 0 give
        // three captions, the last one for the return to 0. Skipped tabs leave the loop earlier
        // and so do not split a run.
        if (bFirst || uiContext != uiPrevContext) {
            CString strCaption = strMainCaption;
            if (uiContext != 0)
                m_pRibbonBar->GetContextName(uiContext, strCaption);
            AddRow(CreateCaptionRow(strCaption), FALSE);
        }
        bFirst = FALSE;
        uiPrevContext = uiContext;
        AddCategoryRow(pCategory);
    }
    // Lowered before AdjustLayout, because UpdateToolTips returns at once while the flag is up and
    // the finished tree would have no tips.
    m_bRebuilding = FALSE;
    AdjustLayout();
}

void CVizoRibbonTreeCtrl::AddCategoryRow(CVizoRibbonCategory* pCategory)
{
    if (!IsShownCategory(pCategory))
        return;
    const CString strName = CategoryRowName(pCategory);
    CVizoGridRow* pRow = CreateRow();
    if (m_pData != nullptr) {
        // The box shows visibility, so the stored hidden state is inverted: a tab that is not
        // hidden starts ticked.
        auto* pCheck = new CVizoGridCheckItem(!m_pData->IsCategoryHidden(pCategory));
        pCheck->SetCaption(strName);
        pRow->AddItem(pCheck);
    } else {
        pRow->AddItem(CreateItem(GetRowCount(), 0));
        pRow->GetItem(0)->SetValue(COleVariant(strName), FALSE);
    }
    pRow->SetData(reinterpret_cast<DWORD_PTR>(pCategory));
    pRow->AllowSubItems();
    AddRow(pRow, FALSE);

    std::vector<CVizoRibbonPanel*> panels;
    for (int i = 0; i < pCategory->GetPanelCount(); ++i)
        panels.push_back(pCategory->GetPanel(i));
    if (m_pData != nullptr) {
        std::vector<CVizoRibbonPanel*> ordered;
        m_pData->GetPanelsOrder(panels, ordered);
        panels = std::move(ordered);
    }
    for (CVizoRibbonPanel* pPanel : panels) {
        if (pPanel == nullptr || pPanel->IsHidden() || pPanel->m_bIsPendingChanged)
            continue;
        // With customization data its own record decides which groups are hidden, and custom
        // groups may appear. Without it, custom groups are left out.
        if (m_pData != nullptr ? m_pData->IsPanelHidden(pPanel) : pPanel->IsCustom())
            continue;
        AddPanelRows(pRow, pPanel);
    }
    pRow->Expand(FALSE);
}

void CVizoRibbonTreeCtrl::AddPanelRows(CVizoGridRow* pTabRow, CVizoRibbonPanel* pPanel)
{
    CVizoGridRow* pRow = CreateRowWithItems(1);
    pRow->GetItem(0)->SetValue(COleVariant(PanelRowName(pPanel)), FALSE);
    pRow->SetData(reinterpret_cast<DWORD_PTR>(pPanel));
    pRow->AllowSubItems();
    pTabRow->AddSubItem(pRow, FALSE);

    std::vector<CVizoBaseRibbonElement*> elements;
    // A custom group without an original takes its commands from the customization data; other
    // groups list the elements the panel holds.
    if (m_pData != nullptr && pPanel->IsCustom() && pPanel->GetOriginalPanel() == nullptr)
        m_pData->GetCustomPanelElements(pPanel, elements);
    else
        for (int i = 0; i < pPanel->GetCount(); ++i)
            elements.push_back(pPanel->GetElement(i));
    // AddToGrid may return no row, in which case the element is skipped. A name stored in the
    // customization data replaces the text the element gave its row.
    auto addElement = [&](CVizoBaseRibbonElement* pElement) {
        CVizoGridRow* pElementRow = pElement->AddToGrid(this, pRow);
        if (pElementRow == nullptr)
            return;
        if (m_pData != nullptr)
            if (LPCTSTR lpszName = m_pData->GetElementName(pElement))
                pElementRow->GetItem(0)->SetValue(COleVariant(CString(lpszName)), FALSE);
        pElementRow->Expand(FALSE);
    };
    for (CVizoBaseRibbonElement* pElement : elements)
        if (pElement != nullptr)
            addElement(pElement);
    // The launch button is not among the panel's elements, so it is added last as a row of its
    // own, and just when it has a command ID.
    if (!pPanel->IsCustom() || pPanel->GetOriginalPanel() != nullptr)
        if (pPanel->GetLaunchButton().GetID() != 0)
            addElement(&pPanel->GetLaunchButton());
    pRow->Expand(FALSE);
}

// Puts the given commands in the grid as root rows and skips null entries. The mode is set before
// any row exists, because RowElement and the indent read it to treat root rows as commands.
void CVizoRibbonTreeCtrl::FillCommands(const std::vector<CVizoBaseRibbonElement*>& arElements)
{
    m_bFlatMode = TRUE;
    m_bRebuilding = TRUE;
    RemoveAll();
    for (CVizoBaseRibbonElement* pElement : arElements)
        if (pElement != nullptr)
            if (CVizoGridRow* pRow = pElement->AddToGrid(this, nullptr))
                pRow->Expand(FALSE);
    // The flag comes down before sorting and layout, so the tips are built from the rows' final
    // order and positions.
    m_bRebuilding = FALSE;
    SetSortColumn(0, TRUE);
    AdjustLayout();
}

// ---------------------------------------------------------------- order and moves

BOOL CVizoRibbonTreeCtrl::IsFirstInOrder() const
{
    CVizoGridRow* pRow = GetCurSel();
    if (pRow == nullptr)
        return TRUE;
    // A group or command is first when it heads its parent's children. Tabs take the longer path
    // below, because contexts limit where they may go.
    if (CVizoGridRow* pParent = pRow->GetParent())
        return pParent->GetSubItemsCount() == 0 || pParent->GetSubItem(0) == pRow;
    CVizoRibbonCategory* pCategory = RowCategory(pRow);
    if (pCategory == nullptr)
        return TRUE;
    const std::vector<CVizoGridRow*> tabs = GetTabRows();
    const auto it = std::find(tabs.begin(), tabs.end(), pRow);
    // The neighbour comes from the tab rows, so captions do not count. With tabs A (context 0), B
    // (5) and C (5), a built-in B is first because A has another context, while C is not. A custom
    // B would not be first and could still move up past A.
    if (it == tabs.begin() || it == tabs.end())
        return TRUE;
    // Built-in tabs never leave their context's block; the user's may.
    return GetCategoryContextID(RowCategory(*(it - 1))) != GetCategoryContextID(pCategory) && !pCategory->IsCustom();
}

BOOL CVizoRibbonTreeCtrl::IsLastInOrder() const
{
    CVizoGridRow* pRow = GetCurSel();
    if (pRow == nullptr)
        return TRUE;
    if (CVizoGridRow* pParent = pRow->GetParent()) {
        const int n = pParent->GetSubItemsCount();
        return n == 0 || pParent->GetSubItem(n - 1) == pRow;
    }
    CVizoRibbonCategory* pCategory = RowCategory(pRow);
    if (pCategory == nullptr)
        return TRUE;
    const std::vector<CVizoGridRow*> tabs = GetTabRows();
    const auto it = std::find(tabs.begin(), tabs.end(), pRow);
    // This mirrors IsFirstInOrder with the following tab: in a row of A (context 0) and B (5), a
    // built-in A is already last, while a custom A is not.
    if (it == tabs.end() || it + 1 == tabs.end())
        return TRUE;
    return GetCategoryContextID(RowCategory(*(it + 1))) != GetCategoryContextID(pCategory) && !pCategory->IsCustom();
}

void CVizoRibbonTreeCtrl::SelectObjectRow(CVizoGridRow* pRow)
{
    if (pRow == nullptr)
        return;
    SetCurSel(CVizoGridItemID(pRow->GetRowId(), -1), SEL_NEW | SEL_BY_KEY | SEL_ROWS, TRUE);
    EnsureVisible(pRow, TRUE);
}

// Moves the selection, not the row: it steps to the next or previous row under the same parent and
// leaves the order alone. It returns FALSE with no selection or at either end.
BOOL CVizoRibbonTreeCtrl::MoveSelection(BOOL bDown)
{
    CVizoGridRow* pRow = GetCurSel();
    if (pRow == nullptr)
        return FALSE;
    std::vector<CVizoGridRow*> siblings;
    if (CVizoGridRow* pParent = pRow->GetParent()) {
        for (int i = 0; i < pParent->GetSubItemsCount(); ++i)
            siblings.push_back(pParent->GetSubItem(i));
    } else {
        for (int i = 0; i < GetRowCount(); ++i)
            if (GetRow(i) != nullptr && GetRow(i)->GetParent() == nullptr)
                siblings.push_back(GetRow(i));
    }
    const auto it = std::find(siblings.begin(), siblings.end(), pRow);
    if (it == siblings.end())
        return FALSE;
    CVizoGridRow* pNext = nullptr;
    if (bDown && it + 1 != siblings.end())
        pNext = *(it + 1);
    else if (!bDown && it != siblings.begin())
        pNext = *(it - 1);
    if (pNext == nullptr)
        return FALSE;
    SelectObjectRow(pNext);
    return TRUE;
}

// ---------------------------------------------------------------- input

BOOL CVizoRibbonTreeCtrl::ToggleCheckAt(CPoint point)
{
    CVizoGridRow* pRow = nullptr;
    for (CVizoGridRow* pTab : GetTabRows())
        if (pTab->GetRect().PtInRect(point))
            pRow = pTab;
    auto* pCheck = pRow != nullptr ? DYNAMIC_DOWNCAST(CVizoGridCheckItem, pRow->GetItem(0)) : nullptr;
    if (pCheck == nullptr)
        return FALSE;
    // The box is taken to be a square at the item's left edge. An item 18 high that starts at x =
    // 10 has its box from 10 up to 28, and as PtInRect leaves out the right edge, x = 27 is the
    // last hit.
    CRect rectBox = pCheck->GetRect();
    rectBox.right = rectBox.left + rectBox.Height();
    if (!rectBox.PtInRect(point))
        return FALSE;
    // Any state other than 1 becomes 1, so a box in a third state turns ticked first.
    pCheck->SetCheckState(pCheck->GetCheckState() == 1 ? 0 : 1);
    return TRUE;
}

BOOL CVizoRibbonTreeCtrl::ToggleCurrentCheck()
{
    // The downcast gives null for items that are not check boxes. Space is then reported as
    // unhandled and goes on to the grid.
    auto* pCheck = GetCurSel() != nullptr ? DYNAMIC_DOWNCAST(CVizoGridCheckItem, GetCurSel()->GetItem(0)) : nullptr;
    if (pCheck == nullptr)
        return FALSE;
    pCheck->SetCheckState(pCheck->GetCheckState() == 1 ? 0 : 1);
    return TRUE;
}

BOOL CVizoRibbonTreeCtrl::PreTranslateMessage(MSG* pMsg)
{
    // The tooltip control learns about the mouse through these relayed messages, which are passed
    // on before normal handling.
    if (m_pToolTip != nullptr && m_pToolTip->GetSafeHwnd() != nullptr && pMsg->message >= WM_MOUSEFIRST &&
        pMsg->message <= WM_MOUSELAST)
        m_pToolTip->RelayEvent(pMsg);
    // Space flips a tab's box; the grid does not see the key.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_SPACE && ToggleCurrentCheck())
        return TRUE;
    return CVizoGridCtrl::PreTranslateMessage(pMsg);
}

LRESULT CVizoRibbonTreeCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The casts to short keep negative coordinates, which occur when the mouse is captured and
    // leaves the window: 0xFFFF becomes -1, not 65535. For messages that carry no position the
    // value goes unused.
    const CPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    switch (message) {
    case WM_LBUTTONDOWN: {
        // Caption rows cannot be chosen.
        for (int i = 0; i < GetRowCount(); ++i)
            if (IsCaptionRow(GetRow(i)) && GetRow(i)->GetRect().PtInRect(point))
                return 0;
        break;
    }
    case WM_LBUTTONUP: {
        // The base class handles the release first, so its selection and capture work is finished
        // before the box flips.
        const LRESULT r = CVizoGridCtrl::WindowProc(message, wParam, lParam);
        ToggleCheckAt(point);
        return r;
    }
    case WM_KEYDOWN:
        // A Space that PreTranslateMessage has handled is not dispatched, so the box does not flip
        // twice. This branch serves key messages that reach the window directly.
        if (wParam == VK_SPACE && ToggleCurrentCheck())
            return 0;
        break;
    case WM_CHAR:
        if (m_bFlatMode && wParam > L' ') {
            // Flat lists jump to the next name starting with the character.
            const CString strKey(static_cast<wchar_t>(wParam));
            const int nCount = GetRowCount();
            // The search starts after the selected row and wraps round. With 5 rows and row 3
            // selected it visits 4, 0, 1, 2 and 3, so repeated presses walk through the matches
            // and a lone match stays selected. An empty list skips the loop, so there is no
            // division by zero.
            const int nStart = GetCurSel() != nullptr ? GetCurSel()->GetRowId() + 1 : 0;
            for (int k = 0; k < nCount; ++k) {
                CVizoGridRow* pRow = GetRow((nStart + k) % nCount);
                CVizoGridItem* pItem = pRow != nullptr && pRow->GetParent() == nullptr ? pRow->GetItem(0) : nullptr;
                if (pItem != nullptr && pItem->FormatItem().Left(1).CompareNoCase(strKey) == 0) {
                    SelectObjectRow(pRow);
                    break;
                }
            }
            // The character is used up even when no name matches, so the grid does not act on it.
            return 0;
        }
        break;
    case WM_CONTEXTMENU:
        // The page owns the tree's menu (a right release arrives here too).
        if (CWnd* pOwner = GetOwner())
            pOwner->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(GetSafeHwnd()), lParam);
        return 0;
    default:
        break;
    }
    return CVizoGridCtrl::WindowProc(message, wParam, lParam);
}

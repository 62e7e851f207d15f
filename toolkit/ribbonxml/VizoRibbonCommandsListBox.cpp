/*
 * Fills a list box with ribbon elements and later reads them back from the item data to find,
 * describe and draw them. The category and id fills gather candidates into a vector and pass it to
 * FillFromElements, which clears the list, filters, adds and measures. AddCommand appends one
 * entry to what is there. Entries are bare pointers, so the elements must outlive them; the
 * optional separator belongs to the list itself.
 */
#include "VizoRibbonCommandsListBox.h"

#include "VizoRibbonCommandPath.h"

#include "VizoBaseRibbonElement.h"
#include "VizoGlobalUtils.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonCategory.h"
#include "VizoRibbonDefaultPanelButton.h"
#include "VizoRibbonSeparator.h"

#include <algorithm>

CVizoRibbonCommandsListBox::CVizoRibbonCommandsListBox(CVizoRibbonBar* pBar, BOOL bIncludeSeparator, int nDrawOption,
                                                       BOOL bUniqueEntries)
    : m_pRibbonBar(pBar), m_nDrawOption(nDrawOption), m_bUniqueEntries(bUniqueEntries)
{
    if (bIncludeSeparator)
        m_pSeparator = std::make_unique<CVizoRibbonSeparator>(TRUE);
}

// Defined here, where CVizoRibbonSeparator is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
CVizoRibbonCommandsListBox::~CVizoRibbonCommandsListBox() = default;

CVizoBaseRibbonElement* CVizoRibbonCommandsListBox::GetCommand(int nIndex) const
{
    // GetCurSel gives -1 when nothing is selected, and the range test turns that into null for
    // GetSelectedCommand.
    if (GetSafeHwnd() == nullptr || nIndex < 0 || nIndex >= GetCount())
        return nullptr;
    return reinterpret_cast<CVizoBaseRibbonElement*>(GetItemData(nIndex));
}

int CVizoRibbonCommandsListBox::FindCommand(UINT uiID) const
{
    for (int i = 0; GetSafeHwnd() != nullptr && i < GetCount(); ++i)
        if (const CVizoBaseRibbonElement* p = GetCommand(i); p != nullptr && p->GetID() == uiID)
            return i;
    return -1;
}

static BOOL CommandsListIsDefaultButton(const CVizoBaseRibbonElement* p)
{
    return DYNAMIC_DOWNCAST(CVizoRibbonDefaultPanelButton, const_cast<CVizoBaseRibbonElement*>(p)) != nullptr;
}

static int CommandsListImageHeight(CVizoBaseRibbonElement* pCommand)
{
    return pCommand != nullptr ? pCommand->GetImageSize(CVizoBaseRibbonElement::RibbonImageSmall).cy : 0;
}

BOOL CVizoRibbonCommandsListBox::AddCommand(CVizoBaseRibbonElement* pCommand, BOOL bSelect)
{
    if (pCommand == nullptr || GetSafeHwnd() == nullptr)
        return FALSE;
    // Id 0 is exempt from the duplicate test, so several elements without an id can be listed. A
    // refused duplicate leaves the selection as it was.
    if (pCommand->GetID() != 0 && FindCommand(pCommand->GetID()) >= 0)
        return FALSE;
    // Only an addition that finds no offset sets it, with 16 as the least image height: a 12 high
    // image gives 16 + 2 = 18 before scaling. FillFromElements works it out afresh.
    if (m_nTextOffset == 0)
        m_nTextOffset = CVizoGlobalUtils::ScaleByDPI(std::max(CommandsListImageHeight(pCommand), 16) + 2);
    const int nIndex = pCommand->AddToListBox(this, FALSE);
    UpdateToolTips();
    if (bSelect && nIndex >= 0)
        SetCurSel(nIndex);
    return TRUE;
}

void CVizoRibbonCommandsListBox::FillFromElements(const std::vector<CVizoBaseRibbonElement*>& arElements,
                                                  BOOL bWithMenuItems, BOOL bSkipSeparators,
                                                  BOOL bSkipDefaultGroupButtons)
{
    if (GetSafeHwnd() == nullptr)
        return;
    // Redrawing stays off while the list is emptied and refilled; it must be turned on again
    // before the final Invalidate, which paints the result once.
    SetRedraw(FALSE);
    ResetContent();
    int nImage = 0;
    for (CVizoBaseRibbonElement* p : arElements) {
        if (p == nullptr || (bSkipSeparators && p->IsSeparator()) ||
            (bSkipDefaultGroupButtons && CommandsListIsDefaultButton(p)))
            continue;
        // Separators pass this filter although they are not commands; bSkipSeparators alone
        // decides about them.
        if (m_bCustomizableOnly && !p->IsCustomizableCommand() && !p->IsSeparator())
            continue;
        // An element with id 0 or -1 can still head a menu, so it is kept when menu items are
        // wanted and it has some.
        if (m_bValidIdsOnly && (p->GetID() == 0 || p->GetID() == static_cast<UINT>(-1)) &&
            !(bWithMenuItems && p->HasMenu()))
            continue;
        p->AddToListBox(this, bWithMenuItems);
        nImage = std::max(nImage, CommandsListImageHeight(p));
    }
    // Here 16 stands in only when no listed element has an image: a tallest image of 12 gives 14
    // before scaling, where AddCommand would give 18.
    m_nTextOffset = CVizoGlobalUtils::ScaleByDPI((nImage > 0 ? nImage : 16) + 2);
    if (GetCount() > 0)
        SetCurSel(0);
    SetRedraw(TRUE);
    UpdateToolTips();
    Invalidate();
}

void CVizoRibbonCommandsListBox::FillFromCategory(CVizoRibbonCategory* pCategory, BOOL bSkipDefaultGroupButtons)
{
    std::vector<CVizoBaseRibbonElement*> elements;
    if (pCategory != nullptr) {
        CVizoRibbonElementArray ar;
        pCategory->GetElements(ar);
        for (INT_PTR i = 0; i < ar.GetSize(); ++i)
            elements.push_back(ar[i]);
    }
    FillFromElements(elements, TRUE, TRUE, bSkipDefaultGroupButtons);
    // Added after the fill, because FillFromElements empties the list and was told to skip
    // separators.
    if (m_pSeparator != nullptr && GetSafeHwnd() != nullptr)
        m_pSeparator->AddToListBox(this, FALSE);
}

void CVizoRibbonCommandsListBox::FillFromIds(const std::list<UINT>& lstIds, BOOL bWithMenuItems,
                                             BOOL bSkipDefaultGroupButtons)
{
    std::vector<CVizoBaseRibbonElement*> elements;
    for (UINT id : lstIds) {
        // Each 0 adds the same separator object again, so several entries may share one pointer.
        if (id == 0) {
            if (m_pSeparator != nullptr)
                elements.push_back(m_pSeparator.get());
            continue;
        }
        CVizoBaseRibbonElement* p = m_pRibbonBar != nullptr ? m_pRibbonBar->FindByID(id, FALSE) : nullptr;
        if (p == nullptr || (bSkipDefaultGroupButtons && CommandsListIsDefaultButton(p)))
            continue;
        elements.push_back(p);
    }
    // Separators must get through here, since the id list placed them on purpose; default group
    // buttons were already left out above.
    FillFromElements(elements, bWithMenuItems, FALSE, FALSE);
}

void CVizoRibbonCommandsListBox::UpdateToolTips()
{
    for (int i = 0; GetSafeHwnd() != nullptr && i < GetCount(); ++i)
        SetItemToolTip(i, VIZORibbonCommandPath(m_pRibbonBar, GetCommand(i), TRUE));
}

int CVizoRibbonCommandsListBox::CalcItemHeight()
{
    CFont* pFont = GetFont();
    LOGFONTW lf{};
    if (pFont == nullptr || !pFont->GetLogFont(&lf))
        ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
    // A negative lfHeight is a character height and a positive one a cell height, so the sign is
    // dropped: -12 gives 12 + 6 = 18 before scaling. The row is never lower than m_nTextOffset,
    // which leaves room for the images.
    const int nHeight = lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight;
    return std::max(CVizoGlobalUtils::ScaleByDPI((nHeight > 0 ? nHeight : 13) + 6), m_nTextOffset);
}

void CVizoRibbonCommandsListBox::OnDrawItemContent(CDC* pDC, CRect rect, int nIndex)
{
    CVizoBaseRibbonElement* pCommand = GetCommand(nIndex);
    CString strText;
    GetText(nIndex, strText);
    if (m_bPlainText || pCommand == nullptr) {
        rect.DeflateRect(3, 0);
        pDC->DrawText(strText, rect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
        return;
    }
    // GetSel returns -1 on failure, which a plain truth test would take for selected.
    const BOOL bSelected = GetSel(nIndex) > 0;
    // Before any offset has been measured, the row height serves as the width of the image column.
    pCommand->OnDrawOnList(pDC, strText, m_nTextOffset > 0 ? m_nTextOffset : rect.Height(), rect, bSelected,
                           bSelected && GetFocus() == this);
}

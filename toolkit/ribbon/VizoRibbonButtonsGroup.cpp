/*
 * Implements a ribbon element that owns an ordered row of child elements and stands in for them as
 * a unit. Most methods forward a call to the children in order, and the lookups stop at the first
 * child that answers. Layout runs in two steps: GetRegularSize adds up the space the children
 * want, then OnAfterChangeRect gives each one a rectangle inside the group's own, or an empty
 * rectangle if it does not fit. Drawing and hit testing rely on those rectangles, so an empty one
 * keeps a child out of both. The group also holds normal, hot and disabled image lists, from which
 * DrawElementImage picks according to the element's state.
 */
#include "VizoRibbonButtonsGroup.h"

#include "VizoDrawState.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonCategory.h"
#include "VizoRibbonElementLinks.h"
#include "VizoRibbonQuickAccessToolbar.h"
#include "VizoVisualManager.h"

#include "DC.h"

#include <algorithm>

// Run-time creation matters for copying: CopyFrom builds each child through its runtime class, so
// a group nested in another group can be cloned this way too.
IMPLEMENT_DYNCREATE(CVizoRibbonButtonsGroup, CVizoBaseRibbonElement)

CVizoRibbonButtonsGroup::CVizoRibbonButtonsGroup() = default;

// The group owns its buttons, so destroying it deletes them. Pointers handed out by GetButton or
// the Find methods do not outlive the group.
CVizoRibbonButtonsGroup::~CVizoRibbonButtonsGroup()
{
    RemoveAll();
}

// Takes ownership of the button and ties it to this group and its category. An index that is
// negative or not below the current count appends, so with three buttons index 1 inserts before
// the second one while 3 or -1 adds at the end. A null button is ignored.
void CVizoRibbonButtonsGroup::AddButton(CVizoBaseRibbonElement* pButton, int nIndex)
{
    if (pButton == nullptr)
        return;
    pButton->SetParentCategory(m_pParent);
    pButton->m_pParentGroup = this;
    // A mask with all bits set counts as not chosen yet, so the button takes the group's mask. Any
    // other value is kept as the button's own.
    if (pButton->GetVisibilityMask() == 0xFFFFFFFFu)
        pButton->SetVisibilityMask(m_dwModesMask, TRUE);
    // Only the TRUE state is passed on; a button that already has the mode keeps it when it joins
    // a group without it.
    if (m_bApplicationMenuMode)
        pButton->SetApplicationMenuMode(TRUE);
    if (nIndex < 0 || nIndex >= GetCount())
        m_arButtons.push_back(pButton);
    else
        m_arButtons.insert(m_arButtons.begin() + nIndex, pButton);
}

void CVizoRibbonButtonsGroup::AddButtons(const CVizoRibbonElementArray& arButtons)
{
    for (INT_PTR i = 0; i < arButtons.GetSize(); ++i)
        AddButton(arButtons[i]);
}

// Deletes the button as well as unlinking it, so the caller must not use the pointer afterwards.
// Returns FALSE for an index out of range.
BOOL CVizoRibbonButtonsGroup::RemoveButton(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return FALSE;
    CVizoBaseRibbonElement* pButton = m_arButtons[static_cast<size_t>(nIndex)];
    // Unlinked before the delete, so the array never holds a pointer to a destroyed button while
    // its destructor runs.
    m_arButtons.erase(m_arButtons.begin() + nIndex);
    delete pButton;
    return TRUE;
}

void CVizoRibbonButtonsGroup::RemoveAll()
{
    // The swap empties the member array before the first delete, so code reached from a button's
    // destructor sees an empty group rather than half-deleted entries.
    std::vector<CVizoBaseRibbonElement*> arButtons;
    arButtons.swap(m_arButtons);
    for (CVizoBaseRibbonElement* pButton : arButtons)
        delete pButton;
}

CVizoBaseRibbonElement* CVizoRibbonButtonsGroup::GetButton(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_arButtons[static_cast<size_t>(nIndex)] : nullptr;
}

// Compares pointers among the direct children only; an element nested inside a child gives -1, as
// does null.
int CVizoRibbonButtonsGroup::GetButtonIndex(const CVizoBaseRibbonElement* pButton) const
{
    if (pButton == nullptr)
        return -1;
    const auto it = std::find(m_arButtons.begin(), m_arButtons.end(), pButton);
    return it != m_arButtons.end() ? static_cast<int>(it - m_arButtons.begin()) : -1;
}

CSize CVizoRibbonButtonsGroup::GetImageSize() const
{
    return m_Images.GetCount() > 0 ? CSize(m_Images.GetImageSize()) : CSize(0, 0);
}

// Copies the lists into the group, so the caller keeps its own. A null argument leaves the
// matching list as it was rather than clearing it.
void CVizoRibbonButtonsGroup::SetImages(CVizoToolBarImages* pImages, CVizoToolBarImages* pHotImages,
                                        CVizoToolBarImages* pDisabledImages)
{
    if (pImages != nullptr)
        pImages->CopyTo(m_Images);
    if (pHotImages != nullptr)
        pHotImages->CopyTo(m_HotImages);
    if (pDisabledImages != nullptr)
        pDisabledImages->CopyTo(m_DisabledImages);
    m_bAutoDestroyDisabledImages = FALSE;
    MakeGrayImagesIfNeeded();
}

// Builds a gray disabled list from the normal one when the ribbon asks for it. An existing
// disabled list is never overwritten, which makes repeated calls harmless. It is called from
// SetImages and from both parent setters, because the answer depends on the images and on the
// parent, and these can arrive in either order.
void CVizoRibbonButtonsGroup::MakeGrayImagesIfNeeded()
{
    if (m_Images.GetCount() == 0 || m_DisabledImages.GetCount() > 0)
        return;
    const CVizoRibbonBar* pBar = GetParentRibbonBar();
    // The category's setting decides when there is one; the bar is asked only for a group without
    // a category.
    const BOOL bGray = m_pParent != nullptr ? m_pParent->IsGrayDisabledImages()
                                            : VIZORibbonBarGraysDisabledImages(pBar);
    if (!bGray)
        return;
    if (m_Images.CopyTo(m_DisabledImages)) {
        m_DisabledImages.ConvertToGrayScale(1.0);
        // Marks the list as generated here, which DrawElementImage needs to tell it from one the
        // caller supplied.
        m_bAutoDestroyDisabledImages = TRUE;
    }
}

// ---------------------------------------------------------------- size and placement

namespace {

// Side margins apply only to a group placed outside the quick access toolbar, the status bar and
// menus. GetRegularSize adds them and OnAfterChangeRect takes them off again, so both must use
// this same test.
BOOL GroupHasOwnMargins(const CVizoRibbonButtonsGroup& group)
{
    return !group.IsQATMode() && !group.IsOnStatusBar() && !group.IsMenuMode() && group.GetParentMenuBar() == nullptr;
}

} // namespace

// Sums the widths and takes the tallest height. In quick access mode each button also gets the
// scaled margin: with a margin of 2 by 2, buttons of 20x22, 30x22 and 25x24 give a width of 22 +
// 32 + 27 = 81 and a height of 26.
CSize CVizoRibbonButtonsGroup::GetRegularSize(CDC* pDC)
{
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    const CSize sizeMarginsRaw = pVM->GetRibbonButtonsGroupMargins();
    const CSize m(CVizoGlobalUtils::ScaleByDPI(sizeMarginsRaw.cx), CVizoGlobalUtils::ScaleByDPI(sizeMarginsRaw.cy));
    const BOOL bQAT = IsQATMode();
    CSize size(0, 0);
    for (CVizoBaseRibbonElement* pButton : m_arButtons) {
        pButton->SetInitialMode(TRUE);
        // Text is measured before GetSize is called, so the size is based on a current measurement
        // for this DC.
        pButton->OnCalcTextSize(pDC);
        CSize sizeButton = pButton->GetSize(pDC);
        if (bQAT)
            sizeButton += m;
        size.cx += sizeButton.cx;
        size.cy = std::max(size.cy, sizeButton.cy);
    }
    if (m_bOnStatusBar)
        size.cx += CVizoGlobalUtils::ScaleByDPI(2);
    // One margin for each side, matching the two-sided deflate in OnAfterChangeRect.
    if (GroupHasOwnMargins(*this))
        size.cx += 2 * pVM->GetRibbonPanelRightMargin();
    return size;
}

// Places the buttons from left to right within m_rect. Those that do not fit get an empty
// rectangle, and every child is told of its new rectangle, even an empty one.
void CVizoRibbonButtonsGroup::OnAfterChangeRect(CDC* pDC)
{
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    const BOOL bQAT = IsQATMode();
    const CSize sizeMarginsRaw = pVM->GetRibbonButtonsGroupMargins();
    const CSize m(CVizoGlobalUtils::ScaleByDPI(sizeMarginsRaw.cx), CVizoGlobalUtils::ScaleByDPI(sizeMarginsRaw.cy));

    int nInset = 0;
    const CVizoRibbonBar* pBar = GetParentRibbonBar();
    // A quick access toolbar outside the caption starts 2 pixels lower, and a status bar group 1
    // pixel lower.
    if (bQAT && !(pBar != nullptr && pBar->IsQATInCaption()))
        nInset = 2;
    else if (m_bOnStatusBar)
        nInset = 1;
    // H is the height available to a button. For a quick access toolbar outside the caption with a
    // height of 30 and a vertical margin of 4, it is 30 - 1 - 2 - 4 = 23.
    int H = m_rect.Height() - ((bQAT || m_bOnStatusBar) ? 1 : 0) - nInset;
    if (bQAT)
        H -= m.cy;

    CRect rectWork = m_rect;
    if (GroupHasOwnMargins(*this)) {
        const int nMargin = pVM->GetRibbonPanelRightMargin();
        rectWork.DeflateRect(nMargin, 0);
    }
    int x = rectWork.left + (bQAT ? 2 : 0);

    // In quick access mode the last button must stay visible however narrow the bar is. Its width
    // is taken off the right edge first, so the others run out of room before they reach its
    // space.
    CVizoBaseRibbonElement* pReserved = bQAT && !m_arButtons.empty() ? m_arButtons.back() : nullptr;
    if (pReserved != nullptr)
        rectWork.right -= pReserved->GetSize(pDC).cx;

    const int nCount = GetCount();
    BOOL bDropped = FALSE;
    for (int i = 0; i < nCount; ++i) {
        CVizoBaseRibbonElement* pButton = m_arButtons[static_cast<size_t>(i)];
        // An empty group rectangle empties the children too, so that buttons from an earlier
        // layout are neither drawn nor hit.
        if (m_rect.IsRectEmpty()) {
            pButton->m_rect.SetRectEmpty();
            pButton->OnAfterChangeRect(pDC);
            continue;
        }
        pButton->SetParentCategory(m_pParent);
        const CSize size = pButton->GetSize(pDC);
        int nHeight = size.cy;
        int nOffset = 0;
        // A button that fits and does not want the full height keeps its own and is centred: with
        // H at 23, a 17 high button is moved down by 3. The others, including those taller than H,
        // are set to H, with the reserved one a pixel shorter.
        if (!pButton->FillsGroupHeight() && size.cy <= H)
            nOffset = (H - size.cy) / 2;
        else
            nHeight = pButton == pReserved ? H - 1 : H;
        const int nTop = rectWork.top + (pButton == pReserved ? 0 : nInset) + nOffset;
        CRect rectButton(x, nTop, x + size.cx, nTop + nHeight);
        if (pButton != pReserved) {
            // A dropped button does not advance x, so a narrower one after it can still take the
            // space. With x at 44 and the limit at 90, a 60 wide button ends at 104 and is
            // dropped, while a 20 wide one then fits at 44 to 64. Separators are dropped once
            // anything has been, since they could end up with nothing to separate.
            const BOOL bPastEnd = rectButton.right > rectWork.right;
            if (bPastEnd || (bDropped && pButton->IsSeparator())) {
                rectButton.SetRectEmpty();
                bDropped = TRUE;
            } else
                x += size.cx + (bQAT ? m.cx : 0);
        } else
            x += size.cx + (bQAT ? m.cx : 0); // reserved: always fits after the last shown

        pButton->m_rect = rectButton;
        pButton->OnAfterChangeRect(pDC);
        // The position is 1 for a lone button, 2 for the first, 3 for the last and 4 for those
        // between. It follows the index in the array, so dropped buttons still count.
        if (nCount == 1)
            pButton->m_nGroupPosition = 1;
        else if (i == 0)
            pButton->m_nGroupPosition = 2;
        else if (i == nCount - 1)
            pButton->m_nGroupPosition = 3;
        else
            pButton->m_nGroupPosition = 4;
    }
}

// Draws the group background through the visual manager and then the buttons. The text, the
// disabled flag and the DC's text colour are changed only for the duration of the drawing and put
// back afterwards.
void CVizoRibbonButtonsGroup::OnDraw(CDC* pDC)
{
    if (pDC == nullptr || m_rect.IsRectEmpty())
        return;
    const COLORREF clrText = CVizoVisualManager::GetActive()->OnDrawRibbonButtonsGroup(pDC, this, m_rect);
    COLORREF clrOld = static_cast<COLORREF>(-1);
    // A colour of -1 means the visual manager has no preference, so the DC is left alone and there
    // is nothing to restore at the end.
    if (clrText != static_cast<COLORREF>(-1))
        clrOld = pDC->SetTextColor(clrText);
    const CVizoRibbonBar* pBar = GetParentRibbonBar();
    // While the backstage is open, buttons on the quick access toolbar and in the tab row are
    // drawn as disabled; their real state is unchanged.
    const BOOL bBackstage = pBar != nullptr && pBar->IsBackstageMode() && (IsQATMode() || m_bIsTabRowGroup);
    for (CVizoBaseRibbonElement* pButton : m_arButtons) {
        if (pButton->GetRect().IsRectEmpty())
            continue;
        const BOOL bWasDisabled = pButton->m_bIsDisabled;
        if (bBackstage)
            pButton->m_bIsDisabled = TRUE;
        CString strText;
        // The text is hidden only when the button has a small image to show; otherwise an
        // image-only group would draw it blank.
        const BOOL bImageOnly = IsImageOnly() && pButton->GetImageSize(RibbonImageSmall) != CSize(0, 0);
        if (bImageOnly) {
            strText = pButton->m_strText;
            pButton->m_strText.Empty();
        }
        pButton->OnDraw(pDC);
        if (bImageOnly)
            pButton->m_strText = strText;
        pButton->m_bIsDisabled = bWasDisabled;
    }
    if (clrOld != static_cast<COLORREF>(-1))
        pDC->SetTextColor(clrOld);
}

void CVizoRibbonButtonsGroup::DrawElementImage(CDC* pDC, CPoint point, CVizoBaseRibbonElement* pElement, int nImageIndex)
{
    if (pDC == nullptr || pElement == nullptr)
        return;
    CVizoToolBarImages* pImages = &m_Images;
    // Disabled takes precedence over highlighted. When the list for a state is empty, the normal
    // images are used.
    if (pElement->IsDisabled() && m_DisabledImages.GetCount() > 0)
        pImages = &m_DisabledImages;
    else if (pElement->IsHighlighted() && m_HotImages.GetCount() > 0)
        pImages = &m_HotImages;
    if (pImages->GetCount() == 0)
        return;
    // Images supplied for the disabled state already have the intended look, so they are drawn
    // without the disabled flag. A generated or normal list is drawn with it.
    const BOOL bHandMadeDisabled = pImages == &m_DisabledImages && !m_bAutoDestroyDisabledImages;
    CVizoDrawState ds; // the pass selects the strip into the list's DC
    // Each successful prepare needs the matching EndDrawImage below. Nothing may return between
    // the two.
    if (!pImages->PrepareDrawImage(ds))
        return;
    pImages->Draw(pDC, point.x + 1, point.y, nImageIndex, FALSE, pElement->IsDisabled() && !bHandMadeDisabled);
    pImages->EndDrawImage(ds);
}

// ---------------------------------------------------------------- pass-through

BOOL CVizoRibbonButtonsGroup::FillAccData(CWnd* pHostWnd, CVizoAccessibilityData& data)
{
    CVizoBaseRibbonElement::FillAccData(pHostWnd, data);
    // Set after the base call so that the toolbar role replaces whatever the base filled in.
    data.m_nAccRole = ROLE_SYSTEM_TOOLBAR;
    return TRUE;
}

void CVizoRibbonButtonsGroup::SetPadding(const CSize& sizePadding)
{
    CVizoBaseRibbonElement::SetPadding(sizePadding);
    for (CVizoBaseRibbonElement* pButton : m_arButtons)
        pButton->SetPadding(sizePadding);
}

void CVizoRibbonButtonsGroup::OnShow(BOOL bShow)
{
    for (CVizoBaseRibbonElement* pButton : m_arButtons)
        pButton->OnShow(bShow);
}

// The first button whose rectangle contains the point gives the final answer, even if it is null;
// later buttons are not tried. The right and bottom edges lie outside a rectangle, so an empty one
// never matches.
CVizoBaseRibbonElement* CVizoRibbonButtonsGroup::HitTest(CPoint point)
{
    for (CVizoBaseRibbonElement* pButton : m_arButtons)
        if (pButton->GetRect().PtInRect(point))
            return pButton->HitTest(point);
    return nullptr;
}

void CVizoRibbonButtonsGroup::SetParentRibbonBar(CVizoRibbonBar* pBar)
{
    CVizoBaseRibbonElement::SetParentRibbonBar(pBar);
    for (CVizoBaseRibbonElement* pButton : m_arButtons)
        pButton->SetParentRibbonBar(pBar);
    // Whether disabled images are grayed depends on the parent, so the check is repeated now that
    // it has changed.
    MakeGrayImagesIfNeeded();
}

void CVizoRibbonButtonsGroup::SetParentCategory(CVizoRibbonCategory* pCategory)
{
    CVizoBaseRibbonElement::SetParentCategory(pCategory);
    for (CVizoBaseRibbonElement* pButton : m_arButtons)
        pButton->SetParentCategory(pCategory);
    MakeGrayImagesIfNeeded();
}

// Replaces the mask of each child, including one that AddButton had left with its own value.
void CVizoRibbonButtonsGroup::SetVisibilityMask(DWORD dwMask, BOOL bRecurse)
{
    CVizoBaseRibbonElement::SetVisibilityMask(dwMask, bRecurse);
    for (CVizoBaseRibbonElement* pButton : m_arButtons)
        pButton->SetVisibilityMask(dwMask, bRecurse);
}

// Makes a deep copy: the current buttons are deleted and each source button is cloned. If the
// source is not a buttons group, the base data is copied and the group ends up empty.
void CVizoRibbonButtonsGroup::CopyFrom(const CVizoBaseRibbonElement& src)
{
    CVizoBaseRibbonElement::CopyFrom(src);
    RemoveAll();
    const auto* pSrc = DYNAMIC_DOWNCAST(CVizoRibbonButtonsGroup, const_cast<CVizoBaseRibbonElement*>(&src));
    if (pSrc == nullptr)
        return;
    for (CVizoBaseRibbonElement* pSrcButton : pSrc->m_arButtons) {
        auto* pButton = DYNAMIC_DOWNCAST(CVizoBaseRibbonElement, pSrcButton->GetRuntimeClass()->CreateObject());
        // CreateObject returns null for a class without dynamic creation. Such a button is
        // skipped, so the copy can hold fewer buttons than the source.
        if (pButton == nullptr)
            continue;
        pButton->CopyFrom(*pSrcButton);
        // Added after its data is copied, so that the links to this group and category are written
        // last.
        AddButton(pButton);
    }
    const_cast<CVizoRibbonButtonsGroup*>(pSrc)->m_Images.CopyTo(m_Images);
    const_cast<CVizoRibbonButtonsGroup*>(pSrc)->m_HotImages.CopyTo(m_HotImages);
    const_cast<CVizoRibbonButtonsGroup*>(pSrc)->m_DisabledImages.CopyTo(m_DisabledImages);
    // Copied along with the lists, so the disabled images are drawn in the copy as they are in the
    // source.
    m_bAutoDestroyDisabledImages = pSrc->m_bAutoDestroyDisabledImages;
}

void CVizoRibbonButtonsGroup::SetParentMenu(CVizoRibbonPanelMenuBar* pMenuBar)
{
    CVizoBaseRibbonElement::SetParentMenu(pMenuBar);
    for (CVizoBaseRibbonElement* pButton : m_arButtons)
        pButton->SetParentMenu(pMenuBar);
}

// Pairs the children with those of the original by index. This makes sense only when both groups
// have the same number of buttons; otherwise the children's links are left untouched.
void CVizoRibbonButtonsGroup::SetOriginal(CVizoBaseRibbonElement* pOriginal)
{
    CVizoBaseRibbonElement::SetOriginal(pOriginal);
    auto* pGroup = DYNAMIC_DOWNCAST(CVizoRibbonButtonsGroup, pOriginal);
    if (pGroup == nullptr || pGroup->GetCount() != GetCount())
        return;
    for (int i = 0; i < GetCount(); ++i)
        m_arButtons[static_cast<size_t>(i)]->SetOriginal(pGroup->m_arButtons[static_cast<size_t>(i)]);
}

// Returns the result for the last button, or -1 for an empty group.
int CVizoRibbonButtonsGroup::AddToListBox(CVizoRibbonCommandsListBox* pWndListBox, BOOL bDeep)
{
    int nIndex = -1;
    for (CVizoBaseRibbonElement* pButton : m_arButtons)
        nIndex = pButton->AddToListBox(pWndListBox, bDeep);
    return nIndex;
}

// Each button is added under the same parent row. The result is the last button's, or null for an
// empty group.
CVizoGridRow* CVizoRibbonButtonsGroup::AddToGrid(CVizoGridCtrl* pGrid, CVizoGridRow* pParentRow)
{
    CVizoGridRow* pRow = nullptr;
    for (CVizoBaseRibbonElement* pButton : m_arButtons)
        pRow = pButton->AddToGrid(pGrid, pParentRow);
    return pRow;
}

void CVizoRibbonButtonsGroup::OnCalcTextSize(CDC* pDC)
{
    for (CVizoBaseRibbonElement* pButton : m_arButtons)
        pButton->OnCalcTextSize(pDC);
}

void CVizoRibbonButtonsGroup::ResetTextSize()
{
    for (CVizoBaseRibbonElement* pButton : m_arButtons)
        pButton->ResetTextSize();
}

void CVizoRibbonButtonsGroup::OnChangeFont()
{
    for (CVizoBaseRibbonElement* pButton : m_arButtons)
        pButton->OnChangeFont();
}

// Searches the children first and then lets the base class check the group itself. The other Find
// methods look only at the children and never return the group through their own code.
CVizoBaseRibbonElement* CVizoRibbonButtonsGroup::Find(const CVizoBaseRibbonElement* pElement)
{
    for (CVizoBaseRibbonElement* pButton : m_arButtons)
        if (CVizoBaseRibbonElement* pFound = pButton->Find(pElement))
            return pFound;
    return CVizoBaseRibbonElement::Find(pElement);
}

CVizoBaseRibbonElement* CVizoRibbonButtonsGroup::FindByID(UINT uiCmdID)
{
    for (CVizoBaseRibbonElement* pButton : m_arButtons)
        if (CVizoBaseRibbonElement* pFound = pButton->FindByID(uiCmdID))
            return pFound;
    return nullptr;
}

CVizoBaseRibbonElement* CVizoRibbonButtonsGroup::FindByIDNonCustom(UINT uiCmdID)
{
    for (CVizoBaseRibbonElement* pButton : m_arButtons)
        if (CVizoBaseRibbonElement* pFound = pButton->FindByIDNonCustom(uiCmdID))
            return pFound;
    return nullptr;
}

CVizoBaseRibbonElement* CVizoRibbonButtonsGroup::FindByData(DWORD_PTR dwData)
{
    for (CVizoBaseRibbonElement* pButton : m_arButtons)
        if (CVizoBaseRibbonElement* pFound = pButton->FindByData(dwData))
            return pFound;
    return nullptr;
}

CVizoBaseRibbonElement* CVizoRibbonButtonsGroup::FindByOriginal(CVizoBaseRibbonElement* pOriginal)
{
    for (CVizoBaseRibbonElement* pButton : m_arButtons)
        if (CVizoBaseRibbonElement* pFound = pButton->FindByOriginal(pOriginal))
            return pFound;
    return nullptr;
}

void CVizoRibbonButtonsGroup::DestroyCtrl()
{
    for (CVizoBaseRibbonElement* pButton : m_arButtons)
        pButton->DestroyCtrl();
}

void CVizoRibbonButtonsGroup::SetRibbonPopupMode(BOOL bSet)
{
    CVizoBaseRibbonElement::SetRibbonPopupMode(bSet);
    for (CVizoBaseRibbonElement* pButton : m_arButtons)
        pButton->SetRibbonPopupMode(bSet);
}

// Returns the first match in button order. Each child is asked through its own GetPressed, so
// nested elements can answer as well; the three state lookups below work the same way.
CVizoBaseRibbonElement* CVizoRibbonButtonsGroup::GetPressed()
{
    for (CVizoBaseRibbonElement* pButton : m_arButtons)
        if (CVizoBaseRibbonElement* pFound = pButton->GetPressed())
            return pFound;
    return nullptr;
}

CVizoBaseRibbonElement* CVizoRibbonButtonsGroup::GetDroppedDown()
{
    for (CVizoBaseRibbonElement* pButton : m_arButtons)
        if (CVizoBaseRibbonElement* pFound = pButton->GetDroppedDown())
            return pFound;
    return nullptr;
}

CVizoBaseRibbonElement* CVizoRibbonButtonsGroup::GetHighlighted()
{
    for (CVizoBaseRibbonElement* pButton : m_arButtons)
        if (CVizoBaseRibbonElement* pFound = pButton->GetHighlighted())
            return pFound;
    return nullptr;
}

CVizoBaseRibbonElement* CVizoRibbonButtonsGroup::GetFocused()
{
    for (CVizoBaseRibbonElement* pButton : m_arButtons)
        if (CVizoBaseRibbonElement* pFound = pButton->GetFocused())
            return pFound;
    return nullptr;
}

void CVizoRibbonButtonsGroup::AddToKeyList(CVizoRibbonKeyTipArray& arElems)
{
    for (CVizoBaseRibbonElement* pButton : m_arButtons)
        pButton->AddToKeyList(arElems);
}

// Matches are collected in the caller's array, which is not cleared here, so results from several
// groups can be gathered in one.
void CVizoRibbonButtonsGroup::GetElementsByID(UINT uiCmdID, CVizoRibbonElementArray& arElements)
{
    for (CVizoBaseRibbonElement* pButton : m_arButtons)
        pButton->GetElementsByID(uiCmdID, arElements);
}

void CVizoRibbonButtonsGroup::GetVisibleElements(CVizoRibbonElementArray& arElements)
{
    for (CVizoBaseRibbonElement* pButton : m_arButtons)
        pButton->GetVisibleElements(arElements);
}

void CVizoRibbonButtonsGroup::GetElementsByName(LPCTSTR lpszName, CVizoRibbonElementArray& arElements)
{
    for (CVizoBaseRibbonElement* pButton : m_arButtons)
        pButton->GetElementsByName(lpszName, arElements);
}

// TRUE from a child ends the search at once and is passed up, so an enclosing search stops too.
BOOL CVizoRibbonButtonsGroup::QueryElements(const CStringArray& arWords, CVizoRibbonElementArray& arElements,
                                            int nMaxResults, BOOL bDescription, BOOL bAll)
{
    for (CVizoBaseRibbonElement* pButton : m_arButtons)
        if (pButton->QueryElements(arWords, arElements, nMaxResults, bDescription, bAll))
            return TRUE;
    return FALSE;
}

void CVizoRibbonButtonsGroup::UpdateTooltips()
{
    for (CVizoBaseRibbonElement* pButton : m_arButtons)
        pButton->UpdateTooltips();
}

void CVizoRibbonButtonsGroup::OnRTLChanged(BOOL bIsRTL)
{
    for (CVizoBaseRibbonElement* pButton : m_arButtons)
        pButton->OnRTLChanged(bIsRTL);
}

// A hidden tab stop does not end the search; the next button is asked instead. GetLastTabStop does
// the same from the other end.
CVizoBaseRibbonElement* CVizoRibbonButtonsGroup::GetFirstTabStop()
{
    for (CVizoBaseRibbonElement* pButton : m_arButtons) {
        CVizoBaseRibbonElement* pStop = pButton->GetFirstTabStop();
        if (pStop != nullptr && !pStop->IsHidden())
            return pStop;
    }
    return nullptr;
}

CVizoBaseRibbonElement* CVizoRibbonButtonsGroup::GetLastTabStop()
{
    for (auto it = m_arButtons.rbegin(); it != m_arButtons.rend(); ++it) {
        CVizoBaseRibbonElement* pStop = (*it)->GetLastTabStop();
        if (pStop != nullptr && !pStop->IsHidden())
            return pStop;
    }
    return nullptr;
}

void CVizoRibbonButtonsGroup::GetItemIDsList(CList<UINT, UINT>& lstItems) const
{
    for (CVizoBaseRibbonElement* pButton : m_arButtons)
        pButton->GetItemIDsList(lstItems);
}

void CVizoRibbonButtonsGroup::SetApplicationMenuMode(BOOL bSet)
{
    CVizoBaseRibbonElement::SetApplicationMenuMode(bSet);
    for (CVizoBaseRibbonElement* pButton : m_arButtons)
        pButton->SetApplicationMenuMode(bSet);
}

// One child that refuses is enough to refuse for the whole group. An empty group allows it.
BOOL CVizoRibbonButtonsGroup::AllowsPanelNoCollapse() const
{
    for (CVizoBaseRibbonElement* pButton : m_arButtons)
        if (!pButton->AllowsPanelNoCollapse())
            return FALSE;
    return TRUE;
}

void CVizoRibbonButtonsGroup::OnUpdateCmdUI(CVizoRibbonCmdUI* pCmdUI, CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    for (CVizoBaseRibbonElement* pButton : m_arButtons)
        pButton->OnUpdateCmdUI(pCmdUI, pTarget, bDisableIfNoHndler);
}

// Replaces the first button with this command ID. On a direct match pElem takes over the old
// button's data and place, the old button is deleted, and the group owns pElem from then on. When
// the result is FALSE this group has not stored pElem.
BOOL CVizoRibbonButtonsGroup::ReplaceByID(UINT uiCmdID, CVizoBaseRibbonElement* pElem)
{
    if (pElem == nullptr)
        return FALSE;
    for (size_t i = 0; i < m_arButtons.size(); ++i) {
        CVizoBaseRibbonElement* pButton = m_arButtons[i];
        if (pButton->GetID() == uiCmdID) {
            // The copy must come before the delete below, as it reads from the old button. The
            // parent group is set after it so that the copy cannot leave another value there.
            pElem->CopyFrom(*pButton);
            pElem->m_pParentGroup = this;
            m_arButtons[i] = pElem;
            delete pButton;
            return TRUE;
        }
    }
    // Nested elements are tried only when no direct child matched, so a direct child wins over a
    // deeper one with the same ID.
    for (CVizoBaseRibbonElement* pButton : m_arButtons)
        if (pButton->ReplaceByID(uiCmdID, pElem))
            return TRUE;
    return FALSE;
}

// The last button decides, since a separator would stand next to it. An empty group takes none.
BOOL CVizoRibbonButtonsGroup::CanHaveSeparatorAfter() const
{
    return m_arButtons.empty() ? FALSE : m_arButtons.back()->CanHaveSeparatorAfter();
}

void CVizoRibbonButtonsGroup::OnChangeVisualManager()
{
    for (CVizoBaseRibbonElement* pButton : m_arButtons)
        pButton->OnChangeVisualManager();
}

void CVizoRibbonButtonsGroup::SetCustom()
{
    CVizoBaseRibbonElement::SetCustom();
    for (CVizoBaseRibbonElement* pButton : m_arButtons)
        pButton->SetCustom();
}

// The ribbon bar to accessibility clients: a structured view of its large
// parts (application button, quick access toolbar, tab row, context
// captions, active category, tab-row elements, caption buttons), and the
// flat view of its visible elements for the status-bar kind and for the
// focus events keyboard navigation raises.
#include "VizoRibbonBar.h"

#include "VizoRibbonBackstageCloseButton.h"
#include "VizoRibbonButtonsGroup.h"
#include "VizoRibbonCaptionButton.h"
#include "VizoRibbonCategory.h"
#include "VizoRibbonContextCaption.h"
#include "VizoRibbonMainButton.h"
#include "VizoRibbonQuickAccessToolbar.h"
#include "VizoRibbonTabsGroup.h"

#include "Variant.h"

namespace {

// Child ids above this base stand for positions in the flat list of GetVisibleElements: the
// element at index i is announced as base + 1 + i. Ids up to the base are the 1-based children of
// the structured view, so both numberings fit in one id space. AnnounceElementFocus writes the
// same base out as 500001, so the two must change together.
constexpr long kRibbonFocusIdBase = 500000;

// Gives null both for a null pointer and for an object that is not an accessible object, so
// callers need just one check on the result.
CVizoBaseAccessibleObject* RibbonAccObject(CObject* pObject)
{
    return dynamic_cast<CVizoBaseAccessibleObject*>(pObject);
}

} // namespace

// The list is emptied first and stays empty without a group, so callers can use its size
// unchecked.
static void RibbonBarVisibleTabRowElements(CVizoRibbonButtonsGroup* pGroup,
                                           CArray<CVizoBaseRibbonElement*, CVizoBaseRibbonElement*>& arElements)
{
    arElements.RemoveAll();
    if (pGroup != nullptr)
        pGroup->GetVisibleElements(arElements);
}

// TRUE also means that m_pActiveCategory is not null, which AccHitTestElement relies on when it
// dereferences the pointer straight after this test.
BOOL CVizoRibbonBar::IsCategoryShownForAcc() const
{
    return IsCategoryAreaShown() && m_pActiveCategory != nullptr && m_pActiveCategory->IsVisible() &&
           !m_pActiveCategory->IsHiddenByMask();
}

// The kind of bar picks the numbering: the flat element list for the status-bar kind, the close
// button alone in backstage mode, the caption elements and three caption buttons for a
// caption-only bar, and otherwise the structured view. The tests run in that order.
int CVizoRibbonBar::GetAccChildCount()
{
    if (IsStatusBarKind()) {
        CArray<CVizoBaseRibbonElement*, CVizoBaseRibbonElement*> arElements;
        GetVisibleElements(arElements);
        return static_cast<int>(arElements.GetSize());
    }
    if (m_bBackstageMode)
        return 1;
    if (IsCaptionBarOnly())
        return GetCaptionElementCount() + 3;
    CArray<CVizoBaseRibbonElement*, CVizoBaseRibbonElement*> arTabRow;
    RibbonBarVisibleTabRowElements(m_pTabRowGroup, arTabRow);
    // The two constant ones are the quick access toolbar and the tab row. With an application
    // button, two context captions, a shown category and three tab-row elements the sum is 1 + 1 +
    // 1 + 2 + 1 + 3 = 9.
    return 1 + (m_pMainButton != nullptr ? 1 : 0) + 1 + GetVisibleContextCount() + (IsCategoryShownForAcc() ? 1 : 0) +
           static_cast<int>(arTabRow.GetSize());
}

// Turns a 1-based child number into its object by walking the same order that GetAccChildCount
// adds up. Zero means the bar itself in accessibility calls, so it yields null here, as do
// negative numbers. The status-bar kind has no branch here, so callers must sort it out first.
CObject* CVizoRibbonBar::GetAccChild(int nIndex)
{
    if (nIndex <= 0)
        return nullptr;
    if (m_bBackstageMode)
        return nIndex == 1 ? m_pBackstageCloseButton : nullptr;
    if (IsCaptionBarOnly()) {
        if (nIndex <= GetCaptionElementCount())
            return m_arCaptionElements[static_cast<size_t>(nIndex - 1)];
        // With two caption elements, children 1 and 2 are those elements, and child 3 becomes 1
        // here, which is the first caption button.
        nIndex -= GetCaptionElementCount();
        return nIndex <= 3 ? m_pCaptionButtons[nIndex - 1] : nullptr;
    }
    // m, q, t and d are the last slots of each part in turn. With an application button and two
    // context captions m = 1, q = 2, t = 3 and d = 5: the captions take 4 and 5, the category 6,
    // and the tab-row elements start at 7. Without the button everything moves down by one.
    const int m = m_pMainButton != nullptr ? 1 : 0;
    const int q = m + 1;
    const int t = q + 1;
    std::vector<UINT> ids;
    GetVisibleContextIDs(ids);
    const int k = static_cast<int>(ids.size());
    const int d = t + k;
    if (m == 1 && nIndex == m)
        return m_pMainButton;
    if (nIndex == q)
        return m_pQAToolbar;
    if (nIndex == t)
        return m_pTabElements;
    if (nIndex > t && nIndex <= d)
        return FindContextCaption(ids[static_cast<size_t>(nIndex - t - 1)]);
    int nFirstTabRow = d + 1;
    if (IsCategoryAreaShown()) {
        if (nIndex == d + 1) {
            if (m_pActiveCategory != nullptr && m_pActiveCategory->IsVisible() && !m_pActiveCategory->IsHiddenByMask())
                return m_pActiveCategory;
            return nullptr;
        }
        nFirstTabRow = d + 2;
    }
    CArray<CVizoBaseRibbonElement*, CVizoBaseRibbonElement*> arTabRow;
    RibbonBarVisibleTabRowElements(m_pTabRowGroup, arTabRow);
    const int nTabRow = static_cast<int>(arTabRow.GetSize());
    if (nIndex >= nFirstTabRow && nIndex < nFirstTabRow + nTabRow)
        return arTabRow[nIndex - nFirstTabRow];
    const int nAfter = nIndex - (nFirstTabRow + nTabRow);
    if (nAfter >= 0 && nAfter < 3 && AreCaptionButtonsShown())
        return m_pCaptionButtons[nAfter];
    return nullptr;
}

// Takes a point in client coordinates. The first match wins, so where areas overlap the order of
// the tests decides; a new part has to be placed with that in mind.
CObject* CVizoRibbonBar::AccHitTestElement(CPoint pt)
{
    if (m_bBackstageMode)
        return m_pBackstageCloseButton->GetRect().PtInRect(pt) ? m_pBackstageCloseButton : nullptr;
    if (m_pQAToolbar->GetRect().PtInRect(pt))
        return m_pQAToolbar;
    if (m_pMainButton != nullptr && m_pMainButton->GetRect().PtInRect(pt))
        return m_pMainButton;
    if (m_rectTabRow.PtInRect(pt))
        return m_pTabElements;
    for (CVizoRibbonContextCaption* pCaption : m_arContextCaptions)
        if (pCaption->GetRect().PtInRect(pt))
            return pCaption;
    if (IsCategoryShownForAcc() && m_pActiveCategory->GetRect().PtInRect(pt))
        return m_pActiveCategory;
    for (int i = 0; i < m_pTabRowGroup->GetCount(); i++) {
        CVizoBaseRibbonElement* pElement = m_pTabRowGroup->GetButton(i);
        if (pElement != nullptr && !pElement->IsHidden() && pElement->GetRect().PtInRect(pt))
            return pElement;
    }
    if (m_pSearchBox != nullptr && m_pSearchBox->GetRect().PtInRect(pt))
        return m_pSearchBox;
    if (AreCaptionButtonsShown())
        for (CVizoRibbonCaptionButton* pButton : m_pCaptionButtons)
            if (pButton->GetRect().PtInRect(pt))
                return pButton;
    for (CVizoBaseRibbonElement* pElement : m_arCaptionElements)
        if (pElement->GetRect().PtInRect(pt))
            return pElement;
    return nullptr;
}

// Fills m_AccData for one child and tells whether there was anything to fill. Structured ids go
// through GetAccChild; the status-bar kind and the focus ids look the element up by position in
// GetVisibleElements.
BOOL CVizoRibbonBar::SetAccDataForChild(long lChildId)
{
    // A focus id is honoured just for the latest announced element. Older ids are positions in a
    // list that may have changed since, and could now name another element.
    if (lChildId > kRibbonFocusIdBase && lChildId != m_nLastAnnouncedChild)
        return FALSE;
    m_AccData.Clear();
    if (!IsStatusBarKind() && lChildId <= kRibbonFocusIdBase) {
        CVizoBaseAccessibleObject* pObject = RibbonAccObject(GetAccChild(static_cast<int>(lChildId)));
        return pObject != nullptr && pObject->FillAccData(this, m_AccData);
    }
    CArray<CVizoBaseRibbonElement*, CVizoBaseRibbonElement*> arElements;
    GetVisibleElements(arElements);
    // Both numberings become a 0-based index here: focus id 500005 gives 4, and child 5 of a
    // status bar gives 4 as well.
    const long nPos = lChildId > kRibbonFocusIdBase ? lChildId - kRibbonFocusIdBase - 1 : lChildId - 1;
    if (nPos < 0 || nPos >= arElements.GetSize())
        return FALSE;
    return arElements[nPos]->FillAccData(this, m_AccData);
}

HRESULT CVizoRibbonBar::get_accChildCount(long* pcountChildren)
{
    if (pcountChildren == nullptr)
        return E_INVALIDARG;
    *pcountChildren = GetAccChildCount();
    return S_OK;
}

HRESULT CVizoRibbonBar::get_accChild(VARIANT varChild, IDispatch** ppdispChild)
{
    if (ppdispChild == nullptr || varChild.vt != VT_I4)
        return E_INVALIDARG;
    *ppdispChild = nullptr;
    // S_FALSE with a null pointer tells the client that the child has no object of its own, so it
    // goes on asking the bar with the child id.
    if (varChild.lVal > kRibbonFocusIdBase || IsStatusBarKind())
        return S_FALSE;
    CVizoBaseAccessibleObject* pObject = RibbonAccObject(GetAccChild(varChild.lVal));
    if (pObject == nullptr)
        return S_FALSE;
    IAccessible* pAcc = pObject->GetAccessible();
    // The caller receives its own reference and releases it when done.
    pAcc->AddRef();
    *ppdispChild = pAcc;
    return S_OK;
}

HRESULT CVizoRibbonBar::get_accName(VARIANT varChild, BSTR* pszName)
{
    if (pszName == nullptr)
        return E_INVALIDARG;
    if (varChild.vt != VT_I4)
        return S_OK;
    if (varChild.lVal == 0) {
        // The bar itself is named by a single blank, except that a caption-only bar takes the
        // title of its parent window.
        CString strName = L" ";
        if (IsCaptionBarOnly() && GetParent() != nullptr)
            GetParent()->GetWindowText(strName);
        *pszName = strName.AllocSysString();
        return S_OK;
    }
    if (varChild.lVal < 0)
        return S_OK;
    if (!SetAccDataForChild(varChild.lVal) || m_AccData.m_strAccName.IsEmpty())
        return S_FALSE;
    *pszName = m_AccData.m_strAccName.AllocSysString();
    return S_OK;
}

HRESULT CVizoRibbonBar::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    if (pvarRole == nullptr)
        return E_INVALIDARG;
    // Child 0 is the bar itself, which is a title bar when it draws just the caption. Roles of
    // children come from the base class.
    if (varChild.vt == VT_I4 && varChild.lVal == 0) {
        pvarRole->vt = VT_I4;
        pvarRole->lVal = IsCaptionBarOnly() ? ROLE_SYSTEM_TITLEBAR : ROLE_SYSTEM_TOOLBAR;
        return S_OK;
    }
    return CVizoControlBar::get_accRole(varChild, pvarRole);
}

HRESULT CVizoRibbonBar::accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild)
{
    if (IsStatusBarKind())
        return CVizoControlBar::accLocation(pxLeft, pyTop, pcxWidth, pcyHeight, varChild);
    if (pxLeft == nullptr || pyTop == nullptr || pcxWidth == nullptr || pcyHeight == nullptr)
        return E_INVALIDARG;
    if (varChild.vt != VT_I4)
        return S_OK;
    CRect rect;
    if (varChild.lVal == 0) {
        GetWindowRect(rect);
    } else {
        SetAccDataForChild(varChild.lVal);
        rect = CRect(m_AccData.m_rectAccLocation);
    }
    *pxLeft = rect.left;
    *pyTop = rect.top;
    *pcxWidth = rect.Width();
    *pcyHeight = rect.Height();
    return S_OK;
}

// Moves by child number alone, without looking at positions on screen: left equals previous and
// right equals next. Starting from child 0 only the first and last child can be reached, and from
// a child only its neighbours. On S_FALSE the result stays VT_EMPTY.
HRESULT CVizoRibbonBar::accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt)
{
    if (pvarEndUpAt == nullptr)
        return E_INVALIDARG;
    pvarEndUpAt->vt = VT_EMPTY;
    if (varStart.vt != VT_I4)
        return E_INVALIDARG;
    const long nStart = varStart.lVal;
    const long nCount = GetAccChildCount();
    switch (navDir) {
    case NAVDIR_LEFT:
    case NAVDIR_PREVIOUS:
        if (nStart == 0 || nStart < 2)
            return S_FALSE;
        pvarEndUpAt->vt = VT_I4;
        pvarEndUpAt->lVal = nStart - 1;
        return S_OK;
    case NAVDIR_RIGHT:
    case NAVDIR_NEXT:
        if (nStart == 0 || nStart + 1 > nCount)
            return S_FALSE;
        pvarEndUpAt->vt = VT_I4;
        pvarEndUpAt->lVal = nStart + 1;
        return S_OK;
    case NAVDIR_FIRSTCHILD:
        if (nStart != 0)
            return S_FALSE;
        pvarEndUpAt->vt = VT_I4;
        pvarEndUpAt->lVal = 1;
        return S_OK;
    case NAVDIR_LASTCHILD:
        if (nStart != 0)
            return S_FALSE;
        pvarEndUpAt->vt = VT_I4;
        pvarEndUpAt->lVal = nCount;
        return S_OK;
    default:
        return S_FALSE;
    }
}

HRESULT CVizoRibbonBar::accHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    if (pvarChild == nullptr)
        return E_INVALIDARG;
    // Child 0, the bar itself, is the answer that stands when no element is hit.
    pvarChild->vt = VT_I4;
    pvarChild->lVal = 0;
    CPoint pt(xLeft, yTop);
    ScreenToClient(&pt);
    if (!IsStatusBarKind()) {
        CVizoBaseAccessibleObject* pObject = RibbonAccObject(AccHitTestElement(pt));
        if (pObject != nullptr) {
            pObject->FillAccData(this, m_AccData);
            pvarChild->vt = VT_DISPATCH;
            IAccessible* pAcc = pObject->GetAccessible();
            pAcc->AddRef();
            pvarChild->pdispVal = pAcc;
        }
        return S_OK;
    }
    CArray<CVizoBaseRibbonElement*, CVizoBaseRibbonElement*> arElements;
    GetVisibleElements(arElements);
    for (int i = 0; i < arElements.GetSize(); i++) {
        if (arElements[i]->GetRect().PtInRect(pt)) {
            arElements[i]->FillAccData(this, m_AccData);
            // The id is the 1-based position in the flat list, which SetAccDataForChild and
            // accDoDefaultAction turn back into an index.
            pvarChild->lVal = i + 1;
            break;
        }
    }
    return S_OK;
}

HRESULT CVizoRibbonBar::accDoDefaultAction(VARIANT varChild)
{
    if (varChild.vt != VT_I4)
        return E_INVALIDARG;
    // Only the flat children of the status-bar kind are acted on here. In the structured view the
    // children are handed out as objects of their own by get_accChild.
    if (!IsStatusBarKind() || varChild.lVal == 0)
        return S_FALSE;
    CArray<CVizoBaseRibbonElement*, CVizoBaseRibbonElement*> arElements;
    GetVisibleElements(arElements);
    const long nPos = varChild.lVal - 1;
    if (nPos < 0 || nPos >= arElements.GetSize())
        return E_INVALIDARG;
    if (arElements[nPos] == nullptr)
        return S_FALSE;
    arElements[nPos]->OnAccDefaultAction();
    return S_OK;
}

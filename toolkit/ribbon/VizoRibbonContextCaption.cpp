/*
 * Draws a ribbon context's caption, reacts to a click on it and answers accessibility queries
 * about it. A caption holds no pointers to its categories: the link is the number in m_uiID,
 * matched against each category's context id by walking the parent bar. The lists are rebuilt on
 * each call, so they follow categories as they are shown and hidden. Accessibility child ids are
 * positions in the visible list, counted from 1, while the caption itself answers as CHILDID_SELF.
 * Without a parent bar the lookups return an empty list, -1 or S_FALSE.
 */
#include "VizoRibbonContextCaption.h"

#include "VizoRibbonBar.h"
#include "VizoRibbonCategory.h"
#include "VizoRibbonElementLinks.h"
#include "VizoRibbonMainButton.h"
#include "VizoRibbonQuickAccessToolbar.h"
#include "VizoRibbonTabsGroup.h"
#include "VizoVisualManager.h"

#include "DC.h"

#include <vector>

IMPLEMENT_DYNCREATE(CVizoRibbonContextCaption, CVizoRibbonButton)

CVizoRibbonContextCaption::CVizoRibbonContextCaption(LPCTSTR lpszName, UINT uiID, int clrContext)
    : m_uiID(uiID), m_nContextColor(clrContext)
{
    m_strText = lpszName != nullptr ? lpszName : L"";
}

CVizoRibbonContextCaption::~CVizoRibbonContextCaption() = default;

// Appends without clearing, so callers that want only this context's categories pass an empty
// array. The bar's order is kept, and the child ids used for accessibility depend on it.
void CVizoRibbonContextCaption::GetVisibleCategories(
    CArray<CVizoRibbonCategory*, CVizoRibbonCategory*>& arCategories) const
{
    const CVizoRibbonBar* pBar = GetParentRibbonBar();
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return;
    for (int i = 0; i < pBar->GetCategoryCount(); ++i) {
        CVizoRibbonCategory* pCategory = pBar->GetCategory(i);
        if (pCategory->GetContextID() == m_uiID && pCategory->IsVisible() && !pCategory->IsHiddenByMask())
            arCategories.Add(pCategory);
    }
}

int CVizoRibbonContextCaption::GetVisibleCategoryCount() const
{
    CArray<CVizoRibbonCategory*, CVizoRibbonCategory*> arCategories;
    GetVisibleCategories(arCategories);
    return static_cast<int>(arCategories.GetSize());
}

namespace {

// The bar's visible context captions, one per run of a context's categories.
std::vector<CVizoRibbonContextCaption*> ContextCaptionsShown(const CVizoRibbonBar& bar)
{
    std::vector<CVizoRibbonContextCaption*> arCaptions;
    UINT uiLast = 0;
    for (int i = 0; i < bar.GetCategoryCount(); ++i) {
        CVizoRibbonCategory* pCategory = bar.GetCategory(i);
        // Hidden categories are skipped without touching uiLast, so one hidden between two tabs of
        // the same context does not split the run.
        if (!pCategory->IsVisible() || pCategory->IsHiddenByMask())
            continue;
        const UINT uiID = pCategory->GetContextID();
        // Context ids 0, 5, 5, 7 give the captions of 5 and 7. Id 0 means no context, but it still
        // ends a run, because uiLast takes it.
        if (uiID != 0 && uiID != uiLast)
            if (CVizoRibbonContextCaption* pCaption = bar.FindContextCaption(uiID))
                arCaptions.push_back(pCaption);
        uiLast = uiID;
    }
    return arCaptions;
}

} // namespace

// Position among the captions now shown, from 0, or -1 when the bar has no window or none of this
// context's categories is visible.
int CVizoRibbonContextCaption::GetCaptionIndex() const
{
    const CVizoRibbonBar* pBar = GetParentRibbonBar();
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return -1;
    const std::vector<CVizoRibbonContextCaption*> arCaptions = ContextCaptionsShown(*pBar);
    for (size_t i = 0; i < arCaptions.size(); ++i)
        if (arCaptions[i] == this)
            return static_cast<int>(i);
    return -1;
}

void CVizoRibbonContextCaption::OnDraw(CDC* pDC)
{
    if (pDC == nullptr || m_rect.IsRectEmpty())
        return;
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    // The visual manager paints the band first and returns the text colour that goes with it, so
    // this call has to come before the text is drawn.
    const COLORREF clrText = pVM->OnDrawRibbonContextCaption(pDC, this);
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    CRect rectText = m_rect;
    // Only half of the margin's width goes on the left: a margin of 10 moves the text by 5.
    rectText.left += pVM->GetRibbonContextCaptionMargin().cx / 2;
    CVizoRibbonBar* pBar = GetParentRibbonBar();
    const BOOL bOnGlass = pBar != nullptr && pBar->IsTransparentCaption();
    // The frame is the bar's parent window; its maximized state is passed on because the visual
    // manager draws the text.
    CWnd* pFrame = pBar != nullptr && pBar->GetSafeHwnd() != nullptr ? pBar->GetParent() : nullptr;
    const BOOL bMaximized = pFrame != nullptr && pFrame->IsZoomed();
    pVM->OnDrawRibbonContextCaptionText(pDC, this, m_strText, rectText, bOnGlass, bMaximized);
    pDC->SetTextColor(clrOld);
}

void CVizoRibbonContextCaption::OnLButtonUp(CPoint /*point*/)
{
    CVizoRibbonBar* pBar = GetParentRibbonBar();
    if (pBar == nullptr)
        return;
    CVizoRibbonCategory* pActive = pBar->GetActiveCategory();
    // A click changes nothing while a category of this context is already active, unless the bar
    // is minimized; then the first category is activated all the same.
    if (pActive != nullptr && pActive->GetContextID() == m_uiID && !pBar->IsMinimized())
        return;
    for (int i = 0; i < pBar->GetCategoryCount(); ++i) {
        CVizoRibbonCategory* pCategory = pBar->GetCategory(i);
        if (pCategory->GetContextID() == m_uiID) {
            pBar->SetActiveCategory(pCategory, FALSE);
            return;
        }
    }
}

// ---------------------------------------------------------------- accessibility

HRESULT CVizoRibbonContextCaption::get_accParent(IDispatch** ppdispParent)
{
    if (ppdispParent == nullptr)
        return E_INVALIDARG;
    *ppdispParent = nullptr;
    CVizoRibbonBar* pBar = GetParentRibbonBar();
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return S_FALSE;
    return VIZORibbonBarAccParent(pBar, ppdispParent);
}

BOOL CVizoRibbonContextCaption::FillAccData(CWnd* pHostWnd, CVizoAccessibilityData& data)
{
    CVizoRibbonButton::FillAccData(pHostWnd, data);
    // Role and state replace what the base class filled in, so none of its state flags survive.
    data.m_nAccRole = ROLE_SYSTEM_PUSHBUTTON;
    data.m_nAccState = 0;
    data.SetValid();
    return TRUE;
}

HRESULT CVizoRibbonContextCaption::get_accChildCount(long* pcountChildren)
{
    if (pcountChildren == nullptr)
        return E_INVALIDARG;
    *pcountChildren = GetVisibleCategoryCount();
    return S_OK;
}

BOOL CVizoRibbonContextCaption::SetAccDataForChild(long lChildId)
{
    // The tab fills this caption's own m_AccData, so the record then describes the child. Id 0,
    // the caption itself, is refused like any other number outside 1 to the count.
    CArray<CVizoRibbonCategory*, CVizoRibbonCategory*> arCategories;
    GetVisibleCategories(arCategories);
    if (lChildId < 1 || lChildId > arCategories.GetSize())
        return FALSE;
    return arCategories[lChildId - 1]->GetTab().FillAccData(GetParentWnd(), m_AccData);
}

HRESULT CVizoRibbonContextCaption::accDoDefaultAction(VARIANT varChild)
{
    if (varChild.vt != VT_I4)
        return E_INVALIDARG;
    CArray<CVizoRibbonCategory*, CVizoRibbonCategory*> arCategories;
    GetVisibleCategories(arCategories);
    // The caption's own default action is that of its first visible tab; with no visible tab there
    // is nothing to do and S_FALSE is returned.
    if (varChild.lVal == CHILDID_SELF) {
        if (arCategories.GetSize() == 0)
            return S_FALSE;
        arCategories[0]->GetTab().OnAccDefaultAction();
        return S_OK;
    }
    if (varChild.lVal < 1 || varChild.lVal > arCategories.GetSize())
        return E_INVALIDARG;
    arCategories[varChild.lVal - 1]->GetTab().OnAccDefaultAction();
    return S_OK;
}

// Moves between tabs when the start is a child, and otherwise into the children or across to the
// neighbouring ribbon parts.
HRESULT CVizoRibbonContextCaption::accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt)
{
    if (pvarEndUpAt == nullptr)
        return E_INVALIDARG;
    // Set before the checks that follow, so that a failed or fruitless call leaves an empty
    // variant and not stale data.
    pvarEndUpAt->vt = VT_EMPTY;
    if (varStart.vt != VT_I4)
        return E_INVALIDARG;
    CVizoRibbonBar* pBar = GetParentRibbonBar();
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr || navDir == NAVDIR_UP || navDir == NAVDIR_DOWN)
        return S_FALSE;
    const long nCount = GetVisibleCategoryCount();
    // Turns a child number into the result and does the range check for the callers. With 3 tabs,
    // NEXT from child 3 asks for 4 and gets S_FALSE; PREVIOUS from child 1 asks for 0 and gets the
    // same.
    const auto child = [&](long n) {
        if (n < 1 || n > nCount)
            return S_FALSE;
        pvarEndUpAt->vt = VT_I4;
        pvarEndUpAt->lVal = n;
        return S_OK;
    };
    const long n = varStart.lVal;
    if (n != CHILDID_SELF) {
        if (navDir == NAVDIR_LEFT || navDir == NAVDIR_PREVIOUS)
            return child(n - 1);
        if (navDir == NAVDIR_RIGHT || navDir == NAVDIR_NEXT)
            return child(n + 1);
        return S_FALSE;
    }
    if (navDir == NAVDIR_FIRSTCHILD)
        return child(1);
    if (navDir == NAVDIR_LASTCHILD)
        return child(nCount);

    const std::vector<CVizoRibbonContextCaption*> arCaptions = ContextCaptionsShown(*pBar);
    const int nIndex = GetCaptionIndex();
    CVizoBaseAccessibleObject* pTarget = nullptr;
    if (navDir == NAVDIR_LEFT || navDir == NAVDIR_PREVIOUS) {
        // Left of the first caption comes the quick access toolbar if it has been laid out,
        // otherwise the main button. An index of -1 takes the same way.
        if (nIndex > 0)
            pTarget = arCaptions[static_cast<size_t>(nIndex - 1)];
        else if (pBar->GetQuickAccessToolbar() != nullptr && !pBar->GetQuickAccessToolbar()->GetRect().IsRectEmpty())
            pTarget = pBar->GetQuickAccessToolbar();
        else
            pTarget = pBar->GetMainButton();
    } else if (navDir == NAVDIR_RIGHT || navDir == NAVDIR_NEXT) {
        // After the last caption, or from one that is not shown, the way right leads down to the
        // tabs.
        if (nIndex >= 0 && static_cast<size_t>(nIndex + 1) < arCaptions.size())
            pTarget = arCaptions[static_cast<size_t>(nIndex + 1)];
        else
            pTarget = pBar->GetTabsGroup();
    }
    if (pTarget == nullptr)
        return S_FALSE;
    pvarEndUpAt->vt = VT_DISPATCH;
    pvarEndUpAt->pdispVal = pTarget->GetAccessible();
    // By COM rules the caller releases the object it gets back, so it must receive a reference of
    // its own.
    pvarEndUpAt->pdispVal->AddRef();
    return S_OK;
}

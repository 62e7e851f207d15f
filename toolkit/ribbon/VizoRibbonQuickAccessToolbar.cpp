/*
 * Holds the quick access toolbar's copies of ribbon commands, with the customise button as the
 * last element. Commands come in as a list of IDs, are looked up in the ribbon bar and copied;
 * GetCommands turns the elements back into such a list. Layout gives the elements their
 * rectangles, and those left empty go into the customise button's hidden list. Changes to the
 * array must therefore keep the button last, and removals must refresh both the hidden list and
 * the key tips. The accessibility methods number the visible elements from 1 and share m_AccData
 * for the element last asked about.
 */
#include "VizoRibbonQuickAccessToolbar.h"

#include "RibbonKeyTips.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonCategory.h"
#include "VizoRibbonContextCaption.h"
#include "VizoRibbonElementLinks.h"
#include "VizoRibbonMainButton.h"
#include "VizoRibbonPanelMenuBar.h"
#include "VizoRibbonQuickAccessCustomizeButton.h"
#include "VizoRibbonSeparator.h"
#include "VizoRibbonTabsGroup.h"
#include "VizoVisualManager.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CVizoRibbonQuickAccessToolbar, CVizoRibbonButtonsGroup)

CVizoRibbonQuickAccessToolbar::CVizoRibbonQuickAccessToolbar() = default;
CVizoRibbonQuickAccessToolbar::~CVizoRibbonQuickAccessToolbar() = default;

CVizoRibbonQuickAccessCustomizeButton* CVizoRibbonQuickAccessToolbar::GetCustomizeButton() const
{
    // Only the last element is examined, so a customise button anywhere else would not be found.
    return m_arButtons.empty() ? nullptr : DYNAMIC_DOWNCAST(CVizoRibbonQuickAccessCustomizeButton, m_arButtons.back());
}

BOOL CVizoRibbonQuickAccessToolbar::IsCustomizeButton(const CVizoBaseRibbonElement* pElem)
{
    return pElem != nullptr &&
           const_cast<CVizoBaseRibbonElement*>(pElem)->IsKindOf(RUNTIME_CLASS(CVizoRibbonQuickAccessCustomizeButton));
}

void CVizoRibbonQuickAccessToolbar::Init(CVizoRibbonBar* pRibbonBar, const CList<UINT, UINT>& lstDefItems,
                                         LPCTSTR lpszToolTip)
{
    auto* pButton = new CVizoRibbonQuickAccessCustomizeButton;
    pButton->SetToolTipText(lpszToolTip);
    SetCommands(pRibbonBar, lstDefItems, pButton);
}

// Rebuilds the whole toolbar from a list of IDs. A null pCustButton means that the present
// customise button is reused; with an empty toolbar there is none to reuse and the call does
// nothing.
void CVizoRibbonQuickAccessToolbar::SetCommands(CVizoRibbonBar* pRibbonBar, const CList<UINT, UINT>& lstDefItems,
                                                CVizoRibbonQuickAccessCustomizeButton* pCustButton)
{
    const BOOL bNewButton = pCustButton != nullptr;
    if (pCustButton == nullptr) {
        if (m_arButtons.empty())
            return;
        // The existing customise button is kept.
        pCustButton = GetCustomizeButton();
        // The button is taken out of the array first, so that RemoveAll does not reach it and it
        // can be added again below.
        if (pCustButton != nullptr)
            m_arButtons.pop_back();
    }
    RemoveAll();
    m_pRibbonBar = pRibbonBar;

    // The defaults are recorded only when a new button comes in and none are held yet, so
    // ReplaceCommands cannot overwrite them with the user's choice.
    const BOOL bRecordDefault = bNewButton && m_DefaultState.GetCount() == 0;
    for (POSITION pos = lstDefItems.GetHeadPosition(); pos != nullptr;) {
        const UINT uiCmd = lstDefItems.GetNext(pos);
        // ID 0 stands for a separator; GetCommands writes the same mark.
        if (uiCmd == 0) {
            auto* pSeparator = new CVizoRibbonSeparator(TRUE);
            pSeparator->m_bQuickAccessMode = TRUE;
            pSeparator->SetParentRibbonBar(pRibbonBar);
            AddButton(pSeparator);
            continue;
        }
        CVizoBaseRibbonElement* pElem =
            pRibbonBar != nullptr ? pRibbonBar->FindByID(uiCmd, FALSE, TRUE, TRUE) : nullptr;
        // An ID that the ribbon does not know, or an element that gives no copy, is skipped and is
        // not recorded as a default either.
        if (pElem == nullptr)
            continue;
        CVizoBaseRibbonElement* pCopy = pElem->CreateQuickAccessCopy();
        if (pCopy == nullptr)
            continue;
        pCopy->SetParentRibbonBar(pRibbonBar);
        AddButton(pCopy);
        if (bRecordDefault)
            m_DefaultState.AddCommand(uiCmd, TRUE);
    }
    // The button goes in after the commands, because GetCustomizeButton expects it at the back.
    if (pCustButton != nullptr) {
        pCustButton->SetParentRibbonBar(pRibbonBar);
        AddButton(pCustButton);
    }
    RebuildKeyTips();
}

void CVizoRibbonQuickAccessToolbar::ReplaceCommands(const CList<UINT, UINT>& lstDefItems)
{
    SetCommands(m_pRibbonBar, lstDefItems, nullptr);
}

// Adds a copy of the element, leaving pElem itself untouched. A negative or too large nIndex means
// the end of the commands.
void CVizoRibbonQuickAccessToolbar::AddCommand(CVizoBaseRibbonElement* pElem, int nIndex)
{
    if (pElem == nullptr)
        return;
    CVizoBaseRibbonElement* pCopy = pElem->CreateQuickAccessCopy();
    if (pCopy == nullptr)
        return;
    pCopy->SetParentRibbonBar(m_pRibbonBar);
    if (pElem->IsRibbonPopupMode()) {
        pCopy->DestroyCtrl();
        pCopy->SetRibbonPopupMode(TRUE);
        pCopy->SetParentMenu(m_pParentMenu);
    } else if (pElem->GetParentMenuBar() != nullptr)
        pCopy->m_pOriginal = nullptr;

    // The customise button is not counted, which keeps new commands in front of it: with three
    // commands and the button, an nIndex of -1 or 7 becomes 3, the button's own place.
    const int nCommands = GetCustomizeButton() != nullptr ? GetCount() - 1 : GetCount();
    if (nIndex < 0 || nIndex >= nCommands)
        nIndex = nCommands;
    AddButton(pCopy, nIndex);
    RebuildKeyTips();
}

// Removes the first element whose ID equals that of pElem, so the caller may pass the ribbon's
// element rather than the toolbar's copy. Further elements with the same ID stay.
void CVizoRibbonQuickAccessToolbar::RemoveCommand(CVizoBaseRibbonElement* pElem)
{
    if (pElem == nullptr)
        return;
    const UINT uiCmd = pElem->GetID();
    for (int i = 0; i < GetCount(); ++i) {
        CVizoBaseRibbonElement* pButton = m_arButtons[static_cast<size_t>(i)];
        if (IsCustomizeButton(pButton) || pButton->GetID() != uiCmd)
            continue;
        RemoveButton(i);
        // The hidden list holds plain pointers to the toolbar's elements, so it must be rebuilt
        // before anything uses it after a removal.
        UpdateHiddenList();
        RebuildKeyTips();
        return;
    }
}

// Removes the commands whose originals belong to the category and returns how many went. Elements
// without an original are kept.
int CVizoRibbonQuickAccessToolbar::RemoveCategoryCommands(CVizoRibbonCategory* pCategory)
{
    if (pCategory == nullptr)
        return 0;
    int nRemoved = 0;
    // Going from the end keeps the indexes still to be visited valid after a removal.
    for (int i = GetCount() - 1; i >= 0; --i) {
        CVizoBaseRibbonElement* pButton = m_arButtons[static_cast<size_t>(i)];
        if (IsCustomizeButton(pButton))
            continue;
        CVizoBaseRibbonElement* pOriginal = pButton->GetOriginal();
        if (pOriginal != nullptr && pOriginal->GetParentCategory() == pCategory) {
            RemoveButton(i);
            ++nRemoved;
        }
    }
    if (nRemoved > 0) {
        UpdateHiddenList();
        RebuildKeyTips();
    }
    return nRemoved;
}

void CVizoRibbonQuickAccessToolbar::GetCommands(CList<UINT, UINT>& lstItems) const
{
    lstItems.RemoveAll();
    for (CVizoBaseRibbonElement* pButton : m_arButtons) {
        if (IsCustomizeButton(pButton))
            continue;
        // Separators are written as 0, so a command that has ID 0 itself is left out; it would
        // come back as a separator.
        if (pButton->IsSeparator())
            lstItems.AddTail(static_cast<UINT>(0));
        else if (pButton->GetID() != 0)
            lstItems.AddTail(pButton->GetID());
    }
}

void CVizoRibbonQuickAccessToolbar::GetDefaultCommands(CList<UINT, UINT>& lstItems) const
{
    lstItems.RemoveAll();
    // The index is checked against the flags too, because both vectors are public and could differ
    // in length.
    for (size_t i = 0; i < m_DefaultState.m_arCommands.size(); ++i)
        if (i < m_DefaultState.m_arVisibleState.size() && m_DefaultState.m_arVisibleState[i])
            lstItems.AddTail(m_DefaultState.m_arCommands[i]);
}

// Measures from the toolbar's left edge to the right edge of the last element, normally the
// customise button, so the gap in front of that button is included.
int CVizoRibbonQuickAccessToolbar::GetCommandsWidth() const
{
    if (m_arButtons.empty())
        return 0;
    return m_arButtons.back()->GetRect().right - m_rect.left;
}

// Collects the commands that layout left with an empty rectangle, except those hidden on purpose.
// It reads the rectangles, so it has to run after layout.
void CVizoRibbonQuickAccessToolbar::UpdateHiddenList()
{
    CVizoRibbonQuickAccessCustomizeButton* pButton = GetCustomizeButton();
    if (pButton == nullptr)
        return;
    pButton->m_arHidden.clear();
    for (CVizoBaseRibbonElement* pElem : m_arButtons) {
        if (pElem == pButton)
            break;
        if (pElem->GetRect().IsRectEmpty() && !pElem->IsHidden())
            pButton->m_arHidden.push_back(pElem);
    }
    // Outside a popup the button adds itself, so that the popup of hidden commands still offers
    // the customise menu. It is added only when something is hidden, since a list that is not
    // empty switches the button's job.
    if (!pButton->m_arHidden.empty() && m_pParentMenu == nullptr)
        pButton->m_arHidden.push_back(pButton);
}

// Assigns key tips by position, starting from 0. Separators use up a number as well, and the
// customise button is skipped because it sets its own keys when drawn.
void CVizoRibbonQuickAccessToolbar::RebuildKeyTips()
{
    int i = 0;
    for (CVizoBaseRibbonElement* pElem : m_arButtons) {
        if (IsCustomizeButton(pElem))
            break;
        pElem->SetKeys(VizoRibbonQatKeyTip(i++), nullptr);
    }
}

CSize CVizoRibbonQuickAccessToolbar::GetRegularSize(CDC* pDC)
{
    CSize size = CVizoRibbonButtonsGroup::GetRegularSize(pDC);
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    const CVizoRibbonBar* pBar = GetParentRibbonBar();
    const BOOL bInCaption = pBar != nullptr && pBar->IsQATInCaption();
    // The margin, at least 6 pixels, is added only when there is more than one element, matching
    // the shift that OnAfterChangeRect gives the button.
    if (bInCaption && GetCount() > 1)
        size.cx += std::max(pVM->GetRibbonQATCaptionMargin(), 6);
    if (size.cy > 0)
        size.cy += pVM->GetRibbonQATExtraHeight(bInCaption);
    return size;
}

// Lets the base class place the elements, then refreshes the hidden list from the new rectangles
// and moves the customise button a little away from the commands.
void CVizoRibbonQuickAccessToolbar::OnAfterChangeRect(CDC* pDC)
{
    CVizoRibbonButtonsGroup::OnAfterChangeRect(pDC);
    UpdateHiddenList();
    m_rectCommands = m_rect;
    CVizoRibbonQuickAccessCustomizeButton* pButton = GetCustomizeButton();
    if (pButton == nullptr)
        return;
    CRect r = pButton->GetRect();
    // The command area ends where the button stood before the shift, so the gap made below does
    // not belong to it.
    m_rectCommands.right = r.left;
    if (GetCount() > 1) {
        CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
        const CVizoRibbonBar* pBar = GetParentRibbonBar();
        if (pBar != nullptr && pBar->IsQATInCaption()) {
            if (!pBar->IsScenicLook())
                r.OffsetRect(pVM->GetRibbonQATCaptionMargin(), 0);
            if (pVM->GetRibbonQATRightMargin() > 0) {
                r.top -= 2;
                r.bottom -= 1;
            }
        } else {
            // The shift happens only if the button stays inside the toolbar: with a right edge of
            // 200, a button ending at 190 moves to 196, while one ending at 195 stays.
            if (r.right < m_rect.right - 6)
                r.OffsetRect(6, 0);
            r.bottom += 1;
        }
    }
    // The rectangle is changed directly, so the button has to be told about it with its own
    // OnAfterChangeRect.
    pButton->m_rect = r;
    pButton->OnAfterChangeRect(pDC);
}

// ---------------------------------------------------------------- accessibility

namespace {

// Finds a visible element by its accessibility child number, which starts at 1, or returns null
// when out of range. Passing 0 with pnCount is the way to get just the count.
CVizoBaseRibbonElement* QATVisibleElement(CVizoRibbonQuickAccessToolbar& qat, long nChild, long* pnCount = nullptr)
{
    CVizoRibbonElementArray arElements;
    qat.GetVisibleElements(arElements);
    if (pnCount != nullptr)
        *pnCount = static_cast<long>(arElements.GetSize());
    return nChild >= 1 && nChild <= arElements.GetSize() ? arElements[nChild - 1] : nullptr;
}

} // namespace

BOOL CVizoRibbonQuickAccessToolbar::FillAccData(CWnd* pHostWnd, CVizoAccessibilityData& data)
{
    // The base result is not needed: the fields that matter are set below and the data is then
    // marked valid.
    CVizoBaseRibbonElement::FillAccData(pHostWnd, data);
    const CString strName = m_strText.IsEmpty() ? CString(L"Quick Access Toolbar") : m_strText;
    data.m_strAccName = strName;
    data.m_strAccValue = strName;
    data.m_nAccRole = ROLE_SYSTEM_TOOLBAR;
    data.m_nAccState = m_rect.IsRectEmpty() ? STATE_SYSTEM_INVISIBLE : 0;
    data.SetValid();
    return TRUE;
}

HRESULT CVizoRibbonQuickAccessToolbar::get_accParent(IDispatch** ppdispParent)
{
    if (ppdispParent == nullptr)
        return E_INVALIDARG;
    *ppdispParent = nullptr;
    CVizoRibbonBar* pBar = GetParentRibbonBar();
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return S_FALSE;
    return VIZORibbonBarAccParent(pBar, ppdispParent);
}

HRESULT CVizoRibbonQuickAccessToolbar::get_accChildCount(long* pcountChildren)
{
    if (pcountChildren == nullptr)
        return E_INVALIDARG;
    QATVisibleElement(*this, 0, pcountChildren);
    return S_OK;
}

BOOL CVizoRibbonQuickAccessToolbar::SetAccDataForChild(long lChildId)
{
    CVizoBaseRibbonElement* pElem = QATVisibleElement(*this, lChildId);
    // The answer is left in m_AccData, where accLocation picks up the rectangle.
    return pElem != nullptr && pElem->FillAccData(GetParentWnd(), m_AccData);
}

HRESULT CVizoRibbonQuickAccessToolbar::accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight,
                                                   VARIANT varChild)
{
    if (pxLeft == nullptr || pyTop == nullptr || pcxWidth == nullptr || pcyHeight == nullptr || varChild.vt != VT_I4)
        return E_INVALIDARG;
    CWnd* pWnd = GetParentWnd();
    if (pWnd == nullptr)
        return S_FALSE;
    CRect rect;
    if (varChild.lVal == CHILDID_SELF) {
        rect = m_rect;
        // The toolbar's own rectangle is in client coordinates and has to be converted, while a
        // child's location is taken from m_AccData as it is.
        pWnd->ClientToScreen(rect);
    } else {
        if (!SetAccDataForChild(varChild.lVal))
            return E_INVALIDARG;
        rect = m_AccData.m_rectAccLocation;
    }
    *pxLeft = rect.left;
    *pyTop = rect.top;
    *pcxWidth = rect.Width();
    *pcyHeight = rect.Height();
    return S_OK;
}

HRESULT CVizoRibbonQuickAccessToolbar::accHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    if (pvarChild == nullptr)
        return E_INVALIDARG;
    pvarChild->vt = VT_I4;
    // A point that hits no visible element, or a toolbar without a window, is answered with the
    // toolbar itself.
    pvarChild->lVal = CHILDID_SELF;
    CWnd* pWnd = GetParentWnd();
    if (pWnd == nullptr)
        return S_OK;
    CPoint pt(xLeft, yTop);
    pWnd->ScreenToClient(&pt);
    CVizoRibbonElementArray arElements;
    GetVisibleElements(arElements);
    for (INT_PTR i = 0; i < arElements.GetSize(); ++i) {
        if (arElements[i]->GetRect().PtInRect(pt)) {
            arElements[i]->FillAccData(pWnd, m_AccData);
            pvarChild->lVal = static_cast<long>(i) + 1;
            break;
        }
    }
    return S_OK;
}

HRESULT CVizoRibbonQuickAccessToolbar::accDoDefaultAction(VARIANT varChild)
{
    if (varChild.vt != VT_I4)
        return E_INVALIDARG;
    if (varChild.lVal == CHILDID_SELF)
        return S_FALSE;
    long nCount = 0;
    CVizoBaseRibbonElement* pElem = QATVisibleElement(*this, varChild.lVal, &nCount);
    // A number outside the range is an argument error, whereas a valid number without an element
    // only means that there is nothing to do.
    if (varChild.lVal < 1 || varChild.lVal > nCount)
        return E_INVALIDARG;
    if (pElem == nullptr)
        return S_FALSE;
    pElem->OnAccDefaultAction();
    return S_OK;
}

// From a child, moves to its neighbour in the visible elements. From the toolbar itself, moves to
// its first or last child, or to the ribbon part beside it. When there is no target it returns
// S_FALSE and leaves the result empty.
HRESULT CVizoRibbonQuickAccessToolbar::accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt)
{
    if (pvarEndUpAt == nullptr)
        return E_INVALIDARG;
    pvarEndUpAt->vt = VT_EMPTY;
    if (varStart.vt != VT_I4)
        return E_INVALIDARG;
    long nCount = 0;
    QATVisibleElement(*this, 0, &nCount);
    // With four visible elements, moving right from 4 asks for 5 and moving left from 1 asks for
    // 0; both end in S_FALSE.
    const auto child = [&](long n) {
        if (n < 1 || n > nCount)
            return S_FALSE;
        pvarEndUpAt->vt = VT_I4;
        pvarEndUpAt->lVal = n;
        return S_OK;
    };
    const long n = varStart.lVal;
    if (n != CHILDID_SELF) {
        if (navDir == NAVDIR_PREVIOUS || navDir == NAVDIR_LEFT)
            return child(n - 1);
        if (navDir == NAVDIR_NEXT || navDir == NAVDIR_RIGHT)
            return child(n + 1);
        return S_FALSE;
    }
    if (navDir == NAVDIR_FIRSTCHILD)
        return child(1);
    if (navDir == NAVDIR_LASTCHILD)
        return child(nCount);
    CVizoRibbonBar* pBar = GetParentRibbonBar();
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return S_FALSE;
    CVizoBaseAccessibleObject* pTarget = nullptr;
    if (navDir == NAVDIR_PREVIOUS || navDir == NAVDIR_LEFT)
        pTarget = pBar->GetMainButton();
    else if (navDir == NAVDIR_NEXT || navDir == NAVDIR_RIGHT) {
        std::vector<UINT> arIDs;
        pBar->GetVisibleContextIDs(arIDs);
        // The first visible context caption is preferred to the right; the tabs group is the
        // fallback when no context is shown or its caption is not found.
        if (!arIDs.empty())
            pTarget = pBar->FindContextCaption(arIDs.front());
        if (pTarget == nullptr)
            pTarget = pBar->GetTabsGroup();
    }
    if (pTarget == nullptr)
        return S_FALSE;
    pvarEndUpAt->vt = VT_DISPATCH;
    pvarEndUpAt->pdispVal = pTarget->GetAccessible();
    // The caller releases the interface it receives, as COM requires, so a reference is added for
    // it here.
    pvarEndUpAt->pdispVal->AddRef();
    return S_OK;
}

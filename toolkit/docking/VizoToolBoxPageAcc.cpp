// A toolbox page as an accessible list: child n is tool n - 1, a simple
// element described by the record SetAccDataForChild fills.
#include "VizoToolBoxPage.h"

#include "Bstr.h"

namespace {

// CHILDID_SELF is 0, so id 0 counts as the page itself, and so does a variant that is not VT_I4.
BOOL IsToolId(const VARIANT& var)
{
    return var.vt == VT_I4 && var.lVal != CHILDID_SELF;
}

// The caller that receives the string has to free it, as COM requires for returned BSTRs.
BSTR PageBstr(const CString& str)
{
    return ::SysAllocString(str.GetString());
}

} // namespace

// Ids start at 1, so id 3 describes tool 2, while id 0 turns into index -1, finds no button and
// gives FALSE.
BOOL CVizoToolBoxPage::SetAccDataForChild(long lChildId)
{
    // Cleared before the lookup, so a bad id does not leave the data of an earlier tool behind.
    m_AccData.Clear();
    CVizoToolBoxButton* pButton = GetButton(static_cast<int>(lChildId) - 1);
    if (pButton == nullptr)
        return FALSE;
    const int nIndex = static_cast<int>(lChildId) - 1;
    m_AccData.m_strAccName = pButton->GetLabel();
    m_AccData.m_strDescription = L"Toolbox Item";
    m_AccData.m_nAccRole = ROLE_SYSTEM_LISTITEM;
    m_AccData.m_strAccDefAction = L"Double-click";
    UINT nState = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE;
    // The selected tool is reported as focused too, although the page hands the real keyboard
    // focus to its parent.
    if (nIndex == m_nSelected)
        nState |= STATE_SYSTEM_SELECTED | STATE_SYSTEM_FOCUSED;
    // A tool that is filtered out or has no height stays a child and is only marked, which keeps
    // the ids tied to the button indexes.
    if (!IsButtonShown(pButton) || pButton->m_rect.Height() <= 0)
        nState |= STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN;
    if (!pButton->IsEnabled())
        nState |= STATE_SYSTEM_UNAVAILABLE;
    m_AccData.m_nAccState = nState;
    CRect rect = pButton->m_rect;
    // Button rectangles are in client coordinates, while accessible locations are given in screen
    // coordinates.
    if (GetSafeHwnd() != nullptr)
        ClientToScreen(&rect);
    m_AccData.m_rectAccLocation = rect;
    // Marked valid only once all fields are filled.
    m_AccData.SetValid();
    return TRUE;
}

// Hidden tools are counted too, so that each id up to the count has a button.
HRESULT CVizoToolBoxPage::get_accChildCount(long* pcountChildren)
{
    if (pcountChildren == nullptr)
        return E_INVALIDARG;
    *pcountChildren = GetButtonCount();
    return S_OK;
}

HRESULT CVizoToolBoxPage::get_accChild(VARIANT, IDispatch** ppdispChild)
{
    if (ppdispChild == nullptr)
        return E_INVALIDARG;
    *ppdispChild = nullptr;
    return S_FALSE; // tools are simple elements
}

HRESULT CVizoToolBoxPage::get_accName(VARIANT varChild, BSTR* pszName)
{
    if (pszName == nullptr)
        return E_INVALIDARG;
    // Questions about a tool go to the base class, here and in the description, role and state;
    // the rest of the method answers for the page.
    if (IsToolId(varChild))
        return CVizoControlBar::get_accName(varChild, pszName);
    // The name is the window text given to Create, with a fixed one when there is no text or no
    // window.
    CString strName;
    if (GetSafeHwnd() != nullptr)
        GetWindowText(strName);
    *pszName = PageBstr(strName.IsEmpty() ? CString(L"Toolbox Page") : strName);
    return S_OK;
}

HRESULT CVizoToolBoxPage::get_accDescription(VARIANT varChild, BSTR* pszDescription)
{
    if (pszDescription == nullptr)
        return E_INVALIDARG;
    if (IsToolId(varChild))
        return CVizoControlBar::get_accDescription(varChild, pszDescription);
    *pszDescription = PageBstr(L"Toolbox Page");
    return S_OK;
}

HRESULT CVizoToolBoxPage::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    if (pvarRole == nullptr)
        return E_INVALIDARG;
    if (IsToolId(varChild))
        return CVizoControlBar::get_accRole(varChild, pvarRole);
    pvarRole->vt = VT_I4;
    pvarRole->lVal = ROLE_SYSTEM_LIST;
    return S_OK;
}

HRESULT CVizoToolBoxPage::get_accState(VARIANT varChild, VARIANT* pvarState)
{
    if (pvarState == nullptr)
        return E_INVALIDARG;
    if (IsToolId(varChild))
        return CVizoControlBar::get_accState(varChild, pvarState);
    pvarState->vt = VT_I4;
    // 0 means no state flags, the answer for a visible page.
    pvarState->lVal = GetSafeHwnd() != nullptr && IsWindowVisible() ? 0 : STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN;
    return S_OK;
}

HRESULT CVizoToolBoxPage::accHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    if (pvarChild == nullptr)
        return E_INVALIDARG;
    // The point arrives in screen coordinates and has to be in client ones for the hit test.
    CPoint pt(xLeft, yTop);
    if (GetSafeHwnd() != nullptr)
        ScreenToClient(&pt);
    pvarChild->vt = VT_I4;
    pvarChild->lVal = HitTestButton(pt.x, pt.y) + 1; // 0: the page itself
    return S_OK;
}

HRESULT CVizoToolBoxPage::accSelect(long flagsSelect, VARIANT varChild)
{
    if (!IsToolId(varChild) || GetButton(varChild.lVal - 1) == nullptr)
        return E_INVALIDARG;
    // Either flag moves the selection without reporting a click to the toolbox.
    if ((flagsSelect & (SELFLAG_TAKEFOCUS | SELFLAG_TAKESELECTION)) != 0)
        SelectButton(varChild.lVal - 1, TRUE);
    return S_OK;
}

HRESULT CVizoToolBoxPage::accDoDefaultAction(VARIANT varChild)
{
    if (!IsToolId(varChild) || GetButton(varChild.lVal - 1) == nullptr)
        return E_INVALIDARG;
    // Takes the same path as a mouse click, so an enabled tool is reported to its toolbox, unlike
    // in accSelect.
    return ClickButton(varChild.lVal - 1) ? S_OK : S_FALSE;
}

// The themed list box's accessibility children.
#include "VizoListBox.h"
#include "VizoListBoxCore.h"

#include "AfxWin.h"

#include <algorithm>

namespace {

// VariantInit does not release what the VARIANT held before, so p is treated as plain output
// storage that owns nothing.
void SetAccI4(VARIANT* p, long value)
{
    VariantInit(p);
    p->vt = VT_I4;
    p->lVal = value;
}

// True only for a VT_I4 id other than CHILDID_SELF; a VARIANT of another type counts as the list
// itself and goes to the CWnd implementation.
BOOL IsChildId(const VARIANT& v)
{
    return v.vt == VT_I4 && v.lVal != CHILDID_SELF;
}

} // namespace

// Supplies the core numbering with this list's items. With pins on, an item, a caption and an item
// get the ids 1 (item 0), 2 (its pin), 3 (caption), 4 (item 2) and 5 (its pin). Without a window
// the count is 0, so every id gives AccNone and nItem is -1.
int CVizoListBox::AccChildFromId(long nId, int& nItem) const
{
    auto kindOf = [this](int i) {
        // The separator test sits behind the caption test, so an item reported only by
        // IsSeparatorItem still counts as an ordinary item.
        if (!IsCaptionItem(i))
            return CVizoListBoxCore::AccItem;
        return IsSeparatorItem(i) ? CVizoListBoxCore::AccSeparator : CVizoListBoxCore::AccCaption;
    };
    return CVizoListBoxCore::AccChildFromId(nId, GetSafeHwnd() != nullptr ? GetCount() : 0, m_bPins, kindOf, nItem);
}

HRESULT CVizoListBox::get_accChildCount(long* pcountChildren)
{
    if (pcountChildren == nullptr)
        return E_INVALIDARG;
    if (!m_bPins)
        return CWnd::get_accChildCount(pcountChildren);
    // Separators need no kind of their own here, because captions and separators both count as one
    // child.
    auto kindOf = [this](int i) { return IsCaptionItem(i) ? CVizoListBoxCore::AccCaption : CVizoListBoxCore::AccItem; };
    *pcountChildren = CVizoListBoxCore::AccChildCount(GetCount(), TRUE, kindOf);
    return S_OK;
}

// Children are simple elements without an IDispatch of their own. The null pointer with S_FALSE
// sends the client back to this object, to be asked with the child id.
HRESULT CVizoListBox::get_accChild(VARIANT varChild, IDispatch** ppdispChild)
{
    if (ppdispChild == nullptr)
        return E_INVALIDARG;
    *ppdispChild = nullptr;
    return S_FALSE;
}

HRESULT CVizoListBox::get_accName(VARIANT varChild, BSTR* pszName)
{
    if (pszName == nullptr)
        return E_INVALIDARG;
    if (!m_bPins || !IsChildId(varChild))
        return CWnd::get_accName(varChild, pszName);
    *pszName = nullptr;
    int nItem = -1;
    const int nKind = AccChildFromId(varChild.lVal, nItem);
    if (nKind == CVizoListBoxCore::AccNone)
        return S_FALSE;
    CString strText;
    // Without LBS_HASSTRINGS the control returns item data instead of text, so the name is then
    // built from an empty string.
    if (GetListStyle() & LBS_HASSTRINGS)
        GetText(nItem, strText);
    CString strName;
    // The pin repeats its item's text to tell the pins apart: an item "Report" gives "pin button
    // Report".
    if (nKind == CVizoListBoxCore::AccPin)
        strName = L"pin button " + strText;
    else if (nKind == CVizoListBoxCore::AccSeparator)
        strName = L"Separator";
    else
        strName = strText;
    *pszName = SysAllocString(static_cast<LPCWSTR>(strName));
    return S_OK;
}

HRESULT CVizoListBox::get_accValue(VARIANT varChild, BSTR* pszValue)
{
    if (pszValue == nullptr)
        return E_INVALIDARG;
    if (IsChildId(varChild)) {
        *pszValue = nullptr;
        return S_FALSE;
    }
    return CWnd::get_accValue(varChild, pszValue);
}

HRESULT CVizoListBox::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    if (pvarRole == nullptr)
        return E_INVALIDARG;
    // Unlike the name, the role is worked out here without pins too; id n then stands for item n -
    // 1.
    if (!IsChildId(varChild))
        return CWnd::get_accRole(varChild, pvarRole);
    int nItem = -1;
    switch (AccChildFromId(varChild.lVal, nItem)) {
    case CVizoListBoxCore::AccPin: SetAccI4(pvarRole, ROLE_SYSTEM_PUSHBUTTON); return S_OK;
    case CVizoListBoxCore::AccItem: SetAccI4(pvarRole, ROLE_SYSTEM_LISTITEM); return S_OK;
    case CVizoListBoxCore::AccCaption: SetAccI4(pvarRole, ROLE_SYSTEM_STATICTEXT); return S_OK;
    case CVizoListBoxCore::AccSeparator: SetAccI4(pvarRole, ROLE_SYSTEM_SEPARATOR); return S_OK;
    // An unknown id leaves the result as VT_EMPTY, not as whatever the caller passed in.
    default: VariantInit(pvarRole); return S_FALSE;
    }
}

HRESULT CVizoListBox::get_accState(VARIANT varChild, VARIANT* pvarState)
{
    if (pvarState == nullptr)
        return E_INVALIDARG;
    // The base class runs first so that its flags, if it delivers any, stay in place; the code
    // below only adds bits.
    const HRESULT hr = CWnd::get_accState(varChild, pvarState);
    if (!m_bPins || !IsChildId(varChild))
        return hr;
    int nItem = -1;
    const int nKind = AccChildFromId(varChild.lVal, nItem);
    if (nKind == CVizoListBoxCore::AccNone)
        return S_FALSE;
    // The bits are added to lVal, which is meaningful only in a VT_I4, so any other type is
    // replaced by a zero state.
    if (pvarState->vt != VT_I4)
        SetAccI4(pvarState, 0);
    auto& state = pvarState->lVal;
    // A pin shares its item's enabled state; captions and separators are not marked unavailable
    // here.
    if ((nKind == CVizoListBoxCore::AccPin || nKind == CVizoListBoxCore::AccItem) && !IsEnabled(nItem))
        state |= STATE_SYSTEM_UNAVAILABLE;
    if (nKind == CVizoListBoxCore::AccPin) {
        state |= STATE_SYSTEM_FOCUSABLE;
        if (m_bHotPin)
            state |= STATE_SYSTEM_FOCUSED;
        if (IsItemPinned(nItem))
            state |= STATE_SYSTEM_PRESSED;
    } else if (nKind == CVizoListBoxCore::AccItem) {
        state |= STATE_SYSTEM_FOCUSABLE;
        if (nItem == m_nHotItem)
            state |= STATE_SYSTEM_FOCUSED;
    }
    return S_OK;
}

HRESULT CVizoListBox::get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction)
{
    if (pszDefaultAction == nullptr)
        return E_INVALIDARG;
    if (!IsChildId(varChild))
        return CWnd::get_accDefaultAction(varChild, pszDefaultAction);
    *pszDefaultAction = nullptr;
    int nItem = -1;
    const int nKind = AccChildFromId(varChild.lVal, nItem);
    if (nKind == CVizoListBoxCore::AccNone)
        return S_FALSE;
    // Captions and separators succeed with an empty string, while an unknown id gives S_FALSE and
    // a null pointer.
    LPCWSTR psz = nKind == CVizoListBoxCore::AccPin ? L"Click" : nKind == CVizoListBoxCore::AccItem ? L"Double-Click" : L"";
    *pszDefaultAction = SysAllocString(psz);
    return S_OK;
}

HRESULT CVizoListBox::accDoDefaultAction(VARIANT varChild)
{
    if (!IsChildId(varChild))
        return CWnd::accDoDefaultAction(varChild);
    int nItem = -1;
    const int nKind = AccChildFromId(varChild.lVal, nItem);
    // AccNone is tested first, so IsEnabled is not asked about index -1. A disabled item refuses
    // both the choice and the click on its pin.
    if (nKind == CVizoListBoxCore::AccNone || nKind == CVizoListBoxCore::AccCaption ||
        nKind == CVizoListBoxCore::AccSeparator || !IsEnabled(nItem))
        return S_FALSE;
    if (nKind == CVizoListBoxCore::AccPin)
        OnClickPin(nItem);
    else
        OnChooseItem(nItem);
    return S_OK;
}

HRESULT CVizoListBox::get_accDescription(VARIANT varChild, BSTR* pszDescription)
{
    if (pszDescription == nullptr)
        return E_INVALIDARG;
    if (!IsChildId(varChild))
        return CWnd::get_accDescription(varChild, pszDescription);
    *pszDescription = nullptr;
    int nItem = -1;
    if (AccChildFromId(varChild.lVal, nItem) == CVizoListBoxCore::AccNone)
        return S_FALSE;
    LPCTSTR psz = nullptr;
    // The description shown in the list wins. A missing or empty one falls back to the tooltip
    // description, and only a null there gives S_FALSE. A pin reports the same text as its item.
    if (m_nDescriptionRows > 0)
        psz = GetItemDescription(nItem);
    if (psz == nullptr || *psz == 0)
        psz = GetItemToolTipDescription(nItem);
    if (psz == nullptr)
        return S_FALSE;
    *pszDescription = SysAllocString(psz);
    return S_OK;
}

HRESULT CVizoListBox::accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild)
{
    if (pxLeft == nullptr || pyTop == nullptr || pcxWidth == nullptr || pcyHeight == nullptr)
        return E_INVALIDARG;
    if (!m_bPins || !IsChildId(varChild))
        return CWnd::accLocation(pxLeft, pyTop, pcxWidth, pcyHeight, varChild);
    int nItem = -1;
    const int nKind = AccChildFromId(varChild.lVal, nItem);
    CRect rect;
    // The order matters: GetItemRect runs only for a valid index. On S_FALSE the four outputs are
    // left untouched.
    if (nKind == CVizoListBoxCore::AccNone || GetItemRect(nItem, rect) == LB_ERR)
        return S_FALSE;
    // A pin covers the right end of its item, the item ends where it starts.
    const CRect rectPin = GetPinRect(rect);
    // An item from 0 to 200 whose pin starts at 180 is reported 180 wide. Captions and separators
    // keep the full width.
    if (nKind == CVizoListBoxCore::AccPin)
        rect = rectPin;
    else if (nKind == CVizoListBoxCore::AccItem)
        rect.right = rectPin.left;
    // Accessibility coordinates are screen coordinates, while GetItemRect works in client ones.
    ClientToScreen(rect);
    *pxLeft = rect.left;
    *pyTop = rect.top;
    *pcxWidth = rect.Width();
    *pcyHeight = rect.Height();
    return S_OK;
}

// The counterpart of accLocation: turns a screen point into a child id. A point on no item leaves
// nId at 0, which is CHILDID_SELF, the list itself.
HRESULT CVizoListBox::accHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    if (pvarChild == nullptr)
        return E_INVALIDARG;
    if (!m_bPins)
        return CWnd::accHitTest(xLeft, yTop, pvarChild);
    CPoint pt(xLeft, yTop);
    ScreenToClient(&pt);
    long nId = 0;
    const int nCount = GetCount();
    // GetTopIndex may return -1, which must not be used as an index.
    for (int i = std::max(0, GetTopIndex()); i < nCount; ++i) {
        CRect rect;
        if (GetItemRect(i, rect) == LB_ERR)
            break;
        if (!rect.PtInRect(pt))
            continue;
        auto kindOf = [this](int k) {
            if (!IsCaptionItem(k))
                return CVizoListBoxCore::AccItem;
            return IsSeparatorItem(k) ? CVizoListBoxCore::AccSeparator : CVizoListBoxCore::AccCaption;
        };
        // Captions have no pin, so their right end belongs to the caption itself.
        const BOOL bPin = !IsCaptionItem(i) && GetPinRect(rect).PtInRect(pt);
        nId = CVizoListBoxCore::AccIdOf(i, bPin, nCount, TRUE, kindOf);
        break;
    }
    SetAccI4(pvarChild, nId);
    return S_OK;
}

// The caption bar as an accessible object: its button, its close button and
// its links are simple children, numbered afresh at every child count.
#include "VizoCaptionBar.h"

#include "VizoCaptionBarLayout.h"

#include "Bstr.h"

namespace {

// Answers accessibility queries about the bar from the layout rectangles and the pressed, hot and
// enabled flags kept by the rest of the class. A query for the bar itself is answered here, while
// a child id is passed on to the base class. Child ids are positions in m_mapChildIds, counted
// from 1, so the methods that index that table first call get_accChildCount to rebuild it. An id
// therefore holds only as long as the same elements are shown.
constexpr int kAccButton = 0;
constexpr int kAccClose = 1;
constexpr int kAccLink = 2;

// A variant of another type than VT_I4 counts as the bar itself, not as a child.
BOOL IsCaptionChildId(const VARIANT& var)
{
    return var.vt == VT_I4 && var.lVal != CHILDID_SELF;
}

} // namespace

// Rebuilds the id table as well as counting. The order is button, close button, links: with a
// button, no close button and two links, id 1 is the button and ids 2 and 3 are links 0 and 1.
// Once the button is removed, link 0 becomes id 1.
HRESULT CVizoCaptionBar::get_accChildCount(long* pcountChildren)
{
    if (pcountChildren == nullptr)
        return E_INVALIDARG;
    m_mapChildIds.clear();
    if (m_uiBtnID != 0 && !m_rectButton.IsRectEmpty())
        m_mapChildIds.emplace_back(kAccButton, 0);
    if (!m_rectClose.IsRectEmpty())
        m_mapChildIds.emplace_back(kAccClose, 0);
    // Link rectangles are not tested for being empty, so the stored index always matches the
    // position in m_arLinkRects.
    for (size_t i = 0; i < m_arLinkRects.size(); ++i)
        m_mapChildIds.emplace_back(kAccLink, static_cast<int>(i));
    *pcountChildren = static_cast<long>(m_mapChildIds.size());
    return S_OK;
}

HRESULT CVizoCaptionBar::get_accChild(VARIANT, IDispatch** ppdispChild)
{
    if (ppdispChild == nullptr)
        return E_INVALIDARG;
    *ppdispChild = nullptr;
    // S_FALSE with a null pointer tells the client that the child has no object of its own and is
    // to be queried through the bar by its id.
    return S_FALSE;
}

BOOL CVizoCaptionBar::SetAccDataForChild(long lChildId)
{
    m_AccData.Clear();
    long nCount = 0;
    get_accChildCount(&nCount);
    // Ids run from 1, so 0 (CHILDID_SELF) is refused too, before SetValid is reached.
    if (lChildId < 1 || lChildId > nCount)
        return FALSE;
    const auto [nKind, nIndex] = m_mapChildIds[static_cast<size_t>(lChildId - 1)];
    CRect rect;
    if (nKind == kAccButton) {
        m_AccData.m_strAccName = m_strBtnText;
        m_AccData.m_strAccDefAction = m_bBtnHasDropDown ? L"Open" : L"Press";
        m_AccData.m_strDescription = m_strBtnDescription;
        m_AccData.m_nAccRole = m_bBtnHasDropDown ? ROLE_SYSTEM_BUTTONDROPDOWN : ROLE_SYSTEM_PUSHBUTTON;
        // A pressed button is also reported as focused.
        m_AccData.m_nAccState = STATE_SYSTEM_FOCUSABLE | (m_bBtnEnabled ? 0 : STATE_SYSTEM_UNAVAILABLE) |
                                (m_bBtnPressed ? STATE_SYSTEM_PRESSED | STATE_SYSTEM_FOCUSED : 0) |
                                (m_bBtnHighlighted ? STATE_SYSTEM_HOTTRACKED : 0);
        rect = m_rectButton;
    } else if (nKind == kAccClose) {
        m_AccData.m_strAccName = L"Close";
        m_AccData.m_strAccDefAction = L"Press";
        m_AccData.m_strDescription = L"Close CaptionBar button";
        m_AccData.m_nAccRole = ROLE_SYSTEM_PUSHBUTTON;
        m_AccData.m_nAccState = STATE_SYSTEM_FOCUSABLE |
                                (m_bCloseBtnPressed ? STATE_SYSTEM_PRESSED | STATE_SYSTEM_FOCUSED : 0) |
                                (m_bCloseBtnHighlighted ? STATE_SYSTEM_HOTTRACKED : 0);
        rect = m_rectClose;
    } else {
        int nLink = 0;
        // Finds the text of link nIndex by counting link parts only; the && keeps nLink from
        // advancing on other parts. With parts plain, link, plain, link and nIndex 1, part 1
        // raises nLink to 1 and part 3 matches.
        for (size_t i = 0; i < m_arTextParts.size() && i < m_arPartKinds.size(); ++i)
            if (m_arPartKinds[i] == CVizoCaptionBarLayout::Link && nLink++ == nIndex) {
                m_AccData.m_strAccName = m_arTextParts[i];
                break;
            }
        m_AccData.m_strAccDefAction = L"Jump";
        m_AccData.m_nAccRole = ROLE_SYSTEM_LINK;
        m_AccData.m_nAccState = STATE_SYSTEM_FOCUSABLE | (nIndex == m_nPressedLink ? STATE_SYSTEM_FOCUSED : 0) |
                                (nIndex == m_nHotLink ? STATE_SYSTEM_HOTTRACKED : 0);
        rect = m_arLinkRects[static_cast<size_t>(nIndex)];
    }
    // The layout rectangles are in client coordinates, but accessibility locations are in screen
    // coordinates. Without a window the rectangle stays unconverted.
    if (GetSafeHwnd() != nullptr)
        ClientToScreen(&rect);
    m_AccData.m_rectAccLocation = rect;
    m_AccData.SetValid();
    return TRUE;
}

HRESULT CVizoCaptionBar::get_accName(VARIANT varChild, BSTR* pszName)
{
    if (pszName == nullptr)
        return E_INVALIDARG;
    if (IsCaptionChildId(varChild))
        return CVizoControlBar::get_accName(varChild, pszName);
    *pszName = ::SysAllocString(L"Caption Bar");
    return S_OK;
}

HRESULT CVizoCaptionBar::get_accValue(VARIANT varChild, BSTR* pszValue)
{
    if (pszValue == nullptr)
        return E_INVALIDARG;
    if (IsCaptionChildId(varChild))
        return CVizoControlBar::get_accValue(varChild, pszValue);
    // The markers are stripped from a copy, since m_strText still needs them to mark bold words
    // and links.
    CString str = m_strText;
    str.Remove(L'\a');
    str.Remove(L'\b');
    *pszValue = ::SysAllocString(str.GetString());
    return S_OK;
}

HRESULT CVizoCaptionBar::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    if (pvarRole == nullptr)
        return E_INVALIDARG;
    if (IsCaptionChildId(varChild))
        return CVizoControlBar::get_accRole(varChild, pvarRole);
    pvarRole->vt = VT_I4;
    pvarRole->lVal = ROLE_SYSTEM_CLIENT;
    return S_OK;
}

HRESULT CVizoCaptionBar::get_accState(VARIANT varChild, VARIANT* pvarState)
{
    if (pvarState == nullptr)
        return E_INVALIDARG;
    if (IsCaptionChildId(varChild))
        return CVizoControlBar::get_accState(varChild, pvarState);
    pvarState->vt = VT_I4;
    pvarState->lVal = 0;
    return S_OK;
}

HRESULT CVizoCaptionBar::accHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    if (pvarChild == nullptr)
        return E_INVALIDARG;
    CPoint pt(xLeft, yTop);
    if (GetSafeHwnd() != nullptr)
        ScreenToClient(&pt);
    long nCount = 0;
    get_accChildCount(&nCount);
    const int nLink = HitTestLink(pt);
    pvarChild->vt = VT_I4;
    // The bar itself is the answer unless a child below matches; the first match in id order wins.
    pvarChild->lVal = CHILDID_SELF;
    for (long n = 1; n <= nCount; ++n) {
        const auto [nKind, nIndex] = m_mapChildIds[static_cast<size_t>(n - 1)];
        if ((nKind == kAccButton && m_rectButton.PtInRect(pt)) || (nKind == kAccClose && m_rectClose.PtInRect(pt)) ||
            (nKind == kAccLink && nIndex == nLink)) {
            pvarChild->lVal = n;
            break;
        }
    }
    return S_OK;
}

HRESULT CVizoCaptionBar::accDoDefaultAction(VARIANT varChild)
{
    if (varChild.vt != VT_I4)
        return E_INVALIDARG;
    long nCount = 0;
    get_accChildCount(&nCount);
    // The bar itself has no default action, so id 0 gives S_FALSE, as does an id past the end.
    if (varChild.lVal < 1 || varChild.lVal > nCount)
        return S_FALSE;
    const auto [nKind, nIndex] = m_mapChildIds[static_cast<size_t>(varChild.lVal - 1)];
    CWnd* pWnd = GetNotifyWnd();
    if (nKind == kAccButton) {
        // A disabled button sends nothing, yet the call still returns S_OK.
        if (pWnd != nullptr && m_bBtnEnabled)
            pWnd->SendMessage(WM_COMMAND, m_uiBtnID);
    } else if (nKind == kAccClose) {
        // Closing needs no window to notify, but CanCloseBar can veto it.
        if (CanCloseBar())
            ShowControlBar(FALSE, FALSE, FALSE);
    } else if (pWnd != nullptr) {
        pWnd->SendMessage(GetHyperlinkMessage(), static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(this));
    }
    return S_OK;
}

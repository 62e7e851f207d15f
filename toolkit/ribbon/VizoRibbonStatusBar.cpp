/*
 * Creates the status bar window and keeps the ribbon elements shown on it. Elements go into a main
 * or an extended list, both owned by the bar and deleted with it. Adding one also discards the
 * cached element objects, which the bar owns too.
 */
#include "VizoRibbonStatusBar.h"

#include "VizoBaseRibbonElement.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CVizoRibbonStatusBar, CVizoStatusBar)

BOOL CVizoRibbonStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    // A second call on an existing window fails here before it changes anything.
    if (pParentWnd == nullptr || pParentWnd->GetSafeHwnd() == nullptr || GetSafeHwnd() != nullptr)
        return FALSE;
    // The low 16 bits are the bar's own style and the high 16 the window style; the default leaves
    // 0x8000 here.
    m_dwBarStyle = dwStyle & 0xFFFFu;
    const LPCTSTR cls = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW),
                                            reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    const CSize size = CalcFixedLayout(FALSE, TRUE);
    return CWnd::CreateEx(0, cls, L"", (dwStyle & 0xFFFF0000u) | WS_CHILD, 0, 0, 1, size.cy,
                          pParentWnd->GetSafeHwnd(), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)));
}

// Ignores its arguments and needs no window, so Create can ask for the height beforehand.
CSize CVizoRibbonStatusBar::CalcFixedLayout(BOOL /*bStretch*/, BOOL /*bHorz*/)
{
    return CSize(32767, 22);
}

CVizoRibbonStatusBar::~CVizoRibbonStatusBar()
{
    RemoveAllCachedElements();
    for (CVizoBaseRibbonElement* p : m_arElements)
        delete p;
    for (CVizoBaseRibbonElement* p : m_arExElements)
        delete p;
}

// Takes ownership. Add an element once and to one part only, since the destructor deletes each
// entry of both lists. A null element is ignored.
void CVizoRibbonStatusBar::AddElement(CVizoBaseRibbonElement* pElement, LPCTSTR lpszLabel, BOOL bIsVisible)
{
    if (pElement == nullptr)
        return;
    pElement->m_bOnStatusBar = TRUE;
    pElement->m_pRibbonStatusBar = this;
    m_arElements.push_back(pElement);
    m_arLabels.emplace_back(lpszLabel != nullptr ? lpszLabel : L"");
    m_arVisible.push_back(bIsVisible);
    RemoveAllCachedElements();
}

void CVizoRibbonStatusBar::AddExtendedElement(CVizoBaseRibbonElement* pElement, LPCTSTR lpszLabel, BOOL bIsVisible)
{
    if (pElement == nullptr)
        return;
    pElement->m_bOnStatusBar = TRUE;
    pElement->m_pRibbonStatusBar = this;
    m_arExElements.push_back(pElement);
    // Labels and visibility flags of both parts share these two arrays, in the order of the calls.
    m_arLabels.emplace_back(lpszLabel != nullptr ? lpszLabel : L"");
    m_arVisible.push_back(bIsVisible);
    RemoveAllCachedElements();
}

BOOL CVizoRibbonStatusBar::IsExtendedElement(const CVizoBaseRibbonElement* pElement) const
{
    return pElement != nullptr && std::find(m_arExElements.begin(), m_arExElements.end(), pElement) != m_arExElements.end();
}

void CVizoRibbonStatusBar::RemoveAllCachedElements()
{
    for (CVizoBaseRibbonElement* p : m_arCachedElements)
        delete p;
    // Emptied after the deletes so that no dangling pointers remain; the destructor and both add
    // methods can then call this repeatedly.
    m_arCachedElements.clear();
}

#include "OleDropTarget.h"

#include "Wnd.h"

namespace {

const wchar_t kDropTargetProp[] = L"LumbrOleDropTarget";

} // namespace

IMPLEMENT_DYNAMIC(COleDropTarget, CCmdTarget)

COleDropTarget::~COleDropTarget()
{
    Revoke();
}

BOOL COleDropTarget::Register(CWnd* pWnd)
{
    HWND hWnd = AfxGetSafeHwnd(pWnd);
    if (!hWnd || m_hWnd)
        return FALSE;
    // One target per window, as the system allows.
    if (::GetPropW(hWnd, kDropTargetProp))
        return FALSE;
    if (!::SetPropW(hWnd, kDropTargetProp, static_cast<HANDLE>(this)))
        return FALSE;
    m_hWnd = hWnd;
    return TRUE;
}

void COleDropTarget::Revoke()
{
    // The property goes with a destroyed window; a live one still names us.
    if (m_hWnd && ::IsWindow(m_hWnd) && ::GetPropW(m_hWnd, kDropTargetProp) == static_cast<HANDLE>(this))
        ::RemovePropW(m_hWnd, kDropTargetProp);
    m_hWnd = nullptr;
}

COleDropTarget* COleDropTarget::FindTarget(HWND hWnd, HWND* phWnd)
{
    // Bounded by the depth of the window tree: each step goes one parent up.
    while (hWnd) {
        if (HANDLE h = ::GetPropW(hWnd, kDropTargetProp)) {
            if (phWnd)
                *phWnd = hWnd;
            return static_cast<COleDropTarget*>(h);
        }
        if (!(::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD))
            break;
        hWnd = ::GetParent(hWnd);
    }
    if (phWnd)
        *phWnd = nullptr;
    return nullptr;
}

DROPEFFECT COleDropTarget::OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint)
{
    return DROPEFFECT_NONE;
}

DROPEFFECT COleDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint)
{
    return DROPEFFECT_NONE;
}

BOOL COleDropTarget::OnDrop(CWnd*, COleDataObject*, DROPEFFECT, CPoint)
{
    return FALSE;
}

DROPEFFECT COleDropTarget::OnDropEx(CWnd*, COleDataObject*, DROPEFFECT, DROPEFFECT, CPoint)
{
    return static_cast<DROPEFFECT>(-1);
}

void COleDropTarget::OnDragLeave(CWnd*) {}

DROPEFFECT COleDropTarget::OnDragScroll(CWnd*, DWORD, CPoint)
{
    return DROPEFFECT_NONE;
}

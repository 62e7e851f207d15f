#include "VizoEditListEdit.h"

#include "VizoEditListBase.h"

#include "WinUser.h"

IMPLEMENT_DYNAMIC(CVizoEditListEdit, CVizoEdit)

void CVizoEditListEdit::OnBrowse()
{
    if (m_pOwnerList == nullptr)
        return;
    m_pOwnerList->OnBrowseItem();
    if (m_pOwnerList->GetSafeHwnd() != nullptr)
        m_pOwnerList->SetFocus();
}

LRESULT CVizoEditListEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_bInPlaceEdit) {
        // The list would size the editor to the label and frame it: it keeps
        // the size the box gave it and no frame.
        if (message == WM_NCCALCSIZE)
            return 0;
        if (message == WM_WINDOWPOSCHANGING)
            reinterpret_cast<WINDOWPOS*>(lParam)->flags |= SWP_NOSIZE;
    }
    return CVizoEdit::WindowProc(message, wParam, lParam);
}

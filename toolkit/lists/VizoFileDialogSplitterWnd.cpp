#include "VizoFileDialogSplitterWnd.h"

#include "VizoRegisteredMessages.h"

IMPLEMENT_DYNAMIC(CVizoFileDialogSplitterWnd, CVizoSplitterWnd)

LRESULT CVizoFileDialogSplitterWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == VIZOMSG_VIZOM_CHANGE_CURRENT_FOLDER && message != 0) {
        if (CWnd* pParent = GetParent())
            pParent->SendMessage(message, wParam, lParam);
        return 0;
    }
    return CVizoSplitterWnd::WindowProc(message, wParam, lParam);
}

BOOL CVizoFileDialogSplitterWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // A folder of thousands of items sends one insertion each; the pane has
    // nothing to do with them, the list's own reflection is all they need.
    const auto* pHdr = reinterpret_cast<const NMHDR*>(lParam);
    if (pHdr != nullptr && pHdr->code == LVN_INSERTITEM) {
        if (!CWnd::OnNotify(wParam, lParam, pResult) && pResult != nullptr)
            *pResult = 0;
        return TRUE;
    }
    return CVizoSplitterWnd::OnNotify(wParam, lParam, pResult);
}

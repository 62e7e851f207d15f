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

#include "VizoEditEx.h"

BOOL CVizoEditEx::PreTranslateMessage(MSG* pMsg)
{
    // Shift does not matter: Ctrl+Shift+A selects all as well.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == 0x41 && (::GetKeyState(VK_CONTROL) & 0x8000) != 0) {
        SetSel(0, -1);
        SendMessage(EM_SCROLLCARET, 0, 0);
        return TRUE;
    }
    return CVizoEdit::PreTranslateMessage(pMsg);
}

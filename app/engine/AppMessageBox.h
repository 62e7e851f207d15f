// The engine's message boxes, kept in one place so that the toolkit's own
// box can take over: the engine may not link the toolkit, so the
// application's start-up hands the toolkit's box in through a hook. Without
// one both go to the platform's plain message box, which tests replace with
// a recorder.
#pragma once

#include "WinTypes.h"

// The toolkit's application message box: the application's name as
// caption, modal. Returns the pressed button's id. Asked for on a worker
// thread, the box is shown by the user-interface thread.
int VIZOShowAppMessageBox(LPCWSTR text, UINT style = 0, UINT helpId = 0, LPCWSTR checkBoxText = nullptr,
                          BOOL* checkState = nullptr);

// The class library's application message box (used for an unreadable list
// file).
int AppMessageBox(LPCWSTR text, UINT type = 0);

// Caption of both boxes: the product name unless the application sets
// another.
void SetAppMessageBoxCaption(LPCWSTR caption);

// The box that shows VIZOShowAppMessageBox's requests once the toolkit is up
// (text, style, caption, check-box text or null, check state or null; answers
// the button's id). Null returns to the plain box. Answers the previous hook.
using AppMessageBoxHook = int (*)(LPCWSTR text, UINT style, LPCWSTR caption, LPCWSTR checkBoxText,
                                  BOOL* checkState);
AppMessageBoxHook SetAppMessageBoxHook(AppMessageBoxHook hook);

// The engine's message boxes, kept in one place so that the toolkit's own
// box can take over later. Until then both go to the platform's plain
// message box, which tests replace with a recorder.
#pragma once

#include "WinTypes.h"

// The toolkit's application message box: the application's name as
// caption, OK only, modal. Returns the pressed button's id.
int VIZOShowAppMessageBox(LPCWSTR text, UINT style = 0, UINT helpId = 0, LPCWSTR checkBoxText = nullptr,
                          BOOL* checkState = nullptr);

// The class library's application message box (used for an unreadable list
// file).
int AppMessageBox(LPCWSTR text, UINT type = 0);

// Caption of both boxes: the product name unless the application sets
// another.
void SetAppMessageBoxCaption(LPCWSTR caption);

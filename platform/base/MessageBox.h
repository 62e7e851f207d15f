// The plain system message box. Until windows exist the box goes to a
// replaceable handler: the default writes the text to standard error and
// answers as if the first button were pressed; tests install a recorder.
// Asked for on a worker thread, the box is shown by the user-interface
// thread (through the marshal the window system installs) while the worker
// waits for the answer.
#pragma once

#include "WinTypes.h"

#include <functional>

#define MB_OK 0x00000000u
#define MB_OKCANCEL 0x00000001u
#define MB_ABORTRETRYIGNORE 0x00000002u
#define MB_YESNOCANCEL 0x00000003u
#define MB_YESNO 0x00000004u
#define MB_RETRYCANCEL 0x00000005u
#define MB_ICONHAND 0x00000010u
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONQUESTION 0x00000020u
#define MB_ICONEXCLAMATION 0x00000030u
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONASTERISK 0x00000040u
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_TYPEMASK 0x0000000Fu
#define MB_ICONMASK 0x000000F0u
#define MB_TASKMODAL 0x00002000u
#define MB_TOPMOST 0x00040000u

#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);

using MessageBoxHandler = std::function<int(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type)>;
// Replaces the handler; returns the previous one. An empty handler restores
// the default.
MessageBoxHandler PlatformSetMessageBoxHandler(MessageBoxHandler handler);

// Runs `show` on the user-interface thread and stores its answer; false
// when there is none or the caller is on it (the box is then shown on the
// calling thread). The window system installs it.
using MessageBoxMarshal = bool (*)(const std::function<int()>& show, int* result);
void PlatformSetMessageBoxMarshal(MessageBoxMarshal marshal);

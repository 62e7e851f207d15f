// The system message box. A test can install a handler that answers in its
// place. Otherwise the layer with the dialog manager installs the window box
// (PlatformSetWindowMessageBox), which shows a real modal box once the window
// system runs; a program that never started it gets the console box, which
// writes the text to standard error and answers as if the first button were
// pressed. Asked for on a worker thread, the box is shown by the
// user-interface thread (through the marshal the window system installs)
// while the worker waits for the answer.
#pragma once

#include "WinTypes.h"

#include <functional>

#define MB_OK 0x00000000u
#define MB_OKCANCEL 0x00000001u
#define MB_ABORTRETRYIGNORE 0x00000002u
#define MB_YESNOCANCEL 0x00000003u
#define MB_YESNO 0x00000004u
#define MB_RETRYCANCEL 0x00000005u
#define MB_CANCELTRYCONTINUE 0x00000006u
#define MB_ICONHAND 0x00000010u
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONQUESTION 0x00000020u
#define MB_ICONEXCLAMATION 0x00000030u
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONASTERISK 0x00000040u
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_USERICON 0x00000080u
#define MB_DEFBUTTON1 0x00000000u
#define MB_DEFBUTTON2 0x00000100u
#define MB_DEFBUTTON3 0x00000200u
#define MB_DEFBUTTON4 0x00000300u
#define MB_APPLMODAL 0x00000000u
#define MB_SYSTEMMODAL 0x00001000u
#define MB_TASKMODAL 0x00002000u
#define MB_HELP 0x00004000u
#define MB_NOFOCUS 0x00008000u
#define MB_SETFOREGROUND 0x00010000u
#define MB_DEFAULT_DESKTOP_ONLY 0x00020000u
#define MB_TOPMOST 0x00040000u
#define MB_RIGHT 0x00080000u
#define MB_RTLREADING 0x00100000u
#define MB_TYPEMASK 0x0000000Fu
#define MB_ICONMASK 0x000000F0u
#define MB_DEFMASK 0x00000F00u
#define MB_MODEMASK 0x00003000u
#define MB_MISCMASK 0x0000C000u

#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7
#define IDCLOSE 8
#define IDHELP 9
#define IDTRYAGAIN 10
#define IDCONTINUE 11

#ifndef ERROR_INVALID_MSGBOX_STYLE
#define ERROR_INVALID_MSGBOX_STYLE 1158L
#endif

#ifndef LUMBR_HELPINFO_DEFINED
#define LUMBR_HELPINFO_DEFINED
struct HELPINFO {
    UINT cbSize;
    int iContextType;
    int iCtrlId;
    HANDLE hItemHandle;
    DWORD_PTR dwContextId;
    POINT MousePos;
};
using LPHELPINFO = HELPINFO*;
#endif

using MSGBOXCALLBACK = void (*)(LPHELPINFO lpHelpInfo);

// lpszText, lpszCaption and lpszIcon may be resource ids in hInstance;
// MB_USERICON takes lpszIcon from there. The Help button (MB_HELP) and F1
// call lpfnMsgBoxCallback, or send WM_HELP to the owner without one.
struct MSGBOXPARAMSW {
    UINT cbSize;
    HWND hwndOwner;
    HINSTANCE hInstance;
    LPCWSTR lpszText;
    LPCWSTR lpszCaption;
    DWORD dwStyle;
    LPCWSTR lpszIcon;
    DWORD_PTR dwContextHelpId;
    MSGBOXCALLBACK lpfnMsgBoxCallback;
    DWORD dwLanguageId;
};
using LPMSGBOXPARAMSW = MSGBOXPARAMSW*;
using LPCMSGBOXPARAMSW = const MSGBOXPARAMSW*;

// The answer is the id of the button chosen; 0 with ERROR_INVALID_MSGBOX_STYLE
// for a button set that does not exist.
int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
int MessageBoxExW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type, WORD wLanguageId);
int MessageBoxIndirectW(const MSGBOXPARAMSW* params);

using MessageBoxHandler = std::function<int(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type)>;
// Replaces the handler; returns the previous one. An empty handler restores
// the default.
MessageBoxHandler PlatformSetMessageBoxHandler(MessageBoxHandler handler);

// The real box, installed by the layer that has the dialog manager. It
// answers false, leaving the box to the console, when the window system has
// not been started.
using WindowMessageBox = bool (*)(const MSGBOXPARAMSW& params, int* result);
void PlatformSetWindowMessageBox(WindowMessageBox box);

// Runs `show` on the user-interface thread and stores its answer; false
// when there is none or the caller is on it (the box is then shown on the
// calling thread). The window system installs it.
using MessageBoxMarshal = bool (*)(const std::function<int()>& show, int* result);
void PlatformSetMessageBoxMarshal(MessageBoxMarshal marshal);

// The answer an open box gives when the program is asked to close: what
// Escape answers (Cancel; OK for a lone OK) and, for the sets that Escape
// cannot answer, the one that goes ahead with nothing (No; Abort).
int PlatformMessageBoxCloseAnswer(UINT type);

// Runs a box of another kind where MessageBoxW runs its own: on the
// user-interface thread through the marshal, else on the calling thread.
int PlatformRunMessageBox(const std::function<int()>& show);

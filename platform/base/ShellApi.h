// Shell services: the user's special folders and opening web pages and
// files with the desktop's opener.
#pragma once

#include "WinTypes.h"

#include <string>
#include <vector>

#define CSIDL_DESKTOP 0x0000
#define CSIDL_PROGRAMS 0x0002
#define CSIDL_PERSONAL 0x0005
#define CSIDL_MYDOCUMENTS CSIDL_PERSONAL
#define CSIDL_FAVORITES 0x0006
#define CSIDL_STARTUP 0x0007
#define CSIDL_RECENT 0x0008
#define CSIDL_SENDTO 0x0009
#define CSIDL_STARTMENU 0x000B
#define CSIDL_MYMUSIC 0x000D
#define CSIDL_MYVIDEO 0x000E
#define CSIDL_DESKTOPDIRECTORY 0x0010
#define CSIDL_DRIVES 0x0011
#define CSIDL_FONTS 0x0014
#define CSIDL_TEMPLATES 0x0015
#define CSIDL_APPDATA 0x001A
#define CSIDL_LOCAL_APPDATA 0x001C
#define CSIDL_COMMON_APPDATA 0x0023
#define CSIDL_WINDOWS 0x0024
#define CSIDL_SYSTEM 0x0025
#define CSIDL_PROGRAM_FILES 0x0026
#define CSIDL_MYPICTURES 0x0027
#define CSIDL_PROFILE 0x0028
#define CSIDL_FLAG_CREATE 0x8000
#define CSIDL_FLAG_MASK 0xFF00
#define SHGFP_TYPE_CURRENT 0
#define SHGFP_TYPE_DEFAULT 1

// Documents: the XDG documents folder (user-dirs.dirs), else home. Desktop,
// pictures, music, videos and templates likewise. Application data (roaming,
// local and common) is the XDG data folder ($XDG_DATA_HOME or
// ~/.local/share); the profile is home. Other folders do not exist here.
// The buffer holds MAX_PATH characters; a longer path is a failure.
BOOL SHGetSpecialFolderPathW(HWND owner, LPWSTR path, int csidl, BOOL create);
// The same folder as a native path of any length; empty for none.
std::string PlatformShellFolderPath(int csidl);

// No task bar groups windows by an application id here: the id is only
// recorded (and answered), and the call succeeds.
HRESULT SetCurrentProcessExplicitAppUserModelID(LPCWSTR appId);
HRESULT GetCurrentProcessExplicitAppUserModelID(std::wstring& appId);
HRESULT SHGetFolderPathW(HWND owner, int csidl, HANDLE token, DWORD flags, LPWSTR path);

#define SEE_MASK_DEFAULT 0x00000000u
#define SEE_MASK_NOCLOSEPROCESS 0x00000040u
#define SEE_MASK_FLAG_NO_UI 0x00000400u
#define SEE_MASK_NOASYNC 0x00000100u
// Ours: an executable file goes to the opener like a document, never runs
// (for targets that come from data, such as a link's caption).
#define SEE_MASK_NO_PROGRAMS 0x80000000u
#define SE_ERR_FNF 2
#define SE_ERR_PNF 3
#define SE_ERR_ACCESSDENIED 5
#define SE_ERR_OOM 8
#define SE_ERR_NOASSOC 31
#define ERROR_NO_ASSOCIATION 1155L

struct SHELLEXECUTEINFOW {
    DWORD cbSize;
    ULONG fMask;
    HWND hwnd;
    LPCWSTR lpVerb;
    LPCWSTR lpFile;
    LPCWSTR lpParameters;
    LPCWSTR lpDirectory;
    int nShow;
    HINSTANCE hInstApp;
    void* lpIDList;
    LPCWSTR lpClass;
    HKEY hkeyClass;
    DWORD dwHotKey;
    HANDLE hIcon;
    HANDLE hProcess;
};
using LPSHELLEXECUTEINFOW = SHELLEXECUTEINFOW*;

// Opens an http, https or mailto address, runs a program, or opens an
// existing file or folder with the desktop's opener (xdg-open). Relative
// names are taken from the directory argument, else the current folder; a
// bare name found in neither is looked for on $PATH (SearchPathW). No shell
// ever sees the target or the parameters.
// - A regular file that we may execute is run through posix_spawn in the
//   directory (when given) with argv = its path, then the parameters split
//   by PlatformSplitShellParameters.
// - Anything else goes to the opener as its single argument; parameters are
//   not passed then. "http:\\" is read as "http://".
// The verbs accepted are none, "open" and "explore". Returns a value
// greater than 32 on success, otherwise SE_ERR_FNF (no such file),
// SE_ERR_PNF (no such directory), SE_ERR_ACCESSDENIED (refused target or
// verb) or SE_ERR_NOASSOC (the program or the opener could not be started).
HINSTANCE ShellExecuteW(HWND owner, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory, int show);
// As above; hProcess is always null (the program is reaped in the background).
BOOL ShellExecuteExW(LPSHELLEXECUTEINFOW info);

// The parameters of a program as argv elements: blanks (space, tab)
// separate them; a double quote starts or ends a group in which blanks are
// kept, and is removed ("" alone is an empty argument). Nothing else is
// special: ; $ ` \\ and line ends stay plain characters.
std::vector<std::wstring> PlatformSplitShellParameters(LPCWSTR parameters);

// The opener program; tests point it at a recorder. Empty restores
// "xdg-open" looked up on PATH (also overridable by LUMBR_OPENER).
void PlatformSetShellOpener(const std::wstring& program);

// TRUE when the name matches one of the ';'-separated wildcard patterns
// (blanks around each ignored), letter case ignored. Also found at run time
// in "shlwapi.dll".
BOOL PathMatchSpecW(LPCWSTR file, LPCWSTR spec);
// The narrow form reads both strings in the ANSI code page.
BOOL PathMatchSpecA(LPCSTR file, LPCSTR spec);

#define MB_SIMPLEBEEP 0xFFFFFFFFu
// No sound device is assumed: the beep goes to a replaceable handler, by
// default nothing (the window system may ring the display's bell).
BOOL MessageBeep(UINT type);
using BeepHandler = void (*)(UINT type);
BeepHandler PlatformSetBeepHandler(BeepHandler handler);

// Application bars. The system's task bar is the one application bar there
// is: ABM_GETTASKBARPOS fills rc and uEdge with its rectangle and edge and
// answers TRUE (FALSE, rc untouched, when the display has none);
// ABM_GETSTATE answers ABS_AUTOHIDE when it hides itself, else 0. Until
// the window system starts there is no task bar. The other requests go to
// the window system's register of application bars (ABM_NEW, ABM_REMOVE,
// ABM_QUERYPOS, ABM_SETPOS, ABM_GETAUTOHIDEBAR, ABM_SETAUTOHIDEBAR,
// ABM_ACTIVATE, ABM_WINDOWPOSCHANGED); without it they answer 0.
struct APPBARDATA {
    DWORD cbSize;
    HWND hWnd;
    UINT uCallbackMessage;
    UINT uEdge;
    RECT rc;
    LPARAM lParam;
};
using PAPPBARDATA = APPBARDATA*;
UINT_PTR SHAppBarMessage(DWORD message, PAPPBARDATA data);
using AppBarHandler = UINT_PTR (*)(DWORD message, PAPPBARDATA data);
AppBarHandler PlatformSetAppBarHandler(AppBarHandler handler);

// Where the task bar lies: the window system installs this when it starts.
// It answers false when there is none; edge is an ABE_* value.
struct PLATFORM_TASKBAR {
    RECT rc;
    UINT uEdge;
    bool bAutoHide;
};
using TaskbarProvider = bool (*)(PLATFORM_TASKBAR& bar);
TaskbarProvider PlatformSetTaskbarProvider(TaskbarProvider provider);

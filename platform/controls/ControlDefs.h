// Records and constants of the standard controls that platform/base does
// not carry (scroll-bar and combo-box information records, the owner-draw
// records shared with the class library), and the start-up registration.
#pragma once

#include "WinControls.h"
#include "WinUser.h"

// Registers "Button", "Static", "Edit", "ListBox", "ComboBox", "ScrollBar"
// (and the combo box's drop-down list class) for the calling process. Safe
// to call more than once; answers false only when a class cannot be made.
bool PlatformRegisterStandardControls();

#ifndef LUMBR_SCROLLINFO_DEFINED
#define LUMBR_SCROLLINFO_DEFINED
struct SCROLLINFO {
    UINT cbSize;
    UINT fMask;
    int nMin;
    int nMax;
    UINT nPage;
    int nPos;
    int nTrackPos;
};
using LPSCROLLINFO = SCROLLINFO*;
using LPCSCROLLINFO = const SCROLLINFO*;
#endif

#ifndef LUMBR_COMBOBOXINFO_DEFINED
#define LUMBR_COMBOBOXINFO_DEFINED
struct COMBOBOXINFO {
    DWORD cbSize;
    RECT rcItem;
    RECT rcButton;
    DWORD stateButton;
    HWND hwndCombo;
    HWND hwndItem;
    HWND hwndList;
};
using PCOMBOBOXINFO = COMBOBOXINFO*;
#endif


// Messages and codes missing from the shared control definitions.
#ifndef BCM_SETNOTE
#define BCM_FIRST 0x1600u
#define BCM_SETNOTE (BCM_FIRST + 0x0009u)
#define BCM_GETNOTE (BCM_FIRST + 0x000Au)
#define BCM_GETNOTELENGTH (BCM_FIRST + 0x000Bu)
#define BCM_SETSHIELD (BCM_FIRST + 0x000Cu)
#endif
#ifndef BCM_GETIDEALSIZE
#define BCM_GETIDEALSIZE (BCM_FIRST + 0x0001u)
#define BCM_SETSPLITINFO (BCM_FIRST + 0x0007u)
#define BCM_GETSPLITINFO (BCM_FIRST + 0x0008u)
#endif
#ifndef BCSIF_GLYPH
#define BCSIF_GLYPH 0x0001u
#define BCSIF_IMAGE 0x0002u
#define BCSIF_STYLE 0x0004u
#define BCSIF_SIZE 0x0008u
#define BCSS_NOSPLIT 0x0001u
#define BCSS_STRETCH 0x0002u
#define BCSS_ALIGNLEFT 0x0004u
#define BCSS_IMAGE 0x0008u
#endif
#ifndef BST_DROPDOWNPUSHED
#define BST_DROPDOWNPUSHED 0x0400u
#endif
#ifndef BCM_SETDROPDOWNSTATE
#define BCM_SETDROPDOWNSTATE (BCM_FIRST + 0x0006u)
#endif
#ifndef LUMBR_BUTTON_SPLITINFO_DEFINED
#define LUMBR_BUTTON_SPLITINFO_DEFINED
struct BUTTON_SPLITINFO {
    UINT mask;
    HIMAGELIST himlGlyph;
    UINT uSplitStyle;
    SIZE size;
};
using PBUTTON_SPLITINFO = BUTTON_SPLITINFO*;
#endif
// The split button's drop-down request to its parent (WM_NOTIFY).
#ifndef LUMBR_NMBCDROPDOWN_DEFINED
#define LUMBR_NMBCDROPDOWN_DEFINED
struct NMBCDROPDOWN {
    NMHDR hdr;
    RECT rcButton; // the split part, in the button's client coordinates
};
using LPNMBCDROPDOWN = NMBCDROPDOWN*;
#endif
#ifndef CB_SETMINVISIBLE
#define CB_SETMINVISIBLE 0x1701u
#define CB_GETMINVISIBLE 0x1702u
#endif
#ifndef DDL_READWRITE
#define DDL_READWRITE 0x0000u
#define DDL_READONLY 0x0001u
#define DDL_HIDDEN 0x0002u
#define DDL_SYSTEM 0x0004u
#define DDL_DIRECTORY 0x0010u
#define DDL_ARCHIVE 0x0020u
#define DDL_POSTMSGS 0x2000u
#define DDL_DRIVES 0x4000u
#define DDL_EXCLUSIVE 0x8000u
#endif
#ifndef LB_GETLISTBOXINFO
#define LB_GETLISTBOXINFO 0x01B2u
#endif
#ifndef LBN_ERRSPACE
#define LBN_ERRSPACE (-2)
#endif
#ifndef WM_VKEYTOITEM
#define WM_VKEYTOITEM 0x002Eu
#define WM_CHARTOITEM 0x002Fu
#endif
#ifndef WM_DELETEITEM
#define WM_DELETEITEM 0x002Du
#endif
#ifndef WM_COMPAREITEM
#define WM_COMPAREITEM 0x0039u
#endif

// Window scroll bars (SB_HORZ, SB_VERT) and scroll bar controls (SB_CTL).
// The window system reserves the non-client room for WS_HSCROLL and
// WS_VSCROLL; the values live here, with the window.
int SetScrollInfo(HWND hWnd, int bar, LPCSCROLLINFO info, BOOL redraw);
BOOL GetScrollInfo(HWND hWnd, int bar, LPSCROLLINFO info);
int SetScrollPos(HWND hWnd, int bar, int pos, BOOL redraw);
int GetScrollPos(HWND hWnd, int bar);
BOOL SetScrollRange(HWND hWnd, int bar, int minPos, int maxPos, BOOL redraw);
BOOL GetScrollRange(HWND hWnd, int bar, LPINT minPos, LPINT maxPos);
BOOL ShowScrollBar(HWND hWnd, int bar, BOOL show);
BOOL EnableScrollBar(HWND hWnd, UINT bar, UINT arrows);

// The combo box's parts: its field, button, edit (or itself) and list.
BOOL GetComboBoxInfo(HWND hWndCombo, PCOMBOBOXINFO info);

// Folder listings in list and combo boxes (LB_DIR / CB_DIR). Folders show as
// "[name]", the parent as "[..]"; there are no drives. A relative path is
// taken from the folder the list showed last (the process's working folder
// at first), which DlgDirList* remember instead of changing the process's
// working folder. DlgDirList* leave the file pattern alone in lpPathSpec and
// put the folder shown into the static nIDStaticPath (when not 0).
int DlgDirListW(HWND hDlg, LPWSTR lpPathSpec, int nIDListBox, int nIDStaticPath, UINT uFileType);
int DlgDirListComboBoxW(HWND hDlg, LPWSTR lpPathSpec, int nIDComboBox, int nIDStaticPath, UINT uFiletype);
// The selected name: a folder comes back as "name/" (answer TRUE), a file
// as its name (answer FALSE). lpString gets at most chCount - 1 characters.
BOOL DlgDirSelectExW(HWND hwndDlg, LPWSTR lpString, int chCount, int idListBox);
BOOL DlgDirSelectComboBoxExW(HWND hwndDlg, LPWSTR lpString, int cchOut, int idComboBox);

// The common controls library's start-up calls. Every control class is
// registered by the standard controls' registration; both answer TRUE
// once it succeeded.
#ifndef LUMBR_INITCOMMONCONTROLSEX_DEFINED
#define LUMBR_INITCOMMONCONTROLSEX_DEFINED
struct INITCOMMONCONTROLSEX {
    DWORD dwSize;
    DWORD dwICC;
};
using LPINITCOMMONCONTROLSEX = INITCOMMONCONTROLSEX*;
#endif
#define ICC_LISTVIEW_CLASSES 0x00000001u
#define ICC_TREEVIEW_CLASSES 0x00000002u
#define ICC_BAR_CLASSES 0x00000004u
#define ICC_TAB_CLASSES 0x00000008u
#define ICC_UPDOWN_CLASS 0x00000010u
#define ICC_PROGRESS_CLASS 0x00000020u
#define ICC_HOTKEY_CLASS 0x00000040u
#define ICC_ANIMATE_CLASS 0x00000080u
#define ICC_WIN95_CLASSES 0x000000FFu
#define ICC_DATE_CLASSES 0x00000100u
#define ICC_USEREX_CLASSES 0x00000200u
#define ICC_COOL_CLASSES 0x00000400u
#define ICC_INTERNET_CLASSES 0x00000800u
#define ICC_PAGESCROLLER_CLASS 0x00001000u
#define ICC_NATIVEFNTCTL_CLASS 0x00002000u
#define ICC_STANDARD_CLASSES 0x00004000u
#define ICC_LINK_CLASS 0x00008000u
BOOL InitCommonControls();
// FALSE for a null record or a size other than the record's.
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* picce);

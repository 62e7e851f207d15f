// The common dialogs' records and calls under their Windows names. The open
// and save dialogs are the class library's CFileDialog; the flat calls here
// run it over the caller's record.
#pragma once

#include "WinShellDefs.h"
#include "WinTypes.h"

// ---- Open and save dialogs ----

using LPOFNHOOKPROC = UINT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

// Filters are "\0"-separated pairs of description and patterns (patterns
// separated by ';'), ended by an empty string. With OFN_ALLOWMULTISELECT the
// file buffer receives either one full path or the folder followed by the
// chosen names, each ended by '\0', and a final '\0'.
struct OPENFILENAMEW {
    DWORD lStructSize;
    HWND hwndOwner;
    HINSTANCE hInstance;
    LPCWSTR lpstrFilter;
    LPWSTR lpstrCustomFilter;
    DWORD nMaxCustFilter;
    DWORD nFilterIndex; // 1-based, in and out
    LPWSTR lpstrFile;   // in: the initial name; out: the result
    DWORD nMaxFile;     // characters, the terminators included
    LPWSTR lpstrFileTitle;
    DWORD nMaxFileTitle;
    LPCWSTR lpstrInitialDir;
    LPCWSTR lpstrTitle;
    DWORD Flags;
    WORD nFileOffset;    // of the name in lpstrFile
    WORD nFileExtension; // of the extension in lpstrFile, 0 when none
    LPCWSTR lpstrDefExt; // without the '.'
    LPARAM lCustData;
    LPOFNHOOKPROC lpfnHook; // not called: no hooks or custom templates here
    LPCWSTR lpTemplateName;
    void* pvReserved;
    DWORD dwReserved;
    DWORD FlagsEx;
};
using LPOPENFILENAMEW = OPENFILENAMEW*;
using OPENFILENAME = OPENFILENAMEW;
using LPOPENFILENAME = OPENFILENAMEW*;

#define OFN_EX_NOPLACESBAR 0x00000001u

// CommDlgExtendedError's answers (0: cancelled, or no error). Spelled as the
// print dialog's header spells them, so that both may be included.
#ifndef CDERR_STRUCTSIZE
#define CDERR_STRUCTSIZE 0x0001
#endif
#ifndef CDERR_INITIALIZATION
#define CDERR_INITIALIZATION 0x0002
#endif
#ifndef CDERR_MEMALLOCFAILURE
#define CDERR_MEMALLOCFAILURE 0x0009
#endif
#define CDERR_DIALOGFAILURE 0xFFFF
#define FNERR_SUBCLASSFAILURE 0x3001
#define FNERR_INVALIDFILENAME 0x3002
// The file buffer is too small; its first character holds the size needed.
#define FNERR_BUFFERTOOSMALL 0x3003

// TRUE with the record filled when the user chose; FALSE when cancelled or
// on an error (see CommDlgExtendedError).
BOOL GetOpenFileNameW(LPOPENFILENAMEW lpofn);
BOOL GetSaveFileNameW(LPOPENFILENAMEW lpofn);
// The calling thread's last common-dialog error, one for every common
// dialog: each sets it when it starts and when it fails.
// The file's name without its folder (after the last '\\' or '/'), with
// its extension. 0 when it fits in cchSize characters and its null; the
// characters needed (with the null) when it does not, the buffer then
// untouched; -1 for no name (NULL, empty, ending in a separator).
short GetFileTitleW(LPCWSTR lpszFile, LPWSTR lpszTitle, WORD cchSize);
inline short GetFileTitle(LPCWSTR lpszFile, LPWSTR lpszTitle, WORD cchSize) { return GetFileTitleW(lpszFile, lpszTitle, cchSize); }
DWORD CommDlgExtendedError();
void AfxSetCommDlgError(DWORD dwError);
DWORD AfxGetCommDlgError();

// ---- Colour dialog ----

#define CC_RGBINIT 0x00000001u
#define CC_FULLOPEN 0x00000002u
#define CC_PREVENTFULLOPEN 0x00000004u
#define CC_SHOWHELP 0x00000008u
#define CC_ANYCOLOR 0x00000100u
#define CC_SOLIDCOLOR 0x00000080u

struct CHOOSECOLORW {
    DWORD lStructSize;
    HWND hwndOwner;
    HWND hInstance;
    COLORREF rgbResult;     // in with CC_RGBINIT, out on OK
    COLORREF* lpCustColors; // 16 entries, or null
    DWORD Flags;
    LPARAM lCustData;
    LPOFNHOOKPROC lpfnHook; // not called
    LPCWSTR lpTemplateName;
};
using LPCHOOSECOLORW = CHOOSECOLORW*;
using CHOOSECOLOR = CHOOSECOLORW;

// A small modal dialog: a grid of 48 basic colours (and the 16 custom
// ones), OK and Cancel. TRUE with rgbResult set when OK was pressed.
BOOL ChooseColorW(LPCHOOSECOLORW lpcc);
inline BOOL ChooseColor(LPCHOOSECOLORW lpcc) { return ChooseColorW(lpcc); }
// Called with the dialog window once it shows (tests drive it from here).
void AfxSetChooseColorHook(void (*pfnHook)(HWND hDlg));
// Where the colour grid's cell i lies in the dialog's client area (tests).
RECT AfxChooseColorCellRect(HWND hDlg, int nCell);

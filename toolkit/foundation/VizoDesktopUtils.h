// Small desktop operations the application's windows call: choosing a file
// to open or save, choosing a folder, placing a dialog control, and an
// integer as wide text. User-interface thread only; no state is kept.
#pragma once

#include "AfxWin.h"

// The value in decimal.
CString IntToWideText(int nValue);

// The folder browser owned by hWndOwner, titled "Select file path", with a
// path field and "Make New Folder". True with the folder in strFolder; false
// when cancelled (strFolder is left as it was).
bool BrowseForFolder(HWND hWndOwner, CString& strFolder);

// The open dialog with a filter such as "Text (*.txt)|*.txt|". True with the
// full path in strPath; false when cancelled.
bool SelectFileToOpen(LPCWSTR lpszFilter, CString& strPath);

// The save dialog for files with the extension lpszExt (no dot). True with
// the full path (".ext" added when it does not end so, letter case aside) in
// strPath and the name as chosen in strFileName. Replacing an existing file
// is asked about under the name actually written.
bool SelectFileToSave(LPCWSTR lpszExt, CString& strPath, CString& strFileName);

// Moves the dialog's control nID to (left, top); right and bottom of 1 or
// more give its new width (right - left) and height (bottom - top), others
// keep its size. nOutRight/nOutBottom receive left + width and top + height.
// A missing control changes nothing, outputs included.
void PlaceControl(CWnd* pDialog, UINT nID, int left, int top, int right, int bottom, int& nOutRight, int& nOutBottom);

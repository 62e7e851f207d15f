// Dialogs built in code: an in-memory template made item by item, and the
// modal run over such a template (the library's own dialogs, such as the
// file dialog and the document-type choice, have no resource).
#pragma once

#include "ResourceTemplates.h"

class CDialog;

// A dialog template: popup, caption, system menu, modal frame, "MS Shell Dlg" 8.
RES_DIALOG_TEMPLATE AfxMakeDialogTemplate(LPCWSTR lpszTitle, int cx, int cy);
// Appends a control (sizes in dialog units); WS_CHILD | WS_VISIBLE are added.
void AfxAddDialogItem(RES_DIALOG_TEMPLATE& t, LPCWSTR lpszClass, LPCWSTR lpszText, DWORD dwStyle, int x, int y,
                      int cx, int cy, UINT nID);
// The same with the class as a template ordinal (0x80 button, 0x81 edit,
// 0x82 static, 0x83 list box, 0x84 scroll bar, 0x85 combo box).
void AfxAddDialogItem(RES_DIALOG_TEMPLATE& t, WORD wClassOrdinal, LPCWSTR lpszText, DWORD dwStyle, int x, int y,
                      int cx, int cy, UINT nID);
// What CDialog::DoModal does, over a template in memory: the owner is
// disabled while the dialog runs. Answers EndDialog's value, or -1 when the
// dialog cannot be made.
INT_PTR AfxDoModalIndirect(CDialog* pDialog, const RES_DIALOG_TEMPLATE& t, HWND hWndOwner);

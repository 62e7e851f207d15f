/*
 * Builds dialog templates in memory and runs a dialog modally from one. A caller starts with
 * AfxMakeDialogTemplate, appends controls through either AfxAddDialogItem overload, and passes the
 * result to AfxDoModalIndirect. The overloads differ only in how the window class is named and
 * meet in AddItem.
 */
#include "DialogIndirect.h"

#include "Dialog.h"
#include "WinApp.h"

RES_DIALOG_TEMPLATE AfxMakeDialogTemplate(LPCWSTR lpszTitle, int cx, int cy)
{
    RES_DIALOG_TEMPLATE t;
    t.dwStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    // Dialog templates hold sizes as 16-bit values in dialog units, hence the narrowing.
    t.cx = static_cast<short>(cx);
    t.cy = static_cast<short>(cy);
    t.strTitle = lpszTitle ? lpszTitle : L"";
    t.bHasFont = true;
    t.wPointSize = 8;
    t.wWeight = FW_NORMAL;
    t.strFaceName = L"MS Shell Dlg";
    return t;
}

namespace {

void AddItem(RES_DIALOG_TEMPLATE& t, RES_NAME_OR_ORDINAL windowClass, LPCWSTR lpszText, DWORD dwStyle, int x, int y,
             int cx, int cy, UINT nID)
{
    RES_DIALOG_ITEM item;
    item.dwStyle = dwStyle | WS_CHILD | WS_VISIBLE;
    item.x = static_cast<short>(x);
    item.y = static_cast<short>(y);
    item.cx = static_cast<short>(cx);
    item.cy = static_cast<short>(cy);
    item.dwId = nID;
    item.windowClass = std::move(windowClass);
    // A null text leaves the title absent, while an empty string still marks it present.
    if (lpszText) {
        item.title.bPresent = true;
        item.title.strName = lpszText;
    }
    t.items.push_back(std::move(item));
}

} // namespace

void AfxAddDialogItem(RES_DIALOG_TEMPLATE& t, LPCWSTR lpszClass, LPCWSTR lpszText, DWORD dwStyle, int x, int y,
                      int cx, int cy, UINT nID)
{
    RES_NAME_OR_ORDINAL windowClass;
    windowClass.bPresent = true;
    windowClass.strName = lpszClass;
    AddItem(t, std::move(windowClass), lpszText, dwStyle, x, y, cx, cy, nID);
}

void AfxAddDialogItem(RES_DIALOG_TEMPLATE& t, WORD wClassOrdinal, LPCWSTR lpszText, DWORD dwStyle, int x, int y,
                      int cx, int cy, UINT nID)
{
    RES_NAME_OR_ORDINAL windowClass;
    windowClass.bPresent = windowClass.bOrdinal = true;
    windowClass.wOrdinal = wClassOrdinal;
    AddItem(t, std::move(windowClass), lpszText, dwStyle, x, y, cx, cy, nID);
}

INT_PTR AfxDoModalIndirect(CDialog* pDialog, const RES_DIALOG_TEMPLATE& t, HWND hWndOwner)
{
    // Preset so that a run in which no result is stored reads as -1, like a failed creation.
    pDialog->m_nModalResult = -1;
    // Creation is handed over as a callable rather than done first, so the modal runner can do its
    // own work around it.
    const BOOL bCreated =
        AfxRunModalWindow(pDialog, hWndOwner, [&] { return pDialog->CreateIndirect(t, CWnd::FromHandle(hWndOwner)); });
    return bCreated ? pDialog->m_nModalResult : -1;
}

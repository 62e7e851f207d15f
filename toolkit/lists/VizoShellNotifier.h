// The shell tree, list and breadcrumb register for shell change
// notifications through this interface and receive them in OnShellChange.
#pragma once

#include "ItemIdList.h"
#include "WinTypes.h"

class CVizoShellNotifier {
public:
    virtual ~CVizoShellNotifier() = default;

    // The list to watch; bFree tells whether the caller frees it.
    virtual LPITEMIDLIST GetNotifyItem(BOOL& bFree) = 0;
    virtual void OnShellChange(LPCITEMIDLIST pidl1, LPCITEMIDLIST pidl2, LONG lEvent) = 0;

    // Replaces any earlier registration; FALSE without a manager or an id.
    BOOL Register(HWND hWnd, LONG lEvents, BOOL bRecursive);
    void Unregister();
    BOOL IsRegistered() const { return m_ulRegistrationID != 0; }
    // The handler of VIZOM_ON_SHELL_NOTIFY; always 0.
    LRESULT OnShellNotifyMessage(WPARAM wParam, LPARAM lParam);

protected:
    ULONG m_ulRegistrationID = 0;
};

// Per-thread state of the window layer: handle maps, the message being
// processed, the window being created, and the thread object.
#pragma once

#include "HandleMap.h"

#include <map>
#include <utility>
#include "Point.h"
#include "WinUser.h"

class CWnd;
class CDC;
class CMenu;
class CGdiObject;
class CWinThread;

struct AFX_THREAD_STATE {
    AFX_THREAD_STATE();
    ~AFX_THREAD_STATE();

    CHandleMap<CWnd, HWND> m_wndMap;
    CHandleMap<CDC, HDC> m_dcMap;
    CHandleMap<CMenu, HMENU> m_menuMap;
    CHandleMap<CGdiObject, HGDIOBJ> m_gdiMap; // permanent drawing objects
    std::map<std::pair<const struct CRuntimeClass*, HGDIOBJ>, CGdiObject*> m_gdiTemporaries;
    void DeleteGdiTemporaries();
    int m_nTempMapLock = 0;

    MSG m_lastSentMsg{};       // the message the window procedure is handling (Default uses it)
    CWnd* m_pWndInit = nullptr; // the object CreateEx is creating, attached by the creation hook
    HHOOK m_hHookCbt = nullptr;
    HWND m_hLockoutNotifyWindow = nullptr; // notifications from it are ignored
    CWinThread* m_pThread = nullptr;
    MSG m_msgCur{};            // the message the thread's loop took last
    CPoint m_ptCursorLast{-1, -1};
    UINT m_nMsgLast = 0;
};

// The calling thread's state (made on first use, freed when the thread ends).
AFX_THREAD_STATE* AfxGetThreadState();
// The state if it exists and is not torn down yet, else null (never makes one).
AFX_THREAD_STATE* AfxGetThreadStateIfAlive();

// Temporary objects are kept while the maps are locked.
void AfxLockTempMaps();
BOOL AfxUnlockTempMaps(BOOL bDeleteTemps = TRUE);

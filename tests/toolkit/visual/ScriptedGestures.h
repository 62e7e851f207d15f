// Recorded gesture input for host windows: the system's gesture functions
// are played by a script while the object lives, and each Send delivers
// one WM_GESTURE message as the system would.
#pragma once

#include "VizoGestureManager.h"

#include "AfxWin.h"
#include "Modules.h"

#include <deque>

class CScriptedGestures {
public:
    CScriptedGestures()
    {
        Script().clear();
        PlatformRegisterProcOf(L"user32.dll", "GetGestureInfo", &Info);
        PlatformRegisterProcOf(L"user32.dll", "CloseGestureInfoHandle", &Close);
        VIZOGetGestureManager().LoadGestureApi();
    }
    ~CScriptedGestures()
    {
        PlatformUnregisterProc(L"user32.dll", "GetGestureInfo");
        PlatformUnregisterProc(L"user32.dll", "CloseGestureInfoHandle");
        VIZOGetGestureManager().LoadGestureApi();
        Script().clear();
    }
    CScriptedGestures(const CScriptedGestures&) = delete;
    CScriptedGestures& operator=(const CScriptedGestures&) = delete;

    // One gesture message at a client point of the window; the answer is
    // 0 when the window consumed it.
    static LRESULT Send(CWnd& wnd, DWORD dwID, CPoint pt, DWORD dwFlags = 0, ULONGLONG ullArguments = 0)
    {
        wnd.ClientToScreen(&pt);
        GESTUREINFO gi{};
        gi.cbSize = sizeof(GESTUREINFO);
        gi.dwID = dwID;
        gi.dwFlags = dwFlags;
        gi.ptsLocation = POINTS{static_cast<SHORT>(pt.x), static_cast<SHORT>(pt.y)};
        gi.ullArguments = ullArguments;
        Script().push_back(gi);
        static LPARAM nHandle = 0;
        return wnd.SendMessage(WM_GESTURE, dwID, ++nHandle);
    }

private:
    static std::deque<GESTUREINFO>& Script()
    {
        static std::deque<GESTUREINFO> script;
        return script;
    }
    static BOOL Info(HGESTUREINFO, PGESTUREINFO p)
    {
        if (Script().empty() || !p)
            return FALSE;
        *p = Script().front();
        Script().pop_front();
        return TRUE;
    }
    static BOOL Close(HGESTUREINFO) { return TRUE; }
};

// The system's gesture and panning-feedback functions played by fakes, for
// tests that send recorded gestures to a window: the gesture information
// comes from a script, the over-pan the window reports is recorded.
#pragma once

#include "VizoGestureManager.h"

#include "AfxWin.h"

#include "Modules.h"
#include "WindowSystem.h"

#include <deque>
#include <string>
#include <vector>

inline std::deque<GESTUREINFO>& PanScript()
{
    static std::deque<GESTUREINFO> q;
    return q;
}
inline std::vector<std::string>& PanFeedback()
{
    static std::vector<std::string> calls;
    return calls;
}
inline BOOL FakePanGestureInfo(HGESTUREINFO, PGESTUREINFO p)
{
    if (PanScript().empty() || p == nullptr || p->cbSize != sizeof(GESTUREINFO))
        return FALSE;
    *p = PanScript().front();
    PanScript().pop_front();
    return TRUE;
}
inline BOOL FakePanClose(HGESTUREINFO) { return TRUE; }
inline BOOL FakePanBegin(HWND) { return TRUE; }
inline BOOL FakePanEnd(HWND, BOOL) { return TRUE; }
inline BOOL FakePanUpdate(HWND, LONG x, LONG y, BOOL)
{
    PanFeedback().push_back(std::to_string(x) + "," + std::to_string(y));
    return TRUE;
}

// The system's gesture functions played by the fakes above while it lives.
class CFakeGestures {
public:
    CFakeGestures()
    {
        PlatformRegisterProcOf(L"user32.dll", "GetGestureInfo", &FakePanGestureInfo);
        PlatformRegisterProcOf(L"user32.dll", "CloseGestureInfoHandle", &FakePanClose);
        PlatformRegisterProcOf(L"uxtheme.dll", "BeginPanningFeedback", &FakePanBegin);
        PlatformRegisterProcOf(L"uxtheme.dll", "EndPanningFeedback", &FakePanEnd);
        PlatformRegisterProcOf(L"uxtheme.dll", "UpdatePanningFeedback", &FakePanUpdate);
        Reload();
        PanScript().clear();
        PanFeedback().clear();
    }
    ~CFakeGestures()
    {
        for (const char* name : {"GetGestureInfo", "CloseGestureInfoHandle"})
            PlatformUnregisterProc(L"user32.dll", name);
        for (const char* name : {"BeginPanningFeedback", "EndPanningFeedback", "UpdatePanningFeedback"})
            PlatformUnregisterProc(L"uxtheme.dll", name);
        Reload();
    }
    // One recorded gesture message at a client point of the window.
    static void Send(CWnd* pWnd, DWORD dwID, CPoint pt, DWORD dwFlags = 0)
    {
        pWnd->ClientToScreen(&pt);
        GESTUREINFO gi{};
        gi.cbSize = sizeof(GESTUREINFO);
        gi.dwID = dwID;
        gi.dwFlags = dwFlags;
        gi.ptsLocation = POINTS{static_cast<SHORT>(pt.x), static_cast<SHORT>(pt.y)};
        PanScript().push_back(gi);
        static LPARAM nHandle = 0;
        pWnd->SendMessage(WM_GESTURE, 0, ++nHandle);
    }

private:
    static void Reload()
    {
        VIZOGetGestureManager().m_hUxTheme = nullptr;
        VIZOGetGestureManager().LoadGestureApi();
        VIZOGetGestureManager().LoadPanningFeedbackApi();
    }
};

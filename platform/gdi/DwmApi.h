// The desktop window manager's iconic-bitmap calls (dwmapi). This system's
// window manager shows no taskbar thumbnails or live previews, so the
// calls do nothing but note what they were given, and dwmapi stays absent
// for LoadLibraryW unless a test registers them
// (PlatformRegisterDwmIconicFunctions) to see what the toolkit hands over.
#pragma once

#include "WinTypes.h"

#include <string>
#include <vector>

// How far the frame's glass reaches into the client area on each side.
struct MARGINS {
    int cxLeftWidth;
    int cxRightWidth;
    int cyTopHeight;
    int cyBottomHeight;
};

HRESULT DwmSetWindowAttribute(HWND hwnd, DWORD dwAttribute, LPCVOID pvAttribute, DWORD cbAttribute);
HRESULT DwmSetIconicThumbnail(HWND hwnd, HBITMAP hbmp, DWORD dwSITFlags);
HRESULT DwmSetIconicLivePreviewBitmap(HWND hwnd, HBITMAP hbmp, POINT* pptClient, DWORD dwSITFlags);
HRESULT DwmInvalidateIconicBitmaps(HWND hwnd);

// One call as noted: the function's name, the window, the attribute and
// its 32-bit value (DwmSetWindowAttribute), the bitmap's size at the time
// of the call and the offset (live preview).
struct PLATFORM_DWM_CALL {
    std::string function;
    HWND hwnd = nullptr;
    DWORD dwAttribute = 0;
    DWORD dwValue = 0;
    SIZE sizeBitmap{};
    POINT ptOffset{};
};

// Makes the four calls findable under dwmapi.dll (or absent again).
void PlatformRegisterDwmIconicFunctions(bool bRegister);
// The calls noted since the last take, oldest first; the list is emptied.
std::vector<PLATFORM_DWM_CALL> PlatformTakeDwmCalls();

/*
 * Accepts DWM calls by writing them down: nothing here composes or shows anything. Each entry
 * point checks its window and arguments, fills a PLATFORM_DWM_CALL and passes it to DwmNote, which
 * appends it to one list shared by all threads under a mutex. PlatformTakeDwmCalls hands that list
 * over and leaves it empty. Registration ties the same functions to their names in dwmapi.dll, or
 * removes those names again.
 */
#include "DwmApi.h"

#include "Modules.h"
#include "WinGdi.h"
#include "WinUser.h"

#include <cstring>
#include <mutex>

namespace {

std::mutex g_dwmCallsLock;
std::vector<PLATFORM_DWM_CALL> g_dwmCalls;

void DwmNote(PLATFORM_DWM_CALL call)
{
    std::lock_guard<std::mutex> lock(g_dwmCallsLock);
    g_dwmCalls.push_back(std::move(call));
}

// A null handle, or one GetObjectW cannot describe, gives 0 by 0. For the latter the callers still
// record the call and return S_OK.
SIZE DwmBitmapSize(HBITMAP hbmp)
{
    BITMAP bm{};
    if (hbmp == nullptr || GetObjectW(hbmp, sizeof(bm), &bm) == 0)
        return SIZE{};
    return SIZE{bm.bmWidth, bm.bmHeight};
}

} // namespace

HRESULT DwmSetWindowAttribute(HWND hwnd, DWORD dwAttribute, LPCVOID pvAttribute, DWORD cbAttribute)
{
    if (!IsWindow(hwnd))
        return E_HANDLE;
    if (pvAttribute == nullptr)
        return E_INVALIDARG;
    PLATFORM_DWM_CALL call;
    call.function = "DwmSetWindowAttribute";
    call.hwnd = hwnd;
    call.dwAttribute = dwAttribute;
    // A value shorter than four bytes leaves dwValue as the record was built; of a longer one only
    // the first four bytes are kept.
    if (cbAttribute >= sizeof(DWORD))
        std::memcpy(&call.dwValue, pvAttribute, sizeof(DWORD));
    DwmNote(std::move(call));
    return S_OK;
}

HRESULT DwmSetIconicThumbnail(HWND hwnd, HBITMAP hbmp, DWORD /*dwSITFlags*/)
{
    if (!IsWindow(hwnd))
        return E_HANDLE;
    if (hbmp == nullptr)
        return E_INVALIDARG;
    PLATFORM_DWM_CALL call;
    call.function = "DwmSetIconicThumbnail";
    call.hwnd = hwnd;
    call.sizeBitmap = DwmBitmapSize(hbmp);
    DwmNote(std::move(call));
    return S_OK;
}

HRESULT DwmSetIconicLivePreviewBitmap(HWND hwnd, HBITMAP hbmp, POINT* pptClient, DWORD /*dwSITFlags*/)
{
    if (!IsWindow(hwnd))
        return E_HANDLE;
    if (hbmp == nullptr)
        return E_INVALIDARG;
    PLATFORM_DWM_CALL call;
    call.function = "DwmSetIconicLivePreviewBitmap";
    call.hwnd = hwnd;
    call.sizeBitmap = DwmBitmapSize(hbmp);
    if (pptClient != nullptr)
        call.ptOffset = *pptClient;
    DwmNote(std::move(call));
    return S_OK;
}

HRESULT DwmInvalidateIconicBitmaps(HWND hwnd)
{
    if (!IsWindow(hwnd))
        return E_HANDLE;
    PLATFORM_DWM_CALL call;
    call.function = "DwmInvalidateIconicBitmaps";
    call.hwnd = hwnd;
    DwmNote(std::move(call));
    return S_OK;
}

void PlatformRegisterDwmIconicFunctions(bool bRegister)
{
    if (bRegister) {
        PlatformRegisterProcOf(L"dwmapi.dll", "DwmSetWindowAttribute", &DwmSetWindowAttribute);
        PlatformRegisterProcOf(L"dwmapi.dll", "DwmSetIconicThumbnail", &DwmSetIconicThumbnail);
        PlatformRegisterProcOf(L"dwmapi.dll", "DwmSetIconicLivePreviewBitmap", &DwmSetIconicLivePreviewBitmap);
        PlatformRegisterProcOf(L"dwmapi.dll", "DwmInvalidateIconicBitmaps", &DwmInvalidateIconicBitmaps);
    } else {
        for (const char* name : {"DwmSetWindowAttribute", "DwmSetIconicThumbnail", "DwmSetIconicLivePreviewBitmap",
                                  "DwmInvalidateIconicBitmaps"})
            PlatformUnregisterProc(L"dwmapi.dll", name);
    }
}

std::vector<PLATFORM_DWM_CALL> PlatformTakeDwmCalls()
{
    std::lock_guard<std::mutex> lock(g_dwmCallsLock);
    std::vector<PLATFORM_DWM_CALL> calls;
    // Swapping under the lock takes and empties the list in one step, so no call is returned twice
    // or lost between a copy and a clear.
    calls.swap(g_dwmCalls);
    return calls;
}

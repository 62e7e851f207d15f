/*
 * Sends message-box requests to an installed hook or to the platform's plain box, under one shared
 * caption. The caption sits behind a mutex and the hook is atomic, so either can be replaced while
 * other threads ask for boxes.
 */
#include "AppMessageBox.h"

#include "MessageBox.h"

#include <atomic>
#include <mutex>
#include <string>

namespace {

std::mutex g_captionLock;
std::atomic<AppMessageBoxHook> g_hook{nullptr};

std::wstring& Caption()
{
    static std::wstring caption = L"Ferrolt Quenmara";
    return caption;
}

std::wstring CurrentCaption()
{
    // Returned by value: the copy is made under the lock, so the callers' c_str() stays valid
    // while a box is open, even if the caption is replaced meanwhile.
    std::lock_guard<std::mutex> lock(g_captionLock);
    return Caption();
}

} // namespace

void SetAppMessageBoxCaption(LPCWSTR caption)
{
    std::lock_guard<std::mutex> lock(g_captionLock);
    Caption() = caption ? caption : L"";
}

AppMessageBoxHook SetAppMessageBoxHook(AppMessageBoxHook hook)
{
    return g_hook.exchange(hook);
}

int VIZOShowAppMessageBox(LPCWSTR text, UINT style, UINT /*helpId*/, LPCWSTR checkBoxText, BOOL* checkState)
{
    const std::wstring caption = CurrentCaption();
    // Loaded once, so a hook reset to null between the test and the call does no harm.
    if (AppMessageBoxHook hook = g_hook.load())
        return PlatformRunMessageBox(
            [&] { return hook(text, style, caption.c_str(), checkBoxText, checkState); });
    // The plain box has no check box; the state stays as the caller set it.
    return MessageBoxW(nullptr, text, caption.c_str(), style);
}

int AppMessageBox(LPCWSTR text, UINT type)
{
    const std::wstring caption = CurrentCaption();
    return MessageBoxW(nullptr, text, caption.c_str(), type);
}

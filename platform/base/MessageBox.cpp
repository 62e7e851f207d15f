/*
 * Sends each message box request through one path. The MessageBoxW variants fill a parameter block
 * for MessageBoxIndirectW, which checks it, takes a snapshot of the installed hooks and wraps the
 * choice of box in a closure. The marshal may run that closure on another thread; if it declines,
 * the closure runs on the calling thread. A handler comes first, then the window box, then the
 * console.
 */
#include "MessageBox.h"

#include "Kernel.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>

namespace {

// Guards only the handler, because a std::function cannot be copied while another thread replaces
// it. The two plain function pointers are atomics and need no lock.
std::mutex g_handlerLock;
std::atomic<MessageBoxMarshal> g_marshal{nullptr};
std::atomic<WindowMessageBox> g_windowBox{nullptr};

MessageBoxHandler& Handler()
{
    // Built on first use, so a handler can be installed even from a static initializer.
    static MessageBoxHandler handler;
    return handler;
}

int DefaultMessageBox(HWND, LPCWSTR text, LPCWSTR caption, UINT type)
{
    // Resource ids (MessageBoxIndirectW) have no text without the resources.
    auto printable = [](LPCWSTR p) { return p && (reinterpret_cast<ULONG_PTR>(p) >> 16) != 0 ? p : L""; };
    std::fprintf(stderr, "[%ls] %ls\n", printable(caption), printable(text));
    switch (type & MB_TYPEMASK) {
    case MB_YESNO:
    case MB_YESNOCANCEL: return IDYES;
    case MB_ABORTRETRYIGNORE: return IDABORT;
    case MB_RETRYCANCEL: return IDRETRY;
    case MB_CANCELTRYCONTINUE: return IDCANCEL;
    default: return IDOK;
    }
}

} // namespace

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type)
{
    MSGBOXPARAMSW params{};
    params.cbSize = sizeof(params);
    params.hwndOwner = owner;
    params.lpszText = text;
    params.lpszCaption = caption;
    params.dwStyle = type;
    return MessageBoxIndirectW(&params);
}

int MessageBoxExW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type, WORD wLanguageId)
{
    MSGBOXPARAMSW params{};
    params.cbSize = sizeof(params);
    params.hwndOwner = owner;
    params.lpszText = text;
    params.lpszCaption = caption;
    params.dwStyle = type;
    params.dwLanguageId = wLanguageId;
    return MessageBoxIndirectW(&params);
}

int MessageBoxIndirectW(const MSGBOXPARAMSW* pParams)
{
    if (!pParams || pParams->cbSize != sizeof(MSGBOXPARAMSW)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Button sets run from 0 to 6, while the mask lets values up to 15 through.
    if ((pParams->dwStyle & MB_TYPEMASK) > MB_CANCELTRYCONTINUE) {
        SetLastError(ERROR_INVALID_MSGBOX_STYLE);
        return 0;
    }
    const MSGBOXPARAMSW params = *pParams;
    MessageBoxHandler handler;
    {
        // The lock covers just the copy. The handler runs without it, so it may open another box
        // or replace the handler without deadlock.
        std::lock_guard<std::mutex> g(g_handlerLock);
        handler = Handler();
    }
    const WindowMessageBox windowBox = g_windowBox.load();
    // Captures locals by reference, so a marshal must be done with the closure before it returns.
    auto show = [&] {
        if (handler)
            return handler(params.hwndOwner, params.lpszText, params.lpszCaption, params.dwStyle);
        // When the window box answers false, its answer is dropped and the console box takes over.
        int answer = 0;
        if (windowBox && windowBox(params, &answer))
            return answer;
        return DefaultMessageBox(params.hwndOwner, params.lpszText, params.lpszCaption, params.dwStyle);
    };
    int result = 0;
    if (MessageBoxMarshal marshal = g_marshal.load(); marshal && marshal(show, &result))
        return result;
    return show();
}

int PlatformMessageBoxCloseAnswer(UINT type)
{
    switch (type & MB_TYPEMASK) {
    case MB_OK: return IDOK;
    case MB_YESNO: return IDNO;
    case MB_ABORTRETRYIGNORE: return IDABORT;
    default: return IDCANCEL; // every other set has Cancel
    }
}

int PlatformRunMessageBox(const std::function<int()>& show)
{
    int result = 0;
    if (MessageBoxMarshal marshal = g_marshal.load(); marshal && marshal(show, &result))
        return result;
    return show();
}

void PlatformSetWindowMessageBox(WindowMessageBox box)
{
    g_windowBox = box;
}

void PlatformSetMessageBoxMarshal(MessageBoxMarshal marshal)
{
    g_marshal = marshal;
}

MessageBoxHandler PlatformSetMessageBoxHandler(MessageBoxHandler handler)
{
    std::lock_guard<std::mutex> g(g_handlerLock);
    // The moved-from handler has no defined content, so it is assigned anew under the same lock.
    MessageBoxHandler previous = std::move(Handler());
    Handler() = std::move(handler);
    return previous;
}

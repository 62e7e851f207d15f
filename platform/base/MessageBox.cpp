#include "MessageBox.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>

namespace {

std::mutex g_handlerLock;
std::atomic<MessageBoxMarshal> g_marshal{nullptr};

MessageBoxHandler& Handler()
{
    static MessageBoxHandler handler;
    return handler;
}

int DefaultMessageBox(HWND, LPCWSTR text, LPCWSTR caption, UINT type)
{
    std::fprintf(stderr, "[%ls] %ls\n", caption ? caption : L"", text ? text : L"");
    switch (type & MB_TYPEMASK) {
    case MB_YESNO:
    case MB_YESNOCANCEL: return IDYES;
    case MB_ABORTRETRYIGNORE: return IDABORT;
    case MB_RETRYCANCEL: return IDRETRY;
    default: return IDOK;
    }
}

} // namespace

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type)
{
    MessageBoxHandler handler;
    {
        std::lock_guard<std::mutex> g(g_handlerLock);
        handler = Handler();
    }
    auto show = [&] { return handler ? handler(owner, text, caption, type) : DefaultMessageBox(owner, text, caption, type); };
    int result = 0;
    if (MessageBoxMarshal marshal = g_marshal.load(); marshal && marshal(show, &result))
        return result;
    return show();
}

void PlatformSetMessageBoxMarshal(MessageBoxMarshal marshal)
{
    g_marshal = marshal;
}

MessageBoxHandler PlatformSetMessageBoxHandler(MessageBoxHandler handler)
{
    std::lock_guard<std::mutex> g(g_handlerLock);
    MessageBoxHandler previous = std::move(Handler());
    Handler() = std::move(handler);
    return previous;
}

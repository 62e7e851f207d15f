/*
 * Converts the address to UTF-8, checks it, then starts the desktop's opener as a separate process
 * and returns without waiting for it to finish.
 */
#include "ShellOpenUrl.h"

#include "TextUtils.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <string>
#include <thread>

extern char** environ;

namespace {

bool HasWebScheme(const std::string& url)
{
    auto startsWith = [&](const char* prefix) {
        std::size_t n = std::strlen(prefix);
        if (url.size() <= n)
            return false;
        for (std::size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i])
                return false;
        return true;
    };
    if (!startsWith("http://") && !startsWith("https://"))
        return false;
    // Control characters never belong in an address handed to another program.
    for (unsigned char ch : url)
        if (ch < 0x20 || ch == 0x7F)
            return false;
    return true;
}

} // namespace

bool ShellOpenUrl(const wchar_t* url)
{
    if (!url)
        return false;
    std::string text;
    WideToUtf8(url, text);
    if (!HasWebScheme(text))
        return false;

    // Writable arrays, because argv takes pointers to non-const char.
    char program[] = "xdg-open";
    char* argv[] = {program, text.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0)
        return false;
    // Reap the opener when it ends so that no zombie is left behind.
    std::thread([pid] {
        // The wait is repeated when a signal interrupts it. The exit status is dropped, so the
        // caller learns only that the opener started.
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

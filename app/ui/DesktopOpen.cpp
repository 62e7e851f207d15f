#include "DesktopOpen.h"

#include "AppMessageBox.h"

#include "ShellApi.h"

#include <string>

bool OpenWithDesktop(LPCWSTR target)
{
    const std::wstring text = target != nullptr ? target : L"";
    // The shell opens web and mail addresses and local paths only; the page
    // shipped with the program comes as a file address, so hand over its path.
    std::wstring open = text;
    if (open.size() > 8 && open.compare(0, 8, L"file:///") == 0)
        open.erase(0, 7);
    const auto result = reinterpret_cast<INT_PTR>(
        ::ShellExecuteW(nullptr, L"open", open.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    if (!text.empty() && result > 32)
        return true;
    const std::wstring message = L"Unable to open " + text + L"!";
    VIZOShowAppMessageBox(message.c_str());
    return false;
}

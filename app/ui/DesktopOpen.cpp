#include "DesktopOpen.h"

#include "AppMessageBox.h"

#include "ShellApi.h"

#include <string>

bool OpenWithDesktop(LPCWSTR target)
{
    const std::wstring text = target != nullptr ? target : L"";
    const auto result = reinterpret_cast<INT_PTR>(
        ::ShellExecuteW(nullptr, L"open", text.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    if (!text.empty() && result > 32)
        return true;
    const std::wstring message = L"Unable to open " + text + L"!";
    VIZOShowAppMessageBox(message.c_str());
    return false;
}

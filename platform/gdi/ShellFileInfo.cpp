#include "ShellFileInfo.h"

#include "FileApi.h"
#include "GdiIcon.h"
#include "WinMetrics.h"
#include "WinUser.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <string>

namespace {

// Extensions shown with the text page, lower case.
constexpr const wchar_t* kShellTextExtensions[] = {L"txt", L"log", L"csv", L"ini", L"xml", L"htm", L"html", L"eml", L"md"};

std::wstring ShellNamePart(const std::wstring& path)
{
    const size_t slash = path.find_last_of(L"/\\");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// The extension after the name's last dot, lower case (ASCII); empty for
// none or for a name that only starts with a dot.
std::wstring ShellExtensionOf(const std::wstring& name)
{
    const size_t dot = name.rfind(L'.');
    if (dot == std::wstring::npos || dot == 0 || dot + 1 == name.size())
        return {};
    std::wstring ext = name.substr(dot + 1);
    for (wchar_t& c : ext)
        if (c >= L'A' && c <= L'Z')
            c = static_cast<wchar_t>(c + 32);
    return ext;
}

void ShellCopyText(WCHAR* out, size_t cch, const std::wstring& text)
{
    const size_t n = std::min(text.size(), cch - 1);
    std::copy_n(text.c_str(), n, out);
    out[n] = 0;
}

} // namespace

DWORD_PTR SHGetFileInfoW(LPCWSTR path, DWORD attributes, SHFILEINFOW* info, UINT cbInfo, UINT flags)
{
    if (!info || cbInfo != sizeof(SHFILEINFOW))
        return 0;
    std::memset(info, 0, sizeof(SHFILEINFOW));
    if (!path || (flags & (SHGFI_PIDL | SHGFI_SYSICONINDEX | SHGFI_ICONLOCATION | SHGFI_EXETYPE)))
        return 0;
    if (!(flags & SHGFI_USEFILEATTRIBUTES)) {
        attributes = GetFileAttributesW(path);
        if (attributes == INVALID_FILE_ATTRIBUTES)
            return 0;
    }
    const bool bFolder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    std::wstring name = ShellNamePart(path);
    if (name.empty()) // "folder/" names the folder
        name = ShellNamePart(std::wstring(path).substr(0, std::wstring(path).find_last_not_of(L"/\\") + 1));
    const std::wstring ext = bFolder ? std::wstring() : ShellExtensionOf(name);
    const bool bText = !ext.empty() && std::any_of(std::begin(kShellTextExtensions), std::end(kShellTextExtensions),
                                                   [&ext](const wchar_t* e) { return ext == e; });
    const GDI_SHELL_ICON kind = bFolder ? ((flags & SHGFI_OPENICON) ? GDI_SHELL_FOLDER_OPEN : GDI_SHELL_FOLDER)
                                        : (bText ? GDI_SHELL_TEXT : GDI_SHELL_FILE);
    info->iIcon = static_cast<int>(kind);
    if (flags & SHGFI_ICON) {
        const bool bSmall = (flags & SHGFI_SMALLICON) != 0;
        const int cx = GetSystemMetrics(bSmall ? SM_CXSMICON : SM_CXICON), cy = GetSystemMetrics(bSmall ? SM_CYSMICON : SM_CYICON);
        info->hIcon = GdiShellImage(kind, cx, cy);
        if (!info->hIcon)
            return 0;
    }
    if (flags & SHGFI_DISPLAYNAME)
        ShellCopyText(info->szDisplayName, MAX_PATH, name);
    if (flags & SHGFI_TYPENAME) {
        std::wstring type = bFolder ? L"File folder" : bText && ext == L"txt" ? L"Text Document" : L"File";
        if (!bFolder && !ext.empty() && ext != L"txt") {
            type = ext;
            for (wchar_t& c : type)
                if (c >= L'a' && c <= L'z')
                    c = static_cast<wchar_t>(c - 32);
            type += L" File";
        }
        ShellCopyText(info->szTypeName, 80, type);
    }
    if (flags & SHGFI_ATTRIBUTES)
        info->dwAttributes = SFGAO_FILESYSTEM | (bFolder ? (SFGAO_FOLDER | SFGAO_FILESYSANCESTOR) : SFGAO_STREAM) |
                             ((attributes & FILE_ATTRIBUTE_READONLY) ? SFGAO_READONLY : 0u) |
                             ((attributes & FILE_ATTRIBUTE_HIDDEN) ? SFGAO_HIDDEN : 0u);
    return 1;
}

namespace {

constexpr wchar_t kShellSystemDirectory[] = L"C:\\Windows\\System32";

struct SHELL_PRINTER_ICON {
    const wchar_t* module;
    int id;
    GDI_SHELL_ICON kind;
};

constexpr SHELL_PRINTER_ICON kShellPrinterIcons[] = {
    {L"shell32.dll", 17, GDI_SHELL_PRINTER},
    {L"shell32.dll", 168, GDI_SHELL_PRINTER_DEFAULT},
    {L"shell32.dll", 140, GDI_SHELL_PRINTER_NETWORK},
    {L"shell32.dll", 169, GDI_SHELL_PRINTER_NETWORK_DEFAULT},
    {L"shell32.dll", 196, GDI_SHELL_FAX},
    {L"shell32.dll", 197, GDI_SHELL_FAX_DEFAULT},
    {L"shell32.dll", 199, GDI_SHELL_FAX_NETWORK},
    {L"shell32.dll", 198, GDI_SHELL_FAX_NETWORK_DEFAULT},
    {L"imageres.dll", 51, GDI_SHELL_PRINTER},
    {L"imageres.dll", 49, GDI_SHELL_PRINTER_DEFAULT},
    {L"imageres.dll", 53, GDI_SHELL_PRINTER_NETWORK},
    {L"imageres.dll", 50, GDI_SHELL_PRINTER_NETWORK_DEFAULT},
    {L"imageres.dll", 76, GDI_SHELL_FAX},
};

} // namespace

UINT GetSystemDirectoryW(LPWSTR buffer, UINT size)
{
    const UINT n = static_cast<UINT>(std::wcslen(kShellSystemDirectory));
    if (!buffer || size <= n)
        return n + 1;
    std::copy_n(kShellSystemDirectory, n + 1, buffer);
    return n;
}

UINT ExtractIconExW(LPCWSTR file, int nIconIndex, HICON* phLarge, HICON* phSmall, UINT nIcons)
{
    if (phLarge)
        *phLarge = nullptr;
    if (phSmall)
        *phSmall = nullptr;
    // Only single icons by resource id are here (no index counting).
    if (!file || nIconIndex >= 0 || nIcons == 0 || (!phLarge && !phSmall))
        return 0;
    std::wstring module = ShellNamePart(file);
    for (wchar_t& c : module)
        if (c >= L'A' && c <= L'Z')
            c = static_cast<wchar_t>(c + 32);
    for (const SHELL_PRINTER_ICON& icon : kShellPrinterIcons) {
        if (module != icon.module || -nIconIndex != icon.id)
            continue;
        UINT n = 0;
        if (phLarge && (*phLarge = GdiShellImage(icon.kind, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON))))
            ++n;
        if (phSmall &&
            (*phSmall = GdiShellImage(icon.kind, GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON))))
            ++n;
        return n;
    }
    return 0;
}

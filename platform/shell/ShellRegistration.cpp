// Interface and class identifiers, the run-time registration of the shell's
// optional entry points, and the character class the shell views ask for.
#include "ShellNamespace.h"

#include "Modules.h"

#include <cwctype>
#include <locale.h>

namespace shell {
HRESULT CreateShellLink(REFIID riid, LPVOID* ppv);
}

// The system's published values: callers may spell them out themselves.
extern const IID IID_IShellFolder = {0x000214E6, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
extern const IID IID_IEnumIDList = {0x000214F2, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
extern const IID IID_IContextMenu = {0x000214E4, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
extern const IID IID_IContextMenu2 = {0x000214F4, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
extern const IID IID_IShellItem = {0x43826D1E, 0xE718, 0x42EE, {0xBC, 0x55, 0xA1, 0xE2, 0x61, 0xC3, 0x7B, 0xFE}};
extern const IID IID_IShellItemImageFactory = {0xBCC18B79, 0xBA16, 0x442F, {0x80, 0xC4, 0x8A, 0x59, 0xC3, 0x0C, 0x46, 0x3B}};
extern const IID IID_IShellLinkW = {0x000214F9, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
extern const IID IID_IPersist = {0x0000010C, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
extern const IID IID_IPersistFile = {0x0000010B, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
extern const CLSID CLSID_ShellLink = {0x00021401, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
extern const CLSID CLSID_MyComputer = {0x20D04FE0, 0x3AEA, 0x1069, {0xA2, 0xD8, 0x08, 0x00, 0x2B, 0x30, 0x30, 0x9D}};
extern const CLSID CLSID_CompressedFolder = {0xE88DCCE0, 0xB7B3, 0x11D1, {0xA9, 0xF0, 0x00, 0xAA, 0x00, 0x60, 0xFA, 0x31}};

BOOL IsCharAlphaNumericW(WCHAR ch)
{
    // A Unicode character table independent of the process's locale.
    static const locale_t locale = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    if (!locale)
        return std::iswalnum(static_cast<wint_t>(ch)) ? TRUE : FALSE;
    return ::iswalnum_l(static_cast<wint_t>(ch), locale) ? TRUE : FALSE;
}

void PlatformRegisterShellProcs()
{
    PlatformRegisterProcOf(L"shell32.dll", "ILFindLastID", &ILFindLastID);
    PlatformRegisterProcOf(L"shell32.dll", "SHChangeNotifyRegister", &SHChangeNotifyRegister);
    PlatformRegisterProcOf(L"shell32.dll", "SHChangeNotifyDeregister", &SHChangeNotifyDeregister);
    PlatformRegisterProcOf(L"shell32.dll", "SHChangeNotification_Lock", &SHChangeNotification_Lock);
    PlatformRegisterProcOf(L"shell32.dll", "SHChangeNotification_Unlock", &SHChangeNotification_Unlock);
    PlatformRegisterProcOf(L"shell32.dll", "SHCreateItemFromIDList", &SHCreateItemFromIDList);
    PlatformRegisterComClass(CLSID_ShellLink, &shell::CreateShellLink);
}

namespace {

// With the start of the program: pointer stores only (no inotify, no disk,
// no locale). This file holds the identifiers every user references, so it
// is always linked.
[[maybe_unused]] const bool g_registered = [] {
    PlatformRegisterShellProcs();
    return true;
}();

} // namespace

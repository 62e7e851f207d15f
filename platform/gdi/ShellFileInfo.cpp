#include "ShellFileInfo.h"

#include "FileApi.h"
#include "GdiIcon.h"
#include "ItemIdList.h"
#include "ShellIconTheme.h"
#include "ShellItemInfo.h"
#include "Utf16.h"
#include "WinControls.h"
#include "WinMetrics.h"
#include "WinUser.h"

#include <gio/gio.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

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

// The desktop's type of an item: its MIME type by name (no content is
// read: a list of thousands stays quick), the type's name and icon names.
struct SHELL_TYPE {
    std::string mime;
    std::wstring description; // empty when the desktop knows no better than "unknown"
    std::vector<std::string> icons;
};

SHELL_TYPE ReadShellType(gchar* type, bool bFolder, bool bOpen)
{
    SHELL_TYPE t;
    gchar* mime = g_content_type_get_mime_type(type);
    t.mime = mime ? mime : type;
    g_free(mime);
    if (!g_content_type_is_unknown(type)) {
        if (gchar* description = g_content_type_get_description(type)) {
            t.description = PlatformUtf8ToWide(description);
            g_free(description);
            // The shared MIME database's names start lower case ("folder"); a
            // column of types reads better with capitals.
            if (!t.description.empty())
                t.description[0] = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(t.description[0])));
        }
    }
    if (bFolder)
        t.icons = bOpen ? std::vector<std::string>{"folder-open", "folder"} : std::vector<std::string>{"folder"};
    if (!g_content_type_is_unknown(type)) {
        if (GIcon* icon = g_content_type_get_icon(type)) {
            if (G_IS_THEMED_ICON(icon))
                for (const gchar* const* n = g_themed_icon_get_names(G_THEMED_ICON(icon)); n && *n; ++n)
                    if (!g_str_has_suffix(*n, "-symbolic"))
                        t.icons.emplace_back(*n);
            g_object_unref(icon);
        }
    }
    return t;
}

// The type's name and icons, read once per type (the list of a folder asks
// the same few types thousands of times).
SHELL_TYPE ShellTypeOf(const std::string& name, bool bFolder, bool bOpen)
{
    static std::mutex lock;
    static auto* cache = new std::map<std::string, SHELL_TYPE>;
    gboolean uncertain = FALSE;
    gchar* type = bFolder ? g_strdup("inode/directory") : g_content_type_guess(name.c_str(), nullptr, 0, &uncertain);
    if (!type)
        return {};
    const std::string key = std::string(type) + (bOpen ? "|open" : "");
    {
        std::lock_guard<std::mutex> g(lock);
        auto it = cache->find(key);
        if (it != cache->end()) {
            g_free(type);
            return it->second;
        }
    }
    SHELL_TYPE t = ReadShellType(type, bFolder, bOpen);
    g_free(type);
    std::lock_guard<std::mutex> g(lock);
    return cache->emplace(key, std::move(t)).first->second;
}

// The system image lists: our own four kinds first (0 file, 1 text file,
// 2 folder, 3 open folder), then each theme icon and link overlay as first
// asked for, at the same index in the small and the large list. They live
// as long as the process; views share them (LVS_SHAREIMAGELISTS).
struct SHELL_IMAGE_LISTS {
    std::mutex lock;
    HIMAGELIST small = nullptr;
    HIMAGELIST large = nullptr;
    std::map<std::string, int> index;
    std::map<std::pair<int, bool>, HICON> icons; // shared icons by index and size
};

SHELL_IMAGE_LISTS& ImageLists()
{
    static auto* lists = new SHELL_IMAGE_LISTS;
    return *lists;
}

// Icons handed out are shared: the callers' DestroyIcon leaves them be.
HICON Share(HICON icon)
{
    if (CGdiIcon* p = GdiIconFromHandle(icon))
        p->m_bStock = true;
    return icon;
}

// A link arrow in the lower left quarter, over a copy of the icon.
HICON WithLinkOverlay(HICON base)
{
    const CGdiIcon* src = GdiIconFromHandle(base);
    if (!src || src->m_cx <= 0)
        return nullptr;
    auto icon = std::make_unique<CGdiIcon>();
    icon->m_cx = src->m_cx;
    icon->m_cy = src->m_cy;
    icon->m_bAlpha = true;
    icon->m_color = src->m_color;
    icon->m_mask = src->m_mask;
    if (!src->m_bAlpha)
        for (size_t i = 0; i < icon->m_color.size(); ++i)
            icon->m_color[i] = icon->m_mask[i] ? 0 : (icon->m_color[i] | 0xFF000000u);
    const int cx = src->m_cx, cy = src->m_cy;
    const int box = std::max(5, cx * 7 / 16);
    const int top = cy - box;
    auto put = [&](int x, int y, std::uint32_t argb) {
        if (x < 0 || y < 0 || x >= cx || y >= cy)
            return;
        icon->m_color[static_cast<size_t>(y) * cx + x] = argb;
        icon->m_mask[static_cast<size_t>(y) * cx + x] = 0;
    };
    for (int y = 0; y < box; ++y)
        for (int x = 0; x < box; ++x)
            put(x, top + y, (x == 0 || y == 0 || x == box - 1 || y == box - 1) ? 0xFF404040u : 0xFFFFFFFFu);
    // The arrow: a diagonal from the lower left with its head at the upper right.
    for (int i = 1; i < box - 1; ++i)
        put(i, top + box - 1 - i, 0xFF000080u);
    for (int i = 2; i < box - 1; ++i) {
        put(i, top + 1, 0xFF000080u);
        put(box - 2, top + i - 1, 0xFF000080u);
    }
    CGdiIcon* p = icon.get();
    return p->Register(std::move(icon));
}

void EnsureImageLists(SHELL_IMAGE_LISTS& l)
{
    if (l.small)
        return;
    const int sx = GetSystemMetrics(SM_CXSMICON), sy = GetSystemMetrics(SM_CYSMICON);
    const int lx = GetSystemMetrics(SM_CXICON), ly = GetSystemMetrics(SM_CYICON);
    l.small = ImageList_Create(sx, sy, ILC_COLOR32 | ILC_MASK, 16, 16);
    l.large = ImageList_Create(lx, ly, ILC_COLOR32 | ILC_MASK, 16, 16);
    for (int kind = GDI_SHELL_FILE; kind <= GDI_SHELL_FOLDER_OPEN; ++kind) {
        HICON s = GdiShellImage(static_cast<GDI_SHELL_ICON>(kind), sx, sy);
        HICON g = GdiShellImage(static_cast<GDI_SHELL_ICON>(kind), lx, ly);
        ImageList_ReplaceIcon(l.small, -1, s);
        ImageList_ReplaceIcon(l.large, -1, g);
        l.icons[{kind, true}] = s;
        l.icons[{kind, false}] = g;
    }
}

// The image index of an item: the theme's icon for its type, else our kind;
// with the link overlay when asked for.
int ImageIndex(const SHELL_TYPE& type, GDI_SHELL_ICON kind, bool bLink)
{
    SHELL_IMAGE_LISTS& l = ImageLists();
    const int sx = GetSystemMetrics(SM_CXSMICON), sy = GetSystemMetrics(SM_CYSMICON);
    const int lx = GetSystemMetrics(SM_CXICON), ly = GetSystemMetrics(SM_CYICON);
    const std::string typeKey = "#type|" + type.mime + "|" + std::to_string(static_cast<int>(kind));
    int base = -1;
    {
        std::lock_guard<std::mutex> g(l.lock);
        auto known = l.index.find(typeKey);
        if (known != l.index.end())
            base = known->second;
    }
    // Found outside the lists' lock: the theme has its own.
    const bool bLookUp = base < 0 && !type.icons.empty();
    const std::string smallFile = bLookUp ? GdiFindThemeIcon(type.icons, sx) : std::string();
    const std::string largeFile = bLookUp ? GdiFindThemeIcon(type.icons, lx) : std::string();
    std::lock_guard<std::mutex> g(l.lock);
    EnsureImageLists(l);
    if (base < 0)
        base = static_cast<int>(kind);
    if (!smallFile.empty() && !largeFile.empty()) {
        const std::string key = smallFile + "|" + largeFile;
        auto it = l.index.find(key);
        if (it != l.index.end()) {
            base = it->second;
        } else {
            HICON s = GdiLoadThemeIcon(smallFile, sx, sy);
            HICON b = GdiLoadThemeIcon(largeFile, lx, ly);
            if (s && b) {
                base = ImageList_ReplaceIcon(l.small, -1, s);
                ImageList_ReplaceIcon(l.large, -1, b);
                l.icons[{base, true}] = Share(s);
                l.icons[{base, false}] = Share(b);
            } else {
                // Unreadable, truncated or empty: our icon stays for this file.
                if (s)
                    DestroyIcon(s);
                if (b)
                    DestroyIcon(b);
            }
            l.index[key] = base;
        }
    }
    l.index[typeKey] = base;
    if (!bLink)
        return base;
    const std::string key = "#link|" + std::to_string(base);
    auto it = l.index.find(key);
    if (it != l.index.end())
        return it->second;
    HICON s = WithLinkOverlay(l.icons[{base, true}]);
    HICON b = WithLinkOverlay(l.icons[{base, false}]);
    int index = base;
    if (s && b) {
        index = ImageList_ReplaceIcon(l.small, -1, s);
        ImageList_ReplaceIcon(l.large, -1, b);
        l.icons[{index, true}] = Share(s);
        l.icons[{index, false}] = Share(b);
    }
    l.index[key] = index;
    return index;
}

HICON SharedIcon(int index, bool bSmall)
{
    SHELL_IMAGE_LISTS& l = ImageLists();
    std::lock_guard<std::mutex> g(l.lock);
    auto it = l.icons.find({index, bSmall});
    return it == l.icons.end() ? nullptr : it->second;
}

HIMAGELIST SystemImageList(bool bSmall)
{
    SHELL_IMAGE_LISTS& l = ImageLists();
    std::lock_guard<std::mutex> g(l.lock);
    EnsureImageLists(l);
    return bSmall ? l.small : l.large;
}

// GetWindowsDirectoryW's and GetSystemDirectoryW's names (either separator,
// any case): nothing is there, but callers ask them for the system lists.
bool IsFixedSystemFolder(LPCWSTR path)
{
    std::wstring p = path;
    for (wchar_t& c : p) {
        if (c == L'/')
            c = L'\\';
        if (c >= L'a' && c <= L'z')
            c = static_cast<wchar_t>(c - 32);
    }
    while (p.size() > 3 && p.back() == L'\\')
        p.pop_back();
    return p == L"C:\\WINDOWS" || p == L"C:\\WINDOWS\\SYSTEM32";
}

} // namespace

DWORD_PTR SHGetFileInfoW(LPCWSTR path, DWORD attributes, SHFILEINFOW* info, UINT cbInfo, UINT flags)
{
    if (!info || cbInfo != sizeof(SHFILEINFOW))
        return 0;
    const ULONG askedAttributes = info->dwAttributes; // the mask of SHGFI_ATTR_SPECIFIED
    std::memset(info, 0, sizeof(SHFILEINFOW));
    if (!path || (flags & (SHGFI_ICONLOCATION | SHGFI_EXETYPE)))
        return 0;
    // 1. What the item is: its native path, the name shown, its status.
    std::string native;
    std::string nameBytes;
    std::wstring display;
    shell::CItemStatus status;
    if (flags & SHGFI_PIDL) {
        const auto* pidl = reinterpret_cast<PCIDLIST_ABSOLUTE>(path);
        if (!PlatformItemListToPath(pidl, native))
            return 0;
        display = shell::DisplayNameOfList(pidl);
        BYTE kind = 0;
        std::string_view name;
        if (!ILIsEmpty(pidl) && PlatformItemIdRead(ILFindLastID(pidl), kind, name) && kind == PLATFORM_ITEM_NAME)
            nameBytes = std::string(name);
        status = shell::StatPath(native);
        if (!status.bExists)
            return 0;
    } else {
        std::wstring name = ShellNamePart(path);
        if (name.empty()) // "folder/" names the folder
            name = ShellNamePart(std::wstring(path).substr(0, std::wstring(path).find_last_not_of(L"/\\") + 1));
        display = name;
        native = PlatformNativePath(path);
        nameBytes = PlatformWideToUtf8(name);
        if (flags & SHGFI_USEFILEATTRIBUTES) {
            status.bExists = true;
            status.bFolder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
            status.bReadOnly = (attributes & FILE_ATTRIBUTE_READONLY) != 0;
        } else if (IsFixedSystemFolder(path)) {
            status.bExists = true;
            status.bFolder = true;
        } else {
            status = shell::StatPath(native);
            if (!status.bExists)
                return 0;
        }
    }
    const bool bFolder = status.bFolder;
    const bool bOpen = bFolder && (flags & SHGFI_OPENICON);
    const std::wstring wideName = PlatformUtf8ToWide(nameBytes);
    const std::wstring ext = bFolder ? std::wstring() : ShellExtensionOf(wideName);
    const bool bNeedType = (flags & (SHGFI_TYPENAME | SHGFI_ICON | SHGFI_SYSICONINDEX)) != 0;
    const SHELL_TYPE type = bNeedType ? ShellTypeOf(nameBytes, bFolder, bOpen) : SHELL_TYPE{};
    const bool bText = !ext.empty() && std::any_of(std::begin(kShellTextExtensions), std::end(kShellTextExtensions),
                                                   [&ext](const wchar_t* e) { return ext == e; });
    const GDI_SHELL_ICON kind = bFolder ? (bOpen ? GDI_SHELL_FOLDER_OPEN : GDI_SHELL_FOLDER) : (bText ? GDI_SHELL_TEXT : GDI_SHELL_FILE);
    // 2. The image: an index in the system lists.
    info->iIcon = static_cast<int>(kind);
    if (flags & (SHGFI_ICON | SHGFI_SYSICONINDEX))
        info->iIcon = ImageIndex(type, kind, (flags & SHGFI_LINKOVERLAY) && status.bLink);
    const bool bSmall = (flags & SHGFI_SMALLICON) != 0;
    if (flags & SHGFI_ICON) {
        info->hIcon = SharedIcon(info->iIcon, bSmall);
        if (!info->hIcon)
            return 0;
    }
    if (flags & SHGFI_DISPLAYNAME)
        ShellCopyText(info->szDisplayName, MAX_PATH, display);
    if (flags & SHGFI_TYPENAME) {
        std::wstring typeName = type.description;
        if (typeName.empty()) {
            typeName = bFolder ? L"Folder" : L"File";
            if (!bFolder && !ext.empty()) {
                typeName = ext;
                for (wchar_t& c : typeName)
                    if (c >= L'a' && c <= L'z')
                        c = static_cast<wchar_t>(c - 32);
                typeName += L" File";
            }
        }
        ShellCopyText(info->szTypeName, 80, typeName);
    }
    if (flags & SHGFI_ATTRIBUTES) {
        const ULONG wanted = (flags & SHGFI_ATTR_SPECIFIED) ? askedAttributes : ~0u;
        info->dwAttributes = shell::AttributesOf(native, nameBytes, status, wanted);
        if (flags & SHGFI_ATTR_SPECIFIED)
            info->dwAttributes &= wanted;
    }
    if (flags & SHGFI_SYSICONINDEX)
        return reinterpret_cast<DWORD_PTR>(SystemImageList(bSmall));
    return 1;
}

void PlatformResetShellIcons()
{
    GdiResetThemeIcons();
    SHELL_IMAGE_LISTS& l = ImageLists();
    std::lock_guard<std::mutex> g(l.lock);
    // The lists stay (views may hold them); only new look-ups are affected.
    l.index.clear();
}

namespace {

constexpr wchar_t kShellSystemDirectory[] = L"C:\\Windows\\System32";
constexpr wchar_t kShellWindowsDirectory[] = L"C:\\Windows";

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

UINT GetWindowsDirectoryW(LPWSTR buffer, UINT size)
{
    const UINT n = static_cast<UINT>(std::wcslen(kShellWindowsDirectory));
    if (!buffer || size <= n)
        return n + 1;
    std::copy_n(kShellWindowsDirectory, n + 1, buffer);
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

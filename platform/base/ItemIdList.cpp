/*
 * Builds, measures, copies, joins and compares shell item lists, and converts them to and from
 * file paths. A list is a run of ids, each led by its own byte size, closed by a zero size.
 * PlatformItemListMeasure is the common gate: copying, joining and path conversion walk a list
 * only after it has returned a non-zero size. New lists come from malloc and belong to the caller,
 * who releases them with ILFree.
 */
#include "ItemIdList.h"

#include "FileApi.h"
#include "ShellApi.h"
#include "Utf16.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <vector>

namespace {

// Five bytes: the size at 0, the mark at 2, the kind at 3 and the hint at 4. The name follows
// without a terminator; its length is the id's size less this header.
constexpr size_t kIdHeader = sizeof(USHORT) + 3; // size, mark, kind, hint

// Copies the bytes instead of casting, since a name of odd or even length can leave the next id at
// an unaligned address.
USHORT ReadSize(const BYTE* p)
{
    USHORT cb = 0;
    std::memcpy(&cb, p, sizeof(cb));
    return cb;
}

const BYTE* Bytes(PCUIDLIST_RELATIVE pidl)
{
    return reinterpret_cast<const BYTE*>(pidl);
}

// Lists handed to the shell calls carry no length: they are trusted as the
// shell trusts them, but the walk still stops at the id bound and at an id
// too short to be one.
size_t MeasureTrusted(PCUIDLIST_RELATIVE pidl, size_t* count)
{
    return PlatformItemListMeasure(pidl, SIZE_MAX, count);
}

// Keeps a name to a single path component. The check is on bytes only, so a name that passes may
// still not be UTF-8.
bool ValidName(std::string_view name)
{
    return !name.empty() && name.size() <= kPlatformMaxItemName && name != "." && name != ".." &&
           name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

bool ValidUtf8(std::string_view s)
{
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        size_t n = 0;
        std::uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            n = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            n = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            n = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // The last continuation byte sits at i + n and must lie inside the string, so a sequence
        // cut off at the end is refused.
        if (i + n >= s.size())
            return false;
        for (size_t k = 1; k <= n; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80)
                return false;
            // Each continuation byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82, then
            // 0x20AC.
            cp = (cp << 6) | (d & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        if ((n == 1 && cp < 0x80) || (n == 2 && cp < 0x800) || (n == 3 && cp < 0x10000) || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += n + 1;
    }
    return true;
}

BYTE* Allocate(size_t bytes)
{
    return static_cast<BYTE*>(std::malloc(bytes ? bytes : 1));
}

} // namespace

// Returns the length in bytes including the closing zero size, or 0 for a null or malformed list.
// An empty list gives 2 with a count of 0, so the two cases stay distinct. A computer id followed
// by the name "a" gives 5 + 6 + 2 = 13 and a count of 2. On failure the count stays 0.
size_t PlatformItemListMeasure(const void* data, size_t available, size_t* count)
{
    if (count)
        *count = 0;
    if (!data)
        return 0;
    const BYTE* p = static_cast<const BYTE*>(data);
    size_t offset = 0, ids = 0;
    for (;;) {
        if (available - offset < sizeof(USHORT) || available < offset)
            return 0;
        const USHORT cb = ReadSize(p + offset);
        if (cb == 0)
            break;
        // The id must fit in what remains before offset moves past it; this keeps offset from
        // exceeding available. Exactly kPlatformMaxItemIds ids are still accepted.
        if (cb < kIdHeader || available - offset < cb || ++ids > kPlatformMaxItemIds)
            return 0;
        offset += cb;
    }
    if (count)
        *count = ids;
    return offset + sizeof(USHORT);
}

// Reads one id using its own size field, so the caller must know that the whole id is readable.
// The name is a view into the id and lasts only as long as it does. The outputs may be written
// even when the result is false.
bool PlatformItemIdRead(PCUIDLIST_RELATIVE id, BYTE& kind, std::string_view& name, BYTE* hint)
{
    if (!id)
        return false;
    const BYTE* p = Bytes(id);
    const USHORT cb = ReadSize(p);
    if (cb < kIdHeader || p[2] != PLATFORM_ITEM_MARK)
        return false;
    kind = p[3];
    if (hint)
        *hint = p[4];
    name = std::string_view(reinterpret_cast<const char*>(p + kIdHeader), cb - kIdHeader);
    switch (kind) {
    case PLATFORM_ITEM_COMPUTER:
    case PLATFORM_ITEM_HOME: return name.empty();
    case PLATFORM_ITEM_NAME: return ValidName(name);
    default: return false;
    }
}

PITEMID_CHILD PlatformItemIdCreate(BYTE kind, std::string_view name, BYTE hint)
{
    // A name id needs a valid name; computer and home must have none, and other kinds are refused.
    if (kind == PLATFORM_ITEM_NAME ? !ValidName(name) : (!name.empty() || (kind != PLATFORM_ITEM_COMPUTER && kind != PLATFORM_ITEM_HOME)))
        return nullptr;
    // The size covers header and name but not the terminator: "abc" gives 8, and 10 bytes are
    // allocated. With its terminator the id is also a complete one-item list.
    const USHORT cb = static_cast<USHORT>(kIdHeader + name.size());
    BYTE* p = Allocate(cb + sizeof(USHORT));
    if (!p)
        return nullptr;
    std::memcpy(p, &cb, sizeof(cb));
    p[2] = PLATFORM_ITEM_MARK;
    p[3] = kind;
    p[4] = hint;
    if (!name.empty()) // Computer and home have no name (and no data pointer)
        std::memcpy(p + kIdHeader, name.data(), name.size());
    std::memset(p + cb, 0, sizeof(USHORT));
    return reinterpret_cast<PITEMID_CHILD>(p);
}

UINT ILGetSize(PCUIDLIST_RELATIVE pidl)
{
    return static_cast<UINT>(MeasureTrusted(pidl, nullptr));
}

// After the last id this returns the terminator, not null, so a loop should end on ILIsEmpty.
// Called on the terminator itself it returns null.
PUIDLIST_RELATIVE ILGetNext(PCUIDLIST_RELATIVE pidl)
{
    if (!pidl)
        return nullptr;
    const USHORT cb = ReadSize(Bytes(pidl));
    if (cb < kIdHeader)
        return nullptr;
    return reinterpret_cast<PUIDLIST_RELATIVE>(const_cast<BYTE*>(Bytes(pidl) + cb));
}

BOOL ILIsEmpty(PCUIDLIST_RELATIVE pidl)
{
    return !pidl || ReadSize(Bytes(pidl)) == 0;
}

PUIDLIST_RELATIVE ILFindLastID(PCUIDLIST_RELATIVE pidl)
{
    size_t count = 0;
    if (!pidl)
        return nullptr;
    // With no id to step to, the start of the list is returned.
    if (MeasureTrusted(pidl, &count) == 0 || count == 0)
        return const_cast<PUIDLIST_RELATIVE>(pidl);
    const BYTE* p = Bytes(pidl);
    // Skips count - 1 ids: with three ids, two steps reach the last.
    for (size_t i = 1; i < count; ++i)
        p += ReadSize(p);
    return reinterpret_cast<PUIDLIST_RELATIVE>(const_cast<BYTE*>(p));
}

BOOL ILRemoveLastID(PUIDLIST_RELATIVE pidl)
{
    if (ILIsEmpty(pidl))
        return FALSE;
    PUIDLIST_RELATIVE last = ILFindLastID(pidl);
    // Shortens the list in place by turning the last id into the terminator. The allocation keeps
    // its size, and a list of one id becomes empty.
    std::memset(last, 0, sizeof(USHORT));
    return TRUE;
}

// Copies the terminator too, so an empty list yields a two-byte copy; a null or malformed list
// yields null.
PIDLIST_RELATIVE ILClone(PCUIDLIST_RELATIVE pidl)
{
    const size_t size = MeasureTrusted(pidl, nullptr);
    if (size == 0)
        return nullptr;
    BYTE* p = Allocate(size);
    if (p)
        std::memcpy(p, pidl, size);
    return reinterpret_cast<PIDLIST_RELATIVE>(p);
}

PITEMID_CHILD ILCloneFirst(PCUIDLIST_RELATIVE pidl)
{
    if (MeasureTrusted(pidl, nullptr) == 0)
        return nullptr;
    // For an empty list cb is 0 and the result is just a terminator.
    const USHORT cb = ReadSize(Bytes(pidl));
    BYTE* p = Allocate(size_t(cb) + sizeof(USHORT));
    if (!p)
        return nullptr;
    std::memcpy(p, pidl, cb);
    std::memset(p + cb, 0, sizeof(USHORT));
    return reinterpret_cast<PITEMID_CHILD>(p);
}

PIDLIST_ABSOLUTE ILCombine(PCIDLIST_ABSOLUTE first, PCUIDLIST_RELATIVE second)
{
    size_t n1 = 0, n2 = 0;
    // A null first list counts as empty, its size being that of a terminator alone. A null second
    // list measures 0 and is refused.
    const size_t s1 = first ? MeasureTrusted(first, &n1) : sizeof(USHORT);
    const size_t s2 = MeasureTrusted(second, &n2);
    if (s1 == 0 || s2 == 0 || n1 + n2 > kPlatformMaxItemIds)
        return nullptr;
    // The first list's terminator is dropped and the second's closes the result: lists of 7 and 8
    // bytes join into 5 + 8 = 13.
    BYTE* p = Allocate(s1 - sizeof(USHORT) + s2);
    if (!p)
        return nullptr;
    if (first)
        std::memcpy(p, first, s1 - sizeof(USHORT));
    std::memcpy(p + s1 - sizeof(USHORT), second, s2);
    return reinterpret_cast<PIDLIST_ABSOLUTE>(p);
}

BOOL ILIsEqual(PCIDLIST_ABSOLUTE a, PCIDLIST_ABSOLUTE b)
{
    size_t na = 0, nb = 0;
    const size_t sa = MeasureTrusted(a, &na), sb = MeasureTrusted(b, &nb);
    // Null or malformed lists are never equal, not even to themselves. Equal sizes and counts are
    // a quick test before the walk.
    if (sa == 0 || sa != sb || na != nb)
        return FALSE;
    const BYTE* p = Bytes(a);
    const BYTE* q = Bytes(b);
    for (size_t i = 0; i < na; ++i) {
        const USHORT cb = ReadSize(p);
        // Hints say what an item was when seen; the item is the same.
        if (cb != ReadSize(q) || std::memcmp(p + 2, q + 2, 2) != 0 || std::memcmp(p + kIdHeader, q + kIdHeader, cb - kIdHeader) != 0)
            return FALSE;
        p += cb;
        q += cb;
    }
    return TRUE;
}

// Matches the malloc in Allocate; null is accepted.
void ILFree(PIDLIST_RELATIVE pidl)
{
    std::free(pidl);
}

std::string PlatformShellDesktopPath()
{
    return PlatformShellFolderPath(CSIDL_DESKTOPDIRECTORY);
}

std::string PlatformShellHomePath()
{
    return PlatformShellFolderPath(CSIDL_PROFILE);
}

// The first id picks the root: computer is "/", home is the home folder, and a name hangs under
// the Desktop folder. Computer, "usr", "lib" becomes "/usr/lib". On a malformed or misplaced id
// the result is false and path is left empty.
bool PlatformItemListToPath(PCIDLIST_ABSOLUTE pidl, std::string& path)
{
    path.clear();
    size_t count = 0;
    if (MeasureTrusted(pidl, &count) == 0)
        return false;
    std::string out;
    const BYTE* p = Bytes(pidl);
    for (size_t i = 0; i < count; ++i) {
        BYTE kind = 0;
        std::string_view name;
        if (!PlatformItemIdRead(reinterpret_cast<PCUIDLIST_RELATIVE>(p), kind, name))
            return false;
        if (kind == PLATFORM_ITEM_NAME) {
            if (i == 0)
                out = PlatformShellDesktopPath();
            // The computer root already ends in '/', so a second one is not added.
            if (out.empty() || out.back() != '/')
                out += '/';
            out.append(name);
        } else if (i != 0) {
            return false; // Computer and home stand only under the Desktop
        } else {
            out = kind == PLATFORM_ITEM_COMPUTER ? std::string("/") : PlatformShellHomePath();
        }
        p += ReadSize(p);
    }
    if (count == 0)
        out = PlatformShellDesktopPath();
    path = std::move(out);
    return !path.empty();
}

// Takes absolute paths only and always roots the list at the computer id. The path is resolved as
// text, without looking at the disk. lastHint goes to the final name; the ids before it are marked
// as folders.
PIDLIST_ABSOLUTE PlatformItemListFromPath(std::string_view path, BYTE lastHint)
{
    if (path.empty() || (path[0] != '/' && path[0] != '\\'))
        return nullptr;
    // These are views into path, so its storage must stay alive until the names are copied below.
    std::vector<std::string_view> parts;
    size_t i = 0;
    while (i < path.size()) {
        size_t end = path.find_first_of("/\\", i);
        if (end == std::string_view::npos)
            end = path.size();
        const std::string_view part = path.substr(i, end - i);
        i = end + 1;
        if (part.empty() || part == ".")
            continue;
        if (part == "..") {
            // At the root ".." has nothing to remove and is ignored.
            if (!parts.empty())
                parts.pop_back();
            continue;
        }
        // One place is kept for the computer id, so names and root together stay within
        // kPlatformMaxItemIds.
        if (!ValidName(part) || parts.size() + 1 >= kPlatformMaxItemIds)
            return nullptr;
        parts.push_back(part);
    }
    // This total must match what put writes: "/usr/../lib" leaves only "lib", so 5 + 2 for the
    // root and terminator plus 5 + 3 gives 15 bytes.
    size_t size = kIdHeader + sizeof(USHORT);
    for (const std::string_view& part : parts)
        size += kIdHeader + part.size();
    BYTE* p = Allocate(size);
    if (!p)
        return nullptr;
    BYTE* q = p;
    auto put = [&q](BYTE kind, std::string_view name, BYTE hint) {
        const USHORT cb = static_cast<USHORT>(kIdHeader + name.size());
        std::memcpy(q, &cb, sizeof(cb));
        q[2] = PLATFORM_ITEM_MARK;
        q[3] = kind;
        q[4] = hint;
        if (!name.empty())
            std::memcpy(q + kIdHeader, name.data(), name.size());
        q += cb;
    };
    put(PLATFORM_ITEM_COMPUTER, {}, PLATFORM_ITEM_HINT_FOLDER);
    for (size_t k = 0; k < parts.size(); ++k)
        put(PLATFORM_ITEM_NAME, parts[k], k + 1 == parts.size() ? lastHint : BYTE(PLATFORM_ITEM_HINT_FOLDER));
    std::memset(q, 0, sizeof(USHORT));
    return reinterpret_cast<PIDLIST_ABSOLUTE>(p);
}

PIDLIST_ABSOLUTE PlatformPathToIDList(LPCWSTR pszPath)
{
    if (!pszPath)
        return nullptr;
    // The temporary string lives until the call returns, long enough for the views taken from it.
    return PlatformItemListFromPath(PlatformNativePath(pszPath));
}

// pszPath must have room for MAX_PATH characters, as no size is passed. It is set to an empty
// string first, so a failed call leaves no stale path.
BOOL SHGetPathFromIDListW(PCIDLIST_ABSOLUTE pidl, LPWSTR pszPath)
{
    if (!pszPath)
        return FALSE;
    pszPath[0] = L'\0';
    std::string path;
    // Names are raw bytes from the list, so they are checked as UTF-8 before being widened.
    if (!PlatformItemListToPath(pidl, path) || !ValidUtf8(path))
        return FALSE;
    const std::wstring wide = PlatformWidePath(path);
    // Equality is refused too, because the terminator needs the last place.
    if (wide.empty() || wide.size() >= MAX_PATH)
        return FALSE;
    std::wmemcpy(pszPath, wide.c_str(), wide.size() + 1);
    return TRUE;
}

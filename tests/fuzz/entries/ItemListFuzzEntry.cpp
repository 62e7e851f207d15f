// Item lists from outside: the bytes are a list. Only a list that measures
// well is used; then its size, count, parent and concatenation agree, and a
// path read from it parses back to the same path.
#include "../FuzzEntry.h"

#include "ItemIdList.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

int LumbrFuzzEntry(const std::uint8_t* data, std::size_t size)
{
    size_t count = 0;
    const size_t measured = PlatformItemListMeasure(data, size, &count);
    Check(measured <= size);
    if (measured == 0)
        return 0;
    // An exact copy, so a read past the list is a read past the block.
    auto* list = static_cast<ITEMIDLIST*>(std::malloc(measured));
    std::memcpy(list, data, measured);
    Check(ILGetSize(list) == measured);

    size_t walked = 0;
    PCUIDLIST_RELATIVE last = list;
    for (PCUIDLIST_RELATIVE p = list; !ILIsEmpty(p); p = ILGetNext(p)) {
        last = p;
        ++walked;
        BYTE kind = 0;
        std::string_view name;
        if (PlatformItemIdRead(p, kind, name))
            Check(name.size() <= kPlatformMaxItemName);
    }
    Check(walked == count);
    Check(ILFindLastID(list) == last);

    // The parent: one id fewer, shorter by the last id.
    PIDLIST_RELATIVE parent = ILClone(list);
    Check(parent != nullptr && ILIsEqual(parent, list));
    const BOOL bRemoved = ILRemoveLastID(parent);
    Check(bRemoved == (count > 0));
    size_t parentCount = 0;
    Check(PlatformItemListMeasure(parent, measured, &parentCount) != 0);
    Check(parentCount == (count ? count - 1 : 0));

    // Concatenated with itself: twice the ids, or refused past the bound.
    PIDLIST_ABSOLUTE twice = ILCombine(list, list);
    if (2 * count <= kPlatformMaxItemIds) {
        Check(twice != nullptr && ILGetSize(twice) == 2 * measured - sizeof(USHORT));
        PIDLIST_ABSOLUTE again = ILCombine(parent, ILFindLastID(list));
        Check(again != nullptr && ILIsEqual(again, list));
        ILFree(again);
    } else {
        Check(twice == nullptr);
    }

    // A path of a list from the file system's root parses back to itself
    // (but for names holding '\', which typed paths read as a separator).
    std::string path;
    BYTE kind = 0;
    std::string_view name;
    if (count > 0 && PlatformItemIdRead(list, kind, name) && kind == PLATFORM_ITEM_COMPUTER && PlatformItemListToPath(list, path)) {
        if (path.find('\\') == std::string::npos) {
            PIDLIST_ABSOLUTE parsed = PlatformItemListFromPath(path);
            Check(parsed != nullptr && ILIsEqual(parsed, list));
            ILFree(parsed);
        }
        wchar_t wide[MAX_PATH];
        if (SHGetPathFromIDListW(list, wide))
            Check(std::wcslen(wide) < MAX_PATH);
    }

    ILFree(twice);
    ILFree(parent);
    std::free(list);
    return 0;
}

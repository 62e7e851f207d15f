#include "RegisterWindowMessage.h"

#include "Kernel.h"
#include "String.h"

#include <cwchar>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr UINT kFirstId = 0xC000;
constexpr UINT kIdCount = 0x4000;
constexpr size_t kMaxNameLength = 255;  // the atom table's limit

struct NameTable {
    std::mutex lock;
    std::unordered_map<std::wstring, UINT> ids;  // upper-cased name -> id
    std::vector<bool> used = std::vector<bool>(kIdCount, false);
};

NameTable& Table()
{
    static NameTable table;  // first use, not start-up
    return table;
}

// FNV-1a over the upper-cased UTF-16 units, so the home slot of a name is the
// same on every run and does not depend on wchar_t's width.
UINT HomeSlot(const std::wstring& upper)
{
    std::uint32_t hash = 2166136261u;
    for (wchar_t ch : upper) {
        std::uint32_t code = static_cast<std::uint32_t>(ch);
        if (code > 0xFFFF) {  // a surrogate pair, as UTF-16 stores it
            code -= 0x10000;
            for (std::uint32_t unit : {0xD800u + (code >> 10), 0xDC00u + (code & 0x3FF)}) {
                hash = (hash ^ (unit & 0xFF)) * 16777619u;
                hash = (hash ^ (unit >> 8)) * 16777619u;
            }
            continue;
        }
        hash = (hash ^ (code & 0xFF)) * 16777619u;
        hash = (hash ^ (code >> 8)) * 16777619u;
    }
    return hash % kIdCount;
}

} // namespace

// Weak on the definition only: a weak declaration would make callers'
// references weak too, and the linker would not pull this file in for them.
__attribute__((weak)) UINT RegisterWindowMessageW(LPCWSTR lpString)
{
    const size_t length = lpString == nullptr ? 0 : std::wcslen(lpString);
    if (length == 0 || length > kMaxNameLength) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    CString name(lpString);
    name.MakeUpper();
    const std::wstring& key = name.GetStdString();

    NameTable& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    if (auto it = table.ids.find(key); it != table.ids.end())
        return it->second;

    const UINT home = HomeSlot(key);
    for (UINT probe = 0; probe < kIdCount; ++probe) {
        const UINT slot = (home + probe) % kIdCount;
        if (!table.used[slot]) {
            table.used[slot] = true;
            const UINT id = kFirstId + slot;
            table.ids.emplace(key, id);
            return id;
        }
    }
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
}

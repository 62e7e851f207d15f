/*
 * Keeps the registered resource modules and answers the Win32 resource calls from their compiled
 * tables. Registration builds a list of entry pointers sorted by type and name; a look-up turns
 * its arguments into keys, finds the matching range by binary search and then picks a language.
 * Module handles are addresses of module objects and resource handles are addresses of compiled
 * entries, so loading and locking copy nothing. The chain's lock is held shared for look-ups and
 * exclusively for registration and reset, while the current handle is an atomic that can be read
 * without it.
 */
#include "Resources.h"

#include "Kernel.h"
#include "Modules.h"
#include "ResourceFormat.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <cwchar>
#include <vector>

static_assert(sizeof(wchar_t) == 4, "string tables are compiled with 32-bit wide characters");

namespace {

// A type or a name as looked up: an id (name null), or a name compared
// without regard to the case of ASCII letters.
struct KEY {
    std::uint16_t id = 0;
    const wchar_t* name = nullptr;
};

wchar_t Upper(wchar_t c)
{
    return (c >= L'a' && c <= L'z') ? static_cast<wchar_t>(c - L'a' + L'A') : c;
}

// Ids before names; ids by value, names letter by letter.
int Compare(const KEY& a, const KEY& b)
{
    if ((a.name == nullptr) != (b.name == nullptr))
        return a.name == nullptr ? -1 : 1;
    if (a.name == nullptr)
        return a.id < b.id ? -1 : a.id > b.id ? 1 : 0;
    // A shorter name meets its zero against a letter and sorts first ("AB" before "ABC"), so the
    // loop never runs past either end.
    for (const wchar_t *p = a.name, *q = b.name;; ++p, ++q) {
        const wchar_t x = Upper(*p), y = Upper(*q);
        if (x != y)
            return x < y ? -1 : 1;
        if (x == 0)
            return 0;
    }
}

KEY KeyOf(const LUMBR_RESOURCE_KEY& k)
{
    return KEY{k.nId, k.pszName};
}

// "#123" names the id 123, as the system's look-up does.
bool ParseHashId(LPCWSTR psz, std::uint16_t& id)
{
    if (psz[0] != L'#' || psz[1] == 0)
        return false;
    // Checking after every digit keeps value from overflowing however long the string is: "#65535"
    // is an id, while "#65536" and "#12a" stay names.
    unsigned long value = 0;
    for (const wchar_t* p = psz + 1; *p; ++p) {
        if (*p < L'0' || *p > L'9')
            return false;
        value = value * 10 + static_cast<unsigned long>(*p - L'0');
        if (value > 0xFFFF)
            return false;
    }
    id = static_cast<std::uint16_t>(value);
    return true;
}

KEY KeyOfArg(LPCWSTR psz)
{
    // This test must come first, since an id is a small number in a pointer's place and cannot be
    // read as a string.
    if (IS_INTRESOURCE(psz))
        return KEY{static_cast<std::uint16_t>(reinterpret_cast<ULONG_PTR>(psz)), nullptr};
    std::uint16_t id = 0;
    if (ParseHashId(psz, id))
        return KEY{id, nullptr};
    // The key borrows the caller's string, which must outlive it.
    return KEY{0, psz};
}

// A type and a name, as one look-up asks for them.
struct INDEX_KEY {
    KEY type, name;
};

int Compare(const LUMBR_RESOURCE_ENTRY* e, const INDEX_KEY& k)
{
    // Must agree with the order used by the sort at registration, or the binary searches miss
    // entries.
    const int byType = Compare(KeyOf(e->type), k.type);
    return byType != 0 ? byType : Compare(KeyOf(e->name), k.name);
}

INDEX_KEY IndexKey(LPCWSTR lpType, LPCWSTR lpName)
{
    return INDEX_KEY{KeyOfArg(lpType), KeyOfArg(lpName)};
}

struct CResourceModule {
    const LUMBR_RESOURCE_MODULE_DATA* m_pData = nullptr;
    // The entries by type, then name; those of one type and name (one per
    // language) in script order. Sorted pointers into the compiled table:
    // a map of key strings took a quarter of a megabyte of every run.
    std::vector<const LUMBR_RESOURCE_ENTRY*> m_sorted;

    // The entries of this type and name, in script order.
    std::pair<const LUMBR_RESOURCE_ENTRY* const*, const LUMBR_RESOURCE_ENTRY* const*> Range(const INDEX_KEY& k) const
    {
        const auto first = std::lower_bound(m_sorted.begin(), m_sorted.end(), k,
                                            [](const LUMBR_RESOURCE_ENTRY* e, const INDEX_KEY& key) { return Compare(e, key) < 0; });
        auto last = first;
        while (last != m_sorted.end() && Compare(*last, k) == 0)
            ++last;
        return {m_sorted.data() + (first - m_sorted.begin()), m_sorted.data() + (last - m_sorted.begin())};
    }
    bool HasType(const KEY& type) const
    {
        // Searching by type alone works because type is the first sort key.
        const auto it = std::lower_bound(m_sorted.begin(), m_sorted.end(), type,
                                         [](const LUMBR_RESOURCE_ENTRY* e, const KEY& t) { return Compare(KeyOf(e->type), t) < 0; });
        return it != m_sorted.end() && Compare(KeyOf((*it)->type), type) == 0;
    }
};

// m_lock guards m_modules and m_pMain. Modules are held through unique_ptr so that their
// addresses, which serve as handles, stay the same when the vector grows.
struct CModuleChain {
    std::shared_mutex m_lock;
    std::vector<std::unique_ptr<CResourceModule>> m_modules;
    CResourceModule* m_pMain = nullptr;
    std::atomic<HINSTANCE> m_hCurrent{nullptr};
};

CModuleChain& Chain()
{
    // Created on first use, so a registration that runs during static initialisation finds it
    // ready.
    static CModuleChain chain;
    return chain;
}

HINSTANCE HandleOf(CResourceModule* pModule)
{
    return reinterpret_cast<HINSTANCE>(pModule);
}

// Caller holds the chain lock.
CResourceModule* ModuleOf(HINSTANCE hModule)
{
    CModuleChain& chain = Chain();
    // The process's own instance handle (GetModuleHandle(NULL)) stands for the
    // program's resources, as the executable's module does.
    if (!hModule || hModule == PlatformProcessInstance())
        return chain.m_pMain;
    // The handle is compared with the known modules, not dereferenced, so an unknown one gives
    // null.
    for (auto& p : chain.m_modules)
        if (HandleOf(p.get()) == hModule)
            return p.get();
    return nullptr;
}

// Preference among languages when the caller names none: neutral, then the
// emulated user's language (US English), then any English, then the first.
int LanguageRank(std::uint16_t lang)
{
    if (lang == 0)
        return 0;
    if (lang == MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT))
        return 1;
    if (lang == MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US))
        return 2;
    if (PRIMARYLANGID(lang) == LANG_ENGLISH)
        return 3;
    return 4;
}

const LUMBR_RESOURCE_ENTRY* Find(CResourceModule* pModule, LPCWSTR lpType, LPCWSTR lpName, bool bAnyLanguage,
                                 WORD wLanguage, DWORD& error)
{
    if (!pModule) {
        error = ERROR_INVALID_HANDLE;
        return nullptr;
    }
    const INDEX_KEY key = IndexKey(lpType, lpName);
    const auto [first, last] = pModule->Range(key);
    if (first == last) {
        error = pModule->HasType(key.type) ? ERROR_RESOURCE_NAME_NOT_FOUND : ERROR_RESOURCE_TYPE_NOT_FOUND;
        return nullptr;
    }
    const LUMBR_RESOURCE_ENTRY* pBest = nullptr;
    for (auto it = first; it != last; ++it) {
        const LUMBR_RESOURCE_ENTRY* p = *it;
        // A named language must match exactly; there is no fallback to another one.
        if (!bAnyLanguage) {
            if (p->wLanguage == wLanguage)
                return p;
            continue;
        }
        // The strict comparison keeps the earlier entry on a tie. German 0x0407, British 0x0809
        // and US English 0x0409 rank 4, 3 and 2, so the last one wins.
        if (!pBest || LanguageRank(p->wLanguage) < LanguageRank(pBest->wLanguage))
            pBest = p;
    }
    if (!pBest)
        error = ERROR_RESOURCE_LANG_NOT_FOUND;
    return pBest;
}


// Whether a module holds the key in any language.
bool Holds(CResourceModule* pModule, const INDEX_KEY& key)
{
    const auto [first, last] = pModule->Range(key);
    return first != last;
}

bool ValidArg(LPCWSTR psz)
{
    // MAKEINTRESOURCE(0) is null as well, so id 0 is refused along with a missing argument.
    return psz != nullptr;
}

} // namespace

HINSTANCE PlatformRegisterResourceModule(const LUMBR_RESOURCE_MODULE_DATA* pData)
{
    if (!pData)
        return nullptr;
    CModuleChain& chain = Chain();
    std::unique_lock lock(chain.m_lock);
    for (auto& p : chain.m_modules)
        if (p->m_pData == pData)
            return HandleOf(p.get());
    auto pModule = std::make_unique<CResourceModule>();
    pModule->m_pData = pData;
    pModule->m_sorted.reserve(pData->nEntries);
    for (std::size_t i = 0; i < pData->nEntries; ++i)
        pModule->m_sorted.push_back(&pData->pEntries[i]);
    // Stable, so that entries which differ only in language keep their script order, which decides
    // ties in Find.
    std::stable_sort(pModule->m_sorted.begin(), pModule->m_sorted.end(),
                     [](const LUMBR_RESOURCE_ENTRY* a, const LUMBR_RESOURCE_ENTRY* b) {
                         const int byType = Compare(KeyOf(a->type), KeyOf(b->type));
                         return byType != 0 ? byType < 0 : Compare(KeyOf(a->name), KeyOf(b->name)) < 0;
                     });
    CResourceModule* pRaw = pModule.get();
    chain.m_modules.push_back(std::move(pModule));
    // The first main module stays the main one; it becomes current only when no handle is set.
    if (pData->bMainModule && !chain.m_pMain) {
        chain.m_pMain = pRaw;
        if (!chain.m_hCurrent.load())
            chain.m_hCurrent.store(HandleOf(pRaw));
    }
    return HandleOf(pRaw);
}

HINSTANCE PlatformGetMainResourceModule()
{
    CModuleChain& chain = Chain();
    std::shared_lock lock(chain.m_lock);
    return chain.m_pMain ? HandleOf(chain.m_pMain) : nullptr;
}

BOOL PlatformIsResourceModule(HINSTANCE hModule)
{
    CModuleChain& chain = Chain();
    std::shared_lock lock(chain.m_lock);
    return hModule && ModuleOf(hModule) ? TRUE : FALSE;
}

const char* PlatformGetResourceModuleName(HINSTANCE hModule)
{
    CModuleChain& chain = Chain();
    std::shared_lock lock(chain.m_lock);
    CResourceModule* pModule = ModuleOf(hModule);
    return pModule ? pModule->m_pData->pszModuleName : nullptr;
}

HINSTANCE PlatformFindResourceModule(const char* pszName)
{
    if (!pszName)
        return nullptr;
    auto lower = [](std::string v) {
        for (char& c : v)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        return v;
    };
    // Only the argument loses its extension: "Foo.DLL" becomes "foo", which is compared with the
    // module's whole name in lower case.
    std::string name = lower(pszName);
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".dll") == 0)
        name.resize(name.size() - 4);
    CModuleChain& chain = Chain();
    std::shared_lock lock(chain.m_lock);
    for (auto& p : chain.m_modules)
        if (lower(p->m_pData->pszModuleName) == name)
            return HandleOf(p.get());
    return nullptr;
}

HINSTANCE PlatformGetResourceHandle()
{
    return Chain().m_hCurrent.load();
}

void PlatformSetResourceHandle(HINSTANCE hModule)
{
    Chain().m_hCurrent.store(hModule);
}

// Asks the current module first, then the others in registration order. If none holds the
// resource, the current handle is returned, which may be null.
HINSTANCE PlatformFindResourceHandle(LPCWSTR lpszName, LPCWSTR lpszType)
{
    CModuleChain& chain = Chain();
    const HINSTANCE hCurrent = chain.m_hCurrent.load();
    if (!ValidArg(lpszName) || !ValidArg(lpszType))
        return hCurrent;
    std::shared_lock lock(chain.m_lock);
    // Without the null test, ModuleOf would turn "no current handle" into the main module.
    CResourceModule* pCurrent = hCurrent ? ModuleOf(hCurrent) : nullptr;
    // One key for every module asked: image styles look up hundreds of names
    // over dozens of modules.
    const INDEX_KEY key = IndexKey(lpszType, lpszName);
    if (pCurrent && Holds(pCurrent, key))
        return hCurrent;
    for (auto& p : chain.m_modules)
        if (p.get() != pCurrent && Holds(p.get(), key))
            return HandleOf(p.get());
    return hCurrent;
}

void PlatformResetResourceModules()
{
    CModuleChain& chain = Chain();
    std::unique_lock lock(chain.m_lock);
    // Module handles given out before are dead from here on, so the main and current handles are
    // cleared with the list. Resource handles point into the compiled tables and are not affected.
    chain.m_modules.clear();
    chain.m_pMain = nullptr;
    chain.m_hCurrent.store(nullptr);
}

HRSRC FindResourceExW(HINSTANCE hModule, LPCWSTR lpType, LPCWSTR lpName, WORD wLanguage)
{
    if (!ValidArg(lpType) || !ValidArg(lpName)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    CModuleChain& chain = Chain();
    std::shared_lock lock(chain.m_lock);
    DWORD error = 0;
    // A neutral language asks for the default choice, as the system does.
    const LUMBR_RESOURCE_ENTRY* p = Find(ModuleOf(hModule), lpType, lpName, wLanguage == 0, wLanguage, error);
    if (!p) {
        SetLastError(error);
        return nullptr;
    }
    // The entry belongs to the compiled table, not to the module object, so the pointer stays good
    // after the lock is released.
    return reinterpret_cast<HRSRC>(const_cast<LUMBR_RESOURCE_ENTRY*>(p));
}

HRSRC FindResourceW(HINSTANCE hModule, LPCWSTR lpName, LPCWSTR lpType)
{
    // The two functions take type and name in opposite order. Language 0 asks for the best-ranked
    // one.
    return FindResourceExW(hModule, lpType, lpName, 0);
}

HGLOBAL LoadResource(HINSTANCE, HRSRC hResInfo)
{
    if (!hResInfo) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // Compiled data is read-only and lives as long as the program.
    return const_cast<unsigned char*>(reinterpret_cast<const LUMBR_RESOURCE_ENTRY*>(hResInfo)->pData);
}

LPVOID LockResource(HGLOBAL hResData)
{
    return hResData;
}

DWORD SizeofResource(HINSTANCE, HRSRC hResInfo)
{
    if (!hResInfo) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    return static_cast<DWORD>(reinterpret_cast<const LUMBR_RESOURCE_ENTRY*>(hResInfo)->nSize);
}

BOOL FreeResource(HGLOBAL)
{
    // LoadResource allocates nothing, so there is nothing to release.
    return FALSE;
}

RESOURCE_BYTES PlatformLoadResourceBytes(HINSTANCE hModule, LPCWSTR lpName, LPCWSTR lpType)
{
    RESOURCE_BYTES bytes;
    HRSRC hRes = FindResourceW(hModule, lpName, lpType);
    if (!hRes)
        return bytes;
    bytes.pData = static_cast<const BYTE*>(LockResource(LoadResource(hModule, hRes)));
    bytes.nSize = SizeofResource(hModule, hRes);
    return bytes;
}

int LoadStringW(HINSTANCE hInstance, UINT uID, LPWSTR lpBuffer, int cchBufferMax)
{
    if (!lpBuffer)
        return 0;
    // Empties the buffer so that it is a valid string on later failures. With a size of 0 the
    // buffer is meant for a pointer and is left alone here.
    if (cchBufferMax > 0)
        lpBuffer[0] = 0;
    // Ids past 0xFFFF would wrap onto another block; they name no string.
    if (uID > 0xFFFF)
        return 0;
    // Id 1000 lies in block (1000 >> 4) + 1 = 63, as entry 1000 & 15 = 8.
    const RESOURCE_BYTES block =
        PlatformLoadResourceBytes(hInstance, MAKEINTRESOURCE((uID >> 4) + 1), RT_STRING);
    if (!block.pData)
        return 0;
    // Walk to entry uID % 16, checking every length against the block size.
    std::size_t offset = 0;
    const wchar_t* pText = nullptr;
    std::uint32_t length = 0;
    for (unsigned i = 0; i <= (uID & 15); ++i) {
        if (offset + 4 > block.nSize)
            return 0;
        std::memcpy(&length, block.pData + offset, 4);
        offset += 4;
        // avail counts the wide characters after the length word, terminator included: 24 bytes
        // allow a length of at most 5. Testing for 0 first keeps avail - 1 from wrapping.
        const std::size_t avail = (block.nSize - offset) / sizeof(wchar_t);
        if (avail == 0 || length > avail - 1)
            return 0;
        pText = reinterpret_cast<const wchar_t*>(block.pData + offset);
        offset += (static_cast<std::size_t>(length) + 1) * sizeof(wchar_t);
    }
    // Size 0 asks for a pointer to the text inside the resource instead of a copy; the returned
    // length is the full one.
    if (cchBufferMax == 0) {
        // The caller's buffer holds a pointer here; it need not be aligned for one.
        std::memcpy(lpBuffer, &pText, sizeof pText);
        return static_cast<int>(length);
    }
    if (cchBufferMax < 0)
        return 0;
    // A longer text is cut to leave room for the zero: length 10 with a buffer of 4 copies 3
    // characters and returns 3.
    const std::size_t n = std::min<std::size_t>(length, static_cast<std::size_t>(cchBufferMax) - 1);
    std::memcpy(lpBuffer, pText, n * sizeof(wchar_t));
    lpBuffer[n] = 0;
    return static_cast<int>(n);
}

int PlatformLoadStringFromChain(UINT uID, LPWSTR lpBuffer, int cchBufferMax)
{
    if (!lpBuffer)
        return 0;
    // The handles are collected under the lock and used after its release, because LoadStringW
    // takes the same lock and a thread must not lock a shared_mutex it already holds.
    std::vector<HINSTANCE> order;
    {
        CModuleChain& chain = Chain();
        const HINSTANCE hCurrent = chain.m_hCurrent.load();
        std::shared_lock lock(chain.m_lock);
        if (hCurrent && ModuleOf(hCurrent))
            order.push_back(hCurrent);
        for (auto& p : chain.m_modules)
            if (HandleOf(p.get()) != hCurrent)
                order.push_back(HandleOf(p.get()));
    }
    for (HINSTANCE h : order) {
        const int n = LoadStringW(h, uID, lpBuffer, cchBufferMax);
        // An empty string returns 0 like a missing one, so the search goes on to the next module.
        if (n > 0)
            return n;
    }
    return 0;
}

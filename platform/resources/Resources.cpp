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
#include <unordered_map>
#include <cwchar>
#include <vector>

static_assert(sizeof(wchar_t) == 4, "string tables are compiled with 32-bit wide characters");

namespace {

// A type or name reduced to one comparable text: "#<id>" or "$<NAME>".
std::wstring KeyOf(std::uint16_t id, const wchar_t* pszName)
{
    if (!pszName)
        return L"#" + std::to_wstring(id);
    std::wstring key;
    key.reserve(std::wcslen(pszName) + 1);
    key += L'$';
    for (const wchar_t* p = pszName; *p; ++p)
        key += (*p >= L'a' && *p <= L'z') ? static_cast<wchar_t>(*p - L'a' + L'A') : *p;
    return key;
}

// "#123" names the id 123, as the system's look-up does.
bool ParseHashId(LPCWSTR psz, std::uint16_t& id)
{
    if (psz[0] != L'#' || psz[1] == 0)
        return false;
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

std::wstring KeyOfArg(LPCWSTR psz)
{
    if (IS_INTRESOURCE(psz))
        return KeyOf(static_cast<std::uint16_t>(reinterpret_cast<ULONG_PTR>(psz)), nullptr);
    std::uint16_t id = 0;
    if (ParseHashId(psz, id))
        return KeyOf(id, nullptr);
    return KeyOf(0, psz);
}

// "<type key>|<name key>" built in one string: image styles look up
// hundreds of names, and each piece made apart cost a string of its own.
std::wstring IndexKey(LPCWSTR lpType, LPCWSTR lpName)
{
    const auto length = [](LPCWSTR psz) { return IS_INTRESOURCE(psz) ? size_t{6} : std::wcslen(psz) + 1; };
    std::wstring key;
    key.reserve(length(lpType) + 1 + length(lpName));
    const auto append = [&key](LPCWSTR psz) {
        std::uint16_t id = 0;
        if (IS_INTRESOURCE(psz) || ParseHashId(psz, id)) {
            if (IS_INTRESOURCE(psz))
                id = static_cast<std::uint16_t>(reinterpret_cast<ULONG_PTR>(psz));
            key += L'#';
            key += std::to_wstring(id);
            return;
        }
        key += L'$';
        for (const wchar_t* p = psz; *p; ++p)
            key += (*p >= L'a' && *p <= L'z') ? static_cast<wchar_t>(*p - L'a' + L'A') : *p;
    };
    append(lpType);
    key += L'|';
    append(lpName);
    return key;
}

struct CResourceModule {
    const LUMBR_RESOURCE_MODULE_DATA* m_pData = nullptr;
    // type key + '|' + name key -> entries (one per language), in script order
    std::unordered_map<std::wstring, std::vector<const LUMBR_RESOURCE_ENTRY*>> m_index;
    std::unordered_map<std::wstring, bool> m_types;
};

struct CModuleChain {
    std::shared_mutex m_lock;
    std::vector<std::unique_ptr<CResourceModule>> m_modules;
    CResourceModule* m_pMain = nullptr;
    std::atomic<HINSTANCE> m_hCurrent{nullptr};
};

CModuleChain& Chain()
{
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
    // One key string, built once: image styles look up hundreds of names.
    const std::wstring key = IndexKey(lpType, lpName);
    auto it = pModule->m_index.find(key);
    if (it == pModule->m_index.end()) {
        const std::wstring typeKey = KeyOfArg(lpType);
        error = pModule->m_types.count(typeKey) ? ERROR_RESOURCE_NAME_NOT_FOUND : ERROR_RESOURCE_TYPE_NOT_FOUND;
        return nullptr;
    }
    const LUMBR_RESOURCE_ENTRY* pBest = nullptr;
    for (const LUMBR_RESOURCE_ENTRY* p : it->second) {
        if (!bAnyLanguage) {
            if (p->wLanguage == wLanguage)
                return p;
            continue;
        }
        if (!pBest || LanguageRank(p->wLanguage) < LanguageRank(pBest->wLanguage))
            pBest = p;
    }
    if (!pBest)
        error = ERROR_RESOURCE_LANG_NOT_FOUND;
    return pBest;
}


// Whether a module holds the key in any language.
bool Holds(CResourceModule* pModule, const std::wstring& key)
{
    return pModule->m_index.count(key) != 0;
}

bool ValidArg(LPCWSTR psz)
{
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
    for (std::size_t i = 0; i < pData->nEntries; ++i) {
        const LUMBR_RESOURCE_ENTRY& e = pData->pEntries[i];
        const std::wstring typeKey = KeyOf(e.type.nId, e.type.pszName);
        pModule->m_types[typeKey] = true;
        pModule->m_index[typeKey + L"|" + KeyOf(e.name.nId, e.name.pszName)].push_back(&e);
    }
    CResourceModule* pRaw = pModule.get();
    chain.m_modules.push_back(std::move(pModule));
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

HINSTANCE PlatformFindResourceHandle(LPCWSTR lpszName, LPCWSTR lpszType)
{
    CModuleChain& chain = Chain();
    const HINSTANCE hCurrent = chain.m_hCurrent.load();
    if (!ValidArg(lpszName) || !ValidArg(lpszType))
        return hCurrent;
    std::shared_lock lock(chain.m_lock);
    CResourceModule* pCurrent = hCurrent ? ModuleOf(hCurrent) : nullptr;
    // One key for every module asked: image styles look up hundreds of names
    // over dozens of modules.
    const std::wstring key = IndexKey(lpszType, lpszName);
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
    return reinterpret_cast<HRSRC>(const_cast<LUMBR_RESOURCE_ENTRY*>(p));
}

HRSRC FindResourceW(HINSTANCE hModule, LPCWSTR lpName, LPCWSTR lpType)
{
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
    if (cchBufferMax > 0)
        lpBuffer[0] = 0;
    // Ids past 0xFFFF would wrap onto another block; they name no string.
    if (uID > 0xFFFF)
        return 0;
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
        const std::size_t avail = (block.nSize - offset) / sizeof(wchar_t);
        if (avail == 0 || length > avail - 1)
            return 0;
        pText = reinterpret_cast<const wchar_t*>(block.pData + offset);
        offset += (static_cast<std::size_t>(length) + 1) * sizeof(wchar_t);
    }
    if (cchBufferMax == 0) {
        // The caller's buffer holds a pointer here; it need not be aligned for one.
        std::memcpy(lpBuffer, &pText, sizeof pText);
        return static_cast<int>(length);
    }
    if (cchBufferMax < 0)
        return 0;
    const std::size_t n = std::min<std::size_t>(length, static_cast<std::size_t>(cchBufferMax) - 1);
    std::memcpy(lpBuffer, pText, n * sizeof(wchar_t));
    lpBuffer[n] = 0;
    return static_cast<int>(n);
}

int PlatformLoadStringFromChain(UINT uID, LPWSTR lpBuffer, int cchBufferMax)
{
    if (!lpBuffer)
        return 0;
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
        if (n > 0)
            return n;
    }
    return 0;
}

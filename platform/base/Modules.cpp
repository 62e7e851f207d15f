/*
 * Stands in for system libraries with a table of named functions, so code that looks up entry
 * points at run time finds the ones the program itself provides. PlatformRegisterProc fills the
 * table, LoadLibraryW turns a file name into a record's address, and GetProcAddress searches that
 * record by name. One lock covers the table. The built-in functions are entered on first access,
 * ahead of the registration or look-up that caused it.
 */
#include "Modules.h"

#include "Kernel.h"
#include "ShellApi.h"
#include "SystemInfo.h"

#include <map>
#include <mutex>
#include <string>

namespace {

// One record per system module the layer knows; its address is the handle.
struct ModuleRecord {
    std::map<std::string, FARPROC> procs;
};

// Just its address matters: a handle for the program that differs from every module record.
struct ProcessInstance {
    int unused = 0;
};

std::mutex& ModuleLock()
{
    static std::mutex lock;
    return lock;
}

std::map<std::wstring, ModuleRecord>& Modules()
{
    // Map nodes stay where they are when others are added, which keeps the record addresses handed
    // out as handles valid.
    static std::map<std::wstring, ModuleRecord> modules;
    return modules;
}

// "C:\\Windows\\System32\\UxTheme.dll" -> "uxtheme".
std::wstring ModuleKey(LPCWSTR name)
{
    // Only A to Z are lowered, so the key does not depend on the locale. Null gives an empty key.
    std::wstring key = name ? name : L"";
    size_t slash = key.find_last_of(L"\\/");
    if (slash != std::wstring::npos)
        key = key.substr(slash + 1);
    for (wchar_t& c : key) {
        if (c >= L'A' && c <= L'Z')
            c = static_cast<wchar_t>(c - L'A' + L'a');
    }
    // A name that is nothing but ".dll" keeps it, so the key does not become empty.
    if (key.size() > 4 && key.compare(key.size() - 4, 4, L".dll") == 0)
        key.resize(key.size() - 4);
    return key;
}

HRESULT ComCtlDllGetVersion(DLLVERSIONINFO* info)
{
    // A larger cbSize is accepted, since longer variants of the structure begin with the same
    // fields.
    if (!info || info->cbSize < sizeof(DLLVERSIONINFO))
        return E_INVALIDARG;
    info->dwMajorVersion = 6;
    info->dwMinorVersion = 10;
    info->dwBuildNumber = 19041;
    info->dwPlatformID = DLLVER_PLATFORM_NT;
    return S_OK;
}

// The functions of this module itself; other modules register theirs.
void RegisterBaseProcsLocked()
{
    // A plain flag is enough because callers hold ModuleLock.
    static bool done = false;
    if (done)
        return;
    done = true;
    auto proc = [](auto* function) { return reinterpret_cast<FARPROC>(function); };
    Modules()[L"ntdll"].procs["RtlGetVersion"] = proc(&RtlGetVersion);
    Modules()[L"kernel32"].procs["GetVersionExW"] = proc(&GetVersionExW);
    Modules()[L"comctl32"].procs["DllGetVersion"] = proc(&ComCtlDllGetVersion);
    Modules()[L"shlwapi"].procs["PathMatchSpecW"] = proc(&PathMatchSpecW);
    Modules()[L"shlwapi"].procs["PathMatchSpecA"] = proc(&PathMatchSpecA);
}

// A record without functions counts as not found. PlatformUnregisterProc can leave such a record
// behind, and it can be loaded again once something is registered in it.
ModuleRecord* FindModuleLocked(const std::wstring& key)
{
    RegisterBaseProcsLocked();
    auto it = Modules().find(key);
    if (it == Modules().end() || it->second.procs.empty())
        return nullptr;
    return &it->second;
}

} // namespace

HMODULE PlatformProcessInstance()
{
    static ProcessInstance instance;
    return reinterpret_cast<HMODULE>(&instance);
}

void PlatformRegisterProc(LPCWSTR moduleName, LPCSTR procName, FARPROC function)
{
    if (!moduleName || !procName || !function)
        return;
    std::lock_guard<std::mutex> g(ModuleLock());
    // The built-in functions go in first; done later, they would overwrite a replacement
    // registered here under the same name.
    RegisterBaseProcsLocked();
    Modules()[ModuleKey(moduleName)].procs[procName] = function;
}

FARPROC PlatformUnregisterProc(LPCWSTR moduleName, LPCSTR procName)
{
    if (!moduleName || !procName)
        return nullptr;
    std::lock_guard<std::mutex> g(ModuleLock());
    RegisterBaseProcsLocked();
    auto module = Modules().find(ModuleKey(moduleName));
    if (module == Modules().end())
        return nullptr;
    auto it = module->second.procs.find(procName);
    if (it == module->second.procs.end())
        return nullptr;
    // Returned so that the caller can register it again afterwards.
    FARPROC previous = it->second;
    // The record itself stays: handles given out earlier remain valid.
    module->second.procs.erase(it);
    return previous;
}

HMODULE LoadLibraryW(LPCWSTR fileName)
{
    if (!fileName || !*fileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::lock_guard<std::mutex> g(ModuleLock());
    // The same module gives the same handle each time, and no use count is kept.
    ModuleRecord* record = FindModuleLocked(ModuleKey(fileName));
    if (!record) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    return reinterpret_cast<HMODULE>(record);
}

HMODULE LoadLibraryExW(LPCWSTR fileName, HANDLE, DWORD)
{
    return LoadLibraryW(fileName);
}

HMODULE GetModuleHandleW(LPCWSTR moduleName)
{
    // The lock is not recursive, so it is left to LoadLibraryW to take it.
    if (!moduleName)
        return PlatformProcessInstance();
    return LoadLibraryW(moduleName);
}

FARPROC GetProcAddress(HMODULE module, LPCSTR procName)
{
    // Look-ups by ordinal (a pointer value below 0x10000) are never found.
    if (!module || !procName || (reinterpret_cast<ULONG_PTR>(procName) >> 16) == 0) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    std::lock_guard<std::mutex> g(ModuleLock());
    RegisterBaseProcsLocked();
    // Compares addresses instead of following the handle, so a value that belongs to no record,
    // such as the program's own instance, ends in ERROR_PROC_NOT_FOUND. Function names must match
    // exactly, including case.
    for (auto& [key, record] : Modules()) {
        if (reinterpret_cast<HMODULE>(&record) != module)
            continue;
        auto it = record.procs.find(procName);
        if (it != record.procs.end())
            return it->second;
        break;
    }
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
}

BOOL FreeLibrary(HMODULE module)
{
    // There is nothing to release: records last as long as the program, so a handle still works
    // after this call.
    return module ? TRUE : FALSE;
}

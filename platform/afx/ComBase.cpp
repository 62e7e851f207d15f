/*
 * Counts component initialisation per thread and creates objects through a table of class
 * factories shared by the whole process. PlatformRegisterComClass fills the table under a lock,
 * and CoCreateInstance looks a factory up there and lets it make the object.
 */
#include "ComBase.h"

#include <cstdlib>
#include <mutex>
#include <vector>

namespace {

// The thread's initialisation: how many calls are outstanding and the model
// the first one chose.
struct ThreadCom {
    int count = 0;
    bool multithreaded = false;
};
// One per thread, so it needs no lock.
thread_local ThreadCom t_com;

struct ClassEntry {
    CLSID clsid;
    PFN_COM_CLASS_FACTORY factory;
};

std::mutex& ClassLock()
{
    // A function-local static is built on first use, so classes can be registered while other
    // static objects are still being constructed.
    static std::mutex lock;
    return lock;
}

std::vector<ClassEntry>& Classes()
{
    static std::vector<ClassEntry> classes;
    return classes;
}

PFN_COM_CLASS_FACTORY FindFactory(REFCLSID clsid)
{
    // The lock ends with the lookup, so a factory runs unlocked and may itself create or register
    // classes.
    std::lock_guard<std::mutex> g(ClassLock());
    for (const ClassEntry& e : Classes())
        if (e.clsid == clsid)
            return e.factory;
    return nullptr;
}

} // namespace

HRESULT CoInitializeEx(LPVOID, DWORD coInit)
{
    // Only the apartment bit decides: 0x6 has 0x2 set and means apartment, 0x4 means
    // multithreaded.
    const bool multithreaded = (coInit & COINIT_APARTMENTTHREADED) == 0;
    if (t_com.count > 0) {
        if (t_com.multithreaded != multithreaded)
            return RPC_E_CHANGED_MODE;
        ++t_com.count;
        return S_FALSE;
    }
    t_com.count = 1;
    t_com.multithreaded = multithreaded;
    return S_OK;
}

HRESULT CoInitialize(LPVOID reserved)
{
    return CoInitializeEx(reserved, COINIT_APARTMENTTHREADED);
}

void CoUninitialize()
{
    if (t_com.count > 0)
        --t_com.count;
}

HRESULT CoCreateInstance(REFCLSID clsid, LPUNKNOWN outer, DWORD, REFIID iid, LPVOID* object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    // The lookup precedes the thread check, so an unregistered class answers REGDB_E_CLASSNOTREG
    // even on an uninitialised thread.
    PFN_COM_CLASS_FACTORY factory = FindFactory(clsid);
    if (!factory)
        return REGDB_E_CLASSNOTREG;
    if (t_com.count == 0)
        return CO_E_NOTINITIALIZED;
    if (outer)
        return CLASS_E_NOAGGREGATION;
    return factory(iid, object);
}

void PlatformRegisterComClass(REFCLSID clsid, PFN_COM_CLASS_FACTORY factory)
{
    std::lock_guard<std::mutex> g(ClassLock());
    auto& classes = Classes();
    for (auto it = classes.begin(); it != classes.end(); ++it) {
        if (it->clsid == clsid) {
            if (factory)
                it->factory = factory;
            else
                classes.erase(it);
            return;
        }
    }
    if (factory)
        classes.push_back({clsid, factory});
}

LPVOID CoTaskMemAlloc(SIZE_T size)
{
    // A zero size still asks for one byte, so null means failure only.
    return std::malloc(size ? size : 1);
}

void CoTaskMemFree(LPVOID block)
{
    std::free(block);
}

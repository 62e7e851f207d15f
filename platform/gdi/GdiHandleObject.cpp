#include "GdiHandleObject.h"

#include <mutex>
#include <unordered_map>

namespace {

// Never destroyed: objects of static lifetime (image lists, caches) may
// delete their GDI objects while the program exits, after any table made on
// first use would be gone.
std::mutex& ObjectLock()
{
    static auto* lock = new std::mutex;
    return *lock;
}

// Owned objects; stock objects sit here with a null owner.
std::unordered_map<CGdiHandleObject*, std::unique_ptr<CGdiHandleObject>>& LiveObjects()
{
    static auto* objects = new std::unordered_map<CGdiHandleObject*, std::unique_ptr<CGdiHandleObject>>;
    return *objects;
}

} // namespace

HGDIOBJ GdiRegister(std::unique_ptr<CGdiHandleObject> obj)
{
    if (!obj)
        return nullptr;
    CGdiHandleObject* p = obj.get();
    std::lock_guard<std::mutex> g(ObjectLock());
    LiveObjects()[p] = std::move(obj);
    return p;
}

HGDIOBJ GdiRegisterStock(CGdiHandleObject* obj)
{
    obj->m_bStock = true;
    std::lock_guard<std::mutex> g(ObjectLock());
    LiveObjects().emplace(obj, nullptr);
    return obj;
}

CGdiHandleObject* GdiLookup(HGDIOBJ h)
{
    if (!h)
        return nullptr;
    auto* p = static_cast<CGdiHandleObject*>(h);
    std::lock_guard<std::mutex> g(ObjectLock());
    auto it = LiveObjects().find(p);
    if (it == LiveObjects().end() || p->m_bDeletePending)
        return nullptr;
    return p;
}

void GdiAddRef(CGdiHandleObject* obj)
{
    // Stock objects are never freed, so nothing counts their selections:
    // every DC made or reset selects four of them, and the lock would be
    // taken for each.
    if (!obj || obj->m_bStock)
        return;
    std::lock_guard<std::mutex> g(ObjectLock());
    ++obj->m_nSelected;
}

void GdiRelease(CGdiHandleObject* obj)
{
    if (!obj || obj->m_bStock)
        return;
    std::unique_ptr<CGdiHandleObject> doomed;
    std::lock_guard<std::mutex> g(ObjectLock());
    if (--obj->m_nSelected > 0 || !obj->m_bDeletePending)
        return;
    auto it = LiveObjects().find(obj);
    if (it != LiveObjects().end()) {
        doomed = std::move(it->second);
        LiveObjects().erase(it);
    }
}

// Called by DeleteObject: frees now, or once the last DC deselects it.
bool GdiDelete(HGDIOBJ h)
{
    std::unique_ptr<CGdiHandleObject> doomed;
    std::lock_guard<std::mutex> g(ObjectLock());
    auto* p = static_cast<CGdiHandleObject*>(h);
    auto it = LiveObjects().find(p);
    if (it == LiveObjects().end() || p->m_bDeletePending)
        return false;
    if (p->m_bStock)
        return true;
    if (p->m_nSelected > 0) {
        p->m_bDeletePending = true;
        return true;
    }
    doomed = std::move(it->second);
    LiveObjects().erase(it);
    return true;
}

DWORD GetGuiResources(HANDLE /*hProcess*/, DWORD uiFlags)
{
    if (uiFlags != GR_GDIOBJECTS)
        return 0;
    std::lock_guard<std::mutex> g(ObjectLock());
    DWORD n = 0;
    for (const auto& entry : LiveObjects())
        n += entry.first->m_bStock || entry.first->m_bDeletePending ? 0 : 1;
    return n;
}

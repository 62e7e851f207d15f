// Handle maps: which class-library object wraps a system handle. Permanent
// entries are made by Attach and live until Detach; looking up a handle no
// object wraps makes a temporary object, deleted at the next idle time (or
// when the thread's maps are unlocked). One set of maps per thread.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

// T supplies: static T* NewTemporary(H) and static void DeleteTemporary(T*).
template <class T, class H>
class CHandleMap {
public:
    CHandleMap() = default;
    CHandleMap(const CHandleMap&) = delete;
    CHandleMap& operator=(const CHandleMap&) = delete;
    ~CHandleMap() { DeleteTemp(); }

    T* FromHandle(H h)
    {
        if (!h)
            return nullptr;
        if (T* p = LookupPermanent(h))
            return p;
        if (T* p = LookupTemporary(h))
            return p;
        T* p = T::NewTemporary(h);
        m_temporary[h] = p;
        return p;
    }
    T* LookupPermanent(H h) const
    {
        auto it = m_permanent.find(h);
        return it == m_permanent.end() ? nullptr : it->second;
    }
    T* LookupTemporary(H h) const
    {
        auto it = m_temporary.find(h);
        return it == m_temporary.end() ? nullptr : it->second;
    }
    void SetPermanent(H h, T* p) { m_permanent[h] = p; }
    // A temporary of a derived class in place of the plain one, for wrappers
    // that answer typed objects (a combo box's parts). The one it replaces
    // lives on until the temporaries go, since a caller may still hold it.
    void SetTemporary(H h, T* p)
    {
        auto it = m_temporary.find(h);
        if (it != m_temporary.end()) {
            m_retired.push_back(it->second);
            it->second = p;
        } else {
            m_temporary[h] = p;
        }
    }
    // Detach: only the object that is attached leaves the map.
    void RemovePermanent(H h, T* p)
    {
        auto it = m_permanent.find(h);
        if (it != m_permanent.end() && it->second == p)
            m_permanent.erase(it);
    }
    void DeleteTemp()
    {
        auto temps = std::move(m_temporary);
        m_temporary.clear();
        auto retired = std::move(m_retired);
        m_retired.clear();
        for (auto& [h, p] : temps)
            T::DeleteTemporary(p);
        for (T* p : retired)
            T::DeleteTemporary(p);
    }
    std::size_t PermanentCount() const { return m_permanent.size(); }
    std::size_t TemporaryCount() const { return m_temporary.size(); }

private:
    std::unordered_map<H, T*> m_permanent;
    std::unordered_map<H, T*> m_temporary;
    std::vector<T*> m_retired;
};

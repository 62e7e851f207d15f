// A list shared between threads. Every operation holds the list's own
// critical section for its whole duration and copies elements in and out,
// so no element is ever shared between threads. Elements are kept in blocks
// (a deque), not one node each: a long session appends one element per
// address under the engine's lock, where an allocation per element costs.
#pragma once

#include "SyncLock.h"

#include <cstddef>
#include <deque>
#include <list>
#include <utility>

template <typename T>
class CSyncList {
public:
    CSyncList() { InitializeCriticalSection(&m_cs); }
    virtual ~CSyncList() { DeleteCriticalSection(&m_cs); }
    CSyncList(const CSyncList&) = delete;
    CSyncList& operator=(const CSyncList&) = delete;

    void PushBack(const T& value)
    {
        CSyncLock lock(m_cs);
        m_list.push_back(value);
    }

    // Appends count copies from values under one hold of the lock.
    void PushBackMany(const T* values, std::size_t count)
    {
        CSyncLock lock(m_cs);
        m_list.insert(m_list.end(), values, values + count);
    }

    // Moves every element out at once, in order, leaving the list empty; a
    // reader that drains the whole list holds the lock once, not once per
    // element.
    void TakeAll(std::deque<T>& out)
    {
        std::deque<T> taken;
        {
            CSyncLock lock(m_cs);
            taken.swap(m_list);
        }
        out.swap(taken);
    }

    // False when empty; the receiving value is then left as it was.
    bool PopFront(T& value)
    {
        CSyncLock lock(m_cs);
        if (m_list.empty())
            return false;
        value = m_list.front();
        m_list.pop_front();
        return true;
    }

    bool PopBack(T& value)
    {
        CSyncLock lock(m_cs);
        if (m_list.empty())
            return false;
        value = m_list.back();
        m_list.pop_back();
        return true;
    }

    void RemoveAll()
    {
        std::deque<T> dropped;
        {
            CSyncLock lock(m_cs);
            dropped.swap(m_list);
        }
        // The elements are freed outside the lock.
    }

    std::size_t GetCount() const
    {
        CSyncLock lock(m_cs);
        return m_list.size();
    }

    // A copy of every element in order, taken under the lock: lets a reader
    // walk the contents while other threads keep appending.
    std::list<T> Snapshot() const
    {
        CSyncLock lock(m_cs);
        return std::list<T>(m_list.begin(), m_list.end());
    }

    // For callers that need several operations to be atomic. The section is
    // re-entrant, so the operations above may be called while it is held.
    void Lock() const { EnterCriticalSection(&m_cs); }
    void Unlock() const { LeaveCriticalSection(&m_cs); }
    CRITICAL_SECTION& GetCriticalSection() const { return m_cs; }

private:
    std::deque<T> m_list;
    mutable CRITICAL_SECTION m_cs;
};

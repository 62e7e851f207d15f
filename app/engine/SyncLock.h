// Scoped hold of a critical section, so that a container operation that
// throws (an allocation failure while copying) never leaves its lock held.
#pragma once

#include "Kernel.h"

class CSyncLock {
public:
    explicit CSyncLock(CRITICAL_SECTION& cs) : m_cs(cs) { EnterCriticalSection(&m_cs); }
    ~CSyncLock() { LeaveCriticalSection(&m_cs); }
    CSyncLock(const CSyncLock&) = delete;
    CSyncLock& operator=(const CSyncLock&) = delete;

private:
    CRITICAL_SECTION& m_cs;
};

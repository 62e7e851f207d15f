// A heap for the many small objects of large data sets (grid rows, items,
// short strings): sizes up to kSmallHeapMax bytes in 8-byte classes, carved
// from large blocks backed by huge pages. Faulting in fresh memory one 4 KB
// page at a time costs more than everything else a million-row fill does;
// a huge page is one fault for 512 of them. Blocks are kept for the life of
// the process; freed objects are reused by their size class. Thread-safe.
// The caller passes the size back when freeing (no per-object header).
#pragma once

#include <cstddef>
#include <new>

constexpr size_t kSmallHeapMax = 256;

// Sizes above kSmallHeapMax (and sanitizer builds) go to malloc. Never null:
// throws std::bad_alloc like operator new.
void* SmallHeapAlloc(size_t cb);
// cb must be the size the object was allocated with.
void SmallHeapFree(void* p, size_t cb) noexcept;
// False in sanitizer builds, where every object goes to malloc so that each
// use after free is seen.
bool SmallHeapReusesObjects() noexcept;

// Asks the kernel to back the whole huge pages inside [p, p + cb) with huge
// pages when first touched; for large arrays about to be filled.
void AdviseHugePages(void* p, size_t cb) noexcept;

// Grows a vector that is full to twice its capacity, in memory advised for
// huge pages before anything is copied in (a growing array of millions of
// entries otherwise faults in 4 KB at a time). Small vectors grow as usual.
template <typename V> void GrowIntoHugePages(V& v)
{
    using T = typename V::value_type;
    if (v.size() < v.capacity() || v.capacity() * sizeof(T) < (size_t{1} << 20))
        return;
    V w;
    w.reserve(v.capacity() * 2);
    AdviseHugePages(w.data(), w.capacity() * sizeof(T));
    w.insert(w.end(), v.begin(), v.end());
    v.swap(w);
}

// For containers whose many small arrays belong with their owners.
template <typename T> struct SmallHeapAllocator {
    using value_type = T;
    SmallHeapAllocator() noexcept = default;
    template <typename U> SmallHeapAllocator(const SmallHeapAllocator<U>&) noexcept {}
    T* allocate(size_t n)
    {
        if (n > static_cast<size_t>(-1) / sizeof(T))
            throw std::bad_alloc();
        return static_cast<T*>(SmallHeapAlloc(n * sizeof(T)));
    }
    void deallocate(T* p, size_t n) noexcept { SmallHeapFree(p, n * sizeof(T)); }
    template <typename U> bool operator==(const SmallHeapAllocator<U>&) const noexcept { return true; }
};

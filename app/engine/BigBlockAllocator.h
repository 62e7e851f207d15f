// An allocator for the large arrays of address extraction: blocks of 4 MB
// and more come straight from the system with transparent huge pages
// requested, so filling them costs one page fault per 2 MB instead of one
// per 4 KB (on some virtual machines a fault costs more than the work done
// in the page). Smaller blocks use the ordinary allocator.
#pragma once

#include <cstddef>
#include <memory>
#include <new>

#include <sys/mman.h>

template <typename T>
class CBigBlockAllocator {
public:
    using value_type = T;
    static constexpr std::size_t kBigBytes = std::size_t(4) << 20;

    CBigBlockAllocator() noexcept = default;
    template <typename U>
    CBigBlockAllocator(const CBigBlockAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t n)
    {
        if (n > static_cast<std::size_t>(-1) / sizeof(T))
            throw std::bad_alloc();
        const std::size_t bytes = n * sizeof(T);
        if (bytes < kBigBytes)
            return std::allocator<T>().allocate(n);
        void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED)
            throw std::bad_alloc();
        ::madvise(p, bytes, MADV_HUGEPAGE); // advice only: without it the block still works
        return static_cast<T*>(p);
    }

    void deallocate(T* p, std::size_t n) noexcept
    {
        const std::size_t bytes = n * sizeof(T);
        if (bytes < kBigBytes)
            std::allocator<T>().deallocate(p, n);
        else
            ::munmap(p, bytes);
    }

    template <typename U>
    bool operator==(const CBigBlockAllocator<U>&) const noexcept
    {
        return true;
    }
};

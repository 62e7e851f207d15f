// An allocator for the large arrays of address extraction: blocks of 4 MB
// and more come straight from the system with transparent huge pages
// requested, so filling them costs one page fault per 2 MB instead of one
// per 4 KB (on some virtual machines a fault costs more than the work done
// in the page). Smaller blocks use the ordinary allocator.
#pragma once

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

#include <sys/mman.h>

template <typename T>
class CBigBlockAllocator {
public:
    using value_type = T;
    static constexpr std::size_t kBigBytes = std::size_t(4) << 20;
    static constexpr std::size_t kHugePage = std::size_t(2) << 20;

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
        // Whole huge pages from a huge-page boundary: the part pages at
        // either end would otherwise be filled 4 KB at a time.
        if (bytes > static_cast<std::size_t>(-1) - 2 * kHugePage)
            throw std::bad_alloc();
        const std::size_t size = RoundUp(bytes);
        void* p = ::mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED)
            throw std::bad_alloc();
        char* const base = static_cast<char*>(p);
        const std::size_t head = (kHugePage - reinterpret_cast<std::uintptr_t>(base) % kHugePage) % kHugePage;
        if (head)
            ::munmap(base, head);
        if (head != kHugePage)
            ::munmap(base + head + size, kHugePage - head);
        ::madvise(base + head, size, MADV_HUGEPAGE); // advice only: without it the block still works
        return reinterpret_cast<T*>(base + head);
    }

    void deallocate(T* p, std::size_t n) noexcept
    {
        const std::size_t bytes = n * sizeof(T);
        if (bytes < kBigBytes)
            std::allocator<T>().deallocate(p, n);
        else
            ::munmap(p, RoundUp(bytes));
    }

    template <typename U>
    bool operator==(const CBigBlockAllocator<U>&) const noexcept
    {
        return true;
    }

private:
    static std::size_t RoundUp(std::size_t bytes) { return (bytes + kHugePage - 1) / kHugePage * kHugePage; }
};

// A growable array of plain values in such blocks, for writers that fill
// it themselves: growing it leaves the new room as the system gave it (no
// zeroing pass), and a writer may store past the size up to the capacity.
template <typename T>
class CBigBlockBuffer {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    CBigBlockBuffer() = default;
    ~CBigBlockBuffer() { Free(); }
    CBigBlockBuffer(CBigBlockBuffer&& other) noexcept
        : m_data(std::exchange(other.m_data, nullptr)), m_size(std::exchange(other.m_size, 0)),
          m_capacity(std::exchange(other.m_capacity, 0))
    {
    }
    CBigBlockBuffer& operator=(CBigBlockBuffer&& other) noexcept
    {
        if (this != &other) {
            Free();
            m_data = std::exchange(other.m_data, nullptr);
            m_size = std::exchange(other.m_size, 0);
            m_capacity = std::exchange(other.m_capacity, 0);
        }
        return *this;
    }
    CBigBlockBuffer(const CBigBlockBuffer&) = delete;
    CBigBlockBuffer& operator=(const CBigBlockBuffer&) = delete;

    T* Data() { return m_data; }
    const T* Data() const { return m_data; }
    std::size_t Size() const { return m_size; }
    std::size_t Capacity() const { return m_capacity; }

    void Reserve(std::size_t capacity)
    {
        if (capacity <= m_capacity)
            return;
        T* const data = CBigBlockAllocator<T>().allocate(capacity);
        if (m_size)
            std::memcpy(data, m_data, m_size * sizeof(T));
        Free();
        m_data = data;
        m_capacity = capacity;
    }
    void PushBack(const T& value)
    {
        if (m_size == m_capacity)
            Reserve(m_capacity < 16 ? 16 : 2 * m_capacity);
        m_data[m_size++] = value;
    }
    void Append(const T* values, std::size_t count)
    {
        if (count == 0)
            return;
        if (count > m_capacity - m_size)
            Reserve(std::max(m_size + count, 2 * m_capacity));
        std::memcpy(m_data + m_size, values, count * sizeof(T));
        m_size += count;
    }
    // After a writer stored values up to the new size itself; or to shrink.
    void SetSize(std::size_t size) { m_size = size; }

private:
    void Free()
    {
        if (m_data)
            CBigBlockAllocator<T>().deallocate(m_data, m_capacity);
        m_data = nullptr;
        m_size = m_capacity = 0;
    }

    T* m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};

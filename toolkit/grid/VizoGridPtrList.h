// A list of pointers that costs one pointer while empty: a row's items and
// sub-rows. A million rows each holding two std::vectors spend 48 bytes on
// the vectors alone, most of them for sub-row lists that stay empty; here the
// size and capacity sit in front of the entries, in one block from the
// small-object heap. Iterators are plain pointers; insert and erase move the
// entries after them, as a vector does.
#pragma once

#include "SmallHeap.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <new>
#include <vector>

// Keeps a growable array of raw pointers behind a single member, which is null until the first
// allocation. Additions go through Grow and reserve, which move the entries to a larger block, so
// any of them may invalidate iterators and references. Clearing and erasing only lower the count,
// and the block is freed on replacement or destruction. The pointers are merely stored: what they
// point to is never deleted here.
template <typename T> class CVizoGridPtrList {
    static_assert(std::is_pointer_v<T>, "a list of pointers");

public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = T const*;
    using reverse_iterator = std::reverse_iterator<iterator>;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;

    CVizoGridPtrList() noexcept = default;
    // A copied list would share the block and both destructors would free it. Declaring these also
    // suppresses the implicit moves.
    CVizoGridPtrList(const CVizoGridPtrList&) = delete;
    CVizoGridPtrList& operator=(const CVizoGridPtrList&) = delete;
    ~CVizoGridPtrList() { Release(); }

    // Replaces the content, reusing the present block when it is large enough.
    CVizoGridPtrList& operator=(const std::vector<T>& v)
    {
        clear();
        reserve(v.size());
        for (T p : v)
            push_back(p);
        return *this;
    }

    size_t size() const noexcept { return m_p ? m_p->nSize : 0; }
    bool empty() const noexcept { return size() == 0; }
    size_t capacity() const noexcept { return m_p ? m_p->nCapacity : 0; }

    iterator begin() noexcept { return m_p ? m_p->Items() : nullptr; }
    iterator end() noexcept { return begin() + size(); }
    const_iterator begin() const noexcept { return m_p ? m_p->Items() : nullptr; }
    const_iterator end() const noexcept { return begin() + size(); }
    reverse_iterator rbegin() noexcept { return reverse_iterator(end()); }
    reverse_iterator rend() noexcept { return reverse_iterator(begin()); }
    const_reverse_iterator rbegin() const noexcept { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const noexcept { return const_reverse_iterator(begin()); }

    // Access is unchecked: the index must be below size(), and front and back need a list that is
    // not empty.
    T& operator[](size_t i) noexcept { return begin()[i]; }
    const T& operator[](size_t i) const noexcept { return begin()[i]; }
    T& front() noexcept { return *begin(); }
    const T& front() const noexcept { return *begin(); }
    T& back() noexcept { return end()[-1]; }
    const T& back() const noexcept { return end()[-1]; }

    void reserve(size_t n)
    {
        if (n <= capacity())
            return;
        // Size and capacity are held in 32 bits, so a larger request is refused before the cast
        // could cut it short.
        if (n > UINT32_MAX)
            throw std::bad_alloc();
        Block* pNew = Block::Make(static_cast<uint32_t>(n));
        const size_t nSize = size();
        if (nSize)
            std::copy(begin(), end(), pNew->Items());
        pNew->nSize = static_cast<uint32_t>(nSize);
        // The old block may go only now, after its entries have been copied and its size read.
        Release();
        m_p = pNew;
    }

    void push_back(T p)
    {
        Grow();
        m_p->Items()[m_p->nSize++] = p;
    }

    iterator insert(const_iterator pos, T p)
    {
        // Taken as an index before Grow, which may free the block pos points into.
        const size_t at = static_cast<size_t>(pos - begin());
        Grow();
        T* a = m_p->Items();
        // Copied from the back because the ranges overlap; a forward copy would overwrite entries
        // not yet moved.
        std::copy_backward(a + at, a + m_p->nSize, a + m_p->nSize + 1);
        a[at] = p;
        ++m_p->nSize;
        return a + at;
    }

    iterator erase(const_iterator first, const_iterator last)
    {
        T* a = begin();
        const size_t from = static_cast<size_t>(first - a), to = static_cast<size_t>(last - a);
        // An empty range leaves here, which also covers a list with no block, where m_p must not
        // be touched.
        if (from == to)
            return a + from;
        std::copy(a + to, a + size(), a + from);
        m_p->nSize -= static_cast<uint32_t>(to - from);
        return a + from;
    }
    iterator erase(const_iterator pos) { return erase(pos, pos + 1); }

    // Keeps the block, as a vector keeps its capacity.
    void clear() noexcept
    {
        if (m_p)
            m_p->nSize = 0;
    }

private:
    struct Block {
        uint32_t nSize;
        uint32_t nCapacity;
        // The entries begin directly behind the header.
        T* Items() noexcept { return reinterpret_cast<T*>(this + 1); }
        static size_t Bytes(uint32_t nCapacity) { return sizeof(Block) + size_t{nCapacity} * sizeof(T); }
        static Block* Make(uint32_t nCapacity)
        {
            auto* p = static_cast<Block*>(SmallHeapAlloc(Bytes(nCapacity)));
            p->nSize = 0;
            p->nCapacity = nCapacity;
            return p;
        }
    };
    // Keeps the first entry, which follows the header without padding, aligned for T.
    static_assert(sizeof(Block) % alignof(T) == 0);

    void Grow()
    {
        const size_t n = size();
        if (n < capacity())
            return;
        // Growth from empty runs 4, 8, 16; a list reserved for exactly 5 goes on to 10. Doubling
        // keeps repeated additions cheap on average.
        reserve(n < 4 ? 4 : n * 2);
    }
    void Release() noexcept
    {
        // The heap is given the size again, so it must be computed from the same nCapacity that
        // Make used; that field never changes during a block's life.
        if (m_p)
            SmallHeapFree(m_p, Block::Bytes(m_p->nCapacity));
        m_p = nullptr;
    }

    Block* m_p = nullptr;
};

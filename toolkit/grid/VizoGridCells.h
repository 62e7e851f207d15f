// A row's cells, in column order, in one block from the small-object heap.
// A cell holds the item made for it or, in rows filled by value, only its
// value until the item is first asked for: a million rows of six plain
// texts would otherwise spend most of their memory on items nobody looks
// at. Ranging over the list visits the items made so far; a cell not made
// yet stands for a fresh item of its column, unselected and not placed.
#pragma once

#include "SmallHeap.h"
#include "VizoGridValue.h"

#include <cstdint>
#include <cstring>
#include <new>

class CVizoGridItem;

class CVizoGridCells {
public:
    CVizoGridCells() noexcept = default;
    CVizoGridCells(const CVizoGridCells&) = delete;
    CVizoGridCells& operator=(const CVizoGridCells&) = delete;
    // Frees the values still held; the items are the row's to free.
    ~CVizoGridCells() { Release(); }

    size_t size() const noexcept { return m_p ? m_p->nSize : 0; }
    bool empty() const noexcept { return size() == 0; }

    // The item made for cell i, nullptr while it holds only its value.
    CVizoGridItem* Item(size_t i) const noexcept
    {
        return static_cast<CVizoGridItem*>(m_p->Cells()[i].HeldPointer());
    }
    CVizoGridValue& Value(size_t i) noexcept { return m_p->Cells()[i]; }
    // Cell i holds pItem from now on (a value it held is freed).
    void SetItem(size_t i, CVizoGridItem* pItem) noexcept { m_p->Cells()[i].HoldPointer(pItem); }

    void reserve(size_t n)
    {
        if (n <= capacity())
            return;
        if (n > UINT32_MAX)
            throw std::bad_alloc();
        Block* pNew = Block::Make(static_cast<uint32_t>(n));
        const size_t nSize = size();
        // Values and pointers move bit for bit: nothing points into a cell.
        if (nSize)
            std::memcpy(static_cast<void*>(pNew->Cells()), static_cast<const void*>(m_p->Cells()),
                        nSize * sizeof(CVizoGridValue));
        for (size_t i = nSize; i < n; ++i)
            new (pNew->Cells() + i) CVizoGridValue();
        pNew->nSize = static_cast<uint32_t>(nSize);
        if (m_p)
            SmallHeapFree(m_p, Block::Bytes(m_p->nCapacity));
        m_p = pNew;
    }
    void push_back(CVizoGridItem* pItem)
    {
        Grow(size() + 1);
        m_p->Cells()[m_p->nSize++].HoldPointer(pItem);
    }
    // n cells holding empty values.
    void AppendValues(size_t n)
    {
        Grow(size() + n);
        m_p->nSize += static_cast<uint32_t>(n);
    }
    // Frees the values; keeps the block, as a vector keeps its capacity.
    void clear() noexcept
    {
        if (!m_p)
            return;
        for (uint32_t i = 0; i < m_p->nSize; ++i)
            m_p->Cells()[i].Clear();
        m_p->nSize = 0;
    }

    // The items made so far, in column order.
    class const_iterator {
    public:
        const_iterator(const CVizoGridValue* p, const CVizoGridValue* pEnd) noexcept : m_p(p), m_pEnd(pEnd) { Skip(); }
        CVizoGridItem* operator*() const noexcept { return static_cast<CVizoGridItem*>(m_p->HeldPointer()); }
        const_iterator& operator++() noexcept
        {
            ++m_p;
            Skip();
            return *this;
        }
        bool operator==(const const_iterator& o) const noexcept { return m_p == o.m_p; }
        bool operator!=(const const_iterator& o) const noexcept { return m_p != o.m_p; }

    private:
        void Skip() noexcept
        {
            while (m_p != m_pEnd && !m_p->HeldPointer())
                ++m_p;
        }
        const CVizoGridValue* m_p;
        const CVizoGridValue* m_pEnd;
    };
    const_iterator begin() const noexcept
    {
        const CVizoGridValue* p = m_p ? m_p->Cells() : nullptr;
        return const_iterator(p, p + size());
    }
    const_iterator end() const noexcept
    {
        const CVizoGridValue* p = m_p ? m_p->Cells() + size() : nullptr;
        return const_iterator(p, p);
    }
    // Asks the cache for the cells early, for passes over many rows.
    void Prefetch() const noexcept
    {
        if (m_p)
            __builtin_prefetch(m_p->Cells());
    }

private:
    struct Block {
        uint32_t nSize;
        uint32_t nCapacity;
        CVizoGridValue* Cells() const noexcept
        {
            return reinterpret_cast<CVizoGridValue*>(const_cast<Block*>(this) + 1);
        }
        static size_t Bytes(uint32_t nCapacity) { return sizeof(Block) + size_t{nCapacity} * sizeof(CVizoGridValue); }
        static Block* Make(uint32_t nCapacity)
        {
            auto* p = static_cast<Block*>(SmallHeapAlloc(Bytes(nCapacity)));
            p->nSize = 0;
            p->nCapacity = nCapacity;
            return p;
        }
    };
    static_assert(sizeof(Block) % alignof(CVizoGridValue) == 0);

    size_t capacity() const noexcept { return m_p ? m_p->nCapacity : 0; }
    void Grow(size_t n)
    {
        if (n <= capacity())
            return;
        const size_t nDouble = capacity() * 2;
        reserve(n < 4 && nDouble < 4 ? 4 : (n > nDouble ? n : nDouble));
    }
    void Release() noexcept
    {
        if (!m_p)
            return;
        clear();
        SmallHeapFree(m_p, Block::Bytes(m_p->nCapacity));
        m_p = nullptr;
    }

    Block* m_p = nullptr;
};

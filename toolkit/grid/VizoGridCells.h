// A row's cells, in column order, in one block from the small-object heap.
// A cell holds the item made for it or, in rows filled by value, only its
// value until the item is first asked for: a million rows of six plain
// texts would otherwise spend most of their memory on items nobody looks
// at. Ranging over the list visits the items made so far; a cell not made
// yet stands for a fresh item of its column, unselected and not placed.
// A row whose cells all hold items (filled through items) keeps only their
// pointers, half the room; it turns to full cells when a value cell joins.
#pragma once

#include "SmallHeap.h"
#include "VizoGridValue.h"

#include <cstdint>
#include <cstring>
#include <new>

class CVizoGridItem;

class CVizoGridCells {
    // The header, then either full cells or (bPointers) item pointers.
    struct Block {
        uint32_t nSize : 31;
        uint32_t bPointers : 1;
        uint32_t nCapacity;
        CVizoGridValue* Cells() const noexcept
        {
            return reinterpret_cast<CVizoGridValue*>(const_cast<Block*>(this) + 1);
        }
        CVizoGridItem** Pointers() const noexcept
        {
            return reinterpret_cast<CVizoGridItem**>(const_cast<Block*>(this) + 1);
        }
        CVizoGridItem* Item(size_t i) const noexcept
        {
            return bPointers ? Pointers()[i] : static_cast<CVizoGridItem*>(Cells()[i].HeldPointer());
        }
        static size_t Bytes(uint32_t nCapacity, bool bPointers)
        {
            return sizeof(Block) + size_t{nCapacity} * (bPointers ? sizeof(CVizoGridItem*) : sizeof(CVizoGridValue));
        }
        size_t Bytes() const noexcept { return Bytes(nCapacity, bPointers); }
    };
    static_assert(sizeof(Block) % alignof(CVizoGridValue) == 0);

public:
    CVizoGridCells() noexcept = default;
    CVizoGridCells(const CVizoGridCells&) = delete;
    CVizoGridCells& operator=(const CVizoGridCells&) = delete;
    // Frees the values still held; the items are the row's to free.
    ~CVizoGridCells() { Release(); }

    size_t size() const noexcept { return m_p ? m_p->nSize : 0; }
    bool empty() const noexcept { return size() == 0; }

    // The item made for cell i, nullptr while it holds only its value.
    CVizoGridItem* Item(size_t i) const noexcept { return m_p->Item(i); }
    // The value of a cell whose item is not made yet.
    CVizoGridValue& Value(size_t i)
    {
        if (m_p->bPointers)
            Reformat(false, m_p->nCapacity);
        return m_p->Cells()[i];
    }
    // Cell i holds pItem from now on (a value it held is freed); null
    // leaves an empty value, as a cell never set.
    void SetItem(size_t i, CVizoGridItem* pItem)
    {
        if (m_p->bPointers && !pItem)
            Reformat(false, m_p->nCapacity);
        if (m_p->bPointers)
            m_p->Pointers()[i] = pItem;
        else if (pItem)
            m_p->Cells()[i].HoldPointer(pItem);
        else
            m_p->Cells()[i].Clear();
    }

    // Room for n cells; a list not made yet is made for items.
    void reserve(size_t n)
    {
        if (n > capacity())
            Reformat(m_p ? m_p->bPointers : true, n);
    }
    void push_back(CVizoGridItem* pItem)
    {
        if (m_p && m_p->bPointers && !pItem)
            Reformat(false, m_p->nCapacity);
        Grow(size() + 1, m_p ? m_p->bPointers : pItem != nullptr);
        if (m_p->bPointers)
            m_p->Pointers()[m_p->nSize++] = pItem;
        else if (pItem)
            m_p->Cells()[m_p->nSize++].HoldPointer(pItem);
        else
            ++m_p->nSize;
    }
    // n cells holding empty values.
    void AppendValues(size_t n)
    {
        if (m_p && m_p->bPointers)
            Reformat(false, m_p->nCapacity);
        Grow(size() + n, false);
        m_p->nSize += static_cast<uint32_t>(n);
    }
    // Frees the values; keeps the block, as a vector keeps its capacity.
    void clear() noexcept
    {
        if (!m_p)
            return;
        if (!m_p->bPointers)
            for (uint32_t i = 0; i < m_p->nSize; ++i)
                m_p->Cells()[i].Clear();
        m_p->nSize = 0;
    }

    // The items made so far, in column order.
    class const_iterator {
    public:
        const_iterator(const Block* pBlock, uint32_t i, uint32_t n) noexcept : m_pBlock(pBlock), m_i(i), m_n(n)
        {
            Skip();
        }
        CVizoGridItem* operator*() const noexcept { return m_pBlock->Item(m_i); }
        const_iterator& operator++() noexcept
        {
            ++m_i;
            Skip();
            return *this;
        }
        bool operator==(const const_iterator& o) const noexcept { return m_i == o.m_i; }
        bool operator!=(const const_iterator& o) const noexcept { return m_i != o.m_i; }

    private:
        void Skip() noexcept
        {
            while (m_i != m_n && !m_pBlock->Item(m_i))
                ++m_i;
        }
        const Block* m_pBlock;
        uint32_t m_i, m_n;
    };
    const_iterator begin() const noexcept { return const_iterator(m_p, 0, static_cast<uint32_t>(size())); }
    const_iterator end() const noexcept
    {
        const auto n = static_cast<uint32_t>(size());
        return const_iterator(m_p, n, n);
    }
    // Asks the cache for the cells early, for passes over many rows.
    void Prefetch() const noexcept
    {
        if (m_p)
            __builtin_prefetch(m_p + 1);
    }

private:

    size_t capacity() const noexcept { return m_p ? m_p->nCapacity : 0; }
    // Moves the cells into a block of the given kind and room: pointers
    // and values move bit for bit (nothing points into a cell); pointers
    // becoming cells are held by them.
    void Reformat(bool bPointers, size_t n)
    {
        if (n > 0x7FFFFFFF)
            throw std::bad_alloc();
        const auto nCapacity = static_cast<uint32_t>(n);
        auto* pNew = static_cast<Block*>(SmallHeapAlloc(Block::Bytes(nCapacity, bPointers)));
        const uint32_t nSize = static_cast<uint32_t>(size());
        pNew->nSize = nSize;
        pNew->bPointers = bPointers ? 1 : 0;
        pNew->nCapacity = nCapacity;
        if (bPointers) {
            // Only ever from an empty list or one of pointers.
            if (nSize)
                std::memcpy(static_cast<void*>(pNew->Pointers()), static_cast<const void*>(m_p->Pointers()),
                            nSize * sizeof(CVizoGridItem*));
        } else {
            if (nSize && !m_p->bPointers)
                std::memcpy(static_cast<void*>(pNew->Cells()), static_cast<const void*>(m_p->Cells()),
                            nSize * sizeof(CVizoGridValue));
            for (uint32_t i = 0; i < nCapacity; ++i) {
                if (i < nSize && !m_p->bPointers)
                    continue;
                new (pNew->Cells() + i) CVizoGridValue();
                if (i < nSize && m_p->Pointers()[i])
                    pNew->Cells()[i].HoldPointer(m_p->Pointers()[i]);
            }
        }
        if (m_p)
            SmallHeapFree(m_p, m_p->Bytes());
        m_p = pNew;
    }
    void Grow(size_t n, bool bPointers)
    {
        if (n <= capacity())
            return;
        const size_t nDouble = capacity() * 2;
        Reformat(m_p ? m_p->bPointers : bPointers, n < 4 && nDouble < 4 ? 4 : (n > nDouble ? n : nDouble));
    }
    void Release() noexcept
    {
        if (!m_p)
            return;
        clear();
        SmallHeapFree(m_p, m_p->Bytes());
        m_p = nullptr;
    }

    Block* m_p = nullptr;
};

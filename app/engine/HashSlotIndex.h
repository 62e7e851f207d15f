// An open-addressing index of (hash, entry number) pairs for tables whose
// entries never move: a probe touches one slot and, on a hash match, one
// key. Each slot keeps the low 32 bits of its hash, all a position takes
// while the index has at most 2^32 slots (entry numbers are 32-bit), so
// growing never reads the entries or their keys again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CHashSlotIndex {
public:
    explicit CHashSlotIndex(std::size_t firstSlots) : m_slots(firstSlots, 0), m_mask(firstSlots - 1) {}

    // The entry number (1-based) of the first slot with this hash whose
    // entry isMatch accepts, or 0.
    template <class Match>
    std::size_t Find(std::size_t hash, Match&& isMatch) const
    {
        const std::uint64_t tag = hash & 0xFFFFFFFFu;
        for (std::size_t i = hash & m_mask;; i = (i + 1) & m_mask) {
            const std::uint64_t slot = m_slots[i];
            if (slot == 0)
                return 0;
            if ((slot >> 32) == tag && isMatch(static_cast<std::size_t>(slot & 0xFFFFFFFFu)))
                return static_cast<std::size_t>(slot & 0xFFFFFFFFu);
        }
    }
    // The entry number in a hash's first slot when its tag matches, else 0.
    std::size_t FirstCandidate(std::size_t hash) const
    {
        const std::uint64_t slot = m_slots[hash & m_mask];
        return slot != 0 && (slot >> 32) == (hash & 0xFFFFFFFFu) ? static_cast<std::size_t>(slot & 0xFFFFFFFFu) : 0;
    }
    const void* FirstSlotAddress(std::size_t hash) const { return &m_slots[hash & m_mask]; }
    // Adds entry `number` (1-based, the table's new count), growing to keep
    // the index at most half full.
    void Add(std::size_t hash, std::size_t number)
    {
        if (2 * number > m_slots.size())
            Grow();
        Place(hash, number);
    }
    std::size_t SlotCount() const { return m_slots.size(); }
    // Empties the index at `slots` slots (a power of two), giving back the
    // memory of a larger one.
    void Reset(std::size_t slots)
    {
        m_slots.assign(slots, 0);
        if (m_slots.capacity() > slots)
            m_slots.shrink_to_fit();
        m_mask = slots - 1;
    }

private:
    void Place(std::size_t hash, std::size_t number)
    {
        std::size_t i = hash & m_mask;
        while (m_slots[i] != 0)
            i = (i + 1) & m_mask;
        m_slots[i] = (static_cast<std::uint64_t>(hash & 0xFFFFFFFFu) << 32) | number;
    }
    void Grow()
    {
        std::vector<std::uint64_t> old(m_slots.size() * 2, 0);
        old.swap(m_slots);
        m_mask = m_slots.size() - 1;
        for (const std::uint64_t slot : old)
            if (slot != 0)
                Place(slot >> 32, slot & 0xFFFFFFFFu);
    }

    std::vector<std::uint64_t> m_slots;
    std::size_t m_mask;
};

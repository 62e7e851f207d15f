/*
 * Keeps an editable copy of an accelerator table in a vector whose order is the table order.
 * Entries that came with the load stand first and later assignments follow them, with m_nLoaded
 * marking the border. The border matters because a loaded table may repeat a key, while assigning
 * looks the key up first and so adds no repeat.
 */
#include "VizoKeyTableEdit.h"

#include <set>
#include <utility>

BOOL CVizoKeyTableEdit::Load(const ACCEL* pEntries, int nCount)
{
    // Cleared before the checks, so a refused load leaves no entries of the previous table.
    m_entries.clear();
    m_nLoaded = 0;
    if (nCount < 0 || nCount > kMaxEntries || (nCount > 0 && pEntries == nullptr))
        return FALSE;
    m_entries.assign(pEntries, pEntries + nCount);
    m_nLoaded = nCount;
    return TRUE;
}

int CVizoKeyTableEdit::FindKey(BYTE fVirt, WORD wKey) const
{
    for (size_t i = 0; i < m_entries.size(); ++i) {
        // Both sides are masked, so a flag such as FNOINVERT does not make two keys differ.
        if (m_entries[i].key == wKey && KeyFlags(m_entries[i].fVirt) == KeyFlags(fVirt))
            return static_cast<int>(i);
    }
    return -1;
}

std::vector<int> CVizoKeyTableEdit::FindCommand(WORD wCmd) const
{
    std::vector<int> found;
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].cmd == wCmd)
            found.push_back(static_cast<int>(i));
    return found;
}

int CVizoKeyTableEdit::Assign(BYTE fVirt, WORD wKey, WORD wCmd)
{
    const int iFound = FindKey(fVirt, wKey);
    if (iFound >= 0) {
        // Only the command changes; the stored flags stay. This also works in a full table, as the
        // size is tested only for a new key.
        m_entries[static_cast<size_t>(iFound)].cmd = wCmd;
        return iFound;
    }
    if (GetCount() >= kMaxEntries)
        return -1;
    m_entries.push_back(ACCEL{fVirt, wKey, wCmd});
    return GetCount() - 1;
}

BOOL CVizoKeyTableEdit::Remove(int iIndex)
{
    if (iIndex < 0 || iIndex >= GetCount())
        return FALSE;
    m_entries.erase(m_entries.begin() + iIndex);
    // Moves the border along with the entries: with 3 loaded and 1 assigned, removing index 1
    // leaves 2 loaded and the assigned one at index 2. Indexes past the removed entry, obtained
    // earlier, are one too high afterwards.
    if (iIndex < m_nLoaded)
        --m_nLoaded;
    return TRUE;
}

BOOL CVizoKeyTableEdit::CheckInvariants() const
{
    if (GetCount() > kMaxEntries || m_nLoaded > GetCount())
        return FALSE;
    // A key assigned here is never a second entry for a key already there.
    std::set<std::pair<BYTE, WORD>> keys;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const bool bNew = keys.insert({KeyFlags(m_entries[i].fVirt), m_entries[i].key}).second;
        if (!bNew && static_cast<int>(i) >= m_nLoaded)
            return FALSE;
    }
    return TRUE;
}

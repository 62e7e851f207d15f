// The Keyboard page's copy of one accelerator table and the edits made to
// it, without windows: keys are looked up with their modifier flags, a key
// assigned again moves to its new command, removal keeps the order.
#pragma once

#include "WinUser.h"

#include <vector>

class CVizoKeyTableEdit {
public:
    // Tables longer than this are refused (a damaged source).
    static constexpr int kMaxEntries = 32767;

    // FALSE, and an empty copy, for a negative count or one over the bound.
    BOOL Load(const ACCEL* pEntries, int nCount);
    void Clear() { m_entries.clear(); }
    int GetCount() const { return static_cast<int>(m_entries.size()); }
    ACCEL* GetData() { return m_entries.empty() ? nullptr : m_entries.data(); }
    const ACCEL& GetAt(int iIndex) const { return m_entries[static_cast<size_t>(iIndex)]; }

    // The first entry with the key and the same virtual-key, Shift, Ctrl and
    // Alt flags; -1 when none.
    int FindKey(BYTE fVirt, WORD wKey) const;
    // The entries of a command, in table order.
    std::vector<int> FindCommand(WORD wCmd) const;
    // The key's entry takes the command, or a new entry comes last. Answers
    // the entry's index; -1 when the table is full.
    int Assign(BYTE fVirt, WORD wKey, WORD wCmd);
    BOOL Remove(int iIndex);

    // At most kMaxEntries, and no key twice among entries assigned here.
    BOOL CheckInvariants() const;

private:
    static BYTE KeyFlags(BYTE fVirt) { return fVirt & (FVIRTKEY | FSHIFT | FCONTROL | FALT); }
    std::vector<ACCEL> m_entries;
    // Indexes Assign appended (Load may bring a table's own repeats).
    int m_nLoaded = 0;
};

/*
 * Keeps the visited folders in one list with a cursor, m_nCurrent, which Back and Forward move and
 * Record puts on the newest entry.
 */
#include "VizoFileDialogHistory.h"

#include <utility>

CVizoFileDialogHistory::CVizoFileDialogHistory(std::function<void(void*)> freeItem) : m_freeItem(std::move(freeItem))
{
}

CVizoFileDialogHistory::~CVizoFileDialogHistory()
{
    RemoveAll();
}

void CVizoFileDialogHistory::Free(void* pItem) const
{
    if (pItem != nullptr && m_freeItem)
        m_freeItem(pItem);
}

// Takes over pItem whether or not it is kept. An append that makes 20 entries frees the oldest and
// leaves 19; the cursor is set after that, so it fits the shortened list.
void CVizoFileDialogHistory::Record(void* pItem, const std::wstring& strPath)
{
    if (!m_bRecord) {
        Free(pItem);
        return;
    }
    m_entries.push_back(Entry{pItem, strPath});
    if (Count() > kMaxEntries) {
        Free(m_entries.front().pItem);
        m_entries.erase(m_entries.begin());
    }
    m_nCurrent = Count() - 1;
}

// The pointer returned lies inside m_entries, so a later Record or RemoveAll can invalidate it.
const CVizoFileDialogHistory::Entry* CVizoFileDialogHistory::Back()
{
    if (!CanBack())
        return nullptr;
    return &m_entries[static_cast<size_t>(--m_nCurrent)];
}

const CVizoFileDialogHistory::Entry* CVizoFileDialogHistory::Forward()
{
    if (!CanForward())
        return nullptr;
    return &m_entries[static_cast<size_t>(++m_nCurrent)];
}

void CVizoFileDialogHistory::RemoveAll()
{
    for (const Entry& e : m_entries)
        Free(e.pItem);
    m_entries.clear();
    m_nCurrent = -1;
}

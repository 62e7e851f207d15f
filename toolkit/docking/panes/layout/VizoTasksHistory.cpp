/*
 * Keeps the visited pages in a list with a position in it, as a browser does for back and forward.
 * Activate records a new page and moves to it, Back and Forward only move the position, and
 * RemovePage renumbers the entries when a page goes. The code counts on a list that is never empty
 * and a position inside it.
 */
#include "VizoTasksHistory.h"

#include <algorithm>

// Cuts the entries after the position, then appends, but leaves the move to the new entry to
// Activate. At a limit of 3, entries 4, 5, 6 at position 2 become 5, 6, 7 with position 1, still
// on page 6.
void CVizoTasksHistory::Push(int nPage)
{
    if (m_arrPages[static_cast<size_t>(m_nPos)] == nPage)
        return;
    m_arrPages.resize(static_cast<size_t>(m_nPos) + 1);
    if (Size() >= m_nLimit) {
        m_arrPages.erase(m_arrPages.begin());
        if (m_nPos > 0)
            --m_nPos;
    }
    m_arrPages.push_back(nPage);
}

bool CVizoTasksHistory::Activate(int nPage, int& nOldPos)
{
    if (Current() == nPage)
        return false;
    Push(nPage);
    // Read after Push, which may have shifted the position by dropping the oldest entry. It stays
    // unset when the page was already current.
    nOldPos = m_nPos;
    m_nPos = Size() - 1;
    return true;
}

// k is an index into BackList, nearest first: from position 5, k = 2 leads to 2. A k outside the
// list means a single step.
bool CVizoTasksHistory::Back(int k)
{
    if (k >= 0 && k < m_nPos) {
        m_nPos -= k + 1;
        return true;
    }
    if (m_nPos <= 0)
        return false;
    --m_nPos;
    return true;
}

bool CVizoTasksHistory::Forward(int k)
{
    // k counts in ForwardList order, so 0 is the next entry; out of range also falls back to one
    // step.
    if (k >= 0 && k < Size() - m_nPos - 1) {
        m_nPos += k + 1;
        return true;
    }
    if (m_nPos >= Size() - 1)
        return false;
    ++m_nPos;
    return true;
}

std::vector<int> CVizoTasksHistory::BackList() const
{
    std::vector<int> list;
    for (int i = m_nPos - 1; i >= 0; --i)
        list.push_back(m_arrPages[static_cast<size_t>(i)]);
    return list;
}

std::vector<int> CVizoTasksHistory::ForwardList() const
{
    std::vector<int> list;
    for (int i = m_nPos + 1; i < Size(); ++i)
        list.push_back(m_arrPages[static_cast<size_t>(i)]);
    return list;
}

void CVizoTasksHistory::RemovePage(int nPage)
{
    std::vector<int> kept;
    int nPos = 0;
    for (int i = 0; i < Size(); ++i) {
        int n = m_arrPages[static_cast<size_t>(i)];
        if (n != nPage) {
            if (n > nPage)
                --n;
            // Entries that become neighbours with the same page are merged. Removing page 2 from
            // 1, 2, 1, 3 leaves 1, 2, the old 3 having moved down.
            if (kept.empty() || kept.back() != n)
                kept.push_back(n);
        }
        // The position follows the last entry kept at or before the old one.
        if (i <= m_nPos && !kept.empty())
            nPos = static_cast<int>(kept.size()) - 1;
    }
    // Page 0 stands in so that the list is never empty.
    if (kept.empty())
        kept.push_back(0);
    m_arrPages = kept;
    m_nPos = std::clamp(nPos, 0, Size() - 1);
}

void CVizoTasksHistory::Reset(int nPage)
{
    m_arrPages.assign(1, nPage);
    m_nPos = 0;
}

std::string CVizoTasksHistory::CheckInvariants() const
{
    if (m_arrPages.empty())
        return "history is empty";
    if (Size() > m_nLimit)
        return "history holds more than its limit";
    if (m_nPos < 0 || m_nPos >= Size())
        return "history position outside the entries";
    for (int nPage : m_arrPages)
        if (nPage < 0)
            return "history names a negative page";
    return {};
}

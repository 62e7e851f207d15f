// The navigation history of a tasks pane's pages: the pages visited, the
// position of the current one, at most a fixed number of entries. Moving
// back and forward never changes the entries; visiting a page drops the
// entries ahead of the position first.
#pragma once

#include <string>
#include <vector>

class CVizoTasksHistory {
public:
    static constexpr int kDefaultLimit = 10;

    const std::vector<int>& Entries() const { return m_arrPages; }
    int Position() const { return m_nPos; }
    int Current() const { return m_arrPages[static_cast<size_t>(m_nPos)]; }
    int Size() const { return static_cast<int>(m_arrPages.size()); }
    int Limit() const { return m_nLimit; }
    bool CanGoBack() const { return m_nPos > 0; }
    bool CanGoForward() const { return m_nPos < Size() - 1; }

    // Appends the page after the current entry (nothing when it is the
    // current one). The oldest entry goes when the limit is reached.
    void Push(int nPage);
    // Makes the page current; answers false when it already was. nOldPos
    // is the position after the push, which may have shifted it.
    bool Activate(int nPage, int& nOldPos);
    // One step, or to the k-th entry of the back (forward) list, nearest
    // first; a k outside the list moves one step. Answers false when the
    // position did not change.
    bool Back(int k = -1);
    bool Forward(int k = -1);
    // Pages of the entries before (after) the current one, nearest first.
    std::vector<int> BackList() const;
    std::vector<int> ForwardList() const;
    // A page went away: its entries go, later pages move down by one, two
    // equal neighbours become one visit; at least page 0 stays.
    void RemovePage(int nPage);
    void Reset(int nPage = 0);
    // Empty when the position is valid and the limit holds; else the fault.
    std::string CheckInvariants() const;

private:
    std::vector<int> m_arrPages{0};
    int m_nPos = 0;
    int m_nLimit = kDefaultLimit;
};

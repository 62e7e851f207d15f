// Virtual mode: the request record the grid fills for the application, and
// the cache of row pages built from the answers.
#pragma once

#include "Afx.h"
#include "Variant.h"
#include "WinUser.h"

#include <list>
#include <vector>

class CVizoGridCtrl;
class CVizoGridRow;

// The record a virtual grid asks the application to fill, once per row
// (column -1) and once per column. A native record: the notification header
// and the data are pointer-sized.
struct VIZO_GRID_VIRTUAL_REQUEST {
    NMHDR hdr{};               // grid window, control id, code kNotifyCode
    int nRow = -1;
    int nColumn = -1;          // -1: the row itself
    VARIANT varValue{};        // cleared (VT_EMPTY) before each request
    int nImage = -1;
    DWORD_PTR dwData = 0;      // row or item data
    COLORREF clrBackground = static_cast<COLORREF>(-1);
    COLORREF clrText = static_cast<COLORREF>(-1);
    static constexpr UINT kNotifyCode = static_cast<UINT>(-177);
};

// Pages of consecutive virtual rows, newest first, with a second chance for
// pages read since the last eviction. Rows of an evicted page that the grid
// still points to (current, end, hot or edited row) are kept until it lets
// go, so no pointer the grid holds dangles.
class CVizoGridCache : public CObject {
public:
    struct Page {
        int nFirst = 0;
        int nCount = 0;
        std::vector<CVizoGridRow*> rows; // owned; null slots not built yet
        BOOL bUsed = FALSE;
    };

    CVizoGridCache() = default;
    ~CVizoGridCache() override;
    CVizoGridCache(const CVizoGridCache&) = delete;
    CVizoGridCache& operator=(const CVizoGridCache&) = delete;

    CVizoGridRow* GetCachedRow(int nRow);
    // FALSE for a negative index.
    BOOL AddRow(int nRow, CVizoGridRow* pRow);
    void RemoveAll();
    // Frees the kept rows the grid no longer points to.
    void ReleaseUnused();

    int GetPageSize() const { return m_nPageSize; }
    int GetMaxPages() const { return m_nMaxPages; }
    const std::list<Page>& GetPages() const { return m_lstPages; }
    const std::vector<CVizoGridRow*>& GetKeptRows() const { return m_lstKept; }
    // Every row the cache holds, for positioning.
    template <typename F>
    void ForEachRow(F f) const
    {
        for (const Page& page : m_lstPages)
            for (size_t i = 0; i < page.rows.size(); ++i)
                if (page.rows[i])
                    f(page.nFirst + static_cast<int>(i), page.rows[i]);
    }

private:
    void FreeRow(CVizoGridRow* pRow);

    int m_nPageSize = 150;
    int m_nMaxPages = 5;
    std::list<Page> m_lstPages;
    std::vector<CVizoGridRow*> m_lstKept;
    CVizoGridCtrl* m_pGrid = nullptr;
};

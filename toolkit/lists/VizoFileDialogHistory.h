// The file dialog's Back/Forward history: the folders visited, oldest
// first, as a copied shell item list (owned here, freed through the
// callback) and its path.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

class CVizoFileDialogHistory {
public:
    // An append that makes this many drops the oldest entry.
    static constexpr int kMaxEntries = 19;

    struct Entry {
        void* pItem = nullptr; // the pane's copy of the folder's item list
        std::wstring strPath;
    };

    explicit CVizoFileDialogHistory(std::function<void(void*)> freeItem = {});
    ~CVizoFileDialogHistory();
    CVizoFileDialogHistory(const CVizoFileDialogHistory&) = delete;
    CVizoFileDialogHistory& operator=(const CVizoFileDialogHistory&) = delete;

    // A folder change; ignored (the item freed) while recording is off.
    // Going back and then elsewhere appends at the end: nothing is cut.
    void Record(void* pItem, const std::wstring& strPath);

    // Move one step; null when there is nowhere to go. The caller shows the
    // entry inside a CNoRecord scope so the visit is not appended again.
    const Entry* Back();
    const Entry* Forward();

    bool CanBack() const { return m_nCurrent > 0; }
    bool CanForward() const { return m_nCurrent >= 0 && m_nCurrent + 1 < Count(); }
    // The entries Back and Forward would go to, null when none.
    const Entry* GetPrevious() const { return CanBack() ? &m_entries[m_nCurrent - 1] : nullptr; }
    const Entry* GetNext() const { return CanForward() ? &m_entries[m_nCurrent + 1] : nullptr; }

    int Count() const { return static_cast<int>(m_entries.size()); }
    int GetCurrentIndex() const { return m_nCurrent; }
    const Entry& GetAt(int i) const { return m_entries[static_cast<size_t>(i)]; }
    bool IsRecording() const { return m_bRecord; }
    void RemoveAll();
    void SetFreeItem(std::function<void(void*)> freeItem) { m_freeItem = std::move(freeItem); }

    // Recording off for a scope (Back and Forward showing an entry).
    class CNoRecord {
    public:
        explicit CNoRecord(CVizoFileDialogHistory& history) : m_history(history), m_bWas(history.m_bRecord)
        {
            history.m_bRecord = false;
        }
        ~CNoRecord() { m_history.m_bRecord = m_bWas; }
        CNoRecord(const CNoRecord&) = delete;
        CNoRecord& operator=(const CNoRecord&) = delete;

    private:
        CVizoFileDialogHistory& m_history;
        bool m_bWas;
    };

private:
    void Free(void* pItem) const;

    std::vector<Entry> m_entries;
    int m_nCurrent = -1;
    bool m_bRecord = true;
    std::function<void(void*)> m_freeItem;
};

// The Gantt item model: new items, the chart's archive, removal with its
// notifications in order.
#include "VizoGanttConnection.h"
#include "VizoGanttItem.h"
#include "VizoGanttItemStorageBase.h"

#include "Archive.h"
#include "MemFile.h"
#include "VizoRegisteredMessages.h"
#include "VizoToolkitStartUp.h"
#include "WindowSystem.h"
#include "Wnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One log shared by the item destructors and the owner window, so that the order between deletions
// and notifications can be compared as a single sequence.
std::vector<std::string> g_events;

// A storage on two vectors that owns its items and links through plain pointers. Whatever is still
// in the vectors when it ends is deleted here, so an item added must come from new and may not be
// deleted elsewhere while it is listed.
class CListStorage : public CVizoGanttItemStorageBase {
public:
    ~CListStorage() override
    {
        for (auto* p : items)
            delete p;
        for (auto* c : links)
            delete c;
    }
    POSITION GetFirstItemPosition() const override
    {
        // A position is the index plus one, because a null position means the end and index 0
        // would look the same.
        return items.empty() ? nullptr : reinterpret_cast<POSITION>(static_cast<uintptr_t>(1));
    }
    CVizoGanttItem* GetNextItem(POSITION& pos) const override
    {
        // With three items position 1 gives item 0 and moves to 2; position 3 gives item 2 and
        // becomes null. The position passed in must not be null, as 0 - 1 would wrap to a huge
        // index.
        const auto i = reinterpret_cast<uintptr_t>(pos) - 1;
        pos = i + 1 < items.size() ? reinterpret_cast<POSITION>(i + 2) : nullptr;
        return items[i];
    }
    int IndexOf(const CVizoGanttItem* p) const override
    {
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i] == p)
                return static_cast<int>(i);
        return -1;
    }
    CVizoGanttItem* GetItem(int n) const override { return items[static_cast<size_t>(n)]; }
    int GetCount() const override { return static_cast<int>(items.size()); }
    void AddItem(CVizoGanttItem* p) override { items.push_back(p); }
    // Takes the pointer out of the list without deleting the item, so whoever removes it has to
    // delete it afterwards.
    void RemoveItemAt(int n) override { items.erase(items.begin() + n); }
    CVizoGanttConnection* AddConnection(CVizoGanttItem* s, CVizoGanttItem* t, int type) override
    {
        auto* c = new CVizoGanttConnection{s, t, type};
        links.push_back(c);
        return c;
    }
    void GetConnections(CArray<CVizoGanttConnection*>& ar) const override
    {
        // Whatever the caller's array held is dropped first. The pointers added remain the
        // property of the storage.
        ar.RemoveAll();
        for (auto* c : links)
            ar.Add(c);
    }
    std::vector<CVizoGanttItem*> items;
    std::vector<CVizoGanttConnection*> links;
};

// Logs its name when it is deleted, which makes the moment of deletion visible in the event list.
class CTrackedItem : public CVizoGanttItem {
public:
    ~CTrackedItem() override { g_events.push_back("delete " + std::string(CStringA(m_strName).GetString())); }
};

class COwner : public CWnd {
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Logs the action and the range as "notify 2 2-4". The structure is read during the call
        // and its pointer is not kept.
        if (message == VIZOMSG_DOVO_NM_GANTT_STORAGECHANGED) {
            auto* p = reinterpret_cast<const VIZO_GANTT_STORAGE_CHANGE*>(lParam);
            g_events.push_back("notify " + std::to_string(p->dwAction) + " " + std::to_string(p->nFirst) + "-" +
                               std::to_string(p->nLast));
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

std::vector<BYTE> Store(CVizoGanttItemStorageBase& s)
{
    CMemFile file;
    {
        // The archive must be gone before the length is taken, since bytes still in its buffer
        // would be missing from the file.
        CArchive ar(&file, CArchive::store);
        s.Serialize(ar);
    }
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

} // namespace

TEST(VizoGanttItem, ANewItemLastsOneDayFromNow)
{
    const COleDateTime before = COleDateTime::GetCurrentTime();
    CVizoGanttItem item;
    // One second of slack, as the current time may have been cut to whole seconds.
    EXPECT_GE(item.m_dtStart, before - COleDateTimeSpan(0, 0, 0, 1));
    // The unit is a day, so the tolerance of 1e-6 is less than a tenth of a second.
    EXPECT_NEAR(double(item.m_dtFinish - item.m_dtStart), 1.0, 1e-6);
    EXPECT_EQ(item.m_clrPrimary, 0xFF000000u);
    EXPECT_EQ(item.m_dblValue, 0.0);
}

TEST(VizoGanttItem, ChartsRoundTripAndDropSelfLinks)
{
    // The base class can be used without overrides and then acts as a chart with no items and no
    // links, which is stored as eight zero bytes.
    CVizoGanttItemStorageBase empty;
    EXPECT_EQ(Store(empty), std::vector<BYTE>(8, 0));

    CListStorage s;
    for (const wchar_t* name : {L"a", L"b", L"c"}) {
        auto* p = new CVizoGanttItem;
        p->m_strName = name;
        // The three items share the same data, so the search at the end also shows that the first
        // match is returned.
        p->m_dwData = 7;
        s.AddItem(p);
    }
    s.AddConnection(s.items[0], s.items[2], 1);
    s.AddConnection(s.items[1], s.items[1], 2); // to itself: dropped on load
    const std::vector<BYTE> bytes = Store(s);
    CListStorage loaded;
    // The memory file works directly on the vector's bytes, so the vector has to outlive it. The
    // cast is needed because the constructor takes a writable buffer; here it is just read.
    CMemFile file(const_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    loaded.Serialize(ar);
    ASSERT_EQ(loaded.GetCount(), 3);
    EXPECT_EQ(loaded.items[2]->m_strName, CString(L"c"));
    // Loaded items must point to the storage that read them, not to the one they were written
    // from.
    EXPECT_EQ(loaded.items[0]->m_pStorage, &loaded);
    ASSERT_EQ(loaded.links.size(), 1u);
    EXPECT_EQ(loaded.links[0]->m_nType, 1);
    EXPECT_EQ(loaded.FindItemByData(7), loaded.items[0]);
}

TEST(VizoGanttItem, RemovingARangeNotifiesBeforeAndAfterThenDeletes)
{
    VIZOToolkitStartUp();
    COwner owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), L"owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    CListStorage s;
    // The storage sends its notifications to this window, so it must exist before the removal.
    s.m_pOwner = &owner;
    for (int i = 0; i < 6; ++i) {
        auto* p = new CTrackedItem;
        p->m_strName = CString(std::to_wstring(i).c_str());
        s.AddItem(p);
    }
    // Starts the log afresh, so that just the removal is recorded.
    g_events.clear();
    // Both ends are included: items 2, 3 and 4 go and 0, 1 and 5 remain. Both notifications come
    // before the first deletion, so a receiver can still look at the items; the deletions run from
    // the last to the first. The three left over log their own deletion later, when the storage
    // ends, after the comparison.
    s.RemoveItems(2, 4);
    EXPECT_EQ(g_events, (std::vector<std::string>{"notify 2 2-4", "notify 3 2-4", "delete 4", "delete 3", "delete 2"}));
    EXPECT_EQ(s.GetCount(), 3);
    owner.DestroyWindow();
    EXPECT_EQ(PlatformDestroyThreadWindows(), 0);
}


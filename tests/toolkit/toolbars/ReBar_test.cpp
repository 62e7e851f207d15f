// The toolkit rebar: bars added as bands, and the band layout saved and
// restored under "ZUZRebar-<id>" by child id, refusing saved values that do
// not describe the bands whole.
#include "VizoFrameWnd.h"
#include "VizoReBar.h"
#include "VizoRegistrySP.h"
#include "VizoToolkitStartUp.h"

#include "HeadlessBackend.h"
#include "LumbrResources_toolkit.h"
#include "WinApp.h"
#include "WindowSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// These tests put real rebars into a frame window, shuffle their bands and check what a save and a
// load bring back: order, lock state and the fixed band's width. Each rebar gets the same three
// static children, 101 to 103, and Order reads the layout back as those ids. Saved values live in
// a temporary registry directory under a key that holds the rebar's id, so two rebars in one frame
// do not mix. Windows must go down in order: children, rebars, then the frame.
const wchar_t kReBarTestSection[] = L"SOFTWARE\\TestMaker\\Lumbr\\Workspace\\";

class ReBarStateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LumbrResources_toolkit();
        PlatformSetManualClock(true);
        VIZOToolkitStartUp();
        char tmpl[] = "/tmp/vizo-rebar-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_dir = tmpl;
        PlatformSetRegistryDirectory(std::filesystem::path(m_dir).wstring());
        m_pFrame = new CVizoFrameWnd; // deletes itself with its window
        ASSERT_TRUE(m_frame().Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 600)));
        m_rebars.push_back(MakeReBar(0xE804));
    }
    void TearDown() override
    {
        // Windows are destroyed while the C++ objects that wrap them still exist, and the objects
        // are released only afterwards. The frame comes last and deletes itself, so m_pFrame must
        // not be used after that.
        for (auto& p : m_children)
            p->DestroyWindow();
        m_children.clear();
        for (auto& p : m_rebars)
            p->DestroyWindow();
        m_rebars.clear();
        m_frame().DestroyWindow();
        PlatformPumpMessages();
        // This can only be 0 once everything above is gone. It is an EXPECT so that the registry
        // directory is still cleaned up when it fails.
        EXPECT_EQ(PlatformDestroyThreadWindows(), 0) << "a test left windows behind";
        PlatformSetRegistryDirectory(L"");
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    // Builds a rebar with three bands. The checks are EXPECT because ASSERT_ returns without a
    // value and cannot be used in a function that returns one.
    std::unique_ptr<CVizoReBar> MakeReBar(UINT nID)
    {
        auto bar = std::make_unique<CVizoReBar>();
        EXPECT_TRUE(bar->Create(m_pFrame, RBS_BANDBORDERS, WS_CHILD | WS_VISIBLE | CBRS_TOP, nID));
        for (UINT nChild : {101u, 102u, 103u}) {
            auto child = std::make_unique<CWnd>();
            // The widths differ by id: 101 is 40 wide, 102 is 50 and 103 is 60.
            EXPECT_TRUE(child->Create(L"Static", L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 30 + nChild % 10 * 10, 20),
                                      bar.get(), nChild));
            EXPECT_TRUE(bar->AddBar(child.get(), nullptr, RBBS_GRIPPERALWAYS | (nChild == 102 ? RBBS_FIXEDSIZE : 0)));
            // All rebars share this vector, so the first rebar's children are entries 0 to 2 and
            // the second's are 3 to 5.
            m_children.push_back(std::move(child));
        }
        return bar;
    }
    static std::vector<int> Order(const CVizoReBar& bar)
    {
        std::vector<int> ids;
        for (int i = 0; i < bar.GetBandCount(); ++i) {
            REBARBANDINFOW info{};
            // GetBandInfo fills only the fields named in the mask, so without this flag hwndChild
            // would stay null.
            info.fMask = RBBIM_CHILD;
            bar.GetBandInfo(i, info);
            ids.push_back(::GetDlgCtrlID(info.hwndChild));
        }
        return ids;
    }
    static UINT MinWidth(const CVizoReBar& bar, int iBand)
    {
        REBARBANDINFOW info{};
        info.fMask = RBBIM_CHILDSIZE;
        bar.GetBandInfo(iBand, info);
        return info.cxMinChild;
    }
    // Shortens a saved value to its first nBytes by reading it and writing it back, which leaves
    // the rest of the key as the rebar saved it. It can only cut, never extend.
    void Cut(CVizoReBar& bar, LPCWSTR lpszValue, UINT nBytes)
    {
        CVizoRegistrySP sp;
        CVizoRegistry& reg = sp.Create(FALSE, FALSE);
        ASSERT_TRUE(reg.Open(bar.GetBandStateKey(kReBarTestSection)));
        BYTE* p = nullptr;
        UINT n = 0;
        ASSERT_TRUE(reg.Read(lpszValue, &p, &n));
        ASSERT_LE(nBytes, n);
        ASSERT_TRUE(reg.Write(lpszValue, p, nBytes));
        delete[] p;
    }

    CVizoFrameWnd& m_frame() { return *m_pFrame; }
    CVizoFrameWnd* m_pFrame = nullptr;
    std::vector<std::unique_ptr<CVizoReBar>> m_rebars;
    std::vector<std::unique_ptr<CWnd>> m_children;
    std::string m_dir;
};

TEST_F(ReBarStateTest, ReorderedBandsComeBackByChildId)
{
    CVizoReBar& bar = *m_rebars[0];
    ASSERT_EQ(Order(bar), (std::vector<int>{101, 102, 103}));
    // Band 1 is child 102, the one added with RBBS_FIXEDSIZE. It is at index 1 again after the
    // load, so the two widths compare the same band.
    const UINT cxFixed = MinWidth(bar, 1);
    // The first move gives 103, 101, 102 and the second 103, 102, 101.
    bar.MoveBand(2, 0);
    bar.MoveBand(2, 1); // 103, 102, 101
    bar.Lock(TRUE);
    ASSERT_TRUE(bar.SaveBandState(kReBarTestSection));
    // The key ends in the rebar's id in decimal: 0xE804 is 59396.
    EXPECT_EQ(bar.GetBandStateKey(kReBarTestSection), CString(kReBarTestSection) + L"ZUZRebar-59396");

    // Order and lock are both changed after the save, so the load has to restore them.
    bar.MoveBand(0, 2);
    bar.Lock(FALSE);
    ASSERT_EQ(Order(bar), (std::vector<int>{102, 101, 103}));
    ASSERT_TRUE(bar.LoadBandState(kReBarTestSection));
    EXPECT_EQ(Order(bar), (std::vector<int>{103, 102, 101}));
    EXPECT_TRUE(bar.IsLocked());
    // A fixed band's width does not creep up with each save and load.
    EXPECT_EQ(MinWidth(bar, 1), cxFixed);
}

TEST_F(ReBarStateTest, ValuesThatDoNotDescribeTheBandsKeepTheLayout)
{
    CVizoReBar& bar = *m_rebars[0];
    // Three bands take 300 bytes in RBI, 100 each, and 12 in IDs, 4 each. Each value is tried once
    // with a broken entry and once with whole entries for only two bands.
    struct CASE {
        const char* name;
        LPCWSTR lpszValue;
        UINT nBytes;
    } cases[] = {
        {"RBI one byte short", L"RBI", 299},
        {"RBI of two bands", L"RBI", 200},
        {"IDs not whole", L"IDs", 10},
        {"IDs of two bands", L"IDs", 8},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        bar.MoveBand(0, 2); // saved: 102, 103, 101
        bar.Lock(TRUE);
        ASSERT_TRUE(bar.SaveBandState(kReBarTestSection));
        Cut(bar, c.lpszValue, c.nBytes);
        // This undoes the first move, so a refused load leaves 101, 102, 103, and the next case
        // starts from the same order.
        bar.MoveBand(2, 0); // now: 101, 102, 103
        bar.Lock(FALSE);
        // TRUE says that the key was found, not that the layout was applied.
        EXPECT_TRUE(bar.LoadBandState(kReBarTestSection)) << "the key was there";
        EXPECT_EQ(Order(bar), (std::vector<int>{101, 102, 103}));
        // The lock was saved as TRUE. It stays off, so a refused value holds back the lock along
        // with the order.
        EXPECT_FALSE(bar.IsLocked());
    }
}

TEST_F(ReBarStateTest, TheFrameWalkStopsAtTheFirstRebarWithoutAKey)
{
    m_rebars.push_back(MakeReBar(0xE805));
    CVizoReBar& first = *m_rebars[0];
    CVizoReBar& second = *m_rebars[1];
    second.MoveBand(0, 2);
    ASSERT_TRUE(second.SaveBandState(kReBarTestSection));
    // The second rebar's saved order is 102, 103, 101. Had the walk reached it, the load would
    // have brought that back.
    second.MoveBand(2, 0);
    // The first rebar (earlier among the frame's children) has no key.
    EXPECT_FALSE(VIZOLoadRebarBands(kReBarTestSection, m_pFrame));
    EXPECT_EQ(Order(second), (std::vector<int>{101, 102, 103}));

    // Saving every rebar, then loading: both come back.
    first.MoveBand(0, 1);
    second.MoveBand(0, 2);
    ASSERT_TRUE(VIZOSaveRebarBands(kReBarTestSection, m_pFrame));
    // Both rebars return to 101, 102, 103, so the orders checked below can only come from the
    // registry.
    first.MoveBand(1, 0);
    second.MoveBand(2, 0);
    EXPECT_TRUE(VIZOLoadRebarBands(kReBarTestSection, m_pFrame));
    EXPECT_EQ(Order(first), (std::vector<int>{102, 101, 103}));
    EXPECT_EQ(Order(second), (std::vector<int>{102, 103, 101}));
}

TEST_F(ReBarStateTest, BarsJoinAsBandsAroundThem)
{
    CVizoReBar& bar = *m_rebars[0];
    EXPECT_EQ(bar.GetBandCount(), 3);
    EXPECT_EQ(bar.FindBandByChildID(103), 2);
    // The second argument is the band to start from. Child 101 is band 0, so a search from band 1
    // misses it.
    EXPECT_EQ(bar.FindBandByChildID(101, 1), -1);
    EXPECT_EQ(bar.FindBandByChild(m_children[1].get()), 1);
    EXPECT_EQ(::GetParent(m_children[0]->GetSafeHwnd()), bar.GetSafeHwnd());
    EXPECT_EQ(MinWidth(bar, 0), 40u) << "the child's width";
    const CSize size = bar.CalcFixedLayout(TRUE, TRUE);
    // The children are 20 high, and the rebar must add something around them.
    EXPECT_GT(size.cy, 20);
    EXPECT_FALSE(bar.AddBar(nullptr));
}

} // namespace

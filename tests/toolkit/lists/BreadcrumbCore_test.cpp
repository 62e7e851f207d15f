// The breadcrumb's window-free cores: the item tree (root, insert, delete and
// purge, selection, dynamic children) and the layout with its hit test.
#include "VizoBreadcrumb.h"
#include "VizoBreadcrumbLayout.h"
#include "VizoBreadcrumbTree.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace breadcrumb_core_test {

using ITEM = CVizoBreadcrumbTree::ITEM;

class CRecorder : public IVizoBreadcrumbTreeListener {
public:
    int nSelChanged = 0;
    std::vector<LPARAM> freed;
    std::function<BOOL(HBREADCRUMBITEM)> onGetChildren;
    std::vector<HBREADCRUMBITEM> asked;
    void OnItemFreed(LPARAM lParam) override { freed.push_back(lParam); }
    BOOL OnGetChildren(HBREADCRUMBITEM h) override
    {
        asked.push_back(h);
        return onGetChildren ? onGetChildren(h) : FALSE;
    }
    void OnSelectionChanged() override { ++nSelChanged; }
};

class BreadcrumbTreeTest : public ::testing::Test {
protected:
    ITEM* Add(ITEM* pParent, LPCWSTR text, LPARAM param = 0, BOOL bDynamic = FALSE)
    {
        CVizoBreadcrumbItem info;
        info.hParent = CVizoBreadcrumbTree::ToHandle(pParent);
        info.pszText = const_cast<LPWSTR>(text);
        info.lParam = param;
        info.bDynamic = bDynamic;
        ITEM* p = m_tree.Insert(info);
        ExpectSound();
        return p;
    }
    void ExpectSound()
    {
        CString why;
        EXPECT_TRUE(m_tree.CheckInvariants(&why)) << static_cast<LPCWSTR>(why);
    }
    CRecorder m_rec;
    CVizoBreadcrumbTree m_tree{&m_rec};
};

TEST_F(BreadcrumbTreeTest, AnEmptyTreeHasADotRootThatIsSelected)
{
    ITEM* pRoot = m_tree.GetRoot();
    EXPECT_EQ(pRoot->strText, CString(L"."));
    EXPECT_EQ(m_tree.GetSelected(), pRoot);
    // A null parent means the root; a dead handle leaves an orphan that no walk reaches.
    ITEM* pA = Add(nullptr, L"a");
    EXPECT_EQ(pA->pParent, pRoot);
    CVizoBreadcrumbItem info;
    info.hParent = reinterpret_cast<HBREADCRUMBITEM>(0x1234);
    ITEM* pOrphan = m_tree.Insert(info);
    EXPECT_EQ(pOrphan->pParent, nullptr);
    EXPECT_EQ(m_tree.GetChildCount(pRoot), 1);
    ExpectSound();
}

TEST_F(BreadcrumbTreeTest, DeletingTheSelectionsGrandparentSelectsTheNearestAncestorOnce)
{
    ITEM* pA = Add(nullptr, L"a", 1);
    ITEM* pB = Add(pA, L"b", 2);
    ITEM* pC = Add(pB, L"c", 3);
    ITEM* pD = Add(pC, L"d", 4);
    Add(pA, L"sibling", 5);
    m_tree.Select(pD);
    m_rec.nSelChanged = 0;
    EXPECT_TRUE(m_tree.Delete(pB));
    ExpectSound();
    EXPECT_EQ(m_tree.GetSelected(), pA);
    EXPECT_EQ(m_rec.nSelChanged, 1);
    // Every freed record with a param was reported, in list order.
    EXPECT_EQ(m_rec.freed, (std::vector<LPARAM>{2, 3, 4}));
    EXPECT_EQ(m_tree.GetChildCount(pA), 1);
    // Off the selected path: no selection change.
    ITEM* pE = Add(pA, L"e");
    m_rec.nSelChanged = 0;
    m_tree.Delete(pE);
    EXPECT_EQ(m_rec.nSelChanged, 0);
    m_tree.DeleteAll();
    ExpectSound();
    EXPECT_EQ(m_tree.GetRoot()->strText, CString(L"."));
    EXPECT_EQ(m_tree.GetRecordCount(), 1u);
}

TEST_F(BreadcrumbTreeTest, DynamicItemsAskOnceAndGiveBackChildrenOffThePath)
{
    ITEM* pDyn = nullptr;
    m_rec.onGetChildren = [&](HBREADCRUMBITEM h) {
        Add(m_tree.Find(h), L"x", 10);
        Add(m_tree.Find(h), L"y", 11);
        return TRUE;
    };
    pDyn = Add(nullptr, L"dyn", 0, TRUE);
    ITEM* pOther = Add(nullptr, L"other");
    EXPECT_EQ(m_tree.GetChildCount(pDyn), 2);
    EXPECT_EQ(m_tree.GetChildCount(pDyn), 2);
    EXPECT_EQ(m_rec.asked.size(), 1u);
    // Selecting a sibling off the path discards the fetched children; they come again on demand.
    m_tree.Select(pOther);
    ExpectSound();
    EXPECT_EQ(m_tree.GetChildCount(pDyn, FALSE), 0);
    EXPECT_EQ(m_rec.freed, (std::vector<LPARAM>{10, 11}));
    EXPECT_EQ(m_tree.GetChildCount(pDyn), 2);
    EXPECT_EQ(m_rec.asked.size(), 2u);
    // Turning the flag off discards them too, and the item stays dynamic.
    CVizoBreadcrumbItem info;
    info.mask = BCCIF_DYNAMIC;
    info.bDynamic = FALSE;
    EXPECT_TRUE(m_tree.Set(pDyn, info));
    EXPECT_TRUE(pDyn->bDynamic);
    EXPECT_EQ(m_tree.GetChildCount(pDyn, FALSE), 0);
    ExpectSound();
}

TEST_F(BreadcrumbTreeTest, AnOwnerThatDeletesTheItemWhileFillingItLeavesASoundTree)
{
    ITEM* pDyn = Add(nullptr, L"dyn", 0, TRUE);
    m_tree.Select(pDyn);
    m_rec.onGetChildren = [&](HBREADCRUMBITEM h) {
        m_tree.Delete(m_tree.Find(h));
        return TRUE;
    };
    EXPECT_EQ(m_tree.GetChildCount(pDyn), 0);
    ExpectSound();
    EXPECT_EQ(m_tree.GetSelected(), m_tree.GetRoot());
}

TEST_F(BreadcrumbTreeTest, ChildrenKeepInsertionOrderAcrossDeletesAndFreedHandlesFindNothing)
{
    ITEM* pA = Add(nullptr, L"a");
    ITEM* pB = Add(nullptr, L"b");
    std::vector<ITEM*> kids;
    for (int i = 0; i < 6; ++i)
        kids.push_back(Add(i % 2 ? pA : pB, L"k", 100 + i));
    Add(kids[1], L"grandchild", 200);
    const HBREADCRUMBITEM hGone = CVizoBreadcrumbTree::ToHandle(kids[1]);
    m_tree.Delete(kids[1]);
    m_tree.Delete(kids[4]);
    ExpectSound();
    EXPECT_EQ(m_tree.Find(hGone), nullptr);
    ITEM* pLate = Add(pA, L"late");
    // Children of a, then b, in the order they were inserted, the new one last.
    const std::vector<std::pair<ITEM*, std::vector<ITEM*>>> expected = {
        {pA, {kids[3], kids[5], pLate}}, {pB, {kids[0], kids[2]}}};
    for (const auto& [pParent, want] : expected) {
        ASSERT_EQ(m_tree.GetChildCount(pParent), static_cast<int>(want.size()));
        for (size_t i = 0; i < want.size(); ++i)
            EXPECT_EQ(m_tree.GetChild(pParent, static_cast<int>(i)), want[i]);
        EXPECT_EQ(m_tree.GetChild(pParent, static_cast<int>(want.size())), nullptr);
        EXPECT_EQ(m_tree.GetChild(pParent, -1), nullptr);
        std::vector<ITEM*> got;
        m_tree.GetChildren(pParent, got);
        EXPECT_EQ(got, want);
    }
    EXPECT_EQ(m_tree.Find(CVizoBreadcrumbTree::ToHandle(kids[3])), kids[3]);
}

TEST_F(BreadcrumbTreeTest, GetFillsBuffersWithinTheirSize)
{
    ITEM* p = Add(nullptr, L"abcdef");
    p->strTooltip = L"tip";
    struct Case {
        bool bBuffer;
        int cch;
        const wchar_t* text;
        int cchAfter;
    } cases[] = {
        {false, 0, L"", 7},        // null buffer: the length + 1
        {true, 0, L"zzzz", 0},     // size 0: untouched
        {true, -5, L"zzzz", -5},   // negative: untouched
        {true, 1, L"", 1},         // room for the terminator only
        {true, 4, L"abc", 4},      // truncated, terminated
        {true, 20, L"abcdef", 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cch);
        wchar_t buffer[32] = L"zzzz";
        CVizoBreadcrumbItem info;
        info.mask = BCCIF_TEXT | BCCIF_TOOLTIP;
        info.pszText = c.bBuffer ? buffer : nullptr;
        info.cchTextMax = c.cch;
        CVizoBreadcrumbTree::Get(p, info);
        if (c.bBuffer)
            EXPECT_STREQ(buffer, c.text);
        EXPECT_EQ(info.cchTextMax, c.cchAfter);
        EXPECT_EQ(info.cchTooltipMax, 4);
    }
}

// ---- layout ----

class BreadcrumbLayoutTest : public ::testing::Test {
protected:
    using M = CVizoBreadcrumbLayout::MEASURED;
    static HBREADCRUMBITEM H(int n) { return reinterpret_cast<HBREADCRUMBITEM>(static_cast<intptr_t>(n * 16)); }
    // A path of `n` items under the root, the deepest selected; each text 60 wide, arrows 13.
    void Build(int cxClient, int nDepth, bool bRootShown = true)
    {
        CVizoBreadcrumbLayout::INPUT in;
        in.rectClient = CRect(0, 0, cxClient, 24);
        in.nRightReserve = 0;
        int n = nDepth;
        m_nAsked = 0;
        m_layout.Build(in, [&](M& m) {
            if (n < 0)
                return false;
            ++m_nAsked;
            m.hItem = H(n + 1);
            m.bRoot = n == 0;
            m.cxText = (m.bRoot && !bRootShown) ? 0 : 60;
            m.cxArrow = n == nDepth ? 0 : 13;
            --n;
            return true;
        });
    }
    CVizoBreadcrumbLayout m_layout;
    int m_nAsked = 0;
};

TEST_F(BreadcrumbLayoutTest, AWideBarShowsThePathFromTheRoot)
{
    Build(400, 2);
    ASSERT_EQ(m_layout.m_elements.size(), 3u);
    EXPECT_TRUE(m_layout.m_rectOverflow.IsRectEmpty());
    EXPECT_EQ(m_layout.m_elements[0].hItem, H(1));
    EXPECT_EQ(m_layout.m_elements[2].hItem, H(3));
    // Inset by one pixel at the top, right and bottom; the left edge stays.
    EXPECT_EQ(m_layout.m_elements[0].rectText, CRect(0, 1, 60, 23));
    EXPECT_EQ(m_layout.m_elements[0].rectArrow, CRect(60, 1, 73, 23));
    EXPECT_EQ(m_layout.m_elements[2].rectArrow, CRect());
    // A root without text keeps its arrow alone.
    Build(400, 1, false);
    ASSERT_EQ(m_layout.m_elements.size(), 2u);
    EXPECT_TRUE(m_layout.m_elements[0].rectText.IsRectEmpty());
    EXPECT_EQ(m_layout.m_elements[0].rectArrow.Width(), 13);
}

TEST_F(BreadcrumbLayoutTest, ANarrowBarShowsTheSelectionShrunkAndTheOverflowButton)
{
    Build(40, 5);
    ASSERT_EQ(m_layout.m_elements.size(), 1u);
    EXPECT_EQ(m_layout.m_elements[0].hItem, H(6));
    EXPECT_GE(m_layout.m_elements[0].rectText.Width(), 12);
    EXPECT_EQ(m_layout.m_rectOverflow.Width(), 15);
    // Items past the available width are never measured.
    EXPECT_LE(m_nAsked, 2);
    // Some ancestors fit: the overflow button, then them, then the selection.
    Build(180, 5);
    ASSERT_EQ(m_layout.m_elements.size(), 2u);
    EXPECT_EQ(m_layout.m_elements[0].rectText.left, m_layout.m_rectOverflow.right);
    // Too small to lay out at all.
    Build(1, 5);
    EXPECT_TRUE(m_layout.m_elements.empty());
}

TEST_F(BreadcrumbLayoutTest, HitTestFindsEachPart)
{
    Build(40, 5);
    const CRect client(0, 0, 40, 24), edit(0, 0, 40, 24);
    struct Case {
        CPoint pt;
        bool bChild, bEditable;
        int nHit, nIndex;
    } cases[] = {
        {CPoint(-1, 5), false, false, BCHT_OUTSIDE, -1},
        {CPoint(5, 5), false, false, BCHT_OVERFLOW, -1},
        {CPoint(20, 5), false, false, BCHT_ITEMTEXT, 0},
        {CPoint(20, 5), true, false, BCHT_NOWHERE, -1}, // the editor covers the bar
        {CPoint(39, 23), false, true, BCHT_EDIT, -1},
        {CPoint(39, 23), false, false, BCHT_NOWHERE, -1},
    };
    for (const Case& c : cases) {
        int nIndex = 7;
        EXPECT_EQ(m_layout.HitTest(c.pt, client, c.bChild, c.bEditable, edit, &nIndex), c.nHit) << c.pt.x;
        EXPECT_EQ(nIndex, c.nIndex) << c.pt.x;
    }
}

} // namespace breadcrumb_core_test

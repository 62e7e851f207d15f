// Pane groups laid out by a container manager in a headless frame: docking
// beside a pane, resizing the tree, hiding and removing panes, the slider
// ids, and the tree's archive with damaged records.
#include "../frames/FrameTestFixture.h"

#include "VizoBarContainer.h"
#include "VizoBarContainerManager.h"
#include "VizoRecentContainerInfo.h"
#include "VizoRecentDockInfo.h"
#include "VizoSlider.h"

#include "MemFile.h"

#include <memory>

namespace {

// A plain docking pane: a child of the frame at a given rectangle.
class CTreeTestPane : public CVizoDockingControlBar {
public:
    // The small minimum size keeps the limits out of the expected numbers. CWnd::CreateEx is
    // called by its qualified name, which passes over the docking bar's own creation. For a child
    // window the menu argument carries the control id.
    BOOL CreateAt(CWnd* pParent, UINT nID, const CRect& rect)
    {
        SetMinSize(CSize(20, 20));
        return CWnd::CreateEx(0, AfxRegisterWndClass(0), L"Pane", WS_CHILD | WS_VISIBLE, rect.left, rect.top,
                              rect.Width(), rect.Height(), pParent->GetSafeHwnd(),
                              reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)));
    }

protected:
    // The test owns the object.
    void PostNcDestroy() override {}
};

// Holds one manager and the panes docked in it, all children of an 800 x 600 frame. Panes are
// identified by the control ids the tests give them.
class VizoBarContainerTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        ASSERT_NE(MakeFrame(CRect(0, 0, 800, 600)), nullptr);
        m_manager = std::make_unique<CVizoBarContainerManager>();
        ASSERT_TRUE(m_manager->Create(m_frame, nullptr));
    }
    void TearDown() override
    {
        // Panes and manager go before the base class takes down the frame, which is their parent
        // window.
        Fresh();
        m_manager.reset();
        FrameTest::TearDown();
    }
    // A new group and no panes, for the next case of a table.
    void Fresh()
    {
        // Pane windows are destroyed while their manager still exists, then the objects are freed
        // and the manager is replaced. Pane pointers from an earlier table row are invalid after
        // this.
        for (auto& p : m_panes)
            if (p->GetSafeHwnd() != nullptr)
                p->DestroyWindow();
        m_panes.clear();
        m_manager = std::make_unique<CVizoBarContainerManager>();
        ASSERT_TRUE(m_manager->Create(m_frame, nullptr));
    }
    // The fixture owns the pane through m_panes; the returned pointer is good until the next
    // Fresh. The pane is not yet part of any group.
    CTreeTestPane* Pane(UINT nID, const CRect& rect)
    {
        auto* p = new CTreeTestPane; // the frame's child; freed in the frame's teardown
        EXPECT_TRUE(p->CreateAt(m_frame, nID, rect));
        m_panes.push_back(std::unique_ptr<CTreeTestPane>(p));
        return p;
    }
    // In the frame's client coordinates, the same ones that Pane takes, so rectangles can be
    // compared directly.
    CRect Client(CWnd* pWnd) const { return ChildRect(pWnd->GetSafeHwnd()); }
    // The ids in the manager's own order, which the tests expect to follow the layout: left before
    // right, upper before lower.
    std::vector<UINT> ListedIDs() const
    {
        std::vector<UINT> ids;
        const CObList& lst = m_manager->GetControlBars();
        for (POSITION pos = lst.GetHeadPosition(); pos != nullptr;)
            ids.push_back(static_cast<CWnd*>(lst.GetNext(pos))->GetDlgCtrlID());
        return ids;
    }
    // Null unless there is exactly one slider, so a surplus slider fails a test just as a missing
    // one does.
    CVizoSlider* OnlySlider() const
    {
        const CObList& lst = m_manager->GetSliders();
        return lst.GetCount() == 1 ? static_cast<CVizoSlider*>(lst.GetHead()) : nullptr;
    }

    std::unique_ptr<CVizoBarContainerManager> m_manager;
    std::vector<std::unique_ptr<CTreeTestPane>> m_panes;
};

TEST_F(VizoBarContainerTest, PaneBesidePaneTakesHalfAtMostWithASixPixelSlider)
{
    // The alignments are the CBRS_ALIGN values: 0x1000 left, 0x2000 top, 0x4000 right, 0x8000
    // bottom. The new pane keeps its width up to half the target's: 300 beside 400 is cut to 200.
    // The slider's 6 pixels come off the target, which keeps 400 - 200 - 6 = 194, from 216 to 410.
    struct Case {
        const char* name;
        DWORD align;
        int nNewWidth;
        CRect target, fresh, slider;
        std::vector<UINT> order;
    };
    const Case cases[] = {
        {"100 right of 400", 0x4000, 100, CRect(10, 10, 304, 310), CRect(310, 10, 410, 310),
         CRect(304, 10, 310, 310), {1, 2}},
        {"300 left of 400", 0x1000, 300, CRect(216, 10, 410, 310), CRect(10, 10, 210, 310),
         CRect(210, 10, 216, 310), {2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        CTreeTestPane* pTarget = Pane(1, CRect(10, 10, 410, 310));
        CTreeTestPane* pNew = Pane(2, CRect(500, 10, 500 + c.nNewWidth, 200));
        m_manager->AddControlBar(pTarget);
        // Only the new pane's width counts here. Its height of 190 is replaced by the target's
        // 300, and its old position is ignored.
        ASSERT_TRUE(m_manager->InsertControlBar(pNew, pTarget, c.align));
        EXPECT_EQ(c.target, Client(pTarget));
        EXPECT_EQ(c.fresh, Client(pNew));
        ASSERT_NE(OnlySlider(), nullptr);
        EXPECT_EQ(c.slider, Client(OnlySlider()));
        EXPECT_EQ(c.order, ListedIDs());
        BOOL bLeft = FALSE;
        CVizoBarContainer* pNode = m_manager->FindContainer(pTarget, bLeft);
        ASSERT_NE(pNode, nullptr);
        EXPECT_EQ(c.align == 0x4000, bLeft) << "the target is first when the pane docks at its right";
        // The root and the node made for this pair. Each further pane inserted beside another adds
        // one node and one slider.
        EXPECT_EQ(2, m_manager->GetNodeCount());
    }
    // A pane not in the group is no target.
    CTreeTestPane* pStray = Pane(9, CRect(0, 0, 50, 50));
    EXPECT_FALSE(m_manager->InsertControlBar(Pane(10, CRect(0, 0, 50, 50)), pStray, 0x4000));
}

TEST_F(VizoBarContainerTest, ResizingTheTreeKeepsTheShares)
{
    // The first share is 100 * 100 / 300 rounded down, 33, and the second pane has the remaining
    // 67. The last row resizes to the present width and must move nothing.
    struct Case {
        int nWidth;
        int nFirst;
        int nFirstShare;
    };
    // A 300-pixel group whose first pane is 100 wide.
    const Case cases[] = {{400, 166, 33}, {200, 67, 33}, {300, 100, 33}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nWidth);
        Fresh();
        CTreeTestPane* pSecond = Pane(1, CRect(0, 0, 300, 200));
        CTreeTestPane* pFirst = Pane(2, CRect(0, 0, 100, 200));
        m_manager->AddControlBar(pSecond);
        // Docked at the left, the pane added second becomes the first of the node.
        ASSERT_TRUE(m_manager->InsertControlBar(pFirst, pSecond, 0x1000));
        ASSERT_EQ(CRect(0, 0, 100, 200), Client(pFirst));
        // No deferred positioning batch is open; the windows are expected in their new places as
        // soon as the call returns.
        HDWP hdwp = nullptr;
        m_manager->ResizeRoot(CRect(0, 0, c.nWidth, 200), hdwp);
        EXPECT_EQ(CRect(0, 0, c.nFirst, 200), Client(pFirst));
        // The slider starts where the first pane ends and stays 6 pixels thick at any width; only
        // the panes grow or shrink.
        EXPECT_EQ(CRect(c.nFirst, 0, c.nFirst + 6, 200), Client(OnlySlider()));
        EXPECT_EQ(CRect(c.nFirst + 6, 0, c.nWidth, 200), Client(pSecond));
        EXPECT_EQ(c.nFirstShare, pFirst->GetSizeShare());
        EXPECT_EQ(100 - c.nFirstShare, pSecond->GetSizeShare());
    }
}

TEST_F(VizoBarContainerTest, HidingAPaneGivesTheOtherTheWholeNode)
{
    CTreeTestPane* pA = Pane(1, CRect(0, 0, 400, 300));
    CTreeTestPane* pB = Pane(2, CRect(0, 0, 100, 300));
    m_manager->AddControlBar(pA);
    ASSERT_TRUE(m_manager->InsertControlBar(pB, pA, 0x4000));
    pB->ShowWindow(SW_HIDE);
    // The return value tells whether the group still has a visible pane: TRUE while the first is
    // shown, FALSE once both are hidden. The window itself must be hidden beforehand, because this
    // call reports the change.
    EXPECT_TRUE(m_manager->OnShowControlBar(pB, FALSE));
    BOOL bLeft = FALSE;
    // The node is told separately, and this is the step that hands over the space. A hidden pane
    // still belongs to its node, so it can be looked up.
    m_manager->FindContainer(pB, bLeft)->OnShowControlBar(pB, FALSE);
    EXPECT_EQ(CRect(0, 0, 400, 300), Client(pA));
    EXPECT_FALSE(OnlySlider()->IsWindowVisible()) << "a slider with one visible side hides";
    pA->ShowWindow(SW_HIDE);
    EXPECT_FALSE(m_manager->OnShowControlBar(pA, FALSE));
    EXPECT_FALSE(m_manager->IsRootVisible());
}

TEST_F(VizoBarContainerTest, RemovingAPaneLeavesTheRestInPlaceAndTheListInOrder)
{
    CTreeTestPane* pA = Pane(1, CRect(0, 0, 400, 300));
    CTreeTestPane* pB = Pane(2, CRect(0, 0, 100, 300));
    CTreeTestPane* pC = Pane(3, CRect(0, 0, 100, 100));
    m_manager->AddControlBar(pA);
    ASSERT_TRUE(m_manager->InsertControlBar(pB, pA, 0x4000));
    // The third pane goes above the first, inside the left half of the outer node. That puts it
    // ahead of both in the list, giving 3, 1, 2.
    ASSERT_TRUE(m_manager->InsertControlBar(pC, pA, 0x2000));
    EXPECT_EQ((std::vector<UINT>{3, 1, 2}), ListedIDs());
    EXPECT_EQ(3, m_manager->GetNodeCount());
    EXPECT_EQ(2, m_manager->GetSliders().GetCount());

    EXPECT_TRUE(m_manager->RemoveControlBar(pC));
    EXPECT_EQ((std::vector<UINT>{1, 2}), ListedIDs());
    // The remaining pane of the inner node takes the node's whole height.
    EXPECT_EQ(CRect(0, 0, 294, 300), Client(pA));
    // The recent record lists the group as it was.
    EXPECT_EQ(3, pC->GetRecentDockInfo().GetRecentWindowList(TRUE).GetCount());
    EXPECT_FALSE(m_manager->RemoveControlBar(pC)) << "a pane no node holds";
}

TEST_F(VizoBarContainerTest, SliderIdsAreConsecutiveAndSkipTakenOnes)
{
    // The counter is static and goes on from one manager to the next, so the expected ids are
    // relative to its value at the start.
    const int nFirst = CVizoBarContainerManager::m_nNextSliderID;
    CVizoSlider* p1 = m_manager->CreateSlider(CRect(0, 0, 6, 100), CVizoSlider::SLIDER_VERTICAL);
    CVizoSlider* p2 = m_manager->CreateSlider(CRect(0, 0, 6, 100), CVizoSlider::SLIDER_VERTICAL);
    ASSERT_NE(p1, nullptr);
    ASSERT_NE(p2, nullptr);
    EXPECT_EQ(nFirst, p1->GetDlgCtrlID());
    EXPECT_EQ(nFirst + 1, p2->GetDlgCtrlID());
    CVizoSlider* p3 = m_manager->CreateSlider(CRect(0, 0, 6, 100), CVizoSlider::SLIDER_VERTICAL, nFirst + 10);
    EXPECT_EQ(nFirst + 10, p3->GetDlgCtrlID());
    // An explicit id moves the counter just past itself, so ids handed out later lie beyond it.
    EXPECT_EQ(nFirst + 11, CVizoBarContainerManager::m_nNextSliderID);
    // An explicit id that a listed slider holds moves on to a free one.
    CVizoSlider* p4 = m_manager->CreateSlider(CRect(0, 0, 6, 100), CVizoSlider::SLIDER_VERTICAL, nFirst);
    // The first slider holds nFirst, so the request is answered with the counter's next value,
    // nFirst + 11.
    EXPECT_EQ(nFirst + 11, p4->GetDlgCtrlID());
    EXPECT_EQ(6, p4->GetWidth());
    EXPECT_EQ(4, m_manager->GetSliders().GetCount());
    p4->DestroyWindow();
    EXPECT_EQ(3, m_manager->GetSliders().GetCount()) << "a destroyed slider leaves the list";
}

TEST_F(VizoBarContainerTest, GroupBesidePaneKeepsOrderAtLeftAndReversesAtRight)
{
    // The group is 100 wide in all, so the target keeps 400 - 100 - 6 = 294 pixels: from 0 to 294
    // with the group at its right, from 106 to 400 with the group at its left.
    struct Case {
        DWORD align;
        std::vector<UINT> order;
        CRect target;
    };
    const Case cases[] = {
        {0x4000, {1, 22, 21}, CRect(0, 0, 294, 300)},
        {0x1000, {21, 22, 1}, CRect(106, 0, 400, 300)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.align);
        Fresh();
        CTreeTestPane* pTarget = Pane(1, CRect(0, 0, 400, 300));
        m_manager->AddControlBar(pTarget);
        // Another group of two panes side by side, 100 wide in all.
        CVizoBarContainerManager other;
        ASSERT_TRUE(other.Create(m_frame, nullptr));
        CTreeTestPane* pX = Pane(21, CRect(500, 0, 600, 300));
        CTreeTestPane* pY = Pane(22, CRect(500, 0, 550, 300));
        other.AddControlBar(pX);
        ASSERT_TRUE(other.InsertControlBar(pY, pX, 0x4000));
        ASSERT_TRUE(m_manager->InsertContainerManager(pTarget, c.align, other, TRUE));
        // At the left the group keeps its own order 21, 22; at the right it is listed as 22, 21
        // after the target.
        EXPECT_EQ(c.order, ListedIDs());
        EXPECT_TRUE(other.GetControlBars().IsEmpty()) << "the visible panes left the other group";
        EXPECT_EQ(c.target, Client(pTarget));
        // The group's slider joined, one new slider between.
        EXPECT_EQ(2, m_manager->GetSliders().GetCount());
        // Root, the new node, and the copied root with its node.
        EXPECT_EQ(4, m_manager->GetNodeCount());
        // Shares of the new node: the target and the group sum to 100.
        BOOL bLeft = FALSE;
        CVizoBarContainer* pNode = m_manager->FindContainer(pTarget, bLeft);
        ASSERT_NE(pNode, nullptr);
        // The group hangs on the side opposite the target, as a sub-container and not as a single
        // pane.
        CVizoBarContainer* pGroup = bLeft ? pNode->GetRightContainer() : pNode->GetLeftContainer();
        ASSERT_NE(pGroup, nullptr);
        EXPECT_EQ(100, pTarget->GetSizeShare() + pGroup->GetPercent());
    }
}

TEST_F(VizoBarContainerTest, PaneUnderPointHonoursTheSensitivity)
{
    CTreeTestPane* pA = Pane(1, CRect(0, 0, 400, 300));
    m_manager->AddControlBar(pA);
    CRect r;
    pA->GetWindowRect(&r);
    // Both start as TRUE so that the checks below prove the call clears them.
    BOOL bTab = TRUE, bCaption = TRUE;
    // With sensitivity 0 any point inside the pane is a hit. Points are in screen coordinates,
    // hence the window rectangle and not Client.
    EXPECT_EQ(pA, m_manager->ControlBarFromPoint(r.CenterPoint(), 0, TRUE, bTab, bCaption));
    EXPECT_FALSE(bTab);
    EXPECT_FALSE(bCaption);
    // Deep inside with a sensitivity: not at an edge, so no exact hit.
    EXPECT_EQ(nullptr, m_manager->ControlBarFromPoint(r.CenterPoint(), 15, TRUE, bTab, bCaption));
    // 5 pixels inside the left edge, within the band of 15.
    EXPECT_EQ(pA, m_manager->ControlBarFromPoint(CPoint(r.left + 5, r.CenterPoint().y), 15, TRUE, bTab, bCaption));
    // Just outside: only the loose pass finds it.
    const CPoint ptOut(r.right + 10, r.CenterPoint().y);
    EXPECT_EQ(nullptr, m_manager->ControlBarFromPoint(ptOut, 15, TRUE, bTab, bCaption));
    EXPECT_EQ(pA, m_manager->ControlBarFromPoint(ptOut, 15, FALSE, bTab, bCaption));
}

TEST_F(VizoBarContainerTest, RemovedPaneComesBackToItsNode)
{
    CTreeTestPane* pA = Pane(1, CRect(0, 0, 400, 300));
    CTreeTestPane* pB = Pane(2, CRect(0, 0, 100, 300));
    m_manager->AddControlBar(pA);
    ASSERT_TRUE(m_manager->InsertControlBar(pB, pA, 0x4000));
    BOOL bLeft = TRUE;
    CVizoBarContainer* pNode = m_manager->FindContainer(pB, bLeft);
    ASSERT_NE(pNode, nullptr);
    // What the pane's recent record keeps: the node, the side, the share.
    CVizoRecentContainerInfo& rec = pB->GetRecentDockInfo().GetRecord(TRUE);
    rec.m_pRecentBarContainer = pNode;
    rec.m_bIsRecentLeftBar = FALSE;
    rec.m_nRecentPercent = 25;
    // The record holds a plain pointer. This extra reference keeps the node alive when removing
    // the pane drops it from the tree; it is given back by the Release below, after the record's
    // pointer is cleared.
    pNode->AddRef();

    ASSERT_TRUE(m_manager->RemoveControlBar(pB));
    EXPECT_EQ(CRect(0, 0, 400, 300), Client(pA));
    EXPECT_EQ(pB, m_manager->AddRecentControlBar(pB, pNode));
    // 400 - 400 * 75 / 100 - 6 against the far edge; the slider in the gap.
    EXPECT_EQ(CRect(306, 0, 400, 300), Client(pB));
    // The returning pane's 25 percent leaves 75 for the other: 400 * 75 / 100 = 300. The slider
    // takes 300 to 306, and the pane gets the remaining 94 pixels, not a full 100.
    EXPECT_EQ(CRect(0, 0, 300, 300), Client(pA));
    EXPECT_EQ(CRect(300, 0, 306, 300), Client(OnlySlider()));
    EXPECT_TRUE(OnlySlider()->IsWindowVisible());
    EXPECT_EQ((std::vector<UINT>{1, 2}), ListedIDs());
    rec.m_pRecentBarContainer = nullptr;
    pNode->Release();
    // A node outside the tree takes nothing back.
    CVizoBarContainer stray(m_manager.get());
    // This node names the same manager but was never linked under its root, so it isn't found.
    EXPECT_EQ(nullptr, m_manager->AddRecentControlBar(pB, &stray));
}

// ---- the archive ----

std::vector<BYTE> TreeBytes(const std::vector<int>& values)
{
    // Writes each number as four bytes, low byte first, the layout in which an archive reads an
    // int. The cast to unsigned keeps the shift well defined for negative values.
    std::vector<BYTE> out;
    for (int v : values)
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<BYTE>(static_cast<unsigned>(v) >> (8 * i)));
    return out;
}

TEST_F(VizoBarContainerTest, TwoLevelTreeReadsBackWithItsIdsAndSliders)
{
    CTreeTestPane* pA = Pane(1, CRect(0, 0, 400, 300));
    CTreeTestPane* pB = Pane(2, CRect(0, 0, 100, 300));
    CTreeTestPane* pC = Pane(3, CRect(0, 0, 100, 100));
    m_manager->AddControlBar(pA);
    ASSERT_TRUE(m_manager->InsertControlBar(pB, pA, 0x4000));
    // Docked below the second pane, so the tree gets an inner node with a horizontal slider
    // besides the outer vertical one.
    ASSERT_TRUE(m_manager->InsertControlBar(pC, pB, 0x8000));
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        // The block closes the archive, which flushes its buffer into the file; rewinding before
        // that could leave data unread.
        m_manager->GetRootContainer()->Serialize(ar);
    }
    file.SeekToBegin();
    CVizoBarContainerManager other;
    ASSERT_TRUE(other.Create(m_frame, nullptr));
    {
        CArchive ar(&file, CArchive::load);
        other.GetRootContainer()->Serialize(ar);
    }
    EXPECT_EQ(3, other.GetNodeCount());
    EXPECT_EQ(2, other.GetSliders().GetCount());
    CVizoBarContainer* pRoot = other.GetRootContainer();
    // Loading restores the nodes and sliders with pane ids only. SetBarByID joins an id to its
    // window and returns false for one that the tree doesn't hold, such as 4.
    EXPECT_TRUE(pRoot->SetBarByID(1, pA));
    EXPECT_TRUE(pRoot->SetBarByID(2, pB));
    EXPECT_TRUE(pRoot->SetBarByID(3, pC));
    EXPECT_FALSE(pRoot->SetBarByID(4, pC));
    BOOL bLeft = FALSE;
    CVizoBarContainer* pNode = other.FindContainer(pC, bLeft);
    ASSERT_NE(pNode, nullptr);
    EXPECT_FALSE(bLeft);
    EXPECT_TRUE(pNode->IsSliderHorizontal());
    // In a node with a horizontal slider, left means upper: the second pane lies above the third.
    EXPECT_EQ(pB, pNode->GetLeftBar());
}

TEST_F(VizoBarContainerTest, DamagedTreeRecordsFailCleanly)
{
    // A node: first 0, second 0, slider 0, no sub-containers; nested.
    std::vector<int> deep;
    // The last number of each record says that another node follows, so 70 records nest 70 deep
    // and pass the limit of 64.
    for (int i = 0; i < 70; ++i)
        deep.insert(deep.end(), {0, 0, 0, 1});
    // A slider record with both orientations: base bar data comes first.
    struct Case {
        const char* name;
        std::vector<int> values;
    };
    // The truncated row ends after 8 of the record's 16 bytes.
    const Case cases[] = {
        {"deeper than 64", deep},
        {"truncated", {5, 0}},
        {"flag neither 0 nor 1", {0, 0, 0, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<BYTE> bytes = TreeBytes(c.values);
        // The file reads straight from the vector, which must outlive it. The cast is needed
        // because the constructor takes a writable pointer, though the file is only read here.
        CMemFile file(const_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
        CVizoBarContainerManager other;
        ASSERT_TRUE(other.Create(m_frame, nullptr));
        BOOL bThrown = FALSE;
        try {
            CArchive ar(&file, CArchive::load);
            other.Serialize(ar);
        } catch (CException* e) {
            // MFC exceptions are thrown as pointers and must be released with Delete.
            e->Delete();
            bThrown = TRUE;
        }
        EXPECT_TRUE(bThrown);
        // Only the root remains, however many nodes had been read before the bad record.
        EXPECT_EQ(1, other.GetNodeCount()) << "the partial tree is dropped";
        EXPECT_EQ(0, other.GetSliders().GetCount());
    }
}

TEST_F(VizoBarContainerTest, SavedSliderWithBadStyleOrThicknessIsRefused)
{
    CVizoSlider* pGood = m_manager->CreateSlider(CRect(10, 0, 16, 300), CVizoSlider::SLIDER_VERTICAL | WS_VISIBLE);
    ASSERT_NE(pGood, nullptr);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        pGood->Serialize(ar);
    }
    const ULONGLONG nLen = file.GetLength();
    std::vector<BYTE> bytes(static_cast<size_t>(nLen));
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(nLen));
    // The tail: style, thickness, default flag, minimum and maximum offset.
    const size_t nStyle = bytes.size() - 20, nWidth = bytes.size() - 16;
    // Overwrites one number in the saved bytes. The buffer is reused from row to row, so both
    // fields are set each time and nothing is left over from the row before.
    auto put = [&](size_t at, int v) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<BYTE>(static_cast<unsigned>(v) >> (8 * i));
    };
    struct Case {
        const char* name;
        int style;
        int width;
        BOOL ok;
    };
    const Case cases[] = {
        {"as saved", CVizoSlider::SLIDER_VERTICAL, 6, TRUE},
        {"both orientations", CVizoSlider::SLIDER_VERTICAL | CVizoSlider::SLIDER_HORIZONTAL, 6, FALSE},
        {"neither", 0, 6, FALSE},
        {"no thickness", CVizoSlider::SLIDER_HORIZONTAL, 0, FALSE},
        {"too thick", CVizoSlider::SLIDER_HORIZONTAL, 101, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put(nStyle, c.style);
        put(nWidth, c.width);
        CMemFile in(bytes.data(), static_cast<UINT>(bytes.size()));
        // Only the object exists at this point; its window is created while the record is read,
        // after the checks on style and thickness.
        CVizoSlider* pLoaded = CVizoSlider::CreateSliderObject(FALSE, m_frame);
        BOOL bThrown = FALSE;
        try {
            CArchive ar(&in, CArchive::load);
            pLoaded->Serialize(ar);
        } catch (CException* e) {
            e->Delete();
            bThrown = TRUE;
        }
        EXPECT_EQ(!c.ok, bThrown);
        if (bThrown) {
            // A refused slider never got a window that could be destroyed, so the object is
            // deleted here.
            EXPECT_EQ(pLoaded->GetSafeHwnd(), nullptr) << "no window for a refused record";
            delete pLoaded;
            continue;
        }
        // Position and visibility come from the rest of the record: the patched style holds no
        // WS_VISIBLE, yet the slider is shown.
        EXPECT_EQ(CRect(10, 0, 16, 300), Client(pLoaded));
        EXPECT_TRUE(pLoaded->IsWindowVisible());
        EXPECT_EQ(6, pLoaded->GetWidth());
        pLoaded->DestroyWindow();
    }
}

} // namespace

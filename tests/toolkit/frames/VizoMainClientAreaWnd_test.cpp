// The MDI client area: group geometry without windows, then tab groups,
// the splitter, tab drags and the saved arrangement on headless windows.
#include "FrameTestFixture.h"

#include "VizoMDIGroupLayout.h"
#include "VizoMDITabOptions.h"
#include "VizoMDITabsState.h"
#include "VizoMainClientAreaWnd.h"
#include "VizoRegisteredMessages.h"
#include "VizoSDPlaceMarkerWnd.h"
#include "VizoTabWnd.h"

#include "../../support/PngFiles.h"

#include "Archive.h"
#include "MemFile.h"

#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>

namespace {

// ---- geometry without windows ----

TEST(VizoMDIGroupLayoutTest, GroupsShareTheClientInProportion)
{
    struct Case {
        std::vector<int> extents;
        int nExtent;
        std::vector<int> expected;
    };
    // Worked through, 300 of a 400 total is 7500 ten-thousandths, and 7500 of 800 pixels is 600.
    // In the second row 10 of 1000 would give 10 pixels, so the group is raised to 40 and the last
    // one takes what remains, 960. The minimum wins over the client size: three groups in 60
    // pixels still get 40 each, 120 in total, so the sum of the results may exceed the extent
    // passed in.
    const Case cases[] = {
        {{300, 100}, 800, {600, 200}},       // share 7500 of 800
        {{10, 990}, 1000, {40, 960}},         // a share under 40 gets 40
        {{0, 0, 0}, 900, {300, 300, 300}},    // all collapsed: equal shares
        {{0, 0}, 801, {400, 401}},            // the remainder to the last
        {{0, 0, 0}, 60, {40, 40, 40}},        // the minimum still holds
        {{200, 200}, 0, {40, 40}},            // a client with no room
    };
    for (const Case& c : cases)
        EXPECT_EQ(CVizoMDIGroupLayout::DistributeExtents(c.extents, c.nExtent), c.expected) << c.nExtent;
}

TEST(VizoMDIGroupLayoutTest, SplitterStopsFortyPixelsShortOfEitherEnd)
{
    // The bounds span both neighbours and are cut by 40 along the drag axis alone. With
    // orientation 1 the pair covers x 0 to 800, which gives 40 to 760 at full height; with
    // orientation 2 it covers y 0 to 500, which gives 40 to 460 at full width.
    EXPECT_EQ(CVizoMDIGroupLayout::DragBounds(CRect(0, 0, 300, 500), CRect(300, 0, 800, 500), 1),
              CRect(40, 0, 760, 500));
    EXPECT_EQ(CVizoMDIGroupLayout::DragBounds(CRect(0, 0, 800, 200), CRect(0, 200, 800, 500), 2),
              CRect(0, 40, 800, 460));
}

TEST(VizoMDIGroupLayoutTest, DropZones)
{
    // The group is 600 x 500, so a half is 300 wide or 250 high: the right half starts at 700 -
    // 300 = 400 and the bottom half at 600 - 250 = 350. The document area is smaller than the
    // group, so a join proposal cannot be mistaken for a split.
    const CRect g(100, 100, 700, 600);
    const CRect docs(102, 124, 698, 598);
    struct Case {
        const char* what;
        CPoint pt;
        int nOrientation;
        BOOL bOverSource;
        int nSourceTabs;
        BOOL bOnTabArea;
        CRect expected;
        BOOL bVertical;
    };
    // Points at x 690 lie 10 pixels from the right edge and those at y 590 lie 10 from the bottom.
    // The last row is near both edges, 10 and 20 pixels away, and shows that existing stacked
    // groups settle the choice in favour of the bottom half.
    const Case cases[] = {
        {"near the right edge: right half", {690, 400}, 0, TRUE, 2, FALSE, {400, 100, 700, 600}, TRUE},
        {"near the bottom edge: bottom half", {500, 590}, 0, TRUE, 2, FALSE, {100, 350, 700, 600}, FALSE},
        {"lone tab in its own band: nothing", {690, 400}, 0, TRUE, 1, FALSE, {}, TRUE},
        {"another group's strip: join it", {300, 110}, 1, FALSE, 1, TRUE, docs, TRUE},
        {"another group's body: nothing", {300, 300}, 1, FALSE, 1, FALSE, {}, TRUE},
        {"horizontal groups split stacked", {690, 400}, 2, FALSE, 1, FALSE, {}, FALSE},
        {"horizontal groups, bottom band", {690, 580}, 2, FALSE, 1, FALSE, {100, 350, 700, 600}, FALSE},
    };
    for (const Case& c : cases) {
        const auto zone = CVizoMDIGroupLayout::ComputeDropZone(g, c.pt, c.nOrientation, c.bOverSource,
                                                               c.nSourceTabs, c.bOnTabArea, docs);
        EXPECT_EQ(zone.m_rect, c.expected) << c.what;
        // The direction is checked for empty zones too: with no proposal it still follows the
        // orientation passed in, FALSE for 2 and TRUE for 0 and 1.
        EXPECT_EQ(zone.m_bVertical, c.bVertical) << c.what;
    }
}

TEST(VizoMDITabOptionsTest, LookParamsMapOntoTheOptionsWithMatchingDefaults)
{
    CVizoMDITabOptions options;
    const CVizoMDITabOptions defaults;
    // Untouched parameters must leave untouched options, otherwise merely applying a default look
    // would change the tabs.
    options.ApplyParams(CVizoMDITabParams());
    EXPECT_EQ(options, defaults);

    CVizoMDITabParams params;
    // The two styles get different values, 4 and 3, so that a swap between index 1 and index 15
    // would show up below.
    params.m_nTabStyle = 4;
    params.m_nAreaStyle = 3;
    params.m_bOptionA = TRUE;
    params.m_bOptionB = TRUE;
    params.m_bOptionC = FALSE;
    params.m_bOptionD = FALSE;
    options.ApplyParams(params);
    EXPECT_EQ(options.Get(1), 4);
    EXPECT_EQ(options.Get(2), 1);
    EXPECT_EQ(options.Get(14), 0);
    EXPECT_EQ(options.Get(15), 3);
    EXPECT_EQ(options.Get(17), 1);
    EXPECT_EQ(options.Get(18), 0);
    EXPECT_EQ(options.Get(19), 0);
    // A negative index is refused through the return value.
    EXPECT_FALSE(options.Set(-1, 5));
}

// ---- the saved record ----

std::vector<BYTE> WriteState(const CVizoMDITabsState& state)
{
    // The inner scope ends the archive before the file is measured, since CArchive buffers its
    // output. The length is read before Detach, which takes the buffer away from the file and
    // resets its size. From then on the buffer belongs to this function, which copies it and
    // releases it with free, matching CMemFile's default allocation.
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        state.Write(ar, FALSE);
        ar.Flush();
    }
    const UINT n = static_cast<UINT>(file.GetLength());
    BYTE* p = file.Detach();
    std::vector<BYTE> bytes(p, p + n);
    free(p);
    return bytes;
}

// Loads a record from raw bytes and turns an MFC exception into FALSE, so that tests can feed it
// broken input. The bytes come by value because CMemFile wants a writable buffer, and that copy
// has to outlive the file attached to it. The version is passed to Read from outside, which lets a
// test present the same bytes as an older format.
BOOL ReadState(std::vector<BYTE> bytes, CVizoMDITabsState& state, int nVersion = 0x90200)
{
    try {
        CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
        CArchive ar(&file, CArchive::load);
        state.Read(ar, FALSE, nVersion);
        return TRUE;
    } catch (CException* e) {
        // MFC exceptions are caught by pointer, and the catcher has to release them with Delete.
        e->Delete();
        return FALSE;
    }
}

// Builds a record whose fields differ between groups and tabs, so a round trip that mixes them up
// is noticed. The strips lie side by side at x 0 to 300 and 300 to 600, the second is the active
// one, and the splitter style is 1 for the first group and 0 for the last. The second tab of each
// group carries a pane id, the first has -1. The names run doc00, doc01, doc10, doc11.
CVizoMDITabsState TwoGroups()
{
    CVizoMDITabsState s;
    s.m_bTabGroups = 1;
    s.m_bTabsVisible = 1;
    s.m_nOrientation = 1;
    for (int g = 0; g < 2; ++g) {
        CVizoMDITabsState::Strip strip;
        strip.m_bActiveInGroup = g == 1;
        strip.m_rectWindow = CRect(g * 300, 0, g * 300 + 300, 400);
        strip.m_autoColors = {0x102030, 0x405060};
        for (int t = 0; t < 2; ++t) {
            CVizoMDITabsState::Tab tab;
            tab.m_doc.m_strName.Format(L"doc%d%d.txt", g, t);
            tab.m_strLabel.Format(L"Doc %d.%d", g, t);
            tab.m_nSplitterStyle = g == 0 ? 1 : 0;
            tab.m_nPaneId = t == 1 ? 0xE900 : -1;
            strip.m_tabs.push_back(tab);
        }
        s.m_strips.push_back(strip);
    }
    return s;
}

TEST(VizoMDITabsStateTest, RoundTripsAndReadsOldVersionsWithoutPaneIds)
{
    const CVizoMDITabsState s = TwoGroups();
    CVizoMDITabsState back;
    ASSERT_TRUE(ReadState(WriteState(s), back));
    EXPECT_TRUE(back.SameAs(s));

    // An old writer stored no pane ids; strip them from a hand-made archive.
    CVizoMDITabsState plain;
    // One plain document and no strips puts this document at the end of the record, so its pane id
    // is the last integer written.
    CVizoMDITabsState::PlainDoc d;
    d.m_doc.m_strName = L"a.txt";
    d.m_rectNormal = CRect(1, 2, 3, 4);
    plain.m_plain.push_back(d);
    std::vector<BYTE> bytes = WriteState(plain);
    bytes.resize(bytes.size() - 4); // the pane id is last
    CVizoMDITabsState old;
    // 0x901FF lies just below the 0x90200 that ReadState uses by default, so Read must not expect
    // the four bytes cut off above and must leave the id at -1. The rectangle in front of it still
    // has to arrive intact.
    ASSERT_TRUE(ReadState(bytes, old, 0x901FF));
    ASSERT_EQ(old.m_plain.size(), 1u);
    EXPECT_EQ(old.m_plain[0].m_nPaneId, -1);
    EXPECT_EQ(old.m_plain[0].m_rectNormal, CRect(1, 2, 3, 4));
}

TEST(VizoMDITabsStateTest, DamagedInputFailsAndLeavesTheRecord)
{
    const std::vector<BYTE> good = WriteState(TwoGroups());
    // Each failing read below targets this same filled record. Comparing it afterwards shows that
    // a read which breaks off halfway leaves no partial data behind.
    CVizoMDITabsState kept = TwoGroups();
    // Every truncation fails cleanly.
    for (size_t n = 0; n < good.size(); n += 7) {
        // Lengths 0, 7, 14, 21 and so on leave remainders 0, 3, 2 and 1 when divided by 4, so the
        // cuts fall inside integers as well as between them.
        std::vector<BYTE> cut(good.begin(), good.begin() + static_cast<long>(n));
        EXPECT_FALSE(ReadState(cut, kept)) << n;
    }
    EXPECT_TRUE(kept.SameAs(TwoGroups()));
    // A group count far beyond the bytes left is refused before anything
    // is reserved (the count follows 14 integers).
    std::vector<BYTE> huge = good;
    // Fourteen integers of 4 bytes put the count at offset 56. Stored low byte first, FF FF FF 7F
    // reads as 2147483647, the largest positive value; changing the top byte to FF makes it -1.
    huge[56] = 0xFF;
    huge[57] = 0xFF;
    huge[58] = 0xFF;
    huge[59] = 0x7F;
    EXPECT_FALSE(ReadState(huge, kept));
    huge[59] = 0xFF; // negative
    EXPECT_FALSE(ReadState(huge, kept));
}

// ---- the window ----

// A client area whose frame hooks are recorded: documents are plain
// children made by name, detached frames are noted.
class CTestClientArea : public CVizoMainClientAreaWnd {
public:
    std::vector<CString> m_created;   // "open:" or "new:" and the name
    // Filled together with m_detachedDocs in CreateDetachedFrame, so the same index in both
    // describes one request.
    std::vector<CRect> m_detached;
    std::vector<HWND> m_detachedDocs;
    int m_nMenus = 0;
    // The window text serves as the document's identity: it is set here and read back by
    // GetDocumentName, so a name can travel through a saved record and return to the creation
    // hooks. The window is a child of the client area, as the documents have to be to become tabs.
    CWnd* MakeDoc(LPCTSTR lpszName)
    {
        return CWnd::FromHandle(::CreateWindowExW(0, L"STATIC", lpszName, WS_CHILD | WS_VISIBLE, 0, 0, 50, 50,
                                                  m_hWnd, nullptr, nullptr, nullptr));
    }
    // This hook and CreateNewWindow make the same kind of window and differ in the prefix they
    // record, which tells a test whether a document was opened or given a further window.
    CWnd* CreateDocumentWindow(LPCTSTR lpszName, CObject*) override
    {
        m_created.push_back(CString(L"open:") + lpszName);
        return MakeDoc(lpszName);
    }
    CWnd* CreateNewWindow(LPCTSTR lpszName, CObject*) override
    {
        m_created.push_back(CString(L"new:") + lpszName);
        return MakeDoc(lpszName);
    }
    CString GetDocumentName(CWnd* pChild, CObject** ppState) override
    {
        *ppState = nullptr;
        CString s;
        pChild->GetWindowText(s);
        return s;
    }
    // Makes no frame but returns the existing parent, so a tear-off can be checked by the
    // rectangle and document it asked for.
    CWnd* CreateDetachedFrame(CWnd* pChild, const CRect& rect) override
    {
        m_detached.push_back(rect);
        m_detachedDocs.push_back(pChild->GetSafeHwnd());
        return GetParent();
    }
    BOOL OnShowMDITabContextMenu(CPoint, DWORD, BOOL) override
    {
        ++m_nMenus;
        return FALSE;
    }
    LRESULT Send(UINT nMsg, WPARAM w, LPARAM l) { return SendMessage(nMsg, w, l); }
};

class MainClientAreaTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        ASSERT_NE(MakeFrame(CRect(0, 0, 900, 700)), nullptr);
        // The system's MDICLIENT class expects a CLIENTCREATESTRUCT as its creation parameter. The
        // window is made directly and subclassed afterwards, so the toolkit class works on top of
        // a real MDI client.
        CLIENTCREATESTRUCT ccs = {};
        const HWND h = ::CreateWindowExW(0, L"MDICLIENT", L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 600,
                                         500, m_frame->GetSafeHwnd(), nullptr, nullptr, &ccs);
        ASSERT_NE(h, nullptr);
        ::ShowWindow(m_hView, SW_HIDE);
        m_client = new CTestClientArea;
        ASSERT_TRUE(m_client->SubclassWindow(h));
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown even when an ASSERT in SetUp has failed, so the object may be
        // missing, or may exist without a window if subclassing failed. The window goes before the
        // object that handles its messages, and both go before the base fixture is torn down.
        if (m_client) {
            if (m_client->GetSafeHwnd())
                m_client->DestroyWindow();
            delete m_client;
            m_client = nullptr;
        }
        FrameTest::TearDown();
    }
    void ExpectInvariants()
    {
        // The reason is filled in by the check and converted to narrow text so that the failure
        // message can print it.
        CString why;
        EXPECT_TRUE(m_client->CheckInvariants(&why)) << CStringA(why).GetString();
    }
    // Groups on, with n documents in one group, on a client of 600 x 500.
    void MakeGroups(int nDocs)
    {
        // The documents exist before grouping is enabled: enabling gathers the children already
        // there into one group. AdjustTabGroups then gives that group the whole client, which the
        // later pixel values rely on.
        for (int i = 0; i < nDocs; ++i) {
            CString s;
            s.Format(L"doc%d", i);
            m_docs.push_back(m_client->MakeDoc(s));
        }
        m_client->EnableMDITabbedGroups(TRUE, CVizoMDITabOptions());
        m_client->AdjustTabGroups(CRect(0, 0, 600, 500));
        Pump();
        ExpectInvariants();
    }
    // Looks the group up anew on each call and does not check the index. After a split or a close
    // the same index can mean another group, so tests assert the number of groups first and keep
    // the pointer when they need the same group later.
    CVizoTabWnd* Group(size_t i) { return m_client->GetTabGroups()[i]; }
    CRect GroupRect(size_t i)
    {
        // Converted to client coordinates, so that results compare directly with the rectangles
        // given to AdjustTabGroups.
        CRect r;
        Group(i)->GetWindowRect(&r);
        m_client->ScreenToClient(&r);
        return r;
    }
    CPoint ScreenOf(CVizoTabWnd* pGroup, CPoint ptClient) const
    {
        pGroup->ClientToScreen(&ptClient);
        return ptClient;
    }
    LRESULT MoveDrag(CVizoTabWnd* pSource, CPoint ptScreen)
    {
        // The message carries the position relative to the source group, packed into two 16-bit
        // halves. Going through short keeps the sign: 10 pixels left of the group is -10, stored
        // as 0xFFF6 and read back as -10. The result tells whether the drag is accepted there.
        CPoint pt = ptScreen;
        pSource->ScreenToClient(&pt);
        return m_client->Send(VIZOMSG_DOVO_ON_TABGROUPMOUSEMOVE, 0, MAKELPARAM(static_cast<short>(pt.x), static_cast<short>(pt.y)));
    }
    void ReleaseDrag(CVizoTabWnd* pSource, CPoint ptScreen)
    {
        // Completes the drag at the given point, this time with the source window in the first
        // parameter. The tests take the capture themselves because no real button press precedes
        // these messages, so it is given back here. Pumping lets posted work finish before the
        // invariants are checked.
        CPoint pt = ptScreen;
        pSource->ScreenToClient(&pt);
        m_client->Send(VIZOMSG_DOVO_ON_MOVETABCOMPLETE, reinterpret_cast<WPARAM>(pSource),
                       MAKELPARAM(static_cast<short>(pt.x), static_cast<short>(pt.y)));
        ::ReleaseCapture();
        Pump();
        ExpectInvariants();
    }
    CTestClientArea* m_client = nullptr;
    std::vector<CWnd*> m_docs;
};

TEST_F(MainClientAreaTest, GroupsTileTheClientAndFollowItsSize)
{
    MakeGroups(3);
    ASSERT_EQ(m_client->GetTabGroups().size(), 1u);
    EXPECT_EQ(GroupRect(0), CRect(0, 0, 600, 500));
    EXPECT_EQ(Group(0)->GetTabsNum(), 3);

    // Split a 150-pixel group off the right, shrink the client to 400
    // (300 and 100), then grow it to 800.
    CRect rectNew(450, 0, 600, 500);
    // CreateNewTabGroup takes a screen rectangle. The new group holds no document until
    // MoveToTabGroup brings one over, so the invariants are checked after both calls and not
    // between them.
    m_client->ClientToScreen(&rectNew);
    CVizoTabWnd* pNew = m_client->CreateNewTabGroup(Group(0), rectNew, TRUE);
    ASSERT_NE(pNew, nullptr);
    ASSERT_TRUE(m_client->MoveToTabGroup(Group(0), pNew, 0));
    ExpectInvariants();
    // The groups are 450 and 150 wide, shares of 7500 and 2500. At 400 pixels that makes 300 and
    // 100, and at 800 it makes 600 and 200.
    m_client->AdjustTabGroups(CRect(0, 0, 400, 500));
    ExpectInvariants();
    EXPECT_EQ(GroupRect(0).Width(), 300);
    EXPECT_EQ(GroupRect(1).Width(), 100);
    m_client->AdjustTabGroups(CRect(0, 0, 800, 500));
    ExpectInvariants();
    EXPECT_EQ(GroupRect(0), CRect(0, 0, 600, 500));
    EXPECT_EQ(GroupRect(1), CRect(600, 0, 800, 500));
    // Each splitter belongs to the group in front of it, so the last group has none, and the
    // request for its drag bounds further down returns FALSE.
    EXPECT_EQ(Group(0)->GetSplitterStyle(), CVizoBaseTabWnd::SPLITTER_VERT);
    EXPECT_EQ(Group(1)->GetSplitterStyle(), CVizoBaseTabWnd::SPLITTER_NONE);

    // The splitter: 40 pixels short of either far edge, then applied.
    CRect bounds;
    ASSERT_TRUE(m_client->Send(VIZOMSG_DOVO_GETDRAGBOUNDS, reinterpret_cast<WPARAM>(Group(0)),
                               reinterpret_cast<LPARAM>(&bounds)));
    // The bounds arrive in screen coordinates. The pair covers 0 to 800 at this point, which
    // leaves 40 to 760 for the splitter.
    m_client->ScreenToClient(&bounds);
    EXPECT_EQ(bounds.left, 40);
    EXPECT_EQ(bounds.right, 760);
    EXPECT_FALSE(m_client->Send(VIZOMSG_DOVO_GETDRAGBOUNDS, reinterpret_cast<WPARAM>(Group(1)),
                                reinterpret_cast<LPARAM>(&bounds)));
    // The dragged rectangle is the first group's new extent, in screen coordinates. Its right edge
    // at 450 becomes the second group's left edge, and the outer edge stays at 800.
    CRect rectDrag(0, 0, 450, 500);
    m_client->ClientToScreen(&rectDrag);
    ASSERT_TRUE(m_client->Send(VIZOMSG_DOVO_ON_DRAGCOMPLETE, reinterpret_cast<WPARAM>(Group(0)),
                               reinterpret_cast<LPARAM>(&rectDrag)));
    ExpectInvariants();
    EXPECT_EQ(GroupRect(1), CRect(450, 0, 800, 500));

    // Collapsed groups (a zero total) share equally instead of dividing by zero.
    Group(0)->SetWindowPos(nullptr, 0, 0, 0, 500, SWP_NOMOVE | SWP_NOZORDER);
    Group(1)->SetWindowPos(nullptr, 0, 0, 0, 500, SWP_NOMOVE | SWP_NOZORDER);
    m_client->AdjustTabGroups(CRect(0, 0, 801, 500));
    ExpectInvariants();
    EXPECT_EQ(GroupRect(0), CRect(0, 0, 400, 500));
    EXPECT_EQ(GroupRect(1), CRect(400, 0, 801, 500));

    // Closing the last document of a group hands its space to the neighbour.
    m_client->Send(WM_MDIDESTROY, reinterpret_cast<WPARAM>(Group(1)->GetTabWnd(0)->GetSafeHwnd()), 0);
    Pump();
    ExpectInvariants();
    ASSERT_EQ(m_client->GetTabGroups().size(), 1u);
    EXPECT_EQ(GroupRect(0), CRect(0, 0, 801, 500));
    // A single group has no direction, so the orientation falls back to 0 and the next split may
    // choose again.
    EXPECT_EQ(m_client->GetOrientation(), 0);
}

TEST_F(MainClientAreaTest, LoneTabWithoutDetachingDoesNotDrag)
{
    MakeGroups(1);
    Group(0)->SetCapture();
    // The point is 10 pixels from the right edge of the 600-pixel group, where a group with two
    // tabs would offer a split. With one tab, one group and detaching off no drop could change
    // anything, so the move is refused and no marker is made.
    EXPECT_EQ(MoveDrag(Group(0), ScreenOf(Group(0), CPoint(590, 300))), 0);
    EXPECT_EQ(m_client->GetDropMarker(), nullptr);
    ReleaseDrag(Group(0), ScreenOf(Group(0), CPoint(590, 300)));
    EXPECT_EQ(m_client->GetTabGroups().size(), 1u);
}

TEST_F(MainClientAreaTest, DropZonesProposeAndSplit)
{
    MakeGroups(2);
    CVizoTabWnd* pSource = Group(0);
    CRect g;
    pSource->GetWindowRect(&g);
    pSource->SetCapture();

    // 10 from the right, 200 from the bottom: the right half, vertical.
    EXPECT_TRUE(MoveDrag(pSource, CPoint(g.right - 10, g.bottom - 200)));
    // The marker is kept in screen coordinates. For the 600 x 500 group it is the right 300 pixels
    // here and the bottom 250 pixels after the next move.
    EXPECT_EQ(m_client->GetDropMarkerRect(), CRect(g.right - g.Width() / 2, g.top, g.right, g.bottom));
    EXPECT_TRUE(m_client->IsDropVertical());
    ASSERT_NE(m_client->GetDropMarker(), nullptr);
    EXPECT_EQ(m_client->GetDropMarker()->GetFillColor(), RGB(47, 103, 190));
    EXPECT_EQ(m_client->GetDropMarker()->GetTransparency(), 127);
    EXPECT_TRUE(m_client->GetDropMarker()->IsWindowVisible());

    // 200 from the right, 10 from the bottom: the bottom half.
    EXPECT_TRUE(MoveDrag(pSource, CPoint(g.right - 200, g.bottom - 10)));
    EXPECT_EQ(m_client->GetDropMarkerRect(), CRect(g.left, g.bottom - g.Height() / 2, g.right, g.bottom));
    EXPECT_FALSE(m_client->IsDropVertical());

    // Back to the right band and drop: a new vertical group with the document.
    EXPECT_TRUE(MoveDrag(pSource, CPoint(g.right - 10, g.bottom - 200)));
    ReleaseDrag(pSource, CPoint(g.right - 10, g.bottom - 200));
    ASSERT_EQ(m_client->GetTabGroups().size(), 2u);
    EXPECT_EQ(Group(0)->GetTabsNum(), 1);
    EXPECT_EQ(Group(1)->GetTabsNum(), 1);
    EXPECT_EQ(m_client->GetOrientation(), 1);
    // A completed drop hides the marker but keeps its window, so the pointer is still valid here.
    // Cancelling with Escape leaves no marker at all.
    EXPECT_FALSE(m_client->GetDropMarker()->IsWindowVisible());

    // The lone tab of the second group, in its own right band: nothing.
    CVizoTabWnd* pLone = Group(1);
    CRect g2;
    pLone->GetWindowRect(&g2);
    pLone->SetCapture();
    // The move is accepted although it proposes nothing, because with a second group present the
    // lone tab still has somewhere to go. Splitting it off its own group would merely empty that
    // group.
    EXPECT_TRUE(MoveDrag(pLone, CPoint(g2.right - 10, g2.bottom - 200)));
    EXPECT_TRUE(m_client->GetDropMarkerRect().IsRectEmpty());
    // Onto the first group's strip: its document area, and the drop joins it.
    CRect rectTabs = Group(0)->GetTabsRect();
    const CPoint ptStrip = ScreenOf(Group(0), rectTabs.CenterPoint());
    EXPECT_TRUE(MoveDrag(pLone, ptStrip));
    CRect docs = Group(0)->GetWndArea();
    Group(0)->ClientToScreen(&docs);
    EXPECT_EQ(m_client->GetDropMarkerRect(), docs);
    // The join moves the last document out of the second group, which then disappears, leaving one
    // group with both tabs.
    ReleaseDrag(pLone, ptStrip);
    ASSERT_EQ(m_client->GetTabGroups().size(), 1u);
    EXPECT_EQ(Group(0)->GetTabsNum(), 2);
}

TEST_F(MainClientAreaTest, ReleaseOutsideEveryMDIAreaTearsOffIntoOneFrame)
{
    MakeGroups(2);
    m_client->EnableDetaching(TRUE);
    CVizoTabWnd* pSource = Group(0);
    pSource->SetCapture();
    const CPoint ptOut(850, 650); // on the frame, outside the client area
    EXPECT_TRUE(MoveDrag(pSource, ptOut));
    EXPECT_TRUE(m_client->IsDraggingOutside());
    // The active document and the expected rectangle are taken while the document is still in its
    // group, since the release removes it from there.
    CWnd* pActive = pSource->GetActiveWnd();
    const CRect expected = m_client->DetachedFrameRect(pSource, pActive, ptOut);
    ReleaseDrag(pSource, ptOut);
    ASSERT_EQ(m_client->m_detached.size(), 1u);
    EXPECT_EQ(m_client->m_detached[0], expected);
    EXPECT_EQ(m_client->m_detachedDocs[0], pActive->GetSafeHwnd());
    // The image stood centred on the cursor, a caption and borders around it.
    EXPECT_EQ(expected.CenterPoint().x, ptOut.x);
    // The top lies above the cursor by more than a caption's height, because the caption is placed
    // outside the centred image.
    EXPECT_LT(expected.top, ptOut.y - ::GetSystemMetrics(SM_CYCAPTION));
}

TEST_F(MainClientAreaTest, EscapeCancelsADrag)
{
    MakeGroups(2);
    CVizoTabWnd* pSource = Group(0);
    CRect rectTab;
    ASSERT_TRUE(pSource->GetTabRect(0, rectTab));
    const CPoint ptTab = ScreenOf(pSource, rectTab.CenterPoint());
    CRect g;
    pSource->GetWindowRect(&g);
    // This test goes through real mouse input and not the drag messages, so that the tab window
    // starts the drag itself and is in a state that Escape can cancel.
    PlatformTestMouseMove(ptTab.x, ptTab.y);
    PlatformTestMouseButton(BackendButton::Left, true, ptTab.x, ptTab.y);
    Pump();
    // Moves in steps of 40 and pumps after each, so that they are handled as separate moves. The
    // extra move after the loop ends exactly 10 pixels from the right edge, inside the split band.
    for (int x = ptTab.x; x < g.right - 10; x += 40) {
        PlatformTestMouseMove(x, g.bottom - 200);
        Pump();
    }
    PlatformTestMouseMove(g.right - 10, g.bottom - 200);
    Pump();
    // Without a drag under way, and a proposal showing, the checks after Escape would pass without
    // proving anything.
    ASSERT_TRUE(pSource->IsDraggingTab());
    EXPECT_FALSE(m_client->GetDropMarkerRect().IsRectEmpty());
    Key(VK_ESCAPE);
    EXPECT_FALSE(pSource->IsDraggingTab());
    EXPECT_TRUE(m_client->GetDropMarkerRect().IsRectEmpty());
    EXPECT_EQ(m_client->GetDropMarker(), nullptr);
    // The button comes up where a split had been proposed, yet the cancelled drag must not drop
    // there: one group remains.
    PlatformTestMouseButton(BackendButton::Left, false, g.right - 10, g.bottom - 200);
    Pump();
    EXPECT_EQ(m_client->GetTabGroups().size(), 1u);
    ExpectInvariants();
}

TEST_F(MainClientAreaTest, StateKeysAndRoundTrip)
{
    // No path of its own: the application's registry key and profile.
    EXPECT_STREQ(CVizoMainClientAreaWnd::GetStateKey(nullptr, 0).GetString(),
                 L"SOFTWARE\\TestMaker\\Lumbr\\MDIClientArea\\MDIClientArea-0");
    EXPECT_STREQ(CVizoMainClientAreaWnd::GetStateKey(nullptr, 2).Right(16).GetString(), L"\\MDIClientArea-2");
    // A path that already ends in a backslash gets no second one.
    EXPECT_STREQ(CVizoMainClientAreaWnd::GetStateKey(L"SOFTWARE\\K\\W\\", 1).GetString(),
                 L"SOFTWARE\\K\\W\\MDIClientArea-1");

    MakeGroups(3);
    CRect rectNew(300, 0, 600, 500);
    m_client->ClientToScreen(&rectNew);
    CVizoTabWnd* pNew = m_client->CreateNewTabGroup(Group(0), rectNew, TRUE);
    ASSERT_TRUE(m_client->MoveToTabGroup(Group(0), pNew, 0));
    ASSERT_TRUE(m_client->SaveState(nullptr, 0));

    m_client->m_created.clear();
    ASSERT_TRUE(m_client->LoadState(nullptr, 0));
    Pump();
    ExpectInvariants();
    ASSERT_EQ(m_client->GetTabGroups().size(), 2u);
    EXPECT_EQ(Group(0)->GetTabsNum(), 2);
    EXPECT_EQ(Group(1)->GetTabsNum(), 1);
    // Loading does not reuse the open documents: three creation calls and still three tabs in
    // total mean that the old ones were replaced.
    EXPECT_EQ(m_client->m_created.size(), 3u);
    EXPECT_EQ(GroupRect(1).left, 300);

    // Damaged state is no saved state: the documents stay as they are.
    CVizoRegistrySP sp;
    CVizoRegistry& reg = sp.Create(FALSE, FALSE);
    ASSERT_TRUE(reg.CreateKey(CVizoMainClientAreaWnd::GetStateKey(nullptr, 1)));
    // Seven bytes hold one whole integer and three bytes of the next, so reading runs out of data
    // early. The load has to fail before it touches the open documents, which the unchanged tab
    // count and the empty creation list confirm.
    const BYTE bad[] = {1, 0, 0, 0, 3, 0, 0};
    ASSERT_TRUE(reg.Write(L"MDITabsState", bad, sizeof bad));
    m_client->m_created.clear();
    EXPECT_FALSE(m_client->LoadState(nullptr, 1));
    EXPECT_FALSE(m_client->LoadState(nullptr, 5)); // no key at all
    EXPECT_TRUE(m_client->m_created.empty());
    EXPECT_EQ(Group(0)->GetTabsNum() + Group(1)->GetTabsNum(), 3);
    ExpectInvariants();
}

TEST_F(MainClientAreaTest, SecondTabOfOneDocumentOpensANewWindow)
{
    CVizoMDITabsState s = TwoGroups();
    // The first tab of the second group now names the same document as the first tab of the first
    // group.
    s.m_strips[1].m_tabs[0].m_doc.m_strName = L"doc00.txt";
    // The record is written straight under the value name that LoadState reads, so this
    // arrangement needs no window to have produced it.
    const std::vector<BYTE> bytes = WriteState(s);
    CVizoRegistrySP sp;
    CVizoRegistry& reg = sp.Create(FALSE, FALSE);
    ASSERT_TRUE(reg.CreateKey(CVizoMainClientAreaWnd::GetStateKey(nullptr, 0)));
    ASSERT_TRUE(reg.Write(L"MDITabsState", bytes.data(), static_cast<UINT>(bytes.size())));
    ASSERT_TRUE(m_client->LoadState(nullptr, 0));
    Pump();
    // Tabs are created strip by strip in record order. The first mention of doc00.txt opens the
    // document, and the second asks for a new window on it.
    const std::vector<CString> expected = {L"open:doc00.txt", L"open:doc01.txt", L"new:doc00.txt",
                                           L"open:doc11.txt"};
    EXPECT_EQ(m_client->m_created, expected);
    ExpectInvariants();
}

TEST_F(MainClientAreaTest, FramePlacementComesBackOnlyWhenAllThreeValuesAre)
{
    MakeGroups(2);
    m_frame->SetWindowPos(nullptr, 40, 30, 900, 700, SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(m_client->SaveState(nullptr, 0, TRUE));
    const CString strKey = CVizoMainClientAreaWnd::GetStateKey(nullptr, 0);

    auto frameRect = [this] {
        WINDOWPLACEMENT wp = {};
        // GetWindowPlacement needs the structure's length filled in before the call.
        wp.length = sizeof wp;
        m_frame->GetWindowPlacement(&wp);
        return CRect(wp.rcNormalPosition);
    };
    const CRect rectSaved = frameRect();
    m_frame->SetWindowPos(nullptr, 200, 150, 900, 700, SWP_NOZORDER | SWP_NOACTIVATE);
    {
        CVizoRegistrySP sp;
        CVizoRegistry& reg = sp.Create(FALSE, FALSE);
        ASSERT_TRUE(reg.Open(strKey));
        // Removes one of the saved frame values and leaves the others, so the stored placement is
        // incomplete.
        ASSERT_TRUE(reg.DeleteValue(L"MDIFrameShowCmd"));
    }
    ASSERT_TRUE(m_client->LoadState(nullptr, 0, TRUE));
    Pump();
    ExpectInvariants();
    // The frame stays where it was moved to, while the load still succeeds and restores the tab
    // group: a missing placement does not spoil the arrangement.
    EXPECT_EQ(frameRect().TopLeft(), CPoint(200, 150));
    EXPECT_EQ(m_client->GetTabGroups().size(), 1u);

    {
        CVizoRegistrySP sp;
        CVizoRegistry& reg = sp.Create(FALSE, FALSE);
        ASSERT_TRUE(reg.Open(strKey));
        // Putting back the one deleted value completes the placement, and the same load now moves
        // the frame to its saved rectangle.
        ASSERT_TRUE(reg.Write(L"MDIFrameShowCmd", 1));
    }
    ASSERT_TRUE(m_client->LoadState(nullptr, 0, TRUE));
    Pump();
    EXPECT_EQ(frameRect(), rectSaved);
    ExpectInvariants();
}

// ---- golden: two groups with icons and the drop marker ----

bool Rebaselining()
{
    const char* rebase = std::getenv("LUMBR_REBASELINE");
    // The null check comes first because a std::string cannot be built from a null pointer.
    // Exactly "1" turns rewriting on; an unset variable or "0" does not.
    return rebase != nullptr && std::string(rebase) == "1";
}

TEST_F(MainClientAreaTest, TwoGroupsWithIconsAndTheDropMarkerMatchTheirReference)
{
    // MakeGroups is not used here because the titles and icons have to be on the windows before
    // the groups are made from them. The middle document gets a different icon, so a picture
    // assigned to the wrong tab shows.
    for (int i = 0; i < 3; ++i) {
        CString s;
        s.Format(L"Document %d", i + 1);
        CWnd* pDoc = m_client->MakeDoc(s);
        const HICON hIcon = ::LoadIconW(nullptr, i == 1 ? IDI_INFORMATION : IDI_APPLICATION);
        pDoc->SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(hIcon));
        m_docs.push_back(pDoc);
    }
    CVizoMDITabOptions options;
    options.m_bShowIcons = 1;
    m_client->EnableMDITabbedGroups(TRUE, options);
    m_client->AdjustTabGroups(CRect(0, 0, 600, 500));
    // The new group takes 240 pixels on the right and leaves 360 to the first, which keeps two of
    // the three documents.
    CRect rectNew(360, 0, 600, 500);
    m_client->ClientToScreen(&rectNew);
    CVizoTabWnd* pNew = m_client->CreateNewTabGroup(Group(0), rectNew, TRUE);
    ASSERT_NE(pNew, nullptr);
    ASSERT_TRUE(m_client->MoveToTabGroup(Group(0), pNew, 0));
    m_client->UpdateMDITabbedGroups(FALSE);
    ExpectInvariants();

    // A drag over the first group's right band shows the marker.
    CVizoTabWnd* pSource = Group(0);
    CRect g;
    pSource->GetWindowRect(&g);
    pSource->SetCapture();
    ASSERT_TRUE(MoveDrag(pSource, CPoint(g.right - 10, g.bottom - 200)));
    ::RedrawWindow(m_frame->GetSafeHwnd(), nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Pump();

    // Geometry: groups, their strips and document areas, the marker.
    std::ostringstream dump;
    auto line = [&dump](const char* what, const CRect& r) {
        dump << what << ' ' << r.left << ' ' << r.top << ' ' << r.right << ' ' << r.bottom << '\n';
    };
    for (size_t i = 0; i < m_client->GetTabGroups().size(); ++i) {
        CVizoTabWnd* pGroup = Group(i);
        dump << "group " << i << " tabs " << pGroup->GetTabsNum() << " splitter " << pGroup->GetSplitterStyle()
             << '\n';
        line("  window", GroupRect(i));
        line("  strip", pGroup->GetTabsRect());
        line("  documents", pGroup->GetWndArea());
        for (int t = 0; t < pGroup->GetTabsNum(); ++t) {
            CRect r;
            pGroup->GetTabRect(t, r);
            dump << "  tab " << t << " image " << pGroup->GetTabIcon(t) << ' ';
            line("at", r);
        }
    }
    CRect marker = m_client->GetDropMarkerRect();
    // Brought into client coordinates like the group rectangles, so the dump does not depend on
    // where the frame stands on the screen.
    m_client->ScreenToClient(&marker);
    line("marker", marker);
    const auto dumpPath = std::filesystem::path(LUMBR_TEST_DIR) / "golden" / "mdi_two_groups_geometry.txt";
    // Rewriting replaces the reference and compares nothing. In a normal run a reference that
    // cannot be opened reads as empty text, which differs from the dump, so a lost file fails the
    // test.
    if (Rebaselining()) {
        std::filesystem::create_directories(dumpPath.parent_path());
        std::ofstream(dumpPath) << dump.str();
    } else {
        std::ifstream in(dumpPath);
        std::stringstream expected;
        expected << in.rdbuf();
        EXPECT_EQ(dump.str(), expected.str()) << "(rebaseline-frames.sh rewrites the references on purpose)";
    }

    CRect rect;
    m_client->GetWindowRect(&rect);
    CBackBuffer screen;
    PlatformGetHeadlessBackend()->ComposeScreen(screen);
    std::vector<std::uint32_t> pixels;
    // Copies the client area out of the composed screen, row by row from the top, giving width
    // times height pixels. The alpha byte is forced to opaque so that it plays no part in the
    // comparison.
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            pixels.push_back(screen.GetPixel(x, y) | 0xFF000000u);
    const auto golden = std::filesystem::path(LUMBR_TEST_DIR) / "golden" / "mdi_two_groups.png";
    if (Rebaselining())
        ASSERT_TRUE(WriteBgraPng(golden, rect.Width(), rect.Height(), pixels));
    else
        ExpectMatchesReference(golden, rect.Width(), rect.Height(), pixels, 12, "mdi_two_groups_actual.png",
                               " (rebaseline-frames.sh rewrites the references on purpose)");

    // The drag was held open so that the marker appears in both the dump and the picture.
    // Releasing it now gives the capture back before teardown and checks the invariants once more
    // after the drop.
    ReleaseDrag(pSource, CPoint(g.right - 10, g.bottom - 200));
}

} // namespace

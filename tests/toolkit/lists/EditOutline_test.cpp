// The outline and marker model of an editing control: range answers,
// adjustment on text changes, node insertion and the archive form.
#include "VizoEditOutlineChanges.h"
#include "VizoHiliteMarker.h"
#include "VizoLineColorMarker.h"
#include "VizoOutlineNode.h"
#include "VizoOutlineOwner.h"

#include "Archive.h"
#include "Exception.h"
#include "MemFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

std::vector<BYTE> StoreObject(CObject& ob, bool bAsObject = false)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        if (bAsObject)
            ar << &ob;
        else
            ob.Serialize(ar);
        ar.Flush();
    }
    const UINT n = static_cast<UINT>(file.GetLength());
    BYTE* p = file.Detach();
    std::vector<BYTE> bytes(p, p + n);
    std::free(p);
    return bytes;
}

void LoadObject(std::vector<BYTE> bytes, CObject& ob)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    ob.Serialize(ar);
}

CVizoOutlineBaseNode Block(int nStart, int nEnd, int nPrefix = 0)
{
    CVizoOutlineBaseNode node;
    node.m_nStart = nStart;
    node.m_nEnd = nEnd;
    node.m_nNameOffset = nPrefix;
    return node;
}

struct CountingOwner : CVizoOutlineOwner {
    void SetOutlineModified() override { ++nModified; }
    int nModified = 0;
};

} // namespace

TEST(EditOutline, RangeAnswersOfNodesAndMarkers)
{
    const CVizoOutlineBaseNode node = Block(10, 20);
    CVizoHiliteMarker hilite;
    hilite.m_nStartPos = 10;
    hilite.m_nEndPos = 20;
    CVizoLineColorMarker lines;
    lines.m_nLine = 10;
    lines.m_nLineCount = 10;
    struct Case {
        int a, b, expected;
    };
    for (const Case& c : {Case{0, 9, 0}, Case{21, 30, 0}, Case{10, 20, 1}, Case{0, 30, 1}, Case{5, 15, 2},
                          Case{15, 25, 2}, Case{12, 18, 2}}) {
        EXPECT_EQ(node.IsInRange(c.a, c.b), c.expected) << c.a << ".." << c.b;
        EXPECT_EQ(hilite.IsInOffsetRange(c.a, c.b), c.expected) << c.a << ".." << c.b;
        EXPECT_EQ(lines.IsInLineRange(c.a, c.b), c.expected) << c.a << ".." << c.b;
    }
    CVizoEditMarker plain;
    plain.m_nLine = 3;
    EXPECT_EQ(plain.IsInLineRange(3, 3), 1);
    EXPECT_EQ(plain.IsInLineRange(4, 9), 0);
    EXPECT_EQ(plain.IsInOffsetRange(0, 100), 0);
}

TEST(EditOutline, NodeFollowsInsertedText)
{
    struct Case {
        int offset, length;
        int start, end, prefix; // after
    };
    // Node 10..20 with a header of 2 (8, 9).
    for (const Case& c : {Case{10, 3, 13, 23, 5},  // at its start: moved, header lengthened
                          Case{9, 3, 13, 23, 5},   // inside the header
                          Case{5, 3, 13, 23, 2},   // before the header: moved only
                          Case{15, 3, 10, 23, 2},  // inside: longer
                          Case{21, 3, 10, 20, 2}}) { // after: unchanged
        CVizoOutlineBaseNode node = Block(10, 20, 2);
        node.OnInsertText(c.offset, c.length);
        EXPECT_EQ(node.m_nStart, c.start) << c.offset;
        EXPECT_EQ(node.m_nEnd, c.end) << c.offset;
        EXPECT_EQ(node.m_nNameOffset, c.prefix) << c.offset;
    }
    CVizoOutlineBaseNode empty;
    empty.OnInsertText(0, 5);
    EXPECT_TRUE(empty.IsEmpty());
}

TEST(EditOutline, NodeAndMarkersFollowRemovedText)
{
    struct Case {
        int a, b;
        int start, end, prefix;
    };
    // Node 10..20 with a header of 4 (6..9).
    for (const Case& c : {Case{0, 2, 8, 18, 4},    // before: shifted by the removed length
                          Case{7, 8, 9, 19, 3},    // inside the header: shorter header
                          Case{2, 7, 5, 15, 3},    // from before into the header
                          Case{0, 30, 10, 20, 4},  // the whole node: left to its owner
                          Case{15, 25, 10, 14, 4}, // its tail
                          Case{8, 12, 8, 16, 4},   // its head
                          Case{21, 25, 10, 20, 4}}) {
        CVizoOutlineBaseNode node = Block(10, 20, 4);
        node.OnRemoveText(c.a, c.b);
        EXPECT_EQ(node.m_nStart, c.start) << c.a << ".." << c.b;
        EXPECT_EQ(node.m_nEnd, c.end) << c.a << ".." << c.b;
        EXPECT_EQ(node.m_nNameOffset, c.prefix) << c.a << ".." << c.b;
    }
    // A highlight is not shifted by text removed before it.
    CVizoHiliteMarker hilite;
    hilite.m_nStartPos = 10;
    hilite.m_nEndPos = 20;
    hilite.OnRemoveText(0, 5);
    EXPECT_EQ(hilite.m_nStartPos, 10);
    hilite.OnRemoveText(15, 25);
    EXPECT_EQ(hilite.m_nEndPos, 15);
    hilite.OnRemoveText(5, 12);
    EXPECT_EQ(hilite.m_nStartPos, 5);
    EXPECT_EQ(hilite.m_nEndPos, 8);
}

TEST(EditOutline, LineColourSpanFollowsRemovedLines)
{
    struct Case {
        int first, last;
        int line, extra;
    };
    // Lines 10..15.
    for (const Case& c : {Case{0, 5, 10, 5}, Case{0, 20, 10, 5}, Case{13, 20, 10, 2}, Case{5, 12, 5, 2},
                          Case{12, 13, 10, 3}}) {
        CVizoLineColorMarker m;
        m.m_nLine = 10;
        m.m_nLineCount = 5;
        m.OnRemoveLines(c.first, c.last);
        EXPECT_EQ(m.m_nLine, c.line) << c.first << ".." << c.last;
        EXPECT_EQ(m.m_nLineCount, c.extra) << c.first << ".." << c.last;
    }
}

TEST(EditOutline, InsertNodeKeepsTheTreeOrdered)
{
    CountingOwner owner;
    CVizoOutlineNode root(Block(0, 1000));
    root.SetOwner(&owner);
    VIZO_EDIT_OUTLINE_CHANGES changes;
    CVizoOutlineNode* pB = root.AddChild(Block(100, 200), changes);
    CVizoOutlineNode* pA = root.AddChild(Block(10, 50), changes);
    CVizoOutlineNode* pInner = root.AddChild(Block(120, 130), changes);
    EXPECT_EQ(pInner->GetParent(), pB);
    EXPECT_EQ(root.GetChildren().GetHead(), pA);
    EXPECT_EQ(pInner->GetOwner(), &owner);
    EXPECT_GT(owner.nModified, 0);
    EXPECT_TRUE(root.CheckInvariants());

    // A block around both top children takes them in.
    CVizoOutlineNode* pOuter = root.AddChild(Block(5, 300), changes);
    EXPECT_EQ(root.GetChildren().GetCount(), 1);
    EXPECT_EQ(pA->GetParent(), pOuter);
    EXPECT_EQ(pB->GetParent(), pOuter);
    EXPECT_TRUE(root.CheckInvariants());

    // One overlapping pB without containing it: pB goes, its child stays.
    VIZO_EDIT_OUTLINE_CHANGES overlap;
    overlap.m_bDeleteRemoved = TRUE;
    CVizoOutlineNode* pCross = root.AddChild(Block(150, 250), overlap);
    EXPECT_NE(overlap.m_lstRemoved.Find(pB), nullptr);
    EXPECT_EQ(pInner->GetParent(), pOuter);
    EXPECT_EQ(pCross->GetParent(), pOuter);
    EXPECT_TRUE(root.CheckInvariants());
}

TEST(EditOutline, NestedInsertHandsRemovedNodesToTheCaller)
{
    // Siblings that overlap (offsets changed behind the tree's back): taking
    // both into a new block removes one of them inside the nested insert.
    // The caller's record must own it, once: not kept, not freed twice
    // (ASan) and not leaked (LSan).
    CVizoOutlineNode root(Block(0, 1000));
    VIZO_EDIT_OUTLINE_CHANGES setup;
    CVizoOutlineNode* pFirst = root.AddChild(Block(150, 160), setup);
    root.AddChild(Block(200, 300), setup);
    pFirst->m_nEnd = 260;
    {
        VIZO_EDIT_OUTLINE_CHANGES changes;
        changes.m_bDeleteRemoved = TRUE;
        root.AddChild(Block(100, 500), changes);
        EXPECT_NE(changes.m_lstRemoved.Find(pFirst), nullptr);
        EXPECT_EQ(changes.m_lstKept.Find(pFirst), nullptr);
        EXPECT_EQ(pFirst->GetParent(), nullptr);
        EXPECT_TRUE(root.CheckInvariants());
    }
}

TEST(EditOutline, SetCollapsedHonoursTheFlag)
{
    CVizoOutlineNode node(Block(0, 10));
    node.SetCollapsed(TRUE);
    EXPECT_TRUE(node.m_bCollapsed);
    node.m_dwFlags = 0;
    node.SetCollapsed(FALSE);
    EXPECT_TRUE(node.m_bCollapsed);
}

TEST(EditOutline, ArchiveRoundTripLinksLoadedChildren)
{
    CVizoOutlineNode root(Block(0, 100));
    VIZO_EDIT_OUTLINE_CHANGES changes;
    CVizoOutlineNode* pChild = root.AddChild(Block(10, 40, 3), changes);
    pChild->m_strReplace = L"{…}";
    pChild->m_dwData = 0xFEEDBEEF;
    pChild->m_bCollapsed = TRUE;
    root.AddChild(Block(20, 30), changes);
    root.AddChild(Block(50, 60), changes);

    CountingOwner owner;
    CVizoOutlineNode loaded;
    loaded.SetOwner(&owner);
    LoadObject(StoreObject(root), loaded);
    ASSERT_EQ(loaded.GetChildren().GetCount(), 2);
    const auto* pFirst = static_cast<CVizoOutlineNode*>(loaded.GetChildren().GetHead());
    EXPECT_EQ(pFirst->m_strReplace, CString(L"{…}"));
    EXPECT_EQ(pFirst->m_dwData, 0xFEEDBEEFu);
    EXPECT_EQ(pFirst->m_nNameOffset, 3);
    EXPECT_TRUE(pFirst->m_bCollapsed);
    EXPECT_EQ(pFirst->GetChildren().GetCount(), 1);
    // Loaded children know their parent, all the way down.
    EXPECT_TRUE(loaded.CheckInvariants());
    EXPECT_EQ(pFirst->GetOwner(), &owner);
}

TEST(EditOutline, OwnerDataThatDoesNotFitIsRefused)
{
    if constexpr (sizeof(DWORD_PTR) > 4) {
        CVizoOutlineNode node(Block(0, 10));
        node.m_dwData = static_cast<DWORD_PTR>(0x1'0000'0001ull);
        EXPECT_THROW(
            {
                try {
                    StoreObject(node);
                } catch (CArchiveException* e) {
                    e->Delete();
                    throw 1;
                }
            },
            int);
        CVizoHiliteMarker marker;
        marker.m_dwData = static_cast<DWORD_PTR>(-1);
        EXPECT_THROW(
            {
                try {
                    StoreObject(marker);
                } catch (CArchiveException* e) {
                    e->Delete();
                    throw 1;
                }
            },
            int);
    }
}

TEST(EditOutline, MarkersRoundTripTheirArchivedFields)
{
    CVizoHiliteMarker marker;
    marker.m_nLine = 7;
    marker.m_dwOrder = 3;
    marker.m_nStartPos = 40;
    marker.m_nEndPos = 44;
    marker.m_dwData = 9;
    marker.m_clrBackground = 0x123456; // not archived
    const std::vector<BYTE> bytes = StoreObject(marker, true);
    CMemFile file(const_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    std::unique_ptr<CObject> pOb(ar.ReadObject(RUNTIME_CLASS(CVizoEditMarker)));
    auto* pLoaded = DYNAMIC_DOWNCAST(CVizoHiliteMarker, pOb.get());
    ASSERT_NE(pLoaded, nullptr);
    EXPECT_EQ(pLoaded->m_nLine, 7);
    EXPECT_EQ(pLoaded->m_dwMarkerType, CVizoEditMarker::kHilite);
    EXPECT_EQ(pLoaded->m_dwOrder, 3u);
    EXPECT_EQ(pLoaded->m_nEndPos, 44);
    EXPECT_EQ(pLoaded->m_dwData, 9u);
    EXPECT_EQ(pLoaded->m_clrBackground, static_cast<COLORREF>(-1));
}

TEST(EditOutline, ArchiveThatSharesANodeIsRefused)
{
    // A child list naming its own parent (object index 1) would make a
    // cycle; loading must throw, and free what it made.
    CVizoOutlineNode root(Block(0, 100));
    VIZO_EDIT_OUTLINE_CHANGES changes;
    root.AddChild(Block(10, 20), changes);
    std::vector<BYTE> bytes = StoreObject(root, true);
    // The child's record starts after the root's count (WORD 1); replace
    // the child's class record by a reference to object 1 (the root).
    ASSERT_GE(bytes.size(), 4u);
    CVizoOutlineNode ref;
    std::vector<BYTE> good = bytes;
    // Find the count WORD followed by the class tag of the child (0x8000|1).
    bool patched = false;
    for (size_t i = 0; i + 3 < bytes.size(); ++i)
        if (bytes[i] == 1 && bytes[i + 1] == 0 && bytes[i + 2] == 0x01 && bytes[i + 3] == 0x80) {
            bytes.resize(i + 4);
            bytes[i + 2] = 0x02; // object index 2 is the root itself (class 1, root 2)
            bytes[i + 3] = 0x00;
            patched = true;
            break;
        }
    ASSERT_TRUE(patched);
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    bool bThrown = false;
    try {
        delete ar.ReadObject(RUNTIME_CLASS(CVizoOutlineNode));
    } catch (CArchiveException* e) {
        e->Delete();
        bThrown = true;
    }
    EXPECT_TRUE(bThrown);
}

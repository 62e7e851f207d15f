// The planner drop target's auto-scroll: the edge band, the commands it
// asks for, the first delay and the repeat interval, on the manual clock.
#include "../../platform/controls/ControlTestFixture.h"

#include "Kernel.h"
#include "OleDataObject.h"
#include "VizoPlannerDropTarget.h"

#include <vector>

namespace {

// Checks when the drop target asks its owner to scroll, and with which code. The tests call
// OnDragScroll directly with a null data object. The target consults this stub owner, whose flags
// decide the answers and whose m_steps collects the codes of steps really carried out. Time moves
// only through PlatformAdvanceClock, so a step needs one call to start the delay, an advance, and
// another call.
class CScrollOwner : public CVizoPlannerDropTargetOwner {
public:
    DROPEFFECT OnDragEnter(COleDataObject*, DWORD, CPoint) override
    {
        ++m_nEnters;
        return DROPEFFECT_MOVE;
    }
    DROPEFFECT OnDragOver(COleDataObject*, DWORD, CPoint) override { return DROPEFFECT_MOVE; }
    void OnDragLeave() override {}
    BOOL OnDrop(COleDataObject*, DROPEFFECT, CPoint) override { return FALSE; }
    DROPEFFECT OnDragScroll(DWORD, CPoint) override { return m_bScrolls ? DROPEFFECT_SCROLL : DROPEFFECT_NONE; }
    CRect GetAppointmentsRect() const override { return CRect(0, 0, 200, 200); }
    BOOL OnScroll(UINT code, UINT, BOOL bDoScroll) override
    {
        // A call with bDoScroll FALSE only asks whether scrolling is possible, so it must not
        // count as a step.
        if (bDoScroll)
            m_steps.push_back(code);
        return m_bCanScroll;
    }
    BOOL m_bScrolls = TRUE;
    BOOL m_bCanScroll = TRUE;
    int m_nEnters = 0;
    std::vector<UINT> m_steps;
};

class PlannerDropTargetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PlatformSetManualClock(true);
        PlatformAdvanceClock(1000);
    }
    // Switched back so that later tests do not inherit a clock that stands still.
    void TearDown() override { PlatformSetManualClock(false); }
};

TEST_F(PlannerDropTargetTest, ScrollCodesAtTheEdges)
{
    struct Case {
        CPoint pt;
        // The low byte is the horizontal command, the high byte the vertical one, and 0xFF means
        // none on that axis: 0x01FF is line down only, 0x0000 is up and left together.
        UINT code;
    } const cases[] = {
        {CPoint(100, 100), CVizoPlannerDropTarget::kNoScroll},
        {CPoint(5, 100), 0xFF00},     // left: line up horizontally
        {CPoint(195, 100), 0xFF01},   // right
        {CPoint(100, 3), 0x00FF},     // top
        {CPoint(100, 189), 0x01FF},   // bottom band starts at 200 - 11
        {CPoint(2, 2), 0x0000},       // top-left corner
        {CPoint(250, 100), CVizoPlannerDropTarget::kNoScroll}, // outside
    };
    for (const Case& k : cases) {
        // New for each case, so no running delay or recorded step carries over.
        CScrollOwner owner;
        CVizoPlannerDropTarget target(&owner);
        const DROPEFFECT r = target.OnDragScroll(nullptr, 0, k.pt);
        // Must exceed nScrollDelay, or the second call would record no step.
        PlatformAdvanceClock(60);
        target.OnDragScroll(nullptr, MK_CONTROL, k.pt);
        SCOPED_TRACE(testing::Message() << k.pt.x << "," << k.pt.y);
        if (k.code == CVizoPlannerDropTarget::kNoScroll) {
            EXPECT_EQ(r, DROPEFFECT_NONE);
            EXPECT_TRUE(owner.m_steps.empty());
        } else {
            EXPECT_EQ(r, DROPEFFECT_SCROLL | DROPEFFECT_MOVE);
            EXPECT_EQ(owner.m_steps, std::vector<UINT>{k.code});
        }
    }
}

TEST_F(PlannerDropTargetTest, FirstStepAfterTheDelayThenAtTheInterval)
{
    CScrollOwner owner;
    CVizoPlannerDropTarget target(&owner);
    const CPoint edge(100, 195);
    // This call only starts the delay; the Ctrl key turns the move effect into copy.
    EXPECT_EQ(target.OnDragScroll(nullptr, MK_CONTROL, edge), DROPEFFECT_SCROLL | DROPEFFECT_COPY);
    PlatformAdvanceClock(COleDropTarget::nScrollDelay);
    target.OnDragScroll(nullptr, 0, edge);
    EXPECT_TRUE(owner.m_steps.empty()); // not more than the delay yet
    PlatformAdvanceClock(1);
    target.OnDragScroll(nullptr, 0, edge);
    EXPECT_EQ(owner.m_steps.size(), 1u);
    PlatformAdvanceClock(COleDropTarget::nScrollInterval / 2);
    target.OnDragScroll(nullptr, 0, edge);
    EXPECT_EQ(owner.m_steps.size(), 1u);
    // One and a half intervals have now passed since the first step, yet one call makes one step:
    // missed time is not caught up.
    PlatformAdvanceClock(COleDropTarget::nScrollInterval);
    target.OnDragScroll(nullptr, 0, edge);
    EXPECT_EQ(owner.m_steps.size(), 2u);
    // Back inside: the scroll stops and starts over with the delay.
    target.OnDragScroll(nullptr, 0, CPoint(100, 100));
    target.OnDragScroll(nullptr, 0, edge);
    PlatformAdvanceClock(COleDropTarget::nScrollDelay - 1);
    target.OnDragScroll(nullptr, 0, edge);
    EXPECT_EQ(owner.m_steps.size(), 2u);
}

TEST_F(PlannerDropTargetTest, NoScrollWhereTheOwnerCannotOrDoesNotScroll)
{
    CScrollOwner owner;
    CVizoPlannerDropTarget target(&owner);
    owner.m_bCanScroll = FALSE;
    // m_bCanScroll is read only in OnScroll, so this refusal comes from the owner's answer there.
    EXPECT_EQ(target.OnDragScroll(nullptr, 0, CPoint(100, 195)), DROPEFFECT_NONE);
    owner.m_bCanScroll = TRUE;
    owner.m_bScrolls = FALSE; // a calendar
    EXPECT_EQ(target.OnDragScroll(nullptr, 0, CPoint(100, 195)), DROPEFFECT_NONE);
    PlatformAdvanceClock(200);
    target.OnDragScroll(nullptr, 0, CPoint(100, 195));
    EXPECT_TRUE(owner.m_steps.empty());
    // A scroll that never started must not re-enter the owner.
    EXPECT_EQ(owner.m_nEnters, 0);
}

} // namespace

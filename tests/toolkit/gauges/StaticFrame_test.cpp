// The frame element: rounded or plain, scaled corner and outline, the GDI
// second outline, and the default stroke style passed as none.
#include "RecordingGraphicsManager.h"
#include "VizoStaticFrameImpl.h"

#include <gtest/gtest.h>

namespace {

// Draws a static frame into recording graphics managers and checks what was recorded. The scaled,
// rounded frame goes through kinds 1 and 2, then a plain frame with a dashed outline goes through
// kind 2. The recorder notes each corner radius before handing the call to its base, so radii and
// recorded outlines keep the same order.
class CRadiusRecorder : public CRecordingGraphicsManager {
public:
    using CRecordingGraphicsManager::CRecordingGraphicsManager;
    void DrawRoundedRectangle(const CVizoRoundedRect& r, const CVizoBrush& brush, double w,
                              const CVizoStrokeStyle* s) override
    {
        radii.push_back(r.radiusX);
        CRecordingGraphicsManager::DrawRoundedRectangle(r, brush, w, s);
    }
    std::vector<double> radii;
};

} // namespace

TEST(StaticFrameTest, CornersAndOutlineFollowTheScaleRatio)
{
    for (int kind : {1, 2}) {
        SCOPED_TRACE(kind);
        CVizoStaticFrameImpl f;
        f.SetRect(CVizoRect(0, 0, 100, 60));
        f.SetScaleRatio(CVizoSize(2, 2));
        f.SetCornerRadius(4);
        CRadiusRecorder gm(kind, kind == 1 ? 0 : 63);
        // Pass flag 2 must record nothing, so the calls counted below come only from the pass with
        // flag 1.
        f.OnDraw(&gm, CVizoRect(), 2);
        EXPECT_TRUE(gm.calls.empty()) << "a frame draws in the static pass";
        f.OnDraw(&gm, CVizoRect(), 1);
        const auto outlines = gm.Ops("DrawRoundedRectangle");
        ASSERT_EQ(outlines.size(), kind == 1 ? 2u : 1u);
        // The corner radius scales with the ratio: 4 * 2 = 8. The line width of 2 below also
        // follows the ratio.
        EXPECT_EQ(gm.radii[0], 8);
        EXPECT_EQ(outlines[0].lineWidth, 2);
        EXPECT_FALSE(outlines[0].hasStrokeStyle);
        EXPECT_EQ(static_cast<COLORREF>(outlines[0].color1), RGB(0, 0, 0));
        if (kind == 1)
            EXPECT_EQ(outlines[1].rect, CVizoRect(2, 2, 98, 58));
        EXPECT_FALSE(f.IsDirty());
    }

    // Plain corners; a dashed style reaches the manager.
    CVizoStaticFrameImpl f;
    f.SetRect(CVizoRect(0, 0, 100, 60));
    f.SetFrameStrokeStyle(CVizoStrokeStyle(CVizoStrokeStyle::CapFlat, CVizoStrokeStyle::CapFlat,
                                           CVizoStrokeStyle::CapFlat, CVizoStrokeStyle::JoinMiter, 10.0f,
                                           CVizoStrokeStyle::DashDash));
    CRecordingGraphicsManager gm(2);
    // Flag 3 holds both pass bits, 1 and 2, yet the frame is filled and outlined just once.
    f.OnDraw(&gm, CVizoRect(), 3);
    ASSERT_EQ(gm.Ops("DrawRectangle").size(), 1u);
    EXPECT_TRUE(gm.Ops("DrawRectangle")[0].hasStrokeStyle);
    EXPECT_EQ(gm.Ops("FillRectangle").size(), 1u);
    EXPECT_EQ(f.GetDefaultSize(nullptr, nullptr), CVizoSize(100, 100));

    CVizoStaticFrameImpl copy;
    // CopyFrom must carry over the stroke style as well as the rectangle.
    copy.CopyFrom(f);
    EXPECT_TRUE(copy.GetFrameStrokeStyle().IsEqual(f.GetFrameStrokeStyle()));
    EXPECT_EQ(copy.GetRect(), f.GetRect());
}

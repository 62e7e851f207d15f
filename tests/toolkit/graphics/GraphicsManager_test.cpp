// The base manager through a recording back end: the factory's fallback
// order, the registry that owns native objects, shadows, the opacity factor
// and the base operations.
#include "RecordingGraphicsManager.h"
#include "VizoGraphicsBackEnds.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Creators standing in for the three back ends; `supported` per kind.
BOOL g_supported[4] = {TRUE, TRUE, TRUE, TRUE};
// The caller owns the manager returned. Kind is also the index into g_supported, whose entry 0 no
// creator uses.
CVizoGraphicsManager* Make(int kind) {
    auto* m = new CRecordingGraphicsManager(kind, kind == 1 ? 0 : 63);
    // The flag is copied when the manager is made, so a test has to set g_supported before it
    // calls the factory.
    m->supported = g_supported[kind];
    return m;
}
CVizoGraphicsManager* MakeGDI(CDC*, BOOL, CVizoGraphicsCreateParams*) { return Make(1); }
CVizoGraphicsManager* MakeD2D(CDC*, BOOL, CVizoGraphicsCreateParams*) { return Make(2); }
CVizoGraphicsManager* MakeGdiPlus(CDC*, BOOL, CVizoGraphicsCreateParams*) { return Make(3); }
// Returns no manager at all, unlike the creators above, which return one that may report itself
// unsupported. The factory has to cope with both.
CVizoGraphicsManager* Missing(CDC*, BOOL, CVizoGraphicsCreateParams*) { return nullptr; }

// Registered creators outlive a single test, so the fixture swaps in its own and puts the earlier
// ones back; otherwise later tests would get recording managers.
class FactoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An earlier test may have left some flags FALSE, so each test starts with every back end
        // working.
        for (BOOL& s : g_supported) s = TRUE;
        // The setter returns the creator it replaces, kept at the index of its kind; entry 0 is
        // not used.
        saved[1] = VIZOSetGraphicsManagerCreator(1, MakeGDI);
        saved[2] = VIZOSetGraphicsManagerCreator(2, MakeD2D);
        saved[3] = VIZOSetGraphicsManagerCreator(3, MakeGdiPlus);
    }
    void TearDown() override {
        // TearDown also runs after a fatal assertion in the test, so the creators come back either
        // way.
        for (int k = 1; k <= 3; ++k) VIZOSetGraphicsManagerCreator(k, saved[k]);
    }
    // Reduces the factory's answer to a number, with -1 for no manager; the unique_ptr deletes the
    // manager before the function returns.
    static int KindOf(int kind, BOOL fallback) {
        std::unique_ptr<CVizoGraphicsManager> m(CVizoGraphicsManager::CreateInstance(kind, fallback, nullptr));
        return m ? m->GetType() : -1;
    }
    PFN_VIZO_CREATE_GRAPHICS_MANAGER saved[4] = {};
};

// GDI stays supported throughout, so with fallback a valid kind always ends in some manager.
// Without fallback a failing kind gives none, and kinds outside the range, 7 and -1, give none
// even with fallback.
TEST_F(FactoryTest, FallsBackFromDirect2DToGdiPlusToGdi) {
    struct Case {
        BOOL d2d, gdiplus;
        int kind;
        BOOL fallback;
        int expected;
    } cases[] = {
        {TRUE, TRUE, 0, TRUE, 2},    // the default kind is Direct2D
        {FALSE, TRUE, 0, TRUE, 3},   // Direct2D absent
        {FALSE, FALSE, 0, TRUE, 1},  // GDI+ failing too
        {FALSE, TRUE, 2, FALSE, -1},
        {TRUE, FALSE, 3, FALSE, -1},  // GDI+ never tries Direct2D
        {TRUE, FALSE, 3, TRUE, 1},
        {TRUE, TRUE, 1, FALSE, 1},
        {TRUE, TRUE, 7, TRUE, -1},
        {TRUE, TRUE, -1, TRUE, -1},
    };
    for (const Case& c : cases) {
        g_supported[2] = c.d2d;
        g_supported[3] = c.gdiplus;
        // Both flags are set before this call, because they take effect only when a manager is
        // made.
        EXPECT_EQ(c.expected, KindOf(c.kind, c.fallback)) << "kind " << c.kind << " d2d " << c.d2d << " gdi+ " << c.gdiplus;
    }
}

TEST_F(FactoryTest, AMissingBackEndCountsAsUnsupported) {
    // Nothing needs undoing here: TearDown restores what SetUp saved, whatever is registered by
    // then.
    VIZOSetGraphicsManagerCreator(2, Missing);
    EXPECT_EQ(3, KindOf(0, TRUE));
    VIZOSetGraphicsManagerCreator(3, Missing);
    // Kind 2 was replaced above and stays missing, so the search passes over both empty creators
    // and reaches GDI.
    EXPECT_EQ(1, KindOf(2, TRUE));
    EXPECT_EQ(-1, KindOf(3, FALSE));
}

TEST(GraphicsRegistry, ManagerOwnsNativesNotResources) {
    // Both resources are declared outside the block so that they outlive the first manager and can
    // be looked at after its end.
    CVizoBrush brush(CVizoColor(1, 0, 0, 1));
    CVizoStrokeStyle style(CVizoStrokeStyle::CapRound);
    {
        CRecordingGraphicsManager first;
        first.CreateBrush(brush);
        first.CreateStrokeStyle(style);
        EXPECT_EQ(&first, brush.GetOwner());
        EXPECT_EQ(2, first.GetResourceCount());
        first.CreateBrush(brush);  // registered once
        EXPECT_EQ(2, first.GetResourceCount());
    }
    // The manager went first: every native released, no owner left.
    EXPECT_EQ(nullptr, brush.GetOwner());
    EXPECT_EQ(nullptr, brush.GetNative());
    EXPECT_EQ(nullptr, style.GetOwner());

    CRecordingGraphicsManager second;
    // The brush kept its own data when its native was released, so another manager can create it
    // afresh.
    second.CreateBrush(brush);
    EXPECT_EQ(&second, brush.GetOwner());
    {
        CVizoBrush temporary(CVizoColor(0, 1, 0, 1));
        second.CreateBrush(temporary);
        // The brush and the temporary are both listed; the end of the block removes the temporary
        // without any call by the test.
        EXPECT_EQ(2, second.GetResourceCount());
    }
    // A destroyed resource never stays in a registry.
    EXPECT_EQ(1, second.GetResourceCount());
    // Destroying the native also takes the brush off the registry and clears its owner, though the
    // brush itself lives on.
    brush.Destroy(TRUE);
    EXPECT_EQ(0, second.GetResourceCount());
    EXPECT_EQ(nullptr, brush.GetOwner());
}

TEST(GraphicsRegistry, MovesBetweenManagersAndSkipsUnregistered) {
    // The managers are declared before the resources, so the resources are destroyed first and can
    // still leave the registries.
    CRecordingGraphicsManager a, b;
    CVizoBrush brush(CVizoColor(1, 0, 0, 1));
    a.CreateBrush(brush);
    b.CreateBrush(brush);  // the new owner takes it from the old one's registry
    EXPECT_FALSE(a.HasResource(&brush));
    EXPECT_TRUE(b.HasResource(&brush));

    CVizoBrush hidden(CVizoColor(0, 0, 1, 1));
    // Must come before the brush is created, since that is when it would be listed.
    hidden.SetUnregistered();
    a.CreateBrush(hidden);
    EXPECT_FALSE(a.HasResource(&hidden));
    // An unlisted resource still knows its owner, but the manager does not know the resource.
    // Cleanup by way of the registry cannot reach it, so the test destroys it itself.
    EXPECT_EQ(&a, hidden.GetOwner());
    hidden.Destroy(TRUE);
    EXPECT_EQ(nullptr, hidden.GetOwner());

    // Resources made through an off-screen manager belong to its parent.
    std::unique_ptr<CVizoGraphicsManager> off(a.CreateOffScreenManager(CVizoRect(0, 0, 10, 10), nullptr));
    CVizoBrush child(CVizoColor(0, 1, 0, 1));
    // The off-screen manager may live only briefly, so a resource listed with its parent stays
    // valid after it is gone.
    off->CreateBrush(child);
    EXPECT_EQ(&a, child.GetOwner());
    EXPECT_TRUE(a.HasResource(&child));
}

TEST(GraphicsRegistry, ResetNativeKeepsOwnerAndRegistration) {
    CVizoImage image(101);
    {
        CRecordingGraphicsManager m;
        m.CreateImage(image);
        // Forgets the native object only. Clearing the owner or leaving the registry here would
        // break the checks that follow.
        image.ResetNative();
        EXPECT_EQ(nullptr, image.GetNative());
        EXPECT_EQ(&m, image.GetOwner());
        EXPECT_TRUE(m.HasResource(&image));
    }
    // Still registered, so the manager's end cleared it: no dangling owner.
    EXPECT_EQ(nullptr, image.GetOwner());
}

TEST(GraphicsRegistry, OpacityChangeOnlyUpdatesTheNativeBrush) {
    CRecordingGraphicsManager m;
    CVizoBrush brush(CVizoColor(1, 0, 0, 1));
    // The pointer is kept so that the later comparisons show whether the brush still has the same
    // native object.
    LPVOID native = m.CreateBrush(brush);
    brush.SetOpacity(0.5);
    // The change of opacity reaches the existing native as one update instead of a new brush.
    EXPECT_EQ(1, m.opacityUpdates);
    EXPECT_EQ(native, brush.GetNative());
    // Passes exactly the values the brush already has, the opacity of 0.5 included, so nothing may
    // be dropped.
    brush.SetColors(CVizoColor(1, 0, 0, 1), CVizoColor(), 0, 0.5);  // unchanged
    EXPECT_EQ(native, brush.GetNative());
    // Only the gradient type differs, 3 instead of 0. That cannot be patched into a native brush,
    // so it is dropped and has to be created again.
    brush.SetColors(CVizoColor(1, 0, 0, 1), CVizoColor(), 3, 0.5);
    EXPECT_EQ(nullptr, brush.GetNative());
}

TEST(GraphicsShadow, ModeAndOffset) {
    CRecordingGraphicsManager m;
    // The 25 is a transparency in percent, so the opacity is 1 - 0.25 = 0.75. Angle 90 with depth
    // 4 gives (4 cos 90, -4 sin 90) = (0, -4), up on the screen.
    m.SetShadowMode(TRUE, RGB(255, 0, 0), 25, 90, 4);
    EXPECT_TRUE(m.IsShadowMode());
    EXPECT_NEAR(0.0, m.GetShadowOffset().x, 1e-12);
    EXPECT_NEAR(-4.0, m.GetShadowOffset().y, 1e-12);
    EXPECT_DOUBLE_EQ(0.75, m.GetShadowBrush().GetOpacity());
    EXPECT_EQ(CVizoColor(RGB(255, 0, 0), 1.0), m.GetShadowBrush().GetColor());

    // A fresh manager, so that the colour and the opacity of 0.3 checked below are the defaults
    // and not left over from the mode set above.
    CRecordingGraphicsManager n;
    n.SetShadowOffset(TRUE, CVizoPoint(3, 5));
    EXPECT_EQ(CVizoPoint(3, 5), n.GetShadowOffset());
    EXPECT_DOUBLE_EQ(0.3, n.GetShadowBrush().GetOpacity());
    EXPECT_NEAR(169 / 255.0, n.GetShadowBrush().GetColor().red, 1e-12);
    n.SetShadowOffset(FALSE);
    EXPECT_FALSE(n.IsShadowMode());
}

TEST(GraphicsOpacity, FactorScalesForOneCallAndRestores) {
    CRecordingGraphicsManager m;
    // Calling through a reference to the base makes the compiler pick the base class's DrawLine,
    // the one that applies the factor.
    CVizoGraphicsManager& g = m;
    CVizoBrush brush(CVizoColor(0, 0, 1, 1), 0.8);
    g.DrawLine(CVizoPoint(0, 0), CVizoPoint(1, 1), brush);
    g.SetOpacityFactor(0.5);
    g.DrawLine(CVizoPoint(0, 0), CVizoPoint(1, 1), brush);
    ASSERT_EQ(2u, m.calls.size());
    EXPECT_DOUBLE_EQ(0.8, m.calls[0].opacity);
    // 0.8 x 0.5 = 0.4 is what the back end sees, while the brush itself reads 0.8 again after the
    // call. Without that restoring, the opacity would shrink further with each drawing.
    EXPECT_DOUBLE_EQ(0.4, m.calls[1].opacity);
    EXPECT_DOUBLE_EQ(0.8, brush.GetOpacity());
}

TEST(GraphicsBaseOps, PolygonDrawsEveryEdgeIncludingTheClosingOne) {
    CRecordingGraphicsManager m;
    CVizoPointsArray pts;
    pts.Add(CVizoPoint(0, 0));
    pts.Add(CVizoPoint(10, 0));
    m.DrawPolygon(pts, CVizoBrush(CVizoColor(1, 0, 0, 1)), CVizoBrush(CVizoColor(0, 0, 0, 1)));
    EXPECT_TRUE(m.calls.empty()) << "two points draw nothing";

    pts.Add(CVizoPoint(10, 10));
    m.DrawPolygonEx(pts, CVizoBrush(CVizoColor(1, 0, 0, 1)), CVizoBrush(CVizoColor(0, 0, 0, 1)), 3.0);
    ASSERT_EQ(1u, m.Ops("FillGeometry").size());
    const auto lines = m.Ops("DrawLine");
    // Three points give three edges; the third runs from (10, 10) back to (0, 0), although the
    // list does not repeat its first point.
    ASSERT_EQ(3u, lines.size());
    EXPECT_EQ(CVizoPoint(10, 10), lines[2].points[0]);
    EXPECT_EQ(CVizoPoint(0, 0), lines[2].points[1]);
    EXPECT_DOUBLE_EQ(3.0, lines[2].lineWidth);

    // Cleared because Ops would otherwise still find the fill of the previous polygon.
    m.calls.clear();
    m.DrawPolygon(pts, CVizoBrush(), CVizoBrush(CVizoColor(0, 0, 0, 1)));
    EXPECT_TRUE(m.Ops("FillGeometry").empty()) << "an empty fill brush fills nothing";
    m.DrawLineXY(1, 2, 3, 4, CVizoBrush(CVizoColor(0, 0, 0, 1)));
    EXPECT_EQ(CVizoPoint(3, 4, 0), m.calls.back().points[1]);
}

TEST(GraphicsBaseOps, BevelGeometriesGetOppositeGradients) {
    CRecordingGraphicsManager m;
    CVizoRectangleGeometry rim(CVizoRect(0, 0, 10, 10)), inner(CVizoRect(2, 2, 8, 8));
    const CVizoColor base(0.2, 0.4, 0.6, 1);
    m.FillBevelGeometries(CVizoBrush(base, 0.5), rim, inner);
    const auto fills = m.Ops("FillGeometry");
    ASSERT_EQ(2u, fills.size());
    CVizoColor light, dark;
    // The expected colours come from the same function the manager can use, so the test fixes
    // their order and not their exact shades.
    CVizoColor::GetBevelColors(base, light, dark);
    EXPECT_EQ(dark, fills[0].color1);
    EXPECT_EQ(light, fills[0].color2);
    // The rim is filled first, with gradient type 3 from dark to light, and the inner part second
    // with type 1. In the other order the rim could paint over the inner part.
    EXPECT_EQ(3, fills[0].gradientType);
    EXPECT_EQ(base, fills[1].color1);
    EXPECT_EQ(1, fills[1].gradientType);
    EXPECT_DOUBLE_EQ(0.5, fills[1].opacity);
}

TEST(GraphicsBaseOps, BaseTransformsDoNothing) {
    CRecordingGraphicsManager m;
    EXPECT_FALSE(m.IsTransformSupported());
    m.PushTransform();
    // FALSE even straight after a push, since the base keeps no stack of transforms.
    EXPECT_FALSE(m.PopTransform());
    m.SetClipRect(CVizoRect(0, 0, 4, 2));
    ASSERT_EQ(1u, m.Ops("SetClipArea").size());
    // The rectangle reaches the back end as a polygon of its four corners.
    EXPECT_EQ(4u, m.Ops("SetClipArea")[0].points.size());
}

}  // namespace

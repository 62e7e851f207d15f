// The Direct2D back end on the headless system: the load and its fallbacks,
// the self-test, transforms, snapping, arcs, clears, clips, layers, text and
// images, read back as pixels of a DIB section.
#include "VizoGraphicsManagerD2D.h"

#include "D2DPlatform.h"
#include "VizoBitmapColorOps.h"
#include "DC.h"
#include "PrintInfo.h"
#include "Modules.h"
#include "VizoComplexGeometry.h"
#include "VizoGeometry.h"
#include "VizoGlobalData.h"
#include "VizoGlobalHooks.h"
#include "VizoGraphicsStartUp.h"
#include "VizoStrokeStyle.h"
#include "VizoTextFormat.h"
#include "../foundation/DrawTestCanvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>

namespace {

// The drawing tests' canvas, cleared to zero, with channel reads.
class CPixelTarget : public CDrawTestCanvas {
public:
    // The base canvas is filled with 0, so an untouched pixel reads 0 in all four channels, alpha
    // included. The printing test relies on that to tell untouched page from painted page.
    CPixelTarget(int cx, int cy) : CDrawTestCanvas(cx, cy, 0) {}
    CDC* DC() { return &Dc(); }
    CVizoRect Rect() const { return CVizoRect(0, 0, Width(), Height()); }
    DWORD Pixel(int x, int y) const { return At(x, y); }
    // Pixels are read as 0xAARRGGBB, so red sits in bits 16 to 23: 0xFFFF0000 gives red 255, green
    // 0, blue 0 and alpha 255.
    int Red(int x, int y) const { return (Pixel(x, y) >> 16) & 0xFF; }
    int Green(int x, int y) const { return (Pixel(x, y) >> 8) & 0xFF; }
    int Blue(int x, int y) const { return Pixel(x, y) & 0xFF; }
    int Alpha(int x, int y) const { return (Pixel(x, y) >> 24) & 0xFF; }
    // Opaque red as an alpha-ignoring target writes it.
    bool IsRed(int x, int y) const { return Red(x, y) > 200 && Green(x, y) < 60 && Blue(x, y) < 60; }
    // Allows a few steps of rounding but no real coverage. White means undrawn once Begin has
    // cleared the target, so a faint antialiased edge already fails this check.
    bool IsWhite(int x, int y) const { return Red(x, y) > 250 && Green(x, y) > 250 && Blue(x, y) > 250; }
};

// Every test starts from a freshly loaded, healthy process state.
class D2DTest : public ::testing::Test {
public:
    // The colours are public because ClippedFill, a free function outside the fixture, uses kRed
    // too.
    static inline const CVizoColor kRed{1, 0, 0, 1};
    static inline const CVizoColor kBlue{0, 0, 1, 1};
    static inline const CVizoColor kWhite{1, 1, 1, 1};

protected:
    // The load state and the snapping switches are static members shared by the whole process, so
    // they are put back by hand. The entry points and the fault switch are restored first, then
    // the old load is dropped. m_bFailed has to be cleared as well, since a failed self-test
    // otherwise blocks later loads.
    void SetUp() override
    {
        PlatformRegisterD2DProcs();
        PlatformD2DSetHardwareFault(false);
        CVizoGraphicsManagerD2D::ReleaseD2D();
        CVizoGraphicsManagerD2D::m_bFailed = FALSE;
        CVizoGraphicsManagerD2D::SetSoftwareTarget(FALSE);
        CVizoGraphicsManagerD2D::m_bSnapLines = TRUE;
        CVizoGraphicsManagerD2D::m_bSnapRects = TRUE;
    }
    // Runs the same reset again, so a test that stops early on an ASSERT cannot leave a fault, a
    // missing entry point or a software target behind for whatever runs next.
    void TearDown() override { SetUp(); }

    // A manager bound to the target, in a drawing pass, cleared white.
    std::unique_ptr<CVizoGraphicsManagerD2D> Begin(CPixelTarget& target)
    {
        // The manager stays bound to the target's DC, so the target has to outlive it. Callers
        // declare the target first, and locals are destroyed in reverse order.
        auto gm = std::make_unique<CVizoGraphicsManagerD2D>();
        gm->BindDCRect(target.DC(), target.Rect());
        // EXPECT is used because the ASSERT macros return without a value and so do not compile in
        // a function that returns one.
        EXPECT_FALSE(gm->IsBindDCFailed());
        EXPECT_TRUE(gm->BeginDraw());
        gm->Clear(kWhite);
        return gm;
    }
};

// Multiplies the row vector (x, y, 1) by the matrix, the Direct2D convention, with the translation
// in _31 and _32. With scale 2 and translation (10, 0), the point (1, 1) gives 1 * 2 + 10 = 12 and
// 1 * 2 + 0 = 2.
D2D1_POINT_2F Apply(const D2D1_MATRIX_3X2_F& m, float x, float y)
{
    return {x * m._11 + y * m._21 + m._31, x * m._12 + y * m._22 + m._32};
}

}  // namespace

// ---------------------------------------------------------------------------
// Load, factory fallbacks, self-test

TEST_F(D2DTest, FactoryGivesDirect2DAndFallsBackWhenTheLibraryIsMissing)
{
    std::unique_ptr<CVizoGraphicsManager> gm(CVizoGraphicsManager::CreateInstance(0, TRUE, nullptr));
    ASSERT_NE(nullptr, gm);
    EXPECT_EQ(2, gm->GetType());
    EXPECT_EQ(63, gm->GetFeatureMask());
    EXPECT_TRUE(gm->IsTransformSupported());
    // The manager goes before the factories it was created from are released.
    gm.reset();

    // The library is loaded by now. Without this release the factories would still be there and
    // removing the entry point would have no effect.
    CVizoGraphicsManagerD2D::ReleaseD2D();
    FARPROC saved = PlatformUnregisterProc(L"D2D1.dll", "D2D1CreateFactory");
    ASSERT_NE(nullptr, saved);
    // The two calls differ in how they treat failure: type 2 with FALSE gives null, while type 0
    // with TRUE below still gives a manager, just not of type 2.
    EXPECT_EQ(nullptr, CVizoGraphicsManager::CreateInstance(2, FALSE, nullptr));
    EXPECT_FALSE(CVizoGraphicsManagerD2D().IsSupported());
    // The fallback is GDI+, or GDI where that is missing too.
    gm.reset(CVizoGraphicsManager::CreateInstance(0, TRUE, nullptr));
    ASSERT_NE(nullptr, gm);
    EXPECT_NE(2, gm->GetType());
    gm.reset();
    // A missing library is not final: the next call loads again.
    EXPECT_FALSE(CVizoGraphicsManagerD2D::m_bFailed);
    PlatformRegisterProc(L"D2D1.dll", "D2D1CreateFactory", saved);
    gm.reset(CVizoGraphicsManager::CreateInstance(2, FALSE, nullptr));
    ASSERT_NE(nullptr, gm);
    EXPECT_EQ(2, gm->GetType());
}

TEST_F(D2DTest, WithoutDirectWriteOrWicOnlyTextOrImagesAreMissing)
{
    FARPROC saved = PlatformUnregisterProc(L"DWrite.dll", "DWriteCreateFactory");
    PlatformRegisterComClass(CLSID_WICImagingFactory, nullptr);
    {
        // The inner scope destroys the manager before ReleaseD2D runs below.
        CVizoGraphicsManagerD2D gm;
        EXPECT_TRUE(gm.IsSupported());
        EXPECT_EQ(nullptr, CVizoGraphicsManagerD2D::m_pDWriteFactory);
        EXPECT_EQ(nullptr, CVizoGraphicsManagerD2D::m_pWICFactory);
        CVizoTextFormat tf(L"Arial", 12);
        // Without DirectWrite, measuring answers an empty size instead of failing, so callers need
        // no check of their own.
        EXPECT_EQ(CVizoSize(), gm.GetTextSize(L"Hello", tf));
    }
    CVizoGraphicsManagerD2D::ReleaseD2D();
    PlatformRegisterProc(L"DWrite.dll", "DWriteCreateFactory", saved);
    PlatformRegisterD2DProcs();
}

TEST_F(D2DTest, SelfTestSwitchesToSoftwareWhenTheHardwarePassDrawsWrong)
{
    PlatformD2DSetHardwareFault(true);
    // The self-test draws with the hardware type first. The fault spoils that pass, the software
    // pass comes out right, and so the load succeeds with the software flag set for the process.
    EXPECT_TRUE(CVizoGraphicsManagerD2D::InitD2D(0, 1));
    EXPECT_TRUE(CVizoGraphicsManagerD2D::IsSoftwareTarget());
    EXPECT_FALSE(CVizoGraphicsManagerD2D::m_bFailed);

    // Later targets are software ones and so draw right despite the fault.
    CPixelTarget target(8, 8);
    auto gm = Begin(target);
    gm->FillRectangle(target.Rect(), CVizoBrush(kRed));
    gm->EndDraw();
    EXPECT_TRUE(target.IsRed(3, 3));

    // A record asking for the default type gets the faulty one.
    CVizoGraphicsCreateParams params;
    // The record overrides the process-wide software flag for this one manager. Its target is
    // hardware again, so the fault shows, which also proves that the fault was still active while
    // the fill above came out red.
    params.bSoftwareTarget = FALSE;
    CVizoGraphicsManagerD2D faulty(nullptr, TRUE, &params);
    faulty.BindDCRect(target.DC(), target.Rect());
    ASSERT_TRUE(faulty.BeginDraw());
    faulty.FillRectangle(target.Rect(), CVizoBrush(kRed));
    faulty.EndDraw();
    EXPECT_FALSE(target.IsRed(3, 3));
}

namespace {

// A factory whose DC targets are all of the (faulty) hardware type, so the
// software pass of the self-test draws wrong too.
class CHardwareOnlyFactory : public ID2D1Factory {
public:
    // Takes over the caller's reference to the inner factory without an AddRef. The matching
    // Release comes when this wrapper's own count reaches 0.
    explicit CHardwareOnlyFactory(ID2D1Factory* inner) : m_inner(inner) {}
    virtual ~CHardwareOnlyFactory() = default;
    HRESULT QueryInterface(REFIID iid, void** out) override
    {
        if (iid == IID_IUnknown || iid == IID_ID2D1Factory) {
            AddRef();
            *out = this;
            return S_OK;
        }
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override
    {
        // The new count is kept in a local because the object may be deleted before the return
        // statement, after which m_refs must not be read.
        const ULONG left = --m_refs;
        if (left == 0) {
            m_inner->Release();
            delete this;
        }
        return left;
    }
    HRESULT ReloadSystemMetrics() override { return m_inner->ReloadSystemMetrics(); }
    void GetDesktopDpi(FLOAT* x, FLOAT* y) override { m_inner->GetDesktopDpi(x, y); }
    HRESULT CreateRectangleGeometry(const D2D1_RECT_F* r, ID2D1RectangleGeometry** g) override { return m_inner->CreateRectangleGeometry(r, g); }
    HRESULT CreateRoundedRectangleGeometry(const D2D1_ROUNDED_RECT* r, ID2D1RoundedRectangleGeometry** g) override
    {
        return m_inner->CreateRoundedRectangleGeometry(r, g);
    }
    HRESULT CreateEllipseGeometry(const D2D1_ELLIPSE* e, ID2D1EllipseGeometry** g) override { return m_inner->CreateEllipseGeometry(e, g); }
    HRESULT CreateGeometryGroup(D2D1_FILL_MODE m, ID2D1Geometry** gs, UINT32 n, ID2D1GeometryGroup** g) override
    {
        return m_inner->CreateGeometryGroup(m, gs, n, g);
    }
    HRESULT CreateTransformedGeometry(ID2D1Geometry* s, const D2D1_MATRIX_3X2_F* t, ID2D1TransformedGeometry** g) override
    {
        return m_inner->CreateTransformedGeometry(s, t, g);
    }
    HRESULT CreatePathGeometry(ID2D1PathGeometry** g) override { return m_inner->CreatePathGeometry(g); }
    HRESULT CreateStrokeStyle(const D2D1_STROKE_STYLE_PROPERTIES* p, const FLOAT* d, UINT32 n, ID2D1StrokeStyle** s) override
    {
        return m_inner->CreateStrokeStyle(p, d, n, s);
    }
    HRESULT CreateDCRenderTarget(const D2D1_RENDER_TARGET_PROPERTIES* props, ID2D1DCRenderTarget** target) override
    {
        // The caller's properties are const, so a copy is changed. Just the type differs; pixel
        // format, DPI and usage reach the inner factory as given. The other creation methods
        // forward their arguments unchanged.
        D2D1_RENDER_TARGET_PROPERTIES hardware = *props;
        hardware.type = D2D1_RENDER_TARGET_TYPE_HARDWARE;
        return m_inner->CreateDCRenderTarget(&hardware, target);
    }

private:
    ID2D1Factory* m_inner;
    // Starts at 1: the reference that HardwareOnlyCreateFactory hands to its caller.
    ULONG m_refs = 1;
};

// Has the signature of D2D1CreateFactory so that it can be registered in its place. It creates the
// real factory, then returns it wrapped. On failure the error code goes back and no wrapper is
// made.
HRESULT WINAPI HardwareOnlyCreateFactory(D2D1_FACTORY_TYPE type, REFIID iid, const D2D1_FACTORY_OPTIONS* options, void** out)
{
    ID2D1Factory* inner = nullptr;
    // This calls the linked function directly, not the registered entry point, so replacing the
    // entry point with this function causes no recursion.
    const HRESULT hr = D2D1CreateFactory(type, iid, options, reinterpret_cast<void**>(&inner));
    if (FAILED(hr))
        return hr;
    *out = static_cast<ID2D1Factory*>(new CHardwareOnlyFactory(inner));
    return S_OK;
}

}  // namespace

TEST_F(D2DTest, TwoWrongSelfTestPassesMakeDirect2DUnsupported)
{
    PlatformD2DSetHardwareFault(true);
    // Has to happen before InitD2D, because the load picks up the entry point. SetUp released any
    // earlier load, so this one starts from nothing. TearDown registers the normal entry points
    // again.
    PlatformRegisterProcOf(L"D2D1.dll", "D2D1CreateFactory", &HardwareOnlyCreateFactory);
    // Both passes now draw on a faulty hardware target, so switching to software does not help.
    // The load is undone: the flag is set, nothing counts as loaded and the factory pointer is
    // null again.
    EXPECT_FALSE(CVizoGraphicsManagerD2D::InitD2D(0, 1));
    EXPECT_TRUE(CVizoGraphicsManagerD2D::m_bFailed);
    EXPECT_FALSE(CVizoGraphicsManagerD2D::IsLoaded());
    EXPECT_EQ(nullptr, CVizoGraphicsManagerD2D::m_pD2DFactory);
    // Failed is final: even a healthy library is not tried again.
    PlatformD2DSetHardwareFault(false);
    // The library would pass its self-test now, yet m_bFailed is still set and stops the load
    // before it gets that far. This differs from a missing library, which leaves the flag clear
    // and is tried again.
    PlatformRegisterD2DProcs();
    EXPECT_FALSE(CVizoGraphicsManagerD2D().IsSupported());
    EXPECT_EQ(nullptr, CVizoGraphicsManager::CreateInstance(2, FALSE, nullptr));
}

TEST_F(D2DTest, TheToolkitCleanUpReleasesTheFactories)
{
    VIZOGraphicsStartUp();
    ASSERT_TRUE(CVizoGraphicsManagerD2D::InitD2D(0, 1));
    // Makes sure there is something to release; otherwise the null checks after the hook would
    // pass without proving anything.
    ASSERT_TRUE(CVizoGraphicsManagerD2D::IsLoaded());
    VizoRunGlobalHook(VizoGlobalHook::GraphicsGlobalsRelease, 0);
    EXPECT_FALSE(CVizoGraphicsManagerD2D::IsLoaded());
    EXPECT_EQ(nullptr, CVizoGraphicsManagerD2D::m_pD2DFactory);
    EXPECT_EQ(nullptr, CVizoGraphicsManagerD2D::m_pDWriteFactory);
    EXPECT_EQ(nullptr, CVizoGraphicsManagerD2D::m_pWICFactory);
}

// ---------------------------------------------------------------------------
// Clear, snapping, arcs

TEST_F(D2DTest, ClearWithTheEmptyColourPaintsTheWindowColour)
{
    CPixelTarget target(4, 4);
    auto gm = Begin(target);
    // A colour with all four components 0 is taken as a request for the window colour, not as
    // transparent black. Painted literally it would leave no opaque pixel, so the alpha check
    // below would fail.
    gm->Clear(CVizoColor(0, 0, 0, 0));
    gm->EndDraw();
    // Compared with the toolkit's own colour table, not with the system call. COLORREF keeps red
    // in the low byte, unlike the canvas pixels, hence the GetRValue family of macros.
    const COLORREF window = VIZOGetGlobalData().GetSysColor(COLOR_WINDOW);
    EXPECT_EQ(GetRValue(window), target.Red(1, 1));
    EXPECT_EQ(GetGValue(window), target.Green(1, 1));
    EXPECT_EQ(GetBValue(window), target.Blue(1, 1));
    EXPECT_EQ(255, target.Alpha(1, 1));
}

TEST_F(D2DTest, NearlyHorizontalLinesSnapToPixelCentres)
{
    for (BOOL snap : {TRUE, FALSE}) {
        SCOPED_TRACE(snap);
        CVizoGraphicsManagerD2D::m_bSnapLines = snap;
        CPixelTarget target(120, 20);
        auto gm = Begin(target);
        // The line drops by 0.04 over 90 pixels. Unsnapped, at x = 50 its centre is near 10.02, so
        // a stroke of width 1 covers about 9.52 to 10.52: half of row 9 and half of row 10.
        // Snapped to 10.5 it covers 10 to 11, which is exactly row 10.
        gm->DrawLine(CVizoPoint(10, 10.04), CVizoPoint(100, 10), CVizoBrush(kRed), 1.0);
        gm->EndDraw();
        if (snap) {
            // Through y = 10.5: row 10 solid, rows 9 and 11 untouched.
            EXPECT_TRUE(target.IsRed(50, 10));
            EXPECT_TRUE(target.IsWhite(50, 9));
            EXPECT_TRUE(target.IsWhite(50, 11));
        } else {
            // Through y = 10.02: half over row 9, half over row 10.
            EXPECT_FALSE(target.IsWhite(50, 9));
            EXPECT_FALSE(target.IsRed(50, 10));
        }
    }
}

// Angles are in degrees with 0 to the right and 90 at the top of the screen. The direction flag
// decides which way round the arc goes from start to finish: clockwise from 0 to 90 passes the
// bottom and the left first, so it crosses 225 and misses 45.
TEST_F(D2DTest, ArcsRunFromRayToRayInTheirDirection)
{
    struct Case {
        double start, finish;
        BOOL clockwise;
        bool upperRight, lowerLeft;
    } cases[] = {
        {0, 90, FALSE, true, false},   // a quarter, counter-clockwise
        {0, 90, TRUE, false, true},    // three quarters, clockwise
        {30, 390, FALSE, false, false},  // the same point: nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << ".." << c.finish << " cw " << c.clockwise);
        CPixelTarget target(100, 100);
        auto gm = Begin(target);
        // With radius 30 and width 3 the stroke covers radii 28.5 to 31.5. Both probe pixels have
        // their centre about 29.7 from (50, 50), well inside that band.
        gm->DrawArc(CVizoEllipse(CVizoPoint(50, 50), 30, 30), c.start, c.finish, c.clockwise, CVizoBrush(kRed), 3.0);
        gm->EndDraw();
        // 45 and 225 degrees on the circle.
        EXPECT_EQ(c.upperRight, target.IsRed(71, 29));
        EXPECT_EQ(c.lowerLeft, target.IsRed(29, 71));
    }
}

// ---------------------------------------------------------------------------
// Transforms

TEST_F(D2DTest, TransformsComposeBeforeTheCurrentOne)
{
    CPixelTarget target(40, 40);
    auto gm = Begin(target);
    D2D1_MATRIX_3X2_F m;

    // A positive angle turns counter-clockwise on the screen. As y grows downwards, (1, 0) goes to
    // (0, -1), which is where the -1 in _12 comes from.
    gm->RotateTransform(90, CVizoPoint(0, 0));
    gm->GetCurrentTarget()->GetTransform(&m);
    // Quarter turns are exact.
    EXPECT_EQ(0.0f, m._11);
    // These compare exactly on purpose. A plain cosine of 90 degrees in radians gives about 6e-17
    // instead of 0, which would fail here and would leave axis-aligned shapes very slightly
    // tilted.
    EXPECT_EQ(-1.0f, m._12);
    EXPECT_EQ(1.0f, m._21);
    EXPECT_EQ(0.0f, m._22);
    D2D1_POINT_2F p = Apply(m, 1, 0);
    EXPECT_FLOAT_EQ(0, p.x);
    EXPECT_FLOAT_EQ(-1, p.y);

    gm->ResetTransform();
    gm->TranslateTransform(CVizoSize(10, 0));
    // The new transform applies to the point first and the current one after it: (1, 1) scales to
    // (2, 2), then moves to (12, 2). The other order would give x = 22. The centre (-1, -1) stands
    // for no centre; as a real centre it would give (13, 3).
    gm->ScaleTransform(CVizoSize(2, 2), CVizoPoint(-1, -1));
    gm->GetCurrentTarget()->GetTransform(&m);
    p = Apply(m, 1, 1);
    EXPECT_FLOAT_EQ(12, p.x);
    EXPECT_FLOAT_EQ(2, p.y);

    // Scaling about a centre keeps it in place.
    gm->ResetTransform();
    gm->ScaleTransform(CVizoSize(2, 2), CVizoPoint(10, 10));
    gm->GetCurrentTarget()->GetTransform(&m);
    p = Apply(m, 10, 10);
    EXPECT_FLOAT_EQ(10, p.x);
    EXPECT_FLOAT_EQ(10, p.y);

    // And it is what gets drawn: a rotated square lands above the x axis.
    gm->ResetTransform();
    gm->TranslateTransform(CVizoSize(20, 20));
    gm->RotateTransform(90, CVizoPoint(0, 0));
    gm->FillRectangle(CVizoRect(5, 0, 8, 3), CVizoBrush(kRed));
    gm->EndDraw();
    EXPECT_TRUE(target.IsRed(21, 13));   // (6.5, 1.5) -> (1.5, -6.5) + (20, 20)
    EXPECT_TRUE(target.IsWhite(26, 21));  // where it would be unrotated
}

TEST_F(D2DTest, PushAndPopRestoreTheSavedTransform)
{
    CPixelTarget target(4, 4);
    auto gm = Begin(target);
    D2D1_MATRIX_3X2_F m;
    EXPECT_FALSE(gm->PopTransform());
    gm->TranslateTransform(CVizoSize(3, 4));
    EXPECT_FALSE(gm->PopTransform());  // the empty stack leaves the transform
    gm->GetCurrentTarget()->GetTransform(&m);
    EXPECT_EQ(3.0f, m._31);
    // The saved matrix is the pure translation (3, 4). The scaling that follows changes _11 to 5,
    // so reading 1 again after the pop shows that the whole matrix came back, not just its offset.
    gm->PushTransform();
    gm->ScaleTransform(CVizoSize(5, 5), CVizoPoint(-1, -1));
    EXPECT_TRUE(gm->PopTransform());
    gm->GetCurrentTarget()->GetTransform(&m);
    EXPECT_EQ(1.0f, m._11);
    EXPECT_EQ(4.0f, m._32);
    gm->EndDraw();
    EXPECT_FALSE(gm->PopTransform());  // no pass
}

TEST_F(D2DTest, MakeMatrixScalesUnitTranslationsBySize)
{
    // The six values are in the order _11, _12, _21, _22, _31, _32. The last two are fractions of
    // the size here: 0.5 * 200 = 100 and 0.25 * 100 = 25. With an empty size there is nothing to
    // scale by and they stay as they are.
    const std::vector<double> values = {1, 0, 0, 1, 0.5, 0.25};
    D2D1_MATRIX_3X2_F m = CVizoGraphicsManagerD2D::MakeMatrix(values, CVizoSize(200, 100));
    EXPECT_EQ(100.0f, m._31);
    EXPECT_EQ(25.0f, m._32);
    m = CVizoGraphicsManagerD2D::MakeMatrix(values, CVizoSize(0, 0));
    EXPECT_EQ(0.5f, m._31);
    EXPECT_EQ(0.25f, m._32);
    // Missing values are 0; larger translations stay.
    m = CVizoGraphicsManagerD2D::MakeMatrix(std::vector<double>{2, 0, 0, 2, 30}, CVizoSize(200, 100));
    EXPECT_EQ(30.0f, m._31);
    EXPECT_EQ(0.0f, m._32);
}

// ---------------------------------------------------------------------------
// Clips and layers

namespace {

// Fills the whole target red through the clip the callback sets, and
// answers which of the probe points came out red.
template <typename SetClip>
std::vector<bool> ClippedFill(CVizoGraphicsManagerD2D& gm, CPixelTarget& target, SetClip setClip,
                              std::initializer_list<POINT> probes)
{
    // The clip has to be set inside the pass and before the fill. Pixels are read after EndDraw,
    // once the drawing has reached the DIB. That also ends the pass, so a caller needs a new
    // BeginDraw before drawing again.
    setClip(gm);
    gm.FillRectangle(target.Rect(), CVizoBrush(D2DTest::kRed));
    gm.EndDraw();
    std::vector<bool> result;
    for (const POINT& pt : probes)
        result.push_back(target.IsRed(pt.x, pt.y));
    return result;
}

}  // namespace

TEST_F(D2DTest, ClipModesCombineWithTheCurrentClip)
{
    // A is (10..50, 10..50), B is (30..70, 30..70). Probes: only in A, in
    // both, only in B, in neither.
    const CVizoRect a(10, 10, 50, 50), b(30, 30, 70, 70);
    // The first mode is 5 in each row, which makes A alone the current clip whatever was set
    // before, so the second mode is what the rows compare. The expected values follow the order of
    // the probes.
    struct Case {
        const char* name;
        int first, second;
        std::vector<bool> expected;
    } cases[] = {
        {"and", 5, 1, {false, true, false, false}},
        {"or", 5, 2, {true, true, true, false}},
        {"xor", 5, 3, {true, false, true, false}},
        // The old clip minus the new area (the interface's GDI meaning).
        {"difference", 5, 4, {true, false, false, false}},
        {"copy", 5, 5, {false, true, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPixelTarget target(80, 80);
        auto gm = Begin(target);
        auto result = ClippedFill(
            *gm, target,
            [&](CVizoGraphicsManagerD2D& m) {
                // For mode 4 the order matters: A first and B second keeps the part only in A, so
                // (15, 15) is red while (40, 40) and (65, 65) stay white.
                m.SetClipArea(CVizoRectangleGeometry(a), c.first);
                m.SetClipArea(CVizoRectangleGeometry(b), c.second);
            },
            {{15, 15}, {40, 40}, {65, 65}, {75, 5}});
        EXPECT_EQ(c.expected, result);
    }
}

TEST_F(D2DTest, AxisAlignedClipIsTheOldClipOfACombiningMode)
{
    // Mode 5 makes an axis-aligned clip of A = (10..50); a following mode
    // combines with it as with any old clip. Probes: only in A, in both, only
    // in B = (30..70), in neither.
    const CVizoRect a(10, 10, 50, 50), b(30, 30, 70, 70);
    struct Case {
        const char* name;
        int mode;
        std::vector<bool> expected;
    } cases[] = {
        {"and", 1, {false, true, false, false}},
        {"or", 2, {true, true, true, false}},
        {"xor", 3, {true, false, true, false}},
        {"difference", 4, {true, false, false, false}},
        {"copy", 5, {false, true, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPixelTarget target(80, 80);
        auto gm = Begin(target);
        auto result = ClippedFill(
            *gm, target,
            [&](CVizoGraphicsManagerD2D& m) {
                // The same five modes as the test before, but through SetClipRect for both areas.
                // The results have to agree, so callers can use the rectangle call without getting
                // different clipping.
                m.SetClipRect(a, 5);
                m.SetClipRect(b, c.mode);
            },
            {{15, 15}, {40, 40}, {65, 65}, {75, 5}});
        EXPECT_EQ(c.expected, result);
    }

    // A rectangle minus an ellipse is a ring: the corners and the rim are
    // painted, the ellipse's middle and the outside are not.
    CPixelTarget target(80, 80);
    auto gm = Begin(target);
    // The probe (40, 25) is about 14.5 from the centre, inside the ellipse of radius 20, so it
    // stays white like the middle. (12, 12) and (67, 67) are inside the rectangle but far outside
    // the ellipse.
    auto ring = ClippedFill(
        *gm, target,
        [](CVizoGraphicsManagerD2D& m) {
            m.SetClipRect(CVizoRect(10, 10, 70, 70), 5);
            m.SetClipEllipse(CVizoEllipse(CVizoPoint(40, 40), 20, 20), 4);
        },
        {{12, 12}, {67, 67}, {40, 40}, {40, 25}, {5, 5}, {75, 40}});
    EXPECT_EQ((std::vector<bool>{true, true, false, false, false, false}), ring);
}

TEST_F(D2DTest, ReleasedClipStartsAfresh)
{
    CPixelTarget target(80, 80);
    auto gm = Begin(target);
    auto result = ClippedFill(
        *gm, target,
        [](CVizoGraphicsManagerD2D& m) {
            // Mode 1 intersects with the current clip. Were the ellipse still in force, it would
            // share nothing with the rectangle set below and (55, 55) would stay white. With no
            // clip left, mode 1 takes the new area as it is. The third probe shows that this new
            // clip does limit the fill.
            m.SetClipEllipse(CVizoEllipse(CVizoPoint(20, 20), 10, 10), 1);
            m.ReleaseClipArea();
            m.SetClipRect(CVizoRect(40, 40, 70, 70), 1);
        },
        {{20, 20}, {55, 55}, {5, 75}});
    EXPECT_EQ((std::vector<bool>{false, true, false}), result);
}

TEST_F(D2DTest, LayersMaskAndFade)
{
    CPixelTarget target(60, 60);
    auto gm = Begin(target);
    const CVizoRectangleGeometry mask1(CVizoRect(10, 10, 30, 30));
    const CVizoRectangleGeometry mask2(CVizoRect(35, 35, 55, 55));
    // Red over white keeps the red channel at 255 whatever the opacity, so the fade is read from
    // green: 255 * 0.5 is about 128.
    gm->SetLayer(mask1, 0.5);
    gm->FillRectangle(target.Rect(), CVizoBrush(kRed));
    // The two masks do not overlap, so this layer has to end before the next one starts. Nested
    // inside it, the second fill would have no area left to paint.
    gm->ReleaseLayer();
    // Without stops the mask brush's opacity times its lightness fades the layer.
    gm->SetOpacityMaskLayer(mask2, CVizoBrush(CVizoColor(0.5, 0.5, 0.5, 1), 0.5));
    // The grey has lightness 0.5 and the brush opacity 0.5, so the layer ends up at 0.25 and green
    // reads 255 * 0.75, about 191.
    gm->FillRectangle(target.Rect(), CVizoBrush(kRed));
    gm->ReleaseLayer();
    gm->EndDraw();
    EXPECT_TRUE(target.IsWhite(5, 5));
    EXPECT_EQ(255, target.Red(20, 20));
    EXPECT_NEAR(128, target.Green(20, 20), 3);  // half red over white
    EXPECT_NEAR(191, target.Green(45, 45), 3);  // a quarter red over white
    EXPECT_TRUE(target.IsWhite(32, 45));
}

// ---------------------------------------------------------------------------
// Brushes

TEST_F(D2DTest, TwoColourGradientsFitEachShape)
{
    CPixelTarget target(100, 60);
    auto gm = Begin(target);
    // Kind 1: the second colour along the top, the first along the bottom.
    CVizoBrush vertical(kRed, kBlue, 1);
    gm->FillRectangle(CVizoRect(0, 0, 40, 60), vertical);
    // The same brush object again, on a shape of another position and height. If the gradient
    // still ran over rows 0 to 60, row 20 would be about a third red, near 87, and fail the limit
    // of 40 below.
    gm->FillRectangle(CVizoRect(50, 20, 90, 40), vertical);
    gm->EndDraw();
    // The loop value picks the shape: 0 is the first rectangle, probed at x = 20 in rows 0 and 59,
    // and 20 is the second, probed at x = 70 in rows 20 and 39.
    for (int top : {0, 20}) {
        const int x = top == 0 ? 20 : 70;
        const int bottom = top == 0 ? 59 : 39;
        EXPECT_GT(target.Blue(x, top), 200);
        EXPECT_LT(target.Red(x, top), 40);
        EXPECT_GT(target.Red(x, bottom), 200);
        EXPECT_LT(target.Blue(x, bottom), 40);
    }
}

TEST_F(D2DTest, BrushesAreCachedAndDroppedWithTheManagerOrALostTarget)
{
    CPixelTarget target(8, 8);
    // Declared outside the inner scope so that it outlives the manager and can be checked after
    // the manager is gone.
    CVizoBrush brush(kRed);
    {
        auto gm = Begin(target);
        gm->FillRectangle(target.Rect(), brush);
        void* native = brush.GetNative();
        ASSERT_NE(nullptr, native);
        gm->FillRectangle(target.Rect(), brush);
        EXPECT_EQ(native, brush.GetNative());
        EXPECT_EQ(gm.get(), brush.GetOwner());

        // A lost device drops every native object; the next use makes new ones.
        PlatformD2DLoseDevice();
        // The loss is noticed when the pass ends: EndDraw drops the native brush, though the brush
        // keeps its colour. The manager can begin another pass without being bound again.
        gm->EndDraw();
        EXPECT_EQ(nullptr, brush.GetNative());
        ASSERT_TRUE(gm->BeginDraw());
        gm->FillRectangle(target.Rect(), brush);
        EXPECT_NE(nullptr, brush.GetNative());
        gm->EndDraw();
    }
    // The manager clears both pointers in the brushes it served when it is destroyed. Otherwise
    // the brush would keep a dangling owner and a native object of a target that no longer exists.
    EXPECT_EQ(nullptr, brush.GetNative());
    EXPECT_EQ(nullptr, brush.GetOwner());
}

TEST_F(D2DTest, OpacityFactorScalesBrushesForOneCall)
{
    CPixelTarget target(10, 10);
    auto gm = Begin(target);
    CVizoBrush brush(kRed);
    // The factor belongs to the manager. The fill comes out at half strength, green about 128,
    // while the brush object keeps its own opacity of 1 and stays reusable elsewhere.
    gm->SetOpacityFactor(0.5);
    gm->FillRectangle(target.Rect(), brush);
    gm->EndDraw();
    EXPECT_EQ(1.0, brush.GetOpacity());
    EXPECT_NEAR(128, target.Green(5, 5), 3);
}

TEST_F(D2DTest, ShadowModeMovesEveryShapeAndUsesTheShadowBrush)
{
    CPixelTarget target(30, 30);
    auto gm = Begin(target);
    gm->SetShadowOffset(TRUE, CVizoPoint(10, 10));
    // One geometry object serves both fills, so its cached native form has to follow the offset.
    // The shadow covers 12 to 18 in both directions and the plain square 2 to 8.
    CVizoRectangleGeometry square(CVizoRect(2, 2, 8, 8));
    gm->FillGeometry(square, CVizoBrush(kBlue));
    gm->SetShadowOffset(FALSE);
    gm->FillGeometry(square, CVizoBrush(kBlue));
    gm->EndDraw();
    // The shadow: grey at 0.3 over white, moved by (10, 10).
    EXPECT_NEAR(229, target.Red(15, 15), 3);
    EXPECT_NEAR(target.Red(15, 15), target.Blue(15, 15), 1);
    // The geometry itself was rebuilt without the offset.
    EXPECT_GT(target.Blue(5, 5), 200);
    EXPECT_LT(target.Red(5, 5), 40);
}

// ---------------------------------------------------------------------------
// Text

namespace {

// Columns and rows that hold ink (anything not white).
struct InkBox {
    // The start values are chosen so that the first ink pixel sets all four sides through min and
    // max. Until then right stays -1, which is what Empty tests.
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
    bool Empty() const { return right < 0; }
    // Both edges are inclusive, so columns 10 to 12 give 3. The result means nothing on an empty
    // box, so callers assert that there is ink first.
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
};

// Scans the whole target, which must have been cleared white beforehand. Any pixel that fails
// IsWhite counts, so antialiased edges widen the box by up to a pixel or so.
InkBox FindInk(const CPixelTarget& target)
{
    InkBox box;
    for (int y = 0; y < target.Height(); y++)
        for (int x = 0; x < target.Width(); x++)
            if (!target.IsWhite(x, y)) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
    return box;
}

}  // namespace

TEST_F(D2DTest, TextFollowsTheFormatsAlignment)
{
    // In both directions 0 aligns to the near edge, 1 to the far edge and 2 to the centre, so the
    // centre value is the last one, not the middle one.
    struct Case {
        int horizontal, vertical;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.horizontal << "/" << c.vertical);
        CPixelTarget target(200, 80);
        auto gm = Begin(target);
        CVizoTextFormat tf(L"Arial", 16);
        tf.SetTextAlignment(c.horizontal);
        tf.SetTextVerticalAlignment(c.vertical);
        const CVizoRect rect(20, 10, 180, 70);
        gm->DrawText(L"Wide", rect, tf, CVizoBrush(CVizoColor(0, 0, 0, 1)));
        gm->EndDraw();
        const InkBox ink = FindInk(target);
        ASSERT_FALSE(ink.Empty());
        EXPECT_GE(ink.left, 20);
        EXPECT_LE(ink.right, 180);
        // The limits leave room for the gap between a glyph's ink and its layout box. The
        // rectangle spans 20 to 180, so its centre is 100.
        switch (c.horizontal) {
        case 0: EXPECT_LT(ink.left, 26); break;
        case 1: EXPECT_GT(ink.right, 172); break;
        case 2: EXPECT_NEAR(100, (ink.left + ink.right) / 2.0, 4); break;
        }
        // The slack is larger here because the line box has space above and below the letters: the
        // ink starts somewhat below the rectangle's top at 10, and its middle need not be the
        // exact middle, 40, of the rectangle.
        switch (c.vertical) {
        case 0: EXPECT_LT(ink.top, 18); break;
        case 1: EXPECT_GT(ink.bottom, 60); break;
        case 2: EXPECT_NEAR(40, (ink.top + ink.bottom) / 2.0, 5); break;
        }
    }
}

TEST_F(D2DTest, RotatedTextTurnsAboutItsPivotAndReplacesTheTransform)
{
    CPixelTarget target(120, 120);
    auto gm = Begin(target);
    CVizoTextFormat tf(L"Arial", 16);
    tf.SetTextAlignment(CVizoTextFormat::AlignCenter);
    tf.SetTextVerticalAlignment(CVizoTextFormat::AlignVCenter);
    tf.SetDrawingAngle(90);
    // A transform set before is not applied to rotated text.
    gm->TranslateTransform(CVizoSize(500, 500));
    // The pivot is the centre of the rectangle, (60, 60), where the ink is centred below. If the
    // translation by 500 applied to the text as well, it would land outside the 120 pixel target
    // and the ink box would be empty.
    gm->DrawText(L"Rotated", CVizoRect(10, 10, 110, 110), tf, CVizoBrush(CVizoColor(0, 0, 0, 1)));
    D2D1_MATRIX_3X2_F m;
    gm->GetCurrentTarget()->GetTransform(&m);
    EXPECT_EQ(500.0f, m._31);  // and it comes back afterwards
    gm->EndDraw();
    const InkBox ink = FindInk(target);
    ASSERT_FALSE(ink.Empty());
    // Unrotated, the word is much wider than tall, so this ratio shows that it really was turned.
    EXPECT_GT(ink.Height(), 2 * ink.Width());
    EXPECT_NEAR(60, (ink.top + ink.bottom) / 2.0, 4);
    EXPECT_NEAR(60, (ink.left + ink.right) / 2.0, 4);
}

TEST_F(D2DTest, TextSizeIgnoresTrailingSpacesAndTurnsWithTheAngle)
{
    CVizoGraphicsManagerD2D gm;  // measuring needs no pass
    CVizoTextFormat tf(L"Arial", 16);
    const CVizoSize word = gm.GetTextSize(L"word", tf);
    EXPECT_GT(word.cx, 10);
    EXPECT_GT(word.cy, 10);
    // The trailing space adds nothing to the width, so a caller that joins measured pieces of text
    // has to account for the spaces itself.
    EXPECT_EQ(word.cx, gm.GetTextSize(L"word ", tf).cx);
    EXPECT_EQ(CVizoSize(), gm.GetTextSize(L"", tf));
    tf.SetWordWrap(TRUE);
    EXPECT_EQ(CVizoSize(), gm.GetTextSize(L"word", tf));  // wrapping without a width
    // A width of 40 breaks the text at its spaces. More than twice the height of one word means at
    // least three lines.
    EXPECT_GT(gm.GetTextSize(L"word word word", tf, 40).cy, 2 * word.cy);
    // Wrapping has to go off again first, because measuring with wrapping and no width gives an
    // empty size, as checked above.
    tf.SetWordWrap(FALSE);
    tf.SetDrawingAngle(90);
    // At 90 degrees width and height change places. The last argument of GetTextSize, TRUE in the
    // final check, ignores the angle and gives the unrotated width again.
    const CVizoSize turned = gm.GetTextSize(L"word", tf);
    EXPECT_NEAR(word.cy, turned.cx, 0.01);
    EXPECT_NEAR(word.cx, turned.cy, 0.01);
    EXPECT_EQ(word.cx, gm.GetTextSize(L"word", tf, 0, TRUE).cx);
}

TEST_F(D2DTest, DefaultTextFormatTakesTheGuiFont)
{
    CVizoGraphicsManagerD2D gm;
    CVizoTextFormat tf;
    // Creating the native format also writes the font it fell back to into the object passed in,
    // so family and size can be read from it afterwards.
    ASSERT_NE(nullptr, gm.CreateTextFormat(tf));
    EXPECT_FALSE(tf.GetFontFamily().IsEmpty());
    EXPECT_NE(0.0f, tf.GetFontSize());
}

// ---------------------------------------------------------------------------
// Images

namespace {

// A w x h 32-bit bitmap of one opaque colour (BGRA 0xAARRGGBB).
HBITMAP MakeBitmap(int cx, int cy, DWORD argb)
{
    void* pBits = nullptr;
    // The negative height asks for a top-down bitmap. The caller owns the result and has to delete
    // it.
    HBITMAP hbmp = VIZOCreateDib(cx, -cy, 32, &pBits);
    auto* p = static_cast<DWORD*>(pBits);
    // At 32 bits per pixel the rows have no padding, so the pixels form one run of cx * cy values.
    for (int i = 0; i < cx * cy; i++)
        p[i] = argb;
    return hbmp;
}

}  // namespace

TEST_F(D2DTest, ImagesDrawAtTheirOwnSizeAndClampOpacity)
{
    HBITMAP hbmp = MakeBitmap(6, 4, 0xFF0000FF);  // opaque blue
    CVizoImage image(hbmp, TRUE);
    CPixelTarget target(30, 30);
    auto gm = Begin(target);
    EXPECT_EQ(CVizoSize(6, 4), gm->GetImageSize(image));
    // A size of (0, 0) means the image's own size, so it covers x 10 to 16 and y 10 to 14; (16,
    // 12) and (12, 14) are the first pixels outside. The opacity 1.7 is treated as 1, hence red
    // reads exactly 0.
    gm->DrawImage(image, CVizoPoint(10, 10), CVizoSize(0, 0), 1.7);
    // The probe (10, 26) is covered only if the image is really stretched. At its own 6 x 4 it
    // would end at x = 6 and y = 24.
    gm->DrawImage(image, CVizoPoint(0, 20), CVizoSize(12, 8), 0.5);
    EXPECT_EQ(CVizoSize(), gm->GetImageSize(CVizoImage()));
    gm->DrawImage(image, CVizoPoint(0, 0), CVizoSize(-1, 5));  // a negative size draws nothing
    gm->EndDraw();
    EXPECT_EQ(255, target.Blue(12, 12));
    EXPECT_EQ(0, target.Red(12, 12));
    EXPECT_TRUE(target.IsWhite(16, 12));
    EXPECT_TRUE(target.IsWhite(12, 14));
    EXPECT_NEAR(128, target.Red(10, 26), 3);  // stretched to 12 x 8 at half opacity
    EXPECT_TRUE(target.IsWhite(2, 2));
    image.Destroy(TRUE);
    ::DeleteObject(hbmp);
}

TEST_F(D2DTest, ExportAndCopyImages)
{
    HBITMAP hbmp = MakeBitmap(8, 6, 0xFFFF0000);  // opaque red
    CVizoImage image(hbmp, TRUE);
    // No DC is bound and no pass is begun: exporting, copying and measuring images work without a
    // target.
    CVizoGraphicsManagerD2D gm;
    HBITMAP exported = gm.ExportImageToBitmap(image);
    ASSERT_NE(nullptr, exported);
    BITMAP bm{};
    ::GetObjectW(exported, sizeof(bm), &bm);
    EXPECT_EQ(8, bm.bmWidth);
    EXPECT_EQ(6, bm.bmHeight);
    // GetObject fills in bmBits for a DIB section but not for a device-dependent bitmap, so this
    // also fixes the kind of bitmap that is exported. The caller deletes it.
    ASSERT_NE(nullptr, bm.bmBits);
    const DWORD first = static_cast<const DWORD*>(bm.bmBits)[0];
    EXPECT_EQ(0xFFFF0000u, first);
    ::DeleteObject(exported);

    // The rectangle is origin and extent: (2, 1) and 3 x 4.
    CVizoImage part;
    // Read as left, top, right and bottom, the same numbers would describe an area of 1 x 3, so
    // the size check below tells the two meanings apart. An empty rectangle, as used further down,
    // copies the whole image.
    EXPECT_TRUE(gm.CopyImage(image, part, CVizoRect(2, 1, 3, 4)));
    EXPECT_EQ(CVizoSize(3, 4), gm.GetImageSize(part));
    CVizoImage whole;
    EXPECT_TRUE(gm.CopyImage(image, whole, CVizoRect()));
    EXPECT_EQ(CVizoSize(8, 6), gm.GetImageSize(whole));
    EXPECT_EQ(nullptr, gm.ExportImageToBitmap(CVizoImage()));
    ::DeleteObject(hbmp);
}

TEST_F(D2DTest, OffScreenManagersDrawIntoTheirImage)
{
    CPixelTarget target(40, 40);
    auto gm = Begin(target);
    CVizoImage image;
    // An area without width gives null, so callers have to check the result before using it.
    EXPECT_EQ(nullptr, gm->CreateOffScreenManager(CVizoRect(0, 0, 0, 10), &image));
    // The caller owns the returned manager. Here it is declared after its parent and is therefore
    // destroyed before it.
    std::unique_ptr<CVizoGraphicsManager> off(gm->CreateOffScreenManager(CVizoRect(0, 0, 10, 10), &image));
    ASSERT_NE(nullptr, off);
    EXPECT_EQ(gm.get(), off->GetParentManager());
    CVizoBrush brush(kBlue);
    off->FillRectangle(CVizoRect(0, 0, 10, 10), brush);
    // As the native brush is registered with the parent, it can be shared between both managers
    // and does not end with the off-screen one.
    EXPECT_EQ(gm.get(), brush.GetOwner());  // resources belong to the parent
    // The off-screen pass ends before its image is used. The parent's own pass is still open and
    // can draw the result straight away.
    off->EndDraw();
    ASSERT_NE(nullptr, image.GetNative());
    EXPECT_EQ(CVizoSize(10, 10), gm->GetImageSize(image));
    gm->DrawImage(image, CVizoPoint(20, 20));
    gm->EndDraw();
    EXPECT_GT(target.Blue(25, 25), 200);
    EXPECT_LT(target.Red(25, 25), 40);
    EXPECT_TRUE(target.IsWhite(5, 5));
}

TEST_F(D2DTest, ImagesComeFromEverySource)
{
    const std::filesystem::path svg = std::filesystem::temp_directory_path() / "lumbr_d2d_source.svg";
    {
        // The inner scope closes the stream, so the text is on disk before the image is loaded
        // from the path.
        std::ofstream out(svg);
        out << "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='6'><rect width='10' height='6' fill='#0000ff'/></svg>";
    }
    ICONINFO ii{};
    ii.fIcon = TRUE;
    HBITMAP iconColor = MakeBitmap(5, 3, 0xFF0000FF);
    // A mask bit of 0 makes the pixel opaque. Rows of a monochrome bitmap are padded to 2 bytes,
    // so 3 rows need 6 bytes and 12 are more than enough.
    const BYTE maskBits[12] = {};  // every pixel shows the colour
    HBITMAP iconMask = ::CreateBitmap(5, 3, 1, 1, maskBits);
    ii.hbmColor = iconColor;
    ii.hbmMask = iconMask;
    // The icon gets its own copies of both bitmaps, so the test still owns the originals and
    // deletes them at the end along with the icon.
    HICON icon = ::CreateIconIndirect(&ii);
    ASSERT_NE(nullptr, icon);

    CVizoImage fromFile, fromIcon, missingFile;
    fromFile.SetPath(CString(svg.wstring().c_str()));
    fromIcon.SetIcon(icon);
    missingFile.SetPath(L"/nonexistent/lumbr.png");
    struct Case {
        const char* name;
        CVizoImage image;
        CVizoSize size;
        bool blue;  // draws blue at its top-left pixel
    } cases[] = {
        {"SVG file", fromFile, CVizoSize(10, 6), true},
        {"icon", fromIcon, CVizoSize(5, 3), true},
        {"SVG resource", CVizoImage(17321), CVizoSize(224, 32), false},
        {"PNG resource", CVizoImage(17080), CVizoSize(414, 9), false},
        {"typed PNG resource", CVizoImage(17080, L"PNG"), CVizoSize(414, 9), false},
        {"no resource", CVizoImage(4242), CVizoSize(), false},
        {"missing file", missingFile, CVizoSize(), false},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPixelTarget target(20, 20);
        auto gm = Begin(target);
        // A source that cannot be loaded measures as an empty size, and drawing it below has to
        // leave the target white instead of failing.
        EXPECT_EQ(c.size, gm->GetImageSize(c.image));
        gm->DrawImage(c.image, CVizoPoint(2, 2));
        gm->EndDraw();
        if (c.blue) {
            EXPECT_EQ(255, target.Blue(2, 2));
            EXPECT_EQ(0, target.Red(2, 2));
        }
        if (c.size.cx == 0)
            EXPECT_TRUE(target.IsWhite(2, 2));
        else if (c.size.cx < 18) {
            // The first pixel right of the image: x = 12 for the SVG file and 7 for the icon. The
            // target is 20 wide and the image starts at 2, so wider images run off the edge and
            // have no such pixel to probe.
            EXPECT_TRUE(target.IsWhite(static_cast<int>(2 + c.size.cx), 2));
        }  // drawn at its own size
        c.image.Destroy(TRUE);
    }
    ::DestroyIcon(icon);
    ::DeleteObject(iconColor);
    ::DeleteObject(iconMask);
    std::filesystem::remove(svg);
}

TEST_F(D2DTest, ImageEffectsRecolourTheDrawnImage)
{
    // Mid grey, darkened, lightened and tinted red; the source bitmap itself is left alone.
    HBITMAP hbmp = MakeBitmap(4, 4, 0xFF808080);
    // Four images share one bitmap with different effects, so the effect must be applied to a
    // copy. The plain one is the control. The bitmap is deleted once, after all four images are
    // destroyed.
    CVizoImage plain(hbmp, TRUE), dark(hbmp, TRUE), light(hbmp, TRUE), tinted(hbmp, TRUE);
    dark.MakeDarker(0.5);
    light.MakeLighter(0.5);
    tinted.SetColorTheme(kRed);
    CPixelTarget target(40, 10);
    auto gm = Begin(target);
    gm->DrawImage(plain, CVizoPoint(0, 0));
    gm->DrawImage(dark, CVizoPoint(10, 0));
    gm->DrawImage(light, CVizoPoint(20, 0));
    gm->DrawImage(tinted, CVizoPoint(30, 0));
    gm->EndDraw();
    EXPECT_NEAR(128, target.Green(1, 1), 2);
    EXPECT_LT(target.Green(11, 1), 110);
    EXPECT_GT(target.Green(21, 1), 150);
    EXPECT_GT(target.Red(31, 1), target.Blue(31, 1) + 40);
    // Reads the source bitmap's memory directly after the drawing. Its lowest byte, blue, has to
    // be the original 0x80; an effect applied in place would have changed it.
    EXPECT_EQ(0x80u, static_cast<const DWORD*>([&] {
                  DIBSECTION dib{};
                  ::GetObjectW(hbmp, sizeof dib, &dib);
                  return dib.dsBm.bmBits;
              }())[0] & 0xFF);
    for (CVizoImage* image : {&plain, &dark, &light, &tinted})
        image->Destroy(TRUE);
    ::DeleteObject(hbmp);
}

TEST_F(D2DTest, PrintingDrawsThroughAScreenBitmapIntoThePageArea)
{
    // A printer DC gets the drawing once the pass ends, opaque, at the page's
    // printable area; nothing outside it is touched.
    CPixelTarget page(60, 40);
    // Makes the memory DC pass for a printer DC, so that the manager takes the printing path while
    // the pixels can still be read back.
    page.DC()->m_bPrinting = TRUE;
    CPrintInfo info;
    // Left, top, right and bottom: an area of 30 x 20 with its origin at (10, 5). Drawing
    // coordinates are relative to that origin.
    info.m_rectDraw = CRect(10, 5, 40, 25);
    CVizoGraphicsManagerD2D gm;
    gm.SetPrintInfo(&info);
    gm.BindDC(page.DC());
    ASSERT_FALSE(gm.IsBindDCFailed());
    ASSERT_TRUE(gm.BeginDraw());
    gm.FillRectangle(CVizoRect(0, 0, 5, 5), CVizoBrush(kRed));
    // Moved by (10, 5) this lands at 35 to 40 by 20 to 25, the lower right corner of the page
    // area, so the probe (37, 22) shows that the drawing arrives shifted but not scaled.
    gm.FillRectangle(CVizoRect(25, 15, 30, 20), CVizoBrush(kBlue));
    gm.EndDraw();
    // Cleared after EndDraw, because that is when the picture is copied to the page.
    page.DC()->m_bPrinting = FALSE;
    EXPECT_TRUE(page.IsRed(12, 7));
    EXPECT_EQ(255, page.Alpha(12, 7));
    EXPECT_EQ(255, page.Blue(37, 22));
    EXPECT_EQ(255, page.Alpha(30, 15)) << "undrawn parts of the area come out opaque";
    EXPECT_EQ(0u, page.Pixel(5, 2));
    EXPECT_EQ(0u, page.Pixel(45, 30));
}

TEST_F(D2DTest, DpiScaleSetsTheTargetDpi)
{
    ASSERT_TRUE(CVizoGraphicsManagerD2D::InitD2D(0, 1));
    CPixelTarget target(4, 4);
    // SetUp does not reset these two statics, so the test puts them back itself. The checks in
    // between are EXPECTs, which carry on after a failure and so still reach the restoring lines.
    const float savedX = CVizoGraphicsManagerD2D::m_fDpiX, savedY = CVizoGraphicsManagerD2D::m_fDpiY;
    CVizoGraphicsManagerD2D::m_fDpiX = CVizoGraphicsManagerD2D::m_fDpiY = 120;
    CVizoGraphicsManagerD2D gm;
    FLOAT x = 0, y = 0;
    gm.SetDPIScale(1.5);
    // The scale takes effect when the DC is bound, which is why the test binds again after
    // changing it. Here the target gets 120 * 1.5 = 180.
    gm.BindDCRect(target.DC(), target.Rect());
    gm.GetRenderTarget()->GetDpi(&x, &y);
    EXPECT_EQ(180.0f, x);
    EXPECT_EQ(180.0f, y);
    // Exactly 1 hands the choice back to the factory's default.
    gm.SetDPIScale(1.0);
    gm.BindDCRect(target.DC(), target.Rect());
    gm.GetRenderTarget()->GetDpi(&x, &y);
    FLOAT desktopX = 0, desktopY = 0;
    CVizoGraphicsManagerD2D::m_pD2DFactory->GetDesktopDpi(&desktopX, &desktopY);
    EXPECT_EQ(desktopX, x);
    CVizoGraphicsManagerD2D::m_fDpiX = savedX;
    CVizoGraphicsManagerD2D::m_fDpiY = savedY;
}

TEST_F(D2DTest, CoordinatesPastTheRasterisersRangeDrawNothing)
{
    CPixelTarget target(20, 20);
    auto gm = Begin(target);
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const CVizoBrush red(kRed);
    // Centre plus radius is 2e308, which overflows a double to infinity, and the single values are
    // already far beyond what a float can hold.
    gm->FillEllipse(CVizoEllipse(CVizoPoint(1e308, -1e308), 1e308, 1e308), red);
    gm->DrawEllipse(CVizoEllipse(CVizoPoint(10, 10), 5, 5), red, inf);
    // Comparisons with NaN are false, so a range check written as "too small or too large" would
    // let it pass.
    gm->FillRectangle(CVizoRect(nan, 0, 1e308, inf), red);
    // The value 1e30 still fits in a float, so a test for finite numbers does not catch it. Drawn,
    // the line would run almost level along the top row of the target.
    gm->DrawLine(CVizoPoint(0, 0), CVizoPoint(1e30, 10), red);
    CVizoPointsArray points;
    points.Add(CVizoPoint(0, 0));
    points.Add(CVizoPoint(1e30, 0));
    points.Add(CVizoPoint(0, 1e30));
    const CVizoPolygonGeometry huge(points);
    // This triangle would cover the whole target if it were filled. The geometry is refused with
    // null, and FillGeometry below has to cope with that.
    EXPECT_EQ(nullptr, gm->CreateGeometry(huge));
    gm->FillGeometry(huge, red);
    gm->DrawArc(CVizoEllipse(CVizoPoint(10, 10), 1e20, 1e20), 0, 90, FALSE, red);
    gm->EndDraw();
    // Checks the whole target, so a stray pixel from any of the calls above is caught. ASSERT
    // stops at the first one and reports its position.
    for (int y = 0; y < 20; y++)
        for (int x = 0; x < 20; x++)
            ASSERT_TRUE(target.IsWhite(x, y)) << x << "," << y;
}

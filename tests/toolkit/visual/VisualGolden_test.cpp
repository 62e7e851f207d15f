// A host with objects, scroll bars, a selection and a colour theme drawn
// headless and compared with golden/*.png, in the default look and an
// Office 2016 look. rebaseline-visual.sh rewrites the references.
#include "VisualTestObjects.h"
#include "../../support/PngFiles.h"
#include "gallery/RangeControlsFixture.h"

#include "VizoGraphicsManager.h"
#include "VizoVisualContainer.h"
#include "VizoVisualContainerCtrl.h"
#include "VizoVisualManager2016.h"
#include "VizoVisualThemes.h"

#include <string>
#include <vector>

namespace {

// Draws visual containers in real windows, captures the pixels and compares them with stored
// pictures. Each parameterized test follows the same path: create a host, choose its graphics
// manager, fill the container, force a repaint, pump the messages, capture, and pass the pixels on
// under a name built from the parameters. One suite covers a container in the middle of editing,
// one the scroll-bar styles on a single sheet, and one the tag cloud, tree map and tiles. The
// names tie a case to its stored picture, so the naming functions and the parameter lists have to
// change together.
struct LookParam {
    int nLook;
    bool bGDI;
};

// Adds nothing to the window fixture but the parameter, so that the test body can ask for the look
// and the manager.
class VisualGoldenTest : public RangeControlsTest, public ::testing::WithParamInterface<LookParam> {};

// The GDI flag wins over the look number, so a GDI case with another look would get the same name
// "gdi" and share its picture. Look 25 gives "look_25".
std::string LookName(const LookParam& p)
{
    if (p.bGDI)
        return "gdi";
    return p.nLook == 0 ? "default" : "look_" + std::to_string(p.nLook);
}

} // namespace

TEST_P(VisualGoldenTest, ContainerWithObjects)
{
    const LookParam p = GetParam();
    const int nLook = p.nLook;
    // The look is set before the host is created, so the window is built and painted under it from
    // the start. Look 0 leaves the active manager as it is.
    if (nLook != 0) {
        CVizoVisualThemes::ApplyThemeStyle(nLook);
        CRuntimeClass* pClass = RUNTIME_CLASS(CVizoVisualManager2016);
        // Checks that the theme table maps this look to the class about to be activated; a look
        // belonging to another class stops the test here.
        ASSERT_STREQ(pClass->m_lpszClassName, CVizoVisualThemes::GetDefaultClassName(nLook));
        CVizoVisualManager::SetActiveClass(pClass);
    }
    CVizoVisualContainerCtrl host;
    ASSERT_TRUE(host.Create(CRect(10, 10, 250, 190), Parent(), 5));
    if (p.bGDI)
        host.SetGraphicsManager(CVizoGraphicsManager::CreateInstance(1, FALSE));
    CVizoVisualContainer* c = host.GetVisualContainer();
    c->SetFillBrush(CVizoBrush(CVizoColor(RGB(255, 255, 255), 1.0)));
    c->SetOutlineBrush(CVizoBrush(CVizoColor(RGB(90, 90, 90), 1.0)));
    c->EnableScrollBars(TRUE);
    c->Add(new CTestVisual(CVizoRect(20, 20, 90, 70)));
    c->Add(new CTestVisual(CVizoRect(60, 50, 150, 110), RGB(30, 120, 220)));
    // Reaches down to y = 400 in a host 180 pixels high, so there is content to scroll to.
    auto* tall = new CTestVisual(CVizoRect(170, 30, 210, 400), RGB(40, 170, 60));
    c->Add(tall);
    // A second theme with a warm background, made current.
    const int nWarm = c->AddColorTheme(0, _T("Warm"));
    c->GetColorThemeAt(nWarm)->m_brFill = CVizoBrush(CVizoColor(RGB(255, 244, 225), 1.0));
    ASSERT_TRUE(c->SetColorTheme(nWarm, FALSE));
    // Edit mode with the grid, a rubber band under way on empty space and
    // a selected object's handles.
    c->SetEditMode(TRUE);
    c->SetEditOptions(0x2);
    // The point (100, 125) lies below the first two boxes and left of the tall one, so the press
    // starts a rubber band. No release follows, which keeps the band in the captured picture.
    c->OnMouseDown(0, CVizoPoint(100, 125));
    c->OnMouseMove(CVizoPoint(120, 140));
    c->OnMouseMove(CVizoPoint(150, 160));
    // Has to come after the press, because a press on empty space empties the selection and the
    // handles would be missing.
    c->Select(tall);
    // Repaints at once, frame included, instead of waiting for a later paint message; the capture
    // below needs finished pixels.
    host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_FRAME);
    PlatformPumpMessages();
    EXPECT_EQ(c->CheckInvariants(), "");

    CBackBuffer img;
    // The window must still exist here, so the host is destroyed at the very end.
    ASSERT_TRUE(PlatformCaptureWindow(host.GetSafeHwnd(), img));
    // Copies the picture as one run of width times height pixels, row after row.
    const std::vector<std::uint32_t> pixels(img.Bits(), img.Bits() + static_cast<size_t>(img.Width()) * img.Height());
    MatchOrRebaseline(LUMBR_TEST_DIR, "container_" + LookName(p), img.Width(), img.Height(), pixels, 2,
                      " (tests/toolkit/visual/rebaseline-visual.sh)");
    host.DestroyWindow();
}

// The default look; an Office 2016 look; the default look by the GDI manager.
INSTANTIATE_TEST_SUITE_P(Looks, VisualGoldenTest,
                         ::testing::Values(LookParam{0, false}, LookParam{25, false}, LookParam{0, true}));

namespace {

// The parameter is the kind of graphics manager, passed on to CreateInstance unless it is 0.
class VisualScrollBarGoldenTest : public RangeControlsTest, public ::testing::WithParamInterface<int> {};

} // namespace

// Scroll-bar styles 0-4 side by side (4 is drawn by the look), with the
// default and the GDI graphics manager.
TEST_P(VisualScrollBarGoldenTest, StylesZeroToFour)
{
    const int nKind = GetParam();
    constexpr int kCx = 90, kCy = 90;
    // One column for each of the five styles makes a sheet of 450 x 90; style 3 fills columns 270
    // to 359.
    CBackBuffer sheet(kCx * 5, kCy);
    for (int nStyle = 0; nStyle <= 4; ++nStyle) {
        // A new host for each style, so that no scroll or hover state carries over from the one
        // before.
        CVizoVisualContainerCtrl host;
        ASSERT_TRUE(host.Create(CRect(10, 10, 10 + kCx, 10 + kCy), Parent(), 5));
        if (nKind != 0)
            host.SetGraphicsManager(CVizoGraphicsManager::CreateInstance(nKind, FALSE));
        CVizoVisualContainer* c = host.GetVisualContainer();
        c->SetFillBrush(CVizoBrush(CVizoColor(RGB(255, 255, 255), 1.0)));
        // Larger than the 90 x 90 host in both directions, so both bars have something to scroll.
        c->Add(new CTestVisual(CVizoRect(10, 10, 200, 260)));
        c->EnableScrollBars(TRUE, nullptr, nStyle);
        // Moves the pointer onto the middle of the thumb, so the picture includes how a style
        // draws it under the mouse.
        c->GetVertScrollBar().OnMouseMove(c->GetVertScrollBar().GetThumbRect().CenterPoint());
        host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_FRAME);
        PlatformPumpMessages();
        CBackBuffer img;
        ASSERT_TRUE(PlatformCaptureWindow(host.GetSafeHwnd(), img));
        // The copy below takes kCx pixels from each row, so a narrower capture has to stop the
        // test first.
        ASSERT_EQ(img.Width(), kCx);
        for (int y = 0; y < kCy; ++y)
            std::copy(img.Row(y), img.Row(y) + kCx, sheet.Row(y) + nStyle * kCx);
        host.DestroyWindow();
    }
    const std::vector<std::uint32_t> pixels(sheet.Bits(), sheet.Bits() + static_cast<size_t>(sheet.Width()) * sheet.Height());
    MatchOrRebaseline(LUMBR_TEST_DIR, nKind == 0 ? "scrollbars_default" : "scrollbars_gdi", sheet.Width(), sheet.Height(),
                      pixels, 2, " (tests/toolkit/visual/rebaseline-visual.sh)");
}

// 0: the default graphics manager; 1: GDI.
INSTANTIATE_TEST_SUITE_P(Managers, VisualScrollBarGoldenTest, ::testing::Values(0, 1));

// ---- tag cloud, tree map and tiles, through the default and the GDI manager ----

#include "VizoGraphicsManagerGDI.h"
#include "VizoTagCloud.h"
#include "VizoTreeMap.h"
#include "VizoWinUITiles.h"

namespace {

// The order matters: SceneName uses the value as an index into its table of names.
enum class Scene { TagCloud, TreeMap, TilesHorizontal, TilesVertical };

struct SceneParam {
    Scene scene;
    bool bGDI;
};

// A tree map drawn by GDI becomes "treemap_gdi". A new scene needs its entry at the same position
// as in the enum, or the lookup picks a wrong name or reads past the table.
std::string SceneName(const SceneParam& p)
{
    static const char* names[] = {"tagcloud", "treemap", "tiles_horizontal", "tiles_vertical"};
    return std::string(names[static_cast<int>(p.scene)]) + (p.bGDI ? "_gdi" : "_default");
}

// Builds one object filled with fixed data, so that each run draws the same picture. The caller
// passes the result straight to the container.
CVizoBaseVisualObject* MakeScene(Scene scene, const CVizoRect& rect)
{
    switch (scene) {
    case Scene::TagCloud: {
        auto* cloud = new CVizoTagCloud;
        // Sorting by text makes the placement follow the words and not the order in which they are
        // added below.
        cloud->SetSortOrder(CVizoTagCloud::SortByText);
        const std::pair<const wchar_t*, double> tags[] = {
            {L"mail", 90}, {L"dns", 40}, {L"mx", 75}, {L"sort", 10}, {L"tags", 55}, {L"export", 25},
            {L"sqlite", 65}, {L"groups", 30}, {L"browse", 5}, {L"edit", 50}, {L"resolve", 100}, {L"list", 15}};
        for (const auto& [text, value] : tags)
            cloud->Add(new CVizoTagCloudElement(text, value));
        // The one element with colours and a fill of its own, so the picture also covers a tag
        // that does not take the defaults.
        cloud->Add(new CVizoTagCloudElement(_T("boxed"), 60, CVizoColor(RGB(120, 20, 20), 1.0),
                                            CVizoBrush(CVizoColor(RGB(250, 235, 200), 1.0)),
                                            CVizoColor(RGB(120, 20, 20), 1.0)));
        cloud->SetRect(rect);
        return cloud;
    }
    case Scene::TreeMap: {
        auto* map = new CVizoTreeMap;
        const COLORREF fills[] = {RGB(40, 90, 160), RGB(170, 60, 40), RGB(60, 140, 70)};
        // One row for each group. The last value of the second row is 0, which brings a node
        // without any weight into the layout.
        const double values[3][4] = {{40, 25, 12, 6}, {30, 14, 9, 0}, {20, 11, 4, 2}};
        for (int g = 0; g < 3; ++g) {
            // The caption is a single letter counted up from 'A', so the groups read A, B and C.
            auto* group = new CVizoTreeMapGroup(CVizoBrush(CVizoColor(fills[g], 1.0)),
                                                CString(std::wstring(1, static_cast<wchar_t>(L'A' + g)).c_str()),
                                                CVizoColor(RGB(255, 255, 255), 1.0));
            for (int i = 0; i < 4; ++i)
                group->AddChild(new CVizoTreeMapNode(values[g][i], CString(std::to_wstring(i).c_str())));
            map->AddGroup(group);
        }
        map->SetRect(rect);
        return map;
    }
    // Serves both tile scenes, which differ in the layout direction alone.
    default: {
        auto* view = new CVizoWinUITiles;
        view->SetHorizontalLayout(scene == Scene::TilesHorizontal);
        view->SetSquareSize(CVizoSize(90, 70));
        view->SetCaption(_T("Providers"));
        view->SetGroupCaption(1, _T("Second"), CVizoColor(), TRUE, CVizoBrush(CVizoColor(RGB(90, 150, 200), 1.0)));
        const int types[] = {0, 0, 1, 0, 2, 0, 1};
        // Each special case gets its own tile: number 1 a badge showing 0, number 2 a header and a
        // glyph badge, number 3 its own fill. Tiles 0 to 3 go to group 0 and 4 to 6 to group 1.
        for (int i = 0; i < 7; ++i) {
            auto* t = new CVizoWinUITile(CString(std::wstring(L"Tile ").append(std::to_wstring(i)).c_str()), types[i]);
            if (i == 1)
                t->SetBadgeNumber(0);
            if (i == 2) {
                t->SetHeader(_T("Header"));
                t->SetBadgeGlyph(9);
            }
            if (i == 3)
                t->SetFillBrush(CVizoBrush(CVizoColor(RGB(200, 110, 30), 1.0)));
            view->AddTile(t, i < 4 ? 0 : 1);
        }
        view->SetRect(rect);
        // Takes the fourth entry of the view's tile list, so it needs the tiles added first. The
        // picture then includes the drawing of the focused tile.
        view->SetFocusedObject(*std::next(view->GetTiles().begin(), 3));
        return view;
    }
    }
}

// Each case is a pair of scene and manager, and SceneName turns it into the name of the picture.
class VisualObjectsGoldenTest : public RangeControlsTest, public ::testing::WithParamInterface<SceneParam> {};

} // namespace

TEST_P(VisualObjectsGoldenTest, Renders)
{
    const SceneParam p = GetParam();
    CVizoVisualContainerCtrl host;
    ASSERT_TRUE(host.Create(CRect(10, 10, 370, 250), Parent(), 5));
    if (p.bGDI)
        host.SetGraphicsManager(new CVizoGraphicsManagerGDI);
    CVizoVisualContainer* c = host.GetVisualContainer();
    c->SetFillBrush(CVizoBrush(CVizoColor(RGB(255, 255, 255), 1.0)));
    // The rectangle matches the 360 x 240 host, so the scene fills the window from edge to edge.
    c->Add(MakeScene(p.scene, CVizoRect(0, 0, 360, 240)));
    host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_FRAME);
    PlatformPumpMessages();

    CBackBuffer img;
    ASSERT_TRUE(PlatformCaptureWindow(host.GetSafeHwnd(), img));
    const std::vector<std::uint32_t> pixels(img.Bits(), img.Bits() + static_cast<size_t>(img.Width()) * img.Height());
    MatchOrRebaseline(LUMBR_TEST_DIR, SceneName(p), img.Width(), img.Height(), pixels, 2,
                      " (tests/toolkit/visual/rebaseline-visual.sh)");
    host.DestroyWindow();
}

// Lists each scene with both managers. A scene added to the enum is not drawn until its two pairs
// are entered here.
INSTANTIATE_TEST_SUITE_P(Scenes, VisualObjectsGoldenTest,
                         ::testing::Values(SceneParam{Scene::TagCloud, false}, SceneParam{Scene::TagCloud, true},
                                           SceneParam{Scene::TreeMap, false}, SceneParam{Scene::TreeMap, true},
                                           SceneParam{Scene::TilesHorizontal, false},
                                           SceneParam{Scene::TilesHorizontal, true},
                                           SceneParam{Scene::TilesVertical, false},
                                           SceneParam{Scene::TilesVertical, true}));

// The static gauge base: a left click on an interactive element posts
// "DOVO_ON_GAUGE_CLICK" to the host and to the host's parent; themes,
// layers and label formats.
#include "gallery/RangeControlsFixture.h"

#include "VizoGraphicsManager.h"
#include "VizoRegisteredMessages.h"
#include "VizoStaticGaugeImpl.h"
#include "VizoVisualContainer.h"
#include "VizoVisualContainerCtrl.h"

#include <gtest/gtest.h>

namespace {

class CTestGauge : public CVizoStaticGaugeImpl {
public:
    void OnDraw(CVizoGraphicsManager*, const CVizoRect&, DWORD dwFlags) override
    {
        if (IsOnDrawLayer(dwFlags))
            ++draws;
    }
    int draws = 0;
};

class StaticGaugeTest : public RangeControlsTest {};

} // namespace

TEST_F(StaticGaugeTest, LeftClickOnAnInteractiveGaugePostsToHostAndParent)
{
    CVizoVisualContainerCtrl host;
    ASSERT_TRUE(host.Create(CRect(10, 10, 210, 160), Parent(), 5));
    auto* g = new CTestGauge;
    g->SetRect(CVizoRect(20, 20, 80, 60));
    g->SetID(42);
    host.GetVisualContainer()->Add(g);
    std::vector<std::pair<WPARAM, LPARAM>> clicks;
    ParentHook() = [&](UINT msg, WPARAM wp, LPARAM lp, LRESULT&) {
        if (msg == VIZOMSG_DOVO_ON_GAUGE_CLICK)
            clicks.emplace_back(wp, lp);
        return false;
    };

    // Not interactive, or another button: nothing.
    g->OnMouseDown(0, CVizoPoint(30, 30));
    g->OnMouseUp(0, CVizoPoint(30, 30));
    g->SetInteractive(TRUE);
    g->OnMouseDown(1, CVizoPoint(30, 30));
    g->OnMouseUp(1, CVizoPoint(30, 30));
    EXPECT_FALSE(g->IsPressed());
    PlatformPumpMessages();
    EXPECT_TRUE(clicks.empty());

    EXPECT_TRUE(g->OnMouseDown(0, CVizoPoint(30.9, 45.2)));
    EXPECT_TRUE(g->IsPressed());
    MSG msg{};
    g->OnMouseUp(0, CVizoPoint(31.7, 45.9));
    EXPECT_FALSE(g->IsPressed());
    ASSERT_TRUE(PeekMessageW(&msg, host.GetSafeHwnd(), VIZOMSG_DOVO_ON_GAUGE_CLICK, VIZOMSG_DOVO_ON_GAUGE_CLICK,
                             PM_REMOVE));
    EXPECT_EQ(msg.wParam, 42u);
    EXPECT_EQ(msg.lParam, MAKELPARAM(31, 45));
    PlatformPumpMessages();
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].first, 42u);
    EXPECT_EQ(clicks[0].second, MAKELPARAM(31, 45));
    // A release without a press is no click.
    g->OnMouseUp(0, CVizoPoint(30, 30));
    PlatformPumpMessages();
    EXPECT_EQ(clicks.size(), 1u);
    ParentHook() = nullptr;
    host.DestroyWindow();
}

TEST(StaticGaugeCoreTest, LayerThemesAndDefaults)
{
    CTestGauge g;
    g.OnDraw(nullptr, CVizoRect(), 2);
    g.SetDrawLayer(2);
    g.OnDraw(nullptr, CVizoRect(), 2);
    g.OnDraw(nullptr, CVizoRect(), 1);
    EXPECT_EQ(g.draws, 1);
    EXPECT_EQ(g.GetDefaultSize(nullptr, nullptr), CVizoSize(0, 0));
    EXPECT_EQ(g.GetDragIndex(), -1);
    EXPECT_FALSE(g.IsCaptured());
    VARIANT v;
    EXPECT_EQ(g.get_accSelection(&v), S_OK);
    EXPECT_EQ(v.vt, VT_EMPTY);

    // Themes follow the container: two after the first add, then one more.
    EXPECT_FALSE(g.SetColorTheme(0));
    EXPECT_EQ(g.AddColorTheme(0), 1);
    EXPECT_EQ(g.AddColorTheme(0), 2);
    EXPECT_TRUE(g.SetColorTheme(2));
    EXPECT_FALSE(g.RemoveColorTheme(2));
    EXPECT_TRUE(g.RemoveColorTheme(0));
    EXPECT_EQ(g.GetColorTheme(), 1);
    EXPECT_EQ(g.GetColorThemeCount(), 2);
}

TEST(StaticGaugeCoreTest, LabelFormatsTakeOneValueOnly)
{
    const struct {
        const wchar_t* format;
        const wchar_t* expected;
    } cases[] = {
        {L"%.1f", L"2.5"},        {L"%5.2f%%", L" 2.50%"}, {L"v=%g", L"v=2.5"},       {L"%s", L"2.500000"},
        {L"%d", L"2.500000"},     {L"%f %f", L"2.500000"}, {L"%n", L"2.500000"},      {L"plain", L"2.500000"},
        {L"%999999f", L"2.500000"}, {L"%", L"2.500000"},   {L"%%%.0f", L"%2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        CString out;
        CVizoGaugeImpl::FormatLabel(out, c.format, 2.49999 + 0.00001);
        EXPECT_EQ(out, CString(c.expected));
    }
}

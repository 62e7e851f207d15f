// The Office 2007 look's tab windows: fills per TYPE and state, flipped
// images for tabs at the bottom, the tab buttons' glyph under light texts.
#include "Office2007Fixture.h"
#include "VizoVmCanvas.h"

#include "VizoMenuImages.h"
#include "VizoTabWnd.h"
#include "VizoVisualManager2007.h"

namespace {

// Two 3-D tabs at a given side, tab 1 hot when asked.
class C2007TabStrip : public CVizoTabWnd {
public:
    C2007TabStrip(int location, int hot = -1, int style = 0) : CVizoTabWnd(style)
    {
        for (int i = 0; i < 2; i++)
            m_tabs.emplace_back(CString(L"Tab"), -1, nullptr, i + 1, FALSE);
        m_iActiveTab = 0;
        m_bVisualManagerStyle = TRUE;
        m_location = location;
        m_iHighlightedTab = hot;
    }
};

class Office2007TabsTest : public Office2007ThemeTest {};

} // namespace

TEST_F(Office2007TabsTest, FillIndexByTypeAndState)
{
    const struct {
        int type;
        BOOL active, hot;
        int index;
    } cases[] = {
        {20, FALSE, FALSE, 0}, {20, FALSE, TRUE, 1}, {20, TRUE, FALSE, 3}, {20, TRUE, TRUE, 4}, {35, TRUE, TRUE, 4},
        {11, FALSE, FALSE, -1}, {11, FALSE, TRUE, 0}, {11, TRUE, FALSE, 2}, {11, TRUE, TRUE, 3}, {10, FALSE, FALSE, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CVizoVisualManager2007::TabFillIndex(c.type, c.active, c.hot), c.index)
            << c.type << c.active << c.hot;

    // Drawn: below TYPE 20 a resting inactive tab keeps what lies behind it.
    CVizoVisualManager2007* p = Use(0);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->m_ctrlTab3D[0].IsValid());
    p->m_nType = 11;
    C2007TabStrip tabs(CVizoBaseTabWnd::LOCATION_TOP);
    CVmCanvas inactive(60, 20), active(60, 20);
    p->OnFillTab(inactive.DC(), CRect(0, 0, 60, 20), nullptr, 1, FALSE, &tabs);
    p->OnFillTab(active.DC(), CRect(0, 0, 60, 20), nullptr, 0, TRUE, &tabs);
    EXPECT_EQ(inactive.Count(kBack), 60 * 20);
    EXPECT_NE(active.At(30, 10), kBack);
}

TEST_F(Office2007TabsTest, TabsAtTheBottomTakeTheFlippedImage)
{
    CVizoVisualManager2007* p = Use(0);
    ASSERT_NE(p, nullptr);
    C2007TabStrip top(CVizoBaseTabWnd::LOCATION_TOP), bottom(CVizoBaseTabWnd::LOCATION_BOTTOM);
    constexpr int W = 60, H = 21;
    CVmCanvas a(W, H), b(W, H);
    p->OnFillTab(a.DC(), CRect(0, 0, W, H), nullptr, 0, TRUE, &top);
    p->OnFillTab(b.DC(), CRect(0, 0, W, H), nullptr, 0, TRUE, &bottom);
    int differ = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            differ += a.At(x, y) != b.At(x, H - 1 - y);
    EXPECT_EQ(differ, 0);
    EXPECT_FALSE(a.SameAs(b));  // the tab's own image is not symmetric
}

TEST_F(Office2007TabsTest, LightTabTextTakesTheLightGlyph)
{
    const int black = CVizoMenuImages::ImageBlack, dialog = CVizoMenuImages::ImageBlack2;
    const struct {
        int state;
        COLORREF text;
        int expected;
    } cases[] = {
        {black, RGB(101, 101, 101), 2}, {black, RGB(255, 255, 255), 2}, {black, RGB(100, 255, 255), black},
        {black, RGB(255, 255, 100), black}, {black, RGB(0, 0, 0), black}, {dialog, RGB(200, 200, 200), 2},
        {dialog, RGB(30, 30, 30), dialog},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CVizoVisualManager2007::TabButtonGlyphState(c.state, c.text), c.expected) << std::hex << c.text;
}

TEST_F(Office2007TabsTest, FlatTabsAreClippedToTheirSlant)
{
    CVizoVisualManager2007* p = Use(0);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->m_ctrlTabFlat[0].IsValid());
    C2007TabStrip flat(CVizoBaseTabWnd::LOCATION_TOP, -1, CVizoTabWnd::STYLE_FLAT);
    ASSERT_TRUE(flat.IsFlatTab());
    CVmCanvas canvas(80, 30);
    p->OnDrawTab(canvas.DC(), CRect(0, 5, 60, 25), 0, TRUE, &flat);
    EXPECT_NE(canvas.At(10, 15), kBack);  // the tab
    EXPECT_EQ(canvas.At(58, 6), kBack);   // the corner the slant cuts off
    EXPECT_EQ(canvas.At(70, 15), kBack);  // right of the tab
}

TEST_F(Office2007TabsTest, PinImageCentredAndFadedWhenDisabled)
{
    CVizoVisualManager2007* p = Use(0);
    ASSERT_NE(p, nullptr);
    // The shipped styles name no pin strip: the check and radio marks stand in for one.
    if (p->m_MenuItemMarkerPin.GetCount() == 0) {
        ASSERT_TRUE(p->m_MenuItemMarkerC.CopyTo(p->m_MenuItemMarkerPin));
    }
    ASSERT_GT(p->m_MenuItemMarkerPin.GetCount(), 0);
    const CSize size = p->GetPinSize(FALSE);
    CVmCanvas pinned(size.cx + 8, size.cy + 8, RGB(255, 255, 255)), unpinned(size.cx + 8, size.cy + 8, RGB(255, 255, 255)),
        faded(size.cx + 8, size.cy + 8, RGB(255, 255, 255));
    const CRect rect(0, 0, size.cx + 8, size.cy + 8);
    p->OnDrawPin(pinned.DC(), rect, TRUE, TRUE, FALSE);
    p->OnDrawPin(unpinned.DC(), rect, FALSE, TRUE, FALSE);
    p->OnDrawPin(faded.DC(), rect, TRUE, TRUE, TRUE);
    if (p->m_MenuItemMarkerPin.GetCount() > 1)
        EXPECT_FALSE(pinned.SameAs(unpinned));
    EXPECT_NE(pinned.Count(RGB(255, 255, 255)), (size.cx + 8) * (size.cy + 8));
    EXPECT_FALSE(pinned.SameAs(faded));
    // Centred: the border of the box stays clear.
    for (int x = 0; x < size.cx + 8; ++x)
        ASSERT_EQ(pinned.At(x, 0), RGB(255, 255, 255)) << x;
}

// The theme wrapper against a scripted visual-styles library: which part
// and state each operation asks for, and the documented FALSE or -1 paths
// for what the library answers badly.
#include "../../support/FakeUxTheme.h"
#include "VizoVmCanvas.h"
#include "../../support/VizoVmFixture.h"

#include "VizoButton.h"
#include "VizoScrollBar.h"

#include "WinStyles.h"

#include <string>

namespace {

// Draws through the active manager into a small memory canvas and reads back what the scripted
// library logged in m_fake.calls. SetUp registers the fake and then calls Reload, which rebuilds
// the record, drops the manager and empties the log, so a test body starts with no recorded calls.
// A test that counts calls clears the log between draws, and one that changes the list of theme
// classes has to call Reload again.
class VizoThemeWrapperTest : public VizoVmTest {
protected:
    void SetUp() override
    {
        VizoVmTest::SetUp();
        m_fake.Register();
        Reload();
        // A plain window class for the tests that need a real handle. Nothing here unregisters it,
        // so in later tests of one process the name is taken, the call fails and the earlier
        // registration serves.
        WNDCLASSW wc = {};
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.lpszClassName = L"VizoVmPlain";
        ::RegisterClassW(&wc);
    }
    void TearDown() override
    {
        m_fake.Unregister();
        VizoVmTest::TearDown();
    }
    // The record binds the library's bitmap call; the manager opens its handles.
    void Reload()
    {
        Rebuild();
        CVizoVisualManager::SetActiveClass(nullptr);
        m_fake.calls.clear();
    }
    CVizoVisualManager* VM() { return CVizoVisualManager::GetActive(); }
    // An empty log gives a value-initialised call, because back() on an empty vector is undefined.
    FAKE_THEME_CALL Last() { return m_fake.calls.empty() ? FAKE_THEME_CALL{} : m_fake.calls.back(); }

    CFakeUxTheme m_fake;
};

TEST_F(VizoThemeWrapperTest, CheckBoxStates)
{
    // The state is 4 * check plus 1 at rest, 2 hot, 3 pressed or 4 disabled: check 1 with hot
    // gives 4 + 2 = 6. Disabled beats pressed and pressed beats hot, as the rows with several
    // flags show. Check values out of range go to the nearest end, so -3 counts as 0 and 7 as 2.
    struct Case {
        int check;
        BOOL hot, enabled, pressed;
        int state;
    } cases[] = {
        {0, FALSE, TRUE, FALSE, 1},  {0, TRUE, TRUE, FALSE, 2},  {0, TRUE, TRUE, TRUE, 3},  {0, TRUE, FALSE, TRUE, 4},
        {1, FALSE, TRUE, FALSE, 5},  {1, TRUE, TRUE, FALSE, 6},  {1, FALSE, TRUE, TRUE, 7}, {1, FALSE, FALSE, FALSE, 8},
        {2, FALSE, TRUE, FALSE, 9},  {2, TRUE, TRUE, FALSE, 10}, {2, FALSE, TRUE, TRUE, 11}, {2, TRUE, FALSE, FALSE, 12},
        {-3, FALSE, TRUE, FALSE, 1}, {7, FALSE, TRUE, FALSE, 9},
    };
    CVmCanvas canvas(20, 20);
    for (const Case& c : cases) {
        ASSERT_TRUE(VM()->DrawCheckBox(canvas.DC(), CRect(0, 0, 13, 13), c.hot, c.check, c.enabled, c.pressed));
        EXPECT_EQ(Last().cls, L"BUTTON");
        EXPECT_EQ(Last().part, 3);
        EXPECT_EQ(Last().state, c.state) << c.check << c.hot << c.enabled << c.pressed;
    }
}

TEST_F(VizoThemeWrapperTest, RadioButtonStates)
{
    CVmCanvas canvas(20, 20);
    for (int checked = 0; checked < 2; checked++)
        for (int s = 0; s < 4; s++) {
            // At most one flag is set per round, so precedence plays no part here. Checked and
            // pressed gives 1 + 2 + 4 = 7.
            const BOOL enabled = s != 3, pressed = s == 2, hot = s == 1;
            ASSERT_TRUE(VM()->DrawRadioButton(canvas.DC(), CRect(0, 0, 13, 13), hot, checked, enabled, pressed));
            EXPECT_EQ(Last().part, 2);
            EXPECT_EQ(Last().state, 1 + s + 4 * checked);
        }
}

TEST_F(VizoThemeWrapperTest, PushButtonStates)
{
    CVmCanvas canvas(40, 20);
    ASSERT_TRUE(VM()->DrawPushButton(canvas.DC(), CRect(0, 0, 40, 20), nullptr, 0));
    EXPECT_EQ(Last().state, 1);

    HWND h = ::CreateWindowExW(0, L"VizoVmPlain", L"b", WS_POPUP, 0, 0, 40, 20, nullptr, nullptr,
                               nullptr, nullptr);
    CVizoButton button;
    button.Attach(h);
    // In the fourth row pushed, hot and default are all set and disabled still wins with 4; the
    // third shows pushed winning over hot. Default on an otherwise idle button gives 5.
    struct Case {
        BOOL enabled, pushed, hot, def;
        int state;
    } cases[] = {{TRUE, FALSE, FALSE, FALSE, 1}, {TRUE, FALSE, TRUE, FALSE, 2}, {TRUE, TRUE, TRUE, FALSE, 3},
                 {FALSE, TRUE, TRUE, TRUE, 4},   {TRUE, FALSE, FALSE, TRUE, 5}};
    for (const Case& c : cases) {
        ::EnableWindow(h, c.enabled);
        button.m_bPushed = c.pushed;
        button.m_bHighlighted = c.hot;
        button.m_bDefaultButton = c.def;
        ASSERT_TRUE(VM()->DrawPushButton(canvas.DC(), CRect(0, 0, 40, 20), &button, 0));
        EXPECT_EQ(Last().part, 1);
        EXPECT_EQ(Last().state, c.state);
    }
    button.Detach();
    ::DestroyWindow(h);
}

TEST_F(VizoThemeWrapperTest, ScrollBarArrowsAndRightToLeft)
{
    CVmCanvas canvas(20, 20);
    HWND h = ::CreateWindowExW(0, L"VizoVmPlain", L"s", WS_POPUP, 0, 0, 100, 17, nullptr, nullptr,
                               nullptr, nullptr);
    CVizoScrollBar bar;
    bar.Attach(h);
    // s picks the state within a group of four, and the groups follow each other: vertical first 1
    // to 4, vertical second 5 to 8, horizontal first 9 to 12, horizontal second 13 to 16.
    // Horizontal, second button, s 3 gives 3 + 4 + 8 = 15.
    for (int horz = 0; horz < 2; horz++)
        for (int first = 1; first >= 0; first--)
            for (int s = 1; s <= 4; s++) {
                VM()->OnDrawScrollBarArrowButton(canvas.DC(), &bar, CRect(0, 0, 17, 17), horz, s == 2, s == 3, first,
                                                 s == 4);
                EXPECT_EQ(Last().cls, L"SCROLLBAR");
                EXPECT_EQ(Last().part, 1);
                EXPECT_EQ(Last().state, s + (first ? 0 : 4) + (horz ? 8 : 0));
            }
    // Right to left: the first button of a horizontal bar is the right one.
    ::SetWindowLongW(h, GWL_EXSTYLE, WS_EX_LAYOUTRTL);
    // Left to right this call would give 1 + 8 = 9; mirrored it takes the second button's group, 1
    // + 4 + 8 = 13.
    VM()->OnDrawScrollBarArrowButton(canvas.DC(), &bar, CRect(0, 0, 17, 17), TRUE, FALSE, FALSE, TRUE, FALSE);
    EXPECT_EQ(Last().state, 13);
    VM()->OnDrawScrollBarArrowButton(canvas.DC(), &bar, CRect(0, 0, 17, 17), FALSE, FALSE, FALSE, TRUE, FALSE);
    EXPECT_EQ(Last().state, 1);
    bar.Detach();
    ::DestroyWindow(h);
}

TEST_F(VizoThemeWrapperTest, ProgressParts)
{
    CVmCanvas canvas(120, 20);
    const CRect whole(0, 0, 100, 10), chunk(0, 0, 50, 10);
    // The last three arguments are position, minimum and maximum. The track is asked for before
    // the chunk, because the chunk goes on top of it.
    ASSERT_TRUE(VM()->DrawProgressBar(canvas.DC(), whole, chunk, FALSE, FALSE, 5, 0, 10));
    ASSERT_EQ(m_fake.calls.size(), 2u);
    EXPECT_EQ(m_fake.calls[0].part, 11);
    EXPECT_EQ(m_fake.calls[1].part, 5);
    EXPECT_EQ(m_fake.calls[1].rect.left, 1); // one pixel off the left edge
    EXPECT_TRUE(m_fake.calls[1].clipped);
    m_fake.calls.clear();
    // Same rectangles with the vertical flag: both parts are one number higher, and the pixel is
    // taken off the bottom edge, 10 becoming 9.
    ASSERT_TRUE(VM()->DrawProgressBar(canvas.DC(), whole, chunk, FALSE, TRUE, 5, 0, 10));
    ASSERT_EQ(m_fake.calls.size(), 2u);
    EXPECT_EQ(m_fake.calls[0].part, 12);
    EXPECT_EQ(m_fake.calls[1].part, 6);
    EXPECT_EQ(m_fake.calls[1].rect.bottom, 9);

    // Position at the minimum: the track only; marquee draws when min != max.
    m_fake.calls.clear();
    VM()->DrawProgressBar(canvas.DC(), whole, chunk, FALSE, FALSE, 0, 0, 10);
    EXPECT_EQ(m_fake.calls.size(), 1u);
    m_fake.calls.clear();
    VM()->DrawProgressBar(canvas.DC(), whole, chunk, TRUE, FALSE, 0, 0, 10);
    EXPECT_EQ(m_fake.calls.size(), 2u);
    m_fake.calls.clear();
    VM()->DrawProgressBar(canvas.DC(), whole, chunk, TRUE, FALSE, 0, 5, 5);
    EXPECT_EQ(m_fake.calls.size(), 1u);
}

TEST_F(VizoThemeWrapperTest, StatusBarProgressWithoutTotalDrawsTheTrackOnly)
{
    CVmCanvas canvas(120, 20, RGB(1, 2, 3));
    // A total of 0 gives nothing to divide by, so there is no chunk. The fake only records here,
    // so a changed pixel could come only from the manager's own drawing.
    EXPECT_TRUE(VM()->DrawStatusBarProgress(canvas.DC(), nullptr, CRect(0, 0, 100, 20), 0, 40, 0, 0, 0, TRUE));
    ASSERT_EQ(m_fake.calls.size(), 1u);
    EXPECT_EQ(m_fake.calls[0].part, 11);
    EXPECT_EQ(canvas.Count(RGB(1, 2, 3)), 120 * 20); // no text
    // Beyond the total: the chunk stops at the pane's edge.
    m_fake.calls.clear();
    EXPECT_TRUE(VM()->DrawStatusBarProgress(canvas.DC(), nullptr, CRect(0, 0, 100, 20), 10, 400, 0, 0, 0, FALSE));
    ASSERT_EQ(m_fake.calls.size(), 2u);
    EXPECT_EQ(m_fake.calls[1].rect.right, 100);
}

TEST_F(VizoThemeWrapperTest, ThemeSchemeByName)
{
    // The result is 1, 2 or 3 for the three known colour names and 0 for a theme or name that is
    // not known. The folder counts as well as the file name: a Luna.msstyles under Royale gives 0.
    struct Case {
        const wchar_t* path;
        const wchar_t* color;
        int expect;
    } cases[] = {
        {L"C:\\Windows\\Resources\\Themes\\Luna\\Luna.msstyles", L"NormalColor", 1},
        {L"C:\\Themes\\Luna.msstyles", L"HomeStead", 2},
        {L"C:\\Themes\\Luna.msstyles", L"Metallic", 3},
        {L"C:\\Themes\\Royale\\Luna.msstyles", L"Metallic", 0},
        {L"C:\\Themes\\Aero.msstyles", L"NormalColor", 1},
        {L"C:\\Themes\\Zune.msstyles", L"NormalColor", 0},
        {L"C:\\Themes\\Luna.msstyles", L"Sky", 0},
    };
    // The accent hint reads as something other than 1 (a failing read: 0).
    m_fake.colors[3823] = 0;
    for (const Case& c : cases) {
        m_fake.themePath = c.path;
        m_fake.colorName = c.color;
        EXPECT_EQ(VM()->GetStandardThemeScheme(), c.expect) << c.path << " " << c.color;
    }
    // An overlong name is cut at the buffer: not one of the known themes.
    m_fake.themePath = std::wstring(400, L'x') + L"\\Luna.msstyles";
    EXPECT_EQ(VM()->GetStandardThemeScheme(), 0);
    // The accent hint answering 1 means no standard scheme.
    m_fake.themePath = L"Luna.msstyles";
    m_fake.colorName = L"NormalColor";
    m_fake.colors[3823] = 1;
    EXPECT_EQ(VM()->GetStandardThemeScheme(), 0);
    // With no entry the read fails. The path and colour name would give 1 on their own, so the 0
    // comes from the failed read.
    m_fake.colors.erase(3823);
    EXPECT_EQ(VM()->GetStandardThemeScheme(), 0);
    m_fake.nameFails = true;
    EXPECT_EQ(VM()->GetStandardThemeScheme(), -1);
}

TEST_F(VizoThemeWrapperTest, CaptionBitmapUnderEightPixelsStaysUnavailable)
{
    UseWindowsVersion(6, 1, 7601);
    CVizoVisualManager::SetActiveClass(nullptr);
    CVmCanvas canvas(30, 30);
    const CRect r(0, 0, 25, 21);
    void* pBits = nullptr;
    // One row short of eight, against 8 * 21 = 168 rows for the good one, eight times the button's
    // height.
    HBITMAP hSmall = CVizoDrawManager::CreateBitmap32(CSize(25, 7), &pBits);
    HBITMAP hGood = CVizoDrawManager::CreateBitmap32(CSize(25, 8 * 21), &pBits);
    m_fake.captionBitmap = hSmall;
    EXPECT_FALSE(VM()->DrawCaptionButtonBackground(canvas.DC(), r, FALSE, FALSE, TRUE, TRUE));
    m_fake.captionBitmap = hGood;
    // The good bitmap alone changes nothing: the manager stays with the result of its earlier
    // attempt until OpenThemeHandles runs again.
    EXPECT_FALSE(VM()->DrawCaptionButtonBackground(canvas.DC(), r, FALSE, FALSE, TRUE, TRUE));
    VM()->OpenThemeHandles();
    EXPECT_TRUE(VM()->DrawCaptionButtonBackground(canvas.DC(), r, FALSE, FALSE, TRUE, TRUE));
    m_fake.captionBitmap = nullptr;
    ::DeleteObject(hSmall);
    ::DeleteObject(hGood);
}

TEST_F(VizoThemeWrapperTest, MissingClassesFallBack)
{
    // Needs the Reload that follows, since the handles opened in SetUp came from the earlier list.
    m_fake.classes = {L"WINDOW"};
    Reload();
    CVmCanvas canvas(20, 20);
    EXPECT_FALSE(VM()->DrawCheckBox(canvas.DC(), CRect(0, 0, 13, 13), FALSE, 1, TRUE, FALSE));
    EXPECT_FALSE(VM()->DrawProgressBar(canvas.DC(), CRect(0, 0, 13, 13), CRect(0, 0, 5, 13), FALSE, FALSE, 2, 0, 5));
    // The combo border differs from the two above: it answers TRUE with no theme of its own open,
    // and the empty log at the end shows that it asked for no part.
    EXPECT_TRUE(VM()->DrawComboBorder(canvas.DC(), CRect(0, 0, 13, 13), FALSE, FALSE, FALSE));
    // No REBAR theme: the bar face.
    VM()->FillRebarPane(canvas.DC(), nullptr, CRect(0, 0, 20, 20));
    EXPECT_EQ(canvas.At(3, 3), GD().m_clrBarFace);
    EXPECT_TRUE(m_fake.calls.empty());
}

} // namespace

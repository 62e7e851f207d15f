// Named colour themes of a visual container, and how its objects follow.
#include "VisualTestObjects.h"
#include "VizoVisualContainer.h"

#include <gtest/gtest.h>

namespace {

// Records the theme calls the container makes on its objects.
class CThemedVisual : public CTestVisual {
public:
    using CTestVisual::CTestVisual;
    // Records only the index and never calls the base class, so the object's own colours stay as
    // they are and a test sees just what the container asked for.
    BOOL SetColorTheme(int nTheme, BOOL) override
    {
        calls.push_back("set " + std::to_string(nTheme));
        return TRUE;
    }
    int AddColorTheme(int nFrom) override
    {
        calls.push_back("add " + std::to_string(nFrom));
        return 0;
    }
    BOOL RemoveColorTheme(int nTheme) override
    {
        calls.push_back("remove " + std::to_string(nTheme));
        return TRUE;
    }
    void SaveColorTheme() override { calls.push_back("save"); }
    void SetColorThemeCount(int n) override { calls.push_back("count " + std::to_string(n)); }
    std::vector<std::string> calls;
};

// Fully opaque, so the colour comparisons below differ only in their RGB part.
CVizoBrush Solid(COLORREF c) { return CVizoBrush(CVizoColor(c, 1.0)); }

} // namespace

TEST(VisualContainerThemeTest, AddMakesDefaultFirstAndCopiesByIndex)
{
    CVizoVisualContainer c;
    c.SetRect(CVizoRect(0, 0, 200, 100));
    c.SetFillBrush(Solid(RGB(10, 20, 30)));
    auto* o = new CThemedVisual(CVizoRect(10, 10, 20, 20));
    c.Add(o);

    // One call takes the container from no themes to two: the current look becomes theme 0 and the
    // copy of it gets index 1, which is the value returned.
    EXPECT_EQ(1, c.AddColorTheme(0));
    ASSERT_EQ(2, c.GetColorThemeCount());
    EXPECT_EQ(CString(_T("Default")), c.GetColorThemeName(0));
    EXPECT_EQ(CString(_T("Theme 2")), c.GetColorThemeName(1));
    EXPECT_EQ(CVizoColor(RGB(10, 20, 30), 1.0), c.GetColorThemeAt(1)->m_brFill.GetColor());

    // A copy of theme 1, not of the current colours; index 7 is out of range.
    c.GetColorThemeAt(1)->m_brFill = Solid(RGB(200, 0, 0));
    EXPECT_EQ(2, c.AddColorTheme(1, _T("Red")));
    EXPECT_EQ(3, c.AddColorTheme(7));
    EXPECT_EQ(CString(_T("Red")), c.GetColorThemeName(2));
    EXPECT_EQ(CString(_T("Theme 4")), c.GetColorThemeName(3));
    EXPECT_EQ(CVizoColor(RGB(200, 0, 0), 1.0), c.GetColorThemeAt(2)->m_brFill.GetColor());
    EXPECT_EQ(CVizoColor(RGB(10, 20, 30), 1.0), c.GetColorThemeAt(3)->m_brFill.GetColor());
    // The last entry is "add 0", not "add 7": the index is already corrected when it reaches the
    // objects, so container and objects copy from the same theme.
    EXPECT_EQ((std::vector<std::string>{"add 0", "add 1", "add 0"}), o->calls);
    // Adding themes selects none of them; the current index stays -1 until SetColorTheme is
    // called.
    EXPECT_EQ(-1, c.GetColorTheme());
    EXPECT_EQ("", c.CheckInvariants());
}

TEST(VisualContainerThemeTest, SwitchingAppliesColoursAndKeepsDesignEditsOnlyInEditMode)
{
    // Both runs take the same steps; only the colour expected in theme 0 at the end differs.
    for (BOOL bEdit : {FALSE, TRUE}) {
        SCOPED_TRACE(bEdit ? "edit mode" : "run mode");
        CVizoVisualContainer c;
        c.SetRect(CVizoRect(0, 0, 200, 100));
        c.SetFillBrush(Solid(RGB(255, 255, 255)));
        auto* o = new CThemedVisual(CVizoRect(10, 10, 20, 20));
        c.Add(o);
        c.AddColorTheme(0, _T("Dark"));
        CVizoVisualContainerColorTheme* dark = c.GetColorThemeAt(1);
        dark->m_brFill = Solid(RGB(30, 30, 30));
        dark->m_brOutline = Solid(RGB(90, 90, 90));
        dark->m_ScrollBarColorTheme = CVizoVisualScrollBarColorTheme(CVizoColor(RGB(40, 40, 40), 1.0));
        dark->m_ScrollBarColorTheme.m_brButtonPressed = Solid(RGB(255, 0, 0));
        // Theme 0 must be the current one before the fill is changed, because a switch can only
        // write edits back to the theme it leaves.
        ASSERT_TRUE(c.SetColorTheme(0, FALSE));
        c.SetEditMode(bEdit);

        // Theme 0 holds white and the container now shows green. Leaving for Dark writes green
        // into theme 0 in edit mode; in run mode theme 0 stays white and the green is lost.
        c.SetFillBrush(Solid(RGB(0, 128, 0))); // changed by code or by the designer
        ASSERT_TRUE(c.SetColorThemeByName(_T("Dark"), FALSE));
        EXPECT_EQ(1, c.GetColorTheme());
        EXPECT_EQ(CVizoColor(RGB(30, 30, 30), 1.0), c.GetFillBrush().GetColor());
        EXPECT_EQ(CVizoColor(RGB(90, 90, 90), 1.0), c.GetOutlineBrush().GetColor());
        for (CVizoVisualScrollBar* bar : {&c.GetVertScrollBar(), &c.GetHorzScrollBar()}) {
            EXPECT_EQ(CVizoColor(RGB(40, 40, 40), 1.0), bar->m_ColorTheme.m_brFace.GetColor());
            // The pressed colour is remade from the thumb, not kept from the theme.
            EXPECT_FALSE(bar->m_ColorTheme.m_brButtonPressed.IsEmpty());
            EXPECT_NE(CVizoColor(RGB(255, 0, 0), 1.0), bar->m_ColorTheme.m_brButtonPressed.GetColor());
        }
        EXPECT_EQ(bEdit ? CVizoColor(RGB(0, 128, 0), 1.0) : CVizoColor(RGB(255, 255, 255), 1.0),
                  c.GetColorThemeAt(0)->m_brFill.GetColor());
        EXPECT_EQ("set 1", o->calls.back());

        // The same index only marks the objects dirty.
        o->calls.clear();
        // Cleared first, so the dirty flag checked below can only come from the repeated
        // SetColorTheme call.
        o->SetDirty(FALSE);
        EXPECT_TRUE(c.SetColorTheme(1, FALSE));
        EXPECT_TRUE(o->calls.empty());
        EXPECT_TRUE(o->IsDirty());

        // With two themes only 0 and 1 are valid. A refused switch must leave the current index at
        // 1.
        EXPECT_FALSE(c.SetColorTheme(2, FALSE));
        EXPECT_FALSE(c.SetColorTheme(-1, FALSE));
        EXPECT_FALSE(c.SetColorThemeByName(_T("Nope"), FALSE));
        EXPECT_EQ(1, c.GetColorTheme());
    }
}

TEST(VisualContainerThemeTest, RemoveKeepsTheCurrentThemeAndJoinersFollow)
{
    CVizoVisualContainer c;
    c.SetRect(CVizoRect(0, 0, 200, 100));
    auto* o = new CThemedVisual(CVizoRect(10, 10, 20, 20));
    c.Add(o);
    c.AddColorTheme(0, _T("A"));
    c.AddColorTheme(0, _T("B"));
    // The list is now Default, A, B, and B at index 2 is current.
    ASSERT_TRUE(c.SetColorTheme(2, FALSE));
    o->calls.clear();

    EXPECT_FALSE(c.RemoveColorTheme(2)); // the current one
    EXPECT_FALSE(c.RemoveColorTheme(3));
    // Removing an entry below the current one shifts the rest down: B moves from 2 to 1, and the
    // current index must drop with it or it would point past the end of the two themes left.
    EXPECT_TRUE(c.RemoveColorTheme(0));
    EXPECT_EQ(1, c.GetColorTheme());
    EXPECT_EQ(CString(_T("B")), c.GetColorThemeName(1));
    // The two refused removals never reach the object, and no "set" follows the accepted one,
    // since the current colours are still those of B.
    EXPECT_EQ((std::vector<std::string>{"remove 0"}), o->calls);

    c.SaveColorTheme();
    EXPECT_EQ("save", o->calls.back());

    auto* joiner = new CThemedVisual(CVizoRect(30, 30, 40, 40));
    // An object that joins late is told the number of themes first and the current index second,
    // so that index 1 already exists when it is selected.
    c.Add(joiner);
    EXPECT_EQ((std::vector<std::string>{"count 2", "set 1"}), joiner->calls);
    EXPECT_EQ("", c.CheckInvariants());
}

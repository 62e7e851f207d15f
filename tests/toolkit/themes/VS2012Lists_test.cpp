// The VS2012 family's list boxes, list controls, headers, trees and property
// lists: the accent selection of a focused control, the grey of an
// unfocused one, flat header cells, property name cells by state, the VS2019
// blue differences and the fallback to the base look.
#include "VS2012DrawFixture.h"

#include "VizoHeaderCtrl.h"
#include "VizoListBox.h"
#include "VizoListCtrl.h"
#include "VizoPropertyListCtrl.h"
#include "VizoTreeCtrl.h"

namespace vs2012lists_test {

// Fixed numbers rather than values read back from the manager, so a wrong colour calculation
// cannot agree with itself.
constexpr COLORREF kAccent = RGB(0, 122, 204);
constexpr COLORREF kLightShadow = RGB(204, 206, 219);
constexpr COLORREF kDarkLight = RGB(90, 90, 90);
constexpr COLORREF kLightText = RGB(30, 30, 30);

// Focus needs real windows, so only the test that depends on it calls MakeWindows. The others pass
// null or controls without a window.
class VS2012ListsTest : public VS2012DrawTest {
protected:
    // A void helper because ASSERT_TRUE leaves by a plain return. The parent comes first since
    // both controls are its children.
    void MakeWindows()
    {
        ASSERT_TRUE(m_parent.CreateEx(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
        ASSERT_TRUE(m_list.Create(L"STATIC", L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), &m_parent, 1));
        ASSERT_TRUE(m_tree.Create(L"STATIC", L"", WS_CHILD | WS_VISIBLE, CRect(100, 0, 200, 100), &m_parent, 2));
    }
    void TearDown() override
    {
        // No handle exists unless MakeWindows ran. Destroying the parent takes its child windows
        // along, and it happens before the base class tears down its own set-up.
        if (m_parent.GetSafeHwnd())
            m_parent.DestroyWindow();
        VS2012DrawTest::TearDown();
    }
    CWnd m_parent;
    CVizoListCtrl m_list;
    CVizoTreeCtrl m_tree;
};

// ---- selection of list and tree controls ----

TEST_F(VS2012ListsTest, SelectionIsTheAccentOnlyWhileTheControlHasTheFocus)
{
    MakeWindows();
    struct Case {
        const char* name;
        VS::Style style;
        BOOL listFocused;
        COLORREF listBack, listText, treeBack, treeText;
    } cases[] = {
        {"light, list focused", VS::VS2012_Light, TRUE, kAccent, RGB(255, 255, 255), kLightShadow, kLightText},
        {"light, tree focused", VS::VS2012_Light, FALSE, kLightShadow, kLightText, kAccent, RGB(255, 255, 255)},
        {"dark, tree focused: the bar light for the list", VS::VS2012_Dark, FALSE, kDarkLight, RGB(241, 241, 241),
         kAccent, RGB(255, 255, 255)},
    };
    for (const Case& c : cases) {
        // The cast below gives both arms of the conditional one lvalue type, CWnd, so SetFocus
        // reaches the member itself. The manager is built before the focus moves, so it has to
        // look the focus up at each query.
        auto vm = Make<CVs2012Draw>(c.style);
        (c.listFocused ? static_cast<CWnd&>(m_list) : m_tree).SetFocus();
        EXPECT_EQ(vm->GetListCtrlItemBkColor(&m_list, 0), c.listBack) << c.name;
        EXPECT_EQ(vm->GetListCtrlItemTextColor(&m_list, 0), c.listText) << c.name;
        EXPECT_EQ(vm->GetTreeCtrlItemBkColor(&m_tree, 0, TRUE), c.treeBack) << c.name;
        EXPECT_EQ(vm->GetTreeCtrlItemTextColor(&m_tree, 0, TRUE), c.treeText) << c.name;
        // An unselected item shows the window colour whether or not the tree has the focus.
        EXPECT_EQ(vm->GetTreeCtrlItemBkColor(&m_tree, 0, FALSE), vm->m_clrWindow) << c.name;
    }
    // VS2019 blue: its light face when focused, the bar face otherwise, bar text always.
    auto vs2019 = Make<CVs2019Draw>(VS::VS2012_Blue);
    m_list.SetFocus();
    EXPECT_EQ(vs2019->GetListCtrlItemBkColor(&m_list, 0), RGB(180, 200, 255));
    EXPECT_EQ(vs2019->GetTreeCtrlItemBkColor(&m_tree, 0, TRUE), GD().m_clrBarFace);
    EXPECT_EQ(vs2019->GetListCtrlItemTextColor(&m_list, 0), GD().m_clrBarText);
}

TEST_F(VS2012ListsTest, ListItemTextContrastsWithTheAccentHighlight)
{
    // The default highlight is RGB(0, 170, 255): red is not above 128, so it counts as dark and
    // gets the light text.
    auto deep = Make<CVs2012Draw>(VS::VS2012_Light);
    EXPECT_EQ(deep->GetListItemTextColor(nullptr, TRUE), RGB(241, 241, 241));
    EXPECT_EQ(deep->GetListItemBkColor(nullptr, TRUE), deep->m_clrAccentHighlight);
    // Its highlight keeps every byte above 128.
    auto pale = Make<CVs2012Draw>(VS::VS2012_Light, VS::AccentColorCustom, RGB(240, 225, 200));
    EXPECT_EQ(pale->GetListItemTextColor(nullptr, TRUE), RGB(30, 30, 30));
    EXPECT_EQ(pale->GetListItemTextColor(nullptr, FALSE), GD().m_clrBarText);
}

TEST_F(VS2012ListsTest, SortedColumnIsTheBarLightOnlyInTheDarkStyle)
{
    auto dark = Make<CVs2012Draw>(VS::VS2012_Dark);
    EXPECT_EQ(dark->GetListCtrlSortedColumnColor(nullptr), kDarkLight);
    auto light = Make<CVs2012Draw>(VS::VS2012_Light);
    // The qualified call skips virtual dispatch and runs the VS2010 code on the same object, so
    // the expectation follows that class if its colour changes.
    EXPECT_EQ(light->GetListCtrlSortedColumnColor(nullptr),
              light->CVizoVisualManagerVS2010::GetListCtrlSortedColumnColor(nullptr));
}

TEST_F(VS2012ListsTest, ListBoxItemsFillByState)
{
    auto vm = Make<CVs2012Draw>(VS::VS2012_Light);
    CVmCanvas canvas(40, 16);
    // The return value is the text colour that goes with the fill. One canvas serves all three
    // calls, so each check also proves that the new fill covered the last one.
    EXPECT_EQ(vm->OnFillListBoxItem(canvas.DC(), nullptr, 0, CRect(0, 0, 40, 16), FALSE, FALSE), GD().m_clrBarText);
    EXPECT_EQ(canvas.At(5, 5), vm->m_clrWindow);
    EXPECT_EQ(vm->OnHighlightListBoxItem(canvas.DC(), nullptr, 0, CRect(0, 0, 40, 16), FALSE, TRUE),
              RGB(255, 255, 255));
    EXPECT_EQ(canvas.At(5, 5), kAccent);
    // Here the method paints the hover colour but returns kNone, so it names no text colour of its
    // own.
    EXPECT_EQ(vm->OnHighlightListBoxItem(canvas.DC(), nullptr, 0, CRect(0, 0, 40, 16), TRUE, FALSE), kNone);
    EXPECT_EQ(canvas.At(5, 5), vm->m_highlightColor);
}

// ---- headers ----

TEST_F(VS2012ListsTest, ThemedHeaderCellsAreFlatAndFramed)
{
    auto vm = Make<CVs2012Draw>(VS::VS2012_Light);
    CVizoHeaderCtrl header;
    // Without this flag the header gets the inherited drawing, as the next test shows.
    header.m_bVisualManagerStyle = TRUE;
    struct Case {
        const char* name;
        BOOL pressed, hot;
        COLORREF fill, text;
    } cases[] = {
        {"at rest: the dialog background", FALSE, FALSE, RGB(239, 239, 242), kLightText},
        {"hot: the hover fill", FALSE, TRUE, RGB(254, 254, 254), kLightText},
        {"pressed: the pressed fill, the pressed text", TRUE, FALSE, kAccent, RGB(255, 255, 255)},
    };
    for (const Case& c : cases) {
        // The drawing call takes the hot state from the header object, while
        // GetHeaderCtrlTextColor gets it as an argument, so both are set from the same case.
        header.m_bDrawingHotItem = c.hot;
        CVmCanvas canvas(60, 20);
        CRect rect(0, 0, 60, 20);
        vm->OnDrawHeaderItemBorder(&header, canvas.DC(), rect, c.pressed);
        EXPECT_EQ(canvas.At(30, 10), c.fill) << c.name;
        // The samples are the middle, the left edge and the last pixel inside the rectangle, (59,
        // 19), as right and bottom are exclusive.
        EXPECT_EQ(canvas.At(0, 10), kLightShadow) << c.name;
        EXPECT_EQ(canvas.At(59, 19), kLightShadow) << c.name;
        EXPECT_EQ(vm->GetHeaderCtrlTextColor(&header, c.pressed, c.hot), c.text) << c.name;
    }
}

TEST_F(VS2012ListsTest, HeaderOutsideTheManagerStyleKeepsTheBaseLookInEveryStyle)
{
    CVizoHeaderCtrl header; // the toolkit-wide default is off
    for (VS::Style style : {VS::VS2012_Light, VS::VS2012_Dark, VS::VS2012_Blue}) {
        auto vm = Make<CVs2012Draw>(style);
        CVmCanvas mine(60, 20), theirs(60, 20);
        // Each call gets its own rectangle, so that a change made by the first could not shift the
        // second picture.
        CRect rect(0, 0, 60, 20), rect2(rect);
        vm->OnDrawHeaderItemBorder(&header, mine.DC(), rect, TRUE);
        vm->CVizoVisualManagerVS2010::OnDrawHeaderItemBorder(&header, theirs.DC(), rect2, TRUE);
        EXPECT_TRUE(mine.SameAs(theirs)) << style;
        EXPECT_EQ(vm->GetHeaderCtrlTextColor(&header, TRUE, FALSE),
                  vm->CVizoVisualManagerVS2010::GetHeaderCtrlTextColor(&header, TRUE, FALSE))
            << style;
    }
}

// ---- property lists ----

TEST_F(VS2012ListsTest, PropertyNameCellByStateAndValue)
{
    CVizoPropertyListCtrl list;
    list.m_bVisualManagerStyle = TRUE;
    CVizoProp withValue, group;
    group.m_bHasValue = FALSE;
    struct Case {
        const char* name;
        VS::Style style;
        BOOL selected;
        CVizoProp* prop;
        COLORREF fill, text;
    } cases[] = {
        {"selected: the accent highlight, light text on it", VS::VS2012_Light, TRUE, &withValue, RGB(0, 170, 255),
         RGB(241, 241, 241)},
        {"selected group", VS::VS2012_Light, TRUE, &group, RGB(0, 170, 255), RGB(192, 192, 192)},
        {"at rest: the bar shadow", VS::VS2012_Light, FALSE, &withValue, kLightShadow, kLightText},
        {"group at rest: grey text", VS::VS2012_Light, FALSE, &group, kLightShadow, kNone},
        {"dark group at rest: the bar light, dark-shadow text", VS::VS2012_Dark, FALSE, &group, kDarkLight,
         RGB(190, 190, 190)},
        {"blue selected: the hover fill", VS::VS2012_Blue, TRUE, &withValue, RGB(255, 240, 208), RGB(27, 41, 62)},
    };
    for (const Case& c : cases) {
        auto vm = Make<CVs2012Draw>(c.style);
        CVmCanvas canvas(50, 16);
        const COLORREF text = vm->OnFillPropListNameCell(canvas.DC(), c.prop, &list, CRect(0, 0, 50, 16), c.selected);
        EXPECT_EQ(canvas.At(25, 8), c.fill) << c.name;
        // kNone is only a marker in the table. It stands for the global grey text, which is looked
        // up after the case's manager has been built.
        EXPECT_EQ(text, c.text == kNone ? GD().m_clrGrayedText : c.text) << c.name;
    }
}

TEST_F(VS2012ListsTest, PropertyListAreasAndTextColours)
{
    CVizoPropertyListCtrl themed, plain;
    // Here m_bOwnLook turns the themed colours on, where the other tests set
    // m_bVisualManagerStyle. The plain list leaves both at their defaults and keeps the inherited
    // colours.
    themed.m_bOwnLook = TRUE;
    auto vm = Make<CVs2012Draw>(VS::VS2012_Light);
    CVmCanvas canvas(20, 20);
    COLORREF clrBack = 0;
    // The background call gives two results besides painting: the text colour as its return value
    // and the back colour through the reference, which starts at 0 so that an untouched value
    // would show.
    EXPECT_EQ(vm->OnFillPropListBackground(canvas.DC(), &themed, CRect(0, 0, 20, 20), clrBack), GD().m_clrBarText);
    EXPECT_EQ(clrBack, vm->m_clrWindow);
    EXPECT_EQ(canvas.At(5, 5), vm->m_clrWindow);
    // The meaning of the return value differs by area: the menu border colour here, the edit
    // border colour for the commands area below.
    EXPECT_EQ(vm->OnFillPropListDescriptionArea(canvas.DC(), &themed, CRect(0, 0, 20, 20)), vm->m_menuBorderColor);
    EXPECT_EQ(canvas.At(5, 5), RGB(239, 239, 242));
    EXPECT_EQ(vm->GetPropListCommandTextColor(&themed), vm->m_clrAccentText);
    EXPECT_EQ(vm->GetPropListGroupTextColor(&themed), RGB(30, 30, 30));
    EXPECT_EQ(vm->GetPropListGroupColor(&plain), vm->CVizoVisualManagerVS2010::GetPropListGroupColor(&plain))
        << "a list in its own style";
    auto dark = Make<CVs2012Draw>(VS::VS2012_Dark);
    EXPECT_EQ(dark->OnFillPropListCommandsArea(canvas.DC(), &themed, CRect(0, 0, 20, 20)), dark->m_clrEditBorder);
}

// ---- fallback ----

TEST_F(VS2012ListsTest, FallbackAnswersAsTheVS2010Look)
{
    CVizoPropertyListCtrl themed;
    themed.m_bVisualManagerStyle = TRUE;
    for (int mode = 0; mode < 2; mode++) {
        // The mode is set before the manager is built, so that its colours are computed under the
        // fallback.
        UseFallback(mode);
        // In the dark style the family's own answers differ from the inherited ones: the sorted
        // column, for one, has a special colour only there. In the light style that check would
        // pass even without a fallback.
        auto vm = Make<CVs2012Draw>(VS::VS2012_Dark);
        CVizoVisualManagerVS2010& base = *vm;
        EXPECT_EQ(vm->GetListCtrlItemBkColor(nullptr, 0), base.CVizoVisualManagerVS2010::GetListCtrlItemBkColor(nullptr, 0))
            << mode;
        EXPECT_EQ(vm->GetTreeCtrlItemBkColor(nullptr, 0, TRUE),
                  base.CVizoVisualManagerVS2010::GetTreeCtrlItemBkColor(nullptr, 0, TRUE))
            << mode;
        EXPECT_EQ(vm->GetListCtrlSortedColumnColor(nullptr),
                  base.CVizoVisualManagerVS2010::GetListCtrlSortedColumnColor(nullptr))
            << mode;
        EXPECT_EQ(vm->GetPropListCommandTextColor(&themed),
                  base.CVizoVisualManagerVS2010::GetPropListCommandTextColor(&themed))
            << mode;
        // Painting is compared pixel by pixel on two equal canvases, so the fill is covered as
        // well as the returned colours.
        CVmCanvas mine(40, 16), theirs(40, 16);
        vm->OnHighlightListBoxItem(mine.DC(), nullptr, 0, CRect(0, 0, 40, 16), FALSE, TRUE);
        base.CVizoVisualManagerVS2010::OnHighlightListBoxItem(theirs.DC(), nullptr, 0, CRect(0, 0, 40, 16), FALSE, TRUE);
        EXPECT_TRUE(mine.SameAs(theirs)) << mode;
    }
}

} // namespace vs2012lists_test

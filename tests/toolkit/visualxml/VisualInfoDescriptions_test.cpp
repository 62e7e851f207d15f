// Text to fields and fields to text for the common element, diagrams, the
// tree map, the tag cloud and the tiles.
#include "VisualXmlTestSupport.h"

#include "VizoVisualInfoDiagram.h"
#include "VizoVisualInfoTiles.h"
#include "VizoVisualInfoTreeMap.h"

#include <functional>

namespace {

using DescriptionTest = VisualXmlTest;

// A null element and an element of another class both give null, so one ASSERT_NE on the result
// catches a failed read as well as a wrong class. The unique_ptr stays the owner; the result is
// valid only while it lives.
template <class T>
T* As(const std::unique_ptr<CVizoVisualInfo::XElement>& p)
{
    return dynamic_cast<T*>(p.get());
}

} // namespace

// Each row is read through ReadElement and one member is fetched by the row's getter as an int, so
// codes and scaled doubles share one table. The scroll bars have no element of their own and are
// read with FromTag in a second table.
TEST_F(DescriptionTest, CodesAreClampedIntoTheirRanges)
{
    using X = CVizoVisualInfo;
    struct Case {
        const wchar_t* text;
        std::function<int(const CVizoVisualInfo::XElement&)> get;
        int expected;
    };
    // The getters cast to a reference, so an element of the wrong class throws std::bad_cast and
    // fails the test instead of handing out a null pointer.
    auto shape = [](const X::XElement& e) { return dynamic_cast<const X::XElementDiagramShape&>(e).m_nShapeType; };
    auto finish = [](const X::XElement& e) {
        return dynamic_cast<const X::XDiagramElementConnector&>(e).m_arrowFinish.m_nArrowType;
    };
    auto curve = [](const X::XElement& e) { return dynamic_cast<const X::XDiagramElementConnector&>(e).m_nCurveType; };
    // The cast to int truncates, which is enough to tell 0 from -5. Converting NaN has no defined
    // result in C++, so the "nan" row relies on the reader having replaced it with 0.
    auto shelf = [](const X::XElement& e) {
        return static_cast<int>(dynamic_cast<const X::XElementDiagramConnectorShelf&>(e).m_dblShelfOffset);
    };
    auto layout = [](const X::XElement& e) { return dynamic_cast<const X::XElementTreeMap&>(e).m_nLayoutType; };
    auto sort = [](const X::XElement& e) { return dynamic_cast<const X::XElementTagCloud&>(e).m_nSortOrder; };
    auto weight = [](const X::XElement& e) { return dynamic_cast<const X::XElementTagCloud&>(e).m_nMaxWeight; };
    // at(0) throws when no tile was read, so a lost TILE fails the test instead of reading past an
    // empty list.
    auto glyph = [](const X::XElement& e) {
        return dynamic_cast<const X::XElementWinUITiles&>(e).m_arTiles.at(0)->m_nBadgeGlyph;
    };
    auto type = [](const X::XElement& e) { return dynamic_cast<const X::XElementWinUITiles&>(e).m_arTiles.at(0)->m_nType; };
    // The factor of ten keeps one decimal in the int: a clamped 1.5 becomes 1.0 and compares as
    // 10, while an unclamped one would give 15, and an unclamped -0.2 would give -2.
    auto opacity = [](const X::XElement& e) {
        return static_cast<int>(dynamic_cast<const X::XElementDiagramImage&>(e).m_dblImageOpacity * 10);
    };
    const CString id = _T("<ITEM_ID><VALUE>1</VALUE></ITEM_ID>");
    // Codes above the range take the highest value (shape 10 becomes 9, arrow 12 becomes 8), codes
    // below it the lowest. Rows without the tag show the default, such as 1 for the curve and the
    // layout and -1 for the glyph. MAX_WEIGHT is the exception: -4 stays -4, so it must not be
    // clamped at zero.
    const Case cases[] = {
        {L"<ELEMENT_NAME>Shape</ELEMENT_NAME><SHAPE_TYPE>10</SHAPE_TYPE>", shape, 9},
        {L"<ELEMENT_NAME>Shape</ELEMENT_NAME><SHAPE_TYPE>-1</SHAPE_TYPE>", shape, 0},
        {L"<ELEMENT_NAME>Connector</ELEMENT_NAME><FINISH_ARROW><ARROW_TYPE>12</ARROW_TYPE></FINISH_ARROW>", finish, 8},
        {L"<ELEMENT_NAME>Connector</ELEMENT_NAME><FINISH_ARROW><ARROW_TYPE>-3</ARROW_TYPE></FINISH_ARROW>", finish, 0},
        {L"<ELEMENT_NAME>Connector</ELEMENT_NAME>", curve, 1},
        {L"<ELEMENT_NAME>Connector</ELEMENT_NAME><CURVE_TYPE>5</CURVE_TYPE>", curve, 1},
        {L"<ELEMENT_NAME>DiagramConnectorShelf</ELEMENT_NAME><OFFSET_SHELF>-5</OFFSET_SHELF>", shelf, 0},
        {L"<ELEMENT_NAME>DiagramConnectorShelf</ELEMENT_NAME><OFFSET_SHELF>nan</OFFSET_SHELF>", shelf, 0},
        {L"<ELEMENT_NAME>DiagramImage</ELEMENT_NAME><IMAGE_OPACITY>1.5</IMAGE_OPACITY>", opacity, 10},
        {L"<ELEMENT_NAME>DiagramImage</ELEMENT_NAME><IMAGE_OPACITY>-0.2</IMAGE_OPACITY>", opacity, 0},
        {L"<ELEMENT_NAME>TreeMap</ELEMENT_NAME><LAYOUT_TYPE>7</LAYOUT_TYPE>", layout, 1},
        {L"<ELEMENT_NAME>TreeMap</ELEMENT_NAME><LAYOUT_TYPE>-2</LAYOUT_TYPE>", layout, 0},
        {L"<ELEMENT_NAME>TreeMap</ELEMENT_NAME>", layout, 1},
        {L"<ELEMENT_NAME>TagCloud</ELEMENT_NAME><SORT_ORDER>9</SORT_ORDER>", sort, 2},
        {L"<ELEMENT_NAME>TagCloud</ELEMENT_NAME><MAX_WEIGHT>-4</MAX_WEIGHT>", weight, -4},
        {L"<ELEMENT_NAME>WinUITiles</ELEMENT_NAME><TILES><TILE><BADGE_GLYPH>12</BADGE_GLYPH></TILE></TILES>", glyph, 9},
        {L"<ELEMENT_NAME>WinUITiles</ELEMENT_NAME><TILES><TILE><BADGE_GLYPH>-5</BADGE_GLYPH></TILE></TILES>", glyph, -1},
        {L"<ELEMENT_NAME>WinUITiles</ELEMENT_NAME><TILES><TILE></TILE></TILES>", glyph, -1},
        {L"<ELEMENT_NAME>WinUITiles</ELEMENT_NAME><TILES><TILE><TYLE_TYPE>3</TYLE_TYPE></TILE></TILES>", type, 2},
    };
    for (const Case& c : cases) {
        // The item id is appended after the row's own text, so ELEMENT_NAME stays first. Tree map,
        // tag cloud and tiles get the id too and have to read their tags in spite of it.
        auto element = ReadElement(CString(c.text) + id);
        ASSERT_NE(element, nullptr) << Narrow(c.text);
        EXPECT_EQ(c.get(*element), c.expected) << Narrow(c.text);
    }

    struct BarsCase {
        const wchar_t* text;
        int style;
    };
    for (const BarsCase& c : {BarsCase{L"<STYLE>7</STYLE>", 4}, BarsCase{L"<STYLE>-3</STYLE>", 0}, BarsCase{L"", 0}}) {
        CVizoVisualInfo::XScrollBars bars;
        // The preset 2 lies inside the range and equals none of the expected results. With empty
        // text the style must come back as 0, which shows that FromTag resets the field rather
        // than keeping what was there.
        bars.m_nStyle = 2;
        bars.FromTag(c.text);
        EXPECT_EQ(bars.m_nStyle, c.style) << Narrow(c.text);
    }
}

TEST_F(DescriptionTest, CommonElementAndImageWriteOnlyWhatDiffersFromDefaults)
{
    // A default image adds nothing to the string, not even an empty pair of tags.
    CVizoVisualInfo::XImage image;
    CString s;
    image.ToTag(s);
    EXPECT_TRUE(s.IsEmpty()) << Narrow(s);

    auto element = ReadElement(_T("<ELEMENT_NAME>TagCloud</ELEMENT_NAME><ID><NAME>n</NAME></ID>"));
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(Narrow(element->m_ID.m_strName), "n");
    // An ID block with a name alone leaves the number at 0.
    EXPECT_EQ(element->m_ID.m_nValue, 0u);
    // Putting back a default ID must make the whole block vanish again, while VISIBLE appears
    // because FALSE differs from its default.
    element->m_ID = CVizoBaseInfo::XID();
    element->m_bVisible = FALSE;
    const CString text = ElementText(*element);
    EXPECT_EQ(text.Find(_T("<ID>")), -1);
    EXPECT_NE(text.Find(_T("<VISIBLE>FALSE</VISIBLE>")), -1);
    // The word is searched without brackets, so any tag containing it would be found.
    EXPECT_EQ(text.Find(_T("ENABLED")), -1);
}

// Some blocks are written even when untouched. Only the item id of the table is set here, yet both
// fills, the caption brush and the caption data must appear, whereas the shadow brush is left out.
TEST_F(DescriptionTest, DiagramElementsWriteTheirAlwaysWrittenBlocks)
{
    CVizoVisualInfo::XElementDiagramTable table;
    table.m_idItem = CVizoVisualInfo::XDiagramID(4, FALSE);
    const CString text = ElementText(table);
    for (const wchar_t* tag : {L"<ITEM_ID><VALUE>4</VALUE></ITEM_ID>", L"<FILL_BRUSH>", L"<FILL_OUTLINE>",
                               L"<CAPTION_BRUSH>", L"<DATA_CAPTION>"})
        EXPECT_NE(text.Find(tag), -1) << Narrow(CString(tag)) << "\n" << Narrow(text);
    EXPECT_EQ(text.Find(_T("SHADOW_BRUSH")), -1);

    CVizoVisualInfo::XElementDiagramConnectorElbow elbow;
    // Fractions are cut toward zero on writing: 12.7 becomes 12 and -3.9 becomes -3. Rounding
    // would give 13 and -4, so these two numbers tell the ways apart.
    elbow.m_ptResizeHandle = CVizoPoint(12.7, -3.9);
    const CString elbowText = ElementText(elbow);
    EXPECT_NE(elbowText.Find(_T("<RESIZE_HANDLE>12, -3</RESIZE_HANDLE>")), -1) << Narrow(elbowText);
    EXPECT_EQ(elbowText.Find(_T("CURVE_TYPE")), -1);
    auto back = ReadElement(elbowText);
    ASSERT_NE(As<CVizoVisualInfo::XElementDiagramConnectorElbow>(back), nullptr);
    // The point read back is the truncated one, so a round trip does not restore 12.7 and -3.9.
    EXPECT_EQ(As<CVizoVisualInfo::XElementDiagramConnectorElbow>(back)->m_ptResizeHandle, CVizoPoint(12, -3, 0));
}

TEST_F(DescriptionTest, CustomPropertiesDoNotDisturbTheElementsOwnTags)
{
    // The custom block stands first and repeats the element's own tag names. A plain search for
    // the first match would yield id 9 and thickness 7; the expected 3 and 2 prove that the block
    // is left out when the element's own tags are looked up.
    auto element = ReadElement(_T("<ELEMENT_NAME>DiagramCustom</ELEMENT_NAME><CUSTOM_NAME>X</CUSTOM_NAME>")
                               _T("<CUSTOM_PROPS><ITEM_ID><VALUE>9</VALUE></ITEM_ID><THICKNESS>7</THICKNESS></CUSTOM_PROPS>")
                               _T("<ITEM_ID><VALUE>3</VALUE></ITEM_ID><THICKNESS>2</THICKNESS>"));
    auto* p = As<CVizoVisualInfo::XDiagramElement>(element);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_idItem.m_nId, 3);
    EXPECT_EQ(p->m_dblThickness, 2.0);
    EXPECT_EQ(Narrow(p->m_strCustomName), "X");
    // The block itself is kept as text, with its inner tags intact.
    EXPECT_NE(p->m_strCustomProps.Find(_T("<VALUE>9</VALUE>")), -1);
}

// An item of a plain container has no item id: its other tags must survive.
TEST_F(DescriptionTest, ADiagramElementWithoutItemIdStillReadsItsTags)
{
    auto element = ReadElement(_T("<ELEMENT_NAME>Shape</ELEMENT_NAME><RECT>1, 2, 3, 4</RECT><SHAPE_TYPE>3</SHAPE_TYPE>")
                               _T("<THICKNESS>5</THICKNESS><VISIBLE>FALSE</VISIBLE>"));
    auto* p = As<CVizoVisualInfo::XElementDiagramShape>(element);
    ASSERT_NE(p, nullptr);
    // -1 stands for an element without an item id.
    EXPECT_EQ(p->m_idItem.m_nId, -1);
    EXPECT_EQ(p->m_nShapeType, 3);
    EXPECT_EQ(p->m_dblThickness, 5.0);
    // RECT lists left, top, right, bottom, so the third number is the right edge.
    EXPECT_EQ(p->m_rect.right, 3);
    EXPECT_FALSE(p->m_bVisible);
}

TEST_F(DescriptionTest, TreeMapGroupsNestAndStopAtTheLimit)
{
    // The text grows from the inside out: a single leaf is wrapped 40 times, and the outermost
    // group becomes the root itself. Below the root there are then 39 groups and the leaf.
    CString nested = _T("<NAME>TreeMapNode</NAME><VALUE>1</VALUE>");
    for (int i = 0; i < 40; ++i)
        nested = _T("<NAME>TreeMapGroup</NAME><NODES><NODE>") + nested + _T("</NODE></NODES>");
    auto element = ReadElement(_T("<ELEMENT_NAME>TreeMap</ELEMENT_NAME><ROOT>") + nested + _T("</ROOT>"));
    auto* p = As<CVizoVisualInfo::XElementTreeMap>(element);
    ASSERT_NE(p, nullptr);
    int depth = 0;
    const CVizoVisualInfo::XTreeMapGroup* pGroup = &p->m_Root;
    // The walk follows the first child until a group has none, counting steps from the root as
    // depth 0. If kMaxNesting rose to 40 or more, the walk would reach the leaf, the cast would
    // give null and the assertion would stop the test; the 40 above must then grow too.
    while (!pGroup->m_arNodes.empty()) {
        ++depth;
        pGroup = dynamic_cast<const CVizoVisualInfo::XTreeMapGroup*>(pGroup->m_arNodes[0]);
        ASSERT_NE(pGroup, nullptr);
    }
    // The group at the limit is still created, but its children are dropped.
    EXPECT_EQ(depth, CVizoVisualInfo::kMaxNesting);

    // An empty root is written with its name, since the reader picks the class by it, but without
    // an empty NODES list.
    CVizoVisualInfo::XElementTreeMap empty;
    EXPECT_NE(ElementText(empty).Find(_T("<ROOT><NAME>TreeMapGroup</NAME>")), -1);
    EXPECT_EQ(ElementText(empty).Find(_T("NODES")), -1);
}

TEST_F(DescriptionTest, TagCloudWritesItsFillAlwaysAndEmptyTagColoursNever)
{
    CVizoVisualInfo::XElementTagCloud cloud;
    // Even an empty brush must yield a FILL_BRUSH block here, unlike the text brush of the tag,
    // which is omitted while empty.
    cloud.m_brFill = CVizoBrush();
    cloud.m_arDataObjects.push_back(new CVizoVisualInfo::XTagCloudData);
    const CString text = ElementText(cloud);
    EXPECT_NE(text.Find(_T("<FILL_BRUSH>")), -1);
    // The default tag is written as an empty pair, so the number and order of the tags in the
    // cloud are kept.
    EXPECT_NE(text.Find(_T("<DATA_OBJECTS><DATA_OBJECT></DATA_OBJECT></DATA_OBJECTS>")), -1) << Narrow(text);
    EXPECT_EQ(text.Find(_T("TEXT_BRUSH")), -1);
}

// An item whose fields are all defaults still stands in the list.
TEST_F(DescriptionTest, AllDefaultTilesButtonsAndCaptionsSurviveARoundTrip)
{
    CVizoVisualInfo::XElementWinUITiles tiles;
    tiles.m_arCaptionButtons.push_back(new CVizoVisualInfo::XWinUICaptionButton);
    tiles.m_arGroupCaptions.push_back(new CVizoVisualInfo::XWinUIGroupCaption);
    tiles.m_arTiles.push_back(new CVizoVisualInfo::XWinUITile);
    // Writing has to emit an empty pair for each default item and reading has to count it. Were
    // either to skip it, the items after it would move up one place.
    auto back = ReadElement(ElementText(tiles));
    auto* p = As<CVizoVisualInfo::XElementWinUITiles>(back);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_arCaptionButtons.size(), 1u);
    EXPECT_EQ(p->m_arGroupCaptions.size(), 1u);
    EXPECT_EQ(p->m_arTiles.size(), 1u);
    EXPECT_FALSE(p->m_bHasNavigationButton);
}

TEST_F(DescriptionTest, AnItemsClassAndItsViewsClassAreReadIntoTheirOwnFields)
{
    // Both orders of the two RTC_NAME tags are tried. In the second text the view's tag comes
    // first, so a first-match search that looked into VIEW would take "View" as the class of the
    // item.
    for (const wchar_t* text :
         {L"<RTC_NAME>Item</RTC_NAME><VIEW><RTC_NAME>View</RTC_NAME><ID_VIEW>4</ID_VIEW></VIEW>",
          L"<VIEW><RTC_NAME>View</RTC_NAME><ID_VIEW>4</ID_VIEW></VIEW><RTC_NAME>Item</RTC_NAME>"}) {
        CVizoVisualInfo::XWinUITile tile;
        tile.FromTag(text);
        EXPECT_EQ(Narrow(tile.m_strRTC), "Item");
        EXPECT_EQ(Narrow(tile.m_strViewRTC), "View");
        EXPECT_EQ(tile.m_nViewID, 4u);
    }
}

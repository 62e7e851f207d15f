// Building live objects from descriptions and describing them again:
// geometry, scroll bars, diagrams, images, options, tiles and the classes
// that data may name.
#include "VisualXmlTestSupport.h"

#include "VizoDiagramConnector.h"
#include "VizoDiagramShape.h"
#include "VizoImage.h"
#include "VizoTagCloud.h"
#include "VizoTagCloudElement.h"
#include "VizoTreeMap.h"
#include "VizoTreeMapGroup.h"
#include "VizoTreeMapNode.h"
#include "VizoVisualInfoTiles.h"
#include "VizoVisualInfoTreeMap.h"
#include "VizoWinUITiles.h"
#include "VizoWinUITile.h"
#include "VizoWinUITilesCaptionButton.h"

namespace {

using ConstructorTest = VisualXmlTest;

// Dynamic creation registers the class under its name at run time, so the tests below can have a
// tile made from the string "CDerivedTile" and can read that name back when the tile is collected.
class CDerivedTile : public CVizoWinUITile {
    DECLARE_DYNCREATE(CDerivedTile)
};
IMPLEMENT_DYNCREATE(CDerivedTile, CVizoWinUITile)

CString OneElement(const CString& rect)
{
    // The argument is a whole RECT tag for the container, not bare coordinates. An empty string
    // gives a document whose container has no rectangle of its own.
    return Document(_T("<ELEMENT><ELEMENT_NAME>TagCloud</ELEMENT_NAME><RECT>10, 10, 60, 60</RECT></ELEMENT>"), rect);
}

CVizoRect RectOfFirst(const CVizoVisualContainer& c)
{
    // An empty container answers an empty rectangle, so a failed construction shows up as a
    // mismatch in the caller's comparison instead of an access to a missing element.
    return c.GetCount() > 0 ? c.GetAt(0)->GetRect() : CVizoRect();
}

// The caller owns the result and must delete it; the tests wrap it in a unique_ptr. It stays
// usable after the local info is gone.
CVizoVisualInfo::XElement* Collect(const CVizoBaseVisualObject& object, int nOptions)
{
    CVizoVisualInfo info;
    return CVizoVisualCollector(info, nOptions).CollectElement(object);
}

} // namespace

// Elements move by the difference between the container's old and new top-left corners, so where
// the container stood before Construct decides where they end up.
TEST_F(ConstructorTest, ElementRectanglesAreRelativeToTheContainers)
{
    struct Case {
        CVizoRect before;
        CVizoRect expected;
    };
    // The element is written at 10, 10, 60, 60 and the container goes to 100, 50. From an empty
    // rectangle the shift is 100, 50 and gives 110, 60; from 20, 20 it is 80, 30 and gives 90, 40;
    // a container already in place shifts nothing.
    const Case cases[] = {
        {CVizoRect(), CVizoRect(110, 60, 160, 110)},
        {CVizoRect(20, 20, 420, 420), CVizoRect(90, 40, 140, 90)},
        {CVizoRect(100, 50, 500, 450), CVizoRect(10, 10, 60, 60)},
    };
    for (const Case& c : cases) {
        CVizoVisualContainer container;
        container.SetRect(c.before);
        CVizoVisualInfo info;
        ASSERT_TRUE(info.FromTag(OneElement(_T("<RECT>100, 50, 500, 450</RECT>"))));
        CVizoVisualConstructor(info).Construct(container);
        EXPECT_EQ(RectOfFirst(container), c.expected);
        EXPECT_EQ(container.GetRect(), CVizoRect(100, 50, 500, 450));
    }
    // Without a RECT in the document the element keeps its written coordinates, although the
    // container stands at 5, 5 and not at the origin.
    CVizoVisualContainer container;
    container.SetRect(CVizoRect(5, 5, 50, 50));
    CVizoVisualInfo info;
    ASSERT_TRUE(info.FromTag(OneElement(CString())));
    CVizoVisualConstructor(info).Construct(container);
    EXPECT_EQ(RectOfFirst(container), CVizoRect(10, 10, 60, 60)) << "an empty rectangle moves nothing";
}

TEST_F(ConstructorTest, CollectingTruncatesAndRecordsUnscaledRectangles)
{
    CVizoVisualContainer container;
    auto* pCloud = new CVizoTagCloud;
    // The fractions tell truncation from rounding: 10.9 must be written as 10 and 60.7 as 60,
    // where rounding would give 11 and 61.
    pCloud->SetRect(CVizoRect(10.9, 10.2, 60.7, 60.5));
    container.Add(pCloud);
    CVizoVisualInfo info;
    CVizoVisualCollector(info, 15).Collect(container);
    ASSERT_EQ(info.m_Container.m_arElements.size(), 1u);
    EXPECT_NE(ElementText(*info.m_Container.m_arElements[0]).Find(_T("<RECT>10, 10, 60, 60</RECT>")), -1);

    CVizoVisualContainer scaled;
    auto* pObject = new CVizoTagCloud;
    pObject->SetRect(CVizoRect(10, 10, 60, 60));
    scaled.Add(pObject);
    // The ratio is set after the object is added, so the object is shown at twice its size. The
    // description must still hold the unscaled right edge, 60 and not 120.
    scaled.SetScaleRatio(CVizoSize(2.0, 2.0));
    CVizoVisualInfo scaledInfo;
    CVizoVisualCollector(scaledInfo, 15).Collect(scaled);
    EXPECT_EQ(scaledInfo.m_Container.m_arElements.at(0)->m_rect.right, 60);
    // Collecting must leave the container as it found it, with its scale still in force.
    EXPECT_EQ(scaled.GetScaleRatio().cx, 2.0);
}

TEST_F(ConstructorTest, DisabledScrollBarsStillGetTheirColoursAndStyle)
{
    CVizoVisualContainer container;
    CVizoVisualInfo info;
    ASSERT_TRUE(info.FromTag(Document(CString(), _T("<SCROLLBARS><ENABLE>FALSE</ENABLE><STYLE>3</STYLE><COLORS>")
                                                 _T("<FILL_BRUSH><COLOR>1, 2, 3</COLOR></FILL_BRUSH></COLORS></SCROLLBARS>"))));
    CVizoVisualConstructor(info).Construct(container);
    EXPECT_FALSE(container.AreScrollBarsEnabled());
    // The style is read from the vertical bar and the colour from the horizontal one, so the pair
    // of checks shows that the settings reach both bars.
    EXPECT_EQ(container.GetVertScrollBar().GetColorStyle(), 3);
    EXPECT_EQ(static_cast<COLORREF>(container.GetHorzScrollBar().m_ColorTheme.m_brFace.GetColor()), RGB(1, 2, 3));
}

TEST_F(ConstructorTest, ConnectorsAreAddedAfterTheShapesTheyJoin)
{
    CVizoDiagramVisualContainer container;
    CVizoVisualInfo info;
    // The connector comes first in the data and names items 1 and 2, which are described after it.
    // Adding the objects in document order would leave its anchors with nothing to attach to.
    ASSERT_TRUE(info.FromTag(Document(
        _T("<ELEMENT><ELEMENT_NAME>Connector</ELEMENT_NAME><ITEM_ID><VALUE>0</VALUE><CONNECTOR>TRUE</CONNECTOR></ITEM_ID>")
        _T("<ANCHORS><ANCHOR><OBJECT_ID><VALUE>1</VALUE></OBJECT_ID></ANCHOR><ANCHOR><OBJECT_ID><VALUE>2</VALUE></OBJECT_ID>")
        _T("</ANCHOR></ANCHORS></ELEMENT>")
        _T("<ELEMENT><ELEMENT_NAME>Shape</ELEMENT_NAME><RECT>0, 0, 10, 10</RECT><ITEM_ID><VALUE>1</VALUE></ITEM_ID></ELEMENT>")
        _T("<ELEMENT><ELEMENT_NAME>Shape</ELEMENT_NAME><RECT>50, 0, 60, 10</RECT><ITEM_ID><VALUE>2</VALUE></ITEM_ID></ELEMENT>"))));
    CVizoVisualConstructor(info).Construct(container);
    ASSERT_EQ(container.GetCount(), 3);
    const CVizoDiagramConnector* pConnector = nullptr;
    // The connector is looked up by type, because its index in the container need not match its
    // place in the document.
    for (int i = 0; i < container.GetCount(); ++i)
        if (auto* p = dynamic_cast<const CVizoDiagramConnector*>(container.GetAt(i)))
            pConnector = p;
    ASSERT_NE(pConnector, nullptr);
    EXPECT_EQ(pConnector->GetAnchorCount(), 2);
    EXPECT_NE(container.FindItem(CVizoDiagramItemID(1, FALSE)), nullptr);
    // The flag is part of the ID: connector 0 is found with TRUE, while the shapes are looked up
    // with FALSE.
    EXPECT_EQ(container.FindItem(CVizoDiagramItemID(0, TRUE)), pConnector);
    // Shape 2 spans 50 to 60 horizontally, so a right bound of 55 puts the connector's end at that
    // shape's centre.
    EXPECT_EQ(pConnector->CalcBoundingRect().right, 55) << "the ends follow the shapes added before it";
}

TEST_F(ConstructorTest, ImagesTakeLightRatiosAndPreferTheResource)
{
    CVizoVisualInfo empty;
    CVizoVisualConstructor constructor(empty);
    // The values lie on both sides of 1 and go above 2; each must come back unchanged, neither
    // clamped nor reset.
    for (double ratio : {0.5, 1.5, 2.5}) {
        CVizoVisualInfo::XImage info;
        info.m_dblLightRatio = ratio;
        CVizoImage image;
        constructor.ConstructImage(image, info);
        EXPECT_DOUBLE_EQ(image.GetLightRatio(), ratio);
    }
    // With both an ID and a path given, the ID wins and the path is dropped, so the file named
    // here need not exist.
    CVizoVisualInfo::XImage both;
    both.m_ID.m_nValue = 42;
    both.m_strPath = _T("/some/file.png");
    CVizoImage image;
    constructor.ConstructImage(image, both);
    EXPECT_EQ(image.GetResourceId(), 42u);
    EXPECT_TRUE(image.GetPath().IsEmpty());
}

TEST_F(ConstructorTest, APlainContainerOwnsWhatItBuilds)
{
    CVizoVisualContainer container;
    CVizoVisualInfo info;
    // The description asks for AUTO_DESTROY FALSE, but a plain container sets the flag anyway. If
    // the data were obeyed, the container would not delete the object built for it.
    ASSERT_TRUE(info.FromTag(Document(_T("<ELEMENT><ELEMENT_NAME>TagCloud</ELEMENT_NAME><AUTO_DESTROY>FALSE</AUTO_DESTROY></ELEMENT>"))));
    CVizoVisualConstructor(info).Construct(container);
    ASSERT_EQ(container.GetCount(), 1);
    EXPECT_TRUE(container.GetAt(0)->IsAutoDestroy());
}

TEST_F(ConstructorTest, OptionsLeaveOutTagsGroupsTilesAndImages)
{
    CVizoTagCloud cloud;
    cloud.Add(new CVizoTagCloudElement(_T("a"), 1.0));
    CVizoTreeMap map;
    map.AddGroup(new CVizoTreeMapGroup(CVizoBrush(), _T("g")));
    CVizoWinUITiles tiles;
    auto* pButton = new CVizoWinUITilesCaptionButton(_T("b"), 5);
    pButton->SetImage(CVizoImage(7));
    tiles.AddCaptionButton(pButton);
    tiles.AddTile(new CVizoWinUITile(_T("t")));
    // 0 turns the optional parts off and 15 turns them on. The caption button is written either
    // way, but with 0 its image ID stays 0 instead of 7.
    for (int nOptions : {0, 15}) {
        std::unique_ptr<CVizoVisualInfo::XElement> c(Collect(cloud, nOptions));
        std::unique_ptr<CVizoVisualInfo::XElement> m(Collect(map, nOptions));
        std::unique_ptr<CVizoVisualInfo::XElement> t(Collect(tiles, nOptions));
        const bool all = nOptions != 0;
        EXPECT_EQ(ElementText(*c).Find(_T("DATA_OBJECTS")) != -1, all);
        // The cast is to a reference, so an element of the wrong type throws and fails the test
        // instead of yielding a null pointer.
        EXPECT_EQ(dynamic_cast<CVizoVisualInfo::XElementTreeMap&>(*m).m_Root.m_arNodes.size(), all ? 1u : 0u);
        auto& x = dynamic_cast<CVizoVisualInfo::XElementWinUITiles&>(*t);
        ASSERT_EQ(x.m_arCaptionButtons.size(), 1u);
        EXPECT_EQ(x.m_arCaptionButtons[0]->m_Image.m_ID.m_nValue, all ? 7u : 0u);
        EXPECT_EQ(x.m_arTiles.size(), all ? 1u : 0u);
    }
}

TEST_F(ConstructorTest, TheBackButtonIsNotWrittenAndDerivedTilesNameTheirClass)
{
    CVizoWinUITiles tiles;
    tiles.AddCaptionButton(new CVizoWinUITilesCaptionButton(_T("one")));
    tiles.AddCaptionButton(new CVizoWinUITilesCaptionButton(_T("two")));
    // The back button must not appear among the collected caption buttons: the count stays 2,
    // "one" stays first, and the button survives as a flag.
    tiles.EnableNavigationBackButton(TRUE);
    tiles.AddTile(new CDerivedTile);
    tiles.AddTile(new CVizoWinUITile(_T("plain")));
    std::unique_ptr<CVizoVisualInfo::XElement> p(Collect(tiles, 15));
    auto& x = dynamic_cast<CVizoVisualInfo::XElementWinUITiles&>(*p);
    ASSERT_EQ(x.m_arCaptionButtons.size(), 2u);
    EXPECT_EQ(Narrow(x.m_arCaptionButtons[0]->m_strName), "one");
    EXPECT_TRUE(x.m_bHasNavigationButton);
    ASSERT_EQ(x.m_arTiles.size(), 2u);
    EXPECT_EQ(Narrow(x.m_arTiles[0]->m_strRTC), "CDerivedTile");
    // An empty class name stands for the plain tile class, so a name is written just for the
    // derived tile.
    EXPECT_TRUE(x.m_arTiles[1]->m_strRTC.IsEmpty());
}

// Data names classes: only tile classes become tiles, only windows views.
TEST_F(ConstructorTest, ClassesNamedByDataAreMadeOnlyFromTheirFamily)
{
    struct Case {
        const wchar_t* tileClass;
        const wchar_t* viewClass;
        const char* madeTile;
        bool view;
    };
    // A tile name outside the tile family falls back to CVizoWinUITile, even when the class
    // exists, as the container and the caption button do. A view name that is not a window class,
    // or is unknown, leaves the tile without a view.
    const Case cases[] = {
        {L"CDerivedTile", L"CWnd", "CDerivedTile", true},
        {L"CVizoVisualContainer", L"CVizoWinUITile", "CVizoWinUITile", false},
        {L"CVizoWinUITilesCaptionButton", L"NoSuchClass", "CVizoWinUITile", false},
        {L"", L"", "CVizoWinUITile", false},
    };
    for (const Case& c : cases) {
        CVizoVisualInfo::XElementWinUITiles info;
        auto* pTile = new CVizoVisualInfo::XWinUITile;
        pTile->m_strName = _T("t");
        pTile->m_strRTC = c.tileClass;
        pTile->m_strViewRTC = c.viewClass;
        info.m_arTiles.push_back(pTile);
        auto* pButton = new CVizoVisualInfo::XWinUICaptionButton;
        // The button gets the tile's class name too. CDerivedTile is a valid class but no caption
        // button, so the button must still come out as one.
        pButton->m_strRTC = c.tileClass;
        info.m_arCaptionButtons.push_back(pButton);
        CVizoWinUITiles tiles;
        CVizoVisualInfo empty;
        CVizoVisualConstructor(empty).ConstructElement(tiles, info);
        ASSERT_EQ(tiles.GetTiles().size(), 1u) << Narrow(c.tileClass);
        const CVizoWinUITile* pMade = tiles.GetTiles().front();
        // The class name is a C string; wrapping it in std::string compares the text and not the
        // pointers.
        EXPECT_EQ(std::string(pMade->GetRuntimeClass()->m_lpszClassName), c.madeTile) << Narrow(c.tileClass);
        EXPECT_EQ(pMade->GetViewClass() != nullptr, c.view) << Narrow(c.viewClass);
        ASSERT_EQ(tiles.GetCaptionButtons().size(), 1u);
        EXPECT_TRUE(tiles.GetCaptionButtons().front()->IsKindOf(RUNTIME_CLASS(CVizoWinUITilesCaptionButton)));
    }
}

TEST_F(ConstructorTest, TreeMapsKeepGroupsOnlyAtTheTopAndInheritedMargins)
{
    // The root holds a bare node and a group. The bare node is dropped, leaving one child, while
    // the node inside the group is kept. Of the margins, -1 means inherited and survives, and -3
    // becomes 0.
    auto element = ReadElement(
        _T("<ELEMENT_NAME>TreeMap</ELEMENT_NAME><ROOT><NAME>TreeMapGroup</NAME><NODES>")
        _T("<NODE><NAME>TreeMapNode</NAME><VALUE>3</VALUE></NODE>")
        _T("<NODE><NAME>TreeMapGroup</NAME><MARGIN_HORZ>-1</MARGIN_HORZ><MARGIN_VERT>-3</MARGIN_VERT><NODES>")
        _T("<NODE><NAME>TreeMapNode</NAME><VALUE>2</VALUE></NODE></NODES></NODE></NODES></ROOT>"));
    ASSERT_NE(element, nullptr);
    CVizoTreeMap map;
    CVizoVisualInfo empty;
    CVizoVisualConstructor(empty).ConstructElement(map, *element);
    ASSERT_EQ(map.GetRoot().GetChildren().size(), 1u);
    const auto* pGroup = dynamic_cast<const CVizoTreeMapGroup*>(map.GetRoot().GetChildren()[0]);
    ASSERT_NE(pGroup, nullptr);
    EXPECT_EQ(pGroup->GetMargins().cx, -1.0) << "inherited stays inherited";
    EXPECT_EQ(pGroup->GetMargins().cy, 0.0);
    EXPECT_EQ(pGroup->GetChildren().size(), 1u);
}

// The themes are replaced: the selection must apply the loaded theme, not
// keep (or save over it) the colours of the one selected before.
TEST_F(ConstructorTest, TheSelectedLoadedThemeIsApplied)
{
    CVizoVisualContainer container;
    container.AddColorTheme(-1, _T("old"));
    container.GetColorThemeAt(0)->m_brFill = CVizoBrush(CVizoColor(1.0, 0.0, 0.0, 1.0));
    container.SetColorTheme(1, FALSE);
    container.SetColorTheme(0, FALSE);
    // The old theme is selected at index 0, the same index the document selects, so comparing
    // indexes alone would miss that the theme behind it has changed.
    ASSERT_EQ(container.GetColorTheme(), 0);
    container.SetEditMode(TRUE);
    CVizoVisualInfo info;
    // Three colours tell the sources apart: red is the old theme, green the container's own fill,
    // blue the loaded theme. Blue must win in the container, and the stored theme must stay blue
    // too.
    ASSERT_TRUE(info.FromTag(Document(CString(), _T("<FILL_BRUSH><COLOR>0, 255, 0</COLOR></FILL_BRUSH><VISUAL_THEMES>")
                                                 _T("<SELECTED>0</SELECTED><VISUAL_THEME><THEME_NAME>new</THEME_NAME>")
                                                 _T("<FILL_BRUSH><COLOR>0, 0, 255</COLOR></FILL_BRUSH></VISUAL_THEME>")
                                                 _T("</VISUAL_THEMES>"))));
    CVizoVisualConstructor(info).Construct(container);
    ASSERT_EQ(container.GetColorThemeCount(), 1);
    EXPECT_EQ(Narrow(container.GetColorThemeName(0)), "new");
    EXPECT_EQ(static_cast<COLORREF>(container.GetFillBrush().GetColor()), RGB(0, 0, 255));
    EXPECT_EQ(static_cast<COLORREF>(container.GetColorThemeAt(0)->m_brFill.GetColor()), RGB(0, 0, 255));
}

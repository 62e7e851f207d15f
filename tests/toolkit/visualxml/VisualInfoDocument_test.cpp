// The document as a file format: what an empty container writes, how the
// writer refuses, and the reading rules (first match, exact names, values).
#include "VisualXmlTestSupport.h"

#include "VizoVisualInfoDiagram.h"
#include "VizoVisualInfoWriter.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Binary mode keeps the \r\n pairs that the tests compare. A file that cannot be opened gives an
// empty string, not an error.
std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The name is the same in each run, so a file left behind by an aborted run can be met again.
// Tests therefore remove or overwrite it before they use it.
std::filesystem::path TempPath(const char* name)
{
    return std::filesystem::temp_directory_path() / (std::string("vxmldoc-") + name);
}

using DocumentTest = VisualXmlTest;

} // namespace

TEST_F(DocumentTest, AnEmptyContainerSavesTheHeaderFillsAndScrollBarsOnly)
{
    const std::filesystem::path path = TempPath("empty.xml");
    // With the old file gone, the text read below can only come from this Save.
    std::filesystem::remove(path);
    CVizoVisualInfo info;
    ASSERT_TRUE(CVizoVisualInfoWriter(info).Save(CString(path.c_str())));
    const std::string text = ReadBytes(path);
    // The declaration has to start at byte 0 and end with \r\n, directly followed by the root tag.
    const std::string decl = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n<VIZO_CONTAINER>";
    EXPECT_EQ(text.compare(0, decl.size(), decl), 0) << text;
    // The fills of an empty container are written although they are zero. The tabs count the
    // depth: the root has none, FILL_BRUSH sits at two and its COLOR at three.
    for (const char* part : {"<VERSION>1</VERSION>", "<ELEMENT_NAME>Container</ELEMENT_NAME>",
                             "<FILL_BRUSH>\r\n\t\t\t<COLOR>0, 0, 0, 0</COLOR>\r\n\t\t</FILL_BRUSH>",
                             "<FILL_OUTLINE>\r\n\t\t\t<COLOR>0, 0, 0, 0</COLOR>\r\n\t\t</FILL_OUTLINE>", "<SCROLLBARS>",
                             "<COLORS>", "<PRESSED_BRUSH>", "\t<HEADER>"})
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    // The last entry is the UTF-8 byte order mark, which must not appear anywhere in the file; the
    // others are blocks that an empty container leaves out.
    for (const char* absent : {"DYNAMIC_OBJECTS_ON_TOP", "<RECT>", "VISUAL_THEMES", "<ELEMENTS>", "\xEF\xBB\xBF"})
        EXPECT_EQ(text.find(absent), std::string::npos) << absent;
    const std::string end = "</VIZO_CONTAINER>";
    // Without this check a short text would make the unsigned subtraction wrap around and substr
    // throw.
    ASSERT_GE(text.size(), end.size());
    // The closing tag ends the file; not even a line break may follow it.
    EXPECT_EQ(text.substr(text.size() - end.size()), end);
    std::filesystem::remove(path);
}

TEST_F(DocumentTest, TheWriterRefusesAnEmptyPathAndAReadOnlyFileAndLeavesItAlone)
{
    CVizoVisualInfo info;
    EXPECT_FALSE(CVizoVisualInfoWriter(info).Save(CString()));
    const std::filesystem::path path = TempPath("readonly.xml");
    std::filesystem::remove(path);
    {
        // The inner scope closes the stream, so "old" is on disk before the mode changes and Save
        // runs.
        std::ofstream out(path, std::ios::binary);
        out << "old";
    }
    ::chmod(path.c_str(), 0444);
    EXPECT_FALSE(CVizoVisualInfoWriter(info).Save(CString(path.c_str())));
    // The refusal must come before the file is truncated, or the old bytes would be lost although
    // Save returned FALSE.
    EXPECT_EQ(ReadBytes(path), "old");
    ::chmod(path.c_str(), 0644);
    std::filesystem::remove(path);
}

TEST_F(DocumentTest, HeaderDecidesWhetherTheDocumentIsRead)
{
    // Without a HEADER the reading stops before the container: the RECT in the text would set
    // right to 3, but it stays 0.
    CVizoVisualInfo noHeader;
    EXPECT_FALSE(noHeader.FromTag(_T("<VIZO_CONTAINER><CONTAINER><RECT>1, 2, 3, 4</RECT></CONTAINER></VIZO_CONTAINER>")));
    EXPECT_EQ(noHeader.m_Container.m_rect.right, 0) << "the container is not read";

    // The reverse is accepted: a header alone makes a document, with its version taken over and no
    // elements.
    CVizoVisualInfo noContainer;
    EXPECT_TRUE(noContainer.FromTag(_T("<VIZO_CONTAINER><HEADER><VERSION>3</VERSION></HEADER></VIZO_CONTAINER>")));
    EXPECT_EQ(noContainer.m_dwVersion, 3u);
    EXPECT_TRUE(noContainer.m_Container.m_arElements.empty());

    CVizoVisualInfo nothing;
    EXPECT_FALSE(nothing.FromTag(_T("")));
    // A HEADER outside VIZO_CONTAINER does not count.
    EXPECT_FALSE(nothing.FromTag(_T("<HEADER></HEADER>")));
}

TEST_F(DocumentTest, ElementsAreMadeByExactNameAndKeepTheirOrder)
{
    // Of six ELEMENT blocks three survive. "lineargauge" fails on its lower case, one block has an
    // empty name and one has none; each is skipped without ending the list, so the Table and
    // Connector after them are still read, in order.
    CVizoVisualInfo info;
    ASSERT_TRUE(info.FromTag(Document(_T("<ELEMENT><ELEMENT_NAME>Shape</ELEMENT_NAME><ITEM_ID><VALUE>1</VALUE></ITEM_ID></ELEMENT>")
                                      _T("<ELEMENT><ELEMENT_NAME>lineargauge</ELEMENT_NAME></ELEMENT>")
                                      _T("<ELEMENT><ELEMENT_NAME></ELEMENT_NAME></ELEMENT><ELEMENT></ELEMENT>")
                                      _T("<ELEMENT><ELEMENT_NAME>Table</ELEMENT_NAME></ELEMENT>")
                                      _T("<ELEMENT><ELEMENT_NAME>Connector</ELEMENT_NAME></ELEMENT>"))));
    const auto& elements = info.m_Container.m_arElements;
    ASSERT_EQ(elements.size(), 3u);
    // Shape, Table and Connector are accepted on reading, but the objects report the longer names.
    // These are also what is written, as the last check shows, so a document changes its spelling
    // when it is saved again.
    EXPECT_EQ(Narrow(elements[0]->GetElementName()), "DiagramShape");
    EXPECT_EQ(Narrow(elements[1]->GetElementName()), "DiagramTable");
    EXPECT_EQ(Narrow(elements[2]->GetElementName()), "DiagramConnector");
    // Position 0 matters: the name is the first tag of an element's text.
    EXPECT_EQ(ElementText(*elements[0]).Find(_T("<ELEMENT_NAME>DiagramShape</ELEMENT_NAME>")), 0);
}

TEST_F(DocumentTest, ReadingRulesOfTheTagText)
{
    struct Case {
        const wchar_t* container;
        BOOL onTop;
        LONG right;
    };
    // A name that does not match leaves the rectangle at 0. For the flag, "1" is not taken as true
    // and gives FALSE, while an empty value leaves TRUE, like a missing tag.
    const Case cases[] = {
        {L"<rect>1, 2, 3, 4</rect>", TRUE, 0},             // names are case-sensitive
        {L"<RECT >1, 2, 3, 4</RECT >", TRUE, 0},           // nothing else inside the brackets
        {L"<RECT>1, 2, 3, 4</RECT>", TRUE, 3},
        {L"<DYNAMIC_OBJECTS_ON_TOP>1</DYNAMIC_OBJECTS_ON_TOP>", FALSE, 0},
        {L"<DYNAMIC_OBJECTS_ON_TOP>false</DYNAMIC_OBJECTS_ON_TOP>", FALSE, 0},
        {L"<DYNAMIC_OBJECTS_ON_TOP>true</DYNAMIC_OBJECTS_ON_TOP>", TRUE, 0},
        {L"<DYNAMIC_OBJECTS_ON_TOP></DYNAMIC_OBJECTS_ON_TOP>", TRUE, 0},
    };
    for (const Case& c : cases) {
        CVizoVisualInfo::XContainer container;
        // The flag starts as TRUE so that the rows expecting FALSE prove that the value was really
        // read.
        container.m_bDrawDynamicObjectsOnTop = TRUE;
        container.FromTag(c.container);
        EXPECT_EQ(container.m_bDrawDynamicObjectsOnTop, c.onTop) << Narrow(c.container);
        EXPECT_EQ(container.m_rect.right, c.right) << Narrow(c.container);
    }
}

TEST_F(DocumentTest, AContainerWithoutScrollBarsTakesThoseOfItsFirstTheme)
{
    // The container has no SCROLLBARS of its own, only those inside the theme, and must end up
    // with their style and colours.
    CVizoVisualInfo::XContainer container;
    container.FromTag(_T("<VISUAL_THEMES><VISUAL_THEME><THEME_NAME>a</THEME_NAME><SCROLLBARS><STYLE>3</STYLE>")
                      _T("<COLORS><FILL_BRUSH><COLOR>1, 2, 3</COLOR></FILL_BRUSH></COLORS></SCROLLBARS>")
                      _T("</VISUAL_THEME></VISUAL_THEMES>"));
    EXPECT_EQ(container.m_ScrollBars.m_nStyle, 3);
    // Within the scroll bar colours the face brush is read from the tag FILL_BRUSH.
    EXPECT_EQ(static_cast<COLORREF>(container.m_ScrollBars.m_Colors.m_brFace.GetColor()), RGB(1, 2, 3));
    ASSERT_EQ(container.m_arColorThemes.size(), 1u);
    // Names and themes are kept in two lists that share an index.
    EXPECT_EQ(Narrow(container.m_arColorThemeNames[0]), "a");
}

TEST_F(DocumentTest, StringsAreEntityEncoded)
{
    CVizoVisualInfo::XElementDiagramShape shape;
    auto* pText = new CVizoVisualInfo::XDiagramTextData;
    // Both characters that would break the markup are replaced on writing, the ampersand as well
    // as the bracket.
    pText->m_strText = _T("a<b&c");
    shape.m_arDataObjects.push_back(pText);
    EXPECT_NE(ElementText(shape).Find(_T("<TEXT_VALUE>a&lt;b&amp;c</TEXT_VALUE>")), -1);

    // Decoding must run exactly once: &amp;lt; becomes &lt;. A second pass would turn it into a
    // bare bracket and change the user's text.
    auto read = ReadElement(_T("<ELEMENT_NAME>Shape</ELEMENT_NAME><ITEM_ID><VALUE>1</VALUE></ITEM_ID><DATA_OBJECTS>")
                            _T("<DATA_OBJECT><DATA_NAME>DataDiagramText</DATA_NAME><TEXT_VALUE>&amp;lt;</TEXT_VALUE>")
                            _T("</DATA_OBJECT></DATA_OBJECTS>"));
    auto* pShape = dynamic_cast<CVizoVisualInfo::XElementDiagramShape*>(read.get());
    ASSERT_NE(pShape, nullptr);
    ASSERT_EQ(pShape->m_arDataObjects.size(), 1u);
    // The static_cast rests on DATA_NAME naming the text class, and the size check above makes the
    // index valid.
    EXPECT_EQ(Narrow(static_cast<CVizoVisualInfo::XDiagramTextData*>(pShape->m_arDataObjects[0])->m_strText), "&lt;");
}

TEST_F(DocumentTest, ThemesWriteSelectedOnlyWhenOneIs)
{
    CVizoVisualInfo::XContainer container;
    // A theme and its name are added together, because the two lists must stay equally long. The
    // empty name is not a reason to drop the theme.
    container.m_arColorThemes.emplace_back();
    container.m_arColorThemeNames.Add(_T(""));
    // The search below expects two tags side by side; in formatted output a line break and tabs
    // would stand between them.
    CompactTags compact;
    CString s;
    container.ToTag(s);
    EXPECT_NE(s.Find(_T("<VISUAL_THEMES><VISUAL_THEME>")), -1) << Narrow(s);
    EXPECT_EQ(s.Find(_T("SELECTED")), -1);
    // Index 0 is a real selection, so "none selected" needs another value, and a test for non-zero
    // would lose the first theme.
    container.m_nSelectedColorTheme = 0;
    // Emptying the string makes sure that the match comes from the second write.
    s.Empty();
    container.ToTag(s);
    EXPECT_NE(s.Find(_T("<SELECTED>0</SELECTED>")), -1);
}

TEST_F(DocumentTest, OutsideTextIsReadSafely)
{
    const CString doc = Document(_T("<ELEMENT><ELEMENT_NAME>TagCloud</ELEMENT_NAME><RECT>1, 2, 3, 4</RECT></ELEMENT>"));
    CVizoVisualInfo withBom;
    // A leading U+FEFF, as left by a byte order mark, must not hide the root tag.
    ASSERT_TRUE(withBom.FromTag(CString(L"\xFEFF") + doc));
    EXPECT_EQ(withBom.m_Container.m_arElements.size(), 1u);

    // Deep nesting: tree-map groups stop at the limit, other tags are text.
    CString deep;
    // None of these 30000 levels is closed. A reader that called itself for each level without a
    // limit could run out of stack here.
    for (int i = 0; i < 30000; ++i)
        deep += _T("<NODES><NODE><NAME>TreeMapGroup</NAME>");
    CVizoVisualInfo nested;
    EXPECT_TRUE(nested.FromTag(Document(_T("<ELEMENT><ELEMENT_NAME>TreeMap</ELEMENT_NAME><ROOT>") + deep +
                                        _T("</ROOT></ELEMENT><ELEMENT><ELEMENT>") + deep)));
    // Only the tree map counts; the unclosed ELEMENT tags after it add nothing.
    EXPECT_EQ(nested.m_Container.m_arElements.size(), 1u);

    for (const wchar_t* truncated : {L"<VIZO_CONTAINER><HEADER>", L"<VIZO_CONTAINER><HEADER></HEADER><CONTAINER><ELEMENTS><ELEMENT>",
                                     L"<VIZO_CONTAINER><HEADER></HEADER><CONTAINER><ELEMENTS><ELEMENT><ELEMENT_NAME>Shape"}) {
        CVizoVisualInfo info;
        // The result is ignored, because the texts break off at different places: the first lacks
        // even the end of its header, the others have a complete one. What matters is that no
        // half-read element enters the container.
        info.FromTag(truncated);
        EXPECT_TRUE(info.m_Container.m_arElements.empty()) << Narrow(CString(truncated));
    }
}

TEST_F(DocumentTest, AFileAbove64MegabytesIsRefusedBeforeReading)
{
    const std::filesystem::path path = TempPath("huge.xml");
    {
        std::ofstream out(path, std::ios::binary);
        out << "<VIZO_CONTAINER><HEADER></HEADER></VIZO_CONTAINER>";
    }
    // One byte above the limit, 67108865 in all. Growing the file fills it with zero bytes, so the
    // valid document stays at the front and size alone is the reason for the refusal.
    std::filesystem::resize_file(path, 64ull * 1024 * 1024 + 1);
    CVizoVisualInfo info;
    CVizoVisualInfoLoader loader(info);
    EXPECT_FALSE(loader.LoadFromFile(CString(path.c_str())));
    // The document is 50 characters long, so 51 keeps one of the zero bytes after it. The load
    // must succeed in spite of that byte, and with the same loader that has just refused.
    std::filesystem::resize_file(path, 51);
    EXPECT_TRUE(loader.LoadFromFile(CString(path.c_str())));
    std::filesystem::remove(path);
    // A missing file is reported as FALSE as well.
    EXPECT_FALSE(loader.LoadFromFile(CString(path.c_str())));
}

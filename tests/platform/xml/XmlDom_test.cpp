/*
 * Exercises the XML document through its DOM interfaces: loading from text, bytes and files,
 * walking and querying the tree, and reporting errors, plus the UTF-8 and variant-to-text
 * conversions beneath it. Apart from OfferedClasses, which calls the factory itself, the document
 * tests start from NewDocument and hold a document of their own. Options such as ProhibitDTD are
 * set before the load they are meant to govern. Calls report on two channels, an HRESULT and an
 * out parameter, and the tests often check both, since "nothing there" is S_FALSE with a cleared
 * result and not an error.
 */
#include "XmlDom.h"
#include "XmlText.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// The factory hands out the base interface, so the result is cast to the one the tests use for
// setProperty and selectNodes. White space is preserved from before the first load.
std::shared_ptr<IXMLDOMDocument2> NewDocument() {
    std::shared_ptr<IXMLDOMDocument> doc;
    EXPECT_EQ(S_OK, XmlCreateDocument(XmlDocumentClass::DOMDocument60, doc));
    doc->put_preserveWhiteSpace(true);
    return std::dynamic_pointer_cast<IXMLDOMDocument2>(doc);
}

// Drops the HRESULT and reports the success flag alone. The flag starts false, so a load that
// never writes it counts as failed.
bool LoadText(IXMLDOMDocument& doc, const std::wstring& text) {
    bool ok = false;
    doc.loadXML(text, ok);
    return ok;
}

// Gives the reason of the latest load, which is empty after one that succeeded.
std::wstring Reason(IXMLDOMDocument& doc) {
    std::shared_ptr<IXMLDOMParseError> error;
    doc.get_parseError(error);
    std::wstring reason;
    error->get_reason(reason);
    return reason;
}

std::wstring Name(const std::shared_ptr<IXMLDOMNode>& node) {
    std::wstring name;
    node->get_nodeName(name);
    return name;
}

class TempDir {
public:
    TempDir() {
        // mkdtemp overwrites the X's in place, so the pattern must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/xmldomXXXXXX";
        m_path = mkdtemp(pattern);
    }
    ~TempDir() { std::filesystem::remove_all(m_path); }
    std::string File(const char* name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

}  // namespace

TEST(XmlDom, WalksTreeAndReadsAttributes) {
    auto doc = NewDocument();
    ASSERT_TRUE(LoadText(*doc, L"<svg xmlns:xlink='http://www.w3.org/1999/xlink' w='1'>"
                               L"<!-- note --><rect id='a' xlink:href='#b'>T&amp;x</rect>\u00e9</svg>"));
    std::shared_ptr<IXMLDOMElement> root;
    ASSERT_EQ(S_OK, doc->get_documentElement(root));
    EXPECT_EQ(L"svg", Name(root));

    // The root holds exactly comment, rect and text: the source has no white space between them
    // that could add text nodes.
    std::shared_ptr<IXMLDOMNodeList> children;
    ASSERT_EQ(S_OK, root->get_childNodes(children));
    long count = 0;
    children->get_length(count);
    ASSERT_EQ(3, count);
    std::shared_ptr<IXMLDOMNode> node;
    children->get_item(0, node);
    EXPECT_EQ(L"#comment", Name(node));
    children->get_item(2, node);
    EXPECT_EQ(L"#text", Name(node));
    // One past the end is S_FALSE, and the pointer is cleared even though it still held the text
    // node from index 2.
    EXPECT_EQ(S_FALSE, children->get_item(3, node));
    EXPECT_EQ(nullptr, node);

    children->get_item(1, node);
    auto rect = std::dynamic_pointer_cast<IXMLDOMElement>(node);
    ASSERT_NE(nullptr, rect);
    CXmlVariant value;
    EXPECT_EQ(S_OK, rect->getAttribute(L"xlink:href", value));
    EXPECT_EQ(L"#b", value.GetString());
    // The variant still holds "#b" here, so a missing attribute must overwrite it with Null.
    EXPECT_EQ(S_FALSE, rect->getAttribute(L"missing", value));
    EXPECT_EQ(CXmlVariant::Null, value.GetType());
    // A qualified name matches only with its prefix as written.
    for (const wchar_t* other : {L"href", L"xlink:", L"xlinkhref", L"xlink:hre", L"x:href"})
        EXPECT_EQ(S_FALSE, rect->getAttribute(other, value)) << other;
    std::wstring text;
    // Text is gathered from all descendants with entities decoded and the comment's "note" left
    // out.
    root->get_text(text);
    EXPECT_EQ(L"T&x\u00e9", text);
    std::wstring xml;
    // Serializing normalizes the single quotes to double ones and escapes the ampersand again. The
    // xmlns:xlink declaration stays with the root and is not repeated on rect.
    rect->get_xml(xml);
    EXPECT_EQ(L"<rect id=\"a\" xlink:href=\"#b\">T&amp;x</rect>", xml);
}

TEST(XmlDom, AttributesReadInPlaceMatchTheVariantReads) {
    auto doc = NewDocument();
    // The internal subset that declares e would make the load fail under the default setting.
    doc->setProperty(L"ProhibitDTD", CXmlVariant(false));
    ASSERT_TRUE(LoadText(*doc, L"<!DOCTYPE a [<!ENTITY e 'ent'>]>"
                               L"<a xmlns:x='u' x:h='#b' amp='1&amp;2' ent='&e;-&e;' \u00e9t\u00e9='\u00e9\u4e2d' empty='' h='plain'/>"));
    std::shared_ptr<IXMLDOMElement> root;
    ASSERT_EQ(S_OK, doc->get_documentElement(root));
    // x:h and h share a local name but hold different values, so a lookup that ignores the prefix
    // is caught. The absent names are near misses: a bare prefix, a lost colon, one letter too
    // many or too few, and the element's own name.
    struct Case {
        const wchar_t* name;
        const wchar_t* value;  // null: absent
    } cases[] = {
        {L"x:h", L"#b"},  {L"h", L"plain"},  {L"amp", L"1&2"}, {L"ent", L"ent-ent"}, {L"\u00e9t\u00e9", L"\u00e9\u4e2d"},
        {L"empty", L""},  {L"x:", nullptr},  {L"xh", nullptr}, {L"x:hh", nullptr},    {L"\u00e9t", nullptr},
        {L"", nullptr},   {L"a", nullptr},
    };
    for (const Case& c : cases) {
        std::string_view utf8;
        std::string scratch;
        const bool found = root->FindAttributeUtf8(c.name, utf8, scratch);
        CXmlVariant variant;
        const HRESULT hr = root->getAttribute(c.name, variant);
        EXPECT_EQ(c.value != nullptr, found) << c.name;
        EXPECT_EQ(found ? S_OK : S_FALSE, hr) << c.name;
        // An absent case has a null value, which must not reach the string comparisons below.
        if (!c.value || !found) continue;
        EXPECT_EQ(c.value, XmlUtf8ToWide(utf8)) << c.name;
        EXPECT_EQ(c.value, variant.GetString()) << c.name;
    }
}

TEST(XmlText, MalformedUtf8ReadsAsReplacementCharacters) {
    // A stray continuation byte, an encoded surrogate, a sequence cut short by
    // another lead byte, and one cut short by the end.
    const std::string bytes = "a\x80" "b\xED\xA0\x80" "c\xE4\xB8" "d\xC3";
    // Each malformed run gives one U+FFFD, not one per byte: ED A0 80 becomes a single character,
    // and so does E4 B8. The 11 bytes therefore decode to 8 characters.
    const std::wstring expected = L"a\uFFFDb\uFFFDc\uFFFDd\uFFFD";
    EXPECT_EQ(expected, XmlUtf8ToWide(bytes));
    // Decoding never yields more wide characters than there were bytes, so the byte count is a
    // large enough buffer. The call returns the number written, and the resize cuts off the
    // leftover '#' filling.
    std::wstring buffer(bytes.size(), L'#');
    buffer.resize(XmlUtf8ToWide(bytes, buffer.data()));
    EXPECT_EQ(expected, buffer);
    // A high surrogate with no partner cannot be encoded, so it becomes EF BF BD, the UTF-8 form
    // of U+FFFD.
    EXPECT_EQ("a\xEF\xBF\xBD", XmlWideToUtf8(L"a\xD800"));
}

TEST(XmlDom, NodesOutliveTheDocumentAndReloads) {
    auto doc = NewDocument();
    ASSERT_TRUE(LoadText(*doc, L"<a><b/></a>"));
    std::shared_ptr<IXMLDOMElement> root;
    doc->get_documentElement(root);
    // The reload replaces the tree that root belongs to, and the reset then drops the document.
    // Root must keep the old tree alive by itself, so its child is still b.
    ASSERT_TRUE(LoadText(*doc, L"<c/>"));
    doc.reset();
    std::shared_ptr<IXMLDOMNodeList> children;
    root->get_childNodes(children);
    std::shared_ptr<IXMLDOMNode> b;
    children->get_item(0, b);
    EXPECT_EQ(L"b", Name(b));
}

TEST(XmlDom, XPathSelections) {
    auto doc = NewDocument();
    ASSERT_TRUE(LoadText(*doc, L"<r><g id='1'><i n='x'/><i n='y'/></g><g id='2'><i n='z'/></g></r>"));
    std::shared_ptr<IXMLDOMNodeList> list;
    ASSERT_EQ(S_OK, doc->selectNodes(L"//i", list));
    long length = 0;
    list->get_length(length);
    EXPECT_EQ(3, length);

    std::shared_ptr<IXMLDOMNode> node;
    ASSERT_EQ(S_OK, doc->selectSingleNode(L"/r/g[@id='2']/i", node));
    CXmlVariant value;
    std::dynamic_pointer_cast<IXMLDOMElement>(node)->getAttribute(L"n", value);
    EXPECT_EQ(L"z", value.GetString());

    // Relative to a node.
    std::shared_ptr<IXMLDOMElement> root;
    doc->get_documentElement(root);
    // Without a leading slash the path starts at r. Positions count from 1, so this is the second
    // i of the first g, and the attribute comes back as a node whose text is its value.
    ASSERT_EQ(S_OK, root->selectSingleNode(L"g[1]/i[2]/@n", node));
    std::wstring text;
    node->get_text(text);
    EXPECT_EQ(L"y", text);

    EXPECT_EQ(S_FALSE, doc->selectSingleNode(L"//nothing", node));
    EXPECT_EQ(nullptr, node);
    // Two kinds of failure share E_FAIL: an expression that does not parse, and a valid one that
    // yields a number instead of nodes.
    EXPECT_EQ(E_FAIL, doc->selectNodes(L"//i[", list));
    EXPECT_EQ(E_FAIL, doc->selectNodes(L"count(//i)", list));
}

TEST(XmlDom, XPathWithSelectionNamespaces) {
    auto doc = NewDocument();
    ASSERT_TRUE(LoadText(*doc, L"<svg xmlns='http://www.w3.org/2000/svg'><rect/></svg>"));
    std::shared_ptr<IXMLDOMNode> node;
    // In XPath an unprefixed name means "in no namespace", so the document's default namespace
    // hides rect from this query.
    EXPECT_EQ(S_FALSE, doc->selectSingleNode(L"//rect", node));
    // The prefix s belongs to the queries alone; matching goes by the namespace URI, and the
    // document never uses the prefix.
    ASSERT_EQ(S_OK, doc->setProperty(L"SelectionNamespaces", CXmlVariant(L"xmlns:s='http://www.w3.org/2000/svg'")));
    ASSERT_EQ(S_OK, doc->selectSingleNode(L"//s:rect", node));
    EXPECT_EQ(L"rect", Name(node));
}

TEST(XmlDom, Properties) {
    auto doc = NewDocument();
    EXPECT_EQ(S_OK, doc->setProperty(L"SelectionLanguage", CXmlVariant(L"XPath")));
    // A known property with an unsupported value gives E_FAIL, an unknown property E_INVALIDARG.
    EXPECT_EQ(E_FAIL, doc->setProperty(L"SelectionLanguage", CXmlVariant(L"Regex")));
    EXPECT_EQ(E_INVALIDARG, doc->setProperty(L"NoSuchProperty", CXmlVariant(true)));
    CXmlVariant value;
    doc->getProperty(L"ProhibitDTD", value);
    EXPECT_TRUE(value.GetBool());  // the safe default
}

TEST(XmlDom, ParseErrorsCarryTheParsersReason) {
    auto doc = NewDocument();
    EXPECT_FALSE(LoadText(*doc, L"<a><b></a>"));
    EXPECT_FALSE(Reason(*doc).empty());
    std::shared_ptr<IXMLDOMElement> root;
    EXPECT_EQ(S_FALSE, doc->get_documentElement(root));

    // Starts true so that the check below proves loadBytes wrote false for empty input.
    bool ok = true;
    EXPECT_EQ(S_FALSE, doc->loadBytes("", 0, ok));
    EXPECT_FALSE(ok);
    ASSERT_TRUE(LoadText(*doc, L"<ok/>"));
    EXPECT_TRUE(Reason(*doc).empty());
}

TEST(XmlDom, EncodingFromBytes) {
    auto doc = NewDocument();
    // E9 is é in ISO-8859-1 but malformed as UTF-8, so the text comes out right only if the
    // declared encoding is honoured. The length leaves out the literal's terminator.
    const char latin1[] = "<?xml version='1.0' encoding='ISO-8859-1'?><a>\xE9</a>";
    bool ok = false;
    doc->loadBytes(latin1, sizeof latin1 - 1, ok);
    ASSERT_TRUE(ok);
    std::wstring text;
    doc->get_text(text);
    EXPECT_EQ(L"\u00e9", text);

    // FF FE is the little-endian UTF-16 byte order mark, the only hint of the encoding here. A
    // byte array has no terminator, so the whole size is passed.
    const unsigned char utf16[] = {0xFF, 0xFE, '<', 0, 'b', 0, '/', 0, '>', 0};
    doc->loadBytes(utf16, sizeof utf16, ok);
    ASSERT_TRUE(ok);
    std::shared_ptr<IXMLDOMElement> root;
    doc->get_documentElement(root);
    EXPECT_EQ(L"b", Name(root));
}

TEST(XmlDom, DtdProhibitedUnlessAllowed) {
    const std::wstring withEntity = L"<!DOCTYPE a [<!ENTITY e 'ent'>]><a>&e;</a>";
    auto doc = NewDocument();
    EXPECT_FALSE(LoadText(*doc, withEntity));
    EXPECT_EQ(L"DTD is prohibited.", Reason(*doc));

    // The same document accepts the same text once the property changes, so the setting is
    // consulted at each load.
    doc->setProperty(L"ProhibitDTD", CXmlVariant(false));
    ASSERT_TRUE(LoadText(*doc, withEntity));
    std::wstring text;
    doc->get_text(text);
    EXPECT_EQ(L"ent", text);
}

TEST(XmlDom, NeverLoadsExternalEntitiesOrDtds) {
    TempDir dir;
    const std::string secret = dir.File("secret.txt");
    std::ofstream(secret) << "SECRET";
    const std::string dtd = dir.File("ext.dtd");
    std::ofstream(dtd) << "<!ENTITY fromdtd 'LEAKED'>";

    auto doc = NewDocument();
    // Every permissive option is switched on, so the refusal cannot come from a default. The load
    // results are ignored, because only what reaches the text matters.
    doc->setProperty(L"ProhibitDTD", CXmlVariant(false));
    doc->put_resolveExternals(true);
    doc->put_validateOnParse(true);
    const std::wstring xxe = L"<!DOCTYPE a [<!ENTITY x SYSTEM 'file://" + std::wstring(secret.begin(), secret.end()) +
                             L"'>]><a>&x;</a>";
    LoadText(*doc, xxe);
    std::wstring text;
    doc->get_text(text);
    EXPECT_EQ(std::wstring::npos, text.find(L"SECRET"));

    // Second route: the entity is declared inside the external DTD itself, so its text could
    // appear only if that file were read.
    const std::wstring external = L"<!DOCTYPE a SYSTEM '" + std::wstring(dtd.begin(), dtd.end()) + L"'><a>&fromdtd;</a>";
    LoadText(*doc, external);
    doc->get_text(text);
    EXPECT_EQ(std::wstring::npos, text.find(L"LEAKED"));

    const std::wstring network = L"<!DOCTYPE a [<!ENTITY n SYSTEM 'http://127.0.0.1:9/x'>]><a>&n;</a>";
    LoadText(*doc, network);  // must neither hang nor fetch
}

TEST(XmlDom, EntityExpansionBombIsRejected) {
    // l_i = ten references to l_(i-1): a billion characters in the end.
    std::wstring bomb = L"<!DOCTYPE l [<!ENTITY l0 'lollollollollollollollollollol'>";
    for (int i = 1; i <= 9; ++i) {
        // For i = 1 this gives "&l0;" ten times, so l9 stands for 10^9 copies of l0 although the
        // source stays under a kilobyte.
        std::wstring refs;
        for (int k = 0; k < 10; ++k) refs += L"&l" + std::to_wstring(i - 1) + L";";
        bomb += L"<!ENTITY l" + std::to_wstring(i) + L" '" + refs + L"'>";
    }
    bomb += L"]><l>&l9;</l>";
    auto doc = NewDocument();
    // With DTDs allowed, the failure has to come from the expansion and not from the prohibition.
    doc->setProperty(L"ProhibitDTD", CXmlVariant(false));
    EXPECT_FALSE(LoadText(*doc, bomb));
    EXPECT_FALSE(Reason(*doc).empty());
}

TEST(XmlDom, LoadAndSaveFiles) {
    TempDir dir;
    const std::string path = dir.File("doc.xml");
    auto doc = NewDocument();
    ASSERT_TRUE(LoadText(*doc, L"<a x='\u20ac'>text</a>"));
    const std::wstring wpath(path.begin(), path.end());
    ASSERT_EQ(S_OK, doc->save(wpath));

    // A second document ensures the value comes from the file. The euro sign lies outside Latin-1,
    // so it also tests the encoding on the way out and back.
    auto again = NewDocument();
    bool ok = false;
    again->load(wpath, ok);
    ASSERT_TRUE(ok);
    std::shared_ptr<IXMLDOMElement> root;
    again->get_documentElement(root);
    CXmlVariant value;
    root->getAttribute(L"x", value);
    EXPECT_EQ(L"\u20ac", value.GetString());

    // The flag is still true from the good load, so the failed one must reset it.
    EXPECT_EQ(E_ACCESSDENIED, again->load(L"/nonexistent/dir/file.xml", ok));
    EXPECT_FALSE(ok);
}

TEST(XmlDom, OfferedClasses) {
    // The mask is shared by the whole process, and with only bit 3 set just DOMDocument30 of the
    // two can be created. The previous mask must be put back or NewDocument would fail in later
    // tests; the checks are EXPECT, not ASSERT, so that the restoring line is always reached.
    const unsigned previous = XmlSetOfferedDocumentClasses(1u << 3);
    std::shared_ptr<IXMLDOMDocument> doc;
    EXPECT_NE(S_OK, XmlCreateDocument(XmlDocumentClass::DOMDocument60, doc));
    EXPECT_EQ(nullptr, doc);
    EXPECT_EQ(S_OK, XmlCreateDocument(XmlDocumentClass::DOMDocument30, doc));
    XmlSetOfferedDocumentClasses(previous);
}

TEST(XmlVariantText, Conversions) {
    // Empty and Null variants have no text: the call returns false and leaves the output as it
    // was.
    std::wstring text = L"kept";
    EXPECT_FALSE(XmlVariantToText(CXmlVariant(), text));
    EXPECT_FALSE(XmlVariantToText(CXmlVariant::MakeNull(), text));
    EXPECT_EQ(L"kept", text);
    // True converts to "-1", the value of VARIANT_TRUE.
    XmlVariantToText(CXmlVariant(true), text);
    EXPECT_EQ(L"-1", text);
    XmlVariantToText(CXmlVariant(42), text);
    EXPECT_EQ(L"42", text);
    XmlVariantToText(CXmlVariant(0.1), text);
    EXPECT_EQ(L"0.1", text);
}

/*
 * Exercises the XML wrapper classes: loading from buffers, strings and files, walking and querying
 * the tree, and turning nodes and variants into text. Failure is reported by value: a missing node
 * comes back as an empty wrapper that can still be called, and an output string keeps its old
 * content when there is nothing to put in it. The tests are independent except for the set of
 * offered document classes, which one test changes and puts back.
 */
#include "VizoXmlDocument.h"
#include "VizoXmlNodeList.h"
#include "XmlDom.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace {

// The root has three children: a rect, a text node and a g. The second rect sits inside g, so it
// is reached by a query but not counted among the children.
const char kSample[] = "<?xml version='1.0'?><svg w='10'><rect id='r1' x='1.5'/>text<g><rect id='r2'/></g></svg>";

BOOL LoadSample(CVizoXmlDocument& doc) { return doc.LoadFromBuffer(kSample, std::strlen(kSample)); }

}  // namespace

TEST(VizoXmlDocument, LoadFromBufferCreatesTheNewestDocument) {
    CVizoXmlDocument doc;
    ASSERT_TRUE(LoadSample(doc));
    EXPECT_EQ(5, doc.GetVersion());
    CVizoXmlElement root = doc.GetDocumentElement();
    EXPECT_EQ(CString(L"svg"), root.GetName());
    CVizoXmlNodeList children = root.GetChildNodes();
    ASSERT_EQ(3, children.GetLength());
    EXPECT_EQ(CString(L"#text"), children.GetItem(1).GetName());
    // Index equal to the length: an empty node with an empty name.
    CVizoXmlNode past = children.GetItem(3);
    EXPECT_TRUE(past.IsEmpty());
    EXPECT_EQ(CString(), past.GetName());
    EXPECT_EQ(E_POINTER, past.GetLastResult());

    CVizoXmlElement rect = children.GetItem(0);
    EXPECT_EQ(CString(L"1.5"), rect.GetAttributeString(L"x"));
    CString kept = L"unchanged";
    EXPECT_FALSE(rect.GetAttributeText(L"missing", kept));
    EXPECT_EQ(CString(L"unchanged"), kept);
    // A missing attribute is a Null variant, which differs from an attribute that is present with
    // empty text.
    EXPECT_EQ(CXmlVariant::Null, rect.GetAttribute(L"missing").GetType());

    // An element made from a text node is empty.
    CVizoXmlElement fromText = children.GetItem(1);
    EXPECT_TRUE(fromText.IsEmpty());
    EXPECT_EQ(CString(), fromText.GetAttributeString(L"x"));
    EXPECT_EQ(CString(L"text"), root.GetText());
}

TEST(VizoXmlDocument, EmptyInputAndParseErrors) {
    CVizoXmlDocument doc;
    // The length decides, not the pointer: one readable character with length 0 is still empty
    // input.
    EXPECT_FALSE(doc.LoadFromBuffer("x", 0));
    EXPECT_EQ(E_INVALIDARG, doc.GetLastResult());
    EXPECT_EQ(0, doc.GetVersion());  // nothing created for an empty buffer

    const char broken[] = "<svg><rect></svg>";
    // sizeof counts the terminating null, which must not reach the parser.
    EXPECT_FALSE(doc.LoadFromBuffer(broken, sizeof broken - 1));
    CVizoXmlParseError error = doc.GetParseError();
    EXPECT_FALSE(error.GetReason().IsEmpty());
    EXPECT_TRUE(doc.GetDocumentElement().IsEmpty());
}

TEST(VizoXmlDocument, EmptyWrappersAnswerEmpty) {
    CVizoXmlDocument doc;
    EXPECT_TRUE(doc.GetDocumentElement().IsEmpty());
    // No document has been created yet, so calls answer E_POINTER instead of failing hard.
    EXPECT_EQ(E_POINTER, doc.GetLastResult());
    EXPECT_FALSE(doc.SetAsync(TRUE));
    CVizoXmlNodeList list;
    EXPECT_EQ(0, list.GetLength());
    EXPECT_EQ(E_POINTER, list.GetLastResult());
    CVizoXmlParseError error;
    EXPECT_EQ(CString(), error.GetReason());
    CString xml = L"kept";
    EXPECT_FALSE(CVizoXmlNode().GetXML(xml));
    EXPECT_EQ(CString(L"kept"), xml);
}

TEST(VizoXmlDocument, CreateFallsBackToOlderClasses) {
    // Bit n of the mask offers version n, and the call returns the former mask so that it can be
    // restored.
    const unsigned previous = XmlSetOfferedDocumentClasses(1u << 3);  // only version 3
    CVizoXmlDocument doc;
    EXPECT_TRUE(doc.Create(0));
    EXPECT_EQ(3, doc.GetVersion());  // no selection language set, still created
    EXPECT_TRUE(doc.Create(0));      // a second Create keeps the document
    CVizoXmlDocument none;
    // An explicit request does not fall back: version 5 is not offered now, and 9 is refused too.
    EXPECT_FALSE(none.Create(5));
    EXPECT_FALSE(none.Create(9));
    // With no class offered, even a load that would create its own document has to fail.
    XmlSetOfferedDocumentClasses(0);
    CVizoXmlDocument nothing;
    EXPECT_FALSE(LoadSample(nothing));
    // Later tests expect the full set, so the mask must be restored.
    XmlSetOfferedDocumentClasses(previous);
}

TEST(VizoXmlDocument, XPathAndSerialisation) {
    CVizoXmlDocument doc;
    ASSERT_TRUE(LoadSample(doc));
    CVizoXmlNodeList rects = doc.SelectNodes(L"//rect");
    ASSERT_EQ(2, rects.GetLength());
    CVizoXmlElement second = doc.SelectSingleNode(L"/svg/g/rect");
    EXPECT_EQ(CString(L"r2"), second.GetAttributeString(L"id"));
    // No match is not an error: it gives an empty node or a list of length 0.
    EXPECT_TRUE(doc.SelectSingleNode(L"//circle").IsEmpty());
    EXPECT_EQ(0, doc.SelectNodes(L"//circle").GetLength());
    CString xml;
    ASSERT_TRUE(second.GetXML(xml));
    // The sample uses single quotes; serialising writes double ones.
    EXPECT_EQ(CString(L"<rect id=\"r2\"/>"), xml);
}

TEST(VizoXmlDocument, TextFileRoundTrip) {
    char pattern[] = "/tmp/vizoxmlXXXXXX";
    // mkdtemp overwrites the X characters in place, so the pattern must be a writable array and
    // not a literal.
    const std::string dir = mkdtemp(pattern);
    const std::string path = dir + "/out.xml";
    const CString wpath(path.c_str());
    CVizoXmlDocument doc;
    // The non-ASCII letter shows that saving and reloading agree on the encoding.
    ASSERT_TRUE(doc.LoadXML(L"<list><item n='\u00e4'>one</item></list>"));
    ASSERT_TRUE(doc.Save(wpath));
    CVizoXmlDocument again;
    ASSERT_TRUE(again.LoadFromFile(wpath));
    EXPECT_EQ(CString(L"\u00e4"), CVizoXmlElement(again.SelectSingleNode(L"//item")).GetAttributeString(L"n"));
    std::filesystem::remove_all(dir);
}

TEST(VizoXmlDocument, DtdOnlyWhenAllowedAndNeverExternal) {
    const char withDtd[] = "<!DOCTYPE svg [<!ENTITY w '42'>]><svg width='&w;'/>";
    CVizoXmlDocument strict;
    // By default a document type declaration is enough to make the load fail.
    EXPECT_FALSE(strict.LoadFromBuffer(withDtd, sizeof withDtd - 1));

    CVizoXmlDocument svg;
    // The property belongs to an existing document, so one is created before it is set. The load
    // that follows must keep both, and then &w; expands to 42.
    ASSERT_TRUE(svg.CheckCreated(0));
    ASSERT_TRUE(svg.SetProperty(L"ProhibitDTD", CXmlVariant(false)));
    ASSERT_TRUE(svg.LoadFromBuffer(withDtd, sizeof withDtd - 1));
    EXPECT_EQ(CString(L"42"), svg.GetDocumentElement().GetAttributeString(L"width"));
    const char external[] = "<!DOCTYPE svg [<!ENTITY p SYSTEM '/etc/passwd'>]><svg>&p;</svg>";
    // The result is not checked, because refusing the document and leaving the entity out are both
    // acceptable. What matters is that no file content appears: Find returns -1 when the text is
    // absent.
    svg.LoadFromBuffer(external, sizeof external - 1);
    EXPECT_EQ(-1, svg.GetDocumentElement().GetText().Find(L"root:"));
}

TEST(VizoXmlVariant, ToString) {
    CString text = L"kept";
    // Empty and null variants have no text form; the call reports that and leaves the string as it
    // was.
    EXPECT_EQ(DISP_E_BADVARTYPE, VIZOVariantToString(CXmlVariant(), text));
    EXPECT_EQ(DISP_E_BADVARTYPE, VIZOVariantToString(CXmlVariant::MakeNull(), text));
    EXPECT_EQ(CString(L"kept"), text);
    EXPECT_EQ(S_OK, VIZOVariantToString(CXmlVariant(2.5), text));
    EXPECT_EQ(CString(L"2.5"), text);
    EXPECT_EQ(S_OK, VIZOVariantToString(CXmlVariant(L"abc"), text));
    EXPECT_EQ(CString(L"abc"), text);
}

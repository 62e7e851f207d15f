// XML wrapper: parse, walk every node, select, write back and parse again.
#include "../FuzzEntry.h"

#include "VizoXmlDocument.h"
#include "VizoXmlNodeList.h"

#include <cstdlib>

namespace {

// Depth is bounded by the parser's nesting limit.
void Walk(CVizoXmlNode node) {
    node.GetName();
    CVizoXmlElement element = node;
    if (!element.IsEmpty()) {
        element.GetAttributeString(L"id");
        CString text;
        element.GetAttributeText(L"xlink:href", text);
    }
    CVizoXmlNodeList children = node.GetChildNodes();
    const long count = children.GetLength();
    for (long i = 0; i < count; ++i) Walk(children.GetItem(i));
}

}  // namespace

int LumbrFuzzEntry(const std::uint8_t* data, std::size_t size) {
    CVizoXmlDocument doc;
    if (!doc.CheckCreated(0)) return 0;
    // As the SVG reader does: DTDs allowed (external loading is never done).
    doc.SetProperty(L"ProhibitDTD", CXmlVariant(false));
    if (!doc.LoadFromBuffer(data, size)) {
        doc.GetParseError().GetReason();
        return 0;
    }
    CVizoXmlElement root = doc.GetDocumentElement();
    root.GetText();
    Walk(root);
    doc.SelectNodes(L"//*[@id]");
    CVizoXmlNode first = doc.SelectSingleNode(L"/*/*[1]");
    CString text;
    first.GetXML(text);

    // What we write must read back.
    CString xml;
    if (!doc.GetXML(xml)) std::abort();
    CVizoXmlDocument again;
    again.CheckCreated(0);
    again.SetProperty(L"ProhibitDTD", CXmlVariant(false));
    if (!again.LoadXML(xml)) std::abort();
    if (again.GetDocumentElement().GetName() != root.GetName()) std::abort();
    return 0;
}

/*
 * Builds a small MSXML-style document model on top of libxml2. A load turns file, byte or
 * wide-string input into one parse call, and a successful parse puts the resulting libxml2 tree
 * into a shared XmlTree. Node, element and list objects are thin wrappers that pair a raw libxml2
 * pointer with a share of that tree, so they stay usable after the document has loaded something
 * else. Reads go straight to the libxml2 structures, convert UTF-8 to wide strings, and answer
 * S_FALSE for "nothing there" as opposed to an error. XPath queries take their prefixes from the
 * tree, where the document's SelectionNamespaces property is stored.
 */
#include "XmlDom.h"
#include "XmlText.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/SAX2.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <atomic>
#include <string_view>
#include <type_traits>
#include <climits>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>

// One parsed tree, shared by every object that points into it.
struct XmlTree {
    // Owned here and freed with the last share, so a raw node pointer is valid only while its
    // holder also keeps the XmlTree.
    xmlDocPtr doc = nullptr;
    // Kept on the tree as well as on the document, because selectNodes runs on a node that knows
    // only its tree.
    std::wstring selectionNamespaces;
    ~XmlTree() { xmlFreeDoc(doc); }
};

namespace {

std::atomic<unsigned> g_offeredClasses{0x3E};  // classes 1 to 5

// No resource outside the document is ever fetched, whatever asks for it.
xmlParserInputPtr RefuseExternalEntity(const char*, const char*, xmlParserCtxtPtr) { return nullptr; }

// The entity loader is one setting for the whole process, so it is installed once. Parse calls
// this before it creates a parser context, which means no document is read with the default
// loader.
void InitLibxml() {
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
        xmlSetExternalEntityLoader(RefuseExternalEntity);
    });
}

void IgnoreStructuredError(void*, xmlErrorPtr) {}

void IgnoreGenericError(void*, const char*, ...) {}

// Errors are reported through the parse error object, never printed; the
// handlers are per thread in libxml2, so each call sets them.
void SilenceLibxml() {
    xmlSetGenericErrorFunc(nullptr, IgnoreGenericError);
    xmlSetStructuredErrorFunc(nullptr, IgnoreStructuredError);
}

// Lives on Parse's stack for one parse. The SAX callback reaches it through the context's _private
// pointer, since libxml2 passes the callback nothing but the context.
struct ParseState {
    bool prohibitDtd = false;
    bool sawDtd = false;
    internalSubsetSAXFunc defaultInternalSubset = nullptr;
};

// Runs when the parser meets a DOCTYPE. With DTDs prohibited the parser stops here, before any
// entity declaration is read; otherwise the saved default handler runs, which creates the
// document's DTD node that internal entities need. The sawDtd flag lets Parse tell this stop from
// an ordinary syntax error.
void OnInternalSubset(void* ctx, const xmlChar* name, const xmlChar* externalId, const xmlChar* systemId) {
    auto* ctxt = static_cast<xmlParserCtxtPtr>(ctx);
    auto* state = static_cast<ParseState*>(ctxt->_private);
    state->sawDtd = true;
    if (state->prohibitDtd) {
        xmlStopParser(ctxt);
        return;
    }
    if (state->defaultInternalSubset) state->defaultInternalSubset(ctx, name, externalId, systemId);
}

// Takes the place of the default handler, which could load the external DTD subset named in a
// DOCTYPE.
void NoExternalSubset(void*, const xmlChar*, const xmlChar*, const xmlChar*) {}

std::wstring FromXml(const xmlChar* s) { return s ? XmlUtf8ToWide(reinterpret_cast<const char*>(s)) : std::wstring(); }

std::wstring TrimMessage(const char* message) {
    std::string s = message ? message : "";
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
    return XmlUtf8ToWide(s);
}

// Also used on document pointers: xmlDoc starts with the same fields as xmlNode (type, children,
// parent and so on). Check the type before touching a field beyond that common part, such as ns or
// properties.
xmlNodePtr AsNode(void* p) { return static_cast<xmlNodePtr>(p); }

}  // namespace

// ---- nodes -----------------------------------------------------------------

std::shared_ptr<IXMLDOMNode> IXMLDOMNode::Wrap(const std::shared_ptr<XmlTree>& tree, void* node) {
    // Null in gives null out; get_parentNode relies on this to answer S_FALSE for a node without a
    // parent.
    if (!node) return nullptr;
    if (AsNode(node)->type == XML_ELEMENT_NODE) return std::make_shared<IXMLDOMElement>(tree, node);
    // Serves all node kinds other than elements, so text, comments, attributes and the document
    // node differ only by what get_nodeType reports.
    struct PlainNode : IXMLDOMNode {
        PlainNode(std::shared_ptr<XmlTree> t, void* n) : IXMLDOMNode(std::move(t), n) {}
    };
    return std::make_shared<PlainNode>(tree, node);
}

HRESULT IXMLDOMNode::get_nodeName(std::wstring& name) const {
    xmlNodePtr node = AsNode(Node());
    if (!node) return E_POINTER;
    switch (node->type) {
    case XML_ELEMENT_NODE:
    case XML_ATTRIBUTE_NODE:
        // The prefix is given as written in the source, not the namespace URI: an attribute
        // xlink:href is named "xlink:href", and one without a prefix is just its local name.
        if (node->ns && node->ns->prefix)
            name = FromXml(node->ns->prefix) + L":" + FromXml(node->name);
        else
            name = FromXml(node->name);
        break;
    case XML_TEXT_NODE: name = L"#text"; break;
    case XML_CDATA_SECTION_NODE: name = L"#cdata-section"; break;
    case XML_COMMENT_NODE: name = L"#comment"; break;
    case XML_DOCUMENT_NODE:
    case XML_HTML_DOCUMENT_NODE: name = L"#document"; break;
    default: name = FromXml(node->name); break;
    }
    return S_OK;
}

HRESULT IXMLDOMNode::get_nodeType(XmlNodeType& type) const {
    xmlNodePtr node = AsNode(Node());
    if (!node) return E_POINTER;
    switch (node->type) {
    case XML_ELEMENT_NODE: type = XmlNodeType::Element; break;
    case XML_ATTRIBUTE_NODE: type = XmlNodeType::Attribute; break;
    case XML_TEXT_NODE: type = XmlNodeType::Text; break;
    case XML_CDATA_SECTION_NODE: type = XmlNodeType::CData; break;
    case XML_ENTITY_REF_NODE: type = XmlNodeType::EntityReference; break;
    case XML_PI_NODE: type = XmlNodeType::ProcessingInstruction; break;
    case XML_COMMENT_NODE: type = XmlNodeType::Comment; break;
    case XML_DOCUMENT_NODE: type = XmlNodeType::Document; break;
    case XML_DTD_NODE: type = XmlNodeType::DocumentType; break;
    default: type = XmlNodeType::Other; break;
    }
    return S_OK;
}

HRESULT IXMLDOMNode::get_text(std::wstring& text) const {
    xmlNodePtr node = AsNode(Node());
    if (!node) return E_POINTER;
    // Joins the text of all descendants: for <a>x<b>y</b></a> the element a gives "xy". The string
    // is a fresh allocation that must go back through xmlFree; null content becomes an empty text
    // with S_OK.
    xmlChar* content = xmlNodeGetContent(node);
    text = FromXml(content);
    xmlFree(content);
    return S_OK;
}

HRESULT IXMLDOMNode::get_xml(std::wstring& xml) const {
    xmlNodePtr node = AsNode(Node());
    if (!node) return E_POINTER;
    auto tree = Tree();
    SilenceLibxml();
    // A document needs its own dump call, which also writes the XML declaration. UTF-8 is
    // requested whatever the source encoding was, because the result is decoded as UTF-8 just
    // below.
    if (node->type == XML_DOCUMENT_NODE) {
        xmlChar* mem = nullptr;
        int size = 0;
        xmlDocDumpMemoryEnc(reinterpret_cast<xmlDocPtr>(node), &mem, &size, "UTF-8");
        if (!mem) return E_OUTOFMEMORY;
        xml = XmlUtf8ToWide(std::string_view(reinterpret_cast<const char*>(mem), static_cast<size_t>(size)));
        xmlFree(mem);
        return S_OK;
    }
    xmlBufferPtr buffer = xmlBufferCreate();
    if (!buffer) return E_OUTOFMEMORY;
    // Level 0 and format 0: the node is written without added indentation, so white space kept by
    // the parse comes out unchanged.
    xmlNodeDump(buffer, tree ? tree->doc : nullptr, node, 0, 0);
    xml = XmlUtf8ToWide(std::string_view(reinterpret_cast<const char*>(xmlBufferContent(buffer)), xmlBufferLength(buffer)));
    xmlBufferFree(buffer);
    return S_OK;
}

// Takes a snapshot of the direct children. Attributes are not among them, as libxml2 keeps those
// in a separate list. A node without children gives an empty list and still S_OK, unlike
// selectNodes.
HRESULT IXMLDOMNode::get_childNodes(std::shared_ptr<IXMLDOMNodeList>& list) const {
    xmlNodePtr node = AsNode(Node());
    if (!node) return E_POINTER;
    std::vector<void*> children;
    for (xmlNodePtr child = node->children; child; child = child->next) children.push_back(child);
    list = std::make_shared<IXMLDOMNodeList>(Tree(), std::move(children));
    return S_OK;
}

HRESULT IXMLDOMNode::get_parentNode(std::shared_ptr<IXMLDOMNode>& parent) const {
    xmlNodePtr node = AsNode(Node());
    if (!node) return E_POINTER;
    parent = Wrap(Tree(), node->parent);
    return parent ? S_OK : S_FALSE;
}

namespace {

// "xmlns:a='uri' xmlns:b="uri"" into prefix/uri pairs.
bool RegisterNamespaces(xmlXPathContextPtr ctx, const std::wstring& spec) {
    const std::string s = XmlWideToUtf8(spec);
    size_t i = 0;
    // Each round reads one pair. For xmlns:a='uri', i is 6 after the keyword, eq is 7, the quote
    // is at 8 and end is 12, so the URI is the 3 characters from 9 and i moves on to 13. White
    // space is skipped only ahead of a pair. A malformed pair fails the whole text, and the caller
    // then drops the context with whatever was registered before it.
    while (i < s.size()) {
        while (i < s.size() && std::strchr(" \t\r\n", s[i])) ++i;
        if (i >= s.size()) break;
        if (s.compare(i, 6, "xmlns:") != 0) return false;
        i += 6;
        const size_t eq = s.find('=', i);
        if (eq == std::string::npos || eq + 1 >= s.size()) return false;
        const std::string prefix = s.substr(i, eq - i);
        const char quote = s[eq + 1];
        if (quote != '\'' && quote != '"') return false;
        const size_t end = s.find(quote, eq + 2);
        if (end == std::string::npos || prefix.empty()) return false;
        const std::string uri = s.substr(eq + 2, end - eq - 2);
        if (xmlXPathRegisterNs(ctx, reinterpret_cast<const xmlChar*>(prefix.c_str()),
                               reinterpret_cast<const xmlChar*>(uri.c_str())) != 0)
            return false;
        i = end + 1;
    }
    return true;
}

}  // namespace

// Answers S_OK with at least one node, S_FALSE with an empty list when nothing matches, and an
// error code with list untouched when the query or the namespace text is bad.
HRESULT IXMLDOMNode::selectNodes(const std::wstring& query, std::shared_ptr<IXMLDOMNodeList>& list) const {
    xmlNodePtr node = AsNode(Node());
    auto tree = Tree();
    if (!node || !tree || !tree->doc) return E_POINTER;
    xmlXPathContextPtr ctx = xmlXPathNewContext(tree->doc);
    if (!ctx) return E_OUTOFMEMORY;
    // Relative queries start at this node; a query beginning with "/" still starts at the document
    // root.
    ctx->node = node;
    // SilenceLibxml is not called on this path, so the context gets its own quiet handler for bad
    // expressions.
    ctx->error = IgnoreStructuredError;
    // Read at query time, so a SelectionNamespaces change made after loading applies. XPath
    // matches an unprefixed name only against elements in no namespace, so a document with a
    // default namespace needs a prefix registered here.
    if (!RegisterNamespaces(ctx, tree->selectionNamespaces)) {
        xmlXPathFreeContext(ctx);
        return E_INVALIDARG;
    }
    const std::string expr = XmlWideToUtf8(query);
    xmlXPathObjectPtr result = xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(expr.c_str()), ctx);
    xmlXPathFreeContext(ctx);
    if (!result) return E_FAIL;  // not a valid expression
    if (result->type != XPATH_NODESET) {
        xmlXPathFreeObject(result);
        return E_FAIL;  // a number, string or boolean is no node list
    }
    std::vector<void*> nodes;
    // libxml2 may represent an empty node set by a null pointer.
    if (result->nodesetval) {
        for (int k = 0; k < result->nodesetval->nodeNr; ++k) {
            xmlNodePtr n = result->nodesetval->nodeTab[k];
            // Namespace nodes are copies owned by the result; they are not offered.
            if (n && n->type != XML_NAMESPACE_DECL) nodes.push_back(n);
        }
    }
    // Frees the set but not the tree nodes it pointed to. Those belong to the document, which the
    // new list keeps alive through its share of the tree.
    xmlXPathFreeObject(result);
    const bool any = !nodes.empty();
    list = std::make_shared<IXMLDOMNodeList>(tree, std::move(nodes));
    return any ? S_OK : S_FALSE;
}

// Runs the full query and takes the first entry. No match passes S_FALSE through with node null;
// only S_OK guarantees a list with an item 0.
HRESULT IXMLDOMNode::selectSingleNode(const std::wstring& query, std::shared_ptr<IXMLDOMNode>& node) const {
    std::shared_ptr<IXMLDOMNodeList> list;
    node.reset();
    const HRESULT hr = selectNodes(query, list);
    if (hr != S_OK) return hr;
    return list->get_item(0, node);
}

namespace {

// Whether the attribute is the one written `name`: qualified names
// ("xlink:href") match on the prefix as written. Compared in place, without
// converting the name: readers ask for many absent attributes per element.
bool AttributeIs(xmlAttrPtr attr, const wchar_t* name, const std::string& utf8Name) {
    const wchar_t* rest = name;
    if (!utf8Name.empty()) {
        // A name outside ASCII is compared as UTF-8.
        std::string_view wanted(utf8Name);
        if (attr->ns && attr->ns->prefix) {
            const std::string_view prefix(reinterpret_cast<const char*>(attr->ns->prefix));
            // The name must be longer than the prefix, otherwise reading the character after the
            // prefix would run past the view.
            if (wanted.size() <= prefix.size() || wanted.substr(0, prefix.size()) != prefix || wanted[prefix.size()] != ':') return false;
            wanted.remove_prefix(prefix.size() + 1);
        }
        return wanted == reinterpret_cast<const char*>(attr->name);
    }
    // With "xlink:href" the prefix loop leaves rest on the colon and the name loop then compares
    // "href". A name that is too short meets its terminating zero, which differs from any
    // remaining character, so the scan stops there. Asking for "href" does not find xlink:href.
    if (attr->ns && attr->ns->prefix) {
        const xmlChar* p = attr->ns->prefix;
        for (; *p; ++p, ++rest)
            if (static_cast<wchar_t>(*p) != *rest) return false;
        if (*rest++ != L':') return false;
    }
    // Byte by byte is enough here: the wanted name is pure ASCII, so a UTF-8 byte of 0x80 or above
    // in the stored name can never match.
    const xmlChar* n = attr->name;
    for (; *n; ++n, ++rest)
        if (static_cast<wchar_t>(*n) != *rest) return false;
    // The wanted name must end here too, otherwise "id" would match a request for "idref".
    return *rest == 0;
}

// The UTF-8 form of a name that is not plain ASCII, else empty.
std::string NonAsciiName(const wchar_t* name) {
    // wchar_t is signed on some platforms, where a negative value would pass as less than 0x80
    // without the cast.
    for (const wchar_t* p = name; *p; ++p)
        if (static_cast<std::make_unsigned_t<wchar_t>>(*p) >= 0x80) return XmlWideToUtf8(name);
    return std::string();
}

// Converts the name at most once per lookup rather than once per attribute. The properties field
// exists only on element nodes, so the caller must pass an element.
xmlAttrPtr FindAttribute(xmlNodePtr node, const wchar_t* name) {
    const std::string utf8 = NonAsciiName(name);
    for (xmlAttrPtr attr = node->properties; attr; attr = attr->next)
        if (AttributeIs(attr, name, utf8)) return attr;
    return nullptr;
}

// The attribute's value: its one text node as stored, else joined into scratch.
std::string_view AttributeValue(xmlNodePtr node, xmlAttrPtr attr, std::string& scratch) {
    const xmlNodePtr text = attr->children;
    if (!text) return std::string_view();
    // The common case returns a view straight into the tree without copying. It stays valid only
    // as long as the tree lives and the attribute is unchanged.
    if (!text->next && text->type == XML_TEXT_NODE)
        return text->content ? std::string_view(reinterpret_cast<const char*>(text->content)) : std::string_view();
    // Several child nodes are joined, with entity references replaced by their text (the final 1).
    // The view then points into scratch, which must outlive it and not be altered.
    xmlChar* v = xmlNodeListGetString(node->doc, text, 1);
    scratch = v ? reinterpret_cast<const char*>(v) : "";
    xmlFree(v);
    return scratch;
}

}  // namespace

HRESULT IXMLDOMElement::getAttribute(const std::wstring& name, CXmlVariant& value) const {
    xmlNodePtr node = AsNode(Node());
    if (!node) return E_POINTER;
    std::string_view text;
    std::string scratch;
    // An absent attribute gives a Null variant and S_FALSE, while one present but empty gives an
    // empty string and S_OK.
    if (!FindAttributeUtf8(name.c_str(), text, scratch)) {
        value = CXmlVariant::MakeNull();
        return S_FALSE;
    }
    value = CXmlVariant(XmlUtf8ToWide(text));
    return S_OK;
}

// The variant of getAttribute without wide conversion. On false, value is left as it was; on true
// it may point into the tree or into scratch, so the caller must keep both alive while using it.
bool IXMLDOMElement::FindAttributeUtf8(const wchar_t* name, std::string_view& value, std::string& scratch) const {
    xmlNodePtr node = AsNode(Node());
    if (!node || !name) return false;
    xmlAttrPtr attr = FindAttribute(node, name);
    if (!attr) return false;
    value = AttributeValue(node, attr, scratch);
    return true;
}

HRESULT IXMLDOMElement::get_attributes(std::vector<std::pair<std::wstring, std::wstring>>& attributes) const {
    xmlNodePtr node = AsNode(Node());
    if (!node) return E_POINTER;
    attributes.clear();
    // Follows document order. Namespace declarations (xmlns, xmlns:a) do not appear, since libxml2
    // stores them apart from the attributes.
    for (xmlAttrPtr attr = node->properties; attr; attr = attr->next) {
        std::wstring qname;
        if (attr->ns && attr->ns->prefix) qname = FromXml(attr->ns->prefix) + L":";
        qname += FromXml(attr->name);
        xmlChar* v = xmlNodeListGetString(node->doc, attr->children, 1);
        attributes.emplace_back(qname, FromXml(v));
        xmlFree(v);
    }
    return S_OK;
}

HRESULT IXMLDOMNodeList::get_length(long& length) const {
    length = static_cast<long>(m_nodes.size());
    return S_OK;
}

HRESULT IXMLDOMNodeList::get_item(long index, std::shared_ptr<IXMLDOMNode>& node) const {
    // The negative test comes first because the cast would turn -1 into a huge index. A list of 3
    // accepts 0 to 2; anything else gives a null node and S_FALSE, which lets a caller loop until
    // the list runs out.
    if (index < 0 || static_cast<size_t>(index) >= m_nodes.size()) {
        node.reset();
        return S_FALSE;
    }
    // Makes a new wrapper per call, so two requests for the same index give different objects over
    // the same node; do not compare nodes by wrapper address.
    node = IXMLDOMNode::Wrap(m_tree, m_nodes[static_cast<size_t>(index)]);
    return S_OK;
}

// ---- documents -------------------------------------------------------------

void* IXMLDOMDocument::Node() const { return m_current ? static_cast<void*>(m_current->doc) : nullptr; }

// Common end of all loads. m_current is replaced only on success, so a rejected document leaves
// the earlier one in place, with the reason in m_error and S_FALSE returned.
HRESULT IXMLDOMDocument::Parse(const char* bytes, size_t length, const char* encoding, bool& success) {
    success = false;
    // libxml2 takes the length as an int, so a larger size would be cut by the cast below.
    if (length > static_cast<size_t>(INT_MAX)) return E_INVALIDARG;
    InitLibxml();
    SilenceLibxml();
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    if (!ctxt) return E_OUTOFMEMORY;
    ParseState state;
    state.prohibitDtd = m_prohibitDtd;
    // The default handler has to be saved before it is overwritten, and both overrides must be in
    // place before the read starts. They change only this context's handler table.
    state.defaultInternalSubset = ctxt->sax->internalSubset;
    ctxt->_private = &state;
    ctxt->sax->internalSubset = OnInternalSubset;
    ctxt->sax->externalSubset = NoExternalSubset;

    // Internal entities are replaced while parsing, under libxml2's expansion
    // limits (no XML_PARSE_HUGE); external ones are refused by the loader, and
    // neither the DTD nor the network is touched.
    int options = XML_PARSE_NOENT | XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOCDATA;
    // Drops text nodes that are only layout white space between elements, so child lists do not
    // contain line breaks and indentation.
    if (!m_preserveWhiteSpace) options |= XML_PARSE_NOBLANKS;
    xmlDocPtr doc = xmlCtxtReadMemory(ctxt, bytes, static_cast<int>(length), nullptr, encoding, options);

    long code = 0;
    std::wstring reason;
    long line = 0, column = 0;
    // Tested before the general failure case, because stopping the parser also leaves the document
    // unfinished and would otherwise be reported as some other error.
    if (state.sawDtd && m_prohibitDtd) {
        code = XML_ERR_ENTITY_BOUNDARY;
        reason = L"DTD is prohibited.";
        line = ctxt->input ? ctxt->input->line : 0;
    } else if (!doc || !ctxt->wellFormed) {
        const xmlError* err = &ctxt->lastError;
        // A failure must end with a nonzero code, since the code alone decides below whether the
        // document is accepted; hence the fallback when libxml2 recorded none.
        code = err->code ? err->code : XML_ERR_INTERNAL_ERROR;
        reason = err->message ? TrimMessage(err->message) : L"The document could not be read.";
        line = err->line;
        // For parser errors libxml2 puts the column in int2.
        column = err->int2;
    }
    // err and its message belong to the context, so everything needed from them has been copied by
    // now. The document is separate and survives this call.
    xmlFreeParserCtxt(ctxt);
    m_error = std::make_shared<IXMLDOMParseError>(code, reason, line, column);
    if (code != 0) {
        xmlFreeDoc(doc);
        return S_FALSE;
    }
    // A fresh tree instead of a change to the old one: nodes handed out earlier keep their own
    // share and still point at live memory. Namespaces set before loading are carried over here.
    auto tree = std::make_shared<XmlTree>();
    tree->doc = doc;
    tree->selectionNamespaces = m_selectionNamespaces;
    m_current = std::move(tree);
    success = true;
    return S_OK;
}

HRESULT IXMLDOMDocument::loadBytes(const void* bytes, size_t length, bool& success) {
    success = false;
    if (!bytes && length) return E_INVALIDARG;
    // The null encoding lets libxml2 work it out from a byte order mark or the XML declaration.
    return Parse(static_cast<const char*>(bytes), length, nullptr, success);
}

HRESULT IXMLDOMDocument::loadXML(const std::wstring& text, bool& success) {
    const std::string utf8 = XmlWideToUtf8(text);
    // The encoding is forced because the text has just been converted: a declaration saying
    // encoding="UTF-16" no longer describes these bytes and must not be followed.
    return Parse(utf8.data(), utf8.size(), "UTF-8", success);
}

HRESULT IXMLDOMDocument::load(const std::wstring& path, bool& success) {
    success = false;
    // Binary mode hands the bytes to the parser unchanged, which its encoding detection depends
    // on, UTF-16 files above all.
    std::ifstream in(XmlWideToUtf8(path), std::ios::binary);
    if (!in) {
        m_error = std::make_shared<IXMLDOMParseError>(static_cast<long>(E_ACCESSDENIED), L"The file could not be opened.", 0, 0);
        return E_ACCESSDENIED;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return E_FAIL;
    return Parse(bytes.data(), bytes.size(), nullptr, success);
}

HRESULT IXMLDOMDocument::save(const std::wstring& path) const {
    if (!m_current || !m_current->doc) return E_POINTER;
    // Writes UTF-8 whatever encoding the document was loaded from. libxml2 returns the byte count,
    // or -1 on failure.
    return xmlSaveFileEnc(XmlWideToUtf8(path).c_str(), m_current->doc, "UTF-8") < 0 ? E_FAIL : S_OK;
}

HRESULT IXMLDOMDocument::get_documentElement(std::shared_ptr<IXMLDOMElement>& element) const {
    element.reset();
    if (!m_current || !m_current->doc) return S_FALSE;
    xmlNodePtr root = xmlDocGetRootElement(m_current->doc);
    if (!root) return S_FALSE;
    element = std::make_shared<IXMLDOMElement>(m_current, root);
    return S_OK;
}

HRESULT IXMLDOMDocument::get_parseError(std::shared_ptr<IXMLDOMParseError>& error) const {
    // Callers always get an object: before the first parse it is a fresh one with code 0, which
    // stands for no error.
    error = m_error ? m_error : std::make_shared<IXMLDOMParseError>(0, std::wstring(), 0, 0);
    return S_OK;
}

HRESULT IXMLDOMDocument2::setProperty(const std::wstring& name, const CXmlVariant& value) {
    if (name == L"SelectionLanguage") {
        if (value.GetType() != CXmlVariant::String) return E_INVALIDARG;
        if (value.GetString() != L"XPath" && value.GetString() != L"XSLPattern") return E_FAIL;
        m_selectionLanguage = value.GetString();
        return S_OK;
    }
    if (name == L"SelectionNamespaces") {
        if (value.GetType() != CXmlVariant::String) return E_INVALIDARG;
        m_selectionNamespaces = value.GetString();
        // Updates the loaded tree as well, so nodes already handed out see the new prefixes at
        // their next query. The text is not checked here; a malformed one shows up as E_INVALIDARG
        // from selectNodes.
        if (Tree()) Tree()->selectionNamespaces = m_selectionNamespaces;
        return S_OK;
    }
    // Takes effect at the next parse; a document already loaded is not examined again.
    if (name == L"ProhibitDTD") {
        if (value.GetType() == CXmlVariant::Bool)
            m_prohibitDtd = value.GetBool();
        else if (value.GetType() == CXmlVariant::Int)
            m_prohibitDtd = value.GetInt() != 0;
        else
            return E_INVALIDARG;
        return S_OK;
    }
    return E_INVALIDARG;
}

HRESULT IXMLDOMDocument2::getProperty(const std::wstring& name, CXmlVariant& value) const {
    if (name == L"SelectionLanguage") value = CXmlVariant(m_selectionLanguage);
    else if (name == L"SelectionNamespaces") value = CXmlVariant(m_selectionNamespaces);
    else if (name == L"ProhibitDTD") value = CXmlVariant(m_prohibitDtd);
    else return E_INVALIDARG;
    return S_OK;
}

HRESULT XmlCreateDocument(XmlDocumentClass documentClass, std::shared_ptr<IXMLDOMDocument>& document) {
    document.reset();
    // A class with value 3 gives the bit 8, which the initial mask 0x3E contains; value 0 gives 1,
    // which it does not. The value must be smaller than the bit width of unsigned for the shift to
    // be defined.
    const unsigned bit = 1u << static_cast<unsigned>(documentClass);
    if (!(g_offeredClasses.load() & bit)) return static_cast<HRESULT>(0x80040154L);  // REGDB_E_CLASSNOTREG
    document = std::make_shared<IXMLDOMDocument2>();
    return S_OK;
}

// Returns the previous mask in the same atomic step, so a caller can put it back later. Only later
// creations are affected; existing documents keep working.
unsigned XmlSetOfferedDocumentClasses(unsigned mask) { return g_offeredClasses.exchange(mask); }

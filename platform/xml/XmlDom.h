// A small XML DOM on libxml2 under the names of the system's DOM interfaces.
// Objects are shared: a node, list or error keeps the parsed tree it came
// from alive, whatever happens to the document object afterwards.
//
// Reading is safe on untrusted files whatever the settings say: no external
// entity, external DTD or network resource is ever loaded, and libxml2's
// limits on entity expansion and nesting depth stay on.
#pragma once

#include "XmlVariant.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class IXMLDOMNodeList;
class IXMLDOMElement;
class IXMLDOMParseError;
struct XmlTree;

enum class XmlNodeType { Element = 1, Attribute = 2, Text = 3, CData = 4, EntityReference = 5, Entity = 6,
                         ProcessingInstruction = 7, Comment = 8, Document = 9, DocumentType = 10, Other = 0 };

class IXMLDOMNode {
public:
    virtual ~IXMLDOMNode() = default;

    HRESULT get_nodeName(std::wstring& name) const;
    HRESULT get_nodeType(XmlNodeType& type) const;
    // Text of the node and all its descendants.
    HRESULT get_text(std::wstring& text) const;
    HRESULT get_xml(std::wstring& xml) const;
    HRESULT get_childNodes(std::shared_ptr<IXMLDOMNodeList>& list) const;
    // S_FALSE and a null node when there is none.
    HRESULT get_parentNode(std::shared_ptr<IXMLDOMNode>& parent) const;
    // XPath 1.0 relative to this node; prefixes come from the document's
    // "SelectionNamespaces" property. S_FALSE when nothing matched.
    HRESULT selectNodes(const std::wstring& query, std::shared_ptr<IXMLDOMNodeList>& list) const;
    HRESULT selectSingleNode(const std::wstring& query, std::shared_ptr<IXMLDOMNode>& node) const;

    // Internal: wraps a libxml2 node of `tree` (element nodes as IXMLDOMElement).
    static std::shared_ptr<IXMLDOMNode> Wrap(const std::shared_ptr<XmlTree>& tree, void* node);

protected:
    IXMLDOMNode() = default;
    IXMLDOMNode(std::shared_ptr<XmlTree> tree, void* node) : m_tree(std::move(tree)), m_node(node) {}
    // The document node has no tree until something is loaded.
    virtual std::shared_ptr<XmlTree> Tree() const { return m_tree; }
    virtual void* Node() const { return m_node; }

private:
    std::shared_ptr<XmlTree> m_tree;
    void* m_node = nullptr;
};

class IXMLDOMElement : public IXMLDOMNode {
public:
    IXMLDOMElement(std::shared_ptr<XmlTree> tree, void* node) : IXMLDOMNode(std::move(tree), node) {}
    HRESULT get_tagName(std::wstring& name) const { return get_nodeName(name); }
    // The value as a string variant; a null variant and S_FALSE when absent.
    HRESULT getAttribute(const std::wstring& name, CXmlVariant& value) const;
    HRESULT get_attributes(std::vector<std::pair<std::wstring, std::wstring>>& attributes) const;

    // For readers that ask for many attributes, most of them absent: the
    // value as UTF-8 without a variant or a converted name. `scratch` holds
    // it when it is not stored whole (an attribute split by entities); the
    // view lives as long as the tree and `scratch`. False when absent.
    bool FindAttributeUtf8(const wchar_t* name, std::string_view& value, std::string& scratch) const;
};

class IXMLDOMNodeList {
public:
    IXMLDOMNodeList(std::shared_ptr<XmlTree> tree, std::vector<void*> nodes)
        : m_tree(std::move(tree)), m_nodes(std::move(nodes)) {}
    HRESULT get_length(long& length) const;
    // S_FALSE and a null node for an index out of range.
    HRESULT get_item(long index, std::shared_ptr<IXMLDOMNode>& node) const;

private:
    std::shared_ptr<XmlTree> m_tree;
    std::vector<void*> m_nodes;
};

class IXMLDOMParseError {
public:
    IXMLDOMParseError(long code, std::wstring reason, long line, long column)
        : m_code(code), m_reason(std::move(reason)), m_line(line), m_column(column) {}
    HRESULT get_errorCode(long& code) const { code = m_code; return S_OK; }
    // S_FALSE and empty text when the last load succeeded.
    HRESULT get_reason(std::wstring& reason) const { reason = m_reason; return m_code ? S_OK : S_FALSE; }
    HRESULT get_line(long& line) const { line = m_line; return S_OK; }
    HRESULT get_linepos(long& column) const { column = m_column; return S_OK; }

private:
    long m_code;
    std::wstring m_reason;
    long m_line;
    long m_column;
};

class IXMLDOMDocument : public IXMLDOMNode {
public:
    HRESULT put_async(bool value) { m_async = value; return S_OK; }
    HRESULT put_preserveWhiteSpace(bool value) { m_preserveWhiteSpace = value; return S_OK; }
    // Accepted for compatibility; external resources are never resolved and
    // nothing is validated against a DTD (that would mean loading one).
    HRESULT put_resolveExternals(bool value) { m_resolveExternals = value; return S_OK; }
    HRESULT put_validateOnParse(bool value) { m_validateOnParse = value; return S_OK; }

    // Loads a local file (never a URL); success is false on a parse error.
    HRESULT load(const std::wstring& path, bool& success);
    // Parses text; the encoding named in its declaration is ignored.
    HRESULT loadXML(const std::wstring& text, bool& success);
    // Parses bytes; the encoding comes from a byte-order mark or the declaration.
    HRESULT loadBytes(const void* bytes, size_t length, bool& success);
    // Writes the document as UTF-8.
    HRESULT save(const std::wstring& path) const;

    HRESULT get_documentElement(std::shared_ptr<IXMLDOMElement>& element) const;
    HRESULT get_parseError(std::shared_ptr<IXMLDOMParseError>& error) const;

protected:
    IXMLDOMDocument() = default;
    std::shared_ptr<XmlTree> Tree() const override { return m_current; }
    void* Node() const override;
    bool m_prohibitDtd = true;
    std::wstring m_selectionNamespaces;

private:
    HRESULT Parse(const char* bytes, size_t length, const char* encoding, bool& success);

    std::shared_ptr<XmlTree> m_current;
    std::shared_ptr<IXMLDOMParseError> m_error;
    bool m_async = true;
    bool m_preserveWhiteSpace = false;
    bool m_resolveExternals = false;
    bool m_validateOnParse = false;
};

class IXMLDOMDocument2 : public IXMLDOMDocument {
public:
    IXMLDOMDocument2() = default;
    // "SelectionLanguage" ("XPath"; "XSLPattern" is evaluated as XPath),
    // "SelectionNamespaces" (blank-separated xmlns:prefix='uri' items) and
    // "ProhibitDTD" (a boolean). Other names: E_INVALIDARG.
    HRESULT setProperty(const std::wstring& name, const CXmlVariant& value);
    HRESULT getProperty(const std::wstring& name, CXmlVariant& value) const;

private:
    std::wstring m_selectionLanguage = L"XPath";
};

// Document classes, newest first, as the system registers them.
enum class XmlDocumentClass { DOMDocument60 = 5, DOMDocument40 = 4, DOMDocument30 = 3, DOMDocument26 = 2, DOMDocument = 1 };

// Creates a document of the class; E_NOINTERFACE ("class not registered")
// when the class is not offered.
HRESULT XmlCreateDocument(XmlDocumentClass documentClass, std::shared_ptr<IXMLDOMDocument>& document);
// Tests: which classes are offered (bit n for the class numbered n); returns the previous mask.
unsigned XmlSetOfferedDocumentClasses(unsigned mask);

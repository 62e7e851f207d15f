/*
 * Creates a DOM document with its parser options, fills it from a path, memory or text, and hands
 * out the root element and parse error as wrappers. The load methods create the document on
 * demand; the option setters, Save and the getters fail with E_POINTER until one exists. The
 * inherited m_pNode holds the document, and m_hrLast the HRESULT recorded last.
 */
#include "VizoXmlDocument.h"
#include "XmlDom.h"

namespace {

// Class by version number, newest first: 5 is the newest, 1 the version-independent one.
XmlDocumentClass ClassOfVersion(int version) { return static_cast<XmlDocumentClass>(version); }

}  // namespace

// Create stores an IXMLDOMDocument in m_pNode, so the static cast needs no runtime check; an empty
// wrapper gives null.
std::shared_ptr<IXMLDOMDocument> CVizoXmlDocument::Document() const {
    return std::static_pointer_cast<IXMLDOMDocument>(m_pNode);
}

// An existing document is kept whatever version is asked for. Version 0 tries 5 down to 1 and
// stops at the first that works, while 3 tries class 3 alone.
BOOL CVizoXmlDocument::Create(int version) {
    if (m_pNode) return TRUE;
    if (version < 0 || version > 5) return Result(E_INVALIDARG);
    std::shared_ptr<IXMLDOMDocument> doc;
    HRESULT hr = S_OK;
    const int first = version == 0 ? 5 : version;
    const int last = version == 0 ? 1 : version;
    for (int v = first; v >= last; --v) {
        hr = XmlCreateDocument(ClassOfVersion(v), doc);
        // Success without an object is turned into S_FALSE, so the loop goes on to the next class
        // and null is never dereferenced below.
        if (hr == S_OK && !doc) hr = S_FALSE;
        if (hr == S_OK) {
            m_nVersion = v;
            break;
        }
    }
    m_hrLast = hr;
    if (hr != S_OK) return FALSE;
    m_pNode = doc;
    // Each option is set only while everything before it worked.
    if (m_hrLast == S_OK) m_hrLast = doc->put_async(true);
    if (m_hrLast == S_OK) m_hrLast = doc->put_preserveWhiteSpace(true);
    if (m_hrLast == S_OK) m_hrLast = doc->put_resolveExternals(false);
    if (m_hrLast == S_OK) m_hrLast = doc->put_validateOnParse(false);
    // SetProperty records its own result in m_hrLast, so a refused property also fails Create.
    // When 5 cannot be made but 4 can, XPath is still selected; 3 skips this step.
    if (m_hrLast == S_OK && m_nVersion >= 4) SetProperty(L"SelectionLanguage", CXmlVariant(L"XPath"));
    if (m_hrLast != S_OK) {
        // Dropping the half-configured document lets a later Create start over; m_hrLast keeps the
        // cause.
        m_pNode.reset();
        m_nVersion = 0;
        return FALSE;
    }
    return TRUE;
}

BOOL CVizoXmlDocument::CheckCreated(int version) { return m_pNode ? TRUE : Create(version); }

BOOL CVizoXmlDocument::SetAsync(BOOL flag) {
    auto doc = Document();
    return doc ? Result(doc->put_async(flag != 0)) : Result(E_POINTER);
}

BOOL CVizoXmlDocument::SetPreserveWhiteSpace(BOOL flag) {
    auto doc = Document();
    return doc ? Result(doc->put_preserveWhiteSpace(flag != 0)) : Result(E_POINTER);
}

BOOL CVizoXmlDocument::SetResolveExternals(BOOL flag) {
    auto doc = Document();
    return doc ? Result(doc->put_resolveExternals(flag != 0)) : Result(E_POINTER);
}

BOOL CVizoXmlDocument::SetValidateOnParse(BOOL flag) {
    auto doc = Document();
    return doc ? Result(doc->put_validateOnParse(flag != 0)) : Result(E_POINTER);
}

BOOL CVizoXmlDocument::SetProperty(LPCWSTR name, const CXmlVariant& value) {
    if (!m_pNode) return Result(E_POINTER);
    auto doc2 = std::dynamic_pointer_cast<IXMLDOMDocument2>(m_pNode);
    if (!doc2) return Result(E_NOINTERFACE);
    return Result(doc2->setProperty(name ? name : L"", value));
}

BOOL CVizoXmlDocument::Load(const CXmlVariant& source) {
    if (!CheckCreated(0)) return FALSE;
    if (source.GetType() != CXmlVariant::String) return Result(E_INVALIDARG);
    bool ok = false;
    // Both the HRESULT and the flag must report success. With S_OK and ok false this returns FALSE
    // while GetLastResult still gives S_OK.
    return Result(Document()->load(source.GetString(), ok)) && ok;
}

BOOL CVizoXmlDocument::LoadFromBuffer(const void* bytes, size_t length) {
    // Checked before creation, so a bad buffer leaves an empty wrapper empty.
    if (length == 0 || !bytes) return Result(E_INVALIDARG);
    if (!CheckCreated(0)) return FALSE;
    bool ok = false;
    return Result(Document()->loadBytes(bytes, length, ok)) && ok;
}

BOOL CVizoXmlDocument::LoadXML(LPCWSTR text) {
    if (!CheckCreated(0)) return FALSE;
    bool ok = false;
    return Result(Document()->loadXML(text ? text : L"", ok)) && ok;
}

BOOL CVizoXmlDocument::Save(LPCWSTR path) {
    auto doc = Document();
    return doc ? Result(doc->save(path ? path : L"")) : Result(E_POINTER);
}

CVizoXmlElement CVizoXmlDocument::GetDocumentElement() {
    auto doc = Document();
    if (!doc) return Result(E_POINTER), CVizoXmlElement();
    std::shared_ptr<IXMLDOMElement> root;
    CVizoXmlElement element;
    if (Result(doc->get_documentElement(root))) element = CVizoXmlNode(root);
    return element;
}

CVizoXmlParseError CVizoXmlDocument::GetParseError() {
    auto doc = Document();
    if (!doc) return Result(E_POINTER), CVizoXmlParseError();
    std::shared_ptr<IXMLDOMParseError> error;
    return Result(doc->get_parseError(error)) ? CVizoXmlParseError(error) : CVizoXmlParseError();
}

/*
 * Reads a DOM node's name, text and markup, and reaches other nodes through its child list or
 * queries, handing them back as wrappers. A call on an empty wrapper records E_POINTER and returns
 * an empty value or FALSE.
 */
#include "VizoXmlNode.h"
#include "VizoXmlNodeList.h"
#include "XmlDom.h"

CString CVizoXmlNode::GetName() {
    if (!m_pNode) return Result(E_POINTER), CString();
    std::wstring name;
    return Result(m_pNode->get_nodeName(name)) ? CString(name.c_str(), static_cast<int>(name.size())) : CString();
}

// An empty string can mean an empty text or a failure; GetLastResult tells the two apart.
CString CVizoXmlNode::GetText() {
    if (!m_pNode) return Result(E_POINTER), CString();
    std::wstring text;
    return Result(m_pNode->get_text(text)) ? CString(text.c_str(), static_cast<int>(text.size())) : CString();
}

BOOL CVizoXmlNode::GetXML(CString& xml) {
    if (!m_pNode) return Result(E_POINTER);
    std::wstring text;
    if (!Result(m_pNode->get_xml(text))) return FALSE;
    // Reached only on S_OK, so a failure leaves the caller's string as it was.
    xml = CString(text.c_str(), static_cast<int>(text.size()));
    return TRUE;
}

CVizoXmlNodeList CVizoXmlNode::GetChildNodes() {
    if (!m_pNode) return Result(E_POINTER), CVizoXmlNodeList();
    std::shared_ptr<IXMLDOMNodeList> list;
    return Result(m_pNode->get_childNodes(list)) ? CVizoXmlNodeList(list) : CVizoXmlNodeList();
}

CVizoXmlNodeList CVizoXmlNode::SelectNodes(LPCWSTR query) {
    if (!m_pNode) return Result(E_POINTER), CVizoXmlNodeList();
    std::shared_ptr<IXMLDOMNodeList> list;
    const HRESULT hr = m_pNode->selectNodes(query ? query : L"", list);
    // S_FALSE is recorded unchanged although SUCCEEDED accepts it below, so getting a list back
    // does not imply S_OK.
    Result(hr);
    // An empty match is still a list (of length 0).
    return SUCCEEDED(hr) ? CVizoXmlNodeList(list) : CVizoXmlNodeList();
}

CVizoXmlNode CVizoXmlNode::SelectSingleNode(LPCWSTR query) {
    if (!m_pNode) return Result(E_POINTER), CVizoXmlNode();
    std::shared_ptr<IXMLDOMNode> node;
    return Result(m_pNode->selectSingleNode(query ? query : L"", node)) ? CVizoXmlNode(node) : CVizoXmlNode();
}

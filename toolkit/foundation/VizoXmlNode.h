// Read access to one DOM node: name, text, serialisation, children, and
// XPath selections below it.
#pragma once

#include "String.h"
#include "VizoXmlBase.h"

#include <memory>

class IXMLDOMNode;
// Incomplete here, which is enough to declare methods that return a list by value; code that calls
// them needs VizoXmlNodeList.h as well.
class CVizoXmlNodeList;

class CVizoXmlNode : public CVizoXmlBase {
public:
    CVizoXmlNode() : CVizoXmlBase(VizoXmlInterface::Node) {}
    explicit CVizoXmlNode(std::shared_ptr<IXMLDOMNode> node) : CVizoXmlBase(VizoXmlInterface::Node), m_pNode(std::move(node)) {}

    BOOL IsEmpty() const { return m_pNode == nullptr; }
    CString GetName();
    CString GetText();
    BOOL GetXML(CString& xml);
    CVizoXmlNodeList GetChildNodes();
    CVizoXmlNodeList SelectNodes(LPCWSTR query);
    CVizoXmlNode SelectSingleNode(LPCWSTR query);

    // A reference to the member, so it lives only as long as this wrapper; copy the pointer to
    // keep the node longer.
    const std::shared_ptr<IXMLDOMNode>& GetInterface() const { return m_pNode; }

protected:
    // Lets a derived class hand the base its own interface kind.
    CVizoXmlNode(VizoXmlInterface iid, std::shared_ptr<IXMLDOMNode> node) : CVizoXmlBase(iid), m_pNode(std::move(node)) {}

    std::shared_ptr<IXMLDOMNode> m_pNode;
};

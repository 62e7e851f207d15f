/*
 * Reads the length and the items of a DOM node list, passing each outcome through Result and
 * answering 0 or an empty node on failure.
 */
#include "VizoXmlNodeList.h"
#include "VizoXmlNode.h"
#include "XmlDom.h"

long CVizoXmlNodeList::GetLength() {
    if (!m_pList) return Result(E_POINTER), 0;
    long length = 0;
    return Result(m_pList->get_length(length)) ? length : 0;
}

CVizoXmlNode CVizoXmlNodeList::GetItem(long index) {
    if (!m_pList) return Result(E_POINTER), CVizoXmlNode();
    std::shared_ptr<IXMLDOMNode> node;
    return Result(m_pList->get_item(index, node)) ? CVizoXmlNode(node) : CVizoXmlNode();
}

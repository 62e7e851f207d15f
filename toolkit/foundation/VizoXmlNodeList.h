/*
 * Wraps a shared DOM node list so that callers can count its nodes and take them by index.
 */
#pragma once

#include "VizoXmlBase.h"

#include <memory>

class IXMLDOMNodeList;
class CVizoXmlNode;

class CVizoXmlNodeList : public CVizoXmlBase {
public:
    CVizoXmlNodeList() : CVizoXmlBase(VizoXmlInterface::NodeList) {}
    explicit CVizoXmlNodeList(std::shared_ptr<IXMLDOMNodeList> list) : CVizoXmlBase(VizoXmlInterface::NodeList), m_pList(std::move(list)) {}

    // Tells of a missing list only; a list of length 0 is not empty here.
    BOOL IsEmpty() const { return m_pList == nullptr; }
    long GetLength();
    // An empty node when the index is out of range.
    CVizoXmlNode GetItem(long index);

private:
    std::shared_ptr<IXMLDOMNodeList> m_pList;
};

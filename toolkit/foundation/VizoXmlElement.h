#pragma once

#include "VizoXmlNode.h"
#include "XmlVariant.h"

class CVizoXmlElement : public CVizoXmlNode {
public:
    CVizoXmlElement() : CVizoXmlNode(VizoXmlInterface::Element, nullptr) {}
    // Empty when the node is empty or is no element (text, comment).
    CVizoXmlElement(const CVizoXmlNode& node) : CVizoXmlNode(VizoXmlInterface::Element, nullptr) { *this = node; }
    CVizoXmlElement(const CVizoXmlElement&) = default;
    CVizoXmlElement& operator=(const CVizoXmlElement&) = default;
    CVizoXmlElement& operator=(const CVizoXmlNode& node);

    // A null variant when the element has no such attribute.
    CXmlVariant GetAttribute(LPCWSTR name);
    // TRUE when a value was found and converted; `text` is untouched otherwise.
    BOOL GetAttributeText(LPCWSTR name, CString& text);
    // Empty text when the attribute is absent.
    CString GetAttributeString(LPCWSTR name);
};

// Variant to text under the invariant rules; DISP_E_BADVARTYPE for empty and
// null values, which leave `text` untouched.
HRESULT VIZOVariantToString(const CXmlVariant& value, CString& text);

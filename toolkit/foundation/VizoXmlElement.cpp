/*
 * Narrows a general node to an element and reads its attributes, as variants or as text.
 * GetAttributeString relies on GetAttributeText, which chains GetAttribute and the variant
 * conversion.
 */
#include "VizoXmlElement.h"
#include "XmlDom.h"

// The node's last result is taken over as well, so a cast that finds no element leaves this
// wrapper empty without recording an error of its own.
CVizoXmlElement& CVizoXmlElement::operator=(const CVizoXmlNode& node) {
    m_hrLast = node.GetLastResult();
    if (node.GetInterfaceId() == m_iid) {
        m_pNode = node.GetInterface();
    } else {
        // Asking the node for the element interface: text and comments have none.
        m_pNode = std::dynamic_pointer_cast<IXMLDOMElement>(node.GetInterface());
    }
    return *this;
}

CXmlVariant CVizoXmlElement::GetAttribute(LPCWSTR name) {
    auto element = std::static_pointer_cast<IXMLDOMElement>(m_pNode);
    if (!element) return Result(E_POINTER), CXmlVariant();
    CXmlVariant value;
    m_hrLast = element->getAttribute(name ? name : L"", value);
    return value;
}

BOOL CVizoXmlElement::GetAttributeText(LPCWSTR name, CString& text) {
    const CXmlVariant value = GetAttribute(name);
    if (m_hrLast != S_OK) return FALSE;
    // A conversion failure is returned but not stored: a null variant read with S_OK gives FALSE
    // while m_hrLast stays S_OK.
    return VIZOVariantToString(value, text) == S_OK;
}

CString CVizoXmlElement::GetAttributeString(LPCWSTR name) {
    CString text;
    GetAttributeText(name, text);
    return text;
}

HRESULT VIZOVariantToString(const CXmlVariant& value, CString& text) {
    if (value.GetType() == CXmlVariant::Empty || value.GetType() == CXmlVariant::Null) return DISP_E_BADVARTYPE;
    std::wstring converted;
    if (!XmlVariantToText(value, converted)) return static_cast<HRESULT>(0x80020005L);  // DISP_E_TYPEMISMATCH
    text = CString(converted.c_str(), static_cast<int>(converted.size()));
    return S_OK;
}

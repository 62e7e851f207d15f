/*
 * Fetches the parser's error text, or an empty string without an error object or on failure.
 */
#include "VizoXmlParseError.h"
#include "XmlDom.h"

CString CVizoXmlParseError::GetReason() {
    if (!m_pError) return Result(E_POINTER), CString();
    std::wstring reason;
    return Result(m_pError->get_reason(reason)) ? CString(reason.c_str(), static_cast<int>(reason.size())) : CString();
}

/*
 * Wraps a shared DOM parse error, from which callers read the description as a string.
 */
#pragma once

#include "String.h"
#include "VizoXmlBase.h"

#include <memory>

class IXMLDOMParseError;

class CVizoXmlParseError : public CVizoXmlBase {
public:
    CVizoXmlParseError() : CVizoXmlBase(VizoXmlInterface::ParseError) {}
    explicit CVizoXmlParseError(std::shared_ptr<IXMLDOMParseError> error)
        : CVizoXmlBase(VizoXmlInterface::ParseError), m_pError(std::move(error)) {}

    // TRUE when no error object is held, in which case GetReason gives an empty string.
    BOOL IsEmpty() const { return m_pError == nullptr; }
    // The parser's own description of the error.
    CString GetReason();

private:
    std::shared_ptr<IXMLDOMParseError> m_pError;
};

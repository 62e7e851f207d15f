// A DOM document: created with its parser options, loaded from a file, text
// or memory, then read from its document element.
#pragma once

#include "VizoXmlElement.h"
#include "VizoXmlParseError.h"
#include "XmlVariant.h"

class IXMLDOMDocument;

class CVizoXmlDocument : public CVizoXmlNode {
public:
    CVizoXmlDocument() : CVizoXmlNode(VizoXmlInterface::Document, nullptr) {}

    // Version 0 takes the newest class offered, 1 to 5 a given one.
    BOOL Create(int version = 0);
    BOOL CheckCreated(int version = 0);
    int GetVersion() const { return m_nVersion; }

    BOOL SetAsync(BOOL flag);
    BOOL SetPreserveWhiteSpace(BOOL flag);
    BOOL SetResolveExternals(BOOL flag);
    BOOL SetValidateOnParse(BOOL flag);
    BOOL SetProperty(LPCWSTR name, const CXmlVariant& value);

    // A text source is a local file path (never fetched as a URL).
    BOOL Load(const CXmlVariant& source);
    BOOL LoadFromFile(LPCWSTR path) { return Load(CXmlVariant(path)); }
    // The bytes as they are; the parser detects the encoding.
    BOOL LoadFromBuffer(const void* bytes, size_t length);
    BOOL LoadXML(LPCWSTR text);
    BOOL Save(LPCWSTR path);

    CVizoXmlElement GetDocumentElement();
    CVizoXmlParseError GetParseError();

private:
    std::shared_ptr<IXMLDOMDocument> Document() const;

    int m_nVersion = 0;
};

// The few variant kinds the DOM layer exchanges: attribute values, property
// values and load sources. The type numbers follow the system's VARTYPE
// numbering so that code written against it reads the same.
#pragma once

#include "WinTypes.h"

#include <string>

class CXmlVariant {
public:
    enum Type : unsigned short { Empty = 0, Null = 1, Int = 3, Double = 5, String = 8, Bool = 11 };

    CXmlVariant() = default;
    static CXmlVariant MakeNull() { CXmlVariant v; v.m_type = Null; return v; }
    CXmlVariant(const std::wstring& text) : m_type(String), m_text(text) {}
    CXmlVariant(const wchar_t* text) : m_type(String), m_text(text ? text : L"") {}
    CXmlVariant(bool value) : m_type(Bool), m_bool(value) {}
    CXmlVariant(int value) : m_type(Int), m_int(value) {}
    CXmlVariant(double value) : m_type(Double), m_double(value) {}

    Type GetType() const { return m_type; }
    const std::wstring& GetString() const { return m_text; }
    bool GetBool() const { return m_bool; }
    int GetInt() const { return m_int; }
    double GetDouble() const { return m_double; }
    void Clear() { *this = CXmlVariant(); }

private:
    Type m_type = Empty;
    std::wstring m_text;
    bool m_bool = false;
    int m_int = 0;
    double m_double = 0;
};

// Converts a variant to text as the system's invariant-locale conversion
// does: booleans as -1 and 0, numbers in the shortest exact form.
// Empty and null values have no text: returns false.
bool XmlVariantToText(const CXmlVariant& value, std::wstring& text);

// The root of a description document read from and written to the tag
// text format, with the element base, ids and image references every
// document shares.
#pragma once

#include "Afx.h"
#include "String.h"

#include "VizoToolBarImages.h"

class CVizoTagManager;

class CVizoBaseInfo {
public:
    class XBase {
    public:
        // Maps an element name to a new element; null for an unknown name.
        using Factory = XBase* (*)(const CString& strElementName);

        explicit XBase(const CString& strElementName) : m_strElementName(strElementName) {}
        XBase(const XBase&) = delete;
        XBase& operator=(const XBase&) = delete;
        virtual ~XBase() = default;

        // An element overrides one of the two readers. FromTag reads the
        // element from its text, by default copied once into a tag manager
        // for ReadFrom; ReadFrom reads it from a manager holding its text,
        // which it consumes (derived readers take their tags, then the
        // base's), by default through FromTag of what the manager holds.
        virtual BOOL FromTag(const CString& strTag);
        virtual BOOL ReadFrom(CVizoTagManager& tm);
        // Writes "ELEMENT_NAME"; derived writers call it first.
        virtual void ToTag(CString& strTag) const;

        // A new element for the text's "ELEMENT_NAME", read from the text;
        // null without a factory, a name, or a known name.
        static XBase* CreateFromTag(const CString& strTag, Factory pfnFactory);

        const CString& GetElementName() const { return m_strElementName; }

    protected:
        CString m_strElementName;
    };

    class XID {
    public:
        XID() = default;
        XID(const CString& strName, UINT nValue) : m_strName(strName), m_nValue(nValue) {}

        BOOL IsEmpty() const { return m_strName.IsEmpty() && m_nValue == 0; }
        // "NAME" and "VALUE"; TRUE when either was there.
        BOOL FromTag(const CString& strTag);
        // FromTag, else the whole trimmed text is the name. Always TRUE.
        BOOL FromTagOrName(const CString& strTag);
        void ToTag(CString& strTag) const;

        bool operator==(const XID& other) const { return m_nValue == other.m_nValue && m_strName == other.m_strName; }

        CString m_strName;
        UINT m_nValue = 0;
    };

    class XImage {
    public:
        XImage() = default;
        XImage(const XImage&) = delete;
        XImage& operator=(const XImage&) = delete;

        XID m_ID;
        BOOL m_bDontScale = FALSE; // never rescaled for the screen's DPI
        CVizoToolBarImages m_Image;
    };

    CVizoBaseInfo(DWORD dwVersion, DWORD dwFlags) : m_dwVersion(dwVersion), m_dwFlags(dwFlags) {}
    CVizoBaseInfo(const CVizoBaseInfo&) = delete;
    CVizoBaseInfo& operator=(const CVizoBaseInfo&) = delete;

    virtual BOOL FromTag(const CString& strTag) = 0;
    virtual void ToTag(CString& strTag) const = 0;
    virtual ~CVizoBaseInfo() = default;

    // A value written raw between tags (a symbol's name, an address) keeps
    // no line breaks and no angle brackets, and is trimmed: written back, a
    // line break was indented again at every save and a bracket could open
    // or close an element, so the saved document read back as another.
    static void KeepRawText(CString& str);

    DWORD m_dwVersion;
    DWORD m_nVersionStamp = 0;
    DWORD m_dwFlags;
};

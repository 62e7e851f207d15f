// The XML model of a ribbon customisation (root
// "VIZO_RIBBON_CUSTOMIZATION"): HEADER with the version stamp, DATA_CATEGORY
// and DATA_PANEL. Each model owns the models it holds. Each record reads the
// content of its own tag and writes its content; the parent writes the tag.
// The reading order (child blocks before scalars) is part of the format.
#pragma once

#include "VizoBaseInfo.h"

#include <map>
#include <vector>

class CVizoRibbonCustomizationInfo : public CVizoBaseInfo {
public:
    class XCustomElement {
    public:
        virtual ~XCustomElement() = default;
        virtual BOOL FromTag(const CString& strTag);
        virtual void ToTag(CString& strTag) const;

        int m_nID = 0;      // ID
        CString m_strText;  // TEXT
        int m_nImage = -1;  // IMAGE
    };

    class XCustomPanel {
    public:
        XCustomPanel() = default;
        XCustomPanel(const XCustomPanel&) = delete;
        XCustomPanel& operator=(const XCustomPanel&) = delete;
        virtual ~XCustomPanel();
        virtual BOOL FromTag(const CString& strTag);
        virtual void ToTag(CString& strTag) const;

        int m_nID = 0;         // ID
        int m_nKey = 0;        // KEY
        CString m_strText;     // TEXT
        int m_nIndex = -1;     // INDEX
        int m_nOriginal = -1;  // ORIGINAL, written unsigned; -1: its own commands
        std::vector<XCustomElement*> m_arElements; // ELEMENTS
    };

    class XCustomCategory {
    public:
        XCustomCategory() = default;
        XCustomCategory(const XCustomCategory&) = delete;
        XCustomCategory& operator=(const XCustomCategory&) = delete;
        virtual ~XCustomCategory();
        virtual BOOL FromTag(const CString& strTag);
        virtual void ToTag(CString& strTag) const;

        int m_nKey = 0;        // KEY
        CString m_strText;     // TEXT
        int m_nContext = 0;    // CONTEXT
        std::vector<XCustomPanel*> m_arPanels; // PANELS
    };

    class XDataCategory {
    public:
        XDataCategory() = default;
        XDataCategory(const XDataCategory&) = delete;
        XDataCategory& operator=(const XDataCategory&) = delete;
        virtual ~XDataCategory();
        virtual BOOL FromTag(const CString& strTag);
        virtual void ToTag(CString& strTag) const;

        std::vector<int> m_arHidden;            // HIDDEN
        std::map<int, int> m_mapIndex;          // INDEX
        std::map<int, CString> m_mapNames;      // NAMES
        std::vector<XCustomCategory*> m_arCustom; // CUSTOM
    };

    class XDataPanel {
    public:
        XDataPanel() = default;
        XDataPanel(const XDataPanel&) = delete;
        XDataPanel& operator=(const XDataPanel&) = delete;
        virtual ~XDataPanel();
        virtual BOOL FromTag(const CString& strTag);
        virtual void ToTag(CString& strTag) const;

        std::vector<DWORD> m_arHidden;
        std::map<DWORD, int> m_mapIndex;
        std::map<DWORD, CString> m_mapNames;
        std::map<DWORD, XCustomPanel*> m_mapCustom;
    };

    CVizoRibbonCustomizationInfo() : CVizoBaseInfo(1, 0) {}
    CVizoRibbonCustomizationInfo(const CVizoRibbonCustomizationInfo&) = delete;
    CVizoRibbonCustomizationInfo& operator=(const CVizoRibbonCustomizationInfo&) = delete;
    ~CVizoRibbonCustomizationInfo() override = default;

    // FALSE without the root or its "HEADER"; text around the root is
    // ignored.
    BOOL FromTag(const CString& strTag) override;
    // Appends the whole document, root included.
    void ToTag(CString& strTag) const override;

    XDataCategory m_DataCategory;
    XDataPanel m_DataPanel;
};

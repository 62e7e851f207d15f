// The XML model of a ribbon customisation (root
// "VIZO_RIBBON_CUSTOMIZATION"): HEADER with the version stamp, DATA_CATEGORY
// and DATA_PANEL. Each model owns the models it holds.
#pragma once

#include "Afx.h"
#include "String.h"

#include <map>
#include <vector>

class CVizoRibbonCustomizationInfo {
public:
    class XCustomElement {
    public:
        int m_nID = 0;      // ID
        CString m_strText;  // TEXT
        int m_nImage = -1;  // IMAGE
    };

    class XCustomPanel {
    public:
        XCustomPanel() = default;
        XCustomPanel(const XCustomPanel&) = delete;
        XCustomPanel& operator=(const XCustomPanel&) = delete;
        ~XCustomPanel();

        int m_nID = 0;         // ID
        int m_nKey = 0;        // KEY
        CString m_strText;     // TEXT
        int m_nIndex = -1;     // INDEX
        int m_nOriginal = 0;   // ORIGINAL
        std::vector<XCustomElement*> m_arElements; // ELEMENTS
    };

    class XCustomCategory {
    public:
        XCustomCategory() = default;
        XCustomCategory(const XCustomCategory&) = delete;
        XCustomCategory& operator=(const XCustomCategory&) = delete;
        ~XCustomCategory();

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
        ~XDataCategory();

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
        ~XDataPanel();

        std::vector<DWORD> m_arHidden;
        std::map<DWORD, int> m_mapIndex;
        std::map<DWORD, CString> m_mapNames;
        std::map<DWORD, XCustomPanel*> m_mapCustom;
    };

    CVizoRibbonCustomizationInfo() = default;
    CVizoRibbonCustomizationInfo(const CVizoRibbonCustomizationInfo&) = delete;
    CVizoRibbonCustomizationInfo& operator=(const CVizoRibbonCustomizationInfo&) = delete;
    virtual ~CVizoRibbonCustomizationInfo() = default;

    // The document as XML text. The writer is installed by whoever builds
    // the XML form; without one the text is empty and the answer FALSE.
    BOOL ToXML(CString& strXML) const;
    // The installed reader fills the model from the text; FALSE without one
    // or when the text is not a customisation document.
    BOOL FromXML(const CString& strXML);

    using Writer = BOOL (*)(const CVizoRibbonCustomizationInfo& info, CString& strXML);
    using Reader = BOOL (*)(const CString& strXML, CVizoRibbonCustomizationInfo& info);
    // Both return the hook they replace; null removes it.
    static Writer SetWriter(Writer pfn);
    static Reader SetReader(Reader pfn);

    int m_nVersionStamp = 0; // HEADER VERSION_STAMP
    XDataCategory m_DataCategory;
    XDataPanel m_DataPanel;
};

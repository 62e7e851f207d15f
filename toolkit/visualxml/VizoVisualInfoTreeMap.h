// Tree map and tag cloud descriptions.
#pragma once

#include "VizoVisualInfo.h"

#include "VizoTextFormat.h"

// Models a tree map and a tag cloud as objects that load from tag text and write themselves back.
// The tree map is recursive: its element embeds a root group, a group owns nodes and further
// groups, and the static factories choose each child's class from its stored name. The tag cloud
// is flat, with one element owning a list of data objects.
class CVizoVisualInfo::XTreeMapData {
public:
    explicit XTreeMapData(const CString& strName) : m_strName(strName) {}
    XTreeMapData(const XTreeMapData&) = delete;
    XTreeMapData& operator=(const XTreeMapData&) = delete;
    virtual ~XTreeMapData() = default;
    virtual BOOL FromTag(const CString& /*strTag*/) { return TRUE; }
    virtual void ToTag(CString& strTag) const;

    static XTreeMapData* CreateFromName(const CString& strName);
    static XTreeMapData* CreateFromTag(const CString& strTag);
    // As CreateFromTag, an item nDepth levels below the root: groups at
    // the nesting limit keep no children.
    static XTreeMapData* CreateFromTag(const CString& strTag, int nDepth);

    // The type key that CreateFromName tests, not a display text; that is m_strLabel.
    CString m_strName;
    // Saved by nodes only; the brush and margins below are saved by groups only.
    double m_dblValue = 0.0;
    CString m_strLabel;
    CVizoBrush m_brFill;
    double m_dblMarginHorz = 1.0;
    double m_dblMarginVert = 1.0;
};

class CVizoVisualInfo::XTreeMapNode : public CVizoVisualInfo::XTreeMapData {
public:
    XTreeMapNode() : XTreeMapData(_T("TreeMapNode")) {}
    BOOL FromTag(const CString& strTag) override;
    void ToTag(CString& strTag) const override;
};

class CVizoVisualInfo::XTreeMapGroup : public CVizoVisualInfo::XTreeMapData {
public:
    XTreeMapGroup();
    ~XTreeMapGroup() override;
    // A group read through the base interface counts as a root, with the full nesting depth below
    // it.
    BOOL FromTag(const CString& strTag) override { return FromTag(strTag, 0); }
    void ToTag(CString& strTag) const override;
    // nDepth: the group's level below the root (the root is 0).
    BOOL FromTag(const CString& strTag, int nDepth);

    CVizoTextFormat m_textFormat;
    CVizoBrush m_brText;
    std::vector<XTreeMapData*> m_arNodes; // owned
};

class CVizoVisualInfo::XElementTreeMap : public CVizoVisualInfo::XElement {
public:
    XElementTreeMap() : XElement(_T("TreeMap")) {}
    BOOL FromTag(const CString& strTag) override;
    void ToTag(CString& strTag) const override;

    int m_nLayoutType = 1;
    // Held by value, so a root exists even when the text has no ROOT, and the whole tree is
    // deleted with the element.
    XTreeMapGroup m_Root;
};

// Not polymorphic: a cloud has just this one item type, so its items are written without the NAME
// that tree map items need.
class CVizoVisualInfo::XTagCloudData {
public:
    BOOL FromTag(const CString& strTag);
    void ToTag(CString& strTag) const;

    double m_dblValue = 0.0;
    CString m_strLabel;
    CVizoBrush m_brFill;
    CVizoColor m_clrText;
    CVizoColor m_clrTextHighlighted;
    CVizoColor m_clrFillOutline;
};

class CVizoVisualInfo::XElementTagCloud : public CVizoVisualInfo::XElement {
public:
    XElementTagCloud();
    ~XElementTagCloud() override;
    BOOL FromTag(const CString& strTag) override;
    void ToTag(CString& strTag) const override;

    // FromTag reads this with the range 0 to 2.
    int m_nSortOrder = 0;
    BOOL m_bDescending = FALSE;
    int m_nMaxWeight = 5;
    double m_dblFontSizeStep = 0.0;
    double m_dblMarginHorz = 5.0;
    double m_dblMarginVert = 5.0;
    CVizoTextFormat m_textFormat;
    CVizoBrush m_brFill;
    CVizoColor m_clrText;
    CVizoColor m_clrTextHighlighted;
    std::vector<XTagCloudData*> m_arDataObjects; // owned
};

// The saved arrangement of one MDI client area ("MDITabsState"), read and
// written without windows: the client area reads the whole archive into
// this record first and builds documents only from a record read in full,
// so damaged state never leaves half a layout behind.
//
// Every count is checked against the bytes left before anything is
// reserved: a tab record takes at least 26 bytes, a plain record 64, an
// auto colour 4, a group the 48 of an empty tabs block.
#pragma once

#include "VizoMDITabOptions.h"

#include "Afx.h"
#include "Rect.h"
#include "String.h"

#include <memory>
#include <vector>

class CArchive;
class CObject;
struct CRuntimeClass;

class CVizoMDITabsState {
public:
    // Pane ids are stored from this data version on.
    static constexpr int kPaneIdVersion = 0x90200;

    struct Doc {
        CString m_strName;
        std::shared_ptr<CObject> m_pState; // the child's own state object, or none
    };
    struct Tab {
        Doc m_doc;
        CString m_strLabel;
        int m_nSplitterStyle = 0;
        int m_clrBk = -1;
        int m_nPaneId = -1;
    };
    struct Strip {
        int m_nActiveTab = 0;
        int m_bActiveInGroup = 0;
        std::vector<Tab> m_tabs;
        int m_bAutoColor = 0;
        std::vector<int> m_autoColors;
        int m_bDocumentsMenu = 0;
        int m_nTabBaseOption = 1;
        int m_nTabBorderSize = 2;
        CRect m_rectWindow; // screen
    };
    struct PlainDoc {
        Doc m_doc;
        int m_nFlags = 0;
        int m_nLength = 44;
        CPoint m_ptMin, m_ptMax;
        CRect m_rectNormal;
        int m_nShowCmd = 1;
        int m_bActive = 0;
        int m_nPaneId = -1;
    };
    enum class Block { Plain, MDITabs, Groups, RibbonTabs };

    CVizoMDITabOptions m_options; // the eight stored ones
    int m_bMDITabs = 0;
    int m_bTabGroups = 0;
    int m_bTabsVisible = 0;
    int m_nOrientation = 0;
    int m_nMinGroupSize = 40;
    int m_nDropBand = 40;
    std::vector<Strip> m_strips; // one for tabs, one per group
    std::vector<PlainDoc> m_plain;

    // Which block follows the flags (ribbon caption tabs win).
    Block BlockKind(BOOL bRibbonTabs) const;

    // Throws the archive exception on damaged input; the record is then
    // left as it was. nDataVersion decides whether pane ids are read; a
    // state object must derive from pStateClass (null: any serializable
    // class).
    void Read(CArchive& ar, BOOL bRibbonTabs, int nDataVersion, const CRuntimeClass* pStateClass = nullptr);
    void Write(CArchive& ar, BOOL bRibbonTabs) const;

    // Equal content; state objects compare by their class.
    bool SameAs(const CVizoMDITabsState& other) const;
};

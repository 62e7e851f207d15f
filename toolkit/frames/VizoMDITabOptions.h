// The MDI tab settings the client area copies in and hands to each of its
// tab windows. Nineteen values, numbered 0..18 as the saved state and the
// frame refer to them.
#pragma once

#include "Afx.h"

class CVizoTabWnd;
struct CVizoMDITabParams;

class CVizoMDITabOptions {
public:
    int m_nLocation = 1;            // 0: 1 tabs above the documents, 0 below
    int m_nTabStyle = 3;            // 1: style number 1..10
    int m_nActiveTabOption = 0;     // 2: 0 falls back to option 12
    int m_bShowIcons = 0;           // 3: kept by the client area, not handed on
    int m_nCreationOption = 1;      // 4
    int m_bTabToolTips = 0;         // 5: switched on only, never off
    int m_bAutoColor = 0;           // 6
    int m_bDocumentsMenu = 0;       // 7
    int m_nDocumentsMenuOption = 0; // 8
    int m_nTabBaseOption = 1;       // 9
    int m_nTabBorderSize = -1;      // 10: -1 stands for 2
    int m_nRedrawOption = 1;        // 11
    int m_nActiveTabFallback = 0;   // 12
    int m_bReuseSpareGroups = 0;    // 13: kept by the client area
    int m_nTabOption14 = 1;
    int m_nTabOption15 = 0;
    int m_nTabOption16 = 0;         // also: selected tabs move with the active one
    int m_nTabOption17 = 0;
    int m_nTabOption18 = 1;

    static constexpr int kCount = 19;

    // By number; 0 for a number out of range.
    int Get(int nOption) const;
    BOOL Set(int nOption, int nValue);

    // The look's MDI tab record: tab style -> 1, option A -> 2, option C ->
    // 14, area style -> 15, option B -> 17, option D -> 18. Both records
    // agree on their defaults through this mapping.
    void ApplyParams(const CVizoMDITabParams& params);

    // Hands the options to a tab window in the order the tab window expects
    // them, and puts it into its MDI-document configuration.
    void ApplyTo(CVizoTabWnd& wnd) const;

    bool operator==(const CVizoMDITabOptions&) const = default;

private:
    int* Slot(int nOption);
};

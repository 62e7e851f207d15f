// The 36 application looks: for each its default visual manager class, the
// class-wide theme style it sets, its name string and the frame, MDI tab,
// ribbon and docking parameters that belong to it. The look switch of the
// application object (CVizoWinApp::SetVisualTheme) reads them from here.
#pragma once

#include "Collections.h"
#include "String.h"
#include "VizoFrameServices.h"

// Reset to these at the start of every look switch.
struct CVizoLookParams {
    BOOL m_bScenicRibbon = FALSE;
    BOOL m_bApplicationTab = FALSE;
    BOOL m_bSetAppButtonText = TRUE;
    CString m_strAppButtonText;
    CVizoMDITabParams m_mdiTabs; // style 3, area 0, A 0, B 0, C 1, D 1
};

// The application's themes menu: the look names in groups, one group per
// set flag bit. Built on first use and emptied when a name changes.
class CVizoThemesMenu {
public:
    virtual ~CVizoThemesMenu() = default;
    struct Item {
        int nLook;
        CString strLabel;
    };
    BOOL IsEmpty() const { return m_items.empty(); }
    void RemoveAll() { m_items.clear(); }
    void Add(int nLook, LPCTSTR lpszLabel) { m_items.push_back(Item{nLook, lpszLabel}); }
    const std::vector<Item>& GetItems() const { return m_items; }

    DWORD m_dwFlags = 0;

private:
    std::vector<Item> m_items;
};

class CVizoVisualThemes {
public:
    static constexpr int kCount = 36;
    static BOOL IsValid(int nLook) { return nLook >= 0 && nLook < kCount; }

    // The manager class used when none was registered for the look, by
    // name (the themes register their classes when they are linked in).
    static LPCSTR GetDefaultClassName(int nLook);
    // The look's name string id; 0 for looks without one (16-18).
    static UINT GetNameId(int nLook);
    // 2 for looks 1-3, else smart docking (128).
    static int GetDockingMode(int nLook);
    // Sets the class-wide style of the look's theme.
    static void ApplyThemeStyle(int nLook);
    // Sets the look's parameters on freshly reset ones.
    static void SetLookParams(int nLook, CVizoLookParams& params, BOOL bWindows8OrLater);
};

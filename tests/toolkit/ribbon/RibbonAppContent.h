// The application's own ribbon content, shared by the ribbon tests, the
// ribbon demo and the layout benchmark: category "&File" with its image
// strips (resources 11072: 11 images of 16x16, 11071: 20 of 32x32) and the
// panels "Email Import" (2005, 2014, 2008, always large), "Email Export"
// (2010, 2011 small, check box 3009 "Monitor panel") and "Home" (2001, 3005,
// always large), and the "UI Style" tab-row button that drops down the look
// menu (136: Blue, Black, Gray, White). Window-free: it fills a bar.
#pragma once

#include "VizoRibbonBar.h"
#include "VizoRibbonButton.h"
#include "VizoRibbonCategory.h"
#include "VizoRibbonCheckBox.h"
#include "VizoRibbonPanel.h"

// Command ids of the application's ribbon.
enum RibbonFixtureIds : UINT {
    kIdImportEmails = 2005,
    kIdImport2014 = 2014,
    kIdImport2008 = 2008,
    kIdExport2010 = 2010,
    kIdExport2011 = 2011,
    kIdMonitorPanel = 3009,
    kIdHome2001 = 2001,
    kIdHome3005 = 3005,
    kIdUiStyle = 136,
    kIdLookBlue = 32864,
    kIdLookWhite = 32865,
    kIdLookGray = 32866,
    kIdLookBlack = 32867,
    // The application menu's commands (tests of the application button only).
    kIdAppNew = 4101,
    kIdAppOpen = 4102,
    kIdAppSave = 4103,
    kIdAppExit = 4104,
};

namespace ribbon_app {

// Resource ids of the category's image strips.
constexpr UINT kStripSmall = 11072;
constexpr UINT kStripLarge = 11071;

struct COMMAND_LOOK {
    UINT id;
    LPCTSTR text;
    int nSmallImage;
    int nLargeImage;
};

inline const COMMAND_LOOK* CommandLook(UINT id)
{
    static const COMMAND_LOOK looks[] = {
        {kIdImportEmails, L"Import emails", 0, 7},       {kIdImport2014, L"Edit tag", 0, 10},
        {kIdImport2008, L"Delete emails", 0, 15},        {kIdExport2010, L"Export emails to txt", 0, -1},
        {kIdExport2011, L"Export emails to csv", 1, -1}, {kIdHome2001, L"Home", 0, 0},
        {kIdHome3005, L"About", 0, 14},
    };
    for (const COMMAND_LOOK& look : looks)
        if (look.id == id)
            return &look;
    return nullptr;
}

inline CVizoRibbonButton* MakeButton(UINT id, BOOL bAlwaysLarge)
{
    const COMMAND_LOOK* pLook = CommandLook(id);
    auto* pButton = new CVizoRibbonButton(id, pLook->text, pLook->nSmallImage, pLook->nLargeImage);
    pButton->m_bIsAlwaysLarge = bAlwaysLarge;
    return pButton;
}

// The look menu (136); the caller destroys it after the bar.
inline HMENU MakeLookMenu()
{
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenuW(hMenu, MF_STRING, kIdLookBlue, L"&Blue");
    ::AppendMenuW(hMenu, MF_STRING, kIdLookBlack, L"Blac&k");
    ::AppendMenuW(hMenu, MF_STRING, kIdLookGray, L"&Gray");
    ::AppendMenuW(hMenu, MF_STRING, kIdLookWhite, L"&White");
    return hMenu;
}

struct BUILT {
    CVizoRibbonCategory* pFile = nullptr;
    CVizoRibbonButton* pUiStyle = nullptr;
};

inline BUILT BuildAppRibbon(CVizoRibbonBar& bar, HMENU hLookMenu)
{
    BUILT built;
    built.pFile = bar.AddCategory(L"&File", kStripSmall, kStripLarge, CSize(16, 16), CSize(32, 32));
    CVizoRibbonPanel* pImport = built.pFile->AddPanel(L"Email Import");
    for (UINT id : {kIdImportEmails, kIdImport2014, kIdImport2008})
        pImport->Add(MakeButton(id, TRUE));
    CVizoRibbonPanel* pExport = built.pFile->AddPanel(L"Email Export");
    pExport->Add(MakeButton(kIdExport2010, FALSE));
    pExport->Add(MakeButton(kIdExport2011, FALSE));
    pExport->Add(new CVizoRibbonCheckBox(kIdMonitorPanel, L"Monitor panel"));
    CVizoRibbonPanel* pHome = built.pFile->AddPanel(L"Home");
    pHome->Add(MakeButton(kIdHome2001, TRUE));
    pHome->Add(MakeButton(kIdHome3005, TRUE));

    auto* pStyle = new CVizoRibbonButton(kIdUiStyle, L"    UI Style\ns");
    pStyle->SetMenu(hLookMenu);
    bar.AddToTabs(pStyle);
    built.pUiStyle = pStyle;
    bar.SetTabsRowImagesWhiteMode(1);
    bar.SetPopupMenuImagesWhiteMode(1);
    return built;
}

} // namespace ribbon_app

/*
 * Resolves a look number into the settings that belong to it, keeping no state of its own. Class
 * names and name ids come from one table indexed by the look, while docking mode, theme style and
 * parameters are chosen by range tests and a switch. ApplyThemeStyle writes to the theme services
 * and SetLookParams to the caller's structure. Because several looks share one manager class and
 * differ by style or parameters, a look switch needs these calls as well as the class name.
 */
#include "VizoVisualThemes.h"

#include "VizoClassicThemeStyles.h"
#include "VizoRecentThemeStyles.h"

namespace {

// A row holds no look number: its position in kLooks is the number. Inserting a row in the middle
// would renumber the later looks, and with them the range tests below and the number an
// application has stored.
struct LookRow {
    LPCSTR pszClass;
    UINT nNameId;
};

// Looks 0-35; names are 17348-17363 for looks 0-15, none for 16-18, and
// 17364-17380 for looks 19-35.
const LookRow kLooks[CVizoVisualThemes::kCount] = {
    {"CVizoWinXPVisualManager", 17348},  {"CVizoVisualManager", 17349},
    {"CVizoVisualManagerXP", 17350},     {"CVizoVisualManager2003", 17351},
    {"CVizoVisualManagerVS2005", 17352}, {"CVizoVisualManager2007", 17353},
    {"CVizoVisualManager2007", 17354},   {"CVizoVisualManager2007", 17355},
    {"CVizoVisualManager2007", 17356},   {"CVizoVisualManagerCarbon", 17357},
    {"CVizoVisualManagerVS2008", 17358}, {"CVizoVisualManagerVS2010", 17359},
    {"CVizoVisualManagerScenic", 17360}, {"CVizoVisualManager2010", 17361},
    {"CVizoVisualManager2010", 17362},   {"CVizoVisualManager2010", 17363},
    {"CVizoVisualManagerVS2012", 0},     {"CVizoVisualManagerVS2012", 0},
    {"CVizoVisualManagerVS2012", 0},     {"CVizoVisualManager2013", 17364},
    {"CVizoVisualManager2013", 17365},   {"CVizoVisualManager2013", 17366},
    {"CVizoVisualManagerVS2013", 17367}, {"CVizoVisualManagerVS2013", 17368},
    {"CVizoVisualManagerVS2013", 17369}, {"CVizoVisualManager2016", 17370},
    {"CVizoVisualManager2016", 17371},   {"CVizoVisualManager2016", 17372},
    {"CVizoVisualManager2016", 17373},   {"CVizoVisualManagerVS2019", 17374},
    {"CVizoVisualManagerVS2019", 17375}, {"CVizoVisualManagerVS2019", 17376},
    {"CVizoVisualManager2019", 17377},   {"CVizoVisualManager2019", 17378},
    {"CVizoVisualManager2019", 17379},   {"CVizoVisualManager2019", 17380},
};

// The File-button set the newer looks share.
void SetFileButtonLook(CVizoLookParams& params, int nAreaStyle)
{
    // Tab style and the option flags are left alone, so a caller sets those itself.
    params.m_mdiTabs.m_nAreaStyle = nAreaStyle;
    params.m_strAppButtonText = L"File";
    params.m_bApplicationTab = TRUE;
    params.m_bScenicRibbon = TRUE;
}

} // namespace

LPCSTR CVizoVisualThemes::GetDefaultClassName(int nLook)
{
    return IsValid(nLook) ? kLooks[nLook].pszClass : nullptr;
}

UINT CVizoVisualThemes::GetNameId(int nLook)
{
    // 0 stands both for a look without a name and for a number out of range; LoadVisualThemeNames
    // skips either.
    return IsValid(nLook) ? kLooks[nLook].nNameId : 0;
}

int CVizoVisualThemes::GetDockingMode(int nLook)
{
    return (nLook >= 1 && nLook <= 3) ? 2 : 128;
}

void CVizoVisualThemes::ApplyThemeStyle(int nLook)
{
    CVizoRecentThemeStyles& recent = VizoRecentThemeNeighbour::Get();
    CVizoClassicThemeStyles& classic = VizoClassicThemeNeighbour::Get();
    // These two tables reorder the styles, as the look order differs from the style order: look 7
    // gives index 2 and so style 3, look 8 gives style 2; look 14 gives style 2, look 15 style 1.
    static const int k2007Styles[] = {0, 1, 3, 2};
    static const int k2010Styles[] = {0, 2, 1};
    // The other branches subtract the first look of the range, so look 30 sets VS2012 style 1 and
    // look 34 sets 2016 style 2. Looks 0-4 and 9-12 match no branch and leave the styles as they
    // were.
    if (nLook >= 5 && nLook <= 8)
        classic.Set2007Style(k2007Styles[nLook - 5]);
    else if (nLook >= 13 && nLook <= 15)
        classic.Set2010Style(k2010Styles[nLook - 13]);
    else if (nLook >= 16 && nLook <= 18)
        recent.SetVS2012Style(nLook - 16);
    else if (nLook >= 19 && nLook <= 21)
        recent.Set2013Style(nLook - 19);
    else if (nLook >= 22 && nLook <= 24)
        recent.SetVS2012Style(nLook - 22);
    else if (nLook >= 25 && nLook <= 28)
        recent.Set2016Style(nLook - 25);
    else if (nLook >= 29 && nLook <= 31)
        recent.SetVS2012Style(nLook - 29);
    else if (nLook >= 32 && nLook <= 35)
        recent.Set2016Style(nLook - 32);
}

void CVizoVisualThemes::SetLookParams(int nLook, CVizoLookParams& params, BOOL bWindows8OrLater)
{
    CVizoMDITabParams& mdi = params.m_mdiTabs;
    // Each case writes just what differs from the defaults, so values left from an earlier look
    // would survive if the caller had not reset params.
    switch (nLook) {
    case 3:
        mdi.m_nTabStyle = 4;
        mdi.m_nAreaStyle = 1;
        mdi.m_bOptionA = TRUE;
        break;
    case 4:
    case 10:
        mdi.m_nTabStyle = 5;
        break;
    case 5:
    case 6:
    case 7:
    case 8:
        mdi.m_bOptionA = TRUE;
        mdi.m_nTabStyle = 4;
        mdi.m_nAreaStyle = 1;
        break;
    case 11:
        mdi.m_nAreaStyle = 3;
        mdi.m_bOptionC = FALSE;
        break;
    case 12:
        mdi.m_nTabStyle = 4;
        mdi.m_bOptionA = TRUE;
        mdi.m_nAreaStyle = 1;
        params.m_bScenicRibbon = TRUE;
        if (bWindows8OrLater) {
            params.m_bApplicationTab = TRUE;
            params.m_strAppButtonText = L"File";
        }
        break;
    case 13:
    case 15:
        mdi.m_bOptionA = TRUE;
        mdi.m_nTabStyle = 4;
        SetFileButtonLook(params, 1);
        break;
    // Unlike 13 and 15, this look keeps the default tab style 3 and option A off.
    case 14:
        SetFileButtonLook(params, 1);
        break;
    case 16:
    case 17:
    case 18:
    case 22:
    case 23:
    case 24:
    case 29:
    case 30:
    case 31:
        mdi.m_bOptionC = FALSE;
        SetFileButtonLook(params, 3);
        break;
    case 19:
    case 20:
    case 21:
    case 25:
    case 26:
    case 27:
    case 28:
    case 32:
    case 33:
    case 34:
    case 35:
        mdi.m_bOptionC = FALSE;
        mdi.m_bOptionB = TRUE;
        SetFileButtonLook(params, 1);
        break;
    default:
        break;
    }
}

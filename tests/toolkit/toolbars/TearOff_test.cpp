// Tear-off menu ids: the id carried in front of a sub-menu's text, and the
// registry that hands the ids out and finds them in menus.
#include "VizoTearOffManager.h"
#include "VizoToolbarServices.h"

#include "WindowSystem.h"
#include "WinUser.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// These tests cover the text form of a tear-off id (marker, decimal id, marker, label) and the
// registry that hands out ids from a range and counts the users of each. AssignMenuIds writes ids
// into the texts of sub-menus marked with MF_MENUBARBREAK. ReleaseMenuIds finds them again through
// those texts and lowers the counts, but leaves the texts alone. An id therefore lives in two
// places, and a text can still show an id that is free again.
const CString kMark(VIZO_TEAROFF_MARKER);

TEST(TearOffText, EncodesAndDecodesTheIdBeforeTheLabel)
{
    CString strText(L"Tools");
    VIZOEncodeTearOffId(123, strText);
    EXPECT_EQ(strText, kMark + L"123" + kMark + L"Tools");

    // The id is read after the first marker and the label starts after the last one. 0 means no
    // id, but the text may change all the same: without digits the prefix is still removed, while
    // a missing closing marker or a number above 2147483647 leaves the text whole.
    struct CASE {
        const char* name;
        CString strIn;
        UINT uiID;
        CString strOut;
    } cases[] = {
        {"encoded", kMark + L"123" + kMark + L"Tools", 123, L"Tools"},
        {"no closing marker", kMark + L"45Tools", 0, kMark + L"45Tools"},
        {"no marker", L"Tools", 0, L"Tools"},
        {"empty", L"", 0, L""},
        {"no digits", kMark + L"x" + kMark + L"Tools", 0, L"Tools"},
        {"cut at the last marker", kMark + L"7" + kMark + L"a" + kMark + L"b", 7, L"b"},
        {"largest id", kMark + L"2147483647" + kMark + L"L", 0x7FFFFFFF, L"L"},
        {"beyond 32 bits: no id, text kept", kMark + L"99999999999" + kMark + L"L", 0,
         kMark + L"99999999999" + kMark + L"L"},
        {"one past the largest", kMark + L"2147483648" + kMark + L"L", 0, kMark + L"2147483648" + kMark + L"L"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        // Decoding strips the prefix in place, so it works on a copy.
        CString str = c.strIn;
        EXPECT_EQ(VIZODecodeTearOffId(str), c.uiID);
        EXPECT_EQ(str, c.strOut);
    }
}

TEST(TearOffRegistry, HandsOutFreeIdsAndCountsTheirUsers)
{
    // Both ends belong to the range, so there are exactly three ids: 500, 501 and 502.
    CVizoTearOffIdRegistry registry(500, 502);
    EXPECT_EQ(registry.AllocateId(), 500u);
    EXPECT_EQ(registry.AllocateId(), 501u);
    registry.SetIdInUse(501, FALSE);
    // If the count went to -1 here, the next allocation would only bring it back to 0 and 501
    // would look free while in use.
    registry.SetIdInUse(501, FALSE); // never below 0
    EXPECT_EQ(registry.GetUseCount(501), 0);
    // The lowest free id is handed out first, so the released 501 comes before the unused 502.
    EXPECT_EQ(registry.AllocateId(), 501u);
    EXPECT_EQ(registry.AllocateId(), 502u);
    EXPECT_EQ(registry.AllocateId(), 0u) << "all in use";
    // Allocating counted the first user, so this makes two.
    registry.SetIdInUse(500, TRUE);
    EXPECT_EQ(registry.GetUseCount(500), 2);
    // 499 and 503 lie just outside the range on either side, and both calls are ignored.
    registry.SetIdInUse(499, TRUE);
    registry.SetIdInUse(503, TRUE);
    EXPECT_EQ(registry.GetUseCount(503), 0);
    // A null menu releases every id outright: 500 had two users and drops straight to 0.
    registry.ReleaseMenuIds(nullptr);
    EXPECT_EQ(registry.GetUseCount(500), 0);

    // A range that starts at 0, ends at 0 or runs backwards hands out nothing. 0 is the answer for
    // no id, so it cannot be an id itself.
    for (auto range : {std::pair<UINT, UINT>{0, 10}, {10, 0}, {10, 5}}) {
        CVizoTearOffIdRegistry empty(range.first, range.second);
        EXPECT_EQ(empty.AllocateId(), 0u);
    }
}

CString MenuText(HMENU hMenu, int iPos)
{
    // The zeroed buffer makes the result an empty string if the item has no text.
    WCHAR sz[256] = {};
    ::GetMenuStringW(hMenu, static_cast<UINT>(iPos), sz, 256, MF_BYPOSITION);
    return sz;
}

TEST(TearOffRegistry, AssignsIdsToMarkedSubMenusAndFindsThemAgain)
{
    // File (marked) > Recent (marked); Edit (not marked); View (marked).
    HMENU hMenu = ::CreateMenu();
    HMENU hFile = ::CreatePopupMenu();
    HMENU hRecent = ::CreatePopupMenu();
    HMENU hEdit = ::CreatePopupMenu();
    HMENU hView = ::CreatePopupMenu();
    ::AppendMenuW(hRecent, MF_STRING, 10, L"One");
    ::AppendMenuW(hFile, MF_STRING, 11, L"Open");
    ::AppendMenuW(hFile, MF_POPUP | MF_MENUBARBREAK, reinterpret_cast<UINT_PTR>(hRecent), L"Recent");
    ::AppendMenuW(hEdit, MF_STRING, 12, L"Copy");
    ::AppendMenuW(hView, MF_STRING, 13, L"Zoom");
    ::AppendMenuW(hMenu, MF_POPUP | MF_MENUBARBREAK, reinterpret_cast<UINT_PTR>(hFile), L"File");
    ::AppendMenuW(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hEdit), L"Edit");
    ::AppendMenuW(hMenu, MF_POPUP | MF_MENUBARBREAK, reinterpret_cast<UINT_PTR>(hView), L"View");

    // Three ids for three marked sub-menus. The walk enters a sub-menu before moving to the next
    // item, so Recent gets 701 and View, later on the top level, gets 702.
    CVizoTearOffIdRegistry registry(700, 702);
    registry.AssignMenuIds(hMenu);
    EXPECT_EQ(MenuText(hMenu, 0), kMark + L"700" + kMark + L"File");
    EXPECT_EQ(MenuText(hFile, 1), kMark + L"701" + kMark + L"Recent");
    EXPECT_EQ(MenuText(hMenu, 1), L"Edit");
    EXPECT_EQ(MenuText(hMenu, 2), kMark + L"702" + kMark + L"View");
    EXPECT_EQ(::GetSubMenu(hMenu, 0), hFile) << "still the same sub-menu";
    // The flag must survive the change of text, since it is what marks the item as a tear-off.
    EXPECT_NE(::GetMenuState(hMenu, 0, MF_BYPOSITION) & MF_MENUBARBREAK, 0u);

    // Again: texts that carry an id keep it.
    registry.AssignMenuIds(hMenu);
    EXPECT_EQ(MenuText(hMenu, 0), kMark + L"700" + kMark + L"File");

    // Released through the menu: the ids are free, the texts stay.
    registry.ReleaseMenuIds(hFile);
    // One and not two: the second AssignMenuIds kept the id without counting another user.
    // Releasing hFile covers the items inside it, and the text with 700 is an item of hMenu.
    EXPECT_EQ(registry.GetUseCount(700), 1) << "File's own id is in the menu above";
    EXPECT_EQ(registry.GetUseCount(701), 0);
    // This walk meets Recent's text again through File, although 701 is already free.
    registry.ReleaseMenuIds(hMenu);
    EXPECT_EQ(registry.GetUseCount(700), 0);
    EXPECT_EQ(registry.GetUseCount(702), 0);
    EXPECT_EQ(MenuText(hFile, 1), kMark + L"701" + kMark + L"Recent");
    ::DestroyMenu(hMenu);
}

TEST(TearOffRegistry, AMenuHeldInsideItselfIsWalkedOnce)
{
    // Each level holds the level twice: a walk per path would take 2^depth
    // steps and never end.
    HMENU hMenu = ::CreatePopupMenu();
    HMENU hSelf = ::CreatePopupMenu();
    ::AppendMenuW(hSelf, MF_POPUP | MF_MENUBARBREAK, reinterpret_cast<UINT_PTR>(hSelf), L"Again");
    ::AppendMenuW(hSelf, MF_POPUP | MF_MENUBARBREAK, reinterpret_cast<UINT_PTR>(hSelf), L"And again");
    ::AppendMenuW(hMenu, MF_POPUP | MF_MENUBARBREAK, reinterpret_cast<UINT_PTR>(hSelf), L"Loop");
    // Ten ids for three items leave room to spare, so an item numbered twice would show up in the
    // next free id.
    CVizoTearOffIdRegistry registry(10, 19);
    registry.AssignMenuIds(hMenu);
    EXPECT_EQ(MenuText(hMenu, 0), kMark + L"10" + kMark + L"Loop");
    EXPECT_EQ(MenuText(hSelf, 0), kMark + L"11" + kMark + L"Again");
    EXPECT_EQ(MenuText(hSelf, 1), kMark + L"12" + kMark + L"And again");
    EXPECT_EQ(registry.AllocateId(), 13u) << "three ids handed out, each once";
    // Releasing walks the same loop and has to end as well.
    registry.ReleaseMenuIds(hMenu);
    for (UINT uiID : {10u, 11u, 12u})
        EXPECT_EQ(registry.GetUseCount(uiID), 0) << uiID;
    ::DestroyMenu(hMenu);
}

TEST(TearOffRegistry, WithoutIdsLeftALevelStopsButTheLevelAboveGoesOn)
{
    HMENU hMenu = ::CreateMenu();
    HMENU hA = ::CreatePopupMenu();
    HMENU hA1 = ::CreatePopupMenu();
    HMENU hA2 = ::CreatePopupMenu();
    HMENU hB = ::CreatePopupMenu();
    ::AppendMenuW(hA, MF_POPUP | MF_MENUBARBREAK, reinterpret_cast<UINT_PTR>(hA1), L"A1");
    ::AppendMenuW(hA, MF_POPUP | MF_MENUBARBREAK, reinterpret_cast<UINT_PTR>(hA2), L"A2");
    ::AppendMenuW(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hA), L"A");
    ::AppendMenuW(hMenu, MF_POPUP | MF_MENUBARBREAK, reinterpret_cast<UINT_PTR>(hB), L"B");
    // With a single id, A1 takes it and A2 finds none left. A itself is not marked, yet the walk
    // still goes into it.
    CVizoTearOffIdRegistry registry(1, 1);
    registry.AssignMenuIds(hMenu);
    EXPECT_EQ(MenuText(hA, 0), kMark + L"1" + kMark + L"A1");
    EXPECT_EQ(MenuText(hA, 1), L"A2");
    // B is marked, but no id is left for it, so its text stays plain.
    EXPECT_EQ(MenuText(hMenu, 1), L"B");
    ::DestroyMenu(hMenu);
}

TEST(TearOffRegistry, TheProcessRegistryIsTheWorkspacesManager)
{
    // This relies on no earlier code in the process having left a manager behind.
    EXPECT_EQ(CVizoTearOffIdRegistry::Get(), nullptr);
    auto* pRegistry = new CVizoTearOffIdRegistry(1, 5);
    g_pMenuTearOffManager = pRegistry;
    EXPECT_EQ(CVizoTearOffIdRegistry::Get(), pRegistry);
    // A delete does not clear the pointer it is given, so the null checked next has to come from
    // the destructor.
    delete g_pMenuTearOffManager; // as the workspace does at exit
    EXPECT_EQ(g_pMenuTearOffManager, nullptr);
}

} // namespace

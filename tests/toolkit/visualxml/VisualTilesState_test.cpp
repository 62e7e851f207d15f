// The tiles view's layout kept in the registry through the visual XML.
#include "VisualXmlTestSupport.h"

#include "VizoFrameServices.h"
#include "VizoGlobalData.h"
#include "VizoRegistry.h"
#include "VizoRegistrySP.h"
#include "VizoVisualContainerCtrl.h"
#include "VizoVisualInfoTiles.h"
#include "VizoVisualXmlServicesImpl.h"
#include "VizoWinUITile.h"
#include "VizoWinUITiles.h"
#include "VizoWinUITilesCaptionButton.h"

#include "Registry.h"
#include "WinApp.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Saves tiles views to the registry with SaveState and checks the result two ways: as the raw
// string under the key, and as a second view filled by LoadState. ReadValue and WriteValue reach
// the same CustomizationData value without going through the view, so tests can inspect what was
// written or plant text of their own. Tests that save under a profile name each use a different
// one, which keeps their values apart. The font test leaves the registry out and looks only at the
// defaults of the description.
class TilesStateTest : public VisualXmlTest {
protected:
    void SetUp() override { VIZORegisterVisualXmlServices(); }

    // An empty result also stands for a key that could not be opened, so callers judge the text
    // alone. The section is appended without a separator, so the path before it has to end in one.
    static CString ReadValue(LPCTSTR lpszProfile, const CString& strSection)
    {
        CVizoRegistrySP sp;
        CVizoRegistry& reg = sp.Create(FALSE, TRUE);
        CString value;
        if (reg.Open(VIZOGetRegPath(_T("VIZOWinUITiles"), lpszProfile) + strSection))
            reg.Read(_T("CustomizationData"), value);
        return value;
    }
    // Returns void because the ASSERT macros need it. A failed one leaves only this helper, and
    // the calling test runs on.
    static void WriteValue(LPCTSTR lpszProfile, const CString& strSection, const CString& value)
    {
        CVizoRegistrySP sp;
        CVizoRegistry& reg = sp.Create(FALSE, FALSE);
        ASSERT_TRUE(reg.CreateKey(VIZOGetRegPath(_T("VIZOWinUITiles"), lpszProfile) + strSection));
        ASSERT_TRUE(reg.Write(_T("CustomizationData"), static_cast<LPCTSTR>(value)));
    }
};

} // namespace

TEST_F(TilesStateTest, SaveWritesOneCompactElementAndRestoresTheSwitch)
{
    CVizoWinUITiles view;
    view.AddTile(new CVizoWinUITile(_T("Inbox")));
    // The switch is static and so shared by all writers. Turning it on gives both checks something
    // to catch: the stored text must have no line breaks or tabs in spite of it, and the switch
    // must still be on after the save.
    CVizoTagManager::m_bFormatTags = TRUE;
    ASSERT_TRUE(view.SaveState(_T("StateSave"), 7));
    EXPECT_TRUE(CVizoTagManager::m_bFormatTags);
    const CString value = ReadValue(_T("StateSave"), _T("VIZOWinUITiles-7"));
    // Position 0 means the element's name opens the string, with no wrapper or header before it.
    EXPECT_EQ(value.Find(_T("<ELEMENT_NAME>WinUITiles</ELEMENT_NAME>")), 0) << Narrow(value);
    EXPECT_EQ(value.FindOneOf(_T("\r\n\t")), -1);
    EXPECT_NE(value.Find(_T("<TEXT_NAME>Inbox</TEXT_NAME>")), -1);
    // A second number is joined to the first without a separator: 7 and 2 give the section ending
    // in -72, next to the -7 of the first save.
    ASSERT_TRUE(view.SaveState(_T("StateSave"), 7, 2));
    EXPECT_FALSE(ReadValue(_T("StateSave"), _T("VIZOWinUITiles-72")).IsEmpty());
}

TEST_F(TilesStateTest, SaveAndLoadBringBackEveryTileAndTurnTheBackButtonOff)
{
    CVizoWinUITiles view;
    view.AddCaptionButton(new CVizoWinUITilesCaptionButton(_T("gear"), 9));
    view.AddTile(new CVizoWinUITile(_T("Inbox"), CVizoWinUITile::Square));
    // A tile with nothing but defaults has nothing particular to write, yet it must still count as
    // a tile when the layout is read.
    view.AddTile(new CVizoWinUITile());
    view.EnableNavigationBackButton(TRUE);
    ASSERT_TRUE(view.SaveState(_T("StateRound"), 8));

    CVizoWinUITiles restored;
    // This tile must be gone after loading. A load that appended would leave three tiles instead
    // of two.
    restored.AddTile(new CVizoWinUITile(_T("old")));
    ASSERT_TRUE(restored.LoadState(_T("StateRound"), 8));
    // Fatal on purpose: front() and back() below are undefined on an empty list.
    ASSERT_EQ(restored.GetTiles().size(), 2u);
    EXPECT_EQ(Narrow(restored.GetTiles().front()->GetName()), "Inbox");
    EXPECT_TRUE(restored.GetTiles().back()->GetName().IsEmpty()) << "the all-default tile is back";
    // The saved view had the button on, so this shows that loading does not carry that state over.
    EXPECT_FALSE(restored.IsNavigationBackButton());
    ASSERT_EQ(restored.GetCaptionButtons().size(), 1u);
    EXPECT_EQ(restored.GetCaptionButtons().front()->m_nCommandID, 9u);
}

// A view without a name of its own is saved under the item's name, so the
// open view shows that caption after loading as it did before.
TEST_F(TilesStateTest, AViewWithoutANameIsSavedUnderTheItemsName)
{
    CVizoWinUITiles view;
    auto* pTile = new CVizoWinUITile(_T("Inbox"));
    // No view name is given here, while the second tile gets one that differs from its own name.
    // Together they show that the item's name fills a gap but does not replace a name already set.
    pTile->SetView(RUNTIME_CLASS(CVizoVisualContainerCtrl), 12);
    view.AddTile(pTile);
    auto* pNamed = new CVizoWinUITile(_T("Sent"));
    pNamed->SetView(RUNTIME_CLASS(CVizoVisualContainerCtrl), 0, _T("Sent items"));
    view.AddTile(pNamed);
    ASSERT_TRUE(view.SaveState(_T("StateView"), 3));
    const CString value = ReadValue(_T("StateView"), _T("VIZOWinUITiles-3"));
    EXPECT_NE(value.Find(_T("<TEXT_VIEW>Inbox</TEXT_VIEW>")), -1) << Narrow(value);
    EXPECT_NE(value.Find(_T("<TEXT_VIEW>Sent items</TEXT_VIEW>")), -1);

    CVizoWinUITiles restored;
    ASSERT_TRUE(restored.LoadState(_T("StateView"), 3));
    ASSERT_EQ(restored.GetTiles().size(), 2u);
    const CVizoWinUITile* pBack = restored.GetTiles().front();
    // RUNTIME_CLASS yields the address of the class's single CRuntimeClass, so comparing pointers
    // is enough to show that the class was found again.
    EXPECT_EQ(pBack->GetViewClass(), RUNTIME_CLASS(CVizoVisualContainerCtrl));
    EXPECT_EQ(pBack->GetViewResID(), 12u);
    EXPECT_EQ(Narrow(pBack->GetViewName()), "Inbox");
    EXPECT_EQ(Narrow(restored.GetTiles().back()->GetViewName()), "Sent items");
}

// Any text reads as "something": only a tiles layout may replace the tiles.
TEST_F(TilesStateTest, AMissingDamagedOrForeignValueLeavesTheTilesAlone)
{
    // The three cases are text without any tags, tiles under another element's name, and tiles
    // with no element name at all.
    for (const wchar_t* value : {L"garbage", L"<ELEMENT_NAME>TreeMap</ELEMENT_NAME><TILES><TILE/></TILES>",
                                 L"<TILES><TILE><TEXT_NAME>x</TEXT_NAME></TILE></TILES>"}) {
        WriteValue(_T("StateBad"), _T("VIZOWinUITiles-9"), value);
        CVizoWinUITiles view;
        view.AddTile(new CVizoWinUITile(_T("mine")));
        EXPECT_FALSE(view.LoadState(_T("StateBad"), 9)) << Narrow(CString(value));
        // The count alone proves little, since the second and third texts also hold exactly one
        // tile. Only the name "mine" tells the old tile from a loaded one.
        ASSERT_EQ(view.GetTiles().size(), 1u);
        EXPECT_EQ(Narrow(view.GetTiles().front()->GetName()), "mine");
    }
    // Nothing here writes under this profile, so this covers the missing value; the loop covered
    // the unusable ones.
    CVizoWinUITiles view;
    view.AddTile(new CVizoWinUITile(_T("mine")));
    EXPECT_FALSE(view.LoadState(_T("StateNone"), 11));
    EXPECT_EQ(view.GetTiles().size(), 1u);
}

TEST_F(TilesStateTest, TheDefaultSquareFollowsTheRegularFont)
{
    CFont& font = VIZOGetGlobalData().m_fontRegular;
    LOGFONTW lf{};
    ASSERT_TRUE(font.GetLogFont(&lf));
    // Kept to put the shared global font back at the end. The checks after the change are EXPECTs,
    // so a failing one still reaches that step.
    const LOGFONTW saved = lf;
    lf.lfHeight = -12;
    // The CFont must let go of its present handle before CreateFontIndirect can attach a new one.
    font.DeleteObject();
    ASSERT_TRUE(font.CreateFontIndirect(&lf));
    // Constructed only after the font was replaced, because the default sizes have to come from
    // the new font.
    CVizoVisualInfo::XElementWinUITiles tiles;
    EXPECT_EQ(tiles.m_dblSquareWidth, 154.0);
    EXPECT_EQ(tiles.m_dblSquareHeight, 130.0);
    // A size equal to the default is left out of the text, so an untouched layout does not pin the
    // square to one font.
    EXPECT_EQ(ElementText(tiles).Find(_T("SQUARE_")), -1);
    font.DeleteObject();
    font.CreateFontIndirect(&saved);
}

namespace {

// The value read by its literal key with the plain registry calls, so a
// change in how the key is composed shows here.
std::wstring ReadLiteral(LPCWSTR lpszKey, DWORD* pType)
{
    HKEY h = nullptr;
    // Failures come back as readable markers, so a failed comparison prints which step went wrong.
    if (RegOpenKeyExW(HKEY_CURRENT_USER, lpszKey, 0, KEY_READ, &h) != ERROR_SUCCESS)
        return L"<no key>";
    std::wstring out(4096, L'\0');
    // The size goes in and comes out in bytes, not characters. A value larger than the
    // 4096-character buffer makes the query fail and ends as the "no value" marker.
    DWORD size = static_cast<DWORD>(out.size() * sizeof(wchar_t));
    const LONG r = RegQueryValueExW(h, L"CustomizationData", nullptr, pType, reinterpret_cast<BYTE*>(out.data()), &size);
    RegCloseKey(h);
    if (r != ERROR_SUCCESS)
        return L"<no value>";
    // The stored size may include the terminator: "ab" can come back as three characters, the last
    // one zero. Trimming leaves two.
    out.resize(size / sizeof(wchar_t));
    while (!out.empty() && out.back() == L'\0')
        out.pop_back();
    return out;
}

} // namespace

TEST_F(TilesStateTest, TheLayoutLivesUnderTheApplicationsOwnKey)
{
    // mkdtemp writes the final name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/tiles-key-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    // Redirected before the application and the view exist, so the keys read below can only come
    // from the saves in this test.
    PlatformSetRegistryDirectory(std::filesystem::path(tmpl).wstring());
    {
        CWinApp app(L"TilesKey");
        // The strings are swapped with free and wcsdup to stay within one allocator, as CWinApp
        // releases these members with free.
        free(const_cast<LPTSTR>(app.m_pszRegistryKey));
        app.m_pszRegistryKey = wcsdup(L"K");
        free(const_cast<LPTSTR>(app.m_pszProfileName));
        app.m_pszProfileName = wcsdup(L"P");

        CVizoWinUITiles view;
        view.AddTile(new CVizoWinUITile(_T("Inbox")));
        // With a null profile the path is built from the application's own strings, here K and P.
        ASSERT_TRUE(view.SaveState(nullptr, 7));
        ASSERT_TRUE(view.SaveState(nullptr, 7, 2));
        // The section name is both the folder and the start of the key.
        for (LPCWSTR key : {L"SOFTWARE\\K\\P\\VIZOWinUITiles\\VIZOWinUITiles-7",
                            L"SOFTWARE\\K\\P\\VIZOWinUITiles\\VIZOWinUITiles-72"}) {
            // ReadLiteral leaves the type untouched when the key is missing, so starting from
            // REG_NONE makes the type check fail too.
            DWORD type = REG_NONE;
            const std::wstring value = ReadLiteral(key, &type);
            EXPECT_EQ(type, static_cast<DWORD>(REG_SZ)) << Narrow(CString(key));
            EXPECT_EQ(value.find(L"<ELEMENT_NAME>WinUITiles</ELEMENT_NAME>"), 0u) << Narrow(CString(value.c_str()));
        }
    }
    // The inner scope has ended by now, so view and application are gone before the registry
    // leaves the temporary folder and the folder is deleted.
    PlatformSetRegistryDirectory(L"");
    std::error_code ec;
    // The error_code overload does not throw, so a failed cleanup does not fail the test.
    std::filesystem::remove_all(tmpl, ec);
}

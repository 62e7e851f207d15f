// The ribbon bar's saved state on the application's ribbon: the quick
// access toolbar, its position, the minimised and auto-hide modes and the
// user's customisation, saved and loaded through the registry, with
// damaged and hostile values.
#include "RibbonFixture.h"

#include "Resources.h"
#include "WinApp.h"

#include "RibbonStateValues.h"
#include "VizoRegistry.h"
#include "VizoRegistrySP.h"
#include "VizoRibbonCustomizationData.h"
#include "VizoRibbonCustomizationInfo.h"
#include "VizoRibbonCustomizationLabels.h"
#include "VizoToolbarButton.h"
#include "VizoRibbonQATDefaultState.h"
#include "VizoRibbonQuickAccessToolbar.h"

#include "Registry.h"

namespace {

// SaveState, LoadState and Key all start from this path, and the ribbon adds its own part of the
// key name.
constexpr const wchar_t* kStatePath = L"Software\\TestMaker\\Lumbr\\State\\";

// These tests work on a live ribbon: they save or plant values, load them, and compare what the
// bar then shows. The helpers change the registry behind the bar's back, so a planted value has no
// effect until LoadState runs.
class RibbonStateTest : public RibbonTest {
protected:
    void SetUp() override
    {
        RibbonTest::SetUp();
        // The menu texts are the toolkit's and the class library's strings.
        AfxSetLoadStringHook(&PlatformLoadStringFromChain);
        AfxRegisterClassLibraryResources();
        ASSERT_NE(MakeRibbonFrame(), nullptr);
        // Cut and Copy live on the ribbon, so that the toolbar can hold them.
        CVizoRibbonPanel* pEdit = m_pFile->AddPanel(L"Edit");
        // These are the two commands the tests expect to survive a load. Ids such as 0x7777 and
        // 0xBAD are left without a button on purpose, so that they count as unknown.
        pEdit->Add(new CVizoRibbonButton(0xE123, L"Cut"));
        pEdit->Add(new CVizoRibbonButton(0xE122, L"Copy"));
        m_pRibbon->SetQuickAccessDefaultState(CVizoRibbonQATDefaultState());
        m_pRibbon->EnableCustomization(TRUE);
        m_pRibbon->ForceRecalcLayout(TRUE);
        Pump();
        // The control-bar values load with the ribbon's, so they are there.
        ASSERT_TRUE(m_pRibbon->SaveState(kStatePath));
    }
    void TearDown() override
    {
        // A test that stops early may leave a failing store selected, so the default is restored
        // here too.
        CVizoRegistrySP::SetRuntimeClass(nullptr);
        RibbonTest::TearDown();
    }

    // SaveState and LoadState are called with the path alone, so this must give the same key they
    // use by themselves. With other arguments the helpers could write to a key the bar does not
    // read.
    CString Key() const { return m_pRibbon->GetStateKeyName(kStatePath, -1, static_cast<UINT>(-1)); }
    void Put(LPCTSTR lpszName, DWORD dwType, const std::vector<BYTE>& bytes) const
    {
        HKEY hKey = nullptr;
        // This call opens the key or creates it, so the helper also works after a test has deleted
        // the whole tree.
        ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExW(HKEY_CURRENT_USER, Key(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                                   &hKey, nullptr));
        ::RegSetValueExW(hKey, lpszName, 0, dwType, bytes.data(), static_cast<DWORD>(bytes.size()));
        ::RegCloseKey(hKey);
    }
    void PutText(LPCTSTR lpszName, LPCTSTR lpszText) const
    {
        // Going through the registry class stores the text as that class writes strings, which
        // also makes it a mistyped value when the name belongs to an integer.
        CVizoRegistrySP sp;
        CVizoRegistry& reg = sp.Create(FALSE, FALSE);
        ASSERT_TRUE(reg.CreateKey(Key()));
        ASSERT_TRUE(reg.Write(lpszName, lpszText));
    }
    void PutDword(LPCTSTR lpszName, DWORD dw) const
    {
        // The bytes go in low byte first, so 5 becomes 5, 0, 0, 0.
        Put(lpszName, REG_DWORD,
            {static_cast<BYTE>(dw), static_cast<BYTE>(dw >> 8), static_cast<BYTE>(dw >> 16),
             static_cast<BYTE>(dw >> 24)});
    }
    // An empty result means that the key or the value is missing, or that the value has no bytes.
    std::vector<BYTE> Raw(LPCTSTR lpszName) const
    {
        HKEY hKey = nullptr;
        std::vector<BYTE> bytes;
        if (::RegOpenKeyExW(HKEY_CURRENT_USER, Key(), 0, KEY_READ, &hKey) != ERROR_SUCCESS)
            return bytes;
        DWORD dwType = 0;
        DWORD dwSize = 0;
        // The size is asked for first and the bytes are fetched into a vector of that size.
        if (::RegQueryValueExW(hKey, lpszName, nullptr, &dwType, nullptr, &dwSize) == ERROR_SUCCESS) {
            bytes.resize(dwSize);
            ::RegQueryValueExW(hKey, lpszName, nullptr, &dwType, bytes.data(), &dwSize);
        }
        ::RegCloseKey(hKey);
        return bytes;
    }
    // The list is copied in order, zero entries included, into a vector that the assertions can
    // compare and print.
    std::vector<UINT> QAT() const
    {
        CList<UINT, UINT> lst;
        m_pRibbon->GetQuickAccessCommands(lst);
        std::vector<UINT> ids;
        // GetNext returns the current id and moves pos on, and pos is null after the last one.
        for (POSITION pos = lst.GetHeadPosition(); pos != nullptr;)
            ids.push_back(lst.GetNext(pos));
        return ids;
    }
    void SetQAT(std::initializer_list<UINT> ids) const
    {
        // The ids are added at the tail, so the toolbar receives them in the order written in the
        // test. An empty list clears it.
        CList<UINT, UINT> lst;
        for (UINT id : ids)
            lst.AddTail(id);
        m_pRibbon->SetQuickAccessCommands(lst, TRUE);
    }
    // Called after each load that could upset the bar. The check is not fatal and prints the fault
    // the ribbon itself reports.
    void ExpectSound() const
    {
        CString strFault;
        EXPECT_TRUE(m_pRibbon->CheckInvariants(&strFault)) << static_cast<LPCTSTR>(strFault);
    }
};

TEST_F(RibbonStateTest, TheToolbarAndModesComeBack)
{
    SetQAT({0xE123, 0, 0xE122});
    m_pRibbon->SetQuickAccessToolbarOnTop(FALSE);
    ASSERT_TRUE(m_pRibbon->SaveState(kStatePath));
    // A count of 3 in two bytes and three ids of four bytes each, low byte first: 14 bytes in all.
    EXPECT_EQ(Raw(L"QuickAccessToolbarCommands"),
              (std::vector<BYTE>{0x03, 0x00, 0x23, 0xE1, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x22, 0xE1, 0x00, 0x00}));
    EXPECT_EQ(Raw(L"QuickAccessToolbarOnTop"), (std::vector<BYTE>{0, 0, 0, 0}));
    EXPECT_EQ(Raw(L"IsMinimized"), (std::vector<BYTE>{0, 0, 0, 0}));
    EXPECT_EQ(Raw(L"InAutoHide"), (std::vector<BYTE>{0, 0, 0, 0}));

    // The list and the position are both changed to something else before the load, so the
    // expected values can only come from the registry.
    SetQAT({});
    m_pRibbon->SetQuickAccessToolbarOnTop(TRUE);
    ASSERT_TRUE(m_pRibbon->LoadState(kStatePath));
    EXPECT_EQ(QAT(), (std::vector<UINT>{0xE123, 0, 0xE122}));
    EXPECT_FALSE(m_pRibbon->IsQuickAccessToolbarOnTop());
    ExpectSound();
}

TEST_F(RibbonStateTest, AFirstRunChangesNothing)
{
    ::RegDeleteTreeW(HKEY_CURRENT_USER, Key());
    // The toolbar is given a known command, so that a load which cleared or reset it would show.
    SetQAT({0xE122});
    // With the key gone LoadState returns FALSE, and the toolbar stays as it was set.
    EXPECT_FALSE(m_pRibbon->LoadState(kStatePath));
    EXPECT_EQ(QAT(), (std::vector<UINT>{0xE122}));
    EXPECT_FALSE(m_pRibbon->IsMinimized());
    ExpectSound();
}

TEST_F(RibbonStateTest, MinimisedAndAutoHideAsStored)
{
    // Any non-zero number minimises the bar. The save further down then writes it as 1, so the 5
    // is not kept.
    PutDword(L"IsMinimized", 5);
    ASSERT_TRUE(m_pRibbon->LoadState(kStatePath));
    EXPECT_TRUE(m_pRibbon->IsMinimized());
    ExpectSound();
    ASSERT_TRUE(m_pRibbon->SaveState(kStatePath));
    EXPECT_EQ(Raw(L"IsMinimized"), (std::vector<BYTE>{1, 0, 0, 0}));

    // Auto-hide wins over minimised.
    PutDword(L"InAutoHide", 1);
    PutDword(L"IsMinimized", 1);
    // The first half left the bar minimised. Clearing the lowest bit, with the other hide flags
    // untouched, and showing the active tab's elements again lets the second load start from an
    // ordinary bar.
    m_pRibbon->m_dwHideFlags &= ~1u;
    if (m_pRibbon->GetActiveCategory() != nullptr)
        m_pRibbon->GetActiveCategory()->ShowElements(TRUE);
    ASSERT_TRUE(m_pRibbon->LoadState(kStatePath));
    EXPECT_TRUE(m_pRibbon->IsAutoHideMode());
    EXPECT_FALSE(m_pRibbon->IsMinimized());
    ExpectSound();
}

TEST_F(RibbonStateTest, DamagedValuesReadAsMissing)
{
    // The toolbar starts with the other command, so finding 0xE123 below proves that the stored
    // list replaced it.
    SetQAT({0xE122});
    // This value and the next would switch a mode on if the type were ignored: one is the text 1,
    // the other holds the bytes of a sound DWORD 1 but is marked as binary.
    PutText(L"IsMinimized", L"1");
    Put(L"InAutoHide", REG_BINARY, {1, 0, 0, 0});
    // The count says 3, but eight bytes follow, enough for 0xE123 and 0x7777 only. No button
    // carries 0x7777, so one id is left.
    Put(L"QuickAccessToolbarCommands", REG_BINARY, {3, 0, 0x23, 0xE1, 0, 0, 0x77, 0x77, 0, 0});
    ASSERT_TRUE(m_pRibbon->LoadState(kStatePath));
    EXPECT_FALSE(m_pRibbon->IsMinimized());
    EXPECT_FALSE(m_pRibbon->IsAutoHideMode());
    // The ids read before the damage stay; unknown ones are dropped.
    EXPECT_EQ(QAT(), (std::vector<UINT>{0xE123}));
    ExpectSound();

    // A well-formed list that is far too long: 100,000 copies of a command the ribbon does carry.
    std::vector<UINT> many(100000, 0xE122);
    Put(L"QuickAccessToolbarCommands", REG_BINARY, VizoRibbonEncodeCommands(many));
    ASSERT_TRUE(m_pRibbon->LoadState(kStatePath));
    // Only the upper limit is checked, not how many of the repeated ids the toolbar keeps.
    EXPECT_LE(QAT().size(), static_cast<size_t>(VIZO_RIBBON_MAX_QAT_COMMANDS));
    ExpectSound();
}

// A store whose writes all fail.
class CStateFailingRegistry : public CVizoRegistry {
    // Dynamic creation is needed because the store is chosen by its runtime class.
    DECLARE_DYNCREATE(CStateFailingRegistry)
public:
    // The write overloads are replaced one by one. One left out would run the base class's version
    // and write the value after all.
    BOOL Write(LPCTSTR, const BYTE*, UINT) override { return FALSE; }
    BOOL Write(LPCTSTR, DWORD) override { return FALSE; }
    BOOL Write(LPCTSTR, LPCTSTR) override { return FALSE; }
    BOOL Write(LPCTSTR, int) override { return FALSE; }
};
IMPLEMENT_DYNCREATE(CStateFailingRegistry, CVizoRegistry)

TEST_F(RibbonStateTest, ALostSaveIsReported)
{
    CVizoRegistrySP::SetRuntimeClass(RUNTIME_CLASS(CStateFailingRegistry));
    EXPECT_FALSE(m_pRibbon->SaveState(kStatePath));
    CVizoRegistrySP::SetRuntimeClass(nullptr);
    // The same save succeeds once the default store is back, which shows that the failure came
    // from the store and not from the ribbon's state.
    EXPECT_TRUE(m_pRibbon->SaveState(kStatePath));
}

// A stored value of that version stamp with n user tabs (each with one
// group) and the first ordinary tab hidden when n is 0.
CString StateText(int nVersion, int nTabs)
{
    CString strText;
    strText.Format(L"<VIZO_RIBBON_CUSTOMIZATION><HEADER><VERSION>1</VERSION><VERSION_STAMP>%d</VERSION_STAMP>"
                   L"</HEADER><DATA_CATEGORY>",
                   nVersion);
    // The two forms exclude each other: with no tabs the text only hides a tab, otherwise it only
    // adds some.
    if (nTabs == 0)
        strText += L"<HIDDEN><ITEM>1</ITEM></HIDDEN>";
    else
        strText += L"<CUSTOM>";
    // Tab keys count from 100 and names from 1, so the eleventh tab has key 110 and is called Tab
    // 11. The group key 1 repeats, since each group stands inside its own tab.
    for (int i = 0; i < nTabs; ++i) {
        CString strTab;
        strTab.Format(L"<CATEGORY><KEY>%d</KEY><TEXT>Tab %d</TEXT><PANELS><PANEL><KEY>1</KEY><TEXT>Group</TEXT>"
                      L"<ELEMENTS><ELEMENT><ID>%u</ID></ELEMENT></ELEMENTS></PANEL></PANELS></CATEGORY>",
                      100 + i, i + 1, 0xE122u);
        strText += strTab;
    }
    // The closing tag follows the same condition as the opening one above; the hidden list has
    // already closed itself.
    if (nTabs != 0)
        strText += L"</CUSTOM>";
    strText += L"</DATA_CATEGORY></VIZO_RIBBON_CUSTOMIZATION>";
    return strText;
}

TEST_F(RibbonStateTest, CustomTabsTakeTheirKeyTipsAndANewStampKeepsThem)
{
    // The ribbon's stamp is 4, so a text made with 3 is an older one and a text made with 4 is
    // current.
    m_pRibbon->SetCustomizationVersion(4);
    // Later counts are compared with this one, so the test does not depend on how many tabs the
    // frame starts with.
    const int nBefore = m_pRibbon->GetCategoryCount();

    ::RegDeleteTreeW(HKEY_CURRENT_USER, Key());
    // Writing one value creates the deleted key again, so the loads below find a key to open.
    PutDword(L"IsMinimized", 0);
    // Stamp 3 under 4: the hidden built-in tab comes back, user tabs stay.
    PutText(L"CustomizationData", StateText(3, 0));
    ASSERT_TRUE(m_pRibbon->LoadState(kStatePath));
    EXPECT_EQ(m_pRibbon->GetActiveCategory(), m_pFile);
    EXPECT_FALSE(m_pRibbon->GetCustomizationData()->IsCategoryHidden(m_pFile));
    PutText(L"CustomizationData", StateText(3, 2));
    ASSERT_TRUE(m_pRibbon->LoadState(kStatePath));
    // The older stamp does not cost the user the two tabs, although it cancelled the hiding above.
    EXPECT_EQ(m_pRibbon->GetCategoryCount(), nBefore + 2);
    ExpectSound();

    PutText(L"CustomizationData", StateText(4, 11));
    ASSERT_TRUE(m_pRibbon->LoadState(kStatePath));
    // The result is 11 more tabs and not 13: the two from the previous load are replaced, not
    // added to.
    ASSERT_EQ(m_pRibbon->GetCategoryCount(), nBefore + 11);
    // Nine tabs use up the digits, and the tenth and eleventh go on with the letters A and B.
    // Eleven tabs are therefore enough to cover the change.
    const wchar_t* expected[] = {L"Y1", L"Y2", L"Y3", L"Y4", L"Y5", L"Y6", L"Y7", L"Y8", L"Y9", L"YA", L"YB"};
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(m_pRibbon->GetCategory(nBefore + i)->GetTab().GetKeys(), CString(expected[i])) << i;
    ExpectSound();
}

TEST_F(RibbonStateTest, HidingTheActiveTabActivatesTheNextShownOne)
{
    // The second tab gives the bar something to move to. Adding it must not change the active tab,
    // or the check after the load would prove nothing.
    CVizoRibbonCategory* pSecond = m_pRibbon->AddCategory(L"&View");
    ASSERT_EQ(m_pRibbon->GetActiveCategory(), m_pFile);
    // No customisation version is set in this test, and the stamp of 0 lets the hiding take
    // effect, unlike stamp 3 under version 4 above.
    PutText(L"CustomizationData", StateText(0, 0));
    ASSERT_TRUE(m_pRibbon->LoadState(kStatePath));
    EXPECT_EQ(m_pRibbon->GetActiveCategory(), pSecond);
    ExpectSound();
}

// A stored value with one user group of that ordinary tab holding those
// commands, under a key above the application's panels' (as the bar gave
// it when the user made it).
constexpr int kMineKey = 40;

CString GroupText(int nCategory, std::initializer_list<UINT> ids)
{
    CString strText;
    // The map key is made from the tab number and the group's key, and the same group key is
    // repeated inside the panel record. Both must use kMineKey, or the entry and its panel would
    // disagree.
    strText.Format(L"<VIZO_RIBBON_CUSTOMIZATION><HEADER><VERSION>1</VERSION></HEADER><DATA_PANEL><CUSTOM><ITEM>"
                   L"<KEY_MAP>%u</KEY_MAP><PANEL><KEY>%d</KEY><TEXT>Mine</TEXT><ELEMENTS>",
                   VizoCustomPanelMapKey(nCategory, kMineKey), kMineKey);
    for (UINT id : ids) {
        CString strItem;
        // The first command carries the user's name and image.
        strItem.Format(id == *ids.begin() ? L"<ELEMENT><ID>%u</ID><TEXT>Mine &amp; yours</TEXT><IMAGE>4</IMAGE></ELEMENT>"
                                          : L"<ELEMENT><ID>%u</ID></ELEMENT>",
                       id);
        strText += strItem;
    }
    strText += L"</ELEMENTS></PANEL></ITEM></CUSTOM></DATA_PANEL></VIZO_RIBBON_CUSTOMIZATION>";
    return strText;
}

TEST_F(RibbonStateTest, ACustomGroupIsRebuiltFromItsRecordEachTime)
{
    // The user's group is expected behind the existing ones, so this count is also its index.
    const int nPanels = m_pFile->GetPanelCount();
    auto commandsOf = [](CVizoRibbonPanel* pPanel) {
        std::vector<UINT> ids;
        for (int i = 0; i < pPanel->GetCount(); ++i)
            ids.push_back(pPanel->GetElement(i)->GetID());
        return ids;
    };

    // The record is tied to the tab by its ordinal, taken from the live tab and not written as a
    // fixed number.
    PutText(L"CustomizationData", GroupText(m_pFile->GetOrdinal(), {0xE123u}));
    ASSERT_TRUE(m_pRibbon->LoadState(kStatePath));
    ASSERT_EQ(m_pFile->GetPanelCount(), nPanels + 1);
    CVizoRibbonPanel* pMine = m_pFile->GetPanel(nPanels);
    ASSERT_TRUE(pMine->IsCustom());
    EXPECT_EQ(pMine->m_nCustomKey, kMineKey) << "saved again under the key it was read with";
    EXPECT_EQ(commandsOf(pMine), (std::vector<UINT>{0xE123}));
    // The text is stored with the ampersand escaped as XML requires and must come back with a
    // plain one.
    EXPECT_EQ(pMine->GetElement(0)->GetText(), CString(L"Mine & yours"));
    EXPECT_EQ(pMine->GetElement(0)->m_nCustomImageIndex, 4);
    ExpectSound();

    // The same group saved with other commands: rebuilt in place, not doubled.
    PutText(L"CustomizationData", GroupText(m_pFile->GetOrdinal(), {0xE122u, 0xE123u, 0xBADu}));
    ASSERT_TRUE(m_pRibbon->LoadState(kStatePath));
    ASSERT_EQ(m_pFile->GetPanelCount(), nPanels + 1);
    // The panel object itself is kept and only its content is rebuilt. The checks after this one
    // rely on that when they go on using pMine.
    EXPECT_EQ(m_pFile->GetPanel(nPanels), pMine);
    EXPECT_EQ(commandsOf(pMine), (std::vector<UINT>{0xE122, 0xE123})) << "an unknown command is skipped";
    EXPECT_EQ(pMine->GetDefaultButton().GetKeys(), CString(L"Z1"));
    ExpectSound();
}

TEST_F(RibbonStateTest, HostileRecordsLeaveASoundRibbon)
{
    // Tab keys outside 1..65535, a copy naming no group, unknown and repeated
    // commands, far positions, a long name with control characters.
    const CString strLong = CString(L'x', 100000) + L"&#09;\x01";
    CString strText;
    // The tab keys 0 and 70000 lie on either side of the permitted range, so both tab records are
    // dropped with all they contain. The hidden list and the index add negative and very large
    // numbers of their own.
    strText.Format(
        L"<VIZO_RIBBON_CUSTOMIZATION><HEADER><VERSION>1</VERSION></HEADER><DATA_CATEGORY><HIDDEN><ITEM>0</ITEM>"
        L"<ITEM>-5</ITEM><ITEM>70000</ITEM></HIDDEN><INDEX><ITEM><KEY_MAP>1</KEY_MAP><VALUE>2000000000</VALUE></ITEM>"
        L"<ITEM><KEY_MAP>-3</KEY_MAP><VALUE>-7</VALUE></ITEM></INDEX><CUSTOM>"
        L"<CATEGORY><KEY>0</KEY><TEXT>Zero</TEXT></CATEGORY><CATEGORY><KEY>70000</KEY><TEXT>%s</TEXT><PANELS>"
        L"<PANEL><KEY>9</KEY><ORIGINAL>987654</ORIGINAL></PANEL><PANEL><KEY>70000</KEY><INDEX>-4</INDEX><ELEMENTS>"
        L"<ELEMENT><ID>%u</ID></ELEMENT><ELEMENT><ID>%u</ID></ELEMENT><ELEMENT><ID>48879</ID></ELEMENT>"
        L"</ELEMENTS></PANEL></PANELS></CATEGORY></CUSTOM></DATA_CATEGORY><DATA_PANEL><INDEX><ITEM><KEY_MAP>1</KEY_MAP>"
        L"<VALUE>-9</VALUE></ITEM></INDEX></DATA_PANEL></VIZO_RIBBON_CUSTOMIZATION>",
        strLong.GetString(), 0xE122u, 0xE122u);
    PutText(L"CustomizationData", strText);
    // The log is captured around the load alone, and the capture is ended before the text is
    // searched.
    testing::internal::CaptureStderr();
    ASSERT_TRUE(m_pRibbon->LoadState(kStatePath));
    const std::string log = testing::internal::GetCapturedStderr();
    for (const char* line : {"user tab record dropped: key 0", "user tab record dropped: key 70000"})
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    ExpectSound();
    // The bar is checked again after a full layout, since a bad position could do its damage only
    // when the tabs and groups are arranged.
    m_pRibbon->ForceRecalcLayout(TRUE);
    Pump();
    ExpectSound();
    // What the bar writes after taking in such a record must itself load again and leave the bar
    // sound.
    ASSERT_TRUE(m_pRibbon->SaveState(kStatePath));
    ASSERT_TRUE(m_pRibbon->LoadState(kStatePath));
    ExpectSound();

    // A command no element carries is left out of its group, with a log line.
    PutText(L"CustomizationData",
            L"<VIZO_RIBBON_CUSTOMIZATION><HEADER><VERSION>1</VERSION></HEADER><DATA_CATEGORY><CUSTOM><CATEGORY>"
            L"<KEY>5</KEY><TEXT>T</TEXT><PANELS><PANEL><KEY>1</KEY><ELEMENTS><ELEMENT><ID>48879</ID></ELEMENT>"
            L"</ELEMENTS></PANEL><PANEL><KEY>2</KEY><ORIGINAL>987654</ORIGINAL></PANEL></PANELS></CATEGORY></CUSTOM>"
            L"</DATA_CATEGORY></VIZO_RIBBON_CUSTOMIZATION>");
    // Tab key 5 is within range, so this time the tab is kept and its groups are read. The unknown
    // command and the missing original are now met, where in the first text they stood inside a
    // dropped tab.
    testing::internal::CaptureStderr();
    ASSERT_TRUE(m_pRibbon->LoadState(kStatePath));
    const std::string logCopy = testing::internal::GetCapturedStderr();
    // So is a copy of a group the ribbon no longer has.
    for (const char* line : {"command 48879 carried by no element", "user group 2 dropped: it copies group 987654"})
        EXPECT_NE(logCopy.find(line), std::string::npos) << line << "\n" << logCopy;
    ExpectSound();
}

TEST_F(RibbonStateTest, CustomImagesTakeTheDPISize)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // The scale is global to the process, so it is saved here and put back after the loop.
    const double dblSaved = gd.m_dblDPIScale;
    CVizoRibbonCustomizationLabels labels;
    labels.m_strSmallImages.Format(L"#%u", kStripSmall); // 11 images
    labels.m_strLargeImages.Format(L"#%u", kStripLarge); // 20 images
    // The expected sizes are 16 and 32 times the scale: at 1.5 that gives 24 and 48.
    const struct {
        double dblScale;
        int cxSmall;
        int cxLarge;
    } cases[] = {{1.0, 16, 32}, {1.5, 24, 48}, {2.0, 32, 64}};
    // Image 3 exists in both strips, so the index is valid whichever of them answers.
    CVizoToolbarButton item(0x7001, 3, L"Mine"); // no element carries the command
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dblScale);
        gd.m_dblDPIScale = c.dblScale;
        // The scale is set before this call, and the call is repeated for each row, because the
        // image lists checked next get their size here.
        m_pRibbon->EnableCustomization(TRUE, &labels);
        EXPECT_EQ(CSize(m_pRibbon->m_CustomizationSmallImages.GetImageSize()), CSize(c.cxSmall, c.cxSmall));
        EXPECT_EQ(CSize(m_pRibbon->m_CustomizationLargeImages.GetImageSize()), CSize(c.cxLarge, c.cxLarge));
        // Strips of different lengths: the small one answers for both sizes.
        EXPECT_EQ(m_pRibbon->GetMenuImageSize(&item, TRUE), CSize(c.cxSmall, c.cxSmall));
        EXPECT_EQ(m_pRibbon->GetMenuImageSize(&item, FALSE), CSize(c.cxSmall, c.cxSmall));
        CClientDC dc(m_pRibbon);
        EXPECT_TRUE(m_pRibbon->DrawMenuImage(&dc, &item, CRect(0, 0, c.cxSmall, c.cxSmall)));
    }
    gd.m_dblDPIScale = dblSaved;
    // Without labels' images the ribbon's own elements answer again.
    const CVizoRibbonCustomizationLabels plain;
    // Enabling again with empty labels takes the loaded strips out of use. No element carries the
    // item's command either, so its image size is 0 by 0.
    m_pRibbon->EnableCustomization(TRUE, &plain);
    EXPECT_EQ(m_pRibbon->GetMenuImageSize(&item, TRUE), CSize(0, 0));
}

} // namespace

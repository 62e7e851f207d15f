// The ribbon bar's registry values as outside input: what is read back from
// sound, missing, mistyped, damaged and oversized values, and the order
// and form in which they are written.
#include "VizoRibbonStateRecord.h"

#include "RibbonStateValues.h"
#include "VizoRegistry.h"
#include "VizoRegistrySP.h"

#include "Registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The helpers below share this one key, so what Put and PutText store is what Load and Raw read
// back.
constexpr const wchar_t* kStateKey = L"Software\\Lumbr\\RibbonState\\ZUZRibbonBar-59398";

// Each test gets a registry directory of its own, so a value left by one test cannot reach the
// next. Put and Raw work on the stored bytes directly, while Load goes through the record, which
// lets a test compare the two views of one value.
class RibbonStateRecordTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/lumbr-ribbonstate-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(tmpl));
        m_dir = tmpl;
        PlatformSetRegistryDirectory(std::wstring(m_dir.begin(), m_dir.end()));
    }
    void TearDown() override
    {
        // The registry is pointed away from the directory before the directory is deleted.
        PlatformSetRegistryDirectory(L"");
        std::filesystem::remove_all(m_dir);
    }

    // A value of any type, bytes as given.
    static void Put(LPCTSTR lpszName, DWORD dwType, const std::vector<BYTE>& bytes)
    {
        HKEY hKey = nullptr;
        // A failed assertion leaves only this helper. The calling test records the failure and
        // goes on.
        ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExW(HKEY_CURRENT_USER, kStateKey, 0, nullptr, 0, KEY_ALL_ACCESS,
                                                   nullptr, &hKey, nullptr));
        ASSERT_EQ(ERROR_SUCCESS, ::RegSetValueExW(hKey, lpszName, 0, dwType, bytes.data(),
                                                  static_cast<DWORD>(bytes.size())));
        ::RegCloseKey(hKey);
    }
    static void PutDword(LPCTSTR lpszName, DWORD dw)
    {
        Put(lpszName, REG_DWORD,
            {static_cast<BYTE>(dw), static_cast<BYTE>(dw >> 8), static_cast<BYTE>(dw >> 16),
             static_cast<BYTE>(dw >> 24)});
    }
    static void PutText(LPCTSTR lpszName, const std::wstring& str)
    {
        // Text is written through the registry class, so it is stored in the form that class
        // itself gives to strings.
        CVizoRegistrySP sp;
        CVizoRegistry& reg = sp.Create(FALSE, FALSE);
        ASSERT_TRUE(reg.CreateKey(kStateKey));
        ASSERT_TRUE(reg.Write(lpszName, str.c_str()));
    }
    static CVizoRibbonStateRecord Load()
    {
        // The record is new on each call, so a field that Read leaves alone shows its initial
        // value and not one from an earlier load.
        CVizoRibbonStateRecord record;
        CVizoRegistrySP sp;
        CVizoRegistry& reg = sp.Create(FALSE, TRUE);
        EXPECT_TRUE(reg.Open(kStateKey));
        record.Read(reg);
        return record;
    }
    // A missing key, a missing value and a value of no bytes all come back as an empty vector. The
    // type is passed out only when the value was found; otherwise the caller's variable keeps its
    // old content.
    static std::vector<BYTE> Raw(LPCTSTR lpszName, DWORD* pType = nullptr)
    {
        HKEY hKey = nullptr;
        std::vector<BYTE> bytes;
        if (::RegOpenKeyExW(HKEY_CURRENT_USER, kStateKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
            return bytes;
        DWORD dwType = 0;
        DWORD dwSize = 0;
        // The first query has no buffer and fetches just the size; the second fills the vector
        // once it has that size.
        if (::RegQueryValueExW(hKey, lpszName, nullptr, &dwType, nullptr, &dwSize) == ERROR_SUCCESS) {
            bytes.resize(dwSize);
            ::RegQueryValueExW(hKey, lpszName, nullptr, &dwType, bytes.data(), &dwSize);
            if (pType != nullptr)
                *pType = dwType;
        }
        ::RegCloseKey(hKey);
        return bytes;
    }

    std::string m_dir;
};

TEST_F(RibbonStateRecordTest, WritesTheValuesInTheirForms)
{
    CVizoRibbonStateRecord record;
    record.m_bQATOnTop = FALSE;
    // The 0 in the middle has to keep its place through the write and the read.
    record.m_arQATCommands = {0xE123, 0, 0xE122};
    record.m_dwMinimized = 5; // any non-zero minimised state is written as 1
    record.m_dwAutoHide = 0;
    record.m_strCustomization = L"<VIZO_RIBBON_CUSTOMIZATION/>";
    {
        // The inner block ends sp before the raw reads open the same key.
        CVizoRegistrySP sp;
        CVizoRegistry& reg = sp.Create(FALSE, FALSE);
        ASSERT_TRUE(reg.CreateKey(kStateKey));
        EXPECT_TRUE(record.Write(reg, FALSE));
    }
    DWORD dwType = 0;
    // The list is a two-byte count, low byte first, and then four bytes for each id: 3 gives 03
    // 00, 0xE123 gives 23 E1 00 00, which makes 2 + 3 * 4 = 14 bytes.
    EXPECT_EQ(Raw(L"QuickAccessToolbarCommands", &dwType),
              (std::vector<BYTE>{0x03, 0x00, 0x23, 0xE1, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x22, 0xE1, 0x00, 0x00}));
    EXPECT_EQ(dwType, static_cast<DWORD>(REG_BINARY));
    EXPECT_EQ(Raw(L"QuickAccessToolbarOnTop", &dwType), (std::vector<BYTE>{0, 0, 0, 0}));
    EXPECT_EQ(dwType, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(Raw(L"IsMinimized"), (std::vector<BYTE>{1, 0, 0, 0}));
    EXPECT_EQ(Raw(L"InAutoHide"), (std::vector<BYTE>{0, 0, 0, 0}));
    // Customisation disabled: its text is not written.
    EXPECT_TRUE(Raw(L"CustomizationData").empty());

    const CVizoRibbonStateRecord back = Load();
    // A stored FALSE still counts as found, which is how it differs from a missing value.
    EXPECT_TRUE(back.m_bQATOnTopFound);
    EXPECT_FALSE(back.m_bQATOnTop);
    EXPECT_EQ(back.m_arQATCommands, (std::vector<UINT>{0xE123, 0, 0xE122}));
    EXPECT_EQ(back.m_dwMinimized, 1u);
    EXPECT_TRUE(back.m_strCustomization.IsEmpty());
}

TEST_F(RibbonStateRecordTest, IntegersCountOnlyAsFourByteDwords)
{
    // Type and size must both fit. Four binary bytes are refused although the size is right, and
    // an eight-byte integer is not cut down to its low half. A refused value reads as 0.
    const struct {
        DWORD type;
        std::vector<BYTE> bytes;
        DWORD expected;
    } cases[] = {
        {REG_DWORD, {5, 0, 0, 0}, 5},
        {REG_DWORD, {0xFF, 0xFF, 0xFF, 0xFF}, 0xFFFFFFFFu},
        {REG_SZ, {'1', 0, 0, 0}, 0},
        {REG_BINARY, {1, 0}, 0},
        {REG_BINARY, {1, 0, 0, 0}, 0},
        {REG_BINARY, {1, 0, 0, 0, 0, 0, 0, 0}, 0},
        {11 /* REG_QWORD */, {1, 0, 0, 0, 0, 0, 0, 0}, 0},
    };
    for (const auto& c : cases) {
        Put(L"IsMinimized", c.type, c.bytes);
        Put(L"InAutoHide", c.type, c.bytes);
        Put(L"QuickAccessToolbarOnTop", c.type, c.bytes);
        const CVizoRibbonStateRecord record = Load();
        EXPECT_EQ(record.m_dwMinimized, c.expected) << c.type << " " << c.bytes.size();
        EXPECT_EQ(record.m_dwAutoHide, c.expected) << c.type << " " << c.bytes.size();
        // This comparison holds because the sound rows are non-zero. A DWORD of 0 would be found
        // as well, so such a row would need its own expectation.
        EXPECT_EQ(record.m_bQATOnTopFound, c.expected != 0) << c.type << " " << c.bytes.size();
    }
}

TEST_F(RibbonStateRecordTest, CommandListsAreReadWithinBounds)
{
    std::vector<UINT> many(100000);
    // The ids run from 0xE100 to 0xE106 over and over, so the long list is full of repeats.
    for (size_t i = 0; i < many.size(); ++i)
        many[i] = 0xE100u + static_cast<UINT>(i % 7);
    // The count is a claim that the bytes must back. A count of 3 needs 14 bytes; with 10 there
    // are two whole ids, and those two are kept. Ids are not judged here, so 0 and 0xFFFFFFFF both
    // stay.
    const struct {
        const char* what;
        DWORD type;
        std::vector<BYTE> bytes;
        size_t count;
    } cases[] = {
        {"empty", REG_BINARY, {}, 0},
        {"one byte", REG_BINARY, {3}, 0},
        {"count 3 with 2 ids", REG_BINARY, {3, 0, 1, 0, 0, 0, 2, 0, 0, 0}, 2},
        {"escaped huge count, 8 bytes", REG_BINARY, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 7, 0}, 0},
        {"100,000 ids", REG_BINARY, VizoRibbonEncodeCommands(many), VIZO_RIBBON_MAX_QAT_COMMANDS},
        {"zero and all bits", REG_BINARY, {2, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}, 2},
        {"text instead of binary", REG_SZ, {'1', 0, 0, 0}, 0},
    };
    for (const auto& c : cases) {
        Put(L"QuickAccessToolbarCommands", c.type, c.bytes);
        const CVizoRibbonStateRecord record = Load();
        EXPECT_EQ(record.m_arQATCommands.size(), c.count) << c.what;
    }
}

TEST_F(RibbonStateRecordTest, OversizedOrMistypedCustomisationIsIgnored)
{
    PutText(L"CustomizationData", L"<x/>");
    // The sound text comes first, so the empty results below are refusals and not a failure to
    // read at all.
    EXPECT_EQ(Load().m_strCustomization, CString(L"<x/>"));
    // The limit is in bytes and this is as many characters. A wide character takes more than one
    // byte, so the value is over the limit.
    PutText(L"CustomizationData", std::wstring(CVizoRibbonStateRecord::kMaxCustomizationBytes, L'a'));
    EXPECT_TRUE(Load().m_strCustomization.IsEmpty());
    Put(L"CustomizationData", REG_BINARY, {'<', 0, 'x', 0});
    EXPECT_TRUE(Load().m_strCustomization.IsEmpty());
}

// A store whose every write fails.
class CFailingRegistry : public CVizoRegistry {
    // The registry object is made from a runtime class, so the class must support dynamic
    // creation.
    DECLARE_DYNCREATE(CFailingRegistry)
public:
    // Only writes are replaced. CreateKey still succeeds, so the test reaches the record's own
    // Write.
    BOOL Write(LPCTSTR, const BYTE*, UINT) override { return FALSE; }
    BOOL Write(LPCTSTR, DWORD) override { return FALSE; }
    BOOL Write(LPCTSTR, LPCTSTR) override { return FALSE; }
};
IMPLEMENT_DYNCREATE(CFailingRegistry, CVizoRegistry)

TEST_F(RibbonStateRecordTest, AFailedWriteIsReported)
{
    CVizoRibbonStateRecord record;
    CVizoRegistrySP::SetRuntimeClass(RUNTIME_CLASS(CFailingRegistry));
    {
        CVizoRegistrySP sp;
        CVizoRegistry& reg = sp.Create(FALSE, FALSE);
        ASSERT_TRUE(reg.CreateKey(kStateKey));
        EXPECT_FALSE(record.Write(reg, FALSE));
    }
    // The chosen class is a static setting that outlives sp, so it is put back for the tests that
    // follow.
    CVizoRegistrySP::SetRuntimeClass(nullptr);
}

} // namespace

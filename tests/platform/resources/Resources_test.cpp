/*
 * Exercises the resource functions against two registered modules: lookup by id, name, type and
 * language, the raw bytes behind a handle, string loading, and the search from the current module
 * through the others. The fixture registers the toolkit first and the application second, and the
 * application answers for a null module. Some resources exist in both modules with different
 * content, so the result tells which one was searched. Expected bytes come from literals or from
 * the data files, read at run time. Tests may switch the current module or reset the registry,
 * since each fixture test starts from a reset.
 */
#include "Kernel.h"
#include "LumbrResources_testapp.h"
#include "LumbrResources_testtoolkit.h"
#include "Modules.h"
#include "Resources.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// String 100 exists in both modules with different text, so the text loaded shows which module
// answered.
constexpr UINT kShared = 100;

std::vector<BYTE> ReadTestFile(const char* relative)
{
    // Binary mode keeps the bytes exact. A file that cannot be opened yields an empty vector,
    // which shows up as a size mismatch in the caller.
    std::ifstream in(std::string(LUMBR_TEST_DIR) + "/" + relative, std::ios::binary);
    return std::vector<BYTE>(std::istreambuf_iterator<char>(in), {});
}

std::wstring LoadText(HINSTANCE h, UINT id, int cch = 256)
{
    // The buffer is filled with '?' so that a terminator can only come from LoadStringW. The
    // returned count must equal the length up to it: with cch 5, four characters and a zero.
    std::vector<wchar_t> buffer(static_cast<size_t>(cch) + 1, L'?');
    const int n = LoadStringW(h, id, buffer.data(), cch);
    EXPECT_EQ(static_cast<size_t>(n), std::wcslen(buffer.data()));
    return buffer.data();
}

// Both modules registered in the order the program uses: toolkit, then the
// application (the main module).
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PlatformResetResourceModules();
        m_hToolkit = LumbrResources_testtoolkit();
        m_hApp = LumbrResources_testapp();
    }
    void TearDown() override { PlatformResetResourceModules(); }

    HINSTANCE m_hToolkit = nullptr;
    HINSTANCE m_hApp = nullptr;
};

TEST_F(ResourcesTest, IntegerIdsArePointerSizedAndTagged)
{
    static_assert(sizeof(MAKEINTRESOURCE(1)) == sizeof(void*));
    EXPECT_TRUE(IS_INTRESOURCE(MAKEINTRESOURCE(0xFFFF)));
    EXPECT_TRUE(IS_INTRESOURCE(RT_TOOLBAR));
    EXPECT_FALSE(IS_INTRESOURCE(L"PNG"));
    // Only the low 16 bits survive: 0x1E101 becomes 0xE101.
    EXPECT_EQ(MAKEINTRESOURCE(0x1E101), MAKEINTRESOURCE(0xE101)); // a WORD, as documented
}

TEST_F(ResourcesTest, SameIdInDifferentTypesIsDifferentResources)
{
    // The sizes can be worked out. The initialisation data has two records of 8 header bytes and 6
    // text bytes, plus a 2-byte end mark: 2 * 14 + 2 = 30. The cursor directory is a 6-byte header
    // and one 14-byte entry: 20.
    struct Case {
        LPCWSTR type;
        DWORD size;
        BYTE firstByte;
    } cases[] = {
        {RT_DIALOG, 456, 0x01},       // extended template: version 1
        {RT_DLGINIT, 30, 0xEB},       // control id 1003, low byte
        {RT_GROUP_CURSOR, 20, 0x00},  // directory: reserved word
    };
    for (const Case& c : cases) {
        HRSRC h = FindResourceW(m_hToolkit, MAKEINTRESOURCE(16133), c.type);
        ASSERT_NE(h, nullptr) << reinterpret_cast<ULONG_PTR>(c.type);
        EXPECT_EQ(SizeofResource(m_hToolkit, h), c.size);
        EXPECT_EQ(static_cast<const BYTE*>(LockResource(LoadResource(m_hToolkit, h)))[0], c.firstByte);
    }
    // Cleared so that the codes read below come from these lookups.
    SetLastError(0);
    // The toolkit has no menu at all, so the type is what is missing. In the next lookup dialogs
    // exist but none has the id 16134, so the error names the resource instead.
    EXPECT_EQ(FindResourceW(m_hToolkit, MAKEINTRESOURCE(16133), RT_MENU), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_TYPE_NOT_FOUND));
    EXPECT_EQ(FindResourceW(m_hToolkit, MAKEINTRESOURCE(16134), RT_DIALOG), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
}

TEST_F(ResourcesTest, NamesAndNamedTypes)
{
    // An id after the # must lie in 1 to 65535. 70000 has to be refused rather than cut to 16
    // bits, which would turn it into 4464.
    struct Case {
        LPCWSTR name;
        LPCWSTR type;
        bool found;
    } cases[] = {
        {L"TK_ONLY", L"PNG", true},
        {L"tk_only", L"png", true},                 // names compare without case
        {L"#17333", L"SVG", true},                  // "#n" is the id n
        {MAKEINTRESOURCE(17333), L"svg", true},
        {L"17333", L"SVG", false},                  // a name, not an id
        {L"icon list", L"SVGLIST", true},
        {L"SCENIC_IDX_ZUZ_STYLE", L"STYLE_XML", true},
        {L"SCENIC_IDX_ZUZ_STYLE", L"PNG", false},
        {L"#0", L"SVG", false},
        {L"#70000", L"SVG", false},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(FindResourceW(m_hToolkit, cases[i].name, cases[i].type) != nullptr, cases[i].found) << "case " << i;
    EXPECT_NE(FindResourceW(m_hApp, MAKEINTRESOURCE(1), MAKEINTRESOURCE(24)), nullptr);
    // The type accepts the # form as well as the name does.
    EXPECT_NE(FindResourceW(m_hApp, MAKEINTRESOURCE(1), L"#24"), nullptr);
    // A null name is the same pointer as MAKEINTRESOURCE(0), so id 0 is a parameter error and not
    // a failed search.
    EXPECT_EQ(FindResourceW(m_hApp, nullptr, L"PNG"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST_F(ResourcesTest, FileResourcesHoldTheFileBytes)
{
    const std::vector<BYTE> png = ReadTestFile("data/dot.png");
    RESOURCE_BYTES r = PlatformLoadResourceBytes(m_hApp, L"SHARED", L"PNG");
    ASSERT_EQ(r.nSize, png.size());
    EXPECT_EQ(std::memcmp(r.pData, png.data(), png.size()), 0);
    // The terminator lies just past the data and is not counted in nSize.
    EXPECT_EQ(r.pData[r.nSize], 0); // a terminator follows every resource

    // Style documents are read as text up to the first zero byte.
    r = PlatformLoadResourceBytes(m_hToolkit, L"SCENIC_IDX_ZUZ_STYLE", L"STYLE_XML");
    const std::vector<BYTE> xml = ReadTestFile("data/style.xml");
    // Building the string from the bare pointer relies on that terminator to stop.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.pData)), std::string(xml.begin(), xml.end()));

    // Bitmaps drop the file header and start with the info header.
    const std::vector<BYTE> bmp = ReadTestFile("data/square.bmp");
    r = PlatformLoadResourceBytes(nullptr, MAKEINTRESOURCE(128), RT_BITMAP);
    // 14 is the size of the bitmap file header.
    ASSERT_EQ(r.nSize, bmp.size() - 14);
    EXPECT_EQ(std::memcmp(r.pData, bmp.data() + 14, r.nSize), 0);
    // The low byte of the info header's first field, its own size of 40.
    EXPECT_EQ(r.pData[0], 40);
}

// Reads a little-endian value byte by byte, so neither the alignment of p nor the byte order of
// the host matters: 01 E1 gives 0xE101.
WORD Word(const BYTE* p)
{
    return static_cast<WORD>(p[0] | (p[1] << 8));
}
DWORD DWord(const BYTE* p)
{
    // The upper half is widened before the shift; as a promoted int, a value of 0x8000 or more
    // would overflow when shifted by 16.
    return Word(p) | (static_cast<DWORD>(Word(p + 2)) << 16);
}

TEST_F(ResourcesTest, IconAndCursorGroupsNameTheirImages)
{
    const RESOURCE_BYTES group = PlatformLoadResourceBytes(m_hApp, MAKEINTRESOURCE(128), RT_GROUP_ICON);
    // A 6-byte header, whose words at 2 and 4 are the type (1 for icons) and the count, then 14
    // bytes per image.
    ASSERT_EQ(group.nSize, 6u + 2 * 14);
    EXPECT_EQ(Word(group.pData + 2), 1);
    ASSERT_EQ(Word(group.pData + 4), 2);
    const BYTE sizes[] = {16, 32};
    for (int i = 0; i < 2; ++i) {
        const BYTE* e = group.pData + 6 + 14 * i;
        EXPECT_EQ(e[0], sizes[i]);
        EXPECT_EQ(Word(e + 6), 32); // bit count
        // The directory holds no pixels. The word at offset 12 is the id of a separate RT_ICON
        // resource, and the size at offset 8 must match that resource exactly.
        const RESOURCE_BYTES image = PlatformLoadResourceBytes(m_hApp, MAKEINTRESOURCE(Word(e + 12)), RT_ICON);
        ASSERT_EQ(image.nSize, DWord(e + 8));
        EXPECT_EQ(std::memcmp(image.pData, "\x89PNG", 4), 0);
    }

    const RESOURCE_BYTES cursors = PlatformLoadResourceBytes(m_hToolkit, MAKEINTRESOURCE(16133), RT_GROUP_CURSOR);
    ASSERT_EQ(cursors.nSize, 20u);
    const BYTE* e = cursors.pData + 6;
    // Cursor entries store width and height as words, where the icon entries above use single
    // bytes.
    EXPECT_EQ(Word(e), 32);
    EXPECT_EQ(Word(e + 2), 64); // the height counts the mask
    EXPECT_EQ(Word(e + 6), 1);  // bits per pixel from the image
    const RESOURCE_BYTES cursor = PlatformLoadResourceBytes(m_hToolkit, MAKEINTRESOURCE(Word(e + 12)), RT_CURSOR);
    // The size in the entry includes the 4-byte hot spot in front of the info header, which is why
    // the header's 40 is read at offset 4.
    ASSERT_EQ(cursor.nSize, DWord(e + 8));
    EXPECT_EQ(Word(cursor.pData), 5); // hot spot
    EXPECT_EQ(Word(cursor.pData + 2), 7);
    EXPECT_EQ(DWord(cursor.pData + 4), 40u);
}

TEST_F(ResourcesTest, NullModuleMeansTheMainModule)
{
    EXPECT_EQ(PlatformGetMainResourceModule(), m_hApp);
    EXPECT_NE(FindResourceW(nullptr, MAKEINTRESOURCE(128), RT_MENU), nullptr);
    // A null module stands for the main module alone; it does not search the toolkit.
    EXPECT_EQ(FindResourceW(nullptr, L"TK_ONLY", L"PNG"), nullptr);
    // The process's own instance handle names the same module.
    EXPECT_NE(FindResourceW(GetModuleHandleW(nullptr), MAKEINTRESOURCE(128), RT_MENU), nullptr);
    EXPECT_EQ(LoadText(nullptr, kShared), L"Application text");
    EXPECT_STREQ(PlatformGetResourceModuleName(m_hToolkit), "testtoolkit");
    EXPECT_TRUE(PlatformIsResourceModule(m_hApp));
    EXPECT_EQ(PlatformFindResourceModule("testtoolkit"), m_hToolkit);
    // Case and the .DLL ending are ignored, but a mere prefix of the name is no match.
    EXPECT_EQ(PlatformFindResourceModule("TestToolkit.DLL"), m_hToolkit);
    EXPECT_EQ(PlatformFindResourceModule("testtool"), nullptr);

    // A handle that is no module finds nothing.
    int notAModule = 0;
    // A valid address that was never registered, so the lookup has to compare the handle with the
    // known modules.
    HINSTANCE bogus = reinterpret_cast<HINSTANCE>(&notAModule);
    EXPECT_FALSE(PlatformIsResourceModule(bogus));
    EXPECT_EQ(FindResourceW(bogus, L"SHARED", L"PNG"), nullptr);

    // Without a main module, a null module finds nothing either.
    PlatformResetResourceModules();
    // Registering the toolkit alone makes it neither the main nor the current module.
    LumbrResources_testtoolkit();
    EXPECT_EQ(FindResourceW(nullptr, L"SHARED", L"PNG"), nullptr);
    EXPECT_EQ(PlatformGetResourceHandle(), nullptr);
}

TEST_F(ResourcesTest, ResourceHandleSearchTriesTheCurrentModuleThenTheChain)
{
    EXPECT_EQ(LumbrResources_testapp(), m_hApp); // registration is idempotent
    // With no explicit switch, the current module is the main one.
    ASSERT_EQ(PlatformGetResourceHandle(), m_hApp);
    EXPECT_EQ(PlatformFindResourceHandle(L"SHARED", L"PNG"), m_hApp);
    EXPECT_EQ(PlatformFindResourceHandle(L"TK_ONLY", L"PNG"), m_hToolkit);
    EXPECT_EQ(PlatformFindResourceHandle(MAKEINTRESOURCE(16133), RT_DIALOG), m_hToolkit);
    EXPECT_EQ(PlatformFindResourceHandle(L"NOWHERE", L"PNG"), m_hApp); // falls back to the current one

    // A scoped switch to the toolkit, as the toolkit's local-resource guard does.
    PlatformSetResourceHandle(m_hToolkit);
    EXPECT_EQ(PlatformFindResourceHandle(L"SHARED", L"PNG"), m_hToolkit);
    // The toolkit is current but has no such menu, so the search moves on to the application.
    EXPECT_EQ(PlatformFindResourceHandle(MAKEINTRESOURCE(128), RT_MENU), m_hApp);
    // Strings are stored in blocks of 16, numbered from 1: id 100 is in block 100 / 16 + 1 = 7.
    // The search finds a module that holds the block, not necessarily the string.
    const HINSTANCE hStrings = PlatformFindResourceHandle(MAKEINTRESOURCE(kShared / 16 + 1), RT_STRING);
    EXPECT_EQ(LoadText(hStrings, kShared), L"Toolkit text");
    wchar_t buffer[64];
    EXPECT_EQ(PlatformLoadStringFromChain(kShared, buffer, 64), 12);
    EXPECT_STREQ(buffer, L"Toolkit text");
    // Put back so that the chain checks below start at the application again.
    PlatformSetResourceHandle(m_hApp);
    EXPECT_EQ(PlatformFindResourceHandle(L"SHARED", L"PNG"), m_hApp);

    // Strings: the first module that holds a non-empty one answers.
    EXPECT_EQ(PlatformLoadStringFromChain(kShared, buffer, 64), 16);
    EXPECT_STREQ(buffer, L"Application text");
    EXPECT_EQ(PlatformLoadStringFromChain(16000, buffer, 64), 6);
    EXPECT_STREQ(buffer, L"Search");
    // The buffer still holds Search from the call before, so reading it back empty shows that a
    // miss clears it.
    EXPECT_EQ(PlatformLoadStringFromChain(102, buffer, 64), 0); // empty in the application, absent elsewhere
    EXPECT_STREQ(buffer, L"");
}

TEST_F(ResourcesTest, LoadStringEdgeCases)
{
    // The cch values count the terminator, so 5 leaves room for four characters and 1 for none. Id
    // 103 is entry 7 of block 7, which exists because of id 100, while 5000 would need block 313.
    struct Case {
        UINT id;
        int cch;
        const wchar_t* text;
    } cases[] = {
        {kShared, 256, L"Application text"},
        {kShared, 5, L"Appl"},                        // truncated, terminated
        {kShared, 1, L""},
        {101, 256, L"Only here"},
        {102, 256, L""},                              // an empty string reads as missing
        {103, 256, L""},                              // a gap in an existing block
        {5000, 256, L""},                             // no such block
        {128, 256, L"Main\tframe\nsecond line"},
        {0xFFFF, 256, L"Last id"},
        {0x10000 + kShared, 256, L""},                // no wrap onto id 100
    };
    for (const Case& c : cases)
        EXPECT_EQ(LoadText(m_hApp, c.id, c.cch), c.text) << c.id << " / " << c.cch;

    // Buffer size 0: a read-only pointer to the string and its full length.
    const wchar_t* p = nullptr;
    // With size 0 the third argument is really the address of a pointer, hence the cast. Nothing
    // is copied: p ends up pointing into the resource, and the result is the length without the
    // terminator.
    EXPECT_EQ(LoadStringW(m_hApp, kShared, reinterpret_cast<LPWSTR>(&p), 0), 16);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(std::wstring(p, 16), L"Application text");
    EXPECT_EQ(p[16], L'\0');
    EXPECT_EQ(LoadStringW(m_hApp, 103, reinterpret_cast<LPWSTR>(&p), 0), 0);
    // A null buffer with a positive size must yield 0 instead of being written to.
    EXPECT_EQ(LoadStringW(m_hApp, kShared, nullptr, 10), 0);
}

TEST_F(ResourcesTest, LanguagesOfOneStringBlock)
{
    const LPCWSTR block = MAKEINTRESOURCE(kShared / 16 + 1);
    // FindResourceExW takes the type before the name, the reverse of FindResourceW.
    HRSRC german = FindResourceExW(m_hApp, RT_STRING, block, MAKELANGID(0x07, SUBLANG_DEFAULT));
    ASSERT_NE(german, nullptr);
    HRSRC neutral = FindResourceExW(m_hApp, RT_STRING, block, MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL));
    // Equal handles show that a lookup without a language picks the neutral block.
    EXPECT_EQ(neutral, FindResourceW(m_hApp, block, RT_STRING));
    EXPECT_NE(german, neutral);
    // Entry 4 of the German block (id 100 = 6 * 16 + 4) holds the German text.
    const BYTE* data = static_cast<const BYTE*>(LockResource(LoadResource(m_hApp, german)));
    // Entries have no index, so the first four must be stepped over. Each is a 4-byte length, the
    // characters and a terminator, and an empty one still takes 4 + sizeof(wchar_t) bytes.
    size_t offset = 0;
    for (int i = 0; i < 4; ++i)
        offset += 4 + (DWord(data + offset) + 1) * sizeof(wchar_t);
    EXPECT_EQ(std::wstring(reinterpret_cast<const wchar_t*>(data + offset + 4), DWord(data + offset)),
              L"Anwendungstext");
    SetLastError(0);
    // Type and block both exist, so only the language is missing, and the lookup does not fall
    // back to the neutral block.
    EXPECT_EQ(FindResourceExW(m_hApp, RT_STRING, block, MAKELANGID(0x0C, SUBLANG_DEFAULT)), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_LANG_NOT_FOUND));
}

} // namespace

/*
 * Feeds resource bytes to the template parsers and checks the structures they fill in. The fixture
 * registers the toolkit and the application modules, its helper copies one resource into a heap
 * vector, and the tests hand that copy to a parser and compare field by field. Success is asserted
 * before an output is indexed, because a failed parse leaves nothing to compare. Two further tests
 * cover refusal: one cuts the same resources short at each length, the other builds malformed
 * bytes by hand and needs no module.
 */
#include "LumbrResources_testapp.h"
#include "LumbrResources_testtoolkit.h"
#include "ResourceTemplates.h"
#include "Resources.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// WS_CAPTION_ already contains the WS_BORDER_ bit (0x00C00000 | 0x00800000 is still 0x00C00000),
// so an expected style that names both is no different from one that names the caption alone.
constexpr DWORD WS_POPUP_ = 0x80000000, WS_CHILD_ = 0x40000000, WS_VISIBLE_ = 0x10000000, WS_CAPTION_ = 0x00C00000,
                WS_BORDER_ = 0x00800000, WS_SYSMENU_ = 0x00080000, WS_VSCROLL_ = 0x00200000, WS_GROUP_ = 0x00020000,
                WS_TABSTOP_ = 0x00010000, DS_SETFONT_ = 0x40, DS_MODALFRAME_ = 0x80;

class ResourceTemplatesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Module registration is process-wide, so modules left by another test are dropped before
        // these two are registered.
        PlatformResetResourceModules();
        m_hToolkit = LumbrResources_testtoolkit();
        m_hApp = LumbrResources_testapp();
    }
    void TearDown() override { PlatformResetResourceModules(); }

    // A heap copy of exactly the resource's size, so that a read past the end
    // is caught by the address sanitizer rather than landing in the padding.
    std::vector<BYTE> Bytes(HINSTANCE h, LPCWSTR name, LPCWSTR type)
    {
        const RESOURCE_BYTES r = PlatformLoadResourceBytes(h, name, type);
        EXPECT_NE(r.pData, nullptr);
        // EXPECT_NE does not stop the function, so a missing resource still gets here. The empty
        // vector then makes the caller's ASSERT_TRUE on the parse fail.
        return r.pData ? std::vector<BYTE>(r.pData, r.pData + r.nSize) : std::vector<BYTE>();
    }

    HINSTANCE m_hToolkit = nullptr;
    HINSTANCE m_hApp = nullptr;
};

TEST_F(ResourceTemplatesTest, MenuReadsBackAsWritten)
{
    const std::vector<BYTE> data = Bytes(m_hApp, MAKEINTRESOURCE(128), RT_MENU);
    std::vector<RES_MENU_ITEM> menu;
    ASSERT_TRUE(ParseMenuTemplate(data.data(), data.size(), menu));
    // Only the top level is counted here; popups hold their own items in children.
    ASSERT_EQ(menu.size(), 3u);

    const RES_MENU_ITEM& file = menu[0];
    EXPECT_TRUE(file.bPopup);
    EXPECT_EQ(file.strText, L"&File");
    ASSERT_EQ(file.children.size(), 4u);
    EXPECT_EQ(file.children[0].strText, L"&Open...\tCtrl+O");
    EXPECT_EQ(file.children[0].wId, 0xE101);
    EXPECT_EQ(file.children[0].wFlags, 0);
    EXPECT_EQ(file.children[1].wFlags, 0x1); // grayed
    EXPECT_TRUE(file.children[2].bSeparator);
    EXPECT_EQ(file.children[3].strText, L"E&xit");
    EXPECT_FALSE(file.children[3].bSeparator);

    const RES_MENU_ITEM& view = menu[1];
    ASSERT_EQ(view.children.size(), 2u);
    EXPECT_EQ(view.children[0].wFlags, 0x8); // checked
    const RES_MENU_ITEM& more = view.children[1];
    EXPECT_TRUE(more.bPopup);
    ASSERT_EQ(more.children.size(), 1u);
    EXPECT_EQ(more.children[0].strText, L"D\u00e9j\u00e0 vu \"quoted\"");
    EXPECT_EQ(more.children[0].wId, 200);
    // As the last item of its popup this one is stored with the end mark 0x80 as well (0xA0); the
    // parser uses the mark to finish the level and must not report it.
    EXPECT_EQ(more.children[0].wFlags, 0x20); // menu bar break

    EXPECT_FALSE(menu[2].bPopup);
    EXPECT_EQ(menu[2].wId, 0xE146);
    // Also the last of its level, so the end mark has to be gone here too.
    EXPECT_EQ(menu[2].wFlags, 0x4000); // help
}

TEST_F(ResourceTemplatesTest, AcceleratorsAndToolbarReadBack)
{
    std::vector<BYTE> data = Bytes(m_hApp, MAKEINTRESOURCE(128), RT_ACCELERATOR);
    std::vector<RES_ACCEL_ENTRY> accel;
    ASSERT_TRUE(ParseAcceleratorTable(data.data(), data.size(), accel));
    // Entries must come back in table order. The last one is stored with the end-of-table bit 0x80
    // added, 0x87 in all, and is expected as 0x07.
    const RES_ACCEL_ENTRY expected[] = {
        {0x01 | 0x08, 'O', 0xE101},        // VIRTKEY, CONTROL
        {0x00, 3, 0xE122},                 // "^C": the control character
        {0x01, 0x70, 0xE146},              // F1
        {0x10, 'x', 0xE141},               // ASCII with ALT
        {0x01 | 0x04 | 0x02, 0x2E, 0xE122} // VIRTKEY, SHIFT, NOINVERT on Delete
    };
    // A fatal check, because the loop indexes both arrays by the parsed count.
    ASSERT_EQ(accel.size(), std::size(expected));
    for (size_t i = 0; i < accel.size(); ++i) {
        EXPECT_EQ(accel[i].fVirt, expected[i].fVirt) << i;
        EXPECT_EQ(accel[i].wKey, expected[i].wKey) << i;
        EXPECT_EQ(accel[i].wCmd, expected[i].wCmd) << i;
    }

    data = Bytes(m_hApp, MAKEINTRESOURCE(128), RT_TOOLBAR);
    RES_TOOLBAR toolbar;
    ASSERT_TRUE(ParseToolbarResource(data.data(), data.size(), toolbar));
    EXPECT_EQ(toolbar.wWidth, 16);
    EXPECT_EQ(toolbar.wHeight, 15);
    // The 0 is a separator: it keeps its place in the list, so positions match the toolbar's
    // layout.
    EXPECT_EQ(toolbar.items, (std::vector<WORD>{0xE101, 0xE103, 0, 0xE146}));
}

TEST_F(ResourceTemplatesTest, DialogReadsBackWithControlDefaults)
{
    const std::vector<BYTE> data = Bytes(m_hToolkit, MAKEINTRESOURCE(16133), RT_DIALOG);
    RES_DIALOG_TEMPLATE d;
    ASSERT_TRUE(ParseDialogTemplate(data.data(), data.size(), d));
    EXPECT_TRUE(d.bExtended);
    // DS_SETFONT_ is the bit that says font fields follow the title; the font checks below depend
    // on it.
    EXPECT_EQ(d.dwStyle, DS_MODALFRAME_ | WS_POPUP_ | WS_CAPTION_ | WS_SYSMENU_ | DS_SETFONT_);
    EXPECT_EQ(d.cx, 211);
    EXPECT_EQ(d.cy, 206);
    EXPECT_EQ(d.strTitle, L"Edit Button Image");
    EXPECT_TRUE(d.bHasFont);
    EXPECT_EQ(d.wPointSize, 8);
    EXPECT_EQ(d.strFaceName, L"MS Shell Dlg");
    EXPECT_EQ(d.wWeight, 400);
    EXPECT_EQ(d.bCharSet, 1);
    EXPECT_FALSE(d.menu.bPresent);

    // One row per control in template order. The id 0xFFFFFFFF is -1 in the 32-bit id field of an
    // extended template. A null title marks the control whose title is an ordinal, checked after
    // the loop.
    struct Item {
        DWORD id;
        const wchar_t* cls;
        const wchar_t* title;
        short x, y, cx, cy;
        DWORD style;
        DWORD exStyle;
    } expected[] = {
        {0xFFFFFFFF, L"Static", L"&Name:", 7, 7, 40, 8, WS_CHILD_ | WS_VISIBLE_ | WS_GROUP_, 0},
        {1002, L"Edit", L"", 50, 5, 100, 14, WS_CHILD_ | WS_VISIBLE_ | WS_BORDER_ | WS_TABSTOP_ | 0x80, 0},
        {1001, L"ListBox", L"", 7, 24, 143, 80,
         WS_CHILD_ | WS_VISIBLE_ | WS_BORDER_ | 0x1 | 0x2 | 0x100 | WS_VSCROLL_ | WS_TABSTOP_, 0},
        {1003, L"ComboBox", L"", 7, 110, 100, 60, WS_CHILD_ | WS_VISIBLE_ | WS_TABSTOP_ | 0x3, 0},
        {1004, L"Button", L"&Show", 7, 130, 60, 10, WS_CHILD_ | WS_VISIBLE_ | 0x3, 0}, // NOT WS_TABSTOP
        {1010, L"SysListView32", L"", 7, 145, 100, 40, WS_CHILD_ | WS_VISIBLE_ | WS_BORDER_ | 0x1, 0x200},
        {0xFFFFFFFF, L"Static", nullptr, 160, 24, 0, 0, WS_CHILD_ | WS_VISIBLE_ | 0x3, 0},
        {1, L"Button", L"OK", 154, 185, 50, 14, WS_CHILD_ | WS_VISIBLE_ | WS_TABSTOP_ | 0x1, 0},
        {2, L"Button", L"Cancel", 100, 185, 50, 14, WS_CHILD_ | WS_VISIBLE_ | WS_TABSTOP_, 0},
    };
    ASSERT_EQ(d.items.size(), std::size(expected));
    for (size_t i = 0; i < d.items.size(); ++i) {
        const RES_DIALOG_ITEM& it = d.items[i];
        const Item& e = expected[i];
        EXPECT_EQ(it.dwId, e.id) << i;
        // The class may be stored as an ordinal or as a string. Item 0 is an ordinal yet must read
        // as Static, while item 5 carries its name, so ClassName() has to cover both forms.
        EXPECT_EQ(it.ClassName(), e.cls) << i;
        if (e.title) {
            EXPECT_EQ(it.title.strName, e.title) << i;
        }
        EXPECT_EQ(it.x, e.x) << i;
        EXPECT_EQ(it.y, e.y) << i;
        EXPECT_EQ(it.cx, e.cx) << i;
        EXPECT_EQ(it.cy, e.cy) << i;
        EXPECT_EQ(it.dwStyle, e.style) << i;
        EXPECT_EQ(it.dwExStyle, e.exStyle) << i;
    }
    // The icon control names its image by id.
    EXPECT_TRUE(d.items[6].title.bOrdinal);
    EXPECT_EQ(d.items[6].title.wOrdinal, 128);
    EXPECT_TRUE(d.items[0].windowClass.bOrdinal);
    EXPECT_FALSE(d.items[5].windowClass.bOrdinal);

    // DIALOG without STYLE: the default popup style plus the caption.
    const std::vector<BYTE> options = Bytes(m_hToolkit, MAKEINTRESOURCE(16137), RT_DIALOG);
    // The structure still holds the first dialog, so bHasFont turning false and nine items
    // becoming one also show that the parser carries nothing over.
    ASSERT_TRUE(ParseDialogTemplate(options.data(), options.size(), d));
    EXPECT_EQ(d.dwStyle, WS_POPUP_ | WS_BORDER_ | WS_SYSMENU_ | WS_CAPTION_);
    EXPECT_FALSE(d.bHasFont);
    ASSERT_EQ(d.items.size(), 1u);
    EXPECT_EQ(d.items[0].dwStyle, WS_CHILD_ | WS_VISIBLE_ | 0x7u); // group box: no tab stop
}

TEST_F(ResourceTemplatesTest, ComboInitialisationData)
{
    const std::vector<BYTE> data = Bytes(m_hToolkit, MAKEINTRESOURCE(16133), RT_DLGINIT);
    std::vector<RES_DLGINIT_ENTRY> entries;
    ASSERT_TRUE(ParseDlgInit(data.data(), data.size(), entries));
    ASSERT_EQ(entries.size(), 2u);
    // Control 1003 is the combo box of the dialog above; the two resources share the id 16133 and
    // differ in type.
    EXPECT_EQ(entries[0].wControlId, 1003);
    EXPECT_EQ(entries[0].wMessage, 0x0403);
    EXPECT_EQ(entries[0].strData, "Small");
    EXPECT_EQ(entries[1].strData, "Large");
}

// Every shorter prefix of a valid template is rejected, without reading past
// the end (the sanitizer build checks the latter).
TEST_F(ResourceTemplatesTest, TruncatedTemplatesAreRejected)
{
    // The lambdas hide each parser's own output type, so that one loop can drive them all. Each
    // call starts with a fresh output object.
    struct Case {
        HINSTANCE h;
        UINT id;
        LPCWSTR type;
        std::function<bool(const BYTE*, size_t)> parse;
    } cases[] = {
        {m_hApp, 128, RT_MENU, [](const BYTE* p, size_t n) { std::vector<RES_MENU_ITEM> v; return ParseMenuTemplate(p, n, v); }},
        {m_hApp, 128, RT_ACCELERATOR, [](const BYTE* p, size_t n) { std::vector<RES_ACCEL_ENTRY> v; return ParseAcceleratorTable(p, n, v); }},
        {m_hApp, 128, RT_TOOLBAR, [](const BYTE* p, size_t n) { RES_TOOLBAR t; return ParseToolbarResource(p, n, t); }},
        {m_hToolkit, 16133, RT_DIALOG, [](const BYTE* p, size_t n) { RES_DIALOG_TEMPLATE d; return ParseDialogTemplate(p, n, d); }},
        {m_hToolkit, 16133, RT_DLGINIT, [](const BYTE* p, size_t n) { std::vector<RES_DLGINIT_ENTRY> v; return ParseDlgInit(p, n, v); }},
    };
    for (const Case& c : cases) {
        const std::vector<BYTE> full = Bytes(c.h, MAKEINTRESOURCE(c.id), c.type);
        // The whole resource has to parse first, otherwise the rejections below would prove
        // nothing.
        ASSERT_TRUE(c.parse(full.data(), full.size()));
        // Starts at length 0, where data() may be null, and stops one byte short of the full size.
        for (size_t n = 0; n < full.size(); ++n) {
            // Each prefix gets its own allocation of n bytes; passing a smaller size over the full
            // buffer would hide a read beyond n.
            std::vector<BYTE> prefix(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
            // The type is a small integer held in a pointer, so it is cast to be printed as a
            // number.
            EXPECT_FALSE(c.parse(prefix.data(), prefix.size())) << "type " << reinterpret_cast<ULONG_PTR>(c.type)
                                                                << " length " << n;
        }
    }
}

TEST(ResourceTemplates, HostileTemplatesFailCleanly)
{
    // Popups nested past the reader's depth bound.
    std::vector<BYTE> menu = {0, 0, 0, 0};
    // Each round adds six bytes: the popup flag 0x0010, the letter a and a zero terminator. Popups
    // carry no id, so the next round's bytes open a popup inside the previous one, 100 levels
    // deep.
    for (int i = 0; i < 100; ++i)
        menu.insert(menu.end(), {0x10, 0, 'a', 0, 0, 0});
    std::vector<RES_MENU_ITEM> items;
    EXPECT_FALSE(ParseMenuTemplate(menu.data(), menu.size(), items));

    // A dialog that claims 65535 controls in a few bytes.
    std::vector<BYTE> dialog = {1, 0, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF,
                                0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    RES_DIALOG_TEMPLATE d;
    EXPECT_FALSE(ParseDialogTemplate(dialog.data(), dialog.size(), d));

    // A toolbar whose count exceeds its data, and an initialisation record
    // whose length runs past the end.
    const BYTE toolbar[] = {1, 0, 16, 0, 15, 0, 0xFF, 0x7F, 1, 0};
    RES_TOOLBAR t;
    // The count is 0x7FFF, so 32767 items would need 65534 bytes, but only the two bytes of one
    // item follow.
    EXPECT_FALSE(ParseToolbarResource(toolbar, sizeof toolbar, t));
    const BYTE init[] = {0xEB, 0x03, 0x03, 0x04, 0xFF, 0xFF, 0xFF, 0xFF, 'a', 0};
    std::vector<RES_DLGINIT_ENTRY> entries;
    // The length field is 0xFFFFFFFF with two bytes left. A 32-bit sum of that length and the
    // 8-byte record header would wrap to 7 and seem to fit, so the length has to be compared with
    // what remains.
    EXPECT_FALSE(ParseDlgInit(init, sizeof init, entries));
    // A null pointer must be refused even when the size claims there is data.
    EXPECT_FALSE(ParseMenuTemplate(nullptr, 10, items));
}

} // namespace

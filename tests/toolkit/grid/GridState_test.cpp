// The grid's column layout in the registry: the key, the byte images of the
// values, the round trip, and loading values that another build or a person
// with a registry editor left behind.
#include "VizoGridCtrl.h"
#include "VizoRegistrySP.h"
#include "VizoWorkspace.h"

#include "Registry.h"
#include "WinApp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;
// PutRaw and GetRaw work on this key directly, so it has to match what BuildStateKey gives for a
// null profile and id 3. That is why the tests save and load with exactly those two arguments;
// another profile or id would read and write beside the seeded values.
constexpr const wchar_t* kGridKey = L"SOFTWARE\\TestMaker\\Lumbr\\ZUZWorkspace\\VIZOGrids\\VIZOGrid-3";

// A registry whose writes of one value fail.
class CStateFailingRegistry : public CVizoRegistry {
    // Gives the class the runtime information that RUNTIME_CLASS needs, so that SetRuntimeClass
    // can install it.
    DECLARE_DYNCREATE(CStateFailingRegistry)
public:
    BOOL Write(LPCTSTR lpszValueName, const BYTE* pData, UINT nBytes) override
    {
        // Compares the text of the name, not the pointer, so the caller's own literal matches the
        // one set by the test.
        if (s_strFail == lpszValueName)
            return FALSE;
        return CVizoRegistry::Write(lpszValueName, pData, nBytes);
    }
    using CVizoRegistry::Write;
    // Static because the test only installs the class and never holds an instance on which it
    // could set the name.
    static CString s_strFail;
};
IMPLEMENT_DYNCREATE(CStateFailingRegistry, CVizoRegistry)
CString CStateFailingRegistry::s_strFail;

// The field chooser members are the column chooser's; the tests read them.
class CStateGrid : public CVizoGridCtrl {
public:
    CRect& ChooserRect() { return m_rectColumnChooser; }
    BOOL& ChooserVisible() { return m_bColumnChooserVisible; }
    BOOL& ChooserThemed() { return m_bColumnChooserThemed; }
};

// Gives each test a registry directory of its own and an application with fixed names. gtest
// builds a new fixture per test, so no stored layout passes from one test to the next.
class GridStateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A writable array, because mkdtemp replaces the six X characters in place with the name
        // it created.
        char tmpl[] = "/tmp/grid-state-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_dir = tmpl;
        PlatformSetRegistryDirectory(std::filesystem::path(m_dir).wstring());
        // The old name is released with free, so its replacement comes from wcsdup and can be
        // released the same way. The name is set before SetRegistryKey, which in MFC takes the
        // profile name from it.
        free(const_cast<LPTSTR>(m_app.m_pszAppName));
        m_app.m_pszAppName = wcsdup(L"Lumbr");
        m_app.SetRegistryKey(L"TestMaker");
    }
    void TearDown() override
    {
        // The runtime class is static state and would outlive the test that installed it, so it is
        // reset here whether or not a test changed it.
        CVizoRegistrySP::SetRuntimeClass(nullptr);
        PlatformSetRegistryDirectory(L"");
        // The error_code overload reports a failed removal without throwing out of the teardown.
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

    // Widths follow from the index: 50, 60, 70, 80 and so on. The tests rely on these numbers to
    // tell a kept width from a loaded one.
    static void MakeColumns(CVizoGridCtrl& grid, int nCount)
    {
        for (int c = 0; c < nCount; ++c)
            grid.InsertColumn(c, (L"C" + std::to_wstring(c)).c_str(), 50 + 10 * c);
    }
    // Creates the key when it is absent, so a test can seed values without saving first. A failed
    // ASSERT leaves only this helper, not the calling test.
    static void PutRaw(LPCTSTR name, DWORD type, const Bytes& bytes)
    {
        HKEY h = nullptr;
        ASSERT_EQ(ERROR_SUCCESS,
                  RegCreateKeyExW(HKEY_CURRENT_USER, kGridKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h, nullptr));
        ASSERT_EQ(ERROR_SUCCESS, RegSetValueExW(h, name, 0, type, bytes.data(), static_cast<DWORD>(bytes.size())));
        RegCloseKey(h);
    }
    // Returns no bytes when the key or the value is missing, and also when the value is longer
    // than the 256-byte buffer. The type is left untouched if the key can't be opened.
    static Bytes GetRaw(LPCTSTR name, DWORD* pType = nullptr)
    {
        HKEY h = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, kGridKey, 0, KEY_READ, &h) != ERROR_SUCCESS)
            return {};
        Bytes out(256);
        DWORD type = 0, size = static_cast<DWORD>(out.size());
        const LONG r = RegQueryValueExW(h, name, nullptr, &type, out.data(), &size);
        RegCloseKey(h);
        out.resize(r == ERROR_SUCCESS ? size : 0);
        if (pType)
            *pType = type;
        return out;
    }
    // An archive image of 32-bit ints with a 16-bit count.
    static Bytes Ints(std::initializer_list<int> values, int nCount = -1)
    {
        // A negative nCount means the real number of values. Any other number is written as it is,
        // so a test can store a count that disagrees with the bytes after it.
        const int n = nCount < 0 ? static_cast<int>(values.size()) : nCount;
        // Low byte first, here and for the values: Ints({1}) gives 1 0 1 0 0 0, and -5 becomes FB
        // FF FF FF.
        Bytes b{BYTE(n), BYTE(n >> 8)};
        for (int v : values)
            for (int i = 0; i < 4; ++i)
                b.push_back(BYTE(static_cast<unsigned>(v) >> (8 * i)));
        return b;
    }
    // An empty result stands for the natural order, not for a grid without columns. Hidden columns
    // don't appear in a list that was rearranged.
    static std::vector<int> Order(const CVizoGridCtrl& grid) { return grid.GetColumnsInfoConst().GetDisplayOrder(); }

    std::string m_dir;
    CWinApp m_app;
    CVizoWorkspace m_workspace;
};

} // namespace

TEST_F(GridStateTest, KeyFollowsWorkspaceProfileAndIdAndNeedsTheApplicationKey)
{
    CVizoGridCtrl grid;
    CString strKey;
    // BuildStateKey fills the string and also returns it, so the result can be compared directly.
    EXPECT_EQ(CString(kGridKey), grid.BuildStateKey(strKey, nullptr, 3));
    EXPECT_EQ(CString(L"SOFTWARE\\TestMaker\\Lumbr\\ZUZWorkspace\\VIZOGrids\\PVIZOGrid-3"),
              grid.BuildStateKey(strKey, L"P", 3));

    // Without an application key there is no place to store a layout: the built key is empty, and
    // both saving and loading report failure.
    m_app.SetRegistryKey(nullptr);
    EXPECT_TRUE(grid.BuildStateKey(strKey, nullptr, 3).IsEmpty());
    EXPECT_FALSE(grid.SaveState(nullptr, 3));
    EXPECT_FALSE(grid.LoadState(nullptr, 3));
}

TEST_F(GridStateTest, SavedValuesHaveTheirExactNamesTypesAndBytes)
{
    CStateGrid grid;
    MakeColumns(grid, 2);
    // The position comes first, then the column: column 1 becomes the first group, hence the
    // single 1 expected in "Groupping".
    grid.GetColumnsInfo().InsertGroupColumn(0, 1);
    grid.SetSortColumn(0, FALSE);
    grid.ChooserRect() = CRect(1, 2, -3, 400);
    grid.ChooserThemed() = TRUE;
    ASSERT_TRUE(grid.SaveState(nullptr, 3));

    DWORD type = 0;
    EXPECT_EQ(Bytes({2, 0, 1, 0, 0, 0, 1, 0, 0, 0}), GetRaw(L"Columns", &type));
    EXPECT_EQ(REG_BINARY, type);
    EXPECT_EQ(Ints({50, 60}), GetRaw(L"ColumnWidth"));
    // Columns never moved are stored as a bare zero count, not as 0 1.
    EXPECT_EQ(Ints({}), GetRaw(L"ColumnOrder"));
    EXPECT_EQ(Ints({0}), GetRaw(L"ColumnSortingPriority"));
    EXPECT_EQ(Ints({1}), GetRaw(L"Groupping"));
    // A 16-bit count, then a column and a direction for each entry: one entry, column 0, -1 for
    // descending.
    EXPECT_EQ(Bytes({1, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}), GetRaw(L"SortColumns"));
    // Four ints without a count, 16 bytes in all. The negative right edge -3 is FD FF FF FF, and
    // 400 is 0x190, stored as 90 01 00 00.
    EXPECT_EQ(Bytes({1, 0, 0, 0, 2, 0, 0, 0, 0xFD, 0xFF, 0xFF, 0xFF, 0x90, 1, 0, 0}), GetRaw(L"LastFieldChooserPos"));
    EXPECT_EQ(Bytes({0, 0, 0, 0}), GetRaw(L"IsFieldChooserVisible", &type));
    EXPECT_EQ(REG_DWORD, type);
    EXPECT_EQ(Bytes({1, 0, 0, 0}), GetRaw(L"IsFieldChooserThemed"));
}

TEST_F(GridStateTest, LayoutRoundTripsIntoAnotherGrid)
{
    CStateGrid source;
    MakeColumns(source, 4);
    source.GetColumnsInfo().SetColumnVisible(1, FALSE);
    // Moves column 3 to position 0. With column 1 hidden, the order 0 2 3 becomes 3 0 2.
    source.GetColumnsInfo().MoveColumn(0, 3);
    source.GetColumnsInfo().SetStoredWidth(2, 123);
    source.EnableMultipleSort();
    source.SetSortColumn(2, TRUE);
    // The last argument adds column 0 to the sort instead of replacing column 2, which stays first
    // in priority.
    source.SetSortColumn(0, FALSE, TRUE);
    source.ChooserRect() = CRect(10, 20, 210, 320);
    source.ChooserVisible() = TRUE;
    ASSERT_TRUE(source.SaveState(nullptr, 3));

    CStateGrid target;
    MakeColumns(target, 4);
    ASSERT_TRUE(target.LoadState(nullptr, 3));
    const CVizoGridColumnsInfo& cols = target.GetColumnsInfoConst();
    EXPECT_FALSE(cols.GetColumnVisible(1));
    EXPECT_TRUE(cols.GetColumnVisible(3));
    EXPECT_EQ(123, cols.GetStoredWidth(2));
    EXPECT_EQ(Order(source), Order(target));
    EXPECT_EQ((std::vector<int>{3, 0, 2}), Order(target));
    // Both sort columns arrive although multiple sort was never enabled on the target.
    EXPECT_EQ((std::map<int, int>{{0, -1}, {2, 1}}), target.GetColumnsInfo().SortState());
    // The map above is ordered by column index and can't show which column sorts first, so the
    // priority is a list of its own.
    EXPECT_EQ((std::vector<int>{2, 0}), target.GetColumnsInfo().SortPriority());
    EXPECT_EQ(CRect(10, 20, 210, 320), target.ChooserRect());
    EXPECT_TRUE(target.ChooserVisible());
}

TEST_F(GridStateTest, StateOfAnotherColumnCountChangesNothing)
{
    CVizoGridCtrl five;
    MakeColumns(five, 5);
    five.GetColumnsInfo().SetColumnVisible(0, FALSE);
    five.SetSortColumn(1, TRUE);
    ASSERT_TRUE(five.SaveState(nullptr, 3));

    CVizoGridCtrl six;
    MakeColumns(six, 6);
    // Gives the grid an order other than the natural one, so a load that cleared the order before
    // refusing would show.
    six.GetColumnsInfo().MoveColumn(0, 5);
    const std::vector<int> orderBefore = Order(six);
    EXPECT_FALSE(six.LoadState(nullptr, 3));
    EXPECT_TRUE(six.GetColumnsInfoConst().GetColumnVisible(0));
    EXPECT_EQ(50, six.GetColumnsInfoConst().GetStoredWidth(0));
    EXPECT_EQ(orderBefore, Order(six));
    EXPECT_TRUE(six.GetColumnsInfo().SortState().empty());
}

TEST_F(GridStateTest, MissingValuesEmptyTheirContainers)
{
    PutRaw(L"Columns", REG_BINARY, Ints({1, 1, 1}));
    PutRaw(L"ColumnWidth", REG_BINARY, Ints({40, 40, 40}));
    CStateGrid grid;
    MakeColumns(grid, 3);
    // Order and sort are set first; otherwise empty containers after loading would prove nothing.
    grid.GetColumnsInfo().MoveColumn(0, 2);
    grid.SetSortColumn(1, TRUE);
    grid.ChooserRect() = CRect(5, 5, 50, 50);
    ASSERT_TRUE(grid.LoadState(nullptr, 3));
    EXPECT_TRUE(Order(grid).empty()); // the natural order
    EXPECT_TRUE(grid.GetColumnsInfo().SortState().empty());
    EXPECT_EQ(CRect(5, 5, 50, 50), grid.ChooserRect()); // a member keeps its value
}

// Values edited outside the program: only valid, distinct indices of the
// right kind survive; a value of the wrong type or length is ignored.
TEST_F(GridStateTest, EditedValuesAreCheckedBeforeTheyApply)
{
    PutRaw(L"Columns", REG_BINARY, Ints({1, 0, 1, 1}));
    PutRaw(L"ColumnWidth", REG_BINARY, Ints({40, -5, 70000, 30}));
    // 7 is no column, 2 comes twice, 1 is hidden; 0 is missing and appended.
    PutRaw(L"ColumnOrder", REG_BINARY, Ints({3, 7, 2, 2, 1}));
    // -1 is no column and the second 2 is a repeat, which leaves 2, 0.
    PutRaw(L"ColumnSortingPriority", REG_BINARY, Ints({-1, 2, 2, 0}));
    // 99 is dropped. Column 1 is kept although it is hidden: unlike the column order, grouping
    // accepts hidden columns.
    PutRaw(L"Groupping", REG_BINARY, Ints({99, 1}));
    // Directions other than +1 and -1 are dropped with their column.
    PutRaw(L"SortColumns", REG_BINARY, Bytes({3, 0, 0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 5, 0, 0, 0, 3, 0, 0, 0, 0xFF,
                                              0xFF, 0xFF, 0xFF}));
    PutRaw(L"LastFieldChooserPos", REG_BINARY, Bytes(12, 1));   // too short
    // Read as a number these bytes would be nonzero, so accepting them would show up as a visible
    // chooser.
    PutRaw(L"IsFieldChooserVisible", REG_BINARY, Bytes(4, 1)); // wrong type

    CStateGrid grid;
    MakeColumns(grid, 4);
    ASSERT_TRUE(grid.LoadState(nullptr, 3));
    const CVizoGridColumnsInfo& cols = grid.GetColumnsInfoConst();
    EXPECT_EQ((std::vector<int>{3, 2, 0}), Order(grid));
    EXPECT_EQ(40, cols.GetStoredWidth(0));
    EXPECT_EQ(60, cols.GetStoredWidth(1)); // kept: a negative width
    EXPECT_EQ(70, cols.GetStoredWidth(2)); // kept: no screen is that wide
    EXPECT_EQ((std::vector<int>{2, 0}), grid.GetColumnsInfo().SortPriority());
    EXPECT_EQ((std::vector<int>{1}), grid.GetColumnsInfo().GroupColumns());
    EXPECT_EQ((std::map<int, int>{{0, 1}, {3, -1}}), grid.GetColumnsInfo().SortState());
    EXPECT_EQ(CRect(), grid.ChooserRect());
    EXPECT_FALSE(grid.ChooserVisible());

    // A count that promises more than the bytes hold, and a value stored as
    // a number, are as good as missing.
    PutRaw(L"ColumnOrder", REG_BINARY, Ints({3, 2}, 3));
    PutRaw(L"SortColumns", REG_DWORD, Bytes({1, 0, 0, 0}));
    // Still succeeds, because the valid "Columns" value from above is in place; only the damaged
    // containers come out empty.
    ASSERT_TRUE(grid.LoadState(nullptr, 3));
    EXPECT_TRUE(Order(grid).empty());
    EXPECT_TRUE(grid.GetColumnsInfo().SortState().empty());
    // A "Columns" value of the wrong length is another column set.
    PutRaw(L"Columns", REG_BINARY, Ints({1, 1, 1, 1}, 5));
    EXPECT_FALSE(grid.LoadState(nullptr, 3));
}

TEST_F(GridStateTest, SaveReportsAFailedWrite)
{
    CVizoGridCtrl grid;
    MakeColumns(grid, 2);
    // Has to come before SaveState, so that the save writes through the failing class.
    ASSERT_TRUE(CVizoRegistrySP::SetRuntimeClass(RUNTIME_CLASS(CStateFailingRegistry)));
    CStateFailingRegistry::s_strFail = L"SortColumns";
    EXPECT_FALSE(grid.SaveState(nullptr, 3));
    // The values before the failed one were still written.
    EXPECT_EQ(Ints({1, 1}), GetRaw(L"Columns"));
    // The same class stays installed, so the save that now succeeds shows that the refused name
    // alone caused the failure.
    CStateFailingRegistry::s_strFail.Empty();
    EXPECT_TRUE(grid.SaveState(nullptr, 3));
}

// Loading marks the layout changed, so the rows are in the loaded order
// without waiting for another sort.
TEST_F(GridStateTest, LoadedSortAppliesAtOnce)
{
    CVizoGridCtrl grid;
    MakeColumns(grid, 1);
    for (int v : {2, 3, 1}) {
        CVizoGridRow* pRow = grid.CreateRow();
        pRow->AddItem(new CVizoGridItem(COleVariant(static_cast<long>(v))));
        pRow->SetData(static_cast<DWORD_PTR>(v));
        grid.AddRow(pRow, FALSE);
    }
    // Settles the rows in the order they were added, 2 3 1, so that the order checked below can
    // only come from the load.
    grid.RepositionRows();
    PutRaw(L"Columns", REG_BINARY, Ints({1}));
    PutRaw(L"ColumnWidth", REG_BINARY, Ints({40}));
    PutRaw(L"ColumnSortingPriority", REG_BINARY, Ints({0}));
    // One entry: column 0, descending.
    PutRaw(L"SortColumns", REG_BINARY, Bytes({1, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));
    ASSERT_TRUE(grid.LoadState(nullptr, 3));
    std::vector<DWORD_PTR> order;
    // RepositionRows is deliberately not called after the load. GetRow returns null past the last
    // row, which ends the loop.
    for (int i = 0; CVizoGridRow* p = grid.GetRow(i); ++i)
        order.push_back(p->GetData());
    EXPECT_EQ((std::vector<DWORD_PTR>{3, 2, 1}), order);
}

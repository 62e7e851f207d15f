// The tree, list and header wrappers: texts of any length read back whole,
// item data and check states, the tree's handle travelling in the item
// rectangle, the selected rows walked by position, and the list's own
// header reached through GetHeaderCtrl.
#include "AfxWinTestFixture.h"

#include <string>
#include <vector>

namespace {

class TreeListCtrlsTest : public AfxWinTest {
protected:
    void SetUp() override
    {
        AfxWinTest::SetUp();
        ASSERT_TRUE(m_host.CreateEx(0, nullptr, L"host", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
    }
    void TearDown() override
    {
        m_host.DestroyWindow();
        AfxWinTest::TearDown();
    }
    CWnd m_host;
};

TEST_F(TreeListCtrlsTest, ListTextsDataChecksAndSelection)
{
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 200), &m_host, 10));
    list.SetExtendedStyle(LVS_EX_CHECKBOXES);
    EXPECT_EQ(list.InsertColumn(0, L"Name", LVCFMT_LEFT, 120), 0);
    EXPECT_EQ(list.InsertColumn(1, L"Value", LVCFMT_RIGHT, 80), 1);
    const std::wstring longText(3000, L'x'); // beyond the first buffer the wrapper tries
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(list.InsertItem(i, (L"row" + std::to_wstring(i)).c_str()), i);
        list.SetItemData(i, static_cast<DWORD_PTR>(-1 - i)); // data -1 and below round-trip
    }
    EXPECT_TRUE(list.SetItemText(3, 1, longText.c_str()));
    EXPECT_EQ(std::wstring(list.GetItemText(3, 1).GetString()), longText);
    EXPECT_EQ(list.GetItemData(0), static_cast<DWORD_PTR>(-1));
    EXPECT_FALSE(list.GetCheck(2));
    EXPECT_TRUE(list.SetCheck(2));
    EXPECT_TRUE(list.GetCheck(2));
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    list.SetItemState(4, LVIS_SELECTED, LVIS_SELECTED);
    std::vector<int> selected;
    for (POSITION pos = list.GetFirstSelectedItemPosition(); pos;)
        selected.push_back(list.GetNextSelectedItem(pos));
    EXPECT_EQ(selected, (std::vector<int>{1, 4}));
    CHeaderCtrl* header = list.GetHeaderCtrl();
    ASSERT_TRUE(header);
    EXPECT_EQ(header->GetItemCount(), 2);
    int order[2] = {1, 0};
    EXPECT_TRUE(list.SetColumnOrderArray(2, order));
    int back[2] = {};
    EXPECT_TRUE(list.GetColumnOrderArray(back));
    EXPECT_EQ(back[0], 1);
    CRect sub;
    EXPECT_TRUE(list.GetSubItemRect(0, 1, LVIR_BOUNDS, sub));
    EXPECT_EQ(sub.left, 0); // column 1 shows first now
    list.DestroyWindow();
}

TEST_F(TreeListCtrlsTest, TreeHandlesRectanglesAndChecks)
{
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_CHECKBOXES, CRect(0, 0, 200, 200), &m_host, 11));
    HTREEITEM root = tree.InsertItem(L"root");
    HTREEITEM child = tree.InsertItem(L"child", root);
    EXPECT_TRUE(tree.ItemHasChildren(root));
    EXPECT_FALSE(tree.ItemHasChildren(child));
    EXPECT_EQ(tree.GetParentItem(child), root);
    EXPECT_EQ(tree.GetChildItem(root), child);
    CRect text;
    EXPECT_FALSE(tree.GetItemRect(child, text, TRUE)); // hidden under a closed parent
    EXPECT_TRUE(tree.Expand(root, TVE_EXPAND));
    ASSERT_TRUE(tree.GetItemRect(child, text, TRUE));
    CRect row;
    ASSERT_TRUE(tree.GetItemRect(child, row, FALSE));
    EXPECT_EQ(row.top, text.top);
    EXPECT_GT(text.left, row.left);
    UINT flags = 0;
    EXPECT_EQ(tree.HitTest(text.CenterPoint(), &flags), child);
    EXPECT_EQ(flags, TVHT_ONITEMLABEL);
    EXPECT_FALSE(tree.GetCheck(child));
    EXPECT_TRUE(tree.SetCheck(child));
    EXPECT_TRUE(tree.GetCheck(child));
    EXPECT_TRUE(tree.SetItemText(child, L"renamed"));
    EXPECT_EQ(std::wstring(tree.GetItemText(child).GetString()), L"renamed");
    EXPECT_TRUE(tree.SelectItem(child));
    EXPECT_EQ(tree.GetSelectedItem(), child);
    EXPECT_TRUE(tree.DeleteItem(root));
    EXPECT_EQ(tree.GetCount(), 0u);
    EXPECT_EQ(tree.GetSelectedItem(), nullptr);
    tree.DestroyWindow();
}

} // namespace

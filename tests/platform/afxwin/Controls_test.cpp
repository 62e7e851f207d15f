// The control wrappers over the standard controls: owner-draw hooks through
// reflection, list text round trips, and scroll handlers receiving the
// scroll bar object.
#include "AfxWinTestFixture.h"

#include <string>
#include <vector>

namespace {

// One list shared by the whole program, since the static outlives each test. SetUp empties it, so
// a test sees just its own draws.
std::vector<std::string>& DrawnItems()
{
    static std::vector<std::string> calls;
    return calls;
}

class COwnerButton : public CButton {
public:
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override { DrawnItems().push_back("draw " + std::to_string(lpDIS->CtlID)); }
};

class CSortedList : public CListBox {
public:
    // Compares the two values instead of subtracting them: they are unsigned and pointer-sized, so
    // a difference could wrap or lose its sign when cut to an int.
    int CompareItem(LPCOMPAREITEMSTRUCT lpCIS) override
    {
        return lpCIS->itemData1 < lpCIS->itemData2 ? -1 : (lpCIS->itemData1 > lpCIS->itemData2 ? 1 : 0);
    }
};

class CHost : public CWnd {
public:
    CScrollBar* m_pScrolled = nullptr;
    UINT m_nCode = 0;
    // Records the code and the object for the test to read afterwards; it scrolls nothing and
    // ignores the position.
    afx_msg void OnHScroll(UINT nSBCode, UINT, CScrollBar* pScrollBar)
    {
        m_nCode = nSBCode;
        m_pScrolled = pScrollBar;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CHost, CWnd)
    ON_WM_HSCROLL()
END_MESSAGE_MAP()

class ControlsTest : public AfxWinTest {
protected:
    void SetUp() override
    {
        AfxWinTest::SetUp();
        DrawnItems().clear();
        ASSERT_TRUE(m_host.CreateEx(0, nullptr, L"host", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    }
    void TearDown() override
    {
        m_host.DestroyWindow();
        AfxWinTest::TearDown();
    }
    CHost m_host;
};

TEST_F(ControlsTest, OwnerDrawnControlsDrawThemselvesThroughReflection)
{
    COwnerButton button;
    ASSERT_TRUE(button.Create(L"b", WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 50, 20), &m_host, 40));
    // hwndItem names the button that the host must pass the message on to. The null device context
    // is enough because DrawItem reads only CtlID.
    DRAWITEMSTRUCT dis{ODT_BUTTON, 40, 0, ODA_DRAWENTIRE, 0, button.m_hWnd, nullptr, {0, 0, 50, 20}, 0};
    // Sent to the parent, as the system does for owner-drawn controls; the parent reflects it to
    // the button's DrawItem, which records "draw 40".
    EXPECT_EQ(m_host.SendMessage(WM_DRAWITEM, 40, reinterpret_cast<LPARAM>(&dis)), TRUE);
    EXPECT_EQ(DrawnItems(), std::vector<std::string>{"draw 40"});
    CSortedList list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LBS_HASSTRINGS, CRect(0, 30, 100, 130), &m_host, 41));
    // Item 0 carries 5 and item 1 carries 9, so CompareItem answers -1, which must come back
    // unchanged as the message result.
    COMPAREITEMSTRUCT cis{ODT_LISTBOX, 41, list.m_hWnd, 0, 5, 1, 9, 0};
    EXPECT_EQ(m_host.SendMessage(WM_COMPAREITEM, 41, reinterpret_cast<LPARAM>(&cis)), -1);
}

TEST_F(ControlsTest, ListsKeepTextAndData)
{
    CListBox list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LBS_HASSTRINGS | LBS_NOTIFY, CRect(0, 0, 100, 100), &m_host, 50));
    EXPECT_EQ(list.AddString(L"alpha"), 0);
    EXPECT_EQ(list.AddString(L"beta"), 1);
    // Without LBS_SORT, AddString appends; inserting at 0 then shifts the rest, giving zero,
    // alpha, beta, so beta is now at index 2.
    EXPECT_EQ(list.InsertString(0, L"zero"), 0);
    // Wider than 32 bits: a cut to a DWORD would read back as 0x34567890.
    list.SetItemData(2, 0x1234567890ULL); // pointer-sized data
    EXPECT_EQ(list.GetItemData(2), static_cast<DWORD_PTR>(0x1234567890ULL));
    CString text;
    list.GetText(2, text);
    EXPECT_STREQ(text.GetString(), L"beta");
    // -1 searches from the top, and the match ignores case, so alpha is found at 1.
    EXPECT_EQ(list.FindStringExact(-1, L"ALPHA"), 1);
    list.SetCurSel(1);
    EXPECT_EQ(list.GetCurSel(), 1);
}

TEST_F(ControlsTest, ScrollHandlersReceiveTheScrollBarObject)
{
    CScrollBar bar;
    ASSERT_TRUE(bar.Create(WS_VISIBLE | SBS_HORZ, CRect(0, 150, 200, 166), &m_host, 60));
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, 100, 10, 0, 0};
    bar.SetScrollInfo(&si);
    // The last reachable position is the maximum less the page beyond its first unit: 100 - (10 -
    // 1) = 91.
    EXPECT_EQ(bar.GetScrollLimit(), 91);
    // lParam carries the bar's handle, which is mapped back to the C++ object that created it.
    m_host.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_LINERIGHT, 0), reinterpret_cast<LPARAM>(bar.m_hWnd));
    EXPECT_EQ(m_host.m_nCode, static_cast<UINT>(SB_LINERIGHT));
    EXPECT_EQ(m_host.m_pScrolled, &bar);
}

TEST_F(ControlsTest, ComboBoxExWrapperAnswersItsPartsAsTypedObjects)
{
    CComboBoxEx combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWN, CRect(0, 0, 150, 120), &m_host, 70));
    EXPECT_TRUE(combo.IsKindOf(RUNTIME_CLASS(CComboBox)));
    wchar_t text[] = L"first";
    COMBOBOXEXITEMW item{};
    item.mask = CBEIF_TEXT | CBEIF_LPARAM | CBEIF_INDENT;
    // -1 appends; the list is empty, so the item lands at index 0.
    item.iItem = -1;
    item.pszText = text;
    item.lParam = 0x1234567890LL; // pointer-sized values
    item.iIndent = 2;
    EXPECT_EQ(combo.InsertItem(&item), 0);
    EXPECT_EQ(combo.GetItemData(0), static_cast<DWORD_PTR>(0x1234567890ULL));

    // The parts: a combo box and an edit, usable through their wrappers.
    CComboBox* pInner = combo.GetComboBoxCtrl();
    ASSERT_NE(pInner, nullptr);
    EXPECT_TRUE(pInner->IsKindOf(RUNTIME_CLASS(CComboBox)));
    EXPECT_EQ(pInner->GetCount(), 1);
    CEdit* pEdit = combo.GetEditCtrl();
    ASSERT_NE(pEdit, nullptr);
    EXPECT_TRUE(pEdit->IsKindOf(RUNTIME_CLASS(CEdit)));
    EXPECT_EQ(combo.GetEditCtrl(), pEdit) << "the same temporary until idle time";
    // A permanent wrapper of the edit is the one answered.
    CEdit edit;
    // Subclassing puts the handle in the permanent map, which is looked up before the temporary
    // one.
    ASSERT_TRUE(edit.SubclassWindow(pEdit->m_hWnd));
    EXPECT_EQ(combo.GetEditCtrl(), &edit);
    // Detach before the local wrapper goes out of scope, as the window belongs to the combo.
    edit.UnsubclassWindow();
    // Temporary wrappers can be freed here, so pInner and pEdit are not used after this.
    AfxUnlockTempMaps();

    CImageList images;
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR32, 1, 1));
    EXPECT_EQ(combo.SetImageList(&images), nullptr);
    EXPECT_EQ(combo.GetImageList()->GetSafeHandle(), images.GetSafeHandle());
    // A zero mask changes the whole style; the result is the previous one, still 0.
    EXPECT_EQ(combo.SetExtendedStyle(0, CBES_EX_CASESENSITIVE), 0u);
    EXPECT_EQ(combo.GetExtendedStyle(), static_cast<DWORD>(CBES_EX_CASESENSITIVE));
    EXPECT_FALSE(combo.HasEditChanged());
    // The answer is the number of items left.
    EXPECT_EQ(combo.DeleteItem(0), 0);
    // Destroyed while the image list it uses still exists: images is declared later, so it would
    // be destructed first.
    combo.DestroyWindow();
}

} // namespace

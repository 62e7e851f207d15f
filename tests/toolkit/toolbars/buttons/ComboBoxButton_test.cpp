// The toolbar combo box button: its own item lists and their rules, the
// windows it makes on a bar (filled from the lists, or the lists rebuilt
// from a window a derived kind filled), instances of one command kept in
// step, Enter as a command, the vertical-bar fallback, and its archive
// form under each workspace data version.
#include "ButtonsFixture.h"

#include "VizoHelpComboBoxButton.h"

#include "VizoComboBox.h"
#include "VizoComboEdit.h"
#include "VizoToolbarComboBoxButton.h"
#include "VizoToolbarEditBoxButton.h"
#include "VizoToolbarEditCtrl.h"

#include <string>

namespace {

constexpr UINT kComboCmd = 33001;

// A kind that fills its combo window itself, as the font combo does.
class CSelfFilledCombo : public CVizoToolbarComboBoxButton {
public:
    CSelfFilledCombo() : CVizoToolbarComboBoxButton(kComboCmd, -1, CBS_DROPDOWNLIST, 120) {}
    int m_nCleared = 0;
    CVizoComboBox* CreateCombo(CWnd* pWndParent, const CRect& rect) override
    {
        CVizoComboBox* pCombo = CVizoToolbarComboBoxButton::CreateCombo(pWndParent, rect);
        if (pCombo != nullptr) {
            pCombo->AddString(L"Filled");
            pCombo->SetItemData(0, 77);
        }
        return pCombo;
    }
    void OnItemsClearedHook() override { ++m_nCleared; }
};

CVizoToolbarComboBoxButton* MakeCombo(DWORD dwStyle = CBS_DROPDOWN)
{
    auto* p = new CVizoToolbarComboBoxButton(kComboCmd, -1, dwStyle, 120);
    p->AddItem(L"Alpha", 1);
    p->AddItem(L"Beta", 2);
    p->AddItem(L"Gamma", 3);
    return p;
}

class ComboBoxButtonTest : public ButtonsTest {};

TEST_F(ComboBoxButtonTest, ItemListsFollowTheirRulesWithoutAWindow)
{
    CVizoToolbarComboBoxButton combo(kComboCmd, -1);
    EXPECT_EQ(combo.AddItem(L"beta", 20), 0);
    EXPECT_EQ(combo.AddItem(L"Alpha", 10), 1);
    // A text that is there already (case ignored) adds nothing and answers
    // the last index, not the one found.
    EXPECT_EQ(combo.AddItem(L"BETA", 99), 1);
    EXPECT_EQ(combo.GetCount(), 2);
    EXPECT_EQ(combo.FindItem(L"ALPHA"), 1);
    EXPECT_EQ(combo.FindItem(L"Delta"), -1);
    // The first text added is the shown text.
    EXPECT_EQ(combo.GetText(), CString(L"beta"));

    // Ordinal order: a lower-case start sorts after every upper-case one.
    CVizoToolbarComboBoxButton sorted(kComboCmd, -1);
    for (const wchar_t* psz : {L"delta", L"Charlie", L"alpha", L"Bravo"})
        sorted.AddSortedItem(psz, 0);
    std::vector<CString> order;
    for (POSITION pos = sorted.GetItems().GetHeadPosition(); pos != nullptr;)
        order.push_back(sorted.GetItems().GetNext(pos));
    EXPECT_EQ(order, (std::vector<CString>{L"Bravo", L"Charlie", L"alpha", L"delta"}));
    EXPECT_EQ(sorted.AddSortedItem(L"Able", 5), 0);
    EXPECT_EQ(sorted.GetItemData(0), 5u);

    // Selection without a window: the stored index; -1 is accepted.
    EXPECT_EQ(combo.GetItem(), nullptr);
    EXPECT_TRUE(combo.SelectItem(1, FALSE));
    EXPECT_STREQ(combo.GetItem(), L"Alpha");
    EXPECT_EQ(combo.GetItemData(), 10u);
    EXPECT_FALSE(combo.SelectItem(2, FALSE));
    EXPECT_TRUE(combo.SelectItem(-1, FALSE));
    EXPECT_EQ(combo.GetCurSel(), -1);
    EXPECT_EQ(combo.GetItem(5), nullptr);
    EXPECT_EQ(combo.GetItemData(5), 0u);
}

TEST_F(ComboBoxButtonTest, OnABarTheWindowIsFilledFromTheListsOrRebuildsThem)
{
    CVizoToolbarComboBoxButton* pCombo = MakeCombo();
    pCombo->SelectItem(1, FALSE);
    auto* pSelf = new CSelfFilledCombo;
    pSelf->AddItem(L"Stale", 5);
    CVizoToolBar* pBar = AddBar({pCombo, pSelf});
    ExpectValid(*pBar);

    CVizoComboBox* pWnd = pCombo->GetComboBox();
    ASSERT_NE(pWnd, nullptr);
    ASSERT_EQ(pWnd->GetCount(), 3);
    EXPECT_EQ(pWnd->GetItemData(2), 3u);
    EXPECT_EQ(pWnd->GetCurSel(), 1);
    // The real combo only holds the list: the button draws it.
    EXPECT_FALSE(pWnd->GetStyle() & WS_VISIBLE);
    ASSERT_NE(pCombo->GetEditCtrl(), nullptr);
    CString strShown;
    pCombo->GetEditCtrl()->GetWindowText(strShown);
    EXPECT_EQ(strShown, CString(L"Beta"));

    // The window a derived kind filled wins over the stored lists.
    EXPECT_EQ(pSelf->GetCount(), 1);
    EXPECT_STREQ(pSelf->GetItem(0), L"Filled");
    EXPECT_EQ(pSelf->GetItemData(0), 77u);
    EXPECT_EQ(pSelf->m_nCleared, 1);
    EXPECT_EQ(pSelf->GetEditCtrl(), nullptr); // a drop-down list has no edit

    // Adding to a live combo selects the item there too.
    EXPECT_EQ(pCombo->AddItem(L"alpha"), 2);
    EXPECT_EQ(pWnd->GetCurSel(), 0);

    // Clearing a live selection answers FALSE and empties the text.
    EXPECT_FALSE(pCombo->SelectItem(-1, FALSE));
    EXPECT_TRUE(pCombo->GetText().IsEmpty());
    ExpectValid(*pBar);
}

TEST_F(ComboBoxButtonTest, InstancesOfOneCommandStayInStep)
{
    CVizoToolbarComboBoxButton* pFirst = MakeCombo();
    CVizoToolbarComboBoxButton* pSecond = MakeCombo();
    AddBar({pFirst}, 0xE801);
    AddBar({pSecond}, 0xE802);
    ASSERT_NE(pFirst->GetEditCtrl(), nullptr);
    ASSERT_NE(pSecond->GetEditCtrl(), nullptr);

    // Choosing in one list selects the same index in the other.
    pFirst->GetComboBox()->SetCurSel(2);
    EXPECT_TRUE(pFirst->OnControlNotify(CBN_SELENDOK));
    EXPECT_EQ(pSecond->GetComboBox()->GetCurSel(), 2);
    EXPECT_EQ(pSecond->GetText(), CString(L"Gamma"));

    // Typing in one edit changes the other's text, not its edit window.
    CString strSecondShown;
    pSecond->GetEditCtrl()->GetWindowText(strSecondShown);
    pFirst->GetEditCtrl()->SetWindowText(L"Typed");
    Pump();
    EXPECT_EQ(pFirst->GetText(), CString(L"Typed"));
    EXPECT_EQ(pSecond->GetText(), CString(L"Typed"));
    CString strNow;
    pSecond->GetEditCtrl()->GetWindowText(strNow);
    EXPECT_EQ(strNow, strSecondShown);

    // A list without a selection is no choice.
    pFirst->GetComboBox()->SetCurSel(-1);
    EXPECT_FALSE(pFirst->OnControlNotify(CBN_SELENDOK));
}

TEST_F(ComboBoxButtonTest, EnterInTheEditReachesTheOwnerAsTheCommand)
{
    CVizoToolbarComboBoxButton* pCombo = MakeCombo();
    CVizoToolBar* pBar = AddBar({pCombo});
    CCommandRecorder owner;
    ASSERT_TRUE(owner.CreateIn(m_frame));
    pBar->SetOwner(&owner);

    pCombo->GetEditCtrl()->SetFocus();
    pCombo->GetEditCtrl()->SetWindowText(L"Delta");
    Pump();
    owner.m_commands.clear();
    Key(VK_RETURN);
    Pump();
    ASSERT_EQ(owner.m_commands.size(), 1u);
    EXPECT_EQ(owner.m_commands[0].nID, kComboCmd);
    EXPECT_EQ(owner.m_commands[0].nCode, 0u);
    EXPECT_EQ(pCombo->GetText(), CString(L"Delta"));
    pBar->SetOwner(m_frame);
    owner.DestroyWindow();
}

// Escape closes an open list, chooses nothing (not the item under the
// pointer) and gives the mouse back: the next click on another box of the
// bar reaches it, and typing goes there.
TEST_F(ComboBoxButtonTest, EscapeClosesTheListAndTheNextClickCounts)
{
    for (DWORD dwStyle : {DWORD(CBS_DROPDOWNLIST), DWORD(CBS_DROPDOWN)}) {
        SCOPED_TRACE(dwStyle == CBS_DROPDOWNLIST ? "list only" : "with an edit");
        CVizoToolbarComboBoxButton* pCombo = MakeCombo(dwStyle);
        pCombo->SelectItem(0, FALSE);
        auto* pEdit = new CVizoToolbarEditBoxButton(kComboCmd + 1, -1, VIZO_TOOLBAR_EDIT_STYLE, 90);
        CVizoToolBar* pBar = AddBar({pCombo, pEdit});
        auto click = [&](CPoint pt) {
            pBar->ClientToScreen(&pt);
            PlatformTestMouseMove(pt.x, pt.y);
            PlatformTestMouseButton(BackendButton::Left, true, pt.x, pt.y);
            PlatformTestMouseButton(BackendButton::Left, false, pt.x, pt.y);
            Pump();
        };
        // Opened as a click on the box's arrow does.
        click(CPoint(pCombo->m_rect.right - 6, pCombo->m_rect.CenterPoint().y));
        if (!pCombo->GetComboBox()->GetDroppedState()) {
            ASSERT_TRUE(pCombo->OnClick(pBar, FALSE));
            Pump();
        }
        ASSERT_TRUE(pCombo->GetComboBox()->GetDroppedState());
        const std::wstring strBefore = static_cast<const wchar_t*>(pCombo->GetText());
        const int nSelBefore = pCombo->GetComboBox()->GetCurSel();
        // The pointer rests on the last item: Escape chooses nothing.
        CRect rectList;
        pCombo->GetComboBox()->GetDroppedControlRect(&rectList);
        const int cyItem = static_cast<int>(pCombo->GetComboBox()->SendMessage(CB_GETITEMHEIGHT, 0, 0));
        PlatformTestMouseMove(rectList.left + 10, rectList.top + 2 + cyItem * 2 + cyItem / 2);
        Pump();
        Key(VK_ESCAPE);
        EXPECT_FALSE(pCombo->GetComboBox()->GetDroppedState()) << "Escape closes the list";
        EXPECT_EQ(::GetCapture(), nullptr);
        EXPECT_EQ(std::wstring(static_cast<const wchar_t*>(pCombo->GetText())), strBefore) << "Escape keeps the text";
        EXPECT_EQ(pCombo->GetComboBox()->GetCurSel(), nSelBefore) << "Escape keeps the selection";

        click(pEdit->m_rect.CenterPoint());
        EXPECT_EQ(::GetFocus(), pEdit->GetEditBox()->GetSafeHwnd()) << "the click reached the edit";
        PlatformTestKey('H', true, L'h');
        PlatformTestKey('H', false);
        Pump();
        CString strText;
        pEdit->GetEditBox()->GetWindowText(strText);
        EXPECT_EQ(strText, CString(L"h"));
        pBar->DestroyWindow();
        Pump();
    }
}

TEST_F(ComboBoxButtonTest, OnAVerticalBarItIsAnOrdinaryButton)
{
    CVizoToolbarComboBoxButton* pCombo = MakeCombo();
    pCombo->SetImage(0);
    CVizoToolBar* pBar = AddBar({pCombo}, 0xE801, TRUE, 300);
    CRect rect;
    pBar->GetItemRect(0, &rect);
    EXPECT_LT(rect.Width(), 60); // not the combo's 120
    EXPECT_FALSE(pCombo->OnClick(pBar, FALSE));
    EXPECT_FALSE(pCombo->IsControlWindowVisible());
    ExpectValid(*pBar);
}

// (major, minor) of the stored data, whether the menu id and the prompt
// are part of the form.
struct ComboArchiveCase {
    bool bWorkspace;
    int nMajor;
    int nMinor;
    bool bMenuId;
    bool bPrompt;
};

class ComboArchiveTest : public ButtonsTest, public ::testing::WithParamInterface<ComboArchiveCase> {};

TEST_P(ComboArchiveTest, FieldsAreWrittenUnderTheConditionTheyAreRead)
{
    const ComboArchiveCase c = GetParam();
    if (c.bWorkspace)
        m_pVersioned->SetVersion(c.nMajor, c.nMinor);
    else
        m_workspace.reset();

    CVizoToolbarComboBoxButton source(kComboCmd, -1, CBS_DROPDOWN, 140);
    source.AddItem(L"One", 11);
    source.AddItem(L"Two", 22);
    source.SelectItem(1, FALSE);
    source.SetContextMenuID(321);
    source.SetPrompt(L"Search", RGB(1, 2, 3));
    source.SetDropDownHeight(90);

    const std::vector<BYTE> bytes = Store(source);
    CVizoToolbarComboBoxButton copy;
    ASSERT_EQ(Load(copy, bytes), kArchiveEnd);
    EXPECT_EQ(copy.GetWidth(), 140);
    EXPECT_EQ(copy.GetDropDownHeight(), 90);
    EXPECT_EQ(copy.GetCurSel(), 1);
    ASSERT_EQ(copy.GetCount(), 2);
    EXPECT_EQ(copy.GetItemData(1), 22u);
    EXPECT_EQ(copy.GetContextMenuID(), c.bMenuId ? 321u : 0u);
    EXPECT_EQ(copy.GetPrompt(), CString(c.bPrompt ? L"Search" : L""));

}

INSTANTIATE_TEST_SUITE_P(Versions, ComboArchiveTest,
                         ::testing::Values(ComboArchiveCase{false, 0, 0, false, false},
                                           ComboArchiveCase{true, 6, 40, false, false},
                                           ComboArchiveCase{true, 6, 41, true, false},
                                           ComboArchiveCase{true, 20, 99, true, false},
                                           ComboArchiveCase{true, 21, 0, true, true}));

// The menu bar's help box keeps its prompt through archives of every
// version (the combo's own form drops it before major 21) and through copies.
TEST_F(ComboBoxButtonTest, TheHelpBoxKeepsItsPromptAndCannotBeCustomised)
{
    for (int nMajor : {20, 21}) {
        m_pVersioned->SetVersion(nMajor, 0);
        CVizoHelpComboBoxButton source(kComboCmd, 120, L"Type a question");
        source.AddItem(L"Printing", 5);
        CVizoHelpComboBoxButton copy;
        ASSERT_EQ(Load(copy, Store(source)), kArchiveEnd) << nMajor;
        EXPECT_EQ(copy.GetPrompt(), CString(L"Type a question")) << nMajor;
        EXPECT_EQ(copy.GetCount(), 1) << nMajor;
    }
    CVizoToolbarComboBoxButton plain(kComboCmd, -1, CBS_DROPDOWN, 90);
    plain.SetPrompt(L"Ask");
    CVizoHelpComboBoxButton help;
    help.CopyFrom(plain);
    EXPECT_EQ(help.GetPrompt(), CString(L"Ask"));
    EXPECT_FALSE(help.IsCustomizableCommand());
    EXPECT_TRUE(plain.IsCustomizableCommand());
}

TEST_F(ComboBoxButtonTest, AStoredSelectionBeyondTheItemsLoadsAsNone)
{
    CVizoToolbarComboBoxButton source(kComboCmd, -1);
    source.AddItem(L"Only", 1);
    source.SelectItem(0, FALSE);
    std::vector<BYTE> bytes = Store(source);
    // The selected index follows the button's fields, the width and the
    // style: find the 0 after the style and make it 7.
    const size_t nBase = Store(*std::make_unique<CVizoToolbarButton>()).size() - sizeof(int);
    ASSERT_GT(bytes.size(), nBase + 12);
    bytes[nBase + 8] = 7;
    CVizoToolbarComboBoxButton copy;
    ASSERT_EQ(Load(copy, bytes), kArchiveEnd);
    EXPECT_EQ(copy.GetCurSel(), -1);
}

} // namespace

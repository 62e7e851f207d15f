// A dialog template made as a child dialog inside another dialog: its
// controls join the outer dialog's tab order (Tab walks in and out of it),
// groups and mnemonics work across the boundary, and Enter and Esc reach
// the outer dialog's buttons.
#include "SheetTestFixture.h"

namespace {

class COuterDialog : public CDialog {
public:
    explicit COuterDialog(CWnd* pParent) : CDialog(IDD_OUTER, pParent) {}
    int m_nOK = 0;
    int m_nCancel = 0;
    void OnOK() override { ++m_nOK; }
    void OnCancel() override { ++m_nCancel; }
};

class CInnerDialog : public CDialog {
public:
    int m_nPressed = 0;
    afx_msg void OnPress() { ++m_nPressed; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CInnerDialog, CDialog)
    ON_BN_CLICKED(IDC_INNER_PRESS, OnPress)
END_MESSAGE_MAP()

class NestedDialogTest : public SheetTest {
protected:
    void SetUp() override
    {
        SheetTest::SetUp();
        m_outer = std::make_unique<COuterDialog>(&m_owner);
        ASSERT_TRUE(m_outer->Create(IDD_OUTER, &m_owner));
        m_outer->ShowWindow(SW_SHOW);
        m_outer->GetDlgItem(IDC_OUTER_NAME)->SetFocus();
        // The child dialog is made hidden: it must leave the focus alone.
        ASSERT_TRUE(m_inner.Create(IDD_INNER, m_outer.get()));
        EXPECT_EQ(FocusId(), IDC_OUTER_NAME);
        // In the tab order right after the name.
        m_inner.SetWindowPos(m_outer->GetDlgItem(IDC_OUTER_NAME), 10, 30, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
        m_inner.ShowWindow(SW_SHOW);
        m_inner.CheckRadioButton(IDC_INNER_A, IDC_INNER_B, IDC_INNER_B);
    }
    void TearDown() override
    {
        m_outer->DestroyWindow();
        m_outer.reset();
        SheetTest::TearDown();
    }
    std::unique_ptr<COuterDialog> m_outer;
    CInnerDialog m_inner;
};

TEST_F(NestedDialogTest, TheChildDialogHasNoFrameAndSharesItsParentsKeyboard)
{
    EXPECT_EQ(m_inner.GetParent(), m_outer.get());
    EXPECT_TRUE(m_inner.GetStyle() & WS_CHILD);
    EXPECT_FALSE(m_inner.GetStyle() & WS_CAPTION);
    EXPECT_TRUE(m_inner.GetExStyle() & WS_EX_CONTROLPARENT);
    // Its controls sit at their template places inside it.
    CRect rcCity(40, 7, 140, 21);
    m_inner.MapDialogRect(&rcCity);
    CRect rc;
    m_inner.GetDlgItem(IDC_INNER_CITY)->GetWindowRect(&rc);
    m_inner.ScreenToClient(&rc);
    EXPECT_EQ(rc, rcCity);
}

TEST_F(NestedDialogTest, TabWalksIntoTheChildDialogAndOutAgain)
{
    // The checked radio button is its group's tab stop.
    const int order[] = {IDC_INNER_CITY, IDC_INNER_CHECK, IDC_INNER_PRESS, IDC_INNER_B, IDOK, IDCANCEL, IDC_OUTER_NAME};
    for (int id : order) {
        Key(VK_TAB);
        EXPECT_EQ(FocusId(), id);
    }
    for (int i = static_cast<int>(std::size(order)) - 2; i >= 0; --i) {
        Key(VK_TAB, {VK_SHIFT});
        EXPECT_EQ(FocusId(), order[i]);
    }
    // The same order from either dialog's GetNextDlgTabItem: the outer one
    // walks across the boundary, the inner one wraps inside itself.
    CWnd* pB = m_inner.GetDlgItem(IDC_INNER_B);
    EXPECT_EQ(m_outer->GetNextDlgTabItem(pB)->GetDlgCtrlID(), IDOK);
    EXPECT_EQ(m_outer->GetNextDlgTabItem(m_outer->GetDlgItem(IDC_OUTER_NAME))->GetDlgCtrlID(), IDC_INNER_CITY);
    EXPECT_EQ(m_inner.GetNextDlgTabItem(pB)->GetDlgCtrlID(), IDC_INNER_CITY);
    // A hidden child dialog takes no turn.
    m_inner.ShowWindow(SW_HIDE);
    EXPECT_EQ(m_outer->GetNextDlgTabItem(m_outer->GetDlgItem(IDC_OUTER_NAME))->GetDlgCtrlID(), IDOK);
}

TEST_F(NestedDialogTest, GroupsStayInsideTheChildDialog)
{
    // The radio group is the child dialog's last; the outer OK after it has
    // no WS_GROUP, yet the group ends with the child dialog.
    CWnd* pA = m_inner.GetDlgItem(IDC_INNER_A);
    CWnd* pB = m_inner.GetDlgItem(IDC_INNER_B);
    EXPECT_EQ(m_outer->GetNextDlgGroupItem(pB), pA);
    EXPECT_EQ(m_outer->GetNextDlgGroupItem(pA, TRUE), pB);
    EXPECT_EQ(m_inner.GetNextDlgGroupItem(pA), pB);
    // Arrows move and choose within it.
    pB->SetFocus();
    Key(VK_DOWN);
    EXPECT_EQ(FocusId(), IDC_INNER_A);
    EXPECT_EQ(m_inner.IsDlgButtonChecked(IDC_INNER_A), 1u);
    EXPECT_EQ(m_inner.IsDlgButtonChecked(IDC_INNER_B), 0u);
}

TEST_F(NestedDialogTest, EnterEscAndMnemonicsReachAcrossTheBoundary)
{
    // Enter in the child's edit is the outer dialog's default button.
    m_inner.GetDlgItem(IDC_INNER_CITY)->SetFocus();
    Key(VK_RETURN);
    EXPECT_EQ(m_outer->m_nOK, 1);
    EXPECT_EQ(m_inner.m_nPressed, 0);
    // On a push button of the child, Enter clicks that button for the child.
    m_inner.GetDlgItem(IDC_INNER_PRESS)->SetFocus();
    Key(VK_RETURN);
    EXPECT_EQ(m_inner.m_nPressed, 1);
    EXPECT_EQ(m_outer->m_nOK, 1);
    // Esc anywhere cancels the outer dialog.
    m_inner.GetDlgItem(IDC_INNER_CITY)->SetFocus();
    Key(VK_ESCAPE);
    EXPECT_EQ(m_outer->m_nCancel, 1);
    // The child's labels and buttons answer Alt+letter from the outer dialog.
    m_outer->GetDlgItem(IDC_OUTER_NAME)->SetFocus();
    Key('C', {VK_MENU});
    EXPECT_EQ(FocusId(), IDC_INNER_CITY);
    Key('P', {VK_MENU});
    EXPECT_EQ(m_inner.m_nPressed, 2);
    // Typing in the child's edit stays text.
    m_inner.GetDlgItem(IDC_INNER_CITY)->SetFocus();
    Text(L"rome");
    EXPECT_STREQ(TextOf(m_inner.GetDlgItem(IDC_INNER_CITY)->m_hWnd).GetString(), L"rome");
}

} // namespace

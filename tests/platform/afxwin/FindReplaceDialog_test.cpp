// The modeless Find and Replace dialogs: what the owner is told for each
// button, the options the caller takes away, and the end of the dialog.
#include "AfxWinTestFixture.h"

#include "FindReplaceDialog.h"

#include <vector>

namespace {

// Drives the modeless find and replace dialog through its own controls and checks what the owner
// window is told. Each test creates the dialog on the heap with m_owner as parent, edits controls
// and clicks buttons with sent messages. The registered message therefore reaches CFindOwnerWnd,
// and a notice is appended, before the click returns, so the tests read the notices by index
// without pumping a queue. The dialog object goes with its window, so its pointer is used only
// while that window exists.
struct FR_NOTICE {
    DWORD dwFlags;
    CString strFind, strReplace;
    CFindReplaceDialog* pNotifier;
};

// An owner that records every "commdlg_FindReplace" it is sent.
class CFindOwnerWnd : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // A registered message gets its number at run time, so it cannot be a case label; the
        // static asks for it once.
        static const UINT s_msg = ::RegisterWindowMessageW(FINDMSGSTRING);
        if (message == s_msg) {
            const auto* fr = reinterpret_cast<FINDREPLACE*>(lParam);
            // The texts are copied into CString members here because the FINDREPLACE buffers
            // belong to the dialog, which rewrites them at later clicks and goes away at the end.
            notices.push_back({fr->Flags, fr->lpstrFindWhat, fr->lpstrReplaceWith, CFindReplaceDialog::GetNotifier(lParam)});
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<FR_NOTICE> notices;
};

class FindReplaceDialogTest : public AfxWinTest {
protected:
    void SetUp() override
    {
        AfxWinTest::SetUp();
        ASSERT_TRUE(m_owner.CreateEx(0, nullptr, L"owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 600, 400, nullptr,
                                     nullptr));
    }
    void TearDown() override
    {
        m_owner.DestroyWindow();
        AfxWinTest::TearDown();
    }
    static void Click(CWnd* pDlg, int nId)
    {
        // This has the form of a real button notification: id in the low word, BN_CLICKED in the
        // high word, the button's handle in lParam.
        pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(pDlg->m_hWnd, nId)));
    }
    CFindOwnerWnd m_owner;
};

TEST_F(FindReplaceDialogTest, FindNextTellsTheOwnerTheTextAndTheOptions)
{
    auto* pDlg = new CFindReplaceDialog;
    ASSERT_TRUE(pDlg->Create(TRUE, L"ann", nullptr, FR_DOWN | FR_MATCHCASE, &m_owner));
    EXPECT_TRUE(pDlg->IsWindowVisible());
    CString strText;
    pDlg->GetDlgItemText(AFX_IDC_FR_FINDWHAT, strText);
    EXPECT_EQ(CString(L"ann"), strText);
    EXPECT_EQ(static_cast<UINT>(BST_CHECKED), pDlg->IsDlgButtonChecked(AFX_IDC_FR_MATCHCASE));
    EXPECT_EQ(static_cast<UINT>(BST_CHECKED), pDlg->IsDlgButtonChecked(AFX_IDC_FR_DOWN));
    EXPECT_EQ(nullptr, pDlg->GetDlgItem(AFX_IDC_FR_REPLACE)); // a Find dialog

    pDlg->SetDlgItemText(AFX_IDC_FR_FINDWHAT, L"bob");
    pDlg->CheckDlgButton(AFX_IDC_FR_MATCHCASE, BST_UNCHECKED);
    pDlg->CheckDlgButton(AFX_IDC_FR_WHOLEWORD, BST_CHECKED);
    // CheckDlgButton changes just the button it names, so the radio pair has to be switched by
    // hand: Down off, then Up on.
    pDlg->CheckDlgButton(AFX_IDC_FR_DOWN, BST_UNCHECKED);
    pDlg->CheckDlgButton(AFX_IDC_FR_UP, BST_CHECKED);
    Click(pDlg, IDOK);
    ASSERT_EQ(1u, m_owner.notices.size());
    // The whole value is compared, which shows that FR_DOWN and FR_MATCHCASE from Create are gone
    // and the flags follow the controls.
    EXPECT_EQ(static_cast<DWORD>(FR_FINDNEXT | FR_WHOLEWORD), m_owner.notices[0].dwFlags);
    EXPECT_EQ(CString(L"bob"), m_owner.notices[0].strFind);
    EXPECT_EQ(pDlg, m_owner.notices[0].pNotifier);
    EXPECT_FALSE(pDlg->SearchDown());
    EXPECT_TRUE(pDlg->MatchWholeWord());

    // An empty text cannot be searched for.
    pDlg->SetDlgItemText(AFX_IDC_FR_FINDWHAT, L"");
    EXPECT_FALSE(pDlg->GetDlgItem(IDOK)->IsWindowEnabled());

    // Closing tells the owner before the window (and the object) goes.
    const HWND hDlg = pDlg->m_hWnd;
    pDlg->SendMessage(WM_CLOSE);
    ASSERT_EQ(2u, m_owner.notices.size());
    // Option bits such as FR_WHOLEWORD may still be set, so the mask keeps the two action bits;
    // FR_FINDNEXT must not linger from the earlier click.
    EXPECT_EQ(static_cast<DWORD>(FR_DIALOGTERM), m_owner.notices[1].dwFlags & (FR_DIALOGTERM | FR_FINDNEXT));
    EXPECT_FALSE(::IsWindow(hDlg));
}

TEST_F(FindReplaceDialogTest, ReplaceButtonsAndRemovedOptions)
{
    auto* pDlg = new CFindReplaceDialog;
    // The two flags act differently: FR_HIDEWHOLEWORD takes its check box out of sight, while
    // FR_NOMATCHCASE disables its own.
    ASSERT_TRUE(pDlg->Create(FALSE, L"a", L"b", FR_DOWN | FR_HIDEWHOLEWORD | FR_NOMATCHCASE, &m_owner));
    EXPECT_FALSE(pDlg->GetDlgItem(AFX_IDC_FR_WHOLEWORD)->IsWindowVisible());
    EXPECT_FALSE(pDlg->GetDlgItem(AFX_IDC_FR_MATCHCASE)->IsWindowEnabled());
    pDlg->SetDlgItemText(AFX_IDC_FR_REPLACEWITH, L"c");
    Click(pDlg, AFX_IDC_FR_REPLACE);
    Click(pDlg, AFX_IDC_FR_REPLACEALL);
    ASSERT_EQ(2u, m_owner.notices.size());
    EXPECT_TRUE(m_owner.notices[0].dwFlags & FR_REPLACE);
    EXPECT_TRUE(m_owner.notices[1].dwFlags & FR_REPLACEALL);
    EXPECT_FALSE(m_owner.notices[1].dwFlags & FR_REPLACE);
    EXPECT_TRUE(m_owner.notices[1].dwFlags & FR_DOWN); // a replace searches down
    EXPECT_EQ(CString(L"c"), m_owner.notices[1].strReplace);
    EXPECT_EQ(CString(L"a"), m_owner.notices[1].strFind);
    pDlg->DestroyWindow();
}

TEST_F(FindReplaceDialogTest, LongTextsAreCutToTheBuffer)
{
    auto* pDlg = new CFindReplaceDialog;
    const CString strLong(L'x', 500);
    ASSERT_TRUE(pDlg->Create(TRUE, strLong, nullptr, FR_DOWN, &m_owner));
    // wFindWhatLen counts the terminating null, so a buffer of n characters keeps n - 1 of the
    // 500. The limit is checked for the text given to Create and then for text set in the control.
    EXPECT_EQ(pDlg->m_fr.wFindWhatLen - 1, pDlg->GetFindString().GetLength());
    pDlg->SetDlgItemText(AFX_IDC_FR_FINDWHAT, strLong);
    Click(pDlg, IDOK);
    ASSERT_EQ(1u, m_owner.notices.size());
    EXPECT_EQ(pDlg->m_fr.wFindWhatLen - 1, m_owner.notices[0].strFind.GetLength());
    pDlg->DestroyWindow();
}

} // namespace

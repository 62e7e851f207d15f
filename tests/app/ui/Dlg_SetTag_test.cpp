/*
 * Drives a modeless tag dialog with synthetic OK and Cancel clicks and checks the state it leaves
 * behind. Blank input must raise one message box and keep the window up, while other input is
 * trimmed, stored and hides the window.
 */
#include "Dlg_SetTag.h"

#include "BrowserTestSupport.h"

#include <cwctype>

class SetTagDialogTest : public BrowserUiTest {};

TEST_F(SetTagDialogTest, ProposesTodayAndTrimsOrRefuses)
{
    struct Case {
        const wchar_t* typed;
        bool accepted;
        const wchar_t* tag;
    };
    // Refused rows carry a null tag because only the accepted branch reads it.
    const Case cases[] = {
        {L"   ", false, nullptr},
        {L"", false, nullptr},
        {L"  spring list\t", true, L"spring list"},
    };
    for (const Case& c : cases) {
        CDlg_SetTag dialog(&m_parent);
        ASSERT_TRUE(dialog.Create(CDlg_SetTag::IDD, &m_parent));
        dialog.ShowWindow(SW_SHOW);
        CString proposed;
        dialog.GetDlgItemText(1012, proposed);
        // A wrong length ends the test here, before proposed[0] is read.
        ASSERT_EQ(proposed.GetLength(), 8);
        EXPECT_EQ(proposed, CDlg_SetTag::TodayTag());
        EXPECT_TRUE(std::iswdigit(proposed[0]) && proposed[0] == L'2'); // year first

        CMessageBoxRecorder boxes;
        dialog.SetDlgItemText(1012, c.typed);
        // SendMessage returns only after the click is handled, so the results can be checked at
        // once.
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        EXPECT_EQ(dialog.m_bAccepted != 0, c.accepted) << static_cast<const void*>(c.typed);
        if (c.accepted) {
            EXPECT_EQ(dialog.m_strTag, c.tag);
            EXPECT_FALSE(dialog.IsWindowVisible());
            EXPECT_TRUE(boxes.Texts().empty());
        } else {
            EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Please input tag!"});
            EXPECT_TRUE(dialog.IsWindowVisible());
        }
        dialog.DestroyWindow();
    }

    CDlg_SetTag cancelled(&m_parent);
    ASSERT_TRUE(cancelled.Create(CDlg_SetTag::IDD, &m_parent));
    cancelled.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    EXPECT_EQ(cancelled.m_bAccepted, 0);
    cancelled.DestroyWindow();
}

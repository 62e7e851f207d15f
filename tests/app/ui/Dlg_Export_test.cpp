/*
 * Runs the export dialog on a real database and checks the file it writes and what the user is
 * asked or told. A subclass replaces the file chooser, the closing question and the opener with
 * scripted answers and records. A test seeds rows, opens the dialog, clicks OK, and then pumps
 * messages while advancing the manual clock until the dialog hides itself. Only after that are the
 * file, the question count and the message boxes examined.
 */
#include "Dlg_Export.h"

#include "BrowserTestSupport.h"

namespace Dlg_Export_test {

// The export dialog with the file chooser and the completion question
// answered by the test.
class CScriptedExport : public CDlg_Export {
public:
    CString m_strChosen;
    bool m_bChoose = true;
    int m_nAsked = 0;
    bool m_bOpen = false;
    std::vector<CString> m_opened;
    // The state of OK and Cancel seen when the worker's completion arrived.
    BOOL m_bOkEnabledAtDone = TRUE;

protected:
    bool ChooseFile(CString& strPath) override
    {
        // The path is filled in even when the choice is refused; the return value alone says
        // whether the user cancelled.
        strPath = m_strChosen;
        return m_bChoose;
    }
    bool AskToOpen() override
    {
        ++m_nAsked;
        // Sampled during the question because the dialog closes afterwards. If either button is
        // enabled the result is true, and the initial TRUE makes the check fail if the question
        // never came.
        m_bOkEnabledAtDone = GetDlgItem(IDOK)->IsWindowEnabled() || GetDlgItem(IDCANCEL)->IsWindowEnabled();
        return m_bOpen;
    }
    void OpenFile(const CString& strPath) override { m_opened.push_back(strPath); }
};

} // namespace Dlg_Export_test

using namespace Dlg_Export_test;

class ExportDialogTest : public BrowserUiTest {
protected:
    void TearDown() override
    {
        // The dialog goes first, while its parent window and the database still exist; the base
        // class takes those down.
        if (m_dialog) {
            m_dialog->DestroyWindow();
            m_dialog.reset();
        }
        BrowserUiTest::TearDown();
    }
    CScriptedExport& Open(int fileType, const std::string& path)
    {
        m_dialog = std::make_unique<CScriptedExport>();
        m_dialog->m_nFileType = fileType;
        m_dialog->m_nTotal = 1; // the browser's count; the dialog counts the table itself
        // Widens the path byte by byte, which is right for ASCII paths only.
        m_dialog->m_strChosen = CString(std::wstring(path.begin(), path.end()).c_str());
        EXPECT_TRUE(m_dialog->Create(CDlg_Export::IDD, &m_parent));
        m_dialog->ShowWindow(SW_SHOW);
        Pump();
        return *m_dialog;
    }
    void Click(int id)
    {
        m_dialog->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                              reinterpret_cast<LPARAM>(::GetDlgItem(m_dialog->GetSafeHwnd(), id)));
    }
    // Runs the timer until the dialog has closed itself.
    bool WaitClosed()
    {
        // Each round moves the manual clock on by 300, so the dialog's timer can fire. PumpUntil
        // still measures real time and gives up after ten seconds.
        return PumpUntil([this] {
            PlatformAdvanceClock(300);
            return !m_dialog->IsWindowVisible();
        });
    }
    std::unique_ptr<CScriptedExport> m_dialog;
};

TEST_F(ExportDialogTest, WritesEveryRowWithTheChosenFields)
{
    Seed(3, "t", "mail.ru", "mx1.mail.ru|mx2.mail.ru", "Mail.RU");
    const std::string path = m_folder.File("all.csv");
    CScriptedExport& dialog = Open(1, path);
    CString total;
    dialog.GetDlgItemText(1002, total);
    // The dialog was given a total of 1, so the 3 shows that it counted the table.
    EXPECT_EQ(total, L"Total number of email: 3");
    EXPECT_FALSE(dialog.GetDlgItem(1018)->IsWindowEnabled());

    // "All" sets both optional fields.
    static_cast<CButton*>(dialog.GetDlgItem(1017))->SetCheck(BST_CHECKED);
    // SetCheck changes the mark without notifying the dialog, so the click is sent separately to
    // run its handler.
    Click(1017);
    EXPECT_EQ(static_cast<CButton*>(dialog.GetDlgItem(1020))->GetCheck(), BST_CHECKED);
    EXPECT_EQ(static_cast<CButton*>(dialog.GetDlgItem(1023))->GetCheck(), BST_CHECKED);

    dialog.m_bOpen = true;
    Click(IDOK);
    // Nothing is pumped between the click and WaitClosed, so these checks see the dialog in its
    // writing state even if the worker is quick.
    EXPECT_TRUE(dialog.IsExporting());
    EXPECT_FALSE(dialog.GetDlgItem(IDOK)->IsWindowEnabled());
    EXPECT_FALSE(dialog.GetDlgItem(IDCANCEL)->IsWindowEnabled());
    Click(IDCANCEL); // refused while writing
    EXPECT_TRUE(dialog.IsWindowVisible());
    ASSERT_TRUE(WaitClosed());
    EXPECT_EQ(dialog.m_nAsked, 1);
    EXPECT_FALSE(dialog.m_bOkEnabledAtDone);
    ASSERT_EQ(dialog.m_opened.size(), 1u);
    EXPECT_EQ(ReadFileBytes(path), "u0@mail.ru,Mail.RU,mx1.mail.ru|mx2.mail.ru\r\n"
                                   "u1@mail.ru,Mail.RU,mx1.mail.ru|mx2.mail.ru\r\n"
                                   "u2@mail.ru,Mail.RU,mx1.mail.ru|mx2.mail.ru\r\n");
}

TEST_F(ExportDialogTest, CancelledChoiceAndFailuresAskNothing)
{
    Seed(2);
    const std::string path = m_folder.File("keep.txt");
    WriteFileBytes(path, "older export\r\n");
    CScriptedExport& dialog = Open(0, path);

    dialog.m_bChoose = false;
    Click(IDOK);
    // Cancelling the chooser starts no export and leaves OK enabled, which lets the same dialog be
    // used again below.
    EXPECT_FALSE(dialog.IsExporting());
    EXPECT_TRUE(dialog.GetDlgItem(IDOK)->IsWindowEnabled());

    // The database turns unreadable: an error, no question, the old file stays.
    g_EmailDatabase.CloseConnection();
    WriteFileBytes(m_dbPath, std::string(4096, 'e'));
    CMessageBoxRecorder boxes;
    dialog.m_bChoose = true;
    Click(IDOK);
    ASSERT_TRUE(WaitClosed());
    EXPECT_EQ(dialog.m_nAsked, 0);
    const std::vector<std::string> texts = boxes.Texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), "The emails could not be exported to the selected file!");
    // A failed export must not truncate or replace the file already at the chosen path.
    EXPECT_EQ(ReadFileBytes(path), "older export\r\n");
}

TEST_F(ExportDialogTest, UncreatableFileIsReported)
{
    Seed(1);
    CScriptedExport& dialog = Open(0, m_folder.File("no/such/folder/x.txt"));
    CMessageBoxRecorder boxes;
    Click(IDOK);
    ASSERT_TRUE(WaitClosed());
    EXPECT_EQ(dialog.m_nAsked, 0);
    // The file and the cause are named.
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Failed to create the selected file \"" +
                                                      m_folder.File("no/such/folder/x.txt") +
                                                      "\": the folder does not exist."});
}

// The desktop utilities driven through their real dialogs: an owner window
// plays the user's steps each time a modal dialog falls idle, and message
// boxes are recorded and answered from a script.
#include "VizoDesktopUtils.h"

#include "FileApi.h"
#include "FileDialog.h"
#include "MessageBox.h"
#include "ThreadState.h"
#include "WindowSystem.h"

#include <gtest/gtest.h>

#include <cwctype>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>

namespace {

// Drives a modal dialog from inside its own message loop. Windows sends WM_ENTERIDLE to a dialog's
// owner when the dialog's queue runs empty, so each such message plays one step against the dialog
// handle it carries. Play must load the steps before the call that opens the dialog, because that
// call does not return until the dialog closes.
class CDesktopScriptOwner : public CWnd {
public:
    using Step = std::function<void(HWND hDlg)>;
    void Play(std::vector<Step> steps)
    {
        m_steps = std::move(steps);
        m_nNext = 0;
        m_bRanOut = false;
    }
    // Set when a dialog went idle with no step left and had to be cancelled; TearDown reports it.
    // Play clears it.
    bool m_bRanOut = false;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_ENTERIDLE && wParam == MSGF_DIALOGBOX) {
            HWND hDlg = reinterpret_cast<HWND>(lParam);
            if (m_nNext < m_steps.size()) {
                // The step is copied and the index advanced before the call, so an idle message
                // that arrives while the step is running gets the following step, and a step that
                // calls Play does not destroy the function being executed.
                const Step step = m_steps[m_nNext++];
                step(hDlg);
            } else {
                // Cancelling ends a dialog that the script left open; otherwise the test would
                // hang in the modal loop.
                m_bRanOut = true;
                ::PostMessageW(hDlg, WM_COMMAND, IDCANCEL, 0);
            }
            ::PostMessageW(hDlg, WM_NULL, 0, 0);
            // The WM_NULL just posted does nothing itself, but it gives the modal loop a message
            // to handle, after which the loop goes idle again and asks for the next step. Without
            // it the loop could wait for input that never comes.
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

private:
    std::vector<Step> m_steps;
    size_t m_nNext = 0;
};

// Gives each test an application, a visible owner window, a temporary folder with four small files
// and a recording message box handler. TearDown undoes these and also checks that the script
// sufficed and that no window was left behind.
class DesktopUtilsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PlatformSetManualClock(true);
        char tmpl[] = "/tmp/desktop-utils-XXXXXX";
        // mkdtemp replaces the X characters in tmpl itself, so the buffer must be a writable
        // array, and it holds the real folder name only after this call.
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        m_root = std::filesystem::path(tmpl).wstring();
        m_app = std::make_unique<CWinApp>(L"Desktop Utils Test");
        m_app->InitApplication();
        ASSERT_TRUE(m_owner.CreateEx(0, nullptr, L"owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 900, 700, nullptr, nullptr));
        // SelectFileToSave and SelectFileToOpen take no owner argument, so the script window is
        // made the main window for their dialogs' idle messages to reach it.
        m_app->m_pMainWnd = &m_owner;
        m_oldBox = PlatformSetMessageBoxHandler([this](HWND, LPCWSTR text, LPCWSTR caption, UINT type) {
            m_boxes.push_back({text ? text : L"", caption ? caption : L""});
            // With no scripted answer, a Yes/No box gets No and any other box gets OK, so an
            // unexpected replace question never passes as agreement.
            int answer = (type & MB_TYPEMASK) == MB_YESNO ? IDNO : IDOK;
            if (!m_answers.empty()) {
                answer = m_answers.front();
                m_answers.pop_front();
            }
            return answer;
        });
        // The upper-case A.CSV tests matching without regard to case, a.pdf is the file the open
        // filter must leave out, and list.txt is the one a save would replace.
        for (const wchar_t* f : {L"/A.CSV", L"/a.pdf", L"/notes.txt", L"/list.txt"})
            std::ofstream(std::filesystem::path(m_root + f)) << "x";
    }
    void TearDown() override
    {
        // The handler captured this, so it is taken out before the fixture goes away.
        PlatformSetMessageBoxHandler(m_oldBox);
        EXPECT_FALSE(m_owner.m_bRanOut) << "the script ended before the dialog did";
        m_app->m_pMainWnd = nullptr;
        m_owner.DestroyWindow();
        m_app.reset();
        EXPECT_EQ(PlatformDestroyThreadWindows(), 0) << "a test left windows behind";
        MSG m;
        // Drops whatever is still queued, such as a WM_NULL posted to a dialog that has since
        // closed, so the next test starts with an empty queue.
        while (::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        }
        AfxUnlockTempMaps(TRUE);
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }

    // Replaces the name field's text and presses Enter.
    static void Enter(HWND hDlg, const std::wstring& text)
    {
        ::SetFocus(::GetDlgItem(hDlg, AFX_IDC_FILE_NAME));
        ::SendDlgItemMessageW(hDlg, AFX_IDC_FILE_NAME, EM_SETSEL, 0, -1);
        for (wchar_t ch : text) {
            // Virtual key codes of letters and digits equal their upper-case ASCII codes: 'r' is
            // sent as key 'R' (0x52) with the character 'r'. Everything else, such as '/', '.' or
            // '-', shares one key code, and the character passed along tells them apart.
            const UINT vk = std::iswalnum(static_cast<wint_t>(ch)) ? static_cast<UINT>(std::towupper(ch)) : VK_OEM_2;
            PlatformTestKey(vk, true, ch);
            PlatformTestKey(vk, false);
        }
        PlatformTestTypeKey(VK_RETURN);
    }
    // Reads a list box or a combo box alike: the caller passes the count, length and text messages
    // of that control class. The length excludes the terminator, hence the extra element.
    static std::vector<std::wstring> Items(HWND hDlg, int nID, UINT nCount, UINT nLen, UINT nGet)
    {
        HWND h = ::GetDlgItem(hDlg, nID);
        std::vector<std::wstring> items;
        const int n = static_cast<int>(::SendMessageW(h, nCount, 0, 0));
        for (int i = 0; i < n; ++i) {
            std::vector<wchar_t> buf(static_cast<size_t>(::SendMessageW(h, nLen, i, 0)) + 1);
            ::SendMessageW(h, nGet, i, reinterpret_cast<LPARAM>(buf.data()));
            items.emplace_back(buf.data());
        }
        return items;
    }
    static std::wstring Caption(HWND hDlg)
    {
        wchar_t buf[128] = {};
        ::GetWindowTextW(hDlg, buf, 128);
        return buf;
    }

    struct Box {
        std::wstring strText;
        std::wstring strCaption;
    };
    std::wstring m_root;
    std::unique_ptr<CWinApp> m_app;
    CDesktopScriptOwner m_owner;
    MessageBoxHandler m_oldBox;
    std::vector<Box> m_boxes;
    std::deque<int> m_answers;
};

TEST_F(DesktopUtilsTest, SaveAddsTheExtensionUnlessTheNameEndsWithIt)
{
    struct Case {
        const wchar_t* typed;
        const wchar_t* path; // below the test folder
        const wchar_t* name;
    };
    // An extension counts as present whatever its case, and then nothing is added. A different one
    // does not count, so "a.csv" gains ".txt". The returned name stays as typed, without the added
    // extension.
    const Case cases[] = {
        {L"REPORT.TXT", L"/REPORT.TXT", L"REPORT.TXT"},
        {L"fresh", L"/fresh.txt", L"fresh"},
        {L"a.csv", L"/a.csv.txt", L"a.csv"},
    };
    for (const Case& c : cases) {
        CString path = L"unchanged", name = L"unchanged";
        m_owner.Play({
            [&](HWND hDlg) {
                EXPECT_EQ(Caption(hDlg), L"Save As");
                EXPECT_EQ(Items(hDlg, AFX_IDC_FILE_TYPE, CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT),
                          (std::vector<std::wstring>{L"txt files (*.txt)"}));
                Enter(hDlg, m_root); // a typed folder opens
            },
            [&](HWND hDlg) { Enter(hDlg, c.typed); },
        });
        ASSERT_TRUE(SelectFileToSave(L"txt", path, name)) << c.typed;
        EXPECT_STREQ(path.GetString(), (m_root + c.path).c_str());
        EXPECT_STREQ(name.GetString(), c.name);
    }
    EXPECT_TRUE(m_boxes.empty());

    // Cancelled: false, results untouched.
    CString path = L"kept", name = L"kept";
    m_owner.Play({[](HWND) { PlatformTestTypeKey(VK_ESCAPE); }});
    EXPECT_FALSE(SelectFileToSave(L"txt", path, name));
    EXPECT_STREQ(path.GetString(), L"kept");
    EXPECT_STREQ(name.GetString(), L"kept");
}

TEST_F(DesktopUtilsTest, SaveAsksBeforeReplacingTheNameActuallyWritten)
{
    // "list" becomes "list.txt", which exists: the question is about that
    // file; No keeps the dialog, Yes takes it.
    std::ofstream(std::filesystem::path(m_root + L"/plain")) << "x"; // "plain" exists, "plain.txt" does not
    // Answers are used in order: the first "list" is refused, so the dialog stays open and goes
    // idle again for the second step, whose question is accepted.
    m_answers = {IDNO, IDYES};
    CString path, name;
    m_owner.Play({
        [&](HWND hDlg) { Enter(hDlg, m_root + L"/list"); },
        [&](HWND hDlg) {
            EXPECT_EQ(m_boxes.size(), 1u) << "No keeps the dialog";
            Enter(hDlg, m_root + L"/list");
        },
    });
    ASSERT_TRUE(SelectFileToSave(L"txt", path, name));
    EXPECT_STREQ(path.GetString(), (m_root + L"/list.txt").c_str());
    ASSERT_EQ(m_boxes.size(), 2u);
    EXPECT_EQ(m_boxes[0].strText, m_root + L"/list.txt already exists.\nDo you want to replace it?");
    EXPECT_EQ(m_boxes[0].strCaption, L"Save As");

    // A name that exists only without the extension is no question.
    m_boxes.clear();
    m_owner.Play({[&](HWND hDlg) { Enter(hDlg, m_root + L"/plain"); }});
    ASSERT_TRUE(SelectFileToSave(L"txt", path, name));
    EXPECT_STREQ(path.GetString(), (m_root + L"/plain.txt").c_str());
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(DesktopUtilsTest, OpenListsTheFilterFilesAndAnswersThePath)
{
    const wchar_t kFilter[] = L"Email files(*.txt;*.csv;*.xls;*.xlsx;*.doc;*.docx;)|*.txt;*.csv;*.xls;*.xlsx;*.doc;*.docx;|";
    CString path = L"kept";
    m_owner.Play({
        [&](HWND hDlg) {
            EXPECT_EQ(Caption(hDlg), L"Open");
            Enter(hDlg, m_root);
        },
        [&](HWND hDlg) {
            // Checked in a second step, after the typed folder has opened. A.CSV is listed
            // although the pattern is *.csv.
            EXPECT_EQ(Items(hDlg, AFX_IDC_FILE_LIST, LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT),
                      (std::vector<std::wstring>{L"A.CSV", L"list.txt", L"notes.txt"}))
                << "a.pdf is not listed";
            PlatformTestTypeKey(VK_ESCAPE);
        },
    });
    EXPECT_FALSE(SelectFileToOpen(kFilter, path));
    EXPECT_STREQ(path.GetString(), L"kept");

    m_owner.Play({[&](HWND hDlg) { Enter(hDlg, m_root + L"/A.CSV"); }});
    ASSERT_TRUE(SelectFileToOpen(kFilter, path));
    EXPECT_STREQ(path.GetString(), (m_root + L"/A.CSV").c_str());
}

TEST_F(DesktopUtilsTest, BrowseForFolderIsTitledAndKeepsTheTextWhenCancelled)
{
    std::filesystem::create_directory(std::filesystem::path(m_root + L"/out"));
    CString folder = L"kept";
    m_owner.Play({
        [&](HWND hDlg) {
            // The title is the instruction above the list, under the browser's own caption.
            EXPECT_EQ(Caption(hDlg), L"Browse For Folder");
            wchar_t words[64] = {};
            ::GetWindowTextW(::GetDlgItem(hDlg, AFX_IDC_FILE_INSTRUCTION), words, 64);
            EXPECT_STREQ(words, L"Select file path");
            EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(hDlg, AFX_IDC_FILE_NAME))) << "the path field";
            EXPECT_TRUE(::GetDlgItem(hDlg, AFX_IDC_FILE_NEWFOLDER)) << "Make New Folder";
            PlatformTestTypeKey(VK_ESCAPE);
        },
    });
    EXPECT_FALSE(BrowseForFolder(m_owner.m_hWnd, folder));
    EXPECT_STREQ(folder.GetString(), L"kept");

    m_owner.Play({[&](HWND hDlg) { Enter(hDlg, m_root + L"/out"); }});
    ASSERT_TRUE(BrowseForFolder(m_owner.m_hWnd, folder));
    EXPECT_STREQ(folder.GetString(), (m_root + L"/out").c_str());
}

TEST_F(DesktopUtilsTest, PlaceControlMovesAndSizesByItsRules)
{
    CWnd& dlg = m_owner;
    CWnd edit;
    ASSERT_TRUE(edit.CreateEx(0, L"Edit", L"", WS_CHILD | WS_VISIBLE, CRect(5, 5, 65, 25), &dlg, 42));
    struct Case {
        int left, top, right, bottom;
        CRect expected; // in the dialog's client area
    };
    // The cases build on each other, as all move the same control. It starts 60 x 20, so the first
    // gives right 30 + 60 = 90 and bottom 40 + 20 = 60. The second sets the width to 110 - 10 =
    // 100, which the third keeps while the height becomes 52 - 12 = 40. A right or bottom of 0
    // means that size is kept.
    const Case cases[] = {
        {30, 40, 0, 0, CRect(30, 40, 90, 60)},     // moved, size kept
        {10, 12, 110, 0, CRect(10, 12, 110, 32)},  // new width only
        {10, 12, 0, 52, CRect(10, 12, 110, 52)},   // new height only (width as it now is)
        {1, 2, 31, 22, CRect(1, 2, 31, 22)},
    };
    for (const Case& c : cases) {
        int right = -1, bottom = -1;
        PlaceControl(&dlg, 42, c.left, c.top, c.right, c.bottom, right, bottom);
        CRect rc;
        edit.GetWindowRect(&rc);
        // GetWindowRect answers in screen coordinates, while the expected rectangles are relative
        // to the client area.
        dlg.ScreenToClient(&rc);
        EXPECT_EQ(rc, c.expected);
        EXPECT_EQ(right, c.expected.right);
        EXPECT_EQ(bottom, c.expected.bottom);
    }
    // No such control: nothing moves and the outputs stay as they were.
    int right = -7, bottom = -7;
    PlaceControl(&dlg, 43, 0, 0, 10, 10, right, bottom);
    PlaceControl(nullptr, 42, 0, 0, 10, 10, right, bottom);
    EXPECT_EQ(right, -7);
    EXPECT_EQ(bottom, -7);
    // The edit object is local and gone by the time TearDown destroys the owner, so its window is
    // destroyed here first.
    edit.DestroyWindow();
}

TEST(DesktopUtilsText, IntToWideTextIsDecimal)
{
    // The smallest int is written as a subtraction because 2147483648 does not fit an int. It has
    // no positive counterpart, so a conversion that merely negates its input would fail on it.
    const std::pair<int, const wchar_t*> cases[] = {{0, L"0"}, {42, L"42"}, {-7, L"-7"}, {2147483647, L"2147483647"}, {-2147483647 - 1, L"-2147483648"}};
    for (const auto& [value, text] : cases)
        EXPECT_STREQ(IntToWideText(value).GetString(), text);
}

} // namespace

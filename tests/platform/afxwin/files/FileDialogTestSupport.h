// Fixture of the file-dialog tests: a small folder tree, an owner window
// that plays a script of user steps each time a modal dialog falls idle
// (WM_ENTERIDLE), and a message-box recorder with scripted answers.
#pragma once

#include "AfxWinTestFixture.h"
#include "CommDlg.h"
#include "FileApi.h"
#include "FileDialog.h"
#include "NewTypeDlg.h"

#include <algorithm>
#include <cwctype>
#include <deque>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

// Plays one step per idle turn of the modal loop it owns. A step always ends
// with something queued, so the loop never waits for input that will not
// come; a script that runs out cancels the dialog and says so.
class CScriptOwner : public CWnd {
public:
    using Step = std::function<void(HWND hDlg)>;
    std::vector<Step> m_steps;
    // Index of the next step to play. Once it equals m_steps.size() the script is used up, and a
    // further idle turn cancels the dialog.
    size_t m_nNext = 0;
    // Set in WindowProc, cleared by Play and checked in TearDown, so a script that is too short
    // fails the test even if the test expected IDCANCEL.
    bool m_bRanOut = false;

    // Call this before each modal call, since a finished script does not rewind itself. Steps
    // usually capture the test's locals by reference, so those locals must outlive the modal call.
    void Play(std::vector<Step> steps)
    {
        m_steps = std::move(steps);
        m_nNext = 0;
        m_bRanOut = false;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The modal loop sends this to the dialog's owner when its queue is empty, with the
        // dialog's handle in lParam. Idle turns of other kinds, such as a menu's, go to the base
        // class.
        if (message == WM_ENTERIDLE && wParam == MSGF_DIALOGBOX) {
            HWND hDlg = reinterpret_cast<HWND>(lParam);
            if (m_nNext < m_steps.size()) {
                // The step is copied and the index moved on before the call. A step that leads
                // back into this handler then gets the next step rather than itself, and a step
                // that calls Play does not destroy the function being run.
                const Step step = m_steps[m_nNext++];
                step(hDlg);
            } else {
                m_bRanOut = true;
                ::PostMessageW(hDlg, WM_COMMAND, IDCANCEL, 0);
            }
            ::PostMessageW(hDlg, WM_NULL, 0, 0);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Tests hand a script to m_owner, run the dialog modally, then check the result and the boxes
// recorded in m_boxes. SetUp has to finish first, because the dialogs need the owner window, the
// message-box handler and the folder tree.
class FileDialogTest : public AfxWinTest {
protected:
    void SetUp() override
    {
        AfxWinTest::SetUp();
        m_app = std::make_unique<CWinApp>(L"Files Test");
        m_app->InitApplication();
        ASSERT_TRUE(m_owner.CreateEx(0, nullptr, L"owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 900, 700, nullptr,
                                     nullptr));
        m_app->m_pMainWnd = &m_owner;
        // The handler captures this fixture, so the previous one is kept and put back in TearDown
        // before the fixture goes away.
        m_oldBox = PlatformSetMessageBoxHandler([this](HWND, LPCWSTR text, LPCWSTR caption, UINT type) {
            m_boxes.push_back({text ? text : L"", caption ? caption : L"", type});
            // The mask drops the icon and default-button bits, so a Yes/No question is recognised
            // whatever icon it carries.
            if (m_answers.empty())
                return (type & MB_TYPEMASK) == MB_YESNO ? IDNO : IDOK;
            // Answers are used up in order, one per box: with {IDNO, IDYES} the first box gets No,
            // the second Yes, and a third would get the default.
            const int answer = m_answers.front();
            m_answers.pop_front();
            return answer;
        });
        // tree/ Alpha/ docs/{a.txt b.txt notes.log sub/deep.txt} readme.txt
        //       Zeta.TXT image.png .hidden
        m_root = Wide(m_dir) + L"/tree";
        // The empty relative path makes m_root itself. Parents must come before children, as
        // CreateDirectoryW makes one level at a time.
        MakeFolder(L"");
        MakeFolder(L"/Alpha");
        MakeFolder(L"/docs");
        MakeFolder(L"/docs/sub");
        for (const wchar_t* f : {L"/docs/a.txt", L"/docs/b.txt", L"/docs/notes.log", L"/docs/sub/deep.txt",
                                 L"/readme.txt", L"/Zeta.TXT", L"/image.png", L"/.hidden"})
            MakeFile(f);
    }
    void TearDown() override
    {
        PlatformSetMessageBoxHandler(m_oldBox);
        // An EXPECT, not an ASSERT, so that the rest of the teardown still runs when the script
        // was too short.
        EXPECT_FALSE(m_owner.m_bRanOut) << "the script ended before the dialog did";
        // Cleared before the window is destroyed, so the application does not keep a pointer to a
        // dead main window.
        m_app->m_pMainWnd = nullptr;
        m_owner.DestroyWindow();
        m_app.reset();
        DrainQueue();
        AfxWinTest::TearDown();
    }

    // Wide and Narrow convert character by character with no decoding, so the paths and names used
    // in these tests must be plain ASCII.
    static std::wstring Wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }
    static std::string Narrow(const std::wstring& s) { return std::string(s.begin(), s.end()); }
    // ASSERT in a helper returns from the helper only; the test is marked as failed but runs on.
    void MakeFolder(const std::wstring& rel) { ASSERT_TRUE(::CreateDirectoryW((m_root + rel).c_str(), nullptr)); }
    void MakeFile(const std::wstring& rel) { std::ofstream(Narrow(m_root + rel)) << "x"; }

    // Input, through the raw input queue as a user's would go.
    static void Type(const std::wstring& text)
    {
        for (wchar_t ch : text) {
            // Virtual-key codes of letters and digits equal their upper-case ASCII codes: 'a' is
            // sent as key 0x41 together with the character 'a'. Punctuation shares one key code,
            // and the character passed along tells '/' from '.' or '*'.
            const UINT vk = std::iswalnum(static_cast<wint_t>(ch)) ? static_cast<UINT>(std::towupper(ch)) : VK_OEM_2;
            PlatformTestKey(vk, true, ch);
            PlatformTestKey(vk, false);
        }
    }
    static void Key(UINT vk) { PlatformTestTypeKey(vk); }
    // Replaces the name field's text and presses Enter.
    static void Enter(HWND hDlg, const std::wstring& text)
    {
        ::SetFocus(::GetDlgItem(hDlg, AFX_IDC_FILE_NAME));
        ::SendDlgItemMessageW(hDlg, AFX_IDC_FILE_NAME, EM_SETSEL, 0, -1);
        // The whole text is selected by now, so the first character replaces it. The keys are only
        // queued here, which is why tests check their effect in the following step.
        Type(text);
        Key(VK_RETURN);
    }
    static POINT CentreOf(HWND hWnd, const RECT& rcClient)
    {
        POINT pt{(rcClient.left + rcClient.right) / 2, (rcClient.top + rcClient.bottom) / 2};
        ::ClientToScreen(hWnd, &pt);
        return pt;
    }
    static void ClickControl(HWND hDlg, int nID)
    {
        HWND h = ::GetDlgItem(hDlg, nID);
        RECT rc;
        ::GetClientRect(h, &rc);
        const POINT pt = CentreOf(h, rc);
        PlatformTestClick(pt.x, pt.y);
    }
    // Clicks (or double-clicks) the list row showing `text`.
    static void ClickItem(HWND hDlg, const std::wstring& text, bool bDouble = false, bool bCtrl = false)
    {
        HWND hList = ::GetDlgItem(hDlg, AFX_IDC_FILE_LIST);
        const LRESULT i = ::SendMessageW(hList, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                         reinterpret_cast<LPARAM>(text.c_str()));
        // LB_FINDSTRINGEXACT gives LB_ERR, which is -1, when no row has this text.
        ASSERT_GE(i, 0) << Narrow(text);
        // Scrolled into view first, as a user would.
        RECT rcList;
        ::GetClientRect(hList, &rcList);
        // At least 1, because the row height is the divisor below.
        const LRESULT nRow = std::max<LRESULT>(1, ::SendMessageW(hList, LB_GETITEMHEIGHT, 0, 0));
        const LRESULT nTop = ::SendMessageW(hList, LB_GETTOPINDEX, 0, 0);
        // Only whole rows count as visible. With a client height of 100 and rows of 16, six rows
        // fit, so from top row 2 the rows 2 to 7 need no scrolling and row 8 does.
        if (i < nTop || i >= nTop + rcList.bottom / nRow)
            ::SendMessageW(hList, LB_SETTOPINDEX, static_cast<WPARAM>(i), 0);
        // Read after the scrolling, which moves the row's rectangle.
        RECT rc;
        ::SendMessageW(hList, LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&rc));
        const POINT pt = CentreOf(hList, rc);
        if (bCtrl)
            PlatformTestKey(VK_CONTROL, true);
        PlatformTestClick(pt.x, pt.y);
        if (bDouble)
            PlatformTestClick(pt.x, pt.y);
        if (bCtrl)
            PlatformTestKey(VK_CONTROL, false);
    }
    static std::vector<std::wstring> ListItems(HWND hDlg, int nID = AFX_IDC_FILE_LIST)
    {
        HWND hList = ::GetDlgItem(hDlg, nID);
        std::vector<std::wstring> items;
        const int n = static_cast<int>(::SendMessageW(hList, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            // The length leaves out the terminating null, hence one more element.
            std::vector<wchar_t> buf(static_cast<size_t>(::SendMessageW(hList, LB_GETTEXTLEN, i, 0)) + 1);
            ::SendMessageW(hList, LB_GETTEXT, i, reinterpret_cast<LPARAM>(buf.data()));
            items.emplace_back(buf.data());
        }
        return items;
    }
    static std::vector<std::wstring> ComboItems(HWND hDlg, int nID)
    {
        HWND hCombo = ::GetDlgItem(hDlg, nID);
        std::vector<std::wstring> items;
        const int n = static_cast<int>(::SendMessageW(hCombo, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            std::vector<wchar_t> buf(static_cast<size_t>(::SendMessageW(hCombo, CB_GETLBTEXTLEN, i, 0)) + 1);
            ::SendMessageW(hCombo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(buf.data()));
            items.emplace_back(buf.data());
        }
        return items;
    }
    static std::wstring ItemText(HWND hDlg, int nID)
    {
        wchar_t buf[1024] = {};
        ::GetWindowTextW(::GetDlgItem(hDlg, nID), buf, 1024);
        return buf;
    }
    // The folder the dialog shows: the folder line's chosen entry.
    static std::wstring Folder(HWND hDlg)
    {
        HWND hCombo = ::GetDlgItem(hDlg, AFX_IDC_FILE_FOLDER);
        const LRESULT i = ::SendMessageW(hCombo, CB_GETCURSEL, 0, 0);
        const std::vector<std::wstring> items = ComboItems(hDlg, AFX_IDC_FILE_FOLDER);
        // With nothing chosen CB_GETCURSEL gives -1, and the result is an empty string.
        return i >= 0 && static_cast<size_t>(i) < items.size() ? items[static_cast<size_t>(i)] : std::wstring();
    }

    struct Box {
        std::wstring strText;
        std::wstring strCaption;
        UINT nType;
    };
    std::unique_ptr<CWinApp> m_app;
    CScriptOwner m_owner;
    MessageBoxHandler m_oldBox;
    std::vector<Box> m_boxes;
    std::deque<int> m_answers; // scripted answers; default: No to questions, OK otherwise
    // Absolute path of the tree without a trailing slash, so tests append parts such as "/docs".
    std::wstring m_root;
};

using Items = std::vector<std::wstring>;

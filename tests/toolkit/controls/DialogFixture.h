// Shared by the dialog tests: dialogs made from templates built in code,
// a private registry, and a hook that counts the messages each window gets.
#pragma once

#include "ButtonTestFixture.h"
#include "HeadlessBackend.h"
#include "DialogTemplate.h"
#include "ResourceTemplates.h"
#include "VizoDialog.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

// A toolkit dialog whose template is given in code; its id names it.
class CTestDialog : public CVizoDialog {
public:
    CTestDialog(UINT nID, RES_DIALOG_TEMPLATE t) : CVizoDialog(nID, nullptr), m_template(std::move(t)) {}
    std::vector<UINT> m_sysCommands; // WM_SYSCOMMAND posted to the dialog, kept from running
    BOOL m_bRecordSysCommands = FALSE;
    std::function<void()> m_onInit;

    BOOL OnInitDialog() override
    {
        CVizoDialog::OnInitDialog();
        if (m_onInit)
            m_onInit();
        return TRUE;
    }

protected:
    BOOL LoadTemplate(RES_DIALOG_TEMPLATE& t) const override
    {
        t = m_template;
        return TRUE;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SYSCOMMAND && m_bRecordSysCommands) {
            m_sysCommands.push_back(static_cast<UINT>(wParam & 0xFFF0));
            return 0;
        }
        return CVizoDialog::WindowProc(message, wParam, lParam);
    }

private:
    RES_DIALOG_TEMPLATE m_template;
};

// Counts, per window, the messages of one kind sent to it.
class CMessageCounter {
public:
    explicit CMessageCounter(UINT message)
    {
        s_message = message;
        s_counts.clear();
        m_hHook = ::SetWindowsHookExW(WH_CALLWNDPROC, &Proc, nullptr, ::GetCurrentThreadId());
    }
    ~CMessageCounter() { ::UnhookWindowsHookEx(m_hHook); }
    int Count(HWND h) const { return s_counts.count(h) ? s_counts[h] : 0; }
    void Reset() { s_counts.clear(); }

private:
    static LRESULT CALLBACK Proc(int code, WPARAM wParam, LPARAM lParam)
    {
        const auto* cwp = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code >= 0 && cwp != nullptr && cwp->message == s_message)
            ++s_counts[cwp->hwnd];
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }
    HHOOK m_hHook = nullptr;
    static inline UINT s_message = 0;
    static inline std::map<HWND, int> s_counts;
};

class DialogTest : public ButtonTest {
protected:
    void SetUp() override
    {
        ButtonTest::SetUp();
        char tmpl[] = "/tmp/vizo-dialog-test-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_dir = tmpl;
        PlatformSetRegistryDirectory(std::filesystem::path(m_dir).wstring());
    }
    void TearDown() override
    {
        PlatformGetHeadlessBackend()->SetMonitors({});
        ButtonTest::TearDown();
        PlatformSetRegistryDirectory(L"");
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    static CRect ChildRect(HWND hParent, HWND hChild)
    {
        CRect r;
        ::GetWindowRect(hChild, &r);
        ::MapWindowPoints(nullptr, hParent, reinterpret_cast<LPPOINT>(&r), 2);
        return r;
    }
    std::string m_dir;
};

// Shared by the application window tests: a parent window with the toolkit
// started (the controls' fixture), a fresh email database in a temporary
// folder, and a message-box recorder that answers from a script.
#pragma once

#include "../../platform/controls/ControlTestFixture.h"

#include "EmailDatabase.h"
#include "LumbrResources_toolkit.h"
#include "MessageBox.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManager.h"

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace app_ui_test_support {

// Records every box's text; answers the next scripted button, else IDOK.
class CBoxRecorder {
public:
    CBoxRecorder()
    {
        m_previous = PlatformSetMessageBoxHandler([this](HWND, LPCWSTR text, LPCWSTR caption, UINT) {
            m_texts.push_back(text ? text : L"");
            m_captions.push_back(caption ? caption : L"");
            if (m_answers.empty())
                return IDOK;
            const int answer = m_answers.front();
            m_answers.pop_front();
            return answer;
        });
    }
    ~CBoxRecorder() { PlatformSetMessageBoxHandler(m_previous); }
    void Answer(int button) { m_answers.push_back(button); }
    std::vector<std::wstring> Take() { return std::exchange(m_texts, {}); }
    // The captions of the boxes shown since the last call (empty: none given).
    std::vector<std::wstring> TakeCaptions() { return std::exchange(m_captions, {}); }

private:
    MessageBoxHandler m_previous;
    std::vector<std::wstring> m_texts;
    std::vector<std::wstring> m_captions;
    std::deque<int> m_answers;
};

class CTempDataFolder {
public:
    CTempDataFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "lumbr-ui-XXXXXX").string();
        m_path = ::mkdtemp(pattern.data());
    }
    ~CTempDataFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    const std::filesystem::path& Path() const { return m_path; }
    std::wstring Wide() const { return m_path.wstring(); }

private:
    std::filesystem::path m_path;
};

// The controls' parent with the toolkit up, the default look, and an empty
// email database of its own.
class AppWindowTest : public ControlTest {
protected:
    void SetUp() override
    {
        LumbrResources_toolkit();
        ControlTest::SetUp();
        VIZOToolkitStartUp();
        CVizoVisualManager::SetActiveClass(nullptr);
        ASSERT_TRUE(CreateEmailDatabase(m_data.Wide()));
    }
    void TearDown() override
    {
        ControlTest::TearDown();
        CVizoVisualManager::DestroyActive(FALSE);
        CVizoVisualManager::SetActiveClass(nullptr);
        g_EmailDatabase.CloseConnection();
    }
    CWnd* Parent() const { return CWnd::FromHandle(m_parent); }

    CTempDataFolder m_data;
    CBoxRecorder m_boxes;
};

} // namespace app_ui_test_support

// Shared by the browser, export and set-tag tests: the toolkit on the
// headless back end, a real email database and settings file in a
// temporary folder, and a loop that pumps messages until a condition holds.
#pragma once

#include "ButtonTestFixture.h"
#include "DbTestSupport.h"

#include "EmailDatabase.h"
#include "ProviderGroups.h"
#include "SchemaScript.h"
#include "SettingsStore.h"

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace BrowserTestSupport_test {

inline STRUCT_RESULT_ROW ResultRow(const std::string& email, const std::string& mx = "mx.example.com",
                                   const std::string& group = "Others")
{
    return STRUCT_RESULT_ROW{email, "", mx, group};
}

} // namespace BrowserTestSupport_test

class BrowserUiTest : public ButtonTest {
protected:
    void SetUp() override
    {
        ButtonTest::SetUp();
        if (g_ProviderGroups.empty())
            BuildProviderTable();
        g_BrowserRows.RemoveAll();
        g_EmailDatabase.CloseConnection();
        ASSERT_TRUE(CreateEmailDatabase(m_folder.WidePath()));
        m_dbPath = m_folder.File("c100.dll");
        const std::string settings = m_folder.File("m.dll");
        SetSettingsFilePath(settings);
        ASSERT_TRUE(ApplySchemaScript(g_SettingsSchemaScript, settings));
    }
    void TearDown() override
    {
        g_EmailDatabase.CloseConnection();
        SetSettingsFilePath("");
        ButtonTest::TearDown();
        DrainErrorQueue();
    }

    // count addresses "u<i>@<domain>", saved with the tag.
    void Seed(int count, const std::string& tag = "seed", const std::string& domain = "x.com",
              const std::string& mx = "mx.example.com", const std::string& group = "Others")
    {
        std::vector<STRUCT_RESULT_ROW> rows;
        for (int i = 0; i < count; ++i)
            rows.push_back(BrowserTestSupport_test::ResultRow("u" + std::to_string(i) + "@" + domain, mx, group));
        int saved = 0;
        ASSERT_TRUE(SaveEmails(rows, saved, tag));
        ASSERT_EQ(saved, count);
    }

    // Pumps the user-interface thread's messages (load and export threads
    // post to it) until the condition holds; false after ten seconds.
    static bool PumpUntil(const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        Pump();
        return true;
    }

    CTempFolder m_folder;
    std::string m_dbPath;
};

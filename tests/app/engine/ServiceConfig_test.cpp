/*
 * Checks how a "key = value" settings file is found, created, read and refused. LoadServiceConfig
 * works on a given path and a caller's object, while InitServiceConfig works on the user's own
 * file and publishes the outcome through GetServiceConfig. They differ on a bad file: the first
 * leaves the caller's object untouched, the second ends with an empty service host. Files are
 * written in temporary folders, and tests that depend on the environment change it through
 * CScopedEnv.
 */
#include "ServiceConfig.h"

#include "HttpTestServer.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

namespace {

// The fields are listed by hand, so one added to CServiceConfig goes uncompared until it is named
// here too.
bool SameConfig(const CServiceConfig& a, const CServiceConfig& b)
{
    return a.m_strRequestKey == b.m_strRequestKey && a.m_strReplyTimeKey == b.m_strReplyTimeKey &&
           a.m_strHandOffKey == b.m_strHandOffKey && a.m_strServiceHost == b.m_strServiceHost &&
           a.m_strServiceBasePath == b.m_strServiceBasePath && a.m_strFaqHost == b.m_strFaqHost &&
           a.m_strUpdaterFileName == b.m_strUpdaterFileName && a.m_strCaFile == b.m_strCaFile;
}

// Sets an environment variable for one scope.
class CScopedEnv {
public:
    // A null value removes the variable for the scope instead of setting it to an empty string.
    CScopedEnv(const char* name, const char* value) : m_name(name)
    {
        // The old value is copied because the pointer from getenv may not survive the setenv
        // below. The flag tells a variable that was unset from one that was set but empty, so the
        // destructor can restore either state.
        if (const char* old = std::getenv(name))
            m_old = old, m_hadOld = true;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~CScopedEnv() { m_hadOld ? ::setenv(m_name, m_old.c_str(), 1) : ::unsetenv(m_name); }

private:
    // Only the pointer is kept, so the name must outlive this object; a string literal does.
    const char* m_name;
    std::string m_old;
    bool m_hadOld = false;
};

} // namespace

TEST(ServiceConfig, DefaultsSendNothingAndKeepTheBuiltInKeys)
{
    const CServiceConfig d = DefaultServiceConfig();
    EXPECT_TRUE(d.m_strServiceHost.empty());
    EXPECT_TRUE(d.m_strFaqHost.empty());
    EXPECT_EQ(d.m_strRequestKey.size(), 8u);
    EXPECT_EQ(d.m_strReplyTimeKey.size(), 8u);
    EXPECT_EQ(d.m_strHandOffKey.size(), 8u);
    EXPECT_FALSE(d.m_strUpdaterFileName.empty());
}

TEST(ServiceConfig, MissingFileIsCreatedPrivateWithTheDefaults)
{
    CTestTempDir dir;
    // Neither "a" nor "b" exists yet, so loading has to create both folders before the file.
    const std::string path = dir.Path() + "/a/b/service.conf";
    CServiceConfig config;
    std::string error;
    ASSERT_TRUE(LoadServiceConfig(path, config, error)) << error;
    EXPECT_TRUE(SameConfig(config, DefaultServiceConfig()));

    struct stat info;
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask drops the file type bits that st_mode also carries. Only the owner may read or
    // write the file; the folder needs 0700, as it cannot be entered without the execute bit.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat((dir.Path() + "/a/b").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // The written file reads back as the same settings.
    CServiceConfig again;
    ASSERT_TRUE(LoadServiceConfig(path, again, error)) << error;
    EXPECT_TRUE(SameConfig(again, DefaultServiceConfig()));
}

TEST(ServiceConfig, ReadsEverySetting)
{
    CTestTempDir dir;
    const std::string path = dir.Path() + "/service.conf";
    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // load. The lines vary the blanks on purpose: "  handoff_key =  EEEEffff  " must yield
    // "EEEEffff".
    std::ofstream(path) << "# comment\n\n"
                           "request_key = AAAAbbbb\n"
                           "reply_time_key=CCCCdddd-long\n"
                           "  handoff_key =  EEEEffff  \n"
                           "service_host = svc.example.invalid:8443\n"
                           "service_base_path = /api/v1\n"
                           "faq_host = [::1]\n"
                           "updater = Updater.bin\n"
                           "ca_file = /etc/lumbr/ca.pem\n";
    CServiceConfig config;
    std::string error;
    ASSERT_TRUE(LoadServiceConfig(path, config, error)) << error;
    EXPECT_EQ(config.m_strRequestKey, "AAAAbbbb");
    EXPECT_EQ(config.m_strReplyTimeKey, "CCCCdddd-long");
    EXPECT_EQ(config.m_strHandOffKey, "EEEEffff");
    EXPECT_EQ(config.m_strServiceHost, "svc.example.invalid:8443");
    EXPECT_EQ(config.m_strServiceBasePath, "/api/v1");
    EXPECT_EQ(config.m_strFaqHost, "[::1]");
    EXPECT_EQ(config.m_strUpdaterFileName, "Updater.bin");
    EXPECT_EQ(config.m_strCaFile, "/etc/lumbr/ca.pem");
}

// A bad line is reported with its number and changes nothing.
TEST(ServiceConfig, BadValuesAreRefusedWithTheirLine)
{
    const char* lines[] = {
        "request_key = short",
        "service_host = user@svc.example.invalid",
        "service_host = svc.example.invalid/evil",
        "service_host = svc example",
        "faq_host = https://help.example.invalid",
        "service_base_path = api",
        "service_base_path = /api?x=1",
        "updater = ../bin/updater",
        "updater = /usr/bin/updater",
        "updater = ..",
        "no equals sign",
        "colour = blue",
    };
    CTestTempDir dir;
    const std::string path = dir.Path() + "/service.conf";
    for (const char* line : lines) {
        // The leading comment puts the bad line second, which is why the message must contain
        // ":2:". Comment lines therefore count towards the number.
        std::ofstream(path) << "# settings\n" << line << "\n";
        CServiceConfig config = DefaultServiceConfig();
        // Differs from the empty default, so a load that reset the object before failing would be
        // noticed as well.
        config.m_strServiceHost = "unchanged";
        std::string error;
        EXPECT_FALSE(LoadServiceConfig(path, config, error)) << line;
        EXPECT_NE(error.find(":2:"), std::string::npos) << error;
        EXPECT_EQ(config.m_strServiceHost, "unchanged");
    }
}

TEST(ServiceConfig, PathFollowsTheXdgConfigFolder)
{
    {
        CScopedEnv xdg("XDG_CONFIG_HOME", "/xdg/conf");
        EXPECT_EQ(GetServiceConfigPath(), "/xdg/conf/Ferrolt Quenmara/service.conf");
    }
    {
        // The XDG rules accept only absolute paths, so a relative value is passed over and the
        // folder falls back to ".config" under HOME.
        CScopedEnv xdg("XDG_CONFIG_HOME", "relative/ignored");
        CScopedEnv home("HOME", "/home/someone");
        EXPECT_EQ(GetServiceConfigPath(), "/home/someone/.config/Ferrolt Quenmara/service.conf");
    }
    {
        // With neither variable there is no place for the file, and the result is empty rather
        // than a path relative to the working folder.
        CScopedEnv xdg("XDG_CONFIG_HOME", nullptr);
        CScopedEnv home("HOME", nullptr);
        EXPECT_EQ(GetServiceConfigPath(), "");
    }
}

TEST(ServiceConfig, StartUpLoadsTheUsersFileOrFallsBackToSendingNothing)
{
    CTestTempDir dir;
    // Points the start-up code at the temporary folder, keeping the real user's settings out of
    // the test.
    CScopedEnv xdg("XDG_CONFIG_HOME", dir.Path().c_str());
    std::string error;
    ASSERT_TRUE(InitServiceConfig(error)) << error;
    const std::string path = dir.Path() + "/Ferrolt Quenmara/service.conf";
    struct stat info;
    EXPECT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_TRUE(SameConfig(GetServiceConfig(), DefaultServiceConfig()));

    std::ofstream(path) << "service_host = svc.example.invalid\n";
    ASSERT_TRUE(InitServiceConfig(error)) << error;
    EXPECT_EQ(GetServiceConfig().m_strServiceHost, "svc.example.invalid");
    // A setting the file does not name keeps its default.
    EXPECT_EQ(GetServiceConfig().m_strRequestKey, DefaultServiceConfig().m_strRequestKey);

    // The host line is valid and comes before the bad key, yet it must not take effect: one bad
    // line discards the whole file, and the host from the previous successful start is dropped
    // too.
    std::ofstream(path) << "service_host = svc.example.invalid\nrequest_key = short\n";
    EXPECT_FALSE(InitServiceConfig(error));
    EXPECT_NE(error.find("request_key"), std::string::npos);
    EXPECT_EQ(GetServiceConfig().m_strServiceHost, "");
}

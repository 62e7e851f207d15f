/*
 * Checks a store of text values under numeric ids, held in the cfg table of an SQLite file.
 * SetSettingsFilePath chooses the file for the whole process, after which GetSetting and
 * SetSetting work on it; the schema script has to create the table first, or writes fail. The Raw
 * helpers go round the store to inspect or alter the file.
 */
#include "SettingsStore.h"

#include "DbTestSupport.h"
#include "SchemaScript.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::wstring path = SettingsPath(m_folder.WidePath());
        // Narrows one character at a time, which is right only for ASCII paths; the comparison
        // below stops the test if the path came out different.
        m_path = std::string(path.begin(), path.end());
        ASSERT_EQ(m_path, m_folder.File("m.dll"));
        SetSettingsFilePath(m_path);
        ASSERT_TRUE(ApplySchemaScript(g_SettingsSchemaScript, m_path));
    }
    CTempFolder m_folder;
    std::string m_path;
};

TEST_F(SettingsStoreTest, RoundTrip)
{
    EXPECT_EQ(GetSetting(101), "");
    EXPECT_TRUE(SetSetting(3, "0"));
    // Storing the same id again must replace its row, so the count stays at one.
    EXPECT_TRUE(SetSetting(3, "0"));
    EXPECT_EQ(RawQueryInt(m_path, "select count(*) from cfg"), 1);
    EXPECT_EQ(GetSetting(3), "0");

    // The quote would end the literal if the value were pasted into the statement's text; reading
    // it back unchanged shows it was treated as data.
    const std::string quoted = "it's '); drop table cfg; --";
    EXPECT_TRUE(SetSetting(101, quoted));
    EXPECT_EQ(GetSetting(101), quoted);
    EXPECT_TRUE(SetSetting(101, "2"));
    EXPECT_EQ(GetSetting(101), "2");
    EXPECT_EQ(RawQueryInt(m_path, "select count(*) from cfg"), 2);
}

TEST_F(SettingsStoreTest, DamagedFileReadsEmptyAndIsNotWritten)
{
    // Stores a real value first, so the empty answer below comes from the damage and not from an
    // unknown id.
    ASSERT_TRUE(SetSetting(3, "1"));
    const std::string garbage(5000, 'q');
    WriteFileBytes(m_path, garbage);
    CMessageBoxRecorder boxes;
    EXPECT_EQ(GetSetting(3), "");
    EXPECT_FALSE(SetSetting(3, "0"));
    // One message for the read and one for the write.
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>(
                                 2, "The main data file is destroyed, please reinstall the application!"));
    EXPECT_EQ(ReadFileBytes(m_path), garbage);
}

// The connection is kept between operations; it must still see what
// another writer stored, and a file put in the old one's place.
TEST_F(SettingsStoreTest, AKeptConnectionFollowsTheFile)
{
    ASSERT_TRUE(SetSetting(3, "0"));
    ASSERT_EQ(RawExec(m_path, "update cfg set val='other' where id=3"), 0);
    EXPECT_EQ(GetSetting(3), "other");

    const std::string replacement = m_folder.File("new.dll");
    ASSERT_TRUE(ApplySchemaScript(g_SettingsSchemaScript, replacement));
    ASSERT_EQ(RawExec(replacement, "insert into cfg(id,val) values(3,'fresh')"), 0);
    // The rename puts a different file under the same path. A connection still open on the old
    // file would go on answering "other".
    ASSERT_EQ(std::rename(replacement.c_str(), m_path.c_str()), 0);
    EXPECT_EQ(GetSetting(3), "fresh");
    EXPECT_TRUE(SetSetting(101, "4"));
    EXPECT_EQ(RawQueryText(m_path, "select val from cfg where id=101"), "4");

    // Another path is another file.
    CTempFolder other;
    const std::string otherPath = other.File("m.dll");
    ASSERT_TRUE(ApplySchemaScript(g_SettingsSchemaScript, otherPath));
    SetSettingsFilePath(otherPath);
    // The second file has the table but no rows, so "fresh" here would mean the old connection was
    // still in use.
    EXPECT_EQ(GetSetting(3), "");
    SetSettingsFilePath(m_path);
    EXPECT_EQ(GetSetting(3), "fresh");
    CloseSettingsConnection();
}

} // namespace

namespace {

// A write that fails (here: a file without the settings table) is logged
// with the id and the reason; the caller learns of it by the result.
TEST(SettingsStoreLog, AFailedWriteIsLogged)
{
    CTempFolder folder;
    const std::string path = folder.File("m.dll");
    SetSettingsFilePath(path);
    // Capturing must begin before the write, or the log line would go to the real error stream.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(SetSetting(101, "2"));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("setting 101 not stored in " + path + ": no such table: cfg"), std::string::npos) << log;
}

} // namespace

/*
 * Runs the update check end to end against an HTTPS server inside the test process, and checks
 * what the application sends, which replies it accepts and what it leaves on disk. A reply maker
 * turns the token of the received request into a reply body, and the check either writes an
 * encrypted hand-off file or returns false. The updater launch, the stale file removal and the FAQ
 * page are tested on the same folders and configuration. Those folders, the service configuration
 * and the debug flag are process-wide, so the fixture sets them before each of its tests and puts
 * the folders and configuration back afterwards. StartService has to run before CheckForUpdate,
 * because it also installs the configuration that points at the server.
 */
#include "UpdateCheck.h"

#include "Des.h"
#include "HttpRequest.h"
#include "HttpTestServer.h"
#include "ServiceConfig.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <thread>

namespace {

// The three keys differ on purpose: a value encrypted under one and read under another does not
// match, so a mix-up of their roles makes a test fail.
const char kRequestKey[] = "Rq1!key8";
const char kReplyTimeKey[] = "Tm2@key8";
const char kHandOffKey[] = "Ho3#key8";

// A missing file reads as an empty string, so a comparison with expected content fails without a
// separate check that the file exists.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool Exists(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

// Widens byte by byte, which holds for ASCII paths such as the ones built here.
std::wstring Wide(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

// The success flag and the error text are dropped, so malformed input shows up only through the
// fields the callers read afterwards.
Json::Value ParseJson(const std::string& text)
{
    Json::Value value;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::istringstream in(text);
    Json::parseFromStream(builder, in, &value, &errors);
    return value;
}

// The empty indentation puts the whole value on one line. No newline follows it, unlike the
// request and hand-off texts expected further down.
std::string Compact(const Json::Value& value)
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return Json::writeString(builder, value);
}

// What the fake service answers, given the request token it received.
using ReplyMaker = std::function<std::string(const std::string& token)>;

// The maker's service as the check expects it: decrypts the form, echoes the
// token under the reply-time key and encrypts the reply.
std::string EncryptedReply(const Json::Value& reply)
{
    return DesEncryptToHex(kRequestKey, Compact(reply));
}

// A reply that passes. The token is encrypted on its own under the reply-time key, and
// EncryptedReply later encrypts the whole object again under the request key. It is returned as a
// JSON value so that a test can change one field before encrypting.
Json::Value Offer(const std::string& token)
{
    Json::Value reply;
    reply["status"] = "1";
    reply["time"] = DesEncryptToHex(kReplyTimeKey, token);
    reply["updateurl"] = "https://downloads.example.invalid/setup-6.0.3.0.exe";
    reply["version"] = "6.0.3.0";
    return reply;
}

// Certificates are made once and shared by the suite, while folders and server belong to a single
// test. Tests that need no service simply leave out StartService and run on the default
// configuration.
class UpdateCheckTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(HttpGlobalInit());
        // The objects are allocated before the certificate assertions, so after an early return
        // the suite's tear-down deletes either real objects or null pointers.
        s_pDir = new CTestTempDir;
        s_pCerts = new CTestCertificates;
        s_pForeign = new CTestCertificates;
        ASSERT_TRUE(MakeTestCertificates(s_pDir->Path(), "service", *s_pCerts));
        ASSERT_TRUE(MakeTestCertificates(s_pDir->Path(), "foreign", *s_pForeign));
    }
    static void TearDownTestSuite()
    {
        delete s_pForeign;
        delete s_pCerts;
        delete s_pDir;
    }

    void SetUp() override
    {
        // Program and data are sibling folders, so a test can tell which of the two the code
        // looked in, and a script placed one level up belongs to neither.
        m_strProgram = m_dir.Path() + "/program";
        m_strData = m_dir.Path() + "/data";
        ::mkdir(m_strProgram.c_str(), 0700);
        ::mkdir(m_strData.c_str(), 0700);
        SetUpdateFolders(Wide(m_strProgram), Wide(m_strData));
        g_nUpdateDebugFlag = 0;
    }
    void TearDown() override
    {
        // Runs after a failed assertion in the test body too, so the next test does not inherit
        // this one's server address, keys or folders.
        m_pServer.reset();
        SetServiceConfig(DefaultServiceConfig());
        SetUpdateFolders(L"", L"");
    }

    // Starts the fake service; the reply maker sees the token of each request.
    void StartService(ReplyMaker maker, const CTestCertificates* certs = nullptr)
    {
        // Null selects the certificate that the configured CA vouches for.
        if (!certs)
            certs = s_pCerts;
        // A second call within one test replaces the earlier server, so the list of recorded
        // requests starts empty again. The loop over the bad replies counts on this.
        m_pServer = std::make_unique<CHttpTestServer>();
        ASSERT_TRUE(m_pServer->Start(
            [maker](const CTestHttpRequest& request) {
                CTestHttpReply reply;
                // The body is a form field, name=hex. For "code=AB12" the '=' is at 4, so the hex
                // starts at 5. Hex digits contain no '=', so the first one found is the separator.
                std::string hex = request.m_strBody.substr(request.m_strBody.find('=') + 1);
                Json::Value sent = ParseJson(DesDecryptFromHex(kRequestKey, hex));
                reply.m_strBody = maker(sent["time"].asString());
                return reply;
            },
            certs->m_strServerCertFile, certs->m_strServerKeyFile));
        // Filled in after Start because the host and port come from the running server.
        CServiceConfig config = DefaultServiceConfig();
        config.m_strRequestKey = kRequestKey;
        config.m_strReplyTimeKey = kReplyTimeKey;
        config.m_strHandOffKey = kHandOffKey;
        config.m_strServiceHost = m_pServer->HostAndPort();
        config.m_strServiceBasePath = "/svc";
        // This stays the suite's own CA even when the server was given other certificates, and
        // that difference is what the foreign certificate test relies on.
        config.m_strCaFile = s_pCerts->m_strCaFile;
        config.m_strUpdaterFileName = "updater.sh";
        SetServiceConfig(config);
    }

    // The place where the hand-off file is expected, spelled out here so that GetHandOffFilePath
    // can be compared with it.
    std::string HandOffFile() const { return m_strData + "/update.utmp"; }

    static CTestTempDir* s_pDir;
    static CTestCertificates* s_pCerts;
    static CTestCertificates* s_pForeign;
    CTestTempDir m_dir;
    std::string m_strProgram, m_strData;
    std::unique_ptr<CHttpTestServer> m_pServer;
};

CTestTempDir* UpdateCheckTest::s_pDir = nullptr;
CTestCertificates* UpdateCheckTest::s_pCerts = nullptr;
CTestCertificates* UpdateCheckTest::s_pForeign = nullptr;

} // namespace

TEST(UpdateRequest, CompactJsonInKeyOrder)
{
    // The flag's value ends up in the "debug" field. This test runs without the fixture, so it has
    // to set the flag back itself.
    g_nUpdateDebugFlag = 1;
    // The comparison is on exact bytes: keys in alphabetical order, no spaces, and one newline at
    // the end that belongs to the text.
    EXPECT_EQ(BuildUpdateRequest("0123456789ABCDEF0123456789ABCDEF"),
              "{\"appid\":105,\"debug\":1,\"time\":\"0123456789ABCDEF0123456789ABCDEF\",\"version\":\"6.0.2.1\"}\n");
    g_nUpdateDebugFlag = 0;
    const std::string token = MakeRequestToken();
    EXPECT_EQ(token.size(), 32u);
    EXPECT_EQ(token.find_first_not_of("0123456789ABCDEF"), std::string::npos);
}

// The reply handling takes the body's bytes alone: no service, no folders.
TEST(UpdateReply, BodyBytesDecideTheHandOffFile)
{
    CTestTempDir dir;
    const std::string path = dir.Path() + "/handoff";
    CServiceConfig config = DefaultServiceConfig();
    config.m_strRequestKey = kRequestKey;
    config.m_strReplyTimeKey = kReplyTimeKey;
    config.m_strHandOffKey = kHandOffKey;
    const std::string token = "0123456789ABCDEF0123456789ABCDEF";

    // The reply is valid in itself but echoes a different token from the one passed as sent, so an
    // answer to another request is refused.
    EXPECT_FALSE(HandleUpdateReply(config, "FEDCBA9876543210FEDCBA9876543210", EncryptedReply(Offer(token)), path));
    EXPECT_FALSE(Exists(path));
    // The right token and fields, but sent as plain JSON instead of encrypted hex.
    EXPECT_FALSE(HandleUpdateReply(config, token, Compact(Offer(token)), path));
    EXPECT_FALSE(Exists(path));

    // The same offer, now encrypted and matched to its token, is accepted, which shows that the
    // two refusals above came from the token and the missing encryption. It goes last because it
    // leaves the file behind.
    ASSERT_TRUE(HandleUpdateReply(config, token, EncryptedReply(Offer(token)), path));
    EXPECT_EQ(DesDecryptFromHex(kHandOffKey, ReadFile(path)),
              "{\"u\":\"https://downloads.example.invalid/setup-6.0.3.0.exe\",\"v\":\"6.0.3.0\"}\n");
}

TEST_F(UpdateCheckTest, OfferWritesTheHandOffFile)
{
    StartService([](const std::string& token) { return EncryptedReply(Offer(token)); });
    ASSERT_TRUE(CheckForUpdate());

    // The request as the service reads it.
    const CTestHttpRequest request = m_pServer->Requests().at(0);
    EXPECT_EQ(request.m_strMethod, "POST");
    EXPECT_EQ(request.m_strTarget, "/svc/cmd2976e02e");
    EXPECT_EQ(request.Header("content-type"), "application/x-www-form-urlencoded");
    // rfind with position 0 is a test for a prefix. The 5 used below is the length of "code=".
    ASSERT_EQ(request.m_strBody.rfind("code=", 0), 0u);
    const std::string sent = DesDecryptFromHex(kRequestKey, request.m_strBody.substr(5));
    const Json::Value fields = ParseJson(sent);
    // Rebuilds the request from the token it carried and expects the same bytes, so the fields and
    // the final newline are covered without being spelled out again.
    EXPECT_EQ(sent, BuildUpdateRequest(fields["time"].asString()));
    EXPECT_EQ(fields["appid"].asInt(), 105);

    // The hand-off text: the address and the version, under the hand-off key.
    EXPECT_EQ(GetHandOffFilePath(), Wide(HandOffFile()));
    const std::string handOff = ReadFile(HandOffFile());
    // The file holds uppercase hex and nothing else, not even a final newline.
    EXPECT_EQ(handOff.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    EXPECT_EQ(DesDecryptFromHex(kHandOffKey, handOff),
              "{\"u\":\"https://downloads.example.invalid/setup-6.0.3.0.exe\",\"v\":\"6.0.3.0\"}\n");
}

TEST_F(UpdateCheckTest, VersionIsHandedOnAsReceived)
{
    StartService([](const std::string& token) {
        Json::Value reply = Offer(token);
        // A number other than 1 also counts as an offer; the refused statuses are in the table
        // below.
        reply["status"] = 2;
        // The version keeps its JSON type: the number 7 is written as 7, without quotes.
        reply["version"] = 7;
        return EncryptedReply(reply);
    });
    ASSERT_TRUE(CheckForUpdate());
    EXPECT_EQ(DesDecryptFromHex(kHandOffKey, ReadFile(HandOffFile())),
              "{\"u\":\"https://downloads.example.invalid/setup-6.0.3.0.exe\",\"v\":7}\n");
}

// Every reply that does not check out: false, and no hand-off file.
TEST_F(UpdateCheckTest, RepliesThatDoNotCheckOutWriteNothing)
{
    // Each maker gets the real token of the request, so a case can be right in all respects but
    // the one it is named after.
    const struct {
        const char* what;
        ReplyMaker maker;
    } cases[] = {
        {"status \"0\"", [](const std::string& t) { Json::Value r = Offer(t); r["status"] = "0"; return EncryptedReply(r); }},
        {"status 0", [](const std::string& t) { Json::Value r = Offer(t); r["status"] = 0; return EncryptedReply(r); }},
        {"wrong time echo", [](const std::string& t) {
             Json::Value r = Offer(t);
             // The correct key with another token, so just the comparison of the tokens can refuse
             // it.
             r["time"] = DesEncryptToHex(kReplyTimeKey, "00000000000000000000000000000000");
             return EncryptedReply(r); }},
        {"echo under another key", [](const std::string& t) {
             Json::Value r = Offer(t);
             // The correct token under the wrong key, inside a reply whose outer encryption is
             // right.
             r["time"] = DesEncryptToHex(kRequestKey, t);
             return EncryptedReply(r); }},
        {"echo not a string", [](const std::string& t) { Json::Value r = Offer(t); r["time"] = 5; return EncryptedReply(r); }},
        {"no updateurl", [](const std::string& t) { Json::Value r = Offer(t); r.removeMember("updateurl"); return EncryptedReply(r); }},
        {"updateurl only as a word", [](const std::string& t) {
             Json::Value r = Offer(t);
             r.removeMember("updateurl");
             // The word still occurs in the decrypted text, so finding it there is not enough: it
             // has to be a member of the object.
             r["note"] = "updateurl";
             return EncryptedReply(r); }},
        {"no version", [](const std::string& t) { Json::Value r = Offer(t); r.removeMember("version"); return EncryptedReply(r); }},
        {"status is an object", [](const std::string& t) {
             Json::Value r = Offer(t);
             r["status"] = Json::Value(Json::objectValue);
             return EncryptedReply(r); }},
        {"updateurl is an array", [](const std::string& t) {
             Json::Value r = Offer(t);
             r["updateurl"] = Json::Value(Json::arrayValue);
             return EncryptedReply(r); }},
        {"array with the right words", [](const std::string& t) {
             // Contains each expected word, even "time" with its quotes, but the root is an array
             // and has no members to look up.
             return DesEncryptToHex(kRequestKey, "[\"status\",\"\\\"time\\\"\",\"updateurl\",\"version\"]"); }},
        {"not JSON", [](const std::string& t) {
             return DesEncryptToHex(kRequestKey, "status \"time\" updateurl version {{{"); }},
        {"truncated JSON", [](const std::string& t) {
             // Cutting three characters removes the closing brace, the closing quote and the last
             // digit of the version, so the text ends inside a string.
             std::string text = Compact(Offer(t));
             return DesEncryptToHex(kRequestKey, text.substr(0, text.size() - 3)); }},
        {"under another key", [](const std::string& t) { return DesEncryptToHex("otherkey", Compact(Offer(t))); }},
        {"bad hex", [](const std::string&) { return std::string("ZZ!!\x01\xFF not hex at all ~~~~~~~~~~~~~~~~"); }},
        {"hex of a partial block", [](const std::string& t) { return EncryptedReply(Offer(t)).substr(0, 13); }},
        {"hex cut in the middle", [](const std::string& t) {
             std::string hex = EncryptedReply(Offer(t));
             // Whole 8-byte blocks give a multiple of 16 digits. Half of that is even, and 3 more
             // makes it odd, so the text ends in the middle of a byte.
             return hex.substr(0, hex.size() / 2 + 3); }},
        {"404 text", [](const std::string&) { return std::string("404 Not Found"); }},
        {"empty", [](const std::string&) { return std::string(); }},
        {"huge body", [](const std::string& t) {
             std::string hex = EncryptedReply(Offer(t));
             // Doubling goes on at exactly the limit too, so the body that is sent is larger than
             // the limit by at least one byte.
             while (hex.size() <= kHttpMaxBodyBytes)
                 hex += hex;
             return hex; }},
    };
    for (const auto& c : cases) {
        // Adds the case's name to a failure message, as all cases share the same expectations.
        SCOPED_TRACE(c.what);
        ::unlink(HandOffFile().c_str());
        StartService(c.maker);
        EXPECT_FALSE(CheckForUpdate());
        EXPECT_FALSE(Exists(HandOffFile()));
        // One request shows that the check did reach the service, so the refusal is about the
        // reply, and that it did not ask again.
        EXPECT_EQ(m_pServer->Requests().size(), 1u);
    }
}

TEST_F(UpdateCheckTest, ServiceWithAForeignCertificateIsNotTrusted)
{
    StartService([](const std::string& token) { return EncryptedReply(Offer(token)); }, s_pForeign);
    EXPECT_FALSE(CheckForUpdate());
    EXPECT_FALSE(Exists(HandOffFile()));
    // The TLS handshake fails before any HTTP is sent, so the server never sees the form or its
    // token.
    EXPECT_TRUE(m_pServer->Requests().empty());
}

TEST_F(UpdateCheckTest, NoServiceHostSendsNothing)
{
    StartService([](const std::string& token) { return EncryptedReply(Offer(token)); });
    // A changed copy takes effect only once it is passed to SetServiceConfig. The server keeps
    // running so that a stray request would be recorded.
    CServiceConfig config = GetServiceConfig();
    config.m_strServiceHost.clear();
    SetServiceConfig(config);
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(CheckForUpdate());
    // The short limit shows that the check gives up at once instead of waiting for a connection.
    // The steady clock is not affected by changes to the system time.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    EXPECT_TRUE(m_pServer->Requests().empty());
}

TEST_F(UpdateCheckTest, UnwritableDataFolderGivesFalse)
{
    StartService([](const std::string& token) { return EncryptedReply(Offer(token)); });
    // SetUp did not create this folder. The reply itself is good, so the false comes from writing
    // the file.
    SetUpdateFolders(Wide(m_strProgram), Wide(m_strData + "/missing"));
    EXPECT_FALSE(CheckForUpdate());
}

TEST_F(UpdateCheckTest, StartUpRemovesOnlyTheOwnHandOffFile)
{
    // Near misses: the same extension, the same name with a suffix, and the same name in the other
    // folder. A removal by pattern or in the wrong folder would hit one of them.
    const std::string others[] = {m_strData + "/notes.utmp", m_strData + "/update.utmp.bak",
                                  m_strProgram + "/update.utmp"};
    for (const auto& path : others)
        std::ofstream(path) << "keep";
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the removal runs.
    std::ofstream(HandOffFile()) << "stale";
    RemoveStaleHandOffFile();
    EXPECT_FALSE(Exists(HandOffFile()));
    for (const auto& path : others)
        EXPECT_TRUE(Exists(path)) << path;
}

namespace {

// An updater script that records how it was started.
void WriteUpdater(const std::string& path, const std::string& marker)
{
    // Writes the path the script was started by and its number of arguments, so the marker shows
    // both where it ran from and how it was called.
    std::ofstream(path) << "#!/bin/sh\necho \"$0 $#\" > '" << marker << "'\n";
    ::chmod(path.c_str(), 0700);
}

bool WaitForFile(const std::string& path, int timeoutMs)
{
    for (int waited = 0; waited < timeoutMs; waited += 20) {
        // The shell creates the marker before echo fills it, so an empty file means that the
        // script is still running.
        if (Exists(path) && !ReadFile(path).empty())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

} // namespace

TEST_F(UpdateCheckTest, UpdaterStartsFromTheProgramFolderOnly)
{
    StartService([](const std::string& token) { return EncryptedReply(Offer(token)); });
    const std::string marker = m_dir.Path() + "/started";

    // No hand-off file: nothing to hand over.
    WriteUpdater(m_strProgram + "/updater.sh", marker);
    // The script is already in place and executable, so the missing hand-off file is what stops
    // the launch.
    EXPECT_FALSE(LaunchUpdater());
    // The script would run in its own process, so its absence can be judged only after giving it
    // some time. 200 ms makes ten polls of 20 ms.
    EXPECT_FALSE(WaitForFile(marker, 200));

    ASSERT_TRUE(CheckForUpdate());
    EXPECT_TRUE(LaunchUpdater());
    ASSERT_TRUE(WaitForFile(marker, 5000));
    // The path is the one in the program folder, and the count of 0 shows that nothing is passed
    // on the command line.
    EXPECT_EQ(ReadFile(marker), m_strProgram + "/updater.sh 0\n");
}

TEST_F(UpdateCheckTest, MissingOrMisplacedUpdaterLetsTheApplicationStart)
{
    StartService([](const std::string& token) { return EncryptedReply(Offer(token)); });
    // With the hand-off file in place, each refusal below is down to the updater itself.
    ASSERT_TRUE(CheckForUpdate());
    const std::string marker = m_dir.Path() + "/started";

    // Missing from the program folder (but present in the current folder and
    // one level up): false, nothing started, so the application does not quit.
    WriteUpdater(m_dir.Path() + "/updater.sh", marker);
    EXPECT_FALSE(LaunchUpdater());

    // A name that leaves the program folder.
    CServiceConfig config = GetServiceConfig();
    // From the program folder this name leads to the script written above, which exists and is
    // executable, so it is refused for its form and not for being absent.
    config.m_strUpdaterFileName = "../updater.sh";
    SetServiceConfig(config);
    EXPECT_FALSE(LaunchUpdater());

    // A program folder that is not absolute.
    config.m_strUpdaterFileName = "updater.sh";
    SetServiceConfig(config);
    // From this working directory "." leads to an executable updater.sh, so a relative program
    // folder would find something to start if it were accepted.
    ASSERT_EQ(::chdir(m_dir.Path().c_str()), 0);
    SetUpdateFolders(L".", Wide(m_strData));
    EXPECT_FALSE(LaunchUpdater());

    // Present but not executable.
    SetUpdateFolders(Wide(m_strProgram), Wide(m_strData));
    std::ofstream(m_strProgram + "/updater.sh") << "#!/bin/sh\ntouch '" << marker << "'\n";
    ::chmod((m_strProgram + "/updater.sh").c_str(), 0600);
    EXPECT_FALSE(LaunchUpdater());

    EXPECT_FALSE(WaitForFile(marker, 300));
    // Leaves the temporary folder, so that it is no longer the working directory when the test's
    // folders are cleaned up.
    ASSERT_EQ(::chdir("/"), 0);
}

TEST_F(UpdateCheckTest, FaqPageOpensTheConfiguredHostOnly)
{
    // A stand-in for the desktop's opener, found first on the search path.
    const std::string bin = m_dir.Path() + "/bin", seen = m_dir.Path() + "/opened";
    ::mkdir(bin.c_str(), 0700);
    // Records the argument count and the first argument without a newline, so the comparison at
    // the end covers the exact command line.
    std::ofstream(bin + "/xdg-open") << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << seen << "'\n";
    ::chmod((bin + "/xdg-open").c_str(), 0700);
    // The old value is kept behind the new folder, so other commands are still found, and it is
    // put back at the end because the environment is shared by the whole process.
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (bin + ":" + oldPath).c_str(), 1);

    EXPECT_TRUE(OpenFaqPage()); // no FAQ host: nothing opened
    EXPECT_FALSE(WaitForFile(seen, 200));

    CServiceConfig config = DefaultServiceConfig();
    config.m_strFaqHost = "help.example.invalid";
    SetServiceConfig(config);
    EXPECT_TRUE(OpenFaqPage());
    EXPECT_TRUE(WaitForFile(seen, 5000));
    // The configuration holds just the host; the scheme and the page name are added by
    // OpenFaqPage.
    EXPECT_EQ(ReadFile(seen), "1|https://help.example.invalid/faq.html");
    ::setenv("PATH", oldPath.c_str(), 1);
}

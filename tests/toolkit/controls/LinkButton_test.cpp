// The link button opens its target through the platform's opener; a
// recorder program stands in for the desktop's opener and logs each target.
#include "ButtonTestFixture.h"
#include "../../support/OpenerRecorder.h"

#include "VizoLinkButton.h"

#include "ShellApi.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Installs a recording opener for every test, so a clicked link leaves a line in a log instead of
// starting a desktop program.
class LinkButtonTest : public ButtonTest {
protected:
    void SetUp() override
    {
        ButtonTest::SetUp();
        // The process id keeps test processes running at the same time out of each other's logs.
        m_dir = std::filesystem::temp_directory_path() / ("link-button-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
        m_log = m_dir / "opened.txt";
        PlatformSetShellOpener(WriteRecordingOpener(m_dir, m_log).wstring());
    }
    void TearDown() override
    {
        // The recorder is unset before its directory is deleted, so the opener setting never
        // points at a removed program.
        PlatformSetShellOpener(L"");
        std::error_code ec;
        // The error_code overload reports failure without throwing, so the base TearDown still
        // runs if the cleanup fails.
        std::filesystem::remove_all(m_dir, ec);
        ButtonTest::TearDown();
    }

    std::unique_ptr<CVizoURLLinkButton> Make(LPCTSTR text, int id = 100, int y = 10)
    {
        auto p = std::make_unique<CVizoURLLinkButton>();
        EXPECT_TRUE(p->Create(text, WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(10, y, 210, y + 20), &m_parent, id));
        Pump();
        return p;
    }
    // The opener runs as a separate program and may log late, so callers pass the number of
    // targets to wait for.
    std::vector<std::string> Opened(size_t expected) { return RecordedTargets(m_log, expected); }

    std::filesystem::path m_dir, m_log;
};

TEST_F(LinkButtonTest, ALinkWithoutURLOpensItsCaption)
{
    auto link = Make(L"https://example.org/lists");
    Click(link->m_hWnd);
    EXPECT_EQ(Opened(1), std::vector<std::string>{"https://example.org/lists"});
    // The parent never sees the click the link handled.
    EXPECT_EQ(m_parent.Count(link->m_hWnd), 0);
}

TEST_F(LinkButtonTest, PrefixAndURLAreJoinedAsTheyStand)
{
    auto link = Make(L"Write to us");
    link->SetURLPrefix(L"mailto:");
    link->SetURL(L"lists@example.org");
    // No separator is added: "mailto:" and the address simply follow each other, and the caption
    // plays no part.
    EXPECT_EQ(link->GetTarget(), CString(L"mailto:lists@example.org"));
    Click(link->m_hWnd);
    EXPECT_EQ(Opened(1), std::vector<std::string>{"mailto:lists@example.org"});
}

TEST_F(LinkButtonTest, SpaceNeverOpensAndReleasingEnterOpensOnce)
{
    auto link = Make(L"https://example.org/keys");
    link->SetFocus();
    Pump();
    Key(VK_SPACE);
    KeyDown(VK_RETURN);
    // Neither the whole Space stroke nor the press of Enter has opened anything; the release that
    // follows does.
    EXPECT_TRUE(Opened(0).empty());
    KeyUp(VK_RETURN);
    // Wait for the one target, then give a second one time to show up.
    EXPECT_EQ(Opened(1).size(), 1u);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // Asking for two targets gives a wrongly opened second one a chance to appear, while the
    // result must still hold just one.
    EXPECT_EQ(Opened(2), std::vector<std::string>{"https://example.org/keys"});
    EXPECT_TRUE(m_parent.commands.empty());
}

TEST_F(LinkButtonTest, DisabledAndPlainLinksOpenNothing)
{
    auto disabled = Make(L"https://example.org/off", 101);
    disabled->EnableWindow(FALSE);
    Click(disabled->m_hWnd);
    auto plain = Make(L"https://example.org/plain", 102, 40);
    // With this flag set, the click reaches the parent like that of an ordinary button and no
    // target is opened.
    plain->m_bDefaultClickProcess = TRUE;
    Click(plain->m_hWnd);
    EXPECT_EQ(m_parent.Count(plain->m_hWnd), 1);
    // A missing log entry proves little at once, so an opener started by mistake gets 200 ms to
    // write one.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(Opened(0).empty());
}

TEST_F(LinkButtonTest, SizeToContentFitsTheTextPlusThreePixels)
{
    auto link = Make(L"A rather long caption for a link");
    CClientDC dc(link.get());
    // The expected size is measured in the underlined font, because another font could give a
    // different text width.
    dc.SelectObject(&VIZOGetGlobalData().m_fontUnderline);
    CRect text(0, 0, 200, 20);
    dc.DrawText(CString(L"A rather long caption for a link"), text, DT_CALCRECT | DT_SINGLELINE);
    CRect before;
    link->GetWindowRect(before);
    CSize size;
    link->SizeToContent(size, FALSE, FALSE);
    // Three pixels on each side add 6 to both dimensions: a text of 150 by 13 needs a link of 156
    // by 19.
    EXPECT_EQ(size, CSize(text.Width() + 6, text.Height() + 6));
    CRect after;
    link->GetWindowRect(after);
    // Resizing moves the right and bottom edges and leaves the top left corner in place.
    EXPECT_EQ(after.TopLeft(), before.TopLeft());
    EXPECT_EQ(after.Size(), size);
}

} // namespace

// User tools: the band of ids, removal from the bars, icons, starting a
// tool without a shell, and the stored "Tools" value as outside input.
#include "ToolsFixture.h"

#include "VizoDrawManager.h"
#include "VizoRegistry.h"
#include "VizoRegistrySP.h"
#include "VizoUserTool.h"
#include "VizoToolbarButton.h"
#include "VizoUserToolsManager.h"
#include "toolkit_resource.h"

#include "Archive.h"
#include "FileApi.h"
#include "MemFile.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Serializable, but not a tool: a stored list naming it must not load.
class CNotATool : public CObject {
    DECLARE_SERIAL(CNotATool)
public:
    // Stores an empty string and reads one back, so the object has a well-formed body in the
    // archive and a load that refuses it does so for its class, not for broken data.
    void Serialize(CArchive& ar) override
    {
        CString s;
        if (ar.IsStoring())
            ar << s;
        else
            ar >> s;
    }
};
IMPLEMENT_SERIAL(CNotATool, CObject, 1)

// A tool class of the application's own.
class CAppTool : public CVizoUserTool {
    DECLARE_SERIAL(CAppTool)
};
IMPLEMENT_SERIAL(CAppTool, CVizoUserTool, VERSIONABLE_SCHEMA | 1)

constexpr const wchar_t* kProfile = L"SOFTWARE\\LumbrTests\\UserTools\\";

// Builds the stored form of a tool list in memory: a count, then each object with its class
// information. It takes plain CObjects, so tests can also put in what a manager would never save.
// The objects remain the caller's.
std::vector<BYTE> ArchiveOf(const std::vector<CObject*>& objects)
{
    CMemFile file;
    {
        // The inner block ends the archive's life before the length is read; its destructor
        // flushes the buffered bytes into the file.
        CArchive ar(&file, CArchive::store);
        ar.WriteCount(objects.size());
        for (CObject* p : objects)
            ar << p;
    }
    const UINT n = static_cast<UINT>(file.GetLength());
    // Detach hands the buffer over to the caller, and CMemFile allocates with malloc, hence the
    // copy into the vector and the free.
    BYTE* p = file.Detach();
    std::vector<BYTE> bytes(p, p + n);
    std::free(p);
    return bytes;
}

// Makes a tool without a manager, so its id is not checked against a band or against other tools.
// The caller deletes it.
CVizoUserTool* NewTool(UINT uiId, const wchar_t* pszLabel, const wchar_t* pszCmd = L"")
{
    auto* pTool = new CVizoUserTool;
    pTool->m_uiCmdId = uiId;
    pTool->m_strLabel = pszLabel;
    pTool->SetCommand(pszCmd);
    return pTool;
}

class UserToolsTest : public ToolsTest {
protected:
    void TearDown() override
    {
        CVizoRegistrySP regSP;
        regSP.Create(FALSE, FALSE).DeleteKey(L"SOFTWARE\\LumbrTests\\UserTools");
        // Tests point this global at a manager on their own stack, which is gone by now, so it is
        // cleared before the base class takes the windows down.
        g_pUserToolsManager = nullptr;
        ToolsTest::TearDown();
    }
};

TEST_F(UserToolsTest, NewToolsTakeTheFirstFreeIdOfTheBand)
{
    // The arguments are the placeholder command and the first and last tool id, both inclusive:
    // 100 to 102 gives room for three tools.
    CVizoUserToolsManager manager(99, 100, 102);
    for (int i = 0; i < 3; ++i)
        manager.CreateNewTool();
    // Frees an id in the middle. The next tool must take 101 again, not 103, which lies past the
    // band.
    manager.RemoveTool(manager.FindTool(101));
    CVizoUserTool* pNew = manager.CreateNewTool();
    ASSERT_NE(pNew, nullptr);
    EXPECT_EQ(pNew->m_uiCmdId, 101u);
    EXPECT_EQ(manager.CreateNewTool(), nullptr) << "all taken";
    EXPECT_EQ(manager.GetUserTools().size(), 3u);
    EXPECT_TRUE(manager.CheckInvariants());

    CVizoUserToolsManager reversed(99, 105, 104);
    EXPECT_EQ(reversed.CreateNewTool(), nullptr) << "first > last";

    // Moving the first up or the last down changes nothing.
    EXPECT_FALSE(manager.MoveToolUp(manager.GetUserTools().front()));
    EXPECT_FALSE(manager.MoveToolDown(manager.GetUserTools().back()));
    // The front tool, 100, trades places with the one after it and is then found at index 1.
    EXPECT_TRUE(manager.MoveToolDown(manager.GetUserTools().front()));
    EXPECT_EQ(manager.GetUserTools()[1]->m_uiCmdId, 100u);
    EXPECT_NE(manager.GetFilter().Find(L"Executable (*.exe)|*.exe|"), -1);
}

TEST_F(UserToolsTest, RemovingInTheMasterTakesEveryButtonOffEveryBarButACopyLeavesThem)
{
    CVizoUserToolsManager master(99, 100, 109);
    CVizoUserTool* pTool = master.CreateNewTool();
    master.CreateNewTool();
    CModelToolBar bar;
    // Tool 100 has three buttons with others between them, so a removal that stops at the first
    // match, or skips an entry after deleting one, leaves a wrong count. Of the five buttons only
    // 1 and 101 may remain, which puts 101 at index 1.
    MakeBar(bar, {100, 1, 100, 101, 100});
    CVizoUserToolsManager copy(master);
    EXPECT_TRUE(copy.IsCopy());
    ASSERT_TRUE(copy.RemoveTool(copy.FindTool(100)));
    EXPECT_EQ(bar.GetCount(), 5) << "a copy leaves the bars alone";

    // Taken before the removal, to show that the bar is laid out again once its buttons have gone.
    const int nAdjusts = bar.m_nAdjusts;
    ASSERT_TRUE(master.RemoveTool(pTool));
    EXPECT_EQ(bar.GetCount(), 2);
    EXPECT_EQ(bar.CommandToIndex(100), -1);
    EXPECT_EQ(bar.CommandToIndex(101), 1);
    EXPECT_GT(bar.m_nAdjusts, nAdjusts);
    EXPECT_FALSE(master.RemoveTool(pTool)) << "gone already";
}

TEST_F(UserToolsTest, IconsComeFromTheFileOrTheSharedFallbacks)
{
    CVizoGlobalData& data = VIZOGetGlobalDataNoText();
    // Pairs a command with the getter of the icon it should fall back on; the getter takes TRUE
    // for the large icon and FALSE for the small one. The commands cover a mail scheme in
    // capitals, a web address, an absolute path that doesn't exist and a bare name that PATH
    // doesn't have.
    struct Case {
        const wchar_t* command;
        HICON (CVizoGlobalData::*fallback)(BOOL);
    } cases[] = {
        {L"MAILTO:x@example.com", &CVizoGlobalData::GetHyperlinkIcon},
        {L"https://example.com", &CVizoGlobalData::GetHyperlinkIcon},
        {L"/no/such/program", &CVizoGlobalData::GetUserToolIcon},
        {L"no-such-program-on-path", &CVizoGlobalData::GetUserToolIcon},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(c.command)));
        CVizoUserTool tool;
        tool.SetCommand(c.command);
        EXPECT_EQ(tool.GetSmallIcon(), (data.*c.fallback)(FALSE));
        EXPECT_EQ(tool.GetLargeIcon(), (data.*c.fallback)(TRUE));
        EXPECT_TRUE(tool.IsSmallIconShared());
    }
    // A shared fallback survives a released tool; a found file has its own.
    HICON hShared = nullptr;
    {
        // This tool is destroyed at the end of the block. If it destroyed the shared icon with it,
        // the handle compared below would no longer be the one in use.
        CVizoUserTool tool;
        tool.SetCommand(L"/no/such/program");
        hShared = tool.GetSmallIcon();
    }
    CVizoUserTool again;
    again.SetCommand(L"/no/such/other");
    EXPECT_EQ(again.GetSmallIcon(), hShared);
    CVizoUserTool shell;
    shell.SetCommand(L"sh"); // found on PATH
    EXPECT_NE(shell.GetSmallIcon(), nullptr);
    EXPECT_FALSE(shell.IsSmallIconShared());
    // The handle is noted because setting the same command again must not load a second icon.
    HICON hBefore = shell.GetSmallIcon();
    shell.SetCommand(L"sh");
    EXPECT_EQ(shell.GetSmallIcon(), hBefore) << "an unchanged command keeps its icons";
}

// The tool writes its argv, one line each, so the test sees exactly what a
// program started from the Tools menu receives.
TEST_F(UserToolsTest, InvokeRunsTheProgramWithPlainArgvElements)
{
    char pattern[] = "/tmp/usertool-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    const std::string record = dir + "/argv.txt";
    const std::string program = dir + "/tool";
    // The rename at the end of the script makes argv.txt appear only when it is complete, so the
    // polling loop can take its existence as the signal to read.
    std::ofstream(program) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << record
                           << ".part'\n/bin/mv '" << record << ".part' '" << record << "'\n";
    ::chmod(program.c_str(), 0700);

    CVizoUserToolsManager manager(99, 100, 109);
    CVizoUserTool* pTool = manager.CreateNewTool();
    // A tool fresh from CreateNewTool has no command yet, and the call has to report failure for
    // it.
    EXPECT_FALSE(manager.InvokeTool(100)) << "an empty command starts nothing";
    pTool->SetCommand(PlatformWidePath(program).c_str());
    // Arguments are split at spaces outside double quotes and nothing else is special. `$(touch
    // y)` therefore becomes two arguments, `$(touch` and `y)`, and the whole string gives seven
    // lines in the record.
    pTool->m_strArguments = L"a \"b c\" $HOME;x `id` $(touch y) -rf";
    // The tool starts in the test's own directory, so if something did run `touch y`, the file
    // would appear there; the check after the comparison looks for it.
    pTool->m_strInitialDirectory = PlatformWidePath(dir).c_str();
    ASSERT_TRUE(manager.InvokeTool(100));
    // Invoke returns without waiting for the program to finish, so the record is polled: 500 turns
    // of 10 ms, about five seconds at most.
    for (int i = 0; i < 500 && ::access(record.c_str(), F_OK) != 0; ++i)
        ::usleep(10000);
    std::stringstream got;
    got << std::ifstream(record).rdbuf();
    EXPECT_EQ(got.str(), "a\nb c\n$HOME;x\n`id`\n$(touch\ny)\n-rf\n");
    EXPECT_EQ(::access((dir + "/y").c_str(), F_OK), -1);

    pTool->SetCommand(L"/no/such/program");
    EXPECT_FALSE(pTool->Invoke());
    std::system(("rm -rf '" + dir + "'").c_str());
}

TEST_F(UserToolsTest, SavedToolsLoadBackEqual)
{
    // This manager makes its tools from CAppTool, while the one that loads below is given no
    // class. Finding a CAppTool after the load shows that the type came from the stored data.
    CVizoUserToolsManager manager(99, 100, 109, RUNTIME_CLASS(CAppTool));
    for (const wchar_t* pszLabel : {L"&Editor", L"Web"}) {
        CVizoUserTool* pTool = manager.CreateNewTool();
        pTool->m_strLabel = pszLabel;
        pTool->m_strArguments = L"-n \"x y\"";
    }
    manager.GetUserTools()[1]->SetCommand(L"https://example.com");
    ASSERT_TRUE(manager.SaveState(kProfile));

    CVizoUserToolsManager loaded(99, 100, 109);
    // A tool that exists before the load. The size of 2 afterwards shows that loading replaces the
    // list and doesn't add to it.
    loaded.CreateNewTool();
    ASSERT_TRUE(loaded.LoadState(kProfile));
    ASSERT_EQ(loaded.GetUserTools().size(), 2u);
    EXPECT_TRUE(loaded.GetUserTools()[0]->IsKindOf(RUNTIME_CLASS(CAppTool))) << "made from its stored class";
    EXPECT_EQ(loaded.GetUserTools()[0]->m_strLabel, L"&Editor");
    EXPECT_EQ(loaded.GetUserTools()[1]->GetCommand(), L"https://example.com");
    EXPECT_EQ(loaded.GetUserTools()[1]->m_strArguments, L"-n \"x y\"");
    EXPECT_EQ(loaded.GetUserTools()[1]->m_uiCmdId, 101u);
    EXPECT_TRUE(loaded.CheckInvariants());

    // A failed load leaves the list empty; the tools loaded before don't survive it.
    EXPECT_FALSE(loaded.LoadState(L"SOFTWARE\\LumbrTests\\UserTools\\Missing\\"));
    EXPECT_TRUE(loaded.GetUserTools().empty());
}

// Stored state decides what a menu item sends and runs: the load keeps
// only tools, only ids of the band, each once.
TEST_F(UserToolsTest, StoredToolsOutsideTheBandRepeatedOrOfAnotherClassDoNotLoad)
{
    CVizoUserToolsManager manager(99, 100, 109);
    // 57600 lies outside 100 to 109 and the second 100 repeats an id, so both are dropped and the
    // first holder of 100, "a", stays. "b" sits on the last id of the band, which still counts as
    // inside. Dropping entries doesn't fail the load.
    std::vector<CObject*> objects{NewTool(100, L"a"), NewTool(57600, L"exit"), NewTool(100, L"again"),
                                  NewTool(109, L"b")};
    std::vector<BYTE> mixed = ArchiveOf(objects);
    for (CObject* p : objects)
        delete p;
    ASSERT_TRUE(manager.LoadFromBytes(mixed.data(), static_cast<UINT>(mixed.size())));
    ASSERT_EQ(manager.GetUserTools().size(), 2u);
    EXPECT_EQ(manager.GetUserTools()[0]->m_strLabel, L"a");
    EXPECT_EQ(manager.GetUserTools()[1]->m_strLabel, L"b");
    EXPECT_TRUE(manager.CheckInvariants());

    CNotATool foreign;
    auto* pTool = NewTool(101, L"c");
    // Unlike a bad id, an object of the wrong class fails the whole load: the valid tool "c" ahead
    // of it isn't kept either.
    std::vector<BYTE> withForeign = ArchiveOf({pTool, &foreign});
    delete pTool;
    EXPECT_FALSE(manager.LoadFromBytes(withForeign.data(), static_cast<UINT>(withForeign.size())));
    EXPECT_TRUE(manager.GetUserTools().empty());

    // Truncated at every length, and counts beyond the bytes: FALSE, empty.
    for (size_t n = 1; n < mixed.size(); n += 3) {
        // Tries lengths 1, 4, 7 and so on below the full size, so the cut falls inside the count,
        // the class information and the texts in turn.
        EXPECT_FALSE(manager.LoadFromBytes(mixed.data(), static_cast<UINT>(n))) << n;
        EXPECT_TRUE(manager.GetUserTools().empty());
    }
    std::vector<BYTE> bigCount = mixed;
    // The count is stored as a 16-bit value, low byte first, so this turns 4 into 254 while the
    // data still holds four objects.
    bigCount[0] = 0xFE;
    EXPECT_FALSE(manager.LoadFromBytes(bigCount.data(), static_cast<UINT>(bigCount.size())));

    // A value written by hand in the stored form (the fuzz seeds) reads.
    std::ifstream seed(std::string(LUMBR_SOURCE_DIR) + "/tests/fuzz/usertools/two-tools.bin", std::ios::binary);
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    const std::vector<BYTE> seedBytes((std::istreambuf_iterator<char>(seed)), std::istreambuf_iterator<char>());
    // Uses a band of its own, 33000 to 33009, because tools with ids outside the manager's band
    // would be dropped and the count below would not reach 2.
    CVizoUserToolsManager wide(32999, 33000, 33009);
    ASSERT_TRUE(wide.LoadFromBytes(seedBytes.data(), static_cast<UINT>(seedBytes.size())));
    ASSERT_EQ(wide.GetUserTools().size(), 2u);
    EXPECT_EQ(wide.GetUserTools()[0]->m_strArguments, L"-n \"x y\"");
    EXPECT_EQ(wide.GetUserTools()[1]->GetCommand(), L"https://example.com");

    // A text longer than any menu needs is cut.
    std::vector<CObject*> longOne{NewTool(102, std::wstring(40000, L'x').c_str())};
    std::vector<BYTE> longBytes = ArchiveOf(longOne);
    delete longOne[0];
    ASSERT_TRUE(manager.LoadFromBytes(longBytes.data(), static_cast<UINT>(longBytes.size())));
    EXPECT_EQ(manager.GetUserTools()[0]->m_strLabel.GetLength(), CVizoUserTool::kMaxStoredText);
}

} // namespace

namespace {

// The icon is centred in the rectangle, the small one when the large does
// not fit, and never left of or above the rectangle; a copy of it goes to
// the clipboard as a bitmap.
TEST_F(UserToolsTest, TheIconIsCentredAndCopiedToTheClipboard)
{
    CVizoUserTool tool;
    tool.SetCommand(L"/no/such/program");
    // For a side of 50 the margin is (50 - 32) / 2 = 9, so the large icon spans 19 to 51. For 20
    // the small icon gets (20 - 16) / 2 = 2 and spans 12 to 28. For 10 the margin would be -3; it
    // is held at 0, so the icon starts at 10 and runs past the rectangle to 26.
    struct Case {
        CRect rect;
        CRect inside; // where every painted pixel must lie
    } cases[] = {
        {CRect(10, 10, 60, 60), CRect(19, 19, 51, 51)}, // the 32-pixel icon, centred
        {CRect(10, 10, 30, 30), CRect(12, 12, 28, 28)}, // too small for it: the 16-pixel one
        {CRect(10, 10, 20, 20), CRect(10, 10, 26, 26)}, // smaller still: from the corner
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rect.Width());
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        void* pBits = nullptr;
        HBITMAP hbmp = CVizoDrawManager::CreateBitmap32(CSize(80, 80), &pBits);
        HGDIOBJ hOld = dc.SelectObject(hbmp);
        // The colour serves as a marker for untouched pixels: whatever differs from it after
        // PaintIcon counts as painted.
        dc.FillSolidRect(0, 0, 80, 80, RGB(1, 2, 3));
        tool.PaintIcon(&dc, c.rect);
        // Starts inside out, with left and top at the far edge and right and bottom at 0, so the
        // first painted pixel sets all four sides. If nothing was painted it stays empty, which
        // the assertion below catches.
        CRect painted(80, 80, 0, 0);
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 80; ++x)
                if (dc.GetPixel(x, y) != RGB(1, 2, 3)) {
                    painted.left = std::min<LONG>(painted.left, x);
                    painted.top = std::min<LONG>(painted.top, y);
                    // Right and bottom are exclusive in a CRect, hence the + 1.
                    painted.right = std::max<LONG>(painted.right, x + 1);
                    painted.bottom = std::max<LONG>(painted.bottom, y + 1);
                }
        ASSERT_FALSE(painted.IsRectEmpty()) << "something was painted";
        EXPECT_GE(painted.left, c.inside.left);
        EXPECT_GE(painted.top, c.inside.top);
        EXPECT_LE(painted.right, c.inside.right);
        EXPECT_LE(painted.bottom, c.inside.bottom);
        // A bitmap can't be deleted while it is selected into a device context, so the old one
        // goes back first.
        dc.SelectObject(hOld);
        ::DeleteObject(hbmp);
    }
    ASSERT_TRUE(tool.CopyImageToClipboard());
    EXPECT_TRUE(::IsClipboardFormatAvailable(CF_BITMAP));
}

} // namespace

namespace {

// Runs the customise command as if it had been picked for a given button: the command works on
// m_iSelected, so the index is set before the call.
class CCopyImageBar : public CModelToolBar {
public:
    BOOL CopyImageOf(int iIndex)
    {
        m_iSelected = iIndex;
        return OnCustomizeCommand(ID_VIZO_TOOLBAR_COPY_IMAGE);
    }
};

// "Copy Button Image" on a tool's button copies the tool's icon.
TEST_F(UserToolsTest, CopyButtonImageOfAToolsButtonCopiesItsIcon)
{
    CVizoUserToolsManager master(99, 100, 109);
    // Buttons find their tool through this global, so it has to be set before the copy. The bar is
    // declared after the manager and so is destroyed before it.
    g_pUserToolsManager = &master;
    master.CreateNewTool()->SetCommand(L"https://example.com");
    CCopyImageBar bar;
    MakeBar(bar, {});
    bar.InsertButton(new CVizoToolbarButton(100, -1)); // no image of its own
    bar.AdjustBarLayout();
    // Empties the clipboard, so that the bitmap found at the end can only come from this copy and
    // not from an earlier test.
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    ::CloseClipboard();
    ASSERT_EQ(bar.CommandToIndex(100), 0);
    bar.CopyImageOf(0);
    EXPECT_TRUE(::IsClipboardFormatAvailable(CF_BITMAP));
}

} // namespace

namespace {

// Draws the bar into a bitmap the size of its client area and returns the pixels row by row from
// the top. Two results can be compared pixel for pixel only if the bar kept its size in between.
std::vector<COLORREF> BarPixels(CVizoToolBar& bar)
{
    CRect rect;
    bar.GetClientRect(&rect);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    void* pBits = nullptr;
    HBITMAP hbmp = CVizoDrawManager::CreateBitmap32(rect.Size(), &pBits);
    HGDIOBJ hOld = dc.SelectObject(hbmp);
    bar.DrawBar(&dc);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < rect.Height(); ++y)
        for (int x = 0; x < rect.Width(); ++x)
            pixels.push_back(dc.GetPixel(x, y));
    dc.SelectObject(hOld);
    ::DeleteObject(hbmp);
    return pixels;
}

// A tool's button draws the tool's icon in place of its image.
TEST_F(UserToolsTest, AToolsButtonShowsTheToolsIcon)
{
    CModelToolBar bar;
    MakeBar(bar, {100});
    // Drawn while no tools manager is set, as the reference for both comparisons below.
    const std::vector<COLORREF> plain = BarPixels(bar);
    CVizoUserToolsManager master(99, 100, 109);
    master.CreateNewTool()->SetCommand(L"mailto:x@example.com");
    g_pUserToolsManager = &master;
    EXPECT_NE(BarPixels(bar), plain);
    // With the manager gone from the global, the same button must draw as it did at first. This
    // shows that the icon is looked up when drawing and isn't stored in the button.
    g_pUserToolsManager = nullptr;
    EXPECT_EQ(BarPixels(bar), plain);
}

} // namespace

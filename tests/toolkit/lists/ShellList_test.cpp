// The shell list on fixture folders (fixed names, sizes and times; the time
// zone pinned): columns, size texts, sorting, renaming, the notification
// masks, following the folder shown when it is renamed, and thumbnail
// results that arrive after the list moved on.
#include "VizoShellList.h"

#include "VizoToolkitStartUp.h"
#include "VizoVisualManager.h"

#include "../../platform/shell/ShellTestSupport.h"

#include "AfxWin.h"
#include "LumbrResources_toolkit.h"
#include "VizoRegisteredMessages.h"
#include "WindowSystem.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <ctime>
#include <thread>

namespace shell_list_test {

// The fixture writes files whose sizes and dates are known and shows them in a list under a plain
// parent window, so texts and sort orders can be compared exactly. Tests then rename, create or
// delete items, or hand the list thumbnail results as its worker thread would. Each such result
// carries a generation number, which the list compares with its own before it stores the bitmap.
// Tests that start the real thread have to keep pumping messages until it ends, because it waits
// for the window's thread to take its results.
class ShellListTest : public ShellTree {
protected:
    void SetUp() override
    {
        ShellTree::SetUp();
        const char* tz = std::getenv("TZ");
        // Copied, because the pointer from getenv may not survive the setenv below. An empty
        // optional records that TZ was not set, which differs from its being set to nothing.
        m_savedTz = tz ? std::optional<std::string>(tz) : std::nullopt;
        ::setenv("TZ", "UTC", 1);
        ::tzset();
        LumbrResources_toolkit();
        ASSERT_TRUE(PlatformRegisterStandardControls());
        VIZOToolkitStartUp();
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), L"parent", WS_POPUP | WS_VISIBLE, 0, 0, 700, 500,
                                      nullptr, nullptr));
        // Fixed sizes and times: a, b, ... one day apart from 2024-01-01.
        Folder("f/sub");
        // The sizes sit on both sides of a whole kilobyte: 1024 bytes fill one, 1025 need a
        // second.
        const std::pair<const char*, size_t> files[] = {
            {"f/e0.txt", 0}, {"f/e1.txt", 1}, {"f/e1024.txt", 1024}, {"f/e1025.txt", 1025}, {"f/e5000.txt", 5000}};
        int day = 0;
        for (auto [name, size] : files) {
            File(name, std::string(size, 'x'));
            // The days run from 0 for e0.txt to 4 for e5000.txt, and sub gets day 5 below, which
            // makes it the newest entry.
            Touch(name, day++);
        }
        Touch("f/sub", day);
    }
    void TearDown() override
    {
        m_list.DestroyWindow();
        m_parent.DestroyWindow();
        PlatformPumpMessages();
        // The variable is put back as it was, or removed if it was not set, so that later tests in
        // the same process keep their time zone.
        if (m_savedTz)
            ::setenv("TZ", m_savedTz->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
        ShellTree::TearDown();
    }
    void Touch(const std::string& rel, int day)
    {
        // 1704067200 is 2024-01-01 00:00 UTC, and a day adds 86400 seconds: day 5 gives
        // 1704499200. Both the access and the modification time are set.
        timespec times[2] = {{1704067200 + day * 86400, 0}, {1704067200 + day * 86400, 0}};
        ::utimensat(AT_FDCWD, Path(rel).c_str(), times, 0);
    }
    // A failed ASSERT leaves only this helper, not the test that called it, so the calling test
    // runs on with a list that may be empty.
    void MakeList(const std::string& folder, DWORD view = LVS_REPORT)
    {
        ASSERT_TRUE(m_list.Create(WS_CHILD | WS_VISIBLE | view, CRect(0, 0, 680, 480), &m_parent, 7));
        ASSERT_EQ(m_list.DisplayFolderByPath(Wide(Path(folder)).c_str()), S_OK);
    }
    // Returns the first row with this label, or -1. The index holds only until the list is sorted,
    // refilled or loses an item.
    int Find(const CString& name)
    {
        for (int i = 0; i < m_list.GetItemCount(); ++i) {
            if (m_list.GetItemText(i, 0) == name)
                return i;
        }
        return -1;
    }
    // The path comes back empty when the list gives none, since the result of the call is not
    // checked.
    CString Current()
    {
        CString path;
        m_list.GetCurrentFolderPath(path);
        return path;
    }
    std::optional<std::string> m_savedTz;
    CVizoShellManager m_manager;
    CWnd m_parent;
    CVizoShellList m_list;
};

TEST_F(ShellListTest, ColumnsAndTexts)
{
    MakeList("f");
    const struct {
        LPCWSTR heading;
        int width;
        int format;
    } columns[] = {{L"Name", 200, LVCFMT_LEFT}, {L"Size", 75, LVCFMT_RIGHT}, {L"Type", 100, LVCFMT_LEFT}, {L"Modified", 150, LVCFMT_LEFT}};
    for (int i = 0; i < 4; ++i) {
        WCHAR text[32] = {};
        LVCOLUMNW column = {LVCF_TEXT | LVCF_WIDTH | LVCF_FMT};
        column.pszText = text;
        column.cchTextMax = 32;
        ASSERT_TRUE(m_list.GetColumn(i, &column));
        EXPECT_STREQ(text, columns[i].heading);
        EXPECT_EQ(column.cx, columns[i].width);
        // The mask keeps only the alignment bits, as the control may set other flags in fmt.
        EXPECT_EQ(column.fmt & LVCFMT_JUSTIFYMASK, columns[i].format);
    }
    // Five files and the folder sub.
    ASSERT_EQ(m_list.GetItemCount(), 6);
    EXPECT_EQ(m_list.GetItemText(0, 0), L"sub") << "folders first";
    EXPECT_EQ(m_list.GetItemText(0, 1), L"") << "a folder has no size";
    const struct {
        LPCWSTR name;
        // Sizes are rounded up: 1 byte shows as 1 KB, 1025 bytes as 2 KB, and 5000 / 1024 = 4.88
        // as 5 KB. Only an empty file shows 0 KB.
        LPCWSTR size;
    } sizes[] = {{L"e0.txt", L"0 KB"}, {L"e1.txt", L"1 KB"}, {L"e1024.txt", L"1 KB"}, {L"e1025.txt", L"2 KB"}, {L"e5000.txt", L"5 KB"}};
    for (const auto& s : sizes) {
        const int i = Find(s.name);
        ASSERT_GE(i, 0) << CStringA(s.name).GetString();
        EXPECT_STREQ(m_list.GetItemText(i, 1).GetString(), s.size) << CStringA(s.name).GetString();
        // Just the year is looked for, because the rest of the date text depends on the locale.
        EXPECT_NE(m_list.GetItemText(i, 3).Find(L"2024"), -1) << CStringA(m_list.GetItemText(i, 3)).GetString();
    }
}

TEST_F(ShellListTest, SizesRoundUpWholeKilobytesIn64Bits)
{
    MakeList("f");
    const struct {
        // 3 << 40 bytes divided by 1024 is 3221225472, more than a signed 32-bit number holds. The
        // byte count cut to 32 bits would be 0.
        ULONGLONG size;
        LPCWSTR digits;
    } cases[] = {{0, L"0"}, {1024, L"1"}, {4096, L"4"}, {4097, L"5"}, {3ull << 40, L"3221225472"}};
    for (const auto& c : cases) {
        CString text;
        m_list.OnFormatFileSize(c.size, text);
        // This has to stop the test on failure, because the loop below leaves out the last three
        // characters as the unit.
        ASSERT_EQ(text.Right(3), L" KB");
        CString digits;
        for (int i = 0; i < text.GetLength() - 3; ++i) {
            // Only digits are kept, so a thousands separator in the text does not matter.
            if (text[i] >= L'0' && text[i] <= L'9')
                digits += text[i];
        }
        EXPECT_EQ(digits, c.digits) << c.size;
    }
}

TEST_F(ShellListTest, SortsBySizeAndDate)
{
    MakeList("f");
    m_list.Sort(1, FALSE);
    EXPECT_EQ(m_list.GetItemText(0, 0), L"e5000.txt") << "largest first";
    m_list.Sort(3, TRUE);
    EXPECT_EQ(m_list.GetItemText(0, 0), L"e0.txt") << "oldest first";
    // The folder comes last as the newest entry, so sorting by date does not put folders first.
    EXPECT_EQ(m_list.GetItemText(5, 0), L"sub");
}

TEST_F(ShellListTest, RenamesOnlyToValidNames)
{
    MakeList("f");
    const int i = Find(L"e1.txt");
    ASSERT_GE(i, 0);
    // One name for each kind refused: a reserved device name, a colon, the parent directory, a
    // path separator and nothing but blanks.
    for (LPCWSTR bad : {L"CON", L"a:b", L"..", L"x/y", L"  "})
        EXPECT_FALSE(m_list.RenameItem(i, bad)) << CStringA(bad).GetString();
    EXPECT_TRUE(std::filesystem::exists(Path("f/e1.txt"))) << "disk untouched";
    EXPECT_FALSE(std::filesystem::exists(Path("f/CON")));
    ASSERT_TRUE(m_list.RenameItem(i, L" renamed.txt "));
    EXPECT_TRUE(std::filesystem::exists(Path("f/renamed.txt")));
    // The item keeps its index after the rename, without the blanks around the typed name.
    EXPECT_EQ(m_list.GetItemText(i, 0), L"renamed.txt");
    CString path;
    ASSERT_TRUE(m_list.GetItemPath(path, i));
    EXPECT_EQ(path, Wide(Path("f/renamed.txt")).c_str());
}

TEST_F(ShellListTest, NotificationMasksFollowTheItemTypes)
{
    MakeList("f");
    const struct {
        DWORD types;
        // The masks combine: 0x3007 for files and 0x231F8 for folders give 0x231FF together.
        // 0x3000 is in both and is what remains when neither type is asked for.
        LONG mask;
    } cases[] = {{SHCONTF_FOLDERS | SHCONTF_NONFOLDERS, 0x231FF}, {SHCONTF_NONFOLDERS, 0x3007}, {SHCONTF_FOLDERS, 0x231F8}, {0, 0x3000}};
    for (const auto& c : cases) {
        m_list.SetItemTypes(c.types);
        // Called again after each change of types, so that the registration takes up the new mask.
        EXPECT_TRUE(m_list.EnableShellNotifications());
        EXPECT_EQ(m_list.GetShellNotificationEvents(), c.mask) << c.types;
    }
}

TEST_F(ShellListTest, FollowsTheFolderShownWhenRenamedOutside)
{
    MakeList("f/sub");
    File("f/sub/inside.txt");
    // The file was written after the list had read the folder. Refreshing before notifications are
    // enabled puts it in the list without depending on an event.
    m_list.Refresh();
    ASSERT_TRUE(m_list.EnableShellNotifications());
    std::filesystem::rename(Path("f/sub"), Path("f/moved"));
    // Each round gives the file system time to report, turns the reports into shell notifications
    // and lets the window handle them. Several rounds leave room for a change that needs more than
    // one step.
    for (int i = 0; i < 3; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(120));
        PlatformShellNotifyPump();
        PlatformPumpMessages();
    }
    EXPECT_EQ(Current(), Wide(Path("f/moved")).c_str()) << "up, then into it";
    ASSERT_EQ(m_list.GetItemCount(), 1);
    EXPECT_EQ(m_list.GetItemText(0, 0), L"inside.txt");
    // Still heard under the new name.
    File("f/moved/later.txt");
    for (int i = 0; i < 3; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(120));
        PlatformShellNotifyPump();
        PlatformPumpMessages();
    }
    // inside.txt and later.txt. The second is heard only if the list watches the folder under its
    // new name.
    EXPECT_EQ(m_list.GetItemCount(), 2);
}

TEST_F(ShellListTest, CreatesAndDeletesItems)
{
    MakeList("f");
    ASSERT_TRUE(m_list.CreateNewFolder(L"New folder"));
    EXPECT_TRUE(std::filesystem::is_directory(Path("f/New folder")));
    const int i = Find(L"New folder");
    ASSERT_GE(i, 0);
    EXPECT_EQ(m_list.GetItemState(i, LVIS_SELECTED), static_cast<UINT>(LVIS_SELECTED));
    EXPECT_FALSE(m_list.CreateNewFolder(L"NUL"));
    LPITEMIDLIST pidl = PlatformItemListFromPath(Path("f/e1.txt"));
    // Only the event is given and the file stays on disk, so the item goes on the word of the
    // notification.
    m_list.OnShellChange(pidl, nullptr, SHCNE_DELETE);
    ILFree(pidl);
    EXPECT_EQ(Find(L"e1.txt"), -1);
    // Six at first, one folder added and one item removed.
    EXPECT_EQ(m_list.GetItemCount(), 6);
}

// A result for another folder or item order must not land on whatever item
// now has its index.
TEST_F(ShellListTest, ThumbnailResultsForAnOlderListAreDropped)
{
    MakeList("f", LVS_ICON | LVS_AUTOARRANGE);
    // Plays the worker thread's part. SendMessage returns only after the list has handled the
    // message, so the request can live on the stack.
    auto send = [&](std::uint64_t generation, int item) {
        VIZOThumbnailRequest request;
        request.nGeneration = generation;
        request.hBitmap = ::CreateBitmap(4, 4, 1, 32, nullptr);
        return m_list.SendMessage(VIZOMSG_VIZOM_PREPARE_THUMBNAIL, item, reinterpret_cast<LPARAM>(&request));
    };
    EXPECT_EQ(send(m_list.GetThumbnailGeneration(), 1), 1) << "nothing pending: the thread ends";
    EXPECT_NE(m_list.GetThumbnail(1), nullptr);

    for (auto change : {0, 1, 2}) {
        // Remembered before the change, so that the result sent below carries a generation the
        // list has left behind.
        const std::uint64_t before = m_list.GetThumbnailGeneration();
        if (change == 0)
            m_list.DisplayFolderByPath(Wide(Path("f/sub")).c_str());
        else if (change == 1)
            m_list.SetView(LV_VIEW_SMALLICON);
        else
            m_list.DeleteItem(0);
        // Going back to the same folder gives index 2 an item again. Only the generation number
        // can then tell that the result is old.
        if (change == 0)
            m_list.DisplayFolderByPath(Wide(Path("f")).c_str());
        if (change == 1)
            m_list.SetView(LV_VIEW_ICON);
        send(before, 2);
        EXPECT_EQ(m_list.GetThumbnail(2), nullptr) << "change " << change;
    }
    // Gone with the window: nothing left to answer the thread.
    m_list.DestroyWindow();
    EXPECT_FALSE(::IsWindow(m_list.GetSafeHwnd()));
}

// Shown hidden files keep their thumbnail, drawn half transparent over the
// list; the others are drawn solid.
TEST_F(ShellListTest, AHiddenFilesThumbnailIsDrawnHalfTransparent)
{
    File("h/.dark.bmp");
    File("h/plain.bmp");
    // Set before the folder is read, otherwise the hidden file would not be in the list.
    m_list.SetItemTypes(SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN);
    MakeList("h", LVS_ICON | LVS_AUTOARRANGE);
    m_list.SetBkColor(RGB(255, 255, 255));
    m_list.EnableThumbnails(TRUE);
    const int hidden = Find(L".dark.bmp"), plain = Find(L"plain.bmp");
    ASSERT_GE(hidden, 0);
    ASSERT_GE(plain, 0);
    // An opaque black thumbnail for each, as the thread would hand it over.
    std::vector<DWORD> black(48 * 48, 0xFF000000);
    for (int item : {hidden, plain}) {
        VIZOThumbnailRequest request;
        // Read again for each item, because a result with any other generation would be dropped.
        request.nGeneration = m_list.GetThumbnailGeneration();
        request.hBitmap = ::CreateBitmap(48, 48, 1, 32, black.data());
        m_list.SendMessage(VIZOMSG_VIZOM_PREPARE_THUMBNAIL, item, reinterpret_cast<LPARAM>(&request));
        // A pending item handed back for the thread's next round is ours now.
        if (request.pidl != nullptr)
            ::ILFree(request.pidl);
    }
    // RDW_UPDATENOW paints before the call returns, so the capture below sees the new thumbnails.
    m_list.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    auto centre = [&](int item) {
        CRect rc;
        m_list.GetItemRect(item, rc, LVIR_ICON);
        CBackBuffer img;
        EXPECT_TRUE(PlatformCaptureWindow(m_list.GetSafeHwnd(), img));
        const DWORD p = img.Row(rc.CenterPoint().y)[rc.CenterPoint().x];
        return static_cast<int>((p >> 8) & 0xFF); // green: grey level on black over white
    };
    EXPECT_LT(centre(plain), 20) << "solid";
    // Black at half strength over white gives 255 / 2, about 128. The solid one stays near 0.
    EXPECT_NEAR(centre(hidden), 128, 20) << "half transparent";
    m_list.DestroyWindow();
    // Waits at most about a second, 200 rounds of 5 ms. Sleeping without pumping would not do,
    // since the thread needs this one to take its results.
    for (int i = 0; i < 200 && CVizoShellList::IsThumbnailThreadRunning(); ++i) {
        PlatformPumpMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// A 24-bit bottom-up BMP of one colour.
std::string Bmp(int w, int h)
{
    // A BMP row is padded to a multiple of 4 bytes. A width of 5 takes 15 bytes and is stored in
    // 16; the width of 64 used here takes 192 and needs no padding.
    const int row = (w * 3 + 3) & ~3;
    const int size = 54 + row * h;
    std::string b(size, '\0');
    // Writes the lowest n bytes of v in little-endian order, as BMP headers need them whatever the
    // byte order of the machine.
    auto put = [&](int at, uint32_t v, int n) {
        for (int i = 0; i < n; ++i)
            b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    b[0] = 'B';
    b[1] = 'M';
    // File size, then the offset of the pixels: 14 bytes of file header and 40 of info header make
    // 54. Fields not written stay 0, which for the compression field means uncompressed.
    put(2, size, 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, w, 4);
    put(22, h, 4);
    put(26, 1, 2);
    put(28, 24, 2);
    for (int i = 54; i < size; ++i)
        b[i] = static_cast<char>(0x80);
    return b;
}

TEST_F(ShellListTest, ThumbnailThreadFillsVisibleItemsAndStopsWithTheWindow)
{
    for (int i = 0; i < 4; ++i)
        File("pics/p" + std::to_string(i) + ".bmp", Bmp(64, 48));
    MakeList("pics", LVS_ICON | LVS_AUTOARRANGE);
    m_list.EnableThumbnails(TRUE);
    ASSERT_EQ(m_list.GetItemCount(), 4);
    auto settle = [&] {
        for (int i = 0; i < 200 && CVizoShellList::IsThumbnailThreadRunning(); ++i) {
            PlatformPumpMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // One more pump after the thread has ended, for messages still in the queue at that
        // moment.
        PlatformPumpMessages();
    };
    // This call is what asks for a thumbnail. It answers FALSE until the bitmap has arrived, so
    // the first pass only starts the work.
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(m_list.IsOwnerDrawImage(i)) << "asked, not ready";
    settle();
    EXPECT_FALSE(CVizoShellList::IsThumbnailThreadRunning());
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(m_list.GetThumbnail(i), nullptr) << i;

    // A thread still working when the window goes ends by itself; nothing
    // waits for it and nothing lands anywhere.
    m_list.SetView(LV_VIEW_SMALLICON);
    // Changing the view and back drops the finished thumbnails, so the calls below ask anew and
    // the thread has work when the window is destroyed.
    m_list.SetView(LV_VIEW_ICON);
    for (int i = 0; i < 4; ++i)
        m_list.IsOwnerDrawImage(i);
    m_list.DestroyWindow();
    settle();
    EXPECT_FALSE(CVizoShellList::IsThumbnailThreadRunning());
}

// Gives the test the number of requests waiting in the base class's map. The item the thread is
// working on is no longer in it.
class CPendingList : public CVizoShellList {
public:
    size_t Pending() const { return m_mapPending.size(); }
};

// A paint while the thread works on an item asked for it again, so that
// every thumbnail of a large folder was made about twice.
TEST_F(ShellListTest, AThumbnailBeingMadeIsNotAskedForAgain)
{
    for (int i = 0; i < 2; ++i)
        File("pics/p" + std::to_string(i) + ".bmp", Bmp(64, 48));
    CPendingList list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_ICON | LVS_AUTOARRANGE, CRect(0, 0, 680, 480), &m_parent, 8));
    ASSERT_EQ(list.DisplayFolderByPath(Wide(Path("pics")).c_str()), S_OK);
    list.EnableThumbnails(TRUE);
    ASSERT_EQ(list.GetItemCount(), 2);
    // The thread works on item 0 (and waits for this thread to take it),
    // item 1 waits its turn; painting both again asks for nothing more.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_FALSE(list.IsOwnerDrawImage(0));
        EXPECT_FALSE(list.IsOwnerDrawImage(1));
        // Item 1 alone. No messages are pumped inside the loop, so the thread cannot hand over
        // item 0 and move on, and both passes must see the same count.
        EXPECT_EQ(list.Pending(), 1u) << "pass " << pass;
    }
    for (int i = 0; i < 200 && CVizoShellList::IsThumbnailThreadRunning(); ++i) {
        PlatformPumpMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_NE(list.GetThumbnail(0), nullptr);
    EXPECT_NE(list.GetThumbnail(1), nullptr);
    list.DestroyWindow();
}

// The menu covers the whole selection, the anchor first; the default
// command on one folder opens it in the list instead of running it.
TEST_F(ShellListTest, ContextMenuActsOnTheSelection)
{
    MakeList("f");
    const int i1 = Find(L"e1.txt"), i5 = Find(L"e5000.txt"), iSub = Find(L"sub");
    ASSERT_GE(i1, 0);
    ASSERT_GE(i5, 0);
    ASSERT_GE(iSub, 0);
    m_list.SetItemState(i1, LVIS_SELECTED, LVIS_SELECTED);
    m_list.SetItemState(i5, LVIS_SELECTED, LVIS_SELECTED);
    CRect rect;
    // The click lands on e5000.txt, which makes it the anchor. It comes first in the copied text
    // although e1.txt was selected before it.
    ASSERT_TRUE(m_list.GetItemRect(i5, &rect, LVIR_LABEL));
    m_list.ClientToScreen(&rect);
    // Queued before the message is sent, because the menu runs its own loop inside SendMessage and
    // no code of the test can run until it closes.
    PlatformTestTypeKey('C');
    m_list.SendMessage(WM_CONTEXTMENU, 0, MAKELPARAM(rect.left + 2, rect.top + 2));
    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE h = GetClipboardData(CF_UNICODETEXT);
    ASSERT_NE(h, nullptr);
    // Copied into a string while the memory is locked; the pointer must not be used after
    // GlobalUnlock.
    const std::wstring text = static_cast<const wchar_t*>(GlobalLock(h));
    GlobalUnlock(h);
    CloseClipboard();
    EXPECT_EQ(text, Wide(Path("f/e5000.txt")) + L"\r\n" + Wide(Path("f/e1.txt"))) << "the anchor first";

    for (int i = 0; i < m_list.GetItemCount(); ++i)
        m_list.SetItemState(i, 0, LVIS_SELECTED);
    m_list.SetItemState(iSub, LVIS_SELECTED, LVIS_SELECTED);
    PlatformTestTypeKey('O');
    // -1, -1 is what the keyboard sends in place of a position, so the menu must go by the
    // selection.
    m_list.SendMessage(WM_CONTEXTMENU, 0, MAKELPARAM(-1, -1));
    EXPECT_EQ(Current(), Wide(Path("f/sub")).c_str()) << "Open on one folder shows it";
}

} // namespace shell_list_test

/*
 * Shows how the session's addresses fall into provider groups and writes those groups to text
 * files. A row's position is its group's index: SetUp and Reset add the rows in snapshot order,
 * Refresh finds rows by the finished indexes, and each row's link carries the same number to
 * ExportGroup. Names, counts and members are read from snapshots, so drawing and file writing work
 * on copies while the workers go on. Both exports share one file writer and one opener.
 */
#include "VizoGridCtrlSorter.h"

#include "AppMessageBox.h"
#include "app_resource.h"
#include "EngineGlobals.h"
#include "LookupEngine.h"
#include "ProviderGroups.h"
#include "TextUtils.h"
#include "VizoDesktopUtils.h"
#include "VizoGridItem.h"
#include "VizoGridRow.h"
#include "VizoGridURLItemEx.h"

#include "ImageList.h"
#include "MessageBox.h"
#include "Resources.h"
#include "DesktopOpen.h"

#include <algorithm>
#include <cerrno>
#include <deque>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>

#include <fcntl.h>
#include <unistd.h>

IMPLEMENT_DYNAMIC(CVizoGridCtrlSorter, CVizoGridCtrlEx)

namespace {
constexpr int kSorterGridId = 1;
// These numbers serve both as column ids and as item positions within a row, so the two must stay
// in step.
enum : int { COL_NAME = 0, COL_COUNT = 1, COL_PERCENT = 2, COL_LINK = 3, SORTER_COLUMNS = 4 };

std::wstring SorterWide(const std::string& utf8)
{
    std::wstring wide;
    try {
        Utf8ToWide(utf8.c_str(), wide);
    } catch (const std::exception&) {
        // A conversion that throws may have left part of the text behind; the caller gets an empty
        // string instead.
        wide.clear();
    }
    return wide;
}
} // namespace

float CVizoGridCtrlSorter::Percent(int part, int total)
{
    if (total <= 0)
        return 0.0f;
    // Divided as floats, since 1 of 8 in integers would be 0. Here it gives 12.5, and 9 of 8 gives
    // 112.5, which is cut to 100.
    const float percent = static_cast<float>(part) / static_cast<float>(total) * 100.0f;
    return percent < 0.0f ? 0.0f : (percent > 100.0f ? 100.0f : percent);
}

CString CVizoGridCtrlSorter::FormatPercent(int part, int total)
{
    wchar_t text[32] = {};
    std::swprintf(text, 32, L"%.2f%%", static_cast<double>(Percent(part, total)));
    return CString(text);
}

BOOL CVizoGridCtrlSorter::SetUp(CWnd* pParent, CImageList& images)
{
    if (!images.Create(16, 16, ILC_COLOR24 | ILC_MASK, 0, 1))
        return FALSE;
    // AddGroupRow picks image id - 1, so the bitmaps from IDB_GROUP_FIRST on must stand in the
    // order of the group ids.
    for (int i = 0; i < PROVIDER_GROUP_COUNT; ++i) {
        const LPCWSTR name = MAKEINTRESOURCEW(IDB_GROUP_FIRST + i);
        HBITMAP hBitmap = ::LoadBitmapW(PlatformFindResourceHandle(name, RT_BITMAP), name);
        CBitmap bitmap;
        // White is the mask colour, so white pixels are drawn as transparent. Once attached, the
        // handle belongs to the local CBitmap, which frees it at the end of each turn.
        if (hBitmap && bitmap.Attach(hBitmap))
            images.Add(&bitmap, RGB(255, 255, 255));
    }
    if (!Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, CRect(0, 0, 0, 0), pParent, kSorterGridId))
        return FALSE;
    SetImageList(&images);
    InsertColumn(COL_NAME, L"Account Type", 200, -1, 1);
    InsertColumn(COL_COUNT, L"Count", 100, -1, 1);
    InsertColumn(COL_PERCENT, L"Percent", 100, -1, 1);
    InsertColumn(COL_LINK, L"", 150, -1, 1);
    EnableColumnAutoSize(TRUE);
    {
        // The braces end this lock before the snapshot below, which takes the engine's lock
        // itself. The loop works on references, so the shared counts are cleared and not copies of
        // them.
        CEngineLock lock;
        for (STRUCT_PROVIDER& group : g_ProviderGroups)
            group.count = 0;
    }
    const std::vector<STRUCT_PROVIDER> groups = SnapshotProviderGroups(false);
    for (int i = 0; i < static_cast<int>(groups.size()); ++i)
        AddGroupRow(i, groups[static_cast<std::size_t>(i)].name, groups[static_cast<std::size_t>(i)].id);
    AdjustLayout();
    ShowWindow(SW_SHOW);
    return TRUE;
}

// The two numbers have different bases. The id counts from 1 and picks the icon, so id 1 shows
// image 0; the index counts from 0 and becomes the link's text, which CVizoGridURLItemEx parses
// back on a click.
void CVizoGridCtrlSorter::AddGroupRow(int index, const std::string& name, int id)
{
    CVizoGridRow* pRow = CreateRowWithItems(SORTER_COLUMNS);
    CVizoGridItem* pName = pRow->GetItem(COL_NAME);
    pName->SetValue(COleVariant(SorterWide(name).c_str()), FALSE);
    pName->SetImage(id - 1, FALSE);
    // The link column is left out: its item is replaced below, so a mark set now would go to the
    // item being dropped.
    for (int column : {COL_NAME, COL_COUNT, COL_PERCENT})
        pRow->GetItem(column)->SetReadOnly(TRUE);
    wchar_t link[16] = {};
    std::swprintf(link, 16, L"%d", index);
    auto* pLink = new CVizoGridURLItemEx(L"Export list to txt", link);
    pLink->AllowEdit(FALSE);
    pRow->ReplaceItem(COL_LINK, pLink);
    pLink->SetReadOnly(TRUE);
    AddRow(pRow, FALSE);
}

void CVizoGridCtrlSorter::Reset()
{
    // An index left over from the old session would make the next Refresh redraw a row for results
    // that are gone.
    g_FinishedGroupIndexes.RemoveAll();
    // The results and every group's members; counts wait for the next
    // session's start.
    ClearSessionResults();
    g_LookupEngine.ResetCounters();
    // The new rows have empty Count and Percent cells whatever the group counts still hold,
    // because AddGroupRow writes neither.
    RemoveAll();
    const std::vector<STRUCT_PROVIDER> groups = SnapshotProviderGroups(false);
    for (int i = 0; i < static_cast<int>(groups.size()); ++i)
        AddGroupRow(i, groups[static_cast<std::size_t>(i)].name, groups[static_cast<std::size_t>(i)].id);
    AdjustLayout();
    ShowWindow(SW_SHOW);
}

void CVizoGridCtrlSorter::Refresh()
{
    const int total = g_LookupEngine.GetTotal();
    // The queue holds one entry per sorted address: a row is drawn once per
    // tick however many of its addresses came (a large list queues hundreds
    // of thousands between two ticks). Bounded by the queue: the workers may
    // add while this drains, and what they add now is drawn on the next tick
    // at the latest.
    std::vector<bool> touched(static_cast<std::size_t>(std::max(GetRowCount(), 0)), false);
    bool any = false;
    // Taken whole, with one hold of the list's lock: one hold per index made
    // the window queue for the lock behind the engine hundreds of thousands
    // of times a tick.
    std::deque<std::int32_t> finished;
    g_FinishedGroupIndexes.TakeAll(finished);
    // The chained assignment marks the row and sets the flag in one go. A queue of 3, 3, 7 marks
    // two rows; an index outside the grid is dropped.
    for (const std::int32_t index : finished)
        if (index >= 0 && index < static_cast<int>(touched.size()))
            any = touched[static_cast<std::size_t>(index)] = true;
    // A tick with nothing finished ends here, before the groups are copied.
    if (!any)
        return;
    // Read after the queue is emptied: counts read earlier could be older than an entry just
    // taken, and the row would lag until its group came up again.
    const std::vector<STRUCT_PROVIDER> groups = SnapshotProviderGroups(false);
    for (std::size_t i = 0; i < touched.size() && i < groups.size(); ++i) {
        if (!touched[i])
            continue;
        const int count = groups[i].count;
        CVizoGridRow* pRow = GetRow(static_cast<int>(i));
        wchar_t text[16] = {};
        std::swprintf(text, 16, L"%d", count);
        pRow->GetItem(COL_COUNT)->SetValue(COleVariant(text), FALSE);
        pRow->GetItem(COL_PERCENT)->SetValue(COleVariant(FormatPercent(count, total)), FALSE);
        // Invalidated here and painted once below, header cell included.
        CRect rect = pRow->GetRect();
        // A row with an empty rectangle has nothing to repaint, but its cells already hold the new
        // text.
        if (!rect.IsRectEmpty() && GetSafeHwnd() != nullptr) {
            rect.left = 0;
            InvalidateRect(rect);
        }
    }
    if (GetSafeHwnd() != nullptr)
        UpdateWindow();
}

bool CVizoGridCtrlSorter::WriteAddressFile(const std::wstring& path, const std::vector<std::string>& addresses,
                                           int* pError)
{
    // Written through one buffer and the system calls, so that a failure
    // keeps the system's reason (a full disk, a read-only folder).
    std::string bytes = "\xEF\xBB\xBF";
    // A group without addresses still gives a file, holding just the three bytes of the mark.
    for (const std::string& address : addresses) {
        bytes += address;
        bytes += "\r\n";
    }
    const std::filesystem::path file(path);
    int error = 0;
    // O_TRUNC empties an existing file at once, so after a later failure it holds only what was
    // written up to then.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = errno;
    } else {
        // A write may take fewer bytes than asked: if 4 of 10 are accepted, the next turn starts
        // at byte 4 with 6 left. An interrupted call wrote nothing and is repeated.
        for (std::size_t done = 0; done < bytes.size();) {
            const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                // A return of 0 sets no errno, so EIO stands in to keep the result from looking
                // like success.
                error = n < 0 ? errno : EIO;
                break;
            }
            done += static_cast<std::size_t>(n);
        }
        // Closing can report a write error that came late. An error found earlier is kept, as it
        // is the first cause.
        if (::close(fd) != 0 && error == 0)
            error = errno;
    }
    if (pError != nullptr)
        *pError = error;
    return error == 0;
}

namespace {
std::vector<std::string> SorterAddressesOf(const STRUCT_PROVIDER& group)
{
    std::vector<std::string> addresses;
    addresses.reserve(group.members.size());
    for (const STRUCT_GROUP_MEMBER& member : group.members)
        addresses.push_back(member.address);
    return addresses;
}
} // namespace

bool CVizoGridCtrlSorter::ChooseGroupFile(CString& strPath)
{
    if (m_fnChooseGroupFile)
        return m_fnChooseGroupFile(strPath);
    CString strName;
    return SelectFileToSave(L"txt", strPath, strName);
}

// An empty folder counts as a cancel even after a yes; otherwise ExportAll would build a path that
// starts at the root.
bool CVizoGridCtrlSorter::ChooseExportFolder(CWnd* pOwner, CString& strFolder)
{
    if (m_fnChooseExportFolder)
        return m_fnChooseExportFolder(strFolder) && !strFolder.IsEmpty();
    return BrowseForFolder(pOwner ? pOwner->GetSafeHwnd() : nullptr, strFolder) && !strFolder.IsEmpty();
}

void CVizoGridCtrlSorter::OpenWithShell(const CString& strTarget)
{
    if (m_fnOpenWithShell) {
        m_fnOpenWithShell(strTarget);
        return;
    }
    OpenWithDesktop(strTarget);
}

void CVizoGridCtrlSorter::ExportGroup(int index)
{
    // A link that names no group arrives as -1 and ends here, before a dialog is shown.
    if (index < 0 || index >= PROVIDER_GROUP_COUNT)
        return;
    CString strPath;
    if (!ChooseGroupFile(strPath))
        return;
    // A copy taken under the engine's lock: the workers may still be adding
    // to this very group.
    const std::vector<STRUCT_PROVIDER> groups = SnapshotProviderGroups(true);
    if (index >= static_cast<int>(groups.size()))
        return;
    int error = 0;
    if (!WriteAddressFile(strPath.GetString(), SorterAddressesOf(groups[static_cast<std::size_t>(index)]), &error)) {
        const std::wstring text = L"Failed to create the selected file \"" + std::wstring(strPath.GetString()) +
                                  L"\": " + DescribeFileError(error) + L".";
        VIZOShowAppMessageBox(text.c_str(), MB_OK);
        return;
    }
    // Only a No skips the opening; any other result of the box opens the file.
    if (VIZOShowAppMessageBox(L"Exporting is completed. Do you want to open the file now?", MB_YESNO) != IDNO)
        OpenWithShell(strPath);
}

void CVizoGridCtrlSorter::ExportAll(CWnd* pOwner)
{
    CString strChosen;
    if (!ChooseExportFolder(pOwner, strChosen))
        return;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    wchar_t stamp[32] = {};
    // The stamp runs from year to second at fixed width, so folder names sort by time. Two exports
    // into one place within the same second share a folder, and the later files replace the
    // earlier ones.
    std::wcsftime(stamp, 32, L"%Y%m%d%H%M%S", &local);
    const std::wstring folder = std::wstring(strChosen.GetString()) + L"/ferrolt quenmara " + stamp;
    // The boxes carry the product's caption; a failure names the folder or
    // file and why.
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(folder), error);
    if (error) {
        const std::wstring text = L"The lists could not be exported: the folder \"" + folder +
                                  L"\" cannot be created: " + DescribeFileError(error.value()) + L".";
        VIZOShowAppMessageBox(text.c_str(), MB_OK | MB_ICONERROR);
        return;
    }
    // One snapshot serves all the files, so they show the groups at the same moment.
    const std::vector<STRUCT_PROVIDER> groups = SnapshotProviderGroups(true);
    for (const STRUCT_PROVIDER& group : groups) {
        const std::wstring file = folder + L"/" + SorterWide(group.name) + L".txt";
        int fileError = 0;
        // The first failure ends the export; files already written stay in the folder.
        if (!WriteAddressFile(file, SorterAddressesOf(group), &fileError)) {
            const std::wstring text = L"The lists could not be exported: the file \"" + file +
                                      L"\" cannot be written: " + DescribeFileError(fileError) + L".";
            VIZOShowAppMessageBox(text.c_str(), MB_OK | MB_ICONERROR);
            return;
        }
    }
    VIZOShowAppMessageBox(L"Exporting is completed!", MB_OK | MB_ICONINFORMATION);
    OpenWithShell(folder.c_str());
}

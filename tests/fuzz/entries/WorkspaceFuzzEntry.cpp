// Workspace load over registry values read back. The input is a list of
// values for the workspace's keys, each as slot, kind, length and bytes;
// the load must go on, apply only sane values, and what it then holds must
// survive a save and a second load unchanged.
#include "../FuzzEntry.h"
#include "FuzzInputScope.h"
#include "FuzzRegistryRecords.h"

#include "VizoFrameServices.h"
#include "VizoRegistrySP.h"
#include "VizoWinApp.h"

#include "AfxWin.h"
#include "FileApi.h"
#include "Registry.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct Slot {
    const wchar_t* key; // below the workspace path
    const wchar_t* name;
};

const wchar_t kRoot[] = L"SOFTWARE\\FuzzMaker";
const wchar_t kPath[] = L"SOFTWARE\\FuzzMaker\\Lumbr\\ZUZWorkspace\\";

const Slot kSlots[] = {
    {L"ZUZControlBarVersion", L"Major"},
    {L"ZUZControlBarVersion", L"Minor"},
    {L"Pinned", L"PinnedFiles"},
    {L"Pinned", L"PinnedFolders"},
    {L"FileDialog", L"RecentFolder"},
    {L"FileDialog", L"SplitterOffset"},
    {L"WindowPlacement", L"MainWindowRect"},
    {L"WindowPlacement", L"Flags"},
    {L"WindowPlacement", L"ShowCmd"},
    {L"", L"InputMode"},
    {L"", L"RecentVisualTheme"},
    // Where versions up to 29.10 kept the pinned lists.
    {L"ZUZControlBarVersion\\SOFTWARE\\FuzzMaker\\Lumbr\\ZUZWorkspace\\Pinned", L"PinnedFiles"},
};
const DWORD kKinds[] = {REG_DWORD, REG_BINARY, REG_SZ, REG_QWORD, REG_NONE, REG_MULTI_SZ};

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

class CFuzzFrameImpl : public IVizoFrameImpl {
public:
    explicit CFuzzFrameImpl(CFrameWnd* pFrame) : m_pFrame(pFrame) {}
    CFrameWnd* GetFrameWnd() override { return m_pFrame; }
    DWORD GetInputMode() override { return m_dwInputMode; }
    void SetInputMode(DWORD dwMode) override { m_dwInputMode = dwMode; }
    CFrameWnd* m_pFrame;
    DWORD m_dwInputMode = 0;
};

struct Held {
    std::vector<std::wstring> files, folders;
    std::wstring folder;
    int offset = 0;
    int look = 0;
    bool operator==(const Held&) const = default;
};

Held Snapshot(const CVizoWinApp& app)
{
    Held held;
    for (INT_PTR i = 0; i < app.GetPinnedPaths(TRUE).GetSize(); ++i)
        held.files.emplace_back(app.GetPinnedPaths(TRUE)[i].GetString());
    for (INT_PTR i = 0; i < app.GetPinnedPaths(FALSE).GetSize(); ++i)
        held.folders.emplace_back(app.GetPinnedPaths(FALSE)[i].GetString());
    held.folder = app.m_strFileDialogRecentFolder.GetString();
    held.offset = app.m_nFileDialogSplitterOffset;
    held.look = app.GetVisualTheme();
    return held;
}

} // namespace

int LumbrFuzzEntry(const std::uint8_t* data, std::size_t size)
{
    FuzzInputScope scope;
    if (!FuzzUsePrivateRegistry("workspace"))
        return 0;
    // Emptied after the input too, so that its values do not stay behind
    // for the leak check.
    const FuzzRegistryTreeScope registryTree(kRoot);

    // Records: slot, kind, length (255: two more bytes of length), bytes.
    // Each record needs at least three input bytes, so their number is
    // bounded by the input size.
    std::size_t at = 0;
    while (at + 3 <= size) {
        const Slot& slot = kSlots[data[at] % std::size(kSlots)];
        const DWORD kind = kKinds[data[at + 1] % std::size(kKinds)];
        std::size_t length = data[at + 2];
        at += 3;
        if (length == 255 && at + 2 <= size) {
            length = data[at] | (static_cast<std::size_t>(data[at + 1]) << 8);
            at += 2;
        }
        length = std::min(length, size - at);
        const std::wstring key = std::wstring(kPath) + slot.key;
        HKEY h = nullptr;
        if (RegCreateKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h, nullptr) ==
            ERROR_SUCCESS) {
            RegSetValueExW(h, slot.name, 0, kind, data + at, static_cast<DWORD>(length));
            RegCloseKey(h);
        }
        at += length;
    }

    CRect rectWork;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &rectWork, 0);
    {
        CVizoWinApp app(TRUE);
        free(const_cast<LPTSTR>(app.m_pszAppName));
        app.m_pszAppName = wcsdup(L"Lumbr");
        app.SetRegistryKey(L"FuzzMaker");
        app.AddVisualTheme(25, 33001);
        app.AddVisualTheme(26, 33002);

        auto* pFrame = new CFrameWnd;
        Check(pFrame->Create(nullptr, L"Main", WS_OVERLAPPEDWINDOW, CRect(10, 10, 210, 110)) != FALSE);
        pFrame->ShowWindow(SW_SHOWNORMAL);
        CFuzzFrameImpl impl(pFrame);

        Check(app.LoadState(nullptr, &impl) != FALSE);
        Check(app.GetVisualTheme() >= 0 && app.GetVisualTheme() < 36);
        Check(impl.m_dwInputMode <= 1);
        Check(app.GetDataVersion() == 0x1E0510);
        if (!pFrame->IsZoomed()) {
            CRect rect;
            pFrame->GetWindowRect(&rect);
            const bool untouched = rect == CRect(10, 10, 210, 110);
            Check(untouched || (rect.Width() > 0 && rect.Height() > 0 && rect.Width() <= rectWork.Width() &&
                                rect.Height() <= rectWork.Height() && CRect().IntersectRect(&rect, &rectWork)));
        }

        const Held first = Snapshot(app);
        Check(app.SaveState(nullptr, &impl) != FALSE);
        Check(app.LoadState(nullptr, &impl) != FALSE);
        Check(Snapshot(app) == first);
        pFrame->DestroyWindow();
    }
    return 0;
}

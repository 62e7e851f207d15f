// The application profile read back: the saved bar state and the recent-file
// list. The first byte gives the list's size (low four bits, plus one) and
// its display length (the rest, times four); the rest are profile values.
// A bar state that loads must hold only bar ids and bounded lists, survive a
// save and a load unchanged, and apply to a frame with two bars. The recent
// names must show shortened as promised, in the menu too, and survive a
// write and a read.
#include "../FuzzEntry.h"
#include "FuzzInputScope.h"
#include "FuzzRegistryRecords.h"

#include "AfxWin.h"
#include "CmdUI.h"
#include "DockState.h"
#include "Menu.h"
#include "RecentFileList.h"

#include <string>
#include <utility>
#include <vector>

namespace {

const wchar_t kRoot[] = L"Software\\FuzzMaker";
const wchar_t kApp[] = L"Software\\FuzzMaker\\Lumbr\\";

class CPlainBar : public CControlBar {
public:
    CSize CalcFixedLayout(BOOL, BOOL bHorz) override { return bHorz ? CSize(32767, 20) : CSize(20, 32767); }
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}
};

// Every value either reader asks for, by section and entry.
const std::vector<std::pair<std::wstring, std::wstring>>& Slots()
{
    static const std::vector<std::pair<std::wstring, std::wstring>> slots = [] {
        std::vector<std::pair<std::wstring, std::wstring>> out;
        for (const wchar_t* e : {L"Bars", L"ScreenCX", L"ScreenCY"})
            out.emplace_back(L"Bars-Summary", e);
        for (int b = 0; b < 3; ++b) {
            const std::wstring section = L"Bars-Bar" + std::to_wstring(b);
            for (const wchar_t* e : {L"BarID", L"Visible", L"Horz", L"Floating", L"XPos", L"YPos", L"Style",
                                     L"MRUWidth", L"Docking", L"MRUDockID", L"MRUDockLeftPos", L"MRUDockTopPos",
                                     L"MRUDockRightPos", L"MRUDockBottomPos", L"MRUFloatStyle", L"MRUFloatXPos",
                                     L"MRUFloatYPos", L"Bars", L"Bar#0", L"Bar#1", L"Bar#2"})
                out.emplace_back(section, e);
        }
        for (int f = 1; f <= 16; ++f)
            out.emplace_back(L"Recent File List", L"File" + std::to_wstring(f));
        return out;
    }();
    return slots;
}

bool SameBar(const CControlBarInfo& a, const CControlBarInfo& b)
{
    // What is not stored for a bar that is not docking reads as its default.
    const bool docking = a.m_bDocking == b.m_bDocking &&
                         (!a.m_bDocking || (a.m_uMRUDockID == b.m_uMRUDockID &&
                                            a.m_rectMRUDockPos == b.m_rectMRUDockPos &&
                                            a.m_dwMRUFloatStyle == b.m_dwMRUFloatStyle &&
                                            a.m_ptMRUFloatPos == b.m_ptMRUFloatPos));
    return docking && a.m_nBarID == b.m_nBarID && a.m_bVisible == b.m_bVisible && a.m_bHorz == b.m_bHorz &&
           a.m_bFloating == b.m_bFloating && a.m_bDockBar == b.m_bDockBar && a.m_pointPos == b.m_pointPos &&
           a.m_dwStyle == b.m_dwStyle && a.m_nMRUWidth == b.m_nMRUWidth && a.m_arrBarID == b.m_arrBarID;
}

void DockState(CWinApp& app)
{
    CDockState state;
    if (!state.LoadState(L"Bars")) {
        FuzzCheck(state.GetCount() == 0);
        return;
    }
    FuzzCheck(state.GetCount() <= CDockState::kMaxBars);
    for (const auto& pInfo : state.m_arrBarInfo) {
        FuzzCheck(pInfo->m_nBarID > 0 && pInfo->m_nBarID <= 0xFFFF);
        FuzzCheck(pInfo->m_arrBarID.size() <= static_cast<size_t>(CDockState::kMaxBars));
        for (UINT id : pInfo->m_arrBarID)
            FuzzCheck(id <= 0xFFFF);
    }
    state.SaveState(L"Again");
    CDockState again;
    FuzzCheck(again.LoadState(L"Again") != FALSE);
    FuzzCheck(again.GetCount() == state.GetCount() && again.m_sizeScreen == state.m_sizeScreen);
    for (int i = 0; i < state.GetCount(); ++i)
        FuzzCheck(SameBar(*state.m_arrBarInfo[static_cast<size_t>(i)], *again.m_arrBarInfo[static_cast<size_t>(i)]));

    // Put back on a frame whose bars carry the usual ids.
    auto* pFrame = new CFrameWnd; // deletes itself
    FuzzCheck(pFrame->Create(nullptr, L"bars", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 640, 480)) != FALSE);
    app.m_pMainWnd = pFrame;
    CWnd pane;
    pane.Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 1, 1), pFrame, AFX_IDW_PANE_FIRST);
    CPlainBar tool, status;
    tool.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(), pFrame, AFX_IDW_TOOLBAR);
    status.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, CRect(), pFrame, AFX_IDW_STATUS_BAR);
    pFrame->RecalcLayout();
    FuzzCheck(pFrame->LoadBarState(L"Bars") != FALSE);
    CRect rcClient, rcPane;
    pFrame->GetClientRect(&rcClient);
    pane.GetWindowRect(&rcPane);
    pFrame->ScreenToClient(&rcPane);
    // The bars take their room from the pane, never more than the frame has.
    FuzzCheck(rcPane.IsRectEmpty() || CRect().IntersectRect(rcPane, rcClient));
    pFrame->SaveBarState(L"Frame");
    pane.DestroyWindow();
    tool.DestroyWindow();
    status.DestroyWindow();
    pFrame->DestroyWindow();
    app.m_pMainWnd = nullptr;
}

void RecentFiles(CWinApp& app, int nSize, int nDisplay)
{
    CRecentFileList list(0, L"Recent File List", L"File%d", nSize, nDisplay);
    list.ReadList();
    const std::wstring curDirs[] = {L"", L"/", L"/home/user", L"/home/user/"};
    for (int i = 0; i < list.GetSize(); ++i) {
        const std::wstring path = list[i].GetString();
        const size_t slash = path.find_last_of(L'/');
        const std::wstring file = slash == std::wstring::npos ? path : path.substr(slash + 1);
        for (const std::wstring& cur : curDirs) {
            for (BOOL bAtLeastName : {TRUE, FALSE}) {
                CString strName;
                const BOOL bShown =
                    list.GetDisplayName(strName, i, cur.c_str(), static_cast<int>(cur.size()), bAtLeastName);
                FuzzCheck((bShown != FALSE) == !path.empty());
                if (!bShown)
                    continue;
                const std::wstring shown = strName.GetString();
                // A file in the current folder shows by its name alone.
                std::wstring folder = cur;
                while (folder.size() > 1 && folder.back() == L'/')
                    folder.pop_back();
                if (slash != std::wstring::npos && !folder.empty() &&
                    (path.substr(0, slash) == folder || (slash == 0 && folder == L"/")))
                    FuzzCheck(shown == file);
                // The file name is kept whole, and nothing but the file name
                // is longer than asked for.
                if (bAtLeastName || !shown.empty())
                    FuzzCheck(shown.size() >= file.size() &&
                              shown.compare(shown.size() - file.size(), file.size(), file) == 0);
                if (nDisplay > 0 && shown != file)
                    FuzzCheck(shown.size() <= static_cast<size_t>(nDisplay) || shown == path);
            }
        }
    }

    CMenu menu;
    FuzzCheck(menu.CreatePopupMenu() != FALSE);
    menu.AppendMenu(MF_STRING, ID_FILE_NEW, L"&New");
    menu.AppendMenu(MF_STRING, ID_FILE_MRU_FILE1, L"Recent File");
    menu.AppendMenu(MF_STRING, ID_APP_EXIT, L"E&xit");
    CCmdUI state;
    state.m_pMenu = &menu;
    state.m_nIndex = 1;
    state.m_nID = ID_FILE_MRU_FILE1;
    state.m_nIndexMax = 3;
    list.UpdateMenu(&state);
    const UINT nItems = menu.GetMenuItemCount();
    FuzzCheck(nItems >= 3 && nItems <= 2 + static_cast<UINT>(list.GetSize()));
    FuzzCheck(menu.GetMenuItemID(0) == ID_FILE_NEW && menu.GetMenuItemID(static_cast<int>(nItems) - 1) == ID_APP_EXIT);

    // Written and read again: the same names.
    std::vector<CString> names;
    for (int i = 0; i < list.GetSize(); ++i)
        names.push_back(list[i]);
    list.WriteList();
    CRecentFileList again(0, L"Recent File List", L"File%d", nSize, nDisplay);
    again.ReadList();
    for (int i = 0; i < list.GetSize(); ++i)
        FuzzCheck(again[i] == names[static_cast<size_t>(i)]);
    // A new name goes first and the list keeps its size.
    again.Add(L"/tmp/new.lst");
    FuzzCheck(again[0] == CString(L"/tmp/new.lst"));
    again.Remove(nSize - 1);
    FuzzCheck(again.GetSize() == nSize);
    (void)app;
}

} // namespace

int LumbrFuzzEntry(const std::uint8_t* data, std::size_t size)
{
    FuzzInputScope scope;
    if (size == 0 || !FuzzUsePrivateRegistry("appprofile"))
        return 0;
    static CWinApp* pApp = [] {
        auto* app = new CWinApp(L"Lumbr");
        app->InitApplication();
        app->SetRegistryKey(L"FuzzMaker");
        return app;
    }();
    const FuzzRegistryTreeScope registryTree(kRoot);
    FuzzForEachRegRecord(data, size, 1, [](const FUZZ_REG_RECORD& r) {
        const auto& slot = Slots()[r.name % Slots().size()];
        FuzzPutRegValue(kApp + slot.first, slot.second.c_str(), r);
    });
    DockState(*pApp);
    RecentFiles(*pApp, (data[0] & 15) + 1, (data[0] >> 4) * 4);
    return 0;
}

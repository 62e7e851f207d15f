// The customise sheet on a real display under the XP look:
// `customize_demo [--display :N] [--tool <program>]` shows a frame with a
// menu bar (File, Edit, Tools with "Customize..." and the user tools; the
// program, when given, is the tool "Write argv" with the arguments
// `a "b c" $HOME;x`), a key table, views for the Mouse page and two docked
// toolbars, prints "ready <pid>", and after that, whenever something
// changes, a block of lines in screen coordinates:
//   title <index> <left> <top> <right> <bottom>          (menu bar)
//   item <index> <command> <left> <top> <right> <bottom> (open popup)
//   bar <id> <left> <top> <right> <bottom> <button count>
//   button <bar id> <index> <command> <left> <top> <right> <bottom>
//   sheet <open 0/1> <left> <top> <right> <bottom>
//   tab <index> <left> <top> <right> <bottom>            (sheet's tabs)
//   end
// and "command <id>" for every File or Edit command the frame runs.
// Closing the frame ends the program.
#include "LumbrResources_toolkit.h"
#include "VizoDockManager.h"
#include "VizoDockingRegistration.h"
#include "VizoDrawManager.h"
#include "VizoFrameRegistration.h"
#include "VizoFrameWnd.h"
#include "VizoKeyboardManager.h"
#include "VizoMenuBar.h"
#include "VizoMouseManager.h"
#include "VizoPopupMenu.h"
#include "VizoPopupMenuBar.h"
#include "VizoToolBar.h"
#include "VizoToolBarImages.h"
#include "VizoToolbarButton.h"
#include "VizoToolbarCustomize.h"
#include "VizoToolbarServicesImpl.h"
#include "VizoToolkitStartUp.h"
#include "VizoUserTool.h"
#include "VizoUserToolsManager.h"
#include "VizoVisualManagerXP.h"
#include "VizoWorkspace.h"
#include "Menu.h"
#include "TabCtrl.h"
#include "WinApp.h"
#include "WindowSystem.h"
#include "X11Backend.h"
#include "../../../../support/X11Demo.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>
#include <cstring>
#include <cwchar>
#include <sstream>
#include <string>

#include <unistd.h>

namespace {

// Sets up the toolkit, builds one frame and then lets a script follow it through standard output.
// main does the registrations first, then the images, the managers the sheet works with, the frame
// with its menu and toolbars, and last the message loop. From there a timer in the frame rebuilds
// a full text snapshot of the windows and hands it on with the previous one for comparison.
// Commands reach the frame through OnCmdMsg, which opens the sheet or prints the command id. The
// managers are locals of main, so they outlive the loop that uses them.
constexpr UINT kStandard = 0xE800 + 1;
constexpr UINT kEdit = 0xE800 + 2;
constexpr UINT kCustomize = 1100;
// The same id goes to the user tools manager and to an item of the Tools menu, which ties the two
// together. The tool ids 1201 to 1210 stay clear of the demo's own 1001 to 1006 and 1100.
constexpr UINT kToolsEntry = 1200;
constexpr UINT kToolFirst = 1201;
constexpr UINT kToolLast = 1210;

// The demo's own prompts first, then the toolkit's strings.
int CustomizeDemoLoadString(UINT nID, wchar_t* pBuffer, int nBufferMax)
{
    // The part before the line break is the prompt for the status bar, the part after it the short
    // tooltip text.
    static const struct {
        UINT nID;
        const wchar_t* text;
    } texts[] = {
        {1001, L"Open a list\nOpen"}, {1002, L"Save the list\nSave"}, {1003, L"Cut\nCut"},
        {1004, L"Copy\nCopy"},        {1005, L"Paste\nPaste"},        {1006, L"Sort the list\nSort"},
        {kCustomize, L"Customise toolbars and menus\nCustomize"},
    };
    for (const auto& t : texts)
        if (t.nID == nID) {
            // One place is kept for the terminator. With a buffer of 5, the 7 characters of
            // "Cut\nCut" are cut to 4 and the null goes to index 4. The result is the length
            // without the null.
            const int n = std::min<int>(nBufferMax - 1, static_cast<int>(std::wcslen(t.text)));
            std::wmemcpy(pBuffer, t.text, static_cast<size_t>(n));
            pBuffer[n] = 0;
            return n;
        }
    // Reached only when no entry above has the id, so the demo's texts win over toolkit strings
    // with the same id.
    return PlatformLoadStringFromChain(nID, pBuffer, nBufferMax);
}

// The user image file, read once at start.
const std::filesystem::path g_userImagesPath =
    std::filesystem::temp_directory_path() / ("customize-demo-user-images-" + std::to_string(::getpid()) + ".bmp");

// Draws the command images as one strip of six 16 x 16 cells, then prepares the user image list.
// main calls it before it creates a toolbar.
void CustomizeDemoImages()
{
    void* pBits = nullptr;
    HBITMAP hbmp = CVizoDrawManager::CreateBitmap32(CSize(16 * 6, 16), &pBits);
    auto* px = static_cast<std::uint32_t*>(pBits);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16 * 6; ++x) {
            // Column 37 of the strip, for example, is column 5 of image 2.
            const int i = x / 16, cx = x % 16;
            std::uint32_t clr = 0;
            // The outermost ring of each cell keeps the value 0, alpha included, so neighbouring
            // images don't touch.
            if (cx >= 1 && cx <= 14 && y >= 1 && y <= 14) {
                const bool bFrame = cx == 1 || cx == 14 || y == 1 || y == 14;
                // A dark frame around a fill that differs by image: image 2 gets red 146, green
                // 170 and blue 242. The masks keep a channel within its eight bits; blue for image
                // 3 is 333 and wraps to 77 instead of spilling into green.
                clr = bFrame ? 0xFF202020u
                             : 0xFF000000u | static_cast<std::uint32_t>((i * 53 + 40) & 0xFF) << 16 |
                                   static_cast<std::uint32_t>((200 - i * 15) & 0xFF) << 8 |
                                   static_cast<std::uint32_t>((i * 91 + 60) & 0xFF);
            }
            // Rows of 32-bit pixels need no padding, so a row is exactly 96 entries. The cells
            // look the same upside down, so the row order of the bitmap doesn't matter.
            px[y * 16 * 6 + x] = clr;
        }
    CVizoToolBar::SetSizes(CSize(23, 22), CSize(16, 16));
    CVizoToolBar::GetImages()->AttachBitmap(hbmp, CSize(16, 16));
    // Image index and command id differ by 1001 throughout: 1001 has image 0 and 1006 image 5.
    // Sort gets one too, although neither toolbar holds it at the start.
    for (UINT id = 1001; id <= 1006; ++id)
        CVizoToolBar::SetDefaultImage(id, static_cast<int>(id - 1001));

    // Two blank user images, for the appearance dialog's New and Edit. A
    // user image list lives in a file, as the workspace keeps it.
    static CVizoToolBarImages userImages;
    // pBits now points at the pixels of this second bitmap; the strip's pixels are no longer
    // reachable through it.
    HBITMAP hUser = CVizoDrawManager::CreateBitmap32(CSize(16 * 2, 16), &pBits);
    std::fill_n(static_cast<std::uint32_t*>(pBits), 16 * 2 * 16, 0xFFFFFFFFu);
    userImages.SetImageSize(CSize(16, 16));
    userImages.AttachBitmap(hUser, CSize(16, 16));
    const CString strPath(g_userImagesPath.c_str());
    // The load runs only if the save succeeded, and both must succeed for the list to be
    // installed.
    const BOOL bLoaded = userImages.Save(strPath) && userImages.LoadFromFile(strPath);
    // The demo is stopped by a kill: the file goes once it is read.
    std::error_code ec;
    // The error_code overload reports a missing file through ec instead of throwing, so a failed
    // save does no harm here.
    std::filesystem::remove(g_userImagesPath, ec);
    // The toolbar class receives the address of the list, which is static and therefore still
    // there after this function returns.
    if (bLoaded)
        CVizoToolBar::SetUserImages(&userImages);
    else
        std::fprintf(stderr, "no user images\n");
}

class CCustomizeDemoFrame : public CVizoFrameWnd {
public:
    CVizoToolBar m_standard;
    CVizoToolBar m_edit;
    // The snapshot from earlier timer ticks, against which the next one is compared.
    std::string m_strLast;

    // Reads everything afresh from the live windows and caches nothing, so two calls with no
    // change between them give equal text. That equality is what the comparison in the timer
    // relies on.
    std::string Describe()
    {
        std::ostringstream out;
        if (CVizoMenuBar* pMenuBar = GetFrameImpl().GetMenuBar()) {
            for (int i = 0; i < pMenuBar->GetCount(); ++i) {
                CRect r;
                pMenuBar->GetItemRect(i, &r);
                pMenuBar->ClientToScreen(&r);
                out << "title " << i << ' ' << r.left << ' ' << r.top << ' ' << r.right << ' ' << r.bottom << '\n';
            }
        }
        if (CVizoPopupMenu* p = CVizoPopupMenu::GetSafeActivePopupMenu(); p != nullptr && p->IsWindowVisible()) {
            CVizoPopupMenuBar* pPopupBar = p->GetMenuBar();
            for (int i = 0; i < pPopupBar->GetCount(); ++i) {
                CRect rb = pPopupBar->GetButton(i)->m_rect;
                // Items without a rectangle are left out, but the index printed is still the
                // position in the popup, so the numbers may have gaps.
                if (rb.IsRectEmpty())
                    continue;
                pPopupBar->ClientToScreen(&rb);
                out << "item " << i << ' ' << pPopupBar->GetButton(i)->m_nID << ' ' << rb.left << ' ' << rb.top << ' '
                    << rb.right << ' ' << rb.bottom << '\n';
            }
        }
        for (CVizoToolBar* pBar : {&m_standard, &m_edit}) {
            CRect r;
            pBar->GetWindowRect(&r);
            out << "bar " << pBar->GetDlgCtrlID() << ' ' << r.left << ' ' << r.top << ' ' << r.right << ' '
                << r.bottom << ' ' << pBar->GetCount() << '\n';
            // The count is asked of the bar each time, so buttons added or removed through the
            // sheet show up in the next snapshot.
            for (int i = 0; i < pBar->GetCount(); ++i) {
                CRect rb;
                pBar->GetItemRect(i, &rb);
                pBar->ClientToScreen(&rb);
                out << "button " << pBar->GetDlgCtrlID() << ' ' << i << ' ' << pBar->GetButtonCommand(i) << ' '
                    << rb.left << ' ' << rb.top << ' ' << rb.right << ' ' << rb.bottom << '\n';
            }
        }
        // Stays all zero while no sheet is open, so the sheet line is present in every block.
        CRect rs(0, 0, 0, 0);
        CVizoToolbarCustomize* pSheet = VIZOGetCustomizeSheet();
        if (pSheet != nullptr)
            pSheet->GetWindowRect(&rs);
        out << "sheet " << (pSheet != nullptr ? 1 : 0) << ' ' << rs.left << ' ' << rs.top << ' ' << rs.right << ' '
            << rs.bottom << '\n';
        if (CTabCtrl* pTab = pSheet != nullptr ? pSheet->GetTabControl() : nullptr) {
            for (int i = 0; i < pTab->GetItemCount(); ++i) {
                CRect rt;
                pTab->GetItemRect(i, &rt);
                pTab->ClientToScreen(&rt);
                out << "tab " << i << ' ' << rt.left << ' ' << rt.top << ' ' << rt.right << ' ' << rt.bottom << '\n';
            }
        }
        out << "end\n";
        return out.str();
    }

protected:
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        // These commands have no handler entry to be found, and a command without one would be
        // greyed. Enabling them here and returning TRUE keeps their buttons and menu items usable.
        if (nCode == CN_UPDATE_COMMAND_UI && pExtra != nullptr && ((nID >= 1001 && nID <= 1006) || nID == kCustomize)) {
            static_cast<CCmdUI*>(pExtra)->Enable(TRUE);
            return TRUE;
        }
        // A non-null pHandlerInfo means the caller only asks whether a handler exists; the command
        // must run only when it is null.
        if (nCode == CN_COMMAND && pHandlerInfo == nullptr && nID == kCustomize) {
            CVizoToolbarServices& toolbars = VizoToolbarNeighbour::Get();
            if (CVizoToolbarCustomize* pSheet = toolbars.CreateCustomizeDialog(this, TRUE, 0x0F | 0x02, nullptr)) {
                // User toolbars are allowed before the sheet is shown. If no sheet was created,
                // the command still counts as handled.
                toolbars.AllowUserToolbars(pSheet, TRUE);
                toolbars.ShowCustomizeDialog(pSheet);
            }
            return TRUE;
        }
        if (nCode == CN_COMMAND && pHandlerInfo == nullptr && nID >= 1001 && nID <= 1006) {
            std::printf("command %u\n", nID);
            // Output to a pipe is buffered in blocks; without the flush a waiting script would not
            // see the line in time.
            std::fflush(stdout);
            return TRUE;
        }
        return CVizoFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Matches the timer id main sets. Other timers go on to the base class, which may have its
        // own.
        if (message == WM_TIMER && wParam == 77) {
            PrintDemoStateIfChanged(m_strLast, Describe());
            return 0;
        }
        return CVizoFrameWnd::WindowProc(message, wParam, lParam);
    }
    // Posting the quit message ends the loop in main. The base call comes last because it deletes
    // the frame, after which no member may be touched.
    void PostNcDestroy() override
    {
        ::PostQuitMessage(0);
        CVizoFrameWnd::PostNcDestroy();
    }
};

class CCustomizeDemoView : public CView {
public:
    void OnDraw(CDC* pDC) override
    {
        CRect r;
        GetClientRect(r);
        CBrush brush(RGB(236, 236, 228));
        pDC->FillRect(r, &brush);
        // Keeps the text from painting its own background box over the brush colour.
        pDC->SetBkMode(TRANSPARENT);
        pDC->TextOut(20, 20, L"Document view");
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (!OpenDemoDisplay(argc, argv))
        return 1;
    const char* pszTool = nullptr;
    // The bound i + 1 leaves room for a value, so a trailing --tool is ignored. The inner ++i
    // steps over the value, and if the option is repeated the last one counts.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--tool") == 0)
            pszTool = argv[++i];
    PlatformRegisterStandardControls();
    LumbrResources_toolkit();
    VIZOToolkitStartUp();
    VIZORegisterFrameServices();
    VIZORegisterDockingServices();
    VIZORegisterToolbarServices();
    AfxSetLoadStringHook(&CustomizeDemoLoadString);
    CWinApp app(L"Customize demo");
    CVizoWorkspace workspace;
    workspace.m_bCreateMenuBar = TRUE;
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerXP));
    CustomizeDemoImages();
    CVizoMenuBar::SetRecentlyUsedMenus(FALSE);
    CVizoUserToolsManager userTools(kToolsEntry, kToolFirst, kToolLast);
    // The toolkit finds the manager through this global, which points at a local and is therefore
    // cleared before main returns.
    g_pUserToolsManager = &userTools;
    if (pszTool != nullptr) {
        CVizoUserTool* pTool = userTools.CreateNewTool();
        pTool->m_strLabel = L"&Write argv";
        pTool->SetCommand(CString(pszTool));
        // The quotes enclose a space, and $HOME and the semicolon would mean something to a shell,
        // so the program's output shows how the arguments were split and passed.
        pTool->m_strArguments = L"a \"b c\" $HOME;x";
    }
    workspace.InitMouseManager();
    // If the global holds another kind of manager the cast gives null and no views are added.
    if (auto* pMouse = dynamic_cast<CVizoMouseManager*>(g_pMouseManager)) {
        pMouse->AddView(1, L"Addresses");
        pMouse->AddView(2, L"Groups");
    }
    CVizoKeyboardManager keys;
    auto* pFrame = new CCustomizeDemoFrame; // deletes itself with its window
    if (!pFrame->Create(nullptr, L"Customize demo", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(40, 40, 900, 600))) {
        std::fprintf(stderr, "no frame\n");
        return 1;
    }
    app.m_pMainWnd = pFrame;
    ACCEL accel[] = {{FVIRTKEY | FCONTROL, 'O', 1001}, {FVIRTKEY | FCONTROL, 'S', 1002}};
    // The "Ctrl+O" and "Ctrl+S" in the menu texts are only labels; this table makes the keys work.
    // The 2 must match the number of entries.
    pFrame->m_hAccelTable = ::CreateAcceleratorTableW(accel, 2);
    auto* pView = new CCustomizeDemoView; // deletes itself with its window
    // The size is a placeholder: the frame's layout gives the pane with this id the space the bars
    // leave.
    pView->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), pFrame, AFX_IDW_PANE_FIRST);
    pFrame->SetActiveView(pView, FALSE);
    pFrame->EnableDocking(CBRS_ALIGN_ANY);

    CMenu menu;
    menu.CreateMenu();
    CMenu file, edit, tools;
    file.CreatePopupMenu();
    file.AppendMenu(MF_STRING, 1001, L"&Open...\tCtrl+O");
    file.AppendMenu(MF_STRING, 1002, L"&Save\tCtrl+S");
    // The popup now belongs to the menu it is appended to. Detach keeps the CMenu destructor from
    // destroying it at the end of main.
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(file.Detach()), L"&File");
    edit.CreatePopupMenu();
    edit.AppendMenu(MF_STRING, 1003, L"Cu&t");
    edit.AppendMenu(MF_STRING, 1004, L"&Copy");
    edit.AppendMenu(MF_STRING, 1005, L"&Paste");
    edit.AppendMenu(MF_STRING, 1006, L"S&ort");
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(edit.Detach()), L"&Edit");
    tools.CreatePopupMenu();
    tools.AppendMenu(MF_STRING, kCustomize, L"&Customize...");
    tools.AppendMenu(MF_STRING, kToolsEntry, L"User tools");
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(tools.Detach()), L"&Tools");
    ::SetMenu(pFrame->GetSafeHwnd(), menu.Detach());
    // The menu is complete and attached to the frame by the time the menu bar is created.
    pFrame->GetFrameImpl().CreateMenuBar();

    CVizoToolBar& standard = pFrame->m_standard;
    standard.Create(pFrame, VIZO_DEFAULT_TOOLBAR_STYLE, kStandard);
    standard.SetWindowText(L"Standard");
    standard.InsertButton(new CVizoToolbarButton(1001, 0));
    standard.InsertButton(new CVizoToolbarButton(1002, 1));
    standard.EnableDocking(CBRS_ALIGN_ANY);
    CVizoToolBar& editBar = pFrame->m_edit;
    editBar.Create(pFrame, VIZO_DEFAULT_TOOLBAR_STYLE, kEdit);
    editBar.SetWindowText(L"Edit");
    // Ids 1003 to 1005 take images 2 to 4, by the same offset as the default images.
    for (UINT id = 1003; id <= 1005; ++id)
        editBar.InsertButton(new CVizoToolbarButton(id, static_cast<int>(id - 1001)));
    editBar.EnableDocking(CBRS_ALIGN_ANY);
    // Docking comes after EnableDocking on both the frame and the bars, which have to agree on the
    // sides allowed.
    pFrame->DockControlBar(&standard);
    pFrame->DockControlBar(&editBar);
    pFrame->RecalcLayout();
    pFrame->UpdateWindow();
    // Printed before the timer is started, so this line comes ahead of the first block.
    std::printf("ready %d\n", static_cast<int>(::getpid()));
    std::fflush(stdout);
    pFrame->SetTimer(77, 100, nullptr);
    MSG m;
    // The loop ends on the quit message, which gives 0, and also on an error, which gives -1.
    while (GetMessageW(&m, nullptr, 0, 0) > 0) {
        // Windows get to see the message first, for accelerators and dialog keys; one they
        // consumed must not be dispatched again.
        if (!CWnd::WalkPreTranslateTree(nullptr, &m)) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
    }
    // The frame has already deleted itself here, so the pointer is cleared before app is
    // destroyed.
    app.m_pMainWnd = nullptr;
    g_pUserToolsManager = nullptr;
    return 0;
}

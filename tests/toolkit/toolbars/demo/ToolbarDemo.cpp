// Toolbars on a real display under the XP look: `toolbar_demo [--display :N]`
// shows a frame with docked toolbars, "Standard" (Open, Save, Cut, Copy,
// Paste, a Bold check box), "Labels" (three buttons with text labels) and,
// on the left, "Narrow" (24 buttons, more than the frame's height
// holds, behind a chevron),
// prints "ready <pid>", and after that, whenever something changes, a block
// of lines in screen coordinates:
//   bar <id> <left> <top> <right> <bottom> <button count> <floating 0/1>
//   button <bar id> <index> <command> <checked 0/1> <left> <top> <right> <bottom>
//   tip <left> <top> <right> <bottom> <text>          (a shown tooltip)
//   item <level> <index> <left> <top> <right> <bottom> <text>  (open menus)
//   command <id>                                       (each command run)
//   end
// Alt-dragging a button moves it to where it is dropped; a bar dragged by
// its gripper floats, and docks again when dragged back by its caption.
// Closing the frame ends the program.
#include "LumbrResources_toolkit.h"
#include "VizoDockManager.h"
#include "VizoDockingRegistration.h"
#include "VizoDrawManager.h"
#include "VizoFrameRegistration.h"
#include "VizoFrameWnd.h"
#include "VizoPopupMenu.h"
#include "VizoPopupMenuBar.h"
#include "VizoToolBar.h"
#include "VizoToolBarImages.h"
#include "VizoToolbarButton.h"
#include "VizoToolbarServicesImpl.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManagerXP.h"
#include "WinApp.h"
#include "WindowSystem.h"
#include "X11Backend.h"
#include "../../../support/X11Demo.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr UINT kStandard = 0xE800 + 1;
constexpr UINT kLabels = 0xE800 + 2;
constexpr UINT kNarrow = 0xE800 + 3;
constexpr UINT kCustomize = 0xE900;
constexpr UINT kBold = 1006;

// The commands' prompts and tooltips ("prompt\ntip").
int ToolbarDemoLoadString(UINT nID, wchar_t* pBuffer, int nBufferMax)
{
    static const struct {
        UINT nID;
        const wchar_t* text;
    } texts[] = {
        {1001, L"Open a list\nOpen"},      {1002, L"Save the list\nSave"}, {1003, L"Cut\nCut"},
        {1004, L"Copy\nCopy"},             {1005, L"Paste\nPaste"},        {kBold, L"Bold text\nBold"},
        {1011, L"Import a list\nImport"},  {1012, L"Export\nExport"},      {1013, L"Sort the list\nSort"},
    };
    for (const auto& t : texts)
        if (t.nID == nID) {
            const int n = std::min<int>(nBufferMax - 1, static_cast<int>(std::wcslen(t.text)));
            std::wmemcpy(pBuffer, t.text, static_cast<size_t>(n));
            pBuffer[n] = 0;
            return n;
        }
    return 0;
}

// Nine 16 x 16 images: a coloured square with a dark frame each.
void ToolbarDemoImages()
{
    void* pBits = nullptr;
    HBITMAP hbmp = CVizoDrawManager::CreateBitmap32(CSize(16 * 9, 16), &pBits);
    auto* px = static_cast<std::uint32_t*>(pBits);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16 * 9; ++x) {
            const int i = x / 16, cx = x % 16;
            std::uint32_t clr = 0;
            if (cx >= 1 && cx <= 14 && y >= 1 && y <= 14) {
                const bool bFrame = cx == 1 || cx == 14 || y == 1 || y == 14;
                clr = bFrame ? 0xFF202020u
                             : 0xFF000000u | static_cast<std::uint32_t>((i * 53 + 40) & 0xFF) << 16 |
                                   static_cast<std::uint32_t>((200 - i * 15) & 0xFF) << 8 |
                                   static_cast<std::uint32_t>((i * 91 + 60) & 0xFF);
            }
            px[y * 16 * 9 + x] = clr;
        }
    CVizoToolBar::SetSizes(CSize(23, 22), CSize(16, 16));
    CVizoToolBar::GetImages()->AttachBitmap(hbmp, CSize(16, 16));
}

class CToolbarDemoFrame : public CVizoFrameWnd {
public:
    CVizoToolBar m_standard;
    CVizoToolBar m_labels;
    CVizoToolBar m_narrow;
    std::vector<UINT> m_commands;
    std::string m_strLast;
    BOOL m_bBold = FALSE;

    std::string Describe()
    {
        std::ostringstream out;
        for (CVizoToolBar* pBar : {&m_standard, &m_labels, &m_narrow}) {
            CRect r;
            pBar->GetWindowRect(&r);
            out << "bar " << pBar->GetDlgCtrlID() << ' ' << r.left << ' ' << r.top << ' ' << r.right << ' '
                << r.bottom << ' ' << pBar->GetCount() << ' ' << (pBar->IsFloating() ? 1 : 0) << '\n';
            for (int i = 0; i < pBar->GetCount(); ++i) {
                CRect rb;
                pBar->GetItemRect(i, &rb);
                pBar->ClientToScreen(&rb);
                const UINT nStyle = pBar->GetButtonStyle(i);
                out << "button " << pBar->GetDlgCtrlID() << ' ' << i << ' ' << pBar->GetButtonCommand(i) << ' '
                    << ((nStyle & TBBS_VIZO_CHECKED) != 0 ? 1 : 0) << ' ' << rb.left << ' ' << rb.top << ' '
                    << rb.right << ' ' << rb.bottom << '\n';
            }
        }
        // A shown tooltip of this process.
        for (HWND h = ::GetWindow(::GetDesktopWindow(), GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT)) {
            wchar_t cls[64] = {};
            ::GetClassNameW(h, cls, 64);
            if (std::wcscmp(cls, TOOLTIPS_CLASSW) != 0 || !::IsWindowVisible(h))
                continue;
            CRect r;
            ::GetWindowRect(h, &r);
            wchar_t text[128] = {};
            ::GetWindowTextW(h, text, 128);
            std::string s;
            for (const wchar_t* p = text; *p; ++p)
                s += *p < 128 ? static_cast<char>(*p) : '?';
            out << "tip " << r.left << ' ' << r.top << ' ' << r.right << ' ' << r.bottom << ' ' << s << '\n';
        }
        // The open popup menus, from the outermost: their items' texts.
        std::vector<CVizoPopupMenu*> chain;
        for (CVizoPopupMenu* p = CVizoPopupMenu::GetSafeActivePopupMenu(); p != nullptr && chain.size() < 8;
             p = p->GetParentPopupMenu())
            chain.insert(chain.begin(), p);
        for (size_t level = 0; level < chain.size(); ++level) {
            CVizoPopupMenuBar* pItems = chain[level]->GetMenuBar();
            if (pItems == nullptr || !chain[level]->IsWindowVisible())
                continue;
            for (int i = 0; i < pItems->GetCount(); ++i) {
                const CVizoToolbarButton* b = pItems->GetButton(i);
                CRect rb = b->m_rect;
                pItems->ClientToScreen(&rb);
                std::string strText;
                for (const wchar_t* c = b->m_strText.GetString(); *c; ++c)
                    strText += *c < 128 ? static_cast<char>(*c) : '?';
                out << "item " << level << ' ' << i << ' ' << rb.left << ' ' << rb.top << ' ' << rb.right << ' '
                    << rb.bottom << ' ' << strText << '\n';
            }
        }
        for (UINT id : m_commands)
            out << "command " << id << '\n';
        out << "end\n";
        return out.str();
    }

protected:
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (nCode == CN_UPDATE_COMMAND_UI && pExtra != nullptr && nID >= 1001 && nID <= 1013) {
            auto* pCmdUI = static_cast<CCmdUI*>(pExtra);
            pCmdUI->Enable(TRUE);
            if (nID == kBold)
                pCmdUI->SetCheck(m_bBold ? 1 : 0);
            return TRUE;
        }
        if (nCode == CN_COMMAND && pHandlerInfo == nullptr && nID >= 1001 && nID <= 1013) {
            m_commands.push_back(nID);
            if (nID == kBold)
                m_bBold = !m_bBold;
            return TRUE;
        }
        return CVizoFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_TIMER && wParam == 77) {
            PrintDemoStateIfChanged(m_strLast, Describe());
            return 0;
        }
        return CVizoFrameWnd::WindowProc(message, wParam, lParam);
    }
    void PostNcDestroy() override
    {
        ::PostQuitMessage(0);
        CVizoFrameWnd::PostNcDestroy();
    }
};

// The view: a light field with a line of text.
class CToolbarDemoView : public CView {
public:
    void OnDraw(CDC* pDC) override
    {
        CRect r;
        GetClientRect(r);
        CBrush brush(RGB(236, 236, 228));
        pDC->FillRect(r, &brush);
        pDC->SetBkMode(TRANSPARENT);
        pDC->TextOut(20, 20, L"Document view");
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (!OpenDemoDisplay(argc, argv))
        return 1;
    PlatformRegisterStandardControls();
    LumbrResources_toolkit();
    VIZOToolkitStartUp();
    VIZORegisterFrameServices();
    VIZORegisterDockingServices();
    VIZORegisterToolbarServices();
    AfxSetLoadStringHook(&ToolbarDemoLoadString);
    CWinApp app(L"Toolbar demo");
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerXP));
    ToolbarDemoImages();
    CVizoToolBar::EnableAltCustomization(TRUE);
    auto* pFrame = new CToolbarDemoFrame; // deletes itself with its window
    if (!pFrame->Create(nullptr, L"Toolbar demo", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(60, 60, 860, 560))) {
        std::fprintf(stderr, "no frame\n");
        return 1;
    }
    app.m_pMainWnd = pFrame;
    auto* pView = new CToolbarDemoView; // deletes itself with its window
    pView->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), pFrame, AFX_IDW_PANE_FIRST);
    pFrame->SetActiveView(pView, FALSE);
    pFrame->EnableDocking(CBRS_ALIGN_ANY);

    CVizoToolBar& standard = pFrame->m_standard;
    if (!standard.Create(pFrame, VIZO_DEFAULT_TOOLBAR_STYLE, kStandard)) {
        std::fprintf(stderr, "no toolbar\n");
        return 1;
    }
    standard.SetWindowText(L"Standard");
    for (UINT id = 1001; id <= 1002; ++id)
        standard.InsertButton(new CVizoToolbarButton(id, static_cast<int>(id - 1001)));
    standard.InsertSeparator();
    for (UINT id = 1003; id <= 1005; ++id)
        standard.InsertButton(new CVizoToolbarButton(id, static_cast<int>(id - 1001)));
    standard.InsertSeparator();
    standard.InsertButton(new CVizoToolbarButton(kBold, 5));
    standard.SetButtonStyle(standard.GetCount() - 1, TBBS_VIZO_CHECKBOX);
    standard.EnableDocking(CBRS_ALIGN_ANY);

    CVizoToolBar& labels = pFrame->m_labels;
    if (!labels.Create(pFrame, VIZO_DEFAULT_TOOLBAR_STYLE, kLabels)) {
        std::fprintf(stderr, "no toolbar\n");
        return 1;
    }
    labels.SetWindowText(L"Labels");
    const wchar_t* texts[] = {L"Import", L"Export", L"Sort"};
    for (UINT id = 1011; id <= 1013; ++id)
        labels.InsertButton(new CVizoToolbarButton(id, static_cast<int>(id - 1011 + 6), texts[id - 1011]));
    labels.EnableTextLabels(TRUE);
    labels.EnableDocking(CBRS_ALIGN_ANY);

    // A bar of 24 buttons too short to show them all: its chevron lists
    // the rest and offers Add or Remove Buttons.
    CVizoToolBar& narrow = pFrame->m_narrow;
    if (!narrow.Create(pFrame, VIZO_DEFAULT_TOOLBAR_STYLE, kNarrow)) {
        std::fprintf(stderr, "no toolbar\n");
        return 1;
    }
    narrow.SetWindowText(L"Narrow");
    for (UINT id = 1021; id <= 1044; ++id)
        narrow.InsertButton(new CVizoToolbarButton(id, static_cast<int>(id - 1021) % 9));
    narrow.EnableCustomizeButton(TRUE, kCustomize, L"&Customize...");
    narrow.EnableDocking(CBRS_ALIGN_ANY);

    pFrame->DockControlBar(&standard);
    pFrame->DockControlBar(&labels);
    pFrame->DockControlBar(&narrow, AFX_IDW_DOCKBAR_LEFT);
    pFrame->RecalcLayout();
    pFrame->UpdateWindow();
    std::printf("ready %d\n", static_cast<int>(::getpid()));
    std::fflush(stdout);
    pFrame->SetTimer(77, 100, nullptr);
    MSG m;
    while (GetMessageW(&m, nullptr, 0, 0) > 0) {
        if (!CWnd::WalkPreTranslateTree(nullptr, &m)) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
    }
    app.m_pMainWnd = nullptr;
    return 0;
}

// Themed dialogs on a real display: `toolkit_dialog_demo [--display :N]
// [--xp] [--lightbox]`. A frame with a resizable themed dialog beside it, or
// with a light box over it. Prints "ready" once shown; ends when closed.
#include "DialogTemplate.h"
#include "ResourceTemplates.h"
#include "VizoControlsLayout.h"
#include "VizoDialog.h"
#include "VizoLightBoxDialog.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManagerXP.h"
#include "WindowSystem.h"
#include "X11Backend.h"

#include "AfxWin.h"
#include "ControlDefs.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Turns a list of items into a captioned popup template at position 0, 0. Sizes are in dialog
// units, as in a resource template.
RES_DIALOG_TEMPLATE Template(const wchar_t* title, short cx, short cy, const std::vector<TestItem>& items)
{
    RES_DIALOG_TEMPLATE t = MakeTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, cx, cy, items);
    t.x = t.y = 0;
    t.strTitle = title;
    return t;
}

// The ids tie this table to the rest: OnInitDialog anchors and fills 100, 103, 104, 105 and the
// two buttons, and main puts an info tip on 102. The combo box's height of 80 includes its dropped
// list.
const std::vector<TestItem> kBrowser = {
    {L"Button", BS_GROUPBOX, 100, 5, 5, 230, 62, L"Filter"},
    {L"Static", SS_LEFT, 101, 12, 20, 40, 10, L"&Domain:"},
    {L"Edit", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 102, 55, 18, 120, 13, L"example.org"},
    {L"Button", BS_AUTOCHECKBOX | WS_TABSTOP, 103, 12, 38, 120, 12, L"Only &valid addresses"},
    {L"ComboBox", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 104, 12, 50, 100, 80, L""},
    {L"msctls_progress32", 0, 105, 5, 75, 230, 10, L""},
    {L"Button", BS_DEFPUSHBUTTON | WS_TABSTOP, IDOK, 130, 95, 50, 14, L"OK"},
    {L"Button", BS_PUSHBUTTON | WS_TABSTOP, IDCANCEL, 185, 95, 50, 14, L"Cancel"},
};

// A dialog whose template comes from memory instead of a resource: the constructor stores it and
// LoadTemplate hands out a copy. OnInitDialog then anchors and fills the controls, which exist
// only from that point on.
class CDemoDialog : public CVizoDialog {
public:
    explicit CDemoDialog(RES_DIALOG_TEMPLATE t) : CVizoDialog(4800, nullptr), m_template(std::move(t)) {}
    BOOL OnInitDialog() override
    {
        CVizoDialog::OnInitDialog();
        // Anchors are added only if there is a layout, which main asks for with EnableLayout
        // before it creates the dialog.
        if (auto* pLayout = static_cast<CVizoStaticLayout*>(GetLayout())) {
            pLayout->AddAnchor(IDOK, 3, 0);
            pLayout->AddAnchor(IDCANCEL, 3, 0);
            pLayout->AddAnchor(100, 0, 1);
            pLayout->AddAnchor(105, 0, 1);
        }
        SendDlgItemMessage(105, PBM_SETPOS, 40);
        SendDlgItemMessage(103, BM_SETCHECK, BST_CHECKED);
        SendDlgItemMessage(104, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"All lists"));
        // Index 0 is the string added just above; selecting before adding would leave the combo
        // box empty.
        SendDlgItemMessage(104, CB_SETCURSEL, 0);
        return TRUE;
    }

protected:
    BOOL LoadTemplate(RES_DIALOG_TEMPLATE& t) const override
    {
        t = m_template;
        return TRUE;
    }
    RES_DIALOG_TEMPLATE m_template;
};

// The same in-memory template scheme for the light box, which needs no layout or initial values.
class CDemoLightBox : public CVizoLightBoxDialog {
public:
    explicit CDemoLightBox(RES_DIALOG_TEMPLATE t) : CVizoLightBoxDialog(4801), m_template(std::move(t)) {}

protected:
    BOOL LoadTemplate(RES_DIALOG_TEMPLATE& t) const override
    {
        t = m_template;
        return TRUE;
    }
    RES_DIALOG_TEMPLATE m_template;
};

} // namespace

// Sets up back end, controls, toolkit and visual manager in that order before the first window is
// created, then shows the frame with one of the two dialogs and runs the message loop. Returns 1
// if the display, the frame or the dialog can't be opened.
int main(int argc, char** argv)
{
    const char* display = nullptr;
    bool bXP = false, bLightBox = false;
    for (int i = 1; i < argc; ++i) {
        // A --display given last, without a value, fails this test and is ignored, as unknown
        // arguments are.
        if (std::strcmp(argv[i], "--display") == 0 && i + 1 < argc)
            display = argv[++i];
        else if (std::strcmp(argv[i], "--xp") == 0)
            bXP = true;
        else if (std::strcmp(argv[i], "--lightbox") == 0)
            bLightBox = true;
    }
    auto backend = CreateX11Backend(display);
    if (!backend || !PlatformSetWindowBackend(std::move(backend))) {
        std::fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    PlatformRegisterStandardControls();
    VIZOToolkitStartUp();
    VIZORegisterDialogServices();
    CVizoVisualManager::SetActiveClass(bXP ? RUNTIME_CLASS(CVizoVisualManagerXP) : RUNTIME_CLASS(CVizoVisualManager));
    CWinApp app(L"Dialog demo");
    app.InitApplication();
    auto* pFrame = new CFrameWnd;
    if (!pFrame->Create(nullptr, L"Lumbr", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(20, 20, 820, 620)))
        return 1;
    ::CreateWindowExW(0, L"Button", L"Frame button", WS_CHILD | WS_VISIBLE, 10, 10, 140, 30, *pFrame, nullptr,
                      nullptr, nullptr);
    app.m_pMainWnd = pFrame;
    // Stays null in light box mode, so the cleanup after the loop is skipped there.
    CDemoDialog* pDialog = nullptr;
    if (bLightBox) {
        auto* pBox = new CDemoLightBox(Template(L"Remove addresses", 200, 80,
                                                {{L"Static", SS_LEFT, 100, 10, 10, 180, 10,
                                                  L"Remove the 12 selected addresses?"},
                                                 {L"Button", BS_DEFPUSHBUTTON | WS_TABSTOP, IDOK, 85, 60, 50, 14, L"OK"},
                                                 {L"Button", BS_PUSHBUTTON | WS_TABSTOP, IDCANCEL, 140, 60, 50, 14,
                                                  L"Cancel"}}));
        pBox->EnableVisualManagerStyle(TRUE, TRUE);
        if (!pBox->Create())
            return 1;
    } else {
        pDialog = new CDemoDialog(Template(L"Browse addresses", 240, 115, kBrowser));
        pDialog->EnableVisualManagerStyle(TRUE, TRUE);
        // Must come before Create, because OnInitDialog looks for the layout while the dialog is
        // being created.
        pDialog->EnableLayout(TRUE, nullptr, TRUE);
        pDialog->SetControlInfoTip(102, L"Part after the @\nLeave empty for every domain");
        if (!pDialog->Create(4800u, pFrame))
            return 1;
        // The frame's right edge is at 820, so x = 860 leaves a gap of 40 pixels. SWP_NOSIZE makes
        // the two zeros for the size irrelevant.
        pDialog->SetWindowPos(nullptr, 860, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        pDialog->ShowWindow(SW_SHOW);
    }
    std::printf("ready\n");
    // Stdout to a pipe is block buffered, so without the flush a program waiting for "ready" would
    // not see it while the loop runs.
    std::fflush(stdout);
    MSG msg;
    // GetMessageW returns 0 for WM_QUIT and -1 on an error, so the test for > 0 ends the loop on
    // both.
    while (::IsWindow(*pFrame) && ::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        // Windows get a first look at each message here; one that is handled this way must not be
        // dispatched again.
        if (!CWnd::WalkPreTranslateTree(nullptr, &msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    // The window is destroyed before its object is deleted, while the derived class is still whole
    // to handle the closing messages.
    if (pDialog != nullptr) {
        pDialog->DestroyWindow();
        delete pDialog;
    }
    return 0;
}
